// The preferred fits of the ISO system of limits and fits: ten hole-basis and
// ten shaft-basis fits, from loose running to force fits, as ISO 1829 selects
// them and handbooks reproduce them (docs/fit_selection.md says where from).
// A fit selection offers these first, because their zones are the ones
// tools, gauges and stock are made for.
#pragma once

#include <string_view>

#include "querytol/select.h"

namespace querytol {

struct PreferredFit {
  std::string_view designation;  // hole/shaft
  FitSystem system;              // kHoleBasis or kShaftBasis
};

// Loosest first in each system; H7/h6 belongs to both.
inline constexpr PreferredFit kPreferredFits[] = {
    {"H11/c11", FitSystem::kHoleBasis},  {"H9/d9", FitSystem::kHoleBasis},
    {"H8/f7", FitSystem::kHoleBasis},    {"H7/g6", FitSystem::kHoleBasis},
    {"H7/h6", FitSystem::kHoleBasis},    {"H7/k6", FitSystem::kHoleBasis},
    {"H7/n6", FitSystem::kHoleBasis},    {"H7/p6", FitSystem::kHoleBasis},
    {"H7/s6", FitSystem::kHoleBasis},    {"H7/u6", FitSystem::kHoleBasis},
    {"C11/h11", FitSystem::kShaftBasis}, {"D9/h9", FitSystem::kShaftBasis},
    {"F8/h7", FitSystem::kShaftBasis},   {"G7/h6", FitSystem::kShaftBasis},
    {"H7/h6", FitSystem::kShaftBasis},   {"K7/h6", FitSystem::kShaftBasis},
    {"N7/h6", FitSystem::kShaftBasis},   {"P7/h6", FitSystem::kShaftBasis},
    {"S7/h6", FitSystem::kShaftBasis},   {"U7/h6", FitSystem::kShaftBasis},
};

}  // namespace querytol
