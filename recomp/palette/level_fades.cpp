// Level colour fades (operations 4, 6 and 7): the handlers, the level
// set-up and the two per-colour level steps. The bodies and the fade-list
// walks hand their routines to the interpreter at their entries: the
// bytes between the anchors those routines are given by are not read here.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

namespace {

// Direct-page scratch of the level steps (D = 0).
enum LevelFadeDp : uint8_t {
  kDarkPartial = 0x00,  // word: red, then red and green (darkening)
  kLevelColour = 0x04,  // word: the colour being stepped
  kLevelR = 0x08,       // words: the level in its red, green and blue positions
  kLevelG = 0x0A,
  kLevelB = 0x0C,
  kLightPartial = 0x0E,  // word: red, then red and green (whitening)
};

// $80:A5E1 / $80:A753 / $80:A811: TAX; JSL body; RTS.
uint32_t level_fade_op(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 2 + 8);
  rk_tax(cpu);
  if (entry == 0xA5E1) {
    RK_JSL_RET(0xA5E2, kCallee_80A5E7, 6);
  } else if (entry == 0xA753) {
    RK_JSL_RET(0xA754, kCallee_80A759, 6);
  } else {
    RK_JSL_RET(0xA812, kCallee_80A817, 6);
  }
  RK_RTS((uint16_t)(entry + 5));
}

// One component of the whitening step: AND mask; CMP level; below it the
// level itself.
#define WHITEN_COMPONENT(mask, level, raise_site, store_site)    \
  rk_and_imm(cpu, mask);                                         \
  rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, level)));      \
  if (!cpu->flag_c) {                                            \
    RK_BLOCK(raise_site, 4);                                     \
    rk_lda_at(cpu, rk_ea_dp(cpu, level));                        \
  } else {                                                       \
    rk_branch_taken(cpu);                                        \
  }                                                              \
  RK_BLOCK(store_site, 5 + 4 + 3 + 4 + 2)

}  // namespace

// $80:A5E1: operation 4, the fade in from black along a fade list.
RECOMP_ROUTINE(bank_00_A5E1_M0X0) { return level_fade_op(cpu, __func__, 0xA5E1); }
// $80:A753: operation 6, the fade in from white along a fade list.
RECOMP_ROUTINE(bank_00_A753_M0X0) { return level_fade_op(cpu, __func__, 0xA753); }
// $80:A811: operation 7, the fade in from black of one run of colours.
RECOMP_ROUTINE(bank_00_A811_M0X0) { return level_fade_op(cpu, __func__, 0xA811); }

// The bodies and list walks: run in the interpreter from their entries.
RECOMP_ROUTINE(CODE_80A5E7_M0X0) { RK_ENTER_HAND_OVER(0x80A5E7); }
RECOMP_ROUTINE(CODE_80A5E7_M1X1) { RK_ENTER_HAND_OVER(0x80A5E7); }
RECOMP_ROUTINE(bank_00_A60B_M0X0) { RK_ENTER_HAND_OVER(0x80A60B); }
RECOMP_ROUTINE(CODE_80A759_M0X0) { RK_ENTER_HAND_OVER(0x80A759); }
RECOMP_ROUTINE(CODE_80A759_M1X1) { RK_ENTER_HAND_OVER(0x80A759); }
RECOMP_ROUTINE(bank_00_A77D_M0X0) { RK_ENTER_HAND_OVER(0x80A77D); }
RECOMP_ROUTINE(CODE_80A817_M0X0) { RK_ENTER_HAND_OVER(0x80A817); }
RECOMP_ROUTINE(CODE_80A817_M1X1) { RK_ENTER_HAND_OVER(0x80A817); }

// $80:A66D: the level in A to $08, $0A (<< 5) and $0C (<< 10).
RECOMP_ROUTINE(bank_00_A66D_M0X0) {
  RK_ENTER(0x00A66D, 4 + 10 + 4 + 10 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLevelR));
  for (int i = 0; i < 5; i++) rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLevelG));
  for (int i = 0; i < 5; i++) rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLevelB));
  RK_RTS(0xA67D);
}

// $80:A688: each component of the colour in A lowered by the level, not
// below 0; bit 15 dropped.
RECOMP_ROUTINE(bank_00_A688_M0X0) {
  RK_ENTER(0x00A688, 4 + 3 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLevelColour));
  PALETTE_LEVEL_DOWN(0x001F, kLevelR, 0x00A692, 0x00A695);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDarkPartial));
  rk_lda_at(cpu, rk_ea_dp(cpu, kLevelColour));
  PALETTE_LEVEL_DOWN(0x03E0, kLevelG, 0x00A6A1, 0x00A6A4);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kDarkPartial));
  rk_lda_at(cpu, rk_ea_dp(cpu, kLevelColour));
  PALETTE_LEVEL_DOWN(0x7C00, kLevelB, 0x00A6B0, 0x00A6B3);
  rk_ora_at(cpu, rk_ea_dp(cpu, kDarkPartial));
  RK_RTS(0xA6B5);
}

// $80:A7E9: each component of the colour in A raised to the level at
// least; bit 15 dropped.
RECOMP_ROUTINE(bank_00_A7E9_M0X0) {
  RK_ENTER(0x00A7E9, 4 + 3 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLevelColour));
  WHITEN_COMPONENT(0x001F, kLevelR, 0x00A7F2, 0x00A7F4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLightPartial));
  rk_lda_at(cpu, rk_ea_dp(cpu, kLevelColour));
  WHITEN_COMPONENT(0x03E0, kLevelG, 0x00A7FF, 0x00A801);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kLightPartial));
  rk_lda_at(cpu, rk_ea_dp(cpu, kLevelColour));
  WHITEN_COMPONENT(0x7C00, kLevelB, 0x00A80C, 0x00A80E);
  rk_ora_at(cpu, rk_ea_dp(cpu, kLightPartial));
  RK_RTS(0xA810);
}
