// The presentation mode's opening scene: the load step that sets up both
// teams and starts five figures out of phase, the fade-in step with the set-up
// of the two drift records, the animated scene step that keeps everything
// moving for 113 frames, and the drift step with the tile-cycling tail that
// the drift set-up shares.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation/presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

// The direct-page word $12 as the page in X, one tile source queued from
// the table `entries` by the index word `index`: X := 3 x the index
// (through the direct-page word $00), the source bank into $00, the source
// address into A, 32 bytes to video memory word `vram`; up to the JSL.
#define DRIFT_TILE(index, entries, vram)                         \
  rk_lda_at(cpu, rk_ea_abs(cpu, (index)));                       \
  rk_sta_at(cpu, rk_ea_dp(cpu, kDriftDpIndex));                  \
  rk_asl_a(cpu);                                                 \
  rk_clc(cpu);                                                   \
  rk_adc_at(cpu, rk_ea_dp(cpu, kDriftDpIndex));                  \
  rk_tax(cpu);                                                   \
  rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)(entries) + 2));     \
  rk_and_imm(cpu, 0x00FF);                                       \
  rk_sta_at(cpu, rk_ea_dp(cpu, kDriftDpIndex));                  \
  rk_lda_at(cpu, rk_ea_longx(cpu, (entries)));                   \
  rk_ldx(cpu, kDriftTileBytes);                                  \
  rk_ldy(cpu, (vram))

// The index word `index` advanced, back to 0 at `count` (unsigned, BCC);
// `zero_site` is the block of the LDA #$0000, `store_site` of the store.
#define DRIFT_ADVANCE(index, count, zero_site, store_site, store_cycles) \
  rk_lda_at(cpu, rk_ea_abs(cpu, (index)));                               \
  rk_inc_a(cpu);                                                         \
  rk_cmp_m(cpu, cpu->a, (count));                                        \
  if (cpu->flag_c) {                                                     \
    RK_BLOCK((zero_site), 3);                                            \
    rk_lda(cpu, 0x0000);                                                 \
  } else {                                                               \
    rk_branch_taken(cpu);                                                \
  }                                                                      \
  RK_BLOCK((store_site), (store_cycles));                                \
  rk_sta_at(cpu, rk_ea_abs(cpu, (index)))

// The tail $0A:DF7D-$0A:E003 that the drift set-up branches to and the
// drift step runs on into: both records' next frame words, the frame index
// advanced (signed, BMI), the next run in 16 frames, the two tiles queued
// with their indices advanced; RTS.
#define DRIFT_TILES()                                                                                                \
  RK_BLOCK(0x0ADF7D, 5 + 2 + 2 + 5 + 5 + 5 + 5 + 5 + 2 + 3 + 2);                                                     \
  rk_lda_at(cpu, rk_ea_abs(cpu, kDriftFrameIndex));                                                                  \
  rk_asl_a(cpu);                                                                                                     \
  rk_tay(cpu);                                                                                                       \
  rk_lda_at(cpu, rk_ea_absy(cpu, kDriftFramesFirst));                                                                \
  rk_sta_at(cpu, rk_ea_abs(cpu, kLineupDriftFirst));                                                                 \
  rk_lda_at(cpu, rk_ea_absy(cpu, kDriftFramesSecond));                                                               \
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriftSecond));                                                                      \
  rk_lda_at(cpu, rk_ea_abs(cpu, kDriftFrameIndex));                                                                  \
  rk_inc_a(cpu);                                                                                                     \
  rk_cmp_m(cpu, cpu->a, 0x0003);                                                                                     \
  if (!cpu->flag_n) {                                                                                                \
    RK_BLOCK(0x0ADF97, 3);                                                                                           \
    rk_lda(cpu, 0x0000);                                                                                             \
  } else {                                                                                                           \
    rk_branch_taken(cpu);                                                                                            \
  }                                                                                                                  \
  RK_BLOCK(0x0ADF9A, 5 + 3 + 5 + 5 + 4 + 2 + 2 + 4 + 2 + 6 + 3 + 4 + 6 + 3 + 3 + 8);                                 \
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriftFrameIndex));                                                                  \
  rk_lda(cpu, kDriftTileRuns);                                                                                       \
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriftTileWait));                                                                    \
  DRIFT_TILE(kDriftTileFirst, kDriftTilesFirst, kDriftVramFirst);                                                    \
  RK_JSL_RET(0xDFC0, kCallee_808E37, 5 + 2 + 3 + 2);                                                                 \
  DRIFT_ADVANCE(kDriftTileFirst, 0x0006, 0x0ADFCD, 0x0ADFD0, 5 + 5 + 4 + 2 + 2 + 4 + 2 + 6 + 3 + 4 + 6 + 3 + 3 + 8); \
  DRIFT_TILE(kDriftTileSecond, kDriftTilesSecond, kDriftVramSecond);                                                 \
  RK_JSL_RET(0xDFF0, kCallee_808E37, 5 + 2 + 3 + 2);                                                                 \
  DRIFT_ADVANCE(kDriftTileSecond, 0x0004, 0x0ADFFD, 0x0AE000, 5 + 6);                                                \
  RK_RTS(0xE003)

// $0A:DF37 body: the indices cleared, both records at x = 128, y = 0 and
// attribute $0600, then the tail. With an 8-bit accumulator LDA #$0080
// ends at $DF42.
uint32_t drift_set_up(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADF37,
              cpu->flag_m ? 4 + 4 + 4 + 2 : 5 + 5 + 5 + 3 + 5 + 5 + 5 + 5 + 3 + 5 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kDriftTileFirst));
  rk_stz_at(cpu, rk_ea_abs(cpu, kDriftTileSecond));
  rk_stz_at(cpu, rk_ea_abs(cpu, kDriftFrameIndex));
  rk_lda(cpu, kDriftX);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xDF42);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLineupDriftFirst + kObjX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriftSecond + kObjX));
  rk_stz_at(cpu, rk_ea_abs(cpu, kLineupDriftFirst + kObjY));
  rk_stz_at(cpu, rk_ea_abs(cpu, kDriftSecond + kObjY));
  rk_lda(cpu, kDriftAttr);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLineupDriftFirst + kObjTileWord));
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriftSecond + kObjTileWord));
  rk_branch_taken(cpu);  // BRA to the tail
  DRIFT_TILES();
}

// $0A:D628 body: the upload count cleared, the five figures' timers
// stepped, the extra objects, the BG2 scroll, the drift step, the count.
// With an 8-bit accumulator LDA #$0005 ends at $D62D.
uint32_t animated_scene(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD628, cpu->flag_m ? 4 + 2 : 5 + 3 + 4 + 3 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, kOpeningFigures);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD62D);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOpeningDpCount));
  rk_lda(cpu, kLeadFigurePage);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
  for (;;) {
    RK_BLOCK(0x0AD635, 4 + 2 + 8);
    rk_lda_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
    rk_tcd(cpu);
    RK_JSL_RET(0xD638, kCallee_84E894, 3 + 4 + 2 + 2 + 4 + 3 + 4 + 7 + 2);
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObjFacing));
    rk_tcd(cpu);
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kOpeningPageStep));
    rk_sta_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
    rk_dec_at(cpu, rk_ea_dp(cpu, kOpeningDpCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AD64E, 8);
  RK_JSL_RET(0xD64E, kCallee_98FB34, 2 + 5 + 5 + 5 + 6);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kOpeningBg2Step));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2H));
  RK_JSR_RET(0xD65C, kCallee_8ADF5A, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_n) {
    RK_BLOCK(0x0AD664, 8);
    RK_JSL_RET(0xD664, kCallee_80A294, 3 + 5 + 8);
    rk_lda(cpu, kOpeningFadeOutWait);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AD671, 6);
  RK_RTL(0xD671);
}

}  // namespace

// The opening load step: three resource lists, both teams, five figures on
// one animation out of phase, the BG2 scroll step, two palette scripts.
// $8A:D579 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_D579_M0X0) {
  RK_ENTER(0x0AD579, 3 + 8);
  rk_ldx(cpu, kOpeningListFirst);
  RK_JSL_RET_WIDTHS(0xD57C, kCallee_80B527, 0, 0, 3 + 8);
  rk_ldx(cpu, kOpeningListSecond);
  RK_JSL_RET_WIDTHS(0xD583, kCallee_80B527, 0, 0, 3 + 8);
  rk_ldx(cpu, kOpeningListThird);
  RK_JSL_RET_WIDTHS(0xD58A, kCallee_80B527, 0, 0, 8);
  RK_JSL_RET_WIDTHS(0xD58E, kCallee_8ADD5E, 0, 0, 3 + 5 + 3 + 4 + 3 + 4);
  rk_lda(cpu, kOpeningUploadLimit);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  rk_lda(cpu, kOpeningFigures);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOpeningDpCount));
  rk_lda(cpu, kLeadFigurePage);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
  for (;;) {
    RK_BLOCK(0x0AD5A2, 4 + 2 + 4 + 3 + 3 + 8);
    rk_lda_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
    rk_tcd(cpu);
    rk_stz_at(cpu, rk_ea_dp(cpu, kObjFacing));
    rk_lda(cpu, kOpeningSequence);
    rk_ldy(cpu, kOpeningDirections);
    RK_JSL_RET(0xD5AD, kCallee_84E890,
               3 + 2 + 4 + 4 + 2 + 2 + 2 + 5 + 3 + 5 + 5 + 3 + 5 + 5 + 4 + 3 + 5 + 3 + 5 + 2 + 4 + 3 + 4 + 8 + 2);
    rk_lda(cpu, 0x0000);
    rk_tcd(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
    rk_lda_at(cpu, rk_ea_dp(cpu, kOpeningDpCount));
    rk_dec_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kOpeningPlaces));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
    rk_lda_at(cpu, rk_ea_absy(cpu, kOpeningPlaces + 1));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjRebasedY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kOpeningDpCount));
    rk_and_imm(cpu, 0x0007);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAnimTimer));
    rk_and_imm(cpu, 0x0002);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAnimStep));
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kOpeningPageStep));
    rk_sta_at(cpu, rk_ea_dp(cpu, kOpeningDpPage));
    rk_dec_at(cpu, rk_ea_abs(cpu, kOpeningDpCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AD5E7, 3 + 5 + 3 + 8);
  rk_lda(cpu, kOpeningScrollStep);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOpeningBg2Step));
  rk_ldy(cpu, kOpeningScriptFirst);
  RK_JSL_RET(0xD5F0, kCallee_80A31D, 3 + 8);
  rk_ldy(cpu, kOpeningScriptSecond);
  RK_JSL_RET(0xD5F7, kCallee_80A31D, 3 + 5 + 8 + 6);
  rk_lda(cpu, kOpeningFadeInWait);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD604);
}

// With 8-bit index registers the bytes read otherwise: LDX #$1A; TXS moves
// the stack to $001A; the first load; then up to the bank byte of the third
// load, read as BRA past the team set-up to LDA #$00, where the
// interpreter goes on.
// $8A:D579 with 8-bit registers.
RECOMP_ROUTINE(bank_0A_D579_M1X1) {
  RK_ENTER(0x0AD579, 2 + 2 + 8);
  rk_ldx(cpu, 0x1A);
  rk_txs(cpu);
  RK_JSL_RET_WIDTHS(0xD57C, kCallee_80B527, 1, 1, 2 + 4 + 4 + 2 + 2 + 6 + 2);
  rk_ldx(cpu, 0x36);
  rk_sty_at(cpu, rk_ea_abs(cpu, 0x2722));
  rk_lda_at(cpu, rk_ea_dpx(cpu, 0x80));
  rk_ldx(cpu, 0x22);
  rk_bit_imm(cpu, 0x22);
  rk_and_at(cpu, rk_ea_dpindl(cpu, 0xB5));
  rk_branch_taken(cpu);  // BRA $D5B1
  RK_BLOCK(0x0AD5B1, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD5B3);
}

// The fade-in step: waits out $19B4; then the fade-in, the drift records,
// sound command 9 and 112 frames for the animated scene.
// $8A:D605 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_D605_M0X0) {
  RK_ENTER(0x0AD605, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    RK_BLOCK(0x0AD60A, 8);
    RK_JSL_RET(0xD60A, kCallee_80A2A3, 3 + 5 + 6);
    rk_lda(cpu, kDriftMarkValue);
    rk_sta_at(cpu, rk_ea_abs(cpu, kDriftMark));
    RK_JSR_RET(0xD614, kCallee_8ADF37, 3 + 8);
    rk_lda(cpu, kOpeningSound);
    RK_JSL_RET(0xD61A, kCallee_80BF05, 3 + 5 + 8);
    rk_lda(cpu, kOpeningSceneFrames);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0AD627, 6);
  RK_RTL(0xD627);
}

// With 8-bit registers the count is a byte; after the fade-in's call the
// bytes read as LDA #$00, ASL $8D and LDY #$19, the near call, LDA #$09,
// where the interpreter goes on.
// $8A:D605 with 8-bit registers.
RECOMP_ROUTINE(bank_0A_D605_M1X1) {
  RK_ENTER(0x0AD605, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AD627, 6);
    RK_RTL(0xD627);
  }
  RK_BLOCK(0x0AD60A, 8);
  RK_JSL_RET_WIDTHS(0xD60A, kCallee_80A2A3, 1, 1, 2 + 5 + 2 + 6);
  rk_lda(cpu, 0x00);
  rk_asl_at(cpu, rk_ea_dp(cpu, 0x8D));
  rk_ldy(cpu, 0x19);
  RK_JSR_RET_WIDTHS(0xD614, kCallee_8ADF37, 1, 1, 2);
  rk_lda(cpu, 0x09);
  RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD619);
}

// The drift records' set-up, then the tile-cycling tail.
// $8A:DF37.
RECOMP_ROUTINE(bank_0A_DF37_M0X0) { return drift_set_up(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_DF37_M1X1) { return drift_set_up(cpu, __func__); }

// The animated scene step: 113 frames of the opening scene, then the fade-out.
// $8A:D628.
RECOMP_ROUTINE(bank_0A_D628_M0X0) { return animated_scene(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D628_M1X1) { return animated_scene(cpu, __func__); }

// The drift step: the first record's y half a pixel down, wrapping at
// $0180 to $FF80, the second record on the same line; every 17th frame the
// tile-cycling tail.
// $8A:DF5A with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DF5A_M0X0) {
  RK_ENTER(0x0ADF5A, 3 + 2 + 5 + 3 + 5 + 5 + 3 + 3 + 2);
  rk_ldx(cpu, kLineupDriftFirst);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjYFrac));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x8000));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjYFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));
  rk_cmp_m(cpu, cpu->a, kDriftYEnd);
  if (!cpu->flag_n) {
    RK_BLOCK(0x0ADF6F, 3);
    rk_lda(cpu, kDriftYStart);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0ADF72, 5 + 5 + 8 + 2);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kDriftSecond + kObjY));
  rk_dec_at(cpu, rk_ea_abs(cpu, kDriftTileWait));
  if (!cpu->flag_n) {
    RK_BLOCK(0x0ADF7C, 6);
    RK_RTS(0xDF7C);
  }
  rk_branch_taken(cpu);
  DRIFT_TILES();
}
