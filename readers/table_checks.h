// The table checks as querytol verify asks them: a file by its path, its
// findings with their places and messages. A thin face over the checks of
// each table kind (limit_table_verify.h, gt_table_verify.h), so that a caller
// sees no reader, byte source or layout.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "querytol/cstring.h"
#include "readers/table_finding.h"

namespace querytol {

enum class TableKind { kLimits, kGeometric };

// How many first bytes of a file a caller gets to tell its kind by.
inline constexpr std::size_t kTableStartBytes = 16;

struct TableFileCheck {
  // Empty when the file was read to its end; else why it was not, as words
  // that follow the file's name ("is not a regular file", "cannot be read").
  // The findings are then those of the part that was read.
  std::string unread;
  TableFindings findings;
};

// Opens the regular file `path`, tells its kind by `kind_of` from its first
// bytes (fewer for a shorter file) and checks it whole, keeping the first
// `keep` findings.
TableFileCheck CheckTableFile(const CString& path,
                              const std::function<TableKind(std::string_view start)>& kind_of,
                              std::size_t keep);

}  // namespace querytol
