// One online match between two to eight players in input lockstep
// (recomp-net). Every player runs the same emulated frames; frame n runs only
// when every active player's input for n is held and both sides have
// exchanged and compared a hash of those inputs. Inputs are sampled `delay`
// frames ahead and sent redundantly; a blob (battery RAM) can travel from the
// host to the guest while both games hold still.
//
// One allocation per session with fixed-capacity arrays; main thread only.
// The caller runs rnet_update once per main-loop turn, rnet_try_advance
// before each game frame and rnet_frame_done after it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "net/lockstep/rnet_ice.h"
#include "net/lockstep/rnet_packet.h"
#include "net/lockstep/rnet_transport.h"

enum {
  RNET_MAX_PLAYERS = 8,
  RNET_RING = 128,
  RNET_XFER_MAX = 8388608,    // largest blob
  RNET_XFER_MAP_BYTES = 937,  // one bit per chunk of the largest blob
  RNET_XFER_CHUNKS = 7490,
};

enum RnetState : uint32_t { RNET_WAITING = 0, RNET_GREETING = 1, RNET_STATE_READY = 2, RNET_RUNNING = 3 };

enum RnetStall : uint32_t {
  RNET_STALL_OK = 0,
  RNET_STALL_NOT_RUNNING = 1,
  RNET_STALL_STATE_XFER = 2,
  RNET_STALL_SIM_MISMATCH = 3,
  RNET_STALL_DESYNC = 4,
  RNET_STALL_WAIT_LOCAL = 5,
  RNET_STALL_WAIT_REMOTE = 6,
  RNET_STALL_WAIT_CONFIRM = 7,
};

// Why a session can never go on (rnet_failure); the netplay glue tells the
// player instead of freezing.
enum RnetFailure : uint32_t {
  RNET_FAIL_NONE = 0,
  RNET_FAIL_DESYNC = 1,       // the peer's frame hash differs from ours
  RNET_FAIL_PEER_LEFT = 2,    // the peer said goodbye and we need it
  RNET_FAIL_PEER_SILENT = 3,  // nothing valid from the peer for too long
  RNET_FAIL_CONNECT = 4,      // the match never started
  RNET_FAIL_TRANSFER = 5,     // a state transfer did not finish in time
  RNET_FAIL_ICE = 6,          // the ICE transport lost its agent for good
  RNET_FAIL_TRANSFER_SENT = 7,  // as 5, on the side that sent it
};

// Default time limits in milliseconds (rnet_set_timeouts changes them).
enum {
  RNET_CONNECT_TIMEOUT_MS = 60000,
  RNET_SILENT_TIMEOUT_MS = 15000,
  RNET_XFER_TIMEOUT_MS = 30000,
  RNET_START_REPEAT_MS = 100,
  // How often a side whose last frame has run sends its last inputs and
  // hashes again while it waits for the peer's (rnet_finish_step): as often
  // as the handshake repeats, so that what reaches a peer that is not
  // reading (stopped, or starved of the processor) for the whole wait
  // leaves room in its receive buffer for the goodbye that follows.
  RNET_FINISH_RESEND_MS = 100,
  // A peer that has not been heard from while this side sent this many
  // datagrams, or for this long, is not reading (stopped, starved of the
  // processor, cut off): until its next datagram the inputs and hashes go
  // out as one round every RNET_QUIET_ROUND_MS of the newest hash and one
  // INPUT packet (rnet_quiet). What such a peer finds waiting when it goes
  // on then leaves room in its receive buffer for a goodbye sent after a
  // silence of any length, up to the silent limit.
  RNET_QUIET_AFTER_SENDS = 100,
  RNET_QUIET_AFTER_MS = 100,
  RNET_QUIET_ROUND_MS = 100,
};

// A guest takes the delay of the host's HELLO only within these bounds
// (before its match has run a frame); outside them it keeps its own.
enum { RNET_TAKEN_DELAY_MIN = 2, RNET_TAKEN_DELAY_MAX = 20 };
// Those bounds in the words of the lines that tell the player.
inline constexpr char kRnetDelayNotTaken[] = "which a guest does not take (it takes 2 to 20)";
static_assert(RNET_TAKEN_DELAY_MIN == 2 && RNET_TAKEN_DELAY_MAX == 20, "kRnetDelayNotTaken names the bounds");

// What a guest made of the host's delay (rnet_host_delay); the caller tells
// the player. Always UNSEEN on the host.
enum RnetHostDelay : uint32_t {
  RNET_HOST_DELAY_UNSEEN = 0,   // no HELLO of the host yet
  RNET_HOST_DELAY_SAME = 1,     // the host plays with this side's delay
  RNET_HOST_DELAY_TAKEN = 2,    // this side plays with the host's instead of its own
  RNET_HOST_DELAY_REFUSED = 3,  // outside the bounds above: this side keeps its own
};

struct RnetHostDelayReport {
  uint32_t outcome;  // RnetHostDelay
  uint8_t host;      // the delay of the host's HELLO
  uint8_t asked;     // the delay this side was created with
  uint8_t used;      // the delay in force
};

struct RnetConfig {
  uint8_t players;     // 2..8
  uint8_t slot;        // below players; 0 hosts
  uint8_t delay;       // input delay in frames
  uint8_t redundancy;  // least number of recent local frames in every send
  // Both sides' id. 0 on the host draws a fresh one from the secure random
  // source; 0 on a guest adopts the id of the host's first HELLO (which can
  // only come from the fixed peer address). A host that learns its peer
  // (direct link opened without one) learns it from the first HELLO of
  // another slot that carries its id, or, when it drew its id, 0 (a guest
  // waiting to adopt it).
  uint32_t session_id;
  uint32_t magic;        // RNET_MAGIC
  uint32_t active_mask;  // bit i: slot i takes part; 0: every slot
};

struct RnetCallbacks {
  void (*provide_input)(uint32_t frame, RnetInput *out, void *user);
  void (*deliver)(uint32_t frame, const RnetInput *records, int players, void *user);
  uint64_t (*clock)(void *user);                        // may be null: rnet_clock_ms
  void (*signal)(const IceSignal *signal, void *user);  // ICE only, may be null
  void *user;
};

struct RnetHashEntry {
  uint32_t frame, hash;
  uint8_t valid;
};

// The state transfer (one per session).
struct RnetXfer {
  uint32_t active, sending, complete, hold;
  uint8_t op, value;
  uint32_t id, id_counter, finished_id, finished_size;
  uint32_t size, digest;
  uint32_t received, acknowledged, next;
  uint8_t *buffer;
  uint8_t map[RNET_XFER_MAP_BYTES];
  uint64_t last_ack, last_begin, last_progress, start;
  uint32_t progress_acked;
  uint32_t window, chunks, timeout;
  uint32_t learned_window, learned_chunks;
  // Receiver's admission: XFER_BEGIN is taken only while the caller allows
  // it, and only up to this size.
  uint32_t accept, accept_cap;
  uint32_t failed;  // the overall time-out passed
};

struct RnetSession {
  RnetConfig config;
  RnetCallbacks cb;
  RnetTransport transport;
  RnetIce *ice;
  uint32_t state;
  RnetInput local_ring[RNET_RING];
  RnetInput remote_ring[RNET_MAX_PLAYERS][RNET_RING];
  RnetHashEntry local_hash[RNET_RING];
  RnetHashEntry remote_hash[RNET_RING][RNET_MAX_PLAYERS];
  uint64_t hash_sent[RNET_RING];
  uint8_t ready[RNET_MAX_PLAYERS];
  uint8_t start_sent;
  uint8_t delay;
  uint8_t asked_delay;          // the configured delay at creation
  uint8_t host_delay;           // the delay of the host's last HELLO (guest)
  uint32_t host_delay_outcome;  // RnetHostDelay
  uint32_t frame, peer_high;
  uint64_t last_hello, last_ready, last_start;
  uint64_t finish_sent;  // the end of the match's last resend (rnet_finish_step)
  uint64_t memo_time;
  uint32_t memo_end, memo_sent;
  uint32_t is_host;
  uint32_t adopt_session;  // a guest still waiting to learn the host's id
  uint32_t id_drawn;       // the host drew its id (nobody was told it)
  uint32_t peer_inputs;    // an INPUT of this epoch has arrived
  uint32_t desync, desync_frame, desync_local, desync_remote;
  uint64_t last_receive;
  uint32_t peer_gone;
  // A guest waits for the host's state (its battery RAM) before its first
  // frame (rnet_await_host_state).
  uint32_t host_state_wait;
  RnetXfer xfer;
  uint32_t resync;
  uint16_t epoch;
  uint32_t stall, consec_stalls, admit_ok, stall_streaks;
  uint64_t stall_start;
  uint32_t stall_ms, stall_max_ms;
  uint32_t pkts_rx, input_sends;
  // The pace kept for a peer that is not reading (rnet_quiet): datagrams
  // sent since its last one, whether that pace holds, and its last round.
  uint32_t sent_unheard;
  uint32_t quiet;
  uint64_t quiet_round;
  uint64_t ice_started, ice_completed;
  uint64_t opened;  // when a transport was opened (connect time-out)
  uint32_t failure;
  uint32_t connect_timeout_ms, silent_timeout_ms, xfer_timeout_ms;
};

struct RnetStats {
  uint32_t sim_tick;
  uint8_t delay, slot, players;
  uint32_t running, peer_gone;
  uint64_t peer_rx_age_ms;
  uint32_t remote_wire;
  int32_t remote_lead;
  uint32_t stall, consec_stalls, admit_ok, stall_streaks, stall_ms, stall_max_ms;
  uint32_t desync, desync_tick, desync_local, desync_remote;
  uint32_t ice_state;
  char ice_path[16];
  char ice_local[96];
  char ice_remote[96];
  uint32_t state_busy;
  uint8_t state_op;
  uint32_t xfer_role, xfer_size, xfer_progress;
  uint32_t pkts_rx, input_sends;
};

// ---- Lifecycle and transport ---------------------------------------------------------
RnetSession *rnet_create(const RnetConfig *config, const RnetCallbacks *callbacks);
void rnet_destroy(RnetSession *s);
// The direct link (rnet_udp_open); `why` receives the reason of a failure.
int rnet_open_udp(RnetSession *s, const char *bind_text, const char *peer_text, char *why = nullptr,
                  size_t why_cap = 0);
int rnet_open_ice(RnetSession *s, const RNetIceConfig *config);
// Caller's hooks as a direct link (tests).
int rnet_open_hooks(RnetSession *s, RnetSendHook send, RnetRecvHook recv, void *ctx);
void rnet_apply_ice_signal(RnetSession *s, const IceSignal *signal);
void rnet_on_ice_signal(const IceSignal *signal, void *session);
int rnet_send_bye(RnetSession *s);
void rnet_set_timeouts(RnetSession *s, uint32_t connect_ms, uint32_t silent_ms, uint32_t xfer_ms);

// ---- Per turn and per frame ----------------------------------------------------------
void rnet_update(RnetSession *s);
// What rnet_update reads (the ICE agent's queue and every datagram that has
// arrived) and the failures it judges, sending nothing.
void rnet_read(RnetSession *s);
int rnet_try_advance(RnetSession *s, uint32_t frame);
// One turn of the end of a match, after its last frame: reads the peer's
// inputs and hashes every turn, sends its own hash of a frame as soon as it
// is made, and sends the own inputs and hashes of the last frames again
// every RNET_FINISH_RESEND_MS (while the peer is silent, only the rounds of
// RNET_QUIET_ROUND_MS), until the peer shows it has run every frame
// too (its hash of the frame `delay` after the last one, which needs the
// own inputs of all frames before it and is made only once its last frame
// has run). 1 when there is nothing more to wait for (also after a failure
// or the peer's goodbye, and before the match has run a frame: the peer
// needs nothing of this side then), 0 while the caller should turn again;
// the caller bounds the wait.
int rnet_finish_step(RnetSession *s);
void rnet_frame_done(RnetSession *s);
uint32_t rnet_current_frame(const RnetSession *s);
int rnet_is_running(const RnetSession *s);
uint32_t rnet_session_id(const RnetSession *s);
// How this side's delay stands against the host's (all zero for null).
void rnet_host_delay(const RnetSession *s, RnetHostDelayReport *out);
void rnet_seed_local_input(RnetSession *s, const uint8_t *bytes, size_t length);
// RNET_FAIL_* (0 while the match can go on).
uint32_t rnet_failure(const RnetSession *s);
const char *rnet_failure_text(uint32_t failure);

// ---- State transfer ------------------------------------------------------------------
int rnet_state_begin(RnetSession *s, uint8_t op, uint8_t value, const uint8_t *bytes, uint32_t size);
int rnet_xfer_busy(const RnetSession *s);
int rnet_xfer_result(RnetSession *s, uint8_t *op, uint8_t *value, const uint8_t **bytes, uint32_t *size);
void rnet_xfer_finish(RnetSession *s, int reset);
// The receiver takes a transfer only while allowed, and none above `cap`.
void rnet_xfer_allow(RnetSession *s, int allow, uint32_t cap);
// A guest's wait for the host's state before its first frame (its battery
// RAM), from the caller's first turn of that wait until the state has
// arrived: a host that says goodbye meanwhile sends no more of it, so the
// goodbye ends the match (RNET_FAIL_PEER_LEFT), judged at once and at
// every update, as during a transfer under way.
void rnet_await_host_state(RnetSession *s, int waiting);

// ---- Diagnostics ---------------------------------------------------------------------
void rnet_get_stats(RnetSession *s, RnetStats *out);
const char *rnet_stall_name(uint32_t code);
const char *rnet_ice_state_name(uint32_t code);

// ---- Inside the session (shared by its files; tests reach them too) -------------------
uint64_t rnet_now(RnetSession *s);
int rnet_send(RnetSession *s, const uint8_t *packet, int length);
void rnet_send_inputs(RnetSession *s);
// True while the peer counts as not reading (see RNET_QUIET_AFTER_SENDS): a
// running match whose peer has sent nothing since this side sent
// RNET_QUIET_AFTER_SENDS datagrams or for RNET_QUIET_AFTER_MS.
bool rnet_quiet(const RnetSession *s, uint64_t now);
void rnet_prefill_local(RnetSession *s);
int rnet_confirm_frame(RnetSession *s, uint32_t frame);
int rnet_frame_confirmed(RnetSession *s, uint32_t frame);
uint32_t rnet_frame_hash(uint32_t frame, const RnetInput *merged, int players);
void rnet_reset_inputs(RnetSession *s);
void rnet_on_input(RnetSession *s, const RnetMessage *m);
void rnet_on_hash(RnetSession *s, const RnetMessage *m);
void rnet_xfer_pump(RnetSession *s);
void rnet_xfer_on_begin(RnetSession *s, const RnetMessage *m);
void rnet_xfer_on_chunk(RnetSession *s, const RnetMessage *m);
void rnet_xfer_on_ack(RnetSession *s, const RnetMessage *m);
void rnet_xfer_check_done(RnetSession *s);
void rnet_xfer_release(RnetSession *s);
bool rnet_slot_active(const RnetSession *s, int slot);

void rnet_ring_clear(RnetInput *ring);
void rnet_ring_put(RnetInput *ring, const RnetInput *record);
bool rnet_ring_get(const RnetInput *ring, uint32_t frame, RnetInput *out);
bool rnet_ring_has(const RnetInput *ring, uint32_t frame);
uint32_t rnet_ring_high(const RnetInput *ring);
