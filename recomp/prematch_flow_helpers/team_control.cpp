// The team-control choice: the option the kick-off choice settled ($19C8)
// decides which team carries the end bit (bit 15 of its control word) and
// which team page the match set-up marks ($11EA); the choosing team is the
// home team when $19B0 is 0, else the away team.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "recomp/match_passes/match_passes_wram_c.h"

namespace {

constexpr uint8_t kControlWord = 0xA4;  // +$A4 of a team page, through the direct page with X = the page
constexpr uint16_t kEndBit = 0x8000;
constexpr uint16_t kOptionOwnEnd = 0x0002;

// $83:BF54 body. At 8 bits CPY #$02 reads short and the interpreter goes
// on at $83:BF5E; option 0 runs natively at either width.
uint32_t apply_choice(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BF54, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, choice_states::kChoiceWord));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03BF87, 6);
    RK_JSR_RET(0xBF87, kCallee_83BF8E, 5 + 6);
    rk_stx_at(cpu, rk_ea_abs(cpu, kTeamPage));
    RK_RTS(0x03BF8D);
  }
  RK_BLOCK(0x03BF59, 6);
  RK_JSR_RET(0xBF59, kCallee_83BF9A, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kOptionOwnEnd);
  if (cpu->flag_x) RK_HAND_OVER(0x83BF5E);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03BF6E, 6);
    RK_JSR_RET(0xBF6E, kCallee_83BF8E, 4 + 3 + 5 + 3 + 5 + 2);
  } else {
    RK_BLOCK(0x03BF61, 3 + 5 + 2);
    rk_ldx(cpu, kTeam2Page);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
    if (!cpu->flag_z) {
      RK_BLOCK(0x03BF69, 3 + 3);
      rk_ldx(cpu, kTeam1Page);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03BF71, 4 + 3 + 4 + 3 + 5 + 2);
  }
  rk_lda_at(cpu, rk_ea_dpx(cpu, kControlWord));
  rk_ora_imm(cpu, kEndBit);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kControlWord));
  rk_lda(cpu, kTeam2Page);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03BF80, 3);
    rk_lda(cpu, kTeam1Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03BF83, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeamPage));
  RK_RTS(0x03BF86);
}

// $83:BF8E body: X := the choosing team's page, Y := $19B0. At 8 bits the
// immediates' high bytes read as ORA $B0AC, ORA $03F0,Y, ASL $AD60 and
// LDY $0D, and the bytes of $83:BF9A from $83:BF9D on follow: X is 0 on
// return.
uint32_t chooser_page(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BF8E, 3 + 5 + 2);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_abs(cpu, 0xB0AC));
    rk_ora_at(cpu, rk_ea_absy(cpu, kDispatchByte03F0));
    rk_ldx(cpu, 0x00);
    {
      const RkEa e = rk_ea_abs(cpu, 0xAD60);  // ASL $AD60
      if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
      else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
    }
    rk_ldy_at(cpu, rk_ea_dp(cpu, 0x0D));
    rk_and_imm(cpu, 0xFF);
    rk_adc_at(cpu, rk_ea_longx(cpu, 0x0DA48D));
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    rk_and_imm(cpu, 0xFF);
    rk_adc_at(cpu, rk_ea_longx(cpu, 0x0EA48D));
    RK_RTS(0x03BFAC);
  }
  rk_ldx(cpu, kTeam1Page);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03BF96, 3 + 6);
    rk_ldx(cpu, kTeam2Page);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03BF99, 6);
  RK_RTS(0x03BF99);
}

// $83:BF9A body: bit 15 cleared in both control words. At 8 bits AND #$FF
// reads short and the stores read as ADC $0D:A48D,X and ADC $0E:A48D,X:
// nothing is written.
uint32_t clear_ends(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BF9A, 2 * (5 + 3 + 5) + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    rk_adc_at(cpu, rk_ea_longx(cpu, 0x0DA48D));
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    rk_and_imm(cpu, 0xFF);
    rk_adc_at(cpu, rk_ea_longx(cpu, 0x0EA48D));
    RK_RTS(0x03BFAC);
  }
  rk_and_imm(cpu, (uint16_t)~kEndBit);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_and_imm(cpu, (uint16_t)~kEndBit);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_RTS(0x03BFAC);
}

}  // namespace

// $83:BF54: applies the settled kick-off option to the end bits and the chosen team page.
RECOMP_ROUTINE(bank_03_BF54_M0X0) { return apply_choice(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BF54_M1X1) { return apply_choice(cpu, __func__); }
// $83:BF8E: the choosing team's page in X.
RECOMP_ROUTINE(bank_03_BF8E_M0X0) { return chooser_page(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BF8E_M1X1) { return chooser_page(cpu, __func__); }
// $83:BF9A: clears the end bit of both teams.
RECOMP_ROUTINE(bank_03_BF9A_M0X0) { return clear_ends(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BF9A_M1X1) { return clear_ends(cpu, __func__); }
