// Number cells: the cell writer that puts a digit's two tile words (a row
// and the row below) into the BG3 work map and queues them as one column
// transfer, the two-digit and one-digit cell writers, and the two- and
// three-column printers of small numbers with their blanked leading zeros.
#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_steps.h"
#include "recomp/text/text_draw_wram.h"

namespace {

// The callees as these routines link them.
constexpr RkCallee kOpenColumn = rk_linked(kCallee_808DE3, true, false, false, true);
constexpr RkCallee kCloseEntry = rk_linked(kCallee_808E22, true, true, false, true);
constexpr RkCallee kDigits = rk_linked(kCallee_858885, true, true, false, true);
constexpr RkCallee kTwoDigits16 = rk_linked(kCallee_8593B6, true, false, false, false);
constexpr RkCallee kOneDigit16 = rk_linked(kCallee_85948D, true, false, false, false);
// Direct-page fields of the cell core (D = 0: the scratch words).
enum CellDp : uint8_t { kDpTile = 0x00, kDpLoop = 0x12, kDpBuffer = 0x1A, kDpVram = 0x1C };

#define ADC_SR(n) \
  rk_clc(cpu);    \
  rk_adc_at(cpu, rk_ea_sr(cpu, (n)))

// $85:93CE-$85:93DD: the units digit's cell at the position in $0016 (A
// holds the packed byte, 1,S the table), then PLA; RTL.
#define UNITS_CELL()                             \
  RK_BLOCK(0x0593CE, 3 + 2 + 2 + 2 + 5 + 5 + 6); \
  rk_and_imm(cpu, 0x000F);                       \
  rk_asl_a(cpu);                                 \
  rk_asl_a(cpu);                                 \
  ADC_SR(1);                                     \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kDigitPos));     \
  RK_JSR_RET(0x93D9, kCallee_859372, 5 + 6);     \
  rk_pla(cpu);                                   \
  RK_RTL(0x93DD)

// $85:93B6-$85:93DD: the cells of both digits of the packed byte in X at
// Y and Y + 1 (table in A).
#define TWO_CELLS()                          \
  rk_pha(cpu);                               \
  rk_phx(cpu);                               \
  rk_sty_at(cpu, rk_ea_abs(cpu, kDigitPos)); \
  rk_txa(cpu);                               \
  rk_and_imm(cpu, 0x00F0);                   \
  rk_lsr_a(cpu);                             \
  rk_lsr_a(cpu);                             \
  ADC_SR(3);                                 \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kDigitPos)); \
  RK_JSR_RET(0x93C7, kCallee_859372, 8 + 5); \
  rk_inc_at(cpu, rk_ea_abs(cpu, kDigitPos)); \
  rk_pla(cpu);                               \
  UNITS_CELL()

// $85:93B3 / $85:93B6: the two-digit cell writer (the first entry clears
// CellAttributeMask).
uint32_t two_cells(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0593B6, 4 + 4 + 5 + 2 + 3 + 2 + 2 + 2 + 5 + 5 + 6);
  TWO_CELLS();
}

// $85:9495 / $85:9498: tens and units in two columns, the tens drawn as
// the blank cell when 0.
uint32_t two_columns(CpuState *cpu, const char *name, bool clear) {
  RK_ENTER_AS(name, clear ? 0x059495 : 0x059498, clear ? 5 : 4 + 4 + 2 + 8);
  if (clear) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
    RK_BLOCK(0x059498, 4 + 4 + 2 + 8);  // runs on into the entry $85:9498
  }
  rk_pha(cpu);
  rk_phy(cpu);
  rk_txa(cpu);
  RK_JSL_RET(0x949B, kDigits, 3 + 3 + 2);
  rk_and_imm(cpu, 0x00FF);
  rk_bit_imm(cpu, 0x00F0);
  if (cpu->flag_z) {
    RK_BLOCK(0x0594A7, 4 + 5 + 2 + 3 + 6);
    rk_pha(cpu);
    rk_lda_at(cpu, rk_ea_sr(cpu, 3));
    rk_tay(cpu);
    rk_lda(cpu, kBlankCell);
    RK_JSR_RET(0x94AE, kCallee_859372, 5 + 5 + 2 + 5 + 3);
    rk_plx(cpu);
    rk_ply(cpu);
    rk_iny(cpu);
    rk_pla(cpu);
    RK_JMP_CALLEE(kOneDigit16, 0x85948D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0594B8, 2 + 5 + 5 + 3);
  rk_tax(cpu);
  rk_ply(cpu);
  rk_pla(cpu);
  RK_JMP_CALLEE(kTwoDigits16, 0x8593B6);
}

// The 8-bit openings of $85:9495 / $85:9498: AND #$FF, then the
// interpreter at the immediate's high byte.
uint32_t two_columns_8(CpuState *cpu, const char *name, bool clear) {
  RK_ENTER_AS(name, clear ? 0x059495 : 0x059498, clear ? 4 : 3 + 3 + 2 + 8);
  if (clear) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
    RK_BLOCK(0x059498, 3 + 3 + 2 + 8);
  }
  rk_pha(cpu);
  rk_phy(cpu);
  rk_txa(cpu);
  RK_JSL_RET_WIDTHS(0x949B, kDigits, 1, 1, 2);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8594A1);
}

}  // namespace

// $85:92BF: the cell's two words ORed with CellAttributeMask into $7F:X and
// $7F:X+$40, then one column-step queue entry with both words unless
// ScreenFlags bit 8 is set.
RECOMP_ROUTINE(bank_05_92BF_M0X0) {
  RK_ENTER(0x0592BF, 4 + 3 + 4);
  rk_phx(cpu);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLoop));
  for (;;) {
    RK_BLOCK(0x0592C5, 5 + 5 + 6 + 2 + 2 + 5 + 5 + 6 + 2 + 2 + 2 + 2 + 7 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_ora_at(cpu, rk_ea_abs(cpu, kCellMask));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0000));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_ora_at(cpu, rk_ea_abs(cpu, kCellMask));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7F0040));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpLoop));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0592E3, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlags));
  rk_bit_imm(cpu, kScreenFlagNoUpload);
  if (cpu->flag_z) {
    RK_BLOCK(0x0592EB, 4 + 4 + 8);
    rk_phy(cpu);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpVram));
    RK_JSL_RET(0x92EE, kOpenColumn, 4 + 6 + 8);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpBuffer));
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7F0000));
    RK_JSL_RET(0x92F8, kCallee_808E17, 4 + 2 + 3 + 4 + 4 + 6 + 8);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpBuffer));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0040));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpBuffer));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpBuffer));
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7F0000));
    RK_JSL_RET(0x930A, kCallee_808E17, 8);
    RK_JSL_RET(0x930E, kCloseEntry, 5);
    rk_ply(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x059313, 5 + 6);
  rk_plx(cpu);
  RK_RTS(0x9314);
}

// $85:9372: the cell at address A drawn at the position word Y.
RECOMP_ROUTINE(bank_05_9372_M0X0) {
  RK_ENTER(0x059372, 5 + 5 + 3 + 3 + 5 + 2 + 3 + 3 + 12 + 4 + 2 + 3 + 2 + 2 + 2 + 2 + 5 + 2 + 2 + 2 + 5 + 5 + 5 + 4 +
                         3 + 2 + 2 + 2 + 3 + 5 + 2 + 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));
  rk_and_imm(cpu, 0x00FC);
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchOffset));
  rk_text_position_offset(cpu);
  rk_tay(cpu);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kScratchOffset));
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchVram));
  rk_pla(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0xE000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBuffer));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpTile));
  RK_JSR_RET(0x93AE, kCallee_8592BF, 5 + 6);
  rk_pld(cpu);
  RK_RTS(0x93B2);
}

// $85:93B6: two digits (the packed byte in X) as cells at Y and Y + 1.
RECOMP_ROUTINE(CODE_8593B6_M0X0) { return two_cells(cpu, __func__); }
// $85:93B6 with 8-bit registers: the first digit's mask, then the
// interpreter at its high byte.
RECOMP_ROUTINE(CODE_8593B6_M1X1) {
  RK_ENTER(0x0593B6, 3 + 3 + 4 + 2 + 2);
  rk_text_two_digit_opening8(cpu);
  RK_HAND_OVER(0x8593BE);
}

// $85:948D: one digit (X bits 0-3) as a cell at Y.
RECOMP_ROUTINE(CODE_85948D_M0X0) {
  RK_ENTER(0x05948D, 5 + 4 + 2 + 3);
  rk_sty_at(cpu, rk_ea_abs(cpu, kDigitPos));
  rk_pha(cpu);
  rk_txa(cpu);
  UNITS_CELL();  // JMP $93CE
}
RECOMP_ROUTINE(CODE_85948D_M1X1) {
  RK_ENTER(0x05948D, 4 + 3 + 2 + 3);
  rk_sty_at(cpu, rk_ea_abs(cpu, kDigitPos));
  rk_pha(cpu);
  rk_txa(cpu);
  RK_BLOCK(0x0593CE, 2);  // JMP $93CE
  rk_and_imm(cpu, 0x0F);
  RK_HAND_OVER(0x8593D0);
}

// $85:9495: the two-column printer with CellAttributeMask cleared.
RECOMP_ROUTINE(CODE_859495_M0X0) { return two_columns(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_859495_M1X1) { return two_columns_8(cpu, __func__, true); }
// $85:9498: the two-column printer with the caller's mask.
RECOMP_ROUTINE(CODE_859498_M0X0) { return two_columns(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_859498_M1X1) { return two_columns_8(cpu, __func__, false); }

// $85:94BE: hundreds, tens and units in three columns, zeros drawn.
RECOMP_ROUTINE(CODE_8594BE_M0X0) {
  RK_ENTER(0x0594BE, 5 + 4 + 4 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_pha(cpu);
  rk_phy(cpu);
  rk_txa(cpu);
  RK_JSL_RET(0x94C4, kDigits, 4 + 5 + 2 + 5 + 3 + 3 + 2 + 5 + 8);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 3));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_and_imm(cpu, 0x0F00);
  rk_xba(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 5));
  RK_JSL_RET(0x94D5, kOneDigit16, 5 + 3 + 2 + 5 + 2 + 5 + 3);
  rk_pla(cpu);
  rk_and_imm(cpu, 0x00FF);
  rk_tax(cpu);
  rk_ply(cpu);
  rk_iny(cpu);
  rk_pla(cpu);
  RK_BLOCK(0x0593B3, 5);  // JMP $93B3
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  RK_BLOCK(0x0593B6, 4 + 4 + 5 + 2 + 3 + 2 + 2 + 2 + 5 + 5 + 6);  // runs on into the entry $85:93B6
  TWO_CELLS();
}
// $85:94BE with 8-bit registers: the hundreds mask reads AND #$00 and the
// rest ORA long, ORA dp and STA abs; the interpreter at $85:94DC.
RECOMP_ROUTINE(CODE_8594BE_M1X1) {
  RK_ENTER(0x0594BE, 4 + 3 + 3 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_pha(cpu);
  rk_phy(cpu);
  rk_txa(cpu);
  RK_JSL_RET_WIDTHS(0x94C4, kDigits, 1, 1, 3 + 4 + 2 + 4 + 2 + 5 + 3 + 4 + 4 + 2);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 3));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_and_imm(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_long(0xA3AAEB));
  rk_ora_at(cpu, rk_ea_dp(cpu, 0x22));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x8594));
  rk_pla(cpu);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8594DC);
}

// $85:94E4: three columns with the leading zeros of the hundreds and tens
// drawn as the blank cell.
RECOMP_ROUTINE(CODE_8594E4_M0X0) {
  RK_ENTER(0x0594E4, 5 + 4 + 4 + 4 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_phx(cpu);
  rk_pha(cpu);
  rk_phy(cpu);
  rk_txa(cpu);
  RK_JSL_RET(0x94EB, kDigits, 3 + 2);
  rk_bit_imm(cpu, 0x0F00);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0594F4, 5 + 5 + 5 + 8);
    rk_ply(cpu);
    rk_pla(cpu);
    rk_plx(cpu);
    RK_JSL_RET(0x94F7, kCallee_8594BE, 6);
    RK_RTL(0x94FB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0594FC, 5 + 2 + 3 + 6);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_tay(cpu);
  rk_lda(cpu, kBlankCell);
  RK_JSR_RET(0x9502, kCallee_859372, 5 + 2 + 5 + 5 + 8);
  rk_ply(cpu);
  rk_iny(cpu);
  rk_pla(cpu);
  rk_plx(cpu);
  RK_JSL_RET(0x9509, kCallee_859498, 6);
  RK_RTL(0x950D);
}
// $85:94E4 with 8-bit registers: BIT #$00 and the BEQ read as ORA long; the
// three-column printer, then RTL.
RECOMP_ROUTINE(CODE_8594E4_M1X1) {
  RK_ENTER(0x0594E4, 4 + 3 + 3 + 3 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_phx(cpu);
  rk_pha(cpu);
  rk_phy(cpu);
  rk_txa(cpu);
  RK_JSL_RET_WIDTHS(0x94EB, kDigits, 1, 1, 2 + 5 + 4 + 4 + 8);
  rk_bit_imm(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_long(0x7A08F0));
  rk_pla(cpu);
  rk_plx(cpu);
  RK_JSL_RET_WIDTHS(0x94F7, kCallee_8594BE, 1, 1, 6);
  RK_RTL(0x94FB);
}
