// Pixel-position entries and the other 8-bit openings of the tile writers:
// each runs its bytes with 8-bit registers, so a 16-bit immediate of the
// game's code reads as a one-byte immediate and its high byte as the next
// opcode, and hands over to the interpreter at the first byte it does not
// run.
#include "recomp/common/kit_extra.h"
#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_wram.h"

namespace {

// Direct-page pixel position of the caller.
enum PixelDp : uint8_t { kPixX = 0x08, kPixY = 0x0C };

// ADC #imm at the accumulator's width (decimal mode honoured).
#define ADC_IMM(v) rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (v)))

// PHD; LDA #$00: the opening of a direct-page switch, cut at the
// immediate's high byte.
#define PHD_LDA0() \
  rk_phd(cpu);     \
  rk_lda(cpu, 0x00)

// PHA; JSR base; PLX; STA $001C; PHD; LDA #$00 (the offset entries).
uint32_t offset_entry(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &base, uint32_t hand_over) {
  RK_ENTER_AS(name, 0x050000 | entry, 3 + 6);
  rk_pha(cpu);
  RK_JSR_RET_WIDTHS((uint16_t)(entry + 1), base, 1, 1, 4 + 4 + 4 + 2);
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchVram));
  PHD_LDA0();
  RK_HAND_OVER(hand_over);
}

// STA $0000; PHB; PHD; LDA #$00 ($85:99E9, $85:99FB).
uint32_t tile_bank_entry(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, 0x050000 | entry, 4 + 3 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_phb(cpu);
  PHD_LDA0();
  RK_HAND_OVER(0x850000 | (uint16_t)(entry + 7));
}

}  // namespace

// $85:8FFE: y rounded down to a tile (then the three ASL A read as SBC
// long,X: the byte at low WRAM $0A0A + X with the incoming carry), pushed;
// x rounded down.
RECOMP_ROUTINE(CODE_858FFE_M1X1) {
  RK_ENTER(0x058FFE, 3 + 2 + 5 + 3 + 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPixY));
  rk_and_imm(cpu, 0xF8);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x0A0A0A))));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPixX));
  rk_and_imm(cpu, 0xF8);
  RK_HAND_OVER(0x85900B);
}

// $85:9025: the tile position of D+$08/D+$0C, then $85:902B.
RECOMP_ROUTINE(CODE_859025_M1X1) {
  RK_ENTER(0x059025, 3 + 8);
  rk_phy(cpu);
  RK_JSL_RET_WIDTHS(0x9026, kCallee_858FFE, 1, 1, 4);
  rk_ply(cpu);
  RK_BLOCK(0x05902B, 3 + 6);  // runs on into the entry $85:902B
  rk_pha(cpu);
  RK_JSR_RET_WIDTHS(0x902C, kCallee_859088, 1, 1, 4 + 4 + 4 + 2);
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchVram));
  PHD_LDA0();
  RK_HAND_OVER(0x859036);
}
// $85:902B: an offset into the $7F:E000 buffer.
RECOMP_ROUTINE(CODE_85902B_M1X1) { return offset_entry(cpu, __func__, 0x902B, kCallee_859088, 0x859036); }
// $85:905C, $85:9072: an offset into the $7F:D000 buffer.
RECOMP_ROUTINE(CODE_85905C_M1X1) { return offset_entry(cpu, __func__, 0x905C, kCallee_8590D6, 0x859067); }
RECOMP_ROUTINE(CODE_859072_M1X1) { return offset_entry(cpu, __func__, 0x9072, kCallee_8590D6, 0x85907D); }

// $85:9088: + $E000 (CLC; ADC #$00; then the immediate's $E0 and the
// store's $8D read as CPX #$8D; CLC).
RECOMP_ROUTINE(bank_05_9088_M1X1) {
  RK_ENTER(0x059088, 2 + 2 + 2 + 2);
  rk_clc(cpu);
  ADC_IMM(0x00);
  rk_cmp_x(cpu, cpu->x, 0x8D);
  rk_clc(cpu);
  RK_HAND_OVER(0x85908E);
}

// $85:90D6: + $D000 (CLC; ADC #$00; then $D0 $8D read as BNE $9068, into
// the tail of $85:905C).
RECOMP_ROUTINE(bank_05_90D6_M1X1) {
  RK_ENTER(0x0590D6, 2 + 2 + 2);
  rk_clc(cpu);
  ADC_IMM(0x00);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x059068, 2 + 3 + 2 + 2 + 2 + 2);
    rk_tcd(cpu);
    rk_phy(cpu);
    rk_txa(cpu);
    rk_lsr_a(cpu);
    rk_clc(cpu);
    ADC_IMM(0x00);
    RK_HAND_OVER(0x85906F);
  }
  RK_BLOCK(0x0590DB, 2);
  rk_clc(cpu);
  RK_HAND_OVER(0x8590DC);
}

// $85:90EC: + $4800 (CLC; ADC #$00; the immediate's $48 read as PHA; STA
// $0018; PHA; PHD; LDA #$00).
RECOMP_ROUTINE(bank_05_90EC_M1X1) {
  RK_ENTER(0x0590EC, 2 + 2 + 3 + 4 + 3 + 4 + 2);
  rk_clc(cpu);
  ADC_IMM(0x00);
  rk_pha(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchBuffer));
  rk_pha(cpu);
  PHD_LDA0();
  RK_HAND_OVER(0x8590F7);
}
// $85:90FE: the long-call form of $85:90EC.
RECOMP_ROUTINE(CODE_8590FE_M1X1) {
  RK_ENTER(0x0590FE, 6);
  RK_JSR_RET_WIDTHS(0x90FE, kCallee_8590EC, 1, 1, 6);
  RK_RTL(0x9101);
}

// $85:9102: the tile word kept, A's low byte tested.
RECOMP_ROUTINE(CODE_859102_M1X1) {
  RK_ENTER(0x059102, 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x859107);
}

// $85:9615: PHA; LDA #$7E.
RECOMP_ROUTINE(CODE_859615_M1X1) {
  RK_ENTER(0x059615, 3 + 2);
  rk_pha(cpu);
  rk_lda(cpu, 0x7E);
  RK_HAND_OVER(0x859618);
}

// $85:975C: a tile at the pixel position: the tile word kept, the position
// rounded ($85:8FFE), halved.
RECOMP_ROUTINE(bank_05_975C_M1X1) {
  RK_ENTER(0x05975C, 4 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  RK_JSL_RET_WIDTHS(0x975F, kCallee_858FFE, 1, 1, 2 + 2 + 2);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  ADC_IMM(0x00);
  RK_HAND_OVER(0x859767);
}
// $85:97EF: the long-call form of $85:975C.
RECOMP_ROUTINE(CODE_8597EF_M1X1) {
  RK_ENTER(0x0597EF, 6);
  RK_JSR_RET_WIDTHS(0x97EF, kCallee_85975C, 1, 1, 6);
  RK_RTL(0x97F2);
}

// $85:9813: the attribute word kept and D+$08 pushed; then the bytes of
// LDA #$D923; JSR; LDA D+$08 read as LDA #$23; CMP $F320,Y; STA [D+$A5],Y;
// PHP.
RECOMP_ROUTINE(CODE_859813_M1X1) {
  RK_ENTER(0x059813, 4 + 6 + 2 + 4 + 6 + 3 + 2 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, kPixX)));  // PEI (D+$08)
  rk_lda(cpu, 0x23);
  rk_cmp_at(cpu, rk_ea_absy(cpu, 0xF320));
  rk_sta_at(cpu, rk_ea_dpindly(cpu, 0xA5));
  rk_php(cpu);
  rk_clc(cpu);
  ADC_IMM(0x10);
  RK_HAND_OVER(0x859823);
}

// $85:982F: Y pushed and kept at $000C, X's low byte in A.
RECOMP_ROUTINE(CODE_85982F_M1X1) {
  RK_ENTER(0x05982F, 3 + 4 + 2 + 2);
  rk_phy(cpu);
  rk_sty_at(cpu, rk_ea_abs(cpu, kScratchY));
  rk_txa(cpu);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x859836);
}

// $85:9876: CMP #$00.
RECOMP_ROUTINE(CODE_859876_M1X1) {
  RK_ENTER(0x059876, 2);
  rk_cmp_m(cpu, cpu->a, 0x00);
  RK_HAND_OVER(0x859878);
}

// $85:989B: a tile at the pixel position with the VRAM base $0800 (the
// immediate's $08 read as PHP).
RECOMP_ROUTINE(bank_05_989B_M1X1) {
  RK_ENTER(0x05989B, 4 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  RK_JSL_RET_WIDTHS(0x989E, kCallee_858FFE, 1, 1, 2 + 2 + 2 + 3 + 4 + 4 + 2);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  ADC_IMM(0x00);
  rk_php(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchVram));
  PHD_LDA0();
  RK_HAND_OVER(0x8598AD);
}
// $85:9897: the long-call form of $85:989B.
RECOMP_ROUTINE(CODE_859897_M1X1) {
  RK_ENTER(0x059897, 6);
  RK_JSR_RET_WIDTHS(0x9897, kCallee_85989B, 1, 1, 6);
  RK_RTL(0x989A);
}

// $85:98F8: LDA #$00.
RECOMP_ROUTINE(CODE_8598F8_M1X1) {
  RK_ENTER(0x0598F8, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8598FA);
}

// $85:992D: the tile word and twice Y kept; X := the side offset of the
// table $D8DD (data bank) plus the word.
RECOMP_ROUTINE(CODE_85992D_M1X1) {
  RK_ENTER(0x05992D, 4 + 2 + 2 + 4 + 2 + 4 + 2 + 4 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchOffset));
  rk_tya(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchVramBase));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideOffsetTable));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kScratchOffset));
  rk_tax(cpu);
  PHD_LDA0();
  RK_HAND_OVER(0x859941);
}

// $85:994B: the tile word kept; PHD; LDA #$00.
RECOMP_ROUTINE(CODE_85994B_M1X1) {
  RK_ENTER(0x05994B, 4 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  PHD_LDA0();
  RK_HAND_OVER(0x859951);
}

// $85:9999, $85:99C1: the 8-bit group routines. Only their effects are
// known, not the bytes between their openings and the data-bank switch, so
// both run in the interpreter.
RECOMP_ROUTINE(CODE_859999_M1X1) { RK_ENTER_HAND_OVER(0x859999); }
RECOMP_ROUTINE(CODE_8599C1_M1X1) { RK_ENTER_HAND_OVER(0x8599C1); }

// $85:99E9, $85:99FB: the tile word kept; PHB; PHD; LDA #$00.
RECOMP_ROUTINE(CODE_8599E9_M1X1) { return tile_bank_entry(cpu, __func__, 0x99E9); }
RECOMP_ROUTINE(CODE_8599FB_M1X1) { return tile_bank_entry(cpu, __func__, 0x99FB); }

// $85:9A37: PHX; LDA #$01.
RECOMP_ROUTINE(bank_05_9A37_M1X1) {
  RK_ENTER(0x059A37, 3 + 2);
  rk_phx(cpu);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x859A3A);
}
// $85:9A41: PHX; STZ D+$14; LDA #$08.
RECOMP_ROUTINE(bank_05_9A41_M1X1) {
  RK_ENTER(0x059A41, 3 + 3 + 2);
  rk_phx(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x14));
  rk_lda(cpu, 0x08);
  RK_HAND_OVER(0x859A46);
}

// $85:9AA4: the two-row tile group. Its steps do not fill the bytes up to
// the hand-over at $85:9B84 (three bytes are unaccounted for), so it runs in
// the interpreter.
RECOMP_ROUTINE(bank_05_9AA4_M1X1) { RK_ENTER_HAND_OVER(0x859AA4); }
