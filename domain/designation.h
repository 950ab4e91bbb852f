// Splitting tolerance designations ("h7", "JS6", "H7/g6") into their pieces.
#pragma once

#include <string>
#include <string_view>

namespace querytol {

// Designations longer than this are refused before anything else is read.
inline constexpr std::size_t kMaxDesignationLength = 7;

struct ZoneText {
  std::wstring letters;  // everything before the first decimal digit
  int grade;             // the run of digits after it; 0 when there is none
};

// The grade keeps its true value up to 32767 and stops there, so that a long
// run of digits can never wrap around to a small, valid-looking grade.
ZoneText SplitZone(std::wstring_view text);

// Length of a NUL-terminated designation, counting no further than one past
// the longest accepted length (a longer text is refused either way).
std::size_t DesignationLength(const wchar_t* code);

}  // namespace querytol
