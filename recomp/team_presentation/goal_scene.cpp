// The goal scene of the cut-scene mode: the colours of the side shown (the
// side credited with the goal, or its opponent after an own goal) with the
// colour variant its team record asks for and the scorer's appearance, and
// the three layouts of the scene's display objects.
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/cutscene_presentation.h"
#include "recomp/team_presentation/colour_sequence.h"
#include "recomp/team_presentation/team_presentation_wram.h"

namespace {

// LDA #word; STA object + field: one field of a display object.
void object_word(CpuState *cpu, uint16_t at, uint16_t word) {
  rk_lda(cpu, word);
  rk_sta_at(cpu, rk_ea_abs(cpu, at));
}

// $0B:9098 body: the side shown, its colour variant and the appearance
// byte, then the team colour copy to destination set A. With 8-bit
// registers LDX #$0000 ends at its low byte and the interpreter goes on.
uint32_t goal_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9098, 3 + 5 + 4 + 4 + 3);
  rk_phb(cpu);
  rk_push16(cpu, kColourSourceBank);  // PEA $8800; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x8B90A0);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_lda_at(cpu, rk_ea_abs(cpu, kOwnGoal));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B90A9, 3 + 2);  // an own goal: the other side is shown
    rk_cmp_x(cpu, cpu->y, kTeam1Page);
    if (!cpu->flag_z) {
      RK_BLOCK(0x0B90AE, 3 + 3);
      rk_ldy(cpu, kTeam1Page);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0B90B3, 3);
      rk_ldy(cpu, kTeam2Page);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B90B6, 4 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpFirstExtra));
  RK_JSR_RET(0x90B8, kCallee_8B9198, 6 + 2 + 4 + 2 + 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecordTeam));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTeamTimes2));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpVariant));  // X2
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGoalOverride));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B90C9, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kGoalOverrideValue));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B90CC, 4 + 6);
  rk_pha(cpu);
  RK_JSR_RET(0x90CD, kCallee_8B91C2, 3 + 4 + 4 * 2 + 2 + 2 + 5 + 3 + 2 + 4 + 5 + 3 + 2);
  rk_and_imm(cpu, 0x00FF);  // the appearance byte
  rk_pha(cpu);
  for (int i = 0; i < 4; i++) rk_lsr_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);  // its high nibble x 2
  rk_pla(cpu);
  rk_and_imm(cpu, 0x000F);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLooksLow));
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSceneKind));
  rk_cmp_m(cpu, cpu->a, kLooksShiftFrom);
  if (!cpu->flag_c) {
    RK_BLOCK(0x0B90E9, 3);  // below $84: no shift
    rk_ldx(cpu, 0x0000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B90EC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalOverride));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B90F1, 5);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kGoalOverrideValue));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B90F4, 2 + 2 + 4 + 2 + 4 + 4 + 3 + 4 + 2);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpTeamTimes2));
  rk_tax(cpu);  // X1
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpShortCopy));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpDestSet));
  TEAM_COLOUR_SEQUENCE();  // runs on into $0B:90FD
}

// $0B:9198 body: Y = the side's block, X = 0; $1A := 2 when the side's
// control word has bit 4 (its set-up word is 2) or bit 3 (otherwise) set.
uint32_t variant_choice(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9198, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kTeam1Page);
  if (cpu->flag_z) {
    RK_BLOCK(0x0B919D, 6 + 3);
    rk_lda_at(cpu, rk_ea_long(0x7E0000u | kSideSetup1));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B91A3, 6);
    rk_lda_at(cpu, rk_ea_long(0x7E0000u | kSideSetup2));
  }
  RK_BLOCK(0x0B91A7, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_z) {
    RK_BLOCK(0x0B91AC, 6 + 3 + 3);
    rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecordControl));
    rk_and_imm(cpu, kVariantBitSetup2);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B91B4, 6 + 3);
    rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecordControl));
    rk_and_imm(cpu, kVariantBitOther);
  }
  RK_BLOCK(0x0B91BA, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B91BC, 3);
    rk_ldx(cpu, 0x0002);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B91BF, 4 + 6);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpVariant));
  RK_RTS(0x91C1);
}

// $0B:91C2 body: A := bytes 6-7 of the squad record [$14FC] AND $7F of the
// side in $1C; X := 10 x that index; Y := [$1C].
uint32_t appearance(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B91C2, 5 + 3 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSquadIndex));
  rk_and_imm(cpu, 0x007F);
  rk_ldy(cpu, 0x000A);
  RK_JSL_RET(0x91CB, kCallee_808AD8, 2 + 6 + 4 + 3 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kSquadRecord1 + kSquadLooksByte));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpFirstExtra));
  rk_cmp_x(cpu, cpu->y, kTeam1Page);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B91DB, 6);  // side 2
    rk_lda_at(cpu, rk_ea_longx(cpu, kSquadRecord2 + kSquadLooksByte));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B91DF, 6);
  RK_RTS(0x91DF);
}

// $0B:91E0 body: the layout routine of the low three bits of the scene kind,
// read from the jump table at $0B:91F3 and jumped to through $0000. With an
// 8-bit accumulator AND #$0007 ends at its low byte.
uint32_t three_way(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B91E0, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSceneKind));
  rk_and_imm(cpu, 0x0007);
  if (cpu->flag_m) RK_HAND_OVER(0x8B91E5);
  rk_phx(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kLayoutJumpTable));
  rk_plx(cpu);
  rk_dp_write16(cpu, 0x00, cpu->a);
  static const RkTarget kLayouts[] = {kCallee_8B91FF, kCallee_8B9262, kCallee_8B92AE};
  const uint16_t target = rk_rd16(cpu, rk_ea_long(0x000000));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0B91F0, kLayouts, 3);
}

// $0B:922E body: the three objects at y = A, x = $87, their attribute and
// flag words.
uint32_t placement(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B922E, 3 * 5 + 3 + 3 * 5 + 4 * (3 + 5) + 3 + 3 * 5 + 6);
  for (uint16_t obj : {kSceneObjectA, kSceneObjectB, kSceneObjectC})
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(obj + kSceneObjY)));
  rk_lda(cpu, kSceneObjectX);
  for (uint16_t obj : {kSceneObjectA, kSceneObjectB, kSceneObjectC})
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(obj + kSceneObjX)));
  object_word(cpu, kSceneObjectC + kSceneObjAttributes, 0x0000);
  object_word(cpu, kSceneObjectB + kSceneObjAttributes, 0x0400);
  object_word(cpu, kSceneObjectA + kSceneObjAttributes, 0x0200);
  rk_lda(cpu, kSceneObjectFlags);
  for (uint16_t obj : {kSceneObjectA, kSceneObjectB, kSceneObjectC})
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(obj + kSceneObjFlags)));
  RK_RTS(0x9261);
}

// $0B:91FF body: layout 1; counts in $14DE when there is no goal option and
// the match word $00A8 is 2 or more, then the placement at the y of bit 0.
uint32_t layout_1(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B91FF, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchGoal));
  if (cpu->flag_z) {
    RK_BLOCK(0x0B9204, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (cpu->flag_c) {
      RK_BLOCK(0x0B920C, 8);
      rk_inc_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B920F, 3 * (3 + 5) + 4 + 5 + 3 + 2 + 2 + 6 + 5);
  object_word(cpu, kSceneObjectA + kSceneObjDefinition, 0x401C);
  object_word(cpu, kSceneObjectB + kSceneObjDefinition, 0x404E);
  object_word(cpu, kSceneObjectC + kSceneObjDefinition, 0x4000);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSceneKind));
  rk_and_imm(cpu, 0x0001);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kLayout1Y));
  rk_plx(cpu);
  RK_JMP_CALLEE(kCallee_8B922E, 0x8B922E);  // runs on into the placement
}

// $0B:9262 body: layout 2 with the fourth object $0500. It tests layout 1's
// count condition and goes on the same way either way: $14DE is left alone.
uint32_t layout_2(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9262, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchGoal));
  if (cpu->flag_z) {
    RK_BLOCK(0x0B9267, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (cpu->flag_c) {
      RK_BLOCK(0x0B926F, 3);
      rk_branch_taken(cpu);  // BRA to the same place
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9271, 7 * (3 + 5) + 3 + 6);
  object_word(cpu, kSceneObjectD + kSceneObjDefinition, 0x4134);
  object_word(cpu, kSceneObjectD + kSceneObjX, kSceneObjectX);
  object_word(cpu, kSceneObjectD + kSceneObjY, 0x008F);
  object_word(cpu, kSceneObjectD + kSceneObjAttributes, 0x0600);
  object_word(cpu, kSceneObjectD + kSceneObjFlags, kSceneObjectFlags);
  object_word(cpu, kSceneObjectA + kSceneObjDefinition, 0x405E);
  object_word(cpu, kSceneObjectB + kSceneObjDefinition, 0x40A2);
  rk_lda(cpu, 0x008F);
  RK_JSR_RET(0x929E, kCallee_8B922E, 2 * (3 + 5) + 6);
  object_word(cpu, kSceneObjectB + kSceneObjAttributes, 0x0200);
  object_word(cpu, kSceneObjectA + kSceneObjAttributes, 0x0000);
  RK_RTS(0x92AD);
}

// $0B:92AE body: layout 3; object $0900's definition by the low appearance
// nibble in $14, or entry $1C for the credited side's teams $36-$39.
uint32_t layout_3(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B92AE, 2 * (3 + 5) + 5 + 6 + 4 + 3 + 2);
  object_word(cpu, kSceneObjectC + kSceneObjDefinition, 0x40FC);
  object_word(cpu, kSceneObjectA + kSceneObjDefinition, 0x4126);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGoalSide));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamRecordTeam));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpLooksLow));
  rk_cmp_m(cpu, cpu->a, 0x0036);
  if (cpu->flag_c) {
    RK_BLOCK(0x0B92C7, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x003A);
    if (!cpu->flag_c) {
      RK_BLOCK(0x0B92CC, 3);
      rk_ldy(cpu, 0x001C);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B92CF, 6 + 5 + 3 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayout3Definitions));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneObjectB + kSceneObjDefinition));
  rk_lda(cpu, 0x008B);
  RK_JSR_RET(0x92D8, kCallee_8B922E, 3 * (3 + 5) + 6);
  object_word(cpu, kSceneObjectC + kSceneObjAttributes, 0x0200);
  object_word(cpu, kSceneObjectB + kSceneObjAttributes, 0x0000);
  object_word(cpu, kSceneObjectA + kSceneObjAttributes, 0x0400);
  RK_RTS(0x92ED);
}

}  // namespace

// $0B:9098: the goal scene's colours of the side shown.
RECOMP_ROUTINE(CODE_8B9098_M0X0) { return goal_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B9098_M1X1) { return goal_step(cpu, __func__); }
// $0B:9198: the colour variant of the side shown.
RECOMP_ROUTINE(bank_0B_9198_M0X0) { return variant_choice(cpu, __func__); }
// $0B:91C2: the appearance word of the player the goal follow-up recorded.
RECOMP_ROUTINE(bank_0B_91C2_M0X0) { return appearance(cpu, __func__); }
// $0B:91E0: place the scene's display objects in the layout of the scene kind.
RECOMP_ROUTINE(bank_0B_91E0_M0X0) { return three_way(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_91E0_M1X1) { return three_way(cpu, __func__); }
// $0B:91FF: layout 1.
RECOMP_ROUTINE(bank_0B_91FF_M0X0) { return layout_1(cpu, __func__); }
// $0B:922E: the placement of the three objects.
RECOMP_ROUTINE(bank_0B_922E_M0X0) { return placement(cpu, __func__); }
// $0B:9262: layout 2.
RECOMP_ROUTINE(bank_0B_9262_M0X0) { return layout_2(cpu, __func__); }
// $0B:92AE: layout 3.
RECOMP_ROUTINE(bank_0B_92AE_M0X0) { return layout_3(cpu, __func__); }
