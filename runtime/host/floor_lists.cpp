// The floor's switches, its pre-opcode hooks and the lists that keep calls
// in the interpreter (the deny list and the target file).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dev_vars.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "runtime/host/floor.h"
#include "runtime/host/floor_internal.h"

namespace floor_detail {

HookEntry g_hooks[kInterpHookMax];
int g_hook_count = 0;
uint64_t g_hook_bits[65536 / 64];
uint32_t g_request_addr = 0;
uint8_t g_requested = 0;

uint32_t g_deny[kBounceDenyMax];
int g_deny_count = 0;

std::vector<uint32_t> g_targets;
bool g_single_read = false;
bool g_single_set = false;
uint32_t g_single_target = 0;

Switches g_sw;

namespace {

// One bound of a FIRST-LAST range as written: where its text starts, how
// long it is, the value used and, for a bound outside the range a bound can
// have, what it is ("negative", "above FFFFFF").
struct Bound {
  bool ok;  // at least one digit
  const char *fault;
  long value;
  const char *written;
  int written_len;
};

// A bound of ORVIK_IBRWATCH or ORVIK_CYC_WATCH: hexadecimal, as the address
// write log's addresses are read; one above FFFFFF or below 0 is FFFFFF.
Bound address_bound(const char *at, const char **end) {
  const PlatDevHex h = plat_dev_hex(at, 6, end);
  Bound b = {h.ok, nullptr, (long)h.value, h.written, (int)h.written_len};
  if (h.above || h.negative) {
    b.fault = h.negative ? "negative" : "above FFFFFF";
    b.value = 0xFFFFFF;
  }
  return b;
}

// A bound of ORVIK_IBRWATCH_FRAME's range: a decimal frame as strtol reads
// it; one past what a long holds is the nearer end.
static_assert(LONG_MAX == 9223372036854775807L, "the frame bounds' line names the ends of a 64-bit long");
Bound frame_bound(const char *at, const char **end) {
  const char *s = at;
  while (isspace((unsigned char)*s)) s++;
  char *stop = nullptr;
  errno = 0;
  const long v = strtol(s, &stop, 10);
  Bound b = {stop != s, nullptr, v, s, (int)(stop - s)};
  if (b.ok && errno == ERANGE) b.fault = v > 0 ? "above 9223372036854775807" : "below -9223372036854775808";
  *end = b.ok ? stop : at;
  return b;
}

struct RangeRule {
  const char *name;  // "ORVIK_IBRWATCH"
  Bound (*bound)(const char *, const char **);
  const char *noun;             // "address"
  const char *later;            // how a first bound past the last stands: "above"
  bool hex;                     // the bounds are shown in hexadecimal
  const char *watched_nothing;  // "no run is watched"
};

// FIRST-LAST as the variable's pattern reads it: a bound, '-', a bound, and
// what follows ignored. False when the text is no such range. Otherwise the
// range used is in *lo and *hi, and the result says whether anything is
// watched; a text not taken as written (a bound outside its range, a first
// bound above the last, text after the last) is named once.
bool read_range(const RangeRule &rule, const char *text, bool *set, long *lo_out, long *hi_out) {
  const char *at = text;
  const Bound lo = rule.bound(at, &at);
  if (!lo.ok || *at != '-') return false;
  const Bound hi = rule.bound(at + 1, &at);
  if (!hi.ok) return false;
  const bool after = *at != '\0';
  const bool empty = lo.value > hi.value;
  *set = !empty;
  *lo_out = lo.value;
  *hi_out = hi.value;
  if (!lo.fault && !hi.fault && !empty && !after) return true;
  const char *n = rule.noun;
  char what[256] = {0};
  char read_as[32];
  snprintf(read_as, sizeof read_as, rule.hex ? "%lX" : "%ld", lo.value);
  if (lo.fault && hi.fault && strcmp(lo.fault, hi.fault) == 0)
    snprintf(what, sizeof what, "has the first %s %.*s and the last %.*s, which are %s", n, lo.written_len, lo.written,
             hi.written_len, hi.written, lo.fault);
  else if (lo.fault && hi.fault)
    snprintf(what, sizeof what, "has the first %s %.*s, which is %s, and the last %.*s, which is %s", n, lo.written_len,
             lo.written, lo.fault, hi.written_len, hi.written, hi.fault);
  else if (lo.fault && empty)
    snprintf(what, sizeof what, "has the first %s %.*s, which is %s (read as %s, the first %s is %s the last)", n,
             lo.written_len, lo.written, lo.fault, read_as, n, rule.later);
  else if (lo.fault || hi.fault)
    snprintf(what, sizeof what, "has the %s %s %.*s, which is %s", lo.fault ? "first" : "last", n,
             lo.fault ? lo.written_len : hi.written_len, lo.fault ? lo.written : hi.written,
             lo.fault ? lo.fault : hi.fault);
  else if (empty) snprintf(what, sizeof what, "gives a range in which the first %s is %s the last", n, rule.later);
  if (after) {
    const size_t used = strlen(what);
    snprintf(what + used, sizeof what - used, "%shas text after its last %s", used ? ", and " : "", n);
  }
  char instead[96];
  if (empty) snprintf(instead, sizeof instead, "%s", rule.watched_nothing);
  else snprintf(instead, sizeof instead, rule.hex ? "using %lX-%lX" : "using %ld-%ld", lo.value, hi.value);
  if (plat_env_first_mention(rule.name, text)) plat_env_warn("[interp]", rule.name, text, what, instead);
  return true;
}

// ORVIK_IBRWATCH or ORVIK_CYC_WATCH: a range of 24-bit addresses; unset or
// empty watches nothing, and so does a text that is no range (named).
void read_address_range(const char *name, const char *watched_nothing, bool *set, unsigned long *lo,
                        unsigned long *hi) {
  *set = false;
  const char *text = plat_env(name);
  if (!text || !*text) return;
  const RangeRule rule = {name, address_bound, "address", "above", true, watched_nothing};
  long first = 0, last = 0;
  if (!read_range(rule, text, set, &first, &last)) {
    plat_env_warn("[interp]", name, text, "is not FIRST-LAST (two hexadecimal addresses, as 808000-80FFFF)",
                  watched_nothing);
    return;
  }
  *lo = (unsigned long)first;
  *hi = (unsigned long)last;
}

}  // namespace

void read_switches(void) {
  if (g_sw.read) return;
  g_sw.read = true;
  const char *cap = plat_env("ORVIK_INTERP_STEP_CAP");
  if (!cap) {
    g_sw.cap = 2000000;
  } else {
    // Read as atol reads it; 1,000 steps at least (an empty value too, the
    // one variable here for which empty is not unset).
    static const PlatDevNumber kRule = {
        .tag = "[interp]", .name = "ORVIK_INTERP_STEP_CAP", .base = 10, .low = 1000, .high = INT32_MAX};
    g_sw.cap = (int32_t)plat_dev_number(&kRule, cap);
  }
  g_sw.bounce_on = plat_env_switch("[interp]", "ORVIK_LLE_BOUNCE", plat_env("ORVIK_LLE_BOUNCE"), true);
  const char *ft = plat_env("ORVIK_LLE_APU_FLUSH_THRESH");
  if (!ft || !*ft) {
    g_sw.flush_thresh = 1024;
  } else {
    static const PlatDevNumber kRule = {
        .tag = "[interp]", .name = "ORVIK_LLE_APU_FLUSH_THRESH", .base = 0, .low = 0, .high = LONG_MAX};
    g_sw.flush_thresh = (uint64_t)plat_dev_number(&kRule, ft);
  }
  g_sw.trace = plat_env("ORVIK_INTERP_TRACE") != nullptr;
  g_sw.dtrace = plat_env("ORVIK_INTERP_DTRACE") != nullptr;
  g_sw.xce_trace = plat_env("ORVIK_XCE_TRACE") != nullptr;
  g_sw.c2watch = plat_env("ORVIK_C2WATCH") != nullptr;
  g_sw.wlog_state = plat_env("ORVIK_WLOG_STATE") != nullptr;
  g_sw.yield_diag = plat_env("ORVIK_YIELD_STACK_DIAG") != nullptr;
  g_sw.apu_port_diag = plat_env("ORVIK_APU_PORT_DIAG") != nullptr;
  read_address_range("ORVIK_IBRWATCH", "no run is watched", &g_sw.ibr_set, &g_sw.ibr_lo, &g_sw.ibr_hi);
  // The frames of the watched runs: FIRST-LAST in decimal, or one number in
  // any base for both. Set and empty, it is the single frame 0.
  const char *wf = plat_env("ORVIK_IBRWATCH_FRAME");
  if (wf) {
    static const RangeRule kFrames = {"ORVIK_IBRWATCH_FRAME", frame_bound, "frame", "after", false,
                                      "no run is watched"};
    // A first frame after the last leaves a range no frame is in.
    bool any = false;
    if (!read_range(kFrames, wf, &any, &g_sw.ibr_f_lo, &g_sw.ibr_f_hi)) {
      static const PlatDevNumber kRule = {
          .tag = "[interp]", .name = "ORVIK_IBRWATCH_FRAME", .base = 0, .low = LONG_MIN, .high = LONG_MAX};
      g_sw.ibr_f_lo = g_sw.ibr_f_hi = plat_dev_number(&kRule, wf);
    }
    g_sw.ibr_frame_set = true;
  }
  read_address_range("ORVIK_CYC_WATCH", "no step is watched", &g_sw.cyc_set, &g_sw.cyc_lo, &g_sw.cyc_hi);
  g_sw.step_diag = g_sw.trace || g_sw.dtrace || g_sw.xce_trace || g_sw.c2watch || g_sw.wlog_state || g_sw.cyc_set;
}

}  // namespace floor_detail

using namespace floor_detail;

uint32_t interp_target_variable(const char *tag, const char *name, const char *text) {
  // strtoul's reading in base 16 (a negative text counts down from the
  // top), then the low 24 bits; a text not taken as written is named.
  const PlatDevNumber rule = {
      .tag = tag, .name = name, .base = 16, .unsigned_parse = true, .range = PLAT_DEV_LOW_BITS, .bits = 24};
  return (uint32_t)plat_dev_number(&rule, text);
}

namespace {

bool g_hook_full_reported = false;
bool g_targets_loaded = false;

}  // namespace

int32_t interp_step_cap(void) {
  read_switches();
  return g_sw.cap;
}

void interp_hook_add(uint32_t address, InterpHookFn fn) {
  if (!fn) {
    g_hook_count = 0;
    memset(g_hook_bits, 0, sizeof g_hook_bits);
    return;
  }
  uint32_t key = address & 0x7FFFFF;
  for (int i = 0; i < g_hook_count; i++) {
    if (g_hooks[i].address == key) {
      g_hooks[i].fn = fn;
      return;
    }
  }
  if (g_hook_count >= kInterpHookMax) {
    if (!g_hook_full_reported) {
      g_hook_full_reported = true;
      fprintf(stderr, "[interp_bridge] pre-opcode hook table full (%d); pc=$%06X ignored\n", kInterpHookMax, address);
    }
    return;
  }
  g_hooks[g_hook_count++] = HookEntry{key, fn};
  g_hook_bits[(key & 0xFFFF) >> 6] |= 1ull << (key & 63);
}

void interp_request(uint32_t address) {
  g_request_addr = address & 0xFFFFFF;
  g_requested = 1;
}

void bounce_deny_set(const uint32_t *addresses, int count) {
  g_deny_count = 0;
  if (!addresses || count <= 0) return;
  for (int i = 0; i < count && i < kBounceDenyMax; i++) g_deny[g_deny_count++] = addresses[i] & 0xFFFFFF;
}

void interp_targets_load(void) {
  if (g_targets_loaded) return;
  g_targets_loaded = true;
  const char *path = plat_env("ORVIK_LLE_INTERP_TARGET_FILE");
  if (!path || !*path) return;
  FILE *f = plat_fopen_input(path, "r", nullptr, nullptr, 0);
  if (!f) return;
  // Line by line: a line that begins with a hexadecimal number names a
  // target, anything after the number is a comment. A line longer than the
  // buffer arrives in several pieces; only the first piece of a line is
  // parsed, so a long comment can never yield a spurious target.
  char buf[64];
  bool at_line_start = true;
  while (fgets(buf, sizeof buf, f)) {
    size_t len = strlen(buf);
    bool line_ends = len > 0 && buf[len - 1] == '\n';
    bool starts_line = at_line_start;
    at_line_start = line_ends;
    if (!starts_line) continue;
    const char *p = buf;
    while (*p == ' ' || *p == '\t' || *p == '\r') p++;
    const char *q = p;
    if (*q == '+' || *q == '-') q++;
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) q += 2;
    if (!isxdigit((unsigned char)*q)) continue;
    errno = 0;
    unsigned long long v = strtoull(p, nullptr, 16);
    uint32_t a = (errno == ERANGE || v > 0xFFFFFFFFull) ? 0xFFFFFFu : (uint32_t)(v & 0xFFFFFF);
    g_targets.push_back(a);
  }
  fclose(f);
  std::sort(g_targets.begin(), g_targets.end());
}

bool interp_target_listed(uint32_t address) {
  interp_targets_load();
  if (g_targets.empty()) return false;
  return std::binary_search(g_targets.begin(), g_targets.end(), address & 0xFFFFFF);
}

void interp_floor_reset_for_tests(void) {
  g_sw = Switches{};
  g_targets.clear();
  g_targets_loaded = false;
  g_single_read = false;
  g_single_set = false;
  g_hook_count = 0;
  memset(g_hook_bits, 0, sizeof g_hook_bits);
  g_hook_full_reported = false;
  g_deny_count = 0;
  g_requested = 0;
  interp_pending_apu = 0;
  g_cap_reports = 0;
  g_have_last_cap_diag = false;
  g_contained_reports = 0;
  g_normalized_reports = 0;
  interp_stats_clear();
}
