// Reading one general-tolerance table file (layout in general_layout.h).
//
// The same reader runs at build time, where the generator stops the build on
// the first problem, and at load time, where a damaged file makes the tables
// unusable. Every problem is reported as "file:line: what was found, what was
// expected"; nothing is read past the text given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/general/general_layout.h"

namespace querytol::general {

struct TableRow {
  double over = 0.0;
  double up_to = kNoUpperBound;
  // One value per class column in file units (mm, or arcminutes for angles);
  // nothing for a cell the standard leaves empty.
  std::array<std::optional<double>, kMaxClasses> values{};
};

struct Table {
  std::vector<TableRow> rows;  // RowCount(layout) rows; one spanning every size for run-out
};

// Parses `text`, the whole content of a file named `name` in messages, and
// checks it against `layout`. On failure returns false and sets `error`.
bool ParseTable(const TableLayout& layout, std::string_view text, const std::string& name,
                Table* table, std::string* error);

// Reads the file at `path` (UTF-8) and parses it; a file that cannot be read
// is an error naming the path.
bool ReadTable(const TableLayout& layout, const std::string& path, Table* table,
               std::string* error);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace querytol::general
