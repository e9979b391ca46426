// The phase set-up of bank $85: a new ball state for the player whose page
// is in D, and the match words of the running phase reset. Three entries
// clear fewer words before the common part; $85:EECE and $85:F410 in front
// of it name the restart player and the pending-phase player.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"

using namespace match_phase;

namespace {

// TRB on an absolute word or byte at the widths now.
#define PHASE_TRB_ABS(addr)                                                          \
  do {                                                                               \
    const RkEa e_ = rk_ea_abs(cpu, (addr));                                          \
    if (cpu->flag_m)                                                                 \
      rk_wr8(cpu, e_, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e_)));               \
    else                                                                             \
      rk_wr16_rmw(cpu, e_, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e_)));                 \
  } while (0)

// $85:F8C5 on: the common part. 16-bit registers run it whole; with 8-bit
// registers the stores are bytes and LDA #$0000 reads as LDA #$00, where the
// interpreter goes on at its high byte $85:F8DE.
#define SETUP_COMMON()                                                                \
  do {                                                                                \
    rk_stz_at(cpu, rk_ea_abs(cpu, kPhaseWord17CA));                                   \
    rk_stz_at(cpu, rk_ea_abs(cpu, kEndPointX));                                       \
    rk_stx_at(cpu, rk_ea_abs(cpu, kNewBallState));                                    \
    rk_stx_at(cpu, rk_ea_abs(cpu, kPhaseKind));                                       \
    rk_sta_at(cpu, rk_ea_abs(cpu, kDirectionArg));                                    \
    rk_tdc(cpu);                                                                      \
    rk_tax(cpu);                                                                      \
    rk_stz_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));                                \
    rk_stz_at(cpu, rk_ea_abs(cpu, kRestartPlayer));                                   \
    rk_lda(cpu, 0x0000);                                                              \
    if (cpu->flag_m) RK_HAND_OVER(0x85F8DE);                                          \
    rk_tcd(cpu);                                                                      \
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kDirectionArg));                            \
    RK_JSL(0xF8E2, kCallee_8394A4);                                                   \
    RK_WIDTH_GUARD(0, 0, 0x85F8E6);                                                   \
    RK_BLOCK(0x05F8E6, 3 + 8 + 8 + 4 + 5 + 3 + 8 + 2 + 5 + 4 + 2);                    \
    rk_lda(cpu, 0x00D0);                                                              \
    PHASE_TRB_ABS(kKeeperOneFlags);                                                   \
    PHASE_TRB_ABS(kKeeperTwoFlags);                                                   \
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPadOffset));                               \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPhaseIndexCopy));                                  \
    rk_lda(cpu, 0x0020);                                                              \
    PHASE_TRB_ABS(kOffsideFlags);                                                     \
    rk_txa(cpu);                                                                      \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPhasePlayer));                                     \
    rk_ldy_at(cpu, rk_ea_dp(cpu, kClockStopC0));                                      \
    if (!cpu->flag_z) {                                                               \
      rk_branch_taken(cpu); /* BNE $F90A */                                          \
    } else {                                                                          \
      RK_BLOCK(0x05F902, 4 + 5 + 5);                                                  \
      rk_ldy_at(cpu, rk_ea_dp(cpu, (uint8_t)kCarrierPage));                           \
      rk_sty_at(cpu, rk_ea_abs(cpu, kPreviousCarrier));                               \
      rk_sta_at(cpu, rk_ea_abs(cpu, kCarrierPage));                                   \
    }                                                                                 \
    RK_BLOCK(0x05F90A, 2 + 4 + 2);                                                    \
    rk_tcd(cpu);                                                                      \
    rk_lda_at(cpu, rk_ea_dp(cpu, kFlagsHigh));                                        \
    if (!cpu->flag_n) {                                                               \
      rk_branch_taken(cpu); /* BPL $F91B */                                          \
    } else {                                                                          \
      RK_BLOCK(0x05F90F, 5 + 3 + 6 + 6);                                              \
      rk_ldy_at(cpu, rk_ea_abs(cpu, kPadOffset));                                     \
      rk_lda(cpu, 0x0001);                                                            \
      rk_ora_at(cpu, rk_ea_absy(cpu, kPadHeld + 2));                                  \
      rk_sta_at(cpu, rk_ea_absy(cpu, kPadHeld + 2));                                  \
    }                                                                                 \
    RK_BLOCK(0x05F91B, 2 + 6);                                                        \
    rk_clc(cpu);                                                                      \
    RK_RTL(0x05F91C);                                                                 \
  } while (0)

// $85:F8B9: clears $00EA and $00EC, then $85:F8BF.
uint32_t setup_long(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05F8B9, 5 * 6 + 5 * 3 + 2 + 2 + 5 * 2 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWordEA));
  rk_stz_at(cpu, rk_ea_abs(cpu, kRestartWordEC));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPhaseSideHold));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayWord19D8));
  SETUP_COMMON();
}

// $85:F8BF: clears $00B4 and $19D8, then $85:F8C5.
uint32_t setup_mid(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05F8BF, 5 * 4 + 5 * 3 + 2 + 2 + 5 * 2 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPhaseSideHold));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayWord19D8));
  SETUP_COMMON();
}

// $85:F8C5: the common part alone.
uint32_t setup_short(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05F8C5, 5 * 2 + 5 * 3 + 2 + 2 + 5 * 2 + 3);
  SETUP_COMMON();
}

// $85:EECE: ball state 0 for the player in D, who becomes the restart
// player. With 8-bit registers LDX #$0000 reads as LDX #$00 and the
// interpreter goes on at the high byte.
uint32_t restart_phase(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05EECE, 3 + 8);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x85EED0);
  RK_JSL_RET(0xEED1, kCallee_85F8C5, 5 + 6);
  rk_stx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  RK_RTL(0x05EED8);
}

// $85:F410: sound command $1B, ball state $17 along the player's facing, and
// the player becomes the pending-phase player. With 8-bit registers the
// interpreter goes on at the high byte of LDX #$0017.
uint32_t pending_phase(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05F410, 3 + 3 + 8);
  rk_ldx(cpu, 0x0017);
  if (cpu->flag_x) RK_HAND_OVER(0x85F412);
  rk_ldy(cpu, 0x001B);
  RK_JSL_RET(0xF416, kCallee_80D5D3, 5 + 6 + 3 + 8);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_lda_at(cpu, rk_ea_absy(cpu, kDirectionTable));
  rk_ldy(cpu, 0x0000);
  RK_JSL_RET(0xF422, kCallee_85F8B9, 5 + 6);
  rk_stx_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  RK_RTL(0x05F429);
}

}  // namespace

// $85:F8B9: clears $00EA and $00EC, then $85:F8BF.
RECOMP_ROUTINE(CODE_85F8B9_M0X0) { return setup_long(cpu, __func__); }
RECOMP_ROUTINE(CODE_85F8B9_M1X1) { return setup_long(cpu, __func__); }
// $85:F8BF: clears $00B4 and $19D8, then $85:F8C5.
RECOMP_ROUTINE(CODE_85F8BF_M0X0) { return setup_mid(cpu, __func__); }
RECOMP_ROUTINE(CODE_85F8BF_M1X1) { return setup_mid(cpu, __func__); }
// $85:F8C5: the phase set-up's common part alone.
RECOMP_ROUTINE(CODE_85F8C5_M0X0) { return setup_short(cpu, __func__); }
RECOMP_ROUTINE(CODE_85F8C5_M1X1) { return setup_short(cpu, __func__); }
// $85:EECE: ball state 0 for the player in D, who becomes the restart player.
RECOMP_ROUTINE(CODE_85EECE_M0X0) { return restart_phase(cpu, __func__); }
RECOMP_ROUTINE(CODE_85EECE_M1X1) { return restart_phase(cpu, __func__); }
// $85:F410: sound command $1B, ball state $17 along the player's facing, and
// the player becomes the pending-phase player.
RECOMP_ROUTINE(CODE_85F410_M0X0) { return pending_phase(cpu, __func__); }
RECOMP_ROUTINE(CODE_85F410_M1X1) { return pending_phase(cpu, __func__); }

// $85:F3FE: only the 8-bit entry: LDX #$1E, then the interpreter at $85:F400.
RECOMP_ROUTINE(CODE_85F3FE_M1X1) {
  RK_ENTER(0x05F3FE, 2);
  rk_ldx(cpu, 0x001E);
  RK_HAND_OVER(0x85F400);
}
