#include "recomp/resources/mvn_stub.h"

#include "recomp/common/kit_extra.h"
#include "recomp/resources/resources_wram.h"

void mvn_stub_exec(CpuState *cpu) {
  const uint8_t dst = bus_read8(cpu, 0, kMvnStubDestBank);
  const uint8_t src = bus_read8(cpu, 0, kMvnStubSourceBank);
  // No yield budget is armed around these moves; a due yield only pauses
  // the kit's move, which then goes on with the rest.
  while (rk_mvn(cpu, dst, src)) {
  }
}

void mvn_stub_call(CpuState *cpu, uint16_t site) {
  const uint16_t ret = (uint16_t)(site + 3);
  rk_push8(cpu, cpu->pb);
  rk_push16(cpu, ret);
  rk_cycles(cpu, 8 + 6);  // JSL, RTL
  mvn_stub_exec(cpu);
  cpu->s = (uint16_t)(cpu->s + 3);
}
