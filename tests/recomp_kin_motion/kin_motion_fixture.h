// The canary-WRAM fixture of the pitch, facing, velocity and height-step
// tests: the emulated machine behind the register accesses (the PPU
// multiplier answers from the factors written), the tables of
// kin_motion_cart.h on the cartridge, and an object page at D.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "recomp/kinematics/kin_motion.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_kin_motion/kin_motion_cart.h"

namespace kin_motion_test {

namespace kc = kin_motion_cart;

constexpr uint16_t kPlayer = 0x0500;
constexpr uint16_t kBall = 0x0400;
constexpr uint16_t kProbe = 0x1B90;

class MotionFixture : public MachineGameTest {
 protected:
  void SetUp() override {
    MachineGameTest::SetUp();
    kc::put_all([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    snapshot();
  }

  // Native registers at the given widths with D = the page.
  void on_page(int m, int x, uint16_t page) {
    native(m, x);
    cpu->d = page;
  }

  // Word and byte of the page at D.
  uint16_t field(uint8_t off) const { return w16((uint32_t)cpu->d + off); }
  uint8_t field8(uint8_t off) const { return w8((uint32_t)cpu->d + off); }
  void set_field(uint16_t page, uint8_t off, uint16_t v) { set16((uint32_t)page + off, v); }

  // The PCs where the interpreter was to go on, in order.
  std::vector<uint32_t> hand_overs() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e') out.push_back(e.target & 0xFFFFFF);
    return out;
  }
};

}  // namespace kin_motion_test
