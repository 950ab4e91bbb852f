#include "cli/verify_command.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/text.h"
#include "host/vel_host.h"
#include "platform/core/file.h"
#include "querytol/querytol.h"
#include "readers/byte_source.h"
#include "readers/gt_table_verify.h"
#include "readers/limit_table_verify.h"

namespace cli {

const char* const kVerifyHelp = R"(Usage: querytol verify [--standard NAME]
       querytol verify FILE...

Checks a limit-and-fit table file and a geometric tolerance table file before
they are trusted, for instance after editing them for a house standard.
Without FILE it checks the two files of the drafting standard (default: ISO)
where the host finds them. A FILE ending in .tab is a limit-and-fit table, one
ending in .bin a geometric tolerance table; any other is told apart by its
first bytes (text, or a binary header).

Limit-and-fit table: the layout the queries read (a heading of at most 63
characters before each section, 21 rows of 21 numbers, 25 of 39, 16 of 12,
nothing after them), size bounds that are the ISO 286-1 steps, every cell a
C-locale number, "nan" only where ISO 286 leaves a cell empty; then the
values: the standard tolerances above 0, against the ISO 286-1 formulas and
their relations (IT(n+5) = 10 IT(n), the delta columns, m = IT7 - IT6), K and
N against the k and n formulas, the signs of the hole sense, and J and j on
both sides of the zero line.

Geometric tolerance table: header offsets inside the file, past the header
and no two alike, categories that do not overlap, whole records, ascending
size bounds up to at least 10000 mm (500 mm for roundness and cylindricity),
values finite, above 0 and not below the finer grade's.

Only regular files are read: a directory, FIFO or device is refused at once.
Every problem is printed with its place: FILE:LINE: token N 'TEXT': ... for
the text table (N counts the tokens of that line), FILE: byte OFFSET: ... for
the binary one; at most the first 100 of a file, then how many more there
are. A last line sums up.

Exit status: 0 every file is sound, 1 a problem was found or a file cannot be
read, 2 bad command line.

Examples:
  querytol verify
  querytol verify --standard HOUSE
  querytol verify house/limits_fits.tab house/geometric_tolerances.bin
)";

namespace {

enum class TableKind { kLimits, kGeometric };

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// By the name, else by the first bytes: the limit table is text, the
// geometric table starts with binary offsets.
TableKind KindOf(const std::string& path, std::string_view bytes) {
  if (EndsWith(path, ".tab")) return TableKind::kLimits;
  if (EndsWith(path, ".bin")) return TableKind::kGeometric;
  for (const char ch : bytes.substr(0, 16)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 && std::string_view(" \t\n\r\v\f").find(ch) == std::string_view::npos) {
      return TableKind::kGeometric;
    }
  }
  return TableKind::kLimits;
}

std::string Place(const std::string& path, const querytol::TableFinding& finding) {
  if (finding.line == 0) return path + ": byte " + std::to_string(finding.offset);
  if (finding.token == 0) return path + ":" + std::to_string(finding.line) + ": end of file";
  return path + ":" + std::to_string(finding.line) + ": token " + std::to_string(finding.token) +
         " '" + finding.text + "'";
}

// Problems printed per file; the rest are counted.
constexpr std::size_t kShownFindings = 100;

// Prints the file's problems and returns how many there are.
std::int64_t Verify(const std::string& path) {
  const platform::OpenedFile opened =
      platform::OpenRegularFile(querytol::CStringFromUtf8(path), platform::FileMode::kBinary);
  if (!opened.file) {
    std::cout << Printable(path) << ": "
              << (opened.failure == platform::OpenFailure::kNotRegularFile
                      ? platform::DescribeOpenFailure(opened.failure)
                      : "cannot be read")
              << '\n';
    return 1;
  }
  querytol::FileBytes file(opened.file.get(), opened.size);
  char start[16];
  const std::size_t got = file.Read(start, sizeof start);
  if (!file.Seek(0)) {
    std::cout << Printable(path) << ": cannot be read\n";
    return 1;
  }
  const querytol::TableFindings findings =
      KindOf(path, std::string_view(start, got)) == TableKind::kLimits
          ? querytol::VerifyLimitTable(file, kShownFindings)
          : querytol::VerifyGeometricTable(file, kShownFindings);
  if (file.failed()) {
    std::cout << Printable(path) << ": cannot be read\n";
    return std::max<std::int64_t>(findings.count, 1);
  }
  for (const querytol::TableFinding& finding : findings.first) {
    std::cout << Printable(Place(path, finding)) << ": " << Printable(finding.message) << '\n';
  }
  const auto shown = static_cast<std::int64_t>(findings.first.size());
  if (findings.count > shown) {
    std::cout << Printable(path) << ": " << findings.count - shown << " more "
              << (findings.count - shown == 1 ? "problem" : "problems") << " not shown\n";
  }
  return findings.count;
}

int UsageError(const std::string& message) {
  std::cerr << "querytol: " << Printable(message) << "\n\n" << kVerifyHelp;
  return 2;
}

}  // namespace

int RunVerifyCommand(int argc, char** argv) {
  std::string standard;
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kVerifyHelp;
      return 0;
    }
    if (arg == "--standard") {
      if (i + 1 >= argc) return UsageError("--standard needs a name");
      standard = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return UsageError("unknown option " + arg);
    } else {
      files.push_back(arg);
    }
  }
  if (!files.empty() && !standard.empty()) {
    return UsageError("give either --standard or files, not both");
  }
  if (files.empty()) {
    CTolQueryService* service = CTolQueryService::Instance(CString());
    const CString name = querytol::CStringFromUtf8(standard);
    const CString limits = service->GetDimTolQuerylib(name);
    const CString geometric = service->GetFCFTolQuerylib(name);
    if (limits.IsEmpty() || geometric.IsEmpty()) {
      std::cout << "standard '"
                << Printable(standard.empty() ? querytol::Utf8FromWide(velhost::kDefaultStandard)
                                              : standard)
                << "' has no data (not a plain name, or no data directory found)\n";
      return 1;
    }
    files = {querytol::Utf8FromWide(limits.str()), querytol::Utf8FromWide(geometric.str())};
  }
  std::int64_t problems = 0;
  for (const std::string& file : files) problems += Verify(file);
  std::cout << files.size() << (files.size() == 1 ? " file" : " files") << " checked: "
            << (problems == 0
                    ? "sound"
                    : std::to_string(problems) + (problems == 1 ? " problem" : " problems"))
            << '\n';
  return problems == 0 ? 0 : 1;
}

}  // namespace cli
