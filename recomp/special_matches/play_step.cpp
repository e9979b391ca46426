// The per-kind play step $0C:AB1B, run after the ball update in every play
// frame of a special match: for type 5 the kind's routine watches its aim
// (the markers of kind 0, ten team-mates in kind 1, a restart for team 1 in
// kind 3, the targets of kinds 2, 4 and 5) and stops play when a restart
// goes to team 2; the other type's kinds all run an empty step.
#include "recomp/special_matches/bank0c_steps.h"

using namespace bank0c_steps;

namespace {

constexpr uint16_t kCountedMark = 0x0008;   // bit 3 of +$6C: a counted team-mate
constexpr uint16_t kMarkSprite = 0xA13F;
constexpr uint16_t kTakenScreen = 0xF0F0;   // a taken marker leaves the screen
constexpr uint16_t kMarkerSound = 0x003E;
constexpr uint16_t kTargetBlink = 0x1000;

// $0C:AB1B: the kind routine of the match type through its table. With an
// 8-bit accumulator the compare with 5 reads one byte and the interpreter
// goes on at its high byte.
uint32_t play_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAB1B, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kTimedType);
  if (cpu->flag_m) RK_HAND_OVER(0x8CAB1F);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0CAB33, 6 + 2 + 2 + 6);
    rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind5)));
    rk_asl_a(cpu);
    rk_tax(cpu);
    const uint16_t kind = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kPlayKinds5 + cpu->x)));
    static const RkTarget kKinds[] = {kCallee_8CAB49, kCallee_8CAB50, kCallee_8CAB94, kCallee_8CAB7A};
    RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | kind, 0x0CAB39, kKinds, 4);
  }
  RK_BLOCK(0x0CAB22, 6 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialKind4)));
  rk_asl_a(cpu);
  rk_tax(cpu);
  const uint16_t kind = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kPlayKinds4 + cpu->x)));
  static const RkTarget kNone[] = {kCallee_8CAB48};
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | kind, 0x0CAB28, kNone, 1);
}

}  // namespace

// $8C:AB1B: the kind routine of the match type through its table.
RECOMP_ROUTINE(CODE_8CAB1B_M0X0) { return play_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CAB1B_M1X1) { return play_step(cpu, __func__); }

// $0C:AB48: the step of the type-4 kinds, which watches nothing.
RECOMP_ROUTINE(bank_0C_AB48_M0X0) {
  RK_ENTER(0x0CAB48, 6);
  RK_RTL(0xAB48);
}

// $0C:AB49 (type 5, kind 0): the stop test, then the marker sweep.
RECOMP_ROUTINE(bank_0C_AB49_M0X0) {
  RK_ENTER(0x0CAB49, 6);
  RK_JSR_RET(0xAB49, kCallee_8CAF65, 6);
  RK_JSR_RET(0xAB4C, kCallee_8CAF25, 6);
  RK_RTL(0xAB4F);
}

// $0C:AB50 (type 5, kind 1): every team-1 page that starts a play phase is
// counted once; the tenth sets the result word.
RECOMP_ROUTINE(bank_0C_AB50_M0X0) {
  RK_ENTER(0x0CAB50, 6);
  RK_JSR_RET(0xAB50, kCallee_8CAF65, 4 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAB57, 3 + 2);
  rk_cmp_x(cpu, cpu->x, kTeam2FirstPage);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAB5C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageFlags));
  rk_bit_imm(cpu, kCountedMark);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAB63, 3 + 5 + 3 + 5 + 8 + 2);
  rk_ora_imm(cpu, kCountedMark);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageFlags));
  rk_lda(cpu, kMarkSprite);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageSprite5C));
  rk_dec_at(cpu, rk_ea_abs(cpu, kMatesLeft));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAB72, 3 + 6);
  rk_lda(cpu, 1);
  rk_sta_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
done:
  RK_BLOCK(0x0CAB79, 6);
  RK_RTL(0xAB79);
}

// $0C:AB7A (type 5, kind 3): a restart given to team 1 reaches the aim;
// only after that does one given to team 2 stop play.
RECOMP_ROUTINE(bank_0C_AB7A_M0X0) {
  RK_ENTER(0x0CAB7A, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0CAB80, 6);
    RK_JSR(0xAB80, kCallee_8CAF65);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAB83, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAB87, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kTeam2FirstPage);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAB8C, 3 + 6);
  rk_lda(cpu, 1);
  rk_sta_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
done:
  RK_BLOCK(0x0CAB93, 6);
  RK_RTL(0xAB93);
}

// $0C:AB94 (type 5, kinds 2, 4 and 5): the stop test, the target test and
// the targets' blink.
RECOMP_ROUTINE(bank_0C_AB94_M0X0) {
  RK_ENTER(0x0CAB94, 6);
  RK_JSR_RET(0xAB94, kCallee_8CAF65, 8);
  RK_JSL_RET(0xAB97, kCallee_83F2EB, 6);
  RK_JSR_RET(0xAB9B, kCallee_8CAF76, 6);
  RK_RTL(0xAB9E);
}

// $0C:AF25: the marker sweep: while play runs, every standing marker that
// the player on page $0F00 touches falls, with its sound; the last one sets
// the result word.
RECOMP_ROUTINE(bank_0C_AF25_M0X0) {
  RK_ENTER(0x0CAF25, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAF29, 4 + 3 + 2);
  rk_phd(cpu);
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
page:
  RK_BLOCK(0x0CAF2E, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageSprite));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto next;
  }
  RK_BLOCK(0x0CAF32, 3 + 3 + 8);
  rk_ldx(cpu, kTeam1LastPage);
  rk_ldy(cpu, kMarkerBox);
  RK_JSL_RET(0xAF38, kCallee_84E921, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto next;
  }
  RK_BLOCK(0x0CAF3E, 3 + 8);
  rk_ldy(cpu, kMarkerSound);
  RK_JSL_RET(0xAF41, kCallee_80D5D3, 5 + 3 + 5 + 8 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageSprite));
  rk_lda(cpu, kTakenScreen);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageScreen));
  rk_dec_at(cpu, rk_ea_abs(cpu, kMarkersLeft));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto next;
  }
  RK_BLOCK(0x0CAF51, 3 + 6);
  rk_lda(cpu, 1);
  rk_sta_at(cpu, rk_ea_long(wram7e(kSpecialResult)));
next:
  RK_BLOCK(0x0CAF58, 2 + 2 + 3 + 2 + 3 + 2);
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
  rk_tcd(cpu);
  rk_cmp_m(cpu, cpu->a, kMarkerEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto page;
  }
  RK_BLOCK(0x0CAF63, 5);
  rk_pld(cpu);
done:
  RK_BLOCK(0x0CAF64, 6);
  RK_RTS(0xAF64);
}

// $0C:AF65: the stop test: a restart given to a team-2 page stops play.
RECOMP_ROUTINE(bank_0C_AF65_M0X0) {
  RK_ENTER(0x0CAF65, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAF69, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kTeam2FirstPage);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CAF6E, 3 + 4 + 4);
  rk_lda(cpu, 1);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchStateB6));
done:
  RK_BLOCK(0x0CAF75, 6);
  RK_RTS(0xAF75);
}

// $0C:AF76: the targets' blink, bit 12 of both target objects' +$10.
RECOMP_ROUTINE(bank_0C_AF76_M0X0) {
  RK_ENTER(0x0CAF76, 5 + 3 + 5 + 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTargetSprite1));
  rk_set_am(cpu, rk_eor16(cpu, cpu->a, kTargetBlink));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTargetSprite1));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTargetSprite2));
  rk_set_am(cpu, rk_eor16(cpu, cpu->a, kTargetBlink));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTargetSprite2));
  RK_RTS(0xAF88);
}
