// The presentation's sub-steps: the dispatcher runs the sub-step of $19A6
// through the cartridge's table $83:BA46, one per frame: the four team
// objects placed off screen with the teams' colours, the slide in (cut
// short by A, B, X or Y), the held picture and the tally, the slide out,
// the commentary request and the closing waits; sub-step 8 rests. The
// slide moves the home pair left and the away pair right. $83:BF0D is an
// entry into the last bytes of $83:BEF3 that the dispatch table holds.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"

using namespace present_objects;
using namespace flow_helpers_dp;

namespace {

constexpr uint32_t kSubStepTable = 0x83BA46;   // 9 words: the sub-steps' addresses in bank $83
constexpr uint32_t kTeamSprites = 0x82F59A;    // word by team number: the team object's sprite
constexpr uint16_t kSideButtons = 0xC0C0;      // B, Y, A, X in the new-press word
constexpr uint16_t kSubStepWait = 0x0020;
constexpr uint16_t kLongWait = 0x0078;
constexpr uint16_t kSlideStep = 0x0008;

// The sub-steps the table names, in its order: the jump enters the
// sub-step's variant for the flags at the jump; any other word (a patched
// table, a sub-step word past 8, the 8-bit store's stale high byte) runs
// in the interpreter.
const RkTarget kSubSteps[] = {kCallee_83BA58, kCallee_83BADC, kCallee_83BB19, kCallee_83BB44, kCallee_83BB71,
                              kCallee_83BB81, kCallee_83BB92, kCallee_83BB9C, kCallee_83BBA5};
constexpr int kSubStepCount = (int)(sizeof kSubSteps / sizeof kSubSteps[0]);

// $83:BA36 body: the sub-step of $19A6, X kept. At 8 bits one byte of the
// entry is stored at $00 and the jump takes $01 as it stands.
uint32_t sub_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BA36, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowSubStep));
  rk_table_entry(cpu, kSubStepTable, kVector);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));  // JMP ($0000)
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x03BA43, kSubSteps, kSubStepCount);
}

// Tail A ($83:BAD5) and tail B ($83:BB6A): A into the wait, the next
// sub-step, RTS.
#define SUBSTEP_TAIL(site)                                   \
  RK_BLOCK((site), 5 + 8 + 6);                               \
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowWaitTimer));            \
  rk_inc_at(cpu, rk_ea_abs(cpu, kFlowSubStep));              \
  RK_RTS((site) + 6)

// The RTS at $83:BB43, where a wait that has not run out returns.
#define SUBSTEP_WAIT_RTS() \
  rk_branch_taken(cpu);    \
  RK_BLOCK(0x03BB43, 6);   \
  RK_RTS(0x03BB43)

// The slide tail $83:BAE9: the slide by 8, RTS. With an 8-bit accumulator
// LDA #$08 reads short and the interpreter goes on at $83:BAEB.
#define SUBSTEP_SLIDE_TAIL()                      \
  RK_BLOCK(0x03BAE9, 3 + 6);                      \
  rk_lda(cpu, kSlideStep);                        \
  if (cpu->flag_m) RK_HAND_OVER(0x83BAEB);        \
  RK_JSR_RET(0xBAEC, kCallee_83BBA6, 6);          \
  RK_RTS(0x03BAEF)

// A wait: DEC $19A8, and while it has not gone negative the RTS at $83:BB43.
#define SUBSTEP_COUNT(after)                       \
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowWaitTimer));  \
  if (!cpu->flag_n) {                              \
    SUBSTEP_WAIT_RTS();                            \
  }                                                \
  RK_BLOCK((after), 4)

// $83:BA58 body: sub-step 0. At 8 bits the immediates' high bytes read as
// INX, PHP, ORA ($8D,X), TAY, ASL, CLD, ASL $8D and LDX #$0A among the byte
// stores, to the high byte $02 of LDA #$0200, where the interpreter goes on.
uint32_t place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BA58, 5 + 6 + 5);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kTeamSprites));
  rk_sta_at(cpu, rk_ea_abs(cpu, kUpperSymbolSprite));
  if (cpu->flag_m) {
    rk_lda(cpu, 0x86);
    rk_inx(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kLowerSymbolSprite));
    rk_lda(cpu, 0x00);
    rk_php(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kHomeSideAttr));
    rk_lda(cpu, 0x08);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x8D));
    rk_tay(cpu);
    rk_asl_a(cpu);
    rk_lda(cpu, 0x58);
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x8D));
    rk_cld(cpu);
    rk_asl_a(cpu);
    rk_lda(cpu, 0x00);
    {
      const RkEa e = rk_ea_dp(cpu, 0x8D);  // ASL $8D
      rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    }
    rk_ldx(cpu, 0x0A);
    rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamAttr));
    rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2Id));
    rk_lda_at(cpu, rk_ea_longx(cpu, kTeamSprites));
    rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamSprite));
    rk_lda(cpu, 0x8F);
    rk_inx(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideSprite));
    rk_lda(cpu, 0x00);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideAttr));
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x83BA9B);
  }
  rk_lda(cpu, 0xE886);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLowerSymbolSprite));
  rk_lda(cpu, 0x0800);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeSideAttr));
  rk_lda(cpu, 0x0108);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeTeamX));
  rk_lda(cpu, 0x0158);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeSideX));
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeTeamAttr));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamAttr));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kTeamSprites));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamSprite));
  rk_lda(cpu, 0xE88F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideSprite));
  rk_lda(cpu, 0x0A00);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideAttr));
  rk_lda(cpu, 0x0200);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCentreAttr));
  rk_lda(cpu, 0xFFB0);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamX));
  rk_lda(cpu, 0xFF90);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideX));
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeTeamY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeSideY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kCentreY));
  rk_stz_at(cpu, rk_ea_abs(cpu, kCentreSprite));
  RK_JSL_RET_WIDTHS(0xBAC0, kCallee_A4920B, 0, 0, 3 + 3 + 8);
  rk_lda(cpu, 0x002A);
  rk_ldy(cpu, 0xE360);
  RK_JSL_RET(0xBACA, kCallee_A4922A, 8);
  RK_JSL_RET_WIDTHS(0xBACE, kCallee_80A310, 0, 0, 3);
  rk_lda(cpu, kSubStepWait);
  SUBSTEP_TAIL(0x03BAD5);
}

// $83:BADC body: sub-step 1. At 8 bits BIT #$C0 reads short and the branch
// and the decrement read as CPY #$D0, TSB $A8CE and ORA $0730,Y, so the
// slide tail always follows.
uint32_t slide_in(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BADC, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  if (cpu->flag_m) {
    rk_bit_imm(cpu, 0xC0);
    rk_cmp_x(cpu, cpu->y, 0xD0);
    {
      const RkEa e = rk_ea_abs(cpu, 0xA8CE);  // TSB $A8CE
      rk_wr8(cpu, e, rk_tsb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
    }
    rk_ora_at(cpu, rk_ea_absy(cpu, 0x0730));
    SUBSTEP_SLIDE_TAIL();
  }
  rk_bit_imm(cpu, kSideButtons);
  if (cpu->flag_z) {
    RK_BLOCK(0x03BAE4, 6 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kFlowWaitTimer));
    if (!cpu->flag_n) {
      SUBSTEP_SLIDE_TAIL();
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03BAF0, 6 * (3 + 4) + 3 + 3);
  rk_lda(cpu, 0x0078);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCentreX));
  rk_lda(cpu, 0x575C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCentreSprite));
  rk_lda(cpu, 0x00B0);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamX));
  rk_lda(cpu, 0x0094);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideX));
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeTeamX));
  rk_lda(cpu, 0x0054);
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeSideX));
  rk_lda(cpu, kSubStepWait);
  rk_branch_taken(cpu);
  SUBSTEP_TAIL(0x03BAD5);
}

// $83:BB19 body: sub-step 2. With an 8-bit accumulator CMP #$01 reads
// short and the interpreter goes on at $83:BB26.
uint32_t hold(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BB19, 6 + 2);
  SUBSTEP_COUNT(0x03BB1E);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCentreSprite));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x83BB26);
  bool to_frame = false;
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $83:BB31
    to_frame = true;
  } else {
    RK_BLOCK(0x03BB29, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (cpu->flag_z) rk_branch_taken(cpu);  // BEQ $83:BB39
    else to_frame = true;
  }
  bool counted = true;
  if (to_frame) {
    RK_BLOCK(0x03BB31, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kLogicFrameCounter));
    rk_and_imm(cpu, 0x0001);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // BNE $83:BB3E: an odd frame counts nothing
      counted = false;
    }
  }
  if (counted) {
    RK_BLOCK(0x03BB39, 8 + 3);
    rk_inc_at(cpu, rk_ea_abs(cpu, kFlowTally));
    rk_branch_taken(cpu);  // BRA $83:BB3E
  }
  RK_BLOCK(0x03BB3E, 3 + 3);
  rk_lda(cpu, kSubStepWait);
  rk_branch_taken(cpu);
  SUBSTEP_TAIL(0x03BAD5);
}

// $83:BB44 body: sub-step 3. While the wait runs, the slide tail (at 8 bits
// it hands over at $83:BAEB). At 8 bits LDY #$A2A0 reads as LDY #$A0,
// LDX #$A9 and ASL $00,X; the calls follow and LDA #$20 reads short: the
// interpreter goes on at $83:BB69.
uint32_t slide_out(CpuState *cpu, const char *name, bool narrow) {
  RK_ENTER_AS(name, 0x03BB44, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowWaitTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    SUBSTEP_SLIDE_TAIL();
  }
  RK_BLOCK(0x03BB49, 4 * 5 + 3 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kUpperSymbolSprite));
  rk_stz_at(cpu, rk_ea_abs(cpu, kLowerSymbolSprite));
  rk_stz_at(cpu, rk_ea_abs(cpu, kAwayTeamSprite));
  rk_stz_at(cpu, rk_ea_abs(cpu, kAwaySideSprite));
  if (cpu->flag_x) {
    rk_ldy(cpu, 0xA0);
    rk_ldx(cpu, 0xA9);
    const RkEa e = rk_ea_dpx(cpu, 0x00);  // ASL $00,X
    if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
  } else {
    rk_ldy(cpu, 0xA2A0);
    rk_lda(cpu, 0x0016);
  }
  RK_JSL_RET(0xBB5B, kCallee_A4922A, 8);
  RK_JSL_RET(0xBB5F, kCallee_A4BFC7, 8);
  RK_JSL_RET_WIDTHS(0xBB63, kCallee_80A310, narrow ? 1 : 0, narrow ? 1 : 0, 3);
  rk_lda(cpu, kSubStepWait);
  if (cpu->flag_m) RK_HAND_OVER(0x83BB69);
  SUBSTEP_TAIL(0x03BB6A);
}

// $83:BB71 body: sub-step 4: the commentary request once the wait has run
// out; an accepted one (A = $0060) counts in the tally and becomes the
// next wait.
uint32_t ask(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BB71, 6 + 2);
  SUBSTEP_COUNT(0x03BB76);
  RK_JSL_RET(0xBB76, kCallee_86D4F3, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03BB7C, 8 + 3);
    rk_inc_at(cpu, rk_ea_abs(cpu, kFlowTally));
  }
  rk_branch_taken(cpu);
  SUBSTEP_TAIL(0x03BB6A);
}

// $83:BB81 body: sub-step 5, a wait. With an 8-bit accumulator LDA #$78
// reads short: the interpreter at $83:BB8F.
uint32_t wait5(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BB81, 6 + 2);
  SUBSTEP_COUNT(0x03BB86);
  rk_branch_taken(cpu);
  RK_BLOCK(0x03BB8D, 3 + 3);
  rk_lda(cpu, kLongWait);
  if (cpu->flag_m) RK_HAND_OVER(0x83BB8F);
  rk_branch_taken(cpu);
  SUBSTEP_TAIL(0x03BB6A);
}

// $83:BB92 body: sub-step 6, a wait. At 8 bits the interpreter goes on at
// $83:BB99.
uint32_t wait6(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BB92, 6 + 2);
  SUBSTEP_COUNT(0x03BB97);
  rk_lda(cpu, kLongWait);
  if (cpu->flag_m) RK_HAND_OVER(0x83BB99);
  rk_branch_taken(cpu);
  SUBSTEP_TAIL(0x03BB6A);
}

// $83:BB9C body: sub-step 7, the last wait; the wait word is left at $FFFF.
uint32_t wait7(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BB9C, 6 + 2);
  SUBSTEP_COUNT(0x03BBA1);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFlowSubStep));
  RK_RTS(0x03BBA4);
}

// $83:BBA5 body: sub-step 8, where the sequence rests.
uint32_t rest(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BBA5, 6);
  RK_RTS(0x03BBA5);
}

// $83:BBA6 body: the home objects' x less A, the away objects' x plus A.
uint32_t slide(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BBA6, 4 + 4 * (2 + 5 + 4 + 5) + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kVector));
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kHomeTeamX));
  rk_sbc_at(cpu, rk_ea_dp(cpu, kVector));
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeTeamX));
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kHomeSideX));
  rk_sbc_at(cpu, rk_ea_dp(cpu, kVector));
  rk_sta_at(cpu, rk_ea_abs(cpu, kHomeSideX));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAwayTeamX));
  rk_adc_at(cpu, rk_ea_dp(cpu, kVector));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwayTeamX));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAwaySideX));
  rk_adc_at(cpu, rk_ea_dp(cpu, kVector));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAwaySideX));
  RK_RTS(0x03BBCC);
}

// $83:BF0D body: the bytes of $83:BEF3 read from its last byte on. At 16
// bits: CPX #$868D, SBC $10:00A9,X, STA $FF88, the streamer call, PLB and
// the RTL. At 8 bits: CPX #$8D, STX $FF, LDA #$00, and the BPL at $83:BF13,
// always taken, into the nine-record runner at $83:BEA2, whose bytes read
// from there as CPY $BE; BNE $BEB8; LDA ($00); STA $7F:0000,X; SEC;
// LDA $7F:0000,X; SBC #$01; BRK; STA $7F:0000,X; TXA; CLC; ADC #$06, and
// the interpreter goes on at the $00 of ADC #$0006.
uint32_t stray(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BF0D, cpu->flag_x ? 2 + 3 + 2 + 3 : 3 + 5 + 5 + 8);
  if (cpu->flag_x) {
    rk_cmp_x(cpu, cpu->x, 0x8D);
    rk_stx_at(cpu, rk_ea_dp(cpu, 0xFF));
    rk_lda(cpu, 0x00);
    rk_branch_taken(cpu);  // BPL $BEA2
    RK_BLOCK(0x03BEA2, 3 + 2);
    rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, 0xBE)));
    if (cpu->flag_z) {
      RK_BLOCK(0x03BEA6, 5 + 5 + 2 + 5 + 2 + 2 + 5);
      rk_lda_at(cpu, rk_ea_dpind(cpu, 0x00));
      rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
      rk_sec(cpu);
      rk_lda_at(cpu, rk_ea_longx(cpu, 0x7F0000));
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x01));
      // BRK: the interpreter passes over the $00.
      rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
    } else {
      rk_branch_taken(cpu);  // BNE $BEB8
    }
    RK_BLOCK(0x03BEB8, 2 + 2 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x06));
    RK_HAND_OVER(0x83BEBC);
  }
  rk_cmp_x(cpu, cpu->x, 0x868D);
  rk_sbc_at(cpu, rk_ea_longx(cpu, 0x1000A9));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0xFF88));
  RK_JSL_RET(0xBF17, kCallee_8B85E3, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0x03BF1C);
}

}  // namespace

// $83:BA36: runs the presentation's current sub-step.
RECOMP_ROUTINE(bank_03_BA36_M0X0) { return sub_dispatch(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BA36_M1X1) { return sub_dispatch(cpu, __func__); }
// $83:BA58: sub-step 0, places the team objects and loads the teams' colours.
RECOMP_ROUTINE(bank_03_BA58_M0X0) { return place(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BA58_M1X1) { return place(cpu, __func__); }
// $83:BADC: sub-step 1, slides the team objects in.
RECOMP_ROUTINE(bank_03_BADC_M0X0) { return slide_in(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BADC_M1X1) { return slide_in(cpu, __func__); }
// $83:BB19: sub-step 2, holds the picture and counts the tally.
RECOMP_ROUTINE(bank_03_BB19_M0X0) { return hold(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BB19_M1X1) { return hold(cpu, __func__); }
// $83:BB44: sub-step 3, slides the team objects out and loads colours.
RECOMP_ROUTINE(bank_03_BB44_M0X0) { return slide_out(cpu, __func__, false); }
RECOMP_ROUTINE(bank_03_BB44_M1X1) { return slide_out(cpu, __func__, true); }
// $83:BB71: sub-step 4, waits and asks the commentary for an event.
RECOMP_ROUTINE(bank_03_BB71_M0X0) { return ask(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BB71_M1X1) { return ask(cpu, __func__); }
// $83:BB81: sub-step 5, a wait.
RECOMP_ROUTINE(bank_03_BB81_M0X0) { return wait5(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BB81_M1X1) { return wait5(cpu, __func__); }
// $83:BB92: sub-step 6, a wait.
RECOMP_ROUTINE(bank_03_BB92_M0X0) { return wait6(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BB92_M1X1) { return wait6(cpu, __func__); }
// $83:BB9C: sub-step 7, the last wait.
RECOMP_ROUTINE(bank_03_BB9C_M0X0) { return wait7(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BB9C_M1X1) { return wait7(cpu, __func__); }
// $83:BBA5: sub-step 8, does nothing.
RECOMP_ROUTINE(bank_03_BBA5_M0X0) { return rest(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BBA5_M1X1) { return rest(cpu, __func__); }
// $83:BBA6: slides the home objects left and the away objects right by A.
RECOMP_ROUTINE(bank_03_BBA6_M0X0) { return slide(cpu, __func__); }
// $83:BF0D: an entry into the last bytes of $83:BEF3 that no path reaches.
RECOMP_ROUTINE(bank_03_BF0D_M0X0) { return stray(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BF0D_M1X1) { return stray(cpu, __func__); }
