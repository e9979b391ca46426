// The team colour set-up: before a screen or a match shows the two teams,
// each team's colour-data records of bank $89 are copied to the colour
// destinations their selectors name, chosen by the team number, the team's
// second-colour-set bit, the line-up and two option words, and one colour
// word per team is put straight into the working colour buffer. The code is
// written for 16-bit registers; the 8-bit variants decode the same bytes and
// hand over where they meet the high byte of a 16-bit immediate.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"  // kLineup ($7E:3F90), kLineupTeam2 ($7E:3FA4)
#include "recomp/presentation_sequence/competition_screens.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"  // kLowerSymbolSprite ($0AD0)
#include "recomp/script/script_wram.h"            // kMatchSetting ($1E4C), kMatchScene ($1E58)
#include "recomp/team_panels/team_panels_wram.h"  // kTeam1Id, kTeam2Id, kTeam1Control, kTeam2Control
#include "runtime/core/kit.h"

using namespace competition_screens;
using namespace presentation_sequence_wram;

// One team's pass of the colour body from its block at `b` (the block
// itself opened by the caller): the main record, the second colour set 86
// bytes on, to two selectors; the two optional records; the team's colour
// word. `next` is the cycle count of the block after the colour word's call.
#define TEAM_COLOUR_PASS(b, id, control, page, main1, main2, opt1, opt2, word, next) \
  rk_stz_at(cpu, rk_ea_dp(cpu, kColourSecondSet));                                    \
  rk_ldx_at(cpu, rk_ea_abs(cpu, id));                                                 \
  rk_lda_at(cpu, rk_ea_abs(cpu, control));                                            \
  rk_bit_imm(cpu, kSecondColourSet);                                                  \
  if (cpu->flag_m) RK_HAND_OVER(0x8B0000 | (uint16_t)((b) + 0x0A));                   \
  if (!cpu->flag_z) {                                                                 \
    RK_BLOCK(0x0B0000 | (uint16_t)((b) + 0x0D), 7 + 2 + 2 + 3 + 2);                   \
    rk_inc_at(cpu, rk_ea_dp(cpu, kColourSecondSet));                                  \
    rk_txa(cpu);                                                                      \
    rk_clc(cpu);                                                                      \
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSecondSetOffset));                          \
    rk_tax(cpu);                                                                      \
  } else {                                                                            \
    rk_branch_taken(cpu);                                                             \
  }                                                                                   \
  RK_BLOCK(0x0B0000 | (uint16_t)((b) + 0x15), 6 + 2 + 4 + 3 + 8);                     \
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourMainRecords));                               \
  rk_tay(cpu);                                                                        \
  rk_sty_at(cpu, rk_ea_dp(cpu, kColourRecord));                                       \
  rk_lda(cpu, (main1));                                                               \
  RK_JSL_RET((uint16_t)((b) + 0x1F), kCallee_8BD0EF, 4 + 3 + 8);                      \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kColourRecord));                                       \
  rk_lda(cpu, (main2));                                                               \
  RK_JSL_RET((uint16_t)((b) + 0x28), kCallee_8BD0EF, 5 + 6 + 2);                      \
  rk_ldx_at(cpu, rk_ea_abs(cpu, id));                                                 \
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourFirstExtra));                                \
  if (!cpu->flag_z) {                                                                 \
    RK_BLOCK(0x0B0000 | (uint16_t)((b) + 0x35), 2 + 3 + 8);                           \
    rk_tay(cpu);                                                                      \
    rk_lda(cpu, (opt1));                                                              \
    RK_JSL((uint16_t)((b) + 0x39), kCallee_8BD0EF);                                   \
  } else {                                                                            \
    rk_branch_taken(cpu);                                                             \
  }                                                                                   \
  RK_BLOCK(0x0B0000 | (uint16_t)((b) + 0x3D), 5 + 6 + 2);                             \
  rk_ldx_at(cpu, rk_ea_abs(cpu, id));                                                 \
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourSecondExtra));                               \
  if (!cpu->flag_z) {                                                                 \
    RK_BLOCK(0x0B0000 | (uint16_t)((b) + 0x46), 2 + 3 + 8);                           \
    rk_tay(cpu);                                                                      \
    rk_lda(cpu, (opt2));                                                              \
    RK_JSL((uint16_t)((b) + 0x4A), kCallee_8BD0EF);                                   \
  } else {                                                                            \
    rk_branch_taken(cpu);                                                             \
  }                                                                                   \
  RK_BLOCK(0x0B0000 | (uint16_t)((b) + 0x4E), 3 + 3 + 8);                             \
  rk_lda(cpu, (word));                                                                \
  rk_ldy(cpu, (page));                                                                \
  RK_JSL_RET((uint16_t)((b) + 0x54), kCallee_8BD151, next)

// The option record kept in $08 to one more selector.
#define OPTION_COLOUR_AGAIN(site, selector, next)  \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kColourRecord));    \
  rk_lda(cpu, (selector));                         \
  RK_JSL_RET((site), kCallee_8BD0EF, next)

namespace {

// $0B:CFAF body: the first per-team copy, the colour body, and the row move
// whose RTL returns to our caller.
uint32_t colour_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BCFAF, 8);
  RK_JSL_RET(0xCFAF, kCallee_A4920B, 8);
  RK_JSL_RET(0xCFB3, kCallee_8BCFBB, 4);
  RK_JML_CALLEE(0xA4, kCallee_A4BD28, 0xA4BD28);
}

// $0B:CFBB body: both teams' passes, the shared records $30/$34 with the
// line-up colour steps, the option colour block, then the option record by
// $1E4C to seven selectors. With an 8-bit accumulator the first team's BIT
// #$0008 reads short and the interpreter goes on at its high byte.
uint32_t colour_body(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BCFBB, cpu->flag_m ? 3 + (cpu->flag_x ? 4 : 5) + 4 + 2 : 4 + 5 + 5 + 3 + 2);
  TEAM_COLOUR_PASS(0xCFBB, kTeam1Id, kTeam1Control, kTeam1Page, 0x0010, 0x0014, 0x0020, 0x0022,
                   kTeam1ColourWord, 4 + 5 + 5 + 3 + 2);
  TEAM_COLOUR_PASS(0xD013, kTeam2Id, kTeam2Control, kTeam2Page, 0x0012, 0x0016, 0x0028, 0x002A,
                   kTeam2ColourWord, 5 + 6 + 2 + 3 + 8);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourSharedRecords));
  rk_tay(cpu);
  rk_lda(cpu, 0x0030);
  RK_JSL_RET(0xD076, kCallee_8BD0EF, 6 + 3 + 8);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kLineup));
  rk_ldy(cpu, 0x0000);
  // The line-up step's rest is the cartridge's: the widths it returns with
  // decide how the bytes after the call read.
  RK_JSL_RET_WIDTHS(0xD081, kCallee_8BD110, 0, 0, 5 + 6 + 2 + 3 + 8);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourSharedRecords));
  rk_tay(cpu);
  rk_lda(cpu, 0x0034);
  RK_JSL_RET(0xD090, kCallee_8BD0EF, 6 + 3 + 8);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kLineupTeam2));
  rk_ldy(cpu, 0x0004);
  RK_JSL_RET_WIDTHS(0xD09B, kCallee_8BD110, 0, 0, 8);
  RK_JSL_RET_WIDTHS(0xD09F, kCallee_8BD0F6, 0, 0, 5 + 2 + 2 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourByOption));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD0EE, 6);
    RK_RTL(0xD0EE);
  }
  RK_BLOCK(0x0BD0AE, 4 + 2 + 3 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kColourRecord));
  rk_tay(cpu);
  rk_lda(cpu, 0x0024);
  RK_JSL_RET(0xD0B4, kCallee_8BD0EF, 4 + 3 + 8);
  OPTION_COLOUR_AGAIN(0xD0BD, 0x0026, 4 + 3 + 8);
  OPTION_COLOUR_AGAIN(0xD0C6, 0x002C, 4 + 3 + 8);
  OPTION_COLOUR_AGAIN(0xD0CF, 0x002E, 4 + 3 + 8);
  OPTION_COLOUR_AGAIN(0xD0D8, 0x0032, 4 + 3 + 8);
  OPTION_COLOUR_AGAIN(0xD0E1, 0x0036, 4 + 3 + 8);
  OPTION_COLOUR_AGAIN(0xD0EA, 0x0038, 6);
  RK_RTL(0xD0EE);
}

// $0B:D0EF body: DB, X and Y pushed at the index width, then the colour
// copy, whose RTL pulls them and returns to our caller.
uint32_t colour_copy_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BD0EF, 3 + 2 * (cpu->flag_x ? 3 : 4) + 4);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  RK_JML_CALLEE(0x80, kCallee_80A4EF, 0x80A4EF);
}

// $0B:D0FF body: the record that $1E58 picks to selector $1C. With an 8-bit
// accumulator LDA #$001C reads short and the interpreter goes on.
uint32_t option_colour(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BD0FF, cpu->flag_m ? 4 + 2 + 2 + 5 + 2 : 5 + 2 + 2 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchScene));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourByScene));
  rk_tay(cpu);
  RK_BLOCK(0x0BD109, cpu->flag_m ? 2 : 3 + 4);
  rk_lda(cpu, 0x001C);
  if (cpu->flag_m) RK_HAND_OVER(0x8BD10B);
  RK_JML_CALLEE(0x8B, kCallee_8BD0EF, 0x8BD0EF);
}

// $0B:D151 body: the long pointer $08-$0A := $7E:A; the colour byte of the
// team at page Y (the second set's one byte on) picks a colour word of
// $89:832A, stored there unless the byte is 0. With an 8-bit accumulator
// LDA #$007E reads short and the interpreter goes on.
uint32_t colour_word(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BD151, cpu->flag_m ? 3 + 2 : 4 + 3 + 4 + 5 + 6 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kColourPointer));
  rk_lda(cpu, 0x007E);
  if (cpu->flag_m) RK_HAND_OVER(0x8BD155);
  rk_sta_at(cpu, rk_ea_dp(cpu, kColourPointerBank));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kTeamIdField));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamControlField));
  rk_bit_imm(cpu, kSecondColourSet);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BD163, 2);
    rk_inx(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD164, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourWordOffsets));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BD16D, 6);
    RK_RTL(0xD16D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD16E, 2 + 6 + 7 + 6);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourWords));
  rk_sta_at(cpu, rk_ea_dpindl(cpu, kColourPointer));
  RK_RTL(0xD175);
}

}  // namespace

// $0B:CFAF: load both teams' colours.
RECOMP_ROUTINE(CODE_8BCFAF_M0X0) { return colour_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BCFAF_M1X0) { return colour_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BCFAF_M1X1) { return colour_setup(cpu, __func__); }

// $0B:CFBB: the colour body.
RECOMP_ROUTINE(CODE_8BCFBB_M0X0) { return colour_body(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BCFBB_M1X0) { return colour_body(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BCFBB_M1X1) { return colour_body(cpu, __func__); }

// $0B:D0EF: copy the colour record at $89:Y to the destination selector A.
RECOMP_ROUTINE(CODE_8BD0EF_M0X0) { return colour_copy_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BD0EF_M1X1) { return colour_copy_entry(cpu, __func__); }

// $0B:D0FF: the colour record chosen by $1E58 to selector $1C.
RECOMP_ROUTINE(CODE_8BD0FF_M0X0) { return option_colour(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BD0FF_M1X1) { return option_colour(cpu, __func__); }

// $0B:D0F6 with 8-bit registers: LDY #$AE60 and ORA $7E:D855 read as LDY
// #$60, LDX $550F, CLD and ROR $0AD0,X, then $0B:D0FF's steps.
RECOMP_ROUTINE(CODE_8BD0F6_M1X1) {
  RK_ENTER(0x0BD0F6, 2 + 4 + 2 + 7);
  rk_ldy(cpu, 0x60);
  // $550F finds no device in the low banks: the open-bus byte is the
  // operand's high byte, fetched just before.
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xD0FA));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kOptionMisreadLoad));
  rk_cld(cpu);
  rk_ror_at(cpu, rk_ea_absx(cpu, kLowerSymbolSprite));
  RK_JMP(CODE_8BD0FF_M1X1);
}

// $0B:D110 with 8-bit registers: the slot offset Y kept, the line-up byte
// taken; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BD110_M1X1) {
  RK_ENTER(0x0BD110, 3 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kLineupSlot));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8BD114);
}

// $0B:D151: one team's colour word into the colour buffer at $7E:A.
RECOMP_ROUTINE(CODE_8BD151_M0X0) { return colour_word(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BD151_M1X1) { return colour_word(cpu, __func__); }
