// The elapsed-time gauge of the match screen: a step from 0 to 21 that
// advances each time the elapsed time of the period passes the step's
// threshold, shown through three 2-bit characters at VRAM $5750, $5758 and
// $5760 whose graphics come from bank $9A. A cell goes to VRAM as one entry
// of the transfer queue; each clock drawing raises the pending word and
// each upload clears it.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kSpriteUploadCount
#include "recomp/match_clock/clock_gauge.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/script/script_wram.h"                      // kMatchClockTime
#include "recomp/team_presentation/team_presentation_wram.h"  // kMatchWordA8
#include "runtime/core/kit.h"

namespace {

using namespace clock_gauge;

// Direct-page scratch of the step and the upload (D = 0).
enum GaugeDp : uint8_t {
  kDpRowOffset = 0x00,  // word: the row's offset in the thresholds; then the upload's source bank
};

// EOR [dp],Y; DEX; STY $A4,X: a cell's LDY #$57xx and JSL read with an
// 8-bit index ($57, the pointer byte, then $CA $94 $A4).
void narrow_cell_call(CpuState *cpu, uint8_t pointer) {
  const uint16_t v = rk_rd_m(cpu, rk_ea_dpindly(cpu, pointer));
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, (uint8_t)v) : rk_eor16(cpu, cpu->a, v));
  rk_dex(cpu);
  rk_sty_at(cpu, rk_ea_dpx(cpu, 0xA4));
}

// ASL A; TAY; LDA #$009A: the upload's index and source bank.
void upload_index(CpuState *cpu) {
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda(cpu, kCellSourceBank);
}

// STA $00; LDA $E5C8,Y; PLY; LDX #$0010: the cell's source address, the
// VRAM address back in Y and the byte count.
void upload_source(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_lda_at(cpu, rk_ea_absy(cpu, kCellSources));
  rk_ply(cpu);
  rk_ldx(cpu, kCellBytes);
}

// $A4:9253 body.
uint32_t gauge_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249253, 3 + 5 + 5 + 5 + 5 + 3);
  rk_lda(cpu, 0xFFFF);
  if (cpu->flag_m) {
    // The first store's bytes read as SBC $16EC8D,X.
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x16EC8D))));
  } else {
    rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeShown1));
  }
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeShown2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeShown3));
  rk_stz_at(cpu, rk_ea_abs(cpu, kGaugeTarget1));
  rk_lda(cpu, kCell2Before);
  if (cpu->flag_m) RK_HAND_OVER(0xA49264);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeTarget2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kGaugeTarget3));
  rk_stz_at(cpu, rk_ea_abs(cpu, kGaugeStep));
  RK_RTL(0x926E);
}

// $A4:9434 body: every cell with its target, compared with nothing. With an
// 8-bit index the calls read as other instructions and nothing is queued.
uint32_t full_redraw(CpuState *cpu, const char *name) {
  const uint8_t m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x249434, 6);
  RK_JSR_RET_WIDTHS(0x9434, kCallee_A494E1, m, x, 5 + 3 + 8);
  if (cpu->flag_x) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget1));
    rk_ldy(cpu, kCellVram1);
    narrow_cell_call(cpu, 0x22);
    rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget2));
    rk_ldy(cpu, kCellVram2);
    narrow_cell_call(cpu, 0x22);
    rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget3));
    rk_ldy(cpu, kCellVram3);
    narrow_cell_call(cpu, 0x22);
    RK_RTL(0x9455);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget1));
  rk_ldy(cpu, kCellVram1);
  RK_JSL_RET(0x943D, kCallee_A494CA, 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget2));
  rk_ldy(cpu, kCellVram2);
  RK_JSL_RET(0x9447, kCallee_A494CA, 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget3));
  rk_ldy(cpu, kCellVram3);
  RK_JSL_RET(0x9451, kCallee_A494CA, 6);
  RK_RTL(0x9455);
}

// $A4:9456 body. Its early returns take the full redraw's RTL at $A4:9455.
uint32_t gauge_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249456, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugePending));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x24945B, 5 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchClockTime));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_cmp_x(cpu, cpu->y, 0x0002);
  if (cpu->flag_x) RK_HAND_OVER(0xA49463);
  if (cpu->flag_c) {
    RK_BLOCK(0x249466, 2 + 3);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kLaterPeriodRows));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24946A, 2 + 2 + 5 + 4 + 5 + 2 + 2 + 4 + 2 + 5 + 5 + 2);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kRowOffsets));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeStep));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpRowOffset));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kThresholds));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kElapsedTime));
  if (cpu->flag_c) {  // the threshold is not below the elapsed time yet
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x249481, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x249489, 5 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeStep));
  rk_set_am(cpu, cpu->flag_m ? rk_inc8(cpu, (uint8_t)cpu->a) : rk_inc16(cpu, cpu->a));
  rk_cmp_m(cpu, cpu->a, kStepLimit);
  if (!cpu->flag_c) {
    RK_BLOCK(0x249492, 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeStep));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249495, 6);
  RK_JSR(0x9495, kCallee_A494E1);
  RK_JMP_CALLEE(kCallee_A49498, 0xA49498);  // the return point is the display pass
done:
  RK_BLOCK(0x249455, 6);
  RK_RTL(0x9455);
}

// $A4:9498 body: each cell whose target differs from what was shown is
// shown and uploaded; the third runs on into the upload. With an 8-bit
// index the cells' calls read as other instructions, and the third one's
// bytes run into the upload's from its ASL A on.
uint32_t display_pass(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249498, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget1));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGaugeShown1));
  if (!cpu->flag_z) {
    RK_BLOCK(0x2494A0, 5 + 3 + 8);
    rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeShown1));
    rk_ldy(cpu, kCellVram1);
    if (cpu->flag_x) narrow_cell_call(cpu, 0x22);
    else RK_JSL(0x94A6, kCallee_A494CA);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2494AA, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget2));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGaugeShown2));
  if (!cpu->flag_z) {
    RK_BLOCK(0x2494B2, 5 + 3 + 8);
    rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeShown2));
    rk_ldy(cpu, kCellVram2);
    if (cpu->flag_x) narrow_cell_call(cpu, 0x22);
    else RK_JSL(0x94B8, kCallee_A494CA);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2494BC, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeTarget3));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kGaugeShown3));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x249455, 6);
    RK_RTL(0x9455);
  }
  RK_BLOCK(0x2494C4, 5 + 3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeShown3));
  rk_ldy(cpu, kCellVram3);
  if (!cpu->flag_x) RK_JMP_CALLEE(kCallee_A494CA, 0xA494CA);  // runs on into the upload
  {
    // EOR [$5A],Y takes the upload's PHY as its pointer byte.
    const uint16_t v = rk_rd_m(cpu, rk_ea_dpindly(cpu, 0x5A));
    rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, (uint8_t)v) : rk_eor16(cpu, cpu->a, v));
  }
  upload_index(cpu);
  if (cpu->flag_m) RK_HAND_OVER(0xA494CF);
  upload_source(cpu);  // its PLY pulls a byte that no PHY pushed
  RK_HAND_OVER(0xA494D8);
}

// $A4:94CA body: A = cell value, Y = VRAM word address.
uint32_t cell_upload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2494CA, 4 + 2 + 2 + 3 + 4 + 5 + 5 + 3 + 8);
  rk_phy(cpu);
  upload_index(cpu);
  if (cpu->flag_m) RK_HAND_OVER(0xA494CF);
  upload_source(cpu);
  RK_JSL_RET(0x94D9, kCallee_808E37, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kGaugePending));
  RK_RTL(0x94E0);
}

// $A4:94E1 body: the three cell values of the step.
uint32_t derive_targets(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2494E1, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kGaugeStep));
  rk_cmp_m(cpu, cpu->a, 0x0007);
  if (cpu->flag_m) RK_HAND_OVER(0xA494E6);
  if (cpu->flag_c) {
    RK_BLOCK(0x2494E9, 3);
    rk_lda(cpu, 0x0007);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x2494EC, 5 + 3 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeTarget1));
  rk_lda(cpu, kCell2Before);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kGaugeStep));
  rk_cmp_x(cpu, cpu->y, 0x0008);
  if (cpu->flag_x) RK_HAND_OVER(0xA494F7);
  if (cpu->flag_c) {
    RK_BLOCK(0x2494FA, 2 + 3 + 2);
    rk_tya(cpu);
    rk_cmp_x(cpu, cpu->y, 0x000F);
    if (cpu->flag_c) {
      RK_BLOCK(0x249500, 3);
      rk_lda(cpu, kCell2After);
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249503, 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeTarget2));
  rk_cmp_x(cpu, cpu->y, 0x000F);
  if (cpu->flag_c) {
    RK_BLOCK(0x24950B, 2 + 2 + 3 + 3);
    rk_tya(cpu);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x000E));
    rk_branch_taken(cpu);  // BRA
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x249512, 3);
    rk_lda(cpu, 0x0000);
  }
  RK_BLOCK(0x249515, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kGaugeTarget3));
  RK_RTS(0x9518);
}

}  // namespace

// $A4:9253: the gauge back to step 0, nothing shown yet.
RECOMP_ROUTINE(CODE_A49253_M0X0) { return gauge_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49253_M1X1) { return gauge_reset(cpu, __func__); }
// $A4:9434: upload all three cells of the current step.
RECOMP_ROUTINE(CODE_A49434_M0X0) { return full_redraw(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49434_M0X1) { return full_redraw(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49434_M1X1) { return full_redraw(cpu, __func__); }
// $A4:9456: once per play frame, advance past a passed threshold.
RECOMP_ROUTINE(CODE_A49456_M0X0) { return gauge_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49456_M1X1) { return gauge_step(cpu, __func__); }
// $A4:9498: upload the cells that changed.
RECOMP_ROUTINE(CODE_A49498_M0X0) { return display_pass(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49498_M0X1) { return display_pass(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49498_M1X1) { return display_pass(cpu, __func__); }
// $A4:94CA: queue one cell's graphics for VRAM.
RECOMP_ROUTINE(CODE_A494CA_M0X0) { return cell_upload(cpu, __func__); }
RECOMP_ROUTINE(CODE_A494CA_M1X1) { return cell_upload(cpu, __func__); }
// $A4:94E1: the three cell values of the current step.
RECOMP_ROUTINE(bank_24_94E1_M0X0) { return derive_targets(cpu, __func__); }
RECOMP_ROUTINE(bank_24_94E1_M0X1) { return derive_targets(cpu, __func__); }
RECOMP_ROUTINE(bank_24_94E1_M1X1) { return derive_targets(cpu, __func__); }
