// Stand-in for the widescreen replay cache until the widescreen object
// renderer is in the program: it records nothing. Delete this file when the
// real ws_object_cache_step lands.
#include "port/bridge/bridge_services.h"

void ws_object_cache_step(const uint8_t *, uint32_t) {}
