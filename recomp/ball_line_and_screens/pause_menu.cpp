// The pause menu over the pitch in play mode 8: two options of tile words
// from the data bank, a two-tile mark beside the option not chosen, a small
// graphics block, the sprite window (WOBJSEL) and three HDMA entries; the
// close blanks the texts, marks both positions and restores the play
// settings. Everything goes through the VRAM transfer queue.
#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"   // kShadowWobjsel
#include "recomp/modes/modes_wram.h"     // kPauseMenuRow
#include "recomp/script/script_wram.h"   // kMatchSetting
#include "runtime/core/kit.h"

using namespace pause_scene;

// Closes the menu: blank texts, both positions marked, four zero words in
// the column left of the marks, play window settings and channels back.
// $A4:A64A with 16-bit registers.
RECOMP_ROUTINE(CODE_A4A64A_M0X0) {
  RK_ENTER(0x24A64A, 3 + 4 + 8);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBlankTexts));
  RK_JSL_RET(0xA64F, kCallee_A4A734, 8);
  RK_JSL_RET(0xA653, kCallee_A4A69F, 3 + 8);
  rk_ldy(cpu, kCloseColumn);
  RK_JSL_RET(0xA65A, kCallee_808DE3, 3);
  rk_ldy(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x24A661, 3 + 8);
    rk_lda(cpu, 0x0000);
    RK_JSL_RET(0xA664, kCallee_808E17, 2 + 3 + 2);
    rk_iny(cpu);
    rk_cmp_x(cpu, cpu->y, kCloseColumnWords);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A66E, 8);
  RK_JSL_RET(0xA66E, kCallee_808E22, 3 + 5 + 3 + 8);
  rk_lda(cpu, kWobjselPlay);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowWobjsel));
  rk_ldy(cpu, kHdmaMenu);
  RK_JSL_RET(0xA67B, kCallee_808E8A, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kMenuKeepsChannels);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24A687, 3 + 8);
    rk_ldy(cpu, kHdmaPlayA);
    RK_JSL_RET(0xA68A, kCallee_808E70, 3 + 8);
    rk_ldy(cpu, kHdmaPlayB);
    RK_JSL_RET(0xA691, kCallee_808E70, 6);
    RK_RTL(0xA695);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A695, 6);
  RK_RTL(0xA695);
}

// The close with 8-bit registers: LDA #$0001 reads short.
// $A4:A64A with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A64A_M1X1) {
  RK_ENTER(0x24A64A, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0xA4A64C);
}

// Opens the menu: texts drawn, choice 0 marked, then the menu body.
// $A4:A696 with 16-bit registers.
RECOMP_ROUTINE(CODE_A4A696_M0X0) {
  RK_ENTER(0x24A696, 4 + 5 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpBlankTexts));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPauseMenuRow));
  RK_JSL(0xA69B, kCallee_A4A70A);
  RK_JMP(CODE_A4A69F_M0X0);  // runs on into the menu body
}

// The open with 8-bit registers: byte clears, the marks, then CMP #$0001
// reads short.
// $A4:A696 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A696_M1X1) {
  RK_ENTER(0x24A696, 3 + 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpBlankTexts));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPauseMenuRow));
  RK_JSL_RET_WIDTHS(0xA69B, kCallee_A4A70A, 1, 1, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kMenuKeepsChannels);
  RK_HAND_OVER(0xA4A6A4);
}

// The menu body: the play channels off (unless the match option keeps
// them), the four option rows, the graphics block, WOBJSEL and the menu's
// channel on.
// $A4:A69F with 16-bit registers.
RECOMP_ROUTINE(CODE_A4A69F_M0X0) {
  RK_ENTER(0x24A69F, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kMenuKeepsChannels);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24A6A7, 8);
    RK_JSL_RET(0xA6A7, kCallee_83AE74, 3 + 8);
    rk_ldy(cpu, kHdmaPlayA);
    RK_JSL_RET(0xA6AE, kCallee_808E8A, 3 + 8);
    rk_ldy(cpu, kHdmaPlayB);
    RK_JSL(0xA6B5, kCallee_808E8A);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A6B9, 3 + 3 + 6);
  rk_ldy(cpu, kMenuRow1a);
  rk_ldx(cpu, kOptionList1a);
  RK_JSR_RET(0xA6BF, kCallee_A4A785, 3 + 3 + 6);
  rk_ldy(cpu, kMenuRow1b);
  rk_ldx(cpu, kOptionList1b);
  RK_JSR_RET(0xA6C8, kCallee_A4A785, 3 + 3 + 6);
  rk_ldy(cpu, kMenuRow2a);
  rk_ldx(cpu, kOptionList2a);
  RK_JSR_RET(0xA6D1, kCallee_A4A785, 3 + 3 + 6);
  rk_ldy(cpu, kMenuRow2b);
  rk_ldx(cpu, kOptionList2b);
  RK_JSR_RET(0xA6DA, kCallee_A4A785, 3 + 4 + 3 + 3 + 3 + 8);
  rk_lda(cpu, kMenuBlockBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSourceBank));
  rk_lda(cpu, kMenuBlockSource);
  rk_ldx(cpu, kMenuBlockBytes);
  rk_ldy(cpu, kMenuBlockVram);
  RK_JSL_RET(0xA6EB, kCallee_808E37, 3 + 3 + 3 + 8);
  rk_lda(cpu, kMenuEmptyA);
  rk_ldx(cpu, kMenuEmptyX);
  rk_ldy(cpu, kMenuEmptyY);
  RK_JSL_RET(0xA6F8, kCallee_8598F7, 3 + 5 + 3 + 8);
  rk_lda(cpu, kWobjselMenu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowWobjsel));
  rk_ldy(cpu, kHdmaMenu);
  RK_JSL_RET(0xA705, kCallee_808E70, 6);
  RK_RTL(0xA709);
}

// The menu body with 8-bit registers: CMP #$0001 reads short.
// $A4:A69F with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A69F_M1X1) {
  RK_ENTER(0x24A69F, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, kMenuKeepsChannels);
  RK_HAND_OVER(0xA4A6A4);
}

// Both mark positions for the choice: the chosen option's position empty,
// the other's marked; any non-zero choice is the second option.
// $A4:A70A with 16-bit registers.
RECOMP_ROUTINE(CODE_A4A70A_M0X0) {
  RK_ENTER(0x24A70A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPauseMenuRow));
  if (cpu->flag_z) {
    RK_BLOCK(0x24A70F, 4 + 3 + 6);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
    rk_ldy(cpu, kMarkFirst);
    RK_JSR_RET(0xA714, kCallee_A4A741, 7 + 3 + 6);
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
    rk_ldy(cpu, kMarkSecond);
    RK_JSR_RET(0xA71C, kCallee_A4A741, 6);
    RK_RTL(0xA71F);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A720, 3 + 4 + 3 + 6);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
  rk_ldy(cpu, kMarkFirst);
  RK_JSR_RET(0xA728, kCallee_A4A741, 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
  RK_BLOCK(0x24A72D, 3 + 6);  // the shared tail
  rk_ldy(cpu, kMarkSecond);
  RK_JSR_RET(0xA730, kCallee_A4A741, 6);
  RK_RTL(0xA733);
}

// The marks with 8-bit registers. A zero byte choice reads the first
// position's LDY and JSR as LDY #$2C, EOR $4120,Y (no register answers
// there: the open-bus byte, the operand's high byte), LDA [$E6] and INC A,
// then the second's as LDY #$8C, EOR $4120,Y and LDA [$6B]; both paths meet
// at LDA #$01, where the interpreter goes on.
// $A4:A70A with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A70A_M1X1) {
  RK_ENTER(0x24A70A, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPauseMenuRow));
  if (cpu->flag_z) {
    RK_BLOCK(0x24A70F, 3 + 2 + 5 + 7 + 2 + 2 + 5 + 7);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
    rk_ldy(cpu, 0x2C);
    (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xA715));  // the operand's high byte
    rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_absy(cpu, kMarksStrayOperand))));
    rk_lda_at(cpu, rk_ea_dpindl(cpu, kDpMarksStrayA));
    rk_inc_a(cpu);
    rk_ldy(cpu, 0x8C);
    (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xA71D));
    rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_absy(cpu, kMarksStrayOperand))));
    rk_lda_at(cpu, rk_ea_dpindl(cpu, kDpMarksStrayB));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A720, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0xA4A722);
}

// Both mark positions as unchosen (the close).
// $A4:A734 with 16-bit registers.
RECOMP_ROUTINE(CODE_A4A734_M0X0) {
  RK_ENTER(0x24A734, 3 + 4 + 3 + 6);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
  rk_ldy(cpu, kMarkFirst);
  RK_JSR_RET(0xA73C, kCallee_A4A741, 3);
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A72D, 3 + 6);  // BRA to the tail of the marks
  rk_ldy(cpu, kMarkSecond);
  RK_JSR_RET(0xA730, kCallee_A4A741, 6);
  RK_RTL(0xA733);
}

// The unchosen marks with 8-bit registers: LDA #$0001 reads short.
// $A4:A734 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A734_M1X1) {
  RK_ENTER(0x24A734, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0xA4A736);
}

// One mark position at VRAM Y: a column entry of two words, the mark tiles
// when the flag is set, else zero words. Y comes back as the flag.
// $A4:A741 with 16-bit registers.
RECOMP_ROUTINE(bank_24_A741_M0X0) {
  RK_ENTER(0x24A741, 8);
  RK_JSL_RET(0xA741, kCallee_808DE3, 3 + 4 + 2);
  rk_lda(cpu, 0x0000);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x24A74C, 3);
    rk_lda(cpu, kMarkTileUpper);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A74F, 8);
  RK_JSL_RET(0xA74F, kCallee_808E17, 3 + 4 + 2);
  rk_lda(cpu, 0x0000);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpMarkFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x24A75A, 3);
    rk_lda(cpu, kMarkTileLower);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A75D, 8);
  RK_JSL_RET(0xA75D, kCallee_808E17, 8);
  RK_JSL_RET(0xA761, kCallee_808E22, 6);
  RK_RTS(0xA765);
}

namespace {

// $A4:A766 body: each team whose word +$D0 has bit $4000 gets its mark,
// team 1 first.
uint32_t team_marks(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A766, 3 + 5 + 3 + 2);
  rk_ldx(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamPageStatus));
  rk_bit_imm(cpu, kTeamMarkBit);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24A771, 8);
    RK_JSL(0xA771, kCallee_A49519);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A775, 3 + 5 + 3 + 2);
  rk_ldx(cpu, kTeam2Page);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamPageStatus));
  rk_bit_imm(cpu, kTeamMarkBit);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24A780, 8);
    RK_JSL(0xA780, kCallee_A49519);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A784, 6);
  RK_RTS(0xA784);
}

}  // namespace

// The teams' marks, redrawn when the match screen is rebuilt.
// $A4:A766 with 16-bit registers.
RECOMP_ROUTINE(bank_24_A766_M0X0) { return team_marks(cpu, __func__); }

// The teams' marks with 8-bit registers: LDX #$00, then ORA $D0BD from the
// page's high byte and the load's first bytes.
// $A4:A766 with 8-bit registers.
RECOMP_ROUTINE(bank_24_A766_M1X1) {
  RK_ENTER(0x24A766, 2 + 4);
  rk_ldx(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, kTeamsStrayOperand));
  RK_HAND_OVER(0xA4A76B);
}

// One option row at VRAM Y from the tile-word list at X (data bank, ended
// by $FFFF): each word ORed with $2000, or $2000 alone while the texts are
// blank.
// $A4:A785 with 16-bit registers.
RECOMP_ROUTINE(bank_24_A785_M0X0) {
  RK_ENTER(0x24A785, 4 + 8);
  rk_phx(cpu);
  RK_JSL_RET(0xA786, kCallee_808DE8, 5);
  rk_ply(cpu);
  for (;;) {
    RK_BLOCK(0x24A78B, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, kOptionListEnd);
    if (cpu->flag_z) break;
    RK_BLOCK(0x24A793, 4 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpBlankTexts));
    if (!cpu->flag_z) {
      RK_BLOCK(0x24A797, 3);
      rk_lda(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x24A79A, 3 + 8);
    rk_ora_imm(cpu, kOptionTileBase);
    RK_JSL_RET(0xA79D, kCallee_808E17, 2 + 2 + 3);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A7A5, 8);
  RK_JSL_RET(0xA7A5, kCallee_808E22, 6);
  RK_RTS(0xA7A9);
}
