// $85:F09A: the phase decision when a player's action is about to change.
// The pending-phase player is forgotten; the restart player gives up the
// ball-owner bits and starts ball state 1 in a direction and with a sub-index
// taken from the idle-loop mixing word; any other player changes nothing.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase.h"
#include "runtime/core/kit.h"

using namespace match_phase;

namespace {

// One body for both widths. With 8-bit registers the compares take the low
// bytes only (a page's low byte is zero, so every page matches a restart
// word of any page or of zero); after the two calls the body follows the
// widths they leave: 8-bit registers stop at the high byte of AND #$00FF, a
// 16-bit accumulator with 8-bit index registers at the high byte of
// LDX #$0001; an 8-bit accumulator with 16-bit index registers reads the
// bytes otherwise, and the interpreter goes on at $85:F0B1.
uint32_t phase_decision(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05F09A, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x05F0A0, 5 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // BNE $F0A8
      RK_BLOCK(0x05F0A8, 6);
      RK_RTL(0x05F0A8);
    }
    RK_BLOCK(0x05F0A5, 5);
    rk_stz_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
    RK_BLOCK(0x05F0A8, 6);
    RK_RTL(0x05F0A8);
  }
  rk_branch_taken(cpu);  // BEQ $F0A9
  RK_BLOCK(0x05F0A9, 8);
  RK_JSL_RET(0xF0A9, kCallee_80D7AB, 8);
  RK_JSL(0xF0AD, kCallee_80D782);
  if (cpu->flag_m && !cpu->flag_x) RK_HAND_OVER(0x85F0B1);
  RK_BLOCK(0x05F0B1, 4 + 5 + 3);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_lda_at(cpu, rk_ea_absy(cpu, kDirectionTable));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x85F0B8);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0008));
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0003);
  rk_inc_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x000F);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_and_imm(cpu, 0x003F);
  rk_ldx(cpu, 0x0001);
  if (cpu->flag_x) RK_HAND_OVER(0x85F0D5);
  RK_JMP(CODE_85F8BF_M0X0);  // JMP $F8BF: the set-up's RTL returns to this routine's caller
}

}  // namespace

// $85:F09A: the phase decision for the player at D on an action change.
RECOMP_ROUTINE(CODE_85F09A_M0X0) { return phase_decision(cpu, __func__); }
RECOMP_ROUTINE(CODE_85F09A_M1X1) { return phase_decision(cpu, __func__); }
