// Every zone's strict answer at every cell of the zone grid, worked out once
// when the table is loaded (iso::EvaluateZone over the grid), so that a
// designation written plainly ("h7", "JS6", "H7/g6") is answered by
// StrictQuery with a look-up instead of the grammar and the evaluation.
//
// The cells are those of ZoneGrid: the strict limits compare a size with
// 1, 3, 10, 14, 18, 24 and 500 mm, all of them cell bounds, so between two
// bounds every size gets the same strict answer too. Only answers are held:
// whatever the evaluation refuses (j11, K9 at 10 mm, EF7 at 600 mm, a size
// out of range) is left to the full reading, which says why.
// tests/tables/zone_grid_test compares every zone and grade with the strict
// evaluation at every bound, just above it and between.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "domain/designation_rules.h"
#include "readers/limit_table_layout.h"
#include "tables/zone_grid.h"

namespace querytol {

class StrictGrid {
 public:
  // The zone letters of a first letter's slot (ZoneGrid::LetterSlot) and 0 or
  // 1 + the second's, or kNoLetters: only the deviations' own spellings, all
  // in one case.
  static constexpr int kLetterSlots = 52;  // A to Z, a to z
  static constexpr std::uint8_t kNoLetters = 0xFF;
  using LetterIndex = std::array<std::array<std::uint8_t, kLetterSlots + 1>, kLetterSlots>;

  // Asks `zones` (the zone grid's answers) at a size in each cell.
  explicit StrictGrid(ZoneLookup& zones);

  // A designation written plainly (no blanks, one or two letters of one case
  // and a grade, a fit hole/shaft) that iso::Evaluate answers with status 0
  // at `size` mm: whether it is a fit, and both values as Evaluate gives
  // them. False, with nothing written, for any other text or answer.
  bool Answer(std::string_view text, double size, bool* fit, double* first, double* second) const;

 private:
  // A zone's deviations in whole nanometres; kNotAnswered in `upper` where
  // the strict evaluation refuses (or a value does not fit 32 bits).
  struct Nanometres {
    std::int32_t upper;
    std::int32_t lower;
  };
  static constexpr std::int32_t kNotAnswered = std::numeric_limits<std::int32_t>::min();

  // Zones: the 28 fundamental deviations as holes (0 to 27), then as shafts.
  static constexpr int kDeviations = 28;
  static constexpr int kZoneLetters = 2 * kDeviations;
  static constexpr int kGrades = 20;  // grade indexes 1 (IT01) to 20 (IT18)
  static constexpr int kCells = ZoneGrid::kSmallCells + ZoneGrid::kLargeCells;
  static std::size_t Place(int letters, int grade_index, int cell) {
    return (static_cast<std::size_t>(letters) * kGrades +
            static_cast<std::size_t>(grade_index - 1)) *
               kCells +
           static_cast<std::size_t>(cell);
  }

  LetterIndex letters_{};
  std::vector<Nanometres> deviations_;  // [letters][grade index - 1][cell]
};

}  // namespace querytol
