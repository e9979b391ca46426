// The shots of the presentation mode's panorama: the flash and fade steps
// with their music set-up, the first ten shot steps that wait on the pan
// position and then place players, request resources or start palette
// scripts, and the page refreshes and placements that carry the players of
// both sides with the pan.
#include "recomp/common/kit_extra.h"
#include "recomp/presentation/presentation_wram.h"
#include "runtime/core/kit.h"

using special_matches_wram::kRollFraction;
using special_matches_wram::kRollPosition;
using special_matches_wram::kRollSpeed;
using special_matches_wram::kRollSpeedFrac;

namespace {

// $0A:DCF0 / $0A:DCF7 body: the first A pages of the side from `first`
// move with the pan, one after the other. The away entry branches into the
// home entry's loop.
uint32_t page_refresh(CpuState *cpu, const char *name, uint32_t entry, uint16_t first) {
  const bool away = first == kTeam2FirstPage;
  RK_ENTER_AS(name, entry, 4 + 3 + (away ? 2 : 0));
  rk_sta_at(cpu, rk_ea_dp(cpu, kShotPageCount));
  rk_ldx(cpu, first);
  if (away) rk_branch_taken(cpu);  // BRA $DCFC
  do {
    RK_BLOCK(0x0ADCFC, 6);
    RK_JSR_RET(0xDCFC, kCallee_8ADD0A, 2 + 2 + 3 + 2 + 7 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kShotPageSize));
    rk_tax(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kShotPageCount));
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x0ADD09, 6);
  RK_RTS(0xDD09);
}

// $0A:DD0A body: the pan speed off the page's 16.16 x at X; once the whole
// pixels are below -$40 (the sign of their difference with $FFC0) the
// page's first word is cleared.
uint32_t page_scroll(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0ADD0A, 2 + 5 + 5 + 5 + 5 + 5 + 5 + 3 + 2);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kShotPageXFrac));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kPanSpeedFraction));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kShotPageXFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kShotPageX));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kPanSpeed));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kShotPageX));
  rk_cmp_m(cpu, cpu->a, kShotLeftEdge);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0ADD1E, 5);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kShotPageWord0));
  }
  RK_BLOCK(0x0ADD20, 6);
  RK_RTS(0xDD20);
}

// $0A:DD21 / $0A:DD28 body: one page of the side from `first` on per
// 4-byte entry of the list at A (data bank), up to the word $FFFF: the
// entry's two words, x = $013F.8000 and y = $007F.
uint32_t place(CpuState *cpu, const char *name, uint32_t entry, uint16_t first) {
  const bool away = first == kTeam2FirstPage;
  RK_ENTER_AS(name, entry, 4 + 3 + (away ? 2 : 0));
  rk_sta_at(cpu, rk_ea_dp(cpu, kShotListAt));
  rk_ldx(cpu, first);
  if (away) rk_branch_taken(cpu);  // BRA $DD2D
  for (;;) {
    RK_BLOCK(0x0ADD2D, 4 + 6 + 3 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kShotListAt));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_cmp_m(cpu, cpu->a, kShotListEnd);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x0ADD37, 5 + 6 + 5 + 3 + 5 + 3 + 5 + 3 + 5 + 4 + 2 + 3 + 4 + 2 + 2 + 3 + 2 + 3);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kShotPageWord0));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kShotPageWord2));
    rk_lda(cpu, kShotStartX);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kShotPageX));
    rk_lda(cpu, kShotStartXFrac);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kShotPageXFrac));
    rk_lda(cpu, kShotStartY);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kShotPageY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kShotListAt));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kShotEntrySize));
    rk_sta_at(cpu, rk_ea_dp(cpu, kShotListAt));
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kShotPageSize));
    rk_tax(cpu);
    rk_branch_taken(cpu);  // BRA $DD2D
  }
  RK_BLOCK(0x0ADD5D, 6);
  RK_RTS(0xDD5D);
}

// $0A:D7FE body: wait out $19B4; then, by the option word $1E54, either the
// camera path and submode $2C, or the palette cycling, the layers, a halved
// subtraction of the sub screen under a white fixed colour, and the next
// submode with 64 frames. With 8-bit registers the bytes part at the
// compare's high byte.
uint32_t flash_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD7FE, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AD844, 6);
    RK_RTL(0xD844);
  }
  RK_BLOCK(0x0AD803, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD808);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AD845, 3 + 5 + 8);
    rk_lda(cpu, kShotLayers);
    rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
    RK_JSL_RET(0xD84B, kCallee_8CAFC9, 6);
    RK_JSR_RET(0xD84F, kCallee_8AE173, 3 + 5 + 6);
    rk_lda(cpu, kShotFlashSubmode);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSubmode));
    RK_RTL(0xD858);
  }
  RK_BLOCK(0x0AD80B, 6);
  RK_JSR_RET(0xD80B, kCallee_8AE004, 3 + 5 + 3 + 2);
  rk_lda(cpu, kShotLayersBg2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  rk_cmp_x(cpu, cpu->y, 0x0004);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0AD819, 3);
    rk_lda(cpu, kShotLayers);
  }
  RK_BLOCK(0x0AD81C, 5 + 3 + 5 + 3 + 5 + 3 + 5 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_lda(cpu, kShotCgwsel);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgwsel));
  rk_lda(cpu, kShotCgadsub);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_lda(cpu, kShotWhite);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPhaseIndexCopy));
  RK_JSL_RET(0xD831, kCallee_808A2E, 6);
  RK_JSR_RET(0xD835, kCallee_8AE173, 5 + 3 + 5 + 8 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_lda(cpu, kShotFlashCount);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD844);
}

// $0A:D859 body: on frames with $19B4 even the fade colour $19BA drops by
// one unit of each component (0 once the difference is negative) and goes
// to the fixed colour; when $19B4 runs out, colour maths and every camera
// path word are cleared, the column ahead of the pan is requested and the
// submode advances. With 8-bit registers the bytes part at the bit test's
// high byte.
uint32_t fade_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD859, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_bit_imm(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER((uint32_t)cpu->pb << 16 | 0xD85E);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0AD861, 5 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseIndexCopy));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kShotFadeStage));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0AD86A, 3);
      rk_lda(cpu, 0x0000);
    }
    RK_BLOCK(0x0AD86D, 5 + 8);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPhaseIndexCopy));
    RK_JSL(0xD870, kCallee_808A2E);
  }
  RK_BLOCK(0x0AD874, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AD89E, 6);
    RK_RTL(0xD89E);
  }
  RK_BLOCK(0x0AD879, 10 * 5 + 8);
  for (WramField f : {kShadowCgwsel, kShadowCgadsub, kStartRequestFlag, kRestartWord19B8, kBg3H, kBg3V,
                      kRollPosition, kRollFraction, kRollSpeed, kRollSpeedFrac})
    rk_stz_at(cpu, rk_ea_abs(cpu, f));
  RK_JSL_RET(0xD897, kCallee_8AE051, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD89E);
}

// $0A:E173 body: music 3, then the sound data block 8.
uint32_t music_set_up(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AE173, 3 + 8);
  rk_lda(cpu, kShotMusic);
  RK_JSL_RET(0xE176, kCallee_80BF76, 3 + 8);
  rk_lda(cpu, kShotSoundBlock);
  RK_JSL_RET(0xE17D, kCallee_80C035, 6);
  RK_RTS(0xE181);
}

// The shot tail at the start of every shot step, then the first page
// count at the return point `ret`. Its 8-bit decoding is LDA with a 1-byte
// immediate, after which the interpreter goes on at the count's high byte;
// with a 16-bit accumulator but 8-bit index registers the later immediates
// read otherwise, and the interpreter goes on at the return point.
#define SHOT_TAIL_AND_COUNT(at, count)                                                          \
  do {                                                                                          \
    RK_JSR((at), kCallee_8AE168);                                                               \
    if (!(cpu->flag_m & 1) && (cpu->flag_x & 1)) RK_HAND_OVER((uint32_t)cpu->pb << 16 | ((at) + 3)); \
    RK_BLOCK(0x0A0000 | ((at) + 3), 3 + 6);                                                     \
    rk_lda(cpu, (count));                                                                       \
    if (cpu->flag_m & 1) RK_HAND_OVER((uint32_t)cpu->pb << 16 | ((at) + 5));                    \
  } while (0)

// $0A:D8AA body: the first shot. Every frame the shot tail, the eleven
// home pages and the extra objects; at the pan position $00C0 a palette
// script, the home side's colours, the home pages and extra objects once
// more, the camera path from its start, and the next submode.
uint32_t first_shot(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD8AA, 6);
  SHOT_TAIL_AND_COUNT(0xD8AA, kShotHomeCount);
  RK_JSR_RET(0xD8B0, kCallee_8ADCF7, 8);
  RK_JSL_RET(0xD8B3, kCallee_98FB34, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
  rk_cmp_m(cpu, cpu->a, 0x00C0);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0AD8E1, 6);
    RK_RTL(0xD8E1);
  }
  RK_BLOCK(0x0AD8BF, 3 + 8);
  rk_ldy(cpu, 0x86CA);
  RK_JSL_RET(0xD8C2, kCallee_80A31D, 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_ldy(cpu, kShotHomeColours);
  RK_JSL_RET(0xD8CC, kCallee_8B9078, 3 + 6);
  rk_lda(cpu, kShotHomeCount);
  RK_JSR_RET(0xD8D3, kCallee_8ADCF7, 8);
  RK_JSL_RET(0xD8D6, kCallee_98FB34, 8);
  RK_JSL_RET(0xD8DA, kCallee_8CAFC9, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_BLOCK(0x0AD8E1, 6);
  RK_RTL(0xD8E1);
}

// $0A:D8E2 body: one frame: the shot tail and the away group of $E282.
// With an 8-bit accumulator after the shot tail the bytes read as LDA #$82,
// SEP #$20, AND ($DD,X), an 8-bit increment of the submode and the RTL.
uint32_t second_shot(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0AD8E2, 6);
  RK_JSR(0xD8E2, kCallee_8AE168);
  if (cpu->flag_m & 1) {
    RK_BLOCK(0x0AD8E5, 2 + 3 + 6 + 6 + 6);
    rk_lda(cpu, 0x0082);
    rk_sep(cpu, 0x20);
    rk_and_at(cpu, rk_ea_dpxind(cpu, 0xDD));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    RK_RTL(0xD8EE);
  }
  RK_BLOCK(0x0AD8E5, 3 + 6);
  rk_lda(cpu, 0xE282);
  RK_JSR_RET(0xD8E8, kCallee_8ADD21, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xD8EE);
}

// What a shot step does once its wait is over.
enum ShotAction : uint8_t { kActNone, kActHomePlace, kActAwayPlace, kActLoad, kActScript };

// One of the shot steps $0A:D8EF-$0A:D9D5: its address, the page counts of
// the home and away refresh (0: none), whether the extra objects are
// refreshed, the pan position it waits for (0: none) and up to two actions
// with their list, resource or script address.
struct ShotStep {
  uint16_t at;
  uint16_t home;
  bool extras;
  uint16_t away;
  uint16_t threshold;
  ShotAction act[2];
  uint16_t arg[2];
};

constexpr ShotStep kShot3 = {0xD8EF, 0x000B, true, 0x0004, 0x01C0, {kActLoad, kActHomePlace}, {0x9A7C, 0xE294}};
constexpr ShotStep kShot4 = {0xD91B, 0x0003, false, 0x0004, 0, {kActNone, kActNone}, {0, 0}};
constexpr ShotStep kShot5 = {0xD92E, 0x0003, false, 0x0004, 0x02C0, {kActAwayPlace, kActNone}, {0xE2A2, 0}};
constexpr ShotStep kShot6 = {0xD94F, 0x0003, false, 0x0003, 0x0350, {kActLoad, kActNone}, {0x9A84, 0}};
constexpr ShotStep kShot7 = {0xD971, 0x0003, false, 0x0003, 0x03C0, {kActHomePlace, kActNone}, {0xE2B0, 0}};
constexpr ShotStep kShot8 = {0xD992, 0x0003, false, 0x0003, 0x0450, {kActScript, kActNone}, {0x86E5, 0}};
constexpr ShotStep kShot9 = {0xD9B4, 0x0003, false, 0x0003, 0x04C0, {kActAwayPlace, kActNone}, {0xE2BE, 0}};
constexpr ShotStep kShot10 = {0xD9D5, 0x0003, false, 0x0002, 0x0550, {kActLoad, kActNone}, {0x9A91, 0}};

// The body of those steps, its sites laid out as the step's bytes are:
// JSR $E168; LDA #home; JSR $DCF7; [JSL $98FB34;] [LDA #away; JSR $DCF0;]
// [LDA $13A4; CMP #threshold; BMI end;] actions; INC $0072; end: RTL.
uint32_t shot_step(CpuState *cpu, const char *name, const ShotStep &s) {
  RK_ENTER_AS(name, 0x0A0000 | s.at, 6);
  SHOT_TAIL_AND_COUNT(s.at, s.home);
  uint16_t pc = (uint16_t)(s.at + 6);
  RK_JSR(pc, kCallee_8ADCF7);
  pc = (uint16_t)(pc + 3);
  if (s.extras) {
    RK_BLOCK(0x0A0000 | pc, 8);
    RK_JSL(pc, kCallee_98FB34);
    pc = (uint16_t)(pc + 4);
  }
  RK_BLOCK(0x0A0000 | pc, 3 + 6);
  rk_lda(cpu, s.away);
  RK_JSR(pc + 3, kCallee_8ADCF0);
  pc = (uint16_t)(pc + 6);
  // The step's RTL: past its actions and the increment.
  uint16_t end = (uint16_t)(pc + 3);
  if (s.threshold) end = (uint16_t)(end + 8);
  for (ShotAction a : s.act)
    if (a != kActNone) end = (uint16_t)(end + (a == kActHomePlace || a == kActAwayPlace ? 6 : 7));
  RK_BLOCK(0x0A0000 | pc, s.threshold ? 5 + 3 + 2 : 8 + 6);
  if (s.threshold) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kPresentPanWhole));
    rk_cmp_m(cpu, cpu->a, s.threshold);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0A0000 | end, 6);
      RK_RTL(end);
    }
    pc = (uint16_t)(pc + 8);
    RK_BLOCK(0x0A0000 | pc, 3 + 8);
  }
  for (int i = 0; i < 2; i++) {
    switch (s.act[i]) {
      case kActNone:
        continue;
      case kActHomePlace:
      case kActAwayPlace:
        rk_lda(cpu, s.arg[i]);
        RK_JSR(pc + 3, s.act[i] == kActHomePlace ? kCallee_8ADD28 : kCallee_8ADD21);
        pc = (uint16_t)(pc + 6);
        break;
      case kActLoad:
        rk_ldx(cpu, s.arg[i]);
        RK_JSL(pc + 3, kCallee_80B527);
        pc = (uint16_t)(pc + 7);
        break;
      case kActScript:
        rk_ldy(cpu, s.arg[i]);
        RK_JSL(pc + 3, kCallee_80A31D);
        pc = (uint16_t)(pc + 7);
        break;
    }
    RK_BLOCK(0x0A0000 | pc, 3 + 8);
  }
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  if (s.threshold) RK_BLOCK(0x0A0000 | end, 6);
  RK_RTL(end);
}

#undef SHOT_TAIL_AND_COUNT

}  // namespace

// The flash step: wait, then the camera path and submode $2C, or the flash.
// $8A:D7FE.
RECOMP_ROUTINE(bank_0A_D7FE_M0X0) { return flash_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D7FE_M1X1) { return flash_step(cpu, __func__); }

// The fade step: the white fixed colour falls to black, then the next step.
// $8A:D859.
RECOMP_ROUTINE(bank_0A_D859_M0X0) { return fade_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D859_M1X1) { return fade_step(cpu, __func__); }

// The music set-up of the flash step.
// $8A:E173 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_E173_M0X0) { return music_set_up(cpu, __func__); }

// The shot steps: each waits on the pan position, acts once and advances.
// $8A:D8AA.
RECOMP_ROUTINE(bank_0A_D8AA_M0X0) { return first_shot(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D8AA_M1X1) { return first_shot(cpu, __func__); }
// $8A:D8E2: one frame: the shot tail and the away group of $E282.
RECOMP_ROUTINE(bank_0A_D8E2_M0X0) { return second_shot(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_D8E2_M1X1) { return second_shot(cpu, __func__); }
// $8A:D8EF: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D8EF_M0X0) { return shot_step(cpu, __func__, kShot3); }
RECOMP_ROUTINE(bank_0A_D8EF_M1X1) { return shot_step(cpu, __func__, kShot3); }
// $8A:D91B: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D91B_M0X0) { return shot_step(cpu, __func__, kShot4); }
RECOMP_ROUTINE(bank_0A_D91B_M1X1) { return shot_step(cpu, __func__, kShot4); }
// $8A:D92E: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D92E_M0X0) { return shot_step(cpu, __func__, kShot5); }
RECOMP_ROUTINE(bank_0A_D92E_M1X1) { return shot_step(cpu, __func__, kShot5); }
// $8A:D94F: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D94F_M0X0) { return shot_step(cpu, __func__, kShot6); }
RECOMP_ROUTINE(bank_0A_D94F_M1X1) { return shot_step(cpu, __func__, kShot6); }
// $8A:D971: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D971_M0X0) { return shot_step(cpu, __func__, kShot7); }
RECOMP_ROUTINE(bank_0A_D971_M1X1) { return shot_step(cpu, __func__, kShot7); }
// $8A:D992: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D992_M0X0) { return shot_step(cpu, __func__, kShot8); }
RECOMP_ROUTINE(bank_0A_D992_M1X1) { return shot_step(cpu, __func__, kShot8); }
// $8A:D9B4: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D9B4_M0X0) { return shot_step(cpu, __func__, kShot9); }
RECOMP_ROUTINE(bank_0A_D9B4_M1X1) { return shot_step(cpu, __func__, kShot9); }
// $8A:D9D5: a panorama shot step: waits on the pan position, acts once and
// advances.
RECOMP_ROUTINE(bank_0A_D9D5_M0X0) { return shot_step(cpu, __func__, kShot10); }
RECOMP_ROUTINE(bank_0A_D9D5_M1X1) { return shot_step(cpu, __func__, kShot10); }

// The page refreshes: the first A pages of a side follow the pan.
// $8A:DCF0 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DCF0_M0X0) { return page_refresh(cpu, __func__, 0x0ADCF0, kTeam2FirstPage); }
// $8A:DCF7: the home side's first pages move with the pan.
RECOMP_ROUTINE(bank_0A_DCF7_M0X0) { return page_refresh(cpu, __func__, 0x0ADCF7, kFirstPlayerPage); }

// The object scroll of one page.
// $8A:DD0A with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DD0A_M0X0) { return page_scroll(cpu, __func__); }

// The placements: a side's pages from a list, beyond the right edge.
// $8A:DD21 with 16-bit registers.
RECOMP_ROUTINE(bank_0A_DD21_M0X0) { return place(cpu, __func__, 0x0ADD21, kTeam2FirstPage); }
// $8A:DD28: the home side's pages placed from a list.
RECOMP_ROUTINE(bank_0A_DD28_M0X0) { return place(cpu, __func__, 0x0ADD28, kFirstPlayerPage); }
