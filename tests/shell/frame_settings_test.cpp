// The gameplay settings follow a change made while the game runs (the
// in-game menu writes the settings record directly): the shell's settings
// source is read again at every apply, which the main loop runs every turn.
#include <gtest/gtest.h>

#include <vector>

#include "app/config/config.h"
#include "app/shell/shell.h"
#include "port/bridge/game_bridge.h"
#include "port/bridge/game_hooks.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/support/boot_cart.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"

namespace {

TEST(FrameSettings, UnhookedDebugCodeFollowsTheSettingFromTheNextApply) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  skeleton::put_reset(cart, {0xE2, 0x30}, skeleton::kKeepBank);  // native mode, SEP #$30, the idle loop
  cart.put(0x8080E0, {0x40});                                    // vertical blank: RTI
  ASSERT_EQ(boot_synthetic_cart(cart.build()), 1);

  const NativeConfig kept = native_config;
  gameplay_set_settings_source(read_gameplay_settings);
  const uint16_t pads[4] = {0, 0, 0, 0};
  native_config.debug_unhooked_code = 0;
  apply_gameplay_options();
  run_frame(pads, 1, 0);
  EXPECT_EQ(g_cpu.wram[0x1D854], 0);
  native_config.debug_unhooked_code = 1;  // changed while the game runs
  apply_gameplay_options();
  run_frame(pads, 1, 0);
  EXPECT_EQ(g_cpu.wram[0x1D854], 1);
  EXPECT_EQ(g_cpu.wram[0x1D858], 1);
  native_config = kept;
  apply_gameplay_options();
  gameplay_set_settings_source(nullptr);
}

}  // namespace
