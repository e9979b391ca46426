// The team panels' state: the two resets, which make the next update draw
// both teams' lines again, and the openings of the per-frame updates that
// find team 1's current player and test whether his line is on show.
#include "recomp/common/kit_extra.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// $80:CA7B (match counters too) / $80:CA81 body: nothing on show on either
// panel, hold released. With 8-bit A the bytes read differently: LDA #$FF,
// then SBC $16:DA8D,X (the immediate's high byte and the first STA's
// bytes), one-byte stores to $16DC and $15B4; $16DA is left alone.
uint32_t panel_reset(CpuState *cpu, const char *name, bool counters) {
  RK_ENTER_AS(name, counters ? 0x00CA7B : 0x00CA81, counters ? 4 + 4 : 3 + 4 + 4 + 4 + 6);
  if (counters) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kMatchCounterA));
    rk_stz_at(cpu, rk_ea_abs(cpu, kMatchCounterB));
    RK_BLOCK(0x00CA81, 3 + 4 + 4 + 4 + 6);  // runs on into the reset's entry
  }
  rk_lda(cpu, kPanelFillWord);
  if (cpu->flag_m) {
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd8(cpu, rk_ea_longx(cpu, 0x16DA8D))));
  } else {
    rk_sta_at(cpu, rk_ea_abs(cpu, kPanelShown1));
  }
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelShown2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPanelHold));
  RK_RTL(0x00CA8D);
}

// $80:CA8E opening: the match-type test. The branch that follows it (to an
// RTL for type 5, else on into $80:CA96) has a target outside the known
// bytes, so the interpreter goes on at it ($80:CA94); with 8-bit A at the
// high byte of CMP #$0005 ($80:CA93).
uint32_t special_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CA8E, cpu->flag_m ? 4 + 2 : 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialTypeNoPanel);
  if (cpu->flag_m) RK_HAND_OVER(0x80CA93);
  RK_HAND_OVER(0x80CA94);
}

// $80:CA96 opening: team 1's current player, his roster index x 2 against
// the one on show, and the line's first words as far as LDY #$0000. The
// bytes after it (the side test, the drawing calls) are not known here: the
// interpreter goes on at $80:CAB8, or at the branch to the RTL ($80:CAAA)
// when the player is on show already. With an 8-bit index LDY #$00 ends at
// the immediate's high byte ($80:CAB7); with 8-bit A as well the opening
// ends after AND #$1F.
uint32_t team1_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CA96, 4 + 5 + 5 + 2 + 2 + 4 + 4);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam1Player));
  rk_ldx_at(cpu, rk_ea_absy(cpu, kObjSlot));
  rk_lda_at(cpu, rk_ea_longx(cpu, kLineup1));
  rk_and_imm(cpu, kRosterMask);
  if (cpu->flag_m) RK_HAND_OVER(0x80CAA2);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelIndex));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPanelShown1));
  if (cpu->flag_z) RK_HAND_OVER(0x80CAAA);  // the branch to the RTL: already on show
  RK_BLOCK(0x00CAAC, 4 + 5 + 5 + 2);
  rk_sty_at(cpu, rk_ea_abs(cpu, kPanelPage));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPanelScratch));
  rk_ldy(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x80CAB7);
  RK_HAND_OVER(0x80CAB8);
}

}  // namespace

// $80:CA7B: clear the match counters and reset both panels.
RECOMP_ROUTINE(CODE_80CA7B_M0X0) { return panel_reset(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80CA7B_M0X1) { return panel_reset(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80CA7B_M1X1) { return panel_reset(cpu, __func__, true); }
// $80:CA81: reset both panels (nothing on show) and release the hold.
RECOMP_ROUTINE(CODE_80CA81_M0X0) { return panel_reset(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80CA81_M1X1) { return panel_reset(cpu, __func__, false); }
// $80:CA8E: team 1's update in the special-type frames (its opening).
RECOMP_ROUTINE(CODE_80CA8E_M0X0) { return special_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CA8E_M1X1) { return special_update(cpu, __func__); }
// $80:CA96: team 1's panel update (its opening).
RECOMP_ROUTINE(CODE_80CA96_M0X0) { return team1_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CA96_M0X1) { return team1_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CA96_M1X1) { return team1_update(cpu, __func__); }
// $80:CAF6: both teams' panel update. Its bytes cannot be told from what is
// known of it: the hold test and the team-2 look-up fit more than one
// instruction sequence before the 8-bit hand-over points ($80:CB15,
// $80:CB2A), and the drawing steps leave bytes unaccounted for before
// $80:CB6B. Every variant runs it in the interpreter, which calls the
// native team-1 update and line routines.
RECOMP_ROUTINE(CODE_80CAF6_M0X0) { RK_ENTER_HAND_OVER(0x80CAF6); }
RECOMP_ROUTINE(CODE_80CAF6_M0X1) { RK_ENTER_HAND_OVER(0x80CAF6); }
RECOMP_ROUTINE(CODE_80CAF6_M1X1) { RK_ENTER_HAND_OVER(0x80CAF6); }
