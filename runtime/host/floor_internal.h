// What the interpreter floor's parts share: the switches, the hook table and
// the lists, the step's bus accounting and the beam advanced in batches.
// Inside the floor only.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/runtime_state.h"
#include "runtime/host/floor.h"
#include "runtime/machine/machine.h"

#if defined(__GNUC__)
#define INTERP_FLOOR_SLOW __attribute__((noinline, cold))
#else
#define INTERP_FLOOR_SLOW
#endif

namespace floor_detail {

struct HookEntry {
  uint32_t address;
  InterpHookFn fn;
};
extern HookEntry g_hooks[kInterpHookMax];
extern int g_hook_count;
// One bit per low 16 address bits of a registered hook: the per-step scan of
// the table runs only where a hook may sit.
extern uint64_t g_hook_bits[65536 / 64];
inline bool hook_may_sit(uint32_t pc) { return (g_hook_bits[(pc & 0xFFFF) >> 6] >> (pc & 63)) & 1; }
extern uint32_t g_request_addr;
extern uint8_t g_requested;

extern uint32_t g_deny[kBounceDenyMax];
extern int g_deny_count;

extern std::vector<uint32_t> g_targets;
extern bool g_single_read;
extern bool g_single_set;
extern uint32_t g_single_target;

// Step accounting, valid during one step.
extern uint8_t g_in_step;
// The step's bus transfers (from bit 40 up) and their master cycles (below):
// one addition per access.
constexpr int kXferShift = 40;
extern uint64_t g_bus_time;
inline uint32_t bus_xfers(void) { return (uint32_t)(g_bus_time >> kXferShift); }
inline uint64_t bus_master(void) { return g_bus_time & ((1ull << kXferShift) - 1); }

// Switches, read once.
struct Switches {
  bool read;
  int32_t cap;
  bool bounce_on;
  uint64_t flush_thresh;
  bool trace, dtrace, xce_trace, c2watch, wlog_state, yield_diag, apu_port_diag;
  bool ibr_set;
  unsigned long ibr_lo, ibr_hi;
  bool ibr_frame_set;
  long ibr_f_lo, ibr_f_hi;
  bool cyc_set;
  unsigned long cyc_lo, cyc_hi;
  bool step_diag;  // any of the per-step traces above
};
extern Switches g_sw;
void read_switches(void);

// Once-per-process message counters.
extern int g_cap_reports;
extern uint32_t g_last_cap_diag;
extern bool g_have_last_cap_diag;
extern int g_contained_reports;
extern int g_normalized_reports;
extern int g_low_exec_reports;
extern int g_cop_reports;
extern int g_c2_lines;

// ---- Beam time in batches -------------------------------------------------------
//
// Between two accesses that leave plain memory the beam position is seen by
// nothing, so the floor advances the machine once for a run of steps rather
// than after each one: the first step after the machine was touched advances
// it at once (so it tracks this CPU's time from there), the following steps
// only note that it is behind, and it is caught up to the CPU's time before
// any access through the bus, before a hook or a bounce and at every exit.
// The H/V counters, the IRQ test and the automatic pad read come out the same
// as step by step, since the beam's advance is the same in one piece as in
// many. Boards with a coprocessor keep the step-by-step catch-up.
extern bool g_beam_tracking;  // the machine's time follows this CPU's steps
extern bool g_beam_behind;    // ... and it is behind by the steps since

inline void beam_catch_up(const CpuState *cpu) {
  if (g_beam_behind) {
    g_beam_behind = false;
    if (g_snes) machine_advance_to(g_snes, cpu->master_cycles);
  }
}
// Before anything outside plain memory runs: the beam where the CPU is, and
// the next step advances it again at once.
inline void beam_sync(const CpuState *cpu) {
  beam_catch_up(cpu);
  g_beam_tracking = false;
}

}  // namespace floor_detail
