// The dispatch table: every 65816 entry address that has a native body, with
// its variants by M and X, sorted by address. Computed jumps, returns to a
// pushed address and the interpreter floor's bounces find routines here.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/core/recomp.h"

struct DispatchEntry {
  uint32_t address;      // 24-bit, bit 23 clear
  RecompFn variants[4];  // index M*2 + X: M0X0, M0X1, M1X0, M1X1
  uint8_t flag;          // inline bytes the floor skips after a native call
  const char *names[4];  // the variants' names (diagnostics, checks)
};

struct GuardRecord {
  uint32_t address;  // 24-bit WRAM address with a native body
  uint32_t length;   // bytes the body was translated from
  uint32_t hash;     // FNV-1a 32-bit of those bytes at translation time
};

// Installs a table (tests, or the game's generated table). Null/0 installs
// the empty table. The table must stay alive while installed.
void dispatch_set_table(const DispatchEntry *entries, uint32_t count);
const DispatchEntry *dispatch_table(uint32_t *count);
void dispatch_set_guard_table(const GuardRecord *records, uint32_t count);
// Grows with every table (or guard table) installed: whoever remembers what
// a look-up found keeps it only while this stays the same.
extern uint32_t dispatch_generation;

// Checks a table: strictly ascending, no duplicates, every name parses to
// its entry's address and variant index, nothing in banks $7E/$7F, no
// address with bit 23 set. Returns 0 when sound, else -1 with a message.
int dispatch_check_table(const DispatchEntry *entries, uint32_t count, char *msg, size_t msg_cap);
// Parses "CODE_80B527_M0X0" or "bank_00_9634_M1X0" into the address (bit 23
// clear) and variant index. False when the name has neither form.
bool recomp_parse_name(const char *name, uint32_t *address, int *variant);

// Entry for an address (exact search, no mirror retry), or null.
const DispatchEntry *dispatch_find(uint32_t target);

uint32_t dispatch_indirect(CpuState *cpu, uint32_t target, uint16_t restore_s, uint32_t site);
bool dispatch_has_native(CpuState *cpu, uint32_t target);
// The native variant a call to `target` enters at the CPU's widths (the
// FastROM mirror tried too), or null; with `flag`, also the entry's inline
// bytes (dispatch_flag). One look-up for what a bounce needs.
RecompFn dispatch_native(CpuState *cpu, uint32_t target, uint8_t *flag);
// The same for the widths `variant` (M*2 + X) instead of the CPU's: the
// interpreter floor asks with its own register copy's widths.
RecompFn dispatch_native_variant(CpuState *cpu, uint32_t target, int variant, uint8_t *flag);
uint32_t dispatch_push_call(CpuState *cpu, uint32_t target, uint16_t site);
uint32_t dispatch_with_kind(CpuState *cpu, uint32_t target, uint8_t kind);
uint8_t dispatch_flag(uint32_t target);
bool ram_guard(CpuState *cpu, uint32_t target);
// Clears the guard report table (tests).
void ram_guard_reset_reports(void);

uint32_t fnv1a32_bytes(const uint8_t *data, size_t len);
