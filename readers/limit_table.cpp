#include "readers/limit_table.h"

#include <cmath>

#include "platform/core/file.h"
#include "readers/token_reader.h"

namespace querytol {
namespace {

static_assert(sizeof(LimitTables::tolerances) ==
              sizeof(double) * kToleranceStepBounds.size() * kToleranceColumns);
static_assert(sizeof(LimitTables::deviations) ==
              sizeof(double) * kDeviationStepBounds.size() * kDeviationColumns);
static_assert(sizeof(LimitTables::large) ==
              sizeof(double) * kLargeSizeStepBounds.size() * kLargeSizeColumns);

// Whether the file may end after row `step` of `section`: only after the last
// row of the last section.
bool MayEndAfter(const LimitSectionLayout& section, std::size_t step) {
  return section.section == kLimitTableLayout.back().section && step + 1 == section.bounds.size();
}

// Reads row `step` of `section` into `row` (its columns) and checks its bound
// against the step's.
bool ReadRow(TokenReader& in, const LimitSectionLayout& section, std::size_t step, double* row) {
  const bool may_end_file = MayEndAfter(section, step);
  for (std::size_t column = 0; column < section.columns; ++column) {
    if (!in.NextNumber(&row[column], may_end_file && column + 1 == section.columns)) return false;
  }
  return row[0] == section.bounds[step];
}

// Checks a row the query passes over: every token a number, as ReadRow
// checks them, and its bound the step's; only the bound is converted.
bool PassRow(TokenReader& in, const LimitSectionLayout& section, std::size_t step) {
  double bound = 0.0;
  return in.NextNumber(&bound) && bound == section.bounds[step] &&
         in.SkipNumbers(section.columns - 1, MayEndAfter(section, step));
}

// The step of `size` in `section`: the first whose bound reaches it, else the
// last (a size of 0 or below, or NaN beyond, as the readers take them).
std::size_t StepOf(const LimitSectionLayout& section, double size) {
  for (std::size_t step = 0; step + 1 < section.bounds.size(); ++step) {
    if (section.bounds[step] >= size) return step;
  }
  return section.bounds.size() - 1;
}

bool SkipHeading(TokenReader& in) {
  std::string_view heading;
  return in.Next(&heading);  // Next refuses tokens over 63 characters
}

enum class Rest { kPass, kLeave };

// Reads the heading and the rows of `section` up to the step of `size` into
// `row`, checking every row read (each bound is checked to be its step's, so
// the step the layout gives is the row the file gives); with Rest::kPass the
// rows after it are checked too.
bool ReadSectionFor(TokenReader& in, LimitSection which, double size, double* row, Rest rest) {
  const LimitSectionLayout& section = LayoutOf(which);
  if (!SkipHeading(in)) return false;
  const std::size_t wanted = StepOf(section, size);
  for (std::size_t step = 0; step < wanted; ++step) {
    if (!PassRow(in, section, step)) return false;
  }
  if (!ReadRow(in, section, wanted, row)) return false;
  if (rest == Rest::kLeave) return true;
  for (std::size_t step = wanted + 1; step < section.bounds.size(); ++step) {
    if (!PassRow(in, section, step)) return false;
  }
  return true;
}

// Checks the heading and every row of `section`.
bool PassSection(TokenReader& in, LimitSection which) {
  const LimitSectionLayout& section = LayoutOf(which);
  if (!SkipHeading(in)) return false;
  for (std::size_t step = 0; step < section.bounds.size(); ++step) {
    if (!PassRow(in, section, step)) return false;
  }
  return true;
}

void ToleranceRowInMicrometres(ToleranceRow* row) {
  for (int column = kFirstMillimetreColumn; column < kToleranceColumns; ++column) {
    (*row)[column] *= 1000.0;
  }
}

}  // namespace

TableRead ReadSmallSizeRows(ByteSource& file, double size, SmallSizeRows* rows) {
  TokenReader in(file);
  if (!ReadSectionFor(in, LimitSection::kTolerances, size, rows->tolerances.data(), Rest::kPass) ||
      !ReadSectionFor(in, LimitSection::kDeviations, size, rows->deviations.data(), Rest::kLeave)) {
    return TableRead::kDamaged;
  }
  ToleranceRowInMicrometres(&rows->tolerances);
  return TableRead::kOk;
}

TableRead ReadLargeSizeRows(ByteSource& file, double size, LargeSizeRows* rows) {
  TokenReader in(file);
  if (!ReadSectionFor(in, LimitSection::kTolerances, size, rows->tolerances.data(), Rest::kPass) ||
      !PassSection(in, LimitSection::kDeviations) || !SkipHeading(in)) {
    return TableRead::kDamaged;
  }
  ToleranceRowInMicrometres(&rows->tolerances);
  if (!(size > kSmallSizesUpTo && size <= kLargestSize)) return TableRead::kNoRow;
  // The heading of the large sizes is read: their rows follow.
  const LimitSectionLayout& section = LayoutOf(LimitSection::kLargeSizes);
  const std::size_t wanted = StepOf(section, size);
  for (std::size_t step = 0; step < wanted; ++step) {
    if (!PassRow(in, section, step)) return TableRead::kDamaged;
  }
  return ReadRow(in, section, wanted, rows->deviations.data()) ? TableRead::kOk
                                                               : TableRead::kDamaged;
}

namespace {

// Reads a whole section into `cells`, checking each bound against its step.
bool ReadSection(TokenReader& in, const LimitSectionLayout& section, double* cells,
                 TableProblem* problem) {
  for (std::size_t step = 0; step < section.bounds.size(); ++step) {
    double* row = cells + step * section.columns;
    const bool may_end_file = MayEndAfter(section, step);
    for (std::size_t column = 0; column < section.columns; ++column) {
      if (!in.NextNumber(&row[column], may_end_file && column + 1 == section.columns)) {
        problem->message = std::string(section.name) + ", row " + std::to_string(step + 1) +
                           ": expected a number (the token is missing, not a number, or cut "
                           "short by the end of the file)";
        return false;
      }
    }
    if (row[0] != section.bounds[step]) {
      problem->message = std::string(section.name) + ", row " + std::to_string(step + 1) +
                         ": the size bound is not the ISO 286-1 step up to " +
                         std::to_string(static_cast<int>(section.bounds[step])) + " mm";
      return false;
    }
  }
  return true;
}

bool ReadHeading(TokenReader& in, const LimitSectionLayout& section, TableProblem* problem) {
  if (SkipHeading(in)) return true;
  problem->message = std::string("expected the heading before the ") + section.name +
                     " (a word of at most 63 characters)";
  return false;
}

}  // namespace

TableRead LoadLimitTables(ByteSource& file, LimitTables* tables, TableProblem* problem) {
  TokenReader in(file);
  TableProblem found;
  for (const LimitSectionLayout& section : kLimitTableLayout) {
    if (!ReadHeading(in, section, &found) ||
        !ReadSection(in, section, CellsOf(*tables, section.section), &found)) {
      found.line = in.line();
      found.token = in.token_on_line();
      if (problem != nullptr) *problem = found;
      return TableRead::kDamaged;
    }
  }
  for (ToleranceRow& row : tables->tolerances) ToleranceRowInMicrometres(&row);
  return TableRead::kOk;
}

TableRead LoadLimitTables(const CString& path, LimitTables* tables, TableProblem* problem) {
  const platform::OpenedFile opened = platform::OpenRegularFile(path, platform::FileMode::kText);
  if (!opened.file) {
    if (problem != nullptr) *problem = {0, 0, platform::DescribeOpenFailure(opened.failure)};
    return TableRead::kCannotOpen;
  }
  ReadThroughWindowOnly(opened.file.get());
  FileBytes file(opened.file.get(), opened.size);
  return LoadLimitTables(file, tables, problem);
}

namespace {

// The first row whose bound reaches the size, else the last: as the readers scan.
template <std::size_t N, std::size_t Columns>
const std::array<double, Columns>& RowFor(const std::array<std::array<double, Columns>, N>& rows,
                                          double size) {
  for (const auto& row : rows) {
    if (row[0] >= size) return row;
  }
  return rows.back();
}

}  // namespace

SmallSizeRows SmallRowsFor(const LimitTables& tables, double size) {
  return {RowFor(tables.tolerances, size), RowFor(tables.deviations, size)};
}

TableRead LargeRowsFor(const LimitTables& tables, double size, LargeSizeRows* rows) {
  if (!(size > kSmallSizesUpTo && size <= kLargestSize)) return TableRead::kNoRow;
  *rows = {RowFor(tables.tolerances, size), RowFor(tables.large, size)};
  return TableRead::kOk;
}

TableRead ReadSmallSizeRows(const CString& path, double size, SmallSizeRows* rows) {
  const platform::OpenedFile opened = platform::OpenRegularFile(path, platform::FileMode::kText);
  if (!opened.file) return TableRead::kCannotOpen;
  ReadThroughWindowOnly(opened.file.get());
  FileBytes file(opened.file.get(), opened.size);
  return ReadSmallSizeRows(file, size, rows);
}

TableRead ReadLargeSizeRows(const CString& path, double size, LargeSizeRows* rows) {
  const platform::OpenedFile opened = platform::OpenRegularFile(path, platform::FileMode::kText);
  if (!opened.file) return TableRead::kCannotOpen;
  ReadThroughWindowOnly(opened.file.get());
  FileBytes file(opened.file.get(), opened.size);
  return ReadLargeSizeRows(file, size, rows);
}

}  // namespace querytol
