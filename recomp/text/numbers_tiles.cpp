// Number printers with digit tiles (one tile word, base + digit, drawn by
// the single-tile writer), the sign column in front of the blanked
// three-column field, and the 8-bit openings of the printers whose code
// runs in the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_steps.h"
#include "recomp/text/text_draw_wram.h"
#include "port/wram/ball_line_and_screens.h"

namespace {

constexpr RkCallee kDigits = rk_linked(kCallee_858885, true, true, false, true);
constexpr RkCallee kTile16 = rk_linked(kCallee_8596D5, false, true, false, false);
constexpr RkCallee kTwoTiles = rk_linked(kCallee_859555, false, true, false, false);
constexpr RkCallee kBlanked8 = rk_linked(kCallee_8594E4, false, false, false, true);

#define ADC_SR(n) \
  rk_clc(cpu);    \
  rk_adc_at(cpu, rk_ea_sr(cpu, (n)))

// TXA; JSL $85:8885 (the digits of |X|) as the 8-bit openings make it: the
// interpreted callee may come back with other widths.
#define OPEN_DIGITS_8(site) \
  rk_txa(cpu);              \
  RK_JSL_RET_WIDTHS((site), kDigits, 1, 1, 2 + 2)

// $85:9570-$85:957E: the units digit's tile at $0016 (A holds the packed
// byte, 1,S the base tile word), then PLA; RTL.
#define UNITS_TILE()                         \
  RK_BLOCK(0x059570, 3 + 2 + 5 + 5 + 8);     \
  rk_and_imm(cpu, 0x000F);                   \
  ADC_SR(1);                                 \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kDigitPos)); \
  RK_JSL_RET(0x9579, kTile16, 5 + 6);        \
  rk_pla(cpu);                               \
  RK_RTL(0x957E)

}  // namespace

// $85:9555: the two digits of the packed byte in X as tiles base + digit at
// Y and Y + 1. With 8-bit index registers PHX pushes one byte while both
// PLA pull two, so the RTL finds S one above the entry S.
RECOMP_ROUTINE(CODE_859555_M0X1) {
  RK_ENTER(0x059555, 4 + 3 + 4 + 2 + 3 + 8 + 2 + 5 + 4 + 8);
  rk_pha(cpu);
  rk_phx(cpu);
  rk_sty_at(cpu, rk_ea_abs(cpu, kDigitPos));
  rk_txa(cpu);
  rk_and_imm(cpu, 0x00F0);
  for (int k = 0; k < 4; k++) rk_lsr_a(cpu);
  ADC_SR(3);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kDigitPos));
  RK_JSL_RET(0x9568, kTile16, 8 + 5);
  rk_inc_at(cpu, rk_ea_abs(cpu, kDigitPos));
  rk_pla(cpu);
  UNITS_TILE();
}
RECOMP_ROUTINE(CODE_859555_M1X1) {
  RK_ENTER(0x059555, 3 + 3 + 4 + 2 + 2);
  rk_text_two_digit_opening8(cpu);
  RK_HAND_OVER(0x85955D);
}

// $85:95A2: a number in two tile columns, a zero tens digit drawn.
RECOMP_ROUTINE(CODE_8595A2_M0X1) {
  RK_ENTER(0x0595A2, 3 + 4 + 2 + 8);
  rk_phy(cpu);
  rk_pha(cpu);
  rk_txa(cpu);
  RK_JSL_RET_WIDTHS(0x95A5, kDigits, 0, 1, 3 + 2 + 5 + 4 + 3);
  rk_and_imm(cpu, 0x00FF);
  rk_tax(cpu);
  rk_pla(cpu);
  rk_ply(cpu);
  RK_JMP_CALLEE(kTwoTiles, 0x859555);
}
RECOMP_ROUTINE(CODE_8595A2_M1X1) {
  RK_ENTER(0x0595A2, 3 + 3 + 8);
  rk_phy(cpu);
  rk_pha(cpu);
  OPEN_DIGITS_8(0x95A5);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8595AB);
}

// $85:95B2 (8-bit opening): the digits of |X|, masked to a byte.
RECOMP_ROUTINE(CODE_8595B2_M1X1) {
  RK_ENTER(0x0595B2, 3 + 3 + 8);
  rk_phy(cpu);
  rk_pha(cpu);
  OPEN_DIGITS_8(0x95B5);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8595BB);
}

// $85:95BF (8-bit opening): one digit's tile: JMP $9570 and its mask.
RECOMP_ROUTINE(CODE_8595BF_M1X1) {
  RK_ENTER(0x0595BF, 4 + 3 + 2 + 3);
  rk_sty_at(cpu, rk_ea_abs(cpu, kDigitPos));
  rk_pha(cpu);
  rk_txa(cpu);
  RK_BLOCK(0x059570, 2);  // JMP $9570
  rk_and_imm(cpu, 0x0F);
  RK_HAND_OVER(0x859572);
}

// $85:957F (8-bit opening): the hundreds digit's mask reads AND #$00, ORA
// long, ORA dp and LDA long,X.
RECOMP_ROUTINE(CODE_85957F_M1X1) {
  RK_ENTER(0x05957F, 3 + 3 + 8);
  rk_pha(cpu);
  rk_phy(cpu);
  OPEN_DIGITS_8(0x9582);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 3));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 1));
  rk_and_imm(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_long(0xA3AAEB));
  rk_ora_at(cpu, rk_ea_dp(cpu, 0x22));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x688595));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x85959A);
}

// $85:95EE (8-bit opening): with the hundreds test read as ORA long, a
// non-zero result jumps into $85:957F.
RECOMP_ROUTINE(CODE_8595EE_M1X1) {
  RK_ENTER(0x0595EE, 3 + 3 + 3 + 8);
  rk_pha(cpu);
  rk_phy(cpu);
  rk_phx(cpu);
  OPEN_DIGITS_8(0x95F2);
  rk_and_imm(cpu, 0xFF);
  rk_ora_at(cpu, rk_ea_long(0x0F0000u | kWaitKeyBits));
  if (cpu->flag_z) {
    RK_BLOCK(0x0595FE, 4 + 2 + 2);
    rk_lda_at(cpu, rk_ea_sr(cpu, 3));
    rk_tay(cpu);
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x859603);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x05960F, 4 + 4 + 4 + 3);
  rk_plx(cpu);
  rk_ply(cpu);
  rk_pla(cpu);
  RK_JMP_CALLEE(kCallee_85957F, 0x85957F);
}

// $85:9538 with 8-bit registers: the sign cells' loads read as LDA #$33 /
// LDA #$2B with CMP abs,Y, the cell call as STA (sr,S),Y; then the blanked
// three-column printer.
RECOMP_ROUTINE(CODE_859538_M1X1) {
  RK_ENTER(0x059538, 4 + 3 + 3 + 3 + 2 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_pha(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  rk_txa(cpu);
  if (cpu->flag_n) {
    RK_BLOCK(0x059541, 2 + 4);
    rk_lda(cpu, 0x33);
    rk_cmp_at(cpu, rk_ea_absy(cpu, 0x0380));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x059546, 2 + 4 + 7 + 2 + 4 + 4 + 8);
  rk_lda(cpu, 0x2B);
  rk_cmp_at(cpu, rk_ea_absy(cpu, 0x7220));
  rk_sta_at(cpu, rk_ea_srindy(cpu, 0x7A));
  rk_iny(cpu);
  rk_plx(cpu);
  rk_pla(cpu);
  RK_JSL_RET_WIDTHS(0x9550, kBlanked8, 1, 1, 6);
  RK_RTL(0x9554);
}

// $85:950E (8-bit variant): BIT #$00 leaves Z set, so its BEQ always goes
// back to the RTL at $85:950D, which returns through the three bytes the
// opening pushed.
RECOMP_ROUTINE(CODE_85950E_M1X1) {
  RK_ENTER(0x05950E, 4 + 3 + 3 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_phx(cpu);
  rk_pha(cpu);
  rk_phy(cpu);
  OPEN_DIGITS_8(0x9515);
  rk_bit_imm(cpu, 0x00);
  if (!cpu->flag_z) RK_HAND_OVER(0x85951D);  // never: BIT #$00 sets Z
  rk_branch_taken(cpu);
  RK_BLOCK(0x05950D, 6);
  RK_RTL(0x950D);
}

// $85:934B (8-bit opening): A kept at $000A; PHD; LDA #$00.
RECOMP_ROUTINE(CODE_85934B_M1X1) {
  RK_ENTER(0x05934B, 4 + 4 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchEntryA));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x859351);
}

// $85:93E1 (8-bit opening): the digits kept at $0006, the high byte masked.
RECOMP_ROUTINE(CODE_8593E1_M1X1) {
  RK_ENTER(0x0593E1, 3 + 3 + 8);
  rk_pha(cpu);
  rk_phy(cpu);
  OPEN_DIGITS_8(0x93E4);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchDigits));
  rk_xba(cpu);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8593EE);
}

// $85:9440 (8-bit opening) as far as its sign test: a number that is not
// negative loads A := $00 at $85:9456; the negative path's bytes after its
// LDA are not known, so it goes on in the interpreter at $85:9451.
RECOMP_ROUTINE(CODE_859440_M1X1) {
  RK_ENTER(0x059440, 4 + 3 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_pha(cpu);
  rk_phy(cpu);
  OPEN_DIGITS_8(0x9446);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 3));
  rk_tay(cpu);
  rk_txa(cpu);
  if (cpu->flag_n) RK_HAND_OVER(0x859451);
  rk_branch_taken(cpu);
  RK_BLOCK(0x059456, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x859458);
}

// $85:947D (8-bit opening): the digits of |X| masked to a byte.
RECOMP_ROUTINE(CODE_85947D_M1X1) {
  RK_ENTER(0x05947D, 4 + 3 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCellMask));
  rk_phy(cpu);
  rk_pha(cpu);
  OPEN_DIGITS_8(0x9483);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x859489);
}
