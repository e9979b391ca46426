// Flag bits of the ball word: bit 7 (the clock stops while it is set)
// cleared for the first page of a team, bit 15 (the ball is held for a
// restart) set and cleared for the restart player's page, and the 8-bit
// entries of the same bytes.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_flags.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "runtime/core/kit.h"

using namespace kin_flags;

namespace {

// $80:D782: clears bit 7 of the ball word when the page in D is the first of
// its team (line-up index 0). With 8-bit registers LDA #$0080 reads as
// LDA #$80 and a BRK, where the interpreter goes on.
uint32_t clock_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D782, (cpu->flag_m ? 3 : 4) + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kLineupIndex));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $D78C
    RK_BLOCK(0x00D78C, 6);
    RK_RTL(0x00D78C);
  }
  RK_BLOCK(0x00D786, cpu->flag_m ? 2 + 8 : 3 + 8);
  rk_lda(cpu, 0x0080);
  if (cpu->flag_m) RK_HAND_OVER(0x80D788);
  {
    const RkEa e = rk_ea_abs(cpu, kBallFlags);
    rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));
  }
  RK_BLOCK(0x00D78C, 6);
  RK_RTL(0x00D78C);
}

// $80:D7A4 and the equal path of $80:D79E: sets bit 15 of the ball word. The
// 8-bit reading loads 0 and branches to the TRB of $80:D7B4, which writes the
// low byte back unchanged.
#define HOLD_SET_TAIL()                                           \
  do {                                                            \
    rk_lda(cpu, 0x8000);                                          \
    if (cpu->flag_m) {                                            \
      rk_branch_taken(cpu); /* BRA $D7B4 */                       \
      RK_BLOCK(0x00D7B4, 6 + 6);                                  \
      {                                                           \
        const RkEa e = rk_ea_abs(cpu, kBallFlags);                \
        rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e))); \
      }                                                           \
      RK_RTL(0x00D7B7);                                           \
    }                                                             \
    rk_tsb_at(cpu, rk_ea_abs(cpu, kBallFlags));                   \
    RK_BLOCK(0x00D7AA, 6);                                        \
    RK_RTL(0x00D7AA);                                             \
  } while (0)

// $80:D79E: sets bit 15 when D is the restart player's page.
uint32_t hold_set(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D79E, 2 + (cpu->flag_m ? 4 : 5) + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $D7AA
    RK_BLOCK(0x00D7AA, 6);
    RK_RTL(0x00D7AA);
  }
  RK_BLOCK(0x00D7A4, cpu->flag_m ? 2 + 3 : 3 + 8);
  HOLD_SET_TAIL();
}

uint32_t hold_bit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D7A4, cpu->flag_m ? 2 + 3 : 3 + 8);
  HOLD_SET_TAIL();
}

// $80:D7B1 and the equal path of $80:D7AB: clears bit 15 of the ball word.
// The 8-bit reading loads 0 and branches to AND $00:A6CD, whose zero result
// always takes the BEQ to SEC and RTL: the word stays, the carry is set.
#define HOLD_CLEAR_TAIL()                                         \
  do {                                                            \
    rk_lda(cpu, 0x8000);                                          \
    if (cpu->flag_m) {                                            \
      rk_branch_taken(cpu); /* BRA $D7D1 */                       \
      RK_BLOCK(0x00D7D1, 5 + 2);                                  \
      rk_and_at(cpu, rk_ea_long(0x00A6CD));                       \
      if (!cpu->flag_z) RK_HAND_OVER(0x80D7D7);                   \
      rk_branch_taken(cpu); /* BEQ $D80D */                       \
      RK_BLOCK(0x00D80D, 2 + 6);                                  \
      rk_sec(cpu);                                                \
      RK_RTL(0x00D80E);                                           \
    }                                                             \
    {                                                             \
      const RkEa e = rk_ea_abs(cpu, kBallFlags);                  \
      rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));    \
    }                                                             \
    RK_BLOCK(0x00D7B7, 6);                                        \
    RK_RTL(0x00D7B7);                                             \
  } while (0)

// $80:D7AB: clears bit 15 when D is the restart player's page.
uint32_t hold_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00D7AB, 2 + (cpu->flag_m ? 4 : 5) + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $D7B7
    RK_BLOCK(0x00D7B7, 6);
    RK_RTL(0x00D7B7);
  }
  RK_BLOCK(0x00D7B1, cpu->flag_m ? 2 + 3 : 3 + 8);
  HOLD_CLEAR_TAIL();
}

}  // namespace

// $80:D782: clears bit 7 of the ball word when the page in D is the first of
// its team (line-up index 0).
RECOMP_ROUTINE(CODE_80D782_M0X0) { return clock_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D782_M0X1) { return clock_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D782_M1X1) { return clock_clear(cpu, __func__); }

// $80:D786 with 8-bit registers: LDA #$80, then the interpreter at the BRK.
RECOMP_ROUTINE(CODE_80D786_M1X1) {
  RK_ENTER(0x00D786, 2 + 8);
  rk_lda(cpu, 0x0080);
  RK_HAND_OVER(0x80D788);
}

// $80:D78D with 8-bit registers: clears the byte $00C2 and loads $40.
RECOMP_ROUTINE(CODE_80D78D_M1X1) {
  RK_ENTER(0x00D78D, 4 + 2 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  rk_lda(cpu, 0x0040);
  RK_HAND_OVER(0x80D792);
}

// $80:D797 with 8-bit registers: loads $40.
RECOMP_ROUTINE(CODE_80D797_M1X1) {
  RK_ENTER(0x00D797, 2 + 8);
  rk_lda(cpu, 0x0040);
  RK_HAND_OVER(0x80D799);
}

// $80:D79E: sets bit 15 when D is the restart player's page.
RECOMP_ROUTINE(CODE_80D79E_M0X0) { return hold_set(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D79E_M1X1) { return hold_set(cpu, __func__); }
// $80:D7A4: sets bit 15 of the ball word.
RECOMP_ROUTINE(CODE_80D7A4_M0X0) { return hold_bit(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D7A4_M0X1) { return hold_bit(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D7A4_M1X1) { return hold_bit(cpu, __func__); }
// $80:D7AB: clears bit 15 when D is the restart player's page.
RECOMP_ROUTINE(CODE_80D7AB_M0X0) { return hold_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_80D7AB_M1X1) { return hold_clear(cpu, __func__); }

// $80:D7B1 with 8-bit registers: the ball word stays, the carry comes back set.
RECOMP_ROUTINE(CODE_80D7B1_M1X1) {
  RK_ENTER(0x00D7B1, 2 + 3);
  HOLD_CLEAR_TAIL();
}

// $80:D7D9 with 8-bit registers: ORs the flags byte into D+$D0, masks it with
// $30A5 and compares with 1 before the interpreter goes on.
RECOMP_ROUTINE(CODE_80D7D9_M1X1) {
  RK_ENTER(0x00D7D9, 3 + 2 + 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_bit_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kMarkBits));
  rk_and_at(cpu, rk_ea_abs(cpu, 0x30A5));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x80D7E4);
}

// $80:D7B8 with 8-bit registers: for the page whose low byte matches the
// pending-phase word, marks D+$D0 and tests the byte +$30; otherwise goes on
// as $80:D7D9.
RECOMP_ROUTINE(CODE_80D7B8_M1X1) {
  RK_ENTER(0x00D7B8, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $D7D9
    RK_JMP(CODE_80D7D9_M1X1);
  }
  RK_BLOCK(0x00D7BE, 3 + 2 + 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_bit_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kMarkBits));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAction30));
  rk_cmp_m(cpu, cpu->a, 0x01);
  RK_HAND_OVER(0x80D7C9);
}
