// Two-row tile writers: tilemap entries put on screen two rows at a time
// through the VRAM transfer queue. Only 8-bit-accumulator variants exist;
// the column writer runs whole, the others run their first instructions
// and leave the rest to the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"

// Two rows of the string at $1E48 from the VRAM word address in $1E46:
// opens the first row, then sets up the second (32 words on).
// $80:9E77 with 8-bit registers.
RECOMP_ROUTINE(CODE_809E77_M1X1) {
  RK_ENTER(0x009E77, 3 + 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTwoRowDpRow));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTwoRowString));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTwoRowCursor));
  RK_JSR_RET_WIDTHS(0x9E7F, kCallee_809EA1, 1, 1, 5 + 4 + 4 + 2 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTwoRowDpRow));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTwoRowString));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTwoRowCursor));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x20));
  RK_HAND_OVER(((uint32_t)cpu->pb << 16) | 0x9E8D);
}

// Opens a queue entry for one row at the VRAM word address in A (the string
// address in Y is kept in $000A across the call) and reads its first byte.
// $80:9EA1 with 8-bit registers.
RECOMP_ROUTINE(bank_00_9EA1_M1X1) {
  RK_ENTER(0x009EA1, 4 + 2 + 8);
  rk_sty_at(cpu, rk_ea_abs(cpu, kTwoRowSavedY));
  rk_tay(cpu);
  RK_JSL_RET_WIDTHS(0x9EA5, kCallee_808DE8, 1, 1, 4 + 4);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTwoRowSavedY));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  RK_HAND_OVER(((uint32_t)cpu->pb << 16) | 0x9EAF);
}

namespace {

// $00:9ED0: the entry of one row for the item code in direct page $02 and
// the row in $06: a non-zero code reads the table $8496 + code + row;
// code 0 runs on into the fill preset $80:9F77 by way of $80:9F53.
uint32_t row_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x009ED0, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTwoRowDpCode));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x009EE1, 2 + 3 + 2 + 5);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kTwoRowDpRow));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kTwoRowTable));
    RK_HAND_OVER(((uint32_t)cpu->pb << 16) | 0x9EE8);
  }
  RK_BLOCK(0x009ED4, 5 + 7 + 3);
  rk_and_at(cpu, rk_ea_sr(cpu, 0x22));
  rk_ora_at(cpu, rk_ea_dpindly(cpu, 0x8E));
  rk_branch_taken(cpu);
  RK_BLOCK(0x009F53, 3);
  rk_branch_taken(cpu);
  if (!cpu->flag_m) RK_HAND_OVER(0x809F77);
  if (cpu->flag_x) RK_JMP(CODE_809F77_M1X1);
  RK_JMP(CODE_809F77_M1X0);
}

}  // namespace

// $80:9ED0: the entry of one row for the item code in direct page $02 and the
// row in $06: a non-zero code reads the table $8496 + code + row.
RECOMP_ROUTINE(bank_00_9ED0_M1X0) { return row_entry(cpu, __func__); }
RECOMP_ROUTINE(bank_00_9ED0_M1X1) { return row_entry(cpu, __func__); }

// One column of two entries at the VRAM word address in $1E46 (data bank
// $81 for the table), then $1E46 advances to the next column (8 bits).
// $80:9EF3 with 8-bit registers.
RECOMP_ROUTINE(CODE_809EF3_M1X1) {
  RK_ENTER(0x009EF3, 4 + 3 + 5 + 4 + 4 + 8);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTwoRowCursor));
  rk_phb(cpu);
  rk_push16(cpu, 0x8100);  // PEA $8100
  rk_plb(cpu);
  rk_plb(cpu);
  RK_JSL_RET_WIDTHS(0x9EFC, kCallee_808DE3, 1, 1, 3 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTwoRowDpRow));
  RK_JSR_RET_WIDTHS(0x9F02, kCallee_809ED0, 1, 1, 5 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTwoRowDpRow));
  RK_JSR_RET_WIDTHS(0x9F07, kCallee_809ED0, 1, 1, 8);
  RK_JSL_RET_WIDTHS(0x9F0A, kCallee_808E22, 1, 1, 6 + 4 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kTwoRowCursor));
  rk_plb(cpu);
  RK_RTL(0x9F12);
}
