// Lockstep session: creation, transports, handshake, the update loop, the
// receive dispatch, BYE, failures and the statistics snapshot.
#include "net/lockstep/rnet_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/lobby/secure_random.h"

uint64_t rnet_now(RnetSession *s) { return s->cb.clock ? s->cb.clock(s->cb.user) : rnet_clock_ms(); }

int rnet_send(RnetSession *s, const uint8_t *packet, int length) {
  if (length <= 0) return -1;
  if (s->sent_unheard < UINT32_MAX) s->sent_unheard++;
  return rnet_udp_send(&s->transport, packet, (size_t)length);
}

bool rnet_quiet(const RnetSession *s, uint64_t now) {
  if (s->state != RNET_RUNNING) return false;
  if (s->sent_unheard >= RNET_QUIET_AFTER_SENDS) return true;
  return s->last_receive && now - s->last_receive >= RNET_QUIET_AFTER_MS;
}

bool rnet_slot_active(const RnetSession *s, int slot) {
  if (slot < 0 || slot >= s->config.players || slot > 7) return false;
  return s->config.active_mask == 0 || (s->config.active_mask >> slot) & 1u;
}

RnetSession *rnet_create(const RnetConfig *config, const RnetCallbacks *callbacks) {
  if (!config || !callbacks || !callbacks->provide_input || !callbacks->deliver) return nullptr;
  if (config->players < 2 || config->players > RNET_MAX_PLAYERS || config->slot >= config->players) return nullptr;
  RnetSession *s = (RnetSession *)calloc(1, sizeof(RnetSession));
  if (!s) return nullptr;
  s->config = *config;
  s->cb = *callbacks;
  s->delay = s->asked_delay = config->delay;
  s->is_host = config->slot == 0;
  if (s->config.session_id == 0) {
    if (s->is_host) {
      // A fresh id nobody can guess, so stray or stale packets never match.
      uint32_t id = 0;
      while (id == 0) {
        if (!secure_random(&id, sizeof id)) {
          free(s);
          return nullptr;
        }
      }
      s->config.session_id = id;
      s->id_drawn = 1;
    } else {
      s->adopt_session = 1;
    }
  }
  rnet_transport_init(&s->transport);
  s->state = RNET_WAITING;
  s->connect_timeout_ms = RNET_CONNECT_TIMEOUT_MS;
  s->silent_timeout_ms = RNET_SILENT_TIMEOUT_MS;
  s->xfer_timeout_ms = RNET_XFER_TIMEOUT_MS;
  return s;
}

void rnet_destroy(RnetSession *s) {
  if (!s) return;
  rnet_xfer_release(s);
  rnet_transport_close(&s->transport);
  rnet_ice_destroy(s->ice);
  free(s);
}

void rnet_set_timeouts(RnetSession *s, uint32_t connect_ms, uint32_t silent_ms, uint32_t xfer_ms) {
  if (!s) return;
  s->connect_timeout_ms = connect_ms;
  s->silent_timeout_ms = silent_ms;
  s->xfer_timeout_ms = xfer_ms;
}

static void opened_direct(RnetSession *s) {
  s->state = RNET_GREETING;
  s->last_hello = 0;
  s->opened = rnet_now(s);
}

int rnet_open_udp(RnetSession *s, const char *bind_text, const char *peer_text, char *why, size_t why_cap) {
  if (!s) return -1;
  RnetTransport t;
  rnet_transport_init(&t);
  if (rnet_udp_open(&t, bind_text, peer_text, why, why_cap) != 0) return -1;
  rnet_transport_close(&s->transport);
  s->transport = t;
  opened_direct(s);
  return 0;
}

int rnet_open_hooks(RnetSession *s, RnetSendHook send, RnetRecvHook recv, void *ctx) {
  if (!s || !send || !recv) return -1;
  rnet_transport_set_hooks(&s->transport, RNET_TRANSPORT_HOOKS, send, recv, ctx);
  opened_direct(s);
  return 0;
}

static int ice_send_hook(void *ctx, const uint8_t *data, size_t length) {
  return rnet_ice_send((RnetIce *)ctx, data, length);
}
static int ice_recv_hook(void *ctx, uint8_t *buffer, size_t capacity) {
  size_t n = 0;
  if (rnet_ice_recv((RnetIce *)ctx, buffer, capacity, &n) != 0) return 0;
  return (int)n;
}

static void attach_ice(RnetSession *s) {
  rnet_transport_set_hooks(&s->transport, RNET_TRANSPORT_ICE, ice_send_hook, ice_recv_hook, s->ice);
}

void rnet_on_ice_signal(const IceSignal *signal, void *session) {
  RnetSession *s = (RnetSession *)session;
  if (s && s->cb.signal && signal) s->cb.signal(signal, s->cb.user);
}

int rnet_open_ice(RnetSession *s, const RNetIceConfig *config) {
  if (!s || !config) return -1;
  if (s->ice) {
    // The hooks point at the transport that goes now.
    if (s->transport.mode == RNET_TRANSPORT_ICE) rnet_transport_close(&s->transport);
    rnet_ice_destroy(s->ice);
    s->ice = nullptr;
  }
  s->ice = rnet_ice_create(config, rnet_on_ice_signal, s);
  if (!s->ice) return -1;
  attach_ice(s);
  s->ice_started = rnet_now(s);
  s->ice_completed = 0;
  s->opened = s->ice_started;
  if (rnet_ice_start(s->ice) != 0) return -1;
  s->state = RNET_WAITING;
  return 0;
}

void rnet_apply_ice_signal(RnetSession *s, const IceSignal *signal) {
  if (s && s->ice && signal) rnet_ice_on_signal(s->ice, signal);
}

int rnet_send_bye(RnetSession *s) {
  if (!s || s->transport.mode == RNET_TRANSPORT_NONE) return -1;
  uint8_t buf[RNET_SMALL_PACKET];
  const int n = rnet_build_bye(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot);
  for (int i = 0; i < 3; i++) rnet_send(s, buf, n);
  return 0;
}

uint32_t rnet_current_frame(const RnetSession *s) { return s ? s->frame : 0; }
int rnet_is_running(const RnetSession *s) { return s && s->state == RNET_RUNNING ? 1 : 0; }
uint32_t rnet_session_id(const RnetSession *s) { return s ? s->config.session_id : 0; }

void rnet_host_delay(const RnetSession *s, RnetHostDelayReport *out) {
  if (!out) return;
  memset(out, 0, sizeof *out);
  if (!s) return;
  out->outcome = s->host_delay_outcome;
  out->host = s->host_delay;
  out->asked = s->asked_delay;
  out->used = s->delay;
}
void rnet_frame_done(RnetSession *s) {
  if (s) s->frame++;
}

uint32_t rnet_failure(const RnetSession *s) {
  if (!s) return RNET_FAIL_NONE;
  if (s->desync) return RNET_FAIL_DESYNC;
  return s->failure;
}

const char *rnet_failure_text(uint32_t failure) {
  switch (failure) {
    case RNET_FAIL_DESYNC: return "The two games went out of step (desync); the match cannot go on.";
    case RNET_FAIL_PEER_LEFT: return "The other player left the match.";
    case RNET_FAIL_PEER_SILENT: return "Lost the connection to the other player.";
    case RNET_FAIL_CONNECT: return "Could not reach the other player.";
    case RNET_FAIL_TRANSFER: return "The save data of the host did not arrive.";
    // The host's own data, which it sends: it did not reach the other side.
    case RNET_FAIL_TRANSFER_SENT: return "This side's save data did not reach the guest.";
    case RNET_FAIL_ICE: return "The network path to the other player could not be set up again.";
    default: return "";
  }
}

// ---- Handshake -------------------------------------------------------------------------

static void send_hello(RnetSession *s, uint64_t now) {
  uint8_t buf[RNET_SMALL_PACKET];
  rnet_send(s, buf,
            rnet_build_hello(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot, s->config.players,
                             s->delay));
  s->last_hello = now;
}

static void send_start(RnetSession *s, uint64_t now) {
  uint8_t buf[RNET_SMALL_PACKET];
  rnet_send(s, buf, rnet_build_start(buf, sizeof buf, s->config.magic, s->config.session_id, 0));
  s->last_start = now;
}

static void enter_running(RnetSession *s, uint32_t frame) {
  s->frame = frame;
  s->state = RNET_RUNNING;
  rnet_prefill_local(s);
  rnet_send_inputs(s);
}

// A guest plays with the host's delay when it can take it: before its
// match has run a frame, and within the bounds a guest takes. Its caller
// learns the outcome from rnet_host_delay (the delay asked for no longer
// holds, or the two sides play with different delays).
static void on_hello(RnetSession *s, const RnetMessage *m) {
  if (m->players != s->config.players) return;
  if (s->state == RNET_GREETING) s->state = RNET_STATE_READY;
  if (s->config.slot == 0 || m->slot != 0) return;
  if (m->delay == s->delay) {
    // The host's delay is this side's (perhaps as taken from an earlier HELLO).
    if (s->host_delay_outcome == RNET_HOST_DELAY_UNSEEN) s->host_delay_outcome = RNET_HOST_DELAY_SAME;
    s->host_delay = m->delay;
    return;
  }
  if (m->delay < RNET_TAKEN_DELAY_MIN || m->delay > RNET_TAKEN_DELAY_MAX) {
    s->host_delay = m->delay;
    s->host_delay_outcome = RNET_HOST_DELAY_REFUSED;
    return;
  }
  if (s->state != RNET_RUNNING || s->frame == 0) {
    s->host_delay = m->delay;
    s->host_delay_outcome = RNET_HOST_DELAY_TAKEN;
    s->delay = s->config.delay = m->delay;
    // The frames below the new delay hold no input of this side yet (a
    // longer delay taken at frame 0 of a running match, during the host's
    // transfer, included): without them neither side could go on.
    rnet_prefill_local(s);
  } else {
    static bool printed = false;
    if (!printed) {
      printed = true;
      fprintf(stderr, "recomp-net: HELLO delay mismatch local=%u peer=%u after RUNNING — not adopting\n",
              (unsigned)s->delay, (unsigned)m->delay);
    }
  }
}

// ---- Receive -------------------------------------------------------------------------------

static void dispatch(RnetSession *s, const RnetMessage *m) {
  switch (m->type) {
    case RNET_HELLO: on_hello(s, m); break;
    case RNET_READY:
      if (m->slot < s->config.players) s->ready[m->slot] = 1;
      break;
    case RNET_START:
      // A host starts every match at frame 0 and sends no other; a frame
      // near the top of the counter would wrap the input send's frame range.
      // The host sends the only START of a match: one reaching it (forged,
      // or sent from the guest's address) changes nothing, or it would run
      // without having sent its own and stop greeting a guest that never
      // learns the match began. A guest takes it in greeting or ready, with
      // or without a HELLO of the host before it.
      if (!s->is_host && (s->state == RNET_GREETING || s->state == RNET_STATE_READY) && m->start_frame == 0)
        enter_running(s, 0);
      break;
    case RNET_INPUT: rnet_on_input(s, m); break;
    case RNET_HASH: rnet_on_hash(s, m); break;
    case RNET_BYE:
      if (m->slot != s->config.slot) s->peer_gone = 1;
      break;
    case RNET_XFER_BEGIN: rnet_xfer_on_begin(s, m); break;
    case RNET_XFER_CHUNK: rnet_xfer_on_chunk(s, m); break;
    case RNET_XFER_ACK: rnet_xfer_on_ack(s, m); break;
    default: break;  // reserved types
  }
}

// The one packet a link without a peer learns from: a HELLO of this match
// (players, another slot) that carries our id, or 0 from a guest waiting
// to adopt an id we drew ourselves and told nobody.
static bool learnable_hello(const RnetSession *s, const RnetMessage *m) {
  if (m->type != RNET_HELLO || m->players != s->config.players) return false;
  if (m->slot == s->config.slot || m->slot >= s->config.players) return false;
  return m->session == s->config.session_id || (m->session == 0 && s->id_drawn);
}

static void receive(RnetSession *s) {
  const int limit = s->xfer.active ? 512 : 64;
  static RnetMessage m;  // main thread only; too large for every stack frame
  uint8_t buf[RNET_MAX_PACKET];
  for (int i = 0; i < limit; i++) {
    const int n = rnet_udp_recv(&s->transport, buf, sizeof buf);
    if (n <= 0) return;
    if (rnet_parse_packet(buf, (size_t)n, s->config.magic, &m) != 0) continue;
    if (rnet_udp_learning(&s->transport)) {
      // A link without a peer takes nothing but the handshake that names one.
      if (!learnable_hello(s, &m) || !rnet_udp_learn_peer(&s->transport)) continue;
      fprintf(stderr, "recomp-net: peer learned from its HELLO; no other sender is accepted\n");
      if (m.session != s->config.session_id) continue;  // a guest still to adopt our id: it will greet again
    }
    if (m.session != s->config.session_id) {
      // A guest without an id takes the host's from its HELLO (the transport
      // only passes the fixed peer's datagrams).
      if (!(s->adopt_session && m.type == RNET_HELLO && m.slot == 0 && m.session != 0)) continue;
      s->config.session_id = m.session;
      s->adopt_session = 0;
    }
    s->last_receive = rnet_now(s);
    s->pkts_rx++;
    // The peer is reading again: the match's own pace from now on (the
    // inputs and hashes held back go out at their next send, in this turn).
    s->sent_unheard = 0;
    s->quiet = 0;
    dispatch(s, &m);
  }
}

// ---- Update ----------------------------------------------------------------------------------

static void update_ice(RnetSession *s) {
  if (!s->ice) return;
  if (s->state != RNET_RUNNING && rnet_ice_has_turn(s->ice) && !rnet_ice_is_relay_only(s->ice) &&
      !rnet_ice_relay_restarted(s->ice)) {
    const uint64_t now = rnet_now(s);
    if (rnet_ice_relay_fallback(s->ice, s->ice_started, s->ice_completed, s->last_receive, now)) {
      attach_ice(s);
      s->ice_started = now;
      s->ice_completed = 0;
      s->state = RNET_WAITING;
    }
  }
  rnet_ice_drain(s->ice);
  if (s->state == RNET_WAITING && rnet_ice_state(s->ice) == 4) {
    s->state = RNET_GREETING;
    if (!s->ice_completed) s->ice_completed = rnet_now(s);
  }
}

static void check_failures(RnetSession *s, uint64_t now) {
  if (s->failure || s->transport.mode == RNET_TRANSPORT_NONE) return;
  // A restart that could not rebuild the ICE agent leaves nothing to wait for.
  if (s->ice && rnet_ice_broken(s->ice)) {
    s->failure = RNET_FAIL_ICE;
    return;
  }
  if (s->state != RNET_RUNNING) {
    if (s->peer_gone) s->failure = RNET_FAIL_PEER_LEFT;
    else if (s->connect_timeout_ms && now - s->opened >= s->connect_timeout_ms) s->failure = RNET_FAIL_CONNECT;
    return;
  }
  // What has arrived is read before a limit is judged: a goodbye heard in
  // the turn the transfer's limit passed (before or after the update marked
  // it) is the other player leaving, on either side of the transfer.
  if (s->peer_gone && (s->stall == RNET_STALL_STATE_XFER || s->host_state_wait || s->xfer.failed)) {
    s->failure = RNET_FAIL_PEER_LEFT;
  } else if (s->xfer.failed) {
    s->failure = s->xfer.sending ? RNET_FAIL_TRANSFER_SENT : RNET_FAIL_TRANSFER;
  } else if (s->silent_timeout_ms && s->stall != RNET_STALL_OK && s->last_receive &&
             now - s->last_receive >= s->silent_timeout_ms) {
    s->failure = RNET_FAIL_PEER_SILENT;
  }
}

void rnet_await_host_state(RnetSession *s, int waiting) {
  if (!s) return;
  s->host_state_wait = waiting ? 1 : 0;
  check_failures(s, rnet_now(s));
}

void rnet_read(RnetSession *s) {
  if (!s) return;
  update_ice(s);
  receive(s);
  check_failures(s, rnet_now(s));
}

void rnet_update(RnetSession *s) {
  if (!s) return;
  update_ice(s);
  receive(s);
  const uint64_t now = rnet_now(s);
  if (s->state == RNET_GREETING && now - s->last_hello >= 100) send_hello(s, now);
  if (s->state == RNET_GREETING || s->state == RNET_STATE_READY) {
    if (now - s->last_ready >= 100) {
      uint8_t buf[RNET_SMALL_PACKET];
      rnet_send(s, buf, rnet_build_ready(buf, sizeof buf, s->config.magic, s->config.session_id, s->config.slot));
      s->last_ready = now;
    }
    s->ready[s->config.slot] = 1;
    bool all = true;
    for (int i = 0; i < s->config.players; i++) {
      if (i <= 7 && rnet_slot_active(s, i) && !s->ready[i]) all = false;
    }
    if (all && s->is_host && !s->start_sent) {
      send_start(s, now);
      s->start_sent = 1;
      enter_running(s, 0);
    }
  }
  // START travels once in the protocol; a lost one would leave the guest
  // waiting for ever, so the host repeats it until the guest's inputs show
  // that it runs.
  if (s->state == RNET_RUNNING && s->is_host && s->start_sent && !s->peer_inputs && s->epoch == 0 &&
      now - s->last_start >= RNET_START_REPEAT_MS) {
    send_start(s, now);
  }
  if (s->xfer.active && !s->xfer.complete && s->xfer_timeout_ms && now - s->xfer.start >= s->xfer_timeout_ms)
    s->xfer.failed = 1;
  if (s->xfer.active) {
    rnet_xfer_pump(s);
    for (int i = 0; i < 3 && s->xfer.active && !s->xfer.complete; i++) {
      receive(s);
      rnet_xfer_pump(s);
    }
    if (s->xfer.active && !s->xfer.complete) receive(s);
  }
  if (s->state == RNET_RUNNING && (s->resync || s->xfer.hold) && now - s->last_hello >= 250) send_hello(s, now);
  rnet_send_inputs(s);
  check_failures(s, rnet_now(s));
}

// ---- Statistics ------------------------------------------------------------------------------

const char *rnet_stall_name(uint32_t code) {
  static const char *const names[] = {"ok",     "not_running",      "state_xfer",        "sim_mismatch",
                                      "desync", "wait_local_input", "wait_remote_input", "wait_confirm"};
  return code < 8 ? names[code] : "unknown";
}

const char *rnet_ice_state_name(uint32_t code) {
  static const char *const names[] = {"idle", "gathering", "connecting", "connected", "completed", "failed"};
  return code < 6 ? names[code] : "unknown";
}

void rnet_get_stats(RnetSession *s, RnetStats *out) {
  if (!out) return;
  memset(out, 0, sizeof *out);
  if (!s) return;
  const uint64_t now = rnet_now(s);
  out->sim_tick = s->frame;
  out->delay = s->delay;
  out->slot = s->config.slot;
  out->players = s->config.players;
  out->running = s->state == RNET_RUNNING;
  out->peer_gone = s->peer_gone;
  if (s->last_receive) out->peer_rx_age_ms = now - s->last_receive;
  out->stall = s->stall;
  out->consec_stalls = s->consec_stalls;
  out->admit_ok = s->admit_ok;
  out->stall_streaks = s->stall_streaks;
  if (s->stall_start && s->stall != RNET_STALL_OK) {
    s->stall_ms = (uint32_t)(now - s->stall_start);
    if (s->stall_ms > s->stall_max_ms) s->stall_max_ms = s->stall_ms;
  }
  out->stall_ms = s->stall_ms;
  out->stall_max_ms = s->stall_max_ms;
  out->desync = s->desync;
  out->desync_tick = s->desync_frame;
  out->desync_local = s->desync_local;
  out->desync_remote = s->desync_remote;
  bool any_remote = false;
  uint32_t wire = 0;
  for (int i = 0; i < s->config.players && i < RNET_MAX_PLAYERS; i++) {
    if (i == s->config.slot || !rnet_slot_active(s, i)) continue;
    any_remote = true;
    const uint32_t h = rnet_ring_high(s->remote_ring[i]);
    if (h > wire) wire = h;
  }
  if (any_remote) {
    out->remote_wire = wire;
    out->remote_lead = (int32_t)(wire - s->frame);
  }
  out->ice_state = s->ice ? rnet_ice_state(s->ice) : 0;
  if (!s->ice) {
    snprintf(out->ice_path, sizeof out->ice_path, "lan");
  } else {
    rnet_ice_path(s->ice, out->ice_path, sizeof out->ice_path, out->ice_local, sizeof out->ice_local, out->ice_remote,
                  sizeof out->ice_remote);
    if (out->ice_state == 5) snprintf(out->ice_path, sizeof out->ice_path, "failed");
    else if (out->ice_state != 3 && out->ice_state != 4 && !out->ice_path[0])
      snprintf(out->ice_path, sizeof out->ice_path, "pending");
  }
  if (s->xfer.active) {
    out->state_busy = 1;
    out->state_op = s->xfer.op;
    out->xfer_role = s->xfer.sending;
    out->xfer_size = s->xfer.size;
    out->xfer_progress = s->xfer.sending ? s->xfer.acknowledged : s->xfer.received;
  }
  out->pkts_rx = s->pkts_rx;
  out->input_sends = s->input_sends;
}
