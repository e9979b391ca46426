// Stand-in for the mods subsystem's stadium scenery restore: nothing to
// restore. Removed when the stadium scene hooks join the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

void stadium_restore_scenery(Ppu *, uint8_t *) {}
