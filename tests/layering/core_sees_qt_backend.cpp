// Nor does the core see the Qt back-end's folder, which the window layer
// alone looks into (for the names of the back-end's entry points).
#include "platform/core/file.h"

// Not found:
#include "platform/ui-qt/qt_hooks.h"
