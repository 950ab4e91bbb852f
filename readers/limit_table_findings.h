// The faults of a limit-and-fit table file's layout, with the one wording of
// each: the walk (readers/limit_table_walk.h) finds them, the loader and
// querytol verify report them alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "readers/limit_table_layout.h"
#include "readers/table_finding.h"

namespace querytol {

enum class LimitFault {
  kNoHeading,    // the file ends before a section's heading
  kLongHeading,  // a heading longer than 63 characters
  kEndsEarly,    // the file ends inside a section, or cuts a token short there
  kLongToken,    // a cell longer than 63 characters
  kNotNumber,    // a cell that is not a number
  kWrongBound,   // a row's size bound that is not its step
  kUnplaced,     // the same, where the next row does not start either (the checks stop)
  kTextAfter,    // text after the last section (the readers leave it unread)
};

struct LimitFinding {
  LimitFault fault;
  LimitSection section;
  std::size_t row = 0;     // from 0
  std::size_t column = 0;  // from 0: the bound
  std::int64_t line = 0;
  std::int64_t token = 0;  // on its line; 0 for the end of the file
  std::string_view text;   // the token as read: its first 63 characters when overlong
  bool overlong = false;
};

// "fundamental deviations, step up to 65 mm, B": a cell by its place in the layout.
std::string CellName(LimitSection section, std::size_t row, std::size_t column);

std::string MessageOf(const LimitFinding& finding);

// The finding as the checks list it: the place, the token as shown (with
// "..." after an overlong one's first characters) and the message.
TableFinding TableFindingOf(const LimitFinding& finding);

}  // namespace querytol
