// SPC700: the sound CPU inside the APU. Each instruction executes whole on
// its first cycle; the APU then idles for the rest of its cycle count.
#pragma once
#include <cstddef>
#include <cstdint>

struct Apu;

// Save-state visit: called once per block with a pointer into the state; the
// visitor copies bytes out (save), in (load) or only counts them.
typedef void (*ApuVisitFn)(void *ctx, void *bytes, size_t len);

struct Spc {
  Apu *apu;          // the bus
  uint8_t a, x, y, sp;
  uint16_t pc;
  uint8_t c, z, v, n, i, h, p, b;  // flags, 0 or 1
  uint8_t halted;    // set by SLEEP / STOP
  uint8_t cycles;    // cycle count of the instruction just executed
};

// Size of the SPC700 save-state block.
constexpr size_t kSpcStateSize = 15;

Spc *spc_new(Apu *apu);
void spc_free(Spc *spc);
void spc_reset(Spc *spc);
// Executes one instruction (or idles when halted); returns its cycle count.
uint8_t spc_step(Spc *spc);
// Runs instructions of a core that is not halted back to back from an
// instruction start while each ends within `budget` APU steps, moving the
// APU's clock and sample phase to each next start (the caller makes sure no
// sample, port write or end of stepping falls inside). Stops at the budget or
// a halt with 0, or returns the cycle count of an instruction that would pass
// the budget: it has executed and the caller accounts for its steps.
// *advanced gets the steps accounted here.
uint8_t spc_run(Spc *spc, uint32_t budget, uint32_t *advanced);
// Opcode dispatch (spc_step calls it after the fetch).
void spc_execute(Spc *spc, uint8_t opcode);
// Cycles of the instruction at PC when it is a branch to itself ("BRA $",
// the loop a sound program idles in), read from plain memory: it changes
// nothing but the time, so a run of them can be taken at once. 0 for any
// other instruction, and while the instruction trace is on.
uint8_t spc_idle_loop_cycles(Spc *spc);
// The loop a sound program waits for a timer in, "MOV A/X/Y,$FD-$FF" then
// "BEQ" back to it (direct page 0, plain memory, no trace): returns the
// timer (0-2) and sets *pass_cycles to one pass's cycles; -1 otherwise.
int spc_timer_wait_loop(Spc *spc, uint8_t *pass_cycles);
// Takes `passes` passes of that loop that all read 0: the register and flags
// as the reads leave them, and the instruction counts.
void spc_timer_wait_passes(Spc *spc, uint64_t passes);
void spc_serialize(Spc *spc, ApuVisitFn visit, void *ctx);

// Packed status: N V P B H I Z C from bit 7 down.
uint8_t spc_get_psw(const Spc *spc);
void spc_set_psw(Spc *spc, uint8_t psw);

// Base cycle count of each opcode (a taken branch adds 2).
extern const uint8_t kSpcCycles[256];

// Diagnostics: one counter per SPC700 address, bumped by the APU for every
// instruction it starts (also while halted).
extern uint64_t spc_pc_counts[65536];
