// The work record clears: the screens' direct-page work records named by
// two word tables of the data bank are wiped in place, highest entry first,
// with D pointed at each record in turn and restored at the end.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_pool.h"
#include "runtime/core/kit.h"

namespace {

using namespace kickoff_pool;

// $A4:D36C body: both clears, the 47 records and then the 14.
uint32_t both_clears(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D36C, 8);
  RK_JSL(0xD36C, kCallee_A4D373);
  RK_BLOCK(0x24D370, 3);
  RK_JMP_CALLEE(kCallee_A4D3C5, 0xA4D3C5);
}

// $A4:D373 body: +$00-+$2E and +$32 of each record of the 47-word table,
// but +$30 and the list links from +$34 on are left.
uint32_t long_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D373, 4 + 3);
  rk_phd(cpu);
  rk_ldy(cpu, kClearTableLast);
  if (cpu->flag_x) RK_HAND_OVER(0xA4D376);
  static const uint8_t kWords[] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x32, 0x12, 0x14, 0x16,
                                   0x18, 0x1A, 0x1C, 0x1E, 0x20, 0x22, 0x24, 0x26, 0x28, 0x2A, 0x2C, 0x2E};
  for (;;) {
    RK_BLOCK(0x24D377, 5 + 2 + 25 * 5 + 2 + 2 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kClearTable));
    rk_tcd(cpu);
    for (uint8_t w : kWords) rk_stz_at(cpu, rk_ea_dp(cpu, w));
    rk_dey(cpu);
    rk_dey(cpu);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x24D3B1, 3);  // BRA back
  }
  RK_BLOCK(0x24D3B3, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xD3B4);
}

// $A4:D3C5 body: +$00-+$1E of each record of the 14-word table.
uint32_t short_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24D3C5, 4 + 3);
  rk_phd(cpu);
  rk_ldx(cpu, kExtraClearTableLast);
  if (cpu->flag_x) RK_HAND_OVER(0xA4D3C8);
  do {
    RK_BLOCK(0x24D3C9, 5 + 2 + 16 * 5 + 2 + 2 + 3);
    rk_lda_at(cpu, rk_ea_absx(cpu, kExtraClearTable));
    rk_tcd(cpu);
    for (uint8_t w = 0x00; w <= 0x1E; w = (uint8_t)(w + 2)) rk_stz_at(cpu, rk_ea_dp(cpu, w));
    rk_dex(cpu);
    rk_dex(cpu);
    if (!cpu->flag_n) rk_branch_taken(cpu);
  } while (!cpu->flag_n);
  RK_BLOCK(0x24D3F1, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xD3F2);
}

}  // namespace

// $A4:D36C: both clears, the 47 records and then the 14.
RECOMP_ROUTINE(CODE_A4D36C_M0X0) { return both_clears(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4D36C_M1X1) { return both_clears(cpu, __func__); }

// $A4:D373: +$00-+$2E and +$32 of each record of the 47-word table, but +$30
// and the list links from +$34 on are left (16-bit registers).
RECOMP_ROUTINE(CODE_A4D373_M0X0) { return long_clear(cpu, __func__); }
// Pushes D, loads Y with the 8-bit $5C and hands over at $A4:D376.
// $A4:D373 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4D373_M1X1) { return long_clear(cpu, __func__); }

// $A4:D3B5 (8-bit registers): pushes D, loads Y with $56 and hands the rest,
// which lies in the cartridge only, to the interpreter.
RECOMP_ROUTINE(CODE_A4D3B5_M1X1) {
  RK_ENTER(0x24D3B5, 4 + 2);
  rk_phd(cpu);
  rk_ldy(cpu, kClearTableOther);
  RK_HAND_OVER(0xA4D3B8);
}

// $A4:D3C5: +$00-+$1E of each record of the 14-word table (16-bit registers).
RECOMP_ROUTINE(CODE_A4D3C5_M0X0) { return short_clear(cpu, __func__); }
// Push D, load X with the 8-bit $1A and hand over at $A4:D3C8.
// $A4:D3C5.
RECOMP_ROUTINE(CODE_A4D3C5_M0X1) { return short_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4D3C5_M1X1) { return short_clear(cpu, __func__); }
