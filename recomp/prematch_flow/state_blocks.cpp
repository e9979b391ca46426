// The state blocks of the scene's animated tiles: the set-up of the block
// that the match setting $1E4C selects ($83:A97E, the second block's
// $83:A9F6), the event delay picker ($83:A9EB), the per-frame update
// ($83:AA4C) with its two countdowns ($83:AA61, $83:AA6E), and the 8-bit
// entries $83:A948, $83:A95B, $83:A98E and $83:AA00.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

namespace {

using namespace state_blocks;

// The set-up loop's step: LDA $18; CLC; ADC #$0002; STA $18; CMP #end.
void next_slot_offset(CpuState *cpu, uint16_t end) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpSlotOffset));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0002));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSlotOffset));
  rk_cmp_m(cpu, cpu->a, end);
}

// STZ $18; LDA #$009A; STA $00: the slot offset and the transfers' bank.
void transfer_bank_first_slot(CpuState *cpu) {
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpSlotOffset));
  rk_lda(cpu, 0x009A);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTransferBank));
}

// $83:A97E body: both +$1E words cleared, then the block by $1E4C. With
// 8-bit registers the compare with 1 reads short and the interpreter goes
// on at $83:A98B; a setting of 0 continues in the second block's set-up at
// either width.
uint32_t setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03A97E, 5 + 5 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBandResetHold));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBandHalfHeight));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $A9F6
    RK_JMP_CALLEE(kCallee_83A9F6, 0x83A9F6);
  }
  RK_BLOCK(0x03A989, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x83A98B);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $A9E7
    goto done;
  }
  RK_BLOCK(0x03A98E, 3 + 5 + 5 + 5 + 8);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstStepDelay));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFirstCyclePos));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFirstCycleDir));
  RK_JSL_RET(0xA99A, kCallee_A496A1, 2 * 5 + 3 * 3 + 10 * 5 + 5 + 3 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFirstSlot0));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFirstSlot4));
  rk_lda(cpu, 0x0007);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot1));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot9));
  rk_lda(cpu, 0x0004);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot3));
  rk_lda(cpu, 0x0007);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot5));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot7));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot6));
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstSlot8));
  transfer_bank_first_slot(cpu);
  do {  // all ten slots show the set-up picture
    RK_BLOCK(0x03A9CC, 5 + 4 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kFirstSetupPicture));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpSlotOffset));
    RK_JSR_RET(0xA9D1, kCallee_83AE5A, 4 + 2 + 3 + 4 + 3 + 2);
    next_slot_offset(cpu, 0x0014);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x03A9E1, 6);
  RK_JSR_RET(0xA9E1, kCallee_83A9EB, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFirstEventTimer));
done:
  RK_BLOCK(0x03A9E7, 6);
  RK_RTL(0xA9E7);
}

// $83:A9F6 body: the second block's set-up. With 8-bit registers LDA #$01
// reads short and the interpreter goes on at $83:A9F8.
uint32_t setup_second(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03A9F6, 3 + 5 + 5 + 5 + 8);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x83A9F8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondStepDelay));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSecondCyclePos));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSecondCycleDir));
  RK_JSL_RET(0xAA02, kCallee_A496A1, 5 + 3 + 7 * 5 + 4 + 3 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSecondSlot0));
  rk_lda(cpu, 0x0009);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondSlot1));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondSlot2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondSlot3));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondSlot4));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondSlot5));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondSlot6));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondSlot7));
  transfer_bank_first_slot(cpu);
  do {  // all eight slots show the set-up picture
    RK_BLOCK(0x03AA28, 5 + 4 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSecondSetupPicture));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpSlotOffset));
    RK_JSR_RET(0xAA2D, kCallee_83AE40, 4 + 2 + 3 + 4 + 3 + 2);
    next_slot_offset(cpu, 0x0010);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x03AA3D, 6);
  RK_JSR_RET(0xAA3D, kCallee_83A9EB, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondEventTimer));
  RK_RTL(0xAA43);
}

// $83:AA4C body. With 8-bit registers the compare with 1 reads short and
// the interpreter goes on at $83:AA51.
uint32_t update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03AA4C, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_x(cpu, cpu->y, 0x0001);
  if (cpu->flag_x) RK_HAND_OVER(0x83AA51);
  if (cpu->flag_z) {  // no animation in this layout: the window step only
    rk_branch_taken(cpu);  // BEQ $AA47
    RK_BLOCK(0x03AA47, 8);
    RK_JSL_RET(0xAA47, kCallee_A496DA, 6);
    RK_RTL(0xAA4B);
  }
  RK_BLOCK(0x03AA54, 6);
  RK_JSR_RET(0xAA54, kCallee_83AA61, 8);
  RK_JSL_RET(0xAA57, kCallee_A496DA, 6);
  RK_JSR_RET(0xAA5B, kCallee_83AA6E, 2);
  if (!cpu->flag_n) {  // the step delay has not run out
    RK_BLOCK(0x03AA60, 6);
    RK_RTL(0xAA60);
  }
  rk_branch_taken(cpu);  // BMI $AA7B
  RK_BLOCK(0x03AA7B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelHold));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto refused;
  }
  RK_BLOCK(0x03AA80, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto refused;
  }
  RK_BLOCK(0x03AA88, 3 + 4 + 5 + 2);
  rk_lda(cpu, 0x009A);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTransferBank));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $AA96: the first block's step
    RK_JMP_CALLEE(kCallee_83AA96, 0x83AA96);
  }
  RK_BLOCK(0x03AA92, 3);
  RK_JMP_CALLEE(kCallee_83ACCF, 0x83ACCF);
refused:
  RK_BLOCK(0x03AA95, 6);
  RK_RTL(0xAA95);
}

}  // namespace

// $83:A948 (8-bit only): the 8-bit palette entry $8B:8DD4, then LDA #$01
// and the interpreter at $83:A94E.
RECOMP_ROUTINE(CODE_83A948_M1X1) {
  RK_ENTER(0x03A948, 8);
  RK_JSL_RET_WIDTHS(0xA948, kCallee_8B8DD4, 1, 1, 2);
  rk_lda(cpu, 0x0001);
  RK_HAND_OVER(0x83A94E);
}

// $83:A95B (8-bit only): both blocks counted down by bytes; a step delay
// that goes negative loads the transfer bank and the interpreter goes on
// at the high byte of that load.
RECOMP_ROUTINE(CODE_83A95B_M1X1) {
  RK_ENTER(0x03A95B, 6 + 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFirstEventTimer));
  rk_dec_at(cpu, rk_ea_abs(cpu, kFirstStepDelay));
  if (cpu->flag_n) {
    RK_BLOCK(0x03A963, 2);
    rk_lda(cpu, 0x009A);
    RK_HAND_OVER(0x83A965);
  }
  rk_branch_taken(cpu);  // BPL $A96C
  RK_BLOCK(0x03A96C, 6 + 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSecondEventTimer));
  rk_dec_at(cpu, rk_ea_abs(cpu, kSecondStepDelay));
  if (cpu->flag_n) {
    RK_BLOCK(0x03A974, 2);
    rk_lda(cpu, 0x009A);
    RK_HAND_OVER(0x83A976);
  }
  rk_branch_taken(cpu);  // BPL $A97D
  RK_BLOCK(0x03A97D, 6);
  RK_RTL(0xA97D);
}

// $83:A97E: set-up of the block the match setting selects.
RECOMP_ROUTINE(CODE_83A97E_M0X0) { return setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_83A97E_M1X1) { return setup(cpu, __func__); }

// $83:A98E (8-bit only): the first block's set-up tail reads LDA #$01,
// then the interpreter at $83:A990.
RECOMP_ROUTINE(CODE_83A98E_M1X1) {
  RK_ENTER(0x03A98E, 2);
  rk_lda(cpu, 0x0001);
  RK_HAND_OVER(0x83A990);
}

// $83:A9EB: the event delay picked by the frame counter's low three bits.
RECOMP_ROUTINE(bank_03_A9EB_M0X0) {
  RK_ENTER(0x03A9EB, 4 + 3 + 2 + 2 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpFrameCounter));
  rk_and_imm(cpu, 0x0007);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kEventDelays));
  RK_RTS(0xA9F5);
}

// $83:A9F6: set-up of the second block.
RECOMP_ROUTINE(CODE_83A9F6_M0X0) { return setup_second(cpu, __func__); }
RECOMP_ROUTINE(CODE_83A9F6_M1X1) { return setup_second(cpu, __func__); }

// $83:AA00 (8-bit only): the bytes in the middle of the second block's
// set-up read with 8-bit registers, as far as $83:AA0B.
RECOMP_ROUTINE(bank_03_AA00_M1X1) {
  RK_ENTER(0x03AA00, 4 + 4 + 6 + 3 + 2 + 2);
  rk_plx(cpu);
  rk_ora_at(cpu, rk_ea_dpx(cpu, 0x22));
  rk_lda_at(cpu, rk_ea_dpxind(cpu, 0x96));
  rk_ldy_at(cpu, rk_ea_dp(cpu, 0x9C));
  rk_cmp_x(cpu, cpu->x, 0x15);
  rk_lda(cpu, 0x0009);
  RK_HAND_OVER(0x83AA0B);
}

// $83:AA4C: the per-frame update of the state blocks.
RECOMP_ROUTINE(CODE_83AA4C_M0X0) { return update(cpu, __func__); }
RECOMP_ROUTINE(CODE_83AA4C_M1X1) { return update(cpu, __func__); }

// $83:AA61: the active block's event timer counts down.
RECOMP_ROUTINE(bank_03_AA61_M0X0) {
  RK_ENTER(0x03AA61, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03AA6A, 8 + 6);
    rk_dec_at(cpu, rk_ea_abs(cpu, kSecondEventTimer));
    RK_RTS(0xAA6D);
  }
  RK_BLOCK(0x03AA66, 8 + 6);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFirstEventTimer));
  RK_RTS(0xAA69);
}

// $83:AA6E: the active block's step delay counts down; the flags of the
// decrement go back to the caller.
RECOMP_ROUTINE(bank_03_AA6E_M0X0) {
  RK_ENTER(0x03AA6E, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03AA77, 8 + 6);
    rk_dec_at(cpu, rk_ea_abs(cpu, kSecondStepDelay));
    RK_RTS(0xAA7A);
  }
  RK_BLOCK(0x03AA73, 8 + 6);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFirstStepDelay));
  RK_RTS(0xAA76);
}
