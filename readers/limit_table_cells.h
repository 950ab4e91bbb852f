// The cells of a limit-and-fit table file as the table checks see them: every
// number with the place it stands in the file (the columns and their names are
// those of readers/limit_table_layout.h).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "readers/limit_table.h"

namespace querytol {

struct PlacedNumber {
  double value = std::numeric_limits<double>::quiet_NaN();  // NaN: "nan", or no number
  std::int64_t line = 0;
  std::int64_t token = 0;
  std::string_view text;  // the token as the checks show it; lives as long as the checks
};

template <std::size_t Rows, std::size_t Columns>
using PlacedSection = std::array<std::array<PlacedNumber, Columns>, Rows>;

// The three sections with the values as the file holds them (standard
// tolerances of IT12 and coarser in mm, everything else in µm).
struct PlacedLimitTable {
  PlacedSection<kToleranceStepBounds.size(), kToleranceColumns> tolerances;
  PlacedSection<kDeviationStepBounds.size(), kDeviationColumns> deviations;
  PlacedSection<kLargeSizeStepBounds.size(), kLargeSizeColumns> large;
};

}  // namespace querytol
