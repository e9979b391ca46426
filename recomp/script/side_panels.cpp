// The menu screens' side panels: drawing record C of the current side (from
// a position, or from a value the script points at), the side's three
// header records, and both teams' 64-byte blocks, colours and graphics.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "port/wram/team_panels.h"

namespace {

constexpr uint32_t kRecordCTable = 0x82F7C3;  // per side: record C's address
constexpr uint32_t kGraphicTable = 0x82F3D4;  // per variant: record C's graphic word
constexpr uint32_t kBlockVram = 0x82F7F7;     // per side: VRAM word of the team block
constexpr uint32_t kColourTable = 0x81E7D8;   // per team: colour block designation
constexpr uint32_t kListWords = 0x81E730;     // per team: two words of the graphics list
constexpr uint16_t kListTemplate = 0xF7A4;    // bank $82: 23 bytes

// LDA SideIndex; ASL; TAX.
void side_times_two_x(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
}

// LDX team word; LDA colour table,X; TAY; LDA #slot; JSL $80:A4DF (block after).
#define TEAM_COLOUR(team, slot, site)             \
  rk_ldx_at(cpu, rk_ea_abs(cpu, (team)));         \
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourTable)); \
  rk_tay(cpu);                                    \
  rk_lda(cpu, (slot));                            \
  RK_JSL_RET(site, kCallee_80A4DF, 5 + 6 + 2 + 3 + 8)

// LDA team; ASL; TAX; the two list words into `first` and `second`.
void team_list_words(CpuState *cpu, uint16_t team, uint16_t first, uint16_t second) {
  rk_lda_at(cpu, rk_ea_abs(cpu, team));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kListWords));
  rk_sta_at(cpu, rk_ea_abs(cpu, first));
  rk_lda_at(cpu, rk_ea_longx(cpu, kListWords + 2));
  rk_sta_at(cpu, rk_ea_abs(cpu, second));
}

}  // namespace

// $85:A815: records C, A and B of the current side at x = $20, $30, $48, y = 8.
RECOMP_ROUTINE(CODE_85A815_M0X0) {
  RK_ENTER(0x05A815, 3 + 3 + 5 + 8);
  rk_ldx(cpu, 0x0020);
  rk_ldy(cpu, 0x0008);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  RK_JSL_RET(0xA81E, kCallee_85A83B, 3 + 3 + 5 + 8);
  rk_ldx(cpu, 0x0030);
  rk_ldy(cpu, 0x0008);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  RK_JSL_RET(0xA82B, kCallee_85A958, 3 + 3 + 5 + 3);
  rk_ldx(cpu, 0x0048);
  rk_ldy(cpu, 0x0008);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  RK_JMP(CODE_85A99D_M0X0);  // JMP $A99D: its RTL returns to this routine's caller
}

// $85:A83B: record C of the current side (or $1300 while ScreenFlags bit 2
// is set) at (X, Y); A = the record's address.
RECOMP_ROUTINE(CODE_85A83B_M0X0) {
  RK_ENTER(0x05A83B, 4 + 5 + 2 + 2 + 4 + 6 + 4 + 5 + 3 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, 0x00));
  side_times_two_x(cpu);
  rk_phd(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRecordCTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x02));
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlags));
  rk_and_imm(cpu, kScreenFlagFixedRecord);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A851, 3 + 4);
    rk_lda(cpu, kHeaderDrawRecord);
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x02));
  }
  RK_BLOCK(0x05A856, 4 + 2 + 5 + 2 + 5 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x02));
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  rk_asl_a(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, 0x0000));
  RK_JSL_RET(0xA860, kCallee_85A867, 2 + 5 + 6);
  rk_tdc(cpu);
  rk_pld(cpu);
  RK_RTL(0xA866);
}

// $85:A867: fills record C (D) for the side A / 2 from X and Y.
RECOMP_ROUTINE(CODE_85A867_M0X0) {
  RK_ENTER(0x05A867, 4 + 5 + 2 + 8);
  rk_pha(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDrawX));
  rk_tya(cpu);
  RK_JSL_RET(0xA86B, kCallee_859EC4, 5 + 8);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  RK_JSL_RET(0xA871, kCallee_85AB7A, 2 + 2 + 6 + 5 + 3 + 5 + 2);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kGraphicTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawGraphic));
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A884, 3);
    rk_lda(cpu, 0x0200);
  }
  RK_BLOCK(0x05A887, 4 + 5 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawAttribute));
  rk_pla(cpu);
  RK_RTL(0xA88A);
}

// $85:A88B: record C of the current side at (X, Y), its graphic chosen by
// the word at A (8 when not below the limit $167C).
RECOMP_ROUTINE(CODE_85A88B_M0X0) {
  RK_ENTER(0x05A88B, 4 + 4 + 5 + 2 + 2 + 4 + 6 + 2 + 5 + 4 + 2 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x02));
  rk_stx_at(cpu, rk_ea_dp(cpu, 0x00));
  side_times_two_x(cpu);
  rk_phd(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRecordCTable));
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawX));
  rk_tya(cpu);
  RK_JSL_RET(0xA8A0, kCallee_859EC4, 5 + 6 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, 0x0002));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kCompLimit));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A8AF, 3);
    rk_lda(cpu, 0x0008);
  }
  RK_BLOCK(0x05A8B2, 2 + 2 + 3 + 2 + 6 + 4 + 5 + 2 + 2 + 6 + 4 + 2 + 5 + 6);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x000A));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kGraphicTable - 0x0A));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawGraphic));
  side_times_two_x(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSideAttrTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDrawAttribute));
  rk_tdc(cpu);
  rk_pld(cpu);
  RK_RTL(0xA8CA);
}

// $85:A8CB: both sides' 64-byte team blocks of bank $7F to their VRAM.
RECOMP_ROUTINE(CODE_85A8CB_M0X0) {
  RK_ENTER(0x05A8CB, 3 + 4 + 3 + 5 + 8);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_ldx(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  RK_JSL_RET(0xA8D6, kCallee_85A8E0, 3 + 5);
  rk_ldx(cpu, 0x0002);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  RK_JMP(CODE_85A8E0_M0X0);  // runs on into $85:A8E0
}

// $85:A8E0: the block of team word A for side X / 2.
RECOMP_ROUTINE(CODE_85A8E0_M0X0) {
  RK_ENTER(0x05A8E0, 3 + 5 * 2 + 2 + 3 + 4 + 6 + 2 + 3 + 5 + 8);
  rk_and_imm(cpu, 0x00FF);
  for (int k = 0; k < 5; k++) rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBlockVram));
  rk_tay(cpu);
  rk_ldx(cpu, 0x0040);
  rk_pla(cpu);
  RK_JSL_RET(0xA8F6, kCallee_808E37, 6);
  RK_RTL(0xA8FA);
}

// $85:A8FB: both teams' colour blocks into slots $3C and $3E, then their
// graphics through the list built at $1202 from the template.
RECOMP_ROUTINE(CODE_85A8FB_M0X0) {
  RK_ENTER(0x05A8FB, 5 + 6 + 2 + 3 + 8);
  TEAM_COLOUR(kTeam1Id, 0x003C, 0xA906);
  TEAM_COLOUR(kTeam2Id, 0x003E, 0xA915);
  rk_phb(cpu);
  rk_lda(cpu, 0x0016);
  rk_ldx(cpu, kListTemplate);
  rk_ldy(cpu, kTeamList);
  RK_MVN(0xA923, 0x00, 0x82);
  rk_plb(cpu);
  team_list_words(cpu, kTeam1Id, kTeamList + 4, kTeamList + 9);
  team_list_words(cpu, kTeam2Id, kTeamList + 14, kTeamList + 19);
  rk_ldx(cpu, kTeamList);
  // JML $80:B527: the loader's RTL returns to this routine's caller.
  if (RecompFn loader = kCallee_80B527.variants.v[rk_variant(cpu)]) RK_JML(0x80, loader);
  RK_HAND_OVER(0x80B527);
}
