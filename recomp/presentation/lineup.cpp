// The line-up scene of the presentation mode: the three steps that build
// team 1's eleven figures in the dark and start the fade-in, the run-in of
// the figure on page $0600, the timer pass that keeps four figures
// running, and the metatile column drawing of the panorama.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation/presentation_wram.h"
#include "recomp/replay_scene/replay_scene_wram.h"  // kSideTwoFlag
#include "recomp/services/services_wram.h"          // player_page
#include "recomp/team_presentation/team_presentation_wram.h"  // kSeriesRowTeam, kSeriesRowWord
#include "runtime/core/kit.h"

namespace {

// $0A:D672 body, at the widths of the flags: count $19B4 down and return
// while it stays positive; then screen off, the BG3 tilemap zeroed, the
// interrupt back on with the brightness shadow at 0, the first words of
// the two drift records cleared and team 1's pages placed.
uint32_t dark_set_up(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD672, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_n) {
    RK_BLOCK(0x0AD677, 6);
    RK_RTL(0xD677);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0AD678, 8);
  RK_JSL_RET(0xD678, kCallee_8082E0, 3 + 3 + 3 + 8);
  rk_rep(cpu, 0x10);
  rk_ldy(cpu, kPresentBg3MapWords - 1);
  rk_ldx(cpu, kPresentBg3MapStart);
  RK_JSL_RET(0xD684, kCallee_809FEE, 8);
  RK_JSL_RET(0xD688, kCallee_808217, 5 + 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_stz_at(cpu, rk_ea_abs(cpu, kLineupDriftFirst));
  rk_stz_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  RK_JSR_RET(0xD695, kCallee_8AD69C, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD69B);
}

// $0A:D6D6 body: the upload count cleared, the limit 5, the sprites of the
// first six pages. With an 8-bit accumulator the bytes part after LDA #$05.
uint32_t first_sprites(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD6D6, 5 + 3 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, kLineupUploadLimit);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD6DB);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  RK_JSR_RET(0xD6DF, kCallee_8ADD75, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD6E5);
}

// $0A:D6E6 body: the sprites of the other five pages, the brightness
// fade-in, $19B4 := 32. The call bytes read alike at every width, so the
// long call takes its variant by the widths the sprite helper leaves; with
// an 8-bit accumulator the bytes part after LDA #$20.
uint32_t second_sprites(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD6E6, 6);
  RK_JSR_RET(0xD6E6, kCallee_8ADE13, 8);
  RK_JSL_RET(0xD6E9, kCallee_80A2A3, 3 + 5 + 8 + 6);
  rk_lda(cpu, kLineupFadeFrames);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD6EF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD6F6);
}

}  // namespace

// Scene set-up: wait out $19B4, then clear and place team 1 in the dark.
// $8A:D672.
RECOMP_ROUTINE(bank_0A_D672_M0X0) { return dark_set_up(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D672_M1X1) { return dark_set_up(cpu, __func__); }

// Scene set-up: the sprites of pages $0F00-$0B00 and $0500.
// $8A:D6D6.
RECOMP_ROUTINE(bank_0A_D6D6_M0X0) { return first_sprites(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D6D6_M1X1) { return first_sprites(cpu, __func__); }

// Scene set-up: the sprites of pages $0A00-$0600 and the fade-in.
// $8A:D6E6.
RECOMP_ROUTINE(bank_0A_D6E6_M0X0) { return second_sprites(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D6E6_M1X1) { return second_sprites(cpu, __func__); }

// The animation timer pass over pages $0E00, $0C00, $0B00 and $0500; ends
// with D = $0000.
// $8A:DE7F with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DE7F_M0X0) {
  RK_ENTER(0x0ADE7F, 3 + 2 + 8);
  rk_lda(cpu, player_page(9));
  rk_tcd(cpu);
  RK_JSL_RET(0xDE83, kCallee_84E8A0, 3 + 2 + 8);
  rk_lda(cpu, player_page(7));
  rk_tcd(cpu);
  RK_JSL_RET(0xDE8B, kCallee_84E8A0, 3 + 2 + 8);
  rk_lda(cpu, player_page(6));
  rk_tcd(cpu);
  RK_JSL_RET(0xDE93, kCallee_84E8A0, 3 + 2 + 8);
  rk_lda(cpu, player_page(0));
  rk_tcd(cpu);
  RK_JSL_RET(0xDE9B, kCallee_84E8A0, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTS(0xDEA3);
}

// The same bytes at 8 bits: LDA #$00, ASL $225B (the register window: the
// open bus answers with the operand's high byte), LDY #$E8, STY $A9; the
// interpreter goes on at $DE88.
// $8A:DE7F with 8-bit registers.
RECOMP_ROUTINE(bank_0A_DE7F_M1X1) {
  RK_ENTER(0x0ADE7F, 2 + 6 + 2 + 3);
  rk_lda(cpu, 0x00);
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xDE83));  // the operand's high byte
  const RkEa stray = rk_ea_abs(cpu, kLineupStrayRegister);
  rk_wr8(cpu, stray, rk_asl8(cpu, rk_rd8(cpu, stray)));
  rk_ldy(cpu, 0xE8);
  rk_sty_at(cpu, rk_ea_dp(cpu, kLineupStrayDpStore));
  RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDE88);
}

// The run-in step: page $0600 moves and animates, the four runners are
// stepped and the extra objects refreshed, until its x reaches $7E; then
// it rests at x $7F, facing 0, with its new animation; submode + 1.
// $8A:D6F7 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_D6F7_M0X0) {
  RK_ENTER(0x0AD6F7, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  RK_JSR_RET(0xD6FA, kCallee_8ADE7F, 5 + 3 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, player_page(1));
  rk_tcd(cpu);
  RK_JSL_RET(0xD704, kCallee_84E894, 3 + 2 + 3 + 8);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_ldx(cpu, player_page(1));
  RK_JSL_RET(0xD70F, kCallee_8BD919, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kLineupPageX));
  rk_cmp_m(cpu, cpu->a, kLineupArrival);
  if (cpu->flag_n) {
    RK_BLOCK(0x0AD71A, 8);
    RK_JSL_RET(0xD71A, kCallee_98FB34, 6);
    RK_RTL(0xD71E);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0AD71F, 5 + 3 + 2 + 4 + 3 + 4 + 3 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, player_page(1));
  rk_tcd(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kLineupPageFacing));
  rk_lda(cpu, kLineupRest);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLineupPageX));
  rk_lda(cpu, kLineupArrivedSeq);
  rk_ldy(cpu, kLineupArrivedDir);
  RK_JSL_RET(0xD733, kCallee_84E89C, 3 + 2 + 8 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD73E);
}

// The same bytes at 8 bits: the timer pass (which hands over itself), then
// LDA #$00, ASL $5B, the animation step with D as it is, LDA #$00; the
// interpreter goes on at $D70A.
// $8A:D6F7 with 8-bit registers.
RECOMP_ROUTINE(bank_0A_D6F7_M1X1) {
  RK_ENTER(0x0AD6F7, 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  RK_JSR_RET_WIDTHS(0xD6FA, kCallee_8ADE7F, 1, 1, 4 + 2 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, 0x00);
  const RkEa stray = rk_ea_dp(cpu, kLineupStrayDp);
  rk_wr8(cpu, stray, rk_asl8(cpu, rk_rd8(cpu, stray)));
  RK_JSL(0xD704, kCallee_84E894);
  RK_WIDTH_GUARD(1, 1, (uint32_t)cpu->pb << 16 | 0xD708);
  RK_BLOCK(0x0AD708, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD70A);
}

// One column of seven metatiles from the world map at the cursor $19AE
// into the BG1 tilemap at $19B2, one queue entry per metatile row; the
// cursor ends at the top of the next map column. With 8-bit registers the
// interpreter goes on after LDA #$07.
uint32_t metatile_column(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE081, 3 + 4 + 4);
  rk_lda(cpu, kColumnMetatiles);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xE083);
  rk_sta_at(cpu, rk_ea_dp(cpu, kColumnCount));
  rk_sta_at(cpu, rk_ea_dp(cpu, kColumnLeft));
  for (;;) {
    RK_BLOCK(0x0AE088, 5 + 3 + 4 + 5 + 3 + 6 + 4 + 5 + 3 + 6 + 4 + 4 + 8 + 2 + 6 + 3 + 10 + 2 + 3 + 5 + 3 + 4);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));  // the map index: page, row and column exchanged
    rk_and_imm(cpu, kColumnPageMask);
    rk_sta_at(cpu, rk_ea_dp(cpu, kColumnWork));
    rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
    rk_and_imm(cpu, kColumnColMask);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kColumnWorkB));
    rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
    rk_and_imm(cpu, kColumnRowMask);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_ora_at(cpu, rk_ea_dp(cpu, kColumnWork));
    rk_ora_at(cpu, rk_ea_dp(cpu, kColumnWorkB));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)kColumnMapBank << 16));  // the metatile number
    rk_and_imm(cpu, 0x00FF);
    for (int i = 0; i < 5; i++) rk_asl_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kColumnDefinitions));
    rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
    rk_lda(cpu, kColumnMetatileRows);
    rk_sta_at(cpu, rk_ea_dp(cpu, kColumnRowsLeft));
    for (;;) {
      RK_BLOCK(0x0AE0C4, 3 + 4 + 5 + 3 + 5 + 8);
      rk_lda(cpu, kColumnMapBank);
      rk_sta_at(cpu, rk_ea_dp(cpu, kColumnWork));
      rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
      rk_ldx(cpu, kColumnRowBytes);
      rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
      RK_JSL_RET(0xE0D2, kCallee_808E37, 2 + 5 + 3 + 6 + 2 + 5 + 3 + 6 + 7 + 2);
      rk_clc(cpu);
      rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kColumnRowBytes));
      rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
      rk_clc(cpu);
      rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kColumnTilemapRow));
      rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
      rk_dec_at(cpu, rk_ea_dp(cpu, kColumnRowsLeft));
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0AE0EE, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kColumnLeft));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AE0F2, 2 + 3 + 4 + 2 + 5 + 5 + 6);
  rk_sec(cpu);
  rk_lda(cpu, kColumnPageRows);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kColumnCount));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowTeam));
  RK_RTS(0xE0FF);
}

// One metatile column, then the destination back to the top row and one
// metatile column to the right. With 8-bit registers the interpreter goes
// on after AND #$1F.
uint32_t metatile_column_next(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE070, 6);
  RK_JSR_RET(0xE070, kCallee_8AE081, 5 + 3 + 2 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
  rk_and_imm(cpu, kColumnTopRowMask);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xE078);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kColumnWidth));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B2));
  RK_RTL(0xE080);
}

// The metatile column drawing and its long-call form that steps right.
// $8A:E081.
RECOMP_ROUTINE(bank_0A_E081_M0X0) { return metatile_column(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_E081_M1X1) { return metatile_column(cpu, __func__); }
// $8A:E070: one metatile column, then the destination back to the top row and
// one metatile column to the right.
RECOMP_ROUTINE(CODE_8AE070_M0X0) { return metatile_column_next(cpu, __func__); }
RECOMP_ROUTINE(CODE_8AE070_M1X1) { return metatile_column_next(cpu, __func__); }
