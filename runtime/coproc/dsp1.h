// DSP-1 (NEC uPD77C25 running the DSP-1 mask program): the record shared by
// the firmware interpreter and the built-in command mode, and the pieces each
// half exposes to the other and to tests. The cartridge sees only the
// operations declared in coproc.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/coproc/coproc.h"

constexpr uint32_t kDsp1ClockHz = 7600000;
constexpr uint32_t kMasterClockHz = 21477272;
constexpr size_t kDsp1FirmwareSize = 8192;
constexpr size_t kDsp1CoreBlockSize = 76;
constexpr size_t kDsp1BuiltinBlockSize = 104;

// Flags of one accumulator.
struct Dsp1AccFlags {
  uint8_t ov0, ov1, z, c, s0, s1;
};

// The view state that commands 0x02, 0x06 and 0x0A share.
struct Dsp1View {
  int16_t s1, c1, s2, c2, ux, uy, uz, ox, oy, oz, lm, le, ls, zm, ze, wl, im, ie;
  uint8_t valid;
};

enum Dsp1HleState : uint8_t { kHleCommand = 0, kHleInput = 1, kHleOutput = 2, kHleStopped = 3 };

// Built-in mode state (saved as a 104-byte block).
struct Dsp1Builtin {
  Dsp1View view;
  int16_t in[7];
  int16_t out[4];
  uint8_t state;
  uint8_t command;
  uint8_t in_count, out_count;
  uint8_t in_index, out_index;
  uint8_t written;  // a byte was written while outputs were read
  uint8_t stopped_command;
  uint32_t busy;         // DSP cycles until RQM rises
  int16_t saved[7];      // inputs of the last command 0x02
  uint64_t last_access;  // last_time at the previous data access
  uint8_t access_seen;
};

// One entry of the ring of recent host accesses (built-in mode diagnostics).
struct Dsp1Access {
  uint64_t time;
  uint8_t value, write, status, state, command, in_index, out_index;
};

struct Dsp1 {
  uint32_t prog[2048];  // 24-bit program words
  uint16_t data_rom[1024];
  uint16_t ram[256];
  // Core registers.
  uint16_t stack[16];
  uint16_t pc, rp, dp;
  uint8_t sp;
  uint16_t si, so, k, l, m, n, a, b, tr, trb, dr;
  // Status flags (0 or 1).
  uint8_t p0, p1, ei, sic, soc, drc, dma, drs, usf0, usf1, rqm, siak, soak;
  Dsp1AccFlags fa, fb;
  uint32_t firmware_loaded, builtin_mode;
  uint32_t guard;      // a catch-up is running
  uint64_t last_time;  // master time the chip has been brought to
  uint32_t remainder;  // fraction of a DSP cycle carried between catch-ups
  int64_t budget;      // DSP cycles owed to the interpreter
  uint64_t executed;   // instructions executed
  // Timing trace (firmware mode).
  uint64_t trace_mark;
  uint8_t trace_command;
  uint16_t trace_stage;
  uint16_t trace_words[7];
  uint8_t trace_count;
  // Built-in mode.
  Dsp1Builtin hle;
  Dsp1Access access_ring[32];
  uint64_t access_count;
};

// Loads one firmware image file; 1 on success (messages as the loader prints them).
int dsp1_load_firmware_file(Dsp1 *dsp, const char *path);
// Clears the core registers, status and accumulator flags.
void dsp1_clear_core(Dsp1 *dsp);
// Executes one instruction of the loaded program.
void dsp1_step(Dsp1 *dsp);
// The 16-bit status register as an instruction reads it.
uint16_t dsp1_status_word(const Dsp1 *dsp);
// The host's status byte (the status register's high byte).
uint8_t dsp1_status_byte(const Dsp1 *dsp);

// ---- Built-in mode ------------------------------------------------------------
void dsp1_hle_reset(Dsp1 *dsp);
uint8_t dsp1_hle_read(Dsp1 *dsp);
void dsp1_hle_write(Dsp1 *dsp, uint8_t value);
// The busy count runs down with DSP cycles; RQM rises when it reaches 0.
void dsp1_hle_advance(Dsp1 *dsp, uint64_t cycles);

// ---- Built-in commands and fixed-point helpers ---------------------------------
// Input and output word counts of a command; false for an unknown command.
bool dsp1_command_counts(uint8_t command, int *inputs, int *outputs);
// Runs one command; false when it fails (the DSP-1 then stops).
bool dsp1_compute(Dsp1View *view, uint8_t command, const int16_t *in, int16_t *out);
int16_t dsp1_mul15(int16_t a, int16_t b);
int16_t dsp1_sin16(int16_t a);
int16_t dsp1_cos16(int16_t a);
void dsp1_norm16(int16_t v, int16_t *mantissa, int *shift);
void dsp1_norm32(int32_t v, int16_t *mantissa, int *shift);
int16_t dsp1_denorm(int16_t m, int e);
void dsp1_reciprocal(int16_t c, int e, int16_t *coefficient, int *exponent);
uint32_t dsp1_sqrt_table(uint32_t t);
