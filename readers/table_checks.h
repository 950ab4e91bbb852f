// The table checks as querytol verify asks them: a file by its path, its
// findings with their places and messages. A thin face over the checks of
// each table kind (limit_table_verify.h, gt_table_verify.h), so that a caller
// sees no reader, byte source or layout.
#pragma once

#include <cstddef>
#include <string>

#include "querytol/cstring.h"
#include "readers/table_finding.h"

namespace querytol {

struct TableFileCheck {
  // Empty when the file was read to its end; else why it was not, as words
  // that follow the file's name ("is not a regular file", "cannot be read").
  // The findings are then those of the part that was read.
  std::string unread;
  TableFindings findings;
};

// Opens the regular file `path`, tells its kind by its name (.tab: the
// limit-and-fit table, .bin: the geometric one), else by its first bytes (the
// geometric table starts with binary offsets), and checks it whole, keeping
// the first `keep` findings.
TableFileCheck CheckTableFile(const CString& path, std::size_t keep);

}  // namespace querytol
