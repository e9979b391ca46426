// The finale of the cup winners' scene: the set-up of a new picture whose
// colours rise from black under a palette script, a 10-frame wait, then
// an animated sprite object played from the frame list $81:B1CF over a
// sideways pan of BG2; when the list ends, every colour's target turns
// white and a second palette script takes over slot 0.
#include "recomp/palette/palette_wram.h"
#include "recomp/scene_sequencer/scene_steps.h"
#include "recomp/services/services_wram.h"

using namespace scene_sequencer_wram;
using namespace scene_steps;

namespace {

constexpr uint16_t kFinaleListA = 0x9BDB;  // bank $82
constexpr uint16_t kFinaleListB = 0x9CA1;
constexpr uint16_t kRiseScript = 0x8867;   // bank $81: palette script for slot 0
constexpr uint16_t kWhiteScript = 0x8881;
constexpr uint16_t kFinaleColoursA = 0xF8E2;  // bank $89: 16-colour records
constexpr uint16_t kFinaleColoursB = 0xF902;
constexpr uint16_t kFrameVram = 0x7000;
constexpr uint16_t kSpeedFromFrame = 0x000D;  // the table's speeds apply from frame 13 on

// Fields of the sprite object at $0400.
enum FinaleObject : uint16_t { kObjFrame = 0x00, kObjWord02 = 0x02, kObjAttr = 0x04, kObjX = 0x08, kObjY = 0x0C };

// $83:E996 body: the finale's set-up, one frame.
uint32_t finale_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03E996, 8);
  RK_JSL_RET(0xE996, kCallee_808305, 8);
  RK_JSL_RET_WIDTHS(0xE99A, kCallee_809F33, 0, 0, 3 + 8);
  rk_ldx(cpu, kFinaleListA);
  RK_JSL_RET_WIDTHS(0xE9A1, kCallee_80B527, 0, 0, 3 + 8);
  rk_ldx(cpu, kFinaleListB);
  RK_JSL_RET(0xE9A8, kCallee_80B527, 8);
  RK_JSL_RET_WIDTHS(0xE9AC, kCallee_80A2BA, 0, 0, 3 + 8);
  rk_ldy(cpu, kRiseScript);
  RK_JSL_RET_WIDTHS(0xE9B3, kCallee_80A34A, 0, 0, 3 + 3 + 3 + 6);
  rk_lda(cpu, 0x000F);
  rk_ldx(cpu, kFinaleColoursA);
  rk_ldy(cpu, 0x0022);
  RK_JSR_RET_WIDTHS(0xE9C0, kCallee_83E185, 0, 0, 3 + 3 + 3 + 6);
  rk_lda(cpu, 0x000F);
  rk_ldx(cpu, kFinaleColoursB);
  rk_ldy(cpu, 0x0102);
  RK_JSR_RET(0xE9CC, kCallee_83E185, 8);
  RK_JSL_RET(0xE9CF, kCallee_80A310, 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePage));
  RK_JSR_RET_WIDTHS(0xE9D6, kCallee_83EA83, 0, 0, 3 + (3 + 5) * 4 + 3 + 5 + 6);
  // Frame 0 is set up; its carry is not looked at.
  rk_ldx(cpu, kBallPage);
  rk_lda(cpu, 0x0080);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_lda(cpu, 0x0070);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
  rk_lda(cpu, 0xA000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttr));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjWord02));
  rk_lda(cpu, 0x0017);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  RK_JSR_RET_WIDTHS(0xE9F6, kCallee_83E07E, 0, 0, 5 + 5 + 5 + 5 + 3 + 5 + 4 + 3 + 5 + 5 + 8 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBg2H + kPanWhole)));
  rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBg2H + kPanFraction)));
  rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBg2H + kSpeedFraction)));
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBg2H + kSpeedWhole)));
  rk_stz_at(cpu, rk_ea_dp(cpu, kBlankDelayCounter));  // the screen shows from the next frame
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneWait));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePhase));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03EA19);
}

// $83:EA1A body: the wait counted down, the scene on at 0.
uint32_t finale_wait(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03EA1A, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneWait));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03EA22, 6);
    RK_RTL(0x03EA22);
  }
  RK_BLOCK(0x03EA1F, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03EA22);
}

// $83:EA23 body: the pan on by one frame; when the frame's time is up the
// speed from the table (from frame 13 on) and the next frame, or at the
// list's end the white targets, the second script and the scene on.
uint32_t animation(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03EA23, 6);
  RK_JSR_RET(0xEA23, kCallee_83EA70, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03EA6F, 6);
    RK_RTL(0x03EA6F);
  }
  RK_BLOCK(0x03EA2B, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_cmp_m(cpu, cpu->a, kSpeedFromFrame);
  if (cpu->flag_c) {
    RK_BLOCK(0x03EA33, 3 + 2);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kSpeedFromFrame));  // the compare left the carry set
    if (cpu->flag_n) {
      RK_BLOCK(0x03EA38, 3);
      rk_lda(cpu, 0x0000);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x03EA3B, 2 + 2 + 5 + 3 + 5 + 5 + 3 + 5);
    rk_asl_a(cpu);
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kPanSpeeds));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBg2H + kSpeedWhole)));
    rk_lda_at(cpu, rk_ea_absx(cpu, kPanSpeeds));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBg2H + kSpeedFraction)));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03EA4F, 6);
  RK_JSR_RET_WIDTHS(0xEA4F, kCallee_83EA83, 0, 0, 2);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // the next frame is on its way
    RK_BLOCK(0x03EA6F, 6);
    RK_RTL(0x03EA6F);
  }
  RK_BLOCK(0x03EA54, 3 + 3);
  rk_ldx(cpu, 0x0000);
  rk_lda(cpu, 0x7FFF);
  do {
    RK_BLOCK(0x03EA5A, 6 + 2 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000u | (uint16_t)(kSecondColours + 2)));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, 0x01FE);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x03EA65, 3 + 8);
  rk_ldy(cpu, kWhiteScript);
  RK_JSL_RET(0xEA68, kCallee_80A34A, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03EA6F);
}

// $83:EA70 body: position += speed, 16.16 (X = $13C0, direct page indexed
// by X), and the integer part into the BG2 scroll.
uint32_t pan_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03EA70, 3 + 2 + 5 + 5 + 5 + 5 + 5 + 5 + 5 + 6);
  rk_ldx(cpu, kBg2H);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPanFraction));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kSpeedFraction));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPanFraction));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPanWhole));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kSpeedWhole));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPanWhole));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPanScroll));
  RK_RTS(0x03EA82);
}

// $83:EA83 body: record $19A2 of the frame list: its frame word into the
// object, its duration into $19A4, its graphics queued for VRAM $7000;
// carry set (nothing but dp $00 changed) at the end marker.
uint32_t frame_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03EA83, 5 + 2 + 4 + 2 + 2 + 4 + 2 + 3 + 4 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSourceBank));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpSourceBank));
  rk_tay(cpu);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSourceBank));
  rk_lda_at(cpu, rk_ea_absy(cpu, kFrameList));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);  // the end marker
    RK_BLOCK(0x03EABF, 2 + 6);
    rk_sec(cpu);
    RK_RTS(0x03EAC0);
  }
  RK_BLOCK(0x03EA98, 5 + 5 + 3 + 2 * 5 + 2 + 5 + 3 + 5 + 5 + 3 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kFrameList + 4)));
  rk_and_imm(cpu, 0x00FF);
  for (int k = 0; k < 5; k++) rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kFrameList + 5)));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kFrameList + 2)));
  rk_ldy(cpu, kFrameVram);
  RK_JSL_RET(0xEAB6, kCallee_808E37, 8 + 2 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_clc(cpu);
  RK_RTS(0x03EABE);
}

}  // namespace

// $83:E996: sets up the finale in one frame.
RECOMP_ROUTINE(bank_03_E996_M0X0) { return finale_setup(cpu, __func__); }
// $83:EA1A: waits the count in $19B2.
RECOMP_ROUTINE(bank_03_EA1A_M0X0) { return finale_wait(cpu, __func__); }
// $83:EA23: plays the finale's animation frames over the BG2 pan.
RECOMP_ROUTINE(bank_03_EA23_M0X0) { return animation(cpu, __func__); }
// $83:EA70: moves the BG2 pan on by one frame's speed.
RECOMP_ROUTINE(bank_03_EA70_M0X0) { return pan_update(cpu, __func__); }
// $83:EA83: sets up the next frame of the finale's animation.
RECOMP_ROUTINE(bank_03_EA83_M0X0) { return frame_setup(cpu, __func__); }
