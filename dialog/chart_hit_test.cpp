// From a point on the chart picture to the zone or fit of the cell under it.
#include "dialog/chart_hit_test.h"

#include <cwchar>
#include <string>

#include "dialog/chart_cells.h"
#include "dialog/chart_layout.h"

namespace chart_hit {
namespace {

void CopyLetters(const wchar_t* letters, TolZoneCode& zone) {
  std::wcsncpy(zone.szLetters, letters, std::size(zone.szLetters) - 1);
  zone.szLetters[std::size(zone.szLetters) - 1] = L'\0';
}

}  // namespace

// Zone charts: 18-pixel cells from the corner, column = letters, row = grade.
bool HitZoneChart(bool holes, int x, int y, double size, TolZoneCode& zone) {
  const int column = x / chart::kZoneCell;  // truncates toward zero
  const int row = y / chart::kZoneCell;
  const bool up_to_500 = size <= chart::kSmallSizeLimit;
  if (!up_to_500 && !(size <= chart::kLargeSizeLimit)) return false;  // above 3150 mm, or NaN
  if (column < 1 || column > chart::kZoneColumnCount) return false;
  const chart::ZoneColumn& cell = chart::kZoneColumns[column - 1];
  const chart::GradeRange& grades = holes
                                        ? (up_to_500 ? cell.hole_up_to_500 : cell.hole_above_500)
                                        : (up_to_500 ? cell.shaft_up_to_500 : cell.shaft_above_500);
  // Above 500 mm a column without any grade is not offered at all.
  if (!up_to_500 && grades.first > grades.last) return false;
  CopyLetters(holes ? cell.hole_letters : cell.shaft_letters, zone);
  if (!grades.Contains(row)) return false;
  zone.nGrade = row;
  return true;
}

// Fit charts: cells from (40, 91); the division truncates toward zero, so a
// point a little left of or above the grid still falls into column or row 0.
// Computed in 64 bits: the offset of a point near INT_MIN would overflow.
std::optional<FitHit> HitFitChart(bool hole_basis, int x, int y) {
  const long long column = (static_cast<long long>(x) - chart::kFitOriginX) / chart::kFitCellWidth;
  const long long row = (static_cast<long long>(y) - chart::kFitOriginY) / chart::kFitCellHeight;
  const int columns = hole_basis ? static_cast<int>(std::size(chart::kHoleBasisColumns))
                                 : static_cast<int>(std::size(chart::kShaftBasisColumns));
  if (column < 0 || column >= columns || row < 0 || row >= chart::kFitRowCount) return std::nullopt;
  const chart::FitColumn& cell =
      hole_basis ? chart::kHoleBasisColumns[column] : chart::kShaftBasisColumns[column];
  if (row < cell.first_row || row > cell.last_row) return std::nullopt;

  const chart::FitRow& grades = chart::kFitRows[row];
  return FitHit{chart::FitDesignation(hole_basis, cell, static_cast<int>(row)), grades.hole_grade,
                grades.shaft_grade, hole_basis ? L"H" : cell.letters,
                hole_basis ? cell.letters : L"h"};
}

}  // namespace chart_hit
