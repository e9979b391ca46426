// Netplay diagnostics: with SNES_NET_DIAG set, every session writes
// saves/netplay/net_diag.jsonl: one summary record describing the session
// and its network path, then status records at SNES_NET_DIAG_HZ (default 2,
// at most 30) with the lockstep statistics. Each line is handed on whole as
// it ends, so a reader never sees a torn record even when the program dies
// mid-session. The name is the program's own: a link standing there is
// refused, and each session's file replaces what stood at the name. A file
// that loses bytes ends with its line and fails the run.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/lobby/netplay_internal.h"
#include "platform/file_read.h"
#include "platform/platform.h"

namespace {

const char kDiagPath[] = "saves/netplay/net_diag.jsonl";

struct DiagState {
  int settings_read;
  int enabled;
  uint32_t interval_ms;
  uint32_t last_write;
  uint8_t summary_written;
  FILE *file = nullptr;
  uint32_t session_number;
  int dirs_made;
};
DiagState D;

void read_settings(void) {
  if (D.settings_read) return;
  D.settings_read = 1;
  D.enabled = plat_env_switch("[Netplay]", "SNES_NET_DIAG", getenv("SNES_NET_DIAG"), false);
  const uint32_t asked = netplay_env_uint("SNES_NET_DIAG_HZ", 2);
  uint32_t hz = asked;
  if (hz == 0) hz = 1;
  if (hz > 30) hz = 30;
  D.interval_ms = 1000 / hz;
  // A rate that was not taken as written is named (only when it is used).
  const char *text = getenv("SNES_NET_DIAG_HZ");
  if (!D.enabled || !text || !*text) return;
  bool whole = false;
  netplay_read_unsigned(text, &whole);
  if (whole && hz == asked) return;
  char instead[64];
  snprintf(instead, sizeof instead, "using %u (a status line every %u ms)", (unsigned)hz, (unsigned)D.interval_ms);
  plat_env_warn("[Netplay]", "SNES_NET_DIAG_HZ", text,
                !whole       ? "is not a number"
                : asked == 0 ? "is below 1"
                             : "is above 30",
                instead);
}

// Escapes `src` into `dst` of `field` characters: a backslash before '"' and
// '\', control characters dropped; an escape that no longer fits ends it.
void escape(char *dst, size_t field, const char *src) {
  size_t n = 0;
  for (const unsigned char *p = (const unsigned char *)(src ? src : ""); *p; p++) {
    if (*p < 0x20 || *p == 0x7F) continue;
    const bool esc = *p == '"' || *p == '\\';
    if (n + (esc ? 2 : 1) > field) break;
    if (esc) dst[n++] = '\\';
    dst[n++] = (char)*p;
  }
  dst[n] = '\0';
}

struct Line {
  char text[4096];
  size_t n = 0;
  void add(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int w = vsnprintf(text + n, sizeof text - n, fmt, ap);
    va_end(ap);
    if (w > 0) n += (size_t)w < sizeof text - n ? (size_t)w : sizeof text - n - 1;
  }
  void str(const char *key, const char *value, size_t field) {
    char buf[300];
    escape(buf, field < sizeof buf - 1 ? field : sizeof buf - 1, value);
    add("%s\"%s\":\"%s\"", n > 1 ? "," : "", key, buf);
  }
  void num(const char *key, unsigned long long v) { add("%s\"%s\":%llu", n > 1 ? "," : "", key, v); }
  void inum(const char *key, long long v) { add("%s\"%s\":%lld", n > 1 ? "," : "", key, v); }
};

void emit(Line &l) {
  l.add("}\n");
  if (!D.file) return;
  fwrite(l.text, 1, l.n, D.file);
  fflush(D.file);
  if (!plat_stream_check(&D.file, "Netplay", "netplay diagnostics", kDiagPath)) D.enabled = 0;
}

const char *path_kind(const RnetStats &st) {
  const NetplayState &n = g_netplay;
  if (!n.ice_in_use) return "lan";
  if (st.ice_state == 5) return "failed";
  if (st.ice_path[0]) return st.ice_path;
  return (st.ice_state == 3 || st.ice_state == 4) ? "unknown" : "pending";
}

}  // namespace

const char *netplay_nat_kind(const char *kind) {
  if (!g_netplay.ice_in_use) return "lan";
  if (!kind || !*kind || strcmp(kind, "pending") == 0) return "pending";
  if (strcmp(kind, "failed") == 0) return "failed";
  if (strcmp(kind, "relay") == 0) return "turn";
  if (strcmp(kind, "srflx") == 0 || strcmp(kind, "prflx") == 0) return "stun";
  if (strcmp(kind, "host") == 0) return "host";
  return "unknown";
}

void netplay_diag_close(void) {
  if (D.file) fclose(D.file);
  D.file = nullptr;
  D.last_write = 0;
  D.summary_written = 0;
  // The next session's file makes its folders again: they may have gone.
  D.dirs_made = 0;
}

void netplay_diag_reset(void) {
  netplay_diag_close();
  D.settings_read = 0;
}

void netplay_write_diag(void) {
  read_settings();
  const NetplayState &n = g_netplay;
  if (!D.enabled || !n.session) return;
  RnetStats st;
  rnet_get_stats(n.session, &st);
  const char *kind = path_kind(st);
  if (n.ice_in_use && !D.summary_written) {
    const bool settled = st.ice_state == 5 || st.ice_state == 3 || st.ice_state == 4 ||
                         (kind[0] && strcmp(kind, "pending") != 0 && strcmp(kind, "unknown") != 0);
    if (!settled) return;
  }
  uint32_t now = (uint32_t)plat_ticks_ms();
  if (D.last_write && now - D.last_write < D.interval_ms && D.summary_written) return;
  D.last_write = now ? now : 1;
  if (D.file && D.session_number != g_netplay_session_number) netplay_diag_close();
  if (!D.dirs_made) {
    D.dirs_made = 1;
    plat_mkdir("saves");
    plat_mkdir("saves/netplay");
  }
  if (!D.file) {
    char why[PLAT_REASON_CAP];
    D.file = plat_fopen_output(kDiagPath, "w", {"Netplay", "netplay diagnostics"}, PlatFileRule::made_up(), nullptr,
                               why, sizeof why, PLAT_NO_FOLLOW);
    if (!D.file) {
      // Said once: the diagnostics stay off for the run.
      fprintf(stderr, "[Netplay] cannot open the netplay diagnostics %s: %s (from SNES_NET_DIAG)\n", kDiagPath, why);
      D.enabled = 0;
      return;
    }
    D.session_number = g_netplay_session_number;
    D.summary_written = 0;
    printf("snes_netplay: diag writing %s (SNES_NET_DIAG_HZ interval %ums)\n", kDiagPath, D.interval_ms);
  }
  const char *transport = n.ice_in_use ? "ice" : "lan";
  const char *nat = netplay_nat_kind(kind);
  if (!D.summary_written) {
    Line l;
    l.add("{");
    l.str("type", "summary", 16);
    l.num("t_ms", now);
    l.str("match", n.match[0] ? n.match : "unknown", 32);
    l.str("lobby_server", n.lobby_name, 278);
    l.str("lobby_id", n.lobby_id, 78);
    l.inum("is_host", n.is_host);
    l.inum("slot", n.slot);
    l.num("session_id", n.session_id);
    l.inum("input_delay", n.delay);
    l.inum("force_input_relay", n.force_input_relay);
    l.str("transport", transport, 8);
    l.str("bind", n.bind, 78);
    l.str("peer", n.peer, 78);
    l.inum("turn_configured", n.turn_configured ? 1 : 0);
    l.str("stun_host", n.stun_host, 138);
    l.num("stun_port", n.stun_port);
    l.str("turn_host", n.turn_host, 138);
    l.num("turn_port", n.turn_port);
    l.str("ice_state", rnet_ice_state_name(st.ice_state), 16);
    l.str("ice_path", kind, 16);
    l.str("ice_nat", nat, 16);
    l.str("ice_local", st.ice_local, 118);
    l.str("ice_remote", st.ice_remote, 118);
    emit(l);
    D.summary_written = 1;
  }
  Line l;
  l.add("{");
  l.num("t_ms", now);
  l.inum("slot", n.slot);
  l.str("transport", transport, 8);
  l.str("ice_state", rnet_ice_state_name(st.ice_state), 16);
  l.str("ice_path", kind, 16);
  l.str("ice_nat", nat, 16);
  l.inum("turn", strcmp(kind, "relay") == 0 ? 1 : 0);
  l.str("ice_local", st.ice_local, 118);
  l.str("ice_remote", st.ice_remote, 118);
  l.inum("running", st.running ? 1 : 0);
  l.num("sim_tick", st.sim_tick);
  l.num("frames_finished", n.frames_finished);
  l.num("delay", st.delay);
  l.str("stall", rnet_stall_name(st.stall), 32);
  l.num("stall_ms", st.stall_ms);
  l.num("stall_max_ms", st.stall_max_ms);
  l.num("stall_streaks", st.stall_streaks);
  l.num("consec_stalls", st.consec_stalls);
  l.num("admit_ok", st.admit_ok);
  l.inum("remote_lead", st.remote_lead);
  l.num("remote_wire", st.remote_wire);
  l.num("peer_rx_age_ms", st.peer_rx_age_ms);
  l.inum("peer_gone", st.peer_gone ? 1 : 0);
  l.inum("desync", st.desync ? 1 : 0);
  l.num("desync_tick", st.desync_tick);
  l.inum("state_busy", st.state_busy ? 1 : 0);
  l.num("state_op", st.state_op);
  l.num("pkts_rx", st.pkts_rx);
  l.num("input_sends", st.input_sends);
  emit(l);
}
