// The widescreen object renderer: in a match the game builds sprites only
// for the objects inside its 256 columns and stops animating the others. The
// object pass finds every object that can show in the extra columns, works
// out the frame it should show, uploads that frame's tiles and writes its
// pieces into OAM entries the game parked off screen.
//
// Three records carry what the pass learns from frame to frame: the object
// records (animation cycles learned while an object was visible), the slot
// table (a native stepping of the game's animation scripts) and the object
// cache (every slot's state at each recorded frame of the action replay).
// Snapshots carry them as fixed-layout little-endian images.
#pragma once
#include <cstddef>
#include <cstdint>

struct Ppu;
struct WsSlotEntry;

enum : uint32_t {
  kWsObjectRecordCount = 23,  // slots $0400-$1A00
  kWsSlotCount = 22,          // slots $0500-$1A00
  kWsCacheRecordCount = 512,  // one per replay frame index / 2
  kWsSlotTableImageSize = 704,
  kWsObjectRecordsImageSize = 4048,
  kWsObjectCacheImageSize = 229380,
};

constexpr int kWsHistoryMax = 26;
constexpr int kWsCycleMax = 12;

// What the pass learned about one object while it was visible.
struct WsObjectRecord {
  uint8_t seen;
  int32_t last_x, last_y;  // world position of the previous call
  uint8_t last_valid;
  uint8_t moved;  // moved more than 5 pixels over the position ring
  int32_t ring_x[8], ring_y[8];
  uint8_t ring_count, ring_index;
  int16_t history[kWsHistoryMax];  // frames shown while visible, oldest first
  uint8_t history_length;
  int16_t current;  // the frame being held
  uint16_t hold;    // frames it has been held (saturates)
  uint16_t period;  // learned hold time per frame, 1..5 (0 = not yet)
  int16_t cycle[kWsCycleMax];
  uint8_t cycle_length;  // 0 or 4..12
  uint8_t cycling, cycle_index;
  uint16_t step_count;
  int16_t output;  // frame last produced by cycling
  int16_t frozen;  // frame the object showed when last seen outside
  uint16_t frozen_count;
};

// The state of one slot at one recorded replay frame.
struct WsCacheSlot {
  uint32_t w00;  // +$00..+$03
  uint16_t w04, w08, w0c, w10, w14, w30, w56;
  uint8_t flag;  // kind set, +$31 bit 7 clear, +$15 bit 7 set
};
struct WsCacheRecord {
  uint16_t start, end;  // replay data $7F:start..end-1
  uint32_t hash;        // FNV-1a 32 of those bytes
  WsCacheSlot slot[kWsSlotCount];
};

// ---- The pass ------------------------------------------------------------------------
// The match object pass over the frame's WRAM view: writes the extra objects
// into OAM (their tiles into VRAM, both inside the widescreen swap) and fills
// the 128-bit map of override block 2. Writes nothing when the swap cannot
// be opened for this PPU.
void ws_object_pass(Ppu *ppu, uint8_t *wram_view, const uint8_t *rom, uint32_t rom_size, int32_t columns,
                    uint8_t override2[16]);
// The frame slot A ($0500-$1A00) shows this frame, worked out as the pass
// does (learning, native script stepping, off-screen cycling, the replay
// cache; in replay playback simply +$14); also stored in the slot-frame table.
uint16_t ws_object_frame(Ppu *ppu, uint8_t *wram_view, uint16_t slot, const uint8_t *rom, uint32_t rom_size);
// Slot-frame table: the frame of each slot computed this frame (0 = none).
// Cleared when the frame's WRAM view is taken, which also drops what was
// worked out from the previous view.
uint16_t ws_slot_frame(uint16_t slot);
void ws_slot_frame_store(uint16_t slot, uint16_t frame);
void ws_slot_frames_clear(void);

// ---- Learning (object records, slots $0400-$1A00) ------------------------------------
bool ws_object_inside(int32_t x, int32_t y);
void ws_learn_animation(uint16_t slot, int32_t x, int32_t y, int32_t world_x, int32_t world_y, uint16_t frame);
uint16_t ws_offscreen_frame(uint16_t slot, int32_t x, int32_t y, uint16_t frame);
void ws_forget_object(uint16_t slot);
const WsObjectRecord *ws_object_record(uint16_t slot);  // null outside the slots
void ws_object_records_clear(void);

// ---- Native script stepping (slot table, slots $0500-$1A00) --------------------------
// True with *frame the frame to show; false when the script cannot be
// followed (the caller then falls back to off-screen cycling).
bool ws_step_anim_script(uint16_t slot, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, bool inside,
                         uint16_t *frame);
void ws_slot_entry_clear(uint16_t slot);
const WsSlotEntry *ws_slot_entry(uint16_t slot);  // null outside the slots
void ws_slot_table_clear(void);

// ---- Replay object cache ------------------------------------------------------------------
// The routine hooks' step (every routine entry, bit 23 set): the game's
// replay reset ($8B:A997) empties the cache, $8B:AE80 takes the replay key
// and the recorder ($8B:AAFD) captures the slots of the frame it recorded.
// Any other address returns at once.
void ws_object_cache_step(const uint8_t *wram, uint32_t address);
// Key of the record the recorder filled for replay frame index i, or -1.
int32_t ws_replay_key(uint16_t frame_index);
// Record key / 2 is usable with the WRAM image: its data is still in place.
// The answer for the frame's view is remembered until the view changes.
bool ws_replay_record_valid(const uint8_t *wram, uint16_t key);
void ws_replay_validity_forget(void);
// Replay playback: slots the game hides come back from the record of key
// (written into the frame's WRAM view only).
void ws_replay_cache_apply(uint16_t key);
// Stores frame as the +$14 of slot's sub-record in the record the view's
// replay frame index names, when that record is valid.
void ws_replay_cache_store_frame(uint16_t slot, uint16_t frame);
const WsCacheRecord *ws_cache_record(uint32_t index);  // null beyond 511
void ws_object_cache_reset(void);

// ---- Snapshot images -------------------------------------------------------------------
// Capture zeroes the buffer and writes the image; check tests the length and
// every rule without changing anything; restore checks the whole image first
// and applies it only when all of it passes.
void ws_slot_table_capture(uint8_t out[kWsSlotTableImageSize]);
bool ws_slot_table_check(const uint8_t *image, size_t length);
bool ws_slot_table_restore(const uint8_t *image, size_t length);
void ws_object_records_capture(uint8_t out[kWsObjectRecordsImageSize]);
bool ws_object_records_check(const uint8_t *image, size_t length);
bool ws_object_records_restore(const uint8_t *image, size_t length);
void ws_object_cache_capture(uint8_t out[kWsObjectCacheImageSize]);
bool ws_object_cache_check(const uint8_t *image, size_t length);
bool ws_object_cache_restore(const uint8_t *image, size_t length);
