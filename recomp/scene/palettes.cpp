// The scene's colours: the palette entry copies the colour blocks of bank
// $89 that the base layout and the match option words choose and starts
// the layout's palette script; the palette copy and the option copy move
// one block each into the colour buffers of bank $7E.
#include "recomp/common/kit_extra.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/script/script_wram.h"
#include "runtime/core/kit.h"

namespace {

// Colour blocks named in the code (bank $89) and the destination entries.
constexpr uint16_t kBlockBase = 0x9BBA;
constexpr uint16_t kBlockSecond = 0x9596;
constexpr uint16_t kBlockLayout6 = 0xA8C6;
constexpr uint16_t kBlockLayout6Night = 0xA98A;
constexpr uint16_t kDestBase = 0x0000;
constexpr uint16_t kDestMain = 0x0004;
constexpr uint16_t kDestMainAlt = 0x0006;
constexpr uint16_t kDestLayout = 0x000A;
constexpr uint16_t kDestSecond = 0x000E;
constexpr uint16_t kDestFixed = 0x001E;
constexpr uint16_t kDestOption = 0x003A;

// Word tables of the data bank ($81).
constexpr uint16_t kLayoutScripts = 0xEF81;    // by 2 x base layout: a palette script of bank $81
constexpr uint16_t kLayoutBlocks = 0xF021;     // by 2 x base layout: the block for entry $0A
constexpr uint16_t kOptionBlocks = 0xF031;     // by 2 x option word: the block for entry $3A
constexpr uint16_t kLayoutOptionLists = 0xEF91;  // by 2 x base layout: the layout's option list
constexpr uint32_t kOptionListBank = 0x810000;
constexpr uint16_t kSecondBlockOffset = 0x0008;

// Direct-page cells.
constexpr uint8_t kDpOptionOffset = 0x18;  // the option offset k for one addition
constexpr uint8_t kDpD1 = 0xD1;

// Layouts and option values with rules of their own.
constexpr uint16_t kLayoutAltDest = 0x0002;
constexpr uint16_t kLayoutExtraBlocks = 0x0006;
constexpr uint16_t kOptionOne = 0x0001;
constexpr uint16_t kSecondOptionTwo = 0x0002;

// Y := block, A := destination entry, JSL $8B:8DC1 at `site`: one colour
// block copied (the return point's block is the caller's).
#define PAL_COPY(block, dest, site)     \
  do {                                  \
    rk_ldy(cpu, (block));               \
    rk_lda(cpu, (dest));                \
    RK_JSL((site), kCallee_8B8DC1);     \
  } while (0)

// $0B:8DC1 body: PHB, PHX, PHY at the widths now, then JML $80:A4EF, whose
// RTL returns to this routine's caller.
uint32_t palette_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8DC1, 3 + 4 + 4 + 4);
  rk_phb(cpu);
  rk_phx(cpu);
  rk_phy(cpu);
  RK_JML_CALLEE(0x80, kCallee_80A4EF, 0x80A4EF);
}

// $0B:8DC8 body: the block named at $F031 + Y to entry $3A. With 8-bit
// registers LDA #$3A ends at $0B:8DCE, where the interpreter goes on.
uint32_t option_copy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B8DC8, 4 + 2 + 3 + 8);
  rk_lda_at(cpu, rk_ea_absy(cpu, kOptionBlocks));
  rk_tay(cpu);
  rk_lda(cpu, kDestOption);
  if (cpu->flag_m) RK_HAND_OVER(0x8B8DCE);
  RK_JSL_RET(0x8DCF, kCallee_8B8DC1, 6);
  RK_RTL(0x8DD3);
}
}  // namespace

// $0B:8CEC: the scene's colour blocks by base layout and option words, and
// its palette script started.
RECOMP_ROUTINE(CODE_8B8CEC_M0X0) {
  RK_ENTER(0x0B8CEC, 3 + 3 + 8);
  PAL_COPY(kBlockBase, kDestBase, 0x8CF2);
  RK_BLOCK(0x0B8CF6, 3 + 3 + 8);
  PAL_COPY(kBlockSecond, kDestFixed, 0x8CFC);
  // Layout 6 without option 1: the extra block to entry 4 first.
  RK_BLOCK(0x0B8D00, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_cmp_m(cpu, cpu->a, kLayoutExtraBlocks);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B8D08, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
    rk_cmp_m(cpu, cpu->a, kOptionOne);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0B8D10, 3 + 3 + 8);
      PAL_COPY(kBlockLayout6, kDestMain, 0x8D16);
    }
  }
  // The layout's palette script, its block to entry $0A, the option's
  // block to entry $3A.
  RK_BLOCK(0x0B8D1A, 5 + 2 + 2 + 5 + 4 + 2 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutScripts));
  rk_phy(cpu);
  rk_tay(cpu);
  RK_JSL_RET(0x8D24, kCallee_80A31D, 5 + 5 + 2 + 3 + 8);
  rk_ply(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kLayoutBlocks));
  rk_tay(cpu);
  rk_lda(cpu, kDestLayout);
  RK_JSL_RET(0x8D30, kCallee_8B8DC1, 5 + 2 + 2 + 4 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_phy(cpu);
  RK_JSL_RET(0x8D3A, kCallee_8B8DC8, 5 + 3 + 2);
  // k := 2O, or 6 when O = 1 and S = 2 (X holds S on that path).
  rk_ply(cpu);
  rk_cmp_x(cpu, cpu->y, 2 * kOptionOne);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B8D44, 5 + 3 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
    rk_cmp_x(cpu, cpu->x, kSecondOptionTwo);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0B8D4C, 3);
      rk_ldy(cpu, 0x0006);
    }
  }
  // p := the layout's option list + k; the main block at $81:p.
  RK_BLOCK(0x0B8D4F, 5 + 5 + 2 + 2 + 5 + 2 + 4 + 4 + 2 + 6 + 2 + 3 + 5 + 3 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpOptionOffset));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kLayoutOptionLists));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpOptionOffset));
  rk_pha(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kOptionListBank));
  // Its destination: 6 for layouts 2 and 6 unless O = 1 with S <> 2, else 4.
  rk_tay(cpu);
  rk_ldx(cpu, kDestMain);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_cmp_m(cpu, cpu->a, kLayoutAltDest);
  bool options = cpu->flag_z;
  if (options) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B8D6E, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kLayoutExtraBlocks);
    options = cpu->flag_z;
    if (!options) rk_branch_taken(cpu);
  }
  if (options) {
    RK_BLOCK(0x0B8D73, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
    rk_cmp_m(cpu, cpu->a, kSecondOptionTwo);
    bool alt = cpu->flag_z;
    if (alt) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0B8D7B, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
      rk_cmp_m(cpu, cpu->a, kOptionOne);
      alt = !cpu->flag_z;
      if (!alt) rk_branch_taken(cpu);
    }
    if (alt) {
      RK_BLOCK(0x0B8D83, 3);
      rk_ldx(cpu, kDestMainAlt);
    }
  }
  RK_BLOCK(0x0B8D86, 2 + 8);
  rk_txa(cpu);
  RK_JSL_RET(0x8D87, kCallee_8B8DC1, 5 + 2 + 3 + 2 + 5 + 2);
  // The second block at $81:p + 8 to entry $0E, when not 0.
  rk_pla(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kSecondBlockOffset));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, 0x0000));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0B8D96, 2 + 3 + 8);
    rk_tay(cpu);
    rk_lda(cpu, kDestSecond);
    RK_JSL(0x8D9A, kCallee_8B8DC1);
  }
  // Layout 6 with O = 1 and S = 2: the extra block to entry 4 last.
  RK_BLOCK(0x0B8D9E, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_cmp_m(cpu, cpu->a, kLayoutExtraBlocks);
  bool fixed = cpu->flag_z;
  if (fixed) {
    RK_BLOCK(0x0B8DA6, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
    rk_cmp_m(cpu, cpu->a, kOptionOne);
    fixed = cpu->flag_z;
  }
  if (fixed) {
    RK_BLOCK(0x0B8DAE, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E5C));
    rk_cmp_m(cpu, cpu->a, kSecondOptionTwo);
    fixed = cpu->flag_z;
  }
  if (fixed) {
    RK_BLOCK(0x0B8DB6, 3 + 3 + 8);
    PAL_COPY(kBlockLayout6Night, kDestMain, 0x8DBC);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B8DC0, 6);
  RK_RTL(0x8DC0);
}
// With 8-bit registers: LDY #$BA, TXY (the block's high byte), LDA #$00;
// the interpreter goes on at $0B:8CF1.
// $8B:8CEC with 8-bit registers.
RECOMP_ROUTINE(CODE_8B8CEC_M1X1) {
  RK_ENTER(0x0B8CEC, 2 + 2 + 2);
  rk_ldy(cpu, (uint8_t)kBlockBase);
  rk_txy(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8B8CF1);
}

// $0B:8DC1: copy the colour block at $89:Y to destination entry A.
RECOMP_ROUTINE(CODE_8B8DC1_M0X0) { return palette_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8DC1_M1X1) { return palette_copy(cpu, __func__); }

// $0B:8DC8: copy the option block named at $F031 + Y to entry $3A.
RECOMP_ROUTINE(CODE_8B8DC8_M0X0) { return option_copy(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B8DC8_M1X1) { return option_copy(cpu, __func__); }

// $0B:8DD4 (8-bit registers only): Y := $28, $D1 := X, A := A - 1; the
// rest runs in the interpreter from $0B:8DD9.
RECOMP_ROUTINE(CODE_8B8DD4_M1X1) {
  RK_ENTER(0x0B8DD4, 2 + 3 + 2);
  rk_ldy(cpu, 0x28);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpD1));
  rk_dec_a(cpu);
  RK_HAND_OVER(0x8B8DD9);
}
