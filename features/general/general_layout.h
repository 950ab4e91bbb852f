// The general-tolerance tables as the standards print them, and the files
// that hold them: one CSV file per table, in the standard's data folder.
//
// Layout of a file (data/ISO/general_*.csv):
//   - the first line is the header: "over_mm,up_to_mm," then one column per
//     class ("f,m,c,v" or "H,K,L");
//   - then one line per size range, ascending: over_mm and up_to_mm are the
//     standard's bounds ("over ... up to and including"); an empty up_to_mm
//     means no upper bound (the last range only);
//   - a value is the tolerance in mm (for linear dimensions and broken edges
//     the ± amount), for angular dimensions the ± amount in whole arcminutes
//     (1°30' is 90); an empty value is a cell the standard leaves empty;
//   - numbers are plain decimals: digits with an optional full stop and
//     digits, no sign, no exponent, no decimal comma; values are above 0;
//   - nothing else: no comments, no quoting, no blank lines, lines end with
//     "\n" ("\r\n" is read too).
// Circular run-out has one value per class: the header "class,value_mm" and
// one line per class, H, K, L in that order.
//
// A file is usable only when its header, its bounds and its empty cells are
// exactly those of the layout below, so a shifted, missing or repeated row, a
// lost value or a value where the standard has none is caught where it
// happens.
#pragma once

#include <array>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace querytol::general {

inline constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();
inline constexpr int kMaxClasses = 4;

enum class TableId {
  kLinear,                // ISO 2768-1 Table 1
  kBrokenEdge,            // ISO 2768-1 Table 2
  kBrokenEdgeGbt1804,     // GB/T 1804-2000 Table 2
  kAngular,               // ISO 2768-1 Table 3
  kStraightnessFlatness,  // ISO 2768-2 Table 1
  kPerpendicularity,      // ISO 2768-2 Table 2
  kSymmetry,              // ISO 2768-2 Table 3
  kCircularRunout,        // ISO 2768-2 Table 4
};
inline constexpr int kTableCount = 8;

// A cell the standard leaves empty: row index and class letter.
struct EmptyCell {
  int row;
  char cls;
};

struct TableLayout {
  TableId id;
  std::string_view file;
  std::string_view standard;  // where the table is printed: "ISO 2768-1"
  int number;                 // and its number there: Table 1
  std::string_view classes;   // one letter per value column, in file order
  // over_mm of the first range, then up_to_mm of every range; kNoUpperBound
  // for an open last range. Empty for a table with one value per class.
  std::span<const double> bounds;
  // The first range includes its lower bound: ISO 2768-1 reads "0,5 up to 3"
  // and sends sizes below 0.5 mm to the dimension itself.
  bool from_first_bound;
  bool whole_arcminutes;  // values are arcminutes and must be whole numbers
  std::span<const EmptyCell> empty;
};

inline constexpr double kLinearBounds[] = {0.5, 3, 6, 30, 120, 400, 1000, 2000, 4000};
inline constexpr double kBrokenEdgeBounds[] = {0.5, 3, 6, kNoUpperBound};
inline constexpr double kBrokenEdgeGbt1804Bounds[] = {0.5, 3, 6, 30, kNoUpperBound};
inline constexpr double kAngularBounds[] = {0, 10, 50, 120, 400, kNoUpperBound};
inline constexpr double kStraightnessBounds[] = {0, 10, 30, 100, 300, 1000, 3000};
inline constexpr double kPerpendicularitySymmetryBounds[] = {0, 100, 300, 1000, 3000};

// ISO 2768-1 Table 1: class v has no value from 0.5 up to 3 mm, class f none
// over 2000 mm.
inline constexpr EmptyCell kLinearEmpty[] = {{0, 'v'}, {7, 'f'}};

inline constexpr std::string_view kIso2768_1 = "ISO 2768-1";
inline constexpr std::string_view kIso2768_2 = "ISO 2768-2";
// GB/T 1804-2000 prints ISO 2768-1's tables with the same numbers, and
// GB/T 1184-1996 those of ISO 2768-2; only GB/T 1804's Table 2 differs (it
// goes on above 30 mm), so it is a table of its own.
inline constexpr std::string_view kGbt1804 = "GB/T 1804-2000";
inline constexpr std::string_view kGbt1184 = "GB/T 1184-1996";

inline constexpr std::string_view kLinearClasses = "fmcv";
inline constexpr std::string_view kGeometricClasses = "HKL";

inline constexpr std::array<TableLayout, kTableCount> kTableLayouts = {{
    {TableId::kLinear, "general_linear.csv", kIso2768_1, 1, kLinearClasses, kLinearBounds, true,
     false, kLinearEmpty},
    {TableId::kBrokenEdge,
     "general_broken_edge.csv",
     kIso2768_1,
     2,
     kLinearClasses,
     kBrokenEdgeBounds,
     true,
     false,
     {}},
    {TableId::kBrokenEdgeGbt1804,
     "general_broken_edge_gbt1804.csv",
     kGbt1804,
     2,
     kLinearClasses,
     kBrokenEdgeGbt1804Bounds,
     true,
     false,
     {}},
    {TableId::kAngular,
     "general_angular.csv",
     kIso2768_1,
     3,
     kLinearClasses,
     kAngularBounds,
     false,
     true,
     {}},
    {TableId::kStraightnessFlatness,
     "general_straightness_flatness.csv",
     kIso2768_2,
     1,
     kGeometricClasses,
     kStraightnessBounds,
     false,
     false,
     {}},
    {TableId::kPerpendicularity,
     "general_perpendicularity.csv",
     kIso2768_2,
     2,
     kGeometricClasses,
     kPerpendicularitySymmetryBounds,
     false,
     false,
     {}},
    {TableId::kSymmetry,
     "general_symmetry.csv",
     kIso2768_2,
     3,
     kGeometricClasses,
     kPerpendicularitySymmetryBounds,
     false,
     false,
     {}},
    {TableId::kCircularRunout,
     "general_circular_runout.csv",
     kIso2768_2,
     4,
     kGeometricClasses,
     {},
     false,
     false,
     {}},
}};

constexpr const TableLayout& LayoutOf(TableId id) { return kTableLayouts[static_cast<int>(id)]; }

// "ISO 2768-1 Table 1", the table as messages name it.
inline std::string TitleOf(const TableLayout& layout) {
  return std::string(layout.standard) + " Table " + std::to_string(layout.number);
}

// Rows of a table: one per size range, or one for a table without ranges.
constexpr int RowCount(const TableLayout& layout) {
  return layout.bounds.empty() ? 1 : static_cast<int>(layout.bounds.size()) - 1;
}

// Whether the standard leaves the cell of `row` and `cls` empty.
constexpr bool IsEmptyCell(const TableLayout& layout, int row, char cls) {
  for (const EmptyCell& cell : layout.empty) {
    if (cell.row == row && cell.cls == cls) return true;
  }
  return false;
}

}  // namespace querytol::general
