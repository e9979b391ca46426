// Reset and start-up: the reset routine from power-on to the idle loop (RAM
// and VRAM cleared, registers programmed, controllers checked, start-up
// resources and options loaded, NMI on last), the register defaults with
// their shadows, and the vector stubs that enter the FastROM bank.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"

namespace {

// One register default: LDX #value; [STX shadow;] STX dp (D = $2100 or $4200).
struct RegisterDefault {
  uint8_t reg;      // direct-page offset
  uint8_t value;
  uint16_t shadow;  // 0: none
};
void write_default(CpuState *cpu, const RegisterDefault &r) {
  rk_ldx(cpu, r.value);
  if (r.shadow) rk_stx_at(cpu, rk_ea_abs(cpu, r.shadow));
  rk_stx_at(cpu, rk_ea_dp(cpu, r.reg));
}
// $2100-$2133, in the order the routine writes them.
const RegisterDefault kPpuDefaults[] = {
    {0x00, 0x8F, 0},
    {0x01, 0x03, kShadowObsel},
    {0x02, 0x00, 0}, {0x03, 0x00, 0},
    {0x05, 0x09, 0},
    {0x06, 0x00, kShadowMosaic},
    {0x07, 0x03, kShadowBg1sc}, {0x08, 0x13, kShadowBg2sc}, {0x09, 0x50, kShadowBg3sc}, {0x0A, 0x50, kShadowBg4sc},
    {0x0B, 0x22, 0}, {0x0C, 0x44, 0},
    {0x0D, 0x00, 0}, {0x0D, 0x00, 0}, {0x0E, 0x00, 0}, {0x0E, 0x00, 0}, {0x0F, 0x00, 0}, {0x0F, 0x00, 0},
    {0x10, 0x00, 0}, {0x10, 0x00, 0}, {0x11, 0x00, 0}, {0x11, 0x00, 0}, {0x12, 0x00, 0}, {0x12, 0x00, 0},
    {0x13, 0x00, 0}, {0x13, 0x00, 0}, {0x14, 0x00, 0}, {0x14, 0x00, 0},
    {0x15, 0x80, 0}, {0x16, 0x00, 0}, {0x17, 0x00, 0},
    {0x1A, 0x80, 0},
    {0x1B, 0x00, 0}, {0x1B, 0x01, 0}, {0x1C, 0x00, 0}, {0x1C, 0x00, 0}, {0x1D, 0x00, 0}, {0x1D, 0x00, 0},
    {0x1E, 0x00, 0}, {0x1E, 0x01, 0}, {0x1F, 0x00, 0}, {0x1F, 0x00, 0}, {0x20, 0x00, 0}, {0x20, 0x00, 0},
    {0x21, 0x00, 0},
    {0x23, 0x00, 0}, {0x24, 0x00, 0}, {0x25, 0x00, 0}, {0x26, 0x00, 0}, {0x27, 0x00, 0}, {0x28, 0x00, 0},
    {0x29, 0x00, 0}, {0x2A, 0x00, 0}, {0x2B, 0x00, 0},
    {0x2C, 0x17, kShadowTm}, {0x2D, 0x17, kShadowTs}, {0x2E, 0x00, kShadowTmw}, {0x2F, 0x00, kShadowTsw},
    {0x30, 0x00, kShadowCgwsel}, {0x31, 0x00, kShadowCgadsub},
    {0x32, 0xE0, 0}, {0x33, 0x00, 0},
};
// $4200-$420C; MEMSEL $420D follows the HDMA enable word.
const RegisterDefault kCpuDefaults[] = {
    {0x00, 0x00, 0}, {0x01, 0xFF, 0}, {0x02, 0x00, 0}, {0x03, 0x00, 0}, {0x04, 0x00, 0},
    {0x05, 0x00, 0}, {0x06, 0x00, 0}, {0x07, 0x01, 0}, {0x08, 0x00, 0}, {0x09, 0x00, 0},
    {0x0A, 0x00, 0}, {0x0B, 0x00, 0}, {0x0C, 0x00, 0},
};


}  // namespace

// $80:8000: the reset routine, up to and including the idle loop.
RECOMP_ROUTINE(CODE_808000_M1X1) {
  RK_ENTER(0x008000, 2 + 2 + 2 + 2 + 3 + 3 + 2);
  rk_sei(cpu);
  rk_clc(cpu);
  rk_xce(cpu);
  rk_cld(cpu);
  rk_rep(cpu, 0x30);
  rk_set_a16(cpu, kGameRestingStack);
  cpu->s = cpu->a;
  // $0000-$1F7F := 0.
  RK_BLOCK(0x008009, 3 + 3 + 6 + 3 + 3 + 3 + 4);
  rk_phb(cpu);
  rk_set_a16(cpu, 0x0000);
  bus_write16(cpu, 0x00, 0x0000, cpu->a);
  rk_set_a16(cpu, 0x1F7D);
  rk_ldx(cpu, 0x0001);
  rk_ldy(cpu, 0x0002);
  RK_MVN(0x008018, 0x00, 0x00);
  rk_plb(cpu);
  // $7E:2000-$7E:7FFF := 0.
  RK_BLOCK(0x00801C, 3 + 3 + 6 + 3 + 3 + 3 + 4);
  rk_phb(cpu);
  rk_set_a16(cpu, 0x0000);
  bus_write16(cpu, 0x7E, 0x2000, cpu->a);
  rk_set_a16(cpu, 0x5FFD);
  rk_ldx(cpu, 0x2001);
  rk_ldy(cpu, 0x2002);
  RK_MVN(0x00802C, 0x7E, 0x7E);
  rk_plb(cpu);
  RK_BLOCK(0x008030, 3 + 2 + 5 + 4 + 4 + 3 + 4 + 3 + 5 + 3 + 8);
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  rk_push16(cpu, 0x8100);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, 0x4210));
  bus_write8(cpu, cpu->db, 0x4200, 0x00);
  rk_set_a8(cpu, 0x80);
  bus_write8(cpu, cpu->db, 0x2100, (uint8_t)cpu->a);
  rk_rep(cpu, 0x20);
  RK_JSL_RET(0x8044, kCallee_808640, 3 + 3 + 3 + 8);
  rk_rep(cpu, 0x10);
  rk_ldy(cpu, 0x7FFF);
  rk_ldx(cpu, 0x0000);
  RK_JSL_RET(0x8050, kCallee_809FEE, 8);
  RK_JSL_RET(0x8054, kCallee_80B42D, 8);
  RK_JSL_RET(0x8058, kCallee_80C33A, 3 + 8);
  rk_ldx(cpu, 0x9E79);
  RK_JSL_RET(0x805F, kCallee_80B527, 2 + 2 + 3 + 3 + 2 + 3 + 2 + 5 + 4 + 4 + 8);
  // SEI; CLD; REP #$30; S := $01AF; D := 0; DB := $81 (PEA $8100; PLB; PLB).
  rk_sei(cpu);
  rk_cld(cpu);
  rk_rep(cpu, 0x30);
  rk_set_a16(cpu, kGameRestingStack);
  cpu->s = cpu->a;
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  rk_push16(cpu, 0x8100);
  rk_plb(cpu);
  rk_plb(cpu);
  RK_JSL_RET(0x8075, kCallee_80BEEC, 8);
  RK_JSL_RET_WIDTHS(0x8079, kCallee_809D68, 0, 0, 2);
  if (cpu->flag_c) {
    // Cold start.
    RK_BLOCK(0x00807F, 3 + 6 + 6 + 6 + 8);
    rk_set_a16(cpu, 0x0000);
    bus_write16(cpu, 0x7E, kColdStartWords, cpu->a);
    bus_write16(cpu, 0x7E, kColdStartWords + 2, cpu->a);
    bus_write16(cpu, 0x7E, kColdStartWords + 4, cpu->a);
    RK_JSL_RET(0x808E, kCallee_809D77, 8);
    RK_JSL(0x8092, kCallee_85A3B1);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x008096, 8);
  RK_JSL_RET_WIDTHS(0x8096, kCallee_85A3FB, 0, 0, 5 + 2 + 5 + 8);
  rk_set_a16(cpu, bus_read16(cpu, cpu->db, kWarmBootLevel));
  rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
  bus_write16(cpu, cpu->db, kWarmBootSound, cpu->a);
  RK_JSL_RET(0x80A1, kCallee_80BF2C, 8);
  RK_JSL_RET(0x80A5, kCallee_8082E0, 8);
  RK_JSL_RET(0x80A9, kCallee_808640, 8);
  RK_JSL_RET(0x80AD, kCallee_80878A, 3 + 3 + 4 + 4 + 3 + 4 + 4 + 8);
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, 0x3200);
  rk_dp_write16(cpu, (uint8_t)kVramQueueWrite, cpu->a);
  rk_set_a16(cpu, 0x3600);
  rk_dp_write16(cpu, (uint8_t)kVramQueueData, cpu->a);
  rk_set_a16(cpu, 0x2C00);
  rk_dp_write16(cpu, (uint8_t)kPaletteSource, cpu->a);
  RK_JSL_RET(0x80CE, kCallee_808217, 2);
  rk_cli(cpu);
  // The idle loop: a running sum of the logic frame counter, forever.
  for (;;) {
    RK_BLOCK(0x0080D4, 3 + 2 + 4 + 4 + 4 + 3);
    rk_set_a16(cpu, 0x0000);
    cpu->d = cpu->a;
    rk_set_a16(cpu, rk_dp_read16(cpu, (uint8_t)kIdleSum));
    rk_set_a16(cpu, rk_adc16(cpu, cpu->a, rk_dp_read16(cpu, (uint8_t)kLogicFrameCounter)));
    rk_dp_write16(cpu, (uint8_t)kIdleSum, cpu->a);
    rk_branch_taken(cpu);
  }
}

namespace {

// $80:8640 body. The bytes are written for a 16-bit accumulator: with an
// 8-bit one, LDA #$2100 reads as LDA #$00 followed by AND ($5B,X) (the TCD
// byte becomes its operand), so D keeps the caller's value and the register
// values land in the caller's direct page; LDA #$4200; TCD reads as
// LDA #$00; WDM; STZ $1EF2 clears one byte; and LDA #$0000 reads as LDA #$00
// followed by BRK, which the interpreter passes over: that variant hands over
// at the TCD at $8733.
uint32_t register_defaults(CpuState *cpu, const char *name) {
  const bool wide = !cpu->flag_m;
  RK_ENTER_AS(name, 0x008640, 8);
  RK_JSL(0x8640, kCallee_808A2B);
  RK_WIDTH_GUARD(wide ? 0 : 1, wide ? 0 : 1, 0x808644);
  RK_BLOCK(0x008644, 3 + 3 + 2 + 120 * 4 + 3 + 2);
  rk_sep(cpu, 0x10);
  if (wide) {
    rk_set_a16(cpu, 0x2100);
    cpu->d = cpu->a;
  } else {
    rk_set_a8(cpu, 0x00);
    rk_and_at(cpu, rk_ea_dpxind(cpu, 0x5B));
  }
  for (const RegisterDefault &r : kPpuDefaults) write_default(cpu, r);
  RK_BLOCK(0x008712, 3 + 2 + 15 * 4 + 5 + 4);
  if (wide) {
    rk_set_a16(cpu, 0x4200);
    cpu->d = cpu->a;
  } else {
    rk_set_a8(cpu, 0x00);  // WDM follows: nothing
  }
  for (const RegisterDefault &r : kCpuDefaults) write_default(cpu, r);
  rk_stz_at(cpu, rk_ea_abs(cpu, kHdmaEnableNext));
  write_default(cpu, {0x0D, 0x01, 0});
  if (wide) {
    RK_BLOCK(0x008730, 3 + 2 + 3 + 6);
    rk_set_a16(cpu, 0x0000);
    cpu->d = cpu->a;
    rk_rep(cpu, 0x10);
    RK_RTL(0x8736);
  }
  RK_BLOCK(0x008730, 2 + 7);
  rk_set_a8(cpu, 0x00);
  RK_HAND_OVER(0x808733);
}

}  // namespace

// $80:8640: PPU and CPU registers to their start-up values, with the shadows.
RECOMP_ROUTINE(CODE_808640_M0X0) { return register_defaults(cpu, __func__); }
// The same bytes with 8-bit registers (no caller enters them so): the values
// go to the caller's direct page; the interpreter from $8733.
RECOMP_ROUTINE(CODE_808640_M1X1) { return register_defaults(cpu, __func__); }

// $80:FF90: reset vector stub: native mode, then the reset routine.
RECOMP_ROUTINE(CODE_80FF90_M1X1) {
  RK_ENTER(0x00FF90, 2 + 2 + 2 + 4);
  rk_sei(cpu);
  rk_clc(cpu);
  rk_xce(cpu);
  RK_JML(0x80, CODE_808000_M1X1);
}

// $80:FF97: interrupt vector stub: the spare interrupt routine.
RECOMP_ROUTINE(CODE_80FF97_M1X1) {
  RK_ENTER(0x00FF97, 4);
  RK_JML(0x80, CODE_8081A4_M1X1);
}

// $80:FF9B: NMI vector stub: the vertical-blank routine.
RECOMP_ROUTINE(CODE_80FF9B_M1X1) {
  RK_ENTER(0x00FF9B, 4);
  RK_JML(0x80, CODE_8080E0_M1X1);
}
