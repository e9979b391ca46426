// Bodies that change nothing for the entry points of standins.h. Each one is
// removed when its real implementation joins the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

// ---- Mods: stadium scenery and HD tiles ----------------------------------------
void stadium_restore_scenery(Ppu *, uint8_t *) {}
const StadiumProfile *stadium_profile_for(int32_t) { return nullptr; }
// The value is constant, so code that compares it between calls sees no change.
uint32_t stadium_generation(void) { return 0; }
void stadium_trace_ppu(const uint8_t *) {}
void hd_select_stadium_set(int32_t, uint32_t) {}
bool hd_has_tiles(void) { return false; }
const uint32_t *hd_lookup_tile(const Ppu *, uint16_t, uint16_t, uint8_t, int32_t *size_out) {
  // Size and pointer agree on a miss: a caller that passes size_out reads 0, not a leftover value,
  // and null is accepted.
  if (size_out) *size_out = 0;
  return nullptr;
}
void hd_frame_begin(void) {}
void hd_capture_line(Ppu *, int) {}
void hd_capture_line_extra(Ppu *, int) {}
void hd_dump_frame(Ppu *) {}

// ---- Widescreen objects ------------------------------------------------------------
void ws_set_tile_lookup(WsTileLookup) {}
void ws_object_records_clear(void) {}
void ws_slot_table_clear(void) {}
void ws_slot_frames_clear(void) {}
void ws_object_pass(Ppu *, uint8_t *, const uint8_t *, uint32_t, int32_t, uint8_t override2[16]) {
  // The parameter is really a plain pointer, so the caller must supply 16 writable bytes; all are
  // overwritten, even if uninitialised.
  for (int i = 0; i < 16; i++) override2[i] = 0;
}

// ---- Running animation, mod team pass ---------------------------------------------
uint32_t run_anim_apply(Ppu *, uint8_t *, const uint8_t *, uint32_t) { return 0; }
// Pairs with the run_anim_apply above, which saves and changes nothing. An apply that edits VRAM
// needs a restore that puts it back.
void run_anim_restore(Ppu *) {}
void team_pass_apply(Ppu *, uint8_t *, const uint8_t *, uint32_t) {}
void team_pass_restore(Ppu *) {}
void team_pass_draw(uint32_t *, int32_t, int32_t, int32_t) {}

// ---- Match overlay --------------------------------------------------------------
void hud_draw(uint32_t *, int32_t, int32_t, int32_t, const uint8_t *, const RenderOptions *) {}

// ---- Tactical view -------------------------------------------------------------
void ws_tactical_table_clear(void) {}
uint64_t ws_tactical_objects(Ppu *, uint8_t *, const uint8_t *, uint32_t, const WsViewGeometry *, WsPiece *,
                             uint32_t, uint32_t *count) {
  // The pieces array is left unwritten, so this zero is what tells the caller to read no entry.
  if (count) *count = 0;
  // A low byte of 1 means success, making the empty list a valid result.
  return 1;
}
uint64_t ws_compose_tactical(const Ppu *, const uint8_t *, uint32_t *, const uint32_t *, int32_t, int32_t) {
  // A low byte of 0 reports that no frame was composed; the pixel buffer keeps its contents.
  return 0;
}
