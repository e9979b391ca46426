// The streamer's scroll steps: one limited step per axis and frame, refused
// when the new position leaves the layout's scroll region, else committed
// (new position, the frame's step, the axis accumulator and the negated step
// for the coordinate re-basing). The step limiter and the two x bounds of
// the slanted region serve them. All run with 16-bit registers and the data
// bank $7F, so the workspace words are absolute operands.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/scene/scene_stream.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

namespace {

// A refused step: the branch to the shared RTS at `site` (a block).
#define STEP_REFUSED(site)            \
  do {                                \
    rk_branch_taken(cpu);             \
    RK_BLOCK(0x0B0000 | (site), 6);   \
    RK_RTS(site);                     \
  } while (0)

// The commit tail from its TXA at `tail` (s in X): the step word, the
// accumulator += s, the re-basing offset := 0 - s (TXA, EOR #$FFFF, INC A,
// long store), RTS at `tail` + $15. With an 8-bit accumulator (the
// horizontal tail's M1X1 entry) EOR #$FF is followed by the immediate's
// high byte read as SBC $A0:8F1A,X, and the interpreter goes on at
// `tail` + $13.
#define COMMIT_TAIL(tail, step_word, acc, rebase)                                                           \
  do {                                                                                                      \
    rk_txa(cpu);                                                                                            \
    rk_sta_at(cpu, rk_ea_long(ws_long(step_word)));                                                         \
    rk_clc(cpu);                                                                                            \
    rk_adc_at(cpu, rk_ea_abs(cpu, (acc)));                                                                  \
    rk_sta_at(cpu, rk_ea_abs(cpu, (acc)));                                                                  \
    rk_txa(cpu);                                                                                            \
    if (cpu->flag_m) {                                                                                      \
      rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));                                                  \
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0xA08F1A))));                      \
      RK_HAND_OVER(0x8B0000 | ((tail) + 0x13));                                                             \
    }                                                                                                       \
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));                                                          \
    rk_inc_a(cpu);                                                                                          \
    rk_sta_at(cpu, rk_ea_long(rebase));                                                                     \
    RK_RTS((tail) + 0x15);                                                                                  \
  } while (0)
constexpr uint32_t kCommitTailCycles = 2 + 6 + 2 + 5 + 5 + 2 + 3 + 2 + 6 + 6;

// The vertical commit from $0B:831A (new y in Y): y stored, then the tail
// at $0B:831D, an entry of its own.
#define VERTICAL_COMMIT()                                             \
  do {                                                                \
    RK_BLOCK(0x0B831A, 5);                                            \
    rk_sty_at(cpu, rk_ea_abs(cpu, kWsScrollY));                       \
    RK_BLOCK(0x0B831D, kCommitTailCycles);                            \
    COMMIT_TAIL(0x831D, kWsStepY, kWsVertAcc, (uint32_t)kRebaseY);    \
  } while (0)

// $0B:82E3 (`limited`: Y := the vertical reference step, A := the step
// limiter's answer, then on into $0B:82E9) / $0B:82E9 body: the upward step
// by A. Refused above the lowest scroll y or when U(new y) < x.
uint32_t up_step(CpuState *cpu, const char *name, bool limited) {
  RK_ENTER_AS(name, limited ? 0x0B82E3 : 0x0B82E9, limited ? 5 + 6 : 2 + 2 + 5 + 5 + 2);
  if (limited) {
    rk_ldy_at(cpu, rk_ea_abs(cpu, kWsRefStepY));
    RK_JSR_RET(0x82E6, kCallee_8B8377, 2 + 2 + 5 + 5 + 2);
  }
  rk_tax(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsScrollY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsMinY));
  if (!cpu->flag_c) STEP_REFUSED(0x82FC);
  RK_BLOCK(0x0B82F3, 2 + 6);
  rk_tay(cpu);
  RK_JSR_RET(0x82F4, kCallee_8B83FD, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  if (!cpu->flag_c) {
    RK_BLOCK(0x0B82FC, 6);
    RK_RTS(0x82FC);
  }
  rk_branch_taken(cpu);
  VERTICAL_COMMIT();
}

// $0B:82FD body: the downward step by the limited request. Refused below the
// highest scroll y or when L(new y) > x.
uint32_t down_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B82FD, 5 + 6);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kWsRefStepY));
  RK_JSR_RET(0x8300, kCallee_8B8377, 2 + 2 + 5 + 5 + 2);
  rk_tax(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsScrollY));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsMaxY));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B830D, 2);
    if (cpu->flag_c) STEP_REFUSED(0x82FC);
  }
  RK_BLOCK(0x0B830F, 2 + 6);
  rk_tay(cpu);
  RK_JSR_RET(0x8310, kCallee_8B83EE, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B8318, 2);
    if (cpu->flag_c) STEP_REFUSED(0x82FC);
  }
  VERTICAL_COMMIT();
}

// $0B:831D body: the vertical commit tail (s in X), without the y store.
uint32_t vertical_commit_tail(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B831D, kCommitTailCycles);
  COMMIT_TAIL(0x831D, kWsStepY, kWsVertAcc, (uint32_t)kRebaseY);
}

// $0B:8333 (`limited`: Y := the horizontal reference step, A := the step
// limiter's answer, then on into $0B:8339) / $0B:8339 body: the horizontal
// step by A, inside the x bounds of the previous frame's y ($13D0).
uint32_t x_step(CpuState *cpu, const char *name, bool limited) {
  RK_ENTER_AS(name, limited ? 0x0B8333 : 0x0B8339, limited ? 5 + 6 : 4 + 6 + 2 + 6);
  if (limited) {
    rk_ldy_at(cpu, rk_ea_abs(cpu, kWsRefStepX));
    RK_JSR_RET(0x8336, kCallee_8B8377, 4 + 6 + 2 + 6);
  }
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_long(kBg2V));
  rk_tay(cpu);
  RK_JSR_RET(0x833F, kCallee_8B83EE, 5 + 2 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsLowerX));
  rk_tya(cpu);
  RK_JSR_RET(0x8346, kCallee_8B83FD, 5 + 5 + 2 + 2 + 5 + 5 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsUpperX));
  rk_pla(cpu);
  rk_tax(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsLowerX));
  if (!cpu->flag_c) STEP_REFUSED(0x8332);
  RK_BLOCK(0x0B8357, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsUpperX));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B835C, 2);
    if (cpu->flag_c) STEP_REFUSED(0x8332);
  }
  RK_BLOCK(0x0B835E, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsScrollX));
  RK_BLOCK(0x0B8361, kCommitTailCycles);
  COMMIT_TAIL(0x8361, kWsStepX, kWsHorizAcc, (uint32_t)kRebaseX);
}

// $0B:8361 body: the horizontal commit tail (s in X), without the x store.
uint32_t horizontal_commit_tail(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8361, kCommitTailCycles);
  COMMIT_TAIL(0x8361, kWsStepX, kWsHorizAcc, (uint32_t)kRebaseX);
}

// A limiter result: A := `value` (an immediate, or the request d), RTS at
// `site` + 3.
#define LIMIT_RESULT(site, value)          \
  do {                                     \
    RK_BLOCK(0x0B0000 | (site), 3 + 6);    \
    rk_lda(cpu, (value));                  \
    RK_RTS((site) + 3);                    \
  } while (0)
#define LIMIT_REQUEST(site)                                \
  do {                                                     \
    RK_BLOCK(0x0B0000 | (site), 5 + 6);                    \
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsLimitB));             \
    RK_RTS((site) + 3);                                    \
  } while (0)

// One sign's half of the step limiter from its mode test at `half` ($8382
// for d >= 0, $83B6 for d < 0; the second half's sites lie $34 further on):
// Y := [$FFD0]; the follow rule while it is 0, else the plain clamp when the
// mode word or r is non-zero. `limit` is the clamp (8 or -8), `against` the
// one-pixel step against r's sign (1 or -1), `toward` r's sign test.
#define LIMIT_HALF(half, limit, against, positive)                                        \
  do {                                                                                    \
    constexpr uint16_t o = (half)-0x8382;                                                 \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kWsDpC0Copy));                                          \
    bool follow = cpu->flag_z;                                                            \
    bool clamp = false;                                                                   \
    if (follow) {                                                                         \
      rk_branch_taken(cpu);                                                               \
    } else {                                                                              \
      RK_BLOCK(0x0B8387 + o, 5 + 2);                                                      \
      rk_lda_at(cpu, rk_ea_abs(cpu, kWsLimiterMode));                                     \
      clamp = !cpu->flag_z;                                                               \
      if (clamp) {                                                                        \
        rk_branch_taken(cpu);                                                             \
      } else {                                                                            \
        RK_BLOCK(0x0B838C + o, 5 + 2);                                                    \
        rk_lda_at(cpu, rk_ea_abs(cpu, kWsLimitA));                                        \
        clamp = cpu->flag_z;                                                              \
        if (clamp) rk_branch_taken(cpu);                                                  \
      }                                                                                   \
    }                                                                                     \
    if (clamp) {                                                                          \
      RK_BLOCK(0x0B83AA + o, 5 + 3 + 2);                                                  \
      rk_lda_at(cpu, rk_ea_abs(cpu, kWsLimitB));                                          \
      rk_cmp_m(cpu, cpu->a, (limit));                                                     \
      if ((positive) ? !cpu->flag_c : cpu->flag_c) {                                      \
        rk_branch_taken(cpu);                                                             \
        RK_BLOCK(0x0B83B5 + o, 6);                                                        \
        RK_RTS(0x83B5 + o);                                                               \
      }                                                                                   \
    } else {                                                                              \
      RK_BLOCK(0x0B8391 + o, 5 + 2);                                                      \
      rk_lda_at(cpu, rk_ea_abs(cpu, kWsLimitA));                                          \
      if ((positive) ? cpu->flag_n : !cpu->flag_n) {                                      \
        rk_branch_taken(cpu);                                                             \
        LIMIT_RESULT(0x83A2 + o, (against));                                              \
      }                                                                                   \
      RK_BLOCK(0x0B8396 + o, 2 + 5 + 2);                                                  \
      if (positive) rk_inc_a(cpu);                                                        \
      else rk_dec_a(cpu);                                                                 \
      rk_cmp_at(cpu, rk_ea_abs(cpu, kWsLimitB));                                          \
      if ((positive) ? cpu->flag_c : !cpu->flag_c) {                                      \
        rk_branch_taken(cpu);                                                             \
        LIMIT_REQUEST(0x83A6 + o);                                                        \
      }                                                                                   \
      RK_BLOCK(0x0B839C + o, 3 + 2);                                                      \
      rk_cmp_m(cpu, cpu->a, (limit));                                                     \
      if ((positive) ? !cpu->flag_c : cpu->flag_c) {                                      \
        RK_BLOCK(0x0B83A1 + o, 6);                                                        \
        RK_RTS(0x83A1 + o);                                                               \
      }                                                                                   \
      rk_branch_taken(cpu);                                                               \
    }                                                                                     \
    RK_BLOCK(0x0B83B2 + o, 3);                                                            \
    rk_lda(cpu, (limit));                                                                 \
    RK_BLOCK(0x0B83B5 + o, 6);                                                            \
    RK_RTS(0x83B5 + o);                                                                   \
  } while (0)

// $0B:8377 body: the step limiter (d in A, r in Y): the limited step in A,
// Y := [$FFD0], X kept.
uint32_t step_limiter(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8377, 5 + 5 + 3 + 2);
  rk_sty_at(cpu, rk_ea_abs(cpu, kWsLimitA));
  rk_sta_at(cpu, rk_ea_abs(cpu, kWsLimitB));
  rk_bit_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B83B6, 5 + 2);
    LIMIT_HALF(0x83B6, 0xFFF8, 0xFFFF, false);
  }
  RK_BLOCK(0x0B8382, 5 + 2);
  LIMIT_HALF(0x8382, 0x0008, 0x0001, true);
}

// $0B:83EE body: the lower x bound L(A): $40 below the left shear anchor,
// rising one pixel per pixel of y from it.
uint32_t lower_bound(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B83EE, 2 + 5 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kWsLeftShear))));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B83F8, 2 + 3 + 6);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0040));
    RK_RTS(0x83FC);
  }
  RK_BLOCK(0x0B83F4, 3 + 6);
  rk_lda(cpu, 0x0040);
  RK_RTS(0x83F7);
}

// $0B:83FD body: the upper x bound U(A) = A - $80 + the right shear offset,
// capped at the highest scroll x.
uint32_t upper_bound(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B83FD, 2 + 3 + 2 + 5 + 5 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0080));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kWsRightShear));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kWsMaxXCap));
  if (cpu->flag_c) {
    RK_BLOCK(0x0B840A, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kWsMaxXCap));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B840D, 6);
  RK_RTS(0x840D);
}

}  // namespace

// $0B:82E3: the upward step by the limited request.
RECOMP_ROUTINE(bank_0B_82E3_M0X0) { return up_step(cpu, __func__, true); }
// $0B:82E9: the upward step by A as it stands.
RECOMP_ROUTINE(bank_0B_82E9_M0X0) { return up_step(cpu, __func__, false); }
// $0B:82FD: the downward step by the limited request.
RECOMP_ROUTINE(bank_0B_82FD_M0X0) { return down_step(cpu, __func__); }
// $0B:831D: commit a vertical step of X (step word, accumulator, re-basing offset).
RECOMP_ROUTINE(bank_0B_831D_M0X0) { return vertical_commit_tail(cpu, __func__); }
// $0B:8333: the horizontal step by the limited request.
RECOMP_ROUTINE(bank_0B_8333_M0X0) { return x_step(cpu, __func__, true); }
// $0B:8339: the horizontal step by A as it stands.
RECOMP_ROUTINE(bank_0B_8339_M0X0) { return x_step(cpu, __func__, false); }
// $0B:8361: commit a horizontal step of X.
RECOMP_ROUTINE(bank_0B_8361_M0X0) { return horizontal_commit_tail(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8361_M1X1) { return horizontal_commit_tail(cpu, __func__); }
// $0B:8377: limit a requested step by the reference step and the limiter mode.
RECOMP_ROUTINE(bank_0B_8377_M0X0) { return step_limiter(cpu, __func__); }
// $0B:83EE: the lowest scroll x at a scroll y.
RECOMP_ROUTINE(bank_0B_83EE_M0X0) { return lower_bound(cpu, __func__); }
// $0B:83FD: the highest scroll x at a scroll y.
RECOMP_ROUTINE(bank_0B_83FD_M0X0) { return upper_bound(cpu, __func__); }
