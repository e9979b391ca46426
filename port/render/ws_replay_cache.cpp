// The replay object cache. While the game records its action replay, the
// routine hooks capture every slot's position, frame and kind at each
// recorded frame; when the replay plays back, the game hides the objects it
// does not replay, and the cache puts them back into the frame's WRAM view so
// the extra columns show them. A record is used only while the replay data
// it was taken with is still in place (same start word, same bytes).
#include <cstring>

#include "port/bridge/bridge_services.h"
#include "port/common/le_bytes.h"
#include "port/render/widescreen.h"
#include "port/render/ws_objects.h"
#include "port/render/ws_sprites.h"
#include "runtime/core/dispatch.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/action_replay.h"
#include "port/wram/services.h"

namespace {

constexpr uint32_t kBank7F = wram_index(0x7F0000);  // where bank $7F starts in the buffer
constexpr uint16_t kDataStart = 0x0400;  // replay data $7F:0400..$7F:76FF
constexpr uint16_t kDataLimit = 0x7701;

WsCacheRecord g_cache[kWsCacheRecordCount];

// Validity of one record against the current frame's WRAM view, worked out
// once per frame (a record's check hashes up to $7300 bytes).
struct ValidityMemo {
  const uint8_t *wram;
  int32_t key;
  bool valid;
} g_memo = {nullptr, -1, false};

bool record_in_range(const WsCacheRecord &r) { return (r.start >> 8) >= 4 && r.start < r.end && r.end < kDataLimit; }

void capture_slot(const uint8_t *w, uint32_t s, WsCacheSlot *out) {
  out->w00 = (uint32_t)le_get16(w + s) | (uint32_t)le_get16(w + (s + 2)) << 16;
  out->w04 = le_get16(w + (s + 0x04));
  out->w08 = le_get16(w + (s + 0x08));
  out->w0c = le_get16(w + (s + 0x0C));
  out->w10 = le_get16(w + (s + 0x10));
  out->w14 = le_get16(w + (s + 0x14));
  out->w30 = le_get16(w + (s + 0x30));
  out->w56 = le_get16(w + (s + 0x56));
  out->flag = (out->w30 != 0 && !(w[s + 0x31] & 0x80) && (w[s + 0x15] & 0x80)) ? 1 : 0;
}

void put16(uint8_t *w, uint32_t a, uint16_t v) {
  w[a] = (uint8_t)v;
  w[a + 1] = (uint8_t)(v >> 8);
}

// The recorder has just written replay frame index $18A4: keep every slot.
void capture_frame(const uint8_t *w) {
  const uint16_t i = le_get16(w + kReplayNextSlot);
  const int32_t key = ws_replay_key(i);
  if (key < 0) return;
  WsCacheRecord &r = g_cache[key / 2];
  r = WsCacheRecord{};
  const uint16_t start = le_get16(w + (kBank7F + (uint32_t)key));
  const uint16_t end = le_get16(w + kReplayWritePtr);
  if (start < kDataStart || !(start < end && end < kDataLimit)) return;
  r.start = start;
  r.end = end;
  r.hash = fnv1a32_bytes(w + kBank7F + start, (size_t)(end - start));
  for (uint32_t k = 0; k < kWsSlotCount; k++) capture_slot(w, kFirstPlayerPage + 0x100 * k, &r.slot[k]);
  ws_replay_validity_forget();
}

}  // namespace

void ws_replay_validity_forget(void) { g_memo = {nullptr, -1, false}; }

int32_t ws_replay_key(uint16_t i) {
  if ((i & 1) || (i >> 8) >= 4) return -1;
  return (int32_t)((i + 0x3FE) & 0x3FE);
}

bool ws_replay_record_valid(const uint8_t *w, uint16_t key) {
  if (!w || (key & 1) || key >= 0x0400) return false;
  if (g_memo.wram == w && g_memo.key == key) return g_memo.valid;
  const WsCacheRecord &r = g_cache[key / 2];
  const bool valid = record_in_range(r) && le_get16(w + (kBank7F + key)) == r.start &&
                     fnv1a32_bytes(w + kBank7F + r.start, (size_t)(r.end - r.start)) == r.hash;
  // Only the frame's view is remembered: live WRAM changes under the game.
  if (g_ws.view_valid && w == g_ws.view) g_memo = {w, key, valid};
  return valid;
}

void ws_object_cache_step(const uint8_t *w, uint32_t address) {
  switch (address) {
    case 0x8BA997:  // the game resets its replay
      ws_object_cache_reset();
      return;
    case 0x8BAE80:
      if (w) g_ws.key_b = le_get16(w + kReplayPlaySlot);
      return;
    case 0x8BAAFD:  // the replay recorder
      if (w) capture_frame(w);
      return;
    default: return;
  }
}

void ws_replay_cache_apply(uint16_t key) {
  if (!g_ws.view_valid) return;
  uint8_t *w = g_ws.view;
  if (le_get16(w + kGameMode) != 0x13 || !ws_replay_record_valid(w, key)) return;
  const WsCacheRecord &r = g_cache[key / 2];
  for (uint32_t k = 0; k < kWsSlotCount; k++) {
    const uint32_t s = kFirstPlayerPage + 0x100 * k;
    const WsCacheSlot &c = r.slot[k];
    if (!(w[s + 0x1E] || w[s + 0x1F]) || !c.flag) continue;
    put16(w, s + 0x04, c.w04);
    put16(w, s, (uint16_t)c.w00);
    put16(w, s + 0x02, (uint16_t)(c.w00 >> 16));
    put16(w, s + 0x08, c.w08);
    put16(w, s + 0x0C, c.w0c);
    put16(w, s + 0x12, c.w0c);
    put16(w, s + 0x10, c.w10);
    put16(w, s + 0x14, c.w14);
    put16(w, s + 0x30, c.w30);
    put16(w, s + 0x56, c.w56);
    put16(w, s + 0x1E, 0);
  }
}

void ws_replay_cache_store_frame(uint16_t slot, uint16_t frame) {
  if (!g_ws.view_valid || slot < kFirstPlayerPage || slot > kTeam2LastPage || (slot & 0xFF)) return;
  const uint8_t *w = g_ws.view;
  const int32_t key = ws_replay_key(le_get16(w + kReplayNextSlot));
  if (key < 0 || !ws_replay_record_valid(w, (uint16_t)key)) return;
  g_cache[key / 2].slot[(slot - kFirstPlayerPage) >> 8].w14 = frame;
}

const WsCacheRecord *ws_cache_record(uint32_t index) { return index < kWsCacheRecordCount ? &g_cache[index] : nullptr; }

void ws_object_cache_reset(void) {
  std::memset(g_cache, 0, sizeof g_cache);
  g_ws.key_a = g_ws.key_b = 0xFFFF;
  ws_replay_validity_forget();
}

// ---- Snapshot image ---------------------------------------------------------------------------

namespace {

constexpr size_t kRecordBytes = 448;
constexpr size_t kSubBytes = 20;

bool key_ok(uint16_t key) { return key == 0xFFFF || (!(key & 1) && key < 0x0400); }

bool record_image_ok(const uint8_t *p) {
  const uint16_t start = le_get16(p), end = le_get16(p + 2);
  if (start == 0) {
    for (size_t i = 0; i < kRecordBytes; i++)
      if (p[i]) return false;
    return true;
  }
  if ((start >> 8) < 4 || !(start < end) || end > 0x7700) return false;
  for (size_t k = 0; k < kWsSlotCount; k++)
    if (le_get16(p + 8 + kSubBytes * k + 18) > 1) return false;
  return true;
}

}  // namespace

void ws_object_cache_capture(uint8_t out[kWsObjectCacheImageSize]) {
  std::memset(out, 0, kWsObjectCacheImageSize);
  le_put16(out, g_ws.key_b);
  for (size_t r = 0; r < kWsCacheRecordCount; r++) {
    uint8_t *p = out + 4 + kRecordBytes * r;
    const WsCacheRecord &c = g_cache[r];
    le_put16(p, c.start);
    le_put16(p + 2, c.end);
    le_put32(p + 4, c.hash);
    for (size_t k = 0; k < kWsSlotCount; k++) {
      uint8_t *q = p + 8 + kSubBytes * k;
      const WsCacheSlot &s = c.slot[k];
      le_put32(q, s.w00);
      le_put16(q + 4, s.w04);
      le_put16(q + 6, s.w08);
      le_put16(q + 8, s.w0c);
      le_put16(q + 10, s.w10);
      le_put16(q + 12, s.w14);
      le_put16(q + 14, s.w30);
      le_put16(q + 16, s.w56);
      q[18] = s.flag;
    }
  }
}

bool ws_object_cache_check(const uint8_t *image, size_t length) {
  if (!image || length != kWsObjectCacheImageSize) return false;
  if (!key_ok(le_get16(image)) || le_get16(image + 2) != 0) return false;
  for (size_t r = 0; r < kWsCacheRecordCount; r++)
    if (!record_image_ok(image + 4 + kRecordBytes * r)) return false;
  return true;
}

bool ws_object_cache_restore(const uint8_t *image, size_t length) {
  if (!ws_object_cache_check(image, length)) return false;
  for (size_t r = 0; r < kWsCacheRecordCount; r++) {
    const uint8_t *p = image + 4 + kRecordBytes * r;
    WsCacheRecord &c = g_cache[r];
    c.start = le_get16(p);
    c.end = le_get16(p + 2);
    c.hash = le_get32(p + 4);
    for (size_t k = 0; k < kWsSlotCount; k++) {
      const uint8_t *q = p + 8 + kSubBytes * k;
      WsCacheSlot &s = c.slot[k];
      s.w00 = le_get32(q);
      s.w04 = le_get16(q + 4);
      s.w08 = le_get16(q + 6);
      s.w0c = le_get16(q + 8);
      s.w10 = le_get16(q + 10);
      s.w14 = le_get16(q + 12);
      s.w30 = le_get16(q + 14);
      s.w56 = le_get16(q + 16);
      s.flag = q[18];
    }
  }
  g_ws.key_a = g_ws.key_b = le_get16(image);
  ws_replay_validity_forget();
  return true;
}
