// The query dialog's choices that need no window: the tab a preset
// designation opens, the zone a click off every cell shows, and a zone's
// values at a nominal size. The dialog class (dlg_querytol.cpp) calls these;
// they know nothing of it.
#pragma once

#include "querytol/cstring.h"

// A zone picked on a zone chart.
struct TolZoneCode {
  wchar_t szLetters[10];
  int nGrade;
};

namespace interaction {

// The zone shown when a click on a zone chart misses every offered cell.
void SetDefaultZone(bool holes, TolZoneCode& zone);

// The tab a preset designation belongs to, or -1 when it belongs to none.
int TabOfDesignation(const CString& code);

// The service's status for `zone` at `size` (kOutOfRange above the largest
// size the charts cover), its limits written to `upper` and `lower`.
int QueryZone(TolZoneCode& zone, double size, double* upper, double* lower);

}  // namespace interaction
