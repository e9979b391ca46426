// The pre-match flow's dispatcher and its closing states. Once per frame the
// mode handler calls the dispatcher, which jumps to the flow state of the
// submode word through the cartridge's table; the state's RTL returns to the
// mode handler. The closing states wait for the commentary to fall silent,
// fade out, and hand the match over to game mode 1.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow/flow_states.h"

using namespace flow_states;

namespace {

// The flow states the game's table names, in its order: the jump enters the
// state's variant for the flags at the jump; any other entry (a patched
// table, an index past the table) runs in the interpreter.
const RkTarget kFlowStates[] = {
    kCallee_83B02C, kCallee_83B082, kCallee_83B09E, kCallee_83B0E4, kCallee_83B11A, kCallee_83B15E,
    kCallee_83B17F, kCallee_83B1B8, kCallee_83B231, kCallee_83B294, kCallee_83B2A5, kCallee_83B2C3,
    kCallee_83B3CF, kCallee_83B3E4, kCallee_83B421, kCallee_83B45E, kCallee_83B497, kCallee_83B505,
    kCallee_83B511, kCallee_83B5C4, kCallee_83B5DC, kCallee_83B5FF, kCallee_83B623, kCallee_83B72B,
    kCallee_83B75A, kCallee_83B7E0, kCallee_83B7F8, kCallee_83B834, kCallee_83B859, kCallee_83B85C,
};
constexpr int kFlowStateCount = (int)(sizeof kFlowStates / sizeof kFlowStates[0]);

// $83:AFE0 body: the state of $0072 through the table $83:AFF0, X kept.
uint32_t flow_dispatch(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03AFE0, 5 + 4 + 2 + 2 + 6 + 5 + 4 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_table_entry(cpu, kStateTable, kDispatchVector);
  const uint16_t target = rk_rd16(cpu, rk_ea_bank0(kDispatchVector));  // JMP ($0000)
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x03AFED, kFlowStates, kFlowStateCount);
}

// $83:B834 body: state 27. With an 8-bit accumulator LDA #$3C reads short
// and the interpreter goes on at $83:B849.
uint32_t commentary_wait(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B834, 6);
  RK_JSR_RET(0xB834, kCallee_83B87A, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowWaitTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    FLOW_RETURN_B858();
  }
  RK_BLOCK(0x03B83C, 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryQueueHead));
  rk_ora_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    FLOW_RETURN_B858();
  }
  RK_BLOCK(0x03B844, 6 + 3 + 5);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));
  rk_lda(cpu, kCloseWait);
  if (cpu->flag_m) RK_HAND_OVER(0x83B849);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  RK_JMP_CALLEE(kCallee_83B84D, 0x83B84D);  // runs on into the closing cue
}

// $83:B859 (state 28: the flow step first) and $83:B85C (state 29): when the
// flow timer runs out, the layout back into base_layout, HDMA off, the work
// areas cleared, the replay recorder started and game mode 1 requested.
// With an 8-bit accumulator LDA #$0001 reads as LDA #$01 and BRK, which the
// interpreter passes over.
uint32_t fade_wait(CpuState *cpu, const char *name, bool flow_step) {
  RK_ENTER_AS(name, flow_step ? 0x03B859 : 0x03B85C, 6);
  if (flow_step) {
    RK_JSR_RET(0xB859, kCallee_83B87A, 6 + 2);
  }
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowTimer));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    FLOW_RETURN_B858();
  }
  RK_BLOCK(0x03B861, 5 + 5 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  RK_JSL_RET(0xB867, kCallee_808EAE, 8);
  RK_JSL_RET(0xB86B, kCallee_8087A1, 8);
  RK_JSL_RET(0xB86F, kCallee_8BA966, 3 + 4);
  rk_lda(cpu, kFlowEndMode);
  RK_JML_CALLEE(0x80, kCallee_80B2F8, 0x80B2F8);
}

}  // namespace

// $83:AFE0: runs this frame's flow state.
RECOMP_ROUTINE(CODE_83AFE0_M0X0) { return flow_dispatch(cpu, __func__); }
RECOMP_ROUTINE(CODE_83AFE0_M1X1) { return flow_dispatch(cpu, __func__); }
// $83:B834: state 27, waits for the commentary, then starts the fade-out.
RECOMP_ROUTINE(bank_03_B834_M0X0) { return commentary_wait(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B834_M1X1) { return commentary_wait(cpu, __func__); }
// $83:B859: state 28, the flow step and the wait for the fade.
RECOMP_ROUTINE(bank_03_B859_M0X0) { return fade_wait(cpu, __func__, true); }
RECOMP_ROUTINE(bank_03_B859_M1X1) { return fade_wait(cpu, __func__, true); }
// $83:B85C: state 29, the wait for the fade, then the end of the flow.
RECOMP_ROUTINE(bank_03_B85C_M0X0) { return fade_wait(cpu, __func__, false); }
RECOMP_ROUTINE(bank_03_B85C_M1X1) { return fade_wait(cpu, __func__, false); }
