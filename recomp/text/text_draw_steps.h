// Instruction sequences that the single-tile writer and the cell writer,
// and the 8-bit openings of the two-digit writers, repeat byte for byte.
#pragma once
#include "recomp/common/kit_extra.h"
#include "recomp/text/text_draw_wram.h"

// TYA; XBA; AND #$00FF; ASL A x6; PHA; TYA; AND #$00FF; ASL A; DEC A;
// DEC A; CLC; ADC 1,S: the buffer offset o = row x $40 + 2c - 2 of the
// position word in Y, with the row offset left on the stack.
inline void rk_text_position_offset(CpuState *cpu) {
  rk_tya(cpu);
  rk_xba(cpu);
  rk_and_imm(cpu, 0x00FF);
  for (int k = 0; k < 6; k++) rk_asl_a(cpu);
  rk_pha(cpu);
  rk_tya(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_asl_a(cpu);
  rk_dec_a(cpu);
  rk_dec_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
}

// PHA; PHX; STY $0016; TXA; AND #$F0: a two-digit writer's opening with
// 8-bit registers, up to the first digit's mask.
inline void rk_text_two_digit_opening8(CpuState *cpu) {
  rk_pha(cpu);
  rk_phx(cpu);
  rk_sty_at(cpu, rk_ea_abs(cpu, kDigitPos));
  rk_txa(cpu);
  rk_and_imm(cpu, 0xF0);
}
