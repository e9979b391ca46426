// The link records at a restart: the record list of the set index hands
// its team-1 records to the team-1 pages of the sorted player list in list
// order, then its team-2 records (from the word with bit 15 set up to
// $00FF) to the team-2 pages. A filter chosen by the set-up kind may refuse
// a candidate; its two tests read the direct page and globals, so with
// D = 0 they answer alike for every candidate of a run.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_links.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/sprites/sprites_wram.h"

using namespace setup_links;

namespace {

// STY $2C,X; LDA #$0080; ORA $006E,Y; STA $006E,Y; LDA $2A,X; STA $005C,Y:
// record X gets page Y, the page its flag and the record's value.
#define LINK_RECORD_BY_FLAG_FIRST()                          \
  do {                                                       \
    rk_sty_at(cpu, rk_ea_dpx(cpu, kLinkPage));               \
    rk_lda(cpu, kLinkedBit);                                 \
    rk_ora_at(cpu, rk_ea_absy(cpu, kPageFlags));             \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPageFlags));             \
    rk_lda_at(cpu, rk_ea_dpx(cpu, kLinkValue));              \
    rk_sta_at(cpu, rk_ea_absy(cpu, kPageLinked));            \
  } while (0)

// The refusal at $83:CFB4: PLX (the filter's push), SEC, RTS.
#define FILTER_REFUSE()                                      \
  do {                                                       \
    RK_BLOCK(0x03CFB4, 5 + 2 + 6);                           \
    rk_plx(cpu);                                             \
    rk_sec(cpu);                                             \
    RK_RTS(0xCFB6);                                          \
  } while (0)

// $83:CFAA on: LDA $30; CMP #$0001 (with an 8-bit accumulator CMP #$01 and
// the interpreter at $83:CFAE); 1 refuses, anything else accepts (PLX, CLC,
// RTS).
#define KEEPER_TEST()                                        \
  do {                                                       \
    rk_lda_at(cpu, rk_ea_dp(cpu, kFilterWord));              \
    rk_cmp_m(cpu, cpu->a, 0x0001);                           \
    if (cpu->flag_m) RK_HAND_OVER(0x83CFAE);                 \
    if (cpu->flag_z) {                                       \
      rk_branch_taken(cpu);                                  \
      FILTER_REFUSE();                                       \
    }                                                        \
    RK_BLOCK(0x03CFB1, 5 + 2 + 6);                           \
    rk_plx(cpu);                                             \
    rk_clc(cpu);                                             \
    RK_RTS(0xCFB3);                                          \
  } while (0)

// $83:CF7D body: X pushed, X = 2 x the set-up kind, JMP ($CF86,X). The
// table is read through the bus; its two tests run natively, any other
// target in the interpreter, and an index of 15 or more (past the table)
// goes to the interpreter at the jump.
uint32_t filter(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03CF7D, cpu->flag_m ? 3 + 4 + 2 + 2 + 6 : 4 + 5 + 2 + 2 + 6);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_asl_a(cpu);
  rk_tax(cpu);
  if (cpu->x >= 2 * kFilterKinds) RK_HAND_OVER(0x83CF83);
  static const RkTarget kTests[] = {kCallee_83CFA4, kCallee_83CFAA};
  const uint16_t target = rk_rd16(cpu, rk_ea_longx(cpu, 0x830000u | kFilterTable));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x03CF83, kTests, 2);
}

// $83:CFA4 body: D (TDC) against the restart set-up page $11E8: equal
// refuses, else the test of $83:CFAA right behind it.
uint32_t page_test(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03CFA4, 2 + (cpu->flag_m ? 4 : 5) + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    FILTER_REFUSE();
  }
  RK_BLOCK(0x03CFAA, 4 + 3 + 2);
  KEEPER_TEST();
}

// $83:CFAA body: the word $30 of the direct page against 1.
uint32_t keeper_test(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03CFAA, 4 + 3 + 2);
  KEEPER_TEST();
}

}  // namespace

// $83:CF7D: the filter of a candidate page (Y) for the record X.
RECOMP_ROUTINE(bank_03_CF7D_M0X0) { return filter(cpu, __func__); }
RECOMP_ROUTINE(bank_03_CF7D_M1X1) { return filter(cpu, __func__); }
// $83:CFA4: the filter's test for set-up kind 3.
RECOMP_ROUTINE(bank_03_CFA4_M0X0) { return page_test(cpu, __func__); }
RECOMP_ROUTINE(bank_03_CFA4_M1X1) { return page_test(cpu, __func__); }
// $83:CFAA: the filter's test for every other kind.
RECOMP_ROUTINE(bank_03_CFAA_M0X0) { return keeper_test(cpu, __func__); }
RECOMP_ROUTINE(bank_03_CFAA_M1X1) { return keeper_test(cpu, __func__); }

// $83:CEFF: the link records from the sorted player list (D = 0). $00
// walks the record list, $02 the sorted list; X holds the record to give.
// Team 1's pass ends at the list's zero word or at the record word with
// bit 15 set, whose low bits are team 2's first record (0 after the zero
// word: the team-2 pass then links through the address 0).
RECOMP_ROUTINE(CODE_83CEFF_M0X0) {
  RK_ENTER(0x03CEFF, 5 + 2 + 2 + 6 + 4 + 3 + 4 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordListTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kListPtr));
  rk_lda(cpu, kDisplayList);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSortedPtr));
  rk_lda_at(cpu, rk_ea_dpind(cpu, kListPtr));
  rk_tax(cpu);
t1_next:
  RK_BLOCK(0x03CF11, 6 + 2);
  rk_lda_at(cpu, rk_ea_dpind(cpu, kSortedPtr));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto t2;
  }
  RK_BLOCK(0x03CF15, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x1000);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto t1_skip;
  }
  RK_BLOCK(0x03CF1A, 2 + 6);
  rk_tay(cpu);
  RK_JSR_RET_WIDTHS(0xCF1B, kCallee_83CF7D, 0, 0, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto t1_skip;
  }
  RK_BLOCK(0x03CF20, 5 + 3 + 6 + 6 + 5 + 6 + 4 + 2 + 2 + 4 + 6 + 2);
  LINK_RECORD_BY_FLAG_FIRST();
  rk_lda_at(cpu, rk_ea_dp(cpu, kListPtr));
  rk_inc_a(cpu);
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kListPtr));
  rk_lda_at(cpu, rk_ea_dpind(cpu, kListPtr));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto t2;
  }
  RK_BLOCK(0x03CF3A, 2);
  rk_tax(cpu);
t1_skip:
  RK_BLOCK(0x03CF3B, 7 + 7 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kSortedPtr));
  rk_inc_at(cpu, rk_ea_dp(cpu, kSortedPtr));
  rk_branch_taken(cpu);
  goto t1_next;
t2:
  RK_BLOCK(0x03CF41, 3 + 2 + 3 + 4);
  rk_and_imm(cpu, 0x7FFF);
  rk_tax(cpu);
  rk_lda(cpu, kDisplayList);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSortedPtr));
t2_next:
  RK_BLOCK(0x03CF4A, 6 + 2);
  rk_lda_at(cpu, rk_ea_dpind(cpu, kSortedPtr));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03CF4E, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x1000);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto t2_skip;
  }
  RK_BLOCK(0x03CF53, 2 + 6);
  rk_tay(cpu);
  RK_JSR_RET_WIDTHS(0xCF54, kCallee_83CF7D, 0, 0, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto t2_skip;
  }
  RK_BLOCK(0x03CF59, 5 + 3 + 6 + 6 + 5 + 6 + 7 + 7 + 6 + 2 + 3 + 2);
  LINK_RECORD_BY_FLAG_FIRST();
  rk_inc_at(cpu, rk_ea_dp(cpu, kListPtr));
  rk_inc_at(cpu, rk_ea_dp(cpu, kListPtr));
  rk_lda_at(cpu, rk_ea_dpind(cpu, kListPtr));
  rk_tax(cpu);
  rk_cmp_x(cpu, cpu->x, 0x00FF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
t2_skip:
  RK_BLOCK(0x03CF75, 7 + 7 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kSortedPtr));
  rk_inc_at(cpu, rk_ea_dp(cpu, kSortedPtr));
  rk_branch_taken(cpu);
  goto t2_next;
done:
  RK_BLOCK(0x03CF7B, 6);
  RK_RTL(0xCF7B);
}

// With 8-bit registers: LDA $11E6, ASL, TAY, LDA $AF87,Y and STA $00 on
// bytes, LDA #$40, ORA $0285,X, LDA ($00), TAX; then the pass reads a byte
// at ($02) ($02 was never set): zero hands over at the BEQ (the interpreter
// takes it into team 2's bytes, which no 8-bit reading gives); otherwise
// CMP #$00 and a BPL that lands in the record-list step at $83:CEC9 (ADC
// $02, TAX, LDA $0000,X, AND #$FF; the interpreter at $83:CED1); a negative
// byte runs AND ($A8,X) (the offset byte and the TAY), so Y is still the
// set index doubled, and the filter: refused, INC $02 twice and the
// pass again; accepted, STY $2C,X and LDA #$80, and the interpreter at
// $83:CF24.
// $83:CEFF with 8-bit registers.
RECOMP_ROUTINE(CODE_83CEFF_M1X1) {
  RK_ENTER(0x03CEFF, 4 + 2 + 2 + 5 + 3 + 2 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordListTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kListPtr));
  rk_lda(cpu, 0x40);
  rk_ora_at(cpu, rk_ea_absx(cpu, 0x0285));
  rk_lda_at(cpu, rk_ea_dpind(cpu, kListPtr));
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(0x03CF11, 5 + 2);
    rk_lda_at(cpu, rk_ea_dpind(cpu, kSortedPtr));
    if (cpu->flag_z) RK_HAND_OVER(0x83CF13);
    RK_BLOCK(0x03CF15, 2 + 2);
    rk_cmp_m(cpu, cpu->a, 0x00);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03CEC9, 3 + 2 + 5 + 2);
      rk_adc_at(cpu, rk_ea_dp(cpu, kListIndex));
      rk_tax(cpu);
      rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_and_imm(cpu, 0xFF);
      RK_HAND_OVER(0x83CED1);
    }
    RK_BLOCK(0x03CF19, 7 + 6);
    rk_and_at(cpu, rk_ea_dpxind(cpu, 0xA8));
    RK_JSR_RET_WIDTHS(0xCF1B, kCallee_83CF7D, 1, 1, 2);
    if (!cpu->flag_c) break;
    rk_branch_taken(cpu);
    RK_BLOCK(0x03CF3B, 5 + 5 + 3);
    rk_inc_at(cpu, rk_ea_dp(cpu, kSortedPtr));
    rk_inc_at(cpu, rk_ea_dp(cpu, kSortedPtr));
    rk_branch_taken(cpu);  // BRA $CF11
  }
  RK_BLOCK(0x03CF20, 4 + 2);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kLinkPage));
  rk_lda(cpu, 0x80);
  RK_HAND_OVER(0x83CF24);
}
