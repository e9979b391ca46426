// Ball reach test: is the ball within reach of the player at D this frame?
// A field player's box, or the goalkeeper's larger one unless the carrier
// at $00C8 is of its own team. Carry clear = in reach.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {

// LDA #k; CLC; ADC own; SEC; SBC ball; CMP #span.
#define REACH_AXIS(k, own, ball, span)               \
  do {                                               \
    rk_lda(cpu, (k));                                \
    rk_clc(cpu);                                     \
    rk_adc_at(cpu, rk_ea_dp(cpu, (own)));            \
    rk_sec(cpu);                                     \
    rk_sbc_at(cpu, rk_ea_abs(cpu, (ball)));          \
    rk_cmp16(cpu, cpu->a, (span));                   \
  } while (0)

constexpr uint32_t kAxisCycles = 3 + 2 + 4 + 2 + 5 + 3;

// $84:E8E7: SEC; RTS.
#define REACH_NO()                 \
  do {                             \
    rk_branch_taken(cpu);          \
    RK_BLOCK(0x04E8E7, 2 + 6);     \
    rk_sec(cpu);                   \
    RK_RTS(0x04E8E8);              \
  } while (0)

// $84:E8BD on: the field player's height, x and y, RTS at $84:E8E4.
#define FIELD_BOX()                                                    \
  do {                                                                 \
    RK_BLOCK(0x04E8BD, 4 + 2 + 5 + 3 + 2);                             \
    rk_lda_at(cpu, rk_ea_dp(cpu, kHeight));                            \
    rk_sec(cpu);                                                       \
    rk_sbc_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));                  \
    rk_cmp16(cpu, cpu->a, 0x0018);                                     \
    if (cpu->flag_c) {                                                 \
      rk_branch_taken(cpu); /* BCS $E8E4 */                            \
      RK_BLOCK(0x04E8E4, 6);                                           \
      RK_RTS(0x04E8E4);                                                \
    }                                                                  \
    RK_BLOCK(0x04E8C8, kAxisCycles + 2);                               \
    REACH_AXIS(0x000C, kX, kBallWholeX, 0x0018);                       \
    if (cpu->flag_c) {                                                 \
      rk_branch_taken(cpu); /* BCS $E8E4 */                            \
      RK_BLOCK(0x04E8E4, 6);                                           \
      RK_RTS(0x04E8E4);                                                \
    }                                                                  \
    RK_BLOCK(0x04E8D7, kAxisCycles);                                   \
    REACH_AXIS(0x0008, kY, kBallWholeY, 0x0010);                       \
    RK_BLOCK(0x04E8E4, 6);                                             \
    RK_RTS(0x04E8E4);                                                  \
  } while (0)

}  // namespace

// $84:E8B0: is the ball within the player's reach?
RECOMP_ROUTINE(bank_04_E8B0_M0X0) {
  RK_ENTER(0x04E8B0, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
  if (cpu->flag_n) REACH_NO();
  RK_BLOCK(0x04E8B5, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kWork3E));
  if (!cpu->flag_z) REACH_NO();
  RK_BLOCK(0x04E8B9, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSlot));
  if (!cpu->flag_z) FIELD_BOX();
  rk_branch_taken(cpu);  // BEQ $E8E9
  RK_BLOCK(0x04E8E9, 5 + 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kCarrierPage));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kPageTeam));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E8BD
    FIELD_BOX();
  }
  RK_BLOCK(0x04E8F3, 5 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kHeight));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E902
  } else {
    RK_BLOCK(0x04E8FB, 2);
    if (!cpu->flag_n) REACH_NO();
    RK_BLOCK(0x04E8FD, 3 + 2);
    rk_cmp16(cpu, cpu->a, 0xFFD0);
    if (!cpu->flag_c) REACH_NO();
  }
  RK_BLOCK(0x04E902, kAxisCycles + 2);
  REACH_AXIS(0x000E, kX, kBallWholeX, 0x001C);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $E91E
  } else {
    RK_BLOCK(0x04E911, kAxisCycles);
    REACH_AXIS(0x000A, kY, kBallWholeY, 0x0014);
  }
  RK_BLOCK(0x04E91E, 3 + 6);
  rk_rep(cpu, 0x20);
  RK_RTS(0x04E920);
}
