// The figures of team 1's line-up scene: their placement from the ROM's
// position pairs, the two helpers that give the six and the five figures
// their sprites (a still frame or a running animation), the first-character
// helper, and the helpers that move either group 192 pixels to the right.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation/presentation_wram.h"
#include "recomp/services/services_wram.h"  // kFirstPlayerPage, ObjectField
#include "runtime/core/kit.h"

namespace {

// $0A:D69C body: both teams set up, the upload limit, then the pages from
// $0500 up take the position pairs from the last one down. The bytes after
// the long call are 16-bit code: the set-up comes back with 16-bit
// registers, and with other widths the interpreter goes on there.
uint32_t lineup_place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD69C, 8);
  RK_JSL_RET_WIDTHS(0xD69C, kCallee_8ADD5E, 0, 0, 3 + 5 + 3 + 4 + 3 + 4);
  rk_lda(cpu, 0x0005);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  rk_lda(cpu, kFiguresPageCount);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFiguresCount));
  rk_lda(cpu, kFirstPlayerPage);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFiguresPage));
  for (;;) {
    RK_BLOCK(0x0AD6B0, 4 + 4 + 2 + 2 + 2 + 5 + 3 + 5 + 5 + 3 + 5 + 5 + 4 + 2 + 3 + 4 + 7 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kFiguresPage));
    rk_lda_at(cpu, rk_ea_dp(cpu, kFiguresCount));
    rk_dec_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kFiguresPositions));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kFiguresPositions + 1)));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjRebasedY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kFiguresPage));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageSize));
    rk_sta_at(cpu, rk_ea_dp(cpu, kFiguresPage));
    rk_dec_at(cpu, rk_ea_dp(cpu, kFiguresCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);  // BNE $D6B0
  }
  RK_BLOCK(0x0AD6D5, 6);
  RK_RTS(0xD6D5);
}

// LDA #page; TCD; LDA #$0040; STA $04; STZ $2E; LDY #first: a still
// figure of the six, mirrored, facing 0.
void still_of_six(CpuState *cpu, uint16_t page, uint16_t first) {
  rk_lda(cpu, page);
  rk_tcd(cpu);
  rk_lda(cpu, kFiguresMirrorWord);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjSpriteWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjFacing));
  rk_ldy(cpu, first);
}

// LDA #page; TCD; LDA #$0002; STA $2E; LDY #first: a running figure of the
// six, facing 2.
void runner_of_six(CpuState *cpu, uint16_t page, uint16_t first) {
  rk_lda(cpu, page);
  rk_tcd(cpu);
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjFacing));
  rk_ldy(cpu, first);
}

// LDA #seq; LDY #dir: an animation's sequence and direction table.
void animation_of(CpuState *cpu, uint16_t seq, uint16_t dir) {
  rk_lda(cpu, seq);
  rk_ldy(cpu, dir);
}

// $0A:DD75 body: pages $0F00-$0B00 with their first characters, then page
// $0500 from a cleared upload count; D = $0000 at the end.
uint32_t six_figures(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADD75, 5 + 3 + 2 + 3 + 4 + 4 + 3 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  still_of_six(cpu, 0x0F00, 0x0008);
  RK_JSR_RET(0xDD86, kCallee_8ADE76, 3 + 8);
  rk_ldx(cpu, kFiguresFrame0F);
  RK_JSL_RET(0xDD8C, kCallee_84E88C, 3 + 2 + 3 + 4 + 3 + 6);
  runner_of_six(cpu, 0x0E00, 0x0028);
  RK_JSR_RET(0xDD9C, kCallee_8ADE76, 3 + 3 + 8);
  animation_of(cpu, kFiguresSeqStand, kFiguresDirStand);
  RK_JSL_RET(0xDDA5, kCallee_84E89C, 3 + 2 + 3 + 4 + 4 + 3 + 6);
  still_of_six(cpu, 0x0D00, 0x0048);
  RK_JSR_RET(0xDDB7, kCallee_8ADE76, 3 + 8);
  rk_ldx(cpu, kFiguresFrame0D);
  RK_JSL_RET(0xDDBD, kCallee_84E88C, 3 + 2 + 3 + 4 + 3 + 6);
  runner_of_six(cpu, 0x0C00, 0x0068);
  RK_JSR_RET(0xDDCD, kCallee_8ADE76, 3 + 3 + 8);
  animation_of(cpu, kFiguresSeqStand, kFiguresDirStand);
  RK_JSL_RET(0xDDD6, kCallee_84E89C, 3 + 2 + 3 + 4 + 3 + 6);
  runner_of_six(cpu, 0x0B00, 0x0088);
  RK_JSR_RET(0xDDE6, kCallee_8ADE76, 3 + 3 + 8);
  animation_of(cpu, kFiguresSeqStand0B, kFiguresDirStand);
  RK_JSL_RET(0xDDEF, kCallee_84E89C, 5 + 3 + 2 + 3 + 4 + 3 + 4 + 3 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjFacing));
  rk_lda(cpu, kFiguresKeeperTile);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjTileWord));
  animation_of(cpu, kFiguresSeqKeeper, kFiguresDirKeeper);
  RK_JSL_RET(0xDE0A, kCallee_84E89C, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0xDE12);
}

// STZ $11E0; LDA #page; TCD; STZ $2E; LDX #frame: a still figure of the
// five, from a cleared upload count, facing 0.
void still_of_five(CpuState *cpu, uint16_t page, uint16_t frame) {
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, page);
  rk_tcd(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjFacing));
  rk_ldx(cpu, frame);
}

// $0A:DE13 body: pages $0A00-$0700 with still frames, page $0600 with the
// running animation and the x velocity 2.0; D = $0000 at the end.
uint32_t five_figures(CpuState *cpu, const char *name) {
  constexpr uint32_t kStill = 5 + 3 + 2 + 4 + 3 + 8;
  RK_ENTER_AS(name, 0x0ADE13, kStill);
  still_of_five(cpu, 0x0A00, kFiguresFrame0A);
  RK_JSL_RET(0xDE1F, kCallee_84E88C, kStill);
  still_of_five(cpu, 0x0900, kFiguresFrame09);
  RK_JSL_RET(0xDE2F, kCallee_84E88C, kStill);
  still_of_five(cpu, 0x0800, kFiguresFrame08);
  RK_JSL_RET(0xDE3F, kCallee_84E88C, kStill);
  still_of_five(cpu, 0x0700, kFiguresFrame09);
  RK_JSL_RET(0xDE4F, kCallee_84E88C, 5 + 3 + 2 + 4 + 3 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, kLeadFigurePage);
  rk_tcd(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjFacing));
  animation_of(cpu, kFiguresSeqRunner, kFiguresDirRunner);
  RK_JSL_RET(0xDE62, kCallee_84E89C, 3 + 4 + 4 + 4 + 4 + 3 + 2 + 6);
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kObjVelX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjVelXFrac));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjVelY));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjVelYFrac));
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0xDE75);
}

// STZ $2E; LDX #frame_lo; CPY $22; STY $84E8: the rest of a still figure's
// bytes with 8-bit registers (the frame's high byte and the long call's
// first bytes read as a compare and a store into the ROM).
void still_tail_8bit(CpuState *cpu, uint8_t frame_lo) {
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjFacing));
  rk_ldx(cpu, frame_lo);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, 0x22)));
  rk_sty_at(cpu, rk_ea_abs(cpu, 0x84E8));
}

// $0A:DE13 with 8-bit registers: the page loads read LDA #$00 and the page
// number's byte as ASL A, ORA #$5B, PHP or ORA [$5B] (row 5's as ASL $5B),
// so D takes A's high byte and only the last figure's animation is
// started; the interpreter goes on at the high byte of LDA #$0002.
uint32_t five_figures_8bit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADE13,
              (4 + 2 + 2 + 2 + 3 + 2 + 3 + 4) + (4 + 2 + 2 + 3 + 2 + 3 + 4) + (4 + 2 + 3 + 2 + 3 + 2 + 3 + 4) +
                  (4 + 2 + 6 + 3 + 2 + 3 + 4) + (4 + 2 + 5 + 3 + 2 + 5 + 8));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));  // page $0A00
  rk_lda(cpu, 0x00);
  rk_asl_a(cpu);
  rk_tcd(cpu);
  still_tail_8bit(cpu, (uint8_t)kFiguresFrame0A);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));  // page $0900
  rk_lda(cpu, 0x00);
  rk_ora_imm(cpu, 0x5B);
  still_tail_8bit(cpu, (uint8_t)kFiguresFrame09);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));  // page $0800
  rk_lda(cpu, 0x00);
  rk_php(cpu);
  rk_tcd(cpu);
  still_tail_8bit(cpu, (uint8_t)kFiguresFrame08);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));  // page $0700
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dpindl(cpu, 0x5B));
  still_tail_8bit(cpu, (uint8_t)kFiguresFrame09);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));  // page $0600
  rk_lda(cpu, 0x00);
  rk_asl_at(cpu, rk_ea_dp(cpu, 0x5B));
  rk_stz_at(cpu, rk_ea_dp(cpu, kObjFacing));
  rk_lda(cpu, (uint8_t)kFiguresSeqRunner);
  rk_cmp_at(cpu, rk_ea_long(0xCF9FA0));
  RK_JSL_RET_WIDTHS(0xDE62, kCallee_84E89C, 1, 1, 2);
  rk_lda(cpu, 0x02);
  RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDE68);
}

// $0A:DE76 body: bits 0-8 of the page's +$02 := Y.
uint32_t first_character(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADE76, 3 + 7 + 2 + 7 + 6);
  rk_lda(cpu, kFiguresCharMask);
  rk_trb_at(cpu, rk_ea_dp(cpu, kObjTileWord));
  rk_tya(cpu);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kObjTileWord));
  RK_RTS(0xDE7E);
}

// $0A:DEA4 / $0A:DEB4 bodies: page $0500 and the five from $0B00, or page
// $0600 placed at x = $0080 with its still frame and the five from $0600,
// moved through the shift loop at $0A:DED3.
uint32_t shift_group(CpuState *cpu, const char *name, bool six) {
  RK_ENTER_AS(name, six ? 0x0ADEA4 : 0x0ADEB4, six ? 3 + 6 : 3 + 3 + 5 + 3 + 2 + 3 + 8);
  if (six) {
    rk_ldx(cpu, kFirstPlayerPage);
    RK_JSR_RET(0xDEA7, kCallee_8ADEE1, 3 + 3 + 4 + 2);
    rk_ldx(cpu, 0x0B00);
    rk_lda(cpu, kFiguresShiftPages);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFiguresCount));
    rk_branch_taken(cpu);  // BRA $DED3
  } else {
    rk_ldx(cpu, kLeadFigurePage);
    rk_lda(cpu, kFiguresRunnerX);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
    rk_lda(cpu, kLeadFigurePage);
    rk_tcd(cpu);
    rk_ldx(cpu, kFiguresFrameRunner);
    RK_JSL_RET(0xDEC3, kCallee_84E88C, 3 + 2 + 3 + 3 + 4);
    rk_lda(cpu, 0x0000);
    rk_tcd(cpu);
    rk_ldx(cpu, kLeadFigurePage);
    rk_lda(cpu, kFiguresShiftPages);
    rk_sta_at(cpu, rk_ea_dp(cpu, kFiguresCount));
  }
  for (;;) {
    RK_BLOCK(0x0ADED3, 6);
    RK_JSR_RET(0xDED3, kCallee_8ADEE1, 2 + 2 + 3 + 2 + 7 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageSize));
    rk_tax(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kFiguresCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);  // BNE $DED3
  }
  RK_BLOCK(0x0ADEE0, 6);
  RK_RTS(0xDEE0);
}

// $0A:DEE1 body: the x word of the page at X grows by 192 (no carry in,
// the carry out left in the flag).
uint32_t shift_page(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADEE1, 2 + 5 + 3 + 5 + 6);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kFiguresShift));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  RK_RTS(0xDEE9);
}

}  // namespace

// The line-up placement: both teams set up, team 1's eleven pages placed.
// $8A:D69C.
RECOMP_ROUTINE(bank_0A_D69C_M0X0) { return lineup_place(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D69C_M1X0) { return lineup_place(cpu, __func__); }

// The sprites of the six figures $0F00-$0B00 and $0500.
// $8A:DD75 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DD75_M0X0) { return six_figures(cpu, __func__); }

// The sprites of the five figures $0A00-$0600.
// $8A:DE13.
RECOMP_ROUTINE(bank_0A_DE13_M0X0) { return five_figures(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DE13_M1X1) { return five_figures_8bit(cpu, __func__); }

// A figure's first sprite character.
// $8A:DE76 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DE76_M0X0) { return first_character(cpu, __func__); }

// The six figures, or the five, moved 192 pixels right.
// $8A:DEA4 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DEA4_M0X0) { return shift_group(cpu, __func__, true); }
// $8A:DEB4: page $0500 and the five from $0B00, or page $0600 placed at
// x = $0080 with its still frame and the five from $0600, moved through the
// shift loop at $0A:DED3 (16-bit registers).
RECOMP_ROUTINE(bank_0A_DEB4_M0X0) { return shift_group(cpu, __func__, false); }

// One figure moved 192 pixels right.
// $8A:DEE1 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DEE1_M0X0) { return shift_page(cpu, __func__); }
