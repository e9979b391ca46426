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
  Apu *apu;  // the bus
  uint8_t a, x, y, sp;
  uint16_t pc;
  uint8_t c, z, v, n, i, h, p, b;  // flags, 0 or 1
  uint8_t halted;                  // set by SLEEP / STOP
  uint8_t cycles;                  // cycle count of the instruction just executed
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
// A loop a sound program polls a CPU-to-APU port in until the main CPU
// writes the value it waits for (direct page 0, plain memory, no trace):
//   "CMP $F4-$F7,#imm" / "BNE|BEQ"  (the boot program's wait for $CC)
//   "MOV A,$F4-$F7" / "CMP A,#imm" / "BNE|BEQ"
//   "CMP A|X|Y,$F4-$F7" / "BNE|BEQ"
//   "MOV A|X|Y,$F4-$F7" / "BNE|BEQ"
// each with the branch back to the loop's first instruction. Within one
// catch-up the main CPU does not run, so until the next queued write falls
// due every pass reads the same value and leaves the same registers.
struct SpcPortWait {
  uint16_t start;     // the loop's first instruction
  uint16_t at[3];     // each instruction's address
  uint8_t cyc[3];     // each instruction's cycles (the branch taken)
  uint8_t kind[3];    // what each instruction does (spc700.cpp)
  uint8_t count;      // instructions in the loop (2 or 3)
  uint8_t phase;      // index of the instruction at PC
  uint8_t len;        // bytes of the loop
  uint8_t pass;       // cycles of one pass
  uint8_t port;       // 0-3
  uint8_t reg;        // 0 A, 1 X, 2 Y: the register loaded or compared
  uint8_t imm;        // the immediate compared with
  uint8_t stay_on_z;  // 1 for BEQ: the loop goes round while Z is set
  uint8_t code[6];    // the loop's bytes
  uint8_t in_rom;     // read from the boot ROM (visible then)
};
// True when PC lies on such a loop (at any of its instructions). `w` holds
// the loop found last time (len 0: none) and is reused while its bytes are
// unchanged, else decoded afresh.
bool spc_port_wait_find(Spc *spc, SpcPortWait *w);
// Executes the loop's instructions that start within `bound` steps, the
// first `start` steps from now (the rest of the instruction in flight;
// start < bound), the port holding `value` throughout: whole passes after
// the first change nothing but the time and the instruction counts and are
// taken at once. Returns the step at which the last instruction executed
// ends (>= bound), or 0 with nothing changed when a branch in that stretch
// would leave the loop.
uint64_t spc_port_wait_run(Spc *spc, const SpcPortWait *w, uint8_t value, uint64_t start, uint64_t bound);
void spc_serialize(Spc *spc, ApuVisitFn visit, void *ctx);

// Packed status: N V P B H I Z C from bit 7 down.
uint8_t spc_get_psw(const Spc *spc);
void spc_set_psw(Spc *spc, uint8_t psw);

// Base cycle count of each opcode (a taken branch adds 2).
extern const uint8_t kSpcCycles[256];

// Diagnostics: one counter per SPC700 address, bumped by the APU for every
// instruction it starts (also while halted).
extern uint64_t spc_pc_counts[65536];
