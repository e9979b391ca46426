// The marking scan: a player whose kind bits are 3 becomes the marked slot
// of the nearest opponent (by the zone line along pitch y) among the first
// run of the other side's outfield players of kind 1.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_team.h"
#include "recomp/kinematics/kinematics_wram.h"

namespace {

// $80:D4C5 body: D = the caller's page. With an 8-bit accumulator AND #$0003
// reads as AND #$03 and a BRK, where the interpreter goes on.
uint32_t marking(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D4C5, cpu->flag_m ? 3 + 2 + 8 : 4 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageKind));
  rk_and_imm(cpu, 0x0003);
  // Past this point the accumulator is 16 bits wide, so the word loads and compares below need no
  // 8-bit form.
  if (cpu->flag_m) RK_HAND_OVER(0x80D4C9);
  rk_cmp16(cpu, cpu->a, 0x0003);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D4B4, 6);
    RK_RTL(0xD4B4);
  }
  RK_BLOCK(0x00D4CF, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageControl));
  rk_bit_imm(cpu, 0x1000);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00D4B4, 6);
    RK_RTL(0xD4B4);
  }
  RK_BLOCK(0x00D4D6, 2 + 2 + 4 + 5 + 2 + 5 + 3 + 5 + 3 + 5);
  // X holds the caller's page for the whole scan while D walks the opponents, so absolute,X reads
  // reach the caller and direct-page reads the candidate.
  rk_tdc(cpu);
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kPageOtherTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kAbsRecordFirst));
  rk_tcd(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMarkBestPage));
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMarkBestDistance));
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMarkPagesLeft));
  for (;;) {
    RK_BLOCK(0x00D4ED, 4 + 2);
    // One word load serves two tests: zero skips the page, though it still counts as one of the
    // ten, and XBA then brings the kind byte at +$31 down. $0130 becomes $3001, and its low bits
    // give kind 1.
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageActive));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00D4F1, 3 + 3 + 2 + 2);
      rk_xba(cpu);
      rk_and_imm(cpu, 0x0003);
      rk_dec_a(cpu);
      // Another kind ends the scan instead of skipping the page; the best page found so far still
      // counts.
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        break;
      }
      RK_BLOCK(0x00D4F8, 4 + 3 + 5 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPageControl));
      rk_and_imm(cpu, 0x000F);
      // A candidate already carrying the caller's slot loses it here, before the choice, so the
      // slot does not stay on an opponent that is no longer nearest.
      rk_cmp_at(cpu, rk_ea_absx(cpu, kAbsSlot));
      if (cpu->flag_z) {
        RK_BLOCK(0x00D502, 3 + 7);
        rk_lda(cpu, 0x000F);
        RkEa control = rk_ea_dp(cpu, kPageControl);
        rk_wr16_rmw(cpu, control, rk_trb16(cpu, cpu->a, rk_rd16(cpu, control)));
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00D507, 4 + 2 + 5 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPageFlags));
      // The flag bit goes into the carry, which the following load leaves alone. With reference
      // 300 and offset 40 the line is 260 when the bit is set, 340 when clear.
      rk_lsr_a(cpu);
      rk_lda_at(cpu, rk_ea_abs(cpu, kZoneLineY));
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x00D514, 2 + 4);
        rk_sec(cpu);
        rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kPageZoneOffset))));
      } else {
        RK_BLOCK(0x00D50F, 2 + 4 + 3);
        rk_clc(cpu);
        rk_adc_at(cpu, rk_ea_dp(cpu, kPageZoneOffset));
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00D517, 2 + 5 + 2);
      rk_sec(cpu);
      rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, rk_rd16(cpu, rk_ea_absx(cpu, kAbsPitchY))));
      if (cpu->flag_n) {
        RK_BLOCK(0x00D51D, 3 + 2);
        rk_set_a16(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
        rk_inc_a(cpu);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00D521, 4 + 2);
      // LDY only sets the sign flag; A keeps the distance. Subtracting a bias of -16 turns 40 into
      // 56, making this candidate less likely to win.
      rk_ldy_at(cpu, rk_ea_dp(cpu, kPageZoneBias));
      if (cpu->flag_n) {
        RK_BLOCK(0x00D525, 2 + 4);
        rk_sec(cpu);
        rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dp(cpu, kPageZoneBias))));
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x00D528, 5 + 2);
      // The compare is unsigned and strict, so on a tie the earlier page stays.
      rk_cmp_at(cpu, rk_ea_abs(cpu, kMarkBestDistance));
      if (!cpu->flag_c) {
        RK_BLOCK(0x00D52D, 5 + 2 + 5);
        // The distance must be stored first, because TDC overwrites A.
        rk_sta_at(cpu, rk_ea_abs(cpu, kMarkBestDistance));
        rk_tdc(cpu);
        rk_sta_at(cpu, rk_ea_abs(cpu, kMarkBestPage));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00D534, 2 + 2 + 3 + 2 + 8 + 2);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0100));
    rk_tcd(cpu);
    rk_dec_at(cpu, rk_ea_abs(cpu, kMarkPagesLeft));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00D53F, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMarkBestPage));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00D544, 5 + 2);
    // A caller that is the restart player or the pending phase's page assigns no mark, though its
    // old one may already be cleared.
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kRestartPlayer)));
    if (!cpu->flag_z) {
      RK_BLOCK(0x00D549, 5 + 2);
      rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kPendingPhasePage)));
      if (!cpu->flag_z) {
        RK_BLOCK(0x00D54E, 2 + 4 + 3 + 5 + 4);
        // A still holds the best page, as the CPX tests leave it alone.
        rk_tcd(cpu);
        rk_lda_at(cpu, rk_ea_dp(cpu, kPageControl));
        // Only the low four bits are replaced: $0203 with slot 7 becomes $0207. A slot above 15
        // would spill into the other bits.
        rk_and_imm(cpu, 0xFFF0);
        rk_ora_at(cpu, rk_ea_absx(cpu, kAbsSlot));
        rk_sta_at(cpu, rk_ea_dp(cpu, kPageControl));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00D559, 2 + 2 + 6);
  // D returns to the caller's page; the early exits above never moved it.
  rk_txa(cpu);
  rk_tcd(cpu);
  RK_RTL(0xD55B);
}

}  // namespace

// $80:D4C5: D = the caller's page.
RECOMP_ROUTINE(CODE_80D4C5_M0X0) { return marking(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D4C5_M1X1) { return marking(cpu, __func__); }
