// Status codes of every query of the library, under the names the service
// code uses; the public names and texts are in querytol/status.h.
#pragma once

#include "querytol/status.h"

namespace querytol {

inline constexpr int kStatusOk = kAnswered;
inline constexpr int kStatusRefused = kBadDesignation;
inline constexpr int kStatusNotDefined = kOutOfRange;
inline constexpr int kStatusTableUnusable = kTableUnusable;

}  // namespace querytol
