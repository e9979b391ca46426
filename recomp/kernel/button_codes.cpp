// Button-sequence codes: three matchers follow controller 2's newly pressed
// word through the sequences that the cartridge lists at $82:8000; a
// completed sequence sets its flag word in bank $7E and queues a commentary
// call as confirmation.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"

namespace {

constexpr uint8_t kCodeBank = 0x82;
constexpr uint16_t kPad2Pressed = 0x002A;

}  // namespace

// $80:F4FA: every cursor to the start of its sequence.
RECOMP_ROUTINE(CODE_80F4FA_M0X0) {
  RK_ENTER(0x00F4FA, 3);
  rk_ldx(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x00F4FD, 6 + 6 + 2 + 2 + 3 + 2);
    rk_set_a16(cpu, rk_rd16(cpu, rk_ea_longx(cpu, (uint32_t)kCodeBank << 16 | kCodeStarts)));
    rk_wr16(cpu, rk_ea_longx(cpu, 0x7E0000u | kCodeCursors), cpu->a);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp16(cpu, cpu->x, 0x0006);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F50C, 6);
  RK_RTL(0xF50C);
}
// The same bytes with 8-bit index registers: LDX #$00 splits the operand.
// $80:F4FA with 8-bit registers.
RECOMP_ROUTINE(CODE_80F4FA_M1X1) {
  RK_ENTER(0x00F4FA, 2);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x80F4FC);
}

// $80:F50D: one step of the three matchers on controller 2's new presses.
RECOMP_ROUTINE(CODE_80F50D_M0X0) {
  RK_ENTER(0x00F50D, 3 + 5 + 4 + 4 + 4 + 3 + 2);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E7E);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kPad2Pressed));
  rk_set_a16(cpu, (uint16_t)(cpu->a & 0xEFF0));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00F51A, 3);
    rk_ldy(cpu, 0x0000);
    for (;;) {
      RK_BLOCK(0x00F51D, 6);
      RK_JSR_RET(0xF51D, kCallee_80F531, 2);
      if (cpu->flag_c) {
        RK_BLOCK(0x00F522, 4 + 2 + 6);
        rk_phy(cpu);
        rk_ldx(cpu, cpu->y);
        RK_JSR_RET(0xF524, kCallee_80F56B, 5);
        rk_ply(cpu);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00F528, 2 + 2 + 3 + 2);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_cmp16(cpu, cpu->y, 0x0006);
      if (cpu->flag_z) break;
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F52F, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xF530);
}
// The same bytes with 8-bit registers: AND #$F0 splits the operand and the
// rest reads as SBC $A0:15F0; then the interpreter at $F51B.
// $80:F50D with 8-bit registers.
RECOMP_ROUTINE(CODE_80F50D_M1X1) {
  RK_ENTER(0x00F50D, 3 + 5 + 4 + 4 + 3 + 2 + 5);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E7E);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_set_a8(cpu, rk_dp_read8(cpu, (uint8_t)kPad2Pressed));
  rk_set_a8(cpu, (uint8_t)(cpu->a & 0xF0));
  rk_set_a8(cpu, rk_sbc8(cpu, (uint8_t)cpu->a, bus_read8(cpu, 0xA0, 0x15F0)));
  RK_HAND_OVER(0x80F51B);
}

// $80:F531: advances matcher Y/2; carry set when its sequence was just completed.
RECOMP_ROUTINE(bank_00_F531_M0X0) {
  RK_ENTER(0x00F531, 5 + 4 + 6 + 2);
  rk_ldx(cpu, rk_rd16(cpu, rk_ea_absy(cpu, kCodeCursors)));
  rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kPad2Pressed));
  rk_cmp16(cpu, cpu->a, rk_rd16(cpu, rk_ea_longx(cpu, (uint32_t)kCodeBank << 16 | 0x0000)));
  if (!cpu->flag_z) {
    // TYX; LDA $82:8000,X: the cursor back to the sequence's start.
    RK_BLOCK(0x00F53C, 2 + 6 + 6 + 2 + 6);
    rk_ldx(cpu, cpu->y);  // TYX
    rk_set_a16(cpu, rk_rd16(cpu, rk_ea_longx(cpu, (uint32_t)kCodeBank << 16 | kCodeStarts)));
    rk_wr16(cpu, rk_ea_absy(cpu, kCodeCursors), cpu->a);
    rk_clc(cpu);
    RK_RTS(0xF545);
  }
  rk_branch_taken(cpu);  // BEQ $F546
  RK_BLOCK(0x00F546, 2 + 2 + 2 + 6 + 6 + 2);
  rk_inx(cpu);
  rk_inx(cpu);
  rk_txa(cpu);
  rk_wr16(cpu, rk_ea_absy(cpu, kCodeCursors), cpu->a);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_longx(cpu, (uint32_t)kCodeBank << 16 | 0x0000)));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00F552, 2 + 6);
    rk_clc(cpu);
    RK_RTS(0xF553);
  }
  rk_branch_taken(cpu);  // BEQ $F554
  RK_BLOCK(0x00F554, 2 + 6 + 6 + 6 + 2 + 3 + 6 + 2 + 6);
  rk_ldx(cpu, cpu->y);  // TYX
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_longx(cpu, (uint32_t)kCodeBank << 16 | kCodeStarts)));
  rk_wr16(cpu, rk_ea_absy(cpu, kCodeCursors), cpu->a);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_longx(cpu, (uint32_t)kCodeBank << 16 | kCodeFlags)));
  rk_tax(cpu);
  rk_set_a16(cpu, 0x0001);
  rk_wr16(cpu, rk_ea_longx(cpu, 0x7E0000), cpu->a);
  rk_sec(cpu);
  RK_RTS(0xF569);
}

// $80:F56B: queues the confirmation call of sequence X/2 and steps the
// commentary director once.
RECOMP_ROUTINE(bank_00_F56B_M0X0) {
  RK_ENTER(0x00F56B, 6 + 2 + 2);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_longx(cpu, (uint32_t)kCodeBank << 16 | kCodeCalls)));
  rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
  if (cpu->flag_c) {
    RK_BLOCK(0x00F572, 8 + 3);
    RK_JSL(0xF572, kCallee_86DDC6);
    RK_BLOCK(0x00F576, 3);
    rk_branch_taken(cpu);  // BRA $F57C
  } else {
    rk_branch_taken(cpu);  // BCC $F578
    RK_BLOCK(0x00F578, 8);
    RK_JSL(0xF578, kCallee_86DDCB);
  }
  RK_BLOCK(0x00F57C, 8);
  RK_JSL(0xF57C, kCallee_86D4B9);
  RK_BLOCK(0x00F580, 6);
  RK_RTS(0xF580);
}
