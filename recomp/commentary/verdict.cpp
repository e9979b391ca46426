// The table request of the presentation flow (an event word from the
// data-bank table by $7E:DE11, under the competition word's bits) and the
// end of a match: the result sound cues, the result commentary ("Match
// Draw", "You Win" or "You Lose"), the count of computer-controlled teams
// that decides between the last two.
#include "recomp/commentary/commentary_wram_d.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

using namespace commentary_d;

namespace {

constexpr uint32_t kCompetitionLong = (uint32_t)0x7E0000 | kCompetitionWord;
constexpr uint32_t kTableIndexLong = (uint32_t)0x7E0000 | kSeriesWordDE11;

}  // namespace

// $86:D509, the return of both table entries without a request: A = 0,
// RTL. With an 8-bit accumulator LDA #$00 and the interpreter goes on at
// $86:D50B.
#define TABLE_NONE_RTL()                    \
  RK_BLOCK(0x06D509, 3 + 6);                \
  if (cpu->flag_m) {                        \
    rk_lda(cpu, 0x00);                      \
    RK_HAND_OVER(0x86D50B);                 \
  }                                         \
  rk_lda(cpu, 0x0000);                      \
  RK_RTL(0xD50C)

// $86:D518: the event word at $9411 + 2 x $7E:DE11; zero: no request
// ($86:D509); else JSR $D4A9 and RTL. The same bytes at both widths.
#define TABLE_LOOKUP_RTL()                                        \
  RK_BLOCK(0x06D518, 6 + 2 + 2 + 5 + 2);                          \
  rk_lda_at(cpu, rk_ea_long(kTableIndexLong));                    \
  rk_asl_a(cpu);                                                  \
  rk_tay(cpu);                                                    \
  rk_lda_at(cpu, rk_ea_absy(cpu, kRequestTable));                 \
  if (cpu->flag_z) {                                              \
    rk_branch_taken(cpu);                                         \
    TABLE_NONE_RTL();                                             \
  }                                                               \
  RK_BLOCK(0x06D523, 6);                                          \
  RK_JSR_RET(0xD523, kCallee_86D4A9, 6);                          \
  RK_RTL(0xD526)

namespace {

// $86:D5EF body: A = ($0DA4 AND 2) + ($0EA4 AND 2) through direct page
// $00 (ADC in decimal mode when D is set), compared with 2. With an 8-bit
// accumulator AND #$02 and the interpreter goes on at $86:D5F4.
uint32_t control_count(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D5EF, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  if (cpu->flag_m) {
    rk_and_imm(cpu, (uint8_t)kComputerBit);
    RK_HAND_OVER(0x86D5F4);
  }
  rk_and_imm(cpu, kComputerBit);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_and_imm(cpu, kComputerBit);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  RK_RTS(0xD603);
}

// $86:D608 body: the count; unless exactly one team is computer-controlled
// "You Win"; else "You Win" when team 1's score is at least team 2's
// (unsigned), "You Lose" below it. With an 8-bit accumulator the chosen
// LDA #$3C or #$39 is the last native step.
uint32_t win_or_lose(CpuState *cpu, const char *name, int m) {
  RK_ENTER_AS(name, 0x06D608, 6);
  RK_JSR_RET_WIDTHS(0xD608, kCallee_86D5EF, m, m, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D614, 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
    if (!cpu->flag_c) {
      RK_BLOCK(0x06D61C, 3);
      if (cpu->flag_m) {
        rk_lda(cpu, (uint8_t)kWordYouLose);
        RK_HAND_OVER(0x86D61E);
      }
      rk_lda(cpu, kWordYouLose);
      RK_JSR_RET(0xD61F, kCallee_86D4A9, 6);
      RK_RTS(0xD622);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D60D, 3);
  if (cpu->flag_m) {
    rk_lda(cpu, (uint8_t)kWordYouWin);
    RK_HAND_OVER(0x86D60F);
  }
  rk_lda(cpu, kWordYouWin);
  RK_JSR_RET(0xD610, kCallee_86D4A9, 6);
  RK_RTS(0xD613);
}

// $86:D5D4 body: a draw submits "Match Draw"; otherwise the win-or-lose
// line (A = the leading side's team number, which it does not use). With
// an 8-bit accumulator the loads and the compare are byte-wide and the
// draw's LDA #$3F is the last native step.
uint32_t result_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D5D4, 5 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, kTeam2Score)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D5E8, 3);
    if (cpu->flag_m) {
      rk_lda(cpu, (uint8_t)kWordMatchDraw);
      RK_HAND_OVER(0x86D5EA);
    }
    rk_lda(cpu, kWordMatchDraw);
    RK_JSR_RET(0xD5EB, kCallee_86D4A9, 6);
    RK_RTL(0xD5EE);
  }
  RK_BLOCK(0x06D5DF, 2);
  if (!cpu->flag_c) {
    RK_BLOCK(0x06D5E1, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D5E4, 6);
  RK_JSR_RET(0xD5E4, kCallee_86D608, 6);
  RK_RTL(0xD5E7);
}

}  // namespace

// $86:D4F3: the table request when the competition word has a bit of $0404
// and one of $0418; returns A = $0060 after it, else A = 0.
RECOMP_ROUTINE(CODE_86D4F3_M0X0) {
  RK_ENTER(0x06D4F3, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(kCompetitionLong));
  rk_bit_imm(cpu, kTableGateA);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D4FC, 3 + 2);
    rk_bit_imm(cpu, kTableGateB);
    if (!cpu->flag_z) {
      RK_BLOCK(0x06D501, 8);
      RK_JSL_RET_WIDTHS(0xD501, kCallee_86D50D, 0, 0, 3 + 6);
      rk_lda(cpu, kTableCountdown);
      RK_RTL(0xD508);
    }
  }
  rk_branch_taken(cpu);
  TABLE_NONE_RTL();
}

// $86:D4F3 with 8-bit registers: BIT #$04, then the mask bytes read as
// TSB $F0, ORA $1889, TSB $F0 and PHP (a byte more on the stack); the JSL
// in step, LDA #$60, and the interpreter goes on at $86:D507.
RECOMP_ROUTINE(CODE_86D4F3_M1X1) {
  RK_ENTER(0x06D4F3, 5 + 2 + 5 + 4 + 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_long(kCompetitionLong));
  rk_bit_imm(cpu, (uint8_t)kTableGateA);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xF0));
  rk_ora_at(cpu, rk_ea_abs(cpu, 0x1889));
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xF0));
  rk_php(cpu);
  RK_JSL_RET_WIDTHS(0xD501, kCallee_86D50D, 1, 1, 2);
  rk_lda(cpu, (uint8_t)kTableCountdown);
  RK_HAND_OVER(0x86D507);
}

// $86:D50D: A = the competition word. With bit 10 set and $7E:DE11
// non-zero nothing is requested (A = 0); else the table's word for
// $7E:DE11, when it is not zero.
RECOMP_ROUTINE(CODE_86D50D_M0X0) {
  RK_ENTER(0x06D50D, 3 + 2);
  rk_bit_imm(cpu, kTableOnce);
  if (!cpu->flag_z) {
    RK_BLOCK(0x06D512, 6 + 2);
    rk_lda_at(cpu, rk_ea_long(kTableIndexLong));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      TABLE_NONE_RTL();
    }
  } else {
    rk_branch_taken(cpu);
  }
  TABLE_LOOKUP_RTL();
}

// $86:D50D with 8-bit registers: BIT #$00, then the bytes of the bit-10
// test read as TSB $F0, ASL $AF, ORA ($DE),Y and ROR $F1D0,X; in step again
// at the look-up $86:D518, byte-wide.
RECOMP_ROUTINE(CODE_86D50D_M1X1) {
  RK_ENTER(0x06D50D, 2 + 5 + 5 + 5 + 7);
  rk_bit_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xF0));
  rk_asl_at(cpu, rk_ea_dp(cpu, 0xAF));
  rk_ora_at(cpu, rk_ea_dpindy(cpu, 0xDE));
  rk_ror_at(cpu, rk_ea_absx(cpu, 0xF1D0));
  TABLE_LOOKUP_RTL();
}

// $86:D5A8 (entered by JSR): no cues for the special match types, which
// leave through the RTL at $86:D5A7; sound command 9 at full brightness;
// then $0B when team 1's score is at least team 2's, else $0C.
RECOMP_ROUTINE(bank_06_D5A8_M0X0) {
  RK_ENTER(0x06D5A8, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialMatchType);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D5A7, 6);
    RK_RTL(0xD5A7);
  }
  RK_BLOCK(0x06D5B0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_cmp_m(cpu, cpu->a, kFullBrightness);
  if (cpu->flag_z) {
    RK_BLOCK(0x06D5B8, 3 + 8);
    rk_lda(cpu, kCueBright);
    RK_JSL(0xD5BB, kCallee_80BF05);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D5BF, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D5CC, 3);
    rk_lda(cpu, kCueHomeBehind);
  } else {
    RK_BLOCK(0x06D5C7, 3 + 3);
    rk_lda(cpu, kCueHomeAhead);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D5CF, 8);
  RK_JSL_RET(0xD5CF, kCallee_80BF05, 6);
  RK_RTS(0xD5D3);
}

// $86:D5D4: the result commentary at the end of a match.
RECOMP_ROUTINE(CODE_86D5D4_M0X0) { return result_words(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D5D4_M1X1) { return result_words(cpu, __func__); }

// $86:D5EF: how many teams are computer-controlled, as 0, 2 or 4 (Z: one).
RECOMP_ROUTINE(bank_06_D5EF_M0X0) { return control_count(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D5EF_M1X1) { return control_count(cpu, __func__); }

// $86:D608: "You Win" or "You Lose".
RECOMP_ROUTINE(bank_06_D608_M0X0) { return win_or_lose(cpu, __func__, 0); }
RECOMP_ROUTINE(bank_06_D608_M1X1) { return win_or_lose(cpu, __func__, 1); }
