// The action starts of family B: the jump start $84:A736 (action $0370, or
// the restart start $03C8 for the restarting player while $0078 is
// negative, with the ball placed at an offset from the player), the jump
// mark $84:A76F and the run towards another object $84:A7C3 (action $0378
// for the restarting player, $0380 for every other one).
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/player_behaviour/player_behaviour_wram_b.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {
constexpr uint32_t kJsl = 8;  // JSL with its RTL as the block sees it
}  // namespace

// $84:A736: the jump start, or for the restarting player while $0078 is
// negative the restart start of its second stretch $84:A977.
RECOMP_ROUTINE(bank_04_A736_M0X0) {
  RK_ENTER(0x04A736, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  bool restart = false;
  if (cpu->flag_z) {
    RK_BLOCK(0x04A73C, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
    restart = cpu->flag_n;
    if (restart) RK_BLOCK(0x04A741, 3);
  }
  if (restart) {
    RK_BLOCK(0x04A977, 3 + 6);
    rk_lda(cpu, 0x03C8);
    RK_JSR_RET(0xA97A, kCallee_84854E, kJsl);
    RK_JSL_RET(0xA97D, kCallee_80D79E, 6);
    RK_JSR_RET(0xA981, kCallee_84A76F, 4 + 4 + kJsl);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kWork76));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDirection));
    RK_JSL_RET(0xA988, kCallee_83F2AC, 2);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x04A98E, 4);
      rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));
    }
    RK_BLOCK(0x04A990, 4 + kJsl);
    rk_sta_at(cpu, rk_ea_dp(cpu, kHeading));
    RK_JSL_RET(0xA992, kCallee_80E48D, 3 + 3 + 3 + 2);
    rk_ldy(cpu, 0xD16E);
    rk_ldx(cpu, kBallOffsetsA);
    rk_and_imm(cpu, 0x0400);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x04A9A1, 3 + 3);
      rk_ldy(cpu, 0xD1C5);
      rk_ldx(cpu, kBallOffsetsB);
    }
    RK_BLOCK(0x04A9A7, 4 + 2 + 6);
    rk_stx_at(cpu, rk_ea_dp(cpu, kWork76));
    rk_tya(cpu);
    RK_JSR_RET(0xA9AA, kCallee_84E60C, 3);
    rk_branch_taken(cpu);  // BRA $A9B7
    RK_BLOCK(0x04A9B7, 4 + kJsl);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kWork76));
    RK_JSL_RET(0xA9B9, kCallee_80E97D, 6);
    RK_RTS(0x04A9BD);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04A744, 3 + 6);
  rk_lda(cpu, 0x0370);
  RK_JSR_RET(0xA747, kCallee_84854E, kJsl);
  RK_JSL_RET(0xA74A, kCallee_80D79E, 6);
  RK_JSR_RET(0xA74E, kCallee_84A76F, kJsl);
  RK_JSL_RET(0xA751, kCallee_80E4CF, 3 + kJsl);
  rk_ldy(cpu, 0x001C);
  RK_JSL_RET(0xA758, kCallee_80DDBE, 3 + 4 + 3 + 4 + 3 + 3 + 3);
  rk_lda(cpu, 0x8000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kVerticalVelFrac));
  rk_lda(cpu, 0xFFFD);
  rk_sta_at(cpu, rk_ea_dp(cpu, kVerticalVel));
  rk_lda(cpu, 0xDF49);
  rk_ldy(cpu, 0xDF4D);
  RK_JMP_CALLEE(kCallee_84E600, 0x84E600);
}

// $84:A76F: sets the jump mark $0100 in `mode_bits`.
RECOMP_ROUTINE(bank_04_A76F_M0X0) {
  RK_ENTER(0x04A76F, 3 + 7 + 6);
  rk_lda(cpu, kModeJumpMark);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kModeBits));
  RK_RTS(0x04A774);
}

// $84:A7C3: the run towards the object in `work_76`: speed $10 along the
// movement direction, a heading from the angle to that object, one of two
// animations, then action $0378 (restarting player, with its turn data) or
// $0380 (the pending phase cleared for this player while play runs).
RECOMP_ROUTINE(bank_04_A7C3_M0X0) {
  RK_ENTER(0x04A7C3, kJsl);
  RK_JSL_RET(0xA7C3, kCallee_80E548, 4 + 3 + 4 + 3 + 4 + kJsl);
  rk_stz_at(cpu, rk_ea_dp(cpu, kHeight));
  rk_lda(cpu, 0x0004);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork70));
  rk_ldy(cpu, 0x0010);
  rk_lda_at(cpu, rk_ea_dp(cpu, kMoveDirection));
  RK_JSL_RET(0xA7D3, kCallee_80DDC6, 4 + kJsl);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kWork76));
  RK_JSL_RET(0xA7D9, kCallee_80F431, 2 + kJsl);
  rk_tax(cpu);
  RK_JSL_RET(0xA7DE, kCallee_80E47F, 3 + 4 + 2 + kJsl);
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork7A));
  rk_txy(cpu);
  RK_JSL_RET(0xA7E8, kCallee_80DE36, 2 + kJsl);
  rk_tax(cpu);
  RK_JSL_RET(0xA7ED, kCallee_80E48D, 3 + 2 + 4 + 3 + 2);
  rk_and_imm(cpu, 0x000F);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));
  rk_cmp_x(cpu, cpu->y, 0x0004);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    // $84:A7FC: the facing F in X turned by one (class 3) or two steps,
    // up for the angle class $40 and down for any other.
    RK_BLOCK(0x04A7FC, 2 + 4 + 3 + 2);
    rk_txa(cpu);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kWork7A));
    rk_cmp_x(cpu, cpu->x, 0x0040);
    if (cpu->flag_z) {
      RK_BLOCK(0x04A804, 2 + 3 + 2);
      rk_inc_a(cpu);
      rk_cmp_x(cpu, cpu->y, 0x0003);
      if (!cpu->flag_z) {
        RK_BLOCK(0x04A80A, 2 + 3);
        rk_inc_a(cpu);
      }
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x04A80D, 2 + 3 + 2);
      rk_dec_a(cpu);
      rk_cmp_x(cpu, cpu->y, 0x0003);
      if (!cpu->flag_z) {
        RK_BLOCK(0x04A813, 2);
        rk_dec_a(cpu);
      } else {
        rk_branch_taken(cpu);
      }
    }
    RK_BLOCK(0x04A814, 3);
    rk_and_imm(cpu, 0x0007);
  }
  RK_BLOCK(0x04A817, 4 + 3 + 4 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kHeading));
  rk_ldy(cpu, 0xDE20);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork7A));
  rk_and_imm(cpu, 0x0040);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x04A823, 3);
    rk_ldy(cpu, 0xDE30);
  }
  RK_BLOCK(0x04A826, 3 + 6);
  rk_lda(cpu, 0xDE18);
  RK_JSR_RET(0xA829, kCallee_84E600, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    RK_BLOCK(0x04A832, 4 + 2 + 2 + 4 + 4 + 2 + 4 + 3 + 2 + 3 + 5 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDirection));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kWork76));
    rk_lda_at(cpu, rk_ea_dp(cpu, kHeading));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kDirection));
    rk_and_imm(cpu, 0x0007);
    rk_tax(cpu);
    rk_ldy(cpu, 0x0001);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTurnSignTable));
    if (cpu->flag_n) {
      RK_BLOCK(0x04A849, 2 + 2);
      rk_dey(cpu);
      rk_dey(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04A84B, 4 + 3 + 3);
    rk_sty_at(cpu, rk_ea_dp(cpu, kWork78));
    rk_lda(cpu, 0x0378);
    RK_JMP_CALLEE(kCallee_84854E, 0x84854E);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04A853, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  bool clear = false;
  if (cpu->flag_z) {
    RK_BLOCK(0x04A858, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
    clear = cpu->flag_z;
    if (clear) RK_BLOCK(0x04A85D, 5);
  }
  if (clear) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04A860, 3 + 3);
  rk_lda(cpu, 0x0380);
  RK_JMP_CALLEE(kCallee_84854E, 0x84854E);
}
