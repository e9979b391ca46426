// snes_netplay: the glue between the shell's game loop and the lockstep
// session. One session per process in static state, main thread only. The
// shell fills a NetplayConfig, starts it, and then every loop turn hands in
// the local pad word, asks whether the frame may run, runs it with both
// players' pad words and reports it finished. In between the glue pumps the
// lobby's signalling client (ICE signals), updates the session, makes the
// guest start from the host's battery RAM and writes the diagnostics file.
#pragma once
#include <cstddef>
#include <cstdint>

#include "net/lockstep/rnet_session.h"

enum NetplayTransport : uint32_t { NETPLAY_AUTO = 0, NETPLAY_ICE = 1, NETPLAY_LAN = 2 };

// The start keeps the input delay to 0..NETPLAY_DELAY_MAX frames; a side
// asked for none plays with NETPLAY_DEFAULT_DELAY.
enum { NETPLAY_DELAY_MAX = 20, NETPLAY_DEFAULT_DELAY = 2 };

// The delay the session runs with for a configured one. *why (when given)
// is null for a delay used as it stands, else what is wrong with it, for
// the line that names the value ("is below 0", "is above 20").
inline int32_t netplay_delay_used(int32_t delay, const char **why = nullptr) {
  static_assert(NETPLAY_DELAY_MAX == 20, "the text below names the bound");
  if (why) *why = delay < 0 ? "is below 0" : delay > NETPLAY_DELAY_MAX ? "is above 20" : nullptr;
  return delay < 0 ? 0 : delay > NETPLAY_DELAY_MAX ? NETPLAY_DELAY_MAX : delay;
}

struct NetplayConfig {
  uint32_t enabled;
  int32_t slot;          // 0 host, any positive value guest
  int32_t input_player;  // reported in the start log only
  int32_t delay;         // input delay in frames (clamped to 0..20)
  // Both sides' id. 0 (the default): the host draws a fresh random one and
  // the guest takes it from the host's first HELLO.
  uint32_t session_id;
  char bind[64];
  char peer[64];
  uint32_t transport;
  uint32_t force_turn;
  uint32_t force_input_relay;
};
static_assert(sizeof(NetplayConfig) == 160, "NetplayConfig is 160 bytes");

// ---- The input delay: what each source asked for, and the one played ---------------
// A side plays with SNES_NET_DELAY when it is set, else with a lobby match's
// delay, else with --net-delay, else with the default; a guest then plays
// with the host's when it takes it (rnet_host_delay). Every line about the
// delay is written from one record (netplay_delay_say).
enum NetplayDelaySource : uint32_t {
  NETPLAY_DELAY_DEFAULT = 0,
  NETPLAY_DELAY_OPTION = 1,    // --net-delay
  NETPLAY_DELAY_LOBBY = 2,     // the lobby's match record
  NETPLAY_DELAY_VARIABLE = 3,  // SNES_NET_DELAY
};
// The match a delay is asked for.
enum NetplayDelayMatch : uint32_t { NETPLAY_MATCH_NONE = 0, NETPLAY_MATCH_DIRECT = 1, NETPLAY_MATCH_LOBBY = 2 };

// A delay one source asked for, as written and as read.
struct NetplayDelayAsk {
  const char *text;  // null when not given; points into the arguments or the environment
  int32_t value;     // as read
  uint32_t whole;    // the text is that number and nothing else
  // --net-delay's: what its text is besides that number ("has text after its
  // number"), null when whole.
  const char *fault;
};

struct NetplayDelays {
  NetplayDelayAsk option;    // --net-delay
  NetplayDelayAsk variable;  // SNES_NET_DELAY
  int32_t fallback;          // the delay when no source asked for one
  int32_t lobby;             // a lobby match's delay
  uint32_t match;            // NetplayDelayMatch
  uint32_t guest;            // this side's session is the guest: it only asks for its delay
  int32_t started;           // the delay the session started with (the winner's, kept to 0..20)
  int32_t played;            // the delay in force (a guest's may be the host's)
  RnetHostDelayReport host;  // a guest: how its delay stands against the host's
  const char *transport;     // the session's transport ("lan", "ice"), once it runs
};

// The lines, each said where its moment comes; a line that has nothing to
// say for the record (no such source, or the other side's line) prints
// nothing.
enum NetplayDelayLine : uint32_t {
  NETPLAY_DELAY_SAY_OPTION = 0,     // --net-delay not taken as written (standard error)
  NETPLAY_DELAY_SAY_VARIABLE = 1,   // SNES_NET_DELAY not taken as written (standard error)
  NETPLAY_DELAY_SAY_REPLACED = 2,   // a host, before its banner: what its delay replaced
  NETPLAY_DELAY_SAY_HOSTS_LOW = 3,  // a host, after its banner: a delay a guest does not take
  NETPLAY_DELAY_SAY_HOST = 4,       // a guest: the host's delay against its own
  NETPLAY_DELAY_SAY_RUNS = 5,       // the match runs, with its first frame
};

// The record for a run: --net-delay as the command line read it (`option`
// null when not given; `option_fault` what its text is besides the number,
// null when whole), SNES_NET_DELAY read from the environment, the match
// and the default. The session's side and a lobby's delay are filled when
// the match starts (netplay_config_from_env settles the delay).
void netplay_delays_read(NetplayDelays *d, const char *option, int32_t option_value, const char *option_fault,
                         uint32_t match, int32_t fallback);
// The source that wins (NetplayDelaySource) and its delay as read.
uint32_t netplay_delays_source(const NetplayDelays *d);
int32_t netplay_delays_asked(const NetplayDelays *d);
// The delay in force, the host's and the transport, from the running
// session.
void netplay_delays_follow(NetplayDelays *d);
// Writes one of the lines (NetplayDelayLine) from the record.
void netplay_delay_say(const NetplayDelays *d, uint32_t line);

void netplay_config_init(NetplayConfig *config);
// The SNES_NET_* overrides. The delay is the winner of `delays` (the run's
// record, whose side and start it fills); without one, SNES_NET_DELAY over
// the configured delay.
void netplay_config_from_env(NetplayConfig *config, NetplayDelays *delays = nullptr);
uint32_t netplay_env_uint(const char *name, uint32_t fallback);

// 0 on success; -1 null or disabled configuration, -2 no session, -3 the UDP
// transport did not open, -4 ICE refused or failed.
int netplay_start(const NetplayConfig *config);
void netplay_stop(void);
// Whether a guest's stop in this process could not save what its session
// played into the session's folder (the line said where it failed).
bool netplay_stop_save_failed(void);
// For a side that ends at once (a fatal error, a failed start-up step): the
// goodbye goes to the other player, which then ends at once instead of
// waiting out its silence, and the session closes. Nothing waits for the
// other player and nothing is saved; the battery folder stays the session's.
void netplay_leave_now(void);
int netplay_is_active(void);
bool netplay_is_running(void);
const char *netplay_transport_name(void);
// The session's slot: 0 host, 1 guest (0 without a session).
int netplay_slot(void);
// The input delay the session plays with: the one it started with, until a
// guest takes the host's from its HELLO (0 without a session).
int netplay_delay(void);
// What a guest made of the host's delay, for the line that tells the player
// (all zero without a session; outcome RNET_HOST_DELAY_UNSEEN on the host).
void netplay_host_delay(RnetHostDelayReport *out);
// The address the direct link's socket was given: the bind text's host with
// the port the socket holds (the one the system picked for port 0). False
// without a direct link (none, or ICE: no direct address).
bool netplay_bound_address(char *out, size_t cap);

void netplay_set_local_input(uint16_t pad);
int netplay_tick(void);
uint32_t netplay_frame_inputs(void);
uint32_t netplay_frame(void);
void netplay_frame_done(void);
void netplay_pump(void);
// Why the match cannot go on (desync, the peer left or fell silent, the
// host's save data never came); empty while all is well.
const char *netplay_failure_text(void);

// Diagnostics (SNES_NET_DIAG): saves/netplay/net_diag.jsonl.
void netplay_write_diag(void);
const char *netplay_nat_kind(const char *path_kind);
// Forgets the cached diagnostics settings (tests change the environment).
void netplay_diag_reset(void);

// For tests: the session of the running netplay (null when none).
RnetSession *netplay_session(void);
