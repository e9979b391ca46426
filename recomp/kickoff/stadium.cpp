// The stadium constructor: the base layout's size record gives the pitch
// length and width, its view record the starting view y, and from those the
// halves and the derived x and y lines that the match code compares
// positions with. The records are cartridge data in bank $81 (a stadium
// profile rewrites them in the image) and are read through the bus.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_stadium.h"

using namespace kickoff_stadium;

namespace {

// SEC; SBC #n at the accumulator's width.
void sub_imm(CpuState *cpu, uint16_t n) {
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, n));
}
// CLC; ADC #n; STA line / SEC; SBC #n; STA line: the next derived line.
void add_store(CpuState *cpu, uint16_t n, uint16_t line) {
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, n));
  rk_sta_at(cpu, rk_ea_abs(cpu, line));
}
void sub_store(CpuState *cpu, uint16_t n, uint16_t line) {
  sub_imm(cpu, n);
  rk_sta_at(cpu, rk_ea_abs(cpu, line));
}

// $A4:E0B3 body (data bank $81): the geometry of the layout in $0086.
uint32_t construct(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24E0B3, 5 + 2 + 2 + 2 + 5 + 5 + 5 + 5 + 2 + 5 + 5 + 5 + 2 + 5 + 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kViewY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kStartViewY));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSizeLength));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSizeWidth));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  rk_sta_at(cpu, rk_ea_abs(cpu, kZoneLineY));
  sub_imm(cpu, 0x0080);
  if (cpu->flag_m) RK_HAND_OVER(0xA4E0D9);  // the 8-bit reading stops at the immediate's high byte
  rk_sta_at(cpu, rk_ea_abs(cpu, kYMidM128));
  sub_store(cpu, 0x0040, kYMidM192);
  add_store(cpu, 0x0140, kYMidP128);
  add_store(cpu, 0x0040, kYMidP192);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
  add_store(cpu, 0x0030, kYMidP48);
  sub_store(cpu, 0x0060, kYMidM48);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  add_store(cpu, 0x0018, kYFarP24);
  rk_lda(cpu, kNearLineX);
  rk_sta_at(cpu, rk_ea_abs(cpu, kXNearM56));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  add_store(cpu, 0x0038, kXFarP56);
  add_store(cpu, 0x0048, kXFarP128);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  sub_store(cpu, 0x0040, kXFarM64);
  sub_store(cpu, 0x0140, kEndLineX);
  sub_store(cpu, 0x0180, kXFarM768);
  add_store(cpu, 0x0020, kXFarM736);
  sub_store(cpu, 0x0020, kXFarM768Copy);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  add_store(cpu, 0x00A0, kXMidP160);
  sub_store(cpu, 0x0120, kXMidM128);
  sub_store(cpu, 0x0080, kXMidM256);
  add_store(cpu, 0x0280, kXMidP384);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  sub_store(cpu, 0x0020, kYFarM32);
  // From $A4:E0D9: 20 stores, 6 loads and LDA #, 19 additions and subtractions, RTL.
  rk_cycles(cpu, 20 * 5 + 6 * 5 + 3 + 19 * 5 + 6);
  RK_RTL(0xE173);
}

}  // namespace

// $A4:E0B3: the stadium constructor (pitch size, halves and derived lines).
RECOMP_ROUTINE(CODE_A4E0B3_M0X0) { return construct(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4E0B3_M0X1) { return construct(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4E0B3_M1X1) { return construct(cpu, __func__); }
