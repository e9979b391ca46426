// Shadow upload and scroll upload: the PPU shadow registers at $1EA0 and the
// scroll words of BG1-BG3 at $13A0 go to the PPU once per frame; the BG2
// drift moves BG2 by half a pixel per frame while its switch is on.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"

namespace {

struct ShadowCopy {
  uint16_t shadow;
  uint8_t reg;  // low byte of $21xx
};
const ShadowCopy kBeforeWindows[] = {{kShadowObsel, 0x01}, {kShadowBg1sc, 0x07}, {kShadowBg2sc, 0x08}};
const ShadowCopy kAfterWindows[] = {
    {kShadowWbglog, 0x2A},   {kShadowWobjlog, 0x2B},  {kShadowCgwsel, 0x30},   {kShadowTs, 0x2D},
    {kShadowColdataR, 0x32}, {kShadowColdataG, 0x32}, {kShadowColdataB, 0x32}, {kShadowBgmode, 0x05},
    {kShadowMosaic, 0x06},   {kShadowBg3sc, 0x09},    {kShadowCgadsub, 0x31},  {kShadowTm, 0x2C},
    {kShadowTmw, 0x2E},      {kShadowTsw, 0x2F},      {kShadowW12sel, 0x23},   {kShadowW34sel, 0x24},
    {kShadowWobjsel, 0x25},
};

// Adds $8000 to the 32-bit value high:low (CLC first).
void add_half(CpuState *cpu, uint16_t low, uint16_t high) {
  rk_clc(cpu);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, low)));
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x8000));
  rk_wr16(cpu, rk_ea_abs(cpu, low), cpu->a);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, high)));
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0000));
  rk_wr16(cpu, rk_ea_abs(cpu, high), cpu->a);
}

}  // namespace

// $80:8232: PPU shadow registers to the PPU (D = $2100 while it runs); both
// windows set empty.
RECOMP_ROUTINE(bank_00_8232_M0X0) {
  RK_ENTER(0x008232, 3 + 2 + 3 + 20 * 8 + 3 + 5 + 5 + 3 + 3 + 2 + 6);
  rk_set_a16(cpu, 0x2100);
  cpu->d = cpu->a;
  rk_sep(cpu, 0x20);
  for (const ShadowCopy &c : kBeforeWindows) {  // LDA shadow (through DB); STA dp (D = $2100)
    rk_lda_at(cpu, rk_ea_abs(cpu, c.shadow));
    rk_sta_at(cpu, rk_ea_dp(cpu, c.reg));
  }
  rk_ldx(cpu, 0x0001);
  rk_dp_write16(cpu, 0x26, cpu->x);
  rk_dp_write16(cpu, 0x28, cpu->x);
  for (const ShadowCopy &c : kAfterWindows) {  // LDA shadow (through DB); STA dp (D = $2100)
    rk_lda_at(cpu, rk_ea_abs(cpu, c.shadow));
    rk_sta_at(cpu, rk_ea_dp(cpu, c.reg));
  }
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  RK_RTS(0x82A9);
}

// $80:82AC: BG2 drift, then the scroll words of BG1, BG2 and BG3.
RECOMP_ROUTINE(bank_00_82AC_M0X0) {
  RK_ENTER(0x0082AC, 6);
  RK_JSR_RET(0x82AC, kCallee_808319, 3 + 3 + 6);
  rk_ldy(cpu, 0x0000);
  rk_ldx(cpu, 0x13A0);
  RK_JSR_RET(0x82B5, kCallee_8082C7, 3 + 3 + 6);
  rk_ldy(cpu, 0x0002);
  rk_ldx(cpu, 0x13C0);
  RK_JSR_RET(0x82BE, kCallee_8082C7, 3 + 3);
  rk_ldy(cpu, 0x0004);
  rk_ldx(cpu, 0x13E0);
  RK_JMP(bank_00_82C7_M0X0);
}

// $80:82C7: one layer: BGnVOFS := vertical word - 1, BGnHOFS := horizontal
// word (X = the layer's group, Y = 2 x layer).
RECOMP_ROUTINE(bank_00_82C7_M0X0) {
  RK_ENTER(0x0082C7, 5 + 2 + 3 + 5 + 3 + 5 + 4 + 5 + 4 + 5 + 3 + 6);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_dpx(cpu, 0x10)));
  rk_set_a16(cpu, (uint16_t)(cpu->a - 1));
  rk_sep(cpu, 0x20);
  rk_wr8(cpu, rk_ea_absy(cpu, 0x210E), (uint8_t)cpu->a);
  rk_xba(cpu);
  rk_wr8(cpu, rk_ea_absy(cpu, 0x210E), (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dpx(cpu, 0x00)));
  rk_wr8(cpu, rk_ea_absy(cpu, 0x210D), (uint8_t)cpu->a);
  rk_set_a8(cpu, rk_rd8(cpu, rk_ea_dpx(cpu, 0x01)));
  rk_wr8(cpu, rk_ea_absy(cpu, 0x210D), (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  RK_RTS(0x82DF);
}

// $80:8319: BG2 drift: while $1E66 is non-zero, +$8000 to both 16.16 positions.
RECOMP_ROUTINE(bank_00_8319_M0X0) {
  RK_ENTER(0x008319, 5 + 2);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, kBg2DriftSwitch)));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00831E, 2 * (2 + 5 + 3 + 6 + 5 + 3 + 6));
    add_half(cpu, kBg2VFrac, kBg2V);
    add_half(cpu, kBg2HFrac, kBg2H);
  } else {
    rk_branch_taken(cpu);  // BEQ $8344
  }
  RK_BLOCK(0x008344, 6);
  RK_RTS(0x8344);
}
