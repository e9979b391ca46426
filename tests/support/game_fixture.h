// Test fixture for recompiled game routines.
//
// - WRAM (128 KB) is filled with a canary byte and snapshotted, so a test can
//   list every byte a routine changed and catch stray writes and byte/word
//   slips (`changes()`, `expect_changes_within()`).
// - A synthetic LoROM cartridge (4 MB of zeros) holds just the tables a
//   routine reads (`rom_put`, `rom_word`); banks $00-$7D/$80-$FF map
//   $8000-$FFFF onto it.
// - The register window $2000-$5FFF is a recording device: every read and
//   write is logged in order (`regs`); reads return `reg_value[]` unless a
//   hook answers. `forward_to()` passes register accesses on to another
//   device record (the emulated machine's) while still recording; the
//   cartridge stays the fixture's.
// - bridge_call and bridge_enter are recorded (`bridges`); an interpreted
//   callee's effect can be supplied per target (`callee_effect`).
//
// Plain C++ with gtest; depends only on rt_core and platform.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"

struct RegAccess {
  char kind;  // 'r' or 'w'
  uint16_t addr;
  uint8_t value;
  bool operator==(const RegAccess &o) const { return kind == o.kind && addr == o.addr && value == o.value; }
};
std::ostream &operator<<(std::ostream &os, const RegAccess &r);

struct BridgeEvent {
  char kind;        // 'c' bridge_call, 'e' bridge_enter (hand-over), 's' bridge_scoped (a whole routine)
  uint32_t target;  // 24-bit
  uint32_t site;
  int size;          // call, scoped: 2 or 3; enter: the entry kind
  uint16_t entry_s;  // enter: the routine's entry S; call: S before the bridge
  uint8_t m, x;
  uint16_t a, xr, y, d, s;
  uint8_t db, p;
};

struct WramChange {
  uint32_t offset;
  uint8_t before, after;
};

struct WramRange {
  uint32_t first, last;  // inclusive WRAM offsets
};

class GameFixture : public ::testing::Test {
 public:
  static constexpr uint8_t kCanary = 0xA5;
  static constexpr uint16_t kStartS = 0x01AF;

 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // CPU presets: native mode, D = 0, DB = $81, PB = $80, S = $01AF, I set.
  void native(int m, int x);
  void set_widths(int m, int x);

  // Calls a routine as a JSL from $80:9000 / a JSR from $80:9000 would, or
  // enters it like an interrupt (P, return $80:80D4, bank pushed).
  uint32_t call_long(RecompFn fn);
  uint32_t call_near(RecompFn fn);
  uint32_t call_interrupt(RecompFn fn);

  // ROM (LoROM, banks $00-$7D and $80-$FF at $8000-$FFFF).
  void rom_put(uint32_t addr24, std::initializer_list<uint8_t> bytes);
  void rom_put(uint32_t addr24, const std::vector<uint8_t> &bytes);
  void rom_word(uint32_t addr24, uint16_t value);

  // WRAM access (offsets: bank $7E at 0, $7F at $10000).
  uint8_t w8(uint32_t off) const { return wram[off]; }
  uint16_t w16(uint32_t off) const { return (uint16_t)(wram[off] | wram[off + 1] << 8); }
  void set8(uint32_t off, uint8_t v) { wram[off] = v; }
  void set16(uint32_t off, uint16_t v) {
    wram[off] = (uint8_t)v;
    wram[off + 1] = (uint8_t)(v >> 8);
  }
  void fill(uint32_t first, uint32_t last, uint8_t v);

  // Takes the reference for `changes()` (SetUp takes one after the canary fill).
  void snapshot();
  // Bytes that differ from the snapshot, outside the stack zone.
  std::vector<WramChange> changes() const;
  // Fails for every changed byte outside `allowed`.
  void expect_changes_within(std::initializer_list<WramRange> allowed) const;
  // True when every byte of the range holds v.
  bool all_bytes(uint32_t first, uint32_t last, uint8_t v) const;
  // True when no byte of the range differs from the snapshot.
  bool unchanged(uint32_t first, uint32_t last) const;

  // Register log helpers.
  std::vector<RegAccess> writes() const;
  std::vector<RegAccess> writes_in(uint16_t first, uint16_t last) const;
  uint8_t last_write(uint16_t addr, uint8_t missing = 0xEE) const;
  int count_writes(uint16_t addr) const;

  // Passes register accesses to `inner` (recorded all the same).
  void forward_to(BusDevices *inner);

  // Makes the bridge recorders the bridges again (after something else,
  // such as the machine's start-up, installed its own).
  void install_recorders();

  // Stops a routine that loops forever: at the `pass`-th start of the named
  // block (site with bit 23 clear) the preamble bails out, and the routine
  // returns a bail code.
  void stop_at_block(uint32_t site, int pass = 1);
  // Called at the start of every block while stop_at_block is armed
  // (before the stop check).
  std::function<void(uint32_t site)> on_block;

  CpuState *cpu = &g_cpu;
  std::vector<uint8_t> wram;
  std::vector<uint8_t> before;
  std::vector<uint8_t> rom;
  WramRange stack_zone{0x0180, 0x01AF};

  std::vector<RegAccess> regs;
  uint8_t reg_value[0x4000];                                     // what reads of $2000-$5FFF return
  std::function<bool(uint16_t addr, uint8_t *value)> read_hook;  // answers a read first

  std::vector<BridgeEvent> bridges;
  std::map<uint32_t, std::function<void(CpuState *)>> callee_effect;  // by 24-bit target

  BusDevices dev{};
  BusDevices *inner = nullptr;

  // Device and bridge trampolines (one fixture instance at a time).
  static GameFixture *current;
  uint32_t stop_site = 0xFFFFFFFF;
  int stop_pass = 0;
};
