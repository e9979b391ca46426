// Pause and the pause menu. Start pauses and resumes; in the play mode
// (mode 8) pausing draws a two-row menu over the match and keeps the
// action-replay recorder still, Up or Down moves between the rows and A
// confirms: the first row resumes, the second resumes, saves the camera and
// ball state and requests mode $14. Pausing queues sound $E6, resuming $E7.
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"

namespace {

// $80:B35B: paused := 0, sound $E7. With an 8-bit accumulator LDA #$E7
// reads short and the interpreter goes on at $80:B35F.
uint32_t resume(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B35B, 4 + 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPauseWord));
  rk_lda(cpu, kSoundResume);
  if (cpu->flag_m) RK_HAND_OVER(0x80B35F);
  RK_JSL_RET_WIDTHS(0xB360, kCallee_80BF05, m, x, 6);
  RK_RTL(0xB364);
}

// $80:B372: the paused-frame step; only mode 8 has a menu. With an 8-bit
// accumulator CMP #$08 reads short and the interpreter goes on at $80:B377.
uint32_t paused_frame(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B372, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameMode));
  rk_cmp_m(cpu, cpu->a, kPlayMode);
  if (cpu->flag_m) RK_HAND_OVER(0x80B377);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x00B37A, 8);
  RK_JSL_RET_WIDTHS(0xB37A, kCallee_A4BFC6, m, x, 4 + 3 + 2);
  // Select held on the second pad: the menu takes no input.
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadHeld + 2));
  rk_and_imm(cpu, kModePadSelect);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x00B385, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadPressedAny));
  rk_and_imm(cpu, kModePadA);
  if (cpu->flag_z) goto not_a;
  RK_BLOCK(0x00B38C, 8);
  RK_JSL_RET_WIDTHS(0xB38C, kCallee_80B35B, m, x, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPauseMenuRow));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B3A1, 6);  // first row: close the menu
    RK_JSR_RET_WIDTHS(0xB3A1, kCallee_80B365, m, x, 6);
    RK_RTL(0xB3A4);
  }
  RK_BLOCK(0x00B395, 8);  // second row: leave play through mode $14
  RK_JSL_RET_WIDTHS(0xB395, kCallee_A4A60F, m, x, 3 + 8);
  rk_lda(cpu, kModeAfterMenu);
  RK_JSL_RET_WIDTHS(0xB39C, kCallee_80B2F8, m, x, 6);
  RK_RTL(0xB3A0);
not_a:
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B3A5, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadPressedAny));
  rk_and_imm(cpu, kModePadUpDown);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00B3AC, 5 + 3 + 5 + 8);  // Up or Down: the other row
    rk_lda_at(cpu, rk_ea_abs(cpu, kPauseMenuRow));
    rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 1) : rk_eor16(cpu, cpu->a, 1));
    rk_sta_at(cpu, rk_ea_abs(cpu, kPauseMenuRow));
    RK_JSL_RET_WIDTHS(0xB3B5, kCallee_A4A70A, m, x, 6);
    RK_RTL(0xB3B9);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B3BA, 5 + 2 + 3 + 2);  // no input: count the idle frame, up to $FFFD
  rk_lda_at(cpu, rk_ea_abs(cpu, kPauseIdleFrames));
  rk_inc_a(cpu);
  rk_cmp_m(cpu, cpu->a, 0xFFFE);
  if (cpu->flag_c) goto done;
  RK_BLOCK(0x00B3C3, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPauseIdleFrames));
  RK_BLOCK(0x00B3C6, 6);
  RK_RTL(0xB3C6);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B3C6, 6);
  RK_RTL(0xB3C6);
}

}  // namespace

// Pause toggle, every frame: no toggle during the demo, a pending mode
// change, a blank delay or a goal sequence; Start pauses at full brightness
// and resumes.
// $80:B306 with 16-bit registers.
RECOMP_ROUTINE(CODE_80B306_M0X0) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER(0x00B306, 4 + 4 + 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMatchCueWord));
  rk_ora_at(cpu, rk_ea_dp(cpu, kAttractCount));  // change pending
  rk_ora_at(cpu, rk_ea_dp(cpu, kBlankDelayCounter));
  rk_ora_at(cpu, rk_ea_dp(cpu, kGoalSequenceWord));
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x00B310, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPauseWord));
  if (!cpu->flag_z) goto paused;
  RK_BLOCK(0x00B314, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadPressedAny));
  rk_and_imm(cpu, kModePadStart);
  if (cpu->flag_z) goto done;
  RK_BLOCK(0x00B31B, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_cmp_m(cpu, cpu->a, 0x000F);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x00B323, 5 + 7 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPauseIdleFrames));
  rk_inc_at(cpu, rk_ea_dp(cpu, kPauseWord));
  rk_lda(cpu, kSoundPause);
  RK_JSL_RET_WIDTHS(0xB32B, kCallee_80BF05, m, x, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameMode));
  rk_cmp_m(cpu, cpu->a, kPlayMode);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x00B337, 8);  // the play mode: menu display, recorder held
  RK_JSL_RET_WIDTHS(0xB337, kCallee_A4A696, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB33B, kCallee_8BA96F, m, x, 6);
  RK_RTL(0xB33F);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B33F, 6);
  RK_RTL(0xB33F);
paused:
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B340, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPadPressedAny));
  rk_and_imm(cpu, kModePadStart);
  if (cpu->flag_z) goto done;
  RK_BLOCK(0x00B347, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGameMode));
  rk_cmp_m(cpu, cpu->a, kPlayMode);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    // Mode 8: close the menu; the idle count is compared and resumes
    // whatever it holds.
    RK_BLOCK(0x00B34F, 6);
    RK_JSR_RET_WIDTHS(0xB34F, kCallee_80B365, m, x, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPauseIdleFrames));
    rk_cmp_m(cpu, cpu->a, kPauseIdleLimit);
    if (cpu->flag_c) {
      RK_BLOCK(0x00B35A, 2);  // NOP
    } else {
      rk_branch_taken(cpu);
    }
  }
  RK_JMP_CALLEE(kCallee_80B35B, 0x80B35B);  // runs on into the resume routine
}

// Resume: paused := 0, sound $E7.
// $80:B35B.
RECOMP_ROUTINE(CODE_80B35B_M0X0) { return resume(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B35B_M1X1) { return resume(cpu, __func__); }

// Closes the pause menu: the recorder runs again unless play is held, and
// the play display comes back.
// $80:B365 with 16-bit registers.
RECOMP_ROUTINE(bank_00_B365_M0X0) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER(0x00B365, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlayHoldWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x00B369, 5);
    rk_stz_at(cpu, rk_ea_abs(cpu, kReplayBlockFlag));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00B36C, 8);
  RK_JSL_RET_WIDTHS(0xB36C, kCallee_A4A64A, m, x, 6);
  RK_RTS(0xB370);
}

// The paused-frame step: the pause menu's input in mode 8.
// $80:B372.
RECOMP_ROUTINE(CODE_80B372_M0X0) { return paused_frame(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B372_M1X1) { return paused_frame(cpu, __func__); }

// The pause toggle read with 8-bit registers: the game never enters it so,
// and from its first 16-bit immediate on the bytes are other instructions.
// The interpreter runs it from its entry.
// $80:B306 with 8-bit registers.
RECOMP_ROUTINE(CODE_80B306_M1X1) { RK_ENTER_HAND_OVER(0x80B306); }
