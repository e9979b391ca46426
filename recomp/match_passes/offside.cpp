// The offside passes of the play frame: the flag pass $83:D664, which marks
// the passer's team-mates who stand beyond the opponents' line when the
// ball is played forward and arms the 32-frame watch, and the check
// $83:D5DB, which counts the watch down and then judges one player a frame
// until offside is called or the watch ends; with the 8-bit entry $83:D5B4
// in front of the check, which shares its exit.
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// The watch, through the direct page of the match frame (D = 0).
constexpr uint8_t kDpWatch = (uint8_t)kRestartWordEA;   // 0 idle, > 0 counting, < 0 judging
constexpr uint8_t kDpPasser = (uint8_t)kRestartWordEC;  // bits 0-14 the passer, bit 15 examined
constexpr uint8_t kDpMatchWord = 0xC0;                  // $00C0 as the 8-bit entry reads it
constexpr uint8_t kDpWork = 0x00;

// Player page and team record fields (abs,X / abs,Y with the page, or z:
// with D on the page).
constexpr uint16_t kPagePitchX = 0x002A, kPagePitchY = 0x002C, kPageActive = 0x0030;
constexpr uint16_t kPageFlags = 0x006E;    // bit 0 attack toward lower +$2A, bit 6 marked
constexpr uint16_t kPageOpponents = 0x0088;
constexpr uint16_t kPageTeam = 0x009A;
constexpr uint16_t kTeamJudged = 0x00C0;   // the player of that team who is judged
constexpr uint16_t kTeamLine = 0x00C4;     // that team's defending line
constexpr uint16_t kTeamLinePlayer = 0x00C6;
constexpr uint16_t kMarked = 0x0040;

constexpr uint16_t kPhaseNoOffside = 0xDB1E;  // DB: a byte per phase kind, bit 2: no offside

// The flag pass's work words (absolute, through the data bank).
constexpr uint16_t kWorkLeft = 0x0000, kWorkLine = 0x0002, kWorkMarked = 0x0004, kWorkPasser = 0x0006;
constexpr uint16_t kWorkMargin = 0x0008;

}  // namespace

// $83:D5D8: the watch ends (STZ $EA; RTL).
#define WATCH_END_RTL()                               \
  watch_end:                                          \
  __attribute__((unused));                            \
  RK_BLOCK(0x03D5D8, 4 + 6);                          \
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpWatch));            \
  RK_RTL(0x03D5DA)

// $83:D5B4, 8-bit entry with no caller: the watch byte, the match byte and
// the passer's team record against the player's in Y; hands over at the
// compare with $0B ($83:D5BE) or at the mark test's high byte ($83:D5D3).
RECOMP_ROUTINE(CODE_83D5B4_M1X1) {
  RK_ENTER(0x03D5B4, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpWatch));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto old_clear;
  }
  RK_BLOCK(0x03D5B8, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMatchWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D5BC, 2);
    rk_cmp_m(cpu, cpu->a, 0x0B);
    RK_HAND_OVER(0x83D5BE);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03D5C1, 3 + 2 + 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPasser));
  rk_and_imm(cpu, 0xFF);
  rk_adc_at(cpu, rk_ea_longx(cpu, 0x9AB5AA));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kPageTeam));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto old_clear;
  }
  RK_BLOCK(0x03D5CE, 4 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));
  rk_and_imm(cpu, kMarked);
  RK_HAND_OVER(0x83D5D3);
old_clear:
  RK_BLOCK(0x03D5D6, 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpPasser));
  WATCH_END_RTL();
}

// $83:D5DB body: the offside check. Counts the watch down; once it runs
// out, judges the player of the passer's team named in his team record:
// marked by the flag pass and at least 64 beyond the line, or marked and
// the ball within 192 across the pitch, is offside (the play word becomes
// 4, the player is kept in $00C4 and the "Offside" commentary follows).
// With 8-bit registers it hands over at the match word's compare
// ($83:D5F3) or at the phase kind's ($83:D5FB).
uint32_t offside_check(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03D5DB, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpWatch));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D5DF, 2);
  if (!cpu->flag_n) {
    RK_BLOCK(0x03D5E1, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpWatch));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x03D5E5, 7);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpWatch));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D5E7, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAimByte11F9));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto watch_end;
  }
  RK_BLOCK(0x03D5EC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D5F1, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x000B);
    if (cpu->flag_m) RK_HAND_OVER(0x83D5F3);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto watch_end;
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D5F6, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPhaseKind));
  rk_cmp_m(cpu, cpu->a, 0x0019);
  if (cpu->flag_m) RK_HAND_OVER(0x83D5FB);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D5FE, 2 + 5 + 3 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPhaseNoOffside));
  rk_and_imm(cpu, 0x0004);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D607, 4 + 3 + 2 + 5 + 2 + 5 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpPasser));
  rk_and_imm(cpu, 0x7FFF);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, (uint8_t)kPageTeam));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, (uint8_t)kTeamJudged));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));
  rk_and_imm(cpu, kMarked);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D61A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto watch_end;
  }
  // The distance beyond the opponents' line in the team's direction.
  RK_BLOCK(0x03D61F, 5 + 5 + 4 + 5 + 2 + 5 + 7 + 2);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kPageOpponents));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPagePitchX));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_absx(cpu, kTeamLine));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kDpWork));
  if (cpu->flag_c) {
    RK_BLOCK(0x03D632, 3 + 2);
    rk_set_am(cpu, rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D636, 2 + 3 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0040));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto call;
  }
  // The ball near him across the pitch.
  RK_BLOCK(0x03D63C, 3 + 2 + 5 + 2 + 5 + 3 + 2);
  rk_lda(cpu, 0x00C0);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_absy(cpu, kPagePitchY));
  rk_cmp_m(cpu, cpu->a, 0x0180);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto call;
  }
done:
  RK_BLOCK(0x03D64C, 6);
  RK_RTL(0x03D64C);
call:
  RK_BLOCK(0x03D64D, 5 + 8);
  rk_sty_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  RK_JSL_RET(0xD650, kCallee_80D680, 3 + 5 + 4);
  rk_lda(cpu, 0x0004);
  rk_sta_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  RK_JML_CALLEE(0x86, kCallee_86D972, 0x86D972);
  WATCH_END_RTL();
}

// $83:D5DB: the offside check.
RECOMP_ROUTINE(CODE_83D5DB_M0X0) { return offside_check(cpu, __func__); }
RECOMP_ROUTINE(CODE_83D5DB_M1X1) { return offside_check(cpu, __func__); }

// The page-walk of the flag pass from `site` ($83:D6DE, or $83:D72F for a
// team attacking toward lower +$2A): the passer and pages with +$30 = 0
// lose the mark; any other page is marked when its +$2A minus the margin
// (plus the margin, mirrored) lies at or past the line.
#define FLAG_WALK(site, mirror)                                                 \
  do {                                                                          \
    for (;;) {                                                                  \
      RK_BLOCK(0x030000 | (site), 2 + 5 + 2);                                   \
      rk_tdc(cpu);                                                              \
      rk_cmp_at(cpu, rk_ea_abs(cpu, kWorkPasser));                              \
      bool clear = true;                                                        \
      if (cpu->flag_z) {                                                        \
        rk_branch_taken(cpu);                                                   \
      } else {                                                                  \
        RK_BLOCK(0x030000 | ((site) + 6), 4 + 2);                               \
        rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPageActive));                    \
        if (cpu->flag_z) {                                                      \
          rk_branch_taken(cpu);                                                 \
        } else {                                                                \
          RK_BLOCK(0x030000 | ((site) + 10), 4 + 2 + 5 + 2 + 5 + 2);            \
          rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPagePitchX));                  \
          if (mirror) {                                                         \
            rk_clc(cpu);                                                        \
            rk_adc_at(cpu, rk_ea_abs(cpu, kWorkMargin));                        \
          } else {                                                              \
            rk_sec(cpu);                                                        \
            rk_sbc_at(cpu, rk_ea_abs(cpu, kWorkMargin));                        \
          }                                                                     \
          rk_sec(cpu);                                                          \
          rk_sbc_at(cpu, rk_ea_abs(cpu, kWorkLine));                            \
          if ((mirror) ? !cpu->flag_n : cpu->flag_n) {                          \
            rk_branch_taken(cpu);                                               \
          } else {                                                              \
            RK_BLOCK(0x030000 | ((site) + 22), 3 + 7 + 8 + 3);                  \
            rk_lda(cpu, kMarked);                                               \
            rk_tsb_at(cpu, rk_ea_dp(cpu, (uint8_t)kPageFlags));                 \
            rk_inc_at(cpu, rk_ea_abs(cpu, kWorkMarked));                        \
            rk_branch_taken(cpu);                                               \
            clear = false;                                                      \
          }                                                                     \
        }                                                                       \
      }                                                                         \
      if (clear) {                                                              \
        RK_BLOCK(0x030000 | ((site) + 32), 3 + 7);                              \
        rk_lda(cpu, kMarked);                                                   \
        rk_trb_at(cpu, rk_ea_dp(cpu, (uint8_t)kPageFlags));                     \
      }                                                                         \
      RK_BLOCK(0x030000 | ((site) + 37), 2 + 2 + 3 + 2 + 8 + 2);                \
      rk_tdc(cpu);                                                              \
      rk_clc(cpu);                                                              \
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));                            \
      rk_tcd(cpu);                                                              \
      rk_dec_at(cpu, rk_ea_abs(cpu, kWorkLeft));                                \
      if (cpu->flag_z) break;                                                   \
      rk_branch_taken(cpu);                                                     \
    }                                                                           \
  } while (0)

// The offside line of the flag pass from `site` ($83:D6BF, or $83:D710
// mirrored), X = the line player's +$2A: the furthest of it, the halfway
// line and the ball in the attack's direction, with the margin 12, or 24
// when the ball sets the line.
#define FLAG_LINE(site, mirror)                                                  \
  do {                                                                           \
    rk_lda(cpu, 0x000C);                                                         \
    rk_sta_at(cpu, rk_ea_abs(cpu, kWorkMargin));                                 \
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kPitchHalfLength)));       \
    if ((mirror) ? cpu->flag_n : !cpu->flag_n) {                                 \
      rk_branch_taken(cpu);                                                      \
    } else {                                                                     \
      RK_BLOCK(0x030000 | ((site) + 11), 5);                                     \
      rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));                          \
    }                                                                            \
    RK_BLOCK(0x030000 | ((site) + 14), 5 + 2);                                   \
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kBallPitchX)));            \
    if ((mirror) ? cpu->flag_n : !cpu->flag_n) {                                 \
      rk_branch_taken(cpu);                                                      \
    } else {                                                                     \
      RK_BLOCK(0x030000 | ((site) + 19), 3 + 5 + 5);                             \
      rk_lda(cpu, 0x0018);                                                       \
      rk_sta_at(cpu, rk_ea_abs(cpu, kWorkMargin));                               \
      rk_ldx_at(cpu, rk_ea_abs(cpu, kBallPitchX));                               \
    }                                                                            \
    RK_BLOCK(0x030000 | ((site) + 28), 5);                                       \
    rk_stx_at(cpu, rk_ea_abs(cpu, kWorkLine));                                   \
  } while (0)

// $83:D664 body: the offside-position flag pass. For a new passer in
// $00EC (bit 15 clear) it marks the pass as examined; with the rule in
// force and the ball moving toward the goal his team attacks, it arms the
// watch ($0020) and rewrites bit 6 of +$6E on his team's eleven pages;
// otherwise it ends the watch. With 8-bit registers LDA #$8000 reads as
// LDA #$00 and BRA $D677, and it hands over at LDA #$0020's high byte.
uint32_t offside_flags(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03D664, 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpPasser));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto quiet;
  }
  RK_BLOCK(0x03D668, 2);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto quiet;
  }
  RK_BLOCK(0x03D66A, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E4A));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto drop;
  }
  RK_BLOCK(0x03D66F, 3);
  rk_lda(cpu, 0x8000);
  if (cpu->flag_m) {
    rk_branch_taken(cpu);  // the 8-bit reading's BRA $D677
  } else {
    rk_tsb_at(cpu, rk_ea_dp(cpu, kDpPasser));
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallVelXMid));
  }
  // The ball's way along the length axis: x velocity against y velocity.
  RK_BLOCK(0x03D677, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallVelYMid));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto drop;
  }
  RK_BLOCK(0x03D67C, 2);
  if (!cpu->flag_n) {
    RK_BLOCK(0x03D67E, 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto drop;
    }
    RK_BLOCK(0x03D684, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03D686, 5 + 2 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageFlags));
    rk_lsr_a(cpu);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto drop;
    }
  }
  RK_BLOCK(0x03D68C, 3 + 4 + 3 + 3 + 2);
  rk_lda(cpu, 0x0020);
  if (cpu->flag_m) RK_HAND_OVER(0x83D68E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpWatch));
  rk_ldx(cpu, 0x0500);
  rk_cmp_x(cpu, cpu->y, 0x1000);
  if (cpu->flag_c) {
    RK_BLOCK(0x03D699, 3 + 3);
    rk_ldx(cpu, 0x1000);
  }
  rk_branch_taken(cpu);
  goto team;
quiet:
  RK_BLOCK(0x03D69E, 6);
  RK_RTL(0x03D69E);
drop:
  RK_BLOCK(0x03D69F, 4 + 4 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpWatch));
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpPasser));
  RK_RTL(0x03D6A3);
team:
  // The passer's team, walked with D on each page.
  RK_BLOCK(0x03D6A4, 2 + 2 + 5 + 3 + 5 + 5 + 4 + 5 + 5 + 4 + 2 + 2);
  rk_txa(cpu);
  rk_tcd(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kWorkMarked));
  rk_lda(cpu, 0x000B);
  rk_sta_at(cpu, rk_ea_abs(cpu, kWorkLeft));
  rk_sty_at(cpu, rk_ea_abs(cpu, kWorkPasser));
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kPageOpponents));
  rk_ldy_at(cpu, rk_ea_absx(cpu, kTeamLinePlayer));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kPagePitchX));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPageFlags));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    RK_BLOCK(0x03D6BF, 3 + 5 + 5 + 2);
    FLAG_LINE(0xD6BF, false);
    FLAG_WALK(0xD6DE, false);
    RK_BLOCK(0x03D70E, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03D710, 3 + 5 + 5 + 2);
    FLAG_LINE(0xD710, true);
    FLAG_WALK(0xD72F, true);
  }
  RK_BLOCK(0x03D75F, 3 + 2 + 5 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kWorkMarked));
  RK_RTL(0x03D766);
}

// $83:D664: the offside-position flag pass.
RECOMP_ROUTINE(CODE_83D664_M0X0) { return offside_flags(cpu, __func__); }
RECOMP_ROUTINE(CODE_83D664_M1X1) { return offside_flags(cpu, __func__); }
