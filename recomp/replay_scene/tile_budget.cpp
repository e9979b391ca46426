// The animated tile of the match's secondary object ($98:FDC4): while the
// frame's sprite-upload budget has room, its counter advances, and every
// eighth step one of four 32-byte tile images goes to the last tile of
// video memory. The transfer does not count against the budget.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

constexpr uint32_t kQueueBank = 0x7E0000;
constexpr uint16_t kTileFrameBits = 0x0018;  // bits 3-4 of the counter: the image
constexpr uint16_t kTileStepBits = 0x0007;   // an image every eighth step
constexpr uint16_t kTileSourceBank = 0x00A4;
constexpr uint16_t kTileVmain = 0x8000;      // ORed in, then XBA: +0 = $80, +1 = $A4
constexpr uint16_t kTileBytes = 0x0020;
constexpr uint16_t kTileVram = 0x7FF0;       // the last tile of video memory
constexpr uint16_t kTileDma = 0x1801;        // two registers from VMDATAL
constexpr uint16_t kQueueEntry = 0x000A;

// $98:FDC4 at the widths now: the budget test, the counter step and its
// low bits; with 8-bit registers the interpreter goes on at the high byte
// of BIT #$0007.
uint32_t tile_step(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x18FDC4, 4 + w + 4 + w + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kSpriteUploadLimit));
  if (!cpu->flag_c) {
    RK_BLOCK(0x18FDCC, 5 + 2 * w + 3 + w + 2 + w + 2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kStepTileCount));
    rk_lda_at(cpu, rk_ea_dp(cpu, kStepTileCount));
    rk_bit_imm(cpu, kTileStepBits);
    if (cpu->flag_m) RK_HAND_OVER(0x98FDD2);
    if (cpu->flag_z) {
      RK_BLOCK(0x18FDD5, 3 + 2 + 2 + 4 + 5 + 5 + 6 + 3 + 3 + 1 + 6 + 3 + 6 + 3 + 6 + 3 + 6 + 2 + 2 + 3 + 5);
      rk_and_imm(cpu, kTileFrameBits);
      rk_asl_a(cpu);
      rk_asl_a(cpu);
      rk_ldy_at(cpu, rk_ea_dp(cpu, kStepTileOffset));
      rk_adc_at(cpu, rk_ea_absy(cpu, kTileSources));
      rk_ldx_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
      rk_sta_at(cpu, rk_ea_longx(cpu, kQueueBank + 6));
      rk_lda(cpu, kTileSourceBank);
      rk_ora_imm(cpu, kTileVmain);
      rk_xba(cpu);
      rk_sta_at(cpu, rk_ea_longx(cpu, kQueueBank + 0));
      rk_lda(cpu, kTileBytes);
      rk_sta_at(cpu, rk_ea_longx(cpu, kQueueBank + 8));
      rk_lda(cpu, kTileVram);
      rk_sta_at(cpu, rk_ea_longx(cpu, kQueueBank + 4));
      rk_lda(cpu, kTileDma);
      rk_sta_at(cpu, rk_ea_longx(cpu, kQueueBank + 2));
      rk_txa(cpu);
      rk_clc(cpu);
      rk_set_a16(cpu, rk_adc16(cpu, cpu->a, kQueueEntry));
      rk_sta_at(cpu, rk_ea_abs(cpu, kVramQueueWrite));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18FE0E, 6);
  RK_RTL(0xFE0E);
}

}  // namespace

// $98:FDC4: the secondary object's animated tile within the upload budget.
RECOMP_ROUTINE(CODE_98FDC4_M0X0) { return tile_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_98FDC4_M1X1) { return tile_step(cpu, __func__); }
