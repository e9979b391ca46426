// The play stop word's setter, which leaves the stop word alone while a
// restart kind is pending, and the match-event countdown's entry, whose
// only native form reads its bytes with 8-bit registers.
#include "recomp/ball_update/ball_pitch.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"

using namespace ball_pitch;

// $83:8EAE with 8-bit registers: LDA #$E0, ORA ($8D,X), STY $6B04, then on
// through the zone test's opening: SEC, LDA $12A2, SBC with the operand byte
// at $83:8EBA as the image holds it, ORA ($85,X); the interpreter goes on at
// $83:8EBD. (With a 16-bit accumulator the same bytes set the countdown
// $048C to 480; that entry runs in the interpreter.)
RECOMP_ROUTINE(CODE_838EAE_M1X1) {
  RK_ENTER(0x038EAE, 2 + 6 + 4);
  rk_lda(cpu, 0xE0);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kCountdownPointerA));
  rk_sty_at(cpu, rk_ea_abs(cpu, kCountdownStoreY));
  // The zone test's entry, run on into.
  RK_BLOCK(0x038EB5, 2 + 4 + 2 + 6);
  rk_sec(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd8(cpu, rk_ea_long(kFarZoneDepthOperand))));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kCountdownPointerB));
  RK_HAND_OVER(0x838EBD);
}

// $83:8F04: stop play with the event kind in A, unless a restart kind is
// pending; Y = the restart kind, Z set when it is 0.
RECOMP_ROUTINE(bank_03_8F04_M0X0) {
  RK_ENTER(0x038F04, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kRestartKind));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x038F09, 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  }
  RK_BLOCK(0x038F0C, 6);
  RK_RTS(0x8F0C);
}
