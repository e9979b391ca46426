// The replay streamer step: during the action replay the recorded camera
// position is put straight into the scroll position; this step commits the
// whole difference from background 2's scroll (the previous frame's
// position) per axis and streams one row and one column where it moved.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/scene/scene_stream.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

namespace {

// The frame's step on one axis: the scroll word minus background 2's scroll
// word, kept in the workspace (long addressing, data bank $81).
#define FRAME_STEP(scroll, bg2, keep)                          \
  do {                                                         \
    rk_lda_at(cpu, rk_ea_long(ws_long(scroll)));               \
    rk_sec(cpu);                                               \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, (bg2))))); \
    rk_sta_at(cpu, rk_ea_long(ws_long(keep)));                 \
  } while (0)

// One axis from its LDX at `at` (data bank $7F): X := the frame's step; a
// negative one is committed by `commit` and answered by `back` (the row
// above, the column left), a positive one by `commit` and `on` (the row
// below, the column right). The horizontal axis's sites are $18 bytes on.
#define REPLAY_AXIS(at, step_word, commit, back, on)                   \
  do {                                                                 \
    rk_ldx_at(cpu, rk_ea_abs(cpu, (step_word)));                       \
    if (!cpu->flag_n) {                                                \
      rk_branch_taken(cpu);                                            \
    } else {                                                           \
      RK_BLOCK(0x0B0000 | ((at) + 5), 6);                              \
      RK_JSR_RET((at) + 5, (commit), 6);                               \
      RK_JSR((at) + 8, (back));                                        \
    }                                                                  \
    RK_BLOCK(0x0B0000 | ((at) + 0x0B), 5 + 2);                         \
    rk_ldx_at(cpu, rk_ea_abs(cpu, (step_word)));                       \
    if (cpu->flag_z) {                                                 \
      rk_branch_taken(cpu);                                            \
    } else {                                                           \
      RK_BLOCK(0x0B0000 | ((at) + 0x10), 2);                           \
      if (cpu->flag_n) {                                               \
        rk_branch_taken(cpu);                                          \
      } else {                                                         \
        RK_BLOCK(0x0B0000 | ((at) + 0x12), 6);                         \
        RK_JSR_RET((at) + 0x12, (commit), 6);                          \
        RK_JSR((at) + 0x15, (on));                                     \
      }                                                                \
    }                                                                  \
    RK_BLOCK(0x0B0000 | ((at) + 0x18), 5 + 2);  /* the next LDX, or PLB; RTL */ \
  } while (0)

// $0B:858A body: both re-basing offsets cleared; the vertical then the
// horizontal difference: a negative one commits and streams the row above
// (column left), a positive one the row below (column right).
uint32_t replay_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B858A, cpu->flag_m ? 2 : 3 + 5 + 5 + 6 + 2 + 5 + 6 + 6 + 2 + 5 + 6 + 3 + 5 + 4 + 4 + 5 + 2);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x8B858C);  // the 8-bit reading ends in the immediate's high byte
  rk_sta_at(cpu, rk_ea_abs(cpu, kRebaseY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRebaseX));
  FRAME_STEP(kWsScrollY, kBg2V, kWsReplayDY);
  FRAME_STEP(kWsScrollX, kBg2H, kWsReplayDX);
  rk_phb(cpu);
  rk_push16(cpu, 0x7F00);
  rk_plb(cpu);
  rk_plb(cpu);
  REPLAY_AXIS(0x85B1, kWsReplayDY, kCallee_8B831D, kCallee_8B8460, kCallee_8B84AE);
  REPLAY_AXIS(0x85C9, kWsReplayDX, kCallee_8B8361, kCallee_8B84FC, kCallee_8B8547);
  rk_plb(cpu);
  RK_RTL(0x85E2);
}

}  // namespace

// $0B:858A: bring the tile maps and the frame's step words in line with a
// played-back scroll position.
RECOMP_ROUTINE(CODE_8B858A_M0X0) { return replay_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B858A_M1X1) { return replay_step(cpu, __func__); }
