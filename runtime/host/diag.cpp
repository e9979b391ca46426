// Runtime diagnostics: write logs, the busy-word watch, the stack tripwire
// and the abandoned hand-over table.
//
// With no variable set a bus write costs the watch's enabled test, the
// tripwire's stack-page test, the call log's active test and the address
// log's file test; nothing here allocates.
#include "runtime/host/diag.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dev_vars.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"

namespace {

const uint32_t *g_interp_pc_source = nullptr;

// ---- call write log ----------------------------------------------------------
constexpr const char *kDefaultWlogPrefix = "vram_payload_handler_M";

struct CallLog {
  bool file_tried;  // ORVIK_WLOG looked at (and the file opened when named)
  FILE *file;
  int32_t logged;  // calls that wrote something
  int32_t max_calls;
  bool wanted_read;
  bool wanted;  // ORVIK_WLOG set and non-empty
  bool prefix_read;
  char prefix[128];
  size_t prefix_len;
  int32_t armed_depth;  // frame depth of the routine that opened the call, -1 none
  bool open;
  bool active;
  bool header_printed;
  // Snapshot at the call.
  uint16_t a, x, y;
  uint8_t m, xf, db, pb;
  char name[80];
  char path[PLAT_PATH_CAP];  // the file ORVIK_WLOG names, "" when none
};
CallLog g_call = {false, nullptr, 0, 3, false, false, false, {0}, 0, -1,  false,
                  false, false,   0, 0, 0,     0,     0,     0,   0, {0}, {0}};

// ---- address write log -------------------------------------------------------
struct AddrLog {
  bool read;
  FILE *file;
  uint16_t lo, hi;
  long cap;
  long lines;
  bool state;
  char path[512];  // the file the variable names, "" when none
  bool cap_said;   // the line that the cap was reached is out
  bool named;      // the variable's FIRST:LAST:FILE read (its lines said)
  PlatDevHex first, last;
};
AddrLog g_addr = {false, nullptr, 1, 0, 2000000, 0, false, {0}, false, false, {}, {}};

// ---- busy-word watch and tripwire --------------------------------------------
bool g_nmi_read = false;
bool g_nmi_enabled = false;
int32_t g_nmi_first_frame = 0;

int8_t g_tripwire = -1;        // -1 not read yet
int8_t g_observers_idle = -1;  // diag_write_observers_idle's answer, -1 not known

// ---- abandoned hand-overs ----------------------------------------------------
constexpr int kAbandonSites = 256;
AbandonSite g_abandon[kAbandonSites];
int g_abandon_used = 0;
uint64_t g_abandon_total = 0;
uint64_t g_abandon_overflow = 0;
bool g_legacy_size_seen = false;

const char *current_name(const char *fallback) { return recomp_current_name_or(fallback); }

bool wlog_wanted(void) {
  if (!g_call.wanted_read) {
    const char *path = plat_env("ORVIK_WLOG");
    // A path too long is refused whole: nothing is written at a cut name.
    g_call.wanted = path && *path &&
                    plat_dev_path_fits("[wlog]", "ORVIK_WLOG", path, strlen(path), sizeof g_call.path - 1,
                                       "no call write log is written");
    snprintf(g_call.path, sizeof g_call.path, "%s", g_call.wanted ? path : "");
    g_call.wanted_read = true;
  }
  return g_call.wanted;
}

void wlog_open_once(void) {
  if (g_call.file_tried) return;
  g_call.file_tried = true;
  if (!wlog_wanted()) return;
  // The open never waits: a named pipe at the path is refused at once. A
  // log that cannot be opened says so and stays off.
  char why[PLAT_REASON_CAP];
  g_call.file = plat_fopen_output(g_call.path, "w", {"wlog", "call write log"}, PlatFileRule::output("ORVIK_WLOG"),
                                  nullptr, why, sizeof why, PLAT_PIPE_READER);
  if (!g_call.file) diag_say_output_refused("ORVIK_WLOG", g_call.path, why);
  const char *max = plat_env("ORVIK_WLOG_MAXCALLS");
  static const PlatDevNumber kMaxRule = {.tag = "[wlog]",
                                         .name = "ORVIK_WLOG_MAXCALLS",
                                         .base = 10,
                                         .low = 0,
                                         .high = INT32_MAX,
                                         .quiet_note = "no call is logged"};
  if (max && *max) g_call.max_calls = (int32_t)plat_dev_number(&kMaxRule, max);
}

const char *wlog_prefix(size_t *len) {
  if (!g_call.prefix_read) {
    const char *p = plat_env("ORVIK_WLOG_FUNC_PREFIX");
    if (!p || !*p) p = kDefaultWlogPrefix;
    snprintf(g_call.prefix, sizeof g_call.prefix, "%s", p);
    g_call.prefix_len = strlen(g_call.prefix);
    g_call.prefix_read = true;
  }
  *len = g_call.prefix_len;
  return g_call.prefix;
}

// One line of the call write log (before the address write log).
void call_log_write(uint8_t bank, uint16_t addr, uint16_t value, int width) {
  if (!g_call.active || !g_call.file) return;
  if (!g_call.header_printed) {
    fprintf(g_call.file, "# CALL %d %s A=%04X X=%04X Y=%04X M=%d Xf=%d DB=%02X PB=%02X\n", g_call.logged, g_call.name,
            g_call.a, g_call.x, g_call.y, g_call.m, g_call.xf, g_call.db, g_call.pb);
    g_call.header_printed = true;
  }
  unsigned v = width == 1 ? (value & 0xFFu) : value;
  fprintf(g_call.file, "%02X:%04X=%0*X w%d\n", bank, addr, width == 1 ? 2 : 4, v, width);
  plat_stream_check(&g_call.file, "wlog", "call write log", g_call.path);
}

// How one address of ORVIK_WLOG_ADDR stands against the 16-bit range.
const char *address_fault(const PlatDevHex &h) { return h.negative ? "negative" : "above FFFF"; }

// ORVIK_WLOG_ADDR's FIRST:LAST:FILE, read once: the file, or null when the
// value names none (said in its line).
const char *addr_log_file(void) {
  if (g_addr.named) return g_addr.path[0] ? g_addr.path : nullptr;
  g_addr.named = true;
  const char *value = plat_env("ORVIK_WLOG_ADDR");
  if (!value || !*value) return nullptr;
  // FIRST:LAST:FILE, the addresses hexadecimal. An address of more than
  // four significant digits is above FFFF, and a negative one below 0000:
  // either is read as FFFF (and named with the digits written).
  const char *at = value;
  const PlatDevHex lo = plat_dev_hex(at, 4, &at);
  const bool lo_sep = lo.ok && *at == ':';
  const PlatDevHex hi = lo_sep ? plat_dev_hex(at + 1, 4, &at) : PlatDevHex{};
  const bool hi_sep = hi.ok && *at == ':';
  const char *path = hi_sep ? at + 1 : nullptr;
  const size_t path_len = path ? strcspn(path, "\n") : 0;
  if (!path || path_len == 0) {
    plat_env_warn("[wlog]", "ORVIK_WLOG_ADDR", value,
                  "is not FIRST:LAST:FILE (two hexadecimal addresses and a file, as 0000:1FFF:wlog.txt)",
                  "no address write log is written");
    return nullptr;
  }
  // A path too long is refused whole: nothing is written at a cut name.
  if (!plat_dev_path_fits("[wlog]", "ORVIK_WLOG_ADDR", value, path_len, sizeof g_addr.path - 1,
                          "no address write log is written"))
    return nullptr;
  snprintf(g_addr.path, sizeof g_addr.path, "%.*s", (int)path_len, path);
  if (path[path_len]) {
    char instead[600];
    snprintf(instead, sizeof instead, "using the name before it, '%s'", g_addr.path);
    plat_env_warn("[wlog]", "ORVIK_WLOG_ADDR", value, "has a line break in its file name", instead);
  }
  g_addr.first = lo;
  g_addr.last = hi;
  return g_addr.path;
}

void addr_log_open_once(void) {
  if (g_addr.read) return;
  g_addr.read = true;
  const char *file = addr_log_file();
  if (!file) return;
  const PlatDevHex lo = g_addr.first, hi = g_addr.last;
  const char *value = plat_env("ORVIK_WLOG_ADDR");
  char why[PLAT_REASON_CAP];
  g_addr.file = plat_fopen_output(file, "w", {"wlog", "address write log"}, PlatFileRule::output("ORVIK_WLOG_ADDR"),
                                  nullptr, why, sizeof why, PLAT_PIPE_READER);
  if (!g_addr.file) {
    diag_say_output_refused("ORVIK_WLOG_ADDR", file, why);
    return;
  }
  // Each record goes out whole as it ends: on standard output's own file a
  // log line from another thread can then never land inside one.
  setvbuf(g_addr.file, nullptr, _IOLBF, BUFSIZ);
  // The addresses are 16-bit: one outside 0000..FFFF is read as FFFF. A
  // first address above the last leaves the log empty. Either is said once.
  const bool lo_out = lo.above || lo.negative, hi_out = hi.above || hi.negative;
  g_addr.lo = (uint16_t)(lo_out ? 0xFFFFu : lo.value);
  g_addr.hi = (uint16_t)(hi_out ? 0xFFFFu : hi.value);
  const bool empty = g_addr.lo > g_addr.hi;
  if (lo_out || hi_out || empty) {
    const int lo_n = (int)lo.written_len, hi_n = (int)hi.written_len;
    char what[200];
    if (lo_out && hi_out && lo.negative == hi.negative)
      snprintf(what, sizeof what, "has the first address %.*s and the last %.*s, which are %s", lo_n, lo.written, hi_n,
               hi.written, address_fault(lo));
    else if (lo_out && hi_out)
      snprintf(what, sizeof what, "has the first address %.*s, which is %s, and the last %.*s, which is %s", lo_n,
               lo.written, address_fault(lo), hi_n, hi.written, address_fault(hi));
    else if (lo_out && empty)
      snprintf(what, sizeof what,
               "has the first address %.*s, which is %s (read as FFFF, the first address is above the last)", lo_n,
               lo.written, address_fault(lo));
    else if (lo_out || hi_out)
      snprintf(what, sizeof what, "has the %s address %.*s, which is %s", lo_out ? "first" : "last",
               lo_out ? lo_n : hi_n, lo_out ? lo.written : hi.written, address_fault(lo_out ? lo : hi));
    else snprintf(what, sizeof what, "gives a range in which the first address is above the last");
    plat_env_warn("[wlog]", "ORVIK_WLOG_ADDR", value, what,
                  empty              ? "an empty address write log is left"
                  : lo_out && hi_out ? "using FFFF for both"
                                     : "using FFFF");
  }
  // The line cap: any base, 0 and above (a cap below 0 logs no line, as 0).
  static const PlatDevNumber kCapRule = {.tag = "[wlog]",
                                         .name = "ORVIK_WLOG_ADDR_CAP",
                                         .base = 0,
                                         .low = 0,
                                         .high = LONG_MAX,
                                         .quiet_note = "the address write log stays empty"};
  const char *cap = plat_env("ORVIK_WLOG_ADDR_CAP");
  if (cap && *cap) g_addr.cap = plat_dev_number(&kCapRule, cap);
  g_addr.state = plat_env("ORVIK_WLOG_STATE") != nullptr;
}

// The register and direct-page columns of the address write log. The reads
// go through the bus; the open-bus byte is put back so that logging does
// not change what the game later reads from an unmapped address.
void addr_log_state(FILE *f) {
  CpuState *c = &g_cpu;
  uint8_t saved_open_bus = c->open_bus;
  uint16_t d = c->d;
  auto rd8 = [&](uint16_t off) { return (unsigned)bus_read8(c, 0, (uint16_t)(d + off)); };
  auto rd16 = [&](uint16_t off) { return (unsigned)bus_read16(c, 0, (uint16_t)(d + off)); };
  unsigned p36 = rd8(0x36), p34 = rd16(0x34), p38 = rd16(0x38), p3c = rd16(0x3C), p3e = rd16(0x3E);
  unsigned p42 = rd8(0x42), p46 = rd8(0x46), p4a = rd8(0x4A), p4e = rd8(0x4E), p52 = rd8(0x52);
  unsigned p53 = rd8(0x53), p54 = rd16(0x54), p56 = rd8(0x56), p57 = rd8(0x57);
  c->open_bus = saved_open_bus;
  fprintf(f,
          " A=%04X X=%04X Y=%04X S=%04X D=%04X DB=%02X M=%u Xf=%u IPC=%06X p34=%02X%04X p38=%04X p3C=%04X"
          " p3E=%04X p42=%02X p46=%02X p4A=%02X p4E=%02X p52=%02X p53=%02X p54=%04X p56=%02X p57=%02X",
          c->a, c->x, c->y, c->s, c->d, c->db, (unsigned)c->flag_m, (unsigned)c->flag_x, diag_interp_pc(), p36, p34,
          p38, p3c, p3e, p42, p46, p4a, p4e, p52, p53, p54, p56, p57);
}

// A push that reaches the direct page: with ORVIK_STACK_TRIPWIRE set the
// process stops right there, with the call stack, so the overflow can be
// traced to the routine that caused it.
void stack_tripwire(uint16_t addr, uint16_t value) {
  if (g_tripwire < 0) g_tripwire = plat_env("ORVIK_STACK_TRIPWIRE") ? 1 : 0;
  if (!g_tripwire) return;
  fprintf(stderr, "[stack-tripwire] frame=%d S=$%04X value=$%02X func=%s interp_pc=$%06X\n", g_frame_counter, addr,
          value, current_name("<none>"), diag_interp_pc());
  recomp_dump_stack();
  fflush(stderr);
  abort();
}

void diag_before_write(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value, int width) {
  // With no switch asking for them, the observers would do nothing on this or
  // any later write: they leave the bus at the first write, so the writes
  // after it pay nothing for them.
  if (g_observers_idle != 0 && diag_write_observers_idle()) {
    bus_set_write_observers(nullptr, nullptr);
    return;
  }
  nmi_busy_watch(cpu, bank, addr, value, width);
  if (bank == 0 && addr == cpu->s && cpu->s < 0x0100) stack_tripwire(addr, value);
}

void diag_write_log(CpuState *, uint8_t bank, uint16_t addr, uint16_t value, int width) {
  if (g_call.active) call_log_write(bank, addr, value, width);
  wlog_addr(bank, addr, value, width);
}

// Arming: the first routine whose name starts with the prefix, entered while
// no logged call is open, opens one; its own leave closes it.
void diag_frame_enter(const char *name, int32_t depth) {
  if (g_call.armed_depth >= 0 || !wlog_wanted() || !name) return;
  size_t len = 0;
  const char *prefix = wlog_prefix(&len);
  if (strncmp(name, prefix, len) != 0) return;
  g_call.armed_depth = depth;
  wlog_call(name);
}

void diag_frame_leave(int32_t depth) {
  if (g_call.armed_depth < 0 || depth != g_call.armed_depth) return;
  wlog_exit();
  g_call.armed_depth = -1;
}

}  // namespace

void diag_install(void) {
  g_observers_idle = -1;
  bus_set_write_observers(diag_before_write, diag_write_log);
  recomp_set_frame_observers(diag_frame_enter, diag_frame_leave);
}

// A frame abandoned by the watchdog never leaves the logged routine: the
// next frame closes that call and disarms, so the next call is logged again.
void diag_frame_reset(void) {
  if (g_call.armed_depth < 0) return;
  wlog_exit();
  g_call.armed_depth = -1;
}

void diag_set_interp_pc_source(const uint32_t *pc) { g_interp_pc_source = pc; }

uint32_t diag_interp_pc(void) { return g_interp_pc_source ? (*g_interp_pc_source & 0xFFFFFFu) : 0; }

// ---- call write log ----------------------------------------------------------

void wlog_call(const char *name) {
  wlog_open_once();
  if (!g_call.file) return;
  if (g_call.logged >= g_call.max_calls) {
    g_call.active = false;
    return;
  }
  g_call.a = g_cpu.a;
  g_call.x = g_cpu.x;
  g_call.y = g_cpu.y;
  g_call.m = g_cpu.flag_m;
  g_call.xf = g_cpu.flag_x;
  g_call.db = g_cpu.db;
  g_call.pb = g_cpu.pb;
  snprintf(g_call.name, sizeof g_call.name, "%s", name ? name : "?");
  g_call.open = true;
  g_call.header_printed = false;
  g_call.active = true;
}

void wlog_exit(void) {
  if (!g_call.open) return;
  g_call.open = false;
  g_call.active = false;
  if (!g_call.header_printed || !g_call.file) return;
  fprintf(g_call.file, "# EXIT %d A=%04X X=%04X Y=%04X M=%d Xf=%d DB=%02X\n", g_call.logged, g_cpu.a, g_cpu.x, g_cpu.y,
          g_cpu.flag_m, g_cpu.flag_x, g_cpu.db);
  g_call.logged++;
  fflush(g_call.file);
  plat_stream_check(&g_call.file, "wlog", "call write log", g_call.path);
}

// ---- address write log -------------------------------------------------------

void wlog_addr(uint8_t bank, uint16_t addr, uint16_t value, int width) {
  if (!g_addr.read) addr_log_open_once();
  if (!g_addr.file || addr < g_addr.lo || addr > g_addr.hi) return;
  if (g_addr.lines >= g_addr.cap) {
    // Said once, on standard error: the log itself stays as the cap left it.
    if (!g_addr.cap_said) {
      g_addr.cap_said = true;
      fprintf(stderr,
              "[wlog] The address write log %s reached its cap of %ld line(s) (ORVIK_WLOG_ADDR_CAP); later writes "
              "are not logged.\n",
              g_addr.path, g_addr.cap);
    }
    return;
  }
  g_addr.lines++;
  unsigned v = width == 1 ? (value & 0xFFu) : value;
  fprintf(g_addr.file, "f%-6d %02X:%04X=%0*X w%d %s", g_frame_counter, bank, addr, width == 1 ? 2 : 4, v, width,
          current_name("?"));
  if (g_addr.state) addr_log_state(g_addr.file);
  fputc('\n', g_addr.file);
  plat_stream_check(&g_addr.file, "wlog", "address write log", g_addr.path);
}

// ---- NMI busy watch ----------------------------------------------------------

void nmi_busy_watch(CpuState *cpu, uint8_t bank, uint16_t addr, uint16_t value, int width) {
  if (!g_nmi_read) {
    g_nmi_read = true;
    const char *v = plat_env("ORVIK_NMI_BUSY_WATCH");
    if (v && *v) {
      g_nmi_enabled = true;
      static const PlatDevNumber kFrameRule = {
          .tag = "[nmi-busy-write]", .name = "ORVIK_NMI_BUSY_WATCH", .base = 0, .low = INT32_MIN, .high = INT32_MAX};
      g_nmi_first_frame = (int32_t)plat_dev_number(&kFrameRule, v);
    }
  }
  if (!g_nmi_enabled) return;
  // The busy word as the system banks' low WRAM mirror sees it.
  if ((bank & 0x40) || addr >= 0x2000) return;
  bool hit = (width == 1 && addr == 0x003C) || (width == 2 && (addr == 0x003B || addr == 0x003C));
  if (!hit || g_frame_counter < g_nmi_first_frame) return;
  fprintf(stderr,
          "[nmi-busy-write] frame=%d width=%d addr=$%04X value=$%04X S=$%04X PB=$%02X func=%s interp_pc=$%06X\n",
          g_frame_counter, width, addr, value, cpu->s, cpu->pb, current_name("<none>"), diag_interp_pc());
  fflush(stderr);
}

// ---- abandoned hand-overs ----------------------------------------------------

int32_t abandon_balanced(CpuState *cpu, uint32_t site, uint16_t entry_s, uint32_t frame_size) {
  if (frame_size == 1) {
    // An old setter still hands over a boolean instead of the frame size.
    frame_size = 0;
    if (!g_legacy_size_seen) {
      g_legacy_size_seen = true;
      fprintf(stderr,
              "[abandon_balanced] LEGACY hrv==1 seen at $%06X (S=$%04X entry_s=$%04X) \xE2\x80\x94 a "
              "host_return_valid setter still writes boolean 1; frame size unknown, restoring entry baseline "
              "only\n",
              site, cpu->s, entry_s);
    }
  }
  g_abandon_total++;
  AbandonSite *rec = nullptr;
  for (int i = 0; i < g_abandon_used; i++) {
    if (g_abandon[i].site == site) {
      rec = &g_abandon[i];
      break;
    }
  }
  if (!rec) {
    if (g_abandon_used < kAbandonSites) {
      rec = &g_abandon[g_abandon_used++];
      *rec = AbandonSite{site, 0, g_frame_counter, g_frame_counter, frame_size};
      fprintf(stderr,
              "[unresolved-abandon] first hit site=$%06X frame=%d entry_s=$%04X hrv=%u (handler side effects "
              "SKIPPED \xE2\x80\x94 authorize this dispatch)\n",
              site, g_frame_counter, entry_s, frame_size);
    } else {
      g_abandon_overflow++;
    }
  }
  if (rec) {
    rec->hits++;
    rec->last_frame = g_frame_counter;
    rec->frame_size = frame_size;
  }
  cpu->s = (uint16_t)(entry_s + (frame_size & 0xFFu));
  return 0;
}

uint64_t diag_abandon_count(void) { return g_abandon_total; }
uint64_t diag_abandon_overflow(void) { return g_abandon_overflow; }

bool diag_abandon_find(uint32_t site, AbandonSite *out) {
  for (int i = 0; i < g_abandon_used; i++) {
    if (g_abandon[i].site == site) {
      if (out) *out = g_abandon[i];
      return true;
    }
  }
  return false;
}

void diag_reset_for_tests(void) {
  if (g_call.file) fclose(g_call.file);
  if (g_addr.file) fclose(g_addr.file);
  g_call = CallLog{false, nullptr, 0, 3, false, false, false, {0}, 0, -1,  false,
                   false, false,   0, 0, 0,     0,     0,     0,   0, {0}, {0}};
  g_addr = AddrLog{false, nullptr, 1, 0, 2000000, 0, false, {0}, false, false, {}, {}};
  g_nmi_read = false;
  g_nmi_enabled = false;
  g_nmi_first_frame = 0;
  g_tripwire = -1;
  g_observers_idle = -1;
  for (AbandonSite &s : g_abandon) s = AbandonSite{};
  g_abandon_used = 0;
  g_abandon_total = 0;
  g_abandon_overflow = 0;
  g_legacy_size_seen = false;
}

const char *diag_output_file(const char *variable) {
  if (variable && strcmp(variable, "ORVIK_WLOG") == 0) return wlog_wanted() ? g_call.path : nullptr;
  if (variable && strcmp(variable, "ORVIK_WLOG_ADDR") == 0) return addr_log_file();
  return nullptr;
}

void diag_say_output_refused(const char *variable, const char *path, const char *why) {
  if (strcmp(variable, "ORVIK_WLOG") == 0)
    fprintf(stderr, "[wlog] cannot open the call write log %s: %s (from ORVIK_WLOG)\n", path, why);
  else fprintf(stderr, "[wlog] cannot open the address write log %s: %s (from ORVIK_WLOG_ADDR)\n", path, why);
}

bool diag_write_observers_idle(void) {
  BusWriteObserver before = nullptr, log = nullptr;
  bus_get_write_observers(&before, &log);
  if (before != diag_before_write || log != diag_write_log) return false;
  if (g_observers_idle >= 0) return g_observers_idle != 0;
  // A switch not read yet is looked at without being fixed, so the observer
  // still reads it for itself at its first use; the answer is kept like the
  // switches themselves (until the next install or test reset).
  auto set = [](const char *name) {
    const char *v = plat_env(name);
    return v && *v;
  };
  const bool nmi = g_nmi_read ? g_nmi_enabled : set("ORVIK_NMI_BUSY_WATCH");
  const bool tripwire = g_tripwire >= 0 ? g_tripwire != 0 : plat_env("ORVIK_STACK_TRIPWIRE") != nullptr;
  const bool call_log = g_call.wanted_read ? g_call.wanted : set("ORVIK_WLOG");
  const bool addr_log = g_addr.read ? g_addr.file != nullptr : plat_env("ORVIK_WLOG_ADDR") != nullptr;
  g_observers_idle = (!nmi && !tripwire && !call_log && !g_call.active && !addr_log) ? 1 : 0;
  return g_observers_idle != 0;
}
