// The nominal size the first dialog entry point opens the dialog with, from
// the size its caller passes: the entry point uses it, and querytol dialog
// reports the size the dialog was shown with.
#pragma once

namespace dialog_start {

// Sizes up to this are no size: the dialog starts at 0 (so does a NaN).
inline constexpr double kSmallestSize = 0.000001;
// The dialog shows at most this (mm); a larger size starts here.
inline constexpr double kLargestSize = 10000.0;

constexpr double StartingSize(double size) {
  if (!(size > kSmallestSize)) return 0.0;
  return size < kLargestSize ? size : kLargestSize;
}

}  // namespace dialog_start
