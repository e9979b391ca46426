// Entry points of features the frame renderer calls that live elsewhere (the
// mods subsystem's HD capture and stadium scenery, the widescreen object
// renderer, the running animation, the mod team pass, the match overlay and
// the tactical compositor). Until each lands, the standin_*.cpp files give it a
// body that changes nothing; whoever brings the real one deletes that file.
#pragma once
#include <cstdint>

struct Ppu;
struct RenderOptions;
struct WsViewGeometry;
struct WsPiece;
struct StadiumProfile;

// ---- Mods: stadium scenery -------------------------------------------------------
void stadium_restore_scenery(Ppu *ppu, uint8_t *wram);
const StadiumProfile *stadium_profile_for(int32_t stadium_id);
uint32_t stadium_generation(void);
void stadium_trace_ppu(const uint8_t *wram);

// ---- Widescreen objects ------------------------------------------------------------
typedef const uint32_t *(*WsTileLookup)(const Ppu *ppu, uint16_t tile_base, uint16_t tile,
                                        uint8_t palette_offset, int32_t *size_out);
void ws_set_tile_lookup(WsTileLookup lookup);
void ws_object_records_clear(void);
void ws_slot_table_clear(void);
void ws_slot_frames_clear(void);
// The match object pass: writes the extra objects into OAM (and their tiles
// into VRAM) and fills the 128-bit map of override block 2.
void ws_object_pass(Ppu *ppu, uint8_t *wram_view, const uint8_t *rom, uint32_t rom_size,
                    int32_t columns, uint8_t override2[16]);

// ---- Running animation, mod team pass ---------------------------------------------
uint32_t run_anim_apply(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size);
void run_anim_restore(Ppu *ppu);
void team_pass_apply(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size);
void team_pass_restore(Ppu *ppu);
void team_pass_draw(uint32_t *frame, int32_t width, int32_t height, int32_t extra_columns);

// ---- Match overlay --------------------------------------------------------------
void hud_draw(uint32_t *frame, int32_t width, int32_t height, int32_t extra_columns,
              const uint8_t *wram, const RenderOptions *settings);

// ---- Tactical view -------------------------------------------------------------
void ws_tactical_table_clear(void);
// Low byte 1 when the pieces of the view were collected.
uint64_t ws_tactical_objects(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size,
                             const WsViewGeometry *geometry, WsPiece *pieces, uint32_t capacity,
                             uint32_t *count);
// Low byte 1 when the frame was composed.
uint64_t ws_compose_tactical(const Ppu *snapshot, const uint8_t *wram, uint32_t *frame,
                             const uint32_t *bg3_layer, int32_t width, int32_t height);
