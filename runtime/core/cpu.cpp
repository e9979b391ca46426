/*
 * Holds the shared CPU record and its reset to emulation mode.
 */
#include "runtime/core/cpu.h"

#include <cstring>

CpuState g_cpu;

void cpu_state_init(CpuState *cpu, uint8_t *wram) {
  memset(cpu, 0, sizeof *cpu);
  cpu->s = 0x01FF;
  // $34 packs M, X and I, matching the flag bytes below.
  cpu->p = 0x34;
  cpu->flag_m = 1;
  cpu->flag_x = 1;
  cpu->flag_e = 1;
  cpu->flag_i = 1;
  cpu->wram = wram;
}
