// Entering and leaving the replay scene: the rebuild, which runs the match
// set-up steps that lay out the stadium and the players, flips the toggle
// list, saves the snapshot and clears the players' and the extra objects'
// frames so that every replay frame queues their tiles afresh; the restore,
// which puts the snapshot back, flips the list again, runs the per-player
// and re-basing passes and streams every on-screen object's frame (every
// object while the renderer draws objects into the widescreen columns); and
// the pass that streams only the pages whose upload counter is set.
#include "port/render/widescreen.h"
#include "recomp/common/kit_extra.h"
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/services/services_wram.h"  // kSpriteListFlag
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

// TDC; CLC; ADC #$0100; TCD: the next object page.
void next_page(CpuState *cpu) {
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
  rk_tcd(cpu);
}

// The extra objects' frame words (and, on restore, their off-screen words).
void clear_extra_words(CpuState *cpu, uint8_t field) {
  for (uint16_t r : kExtraRecords) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(r + field)));
}

// $98:F1F8 body. With 8-bit registers LDA #$0001 ends at $98:F1FA.
uint32_t rebuild(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F1F8, 3 + 4 + 8);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x98F1FA);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kSpriteListFlag));
  RK_JSL_RET(0xF1FD, kCallee_8BCFAF, 8);
  RK_JSL_RET(0xF201, kCallee_A4E0B3, 8);  // $98:F205: the stadium trace's constructor return
  RK_JSL_RET(0xF205, kCallee_83CB5B, 8);
  RK_JSL_RET(0xF209, kCallee_838080, 8);
  RK_JSL_RET(0xF20D, kCallee_838000, 8);
  RK_JSL_RET(0xF211, kCallee_8380D9, 8);
  RK_JSL_RET(0xF215, kCallee_83D4F2, 8);
  RK_JSL_RET(0xF219, kCallee_83C94F, 8);
  RK_JSL_RET(0xF21D, kCallee_83DF33, 8);
  RK_JSL_RET(0xF221, kCallee_98F4D1, 8);
  RK_JSL_RET_WIDTHS(0xF225, kCallee_98F385, 0, 0, 3);
  rk_ldx(cpu, kFirstPlayerPage);
  do {
    RK_BLOCK(0x18F22C, 6 + 2 + 2 + 3 + 2 + 3 + 3);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kPageFrame));
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kPagesEnd);
    if (!cpu->flag_c) rk_branch_taken(cpu);
  } while (!cpu->flag_c);
  RK_BLOCK(0x18F239, 6 * 5 + 6);
  clear_extra_words(cpu, kExFrame);
  RK_RTL(0xF24B);
}

// The restore's test at an object: on screen, or off screen while the
// renderer draws objects into the widescreen columns.
bool streams(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageOffScreen));
  return cpu->flag_z || widescreen_objects_active();
}

// $98:F4ED body. With 8-bit registers the bytes of the page walk read as
// other instructions that do not keep S: after the byte store at $98:F4FE
// the walk continues in the interpreter at $98:F501.
uint32_t restore(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F4ED, 4 + 8);
  rk_phd(cpu);
  RK_JSL_RET(0xF4EE, kCallee_98F41D, 8);
  RK_JSL_RET(0xF4F2, kCallee_98F4D1, 8);
  RK_JSL_RET(0xF4F6, kCallee_83CBC5, 8);
  RK_JSL_RET(0xF4FA, kCallee_83CFB7, 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kAnchorOffScreen));
  if (cpu->flag_m || cpu->flag_x) RK_HAND_OVER(0x98F501);
  RK_BLOCK(0x18F501, 3 + 2);
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  do {
    RK_BLOCK(0x18F505, 4 + 2);
    if (streams(cpu)) {
      RK_BLOCK(0x18F509, 5 + 8);
      rk_stz_at(cpu, rk_ea_dp(cpu, kPageUploads));
      RK_JSL(0xF50B, kCallee_84E888);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x18F50F, 2 + 2 + 3 + 2 + 3 + 2);
    next_page(cpu);
    rk_cmp_m(cpu, cpu->a, kPagesEnd);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x18F51A, 3 + 2 + 4 + 2);
  rk_lda(cpu, kTopObject1);
  rk_tcd(cpu);
  if (streams(cpu)) {
    RK_BLOCK(0x18F522, 8);
    RK_JSL(0xF522, kCallee_84E888);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18F526, 3 + 2 + 4 + 2);
  rk_lda(cpu, kTopObject2);
  rk_tcd(cpu);
  if (streams(cpu)) {
    RK_BLOCK(0x18F52E, 8);
    RK_JSL(0xF52E, kCallee_84E888);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18F532, 12 * 5 + 8);
  clear_extra_words(cpu, kExFrame);
  clear_extra_words(cpu, kExOffScreen);
  RK_JSL_RET(0xF556, kCallee_98FB34, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xF55B);
}

// $98:F55C body: pages D to $1A00.
uint32_t pending(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x18F55C, 4 + 2);
  rk_phd(cpu);
  rk_tdc(cpu);
  do {
    RK_BLOCK(0x18F55E, 2 + 4 + 2);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageUploads));
    if (!cpu->flag_z) {
      RK_BLOCK(0x18F563, 4 + 2);
      rk_lda_at(cpu, rk_ea_dp(cpu, kPageOffScreen));
      if (cpu->flag_z) {
        RK_BLOCK(0x18F567, 5 + 8);
        rk_stz_at(cpu, rk_ea_dp(cpu, kPageUploads));
        RK_JSL(0xF569, kCallee_84E888);
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x18F56D, 2 + 2 + 3 + 3 + 2);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
    rk_cmp_m(cpu, cpu->a, kPagesEnd);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x18F577, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xF578);
}

}  // namespace

// Rebuild the match scene for the replay and save the live one.
// $98:F1F8.
RECOMP_ROUTINE(CODE_98F1F8_M0X0) { return rebuild(cpu, __func__); }
RECOMP_ROUTINE(CODE_98F1F8_M1X1) { return rebuild(cpu, __func__); }
// Restore the match scene after the replay.
// $98:F4ED.
RECOMP_ROUTINE(CODE_98F4ED_M0X0) { return restore(cpu, __func__); }
RECOMP_ROUTINE(CODE_98F4ED_M1X1) { return restore(cpu, __func__); }
// Stream the frames of on-screen pages whose upload counter is set.
// $98:F55C with 16-bit registers.
RECOMP_ROUTINE(bank_18_F55C_M0X0) { return pending(cpu, __func__); }
