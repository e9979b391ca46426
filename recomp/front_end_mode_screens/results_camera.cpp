// The results screen's drifting camera: BG1 (with the Mode 7 centre) and
// BG2 pan at constant 32-bit speeds chosen by the figure's direction, and
// 48 scan lines follow the BG1 vertical scroll through the double-buffered
// line table.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

namespace {

constexpr uint16_t kBg1H = kBgScrollBlock + 0x00;      // $13A0
constexpr uint16_t kBg1V = kBgScrollBlock + 0x10;      // $13B0
constexpr uint16_t kBg2Pos = kBgScrollBlock + 0x22;    // $13C2: BG2 x, fraction then whole
constexpr uint16_t kBg2Speed = kBgScrollBlock + 0x26;  // $13C6: BG2 speed, fraction then whole
constexpr uint16_t kFigureDirection = 0x052E;          // word +$2E of the figure's page $0500
constexpr uint16_t kCameraSpeeds = 0xE0BD;             // bank $81: 8 bytes per direction
constexpr uint16_t kBg2Speeds = 0xE0FD;                // bank $81: 4 bytes per direction

// LDA abs; CLC-less ADC abs; STA abs: one word of a 32-bit sum.
void add_word(CpuState *cpu, uint16_t dst, uint16_t speed) {
  rk_lda_at(cpu, rk_ea_abs(cpu, dst));
  rk_adc_at(cpu, rk_ea_abs(cpu, speed));
  rk_sta_at(cpu, rk_ea_abs(cpu, dst));
}

// The triple of a 32-bit table entry (fraction at frac,X, whole at
// whole,X) into dst_frac/dst_whole: twice the entry, then the entry again.
void triple(CpuState *cpu, uint16_t frac, uint16_t whole, uint16_t dst_frac, uint16_t dst_whole) {
  rk_lda_at(cpu, rk_ea_absx(cpu, frac));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, frac));
  rk_sta_at(cpu, rk_ea_abs(cpu, dst_frac));
  rk_lda_at(cpu, rk_ea_absx(cpu, whole));
  rk_adc_at(cpu, rk_ea_absx(cpu, whole));
  rk_sta_at(cpu, rk_ea_abs(cpu, dst_whole));
  rk_lda_at(cpu, rk_ea_absx(cpu, frac));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, dst_frac));
  rk_sta_at(cpu, rk_ea_abs(cpu, dst_frac));
  rk_lda_at(cpu, rk_ea_absx(cpu, whole));
  rk_adc_at(cpu, rk_ea_abs(cpu, dst_whole));
  rk_sta_at(cpu, rk_ea_abs(cpu, dst_whole));
}

// LDA $052E; ASL x shifts: the direction as a table offset.
void direction_times(CpuState *cpu, int shifts) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kFigureDirection));
  for (int i = 0; i < shifts; i++) rk_asl_a(cpu);
}

// X := $E0BD + 8 x direction.
void camera_entry(CpuState *cpu) {
  direction_times(cpu, 3);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kCameraSpeeds));
  rk_tax(cpu);
}

}  // namespace

// $8A:D1E4: both camera positions and the BG2 position advance by their
// speeds; the BG1 scrolls (10 bits), the Mode 7 centre and the BG2 scroll
// follow.
RECOMP_ROUTINE(bank_0A_D1E4_M0X0) {
  RK_ENTER(0x0AD1E4, 4 * (5 + 2 + 5 + 5) + 3 + 5 + 2 + 3 + 5 + 3 + 5 + 5 + 6);
  rk_clc(cpu);  // the CLC in front of the first ADC
  add_word(cpu, kResultsCamera + 0, kResultsCamera + 8);
  add_word(cpu, kResultsCamera + 2, kResultsCamera + 10);
  rk_and_imm(cpu, 0x03FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg1H));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0080));
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowM7x));
  rk_clc(cpu);
  add_word(cpu, kResultsCamera + 4, kResultsCamera + 12);
  add_word(cpu, kResultsCamera + 6, kResultsCamera + 14);
  rk_and_imm(cpu, 0x03FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg1V));
  rk_clc(cpu);
  add_word(cpu, kBg2Pos, kBg2Speed);
  add_word(cpu, kBg2Pos + 2, kBg2Speed + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock + 0x20));  // $13C0: BG2 horizontal scroll
  RK_RTS(0xD233);
}

// $8A:D234: the camera and BG2 speeds from the tables, once.
RECOMP_ROUTINE(bank_0A_D234_M0X0) {
  RK_ENTER(0x0AD234, 5 + 6 + 2 + 3 + 2 + 4 * (6 + 5) + 5 + 4 + 2 + 2 * (6 + 5) + 6);
  camera_entry(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultsCamera + 10));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultsCamera + 8));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0004));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultsCamera + 14));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0006));
  rk_sta_at(cpu, rk_ea_abs(cpu, kResultsCamera + 12));
  direction_times(cpu, 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kBg2Speeds + 2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2Speed));
  rk_lda_at(cpu, rk_ea_absx(cpu, kBg2Speeds));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2Speed + 2));
  RK_RTS(0xD269);
}

// $8A:D26A: the camera and BG2 speeds at three times the tables' values.
RECOMP_ROUTINE(bank_0A_D26A_M0X0) {
  RK_ENTER(0x0AD26A, 5 + 6 + 2 + 3 + 2 + 3 * 4 * (6 + 2 + 6 + 5) + 5 + 4 + 2 + 6);
  camera_entry(cpu);
  triple(cpu, 0x0002, 0x0000, kResultsCamera + 8, kResultsCamera + 10);
  triple(cpu, 0x0006, 0x0004, kResultsCamera + 12, kResultsCamera + 14);
  direction_times(cpu, 2);
  rk_tax(cpu);
  triple(cpu, kBg2Speeds + 2, kBg2Speeds, kBg2Speed, kBg2Speed + 2);
  RK_RTS(0xD2ED);
}

// $8A:D2EE: the 48 line values (table word + BG1 vertical scroll) into the
// half the selector names ($EF40 when it is set, else $F340), then the
// selector flipped.
RECOMP_ROUTINE(bank_0A_D2EE_M0X0) {
  RK_ENTER(0x0AD2EE, 3 + 3 + 5 + 2);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, kResultsLineTable);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kHdmaTableHalf));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0AD2F9, 3);
    rk_ldx(cpu, kResultsLineTable2);
  }
  RK_BLOCK(0x0AD2FC, 3 + 3 + 3);
  rk_rep(cpu, 0x20);
  rk_ldy(cpu, kResultsLineValues);
  rk_lda(cpu, 0x0030);
  do {
    RK_BLOCK(0x0AD304, 4 + 6 + 2 + 5 + 6 + 6 + 4 + 5 + 2 + 3);
    rk_pha(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kBg1V));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0004));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_pla(cpu);
    rk_dec_a(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x0AD319, 3 + 5 + 2 + 5 + 3 + 6);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kHdmaTableHalf));
  rk_set_a8(cpu, rk_eor8(cpu, rk_a8(cpu), 0x01));
  rk_sta_at(cpu, rk_ea_long(0x7E0000 | kHdmaTableHalf));
  rk_rep(cpu, 0x20);
  RK_RTS(0xD327);
}
