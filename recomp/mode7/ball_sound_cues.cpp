// The ball-position sound cues of a match frame: the zone cue, queued
// whenever the ball moves into another of three zones towards the end that
// the side in possession plays to (boundaries from a per-stadium table, $80
// of hysteresis), and the end cue, which starts when the held ball nears
// that end and stops when it falls back, with the halfway check that
// restores the stadium's base sound once the ball is back across the
// halfway band. The tables are read through the data bank.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

using namespace mode7_wram;

namespace {

constexpr uint32_t kCompetitionWordLong = 0x7E0000u | kCompetitionWord;
constexpr uint32_t kSituationLong = 0x7E0000u | kSituationIndex;  // the stored match situation's index
// The team record page of a player page (+$9A) and a team's control word
// (+$A4; bit 15 set: the low end is measured).
constexpr uint16_t kPlayerTeamPage = 0x009A;
constexpr uint16_t kTeamControl = 0x00A4;
constexpr uint16_t kCueHysteresis = 0x0080;
constexpr uint16_t kCueOffSound = 0x0010;
constexpr uint16_t kPlayPaused = 0x0007;  // the play-state word that holds the cues
constexpr uint16_t kFirstSpecialType = 0x0004;
// The 8-bit reset's misread long operand: the bytes of STA $17BE.
constexpr uint32_t kResetSbcOperand = 0x17BE8D;

// The per-frame step's early returns: the reset's RTL at $A4:B92D.
#define EARLY_RTL()        \
  RK_BLOCK(0x24B92D, 6);   \
  RK_RTL(0xB92D)

// The zone comparison at $A4:BA11 (the zone step's tail): a zone in direct
// page $00 other than the one last cued becomes the cued zone and queues
// its sound; the RTL at $A4:BA24.
#define ZONE_COMPARE()                                            \
  RK_BLOCK(0x24BA11, 4 + 5 + 2);                                  \
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpZone));                         \
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallZone));                      \
  if (cpu->flag_z) {                                              \
    rk_branch_taken(cpu);                                         \
    RK_BLOCK(0x24BA24, 6);                                        \
  } else {                                                        \
    RK_BLOCK(0x24BA18, 5 + 2 + 2 + 6);                            \
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallZone));                    \
    rk_asl_a(cpu);                                                \
    rk_tax(cpu);                                                  \
    rk_lda_at(cpu, rk_ea_absx(cpu, kZoneCueSounds));              \
    RK_JSL_RET(0xBA20, kCallee_80BF05, 6);                        \
  }                                                               \
  RK_RTL(0xBA24)

// The switch-off at $A4:BA75: sound command $10, the end cue off, then the
// zone comparison.
#define SWITCH_OFF()                                        \
  RK_BLOCK(0x24BA75, 3 + 8);                                \
  rk_lda(cpu, kCueOffSound);                                \
  RK_JSL_RET(0xBA78, kCallee_80BF05, 5 + 3);                \
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));          \
  ZONE_COMPARE()

// LDA #$0080 added to (CLC; ADC) or taken from (SEC; SBC) the accumulator,
// the boundary kept in direct page $10, then the ball's x compared with it.
inline void moved_boundary(CpuState *cpu, bool up) {
  if (up) {
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kCueHysteresis));
  } else {
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kCueHysteresis));
  }
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBoundary));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpBoundary));
}

uint32_t cue_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B921, 5 + 5 + 3 + 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallZone));
  RK_RTL(0xB92D);
}

uint32_t frame_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B92E, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(kCompetitionWordLong));
  rk_bit_imm(cpu, 0x1000);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24B937, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      EARLY_RTL();
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B93C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kFirstSpecialType);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    EARLY_RTL();
  }
  RK_BLOCK(0x24B944, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    EARLY_RTL();
  }
  RK_BLOCK(0x24B949, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_cmp_m(cpu, cpu->a, kPlayPaused);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    EARLY_RTL();
  }
  RK_BLOCK(0x24B951, 8);
  RK_JSL_RET(0xB951, kCallee_A4B9A3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    EARLY_RTL();
  }
  // An end cue is on: off while the ball lies in the middle band of
  // record 0's marks, whatever the stadium.
  RK_BLOCK(0x24B95A, 5 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_c) {
    RK_BLOCK(0x24B963, 5 + 2 + 3 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kZoneMarkTable + 6));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kCueHysteresis));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      EARLY_RTL();
    }
    RK_BLOCK(0x24B96F, 3);
    goto switch_off;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24B972, 5 + 2 + 3 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kZoneMarkTable + 2));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kCueHysteresis));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B96F, 3);
    goto switch_off;
  }
  RK_BLOCK(0x24B97E, 6);
  RK_RTL(0xB97E);
switch_off:
  SWITCH_OFF();
}

// The stored situations whose ball position gets a zone step.
uint32_t situation_entry(CpuState *cpu, const char *name) {
  static const uint16_t kOtherSituations[] = {0x0002, 0x0003, 0x0008, 0x0009};
  static const uint16_t kCompareSites[] = {0xB985, 0xB98A, 0xB98F, 0xB994};
  RK_ENTER_AS(name, 0x24B97F, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(kSituationLong));
  if (cpu->flag_z) goto run;
  for (int i = 0; i < 4; i++) {
    RK_BLOCK(0x240000u | kCompareSites[i], 3 + 2);
    rk_cmp_m(cpu, cpu->a, kOtherSituations[i]);
    if (cpu->flag_z) goto run;
  }
  RK_BLOCK(0x24B999, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x000B);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x24B99E, 8);
  goto call;
run:
  rk_branch_taken(cpu);
  RK_BLOCK(0x24B99E, 8);
call:
  RK_JSL_RET(0xB99E, kCallee_A4B9A3, 6);
  RK_RTL(0xB9A2);
done:
  RK_BLOCK(0x24B9A2, 6);
  RK_RTL(0xB9A2);
}

uint32_t zone_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B9A3, 8);
  RK_JSL_RET(0xB9A3, kCallee_A4BA81, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    RK_BLOCK(0x24B9AC, 5);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B9AF, 6 + 2 + 4 + 5 + 2 + 2 + 2 + 2 + 6 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPlayerTeamPage));
  rk_tax(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpZone));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamControl));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto high_end;
  }
  // The low end: zone 0 from the far mark w1 up, zone 1 from the near mark
  // w0 up, zone 2 below it.
  RK_BLOCK(0x24B9C1, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto zone_rtl;
  }
  RK_BLOCK(0x24B9C6, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallZone));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto low_far_plain;
  }
  RK_BLOCK(0x24B9CB, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto low_far_plain;
  }
  RK_BLOCK(0x24B9D0, 6 + 2 + 3 + 4 + 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kZoneMarkTable + 2));
  moved_boundary(cpu, true);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto zone_compare;
  }
  RK_BLOCK(0x24B9E0, 3);
  goto low_near;
low_far_plain:
  RK_BLOCK(0x24B9E2, 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kZoneMarkTable + 2));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto zone_compare;
  }
low_near:
  RK_BLOCK(0x24B9EA, 7 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpZone));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallZone));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto low_near_plain;
  }
  RK_BLOCK(0x24B9F4, 6 + 2 + 3 + 4 + 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kZoneMarkTable));
  moved_boundary(cpu, true);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto low_zone_two;
  }
  RK_BLOCK(0x24BA04, 3);
  goto switch_off;  // zone 1 right after zone 2
low_near_plain:
  RK_BLOCK(0x24BA07, 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kZoneMarkTable));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto zone_compare;
  }
low_zone_two:
  RK_BLOCK(0x24BA0F, 7);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpZone));
zone_compare:
  ZONE_COMPARE();
zone_rtl:
  RK_BLOCK(0x24BA24, 6);
  RK_RTL(0xBA24);
high_end:
  // The high end: zone 0 below the far mark w2, zone 1 below the near
  // mark w3, zone 2 from it up to the pitch length.
  RK_BLOCK(0x24BA25, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchLength));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto zone_rtl;
  }
  RK_BLOCK(0x24BA2D, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallZone));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto high_far_plain;
  }
  RK_BLOCK(0x24BA35, 6 + 2 + 3 + 4 + 5 + 4 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, kZoneMarkTable + 4));
  moved_boundary(cpu, false);
  goto high_far_test;
high_far_plain:
  RK_BLOCK(0x24BA45, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kZoneMarkTable + 4));
high_far_test:
  RK_BLOCK(0x24BA4B, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto zone_compare;
  }
  RK_BLOCK(0x24BA4D, 7 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpZone));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallZone));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto high_near_plain;
  }
  RK_BLOCK(0x24BA57, 6 + 2 + 3 + 4 + 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kZoneMarkTable + 6));
  moved_boundary(cpu, false);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto switch_off;  // zone 1 right after zone 2
  }
  RK_BLOCK(0x24BA67, 3);
  goto high_zone_two;
high_near_plain:
  RK_BLOCK(0x24BA69, 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kZoneMarkTable + 6));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto zone_compare;
  }
high_zone_two:
  RK_BLOCK(0x24BA71, 7 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpZone));
  goto zone_compare;
switch_off:
  SWITCH_OFF();
}

// $A4:BA81 with either width: the halfway check, then the early returns
// and the page and layout look-ups; from the control word on the widths
// part (8-bit: AND #$00 and BRA back onto a TXS).
uint32_t end_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BA81, 8);
  RK_JSL_RET(0xBA81, kCallee_A4BADC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto end_rtl;
  }
  RK_BLOCK(0x24BA8A, 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto end_rtl;
  }
  RK_BLOCK(0x24BA8F, 6 + 2 + 5 + 2 + 2 + 2 + 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPlayerTeamPage));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamControl));
  if (cpu->flag_m) {
    // AND #$00; BRA $A4:BA90; TXS, then the interpreter.
    rk_and_imm(cpu, 0x00);
    rk_branch_taken(cpu);
    RK_BLOCK(0x24BA90, 2);
    rk_txs(cpu);
    RK_HAND_OVER(0xA4BA91);
  }
  rk_and_imm(cpu, 0x8000);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto end_high;
  }
  // The low end: from below the low-end mark, with a ball not beyond it.
  RK_BLOCK(0x24BAA1, 2 + 2 + 5 + 2);
  rk_iny(cpu);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto end_rtl;
  }
  RK_BLOCK(0x24BAA8, 6 + 2);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kEndMarkTable));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto end_rtl;
  }
  RK_BLOCK(0x24BAAD, 8 + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
  rk_inc_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
cue_on:
  RK_BLOCK(0x24BAB3, 8 + 8 + 5 + 2 + 2 + 2 + 6 + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
  rk_inc_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  rk_dec_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kEndCueSounds));
  RK_JSL_RET(0xBAC2, kCallee_80BF05, 8);
  RK_JSL_RET(0xBAC6, kCallee_A4BB0D, 8);
  RK_JSL_RET(0xBACA, kCallee_80BF05, 6);
  RK_RTL(0xBACE);
end_rtl:
  RK_BLOCK(0x24BACE, 6);
  RK_RTL(0xBACE);
end_high:
  // The high end: from the high-end mark up.
  RK_BLOCK(0x24BACF, 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kEndMarkTable));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto end_rtl;
  }
  RK_BLOCK(0x24BAD7, 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
  goto cue_on;
}

// $A4:BADC with either width, as far as the 8-bit reading's CPY #$01.
uint32_t halfway(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BADC, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto halfway_rtl;
  }
  RK_BLOCK(0x24BAE1, 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_cmp_x(cpu, cpu->y, 0x0001);
  if (cpu->flag_x) RK_HAND_OVER(0xA4BAE7);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto low_side;
  }
  // A high-end cue: released at x <= H - $80.
  RK_BLOCK(0x24BAEA, 2 + 3 + 5 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kCueHysteresis));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto halfway_rtl;
  }
  RK_BLOCK(0x24BAF3, 3);
  goto release;
low_side:
  // A low-end cue: released at a non-negative x > H + $80.
  RK_BLOCK(0x24BAF5, 2 + 3 + 5 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kCueHysteresis));
  rk_bit_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto halfway_rtl;
  }
  RK_BLOCK(0x24BAFE, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto halfway_rtl;
  }
release:
  RK_BLOCK(0x24BB03, 5 + 5 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
  RK_JML_CALLEE(0x80, kCallee_80B2E2, 0x80B2E2);
halfway_rtl:
  RK_BLOCK(0x24BACE, 6);
  RK_RTL(0xBACE);
}

// $A4:BB0D with either width: A := the stadium's cue word, Y := 2L.
uint32_t stadium_cue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BB0D, 5 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kStadiumCueSounds));
  RK_RTL(0xBB15);
}

}  // namespace

// $A4:B921: reset of the cue state at the match set-up: no end cue, no
// pending halfway check, and a zone ($FFFF) that the next zone step cues.
RECOMP_ROUTINE(CODE_A4B921_M0X0) { return cue_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B921_M0X1) { return cue_reset(cpu, __func__); }
// With 8-bit registers: the low bytes cleared, then LDA #$FF and the
// subtraction that the high byte of LDA #$FFFF opens ($17BE is not written).
// $A4:B921 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4B921_M1X1) {
  RK_ENTER(0x24B921, 4 + 4 + 2 + 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
  rk_lda(cpu, 0xFF);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kResetSbcOperand));
  RK_RTL(0xB92D);
}
// $A4:B92E: the cues of one match frame.
RECOMP_ROUTINE(CODE_A4B92E_M0X0) { return frame_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B92E_M1X1) { RK_ENTER_HAND_OVER(0xA4B92E); }
// $A4:B97F: the zone step for a match started from a stored situation.
RECOMP_ROUTINE(CODE_A4B97F_M0X0) { return situation_entry(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B97F_M1X1) { RK_ENTER_HAND_OVER(0xA4B97F); }
// $A4:B9A3: the zone step, after the end-cue start.
RECOMP_ROUTINE(CODE_A4B9A3_M0X0) { return zone_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B9A3_M1X1) { RK_ENTER_HAND_OVER(0xA4B9A3); }
// $A4:BA81: the end-cue start, after the halfway check.
RECOMP_ROUTINE(CODE_A4BA81_M0X0) { return end_start(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BA81_M1X1) { return end_start(cpu, __func__); }
// $A4:BADC: the halfway check that releases an end cue.
RECOMP_ROUTINE(CODE_A4BADC_M0X0) { return halfway(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BADC_M1X1) { return halfway(cpu, __func__); }
// $A4:BB0D: the stadium's end-cue sound.
RECOMP_ROUTINE(CODE_A4BB0D_M0X0) { return stadium_cue(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BB0D_M1X1) { return stadium_cue(cpu, __func__); }
