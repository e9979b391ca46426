// Drawing records and small set-ups of the screen scripts: the position
// fields of a screen sprite object, the palette bits of its sprite
// definition, the VRAM clear with the screen off, the work reset, and the
// 8-bit openings of the entries around them that run in the interpreter.
#include <initializer_list>

#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_wram.h"

namespace {

constexpr RkCallee kScreenOff = rk_linked(kCallee_8082E0, true, false, false, true);
constexpr RkCallee kScreenOn = rk_linked(kCallee_8082F2, true, true, true, false);
constexpr RkCallee kVramZero = rk_linked(kCallee_809FEE, true, false, true, false);

// The DrawingRecord fields at the owner's direct page.
enum RecordDp : uint8_t {
  kRecDefinition = 0x00,  // sprite definition address
  kRecAttributes = 0x02,  // palette bits
  kRecSprite = 0x04,
  kRecXFrac = 0x06,
  kRecYFrac = 0x0A,
  kRecY = 0x0C,
  kRecHeightFrac = 0x0E,
  kRecHeight = 0x10,
  kRecDepth = 0x12,
};
constexpr uint16_t kRecordSprite = 0xB000;
constexpr uint16_t kPaletteMask = 0x0E00;
// The long pointer the palette read goes through (low WRAM, absolute).
constexpr uint16_t kPointer = 0x0000;
constexpr uint16_t kPointerBank = 0x0002;

// PHD; LDA #$00: an opening cut at the immediate's high byte.
#define PHD_LDA0() \
  rk_phd(cpu);     \
  rk_lda(cpu, 0x00)

// STA D+$0C; INC A; STA D+$12; STZ D+$02, D+$06, D+$0A, D+$10, D+$0E.
#define RECORD_FIELDS()                          \
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecY));          \
  rk_inc_a(cpu);                                 \
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecDepth));      \
  rk_stz_at(cpu, rk_ea_dp(cpu, kRecAttributes)); \
  rk_stz_at(cpu, rk_ea_dp(cpu, kRecXFrac));      \
  rk_stz_at(cpu, rk_ea_dp(cpu, kRecYFrac));      \
  rk_stz_at(cpu, rk_ea_dp(cpu, kRecHeight));     \
  rk_stz_at(cpu, rk_ea_dp(cpu, kRecHeightFrac))

// The 8-bit palette opening from $85:9ED9: PHY; LDA D+$00; STA $0000; BMI;
// LDY #$03 and the interpreter at $85:9EEB, or LDY #$00; RTS.
#define PALETTE_OPENING_8()                      \
  rk_phy(cpu);                                   \
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecDefinition)); \
  rk_sta_at(cpu, rk_ea_abs(cpu, kPointer));      \
  if (cpu->flag_n) {                             \
    rk_branch_taken(cpu);                        \
    RK_BLOCK(0x059EE9, 2);                       \
    rk_ldy(cpu, 0x03);                           \
    RK_HAND_OVER(0x859EEB);                      \
  }                                              \
  RK_BLOCK(0x059EE1, 2 + 6);                     \
  rk_ldy(cpu, 0x00);                             \
  RK_RTS(0x9EE3)

}  // namespace

// $85:9C85 (8-bit opening): the bytes of LDA #$D923; JSR $9372; RTL read as
// LDA #$23; CMP $7220,Y; STA ($6B,S),Y; then $85:9C8C.
RECOMP_ROUTINE(CODE_859C85_M1X1) {
  RK_ENTER(0x059C85, 2 + 4 + 7);
  rk_lda(cpu, 0x23);
  rk_cmp_at(cpu, rk_ea_absy(cpu, 0x7220));
  rk_sta_at(cpu, rk_ea_srindy(cpu, 0x6B));
  RK_BLOCK(0x059C8C, 4 + 2);  // runs on into the entry $85:9C8C
  PHD_LDA0();
  RK_HAND_OVER(0x859C8F);
}
// $85:9C8C, $85:9E1D, $85:9F01 (8-bit openings): PHD; LDA #$00.
RECOMP_ROUTINE(CODE_859C8C_M1X1) {
  RK_ENTER(0x059C8C, 4 + 2);
  PHD_LDA0();
  RK_HAND_OVER(0x859C8F);
}
RECOMP_ROUTINE(CODE_859E1D_M1X1) {
  RK_ENTER(0x059E1D, 4 + 2);
  PHD_LDA0();
  RK_HAND_OVER(0x859E20);
}
RECOMP_ROUTINE(CODE_859F01_M1X1) {
  RK_ENTER(0x059F01, 4 + 2);
  PHD_LDA0();
  RK_HAND_OVER(0x859F04);
}

// $85:9E6D: VRAM words $0800-$0BFF cleared with the screen off; the caller
// gets 16-bit index registers back.
RECOMP_ROUTINE(CODE_859E6D_M1X1) {
  RK_ENTER(0x059E6D, 8);
  RK_JSL_RET_WIDTHS(0x9E6D, kScreenOff, 1, 1, 3 + 3 + 3 + 8);
  rk_rep(cpu, 0x10);
  rk_ldy(cpu, 0x03FF);
  rk_ldx(cpu, 0x0800);
  RK_JSL_RET(0x9E79, kVramZero, 8);
  RK_JSL_RET(0x9E7D, kScreenOn, 6);
  RK_RTL(0x9E81);
}

// $85:9E82: nine work bytes of the caller's page cleared, then WRAM
// $1540-$15FF by the game's fill block (through bank $81).
RECOMP_ROUTINE(CODE_859E82_M1X1) {
  RK_ENTER(0x059E82, 9 * 3 + kRkFillCycles + 6);
  for (uint8_t off : {0x30, 0x14, 0x16, 0x18, 0x1A, 0x2A, 0x24, 0x1C, 0x1E}) rk_stz_at(cpu, rk_ea_dp(cpu, off));
  RK_FILL_BLOCK(0x059E94, true, 0x81, kDrawWorkArea, kDrawWorkAreaLast + 1 - kDrawWorkArea, 0x0000);
  RK_RTL(0x9EAA);
}

// $85:9EAB: its steps do not fill the bytes up to where the 8-bit opening
// hands over ($85:9EBA; two bytes are unaccounted for), so it runs in the
// interpreter.
RECOMP_ROUTINE(CODE_859EAB_M1X1) { RK_ENTER_HAND_OVER(0x859EAB); }

// $85:9EC4: the record's y (A) and depth key (y + 1), zero fractions,
// height and attributes, sprite word $B000.
RECOMP_ROUTINE(CODE_859EC4_M0X0) {
  RK_ENTER(0x059EC4, 5 + 2 + 5 + 5 * 5 + 3 + 5 + 6);
  RECORD_FIELDS();
  rk_lda(cpu, kRecordSprite);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecSprite));
  RK_RTL(0x9ED8);
}
// $85:9EC4 with 8-bit registers: LDA #$00, then the immediate's $B0 and the
// STA's opcode read as BCS $9E5C (a block move and a near return), else
// TSB D+$6B and the 8-bit palette opening of $85:9ED9.
RECOMP_ROUTINE(CODE_859EC4_M1X1) {
  RK_ENTER(0x059EC4, 3 + 2 + 3 + 5 * 3 + 2 + 2);
  RECORD_FIELDS();
  rk_lda(cpu, 0x00);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x059E5C, 2 + 3 + 2 + 2 + 2);
    rk_lda(cpu, 0x6C);
    rk_php(cpu);
    rk_ldx(cpu, 0x01);
    rk_clc(cpu);
    rk_iny(cpu);
    RK_MVN(0x059E63, 0x7F, 0x7F);
    rk_plb(cpu);
    RK_RTS(0x9E67);
  }
  RK_BLOCK(0x059ED7, 5);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0x6B));
  RK_BLOCK(0x059ED9, 3 + 3 + 4 + 2);  // runs on into the entry $85:9ED9
  PALETTE_OPENING_8();
}

// $85:9ED9: the palette bits (mask $0E00) of the sprite definition at
// D+$00: from $88:(address + 3) for a ROM definition (bit 15 set), else
// from $7E:(address + $6000), through the long pointer at $0000.
RECOMP_ROUTINE(CODE_859ED9_M0X0) {
  RK_ENTER(0x059ED9, 4 + 4 + 5 + 2);
  rk_phy(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kRecDefinition));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPointer));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x059EE9, 3 + 3);
    rk_ldy(cpu, 0x0003);
    rk_lda(cpu, 0x0088);
  } else {
    RK_BLOCK(0x059EE1, 3 + 3 + 3);
    rk_ldy(cpu, 0x6000);
    rk_lda(cpu, 0x007E);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x059EEF, 5 + 4 + 3 + 2 + 7 + 3 + 5 + 4 + 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPointerBank));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, 0x00));
  rk_and_imm(cpu, kPaletteMask);
  rk_pld(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecAttributes));
  rk_ply(cpu);
  RK_RTL(0x9F00);
}
// $85:9ED9 with 8-bit registers: LDY #$6000 reads LDY #$00; RTS.
RECOMP_ROUTINE(CODE_859ED9_M1X1) {
  RK_ENTER(0x059ED9, 3 + 3 + 4 + 2);
  PALETTE_OPENING_8();
}
