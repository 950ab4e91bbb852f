// The geometry of the eight chart pictures: where the cells lie and which
// zones and fits each chart offers (the zone charts' columns are the zone
// catalogue's). The hit test reads it to map a click to a selection and
// chartgen reads it to draw the pictures, so both always agree.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

#include "domain/zone_catalogue.h"
#include "readers/limit_table_layout.h"

namespace chart {

// Tab numbers of the dialog, the values of TolQuery::TOLTYPE as well (which
// the host passes to open a tab; dlg_querytol.cpp checks that they agree).
// The dialog and chartgen use these names, never the numbers.
inline constexpr int kShaftZoneTab = 0;
inline constexpr int kHoleZoneTab = 1;
inline constexpr int kShaftBasisTab = 2;
inline constexpr int kHoleBasisTab = 3;
inline constexpr int kTabCount = 4;

// Nominal sizes (mm) that split the charts: up to kSmallSizeLimit one set of
// zones, above it up to kLargeSizeLimit another, beyond that none. They are
// the two size ranges of the limit table.
inline constexpr double kSmallSizeLimit = querytol::kSmallSizesUpTo;
inline constexpr double kLargeSizeLimit = querytol::kLargestSize;

struct GradeRange {
  int first;
  int last;
  constexpr bool Contains(int grade) const { return first <= grade && grade <= last; }
  constexpr bool Empty() const { return last < first; }
};
inline constexpr GradeRange kNoGrades{0, -1};

// Zone charts: square cells from the picture's corner. Column 0 and row 0 are
// headings; columns 1 to 28 are the deviation letters, rows 1 to 18 the grades.
inline constexpr int kZoneCell = 18;
inline constexpr int kZoneColumnCount = 28;
inline constexpr int kZoneFirstGrade = 1;
inline constexpr int kZoneLastGrade = 18;

struct ZoneColumn {
  const wchar_t* shaft_letters;
  const wchar_t* hole_letters;
  GradeRange shaft_up_to_500;
  GradeRange shaft_above_500;
  GradeRange hole_up_to_500;
  GradeRange hole_above_500;
};

// The IT grades of the catalogue's grade indexes.
constexpr GradeRange ItGradesOf(querytol::GradeSpan span) {
  return span.Empty() ? kNoGrades
                      : GradeRange{querytol::ItGrade(span.first), querytol::ItGrade(span.last)};
}

// Column 1 first: the zones ISO 286-2 tabulates, with the grades it tabulates
// each for, in the zone catalogue's order ("js" before "j").
inline constexpr auto kZoneColumns = [] {
  static_assert(querytol::kTabulatedZoneCount == kZoneColumnCount);
  std::array<ZoneColumn, kZoneColumnCount> columns{};
  for (std::size_t at = 0; at < columns.size(); ++at) {
    const querytol::TabulatedZone& zone = querytol::kTabulatedZones[at];
    columns[at] = {zone.shaft_letters,
                   zone.hole_letters,
                   ItGradesOf(zone.shaft_up_to_500),
                   ItGradesOf(zone.shaft_above_500),
                   ItGradesOf(zone.hole_up_to_500),
                   ItGradesOf(zone.hole_above_500)};
  }
  return columns;
}();

// `column` from 1 to kZoneColumnCount.
constexpr const ZoneColumn& ZoneColumnAt(int column) { return kZoneColumns[column - 1]; }

constexpr const wchar_t* ZoneLetters(const ZoneColumn& column, bool hole) {
  return hole ? column.hole_letters : column.shaft_letters;
}

constexpr GradeRange OfferedGrades(const ZoneColumn& column, bool hole, bool above_500) {
  if (hole) return above_500 ? column.hole_above_500 : column.hole_up_to_500;
  return above_500 ? column.shaft_above_500 : column.shaft_up_to_500;
}

// Fit charts: cells of kFitCellWidth by kFitCellHeight from the grid origin;
// the bands left of and above the grid hold the headings.
inline constexpr int kFitOriginX = 40;
inline constexpr int kFitOriginY = 91;
inline constexpr int kFitCellWidth = 23;
inline constexpr int kFitCellHeight = 31;
inline constexpr int kFitRowCount = 8;

struct FitRow {
  int hole_grade;
  int shaft_grade;
};

// Rows 2 and 3 both pair with hole grade 8.
inline constexpr FitRow kFitRows[kFitRowCount] = {
    {6, 5}, {7, 6}, {8, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12},
};

struct FitColumn {
  const wchar_t* letters;  // the zone that pairs with the basic hole or shaft
  int first_row;
  int last_row;
  constexpr bool Offers(int row) const { return first_row <= row && row <= last_row; }
  constexpr bool Empty() const { return last_row < first_row; }
};

// Hole-basis chart: basic hole "H" over the shaft zone of the column.
inline constexpr FitColumn kHoleBasisColumns[21] = {
    {L"a", 6, 6}, {L"b", 6, 7}, {L"c", 4, 6},  {L"d", 3, 6}, {L"e", 2, 4}, {L"f", 0, 4},
    {L"g", 0, 2}, {L"h", 0, 7}, {L"js", 0, 2}, {L"k", 0, 2}, {L"m", 0, 2}, {L"n", 0, 2},
    {L"p", 0, 2}, {L"r", 0, 2}, {L"s", 0, 2},  {L"t", 0, 2}, {L"u", 1, 2}, {L"v", 1, 1},
    {L"x", 1, 1}, {L"y", 1, 1}, {L"z", 1, 1},
};

// Shaft-basis chart: the hole zone of the column over the basic shaft "h".
inline constexpr FitColumn kShaftBasisColumns[17] = {
    {L"A", 6, 6}, {L"B", 6, 7}, {L"C", 6, 6},  {L"D", 3, 6}, {L"E", 2, 4}, {L"F", 0, 4},
    {L"G", 0, 1}, {L"H", 0, 7}, {L"JS", 0, 2}, {L"K", 0, 2}, {L"M", 0, 2}, {L"N", 0, 2},
    {L"P", 0, 1}, {L"R", 0, 1}, {L"S", 0, 1},  {L"T", 0, 1}, {L"U", 1, 1},
};

inline constexpr const wchar_t* kBasicHoleLetters = L"H";
inline constexpr const wchar_t* kBasicShaftLetters = L"h";

constexpr bool IsZoneTab(int tab) { return tab == kShaftZoneTab || tab == kHoleZoneTab; }
constexpr bool IsFitTab(int tab) { return tab == kShaftBasisTab || tab == kHoleBasisTab; }

// The columns of a fit tab; empty for any other tab.
constexpr std::span<const FitColumn> FitColumns(int tab) {
  if (tab == kHoleBasisTab) return kHoleBasisColumns;
  if (tab == kShaftBasisTab) return kShaftBasisColumns;
  return {};
}

// Picture sizes. The zone grid fills its picture exactly; the fit pictures
// leave a small margin right of and below the widest grid (hole basis).
inline constexpr int kZoneChartWidth = (kZoneColumnCount + 1) * kZoneCell;
inline constexpr int kZoneChartHeight = (kZoneLastGrade + 1) * kZoneCell;
inline constexpr int kFitChartMargin = 5;
inline constexpr int kFitChartWidth =
    kFitOriginX + static_cast<int>(std::size(kHoleBasisColumns)) * kFitCellWidth + kFitChartMargin;
inline constexpr int kFitChartHeight =
    kFitOriginY + kFitRowCount * kFitCellHeight + kFitChartMargin;

// The picture resources: one per tab and size range.
struct ChartPicture {
  int bitmap_id;
  int tab;
  bool above_500;
};

inline constexpr ChartPicture kChartPictures[8] = {
    {119, kShaftZoneTab, false}, {1001, kShaftZoneTab, true},  {116, kHoleZoneTab, false},
    {1000, kHoleZoneTab, true},  {276, kShaftBasisTab, false}, {403, kShaftBasisTab, true},
    {275, kHoleBasisTab, false}, {402, kHoleBasisTab, true},
};

// The bitmap shown for `tab` at nominal size `size` (mm), or -1 for a tab
// outside 0 to 3. A size that is not a number takes the above-500 picture.
constexpr int ChartBitmapId(int tab, double size) {
  const bool above_500 = !(size <= kSmallSizeLimit);
  for (const ChartPicture& picture : kChartPictures) {
    if (picture.tab == tab && picture.above_500 == above_500) return picture.bitmap_id;
  }
  return -1;
}

// Every offered grade is a row of its chart, every offered fit row exists.
constexpr bool LayoutIsConsistent() {
  for (const ZoneColumn& column : kZoneColumns) {
    for (bool hole : {false, true}) {
      for (bool above_500 : {false, true}) {
        const GradeRange grades = OfferedGrades(column, hole, above_500);
        if (!grades.Empty() && (grades.first < kZoneFirstGrade || grades.last > kZoneLastGrade)) {
          return false;
        }
      }
    }
  }
  for (int tab : {kShaftBasisTab, kHoleBasisTab}) {
    for (const FitColumn& column : FitColumns(tab)) {
      if (column.first_row < 0 || column.last_row >= kFitRowCount || column.Empty()) return false;
    }
  }
  return true;
}
static_assert(LayoutIsConsistent());

constexpr int ChartWidth(int tab) { return IsZoneTab(tab) ? kZoneChartWidth : kFitChartWidth; }
constexpr int ChartHeight(int tab) { return IsZoneTab(tab) ? kZoneChartHeight : kFitChartHeight; }

}  // namespace chart
