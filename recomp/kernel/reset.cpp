// Reset and start-up: the reset routine from power-on to the idle loop (RAM
// and VRAM cleared, registers programmed, controllers checked, start-up
// resources and options loaded, NMI on last), the register defaults with
// their shadows, and the vector stubs that enter the FastROM bank.
#include <iterator>

#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"

namespace {

// The register defaults, one entry per instruction of $80:8644-$80:8730 after
// each TCD (8-bit index registers; STZ stores the accumulator's width).
enum class Op : uint8_t { Ldx, Ldy, StxDp, StyDp, StxAbs, StzDp, StzAbs };
struct Insn {
  Op op;
  uint16_t operand;
  uint8_t cycles;  // with the 16-bit accumulator
};
constexpr Insn ldx(uint8_t v) { return {Op::Ldx, v, 2}; }
constexpr Insn ldy(uint8_t v) { return {Op::Ldy, v, 2}; }
constexpr Insn stx(uint8_t reg) { return {Op::StxDp, reg, 3}; }
constexpr Insn sty(uint8_t reg) { return {Op::StyDp, reg, 3}; }
constexpr Insn shadow(uint16_t addr) { return {Op::StxAbs, addr, 4}; }
constexpr Insn stz(uint8_t reg) { return {Op::StzDp, reg, 4}; }
// D = $2100: INIDISP to SETINI.
constexpr Insn kPpuDefaults[] = {
    ldx(0x8F),
    stx(0x00),
    ldx(0x03),
    shadow(kShadowObsel),
    stx(0x01),
    stz(0x02),
    ldx(0x09),
    stx(0x05),
    ldx(0x00),
    shadow(kShadowMosaic),
    stx(0x06),
    ldx(0x03),
    shadow(kShadowBg1sc),
    stx(0x07),
    ldx(0x13),
    shadow(kShadowBg2sc),
    stx(0x08),
    ldx(0x50),
    shadow(kShadowBg3sc),
    stx(0x09),
    shadow(kShadowBg4sc),
    stx(0x0A),
    ldx(0x22),
    stx(0x0B),
    ldx(0x44),
    stx(0x0C),
    ldx(0x00),
    stx(0x0D),
    stx(0x0D),
    stx(0x0E),
    stx(0x0E),
    stx(0x0F),
    stx(0x0F),
    stx(0x10),
    stx(0x10),
    stx(0x11),
    stx(0x11),
    stx(0x12),
    stx(0x12),
    stx(0x13),
    stx(0x13),
    stx(0x14),
    stx(0x14),
    ldx(0x80),
    stx(0x15),
    stz(0x16),
    stx(0x1A),
    ldx(0x00),
    stx(0x1B),
    ldx(0x01),
    stx(0x1B),
    ldx(0x00),
    stx(0x1C),
    stx(0x1C),
    stx(0x1D),
    stx(0x1D),
    stx(0x1E),
    ldx(0x01),
    stx(0x1E),
    ldx(0x00),
    stx(0x1F),
    stx(0x1F),
    stx(0x20),
    stx(0x20),
    stx(0x21),
    stz(0x23),
    stz(0x25),
    stz(0x27),
    stz(0x29),
    stx(0x2B),
    ldx(0x17),
    shadow(kShadowTm),
    stx(0x2C),
    shadow(kShadowTs),
    stx(0x2D),
    ldx(0x00),
    shadow(kShadowTmw),
    stx(0x2E),
    shadow(kShadowTsw),
    stx(0x2F),
    shadow(kShadowCgwsel),
    stx(0x30),
    shadow(kShadowCgadsub),
    stx(0x31),
    ldy(0xE0),
    sty(0x32),
    stx(0x33),
};
// D = $4200: NMITIMEN to MEMSEL, the HDMA enable word before MEMSEL.
constexpr Insn kCpuDefaults[] = {
    stx(0x00), ldx(0xFF), stx(0x01), ldx(0x00), stx(0x02), stx(0x03),
    stx(0x04), stx(0x05), stx(0x06), ldx(0x01), stx(0x07), ldx(0x00),
    stx(0x08), stx(0x09), stx(0x0A), stx(0x0B), stx(0x0C), {Op::StzAbs, kHdmaEnableNext, 5},
    ldx(0x01), stx(0x0D),
};
constexpr unsigned cycles_of(const Insn *p, size_t n) { return n ? p->cycles + cycles_of(p + 1, n - 1) : 0; }
constexpr unsigned kPpuCycles = cycles_of(kPpuDefaults, std::size(kPpuDefaults));
constexpr unsigned kCpuCycles = cycles_of(kCpuDefaults, std::size(kCpuDefaults));

template <size_t N>
void run_defaults(CpuState *cpu, const Insn (&insns)[N]) {
  for (const Insn &i : insns) {
    switch (i.op) {
      case Op::Ldx: rk_ldx(cpu, i.operand); break;
      case Op::Ldy: rk_ldy(cpu, i.operand); break;
      case Op::StxDp: rk_stx_at(cpu, rk_ea_dp(cpu, (uint8_t)i.operand)); break;
      case Op::StyDp: rk_sty_at(cpu, rk_ea_dp(cpu, (uint8_t)i.operand)); break;
      case Op::StxAbs: rk_stx_at(cpu, rk_ea_abs(cpu, i.operand)); break;
      case Op::StzDp: rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)i.operand)); break;
      case Op::StzAbs: rk_stz_at(cpu, rk_ea_abs(cpu, i.operand)); break;
    }
  }
}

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
  RK_BLOCK(0x00800A, 3 + 3 + 6 + 3 + 3 + 3 + 4);
  rk_phb(cpu);
  rk_set_a16(cpu, 0x0000);
  rk_wr16(cpu, rk_ea_long(0x000000), cpu->a);
  rk_set_a16(cpu, 0x1F7D);
  rk_ldx(cpu, 0x0001);
  rk_ldy(cpu, 0x0002);
  RK_MVN(0x00801B, 0x00, 0x00);
  rk_plb(cpu);
  // $7E:2000-$7E:7FFF := 0.
  RK_BLOCK(0x00801F, 3 + 3 + 6 + 3 + 3 + 3 + 4);
  rk_phb(cpu);
  rk_set_a16(cpu, 0x0000);
  rk_wr16(cpu, rk_ea_long(0x7E2000), cpu->a);
  rk_set_a16(cpu, 0x5FFD);
  rk_ldx(cpu, 0x2001);
  rk_ldy(cpu, 0x2002);
  RK_MVN(0x008030, 0x7E, 0x7E);
  rk_plb(cpu);
  RK_BLOCK(0x008034, 3 + 2 + 5 + 4 + 4 + 3 + 4 + 3 + 5 + 3 + 8);
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  rk_push16(cpu, 0x8100);
  rk_plb(cpu);
  rk_plb(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, 0x4210));
  rk_stz_at(cpu, rk_ea_abs(cpu, 0x4200));
  rk_set_a8(cpu, 0x80);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x2100));
  rk_rep(cpu, 0x20);
  RK_JSL_RET(0x804C, kCallee_808640, 3 + 3 + 3 + 8);
  rk_rep(cpu, 0x10);
  rk_ldy(cpu, 0x7FFF);
  rk_ldx(cpu, 0x0000);
  RK_JSL_RET(0x8058, kCallee_809FEE, 8);
  RK_JSL_RET(0x805C, kCallee_80B42D, 8);
  RK_JSL_RET(0x8060, kCallee_80C33A, 3 + 8);
  rk_ldx(cpu, 0x9E79);
  RK_JSL_RET(0x8067, kCallee_80B527, 2 + 2 + 3 + 3 + 2 + 3 + 2 + 5 + 4 + 4 + 8);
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
  RK_JSL_RET(0x807C, kCallee_80BEEC, 8);
  RK_JSL_RET_WIDTHS(0x8080, kCallee_809D68, 0, 0, 2);
  if (cpu->flag_c) {
    // Cold start.
    RK_BLOCK(0x008086, 3 + 6 + 6 + 6 + 8);
    rk_set_a16(cpu, 0x0000);
    rk_wr16(cpu, rk_ea_long(0x7E0000u | kColdStartWords), cpu->a);
    rk_wr16(cpu, rk_ea_long(0x7E0000u | (kColdStartWords + 2)), cpu->a);
    rk_wr16(cpu, rk_ea_long(0x7E0000u | (kColdStartWords + 4)), cpu->a);
    RK_JSL_RET(0x8095, kCallee_809D77, 8);
    RK_JSL(0x8099, kCallee_85A3B1);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00809D, 8);
  RK_JSL_RET_WIDTHS(0x809D, kCallee_85A3FB, 0, 0, 5 + 2 + 5 + 8);
  rk_set_a16(cpu, rk_rd16(cpu, rk_ea_abs(cpu, kWarmBootLevel)));
  rk_set_a16(cpu, rk_lsr16(cpu, cpu->a));
  rk_wr16(cpu, rk_ea_abs(cpu, kWarmBootSound), cpu->a);
  RK_JSL_RET(0x80A8, kCallee_80BF2C, 8);
  RK_JSL_RET(0x80AC, kCallee_8082E0, 8);
  RK_JSL_RET(0x80B0, kCallee_808640, 8);
  RK_JSL_RET(0x80B4, kCallee_80878A, 3 + 3 + 4 + 4 + 3 + 4 + 4 + 8);
  rk_rep(cpu, 0x20);
  rk_set_a16(cpu, 0x3200);
  rk_wr16(cpu, rk_ea_long(kVramQueueWrite), cpu->a);
  rk_set_a16(cpu, 0x3600);
  rk_wr16(cpu, rk_ea_long(kVramQueueData), cpu->a);
  rk_set_a16(cpu, 0x2C00);
  rk_wr16(cpu, rk_ea_long(kPaletteSource), cpu->a);
  RK_JSL_RET(0x80CF, kCallee_808217, 2);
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
// LDA #$00; WDM; the STZs clear one byte each; and LDA #$0000 reads as
// LDA #$00 followed by BRK at $8733, where that variant hands over.
uint32_t register_defaults(CpuState *cpu, const char *name) {
  const bool wide = !cpu->flag_m;
  RK_ENTER_AS(name, 0x008640, 8);
  RK_JSL(0x8640, kCallee_808A2B);
  RK_WIDTH_GUARD(wide ? 0 : 1, wide ? 0 : 1, 0x808644);
  RK_BLOCK(0x008644, 3 + 3 + 2 + kPpuCycles);
  rk_sep(cpu, 0x10);
  if (wide) {
    rk_set_a16(cpu, 0x2100);
    cpu->d = cpu->a;
  } else {
    rk_set_a8(cpu, 0x00);
    rk_and_at(cpu, rk_ea_dpxind(cpu, 0x5B));
  }
  run_defaults(cpu, kPpuDefaults);
  RK_BLOCK(0x008704, 3 + 2 + kCpuCycles);
  if (wide) {
    rk_set_a16(cpu, 0x4200);
    cpu->d = cpu->a;
  } else {
    rk_set_a8(cpu, 0x00);  // WDM follows: nothing
  }
  run_defaults(cpu, kCpuDefaults);
  if (wide) {
    RK_BLOCK(0x008731, 3 + 2 + 3 + 6);
    rk_set_a16(cpu, 0x0000);
    cpu->d = cpu->a;
    rk_rep(cpu, 0x10);
    RK_RTL(0x8737);
  }
  RK_BLOCK(0x008731, 2);
  rk_set_a8(cpu, 0x00);
  RK_HAND_OVER(0x808733);
}

}  // namespace

// $80:8640: PPU and CPU registers to their start-up values, with the shadows.
RECOMP_ROUTINE(CODE_808640_M0X0) { return register_defaults(cpu, __func__); }
// The same bytes with 8-bit registers (no caller enters them so): the values
// go to the caller's direct page; the interpreter from $8733.
// $80:8640 with 8-bit registers.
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
