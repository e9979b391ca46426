// The stamina table (one word per squad record from the cartridge's words
// by stamina nibble, times 16) and the formation placement: the goalkeeper
// near the team's own end and the ten outfield players on the positions of
// the team's formation list, turned by 180 degrees for a team that plays
// the other way.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_iterate.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

using namespace setup_iterate;

namespace {

// PHB; PEA $7E00; PLB; PLB: the data bank saved and set to $7E.
void data_bank_7e(CpuState *cpu) {
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);
  rk_plb(cpu);
  rk_plb(cpu);
}

}  // namespace

// $83:CC80: the stamina table $7E:D3C0: for each of the 40 squad records
// from $7E:3E00, the word at $81:9551 + its stamina nibble shifted left
// four times. Leaves D+$00 = $D410, D+$02 = 0, Y = $3F90.
RECOMP_ROUTINE(CODE_83CC80_M0X0) {
  RK_ENTER(0x03CC80, 3 + 5 + 4 + 4 + 3 + 4 + 3 + 3 + 4);
  data_bank_7e(cpu);
  rk_lda(cpu, kStaminaRecords);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStaminaCount));
  rk_ldy(cpu, kSquadRecords);
  rk_lda(cpu, kStaminaTable);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStaminaDest));
  for (;;) {
    RK_BLOCK(0x03CC93, 5 + 3 + 2 + 6 + 4 * 2 + 6 + 7 + 7 + 2 + 2 + 3 + 2 + 7 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kStaminaNibble));
    rk_and_imm(cpu, 0x000F);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kStaminaValues));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dpind(cpu, kStaminaDest));
    rk_inc_at(cpu, rk_ea_dp(cpu, kStaminaDest));
    rk_inc_at(cpu, rk_ea_dp(cpu, kStaminaDest));
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSquadStride));
    rk_tay(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kStaminaCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03CCB2, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xCCB3);
}
// With 8-bit index registers the bytes read LDY #$00, ROL $C0A9,X (the
// word at $7E:C0A9 + X) and CMP ($85,S),Y after the count is stored; the
// interpreter goes on at $83:CC92.
// $83:CC80 with 8-bit index registers.
RECOMP_ROUTINE(CODE_83CC80_M0X1) {
  RK_ENTER(0x03CC80, 3 + 5 + 4 + 4 + 3 + 4 + 2 + 9 + 8);
  data_bank_7e(cpu);
  rk_lda(cpu, kStaminaRecords);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStaminaCount));
  rk_ldy(cpu, 0x00);
  rk_rol_at(cpu, rk_ea_absx(cpu, 0xC0A9));
  rk_cmp_at(cpu, rk_ea_srindy(cpu, 0x85));
  RK_HAND_OVER(0x83CC92);
}
// With 8-bit registers: the data bank switch, LDA #$28; the interpreter
// goes on at $83:CC88.
// $83:CC80 with 8-bit registers.
RECOMP_ROUTINE(CODE_83CC80_M1X1) {
  RK_ENTER(0x03CC80, 3 + 5 + 4 + 4 + 2);
  data_bank_7e(cpu);
  rk_lda(cpu, kStaminaRecords);
  RK_HAND_OVER(0x83CC88);
}

// $83:CD78: both teams on their formation positions (team 2 only while the
// match type is below 4); returns with D = 0.
RECOMP_ROUTINE(CODE_83CD78_M0X0) {
  RK_ENTER(0x03CD78, 3 + 2 + 5 + 2 + 2 + 5 + 6);
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Formation));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSR_RET_WIDTHS(0xCD84, kCallee_83CDA3, 0, 0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialMatchType);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03CD9E, 3 + 2 + 6);
  } else {
    RK_BLOCK(0x03CD8F, 3 + 2 + 5 + 2 + 2 + 5 + 6);
    rk_lda(cpu, 0x1000);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Formation));
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    RK_JSR_RET_WIDTHS(0xCD9B, kCallee_83CDA3, 0, 0, 3 + 2 + 6);
  }
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xCDA2);
}
// With 8-bit registers the bytes read LDA #$00, ORA $5B (D stays), team 1's
// call with the low bytes of its words, LDA $00E8 and CMP #$04; the
// interpreter goes on at $83:CD8C. A callee that comes back with a 16-bit
// accumulator leaves the bytes after the call to the interpreter.
// $83:CD78 with 8-bit registers.
RECOMP_ROUTINE(CODE_83CD78_M1X1) {
  RK_ENTER(0x03CD78, 2 + 3 + 4 + 2 + 2 + 4 + 6);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0x5B));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Formation));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSR(0xCD84, kCallee_83CDA3);
  if (!cpu->flag_m) RK_HAND_OVER(0x83CD87);
  RK_BLOCK(0x03CD87, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x04);
  RK_HAND_OVER(0x83CD8C);
}

// $83:CDA3: one team (A = its control word, Y = 2 x its formation number,
// D = its goalkeeper's page): the goalkeeper at y = $80 and x = half the
// pitch length + $70 (turned) or $90 - half of it, then each outfield page
// from the formation's position list in bank $A4 (y step and x step of 32
// units around ($80, $80), negated by the direction of play; a branch entry
// is taken with control bit 2, else skipped). Returns D = the first page +
// $0B00, $0002 = 0.
RECOMP_ROUTINE(bank_03_CDA3_M0X0) {
  RK_ENTER(0x03CDA3, 5 + 3 + 4 + 5 + 2 + 5 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlaceControl));
  rk_lda(cpu, kCentre);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageY));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_bit_at(cpu, rk_ea_abs(cpu, kPlaceControl));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03CDBA, 3 + 2 + 3);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_sec(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kKeeperNear));
  } else {
    RK_BLOCK(0x03CDB4, 2 + 3 + 3);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kKeeperTurned));
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03CDC1, 4 + 2 + 2 + 3 + 2 + 3 + 5 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageX));
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
  rk_tcd(cpu);
  rk_lda(cpu, kOutfieldPlayers);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlaceLeft));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kFormationLists));
  for (;;) {
    RK_BLOCK(0x03CDD2, 6 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kPositionBank));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03CDD8, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPlaceControl));
      rk_and_imm(cpu, kAlternativeBit);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x03CDE7, 2 + 2);
        rk_inx(cpu);
        rk_inx(cpu);
      } else {
        RK_BLOCK(0x03CDE0, 6 + 2 + 3);
        rk_lda_at(cpu, rk_ea_longx(cpu, kPositionBank));
        rk_tax(cpu);
        rk_branch_taken(cpu);
      }
    }
    RK_BLOCK(0x03CDE9, 3 + 5 + 4 + 4 + 2);
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_longx(cpu, kPositionBank));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageY));
    rk_stz_at(cpu, rk_ea_dp(cpu, kPageYHigh));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03CDF5, 6);
      rk_dec_at(cpu, rk_ea_dp(cpu, kPageYHigh));
    }
    RK_BLOCK(0x03CDF7, 3 + 4 + 5 + 2);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageY));
    rk_bit_at(cpu, rk_ea_abs(cpu, kPlaceControl));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03CE00, 3 + 2);
      rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
      rk_inc_a(cpu);
    }
    RK_BLOCK(0x03CE04, 5 * 2 + 2 + 3 + 4 + 4 + 6 + 3 + 5 * 2 + 5 + 2);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kCentre));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageYCopy));
    rk_lda_at(cpu, rk_ea_longx(cpu, kPositionBank + 1));
    rk_and_imm(cpu, 0x00FF);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_bit_at(cpu, rk_ea_abs(cpu, kPlaceControl));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x03CE22, 3 + 2);
      rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
      rk_inc_a(cpu);
    }
    RK_BLOCK(0x03CE26, 2 + 3 + 2 + 4 + 2 + 3 + 4 + 2 + 2 + 2 + 2 + 3 + 2 + 8 + 2);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kCentre));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kPageY));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kCentre));
    rk_sta_at(cpu, rk_ea_dp(cpu, kPageX));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
    rk_tcd(cpu);
    rk_dec_at(cpu, rk_ea_abs(cpu, kPlaceLeft));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03CE40, 6);
  RK_RTS(0xCE40);
}
// With 8-bit registers: STA $0000 (a byte) and LDA #$80; the interpreter
// goes on at $83:CDA8.
// $83:CDA3 with 8-bit registers.
RECOMP_ROUTINE(bank_03_CDA3_M1X1) {
  RK_ENTER(0x03CDA3, 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlaceControl));
  rk_lda(cpu, kCentre);
  RK_HAND_OVER(0x83CDA8);
}
