// Element drawing: the framed elements of the screen scripts. $85:91D5
// finds the element's record in ElementTable ($87:AC80: corner address in
// bank $7F, right-side column w, side rows h) and draws the top edge, the
// two sides and the bottom edge with palette 7 and the flips; each edge is
// written into the tilemap buffer and queued word by word as one VRAM
// transfer.
#include "recomp/common/kit_extra.h"
#include "recomp/text/text_wram.h"

namespace {

// VRAM word of an edge from its buffer address in A: SEC; ADC #$3000;
// LSR A; TAY (after STY $00, the flip bits).
void edge_vram_address(CpuState *cpu) {
  rk_sty_at(cpu, rk_ea_dp(cpu, kElementDpFlips));
  rk_sec(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x3000));
  rk_lsr_a(cpu);
  rk_tay(cpu);
}

// LDA #tile; ORA $00; STA [$18],Y (or [$18] when `indexed` is false).
void edge_store(CpuState *cpu, uint16_t tile, bool indexed) {
  rk_lda(cpu, tile);
  rk_ora_at(cpu, rk_ea_dp(cpu, kElementDpFlips));
  rk_sta_at(cpu, indexed ? rk_ea_dpindly(cpu, kElementDpEdge) : rk_ea_dpindl(cpu, kElementDpEdge));
}

// $85:9237: a horizontal edge from the buffer address A, flips in Y:
// the corner, w - 1 edge tiles and the flipped corner (only the corner
// when (w - 2) mod 256 is $40 or more).
uint32_t edge_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x059237, 4 + 2 + 3 + 2 + 2 + 8);
  edge_vram_address(cpu);
  RK_JSL_RET(0x923F, kCallee_808DE8, 3 + 4 + 7 + 8);
  edge_store(cpu, 0x1C07, false);
  RK_JSL_RET(0x924A, kCallee_808E17, 4 + 5 + 2 + 2 + 3 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kElementDpRecord));
  rk_lda_at(cpu, rk_ea_absx(cpu, kElementTable + 2));
  rk_dec_a(cpu);
  rk_dec_a(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x0040);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05925D, 4 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kElementDpCount));
    rk_ldy(cpu, 0x0002);
    for (;;) {
      RK_BLOCK(0x059262, 3 + 4 + 7 + 8);
      edge_store(cpu, 0x1C08, true);
      RK_JSL_RET(0x9269, kCallee_808E17, 2 + 2 + 8 + 2);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, kElementDpCount));
      if (cpu->flag_n) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x059273, 3 + 4 + 7 + 8);
    edge_store(cpu, 0x5C07, true);
    RK_JSL(0x927A, kCallee_808E17);
  }
  RK_BLOCK(0x05927E, 8);
  RK_JSL_RET(0x927E, kCallee_808E22, 4 + 6);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kElementDpRecord));
  RK_RTS(0x9284);
}

// $85:9285: a side from the buffer address A, flips in Y: h + 1 side
// tiles down the column (none when h is $40 or more), queued with the
// VRAM address stepping one row per word.
uint32_t edge_side(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x059285, 4 + 2 + 3 + 2 + 2 + 8);
  edge_vram_address(cpu);
  RK_JSL_RET(0x928D, kCallee_808DE3, 4 + 5 + 3 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kElementDpRecord));
  rk_lda_at(cpu, rk_ea_absx(cpu, kElementTable + 3));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x0040);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05929E, 4 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kElementDpCount));
    rk_ldy(cpu, 0x0000);
    for (;;) {
      RK_BLOCK(0x0592A3, 3 + 4 + 7 + 8);
      edge_store(cpu, 0x1C09, true);
      RK_JSL_RET(0x92AA, kCallee_808E17, 2 + 2 + 3 + 2 + 8 + 2);
      rk_tya(cpu);
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0040));
      rk_tay(cpu);
      rk_dec_at(cpu, rk_ea_dp(cpu, kElementDpCount));
      if (cpu->flag_n) break;
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x0592B8, 8);
  RK_JSL_RET(0x92B8, kCallee_808E22, 4 + 6);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kElementDpRecord));
  RK_RTS(0x92BE);
}

}  // namespace

// $85:91D5: draws the frame of element A (0: nothing).
RECOMP_ROUTINE(CODE_8591D5_M0X0) {
  RK_ENTER(0x0591D5, 2 + 2 + 2 + 2);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x0591DA, 3);
    RK_BLOCK(0x059236, 6);  // JMP $9236
    RK_RTL(0x9236);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0591DD, 3 + 5 + 4 + 4 + 4 + 3 + 2 + 4 + 3 + 4 + 5 + 4 + 3 + 6);
  rk_phb(cpu);
  rk_push16(cpu, kTextDataBank);  // PEA $8700
  rk_plb(cpu);
  rk_plb(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kElementDpRecord));
  rk_lda(cpu, kTilemapBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, kElementDpEdgeBank));
  rk_lda_at(cpu, rk_ea_absx(cpu, kElementTable));  // the corner
  rk_sta_at(cpu, rk_ea_dp(cpu, kElementDpEdge));
  rk_ldy(cpu, 0x0000);
  RK_JSR_RET(0x91F7, kCallee_859237, 4 + 2 + 3 + 4 + 3 + 6);  // the top edge
  rk_lda_at(cpu, rk_ea_dp(cpu, kElementDpEdge));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0040));
  rk_sta_at(cpu, rk_ea_dp(cpu, kElementDpEdge));
  rk_ldy(cpu, 0x0000);
  RK_JSR_RET(0x9205, kCallee_859285, 5 + 3 + 2 + 2 + 4 + 4 + 3 + 6);  // the left side
  rk_lda_at(cpu, rk_ea_absx(cpu, kElementTable + 2));
  rk_and_imm(cpu, 0x00FF);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kElementDpEdge));
  rk_sta_at(cpu, rk_ea_dp(cpu, kElementDpEdge));
  rk_ldy(cpu, 0x4000);
  RK_JSR_RET(0x9217, kCallee_859285, 5 + 2 + 2 + 3 + 12 + 2 + 5 + 4 + 3 + 6);  // the right side
  rk_lda_at(cpu, rk_ea_absx(cpu, kElementTable + 3));
  rk_inc_a(cpu);
  rk_inc_a(cpu);
  rk_and_imm(cpu, 0x00FF);
  for (int i = 0; i < 6; i++) rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kElementTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kElementDpEdge));
  rk_ldy(cpu, 0x8000);
  RK_JSR_RET(0x9231, kCallee_859237, 5 + 4 + 6);  // the bottom edge
  rk_pld(cpu);
  rk_plb(cpu);
  RK_RTL(0x9236);
}
// With 8-bit registers: the element number's offset, and for a number
// other than 0 the data bank $87, PHD and LDA #$00, then the interpreter.
// $85:91D5 with 8-bit registers.
RECOMP_ROUTINE(CODE_8591D5_M1X1) {
  RK_ENTER(0x0591D5, 2 + 2 + 2 + 2);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  if (cpu->flag_z) {
    RK_BLOCK(0x0591DA, 3);
    RK_BLOCK(0x059236, 6);  // JMP $9236
    RK_RTL(0x9236);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0591DD, 3 + 5 + 4 + 4 + 4 + 2 + 8);
  rk_phb(cpu);
  rk_push16(cpu, kTextDataBank);  // PEA $8700
  rk_plb(cpu);
  rk_plb(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x8591E6);
}

// $85:9237: a horizontal edge of an element frame.
RECOMP_ROUTINE(bank_05_9237_M0X0) { return edge_row(cpu, __func__); }
// $85:9285: a side of an element frame.
RECOMP_ROUTINE(bank_05_9285_M0X0) { return edge_side(cpu, __func__); }
