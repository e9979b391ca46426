// Stand-in for the mods' stadium scene hooks until they are in the program:
// every hook has nothing to build and succeeds. Delete this file when the
// real ones land.
#include "port/bridge/bridge_services.h"

void stadium_resource_hook(Ppu *, uint8_t *, uint32_t) {}
bool stadium_scene_hook(Cart *, uint8_t *, uint8_t *, size_t, uint32_t) { return true; }
bool stadium_restore_view(Cart *, uint8_t *, uint8_t *, size_t) { return true; }
