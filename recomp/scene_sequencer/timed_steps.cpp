// The timed object steps of the cup winners' scene: step 4 brings the main
// object in and out again under palette scripts and screen records over
// 375 frames, step 5 waits 60 frames; both keep the four-frame tile-strip
// animation running. The screen change at the end of step 4 is also an
// entry of its own ($83:E330) that the falling-object step calls with a
// screen record of its own.
#include "recomp/scene_sequencer/scene_sequencer.h"

using namespace scene_sequencer;
using namespace scene_sequencer_wram;

namespace {

constexpr uint16_t kTmFullScene = 0x0016;   // the main-screen word of the scene's own record
constexpr uint16_t kObjectShownWord = 0x4074;
constexpr uint16_t kWhite = 0x7FFF;

// $83:E330 body: the screen record at $81:Y, BG3 at $0100, palette script
// $8871 in slot 0, 60 frames of the next step and the step word advanced,
// colours 1-15 of sub-palettes 0-3 of the second buffer white, script
// $87BE in slot 1. With an 8-bit index (the record loader comes back with
// a 16-bit accumulator) LDY #$8871 reads as LDY #$71 and DEY, and LDX
// #$0000 hands over at its second byte.
uint32_t screen_change(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E330, 6);
  RK_JSR_RET(0xE330, kCallee_83E095, 3 + 5 + 3 + 8);
  rk_lda(cpu, 0x0100);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_ldy(cpu, 0x8871);
  if (cpu->flag_x) rk_dey(cpu);
  RK_JSL_RET(0xE33C, kCallee_80A34A, 3 + 5 + 8 + 3 + 3);
  rk_lda(cpu, 0x003C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x83E34B);
  rk_lda(cpu, kWhite);
  for (;;) {
    RK_BLOCK(0x03E34F, 6 * 4 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | (kSecondColours + 0x02)));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | (kSecondColours + 0x22)));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | (kSecondColours + 0x42)));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | (kSecondColours + 0x62)));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x001E);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E366, 3 + 8);
  rk_ldy(cpu, 0x87BE);
  RK_JSL_RET(0xE369, kCallee_80A345, 6);
  RK_RTL(0x03E36D);
}

}  // namespace

// Step 4: 375 frames of the count $19A4; the strip animation and the main
// object by the sub-state $19A6 (shown at the count 255 under script $87C6,
// script $87E2 at 120, taken off once palette slot 0 is free); at the end
// the screen change with the record $81:B2BD.
// $83:E328 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E328_M0X0) {
  RK_ENTER(0x03E328, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneCount));
  if (cpu->flag_z) {
    RK_BLOCK(0x03E32D, 3);
    rk_ldy(cpu, 0xB2BD);
    RK_JMP_CALLEE(kCallee_83E330, 0x83E330);  // runs on into the screen change
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E38A, 6);
  RK_JSR_RET(0xE38A, kCallee_83E36E, 3 + 5 + 2);
  rk_ldx(cpu, kBallPage);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePhase));
  if (cpu->flag_z) {
    RK_BLOCK(0x03E395, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kShadowTm));
    rk_cmp_m(cpu, cpu->a, kTmFullScene);
    bool reload = false;
    if (!cpu->flag_z) {
      RK_BLOCK(0x03E39D, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPaletteTaskSlots));
      reload = cpu->flag_z;
      if (reload) {
        RK_BLOCK(0x03E3A2, 3 + 6);
        rk_ldy(cpu, 0xB2B5);
        RK_JSR_RET(0xE3A5, kCallee_83E095, 5);
        rk_stz_at(cpu, rk_ea_dpx(cpu, kSoShown));
      }
    }
    if (!reload) rk_branch_taken(cpu);
    RK_BLOCK(0x03E3AA, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSceneCount));
    rk_cmp_m(cpu, cpu->a, 0x00FF);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03E3DE, 6);
      RK_RTL(0x03E3DE);
    }
    RK_BLOCK(0x03E3B2, (3 + 5) * 5 + 3 + 6);
    rk_lda(cpu, kObjectShownWord);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoShown));
    rk_lda(cpu, 0x0080);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoX));
    rk_lda(cpu, 0x0068);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoY));
    rk_lda(cpu, 0xB000);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoAttr2));
    rk_lda(cpu, 0x0F00);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoAttr));
    rk_ldy(cpu, 0xB2B9);
    RK_JSR_RET(0xE3CE, kCallee_83E095, 3 + 8);
    rk_ldy(cpu, 0x87C6);
    RK_JSL_RET(0xE3D4, kCallee_80A34A, 3 + 5);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kScenePhase));
    RK_BLOCK(0x03E3DE, 6);
    RK_RTL(0x03E3DE);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E3DF, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK(0x03E3E4, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSceneCount));
    rk_cmp_m(cpu, cpu->a, 0x0078);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03E3FF, 6);
      RK_RTL(0x03E3FF);
    }
    RK_BLOCK(0x03E3EC, 3 + 8);
    rk_ldy(cpu, 0x87E2);
    RK_JSL_RET(0xE3EF, kCallee_80A34A, 3 + 6);
    rk_ldy(cpu, 0xB2B9);
    RK_JSR_RET(0xE3F6, kCallee_83E095, 3 + 5);
    rk_lda(cpu, 0x0002);
    rk_sta_at(cpu, rk_ea_abs(cpu, kScenePhase));
    RK_BLOCK(0x03E3FF, 6);
    RK_RTL(0x03E3FF);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E400, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoShown));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03E404, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPaletteTaskSlots));
    if (cpu->flag_z) {
      RK_BLOCK(0x03E409, 5);
      rk_stz_at(cpu, rk_ea_dpx(cpu, kSoShown));
      RK_BLOCK(0x03E40B, 6);
      RK_RTL(0x03E40B);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E40B, 6);
  RK_RTL(0x03E40B);
}

// The screen change at the end of step 4, with the screen record at $81:Y.
// $83:E330.
RECOMP_ROUTINE(CODE_83E330_M0X0) { return screen_change(cpu, __func__); }
RECOMP_ROUTINE(CODE_83E330_M1X1) { return screen_change(cpu, __func__); }

// The tile-strip animation: every third call the strip frame $19A2 goes to
// VRAM and the next of the four frames is chosen.
// $83:E36E with 16-bit registers.
RECOMP_ROUTINE(bank_03_E36E_M0X0) {
  RK_ENTER(0x03E36E, 8 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kStripDivider));
  rk_lda_at(cpu, rk_ea_abs(cpu, kStripDivider));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E389, 6);
    RK_RTS(0x03E389);
  }
  RK_BLOCK(0x03E379, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kStripDivider));
  RK_JSR_RET(0xE37C, kCallee_83E40C, 5 + 2 + 3 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_inc_a(cpu);
  rk_and_imm(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScenePage));
  RK_BLOCK(0x03E389, 6);
  RK_RTS(0x03E389);
}

// The strip frame $19A2 (512 bytes from $7F:2800 + ($19A2 byte-swapped >>
// 3)) queued for VRAM word $3000.
// $83:E40C with 16-bit registers.
RECOMP_ROUTINE(bank_03_E40C_M0X0) {
  RK_ENTER(0x03E40C, 3 + 4 + 5 + 3 + 2 * 3 + 2 + 3 + 3 + 3 + 8);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_xba(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (uint16_t)kStripFrames));
  rk_ldy(cpu, 0x3000);
  rk_ldx(cpu, 0x0200);
  RK_JSL_RET(0xE422, kCallee_808E37, 6);
  RK_RTS(0x03E426);
}

// Step 5: 60 frames; palette script $8879 in slot 1 when the count reads
// 50, the strip animation while the step word is 5.
// $83:E427 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E427_M0X0) {
  RK_ENTER(0x03E427, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_cmp_m(cpu, cpu->a, 0x0032);
  if (cpu->flag_z) {
    RK_BLOCK(0x03E42F, 3 + 8);
    rk_ldy(cpu, 0x8879);
    RK_JSL_RET(0xE432, kCallee_80A345, 5 + 3 + 2);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E436, 5 + 3 + 2);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneStep));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (cpu->flag_z) {
    RK_BLOCK(0x03E43E, 6);
    RK_JSR_RET(0xE43E, kCallee_83E36E, 8 + 2);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E441, 8 + 2);
  }
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneCount));
  if (cpu->flag_z) {
    RK_BLOCK(0x03E446, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E449, 6);
  RK_RTL(0x03E449);
}
