// The falling objects of the cup winners' scene: the load step that
// prepares them, the step that drops the objects of the ROM spawn list in
// from above one every ten frames (faster as they fall) and, once the last
// one's centre reaches line 112, holds them 20 frames before the screen
// change; its spawner, mover and bottom-edge check; and the load step that
// shows picture 6.
#include "recomp/scene_sequencer/scene_sequencer.h"

using namespace scene_sequencer;
using namespace scene_sequencer_wram;

namespace {
constexpr uint16_t kSpawnPeriod = 0x000A;
constexpr uint16_t kSpawnEnd = 0x00FF;
constexpr uint16_t kSpawnGap = 0x00FE;
constexpr uint16_t kFallMiddle = 0x0070;
constexpr uint16_t kHoldFrames = 0x0014;
constexpr uint16_t kFallAccel = 0x3000;   // 3/16 pixel a frame, every frame
constexpr uint16_t kScreenBottom = 0x00E0;
}  // namespace

// Step 11 (one frame): forced blank, screen clear (which frees the object
// records), the resources, the scroll block cleared, palette script $8858
// in slot 3, four layers on the main screen, the spawn words.
// $83:E6BC with 16-bit registers.
RECOMP_ROUTINE(bank_03_E6BC_M0X0) {
  RK_ENTER(0x03E6BC, 8);
  RK_JSL_RET(0xE6BC, kCallee_808305, 8);
  RK_JSL_RET(0xE6C0, kCallee_809F33, 3 + 8);
  rk_ldx(cpu, 0x9BC1);
  RK_JSL_RET(0xE6C7, kCallee_80B527, 6);
  RK_JSR_RET(0xE6CB, kCallee_83E07E, 3 + 8);
  rk_ldy(cpu, 0x8858);
  RK_JSL_RET(0xE6D1, kCallee_80A33B, 3 + 5 + 3 + 5 + 5 + 5 + 8 + 6);
  rk_lda(cpu, 0x0017);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpawnCountdown));
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpawnIndex));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePhase));
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E6EA);
}

// Step 12 by its phase: 0 spawn and move; 1 move until the last spawned
// object's centre is at line 112 or below; 2 and more hold 20 frames, then
// the screen change with the record $81:B2C1 (nothing moves then).
// $83:E6EB with 16-bit registers.
RECOMP_ROUTINE(bank_03_E6EB_M0X0) {
  RK_ENTER(0x03E6EB, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScenePhase));
  if (cpu->flag_z) {
    RK_BLOCK(0x03E6F0, 6);
    RK_JSR_RET(0xE6F0, kCallee_83E722, 6);
    RK_JSR_RET(0xE6F3, kCallee_83E793, 6);
    RK_RTL(0x03E6F6);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E6F7, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (cpu->flag_z) {
    RK_BLOCK(0x03E6FC, 6);
    RK_JSR_RET(0xE6FC, kCallee_83E793, 5 + 5 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kSpawnLast));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSoY));
    if (!cpu->flag_n) {
      RK_BLOCK(0x03E706, 3 + 2);
      rk_cmp_m(cpu, cpu->a, kFallMiddle);
      if (cpu->flag_c) {
        RK_BLOCK(0x03E70B, 8 + 3 + 5);
        rk_inc_at(cpu, rk_ea_abs(cpu, kScenePhase));
        rk_lda(cpu, kHoldFrames);
        rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
        RK_BLOCK(0x03E714, 6);
        RK_RTL(0x03E714);
      }
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E714, 6);
    RK_RTL(0x03E714);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E715, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSceneCount));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E714, 6);
    RK_RTL(0x03E714);
  }
  RK_BLOCK(0x03E71A, 3 + 8);
  rk_ldy(cpu, 0xB2C1);
  RK_JSL_RET(0xE71D, kCallee_83E330, 6);
  RK_RTL(0x03E721);
}

// Every tenth frame the next entry of the spawn list into the first free
// object record: an object of its kind at its x, centred half its height
// above the top edge, falling at 4 pixels a frame; a gap entry only moves
// on; the end entry ends the spawning. With no record free the entry waits
// ten more frames.
// $83:E722 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E722_M0X0) {
  RK_ENTER(0x03E722, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSpawnCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E744, 6);
    RK_RTS(0x03E744);
  }
  RK_BLOCK(0x03E727, 3 + 5 + 5 + 2 + 2 + 3);
  rk_lda(cpu, kSpawnPeriod);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpawnCountdown));
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpawnIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx(cpu, kBallPage);
  for (;;) {
    RK_BLOCK(0x03E735, 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSoShown));
    if (cpu->flag_z) break;
    RK_BLOCK(0x03E739, 2 + 2 + 3 + 2 + 3 + 2);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSceneObjectSize));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kSceneObjectsEnd);
    if (cpu->flag_z) {
      RK_BLOCK(0x03E744, 6);
      RK_RTS(0x03E744);
    }
    rk_branch_taken(cpu);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03E745, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSpawnList));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, kSpawnEnd);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03E78F, 8 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kScenePhase));
    RK_RTS(0x03E792);
  }
  RK_BLOCK(0x03E750, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kSpawnGap);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03E755, 5 + 5 + 3 + 5 + 5 + 5 + 3 + 2 + 3 + 2 + 5 + 5 + 2 + 2 + 5 + 5 + 6 + 3 + 5 + 3 + 5 + 3 + 5 + 5);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoKind));
    rk_lda_at(cpu, rk_ea_absy(cpu, kSpawnX));
    rk_and_imm(cpu, 0x00FF);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoX));
    rk_ldy_at(cpu, rk_ea_dpx(cpu, kSoKind));
    rk_lda_at(cpu, rk_ea_absy(cpu, kKindHeight));
    rk_and_imm(cpu, 0x00FF);
    rk_lsr_a(cpu);
    rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0xFF) : rk_eor16(cpu, cpu->a, 0xFFFF));
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoY));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSoKind));
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kKindDisplay));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoShown));
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSoYFrac));
    rk_lda(cpu, 0x0C00);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoAttr));
    rk_lda(cpu, 0xB000);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoAttr2));
    rk_lda(cpu, 0x0004);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSoVy));
    rk_stx_at(cpu, rk_ea_abs(cpu, kSpawnLast));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E78B, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSpawnIndex));
  RK_RTS(0x03E78E);
}

// Every live object record: its y velocity grows by $3000 (fraction), y
// moves by it, and the object goes off once it has left the bottom edge.
// $83:E793 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E793_M0X0) {
  RK_ENTER(0x03E793, 3);
  rk_ldx(cpu, kBallPage);
  for (;;) {
    RK_BLOCK(0x03E796, 5 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSoShown));
    if (!cpu->flag_z) {
      RK_BLOCK(0x03E79A, 5 + 2 + 3 + 5 + 2);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSoVyFrac));
      rk_clc(cpu);
      rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kFallAccel));
      rk_sta_at(cpu, rk_ea_dpx(cpu, kSoVyFrac));
      if (cpu->flag_c) {
        RK_BLOCK(0x03E7A4, 8);
        rk_inc_at(cpu, rk_ea_dpx(cpu, kSoVy));
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x03E7A6, 6);
      RK_JSR_RET(0xE7A6, kCallee_83E31A, 6);
      RK_JSR_RET(0xE7A9, kCallee_83E7B8, 2 + 2 + 3 + 2 + 3 + 2);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x03E7AC, 2 + 2 + 3 + 2 + 3 + 2);
    }
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSceneObjectSize));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kSceneObjectsEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E7B7, 6);
  RK_RTS(0x03E7B7);
}

// The object at X goes off when (centre - (224 + h/2)) mod 65536 is below
// its height h, that is just after its top edge has passed line 224.
// $83:E7B8 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E7B8_M0X0) {
  RK_ENTER(0x03E7B8, 5 + 5 + 3 + 4 + 2 + 2 + 3 + 4 + 5 + 2 + 4 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSoKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kKindHeight));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpVector));
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kScreenBottom));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpWork02));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSoY));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpWork02));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpVector));
  if (!cpu->flag_c) {
    RK_BLOCK(0x03E7D2, 5);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSoShown));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03E7D4, 6);
  RK_RTS(0x03E7D4);
}

// Step 13 (one frame): forced blank, screen clear, two resource lists, the
// screen record $81:B2A9, BG3 at 0, colour 0 black, picture 6 shown for 10
// frames.
// $83:E7D5 with 16-bit registers.
RECOMP_ROUTINE(bank_03_E7D5_M0X0) {
  RK_ENTER(0x03E7D5, 8);
  RK_JSL_RET(0xE7D5, kCallee_808305, 8);
  RK_JSL_RET(0xE7D9, kCallee_809F33, 3 + 8);
  rk_ldx(cpu, 0x9BD3);
  RK_JSL_RET(0xE7E0, kCallee_80B527, 3 + 8);
  rk_ldx(cpu, 0x9C91);
  RK_JSL_RET(0xE7E7, kCallee_80B527, 6);
  RK_JSR_RET(0xE7EB, kCallee_83E092, 5 + 3 + 6 + 3 + 5 + 5 + 3 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kWorkingColours));
  rk_lda(cpu, 0x0006);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScenePage));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScenePhase));
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSceneCount));
  RK_JSR_RET(0xE807, kCallee_83E4EA, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSceneStep));
  RK_RTL(0x03E80D);
}
