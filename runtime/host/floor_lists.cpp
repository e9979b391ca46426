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

void read_switches(void) {
  if (g_sw.read) return;
  g_sw.read = true;
  const char *cap = plat_env("ORVIK_INTERP_STEP_CAP");
  if (!cap) {
    g_sw.cap = 2000000;
  } else {
    // Read as atol reads it; 1,000 steps at least.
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
  const char *w = plat_env("ORVIK_IBRWATCH");
  g_sw.ibr_set = w && sscanf(w, "%lx-%lx", &g_sw.ibr_lo, &g_sw.ibr_hi) == 2;
  if (w && !g_sw.ibr_set)
    plat_env_warn("[interp]", "ORVIK_IBRWATCH", w, "is not FIRST-LAST (two hexadecimal addresses, as 808000-80FFFF)",
                  "no run is watched");
  const char *wf = plat_env("ORVIK_IBRWATCH_FRAME");
  if (wf) {
    if (sscanf(wf, "%ld-%ld", &g_sw.ibr_f_lo, &g_sw.ibr_f_hi) != 2) {
      static const PlatDevNumber kRule = {
          .tag = "[interp]", .name = "ORVIK_IBRWATCH_FRAME", .base = 0, .low = LONG_MIN, .high = LONG_MAX};
      g_sw.ibr_f_lo = g_sw.ibr_f_hi = plat_dev_number(&kRule, wf);
    }
    g_sw.ibr_frame_set = true;
  }
  const char *cw = plat_env("ORVIK_CYC_WATCH");
  g_sw.cyc_set = cw && sscanf(cw, "%lx-%lx", &g_sw.cyc_lo, &g_sw.cyc_hi) == 2;
  if (cw && !g_sw.cyc_set)
    plat_env_warn("[interp]", "ORVIK_CYC_WATCH", cw, "is not FIRST-LAST (two hexadecimal addresses, as 808000-80FFFF)",
                  "no step is watched");
  g_sw.step_diag = g_sw.trace || g_sw.dtrace || g_sw.xce_trace || g_sw.c2watch || g_sw.wlog_state || g_sw.cyc_set;
}

}  // namespace floor_detail

using namespace floor_detail;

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
