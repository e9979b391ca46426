// The per-player updates and the one-shot continuation they call. The
// keeper's update $84:BC6F, the outfield update $84:BC91 and the driver's
// record step $84:C197 are cartridge code that runs whole in the
// interpreter inside their frames; the behaviour routines they call are
// reached from there through the dispatch table.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/player_behaviour/player_behaviour_wram_b.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

// $84:BC6F: the goalkeeper's update.
RECOMP_ROUTINE(bank_04_BC6F_M0X0) { RK_ENTER_SCOPED(0x84BC6F); }
// $84:BC91: an outfield player's update.
RECOMP_ROUTINE(bank_04_BC91_M0X0) { RK_ENTER_SCOPED(0x84BC91); }
// $84:C197: the match object driver's step of a record's page.
RECOMP_ROUTINE(bank_04_C197_M0X0) { RK_ENTER_SCOPED(0x84C197); }

// $84:B9D7: a non-zero `resume_address` is cleared and, unless play is
// stopped ($00C0 = 0) for the restarting player, replaces the caller's
// return address (minus one), so that the RTS continues there and that
// code returns where the caller would have.
RECOMP_ROUTINE(bank_04_B9D7_M0X0) {
  RK_ENTER(0x04B9D7, 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kResumeAddress));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04B9DB, 4 + 5 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kResumeAddress));
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
    bool resume = !cpu->flag_z;
    if (!resume) {
      RK_BLOCK(0x04B9E2, 2 + 5 + 2);
      rk_tdc(cpu);
      rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
      resume = !cpu->flag_z;
      if (!resume) rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    if (resume) {
      RK_BLOCK(0x04B9E8, 5 + 2 + 4);
      rk_plx(cpu);
      rk_dey(cpu);
      rk_phy(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04B9EB, 6);
  RK_RTS(0x04B9EB);
}
