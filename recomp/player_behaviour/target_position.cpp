// The target position: $84:C631 stores the point in X, Y (box selector in
// A) and $84:C5CE first chooses it from the team record and the player's
// place; both store it through the mirrored store from $84:C633, whose two
// stores start at the game bridge's hook sites $84:C638 and $84:C63D. The
// run heading $84:BC2D, the opponent-ahead test $84:C67D and its offset
// loader $84:E94E use them.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/player_behaviour/object_box.h"
#include "recomp/player_behaviour/player_behaviour_wram_b.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {

constexpr uint32_t kJsl = 8;  // JSL with its RTL as the block sees it

// $84:C633: A := `flags` >> 1; bit 0 clear: the point as it stands
// ($84:C638), set: kept in `aim_x`/`aim_y` and mirrored ($84:C63D). The
// stores take X and Y as the block's hook leaves them.
#define MIRRORED_STORE()                                           \
  do {                                                             \
    RK_BLOCK(0x04C633, 4 + 2 + 2);                                 \
    rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));                         \
    rk_lsr_a(cpu);                                                 \
    if (!cpu->flag_c) {                                            \
      RK_BLOCK(0x04C638, 4 + 4 + 6);                               \
      rk_stx_at(cpu, rk_ea_dp(cpu, kTargetX));                     \
      rk_sty_at(cpu, rk_ea_dp(cpu, kTargetY));                     \
      RK_RTS(0x04C63C);                                            \
    }                                                              \
    rk_branch_taken(cpu);                                          \
    RK_BLOCK(0x04C63D, 4 + 4 + 5 + 2 + 4 + 4 + 5 + 2 + 4 + 4 + 6); \
    rk_stx_at(cpu, rk_ea_dp(cpu, kAimX));                          \
    rk_sty_at(cpu, rk_ea_dp(cpu, kAimY));                          \
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));                  \
    rk_sec(cpu);                                                   \
    rk_sbc_at(cpu, rk_ea_dp(cpu, kAimX));                          \
    rk_sta_at(cpu, rk_ea_dp(cpu, kTargetX));                       \
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));                   \
    rk_sec(cpu);                                                   \
    rk_sbc_at(cpu, rk_ea_dp(cpu, kAimY));                          \
    rk_sta_at(cpu, rk_ea_dp(cpu, kTargetY));                       \
    RK_RTS(0x04C651);                                              \
  } while (0)

// CLC; ADC #$0100; TAX: the team line's x one step past it.
#define LINE_X_PAST()                              \
  do {                                             \
    rk_clc(cpu);                                   \
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100)); \
    rk_tax(cpu);                                   \
  } while (0)

}  // namespace

// $84:C631: `box_select` := A, then the point X, Y through the mirrored store.
RECOMP_ROUTINE(bank_04_C631_M0X0) {
  RK_ENTER(0x04C631, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBoxSelect));
  MIRRORED_STORE();
}

// $84:C5CE: the goal centre when the team's selection byte masked with its
// record's +$BE is zero or the player stands in the central band (unless
// `control` bit 14), else a point on the line +$FA + $100: at a touchline
// (by the sign of `ref_y`) when the line lies before $12B4, else at the
// player's own view y.
RECOMP_ROUTINE(bank_04_C5CE_M0X0) {
  RK_ENTER(0x04C5CE, 4 + 4 + 3 + 2 + 2 + 5 + 3 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamNumber));
  rk_and_imm(cpu, 0x00FF);
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLineSelection));
  rk_and_imm(cpu, 0x00FF);
  rk_and_at(cpu, rk_ea_absx(cpu, kTeamLineMask));
  bool goal = cpu->flag_z;
  if (!goal) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04C5EB, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kControl));
    rk_bit_imm(cpu, 0x4000);
    if (cpu->flag_z) {
      // The central band: ($12D8 + $7F - `view_y`) below $100.
      RK_BLOCK(0x04C5F2, 3 + 2 + 5 + 4 + 2 + 3 + 2);
      rk_lda(cpu, 0x0080);
      rk_clc(cpu);
      rk_adc_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
      rk_sbc_at(cpu, rk_ea_dp(cpu, kViewY));
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0100));
      goal = !cpu->flag_c;
    }
    rk_branch_taken(cpu);  // BNE $C601 or BCC $C5E2
  }
  if (goal) {
    RK_BLOCK(0x04C5E2, 5 + 5 + 3);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchLength));
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchHalfWidth));
    MIRRORED_STORE();
  }
  RK_BLOCK(0x04C601, 4 + 5 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamLineFar));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kEndLineX));
  if (!cpu->flag_c) {
    RK_BLOCK(0x04C60B, 2 + 3 + 2 + 3 + 4 + 2);
    LINE_X_PAST();
    rk_ldy(cpu, 0x0000);
    rk_lda_at(cpu, rk_ea_dp(cpu, kRefY));
    if (!cpu->flag_n) {
      RK_BLOCK(0x04C617, 5);
      rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchWidth));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04C61A, 3);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04C61C, 2 + 3 + 2 + 4 + 4 + 2 + 2);
    LINE_X_PAST();
    rk_ldy_at(cpu, rk_ea_dp(cpu, kViewY));
    rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      RK_BLOCK(0x04C628, 5 + 2 + 4 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
      rk_sec(cpu);
      rk_sbc_at(cpu, rk_ea_dp(cpu, kViewY));
      rk_tay(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04C62F, 3);
  }
  rk_branch_taken(cpu);  // BRA $C633
  MIRRORED_STORE();
}

// $84:E94E: `box_offset_x`/`box_offset_y` := the offset pair A of the table
// at Y (4 bytes a record); `aim_x` := Y; returns Y = the record's address.
RECOMP_ROUTINE(bank_04_E94E_M0X0) {
  RK_ENTER(0x04E94E, 4 + 2 + 2 + 4 + 2 + 5 + 4 + 5 + 4 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kAimX));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kAimX));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_dp(cpu, kBoxOffsetX));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_dp(cpu, kBoxOffsetY));
  RK_RTS(0x04E95F);
}

// $84:C67D: is the chosen opposing player (+$EC of the other team's record,
// else +$C0) inside the window DB:$CFCB around the player, shifted by the
// heading's offset pair (table $D027 past the line $01C0, else $D007)?
// Carry clear = inside. Without the own record's +$CC it returns at once.
RECOMP_ROUTINE(bank_04_C67D_M0X0) {
  RK_ENTER(0x04C67D, 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamAheadOn));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04C6AE, 6);
    RK_RTS(0x04C6AE);
  }
  RK_BLOCK(0x04C684, 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kOpponents));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamOpponentA));
  if (cpu->flag_z) {
    RK_BLOCK(0x04C68B, 5);
    rk_lda_at(cpu, rk_ea_absy(cpu, kTeamOpponentB));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04C68E, 2 + 4 + 5 + 3 + 2);
  rk_tax(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kOpponentPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamLineFar));
  rk_cmp_m(cpu, cpu->a, 0x01C0);
  if (cpu->flag_c) {
    RK_BLOCK(0x04C699, 4 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kHeading));
    rk_ldy(cpu, kAheadOffsetsFar);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04C6A7, 4 + 3 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kHeading));
    rk_ldy(cpu, kAheadOffsetsNear);
    rk_branch_taken(cpu);  // BRA $C69E
  }
  RK_BLOCK(0x04C69E, 6);
  RK_JSR_RET(0xC69E, kCallee_84E94E, 3 + 3);
  rk_ldy(cpu, kAheadWindow);
  OBJECT_BOX_FROM_E929();
}

// $84:BC2D: the run heading: the target (the corner past the other team's
// line, else the target choice), the facing towards it as `heading`, a
// deviation by $0078 from DB:$C961 when an opponent is ahead, then the
// touchline and goal-line corrections; returns the heading in A.
RECOMP_ROUTINE(bank_04_BC2D_M0X0) {
  RK_ENTER(0x04BC2D, kJsl);
  RK_JSL_RET(0xBC2D, kCallee_98FE5B, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x04BC33, 5 + 5 + 6);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchLength));
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchWidth));
    RK_JSR_RET(0xBC39, kCallee_84C631, 3);
    rk_branch_taken(cpu);  // BRA $BC41
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04BC3E, 6);
    RK_JSR(0xBC3E, kCallee_84C5CE);
  }
  RK_BLOCK(0x04BC41, kJsl);
  RK_JSL_RET(0xBC41, kCallee_80F43D, kJsl);
  RK_JSL_RET(0xBC45, kCallee_80DE35, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kHeading));
  RK_JSR_RET(0xBC4B, kCallee_84C67D, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kHeading));
  if (!cpu->flag_c) {
    RK_BLOCK(0x04BC52, 5 + 3 + 2 + 5 + 3 + 2 + 4 + 3);
    rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
    rk_and_imm(cpu, 0x000F);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kDeviationTable));
    rk_and_imm(cpu, 0x0007);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_dp(cpu, kHeading));
    rk_and_imm(cpu, 0x0007);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04BC65, kJsl);
  RK_JSL_RET(0xBC65, kCallee_80D197, kJsl);
  RK_JSL_RET(0xBC69, kCallee_80D16E, 6);
  RK_RTS(0x04BC6D);
}
