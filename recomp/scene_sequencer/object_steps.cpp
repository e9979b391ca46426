// Object steps of bank $83: the turn step towards another object's bearing
// ($83:F2AC, $83:F2B1, $83:F2B6), the position copy into the record at
// $08D0 ($83:F3C1), the tile upload from bank $90 ($83:F3D3) and the ball
// carrier step ($83:F43E).
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/scene_sequencer/object_handlers.h"
#include "recomp/scene_sequencer/scene_sequencer_wram.h"
#include "runtime/core/kit.h"

using namespace object_handlers;
using namespace scene_sequencer_wram;

namespace {

// $83:F2B9: the turn step with the threshold in A, the direction in Y and
// the other object's page in X: carry clear and the new direction in A
// when the looked-up magnitude stays below the threshold.
#define TURN_BODY()                                                      \
  do {                                                                   \
    RK_BLOCK(0x03F2B9, 4 + 4 + 5 + 3 + 3 + 2 + 5 + 3 + 2 + 5 + 4 + 3 + 3 + 4 + 2); \
    rk_sty_at(cpu, rk_ea_dp(cpu, kTurnDirection));                       \
    rk_sta_at(cpu, rk_ea_dp(cpu, kTurnThreshold));                       \
    rk_lda_at(cpu, rk_ea_absy(cpu, kDirectionAngles));                   \
    rk_and_imm(cpu, 0x00FF);                                             \
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0x0020));                       \
    rk_sec(cpu);                                                         \
    rk_sbc_at(cpu, rk_ea_absx(cpu, kTurnMateAngle));                     \
    rk_and_imm(cpu, 0x003F);                                             \
    rk_tay(cpu);                                                         \
    rk_lda_at(cpu, rk_ea_absy(cpu, kAngleTurns));                        \
    rk_sta_at(cpu, rk_ea_dp(cpu, kTurnTableWord));                       \
    rk_xba(cpu);                                                         \
    rk_and_imm(cpu, 0x003F);                                             \
    rk_cmp_at(cpu, rk_ea_dp(cpu, kTurnThreshold));                       \
    if (cpu->flag_c) {                                                   \
      rk_branch_taken(cpu); /* BCS $F2E9: no turn */                     \
      RK_BLOCK(0x03F2E9, 6);                                             \
      RK_RTL(0x03F2E9);                                                  \
    }                                                                    \
    RK_BLOCK(0x03F2DB, 4 + 4 + 2);                                       \
    rk_lda_at(cpu, rk_ea_dp(cpu, kTurnDirection));                       \
    rk_ldy_at(cpu, rk_ea_dp(cpu, kTurnTableWord));                       \
    if (cpu->flag_n) {                                                   \
      rk_branch_taken(cpu); /* BMI $F2E4 */                              \
      RK_BLOCK(0x03F2E4, 2);                                             \
      rk_inc_a(cpu);                                                     \
    } else {                                                             \
      RK_BLOCK(0x03F2E1, 2 + 3);                                         \
      rk_dec_a(cpu);                                                     \
      rk_branch_taken(cpu); /* BRA $F2E5 */                              \
    }                                                                    \
    RK_BLOCK(0x03F2E5, 3 + 2);                                           \
    rk_and_imm(cpu, 0x0007);                                             \
    rk_clc(cpu);                                                         \
    RK_BLOCK(0x03F2E9, 6);                                               \
    RK_RTL(0x03F2E9);                                                    \
  } while (0)

// $83:F3D3 body: one 32-byte tile of bank $90 at A - $01F4 queued for VRAM
// word address $7B90, with D = 0 for the queue entry and D restored.
uint32_t tile_upload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03F3D3, 2 + 3);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0xFE0C));
  if (cpu->flag_m) {
    // ADC #$0C, then the bytes of STA $0002 read as INC $028D,X.
    rk_inc_at(cpu, rk_ea_absx(cpu, 0x028D));
    RK_HAND_OVER(0x83F3D9);
  }
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0002));
  rk_lda(cpu, 0x0090);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_ldx(cpu, 0x0020);
  rk_ldy(cpu, 0x7B90);
  rk_tdc(cpu);
  rk_pha(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x02));
  RK_JSL_RET(0xF3EE, kCallee_808E37, 5 + 2 + 6);
  rk_pla(cpu);
  rk_tcd(cpu);
  RK_RTL(0x03F3F4);
}

// $83:F43E body: the counter +$74 down by one; while it stays non-negative
// the 32-bit offsets move by their velocities; the ball at the object's x
// and y plus the offsets' high words. The same bytes at either width.
uint32_t carrier_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03F43E, 8 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kCarryFrames));
  if (!cpu->flag_n) {
    RK_BLOCK(0x03F442, 2 + 2 * (3 * 4 + 3 * 4));
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kCarryXLow));
    rk_adc_at(cpu, rk_ea_dp(cpu, kCarryVxLow));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCarryXLow));
    rk_lda_at(cpu, rk_ea_dp(cpu, kCarryXHigh));
    rk_adc_at(cpu, rk_ea_dp(cpu, kCarryVxHigh));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCarryXHigh));
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kCarryYLow));
    rk_adc_at(cpu, rk_ea_dp(cpu, kCarryVyLow));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCarryYLow));
    rk_lda_at(cpu, rk_ea_dp(cpu, kCarryYHigh));
    rk_adc_at(cpu, rk_ea_dp(cpu, kCarryVyHigh));
    rk_sta_at(cpu, rk_ea_dp(cpu, kCarryYHigh));
  } else {
    rk_branch_taken(cpu);  // BMI $F45C
  }
  RK_BLOCK(0x03F45C, 2 * (2 + 4 + 4 + 5) + 6);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCarryXHigh));
  rk_adc_at(cpu, rk_ea_dp(cpu, kSecX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kCarryYHigh));
  rk_adc_at(cpu, rk_ea_dp(cpu, kSecY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  RK_RTL(0x03F46C);
}

}  // namespace

// $83:F2AC: the turn step with the threshold 32.
RECOMP_ROUTINE(CODE_83F2AC_M0X0) {
  RK_ENTER(0x03F2AC, 3 + 3);
  rk_lda(cpu, 0x0020);
  rk_branch_taken(cpu);  // BRA $F2B9
  TURN_BODY();
}

// $83:F2AC, $83:F2B1, $83:F2B6 with 8-bit registers: the threshold loaded
// as one byte; its high byte follows.
RECOMP_ROUTINE(CODE_83F2AC_M1X1) {
  RK_ENTER(0x03F2AC, 2);
  rk_lda(cpu, 0x0020);
  RK_HAND_OVER(0x83F2AE);
}
RECOMP_ROUTINE(CODE_83F2B1_M1X1) {
  RK_ENTER(0x03F2B1, 2);
  rk_lda(cpu, 0x0008);
  RK_HAND_OVER(0x83F2B3);
}
RECOMP_ROUTINE(CODE_83F2B6_M1X1) {
  RK_ENTER(0x03F2B6, 2);
  rk_lda(cpu, 0x0004);
  RK_HAND_OVER(0x83F2B8);
}

// $83:F3C1: the object's x and y - 1 into the record at $08D0, its height
// word 1.
RECOMP_ROUTINE(CODE_83F3C1_M0X0) {
  RK_ENTER(0x03F3C1, 4 + 5 + 4 + 2 + 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCopyRecordX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecY));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCopyRecordY));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCopyRecordHeight));
  RK_RTL(0x03F3D2);
}

// $83:F3C1 with 8-bit registers: the low bytes of x and y - 1, LDA #$01;
// the high byte of LDA #$0001 follows.
RECOMP_ROUTINE(CODE_83F3C1_M1X1) {
  RK_ENTER(0x03F3C1, 3 + 4 + 3 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCopyRecordX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSecY));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCopyRecordY));
  rk_lda(cpu, 0x0001);
  RK_HAND_OVER(0x83F3CE);
}

// $83:F3D3: one 32-byte tile of bank $90 at A - $01F4 queued for VRAM word
// address $7B90, with D = 0 for the queue entry and D restored.
RECOMP_ROUTINE(CODE_83F3D3_M0X0) { return tile_upload(cpu, __func__); }
RECOMP_ROUTINE(CODE_83F3D3_M1X1) { return tile_upload(cpu, __func__); }

// $83:F43E: the counter +$74 down by one.
RECOMP_ROUTINE(CODE_83F43E_M0X0) { return carrier_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_83F43E_M1X1) { return carrier_step(cpu, __func__); }
