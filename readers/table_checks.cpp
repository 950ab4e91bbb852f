#include "readers/table_checks.h"

#include <string_view>

#include "platform/core/file.h"
#include "readers/byte_source.h"
#include "readers/gt_table_verify.h"
#include "readers/limit_table_verify.h"

namespace querytol {
namespace {

constexpr const char* kCannotBeRead = "cannot be read";

// How many first bytes of a file its kind is told by.
constexpr std::size_t kTableStartBytes = 16;

enum class TableKind { kLimits, kGeometric };

TableKind KindOf(const CString& path, std::string_view start) {
  const std::wstring_view name = path.str();
  if (name.ends_with(L".tab")) return TableKind::kLimits;
  if (name.ends_with(L".bin")) return TableKind::kGeometric;
  for (const char ch : start) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 && std::string_view(" \t\n\r\v\f").find(ch) == std::string_view::npos) {
      return TableKind::kGeometric;
    }
  }
  return TableKind::kLimits;
}

}  // namespace

TableFileCheck CheckTableFile(const CString& path, std::size_t keep) {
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
  check.findings = KindOf(path, std::string_view(start, got)) == TableKind::kLimits
                       ? VerifyLimitTable(file, keep)
                       : VerifyGeometricTable(file, keep);
  if (file.failed()) check.unread = kCannotBeRead;
  return check;
}

}  // namespace querytol
