// The recompiled CPU's state record. One instance lives for the whole
// process (g_cpu); every recompiled routine receives a pointer to it.
#pragma once
#include <cstdint>

struct CpuState {
  uint16_t a;           // accumulator (M=1: only the low byte is live)
  uint16_t x;           // X index
  uint16_t y;           // Y index
  uint16_t s;           // stack pointer (bank $00)
  uint16_t d;           // direct page
  uint8_t db;           // data bank
  uint8_t pb;           // program bank
  uint8_t entry_kind;   // 2 after JSR, 3 after JSL, 0 after dispatch/jump
  uint8_t p;            // packed status: C Z I D X M V N from bit 0
  uint8_t flag_m;
  uint8_t flag_x;
  uint8_t flag_e;
  uint8_t flag_n;
  uint8_t flag_v;
  uint8_t flag_z;
  uint8_t flag_c;
  uint8_t flag_i;
  uint8_t flag_d;
  uint8_t open_bus;     // last byte read or written through the bus helpers
  uint8_t *wram;        // 128 KB: bank $7E at 0, $7F at $10000
  uint64_t cpu_cycles;
  uint64_t master_cycles;
  uint64_t insn_start_cycles;  // master_cycles at the start of the current block
};

// The process's one CPU state.
extern CpuState g_cpu;

// Size of WRAM in bytes.
constexpr uint32_t kWramSize = 0x20000;

void cpu_state_init(CpuState *cpu, uint8_t *wram);
void cpu_pack_flags(CpuState *cpu);
void cpu_unpack_flags(CpuState *cpu);
