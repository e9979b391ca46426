// Lockstep input exchange and frame confirmation: the input rings, INPUT and
// HASH packets, the frame hash and the decision whether a frame may run.
#include <cstring>

#include "net/lockstep/rnet_session.h"

// ---- Rings ------------------------------------------------------------------------------

void rnet_ring_clear(RnetInput *ring) { memset(ring, 0, sizeof(RnetInput) * RNET_RING); }

void rnet_ring_put(RnetInput *ring, const RnetInput *record) {
  RnetInput r = *record;
  r.valid = 1;
  ring[r.frame % RNET_RING] = r;
}

bool rnet_ring_has(const RnetInput *ring, uint32_t frame) {
  const RnetInput &r = ring[frame % RNET_RING];
  return r.valid && r.frame == frame;
}

bool rnet_ring_get(const RnetInput *ring, uint32_t frame, RnetInput *out) {
  if (!rnet_ring_has(ring, frame)) return false;
  if (out) *out = ring[frame % RNET_RING];
  return true;
}

uint32_t rnet_ring_high(const RnetInput *ring) {
  uint32_t high = 0;
  for (int i = 0; i < RNET_RING; i++) {
    if (ring[i].valid && ring[i].frame > high) high = ring[i].frame;
  }
  return high;
}

void rnet_prefill_local(RnetSession *s) {
  for (uint32_t f = 0; f < s->delay; f++) {
    if (rnet_ring_has(s->local_ring, f)) continue;
    RnetInput r;
    memset(&r, 0, sizeof r);
    r.frame = f;
    rnet_ring_put(s->local_ring, &r);
  }
}

// ---- Frame hash ---------------------------------------------------------------------------

uint32_t rnet_frame_hash(uint32_t frame, const RnetInput *merged, int players) {
  uint8_t bytes[4 + RNET_MAX_PLAYERS * (2 + RNET_MAX_INPUT_BYTES)];
  size_t n = 0;
  for (int i = 0; i < 4; i++) bytes[n++] = (uint8_t)(frame >> (8 * i));
  for (int p = 0; p < players && p < RNET_MAX_PLAYERS; p++) {
    const uint32_t len =
        merged[p].length < (uint32_t)RNET_MAX_INPUT_BYTES ? merged[p].length : (uint32_t)RNET_MAX_INPUT_BYTES;
    bytes[n++] = (uint8_t)len;
    bytes[n++] = 0;
    memcpy(bytes + n, merged[p].data, len);
    n += len;
  }
  return fnv1a32(bytes, n);
}

// Merged inputs of a frame; false when the own or an active remote record is
// missing.
static bool merge(RnetSession *s, uint32_t frame, RnetInput *merged) {
  for (int p = 0; p < s->config.players; p++) {
    RnetInput &m = merged[p];
    memset(&m, 0, sizeof m);
    if (p == s->config.slot) {
      if (!rnet_ring_get(s->local_ring, frame, &m)) return false;
    } else if (rnet_slot_active(s, p)) {
      if (!rnet_ring_get(s->remote_ring[p], frame, &m)) return false;
    }
    m.frame = frame;
    m.valid = 1;
  }
  return true;
}

// ---- Sending ---------------------------------------------------------------------------------

// The walk of an input send: the own frames the peer may still need, as
// INPUT packets of up to 21 records, at most `max_packets` of them (the
// oldest first: those the peer lacks soonest). The number sent.
static int put_inputs(RnetSession *s, int max_packets) {
  const uint32_t end = s->frame + s->delay;
  uint32_t w = s->delay + 1u;
  if (s->config.redundancy > w) w = s->config.redundancy;
  if (w < 1) w = 1;
  uint32_t start = end + 1 >= w ? end + 1 - w : 0;
  if (s->peer_high < end) {
    uint32_t catch_from = s->peer_high + 1;
    if (end >= 64 && s->peer_high + 65 <= end) catch_from = end - 63;
    if (catch_from < start) start = catch_from;
  }
  const int other = (s->config.slot + 1) % s->config.players;
  const uint32_t held = rnet_ring_high(s->remote_ring[other]);
  RnetInput batch[RNET_MAX_INPUT_ENTRIES];
  int count = 0, packets = 0;
  uint8_t buf[RNET_MAX_PACKET];
  auto flush = [&]() {
    if (count == 0) return;
    rnet_send(s, buf,
              rnet_build_input(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot, s->epoch, held,
                               batch, count));
    s->input_sends++;
    packets++;
    count = 0;
  };
  for (uint32_t f = start; f <= end && packets < max_packets; f++) {
    if (!rnet_ring_get(s->local_ring, f, &batch[count])) continue;
    if (++count == RNET_MAX_INPUT_ENTRIES) flush();
  }
  if (packets < max_packets) flush();
  return packets;
}

static void put_hash(RnetSession *s, uint32_t frame, uint32_t hash, uint64_t now) {
  uint8_t buf[RNET_SMALL_PACKET];
  rnet_send(
      s, buf,
      rnet_build_hash(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot, s->epoch, frame, hash));
  s->hash_sent[frame % RNET_RING] = now;
}

// True while the peer is not reading (rnet_quiet): the inputs and hashes
// the match would send now are held back, and every RNET_QUIET_ROUND_MS one
// round goes out instead, a full round after the match's last send: the
// hash of the newest frame hashed here and the first INPUT packet of a send
// (the own frames the peer lacks first). A round keeps the peer's silent
// limit from passing and lets a link that comes back show each side that
// the other hears it. The memo and the other frames' send times stay as
// they were, so the peer's next datagram is answered at once with all that
// the match's own pace sends.
static bool held_back(RnetSession *s, uint64_t now) {
  if (!rnet_quiet(s, now)) return false;
  if (!s->quiet) {
    s->quiet = 1;
    s->quiet_round = now;
    return true;
  }
  if (now - s->quiet_round < RNET_QUIET_ROUND_MS) return true;
  s->quiet_round = now;
  if (s->resync || s->xfer.hold) return true;  // nothing of the frames goes out then
  bool any = false;
  uint32_t newest = 0;
  for (int i = 0; i < RNET_RING; i++) {
    const RnetHashEntry &l = s->local_hash[i];
    if (l.valid && (!any || l.frame > newest)) {
      newest = l.frame;
      any = true;
    }
  }
  if (any) put_hash(s, newest, s->local_hash[newest % RNET_RING].hash, now);
  put_inputs(s, 1);
  return true;
}

static void send_inputs(RnetSession *s, bool ignore_hold) {
  if (s->state != RNET_RUNNING || s->resync || (s->xfer.hold && !ignore_hold)) return;
  const uint64_t now = rnet_now(s);
  if (held_back(s, now)) return;
  const uint32_t end = s->frame + s->delay;
  if (s->memo_sent && s->memo_end == end && now - s->memo_time < 8) return;
  if (put_inputs(s, RNET_RING) > 0) {
    s->memo_time = now;
    s->memo_end = end;
    s->memo_sent = 1;
  }
}

void rnet_send_inputs(RnetSession *s) { send_inputs(s, false); }

static void send_hash(RnetSession *s, uint32_t frame, uint32_t hash, uint64_t now) {
  if (held_back(s, now)) return;
  put_hash(s, frame, hash, now);
}

// How old the last send of a hash is before the match sends it again.
static constexpr uint64_t kHashResendMs = 4;

// The own hashes of frames `from`..`to` again where the last send is
// `again_ms` old or more (a lost one would hold the peer); a frame not
// hashed yet is confirmed, which hashes it (and sends it at once) once its
// inputs are here.
static void resend_hashes(RnetSession *s, uint32_t from, uint32_t to, uint64_t again_ms) {
  const uint64_t now = rnet_now(s);
  for (uint32_t f = from; f <= to; f++) {
    const RnetHashEntry &l = s->local_hash[f % RNET_RING];
    if (l.valid && l.frame == f) {
      const uint64_t sent = s->hash_sent[f % RNET_RING];
      if (!sent || now - sent >= again_ms) send_hash(s, f, l.hash, now);
    } else {
      rnet_confirm_frame(s, f);
    }
  }
}

// ---- Receiving -------------------------------------------------------------------------------

void rnet_on_input(RnetSession *s, const RnetMessage *m) {
  if (m->epoch != s->epoch) return;
  if (m->slot < s->config.players && m->slot != s->config.slot) {
    RnetInput *ring = s->remote_ring[m->slot];
    s->peer_inputs = 1;
    for (int i = 0; i < m->input_count; i++) {
      const RnetInput &e = m->inputs[i];
      const uint32_t f = e.frame;
      if (s->state == RNET_RUNNING) {
        const uint32_t mf = s->frame;
        const uint32_t slack = s->config.redundancy + 8u;
        const uint32_t low = mf > slack ? mf - slack : 0;
        const uint64_t top = (uint64_t)mf + s->config.redundancy + s->delay + 8u;
        if (f > top) continue;
        if (f < low && !(f > rnet_ring_high(ring) && (mf < 65 || (uint64_t)f + 64 >= mf))) continue;
      }
      if (rnet_ring_has(ring, f)) continue;
      rnet_ring_put(ring, &e);
    }
  }
  if (m->peer_high > s->peer_high) s->peer_high = m->peer_high;
}

static void mark_desync(RnetSession *s, uint32_t frame, uint32_t local, uint32_t remote) {
  s->desync = 1;
  s->desync_frame = frame;
  s->desync_local = local;
  s->desync_remote = remote;
}

void rnet_on_hash(RnetSession *s, const RnetMessage *m) {
  if (m->epoch != s->epoch || m->slot >= s->config.players) return;
  const uint32_t idx = m->hash_frame % RNET_RING;
  s->remote_hash[idx][m->slot] = {m->hash_frame, m->hash, 1};
  const RnetHashEntry &l = s->local_hash[idx];
  if (l.valid && l.frame == m->hash_frame && l.hash != m->hash) mark_desync(s, m->hash_frame, l.hash, m->hash);
}

// ---- Confirmation ----------------------------------------------------------------------------

int rnet_confirm_frame(RnetSession *s, uint32_t frame) {
  RnetInput merged[RNET_MAX_PLAYERS];
  if (!merge(s, frame, merged)) return 0;
  const uint32_t h = rnet_frame_hash(frame, merged, s->config.players);
  const uint32_t idx = frame % RNET_RING;
  s->local_hash[idx] = {frame, h, 1};
  for (int p = 0; p < s->config.players; p++) {
    if (p == s->config.slot || !rnet_slot_active(s, p)) continue;
    const RnetHashEntry &r = s->remote_hash[idx][p];
    if (r.valid && r.frame == frame && r.hash != h) {
      mark_desync(s, frame, h, r.hash);
      return 0;
    }
  }
  const uint64_t now = rnet_now(s);
  if (s->hash_sent[idx] && now - s->hash_sent[idx] < kHashResendMs) return 1;
  send_hash(s, frame, h, now);
  return 1;
}

int rnet_frame_confirmed(RnetSession *s, uint32_t frame) {
  const uint32_t idx = frame % RNET_RING;
  const RnetHashEntry &l = s->local_hash[idx];
  if (!l.valid || l.frame != frame) return 0;
  for (int p = 0; p < s->config.players; p++) {
    if (p == s->config.slot || !rnet_slot_active(s, p)) continue;
    const RnetHashEntry &r = s->remote_hash[idx][p];
    if (!r.valid || r.frame != frame || r.hash != l.hash) return 0;
  }
  return 1;
}

static int stall(RnetSession *s, uint32_t reason) {
  const uint64_t now = rnet_now(s);
  s->stall = reason;
  if (s->consec_stalls == 0) s->stall_streaks++;
  s->consec_stalls++;
  if (!s->stall_start) s->stall_start = now ? now : 1;
  s->stall_ms = (uint32_t)(now - s->stall_start);
  if (s->stall_ms > s->stall_max_ms) s->stall_max_ms = s->stall_ms;
  // Waiting for a peer that has said goodbye can never end.
  if (s->peer_gone && !s->failure && (reason == RNET_STALL_WAIT_REMOTE || reason == RNET_STALL_WAIT_CONFIRM))
    s->failure = RNET_FAIL_PEER_LEFT;
  return 0;
}

static void end_streak(RnetSession *s) {
  const uint64_t now = rnet_now(s);
  if (s->stall_start) {
    s->stall_ms = (uint32_t)(now - s->stall_start);
    if (s->stall_ms > s->stall_max_ms) s->stall_max_ms = s->stall_ms;
    s->stall_start = 0;
  } else {
    s->stall_ms = 0;
  }
  s->stall = RNET_STALL_OK;
  s->consec_stalls = 0;
  s->admit_ok++;
}

int rnet_try_advance(RnetSession *s, uint32_t n) {
  if (!s) return 0;
  if (s->state != RNET_RUNNING) return stall(s, RNET_STALL_NOT_RUNNING);
  if (s->xfer.hold && s->xfer.active) return stall(s, RNET_STALL_STATE_XFER);
  if (n != s->frame) return stall(s, RNET_STALL_SIM_MISMATCH);
  if (s->desync) return stall(s, RNET_STALL_DESYNC);
  const uint32_t d = n + s->delay;
  if (!rnet_ring_has(s->local_ring, d)) {
    RnetInput r;
    memset(&r, 0, sizeof r);
    s->cb.provide_input(n, &r, s->cb.user);
    r.frame = d;
    r.valid = 1;
    if (r.length > RNET_MAX_INPUT_BYTES) r.length = RNET_MAX_INPUT_BYTES;
    rnet_ring_put(s->local_ring, &r);
  }
  rnet_send_inputs(s);
  uint32_t window = s->config.redundancy + s->delay;
  if (window < 8) window = 8;
  if (window > 56) window = 56;
  window += 8;
  const uint32_t from = n > window ? n - window : 0;
  const uint32_t to = d > from ? d : from;
  resend_hashes(s, from, to, kHashResendMs);
  if (s->desync) return stall(s, RNET_STALL_DESYNC);
  if (!rnet_ring_has(s->local_ring, n)) {
    rnet_send_inputs(s);
    return stall(s, RNET_STALL_WAIT_LOCAL);
  }
  for (int p = 0; p < s->config.players; p++) {
    if (p == s->config.slot || !rnet_slot_active(s, p)) continue;
    if (!rnet_ring_has(s->remote_ring[p], n)) {
      rnet_send_inputs(s);
      return stall(s, RNET_STALL_WAIT_REMOTE);
    }
  }
  RnetInput merged[RNET_MAX_PLAYERS];
  merge(s, n, merged);
  if (!rnet_confirm_frame(s, n)) return stall(s, s->desync ? RNET_STALL_DESYNC : RNET_STALL_WAIT_CONFIRM);
  if (rnet_frame_confirmed(s, n)) {
    s->cb.deliver(n, merged, s->config.players, s->cb.user);
    end_streak(s);
    return 1;
  }
  rnet_confirm_frame(s, n);
  rnet_send_inputs(s);
  return stall(s, RNET_STALL_WAIT_CONFIRM);
}

int rnet_finish_step(RnetSession *s) {
  if (!s || s->state != RNET_RUNNING || s->resync || rnet_failure(s) || s->peer_gone || s->frame == 0) return 1;
  // The frames after the last one run on no input; they are filled (as the
  // peer fills its own) so that the mark's hash can be made on both sides.
  const uint32_t mark = s->frame + s->delay;
  for (uint32_t f = s->frame; f <= mark; f++) {
    if (rnet_ring_has(s->local_ring, f)) continue;
    RnetInput r;
    memset(&r, 0, sizeof r);
    r.frame = f;
    rnet_ring_put(s->local_ring, &r);
  }
  // What was sent is sent again at the measured pace only: a peer that is
  // not reading keeps every datagram in its receive buffer until it goes
  // on, and the goodbye that ends this wait must still find room there.
  // While the peer is silent only the quiet rounds go out (held_back); its
  // first datagram after that is answered in the same step.
  const uint64_t now = rnet_now(s);
  if (!s->finish_sent || now - s->finish_sent >= RNET_FINISH_RESEND_MS) {
    s->finish_sent = now;
    rnet_update(s);  // reads, and sends the own inputs again
  } else {
    const bool was_quiet = s->quiet != 0;
    rnet_read(s);
    if (was_quiet && !s->quiet) {
      s->finish_sent = now;
      rnet_update(s);
    }
  }
  if (rnet_failure(s) || s->peer_gone) return 1;
  // The own hashes of the last frames again (a lost one would hold the
  // peer at its last frame), and the mark's once the peer's input is here,
  // at once.
  resend_hashes(s, s->frame > 8 ? s->frame - 8 : 0, mark, RNET_FINISH_RESEND_MS);
  if (s->desync) return 1;
  for (int p = 0; p < s->config.players; p++) {
    if (p == s->config.slot || !rnet_slot_active(s, p)) continue;
    const RnetHashEntry &r = s->remote_hash[mark % RNET_RING][p];
    if (!r.valid || r.frame != mark) return 0;
  }
  return 1;
}

// ---- Resynchronisation ------------------------------------------------------------------

void rnet_reset_inputs(RnetSession *s) {
  rnet_ring_clear(s->local_ring);
  for (int p = 0; p < RNET_MAX_PLAYERS; p++) rnet_ring_clear(s->remote_ring[p]);
  memset(s->local_hash, 0, sizeof s->local_hash);
  memset(s->remote_hash, 0, sizeof s->remote_hash);
  memset(s->hash_sent, 0, sizeof s->hash_sent);
  s->desync = s->desync_frame = s->desync_local = s->desync_remote = 0;
  s->memo_sent = 0;
  s->frame = 0;
  s->peer_high = 0;
  s->epoch++;
  s->resync = 1;
}

void rnet_seed_local_input(RnetSession *s, const uint8_t *bytes, size_t length) {
  if (!s || s->state != RNET_RUNNING || !bytes || length < 1 || length > RNET_MAX_INPUT_BYTES) return;
  for (uint32_t f = s->frame; f < s->frame + s->delay; f++) {
    RnetInput r;
    memset(&r, 0, sizeof r);
    r.frame = f;
    r.length = (uint16_t)length;
    memcpy(r.data, bytes, length);
    rnet_ring_put(s->local_ring, &r);
  }
  s->memo_time = 0;
  s->memo_sent = 0;
  s->resync = 0;
  send_inputs(s, true);
}
