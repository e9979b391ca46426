// The team panels' state: the two resets, which make the next update draw
// both teams' lines again, and the per-frame updates that find each team's
// current player and draw his panel line when it is not on show.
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

// The branch to an update's closing RTL at `rtl` (its player is on show
// already, or the special type has no panel).
#define PANEL_EARLY_RTL(rtl) \
  do {                       \
    rk_branch_taken(cpu);    \
    RK_BLOCK((rtl), 6);      \
    RK_RTL((uint16_t)(rtl)); \
  } while (0)

// One team's update from the load of his slot (Y = his page), `draw` being
// the block that stores his page ($CAAC team 1, $CB1F team 2): his line-up
// byte's roster index x 2 against the one on show (on show: the closing RTL
// at `draw` + $44); his page and team id; Y := 0, or 2 when bit 15 of the
// team's control word is set, into $16E0; the squad block into D+$16, the
// name rows; the index now on show, his SquadRecord (r x 10 through the
// multiply): the label (byte 5) into $15BE and the bookings (bytes 7 and 8)
// counted; the picture line; RTL. With 8-bit A it hands over at the high
// byte of AND #$001F (`draw` - $0A), with an 8-bit index at the high byte of
// LDY #$0000 (`draw` + $0B).
#define PANEL_TEAM_UPDATE(draw, lineup, shown, id, control, block, record)        \
  do {                                                                            \
    rk_ldx_at(cpu, rk_ea_absy(cpu, kObjSlot));                                    \
    rk_lda_at(cpu, rk_ea_longx(cpu, (lineup)));                                   \
    rk_and_imm(cpu, kRosterMask);                                                 \
    if (cpu->flag_m) RK_HAND_OVER(0x800000 | ((draw)-0x0A));                      \
    rk_asl_a(cpu);                                                                \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPanelIndex));                                  \
    rk_cmp_at(cpu, rk_ea_abs(cpu, (shown)));                                      \
    if (cpu->flag_z) PANEL_EARLY_RTL((draw) + 0x44);                              \
    RK_BLOCK((draw), 5 + 5 + 5 + 3 + 5 + 2);                                      \
    rk_sty_at(cpu, rk_ea_abs(cpu, kPanelPage));                                   \
    rk_lda_at(cpu, rk_ea_abs(cpu, (id)));                                         \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPanelScratch));                                \
    rk_ldy(cpu, 0x0000);                                                          \
    if (cpu->flag_x) RK_HAND_OVER(0x800000 | ((draw) + 0x0B));                    \
    rk_lda_at(cpu, rk_ea_abs(cpu, (control)));                                    \
    if (!cpu->flag_n) {                                                           \
      rk_branch_taken(cpu);                                                       \
    } else {                                                                      \
      RK_BLOCK((draw) + 0x11, 3);                                                 \
      rk_ldy(cpu, 0x0002);                                                        \
    }                                                                             \
    RK_BLOCK((draw) + 0x14, 5 + 3 + 4 + 8);                                       \
    rk_sty_at(cpu, rk_ea_abs(cpu, kPanelSide));                                   \
    rk_lda(cpu, (block));                                                         \
    rk_sta_at(cpu, rk_ea_dp(cpu, kPanelDpSquadBase));                             \
    RK_JSL_RET((uint16_t)((draw) + 0x1C), kCallee_80CB80, 5 + 5 + 2 + 3 + 8);     \
    rk_lda_at(cpu, rk_ea_abs(cpu, kPanelIndex));                                  \
    rk_sta_at(cpu, rk_ea_abs(cpu, (shown)));                                      \
    rk_lsr_a(cpu);                                                                \
    rk_ldy(cpu, kSquadRecordSize);                                                \
    RK_JSL_RET((uint16_t)((draw) + 0x2A), kCallee_808AD8, 2 + 6 + 3 + 5 + 6 + 6); \
    rk_tax(cpu);                                                                  \
    rk_lda_at(cpu, rk_ea_longx(cpu, (record) + kSquadLabelByte));                 \
    rk_and_imm(cpu, 0x00FF);                                                      \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPanelLabel));                                  \
    rk_lda_at(cpu, rk_ea_longx(cpu, (record) + kSquadBookingsByte));              \
    RK_JSR_RET((uint16_t)((draw) + 0x3D), kCallee_80CB6B, 8);                     \
    RK_JSL_RET((uint16_t)((draw) + 0x40), kCallee_80CC8B, 6);                     \
    RK_RTL((uint16_t)((draw) + 0x44));                                            \
  } while (0)

// $80:CA96 body, and $80:CA8E's (`special`), whose match-type test runs on
// into it: team 1's current player, his roster index x 2 against the one
// on show, and his line drawn when it differs. With 8-bit A the special
// entry hands over at the high byte of CMP #$0005 ($80:CA93).
uint32_t team1_update(CpuState *cpu, const char *name, bool special) {
  RK_ENTER_AS(name, special ? 0x00CA8E : 0x00CA96,
              special ? (cpu->flag_m ? 4 + 2 : 5 + 3 + 2) : 5 + 5 + 6 + 3 + 2 + 5 + 5 + 2);
  if (special) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
    rk_cmp_m(cpu, cpu->a, kSpecialTypeNoPanel);
    if (cpu->flag_m) RK_HAND_OVER(0x80CA93);
    if (cpu->flag_z) PANEL_EARLY_RTL(0xCAF0);
    RK_BLOCK(0x00CA96, 5 + 5 + 6 + 3 + 2 + 5 + 5 + 2);  // runs on into the update's entry
  }
  rk_ldy_at(cpu, rk_ea_abs(cpu, kTeam1Player));
  PANEL_TEAM_UPDATE(0x00CAAC, kLineup1, kPanelShown1, kTeam1Id, kTeam1Control, kSquadBlock1, kSquadRecord1);
}

// $80:CAF6 body: nothing while the panel sequence holds the panels; team
// 1's update; then team 2's current player, the word +$2C of the record
// that the set index picks ($81:AEDD), tested and drawn as team 1's.
uint32_t both_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CAF6, cpu->flag_m ? 4 + 2 : 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPanelHold));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00CAFB, 6);
    RK_RTL(0xCAFB);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00CAFC, 8);
  RK_JSL_RET(0xCAFC, kCallee_80CA96, 5 + 2 + 2 + 5 + 2 + 5 + 5 + 6 + 3 + 2 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeam2RecordTable));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kDriverPlayerPage));
  PANEL_TEAM_UPDATE(0x00CB1F, kLineup2, kPanelShown2, kTeam2Id, kTeam2Control, kSquadBlock2, kSquadRecord2);
}

}  // namespace

// $80:CA7B: clear the match counters and reset both panels.
RECOMP_ROUTINE(CODE_80CA7B_M0X0) { return panel_reset(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80CA7B_M0X1) { return panel_reset(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80CA7B_M1X1) { return panel_reset(cpu, __func__, true); }
// $80:CA81: reset both panels (nothing on show) and release the hold.
RECOMP_ROUTINE(CODE_80CA81_M0X0) { return panel_reset(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80CA81_M1X1) { return panel_reset(cpu, __func__, false); }
// $80:CA8E: team 1's panel update in the special-type frames (none for
// match type 5).
RECOMP_ROUTINE(CODE_80CA8E_M0X0) { return team1_update(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_80CA8E_M1X1) { return team1_update(cpu, __func__, true); }
// $80:CA96: team 1's panel update: his line drawn when his player changed.
RECOMP_ROUTINE(CODE_80CA96_M0X0) { return team1_update(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80CA96_M0X1) { return team1_update(cpu, __func__, false); }
RECOMP_ROUTINE(CODE_80CA96_M1X1) { return team1_update(cpu, __func__, false); }
// $80:CAF6: both teams' panel update, unless the panels are held.
RECOMP_ROUTINE(CODE_80CAF6_M0X0) { return both_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CAF6_M0X1) { return both_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CAF6_M1X1) { return both_update(cpu, __func__); }
