// Ball reach tests: is the ball inside the box (ReachBox at Y of the data
// bank) around the player whose page is in D? Carry clear and the reach flag
// (+$6E bit $0400) set when it is; carry set when not. Four entries put their
// preconditions in front of the same axes; $85:FA91 turns the box offsets
// by the player's facing direction.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"

using namespace match_phase;

namespace {

constexpr uint16_t kOffsetCodes = 0x9623;  // code byte per direction, data bank
constexpr uint16_t kReachInA96B = 0xA96B;  // the data-bank byte ROR $A96B turns (8-bit decoding)

// The failure exit $85:FAE3: SEC; RTL.
#define REACH_FAIL()                 \
  do {                               \
    rk_branch_taken(cpu);            \
    RK_BLOCK(0x05FAE3, 2 + 6);       \
    rk_sec(cpu);                     \
    RK_RTL(0x05FAE4);                \
  } while (0)

// One axis: record word + the player's coordinate + his offset, minus the
// ball's coordinate with the carry of the second addition as the borrow,
// minus the span; carry set fails to the RTL at $85:FB36.
#define REACH_AXIS(site, rec, coord, offset, ball, span)         \
  do {                                                           \
    RK_BLOCK((site), 5 + 2 + 4 + 2 + 4 + 5 + 2 + 5 + 2);         \
    rk_lda_at(cpu, rk_ea_absy(cpu, (rec)));                      \
    rk_clc(cpu);                                                 \
    rk_adc_at(cpu, rk_ea_dp(cpu, (coord)));                      \
    rk_clc(cpu);                                                 \
    rk_adc_at(cpu, rk_ea_dp(cpu, (offset)));                     \
    rk_sbc_at(cpu, rk_ea_abs(cpu, (ball)));                      \
    rk_sec(cpu);                                                 \
    rk_sbc_at(cpu, rk_ea_absy(cpu, (span)));                     \
    if (cpu->flag_c) {                                           \
      rk_branch_taken(cpu); /* BCS $FB36 */                      \
      RK_BLOCK(0x05FB36, 6);                                     \
      RK_RTL(0x05FB36);                                          \
    }                                                            \
  } while (0)

// $85:FB0D on: the x and y axes, then the flag. With 8-bit registers
// LDA #$0400 at $85:FB31 reads as LDA #$00, then TSB $04, ROR $A96B and PHP,
// and the interpreter goes on at $85:FB39.
#define REACH_XY_AND_FLAG()                                                         \
  do {                                                                              \
    REACH_AXIS(0x05FB0D, 0x0000, kPlayerX, kReachOffX, kBallWholeX, 0x0002);           \
    REACH_AXIS(0x05FB1F, 0x0004, kPlayerY, kReachOffY, kBallWholeY, 0x0006);           \
    if (cpu->flag_m) {                                                              \
      RK_BLOCK(0x05FB31, 2 + 5 + 6 + 3);                                            \
      rk_lda(cpu, 0x00);                                                            \
      rk_tsb_at(cpu, rk_ea_dp(cpu, 0x04));                                          \
      rk_ror_at(cpu, rk_ea_abs(cpu, kReachInA96B));                                 \
      rk_php(cpu);                                                                  \
      RK_HAND_OVER(0x85FB39);                                                       \
    }                                                                               \
    RK_BLOCK(0x05FB31, 3 + 7);                                                      \
    rk_lda(cpu, 0x0400);                                                            \
    rk_tsb_at(cpu, rk_ea_dp(cpu, kPlayerFlags));                                       \
    RK_BLOCK(0x05FB36, 6);                                                          \
    RK_RTL(0x05FB36);                                                               \
  } while (0)

// $85:FAF1 on: fails while play is held ($00C0) or the ball is held for a
// restart ($11FA negative), else the height, x and y axes.
#define REACH_HELD_TESTS_AND_AXES()                                                   \
  do {                                                                                \
    if (!cpu->flag_z) REACH_FAIL(); /* BNE $FAE3 at $FAF4 */                          \
    RK_BLOCK(0x05FAF6, 5 + 2);                                                        \
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));                                       \
    if (cpu->flag_n) REACH_FAIL();                                                    \
    REACH_AXIS(0x05FAFB, 0x0008, kPlayerHeight, kReachOffHeight, kBallWholeHeight, 0x000A); \
    REACH_XY_AND_FLAG();                                                              \
  } while (0)

// $85:FAEA on with 8-bit registers: LDA +$6E; BIT #$0400 reads as BIT #$00,
// then TSB $D0, SBC ($AD) and CPY #$00; in step again at the BNE of $85:FAF4
// (taken when the low byte of Y is not zero), then as $85:FAF1.
#define REACH_ONCE_M1()                                               \
  do {                                                                \
    rk_lda_at(cpu, rk_ea_dp(cpu, kPlayerFlags));                         \
    rk_bit_imm(cpu, 0x00);                                            \
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xD0));                              \
    rk_sbc_at(cpu, rk_ea_dpind(cpu, 0xAD));                           \
    rk_cmp_x(cpu, cpu->y, 0x00);                                      \
    REACH_HELD_TESTS_AND_AXES();                                      \
  } while (0)

// $85:FADE: the x and y axes only, unless the ball is held for a restart.
uint32_t reach_xy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05FADE, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
  if (cpu->flag_n) {
    RK_BLOCK(0x05FAE3, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0x05FAE4);
  }
  rk_branch_taken(cpu);  // BPL $FB0D
  REACH_XY_AND_FLAG();
}

// $85:FA91: +$38, +$3A and +$3C from the record at Y: the height offset at
// +8, the x and y pair picked by the direction's code byte, negated by its
// bits 7 and 6. Both variants run the same bytes (the 8-bit entry stores only
// the low bytes of the direction's index and the record address).
uint32_t reach_offsets(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05FA91, 4 + 4 + 3 + 4 + 4 + 4 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPlayerDirection));
  rk_sty_at(cpu, rk_ea_dp(cpu, kScratch40));
  rk_sep(cpu, 0x20);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x39));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x3B));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x3D));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0008));
  if (cpu->flag_n) {
    RK_BLOCK(0x05FAA2, 5);
    rk_dec_at(cpu, rk_ea_dp(cpu, 0x3D));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05FAA4, 3 + 4 + 3 + 2 + 2 + 2 + 2 + 3 + 6 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kReachOffHeight));
  rk_lda_at(cpu, rk_ea_absx(cpu, kOffsetCodes));
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch42));
  rk_and_imm(cpu, 0x3E);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_sep(cpu, 0x10);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kScratch40));
  if (cpu->flag_n) {
    RK_BLOCK(0x05FAB6, 5);
    rk_dec_at(cpu, rk_ea_dp(cpu, 0x39));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05FAB8, 3 + 2 + 6 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kReachOffX));
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kScratch40));
  if (cpu->flag_n) {
    RK_BLOCK(0x05FABF, 5);
    rk_dec_at(cpu, rk_ea_dp(cpu, 0x3B));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05FAC1, 3 + 3 + 7 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kReachOffY));
  rk_rep(cpu, 0x30);
  {
    const RkEa bits = rk_ea_dp(cpu, kScratch41);  // ASL $41: bit 7 of the code
    rk_wr16_rmw(cpu, bits, rk_asl16(cpu, rk_rd16(cpu, bits)));
  }
  if (cpu->flag_c) {
    RK_BLOCK(0x05FAC9, 4 + 3 + 2 + 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kReachOffX));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kReachOffX));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05FAD1, 7 + 2);
  {
    const RkEa bits = rk_ea_dp(cpu, kScratch41);  // ASL $41: bit 6 of the code
    rk_wr16_rmw(cpu, bits, rk_asl16(cpu, rk_rd16(cpu, bits)));
  }
  if (cpu->flag_c) {
    RK_BLOCK(0x05FAD5, 4 + 3 + 2 + 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kReachOffY));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kReachOffY));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05FADD, 6);
  RK_RTL(0x05FADD);
}

}  // namespace

// $85:FA91: +$38, +$3A and +$3C from the record at Y: the height offset at +8,
// the x and y pair picked by the direction's code byte, negated by its bits 7
// and 6.
RECOMP_ROUTINE(CODE_85FA91_M0X0) { return reach_offsets(cpu, __func__); }
RECOMP_ROUTINE(CODE_85FA91_M1X1) { return reach_offsets(cpu, __func__); }
// $85:FADE: the x and y axes only, unless the ball is held for a restart.
RECOMP_ROUTINE(CODE_85FADE_M0X0) { return reach_xy(cpu, __func__); }
RECOMP_ROUTINE(CODE_85FADE_M1X1) { return reach_xy(cpu, __func__); }

// $85:FAE5 with 8-bit registers: fails while a restart player is set, then
// the reach flag test of $85:FAEA in its 8-bit decoding.
RECOMP_ROUTINE(CODE_85FAE5_M1X1) {
  RK_ENTER(0x05FAE5, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) REACH_FAIL();
  RK_BLOCK(0x05FAEA, 3 + 2 + 5 + 7 + 2 + 4 + 2);
  REACH_ONCE_M1();
}

// $85:FAEA with 8-bit registers: the reach flag test in its 8-bit decoding.
RECOMP_ROUTINE(CODE_85FAEA_M1X1) {
  RK_ENTER(0x05FAEA, 3 + 2 + 5 + 7 + 2 + 4 + 2);
  REACH_ONCE_M1();
}

// $85:FAF1 with 8-bit registers: the held tests and the three axes
// byte-wide, then the 8-bit decoding at $85:FB31.
RECOMP_ROUTINE(CODE_85FAF1_M1X1) {
  RK_ENTER(0x05FAF1, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  REACH_HELD_TESTS_AND_AXES();
}
