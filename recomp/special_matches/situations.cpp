// The per-kind situations of the special match types, which the kick-off
// set-up $0C:ABBE jumps to: who restarts play, where the players, markers,
// targets and ball stand, and the counts the play step watches. Each
// returns by RTL to the caller of $0C:ABBE.
#include "recomp/special_matches/bank0c_steps.h"

using namespace bank0c_steps;

namespace {

constexpr uint16_t kTeam1Bit2 = 0x0004;
constexpr uint16_t kControlBit7 = 0x0080;
constexpr uint16_t kKeepsPlay = 0x0001;  // low bits of +$31 that keep a page in type 4, kind 1
constexpr uint16_t kRestartKindThree = 3;
constexpr uint16_t kRestartCode = 0xAD12;
constexpr uint16_t kKind4Quadrant = 3;
constexpr uint16_t kKind4RestartWords = 2;

// A team's placement from a point list: A := its highest page, Y := the
// list, and the near call of the placement at `site`.
#define PLACE(page, list, site, callee, cycles) \
  rk_lda(cpu, (page));                          \
  rk_ldy(cpu, (list));                          \
  RK_JSR_RET((site), (callee), (cycles))

}  // namespace

// $0C:AC38 (type 4, kind 3): two team-1 words, both teams from lists
// shifted by the stadium layout, and the player scan for the keeper.
RECOMP_ROUTINE(bank_0C_AC38_M0X0) {
  RK_ENTER(0x0CAC38, 3 + 5 + 3 + 5 + 3 + 3 + 6);
  rk_lda(cpu, 4);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1WordE2));
  rk_lda(cpu, 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1WordA8));
  PLACE(kTeam1LastPage, kListOther3Team1, 0xAC4A, kCallee_8CAF89, 3 + 3 + 6);
  PLACE(kTeam2LastPage, kListOther3Team2, 0xAC53, kCallee_8CAF89, 3 + 8);
  rk_lda(cpu, kFirstPlayerPage);
  RK_JSL_RET(0xAC59, kCallee_85F9C6, 6);
  RK_RTL(0xAC5D);
}

// $0C:AC5F (type 5, kind 0): the five markers, five to take, page $0F00
// restarts at (120, 128), the ball at (128, 128), team 2 from its list.
RECOMP_ROUTINE(bank_0C_AC5F_M0X0) {
  RK_ENTER(0x0CAC5F, 6);
  RK_JSR_RET(0xAC5F, kCallee_8CAEBD, 3 + 5 + 3 + 4 + 3 + 5 + 3 + 5 + 5 + 5 + 3 + 3 + 6);
  rk_lda(cpu, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMarkersLeft));
  rk_ldx(cpu, kTeam1LastPage);
  rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_lda(cpu, 0x0078);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageX));
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  PLACE(kTeam2LastPage, kListKind0Team2, 0xAC83, kCallee_8CAF97, 6);
  RK_RTL(0xAC86);
}

// $0C:AC87 (type 4, kind 0): the restart player from team 1's formation,
// the restart actions, and team 1's formation step, whose RTL ends it.
RECOMP_ROUTINE(bank_0C_AC87_M0X0) {
  RK_ENTER(0x0CAC87, 3 + 8 + 8);
  rk_lda(cpu, kTeam1Bit2);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  RK_JSL_RET(0xAC8D, kCallee_83C504, 8);
  RK_JSL_RET(0xAC91, kCallee_83C63A, 4);
  RK_JML_CALLEE(0x83, kCallee_83CD78, 0x83CD78);
}

// $0C:AC99 (type 5, kind 1): ten team-mates to count, the line words of
// both teams, three per-player passes with the restart words at 1, and
// page $0A00 restarting at (128, 128) with action 0.
RECOMP_ROUTINE(bank_0C_AC99_M0X0) {
  RK_ENTER(0x0CAC99, 3 + 5 + 4 + 3 + 2 + 8);
  rk_lda(cpu, 10);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatesLeft));
  rk_phd(cpu);
  rk_lda(cpu, kTeam1Page);
  rk_tcd(cpu);
  RK_JSL_RET(0xACA4, kCallee_A4A38D, 5 + 3 + 5 + 5 + 3 + 8 + 8 + 3 + 4 + 4 + 6);
  rk_pld(cpu);
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2WordE8));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2WordFA));
  rk_lda(cpu, kControlBit7);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_trb_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_lda(cpu, 1);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayEndWord));
  RK_JSR_RET(0xACC2, kCallee_8CAE1F, 4 + 4 + 3 + 4 + 4 + 2 + 3 + 4 + 4 + 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayEndWord));
  rk_lda(cpu, kTeam1Mate);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_phd(cpu);
  rk_tcd(cpu);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageY));
  rk_lda(cpu, 0);
  RK_JSL_RET(0xACDA, kCallee_848544, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xACDF);
}

// $0C:ACE0 (type 5, kind 2): the targets, page $0F00 restarts, both teams
// from their lists, the ball 8 ahead of page $0F00 and the team-2 keeper
// at its own point.
RECOMP_ROUTINE(bank_0C_ACE0_M0X0) {
  RK_ENTER(0x0CACE0, 8);
  RK_JSL_RET(0xACE0, kCallee_83F323, 3 + 4 + 3 + 6);
  rk_lda(cpu, kTeam1LastPage);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_ldy(cpu, kListKind2Team1);
  RK_JSR_RET(0xACEC, kCallee_8CAF97, 3 + 3 + 6);  // A still holds team 1's highest page
  PLACE(kTeam2LastPage, kListKind2Team2, 0xACF5, kCallee_8CAF97, 5 + 2 + 3 + 5 + 5 + 5 + 4 + 3 + 2 + 4 + 4 + 4 + 4 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kTeam1LastPage + kPageX)));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 8));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(kTeam1LastPage + kPageY)));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_phd(cpu);
  rk_lda(cpu, kTeam2FirstPage);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPagePointX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagePitchX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPagePointY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagePitchY));
  RK_JSL_RET(0xAD15, kCallee_80E1AF, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xAD1A);
}

// $0C:AD1C (type 4, kind 1): team 1 keeps only the pages whose +$31 has
// the low bits 1, its line words, the per-player reset, the player scan for
// page $0700 (or $0600 when $0700 is out), and page $1800 restarts.
RECOMP_ROUTINE(bank_0C_AD1C_M0X0) {
  RK_ENTER(0x0CAD1C, 3);
  rk_ldx(cpu, kFirstPlayerPage);
page:
  RK_BLOCK(0x0CAD1F, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageInPlayHi));
  rk_and_imm(cpu, 0x0003);
  rk_cmp_m(cpu, cpu->a, kKeepsPlay);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0CAD29, 6);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kPageInPlay));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAD2B, 2 + 2 + 3 + 2 + 3 + 2);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
  rk_tax(cpu);
  rk_cmp_x(cpu, cpu->x, kTeam2FirstPage);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto page;
  }
  RK_BLOCK(0x0CAD36, 3 + 5 + 5 + 8);
  rk_lda(cpu, 0x0200);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1WordE8));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1WordFA));
  RK_JSL_RET(0xAD3F, kCallee_83CCDC, 3 + 5 + 2);
  rk_ldx(cpu, 0x0700);
  rk_lda_at(cpu, rk_ea_abs(cpu, (uint16_t)(0x0700 + kPageInPlay)));
  if (cpu->flag_z) {
    RK_BLOCK(0x0CAD4B, 3);
    rk_ldx(cpu, 0x0600);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CAD4E, 2 + 2 + 8);
  rk_txa(cpu);
  rk_tcd(cpu);
  RK_JSL_RET(0xAD50, kCallee_85F9CE, 3 + 2 + 3 + 4 + 3 + 3 + 6);
  rk_lda(cpu, 0);
  rk_tcd(cpu);
  rk_lda(cpu, kTeam2Restart);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  PLACE(kTeam2LastPage, kListOther1Team2, 0xAD63, kCallee_8CAF89, 6);
  RK_RTL(0xAD66);
}

// $0C:AD68 (type 5, kind 3): both teams from their lists, the team-2 page
// $1A00 restarts, and the player scan for page $0A00.
RECOMP_ROUTINE(bank_0C_AD68_M0X0) {
  RK_ENTER(0x0CAD68, 3 + 3 + 6);
  PLACE(kTeam1LastPage, kListKind3Team1, 0xAD6E, kCallee_8CAF97, 3 + 4 + 3 + 6);
  rk_lda(cpu, kTeam2LastPage);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartPlayer));
  rk_ldy(cpu, kListKind3Team2);
  RK_JSR_RET(0xAD79, kCallee_8CAF97, 3 + 8);
  rk_lda(cpu, kTeam1Mate);
  RK_JSL_RET(0xAD7F, kCallee_85F9C6, 6);
  RK_RTL(0xAD83);
}

// $0C:AD85 (type 5, kind 4): the targets, quadrant 3 with the restart
// words at 2 (left so), three per-player passes, and the ball at the
// quadrant's corner point.
RECOMP_ROUTINE(bank_0C_AD85_M0X0) {
  RK_ENTER(0x0CAD85, 8);
  RK_JSL_RET(0xAD85, kCallee_83F323, 3 + 5 + 3 + 5 + 3 + 4 + 3 + 4 + 4 + 6);
  rk_lda(cpu, kTeam1LastPage);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_lda(cpu, kTeam2FirstPage);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartCarrierCopy));
  rk_lda(cpu, kKind4Quadrant);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPhaseBits));
  rk_lda(cpu, kKind4RestartWords);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayEndWord));
  RK_JSR_RET(0xADA1, kCallee_8CAE1F, 8);
  RK_JSL_RET(0xADA4, kCallee_80ECA3, 5 + 5 + 8);
  rk_stx_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  RK_JSL_RET(0xADAE, kCallee_8CAE14, 6);
  RK_RTL(0xADB2);
}

namespace {

// $0C:ADEF: the common tail of type 5's kind 5 and type 4's kind 2: a
// restart of kind 3 by page $0F00 at its pitch point, the ball's position
// and three per-player passes.
#define RESTART_TAIL()                                    \
  RK_BLOCK(0x0CADEF, 3 + 4 + 4 + 3 + 4 + 3 + 4 + 3 + 8);  \
  rk_lda(cpu, kRestartKindThree);                         \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));  \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));   \
  rk_lda(cpu, kTeam2LastPage);                            \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kBookedPlayer));  \
  rk_lda(cpu, kRestartCode);                              \
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kHdmaStepTimer)); \
  rk_ldx(cpu, kTeam1LastPage);                            \
  RK_JSL_RET(0xAE03, kCallee_A4DB90, 4 + 4 + 8);          \
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));  \
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));   \
  RK_JSL_RET(0xAE0B, kCallee_8CAE14, 6);                  \
  RK_JSR_RET(0xAE0F, kCallee_8CAE1F, 6);                  \
  RK_RTL(0xAE12)

}  // namespace

// $0C:ADB3 (type 4, kind 2): page $0F00 at the restart point already in
// $11F0/$11F2, then the restart tail.
RECOMP_ROUTINE(bank_0C_ADB3_M0X0) {
  RK_ENTER(0x0CADB3, 3 + 5 + 4 + 5 + 6 + 5 + 6 + 3);
  rk_ldx(cpu, kTeam1LastPage);
  rk_stx_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kFouledPlayer));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPointX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPagePitchX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPagePitchY));
  rk_branch_taken(cpu);
  RESTART_TAIL();
}

// $0C:ADC7 (type 5, kind 5): the targets, page $0F00 and the ball at the
// variant's restart point, then the restart tail.
RECOMP_ROUTINE(bank_0C_ADC7_M0X0) {
  RK_ENTER(0x0CADC7, 8);
  RK_JSL_RET(0xADC7, kCallee_83F323, 3 + 4 + 3 + 5 + 4 + 6 + 2 + 2 + 2 + 6 + 6 + 5 + 2 + 2 + 6 + 6 + 5);
  rk_lda(cpu, kRestartPoints);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));  // the pointer to the restart points
  rk_ldx(cpu, kTeam1LastPage);
  rk_stx_at(cpu, rk_ea_abs(cpu, kRestartSetupPage));
  rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kFouledPlayer));
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialVariant)));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, 0x00));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPagePitchX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_iny(cpu);
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, 0x00));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPagePitchY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  RESTART_TAIL();
}

// $0C:AE14 (16-bit registers): the ball's object position from its pitch
// point. With an 8-bit accumulator LDA #$00 and TSB $5B, and the conversion
// runs on the caller's direct page.
uint32_t ball_position(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAE14, 4 + 3 + 2 + 8);
  rk_phd(cpu);
  if (!cpu->flag_m) {
    rk_lda(cpu, kBallPage);
    rk_tcd(cpu);
  } else {
    rk_lda(cpu, 0x00);
    RK_BLOCK(0x0CAE17, 5 + 8);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0x5B));
  }
  RK_JSL_RET(0xAE19, kCallee_80E1AF, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xAE1E);
}

// $8C:AE14: 16-bit registers: the ball's object position from its pitch point.
RECOMP_ROUTINE(CODE_8CAE14_M0X0) { return ball_position(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CAE14_M1X1) { return ball_position(cpu, __func__); }

// $0C:AE1F: three passes of the match set-up's per-player routine.
RECOMP_ROUTINE(bank_0C_AE1F_M0X0) {
  RK_ENTER(0x0CAE1F, 8);
  RK_JSL_RET(0xAE1F, kCallee_83CB88, 8);
  RK_JSL_RET(0xAE23, kCallee_83CB88, 8);
  RK_JSL_RET(0xAE27, kCallee_83CB88, 6);
  RK_RTS(0xAE2B);
}

// $0C:AEBD: the five markers of type 5's kind 0 on the pages $0500-$0900,
// each at the point of the variant's pattern (pitch units / 32).
RECOMP_ROUTINE(bank_0C_AEBD_M0X0) {
  RK_ENTER(0x0CAEBD, 4 + 3 + 2 + 6 + 2 + 2 + 5 + 5);
  rk_phd(cpu);
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSpecialVariant)));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kMarkerPatterns));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPatternPtr));
page:
  RK_BLOCK(0x0CAECE, 3 + 5 + 3 + 5 + 3 + 5 + 3 + 7 + 3 + 5 + 5 + 6 + 3 + 10 + 2 + 6 + 3 + 10 + 2 + 5 + 5 + 8);
  rk_lda(cpu, 0x55D8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite));
  rk_lda(cpu, 0xB000);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite4));
  rk_lda(cpu, 0x0A00);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite2));
  rk_lda(cpu, 0x0004);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kPageFlags));
  rk_lda(cpu, 0xA13F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite5C));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPatternPtr));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0001));
  rk_and_imm(cpu, 0x00FF);
  for (int i = 0; i < 5; i++) rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  for (int i = 0; i < 5; i++) rk_asl_a(cpu);
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kPagePitchX));
  rk_sty_at(cpu, rk_ea_dp(cpu, kPagePitchY));
  RK_JSL_RET(0xAF06, kCallee_80E19B, 4 + 4 + 8);
  rk_stx_at(cpu, rk_ea_dp(cpu, kPageX));
  rk_sty_at(cpu, rk_ea_dp(cpu, kPageY));
  RK_JSL_RET(0xAF0E, kCallee_80DCBD, 8 + 8 + 2 + 2 + 3 + 2 + 3 + 2);
  rk_inc_at(cpu, rk_ea_abs(cpu, kPatternPtr));
  rk_inc_at(cpu, rk_ea_abs(cpu, kPatternPtr));
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
  rk_tcd(cpu);
  rk_cmp_m(cpu, cpu->a, kMarkerEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto page;
  }
  RK_BLOCK(0x0CAF23, 5 + 6);
  rk_pld(cpu);
  RK_RTS(0xAF24);
}

namespace {

// The placement loop from $0C:AF99 on, with the shifts in $0000/$0002:
// eleven pages from the one in A downwards; each in-play page takes the
// next point of the list at Y.
#define PLACE_PAGES()                                                           \
  RK_BLOCK(0x0CAF99, 4 + 4 + 2 + 3);                                            \
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x00));                                          \
  rk_phd(cpu);                                                                  \
  rk_tcd(cpu);                                                                  \
  rk_ldx(cpu, 11);                                                              \
  place_page:                                                                   \
  RK_BLOCK(0x0CAFA0, 4 + 2);                                                    \
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageInPlay));                                   \
  if (cpu->flag_z) {                                                            \
    rk_branch_taken(cpu);                                                       \
    goto place_next;                                                            \
  }                                                                             \
  RK_BLOCK(0x0CAFA4, 6 + 2 + 5 + 4 + 6 + 2 + 5 + 4 + 8);                        \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));                                      \
  rk_clc(cpu);                                                                  \
  rk_adc_at(cpu, rk_ea_abs(cpu, kShiftX));                                      \
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagePitchX));                                   \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));                                      \
  rk_clc(cpu);                                                                  \
  rk_adc_at(cpu, rk_ea_abs(cpu, kShiftY));                                      \
  rk_sta_at(cpu, rk_ea_dp(cpu, kPagePitchY));                                   \
  RK_JSL_RET(0xAFB6, kCallee_80E1AF, 8);                                        \
  for (int i = 0; i < 4; i++) rk_iny(cpu);                                      \
  place_next:                                                                   \
  RK_BLOCK(0x0CAFBE, 2 + 2 + 3 + 2 + 2 + 2);                                    \
  rk_tdc(cpu);                                                                  \
  rk_sec(cpu);                                                                  \
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kPageStep));                             \
  rk_tcd(cpu);                                                                  \
  rk_dex(cpu);                                                                  \
  if (!cpu->flag_z) {                                                           \
    rk_branch_taken(cpu);                                                       \
    goto place_page;                                                            \
  }                                                                             \
  RK_BLOCK(0x0CAFC7, 5 + 6);                                                    \
  rk_pld(cpu);                                                                  \
  RK_RTS(0xAFC8)

}  // namespace

// $0C:AF89: a team from a point list with every pitch y shifted by the
// stadium layout's value; A = the team's highest page, Y = the list.
RECOMP_ROUTINE(bank_0C_AF89_M0X0) {
  RK_ENTER(0x0CAF89, 4 + 4 + 2 + 2 + 2 + 5 + 4 + 5 + 3);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kLayoutShifts));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x02));
  rk_pla(cpu);
  rk_branch_taken(cpu);
  PLACE_PAGES();
}

// $0C:AF97: a team from a point list, no shift.
RECOMP_ROUTINE(bank_0C_AF97_M0X0) {
  RK_ENTER(0x0CAF97, 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x02));
  PLACE_PAGES();
}
