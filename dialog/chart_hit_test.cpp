// From a point on the chart picture to the zone or fit of the cell under it.
#include <cwchar>
#include <string>

#include "dialog/chart_cells.h"
#include "dialog/chart_layout.h"
#include "dialog/dlg_querytol.h"
#include "querytol/querytol.h"

namespace {

using chart::kHoleBasisTab;
using chart::kHoleZoneTab;
using chart::kShaftBasisTab;
using chart::kShaftZoneTab;

void CopyLetters(const wchar_t* letters, TolZoneCode& zone) {
  std::wcsncpy(zone.szLetters, letters, std::size(zone.szLetters) - 1);
  zone.szLetters[std::size(zone.szLetters) - 1] = L'\0';
}

// Zone charts: 18-pixel cells from the corner, column = letters, row = grade.
BOOL HitZoneChart(bool holes, int x, int y, double size, TolZoneCode& zone) {
  const int column = x / chart::kZoneCell;  // truncates toward zero
  const int row = y / chart::kZoneCell;
  const bool up_to_500 = size <= chart::kSmallSizeLimit;
  if (!up_to_500 && !(size <= chart::kLargeSizeLimit)) return FALSE;  // above 3150 mm, or NaN
  if (column < 1 || column > chart::kZoneColumnCount) return FALSE;
  const chart::ZoneColumn& cell = chart::kZoneColumns[column - 1];
  const chart::GradeRange& grades = holes
                                        ? (up_to_500 ? cell.hole_up_to_500 : cell.hole_above_500)
                                        : (up_to_500 ? cell.shaft_up_to_500 : cell.shaft_above_500);
  // Above 500 mm a column without any grade is not offered at all.
  if (!up_to_500 && grades.first > grades.last) return FALSE;
  CopyLetters(holes ? cell.hole_letters : cell.shaft_letters, zone);
  if (!grades.Contains(row)) return FALSE;
  zone.nGrade = row;
  return TRUE;
}

}  // namespace

BOOL CDlgQuerytol::HitTestChart(int tab, int x, int y, TolZoneCode& zone) {
  if (tab == kShaftZoneTab || tab == kHoleZoneTab) {
    return HitZoneChart(tab == kHoleZoneTab, x, y, m_dNominalSize, zone);
  }
  if (tab != kShaftBasisTab && tab != kHoleBasisTab) return FALSE;

  // Fit charts: cells from (40, 91); the division truncates toward zero, so a
  // point a little left of or above the grid still falls into column or row 0.
  // Computed in 64 bits: the offset of a point near INT_MIN would overflow.
  const long long column = (static_cast<long long>(x) - chart::kFitOriginX) / chart::kFitCellWidth;
  const long long row = (static_cast<long long>(y) - chart::kFitOriginY) / chart::kFitCellHeight;
  const bool hole_basis = tab == kHoleBasisTab;
  const int columns = hole_basis ? static_cast<int>(std::size(chart::kHoleBasisColumns))
                                 : static_cast<int>(std::size(chart::kShaftBasisColumns));
  if (column < 0 || column >= columns || row < 0 || row >= chart::kFitRowCount) return FALSE;
  const chart::FitColumn& cell =
      hole_basis ? chart::kHoleBasisColumns[column] : chart::kShaftBasisColumns[column];
  if (row < cell.first_row || row > cell.last_row) return FALSE;

  const chart::FitRow& grades = chart::kFitRows[row];
  const std::wstring code = chart::FitDesignation(hole_basis, cell, static_cast<int>(row));
  ShowFit(CString(code), grades.hole_grade, grades.shaft_grade, hole_basis ? L"H" : cell.letters,
          hole_basis ? cell.letters : L"h");
  return TRUE;
}

void CDlgQuerytol::ShowFit(const CString& code, int holeGrade, int shaftGrade,
                           const wchar_t* holeLetters, const wchar_t* shaftLetters) {
  m_strTolCode = code;
  std::wstring hole(holeLetters);
  std::wstring shaft(shaftLetters);
  CTolQueryService* service = CTolQueryService::Instance(CString());
  const int status = service->QueryFitTol(holeGrade, shaftGrade, hole.data(), shaft.data(),
                                          m_dNominalSize, &m_dUpperDev, &m_dLowerDev);
  if (status != 0) {
    m_strTolCode.Empty();
    m_dUpperDev = 0;
    m_dLowerDev = 0;
  }
  ShowResult(m_strTolCode, m_dUpperDev, m_dLowerDev, 0);
  ShowOutcome(code.str(), status);
}

void CDlgQuerytol::ShowFallbackFit() {
  const CString code(L"H8/h7");
  std::wstring hole(L"H");
  std::wstring shaft(L"h");
  double upper = 0;
  double lower = 0;
  CTolQueryService* service = CTolQueryService::Instance(CString());
  const int status =
      service->QueryFitTol(8, 7, hole.data(), shaft.data(), m_dNominalSize, &upper, &lower);
  if (status == 0) {
    m_dUpperDev = upper;
    m_dLowerDev = lower;
  }
  ShowResult(code, m_dUpperDev, m_dLowerDev, 0);
  ShowOutcome(code.str(), status);
}
