// The short handlers of bank $84 that run with 8-bit registers: the case
// dispatch on $00C2 ($84:CB59 around the jump $84:D1EB through the case
// table at $84:D1EE), the wrapper $84:CB60 around $84:CBE9, the side bits
// $84:E043, and the routines whose whole code runs in the interpreter
// ($84:C85D, and $84:D1EE, where case 0 lands inside the jump's operand).
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/player_behaviour/player_behaviour_wram_b.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

// $84:CB59: case $00C2 of the case table as a subroutine, then RTL.
RECOMP_ROUTINE(CODE_84CB59_M1X1) {
  RK_ENTER(0x04CB59, 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayEndWord));
  RK_JSR_RET(0xCB5C, kCallee_84D1EB, 6);
  RK_RTL(0x04CB5F);
}

// $84:CB60: $84:CBE9 by a long call.
RECOMP_ROUTINE(CODE_84CB60_M1X1) {
  RK_ENTER(0x04CB60, 6);
  RK_JSR_RET(0xCB60, kCallee_84CBE9, 6);
  RK_RTL(0x04CB63);
}

// $84:D1EB: X := 2A, then JMP ($D1EE,X): case A of the table, whose entry
// 0 is the jump's own operand. The entry is read through the bus at every
// jump; case 0 lands at $84:D1EE, any other entry in the interpreter.
RECOMP_ROUTINE(bank_04_D1EB_M1X1) {
  RK_ENTER(0x04D1EB, 2 + 2 + 6);
  rk_asl_a(cpu);
  rk_tax(cpu);
  const uint16_t entry = rk_rd16(cpu, rk_ea_longx(cpu, kHandlerCaseTable));
  static const RkTarget kCases[] = {kCallee_84D1EE};
  RK_JMP_INDIRECT(0x840000u | entry, 0x04D1ED, kCases, 1);
}

// $84:D1EE: the bytes of the case table read as code; they run in the
// interpreter.
RECOMP_ROUTINE(bank_04_D1EE_M1X1) { RK_ENTER_SCOPED(0x84D1EE); }

// $84:CBE9: the side bits $84:E043 first, then A := byte +$31 AND 3 and
// Y := the team's low byte; the interpreter goes on at $84:CBF2.
RECOMP_ROUTINE(bank_04_CBE9_M1X1) {
  RK_ENTER(0x04CBE9, 6);
  RK_JSR_RET(0xCBE9, kCallee_84E043, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kActiveHigh));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_and_imm(cpu, 0x03);
  RK_HAND_OVER(0x84CBF2);
}

// $84:E043: returns at once for byte +$9D bit 7, for a team byte at $00CF
// with bit 7 clear and for the goalkeeper; otherwise XBA and the low half
// masked with 3, and the interpreter goes on at $84:E055.
RECOMP_ROUTINE(bank_04_E043_M1X1) {
  RK_ENTER(0x04E043, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSideByte));
  bool done = cpu->flag_n;
  if (!done) {
    RK_BLOCK(0x04E047, 3 + 4 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kTeam));
    rk_lda_at(cpu, rk_ea_absy(cpu, kSideBitsBase));
    done = !cpu->flag_n;
    if (!done) {
      RK_BLOCK(0x04E04E, 3 + 2);
      rk_ldx_at(cpu, rk_ea_dp(cpu, kSlot));
      done = cpu->flag_z;
      if (!done) {
        RK_BLOCK(0x04E052, 3 + 2);
        rk_xba(cpu);
        rk_and_imm(cpu, 0x03);
        RK_HAND_OVER(0x84E055);
      }
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04E042, 6);
  RK_RTS(0x04E042);
}

// $84:C85D: its whole code runs in the interpreter.
RECOMP_ROUTINE(bank_04_C85D_M0X0) { RK_ENTER_SCOPED(0x84C85D); }
