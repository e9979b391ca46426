// The squad records of both teams before a match: the players' seven-byte
// records copied from the cartridge's squad table, the flag bytes cleared,
// and each player's condition drawn from the pattern table by the random
// word (or the fixed value written in its place).
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_squads.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

using namespace setup_squads;

namespace {

// From $83:C581: SEP #$20; LDY #$0028; LDX #$3E00; forty stores of A's low
// byte at $7E:0008 + X with X never moved (only $7E:3E08 changes); REP #$20;
// RTL. With 8-bit index registers the interpreter goes on after LDY #$28.
#define FIXED_CONDITION_STORES()                            \
  do {                                                      \
    RK_BLOCK(0x03C581, 3 + 3 + 3);                          \
    rk_sep(cpu, 0x20);                                      \
    rk_ldy(cpu, 0x0028);                                    \
    if (cpu->flag_x) RK_HAND_OVER(0x83C585);                \
    rk_ldx(cpu, kSquadRecords);                             \
    for (;;) {                                              \
      RK_BLOCK(0x03C589, 5 + 2 + 2);                        \
      rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kCondition)); \
      rk_dey(cpu);                                          \
      if (cpu->flag_z) break;                               \
      rk_branch_taken(cpu);                                 \
    }                                                       \
    RK_BLOCK(0x03C590, 3 + 6);                              \
    rk_rep(cpu, 0x20);                                      \
    RK_RTL(0xC592);                                         \
  } while (0)

// ASL $02; ROL A: the top bit of the rotation word into A.
void rotation_bit_into_a(CpuState *cpu) {
  const RkEa e = rk_ea_dp(cpu, kRotation);
  rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
  rk_set_a16(cpu, rk_rol16(cpu, cpu->a));
}

// LSR $08; ROR A: the low bit of the pattern word into A from the left.
void pattern_bit_into_a(CpuState *cpu) {
  const RkEa e = rk_ea_dp(cpu, kPattern);
  rk_wr16_rmw(cpu, e, rk_lsr16(cpu, rk_rd16(cpu, e)));
  rk_set_a16(cpu, rk_ror16(cpu, cpu->a));
}

// LDA $78; STA word; EOR #$FFFF; INC A; STA negated: the random word and
// its two's complement into the selector and rotation words.
void random_word_and_negation(CpuState *cpu, uint8_t word, uint8_t negated) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kRandomWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, word));
  cpu->a = rk_eor16(cpu, cpu->a, 0xFFFF);
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, negated));
}

// From the TXA of $83:C5BC with a 16-bit accumulator: $0C := X + $6E (the
// record of roster index 11), four groups to go.
#define TEAM_START_FROM_TXA()                                 \
  do {                                                        \
    rk_txa(cpu);                                              \
    rk_clc(cpu);                                              \
    rk_set_a16(cpu, rk_adc16(cpu, cpu->a, kReserveRecord));   \
    rk_sta_at(cpu, rk_ea_dp(cpu, kReserve));                  \
    rk_lda(cpu, 0x0004);                                      \
    rk_sta_at(cpu, rk_ea_dp(cpu, kGroups));                   \
  } while (0)

// $83:C5C8 to the LDY #$0005 of $83:C5FD: the group's rotation count from
// the top nibble of $02, its pattern word from the low nibble of $00, and
// the pattern rotated down one field per count.
#define GROUP_PATTERN()                                                  \
  do {                                                                   \
    RK_BLOCK(0x03C5C8, 2 + 4 * (7 + 2) + 2 + 4 + 4 + 3 + 2 + 2 + 4 * 7 + 5 + 4); \
    rk_tdc(cpu);                                                         \
    rotation_bit_into_a(cpu);                                            \
    rotation_bit_into_a(cpu);                                            \
    rotation_bit_into_a(cpu);                                            \
    rotation_bit_into_a(cpu);                                            \
    rk_inc_a(cpu);                                                       \
    rk_sta_at(cpu, rk_ea_dp(cpu, kTurns));                               \
    rk_lda_at(cpu, rk_ea_dp(cpu, kSelector));                            \
    rk_and_imm(cpu, 0x000F);                                             \
    rk_asl_a(cpu);                                                       \
    rk_tay(cpu);                                                         \
    rk_lsr_at(cpu, rk_ea_dp(cpu, kSelector));                            \
    rk_lsr_at(cpu, rk_ea_dp(cpu, kSelector));                            \
    rk_lsr_at(cpu, rk_ea_dp(cpu, kSelector));                            \
    rk_lsr_at(cpu, rk_ea_dp(cpu, kSelector));                            \
    rk_lda_at(cpu, rk_ea_absy(cpu, kConditionPatterns));                 \
    rk_sta_at(cpu, rk_ea_dp(cpu, kPattern));                             \
    for (;;) {                                                           \
      RK_BLOCK(0x03C5EC, 2 + 3 * (7 + 2) + 2 + 7 + 7 + 2);               \
      rk_tdc(cpu);                                                       \
      pattern_bit_into_a(cpu);                                           \
      pattern_bit_into_a(cpu);                                           \
      pattern_bit_into_a(cpu);                                           \
      rk_lsr_a(cpu);                                                     \
      rk_tsb_at(cpu, rk_ea_dp(cpu, kPattern));                           \
      rk_dec_at(cpu, rk_ea_dp(cpu, kTurns));                             \
      if (cpu->flag_z) break;                                            \
      rk_branch_taken(cpu);                                              \
    }                                                                    \
    RK_BLOCK(0x03C5FD, 3);                                               \
    rk_ldy(cpu, 0x0005);                                                 \
  } while (0)

// $83:C593 with 16-bit accumulator: the competition state writes 4 into
// $7E:3E08 alone; otherwise team 1 draws with selector W and rotation -W
// (a long call of $83:C5BA), team 2 with -W and W in the same code.
uint32_t conditions(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C593, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)kWram << 16 | kCompetitionWord));
  rk_bit_imm(cpu, kCompetitionBit);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $C579
    RK_BLOCK(0x03C579, 3 + 3);
    rk_lda(cpu, 0x0004);
    rk_branch_taken(cpu);  // BRA $C581
    FIXED_CONDITION_STORES();
  }
  RK_BLOCK(0x03C59C, 4 + 4 + 3 + 2 + 4 + 3);
  random_word_and_negation(cpu, kSelector, kRotation);
  rk_ldx(cpu, kSquadRecords);
  if (cpu->flag_x) {
    // LDX #$00, then ROL $BA22,X and CMP $83 in the bytes of the call.
    rk_rol_at(cpu, rk_ea_absx(cpu, 0xBA22));
    rk_cmp_at(cpu, rk_ea_dp(cpu, 0x83));
  } else {
    RK_JSL(0xC5A9, kCallee_83C5BA);
  }
  RK_BLOCK(0x03C5AD, 4 + 4 + 3 + 2 + 4 + 3);
  random_word_and_negation(cpu, kRotation, kSelector);
  rk_ldx(cpu, kSquadRecordsTeam2);
  if (!cpu->flag_x) RK_JMP_CALLEE(kCallee_83C5BA, 0x83C5BA);  // runs on into $83:C5BA
  // LDX #$C8, then ROL $0A86,X over the STX $0A; team 2 from the TXA, as
  // far as the LDY #$05 after the first rotation loop.
  rk_rol_at(cpu, rk_ea_absx(cpu, 0x0A86));
  TEAM_START_FROM_TXA();
  GROUP_PATTERN();
  RK_HAND_OVER(0x83C5FF);
}

}  // namespace

// The fixed condition: 2 into $7E:3E08 (team 1's roster index 0) alone.
// $83:C57E with 16-bit registers.
RECOMP_ROUTINE(CODE_83C57E_M0X0) {
  RK_ENTER(0x03C57E, 3);
  rk_lda(cpu, 0x0002);
  FIXED_CONDITION_STORES();
}

// LDA #$02 with an 8-bit accumulator, then the interpreter.
// $83:C57E with 8-bit registers.
RECOMP_ROUTINE(CODE_83C57E_M1X1) {
  RK_ENTER(0x03C57E, 2);
  rk_lda(cpu, 0x0002);
  RK_HAND_OVER(0x83C580);
}

// The players' conditions of both teams, or the competition-state value.
// $83:C593.
RECOMP_ROUTINE(CODE_83C593_M0X0) { return conditions(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C593_M0X1) { return conditions(cpu, __func__); }

// With 8-bit registers the bytes read as one straight run of other
// instructions up to the 8-bit ADC #$6E of $83:C5BE.
// $83:C593 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C593_M1X1) {
  RK_ENTER(0x03C593, 5 + 2 + 7 + 5 + 3 + 2 + 6 + 2 + 8 + 3 + 3 + 3 + 2 + 6 + 2 + 8 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)kWram << 16 | kCompetitionWord));
  rk_bit_imm(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xD0));
  rk_cmp_at(cpu, rk_ea_absx(cpu, 0x78A5));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSelector));
  rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x02851A))));
  rk_ldx(cpu, 0x00);
  rk_rol_at(cpu, rk_ea_absx(cpu, 0xBA22));
  rk_cmp_at(cpu, rk_ea_dp(cpu, 0x83));
  rk_lda_at(cpu, rk_ea_dp(cpu, kRandomWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, kRotation));
  rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x00851A))));
  rk_ldx(cpu, 0xC8);
  rk_rol_at(cpu, rk_ea_absx(cpu, 0x0A86));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x6E));
  RK_HAND_OVER(0x83C5C0);
}

// One team's conditions (X = its first record, $00 the selector, $02 the
// rotation word): four groups of five records, each record's condition the
// next field of the group's rotated pattern word; then the reserve rule:
// when roster indices 0 and 11 are both below 2, roster index 11 gets 3.
// $83:C5BA with 16-bit registers.
RECOMP_ROUTINE(CODE_83C5BA_M0X0) {
  RK_ENTER(0x03C5BA, 4 + 2 + 2 + 3 + 4 + 3 + 4);
  rk_stx_at(cpu, rk_ea_dp(cpu, kTeamBase));
  TEAM_START_FROM_TXA();
  for (;;) {
    GROUP_PATTERN();
    for (;;) {
      RK_BLOCK(0x03C600, 4 + 3 + 6 + 3 * 7 + 2 + 2 + 3 + 2 + 2 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPattern));
      rk_and_imm(cpu, 0x0007);
      rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kCondition));
      rk_lsr_at(cpu, rk_ea_dp(cpu, kPattern));
      rk_lsr_at(cpu, rk_ea_dp(cpu, kPattern));
      rk_lsr_at(cpu, rk_ea_dp(cpu, kPattern));
      rk_txa(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
      rk_tax(cpu);
      rk_dey(cpu);
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03C618, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kGroups));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C61C, 4 + 6 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTeamBase));
  rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kCondition));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_c) {
    RK_BLOCK(0x03C627, 4 + 6 + 3 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kReserve));
    rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kCondition));
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (!cpu->flag_c) {
      RK_BLOCK(0x03C632, 3 + 6);
      rk_lda(cpu, 0x0003);
      rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | kCondition));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C639, 6);
  RK_RTL(0xC639);
}

// STX $0A; TXA; CLC; ADC #$6E with 8-bit registers, then the interpreter.
// $83:C5BA with 8-bit registers.
RECOMP_ROUTINE(CODE_83C5BA_M1X1) {
  RK_ENTER(0x03C5BA, 3 + 2 + 2 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kTeamBase));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x6E));
  RK_HAND_OVER(0x83C5C0);
}

// Byte 7 (the flag byte) of all forty squad records := 0.
// $83:C67A with 16-bit registers.
RECOMP_ROUTINE(CODE_83C67A_M0X0) {
  RK_ENTER(0x03C67A, 3 + 3);
  rk_ldx(cpu, 0x0000);
  rk_ldy(cpu, 0x0028);
  for (;;) {
    RK_BLOCK(0x03C680, 3 + 2 + 5 + 3 + 2 + 2 + 3 + 2 + 2 + 3);
    rk_sep(cpu, 0x20);
    rk_lda(cpu, 0x00);
    rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kWram << 16 | (uint16_t)(kSquadRecords + kFlagByte)));
    rk_rep(cpu, 0x20);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
    rk_tax(cpu);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C693, 6);
  RK_RTL(0xC693);
}

// LDX #$00 with 8-bit index registers, then the interpreter.
static uint32_t flags_clear_x8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C67A, 2);
  rk_ldx(cpu, 0x0000);
  RK_HAND_OVER(0x83C67C);
}
// $83:C67A: the squad records' flag bytes cleared; with 8-bit index
// registers X := 0, then the interpreter.
RECOMP_ROUTINE(CODE_83C67A_M0X1) { return flags_clear_x8(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C67A_M1X1) { return flags_clear_x8(cpu, __func__); }

// One team's records from the squad table, entered long (A = the team
// number word, $02 = its first record): PHB; JSR $C6AE; PLB; RTL.
// $83:C694 with 8-bit registers.
RECOMP_ROUTINE(CODE_83C694_M1X1) {
  RK_ENTER(0x03C694, 3 + 6);
  rk_phb(cpu);
  RK_JSR_RET(0xC695, kCallee_83C6AE, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xC699);
}

// Both teams' records bytes 0-6 from the squad table: team 1's team number
// to $7E:3E00 on, team 2's straight after.
static uint32_t squad_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C69A, 3 + 3 + 4 + 5 + 6);
  rk_phb(cpu);
  if (cpu->flag_m) {
    // LDA #$00 and ROL $0285,X: $02 keeps its value.
    rk_lda(cpu, 0x00);
    rk_rol_at(cpu, rk_ea_absx(cpu, 0x0285));
  } else {
    rk_lda(cpu, kSquadRecords);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDest));
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  RK_JSR_RET(0xC6A3, kCallee_83C6AE, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  RK_JSR_RET(0xC6A9, kCallee_83C6AE, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xC6AD);
}
// $83:C69A: both teams' records bytes 0-6 from the squad table: team 1's team
// number to $7E:3E00 on, team 2's straight after.
RECOMP_ROUTINE(CODE_83C69A_M0X0) { return squad_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C69A_M0X1) { return squad_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_83C69A_M1X1) { return squad_copy(cpu, __func__); }

// One team (A = team number x 2, $02 = its first record): the twenty
// seven-byte records at $8A:8000 + 140 x team number to $7E:$02 on, ten
// bytes apart. Leaves DB = $7E.
static uint32_t squad_team(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C6AE, 2 + 2 + 4);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamOffset));
  for (;;) {
    RK_BLOCK(0x03C6B2, 4 + 2 + 3 + 4 + 2 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kTeamOffset));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x008C));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTeamOffset));
    rk_dex(cpu);
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C6BD, 3 + 4 + 3 + 4);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSquadSourceBias));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSource));
  rk_lda(cpu, 0x0014);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPlayers));
  for (;;) {
    RK_BLOCK(0x03C6C7, 4 + 4 + 3 + 4 + 2 + 3 + 4 + 4 + 2 + 3 + 4 + 7 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kSource));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDest));
    rk_lda(cpu, 0x0006);
    RK_MVN(0x03C6CE, kWram, kSquadSourceBank);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDest));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDest));
    rk_lda_at(cpu, rk_ea_dp(cpu, kSource));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0007));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSource));
    rk_dec_at(cpu, rk_ea_dp(cpu, kPlayers));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03C6E5, 6);
  RK_RTS(0xC6E5);
}
// $83:C6AE: one team (A = team number x 2, $02 = its first record): the twenty
// seven-byte records at $8A:8000 + 140 x team number to $7E:$02 on, ten bytes
// apart.
RECOMP_ROUTINE(bank_03_C6AE_M0X0) { return squad_team(cpu, __func__); }
RECOMP_ROUTINE(bank_03_C6AE_M0X1) { return squad_team(cpu, __func__); }

// LSR A; TAX; STZ $06; LDA $06; CLC; ADC #$8C with 8-bit registers, then
// the interpreter.
// $83:C6AE with 8-bit registers.
RECOMP_ROUTINE(bank_03_C6AE_M1X1) {
  RK_ENTER(0x03C6AE, 2 + 2 + 3);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTeamOffset));
  RK_BLOCK(0x03C6B2, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamOffset));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x008C));
  RK_HAND_OVER(0x83C6B7);
}
