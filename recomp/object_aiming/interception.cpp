// The ball interception test: can the player at D reach the ball's next
// position in time to play it? Carry set: yes, and bit 4 of +$6C is set.
// The first evaluation of a player keeps its direction to the ball and the
// reach limit of the angle it sees the ball's path under. Also the 8-bit
// entries that follow in bank $80.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"  // kIdleSum ($0078)
#include "recomp/object_aiming/aim_contact.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"

using namespace aim_contact;

namespace {

// $80:EDF6 and $80:EE7E: CLC; RTL, the two exits that say no.
#define NO_REACH(site)                \
  do {                                \
    RK_BLOCK((site), 2 + 6);          \
    rk_clc(cpu);                      \
    RK_RTL((uint16_t)((site) + 1));   \
  } while (0)

}  // namespace

// $80:EDF8: the zone box, the page in $00C8, the ball state's flags, a high
// ball's height, then (first evaluation only) the direction to the ball and
// the reach limit, the distance against that limit and the speed the frames
// left ask for against the team's speed limit.
RECOMP_ROUTINE(CODE_80EDF8_M0X0) {
  RK_ENTER(0x00EDF8, 8);
  RK_JSL_RET(0xEDF8, kCallee_80D953, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $EDF6
    NO_REACH(0x00EDF6);
  }
  RK_BLOCK(0x00EDFE, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EDF6
    NO_REACH(0x00EDF6);
  }
  RK_BLOCK(0x00EE04, 5 + 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_lda_at(cpu, rk_ea_absy(cpu, kBallStateFlags));
  rk_bit_imm(cpu, 0x0080);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EE7E
    NO_REACH(0x00EE7E);
  }
  RK_BLOCK(0x00EE0F, 3 + 2);
  rk_bit_imm(cpu, 0x0040);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EE1C
  } else {
    // A high ball: on only when bit 15 of height + $40 is set.
    RK_BLOCK(0x00EE14, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
    rk_cmp_m(cpu, cpu->a, 0xFFC0);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);  // BPL $EE7E
      NO_REACH(0x00EE7E);
    }
  }
  RK_BLOCK(0x00EE1C, 3 + 4 + 2);
  rk_lda(cpu, kLimitComputed);
  rk_bit_at(cpu, rk_ea_dp(cpu, kReachFlags));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $EE46
  } else {
    RK_BLOCK(0x00EE23, 7 + 8);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kReachFlags));
    RK_JSL_RET_WIDTHS(0xEE25, kCallee_80F46D, 0, 0, 4 + 3 + 8);
    rk_sta_at(cpu, rk_ea_dp(cpu, kBallDirection));
    rk_ldy(cpu, kMoveProbePage);
    RK_JSL_RET_WIDTHS(0xEE2E, kCallee_80F431, 0, 0, 2 + 4 + 3 + 2 + 5 + 3 + 2 + 5 + 5);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kBallDirection))));
    rk_and_imm(cpu, 0x003F);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kAngleClasses));
    rk_and_imm(cpu, 0x001E);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kReachLimits));
    rk_sta_at(cpu, rk_ea_abs(cpu, kReachLimit));
  }
  RK_BLOCK(0x00EE46, 5 + 2 + 5 + 2 + 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallArrivalCount));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_abs(cpu, kBallFrameCount))));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBallDistance));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kReachLimit));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $EE7E
    NO_REACH(0x00EE7E);
  }
  RK_BLOCK(0x00EE55, 2 + 3 + 8);
  rk_lsr_a(cpu);
  rk_xba(cpu);
  RK_JSL_RET(0xEE57, kCallee_808B4C, 4 + 5 + 3 + 4 + 4 + 6 + 2 + 2 + 2 + 4 + 2 + 6 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kCornerX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kCornerY));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeamPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamSpeedLevel));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kCornerY));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSpeedLimits));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kCornerX));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $EE7E
    NO_REACH(0x00EE7E);
  }
  RK_BLOCK(0x00EE77, 3 + 7 + 2 + 6);
  rk_lda(cpu, kCanIntercept);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kReachFlags));
  rk_sec(cpu);
  RK_RTL(0x00EE7D);
}

// $80:EDF8 with 8-bit registers: the zone box (its 8-bit form hands over,
// hence the guard), the low byte of D against the byte $00C8, the ball
// state's flag byte and BIT #$80; the interpreter goes on at the high byte
// of the 16-bit immediate.
RECOMP_ROUTINE(CODE_80EDF8_M1X1) {
  RK_ENTER(0x00EDF8, 8);
  RK_JSL_RET_WIDTHS(0xEDF8, kCallee_80D953, 1, 1, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $EDF6
    NO_REACH(0x00EDF6);
  }
  RK_BLOCK(0x00EDFE, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $EDF6
    NO_REACH(0x00EDF6);
  }
  RK_BLOCK(0x00EE04, 4 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_lda_at(cpu, rk_ea_absy(cpu, kBallStateFlags));
  rk_bit_imm(cpu, 0x80);
  RK_HAND_OVER(0x80EE0C);
}

// $80:EE80: the distance byte less $20; the interpreter goes on at $80:EE85.
RECOMP_ROUTINE(CODE_80EE80_M1X1) {
  RK_ENTER(0x00EE80, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBallDistance));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x20));
  RK_HAND_OVER(0x80EE85);
}

// $80:EE97: the low two bits of the random byte; the interpreter goes on at
// $80:EE9C.
RECOMP_ROUTINE(CODE_80EE97_M1X1) {
  RK_ENTER(0x00EE97, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x03);
  RK_HAND_OVER(0x80EE9C);
}

// $80:EED3, 8-bit throughout: with the byte $0068,X clear it ORs a pointed
// byte into $50AD, shifts $07F0,X and returns with carry clear when bit 7 of
// $11F9 is set; otherwise it loads the byte +$60 and leaves by RTI (the
// flags, M and X included, from the stack).
RECOMP_ROUTINE(CODE_80EED3_M1X1) {
  RK_ENTER(0x00EED3, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0068));
  if (cpu->flag_z) {
    RK_BLOCK(0x00EED8, 4 + 2 + 6 + 6 + 7 + 4 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x006C));
    rk_bit_imm(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xD0));
    rk_tsb_at(cpu, rk_ea_abs(cpu, 0x50AD));
    {
      const RkEa e = rk_ea_absx(cpu, 0x07F0);
      if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
      else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
    }
    rk_lda_at(cpu, rk_ea_abs(cpu, kAimByte11F9));
    if (cpu->flag_n) {
      RK_BLOCK(0x00EEEA, 2 + 6);
      rk_clc(cpu);
      RK_RTL(0x00EEEB);
    }
  }
  rk_branch_taken(cpu);  // BNE / BPL $EEEC
  RK_BLOCK(0x00EEEC, 3 + 2 + 7);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStatusByte60));
  rk_bit_imm(cpu, 0x00);
  RK_RTI();
}

// $80:EF83: the byte $0030,X compared with 1; the interpreter goes on at
// $80:EF88.
RECOMP_ROUTINE(CODE_80EF83_M1X1) {
  RK_ENTER(0x00EF83, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0030));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x80EF88);
}
