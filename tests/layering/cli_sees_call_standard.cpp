// The command line sees the service's zone adapter, not the pin the library
// keeps for itself (a copy compiled into the program would never be read).
#include "service/service_zones.h"

// Not found:
#include "service/call_standard.h"
