// Stand-ins for the widescreen object renderer: no extra objects, nothing
// learned (every object shows the game's own frame). Removed when the object
// renderer joins the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

namespace {
uint16_t g_slot_frames[22];
int slot_index(uint16_t slot) {
  if (slot < 0x0500 || slot > 0x1A00 || (slot & 0xFF)) return -1;
  return (slot - 0x0500) >> 8;
}
}  // namespace

void ws_object_records_clear(void) {}
void ws_slot_table_clear(void) {}
void ws_slot_frames_clear(void) {
  for (auto &f : g_slot_frames) f = 0;
}
void ws_object_pass(Ppu *, uint8_t *, const uint8_t *, uint32_t, int32_t, uint8_t override2[16]) {
  for (int i = 0; i < 16; i++) override2[i] = 0;
}
uint16_t ws_object_frame(Ppu *, uint8_t *wram_view, uint16_t slot, const uint8_t *, uint32_t) {
  return (uint16_t)(wram_view[slot + 0x14] | wram_view[slot + 0x15] << 8);
}
uint16_t ws_slot_frame(uint16_t slot) {
  const int k = slot_index(slot);
  return k < 0 ? 0 : g_slot_frames[k];
}
void ws_slot_frame_store(uint16_t slot, uint16_t frame) {
  const int k = slot_index(slot);
  if (k >= 0) g_slot_frames[k] = frame;
}
void ws_replay_cache_apply(uint16_t) {}
const WsSlotEntry *ws_slot_entry(uint16_t) { return nullptr; }
