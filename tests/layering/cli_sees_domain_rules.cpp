// The command line sees the strict readings of the domain, never the zone
// rules beneath them: its answers come through the exported queries.
#include "domain/iso_evaluation.h"

// Not found:
#include "domain/zone_rules.h"
