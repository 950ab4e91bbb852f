// A window back-end (and the window layer that loads it) writes its
// screenshots with the core's PNG writer; the build tools' folder is not on
// its path.
#include "platform/core/png_writer.h"

// Not found:
#include "tools/chartgen/chart_drawing.h"
