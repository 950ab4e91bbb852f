// The two readers of the general tolerances over any bytes: the title block
// note reader and the table file reader.
//
// Input: 1 byte; its low bit chooses the reader, the rest the table layout;
// then the note or the file, every byte of it.
//
// Contracts:
//   - a note is read (status 0) with at least one class, each from its own
//     part's classes and its standard set, or refused (status -1) with a
//     message and nothing else set;
//   - a table that is read has exactly the layout's rows and bounds, every
//     cell the standard leaves empty empty, every other cell a finite value
//     above 0 (whole arcminutes for angles); a table that is refused has an
//     error that names the file and a line.
#include <cmath>
#include <cstdint>
#include <string>

#include "features/general/general_layout.h"
#include "features/general/general_table.h"
#include "fuzz/fuzz_contract.h"
#include "querytol/general.h"

namespace {

namespace general = querytol::general;
using fuzzing::Require;

void CheckNote(const std::string& note) {
  const querytol::TitleBlockParse parsed = querytol::ParseTitleBlock(note);
  const querytol::TitleBlock& block = parsed.block;
  if (parsed.status != 0) {
    Require(parsed.status == -1, "a note is read or refused");
    Require(!parsed.message.empty(), "a refusal says why");
    Require(block.linear_class == 0 && block.geometric_class == 0 && !block.envelope,
            "a refused note sets nothing");
    return;
  }
  Require(parsed.message.empty(), "a note read has no message");
  Require(block.linear_class != 0 || block.geometric_class != 0, "a note names a class");
  Require((block.linear_class == 0) == (block.linear_standard == querytol::LinearStandard::kNone),
          "a linear class comes with its standard");
  Require((block.geometric_class == 0) ==
              (block.geometric_standard == querytol::GeometricStandard::kNone),
          "a geometric class comes with its standard");
  Require(block.linear_class == 0 ||
              general::kLinearClasses.find(block.linear_class) != std::string_view::npos,
          "a linear class is f, m, c or v");
  Require(block.geometric_class == 0 ||
              general::kGeometricClasses.find(block.geometric_class) != std::string_view::npos,
          "a geometric class is H, K or L");
  Require(!block.envelope || note.find('E') != std::string::npos, "the envelope is written");
}

void CheckTable(const general::TableLayout& layout, const std::string& text) {
  general::Table table;
  std::string error;
  if (!general::ParseTable(layout, text, "fuzzed.csv", &table, &error)) {
    Require(error.rfind("fuzzed.csv:", 0) == 0, "an error names the file and the line");
    return;
  }
  Require(static_cast<int>(table.rows.size()) == general::RowCount(layout), "every row is read");
  for (int row = 0; row < general::RowCount(layout); ++row) {
    const general::TableRow& read = table.rows[static_cast<std::size_t>(row)];
    if (!layout.bounds.empty()) {
      Require(read.over == layout.bounds[static_cast<std::size_t>(row)] &&
                  read.up_to == layout.bounds[static_cast<std::size_t>(row) + 1],
              "the bounds are the standard's");
    }
    for (std::size_t column = 0; column < layout.classes.size(); ++column) {
      const auto& cell = read.values[column];
      const bool empty = general::IsEmptyCell(layout, row, layout.classes[column]);
      Require(cell.has_value() != empty, "exactly the standard's cells are empty");
      if (!cell) continue;
      Require(std::isfinite(*cell) && *cell > 0, "a value is finite and above 0");
      Require(!layout.whole_arcminutes || *cell == std::floor(*cell), "angles are whole minutes");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::InputFields input(data, size);
  const auto choice = input.Take<std::uint8_t>();
  if ((choice & 1) == 0) {
    CheckNote(input.Rest());
  } else {
    CheckTable(general::kTableLayouts[(choice >> 1) % general::kTableCount], input.Rest());
  }
  return 0;
}
