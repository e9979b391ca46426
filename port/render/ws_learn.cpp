// What the object pass learns from frame to frame. The game stops animating
// an object once it leaves its 256 columns, so the picture in the extra
// columns would show frozen runners. Two remedies, tried in this order:
// - the slot table follows the game's own animation script natively while
//   the game has frozen the object (only for the handlers whose timing the
//   script alone decides);
// - the object records learn each object's cycle of frames while it is
//   visible and replay that cycle, at the learned pace, once it stands
//   frozen outside.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "port/common/le_bytes.h"
#include "port/render/widescreen.h"
#include "port/render/ws_objects.h"
#include "port/render/ws_sprites.h"
#include "port/common/le_bytes.h"
#include "port/wram/services.h"
#include "port/wram/ball_states.h"

namespace {

// Bank that the per-frame hold bytes are read from when a slot's duration word is a table address.
constexpr uint8_t kAnimBank = 0x82;
constexpr int kMovedDistance = 5;  // pixels over the ring that count as running
constexpr int kJumpDistance = 32;  // a bigger step between calls restarts the ring

WsObjectRecord g_records[kWsObjectRecordCount];
WsSlotEntry g_slots[kWsSlotCount];

// Record of a slot page $0400-$1A00 (low byte 0), else null.
WsObjectRecord *record_of(uint16_t slot) {
  // With the low byte required to be zero, the shift gives one index per page: $0400 is record 0,
  // $0700 is record 3 and $1A00 is record 22, the last one.
  if (slot < kBallPage || slot > kTeam2LastPage + 0xFF || (slot & 0xFF)) return nullptr;
  return &g_records[(slot - kBallPage) >> 8];
}

WsSlotEntry *entry_of(uint16_t slot) {
  // This table starts one page later than the records, so the same slot has different indexes in
  // the two: $0500 is record 1 but entry 0. The ball page has no entry here.
  if (slot < kFirstPlayerPage || slot > kTeam2LastPage + 0xFF || (slot & 0xFF)) return nullptr;
  return &g_slots[(slot - kFirstPlayerPage) >> 8];
}

void history_append(WsObjectRecord &r, int16_t f) {
  // A full history drops its oldest frame and keeps the order oldest first, which the period
  // search relies on. The 26 places hold two rounds of the longest cycle, 2 * 12 = 24.
  if (r.history_length >= kWsHistoryMax) {
    std::memmove(r.history, r.history + 1, (kWsHistoryMax - 1) * sizeof r.history[0]);
    r.history_length = kWsHistoryMax - 1;
  }
  r.history[r.history_length++] = f;
}

// The shortest P in 4..12 whose last P frames repeat the P before them.
int repeating_period(const WsObjectRecord &r) {
  const int n = r.history_length;
  // Trying short periods first keeps a cycle of 4 from being taken for one of 8. With 8 frames in
  // the history only p = 4 can be tested, comparing entries 4..7 with 0..3. A loop of 2 frames is
  // found as 4, and a loop of 3 as 6.
  for (int p = 4; p <= kWsCycleMax; p++) {
    if (n < 2 * p) break;
    if (std::memcmp(r.history + n - p, r.history + n - 2 * p, (size_t)p * sizeof r.history[0]) == 0) return p;
  }
  return 0;
}

// The eleven animation words of a slot as the table keeps them.
void read_words(const uint8_t *w, uint16_t s, WsSlotEntry *out) {
  out->frame = le_get16(w + (s + 0x14u));
  out->hold = le_get16(w + (s + 0x16u));
  out->duration = le_get16(w + (s + 0x18u));
  out->position = le_get16(w + (s + 0x1Au));
  out->table = le_get16(w + (s + 0x1Cu));
  out->index = le_get16(w + (s + 0x2Eu));
  out->data32 = le_get16(w + (s + 0x32u));
  out->handler = le_get16(w + (s + 0x92u));
  out->data54 = le_get16(w + (s + 0x54u));
  out->marks = le_get16(w + (s + 0x1Eu));
  out->kind = w[s + 0x30u];
}

// Compares only the words copied from the game. The active flag and the native state are left out,
// because native stepping moves them on while the game's words stand still.
bool same_words(const WsSlotEntry &a, const WsSlotEntry &b) {
  return a.frame == b.frame && a.hold == b.hold && a.duration == b.duration && a.position == b.position &&
         a.table == b.table && a.index == b.index && a.data32 == b.data32 && a.handler == b.handler &&
         a.data54 == b.data54 && a.marks == b.marks && a.kind == b.kind;
}

// Whether the object's handler advances its frames by the script's timing
// alone, so that stepping the script natively shows what the game would.
bool handler_steps(const WsSlotEntry &w, const uint8_t *wram, uint16_t s) {
  // Bit 15 of the duration tells two timings apart: set, the word is the address of a table with
  // one hold byte per frame; clear, it is itself the hold for each frame.
  const bool table = (w.duration & 0x8000) != 0;
  switch (w.handler) {
    case 0xBD27:
    case 0xBECF:
    case 0xC007: return table;
    case 0xBE70:
    case 0xBF3F: return !table;
    case 0xBDD4: return !table && (int16_t)w.data54 >= 0;
    // Byte +$55 is the high byte of the word at +$54, so this tests bit 9 of that word.
    case 0xC0E7: return !table && (wram[s + 0x55u] & 2) != 0;
    default: return false;
  }
}

}  // namespace

// ---- Object records --------------------------------------------------------------------

bool ws_object_inside(int32_t x, int32_t y) { return (uint32_t)x < 288u && (uint32_t)(y + 32) < 320u; }

void ws_forget_object(uint16_t slot) {
  if (WsObjectRecord *r = record_of(slot)) *r = WsObjectRecord{};
}

const WsObjectRecord *ws_object_record(uint16_t slot) { return record_of(slot); }

void ws_object_records_clear(void) { std::memset(g_records, 0, sizeof g_records); }

// Runs before ws_offscreen_frame for the same slot and frame, which uses the moved flag set here.
// Position is tracked on every call with a frame, but frames are learned only while the object is
// inside.
void ws_learn_animation(uint16_t slot, int32_t x, int32_t y, int32_t wx, int32_t wy, uint16_t frame) {
  WsObjectRecord *rp = record_of(slot);
  if (!rp) return;
  WsObjectRecord &r = *rp;
  if (frame == 0) {
    r = WsObjectRecord{};
    return;
  }
  const int16_t f = (int16_t)frame;
  // A jump of more than 32 pixels, x and y distances added, empties the ring, so a repositioned
  // object does not count as running.
  if (r.last_valid && std::abs(wx - r.last_x) + std::abs(wy - r.last_y) > kJumpDistance) r.ring_count = 0;
  // Finds the oldest stored position before the new one overwrites it. With ring_index 3 and
  // ring_count 2 it is entry 1; with a full ring it is entry 3 itself, the position of eight calls
  // ago. An empty ring gives moved = 0.
  const int oldest = (r.ring_index - r.ring_count + 8) & 7;
  r.moved = r.ring_count > 0 && std::abs(wx - r.ring_x[oldest]) + std::abs(wy - r.ring_y[oldest]) > kMovedDistance;
  r.ring_x[r.ring_index] = wx;
  r.ring_y[r.ring_index] = wy;
  r.ring_index = (uint8_t)((r.ring_index + 1) & 7);
  if (r.ring_count < 8) r.ring_count++;
  r.last_x = wx;
  r.last_y = wy;
  r.last_valid = 1;
  // Outside, the game's frame may be frozen, so it must not enter the history or stretch the
  // learned hold.
  if (!ws_object_inside(x, y)) return;

  // Being visible ends any replay. Noting the frame as frozen already here lets the waiting count
  // start on the first call outside if the frame stays the same.
  r.cycling = 0;
  r.output = 0;
  r.frozen = f;
  r.frozen_count = 0;
  if (!r.seen) {
    r.seen = 1;
    r.current = f;
    history_append(r, f);
    r.hold = 0;
    return;
  }
  if (f == r.current) {
    // Saturating keeps a long stand from wrapping round to a small count that would pass the 1..5
    // test below.
    if (r.hold != 0xFFFF) r.hold++;
    return;
  }
  // Only short holds of a moving object teach the pace. The first one is taken as it is, later
  // ones are averaged with the old value and rounded up: hold 4 with period 2 gives (4 + 2 + 1) /
  // 2 = 3.
  if (r.moved && r.hold >= 1 && r.hold <= 5) {
    r.period = r.period == 0 ? r.hold : (uint16_t)std::min(5, (r.hold + r.period + 1) / 2);
  }
  r.current = f;
  r.hold = 0;
  history_append(r, f);
  if (r.history_length < 8) return;
  const int p = repeating_period(r);
  // A loop shown while standing is not stored. When no period is found, the cycle learned earlier
  // stays in place.
  if (p && r.moved && r.period) {
    std::memcpy(r.cycle, r.history + r.history_length - p, (size_t)p * sizeof r.cycle[0]);
    r.cycle_length = (uint8_t)p;
  }
}

// Passes the game's frame through until it has stood still long enough, then walks the learned
// cycle from that frame. Each call counts as one step of time, so it is meant to be called once
// per frame.
uint16_t ws_offscreen_frame(uint16_t slot, int32_t x, int32_t y, uint16_t frame) {
  WsObjectRecord *rp = record_of(slot);
  if (!rp) return frame;
  WsObjectRecord &r = *rp;
  if (frame == 0) {
    r = WsObjectRecord{};
    return 0;
  }
  if (ws_object_inside(x, y)) return frame;
  const int16_t f = (int16_t)frame;
  // A changed frame means the game is still animating the object, so its own frame is shown and
  // the wait starts again.
  if (f != r.frozen) {
    r.frozen = f;
    r.frozen_count = 0;
    r.cycling = 0;
    r.output = 0;
    return frame;
  }
  // Looks for the frozen frame in the cycle. With no cycle learned the loop does not run and the
  // frame is returned unchanged below.
  int at = -1;
  for (int i = 0; i < r.cycle_length && at < 0; i++)
    if (r.cycle[i] == f) at = i;
  if (at < 0) {
    r.cycling = 0;
    r.output = 0;
    return frame;
  }
  // An object that has stopped keeps its frozen frame. frozen_count is kept, so once it moves
  // again the cycle can restart without a new wait.
  if (!r.seen || !r.moved) {
    r.cycling = 0;
    return frame;
  }
  const int p = (r.period >= 1 && r.period <= 5) ? r.period : 3;
  // Waits two calls longer than the pace, so that an ordinary hold is not mistaken for a freeze.
  // With p = 3, five calls return the frame as it is and the sixth starts the cycle.
  if (r.frozen_count < p + 2) {
    r.frozen_count++;
    r.cycling = 0;
    return frame;
  }
  // Starting at the frozen frame's own place in the cycle avoids a visible jump.
  if (!r.cycling) {
    r.cycling = 1;
    r.step_count = 0;
    r.cycle_index = (uint8_t)at;
    r.output = f;
    return frame;
  }
  if (++r.step_count < p) return (uint16_t)r.output;
  r.step_count = 0;
  // The modulo cannot divide by zero, since a match was found above and so the cycle has entries.
  r.cycle_index = (uint8_t)((r.cycle_index + 1) % r.cycle_length);
  r.output = r.cycle[r.cycle_index];
  return (uint16_t)r.output;
}

// ---- Slot table ----------------------------------------------------------------------------

void ws_slot_entry_clear(uint16_t slot) {
  if (WsSlotEntry *e = entry_of(slot)) *e = WsSlotEntry{};
}

const WsSlotEntry *ws_slot_entry(uint16_t slot) { return entry_of(slot); }

void ws_slot_table_clear(void) { std::memset(g_slots, 0, sizeof g_slots); }

// Each call either copies the game's state or moves the native copy on by one frame of time. A
// false result makes ws_object_frame fall back to ws_offscreen_frame; true means that *frame
// stands, even if it is just the game's own frame.
bool ws_step_anim_script(uint16_t slot, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, bool inside,
                         uint16_t *frame) {
  WsSlotEntry *e = entry_of(slot);
  if (!e || !wram || !frame) return false;
  WsSlotEntry now{};
  read_words(wram, slot, &now);
  const uint16_t f = now.frame;
  *frame = f;
  // These durations and holds are not stepped here. The game's frame is kept and the entry
  // dropped, and returning true also keeps the learned cycle out. A table address has bit 15 set,
  // so it is negative as a signed word and passes the first test.
  if (now.kind && f >= 0x8000 && ((int16_t)now.duration > 255 || now.duration == 0 || (int16_t)now.hold < 0)) {
    *e = WsSlotEntry{};
    return true;
  }
  const WsAnimState st = ws_anim_state(wram, slot);
  uint16_t frames[kWsScriptMax];
  int count = 0;
  if (!ws_decode_anim_script(rom, rom_size, &st, frames, &count)) {
    *e = WsSlotEntry{};
    return false;
  }
  // While the object is inside, or when any of the game's words has changed, the native state
  // starts afresh from the game's. Stepping therefore begins at the earliest on the next call that
  // finds the same words.
  if (inside || now.marks == 0 || !e->active || !same_words(*e, now)) {
    now.active = 1;
    now.native_frame = f;
    now.native_hold = (int16_t)now.hold;
    now.native_position = now.position;
    *e = now;
    return true;
  }
  // Returns true with the game's frame, so for other handlers the learned cycle is not used
  // either.
  if (!handler_steps(now, wram, slot)) return true;

  // A hold of 3 shows the current frame for two more calls and advances on the third. A hold of
  // zero or less advances at once.
  if (e->native_hold > 0 && --e->native_hold != 0) {
    *frame = e->native_frame;
    return true;
  }
  // The position is a byte offset into a list of words, so position 6 is frame 3. It is checked
  // against the decoded count before frames is read.
  const int index = e->native_position / 2;
  if (index >= count) {
    *e = WsSlotEntry{};
    return false;
  }
  int16_t hold = (int16_t)now.duration;
  if (now.duration & 0x8000) {
    uint8_t b;
    // The table has one byte per frame, indexed by frame number and not by byte offset: duration
    // $9000 and index 3 read $9003.
    if (!ws_rom_byte(rom, rom_size, kAnimBank, (uint32_t)now.duration + (uint32_t)index, &b)) {
      *e = WsSlotEntry{};
      return false;
    }
    hold = b;
  }
  e->native_hold = hold;
  e->native_frame = frames[index];
  // After the last frame the script starts over: with four frames the positions run 0, 2, 4, 6, 0.
  // The copied game words in the entry stay untouched, so the next comparison still matches.
  e->native_position = index + 1 == count ? 0 : (uint16_t)(e->native_position + 2);
  *frame = e->native_frame;
  return true;
}

// ---- Snapshot images ------------------------------------------------------------------------

namespace {

// The sizes multiply out to the image constants: 32 * 22 = 704 here and 176 * 23 = 4048 for the
// records.
constexpr size_t kEntryBytes = 32;
constexpr size_t kRecordBytes = 176;

// Positions must be even because they are halved to index words.
bool script_position_ok(uint16_t v) { return !(v & 1) && v <= 128; }

// Decodes one slot-table entry; false when a rule fails.
bool decode_entry(const uint8_t *p, WsSlotEntry *e) {
  // Byte 0 is the active flag and the three bytes after it are padding that must be zero.
  if (p[0] > 1 || p[1] || p[2] || p[3]) return false;
  e->active = p[0];
  e->frame = le_get16(p + 4);
  e->hold = le_get16(p + 6);
  e->duration = le_get16(p + 8);
  e->position = le_get16(p + 10);
  e->table = le_get16(p + 12);
  e->index = le_get16(p + 14);
  e->data32 = le_get16(p + 16);
  e->handler = le_get16(p + 18);
  e->data54 = le_get16(p + 20);
  e->marks = le_get16(p + 22);
  e->kind = le_get16(p + 24);
  e->native_frame = le_get16(p + 26);
  e->native_hold = (int16_t)le_get16(p + 28);
  e->native_position = le_get16(p + 30);
  return script_position_ok(e->position) && e->index <= 7 && e->kind <= 255 && script_position_ok(e->native_position);
}

// Decodes one object record; false when a rule fails.
bool decode_record(const uint8_t *p, WsObjectRecord *r) {
  *r = WsObjectRecord{};
  r->seen = p[0];
  r->last_x = (int32_t)le_get32(p + 1);
  r->last_y = (int32_t)le_get32(p + 5);
  r->last_valid = p[9];
  r->moved = p[10];
  for (int j = 0; j < 8; j++) {
    // Each ring entry takes eight bytes, x and then y, so the last one ends at byte 74. Many
    // fields lie at odd offsets, hence the byte-wise readers.
    r->ring_x[j] = (int32_t)le_get32(p + 11 + 8 * j);
    r->ring_y[j] = (int32_t)le_get32(p + 15 + 8 * j);
  }
  r->ring_count = p[75];
  r->ring_index = p[76];
  for (int j = 0; j < kWsHistoryMax; j++) r->history[j] = (int16_t)le_get16(p + 77 + 2 * j);
  r->history_length = p[129];
  r->current = (int16_t)le_get16(p + 130);
  r->hold = le_get16(p + 132);
  r->period = le_get16(p + 134);
  for (int j = 0; j < kWsCycleMax; j++) r->cycle[j] = (int16_t)le_get16(p + 136 + 2 * j);
  r->cycle_length = p[160];
  r->cycling = p[161];
  r->cycle_index = p[162];
  r->step_count = le_get16(p + 163);
  r->output = (int16_t)le_get16(p + 165);
  r->frozen = (int16_t)le_get16(p + 167);
  r->frozen_count = le_get16(p + 169);
  for (int j = 171; j < 176; j++)
    if (p[j]) return false;
  // The limits keep later indexing inside the arrays, and a cycling record must point into its own
  // cycle. The counters follow from a period of at most 5: step_count returns to 0 on reaching it,
  // so 4 is the highest stored, and frozen_count stops at 5 + 2 = 7.
  return r->seen <= 1 && r->last_valid <= 1 && r->moved <= 1 && r->ring_count <= 8 && r->ring_index <= 7 &&
         r->history_length <= kWsHistoryMax && r->period <= 5 &&
         (r->cycle_length == 0 || (r->cycle_length >= 4 && r->cycle_length <= kWsCycleMax)) && r->cycling <= 1 &&
         r->cycle_index <= 11 && (!r->cycling || r->cycle_index < r->cycle_length) && r->step_count <= 4 &&
         r->frozen_count <= 7;
}

}  // namespace

void ws_slot_table_capture(uint8_t out[kWsSlotTableImageSize]) {
  // Clearing first leaves the padding bytes zero, as decode_entry demands.
  std::memset(out, 0, kWsSlotTableImageSize);
  for (size_t k = 0; k < kWsSlotCount; k++) {
    uint8_t *p = out + kEntryBytes * k;
    const WsSlotEntry &e = g_slots[k];
    p[0] = e.active;
    // The game's eleven words as last synchronised, then the native state.
    const uint16_t words[14] = {e.frame,
                                e.hold,
                                e.duration,
                                e.position,
                                e.table,
                                e.index,
                                e.data32,
                                e.handler,
                                e.data54,
                                e.marks,
                                e.kind,
                                e.native_frame,
                                (uint16_t)e.native_hold,
                                e.native_position};
    // The 14 words fill bytes 4 to 31, and their order must match the offsets in decode_entry.
    for (int i = 0; i < 14; i++) le_put16(p + 4 + 2 * i, words[i]);
  }
}

bool ws_slot_table_check(const uint8_t *image, size_t length) {
  if (!image || length != kWsSlotTableImageSize) return false;
  // Decoding goes into a scratch entry, because decode_entry writes its fields before it has
  // tested them all.
  WsSlotEntry scratch;
  for (size_t k = 0; k < kWsSlotCount; k++)
    if (!decode_entry(image + kEntryBytes * k, &scratch)) return false;
  return true;
}

bool ws_slot_table_restore(const uint8_t *image, size_t length) {
  // The full check comes first, so a bad entry late in the image cannot leave the table half
  // replaced. The second decoding repeats the same tests, so its result needs no look.
  if (!ws_slot_table_check(image, length)) return false;
  for (size_t k = 0; k < kWsSlotCount; k++) decode_entry(image + kEntryBytes * k, &g_slots[k]);
  return true;
}

void ws_object_records_capture(uint8_t out[kWsObjectRecordsImageSize]) {
  // Bytes 171 to 175 of each record are not written below and must read as zero in decode_record.
  std::memset(out, 0, kWsObjectRecordsImageSize);
  for (size_t k = 0; k < kWsObjectRecordCount; k++) {
    uint8_t *p = out + kRecordBytes * k;
    const WsObjectRecord &r = g_records[k];
    p[0] = r.seen;
    le_put32(p + 1, (uint32_t)r.last_x);
    le_put32(p + 5, (uint32_t)r.last_y);
    p[9] = r.last_valid;
    p[10] = r.moved;
    for (int j = 0; j < 8; j++) {
      le_put32(p + 11 + 8 * j, (uint32_t)r.ring_x[j]);
      le_put32(p + 15 + 8 * j, (uint32_t)r.ring_y[j]);
    }
    p[75] = r.ring_count;
    p[76] = r.ring_index;
    for (int j = 0; j < kWsHistoryMax; j++) le_put16(p + 77 + 2 * j, (uint16_t)r.history[j]);
    p[129] = r.history_length;
    le_put16(p + 130, (uint16_t)r.current);
    le_put16(p + 132, r.hold);
    le_put16(p + 134, r.period);
    for (int j = 0; j < kWsCycleMax; j++) le_put16(p + 136 + 2 * j, (uint16_t)r.cycle[j]);
    p[160] = r.cycle_length;
    p[161] = r.cycling;
    p[162] = r.cycle_index;
    le_put16(p + 163, r.step_count);
    le_put16(p + 165, (uint16_t)r.output);
    le_put16(p + 167, (uint16_t)r.frozen);
    le_put16(p + 169, r.frozen_count);
  }
}

bool ws_object_records_check(const uint8_t *image, size_t length) {
  if (!image || length != kWsObjectRecordsImageSize) return false;
  WsObjectRecord scratch;
  for (size_t k = 0; k < kWsObjectRecordCount; k++)
    if (!decode_record(image + kRecordBytes * k, &scratch)) return false;
  return true;
}

bool ws_object_records_restore(const uint8_t *image, size_t length) {
  // As with the slot table, the live records are overwritten only after every record in the image
  // has passed.
  if (!ws_object_records_check(image, length)) return false;
  for (size_t k = 0; k < kWsObjectRecordCount; k++) decode_record(image + kRecordBytes * k, &g_records[k]);
  return true;
}
