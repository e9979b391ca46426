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

// Direct-page word access with the accumulator's width.
uint16_t dp_m(CpuState *cpu, uint16_t off) { return rk_read_m(cpu, rk_dp(cpu, (uint8_t)off)); }
void st_dp_m(CpuState *cpu, uint16_t off, uint16_t v) { rk_write_m(cpu, rk_dp(cpu, (uint8_t)off), v); }
void inc_dp_m(CpuState *cpu, uint16_t off) {
  uint16_t v = (uint16_t)(dp_m(cpu, off) + 1);
  st_dp_m(cpu, off, v);
  rk_nzm(cpu, v);
}
void lda_dp(CpuState *cpu, uint16_t off) { rk_lda(cpu, dp_m(cpu, off)); }
void lda_abs(CpuState *cpu, uint16_t addr) { rk_lda(cpu, rk_read_m(cpu, rk_abs(cpu, addr))); }
void sta_abs(CpuState *cpu, uint16_t addr, uint16_t v) { rk_write_m(cpu, rk_abs(cpu, addr), v); }

// $80:844C body.
uint32_t per_frame_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00844C, 3 + 7 + 4 + 2 + 4 + 2 + 6 + 5 + 4 + 5);
  rk_rep(cpu, 0x30);
  inc_dp_m(cpu, kLogicFrameCounter);
  lda_dp(cpu, kTopState);
  rk_set_a16(cpu, rk_asl16(cpu, cpu->a));
  // PHX; TAX; LDA $80:846C,X; PLX: the table read keeps X.
  rk_phx(cpu);
  rk_tax(cpu);
  rk_set_a16(cpu, rk_read16_24(cpu, rk_ea(0x80, kTopHandlerTable, cpu->x)));
  rk_plx(cpu);
  rk_dp_write16(cpu, 0x00, cpu->a);
  static const RkTarget kHandlers[] = {
      kCallee_808480,
      kCallee_8084B1,
      kCallee_8084D8,
      kCallee_8084D9,
      kCallee_808567,
      kCallee_80856F,
      kCallee_80857A,
      kCallee_808584,
      kCallee_80858B,
      kCallee_80858C,
  };
  uint16_t target = bus_read16(cpu, 0, 0x0000);
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x00845C, kHandlers, 10);
}

// Tail block $80:85C6: phase := 0, step := 0; RTL.
#define PHASE_STEP_CLEAR_RTL()                     \
  RK_BLOCK(0x0085C6, 4 + 4 + 6);                   \
  st_dp_m(cpu, kTopPhase, 0);                      \
  st_dp_m(cpu, kTopStep, 0);                       \
  RK_RTL(0x85CA)

// Tail $80:85BC: HDMA off, default video mode, state + 1, phase and step 0.
#define ADVANCE_TAIL()                                    \
  RK_BLOCK(0x0085BC, 8);                                  \
  RK_JSL(0x85BC, kCallee_808EAE);                     \
  RK_BLOCK(0x0085C0, 8);                                  \
  RK_JSL(0x85C0, kCallee_808A5B);                 \
  RK_BLOCK(0x0085C4, 7);                                  \
  inc_dp_m(cpu, kTopState);                               \
  PHASE_STEP_CLEAR_RTL()

// $80:85CE body: A = the new state.
uint32_t state_switch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0085CE, 4 + 8);
  rk_pha(cpu);
  RK_JSL(0x85CF, kCallee_808EAE);
  RK_BLOCK(0x0085D3, 8);
  RK_JSL(0x85D3, kCallee_808A5B);
  RK_BLOCK(0x0085D7, 5 + 4 + 3);
  rk_pla(cpu);
  st_dp_m(cpu, kTopState, cpu->a);
  rk_ldx(cpu, 0x0050);
  if (cpu->flag_x) RK_HAND_OVER(0x8085DC);
  RK_BLOCK(0x0085DD, 4 + 3);
  rk_write_x(cpu, rk_dp(cpu, (uint8_t)kTopDelay), cpu->x);
  rk_branch_taken(cpu);
  PHASE_STEP_CLEAR_RTL();
}

// $80:85F5 body.
uint32_t screen_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0085F5, 4 + 8);
  st_dp_m(cpu, kPauseWord, 0);
  RK_JSL(0x85F7, kCallee_8082E0);
  RK_BLOCK(0x0085FB, 8);
  RK_JSL(0x85FB, kCallee_808853);
  RK_BLOCK(0x0085FF, 8);
  RK_JSL(0x85FF, kCallee_808217);
  RK_BLOCK(0x008603, 6);
  RK_RTL(0x8603);
}

}  // namespace

// $80:844C: logic frame counter + 1, then the handler of the current state.
RECOMP_ROUTINE(CODE_80844C_M0X0) { return per_frame_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80844C_M1X1) { return per_frame_step(cpu, __func__); }

// State 0, $80:8480: the boot and attract sequence.
RECOMP_ROUTINE(bank_00_8480_M0X0) {
  RK_ENTER(0x008480, 4 + 2);
  lda_dp(cpu, kTopStep);
  if (cpu->flag_z) {
    RK_BLOCK(0x008484, 8);
    RK_JSL(0x8484, kCallee_808A2B);
    RK_BLOCK(0x008488, 4 + 4 + 8);
    st_dp_m(cpu, kBootState, 0);
    st_dp_m(cpu, kBootResult, 0);
    RK_JSL(0x848C, kCallee_808738);
    RK_BLOCK(0x008490, 7 + 6);
    inc_dp_m(cpu, kTopStep);
    RK_RTL(0x8492);
  }
  RK_BLOCK(0x008493, 8);
  RK_JSL(0x8493, kCallee_80A0A8);
  RK_BLOCK(0x008497, 4 + 2);
  lda_dp(cpu, kBootResult);
  if (cpu->flag_z) {
    RK_BLOCK(0x00849B, 6);
    RK_RTL(0x849B);
  }
  RK_BLOCK(0x00849C, 3 + 2);
  rk_cmp_m(cpu, rk_am(cpu), 0x0002);
  if (cpu->flag_z) {
    RK_BLOCK(0x0084A1, 2 + 5 + 3);
    rk_lda(cpu, (uint16_t)(rk_am(cpu) - 1));  // DEC A: 2 -> 1
    sta_abs(cpu, kStartRequestFlag, cpu->a);
    RK_BLOCK(0x008543, 3 + 4);  // JMP $8543, a block of state 3's handler
    rk_lda(cpu, 0x0001);
    RK_JML(0x80, CODE_8085CE_M0X0);
  }
  RK_BLOCK(0x0084A8, 3 + 4 + 4 + 6);
  rk_lda(cpu, 0x0009);
  st_dp_m(cpu, kTopState, cpu->a);
  st_dp_m(cpu, kTopStep, 0);
  RK_RTL(0x84AF);
}

// State 1, $80:84B1: the presentation sequence.
RECOMP_ROUTINE(bank_00_84B1_M0X0) {
  RK_ENTER(0x0084B1, 4 + 2);
  lda_dp(cpu, kTopPhase);
  if (cpu->flag_z) {
    RK_BLOCK(0x0084B5, 8);
    RK_JSL(0x84B5, kCallee_80F4FA);
    RK_BLOCK(0x0084B9, 7);
    inc_dp_m(cpu, kTopPhase);
  }
  RK_BLOCK(0x0084BB, 4 + 3 + 2);
  lda_dp(cpu, kTopStep);
  rk_cmp_m(cpu, rk_am(cpu), 0x000C);
  if (cpu->flag_c) {
    RK_BLOCK(0x0084C2, 8);
    RK_JSL(0x84C2, kCallee_80F50D);
  }
  RK_BLOCK(0x0084C6, 6);
  RK_JSR(0x84C6, kCallee_8085E8);
  RK_BLOCK(0x0084C9, 8);
  RK_JSL(0x84C9, kCallee_8BD176);
  RK_BLOCK(0x0084CD, 6);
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
  lda_dp(cpu, kTopStep);
  if (cpu->flag_z) {
    // Set-up frame.
    RK_BLOCK(0x0084DD, 7 + 8);
    inc_dp_m(cpu, kTopStep);
    RK_JSL(0x84DF, kCallee_A4B3D3);
    RK_BLOCK(0x0084E3, 8);
    RK_JSL(0x84E3, kCallee_80B3DA);
    RK_BLOCK(0x0084E7, 8);
    RK_JSL(0x84E7, kCallee_809F13);
    RK_BLOCK(0x0084EB, 5 + 3 + 4 + 8);
    sta_abs(cpu, kShadowInidisp, 0);
    rk_lda(cpu, 0x0002);
    st_dp_m(cpu, kBlankDelayCounter, cpu->a);
    RK_JSL(0x84F3, kCallee_A4B3E3);
    RK_BLOCK(0x0084F7, 8);
    RK_JSL(0x84F7, kCallee_80B00F);
    RK_BLOCK(0x0084FB, 8);
    RK_JSL(0x84FB, kCallee_86DD25);
    RK_BLOCK(0x0084FF, 8);
    RK_JSL(0x84FF, kCallee_86D222);
    RK_BLOCK(0x008503, 3 + 8);
    rk_lda(cpu, 0x0001);
    RK_JSL(0x8506, kCallee_80B2F8);
    RK_BLOCK(0x00850A, 6);
    RK_RTL(0x850A);
  }
  rk_branch_taken(cpu);  // BNE $850B
  RK_BLOCK(0x00850B, 3 + 4 + 8);
  rk_lda(cpu, 0x0001);
  st_dp_m(cpu, kMatchCueWord, cpu->a);
  RK_JSL(0x8510, kCallee_80AF02);
  RK_BLOCK(0x008514, 4 + 2);
  lda_dp(cpu, kTopPhase);
  if (cpu->flag_z) {
    // The match goes on: Start or Select at full brightness in mode 8 ends it.
    rk_branch_taken(cpu);  // BEQ $854A
    RK_BLOCK(0x00854A, 5 + 3 + 2);
    lda_abs(cpu, kShadowInidisp);
    rk_cmp_m(cpu, rk_am(cpu), 0x000F);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x008566, 6);
      RK_RTL(0x8566);
    }
    RK_BLOCK(0x008552, 4 + 3 + 2);
    lda_dp(cpu, kGameMode);
    rk_cmp_m(cpu, rk_am(cpu), 0x0008);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x008566, 6);
      RK_RTL(0x8566);
    }
    RK_BLOCK(0x008559, 4 + 3 + 2);
    lda_dp(cpu, kPadPressedAny);
    rk_lda(cpu, (uint16_t)(rk_am(cpu) & 0x3000));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x008566, 6);
      RK_RTL(0x8566);
    }
    RK_BLOCK(0x008560, 8);
    RK_JSL(0x8560, kCallee_A4B48E);
    RK_BLOCK(0x008564, 7);
    inc_dp_m(cpu, kTopPhase);
    RK_BLOCK(0x008566, 6);
    RK_RTL(0x8566);
  }
  // The match is to end once the picture has faded out.
  RK_BLOCK(0x008518, 5 + 2);
  lda_abs(cpu, kShadowInidisp);
  if (!cpu->flag_z) {
    RK_RTL(0x851D);
  }
  rk_branch_taken(cpu);  // BEQ $851E
  RK_BLOCK(0x00851E, 8);
  RK_JSL(0x851E, kCallee_808805);
  RK_BLOCK(0x008522, 8);
  RK_JSL(0x8522, kCallee_8087A1);
  RK_BLOCK(0x008526, 8);
  RK_JSL(0x8526, kCallee_86D464);
  RK_BLOCK(0x00852A, 8);
  RK_JSL(0x852A, kCallee_8085F5);
  RK_BLOCK(0x00852E, 6);
  RK_JSR(0x852E, kCallee_8085E8);
  RK_BLOCK(0x008531, 4 + 5 + 3 + 4 + 3);
  st_dp_m(cpu, kCupWord, 0);
  sta_abs(cpu, kStartRequestFlag, 0);
  rk_lda(cpu, 0x0000);
  rk_ldx(cpu, dp_m(cpu, kTopPhase));
  rk_cmp_x(cpu, cpu->x, 0x0002);
  if (cpu->flag_z) {
    RK_BLOCK(0x008540, 8);
    uint32_t a = rk_abs(cpu, kStartRequestFlag);
    uint16_t v = (uint16_t)(rk_read_m(cpu, a) + 1);
    rk_write_m(cpu, a, v);
    rk_nzm(cpu, v);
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
  st_dp_m(cpu, kSoundTestWord, cpu->a);
  ADVANCE_TAIL();  // JMP $85BC
}

// State 5, $80:856F: into the game modes (mode 0, selector 4), then the next state.
RECOMP_ROUTINE(bank_00_856F_M0X0) {
  RK_ENTER(0x00856F, 3 + 4 + 5 + 3);
  rk_lda(cpu, 0x0004);
  st_dp_m(cpu, kModeSelector, cpu->a);
  sta_abs(cpu, kGameMode, 0);  // STZ $0070 (absolute)
  ADVANCE_TAIL();              // JMP $85BC
}

// State 6, $80:857A: the game-mode dispatcher.
RECOMP_ROUTINE(bank_00_857A_M0X0) {
  RK_ENTER(0x00857A, 3 + 4 + 8);
  rk_lda(cpu, 0x0003);
  st_dp_m(cpu, kSoundTestWord, cpu->a);
  RK_JSL(0x857F, kCallee_80AF06);
  RK_BLOCK(0x008583, 6);
  RK_RTL(0x8583);
}

// State 7, $80:8584: switch to state 2; its call returns into state 8's RTL.
RECOMP_ROUTINE(bank_00_8584_M0X0) {
  RK_ENTER(0x008584, 3 + 8);
  rk_lda(cpu, 0x0002);
  RK_JSL(0x8587, kCallee_8085CE);
  RK_BLOCK(0x00858B, 6);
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
  lda_dp(cpu, kTopStep);
  if (cpu->flag_z) {
    RK_BLOCK(0x008590, 8);
    RK_JSL(0x8590, kCallee_83E056);
    RK_BLOCK(0x008594, 7 + 6);
    inc_dp_m(cpu, kTopStep);
    RK_RTL(0x8596);
  }
  RK_BLOCK(0x008597, 8);
  RK_JSL(0x8597, kCallee_83E0B8);
  RK_BLOCK(0x00859B, 4 + 2);
  lda_dp(cpu, kTopPhase);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $8596, the set-up frame's RTL
    RK_BLOCK(0x008596, 6);
    RK_RTL(0x8596);
  }
  // StartRequestFlag := 1 when the scene was skipped (phase 2), else 0.
  RK_BLOCK(0x00859F, 2 + 3 + 5 + 3 + 3);
  rk_lda(cpu, (uint16_t)(rk_am(cpu) - 1));        // DEC A
  rk_lda(cpu, (uint16_t)(rk_am(cpu) & 0x0001));   // AND #$0001
  sta_abs(cpu, kStartRequestFlag, cpu->a);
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
  st_dp_m(cpu, kMatchCueWord, cpu->a);
  RK_RTS(0x85ED);
}

// $80:85F5: screen reset at the end of the attract match.
RECOMP_ROUTINE(CODE_8085F5_M0X0) { return screen_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_8085F5_M1X1) { return screen_reset(cpu, __func__); }
