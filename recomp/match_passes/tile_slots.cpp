// The idle-player tile slot searches: a player-change object ($83:DC1C) or
// a secondary object ($83:DC5D) borrows the sprite tile block of the first
// free player page of its team (out of the window, or not active), skipping
// the page that the other borrower of the team holds (and, for a secondary
// object, the page its caller names).
#include "recomp/common/kit_extra.h"
#include "recomp/match_passes/match_passes_wram_c.h"
#include "port/wram/services.h"  // kFirstPlayerPage, kTeam2FirstPage
#include "runtime/core/kit.h"

namespace {

// Player page fields (absolute, X = the page).
constexpr uint16_t kPageTiles = 0x0002;   // bits 0-8: the first tile of the page's block
constexpr uint16_t kPageOutside = 0x001E; // non-zero: out of the window
constexpr uint16_t kPageActive = 0x0030;  // zero: takes no part

// Borrower fields (D = the borrower).
constexpr uint8_t kBorrowTiles = 0x02;    // tile and attribute word
constexpr uint8_t kChangePage = 0x24;     // player-change object: the borrowed page
constexpr uint8_t kSecondPage = 0x34;     // secondary object: the borrowed page
constexpr uint8_t kSecondAvoid = 0x3E;    // secondary object: the page its caller wants avoided
constexpr uint8_t kSecondOther = 0x40;    // secondary object: the player-change object's page

constexpr uint16_t kAvoidScratch = 0x0000;  // $83:DC1C: the page to avoid (through the data bank)
constexpr uint16_t kTeam1Change = 0x08A0, kTeam1Second = 0x06A0;

}  // namespace

// $83:DC1C, 16-bit: the player-change object's search; carry clear with X
// = the page when one was found.
RECOMP_ROUTINE(bank_03_DC1C_M0X0) {
  RK_ENTER(0x03DC1C, 3 + 5 + 2 + 3 + 2);
  rk_ldx(cpu, kFirstPlayerPage);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSecondBorrowed1));
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, kTeam1Change);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03DC28, 5 + 3);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kSecondBorrowed2));
    rk_ldx(cpu, kTeam2FirstPage);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DC2E, 5 + 3);
  rk_sty_at(cpu, rk_ea_abs(cpu, kAvoidScratch));
  rk_ldy(cpu, 0x000B);
  for (;;) {
    RK_BLOCK(0x03DC34, 5 + 2);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kAvoidScratch)));
    bool found = false;
    if (!cpu->flag_z) {
      RK_BLOCK(0x03DC39, 5 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kPageOutside));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        found = true;
      } else {
        RK_BLOCK(0x03DC3E, 5 + 2);
        rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
        if (cpu->flag_z) {
          rk_branch_taken(cpu);
          found = true;
        }
      }
    } else {
      rk_branch_taken(cpu);
    }
    if (found) break;
    RK_BLOCK(0x03DC43, 2 + 2 + 3 + 2 + 2 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tax(cpu);
    rk_dey(cpu);
    if (cpu->flag_z) {
      RK_BLOCK(0x03DC4C, 2 + 6);
      rk_sec(cpu);
      RK_RTS(0x03DC4D);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DC4E, 5 + 3 + 3 + 4 + 4 + 2 + 6);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageTiles));
  rk_and_imm(cpu, 0x01FF);
  rk_ora_imm(cpu, 0x0E00);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBorrowTiles));
  rk_stx_at(cpu, rk_ea_dp(cpu, kChangePage));
  rk_clc(cpu);
  RK_RTS(0x03DC5C);
}

// $83:DC1C with 8-bit registers: LDX #$00, ORA $AC, PEI ($06), TDC,
// CMP #$A0, PHP; then either STY $0000 and LDY #$0B up to $83:DC33, or
// LDY $07D4, LDX #$00 and the branch back to PHD and LDA #$00 of the
// single-tile upload's tail, up to $83:DBBE.
RECOMP_ROUTINE(bank_03_DC1C_M1X1) {
  RK_ENTER(0x03DC1C, 2 + 4 + 7 + 2 + 2 + 3 + 2);
  rk_ldx(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0xAC));
  rk_push16(cpu, rk_rd16(cpu, rk_ea_dp(cpu, 0x06)));  // PEI ($06)
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, 0xA0);
  rk_php(cpu);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03DC2E, 5 + 2);
    rk_sty_at(cpu, rk_ea_abs(cpu, kAvoidScratch));
    rk_ldy(cpu, 0x0B);
    RK_HAND_OVER(0x83DC33);
  }
  RK_BLOCK(0x03DC28, 4 + 2 + 3);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSecondBorrowed2));
  rk_ldx(cpu, 0x00);
  rk_branch_taken(cpu);  // BPL: always taken, X is 0
  RK_BLOCK(0x03DBBB, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x83DBBE);
}

// $83:DC5D body, 16-bit: the secondary object's search (long call).
RECOMP_ROUTINE(CODE_83DC5D_M0X0) {
  RK_ENTER(0x03DC5D, 3 + 5 + 2 + 3 + 2);
  rk_ldx(cpu, kFirstPlayerPage);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kChangeBorrowed1));
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, kTeam1Second);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03DC69, 5 + 3);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kChangeBorrowed2));
    rk_ldx(cpu, kTeam2FirstPage);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DC6F, 5 + 3);
  rk_sty_at(cpu, rk_ea_dp(cpu, kSecondOther));
  rk_ldy(cpu, 0x000B);
  for (;;) {
    RK_BLOCK(0x03DC74, 4 + 2);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kSecondOther)));
    bool found = false;
    bool skip = cpu->flag_z;
    if (!skip) {
      RK_BLOCK(0x03DC78, 4 + 2);
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kSecondAvoid)));
      skip = cpu->flag_z;
    }
    if (!skip) {
      RK_BLOCK(0x03DC7C, 5 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kPageOutside));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        found = true;
      } else {
        RK_BLOCK(0x03DC81, 5 + 2);
        rk_lda_at(cpu, rk_ea_absx(cpu, kPageActive));
        if (cpu->flag_z) {
          rk_branch_taken(cpu);
          found = true;
        }
      }
    } else {
      rk_branch_taken(cpu);
    }
    if (found) break;
    RK_BLOCK(0x03DC86, 2 + 2 + 3 + 2 + 2 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tax(cpu);
    rk_dey(cpu);
    if (cpu->flag_z) {
      RK_BLOCK(0x03DC8F, 2 + 6);
      rk_sec(cpu);
      RK_RTL(0x03DC90);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03DC91, 3 + 7 + 5 + 3 + 7 + 4 + 2 + 6);
  rk_lda(cpu, 0x01FF);
  rk_trb_at(cpu, rk_ea_dp(cpu, kBorrowTiles));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageTiles));
  rk_and_imm(cpu, 0x01FF);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kBorrowTiles));
  rk_stx_at(cpu, rk_ea_dp(cpu, kSecondPage));
  rk_clc(cpu);
  RK_RTL(0x03DCA1);
}

// $83:DC5D with 8-bit registers: LDX #$00, ORA $AC, CPY $08, TDC,
// CMP #$A0, ASL $F0, ASL $AC, PEA $A208, then the interpreter at the high
// byte of LDX #$1000.
RECOMP_ROUTINE(CODE_83DC5D_M1X1) {
  RK_ENTER(0x03DC5D, 2 + 4 + 4 + 2 + 2 + 6 + 6 + 5);
  rk_ldx(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0xAC));
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, 0x08)));
  rk_tdc(cpu);
  rk_cmp_m(cpu, cpu->a, 0xA0);
  rk_asl_at(cpu, rk_ea_dp(cpu, 0xF0));
  rk_asl_at(cpu, rk_ea_dp(cpu, 0xAC));
  rk_push16(cpu, 0xA208);  // PEA $A208
  RK_HAND_OVER(0x83DC6D);
}
