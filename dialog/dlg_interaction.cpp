// The query dialog's choices that need no window: which tab a preset
// designation opens, which zone a missed click shows, and how a zone is asked
// of the service at a size. Called by the dialog class, never calling it.
#include "dialog/dlg_interaction.h"

#include "dialog/chart_layout.h"
#include "querytol/querytol.h"

namespace interaction {
namespace {

bool IsAsciiUpper(wchar_t ch) { return ch >= L'A' && ch <= L'Z'; }
bool IsAsciiLower(wchar_t ch) { return ch >= L'a' && ch <= L'z'; }

}  // namespace

void SetDefaultZone(bool holes, TolZoneCode& zone) {
  zone.szLetters[0] = holes ? L'H' : L'h';
  zone.szLetters[1] = L'\0';
  zone.nGrade = 7;
}

int TabOfDesignation(const CString& code) {
  const int slash = code.Find(L'/');
  if (slash <= 0) {
    const wchar_t first = code.IsEmpty() ? L'\0' : code.GetAt(0);
    if (IsAsciiUpper(first)) return chart::kHoleZoneTab;
    if (IsAsciiLower(first)) return chart::kShaftZoneTab;
    return -1;
  }
  if (code.GetAt(0) == L'H') return chart::kHoleBasisTab;
  if (slash + 1 < code.GetLength() && code.GetAt(slash + 1) == L'h') return chart::kShaftBasisTab;
  return -1;
}

int QueryZone(TolZoneCode& zone, double size, double* upper, double* lower) {
  CTolQueryService* service = CTolQueryService::Instance(CString());
  int status = querytol::kOutOfRange;
  if (size <= chart::kSmallSizeLimit) {
    status = service->Query0_500Tol(querytol::GradeIndex(zone.nGrade), zone.szLetters, size, upper,
                                    lower);
  } else if (size <= chart::kLargeSizeLimit) {
    status = service->Query500_3150Tol(querytol::GradeIndex(zone.nGrade), zone.szLetters, size,
                                       upper, lower);
  }
  return status;
}

}  // namespace interaction
