// The dialog sees the service's zone rules, but not its readers or the
// service class: it asks the service through the library's entry points.
#include "domain/zone_rules.h"

// Not found:
#include "readers/token_reader.h"
