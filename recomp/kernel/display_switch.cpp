// Display and interrupt switching: screen off at once, NMI and pad read back
// on from the NMITIMEN shadow, wait-then-blank, and the first switch-on with
// full brightness. Each saves P, works with an 8-bit accumulator, re-arms
// the four-frame blank delay and restores P.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel.h"
#include "recomp/kernel/kernel_wram.h"

namespace {

// Tail $80:82FE: $003E := 4; PLP; RTL.
#define BLANK_DELAY_TAIL()                                       \
  RK_BLOCK(0x0082FE, 2 + 4 + 4 + 6);                             \
  rk_set_a8(cpu, 0x04);                                          \
  bus_write8(cpu, cpu->db, kBlankDelayCounter, (uint8_t)cpu->a); \
  rk_plp(cpu);                                                   \
  RK_RTL(0x8304)

// $80:82E0: forced blank now; NMI, timer interrupts and pad read off.
uint32_t screen_off(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0082E0, 3 + 3 + 4 + 2 + 4);
  rk_php(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, 0x4210));
  rk_set_a8(cpu, 0x00);
  bus_write8(cpu, cpu->db, 0x4200, (uint8_t)cpu->a);
  RK_BLOCK(0x0082EB, 2 + 4 + 3);
  rk_set_a8(cpu, 0x80);
  bus_write8(cpu, cpu->db, 0x2100, (uint8_t)cpu->a);
  BLANK_DELAY_TAIL();
}

// $80:82F2: NMITIMEN := its shadow $1EA2.
uint32_t nmi_back_on(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0082F2, 3 + 3 + 4 + 4 + 4);
  rk_php(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, 0x4210));
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, kShadowNmitimen));
  bus_write8(cpu, cpu->db, 0x4200, (uint8_t)cpu->a);
  BLANK_DELAY_TAIL();
}

// $80:8305: with NMI on in the shadow, marks $003C with $80, waits for the
// mark to go, then forced blank.
uint32_t wait_then_blank(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008305, 3 + 3 + 4 + 2);
  rk_php(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, kShadowNmitimen));
  if (cpu->flag_n) {
    RK_BLOCK(0x00830D, 2 + 4);
    rk_set_a8(cpu, 0x80);
    bus_write8(cpu, cpu->db, kFrameBusyFlag, (uint8_t)cpu->a);
    for (;;) {
      RK_BLOCK(0x008312, 4 + 2);
      rk_set_a8(cpu, bus_read8(cpu, cpu->db, kFrameBusyFlag));
      if (!cpu->flag_n) break;
      rk_branch_taken(cpu);
      RK_YIELD_POINT(0x008312);  // the cooperative yield of the wait
    }
    RK_BLOCK(0x008317, 3);
    RK_BLOCK(0x0082EB, 2 + 4 + 3);
    rk_set_a8(cpu, 0x80);
    bus_write8(cpu, cpu->db, 0x2100, (uint8_t)cpu->a);
  } else {
    rk_branch_taken(cpu);
  }
  BLANK_DELAY_TAIL();
}

// $80:8217: brightness shadow full, NMITIMEN shadow and register $81.
uint32_t nmi_on_full(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x008217, 3 + 3 + 4 + 2 + 4 + 2 + 4 + 4 + 2 + 3 + 4 + 6);
  rk_php(cpu);
  rk_sep(cpu, 0x20);
  rk_set_a8(cpu, bus_read8(cpu, cpu->db, 0x4210));
  rk_set_a8(cpu, 0x0F);
  bus_write8(cpu, cpu->db, kShadowRegisters, (uint8_t)cpu->a);  // INIDISP
  rk_set_a8(cpu, 0x81);
  bus_write8(cpu, cpu->db, kShadowNmitimen, (uint8_t)cpu->a);
  bus_write8(cpu, cpu->db, 0x4200, (uint8_t)cpu->a);
  rk_set_a8(cpu, 0x04);
  rk_dp_write8(cpu, (uint8_t)kBlankDelayCounter, (uint8_t)cpu->a);
  rk_plp(cpu);
  RK_RTL(0x822F);
}

}  // namespace

// $80:82E0: screen off at once.
RECOMP_ROUTINE(CODE_8082E0_M0X0) { return screen_off(cpu, __func__); }
RECOMP_ROUTINE(CODE_8082E0_M0X1) { return screen_off(cpu, __func__); }
RECOMP_ROUTINE(CODE_8082E0_M1X1) { return screen_off(cpu, __func__); }

// $80:82F2: vertical-blank interrupt and pad read back on.
RECOMP_ROUTINE(CODE_8082F2_M0X0) { return nmi_back_on(cpu, __func__); }
RECOMP_ROUTINE(CODE_8082F2_M0X1) { return nmi_back_on(cpu, __func__); }
RECOMP_ROUTINE(CODE_8082F2_M1X0) { return nmi_back_on(cpu, __func__); }
RECOMP_ROUTINE(CODE_8082F2_M1X1) { return nmi_back_on(cpu, __func__); }

// $80:8305: wait for the next frame start, then blank.
RECOMP_ROUTINE(CODE_808305_M0X0) { return wait_then_blank(cpu, __func__); }
RECOMP_ROUTINE(CODE_808305_M1X1) { return wait_then_blank(cpu, __func__); }

// $80:8217: first switch-on with full brightness.
RECOMP_ROUTINE(CODE_808217_M0X0) { return nmi_on_full(cpu, __func__); }
RECOMP_ROUTINE(CODE_808217_M1X0) { return nmi_on_full(cpu, __func__); }
RECOMP_ROUTINE(CODE_808217_M1X1) { return nmi_on_full(cpu, __func__); }
