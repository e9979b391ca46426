// Team-mate selection by distance to the ball: each call enters one player,
// with its fresh weighted distance, into the nearest, runner-up and
// ball-side slots of its team record, or withdraws it from them; and the
// ball-side tests of a page against the ball's pitch x.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_select.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"

using namespace aim_select;

namespace {

// $80:E3E8, the tail of the withdrawal that the nearest holder's refresh
// also runs: the page in D, when it is the recorded runner-up, leaves that
// slot. With 8-bit registers LDA #$FFFF; STA $00DA,Y reads as LDA #$FF;
// SBC $00DA99,X and nothing is stored.
#define RUNNER_WITHDRAW()                                                               \
  do {                                                                                  \
    RK_BLOCK(0x00E3E8, 2 + (cpu->flag_m ? 4 : 5) + 2);                                  \
    rk_tdc(cpu);                                                                        \
    rk_cmp_at(cpu, rk_ea_absy(cpu, kRunnerPage));                                       \
    if (!cpu->flag_z) {                                                                 \
      rk_branch_taken(cpu); /* BNE $E407 */                                             \
      RK_BLOCK(0x00E407, 6);                                                            \
      RK_RTL(0xE407);                                                                   \
    }                                                                                   \
    RK_BLOCK(0x00E3EE, cpu->flag_m ? 2 + 5 + 6 : 3 + 6 + 6);                            \
    SLOT_WITHDRAW(kRunnerDistance, kWithdrawRunnerLong);                                \
    RK_RTL(0xE3F4);                                                                     \
  } while (0)

// LDA #$FFFF; STA dist,Y (with 8-bit registers: LDA #$FF; SBC long,X).
#define SLOT_WITHDRAW(dist, long8)                                                      \
  do {                                                                                  \
    if (cpu->flag_m) {                                                                  \
      rk_lda(cpu, 0xFF);                                                                \
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, (long8)))));   \
    } else {                                                                            \
      rk_lda(cpu, kSlotWithdrawn);                                                      \
      rk_sta_at(cpu, rk_ea_absy(cpu, (dist)));                                          \
    }                                                                                   \
  } while (0)

// $80:E34E / $80:E350 body: `store` for the first entry, which keeps A in
// +$7C first. The 8-bit variants run the goalkeeper's path whole and hand
// the rest over behind BIT #$20.
uint32_t mate_select(CpuState *cpu, const char *name, bool store) {
  const uint32_t wm = cpu->flag_m ? 3 : 4;
  RK_ENTER_AS(name, store ? 0x00E34E : 0x00E350, (store ? wm : 0) + wm + 2);
  if (store) rk_sta_at(cpu, rk_ea_dp(cpu, kPageWeightedDistance));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjSlot));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E345: slot 0 keeps its box bit in bit 15 of +$6C
    RK_BLOCK(0x00E345, (cpu->flag_m ? 5 : 7) + 8);
    {
      RkEa e = rk_ea_dp(cpu, kObjFrameBits);
      if (cpu->flag_m) rk_wr8(cpu, e, rk_asl8(cpu, rk_rd8(cpu, e)));
      else rk_wr16_rmw(cpu, e, rk_asl16(cpu, rk_rd16(cpu, e)));
    }
    RK_JSL_RET(0xE347, kCallee_80D985, (cpu->flag_m ? 5 : 7) + 6);
    rk_ror_at(cpu, rk_ea_dp(cpu, kObjFrameBits));
    RK_RTL(0xE34D);
  }
  RK_BLOCK(0x00E354, cpu->flag_m ? 3 + 2 : 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjStatus));
  rk_bit_imm(cpu, kWithdrawBit);
  if (cpu->flag_m) RK_HAND_OVER(0x80E358);  // the high byte of BIT #$0020
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E3CE: the withdrawal returns for the caller
    RK_JMP_CALLEE(kCallee_80E3CE, 0x80E3CE);
  }

  // The ball-side slot: a holder that no longer passes is removed first.
  RK_BLOCK(0x00E35B, 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjTeam));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSidePage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E374: the slot is empty
  } else {
    RK_BLOCK(0x00E362, 8);
    RK_JSL_RET(0xE362, kCallee_80E408, 2);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);  // BMI $E374: the holder keeps the slot
    } else {
      RK_BLOCK(0x00E368, 3 + 6 + 3 + 6);
      rk_lda(cpu, 0x0000);
      rk_sta_at(cpu, rk_ea_absy(cpu, kSidePage));
      rk_lda(cpu, kSlotWithdrawn);
      rk_sta_at(cpu, rk_ea_absy(cpu, kSideDistance));
    }
  }
  RK_BLOCK(0x00E374, 2 + 8);
  rk_tdc(cpu);
  RK_JSL_RET(0xE375, kCallee_80E408, 2);  // leaves X = D
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);  // BPL $E391: the player fails the test
  } else {
    RK_BLOCK(0x00E37B, 2 + 5 + 2);
    rk_txa(cpu);
    rk_cmp_at(cpu, rk_ea_absy(cpu, kSidePage));
    bool take = true;
    if (cpu->flag_z) {
      rk_branch_taken(cpu);  // BEQ $E388: the holder refreshes its distance
    } else {
      RK_BLOCK(0x00E381, 4 + 5 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPageWeightedDistance));
      rk_cmp_at(cpu, rk_ea_absy(cpu, kSideDistance));
      if (cpu->flag_c) {
        rk_branch_taken(cpu);  // BCS $E391: equal or larger
        take = false;
      }
    }
    if (take) {
      RK_BLOCK(0x00E388, 4 + 6 + 2 + 6);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPageWeightedDistance));
      rk_sta_at(cpu, rk_ea_absy(cpu, kSideDistance));
      rk_txa(cpu);
      rk_sta_at(cpu, rk_ea_absy(cpu, kSidePage));
    }
  }

  // The nearest slot.
  RK_BLOCK(0x00E391, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kNearestPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E3FB: the holder refreshes its distance
    RK_BLOCK(0x00E3FB, 4 + 6 + 3 + 7 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageWeightedDistance));
    rk_sta_at(cpu, rk_ea_absy(cpu, kNearestDistance));
    rk_lda(cpu, kNearestHolderBit);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kObjFlags));
    rk_branch_taken(cpu);  // BRA $E3E8
    RUNNER_WITHDRAW();
  }
  RK_BLOCK(0x00E397, 2 + 4 + 5 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageWeightedDistance));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kNearestDistance));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $E3B8 with X = D
  } else {
    // The player takes the nearest slot; X = the page it displaces, whose
    // holder bit is cleared through the data bank (page 0: the word $006E).
    RK_BLOCK(0x00E39F, 6 + 5 + 2 + 6 + 3 + 7 + 5 + 3 + 6 + 2);
    rk_sta_at(cpu, rk_ea_absy(cpu, kNearestDistance));
    rk_ldx_at(cpu, rk_ea_absy(cpu, kNearestPage));
    rk_tdc(cpu);
    rk_sta_at(cpu, rk_ea_absy(cpu, kNearestPage));
    rk_lda(cpu, kNearestHolderBit);
    rk_tsb_at(cpu, rk_ea_dp(cpu, kObjFlags));
    rk_lda_at(cpu, rk_ea_absx(cpu, kAnyPageFlags));
    rk_and_imm(cpu, (uint16_t)~kNearestHolderBit);
    rk_sta_at(cpu, rk_ea_absx(cpu, kAnyPageFlags));
    // NOP at $E3B7
  }

  // The runner-up slot, for page X (D, or the page just displaced).
  RK_BLOCK(0x00E3B8, 2 + 5 + 2);
  rk_txa(cpu);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kRunnerPage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $E3F5: the runner-up takes D's distance
    RK_BLOCK(0x00E3F5, 4 + 6 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageWeightedDistance));
    rk_sta_at(cpu, rk_ea_absy(cpu, kRunnerDistance));
    RK_RTL(0xE3FA);
  }
  RK_BLOCK(0x00E3BE, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kAnyPageDistance));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kRunnerDistance));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $E407: equal or larger
    RK_BLOCK(0x00E407, 6);
    RK_RTL(0xE407);
  }
  RK_BLOCK(0x00E3C6, 6 + 2 + 6 + 6);
  rk_sta_at(cpu, rk_ea_absy(cpu, kRunnerDistance));
  rk_txa(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, kRunnerPage));
  RK_RTL(0xE3CD);
}

// $80:E3CE body: every slot of the player's team record that names D gets
// the withdrawn distance. With 8-bit registers LDY $9A takes the low byte
// of `team` and the stores read as subtractions: nothing is written.
uint32_t withdraw(CpuState *cpu, const char *name) {
  const bool m8 = cpu->flag_m;
  RK_ENTER_AS(name, 0x00E3CE, (m8 ? 3 : 4) + 2 + (m8 ? 4 : 5) + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjTeam));
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kSidePage));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E3DC
  } else {
    RK_BLOCK(0x00E3D6, cpu->flag_m ? 2 + 5 : 3 + 6);
    SLOT_WITHDRAW(kSideDistance, kWithdrawSideLong);
  }
  RK_BLOCK(0x00E3DC, 2 + (cpu->flag_m ? 4 : 5) + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kNearestPage));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $E3E8
  } else {
    RK_BLOCK(0x00E3E2, cpu->flag_m ? 2 + 5 : 3 + 6);
    SLOT_WITHDRAW(kNearestDistance, kWithdrawNearLong);
  }
  RUNNER_WITHDRAW();
}

// $80:E408 / $80:E424: the page's pitch x less the margin against the
// ball's pitch x, or the other way round when bit 15 (bit 7 of the byte) of
// the team record's control word is set; N = 1 passes. The 8-bit variants
// hand over behind the SBC's one-byte immediate.
#define SIDE_SUB(margin)                                    \
  do {                                                      \
    rk_sec(cpu);                                            \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, (margin)));        \
  } while (0)

// $80:E408: the page in A (moved to X, margin 8, read as $002A,X).
uint32_t page_side(CpuState *cpu, const char *name) {
  const uint32_t wm = cpu->flag_m ? 4 : 5;
  RK_ENTER_AS(name, 0x00E408, 2 + wm + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamControl));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $E419
    RK_BLOCK(0x00E419, wm + 2 + (cpu->flag_m ? 2 : 3) + wm + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    SIDE_SUB(kSideMarginA);
    if (cpu->flag_m) RK_HAND_OVER(0x80E41F);
    rk_cmp_at(cpu, rk_ea_absx(cpu, kAnyPagePitchX));
    RK_RTL(0xE423);
  }
  RK_BLOCK(0x00E40E, wm + 2 + (cpu->flag_m ? 2 : 3) + wm + 6);
  rk_lda_at(cpu, rk_ea_absx(cpu, kAnyPagePitchX));
  SIDE_SUB(kSideMarginA);
  if (cpu->flag_m) RK_HAND_OVER(0x80E414);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  RK_RTL(0xE418);
}

// $80:E424: the object at D (margin 16).
uint32_t own_side(CpuState *cpu, const char *name) {
  const uint32_t wm = cpu->flag_m ? 4 : 5;
  RK_ENTER_AS(name, 0x00E424, wm + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamControl));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // BMI $E43A
    RK_BLOCK(0x00E43A, wm + 2 + (cpu->flag_m ? 2 : 3) + (cpu->flag_m ? 3 : 4) + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    SIDE_SUB(kSideMarginD);
    if (cpu->flag_m) RK_HAND_OVER(0x80E440);
    rk_cmp_at(cpu, rk_ea_dp(cpu, kObjPitchX));
    RK_RTL(0xE443);
  }
  RK_BLOCK(0x00E429, 2);
  rk_branch_taken(cpu);  // BRA $E430 over another routine's bytes
  RK_BLOCK(0x00E430, (cpu->flag_m ? 3 : 4) + 2 + (cpu->flag_m ? 2 : 3) + wm + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjPitchX));
  SIDE_SUB(kSideMarginD);
  if (cpu->flag_m) RK_HAND_OVER(0x80E435);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  RK_RTL(0xE439);
}

}  // namespace

// $80:E34E: the weighted distance in A kept in +$7C, then the team mate choice
// for the player at D.
RECOMP_ROUTINE(CODE_80E34E_M0X0) { return mate_select(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80E34E_M1X1) { return mate_select(cpu, __func__, true); }
// $80:E350: the team mate choice for the player at D, +$7C already set (8-bit
// registers).
RECOMP_ROUTINE(CODE_80E350_M1X1) { return mate_select(cpu, __func__, false); }
// $80:E3CE: every slot of the player's team record that names D gets the
// withdrawn distance.
RECOMP_ROUTINE(CODE_80E3CE_M0X0) { return withdraw(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E3CE_M1X1) { return withdraw(cpu, __func__); }
// $80:E408: the pitch x of the page in A, less a margin of 8, against the
// ball's.
RECOMP_ROUTINE(CODE_80E408_M0X0) { return page_side(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E408_M1X1) { return page_side(cpu, __func__); }
// $80:E424: the pitch x of the player at D, less a margin of 16, against the
// ball's.
RECOMP_ROUTINE(CODE_80E424_M0X0) { return own_side(cpu, __func__); }
RECOMP_ROUTINE(CODE_80E424_M1X1) { return own_side(cpu, __func__); }
