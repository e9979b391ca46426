// Helpers of the pre-match flow states: the extra scene object ($83:B88E),
// the ball page's frame cycle ($83:BBCD, $83:BBD5), the face-button check
// ($83:BBFD), the cursor colours ($83:BCAE), the offer of a flow-script
// entry to the task slots ($83:BEC4) and the effect table bytes ($83:C2A5).
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "recomp/script/script_wram.h"

namespace {

using namespace flow_helpers;

// $83:BBDD-$83:BBFC, the frame step both cycle entries reach: timer 2, the
// frame word of the index shown, the index on by one (0-4).
#define CYCLE_STEP()                                               \
  RK_BLOCK(0x03BBDD, 3 + 6 + 6 + 2 + 2 + 5 + 5 + 6 + 2 + 3 + 2);   \
  rk_lda(cpu, 0x0002);                                             \
  rk_sta_at(cpu, rk_ea_absx(cpu, kFrameTimer));                    \
  rk_lda_at(cpu, rk_ea_absx(cpu, kFrameIndex));                    \
  rk_asl_a(cpu);                                                   \
  rk_tay(cpu);                                                     \
  rk_lda_at(cpu, rk_ea_absy(cpu, kBallFrames));                    \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kShown));                          \
  rk_lda_at(cpu, rk_ea_absx(cpu, kFrameIndex));                    \
  rk_inc_a(cpu);                                                   \
  rk_cmp_m(cpu, cpu->a, 0x0005);                                   \
  if (cpu->flag_c) {                                               \
    RK_BLOCK(0x03BBF6, 3);                                         \
    rk_lda(cpu, 0x0000);                                           \
  } else {                                                         \
    rk_branch_taken(cpu); /* BCC $BBF9 */                          \
  }                                                                \
  RK_BLOCK(0x03BBF9, 6 + 6);                                       \
  rk_sta_at(cpu, rk_ea_absx(cpu, kFrameIndex));                    \
  RK_RTS(0xBBFC)

}  // namespace

// $83:B88E: the extra display object of the presentation scene when the
// match options $1E5C and $1E4C hold 2 and 1.
RECOMP_ROUTINE(bank_03_B88E_M0X0) {
  RK_ENTER(0x03B88E, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $B8B5
    RK_BLOCK(0x03B8B5, 6);
    RK_RTS(0xB8B5);
  }
  RK_BLOCK(0x03B896, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $B8B5
    RK_BLOCK(0x03B8B5, 6);
    RK_RTS(0xB8B5);
  }
  RK_BLOCK(0x03B89E, 3 + 4 * (3 + 5) + 6);
  rk_ldx(cpu, kExtraObject);
  rk_lda(cpu, 0x0E00);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kAttr));
  rk_lda(cpu, 0x0097);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kX));
  rk_lda(cpu, 0x0047);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kY));
  rk_lda(cpu, 0x585C);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kShown));
  RK_BLOCK(0x03B8B5, 6);
  RK_RTS(0xB8B5);
}

// $83:BBCD: starts the ball page's frame cycle on its first frame word.
RECOMP_ROUTINE(bank_03_BBCD_M0X0) {
  RK_ENTER(0x03BBCD, 3 + 6 + 3);
  rk_ldx(cpu, kBallPage);
  rk_stz_at(cpu, rk_ea_absx(cpu, kFrameIndex));
  rk_branch_taken(cpu);  // BRA $BBDD
  CYCLE_STEP();
}

// $83:BBD5: the frame cycle's per-frame step; a new frame word every third
// frame (the timer's bit 15 set after its decrement).
RECOMP_ROUTINE(bank_03_BBD5_M0X0) {
  RK_ENTER(0x03BBD5, 3 + 8 + 2);
  rk_ldx(cpu, kBallPage);
  rk_dec_at(cpu, rk_ea_absx(cpu, kFrameTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $BBFC
    RK_BLOCK(0x03BBFC, 6);
    RK_RTS(0xBBFC);
  }
  CYCLE_STEP();
}

// With 8-bit registers LDX #$0400 reads as LDX #$00, its high byte and the
// decrement as TSB $DE and ASL $00,X; the shifted byte's sign picks the
// RTS or LDA #$02, after which the interpreter goes on at $83:BBDF.
// $83:BBD5 with 8-bit registers.
RECOMP_ROUTINE(bank_03_BBD5_M1X1) {
  RK_ENTER(0x03BBD5, 2 + 5 + 6 + 2);
  rk_ldx(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xDE));
  {
    const RkEa e = rk_ea_dpx(cpu, 0x00);
    rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
  }
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $BBFC
    RK_BLOCK(0x03BBFC, 6);
    RK_RTS(0xBBFC);
  }
  RK_BLOCK(0x03BBDD, 2);
  rk_lda(cpu, 0x02);
  RK_HAND_OVER(0x83BBDF);
}

// $83:BBFD: A = a value; with B, Y, A or X pressed anew the sub-state timer
// is compared with it (carry, zero, negative), else A = the pressed word
// and the zero flag set.
RECOMP_ROUTINE(bank_03_BBFD_M0X0) {
  RK_ENTER(0x03BBFD, 4 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScratch));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  rk_bit_imm(cpu, 0xC0C0);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $BC0C
    RK_BLOCK(0x03BC0C, 6);
    RK_RTS(0xBC0C);
  }
  RK_BLOCK(0x03BC07, 5 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kScratch));
  RK_BLOCK(0x03BC0C, 6);
  RK_RTS(0xBC0C);
}

// $83:BCAE: the ball cursor's colours for the choosing side Y (0 or 2),
// then the palette upload.
RECOMP_ROUTINE(bank_03_BCAE_M0X0) {
  RK_ENTER(0x03BCAE, 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, kCursorColours));
  rk_tay(cpu);
  rk_lda(cpu, 0x0014);
  RK_JSL_RET(0xBCB5, kCallee_A4922A, 8);
  RK_JSL_RET(0xBCB9, kCallee_80A310, 6);
  RK_RTS(0xBCBD);
}

// $83:BEC4: offers the script entry Y (bank $A4) to the task slots $1E70,
// $1E80, $1E90 in turn; A = 0 (Z set) when one took it, else 1. X kept.
RECOMP_ROUTINE(bank_03_BEC4_M0X0) {
  RK_ENTER(0x03BEC4, 4 + 3);
  rk_phx(cpu);
  rk_ldx(cpu, kTaskSlot0);
  for (;;) {
    RK_BLOCK(0x03BEC8, 8);
    RK_JSL_RET(0xBEC8, kCallee_A4B7AF, 2);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);  // BEQ $BEDE
      RK_BLOCK(0x03BEDE, 5 + 3 + 6);
      rk_plx(cpu);
      rk_lda(cpu, 0x0000);
      RK_RTS(0xBEE2);
    }
    RK_BLOCK(0x03BECE, 2 + 2 + 3 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kTaskSlotEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);  // BCC $BEC8
  }
  RK_BLOCK(0x03BED9, 5 + 3 + 6);
  rk_plx(cpu);
  rk_lda(cpu, 0x0001);
  RK_RTS(0xBEDD);
}

// $83:C2A5: the seven bytes $10F2-$10F8 of the second HDMA effect record:
// two entries of 112 lines with the data $01, $40, and the end byte.
RECOMP_ROUTINE(bank_03_C2A5_M0X0) {
  RK_ENTER(0x03C2A5, 3 + 3 + 2 + 5 + 5 + 2 + 5 + 3 + 3 + 6 + 6 + 6);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, kEffect2Table);
  rk_lda(cpu, 0x70);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x000022));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x000025));
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x000028));
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x4001);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x000023));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x000026));
  RK_RTS(0xC2C7);
}
