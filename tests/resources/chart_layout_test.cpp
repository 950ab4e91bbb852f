// The chart layout against the zones and fits the charts are meant to offer.
#include "dialog/chart_layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "domain/zone_catalogue.h"

namespace {

std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (; *text != L'\0'; ++text) narrow += static_cast<char>(*text);
  return narrow;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(ChartPictures, BitmapForTabAndSize) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    int tab;
    double size;
    int bitmap_id;
  };
  const Case cases[] = {
      {0, 500.0, 119}, {0, 500.001, 1001},  {0, kNaN, 1001},      {0, 30.0, 119},
      {1, 0.0, 116},   {1, 3150.0, 1000},   {1, -kInfinity, 116}, {2, -5.0, 276},
      {2, 500.0, 276}, {2, kInfinity, 403}, {3, 1e9, 402},        {3, 499.999, 275},
      {3, kNaN, 402},  {4, 30.0, -1},       {-1, 30.0, -1},       {4, kNaN, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chart::ChartBitmapId(c.tab, c.size), c.bitmap_id)
        << "tab " << c.tab << " size " << c.size;
  }
  static_assert(chart::ChartBitmapId(0, 500.0) == 119, "usable at compile time");
}

TEST(ChartPictures, OnePicturePerTabAndSizeRange) {
  std::set<int> ids;
  std::set<std::pair<int, bool>> slots;
  for (const chart::ChartPicture& picture : chart::kChartPictures) {
    ids.insert(picture.bitmap_id);
    slots.insert({picture.tab, picture.above_500});
    EXPECT_GE(picture.tab, 0);
    EXPECT_LT(picture.tab, chart::kTabCount);
  }
  EXPECT_EQ(ids, (std::set<int>{116, 119, 275, 276, 402, 403, 1000, 1001}));
  EXPECT_EQ(slots.size(), 8u);
}

TEST(ChartPictures, SizesHoldTheWholeGrid) {
  EXPECT_EQ(chart::kZoneChartWidth, 29 * 18);
  EXPECT_EQ(chart::kZoneChartHeight, 19 * 18);
  for (int tab : {chart::kShaftBasisTab, chart::kHoleBasisTab}) {
    const int columns = static_cast<int>(chart::FitColumns(tab).size());
    EXPECT_GE(chart::ChartWidth(tab), chart::kFitOriginX + columns * chart::kFitCellWidth);
    EXPECT_GE(chart::ChartHeight(tab), chart::kFitOriginY + 8 * chart::kFitCellHeight);
  }
}

TEST(ZoneLayout, LetterSequences) {
  const std::vector<std::string> shaft = {"a", "b",  "c", "cd", "d", "e",  "ef", "f", "fg", "g",
                                          "h", "js", "j", "k",  "m", "n",  "p",  "r", "s",  "t",
                                          "u", "v",  "x", "y",  "z", "za", "zb", "zc"};
  ASSERT_EQ(std::size(chart::kZoneColumns), shaft.size());
  for (int column = 1; column <= chart::kZoneColumnCount; ++column) {
    const chart::ZoneColumn& zone = chart::ZoneColumnAt(column);
    EXPECT_EQ(Narrow(zone.shaft_letters), shaft[column - 1]) << "column " << column;
    EXPECT_EQ(Narrow(zone.hole_letters), Upper(shaft[column - 1])) << "column " << column;
  }
}

// The zone charts offer the catalogue's zones, column by column, with the
// grades ISO 286-2 tabulates for each (chart rows are IT grades).
TEST(ZoneLayout, ColumnsAreTheCatalogue) {
  ASSERT_EQ(std::size(chart::kZoneColumns), querytol::kTabulatedZones.size());
  for (int column = 1; column <= chart::kZoneColumnCount; ++column) {
    const chart::ZoneColumn& zone = chart::ZoneColumnAt(column);
    const querytol::TabulatedZone& tabulated = querytol::kTabulatedZones[column - 1];
    EXPECT_EQ(std::wstring(zone.shaft_letters), tabulated.shaft_letters) << "column " << column;
    EXPECT_EQ(std::wstring(zone.hole_letters), tabulated.hole_letters) << "column " << column;
    for (bool hole : {false, true}) {
      for (bool above_500 : {false, true}) {
        const chart::GradeRange offered = chart::OfferedGrades(zone, hole, above_500);
        const querytol::GradeSpan grades = tabulated.Grades(hole, above_500);
        EXPECT_EQ(offered.Empty(), grades.Empty()) << "column " << column;
        for (int grade = -1; grade <= 19; ++grade) {
          EXPECT_EQ(offered.Contains(grade), grades.Contains(querytol::GradeIndex(grade)))
              << "column " << column << (hole ? " hole" : " shaft")
              << (above_500 ? " above 500" : " up to 500") << " grade " << grade;
        }
      }
    }
  }
}

TEST(ZoneLayout, OfferedGradesOfSelectedColumns) {
  struct Case {
    int column;
    bool hole;
    bool above_500;
    int first;  // first > last: nothing offered
    int last;
  };
  const Case cases[] = {
      {1, false, false, 9, 13},   // a
      {3, true, false, 8, 13},    // C
      {4, false, true, 1, 0},     // cd: none above 500
      {5, false, true, 7, 11},    // d
      {11, true, true, 1, 18},    // H
      {12, false, false, 1, 18},  // js
      {13, false, false, 5, 8},   // j
      {13, true, false, 6, 8},    // J
      {13, false, true, 1, 0},    // j: none above 500
      {14, false, true, 6, 13},   // k
      {14, true, true, 6, 8},     // K
      {16, true, false, 3, 11},   // N
      {20, true, true, 6, 8},     // T
      {21, false, false, 5, 9},   // u
      {28, true, false, 7, 11},   // ZC
  };
  for (const Case& c : cases) {
    const chart::GradeRange grades =
        chart::OfferedGrades(chart::ZoneColumnAt(c.column), c.hole, c.above_500);
    for (int grade = 0; grade <= 19; ++grade) {
      EXPECT_EQ(grades.Contains(grade), c.first <= grade && grade <= c.last)
          << "column " << c.column << (c.hole ? " hole" : " shaft")
          << (c.above_500 ? " above 500" : " up to 500") << " grade " << grade;
    }
  }
}

TEST(ZoneLayout, ColumnsOfferedAbove500) {
  const std::set<int> offered = {5, 6, 8, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21};
  for (int column = 1; column <= chart::kZoneColumnCount; ++column) {
    for (bool hole : {false, true}) {
      const chart::ZoneColumn& zone = chart::ZoneColumnAt(column);
      EXPECT_EQ(!chart::OfferedGrades(zone, hole, true).Empty(), offered.count(column) == 1)
          << "column " << column << (hole ? " hole" : " shaft");
      EXPECT_FALSE(chart::OfferedGrades(zone, hole, false).Empty()) << "column " << column;
    }
  }
}

// Every fit a chart offers, column by column, as its designation.
std::vector<std::vector<std::string>> Designations(int tab) {
  std::vector<std::vector<std::string>> columns;
  for (const chart::FitColumn& column : chart::FitColumns(tab)) {
    std::vector<std::string> fits;
    for (int row = 0; row < chart::kFitRowCount; ++row) {
      if (!column.Offers(row)) continue;
      const chart::FitRow& grades = chart::kFitRows[row];
      const std::string hole = tab == chart::kHoleBasisTab ? "H" : Narrow(column.letters);
      const std::string shaft = tab == chart::kHoleBasisTab ? Narrow(column.letters) : "h";
      fits.push_back(hole + std::to_string(grades.hole_grade) + "/" + shaft +
                     std::to_string(grades.shaft_grade));
    }
    columns.push_back(fits);
  }
  return columns;
}

TEST(FitLayout, HoleBasisDesignations) {
  const std::vector<std::vector<std::string>> expected = {
      {"H11/a11"},
      {"H11/b11", "H12/b12"},
      {"H9/c9", "H10/c10", "H11/c11"},
      {"H8/d8", "H9/d9", "H10/d10", "H11/d11"},
      {"H8/e7", "H8/e8", "H9/e9"},
      {"H6/f5", "H7/f6", "H8/f7", "H8/f8", "H9/f9"},
      {"H6/g5", "H7/g6", "H8/g7"},
      {"H6/h5", "H7/h6", "H8/h7", "H8/h8", "H9/h9", "H10/h10", "H11/h11", "H12/h12"},
      {"H6/js5", "H7/js6", "H8/js7"},
      {"H6/k5", "H7/k6", "H8/k7"},
      {"H6/m5", "H7/m6", "H8/m7"},
      {"H6/n5", "H7/n6", "H8/n7"},
      {"H6/p5", "H7/p6", "H8/p7"},
      {"H6/r5", "H7/r6", "H8/r7"},
      {"H6/s5", "H7/s6", "H8/s7"},
      {"H6/t5", "H7/t6", "H8/t7"},
      {"H7/u6", "H8/u7"},
      {"H7/v6"},
      {"H7/x6"},
      {"H7/y6"},
      {"H7/z6"},
  };
  EXPECT_EQ(Designations(chart::kHoleBasisTab), expected);
}

TEST(FitLayout, ShaftBasisDesignations) {
  const std::vector<std::vector<std::string>> expected = {
      {"A11/h11"},
      {"B11/h11", "B12/h12"},
      {"C11/h11"},
      {"D8/h8", "D9/h9", "D10/h10", "D11/h11"},
      {"E8/h7", "E8/h8", "E9/h9"},
      {"F6/h5", "F7/h6", "F8/h7", "F8/h8", "F9/h9"},
      {"G6/h5", "G7/h6"},
      {"H6/h5", "H7/h6", "H8/h7", "H8/h8", "H9/h9", "H10/h10", "H11/h11", "H12/h12"},
      {"JS6/h5", "JS7/h6", "JS8/h7"},
      {"K6/h5", "K7/h6", "K8/h7"},
      {"M6/h5", "M7/h6", "M8/h7"},
      {"N6/h5", "N7/h6", "N8/h7"},
      {"P6/h5", "P7/h6"},
      {"R6/h5", "R7/h6"},
      {"S6/h5", "S7/h6"},
      {"T6/h5", "T7/h6"},
      {"U7/h6"},
  };
  EXPECT_EQ(Designations(chart::kShaftBasisTab), expected);
}

TEST(FitLayout, OnlyFitTabsHaveFitColumns) {
  EXPECT_EQ(chart::FitColumns(chart::kHoleBasisTab).size(), 21u);
  EXPECT_EQ(chart::FitColumns(chart::kShaftBasisTab).size(), 17u);
  for (int tab : {-1, chart::kShaftZoneTab, chart::kHoleZoneTab, 4}) {
    EXPECT_TRUE(chart::FitColumns(tab).empty()) << "tab " << tab;
  }
}

}  // namespace
