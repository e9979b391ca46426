// Decimal digits: $85:8885 turns a 16-bit magnitude into four packed
// decimal digits (units in bits 0-3 up to thousands in bits 12-15) in A
// and WRAM $0000, dividing by ten on the CPU divider; 10000 and more come
// back as $9999. $85:88F9 and $85:89FD run natively only as their 8-bit
// openings.
#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/text/text_wram.h"

namespace {

// The divides by ten are linked for 16-bit registers only: a call at other
// widths goes to the interpreter.
constexpr RkCallee kDivideByTen = rk_linked(kCallee_808B4C, true, false, false, false);

// $85:8885: A = the number; the caller's N decides the negation.
uint32_t digits(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058885, 2);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $888B
  } else {
    RK_BLOCK(0x058887, 3 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  }
  RK_BLOCK(0x05888B, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x2710);
  if (cpu->flag_c) {  // 10000 or more: all nines
    RK_BLOCK(0x058890, 3 + 5 + 6);
    rk_lda(cpu, 0x9999);
    rk_sta_at(cpu, rk_ea_abs(cpu, kDigitsWord));
    RK_RTL(0x8896);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x058897, 5 + 4 + 3 + 2 + 4 + 3 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDigitsWord));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_ldy(cpu, 0x000A);
  if (cpu->flag_x) RK_HAND_OVER(0x8588A3);  // LDY #$0A ends at the $00
  // Units.
  RK_JSL_RET(0x88A4, kDivideByTen, 5 + 3 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_cmp_m(cpu, cpu->a, 0x000A);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0588B4, 3 + 8);
    rk_ldy(cpu, 0x000A);
    RK_JSL_RET(0x88B7, kDivideByTen, 4 + 2);
    rk_pha(cpu);  // the quotient waits for the next digit
    rk_tya(cpu);
  } else {
    RK_BLOCK(0x0588AF, 5 + 3);
    rk_push16(cpu, 0x0000);  // PEA $0000
    rk_branch_taken(cpu);
  }
  // Tens.
  RK_BLOCK(0x0588BD, 8 + 4 + 5 + 5 + 3 + 2);
  for (int i = 0; i < 4; i++) rk_asl_a(cpu);
  rk_ora_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_pla(cpu);
  rk_cmp_m(cpu, cpu->a, 0x000A);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0588D0, 3 + 8);
    rk_ldy(cpu, 0x000A);
    RK_JSL_RET(0x88D3, kDivideByTen, 4 + 2);
    rk_pha(cpu);
    rk_tya(cpu);
  } else {
    RK_BLOCK(0x0588CB, 5 + 3);
    rk_push16(cpu, 0x0000);  // PEA $0000
    rk_branch_taken(cpu);
  }
  // Hundreds.
  RK_BLOCK(0x0588D9, 3 + 5 + 5 + 5 + 3 + 2);
  rk_xba(cpu);
  rk_ora_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_pla(cpu);
  rk_cmp_m(cpu, cpu->a, 0x000A);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0588E4, 3 + 8);
    rk_ldy(cpu, 0x000A);
    RK_JSL_RET(0x88E7, kDivideByTen, 2);
    rk_tya(cpu);
  }
  // Thousands.
  RK_BLOCK(0x0588EC, 3 + 8 + 4 + 5 + 5 + 6);
  rk_xba(cpu);
  for (int i = 0; i < 4; i++) rk_asl_a(cpu);
  rk_ora_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kDigitsWord));
  rk_pld(cpu);
  RK_RTL(0x88F6);
}

// $85:8885 entered with an 8-bit accumulator: the bytes read as the N test,
// then EOR #$FF and SBC $10:C91A,X (N set) or CMP #$10 (N clear), then
// AND [$90] and ORA [$A9]. The interpreter goes on at $85:8891, where the
// bytes of the all-nines load begin.
uint32_t digits_byte_wide(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x058885, 2);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $888B
    RK_BLOCK(0x05888B, 2 + 7 + 7);
    rk_cmp_m(cpu, cpu->a, 0x10);
  } else {
    RK_BLOCK(0x058887, 2 + 5 + 7 + 7);
    rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd8(cpu, rk_ea_longx(cpu, 0x10C91A))));
  }
  rk_and_at(cpu, rk_ea_dpindl(cpu, 0x90));
  rk_ora_at(cpu, rk_ea_dpindl(cpu, 0xA9));
  RK_HAND_OVER(0x858891);
}

}  // namespace

// $85:8885: the packed decimal digits of A.
RECOMP_ROUTINE(CODE_858885_M0X0) { return digits(cpu, __func__); }
// With 8-bit index registers: as far as LDY #$0A, then the interpreter.
// $85:8885 with 8-bit index registers.
RECOMP_ROUTINE(CODE_858885_M0X1) { return digits(cpu, __func__); }
// With an 8-bit accumulator: as far as the instructions that the bytes
// before the all-nines load make, then the interpreter.
// $85:8885.
RECOMP_ROUTINE(CODE_858885_M1X0) { return digits_byte_wide(cpu, __func__); }
RECOMP_ROUTINE(CODE_858885_M1X1) { return digits_byte_wide(cpu, __func__); }

// $85:88F9, 8-bit only: three bytes of the tables $85:8952/$85:8968/
// $85:897E at X into D+$04, D+$02, D+$06; A := 0; CPY #$85; PHP; A := $7E.
RECOMP_ROUTINE(CODE_8588F9_M1X1) {
  RK_ENTER(0x0588F9, 5 + 3 + 2 + 5 + 3 + 5 + 3 + 2 + 2 + 3 + 2 + 8);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x858952));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x04));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x858968));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x02));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x85897E));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x06));
  rk_lda(cpu, 0x0000);
  rk_cmp_x(cpu, cpu->y, 0x85);
  rk_php(cpu);
  rk_lda(cpu, 0x007E);
  RK_HAND_OVER(0x858913);
}

// $85:89FD, 8-bit only: X into D+$06, Y into D+$08, A := 2.
RECOMP_ROUTINE(CODE_8589FD_M1X1) {
  RK_ENTER(0x0589FD, 4 + 4 + 2 + 8);
  rk_stx_at(cpu, rk_ea_dp(cpu, 0x06));
  rk_sty_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_lda(cpu, 0x0002);
  RK_HAND_OVER(0x858A03);
}
