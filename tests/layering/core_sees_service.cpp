// The platform core is below every other layer: it finds its own headers, and
// the service's are not there.
#include "platform/core/file.h"

// Not found:
#include "readers/limit_table.h"
