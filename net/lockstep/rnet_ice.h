// The ICE transport: one RnetIce per lockstep session carries its datagrams
// over a path that libnice negotiates with host, server-reflexive (STUN) and
// relayed (TURN) candidates. Session descriptions and candidates travel
// between the players as IceSignal records through the lobby's signalling
// client.
//
// Threads: every RnetIce runs a GLib main loop on a thread of its own, and
// every libnice call (agent creation, gathering, remote descriptions and
// candidates, sends, destruction) runs on that loop. Its callbacks only fill
// the rings and flags below under the object's lock. Everything else runs
// on the main thread from the session's update; the signal callback is
// always called on the main thread, outside the lock.
//
// When the direct or STUN path fails or stalls and a TURN server is
// configured, the transport restarts itself once in relay-only mode.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  ICE_SIGNAL_TEXT_CAP = 2048,
  ICE_DATAGRAM_MAX = 2048,
  ICE_DESCRIPTION_CAP = 4096,
  ICE_CANDIDATE_CAP = 280,
};

// Signal types. Sent: 1 local description, 3 local candidate, 5 gathering
// done. Applied: 2 remote description, 4 remote candidate, 5 remote gathering
// done. The receiving glue turns 1 into 2 and 3 into 4.
enum IceSignalType : uint32_t {
  ICE_SIGNAL_LOCAL_DESCRIPTION = 1,
  ICE_SIGNAL_REMOTE_DESCRIPTION = 2,
  ICE_SIGNAL_LOCAL_CANDIDATE = 3,
  ICE_SIGNAL_REMOTE_CANDIDATE = 4,
  ICE_SIGNAL_GATHERING_DONE = 5,
};

// The last state the agent reported.
enum RnetIceState : uint32_t {
  RNET_ICE_DISCONNECTED = 0,
  RNET_ICE_GATHERING = 1,
  RNET_ICE_CONNECTING = 2,
  RNET_ICE_CONNECTED = 3,
  RNET_ICE_COMPLETED = 4,
  RNET_ICE_FAILED = 5,
};

struct IceSignal {
  uint32_t type;
  uint8_t value;  // 0 in every signal this transport sends
  char text[ICE_SIGNAL_TEXT_CAP];
};

// Copied at creation, never kept. Host names are resolved here, before they
// reach libnice; the TURN password is kept only in the object's private copy
// and wiped with it.
struct RNetIceConfig {
  const char *stun_host;  // null or empty: no STUN server
  uint32_t stun_port;     // 0: 3478
  const char *turn_host;  // TURN only with a host, a user and a password
  uint32_t turn_port;     // 0: 3478
  const char *turn_user;
  const char *turn_pass;
  const char *bind_address;  // null or empty: every usable interface
  uint16_t local_port;       // 0: any
  uint8_t controlling;       // the side that offers first (the host)
  uint8_t force_relay;       // relay-only from the start
};

struct RnetIce;
typedef void (*RnetIceSignalFn)(const IceSignal *signal, void *user);

// Null for a null config, no memory, no loop thread or a failed agent.
RnetIce *rnet_ice_create(const RNetIceConfig *config, RnetIceSignalFn on_signal, void *user);
// 0, or -1 without an object or agent, or when gathering fails. The
// controlling side, or one that already holds the peer's description, offers
// at once; the other waits for the peer's description.
int rnet_ice_start(RnetIce *ice);
// Starts gathering and sends the local description (once): 0, or -1 when
// gathering fails.
int rnet_ice_offer(RnetIce *ice);
void rnet_ice_on_signal(RnetIce *ice, const IceSignal *signal);
// Queued local candidates and a finished gathering become outgoing signals.
void rnet_ice_drain(RnetIce *ice);
// `length`, or -1 for empty arguments, no agent, a path that is neither
// connected nor completed, or a full send queue. The datagram leaves from
// the loop thread.
int rnet_ice_send(RnetIce *ice, const uint8_t *data, size_t length);
// 0 and one datagram (cut to capacity), or -1 when none is waiting.
int rnet_ice_recv(RnetIce *ice, uint8_t *buffer, size_t capacity, size_t *out_length);
uint32_t rnet_ice_state(const RnetIce *ice);
// The selected pair's path kind ("relay", "srflx", "prflx", "host",
// "unknown") and addresses ("ip:port"); every output cleared first.
void rnet_ice_path(RnetIce *ice, char *kind, size_t kind_cap, char *local, size_t local_cap, char *remote,
                   size_t remote_cap);
// Rebuilds the agent relay-only, once: 0, or -1 without TURN, after an
// earlier restart, or when the new agent cannot be created.
int rnet_ice_restart_relay(RnetIce *ice);
void rnet_ice_destroy(RnetIce *ice);
bool rnet_ice_has_turn(const RnetIce *ice);
bool rnet_ice_is_relay_only(const RnetIce *ice);
bool rnet_ice_relay_restarted(const RnetIce *ice);
// Remote candidates have arrived, none of them at a public IPv4 address.
bool rnet_ice_only_private_remotes(const RnetIce *ice);
// A restart could not create its agent: the transport is dead for good.
bool rnet_ice_broken(const RnetIce *ice);
// The relay fallback check of a session that is not yet running: true when
// it restarted the transport in relay-only mode.
bool rnet_ice_relay_fallback(RnetIce *ice, uint64_t ice_started, uint64_t ice_completed, uint64_t last_receive,
                             uint64_t now);

// ---- Candidate and description texts (no agent involved) ----------------------------
// The description without its non-relay candidate lines, every line ended by
// LF: 0, or -1 when it does not fit `cap` (the caller keeps the original).
int rnet_ice_relay_only_sdp(const char *sdp, char *out, size_t cap);
// The same with every candidate line dropped when `keep_relay` is false.
int rnet_ice_filter_sdp(const char *sdp, char *out, size_t cap, bool keep_relay);
// "relay", "srflx", "prflx", "host" or "unknown" by the candidate's " typ ".
const char *rnet_ice_candidate_kind(const char *candidate);
enum { ICE_ADDR_OTHER = 0, ICE_ADDR_PRIVATE = 1, ICE_ADDR_PUBLIC = 2 };
// The connection address (fifth field) of a candidate line: a public or a
// private IPv4 address, or anything else (IPv6, names, missing fields).
int rnet_ice_candidate_address_class(const char *candidate);
// A millisecond setting: the variable's decimal value when it lies in
// lo..hi, else `fallback` (and a line naming the variable once).
uint64_t rnet_ice_env_ms(const char *name, uint64_t lo, uint64_t hi, uint64_t fallback);
// RNET_ICE_NO_RELAY_FALLBACK (read at every check): true when it turns the
// relay fallback off.
bool rnet_ice_relay_fallback_off(void);

// ---- For tests ---------------------------------------------------------------------
// The next `count` agent creations fail (a restart that cannot rebuild).
void rnet_ice_test_fail_creations(int count);
// As the agent's callbacks do: a local candidate gathered (and the end of
// gathering), a datagram arrived from the peer.
void rnet_ice_test_gathered(RnetIce *ice, const char *candidate, bool done);
void rnet_ice_test_arrived(RnetIce *ice, const uint8_t *data, size_t length);
