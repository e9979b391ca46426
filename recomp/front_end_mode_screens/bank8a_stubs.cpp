// Entries of bank $8A that other code reaches with 8-bit registers (and the
// long-pointer addition $8A:8082 at both widths): each runs its first
// instructions natively, as the bytes read at those widths, and leaves the
// rest of its routine to the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_maps.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

namespace {

// $8A:9800 / $8A:980B: PHD; LDA #$00, then the interpreter.
uint32_t dp_save(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(entry + 3);
}

// $8A:9CC2 (with the load of D+$74) / $8A:9CC4: LDX #$00; ORA $9E.
uint32_t or_test(CpuState *cpu, const char *name, bool load) {
  RK_ENTER_AS(name, load ? 0x0A9CC2 : 0x0A9CC4, load ? 3 : 2 + 3);
  if (load) {
    rk_lda_at(cpu, rk_ea_dp(cpu, kStubDpValue));
    RK_BLOCK(0x0A9CC4, 2 + 3);  // runs on into the second entry
  }
  rk_ldx(cpu, 0x0000);
  rk_ora_at(cpu, rk_ea_dp(cpu, kStubDpFlags));
  RK_HAND_OVER(0x8A9CC8);
}

// $8A:8082: ADC [$12] at the accumulator's width (decimal with D set).
uint32_t long_add(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0A8082, 7);
  rk_adc_at(cpu, rk_ea_dpindl(cpu, kStubDpPointer));
  RK_HAND_OVER(0x8A8084);
}

}  // namespace

// $8A:9800: saves the direct page and clears A, then the interpreter (8-bit
// registers).
RECOMP_ROUTINE(CODE_8A9800_M1X1) { return dp_save(cpu, __func__, 0x8A9800); }
// $8A:980B: saves the direct page and clears A, as $8A:9800 (8-bit registers).
RECOMP_ROUTINE(CODE_8A980B_M1X1) { return dp_save(cpu, __func__, 0x8A980B); }

// 8-bit: STA $0008 through the data bank; PHD; LDA #$00.
// $8A:9ADE with 8-bit registers.
RECOMP_ROUTINE(CODE_8A9ADE_M1X1) {
  RK_ENTER(0x0A9ADE, 4 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kStubScratch));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x8A9AE4);
}

// $8A:9CC2: D+$74 loaded, X := 0 and A ORed with $9E (8-bit registers), then
// the interpreter.
RECOMP_ROUTINE(CODE_8A9CC2_M1X1) { return or_test(cpu, __func__, true); }
// $8A:9CC4: X := 0 and A ORed with $9E (8-bit registers), then the interpreter.
RECOMP_ROUTINE(CODE_8A9CC4_M1X1) { return or_test(cpu, __func__, false); }

// 8-bit: A := D+$74; the countdown D+$6E; while it runs, or while D+$50 is
// positive, return; else compare A with 5 and go on in the interpreter.
// $8A:9DAB with 8-bit registers.
RECOMP_ROUTINE(CODE_8A9DAB_M1X1) {
  RK_ENTER(0x0A9DAB, 3 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStubDpValue));
  rk_dec_at(cpu, rk_ea_dp(cpu, kStubDpCountdown));
  bool leave = !cpu->flag_z;
  if (!leave) {
    RK_BLOCK(0x0A9DB1, 3 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kStubDpSign));
    leave = !cpu->flag_n;
  }
  if (leave) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0A9DCF, 6);
    RK_RTL(0x9DCF);
  }
  RK_BLOCK(0x0A9DB5, 2);
  rk_cmp_m(cpu, cpu->a, 0x0005);
  RK_HAND_OVER(0x8A9DB7);
}

// $8A:8082: adds the value at the long pointer in D+$12 to A, with the carry.
RECOMP_ROUTINE(bank_0A_8082_M0X0) { return long_add(cpu, __func__); }
RECOMP_ROUTINE(bank_0A_8082_M1X1) { return long_add(cpu, __func__); }
