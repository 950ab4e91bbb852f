// The command line checks table files through the readers' face alone; the
// readers themselves (tokens, rows, byte sources) are theirs.
#include "readers/table_checks.h"

// Not found:
#include "readers/limit_table.h"
