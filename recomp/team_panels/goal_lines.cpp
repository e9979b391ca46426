// The lines of the goal list, three to a page: each line is wiped, then
// gets the credited player's name in tall characters (or the own-goal
// caption) in one of its two name fields, then the score after the goal
// and the time of the goal; everything goes through the VRAM transfer queue.
#include "recomp/common/kit_extra.h"
#include "recomp/tasks/tasks_wram.h"  // kTeamControlWord
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// Direct-page words of a line (D = 0 when the goal-list screens call it).
enum GoalLineDp : uint8_t {
  kDpCount = 0x08,       // characters to convert
  kDpZero = 0x0A,        // cleared
  kDpLineWord = 0x10,    // the line's word of the table $81:9481
  kDpTeam = 0x12,        // the credited player's TeamRecord page
  kDpField = 0x14,       // 0 first name field, 2 second
  kDpSquadBlock = 0x16,  // his squad block while the name's address is formed
  kDpRow = 0x1A,         // the row buffer the names are sent from
  kDpLine2 = 0x1C,       // the line x 2
};

constexpr uint16_t kGoalRecordSize = 0x0005;
constexpr uint16_t kOwnGoal = 0x0040;    // byte +0, bit 6
constexpr uint16_t kTeam2Goal = 0x0080;  // byte +0, bit 7

// LDA #word; STA at,Y: one word of the own-goal caption in the row buffer.
void caption_word(CpuState *cpu, uint16_t at, uint16_t word) {
  rk_lda(cpu, word);
  rk_sta_at(cpu, rk_ea_absy(cpu, at));
}

// LDA $7E:D6FE; TAY; LDA $7E:D700: the line x 4 and the record number for
// the score and time drawers.
void line_and_record(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kGoalLineRow));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kGoalLineRecord));
}

// $80:CDAE body: A = the goal record number, Y = the line (0-2). With an
// 8-bit index the interpreter goes on at the high byte of LDY #$0005.
uint32_t goal_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CDAE, 4 + 4 + 2 + 8);
  rk_phy(cpu);
  rk_pha(cpu);
  rk_tya(cpu);
  RK_JSL_RET(0xCDB1, kCallee_80CEEA, 5 + 5 + 6 + 4 + 2 + 2 + 4 + 5 + 2 + 6 + 5 + 3);
  rk_pla(cpu);
  rk_ply(cpu);
  rk_sta_at(cpu, rk_ea_long(0x7E0000 | kGoalLineRecord));
  rk_pha(cpu);
  rk_tya(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLine2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelSide));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_long(0x7E0000 | kGoalLineRow));
  rk_pla(cpu);
  rk_ldy(cpu, kGoalRecordSize);
  if (cpu->flag_x) RK_HAND_OVER(0x80CDCB);
  RK_JSL_RET(0xCDCC, kCallee_808AD8, 2 + 3 + 3 + 4 + 6 + 3 + 3 + 2);
  rk_tax(cpu);  // the record's byte offset (the multiply is 8 x 8 bits)
  rk_ldy(cpu, kSquadBlock1);
  rk_lda(cpu, kTeam1Page);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTeam));
  rk_lda_at(cpu, rk_ea_longx(cpu, kGoalRecords));
  rk_and_imm(cpu, 0x00FF);
  rk_bit_imm(cpu, kTeam2Goal);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00CDE5, 3 + 3 + 4);
    rk_ldy(cpu, kSquadBlock2);
    rk_ldx(cpu, kTeam2Page);
    rk_stx_at(cpu, rk_ea_dp(cpu, kDpTeam));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CDED, 5 + 4 + 3 + 6 + 4 + 2 + 4 + 4 + 6 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGoalLineFlags));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpSquadBlock));
  rk_and_imm(cpu, kRosterMask);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpSquadBlock));  // the shifts left the carry clear
  rk_tax(cpu);                                   // the name's address in bank $7E
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpField));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamControlWord));
  rk_and_imm(cpu, 0x8000);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00CE07, 7 + 7);  // the team's panel is the right one: second field
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpField));
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpField));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CE0B, 5 + 6 + 4 + 3 + 4 + 3 + 4 + 4 + 12 * 5 + 4 + 8);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSide));
  rk_lda_at(cpu, rk_ea_absy(cpu, kGoalLineWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLineWord));
  rk_ldy(cpu, kPanelRowUpper);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpRow));
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpSquadBlock));
  for (uint16_t k = 0; k < 4; k++) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kGoalLineWordsA + 2 * k)));
  for (uint16_t k = 0; k < 6; k++) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kGoalLineWordsB + 2 * k)));
  for (uint16_t k = 0; k < 2; k++) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kGoalLineWordsC + 2 * k)));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpZero));
  RK_JSL_RET(0xCE45, kCallee_80CE64, 6 + 2 + 6 + 8);
  line_and_record(cpu);
  RK_JSL_RET(0xCE52, kCallee_A48DED, 6 + 2 + 6 + 8);  // the score after the goal
  line_and_record(cpu);
  RK_JSL_RET(0xCE5F, kCallee_A48D51, 6);  // the time of the goal
  RK_RTL(0xCE63);
}

// $80:CE64 body: the name at $7E:X (or the own-goal caption) into the row
// buffer and its two rows to the line's name field, with the data bank $87
// for the font. With 8-bit A the interpreter goes on at the high byte of
// BIT #$0040.
uint32_t name_field(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CE64, 3 + 5 + 4 + 4 + 5 + 3 + 2);
  rk_phb(cpu);
  rk_push16(cpu, 0x8700);  // PEA $8700; PLB; PLB: DB = $87
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalLineFlags));
  rk_bit_imm(cpu, kOwnGoal);
  if (cpu->flag_m) RK_HAND_OVER(0x80CE6F);
  if (!cpu->flag_z) {
    // An own goal: the caption, and the name is not read.
    RK_BLOCK(0x00CE72, 3 + 13 * (3 + 6) + 3 * 6 + 3 + 3);
    rk_ldy(cpu, kPanelRowUpper);
    caption_word(cpu, 0x0000, 0x2050);
    caption_word(cpu, 0x0010, 0x2051);
    caption_word(cpu, 0x0002, 0x205D);
    caption_word(cpu, 0x0012, 0x205E);
    caption_word(cpu, 0x0004, 0x204E);
    caption_word(cpu, 0x0014, 0x204F);
    caption_word(cpu, 0x0006, 0x0000);
    rk_sta_at(cpu, rk_ea_absy(cpu, 0x0016));
    caption_word(cpu, 0x0008, 0x2040);
    caption_word(cpu, 0x0018, 0x2041);
    caption_word(cpu, 0x000A, 0x2050);
    caption_word(cpu, 0x001A, 0x2051);
    caption_word(cpu, 0x000C, 0x2035);
    caption_word(cpu, 0x001C, 0x2036);
    caption_word(cpu, 0x000E, 0x204A);
    caption_word(cpu, 0x001E, 0x204B);
    RK_BLOCK(0x00CED8, 4 + 2 + 2 + 4 + 2 + 6 + 2 + 8);  // JMP
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00CED5, 6);
    RK_JSR_RET(0xCED5, kCallee_80CC38, 4 + 2 + 2 + 4 + 2 + 6 + 2 + 8);
  }
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLine2));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpField));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x810000 | kGoalLineVram));
  rk_tay(cpu);
  RK_JSL_RET(0xCEE4, kCallee_80CB8E, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xCEE9);
}

// $80:CEEA body: the line's three rows from its first VRAM address, two
// eight-word runs each. With 8-bit A the interpreter goes on at the high
// byte of the first ADC #$0020.
uint32_t wipe_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CEEA, 2 + 2 + 2 + 6 + 4 + 6);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kGoalLineVram));
  rk_pha(cpu);
  RK_JSR_RET(0xCEF1, kCallee_80CF06, 5 + 2 + 3);
  rk_pla(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
  if (cpu->flag_m) RK_HAND_OVER(0x80CEF8);
  rk_pha(cpu);
  RK_JSR_RET(0xCEFA, kCallee_80CF06, 5 + 2 + 3 + 6);
  rk_pla(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0020));
  RK_JSR_RET(0xCF02, kCallee_80CF06, 6);
  RK_RTL(0xCF05);
}

// $80:CF06 body: eight words at A and eight at A + $10. With 8-bit A the
// interpreter goes on at the high byte of ADC #$0010.
uint32_t clear_pair(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CF06, 4 + 6);
  rk_pha(cpu);
  RK_JSR_RET(0xCF07, kCallee_80CF13, 5 + 2 + 3 + 6);
  rk_pla(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
  if (cpu->flag_m) RK_HAND_OVER(0x80CF0E);
  RK_JSR_RET(0xCF0F, kCallee_80CF13, 6);
  RK_RTS(0xCF12);
}

// $80:CF13 body: one queue entry of eight $0000 words at VRAM address A.
// With an 8-bit index the interpreter goes on at the high byte of LDY #$0008.
uint32_t clear_eight(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CF13, 2 + 8);
  rk_tay(cpu);
  RK_JSL_RET(0xCF14, kCallee_808DE8, 3 + 3);
  rk_ldy(cpu, 0x0008);
  if (cpu->flag_x) RK_HAND_OVER(0x80CF1A);
  rk_lda(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x00CF1E, 8);
    RK_JSL_RET(0xCF1E, kCallee_808E17, 2 + 2);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CF25, 8);
  RK_JSL_RET(0xCF25, kCallee_808E22, 6);
  RK_RTS(0xCF29);
}

}  // namespace

// $80:CDAE: draw one line of the goal list (A = goal record, Y = line).
RECOMP_ROUTINE(CODE_80CDAE_M0X0) { return goal_line(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CDAE_M1X1) { return goal_line(cpu, __func__); }
// $80:CE64: the line's name field: the credited player's name or the own-goal caption.
RECOMP_ROUTINE(CODE_80CE64_M0X0) { return name_field(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CE64_M1X1) { return name_field(cpu, __func__); }
// $80:CEEA: wipe the three rows of a line.
RECOMP_ROUTINE(CODE_80CEEA_M0X0) { return wipe_line(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CEEA_M1X1) { return wipe_line(cpu, __func__); }
// $80:CF06: clear two eight-word runs, $10 words apart.
RECOMP_ROUTINE(bank_00_CF06_M0X0) { return clear_pair(cpu, __func__); }
RECOMP_ROUTINE(bank_00_CF06_M1X1) { return clear_pair(cpu, __func__); }
// $80:CF13: clear eight words of video memory through the queue.
RECOMP_ROUTINE(bank_00_CF13_M0X0) { return clear_eight(cpu, __func__); }
RECOMP_ROUTINE(bank_00_CF13_M1X1) { return clear_eight(cpu, __func__); }
