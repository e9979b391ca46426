// The engine of the score panel sequence and the fade-out mode in front of
// it: the two per-frame dispatchers that jump through a state table of the
// cartridge, the start that a goal makes, the clear at match set-up, the
// start delay, the preparation state and the idle return; the fade-out's two submodes, the
// set-up handler's resource request and the match-type test of $0B:B070.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/score_panel/score_panel.h"
#include "recomp/score_panel/score_panel_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace score_panel_wram;
using mode7_wram::kPanelWait;

namespace {

constexpr uint8_t kDpJump = 0x00;            // the dispatchers' jump word, $0000 while D = 0
constexpr uint16_t kNoPanelTypes = 0x0004;   // match types from here never show the panel
constexpr uint16_t kDelayedKind = 0x000B;    // the kind that $00A8 may turn into kind 8
constexpr uint16_t kFadeFrames = 0x0030;
constexpr uint16_t kModeAfterFade = 0x0013;
constexpr uint16_t kResourceList = 0xA033;   // command list in bank $82

// The handlers of the panel states 0-8 (state 0 and 8 may be either
// bare return).
const RkTarget kPanelStates[] = {kCallee_8BB14C, kCallee_8BB11D, kCallee_8BB126, kCallee_8BB14D, kCallee_8BB1AF,
                                 kCallee_8BB22E, kCallee_8BB257, kCallee_8BB344, kCallee_8BB41A};

// LDA state; PHX; ASL A; TAX; LDA table,X (long); PLX; STA $00; JMP ($0000)
// at `entry` + 13. With 8-bit registers the state, the index, the table
// entry and the store are bytes, so the target's high byte is whatever
// $0001 holds. A known target runs its native variant for the widths now;
// any other goes on in the interpreter.
uint32_t state_dispatch(CpuState *cpu, const char *name, uint16_t entry, uint16_t state, uint32_t table,
                        const RkTarget *known, int count) {
  const int m16 = cpu->flag_m ? 0 : 1, x16 = cpu->flag_x ? 0 : 1;
  RK_ENTER_AS(name, 0x0B0000 | entry, 4 + 3 + 2 + 2 + 5 + 4 + 3 + 5 + 3 * m16 + 2 * x16);
  rk_lda_at(cpu, rk_ea_abs(cpu, state));
  rk_phx(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, table));
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpJump));
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(0x0000));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x0B0000 | (uint16_t)(entry + 13), known, count);
}

// $0B:B046: the fade to black started, 48 frames to wait, the next
// submode. With 8-bit registers LDA #$30, then the immediate's high byte.
uint32_t fade_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB046, 8);
  RK_JSL_RET(0xB046, kCallee_80A294, cpu->flag_m ? 2 : 3 + 5 + 8 + 6);
  rk_lda(cpu, kFadeFrames);
  if (cpu->flag_m) RK_HAND_OVER(0x8BB04C);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplayCountdown));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  RK_RTL(0xB053);
}

// $0B:B054: the wait counted down; once it runs out, game mode 19 with the
// picture dark. With 8-bit registers LDA #$13, then the immediate's high
// byte.
uint32_t fade_wait(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB054, 6 + 2 * m16 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kReplayCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB053, 6);
    RK_RTL(0xB053);
  }
  RK_BLOCK(0x0BB059, 2 + m16 + 8);
  rk_lda(cpu, kModeAfterFade);
  if (cpu->flag_m) RK_HAND_OVER(0x8BB05B);
  RK_JSL_RET(0xB05C, kCallee_80B2F8, (cpu->flag_m ? 4 : 5) + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  RK_RTL(0xB063);
}

// $0B:B064: the set-up handler's resource list run. With 8-bit index
// registers the bytes read LDX #$33, LDY #$22, AND [$B5] and a branch into
// the start's bytes at $0B:B0D7, where the interpreter goes on.
uint32_t resource_request(CpuState *cpu, const char *name) {
  if (cpu->flag_x) {
    RK_ENTER_AS(name, 0x0BB064, 2 + 2 + 6 + (cpu->flag_m ? 0 : 1) + 3);
    rk_ldx(cpu, 0x33);
    rk_ldy(cpu, 0x22);
    rk_and_at(cpu, rk_ea_dpindl(cpu, 0xB5));
    rk_branch_taken(cpu);
    RK_HAND_OVER(0x8BB0D7);
  }
  RK_ENTER_AS(name, 0x0BB064, 3 + 8);
  rk_ldx(cpu, kResourceList);
  RK_JSL_RET(0xB067, kCallee_80B527, 6);
  RK_RTL(0xB06B);
}

// $0B:B06C: STZ $15A0; RTL (a byte with an 8-bit accumulator).
uint32_t panel_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB06C, (cpu->flag_m ? 4 : 5) + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_RTL(0xB06F);
}

// $0B:B0C4: a panel of kind A started, unless the match type is 4 or more;
// kind 11 becomes kind 8 unless $00A8 is 0 or 2.
uint32_t panel_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB0C4, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_x(cpu, cpu->y, kNoPanelTypes);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB0FA, 6);
    RK_RTL(0xB0FA);
  }
  RK_BLOCK(0x0BB0CC, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kDelayedKind);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BB0D1, 5 + 2);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BB0D6, 3 + 2);
      rk_cmp_x(cpu, cpu->y, 0x0002);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0BB0DB, 3);
        rk_lda(cpu, 0x0008);
      }
    }
  }
  RK_BLOCK(0x0BB0DE, 5 + 2 + 6 + 5 + 3 + 5 + 5 + 5 + 5 + 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kKindDelays));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelCountdown));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelState));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelHold));
  rk_sta_at(cpu, rk_ea_abs(cpu, kGoalSequenceWord));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelPass));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelFrames));
  RK_RTL(0xB0FA);
}

// The start with 8-bit registers: LDY $00E8; CPY #$04, then the
// immediate's high byte.
uint32_t panel_start_8bit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB0C4, 4 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_x(cpu, cpu->y, kNoPanelTypes);
  RK_HAND_OVER(0x8BB0C9);
}

// $0B:B11D: the start delay counted down; the next state once it went
// negative.
uint32_t panel_delay(CpuState *cpu, const char *name) {
  const int m16 = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x0BB11D, 6 + 2 * m16 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kPanelCountdown));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB14C, 6);
    RK_RTL(0xB14C);
  }
  RK_BLOCK(0x0BB122, 6 + 2 * m16 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_RTL(0xB125);
}

// $0B:B126, the score panel's preparation state: the clock tiles drawn
// every frame; the kind's panel script started in the script slot $1E90
// once the slot is free, then the kind's colour cycle, the script-busy
// flag and the next state. With 8-bit registers LDX #$1E90 and the call
// after it read as LDX #$90, ASL $AF22,X and LDA [$A4],Y up to the branch,
// and LDA #$0001 as LDA #$01 and a BRK.
uint32_t panel_prep(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m, x = cpu->flag_x;
  RK_ENTER_AS(name, 0x0BB126, 8);
  RK_JSL_RET_WIDTHS(0xB126, kCallee_A49344, m, x, (x ? 4 : 5) + (m ? 4 : 5) + (x ? 0 : 1) + 2 + (x ? 2 + (m ? 7 : 9) + (m ? 6 : 7) + 2 : 3 + 8));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPanelScripts));
  rk_tay(cpu);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x90);
    const RkEa e = rk_ea_absx(cpu, 0xAF22);
    if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
    rk_lda_at(cpu, rk_ea_dpindly(cpu, 0xA4));
  } else {
    rk_ldx(cpu, kPanelScriptSlot);
    RK_JSL_RET(0xB134, kCallee_A4B7AF, 2);
  }
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BB14C, 6);
    RK_RTL(0xB14C);
  }
  RK_BLOCK(0x0BB13A, (cpu->flag_x ? 4 : 5) + (cpu->flag_m ? 4 : 5) + (cpu->flag_x ? 0 : 1) + 6);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelSeqKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kColourPeriods));
  RK_JSR_RET(0xB140, kCallee_8BB80A, cpu->flag_m ? 2 + 4 + 6 : 3 + 5 + 8);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelWait));
  rk_inc_at(cpu, rk_ea_abs(cpu, kPanelState));
  RK_BLOCK(0x0BB14C, 6);
  RK_RTL(0xB14C);
}

uint32_t idle_return(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BB14C, 6);
  RK_RTL(0xB14C);
}

}  // namespace

// $0B:B032: one submode of the fade-out mode per frame, by $0072.
RECOMP_ROUTINE(CODE_8BB032_M0X0) {
  static const RkTarget kSteps[] = {kCallee_8BB046, kCallee_8BB054};
  return state_dispatch(cpu, __func__, 0xB032, kSubmode, kFadeSubmodeTable, kSteps, 2);
}
RECOMP_ROUTINE(CODE_8BB032_M1X1) {
  static const RkTarget kSteps[] = {kCallee_8BB046, kCallee_8BB054};
  return state_dispatch(cpu, __func__, 0xB032, kSubmode, kFadeSubmodeTable, kSteps, 2);
}

// $0B:B046: the fade to black and the wait started.
RECOMP_ROUTINE(bank_0B_B046_M0X0) { return fade_start(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B046_M1X1) { return fade_start(cpu, __func__); }

// $0B:B054: the wait, then game mode 19.
RECOMP_ROUTINE(bank_0B_B054_M0X0) { return fade_wait(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B054_M1X1) { return fade_wait(cpu, __func__); }

// $0B:B064: the set-up handler's resource request.
RECOMP_ROUTINE(CODE_8BB064_M0X0) { return resource_request(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BB064_M1X1) { return resource_request(cpu, __func__); }

// $0B:B070 with 8-bit registers: LDA $00E8; CMP #$04; the interpreter runs
// the rest.
RECOMP_ROUTINE(CODE_8BB070_M1X1) {
  RK_ENTER(0x0BB070, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kNoPanelTypes);
  RK_HAND_OVER(0x8BB075);
}

// $0B:B06C: the panel sequence cleared at match set-up.
RECOMP_ROUTINE(CODE_8BB06C_M0X0) { return panel_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BB06C_M1X1) { return panel_clear(cpu, __func__); }

// $0B:B0C4: a score panel started (a goal passes kind 20).
RECOMP_ROUTINE(CODE_8BB0C4_M0X0) { return panel_start(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BB0C4_M1X1) { return panel_start_8bit(cpu, __func__); }

// $0B:B0FB: one state of the panel sequence per frame, by $15A0.
RECOMP_ROUTINE(CODE_8BB0FB_M0X0) {
  return state_dispatch(cpu, __func__, 0xB0FB, kPanelState, kStateTable, kPanelStates, 9);
}
RECOMP_ROUTINE(CODE_8BB0FB_M1X1) {
  return state_dispatch(cpu, __func__, 0xB0FB, kPanelState, kStateTable, kPanelStates, 9);
}

// $0B:B11D: the start delay.
RECOMP_ROUTINE(bank_0B_B11D_M0X0) { return panel_delay(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B11D_M1X1) { return panel_delay(cpu, __func__); }

// $0B:B126: the panel's script and colour cycle started.
RECOMP_ROUTINE(bank_0B_B126_M0X0) { return panel_prep(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B126_M1X1) { return panel_prep(cpu, __func__); }

// $0B:B14C: the idle state, and the shared return of the first states.
RECOMP_ROUTINE(bank_0B_B14C_M0X0) { return idle_return(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_B14C_M1X1) { return idle_return(cpu, __func__); }
