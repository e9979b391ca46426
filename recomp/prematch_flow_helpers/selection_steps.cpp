// The pad-driven choice steps of the pre-match flow: the two-way step
// ($83:BFAD) and its confirm ($83:BFE3), the three-way step ($83:C02B, with
// the computer's step $83:BFEE-$83:C023 and the human confirm
// $83:C0A1-$83:C0AB), the computer's delay ($83:C024), the choice's set
// ($83:C08C) and the pointer's place ($83:C098).
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "recomp/team_panels/team_panels_wram.h"

namespace {

using namespace choice_steps;
using choice_states::kChoiceConfirm;
using choice_states::kChoiceWord;
using choice_states::kComputerChoice;
using choice_states::kComputerCount;
using choice_states::kSecondChoice;

constexpr uint16_t kMoveSound = 0x0039, kConfirmSound = 0x003A;

// $83:BFAD body (16-bit): the chooser's pad; A confirms (on into $83:BFE3),
// Up or Down toggles the two-way choice and moves the ball.
uint32_t two_way(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BFAD, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $BFBC
    RK_BLOCK(0x03BFBC, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressed));
    rk_bit_imm(cpu, 0x0080);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // BNE $BFE3
      RK_JMP_CALLEE(kCallee_83BFE3, 0x83BFE3);
    }
  } else {
    RK_BLOCK(0x03BFB2, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPad2Pressed));
    rk_bit_imm(cpu, 0x0080);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // BNE $BFE3
      RK_JMP_CALLEE(kCallee_83BFE3, 0x83BFE3);
    }
    RK_BLOCK(0x03BFBA, 3);  // BRA $BFC4
  }
  RK_BLOCK(0x03BFC4, 3 + 2);
  rk_and_imm(cpu, 0x0C00);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $BFE2
    RK_BLOCK(0x03BFE2, 6);
    RK_RTS(0xBFE2);
  }
  RK_BLOCK(0x03BFC9, 3 + 8);
  rk_lda(cpu, kMoveSound);
  RK_JSL_RET(0xBFCC, kCallee_80BF05, 5 + 2 + 3 + 6 + 2 + 2 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowTossCall));
  rk_inc_a(cpu);
  rk_and_imm(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTossCall));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kBallYByOption));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  RK_RTS(0xBFE2);
}

// With 8-bit registers: byte loads and BIT #$80, then the interpreter at
// $83:BFB7 (pad 2) or $83:BFC1 (pad 1).
uint32_t two_way_8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BFAD, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $BFBC
    RK_BLOCK(0x03BFBC, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressed));
    rk_bit_imm(cpu, 0x80);
    RK_HAND_OVER(0x83BFC1);
  }
  RK_BLOCK(0x03BFB2, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPad2Pressed));
  rk_bit_imm(cpu, 0x80);
  RK_HAND_OVER(0x83BFB7);
}

}  // namespace

// $83:BFAD: the two-way choice step for the side $19B0 names.
RECOMP_ROUTINE(bank_03_BFAD_M0X0) { return two_way(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BFAD_M1X1) { return two_way_8(cpu, __func__); }

// $83:BFE3: the confirm sound and one more confirmation of the screen.
RECOMP_ROUTINE(bank_03_BFE3_M0X0) {
  RK_ENTER(0x03BFE3, 3 + 8);
  rk_lda(cpu, kConfirmSound);
  RK_JSL_RET(0xBFE6, kCallee_80BF05, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFlowConfirmCount));
  RK_RTS(0xBFED);
}
// With 8-bit registers LDA #$003A reads as LDA #$3A: the interpreter goes
// on at $83:BFE5.
// $83:BFE3 with 8-bit registers.
RECOMP_ROUTINE(bank_03_BFE3_M1X1) {
  RK_ENTER(0x03BFE3, 2);
  rk_lda(cpu, 0x3A);
  RK_HAND_OVER(0x83BFE5);
}

// $83:C024: the computer's delay, five frames (Y = 4).
RECOMP_ROUTINE(bank_03_C024_M0X0) {
  RK_ENTER(0x03C024, 3 + 5);
  rk_ldy(cpu, 0x0004);
  rk_sty_at(cpu, rk_ea_abs(cpu, kComputerDelay));
  RK_RTS(0xC02A);
}

// $83:C02B: the three-way choice step. A side whose control word has bit 1
// set is chosen for by the computer ($83:BFEE); else A confirms, Up (first)
// or Down moves the choice with wrap, option 0 skipped while $19BA is set.
RECOMP_ROUTINE(bank_03_C02B_M0X0) {
  RK_ENTER(0x03C02B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $C040
    RK_BLOCK(0x03C040, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    rk_bit_imm(cpu, 0x0002);
    if (!cpu->flag_z) {
      RK_BLOCK(0x03C048, 3);  // JMP $BFEE
      goto computer;
    }
    rk_branch_taken(cpu);  // BEQ $C04B
    RK_BLOCK(0x03C04B, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressed));
  } else {
    RK_BLOCK(0x03C030, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
    rk_bit_imm(cpu, 0x0002);
    if (!cpu->flag_z) {
      RK_BLOCK(0x03C038, 3);  // JMP $BFEE
      goto computer;
    }
    rk_branch_taken(cpu);  // BEQ $C03B
    RK_BLOCK(0x03C03B, 5 + 3);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPad2Pressed));
    rk_branch_taken(cpu);  // BRA $C04E
  }
  RK_BLOCK(0x03C04E, 3 + 2);
  rk_bit_imm(cpu, 0x0080);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03C053, 3);  // JMP $C0A1: the human confirm
    RK_BLOCK(0x03C0A1, 3 + 8);
    rk_lda(cpu, kConfirmSound);
    RK_JSL_RET(0xC0A4, kCallee_80BF05, 8 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kChoiceConfirm));
    RK_RTS(0xC0AB);
  }
  rk_branch_taken(cpu);  // BEQ $C056
  RK_BLOCK(0x03C056, 3 + 2);
  rk_bit_imm(cpu, 0x0800);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $C061: up
    RK_BLOCK(0x03C061, 3 + 3);
    rk_lda(cpu, 0xFFFF);
    rk_branch_taken(cpu);  // BRA $C069
  } else {
    RK_BLOCK(0x03C05B, 3 + 2);
    rk_bit_imm(cpu, 0x0400);
    if (cpu->flag_z) {
      RK_BLOCK(0x03C060, 6);
      RK_RTS(0xC060);
    }
    rk_branch_taken(cpu);  // BNE $C066: down
    RK_BLOCK(0x03C066, 3);
    rk_lda(cpu, 0x0001);
  }
  RK_BLOCK(0x03C069, 2 + 5 + 2);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $C077
    goto two;
  }
  RK_BLOCK(0x03C06F, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSecondChoice));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $C07C
    goto wrap;
  }
  RK_BLOCK(0x03C074, 2 + 2);
  rk_tax(cpu);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $C07C
    goto wrap;
  }
two:
  RK_BLOCK(0x03C077, 3 + 3);
  rk_lda(cpu, 0x0002);
  rk_branch_taken(cpu);  // BRA $C08C
  RK_JMP_CALLEE(kCallee_83C08C, 0x83C08C);
wrap:
  RK_BLOCK(0x03C07C, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $C08C
    RK_JMP_CALLEE(kCallee_83C08C, 0x83C08C);
  }
  RK_BLOCK(0x03C081, 3 + 5 + 2);
  rk_lda(cpu, 0x0000);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kSecondChoice));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $C08C
    RK_JMP_CALLEE(kCallee_83C08C, 0x83C08C);
  }
  RK_BLOCK(0x03C089, 3);
  rk_lda(cpu, 0x0001);
  RK_JMP_CALLEE(kCallee_83C08C, 0x83C08C);  // runs on into the choice's set

computer:
  // $83:BFEE-$83:C023: the computer's step, a move every five frames.
  RK_BLOCK(0x03BFEE, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kComputerDelay));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $C023
    RK_BLOCK(0x03C023, 6);
    RK_RTS(0xC023);
  }
  RK_BLOCK(0x03BFF3, 6);
  RK_JSR_RET(0xBFF3, kCallee_83C024, 2 + 5 + 3 + 3 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0001));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    RK_BLOCK(0x03C002, 3 + 5 + 2);
    rk_lda(cpu, 0x0000);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kSecondChoice));
    if (!cpu->flag_z) {
      RK_BLOCK(0x03C00A, 3);
      rk_lda(cpu, 0x0001);
    } else {
      rk_branch_taken(cpu);  // BEQ $C00D
    }
  } else {
    rk_branch_taken(cpu);  // BCC $C00D
  }
  RK_BLOCK(0x03C00D, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  RK_JSR_RET(0xC010, kCallee_83C08C, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kComputerChoice));
  if (cpu->flag_z) {
    RK_BLOCK(0x03C01B, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kComputerCount));
    if (cpu->flag_n) {
      RK_BLOCK(0x03C020, 8);
      rk_inc_at(cpu, rk_ea_abs(cpu, kChoiceConfirm));
    } else {
      rk_branch_taken(cpu);  // BPL $C023
    }
  } else {
    rk_branch_taken(cpu);  // BNE $C023
  }
  RK_BLOCK(0x03C023, 6);
  RK_RTS(0xC023);
}

// With 8-bit registers: byte loads and BIT #$02, then the interpreter at
// $83:C035 (team 2) or $83:C045 (team 1).
// $83:C02B with 8-bit registers.
RECOMP_ROUTINE(bank_03_C02B_M1X1) {
  RK_ENTER(0x03C02B, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $C040
    RK_BLOCK(0x03C040, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
    rk_bit_imm(cpu, 0x02);
    RK_HAND_OVER(0x83C045);
  }
  RK_BLOCK(0x03C030, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_bit_imm(cpu, 0x02);
  RK_HAND_OVER(0x83C035);
}

// $83:C08C: sets the three-way choice A with the move sound, then places
// the pointer ($83:C098).
RECOMP_ROUTINE(bank_03_C08C_M0X0) {
  RK_ENTER(0x03C08C, 5 + 4 + 3 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kChoiceWord));
  rk_pha(cpu);
  rk_lda(cpu, kMoveSound);
  RK_JSL_RET(0xC093, kCallee_80BF05, 5);
  rk_pla(cpu);
  RK_JMP_CALLEE(kCallee_83C098, 0x83C098);
}

namespace {

// $83:C098 body: the three-way pointer's y for option A (a byte with 8-bit
// registers).
uint32_t place_pointer(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C098, 2 + 2 + 5 + 5 + 6);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPointerYByOption));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMoveProbeY));
  RK_RTS(0xC0A0);
}

}  // namespace

// $83:C098: places the three-way pointer on option A.
RECOMP_ROUTINE(bank_03_C098_M0X0) { return place_pointer(cpu, __func__); }
RECOMP_ROUTINE(bank_03_C098_M1X1) { return place_pointer(cpu, __func__); }
