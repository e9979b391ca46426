// The doors between recompiled routines and the interpreter floor. The
// bridges of the routine contract (bridge_call, bridge_enter, ...) are
// declared in runtime/core/recomp.h; this header adds the game bridge's two
// entries and the installer.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// Runs from `start` until a stop address (or the cap, or a return out of
// `scope_s`); returns the floor's result unchanged.
int32_t interp_run_at(CpuState *cpu, uint32_t start, uint16_t scope_s, const uint32_t *stops, int count);
// Runs a routine entered like an interrupt handler: the run ends at its RTI.
uint32_t bridge_bounce(CpuState *cpu, uint32_t address);
// Makes the floor-backed bridges the ones the contract calls.
void bridges_install(void);
// Frame-start reset of everything a bridge or an abandoned frame can leave
// behind (floor depth, interp_active, scope, bounce level, base frame, bail,
// pending APU time).
void bridges_frame_reset(void);
