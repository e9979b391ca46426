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

// Long jump from a vector stub into bank $80; a flag combination without a
// native variant continues in the interpreter at the target.
#define STUB_JML(callee)                                                      \
  do {                                                                        \
    cpu->pb = 0x80;                                                           \
    static const RkTarget kTarget[] = {(callee)};                             \
    RK_JMP_INDIRECT((callee).address, (callee).address & 0x7FFFFF, kTarget, 1); \
  } while (0)

// SEI; CLD; REP #$30; S := $01AF; D := 0; DB := $81 (PEA $8100; PLB; PLB).
void start_state(CpuState *cpu) {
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
}

// A PPU or CPU register through the direct page (D = $2100 or $4200).
void wr(CpuState *cpu, uint8_t off, uint8_t v) {
  rk_ldx(cpu, v);
  rk_dp_write8(cpu, off, (uint8_t)cpu->x);
}
// The shadow first, then its register.
void wr_shadow(CpuState *cpu, uint16_t shadow, uint8_t off, uint8_t v) {
  rk_ldx(cpu, v);
  bus_write8(cpu, cpu->db, shadow, (uint8_t)cpu->x);
  rk_dp_write8(cpu, off, (uint8_t)cpu->x);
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
  start_state(cpu);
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
  rk_dp_write16(cpu, (uint8_t)kVramQueueWritePtr, cpu->a);
  rk_set_a16(cpu, 0x3600);
  rk_dp_write16(cpu, (uint8_t)kVramQueueDataPtr, cpu->a);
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

// $80:8640: PPU and CPU registers to their start-up values, with the shadows.
RECOMP_ROUTINE(CODE_808640_M0X0) {
  RK_ENTER(0x008640, 8);
  RK_JSL_RET(0x8640, kCallee_808A2B, 3 + 3 + 2 + 120 * 4 + 3 + 2);
  rk_sep(cpu, 0x10);
  rk_set_a16(cpu, 0x2100);
  cpu->d = cpu->a;
  wr(cpu, 0x00, 0x8F);
  wr_shadow(cpu, kShadowObsel, 0x01, 0x03);
  wr(cpu, 0x02, 0x00);
  wr(cpu, 0x03, 0x00);
  wr(cpu, 0x05, 0x09);
  wr_shadow(cpu, kShadowMosaic, 0x06, 0x00);
  wr_shadow(cpu, kShadowBg1sc, 0x07, 0x03);
  wr_shadow(cpu, kShadowBg2sc, 0x08, 0x13);
  wr_shadow(cpu, kShadowBg3sc, 0x09, 0x50);
  wr_shadow(cpu, kShadowBg4sc, 0x0A, 0x50);
  wr(cpu, 0x0B, 0x22);
  wr(cpu, 0x0C, 0x44);
  for (uint8_t r = 0x0D; r <= 0x14; r++) {
    wr(cpu, r, 0x00);
    wr(cpu, r, 0x00);
  }
  wr(cpu, 0x15, 0x80);
  wr(cpu, 0x16, 0x00);
  wr(cpu, 0x17, 0x00);
  wr(cpu, 0x1A, 0x80);
  static const uint8_t kMatrix[6][2] = {{0, 1}, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}};
  for (uint8_t i = 0; i < 6; i++) {
    wr(cpu, (uint8_t)(0x1B + i), kMatrix[i][0]);
    wr(cpu, (uint8_t)(0x1B + i), kMatrix[i][1]);
  }
  wr(cpu, 0x21, 0x00);
  for (uint8_t r = 0x23; r <= 0x2B; r++) wr(cpu, r, 0x00);
  wr_shadow(cpu, kShadowTm, 0x2C, 0x17);
  wr_shadow(cpu, kShadowTs, 0x2D, 0x17);
  wr_shadow(cpu, kShadowTmw, 0x2E, 0x00);
  wr_shadow(cpu, kShadowTsw, 0x2F, 0x00);
  wr_shadow(cpu, kShadowCgwsel, 0x30, 0x00);
  wr_shadow(cpu, kShadowCgadsub, 0x31, 0x00);
  wr(cpu, 0x32, 0xE0);
  wr(cpu, 0x33, 0x00);
  RK_BLOCK(0x008712, 3 + 2 + 15 * 4 + 5 + 4);
  rk_set_a16(cpu, 0x4200);
  cpu->d = cpu->a;
  wr(cpu, 0x00, 0x00);
  wr(cpu, 0x01, 0xFF);
  for (uint8_t r = 0x02; r <= 0x06; r++) wr(cpu, r, 0x00);
  wr(cpu, 0x07, 0x01);
  for (uint8_t r = 0x08; r <= 0x0C; r++) wr(cpu, r, 0x00);
  bus_write16(cpu, cpu->db, kHdmaEnableNext, 0x0000);
  wr(cpu, 0x0D, 0x01);
  RK_BLOCK(0x008730, 3 + 2 + 3 + 6);
  rk_set_a16(cpu, 0x0000);
  cpu->d = cpu->a;
  rk_rep(cpu, 0x10);
  RK_RTL(0x8736);
}
// The same bytes with an 8-bit accumulator move the writes onto the caller's
// direct page; the interpreter runs them from the entry.
RECOMP_ROUTINE(CODE_808640_M1X1) {
  RK_ENTER_HAND_OVER(0x808640);
}

// $80:FF90: reset vector stub: native mode, then the reset routine.
RECOMP_ROUTINE(CODE_80FF90_M1X1) {
  RK_ENTER(0x00FF90, 2 + 2 + 2 + 4);
  rk_sei(cpu);
  rk_clc(cpu);
  rk_xce(cpu);
  STUB_JML(kCallee_808000);
}

// $80:FF97: interrupt vector stub: the spare interrupt routine.
RECOMP_ROUTINE(CODE_80FF97_M1X1) {
  RK_ENTER(0x00FF97, 4);
  STUB_JML(kCallee_8081A4);
}

// $80:FF9B: NMI vector stub: the vertical-blank routine.
RECOMP_ROUTINE(CODE_80FF9B_M1X1) {
  RK_ENTER(0x00FF9B, 4);
  STUB_JML(kCallee_8080E0);
}
