// The zones of ISO 286, written once: those ISO 286-2 tabulates (the letters
// of shafts and holes with the grades each is tabulated for, up to 500 mm and
// above 500 up to 3150 mm), and the sizes and grades at which ISO 286-1
// defines no zone. Header-only constant data, so that every room reads this
// one list: the zone rules and the strict evaluation (domain), the checks of
// querytol verify (readers, through a root that holds this header alone),
// and the dialog's zone charts with the pictures drawn from them.
//
// The grade index is written here too: grades numbered as the columns of the
// standard-tolerance row, the way every query and table takes a grade.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

#include "readers/limit_table_layout.h"

namespace querytol {

// The grade index of IT grade `it_grade`: IT01 is 1, IT0 is 2, ITn is n + 2.
// Where a grade is held as a number, IT01 is -1 (kGrade01, the checks' grade
// numbers), which the same rule turns into 1.
inline constexpr int kGradeIndexIT01 = 1;
constexpr int GradeIndex(int it_grade) { return it_grade + 2; }
// Its inverse: -1 for IT01, 0 for IT0.
constexpr int ItGrade(int grade_index) { return grade_index - 2; }

inline constexpr int kFirstGradeIndex = kGradeIndexIT01;
inline constexpr int kLastGradeIndex = GradeIndex(18);
static_assert(GradeIndex(-1) == kGradeIndexIT01 && ItGrade(GradeIndex(7)) == 7);

// Grade indexes `first` to `last`; none when last < first.
struct GradeSpan {
  int first;
  int last;
  constexpr bool Contains(int grade_index) const {
    return first <= grade_index && grade_index <= last;
  }
  constexpr bool Empty() const { return last < first; }
  constexpr bool operator==(const GradeSpan&) const = default;
};
inline constexpr GradeSpan kNoGradeSpan{0, -1};
inline constexpr GradeSpan kEveryGrade{kFirstGradeIndex, kLastGradeIndex};

// ITfirst to ITlast, as the tables of ISO 286 write them.
constexpr GradeSpan ItGrades(int first, int last) { return {GradeIndex(first), GradeIndex(last)}; }

// The catalogue spells letters as the shaft's, NUL-terminated; the hole's
// are the same in capitals.
constexpr wchar_t CapitalLetter(wchar_t ch) {
  return ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A') : ch;
}
constexpr wchar_t SmallLetter(wchar_t ch) {
  return ch >= L'A' && ch <= L'Z' ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}

// Whether `letters` (either case, `length` characters) are the shaft
// spelling `shaft` or its capitals.
template <typename Char>
constexpr bool SpellsLetters(const wchar_t* shaft, const Char* letters, std::size_t length) {
  for (std::size_t at = 0; at < length; ++at) {
    if (shaft[at] == 0 || SmallLetter(static_cast<wchar_t>(letters[at])) != shaft[at]) return false;
  }
  return shaft[length] == 0;
}

// A zone of ISO 286-2's tables: its letters, and the grades tabulated for the
// shaft and the hole in each size range (none above 500 mm for the letters
// the large sizes lack).
struct TabulatedZone {
  const wchar_t* shaft_letters;
  const wchar_t* hole_letters;
  GradeSpan shaft_up_to_500;
  GradeSpan shaft_above_500;
  GradeSpan hole_up_to_500;
  GradeSpan hole_above_500;

  constexpr GradeSpan Grades(bool hole, bool above_500) const {
    if (hole) return above_500 ? hole_above_500 : hole_up_to_500;
    return above_500 ? shaft_above_500 : shaft_up_to_500;
  }
};

inline constexpr std::size_t kTabulatedZoneCount = 28;

// In the order of the tables, js before j (the charts' columns follow it).
inline constexpr std::array<TabulatedZone, kTabulatedZoneCount> kTabulatedZones = {{
    {L"a", L"A", ItGrades(9, 13), kNoGradeSpan, ItGrades(9, 13), kNoGradeSpan},
    {L"b", L"B", ItGrades(9, 13), kNoGradeSpan, ItGrades(8, 13), kNoGradeSpan},
    {L"c", L"C", ItGrades(8, 12), kNoGradeSpan, ItGrades(8, 13), kNoGradeSpan},
    {L"cd", L"CD", ItGrades(5, 10), kNoGradeSpan, ItGrades(6, 10), kNoGradeSpan},
    {L"d", L"D", ItGrades(5, 13), ItGrades(7, 11), ItGrades(6, 13), ItGrades(6, 13)},
    {L"e", L"E", ItGrades(5, 10), ItGrades(6, 10), ItGrades(5, 10), ItGrades(6, 10)},
    {L"ef", L"EF", ItGrades(3, 10), kNoGradeSpan, ItGrades(3, 10), kNoGradeSpan},
    {L"f", L"F", ItGrades(3, 10), ItGrades(6, 9), ItGrades(3, 10), ItGrades(6, 9)},
    {L"fg", L"FG", ItGrades(3, 10), kNoGradeSpan, ItGrades(3, 10), kNoGradeSpan},
    {L"g", L"G", ItGrades(3, 10), ItGrades(6, 8), ItGrades(3, 10), ItGrades(6, 8)},
    {L"h", L"H", ItGrades(1, 18), ItGrades(1, 18), ItGrades(1, 18), ItGrades(1, 18)},
    {L"js", L"JS", ItGrades(1, 18), ItGrades(1, 18), ItGrades(1, 18), ItGrades(1, 18)},
    {L"j", L"J", ItGrades(5, 8), kNoGradeSpan, ItGrades(6, 8), kNoGradeSpan},
    {L"k", L"K", ItGrades(3, 13), ItGrades(6, 13), ItGrades(3, 10), ItGrades(6, 8)},
    {L"m", L"M", ItGrades(3, 9), ItGrades(6, 7), ItGrades(3, 10), ItGrades(6, 8)},
    {L"n", L"N", ItGrades(3, 9), ItGrades(6, 7), ItGrades(3, 11), ItGrades(6, 9)},
    {L"p", L"P", ItGrades(3, 10), ItGrades(6, 8), ItGrades(3, 10), ItGrades(6, 9)},
    {L"r", L"R", ItGrades(3, 10), ItGrades(6, 8), ItGrades(3, 10), ItGrades(6, 8)},
    {L"s", L"S", ItGrades(3, 10), ItGrades(6, 8), ItGrades(3, 10), ItGrades(6, 8)},
    {L"t", L"T", ItGrades(5, 8), ItGrades(6, 7), ItGrades(5, 8), ItGrades(6, 8)},
    {L"u", L"U", ItGrades(5, 9), ItGrades(6, 8), ItGrades(5, 10), ItGrades(6, 8)},
    {L"v", L"V", ItGrades(5, 8), kNoGradeSpan, ItGrades(5, 8), kNoGradeSpan},
    {L"x", L"X", ItGrades(5, 10), kNoGradeSpan, ItGrades(5, 10), kNoGradeSpan},
    {L"y", L"Y", ItGrades(6, 10), kNoGradeSpan, ItGrades(6, 10), kNoGradeSpan},
    {L"z", L"Z", ItGrades(6, 11), kNoGradeSpan, ItGrades(6, 11), kNoGradeSpan},
    {L"za", L"ZA", ItGrades(6, 11), kNoGradeSpan, ItGrades(6, 11), kNoGradeSpan},
    {L"zb", L"ZB", ItGrades(7, 11), kNoGradeSpan, ItGrades(7, 11), kNoGradeSpan},
    {L"zc", L"ZC", ItGrades(7, 11), kNoGradeSpan, ItGrades(7, 11), kNoGradeSpan},
}};

constexpr bool HasLargeSizes(const TabulatedZone& zone, bool hole) {
  return !zone.Grades(hole, true).Empty();
}

enum class ZoneSides { kBoth, kShafts, kHoles };

// The sizes or grades at which ISO 286-1 defines the zones of a gap.
enum class DefinedOnly {
  kFrom,      // from `bound` mm on
  kUpTo,      // up to `bound` mm
  kAbove,     // above `bound` mm
  kAtGrades,  // at the grades `defined` alone, at every size
};

// Zones ISO 286-1 does not define: the letters (shaft spelling; empty for
// every letter) on the sides named, at the grades named, outside the sizes or
// grades it does define.
struct ZoneGap {
  const wchar_t* letters;
  ZoneSides sides;
  GradeSpan grades;
  DefinedOnly only;
  double bound = 0.0;                // mm
  GradeSpan defined = kNoGradeSpan;  // kAtGrades
  // The gap ends at 500 mm: the large sizes define these zones again.
  bool small_sizes_only = false;
  // The host's zone rules refuse these zones before they read a table. They
  // do not for IT01 and IT0, whose cells the table leaves empty above
  // 500 mm, for j and J at other grades, which they answer with a deviation
  // of 0 that no table of ISO 286 prints, nor for ef and fg above 500 mm,
  // which they read as e and f: the strict evaluation alone refuses those.
  bool rules_refuse = true;
};

// The gaps ISO 286-1 writes, in the order the strict evaluation tries them:
// the first that leaves a zone out names the reason.
inline constexpr ZoneGap kZoneGaps[] = {
    // Table 1 gives IT01 and IT0 only up to 500 mm.
    {.letters = L"",
     .sides = ZoneSides::kBoth,
     .grades = {kGradeIndexIT01, GradeIndex(0)},
     .only = DefinedOnly::kUpTo,
     .bound = kSmallSizesUpTo,
     .rules_refuse = false},
    // Tables 2 and 3, up to 500 mm.
    {L"a", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kFrom, 1.0},
    {L"b", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kFrom, 1.0},
    {L"cd", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kUpTo, 10.0},
    {L"ef", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kUpTo, 10.0},
    {L"fg", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kUpTo, 10.0},
    // Tables 2 and 3 give j for IT5 to IT8 and J for IT6 to IT8 only.
    {.letters = L"j",
     .sides = ZoneSides::kShafts,
     .grades = kEveryGrade,
     .only = DefinedOnly::kAtGrades,
     .defined = ItGrades(5, 8),
     .rules_refuse = false},
    {.letters = L"j",
     .sides = ZoneSides::kHoles,
     .grades = kEveryGrade,
     .only = DefinedOnly::kAtGrades,
     .defined = ItGrades(6, 8),
     .rules_refuse = false},
    // j8 up to 3 mm; K9 to K18 up to 3 mm (and above 500 mm, where the large
    // sizes give K again); N9 to N18 from 1 mm.
    {L"j", ZoneSides::kShafts, ItGrades(8, 8), DefinedOnly::kUpTo, 3.0},
    {.letters = L"k",
     .sides = ZoneSides::kHoles,
     .grades = ItGrades(9, 18),
     .only = DefinedOnly::kUpTo,
     .bound = 3.0,
     .small_sizes_only = true},
    {L"n", ZoneSides::kHoles, ItGrades(9, 18), DefinedOnly::kFrom, 1.0},
    // Letters whose first sizes are empty.
    {L"t", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kAbove, 24.0},
    {L"v", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kAbove, 14.0},
    {L"y", ZoneSides::kBoth, kEveryGrade, DefinedOnly::kAbove, 18.0},
};

// Whether the gap leaves out `size` (mm), at a grade it holds for.
constexpr bool LeavesOut(const ZoneGap& gap, double size) {
  switch (gap.only) {
    case DefinedOnly::kFrom:
      return size < gap.bound;
    case DefinedOnly::kUpTo:
      return size > gap.bound && (!gap.small_sizes_only || size <= kSmallSizesUpTo);
    case DefinedOnly::kAbove:
      return size <= gap.bound;
    case DefinedOnly::kAtGrades:
      break;
  }
  return true;
}

// Whether it leaves out every size over `over` up to `up_to` mm (a size step).
constexpr bool LeavesOutStep(const ZoneGap& gap, double over, double up_to) {
  switch (gap.only) {
    case DefinedOnly::kFrom:
      return up_to < gap.bound;
    case DefinedOnly::kUpTo:
      return over >= gap.bound && (!gap.small_sizes_only || up_to <= kSmallSizesUpTo);
    case DefinedOnly::kAbove:
      return up_to <= gap.bound;
    case DefinedOnly::kAtGrades:
      break;
  }
  return true;
}

// Whether the gap names the zones of `letters` (`length` characters, either
// case) of a hole or of a shaft, at some grade.
template <typename Char>
constexpr bool NamesLetters(const ZoneGap& gap, const Char* letters, std::size_t length,
                            bool hole) {
  if (gap.letters[0] == 0) return true;
  if (length == 0 || !SpellsLetters(gap.letters, letters, length)) return false;
  return gap.sides == ZoneSides::kBoth || (gap.sides == ZoneSides::kHoles) == hole;
}

// Whether the gap holds for grade index `grade_index` of the zones it names.
constexpr bool HoldsAtGrade(const ZoneGap& gap, int grade_index) {
  if (!gap.grades.Contains(grade_index)) return false;
  return gap.only != DefinedOnly::kAtGrades || !gap.defined.Contains(grade_index);
}

// Whether the first letter of `zone` alone is a zone tabulated above 500 mm
// on the side: the host's large-size rules read only the first letter, so to
// them ef and fg are e and f (and cd is c, which they lack).
constexpr bool FirstLetterHasLargeSizes(const TabulatedZone& zone, bool hole) {
  const wchar_t first[] = {zone.shaft_letters[0], 0};
  for (const TabulatedZone& other : kTabulatedZones) {
    if (SpellsLetters(other.shaft_letters, first, 1)) return HasLargeSizes(other, hole);
  }
  return false;
}

// Above 500 mm ISO 286-1 defines the tabulated zones of the large sizes alone
// (and none above 3150 mm): kEveryZoneGap holds every gap of kZoneGaps and,
// after them, one up to 500 mm of each zone the large sizes lack.
inline constexpr std::size_t kSmallSizeOnlyZones = [] {
  std::size_t count = 0;
  for (const TabulatedZone& zone : kTabulatedZones) {
    count += HasLargeSizes(zone, false) && HasLargeSizes(zone, true) ? 0 : 1;
  }
  return count;
}();

inline constexpr auto kEveryZoneGap = [] {
  constexpr std::size_t kWritten = std::size(kZoneGaps);
  std::array<ZoneGap, kWritten + kSmallSizeOnlyZones> gaps{};
  std::size_t at = 0;
  for (const ZoneGap& gap : kZoneGaps) gaps[at++] = gap;
  for (const TabulatedZone& zone : kTabulatedZones) {
    const bool shaft = HasLargeSizes(zone, false);
    const bool hole = HasLargeSizes(zone, true);
    if (shaft && hole) continue;
    const ZoneSides sides = shaft  ? ZoneSides::kHoles
                            : hole ? ZoneSides::kShafts
                                   : ZoneSides::kBoth;
    const bool of_holes = sides == ZoneSides::kHoles;
    gaps[at++] = {.letters = zone.shaft_letters,
                  .sides = sides,
                  .grades = kEveryGrade,
                  .only = DefinedOnly::kUpTo,
                  .bound = kSmallSizesUpTo,
                  .rules_refuse = !FirstLetterHasLargeSizes(zone, of_holes)};
  }
  return gaps;
}();

// Those gaps of the zones the large sizes lack. The host's rules refuse the
// gaps of the size's range: up to 500 mm those of kZoneGaps, above it these.
inline constexpr std::span<const ZoneGap> kLargeSizeGaps =
    std::span(kEveryZoneGap).subspan(std::size(kZoneGaps));

}  // namespace querytol
