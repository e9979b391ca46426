// The kick-off initialisation: player pages, random seed, stadium geometry,
// pitch boundary and scale words and the play words into their kick-off
// state, then either the ordinary road (four shared set-up steps and the
// set-up of the pending restart kind through the table $A4:D809) or the
// special match types' road, which sets up both teams itself.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_scene.h"

using namespace kickoff_scene;

// $A4:D7B7 (16-bit registers): the kick-off initialisation, called once by
// the set-up handler each time play is (re)started.
RECOMP_ROUTINE(CODE_A4D7B7_M0X0) {
  RK_ENTER(0x24D7B7, 8);
  // The callees return at the widths they were entered with; one that came
  // back at others would make the next immediates read short, so the
  // interpreter goes on at the return point then.
  RK_JSL_RET_WIDTHS(0xD7B7, kCallee_808830, 0, 0, 3 + 4);
  rk_lda(cpu, 0x0030);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpWord7C));
  RK_JSL_RET_WIDTHS(0xD7C0, kCallee_8583E5, 0, 0, 3 + 5 + 8);
  rk_lda(cpu, kFirstPlayerPage);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerPageCursor));
  RK_JSL_RET(0xD7CA, kCallee_A4E0B3, 8);  // the stadium constructor; $A4:D7CE is its return point
  RK_JSL_RET(0xD7CE, kCallee_8386BF, 8);
  RK_JSL_RET_WIDTHS(0xD7D2, kCallee_83CB5B, 0, 0, 3 + 8 + 8 + 6);
  rk_lda(cpu, kKickoffTeamBits);
  {
    RkEa e = rk_ea_abs(cpu, kTeam1Status);  // TRB $0DD0
    if (cpu->flag_m) rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
    else rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));
    e = rk_ea_abs(cpu, kTeam2Status);  // TRB $0ED0
    if (cpu->flag_m) rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
    else rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));
  }
  RK_JSR_RET(0xD7DF, kCallee_A4DA3A, 8);
  RK_JSL_RET_WIDTHS(0xD7E2, kCallee_A4E082, 0, 0, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialTypeFirst);
  if (cpu->flag_c) {
    RK_BLOCK(0x24D7ED, 3);  // JMP $D9A9
    RK_BLOCK(0x24D9A9, 5 + 5 + 8);
    rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
    rk_stz_at(cpu, rk_ea_abs(cpu, kGoalSequenceWord));
    RK_JSL_RET_WIDTHS(0xD9AF, kCallee_8CAB9F, 0, 0, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
    rk_cmp_m(cpu, cpu->a, kSpecialTypeFirst);
    if (!cpu->flag_z) {
      RK_BLOCK(0x24D9BB, 8);
      RK_JSL(0xD9BB, kCallee_85AA33);
    } else {
      rk_branch_taken(cpu);  // BEQ $D9BF
    }
    RK_BLOCK(0x24D9BF, 8);
    RK_JSL_RET(0xD9BF, kCallee_83C65C, 8);
    RK_JSL_RET(0xD9C3, kCallee_8CAE2C, 8);
    RK_JSL_RET(0xD9C7, kCallee_838080, 8);
    RK_JSL_RET(0xD9CB, kCallee_838000, 8);
    RK_JSL_RET(0xD9CF, kCallee_8380D9, 8);
    RK_JSL_RET(0xD9D3, kCallee_85A67A, 8);
    RK_JSL_RET(0xD9D7, kCallee_83C66D, 8);
    RK_JSL_RET(0xD9DB, kCallee_83C69A, 8);
    RK_JSL_RET(0xD9DF, kCallee_83C67A, 8);
    RK_JSL_RET(0xD9E3, kCallee_83C57E, 8);
    RK_JSL_RET(0xD9E7, kCallee_83CBF2, 8);
    RK_JSL_RET(0xD9EB, kCallee_83C3C3, 8);
    RK_JSL_RET(0xD9EF, kCallee_83C94F, 8);
    RK_JSL_RET(0xD9F3, kCallee_83CAB1, 8);
    RK_JSL_RET(0xD9F7, kCallee_83CC80, 8);
    RK_JSL_RET_WIDTHS(0xD9FB, kCallee_83CC28, 0, 0, 4 + 4 + 4 + 3 + 7 + 8);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpRestartKind));
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpDeferredKind));
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpRestartWord));
    rk_lda(cpu, 0x8000);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kDpPlayFlags));
    RK_JSL_RET(0xDA0A, kCallee_83CBE5, 8);
    RK_JSL_RET(0xDA0E, kCallee_83D4F2, 8);
    RK_JSL_RET(0xDA12, kCallee_83DF33, 8);
    RK_JSL_RET(0xDA16, kCallee_83CE43, 8);
    RK_JSL_RET(0xDA1A, kCallee_83CBC5, 8);
    RK_JSL_RET(0xDA1E, kCallee_A4A428, 8);
    RK_JSL_RET(0xDA22, kCallee_83C2EE, 8);
    RK_JSL_RET(0xDA26, kCallee_83CC5C, 8);
    RK_JSL_RET(0xDA2A, kCallee_83CD4D, 8);
    RK_JSL_RET(0xDA2E, kCallee_8CAE94, 8);
    RK_JSL_RET(0xDA32, kCallee_8CABBE, 4);
    RK_JML_CALLEE(0x83, kCallee_83CBB5, 0x83CBB5);  // its RTL returns to the set-up handler
  }
  rk_branch_taken(cpu);  // BCC $D7F0
  RK_BLOCK(0x24D7F0, 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpMatchType));
  RK_JSL_RET(0xD7F2, kCallee_838080, 8);
  RK_JSL_RET(0xD7F6, kCallee_838000, 8);
  RK_JSL_RET(0xD7FA, kCallee_8380D9, 8);
  RK_JSL_RET(0xD7FE, kCallee_85A67A, 4);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpRestartKind));
  // $A4:D804: the set-up dispatch (its bytes, run on into): the set-up of
  // the kind through the cartridge's table, read at every dispatch. A kind
  // past the table's 15 entries jumps wherever its word points; the
  // interpreter goes on there.
  RK_BLOCK(0x24D804, 2 + 2 + 6);
  rk_asl_a(cpu);
  rk_tax(cpu);
  static const RkTarget kSetups[] = {kCallee_A4D868, kCallee_A4D918, kCallee_A4D827, kCallee_A4D8AA,
                                     kCallee_A4D898, kCallee_A4D845, kCallee_A4D84B};
  const uint16_t target =
      rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kSetupTable + cpu->x)));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x24D806, kSetups, 7);
}

// $A4:D7B7 (8-bit registers): the page clear's 8-bit form and LDA #$30;
// the routine's code is laid out for 16-bit registers, so the interpreter
// goes on at the immediate's high byte.
RECOMP_ROUTINE(CODE_A4D7B7_M1X1) {
  RK_ENTER(0x24D7B7, 8);
  RK_JSL_RET_WIDTHS(0xD7B7, kCallee_808830, 1, 1, 2);
  rk_lda(cpu, 0x30);
  RK_HAND_OVER(0xA4D7BD);
}
