// Stand-ins for the running animation and the mod team pass: VRAM and OAM
// left as the game wrote them. Removed when those passes join the port
// library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

uint32_t run_anim_apply(Ppu *, uint8_t *, const uint8_t *, uint32_t) { return 0; }
void run_anim_restore(Ppu *) {}
void team_pass_apply(Ppu *, uint8_t *, const uint8_t *, uint32_t) {}
void team_pass_restore(Ppu *) {}
void team_pass_draw(uint32_t *, int32_t, int32_t, int32_t) {}
