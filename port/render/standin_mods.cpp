// Stand-ins for the mods subsystem's stadium scenery and HD tile capture:
// no profiles, no HD tiles, nothing captured. Removed when the mods
// subsystem joins the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

void stadium_restore_scenery(Ppu *, uint8_t *) {}
const StadiumProfile *stadium_profile_for(int32_t) { return nullptr; }
uint32_t stadium_generation(void) { return 0; }
void stadium_trace_ppu(const uint8_t *) {}
void hd_select_stadium_set(int32_t, uint32_t) {}
bool hd_has_tiles(void) { return false; }
const uint32_t *hd_lookup_tile(const Ppu *, uint16_t, uint16_t, uint8_t, int32_t *size_out) {
  if (size_out) *size_out = 0;
  return nullptr;
}
void hd_frame_begin(void) {}
void hd_capture_line(Ppu *, int) {}
void hd_capture_line_extra(Ppu *, int) {}
void hd_dump_frame(Ppu *) {}
