#include "domain/iso_evaluation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "querytol/status.h"
#include "readers/limit_table_layout.h"

namespace querytol::iso {
namespace {

constexpr int kFinestGrade = 1;     // grade index of IT01
constexpr int kCoarsestGrade = 20;  // grade index of IT18

// Sizes at which a zone stops or starts being defined, as the limit rules
// apply them.
struct Bound {
  const char* text;  // the sizes (or grades) that are defined, after "only"
  bool (*refuses)(double size);
  bool names_grades = false;  // the text names the grades: the subject is the letters alone
};

constexpr Bound kFrom1{"from 1 mm", [](double size) { return size < 1.0; }};
constexpr Bound kUpTo3{"up to 3 mm", [](double size) { return size > 3.0; }};
constexpr Bound kUpTo3OrAbove500{"up to 3 mm and above 500 mm",
                                 [](double size) { return size > 3.0 && size <= kSmallSizesUpTo; }};
constexpr Bound kUpTo10{"up to 10 mm", [](double size) { return size > 10.0; }};
constexpr Bound kAbove14{"above 14 mm", [](double size) { return size <= 14.0; }};
constexpr Bound kAbove18{"above 18 mm", [](double size) { return size <= 18.0; }};
constexpr Bound kAbove24{"above 24 mm", [](double size) { return size <= 24.0; }};
constexpr Bound kUpTo500{"up to 500 mm", [](double size) { return size > kSmallSizesUpTo; }};
// j and J have deviations for a few grades only, at every size.
constexpr Bound kShaftJGrades{"for IT5 to IT8", [](double) { return true; }, true};
constexpr Bound kHoleJGrades{"for IT6 to IT8", [](double) { return true; }, true};

enum class Sides { kBoth, kShafts, kHoles };

struct ZoneLimit {
  std::string_view letters;  // shaft spelling, the hole's in capitals; empty: every zone
  Sides sides;
  int first_grade;  // grade indexes the limit holds for
  int last_grade;
  const Bound* bound;
};

constexpr int kIT0 = 2, kIT4 = 6, kIT5 = 7, kIT8 = 10, kIT9 = 11;  // grade indexes

// Where ISO 286-1 defines no zone, in the terms of the limit rules (the first
// row that refuses names the reason).
constexpr ZoneLimit kZoneLimits[] = {
    // Table 1 gives IT01 and IT0 only up to 500 mm.
    {"", Sides::kBoth, kFinestGrade, kIT0, &kUpTo500},
    // Tables 2 and 3, up to 500 mm.
    {"a", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kFrom1},
    {"b", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kFrom1},
    {"cd", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo10},
    {"ef", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo10},
    {"fg", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo10},
    // Tables 2 and 3 give j for IT5 to IT8 and J for IT6 to IT8 only; the
    // host's rules answer the other grades with a deviation of 0, which no
    // table of ISO 286 prints.
    {"j", Sides::kShafts, kFinestGrade, kIT4, &kShaftJGrades},
    {"j", Sides::kShafts, kIT9, kCoarsestGrade, &kShaftJGrades},
    {"j", Sides::kHoles, kFinestGrade, kIT5, &kHoleJGrades},
    {"j", Sides::kHoles, kIT9, kCoarsestGrade, &kHoleJGrades},
    {"j", Sides::kShafts, kIT8, kIT8, &kUpTo3},
    {"k", Sides::kHoles, kIT9, kCoarsestGrade, &kUpTo3OrAbove500},
    {"n", Sides::kHoles, kIT9, kCoarsestGrade, &kFrom1},
    {"t", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kAbove24},
    {"v", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kAbove14},
    {"y", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kAbove18},
    // Above 500 mm the tables give d to u and js alone (cd, ef, fg end at 10 mm).
    {"a", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"b", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"c", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"j", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"v", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"x", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"y", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"z", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"za", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"zb", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
    {"zc", Sides::kBoth, kFinestGrade, kCoarsestGrade, &kUpTo500},
};

bool SameLetters(std::string_view shaft_spelling, std::string_view letters) {
  if (shaft_spelling.size() != letters.size()) return false;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char ch = letters[i];
    const char lowered = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    if (lowered != shaft_spelling[i]) return false;
  }
  return true;
}

// A Zone or a ZoneView.
template <typename AnyZone>
bool Applies(const ZoneLimit& limit, const AnyZone& zone) {
  if (zone.grade_index < limit.first_grade || zone.grade_index > limit.last_grade) return false;
  if (!limit.letters.empty() && !SameLetters(limit.letters, zone.letters)) return false;
  if (limit.sides == Sides::kShafts && zone.side != Side::kShaft) return false;
  return !(limit.sides == Sides::kHoles && zone.side != Side::kHole);
}

// What a limit speaks of: "x", "CD", "j8", "K at IT9 and coarser", "IT01".
std::string Subject(const ZoneLimit& limit, const Zone& zone) {
  if (limit.letters.empty()) return "IT" + zone.grade;
  if (limit.bound->names_grades) return zone.letters;
  if (limit.first_grade == limit.last_grade) return zone.Text();
  if (limit.first_grade > kFinestGrade) {
    return zone.letters + " at IT" + std::to_string(limit.first_grade - 2) + " and coarser";
  }
  return zone.letters;
}

std::string SizeText(double size) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, size);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::string Quoted(const Designation& designation) { return "'" + designation.Text() + "'"; }

Answer Refusal(Status status, std::string message) {
  Answer answer;
  answer.status = status;
  answer.message = std::move(message);
  return answer;
}

Answer NotDefined(const Designation& designation, double size, const std::string& reason) {
  return Refusal(kOutOfRange,
                 Quoted(designation) + " is not defined at " + SizeText(size) + " mm: " + reason);
}

// A zone's limit deviations in whole nanometres.
struct Nanometres {
  long long upper;
  long long lower;
};

// Holds far more than any deviation of the table (3150 mm is 3.15e9 nm).
constexpr double kLargestMillimetres = 1e6;

std::optional<long long> ToNanometres(double millimetres) {
  if (!(std::fabs(millimetres) < kLargestMillimetres)) return std::nullopt;
  // The nearest whole number, halves away from 0, as llround gives it (the
  // products are far below 2^53, so the parts are exact).
  const double scaled = millimetres * 1e6;
  auto whole = static_cast<long long>(scaled);  // towards 0
  const double rest = scaled - static_cast<double>(whole);
  if (rest >= 0.5) ++whole;
  if (rest <= -0.5) --whole;
  return whole;
}

// A zone's letters as the rules take them: ASCII, as the grammar read it,
// NUL-terminated.
template <typename AnyZone>
std::wstring RuleLetters(const AnyZone& zone) {
  return std::wstring(zone.letters.begin(), zone.letters.end());
}

// The deviations of the rules' letters at a grade index and a size, or the
// status the rules refused with.
int LookUpLetters(ZoneLookup& zones, int grade_index, wchar_t* letters, double size,
                  Nanometres* out) {
  double upper = 0.0, lower = 0.0;
  const int status = size <= kSmallSizesUpTo
                         ? zones.UpTo500(grade_index, letters, size, &upper, &lower)
                         : zones.Above500(grade_index, letters, size, &upper, &lower);
  if (status != kAnswered) return status;
  const std::optional<long long> high = ToNanometres(upper);
  const std::optional<long long> low = ToNanometres(lower);
  if (!high || !low) return kTableUnusable;
  *out = {*high, *low};
  return kAnswered;
}

// The zone's deviations from the rules, or the status they refused with.
int LookUp(ZoneLookup& zones, const Zone& zone, double size, Nanometres* out) {
  std::wstring letters = RuleLetters(zone);
  return LookUpLetters(zones, zone.grade_index, letters.data(), size, out);
}

}  // namespace

namespace {

// For each first letter (lowered, a to z), the rows of kZoneLimits that can
// apply to its zones: those of letters that start with it and those of every
// zone. Every designation passes these limits, most of them untouched.
using LimitRows = std::uint64_t;
static_assert(std::size(kZoneLimits) <= 64, "a row set holds 64 rows");
constexpr auto kLimitRowsByLetter = [] {
  std::array<LimitRows, 26> rows{};
  for (std::size_t row = 0; row < std::size(kZoneLimits); ++row) {
    const std::string_view letters = kZoneLimits[row].letters;
    for (std::size_t letter = 0; letter < rows.size(); ++letter) {
      if (letters.empty() || letters[0] == static_cast<char>('a' + letter)) {
        rows[letter] |= LimitRows{1} << row;
      }
    }
  }
  return rows;
}();

constexpr LimitRows kEveryLimitRow = (LimitRows{1} << std::size(kZoneLimits)) - 1;

template <typename AnyZone>
LimitRows RowsFor(const AnyZone& zone) {
  if (zone.letters.empty()) return kEveryLimitRow;
  const char first = zone.letters[0];
  if (first >= 'a' && first <= 'z') return kLimitRowsByLetter[first - 'a'];
  if (first >= 'A' && first <= 'Z') return kLimitRowsByLetter[first - 'A'];
  return kEveryLimitRow;
}

// The first limit, in the order of kZoneLimits, that refuses `zone` at `size`.
template <typename AnyZone>
const ZoneLimit* RefusingLimit(const AnyZone& zone, double size) {
  for (LimitRows rows = RowsFor(zone); rows != 0; rows &= rows - 1) {
    const ZoneLimit& limit = kZoneLimits[std::countr_zero(rows)];
    if (Applies(limit, zone) && limit.bound->refuses(size)) return &limit;
  }
  return nullptr;
}

}  // namespace

std::string UndefinedReason(const Zone& zone, double size) {
  const ZoneLimit* limit = RefusingLimit(zone, size);
  if (limit == nullptr) return {};
  return "ISO 286-1 defines " + Subject(*limit, zone) + " only " + limit->bound->text;
}

namespace {

Answer Limits(ZoneLookup& zones, const Designation& designation, double size) {
  if (!(size > 0.0 && size <= kLargestSize)) {
    return NotDefined(designation, size, "the size must be above 0 and at most 3150 mm");
  }
  const Zone* parts[] = {&designation.zone, designation.IsFit() ? &*designation.shaft : nullptr};
  Nanometres limits[2] = {};
  for (int i = 0; i < 2 && parts[i] != nullptr; ++i) {
    if (RefusingLimit(*parts[i], size) != nullptr) {
      return NotDefined(designation, size, UndefinedReason(*parts[i], size));
    }
  }
  for (int i = 0; i < 2 && parts[i] != nullptr; ++i) {
    const int status = LookUp(zones, *parts[i], size, &limits[i]);
    if (status == kTableUnusable) {
      return Refusal(kTableUnusable, "the limit-and-fit table cannot be used");
    }
    if (status != kAnswered) {
      return NotDefined(designation, size,
                        "the limit table has no value for " + parts[i]->Text() + " there");
    }
  }
  Answer answer;
  if (designation.IsFit()) {
    // Maximum clearance: largest hole less smallest shaft; minimum: the reverse.
    answer.first = Millimetres(limits[0].upper - limits[1].lower);
    answer.second = Millimetres(limits[0].lower - limits[1].upper);
  } else {
    answer.first = Millimetres(limits[0].upper);
    answer.second = Millimetres(limits[0].lower);
  }
  return answer;
}

}  // namespace

Answer Evaluate(ZoneLookup& zones, const Designation& designation, double size) {
  Answer answer = Limits(zones, designation, size);
  answer.designation = designation;
  return answer;
}

Answer Evaluate(ZoneLookup& zones, std::string_view text, double size) {
  ParseResult read = Parse(text);
  if (!read.designation) return Refusal(kBadDesignation, Describe(text, read.error));
  Answer answer = Limits(zones, *read.designation, size);
  answer.designation = std::move(read.designation);
  return answer;
}

void EvaluateZone(ZoneLookup& zones, const ZoneView& zone, const double* sizes, std::size_t count,
                  ZoneNanometres* answers) {
  // The limits that hold for the zone's letters, side and grade; whether one
  // refuses depends on the size alone.
  LimitRows rows = 0;
  for (LimitRows all = RowsFor(zone); all != 0; all &= all - 1) {
    const int row = std::countr_zero(all);
    if (Applies(kZoneLimits[row], zone)) rows |= LimitRows{1} << row;
  }
  std::wstring letters = RuleLetters(zone);
  for (std::size_t i = 0; i < count; ++i) {
    const double size = sizes[i];
    ZoneNanometres& answer = answers[i];
    answer = {};
    if (!(size > 0.0 && size <= kLargestSize)) continue;
    bool refused = false;
    for (LimitRows each = rows; each != 0 && !refused; each &= each - 1) {
      refused = kZoneLimits[std::countr_zero(each)].bound->refuses(size);
    }
    Nanometres limits{};
    if (refused ||
        LookUpLetters(zones, zone.grade_index, letters.data(), size, &limits) != kAnswered) {
      continue;
    }
    answer = {true, limits.upper, limits.lower};
  }
}

}  // namespace querytol::iso
