// The game-mode dispatcher and the mode switch. Once per frame the
// dispatcher runs the attract demo's countdown (entry $80:AF02 only), the
// pause toggle, and then either the paused-frame step or, after counting
// the frame, the handler of the current mode through the cartridge's table
// $80:AF24. The mode switch only records a request: the new handler runs
// from the next frame on.
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"

namespace {

// The handlers the table names in the game's cartridge: the jump enters the
// variant for the flags at the jump; any other entry runs in the
// interpreter.
const RkTarget kModeHandlers[] = {
    kCallee_80AF60, kCallee_80AF97, kCallee_80AFA1, kCallee_80AFA5, kCallee_80AFDF, kCallee_80AFF2,
    kCallee_80B01B, kCallee_80B065, kCallee_80B06C, kCallee_80B0A4, kCallee_80B105, kCallee_80B146,
    kCallee_80B165, kCallee_80B249, kCallee_80B28F, kCallee_80B2A2, kCallee_80B2AF, kCallee_80B2B4,
    kCallee_80B2BD, kCallee_80B2C2, kCallee_80B2CB, kCallee_80B2D0, kCallee_80B2D4, kCallee_80B2D5,
    kCallee_80B2DA, kCallee_80B2DE, kCallee_80B3C7, kCallee_80B3EF, kCallee_80B3F6, kCallee_80B3FA,
};
constexpr int kModeHandlerCount = (int)(sizeof kModeHandlers / sizeof kModeHandlers[0]);

// $80:AF02 (demo countdown first) and $80:AF06.
uint32_t dispatch(CpuState *cpu, const char *name, bool demo) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, demo ? 0x00AF02 : 0x00AF06, 8);
  if (demo) {
    RK_JSL_RET_WIDTHS(0xAF02, kCallee_A4B481, m, x, 8);  // block $AF06
  }
  RK_JSL_RET_WIDTHS(0xAF06, kCallee_80B306, m, x, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPauseWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00AF0E, 8);
    RK_JSL_RET_WIDTHS(0xAF0E, kCallee_80B372, m, x, 6);
    RK_RTL(0xAF12);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00AF13, 7 + 4 + 3 + 2 + 2 + 6 + 4 + 4 + 5);
  rk_inc_at(cpu, rk_ea_dp(cpu, kModeFrames));
  rk_lda_at(cpu, rk_ea_dp(cpu, kGameMode));
  rk_table_entry(cpu, (uint32_t)kModeBank << 16 | kGameModeTable, kScratchVector);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));  // JMP ($0000)
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x00AF21, kModeHandlers, kModeHandlerCount);
}

// $80:B2F5 (the next mode: A := mode + 1) and $80:B2F8 (the mode in A).
// With an 8-bit accumulator only the low byte of the mode is stored and
// LDA #$01 reads short: the interpreter goes on at $80:B2FC.
uint32_t mode_switch(CpuState *cpu, const char *name, bool next) {
  RK_ENTER_AS(name, next ? 0x00B2F5 : 0x00B2F8, next ? 4 + 2 : 4 + 3);
  if (next) {
    rk_lda_at(cpu, rk_ea_dp(cpu, kGameMode));
    rk_inc_a(cpu);
    RK_BLOCK(0x00B2F8, 4 + 3);  // runs on into $80:B2F8
  }
  rk_sta_at(cpu, rk_ea_dp(cpu, kGameMode));
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x80B2FC);
  RK_BLOCK(0x00B2FD, 4 + 4 + 4 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kAttractCount));  // change pending
  rk_stz_at(cpu, rk_ea_dp(cpu, kSubmode));
  rk_stz_at(cpu, rk_ea_dp(cpu, kModeTimer));
  rk_stz_at(cpu, rk_ea_dp(cpu, kModeFrames));
  RK_RTL(0xB305);
}

}  // namespace

// One frame of game modes with the attract demo's countdown first.
// $80:AF02.
RECOMP_ROUTINE(CODE_80AF02_M0X0) { return dispatch(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80AF02_M1X1) { return dispatch(cpu, __func__, true); }
// One frame of game modes.
// $80:AF06.
RECOMP_ROUTINE(CODE_80AF06_M0X0) { return dispatch(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80AF06_M1X1) { return dispatch(cpu, __func__, false); }
// Requests the mode after the current one.
// $80:B2F5.
RECOMP_ROUTINE(CODE_80B2F5_M0X0) { return mode_switch(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80B2F5_M0X1) { return mode_switch(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80B2F5_M1X1) { return mode_switch(cpu, __func__, true); }
// Requests the mode in A.
// $80:B2F8.
RECOMP_ROUTINE(CODE_80B2F8_M0X0) { return mode_switch(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80B2F8_M1X1) { return mode_switch(cpu, __func__, false); }
