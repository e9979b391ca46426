// The presentation mode's set-up: the step that blanks the screen, clears
// it and video memory, lays out the backgrounds and starts the music; the
// screen and video-memory clearing it calls; and the set-up of both teams
// that the opening scenes call.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"  // CODE_808217_M0X0
#include "recomp/presentation/presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

// $0A:D4FE body: every instruction at the live widths. The 8-bit variant's
// SEP and REP set the accumulator width, and from the first REP on both run
// the same code (with 8-bit index registers in the second).
uint32_t set_up_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD4FE, 8);
  RK_JSL_RET(0xD4FE, kCallee_8082E0, 3 + 2 + 5 + 3);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, kPresentBg34Chars);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPresentRegBg34Nba));
  rk_rep(cpu, 0x20);
  RK_JSL_RET(0xD50B, kCallee_8082F2, 8);
  RK_JSL_RET(0xD50F, kCallee_8AE128, 8);
  RK_JSL_RET(0xD513, kCallee_808805, 8);
  RK_JSL_RET(0xD517, kCallee_80B3DA, 8);
  RK_JSL_RET(0xD51B, kCallee_86D464, 4 * (3 + 5) + 2 * 5 + 2 * (3 + 4) + 6 * 5 + 3 + 8);
  rk_lda(cpu, kPresentBg1Map);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBg1sc));
  rk_lda(cpu, kPresentBg2Map);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBg2sc));
  rk_lda(cpu, kPresentBg3Map);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));
  rk_lda(cpu, kPresentMainLayers);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowCgwsel));
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPresentDpWord50));
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPresentDpWord7C));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_lda(cpu, kPresentMusic);
  RK_JSL_RET(0xD55C, kCallee_80BF76, 3 + 8);
  rk_lda(cpu, kPresentSoundFirst);
  RK_JSL_RET(0xD563, kCallee_80BF05, 3 + 8);
  rk_lda(cpu, kPresentSoundSecond);
  RK_JSL_RET(0xD56A, kCallee_80BF05, 3 + 8);
  rk_lda(cpu, kPresentSoundThird);
  RK_JSL_RET(0xD571, kCallee_80BF05, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD578);
}

// $0A:E128 / $0A:E148 body: screen off, RAM areas cleared, the three
// tilemap areas of video memory zeroed, then the tail jump to the screen-on
// routine, which returns to this routine's caller.
uint32_t screen_clear(CpuState *cpu, const char *name, uint16_t at) {
  RK_ENTER_AS(name, 0x0A0000 | at, 8);
  RK_JSL_RET((uint16_t)(at + 0x00), kCallee_8082E0, 8);
  RK_JSL_RET((uint16_t)(at + 0x04), kCallee_8087A1, 8);
  RK_JSL_RET((uint16_t)(at + 0x08), kCallee_809F6A, 8);
  RK_JSL_RET((uint16_t)(at + 0x0C), kCallee_809F77, 3 + 3 + 3 + 8);
  rk_rep(cpu, 0x10);
  rk_ldx(cpu, kPresentBg3MapStart);
  rk_ldy(cpu, kPresentBg3MapWords - 1);
  RK_JSL_RET((uint16_t)(at + 0x18), kCallee_809FEE, 4);
  RK_JML(0x80, CODE_808217_M0X0);
}

// $0A:DD5E body: the teams' control words cleared (bytes with an 8-bit
// accumulator), both teams' colours, the line-up tables cleared with the
// low byte of D, both teams' player pages and their squad data.
uint32_t team_set_up(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADD5E, 5 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_JSL_RET(0xDD64, kCallee_8BCFAF, 8);
  RK_JSL_RET(0xDD68, kCallee_83C6E6, 8);
  RK_JSL_RET(0xDD6C, kCallee_83C94F, 8);
  RK_JSL_RET(0xDD70, kCallee_83CAB1, 6);
  RK_RTL(0xDD74);
}

}  // namespace

// The set-up step: screen, video memory, backgrounds, sound; submode + 1.
// $8A:D4FE.
RECOMP_ROUTINE(bank_0A_D4FE_M0X0) { return set_up_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D4FE_M1X1) { return set_up_step(cpu, __func__); }

// The screen and video-memory clearing, and its twin stored after it.
// $8A:E128.
RECOMP_ROUTINE(CODE_8AE128_M0X0) { return screen_clear(cpu, __func__, 0xE128); }
RECOMP_ROUTINE(CODE_8AE128_M0X1) { return screen_clear(cpu, __func__, 0xE128); }
RECOMP_ROUTINE(CODE_8AE128_M1X1) { return screen_clear(cpu, __func__, 0xE128); }
// $8A:E148: screen off, RAM areas cleared, the three tilemap areas of video
// memory zeroed, then the tail jump to the screen-on routine, which returns to
// this routine's caller (8-bit registers).
RECOMP_ROUTINE(CODE_8AE148_M1X1) { return screen_clear(cpu, __func__, 0xE148); }

// The set-up of both teams for the presentation scenes.
// $8A:DD5E.
RECOMP_ROUTINE(CODE_8ADD5E_M0X0) { return team_set_up(cpu, __func__); }
RECOMP_ROUTINE(CODE_8ADD5E_M1X0) { return team_set_up(cpu, __func__); }
RECOMP_ROUTINE(CODE_8ADD5E_M1X1) { return team_set_up(cpu, __func__); }
