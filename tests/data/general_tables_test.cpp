// The general-tolerance tables: the bundled copy against a second copy typed
// independently from other published copies, cell by cell, and both against
// the rules the standards' tables follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "features/general/general_layout.h"
#include "features/general/general_table.h"
#include "support/test_support.h"

namespace {

namespace general = querytol::general;

const std::filesystem::path kBundled = std::filesystem::path(QUERYTOL_DATA_SOURCE_DIR) / "ISO";
const std::filesystem::path kSecondCopy = QUERYTOL_GENERAL_SECOND_COPY;

// The lines of a file split at commas, nothing converted.
std::vector<std::vector<std::string>> RawCells(const std::filesystem::path& path) {
  std::vector<std::vector<std::string>> rows;
  const std::string text = testing_support::ReadFile(path);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = line.find(',', start);
      cells.push_back(line.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    rows.push_back(cells);
    at = end + 1;
  }
  return rows;
}

std::set<std::string> GeneralFiles(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("general_", 0) == 0 && entry.path().extension() == ".csv") names.insert(name);
  }
  return names;
}

// Cells agree when their text does, or when both are numbers of one value
// ("1" and "1.0").
bool SameCell(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  char* end_a = nullptr;
  char* end_b = nullptr;
  const double x = std::strtod(a.c_str(), &end_a);
  const double y = std::strtod(b.c_str(), &end_b);
  return *end_a == '\0' && *end_b == '\0' && x == y;
}

TEST(GeneralSecondCopy, BothCopiesHoldEveryTable) {
  std::set<std::string> layouts;
  for (const general::TableLayout& layout : general::kTableLayouts) {
    layouts.insert(std::string(layout.file));
  }
  EXPECT_EQ(GeneralFiles(kBundled), layouts);
  EXPECT_EQ(GeneralFiles(kSecondCopy), layouts);
  EXPECT_TRUE(std::filesystem::exists(kSecondCopy / "sources.md"));
}

TEST(GeneralSecondCopy, EveryCellOfEveryTableAgrees) {
  int compared = 0;
  int expected = 0;
  std::string disagreements;
  for (const general::TableLayout& layout : general::kTableLayouts) {
    const std::string file(layout.file);
    const auto bundled = RawCells(kBundled / file);
    const auto copy = RawCells(kSecondCopy / file);
    // The header and one row per range (per class for run-out), as the layout has them.
    const std::size_t lines =
        1 + (layout.bounds.empty() ? layout.classes.size()
                                   : static_cast<std::size_t>(general::RowCount(layout)));
    const std::size_t columns = layout.bounds.empty() ? 2 : 2 + layout.classes.size();
    expected += static_cast<int>(lines * columns);
    ASSERT_EQ(bundled.size(), lines) << file;
    ASSERT_EQ(copy.size(), lines) << file << " (second copy)";
    for (std::size_t row = 0; row < lines; ++row) {
      ASSERT_EQ(bundled[row].size(), columns) << file << ":" << row + 1;
      ASSERT_EQ(copy[row].size(), columns) << file << ":" << row + 1 << " (second copy)";
      for (std::size_t column = 0; column < columns; ++column) {
        ++compared;
        if (!SameCell(bundled[row][column], copy[row][column])) {
          disagreements += file + ":" + std::to_string(row + 1) + ": " + bundled[0][column] +
                           " is '" + bundled[row][column] + "', the second copy has '" +
                           copy[row][column] + "'\n";
        }
      }
    }
  }
  EXPECT_EQ(disagreements, "");
  EXPECT_EQ(compared, expected);
  // 8 tables: 54 + 24 + 30 + 36 + 35 + 25 + 25 + 8 cells.
  EXPECT_EQ(compared, 237);
}

// Both copies are in the layout the library reads, so no difference can hide
// in a file the reader would refuse anyway.
TEST(GeneralSecondCopy, BothCopiesAreInTheReadersLayout) {
  for (const general::TableLayout& layout : general::kTableLayouts) {
    for (const std::filesystem::path& folder : {kBundled, kSecondCopy}) {
      general::Table table;
      std::string error;
      EXPECT_TRUE(general::ReadTable(layout, (folder / layout.file).string(), &table, &error))
          << error;
    }
  }
}

general::Table Bundled(general::TableId id) {
  general::Table table;
  std::string error;
  const general::TableLayout& layout = general::LayoutOf(id);
  EXPECT_TRUE(general::ReadTable(layout, (kBundled / layout.file).string(), &table, &error))
      << error;
  return table;
}

// Finer classes never get more than coarser ones, and a tolerance grows with
// the size, except an angle's, which shrinks as the shorter side grows.
TEST(GeneralTables, ValuesFollowTheOrderOfClassesAndSizes) {
  for (const general::TableLayout& layout : general::kTableLayouts) {
    SCOPED_TRACE(std::string(layout.file));
    const general::Table table = Bundled(layout.id);
    const std::size_t classes = layout.classes.size();
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      for (std::size_t column = 0; column < classes; ++column) {
        const auto& here = table.rows[row].values[column];
        if (!here) continue;
        if (column + 1 < classes && table.rows[row].values[column + 1]) {
          EXPECT_LE(*here, *table.rows[row].values[column + 1]) << "row " << row;
        }
        if (row + 1 < table.rows.size() && table.rows[row + 1].values[column]) {
          const double next = *table.rows[row + 1].values[column];
          if (layout.id == general::TableId::kAngular) {
            EXPECT_GE(*here, next) << "row " << row << " class " << layout.classes[column];
          } else {
            EXPECT_LE(*here, next) << "row " << row << " class " << layout.classes[column];
          }
        }
      }
    }
  }
}

// GB/T 1804-2000 Table 2 is ISO 2768-1 Table 2 up to 30 mm; only its range
// over 30 mm, which ISO has not, gives more.
TEST(GeneralTables, Gbt1804BrokenEdgesAreIsoUpTo30Millimetres) {
  const general::Table iso = Bundled(general::TableId::kBrokenEdge);
  const general::Table gbt = Bundled(general::TableId::kBrokenEdgeGbt1804);
  ASSERT_EQ(iso.rows.size(), 3U);
  ASSERT_EQ(gbt.rows.size(), 4U);
  for (std::size_t column = 0; column < 4; ++column) {
    for (std::size_t row = 0; row < 3; ++row) {
      EXPECT_EQ(gbt.rows[row].values[column], iso.rows[row].values[column]) << row;
    }
    EXPECT_GT(*gbt.rows[3].values[column], *gbt.rows[2].values[column]);
  }
  EXPECT_EQ(gbt.rows[2].up_to, 30.0);
}

}  // namespace
