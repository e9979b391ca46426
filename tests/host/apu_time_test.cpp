// The APU's clock against the frames: a cartridge whose vertical blank talks
// to the sound CPU through the ports all frame long must not drive the APU
// ahead of the frames' worth of sound-CPU time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "runtime/apu/apu.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/support/boot_cart.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/row_names.h"

namespace {

// Reset: native mode, S = $01AF, to the idle loop. Vertical blank: 200 times
// write port 0, read port 1 and idle about 450 master cycles (a port access
// every few hundred cycles, about a quarter of the frame in all), then RTI.
std::vector<uint8_t> build_cart(bool talk) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  skeleton::put_reset(cart, {0xE2, 0x30}, skeleton::kKeepBank);  // native mode, SEP #$30, the idle loop
  std::vector<uint8_t> vblank = {0xE2, 0x30, 0xA2, 0xC8};        // SEP #$30; LDX #200
  const size_t loop = vblank.size();
  if (talk) {
    for (uint8_t b : {0x8E, 0x40, 0x21, 0xAD, 0x41, 0x21}) vblank.push_back(b);  // STX $2140; LDA $2141
  } else {
    for (uint8_t b : {0x8E, 0x00, 0x10, 0xAD, 0x01, 0x10}) vblank.push_back(b);  // STX $1000; LDA $1001
  }
  for (int i = 0; i < 20; i++) vblank.push_back(0xEA);  // NOP
  vblank.push_back(0xCA);                               // DEX
  vblank.push_back(0xD0);                               // BNE loop
  vblank.push_back((uint8_t)(loop - (vblank.size() + 1)));
  vblank.push_back(0x40);  // RTI
  cart.put(0x8080E0, vblank.data(), vblank.size());
  return cart.build();
}

class ApuTime : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    plat_setenv("ORVIK_LLE_BOUNCE", "1");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    rom = build_cart(GetParam());
    ASSERT_EQ(boot_synthetic_cart(rom), 1);
  }
  void TearDown() override {
    plat_setenv("ORVIK_LLE_BOUNCE", "0");
    plat_env_reset_cache();
  }
  void frames(int n) {
    const uint16_t pads[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; i++) run_frame(pads, 1, 0);
  }
  std::vector<uint8_t> rom;
};

// After the first frame the APU's clock advances by exactly 17,088 cycles a
// frame (within one instruction) while the game talks to the sound CPU. A
// game that never touches the ports leaves the APU to the time its code
// takes, never more.
TEST_P(ApuTime, ClockKeepsToTheFrames) {
  frames(1);
  const uint64_t start = g_snes->apu->clock;
  const int n = 60;
  frames(n);
  const int64_t ran = (int64_t)(g_snes->apu->clock - start);
  if (GetParam()) {
    EXPECT_NEAR((double)ran, (double)n * kApuCyclesPerFrame, 14.0);
  } else {
    EXPECT_GT(ran, 0);
    EXPECT_LE(ran, (int64_t)n * kApuCyclesPerFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(Ports, ApuTime, ::testing::Values(true, false), [](const ::testing::TestParamInfo<bool> &i) {
  return std::string(i.param ? "talks_to_the_ports" : "never_touches_the_ports");
});

}  // namespace
