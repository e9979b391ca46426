// Timed colour steps (operations 26-30): the per-colour steps natively; the
// handlers, whose bytes between their anchors are not read here, hand
// their routines to the interpreter at their entries.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

namespace {

// Direct-page scratch of the steps (D = 0).
enum ColourStepDp : uint8_t {
  kStepCollect = 0x08,     // word: the result so far (ops 28-30); op 26: the red level
  kStepField1 = 0x0A,      // word: op 26 green level; ops 28, 30 the target's red field
  kStepField2 = 0x0C,      // word: op 26 blue level; ops 28, 30 the target's green field
  kStepField3 = 0x0E,      // word: op 26 the result so far; ops 28, 30 the target's blue field
};

// One component of $80:ADBF / $80:AE8F: CMP target; BEQ done; BCC up;
// down one unit; BRA done; up one unit (the carry from the CMP serves).
#define TOWARD_COMPONENT(mask, field, unit, at, down, up, done)                  \
  rk_and_imm(cpu, mask);                                                         \
  rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, field)));                      \
  if (!cpu->flag_z) {                                                            \
    RK_BLOCK((uint16_t)(base + (at)), 2);                                        \
    if (cpu->flag_c) {                                                           \
      RK_BLOCK((uint16_t)(base + (down)), 3 + 3);                                \
      if ((unit) == 1) rk_dec_a(cpu);                                            \
      else rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, unit));                          \
      rk_branch_taken(cpu);                                                      \
    } else {                                                                     \
      rk_branch_taken(cpu);                                                      \
      RK_BLOCK((uint16_t)(base + (up)), 3);                                      \
      if ((unit) == 1) rk_inc_a(cpu);                                            \
      else rk_set_am(cpu, rk_adc_m(cpu, cpu->a, unit));                          \
    }                                                                            \
  } else {                                                                       \
    rk_branch_taken(cpu);                                                        \
  }                                                                              \
  RK_BLOCK((uint16_t)(base + (done)), 5 + 4 + 3 + 3 + 2)

// $80:ADBF and its copy $80:AE8F: each component one unit toward the
// target fields $0A, $0C, $0E; $08 collects.
uint32_t toward_target(CpuState *cpu, const char *name, uint16_t base) {
  RK_ENTER_AS(name, base, 4 + 3 + 4 + 2);
  rk_pha(cpu);
  TOWARD_COMPONENT(0x001F, kStepField1, 1, 0x08, 0x0A, 0x0D, 0x0E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  rk_pha(cpu);
  TOWARD_COMPONENT(0x03E0, kStepField2, 0x0020, 0x19, 0x1B, 0x20, 0x23);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  TOWARD_COMPONENT(0x7C00, kStepField3, 0x0400, 0x2D, 0x2F, 0x34, 0x37);
  rk_ora_at(cpu, rk_ea_dp(cpu, kStepCollect));
  RK_RTS((uint16_t)(base + 0x39));
}

// One component of $80:AD07: AND mask; CMP mask; below the top: one unit up
// (the carry is clear after the compare).
#define RAISE_COMPONENT(mask, unit, up_site, done_site)                          \
  rk_and_imm(cpu, mask);                                                         \
  rk_cmp_m(cpu, cpu->a, mask);                                                   \
  if (!cpu->flag_z) {                                                            \
    RK_BLOCK(up_site, 3);                                                        \
    if ((unit) == 1) rk_inc_a(cpu);                                              \
    else rk_set_am(cpu, rk_adc_m(cpu, cpu->a, unit));                            \
  } else {                                                                       \
    rk_branch_taken(cpu);                                                        \
  }                                                                              \
  RK_BLOCK(done_site, 5 + 5 + 4 + 3 + 3 + 2)

}  // namespace

// $80:ABBF: operation 26's step: each component less the level words $08,
// $0A, $0C, not below 0; $0E collects; bit 15 dropped.
RECOMP_ROUTINE(bank_00_ABBF_M0X0) {
  RK_ENTER(0x00ABBF, 4 + 3 + 2 + 4 + 2);
  rk_pha(cpu);
  PALETTE_LEVEL_DOWN(0x001F, kStepCollect, 0x00ABC8, 0x00ABCB);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepField3));
  rk_pla(cpu);
  rk_pha(cpu);
  PALETTE_LEVEL_DOWN(0x03E0, kStepField1, 0x00ABD7, 0x00ABDA);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kStepField3));
  rk_pla(cpu);
  PALETTE_LEVEL_DOWN(0x7C00, kStepField2, 0x00ABE5, 0x00ABE8);
  rk_ora_at(cpu, rk_ea_dp(cpu, kStepField3));
  RK_RTS(0xABEA);
}

// $80:AD07: operation 29's step: each component below 31 one unit up; $08
// collects; bit 15 dropped.
RECOMP_ROUTINE(bank_00_AD07_M0X0) {
  RK_ENTER(0x00AD07, 4 + 3 + 3 + 2);
  rk_pha(cpu);
  RAISE_COMPONENT(0x001F, 1, 0x00AD10, 0x00AD11);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  rk_pha(cpu);
  RAISE_COMPONENT(0x03E0, 0x0020, 0x00AD1D, 0x00AD20);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  RAISE_COMPONENT(0x7C00, 0x0400, 0x00AD2B, 0x00AD2E);
  rk_ora_at(cpu, rk_ea_dp(cpu, kStepCollect));
  RK_RTS(0xAD30);
}

// $80:ADBF: operation 30's step; $80:AE8F: operation 28's (the same bytes).
RECOMP_ROUTINE(bank_00_ADBF_M0X0) { return toward_target(cpu, __func__, 0xADBF); }
RECOMP_ROUTINE(bank_00_AE8F_M0X0) { return toward_target(cpu, __func__, 0xAE8F); }

// The handlers of operations 26-30: run in the interpreter from their entries.
RECOMP_ROUTINE(bank_00_AB2B_M0X0) { RK_ENTER_HAND_OVER(0x80AB2B); }
RECOMP_ROUTINE(bank_00_ABEB_M0X0) { RK_ENTER_HAND_OVER(0x80ABEB); }
RECOMP_ROUTINE(bank_00_ABEB_M1X1) { RK_ENTER_HAND_OVER(0x80ABEB); }
RECOMP_ROUTINE(bank_00_AC8F_M0X0) { RK_ENTER_HAND_OVER(0x80AC8F); }
RECOMP_ROUTINE(bank_00_AC8F_M1X1) { RK_ENTER_HAND_OVER(0x80AC8F); }
RECOMP_ROUTINE(bank_00_AD31_M0X0) { RK_ENTER_HAND_OVER(0x80AD31); }
RECOMP_ROUTINE(bank_00_AD31_M1X1) { RK_ENTER_HAND_OVER(0x80AD31); }
RECOMP_ROUTINE(bank_00_ADF9_M0X0) { RK_ENTER_HAND_OVER(0x80ADF9); }
RECOMP_ROUTINE(bank_00_ADF9_M1X1) { RK_ENTER_HAND_OVER(0x80ADF9); }
