// The recompiled-routine contract: call-frame stack, linkage latch, per-site
// hook, return codes, the bridge context and the watchdog's per-block check.
// The routine kit (runtime/core/kit.h) builds routine bodies on top of this.
#pragma once
#include <csetjmp>
#include <cstdint>

#include "runtime/core/cpu.h"
#include "runtime/core/kit_inline.h"

// A recompiled routine: takes the CPU state, returns 0 (normal return),
// n >= 1 (unwind n further frames) or kBailCode (bail out to the runtime).
typedef uint32_t (*RecompFn)(CpuState *cpu);
constexpr uint32_t kBailCode = 0x40000000u;
constexpr int kMaxFrames = 64;

struct RecompFrame {
  const char *name;
  uint16_t entry_s;
  uint8_t ret_size;  // 2, 3 or 0
};

struct LinkageRecord {
  uint8_t valid;
  uint16_t entry_s;
  uint8_t entry_kind;
};

// Call-frame stack (read by diagnostics and the bridges).
extern int32_t recomp_depth;
extern RecompFrame recomp_frames[kMaxFrames];
extern const char *recomp_current_name;

const char *recomp_current_name_or(const char *fallback);
void recomp_enter(const char *name);
// The hook point after recomp_enter: it does nothing (inline, so it costs nothing).
inline void recomp_hook_nop(const char *) {}
void recomp_leave(void);

// Set while a frame observer of the diagnostics is installed: the inline
// frame paths of the routine kit then take recomp_enter/recomp_leave.
extern uint8_t recomp_frames_observed;

// Where a routine keeps its stack-balance slot between calls (one per
// routine, zero-initialised): the name it was found for, the slot's index
// (-1: the table is full and the routine goes unrecorded) and the table's
// generation then (a cleared table starts a new one).
struct RecompAuditRef {
  const char *name;
  int32_t slot;
  uint32_t generation;
};
// recomp_leave that also notes the left frame's slot in `ref` (may be null).
void recomp_leave_noting(RecompAuditRef *ref);
// The linkage latch: a tail jump leaves its frame's entry S and kind for the
// routine it enters, which takes them in its prologue (inline: every
// prologue asks).
extern LinkageRecord recomp_linkage;
inline bool recomp_take_linkage(uint16_t *entry_s, uint8_t *entry_kind) {
  if (!recomp_linkage.valid) return false;
  if (entry_s) *entry_s = recomp_linkage.entry_s;
  if (entry_kind) *entry_kind = recomp_linkage.entry_kind;
  recomp_linkage.valid = 0;
  return true;
}
void recomp_latch_linkage(uint16_t entry_s, uint8_t entry_kind);
void linkage_save(LinkageRecord *rec);
void linkage_restore(const LinkageRecord *rec);
int32_t recomp_find_frame_by_s(uint16_t s);
int32_t recomp_find_frame_by_return(uint16_t s);

// Per-site hook: called at every block with the block's address (bit 23 clear).
typedef void (*RecompSiteHook)(CpuState *cpu, uint32_t site);
extern RecompSiteHook recomp_site_hook;
void recomp_set_site_hook(RecompSiteHook hook);

// ---- Diagnostics kept by the contract ----------------------------------------
void recomp_dump_stack(void);
// The stack-balance table: one slot per routine name, placed by a hash of
// the name's address on the routine's first leave.
constexpr int kStackAuditSlots = 2048;
struct StackAuditSlot {
  const char *name;
  int64_t net;
  int32_t calls;
  int32_t imbalanced;
  int32_t last;
};
extern StackAuditSlot stack_audit_slots[kStackAuditSlots];
extern uint32_t stack_audit_generation;  // starts at 1; a clear moves it on
RK_INLINE void stack_audit_count(StackAuditSlot &slot, int32_t delta, int32_t size) {
  slot.calls++;
  if (delta != size) {
    slot.net += delta - size;
    slot.imbalanced++;
    slot.last = delta - size;
  }
}
// The slot of `name` (taken on first use), or -1 when the table is full.
int32_t stack_audit_slot(const char *name);
void stack_audit_record(const char *name, int32_t delta, int32_t size);
void stack_audit_report(int n);
void stack_audit_clear(void);  // tests only

// Write-log hooks of the diagnostics (null when unused): armed by recomp_enter
// while no logged call is open, closed by recomp_leave of the armed frame.
typedef void (*RecompEnterObserver)(const char *name, int32_t depth);
typedef void (*RecompLeaveObserver)(int32_t depth);
void recomp_set_frame_observers(RecompEnterObserver on_enter, RecompLeaveObserver on_leave);

// ---- Bridge context -----------------------------------------------------------
struct BridgeContext {
  uint8_t interp_active_unused;  // the flag itself is `interp_active` (runtime_state.h)
  int32_t floor_depth;
  int32_t bounce_level;
  int32_t base_frame;
  uint16_t scope_s;
  uint8_t scoped;
  uint8_t bail_flag;
  uint32_t bail_resume;
  int32_t bail_level;
  uint32_t bounce_count;
  int32_t yield_budget;
  uint64_t yield_deadline;
};
extern BridgeContext g_bridge;

uint32_t recomp_bail(CpuState *cpu, uint32_t address);
bool recomp_yield_armed(void);
// True when an armed yield's deadline has passed inside a bounce (checked at
// every block of every native routine, so it is inline).
RK_INLINE bool recomp_yield_due(CpuState *cpu) {
  return g_bridge.yield_deadline != 0 && cpu && g_bridge.bounce_level > 0 && g_bridge.yield_budget > 0 &&
         cpu->master_cycles >= g_bridge.yield_deadline;
}
bool bridge_should_bail(void);
bool bridge_return_escapes(uint16_t e, uint16_t s);
void bridge_depth_inc(void);
void bridge_depth_dec(void);
bool bridge_depth_any(void);

// The bridges into the interpreter floor. The frame runner installs the real
// ones; tests install recorders. Without any, a bridge logs once and returns 0.
struct BridgeOps {
  uint32_t (*call)(CpuState *cpu, uint32_t target, uint32_t site, int ret_size, uint32_t *exit_cell);
  uint32_t (*enter)(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind);
  uint32_t (*dispatch_miss)(CpuState *cpu, uint32_t target, uint32_t site, uint16_t restore_s);
  uint32_t (*return_mismatch)(CpuState *cpu, uint32_t target, uint32_t site);
  uint32_t (*scoped)(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, int ret_size);
};
void bridge_set_ops(const BridgeOps *ops);
const BridgeOps *bridge_get_ops(void);

uint32_t bridge_call(CpuState *cpu, uint32_t target, uint32_t site, int ret_size, uint32_t *exit_cell);
uint32_t bridge_call_jsr(CpuState *cpu, uint32_t target, uint32_t site);
uint32_t bridge_enter(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind);
uint32_t bridge_scoped(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, int ret_size);
uint32_t bridge_dispatch_miss(CpuState *cpu, uint32_t target, uint32_t site, uint16_t restore_s);
uint32_t bridge_return_mismatch(CpuState *cpu, uint32_t target, uint32_t site);

// ---- Watchdog ---------------------------------------------------------------------
struct WatchdogState {
  uint64_t boot_start_ms;
  uint64_t last_boot_report_ms;
  uint8_t boot_started;
  int32_t boot_calls;
  double boot_limit_s;  // -1 until read
  uint64_t frame_start_ms;
  uint8_t armed;
  int32_t fired;
  int32_t calls;
  int32_t calls_total;  // calls in the current frame (reported)
};
extern WatchdogState g_watchdog;
extern int32_t g_watchdog_period;  // 2,000 during boot, 10,000 afterwards
// Where an abandoned frame jumps back to (set by the frame runner; null: none).
extern jmp_buf *watchdog_jump_target;

void watchdog_reset(void);
// A new boot (machine reset): its first check notes the boot start time.
void watchdog_boot_reset(void);
void watchdog_slow_path(void);
// Called by every block preamble: a counter increment, and a clock read only
// every 2,000th call during boot and every 10,000th afterwards.
RK_INLINE void WatchdogCheck(void) {
  if (++g_watchdog.calls >= g_watchdog_period) watchdog_slow_path();
}
