// The palette task runner: once per frame it steps the four task slots in
// order, entering each slot's current operation through the operation
// table; while the game is paused it skips the slots whose task carries
// the pause flag (bit 15 of the operation word).
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

// $80:A3B1: DB := $81 for the call, the pause word kept on the stack; per
// slot: Y := +4, $00FC := the slot, X := 2 x the operation, $0084 := $2C00,
// A := the slot, JSR ($A476,X).
RECOMP_ROUTINE(CODE_80A3B1_M0X0) {
  RK_ENTER(0x00A3B1, 3 + 5 + 4 + 4 + 4 + 4 + 3);
  rk_phb(cpu);
  rk_push16(cpu, 0x8181);  // PEA $8181; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPauseWord));
  rk_pha(cpu);
  rk_ldx(cpu, kPaletteTaskSlots);
  for (;;) {
    RK_BLOCK(0x00A3BD, 5 + 2);
    rk_lda_at(cpu, rk_ea_sr(cpu, 1));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x00A3C1, 5 + 2);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotOp));
      if (cpu->flag_n) {
        rk_branch_taken(cpu);
        goto next;
      }
    }
    RK_BLOCK(0x00A3C5, 5 + 4 + 5 + 2 + 2 + 3 + 4 + 4 + 8);
    rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
    rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kCurrentSlot));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotOp));
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda(cpu, kWorkingColours);
    rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kColourBase));
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kCurrentSlot));
    {
      // JSR ($A476,X): the fixed handler for 0-43, else the cartridge's
      // word, run in the interpreter.
      uint32_t n = (uint16_t)cpu->x >> 1;
      if (n < (uint32_t)kPaletteOpCount) {
        RK_CHECK_CALL(rk_jsr(cpu, 0xA3D4, kPaletteOps[n].address, kPaletteOps[n].variants));
      } else {
        uint32_t to = (uint32_t)cpu->pb << 16 |
                      rk_rd16(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | (uint16_t)(kPaletteOpTable + cpu->x)));
        RK_CHECK_CALL(rk_jsr(cpu, 0xA3D4, to, RkVariants{}));
      }
    }
    RK_BLOCK(0x00A3D7, 4);
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kCurrentSlot));
  next:
    RK_BLOCK(0x00A3D9, 2 + 2 + 3 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kPaletteSlot3 + 0x10);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A3E4, 5 + 4 + 6);
  rk_pla(cpu);
  rk_plb(cpu);
  RK_RTL(0xA3E6);
}
// With other widths the runner's bytes run in the interpreter.
// $80:A3B1 with 8-bit registers.
RECOMP_ROUTINE(CODE_80A3B1_M1X1) { RK_ENTER_HAND_OVER(0x80A3B1); }

// $80:A417: operations 0 and 10-16: nothing.
RECOMP_ROUTINE(bank_00_A417_M0X0) {
  RK_ENTER(0x00A417, 6);
  RK_RTS(0xA417);
}
