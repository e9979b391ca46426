// Entry points of features the frame renderer calls that live elsewhere (the
// mods subsystem's HD capture and stadium scenery, the widescreen object
// renderer's learned state). Until each lands, the standin_*.cpp files give it
// a body that changes nothing; whoever brings the real one deletes that file.
#pragma once
#include <cstdint>

struct Ppu;
struct RenderOptions;
struct WsViewGeometry;
struct WsPiece;
struct WsSlotEntry;
struct StadiumProfile;

// ---- Mods: stadium scenery -------------------------------------------------------
void stadium_restore_scenery(Ppu *ppu, uint8_t *wram);
const StadiumProfile *stadium_profile_for(int32_t stadium_id);
uint32_t stadium_generation(void);
void stadium_trace_ppu(const uint8_t *wram);

// ---- Widescreen objects ------------------------------------------------------------
void ws_object_records_clear(void);
void ws_slot_table_clear(void);
void ws_slot_frames_clear(void);
// The match object pass: writes the extra objects into OAM (and their tiles
// into VRAM) and fills the 128-bit map of override block 2.
void ws_object_pass(Ppu *ppu, uint8_t *wram_view, const uint8_t *rom, uint32_t rom_size,
                    int32_t columns, uint8_t override2[16]);

// What the object renderer learns from frame to frame, as the tactical view
// and the running animation read it.
// The frame slot A ($0500-$1A00) shows this frame, worked out as the match
// object pass does (learning, native script stepping, off-screen cycling,
// the replay cache; in replay playback simply +$14).
uint16_t ws_object_frame(Ppu *ppu, uint8_t *wram_view, uint16_t slot, const uint8_t *rom, uint32_t rom_size);
// Slot-frame table: the frame of each slot computed this frame (0 = none).
uint16_t ws_slot_frame(uint16_t slot);
void ws_slot_frame_store(uint16_t slot, uint16_t frame);
// Replay playback: objects the game hides come back from the object cache.
void ws_replay_cache_apply(uint16_t key);
// The native script stepping of slot $0500-$1A00, or null.
const WsSlotEntry *ws_slot_entry(uint16_t slot);
