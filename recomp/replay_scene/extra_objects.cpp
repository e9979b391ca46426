// The extra objects: six small display records that follow another object,
// copy its position and sprite word every frame and, when its animation
// frame changes, queue the one 8x8 companion tile that the frame record
// names into the record's own place in VRAM (outside the sprite-tile
// budget). The refresh of all six, the one-record entry of the replay's
// frame drawing and the one-record body.
#include "recomp/common/kit_extra.h"
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/services/services_wram.h"  // kVramQueueWrite
#include "runtime/core/kit.h"
#include "recomp/match_passes/match_passes_wram_c.h"

using namespace replay_scene_wram;

namespace {

// $98:FB86 body: D = record, Y = followed object (low WRAM through the data
// bank). With 8-bit registers it runs to the tile number's mask and hands
// over at $98:FBD2; with an 8-bit index every index is one byte.
uint32_t extra_body(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FB86, 5 + 4 + 5 + 2 + 4 + 4 + 5 + 2 + 4 + 5 + 4 + 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kExX));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageY));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kExY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kExYCopy));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageHeight));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kExHeight));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageSprite));
  rk_sta_at(cpu, rk_ea_dp(cpu, kExSprite));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageOffScreen));
  rk_sta_at(cpu, rk_ea_dp(cpu, kExOffScreen));
  if (!cpu->flag_z) goto done;  // off screen: positions only
  RK_BLOCK(0x18FBA5, 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageFrame));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kExFrame));
  if (cpu->flag_z) goto done;  // the same frame
  RK_BLOCK(0x18FBAC, 4 + 4 + 2 * 4 + 5 + 4 + 6 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kExFrame));
  rk_lda_at(cpu, rk_ea_dp(cpu, kExVramSlot));
  for (int k = 0; k < 4; k++) rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kExScratchSlot));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kExFrame));
  rk_lda_at(cpu, rk_ea_longx(cpu, kFrameCompanion));
  rk_sta_at(cpu, rk_ea_dp(cpu, kExMetasprite));
  if (cpu->flag_z) goto done;  // no companion picture: nothing to queue
  RK_BLOCK(0x18FBC1, 4 + 5 + 5 + 6 + 5 + 3);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kExGraphics));
  rk_lda_at(cpu, rk_ea_absy(cpu, kGraphicsSets));
  rk_sta_at(cpu, rk_ea_abs(cpu, kExScratchStart));
  rk_lda_at(cpu, rk_ea_longx(cpu, kFrameTile));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x98FBD2);
  rk_dec_a(cpu);
  for (int k = 0; k < 5; k++) rk_asl_a(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kExScratchStart));  // with the fifth shift's carry
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0006));
  rk_lda_at(cpu, rk_ea_absy(cpu, kGraphicsSets + 1));
  rk_and_imm(cpu, 0xFF00);
  rk_ora_imm(cpu, kExtraVmain);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_lda(cpu, kExtraTileBytes);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0008));
  rk_lda(cpu, kExtraVramBase);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kExScratchSlot));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0004));
  rk_lda(cpu, kExtraDmaWord);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0002));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 10));
  rk_sta_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
  RK_BLOCK(0x18FC0E, 6);
  RK_RTS(0xFC0E);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x18FC0E, 6);
  RK_RTS(0xFC0E);
}

// LDA #record; TCD; LDY $1C; BEQ; JSR $FB86 at `call`, the next record's
// block at `next`.
#define EXTRA_REFRESH(record, call, next)              \
  rk_lda(cpu, (record));                               \
  rk_tcd(cpu);                                         \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kExLink));              \
  if (cpu->flag_z) {                                   \
    rk_branch_taken(cpu);                              \
  } else {                                             \
    RK_BLOCK(0x180000 | (uint16_t)(call), 6);          \
    RK_JSR((call), kCallee_98FB86);                    \
  }                                                    \
  RK_BLOCK(0x180000 | (uint16_t)(next), 3 + 2 + 4 + 2)

// $98:FB34 body: the six records in order, then D := 0 (A = 0).
uint32_t extras_all(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FB34, 3 + 2 + 4 + 2);
  EXTRA_REFRESH(0x0AA0, 0xFB3C, 0xFB3F);
  EXTRA_REFRESH(0x0AD0, 0xFB47, 0xFB4A);
  EXTRA_REFRESH(0x0BA0, 0xFB52, 0xFB55);
  EXTRA_REFRESH(0x0BD0, 0xFB5D, 0xFB60);
  EXTRA_REFRESH(0x0CA0, 0xFB68, 0xFB6B);
  EXTRA_REFRESH(0x0CD0, 0xFB73, 0xFB76);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xFB7A);
}

// The 8-bit refresh's record with a taken link test: LDA #low; the misread
// high byte (`misread`); TCD; LDY $1C; BEQ; JSR $FB86.
#define EXTRA_REFRESH8(low, misread, call, next)       \
  rk_lda(cpu, (low));                                  \
  misread;                                             \
  rk_tcd(cpu);                                         \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kExLink));              \
  if (cpu->flag_z) {                                   \
    rk_branch_taken(cpu);                              \
  } else {                                             \
    RK_BLOCK(0x180000 | (uint16_t)(call), 6);          \
    RK_JSR((call), kCallee_98FB86);                    \
  }                                                    \
  RK_BLOCK(0x180000 | (uint16_t)(next), 2 + 2)
// The fifth and sixth: LDA #low; TSB $A45B; TRB $03F0; JSR $FB86, with Y
// from the call before.
#define EXTRA_REFRESH8_NO_TEST(low, call, next)        \
  rk_lda(cpu, (low));                                  \
  rk_tsb_at(cpu, rk_ea_abs(cpu, 0xA45B));              \
  rk_trb_at(cpu, rk_ea_abs(cpu, kDispatchByte03F0));   \
  RK_JSR((call), kCallee_98FB86);                      \
  RK_BLOCK(0x180000 | (uint16_t)(next), 2 + 6 + 6 + 6)

}  // namespace

// Refresh of the six extra-object records, every frame of a match.
// $98:FB34.
RECOMP_ROUTINE(CODE_98FB34_M0X0) { return extras_all(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FB34_M0X1) { return extras_all(cpu, __func__); }
// The same bytes with 8-bit registers: each record's address reads as a
// one-byte load and its high byte as ASL A, PHD or TSB; the last two calls
// skip the link test. Hands over at $98:FB78, the high byte of LDA #$0000.
// $98:FB34 with 8-bit registers.
RECOMP_ROUTINE(CODE_98FB34_M1X1) {
  RK_ENTER(0x18FB34, 2 + 2 + 2 + 3 + 2);
  EXTRA_REFRESH8(0xA0, rk_asl_a(cpu), 0xFB3C, 0xFB3F);
  EXTRA_REFRESH8(0xD0, rk_asl_a(cpu), 0xFB47, 0xFB4A);
  EXTRA_REFRESH8(0xA0, rk_phd(cpu), 0xFB52, 0xFB55);
  EXTRA_REFRESH8(0xD0, rk_phd(cpu), 0xFB5D, 0xFB60);
  EXTRA_REFRESH8_NO_TEST(0xA0, 0xFB68, 0xFB6B);
  EXTRA_REFRESH8_NO_TEST(0xD0, 0xFB73, 0xFB76);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x98FB78);
}

namespace {

// $98:FB7B body: D = record, Y = the followed object.
uint32_t extra_one(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18FB7B, 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageOffScreen));
  rk_sta_at(cpu, rk_ea_dp(cpu, kExOffScreen));
  if (cpu->flag_z) {
    RK_BLOCK(0x18FB82, 6);
    RK_JSR(0xFB82, kCallee_98FB86);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18FB85, 6);
  RK_RTL(0xFB85);
}

}  // namespace

// Refresh of one record for the replay's frame drawing.
// $98:FB7B.
RECOMP_ROUTINE(CODE_98FB7B_M0X0) { return extra_one(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FB7B_M1X1) { return extra_one(cpu, __func__); }

// One record: copies of the followed object's position, height, sprite and
// off-screen words; on a new frame its companion picture and one tile queued.
// $98:FB86.
RECOMP_ROUTINE(bank_18_FB86_M0X0) { return extra_body(cpu, __func__); }
RECOMP_ROUTINE(bank_18_FB86_M0X1) { return extra_body(cpu, __func__); }
RECOMP_ROUTINE(bank_18_FB86_M1X1) { return extra_body(cpu, __func__); }
