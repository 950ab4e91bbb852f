// How general tolerances are written: on drawings and as numbers.
#pragma once

#include <string>

#include "features/general/general_kinds.h"

namespace querytol::general {

// A number as the shortest plain decimal that reads back as the same double,
// in every locale ("0.05", "1.2", "4000").
std::string DecimalText(double value);

// The drawing text of a table value in file units: "±0.3 mm", "±1°30'",
// "±0°5'", "0.2 mm" (UTF-8).
std::string ToleranceText(ValueForm form, double table_value);

// A table value as the API gives it: mm, or decimal degrees for angles.
double ToleranceValue(ValueForm form, double table_value);

}  // namespace querytol::general
