// The scenery maps at VRAM $4000 and $5000 and their work-RAM copy in bank
// $7F: a TileMapBlock of bank $81 is drawn row by row (or as one column),
// each row queued for VRAM and copied into the copy from the same address in
// bank $87; map rows are cleared by a queued fill of $0000 and zero words in
// the copy. The presentation camera path calls them; D = $0000 throughout.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_maps.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

// Draws the TileMapBlock at $81:X with its top-left entry at VRAM address Y.
// $8A:988F with 16-bit registers.
RECOMP_ROUTINE(CODE_8A988F_M0X0) {
  RK_ENTER(0x0A988F, 3 + 4 + 6 + 3 + 2);
  rk_lda(cpu, kSceneryBlockBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpSource));
  rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)kSceneryBlockBank << 16));  // the header word
  rk_bit_imm(cpu, 0x0080);
  if (cpu->flag_z) {  // long header: bytes per row, then rows
    RK_BLOCK(0x0A989D, 2 + 4 + 3 + 4 + 5 + 3 + 3 + 4 + 3);
    rk_inx(cpu);
    rk_pha(cpu);
    rk_and_imm(cpu, 0x007F);
    rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
    rk_pla(cpu);
    rk_xba(cpu);
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpCount));
    rk_branch_taken(cpu);  // BRA
  } else {                 // one header byte: words per row in bits 0-3, rows in bits 4-6
    rk_branch_taken(cpu);
    RK_BLOCK(0x0A98AD, 4 + 3 + 2 + 4 + 5 + 4 + 8 + 3 + 4 + 5 + 3 + 3 + 2);
    rk_pha(cpu);
    rk_and_imm(cpu, 0x000F);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
    rk_pla(cpu);
    rk_pha(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_and_imm(cpu, 0x0007);
    rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpCount));
    rk_pla(cpu);
    rk_and_imm(cpu, 0x007F);
    rk_cmp_m(cpu, cpu->a, kSceneryColumnHeader);
    if (cpu->flag_z) {  // $A1: one column of two words
      RK_BLOCK(0x0A98C8, 7 + 7 + 2);
      const RkEa count = rk_ea_dp(cpu, kMapDpCount);  // ASL $0C
      if (cpu->flag_m) rk_wr8(cpu, count, rk_asl8(cpu, rk_rd8(cpu, count)));
      else rk_wr16_rmw(cpu, count, rk_asl16(cpu, rk_rd16(cpu, count)));
      rk_lsr_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
      rk_inx(cpu);
      do {
        RK_BLOCK(0x0A98CD, 4 + 4 + 2 + 4 + 6);
        rk_phx(cpu);
        rk_phy(cpu);
        rk_txa(cpu);
        rk_ldx_at(cpu, rk_ea_dp(cpu, kMapDpCount));
        RK_JSR_RET(0x98D2, kCallee_8A9934, 5 + 5 + 2 + 4 + 2 + 2 + 7 + 2);
        rk_ply(cpu);
        rk_pla(cpu);
        rk_clc(cpu);
        rk_adc_at(cpu, rk_ea_dp(cpu, kMapDpCount));
        rk_tax(cpu);
        rk_iny(cpu);
        rk_dec_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
        if (!cpu->flag_z) rk_branch_taken(cpu);
      } while (!cpu->flag_z);
      RK_BLOCK(0x0A98E0, 6);
      RK_RTL(0x98E0);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0A98E1, 2);
  rk_inx(cpu);  // the first data byte
  do {
    RK_BLOCK(0x0A98E2, 4 + 4 + 2 + 4 + 6);
    rk_phx(cpu);
    rk_phy(cpu);
    rk_txa(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
    RK_JSR_RET(0x98E7, kCallee_8A9903, 5 + 2 + 3 + 2 + 5 + 2 + 4 + 2 + 7 + 2);
    rk_pla(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSceneryMapRow));
    rk_tay(cpu);
    rk_pla(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
    rk_tax(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kMapDpCount));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x0A98F9, 6);
  RK_RTL(0x98F9);
}

// 8-bit: LDA #$81, then the interpreter.
// $8A:988F with 8-bit registers.
RECOMP_ROUTINE(CODE_8A988F_M1X1) {
  RK_ENTER(0x0A988F, 2);
  rk_lda(cpu, kSceneryBlockBank);
  RK_HAND_OVER(0x8A9891);
}

// One row: A = source address, X = byte count, Y = VRAM address. Queued
// from bank $81, copied from bank $87 into the copy with a block move.
// $8A:9903 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_9903_M0X0) {
  RK_ENTER(0x0A9903, 3 + 4 + 4 + 4);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_pha(cpu);
  rk_phy(cpu);
  RK_JSL_RET(0x9907, kCallee_808E37, 5);
  rk_ply(cpu);
  RK_JSR_RET(0x990C, kCallee_8A9917, 5 + 5 + 2 + 3);
  rk_plx(cpu);  // the source
  rk_pla(cpu);  // the byte count
  rk_dec_a(cpu);
  RK_MVN(0x0A9912, kSceneryCopyBank, kSceneryCopySourceBank);
  rk_plb(cpu);
  RK_RTS(0x9916);
}

// The copy address of VRAM address Y: Y = A = base + 2 x (Y AND mask), X = mask.
// $8A:9917 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_9917_M0X0) {
  RK_ENTER(0x0A9917, 3 + 3 + 3 + 2);
  rk_ldx(cpu, kSceneryMaskLow);
  rk_lda(cpu, kSceneryCopyLow);
  rk_cmp_x(cpu, cpu->y, kSceneryMapSplit);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0A9922, 3 + 3);
    rk_ldx(cpu, kSceneryMaskHigh);
    rk_lda(cpu, kSceneryCopyHigh);
  }
  RK_BLOCK(0x0A9928, 4 + 4 + 2 + 4 + 2 + 4 + 2 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kMapDpMask));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpBase));
  rk_tya(cpu);
  rk_and_at(cpu, rk_ea_dp(cpu, kMapDpMask));
  rk_asl_a(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kMapDpBase));
  rk_tay(cpu);
  RK_RTS(0x9933);
}

// One column: A = source address, X = byte count, Y = VRAM address of its
// top entry; queued with VMAIN $81, copied a word per row of the copy.
// $8A:9934 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_9934_M0X0) {
  RK_ENTER(0x0A9934, 3 + 4 + 4 + 4);
  rk_phb(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kMapDpColumn));
  rk_pha(cpu);
  rk_phy(cpu);
  RK_JSL_RET(0x9939, kCallee_808E46, 5);
  rk_ply(cpu);
  RK_JSR_RET(0x993E, kCallee_8A9917, 5 + 5 + 4 + 4);
  rk_plx(cpu);
  rk_push16(cpu, (uint16_t)(kSceneryCopyBank << 8 | kSceneryCopyBank));  // PEA $7F7F
  rk_plb(cpu);
  rk_plb(cpu);
  do {
    RK_BLOCK(0x0A9947, 6 + 6 + 2 + 2 + 2 + 2 + 3 + 2 + 7 + 7 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)kSceneryCopySourceBank << 16));
    rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSceneryCopyRow));
    rk_tay(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kMapDpColumn));
    rk_dec_at(cpu, rk_ea_dp(cpu, kMapDpColumn));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x0A995C, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0x995D);
}

// Queues a fill of A bytes of VRAM from address Y with the word $0000.
// $8A:9AB3 with 16-bit registers.
RECOMP_ROUTINE(CODE_8A9AB3_M0X0) {
  RK_ENTER(0x0A9AB3, 3 + 4 + 4);
  rk_ldx(cpu, 0x0000);
  rk_pha(cpu);
  rk_phx(cpu);
  RK_JSL_RET(0x9AB8, kCallee_808DB9, 5);
  rk_pla(cpu);  // the fill word
  RK_JSL_RET(0x9ABD, kCallee_808E17, 5);
  rk_pla(cpu);  // the byte count
  RK_JSL_RET(0x9AC2, kCallee_808E30, 6);
  RK_RTL(0x9AC6);
}

// 8-bit: LDX #$00, then the interpreter.
// $8A:9AB3 with 8-bit registers.
RECOMP_ROUTINE(CODE_8A9AB3_M1X1) {
  RK_ENTER(0x0A9AB3, 2);
  rk_ldx(cpu, 0x0000);
  RK_HAND_OVER(0x8A9AB5);
}

// Clears map rows: A = words per row x 256 + rows, Y = VRAM address of the
// first row; each row 32 words below the last.
// $8A:9AEE with 16-bit registers.
RECOMP_ROUTINE(CODE_8A9AEE_M0X0) {
  RK_ENTER(0x0A9AEE, 4 + 3 + 4 + 5 + 3 + 3 + 2 + 4);
  rk_pha(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpRowsLeft));
  rk_pla(cpu);
  rk_xba(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
  do {
    RK_BLOCK(0x0A9AFC, 4 + 4 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kMapDpWidth));
    rk_phy(cpu);
    RK_JSR_RET(0x9AFF, kCallee_8A9B0D, 5 + 2 + 3 + 2 + 7 + 2);
    rk_pla(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSceneryMapRow));
    rk_tay(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kMapDpRowsLeft));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x0A9B0C, 6);
  RK_RTL(0x9B0C);
}

// 8-bit: PHA; AND #$FF, then the interpreter.
// $8A:9AEE with 8-bit registers.
RECOMP_ROUTINE(CODE_8A9AEE_M1X1) {
  RK_ENTER(0x0A9AEE, 3 + 2);
  rk_pha(cpu);
  rk_and_imm(cpu, 0x00FF);
  RK_HAND_OVER(0x8A9AF1);
}

// Clears one row: A = byte count, Y = VRAM address; the queued fill, then
// the words of the copy.
// $8A:9B0D with 16-bit registers.
RECOMP_ROUTINE(bank_0A_9B0D_M0X0) {
  RK_ENTER(0x0A9B0D, 4 + 4 + 8);
  rk_pha(cpu);
  rk_phy(cpu);
  RK_JSL_RET(0x9B0F, kCallee_8A9AB3, 5);
  rk_ply(cpu);
  RK_JSR_RET(0x9B14, kCallee_8A9917, 2 + 5 + 2 + 2 + 3);
  rk_ldx(cpu, cpu->y);  // TYX: the copy address
  rk_pla(cpu);
  rk_lsr_a(cpu);
  rk_tay(cpu);  // words
  rk_lda(cpu, 0x0000);
  do {
    RK_BLOCK(0x0A9B1E, 6 + 2 + 2 + 2 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, (uint32_t)kSceneryCopyBank << 16));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dey(cpu);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x0A9B27, 6);
  RK_RTS(0x9B27);
}
