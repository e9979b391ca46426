// The opening steps of the cup winners' scene (steps 0-3 of the step
// table): the first screen set-up with its colour rows, the diagonal slide
// of background 1, the rise of the main object with the "Cup Winners!"
// voice line, and the 90-frame hold in which two more objects animate;
// with the colour-row copy and the object start they share.
#include "recomp/scene/scene_wram.h"
#include "recomp/scene_sequencer/scene_sequencer.h"

using namespace scene_sequencer;
using namespace scene_sequencer_wram;

// Step 0 (one frame): forced blank, screen clear, the three resources,
// strip frame 0, palette script $879F in slot 0, colour 0 black, the three
// colour rows, BG1 at (-176, 176), the blank delay ended.
// $83:E11E with 16-bit registers.
RECOMP_ROUTINE(bank_03_E11E_M0X0) {
  RK_ENTER(0x03E11E, 8);
  RK_JSL_RET(0xE11E, kCallee_808305, 8);
  RK_JSL_RET(0xE122, kCallee_809F33, 3 + 8);
  rk_ldx(cpu, 0x9B66);
  RK_JSL_RET(0xE129, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x9C03);
  RK_JSL_RET(0xE130, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x9BF2);
  RK_JSL_RET(0xE137, kCallee_80B527, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePage));
  RK_JSR_RET(0xE13E, kCallee_83E40C, 3 + 8);
  rk_ldy(cpu, 0x879F);
  RK_JSL_RET(0xE144, kCallee_80A34A, 3 + 6 + 3 + 3 + 3 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kWorkingColours));
  rk_lda(cpu, 0x0004);
  rk_ldx(cpu, 0xF586);
  rk_ldy(cpu, 0x0042);
  RK_JSR_RET(0xE158, kCallee_83E185, 3 + 3 + 3 + 6);
  rk_lda(cpu, 0x000F);
  rk_ldx(cpu, 0xF630);
  rk_ldy(cpu, 0x0062);
  RK_JSR_RET(0xE164, kCallee_83E185, 3 + 3 + 3 + 6);
  rk_lda(cpu, 0x000F);
  rk_ldx(cpu, 0xF942);
  rk_ldy(cpu, 0x01E2);
  RK_JSR_RET(0xE170, kCallee_83E185, 3 + 5 + 3 + 5 + 4 + 8 + 6);
  rk_lda(cpu, 0xFF50);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_lda(cpu, 0x00B0);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpBlankDelay));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E184);
}

// A colours of the ROM row at $89:X+2 into the second buffer from byte Y,
// black into the same colours of the working buffer.
// $83:E185 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E185_M0X0) {
  RK_ENTER(0x03E185, 4 + 3 + 5 + 4 + 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);  // PEA $7E00; PLB; PLB: DB = $7E
  rk_plb(cpu);
  rk_plb(cpu);
  for (;;) {
    RK_BLOCK(0x03E18D, 3 + 6 + 6 + 6 + 4 + 4 + 7 + 2);
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_absy(cpu, kWorkingColours));
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x890002));
    rk_sta_at(cpu, rk_ea_absy(cpu, kSecondColours));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpCount));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E1A2, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0x03E1A3);
}

// Step 1: background 1 slides by (+11, -11) a frame; when its vertical
// word reaches 0, sound $35 and the main object starts at (208, 256).
// $83:E1A4 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E1A4_M0X0) {
  RK_ENTER(0x03E1A4, 3 + 5 + 2 + 3 + 5 + 5 + 2 + 3 + 5 + 2);
  rk_ldx(cpu, kBgScrollBlock);
  rk_lda_at(cpu, rk_ea_dpx(cpu, 0x00));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x000B));
  rk_sta_at(cpu, rk_ea_dpx(cpu, 0x00));
  rk_lda_at(cpu, rk_ea_dpx(cpu, 0x10));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x000B));
  rk_sta_at(cpu, rk_ea_dpx(cpu, 0x10));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E1E1, 6);
    RK_RTL(0x03E1E1);
  }
  RK_BLOCK(0x03E1B9, 3 + 8);
  rk_lda(cpu, 0x0035);
  RK_JSL_RET(0xE1BC, kCallee_80BF05, 3 + 3 + 8);
  rk_ldx(cpu, kBallPage);
  rk_ldy(cpu, 0xB0D1);
  RK_JSL_RET(0xE1C6, kCallee_8A986B, 5 + 3 + 5 + 3 + 5 + 3 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallPage + kSoAttr));
  rk_lda(cpu, 0xA000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSoAttr2));
  rk_lda(cpu, 0x00D0);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSoX));
  rk_lda(cpu, 0x0100);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoY));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_BLOCK(0x03E1E1, 6);
  RK_RTL(0x03E1E1);
}

// Step 2: the main object animates and rises by (-4, -6) a frame; once
// its y is at most $70: palette script $87B6, the screen record $81:B2AD,
// voice line 71, the object at $0440 and 90 frames for step 3.
// $83:E1E2 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E1E2_M0X0) {
  RK_ENTER(0x03E1E2, 3 + 8);
  rk_ldx(cpu, kBallPage);
  RK_JSL_RET(0xE1E5, kCallee_8A9816, 5 + 2 + 3 + 5 + 5 + 2 + 3 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoX));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0004));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoX));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0006));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoY));
  rk_cmp_m(cpu, cpu->a, 0x0070);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03E1FE, 2);
    if (cpu->flag_c) {  // above $70: the RTL of step 1
      rk_branch_taken(cpu);
      RK_BLOCK(0x03E1E1, 6);
      RK_RTL(0x03E1E1);
    }
  }
  RK_BLOCK(0x03E200, 3 + 8);
  rk_ldy(cpu, 0x87B6);
  RK_JSL_RET(0xE203, kCallee_80A34A, 3 + 6);
  rk_ldy(cpu, 0xB2AD);
  RK_JSR_RET(0xE20A, kCallee_83E095, 3 + 8);
  rk_lda(cpu, 0x0047);
  RK_JSL_RET(0xE210, kCallee_80BFAE, 3 + 3 + 6);
  rk_ldy(cpu, 0xB107);
  rk_ldx(cpu, kSceneObject1);
  RK_JSR_RET(0xE21A, kCallee_83E227, 3 + 5 + 8 + 6);
  rk_lda(cpu, 0x005A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E226);
}

// The object at X started from its record at Y: position bytes, attribute,
// velocity (x fraction, and the y fraction moving up), the VRAM words of its
// two graphics parts, attribute $A000, no graphics sent, the sequence
// $81:B0E6.
// $83:E227 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E227_M0X0) {
  RK_ENTER(0x03E227, 6 + 3 + 5 + 6 + 3 + 5 + 6 + 5 + 5 + 6 + 5 + 3 + 5 + 6 + 5 + 6 + 5 + 6 + 5 + 3 + 5 + 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoX));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoY));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoAttr));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSoVx));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0004));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoVxFrac));
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoVy));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0006));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoVyFrac));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0008));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoVram1));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x000A));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoVram2));
  rk_lda(cpu, 0xA000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSoAttr2));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSoGfxFrame));
  rk_ldy(cpu, 0xB0E6);
  RK_JSL_RET(0xE261, kCallee_8A986B, 6);
  RK_RTS(0x03E265);
}

// Step 3: 90 frames; the object at $0480 starts on the twentieth; both
// animate while the count runs (the $0480 one through the update's own
// RTL). At the end: sound data $10, palette scripts $87BE (slot 0) and
// $87D6 (slot 1), the screen record $81:B2B1 and the words of step 4.
// $83:E266 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E266_M0X0) {
  RK_ENTER(0x03E266, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E29F, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSceneCount));
    rk_cmp_m(cpu, cpu->a, 0x0046);
    if (cpu->flag_z) {
      RK_BLOCK(0x03E2A7, 3 + 3 + 6);
      rk_ldy(cpu, 0xB113);
      rk_ldx(cpu, kSceneObject2);
      RK_JSR_RET(0xE2AD, kCallee_83E227, 3 + 8);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03E2B0, 3 + 8);
    }
    rk_ldx(cpu, kSceneObject1);
    RK_JSL_RET(0xE2B3, kCallee_83E2BA, 3);
    rk_ldx(cpu, kSceneObject2);
    RK_JMP_CALLEE(kCallee_83E2BA, 0x83E2BA);  // runs on into the update
  }
  RK_BLOCK(0x03E26B, 3 + 8);
  rk_lda(cpu, 0x0010);
  RK_JSL_RET(0xE26E, kCallee_80C035, 3 + 8);
  rk_ldy(cpu, 0x87BE);
  RK_JSL_RET(0xE275, kCallee_80A34A, 3 + 8);
  rk_ldy(cpu, 0x87D6);
  RK_JSL_RET(0xE27C, kCallee_80A345, 3 + 6);
  rk_ldy(cpu, 0xB2B1);
  RK_JSR_RET(0xE283, kCallee_83E095, 3 + 5 + 5 + 3 + 5 + 5 + 5 + 8 + 6);
  rk_lda(cpu, 0x0C00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSoAttr));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_lda(cpu, 0x0177);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePhase));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStripDivider));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E29E);
}
