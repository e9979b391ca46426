// snes_netplay: configuration, start and stop, and the per-frame operations
// with the battery-RAM synchronisation.
#include "net/lobby/netplay.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/lobby/netplay_internal.h"
#include "net/lobby/signalling.h"
#include "platform/platform.h"
#include "runtime/core/recomp.h"
#include "runtime/machine/battery.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"

NetplayState g_netplay;
uint32_t g_netplay_session_number;

namespace {

const char kNetplayRoot[] = "saves/netplay";
// The most battery RAM a guest takes from the host (a cartridge has far less).
const uint32_t kSramCap = 1u << 20;

bool battery(uint8_t **ram, uint32_t *size) {
  Cart *cart = g_snes ? g_snes->cart : nullptr;
  if (!cart || !cart->sram || cart->sram_size == 0) return false;
  *ram = cart->sram;
  *size = cart->sram_size;
  return true;
}

const char *env_text(const char *name) {
  const char *v = getenv(name);
  return v && *v ? v : nullptr;
}

void copy_text(char *dst, size_t cap, const char *src) { snprintf(dst, cap, "%s", src ? src : ""); }

// ---- Variables that were not taken as written ---------------------------------------------
// Each gets one line naming it, its text and what is used instead.

void warn_env(const char *name, const char *value, const char *what, const char *instead) {
  plat_env_warn("[Netplay]", name, value, what, instead);
}

void warn_env_number(const char *name, const char *value, const char *what, long long used, const char *note = "") {
  char instead[96];
  snprintf(instead, sizeof instead, "using %lld%s", used, note);
  warn_env(name, value, what, instead);
}

// A text the start keeps to `cap` - 1 characters.
void check_length(const char *name, const char *value, size_t cap) {
  if (strlen(value) < cap) return;
  char what[48], instead[48];
  snprintf(what, sizeof what, "is longer than %zu characters", cap - 1);
  snprintf(instead, sizeof instead, "using the first %zu", cap - 1);
  warn_env(name, value, what, instead);
}

// A server port read with netplay_env_uint: the transport asks port 3478 for
// 0 and keeps the low 16 bits. The port stays as read (the ICE line shows
// it), so a 0 is named as read and as asked.
uint16_t server_port(const char *name, const char *value, uint32_t fallback) {
  bool whole = false;
  netplay_read_unsigned(value, &whole);
  const uint32_t n = netplay_env_uint(name, fallback);
  const uint16_t port = (uint16_t)n;
  const char *what = whole ? "is not a port from 1 to 65535" : "is not a number";
  if (port == 0) warn_env(name, value, what, "read as 0, which is asked as 3478");
  else if (!whole || n > 65535) warn_env_number(name, value, what, port);
  return port;
}

const char *transport_word(uint32_t transport) {
  return transport == NETPLAY_ICE ? "ice" : transport == NETPLAY_LAN ? "lan" : "auto";
}

// ---- Session callbacks ------------------------------------------------------------------

void sample_input(uint32_t frame, RnetInput *out, void *user) {
  memset(out, 0, sizeof *out);
  out->length = 4;
  const uint16_t pad = g_netplay.input_ready ? g_netplay.local_pad : 0;
  out->data[0] = (uint8_t)pad;
  out->data[1] = (uint8_t)(pad >> 8);
  out->valid = 1;
}

void frame_ready(uint32_t frame, const RnetInput *records, int players, void *user) {
  g_netplay.p1 = g_netplay.p2 = 0;
  for (int p = 0; p < players && p < 2; p++) {
    const RnetInput &r = records[p];
    const uint16_t word = r.valid && r.length >= 2 ? (uint16_t)((r.data[0] | r.data[1] << 8) & 0x0FFF) : 0;
    if (p == 0) g_netplay.p1 = word;
    else g_netplay.p2 = word;
  }
}

void send_signal(const IceSignal *signal, void *user) {
  signalling_send_ice((uint8_t)signal->type, signal->value, signal->text);
}

// The STUN server used when none is configured (any public one answering on
// 19302 will do).
const char kDefaultStunHost[] = "stun.l.google.com";
const uint32_t kDefaultStunPort = 19302;

// What the ICE start settled on, for the diagnostics. The TURN password is
// never part of it.
struct IceSetup {
  char stun_host[128], turn_host[128], turn_user[192], bind[16];
  uint32_t stun_port, turn_port, turn_configured;
};

// The address ICE binds to: the configured bind text's host when it names
// one address (tests give the loopback address, which libnice otherwise
// leaves out), else the best local IPv4 address.
void ice_bind_address(const NetplayConfig *cfg, char *out, size_t cap) {
  out[0] = '\0';
  char host[64];
  uint16_t port = 0;
  in_addr a;
  if (rnet_parse_host_port(cfg->bind, host, sizeof host, &port) == 0 && inet_pton(AF_INET, host, &a) == 1 &&
      a.s_addr != htonl(INADDR_ANY)) {
    snprintf(out, cap, "%.15s", host);
    return;
  }
  RnetInterface first;
  if (rnet_local_interfaces(&first, 1) > 0) snprintf(out, cap, "%.15s", first.address);
}

// Opens the session over ICE with the servers from the environment: the
// lobby gives no TURN credentials, so TURN comes only from SNES_NET_TURN_*.
// Never falls back to the direct link.
int start_ice(const NetplayConfig *cfg, RnetSession *session, IceSetup *setup) {
  memset(setup, 0, sizeof *setup);
  copy_text(setup->stun_host, sizeof setup->stun_host, kDefaultStunHost);
  setup->stun_port = kDefaultStunPort;
  ice_bind_address(cfg, setup->bind, sizeof setup->bind);
  if (signalling_ready()) {
    // Let signals already on their way arrive before the agent starts.
    for (int i = 0; i < 50; i++) {
      signalling_pump();
      plat_sleep_ms(10);
    }
  }
  const char *v;
  const char *stun_port = env_text("SNES_NET_STUN_PORT");
  if ((v = env_text("SNES_NET_STUN_HOST"))) {
    check_length("SNES_NET_STUN_HOST", v, sizeof setup->stun_host);
    copy_text(setup->stun_host, sizeof setup->stun_host, v);
    setup->stun_port = stun_port ? server_port("SNES_NET_STUN_PORT", stun_port, 0) : kDefaultStunPort;
  } else if (stun_port) {
    char instead[192];
    snprintf(instead, sizeof instead, "using %s:%u", setup->stun_host, (unsigned)setup->stun_port);
    warn_env("SNES_NET_STUN_PORT", stun_port, "is not used without SNES_NET_STUN_HOST", instead);
  }
  const char *turn_host = env_text("SNES_NET_TURN_HOST"), *turn_user = env_text("SNES_NET_TURN_USER");
  const char *turn_pass = env_text("SNES_NET_TURN_PASS");
  if (turn_host && turn_user && turn_pass) {
    check_length("SNES_NET_TURN_HOST", turn_host, sizeof setup->turn_host);
    check_length("SNES_NET_TURN_USER", turn_user, sizeof setup->turn_user);
    copy_text(setup->turn_host, sizeof setup->turn_host, turn_host);
    copy_text(setup->turn_user, sizeof setup->turn_user, turn_user);
    const char *turn_port = env_text("SNES_NET_TURN_PORT");
    setup->turn_port = turn_port ? server_port("SNES_NET_TURN_PORT", turn_port, 3478) : 3478;
    setup->turn_configured = 1;
  } else if (turn_host || turn_user || turn_pass) {
    // Some of the three alone configure nothing: say which are missing.
    const char *missing[3] = {"", "", ""};
    int count = 0;
    if (!turn_host) missing[count++] = "SNES_NET_TURN_HOST";
    if (!turn_user) missing[count++] = "SNES_NET_TURN_USER";
    if (!turn_pass) missing[count++] = "SNES_NET_TURN_PASS";
    fprintf(stderr,
            "[Netplay] TURN needs all three of SNES_NET_TURN_HOST, SNES_NET_TURN_USER and SNES_NET_TURN_PASS; "
            "%s%s%s %s not set, so no TURN server is used\n",
            missing[0], count > 1 ? " and " : "", count > 1 ? missing[1] : "", count > 1 ? "are" : "is");
  }
  const char *bind = setup->bind[0] ? setup->bind : "(any)";
  if (setup->turn_configured)
    fprintf(stderr, "snes_netplay: ICE stun=%s:%u turn=%s:%u user=%s bind=%s\n", setup->stun_host,
            (unsigned)setup->stun_port, setup->turn_host, (unsigned)setup->turn_port, setup->turn_user, bind);
  else
    fprintf(stderr,
            "snes_netplay: ICE STUN-only (no TURN) stun=%s:%u bind=%s — remote NAT may hang after a few frames; "
            "configure Coturn on the lobby or SNES_NET_TURN_*\n",
            setup->stun_host, (unsigned)setup->stun_port, bind);

  RNetIceConfig ic;
  memset(&ic, 0, sizeof ic);
  ic.stun_host = setup->stun_host;
  ic.stun_port = setup->stun_port;
  ic.bind_address = setup->bind;
  ic.controlling = cfg->slot > 0 ? 0 : 1;
  if (setup->turn_configured) {
    ic.turn_host = setup->turn_host;
    ic.turn_port = setup->turn_port;
    ic.turn_user = setup->turn_user;
    ic.turn_pass = turn_pass;  // straight from the environment into the transport's private copy
  }
  const bool force =
      plat_env_switch("[Netplay]", "SNES_NET_FORCE_TURN", getenv("SNES_NET_FORCE_TURN"), false) || cfg->force_turn;
  if (force) {
    if (!setup->turn_configured) {
      fprintf(stderr,
              "snes_netplay: FORCE_TURN requires Coturn credentials (lobby get_turn_credentials or "
              "SNES_NET_TURN_*)\n");
      return -4;
    }
    ic.force_relay = 1;
    fprintf(stderr, "snes_netplay: FORCE_TURN — ICE will use relay-only candidates (host match_caps / all peers)\n");
  }
  if (rnet_open_ice(session, &ic) != 0) {
    fprintf(stderr, "snes_netplay: start_ice failed; refusing unsafe LAN fallback for an online lobby\n");
    return -4;
  }
  return 0;
}

}  // namespace

// ---- Configuration -------------------------------------------------------------------------

void netplay_config_init(NetplayConfig *c) {
  if (!c) return;
  memset(c, 0, sizeof *c);
  c->input_player = -1;
  c->delay = NETPLAY_DEFAULT_DELAY;
  c->session_id = 0;
  copy_text(c->bind, sizeof c->bind, "0.0.0.0:7777");
  copy_text(c->peer, sizeof c->peer, "127.0.0.1:7778");
}

uint32_t netplay_env_uint(const char *name, uint32_t fallback) {
  const char *v = env_text(name);
  return v ? (uint32_t)strtoul(v, nullptr, 10) : fallback;
}

uint32_t netplay_read_unsigned(const char *text, bool *whole) {
  errno = 0;
  char *end = nullptr;
  const unsigned long n = strtoul(text, &end, 10);
  *whole = end != text && *end == 0 && errno != ERANGE && n <= UINT32_MAX && !strchr(text, '-');
  return (uint32_t)n;
}

// Every override keeps its reading (a text that is no number reads as what
// strtol makes of it, an unknown transport changes nothing); one that was not
// taken as written is named with what is used.
void netplay_config_from_env(NetplayConfig *c, NetplayDelays *delays) {
  if (!c) return;
  const char *v;
  bool whole = false;
  NetplayDelays own;
  if (!delays) {
    netplay_delays_read(&own, nullptr, 0, nullptr, NETPLAY_MATCH_DIRECT, c->delay);
    delays = &own;
  }
  if (plat_env_switch("[Netplay]", "SNES_NETPLAY", getenv("SNES_NETPLAY"), false)) c->enabled = 1;
  if ((v = env_text("SNES_NET_SLOT"))) {
    const bool was_guest = c->slot > 0;
    c->slot = netplay_read_signed(v, &whole);
    const bool guest = c->slot > 0;
    if (!whole || (c->slot != 0 && c->slot != 1))
      warn_env("SNES_NET_SLOT", v, whole ? "is not 0 (host) or 1 (guest)" : "is not a number",
               guest ? "using 1 (guest)" : "using 0 (host)");
    else if (guest != was_guest)  // the side the caller chose gives way
      warn_env("SNES_NET_SLOT", v, guest ? "makes this side the guest" : "makes this side the host",
               guest ? "it joins a host instead of hosting" : "it waits for a guest instead of joining");
  }
  if ((v = env_text("SNES_NET_INPUT_PLAYER"))) {
    c->input_player = netplay_read_signed(v, &whole);
    if (!whole || (c->input_player != 0 && c->input_player != 1))
      warn_env_number("SNES_NET_INPUT_PLAYER", v, whole ? "is not 0 or 1" : "is not a number",
                      c->input_player == 1 ? 1 : 0);
  }
  // The side is settled now: a guest only asks for its delay.
  delays->guest = c->slot > 0;
  c->delay = netplay_delays_asked(delays);
  delays->started = delays->played = netplay_delay_used(c->delay);
  netplay_delay_say(delays, NETPLAY_DELAY_SAY_VARIABLE);
  if ((v = env_text("SNES_NET_SESSION_ID"))) {
    c->session_id = netplay_read_unsigned(v, &whole);
    if (!whole)
      warn_env_number("SNES_NET_SESSION_ID", v, "is not a number", c->session_id,
                      c->session_id ? "" : " (the host draws one)");
  }
  if ((v = env_text("SNES_NET_BIND"))) {
    check_length("SNES_NET_BIND", v, sizeof c->bind);
    copy_text(c->bind, sizeof c->bind, v);
  }
  if ((v = env_text("SNES_NET_PEER"))) {
    check_length("SNES_NET_PEER", v, sizeof c->peer);
    copy_text(c->peer, sizeof c->peer, v);
  }
  if ((v = env_text("SNES_NET_TRANSPORT"))) {
    if (strcmp(v, "ice") == 0 || strcmp(v, "ICE") == 0) {
      c->transport = NETPLAY_ICE;
    } else if (strcmp(v, "lan") == 0 || strcmp(v, "LAN") == 0) {
      c->transport = NETPLAY_LAN;
    } else {
      char instead[32];
      snprintf(instead, sizeof instead, "keeping %s", transport_word(c->transport));
      warn_env("SNES_NET_TRANSPORT", v, "is not lan, LAN, ice or ICE", instead);
    }
  }
}

// ---- Start and stop ------------------------------------------------------------------------

int netplay_start(const NetplayConfig *cfg) {
  if (!cfg || !cfg->enabled) return -1;
  if (g_netplay.session) netplay_stop();

  RnetConfig rc;
  memset(&rc, 0, sizeof rc);
  rc.players = 2;
  rc.slot = cfg->slot > 0 ? 1 : 0;
  rc.delay = (uint8_t)netplay_delay_used(cfg->delay);
  rc.redundancy = 3;
  rc.session_id = cfg->session_id;
  rc.magic = RNET_MAGIC;
  RnetCallbacks cb;
  memset(&cb, 0, sizeof cb);
  cb.provide_input = sample_input;
  cb.deliver = frame_ready;
  cb.user = &g_netplay;

  const bool lobby_ready = signalling_ready() && signalling_match_accepted();
  bool ice = false;
  if (cfg->transport == NETPLAY_ICE) {
    if (!lobby_ready) {
      fprintf(stderr, "snes_netplay: ICE requested but Qarn lobby not connected\n");
      return -4;
    }
    ice = true;
  } else if (cfg->transport == NETPLAY_AUTO) {
    ice = lobby_ready;
  }
  if (ice) cb.signal = send_signal;
  RnetSession *session = rnet_create(&rc, &cb);
  if (!session) return -2;
  IceSetup setup;
  memset(&setup, 0, sizeof setup);
  if (ice) {
    const int rc_ice = start_ice(cfg, session, &setup);
    if (rc_ice != 0) {
      rnet_destroy(session);
      return rc_ice;
    }
  } else {
    char why[160];
    if (rnet_open_udp(session, cfg->bind, cfg->peer, why, sizeof why) != 0) {
      fprintf(stderr, "snes_netplay: cannot open UDP %s towards %s: %s\n", cfg->bind, cfg->peer, why);
      rnet_destroy(session);
      return -3;
    }
  }

  const uint32_t number = g_netplay_session_number;
  memset(&g_netplay, 0, sizeof g_netplay);
  g_netplay.session = session;
  g_netplay.players = 2;
  g_netplay.slot = rc.slot;
  g_netplay.enabled = 1;
  g_netplay.ice_in_use = ice;
  g_netplay.delay = rc.delay;
  g_netplay.force_input_relay = (int)cfg->force_input_relay;
  g_netplay.session_id = rnet_session_id(session);
  g_netplay.is_host = rc.slot == 0;
  copy_text(g_netplay.bind, sizeof g_netplay.bind, cfg->bind);
  copy_text(g_netplay.peer, sizeof g_netplay.peer, cfg->peer);
  if (ice && lobby_ready) {
    copy_text(g_netplay.match, sizeof g_netplay.match, "hosted_lobby");
    copy_text(g_netplay.lobby_name, sizeof g_netplay.lobby_name, signalling_lobby_name());
    g_netplay.is_host = signalling_is_host() ? 1 : 0;
  } else {
    copy_text(g_netplay.match, sizeof g_netplay.match, "direct_ip");
  }
  if (ice) {
    copy_text(g_netplay.stun_host, sizeof g_netplay.stun_host, setup.stun_host);
    copy_text(g_netplay.turn_host, sizeof g_netplay.turn_host, setup.turn_host);
    copy_text(g_netplay.turn_user, sizeof g_netplay.turn_user, setup.turn_user);
    copy_text(g_netplay.ice_bind, sizeof g_netplay.ice_bind, setup.bind);
    g_netplay.stun_port = setup.stun_port;
    g_netplay.turn_port = setup.turn_port;
    g_netplay.turn_configured = setup.turn_configured;
  }
  g_netplay_session_number = number + 1;
  netplay_diag_close();

  copy_text(g_netplay.saved_root, sizeof g_netplay.saved_root, saves_get_dir());
  if (rc.slot != 0) {
    // The guest plays on the host's battery RAM; its own save stays untouched.
    saves_set_netplay_dir(kNetplayRoot);
    saves_mkdir();
    g_netplay.save_root_redirected = 1;
    printf("snes_netplay: guest save root -> %s\n", saves_get_dir());
    // The start-up's sweep went through the personal folder only: what a
    // killed guest's writer left here goes now, before this session writes.
    saves_sweep_stale_temps();
    rnet_xfer_allow(session, 1, kSramCap);
  }
  recomp_hook_nop(nullptr);
  printf(
      "snes_netplay: started transport=%s slot=%d input_player=%d session=%u delay=%u force_input_relay=%d "
      "bind=%s peer=%s\n",
      ice ? "ice" : "lan", (int)rc.slot, (!ice && cfg->input_player == 1) ? 1 : 0, (unsigned)g_netplay.session_id,
      (unsigned)rc.delay, (int)cfg->force_input_relay, cfg->bind,
      ice            ? "(ice)"
      : cfg->peer[0] ? cfg->peer
                     : "(learned from the guest's HELLO)");
  return 0;
}

// How long a player whose last frame has run waits for the other to run its
// last frames before it leaves all the same.
static constexpr uint64_t kFinishWaitMs = 2000;

// A stop's save of what a session played into its folder failed.
static bool g_stop_save_failed = false;

bool netplay_stop_save_failed(void) { return g_stop_save_failed; }

void netplay_stop(void) {
  netplay_diag_close();
  if (g_netplay.session) {
    // A player whose last frame has run stays until the other has run its
    // last frames too (bounded): leaving at once could take the last inputs
    // or hashes the other still needs with it, and strand it. The step reads
    // every turn and sends again only at the lockstep's measured pace, so a
    // peer that is not reading still has room for the goodbye; one that has
    // run no frame (the battery RAM still on its way) says goodbye at once.
    const uint64_t until = rnet_clock_ms() + kFinishWaitMs;
    while (!rnet_finish_step(g_netplay.session) && rnet_clock_ms() < until) {
      if (g_netplay.ice_in_use || signalling_ready()) signalling_poll();
      usleep(1000);
    }
    rnet_send_bye(g_netplay.session);
    rnet_destroy(g_netplay.session);
  }
  if (g_netplay.save_root_redirected) {
    // What a session played goes to its folder. One that admitted no frame
    // played nothing: the machine holds the personal save, or the host's
    // copy, which was saved into the folder as it arrived, so the folder
    // keeps what an earlier session left there. The save replaces the copy
    // saved as it arrived without rotating it: the backup keeps what an
    // earlier session left. A save is said as every battery save of the run
    // says it.
    uint8_t *ram;
    uint32_t size;
    const bool has_ram = battery(&ram, &size);
    if (g_netplay.frames_finished != 0 || g_netplay.frame_ready) {
      if (sram_save_replacing_own() != 0) g_stop_save_failed = true;  // said where it failed
      else if (has_ram) sram_say_saved();
    }
    saves_set_dir(g_netplay.saved_root[0] ? g_netplay.saved_root : nullptr);
    if (has_ram) memset(ram, 0, size);
    sram_load();
    printf("snes_netplay: guest restored personal save root -> %s\n", saves_get_dir());
  }
  memset(&g_netplay, 0, sizeof g_netplay);
}

int netplay_is_active(void) { return g_netplay.enabled && g_netplay.session ? 1 : 0; }
bool netplay_is_running(void) { return netplay_is_active() && rnet_is_running(g_netplay.session); }
const char *netplay_transport_name(void) {
  if (!netplay_is_active()) return "none";
  return g_netplay.ice_in_use ? "ice" : "lan";
}
RnetSession *netplay_session(void) { return g_netplay.session; }

void netplay_leave_now(void) {
  if (!g_netplay.session) return;
  rnet_send_bye(g_netplay.session);
  // Closing hands what ICE still queues (the goodbye) to its agent.
  rnet_destroy(g_netplay.session);
  g_netplay.session = nullptr;
  g_netplay.enabled = 0;
}
int netplay_slot(void) { return g_netplay.session ? g_netplay.slot : 0; }
int netplay_delay(void) { return g_netplay.session ? (int)g_netplay.session->delay : 0; }
void netplay_host_delay(RnetHostDelayReport *out) { rnet_host_delay(g_netplay.session, out); }

void netplay_delays_follow(NetplayDelays *d) {
  if (!d || !g_netplay.session) return;
  rnet_host_delay(g_netplay.session, &d->host);
  d->played = d->host.used;
  d->transport = netplay_transport_name();
}

bool netplay_bound_address(char *out, size_t cap) {
  if (!out || cap == 0) return false;
  out[0] = '\0';
  if (!g_netplay.session || g_netplay.ice_in_use) return false;
  const uint16_t port = rnet_udp_local_port(&g_netplay.session->transport);
  char host[64];
  uint16_t asked = 0;
  if (port == 0 || rnet_parse_host_port(g_netplay.bind, host, sizeof host, &asked) != 0) return false;
  snprintf(out, cap, "%s:%u", host, (unsigned)port);
  return true;
}

// ---- Per frame ---------------------------------------------------------------------------------

void netplay_set_local_input(uint16_t pad) {
  pad &= 0x0FFF;
  if (g_netplay.session && rnet_is_running(g_netplay.session)) {
    const uint32_t frame = rnet_current_frame(g_netplay.session);
    if (g_netplay.sampled && g_netplay.sampled_frame == frame) return;
    g_netplay.sampled = 1;
    g_netplay.sampled_frame = frame;
  }
  g_netplay.local_pad = pad;
  g_netplay.input_ready = 1;
}

uint32_t netplay_frame_inputs(void) { return (uint32_t)g_netplay.p2 << 12 | g_netplay.p1; }
uint32_t netplay_frame(void) { return rnet_current_frame(g_netplay.session); }

void netplay_frame_done(void) {
  if (!g_netplay.frame_ready) return;
  rnet_frame_done(g_netplay.session);
  g_netplay.frame_ready = 0;
  g_netplay.sampled = 0;
  g_netplay.frames_finished++;
}

const char *netplay_failure_text(void) {
  if (!g_netplay.session) return "";
  if (g_netplay.sync_failed) return rnet_failure_text(RNET_FAIL_TRANSFER);
  const uint32_t failure = rnet_failure(g_netplay.session);
  if (failure != RNET_FAIL_CONNECT) return rnet_failure_text(failure);
  // The other player never answered: say how long this side waited.
  static char line[96];
  snprintf(line, sizeof line, "%s (waited %u s)", rnet_failure_text(failure),
           (unsigned)((g_netplay.session->connect_timeout_ms + 500) / 1000));
  return line;
}

void netplay_pump(void) {
  NetplayState &n = g_netplay;
  RnetSession *s = n.session;
  if (!s) return;
  if (n.ice_in_use || signalling_ready()) signalling_poll();
  uint8_t type = 0, value = 0;
  static IceSignal sig;
  while (signalling_take_ice(&type, &value, sig.text, sizeof sig.text)) {
    sig.type = type == 1 ? 2 : type == 3 ? 4 : type;
    sig.value = value;
    rnet_apply_ice_signal(s, &sig);
  }
  rnet_update(s);

  uint8_t op = 0;
  const uint8_t *bytes = nullptr;
  uint32_t size = 0;
  if (rnet_xfer_result(s, &op, nullptr, &bytes, &size)) {
    if (bytes && op == 2) {
      uint8_t *ram;
      uint32_t ram_size;
      if (!n.sram_pending && battery(&ram, &ram_size)) {
        const uint32_t take = size < ram_size ? size : ram_size;
        memcpy(ram, bytes, take);
        memset(ram + take, 0, ram_size - take);
        sram_save();
      }
      if (!n.sram_pending) printf("snes_netplay: applied synced SRAM (%zu bytes)\n", (size_t)size);
      n.sram_sync_done = 1;
      n.sram_pending = 0;
      n.frame_ready = 0;
      n.sampled = 0;
      rnet_xfer_allow(s, 0, 0);  // the battery RAM comes once
      rnet_await_host_state(s, 0);
    }
    rnet_xfer_finish(s, 0);
  }

  if (rnet_is_running(s) && n.slot == 0 && !n.sram_transfer_started && !n.sram_sync_done && !rnet_xfer_busy(s) &&
      !rnet_xfer_result(s, nullptr, nullptr, nullptr, nullptr)) {
    uint8_t *ram;
    uint32_t ram_size;
    if (!battery(&ram, &ram_size)) {
      n.sram_sync_done = 1;
    } else {
      n.sram_pending = 1;
      if (rnet_state_begin(s, 2, 0, ram, ram_size) != 0) {
        printf("snes_netplay: state_begin(SRAM) failed\n");
        n.sram_sync_done = 1;
        n.sram_pending = 0;
      } else {
        n.sram_transfer_started = 1;
        printf("snes_netplay: syncing host SRAM (%d bytes)\n", (int)ram_size);
      }
    }
  }
}

int netplay_tick(void) {
  NetplayState &n = g_netplay;
  if (!n.session) return 1;
  netplay_pump();
  if (!rnet_is_running(n.session)) {
    netplay_write_diag();
    return 0;
  }
  if (netplay_failure_text()[0]) {
    netplay_write_diag();
    return 0;
  }
  if (!n.sram_sync_done) {
    uint8_t *ram;
    uint32_t size;
    if (!battery(&ram, &size)) {
      n.sram_sync_done = 1;
    } else if (n.slot != 0) {
      const uint64_t now = rnet_now(n.session);
      if (!n.sync_wait_start) n.sync_wait_start = now;
      // The session knows of the wait, and ends it when the host says
      // goodbye (it sends no more of its battery RAM).
      rnet_await_host_state(n.session, 1);
      if (rnet_failure(n.session) != RNET_FAIL_PEER_LEFT && n.session->xfer_timeout_ms &&
          now - n.sync_wait_start >= n.session->xfer_timeout_ms)
        n.sync_failed = 1;
      netplay_write_diag();
      return 0;
    }
  }
  if (n.frame_ready) return 1;
  if (rnet_try_advance(n.session, rnet_current_frame(n.session))) {
    n.frame_ready = 1;
    netplay_write_diag();
    return 1;
  }
  netplay_write_diag();
  return 0;
}
