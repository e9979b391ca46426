// The score screen of the game mode $80:B2B4: the screen machine that runs
// one submode per frame through the handler table $8B:A302, the set-up
// submodes 0-5 (match effects stopped, screen cleared, graphics and team
// colours loaded, score panel and colour window, the fixed texts with both
// teams' statistics, the first rows of the goal list with the team objects,
// the window tables and the fade-in) and the closing submodes 6-8 (a pause,
// the wait for a button with the list scrolling, the fade-out and the next
// game mode), with the competition-table step the pause ends with.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/commentary/commentary_wram.h"        // kCommentaryMute
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control, kHdmaTableHalf
#include "recomp/kernel/kernel_wram.h"                // shadows, pads, kCommentaryWait, kBgScrollBlock, kBg2H/V
#include "recomp/kickoff/kickoff_wram.h"              // kPoolKeptWord ($1408), kCloseOptionWord
#include "recomp/modes/modes_wram.h"                  // kSubmode, kGoalSequenceWord, kBg3H, kBg3V
#include "recomp/scene/scene_wram.h"                  // kBg1V
#include "recomp/team_panels/team_panels_wram.h"      // kPanelHold, kTeam2Control
#include "recomp/team_presentation/team_presentation_wram.h"  // scores, kGoalEventCount, kMatchWordA8
#include "runtime/core/kit.h"
#include "recomp/match_passes/match_passes_wram_b.h"

namespace {

constexpr uint32_t kHandlerTable = 0x8BA302;
constexpr uint16_t kTextList = 0xF1DB;        // bank $81: text records, $FFFF ends
constexpr uint16_t kTextEnd = 0xFFFF;
constexpr uint16_t kTextAttribute = 0x2000;
constexpr uint16_t kObjectXTable = 0xF2B1;    // bank $81: x of a team object, by screen side
constexpr uint16_t kSideBit = 0x8000;
// Page-top object records of the two team objects.
constexpr uint16_t kHomeObject = 0x06A0;
constexpr uint16_t kObjectWord2 = 0x02, kObjectX = 0x08, kObjectY = 0x0C;
constexpr uint16_t kHomeObjectWord = 0xE886, kAwayObjectWord = 0xE88F;
constexpr uint16_t kHomeObjectAttribute = 0x0800, kAwayObjectAttribute = 0x0A00;  // +$02: palettes 4 and 5
constexpr uint16_t kObjectRow = 0x000C;
constexpr uint32_t kUpperBandHalf = 0x7E0000 | kHdmaTableHalf;
constexpr uint32_t kListHalf = 0x7E0000 | kListBandHalf;
constexpr uint32_t kLogCount = 0x7E0000 | kGoalLogCount;
constexpr uint32_t kCloseOption = 0x7E0000 | kCloseOptionWord;
constexpr uint16_t kRowsAtSetUp = 3;
constexpr uint16_t kLinesPerEntry = 0x0018;
constexpr uint16_t kPressButtons = 0xD0C0;    // B, Y, Start, A, X
constexpr uint16_t kSoundScore = 0x00EC, kSoundPlain = 0x000E;
constexpr uint16_t kModeNext = 0x000B;
constexpr uint16_t kKeptDraw = 0x000A, kKeptPlain = 0x0001;
constexpr uint16_t kDrawMatchWord = 3;
constexpr uint8_t kDpHandler = 0x00;
constexpr uint8_t kDpMatchWord = 0xA8;        // $00A8 as submode 7 reads it
constexpr uint8_t kDpSubmode = 0x72;

// The nine submodes the table's words name.
const RkTarget kHandlers[] = {kCallee_8BA314, kCallee_8BA32A, kCallee_8BA354, kCallee_8BA375, kCallee_8BA3B3,
                              kCallee_8BA3D5, kCallee_8BA4AE, kCallee_8BA4C6, kCallee_8BA51C};

// LDA field; EOR #$8000; STA field: the team's screen side swapped.
void swap_side(CpuState *cpu, uint16_t field) {
  rk_lda_at(cpu, rk_ea_abs(cpu, field));
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0x00) : rk_eor16(cpu, cpu->a, kSideBit));
  rk_sta_at(cpu, rk_ea_abs(cpu, field));
}

// $8B:A2F2 body: the submode's handler through the table, X kept.
uint32_t machine(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA2F2, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, kHandlerTable, kDpHandler);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0BA2FF, kHandlers, sizeof kHandlers / sizeof kHandlers[0]);
}

// $8B:A314 body: submode 0.
uint32_t match_effects_off(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA314, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelHold));
  RK_JSL_RET(0xA317, kCallee_86D464, 8);
  RK_JSL_RET(0xA31B, kCallee_808EAE, 8);
  RK_JSL_RET(0xA31F, kCallee_80881C, 5 + 6 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kGoalSequenceWord));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA329);
}

// $8B:A32A body: submode 1. The screen clear comes back with 16-bit
// registers in the game; other widths go on in the interpreter.
uint32_t screen_cleared(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA32A, 8);
  RK_JSL_RET_WIDTHS(0xA32A, kCallee_809F23, 0, 0, 8 * 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryMute));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3H));
  RK_JSL_RET(0xA346, kCallee_A49253, 3 + 5 + 6 + 6);
  rk_lda(cpu, 0x005A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA353);
}

// $8B:A354 body: submode 2. With 8-bit registers the bytes read LDX #$55,
// BIT #$22, AND [$B5] and BRA into the machine's STA $00 at $8B:A2FE.
uint32_t graphics_loaded(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA354, 3 + 8);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x55);
    rk_bit_imm(cpu, 0x22);
    rk_and_at(cpu, rk_ea_dpindl(cpu, 0xB5));
    rk_branch_taken(cpu);
    RK_HAND_OVER(0x8BA2FE);
  }
  rk_ldx(cpu, 0x8955);
  RK_JSL_RET(0xA357, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x8B4F);
  RK_JSL_RET(0xA35E, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x8B04);
  RK_JSL_RET(0xA365, kCallee_80B527, 8);
  RK_JSL_RET(0xA369, kCallee_A4920B, 8);
  RK_JSL_RET(0xA36D, kCallee_8BA890, 6 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA374);
}

// $8B:A375 body: submode 3. With an 8-bit accumulator LDA #$63 is
// followed by the immediate's high byte, where the interpreter goes on.
uint32_t panel_and_window(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA375, 8);
  RK_JSL_RET(0xA375, kCallee_8BA8B6, 8);
  RK_JSL_RET(0xA379, kCallee_809FB8, 8);
  RK_JSL_RET(0xA37D, kCallee_A48E58, 8);
  RK_JSL_RET(0xA381, kCallee_A49665, 6);
  RK_JSR_RET(0xA385, kCallee_8BA5A8, 3 + 5);
  rk_lda(cpu, 0x0063);
  if (cpu->flag_m) RK_HAND_OVER(0x8BA38A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_lda(cpu, 0x0010);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgwsel));
  rk_lda(cpu, 0x00A0);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowWobjsel));
  rk_lda(cpu, 0x0024);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowColdataR));
  rk_lda(cpu, 0x0043);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowColdataG));
  rk_lda(cpu, 0x0087);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowColdataB));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScoreTextRow));
  RK_RTL(0xA3B2);
}

// $8B:A3B3 body: submode 4, one text item a frame. With 8-bit registers
// CPX #$FF is followed by SBC $A9:0BF0,X (the immediate's high byte, the
// BEQ and its offset) before the interpreter goes on at $8B:A3C4.
uint32_t text_item(CpuState *cpu, const char *name, int narrow) {
  RK_ENTER_AS(name, 0x0BA3B3, 6);
  RK_JSR_RET_WIDTHS(0xA3B3, kCallee_8BA5F7, narrow, narrow, 5 + 2 + 2 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScoreTextRow));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kTextList));
  if (cpu->flag_x) {
    rk_cmp_x(cpu, cpu->x, 0xFF);
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0xA90BF0));
    RK_HAND_OVER(0x8BA3C4);
  }
  rk_cmp_x(cpu, cpu->x, kTextEnd);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA3C3, 3 + 8);
    rk_lda(cpu, kTextAttribute);
    RK_JSL_RET(0xA3C6, kCallee_80A022, 6 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kScoreTextRow));
    RK_RTL(0xA3CD);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BA3CE, 5 + 6 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScoreRowsDrawn));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA3D4);
}

// $8B:A3D5 body: submode 5. With 8-bit registers the count compare reads
// CMP #$03 before the immediate's high byte ($8B:A3EE); the set-up reads
// SBC #$02 over a BRK into the BPL, then LDA #$00 (negative) or LDY #$18
// before the high byte of its immediate ($8B:A408 or $8B:A40B).
uint32_t goal_rows_and_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA3D5, 6 + 5 + 2);
  rk_lda_at(cpu, rk_ea_long(kLogCount));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kScoreRowsDrawn));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA3DE, 5 + 2 + 8);
    rk_lda_at(cpu, rk_ea_abs(cpu, kScoreRowsDrawn));
    rk_tay(cpu);
    RK_JSL_RET(0xA3E2, kCallee_80CDAE, 8 + 5 + 3 + 2);
    rk_inc_at(cpu, rk_ea_abs(cpu, kScoreRowsDrawn));
    rk_lda_at(cpu, rk_ea_abs(cpu, kScoreRowsDrawn));
    rk_cmp_m(cpu, cpu->a, kRowsAtSetUp);
    if (cpu->flag_m) RK_HAND_OVER(0x8BA3EE);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BA3D4, 6);  // submode 4's RTL
      RK_RTL(0xA3D4);
    }
    RK_BLOCK(0x0BA3F1, 4 * 5 + 6 + 3 + 2);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA3F1, 4 * 5 + 6 + 3 + 2);
  }
  rk_stz_at(cpu, rk_ea_abs(cpu, kListRingLine));
  rk_stz_at(cpu, rk_ea_abs(cpu, kListScrollLine));
  rk_stz_at(cpu, rk_ea_abs(cpu, kListStepActive));
  rk_stz_at(cpu, rk_ea_abs(cpu, kListTopEntry));
  rk_lda_at(cpu, rk_ea_long(kLogCount));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0002));  // the carry is set by the compares
  if (cpu->flag_m) {
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BA409, 2);
      rk_ldy(cpu, 0x18);
      RK_HAND_OVER(0x8BA40B);
    }
    RK_BLOCK(0x0BA406, 2);
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x8BA408);
  }
  if (cpu->flag_n) {
    RK_BLOCK(0x0BA406, 3);
    rk_lda(cpu, 0x0000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA409, 3 + 8);
  rk_ldy(cpu, kLinesPerEntry);
  RK_JSL_RET(0xA40C, kCallee_808AD8, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kListScrollLimit));
  RK_JSR_RET(0xA413, kCallee_8BA713, 3 + 8);
  rk_ldy(cpu, 0x0010);
  RK_JSL_RET(0xA419, kCallee_808E70, 6 * (3 + 5) + 5);
  rk_lda(cpu, kHomeObjectWord);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeObject));
  rk_lda(cpu, kAwayObjectWord);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondObjectByte2));
  rk_lda(cpu, kObjectRow);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeObject + kObjectY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondObjectByte2 + kObjectY));
  rk_lda(cpu, kHomeObjectAttribute);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeObject + kObjectWord2));
  rk_lda(cpu, kAwayObjectAttribute);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondObjectByte2 + kObjectWord2));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSR_RET(0xA441, kCallee_8BA4A0, 5 + 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeObject + kObjectX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_JSR_RET(0xA44A, kCallee_8BA4A0, 5 + 3 + 6 + 3 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondObjectByte2 + kObjectX));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kUpperBandHalf));
  rk_ldx(cpu, 0xEF10);
  RK_JSR_RET(0xA45A, kCallee_8BA8C1, 3 + 6);
  rk_ldx(cpu, 0xEF30);
  RK_JSR_RET(0xA460, kCallee_8BA8C1, 3 + 8);
  rk_ldy(cpu, 0x000C);
  RK_JSL_RET(0xA466, kCallee_808E70, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(kLogCount));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA470, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kRowsAtSetUp);
    if (cpu->flag_c) {
      RK_BLOCK(0x0BA475, 6);
      RK_JSR(0xA475, kCallee_8BA933);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0BA478, 3 + 6 + 3 + 6);
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_long(kListHalf));
    rk_ldx(cpu, 0xEFF0);
    RK_JSR_RET(0xA482, kCallee_8BA8F8, 3 + 6);
    rk_ldx(cpu, 0xF010);
    RK_JSR_RET(0xA488, kCallee_8BA8F8, 3 + 8);
    rk_ldy(cpu, 0x0014);
    RK_JSL(0xA48E, kCallee_808E70);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA492, 8);
  RK_JSL_RET(0xA492, kCallee_80A2A3, 3 + 5 + 6 + 6);
  rk_lda(cpu, 0x0010);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScoreTimer));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xA49F);
}

// $8B:A4AE body: submode 6. With an 8-bit accumulator LDA #$30 is
// followed by the immediate's high byte ($8B:A4BB).
uint32_t pause_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA4AE, 6);
  RK_JSR_RET(0xA4AE, kCallee_8BA71A, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kScoreTimer));
  if (cpu->flag_n) {
    RK_BLOCK(0x0BA4B6, 5 + 3);
    rk_stz_at(cpu, rk_ea_abs(cpu, kScorePressed));
    rk_lda(cpu, 0x0030);
    if (cpu->flag_m) RK_HAND_OVER(0x8BA4BB);
    rk_sta_at(cpu, rk_ea_abs(cpu, kScoreTimer));
    RK_JSR_RET(0xA4BF, kCallee_8BA56C, 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA4C5, 6);
  RK_RTL(0xA4C5);
}

// $8B:A4D4: RTL.
#define WAIT_RTL()           \
  do {                       \
    RK_BLOCK(0x0BA4D4, 6);   \
    RK_RTL(0xA4D4);          \
  } while (0)
// $8B:A4D1: DEC $19A0, then that RTL.
#define WAIT_COUNT_RTL()                                      \
  do {                                                        \
    RK_BLOCK(0x0BA4D1, 6);                                    \
    rk_dec_at(cpu, rk_ea_abs(cpu, kScoreTimer));              \
    WAIT_RTL();                                               \
  } while (0)
// $8B:A50F: the fade-out, the timer of submode 8 and the next submode.
#define WAIT_FADE_RTL()                                       \
  do {                                                        \
    RK_BLOCK(0x0BA50F, 8);                                    \
    RK_JSL_RET(0xA50F, kCallee_80A294, 3 + 5 + 5 + 6);        \
    rk_lda(cpu, 0x0028);                                      \
    rk_sta_at(cpu, rk_ea_abs(cpu, kScoreTimer));              \
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpSubmode));                \
    RK_RTL(0xA51B);                                           \
  } while (0)

// $8B:A4C6 body: submode 7. With 8-bit registers the pad test reads AND
// #$C0 and BNE back to the countdown ($8B:A4D1), else SBC ($EE) and LDX
// $19,Y before the queue call; the sound choice reads LDA #$EC over the
// immediate's high byte and goes on in the interpreter at $8B:A4F2.
uint32_t button_wait(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA4C6, 6);
  RK_JSR_RET(0xA4C6, kCallee_8BA7E3, 6);
  RK_JSR_RET(0xA4C9, kCallee_8BA71A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScoreTimer));
  if (!cpu->flag_z) WAIT_COUNT_RTL();
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BA4D5, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScorePressed));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BA4DA, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressed));
    rk_and_imm(cpu, kPressButtons);
    if (cpu->flag_m) {
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        WAIT_COUNT_RTL();
      }
      RK_BLOCK(0x0BA4E1, 5 + 4 + 8);
      rk_sbc_at(cpu, rk_ea_dpind(cpu, 0xEE));
      rk_ldx_at(cpu, rk_ea_dpy(cpu, 0x19));
      RK_JSL_RET(0xA4E5, kCallee_86D46D, 6);
      RK_RTL(0xA4E9);
    }
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      WAIT_RTL();
    }
    RK_BLOCK(0x0BA4E2, 6 + 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kScorePressed));
    RK_JSL_RET(0xA4E5, kCallee_86D46D, 6);
    RK_RTL(0xA4E9);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BA4EA, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    WAIT_RTL();
  }
  RK_BLOCK(0x0BA4EF, 3 + 4 + 3 + 2);
  rk_lda(cpu, kSoundScore);
  if (cpu->flag_m) RK_HAND_OVER(0x8BA4F2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpMatchWord));
  rk_cmp_x(cpu, cpu->y, kDrawMatchWord);
  if (cpu->flag_c) {
    RK_BLOCK(0x0BA4F9, 5 + 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1Score));
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kTeam2Score)));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      WAIT_FADE_RTL();
    }
    RK_BLOCK(0x0BA501, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA503, 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BA508, 3);
      rk_lda(cpu, kSoundPlain);
    }
  }
  RK_BLOCK(0x0BA50B, 8);
  RK_JSL(0xA50B, kCallee_80BF05);
  WAIT_FADE_RTL();
}

// $8B:A51C body: submode 8. With an 8-bit accumulator CMP #$03 is followed
// by the immediate's high byte ($8B:A52A).
uint32_t fade_out_and_next(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA51C, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kScoreTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA542, 6);
    RK_RTL(0xA542);
  }
  RK_BLOCK(0x0BA521, 8);
  RK_JSL_RET(0xA521, kCallee_808EAE, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_cmp_m(cpu, cpu->a, kDrawMatchWord);
  if (cpu->flag_m) RK_HAND_OVER(0x8BA52A);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BA52D, 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
    if (cpu->flag_z) {
      RK_BLOCK(0x0BA535, 3 + 5 + 3 + 8);
      rk_lda(cpu, kKeptDraw);
      rk_sta_at(cpu, rk_ea_abs(cpu, kPoolKeptWord));
      rk_lda(cpu, kModeNext);
      RK_JSL_RET(0xA53E, kCallee_80B2F8, 6);
      RK_RTL(0xA542);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BA543, 3 + 8);
  rk_lda(cpu, kModeNext);
  RK_JSL_RET(0xA546, kCallee_80B2F8, 2 * (5 + 3 + 5) + 3 + 5 + 2);
  swap_side(cpu, kTeam1Control);
  swap_side(cpu, kTeam2Control);
  rk_lda(cpu, kKeptPlain);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA564, 6);
    rk_lda_at(cpu, rk_ea_long(kCloseOption));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA568, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPoolKeptWord));
  RK_RTL(0xA56B);
}

// $8B:A588 onwards: the finished match into the competition table.
#define TABLE_CALLS_RTS()                          \
  do {                                             \
    RK_JSL_RET(0xA588, kCallee_A4AD74, 8);         \
    RK_JSL_RET(0xA58C, kCallee_8B9FC3, 6);         \
    RK_RTS(0xA590);                                \
  } while (0)

}  // namespace

// The score screen's machine: one submode a frame.
// $8B:A2F2.
RECOMP_ROUTINE(CODE_8BA2F2_M0X0) { return machine(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BA2F2_M1X1) { return machine(cpu, __func__); }
// Submode 0: panel sequence, commentary, HDMA and sprites stopped.
// $8B:A314.
RECOMP_ROUTINE(bank_0B_A314_M0X0) { return match_effects_off(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A314_M1X1) { return match_effects_off(cpu, __func__); }
// Submode 1: screen cleared and dark, commentary off, scrolls cleared.
// $8B:A32A.
RECOMP_ROUTINE(bank_0B_A32A_M0X0) { return screen_cleared(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A32A_M1X1) { return screen_cleared(cpu, __func__); }
// Submode 2: the screen's graphics, both teams' colours, the palette script.
// $8B:A354.
RECOMP_ROUTINE(bank_0B_A354_M0X0) { return graphics_loaded(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A354_M1X1) { return graphics_loaded(cpu, __func__); }
// Submode 3: the option's resource, the score panel, the colour window.
// $8B:A375.
RECOMP_ROUTINE(bank_0B_A375_M0X0) { return panel_and_window(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A375_M1X1) { return panel_and_window(cpu, __func__); }
// Submode 4: one fixed text a frame with its statistics row.
// $8B:A3B3.
RECOMP_ROUTINE(bank_0B_A3B3_M0X0) { return text_item(cpu, __func__, 0); }
RECOMP_ROUTINE(bank_0B_A3B3_M1X1) { return text_item(cpu, __func__, 1); }
// Submode 5: goal rows 0-2, then the list, team objects, windows, fade-in.
// $8B:A3D5.
RECOMP_ROUTINE(bank_0B_A3D5_M0X0) { return goal_rows_and_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A3D5_M1X1) { return goal_rows_and_setup(cpu, __func__); }

// A team object's x by the screen side in bit 15 of A.
// $8B:A4A0 with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A4A0_M0X0) {
  RK_ENTER(0x0BA4A0, 3 + 3 + 2);
  rk_ldy(cpu, 0x0000);
  rk_bit_imm(cpu, kSideBit);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA4A8, 2 + 2);
    rk_iny(cpu);
    rk_iny(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA4AA, 5 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kObjectXTable));
  RK_RTS(0xA4AD);
}

// Submode 6: a pause with the list window, then the competition table.
// $8B:A4AE.
RECOMP_ROUTINE(bank_0B_A4AE_M0X0) { return pause_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A4AE_M1X1) { return pause_step(cpu, __func__); }
// Submode 7: the list scrolls; a button, silence, the sound and the fade-out.
// $8B:A4C6.
RECOMP_ROUTINE(bank_0B_A4C6_M0X0) { return button_wait(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A4C6_M1X1) { return button_wait(cpu, __func__); }
// Submode 8: the fade runs out; HDMA off and game mode $0B.
// $8B:A51C.
RECOMP_ROUTINE(bank_0B_A51C_M0X0) { return fade_out_and_next(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A51C_M1X1) { return fade_out_and_next(cpu, __func__); }

// The finished match into the competition table when $14DE is set.
// $8B:A56C with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A56C_M0X0) {
  RK_ENTER(0x0BA56C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA588, 8);
    TABLE_CALLS_RTS();
  }
  RK_BLOCK(0x0BA571, 6);
  RK_RTS(0xA571);
}
// The same table step from its second entry.
// $8B:A588 with 8-bit registers.
RECOMP_ROUTINE(bank_0B_A588_M1X1) {
  RK_ENTER(0x0BA588, 8);
  TABLE_CALLS_RTS();
}
