#include "runtime/core/cpu.h"

#include <cstring>

CpuState g_cpu;

void cpu_state_init(CpuState *cpu, uint8_t *wram) {
  memset(cpu, 0, sizeof *cpu);
  cpu->s = 0x01FF;
  cpu->p = 0x34;
  cpu->flag_m = 1;
  cpu->flag_x = 1;
  cpu->flag_e = 1;
  cpu->flag_i = 1;
  cpu->wram = wram;
}

void cpu_pack_flags(CpuState *cpu) {
  cpu->p = (uint8_t)((cpu->flag_n ? 0x80 : 0) | (cpu->flag_v ? 0x40 : 0) | (cpu->flag_m ? 0x20 : 0) |
                     (cpu->flag_x ? 0x10 : 0) | (cpu->flag_d ? 0x08 : 0) | (cpu->flag_i ? 0x04 : 0) |
                     (cpu->flag_z ? 0x02 : 0) | (cpu->flag_c ? 0x01 : 0));
}

void cpu_unpack_flags(CpuState *cpu) {
  uint8_t p = cpu->p;
  cpu->flag_c = p & 1;
  cpu->flag_z = (p >> 1) & 1;
  cpu->flag_i = (p >> 2) & 1;
  cpu->flag_d = (p >> 3) & 1;
  cpu->flag_x = (p >> 4) & 1;
  cpu->flag_m = (p >> 5) & 1;
  cpu->flag_v = (p >> 6) & 1;
  cpu->flag_n = (p >> 7) & 1;
}
