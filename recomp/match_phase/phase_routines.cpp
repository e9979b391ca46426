// The small phase and player routines of bank $85 ($85:F00A-$85:F5CC and the
// two entries after the phase set-up). The game runs them with 16-bit
// registers in the interpreter; only their 8-bit entries are native. Each
// follows the 16-bit bytes read with 8-bit registers up to where its reading
// hands over: the high byte of an immediate, or bytes that no reading gives.
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"

using namespace match_phase;

namespace {

// $85:F3D4: AND #$00FF read as AND #$FF; the interpreter at the high byte.
#define FACING_AND()                 \
  do {                               \
    RK_BLOCK(0x05F3D4, 2);           \
    rk_and_imm(cpu, 0x00FF);         \
    RK_HAND_OVER(0x85F3D6);          \
  } while (0)

// $85:F24F: LDA #$0002 read as LDA #$02. A callee that came back with a
// 16-bit accumulator reads the bytes otherwise: the interpreter goes on there.
#define HEIGHT_GO()                             \
  do {                                          \
    if (!cpu->flag_m) RK_HAND_OVER(0x85F24F);   \
    RK_BLOCK(0x05F24F, 2);                      \
    rk_lda(cpu, 0x0002);                        \
    RK_HAND_OVER(0x85F251);                     \
  } while (0)

}  // namespace

// $85:F00A: the flag word of the ball's state, BIT #$0004.
RECOMP_ROUTINE(CODE_85F00A_M1X1) {
  RK_ENTER(0x05F00A, 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_lda_at(cpu, rk_ea_absy(cpu, kBallStateFlags));
  rk_bit_imm(cpu, 0x0004);
  RK_HAND_OVER(0x85F012);
}

// $85:F05B: the direction word of the player's +$84 index, LDX #$001A.
RECOMP_ROUTINE(CODE_85F05B_M1X1) {
  RK_ENTER(0x05F05B, 3 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kIndex84));
  rk_lda_at(cpu, rk_ea_absy(cpu, kDirectionTable));
  rk_ldx(cpu, 0x001A);
  RK_HAND_OVER(0x85F062);
}

// $85:F06E: the status word's bit 15. BIT #$8000 reads as BIT #$00 and the
// high byte with the BNE's opcode as BRA $85:F044, where AND #$00FF reads as
// AND #$FF.
RECOMP_ROUTINE(CODE_85F06E_M1X1) {
  RK_ENTER(0x05F06E, 3 + 2 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStatus60));
  rk_bit_imm(cpu, 0x0000);
  rk_branch_taken(cpu);  // BRA $F044
  RK_BLOCK(0x05F044, 2);
  rk_and_imm(cpu, 0x00FF);
  RK_HAND_OVER(0x85F046);
}

// $85:F0E3: the mixing word for a new carrier, then the restart player: its
// flags when there is one, else the team lists scanned and the ball dropped.
// A page's low byte is zero, so the byte-wide LDX $00A6 takes the no-player
// path for any page.
RECOMP_ROUTINE(CODE_85F0E3_M1X1) {
  RK_ENTER(0x05F0E3, 8);
  RK_JSL_RET_WIDTHS(0xF0E3, kCallee_85F91D, 1, 1, 4 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x05F0EC, 4 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kFlags));
    rk_and_imm(cpu, 0x00FF);
    RK_HAND_OVER(0x85F0F1);
  }
  rk_branch_taken(cpu);  // BEQ $F0FE
  RK_BLOCK(0x05F0FE, 8);
  RK_JSL(0xF0FE, kCallee_80E3CE);
  if (!cpu->flag_x) RK_HAND_OVER(0x85F102);  // LDX # reads otherwise
  RK_BLOCK(0x05F102, 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_ldx(cpu, 0x0000);
  RK_HAND_OVER(0x85F107);
}

// $85:F0D9: the reach test against the box at $CF6B, then $85:F0E3. Read
// with 8-bit registers, LDY #$CF6B is LDY #$6B and the JSL, BCC and RTL are
// CMP $FA:F122, STA $90 and ORA ($6B,X): no test, no return; in step again
// at $85:F0E3.
RECOMP_ROUTINE(CODE_85F0D9_M1X1) {
  RK_ENTER(0x05F0D9, 2 + 5 + 3 + 6);
  rk_ldy(cpu, 0x006B);
  rk_cmp_at(cpu, rk_ea_long(0xFAF122));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x90));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x6B));
  RK_JMP(CODE_85F0E3_M1X1);  // runs on into $85:F0E3
}

// $85:F11A: the reach test that requires the reach flag clear. With 8-bit
// registers the JSL, BCC and SEC read as CMP $FA:EA22, STA $90 and
// ORA [$38], and the RTL at $85:F124 returns: no test.
RECOMP_ROUTINE(CODE_85F11A_M1X1) {
  RK_ENTER(0x05F11A, 2 + 5 + 3 + 6 + 6);
  rk_ldy(cpu, 0x006B);
  rk_cmp_at(cpu, rk_ea_long(0xFAEA22));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x90));
  rk_ora_at(cpu, rk_ea_dpindl(cpu, 0x38));
  RK_RTL(0x05F124);
}

// $85:F125: sets the reach flag, then the restart player. LDA #$0400,
// TSB $6E and LDX $00A6 read as LDA #$00, TSB $04 (the byte written back
// unchanged) and ROR $A6AE of the data bank.
RECOMP_ROUTINE(CODE_85F125_M1X1) {
  RK_ENTER(0x05F125, 2 + 5 + 6);
  rk_lda(cpu, 0x0000);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kScratch04));
  rk_ror_at(cpu, rk_ea_abs(cpu, 0xA6AE));
  RK_HAND_OVER(0x85F12C);
}

// $85:F1B2: no restart player fails with the carry set; else the reach test
// against the box at $CF5F and the ball state's flags. The byte-wide load of
// a page is zero, so the 8-bit entry fails at once; its other path reads the
// JSL, BCC and RTL as CMP $FA:F122, STA $90 and ORA ($6B,X) and ends where
// the reading's bytes end, after BIT #$10.
RECOMP_ROUTINE(CODE_85F1B2_M1X1) {
  RK_ENTER(0x05F1B2, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $F1D6
    RK_BLOCK(0x05F1D6, 2 + 5 + 3 + 6 + 4 + 5 + 2);
    rk_ldy(cpu, 0x005F);
    rk_cmp_at(cpu, rk_ea_long(0xFAF122));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x90));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x6B));
    rk_ldx_at(cpu, rk_ea_abs(cpu, kBallStateWord));
    rk_lda_at(cpu, rk_ea_absx(cpu, kBallStateFlags));
    rk_bit_imm(cpu, 0x0010);
    RK_HAND_OVER(0x85F1E8);
  }
  RK_BLOCK(0x05F1B7, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0x05F1B8);
}

// $85:F22F: a ball too high fails with the carry set; the restart player, or
// with none a player in reach, goes on at $85:F24F. With 8-bit registers the
// high byte of CMP #$FFD8, the BMI and the TDC read as SBC $7B:1130,X, so
// the byte-wide compare with $00A6 tests that difference.
RECOMP_ROUTINE(CODE_85F22F_M1X1) {
  RK_ENTER(0x05F22F, 4 + 2 + 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_cmp_m(cpu, cpu->a, 0x00D8);
  rk_sbc_at(cpu, rk_ea_longx(cpu, 0x7B1130));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $F24F
    HEIGHT_GO();
  }
  RK_BLOCK(0x05F23D, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    RK_BLOCK(0x05F242, 8);
    RK_JSL_RET(0xF242, kCallee_85FAF1, 2);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);  // BCC $F24F
      HEIGHT_GO();
    }
  } else {
    rk_branch_taken(cpu);  // BNE $F248
  }
  RK_BLOCK(0x05F248, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0x05F249);
}

// $85:F34E, $85:F356: LDX #$0004 and LDX #$0001 read as one-byte loads.
RECOMP_ROUTINE(CODE_85F34E_M1X1) {
  RK_ENTER(0x05F34E, 2);
  rk_ldx(cpu, 0x0004);
  RK_HAND_OVER(0x85F350);
}

// $85:F356: X := 1 (8-bit registers), then the interpreter.
RECOMP_ROUTINE(CODE_85F356_M1X1) {
  RK_ENTER(0x05F356, 2);
  rk_ldx(cpu, 0x0001);
  RK_HAND_OVER(0x85F358);
}

// $85:F3A6: the facing's word of the table $DB0E, low byte.
RECOMP_ROUTINE(CODE_85F3A6_M1X1) {
  RK_ENTER(0x05F3A6, 3 + 4 + 3);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_lda_at(cpu, rk_ea_absx(cpu, kFacingTableDB0E));
  rk_branch_taken(cpu);  // BRA $F3D4
  FACING_AND();
}

// $85:F3AD: the facing plus 4.
RECOMP_ROUTINE(CODE_85F3AD_M1X1) {
  RK_ENTER(0x05F3AD, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  RK_HAND_OVER(0x85F3B2);
}

// $85:F3BC: the ball to the player's feet, $85:F3E6, and the facing's word
// of the table $DB06, low byte.
RECOMP_ROUTINE(CODE_85F3BC_M1X1) {
  RK_ENTER(0x05F3BC, 3 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kIndex84));
  RK_JSL_RET(0xF3BE, kCallee_80DE3F, 6);
  RK_JSR_RET_WIDTHS(0xF3C2, kCallee_85F3E6, 1, 1, 3 + 4 + 3);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_lda_at(cpu, rk_ea_absx(cpu, kFacingTableDB06));
  rk_branch_taken(cpu);  // BRA $F3D4
  FACING_AND();
}

// $85:F3CC: $85:F3E6 and the facing's word of the table $DAFE, low byte.
RECOMP_ROUTINE(CODE_85F3CC_M1X1) {
  RK_ENTER(0x05F3CC, 6);
  RK_JSR_RET_WIDTHS(0xF3CC, kCallee_85F3E6, 1, 1, 3 + 4);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_lda_at(cpu, rk_ea_absx(cpu, kFacingTableDAFE));
  FACING_AND();
}

// $85:F3E6: LDY #$001D read as LDY #$1D.
RECOMP_ROUTINE(bank_05_F3E6_M1X1) {
  RK_ENTER(0x05F3E6, 2);
  rk_ldy(cpu, 0x001D);
  RK_HAND_OVER(0x85F3E8);
}

// $85:F42A: the facing's direction word, LDX #$0003.
RECOMP_ROUTINE(CODE_85F42A_M1X1) {
  RK_ENTER(0x05F42A, 3 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_lda_at(cpu, rk_ea_absy(cpu, kDirectionTable));
  rk_ldx(cpu, 0x0003);
  RK_HAND_OVER(0x85F431);
}

// $85:F438: the phase players go on at $85:F45A, whose bytes no reading
// gives: the interpreter takes those branches. The byte-wide compares match
// for any page. Any other player: LDA #$0400, TSB $6E and the JSL read as
// LDA #$00, TSB $04, ROR $BC22 and CMP $80,X.
RECOMP_ROUTINE(CODE_85F438_M1X1) {
  RK_ENTER(0x05F438, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  if (cpu->flag_z) RK_HAND_OVER(0x85F43C);
  RK_BLOCK(0x05F43E, 4 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) RK_HAND_OVER(0x85F441);
  RK_BLOCK(0x05F443, 2 + 5 + 6 + 4);
  rk_lda(cpu, 0x0000);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kScratch04));
  rk_ror_at(cpu, rk_ea_abs(cpu, 0xBC22));
  rk_cmp_at(cpu, rk_ea_dpx(cpu, 0x80));
  RK_HAND_OVER(0x85F44C);
}

// $85:F50D and $85:F55C (the same bytes): the player's page as the resume
// toucher. LDA #$4000 reads as LDA #$00, and its high byte as an RTI, which
// pulls P and steps over a return address.
#define TOUCHER_RTI()                                        \
  do {                                                       \
    rk_stz_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));       \
    rk_tdc(cpu);                                             \
    rk_sta_at(cpu, rk_ea_abs(cpu, kResumeToucher));          \
    rk_lda(cpu, 0x0000);                                     \
    RK_RTI();                                                \
  } while (0)

// $85:F50D with 8-bit registers: the step's bytes up to the RTI that the
// immediate's high byte reads as.
RECOMP_ROUTINE(CODE_85F50D_M1X1) {
  RK_ENTER(0x05F50D, 4 + 2 + 4 + 2 + 7);
  TOUCHER_RTI();
}

// $85:F55C with 8-bit registers: as $85:F50D.
RECOMP_ROUTINE(CODE_85F55C_M1X1) {
  RK_ENTER(0x05F55C, 4 + 2 + 4 + 2 + 7);
  TOUCHER_RTI();
}

// $85:F5CC: LDA #$00FF read as LDA #$FF.
RECOMP_ROUTINE(CODE_85F5CC_M1X1) {
  RK_ENTER(0x05F5CC, 2);
  rk_lda(cpu, 0x00FF);
  RK_HAND_OVER(0x85F5CE);
}

// $85:F91D: when the +$88 word of the carrier page in $00C8 differs from the
// player's own, the mixing word goes to $00BE + that word. With 8-bit index
// registers a page in $00C8 reads as 0, so the byte at $0088 itself is taken.
RECOMP_ROUTINE(CODE_85F91D_M1X1) {
  RK_ENTER(0x05F91D, 4 + 4 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, kIndex88));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kIndex88));
  if (!cpu->flag_z) {
    RK_BLOCK(0x05F927, 2 + 4 + 5);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
    rk_sta_at(cpu, rk_ea_absy(cpu, kMixTableBE));
  } else {
    rk_branch_taken(cpu);  // BEQ $F92E
  }
  RK_BLOCK(0x05F92E, 6);
  RK_RTL(0x05F92E);
}

// $85:F92F: a holder returns at once; else the +$CA word of the player's team
// record against 1. Byte-wide, LDA $6D tests bit 7 of the byte +$6D.
RECOMP_ROUTINE(CODE_85F92F_M1X1) {
  RK_ENTER(0x05F92F, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlagsHigh));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $F988
    RK_BLOCK(0x05F988, 6);
    RK_RTL(0x05F988);
  }
  RK_BLOCK(0x05F933, 3 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeamRecordPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamWordCA));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  RK_HAND_OVER(0x85F93A);
}
