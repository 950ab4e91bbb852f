#include "readers/limit_table_verify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "readers/iso286_checks.h"
#include "readers/limit_table_cells.h"
#include "readers/limit_table_walk.h"
#include "readers/token_reader.h"

namespace querytol {
namespace {

// Cells ISO 286 leaves empty, by the rows' bounds: above < bound <= up_to.
struct EmptyCells {
  LimitSection section;
  int column;
  double above;
  double up_to;
};

constexpr EmptyCells kEmptyCells[] = {
    {LimitSection::kTolerances, ToleranceColumn("IT01"), kSmallSizesUpTo, kLargestSize},
    {LimitSection::kTolerances, ToleranceColumn("IT0"), kSmallSizesUpTo, kLargestSize},
    {LimitSection::kDeviations, DeviationColumn("CD"), 10, kSmallSizesUpTo},
    {LimitSection::kDeviations, DeviationColumn("EF"), 10, kSmallSizesUpTo},
    {LimitSection::kDeviations, DeviationColumn("FG"), 10, kSmallSizesUpTo},
    {LimitSection::kDeviations, DeviationColumn("j8"), 3, kSmallSizesUpTo},
    {LimitSection::kDeviations, DeviationColumn("T"), 0, 24},
    {LimitSection::kDeviations, DeviationColumn("V"), 0, 14},
    {LimitSection::kDeviations, DeviationColumn("Y"), 0, 18},
};

bool MayBeEmpty(LimitSection section, int column, double bound) {
  for (const EmptyCells& cells : kEmptyCells) {
    if (cells.section == section && cells.column == column && bound > cells.above &&
        bound <= cells.up_to) {
      return true;
    }
  }
  return false;
}

// The checks' sink: every finding of the walk, every cell placed with its
// token, and the one check of cells the walk leaves to the checks: "nan" only
// where ISO 286 leaves the cell empty.
class Checks {
 public:
  void Report(const LimitFinding& finding) { findings_.push_back(TableFindingOf(finding)); }

  double* Row(LimitSection, std::size_t) { return row_.data(); }

  void Cell(LimitSection section, std::size_t row, std::size_t column, double value, bool converted,
            const TokenReader& in) {
    const LimitSectionLayout& layout = LayoutOf(section);
    PlacedNumber& cell = CellsOf(table_, section)[row * layout.columns + column];
    cell.line = in.line();
    cell.token = in.token_on_line();
    std::string& text = texts_.emplace_back(in.last_text());
    if (!converted && in.fault() == TokenReader::Fault::kOverlong) text += "...";
    cell.text = text;
    if (!converted) return;  // reported by the walk
    if (std::isnan(value) && !MayBeEmpty(section, static_cast<int>(column), layout.bounds[row])) {
      findings_.push_back({cell.line, cell.token, text, -1,
                           CellName(section, row, column) + ": \"nan\" where ISO 286 has a value"});
      return;
    }
    cell.value = value;
  }

  const PlacedLimitTable& table() const { return table_; }
  std::vector<TableFinding>& findings() { return findings_; }

 private:
  PlacedLimitTable table_;
  std::array<double, kDeviationColumns> row_{};  // the widest row; the cells keep the values
  std::deque<std::string> texts_;                // the cells' tokens, which stay where they are
  std::vector<TableFinding> findings_;
};

}  // namespace

TableFindings VerifyLimitTable(ByteSource& file, std::size_t keep) {
  TokenReader in(file);
  Checks checks;
  const bool placed = LimitWalk<VerifyWalk, Checks>(in, checks).Whole();
  std::vector<TableFinding> findings = std::move(checks.findings());
  if (placed) CheckIso286Rules(checks.table(), &findings);
  // In the order of the file, the end of the file last.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const TableFinding& a, const TableFinding& b) {
                     const auto place = [](const TableFinding& f) {
                       return std::pair(f.line, f.token == 0 ? INT64_MAX : f.token);
                     };
                     return place(a) < place(b);
                   });
  TableFindings kept;
  kept.count = static_cast<std::int64_t>(findings.size());
  if (findings.size() > keep) findings.resize(keep);
  kept.first = std::move(findings);
  return kept;
}

TableFindings VerifyLimitTable(std::string_view bytes, std::size_t keep) {
  MemoryBytes file(bytes);
  return VerifyLimitTable(file, keep);
}

}  // namespace querytol
