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

struct LetterRule {
  wchar_t first;
  wchar_t second;  // 0: the zone of the first letter alone
  Group group;
  Rule rule;
  int column;
};

using G = Group;
using R = Rule;

// Zones up to 500 mm; columns of the fundamental-deviation row.
constexpr LetterRule kSmallSizeRules[] = {
    {L'a', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("A")},
    {L'b', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("B")},
    {L'c', L'd', G::kShaftAtoH, R::kColumn, DeviationColumn("CD")},
    {L'c', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("C")},
    {L'd', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("D")},
    {L'e', L'f', G::kShaftAtoH, R::kColumn, DeviationColumn("EF")},
    {L'e', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("E")},
    {L'f', L'g', G::kShaftAtoH, R::kColumn, DeviationColumn("FG")},
    {L'f', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("F")},
    {L'g', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("G")},
    {L'h', 0, G::kShaftAtoH, R::kColumn, DeviationColumn("H")},
    {L'j', L's', G::kSymmetric, R::kSymmetric, 0},
    {L'j', 0, G::kShaftJtoZC, R::kShaftJ, 0},
    {L'k', 0, G::kShaftJtoZC, R::kShaftK, DeviationColumn("K")},
    {L'm', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("M")},
    {L'n', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("N")},
    {L'p', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("P")},
    {L'r', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("R")},
    {L's', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("S")},
    {L't', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("T")},
    {L'u', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("U")},
    {L'v', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("V")},
    {L'x', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("X")},
    {L'y', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("Y")},
    {L'z', L'a', G::kShaftJtoZC, R::kColumn, DeviationColumn("ZA")},
    {L'z', L'b', G::kShaftJtoZC, R::kColumn, DeviationColumn("ZB")},
    {L'z', L'c', G::kShaftJtoZC, R::kColumn, DeviationColumn("ZC")},
    {L'z', 0, G::kShaftJtoZC, R::kColumn, DeviationColumn("Z")},

    {L'A', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("A")},
    {L'B', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("B")},
    {L'C', L'D', G::kHoleAtoH, R::kColumn, DeviationColumn("CD")},
    {L'C', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("C")},
    {L'D', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("D")},
    {L'E', L'F', G::kHoleAtoH, R::kColumn, DeviationColumn("EF")},
    {L'E', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("E")},
    {L'F', L'G', G::kHoleAtoH, R::kColumn, DeviationColumn("FG")},
    {L'F', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("F")},
    {L'G', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("G")},
    {L'H', 0, G::kHoleAtoH, R::kColumn, DeviationColumn("H")},
    {L'J', L'S', G::kSymmetric, R::kSymmetric, 0},
    {L'J', L's', G::kSymmetric, R::kSymmetric, 0},
    {L'J', 0, G::kHoleJtoZC, R::kHoleJ, 0},
    {L'K', 0, G::kHoleJtoZC, R::kHoleK, DeviationColumn("K")},
    {L'M', 0, G::kHoleJtoZC, R::kHoleM, DeviationColumn("M")},
    {L'N', 0, G::kHoleJtoZC, R::kHoleN, DeviationColumn("N")},
    {L'P', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("P")},
    {L'R', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("R")},
    {L'S', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("S")},
    {L'T', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("T")},
    {L'U', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("U")},
    {L'V', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("V")},
    {L'X', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("X")},
    {L'Y', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("Y")},
    {L'Z', L'A', G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("ZA")},
    {L'Z', L'B', G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("ZB")},
    {L'Z', L'C', G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("ZC")},
    {L'Z', 0, G::kHoleJtoZC, R::kColumnDelta, DeviationColumn("Z")},
};

// Zones above 500 mm; columns of the large-size row. Only the first letter
// counts, except that j and J must be followed by the s of js and JS.
constexpr LetterRule kLargeSizeRules[] = {
    {L'd', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("D")},
    {L'e', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("E")},
    {L'f', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("F")},
    {L'g', 0, G::kShaftAtoH, R::kColumn, LargeSizeColumn("G")},
    {L'h', 0, G::kShaftAtoH, R::kZero, 0},
    {L'j', L's', G::kSymmetric, R::kSymmetric, 0},
    {L'k', 0, G::kShaftJtoZC, R::kZero, 0},
    {L'm', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("M")},
    {L'n', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("N")},
    {L'p', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("P")},
    {L'r', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("R")},
    {L's', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("S")},
    {L't', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("T")},
    {L'u', 0, G::kShaftJtoZC, R::kColumn, LargeSizeColumn("U")},

    {L'D', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("D")},
    {L'E', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("E")},
    {L'F', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("F")},
    {L'G', 0, G::kHoleAtoH, R::kColumn, LargeSizeColumn("G")},
    {L'H', 0, G::kHoleAtoH, R::kZero, 0},
    {L'J', L'S', G::kSymmetric, R::kSymmetric, 0},
    {L'J', L's', G::kSymmetric, R::kSymmetric, 0},
    {L'K', 0, G::kHoleJtoZC, R::kZero, 0},
    {L'M', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("M")},
    {L'N', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("N")},
    {L'P', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("P")},
    {L'R', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("R")},
    {L'S', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("S")},
    {L'T', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("T")},
    {L'U', 0, G::kHoleJtoZC, R::kColumn, LargeSizeColumn("U")},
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

// Rules of capitals are a hole's.
constexpr bool IsCapital(wchar_t ch) { return ch >= L'A' && ch <= L'Z'; }

// The gaps of the zone catalogue the rules refuse, for each rule up to
// 500 mm, in the catalogue's order.
struct RuleGaps {
  std::array<const ZoneGap*, 2> gaps{};
  int count = 0;
};

template <std::size_t N>
constexpr std::array<RuleGaps, N> GapsOf(const LetterRule (&rules)[N]) {
  std::array<RuleGaps, N> of{};
  for (std::size_t at = 0; at < N; ++at) {
    const wchar_t letters[] = {rules[at].first, rules[at].second};
    const std::size_t length = rules[at].second == 0 ? 1 : 2;
    const bool hole = IsCapital(rules[at].first);
    for (const ZoneGap& gap : kZoneGaps) {
      if (!gap.rules_refuse || !NamesLetters(gap, letters, length, hole)) continue;
      if (of[at].count == static_cast<int>(of[at].gaps.size())) throw "too many gaps for a rule";
      of[at].gaps[static_cast<std::size_t>(of[at].count++)] = &gap;
    }
  }
  return of;
}
constexpr auto kSmallSizeGaps = GapsOf(kSmallSizeRules);

// Whether `rule` is the rule of exactly `letters`.
constexpr bool RuleSpells(const LetterRule& rule, const wchar_t* letters) {
  return rule.first == letters[0] && rule.second == letters[1] &&
         (letters[1] == 0 || letters[2] == 0);
}

// Whether the catalogue tabulates the letters of `rule` (either case, capitals
// a hole) for the size range.
constexpr bool Tabulated(const LetterRule& rule, bool above_500) {
  const wchar_t letters[] = {rule.first, rule.second};
  const std::size_t length = rule.second == 0 ? 1 : 2;
  const bool hole = IsCapital(rule.first);
  for (const TabulatedZone& zone : kTabulatedZones) {
    if (SpellsLetters(zone.shaft_letters, letters, length)) {
      return !zone.Grades(hole, above_500).Empty();
    }
  }
  return false;
}

// The rules take every zone of the catalogue by its own letters, and above
// 500 mm exactly those it tabulates there; they have no rule of letters it
// lacks.
constexpr bool RulesMatchTheCatalogue() {
  for (const TabulatedZone& zone : kTabulatedZones) {
    for (const bool hole : {false, true}) {
      const wchar_t* letters = hole ? zone.hole_letters : zone.shaft_letters;
      const std::uint8_t small = ScanRules(kSmallSizeRules, letters[0], letters[1]);
      if (small == kNoRule || !RuleSpells(kSmallSizeRules[small], letters)) return false;
      const std::uint8_t large = ScanRules(kLargeSizeRules, letters[0], letters[1]);
      const bool has_large_rule = large != kNoRule && RuleSpells(kLargeSizeRules[large], letters);
      if (has_large_rule != HasLargeSizes(zone, hole)) return false;
    }
  }
  for (const LetterRule& rule : kSmallSizeRules) {
    if (!Tabulated(rule, false)) return false;
  }
  for (const LetterRule& rule : kLargeSizeRules) {
    if (!Tabulated(rule, true)) return false;
  }
  // Above 500 mm the rules refuse the letters they have no rule of, and the
  // catalogue says which of its gaps those are.
  for (const ZoneGap& gap : kLargeSizeGaps) {
    for (const bool hole : {false, true}) {
      const wchar_t letters[] = {hole ? CapitalLetter(gap.letters[0]) : gap.letters[0],
                                 hole ? CapitalLetter(gap.letters[1]) : gap.letters[1]};
      if (!NamesLetters(gap, letters, gap.letters[1] == 0 ? 1 : 2, hole)) continue;
      const bool refused = ScanRules(kLargeSizeRules, letters[0], letters[1]) == kNoRule;
      if (refused != gap.rules_refuse) return false;
    }
  }
  return true;
}
static_assert(RulesMatchTheCatalogue());
bool IsGradeIndex(int gradeIndex) {
  return gradeIndex >= kFirstGradeIndex && gradeIndex <= kLastGradeIndex;
}

constexpr int kIT3 = GradeIndex(3), kIT4 = GradeIndex(4), kIT5 = GradeIndex(5),
              kIT6 = GradeIndex(6), kIT7 = GradeIndex(7), kIT8 = GradeIndex(8),
              kIT11 = GradeIndex(11);

bool InGrades(int gradeIndex, int from, int to) { return gradeIndex >= from && gradeIndex <= to; }

ZoneLimitKind KindOf(DefinedOnly only) {
  switch (only) {
    case DefinedOnly::kFrom:
      return ZoneLimitKind::kFrom;
    case DefinedOnly::kUpTo:
      return ZoneLimitKind::kUpTo;
    case DefinedOnly::kAbove:
      return ZoneLimitKind::kAbove;
    case DefinedOnly::kAtGrades:
      break;  // no gap the rules refuse
  }
  return ZoneLimitKind::kUnknown;
}

// The gap of a zone up to 500 mm that leaves out `size`, or kNone: a1 at
// 0.5 mm, cd7 above 10 mm, j8 above 3 mm, K9 to K18 above 3 mm, N9 to N18
// below 1 mm ...
ZoneLimit SmallSizeLimit(const LetterRule& rule, int gi, double size) {
  const RuleGaps& of = kSmallSizeGaps[static_cast<std::size_t>(&rule - kSmallSizeRules)];
  for (int at = 0; at < of.count; ++at) {
    const ZoneGap& gap = *of.gaps[static_cast<std::size_t>(at)];
    if (HoldsAtGrade(gap, gi) && LeavesOut(gap, size)) {
      return {KindOf(gap.only), gap.bound, gap.grades != kEveryGrade};
    }
  }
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
