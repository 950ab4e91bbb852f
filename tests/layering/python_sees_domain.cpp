// The Python module is built on the public headers alone.
#include "querytol/tables.h"

// Not found:
#include "domain/iso_evaluation.h"
