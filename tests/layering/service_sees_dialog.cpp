// The service answers the dialog and never sees it.
#include "service/limit_table.h"

// Not found:
#include "dialog/dlg_querytol.h"
