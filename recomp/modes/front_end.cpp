// The front-end mode handlers: one-frame chains of set-up calls that each
// end in a mode request. $00:AF60 resets sound and screen and picks mode 10,
// 11 or 14 by the selector; $00:AF97 sets a match up from its situation
// record; $00:AFA1 / $00:AFA5 set up the scene's video mode, windows and
// graphics; $00:AFDF loads the scene's tile maps; $00:AFF2 loads two
// resource lists and runs the scene loader.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/sprites/sprites_wram.h"

namespace {

constexpr uint16_t kSceneVideoMode = 0x8137;  // bank $81: video-mode record
constexpr uint16_t kSceneWindows = 0x815C;    // bank $81: window record

// $00:AF60. The sound reset leaves a 16-bit accumulator; with 8-bit index
// registers CPY #$02 reads short and the interpreter goes on at $00:AF86.
uint32_t front_end_reset(CpuState *cpu, const char *name) {
  const int x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00AF60, 8);
  RK_JSL_RET_WIDTHS(0xAF60, kCallee_80B3DA, 0, x, 8);
  RK_JSL_RET_WIDTHS(0xAF64, kCallee_809F13, 0, x, 3 + 4 + 3 + 5 + 3 + 5 + 5 + 5 + 4 + 3 + 3 + 2);
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBlankDelayCounter));
  rk_lda(cpu, kTeam1Page);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeamPage));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kModeSelector));
  rk_lda(cpu, 0x000A);
  rk_cmp_x(cpu, cpu->y, 0x0002);
  if (cpu->flag_x) RK_HAND_OVER(0x80AF86);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00AF89, 3 + 3 + 2);
    rk_lda(cpu, 0x000B);
    rk_cmp_x(cpu, cpu->y, 0x0004);
    if (!cpu->flag_z) {
      RK_BLOCK(0x00AF91, 3);
      rk_lda(cpu, 0x000E);
      RK_BLOCK(0x00AF94, 3);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00AF94, 3);
    }
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00AF94, 3);
  }
  RK_JMP_CALLEE(kCallee_80B2F8, 0x80B2F8);
}

// $00:AF97. With an 8-bit accumulator LDA #$01 reads short and the
// interpreter goes on at $00:AF9D.
uint32_t situation_match(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00AF97, 8);
  RK_JSL_RET_WIDTHS(0xAF97, kCallee_8BDA6A, m, x, 3 + 3);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x80AF9D);
  RK_JMP_CALLEE(kCallee_80B2F8, 0x80B2F8);
}

// $00:AFA1: the team-control step, then on into $00:AFA5.
uint32_t team_control_scene(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00AFA1, 8);
  RK_JSL(0xAFA1, kCallee_A4D991);
  RK_WIDTH_GUARD(m, x, ((uint32_t)cpu->pb << 16) | 0xAFA5);
  RK_JMP_CALLEE(kCallee_80AFA5, 0x80AFA5);
}

// $00:AFDF: tile maps and further scene resources, then the next mode.
uint32_t scene_tile_maps(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00AFDF, 8);
  RK_JSL_RET_WIDTHS(0xAFDF, kCallee_8B8CDE, m, x, 8);
  RK_JSL_RET_WIDTHS(0xAFE3, kCallee_A48FEB, m, x, 8);
  RK_JSL_RET_WIDTHS(0xAFE7, kCallee_8BB064, m, x, 8);
  RK_JSL_RET_WIDTHS(0xAFEB, kCallee_8B8CCE, m, x, 3);
  RK_JMP_CALLEE(kCallee_80B2F5, 0x80B2F5);
}

// $00:AFF2: two resource lists, the scene loader and the fixed situation,
// then the next mode. With 8-bit index registers the list immediates read
// LDX #$8A; DEY and LDX #$49; TXA.
uint32_t scene_loader(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00AFF2, 3 + 8);
  rk_ldx(cpu, 0x888A);
  if (cpu->flag_x) rk_dey(cpu);
  RK_JSL_RET_WIDTHS(0xAFF5, kCallee_80B527, m, x, 3 + 8);
  rk_ldx(cpu, 0x8A49);
  if (cpu->flag_x) rk_txa(cpu);
  RK_JSL_RET_WIDTHS(0xAFFC, kCallee_80B527, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB000, kCallee_8B8000, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB004, kCallee_A4D685, m, x, 3);
  RK_JMP_CALLEE(kCallee_80B2F5, 0x80B2F5);
}

}  // namespace

// Mode 0: front-end reset.
// $80:AF60.
RECOMP_ROUTINE(bank_00_AF60_M0X0) { return front_end_reset(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AF60_M1X1) { return front_end_reset(cpu, __func__); }
// Mode 25: a match from the stored situation record.
// $80:AF97.
RECOMP_ROUTINE(bank_00_AF97_M0X0) { return situation_match(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AF97_M1X1) { return situation_match(cpu, __func__); }
// Mode 1: team-control step and the scene display set-up.
// $80:AFA1.
RECOMP_ROUTINE(bank_00_AFA1_M0X0) { return team_control_scene(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AFA1_M1X1) { return team_control_scene(cpu, __func__); }

// Mode 27: the scene display set-up: BG3 scroll, video mode and windows,
// the display sort switch, two resource lists and the layout's graphics.
// $80:AFA5 with 16-bit registers.
RECOMP_ROUTINE(bank_00_AFA5_M0X0) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER(0x00AFA5, 5 + 5 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_ldy(cpu, kSceneVideoMode);
  RK_JSL_RET_WIDTHS(0xAFAE, kCallee_808A5E, m, x, 3 + 8);
  rk_ldy(cpu, kSceneWindows);
  RK_JSL_RET_WIDTHS(0xAFB5, kCallee_808AA3, m, x, 3 + 5 + 3 + 8);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDisplaySortSwitch));
  rk_ldx(cpu, 0x8C36);
  RK_JSL_RET_WIDTHS(0xAFC2, kCallee_80B527, m, x, 3 + 8);
  rk_ldx(cpu, 0x8BD7);
  RK_JSL_RET_WIDTHS(0xAFC9, kCallee_80B527, m, x, 8);
  RK_JSL_RET_WIDTHS(0xAFCD, kCallee_A4D652, m, x, 8);
  RK_JSL_RET_WIDTHS(0xAFD1, kCallee_8B8CA4, m, x, 8);
  RK_JSL_RET_WIDTHS(0xAFD5, kCallee_86D464, m, x, 3 + 3);
  rk_lda(cpu, 0x0002);
  RK_JMP_CALLEE(kCallee_80B2F8, 0x80B2F8);
}
// Read with 8-bit registers the handler's bytes are other instructions from
// its first index immediate on: the interpreter runs it from its entry.
// $80:AFA5 with 8-bit registers.
RECOMP_ROUTINE(bank_00_AFA5_M1X1) { RK_ENTER_HAND_OVER(0x80AFA5); }

// Mode 2: scene tile maps.
// $80:AFDF.
RECOMP_ROUTINE(bank_00_AFDF_M0X0) { return scene_tile_maps(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AFDF_M1X1) { return scene_tile_maps(cpu, __func__); }
// Mode 3: scene loader.
// $80:AFF2.
RECOMP_ROUTINE(bank_00_AFF2_M0X0) { return scene_loader(cpu, __func__); }
RECOMP_ROUTINE(bank_00_AFF2_M1X1) { return scene_loader(cpu, __func__); }
