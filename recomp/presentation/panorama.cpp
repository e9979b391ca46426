// The presentation mode's panorama: the step that changes the scene to the
// wide picture once the run-in figure's animation has ended, with the reset
// of the pan; the three timed steps that sound, reveal the first screen
// column by column and wait; and the shot tail that every shot step runs
// first: the camera path of BG3, the palette cycling and the pan of BG1,
// which asks for the next tilemap column every 32 pixels.
//
// With 8-bit registers the 16-bit immediates read short: each routine runs
// its bytes as they decode then and hands over at the first immediate's
// high byte (the pan reset after its branch into the drift records' tail).
#include "recomp/common/kit_extra.h"
#include "recomp/presentation/presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

// $0A:D73F body: the figures stepped; while page $0600 still runs its
// animation only the extra objects are refreshed, and in the frame its
// animation ends the scene changes: colour maths on the backdrop, sound
// $47, the three resource lists, the pan reset, the colour buffer copy,
// a palette script, a wait of 10 and the next submode.
uint32_t scene_change(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD73F, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  RK_JSR_RET(0xD742, kCallee_8ADE7F, 5 + 3 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, kLeadFigurePage);
  // With an 8-bit accumulator the immediate's high byte $06 reads as ASL $5B.
  if (cpu->flag_m) rk_asl_at(cpu, rk_ea_dp(cpu, 0x5B));
  else rk_tcd(cpu);
  RK_JSL_RET(0xD74C, kCallee_84E8A0, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0AD752, 3 + 2 + 8);
    rk_lda(cpu, 0x0000);
    if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD754);
    rk_tcd(cpu);
    RK_JSL_RET(0xD756, kCallee_98FB34, 6);
    RK_RTL(0xD75A);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0AD75B, 3 + 2 + 3 + 8);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD75D);
  rk_tcd(cpu);
  rk_lda(cpu, kPanChangeColour);
  RK_JSL_RET(0xD762, kCallee_808A2E, 5 + 3 + 5 + 3 + 5 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_lda(cpu, kPanChangeCgwsel);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgwsel));
  rk_lda(cpu, kPanChangeCgadsub);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_lda(cpu, kPanChangeSound);
  RK_JSL_RET(0xD778, kCallee_80BF05, 3 + 8);
  rk_ldx(cpu, kPanListFirst);
  RK_JSL_RET(0xD77F, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, kPanListMetatiles);
  RK_JSL_RET(0xD786, kCallee_80B48B, 3 + 8);
  rk_ldx(cpu, kPanListThird);
  RK_JSL_RET(0xD78D, kCallee_80B527, 8);
  RK_JSL_RET(0xD791, kCallee_8AE02F, 8);
  RK_JSL_RET(0xD795, kCallee_80A2EA, 3 + 8);
  rk_ldy(cpu, kPanChangeScript);
  RK_JSL_RET(0xD79C, kCallee_80A31D, 3 + 5 + 8 + 6);
  rk_lda(cpu, kPanChangeWait);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD7A9);
}

// $0A:D7AA body: the count; when it runs out, sound command $12, a count
// of 14 and the next submode.
uint32_t sound_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD7AA, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    RK_BLOCK(0x0AD7AF, 3 + 8);
    rk_lda(cpu, kPanSoundStep);
    if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD7B1);
    RK_JSL_RET(0xD7B2, kCallee_80BF05, 3 + 5 + 8);
    rk_lda(cpu, kPanRevealWait);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AD7BF, 6);
  RK_RTL(0xD7BF);
}

// $0A:D7C0 body: the count; while it is 1 to 8 (and from $8009 on) one
// metatile column per frame; when it runs out the palette script $874C,
// BG1 and the sprites on the main screen, colour maths off, a count of 32
// and the next submode.
uint32_t reveal_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD7C0, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0AD7C5, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_cmp_m(cpu, cpu->a, kPanRevealColumns);
    if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD7CA);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0AD7D1, 6);
    } else {
      RK_BLOCK(0x0AD7CD, 8);
      RK_JSL_RET(0xD7CD, kCallee_8AE070, 6);
    }
    RK_RTL(0xD7D1);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0AD7D2, 3 + 8);
  rk_ldy(cpu, kPanRevealScript);
  if (cpu->flag_x) {
    // LDY #$4C, then the rest of the operand and the call read as
    // STA [$22], ORA $80A3,X and LDA #$11.
    rk_sta_at(cpu, rk_ea_dpindl(cpu, 0x22));
    rk_ora_at(cpu, rk_ea_absx(cpu, 0x80A3));
    rk_lda(cpu, kPanRevealLayers);
    RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD7DB);
  }
  RK_JSL_RET(0xD7D5, kCallee_80A31D, 3 + 5 + 5 + 5 + 3 + 5 + 8 + 6);
  rk_lda(cpu, kPanRevealLayers);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowCgwsel));
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_lda(cpu, kPanAfterReveal);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD7EE);
}

// $0A:D7EF body: the count; when it runs out a count of 72 and the next
// submode.
uint32_t wait_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD7EF, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    RK_BLOCK(0x0AD7F4, 3 + 5 + 8);
    rk_lda(cpu, kPanAfterWait);
    if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD7F6);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AD7FD, 6);
  RK_RTL(0xD7FD);
}

// $0A:E009 / $0A:E004 body: the step counts its countdown and, when it
// runs out, takes the next index of six; the start takes index 0. Both
// then start that index's script of the cycle table and count 16 again.
uint32_t palette_cycle(CpuState *cpu, const char *name, bool start) {
  RK_ENTER_AS(name, start ? 0x0AE004 : 0x0AE009, start ? 3 + 2 : 8 + 2);
  if (start) {
    rk_lda(cpu, 0x0000);
    rk_branch_taken(cpu);  // BRA $E01B
  } else {
    rk_dec_at(cpu, rk_ea_abs(cpu, kSeriesRow));
    if (!cpu->flag_z) {
      RK_BLOCK(0x0AE00E, 6);
      RK_RTS(0xE00E);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AE00F, 5 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPageStart));
    rk_inc_a(cpu);
    rk_cmp_m(cpu, cpu->a, kPanPaletteCycleLength);
    if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xE015);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0AE018, 3);
      rk_lda(cpu, 0x0000);
    }
  }
  RK_BLOCK(0x0AE01B, 5 + 2 + 2 + 5 + 2 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesPageStart));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanPaletteCycle));
  rk_tay(cpu);
  RK_JSL_RET(0xE024, kCallee_80A31D, 3 + 5 + 6);
  rk_lda(cpu, kPanPaletteCyclePeriod);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRow));
  RK_RTS(0xE02E);
}

// $0A:E02F body: pan position and BG1's vertical work words cleared, the
// pan speed half a pixel per frame, the world-map cursor at its first
// column and the column destination at 0. With an 8-bit accumulator
// LDA #$8000 reads as LDA #$00 and BRA $DFCC.
uint32_t pan_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE02F, 4 * 5 + 3 + 5 + 5 + 3 + 5 + 3 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanFraction));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg1VWord4));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg1VWord2));
  rk_lda(cpu, kPanStartSpeedFraction);
  if (cpu->flag_m) {
    // The bytes $80 $8D: BRA $DFCC, the offset of the drift tail's BCC,
    // which reads with the next opcode as ORA $A9,S.
    rk_branch_taken(cpu);
    RK_BLOCK(0x0ADFCC, 4);
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xA9));
    RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDFCE);
  }
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanSpeedFraction));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanSpeed));
  rk_lda(cpu, kPanStartCursor);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
  RK_RTL(0xE050);
}

// $0A:E051 body: the tile column of the picture's left edge in the 64
// columns of BG1's map, moved to the other 32-column half, as the column
// destination; then one metatile column drawn there.
uint32_t column_request(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE051, 5 + 2 + 2 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_and_imm(cpu, kPanTilemapColumns);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xE059);
  rk_cmp_m(cpu, cpu->a, kPanHalfColumns);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AE065, 2 + 3);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPanSecondHalf));
  } else {
    RK_BLOCK(0x0AE05F, 2 + 3 + 2);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0xFFE0));  // minus 32 columns
    rk_branch_taken(cpu);  // BRA $E069
  }
  RK_BLOCK(0x0AE069, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
  RK_JSR_RET(0xE06C, kCallee_8AE081, 6);
  RK_RTL(0xE06F);
}

// $0A:E100 body: the 16.16 pan position grows by the speed and drives BG1's
// horizontal scroll; at a whole multiple of 32 pixels the next column is
// asked for.
uint32_t pan_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE100, 2 + 6 * 5 + 5 + 5 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanFraction));
  rk_adc_at(cpu, rk_ea_abs(cpu, kPanSpeedFraction));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanFraction));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
  rk_adc_at(cpu, rk_ea_abs(cpu, kPanSpeed));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanFraction));
  bool request = false;
  if (cpu->flag_z) {
    RK_BLOCK(0x0AE11B, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
    rk_and_imm(cpu, kPanColumnMask);
    if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xE120);
    if (cpu->flag_z) request = true;
    else rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  if (request) {
    RK_BLOCK(0x0AE123, 8);
    RK_JSL_RET(0xE123, kCallee_8AE051, 6);
  } else {
    RK_BLOCK(0x0AE127, 6);
  }
  RK_RTS(0xE127);
}

// $0A:E168 body: the camera path step, the palette cycling step and the pan
// step, each at the widths of the moment.
uint32_t shot_tail(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE168, 8);
  RK_JSL_RET(0xE168, kCallee_8CAFE8, 6);
  RK_JSR_RET(0xE16C, kCallee_8AE009, 6);
  RK_JSR_RET(0xE16F, kCallee_8AE100, 6);
  RK_RTS(0xE172);
}

}  // namespace

// The scene change: wait for the run-in figure, then the panorama's set-up.
// $8A:D73F.
RECOMP_ROUTINE(bank_0A_D73F_M0X0) { return scene_change(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D73F_M1X1) { return scene_change(cpu, __func__); }

// The pan reset: position, speed, cursor and column destination.
// $8A:E02F.
RECOMP_ROUTINE(CODE_8AE02F_M0X0) { return pan_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_8AE02F_M1X1) { return pan_reset(cpu, __func__); }

// The timed steps: sound command $12, the reveal of the first screen, a wait.
// $8A:D7AA.
RECOMP_ROUTINE(bank_0A_D7AA_M0X0) { return sound_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D7AA_M1X1) { return sound_step(cpu, __func__); }
// $8A:D7C0: the panorama's reveal of the first screen, one metatile column per
// frame.
RECOMP_ROUTINE(bank_0A_D7C0_M0X0) { return reveal_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D7C0_M1X1) { return reveal_step(cpu, __func__); }
// $8A:D7EF: the panorama's timed wait.
RECOMP_ROUTINE(bank_0A_D7EF_M0X0) { return wait_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D7EF_M1X1) { return wait_step(cpu, __func__); }

// The column request: the next BG1 tilemap column beyond the right edge.
// $8A:E051.
RECOMP_ROUTINE(CODE_8AE051_M0X0) { return column_request(cpu, __func__); }
RECOMP_ROUTINE(CODE_8AE051_M1X1) { return column_request(cpu, __func__); }

// The palette cycling: its start and its per-frame step.
// $8A:E004 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_E004_M0X0) { return palette_cycle(cpu, __func__, true); }
// $8A:E009: the step counts its countdown and, when it runs out, takes the next
// index of six.
RECOMP_ROUTINE(bank_0A_E009_M0X0) { return palette_cycle(cpu, __func__, false); }
RECOMP_ROUTINE(bank_0A_E009_M1X1) { return palette_cycle(cpu, __func__, false); }

// The pan step.
// $8A:E100.
RECOMP_ROUTINE(bank_0A_E100_M0X0) { return pan_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_E100_M1X1) { return pan_step(cpu, __func__); }

// The shot tail that every shot step runs first.
// $8A:E168.
RECOMP_ROUTINE(bank_0A_E168_M0X0) { return shot_tail(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_E168_M1X1) { return shot_tail(cpu, __func__); }
