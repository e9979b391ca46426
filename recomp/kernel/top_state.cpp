// The top-level state machine: once per frame the logic frame counter counts
// up and the handler of the state word runs through the ROM table at
// $80:846C; the handlers run the boot and attract sequence, the presentation
// sequence, the attract match, the scene sequence and (state 6) the game
// modes. The state switch resets the HDMA slots and the video mode.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"

namespace {

// $80:844C body.
uint32_t per_frame_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00844C, 3 + 7 + 4 + 2 + 4 + 2 + 6 + 5 + 4 + 5);
  rk_rep(cpu, 0x30);
  rk_inc_at(cpu, rk_ea_dp(cpu, kLogicFrameCounter));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopState));
  rk_asl_a(cpu);
  // PHX; TAX; LDA $80:846C,X; PLX: the table read keeps X.
  rk_phx(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, (uint32_t)0x80 << 16 | kTopHandlerTable));
  rk_plx(cpu);
  rk_dp_write16(cpu, 0x00, cpu->a);
  static const RkTarget kHandlers[] = {
      kCallee_808480, kCallee_8084B1, kCallee_8084D8, kCallee_8084D9, kCallee_808567,
      kCallee_80856F, kCallee_80857A, kCallee_808584, kCallee_80858B, kCallee_80858C,
  };
  uint16_t target = bus_read16(cpu, 0, 0x0000);
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x00845C, kHandlers, 10);
}

// Tail block $80:85C6: phase := 0, step := 0; RTL.
#define PHASE_STEP_CLEAR_RTL()              \
  RK_BLOCK(0x0085C6, 4 + 4 + 6);            \
  rk_stz_at(cpu, rk_ea_dp(cpu, kTopPhase)); \
  rk_stz_at(cpu, rk_ea_dp(cpu, kTopStep));  \
  RK_RTL(0x85CA)

// Tail $80:85BC: HDMA off, default video mode, state + 1, phase and step 0.
#define ADVANCE_TAIL()                      \
  RK_BLOCK(0x0085BC, 8);                    \
  RK_JSL(0x85BC, kCallee_808EAE);           \
  RK_BLOCK(0x0085C0, 8);                    \
  RK_JSL(0x85C0, kCallee_808A5B);           \
  RK_BLOCK(0x0085C4, 7);                    \
  rk_inc_at(cpu, rk_ea_dp(cpu, kTopState)); \
  PHASE_STEP_CLEAR_RTL()

// $80:85CE body: A = the new state.
uint32_t state_switch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0085CE, 4 + 8);
  rk_pha(cpu);
  RK_JSL_RET(0x85CF, kCallee_808EAE, 8);
  RK_JSL_RET(0x85D3, kCallee_808A5B, 5 + 4 + 3);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTopState));
  rk_ldx(cpu, 0x0050);
  if (cpu->flag_x) RK_HAND_OVER(0x8085DC);
  RK_BLOCK(0x0085DD, 4 + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, kTopDelay));
  rk_branch_taken(cpu);
  PHASE_STEP_CLEAR_RTL();
}

// $80:85F5 body.
uint32_t screen_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0085F5, 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPauseWord));
  RK_JSL_RET(0x85F7, kCallee_8082E0, 8);
  RK_JSL_RET(0x85FB, kCallee_808853, 8);
  RK_JSL_RET(0x85FF, kCallee_808217, 6);
  RK_RTL(0x8603);
}

}  // namespace

// $80:844C: logic frame counter + 1, then the handler of the current state.
RECOMP_ROUTINE(CODE_80844C_M0X0) { return per_frame_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80844C_M1X1) { return per_frame_step(cpu, __func__); }

// State 0, $80:8480: the boot and attract sequence.
RECOMP_ROUTINE(bank_00_8480_M0X0) {
  RK_ENTER(0x008480, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopStep));
  if (cpu->flag_z) {
    RK_BLOCK(0x008484, 8);
    RK_JSL_RET(0x8484, kCallee_808A2B, 4 + 4 + 8);
    rk_stz_at(cpu, rk_ea_dp(cpu, kBootState));
    rk_stz_at(cpu, rk_ea_dp(cpu, kBootResult));
    RK_JSL_RET(0x848C, kCallee_808738, 7 + 6);
    rk_inc_at(cpu, rk_ea_dp(cpu, kTopStep));
    RK_RTL(0x8492);
  }
  RK_BLOCK(0x008493, 8);
  RK_JSL_RET_WIDTHS(0x8493, kCallee_80A0A8, 0, 0, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kBootResult));
  if (cpu->flag_z) {
    RK_BLOCK(0x00849B, 6);
    RK_RTL(0x849B);
  }
  RK_BLOCK(0x00849C, 3 + 2);
  rk_cmp_m(cpu, rk_am(cpu), 0x0002);
  if (cpu->flag_z) {
    RK_BLOCK(0x0084A1, 2 + 5 + 3);
    rk_lda(cpu, (uint16_t)(rk_am(cpu) - 1));  // DEC A: 2 -> 1
    rk_sta_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
    RK_BLOCK(0x008543, 3 + 4);  // JMP $8543, a block of state 3's handler
    rk_lda(cpu, 0x0001);
    RK_JML(0x80, CODE_8085CE_M0X0);
  }
  RK_BLOCK(0x0084A8, 3 + 4 + 4 + 6);
  rk_lda(cpu, 0x0009);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTopState));
  rk_stz_at(cpu, rk_ea_dp(cpu, kTopStep));
  RK_RTL(0x84AF);
}

// State 1, $80:84B1: the presentation sequence.
RECOMP_ROUTINE(bank_00_84B1_M0X0) {
  RK_ENTER(0x0084B1, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopPhase));
  if (cpu->flag_z) {
    RK_BLOCK(0x0084B5, 8);
    RK_JSL_RET(0x84B5, kCallee_80F4FA, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kTopPhase));
  }
  RK_BLOCK(0x0084BB, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopStep));
  rk_cmp_m(cpu, rk_am(cpu), 0x000C);
  if (cpu->flag_c) {
    RK_BLOCK(0x0084C2, 8);
    RK_JSL(0x84C2, kCallee_80F50D);
  }
  RK_BLOCK(0x0084C6, 6);
  RK_JSR_RET(0x84C6, kCallee_8085E8, 8);
  RK_JSL_RET(0x84C9, kCallee_8BD176, 6);
  RK_RTL(0x84CD);
}

// State 2, $80:84D8: nothing.
RECOMP_ROUTINE(bank_00_84D8_M0X0) {
  RK_ENTER(0x0084D8, 6);
  RK_RTL(0x84D8);
}

// State 3, $80:84D9: the attract match.
RECOMP_ROUTINE(bank_00_84D9_M0X0) {
  RK_ENTER(0x0084D9, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopStep));
  if (cpu->flag_z) {
    // Set-up frame.
    RK_BLOCK(0x0084DD, 7 + 8);
    rk_inc_at(cpu, rk_ea_dp(cpu, kTopStep));
    RK_JSL_RET(0x84DF, kCallee_A4B3D3, 8);
    RK_JSL_RET(0x84E3, kCallee_80B3DA, 8);
    RK_JSL_RET_WIDTHS(0x84E7, kCallee_809F13, 0, 0, 5 + 3 + 4 + 8);
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
    rk_lda(cpu, 0x0002);
    rk_sta_at(cpu, rk_ea_dp(cpu, kBlankDelayCounter));
    RK_JSL_RET(0x84F3, kCallee_A4B3E3, 8);
    RK_JSL_RET(0x84F7, kCallee_80B00F, 8);
    RK_JSL_RET(0x84FB, kCallee_86DD25, 8);
    RK_JSL_RET_WIDTHS(0x84FF, kCallee_86D222, 0, 0, 3 + 8);
    rk_lda(cpu, 0x0001);
    RK_JSL_RET(0x8506, kCallee_80B2F8, 6);
    RK_RTL(0x850A);
  }
  rk_branch_taken(cpu);  // BNE $850B
  RK_BLOCK(0x00850B, 3 + 4 + 8);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMatchCueWord));
  RK_JSL_RET_WIDTHS(0x8510, kCallee_80AF02, 0, 0, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopPhase));
  if (cpu->flag_z) {
    // The match goes on: Start or Select at full brightness in mode 8 ends it.
    rk_branch_taken(cpu);  // BEQ $854A
    RK_BLOCK(0x00854A, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
    rk_cmp_m(cpu, rk_am(cpu), 0x000F);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x008566, 6);
      RK_RTL(0x8566);
    }
    RK_BLOCK(0x008552, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kGameMode));
    rk_cmp_m(cpu, rk_am(cpu), 0x0008);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x008566, 6);
      RK_RTL(0x8566);
    }
    RK_BLOCK(0x008559, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPadPressedAny));
    rk_lda(cpu, (uint16_t)(rk_am(cpu) & 0x3000));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x008566, 6);
      RK_RTL(0x8566);
    }
    RK_BLOCK(0x008560, 8);
    RK_JSL_RET(0x8560, kCallee_A4B48E, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kTopPhase));
    RK_BLOCK(0x008566, 6);
    RK_RTL(0x8566);
  }
  // The match is to end once the picture has faded out.
  RK_BLOCK(0x008518, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  if (!cpu->flag_z) {
    RK_RTL(0x851D);
  }
  rk_branch_taken(cpu);  // BEQ $851E
  RK_BLOCK(0x00851E, 8);
  RK_JSL_RET(0x851E, kCallee_808805, 8);
  RK_JSL_RET(0x8522, kCallee_8087A1, 8);
  RK_JSL_RET_WIDTHS(0x8526, kCallee_86D464, 0, 0, 8);
  RK_JSL_RET(0x852A, kCallee_8085F5, 6);
  RK_JSR_RET(0x852E, kCallee_8085E8, 4 + 5 + 3 + 4 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kCupWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_lda(cpu, 0x0000);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTopPhase));
  rk_cmp_x(cpu, cpu->x, 0x0002);
  if (cpu->flag_z) {
    RK_BLOCK(0x008540, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
    RK_BLOCK(0x008543, 3);
    rk_lda(cpu, 0x0001);
  } else {
    rk_branch_taken(cpu);  // BNE $8546
  }
  RK_BLOCK(0x008546, 4);
  RK_JML(0x80, CODE_8085CE_M0X0);
}

// State 4, $80:8567: $0030 := 3, then the next state.
RECOMP_ROUTINE(bank_00_8567_M0X0) {
  RK_ENTER(0x008567, 3 + 4 + 3);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSoundTestWord));
  ADVANCE_TAIL();  // JMP $85BC
}

// State 5, $80:856F: into the game modes (mode 0, selector 4), then the next state.
RECOMP_ROUTINE(bank_00_856F_M0X0) {
  RK_ENTER(0x00856F, 3 + 4 + 5 + 3);
  rk_lda(cpu, 0x0004);
  rk_sta_at(cpu, rk_ea_dp(cpu, kModeSelector));
  rk_stz_at(cpu, rk_ea_abs(cpu, kGameMode));  // STZ $0070 (absolute)
  ADVANCE_TAIL();                             // JMP $85BC
}

// State 6, $80:857A: the game-mode dispatcher.
RECOMP_ROUTINE(bank_00_857A_M0X0) {
  RK_ENTER(0x00857A, 3 + 4 + 8);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSoundTestWord));
  RK_JSL_RET(0x857F, kCallee_80AF06, 6);
  RK_RTL(0x8583);
}

// State 7, $80:8584: switch to state 2; its call returns into state 8's RTL.
RECOMP_ROUTINE(bank_00_8584_M0X0) {
  RK_ENTER(0x008584, 3 + 8);
  rk_lda(cpu, 0x0002);
  RK_JSL_RET(0x8587, kCallee_8085CE, 6);
  RK_RTL(0x858B);
}

// State 8, $80:858B: nothing.
RECOMP_ROUTINE(bank_00_858B_M0X0) {
  RK_ENTER(0x00858B, 6);
  RK_RTL(0x858B);
}

// State 9, $80:858C: the scene sequence.
RECOMP_ROUTINE(bank_00_858C_M0X0) {
  RK_ENTER(0x00858C, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopStep));
  if (cpu->flag_z) {
    RK_BLOCK(0x008590, 8);
    RK_JSL_RET(0x8590, kCallee_83E056, 7 + 6);
    rk_inc_at(cpu, rk_ea_dp(cpu, kTopStep));
    RK_RTL(0x8596);
  }
  RK_BLOCK(0x008597, 8);
  RK_JSL_RET_WIDTHS(0x8597, kCallee_83E0B8, 0, 0, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTopPhase));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $8596, the set-up frame's RTL
    RK_BLOCK(0x008596, 6);
    RK_RTL(0x8596);
  }
  // StartRequestFlag := 1 when the scene was skipped (phase 2), else 0.
  RK_BLOCK(0x00859F, 2 + 3 + 5 + 3 + 3);
  rk_lda(cpu, (uint16_t)(rk_am(cpu) - 1));       // DEC A
  rk_lda(cpu, (uint16_t)(rk_am(cpu) & 0x0001));  // AND #$0001
  rk_sta_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_lda(cpu, 0x0001);
  rk_branch_taken(cpu);  // BRA $85CE at $85A9
  RK_JMP(CODE_8085CE_M0X0);
}

// $80:85CE: state switch: HDMA slots off, default video mode, state := A,
// delay := 80, phase and step := 0.
RECOMP_ROUTINE(CODE_8085CE_M0X0) { return state_switch(cpu, __func__); }
RECOMP_ROUTINE(CODE_8085CE_M1X1) { return state_switch(cpu, __func__); }

// $80:85E8: $0044 := 1.
RECOMP_ROUTINE(bank_00_85E8_M0X0) {
  RK_ENTER(0x0085E8, 3 + 4 + 6);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMatchCueWord));
  RK_RTS(0x85ED);
}

// $80:85F5: screen reset at the end of the attract match.
RECOMP_ROUTINE(CODE_8085F5_M0X0) { return screen_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_8085F5_M1X1) { return screen_reset(cpu, __func__); }
