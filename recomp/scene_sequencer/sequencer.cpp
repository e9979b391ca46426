// The scene sequencer of the cup winners' scene: the set-up that the
// top-level state runs once, the per-frame sequencer with its Start skip
// and its dispatch through the cartridge's step table $83:E0EC, the clear
// of the scroll block, the screen-record loaders, and the two-band table
// builder $83:E011 that no routine calls (listed only for computed jumps).
#include "recomp/scene_sequencer/scene_sequencer.h"

using namespace scene_sequencer;
using namespace scene_sequencer_wram;

namespace {

// The handlers the step table names, in address order: the jump enters the
// handler's variant for the flags at the jump; any other word (a patched
// table, a step word past 24) runs in the interpreter.
const RkTarget kStepHandlers[] = {
    kCallee_83E11E, kCallee_83E1A4, kCallee_83E1E2, kCallee_83E266, kCallee_83E328, kCallee_83E427,
    kCallee_83E44A, kCallee_83E4A3, kCallee_83E564, kCallee_83E5A0, kCallee_83E664, kCallee_83E6BC,
    kCallee_83E6EB, kCallee_83E7D5, kCallee_83E80E, kCallee_83E817, kCallee_83E882, kCallee_83E951,
    kCallee_83E96C, kCallee_83E996, kCallee_83EA1A, kCallee_83EA23, kCallee_83EAC1, kCallee_83EACC};
constexpr int kStepHandlerCount = (int)(sizeof kStepHandlers / sizeof kStepHandlers[0]);

// $83:E056 body. With 8-bit registers the bytes read the same; from the
// REP #$20 on the index registers stay 8-bit, so every later callee runs
// its M0X1 variant.
uint32_t scene_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E056, 8);
  RK_JSL_RET(0xE056, kCallee_8082E0, 3 + 2 + 4 + 3 + 8);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x44);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x210C));  // BG3 and BG4 characters at VRAM $4000
  rk_rep(cpu, 0x20);
  RK_JSL_RET(0xE063, kCallee_8082F2, 8);
  RK_JSL_RET(0xE067, kCallee_808EAE, 8);
  RK_JSL_RET(0xE06B, kCallee_808A5B, 5 + 3 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSceneStep));
  rk_lda(cpu, 0x0053);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));  // BG3 map at $5000, 64 x 64
  RK_JSR_RET(0xE078, kCallee_83E07E, 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpTopPhase));
  RK_RTL(0x03E07D);
}

// $83:E0B8 body, 16-bit: the Start skip, then the dispatch.
uint32_t sequencer(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E0B8, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPadPressed));
  rk_bit_imm(cpu, kStartButton);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E0DC, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  } else {
    RK_BLOCK(0x03E0BF, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSceneStep));
    rk_cmp_m(cpu, cpu->a, kSkipStep);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03E0DC, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
    } else {
      RK_BLOCK(0x03E0C7, 3 + 5 + 8);
      rk_lda(cpu, kSkipStep);
      rk_sta_at(cpu, rk_ea_abs(cpu, kSceneStep));
      RK_JSL_RET(0xE0CD, kCallee_80A2BA, 8);  // every palette task stopped
      RK_JSL_RET(0xE0D1, kCallee_80A294, 3 + 8);  // the fade-out in slot 0
      rk_lda(cpu, 0x00ED);
      RK_JSL_RET(0xE0D8, kCallee_80BF05, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
    }
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kSceneStep));
  rk_phx(cpu);  // PHX; ASL; TAX; LDA $83:E0EC,X; PLX: the table read keeps X
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kStepTable));
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));  // JMP ($0000)
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x03E0E9, kStepHandlers, kStepHandlerCount);
}

// $83:E095 body: the screen record at $81:Y into the colour-math and
// screen-designation shadows, one byte each. With an 8-bit index the
// record comes from $81:00YY.
uint32_t record_load(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E095, 3 + 3 + 2 + 3 + 4 + 5 + 5 + 5 + 5 + 5 + 5);
  rk_phb(cpu);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x81);
  rk_pha(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgwsel));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  SCENE_RECORD_TAIL();
}

}  // namespace

// The two-band table in the HDMA double buffer, read with 8-bit index
// registers (the only widths it is listed for): LDX #$10, an SBC from
// $EF:00AF and a ROR of $03D0,X where the 16-bit bytes test the half,
// LDX #$30 and an SBC from $19:A0AD, then the seven stores from X = $30
// and the flip of $7E:EF00.
// $83:E011 with 8-bit registers.
RECOMP_ROUTINE(CODE_83E011_M1X1) {
  RK_ENTER(0x03E011, 3 + 2 + 5 + 8 + 2 + 5 + 6 * 7 + 2 * 3 + 4 + 5 + 2 + 5 + 3 + 6);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, 0x10);
  rk_sbc_at(cpu, rk_ea_long(0xEF00AF));
  rk_ror_at(cpu, rk_ea_absx(cpu, 0x03D0));
  rk_ldx(cpu, 0x30);
  rk_sbc_at(cpu, rk_ea_long(0x19A0AD));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0001));
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0002));
  rk_lda(cpu, 0x17);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0003));
  rk_lda(cpu, 0x01);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0004));
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0005));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0006));
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kHdmaTableHalf));
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0x01) : rk_eor16(cpu, cpu->a, 0x0001));
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kHdmaTableHalf));
  rk_rep(cpu, 0x20);
  RK_RTL(0x03E055);
}

// Scene set-up: screen off, BG3/BG4 characters, NMI on, HDMA off, the
// default video mode, step 0, the BG3 map word, the scroll block cleared
// and the scene result cleared.
// $83:E056.
RECOMP_ROUTINE(CODE_83E056_M0X0) { return scene_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_83E056_M1X1) { return scene_setup(cpu, __func__); }

// Clears the 48 words of the scroll block $13A0-$13FF.
// $83:E07E with 16-bit registers.
RECOMP_ROUTINE(bank_03_E07E_M0X0) {
  RK_ENTER(0x03E07E, 3);
  rk_ldx(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x03E081, 6 * 3 + 2 + 2 + 3 + 2);
    rk_stz_at(cpu, rk_ea_absx(cpu, kBgScrollBlock));
    rk_stz_at(cpu, rk_ea_absx(cpu, kBg2H));
    rk_stz_at(cpu, rk_ea_absx(cpu, kBg3H));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x0020);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E091, 6);
  RK_RTS(0x03E091);
}
// With an 8-bit index LDX #$0000 reads short: the interpreter goes on at
// its second byte.
// $83:E07E with 8-bit index registers.
RECOMP_ROUTINE(bank_03_E07E_M0X1) {
  RK_ENTER(0x03E07E, 2);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x83E080);
}

// The screen record $81:B2A9, through the loader.
// $83:E092 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E092_M0X0) {
  RK_ENTER(0x03E092, 3);
  rk_ldy(cpu, 0xB2A9);
  RK_JMP_CALLEE(kCallee_83E095, 0x83E095);
}

// Screen record at $81:Y into the colour-math and screen shadows.
// $83:E095.
RECOMP_ROUTINE(bank_03_E095_M0X0) { return record_load(cpu, __func__); }
RECOMP_ROUTINE(bank_03_E095_M1X1) { return record_load(cpu, __func__); }

// The scene's step each frame, with the Start skip to step 24.
// $83:E0B8 with 16-bit registers.
RECOMP_ROUTINE(CODE_83E0B8_M0X0) { return sequencer(cpu, __func__); }
// With 8-bit registers the Start test's immediate reads as BIT #$00 and a
// BPL on the pad byte: clear, the record loader's tail at $83:E0AE; set,
// two ORAs and the interpreter at $83:E0C4.
// $83:E0B8 with 8-bit registers.
RECOMP_ROUTINE(CODE_83E0B8_M1X1) {
  RK_ENTER(0x03E0B8, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPadPressed));
  rk_bit_imm(cpu, 0x00);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    SCENE_RECORD_TAIL();
  }
  RK_BLOCK(0x03E0BE, 5 + 5);
  rk_ora_at(cpu, rk_ea_absx(cpu, 0xA0AD));
  rk_ora_at(cpu, rk_ea_absy(cpu, 0x18C9));
  RK_HAND_OVER(0x83E0C4);
}
