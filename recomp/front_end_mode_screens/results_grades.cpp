// The results mode's score total and its two grades, and the palette
// script that belongs to the grades.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

// $8A:BA49: the twelve score bytes from the offset that $8A:A927 returns
// are summed into $19C4; points grade 1 (71 or more), 2 (40-70) or 3, and
// the difficulty grade (difficulty word + 1) / 2, but 1 for the word 0.
RECOMP_ROUTINE(bank_0A_BA49_M0X0) {
  RK_ENTER(0x0ABA49, 3 + 2 + 3 + 8);
  rk_lda(cpu, 0x0015);
  rk_tcd(cpu);
  rk_lda(cpu, 0x0000);
  RK_JSL_RET(0xBA50, kCallee_8AA927, 3 + 2 + 5 + 5 + 3);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_stx_at(cpu, rk_ea_abs(cpu, kResultsScoreOffset));
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultsTotal));
  rk_lda(cpu, 0x000C);
  do {
    RK_BLOCK(0x0ABA61, 4 + 6 + 3 + 2 + 5 + 5 + 5 + 2 + 2 + 3);
    rk_pha(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000 | kResultScores));
    rk_and_imm(cpu, 0x00FF);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kResultsTotal));
    rk_sta_at(cpu, rk_ea_abs(cpu, kResultsTotal));
    rk_pla(cpu);
    rk_inx(cpu);
    rk_dec_a(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x0ABA75, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsTotal));
  rk_cmp_m(cpu, cpu->a, 0x0047);
  if (cpu->flag_c) {
    RK_BLOCK(0x0ABA7D, 3 + 3);
    rk_lda(cpu, 0x0001);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ABA82, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0028);
    if (cpu->flag_c) {
      RK_BLOCK(0x0ABA87, 3 + 3);
      rk_lda(cpu, 0x0002);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0ABA8C, 3);
      rk_lda(cpu, 0x0003);
    }
  }
  RK_BLOCK(0x0ABA8F, 5 + 6 + 2 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultsPoints));
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kSituationDifficulty));
  rk_inc_a(cpu);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0ABA9C, 2);
    rk_lsr_a(cpu);
  }
  RK_BLOCK(0x0ABA9D, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultsDifficulty));
  RK_RTS(0xBAA0);
}

// $8A:BB15: the palette script of the grades, started in the first free
// palette-task slot (nothing starts when all four are busy).
RECOMP_ROUTINE(bank_0A_BB15_M0X0) {
  RK_ENTER(0x0ABB15, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsDifficulty));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK(0x0ABB1D, 3 + 3);
    rk_ldy(cpu, 0x9033);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ABB22, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0ABB39, 3);
      rk_ldy(cpu, 0x9019);
    } else {
      RK_BLOCK(0x0ABB27, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kResultsPoints));
      rk_cmp_m(cpu, cpu->a, 0x0003);
      if (cpu->flag_z) {
        RK_BLOCK(0x0ABB2F, 3 + 3);
        rk_ldy(cpu, 0x904F);
      } else {
        rk_branch_taken(cpu);
        RK_BLOCK(0x0ABB34, 3 + 3);
        rk_ldy(cpu, 0x906F);
      }
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x0ABB3C, 8);
  RK_JSL_RET(0xBB3C, kCallee_80A31D, 6);
  RK_RTS(0xBB40);
}
