// Numbers of an explanation as text. Deviations are held in whole nanometres
// (the tables' finest values are tenths of a micrometre, halved for js) and
// written as exact decimals, so that the equations an explanation prints add
// up as printed and read back as the values answered.
#pragma once

#include <string>

#include "querytol/explanation.h"

namespace querytol::explain {

// A value in µm as whole nanometres (the nearest).
long long Nanometres(double micrometres);

// In µm: "21", "6.5", "0.15", "-7".
std::string Micrometres(long long nanometres);
// In µm with its sign: "+21", "-7", "0".
std::string SignedMicrometres(long long nanometres);
// A signed value after an operator: "0", "(+2)", "(-20)".
std::string Operand(long long nanometres);
// In mm with its sign: "+0.021", "-0.0065", "0".
std::string SignedMillimetres(long long nanometres);

// A size in mm, shortest: "18", "2.5".
std::string Size(double millimetres);
// "over 18 up to 30 mm", or "up to 3 mm" for the first step.
std::string Step(const SizeStep& step);

}  // namespace querytol::explain
