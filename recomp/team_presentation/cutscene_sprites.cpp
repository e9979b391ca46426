// The cut-scene's two animated sprite objects ($0B00 and $0C00), shown for
// the scene kinds from $82 on: their set-up, their per-frame drift, and
// every 17th frame the next sprite definitions with two tile uploads from
// the cyclic source lists of bank $81.
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/cutscene_presentation.h"
#include "recomp/team_presentation/team_presentation_wram.h"

namespace {

// LDA index; INC A; CMP #count; BCC; LDA #0; STA index: the next index,
// 0 at `count` (the block of the store at `store`).
#define NEXT_INDEX(index, count, store)             \
  rk_lda_at(cpu, rk_ea_abs(cpu, (index)));          \
  rk_inc_a(cpu);                                    \
  rk_cmp_m(cpu, cpu->a, (count));                   \
  if (cpu->flag_c) {                                \
    RK_BLOCK(0x0B0000u | (uint16_t)((store)-3), 3); \
    rk_lda(cpu, 0x0000);                            \
  } else {                                          \
    rk_branch_taken(cpu);                           \
  }                                                 \
  RK_BLOCK(0x0B0000u | (uint16_t)(store), 5)

// One 32-byte tile upload: X := 3 x [index]; $00 := the bank byte of the
// list entry; A := its address word; X := $20; Y := the VRAM word address.
#define TILE_UPLOAD(index, list, vram)                       \
  rk_lda_at(cpu, rk_ea_abs(cpu, (index)));                   \
  rk_asl_a(cpu);                                             \
  rk_clc(cpu);                                               \
  rk_adc_at(cpu, rk_ea_abs(cpu, (index)));                   \
  rk_tax(cpu);                                               \
  rk_lda_at(cpu, rk_ea_longx(cpu, (list) + 2));              \
  rk_and_imm(cpu, 0x00FF);                                   \
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x00)); /* the source bank */ \
  rk_lda_at(cpu, rk_ea_longx(cpu, (list)));                  \
  rk_ldx(cpu, kTileBytes);                                   \
  rk_ldy(cpu, (vram))

// The shared step $0B:9353-$0B:93D7 (its block is the caller's).
#define SHARED_STEP()                                   \
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteDefStep));       \
  rk_asl_a(cpu);                                        \
  rk_tay(cpu);                                          \
  rk_lda_at(cpu, rk_ea_absy(cpu, kSpriteDefsA));        \
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectA));       \
  rk_lda_at(cpu, rk_ea_absy(cpu, kSpriteDefsB));        \
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectB));       \
  NEXT_INDEX(kSpriteDefStep, 0x0003, 0x9370);           \
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteDefStep));       \
  rk_lda(cpu, kSpriteSteps);                            \
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteCountdown));     \
  TILE_UPLOAD(kSpriteListA, kTileSourcesA, kTileVramA); \
  RK_JSL_RET(0x9395, kCallee_808E37, 5 + 2 + 3 + 2);    \
  NEXT_INDEX(kSpriteListA, 0x0006, 0x93A5);             \
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteListA));         \
  TILE_UPLOAD(kSpriteListB, kTileSourcesB, kTileVramB); \
  RK_JSL_RET(0x93C4, kCallee_808E37, 5 + 2 + 3 + 2);    \
  NEXT_INDEX(kSpriteListB, 0x0004, 0x93D4);             \
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteListB));         \
  RK_RTL(0x93D7)

// LDA $19A4; CMP #$0082; BCC to the RTL at $0B:9352. With an 8-bit
// accumulator CMP #$0082 ends at its low byte, where the interpreter goes on.
#define KIND_TEST(entry)                                    \
  rk_lda_at(cpu, rk_ea_abs(cpu, kGoalSceneKind));           \
  rk_cmp_m(cpu, cpu->a, kSpriteKindFrom);                   \
  if (cpu->flag_m) RK_HAND_OVER(0x8B0000u | ((entry) + 5)); \
  if (!cpu->flag_c) {                                       \
    rk_branch_taken(cpu);                                   \
    RK_BLOCK(0x0B9352, 6);                                  \
    RK_RTL(0x9352);                                         \
  }

// $0B:92EE body: indices, positions and attributes of both objects, then
// the shared step at once.
uint32_t setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B92EE, 5 + 3 + 2);
  KIND_TEST(0x92EE);
  RK_BLOCK(0x0B92F6, 3 * 5 + 3 + 2 * 5 + 3 + 2 * 5 + 2 * 5 + 2 * (3 + 5) + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteListA));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteListB));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteDefStep));
  rk_lda(cpu, kSpriteX);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSceneObjX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectB + kSceneObjX));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSceneObjY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectB + kSceneObjY));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSprWord28));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSprWord26));
  rk_lda(cpu, 0x0800);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSceneObjAttributes));
  rk_lda(cpu, 0x0A00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectB + kSceneObjAttributes));
  rk_branch_taken(cpu);  // BRA $9353
  RK_BLOCK(0x0B9353, 5 + 2 + 2 + 6 + 5 + 6 + 5 + 5 + 2 + 3 + 2);
  SHARED_STEP();
}

// $0B:9325 body: y += 1/2 pixel (wrapping from $0180 to $FF80) for both
// objects, the countdown, and the shared step when it runs out.
uint32_t step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9325, 5 + 3 + 2);
  KIND_TEST(0x9325);
  RK_BLOCK(0x0B932D, 5 + 2 + 3 + 5 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSprFraction));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x8000));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSprFraction));
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSceneObjY));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));  // the carry of the fraction
  if (!cpu->flag_n) {
    RK_BLOCK(0x0B933F, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kSpriteWrapAt);
    if (cpu->flag_c) {
      RK_BLOCK(0x0B9344, 3);
      rk_lda(cpu, kSpriteWrapTo);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9347, 5 + 5 + 8 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectA + kSceneObjY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteObjectB + kSceneObjY));
  rk_dec_at(cpu, rk_ea_abs(cpu, kSpriteCountdown));
  if (!cpu->flag_n) {
    RK_BLOCK(0x0B9352, 6);
    RK_RTL(0x9352);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0B9353, 5 + 2 + 2 + 6 + 5 + 6 + 5 + 5 + 2 + 3 + 2);
  SHARED_STEP();
}

}  // namespace

// $0B:92EE: set the cut-scene's sprite objects up.
RECOMP_ROUTINE(CODE_8B92EE_M0X0) { return setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B92EE_M1X1) { return setup(cpu, __func__); }
// $0B:9325: move and animate the cut-scene's sprite objects (every frame).
RECOMP_ROUTINE(CODE_8B9325_M0X0) { return step(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B9325_M1X1) { return step(cpu, __func__); }
