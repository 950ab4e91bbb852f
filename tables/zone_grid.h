// Every zone's answer at every size step of a loaded limit table, worked out
// once by the rules (SmallSizeZone, LargeSizeZone) when the table is loaded,
// so that an in-memory question is a look-up.
//
// The rules read a size only to pick the rows of its ISO 286-1 size step and
// to compare it with bounds that are step bounds themselves (10, 14, 18, 24,
// 250, 315 mm ...) or 1 mm. So between two such bounds every size gets the
// same answer, and one answer per rule, grade and stretch of sizes ("cell")
// stands for all of them: up to 500 mm the cells are below 1 mm, 1 to 3 mm
// and each further step of the fundamental deviations (whose bounds include
// those of the standard tolerances), above 500 mm each step of the large-size
// deviations. tests/tables compares every answer with the per-call queries at
// every bound and between.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "querytol/tables.h"
#include "service/limit_table.h"
#include "service/zone_rules.h"

namespace querytol {

class ZoneGrid {
 public:
  explicit ZoneGrid(const LimitTables& tables);

  // What SmallSizeZone (LargeSizeZone) over the rows of the size answers, in
  // mm as DeliverMillimetres gives it: the status, and on 0 both deviations.
  // False, with nothing written, for a question the grid does not hold (then
  // ask the rules): letters without a rule, a grade index outside 1 to 20, a
  // size outside 0 < size <= 500 (500 < size <= 3150).
  bool UpTo500(int gradeIndex, const wchar_t* letters, double size, int* status, double* upper,
               double* lower) const;
  bool Above500(int gradeIndex, const wchar_t* letters, double size, int* status, double* upper,
                double* lower) const;

  // A designation of the plain shapes a host sends ("h7", "JS6", "H7/g6":
  // one or two ASCII letters and one or two digits, a fit two such zones
  // around '/') answered as EvaluateDesignation answers it, from the grid:
  // the status, and on 0 both values (0 and 0 on a refusal). False, with
  // nothing written, for any other text and for answers the grid does not
  // hold: then ask EvaluateDesignation.
  bool Designation(std::wstring_view text, double size, Limits* answer) const;

  // The cells: below 1 mm, then one per step up to 500 mm; one per step above.
  static constexpr int kSmallCells = static_cast<int>(kDeviationStepBounds.size()) + 1;
  static constexpr int kLargeCells = static_cast<int>(kLargeSizeStepBounds.size());
  // The cell of a size above 0 up to 500 mm, and of one above 500 up to 3150
  // mm; and a size in each cell, to ask the rules with.
  static int SmallCell(double size);
  static int LargeCell(double size);
  static double SmallCellSize(int cell);
  static double LargeCellSize(int cell);

 private:
  // Both deviations in mm on status 0; else upper is NaN and lower the status
  // (16 bytes an answer: the grid of a table takes some 620 KB).
  struct Answer {
    double upper = 0.0;
    double lower = 0.0;
  };
  // The rule of each pair of letters, as SmallSizeRuleOf and LargeSizeRuleOf
  // give it, for a look-up that needs no call: the first letter's slot (A to
  // Z 0 to 25, a to z 26 to 51) and 0 or 1 + the second's.
  static constexpr int kLetterSlots = 52;
  static constexpr std::uint8_t kNoRule = 0xFF;
  using RuleIndex = std::array<std::array<std::uint8_t, kLetterSlots + 1>, kLetterSlots>;

 public:
  static int LetterSlot(wchar_t ch) {
    if (ch >= L'A' && ch <= L'Z') return ch - L'A';
    if (ch >= L'a' && ch <= L'z') return ch - L'a' + 26;
    return -1;
  }

 private:
  static wchar_t LetterOfSlot(int slot) {
    return static_cast<wchar_t>(slot < 26 ? L'A' + slot : L'a' + slot - 26);
  }
  static int RuleOf(const RuleIndex& rules, const wchar_t* letters);

  static constexpr int kGrades = 20;  // grade indexes 1 to 20
  static Answer Encode(int status, const Deviations& limits);
  // Where the answer of a rule, a grade index and a cell stands.
  static std::size_t Place(int rule, int gradeIndex, int cells, int cell) {
    return (static_cast<std::size_t>(rule) * kGrades + static_cast<std::size_t>(gradeIndex - 1)) *
               static_cast<std::size_t>(cells) +
           static_cast<std::size_t>(cell);
  }
  static int Decode(const Answer& answer, double* upper, double* lower);
  static bool IsRefusal(const Answer& answer) { return std::isnan(answer.upper); }
  // The answer as Query gives it: the status, and on 0 both deviations.
  static Limits Answered(const Answer& answer);

  RuleIndex small_rules_{};
  RuleIndex large_rules_{};
  std::vector<Answer> small_;  // [rule][grade index - 1][cell]
  std::vector<Answer> large_;
};

}  // namespace querytol
