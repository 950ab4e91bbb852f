#include "readers/limit_table_verify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/zone_catalogue.h"
#include "platform/core/number_text.h"
#include "readers/iso286_checks.h"
#include "readers/limit_table_cells.h"
#include "readers/token_reader.h"

namespace querytol {
namespace {

struct FileToken {
  std::string_view text() const { return shown; }

  std::string shown;  // the token, its first 63 characters and "..." when longer
  bool overlong;
  std::int64_t line;
  std::int64_t token;  // its number on the line
};

// The tokens of the file, pulled from the reader as the checks come to them,
// so that a file of any length costs only the tokens of its layout and the
// one after them.
class Tokens {
 public:
  explicit Tokens(ByteSource& file) : reader_(file) { tokens_.reserve(kKept); }

  // Token `index` (from 0), or null when the file has fewer or the checks
  // need no such token. A token stays where it is as long as the tokens do.
  const FileToken* At(std::size_t index) {
    while (tokens_.size() <= index && tokens_.size() < kKept && !ended_) Pull();
    return index < tokens_.size() ? &tokens_[index] : nullptr;
  }

  // The line of the last token read, 1 for a file without tokens.
  std::int64_t last_line() const { return tokens_.empty() ? 1 : tokens_.back().line; }

 private:
  void Pull() {
    TokenReader::Token token{};
    if (!reader_.Read(&token)) {
      ended_ = true;
      return;
    }
    on_line_ = token.line == line_ ? on_line_ + 1 : 1;
    line_ = token.line;
    FileToken& kept = tokens_.emplace_back();
    kept.shown.assign(token.text);
    if (token.overlong) kept.shown += "...";
    kept.overlong = token.overlong;
    kept.line = token.line;
    kept.token = on_line_;
  }

  static constexpr std::size_t kKept = kLimitTableTokens + 1;

  TokenReader reader_;
  std::vector<FileToken> tokens_;  // never beyond its first capacity, so it never moves
  bool ended_ = false;
  std::int64_t line_ = 0;
  std::int64_t on_line_ = 0;
};

// Cells ISO 286 leaves empty: of a column that holds the zones of a gap of
// the zone catalogue alone (a grade at every letter, a letter at every grade,
// or a letter at the one grade of its column), in the rows whose every size
// the gap leaves out.
struct EmptyCells {
  LimitSection section;
  int column;
  const ZoneGap* gap;
};

// The column of `section` named `letters` in `capitals` (or not), followed
// by the grade `grade_index` (0: no grade), or 0 for none.
constexpr int ColumnNamed(LimitSection section, const wchar_t* letters, bool capitals,
                          int grade_index) {
  char name[8] = {};
  std::size_t length = 0;
  for (; letters[length] != 0; ++length) {
    name[length] = static_cast<char>(capitals ? CapitalLetter(letters[length]) : letters[length]);
  }
  if (grade_index != 0) {
    const int grade = ItGrade(grade_index);
    if (grade < 0) return 0;  // IT01 has no column of a letter's own
    if (grade >= 10) name[length++] = static_cast<char>('0' + grade / 10);
    name[length++] = static_cast<char>('0' + grade % 10);
  }
  const LimitSectionLayout& layout = LayoutOf(section);
  for (std::size_t column = 1; column < layout.columns; ++column) {
    if (std::string_view(name, length) == layout.column_names[column]) {
      return static_cast<int>(column);
    }
  }
  return 0;
}

// The standard tolerances' columns are the grade indexes.
static_assert(ToleranceColumn("IT01") == kGradeIndexIT01 &&
              ToleranceColumn("IT18") == kLastGradeIndex);

constexpr auto kEmptyCells = [] {
  std::array<EmptyCells, 2 * std::size(kEveryZoneGap)> cells{};
  std::size_t count = 0;
  for (const ZoneGap& gap : kEveryZoneGap) {
    if (gap.only == DefinedOnly::kAtGrades) continue;  // the grades it leaves have no column
    if (gap.letters[0] == 0) {
      for (int grade = gap.grades.first; grade <= gap.grades.last; ++grade) {
        cells[count++] = {LimitSection::kTolerances, grade, &gap};
      }
      continue;
    }
    const bool every_grade = gap.grades == kEveryGrade;
    if (!every_grade && gap.grades.first != gap.grades.last) continue;  // a column of more grades
    for (const LimitSection section : {LimitSection::kDeviations, LimitSection::kLargeSizes}) {
      // A letter's column is its hole's; a grade's, its side's spelling.
      const bool capitals = every_grade || gap.sides == ZoneSides::kHoles;
      const int column =
          ColumnNamed(section, gap.letters, capitals, every_grade ? 0 : gap.grades.first);
      if (column != 0) cells[count++] = {section, column, &gap};
    }
  }
  return std::pair(cells, count);
}();

bool MayBeEmpty(LimitSection section, int column, double bound) {
  // The step over the bound before (the large sizes' first over 500 mm).
  const std::span<const double> bounds = LayoutOf(section).bounds;
  double over = section == LimitSection::kLargeSizes ? kSmallSizesUpTo : 0.0;
  for (std::size_t row = 1; row < bounds.size() && bounds[row] <= bound; ++row) {
    over = bounds[row - 1];
  }
  const auto& [cells, count] = kEmptyCells;
  for (std::size_t at = 0; at < count; ++at) {
    if (cells[at].section == section && cells[at].column == column &&
        LeavesOutStep(*cells[at].gap, over, bound)) {
      return true;
    }
  }
  return false;
}

std::string Decimal(double value) { return platform::FormatGeneral(value, 6); }

// Walks the tokens in the order the readers take them and places each number.
class Layout {
 public:
  explicit Layout(ByteSource& file) : tokens_(file) {}

  bool Heading(const char* before) {
    const FileToken* next = tokens_.At(next_++);
    if (next == nullptr) {
      AtEnd(std::string("the file ends before the heading of the ") + before);
      return false;
    }
    const FileToken& token = *next;
    if (token.overlong) {
      At(token, std::string("the heading before the ") + before +
                    " is longer than 63 characters, which the readers refuse");
    }
    return true;
  }

  // Places every number of `shape`'s rows in `cells` (row after row).
  bool Section(const LimitSectionLayout& shape, PlacedNumber* cells) {
    const std::size_t rows = shape.bounds.size();
    for (std::size_t row = 0; row < rows; ++row) {
      const std::size_t row_start = next_;
      PlacedNumber* const placed_row = cells + row * shape.columns;
      for (std::size_t column = 0; column < shape.columns; ++column) {
        const FileToken* token = tokens_.At(next_++);
        if (token == nullptr) {
          AtEnd(std::string("the file ends in the ") + shape.name + ", row " +
                std::to_string(row + 1) + " of " + std::to_string(rows) + " (" +
                std::to_string(shape.columns) + " numbers a row)");
          return false;
        }
        Place(shape, static_cast<int>(column), shape.bounds[row], *token, &placed_row[column]);
      }
      // A bound that is no number has been reported where it was placed.
      const bool is_number = !std::isnan(placed_row[0].value);
      if (is_number && placed_row[0].value == shape.bounds[row]) continue;
      const bool placed = NextRowStartsRight(row_start + shape.columns, row + 1, shape.bounds);
      if (is_number || !placed) {
        At(*tokens_.At(row_start),
           std::string(shape.name) + ": the size bound of row " + std::to_string(row + 1) +
               " must be the ISO 286-1 step up to " + Decimal(shape.bounds[row]) + " mm" +
               (placed ? ""
                       : "; a number is missing or extra here or before, so the rest "
                         "cannot be placed and the checks stop"));
      }
      if (!placed) return false;
    }
    return true;
  }

  // Nothing may follow the last section.
  void End() {
    if (const FileToken* after = tokens_.At(next_)) {
      const LimitSectionLayout& last = kLimitTableLayout.back();
      At(*after,
         "text after the " + std::to_string(last.bounds.size()) + " rows of the " + last.name);
    }
  }

  std::vector<TableFinding>& findings() { return findings_; }

 private:
  void Place(const LimitSectionLayout& shape, int column, double row_bound, const FileToken& token,
             PlacedNumber* cell) {
    cell->line = token.line;
    cell->token = token.token;
    cell->text = token.text();
    const auto what = [&] {
      return std::string(shape.name) + ", step up to " + Decimal(row_bound) + " mm, " +
             shape.column_names[column];
    };
    if (token.overlong) {
      At(token, what() + ": longer than 63 characters, which the readers refuse");
      return;
    }
    const Number number = ParseNumber(token.text());
    if (number.kind == NumberKind::kInvalid) {
      At(token, what() + ": not a number (C-locale decimals; \"nan\" marks an empty cell)");
    } else if (number.kind == NumberKind::kUndefined &&
               !MayBeEmpty(shape.section, column, row_bound)) {
      At(token, what() + ": \"nan\" where ISO 286 has a value");
    } else {
      cell->value = number.value;
    }
  }

  // Whether the token at `at` is where row `row` begins: its bound, or, after
  // the last row, a heading or the end of the file.
  bool NextRowStartsRight(std::size_t at, std::size_t row, std::span<const double> bounds) {
    const FileToken* token = tokens_.At(at);
    if (token == nullptr) return row == bounds.size();
    const Number number = ParseNumber(token->text());
    if (row == bounds.size()) return number.kind == NumberKind::kInvalid;
    return number.kind == NumberKind::kValue && number.value == bounds[row];
  }

  void At(const FileToken& token, std::string message) {
    findings_.push_back(
        {token.line, token.token, std::string(token.text()), -1, std::move(message)});
  }

  void AtEnd(std::string message) {
    findings_.push_back({tokens_.last_line(), 0, "", -1, std::move(message)});
  }

  Tokens tokens_;
  std::size_t next_ = 0;
  std::vector<TableFinding> findings_;
};

}  // namespace

TableFindings VerifyLimitTable(ByteSource& file, std::size_t keep) {
  Layout layout(file);
  PlacedLimitTable table;
  bool placed = true;
  for (const LimitSectionLayout& section : kLimitTableLayout) {
    placed = placed && layout.Heading(section.name) &&
             layout.Section(section, CellsOf(table, section.section));
  }
  if (placed) layout.End();
  std::vector<TableFinding> findings = std::move(layout.findings());
  if (placed) CheckIso286Rules(table, &findings);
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
