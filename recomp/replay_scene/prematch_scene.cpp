// The pre-match scene of two facing figures and an object between and
// above them: its set-up (upload counters, the scene's resource, both
// sides' colours, the centre object and the figures with their first
// frame), the placement of one figure, and the per-frame step that plays
// both figures' animation while its countdown lasts.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kSpriteUploadCount, kSpriteUploadLimit
#include "recomp/match_clock/match_clock_wram.h"  // kSpriteUploadHold
#include "recomp/modes/modes_wram.h"              // kPlayHoldWord, kPlayEndWord
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

// LDA #v; STA dp.
#define STORE_DP(dp, v)   \
  rk_lda(cpu, (v));       \
  rk_sta_at(cpu, rk_ea_dp(cpu, (dp)))

// $98:FA90 body; it runs on into the placement of figure 2. With an 8-bit
// accumulator LDA #$0003 ends at $98:FA9B.
uint32_t scene_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FA90, 5 + 5 + 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, kSceneUploadLimit);
  if (cpu->flag_m) RK_HAND_OVER(0x98FA9B);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));
  rk_ldx(cpu, kSceneResource);
  RK_JSL_RET(0xFAA5, kCallee_80B527, 8);
  RK_JSL_RET(0xFAA9, kCallee_8BCFAF, 8);
  RK_JSL_RET(0xFAAD, kCallee_8BD0FF, 8);
  RK_JSL_RET_WIDTHS(0xFAB1, kCallee_80A310, 0, 0, 3 + 2 + 3 + 4 + 4 + 3 + 4 + 3 + 4 + 4 + 3 + 4);
  rk_lda(cpu, kCentreObject);
  rk_tcd(cpu);
  STORE_DP(kPageWord02, kCentreWord02);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageNextMetasprite));
  STORE_DP(kPageX, kCentreX);
  STORE_DP(kPageY, kCentreY);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageOffScreen));
  STORE_DP(kExMetasprite, kCentreMetasprite);
  rk_lda(cpu, kFigure1);
  rk_tcd(cpu);
  STORE_DP(kFigureCountdown, kFigureFrames);
  STORE_DP(kPageWord02, kFigure1Word02);
  STORE_DP(kPageX, kFigure1X);
  RK_JSL_RET_WIDTHS(0xFAE4, kCallee_98FB00, 0, 0, 3 + 2 + 3 + 4 + 3 + 4 + 3 + 4 + 3 + 4);
  rk_lda(cpu, kFigure2);
  rk_tcd(cpu);
  STORE_DP(kPageWord02, kFigure2Word02);
  STORE_DP(kPageX, kFigure2X);
  STORE_DP(kPageFacing, kFigure2Facing);
  STORE_DP(kPageSprite, kFigure2Sprite);
  RK_JMP(CODE_98FB00_M0X0);  // runs on into the placement
}

// $98:FB00 body: D = the figure's page. With an 8-bit accumulator LDA
// #$0066 ends at $98:FB04.
uint32_t figure_place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FB00, 4 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageOffScreen));
  rk_lda(cpu, kFigureY);
  if (cpu->flag_m) RK_HAND_OVER(0x98FB04);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageYCopy));
  rk_lda(cpu, kFigureSequence);
  rk_ldy(cpu, kFigureFrameWord);
  RK_JSL_RET_WIDTHS(0xFB0F, kCallee_84E890, 0, 0, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xFB17);
}

// $98:FB18 body. With 8-bit registers LDA #$0500 reads as LDA #$00 and ORA
// $5B, so the countdown byte is decremented on the caller's page; when it
// goes on, LDA #$1000 reads as LDA #$00 and BPL into the extra objects'
// one-record body, whose RTS ends the routine.
uint32_t anim_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FB18, 5 + 3 + 2 + 8 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dp(cpu, 0x5B));
    rk_dec_at(cpu, rk_ea_dp(cpu, kFigureCountdown));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x18FB2F, 2);
      rk_lda(cpu, 0x00);
      RK_HAND_OVER(0x98FB31);
    }
    RK_BLOCK(0x18FB23, 8);
    RK_JSL_RET_WIDTHS(0xFB23, kCallee_84E894, 1, 1, 2 + 3);
    rk_lda(cpu, 0x00);
    rk_branch_taken(cpu);  // BPL, with N clear from the load
    RK_JMP(bank_18_FB86_M1X1);
  }
  rk_lda(cpu, kFigure1);
  rk_tcd(cpu);
  rk_dec_at(cpu, rk_ea_dp(cpu, kFigureCountdown));
  if (!cpu->flag_n) {
    RK_BLOCK(0x18FB23, 8);
    RK_JSL_RET_WIDTHS(0xFB23, kCallee_84E894, 0, 0, 3 + 2 + 8);
    rk_lda(cpu, kFigure2);
    rk_tcd(cpu);
    RK_JSL_RET(0xFB2B, kCallee_84E894, 3 + 2 + 6);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FB2F, 3 + 2 + 6);
  }
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xFB33);
}

}  // namespace

// The pre-match scene's set-up.
// $98:FA90.
RECOMP_ROUTINE(CODE_98FA90_M0X0) { return scene_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FA90_M1X1) { return scene_setup(cpu, __func__); }
// One figure placed at y 102 with its animation started; D := 0.
// $98:FB00.
RECOMP_ROUTINE(CODE_98FB00_M0X0) { return figure_place(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FB00_M1X1) { return figure_place(cpu, __func__); }
// One frame of both figures' animation while the countdown lasts.
// $98:FB18.
RECOMP_ROUTINE(CODE_98FB18_M0X0) { return anim_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FB18_M1X1) { return anim_step(cpu, __func__); }
