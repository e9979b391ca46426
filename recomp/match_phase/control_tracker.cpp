// Ball-control tracker: three entries decide whether the player in D takes
// the ball (the restart player, the pending player, or a reach test), and
// the take-over at $85:F666 marks him and settles the pass before it
// ("One-Two!", "Incredible Control!"). The game runs these with 16-bit
// registers, where no variant exists and the interpreter runs them; the
// native variants are the 8-bit decodings of the same bytes.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"
#include "port/wram/kinematics.h"
#include "port/wram/ball_line_and_screens.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/match_objects/match_objects_wram.h"

using namespace match_phase;

namespace {


// $85:F63E: SEC; RTL.
#define TRACKER_FAIL()              \
  do {                              \
    rk_branch_taken(cpu);           \
    RK_BLOCK(0x05F63E, 2 + 6);      \
    rk_sec(cpu);                    \
    RK_RTL(0x05F63F);               \
  } while (0)

// $85:F620 on with 8-bit registers: LDY $00, then the pending and restart
// players take the ball (BEQ $F666), a restart player elsewhere fails; the
// bytes of LDY #$CEF6, JSL $85:FA91 and LDY #$CF47 run as LDY #$F6,
// DEC $9122, PLX, STA $A0 and EOR [$CF]; in step again at the reach test
// $85:F638, whose success enters the take-over at $85:F66B (STZ $17CA,
// LDA #$FF, then the interpreter at $85:F670).
#define TRACKER_PENDING_M1()                                                   \
  do {                                                                         \
    rk_ldy_at(cpu, rk_ea_dp(cpu, 0x00));                                       \
    if (cpu->flag_z) {                                                         \
      rk_branch_taken(cpu);                                                    \
      RK_JMP(CODE_85F666_M1X1);                                                \
    }                                                                          \
    RK_BLOCK(0x05F624, 4 + 2);                                                 \
    rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));                            \
    if (cpu->flag_z) {                                                         \
      rk_branch_taken(cpu);                                                    \
      RK_JMP(CODE_85F666_M1X1);                                                \
    }                                                                          \
    RK_BLOCK(0x05F629, 4 + 2);                                                 \
    rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));                            \
    if (!cpu->flag_z) TRACKER_FAIL();                                          \
    RK_BLOCK(0x05F62E, 2 + 6 + 4 + 3 + 6);                                     \
    rk_ldy(cpu, 0xF6);                                                         \
    rk_dec_at(cpu, rk_ea_abs(cpu, 0x9122));                                    \
    rk_plx(cpu);                                                               \
    rk_sta_at(cpu, rk_ea_dp(cpu, 0xA0));                                       \
    rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpindl(cpu, 0xCF)))); \
    TRACKER_REACH(0xF638, 0x05F63C);                                           \
    TRACKER_FAIL_FALL(0x05F63E, 0x05F63F);                                     \
  } while (0)

// JSL $85:FAF1 at `site`; a clear carry enters the take-over at $85:F66B
// with 8-bit registers.
#define TRACKER_REACH(site, ret)                                   \
  do {                                                             \
    RK_JSL_RET((site), kCallee_85FAF1, 2);                         \
    if (!cpu->flag_c) {                                            \
      rk_branch_taken(cpu); /* BCC $F66B */                        \
      RK_BLOCK(0x05F66B, 4 + 2);                                   \
      rk_stz_at(cpu, rk_ea_abs(cpu, kPhaseWord17CA));               \
      rk_lda(cpu, 0xFF);                                           \
      RK_HAND_OVER(0x85F670);                                      \
    }                                                              \
  } while (0)

// The fall-through failure: SEC at `site`, RTL at `rtl`.
#define TRACKER_FAIL_FALL(site, rtl)  \
  do {                                \
    RK_BLOCK((site), 2 + 6);          \
    rk_sec(cpu);                      \
    RK_RTL(rtl);                      \
  } while (0)

}  // namespace

// $85:F607 with 8-bit registers: the byte compare of D with $00A6 (low
// bytes, zero for every page) takes the ball at $85:F666; LDY #$CF5F reads
// as LDY #$5F, then CMP $A5:2180, ROR $0089, TSB $D0 and JSR $85:CD7B lead
// into the tests of $85:F620.
RECOMP_ROUTINE(CODE_85F607_M1X1) {
  RK_ENTER(0x05F607, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP(CODE_85F666_M1X1);
  }
  RK_BLOCK(0x05F60D, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) TRACKER_FAIL();
  RK_BLOCK(0x05F612, 2 + 5 + 6 + 5 + 6);
  rk_ldy(cpu, 0x5F);
  rk_cmp_at(cpu, rk_ea_long(0xA52180));
  rk_ror_at(cpu, rk_ea_abs(cpu, kWaitKeyBits));
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xD0));
  RK_JSR_RET_WIDTHS(0xF61D, kCallee_85CD7B, 1, 1, 3 + 2);
  TRACKER_PENDING_M1();
}

// $85:F617 with 8-bit registers: LDA +$6E; BIT #$0400 reads as BIT #$00,
// then TSB $D0 and JSR $85:CD7B, and the tests of $85:F620.
RECOMP_ROUTINE(CODE_85F617_M1X1) {
  RK_ENTER(0x05F617, 3 + 2 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlayerFlags));
  rk_bit_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0xD0));
  RK_JSR_RET_WIDTHS(0xF61D, kCallee_85CD7B, 1, 1, 3 + 2);
  TRACKER_PENDING_M1();
}

// $85:F640 with 8-bit registers: the byte compare of D with $00A4 takes the
// ball at $85:F666; with $00A4 or $00A6 set it fails; else LDY #$CF6B reads
// as LDY #$6B, then CMP $FA:F122, STA $90, TRB $38 and the RTL at $85:F658
// (no reach test).
RECOMP_ROUTINE(CODE_85F640_M1X1) {
  RK_ENTER(0x05F640, 2 + 4 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_JMP(CODE_85F666_M1X1);
  }
  RK_BLOCK(0x05F646, 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPendingPhasePage));
  rk_ora_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    TRACKER_FAIL_FALL(0x05F657, 0x05F658);
  }
  RK_BLOCK(0x05F64E, 2 + 5 + 3 + 5 + 6);
  rk_ldy(cpu, 0x6B);
  rk_cmp_at(cpu, rk_ea_long(0xFAF122));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x90));
  {
    const RkEa e = rk_ea_dp(cpu, 0x38);  // TRB $38
    rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
  }
  RK_RTL(0x05F658);
}

// $85:F666 with 8-bit registers: LDA #$0400 reads as LDA #$00, then TSB $04,
// ROR $CA9C, ORA [$A9],Y and SBC $3E:8500,X; byte-wide from $85:F673: the
// one-two path while $00B4 holds a player of the team $19D6, else by the
// flag bits (bits 6 and 5 of the low byte at this width). BIT #$0800 at
// $85:F69D reads as BIT #$00 and PHP, so the branch to $85:F6BA is never
// taken. The interpreter goes on at $85:F6B3, $85:F732 and $85:F7CB.
RECOMP_ROUTINE(CODE_85F666_M1X1) {
  RK_ENTER(0x05F666, 2 + 5 + 6 + 6 + 5 + 4 + 2);
  rk_lda(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0x04));
  rk_ror_at(cpu, rk_ea_abs(cpu, 0xCA9C));
  rk_ora_at(cpu, rk_ea_dpindly(cpu, 0xA9));
  rk_sbc_at(cpu, rk_ea_longx(cpu, 0x3E8500));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPhaseSideHold));
  if (!cpu->flag_z) {
    RK_BLOCK(0x05F678, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseSideTeam));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kPlayerTeam));
    if (cpu->flag_z) {
      RK_BLOCK(0x05F67F, 3);
      // JMP $F767: the one-two path.
      RK_BLOCK(0x05F767, 4 + 2 + 4 + 4 + 4 + 8);
      rk_lda_at(cpu, rk_ea_absx(cpu, kPlayerHolderSlot));
      rk_tay(cpu);
      rk_sta_at(cpu, rk_ea_abs(cpu, kPlayWordAC));
      rk_sty_at(cpu, rk_ea_abs(cpu, kCandidatePage));
      rk_sty_at(cpu, rk_ea_abs(cpu, kDriverHoldDE));
      RK_JSL_RET_WIDTHS(0xF774, kCallee_80D5DF, 1, 1, 8);
      RK_JSL_RET_WIDTHS(0xF778, kCallee_80E63B, 1, 1, 4 + 8);
      rk_stz_at(cpu, rk_ea_abs(cpu, kPhaseSideHold));
      RK_JSL_RET_WIDTHS(0xF77F, kCallee_80D5BC, 1, 1, 4 + 5 + 5 + 8);
      rk_phd(cpu);
      rk_push16(cpu, 0x0000);  // PEA $0000
      rk_pld(cpu);
      RK_JSL_RET_WIDTHS(0xF788, kCallee_86D6CB, 1, 1, 5 + 2 + 4 + 6);
      rk_pld(cpu);
      rk_lda(cpu, 0x00);
      rk_plp(cpu);
      RK_RTL(0x05F790);
    }
    rk_branch_taken(cpu);  // BNE $F682
    RK_BLOCK(0x05F682, 4);
    rk_stz_at(cpu, rk_ea_abs(cpu, kPhaseSideHold));
  } else {
    rk_branch_taken(cpu);  // BEQ $F685
  }
  RK_BLOCK(0x05F685, 3 + 2 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlayerFlags));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x05F68B, 4);
    // JML $85:F7C6: the view test.
    RK_BLOCK(0x05F7C6, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
    rk_cmp_m(cpu, cpu->a, 0x40);
    RK_HAND_OVER(0x85F7CB);
  }
  rk_branch_taken(cpu);  // BCC $F68F
  RK_BLOCK(0x05F68F, 2);
  if (cpu->flag_n) {
    RK_BLOCK(0x05F691, 3);
    // JMP $F72A: the bit-$2000 path.
    RK_BLOCK(0x05F72A, 8);
    RK_JSL_RET_WIDTHS(0xF72A, kCallee_80D5AC, 1, 1, 3 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, 0x82));
    rk_cmp_x(cpu, cpu->x, 0x04);
    RK_HAND_OVER(0x85F732);
  }
  rk_branch_taken(cpu);  // BPL $F694
  RK_BLOCK(0x05F694, 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kPhaseWord17CA));
  RK_JSL_RET_WIDTHS(0xF697, kCallee_80E3CE, 1, 1, 3 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPlayerFlags));
  rk_bit_imm(cpu, 0x00);
  rk_php(cpu);
  if (!cpu->flag_z) RK_HAND_OVER(0x85F6BA);  // never: BIT #$00 sets Z
  RK_BLOCK(0x05F6A2, 8);
  RK_JSL_RET_WIDTHS(0xF6A2, kCallee_80D5AC, 1, 1, 6);
  RK_JSR_RET_WIDTHS(0xF6A6, kCallee_85FBCF, 1, 1, 3 + 4 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, 0x84));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x9632));
  rk_sta_at(cpu, rk_ea_abs(cpu, kEndPointX));
  rk_ldx(cpu, 0x03);
  RK_HAND_OVER(0x85F6B3);
}
