// What the dialog does when the user clicks the chart, changes the tab or the
// size, and how it shows its first result.
#include <string>

#include "dialog/chart_layout.h"
#include "dialog/dialog_ids.h"
#include "dialog/dlg_querytol.h"
#include "querytol/querytol.h"

namespace {

using chart::kHoleBasisTab;
using chart::kHoleZoneTab;
using chart::kShaftBasisTab;
using chart::kShaftZoneTab;

using Entry = MessageMapEntry<CDlgQuerytol>;
constexpr Entry kMessageMap[] = {
    {Entry::Kind::kCommand, BN_CLICKED, dialog_ids::kChart, &CDlgQuerytol::OnClickChart, nullptr},
    {Entry::Kind::kNotify, TCN_SELCHANGE, dialog_ids::kTab, nullptr, &CDlgQuerytol::OnSelchangeTab},
    {Entry::Kind::kNotify, TCN_SELCHANGING, dialog_ids::kTab, nullptr,
     &CDlgQuerytol::OnSelchangingTab},
    {Entry::Kind::kCommand, EN_KILLFOCUS, dialog_ids::kSize, &CDlgQuerytol::OnKillfocusSize,
     nullptr},
    {Entry::Kind::kCommand, BN_DOUBLECLICKED, dialog_ids::kChart, &CDlgQuerytol::OnDblclkChart,
     nullptr},
};

// The zone shown when a click on a zone chart misses every offered cell.
void SetDefaultZone(bool holes, TolZoneCode& zone) {
  zone.szLetters[0] = holes ? L'H' : L'h';
  zone.szLetters[1] = L'\0';
  zone.nGrade = 7;
}

bool IsAsciiUpper(wchar_t ch) { return ch >= L'A' && ch <= L'Z'; }
bool IsAsciiLower(wchar_t ch) { return ch >= L'a' && ch <= L'z'; }

// The tab a preset designation belongs to, or -1 when it belongs to none.
int TabOfDesignation(const CString& code) {
  const int slash = code.Find(L'/');
  if (slash <= 0) {
    const wchar_t first = code.IsEmpty() ? L'\0' : code.GetAt(0);
    if (IsAsciiUpper(first)) return kHoleZoneTab;
    if (IsAsciiLower(first)) return kShaftZoneTab;
    return -1;
  }
  if (code.GetAt(0) == L'H') return kHoleBasisTab;
  if (slash + 1 < code.GetLength() && code.GetAt(slash + 1) == L'h') return kShaftBasisTab;
  return -1;
}

}  // namespace

BOOL CDlgQuerytol::OnCommand(UINT code, int id) {
  if (DispatchCommand(this, kMessageMap, code, id)) return TRUE;
  return CDialog::OnCommand(code, id);
}

BOOL CDlgQuerytol::OnNotify(NMHDR* header, LRESULT* result) {
  if (DispatchNotify(this, kMessageMap, header, result)) return TRUE;
  return CDialog::OnNotify(header, result);
}

void CDlgQuerytol::ShowStartupResult() {
  if (!m_strTolCode.IsEmpty()) {
    ApplyTolCode();
    return;
  }
  m_tabTolType.SetCurSel(m_nInitTab);
  LRESULT result = 0;
  OnSelchangeTab(nullptr, &result);
}

void CDlgQuerytol::OnClickChart() {
  const int tab = m_tabTolType.GetCurSel();
  if (tab == kShaftBasisTab || tab == kHoleBasisTab) {
    TolZoneCode unused{};
    if (!HitTestChart(tab, m_btnChart.m_ptClick.x, m_btnChart.m_ptClick.y, unused)) {
      ShowFallbackFit();  // off the grid: the everyday fit
    }
    UpdateData(FALSE);
    return;
  }
  if (tab != kShaftZoneTab && tab != kHoleZoneTab) return;

  TolZoneCode zone{};
  if (!HitTestChart(tab, m_btnChart.m_ptClick.x, m_btnChart.m_ptClick.y, zone)) {
    SetDefaultZone(tab == kHoleZoneTab, zone);
  }
  CTolQueryService* service = CTolQueryService::Instance(CString());
  int status = -2;
  if (m_dNominalSize <= chart::kSmallSizeLimit) {
    status = service->Query0_500Tol(querytol::GradeIndex(zone.nGrade), zone.szLetters,
                                    m_dNominalSize, &m_dUpperDev, &m_dLowerDev);
  } else if (m_dNominalSize <= chart::kLargeSizeLimit) {
    status = service->Query500_3150Tol(querytol::GradeIndex(zone.nGrade), zone.szLetters,
                                       m_dNominalSize, &m_dUpperDev, &m_dLowerDev);
  }
  const std::wstring asked = zone.szLetters + std::to_wstring(zone.nGrade);
  if (status == 0) {
    m_strTolCode = CString(asked);
  } else {
    m_strTolCode.Empty();
    m_dUpperDev = 0;
    m_dLowerDev = 0;
  }
  ShowResult(m_strTolCode, m_dUpperDev, m_dLowerDev, 0);
  ShowOutcome(asked, status);
}

void CDlgQuerytol::ApplyTolCode() {
  const CString code = m_strTolCode;
  const int tab = TabOfDesignation(code);
  int status = 0;
  if (tab >= 0) {
    CTolQueryService* service = CTolQueryService::Instance(CString());
    status = service->GetDimtolerance(code.GetString(), m_dNominalSize, m_dUpperDev, m_dLowerDev);
    if (status == 0) {
      m_tabTolType.SetCurSel(tab);
      OnSelchangeTab(nullptr, nullptr);
      ShowResult(m_strTolCode, m_dUpperDev, m_dLowerDev, m_dNominalSize);
      ShowOutcome(code.str(), status);
      return;
    }
  }
  m_strTolCode.Empty();
  m_dUpperDev = 0;
  m_dLowerDev = 0;
  ShowResult(m_strTolCode, 0, 0, m_dNominalSize);
  if (tab < 0) {
    asked_ = code.str();
    ShowNote(NoTabNote(notes_, asked_));
    RefreshChartMarks();
  } else {
    ShowOutcome(code.str(), status);
  }
}

void CDlgQuerytol::OnKillfocusSize() {
  if (UpdateData(TRUE)) OnClickChart();
}

void CDlgQuerytol::OnSelchangeTab(NMHDR* /*header*/, LRESULT* result) {
  if (result != nullptr) *result = 0;
  LoadSelectedChart();
  if (result != nullptr) OnClickChart();
}

void CDlgQuerytol::OnSelchangingTab(NMHDR* /*header*/, LRESULT* result) {
  if (result != nullptr) *result = 0;
}

void CDlgQuerytol::OnDblclkChart() { OnOK(); }
