// Stand-ins for the mods subsystem's stadium scenery: no profiles, no
// scenery. Removed when the stadium profiles join the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

void stadium_restore_scenery(Ppu *, uint8_t *) {}
const StadiumProfile *stadium_profile_for(int32_t) { return nullptr; }
uint32_t stadium_generation(void) { return 0; }
void stadium_trace_ppu(const uint8_t *) {}
