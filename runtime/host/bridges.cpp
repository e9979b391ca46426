/*
 * Connects native routines to the interpreter by supplying the table that the bridge functions in
 * recomp.cpp call through. A bridge runs interp_floor with the bridge context saved around it,
 * records the run in the tier2 store, and turns the floor's result into a routine return code.
 * Results of 2 and up carry frames to unwind, 1 is a return, and lower values leave it to the
 * bridge to settle S. bridges_install must run before these bridges can be reached, and
 * bridges_frame_reset clears context that an abandoned frame did not restore.
 */
#include "runtime/host/bridges.h"

#include <cstdlib>

#include "platform/platform.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/diag.h"
#include "runtime/host/floor.h"
#include "runtime/host/tier2.h"

namespace {

// Packs M into bit 1 and X into bit 0: M=1 with X=0 gives 2.
inline uint8_t entry_flags(const CpuState *cpu) { return (uint8_t)(((cpu->flag_m * 2) & 2) | (cpu->flag_x & 1)); }

// Runs the floor with the bridge context saved around it.
int32_t run(CpuState *cpu, uint32_t start, uint16_t scope, uint32_t *first, uint32_t *exit_cell, bool recount,
            const uint32_t *stops, int count, bool bounce_mode) {
  // Kept in locals because runs can nest: an inner run must hand the outer one its own scope and
  // active flag back.
  uint8_t saved_active = interp_active;
  uint16_t saved_scope = g_bridge.scope_s;
  uint8_t saved_scoped = g_bridge.scoped;
  interp_active = 1;
  g_bridge.scope_s = scope;
  g_bridge.scoped = 1;
  g_bridge.floor_depth++;
  int32_t r = interp_floor(cpu, start, scope, first, exit_cell, recount, stops, count, bounce_mode);
  g_bridge.floor_depth--;
  interp_active = saved_active;
  g_bridge.scope_s = saved_scope;
  g_bridge.scoped = saved_scoped;
  return r;
}

// A tuple noted before a run, counted after it: through the index the note
// gave while the store is the same one, else looked up again.
struct Noted {
  int32_t index;
  uint32_t generation;
};
inline Noted note_before(uint32_t site, uint32_t T, uint8_t fl) {
  return Noted{tier2_note_miss(site, T, fl, 0, kTier2Pending), tier2_generation};
}
inline void count_after(const Noted &n, uint32_t site, uint32_t T, uint8_t fl, int32_t r) {
  if (n.index >= 0 && n.generation == tier2_generation) tier2_count_hit_at(n.index, site, T, fl, (uint32_t)r);
  else tier2_count_hit(site, T, fl, 0, (uint32_t)r);
}

// The common shape of a bridge's run: counted, noted as a discovery, run
// with the first-step cell, and its result recorded.
int32_t run_noted(CpuState *cpu, uint32_t site, uint32_t T, uint16_t scope, uint32_t *exit_cell) {
  tier2_bridge_hit();
  // Taken before the run, which may change M and X; the note and the count must use the same key.
  uint8_t fl = entry_flags(cpu);
  const Noted noted = note_before(site, T, fl);
  uint32_t first = T;
  int32_t r = run(cpu, T, scope, &first, exit_cell, false, nullptr, 0, false);
  count_after(noted, site, T, fl, r);
  return r;
}

// A bail that no floor is left to take has reached the top: clear the flag
// so a later bridge does not report a bail that never happened.
inline uint32_t bail_result(void) {
  if (g_bridge.floor_depth == 0 && g_bridge.bounce_level <= 0) {
    g_bridge.bail_flag = 0;
    g_bridge.bail_level = 0;
  }
  return kBailCode;
}

// Turns S after a return into a number of frames to unwind. A match on the third frame from the
// top gives 3; a match on the top frame or no match gives 1.
inline uint32_t unwind_from_return(CpuState *cpu) {
  int32_t n = recomp_find_frame_by_return(cpu->s);
  return n >= 2 ? (uint32_t)n : 1u;
}

uint32_t floor_call(CpuState *cpu, uint32_t target, uint32_t site, int k, uint32_t *exit_cell) {
  uint16_t s0 = cpu->s;
  int32_t r = run_noted(cpu, site, target & 0xFFFFFF, s0, exit_cell);
  if (g_bridge.bail_flag) return bail_result();
  // The floor's count is two above the routine return code: 2 becomes 0 and 5 becomes 3.
  if (r >= 2) return (uint32_t)(r - 2);
  // The return is balanced only if S rose by exactly k. With s0=0x01F0 and k=2, 0x01F2 gives 0 and
  // any other value starts a frame search.
  if (r == 1) return cpu->s == (uint16_t)(s0 + k) ? 0 : unwind_from_return(cpu);
  // No return took place, so S is moved as if the return address had been popped.
  cpu->s = (uint16_t)(s0 + k);
  return 0;
}

uint32_t floor_scoped(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, int ret_size) {
  tier2_bridge_hit();
  uint32_t T = target & 0xFFFFFF;
  uint8_t fl = entry_flags(cpu);
  Noted noted{-1, 0};
  if (target != site) noted = note_before(site, T, fl);
  // The variable is read on the first call only; later changes to it have no effect.
  static bool wlog_read = false;
  static uint32_t wlog_target = 0xBB8CB5;
  if (!wlog_read) {
    wlog_read = true;
    const char *v = plat_env("ORVIK_WLOG_INTERP_TARGET");
    if (v && *v) wlog_target = interp_target_variable("[wlog]", "ORVIK_WLOG_INTERP_TARGET", v);
  }
  bool logged = T == wlog_target;
  if (logged) wlog_call("interp:scoped_target");
  uint32_t first = T;
  int32_t r = run(cpu, T, entry_s, &first, nullptr, false, nullptr, 0, false);
  if (logged) wlog_exit();
  // With target equal to site nothing was noted beforehand, and the hit is counted under `first`,
  // the cell passed to the run, instead of T.
  if (target == site) tier2_count_hit(site, first, fl, 1, r);
  else count_after(noted, site, T, fl, r);
  if (g_bridge.bail_flag) return bail_result();
  if (r >= 2) return (uint32_t)(r - 2);
  if (r == 1) {
    // Looser than floor_call: any S up to entry_s + ret_size is a plain return. For entry 0x01F0
    // and size 3, 0x01F3 and below give 0, while 0x01F4 unwinds.
    if ((int16_t)(uint16_t)(cpu->s - (uint16_t)(entry_s + ret_size)) <= 0) return 0;
    return unwind_from_return(cpu);
  }
  return (uint32_t)abandon_balanced(cpu, site, entry_s, (uint32_t)ret_size);
}

// Inside a bounce the target is handed back by a bail instead of starting another run. Otherwise a
// kind of 0 with a bounce still counted starts a new bounce, and the rest run scoped, with the
// kind serving as the return size.
uint32_t floor_enter(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind) {
  if (g_bridge.bounce_level > 0) return recomp_bail(cpu, target);
  if (entry_kind != 0 || !bridge_depth_any()) return floor_scoped(cpu, target, site, entry_s, entry_kind);
  return bridge_bounce(cpu, target);
}

uint32_t floor_dispatch_miss(CpuState *cpu, uint32_t target, uint32_t site, uint16_t restore_s) {
  int32_t r = run_noted(cpu, site, target & 0xFFFFFF, cpu->s, nullptr);
  if (g_bridge.bail_flag) return bail_result();
  if (r >= 2) return (uint32_t)(r - 2);
  if (r == 1) return 0;
  // Without a return, S goes back to the value the caller chose.
  cpu->s = restore_s;
  return 0;
}

uint32_t floor_return_mismatch(CpuState *cpu, uint32_t target, uint32_t site) {
  uint32_t T = target & 0xFFFFFF;
  if (g_bridge.bounce_level > 0) {
    int32_t base = g_bridge.base_frame;
    bool interpret = false;
    // A frame above the base with a different entry S forces a run here, since a bail would drop
    // it.
    if (base >= 0 && recomp_depth > base + 1 && base < kMaxFrames) {
      for (int32_t i = base + 1; i < recomp_depth && i < kMaxFrames; i++) {
        if (recomp_frames[i].entry_s != recomp_frames[base].entry_s) interpret = true;
      }
    }
    if (!interpret) {
      // With a base above 0 and a scope of 0x01E0, S at 0x01E0 or below bails, while 0x01E2 is
      // interpreted here.
      bool bail = base <= 0 || !g_bridge.scoped || cpu->s == g_bridge.scope_s ||
                  (int16_t)(uint16_t)(cpu->s - g_bridge.scope_s) < 0;
      if (bail) return recomp_bail(cpu, T);
    }
  }
  uint16_t s0 = cpu->s;
  int32_t r = run_noted(cpu, site, T, s0, nullptr);
  if (g_bridge.bail_flag) return bail_result();
  if (r >= 2) return (uint32_t)(r - 2);
  if (r == 1) return unwind_from_return(cpu);
  cpu->s = s0;
  return 0;
}

const BridgeOps kFloorBridges = {floor_call, floor_enter, floor_dispatch_miss, floor_return_mismatch, floor_scoped};

}  // namespace

// Returns the floor's raw result, with no tier2 record and no handling of the bail flag; both are
// left to the caller.
int32_t interp_run_at(CpuState *cpu, uint32_t start, uint16_t scope_s, const uint32_t *stops, int count) {
  return run(cpu, start & 0xFFFFFF, scope_s, nullptr, nullptr, true, stops, count, false);
}

// Runs in bounce mode from the current S. The bounce count covers just the run, so
// bridge_depth_any is true for anything entered from it. The address serves as both site and
// target in the tier2 key.
uint32_t bridge_bounce(CpuState *cpu, uint32_t address) {
  bridge_depth_inc();
  tier2_bridge_hit();
  uint32_t T = address & 0xFFFFFF;
  uint8_t fl = entry_flags(cpu);
  const Noted noted = note_before(T, T, fl);
  int32_t r = run(cpu, T, cpu->s, nullptr, nullptr, false, nullptr, 0, true);
  count_after(noted, T, T, fl, r);
  bridge_depth_dec();
  if (r >= 2) return (uint32_t)(r - 2);
  if (g_bridge.bail_flag) return bail_result();
  return 0;
}

void bridges_install(void) { bridge_set_ops(&kFloorBridges); }

void bridges_frame_reset(void) {
  g_bridge.floor_depth = 0;
  g_bridge.bounce_level = 0;
  // -1 means no base frame; 0 would name the first frame.
  g_bridge.base_frame = -1;
  g_bridge.scope_s = 0;
  g_bridge.scoped = 0;
  g_bridge.bail_flag = 0;
  g_bridge.bail_resume = 0;
  g_bridge.bail_level = 0;
  g_bridge.bounce_count = 0;
  interp_active = 0;
  interp_pending_apu = 0;
  wlog_exit();
}
