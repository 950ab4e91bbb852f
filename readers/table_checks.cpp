#include "readers/table_checks.h"

#include "platform/core/file.h"
#include "readers/byte_source.h"
#include "readers/gt_table_verify.h"
#include "readers/limit_table_verify.h"

namespace querytol {
namespace {

constexpr const char* kCannotBeRead = "cannot be read";

}  // namespace

TableFileCheck CheckTableFile(const CString& path,
                              const std::function<TableKind(std::string_view start)>& kind_of,
                              std::size_t keep) {
  TableFileCheck check;
  const platform::OpenedFile opened = platform::OpenRegularFile(path, platform::FileMode::kBinary);
  if (!opened.file) {
    check.unread = opened.failure == platform::OpenFailure::kNotRegularFile
                       ? platform::DescribeOpenFailure(opened.failure)
                       : kCannotBeRead;
    return check;
  }
  FileBytes file(opened.file.get(), opened.size);
  char start[kTableStartBytes];
  const std::size_t got = file.Read(start, sizeof start);
  if (!file.Seek(0)) {
    check.unread = kCannotBeRead;
    return check;
  }
  check.findings = kind_of(std::string_view(start, got)) == TableKind::kLimits
                       ? VerifyLimitTable(file, keep)
                       : VerifyGeometricTable(file, keep);
  if (file.failed()) check.unread = kCannotBeRead;
  return check;
}

}  // namespace querytol
