// The four reserved team sprites (OAM entries 23-26, two per team at the
// position of the team's display slot) placed or parked every frame, and
// the display set-up of the match and replay screens: colour window and
// fixed colour, the team sprites, the window HDMA table copied into both
// halves of its double buffer and its channel switched on. The sixteen OAM
// bytes are written by pushes with S pointing into the OAM image, as the
// game does.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/match_clock/clock_bands.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"

using namespace clock_bands;

namespace {

// The window table's half-select byte (and the one after it), bank $7E.
constexpr uint32_t kWindowHalfSelect = 0x7E0000u | kHdmaTableHalf;

// LDA z:w; PHA for the eight scratch words, in the order that fills OAM
// entries 23 to 26 downward (a byte each with an 8-bit accumulator).
void push_sprite_words(CpuState *cpu) {
  static const uint8_t kOrder[8] = {kPos1, kTile1, kPos1Left, kTile1Left, kPos2, kTile2, kPos2Left, kTile2Left};
  for (uint8_t w : kOrder) {
    rk_lda_at(cpu, rk_ea_dp(cpu, w));
    rk_pha(cpu);
  }
}

// STA z:w; SEC; SBC #$0800; STA z:left: a team's right sprite and the one 8
// pixels left of it.
void store_pair(CpuState *cpu, uint8_t w, uint8_t left) {
  rk_sta_at(cpu, rk_ea_dp(cpu, w));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kLeftOf));
  rk_sta_at(cpu, rk_ea_dp(cpu, left));
}

enum SpriteEntry { kFromSetUp, kFromStep, kFromPark };

// $A4:90AC / $A4:90C0 / $A4:9096 body. The set-up by match type hides the
// sprites for the special types and runs on into the per-frame step, which
// parks them while they are hidden and places them otherwise; both end in
// the stack-fill tail $A4:90F5. With 8-bit registers the immediates split:
// the set-up hands over at CMP #$0004's high byte, the placing reads a
// different instruction stream up to SBC #$0800's high byte ($A4:90F1), the
// park reads LDA #$F0F0 as LDA #$F0 and a BEQ that swallows the first store
// (its operand $08 is a PHP), and the tail reads LDA #$0383 as LDA #$83 and
// ORA $1B,S, which takes the TCS, up to LDA #$002A's high byte ($A4:9116).
uint32_t team_sprites(CpuState *cpu, const char *name, SpriteEntry entry) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name,
              entry == kFromSetUp  ? 0x2490AC
              : entry == kFromStep ? 0x2490C0
                                   : 0x249096,
              entry == kFromSetUp  ? 8
              : entry == kFromStep ? 5 + 2
                                   : 4 * 4 + 3 + 4 * 4 + 3);
  bool park = entry == kFromPark;
  if (entry == kFromSetUp) {
    RK_JSL(0x90AC, kCallee_A4907D);
    RK_WIDTH_GUARD(m, x, 0xA490B0);
    RK_BLOCK(0x2490B0, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
    rk_cmp_m(cpu, cpu->a, kSpecialTypes);
    if (cpu->flag_m) RK_HAND_OVER(0xA490B5);
    if (cpu->flag_c) {
      RK_BLOCK(0x2490B8, 5 + 3);
      rk_sta_at(cpu, rk_ea_abs(cpu, kTeamSpritesHidden));
      rk_branch_taken(cpu);
      park = true;
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x2490BD, 5);
      rk_stz_at(cpu, rk_ea_abs(cpu, kTeamSpritesHidden));
      RK_BLOCK(0x2490C0, 5 + 2);  // runs on into the per-frame step
    }
  }
  if (!park) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeamSpritesHidden));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      park = true;
    } else if (cpu->flag_m) {
      // The 8-bit stream from $A4:90C5 (the operands are the 16-bit code's
      // bytes read as other instructions).
      RK_BLOCK(0x2490C5, 2 + 3 + 3 + 2 + 2 + 3 + 2 + 5 + 2 + 5 + 2 + 5 + 7 + 3 + 2 + 2 + 3 + 3 + 2 + 8 + 7 + 8);
      rk_lda(cpu, 0x39);
      rk_phb(cpu);
      rk_sta_at(cpu, rk_ea_dp(cpu, kTile1));
      rk_lda(cpu, 0x39);
      rk_txa(cpu);
      rk_sta_at(cpu, rk_ea_dp(cpu, kTile1Left));
      rk_lda(cpu, 0x3B);
      rk_stx_at(cpu, rk_ea_abs(cpu, 0x1C85));
      rk_lda(cpu, 0x3B);
      rk_sta_at(cpu, rk_ea_abs(cpu, 0x1E85));
      rk_ldx(cpu, 0x00);
      rk_ora_at(cpu, rk_ea_abs(cpu, 0x1E20));
      rk_sta_at(cpu, rk_ea_dpindy(cpu, 0x85));
      rk_php(cpu);
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x00));
      rk_php(cpu);
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos1Left));
      rk_ldx(cpu, 0x00);
      {
        const RkEa e = rk_ea_abs(cpu, 0x1E20);
        rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
      }
      rk_sta_at(cpu, rk_ea_dpindy(cpu, 0x85));
      rk_tsb_at(cpu, rk_ea_abs(cpu, 0xE938));
      RK_HAND_OVER(0xA490F1);
    } else {
      RK_BLOCK(0x2490C5, 4 * (3 + 4) + 3 + 6);
      rk_lda(cpu, kTileTeam1);
      rk_sta_at(cpu, rk_ea_dp(cpu, kTile1));
      rk_lda(cpu, kTileTeam1Left);
      rk_sta_at(cpu, rk_ea_dp(cpu, kTile1Left));
      rk_lda(cpu, kTileTeam2);
      rk_sta_at(cpu, rk_ea_dp(cpu, kTile2));
      rk_lda(cpu, kTileTeam2Left);
      rk_sta_at(cpu, rk_ea_dp(cpu, kTile2Left));
      rk_ldx(cpu, kTeam1Page);
      RK_JSR_RET(0x90DC, kCallee_A4911E, 4 + 2 + 3 + 4 + 3 + 6);
      store_pair(cpu, kPos1, kPos1Left);
      rk_ldx(cpu, kTeam2Page);
      RK_JSR_RET(0x90EA, kCallee_A4911E, 4 + 2 + 3 + 4);
      store_pair(cpu, kPos2, kPos2Left);
    }
  }
  if (park) {
    if (entry != kFromPark) RK_BLOCK(0x249096, 4 * 4 + 3 + 4 * 4 + 3);
    rk_stz_at(cpu, rk_ea_dp(cpu, kTile1));
    rk_stz_at(cpu, rk_ea_dp(cpu, kTile1Left));
    rk_stz_at(cpu, rk_ea_dp(cpu, kTile2));
    rk_stz_at(cpu, rk_ea_dp(cpu, kTile2Left));
    rk_lda(cpu, kParkedPos);
    if (cpu->flag_m) {
      if (cpu->flag_z) RK_HAND_OVER(0xA490A0);  // BEQ: never taken after LDA #$F0
      RK_BLOCK(0x2490A2, 3 + 3 + 3 + 3 + 3);
      rk_php(cpu);
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos1Left));
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos2));
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos2Left));
    } else {
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos1));
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos1Left));
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos2));
      rk_sta_at(cpu, rk_ea_dp(cpu, kPos2Left));
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2490F5, cpu->flag_m ? 2 + 3 + 2 + 4 + 8 * (3 + 3) + 2 : 2 + 4 + 3 + 2 + 8 * (4 + 4) + 3 + 5 + 4 + 2 + 6);
  rk_tsc(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSavedS));
  rk_lda(cpu, kSpriteStackTop);
  if (cpu->flag_m) {
    rk_ora_at(cpu, rk_ea_sr(cpu, 0x1B));  // the TCS byte is ORA's operand
    push_sprite_words(cpu);
    rk_lda(cpu, 0x2A);
    RK_HAND_OVER(0xA49116);
  }
  rk_tcs(cpu);
  push_sprite_words(cpu);
  rk_lda(cpu, kHighTableBits);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeamSpriteOamHigh));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSavedS));
  rk_tcs(cpu);
  RK_RTL(0x911D);
}

// $A4:902E / $A4:9038 body: the replay's set-up (colour window, sprites
// parked) or the match's (by match type), then the window table into both
// halves from the first and its HDMA channel on. With 8-bit registers the
// callees hand over; the tail hands over at LDA #$0000's high byte.
uint32_t display_setup(CpuState *cpu, const char *name, bool replay) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, replay ? 0x24902E : 0x249038, 8);
  if (replay) {
    RK_JSL(0x902E, kCallee_A4907D);
    RK_WIDTH_GUARD(m, x, 0xA49032);
    RK_BLOCK(0x249032, 8);
    RK_JSL(0x9032, kCallee_A49096);
    RK_WIDTH_GUARD(m, x, 0xA49036);
    RK_BLOCK(0x249036, 3);
    rk_branch_taken(cpu);
  } else {
    RK_JSL(0x9038, kCallee_A490AC);
    RK_WIDTH_GUARD(m, x, 0xA4903C);
  }
  RK_BLOCK(0x24903C, 3 + 6 + 3 + 6);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0xA4903E);
  rk_sta_at(cpu, rk_ea_long(kWindowHalfSelect));
  rk_ldx(cpu, kWindowHalfA);
  RK_JSR_RET(0x9046, kCallee_A49057, 3 + 6);
  rk_ldx(cpu, kWindowHalfB);
  RK_JSR_RET(0x904C, kCallee_A49057, 3 + 8);
  rk_ldy(cpu, kMaskWindow);
  RK_JSL_RET(0x9052, kCallee_808E70, 6);
  RK_RTL(0x9056);
}

// $A4:907D body: colour window 1 for the colour math, fixed colour red 16,
// green 16, blue 31 (with 8-bit A: hands over at LDA #$0020's high byte).
uint32_t colour_window(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24907D, 3 + 5 + 3 + 5 + 3 + 5 + 3 + 5 + 6);
  rk_lda(cpu, kWobjselColourWindow);
  if (cpu->flag_m) RK_HAND_OVER(0xA4907F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowWobjsel));
  rk_lda(cpu, kColdataRed);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowColdataR));
  rk_lda(cpu, kColdataGreen);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowColdataG));
  rk_lda(cpu, kColdataBlue);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowColdataB));
  RK_RTL(0x9095);
}

// $A4:9057 body: the window HDMA template of the data bank copied to $7E:X
// record by record up to and with its 0 count (with an 8-bit index: hands
// over at LDY #$0000's high byte).
uint32_t template_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249057, 3);
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0xA49059);
  for (;;) {
    RK_BLOCK(0x24905A, 3 + 4 + 2);
    rk_sep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_absy(cpu, kWindowTemplate));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x249076, 5 + 3 + 6);
      rk_sta_at(cpu, rk_ea_longx(cpu, kTables));
      rk_rep(cpu, 0x20);
      RK_RTS(0x907C);
    }
    RK_BLOCK(0x249061, 5 + 2 + 2 + 3 + 5 + 6 + 4 * 2 + 3);
    rk_sta_at(cpu, rk_ea_longx(cpu, kTables));
    rk_inx(cpu);
    rk_iny(cpu);
    rk_rep(cpu, 0x20);
    rk_lda_at(cpu, rk_ea_absy(cpu, kWindowTemplate));
    rk_sta_at(cpu, rk_ea_longx(cpu, kTables));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_branch_taken(cpu);
  }
}

}  // namespace

// $A4:902E: the replay screen's display set-up.
RECOMP_ROUTINE(CODE_A4902E_M0X0) { return display_setup(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_A4902E_M1X1) { return display_setup(cpu, __func__, true); }
// $A4:9038: the match screen's display set-up.
RECOMP_ROUTINE(CODE_A49038_M0X0) { return display_setup(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_A49038_M1X1) { return display_setup(cpu, __func__, false); }
// $A4:9057: the window HDMA template into one half of its buffer.
RECOMP_ROUTINE(bank_24_9057_M0X0) { return template_copy(cpu, __func__); }
RECOMP_ROUTINE(bank_24_9057_M1X1) { return template_copy(cpu, __func__); }
// $A4:907D: colour window and fixed colour shadows.
RECOMP_ROUTINE(CODE_A4907D_M0X0) { return colour_window(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4907D_M1X1) { return colour_window(cpu, __func__); }
// $A4:9096: the four team sprites parked below the screen.
RECOMP_ROUTINE(CODE_A49096_M0X0) { return team_sprites(cpu, __func__, kFromPark); }
RECOMP_ROUTINE(CODE_A49096_M1X1) { return team_sprites(cpu, __func__, kFromPark); }
// $A4:90AC: the colour window, then the sprites hidden for the special
// match types and placed for the others.
RECOMP_ROUTINE(CODE_A490AC_M0X0) { return team_sprites(cpu, __func__, kFromSetUp); }
RECOMP_ROUTINE(CODE_A490AC_M1X1) { return team_sprites(cpu, __func__, kFromSetUp); }
// $A4:90C0: the per-frame team sprites: parked while hidden, else placed.
RECOMP_ROUTINE(CODE_A490C0_M0X0) { return team_sprites(cpu, __func__, kFromStep); }
RECOMP_ROUTINE(CODE_A490C0_M1X1) { return team_sprites(cpu, __func__, kFromStep); }

// $A4:911E: the position word of the team page at X by its display slot
// (bit 15 of the control word); Y = 0 or 2.
RECOMP_ROUTINE(bank_24_911E_M0X0) {
  RK_ENTER(0x24911E, 3 + 5 + 3 + 2);
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamControl));
  rk_bit_imm(cpu, kSlotBit);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x249129, 3);
    rk_ldy(cpu, 0x0002);
  }
  RK_BLOCK(0x24912C, 5 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSpritePositions));
  RK_RTS(0x912F);
}
