// The staged scene of match objects: its set-up (stage counter, sprite
// budget, the chain of match set-up routines, the ball, two pages of the
// second team, a palette script and two resource lists, the last one by a
// long jump whose RTL returns to the set-up's caller), the stage placement
// of the first team's players from the lists of bank $86, and four 8-bit
// entries that run a few steps before the interpreter goes on.
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "recomp/scene_sequencer/scene_steps.h"
#include "recomp/script/script_wram.h"
#include "port/wram/services.h"  // kFirstPlayerPage, kTeam2FirstPage

using namespace scene_sequencer_wram;
using namespace scene_steps;

namespace {

constexpr uint16_t kStagedScript = 0x908E;  // bank $81
constexpr uint16_t kStagedListA = 0x8BD7;   // bank $82
constexpr uint16_t kStagedListB = 0x8C36;
constexpr uint16_t kAwayFirstPage = 0x1100;
constexpr uint16_t kListEnd = 0x00FF;
constexpr uint16_t kStagedBallX = 0x0110;
constexpr uint16_t kStagedBallY = 0x00FF;
// Direct-page bytes that the 8-bit decodings of these bytes read.
constexpr uint8_t kDp8D = 0x8D, kDp5B = 0x5B;
constexpr uint16_t kAbs38AD = 0x38AD;  // read by the 8-bit placement's SBC

// $83:FD00 body. With an 8-bit accumulator LDA #$00 reads short and the
// interpreter goes on at $83:FD02, inside the 16-bit immediate.
uint32_t staged_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03FD00, 3 + 5 + 4 + 3 + 5 + 5 + 4 + 8);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x83FD02);
  rk_sta_at(cpu, rk_ea_abs(cpu, kStageCounter));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBaseLayout));  // the caller's D
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpWordD0));
  RK_JSL_RET(0xFD13, kCallee_83C67A, 8);
  RK_JSL_RET(0xFD17, kCallee_83C69A, 8);
  RK_JSL_RET(0xFD1B, kCallee_83C6E6, 8);
  RK_JSL_RET(0xFD1F, kCallee_83C94F, 8);
  RK_JSL_RET(0xFD23, kCallee_83CAB1, 8);
  RK_JSL_RET_WIDTHS(0xFD27, kCallee_8386F4, 0, 0, 3 + 5 + 5 + (3 + 3 + 5 + 3 + 5) * 2 + 8);
  rk_lda(cpu, kStagedBallY);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyY));
  // D is 0 here: the two set-ups before the ball reset leave it so.
  rk_ldx(cpu, kTeam2FirstPage);
  rk_lda(cpu, 0x0D68);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kStageWord02));
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kStageState));
  rk_ldx(cpu, kAwayFirstPage);
  rk_lda(cpu, 0x0708);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kStageWord02));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kStageState));
  RK_JSL_RET(0xFD4E, kCallee_8BCFAF, 8);
  RK_JSL_RET_WIDTHS(0xFD52, kCallee_8BD0FF, 0, 0, 3 + 8);
  rk_ldy(cpu, kStagedScript);
  RK_JSL_RET_WIDTHS(0xFD59, kCallee_80A31D, 0, 0, 3 + 8);
  rk_ldx(cpu, kStagedListA);
  RK_JSL_RET_WIDTHS(0xFD60, kCallee_80B527, 0, 0, 3 + 4);
  rk_ldx(cpu, kStagedListB);
  // The loader's RTL returns to this routine's caller.
  RK_JML_CALLEE(0x80, kCallee_80B527, 0x80B527);
}

// $83:FD6E body: the current stage placed again.
uint32_t stage_place(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03FD6E, 4 + 5 + 5 + 3 + 5 + 5 + 5 + 5 + 5 + 3 + 2);
  rk_phd(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_lda(cpu, kStagedBallX);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallCopyX));
  rk_stz_at(cpu, rk_ea_abs(cpu, kUpperSymbolSprite));
  rk_stz_at(cpu, rk_ea_abs(cpu, kLowerSymbolSprite));
  rk_stz_at(cpu, rk_ea_abs(cpu, present_objects::kAwayTeamSprite));
  // The eleven first-team pages cleared, D ending at $1000.
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  for (;;) {
    RK_BLOCK(0x03FD8B, 4 + 4 + 4 + 4 + 2 + 2 + 3 + 2 + 3 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kStageFrame));
    rk_stz_at(cpu, rk_ea_dp(cpu, kStagePlaced));
    rk_stz_at(cpu, rk_ea_dp(cpu, kStageAttr));
    rk_stz_at(cpu, rk_ea_dp(cpu, kStageWord54));
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_tcd(cpu);
    rk_cmp_m(cpu, cpu->a, kTeam2FirstPage);  // the clearing loop stops there
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03FD9E, 5 + 2 + 2 + 6 + 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStageCounter));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kStageWords));
  rk_sta_at(cpu, rk_ea_abs(cpu, kStageWord));
  rk_lda_at(cpu, rk_ea_longx(cpu, kStageLists));
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(0x03FDAF, 6 + 3 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kStageBank));
    rk_cmp_m(cpu, cpu->a, kListEnd);
    if (cpu->flag_z) {
      RK_BLOCK(0x03FDB8, 3);
      break;  // JMP $FDE2
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03FDBB, 3 + 2 + 3 + 2 + (6 + 4) * 3 + 3 + 4 + 7 + 2 + 2 + 3 + 2 + 3);
    rk_xba(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kFirstPlayerPage));
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kStageBank + 1));
    rk_sta_at(cpu, rk_ea_dp(cpu, kStageRecord));
    rk_lda_at(cpu, rk_ea_longx(cpu, kStageBank + 3));
    rk_sta_at(cpu, rk_ea_dp(cpu, kStageX));
    rk_lda_at(cpu, rk_ea_longx(cpu, kStageBank + 5));
    rk_sta_at(cpu, rk_ea_dp(cpu, kStageY));
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_dp(cpu, kStageFlag));
    rk_inc_at(cpu, rk_ea_dp(cpu, kStagePlaced));
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0007));
    rk_tax(cpu);
  }
  RK_BLOCK(0x03FDE2, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0x03FDE3);
}

// $83:FD6B body: the stage counter on by one, then the placement of
// $83:FD6E. With 8-bit registers the same bytes read as other
// instructions from $83:FD77 on (ORA (dp,X), PHP, TSB, INY, TCS among
// them): the interpreter goes on at $83:FD2D where their BPL branches, or
// at $83:FDB5 past the list compare.
uint32_t stage_next(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03FD6B, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kStageCounter));
  if (!cpu->flag_m) RK_JMP_CALLEE(kCallee_83FD6E, 0x83FD6E);
  // No 8-bit variant at $83:FD6E: the bytes run on here.
  RK_BLOCK(0x03FD6E, 4 + 4 + 4 + 2 + 6 + 3 + 5 + 2 + 2 + 4 + 4 + 4 + 2 + 3 + 3 * 4 + 2 + 2 + 2 + 6 + 2 + 2);
  rk_phd(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_lda(cpu, 0x0010);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kDp8D));
  rk_php(cpu);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kDp8D));
  rk_iny(cpu);
  rk_tcs(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kUpperSymbolSprite));
  rk_stz_at(cpu, rk_ea_abs(cpu, kLowerSymbolSprite));
  rk_stz_at(cpu, rk_ea_abs(cpu, present_objects::kAwayTeamSprite));
  rk_lda(cpu, 0x0000);
  rk_ora_at(cpu, rk_ea_dp(cpu, kDp5B));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStageFrame));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStagePlaced));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStageAttr));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStageWord54));
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kDp5B));
  rk_cmp_m(cpu, cpu->a, 0x00);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_HAND_OVER(0x83FD2D);  // BPL into the high byte of LDA #$00FF
  }
  RK_BLOCK(0x03FD9D, 4 + 2 + 2 + 2 + 5 + 4 + 5 + 2 + 5 + 2);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kAbs38AD));
  rk_inc_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kStageWords));
  rk_sta_at(cpu, rk_ea_abs(cpu, kStageWord));
  rk_lda_at(cpu, rk_ea_longx(cpu, kStageLists));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kStageBank));
  rk_cmp_m(cpu, cpu->a, kListEnd);
  RK_HAND_OVER(0x83FDB5);
}

// $83:FDE4 body (8-bit): the sprite-upload count cleared, D pushed, then
// the page's +$50 tested.
uint32_t object_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03FDE4, 4 + 3 + 2 + 3 + 3 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, kDp5B));
  rk_lda_at(cpu, rk_ea_dp(cpu, kStagePlaced));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03FE0D, 2 + 2 + 2 + 6 + 4 + 2);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, kDp5B));
    rk_ldx_at(cpu, rk_ea_abs(cpu, kMatch1E54));
    rk_cmp_x(cpu, cpu->x, 0x04);
    RK_HAND_OVER(0x83FE18);
  }
  RK_BLOCK(0x03FDF0, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStageWord54));
  rk_bit_imm(cpu, 0x80);
  RK_HAND_OVER(0x83FDF4);
}

// $83:FE94 body (8-bit): the record pointer in dp $98 on by 4 and the byte
// at $86:0001 + its old value loaded.
uint32_t record_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03FE94, 3 + 2 + 2 * 4 + 3 + 5);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStageRecord));
  rk_tax(cpu);
  for (int k = 0; k < 4; k++) rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStageRecord));
  rk_lda_at(cpu, rk_ea_longx(cpu, kStageBank + 1));
  RK_HAND_OVER(0x83FEA1);  // its steps end here: no step fills the two bytes before $83:FEA3
}

// $83:FF35 body (8-bit): bit 7 of A cleared.
uint32_t bit7_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03FF35, 2);
  rk_and_imm(cpu, 0x7F);
  RK_HAND_OVER(0x83FF37);
}

// $83:FF69 body (8-bit): the page's +$30 compared with 8.
uint32_t state_test(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03FF69, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStageState));
  rk_cmp_m(cpu, cpu->a, 0x08);
  RK_HAND_OVER(0x83FF6D);
}

}  // namespace

// $83:FD00: sets the match objects up for the staged scene.
RECOMP_ROUTINE(CODE_83FD00_M0X0) { return staged_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_83FD00_M1X1) { return staged_setup(cpu, __func__); }
// $83:FD6B: advances the stage and places its players.
RECOMP_ROUTINE(CODE_83FD6B_M0X0) { return stage_next(cpu, __func__); }
RECOMP_ROUTINE(CODE_83FD6B_M1X1) { return stage_next(cpu, __func__); }
// $83:FD6E: places the current stage's players again.
RECOMP_ROUTINE(bank_03_FD6E_M0X0) { return stage_place(cpu, __func__); }
// $83:FDE4: the stage-object entry with 8-bit registers.
RECOMP_ROUTINE(CODE_83FDE4_M1X1) { return object_entry(cpu, __func__); }
// $83:FE94: the record step with 8-bit registers.
RECOMP_ROUTINE(CODE_83FE94_M1X1) { return record_step(cpu, __func__); }
// $83:FF35: clears bit 7 of A with 8-bit registers.
RECOMP_ROUTINE(CODE_83FF35_M1X1) { return bit7_clear(cpu, __func__); }
// $83:FF69: compares the page's state byte with 8, 8-bit registers.
RECOMP_ROUTINE(CODE_83FF69_M1X1) { return state_test(cpu, __func__); }
