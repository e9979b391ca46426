// The background text printer: a string of the cartridge (a VRAM address
// header, tile bytes, control bytes $FC-$FF) becomes tile-map words in the
// VRAM transfer queue, one queue entry per row; and a run writer that
// queues one value a given number of times.
#include "recomp/common/kit_extra.h"
#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"

// Queues the value in A X times (0 = 256) from the VRAM word address in Y,
// with 8-bit registers; the long jump into the close returns to our caller.
// $80:A00E with 8-bit registers.
RECOMP_ROUTINE(CODE_80A00E_M1X1) {
  RK_ENTER(0x00A00E, 3 + 3 + 8);
  rk_phx(cpu);
  rk_pha(cpu);
  RK_JSL_RET_WIDTHS(0xA010, kCallee_808DE8, 1, 1, 4 + 4 + 2);
  rk_pla(cpu);
  rk_plx(cpu);
  rk_txy(cpu);
  for (;;) {
    RK_BLOCK(0x00A017, 8);
    RK_JSL_RET_WIDTHS(0xA017, kCallee_808E17, 1, 1, 2 + 2);
    rk_dey(cpu);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A01E, 4);
  if (!cpu->flag_m || !cpu->flag_x) RK_HAND_OVER(0x80A01E);
  RK_JML(0x80, CODE_808E22_M1X1);
}

namespace {

// $80:A022 (attribute from A, new entry), $80:A02B (attribute from A, the
// entry opened last), $80:A031 (attribute $2300, new entry) and the body
// from $80:A03B. With 8-bit registers $80:A022 and $80:A031 hand over after
// their LDA #$01; $80:A02B runs the body with one-byte stores and loads,
// where the high byte $00 of each 16-bit immediate reads as BRK (passed
// over), as far as the header's CMP #$FC ($80:A04F) or the tile loop's
// CMP #$FF ($80:A072).
uint32_t print_text(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 3 + 3 + 4 + 3);
  if (entry == 0xA022) {
    rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
    rk_lda(cpu, 0x0001);
    if (cpu->flag_m) RK_HAND_OVER(0x80A026);  // LDA #$01 ends there
    rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpNewEntry));
    rk_branch_taken(cpu);
  } else if (entry == 0xA02B) {
    rk_stz_at(cpu, rk_ea_dp(cpu, kTextDpNewEntry));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
    rk_branch_taken(cpu);
  } else {
    rk_lda(cpu, 0x0001);
    if (cpu->flag_m) RK_HAND_OVER(0x80A033);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpNewEntry));
    rk_lda(cpu, 0x2300);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
  }
  RK_BLOCK(0x00A03B, 4 + 4 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kTextDpCursor));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTextDpNewEntry));
  bool header = !cpu->flag_z;
  if (!header) rk_branch_taken(cpu);
  for (;;) {
    if (header) {
      // A header: the VRAM address, an optional $FC for a column, then open.
      RK_BLOCK(0x00A041, 4 + 5 + 5 + 3 + 3 + 2);
      rk_ldx_at(cpu, rk_ea_dp(cpu, kTextDpCursor));
      rk_ldy_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_lda_at(cpu, rk_ea_absx(cpu, 0x0002));
      rk_and_imm(cpu, 0x00FF);
      rk_cmp_m(cpu, cpu->a, 0x00FC);  // (8-bit A: BRK, CMP #$FC, BRK)
      if (cpu->flag_m) RK_HAND_OVER(0x80A04F);
      if (cpu->flag_z) {
        RK_BLOCK(0x00A051, 2 + 3 + 3);
        rk_inx(cpu);
        rk_lda(cpu, 0x7E81);
        rk_branch_taken(cpu);
      } else {
        rk_branch_taken(cpu);
        RK_BLOCK(0x00A057, 3);
        rk_lda(cpu, 0x7E80);
      }
      RK_BLOCK(0x00A05A, 2 + 2 + 4 + 8);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_stx_at(cpu, rk_ea_dp(cpu, kTextDpCursor));
      RK_JSL_RET_WIDTHS(0xA05E, kCallee_808DEB, 0, 0, 4);
      rk_stz_at(cpu, rk_ea_dp(cpu, kTextDpNewEntry));
    }
    header = false;
    // One string byte.
    RK_BLOCK(0x00A064, 4 + 5 + 3 + 2 + 4 + 3 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kTextDpCursor));
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    rk_and_imm(cpu, 0x00FF);  // (8-bit A: AND #$FF, BRK)
    rk_inx(cpu);
    rk_stx_at(cpu, rk_ea_dp(cpu, kTextDpCursor));
    rk_cmp_m(cpu, cpu->a, 0x00FF);  // (8-bit A: CMP #$FF, BRK)
    if (cpu->flag_m) RK_HAND_OVER(0x80A072);
    if (cpu->flag_z) {
      RK_BLOCK(0x00A074, 4 + 8);
      rk_stz_at(cpu, rk_ea_dp(cpu, kTextDpBlank));
      RK_JSL_RET_WIDTHS(0xA076, kCallee_808E22, 0, 0, 6);
      RK_RTL(0xA07A);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A07B, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x00FE);
    if (cpu->flag_z) {
      RK_BLOCK(0x00A080, 8);
      RK_JSL_RET_WIDTHS(0xA080, kCallee_808E22, 0, 0, 3);
      rk_branch_taken(cpu);
      header = true;
      continue;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A086, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x00FD);
    if (cpu->flag_z) {
      RK_BLOCK(0x00A08B, 5 + 4 + 2 + 4 + 3);
      rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
      rk_sta_at(cpu, rk_ea_dp(cpu, kTextDpAttributeHigh));
      rk_inx(cpu);
      rk_stx_at(cpu, rk_ea_dp(cpu, kTextDpCursor));
      rk_branch_taken(cpu);
      continue;
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A095, 4 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kTextDpBlank));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00A099, 3);
      rk_lda(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00A09C, 4 + 8);
    rk_ora_at(cpu, rk_ea_dp(cpu, kTextDpAttribute));
    RK_JSL_RET_WIDTHS(0xA09E, kCallee_808E17, 0, 0, 3);
    rk_branch_taken(cpu);
  }
}

}  // namespace

// Prints the string at X with the attribute in A, in new queue entries.
// $80:A022.
RECOMP_ROUTINE(CODE_80A022_M0X0) { return print_text(cpu, __func__, 0xA022); }
RECOMP_ROUTINE(CODE_80A022_M1X1) { return print_text(cpu, __func__, 0xA022); }
// Prints the string at X (no header) into the queue entry opened last.
// $80:A02B.
RECOMP_ROUTINE(CODE_80A02B_M0X0) { return print_text(cpu, __func__, 0xA02B); }
RECOMP_ROUTINE(CODE_80A02B_M1X1) { return print_text(cpu, __func__, 0xA02B); }
// Prints the string at X with the attribute $2300.
// $80:A031.
RECOMP_ROUTINE(CODE_80A031_M0X0) { return print_text(cpu, __func__, 0xA031); }
RECOMP_ROUTINE(CODE_80A031_M1X1) { return print_text(cpu, __func__, 0xA031); }
