// Level colour fades (operations 4, 6 and 7): once per period of passes
// each destination colour is made afresh from its source colour and a level
// that falls by one per step (toward black for operations 4 and 7, toward
// white for operation 6), with an upload request; past level 0 the slot is
// freed. Operations 4 and 6 walk a fade list of colour blocks and
// fixed-colour entries, operation 7 one run of colours in bank $7E.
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

// Direct-page scratch of the bodies (D = 0).
enum LevelBodyDp : uint8_t {
  kBlockLeft = 0x02,  // word: a colour block's bytes still to do (op 7: the source end)
  kListNext = 0xFE,   // word: the fade list goes on at this + 2
};

// The body of operations 4 and 6 at `base` ($80:A5E7 / $80:A759): one pass,
// or from the list walk's loop head base + $24 ($80:A60B / $80:A77D) when
// `at_walk`. The level is `n` - +6; `step` is the per-colour level step.
uint32_t level_list_fade(CpuState *cpu, const char *name, uint16_t base, uint16_t n, const RkCallee &step,
                         bool at_walk) {
  const uint16_t walk = (uint16_t)(base + 0x24);
  RK_ENTER_AS(name, at_walk ? walk : base, at_walk ? 5 + 2 : 5 + 2);
  if (!at_walk) {
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    if (!cpu->flag_z) {
      RK_BLOCK((uint16_t)(base + 0x04), 8 + 6);  // a pass of the countdown
      rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
      RK_RTL((uint16_t)(base + 0x06));
    }
    rk_branch_taken(cpu);
    RK_BLOCK((uint16_t)(base + 0x0C), 8);
    RK_JSL_RET((uint16_t)(base + 0x0C), kCallee_80A310, 8 + 2 + 3 + 5 + 2);
    rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotStart));
    rk_sec(cpu);
    rk_lda(cpu, n);
    if (cpu->flag_m) RK_HAND_OVER(0x800000u | (uint16_t)(base + 0x15));  // LDA #n's high byte
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kSlotStart))));
    if (cpu->flag_n) {
      RK_BLOCK((uint16_t)(base + 0x1A), 3);  // past level 0: free the slot
      RK_JMP(CODE_80A2D9_M0X0);
    }
    rk_branch_taken(cpu);
    RK_BLOCK((uint16_t)(base + 0x1D), 6);
    RK_JSR_RET((uint16_t)(base + 0x1D), kCallee_80A66D, 4 + 5);
    rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)kCurrentSlot));
    rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
    RK_BLOCK(walk, 5 + 2);
  }
  for (;;) {  // the block `walk` is open: one list word at $81:Y
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    if (!cpu->flag_n) {
      RK_BLOCK((uint16_t)(base + 0x29), 3 + 2);
      rk_cmp_m(cpu, cpu->a, 0x0100);
      if (!cpu->flag_c) {  // end word: the delay into +2, X the slot again
        rk_branch_taken(cpu);
        RK_BLOCK((uint16_t)(base + 0x07), 5 + 6 + 6);
        rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kCurrentSlot));
        rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
        RK_RTL((uint16_t)(base + 0x0B));
      }
      RK_BLOCK((uint16_t)(base + 0x2E), 5 + 3 + 2 + 3);  // reference entry
      rk_sty_at(cpu, rk_ea_dp(cpu, kListNext));
      rk_ora_imm(cpu, 0x8000);
      rk_tay(cpu);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK((uint16_t)(base + 0x36), 3 + 2);
      rk_cmp_m(cpu, cpu->a, 0xFFFF);
      if (cpu->flag_z) {  // jump word: the list goes on at the next word
        RK_BLOCK((uint16_t)(base + 0x3B), 5 + 2 + 3);
        rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
        rk_tay(cpu);
        rk_branch_taken(cpu);
        RK_BLOCK(walk, 5 + 2);
        continue;
      }
      rk_branch_taken(cpu);
      RK_BLOCK((uint16_t)(base + 0x41), 5 + 7);  // inline entry
      rk_sty_at(cpu, rk_ea_dp(cpu, kListNext));
      rk_inc_at(cpu, rk_ea_dp(cpu, kListNext));
    }
    RK_BLOCK((uint16_t)(base + 0x45), 5 + 2);  // the descriptor at $81:Y
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    if (!cpu->flag_n) {  // a fixed colour
      RK_BLOCK((uint16_t)(base + 0x4A), 6);
      RK_JSR_RET((uint16_t)(base + 0x4A), step, 8);
      RK_JSL_RET((uint16_t)(base + 0x4D), kCallee_808A2E, 3);
      rk_branch_taken(cpu);
    } else {  // a colour block in bank $89
      rk_branch_taken(cpu);
      RK_BLOCK((uint16_t)(base + 0x53), 4 + 5 + 3 + 2 + 5 + 2 + 5 + 3 + 5 + 4 + 4 + 5 + 5);
      rk_pha(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
      rk_and_imm(cpu, 0x00FF);
      rk_tax(cpu);
      rk_lda_at(cpu, rk_ea_absx(cpu, kColourBlockDests));
      rk_tax(cpu);
      rk_ply(cpu);
      rk_phb(cpu);
      rk_push16(cpu, 0x8900);  // PEA: P := $00, DB := $89
      rk_plp(cpu);
      rk_plb(cpu);
      rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
      rk_sta_at(cpu, rk_ea_dp(cpu, kBlockLeft));
      for (;;) {
        RK_BLOCK((uint16_t)(base + 0x6B), 5 + 6);
        rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
        RK_JSR_RET((uint16_t)(base + 0x6E), step, 6 + 2 + 2 + 2 + 2 + 7 + 7 + 2);
        rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
        rk_inx(cpu);
        rk_inx(cpu);
        rk_iny(cpu);
        rk_iny(cpu);
        rk_dec_at(cpu, rk_ea_dp(cpu, kBlockLeft));
        rk_dec_at(cpu, rk_ea_dp(cpu, kBlockLeft));
        if (cpu->flag_n) break;
        rk_branch_taken(cpu);
      }
      RK_BLOCK((uint16_t)(base + 0x7F), 4);
      rk_plb(cpu);
    }
    RK_BLOCK((uint16_t)(base + 0x80), 5 + 2 + 2 + 3);  // on past the entry
    rk_ldy_at(cpu, rk_ea_dp(cpu, kListNext));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_branch_taken(cpu);
    RK_BLOCK(walk, 5 + 2);
  }
}

// $80:A817: one pass of operation 7 over the run of the parameter block.
uint32_t level_run_fade(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A817, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A81B, 8 + 6);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    RK_RTL(0xA81D);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A81E, 8);
  RK_JSL_RET(0xA81E, kCallee_80A310, 8 + 2 + 3 + 5 + 2);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_sec(cpu);
  rk_lda(cpu, 0x001F);
  if (cpu->flag_m) RK_HAND_OVER(0x80A827);  // LDA #$1F's high byte
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kSlotStart))));
  if (cpu->flag_n) {
    RK_BLOCK(0x00A82C, 3);
    RK_JMP(CODE_80A2D9_M0X0);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A82F, 6);
  RK_JSR_RET(0xA82F, kCallee_80A66D, 5 + 5 + 3 + 5 + 5 + 4 + 5 + 5 + 2 + 3 + 5 + 4 + 4);
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0003));
  rk_sta_at(cpu, rk_ea_dp(cpu, kBlockLeft));
  rk_ldx_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0005));
  rk_tay(cpu);
  rk_phb(cpu);
  rk_push16(cpu, 0x7E7E);  // PEA; PLB; PLB: DB := $7E
  rk_plb(cpu);
  rk_plb(cpu);
  for (;;) {
    RK_BLOCK(0x00A84E, 6 + 6);
    rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
    RK_JSR_RET(0xA851, kCallee_80A688, 6 + 2 + 2 + 2 + 2 + 5 + 2);
    rk_sta_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kBlockLeft)));
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A85F, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xA860);
}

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
#define WHITEN_COMPONENT(mask, level, raise_site, store_site) \
  rk_and_imm(cpu, mask);                                      \
  rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, level)));  \
  if (!cpu->flag_c) {                                         \
    RK_BLOCK(raise_site, 4);                                  \
    rk_lda_at(cpu, rk_ea_dp(cpu, level));                     \
  } else {                                                    \
    rk_branch_taken(cpu);                                     \
  }                                                           \
  RK_BLOCK(store_site, 5 + 4 + 3 + 4 + 2)

}  // namespace

// $80:A5E1: operation 4, the fade in from black along a fade list.
RECOMP_ROUTINE(bank_00_A5E1_M0X0) { return level_fade_op(cpu, __func__, 0xA5E1); }
// $80:A753: operation 6, the fade in from white along a fade list.
RECOMP_ROUTINE(bank_00_A753_M0X0) { return level_fade_op(cpu, __func__, 0xA753); }
// $80:A811: operation 7, the fade in from black of one run of colours.
RECOMP_ROUTINE(bank_00_A811_M0X0) { return level_fade_op(cpu, __func__, 0xA811); }

// $80:A5E7: one pass of operation 4 for slot X (a step darkens the fade
// list's colours by the level); $80:A60B its list walk's loop head.
RECOMP_ROUTINE(CODE_80A5E7_M0X0) { return level_list_fade(cpu, __func__, 0xA5E7, 0x001F, kCallee_80A688, false); }
RECOMP_ROUTINE(CODE_80A5E7_M1X1) { return level_list_fade(cpu, __func__, 0xA5E7, 0x001F, kCallee_80A688, false); }
RECOMP_ROUTINE(bank_00_A60B_M0X0) { return level_list_fade(cpu, __func__, 0xA5E7, 0x001F, kCallee_80A688, true); }
// $80:A759: one pass of operation 6 (a step whitens by the level); $80:A77D
// its list walk's loop head.
RECOMP_ROUTINE(CODE_80A759_M0X0) { return level_list_fade(cpu, __func__, 0xA759, 0x0020, kCallee_80A7E9, false); }
RECOMP_ROUTINE(CODE_80A759_M1X1) { return level_list_fade(cpu, __func__, 0xA759, 0x0020, kCallee_80A7E9, false); }
RECOMP_ROUTINE(bank_00_A77D_M0X0) { return level_list_fade(cpu, __func__, 0xA759, 0x0020, kCallee_80A7E9, true); }
// $80:A817: one pass of operation 7 for slot X.
RECOMP_ROUTINE(CODE_80A817_M0X0) { return level_run_fade(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A817_M1X1) { return level_run_fade(cpu, __func__); }

// $80:A66D: the level in A to $08, $0A (<< 5) and $0C (<< 10).
RECOMP_ROUTINE(bank_00_A66D_M0X0) {
  RK_ENTER(0x00A66D, 4 + 10 + 4 + 10 + 4 + 6);
  PALETTE_LEVEL_POSITIONS(kLevelR, kLevelG, kLevelB);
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
