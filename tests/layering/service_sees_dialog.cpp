// The service answers the dialog and never sees it.
#include "readers/limit_table.h"

// Not found:
#include "dialog/dlg_querytol.h"
