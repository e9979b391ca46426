// The interpreter floor: runs the game's 65816 code in the interpreter
// wherever no native routine covers it, bouncing back into native routines
// at every call that has one, and advancing the machine clock as it goes.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"
#include "runtime/interp/interp.h"

// Pre-opcode hook: called before the instruction at a registered address.
typedef void (*InterpHookFn)(CpuState *cpu, uint32_t pc);
constexpr int kInterpHookMax = 192;
constexpr int kBounceDenyMax = 16;

// Runs the floor from `start` (24-bit). Results: 0 step cap, 1 the run ended
// by itself, n >= 2 a bounced native call returned n - 1 >= 2 in a nested run.
int32_t interp_floor(CpuState *cpu, uint32_t start, uint16_t scope_s, uint32_t *first_cell, uint32_t *exit_cell,
                     bool recount, const uint32_t *stops, int stop_count, bool bounce_mode);

// A null callback empties the table.
void interp_hook_add(uint32_t address, InterpHookFn fn);
// From inside a hook: continue at `address` once the hook returns.
void interp_request(uint32_t address);
void interp_stats_clear(void);
bool interp_target_listed(uint32_t address);
void interp_targets_load(void);
// The routine address a target variable (ORVIK_LLE_INTERP_TARGET,
// ORVIK_WLOG_INTERP_TARGET) names: hexadecimal, its low 24 bits; a text not
// taken as written is named once on a line tagged `tag`.
uint32_t interp_target_variable(const char *tag, const char *name, const char *text);
void bounce_deny_set(const uint32_t *addresses, int count);
void interp_copy_back(const InterpCpu *in, CpuState *cpu);
void interp_flush_pending(CpuState *cpu);

// The instance's bus callbacks (user data: the CpuState).
uint8_t interp_bus_read8(void *user, uint32_t addr);
void interp_bus_write8(void *user, uint32_t addr, uint8_t value);
bool interp_bus_read16(void *user, uint32_t lo, uint32_t hi, uint16_t *out);
bool interp_bus_write16(void *user, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw);

// Pending APU time in master cycles (reset at every frame start).
extern uint64_t interp_pending_apu;
// Step cap in force (read once from ORVIK_INTERP_STEP_CAP).
int32_t interp_step_cap(void);
// Forgets every cached switch, the target list and the tables (tests only).
void interp_floor_reset_for_tests(void);

// Access statistics of the floor's accesses that take the bus (registers,
// battery RAM, coprocessor windows; ROM and WRAM on direct pages are not
// counted).
struct InterpStats {
  uint64_t volatile_reads;
  uint64_t volatile_changes;
  uint64_t writes;
};
const InterpStats *interp_stats(void);
