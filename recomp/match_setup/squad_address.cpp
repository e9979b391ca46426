// The squad-record helpers of the set-up: the high nibble of A moved into
// the low one, so that the attribute nibbles of a squad byte come one by
// one, and the address of a roster index's squad record.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/setup_links.h"

using namespace setup_links;

namespace {

// $83:CA74 body: four logical right shifts of A at its width (an 8-bit
// accumulator keeps its high byte); the carry holds bit 3 of the input.
uint32_t nibble_down(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03CA74, 2 + 2 + 2 + 2 + 6);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  RK_RTS(0xCA78);
}

}  // namespace

// $83:CA74: the high nibble into the low one.
RECOMP_ROUTINE(bank_03_CA74_M0X0) { return nibble_down(cpu, __func__); }
RECOMP_ROUTINE(bank_03_CA74_M1X0) { return nibble_down(cpu, __func__); }

// $83:CA79: X = A = the base in $0006 + 10 (X + 1), the product left in
// $000A (data bank $7E). The loop adds 10 and runs while X, decremented,
// stays non-negative; the index has no bound.
RECOMP_ROUTINE(bank_03_CA79_M0X0) {
  RK_ENTER(0x03CA79, 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kRecordOffset));
  do {
    RK_BLOCK(0x03CA7C, 5 + 2 + 3 + 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kRecordOffset));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
    rk_sta_at(cpu, rk_ea_abs(cpu, kRecordOffset));
    rk_dex(cpu);
    if (!cpu->flag_n) rk_branch_taken(cpu);
  } while (!cpu->flag_n);
  RK_BLOCK(0x03CA89, 2 + 5 + 2 + 6);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRecordBase));
  rk_tax(cpu);
  RK_RTS(0xCA8E);
}
