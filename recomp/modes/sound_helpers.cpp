// Mode sound helpers: put the sound driver into a known state at scene
// changes. $80:B00F resets it and loads music set 6; $80:B2E2 clears the
// match sound step's words and queues the stadium layout's command
// ($80:B2E8 only queues it); $80:B3DA resets the driver and queues the
// sound-option command $E8 or $E9 ($80:B3DE only queues it).
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"

namespace {

// $80:B00F: the reset leaves a 16-bit accumulator, so LDA #$0006 reads the
// same after it at every entry width.
uint32_t music_six(CpuState *cpu, const char *name) {
  const int x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B00F, 8);
  RK_JSL_RET_WIDTHS(0xB00F, kCallee_80BEEC, 0, x, 3 + 8);
  rk_lda(cpu, 0x0006);
  RK_JSL_RET_WIDTHS(0xB016, kCallee_80BF76, 0, x, 6);
  RK_RTL(0xB01A);
}

// $80:B2E2 / $80:B2E8: the command of the base layout from the table at
// $9244 in the data bank; Y keeps 2 x the layout.
uint32_t layout_sound(CpuState *cpu, const char *name, bool clear) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, clear ? 0x00B2E2 : 0x00B2E8, clear ? 5 + 5 : 5 + 2 + 2 + 5 + 8);
  if (clear) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundStep));
    rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSoundSide));
    RK_BLOCK(0x00B2E8, 5 + 2 + 2 + 5 + 8);  // runs on into $80:B2E8
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutSoundTable));
  RK_JSL_RET_WIDTHS(0xB2F0, kCallee_80BF05, m, x, 6);
  RK_RTL(0xB2F4);
}

// $80:B3DA / $80:B3DE: $E8 when bit 0 of $1F90 is set, else $E9. With an
// 8-bit accumulator at $80:B3DE, LDA #$E9 reads short and the interpreter
// goes on at $80:B3E4.
uint32_t option_sound(CpuState *cpu, const char *name, bool reset) {
  const int x = cpu->flag_x & 1;
  RK_ENTER_AS(name, reset ? 0x00B3DA : 0x00B3DE, reset ? 8 : 5 + 2 + 3 + 2);
  if (reset) {
    RK_JSL_RET_WIDTHS(0xB3DA, kCallee_80BEEC, 0, x, 5 + 2 + 3 + 2);  // block $B3DE
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kOptSound));
  rk_lsr_a(cpu);
  rk_lda(cpu, kSoundOptionOff);
  if (cpu->flag_m) RK_HAND_OVER(0x80B3E4);
  if (cpu->flag_c) {
    RK_BLOCK(0x00B3E7, 3);
    rk_lda(cpu, kSoundOptionOn);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00B3EA, 8);
  RK_JSL_RET_WIDTHS(0xB3EA, kCallee_80BF05, cpu->flag_m & 1, x, 6);
  RK_RTL(0xB3EE);
}

}  // namespace

// Sound reset and music set 6.
// $80:B00F.
RECOMP_ROUTINE(CODE_80B00F_M0X0) { return music_six(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B00F_M0X1) { return music_six(cpu, __func__); }
RECOMP_ROUTINE(CODE_80B00F_M1X1) { return music_six(cpu, __func__); }
// The match sound step's words cleared, then the layout's command.
// $80:B2E2.
RECOMP_ROUTINE(CODE_80B2E2_M0X0) { return layout_sound(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80B2E2_M1X1) { return layout_sound(cpu, __func__, true); }
// The stadium layout's sound command.
// $80:B2E8.
RECOMP_ROUTINE(CODE_80B2E8_M0X0) { return layout_sound(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80B2E8_M1X1) { return layout_sound(cpu, __func__, false); }
// Sound reset, then the sound-option command.
// $80:B3DA.
RECOMP_ROUTINE(CODE_80B3DA_M0X0) { return option_sound(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80B3DA_M1X1) { return option_sound(cpu, __func__, true); }
// The sound-option command.
// $80:B3DE.
RECOMP_ROUTINE(CODE_80B3DE_M0X0) { return option_sound(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80B3DE_M1X1) { return option_sound(cpu, __func__, false); }
