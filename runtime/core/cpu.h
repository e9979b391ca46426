// The recompiled CPU's state record. One instance lives for the whole
// process (g_cpu); every recompiled routine receives a pointer to it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// How the running routine was entered (CpuState::entry_kind). After a call
// the kind is also the size of the return address the call pushed.
enum : uint8_t { kEntryDirect = 0, kEntryJsr = 2, kEntryJsl = 3 };

struct CpuState {
  uint16_t a;          // accumulator (M=1: only the low byte is live)
  uint16_t x;          // X index
  uint16_t y;          // Y index
  uint16_t s;          // stack pointer (bank $00)
  uint16_t d;          // direct page
  uint8_t db;          // data bank
  uint8_t pb;          // program bank
  uint8_t entry_kind;  // kEntryJsr, kEntryJsl, or kEntryDirect after dispatch/jump
  uint8_t p;           // packed status: C Z I D X M V N from bit 0
  uint8_t flag_m;
  uint8_t flag_x;
  uint8_t flag_e;
  uint8_t flag_n;
  uint8_t flag_v;
  uint8_t flag_z;
  uint8_t flag_c;
  uint8_t flag_i;
  uint8_t flag_d;
  uint8_t open_bus;  // last byte read or written through the bus helpers
  uint8_t *wram;     // 128 KB: bank $7E at 0, $7F at $10000
  uint64_t cpu_cycles;
  uint64_t master_cycles;
  uint64_t insn_start_cycles;  // master_cycles at the start of the current block
};

// The process's one CPU state.
extern CpuState g_cpu;

// Size of WRAM in bytes.
constexpr uint32_t kWramSize = 0x20000;

void cpu_state_init(CpuState *cpu, uint8_t *wram);

// The status byte from the one-byte flags and back. Inline: the routine kit
// (REP, SEP, PHP, PLP) and every bounce between the interpreter floor and
// native code pass through them.
inline void cpu_pack_flags(CpuState *cpu) {
  cpu->p = (uint8_t)(((cpu->flag_n != 0) << 7) | ((cpu->flag_v != 0) << 6) | ((cpu->flag_m != 0) << 5) |
                     ((cpu->flag_x != 0) << 4) | ((cpu->flag_d != 0) << 3) | ((cpu->flag_i != 0) << 2) |
                     ((cpu->flag_z != 0) << 1) | (cpu->flag_c != 0));
}

inline void cpu_unpack_flags(CpuState *cpu) {
  const uint8_t p = cpu->p;
  cpu->flag_c = p & 1;
  cpu->flag_z = (p >> 1) & 1;
  cpu->flag_i = (p >> 2) & 1;
  cpu->flag_d = (p >> 3) & 1;
  cpu->flag_x = (p >> 4) & 1;
  cpu->flag_m = (p >> 5) & 1;
  cpu->flag_v = (p >> 6) & 1;
  cpu->flag_n = (p >> 7) & 1;
}

// True when every flag byte is 0 or 1, as the routine kit and the
// interpreter floor leave them (only a state put together elsewhere may hold
// other values): eight of them are tested in one word.
inline bool cpu_flags_are_bits(const CpuState *cpu) {
  static_assert(offsetof(CpuState, flag_i) - offsetof(CpuState, flag_m) == 7, "flag bytes m..i are one word");
  uint64_t w;
  memcpy(&w, &cpu->flag_m, sizeof w);
  return ((w & ~0x0101010101010101ull) | (uint64_t)(cpu->flag_d & ~1u)) == 0;
}

// cpu_pack_flags without a test per flag when the flags are 0 or 1.
inline void cpu_pack_flags_bits(CpuState *cpu) {
  if (!cpu_flags_are_bits(cpu)) {
    cpu_pack_flags(cpu);
    return;
  }
  cpu->p = (uint8_t)(cpu->flag_n << 7 | cpu->flag_v << 6 | cpu->flag_m << 5 | cpu->flag_x << 4 | cpu->flag_d << 3 |
                     cpu->flag_i << 2 | cpu->flag_z << 1 | cpu->flag_c);
}
