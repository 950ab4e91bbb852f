// The ISO 286-1 rules that turn table rows into the limit deviations of a zone.
//
// Pure functions over rows already read: one per size range. Each letter is a
// row of a table (which deviation it fixes, which column holds it, which sizes
// it is refused for); the few letters whose deviation depends on the grade have
// a rule of their own.
//
// The rules record their working as they go (the cells they read, the case of
// the rule that applied, the values in between) in a plain struct, and the
// deviations are the last step of that working. An explanation of an answer
// is therefore the answer's own computation, not a second one beside it.
#pragma once

#include "domain/zone_catalogue.h"
#include "readers/limit_table.h"

namespace querytol {

struct Deviations {
  double upper;  // µm
  double lower;  // µm
};

// Which deviation a zone's fundamental deviation fixes (ISO 286-1),
// and so the rule that gives the other one from the standard tolerance IT.
enum class FixedDeviation {
  kShaftUpper,  // es of a to h:  ei = es - IT
  kHoleLower,   // EI of A to H:  ES = EI + IT
  kShaftLower,  // ei of j to zc: es = ei + IT
  kHoleUpper,   // ES of J to ZC: EI = ES - IT
  kNeither,     // js, JS: es, ES = +IT/2 and ei, EI = -IT/2
};

// The case of the rule that gave the fundamental deviation.
enum class ValueCase {
  kColumn,           // the letter's column of the row
  kColumnPlusDelta,  // the letter's column and the delta of the grade
  kGradeColumn,      // j and J: the column of the grade (j5/j6, j7, j8; J6, J7, J8)
  kZero,             // H and h, and K and k above 500 mm: 0 by definition
  kNoGradeValue,     // j, J and k at grades the tables give no value for: 0
  kKFromIT9,         // K at IT9 and coarser: 0
  kM6Special,        // M6 over 250 up to 315 mm: -9 µm
  kNFromIT9,         // N at IT9 and coarser: -4 µm up to 3 mm, 0 above
  kSymmetric,        // js, JS: no fundamental deviation
};

// Everything the rules read and decided on the way to a zone's deviations.
// Values in µm; the fundamental deviation as the file holds it, in the hole
// sense (a shaft's is its negation).
struct ZoneWorking {
  FixedDeviation fixes = FixedDeviation::kNeither;
  ValueCase value_case = ValueCase::kZero;
  bool large_sizes = false;      // from the section for sizes above 500 mm
  double tolerance_bound = 0.0;  // mm: column 0 of the standard-tolerance row
  double deviation_bound = 0.0;  // mm: column 0 of the deviation row
  double tolerance = 0.0;        // IT of the grade
  int column = 0;                // column of the deviation row read; 0 for none
  double column_value = 0.0;
  int first_delta_grade = 0;  // grade indexes the letter adds delta for; 0: never
  int last_delta_grade = 0;
  int delta_column = 0;  // the delta column added; 0 when none is
  double delta = 0.0;
  double value = 0.0;       // the fundamental deviation, hole sense
  double rule_value = 0.0;  // kM6Special: what column + delta would have given
  double halved = 0.0;      // js, JS: the IT that is halved (even: rounded down when odd)
  Deviations limits{};
};

// Status 0 with `out` filled, the upper deviation above the lower; -1 for
// letters or a grade index the rules do not know, -2 for a zone ISO 286 does
// not define at this size or grade (a cell the table marks empty included), or
// a size outside 0 < size <= 500 (a size of 0 or below is taken as the first
// step, as the table reader does); -3 when the table's values give the zone no
// width (its standard tolerance is 0 or below), which no sound table does.
int SmallSizeZone(int gradeIndex, const wchar_t* letters, double size, const SmallSizeRows& rows,
                  Deviations* out);

// The same for 500 < size <= 3150 mm with the zones defined there (D to U, d to u).
int LargeSizeZone(int gradeIndex, const wchar_t* letters, double size, const LargeSizeRows& rows,
                  Deviations* out);

// The two queries above with their working: the same status, and on status 0
// `working->limits` holds the deviations they give. `working` is one as
// constructed (the rules set only what their case reads); on a refusal it
// holds what the rules had reached and nothing to use.
int SmallSizeWorking(int gradeIndex, const wchar_t* letters, double size, const SmallSizeRows& rows,
                     ZoneWorking* working);
int LargeSizeWorking(int gradeIndex, const wchar_t* letters, double size, const LargeSizeRows& rows,
                     ZoneWorking* working);

// Why ISO 286-1 defines no zone of some letters and grade at a size: the
// limits the two queries above apply before they take a value from a table,
// the gaps of the zone catalogue the rules refuse (kZoneGaps) and the letters
// the large sizes lack.
enum class ZoneLimitKind {
  kNone,      // defined (wherever the table holds the cell)
  kUnknown,   // letters or a grade index the rules do not know
  kUpTo,      // defined only up to `bound` mm
  kFrom,      // defined only from `bound` mm on
  kAbove,     // defined only above `bound` mm
  kNotAbove,  // not defined above `bound` mm: 500 for the letters the
              // large-size table lacks, 3150 for every zone
};

struct ZoneLimit {
  ZoneLimitKind kind = ZoneLimitKind::kNone;
  double bound = 0.0;       // mm
  bool grade_only = false;  // the limit holds for this grade, not for every grade of the letters
};

// The limit that keeps the zone (gradeIndex, letters) from being answered at
// `size`, or kNone: the small-size rules up to 500 mm (0 and below included),
// the large-size rules up to 3150 mm, nothing beyond; letters are looked up as
// the two queries look them up (above 500 mm only the first letter counts, so
// ef is read as e there). A zone of kNone gets its values from the query of
// its size range unless the table leaves its cell empty.
ZoneLimit ZoneLimitAt(int gradeIndex, const wchar_t* letters, double size);

// The letter rules of each size range, numbered from 0 in the order of their
// tables: the rule the queries above take for `letters` (-1 for none: those
// letters are refused, or, above 500 mm, plain j and J are not defined), and
// letters that name rule `rule` (NUL-terminated; null for no such rule). The
// rules give a zone of a rule the same answer whichever letters name it.
inline constexpr int kSmallSizeRuleCount = 57;
inline constexpr int kLargeSizeRuleCount = 29;
int SmallSizeRuleOf(const wchar_t* letters);
int LargeSizeRuleOf(const wchar_t* letters);
const wchar_t* SmallSizeRuleLetters(int rule);
const wchar_t* LargeSizeRuleLetters(int rule);

// Writes both deviations in mm when `status` is 0; returns `status`.
int DeliverMillimetres(int status, const Deviations& limits, double* upper, double* lower);

}  // namespace querytol
