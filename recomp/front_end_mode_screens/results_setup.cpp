// The results mode's set-up (sub-state 0): grades, screen, Mode 7, graphics,
// team data, palettes, HDMA tables and effects, the figure and sound data,
// all in one frame with the display off.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

// $8A:B9B0: builds the results screen and advances to sub-state 1.
RECOMP_ROUTINE(bank_0A_B9B0_M0X0) {
  RK_ENTER(0x0AB9B0, 6);
  RK_JSR_RET(0xB9B0, kCallee_8ABA49, 8);
  RK_JSL_RET(0xB9B3, kCallee_8082E0, 6);
  RK_JSR_RET(0xB9B7, kCallee_8ABAA3, 8);
  RK_JSL_RET(0xB9BA, kCallee_A4B4B8, 3 + 5 + 3 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowM7sel));
  rk_ldx(cpu, 0x8DD6);
  RK_JSL_RET(0xB9C7, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x9AF4);
  RK_JSL_RET(0xB9CE, kCallee_80B527, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSL_RET(0xB9D5, kCallee_8BCFAF, 6);
  RK_JSR_RET(0xB9D9, kCallee_8ABB15, 8);
  RK_JSL_RET(0xB9DC, kCallee_80C4D7, 3 + 8);
  rk_ldx(cpu, 0x8C36);
  RK_JSL_RET(0xB9E3, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x8BD7);
  RK_JSL_RET(0xB9EA, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x9B0B);
  RK_JSL_RET(0xB9F1, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x9B13);
  RK_JSL_RET(0xB9F8, kCallee_80B527, 3 + 8);
  rk_ldy(cpu, 0x0018);
  RK_JSL_RET(0xB9FF, kCallee_808E70, 6);
  RK_JSR_RET(0xBA03, kCallee_8ABB43, 3 + 8);
  rk_ldy(cpu, 0x001C);
  RK_JSL_RET(0xBA09, kCallee_808E70, 3 + 8);
  rk_ldy(cpu, 0xE167);
  RK_JSL_RET(0xBA10, kCallee_808AA3, 6);
  RK_JSR_RET(0xBA14, kCallee_8ABB9D, 3 + 8);
  rk_ldy(cpu, 0x001E);
  RK_JSL_RET(0xBA1A, kCallee_808E70, 3 + 8);
  rk_lda(cpu, 0xAD6F);
  RK_JSL_RET(0xBA21, kCallee_859FD6, 3 + 5 + 3 + 5 + 6);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCupWord));
  RK_JSR_RET(0xBA31, kCallee_8ABC9C, 3 + 8);
  rk_lda(cpu, 0x000C);
  RK_JSL_RET(0xBA37, kCallee_80C035, 8);
  RK_JSL_RET(0xBA3B, kCallee_8082F2, 5 + 5 + 8 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultsCleared));
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultsFrames));
  rk_inc_at(cpu, rk_ea_abs(cpu, kResultsSubState));
  RK_RTS(0xBA48);
}

// $8A:BAA3: HDMA off, screen cleared, sound reset, black fixed colour, the
// video mode and character bases, scrolls and the camera path cleared,
// then the RAM clear's end count ($FFFF) filled into VRAM $5800-$5FFF.
RECOMP_ROUTINE(bank_0A_BAA3_M0X0) {
  RK_ENTER(0x0ABAA3, 8);
  RK_JSL_RET(0xBAA3, kCallee_808EAE, 8);
  RK_JSL_RET(0xBAA7, kCallee_809F13, 8);
  RK_JSL_RET(0xBAAB, kCallee_80B3DA, 8);
  RK_JSL_RET(0xBAAF, kCallee_808A2B, 3 + 8);
  rk_ldy(cpu, 0xE16E);
  RK_JSL_RET(0xBAB6, kCallee_808A5E, 3 + 2 + 4 + 2 + 4 + 3 + 3 + 5 + 18 * 5 + 8);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x50);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x210B));  // BG12NBA
  rk_lda(cpu, 0x44);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x210C));  // BG34NBA
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowM7x));
  static const uint8_t kScrolls[] = {0x10, 0x00, 0x30, 0x20, 0x50, 0x40, 0x22, 0x24, 0x26, 0x28};
  for (uint8_t off : kScrolls) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBgScrollBlock + off)));
  for (int k = 0; k < 8; k++) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kResultsCamera + 2 * k)));
  RK_JSL_RET(0xBB04, kCallee_8087A1, 3 + 3 + 3 + 8);
  rk_rep(cpu, 0x10);
  rk_ldx(cpu, 0x5800);
  rk_ldy(cpu, 0x07FF);
  RK_JSL_RET(0xBB10, kCallee_809FE9, 6);
  RK_RTS(0xBB14);
}

// $8A:BB43: the half selector cleared and both halves of the line table.
RECOMP_ROUTINE(bank_0A_BB43_M0X0) {
  RK_ENTER(0x0ABB43, 3 + 6 + 3 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(0x7E0000 | kHdmaTableHalf));
  rk_ldx(cpu, kResultsLineTable);
  RK_JSR_RET(0xBB4D, kCallee_8ABB57, 3 + 6);
  rk_ldx(cpu, kResultsLineTable2);
  RK_JSR_RET(0xBB53, kCallee_8ABB57, 6);
  RK_RTS(0xBB56);
}

// $8A:BB57: one half of the line table at $7E:X: 80 lines of value 0, 48
// single lines with the values of $81:E05D, the end byte.
RECOMP_ROUTINE(bank_0A_BB57_M0X0) {
  RK_ENTER(0x0ABB57, 4 + 3 + 2 + 5 + 6 + 2 + 3);
  rk_phx(cpu);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x50);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_lda(cpu, 0x01);
  rk_ldy(cpu, 0x0030);
  do {
    RK_BLOCK(0x0ABB68, 5 + 6 + 2 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x0ABB72, 2 + 5 + 3 + 5 + 3 + 6 + 6 + 3 + 3);
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_rep(cpu, 0x20);
  rk_plx(cpu);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0001));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_ldy(cpu, kResultsLineValues);
  rk_lda(cpu, 0x0030);
  do {
    RK_BLOCK(0x0ABB8B, 4 + 6 + 6 + 6 + 4 + 5 + 2 + 3);
    rk_pha(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0001));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_pla(cpu);
    rk_dec_a(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x0ABB9C, 6);
  RK_RTS(0xBB9C);
}

// $8A:BB9D: the word $7E:E780 cleared, two left-edge and two right-edge
// tables of the window.
RECOMP_ROUTINE(bank_0A_BB9D_M0X0) {
  RK_ENTER(0x0ABB9D, 3 + 6 + 3 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(0x7E0000 | kResultsEdgeFlag));
  rk_ldx(cpu, kResultsLeftEdges);
  RK_JSR_RET(0xBBA7, kCallee_8ABBBD, 3 + 6);
  rk_ldx(cpu, (uint16_t)(kResultsLeftEdges + 0x10));
  RK_JSR_RET(0xBBAD, kCallee_8ABBBD, 3 + 6);
  rk_ldx(cpu, (uint16_t)(kResultsLeftEdges + 0x20));
  RK_JSR_RET(0xBBB3, kCallee_8ABBEC, 3 + 6);
  rk_ldx(cpu, (uint16_t)(kResultsLeftEdges + 0x30));
  RK_JSR_RET(0xBBB9, kCallee_8ABBEC, 6);
  RK_RTS(0xBBBC);
}

namespace {

// The seven bytes of an edge table at $7E:X, stored one by one with an
// 8-bit accumulator (the ending RTS at `rts_site`).
uint32_t edge_table(CpuState *cpu, const char *name, uint32_t entry, const uint8_t (&bytes)[7]) {
  RK_ENTER_AS(name, entry, 3 + 7 * (2 + 5) + 3 + 6);
  rk_sep(cpu, 0x20);
  for (int k = 0; k < 7; k++) {
    rk_lda(cpu, bytes[k]);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000 + (uint32_t)k));
  }
  rk_rep(cpu, 0x20);
  RK_RTS((uint16_t)(entry + 0x2E));
}

}  // namespace

// $8A:BBBD: a left-edge table: closed on 32 lines, open from $50 on 96,
// closed on 96 more.
RECOMP_ROUTINE(bank_0A_BBBD_M0X0) {
  static const uint8_t kLeft[7] = {0x20, 0xFF, 0x60, 0x50, 0x60, 0xFF, 0x00};
  return edge_table(cpu, __func__, 0x0ABBBD, kLeft);
}

// $8A:BBEC: the matching right-edge table (open up to $B0).
RECOMP_ROUTINE(bank_0A_BBEC_M0X0) {
  static const uint8_t kRight[7] = {0x20, 0x00, 0x60, 0xB0, 0x60, 0x00, 0x00};
  return edge_table(cpu, __func__, 0x0ABBEC, kRight);
}
