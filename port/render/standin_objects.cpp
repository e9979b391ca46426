// Stand-ins for the widescreen object renderer: no extra objects, nothing
// learned. Removed when the object renderer joins the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

void ws_set_tile_lookup(WsTileLookup) {}
void ws_object_records_clear(void) {}
void ws_slot_table_clear(void) {}
void ws_slot_frames_clear(void) {}
void ws_object_pass(Ppu *, uint8_t *, const uint8_t *, uint32_t, int32_t, uint8_t override2[16]) {
  for (int i = 0; i < 16; i++) override2[i] = 0;
}
