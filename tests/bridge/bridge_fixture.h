// A machine over a 2 MB LoROM image with a NOP at every hooked game address,
// the bridge's services replaced by recorders, and the gameplay state reset.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/bridge_services.h"
#include "port/bridge/game_bridge.h"
#include "port/saves/save_envelope.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"

// What the recording services saw.
struct ServiceLog {
  std::vector<uint32_t> replay;    // ws_object_cache_step addresses
  std::vector<uint32_t> resource;  // stadium_resource_hook addresses
  std::vector<uint32_t> scene;     // stadium_scene_hook addresses
  std::vector<uint32_t> trace;     // stadium_trace_event addresses
  bool any_profile = false;
  bool trace_open = false;
  bool scene_ok = true;
  bool restore_ok = true;
  bool netplay_running = false;
  bool profile = false;  // stadium_profile_for answers a profile
  int32_t hd_key = -2;
  uint32_t hd_generation = 0;
  int clear_all = 0, checkpoint_reset = 0, invalidate = 0, password_context = 0;
};
extern ServiceLog g_log;

void install_recorders(void);

class BridgeFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // More bytes for the cartridge before it is built (a test's own data).
  virtual void add_to_cart(CartBuilder &) {}
  // Runs the interpreter from `address` over one instruction.
  int32_t interpret_one(uint32_t address);
  // The settings the shell would hand over, and an apply with them.
  void apply(const GameplaySettings &settings);
  uint16_t word(uint32_t a) const { return (uint16_t)(w[a] | w[a + 1] << 8); }
  void set_word(uint32_t a, uint16_t v) {
    w[a] = (uint8_t)v;
    w[a + 1] = (uint8_t)(v >> 8);
  }
  std::vector<uint8_t> rom;
  std::vector<uint8_t> base_rom, live_rom;
  uint8_t *w = nullptr;
};
