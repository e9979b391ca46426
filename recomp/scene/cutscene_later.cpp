// The cut-scene mode's later screens: the background fill and the scene's
// palette script, the goal scene's set-up, the numbers and sprite objects,
// the scene itself with its hold and fade-out, the end of the fade with the
// stadium layout restored, the teams and the ball set up again, and the
// stadium scene with the switch to the next game mode.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/cutscene.h"

namespace {

// The number objects whose word +$0C the numbers screen overwrites, in the
// order it stores them.
constexpr uint16_t kNumberObjectAttr = 0x0C;
constexpr uint16_t kNumberObjects[5] = {0x09A0, 0x09D0, 0x07A0, 0x08A0, 0x05A0};

// The per-frame tail $0B:8F8C: the animated-tile step, the flow scripts, the
// commentary director, RTL.
#define CUTSCENE_FRAME_TAIL_RTL(m, x)                                \
  RK_BLOCK(0x0B8F8C, 8);                                             \
  RK_JSL_RET_WIDTHS(0x8F8C, kCallee_83BA01, (m), (x), 8);            \
  RK_JSL_RET_WIDTHS(0x8F90, kCallee_83BE16, (m), (x), 8);            \
  RK_JSL_RET_WIDTHS(0x8F94, kCallee_86D4B9, (m), (x), 6);            \
  RK_RTL(0x8F98)

// $0B:8ED6 body. With 8-bit A the AND #$0001 reads short and the
// interpreter goes on at $0B:8EE5.
uint32_t fill_and_palette(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8ED6, 8);
  RK_JSL_RET_WIDTHS(0x8ED6, kCallee_8B8BED, m, x, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // the fill goes on next frame
    RK_BLOCK(0x0B8EF7, 6);
    RK_RTL(0x8EF7);
  }
  RK_BLOCK(0x0B8EDC, 8);
  RK_JSL_RET_WIDTHS(0x8EDC, kCallee_83B9E7, m, x, 5 + 3 + 2 + 2 + 5 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneKind));
  rk_and_imm(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x8B8EE5);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kScenePaletteScripts));
  rk_tay(cpu);
  RK_JSL_RET_WIDTHS(0x8EEC, kCallee_80A34A, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8EF0, kCallee_83B9C9, m, x, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_BLOCK(0x0B8EF7, 6);
  RK_RTL(0x8EF7);
}

// $0B:8EF8 body. With 8-bit registers LDY #$A2C2 reads as LDY #$C2,
// LDX #$A9 and CLC, and the interpreter goes on at $0B:8F10.
uint32_t goal_setup(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8EF8, 8);
  RK_JSL_RET_WIDTHS(0x8EF8, kCallee_8B9098, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8EFC, kCallee_A4BFF5, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8F00, kCallee_83B949, m, x, 6);
  RK_JSR_RET_WIDTHS(0x8F04, kCallee_8B91E0, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8F07, kCallee_8B8FFF, m, x, cpu->flag_x ? 2 + 2 + 2 : 3 + 3 + 8);
  rk_ldy(cpu, 0xA2C2);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0xA9);
    rk_clc(cpu);
    RK_HAND_OVER(0x8B8F10);
  }
  rk_lda(cpu, 0x0018);
  RK_JSL_RET_WIDTHS(0x8F11, kCallee_A4922A, m, x, 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCutsceneLayoutSave));
  RK_JSL_RET_WIDTHS(0x8F18, kCallee_83B3B5, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8F1C, kCallee_80A310, m, x, 3);
  rk_branch_taken(cpu);  // BRA $8F68
  CUTSCENE_ADVANCE_RTL();
}

// $0B:8F22 body. With 8-bit A the LDA #$0027 reads short and the
// interpreter goes on at $0B:8F30.
uint32_t numbers_and_sprites(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8F22, 8);
  RK_JSL_RET_WIDTHS(0x8F22, kCallee_83BE16, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8F26, kCallee_83B9F8, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8F2A, kCallee_83C201, m, x, 3 + 5 * 5 + 8);
  rk_lda(cpu, 0x0027);
  if (cpu->flag_m) RK_HAND_OVER(0x8B8F30);
  for (uint16_t object : kNumberObjects) rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(object + kNumberObjectAttr)));
  RK_JSL_RET_WIDTHS(0x8F40, kCallee_8B92EE, m, x, 3 + 5 + 3 + 5 + 3 + 5 + 5 + 3 + 3 + 2);
  rk_lda(cpu, 0x00F0);
  rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
  rk_lda(cpu, 0x0010);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCutsceneDelay));
  rk_lda(cpu, 0x000F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneKind));
  rk_and_imm(cpu, 0x0007);
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // kinds 0 and 1: no sound
    CUTSCENE_ADVANCE_RTL();
  }
  RK_BLOCK(0x0B8F61, 3 + 8);
  rk_lda(cpu, 0x004F);
  RK_JSL_RET_WIDTHS(0x8F64, kCallee_80BF05, m, x, 8 + 6);  // returns into the advance tail
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0x8F6B);
}

// $0B:8F6C body: the sprite objects' step; after the delay the hold counts
// down while no commentary event is queued; its end starts the fade-out.
// With 8-bit A the LDA #$0020 reads short and the interpreter goes on at
// $0B:8F85.
uint32_t scene_play(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8F6C, 8);
  RK_JSL_RET_WIDTHS(0x8F6C, kCallee_8B9325, m, x, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kCutsceneDelay));
  if (cpu->flag_n) {
    RK_BLOCK(0x0B8F75, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryQueueHead));
    if (cpu->flag_z) {
      RK_BLOCK(0x0B8F7A, 8 + 2);
      rk_dec_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
      if (cpu->flag_n) {
        RK_BLOCK(0x0B8F7F, 8);
        RK_JSL_RET_WIDTHS(0x8F7F, kCallee_80A294, m, x, 3 + 5 + 8);
        rk_lda(cpu, 0x0020);
        if (cpu->flag_m) RK_HAND_OVER(0x8B8F85);
        rk_sta_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
        rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);  // a commentary event holds the scene
    }
  } else {
    rk_branch_taken(cpu);
  }
  CUTSCENE_FRAME_TAIL_RTL(m, x);
}

// $0B:8F99 body: the per-frame tail while the countdown lasts; then dark
// screen, event word cleared, the stadium layout back and its tile maps.
uint32_t fade_end(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8F99, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kModeWorkArea));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    CUTSCENE_FRAME_TAIL_RTL(m, x);
  }
  RK_BLOCK(0x0B8F9E, 5 + 5 + 5 + 5 + 8 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_stz_at(cpu, rk_ea_abs(cpu, kEventSceneKind));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCutsceneLayoutSave));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_JSL_RET_WIDTHS(0x8FAD, kCallee_8B8CDE, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8FB1, kCallee_8B8CCE, m, x, 6);
  RK_RTL(0x8FB5);
}

// $0B:8FB6 body. With 8-bit index registers LDX #$8C36 reads as LDX #$36,
// STY $2722 and LDA $80,X: the loader's call is skipped.
uint32_t teams_and_ball(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8FB6, 8);
  RK_JSL_RET_WIDTHS(0x8FB6, kCallee_83C94F, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8FBA, kCallee_83CAB1, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8FBE, kCallee_8BCFAF, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8FC2, kCallee_80A310, m, x, cpu->flag_x ? 2 + 4 + 4 + 8 : 3 + 8);
  rk_ldx(cpu, 0x8C36);
  if (cpu->flag_x) {
    rk_sty_at(cpu, rk_ea_abs(cpu, 0x2722));
    rk_lda_at(cpu, rk_ea_dpx(cpu, 0x80));
  } else {
    RK_JSL_RET_WIDTHS(0x8FC9, kCallee_80B527, m, x, 8);
  }
  RK_JSL_RET_WIDTHS(0x8FCD, kCallee_8386F4, m, x, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0x8FD4);
}

// $0B:8FD5 body: the next game mode is $12 with bit 13 of $7E:D860 set,
// else 1 with bit 1 set, else $13. With 8-bit index registers LDY #$0001
// reads short and the interpreter goes on at $0B:8FE3.
uint32_t stadium_and_next_mode(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x0B8FD5, 8);
  RK_JSL_RET_WIDTHS(0x8FD5, kCallee_8B8CA4, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8FD9, kCallee_8B8CEC, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8FDD, kCallee_80B00F, m, x, 3 + 6 + 3 + 2);
  rk_ldy(cpu, 0x0001);
  if (cpu->flag_x) RK_HAND_OVER(0x8B8FE3);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kMatchExitWord));
  rk_bit_imm(cpu, 0x2000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0B8FFA, 3 + 3);
    rk_lda(cpu, 0x0012);
    rk_branch_taken(cpu);  // BRA $8FF6
  } else {
    RK_BLOCK(0x0B8FED, 3 + 2);
    rk_bit_imm(cpu, 0x0002);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0B8FF2, 3);
      rk_ldy(cpu, 0x0013);
    }
    RK_BLOCK(0x0B8FF5, 2);
    rk_tya(cpu);
  }
  RK_BLOCK(0x0B8FF6, 4);
  RK_JML_CALLEE(0x80, kCallee_80B2F8, 0x80B2F8);
}

}  // namespace

// Waits for the background fill, then the scene's word list, palette script
// and video transfer.
// $8B:8ED6.
RECOMP_ROUTINE(bank_0B_8ED6_M0X0) { return fill_and_palette(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8ED6_M1X1) { return fill_and_palette(cpu, __func__); }
// The goal scene set up with its colours, flow scripts and resource.
// $8B:8EF8.
RECOMP_ROUTINE(bank_0B_8EF8_M0X0) { return goal_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8EF8_M1X1) { return goal_setup(cpu, __func__); }
// Numbers, the two sprite objects, the countdowns and full brightness.
// $8B:8F22.
RECOMP_ROUTINE(bank_0B_8F22_M0X0) { return numbers_and_sprites(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8F22_M1X1) { return numbers_and_sprites(cpu, __func__); }
// One frame of the scene: delay, hold, and the start of the fade-out.
// $8B:8F6C.
RECOMP_ROUTINE(bank_0B_8F6C_M0X0) { return scene_play(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8F6C_M1X1) { return scene_play(cpu, __func__); }
// The end of the fade: the stadium layout and its tile maps back.
// $8B:8F99.
RECOMP_ROUTINE(bank_0B_8F99_M0X0) { return fade_end(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8F99_M1X1) { return fade_end(cpu, __func__); }
// Both teams and the ball set up again.
// $8B:8FB6.
RECOMP_ROUTINE(bank_0B_8FB6_M0X0) { return teams_and_ball(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8FB6_M1X1) { return teams_and_ball(cpu, __func__); }
// The stadium's graphics and palettes, music 6 and the next game mode.
// $8B:8FD5.
RECOMP_ROUTINE(bank_0B_8FD5_M0X0) { return stadium_and_next_mode(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_8FD5_M1X1) { return stadium_and_next_mode(cpu, __func__); }
