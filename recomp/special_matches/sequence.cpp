// The special match types: the set-up of a special match, the sequence
// controller with the states of match types 4 and 5 (opening texts, the
// blinking prompt, the two clock phases and their endings), the kind
// outcome handlers, the countdown clocks in packed decimal and the clock
// digits queued for video memory.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"    // kShadowRegisters
#include "recomp/kickoff/kickoff_wram.h"  // kSpecialKind5
#include "recomp/modes/modes_wram.h"    // kMatchType, kStoppageWord, kPlayHoldWord
#include "recomp/scene/scene_wram.h"    // kWsStepX, kWsStepY
#include "recomp/special_matches/special_matches.h"
#include "recomp/special_matches/special_matches_wram.h"

using namespace special_matches_wram;

namespace {

constexpr uint16_t kTextAttribute = 0x2000;  // every text of the sequence
constexpr uint16_t kBlankAttribute = 0x0001; // the one blanking of the success text
constexpr uint16_t kSoundPrompt = 0x0015;    // sound command of the prompt and the endings
constexpr uint16_t kSoundSuccessEarly = 0x003F;
constexpr uint16_t kBlockTimeUp = 0x0034;    // sound data block of a clock run out and of a failure
constexpr uint16_t kBlockSuccess = 0x0030;
constexpr uint16_t kEndingTimer = 0x0168;    // 360 frames in the final state
constexpr uint16_t kFinalState = 5;
constexpr uint16_t kStoppageBySequence = 6;  // the stoppage word after an ending
constexpr uint16_t kClockStart = 0x0030;     // 30.0000 s
constexpr uint16_t kClockStep = 0x0166;      // 0.0166 s in the fraction

// Tables of the sequence in bank $A4 and the data bank.
constexpr uint32_t kType4StateTable = 0xA488B5;   // 2 state routines of type 4
constexpr uint32_t kType5StateTable = 0xA488C9;   // 10 state routines of type 5
constexpr uint32_t kKindHandlerTable = 0xA48AB4;  // the handler of each kind
constexpr uint16_t kDigitTable = 0xE5A0;          // large digits: top 0-9, bottom 10-19

// The clocks' rows: VRAM word address of the first tile.
constexpr uint16_t kClock1Top = 0x5B16, kClock1Bottom = 0x5B36;
constexpr uint16_t kClock2Top = 0x5B02, kClock2Bottom = 0x5B22;
constexpr uint16_t kClockSeparator = 0x20BF;  // flipped vertically in the bottom row

// Texts of the data bank ($81 in the match loops).
enum : uint16_t {
  kTextOpening1 = 0xE52C,
  kTextOpening2 = 0xE533,
  kTextOpening3 = 0xE527,
  kTextType4 = 0xE511,
  kTextPrompt = 0xE540,
  kTextSuccess = 0xE550,
  kTextTimeUp = 0xE560,
  kTextFailure = 0xE574,
  kTextSecondPhase = 0xE582,
};

// Direct-page words of the countdown step and the clock rows.
enum : uint16_t {
  kDpJumpWord = 0x00,   // the state routine's address (controller, dispatcher)
  kDpMinSec = 0x10,     // countdown result: minutes and seconds
  kDpFraction = 0x12,   // countdown result: the fraction
  kDpSepFlip = 0x16,    // 0 (top row) or $8000 (bottom row)
  kDpRowMinSec = 0x18,  // the row's copy of min_sec
  kDpRowFraction = 0x1A,
  kDpDigitRow = 0x1C,   // 0 (top halves) or 10 (bottom halves)
  kDpAttribute = 0x1E,  // ORed into every tile word
  kDpQueueData = 0x4A,  // the transfer queue's data pointer
};

// $A4:8860: the set-up of a special match: screen off, the VRAM words from
// $5800 cleared, NMI on with a dark screen, `state` 0; for match types 5
// and above both clocks at 30 seconds and drawn. With an 8-bit accumulator
// CMP #$05 ends on its immediate's high byte and the interpreter goes on.
uint32_t setup(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x248860, 8);
  RK_JSL_RET_WIDTHS(0x8860, kCallee_8082E0, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8864, kCallee_809FAB, m, x, 8);
  RK_JSL_RET_WIDTHS(0x8868, kCallee_808217, m, x, 5 + 5 + 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_stz_at(cpu, rk_ea_abs(cpu, kSequenceState));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (m) RK_HAND_OVER(0xA48877);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x24887A, 5 + 3 + 5 + 5 + 3 + 5 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSequenceSpare));
  rk_lda(cpu, kClockStart);
  rk_sta_at(cpu, rk_ea_abs(cpu, kClock1MinSec));
  rk_stz_at(cpu, rk_ea_abs(cpu, kClock1Fraction));
  rk_lda(cpu, kClockStart);
  rk_sta_at(cpu, rk_ea_abs(cpu, kClock2MinSec));
  rk_stz_at(cpu, rk_ea_abs(cpu, kClock2Fraction));
  RK_JSL_RET(0x888F, kCallee_A48CB6, 8);
  RK_JSL(0x8893, kCallee_A48C86);
done:
  RK_BLOCK(0x248897, 6);
  RK_RTL(0x8897);
}

// $A4:8898: the sequence controller, once per play frame: for match type 5
// or 4 it jumps through that type's state table at `state`, and the state
// routine returns to the match loop. With an 8-bit accumulator CMP #$05
// ends on its immediate's high byte and the interpreter goes on.
uint32_t controller(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248898, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (cpu->flag_m) RK_HAND_OVER(0xA4889D);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x2488B9, 5 + 4 + 2 + 2 + 6 + 5 + 4);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSequenceState));
    rk_phx(cpu);
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kType5StateTable));
    rk_plx(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpJumpWord));
    static const RkTarget kType5States[] = {kCallee_A488DD, kCallee_A4892F, kCallee_A4895F, kCallee_A48992,
                                            kCallee_A489CB, kCallee_A48A00, kCallee_A48A06, kCallee_A48A2B,
                                            kCallee_A48A40, kCallee_A4891D};
    const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));
    RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x2488C6, kType5States, 10);
  }
  RK_BLOCK(0x2488A0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE to the set-up's RTL
    RK_BLOCK(0x248897, 6);
    RK_RTL(0x8897);
  }
  RK_BLOCK(0x2488A5, 5 + 4 + 2 + 2 + 6 + 5 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSequenceState));
  rk_phx(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kType4StateTable));
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpJumpWord));
  static const RkTarget kType4States[] = {kCallee_A48A8A, kCallee_A48AA2};
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x2488B2, kType4States, 2);
}

// X := text; A := $2000; JSL $80:A022 at `site` (the return point's block
// follows).
#define PRINT_TEXT(site, text, cycles)      \
  rk_ldx(cpu, (text));                      \
  rk_lda(cpu, kTextAttribute);              \
  RK_JSL_RET((site), kCallee_80A022, cycles)

// Type 4, state 0: the two texts, then state 1.
uint32_t type4_opening(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248A8A, 3 + 3 + 8);
  PRINT_TEXT(0x8A90, kTextOpening3, 3 + 3 + 8);
  PRINT_TEXT(0x8A9A, kTextType4, 6 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
  RK_RTL(0x8AA1);
}

// Type 4, state 1: nothing.
uint32_t type4_idle(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248AA2, 6);
  RK_RTL(0x8AA2);
}

// DEC `timer`, and return through the RTL at `rtl` while it is not negative.
#define WAIT_ON_SIGN(rtl_site, rtl16)                \
  rk_dec_at(cpu, rk_ea_abs(cpu, kSequenceTimer));    \
  if (!cpu->flag_n) {                                \
    rk_branch_taken(cpu);                            \
    RK_BLOCK((rtl_site), 6);                         \
    RK_RTL(rtl16);                                   \
  }

// The type-5 states 0, 9, 1, 2 and 3 and the small routines they run on
// into: the timer reload ($A4:8958), the prompt ($A4:8981) and the
// first-phase start ($A4:89B6), each carried with a block at its entry.
enum StateEntry : uint16_t {
  kState0 = 0x88DD,
  kState9 = 0x891D,
  kState1 = 0x892F,
  kTimerReload = 0x8958,
  kState2 = 0x895F,
  kPrompt = 0x8981,
  kState3 = 0x8992,
  kPhaseStart = 0x89B6,
};

uint32_t opening_states(CpuState *cpu, const char *name, StateEntry entry) {
  RK_ENTER_AS(name, 0x240000 | entry, 6);
  switch (entry) {
    case kState0: break;
    case kState9: goto state9;
    case kState1: goto state1;
    case kTimerReload: goto timer_reload;
    case kState2: goto state2;
    case kPrompt: goto prompt;
    case kState3: goto state3;
    case kPhaseStart: goto phase_start;
  }
  // State 0: the opening texts; state 1 next, or state 9 for kind 2.
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  PRINT_TEXT(0x88E9, kTextOpening1, 3 + 3 + 8);
  PRINT_TEXT(0x88F3, kTextOpening2, 3 + 3 + 8);
  PRINT_TEXT(0x88FD, kTextOpening3, 3 + 5 + 6 + 3 + 2);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceState));
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kSpecialKind5));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_z) {
    RK_BLOCK(0x248910, 3 + 5 + 3 + 5);
    rk_lda(cpu, 0x0020);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
    rk_lda(cpu, 0x0009);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24891C, 6);
  RK_RTL(0x891C);

state9:
  // State 9: the extra delay, then state 1.
  WAIT_ON_SIGN(0x24892E, 0x892E);
  RK_BLOCK(0x248922, 3 + 5 + 3 + 5);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceState));
  RK_BLOCK(0x24892E, 6);
  RK_RTL(0x892E);

state1:
  // State 1: waits for the timer, a still scene and the start signal, then
  // queues the prompt's sound and shows it.
  WAIT_ON_SIGN(0x24892E, 0x892E);
  RK_BLOCK(0x248934, 6 + 6 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7F0000 | kWsStepX));
  rk_ora_at(cpu, rk_ea_long(0x7F0000 | kWsStepY));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24892E, 6);
    RK_RTL(0x892E);
  }
  RK_BLOCK(0x24893E, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kStartSignal));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24892E, 6);
    RK_RTL(0x892E);
  }
  RK_BLOCK(0x248944, 3 + 8);
  rk_lda(cpu, kSoundPrompt);
  RK_JSL_RET(0x8947, kCallee_80BF05, 5 + 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBlinkCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBlinkPhase));
  RK_JSL_RET(0x8951, kCallee_A48981, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
  RK_BLOCK(0x248958, 3 + 5 + 6);  // runs on into the timer reload
timer_reload:
  rk_lda(cpu, 0x0003);
  if (cpu->flag_m) RK_HAND_OVER(0xA4895A);  // LDA #$03 ends on the immediate's $00
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  RK_RTL(0x895E);

state2:
  // State 2: every fourth frame one half of a blink; after five blinks
  // state 3.
  WAIT_ON_SIGN(0x24895E, 0x895E);
  RK_BLOCK(0x248964, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBlinkCount));
  rk_cmp_m(cpu, cpu->a, 0x0005);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248988, 6 + 3 + 5 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
    rk_lda(cpu, 0x0020);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
    RK_RTL(0x8991);
  }
  RK_BLOCK(0x24896C, 5 + 3 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBlinkPhase));
  rk_set_a16(cpu, (uint16_t)(cpu->a ^ 0x0001));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBlinkPhase));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextBlankWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x24897A, 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kBlinkCount));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24897D, 8);
  RK_JSL(0x897D, kCallee_A48958);
  RK_BLOCK(0x248981, 3 + 6);  // the return point, where the prompt's code runs on
  goto prompt_code;

prompt:
  if (cpu->flag_x) {
    // LDX #$40 and SBC $20 on LDX's high byte, then BRL on the JSR's
    // operand, into bytes no reading holds: the interpreter takes it.
    rk_ldx(cpu, 0x40);
    rk_sbc_at(cpu, rk_ea_dp(cpu, 0x20));
    RK_HAND_OVER(0xA48985);
  }
prompt_code:
  rk_ldx(cpu, kTextPrompt);
  RK_JSR_RET(0x8984, kCallee_A48A82, 6);
  RK_RTL(0x8987);

state3:
  // State 3: the prompt blanked and the first phase started; for kinds 4
  // and above the start repeats until play is on.
  WAIT_ON_SIGN(0x248991, 0x8991);
  RK_BLOCK(0x248997, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kSpecialKind5));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x2489B3, 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
    RK_BLOCK(0x2489B6, 3 + 6);  // runs on into the first-phase start
    goto phase_code;
  }
  RK_BLOCK(0x2489A0, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kResumeRequest));
  if (cpu->flag_z) {
    RK_BLOCK(0x2489A6, 8);
    RK_JSL(0x89A6, kCallee_A489B6);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2489AA, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x2489AF, 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2489B2, 6);
  RK_RTL(0x89B2);

phase_start:
  if (cpu->flag_m) {
    rk_lda(cpu, 0x01);
    RK_HAND_OVER(0xA489B8);  // LDA #$01 ends on the immediate's $00
  }
phase_code:
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_long(0x7E0000 | kResumeRequest));
  rk_stz_at(cpu, rk_ea_abs(cpu, kClockOutCount));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextBlankWord));
  RK_JSL_RET(0x89C6, kCallee_A48981, 6);
  RK_RTL(0x89CA);
}

// The states of the clock phases and their endings: state 4 ($A4:89CB),
// the clock-ran-out ending ($A4:89DC) running on into the ending with the
// text at X ($A4:89E6), state 5, state 6, state 7 running on into the
// blanking of the second-phase text ($A4:8A33) and branching into state 8
// ($A4:8A40), which ends in the final-state entry ($A4:8A75).
enum PhaseEntry : uint16_t {
  kState4 = 0x89CB,
  kClockOut = 0x89DC,
  kEnding = 0x89E6,
  kState5 = 0x8A00,
  kState6 = 0x8A06,
  kState7 = 0x8A2B,
  kBlankSecond = 0x8A33,
  kState8 = 0x8A40,
  kFinal = 0x8A75,
};

uint32_t phase_states(CpuState *cpu, const char *name, PhaseEntry entry) {
  RK_ENTER_AS(name, 0x240000 | entry, 6);
  switch (entry) {
    case kState4: break;
    case kClockOut: goto clock_out;
    case kEnding: goto ending;
    case kState5: goto state5;
    case kState6: goto state6;
    case kState7: goto state7;
    case kBlankSecond: goto blank_second;
    case kState8: goto state8;
    case kFinal: goto final_entry;
  }
  // State 4: the kind's outcome handler, then clock 1 unless a clock ran out.
  RK_JSL_RET(0x89CB, kCallee_A48AA3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kClockOutCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x2489DC, 3 + 8);
    goto clock_out_code;
  }
  RK_BLOCK(0x2489D4, 6);
  RK_JSR_RET(0x89D4, kCallee_A48B52, 8);
  RK_JSL_RET(0x89D7, kCallee_A48CB6, 6);
  RK_RTL(0x89DB);

clock_out:
  if (cpu->flag_m) {
    rk_lda(cpu, kBlockTimeUp);
    RK_HAND_OVER(0xA489DE);  // LDA #$34 ends on the immediate's $00
  }
clock_out_code:
  rk_lda(cpu, kBlockTimeUp);
  RK_JSL_RET(0x89DF, kCallee_80C048, 3);
  rk_ldx(cpu, kTextTimeUp);
  RK_BLOCK(0x2489E6, 6);  // runs on into the ending
  goto ending_code;

ending:
  if (cpu->flag_m) {
    RK_JSR_RET_WIDTHS(0x89E6, kCallee_A48A82, 1, cpu->flag_x ? 1 : 0, 2);
    rk_lda(cpu, kStoppageBySequence);
    RK_HAND_OVER(0xA489EB);  // LDA #$06 ends on the immediate's $00
  }
ending_code:
  RK_JSR_RET(0x89E6, kCallee_A48A82, 3 + 5 + 3 + 8);
  rk_lda(cpu, kStoppageBySequence);
  rk_sta_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  rk_lda(cpu, kSoundPrompt);
  RK_JSL_RET(0x89F2, kCallee_80BF05, 8 + 3 + 5 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
  rk_lda(cpu, kEndingTimer);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  RK_RTL(0x89FF);

state5:
  // State 5: the final state counts its timer down for good.
  rk_dec_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  RK_RTL(0x8A03);

state6:
  // State 6: the success text blanked with the attribute $0001, the
  // second-phase text shown, then state 7.
  WAIT_ON_SIGN(0x248A03, 0x8A03);
  RK_BLOCK(0x248A0B, 3 + 5 + 3 + 8);
  rk_lda(cpu, kBlankAttribute);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextBlankWord));
  rk_ldx(cpu, kTextSuccess);
  RK_JSL_RET(0x8A14, kCallee_80A022, 5 + 3 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kClockOutCount));
  rk_ldx(cpu, kTextSecondPhase);
  RK_JSR_RET(0x8A1E, kCallee_A48A82, 3 + 5 + 6 + 6);
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
  RK_RTL(0x8A2A);

state7:
  // State 7: the lead-in, with state 8's code while the timer lasts.
  rk_dec_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248A40, 5 + 2);
    goto state8_code;
  }
  RK_BLOCK(0x248A30, 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSequenceState));
  RK_BLOCK(0x248A33, 3 + 5 + 3 + 6);  // runs on into the blanking
  goto blank_code;

blank_second:
  if (cpu->flag_m) {
    rk_lda(cpu, 0x01);
    RK_HAND_OVER(0xA48A35);  // LDA #$01 ends on the immediate's $00
  }
blank_code:
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTextBlankWord));
  rk_ldx(cpu, kTextSecondPhase);
  RK_JSR_RET(0x8A3C, kCallee_A48A82, 6);
  RK_RTL(0x8A3F);

state8:
state8_code:
  // State 8: a clock run out, a success or a failure ends the phase, else
  // clock 2 runs.
  rk_lda_at(cpu, rk_ea_abs(cpu, kClockOutCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248A71, 8);
    RK_JSL(0x8A71, kCallee_A489DC);
    goto final_block;
  }
  RK_BLOCK(0x248A45, 6 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kSpecialResult));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248A5D, 3 + 8);
    rk_lda(cpu, kBlockSuccess);
    RK_JSL_RET(0x8A60, kCallee_80C048, 8);
    RK_JSL_RET(0x8A64, kCallee_A48A33, 3);
    rk_ldx(cpu, kTextSuccess);
    goto state8_ending;
  }
  RK_BLOCK(0x248A4B, 3 + 2);
  rk_bit_imm(cpu, 0x4000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248A58, 3 + 3);
    rk_ldx(cpu, kTextFailure);
    rk_branch_taken(cpu);
    goto state8_ending;
  }
  RK_BLOCK(0x248A50, 6);
  RK_JSR_RET(0x8A50, kCallee_A48B3E, 8);
  RK_JSL_RET(0x8A53, kCallee_A48C86, 6);
  RK_RTL(0x8A57);
state8_ending:
  RK_BLOCK(0x248A6B, 8);
  RK_JSL_RET(0x8A6B, kCallee_A489E6, 3);
  rk_branch_taken(cpu);
final_block:
  RK_BLOCK(0x248A75, 3 + 5 + 3 + 5 + 6);
  goto final_code;

final_entry:
  if (cpu->flag_m) {
    // LDA #$68, then STA's $8D and LDA's $E2 as ORA ($8D,X), SEP #$1C and
    // LDA #$05; the interpreter goes on at the immediate's $00.
    rk_lda(cpu, 0x68);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x8D));
    rk_sep(cpu, 0x1C);
    rk_lda(cpu, 0x05);
    RK_HAND_OVER(0xA48A7D);
  }
final_code:
  rk_lda(cpu, kEndingTimer);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  rk_lda(cpu, kFinalState);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceState));
  RK_RTL(0x8A81);
}

// $A4:8A82: the text at X with the attribute $2000. With an 8-bit
// accumulator LDA #$2000 reads LDA #$00 and a JSR $2222 into the register
// area; the interpreter makes that call.
uint32_t print(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248A82, 3 + 8);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0xA48A84);
  }
  rk_lda(cpu, kTextAttribute);
  RK_JSL_RET(0x8A85, kCallee_80A022, 6);
  RK_RTS(0x8A89);
}

// $A4:8AA3: the outcome handler of the kind $7E:D708, through the table at
// $A4:8AB4 (X kept).
uint32_t outcome(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248AA3, 4 + 6 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kSpecialKind5));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kKindHandlerTable));
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpJumpWord));
  static const RkTarget kHandlers[] = {kCallee_A48AC0, kCallee_A48AF1, kCallee_A48B08};
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x248AB1, kHandlers, 3);
}

// The kind handlers on the result word $7E:D708: A ($A4:8AC0) and B
// ($A4:8AF1) take a success during play (exactly 1) to state 6 and bit 14
// to the failure; C ($A4:8B08) takes bit 15 to the success, bit 14 to the
// failure and otherwise runs clock 2. The failure ($A4:8B1B) and the
// success ($A4:8B2B) are shared code.
enum Handler : uint16_t { kHandlerA = 0x8AC0, kHandlerB = 0x8AF1, kHandlerC = 0x8B08 };

uint32_t handler(CpuState *cpu, const char *name, Handler which) {
  RK_ENTER_AS(name, 0x240000 | which, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kSpecialResult));
  if (which == kHandlerC) {
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      goto success;
    }
    RK_BLOCK(0x248B0E, 3 + 2);
    rk_bit_imm(cpu, 0x4000);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto failure;
    }
    RK_BLOCK(0x248B13, 6);
    RK_JSR_RET(0x8B13, kCallee_A48B3E, 8);
    RK_JSL_RET(0x8B16, kCallee_A48C86, 6);
    RK_RTL(0x8B1A);
  }
  rk_bit_imm(cpu, 0x4000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto failure;
  }
  if (which == kHandlerB) {
    RK_BLOCK(0x248AFA, 3);
    rk_branch_taken(cpu);  // BRA into handler A's test of 1
  }
  RK_BLOCK(0x248AC9, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248AE7, 6);
    RK_RTL(0x8AE7);
  }
  RK_BLOCK(0x248ACE, 3 + 5 + 3 + 5 + 3 + 8);
  rk_lda(cpu, 0x0006);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceState));
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSequenceTimer));
  rk_lda(cpu, kSoundSuccessEarly);
  RK_JSL_RET(0x8ADD, kCallee_80BF05, 3 + 6);
  rk_ldx(cpu, kTextSuccess);
  RK_JSR_RET(0x8AE4, kCallee_A48A82, 6);
  RK_RTL(0x8AE7);

failure:
  RK_BLOCK(0x248B1B, 3 + 3 + 8);
  rk_ldx(cpu, kTextFailure);
  rk_lda(cpu, kBlockTimeUp);
  RK_JSL_RET(0x8B21, kCallee_80C048, 8);
  RK_JSL_RET(0x8B25, kCallee_A48A75, 3);
  rk_branch_taken(cpu);
  goto both_end;
success:
  RK_BLOCK(0x248B2B, 3 + 8);
  rk_lda(cpu, kBlockSuccess);
  RK_JSL_RET(0x8B2E, kCallee_80C048, 3);
  rk_ldx(cpu, kTextSuccess);
both_end:
  RK_BLOCK(0x248B35, 8);
  RK_JSL_RET(0x8B35, kCallee_A489E6, 8);
  RK_JSL_RET(0x8B39, kCallee_A48A75, 6);
  RK_RTL(0x8B3D);
}

// $A4:8B3E (clock 2) and $A4:8B52 (clock 1): one countdown step of the
// clock's words through $A4:8B66.
uint32_t clock_step(CpuState *cpu, const char *name, bool clock2) {
  const uint16_t min_sec = clock2 ? kClock2MinSec : kClock1MinSec;
  const uint16_t fraction = clock2 ? kClock2Fraction : kClock1Fraction;
  const uint16_t site = clock2 ? 0x8B3E : 0x8B52;
  RK_ENTER_AS(name, 0x240000 | site, 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, min_sec));
  rk_ldy_at(cpu, rk_ea_abs(cpu, fraction));
  RK_JSR_RET((uint16_t)(site + 6), kCallee_A48B66, 4 + 5 + 4 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  rk_sta_at(cpu, rk_ea_abs(cpu, min_sec));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpFraction));
  rk_sta_at(cpu, rk_ea_abs(cpu, fraction));
  RK_RTS((uint16_t)(site + 19));
}

// $A4:8B66: 0.0166 s off the clock in A (min_sec) and Y (fraction), in
// decimal mode; the result in $10/$12. At less than a second a borrow
// leaves the clock at zero and counts in $1CE8.
uint32_t countdown(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x248B66, 4 + 4 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpFraction));
  cpu->flag_d = 1;  // SED
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x248B90, 2 + 4 + 3 + 4 + 2);
    rk_sec(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpFraction));
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kClockStep));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpFraction));
    if (!cpu->flag_c) {
      RK_BLOCK(0x248B9A, 8 + 4);
      rk_inc_at(cpu, rk_ea_abs(cpu, kClockOutCount));
      rk_stz_at(cpu, rk_ea_dp(cpu, kDpFraction));
    } else {
      rk_branch_taken(cpu);
    }
    goto done;
  }
  RK_BLOCK(0x248B6F, 2 + 4 + 3 + 4 + 4 + 3 + 4 + 3 + 3 + 2);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpFraction));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kClockStep));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpFraction));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0000));  // the borrow takes a second off
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, 0x0099);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x248B86, 2 + 4 + 3 + 4 + 3);
  rk_sec(cpu);  // seconds 99: back to 59
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0040));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMinSec));
  rk_branch_taken(cpu);
done:
  RK_BLOCK(0x248B9F, 2 + 6);
  rk_cld(cpu);
  RK_RTS(0x8BA0);
}

// The clock digits: clock 2 ($A4:8C86, rows at $5B02/$5B22) and clock 1
// ($A4:8CB6, $5B16/$5B36) open a row entry, draw the top row through their
// row code ($A4:8CAE, $A4:8CDE) and run on into it for the bottom row.
enum ClockEntry : uint16_t { kDraw2 = 0x8C86, kRow2 = 0x8CAE, kDraw1 = 0x8CB6, kRow1 = 0x8CDE };

uint32_t clock_digits(CpuState *cpu, const char *name, ClockEntry entry) {
  RK_ENTER_AS(name, 0x240000 | entry, 3 + 4 + 3 + 8);
  const bool two = entry == kDraw2 || entry == kRow2;
  const uint16_t draw = two ? 0x8C86 : 0x8CB6;
  if (entry == kRow2) goto row2;
  if (entry == kRow1) goto row1;
  rk_lda(cpu, kTextAttribute);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpAttribute));
  rk_ldy(cpu, two ? kClock2Top : kClock1Top);
  RK_JSL_RET((uint16_t)(draw + 8), kCallee_808DE8, 3 + 4 + 4 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigitRow));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSepFlip));
  if (two) {
    RK_JSL_RET(0x8C99, kCallee_A48CAE, 3 + 8);
  } else {
    RK_JSL_RET(0x8CC9, kCallee_A48CDE, 3 + 8);
  }
  rk_ldy(cpu, two ? kClock2Bottom : kClock1Bottom);
  RK_JSL_RET((uint16_t)(draw + 26), kCallee_808DE8, 3 + 4 + 3 + 4);
  rk_lda(cpu, 10);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpDigitRow));
  rk_lda(cpu, 0x8000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSepFlip));
  // Runs on into the row code for the bottom row.
  if (two) {
    RK_BLOCK(0x248CAE, 5 + 5 + 3);
  } else {
    RK_BLOCK(0x248CDE, 5 + 5);
  }
  if (!two) goto row1;
row2:
  rk_lda_at(cpu, rk_ea_abs(cpu, kClock2MinSec));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kClock2Fraction));
  rk_branch_taken(cpu);
  goto row;
row1:
  rk_lda_at(cpu, rk_ea_abs(cpu, kClock1MinSec));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kClock1Fraction));
row:
  RK_BLOCK(0x248CE4, 4 + 4 + 4 + 4 + 4 + 3 + 8 + 3 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowMinSec));
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpRowFraction));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpQueueData));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpRowMinSec));
  rk_pha(cpu);
  rk_xba(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_and_imm(cpu, 0x000F);
  RK_JSR_RET(0x8CF5, kCallee_A48D40, 5 + 3 + 3 + 6);  // tens of minutes
  rk_pla(cpu);
  rk_xba(cpu);
  rk_and_imm(cpu, 0x000F);
  RK_JSR_RET(0x8CFD, kCallee_A48D40, 3 + 4 + 6);  // minutes
  rk_lda(cpu, kClockSeparator);
  rk_ora_at(cpu, rk_ea_dp(cpu, kDpSepFlip));
  RK_JSR_RET(0x8D05, kCallee_A48D48, 4 + 4 + 8 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpRowMinSec));
  rk_pha(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_and_imm(cpu, 0x000F);
  RK_JSR_RET(0x8D12, kCallee_A48D40, 5 + 3 + 6);  // tens of seconds
  rk_pla(cpu);
  rk_and_imm(cpu, 0x000F);
  RK_JSR_RET(0x8D19, kCallee_A48D40, 3 + 4 + 6);  // seconds
  rk_lda(cpu, kClockSeparator);
  rk_ora_at(cpu, rk_ea_dp(cpu, kDpSepFlip));
  RK_JSR_RET(0x8D21, kCallee_A48D48, 4 + 3 + 4 + 8 + 3 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpRowFraction));
  rk_xba(cpu);
  rk_pha(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_and_imm(cpu, 0x000F);
  RK_JSR_RET(0x8D2F, kCallee_A48D40, 5 + 3 + 6);  // tenths
  rk_pla(cpu);
  rk_and_imm(cpu, 0x000F);
  RK_JSR_RET(0x8D36, kCallee_A48D40, 4 + 8);  // hundredths
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpQueueData));
  RK_JSL_RET(0x8D3B, kCallee_808E22, 6);
  RK_RTL(0x8D3F);
}

// $A4:8D40 (`table`: the digit A's tile word from entry A + $1C of the
// digit table first) and $A4:8D48: the tile word ORed with $1E stored at
// $7E:X, X + 2.
uint32_t clock_tile(CpuState *cpu, const char *name, bool table) {
  RK_ENTER_AS(name, table ? 0x248D40 : 0x248D48, table ? 2 + 4 + 2 + 2 + 5 : 4 + 6 + 2 + 2 + 6);
  if (table) {
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kDpDigitRow));
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kDigitTable));
    RK_BLOCK(0x248D48, 4 + 6 + 2 + 2 + 6);  // runs on into the store
  }
  rk_ora_at(cpu, rk_ea_dp(cpu, kDpAttribute));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_inx(cpu);
  rk_inx(cpu);
  RK_RTS(0x8D50);
}

}  // namespace

// $A4:8860: the set-up of a special match.
RECOMP_ROUTINE(CODE_A48860_M0X0) { return setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_A48860_M1X1) { return setup(cpu, __func__); }
// $A4:8898: the sequence controller.
RECOMP_ROUTINE(CODE_A48898_M0X0) { return controller(cpu, __func__); }
RECOMP_ROUTINE(CODE_A48898_M1X1) { return controller(cpu, __func__); }
// $A4:8A8A / $A4:8AA2: the states of match type 4.
RECOMP_ROUTINE(bank_24_8A8A_M0X0) { return type4_opening(cpu, __func__); }
RECOMP_ROUTINE(bank_24_8AA2_M0X0) { return type4_idle(cpu, __func__); }
// The opening states of match type 5 and their small routines.
// $A4:88DD with 16-bit registers.
RECOMP_ROUTINE(bank_24_88DD_M0X0) { return opening_states(cpu, __func__, kState0); }
// $A4:891D: the special-match sequence's state 9: a further wait before state
// 1.
RECOMP_ROUTINE(bank_24_891D_M0X0) { return opening_states(cpu, __func__, kState9); }
// $A4:892F: the sequence's state 1: a wait, then the prompt shown.
RECOMP_ROUTINE(bank_24_892F_M0X0) { return opening_states(cpu, __func__, kState1); }
// $A4:8958: the sequence timer set to 3.
RECOMP_ROUTINE(CODE_A48958_M0X0) { return opening_states(cpu, __func__, kTimerReload); }
RECOMP_ROUTINE(CODE_A48958_M1X1) { return opening_states(cpu, __func__, kTimerReload); }
// $A4:895F: the sequence's state 2: the prompt blinks five times.
RECOMP_ROUTINE(bank_24_895F_M0X0) { return opening_states(cpu, __func__, kState2); }
// $A4:8981: prints the sequence's prompt.
RECOMP_ROUTINE(CODE_A48981_M0X0) { return opening_states(cpu, __func__, kPrompt); }
RECOMP_ROUTINE(CODE_A48981_M1X1) { return opening_states(cpu, __func__, kPrompt); }
// $A4:8992: the sequence's state 3: the prompt blanked and the first phase
// started.
RECOMP_ROUTINE(bank_24_8992_M0X0) { return opening_states(cpu, __func__, kState3); }
// $A4:89B6: the first phase's start for the kinds 4 and above.
RECOMP_ROUTINE(CODE_A489B6_M0X0) { return opening_states(cpu, __func__, kPhaseStart); }
RECOMP_ROUTINE(CODE_A489B6_M1X1) { return opening_states(cpu, __func__, kPhaseStart); }
// The clock phases of match type 5 and their endings.
// $A4:89CB with 16-bit registers.
RECOMP_ROUTINE(bank_24_89CB_M0X0) { return phase_states(cpu, __func__, kState4); }
// $A4:89DC: the ending when the clock has run out.
RECOMP_ROUTINE(CODE_A489DC_M0X0) { return phase_states(cpu, __func__, kClockOut); }
RECOMP_ROUTINE(CODE_A489DC_M1X1) { return phase_states(cpu, __func__, kClockOut); }
// $A4:89E6: the ending of the special match's sequence.
RECOMP_ROUTINE(CODE_A489E6_M0X0) { return phase_states(cpu, __func__, kEnding); }
RECOMP_ROUTINE(CODE_A489E6_M1X1) { return phase_states(cpu, __func__, kEnding); }
// $A4:8A00: the sequence's state 5, the last: the timer counted down.
RECOMP_ROUTINE(bank_24_8A00_M0X0) { return phase_states(cpu, __func__, kState5); }
// $A4:8A06: the sequence's state 6: on to the second phase.
RECOMP_ROUTINE(bank_24_8A06_M0X0) { return phase_states(cpu, __func__, kState6); }
// $A4:8A2B: the sequence's state 7: the lead-in of the second phase.
RECOMP_ROUTINE(bank_24_8A2B_M0X0) { return phase_states(cpu, __func__, kState7); }
// $A4:8A33: blanks the second phase's text.
RECOMP_ROUTINE(CODE_A48A33_M0X0) { return phase_states(cpu, __func__, kBlankSecond); }
RECOMP_ROUTINE(CODE_A48A33_M1X1) { return phase_states(cpu, __func__, kBlankSecond); }
// $A4:8A40: the sequence's state 8: the second phase, its outcomes and clock 2.
RECOMP_ROUTINE(bank_24_8A40_M0X0) { return phase_states(cpu, __func__, kState8); }
// $A4:8A75: the entry of the sequence's last state.
RECOMP_ROUTINE(CODE_A48A75_M0X0) { return phase_states(cpu, __func__, kFinal); }
RECOMP_ROUTINE(CODE_A48A75_M1X1) { return phase_states(cpu, __func__, kFinal); }
// $A4:8A82: print the text at X.
RECOMP_ROUTINE(bank_24_8A82_M0X0) { return print(cpu, __func__); }
RECOMP_ROUTINE(bank_24_8A82_M1X1) { return print(cpu, __func__); }
// $A4:8AA3: the kind's outcome handler. Nothing enters it with 8-bit
// registers, whose bytes keep only the low byte of the table word.
RECOMP_ROUTINE(CODE_A48AA3_M0X0) { return outcome(cpu, __func__); }
RECOMP_ROUTINE(CODE_A48AA3_M1X1) { RK_ENTER_HAND_OVER(0xA48AA3); }
// The kind handlers; their 8-bit readings reach an RTI or a BRK and nothing
// enters them so.
// $A4:8AC0.
RECOMP_ROUTINE(bank_24_8AC0_M0X0) { return handler(cpu, __func__, kHandlerA); }
RECOMP_ROUTINE(bank_24_8AC0_M1X1) { RK_ENTER_HAND_OVER(0xA48AC0); }
// $A4:8AF1: the kind handler B, which acts as handler A.
RECOMP_ROUTINE(bank_24_8AF1_M0X0) { return handler(cpu, __func__, kHandlerB); }
RECOMP_ROUTINE(bank_24_8AF1_M1X1) { RK_ENTER_HAND_OVER(0xA48AF1); }
// $A4:8B08: the kind handler C: steps clock 2.
RECOMP_ROUTINE(bank_24_8B08_M0X0) { return handler(cpu, __func__, kHandlerC); }
RECOMP_ROUTINE(bank_24_8B08_M1X1) { RK_ENTER_HAND_OVER(0xA48B08); }
// The countdown clocks.
// $A4:8B3E with 16-bit registers.
RECOMP_ROUTINE(bank_24_8B3E_M0X0) { return clock_step(cpu, __func__, true); }
// $A4:8B52: clock 2: one countdown step of the clock's words through $A4:8B66
// (16-bit registers).
RECOMP_ROUTINE(bank_24_8B52_M0X0) { return clock_step(cpu, __func__, false); }
// $A4:8B66: 0.0166 s off the clock in A (min_sec) and Y (fraction), in decimal
// mode (16-bit registers).
RECOMP_ROUTINE(bank_24_8B66_M0X0) { return countdown(cpu, __func__); }
// The clock digits. Their 8-bit readings open an entry at a wrong address
// and break, or loop; nothing enters them so.
// $A4:8C86.
RECOMP_ROUTINE(CODE_A48C86_M0X0) { return clock_digits(cpu, __func__, kDraw2); }
RECOMP_ROUTINE(CODE_A48C86_M1X1) { RK_ENTER_HAND_OVER(0xA48C86); }
// $A4:8CAE: one row of clock 2's digits.
RECOMP_ROUTINE(CODE_A48CAE_M0X0) { return clock_digits(cpu, __func__, kRow2); }
RECOMP_ROUTINE(CODE_A48CAE_M1X1) { RK_ENTER_HAND_OVER(0xA48CAE); }
// $A4:8CB6: draws the digits of clock 1.
RECOMP_ROUTINE(CODE_A48CB6_M0X0) { return clock_digits(cpu, __func__, kDraw1); }
RECOMP_ROUTINE(CODE_A48CB6_M1X1) { RK_ENTER_HAND_OVER(0xA48CB6); }
// $A4:8CDE: one row of clock 1's digits.
RECOMP_ROUTINE(CODE_A48CDE_M0X0) { return clock_digits(cpu, __func__, kRow1); }
RECOMP_ROUTINE(CODE_A48CDE_M1X1) { RK_ENTER_HAND_OVER(0xA48CDE); }
// $A4:8D40: the tile word of one clock digit, stored.
RECOMP_ROUTINE(bank_24_8D40_M0X0) { return clock_tile(cpu, __func__, true); }
RECOMP_ROUTINE(bank_24_8D40_M1X1) { return clock_tile(cpu, __func__, true); }
// $A4:8D48: one clock tile word stored.
RECOMP_ROUTINE(bank_24_8D48_M0X0) { return clock_tile(cpu, __func__, false); }
RECOMP_ROUTINE(bank_24_8D48_M1X1) { return clock_tile(cpu, __func__, false); }
