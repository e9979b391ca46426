// The kernel's pad update $80:8604 as bytes on a synthetic cartridge, and
// the CPU state both pad-update benchmarks start it from.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// $80:8604: SEP #$20; REP #$10; wait while HVBJOY bit 0; REP #$20; LDX #6;
// per pad: held, newly pressed, cleared for a non-standard pad; then the OR.
inline constexpr uint8_t kPadUpdate[] = {
    0xE2, 0x20, 0xC2, 0x10, 0xAD, 0x12, 0x42, 0x4A, 0xB0, 0xFA, 0xC2, 0x20, 0xA2, 0x06, 0x00, 0xB5, 0x20, 0x49,
    0xFF, 0xFF, 0xB4, 0x10, 0x94, 0x20, 0x35, 0x20, 0x95, 0x28, 0x98, 0x29, 0x0F, 0x00, 0xF0, 0x04, 0x74, 0x20,
    0x74, 0x28, 0xCA, 0xCA, 0x10, 0xE5, 0xA5, 0x28, 0x05, 0x2A, 0x05, 0x2C, 0x05, 0x2E, 0x85, 0xF8, 0x6B};

// Native mode, 16-bit registers, direct page 0, S = $01AF, the given data
// bank, and four raw pad words at $0010.
inline void pad_update_preset(CpuState *cpu, uint8_t db) {
  cpu->flag_e = 0;
  cpu->flag_m = 0;
  cpu->flag_x = 0;
  cpu->d = 0;
  cpu->db = db;
  cpu->pb = 0x80;
  cpu->s = 0x01AF;
  for (int i = 0; i < 4; i++) {
    cpu->wram[0x10 + 2 * i] = (uint8_t)(0x40 << i);
    cpu->wram[0x11 + 2 * i] = (uint8_t)(0x10 * i);
  }
  cpu_pack_flags(cpu);
}
