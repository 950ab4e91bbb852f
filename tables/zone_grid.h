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

#include "domain/zone_catalogue.h"
#include "domain/zone_rules.h"
#include "querytol/status.h"
#include "querytol/tables.h"
#include "readers/limit_table.h"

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

  // Designation in two steps, so that a caller has the look-up of a zone
  // alone inline and calls nothing for it: Zone answers a zone alone
  // (kAnswered), or says the text is a zone followed by more (kFit: ask Fit)
  // or that it answers nothing (kOther: ask EvaluateDesignation). Fit is
  // Designation for the rest.
  enum class Read { kAnswered, kFit, kOther };
  Read Zone(std::wstring_view text, double size, Limits* answer) const;
  bool Fit(std::wstring_view text, double size, Limits* answer) const;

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
  // (16 bytes an answer).
  struct Answer {
    double upper = 0.0;
    double lower = 0.0;
  };

  // One grid for both sections, [letters][cell][grade index - 1], so that an
  // answer's place is the sum of three offsets, two of them read from tables:
  // the letters' (52 x 53 entries indexed by LetterSlot and 0 or 1 + the
  // second's; pairs the rules read alike share their answers), the size's
  // cell's (by whole millimetre) and the grade index's. A cell of the section
  // where the letters have no rule holds what that section's rules answer
  // for them. 57 sets of letters x 42 cells x 20 grade indexes: some 750 KB,
  // and 35 KB of offset tables.
  static constexpr int kLetterSlots = 52;
  static constexpr int kGrades = 20;  // grade indexes 1 to 20
  static constexpr int kCells = kSmallCells + kLargeCells;
  static constexpr std::uint32_t kNoLetters = 0xFFFFFFFF;
  using LetterOffsets = std::array<std::array<std::uint32_t, kLetterSlots + 1>, kLetterSlots>;
  // The first answer of the cell of every size above 0 up to 3150 mm, at
  // SizeIndex(size): each bound of a cell is a whole millimetre, so a whole
  // number of millimetres and the sizes just above it (up to the next whole
  // number) are the two sizes a cell can change between.
  static constexpr int kSizeIndexes = 2 * static_cast<int>(kLargestSize) + 1;
  static_assert(kCells * kGrades <= 0xFFFF, "a cell's offset fits 16 bits");
  using CellOffsets = std::array<std::uint16_t, kSizeIndexes>;
  static int SizeIndex(double size) {  // size in (0, 3150]
    const int whole = static_cast<int>(size);
    return 2 * whole + (whole < size ? 1 : 0);
  }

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
  // The cell of a size above 0 up to 3150 mm, counting the large cells after
  // the small ones.
  static int CellOf(double size) {
    return size <= kSmallSizesUpTo ? SmallCell(size) : kSmallCells + LargeCell(size);
  }
  // The letters' offset, or kNoLetters.
  std::uint32_t LettersOffset(const wchar_t* letters) const;
  // One rule's answer (SmallSizeRuleOf, LargeSizeRuleOf tell whether the
  // section has a rule for the letters) in its section.
  bool SectionAnswer(bool has_rule, int gradeIndex, const wchar_t* letters, double size,
                     int* status, double* upper, double* lower) const;

  static Answer Encode(int status, const Deviations& limits);
  static int Decode(const Answer& answer, double* upper, double* lower);
  static bool IsRefusal(const Answer& answer) { return std::isnan(answer.upper); }
  // The answer as Query gives it: the status, and on 0 both deviations.
  static Limits Answered(const Answer& answer) {
    if (IsRefusal(answer)) return {static_cast<Status>(static_cast<int>(answer.lower)), 0.0, 0.0};
    return {kAnswered, answer.upper, answer.lower};
  }

  // A zone of the plain shape: its letters as slots of the letter tables,
  // its grade index.
  struct PlainZone {
    int first = 0;
    int second = 0;  // 0: a single letter
    int grade_index = 0;
  };
  static bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
  static bool ReadPlainZone(const wchar_t*& at, const wchar_t* end, PlainZone* zone);

  LetterOffsets letters_{};       // of a fit's zones
  LetterOffsets zone_letters_{};  // of a zone alone: kNoLetters but for "h", "js", "JS" ...
  CellOffsets cells_{};
  std::vector<Answer> answers_;  // [letters][cell][grade index - 1]
};

// Inline, so that Tables::Query looks an answer up without a call.

// One or two ASCII letters and one or two digits from `*at`, which moves past
// them; false when the text there has another shape.
inline bool ZoneGrid::ReadPlainZone(const wchar_t*& at, const wchar_t* end, PlainZone* zone) {
  if (at == end || (zone->first = LetterSlot(*at)) < 0) return false;
  ++at;
  if (at != end) {
    const int second = LetterSlot(*at);
    if (second >= 0) {
      zone->second = second + 1;
      ++at;
    }
  }
  if (at == end || !IsDigit(*at)) return false;
  int grade = *at++ - L'0';
  if (at != end && IsDigit(*at)) grade = grade * 10 + (*at++ - L'0');
  if (at != end && IsDigit(*at)) return false;
  zone->grade_index = GradeIndex(grade);
  return true;
}

[[gnu::always_inline]] inline ZoneGrid::Read ZoneGrid::Zone(std::wstring_view text, double size,
                                                            Limits* answer) const {
  // EvaluateDesignation's reading of these shapes, step by step: the length
  // (2 to 7 characters), the size (0 to 3150 mm), then the zone or the fit.
  if (text.size() < 2 || text.size() > 7) return Read::kOther;
  const wchar_t* at = text.data();
  const wchar_t* const end = at + text.size();
  PlainZone zone;
  if (!ReadPlainZone(at, end, &zone)) return Read::kOther;
  if (at != end) return Read::kFit;
  // Sizes outside the table are refused before the zone is looked at; 0 and
  // NaN (no size range) only after it. A zone alone has grades 1 to 18 and
  // the letters of zone_letters_.
  const bool in_table = size > 0.0 && size <= kLargestSize;
  if (!in_table && (size > kLargestSize || size < 0.0)) {
    *answer = {kOutOfRange, 0.0, 0.0};
    return Read::kAnswered;
  }
  const std::uint32_t letters = zone_letters_[zone.first][zone.second];
  if (letters == kNoLetters || zone.grade_index < 3 || zone.grade_index > 20) return Read::kOther;
  if (!in_table) {
    *answer = {kOutOfRange, 0.0, 0.0};
    return Read::kAnswered;
  }
  // Where the size's cell starts in each letters' answers, then the letters'
  // own: no section to choose, no product to form.
  const Answer* const cell = answers_.data() + cells_[SizeIndex(size)];
  *answer = Answered(cell[letters + static_cast<unsigned>(zone.grade_index - 1)]);
  return Read::kAnswered;
}

}  // namespace querytol
