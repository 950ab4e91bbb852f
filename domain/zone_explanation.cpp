#include "domain/zone_explanation.h"

#include <array>

#include "domain/explanation_text.h"
#include "domain/fit_type.h"
#include "domain/iso_evaluation.h"
#include "domain/usage_notes.h"
#include "domain/zone_catalogue.h"
#include "querytol/status.h"
#include "readers/limit_table.h"
#include "readers/limit_table_cells.h"

namespace querytol {
namespace {

using explain::Micrometres;
using explain::Nanometres;
using explain::Operand;
using explain::SignedMicrometres;

// Grade indexes the special rules name.
constexpr int kIT7 = GradeIndex(7), kIT8 = GradeIndex(8), kIT11 = GradeIndex(11);

// The step whose upper bound is `bound`, over the bound before it (or
// `first_over` for the first).
template <std::size_t N>
SizeStep StepOf(const std::array<double, N>& bounds, double bound, double first_over) {
  double over = first_over;
  for (const double up_to : bounds) {
    if (up_to == bound) return {over, up_to};
    over = up_to;
  }
  return {first_over, bound};  // the readers take no other bounds
}

// The names of a zone's deviations: the one its fundamental deviation fixes,
// the other, and how the other follows from it and IT.
struct DeviationNames {
  const char* fixed;
  const char* other;
  const char* operation;  // " + " or " - "
  bool other_is_upper;
};

DeviationNames NamesOf(FixedDeviation fixes) {
  switch (fixes) {
    case FixedDeviation::kShaftUpper:
      return {"es", "ei", " - ", false};
    case FixedDeviation::kHoleLower:
      return {"EI", "ES", " + ", true};
    case FixedDeviation::kShaftLower:
      return {"ei", "es", " + ", true};
    case FixedDeviation::kHoleUpper:
      return {"ES", "EI", " - ", false};
    case FixedDeviation::kNeither:
      break;
  }
  return {"", "", "", false};
}

bool IsShaft(FixedDeviation fixes) {
  return fixes == FixedDeviation::kShaftUpper || fixes == FixedDeviation::kShaftLower;
}

std::string GradeName(int gradeIndex) { return "IT" + std::to_string(ItGrade(gradeIndex)); }

std::string WithUnit(long long nanometres) { return SignedMicrometres(nanometres) + " µm"; }

// "es = -G = -(+7) = -7 µm", "ES = K + Δ = -3 + 13 = +10 µm", "EI = H = 0 µm",
// "ES = -9 µm".
std::string FundamentalEquation(const ZoneExplanation& e, const ZoneWorking& w) {
  const std::string value = WithUnit(Nanometres(e.fundamental_um));
  const std::string head = e.fixes + " = ";
  if (e.column.empty()) return head + value;
  // The column j5/j6 serves both grades: it is named by the zone's.
  const std::string symbol = e.column.find('/') == std::string::npos ? e.column : e.zone;
  const long long column = Nanometres(w.column_value);
  if (IsShaft(w.fixes)) {
    // The table holds the hole's deviation; the shaft's is its negation.
    const std::string numbers = column == 0 ? "" : "-" + Operand(column) + " = ";
    return head + "-" + symbol + " = " + numbers + value;
  }
  if (e.delta_added) {
    return head + symbol + " + Δ = " + SignedMicrometres(column) + " + " +
           Micrometres(Nanometres(w.delta)) + " = " + value;
  }
  return head + symbol + " = " + value;
}

// "ES = EI + IT7 = 0 + 21 = +21 µm".
std::string OtherEquation(const ZoneExplanation& e, const ZoneWorking& w) {
  const DeviationNames names = NamesOf(w.fixes);
  const double other = names.other_is_upper ? w.limits.upper : w.limits.lower;
  return std::string(names.other) + " = " + names.fixed + names.operation + e.grade + " = " +
         SignedMicrometres(Nanometres(e.fundamental_um)) + names.operation +
         Micrometres(Nanometres(w.tolerance)) + " = " + WithUnit(Nanometres(other));
}

// js and JS: "es = +IT6/2 = +13/2 = +6.5 µm", or with an odd IT7 to IT11
// rounded down, "es = +(IT7 - 1)/2 = +(25 - 1)/2 = +12 µm".
void SymmetricEquations(const ZoneExplanation& e, const ZoneWorking& w, bool hole,
                        std::vector<std::string>* out) {
  const std::string it = Micrometres(Nanometres(w.tolerance));
  const bool rounded = w.halved != w.tolerance;
  const std::string symbols = rounded ? "(" + e.grade + " - 1)/2" : e.grade + "/2";
  const std::string numbers = rounded ? "(" + it + " - 1)/2" : it + "/2";
  out->push_back(std::string(hole ? "ES" : "es") + " = +" + symbols + " = +" + numbers + " = " +
                 WithUnit(Nanometres(w.limits.upper)));
  out->push_back(std::string(hole ? "EI" : "ei") + " = -" + symbols + " = -" + numbers + " = " +
                 WithUnit(Nanometres(w.limits.lower)));
}

bool IsOddWhole(double micrometres) {
  const long long nanometres = Nanometres(micrometres);
  return nanometres % 1000 == 0 && (nanometres / 1000) % 2 != 0;
}

// The rules beyond the general one that gave a value, one sentence each.
std::vector<std::string> SpecialRules(const iso::Zone& zone, const ZoneExplanation& e,
                                      const ZoneWorking& w) {
  std::vector<std::string> rules;
  const std::string& letters = zone.letters;
  const std::string grade = e.grade;
  if (w.large_sizes) {
    rules.push_back(
        "above 500 mm ISO 286-1 gives the fundamental deviations of D to U, d to u and JS, js "
        "only, in a table of their own for sizes over 500 up to 3150 mm, and no Δ");
  }
  switch (w.value_case) {
    case ValueCase::kColumnPlusDelta:
    case ValueCase::kColumn:
      if (!e.delta_grades.empty() && !e.delta_added) {
        rules.push_back(letters + " takes Δ for " + e.delta_grades + " only: none at " + grade);
      }
      break;
    case ValueCase::kGradeColumn:
      if (letters == "j" && zone.grade_index == kIT8) {
        rules.push_back("j8: ISO 286-1 defines it only up to 3 mm");
      }
      break;
    case ValueCase::kZero:
      if (letters == "K" || letters == "k") {
        rules.push_back(letters + " above 500 mm: ISO 286-1 gives a fundamental deviation of 0");
      }
      break;
    case ValueCase::kNoGradeValue:
      if (letters == "k") {
        rules.push_back(
            "k: ISO 286-1 gives ei from the table for IT4 to IT7 only, and ei = 0 for IT3 and "
            "finer and for IT8 and coarser");
      } else if (letters == "j") {
        rules.push_back("j: the tables give ei for IT5 to IT8 only; at " + grade +
                        " the rule takes ei = 0");
      } else {
        rules.push_back("J: the tables give ES for J6 to J8 only; at " + grade +
                        " the rule takes ES = 0");
      }
      break;
    case ValueCase::kKFromIT9:
      rules.push_back(
          "K at IT9 and coarser: ES = 0, without Δ; ISO 286-1 defines it only up to 3 mm");
      break;
    case ValueCase::kM6Special:
      rules.push_back("M6 over 250 up to 315 mm: ISO 286-1 gives ES = -9 µm, not M + Δ = " +
                      SignedMicrometres(Nanometres(w.column_value)) + " + " +
                      Micrometres(Nanometres(w.delta)) + " = " +
                      WithUnit(Nanometres(w.rule_value)));
      break;
    case ValueCase::kNFromIT9:
      rules.push_back(
          "N at IT9 and coarser: ES = -4 µm up to 3 mm and 0 above, without Δ; ISO 286-1 "
          "defines it only from 1 mm");
      break;
    case ValueCase::kSymmetric:
      if (w.halved != w.tolerance) {
        rules.push_back(grade + " = " + Micrometres(Nanometres(w.tolerance)) +
                        " µm is odd: ISO 286-1 lets " +
                        (zone.side == iso::Side::kHole ? "JS7 to JS11" : "js7 to js11") +
                        " round it down to the even " + Micrometres(Nanometres(w.halved)) +
                        " µm, so that ±IT/2 is whole micrometres");
      } else if (IsOddWhole(w.tolerance) &&
                 !(zone.grade_index >= kIT7 && zone.grade_index <= kIT11)) {
        rules.push_back(grade + " = " + Micrometres(Nanometres(w.tolerance)) +
                        " µm is halved as it is: ISO 286-1 rounds odd values for grades 7 to "
                        "11 only");
      }
      break;
  }
  return rules;
}

}  // namespace

ZoneExplanation ExplainZone(const iso::Zone& zone, const ZoneWorking& w) {
  ZoneExplanation e;
  const bool hole = zone.side == iso::Side::kHole;
  e.zone = zone.Text();
  e.letters = zone.letters;
  e.side = hole ? "hole" : "shaft";
  e.size_range = w.large_sizes ? "above 500 mm" : "up to 500 mm";
  e.tolerance_step = StepOf(kToleranceStepBounds, w.tolerance_bound, 0.0);
  e.deviation_step = w.large_sizes
                         ? StepOf(kLargeSizeStepBounds, w.deviation_bound, kSmallSizesUpTo)
                         : StepOf(kDeviationStepBounds, w.deviation_bound, 0.0);
  e.grade = "IT" + zone.grade;
  e.tolerance_um = w.tolerance;
  e.upper_um = w.limits.upper;
  e.lower_um = w.limits.lower;
  if (w.fixes == FixedDeviation::kNeither) {
    e.special_rules = SpecialRules(zone, e, w);
    SymmetricEquations(e, w, hole, &e.working);
    return e;
  }
  e.has_fundamental = true;
  e.fixes = NamesOf(w.fixes).fixed;
  e.fundamental_um = IsShaft(w.fixes) ? -w.value + 0.0 : w.value;
  // M6 over 250 up to 315 mm replaces its column and Δ by a value of its own.
  const bool from_column = w.column != 0 && w.value_case != ValueCase::kM6Special;
  if (from_column) {
    e.column = w.large_sizes ? kLargeSizeColumnNames[w.column] : kDeviationColumnNames[w.column];
    e.column_um = w.column_value;
  }
  if (w.first_delta_grade != 0) {
    e.delta_grades = GradeName(w.first_delta_grade) + " to " + GradeName(w.last_delta_grade);
  }
  e.delta_added = from_column && w.delta_column != 0;
  e.delta_um = e.delta_added ? w.delta : 0.0;
  e.special_rules = SpecialRules(zone, e, w);
  e.working.push_back(FundamentalEquation(e, w));
  e.working.push_back(OtherEquation(e, w));
  return e;
}

namespace {

// The strict answer of `text` and, on status 0, the working of each of its
// zones.
struct Worked {
  iso::Answer answer;
  ZoneWorking workings[2];

  // The zone, or the hole (0) and the shaft (1) of a fit; null beyond them.
  const iso::Zone* Zone(int i) const {
    if (!answer.designation) return nullptr;
    if (i == 0) return &answer.designation->zone;
    return i == 1 && answer.designation->IsFit() ? &*answer.designation->shaft : nullptr;
  }
};

Worked Work(ZoneLookup& zones, WorkingSource& workings, std::string_view text, double size) {
  Worked worked;
  worked.answer = iso::Evaluate(zones, text, size);
  if (worked.answer.status != kAnswered) return worked;
  for (int i = 0; worked.Zone(i) != nullptr; ++i) {
    const iso::Zone& zone = *worked.Zone(i);
    const std::wstring letters(zone.letters.begin(), zone.letters.end());  // ASCII
    ZoneWorking& working = worked.workings[i];
    const int status = size <= kSmallSizesUpTo
                           ? workings.UpTo500(zone.grade_index, letters.c_str(), size, &working)
                           : workings.Above500(zone.grade_index, letters.c_str(), size, &working);
    if (status != kAnswered) {
      worked.answer.status = kTableUnusable;
      worked.answer.message =
          "the working of " + zone.Text() + " does not retrace the answer given";
      return worked;
    }
  }
  return worked;
}

}  // namespace

Explanation Explain(ZoneLookup& zones, WorkingSource& workings, std::string_view text,
                    double size) {
  const Worked worked = Work(zones, workings, text, size);
  const iso::Answer& answer = worked.answer;
  Explanation e;
  e.size = size;
  e.status = answer.status;
  e.message = answer.message;
  if (answer.designation) {
    e.kind = answer.designation->IsFit() ? "fit" : "zone";
    e.designation = answer.designation->Text();
  }
  if (answer.status != kAnswered) return e;
  e.upper = answer.first;
  e.lower = answer.second;
  for (int i = 0; worked.Zone(i) != nullptr; ++i) {
    e.zones.push_back(ExplainZone(*worked.Zone(i), worked.workings[i]));
    AddUsageNotes(*worked.Zone(i), size, worked.workings[i], &e.notes);
  }
  if (worked.Zone(1) != nullptr) {
    e.fit_type = FitKindName(FitKindOf(e.upper, e.lower));
    const long long hole_upper = Nanometres(worked.workings[0].limits.upper);
    const long long hole_lower = Nanometres(worked.workings[0].limits.lower);
    const long long shaft_upper = Nanometres(worked.workings[1].limits.upper);
    const long long shaft_lower = Nanometres(worked.workings[1].limits.lower);
    // Maximum clearance: largest hole less smallest shaft; minimum: the reverse.
    e.clearances.push_back("maximum clearance = ES - ei = " + SignedMicrometres(hole_upper) +
                           " - " + Operand(shaft_lower) + " = " +
                           WithUnit(hole_upper - shaft_lower));
    e.clearances.push_back("minimum clearance = EI - es = " + SignedMicrometres(hole_lower) +
                           " - " + Operand(shaft_upper) + " = " +
                           WithUnit(hole_lower - shaft_upper));
  }
  return e;
}

std::vector<std::string> NotesOf(ZoneLookup& zones, WorkingSource& workings, std::string_view text,
                                 double size) {
  const Worked worked = Work(zones, workings, text, size);
  std::vector<std::string> notes;
  if (worked.answer.status != kAnswered) return notes;
  for (int i = 0; worked.Zone(i) != nullptr; ++i) {
    AddUsageNotes(*worked.Zone(i), size, worked.workings[i], &notes);
  }
  return notes;
}

}  // namespace querytol
