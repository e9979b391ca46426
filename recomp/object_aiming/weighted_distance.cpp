// The weighted distance to the ball: the direction from the player at D to
// the ball ($80:E1DF; to the move probe's point while that is active, the
// ball direction kept in +$7E), to a target point ($80:E1EA, $80:E1F4,
// $80:E1FC) or to another page ($80:E1D6), and the scale step ($80:E200):
// one absolute delta divided by a component byte of the direction on the
// divider, the quotient multiplied by the direction's weight on the PPU
// multiplier, on one of four paths by the sizes of the delta and the
// quotient. With an 8-bit accumulator at $80:E200 only AND #$1F runs and
// the interpreter goes on at the high byte of the 16-bit immediate.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_transform.h"
#include "recomp/object_aiming/object_aiming_wram.h"

namespace {

using namespace aim_transform;

// One cycle more per access with a 16-bit accumulator or index, at the
// widths of the moment (a callee may have changed them).
#define AIM_MW (cpu->flag_m ? 0u : 1u)
#define AIM_XW (cpu->flag_x ? 0u : 1u)
// The block at $80:E200: AND #$1F and the BRK of the immediate's high byte
// with an 8-bit accumulator; else up to BCS $E226.
#define AIM_SCALE_HEAD_CYCLES (cpu->flag_m ? 2u + 8u : 3u + 2 + 2 + 6 + 2 + 5 + 4 + 6 + 3 + 3 + 2)

// STA $4204; SEP #$20; TXA; STA $4206; LDA #$03, the wait loop at
// `loop_site` (three passes), then at `after_site` REP #$20; LDA $4214;
// CMP #$007F: the quotient, compared with the switch of the paths.
#define AIM_DIVIDE(loop_site, after_site)                                 \
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimDividend));                           \
  rk_sep(cpu, 0x20);                                                      \
  rk_txa(cpu);                                                            \
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimDivisor));                            \
  rk_lda(cpu, 0x03);                                                      \
  do {                                                                    \
    RK_BLOCK((loop_site), 2 + 2);                                         \
    rk_dec_a(cpu);                                                        \
    if (!cpu->flag_z) rk_branch_taken(cpu);                               \
  } while (!cpu->flag_z);                                                 \
  RK_BLOCK((after_site), 3 + 5 + 3 + 2);                                  \
  rk_rep(cpu, 0x20);                                                      \
  rk_lda_at(cpu, rk_ea_abs(cpu, kAimQuotient));                           \
  rk_cmp_m(cpu, cpu->a, kQuotientSwitch)

// TAX; LDA $46; SEP #$20; STA $211B; XBA; STA $211B; TXA; STA $211C;
// STA $211C; REP #$20: the weight W times the low byte of the quotient.
void weight_times_quotient(CpuState *cpu) {
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAimStartY));
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor16));
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor16));
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor8));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor8));
  rk_rep(cpu, 0x20);
}

// LSR $46 four times; SEP #$20; STA $211B; XBA; STA $211B; LDA $46;
// STA $211C; STA $211C; REP #$20: the quotient times the low byte of W >> 4.
void quotient_times_weight(CpuState *cpu) {
  rk_lsr_at(cpu, rk_ea_dp(cpu, kAimStartY));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kAimStartY));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kAimStartY));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kAimStartY));
  rk_sep(cpu, 0x20);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor16));
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor16));
  rk_lda_at(cpu, rk_ea_dp(cpu, kAimStartY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor8));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAimFactor8));
  rk_rep(cpu, 0x20);
}

// $80:E1DF body (`entry` is the one called: $80:E1DF, $80:E1EA, $80:E1F4,
// $80:E1FC or the scale step $80:E200). Between the calls and $80:E200 the
// bytes read the same at any width, so they run at the widths the callee
// leaves; the scale step decodes by the accumulator's width at $80:E200.
uint32_t weighted_distance(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry,
              entry == 0x00E1EA   ? 2 * (4 + AIM_MW + 3 + AIM_MW)
              : entry == 0x00E1F4 ? 4 * (3 + AIM_MW)
              : entry == 0x00E200 ? AIM_SCALE_HEAD_CYCLES
                                  : 8u);
  if (entry == 0x00E1EA) goto probe_target;
  if (entry == 0x00E1F4) goto player_start;
  if (entry == 0x00E1FC) goto direction_call;
  if (entry == 0x00E200) goto scale_step;
  // $80:E1DF: the direction to the ball, kept in +$7E.
  RK_JSL_RET(0xE1DF, kCallee_80F46D, 3 + AIM_MW + 4 + AIM_XW + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimBallDir));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the probe's active word
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00E200, AIM_SCALE_HEAD_CYCLES);
    goto scale_step;
  }
  RK_BLOCK(0x00E1EA, 2 * (4 + AIM_MW + 3 + AIM_MW));
probe_target:
  rk_lda_at(cpu, rk_ea_abs(cpu, kMoveProbeX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimTargetX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMoveProbeY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimTargetY));
  RK_BLOCK(0x00E1F4, 4 * (3 + AIM_MW));
player_start:
  rk_lda_at(cpu, rk_ea_dp(cpu, kAimX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimStartX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kAimY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimStartY));
  RK_BLOCK(0x00E1FC, 8);
direction_call:
  RK_JSL_RET(0xE1FC, kCallee_80F47F, AIM_SCALE_HEAD_CYCLES);
scale_step:
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0x1F);
    RK_HAND_OVER(0x80E202);
  }
  // d = direction mod 32; Y = 2d; X = 16d; W into +$46.
  rk_and_imm(cpu, 0x001F);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kWeightTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kAimStartY));
  rk_lda_at(cpu, rk_ea_longx(cpu, kComponentRowD16));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, kComponentSwitch);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00E226, 2 + 4);
    rk_tax(cpu);  // the divisor is that byte; v = |dx|
    rk_lda_at(cpu, rk_ea_dp(cpu, kAimDeltaX));
  } else {
    RK_BLOCK(0x00E21A, 6 + 3 + 2 + 4 + 3);
    rk_lda_at(cpu, rk_ea_longx(cpu, kComponentRowD));
    rk_and_imm(cpu, 0x00FF);
    rk_tax(cpu);  // the divisor is the row-d byte; v = |dy|
    rk_lda_at(cpu, rk_ea_dp(cpu, kAimDeltaY));
  }
  RK_BLOCK(0x00E229, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kSmallDeltaLimit);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto large_delta;
  }
  // v below 256: the dividend v * 256.
  RK_BLOCK(0x00E22E, 3 + 5 + 3 + 2 + 4 + 2);
  rk_xba(cpu);
  AIM_DIVIDE(0x00E23A, 0x00E23D);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00E260, 4 * 7 + 3 + 4 + 3 + 4 + 3 + 4 + 4 + 3 + 5 + 4 * 2 + 6);
    quotient_times_weight(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kAimProductLow));
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    RK_RTL(0xE282);
  }
  RK_BLOCK(0x00E247, 2 + 4 + 3 + 4 + 3 + 4 + 2 + 4 + 4 + 3 + 5 + 6);
  weight_times_quotient(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAimProductMid));
  RK_RTL(0xE25F);
large_delta:
  // v of 256 or more: the dividend (v * 16) mod 65536.
  RK_BLOCK(0x00E283, 4 * 2 + 5 + 3 + 2 + 4 + 2);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  AIM_DIVIDE(0x00E292, 0x00E295);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00E2BC, 4 * 7 + 3 + 4 + 3 + 4 + 3 + 4 + 4 + 3 + 5 + 6);
    quotient_times_weight(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kAimProductLow));
    RK_RTL(0xE2DA);
  }
  RK_BLOCK(0x00E29F, 2 + 4 + 3 + 4 + 3 + 4 + 2 + 4 + 4 + 3 + 5 + 4 * 2 + 6);
  weight_times_quotient(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAimProductLow));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  RK_RTL(0xE2BB);
}

// $80:E1D6 body: the direction to the page in Y ($80:F431), then the scale
// step by the widths that call leaves.
uint32_t page_distance(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00E1D6, 8);
  RK_JSL_RET(0xE1D6, kCallee_80F431, 8);
  RK_JSL_RET(0xE1DA, kCallee_80E200, 6);
  RK_RTL(0xE1DE);
}

}  // namespace

// $80:E1D6: the weighted distance from the player to the page in Y.
RECOMP_ROUTINE(CODE_80E1D6_M1X1) { return page_distance(cpu, __func__); }
// $80:E1DF: the weighted distance to the ball (or its next position).
RECOMP_ROUTINE(CODE_80E1DF_M0X0) { return weighted_distance(cpu, __func__, 0x00E1DF); }
RECOMP_ROUTINE(CODE_80E1DF_M1X1) { return weighted_distance(cpu, __func__, 0x00E1DF); }
// $80:E1EA: the weighted distance to the move probe's point.
RECOMP_ROUTINE(CODE_80E1EA_M1X1) { return weighted_distance(cpu, __func__, 0x00E1EA); }
// $80:E1F4: the weighted distance from the player to the target point in +$40/+$42.
RECOMP_ROUTINE(CODE_80E1F4_M1X1) { return weighted_distance(cpu, __func__, 0x00E1F4); }
// $80:E1FC: the weighted distance between the points in +$40..+$46.
RECOMP_ROUTINE(CODE_80E1FC_M0X0) { return weighted_distance(cpu, __func__, 0x00E1FC); }
RECOMP_ROUTINE(CODE_80E1FC_M1X1) { return weighted_distance(cpu, __func__, 0x00E1FC); }
// $80:E200: the scale step for a direction in A and the deltas in +$48/+$4A.
RECOMP_ROUTINE(CODE_80E200_M0X0) { return weighted_distance(cpu, __func__, 0x00E200); }
RECOMP_ROUTINE(CODE_80E200_M1X1) { return weighted_distance(cpu, __func__, 0x00E200); }
