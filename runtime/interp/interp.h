// The 65816 interpreter core: one instruction per interp_step against an
// instance that reaches memory only through its owner's callbacks. It knows
// nothing of the SNES memory map or of the master clock; the owner decides
// how many steps to run and turns the returned CPU cycles into its own time.
// Several instances may live side by side (the interpreter floor, the SA-1,
// the password routines); the only shared value is interp_pc.
#pragma once
#include <cstddef>
#include <cstdint>

// One bus read of the byte at a 24-bit address (bank * 65536 + offset).
typedef uint8_t (*InterpRead8Fn)(void *user_data, uint32_t addr);
// One bus write.
typedef void (*InterpWrite8Fn)(void *user_data, uint32_t addr, uint8_t value);
// Optional: serve a whole 16-bit read (bytes at `lo` and `hi`). Returning
// false makes the core fall back to two read8 calls, low byte first.
typedef bool (*InterpRead16Fn)(void *user_data, uint32_t lo, uint32_t hi, uint16_t *out);
// Optional: serve a whole 16-bit write. `rmw` is 1 for the write-back of a
// read-modify-write instruction, 0 for a store. Returning false makes the
// core write the two bytes with write8 (low first for a store, high first
// for a write-back).
typedef bool (*InterpWrite16Fn)(void *user_data, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw);

struct InterpCpu {
  void *user_data;  // first argument of every callback
  InterpRead8Fn read8;
  InterpWrite8Fn write8;
  InterpRead16Fn read16;    // may be null
  InterpWrite16Fn write16;  // may be null
  uint16_t a, x, y, s, pc, d;
  uint8_t pb, db;
  // Flags unpacked, one byte each, 0 or 1.
  uint8_t flag_c, flag_z, flag_v, flag_n, flag_i, flag_d, flag_x, flag_m, flag_e;
  uint8_t irq_pending;  // set by the owner; cleared when the IRQ is taken
  uint8_t nmi_pending;  // set by the owner; cleared when the NMI is taken
  uint8_t waiting;      // set by WAI
  uint8_t stopped;      // set by STP
  uint8_t brk_ignore;   // 1: BRK ($00) does nothing but advance pc by one
  uint8_t cycles;       // cycles of the current step
};

// Size of the register block that a save state holds for one instance:
// a, x, y, s, pc, d (16-bit little-endian), pb, db, the nine flags,
// irq_pending, nmi_pending, waiting, stopped, brk_ignore (one byte each).
constexpr size_t kInterpRegBlockSize = 28;

// pb * 65536 + address of the opcode most recently fetched by any instance.
extern uint32_t interp_pc;

// A new zeroed instance (brk_ignore = 1, no 16-bit callbacks), or null when
// memory is exhausted. Free it with interp_cpu_free.
InterpCpu *interp_cpu_new(void *user_data, InterpRead8Fn read8, InterpWrite8Fn write8);
void interp_cpu_free(InterpCpu *cpu);

// Power-on state: emulation mode, 8-bit registers, IRQs masked, s = $0100,
// pc from the reset vector at $00:FFFC (two read8 calls). Keeps brk_ignore.
void interp_cpu_reset(InterpCpu *cpu);

// Stores `value` in brk_ignore; a null instance is ignored.
void interp_set_brk_ignore(InterpCpu *cpu, uint8_t value);

// The save-state visitor is any record whose first member is this transfer
// operation; it copies `length` bytes out of or into `bytes` as its
// direction says.
typedef int (*InterpVisitFn)(void *visitor, void *bytes, size_t length);

// Passes the 28-byte register block to the visitor in one call and returns
// that call's result; saves or restores, as the visitor's direction says.
int interp_cpu_serialize(InterpCpu *cpu, void *visitor);

// The packed status byte P (N V M X D I Z C from bit 7 down) and its
// application as PLP applies it (emulation-mode and index-width rules).
uint8_t interp_get_p(const InterpCpu *cpu);
void interp_set_p(InterpCpu *cpu, uint8_t p);

// A program's rule on PEA operands, for code that relies on one: called with
// the operand before the push, it may change the instance's registers. One
// rule serves every instance; none is registered at start (PEA only pushes).
typedef void (*InterpPeaRule)(InterpCpu *cpu, uint16_t operand);
extern InterpPeaRule g_interp_pea_rule;
void interp_set_pea_rule(InterpPeaRule rule);

// Runs one step: an instruction, an interrupt entry or one cycle of idling
// in WAI or STP. Returns the CPU cycles it took (at least 1).
int interp_step(InterpCpu *cpu);
