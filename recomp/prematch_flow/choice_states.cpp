// The kick-off choice states 19 to 26: the pauses and the move after the
// toss ($83:B5C4, $83:B5DC, $83:B5FF), the choice screen's set-up ($83:B623,
// running on into the start of a choice $83:B6BD), the first and second
// choice with their blinks ($83:B72B, $83:B75A, $83:B7E0, $83:B7F8), and the
// helpers they share: the side fields ($83:B6CF), the option sprite words
// ($83:B6EE), the colour cycle ($83:B74D) and the option to blink ($83:B7C5).
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/screen/screen_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

namespace {

using namespace choice_states;

// EOR #n at the accumulator's width.
void eor_imm(CpuState *cpu, uint16_t n) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a ^ n));
  else rk_set_a16(cpu, (uint16_t)(cpu->a ^ n));
}

// The chooser's control word: LDA $0DA4; CPY #$0002; BNE +3; LDA $0EA4
// (the branch and the away load as the caller's blocks).
void home_control_cpy(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_cmp_x(cpu, cpu->y, 0x0002);
}

// The flow step first; its return bytes read by the widths the state was
// entered with, so other widths on the way back go on in the interpreter.
#define FLOW_STEP(site, cycles) RK_JSR_RET_WIDTHS(site, kCallee_83B87A, em, ex, cycles)
#define ENTRY_WIDTHS()                        \
  const uint8_t em = (uint8_t)(cpu->flag_m & 1); \
  const uint8_t ex = (uint8_t)(cpu->flag_x & 1)

// $83:B740-$83:B74C, the confirmation of states 23 and 25 (the block at
// $83:B740 is open): the confirm sound, the next state, 48 frames of blink.
#define CONFIRM_TAIL()                                   \
  RK_JSR_RET(0xB740, kCallee_83BFE3, 8 + 3);             \
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));              \
  rk_lda(cpu, 0x0030);                                   \
  if (cpu->flag_m) RK_HAND_OVER(0x83B748);               \
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));            \
  RK_RTL(0xB74C)

// $83:B774-$83:B782, the blink of states 24 and 26: the hide flag of the
// option to blink flips.
#define BLINK_TOGGLE()                                      \
  RK_BLOCK(0x03B774, 6);                                    \
  RK_JSR_RET(0xB774, kCallee_83B7C5, 2 + 2 + 5 + 3 + 5 + 6); \
  rk_asl_a(cpu);                                            \
  rk_tay(cpu);                                              \
  rk_lda_at(cpu, rk_ea_absy(cpu, kOptionHidden));           \
  eor_imm(cpu, 0x0001);                                     \
  rk_sta_at(cpu, rk_ea_absy(cpu, kOptionHidden));           \
  RK_RTL(0xB782)

// $83:B818-$83:B833, the common end of the choice: option objects and
// pointer off, the +$1E words of $0500, $1000 and $04A0 cleared, 60 frames
// for state 27. With an 8-bit accumulator the stores are bytes and LDA #$3C
// reads short: the interpreter goes on at $83:B82F.
#define COMMON_END()                                        \
  RK_BLOCK(0x03B818, 7 * 5 + 3);                            \
  rk_stz_at(cpu, rk_ea_abs(cpu, kOption0 + kSprite));       \
  rk_stz_at(cpu, rk_ea_abs(cpu, kOption1 + kSprite));       \
  rk_stz_at(cpu, rk_ea_abs(cpu, kOption2 + kSprite));       \
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage + kSprite)); \
  rk_stz_at(cpu, rk_ea_abs(cpu, kPage0500Word1E));          \
  rk_stz_at(cpu, rk_ea_abs(cpu, kPage1000Word1E));          \
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallTopWord1E));           \
  rk_lda(cpu, 0x003C);                                      \
  if (cpu->flag_m) RK_HAND_OVER(0x83B82F);                  \
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowWaitTimer));           \
  RK_RTL(0xB833)

// States 23 and 25 from `entry` (16-bit): the flow step, the colour cycle,
// the input step and the band table, then the confirmation's test (Z).
#define INPUT_FRAME(entry)                                  \
  FLOW_STEP(entry, 8);                                      \
  RK_JSL_RET((entry) + 0x03, kCallee_83B74D, 6);            \
  RK_JSR_RET((entry) + 0x07, kCallee_83C02B, 6);            \
  RK_JSR_RET((entry) + 0x0A, kCallee_83C0B3, 5 + 2);        \
  rk_lda_at(cpu, rk_ea_abs(cpu, kChoiceConfirm))

// States 24 and 26 from `entry` (16-bit): the flow step, the colour cycle,
// the option sprite words and the band table, then the timer's decrement.
#define BLINK_FRAME(entry)                                  \
  FLOW_STEP(entry, 8);                                      \
  RK_JSL_RET((entry) + 0x03, kCallee_83B74D, 6);            \
  RK_JSR_RET((entry) + 0x07, kCallee_83B6EE, 6);            \
  RK_JSR_RET((entry) + 0x0A, kCallee_83C0B3, 8 + 2);        \
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer))

// The RTL of a neighbouring state that a branch reaches.
#define RTL_AT(site16) \
  RK_BLOCK(0x030000 | (site16), 6); \
  RK_RTL(site16)

// $83:B5C4 body: state 19.
uint32_t state19(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B5C4, 6);
  FLOW_STEP(0xB5C4, 3 + 6);
  rk_lda(cpu, 0x0007);
  if (cpu->flag_m) RK_HAND_OVER(0x83B5C9);
  RK_JSR_RET(0xB5CA, kCallee_83BBFD, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $B5C3: state 18's RTL
    RTL_AT(0xB5C3);
  }
  RK_BLOCK(0x03B5D2, 3 + 5 + 8 + 6);
  rk_lda(cpu, 0x000F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xB5DB);
}

// $83:B5DC body: state 20. With 8-bit registers LDX #$0600 reads short:
// its high byte is ASL $B5, the load's operand a PHP, then ADC #$04 and
// the interpreter at $83:B5E6.
uint32_t state20(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B5DC, 6);
  FLOW_STEP(0xB5DC, 3 + 5 + 3 + 5 + 2 + 5 + 3 + 5 + 8 + 2);
  rk_ldx(cpu, kOption0);
  if (cpu->flag_x) {
    const RkEa e = rk_ea_dp(cpu, 0xB5);
    if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
    rk_php(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
    RK_HAND_OVER(0x83B5E6);
  }
  rk_lda_at(cpu, rk_ea_dpx(cpu, kX));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));  // with the flow step's carry
  rk_sta_at(cpu, rk_ea_dpx(cpu, kX));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kY));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0xFFFD));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kY));
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03B5F6, 3 + 5 + 7);
    rk_lda(cpu, 0x0060);
    rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
    rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kSubmode));
  }
  RTL_AT(0xB5FE);
}

// $83:B5FF body: state 21. With 8-bit registers LDA #$10 reads short.
uint32_t state21(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B5FF, 6);
  FLOW_STEP(0xB5FF, 3 + 6);
  rk_lda(cpu, 0x0010);
  if (cpu->flag_m) RK_HAND_OVER(0x83B604);
  RK_JSR_RET(0xB605, kCallee_83BBFD, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $B5FE
    RTL_AT(0xB5FE);
  }
  RK_BLOCK(0x03B60D, 3 + 5 + 8 + 8);
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  rk_inc_at(cpu, rk_ea_abs(cpu, kFlowPhaseIndex));
  RK_JSL_RET_WIDTHS(0xB616, kCallee_83B4DA, 0, 0, 3 + 5 + 7 + 6);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kEffectRecord1 + 0x02));  // the effect's state
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kSubmode));
  RK_RTL(0xB622);
}

// $83:B623 body: state 22. With 8-bit registers the timer counts by its low
// byte and, when it runs out, the effects stop and LDY #$04 reads short.
uint32_t state22(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B623, 6);
  FLOW_STEP(0xB623, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $B5FE
    RTL_AT(0xB5FE);
  }
  RK_BLOCK(0x03B62B, 8);
  RK_JSL_RET(0xB62B, kCallee_80C4D7, 3 + 8);
  rk_ldy(cpu, 0x0004);
  if (cpu->flag_x) RK_HAND_OVER(0x83B631);
  RK_JSL_RET(0xB632, kCallee_808E8A, 3 + 8);
  rk_ldy(cpu, kWindowRecord);
  RK_JSL_RET(0xB639, kCallee_808AA3, 5 + 5 + 2);
  // The chooser: the other side when the call missed the outcome.
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowTossCall));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kFlowTossOutcome));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03B645, 5 + 3 + 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
    eor_imm(cpu, 0x0002);
    rk_sta_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  }
  RK_BLOCK(0x03B64E, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSecondChoice));
  RK_JSR_RET(0xB651, kCallee_83C0AC, 3 + 8);
  rk_ldy(cpu, 0x0012);
  RK_JSL_RET(0xB657, kCallee_808E70, 3 * 5 + 3 + 3 * 5 + 3 * (3 + 5) + 6);
  // The options: x $88, y $2C, $5C, $7E, all three shown.
  rk_stz_at(cpu, rk_ea_abs(cpu, kOptionHidden + 0));
  rk_stz_at(cpu, rk_ea_abs(cpu, kOptionHidden + 2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kOptionHidden + 4));
  rk_lda(cpu, 0x0088);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption0 + kX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption1 + kX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption2 + kX));
  rk_lda(cpu, 0x002C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption0 + kY));
  rk_lda(cpu, 0x005C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption1 + kY));
  rk_lda(cpu, 0x007E);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption2 + kY));
  RK_JSR_RET(0xB682, kCallee_83B6EE, 5 + 3 + 5 + 5 + 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kComputerChoice));
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption0 + kAttr));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  rk_phy(cpu);
  RK_JSR_RET(0xB692, kCallee_83B6CF, 6);
  RK_JSR_RET(0xB695, kCallee_83BCAE, 5 + 5 + 3 + 2);
  rk_ply(cpu);
  home_control_cpy(cpu);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03B6A1, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  }
  RK_BLOCK(0x03B6A4, 3 + 2);
  rk_and_imm(cpu, 0x0002);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {  // a computer-controlled chooser: its pick by the match word
    RK_BLOCK(0x03B6A9, 5 + 3 + 2 + 2 + 5 + 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
    rk_and_imm(cpu, 0x0003);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kComputerChoices));
    rk_sta_at(cpu, rk_ea_abs(cpu, kComputerChoice));
  }
  RK_BLOCK(0x03B6B7, 3 + 5);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  RK_JMP_CALLEE(kCallee_83B6BD, 0x83B6BD);  // runs on into the start of a choice
}

// $83:B6BD body: the start of a choice with the pointer on option A. With
// 8-bit registers LDA #$01 reads short after the pointer's y.
uint32_t choice_start(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B6BD, 6);
  RK_JSR_RET_WIDTHS(0xB6BD, kCallee_83C098, em, ex, 3 + 5 + 5 + 6);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x83B6C2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kComputerCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kChoiceConfirm));
  RK_JSR_RET(0xB6C9, kCallee_83C024, 7 + 6);
  rk_inc_at(cpu, rk_ea_dp(cpu, (uint8_t)kSubmode));
  RK_RTL(0xB6CE);
}

// One option's sprite word: its picture unless its hide flag is set, and
// the word +$04 (sites: the LDY's block at `hide`, the store's at `store`).
#define OPTION_SPRITE(picture, flag, page, hide, store) \
  rk_lda(cpu, picture);                                 \
  rk_ldy_at(cpu, rk_ea_abs(cpu, flag));                 \
  if (cpu->flag_z) {                                    \
    rk_branch_taken(cpu);                               \
  } else {                                              \
    RK_BLOCK(hide, 3);                                  \
    rk_lda(cpu, 0x0000);                                \
  }                                                     \
  RK_BLOCK(store, 5 + 3 + 5 + 3 + 5 + 2);               \
  rk_sta_at(cpu, rk_ea_abs(cpu, (page) + kSprite));     \
  rk_lda(cpu, 0xB000);                                  \
  rk_sta_at(cpu, rk_ea_abs(cpu, (page) + kWord4))

// $83:B6EE body. With 8-bit registers LDA #$56AE reads short and its high
// byte starts LSR $AC,X, LDY $F019,X and ORA $A9,S; the interpreter goes on
// at $83:B6F7.
uint32_t option_sprites(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B6EE, 3 + 5 + 2);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00AE);
    rk_lsr_at(cpu, rk_ea_dpx(cpu, 0xAC));
    rk_ldy_at(cpu, rk_ea_absx(cpu, 0xF019));
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xA9));
    RK_HAND_OVER(0x83B6F7);
  }
  OPTION_SPRITE(0x56AE, kOptionHidden + 0, kOption0, 0x03B6F6, 0x03B6F9);
  OPTION_SPRITE(0x56C0, kOptionHidden + 2, kOption1, 0x03B70A, 0x03B70D);
  OPTION_SPRITE(0x56DC, kOptionHidden + 4, kOption2, 0x03B71E, 0x03B721);
  RK_RTS(0xB72A);
}

// $83:B72B body: state 23, the first choice's input. With 8-bit registers
// the confirmation tests the low byte and LDA #$30 reads short.
uint32_t state23(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B72B, 6);
  INPUT_FRAME(0xB72B);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $B6CE: the RTL of the start of a choice
    RTL_AT(0xB6CE);
  }
  RK_BLOCK(0x03B73D, 6);
  RK_JSR_RET(0xB73D, kCallee_83BF54, 6);
  CONFIRM_TAIL();
}

// $83:B75A body: state 24, the blink of the first choice, then the second
// choice or the end.
uint32_t state24(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B75A, 6);
  BLINK_FRAME(0xB75A);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $B783
    goto over;
  }
  RK_BLOCK(0x03B76C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_m) RK_HAND_OVER(0x83B771);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $B74C: state 23's RTL
    RTL_AT(0xB74C);
  }
  BLINK_TOGGLE();
over:
  RK_BLOCK(0x03B783, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSecondChoice));
  RK_JSR_RET(0xB786, kCallee_83B7C5, 2 + 2 + 3 + 6 + 5 + 2);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x83B78D);
  rk_sta_at(cpu, rk_ea_absy(cpu, kOptionHidden));  // the chosen option shown
  rk_lda_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $B7BB
    RK_BLOCK(0x03B7BB, 3 + 5 + 3);
    rk_lda(cpu, 0x001B);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSubmode));
    COMMON_END();  // JMP $B818
  }
  // Option 0 hands the choice to the other side, which picks 1 or 2.
  RK_BLOCK(0x03B796, 5 + 3 + 5 + 2 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  eor_imm(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  rk_tay(cpu);
  RK_JSR_RET(0xB7A0, kCallee_83B6CF, 6);
  RK_JSR_RET(0xB7A3, kCallee_83BCAE, 5 + 3 + 2 + 5 + 3 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0001);
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kComputerChoice));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  RK_JSL_RET(0xB7B6, kCallee_83B6BD, 6);
  RK_RTL(0xB7BA);
}

// $83:B7E0 body: state 25, the second choice's input; its confirmation is
// state 23's.
uint32_t state25(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B7E0, 6);
  INPUT_FRAME(0xB7E0);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $B7C4
    RTL_AT(0xB7C4);
  }
  RK_BLOCK(0x03B7F2, 6);
  RK_JSR_RET(0xB7F2, kCallee_83BF54, 3);
  RK_BLOCK(0x03B740, 6);  // JMP $B740
  CONFIRM_TAIL();
}

// $83:B7F8 body: state 26, the blink of the second choice, then the end.
uint32_t state26(CpuState *cpu, const char *name) {
  ENTRY_WIDTHS();
  RK_ENTER_AS(name, 0x03B7F8, 6);
  BLINK_FRAME(0xB7F8);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $B815
    RK_BLOCK(0x03B815, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
    COMMON_END();
  }
  RK_BLOCK(0x03B80A, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_m) RK_HAND_OVER(0x83B80F);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $B7C4
    RTL_AT(0xB7C4);
  }
  RK_BLOCK(0x03B812, 3);  // JMP $B774
  BLINK_TOGGLE();
}

// $83:B74D body: the colour cycle. With an 8-bit index LDX #$2D58 reads
// short and its high byte starts AND $03A0; the interpreter goes on at
// $83:B752.
uint32_t colour_cycle(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B74D, 3 + 3 + 3 + 4);
  rk_ldx(cpu, 0x2D58);
  if (cpu->flag_x) {
    rk_and_at(cpu, rk_ea_abs(cpu, 0x03A0));
    RK_HAND_OVER(0x83B752);
  }
  rk_ldy(cpu, 0x0003);
  rk_lda(cpu, 0x0003);
  RK_JML_CALLEE(0x83, kCallee_83C1DF, 0x83C1DF);
}

// $83:B7C5 body: the option to blink, the computer's choice for a computer
// chooser. With 8-bit registers CPY #$02 reads short.
uint32_t blink_option(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B7C5, 5 + 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  home_control_cpy(cpu);
  if (cpu->flag_x) RK_HAND_OVER(0x83B7CD);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03B7D0, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  }
  RK_BLOCK(0x03B7D3, 3 + 2);
  rk_and_imm(cpu, 0x0002);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B7DC, 5 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kChoiceWord));
    RK_RTS(0xB7DF);
  }
  RK_BLOCK(0x03B7D8, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kComputerChoice));
  RK_RTS(0xB7DB);
}

}  // namespace

// $83:B5C4: state 19, a pause after the toss result.
RECOMP_ROUTINE(bank_03_B5C4_M0X0) { return state19(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B5C4_M1X1) { return state19(cpu, __func__); }

// $83:B5DC: state 20, option object 0 moves 4 pixels right and 3 up a frame.
RECOMP_ROUTINE(bank_03_B5DC_M0X0) { return state20(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B5DC_M1X1) { return state20(cpu, __func__); }

// $83:B5FF: state 21, a pause, then phase 4 and the effect's state 3.
RECOMP_ROUTINE(bank_03_B5FF_M0X0) { return state21(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B5FF_M1X1) { return state21(cpu, __func__); }

// $83:B623: state 22, a pause, then the choice screen.
RECOMP_ROUTINE(bank_03_B623_M0X0) { return state22(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B623_M1X1) { return state22(cpu, __func__); }

// $83:B6BD: the start of a choice (pointer y, counters, next state).
RECOMP_ROUTINE(CODE_83B6BD_M0X0) { return choice_start(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B6BD_M1X1) { return choice_start(cpu, __func__); }

// $83:B6CF: the side fields of the option objects and the pointer; Y = the
// chooser pad offset, unchanged.
RECOMP_ROUTINE(bank_03_B6CF_M0X0) {
  RK_ENTER(0x03B6CF, 3 + 3 * 5 + 2 * (5 + 5) + 3 + 5 + 6);
  rk_lda(cpu, 0x0400);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption1 + kAttr));
  rk_sta_at(cpu, rk_ea_abs(cpu, kOption2 + kAttr));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbePage + kAttr));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPointerX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbePage + kX));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPointerSprite));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbePage + kSprite));
  rk_lda(cpu, 0xB000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbePage + kWord4));
  RK_RTS(0xB6ED);
}

// $83:B6EE: the option sprite words from the hide flags.
RECOMP_ROUTINE(bank_03_B6EE_M0X0) { return option_sprites(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B6EE_M1X1) { return option_sprites(cpu, __func__); }

// $83:B72B: state 23, the first choice's input.
RECOMP_ROUTINE(bank_03_B72B_M0X0) { return state23(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B72B_M1X1) { return state23(cpu, __func__); }

// $83:B74D: the colour cycle, ending in the rotation $83:C1DF.
RECOMP_ROUTINE(CODE_83B74D_M0X0) { return colour_cycle(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B74D_M1X1) { return colour_cycle(cpu, __func__); }

// $83:B75A: state 24, the blink, then the second choice or the end.
RECOMP_ROUTINE(bank_03_B75A_M0X0) { return state24(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B75A_M1X1) { return state24(cpu, __func__); }

// $83:B7C5: the option to blink, in A.
RECOMP_ROUTINE(bank_03_B7C5_M0X0) { return blink_option(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B7C5_M1X1) { return blink_option(cpu, __func__); }

// $83:B7E0: state 25, the second choice's input.
RECOMP_ROUTINE(bank_03_B7E0_M0X0) { return state25(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B7E0_M1X1) { return state25(cpu, __func__); }

// $83:B7F8: state 26, the blink of the second choice, then the end.
RECOMP_ROUTINE(bank_03_B7F8_M0X0) { return state26(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B7F8_M1X1) { return state26(cpu, __func__); }
