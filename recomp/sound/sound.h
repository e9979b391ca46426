// The sound-driver interface's routines, one declaration per native variant,
// and the helper its port exchanges share.
#pragma once
#include "runtime/core/cpu.h"
#include "runtime/core/kit.h"
#include "runtime/core/kit_alu.h"
#include "runtime/host/floor.h"

uint32_t CODE_80BE95_M0X0(CpuState *cpu);
uint32_t CODE_80BE95_M1X1(CpuState *cpu);
uint32_t CODE_80BEEC_M0X0(CpuState *cpu);
uint32_t CODE_80BEEC_M0X1(CpuState *cpu);
uint32_t CODE_80BEEC_M1X1(CpuState *cpu);
uint32_t CODE_80BF05_M0X0(CpuState *cpu);
uint32_t CODE_80BF05_M0X1(CpuState *cpu);
uint32_t CODE_80BF05_M1X1(CpuState *cpu);
uint32_t CODE_80BF2C_M0X0(CpuState *cpu);
uint32_t CODE_80BF2C_M1X1(CpuState *cpu);

// Writes `value` to APU port `port` and waits for the sound CPU's echo, as
// the game's STA port; CMP port; BNE loop does; leaves Z = C = 1, N = 0.
void sound_port_write_echoed(CpuState *cpu, uint16_t port, uint8_t value);
uint32_t CODE_80BEBA_M0X0(CpuState *cpu);
uint32_t CODE_80BEBA_M1X1(CpuState *cpu);
uint32_t CODE_80BFAE_M0X0(CpuState *cpu);
uint32_t CODE_80BFAE_M0X1(CpuState *cpu);
uint32_t CODE_80BFAE_M1X1(CpuState *cpu);
uint32_t bank_00_C08F_M0X0(CpuState *cpu);
uint32_t bank_00_C08F_M0X1(CpuState *cpu);
uint32_t bank_00_C115_M1X1(CpuState *cpu);
uint32_t bank_00_C323_M1X0(CpuState *cpu);
uint32_t bank_00_C325_M0X1(CpuState *cpu);
uint32_t bank_00_C325_M1X0(CpuState *cpu);
uint32_t bank_00_C325_M1X1(CpuState *cpu);
uint32_t bank_00_C32E_M0X1(CpuState *cpu);
uint32_t bank_00_C32E_M1X1(CpuState *cpu);
uint32_t bank_00_C330_M1X1(CpuState *cpu);

// AND #imm / ORA #imm at the accumulator's width (the operand's high byte
// is not part of the instruction with 8-bit A).
inline void sound_and_imm(CpuState *cpu, uint16_t v) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a & v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a & v));
}
inline void sound_ora_imm(CpuState *cpu, uint16_t v) {
  if (cpu->flag_m) rk_set_a8(cpu, (uint8_t)(cpu->a | v));
  else rk_set_a16(cpu, (uint16_t)(cpu->a | v));
}
// TCD: the direct page from all 16 bits of A.
inline void sound_tcd(CpuState *cpu) {
  cpu->d = cpu->a;
  rk_nz16(cpu, cpu->d);
}

uint32_t CODE_80BF3A_M0X0(CpuState *cpu);
uint32_t CODE_80BF3A_M1X1(CpuState *cpu);
uint32_t CODE_80BF76_M0X0(CpuState *cpu);
uint32_t CODE_80BF76_M0X1(CpuState *cpu);
uint32_t CODE_80BF76_M1X1(CpuState *cpu);
uint32_t CODE_80C035_M0X0(CpuState *cpu);
uint32_t CODE_80C035_M1X1(CpuState *cpu);
uint32_t CODE_80C048_M0X0(CpuState *cpu);
uint32_t CODE_80C048_M1X1(CpuState *cpu);
uint32_t bank_00_C0DB_M1X1(CpuState *cpu);
uint32_t CODE_80C14F_M0X0(CpuState *cpu);
uint32_t bank_00_C19C_M0X1(CpuState *cpu);
uint32_t bank_00_C1F2_M1X1(CpuState *cpu);

// The prologue of an entry that asks the interpreter target list first:
// a listed routine runs whole in the interpreter inside this frame.
#define SOUND_ENTER_LISTED(name, pc24, cycles)                                                      \
  RkFrame rk_f_;                                                                                    \
  uint32_t rk_code_ = 0;                                                                            \
  if (rk_prologue(cpu, &rk_f_, (name), (pc24)&0x7FFFFF, &rk_code_)) return rk_code_;                \
  if (interp_target_listed(pc24)) {                                                                 \
    recomp_leave();                                                                                 \
    return bridge_scoped(cpu, (pc24), (pc24)&0xFFFF, rk_f_.entry_s, rk_f_.entry_kind == 3 ? 3 : 2); \
  }                                                                                                 \
  if (rk_block(cpu, (pc24)&0x7FFFFF, (cycles), &rk_code_)) return rk_code_

uint32_t bank_00_C260_M0X0(CpuState *cpu);
uint32_t bank_00_C260_M1X1(CpuState *cpu);
uint32_t bank_00_C2F4_M0X0(CpuState *cpu);
