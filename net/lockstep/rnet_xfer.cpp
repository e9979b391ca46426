// Lockstep state transfer: one blob from the host to the guest in chunks of
// 1,120 bytes inside a sliding window, acknowledged by the length held
// without gaps, checked against an FNV-1a-32 digest. Go-back-N on time-out;
// on ICE paths the window adapts to loss.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/lockstep/rnet_session.h"

namespace {

bool on_ice(const RnetSession *s) { return s->transport.mode == RNET_TRANSPORT_ICE; }
uint32_t min_u32(uint32_t a, uint32_t b) { return a < b ? a : b; }
uint32_t max_u32(uint32_t a, uint32_t b) { return a > b ? a : b; }

// An ICE link starts from what earlier transfers learned, but never below 32,768 bytes and 16
// chunks: a learned window of 8,192 after heavy loss still starts at 32,768. A direct link uses
// fixed values, which the loss and growth steps leave alone.
void set_start_window(RnetSession *s) {
  RnetXfer &x = s->xfer;
  if (on_ice(s)) {
    x.window = x.learned_window ? x.learned_window : 32768;
    x.window = min_u32(max_u32(x.window, 32768), 262144);
    x.chunks = x.learned_chunks ? x.learned_chunks : 16;
    x.chunks = min_u32(max_u32(x.chunks, 16), 64);
    x.timeout = 80;
  } else {
    x.window = 262144;
    x.chunks = 128;
    x.timeout = 40;
  }
}

// The time is stamped only when a packet was built, because the pump spaces its repeats by
// last_begin.
void send_begin(RnetSession *s, uint64_t now) {
  RnetXfer &x = s->xfer;
  uint8_t buf[RNET_SMALL_PACKET];
  const int n = rnet_build_xfer_begin(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot, x.op,
                                      x.value, x.id, x.size, x.digest);
  if (n > 0) {
    rnet_send(s, buf, n);
    x.last_begin = now;
  }
}

// `count` is the length held without gaps, so a later acknowledgement covers a lost one. On the
// guest last_ack paces acknowledgements; on the host the same field holds the start of the running
// time-out.
void send_ack(RnetSession *s, uint32_t id, uint32_t count) {
  uint8_t buf[RNET_SMALL_PACKET];
  rnet_send(s, buf,
            rnet_build_xfer_ack(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot, id, count));
  s->xfer.last_ack = rnet_now(s);
}

// Clears the transfer but the learned values and the finished id.
void clear(RnetXfer &x) {
  free(x.buffer);
  const uint32_t lw = x.learned_window, lc = x.learned_chunks, fin = x.finished_id, counter = x.id_counter;
  const uint32_t fin_size = x.finished_size;
  const uint32_t accept = x.accept, cap = x.accept_cap;
  // Zeroing also drops the freed pointer, so clearing twice is harmless, and sets last_begin and
  // last_progress to 0, which the pump reads as "not yet sent".
  memset(&x, 0, sizeof x);
  x.learned_window = lw;
  x.learned_chunks = lc;
  x.finished_id = fin;
  x.finished_size = fin_size;
  x.id_counter = counter;
  x.accept = accept;
  x.accept_cap = cap;
}

// Moves `received` over the chunks now held in a row. With 3,000 bytes (three chunks) and chunks 0
// and 2 held, it stands at 1,120; when chunk 1 arrives it passes 2,240 and ends at 3,000, the last
// step cut to the size.
void advance(RnetXfer &x) {
  const uint32_t n = (x.size + RNET_CHUNK_BYTES - 1) / RNET_CHUNK_BYTES;
  uint32_t i = x.received / RNET_CHUNK_BYTES;
  while (i < n && i < RNET_XFER_CHUNKS && (x.map[i / 8] >> (i % 8)) & 1) {
    x.received = min_u32((i + 1) * RNET_CHUNK_BYTES, x.size);
    i++;
  }
}

}  // namespace

void rnet_xfer_release(RnetSession *s) {
  if (s) clear(s->xfer);
}

// The permission survives clear(), so it holds for later transfers until it is changed here. It is
// checked only when a new transfer begins; one already running goes on.
void rnet_xfer_allow(RnetSession *s, int allow, uint32_t cap) {
  if (!s) return;
  s->xfer.accept = allow ? 1 : 0;
  s->xfer.accept_cap = cap > (uint32_t)RNET_XFER_MAX ? (uint32_t)RNET_XFER_MAX : cap;
}

// Host only, one transfer at a time: a completed one still counts as active until
// rnet_xfer_finish. The transfer sends from its own copy, so the caller's bytes need not outlive
// the call.
int rnet_state_begin(RnetSession *s, uint8_t op, uint8_t value, const uint8_t *bytes, uint32_t size) {
  if (!s || !bytes || size == 0 || size > RNET_XFER_MAX || s->config.slot != 0 || s->state != RNET_RUNNING || op > 4 ||
      s->xfer.active) {
    return -1;
  }
  uint8_t *copy = (uint8_t *)malloc(size);
  if (!copy) return -1;
  memcpy(copy, bytes, size);
  RnetXfer &x = s->xfer;
  clear(x);
  const uint64_t now = rnet_now(s);
  x.buffer = copy;
  x.active = x.sending = x.hold = 1;
  x.op = op;
  x.value = value;
  x.id = ++x.id_counter;
  // Id 0 is skipped when the counter wraps, since the guest never matches 0 against its finished
  // id.
  if (x.id == 0) x.id = x.id_counter = 1;
  x.size = size;
  x.digest = fnv1a32(copy, size);
  x.start = now;
  // The time-out runs from the start, so chunks lost before the first
  // acknowledgement are sent again from offset 0.
  x.last_ack = now;
  set_start_window(s);
  send_begin(s, now);
  rnet_xfer_pump(s);
  return 0;
}

// A completed transfer is no longer busy, but it keeps its buffer until it is finished or
// released.
int rnet_xfer_busy(const RnetSession *s) { return s && s->xfer.active && !s->xfer.complete ? 1 : 0; }

// The bytes handed out still belong to the transfer: rnet_xfer_finish and rnet_xfer_release free
// them, so use or copy them first.
int rnet_xfer_result(RnetSession *s, uint8_t *op, uint8_t *value, const uint8_t **bytes, uint32_t *size) {
  if (!s || !s->xfer.active || !s->xfer.complete) return 0;
  if (op) *op = s->xfer.op;
  if (value) *value = s->xfer.value;
  if (bytes) *bytes = s->xfer.buffer;
  if (size) *size = s->xfer.size;
  return 1;
}

void rnet_xfer_finish(RnetSession *s, int reset) {
  if (!s) return;
  if (reset) rnet_reset_inputs(s);
  // Id and size are read before clear() wipes them. Kept as the finished pair, they let the guest
  // answer a host that missed the last acknowledgement.
  const uint32_t id = s->xfer.id, size = s->xfer.size;
  clear(s->xfer);
  s->xfer.finished_id = id;
  s->xfer.finished_size = size;
}

// Sends at most `chunks` chunks a call, so the caller must keep calling it for the transfer to
// move on and for time-outs to be noticed.
void rnet_xfer_pump(RnetSession *s) {
  RnetXfer &x = s->xfer;
  if (!x.active || !x.sending || x.complete || !x.buffer) return;
  const uint64_t now = rnet_now(s);
  const bool ice = on_ice(s);
  const uint32_t T = ice ? 80 : 40;
  if (x.window == 0 || x.chunks == 0) set_start_window(s);
  // The begin packet is repeated until some data is acknowledged; the guest's first answer, a
  // count of 0, does not stop it.
  if (x.acknowledged == 0 && (x.last_begin == 0 || now - x.last_begin >= T)) send_begin(s, now);
  if (x.acknowledged < x.size) {
    const uint32_t to = x.timeout ? x.timeout : T;
    if (x.last_ack && now - x.last_ack >= to) {
      // Sending goes back to the first byte not acknowledged, and the time-out starts afresh so
      // that the next call does not go back again at once.
      x.next = x.acknowledged;
      x.last_ack = now;
      if (ice) {
        // On ICE each time-out halves the pace down to a floor: 32,768, 16,384, 8,192 and no
        // lower, with chunks going 16, 8, 4.
        x.window = x.window < 16384 ? 8192 : x.window / 2;
        x.chunks = x.chunks < 8 ? 4 : x.chunks / 2;
        x.timeout = min_u32(x.timeout + 20, 180);
        if (!x.learned_window || x.window < x.learned_window) x.learned_window = x.window;
        if (!x.learned_chunks || x.chunks < x.learned_chunks) x.learned_chunks = x.chunks;
      }
    } else if (x.next < x.acknowledged) {
      x.next = x.acknowledged;
    }
    // The window limits where a chunk may start, not where it ends: 32,768 bytes let 30 chunks
    // start, 33,600 bytes in all.
    const uint32_t end = min_u32(x.acknowledged + x.window, x.size);
    uint8_t buf[RNET_MAX_PACKET];
    for (uint32_t sent = 0; x.next < end && sent < x.chunks; sent++) {
      const uint16_t len = (uint16_t)min_u32(x.size - x.next, RNET_CHUNK_BYTES);
      rnet_send(s, buf,
                rnet_build_xfer_chunk(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot, x.id,
                                      x.next, x.buffer + x.next, len));
      x.next += len;
    }
    if (x.acknowledged != x.progress_acked || x.last_progress == 0 || now - x.last_progress >= 500) {
      const uint64_t rate = now > x.start ? (uint64_t)x.acknowledged * 1000 / (now - x.start) / 1024 : 0;
      fprintf(stderr, "rnet_state: xfer_id=%u op=%u %u/%u acked (%u KiB/s) cwnd=%u chunks=%u to=%ums%s\n", x.id,
              (unsigned)x.op, x.acknowledged, x.size, (unsigned)rate, x.window, x.chunks, x.timeout,
              ice ? " (ice)" : "");
      // 0 means no line was printed yet, so a clock reading of 0 is stored as 1.
      x.last_progress = now ? now : 1;
      x.progress_acked = x.acknowledged;
    }
  }
  rnet_xfer_check_done(s);
}

// Answers repeats of a known transfer before looking at the permission, so they are acknowledged
// even after it was withdrawn. A new id that is allowed replaces a transfer still running.
void rnet_xfer_on_begin(RnetSession *s, const RnetMessage *m) {
  RnetXfer &x = s->xfer;
  // Only a guest receives, only from another slot (the host), only while
  // the caller expects a blob, and never above the size it allows.
  if (s->config.slot == 0 || m->slot == s->config.slot || m->size < 1 || m->size > RNET_XFER_MAX) return;
  if (!x.active && m->transfer_id != 0 && m->transfer_id == x.finished_id) {
    send_ack(s, m->transfer_id, m->size);
    return;
  }
  if (x.active && x.id == m->transfer_id && x.buffer) {
    send_ack(s, x.id, x.received);
    return;
  }
  if (!x.accept || m->size > x.accept_cap || m->op > 4) return;
  clear(x);
  uint8_t *buf = (uint8_t *)calloc(1, m->size);
  // Without memory nothing is acknowledged; the host repeats its begin packet, which tries the
  // allocation again.
  if (!buf) return;
  x.buffer = buf;
  x.active = 1;
  x.sending = 0;
  x.hold = 1;
  x.op = m->op;
  x.value = m->value;
  x.id = m->transfer_id;
  x.size = m->size;
  x.digest = m->digest;
  x.start = rnet_now(s);
  send_ack(s, x.id, 0);
}

// Chunks may come in any order or twice: each is copied to its own offset and marked in the map,
// and only the gapless length is acknowledged.
void rnet_xfer_on_chunk(RnetSession *s, const RnetMessage *m) {
  RnetXfer &x = s->xfer;
  if (s->config.slot == 0 || m->slot == s->config.slot) return;
  // A sender whose final acknowledgement was lost keeps sending: tell it again.
  if (x.active && !x.sending && x.complete && m->transfer_id == x.id) {
    send_ack(s, x.id, x.size);
    return;
  }
  if (!x.active && m->transfer_id != 0 && m->transfer_id == x.finished_id) {
    send_ack(s, x.finished_id, x.finished_size);
    return;
  }
  if (!x.active || x.sending || x.complete || !x.buffer || m->transfer_id != x.id) return;
  const uint32_t off = m->chunk_offset, len = m->chunk_length;
  // Chunks sit at whole multiples of the chunk size and fill it (the last
  // one holds the rest): anything else would mark a chunk held that is not.
  if (off % RNET_CHUNK_BYTES != 0 || off >= x.size || len != min_u32(RNET_CHUNK_BYTES, x.size - off)) return;
  memcpy(x.buffer + off, m->chunk, len);
  // Offset 11,200 is chunk 10, which is bit 2 of map byte 1.
  const uint32_t k = off / RNET_CHUNK_BYTES;
  x.map[k / 8] |= (uint8_t)(1u << (k % 8));
  advance(x);
  const uint64_t now = rnet_now(s);
  if (x.received >= x.size) {
    rnet_xfer_check_done(s);  // acknowledges after the digest check
  } else if (on_ice(s) || now - x.last_ack > 3) {
    send_ack(s, x.id, x.received);
  }
}

void rnet_xfer_on_ack(RnetSession *s, const RnetMessage *m) {
  RnetXfer &x = s->xfer;
  if (!x.active || !x.sending || m->transfer_id != x.id) return;
  // Old or repeated acknowledgements change nothing and do not put off the time-out. The count is
  // cut to the size so that `size - next` in the pump cannot wrap.
  if (m->acked > x.acknowledged) {
    x.acknowledged = min_u32(m->acked, x.size);
    x.last_ack = rnet_now(s);
    if (on_ice(s)) {
      x.window = min_u32(x.window + 8192, 262144);
      x.chunks = min_u32(x.chunks + 2, 64);
      // The test against 5 keeps the unsigned subtraction from wrapping; the time-out never falls
      // below 40 ms here.
      x.timeout = max_u32(x.timeout > 5 ? x.timeout - 5 : 0, 40);
    }
  }
  rnet_xfer_check_done(s);
}

// Completes either side and may be called at any time: the host is done when all bytes are
// acknowledged, the guest when all are held and the digest matches.
void rnet_xfer_check_done(RnetSession *s) {
  RnetXfer &x = s->xfer;
  if (!x.active || x.complete || !x.buffer) return;
  if (x.sending) {
    if (x.acknowledged >= x.size) {
      x.complete = 1;
      if (on_ice(s)) {
        // A finished transfer can raise the learned values that time-outs lowered, so the next one
        // starts faster.
        if (x.window > x.learned_window) x.learned_window = x.window;
        if (x.chunks > x.learned_chunks) x.learned_chunks = x.chunks;
      }
    }
    return;
  }
  if (x.received < x.size) return;
  if (fnv1a32(x.buffer, x.size) == x.digest) {
    x.complete = 1;
  } else {
    // Start over: every chunk must come again.
    x.received = 0;
    memset(x.map, 0, sizeof x.map);
  }
  // The full size is acknowledged only for a blob whose digest matched.
  send_ack(s, x.id, x.received);
}
