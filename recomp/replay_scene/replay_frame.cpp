// One frame of the action replay drawn on the rebuilt scene: the ball
// placed and projected, the players' sprite words from the frames ahead,
// every recorded player loaded into its page with its new animation frame
// streamed while the sprite-tile budget allows, the objects placed on the
// pitch, the two followers pointed at the objects recorded for them, the
// extra objects refreshed; then the last per-frame step of a play frame.
#include "recomp/action_replay/action_replay_wram.h"  // kReplayPlaySlot, kReplayNextSlot
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kSpriteUploadCount, kSpriteUploadLimit
#include "recomp/object_aiming/object_aiming_wram.h"                    // kFollowerSlot1-3
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/script/script_wram.h"  // kMatchSetIndex
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

// $98:F24C body: A = the end offset E, Y = the header H (bank $7F), D = 0.
// With 8-bit registers ADC #$0006 ends at $98:F257.
uint32_t draw_frame(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F24C, 5 + 4 + 4 + 2 + 2 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpEnd));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpEndCopy));
  rk_tya(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0006));
  if (cpu->flag_m) RK_HAND_OVER(0x98F257);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpFirst));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRecord));
  rk_phd(cpu);
  rk_lda(cpu, kBallPage);
  rk_tcd(cpu);
  RK_JSL_RET(0xF261, kCallee_80DCA9, 8);
  RK_JSL_RET(0xF265, kCallee_80DCBD, 5 + 6);
  rk_pld(cpu);
  RK_JSR_RET(0xF26A, kCallee_98F57C, 5 * 3 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFollowerSlot1));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFollowerSlot2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kFollowerSlot3));
  rk_ldx(cpu, kFirstPlayerPage);
  do {
    RK_BLOCK(0x18F279, 3 + 5 + 2 + 2 + 3 + 2 + 3 + 3);
    rk_lda(cpu, 0x0001);  // not shown until a record names the page
    rk_sta_at(cpu, rk_ea_dpx(cpu, kPageOffScreen));
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kPagesEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x18F289, 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpFirst));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpEnd));
  if (cpu->flag_z) {
    RK_BLOCK(0x18F28F, 6);
    RK_RTL(0xF28F);  // no records
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x18F290, 4);
  rk_phd(cpu);
  do {
    RK_BLOCK(0x18F291, 5 + 6 + 3 + 2 + 5 + 6);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kDpRecord));
    rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F));
    rk_and_imm(cpu, 0xFF00);  // the page the record names
    rk_tcd(cpu);
    rk_stz_at(cpu, rk_ea_dp(cpu, kPageOffScreen));
    RK_JSR_RET(0xF29E, kCallee_98F34B, 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
    if (!cpu->flag_c) {
      RK_BLOCK(0x18F2A9, 6 + 4 + 2);
      rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 2));
      rk_cmp_at(cpu, rk_ea_dp(cpu, kPageFrame));
      if (!cpu->flag_z) {
        RK_BLOCK(0x18F2B1, 4 + 8);
        rk_sta_at(cpu, rk_ea_dp(cpu, kPageFrame));
        RK_JSL(0xF2B3, kCallee_84E888);
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x18F2B7, 8);
    RK_JSL_RET(0xF2B7, kCallee_80DCA9, 8);
    RK_JSL_RET(0xF2BB, kCallee_80DCF7, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageHeight));
    if (!cpu->flag_z) {
      RK_BLOCK(0x18F2C3, 8);
      RK_JSL(0xF2C3, kCallee_80E4CF);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x18F2C7, 5 + 2 + 3 + 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kDpRecord));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
    rk_sta_at(cpu, rk_ea_abs(cpu, kDpRecord));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kDpEnd));
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x18F2D6, 5 + 2 + 3 + 2 + 6 + 3 + 3 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kDpFirst));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0006));
  rk_tax(cpu);  // X = H
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 3));
  rk_and_imm(cpu, 0xFF00);
  rk_ldy(cpu, kFollowerRecords[0]);
  RK_JSR_RET(0xF2E8, kCallee_98F372, 5 + 2 + 2 + 5 + 2 + 6 + 3 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kFollowerBySet));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 4));
  rk_and_imm(cpu, 0xFF00);
  RK_JSR_RET(0xF2FB, kCallee_98F372, 3 + 2 + 4 + 2);
  static const uint16_t kCalls[6] = {0xF306, 0xF312, 0xF31E, 0xF32A, 0xF336, 0xF342};
  for (int k = 0; k < 6; k++) {
    rk_lda(cpu, kExtraRecords[k]);
    rk_tcd(cpu);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kExLink));
    if (!cpu->flag_z) {
      RK_BLOCK(0x180000 | kCalls[k], 8);
      RK_JSL(kCalls[k], kCallee_98FB7B);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x180000 | (uint16_t)(kCalls[k] + 4), k < 5 ? 3 + 2 + 4 + 2 : 5 + 4);
  }
  rk_pld(cpu);
  // JML $83:80E0: its return goes to our caller.
  RK_JML_CALLEE(0x83, kCallee_8380E0, 0x8380E0);
}

// $98:F372 body: the follower Y onto the page A; X kept.
uint32_t follower_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F372, 4 + 2 + 6 + 5 + 6 + 5 + 6 + 5 + 6);
  rk_phx(cpu);
  rk_tax(cpu);
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageFollowed));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageX));
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageX));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageY));
  rk_sta_at(cpu, rk_ea_absy(cpu, kPageY));
  rk_plx(cpu);
  RK_RTS(0xF384);
}

// $98:F57C body: eleven frames ahead of the play slot when recorded.
uint32_t sprite_words(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F57C, 5 + 2 + 3 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayNextSlot));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0002));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kReplayPlaySlot));
  if (cpu->flag_n) {
    RK_BLOCK(0x18F589, 2 + 3);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0400));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18F58D, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 22);
  if (!cpu->flag_c) {
    RK_BLOCK(0x18F592, 6);
    RK_RTS(0xF592);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x18F593, 3 + 4 + 5 + 4 + 3);
  rk_lda(cpu, 11);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLeft));
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayPlaySlot));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSlot));
  rk_ldy(cpu, kFirstPlayerPage);
  for (;;) {
    RK_BLOCK(0x18F5A0, 4 + 6 + 2 + 6 + 6 + 3 + 6 + 6 + 6 + 3 + 6 + 7 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpSlot));
    rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F));
    rk_tax(cpu);  // the frame's offset F
    rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 0x11));
    rk_sta_at(cpu, rk_ea_absy(cpu, kPagePlayerSprite2));
    rk_lda(cpu, kTeam1SpriteWord);
    rk_sta_at(cpu, rk_ea_absy(cpu, kPagePlayerSprite));
    rk_lda_at(cpu, rk_ea_longx(cpu, kBank7F + 0x13));
    rk_sta_at(cpu, rk_ea_absy(cpu, (uint16_t)(kTeam2Offset + kPagePlayerSprite2)));
    rk_lda(cpu, kTeam2SpriteWord);
    rk_sta_at(cpu, rk_ea_absy(cpu, (uint16_t)(kTeam2Offset + kPagePlayerSprite)));
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpLeft));
    if (cpu->flag_z) break;
    RK_BLOCK(0x18F5C5, 2 + 2 + 3 + 2 + 4 + 2 + 2 + 3 + 2);
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpSlot));
    rk_inc_a(cpu);
    rk_inc_a(cpu);
    rk_cmp_m(cpu, cpu->a, 0x0400);
    if (cpu->flag_c) {
      RK_BLOCK(0x18F5D4, 3);
      rk_lda(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x18F5D7, 4 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpSlot));
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x18F5DB, 6);
  RK_RTS(0xF5DB);
}

}  // namespace

// Draw one replay frame.
// $98:F24C.
RECOMP_ROUTINE(CODE_98F24C_M0X0) { return draw_frame(cpu, __func__); }
RECOMP_ROUTINE(CODE_98F24C_M1X1) { return draw_frame(cpu, __func__); }
// Point a follower record at a page.
// $98:F372 with 16-bit registers.
RECOMP_ROUTINE(bank_18_F372_M0X0) { return follower_copy(cpu, __func__); }
// The players' sprite words from the frames ahead.
// $98:F57C with 16-bit registers.
RECOMP_ROUTINE(bank_18_F57C_M0X0) { return sprite_words(cpu, __func__); }
