// The readers see the zone catalogue (which cells ISO 286 leaves empty) and
// nothing else of the domain, which is built on them.
#include "domain/zone_catalogue.h"

// Not found:
#include "domain/zone_rules.h"
