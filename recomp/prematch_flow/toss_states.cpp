// The coin toss states of the pre-match flow: the call of a symbol with the
// ball as pointer (state 12), the blink of the called symbol (13), the
// closing boxes (14), the first phases and the ball placed (15), the throw
// under gravity (16), the landing phase (17) and the result display set-up
// (18), with the two routines that load and count down the phases of the
// ball page's top object.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/prematch_flow/flow_present.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/resources/resources_wram.h"
#include "runtime/core/kit.h"
#include "port/wram/script.h"

namespace {

using namespace flow_present;


// $83:B504: the RTL that states 17 and 18 and the countdown share.
#define COUNT_RTL()        \
  do {                     \
    RK_BLOCK(0x03B504, 6); \
    RK_RTL(0xB504);        \
  } while (0)

// $83:B4DA-$83:B4EB: the phase $19B4 loaded (the top object's sprite word
// and the countdown); state 16 runs on into it.
#define PHASE_LOAD_RTL()                                 \
  do {                                                   \
    rk_lda_at(cpu, rk_ea_abs(cpu, kFlowPhaseIndex));     \
    rk_asl_a(cpu);                                       \
    rk_tay(cpu);                                         \
    rk_lda_at(cpu, rk_ea_absy(cpu, kPhaseSprites));      \
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallTopSprite));      \
    rk_lda_at(cpu, rk_ea_absy(cpu, kPhaseFrames));       \
    rk_sta_at(cpu, rk_ea_abs(cpu, kFlowPhaseCountdown)); \
    RK_RTL(0xB4EB);                                      \
  } while (0)
constexpr uint32_t kPhaseLoadCycles = 5 + 2 + 2 + 5 + 5 + 5 + 5 + 6;

// $83:B3CF body.
uint32_t toss_call(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B3CF, 6);
  RK_JSR_RET(0xB3CF, kCallee_83B87A, 6);
  RK_JSR_RET(0xB3D2, kCallee_83BFAD, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowConfirmCount));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B3E3, 6);
    RK_RTL(0xB3E3);
  }
  RK_BLOCK(0x03B3DA, 3 + 5 + 8);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x30);
    RK_HAND_OVER(0x83B3DC);
  }
  rk_lda(cpu, 0x0030);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_BLOCK(0x03B3E3, 6);
  RK_RTL(0xB3E3);
}

// $83:B3E4 body.
uint32_t blink(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B3E4, 6);
  RK_JSR_RET(0xB3E4, kCallee_83B87A, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B41A, 5 + 8 + 6);
    rk_stz_at(cpu, rk_ea_abs(cpu, kFlowBlinkPhase));
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    RK_RTL(0xB420);
  }
  RK_BLOCK(0x03B3EC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0x03);
    RK_HAND_OVER(0x83B3F1);
  }
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    // Every fourth frame: the blink phase toggles, the called symbol's word.
    RK_BLOCK(0x03B3F4, 5 + 2 + 3 + 5 + 3 + 3 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kFlowBlinkPhase));
    rk_inc_a(cpu);
    rk_and_imm(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kFlowBlinkPhase));
    rk_lda(cpu, kUpperSymbol);
    rk_ldx(cpu, kUpperSymbolSprite);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kFlowTossCall));
    if (!cpu->flag_z) {
      RK_BLOCK(0x03B409, 3 + 3);
      rk_lda(cpu, kLowerSymbol);
      rk_ldx(cpu, kLowerSymbolSprite);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B40F, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kFlowBlinkPhase));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03B414, 3);
    rk_lda(cpu, 0x0000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B417, 5 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, 0x00));
  RK_RTL(0xB419);
}

// $83:B43E-$83:B444, the end of state 14's frame: the ball's sprite word
// cleared, the band table rebuilt, RTL (the throw's 8-bit bytes branch back
// into it one byte early).
#define BALL_OFF_BAND_RTL()                                    \
  do {                                                         \
    rk_stz_at(cpu, rk_ea_abs(cpu, kBallPage + kFlowObjSprite)); \
    RK_BLOCK(0x03B441, 6);                                     \
    RK_JSR_RET(0xB441, kCallee_83C149, 6);                     \
    RK_RTL(0xB444);                                            \
  } while (0)

// $83:B421 body.
uint32_t boxes(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B421, 6);
  RK_JSR_RET(0xB421, kCallee_83B87A, 2 + 5 + 3);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowHighlightInset));
  if (cpu->flag_m) {
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x02));
    RK_HAND_OVER(0x83B42A);
  }
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowHighlightInset));
  rk_cmp_m(cpu, cpu->a, kInsetEnd);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03B433, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kInsetHide);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03B441, 6);
      RK_JSR_RET(0xB441, kCallee_83C149, 6);
      RK_RTL(0xB444);
    }
    RK_BLOCK(0x03B438, 3 * 5);
    rk_stz_at(cpu, rk_ea_abs(cpu, kUpperSymbolSprite));
    rk_stz_at(cpu, rk_ea_abs(cpu, kLowerSymbolSprite));
    BALL_OFF_BAND_RTL();
  }
  // The boxes are closed: the band channel off, graphics, phase 0, state 15.
  rk_branch_taken(cpu);
  RK_BLOCK(0x03B445, 3 + 8);
  rk_ldy(cpu, kBandChannel);
  RK_JSL_RET(0xB448, kCallee_808E8A, 3 + 8);
  rk_ldx(cpu, kTossResource);
  RK_JSL_RET(0xB44F, kCallee_80B527, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowPhaseIndex));
  RK_JSL_RET(0xB456, kCallee_83B4DA, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xB45D);
}

// $83:B45E body.
uint32_t phases(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B45E, 6);
  RK_JSR_RET(0xB45E, kCallee_83B87A, 8);
  RK_JSL_RET(0xB461, kCallee_83B4EC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowPhaseIndex));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0x02);
    RK_HAND_OVER(0x83B46A);
  }
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B496, 6);
    RK_RTL(0xB496);
  }
  RK_BLOCK(0x03B46D, 8 + 3 + 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_lda(cpu, 0x0030);
  RK_JSL_RET(0xB473, kCallee_80BF05, 6);
  RK_JSR_RET(0xB477, kCallee_83BBCD, 10 * 5);
  // The ball on its page (X = $0400 from the spin start) for the throw.
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjWord02));
  rk_lda(cpu, 0x0086);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjX));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kFlowObjXFrac));
  rk_lda(cpu, 0x0048);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjY));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kFlowObjHeight));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kFlowObjYFrac));
  rk_lda(cpu, 0xFFFD);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjSpeed));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kFlowObjSpeedFrac));
  RK_BLOCK(0x03B496, 6);
  RK_RTL(0xB496);
}

// One 32-bit addition on the ball page: the fraction word plus `add`, the
// integer word plus the carry (LDA, ADC #, STA, LDA, ADC #$0000, STA).
#define ADD_FRACTION(frac, whole, add)                          \
  rk_clc(cpu);                                                  \
  rk_lda_at(cpu, rk_ea_dpx(cpu, (frac)));                       \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (add)));                 \
  rk_sta_at(cpu, rk_ea_dpx(cpu, (frac)));                       \
  rk_lda_at(cpu, rk_ea_dpx(cpu, (whole)));                      \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0000));                \
  rk_sta_at(cpu, rk_ea_dpx(cpu, (whole)))

// $83:B497 body.
uint32_t throw_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B497, 6);
  RK_JSR_RET(0xB497, kCallee_83B87A, 8);
  RK_JSL_RET(0xB49A, kCallee_98FB18, 6);
  RK_JSR_RET(0xB49E, kCallee_83BBD5, 2 + 5 + 3);
  if (cpu->flag_m) {
    // The 8-bit bytes: ADC #$00, then the high byte $10 reads as BPL $B43D.
    rk_clc(cpu);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kFlowObjXFrac));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03B43D, 2 + 4);
      rk_asl_a(cpu);
      BALL_OFF_BAND_RTL();
    }
    RK_BLOCK(0x03B4A8, 5 + 3 + 2);
    const RkEa b5 = rk_ea_dp(cpu, 0xB5);  // ASL $B5, PHP, ADC #$00
    if (cpu->flag_m) rk_wr8(cpu, b5, rk_asl8(cpu, rk_rd8(cpu, b5)));
    else rk_wr16_rmw(cpu, b5, rk_asl16(cpu, rk_rd16(cpu, b5)));
    rk_php(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
    RK_HAND_OVER(0x83B4AD);
  }
  ADD_FRACTION(kFlowObjXFrac, kFlowObjX, 0x1000);
  ADD_FRACTION(kFlowObjSpeedFrac, kFlowObjSpeed, 0x2000);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFlowObjHeightFrac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kFlowObjSpeedFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjHeightFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFlowObjHeight));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kFlowObjSpeed));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjHeight));
  if (cpu->flag_n) {
    // In the air: on into the phase countdown, whose RTL ends the frame.
    rk_branch_taken(cpu);
    RK_JMP_CALLEE(kCallee_83B4EC, 0x83B4EC);
  }
  // Landed: the ball off, state 17, phase 3 loaded.
  RK_BLOCK(0x03B4CE, 5 + 8 + 3 + 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallPage + kFlowObjSprite));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowPhaseIndex));
  RK_BLOCK(0x03B4DA, kPhaseLoadCycles);  // on into $83:B4DA
  PHASE_LOAD_RTL();
}

// $83:B4DA body.
uint32_t phase_load(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B4DA, kPhaseLoadCycles);
  PHASE_LOAD_RTL();
}

// $83:B4EC body.
uint32_t phase_count(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B4EC, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowPhaseCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    COUNT_RTL();
  }
  RK_BLOCK(0x03B4F1, 8);
  RK_JSL_RET(0xB4F1, kCallee_83B4DA, 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowPhaseIndex));
  rk_inc_a(cpu);
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0x03);
    RK_HAND_OVER(0x83B4FB);
  }
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    RK_BLOCK(0x03B4FE, 3);
    rk_lda(cpu, 0x0002);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B501, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowPhaseIndex));
  COUNT_RTL();
}

// $83:B505 body; it reads the same at both widths.
uint32_t landing(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B505, 6);
  RK_JSR_RET(0xB505, kCallee_83B87A, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowPhaseCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    COUNT_RTL();
  }
  RK_BLOCK(0x03B50D, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xB510);
}

// $83:B511 body.
uint32_t result(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B511, 6);
  RK_JSR_RET(0xB511, kCallee_83B87A, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLoadContext0));
  rk_ora_at(cpu, rk_ea_abs(cpu, kLoadContext2));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    COUNT_RTL();
  }
  RK_BLOCK(0x03B51C, 8 + 3 + 3 + 5);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  if (cpu->flag_x) {
    // The 8-bit bytes: LDX #$00, ORA [$A9], ADC $08:9500,X, LDA #$3F.
    rk_ldx(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dpindl(cpu, 0xA9));
    rk_adc_at(cpu, rk_ea_longx(cpu, 0x089500));
    rk_lda(cpu, 0x3F);
    RK_HAND_OVER(0x83B529);
  }
  // The outcome symbol on the page $0700 at (127, 63).
  rk_ldx(cpu, kResultPage);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjX));
  rk_lda(cpu, 0x003F);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kFlowObjY));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kFlowObjHeight));
  rk_ldy(cpu, kUpperSymbol);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kIdleSum));
  rk_and_imm(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTossOutcome));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03B53B, 3);
    rk_ldy(cpu, kLowerSymbol);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03B53E, 5 + 3 + 5 + 3 + 5 + 3 + 5);
  rk_sty_at(cpu, rk_ea_abs(cpu, kResultPage + kFlowObjSprite));
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultPage + kFlowObjWord02));
  rk_lda(cpu, 0x0060);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  rk_lda(cpu, 0xB000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultPage + kFlowObjWord04));
  // The two objects beside it.
  rk_lda(cpu, 0x5710);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultRight + kFlowObjSprite));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultLeft + kFlowObjSprite));
  rk_lda(cpu, 0x0E00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultRight + kFlowObjWord02));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultLeft + kFlowObjWord02));
  rk_lda(cpu, 0xB040);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultRight + kFlowObjWord04));
  rk_lda(cpu, 0xB000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultLeft + kFlowObjWord04));
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultRight + kFlowObjHeight));
  rk_stz_at(cpu, rk_ea_abs(cpu, kResultLeft + kFlowObjHeight));
  rk_lda(cpu, 0x0088);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultRight + kFlowObjX));
  rk_lda(cpu, 0x0087);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultLeft + kFlowObjX));
  rk_lda(cpu, 0x003F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultRight + kFlowObjY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultLeft + kFlowObjY));
  // The colour tables by the option, every upload flag.
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchScene));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kResultColours));
  rk_tay(cpu);
  rk_lda(cpu, 0x001E);
  RK_JSL_RET(0xB598, kCallee_A4922A, 8);
  RK_JSL_RET(0xB59C, kCallee_80A310, 3 + 3 * 5 + 3 + 8);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPage0500Word1E));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPage1000Word1E));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallTopWord1E));
  rk_ldx(cpu, kResultEffect);
  RK_JSL_RET(0xB5AF, kCallee_80C511, 6);
  RK_JSR_RET(0xB5B3, kCallee_83C2A5, 3 + 8);
  rk_ldy(cpu, 0x0004);
  RK_JSL_RET(0xB5B9, kCallee_808E70, 3 + 5 + 6);
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultWindow));
  RK_RTL(0xB5C3);
}

}  // namespace

// $83:B3CF, state 12: the toss call moved with Up/Down and confirmed with
// A on the chooser's pad.
RECOMP_ROUTINE(bank_03_B3CF_M0X0) { return toss_call(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B3CF_M1X1) { return toss_call(cpu, __func__); }

// $83:B3E4, state 13: the called symbol and its box blink for 49 frames.
RECOMP_ROUTINE(bank_03_B3E4_M0X0) { return blink(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B3E4_M1X1) { return blink(cpu, __func__); }

// $83:B421, state 14: both boxes close by 2 pixels a side per frame.
RECOMP_ROUTINE(bank_03_B421_M0X0) { return boxes(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B421_M1X1) { return boxes(cpu, __func__); }

// $83:B45E, state 15: the first phases, then the ball placed for the throw.
RECOMP_ROUTINE(bank_03_B45E_M0X0) { return phases(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B45E_M1X1) { return phases(cpu, __func__); }

// $83:B497, state 16: the ball thrown up and falling back like a coin.
RECOMP_ROUTINE(bank_03_B497_M0X0) { return throw_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B497_M1X1) { return throw_step(cpu, __func__); }

// $83:B505, state 17: the landing phase counted down.
RECOMP_ROUTINE(bank_03_B505_M0X0) { return landing(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B505_M1X1) { return landing(cpu, __func__); }

// $83:B511, state 18: the outcome (bit 0 of $0078) and the result display
// set up once no deferred work is pending.
RECOMP_ROUTINE(bank_03_B511_M0X0) { return result(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B511_M1X1) { return result(cpu, __func__); }

// $83:B4DA: the phase $19B4 of the ball page's top object loaded.
RECOMP_ROUTINE(CODE_83B4DA_M0X0) { return phase_load(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B4DA_M1X1) { return phase_load(cpu, __func__); }

// $83:B4EC: the phase countdown; when it runs out the next phase is loaded.
RECOMP_ROUTINE(CODE_83B4EC_M0X0) { return phase_count(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B4EC_M1X1) { return phase_count(cpu, __func__); }
