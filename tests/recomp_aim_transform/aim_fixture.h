// The canary-WRAM fixture of the transform and distance tests: the emulated
// machine behind the register accesses (the divider and the PPU multiplier
// answer from what was written), the tables of aim_cart.h on the
// cartridge, and an object page at D.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "recomp/object_aiming/aim_transform.h"
#include "tests/recomp_aim_transform/aim_cart.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace aim_test {

constexpr uint16_t kPlayer = 0x0500;

class AimFixture : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    aim_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    snapshot();
  }

  // Native registers at the given widths with D = the page, DB = $81.
  void on_page(int m, int x, uint16_t page = kPlayer) {
    native(m, x);
    cpu->d = page;
    cpu->db = 0x81;
    bridges.clear();
  }

  uint16_t field(uint8_t off) const { return w16((uint32_t)cpu->d + off); }
  void set_field(uint8_t off, uint16_t v) { set16((uint32_t)cpu->d + off, v); }

  // The PCs where the interpreter was to go on, in order.
  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e') out.push_back(e.target & 0x7FFFFF);
    return out;
  }
  // The targets of the interpreted calls, in order.
  std::vector<uint32_t> calls() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'c') out.push_back(e.target & 0x7FFFFF);
    return out;
  }

  // The row of direction d: its weight, the byte tested against $B5 (the x
  // divisor) and the y divisor.
  void direction_row(int d, uint16_t weight, uint8_t x_byte, uint8_t y_byte) {
    rom_word(0x819912 + 2 * d, weight);
    rom_put(0x8CCE01 + 16 * d, {x_byte});
    rom_put(0x8CCD01 + 16 * d, {y_byte});
  }
};

}  // namespace aim_test
