#include "domain/zone_rules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "querytol/status.h"

namespace querytol {
namespace {

// Which deviation the table value fixes, and its sign: the file holds every
// value in the hole sense, shafts take it negated.
enum class Group {
  kShaftAtoH,   // es = -value;  lower = es - IT
  kHoleAtoH,    // EI = value;   upper = EI + IT
  kShaftJtoZC,  // ei = -value;  upper = ei + IT
  kHoleJtoZC,   // ES = value;   lower = ES - IT
  kSymmetric,   // js, JS: +-IT/2
};

// How the table value is taken from the row.
enum class Rule {
  kColumn,       // the column as it stands
  kColumnDelta,  // holes P to ZC: + delta for IT3 to IT7
  kZero,         // no column: the value is 0 (H, K, h, k above 500 mm)
  kShaftJ,       // j5/j6, j7, j8 columns; 0 for other grades
  kShaftK,       // column for IT4 to IT7, else 0
  kHoleJ,        // J6, J7, J8 columns; 0 for other grades, never delta
  kHoleK,        // column (+ delta for IT3 to IT8); 0 from IT9
  kHoleM,        // column (+ delta for IT3 to IT8); M6 over 250 up to 315 mm: -9
  kHoleN,        // column (+ delta for IT3 to IT8); from IT9 -4 up to 3 mm, else 0
  kSymmetric,    // js, JS
};

// Sizes for which ISO 286 defines no deviation of the letter.
enum class Refusal { kNone, kBelow1, kAbove10, kUpTo14, kUpTo18, kUpTo24 };

struct LetterRule {
  wchar_t first;
  wchar_t second;  // 0: the zone of the first letter alone
  Group group;
  Rule rule;
  int column;
  Refusal refusal;
};

using G = Group;
using R = Rule;
using F = Refusal;

// Zones up to 500 mm; columns of the fundamental-deviation row.
constexpr LetterRule kSmallSizeRules[] = {
    {L'a', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("A"), F::kBelow1},
    {L'b', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("B"), F::kBelow1},
    {L'c', L'd', G::kShaftAtoH, R::kColumn, DeviationColumn("CD"), F::kAbove10},
    {L'c', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("C"), F::kNone},
    {L'd', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("D"), F::kNone},
    {L'e', L'f', G::kShaftAtoH, R::kColumn, DeviationColumn("EF"), F::kAbove10},
    {L'e', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("E"), F::kNone},
    {L'f', L'g', G::kShaftAtoH, R::kColumn, DeviationColumn("FG"), F::kAbove10},
    {L'f', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("F"), F::kNone},
    {L'g', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("G"), F::kNone},
    {L'h', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("H"), F::kNone},
    {L'j', L's', G::kSymmetric, R::kSymmetric, 0, F::kNone},
    {L'j', 0, G::kShaftJtoZC, R::kShaftJ, 0, F::kNone},
    {L'k', 0, G::kShaftJtoZC, R::kShaftK, DeviationColumn("K"), F::kNone},
    {L'm', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("M"), F::kNone},
    {L'n', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("N"), F::kNone},
    {L'p', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("P"), F::kNone},
    {L'r', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("R"), F::kNone},
    {L's', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("S"), F::kNone},
    {L't', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("T"), F::kUpTo24},
    {L'u', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("U"), F::kNone},
    {L'v', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("V"), F::kUpTo14},
    {L'x', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("X"), F::kNone},
    {L'y', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("Y"), F::kUpTo18},
    {L'z', L'a', G::kShaftJtoZC, R::kColumn, DeviationColumn("ZA"), F::kNone},
    {L'z', L'b', G::kShaftJtoZC, R::kColumn, DeviationColumn("ZB"), F::kNone},
    {L'z', L'c', G::kShaftJtoZC, R::kColumn, DeviationColumn("ZC"), F::kNone},
    {L'z', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("Z"), F::kNone},

    {L'A', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("A"), F::kBelow1},
    {L'B', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("B"), F::kBelow1},
    {L'C', L'D', G::kHoleAtoH, R::kColumn, DeviationColumn("CD"), F::kAbove10},
    {L'C', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("C"), F::kNone},
    {L'D', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("D"), F::kNone},
    {L'E', L'F', G::kHoleAtoH, R::kColumn, DeviationColumn("EF"), F::kAbove10},
    {L'E', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("E"), F::kNone},
    {L'F', L'G', G::kHoleAtoH, R::kColumn, DeviationColumn("FG"), F::kAbove10},
    {L'F', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("F"), F::kNone},
    {L'G', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("G"), F::kNone},
    {L'H', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("H"), F::kNone},
    {L'J', L'S', G::kSymmetric, R::kSymmetric, 0, F::kNone},
    {L'J', L's', G::kSymmetric, R::kSymmetric, 0, F::kNone},
    {L'J', 0, G::kHoleJtoZC, R::kHoleJ, 0, F::kNone},
    {L'K', 0, G::kHoleJtoZC, R::kHoleK, DeviationColumn("K"), F::kNone},
    {L'M', 0, G::kHoleJtoZC, R::kHoleM, DeviationColumn("M"), F::kNone},
    {L'N', 0, G::kHoleJtoZC, R::kHoleN, DeviationColumn("N"), F::kNone},
    {L'P', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("P"), F::kNone},
    {L'R', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("R"), F::kNone},
    {L'S', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("S"), F::kNone},
    {L'T', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("T"), F::kUpTo24},
    {L'U', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("U"), F::kNone},
    {L'V', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("V"), F::kUpTo14},
    {L'X', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("X"), F::kNone},
    {L'Y', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("Y"), F::kUpTo18},
    {L'Z', L'A', G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("ZA"), F::kNone},
    {L'Z', L'B', G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("ZB"), F::kNone},
    {L'Z', L'C', G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("ZC"), F::kNone},
    {L'Z', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("Z"), F::kNone},
};

// Zones above 500 mm; columns of the large-size row. Only the first letter
// counts, except that j and J must be followed by the s of js and JS.
constexpr LetterRule kLargeSizeRules[] = {
    {L'd', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("D"), F::kNone},
    {L'e', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("E"), F::kNone},
    {L'f', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("F"), F::kNone},
    {L'g', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("G"), F::kNone},
    {L'h', 0, G::kShaftAtoH, R::kZero, 0, F::kNone},
    {L'j', L's', G::kSymmetric, R::kSymmetric, 0, F::kNone},
    {L'k', 0, G::kShaftJtoZC, R::kZero, 0, F::kNone},
    {L'm', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("M"), F::kNone},
    {L'n', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("N"), F::kNone},
    {L'p', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("P"), F::kNone},
    {L'r', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("R"), F::kNone},
    {L's', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("S"), F::kNone},
    {L't', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("T"), F::kNone},
    {L'u', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("U"), F::kNone},

    {L'D', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("D"), F::kNone},
    {L'E', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("E"), F::kNone},
    {L'F', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("F"), F::kNone},
    {L'G', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("G"), F::kNone},
    {L'H', 0, G::kHoleAtoH, R::kZero, 0, F::kNone},
    {L'J', L'S', G::kSymmetric, R::kSymmetric, 0, F::kNone},
    {L'J', L's', G::kSymmetric, R::kSymmetric, 0, F::kNone},
    {L'K', 0, G::kHoleJtoZC, R::kZero, 0, F::kNone},
    {L'M', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("M"), F::kNone},
    {L'N', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("N"), F::kNone},
    {L'P', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("P"), F::kNone},
    {L'R', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("R"), F::kNone},
    {L'S', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("S"), F::kNone},
    {L'T', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("T"), F::kNone},
    {L'U', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("U"), F::kNone},
};

// The two-letter zone of (first, second) if there is one, else the zone of the
// first letter alone: the index of its rule, or kNoRule. Scans the table; the
// lookups below answer the same from an index built from it.
constexpr std::uint8_t kNoRule = 0xFF;

template <std::size_t N>
constexpr std::uint8_t ScanRules(const LetterRule (&rules)[N], wchar_t first, wchar_t second) {
  std::uint8_t single = kNoRule;
  for (std::size_t at = 0; at < N; ++at) {
    if (rules[at].first != first) continue;
    if (rules[at].second != 0 && rules[at].second == second) return static_cast<std::uint8_t>(at);
    if (rules[at].second == 0 && single == kNoRule) single = static_cast<std::uint8_t>(at);
  }
  return single;
}

// Letters of the rule tables: A to Z are slots 0 to 25, a to z 26 to 51.
constexpr int kLetterSlots = 52;
constexpr int LetterSlot(wchar_t ch) {
  if (ch >= L'A' && ch <= L'Z') return ch - L'A';
  if (ch >= L'a' && ch <= L'z') return ch - L'a' + 26;
  return -1;
}
constexpr wchar_t LetterOfSlot(int slot) {
  return static_cast<wchar_t>(slot < 26 ? L'A' + slot : L'a' + slot - 26);
}

// The rule of every first letter and second letter (column 0: none, or a
// character that is no letter, which no rule has as its second).
using RuleIndex = std::array<std::array<std::uint8_t, kLetterSlots + 1>, kLetterSlots>;

template <std::size_t N>
constexpr RuleIndex IndexRules(const LetterRule (&rules)[N]) {
  static_assert(N < kNoRule, "rule indexes fit a byte");
  RuleIndex index{};
  for (int first = 0; first < kLetterSlots; ++first) {
    for (int second = 0; second <= kLetterSlots; ++second) {
      index[first][second] =
          ScanRules(rules, LetterOfSlot(first), second == 0 ? 0 : LetterOfSlot(second - 1));
    }
  }
  return index;
}

constexpr RuleIndex kSmallSizeIndex = IndexRules(kSmallSizeRules);
constexpr RuleIndex kLargeSizeIndex = IndexRules(kLargeSizeRules);

// The index of the rule of `letters` in its table, or -1.
int FindRule(const RuleIndex& index, const wchar_t* letters) {
  if (letters == nullptr || letters[0] == 0) return -1;
  const int first = LetterSlot(letters[0]);
  if (first < 0) return -1;  // no rule starts with anything but a letter
  const int second = letters[1] == 0 ? 0 : LetterSlot(letters[1]) + 1;
  const std::uint8_t at = index[first][second];
  return at == kNoRule ? -1 : at;
}

const LetterRule* SmallSizeRule(const wchar_t* letters) {
  const int at = FindRule(kSmallSizeIndex, letters);
  return at < 0 ? nullptr : &kSmallSizeRules[at];
}
const LetterRule* LargeSizeRule(const wchar_t* letters) {
  const int at = FindRule(kLargeSizeIndex, letters);
  return at < 0 ? nullptr : &kLargeSizeRules[at];
}

static_assert(std::size(kSmallSizeRules) == kSmallSizeRuleCount);
static_assert(std::size(kLargeSizeRules) == kLargeSizeRuleCount);

// The letters of each rule, NUL-terminated.
using RuleLetters = std::array<wchar_t, 3>;
template <std::size_t N>
constexpr std::array<RuleLetters, N> LettersOf(const LetterRule (&rules)[N]) {
  std::array<RuleLetters, N> letters{};
  for (std::size_t at = 0; at < N; ++at) letters[at] = {rules[at].first, rules[at].second, 0};
  return letters;
}
constexpr auto kSmallSizeLetters = LettersOf(kSmallSizeRules);
constexpr auto kLargeSizeLetters = LettersOf(kLargeSizeRules);

// The sizes a refusal leaves the letters.
struct RefusalLimit {
  Refusal refusal;
  ZoneLimitKind kind;
  double bound;  // mm
};
constexpr RefusalLimit kRefusalLimits[] = {
    {F::kBelow1, ZoneLimitKind::kFrom, 1.0},   {F::kAbove10, ZoneLimitKind::kUpTo, 10.0},
    {F::kUpTo14, ZoneLimitKind::kAbove, 14.0}, {F::kUpTo18, ZoneLimitKind::kAbove, 18.0},
    {F::kUpTo24, ZoneLimitKind::kAbove, 24.0},
};

ZoneLimit LimitOf(Refusal refusal) {
  for (const RefusalLimit& limit : kRefusalLimits) {
    if (limit.refusal == refusal) return {limit.kind, limit.bound, false};
  }
  return {};
}

// Whether `size` lies outside the sizes the limit leaves.
bool Excludes(const ZoneLimit& limit, double size) {
  switch (limit.kind) {
    case ZoneLimitKind::kNone:
      return false;
    case ZoneLimitKind::kUpTo:
      return size > limit.bound;
    case ZoneLimitKind::kFrom:
      return size < limit.bound;
    case ZoneLimitKind::kAbove:
      return size <= limit.bound;
    case ZoneLimitKind::kUnknown:
    case ZoneLimitKind::kNotAbove:
      break;
  }
  return true;
}

bool IsGradeIndex(int gradeIndex) {
  return gradeIndex >= kFirstGradeIndex && gradeIndex <= kLastGradeIndex;
}

// Grade indexes of the grades the rules name (IT grade + 2).
constexpr int kIT3 = 5, kIT4 = 6, kIT5 = 7, kIT6 = 8, kIT7 = 9, kIT8 = 10, kIT9 = 11, kIT11 = 13;

bool InGrades(int gradeIndex, int from, int to) { return gradeIndex >= from && gradeIndex <= to; }

// Grades of a letter that ISO 286-1 defines for part of the sizes only: j8 up
// to 3 mm, K9 to K18 up to 3 mm, N9 to N18 from 1 mm.
ZoneLimit GradeLimit(Rule rule, int gi) {
  if (rule == Rule::kShaftJ && gi == kIT8) return {ZoneLimitKind::kUpTo, 3.0, true};
  if (rule == Rule::kHoleK && gi >= kIT9) return {ZoneLimitKind::kUpTo, 3.0, true};
  if (rule == Rule::kHoleN && gi >= kIT9) return {ZoneLimitKind::kFrom, 1.0, true};
  return {};
}

// The limit of a zone up to 500 mm that excludes `size`, or kNone.
ZoneLimit SmallSizeLimit(const LetterRule& rule, int gi, double size) {
  if (const ZoneLimit letters = LimitOf(rule.refusal); Excludes(letters, size)) return letters;
  if (const ZoneLimit grade = GradeLimit(rule.rule, gi); Excludes(grade, size)) return grade;
  return {};
}

// The delta columns follow one another in grade order: the column of a
// grade's delta is its grade index and this.
constexpr int kDeltaColumnOffset = DeviationColumn("delta IT3") - kIT3;

// The grades whose delta the letter adds: holes K, M, N for IT3 to IT8,
// P to ZC for IT3 to IT7 (ISO 286-1).
void SetDeltaGrades(Rule rule, ZoneWorking* w) {
  if (rule == Rule::kHoleK || rule == Rule::kHoleM || rule == Rule::kHoleN) {
    w->first_delta_grade = kIT3;
    w->last_delta_grade = kIT8;
  } else if (rule == Rule::kColumnDelta) {
    w->first_delta_grade = kIT3;
    w->last_delta_grade = kIT7;
  }
}

// The letter's column, with the delta of the grade where the letter takes one.
void ColumnWithDelta(int gi, const DeviationRow& row, ZoneWorking* w) {
  w->value = w->column_value;
  w->value_case = ValueCase::kColumn;
  if (InGrades(gi, w->first_delta_grade, w->last_delta_grade)) {
    w->delta_column = gi + kDeltaColumnOffset;
    w->delta = row[w->delta_column];
    w->value = w->column_value + w->delta;
    w->value_case = ValueCase::kColumnPlusDelta;
  }
}

// A value the rule fixes without reading a column.
void Fixed(ValueCase value_case, double value, ZoneWorking* w) {
  w->column = 0;
  w->column_value = 0.0;
  w->value_case = value_case;
  w->value = value;
}

// Column `column` of the row as the value of the grade.
void GradeColumn(int column, const DeviationRow& row, ZoneWorking* w) {
  w->column = column;
  w->column_value = row[column];
  w->value = w->column_value;
  w->value_case = ValueCase::kGradeColumn;
}

// The fundamental deviation as the file holds it (hole sense), for sizes up to
// 500 mm, of a zone SmallSizeLimit leaves, with the cells it came from.
void SmallSizeValue(const LetterRule& rule, int gi, double size, const DeviationRow& row,
                    ZoneWorking* w) {
  w->column = rule.column;
  w->column_value = row[rule.column];
  SetDeltaGrades(rule.rule, w);
  switch (rule.rule) {
    case Rule::kColumn:
    case Rule::kColumnDelta:
      ColumnWithDelta(gi, row, w);
      return;
    case Rule::kZero:
      Fixed(ValueCase::kZero, 0.0, w);
      return;
    case Rule::kShaftJ:
      if (gi == kIT5 || gi == kIT6)
        GradeColumn(DeviationColumn("j5/j6"), row, w);
      else if (gi == kIT7)
        GradeColumn(DeviationColumn("j7"), row, w);
      else if (gi == kIT8)
        GradeColumn(DeviationColumn("j8"), row, w);
      else
        Fixed(ValueCase::kNoGradeValue, 0.0, w);
      return;
    case Rule::kShaftK:
      if (InGrades(gi, kIT4, kIT7))
        GradeColumn(rule.column, row, w);
      else
        Fixed(ValueCase::kNoGradeValue, 0.0, w);
      return;
    case Rule::kHoleJ:
      if (gi == kIT6)
        GradeColumn(DeviationColumn("J6"), row, w);
      else if (gi == kIT7)
        GradeColumn(DeviationColumn("J7"), row, w);
      else if (gi == kIT8)
        GradeColumn(DeviationColumn("J8"), row, w);
      else
        Fixed(ValueCase::kNoGradeValue, 0.0, w);
      return;
    case Rule::kHoleK:
      if (gi <= kIT8)
        ColumnWithDelta(gi, row, w);
      else
        Fixed(ValueCase::kKFromIT9, 0.0, w);
      return;
    case Rule::kHoleM:
      ColumnWithDelta(gi, row, w);
      if (gi == kIT6 && size > 250.0 && size <= 315.0) {
        // ISO 286-1 gives M6 over 250 up to 315 mm -9 µm instead of column + delta.
        w->rule_value = w->value;
        w->value = -9.0;
        w->value_case = ValueCase::kM6Special;
      }
      return;
    case Rule::kHoleN:
      if (gi <= kIT8)
        ColumnWithDelta(gi, row, w);
      else
        Fixed(ValueCase::kNFromIT9, size <= 3.0 ? -4.0 : 0.0, w);
      return;
    case Rule::kSymmetric:
      Fixed(ValueCase::kSymmetric, 0.0, w);
      return;
  }
}

void LargeSizeValue(const LetterRule& rule, const LargeSizeRow& row, ZoneWorking* w) {
  w->large_sizes = true;
  if (rule.rule == Rule::kColumn) {
    w->column = rule.column;
    w->column_value = row[rule.column];
    w->value = w->column_value;
    w->value_case = ValueCase::kColumn;
  } else {
    Fixed(rule.rule == Rule::kSymmetric ? ValueCase::kSymmetric : ValueCase::kZero, 0.0, w);
  }
}

FixedDeviation FixedBy(Group group) {
  switch (group) {
    case Group::kShaftAtoH:
      return FixedDeviation::kShaftUpper;
    case Group::kHoleAtoH:
      return FixedDeviation::kHoleLower;
    case Group::kShaftJtoZC:
      return FixedDeviation::kShaftLower;
    case Group::kHoleJtoZC:
      return FixedDeviation::kHoleUpper;
    case Group::kSymmetric:
      break;
  }
  return FixedDeviation::kNeither;
}

// Both deviations from the fundamental deviation (hole sense) and IT.
Deviations Limits(Group group, int gi, ZoneWorking* w) {
  const double value = w->value;
  const double it = w->tolerance;
  switch (group) {
    case Group::kShaftAtoH:
      return {-value, -value - it};
    case Group::kHoleAtoH:
      return {value + it, value};
    case Group::kShaftJtoZC:
      return {-value + it, -value};
    case Group::kHoleJtoZC:
      return {value, value - it};
    case Group::kSymmetric:
      break;
  }
  // IT7 to IT11 with an odd tolerance: the next smaller even value is halved.
  w->halved = it;
  if (InGrades(gi, kIT7, kIT11) && std::fmod(w->halved, 2.0) != 0.0) w->halved -= 1.0;
  return {w->halved / 2.0, -w->halved / 2.0};
}

// Shared last step: refuse values made from an empty cell, and a zone without
// width (a standard tolerance of 0 or below, or values out of all proportion
// in the table): the table is unusable for it. Turn -0 into 0.
int Finish(Group group, int gi, ZoneWorking* w) {
  w->fixes = FixedBy(group);
  const Deviations limits = Limits(group, gi, w);
  if (!std::isfinite(limits.upper) || !std::isfinite(limits.lower)) return kOutOfRange;
  if (!(limits.upper > limits.lower)) return kTableUnusable;
  w->limits = {limits.upper + 0.0, limits.lower + 0.0};
  return kAnswered;
}

// The rows' cells every zone reads, into a working as constructed.
template <class Rows>
void Start(int gradeIndex, const Rows& rows, ZoneWorking* w) {
  w->tolerance_bound = rows.tolerances[0];
  w->deviation_bound = rows.deviations[0];
  w->tolerance = rows.tolerances[gradeIndex];
}

}  // namespace

int SmallSizeWorking(int gradeIndex, const wchar_t* letters, double size, const SmallSizeRows& rows,
                     ZoneWorking* working) {
  if (!IsGradeIndex(gradeIndex)) return kBadDesignation;
  const LetterRule* rule = SmallSizeRule(letters);
  if (rule == nullptr) return kBadDesignation;
  if (!(size <= kSmallSizesUpTo) ||
      SmallSizeLimit(*rule, gradeIndex, size).kind != ZoneLimitKind::kNone) {
    return kOutOfRange;
  }
  Start(gradeIndex, rows, working);
  SmallSizeValue(*rule, gradeIndex, size, rows.deviations, working);
  return Finish(rule->group, gradeIndex, working);
}

int LargeSizeWorking(int gradeIndex, const wchar_t* letters, double size, const LargeSizeRows& rows,
                     ZoneWorking* working) {
  if (!IsGradeIndex(gradeIndex)) return kBadDesignation;
  if (letters == nullptr || letters[0] == 0) return kBadDesignation;
  const LetterRule* rule = LargeSizeRule(letters);
  if (rule == nullptr) {
    // Plain j and J exist only up to 500 mm; every other letter is unknown here.
    return letters[0] == L'j' || letters[0] == L'J' ? kOutOfRange : kBadDesignation;
  }
  if (!(size > kSmallSizesUpTo && size <= kLargestSize)) return kOutOfRange;
  Start(gradeIndex, rows, working);
  LargeSizeValue(*rule, rows.deviations, working);
  return Finish(rule->group, gradeIndex, working);
}

int SmallSizeZone(int gradeIndex, const wchar_t* letters, double size, const SmallSizeRows& rows,
                  Deviations* out) {
  ZoneWorking working;
  const int status = SmallSizeWorking(gradeIndex, letters, size, rows, &working);
  if (status == kAnswered) *out = working.limits;
  return status;
}

int LargeSizeZone(int gradeIndex, const wchar_t* letters, double size, const LargeSizeRows& rows,
                  Deviations* out) {
  ZoneWorking working;
  const int status = LargeSizeWorking(gradeIndex, letters, size, rows, &working);
  if (status == kAnswered) *out = working.limits;
  return status;
}

ZoneLimit ZoneLimitAt(int gradeIndex, const wchar_t* letters, double size) {
  const LetterRule* rule = SmallSizeRule(letters);
  if (!IsGradeIndex(gradeIndex) || rule == nullptr) return {ZoneLimitKind::kUnknown, 0.0, false};
  if (size <= kSmallSizesUpTo) return SmallSizeLimit(*rule, gradeIndex, size);
  if (!(size <= kLargestSize)) return {ZoneLimitKind::kNotAbove, kLargestSize, false};
  if (LargeSizeRule(letters) == nullptr) return {ZoneLimitKind::kNotAbove, kSmallSizesUpTo, false};
  return {};
}

int SmallSizeRuleOf(const wchar_t* letters) { return FindRule(kSmallSizeIndex, letters); }

int LargeSizeRuleOf(const wchar_t* letters) { return FindRule(kLargeSizeIndex, letters); }

const wchar_t* SmallSizeRuleLetters(int rule) {
  return rule >= 0 && rule < kSmallSizeRuleCount ? kSmallSizeLetters[rule].data() : nullptr;
}

const wchar_t* LargeSizeRuleLetters(int rule) {
  return rule >= 0 && rule < kLargeSizeRuleCount ? kLargeSizeLetters[rule].data() : nullptr;
}

int DeliverMillimetres(int status, const Deviations& limits, double* upper, double* lower) {
  if (status != kAnswered) return status;
  *upper = limits.upper / 1000.0;
  *lower = limits.lower / 1000.0;
  return kAnswered;
}

}  // namespace querytol
