// The match start mode handlers: they carry a match from its loaded scene
// to the first frame of play. $00:B01B finishes the scene graphics (one call
// per frame until complete), then sets the background up with the screen
// off and draws the team panels; $00:B065 starts the match palettes;
// $00:B0A4 sets the match display up with its one-time sound cues;
// $00:B105 counts the pre-play countdown, fades the picture in and starts
// play in the mode of the match type. $00:B06C and the count-up $00:B146
// run in the interpreter where the bytes are the cartridge's alone.
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/sound/sound_wram.h"

namespace {

constexpr uint16_t kBg34nba = 0x210C;

// $00:B01B: the scene fill, then (once complete) the panel set-up and the
// next mode. Its 8-bit reading agrees: the only immediate is read after
// REP #$20.
uint32_t scene_completion(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B01B, 8);
  RK_JSL_RET_WIDTHS(0xB01B, kCallee_8B8BCD, m, x, 2);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00B021, 6);  // not complete: again next frame
    RK_RTL(0xB021);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00B022, 8);
  RK_JSL_RET_WIDTHS(0xB022, kCallee_8B80A1, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB026, kCallee_8B8CEC, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB02A, kCallee_8082E0, m, x, 3 + 2 + 4 + 3 + 8);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x45);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg34nba));
  rk_rep(cpu, 0x20);
  RK_JSL_RET_WIDTHS(0xB037, kCallee_8082F2, 0, x, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  RK_JSL_RET_WIDTHS(0xB03E, kCallee_A49A68, 0, x, 8);
  RK_JSL_RET_WIDTHS(0xB042, kCallee_80CA7B, 0, x, 8);
  RK_JSL_RET_WIDTHS(0xB046, kCallee_A4B921, 0, x, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00B052, 8);  // the ordinary kinds: panels, clock and score
    RK_JSL_RET_WIDTHS(0xB052, kCallee_A495A9, 0, x, 8);
    RK_JSL_RET_WIDTHS(0xB056, kCallee_80CC59, 0, x, 8);
    RK_JSL_RET_WIDTHS(0xB05A, kCallee_A49243, 0, x, 8);
    RK_JSL_RET_WIDTHS(0xB05E, kCallee_A48F1F, 0, x, 3);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B062, 3);
  }
  RK_JMP_CALLEE(kCallee_80B2F5, 0x80B2F5);
}

// $00:B065: the match palettes, then the next mode.
uint32_t match_palettes(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B065, 8);
  RK_JSL_RET_WIDTHS(0xB065, kCallee_A4DA8E, m, x, 3);
  RK_JMP_CALLEE(kCallee_80B2F5, 0x80B2F5);
}

// $00:B0A4: the match display set-up. With 8-bit registers CMP #$04 reads
// short after the five calls and the interpreter goes on at $00:B0BD.
uint32_t match_display(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B0A4, 8);
  RK_JSL_RET_WIDTHS(0xB0A4, kCallee_8BB06C, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB0A8, kCallee_A49038, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB0AC, kCallee_83A97E, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB0B0, kCallee_A48E8C, m, x, 8);
  RK_JSL_RET_WIDTHS(0xB0B4, kCallee_A49AC6, m, x, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_m) RK_HAND_OVER(0x80B0BD);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00B0C0, 5 + 2);  // the layout's sound, unless play is held
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
    if (cpu->flag_z) {
      RK_BLOCK(0x00B0C5, 8);
      RK_JSL_RET_WIDTHS(0xB0C5, kCallee_80B2E2, m, x, 5);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00B0C9, 5);
    }
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B0C9, 5);
  }
  rk_stz_at(cpu, rk_ea_abs(cpu, kGoalSequenceWord));
  RK_JSL_RET_WIDTHS(0xB0CC, kCallee_A493A3, m, x, 3 + 4 + 6 + 3 + 2);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBlankDelayCounter));  // a word: $003F := 0
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kCompetitionWord));
  rk_and_imm(cpu, 0x1000);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00B0DE, 6 + 2);
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kDisplayCuesOnce));
    if (cpu->flag_z) {
      RK_BLOCK(0x00B0E4, 3 + 6 + 8);  // the cues, once
      rk_lda(cpu, 0x0001);
      rk_sta_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kDisplayCuesOnce));
      RK_JSL_RET_WIDTHS(0xB0EB, kCallee_86D222, m, x, 8);
      RK_JSL_RET_WIDTHS(0xB0EF, kCallee_A4B97F, m, x, 3 + 8);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00B0F3, 3 + 8);
    }
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B0F3, 3 + 8);
  }
  rk_lda(cpu, 0x001C);
  RK_JSL_RET_WIDTHS(0xB0F6, kCallee_80B2F8, m, x, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCounterRecord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00B0FF, 3 + 4);  // runs on into $00:B0FF
    rk_lda(cpu, 0x0010);
    rk_sta_at(cpu, rk_ea_dp(cpu, kModeTimer));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00B104, 6);
  RK_RTL(0xB104);
}

// $00:B105: the pre-play countdown, then the fade-in and the play mode
// ($17 for the special types, after their sound block and set-up). With
// 8-bit registers LDA #$08 reads short and the interpreter goes on at
// $00:B10F.
uint32_t pre_play(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00B105, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kModeTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B104, 6);
    RK_RTL(0xB104);
  }
  RK_BLOCK(0x00B109, 8);
  RK_JSL_RET_WIDTHS(0xB109, kCallee_80A2A3, m, x, 3 + 4 + 3 + 2);
  rk_lda(cpu, kPlayMode);
  if (cpu->flag_m) RK_HAND_OVER(0x80B10F);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kMatchType));
  rk_cmp_x(cpu, cpu->y, 0x0004);
  if (cpu->flag_c) {
    RK_BLOCK(0x00B117, 6 + 2);  // the special types
    rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kSpecialSoundOnce));
    if (cpu->flag_z) {
      RK_BLOCK(0x00B11D, 3 + 6 + 3 + 8);
      rk_lda(cpu, 0x0001);
      rk_sta_at(cpu, rk_ea_long((uint32_t)0x7E << 16 | kSpecialSoundOnce));
      rk_lda(cpu, 0x0028);
      RK_JSL_RET_WIDTHS(0xB127, kCallee_80C035, m, x, 8);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00B12B, 8);
    }
    RK_JSL_RET_WIDTHS(0xB12B, kCallee_A48860, m, x, 3);
    rk_lda(cpu, 0x0017);
    RK_BLOCK(0x00B132, 8);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00B132, 8);
  }
  RK_JSL_RET_WIDTHS(0xB132, kCallee_80B2F8, m, x, 3 + 5 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSoundLastLine));
  RK_JSL_RET_WIDTHS(0xB13C, kCallee_80B3DE, m, x, 3 + 4 + 6);
  rk_lda(cpu, 0x0010);
  rk_sta_at(cpu, rk_ea_dp(cpu, kModeTimer));
  RK_RTL(0xB145);
}

}  // namespace

// Mode 4: scene completion and panel set-up.
// $80:B01B.
RECOMP_ROUTINE(bank_00_B01B_M0X0) { return scene_completion(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B01B_M1X1) { return scene_completion(cpu, __func__); }
// Mode 5: match palettes.
// $80:B065.
RECOMP_ROUTINE(bank_00_B065_M0X0) { return match_palettes(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B065_M1X1) { return match_palettes(cpu, __func__); }
// Mode 6: kick-off initialisation. Between its seventh call and its match
// type test lie bytes no reading holds: the interpreter runs it from its
// entry.
// $80:B06C.
RECOMP_ROUTINE(bank_00_B06C_M0X0) { RK_ENTER_HAND_OVER(0x80B06C); }
RECOMP_ROUTINE(bank_00_B06C_M1X1) { RK_ENTER_HAND_OVER(0x80B06C); }
// Mode 7: match display set-up.
// $80:B0A4.
RECOMP_ROUTINE(bank_00_B0A4_M0X0) { return match_display(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B0A4_M1X1) { return match_display(cpu, __func__); }
// The tail of $00:B0A4 read with an 8-bit accumulator: LDA #$10 reads short
// and the interpreter goes on at $00:B101.
// $80:B0FF with 8-bit registers.
RECOMP_ROUTINE(bank_00_B0FF_M1X1) {
  RK_ENTER(0x00B0FF, 2);
  rk_lda(cpu, 0x0010);
  RK_HAND_OVER(0x80B101);
}
// Mode 28: the pre-play countdown.
// $80:B105.
RECOMP_ROUTINE(bank_00_B105_M0X0) { return pre_play(cpu, __func__); }
RECOMP_ROUTINE(bank_00_B105_M1X1) { return pre_play(cpu, __func__); }
// Mode 29, read with 8-bit registers: mode_timer + 1, compared with 5; the
// rest is the cartridge's and runs in the interpreter from $00:B14C.
// $80:B146 with 8-bit registers.
RECOMP_ROUTINE(bank_00_B146_M1X1) {
  RK_ENTER(0x00B146, 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kModeTimer));
  rk_lda_at(cpu, rk_ea_dp(cpu, kModeTimer));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  RK_HAND_OVER(0x80B14C);
}
