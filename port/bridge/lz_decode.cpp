#include "port/bridge/lz_decode.h"

#include <cstring>

namespace {

// Output side: the destination with its limit and the history ring that
// every produced byte also enters.
struct LzOut {
  uint8_t *dst;
  size_t limit;
  size_t count;
  uint8_t ring[kLzRingSize];
  size_t ring_pos;

  bool full() const { return count >= limit; }
  void put(uint8_t v) {
    dst[count++] = v;
    ring[ring_pos] = v;
    ring_pos = (ring_pos + 1) & (kLzRingSize - 1);
  }
  // n copies of v, stopping at the limit.
  void fill(uint8_t v, size_t n) {
    for (size_t i = 0; i < n && !full(); i++) put(v);
  }
};

}  // namespace

bool lz_decode(const uint8_t *src, size_t available, uint8_t *dst, size_t limit, size_t *out_count, bool *out_flag) {
  if (!src || !dst || available < 2 || limit == 0) return false;
  const uint16_t header = (uint16_t)(src[0] | src[1] << 8);
  const size_t length = header & 0x7FFF;
  if (out_flag) *out_flag = (header & 0x8000) != 0;
  if (length < 3 || length > available) return false;

  LzOut out;
  out.dst = dst;
  out.limit = limit;
  out.count = 0;
  memset(out.ring, 0, sizeof out.ring);
  out.ring_pos = 0;

  size_t in = 2;
  while (in < length && !out.full()) {
    const uint8_t c = src[in++];
    if (c < 0x80) {  // history copy
      if (in >= length) break;
      const uint8_t b = src[in++];
      size_t from = ((((size_t)(c & 3) << 8) | b) + 33) & (kLzRingSize - 1);
      const size_t n = (size_t)(c >> 2) + 2;
      for (size_t i = 0; i < n && !out.full(); i++) {
        // A copy may read bytes it has just written: the ring is updated by put().
        const uint8_t v = out.ring[from];
        from = (from + 1) & (kLzRingSize - 1);
        out.put(v);
      }
    } else if (c < 0xA0) {  // literal run
      const size_t n = c & 0x1F;
      for (size_t i = 0; i < n && !out.full() && in < length; i++) out.put(src[in++]);
    } else if (c < 0xC0) {  // zero-interleaved run
      const size_t n = (size_t)(c & 0x1F) + 2;
      for (size_t i = 0; i < n; i++) {
        if (out.count + 2 > out.limit || in >= length) break;
        out.put(0);
        out.put(src[in++]);
      }
    } else if (c < 0xE0) {  // repeated byte
      if (in >= length) break;
      out.fill(src[in++], (size_t)(c & 0x1F) + 2);
    } else if (c < 0xFF) {  // short zero run
      out.fill(0, (size_t)(c & 0x1F) + 2);
    } else {  // long zero run
      if (in >= length) break;
      out.fill(0, (size_t)src[in++] + 2);
    }
  }
  if (out_count) *out_count = out.count;
  return true;
}

void lz_interleave_groups(uint8_t *bytes, size_t count) {
  if (!bytes) return;
  for (size_t g = 0; g + 16 <= count; g += 16) {
    uint8_t old[16];
    memcpy(old, bytes + g, 16);
    for (int j = 0; j < 8; j++) {
      bytes[g + 2 * j] = old[j];
      bytes[g + 2 * j + 1] = old[8 + j];
    }
  }
}
