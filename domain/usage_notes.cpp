#include "domain/usage_notes.h"

#include "domain/explanation_text.h"

namespace querytol {
namespace {

constexpr int kIT14 = 16;      // grade index
constexpr double kUpTo = 1.0;  // mm: the sizes both footnotes of ISO 286-1 speak of

bool IsAOrB(const std::string& letters) {
  return letters == "a" || letters == "b" || letters == "A" || letters == "B";
}

}  // namespace

void AddUsageNotes(const iso::Zone& zone, double size, const ZoneWorking& working,
                   std::vector<std::string>* notes) {
  const std::string name = zone.Text();
  const bool hole = zone.side == iso::Side::kHole;
  if (zone.grade_index >= kIT14 && size <= kUpTo) {
    notes->push_back(name + ": ISO 286-1 does not use IT14 to IT18 for nominal sizes up to 1 mm");
  }
  if (IsAOrB(zone.letters) && size <= kUpTo) {
    notes->push_back(name + ": ISO 286-1 does not use " + (hole ? "A and B" : "a and b") +
                     " for nominal sizes up to 1 mm; the value given at 1 mm is that of the "
                     "first size step");
  }
  if (working.fixes == FixedDeviation::kNeither && working.halved != working.tolerance) {
    const long long tolerance = explain::Nanometres(working.tolerance);
    const long long halved = explain::Nanometres(working.halved);
    const std::string it = "IT" + zone.grade;
    notes->push_back(name + ": the odd " + it + " = " + explain::Micrometres(tolerance) +
                     " µm is rounded down to " + explain::Micrometres(halved) +
                     " µm, as ISO 286-1 allows for " + (hole ? "JS7 to JS11" : "js7 to js11") +
                     ": ±" + explain::Micrometres(halved / 2) + " µm, not ±" +
                     explain::Micrometres(tolerance / 2) + " µm");
  }
}

}  // namespace querytol
