// The set-up kind dispatch $A4:D804 and the set-up steps it jumps to: the
// direct-page cells they name and the common tail $A4:D8BE-$A4:D917 of the
// kick-off steps, which the kick-off of kind 0 ($A4:D868) branches into and
// the kick-off step of the kinds 7-11 ($A4:D8AA) runs on into.
#pragma once
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

namespace kickoff_dispatch {

// Direct-page operands of the steps (D = 0): the set-up kind, the queued
// kind, the restart kind word and the set-up flag word.
inline constexpr uint8_t kDpSetupKind = (uint8_t)kPlayHoldWord;
inline constexpr uint8_t kDpQueuedKind = (uint8_t)kPlayEndWord;
inline constexpr uint8_t kDpRestartKind = (uint8_t)kRestartKind;
inline constexpr uint8_t kDpSetupFlags = (uint8_t)kRestartFlags;
// The step table: 15 words in the program bank, one per set-up kind.
inline constexpr uint16_t kStepTable = 0xD809;
// Bytes that the 8-bit reading of the tail reads as operands of its own
// (the operands of the call instructions it runs through).
inline constexpr uint32_t kTailM1SbcLong = 0x1E6C8D;
inline constexpr uint8_t kTailM1StackOffset = 0x22;
inline constexpr uint8_t kTailM1TsbDp = 0xC5;
inline constexpr uint8_t kTailM1DecDp = 0x83;

}  // namespace kickoff_dispatch

// The common tail from $A4:D8BE on (its block is opened by the routine that
// reaches it): the per-player restore $83:CC28, $1CB6 ($86:D78E), the half
// pitch length into $11FE, the kinds and the restart kind word cleared, the
// player-change slots emptied, bit 15 of $00F0 set, the kick-off taker and
// his actions, then the placement and player steps, and the long jump into
// the per-player wrapper $83:CBB5, whose RTL ends the set-up. With an 8-bit
// accumulator the slots' load reads LDA #$FF and its high byte and the
// flag's immediate run on through the bytes of the next three calls (see
// the reading); from $A4:D8EC on both widths run the same calls.
#define KICKOFF_COMMON_TAIL()                                                                 \
  RK_JSL_RET(0xD8BE, kCallee_83CC28, 8);                                                     \
  RK_JSL_RET(0xD8C2, kCallee_86D78E, 5 + 5 + 5 + 5 + 5 + 3);                                 \
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));                                          \
  rk_sta_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));                                        \
  rk_stz_at(cpu, rk_ea_dp(cpu, kickoff_dispatch::kDpSetupKind));                             \
  rk_stz_at(cpu, rk_ea_dp(cpu, kickoff_dispatch::kDpQueuedKind));                            \
  rk_stz_at(cpu, rk_ea_dp(cpu, kickoff_dispatch::kDpRestartKind));                           \
  if (!cpu->flag_m) {                                                                        \
    rk_lda(cpu, 0xFFFF);                                                                     \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange1));                                          \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange2));                                          \
    rk_lda(cpu, 0x8000);                                                                     \
    rk_tsb_at(cpu, rk_ea_dp(cpu, kickoff_dispatch::kDpSetupFlags));                          \
    RK_JSL_RET(0xD8E0, kCallee_83CBE5, 8);                                                   \
    RK_JSL_RET(0xD8E4, kCallee_83C504, 8);                                                   \
    RK_JSL(0xD8E8, kCallee_83C63A);                                                          \
  } else {                                                                                   \
    rk_lda(cpu, 0xFF);                                                                       \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, kickoff_dispatch::kTailM1SbcLong)))); \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange2));                                          \
    rk_lda(cpu, 0x00);                                                                       \
    rk_branch_taken(cpu); /* BRA $D8E3 */                                                    \
    RK_BLOCK(0x24D8E3, 5 + 5 + 5 + 2 + 5);                                                   \
    rk_sta_at(cpu, rk_ea_sr(cpu, kickoff_dispatch::kTailM1StackOffset));                     \
    rk_tsb_at(cpu, rk_ea_dp(cpu, kickoff_dispatch::kTailM1TsbDp));                           \
    rk_sta_at(cpu, rk_ea_sr(cpu, kickoff_dispatch::kTailM1StackOffset));                     \
    rk_dec_a(cpu);                                                                           \
    rk_dec_at(cpu, rk_ea_dp(cpu, kickoff_dispatch::kTailM1DecDp));                           \
  }                                                                                          \
  RK_BLOCK(0x24D8EC, 8);                                                                     \
  RK_JSL_RET(0xD8EC, kCallee_83D4F2, 8);                                                     \
  RK_JSL_RET(0xD8F0, kCallee_83DF33, 8);                                                     \
  RK_JSL_RET(0xD8F4, kCallee_83CD78, 8);                                                     \
  RK_JSL_RET(0xD8F8, kCallee_83CE43, 8);                                                     \
  RK_JSL_RET(0xD8FC, kCallee_83CBC5, 8);                                                     \
  RK_JSL_RET(0xD900, kCallee_A4A428, 8);                                                     \
  RK_JSL_RET(0xD904, kCallee_83F36D, 8);                                                     \
  RK_JSL_RET(0xD908, kCallee_83C2EE, 8);                                                     \
  RK_JSL_RET(0xD90C, kCallee_83CC5C, 8);                                                     \
  RK_JSL_RET(0xD910, kCallee_83CD4D, 4);                                                     \
  RK_JML_CALLEE(0x83, kCallee_83CBB5, 0x83CBB5)
