// The score-offset routine of the results mode, the short routine it takes
// its index from, and the other entries of the stretch $8A:A6F4-$8A:B97F.
// The game runs all of them with 16-bit registers; the results set-up
// reaches $8A:A927 natively, the rest is reached from the cartridge's code.
// The M1X1 variants read the same bytes with 8-bit registers as far as
// those bytes are known and leave the rest to the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/front_end_mode_screens/score_offset.h"

namespace {

constexpr uint32_t kScoreList = (uint32_t)kResultScoresBank << 16 | kResultScores;

// $8A:A6F4: X := 0, A := the first word of the score list; RTS. Read with
// 8-bit index registers LDX #$00 ends at the immediate's high byte.
uint32_t score_base(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AA6F4, 3 + 6 + 6);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x8AA6F6);
  rk_lda_at(cpu, rk_ea_long(kScoreList));
  RK_RTS(0xA6FB);
}

// $8A:A927: the index in A kept in D+$42; X := index + 2 and A := the score
// byte at that offset. A situation word is loaded first and replaced at
// once by $8A:A6F4. Read with 8-bit registers AND #$FF ends at the
// immediate's high byte.
uint32_t score_offset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AA927, 4 + 6 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScoreDpIndex));
  rk_lda_at(cpu, rk_ea_long((uint32_t)kSituationBank << 16 | kSituationWords));
  RK_JSR_RET(0xA92D, kCallee_8AA6F4, 2 + 2 + 2 + 2 + 5 + 2 + 6 + 3 + 6);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kScoreDpIndex));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kScoreList));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x8AA93D);
  RK_RTL(0xA93E);
}

}  // namespace

// $8A:A6F4: X := 0, A := the first word of the score list.
RECOMP_ROUTINE(bank_0A_A6F4_M0X0) { return score_base(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_A6F4_M1X1) { return score_base(cpu, __func__); }
// $8A:A927: the index in A kept in D+$42.
RECOMP_ROUTINE(CODE_8AA927_M0X0) { return score_offset(cpu, __func__); }
RECOMP_ROUTINE(CODE_8AA927_M1X1) { return score_offset(cpu, __func__); }

// $8A:A88E, 8-bit: LDA #$10, then the cartridge code.
RECOMP_ROUTINE(CODE_8AA88E_M1X1) {
  RK_ENTER(0x0AA88E, 2);
  rk_lda(cpu, 0x10);
  RK_HAND_OVER(0x8AA890);
}

// $8A:A94D and $8A:A9A2, 8-bit: their bytes lie in the cartridge (at
// $8A:A9A2 the LDX #$0400 read with 8-bit registers opens a TSB whose
// operand is the next instruction's first byte): the interpreter runs them.
RECOMP_ROUTINE(CODE_8AA94D_M1X1) { RK_ENTER_HAND_OVER(0x8AA94D); }
RECOMP_ROUTINE(CODE_8AA9A2_M1X1) { RK_ENTER_HAND_OVER(0x8AA9A2); }

// A countdown in D+$6E, 8-bit: returns while it has not reached 0, or while
// D+$50 is positive; else compares A with 5 and the cartridge code goes on.
// $8A:ABC7 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AABC7_M1X1) {
  RK_ENTER(0x0AABC7, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kScoreDpCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AABE9, 6);
    RK_RTL(0xABE9);
  }
  RK_BLOCK(0x0AABCB, 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kScoreDpSign));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AABE9, 6);
    RK_RTL(0xABE9);
  }
  RK_BLOCK(0x0AABCF, 2);
  rk_cmp_m(cpu, cpu->a, 0x0005);
  RK_HAND_OVER(0x8AABD1);
}

// The value $8A:B706 leaves in A, kept in D+$42, against $7E:DA82, 8-bit:
// returns when they are equal; a zero value or a different one runs on
// into $8A:B6F0.
// $8A:B6DE with 8-bit registers.
RECOMP_ROUTINE(CODE_8AB6DE_M1X1) {
  RK_ENTER(0x0AB6DE, 6);
  RK_JSR_RET_WIDTHS(0xB6DE, kCallee_8AB706, 1, 1, 3 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScoreDpIndex));
  rk_lda_at(cpu, rk_ea_dp(cpu, kScoreDpIndex));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_8AB6F0, 0x8AB6F0);
  }
  RK_BLOCK(0x0AB6E7, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)kResultScoresBank << 16 | kResultScoresMatch));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kScoreDpIndex));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_8AB6F0, 0x8AB6F0);
  }
  RK_BLOCK(0x0AB6EF, 6);
  RK_RTL(0xB6EF);
}

// $8A:B6F0, 8-bit: its bytes lie in the cartridge; the interpreter runs it.
RECOMP_ROUTINE(CODE_8AB6F0_M1X1) { RK_ENTER_HAND_OVER(0x8AB6F0); }

// D+$42 := the low word of $7E:D8BE, 8-bit: LDA #$BE; the immediate's high
// byte $D8 reads as CLD; STA $42; LDA #$7E, then the cartridge code.
// $8A:B706 with 8-bit registers.
RECOMP_ROUTINE(bank_0A_B706_M1X1) {
  RK_ENTER(0x0AB706, 2 + 2 + 3 + 2);
  rk_lda(cpu, (uint8_t)kResultScoresAfter);
  rk_cld(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScoreDpIndex));
  rk_lda(cpu, kResultScoresBank);
  RK_HAND_OVER(0x8AB70D);
}

// The results mode's sub-state and the two words after it cleared through
// the data bank (one byte each with the 8-bit accumulator).
// $8A:B97F with 8-bit registers.
RECOMP_ROUTINE(CODE_8AB97F_M1X1) {
  RK_ENTER(0x0AB97F, 4 + 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultsSubState));
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultsCleared));
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultsFrames));
  RK_RTL(0xB988);
}
