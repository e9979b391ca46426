// The team-panel player line: the booking count of the panel player, his
// name rows at the panel's place, and his picture graphics, label tiles and
// booking marks, all queued for video memory.
#include "recomp/common/kit_extra.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

// $80:CB6B: $16C2 := the sum of the two 4-bit halves of the low byte of A
// (SquadRecord byte 7); D+$18 := the low half; carry clear.
RECOMP_ROUTINE(bank_00_CB6B_M0X0) {
  RK_ENTER(0x00CB6B, 3 + 4 + 3 + 4 + 5 + 2 + 2 + 2 + 2 + 2 + 4 + 5 + 6);
  rk_and_imm(cpu, 0x00FF);
  rk_pha(cpu);
  rk_and_imm(cpu, 0x000F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpUpper));
  rk_pla(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPanelDpUpper));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelBookings));
  RK_RTS(0xCB7F);
}

namespace {

// $80:CB80 body: build the panel player's name rows, then run on into the
// rows' queueing $80:CB8E with the left or right panel's VRAM address. With
// 8-bit index registers each LDY immediate ends after its low byte and the
// high byte $5B reads as TCD.
uint32_t name_rows(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x00CB80, 6);
  RK_JSR_RET_WIDTHS(0xCB80, kCallee_80CBB6, m, x, (x ? 2 + 2 : 3) + (m ? 4 : 5) + 2);
  rk_ldy(cpu, kPanelNameLeft);
  if (x) rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelSide));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00CB8B, x ? 2 + 2 : 3);
    rk_ldy(cpu, kPanelNameRight);
    if (x) rk_tcd(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_JMP_CALLEE(kCallee_80CB8E, 0x80CB8E);
}

// $80:CC8B body: the picture index from byte +$31 of the player's page, 32
// bytes of its graphics from bank $9A, then one entry of the label's two
// tile words and the three booking-mark words. With 8-bit registers the
// interpreter goes on at the $00 after AND #$03.
uint32_t picture_line(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CC8B, cpu->flag_m ? 4 + 4 + 3 + 2 : 5 + 5 + 3 + 3 + 2 + 5 + 3 + 4 + 5 + 3 + 3 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPanelPage));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPagePictureWord));
  rk_xba(cpu);
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_m) RK_HAND_OVER(0x80CC93);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelScratch));
  rk_lda(cpu, kPanelPictureBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpSource));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelSide));
  rk_ldy(cpu, kPanelPictureLeft);
  rk_ldx(cpu, kPanelLabelLeft);
  rk_bit_imm(cpu, 0x0002);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00CCAB, 3 + 3);
    rk_ldy(cpu, kPanelPictureRight);
    rk_ldx(cpu, kPanelLabelRight);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00CCB1, 4 + 5 + 5 + 5 + 4 + 3 + 8);
  rk_phy(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelScratch));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanelPictureTable));
  rk_ply(cpu);
  rk_phx(cpu);
  rk_ldx(cpu, kPanelPictureBytes);
  RK_JSL_RET_WIDTHS(0xCCBD, kCallee_808E37, 0, 0, 5 + 8);
  rk_ply(cpu);
  RK_JSL_RET_WIDTHS(0xCCC2, kCallee_808DE8, 0, 0, 5 + 2 + 2 + 2 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelLabel));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanelLabelTable));
  RK_JSL_RET_WIDTHS(0xCCCF, kCallee_808E17, 0, 0, 5 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanelLabelTable + 2));
  RK_JSL_RET_WIDTHS(0xCCD6, kCallee_808E17, 0, 0, 6);
  RK_JSR_RET_WIDTHS(0xCCDA, kCallee_80CCE2, 0, 0, 8);
  RK_JSL_RET_WIDTHS(0xCCDD, kCallee_808E22, 0, 0, 6);
  RK_RTL(0xCCE1);
}

}  // namespace

// $80:CB80: queue the panel player's name (two rows of tall characters).
RECOMP_ROUTINE(CODE_80CB80_M0X0) { return name_rows(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CB80_M1X1) { return name_rows(cpu, __func__); }
// $80:CC8B: queue the panel player's picture, label and booking marks.
RECOMP_ROUTINE(CODE_80CC8B_M0X0) { return picture_line(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CC8B_M1X1) { return picture_line(cpu, __func__); }
