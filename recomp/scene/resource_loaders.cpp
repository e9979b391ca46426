// The scene resource loaders: each picks resource command lists of bank
// $82 (by the base layout, the caller's index, the match option word or the
// scene argument) and runs them through the resource loader.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"  // kSeriesPause ($19A2)
#include "runtime/core/kit.h"

namespace {

// Resource references (command lists in bank $82) and the word tables of
// the data bank ($81) that name them.
constexpr uint16_t kCommonGraphics = 0x8578;
constexpr uint16_t kOptionGraphicsOff = 0x858F;
constexpr uint16_t kOptionGraphicsOn = 0x859C;
constexpr uint16_t kLayoutGraphicsA = 0xEF41;  // by 2 x base layout
constexpr uint16_t kLayoutGraphicsB = 0xEF51;
constexpr uint16_t kLayoutTileMaps = 0xEF61;
constexpr uint16_t kIndexedGraphics = 0xEF71;  // by the caller's Y
constexpr uint16_t kArgumentResources = 0xF099;  // by 2 x scene argument; 0: nothing

// Direct-page cells the 8-bit decodings touch.
constexpr uint8_t kDp22 = 0x22;
constexpr uint8_t kDpB5 = 0xB5;
constexpr uint8_t kDpAD = 0xAD;

// $0B:8CC5 body: X := the word (or byte) at $EF71 + Y, the loader.
uint32_t graphics_by_index(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8CC5, 4 + 2 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, kIndexedGraphics));
  rk_tax(cpu);
  RK_JSL_RET(0x8CC9, kCallee_80B527, 6);
  RK_RTL(0x8CCD);
}

// $0B:8CDE body: X := the layout's tile-map list, loaded and converted.
uint32_t scene_tile_maps(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8CDE, 4 + 2 + 2 + 4 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutTileMaps));
  rk_tax(cpu);
  RK_JSL_RET(0x8CE7, kCallee_80B48B, 6);
  RK_RTL(0x8CEB);
}

// $0B:8FFF body: X := the argument's list; a zero entry loads nothing. The
// scene argument is the mode work-area word $19A2 (the series screens count
// their pause in it).
uint32_t resource_by_argument(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8FFF, 4 + 2 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPause));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kArgumentResources));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0B9009, 8);
    RK_JSL(0x9009, kCallee_80B527);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B900D, 6);
  RK_RTL(0x900D);
}

}  // namespace

// $0B:8CA4: load the scene's graphics: the common list, then the base
// layout's two lists.
RECOMP_ROUTINE(CODE_8B8CA4_M0X0) {
  RK_ENTER(0x0B8CA4, 4 + 2 + 2 + 4 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_phy(cpu);
  rk_ldx(cpu, kCommonGraphics);
  RK_JSL_RET(0x8CAD, kCallee_80B527, 5 + 5 + 2 + 4 + 8);
  rk_ply(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutGraphicsA));
  rk_tax(cpu);
  rk_phy(cpu);
  RK_JSL_RET(0x8CB7, kCallee_80B527, 5 + 5 + 2 + 8);
  rk_ply(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutGraphicsB));
  rk_tax(cpu);
  RK_JSL_RET(0x8CC0, kCallee_80B527, 6);
  RK_RTL(0x8CC4);
}
// With 8-bit registers LDX takes one byte ($78) and the rest decodes as
// STA $22, AND [$B5] and a BRA into the palette entry's TAY at $0B:8D2C,
// then LDA #$0A; the interpreter goes on at $0B:8D2F.
// $8B:8CA4 with 8-bit registers.
RECOMP_ROUTINE(CODE_8B8CA4_M1X1) {
  RK_ENTER(0x0B8CA4, 4 + 2 + 2 + 3 + 2 + 3 + 7 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_phy(cpu);
  rk_ldx(cpu, (uint8_t)kCommonGraphics);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDp22));
  rk_and_at(cpu, rk_ea_dpindl(cpu, kDpB5));
  rk_branch_taken(cpu);
  RK_BLOCK(0x0B8D2C, 2 + 2);
  rk_tay(cpu);
  rk_lda(cpu, 0x0A);
  RK_HAND_OVER(0x8B8D2F);
}

// $0B:8CC5: load the graphics list at $EF71 + Y.
RECOMP_ROUTINE(CODE_8B8CC5_M0X0) { return graphics_by_index(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8CC5_M1X1) { return graphics_by_index(cpu, __func__); }

// $0B:8CCE: load the option graphics: $82:858F for option word 0, else
// $82:859C.
RECOMP_ROUTINE(CODE_8B8CCE_M0X0) {
  RK_ENTER(0x0B8CCE, 3 + 5 + 2);
  rk_ldx(cpu, kOptionGraphicsOn);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B8CD6, 3);
    rk_ldx(cpu, kOptionGraphicsOff);
  }
  RK_BLOCK(0x0B8CD9, 8);
  RK_JSL_RET(0x8CD9, kCallee_80B527, 6);
  RK_RTL(0x8CDD);
}
// With 8-bit registers: LDX #$9C, then STA $AD and a JMP to $0B:D01E, where
// bytes of another routine lie; the interpreter makes the jump.
// $8B:8CCE with 8-bit registers.
RECOMP_ROUTINE(CODE_8B8CCE_M1X1) {
  RK_ENTER(0x0B8CCE, 2 + 3);
  rk_ldx(cpu, (uint8_t)kOptionGraphicsOn);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpAD));
  RK_HAND_OVER(0x8B8CD2);
}

// $0B:8CDE: load the scene's tile maps by base layout and convert them.
RECOMP_ROUTINE(CODE_8B8CDE_M0X0) { return scene_tile_maps(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8CDE_M1X1) { return scene_tile_maps(cpu, __func__); }

// $0B:8FFF: load the resource named for the scene argument, if any.
RECOMP_ROUTINE(CODE_8B8FFF_M0X0) { return resource_by_argument(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8FFF_M1X1) { return resource_by_argument(cpu, __func__); }
