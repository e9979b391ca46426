// One machine per test process (the program never has more), reset before
// each test, with recording stand-ins for the picture and sound units.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/core/cpu.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"

struct RegWrite {
  uint16_t reg;
  uint8_t value;
  bool operator==(const RegWrite &o) const { return reg == o.reg && value == o.value; }
};

// What the recording stand-ins saw.
struct DeviceLog {
  std::vector<RegWrite> ppu_writes;    // reg = $21xx low byte
  std::vector<RegWrite> apu_writes;    // reg = full address
  std::vector<RegWrite> trace_writes;  // reg = full address
  int latches = 0;
  uint16_t latch_h = 0, latch_line = 0;
  uint8_t apu_out[4] = {0, 0, 0, 0};
  int apu_steps = 0;
  int apu_catch_ups = 0;
};
extern DeviceLog g_log;

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads a built image; fails the test when refused.
  void load(const std::vector<uint8_t> &image);
  Snes *m = nullptr;
};

// WRAM the process's machine runs over.
extern uint8_t g_test_wram[kWramSize];
