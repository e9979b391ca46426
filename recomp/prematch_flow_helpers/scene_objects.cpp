// The presentation's scene objects: the choice screen's set-up (video mode,
// windows, HDMA, fixed colour, its two display objects, the choosing side
// and the ball cursor), the removal of the record $08D0 once it has left the
// top of the screen, and the vertical move of every shown object page and
// record by the scroll's distance.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"
#include "port/wram/match_objects.h"  // kCompanionRecord
#include "runtime/core/kit.h"

using namespace scene_objects;

namespace {

constexpr uint16_t kHdmaChoiceBits = 0x0012;  // Y of $80:8E70
constexpr uint16_t kVideoRecord = 0x8147;     // $81:8147
constexpr uint16_t kWindowRecord = 0x815C;    // $81:815C
constexpr uint16_t kFixedColour = 0x1C64;
constexpr uint16_t kCursorShown = 0xABAD;     // two words by side
constexpr uint16_t kCursorX = 0xABB5;
constexpr uint16_t kCursorColours = 0xABB1;
constexpr uint16_t kCursorColourDest = 0x0014;
constexpr uint16_t kTopLimit = 0xFFF0;        // y -16

}  // namespace

// $83:BC0D: the choice screen's set-up.
RECOMP_ROUTINE(bank_03_BC0D_M0X0) {
  RK_ENTER(0x03BC0D, 3 + 8);
  rk_ldy(cpu, kHdmaChoiceBits);
  RK_JSL_RET(0xBC10, kCallee_808E70, 3 + 8);
  rk_ldy(cpu, kVideoRecord);
  RK_JSL_RET(0xBC17, kCallee_808A5E, 3 + 8);
  rk_ldy(cpu, kWindowRecord);
  RK_JSL_RET(0xBC1E, kCallee_808AA3, 6);
  RK_JSR_RET(0xBC22, kCallee_83C142, 3 + 8);
  rk_lda(cpu, kFixedColour);
  RK_JSL_RET(0xBC28, kCallee_808A2E, 3 + 8 * 3 + 12 * 5 + 4 + 5 + 5 + 5 + 3 + 2);
  rk_ldx(cpu, kChoiceRecords);
  rk_lda(cpu, 0x5696);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjShown));
  rk_lda(cpu, 0x0088);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjNext + kSceneObjX));
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjY));
  rk_lda(cpu, 0x0600);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjWord02));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjNext + kSceneObjWord02));
  rk_lda(cpu, 0xB000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjWord04));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjNext + kSceneObjWord04));
  rk_lda(cpu, 0x56A2);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjNext + kSceneObjShown));
  rk_lda(cpu, 0x0040);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjNext + kSceneObjY));
  rk_lda(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjNext + kSceneObjWord12));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjWord12));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSceneObjWord12));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowTossCall));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFlowBlinkPhase));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_and_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_and_imm(cpu, 0x0002);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03BC73, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpFrameCounter));
    rk_and_imm(cpu, 0x0001);
    rk_asl_a(cpu);
  }
  RK_BLOCK(0x03BC79, 5 + 2 + 5 * 2 + 5 * 3 + 3 + 5 + 3 + 5 + 5 + 2 + 3 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFlowChooserPad));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kCursorShown));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSceneObjShown));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSceneObjWord02));
  rk_lda_at(cpu, rk_ea_absy(cpu, kCursorX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSceneObjX));
  rk_lda(cpu, 0x0020);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSceneObjY));
  rk_lda(cpu, 0xB000);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage + kSceneObjWord04));
  rk_lda_at(cpu, rk_ea_absy(cpu, kCursorColours));
  rk_tay(cpu);
  rk_lda(cpu, kCursorColourDest);
  RK_JSL_RET(0xBC9F, kCallee_A4922A, 8);
  RK_JSL_RET(0xBCA3, kCallee_80A310, 6);
  RK_RTS(0xBCA7);
}

// $83:BD2B body: one object up by the distance at $00, when it is shown.
static uint32_t pan_object(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BD2B, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSceneObjShown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x03BD2F, 5 + 2 + 4 + 5);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSceneObjY));
    rk_sec(cpu);
    rk_sbc_at(cpu, rk_ea_dp(cpu, kDpScratch));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSceneObjY));
  }
  RK_BLOCK(0x03BD36, 6);
  RK_RTS(0xBD36);
}

// $83:BCD1: every shown page and record up by A lines.
RECOMP_ROUTINE(bank_03_BCD1_M0X0) {
  RK_ENTER(0x03BCD1, 4 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpScratch));
  rk_ldx(cpu, kFirstPlayerPage);
  for (;;) {
    RK_BLOCK(0x03BCD6, 6);
    RK_JSR_RET(0xBCD6, kCallee_83BD2B, 2 + 2 + 3 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kPlayerPagesEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);  // BCC $BCD6
  }
  RK_BLOCK(0x03BCE4, 3);
  static const uint16_t kSites[8] = {0xBCE7, 0xBCED, 0xBCF3, 0xBCF9, 0xBCFF, 0xBD05, 0xBD0B, 0xBD11};
  for (int i = 0; i < 8; i++) {
    rk_ldx(cpu, kMovedRecords[i]);
    RK_JSR_RET(kSites[i], kCallee_83BD2B, i < 7 ? 3 : 5 + 3 + 2);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x03BD1C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) goto done;
  RK_BLOCK(0x03BD24, 3);
  rk_ldx(cpu, kRecord0CA0);
  RK_JSR_RET(0xBD27, kCallee_83BD2B, 6);
  RK_RTS(0xBD2A);
done:
  rk_branch_taken(cpu);
  RK_BLOCK(0x03BD2A, 6);
  RK_RTS(0xBD2A);
}

// $83:BCBE body: the record $08D0 off once its y is below -16. With 8-bit
// registers the compare reads CMP #$F0, the immediate's high byte starts
// SBC $9C03B0,X, and BNE $83:BCD8 runs $83:BCD1's loop bytes misaligned
// (two calls of $83:BD2B among them) up to the $00 at $83:BD19.
static uint32_t record_08d0(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03BCBE, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompanionRecord + kSceneObjShown));
  if (cpu->flag_z) goto rts;
  RK_BLOCK(0x03BCC3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompanionRecord + kSceneObjY));
  if (!cpu->flag_n) goto rts;
  RK_BLOCK(0x03BCC8, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kTopLimit);
  if (cpu->flag_m) {
    rk_sbc_at(cpu, rk_ea_longx(cpu, 0x9C03B0));  // SBC $9C:03B0,X
    if (cpu->flag_z) {
      RK_BLOCK(0x03BCD0, 6);
      RK_RTS(0xBCD0);
    }
    rk_branch_taken(cpu);  // BNE $BCD8
    RK_BLOCK(0x03BCD8, 5 + 2 + 6 + 2 + 2 + 2);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x188A));
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xAA));
    rk_cmp_x(cpu, cpu->x, 0x00);
    rk_tcs(cpu);
    if (!cpu->flag_c) RK_HAND_OVER(0x83BCD6);  // BCC back into the loop
    RK_BLOCK(0x03BCE4, 2 + 5 + 5 + 5 + 3);
    rk_ldx(cpu, 0xA0);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0x20));
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0xD0A2));
    rk_php(cpu);
    RK_JSR_RET(0xBCED, kCallee_83BD2B, 2 + 5 + 5 + 4 + 6 + 5 + 4 + 3);
    rk_ldx(cpu, 0xA0);
    rk_asl_at(cpu, rk_ea_dp(cpu, 0x20));
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0xA0A2));
    rk_ora_at(cpu, rk_ea_dpindl(cpu, 0x20));
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0xA0A2));
    rk_php(cpu);
    RK_JSR_RET(0xBCFF, kCallee_83BD2B, 2 + 2 + 5 + 4 + 2 + 5 + 4 + 3 + 5 + 4 + 4 + 7);
    rk_ldx(cpu, 0xA0);
    rk_ora_imm(cpu, 0x20);
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0xD0A2));
    rk_ora_imm(cpu, 0x20);
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0xA0A2));
    rk_ora_at(cpu, rk_ea_dp(cpu, 0x20));
    rk_pld(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x5CAD));
    rk_asl_at(cpu, rk_ea_absx(cpu, 0x02C9));
    RK_HAND_OVER(0x83BD19);
  }
  if (cpu->flag_c) goto rts;
  RK_BLOCK(0x03BCCD, 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCompanionRecord + kSceneObjShown));
  RK_BLOCK(0x03BCD0, 6);
  RK_RTS(0xBCD0);
rts:
  rk_branch_taken(cpu);
  RK_BLOCK(0x03BCD0, 6);
  RK_RTS(0xBCD0);
}

// $83:BD2B: one object up by the distance at $00, when it is shown.
RECOMP_ROUTINE(bank_03_BD2B_M0X0) { return pan_object(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BD2B_M1X1) { return pan_object(cpu, __func__); }
// $83:BCBE: the record $08D0 off once its y is below -16.
RECOMP_ROUTINE(bank_03_BCBE_M0X0) { return record_08d0(cpu, __func__); }
RECOMP_ROUTINE(bank_03_BCBE_M1X1) { return record_08d0(cpu, __func__); }
