// The warm-boot marker: the reset routine asks whether WRAM still holds the
// marker of an earlier run (a reset with power kept) and writes it after a
// cold start, so that the option words keep their values across resets.
#include "recomp/common/kit_extra.h"
#include "recomp/screen/screen_wram.h"

// Warm-boot check: carry clear when $1F80 holds the marker and $1F82 is 0
// or 1, else carry set.
// $80:9D68 with 16-bit registers.
RECOMP_ROUTINE(CODE_809D68_M0X0) {
  RK_ENTER(0x009D68, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWarmBootMarker));
  rk_cmp_m(cpu, cpu->a, kWarmBootMagic);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x009D70, 6);
    RK_JSR_RET_WIDTHS(0x9D70, kCallee_809D87, 0, 0, 2);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x009D76, 6);
      RK_RTL(0x9D76);
    }
  }
  RK_BLOCK(0x009D75, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0x9D76);
}

// The same bytes read with 8-bit registers: CMP #$34, ORA ($D0), ORA $20,
// STA [$9D]; the compare's carry decides the result.
// $80:9D68 with 8-bit registers.
RECOMP_ROUTINE(CODE_809D68_M1X1) {
  RK_ENTER(0x009D68, 4 + 2 + 5 + 3 + 7 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWarmBootMarker));
  rk_cmp_m(cpu, cpu->a, 0x34);
  rk_ora_at(cpu, rk_ea_dpind(cpu, 0xD0));
  rk_ora_at(cpu, rk_ea_dp(cpu, 0x20));
  rk_sta_at(cpu, rk_ea_dpindl(cpu, 0x9D));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x009D76, 6);
    RK_RTL(0x9D76);
  }
  RK_BLOCK(0x009D75, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0x9D76);
}

// Second-word check: carry clear when $1F82 is 0 or 1; A = the word.
// $80:9D87 with 16-bit registers.
RECOMP_ROUTINE(bank_00_9D87_M0X0) {
  RK_ENTER(0x009D87, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWarmBootLevel));
  if (!cpu->flag_z) {
    RK_BLOCK(0x009D8C, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0001);
    if (!cpu->flag_z) {
      RK_BLOCK(0x009D91, 2 + 6);
      rk_sec(cpu);
      RK_RTS(0x9D92);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x009D93, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0x9D94);
}

// Marker write: $1F80 := $1234, $1FEE := 0, $1F82 := 2.
// $80:9D77 with 16-bit registers.
RECOMP_ROUTINE(CODE_809D77_M0X0) {
  RK_ENTER(0x009D77, 3 + 5 + 5 + 3 + 5 + 6);
  rk_lda(cpu, kWarmBootMagic);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWarmBootMarker));
  rk_stz_at(cpu, rk_ea_abs(cpu, kWarmBootSpare));
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWarmBootLevel));
  RK_RTL(0x9D86);
}

// With an 8-bit accumulator the bytes branch into game code ($80:9D9C)
// that no native body reads: the interpreter runs the routine.
// $80:9D77 with 8-bit registers.
RECOMP_ROUTINE(CODE_809D77_M1X1) { RK_ENTER_HAND_OVER(0x809D77); }
