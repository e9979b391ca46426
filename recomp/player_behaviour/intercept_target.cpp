// Intercept target: the point a player runs to when it goes for the ball.
// In ball state 0 the ball's view position; otherwise the ball's position
// led by a lead time that the lead table gives by the angle between the
// ball's travel and the direction to it and by the distance band, moved
// back onto the pitch. Points marked for holding stay until the player has
// reached their box. Ends in the target setter $84:DA2B.
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/player_behaviour/keeper_blocks.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {
constexpr uint16_t kHoldBit = 0x4000;          // `box_select`: a held point
constexpr uint16_t kSelectPredicted = 0x8080;  // box 0, a predicted point
constexpr uint16_t kSelectHeld = 0xC088;       // box 1, a held point
constexpr uint16_t kSelectBall = 0x0080;       // box 0, the ball itself
}  // namespace

// $84:D0D9: choose the player's run-to point towards the ball.
RECOMP_ROUTINE(bank_04_D0D9_M0X0) {
  RK_ENTER(0x04D0D9, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04D0DE, 8);
    RK_JSL_RET(0xD0DE, kCallee_80DCA9, 8);  // block $D0E2
    RK_JSL_RET(0xD0E2, kCallee_80E1DF, 4 + 4 + 3 + 2);  // block $D0E6
    rk_sta_at(cpu, rk_ea_dp(cpu, kMate));
    rk_lda_at(cpu, rk_ea_dp(cpu, kMate));
    RK_BLOCK(0x04D0EA, 3 + 2);
    rk_cmp16(cpu, cpu->a, 0x0080);
    if (cpu->flag_c) {
      RK_BLOCK(0x04D0EF, 3);
      rk_lda(cpu, 0x007F);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04D0F2, 2 * 4 + 4);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_lsr_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kAimX));
    RK_BLOCK(0x04D0F8, 5 + 2 + 4 + 2 + 2 + 3 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kAimDirection));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_and_imm(cpu, 0x0078);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kAimX));
    rk_tax(cpu);
    RK_BLOCK(0x04D107, 6 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, kLeadTable));
    if (!cpu->flag_n) {
      RK_BLOCK(0x04D10C, 3 + 3 + 2 + 3 + 4 + 3);
      rk_xba(cpu);
      rk_and_imm(cpu, 0x007F);
      rk_tay(cpu);
      rk_lda(cpu, kSelectPredicted);
      rk_sta_at(cpu, rk_ea_dp(cpu, kBoxSelect));
      rk_branch_taken(cpu);  // BRA $D129
    } else {
      rk_branch_taken(cpu);  // BMI $D118
      RK_BLOCK(0x04D118, 3 + 3 + 2 + 4 + 3 + 2);
      rk_xba(cpu);
      rk_and_imm(cpu, 0x007F);
      rk_tay(cpu);
      rk_lda_at(cpu, rk_ea_dp(cpu, kBoxSelect));
      rk_and_imm(cpu, kHoldBit);
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);  // BNE $D145
        RK_BLOCK(0x04D145, 6);
        RK_JSR_RET(0xD145, kCallee_84DA43, 2);  // block $D148
        if (cpu->flag_c) {
          rk_branch_taken(cpu);  // BCS $D144
          RK_BLOCK(0x04D144, 6);
          RK_RTS(0x04D144);
        }
        RK_BLOCK(0x04D14A, 5 + 5 + 3 + 3);
        rk_ldx_at(cpu, rk_ea_abs(cpu, kBallPitchX));
        rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
        rk_lda(cpu, kSelectBall);
        TARGET_XY_RTS();  // JMP $DA2B
      }
      RK_BLOCK(0x04D124, 3 + 4);
      rk_lda(cpu, kSelectHeld);
      rk_sta_at(cpu, rk_ea_dp(cpu, kBoxSelect));
    }
    RK_BLOCK(0x04D129, 8);
    RK_JSL_RET(0xD129, kCallee_80E940, 5 + 2 + 4 + 2 + 4 + 4 + 5 + 2 + 4 + 4);  // block $D12D
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kAimX));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kAimY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTargetX));
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kAimY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kTargetY));
    RK_JSL_RET(0xD140, kCallee_80CFDD, 6);  // block $D144
    RK_RTS(0x04D144);
  }
  rk_branch_taken(cpu);  // BEQ $D14A
  RK_BLOCK(0x04D14A, 5 + 5 + 3 + 3);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_lda(cpu, kSelectBall);
  TARGET_XY_RTS();  // JMP $DA2B
}
