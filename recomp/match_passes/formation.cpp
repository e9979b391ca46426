// The formation step $83:DF33: every player of both teams gets his formation
// reference position (+$8C/+$8E) and every active outfield player his role
// byte (+$31) from the team's formation rows in bank $7E; with the multiply
// $83:DF82, the team pass $83:DF92 and the lone load $83:DFFF after it.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"    // kPitchLength, kPitchHalfWidth
#include "recomp/match_setup/match_setup_wram.h"  // kTeam1Formation, kTeam2Formation
#include "port/wram/services.h"  // kFirstPlayerPage, kTeam2FirstPage
#include "runtime/core/kit.h"

namespace {

// Scratch of the step (D = 0; through the data bank $7E in the team pass).
constexpr uint8_t kMulCount = 0x00;    // cleared by the multiply; the team pass's counter
constexpr uint8_t kMulFactor = 0x02;   // the multiplier
constexpr uint8_t kPositionRow = 0x08; // the team's position row (bank $7E)
constexpr uint8_t kRoleRow = 0x0A;     // the team's role row (bank $7E)

// Player page fields (D = the page).
constexpr uint8_t kPageActive = 0x30;  // byte: non-zero when the player takes part
constexpr uint8_t kPageRole = 0x31;    // byte: the role of his slot
constexpr uint8_t kPageFlags = 0x6E;   // word: bit 0 the direction of attack
constexpr uint8_t kPageRefX = 0x8C;    // word, signed: formation reference x
constexpr uint8_t kPageRefY = 0x8E;    // word, signed: formation reference y

constexpr uint16_t kTeam1Positions = 0xD000, kTeam1Roles = 0xD280;
constexpr uint16_t kTeam2Positions = 0xD140, kTeam2Roles = 0xD320;

// One team's rows: the formation (the low byte of the word at `formation`)
// times 20 and 10 into the position and role row words, from the block at
// `site` (the LDA of the formation).
#define TEAM_ROWS(site, formation, positions, roles)            \
  rk_lda_at(cpu, rk_ea_abs(cpu, (formation)));                  \
  rk_and_imm(cpu, 0x00FF);                                      \
  rk_tax(cpu);                                                  \
  rk_tay(cpu);                                                  \
  rk_lda(cpu, 0x0014);                                          \
  RK_JSR_RET((site) + 11, kCallee_83DF82, 2 + 3 + 4 + 2 + 3);   \
  rk_clc(cpu);                                                  \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (positions)));           \
  rk_sta_at(cpu, rk_ea_dp(cpu, kPositionRow));                  \
  rk_txy(cpu);                                                  \
  rk_lda(cpu, 0x000A);                                          \
  RK_JSR_RET((site) + 24, kCallee_83DF82, 2 + 3 + 4 + 3);       \
  rk_clc(cpu);                                                  \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (roles)));               \
  rk_sta_at(cpu, rk_ea_dp(cpu, kRoleRow))

}  // namespace

// $83:DF33, 16-bit: both teams' rows and passes.
RECOMP_ROUTINE(CODE_83DF33_M0X0) {
  RK_ENTER(0x03DF33, 5 + 3 + 2 + 2 + 3 + 6);
  TEAM_ROWS(0xDF33, kTeam1Formation, kTeam1Positions, kTeam1Roles);
  rk_lda(cpu, kFirstPlayerPage);
  RK_JSR_RET(0xDF57, kCallee_83DF92, 5 + 3 + 2 + 2 + 3 + 6);
  TEAM_ROWS(0xDF5A, kTeam2Formation, kTeam2Positions, kTeam2Roles);
  rk_lda(cpu, kTeam2FirstPage);
  RK_JSR_RET(0xDF7E, kCallee_83DF92, 6);
  RK_RTL(0x03DF81);
}

// $83:DF33 with 8-bit registers: LDA $0DA6 and AND #$FF, then the
// interpreter at the immediate's high byte.
RECOMP_ROUTINE(CODE_83DF33_M1X1) {
  RK_ENTER(0x03DF33, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Formation));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x83DF38);
}

// $83:DF82: A := Y x A by repeated addition (Y ends at $FFFF); D+$00
// cleared, D+$02 the multiplier.
RECOMP_ROUTINE(bank_03_DF82_M0X0) {
  RK_ENTER(0x03DF82, 4 + 4 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kMulCount));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMulFactor));
  rk_lda(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x03DF89, 2 + 2);
    rk_dey(cpu);
    if (cpu->flag_n) break;
    RK_BLOCK(0x03DF8C, 2 + 4 + 3);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kMulFactor));
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03DF91, 6);
  RK_RTS(0x03DF91);
}

// $83:DF92: one team's pass, A = the keeper's page: the keeper's reference
// point on his goal line, then the ten outfield pages from the rows.
RECOMP_ROUTINE(bank_03_DF92_M0X0) {
  RK_ENTER(0x03DF92, 2 + 2 + 3 + 2 + 4 + 2 + 3 + 2);
  rk_tcd(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));
  rk_lsr_a(cpu);
  rk_lda(cpu, 0x0000);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03DFA0, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  }
  RK_BLOCK(0x03DFA3, 4 + 5 + 4 + 2 + 2 + 3 + 5 + 4 + 4 + 5 + 3 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageRefX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageRefY));
  rk_txa(cpu);
  rk_tcd(cpu);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPositionRow));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRoleRow));
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMulCount));
  do {
    RK_BLOCK(0x03DFBE, 5 + 5 + 3 + 5 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kPageRefX));
    rk_stz_at(cpu, rk_ea_dp(cpu, kPageRefY));
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    if (cpu->flag_n) {
      RK_BLOCK(0x03DFC9, 5);
      rk_dec_at(cpu, rk_ea_dp(cpu, kPageRefX + 1));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03DFCB, 3 + 5 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageRefX));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
    if (cpu->flag_n) {
      RK_BLOCK(0x03DFD2, 5);
      rk_dec_at(cpu, rk_ea_dp(cpu, kPageRefY + 1));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03DFD4, 3 + 3 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageRefY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageActive));
    if (!cpu->flag_z) {
      RK_BLOCK(0x03DFDA, 4 + 3);
      rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_sta_at(cpu, rk_ea_dp(cpu, kPageRole));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03DFDF, 3 + 5 * 8 + 2 + 2 + 2 + 2 + 2 + 3 + 2 + 8 + 2);
    rk_rep(cpu, 0x20);
    rk_asl_at(cpu, rk_ea_dp(cpu, kPageRefX));
    rk_asl_at(cpu, rk_ea_dp(cpu, kPageRefX));
    rk_asl_at(cpu, rk_ea_dp(cpu, kPageRefX));
    rk_asl_at(cpu, rk_ea_dp(cpu, kPageRefY));
    rk_asl_at(cpu, rk_ea_dp(cpu, kPageRefY));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_inx(cpu);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tcd(cpu);
    rk_dec_at(cpu, rk_ea_abs(cpu, kMulCount));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x03DFF9, 4 + 3 + 2 + 6);
  rk_plb(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0x03DFFE);
}

// $83:DFFF, reached only through the dispatch table: LDA #$09, then the
// interpreter.
RECOMP_ROUTINE(CODE_83DFFF_M1X1) {
  RK_ENTER(0x03DFFF, 2);
  rk_lda(cpu, 0x09);
  RK_HAND_OVER(0x83E001);
}
