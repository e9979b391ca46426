// Call-frame stack, linkage latch, stack-balance auditor and watchdog.
#include "runtime/core/recomp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dev_vars.h"
#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/runtime_state.h"

// Counts the live entries in recomp_frames, so the running routine's frame is at recomp_depth - 1
// and 0 means an empty stack.
int32_t recomp_depth = 0;
RecompFrame recomp_frames[kMaxFrames];
const char *recomp_current_name = "(none)";
RecompSiteHook recomp_site_hook = nullptr;

LinkageRecord recomp_linkage = {0, 0, 0};
static LinkageRecord &g_latch = recomp_linkage;
static RecompEnterObserver g_on_enter = nullptr;
static RecompLeaveObserver g_on_leave = nullptr;

const char *recomp_current_name_or(const char *fallback) {
  // An empty stack does not select the fallback by itself: a name set while the depth is 0 is
  // still returned unless it is null or starts with '('.
  if (!recomp_current_name || recomp_depth <= 0) {
    // "(none)" means no routine is running.
    if (!recomp_current_name || recomp_current_name[0] == '(') return fallback;
  }
  return recomp_current_name;
}

uint8_t recomp_frames_observed = 0;

void recomp_set_frame_observers(RecompEnterObserver on_enter, RecompLeaveObserver on_leave) {
  g_on_enter = on_enter;
  g_on_leave = on_leave;
  // Either observer alone sets the flag; passing two nulls clears it.
  recomp_frames_observed = on_enter || on_leave;
}

void recomp_enter(const char *name) {
  if (recomp_depth < kMaxFrames) {
    RecompFrame &f = recomp_frames[recomp_depth];
    f.name = name;
    f.entry_s = g_cpu.s;
    // The entry kind doubles as the size in bytes of the return address on the emulated stack. A
    // kind other than JSR or JSL stores 0, so such a frame is balanced when S leaves as it came.
    f.ret_size = (g_cpu.entry_kind == kEntryJsr || g_cpu.entry_kind == kEntryJsl) ? g_cpu.entry_kind : 0;
    recomp_depth++;
    if (g_on_enter) g_on_enter(name, recomp_depth - 1);
  } else if (plat_env("ORVIK_STACK_CAP_ABORT")) {
    fprintf(stderr, "\n[recomp-stack-cap] next=%s depth=%d\n", name ? name : "(null)", recomp_depth);
    recomp_dump_stack();
    fflush(stderr);
    abort();
  }
  recomp_current_name = name;
}

// Pops the top frame and audits its stack balance. A routine entered by JSR with S at 0x01F0
// should show delta 2 on leaving, at 0x01F2; leaving at 0x01F4 gives delta 4 and adds 2 to the
// slot's net.
void recomp_leave_noting(RecompAuditRef *ref) {
  if (recomp_depth <= 0) {
    recomp_current_name = "(none)";
    return;
  }
  RecompFrame &f = recomp_frames[recomp_depth - 1];
  // The difference wraps in 16 bits and is then read as signed, so going from 0xFFFF to 0x0001
  // counts as +2, not -65534.
  int16_t delta = (int16_t)(uint16_t)(g_cpu.s - f.entry_s);
  if (f.name) {
    int32_t slot = stack_audit_slot(f.name);
    if (slot >= 0) stack_audit_count(stack_audit_slots[slot], delta, f.ret_size);
    if (ref) *ref = RecompAuditRef{f.name, slot, stack_audit_generation};
  }
  // Runs before the depth drops, so the observer gets the same index that recomp_enter reported
  // and the frame is still in place.
  if (g_on_leave) g_on_leave(recomp_depth - 1);
  recomp_depth--;
  recomp_current_name = recomp_depth > 0 ? recomp_frames[recomp_depth - 1].name : "(none)";
}

void recomp_leave(void) { recomp_leave_noting(nullptr); }

// Holds one record: a second latch before a take replaces the first, and recomp_take_linkage
// clears valid so that a record is used once.
void recomp_latch_linkage(uint16_t entry_s, uint8_t entry_kind) {
  g_latch.valid = 1;
  g_latch.entry_s = entry_s;
  g_latch.entry_kind = entry_kind;
}

// Copies the valid flag too, so a later linkage_restore can bring back a latch that was taken in
// between, or an empty one.
void linkage_save(LinkageRecord *rec) {
  if (rec) *rec = g_latch;
}

void linkage_restore(const LinkageRecord *rec) {
  if (rec) g_latch = *rec;
}

// Looks below the top frame for one entered at `s` and returns its distance from the top. With
// depth 4 and a match at index 1, indexes 2 and 1 are tried and the result is 2. The depth test
// keeps the indexes inside the array.
int32_t recomp_find_frame_by_s(uint16_t s) {
  if (recomp_depth < 2 || recomp_depth > kMaxFrames) return -1;
  int32_t count = 1;
  for (int32_t i = recomp_depth - 2; i >= 0; i--, count++) {
    if (recomp_frames[i].entry_s == s) return count;
  }
  return -1;
}

// Finds the frame whose return would leave S at `s`, counting the top frame itself as 1. A frame
// entered at 0x01EC with a 3-byte return address matches 0x01EF.
int32_t recomp_find_frame_by_return(uint16_t s) {
  if (recomp_depth < 1 || recomp_depth > kMaxFrames) return -1;
  int32_t count = 1;
  for (int32_t i = recomp_depth - 1; i >= 0; i--, count++) {
    if ((uint16_t)(recomp_frames[i].entry_s + recomp_frames[i].ret_size) == s) return count;
  }
  return -1;
}

void recomp_set_site_hook(RecompSiteHook hook) { recomp_site_hook = hook; }

// ---- Diagnostics ----------------------------------------------------------------

void recomp_dump_stack(void) {
  fprintf(stderr, "Recomp call stack (%d deep):\n", recomp_depth);
  int n = 0;
  for (int32_t i = recomp_depth - 1; i >= 0 && n < kMaxFrames; i--, n++) {
    fprintf(stderr, "  [%d] %s\n", n, recomp_frames[i].name ? recomp_frames[i].name : "?");
  }
}

StackAuditSlot stack_audit_slots[kStackAuditSlots];
uint32_t stack_audit_generation = 1;
static StackAuditSlot (&g_audit)[kStackAuditSlots] = stack_audit_slots;
constexpr int kAuditSlots = kStackAuditSlots;

// Open addressing with linear probing. Names are compared by address, so equal text at two
// addresses takes two slots. An address ending in 0x12340 shifts to 0x1234 (4660) and starts at
// slot 564. Slots are not freed one by one, so reaching an empty one proves the name is absent.
int32_t stack_audit_slot(const char *name) {
  uint32_t h = (uint32_t)((uintptr_t)name & 0xFFFFFFFFu) >> 4;
  for (int probe = 0; probe < kAuditSlots; probe++) {
    const int32_t i = (int32_t)((h + probe) % kAuditSlots);
    StackAuditSlot &slot = g_audit[i];
    if (slot.name == nullptr) slot.name = name;
    if (slot.name == name) return i;
  }
  return -1;  // table full: the call goes unrecorded
}

void stack_audit_record(const char *name, int32_t delta, int32_t size) {
  // A null name marks a free slot, so it cannot be used as a key.
  if (!name) return;
  int32_t slot = stack_audit_slot(name);
  if (slot >= 0) stack_audit_count(g_audit[slot], delta, size);
}

void stack_audit_report(int n) {
  // The clamp keeps idx within its 64 entries; a negative n lists nothing.
  int want = std::min(std::max(n, 0), 64);
  int idx[64];
  int got = 0;
  for (int i = 0; i < kAuditSlots && got < want; i++) {
    if (g_audit[i].name && g_audit[i].net != 0) idx[got++] = i;
  }
  std::stable_sort(idx, idx + got,
                   [](int a, int b) { return std::llabs(g_audit[a].net) > std::llabs(g_audit[b].net); });
  fprintf(stderr, "=== stack-balance auditor: top %d net-imbalanced funcs ===\n", got);
  for (int i = 0; i < got; i++) {
    const StackAuditSlot &s = g_audit[idx[i]];
    fprintf(stderr, "  %+lld bytes net over %ld calls (%ld nonzero, last %+d): %s\n", (long long)s.net, (long)s.calls,
            (long)s.imbalanced, s.last, s.name ? s.name : "?");
  }
  fflush(stderr);
}

// Wipes the names as well as the counts, so a routine may land in another slot afterwards. Moving
// the generation on is what makes a kept RecompAuditRef recognisable as stale.
void stack_audit_clear(void) {
  for (StackAuditSlot &s : g_audit) s = StackAuditSlot{};
  stack_audit_generation++;  // every routine finds its slot again
}

// ---- Bridge context ----------------------------------------------------------------

BridgeContext g_bridge = {0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};

// Records where the interpreter should resume and returns the code that callers pass up. The flags
// are packed first because the interpreter reads the packed byte, and a pending latch is dropped
// so that no later routine takes it. The address is cut to 24 bits: 0x01808000 becomes 0x808000.
uint32_t recomp_bail(CpuState *cpu, uint32_t address) {
  if (cpu) cpu_pack_flags(cpu);
  recomp_take_linkage(nullptr, nullptr);
  g_bridge.bail_flag = 1;
  g_bridge.bail_resume = address & 0xFFFFFF;
  g_bridge.bail_level = g_bridge.bounce_level;
  return kBailCode;
}

bool recomp_yield_armed(void) { return g_bridge.yield_budget > 0; }

// Outside a bounce the answer is false. Inside one it is true unless a frame above the base was
// entered at a different S. With base 2 and depth 5, frames 3 and 4 are compared with frame 2, and
// one difference gives false.
bool bridge_should_bail(void) {
  if (g_bridge.bounce_level <= 0) return false;
  int32_t base = g_bridge.base_frame;
  if (base < 0) return true;
  if (recomp_depth <= base + 1) return true;
  if (base >= kMaxFrames) return true;
  uint16_t base_s = recomp_frames[base].entry_s;
  for (int32_t i = base + 1; i < recomp_depth && i < kMaxFrames; i++) {
    if (recomp_frames[i].entry_s != base_s) return false;
  }
  return true;
}

// True when `e` lies above the base frame's entry S while `s` has not risen above the scope. With
// a base entry of 0x01E0 and a scope of 0x01D0, e=0x01E2 and s=0x01D0 give true; s=0x01D1 gives
// false.
bool bridge_return_escapes(uint16_t e, uint16_t s) {
  int32_t base = g_bridge.base_frame;
  if (g_bridge.bounce_level <= 0 || base < 0 || base >= recomp_depth || base >= kMaxFrames || !g_bridge.scoped)
    return false;
  int16_t over = (int16_t)(uint16_t)(e - recomp_frames[base].entry_s);
  int16_t inside = (int16_t)(uint16_t)(s - g_bridge.scope_s);
  return over > 0 && inside <= 0;
}

void bridge_depth_inc(void) { g_bridge.bounce_count++; }
void bridge_depth_dec(void) {
  // The count is unsigned: a decrement at 0 would wrap and leave bridge_depth_any true.
  if (g_bridge.bounce_count) g_bridge.bounce_count--;
}
bool bridge_depth_any(void) { return g_bridge.bounce_count != 0; }

static const BridgeOps *g_bridge_ops = nullptr;

// Keeps the pointer, not a copy, so the table must outlive its use.
void bridge_set_ops(const BridgeOps *ops) { g_bridge_ops = ops; }
const BridgeOps *bridge_get_ops(void) { return g_bridge_ops; }

// Native code keeps its flags in the flag bytes and builds the packed byte
// only where something reads it: every way out to the interpreter (and
// whatever stands in for it) hands over a packed byte in step.
static void bridge_missing(const char *which, uint32_t target) {
  // One counter serves all the bridges, so at most eight lines are printed per process.
  static int reported = 0;
  if (reported < 8) {
    reported++;
    fprintf(stderr, "[interp_bridge] %s to $%06X with no interpreter floor installed\n", which, target & 0xFFFFFF);
  }
}

// The flags are packed before the table is consulted, so a replacement sees them in step too. A
// missing table or a null entry returns 0, which the caller reads as a normal return although the
// target did not run.
uint32_t bridge_call(CpuState *cpu, uint32_t target, uint32_t site, int ret_size, uint32_t *exit_cell) {
  cpu_pack_flags(cpu);
  if (g_bridge_ops && g_bridge_ops->call) return g_bridge_ops->call(cpu, target, site, ret_size, exit_cell);
  bridge_missing("bridge_call", target);
  return 0;
}

uint32_t bridge_call_jsr(CpuState *cpu, uint32_t target, uint32_t site) {
  return bridge_call(cpu, target, site, 2, nullptr);
}

uint32_t bridge_enter(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind) {
  cpu_pack_flags(cpu);
  if (g_bridge_ops && g_bridge_ops->enter) return g_bridge_ops->enter(cpu, target, site, entry_s, entry_kind);
  bridge_missing("bridge_enter", target);
  return 0;
}

uint32_t bridge_scoped(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, int ret_size) {
  cpu_pack_flags(cpu);
  if (g_bridge_ops && g_bridge_ops->scoped) return g_bridge_ops->scoped(cpu, target, site, entry_s, ret_size);
  bridge_missing("bridge_scoped", target);
  return 0;
}

uint32_t bridge_dispatch_miss(CpuState *cpu, uint32_t target, uint32_t site, uint16_t restore_s) {
  cpu_pack_flags(cpu);
  if (g_bridge_ops && g_bridge_ops->dispatch_miss) return g_bridge_ops->dispatch_miss(cpu, target, site, restore_s);
  bridge_missing("bridge_dispatch_miss", target);
  return 0;
}

uint32_t bridge_return_mismatch(CpuState *cpu, uint32_t target, uint32_t site) {
  cpu_pack_flags(cpu);
  if (g_bridge_ops && g_bridge_ops->return_mismatch) return g_bridge_ops->return_mismatch(cpu, target, site);
  bridge_missing("bridge_return_mismatch", target);
  return 0;
}

// ---- Watchdog --------------------------------------------------------------------

WatchdogState g_watchdog = {0, 0, 0, 0, -1.0, 0, 0, 0, 0, 0};
// 1 until the boot's first check has noted the boot start time.
int32_t g_watchdog_period = 1;
jmp_buf *watchdog_jump_target = nullptr;

// Starts the time limit of a new frame and drops what an abandoned one may have left: a longjmp
// skips the recomp_leave calls, so the depth, latch and bounce count have to be cleared here.
void watchdog_reset(void) {
  g_watchdog.frame_start_ms = plat_ticks_ms();
  g_watchdog.armed = 1;
  g_watchdog.fired = 0;
  g_watchdog.calls = 0;
  g_watchdog.calls_total = 0;
  // A period of 1 sends the very next check to the slow path, which notes the boot start.
  g_watchdog_period = g_frame_counter != 0 ? 10000 : g_watchdog.boot_started ? 2000 : 1;
  recomp_depth = 0;
  recomp_current_name = "(none)";
  recomp_take_linkage(nullptr, nullptr);
  g_bridge.bounce_count = 0;
}

// boot_limit_s is kept, so a limit already read also holds for the new boot.
void watchdog_boot_reset(void) {
  g_watchdog.boot_started = 0;
  g_watchdog.boot_calls = 0;
  g_watchdog.calls = 0;
  g_watchdog_period = 1;  // the next check notes the start of the new boot
}

static const char *top_name(void) {
  if (recomp_depth > 0 && recomp_frames[recomp_depth - 1].name) return recomp_frames[recomp_depth - 1].name;
  if (recomp_current_name) return recomp_current_name;
  return "(none)";
}

void watchdog_slow_path(void) {
  int32_t counted = g_watchdog.calls;
  g_watchdog.calls = 0;
  uint64_t now = plat_ticks_ms();
  if (g_frame_counter == 0) {
    // Boot: report a long boot every few seconds, never abort it.
    g_watchdog_period = 2000;
    if (!g_watchdog.boot_started) {
      g_watchdog.boot_started = 1;
      g_watchdog.boot_start_ms = now;
      g_watchdog.last_boot_report_ms = now;
    }
    g_watchdog.boot_calls += counted;
    // A negative limit means not read yet; an unset or empty variable gives 8 seconds.
    if (g_watchdog.boot_limit_s < 0) {
      const char *v = plat_env("ORVIK_BOOT_WATCHDOG_SECS");
      // Seconds as atof reads them; a limit below 0 reports as 0 does.
      static const PlatDevReal kRule = {"[boot-watchdog]", "ORVIK_BOOT_WATCHDOG_SECS", 0.0, true, 0.0};
      g_watchdog.boot_limit_s = (v && *v) ? plat_dev_real(&kRule, v) : 8.0;
    }
    double elapsed = (double)(now - g_watchdog.boot_start_ms) / 1000.0;
    double since = (double)(now - g_watchdog.last_boot_report_ms) / 1000.0;
    // Both conditions must hold, so even a limit of 0 waits over 3 seconds. With the default, a
    // report at 8.1s is followed by the next one after 11.1s at the earliest.
    if (since > 3.0 && elapsed > g_watchdog.boot_limit_s) {
      g_watchdog.last_boot_report_ms = now;
      fprintf(stderr, "[boot-watchdog] %.1fs in boot (frame 0); recomp depth=%d, top=%s\n", elapsed, recomp_depth,
              top_name());
      int n = 0;
      for (int32_t i = recomp_depth - 1; i >= 0 && n < 16; i--, n++) {
        fprintf(stderr, "    [%d] %s\n", n, recomp_frames[i].name ? recomp_frames[i].name : "?");
      }
      fflush(stderr);
    }
    return;
  }
  g_watchdog_period = 10000;
  // Firing disarms the watchdog, so it reports once until watchdog_reset arms it again.
  if (!g_watchdog.armed) return;
  g_watchdog.calls_total += counted;
  double elapsed = (double)(now - g_watchdog.frame_start_ms) / 1000.0;
  // Time is sampled only once per period, so a frame is caught at the first check after 5 seconds,
  // not exactly at that point.
  if (elapsed <= 5.0) return;
  fprintf(stderr,
          "\n=== WATCHDOG: Frame %d exceeded %.1fs ===\nGame mode: %d | WatchdogCheck calls: %d\nCall stack (most "
          "recent first):\n",
          g_frame_counter, elapsed, g_cpu.wram ? g_cpu.wram[0x100] : 0, g_watchdog.calls_total);
  if (recomp_depth > 0) {
    int n = 0;
    for (int32_t i = recomp_depth - 1; i >= 0; i--, n++) {
      fprintf(stderr, "  [%d] %s\n", n, recomp_frames[i].name ? recomp_frames[i].name : "?");
    }
  } else {
    fprintf(stderr, "  (empty \xE2\x80\x94 last was %s)\n", recomp_current_name ? recomp_current_name : "(none)");
  }
  fprintf(stderr, "\n");
  stack_audit_report(15);
  fflush(stderr);
  g_watchdog.armed = 0;
  g_watchdog.fired = 1;
  if (g_cpu.wram) {
    g_cpu.wram[kBusyWordOffset] = 0;
    g_cpu.wram[kBusyWordOffset + 1] = 0;
  }
  // longjmp restores the host stack only; the emulated stack pointer has to be set by hand.
  g_cpu.s = 0x01AF;
  // Skips every host frame in between, including the restores in bridges.cpp that
  // bridges_frame_reset makes up for. Without a target the function returns and the frame carries
  // on.
  if (watchdog_jump_target) longjmp(*watchdog_jump_target, 1);
}
