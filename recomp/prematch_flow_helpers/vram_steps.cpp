// The flow's video-memory steps: the stadium layout's graphics block queued
// for VRAM $3900, the layout's script started in the first NMI script slot,
// and the 32-byte block at VRAM $3A00 kept alternating between two sources.
// The layout tables and the two sources are read from the data bank (bank
// $81 in the game) at every call.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"

using namespace flow_helpers_dp;

namespace {

constexpr uint16_t kLayoutGfxEntry = 0xAC4F;  // 3 bytes by layout: address word, bank byte
constexpr uint16_t kLayoutGfxBank = 0xAC51;   // the bank byte of that entry, read as a word
constexpr uint16_t kLayoutGfxBytes = 0xAC67;  // word by layout: byte count
constexpr uint16_t kLayoutScript = 0xAC0F;    // word by layout: script head in bank $A4
constexpr uint16_t kAltSource = 0xAC09;       // 2 entries of 3 bytes: address word, bank byte
constexpr uint16_t kAltSourceBank = 0xAC0B;
constexpr uint16_t kLayoutGfxVram = 0x3900;
constexpr uint16_t kAltVram = 0x3A00;
constexpr uint16_t kAltBytes = 0x0020;

// $83:B99E body: the layout's graphics block, when its entry has a bank and
// an address. With 8-bit registers AND #$FF reads short and the interpreter
// goes on at $83:B9AF.
uint32_t layout_gfx(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B99E, 5 + 4 + 2 + 4 + 2 + 4 + 2 + 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrcBank));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTwiceLayout));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kSrcBank));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutGfxBank));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x83B9AF);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B9C8, 6);
    RK_RTS(0x03B9C8);
  }
  RK_BLOCK(0x03B9B2, 4 + 5 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrcBank));
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutGfxEntry));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03B9C8, 6);
    RK_RTS(0x03B9C8);
  }
  RK_BLOCK(0x03B9B9, 4 + 4 + 5 + 2 + 5 + 3 + 8);
  rk_pha(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTwiceLayout));
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutGfxBytes));
  rk_tax(cpu);
  rk_pla(cpu);
  rk_ldy(cpu, kLayoutGfxVram);
  RK_JSL_RET(0xB9C4, kCallee_808E37, 6);
  RK_RTS(0x03B9C8);
}

// $83:B9C9 body: the long entry of $83:B99E.
uint32_t layout_gfx_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B9C9, 6);
  RK_JSR_RET(0xB9C9, kCallee_83B99E, 6);
  RK_RTL(0x03B9CC);
}

// $83:B9E7 body: the layout's script head into the first NMI script slot;
// the script start's result is not used. With an 8-bit index LDX #$70
// reads short, and the slot's high byte and the JSL read as ASL $AF22,X
// and LDA [$A4],Y before the RTL.
uint32_t layout_script(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B9E7, 5 + 2 + 2 + 5 + 2 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowLayoutArg));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutScript));
  rk_tay(cpu);
  rk_ldx(cpu, kNmiScriptSlot0);
  if (cpu->flag_x) {
    const RkEa e = rk_ea_absx(cpu, 0xAF22);  // ASL $AF22,X
    if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
    else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
    rk_lda_at(cpu, rk_ea_dpindly(cpu, 0xA4));
    RK_RTL(0x03B9F7);
  }
  RK_JSL_RET(0xB9F3, kCallee_A4B7AF, 6);
  RK_RTL(0x03B9F7);
}

// $83:BA01 body (and $83:B9F8's, which runs on into it at the block
// $83:BA01): once the delay word has run out, the next of the two sources
// to VRAM $3A00 and the phase flipped. With an 8-bit accumulator LDA #$00
// reads short and the interpreter goes on at $83:BA08.
#define ALT_STEP_FROM_BA01()                                               \
  rk_dec_at(cpu, rk_ea_abs(cpu, kFlowVramDelay));                         \
  if (!cpu->flag_n) {                                                      \
    rk_branch_taken(cpu);                                                  \
    RK_BLOCK(0x03BA35, 6);                                                 \
    RK_RTL(0x03BA35);                                                      \
  }                                                                        \
  RK_BLOCK(0x03BA06, 3);                                                   \
  rk_lda(cpu, 0x0000);                                                     \
  if (cpu->flag_m) RK_HAND_OVER(0x83BA08);                                 \
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowVramDelay));                         \
  rk_ldy(cpu, 0x0003);                                                     \
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowVramPhase));                         \
  if (!cpu->flag_z) {                                                      \
    RK_BLOCK(0x03BA14, 3);                                                 \
    rk_ldy(cpu, 0x0000);                                                   \
  } else {                                                                 \
    rk_branch_taken(cpu);                                                  \
  }                                                                        \
  RK_BLOCK(0x03BA17, 5 + 3 + 4 + 5 + 3 + 3 + 8);                          \
  rk_lda_at(cpu, rk_ea_absy(cpu, kAltSourceBank));                         \
  rk_and_imm(cpu, 0x00FF);                                                 \
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrcBank));                                 \
  rk_lda_at(cpu, rk_ea_absy(cpu, kAltSource));                             \
  rk_ldx(cpu, kAltBytes);                                                  \
  rk_ldy(cpu, kAltVram);                                                   \
  RK_JSL_RET(0xBA28, kCallee_808E37, 5 + 3 + 5 + 6);                      \
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowVramPhase));                         \
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0x01) : rk_eor16(cpu, cpu->a, 0x0001)); \
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowVramPhase));                         \
  RK_RTL(0x03BA35)

uint32_t alt_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BA01, 6 + 2);
  ALT_STEP_FROM_BA01();
}

// $83:B9F8 body: the alternation restarted, then the step at once. With an
// 8-bit accumulator LDA #$00 reads short: the interpreter at $83:B9FD.
uint32_t alt_restart(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03B9F8, 5 + 3 + 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowVramPhase));
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x83B9FD);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowVramDelay));
  RK_BLOCK(0x03BA01, 6 + 2);  // runs on into $83:BA01, whose entry the hook sees
  ALT_STEP_FROM_BA01();
}

}  // namespace

// $83:B99E: queues the stadium layout's graphics block for VRAM $3900.
RECOMP_ROUTINE(bank_03_B99E_M0X0) { return layout_gfx(cpu, __func__); }
RECOMP_ROUTINE(bank_03_B99E_M1X1) { return layout_gfx(cpu, __func__); }
// $83:B9C9: long entry of the layout's graphics block.
RECOMP_ROUTINE(CODE_83B9C9_M0X0) { return layout_gfx_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B9C9_M1X1) { return layout_gfx_long(cpu, __func__); }
// $83:B9E7: starts the layout's script in the first NMI script slot.
RECOMP_ROUTINE(CODE_83B9E7_M0X0) { return layout_script(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B9E7_M1X1) { return layout_script(cpu, __func__); }
// $83:B9F8: restarts the alternating block and transfers once.
RECOMP_ROUTINE(CODE_83B9F8_M0X0) { return alt_restart(cpu, __func__); }
RECOMP_ROUTINE(CODE_83B9F8_M1X1) { return alt_restart(cpu, __func__); }
// $83:BA01: the counter-driven alternating block at VRAM $3A00.
RECOMP_ROUTINE(CODE_83BA01_M0X0) { return alt_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_83BA01_M1X1) { return alt_step(cpu, __func__); }
