// The restart placement: when play has stopped and a restart is due, the
// per-restart words of the match are reset, the restart spot is taken from
// the ball (or, for restart kind 3, from the page in $00C6), the quarter of
// the pitch it lies in is recorded, and the kind's handler (cartridge code
// that runs in the interpreter) is reached through the table at $A4:DC08.
// Also the two clearing routines the restart and kick-off paths share, and
// the short 8-bit entries of the handlers' code.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_stadium.h"

using namespace kickoff_stadium;

namespace {

// $A4:DB90 body: D = 0, data bank $81, the restart kind in $00BC. Ends in
// the kind's handler, which returns to the caller.
uint32_t place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24DB90, 7 + 5 + 4 + 4 + 4 + 5 + 8);
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kPositionRefreshHold));  // the restart counter
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartPitchWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartWordEA));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartWordEC));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kPendingPhasePage));
  rk_stz_at(cpu, rk_ea_abs(cpu, kResumeToucher));
  RK_JSL_RET(0xDB9E, kCallee_80D7A4, 8);  // hold the ball-owner word
  RK_JSL_RET(0xDBA2, kCallee_80D9F7, 3);  // reset the restart player's action
  // The callees leave the widths as they were; the load's length follows them.
  rk_lda(cpu, kPlacementFlags);
  if (cpu->flag_m) RK_HAND_OVER(0xA4DBA8);  // the 8-bit reading stops at the immediate's high byte
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
  rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBallPage + kBallKeptWord)));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kIdleSum));
  rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kTeam1Page + kTeamRestartWord)));
  rk_xba(cpu);
  rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
  rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kTeam2Page + kTeamRestartWord)));
  rk_cycles(cpu, 5 + 5 + 4 + 6 + 3 + 3 + 6 + 8);
  RK_JSL(0xDBBB, kCallee_A4E08B);  // the shared clearing routine
  if (cpu->flag_m) RK_HAND_OVER(0xA4DBBF);  // 16-bit immediates follow
  RK_BLOCK(0x24DBBF, 3 + 4 + 3 + 5 + 3 + 7 + 3);
  rk_lda(cpu, kDelayAfterRestart);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartDelay));
  rk_lda(cpu, kDriverCount);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriverCounterDE));
  rk_lda(cpu, kRestartFlagBit);
  rk_tsb_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartFlags));
  if (cpu->flag_x) {
    // With 8-bit index registers LDX #$0400 reads LDX #$00, then TSB $A5 and
    // LDY $03C9,X, and the immediate's high byte at $A4:DBD6.
    rk_ldx(cpu, 0x00);
    rk_tsb_at(cpu, rk_ea_dp(cpu, (uint8_t)kX8TsbOperand));
    rk_ldy_at(cpu, rk_ea_absx(cpu, kX8LdyOperand));
    RK_HAND_OVER(0xA4DBD6);
  }
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  rk_cmp_m(cpu, cpu->a, kOtherObjectKind);
  if (cpu->flag_z) {
    RK_BLOCK(0x24DBD9, 4);
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kFouledPlayer));  // the kind-3 object's page
  } else {
    rk_branch_taken(cpu);
  }
  // The spot from the page in X.
  RK_BLOCK(0x24DBDB, 5 + 4 + 5 + 5 + 4 + 5 + 4 + 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjPitchX));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPointerValueTable));  // restart x
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointX));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjPitchY));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kAimByteCE));  // restart y
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kPhaseBits));  // the quadrant
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPointerValueTable));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));  // the sign of x - half length
  if (!cpu->flag_n) {
    RK_BLOCK(0x24DBF2, 7 + 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kPhaseBits));
    rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kPhaseBits));
  } else {
    rk_branch_taken(cpu);
  }
  // The site hook sees $A4:DBF6 here (a correction may rewrite the spot and
  // the quadrant): y and the quadrant are read again from work RAM.
  RK_BLOCK(0x24DBF6, 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kAimByteCE));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  if (!cpu->flag_n) {
    RK_BLOCK(0x24DBFD, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kPhaseBits));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24DBFF, 8);
  RK_JSL_RET(0xDBFF, kCallee_80D38E, 4 + 2 + 2 + 6);  // clear the players' bits $3800
  // The callee may leave other widths: these bytes read alike at any.
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  rk_asl_a(cpu);
  rk_tax(cpu);
  // JMP ($DC08,X): the handler word is read from this routine's bank, $A4,
  // at each jump; every handler is cartridge code that the interpreter runs.
  const uint16_t handler = rk_rd16(cpu, rk_ea_longx(cpu, kHandlerTable));
  RK_JMP_INDIRECT((kHandlerTable & 0xFF0000) | handler, 0x24DC07, nullptr, 0);
}

// $A4:E08B body: the ball page's +$90 to +$9E but +$96, and the words of
// $19B0-$19B8 and $19CC.
uint32_t clear_restart_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24E08B, 13 * 5 + 6);
  for (uint16_t field : kBallClearedWords) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBallPage + field)));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWord19B8));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWord19CC));
  RK_RTL(0xE0B2);
}

// $A4:E082 body: $19D0-$19D4 cleared, then on into $A4:E08B.
uint32_t clear_kickoff_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24E082, 3 * 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kKickoffFlags));
  rk_stz_at(cpu, rk_ea_abs(cpu, kOffsideFlags));
  rk_stz_at(cpu, rk_ea_abs(cpu, kChangeFlags));
  RK_JMP_CALLEE(kCallee_A4E08B, 0xA4E08B);  // runs on into the restart words' clear
}

}  // namespace

// $A4:DB90: the restart placement (spot, quadrant, kind handler).
RECOMP_ROUTINE(CODE_A4DB90_M0X0) { return place(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4DB90_M0X1) { return place(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4DB90_M1X1) { return place(cpu, __func__); }

// $A4:E08B: clear the restart words of the ball page and the match.
RECOMP_ROUTINE(CODE_A4E08B_M0X0) { return clear_restart_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4E08B_M0X1) { return clear_restart_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4E08B_M1X1) { return clear_restart_words(cpu, __func__); }

// $A4:E082: clear the kick-off words, then the restart words.
RECOMP_ROUTINE(CODE_A4E082_M0X0) { return clear_kickoff_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4E082_M1X1) { return clear_kickoff_words(cpu, __func__); }

// $A4:DCC8 (8-bit registers): D pushed as A's low byte, A := 0, then the
// cartridge's code.
RECOMP_ROUTINE(CODE_A4DCC8_M1X1) {
  RK_ENTER(0x24DCC8, 2 + 3 + 2);
  rk_tdc(cpu);
  rk_pha(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0xA4DCCC);  // the immediate's high byte
}

// $A4:E04C (8-bit registers): X := the page in $00C4, Y := its byte +$88,
// A := the byte $00A4 + Y with bit 7 set, then the cartridge's code.
RECOMP_ROUTINE(bank_24_E04C_M1X1) {
  RK_ENTER(0x24E04C, 4 + 4 + 4 + 2 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  rk_ldy_at(cpu, rk_ea_absx(cpu, kObjOtherSide));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPendingPhasePage));
  rk_and_imm(cpu, 0xFF);  // AND #$FF, then the BRK of the 16-bit immediate's high byte
  rk_ora_imm(cpu, 0x80);
  RK_HAND_OVER(0xA4E05A);  // the immediate's high byte
}

// $A4:DD45 (8-bit registers): $A4:E04C, the box test of the object page in
// $00C6 against its goal line, and by its carry the game-mode compare at
// $A4:DD57 or $A4:DE9F.
RECOMP_ROUTINE(CODE_A4DD45_M1X1) {
  RK_ENTER(0x24DD45, 6);
  RK_JSR_RET(0xDD45, kCallee_A4E04C, 4 + 5 + 2 + 8);
  // These bytes read alike at any widths: they follow the callee's.
  rk_phd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFouledPlayer));
  rk_tcd(cpu);
  RK_JSL_RET(0xDD4D, kCallee_80D978, 5 + 2);
  rk_pld(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x24DD54, 3);
    RK_BLOCK(0x24DE9F, 3 + 2);  // JMP $DE9F
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kGameMode));
    if (!cpu->flag_m) RK_HAND_OVER(0xA4DEA1);  // the 16-bit compare
    rk_cmp_m(cpu, cpu->a, kModeCompared);
    RK_HAND_OVER(0xA4DEA3);  // the immediate's high byte
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24DD57, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kGameMode));
  if (!cpu->flag_m) RK_HAND_OVER(0xA4DD59);  // the 16-bit compare
  rk_cmp_m(cpu, cpu->a, kModeCompared);
  RK_HAND_OVER(0xA4DD5B);  // the immediate's high byte
}
