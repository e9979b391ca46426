// The target choice of object $04A0 ($84:FB5E) by the stoppage word $00C0:
// stay where it stands, follow the ball within the pitch's x bounds, stand
// at the player in $00C4, or take a quadrant point by that player (moved
// first to a point by the direction while it is out of view), with the
// continuations $F956 and $FB48 left pending by some rules; and the
// quadrant $84:FC40 in which the object stands around that player.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"        // kBallPitchX, kBallPitchY, kEndLineX
#include "recomp/match_objects/match_objects.h"
#include "recomp/modes/modes_wram.h"                  // kPlayHoldWord, kStoppageWord
#include "recomp/team_panels/team_panels_wram.h"      // kBookedPlayer
#include "runtime/core/kit.h"

namespace {

// Object fields (D = $04A0), and of the player page in Y (abs,Y).
constexpr uint8_t kObX = 0x08, kObY = 0x0C, kObHold = 0x1E, kObPending = 0x3A, kObFlags = 0x3E;
constexpr uint8_t kObScratch = 0x40;
constexpr uint16_t kPageX = 0x0008, kPageY = 0x000C;

constexpr uint16_t kQuadOffsets = 0xD4B3;  // DB: x, y offsets by quadrant
constexpr uint16_t kQuadOffsetY = 0xD4B5;
constexpr uint16_t kViewPoints = 0xD4C3;   // DB: x, y by the direction's eighth
constexpr uint16_t kViewPointY = 0xD4C5;
constexpr uint16_t kContinueF956 = 0xF956, kContinueFB48 = 0xFB48;

}  // namespace

// $84:FB5E: the target D+$50/D+$52 and box selector D+$54 by $00C0.
RECOMP_ROUTINE(bank_04_FB5E_M0X0) {
  RK_ENTER(0x04FB5E, 8);
  RK_JSL_RET(0xFB5E, kCallee_80DCF7, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  // The rules by value: 0 the ball; 9, 10 the first; 4, 5, 12, 13 the
  // second; 6 the play word; every other value stays.
  enum Rule { kBall, kRule9, kRule4, kRule6, kStay } rule = kStay;
  if (cpu->flag_z) {
    rule = kBall;
  } else {
    const struct {
      uint32_t block;
      uint16_t value;
      Rule rule;
    } tests[] = {{0x04FB67, 0x0009, kRule9}, {0x04FB6C, 0x000A, kRule9}, {0x04FB71, 0x0004, kRule4},
                 {0x04FB76, 0x0005, kRule4}, {0x04FB7B, 0x0006, kRule6}, {0x04FB80, 0x000C, kRule4},
                 {0x04FB85, 0x000D, kRule4}};
    for (const auto &t : tests) {
      RK_BLOCK(t.block, 3 + 2);
      rk_cmp_m(cpu, cpu->a, t.value);
      if (cpu->flag_z) {
        rule = t.rule;
        break;
      }
    }
  }
  if (rule != kStay) rk_branch_taken(cpu);
  else RK_BLOCK(0x04FB8A, 3);  // the last compare's fall-through

  bool f956 = false;
  if (rule == kRule9) {
    RK_BLOCK(0x04FBAF, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObFlags));
    rk_bit_imm(cpu, 0x4000);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      f956 = true;
    } else {
      RK_BLOCK(0x04FBB6, 3 + 2);
      rk_bit_imm(cpu, 0x1000);
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x04FBBB, 3 + 4 + 3);
        rk_lda(cpu, kContinueFB48);
        rk_sta_at(cpu, rk_ea_dp(cpu, kObPending));
        rk_branch_taken(cpu);
      }
      rule = kStay;
      RK_BLOCK(0x04FB8A, 3);
    }
  } else if (rule == kRule4) {
    RK_BLOCK(0x04FBC2, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kObFlags));
    rk_bit_imm(cpu, 0x4000);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      rule = kBall;
    } else {
      RK_BLOCK(0x04FBC9, 3 + 2);
      rk_bit_imm(cpu, 0x0080);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        f956 = true;
      } else {
        // At the player: the pitch position of the page in $00C4.
        RK_BLOCK(0x04FBCE, 5 + 3 + 3);
        rk_ldy_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
        rk_lda(cpu, 0x0130);
        RK_JMP_CALLEE(kCallee_84DA1E, 0x84DA1E);
      }
    }
  } else if (rule == kRule6) {
    RK_BLOCK(0x04FBD7, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      rule = kStay;
      RK_BLOCK(0x04FB8A, 3);
    } else {
      RK_BLOCK(0x04FBDC, 3);  // BRA to the quadrant rule
      rk_branch_taken(cpu);
    }
  }

  if (rule == kStay) {
    // The object's own pitch position, box $18.
    RK_JMP_CALLEE(kCallee_84DA0D, 0x84DA0D);
  }
  if (rule == kBall) {
    // The ball's pitch point with x held between $0080 and $12B4, box $58.
    RK_BLOCK(0x04FB8D, 3 + 3 + 2 + 5 + 2);
    rk_ldx(cpu, 0x0080);
    rk_lda(cpu, 0x0080);
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    if (cpu->flag_n) {
      RK_BLOCK(0x04FB99, 5 + 2 + 2 + 5 + 2);
      rk_ldx_at(cpu, rk_ea_abs(cpu, kEndLineX));
      rk_txa(cpu);
      rk_sec(cpu);
      rk_sbc_at(cpu, rk_ea_abs(cpu, kBallPitchX));
      if (!cpu->flag_n) {
        RK_BLOCK(0x04FBA3, 5);
        rk_ldx_at(cpu, rk_ea_abs(cpu, kBallPitchX));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04FBA6, 5 + 3 + 3);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kBallPitchY));
    rk_lda(cpu, 0x0058);
    RK_JMP_CALLEE(kCallee_84DA2B, 0x84DA2B);
  }

  if (f956) {
    RK_BLOCK(0x04FBDE, 3 + 4);
    rk_lda(cpu, kContinueF956);
    rk_sta_at(cpu, rk_ea_dp(cpu, kObPending));
  }
  // The quadrant point by the player, box $80; out of view the object is
  // first put at the point for the direction to the player.
  RK_BLOCK(0x04FBE3, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObHold));
  if (!cpu->flag_z) {
    RK_BLOCK(0x04FBE7, 5 + 8);
    rk_ldy_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
    RK_JSL_RET(0xFBEA, kCallee_80F431, 2 + 3 + 2 + 5 + 4 + 5 + 4);
    rk_lsr_a(cpu);
    rk_and_imm(cpu, 0x001C);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kViewPoints));
    rk_sta_at(cpu, rk_ea_dp(cpu, kObX));
    rk_lda_at(cpu, rk_ea_absy(cpu, kViewPointY));
    rk_sta_at(cpu, rk_ea_dp(cpu, kObY));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FBFD, 6);
  RK_JSR_RET(0xFBFD, kCallee_84FC40, 5 + 2 + 5 + 4 + 5 + 2 + 5 + 2 + 4 + 8);
  rk_lda_at(cpu, rk_ea_absx(cpu, kQuadOffsets));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absy(cpu, kPageX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kObScratch));
  rk_lda_at(cpu, rk_ea_absx(cpu, kQuadOffsetY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absy(cpu, kPageY));
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kObScratch));
  RK_JSL_RET(0xFC13, kCallee_80E189, 3 + 3);
  rk_lda(cpu, 0x0080);
  RK_JMP_CALLEE(kCallee_84DA2B, 0x84DA2B);
}

// $84:FC40: X := 4 x the quadrant of the object around the player in
// $00C4 (bit 1: not left of its x; bit 0: above its y - 16), Y := that page.
RECOMP_ROUTINE(bank_04_FC40_M0X0) {
  RK_ENTER(0x04FC40, 5 + 3 + 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  rk_ldx(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObX));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kPageX));
  if (!cpu->flag_n) {
    RK_BLOCK(0x04FC4D, 2 + 2);
    rk_inx(cpu);
    rk_inx(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FC4F, 5 + 2 + 4 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageY));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kObY));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0010));
  if (cpu->flag_n) {
    RK_BLOCK(0x04FC5B, 2);
    rk_inx(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04FC5C, 2 + 2 + 2 + 2 + 6);
  rk_txa(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  RK_RTS(0x04FC60);
}
