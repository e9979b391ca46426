// The home-ground and colour-clash flags of both team records: bit 0 of a
// control word marks the side away from its home ground (from the stadium
// base layout's home team), bits 3-4 the side that takes its second colours
// when the two teams' first colours clash.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/script/script_wram.h"            // kBaseLayout
#include "recomp/team_panels/team_panels_wram.h"  // kTeam1Id, kTeam2Id, kTeam2Control
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

// $98:FA2D body: bit 0 from the layout's home team, then on into $98:FA53.
// With 8-bit registers the mask's high byte ends it at $98:FA34.
uint32_t home_flags(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FA2D, 4 + 5 + 3 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, (uint8_t)kBaseLayout));
  rk_lda_at(cpu, rk_ea_absy(cpu, kHomeGrounds));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x98FA34);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  if (cpu->flag_z) {
    RK_BLOCK(0x18FA3A, 3 + 8 + 8 + 3);  // team 1 plays at home
    rk_lda(cpu, kAwayBit);
    rk_trb_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    rk_tsb_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FA45, 5 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Id));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x18FA4A, 3 + 8 + 8);  // team 2 plays at home
      rk_lda(cpu, kAwayBit);
      rk_tsb_at(cpu, rk_ea_abs(cpu, kTeam1Control));
      rk_trb_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    }
  }
  RK_JMP(CODE_98FA53_M0X0);  // runs on into the clash flags
}

// $98:FA53 body. With an 8-bit accumulator LDA #$18 ends at $98:FA55; with
// an 8-bit index LDY #$00 and the bytes of LDA $00A0,Y as ORA $A0B9 end at
// $98:FA61.
uint32_t clash_flags(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FA53, 3 + 8 + 8 + 3);
  rk_lda(cpu, kSecondColours);
  if (cpu->flag_m) RK_HAND_OVER(0x98FA55);
  rk_trb_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_trb_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  if (cpu->flag_x) {
    rk_ldy(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_abs(cpu, 0xA0B9));
    RK_HAND_OVER(0x98FA61);
  }
  rk_ldy(cpu, kTeam1Page);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordId));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kClashBytes));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpClash));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kClashBytes));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpClash));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // no clash
  } else {
    RK_BLOCK(0x18FA7D, 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kRecordControl));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);  // team 1 away: it changes
    } else {
      RK_BLOCK(0x18FA83, 3);
      rk_ldy(cpu, kTeam2Page);
    }
    RK_BLOCK(0x18FA86, 3 + 6 + 6);
    rk_lda(cpu, kSecondColours);
    rk_ora_at(cpu, rk_ea_absy(cpu, kRecordControl));
    rk_sta_at(cpu, rk_ea_absy(cpu, kRecordControl));
  }
  RK_BLOCK(0x18FA8F, 6);
  RK_RTL(0xFA8F);
}

}  // namespace

// The away flags from the stadium's home team, then the clash flags.
// $98:FA2D.
RECOMP_ROUTINE(CODE_98FA2D_M0X0) { return home_flags(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FA2D_M1X1) { return home_flags(cpu, __func__); }
// The second-colour flags of the side that changes on a clash.
// $98:FA53.
RECOMP_ROUTINE(CODE_98FA53_M0X0) { return clash_flags(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FA53_M0X1) { return clash_flags(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FA53_M1X1) { return clash_flags(cpu, __func__); }
