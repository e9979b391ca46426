// Stand-in for the mods' stadium services until mods are in the program: no
// stadium slot holds a profile, the trace never opens, every hook has
// nothing to build and succeeds. Delete this file when the real ones land
// (stadium_profile_for, stadium_generation and hd_select_stadium_set have
// their stand-ins beside the renderer).
#include <cstring>

#include "port/bridge/bridge_services.h"

bool stadium_trace_open(void) { return false; }
void stadium_trace_event(const uint8_t *, uint32_t) {}
void stadium_resource_hook(Ppu *, uint8_t *, uint32_t) {}
bool stadium_scene_hook(Cart *, uint8_t *, uint8_t *, size_t, uint32_t) { return true; }
bool stadium_restore_view(Cart *, uint8_t *, uint8_t *, size_t) { return true; }
