// The interpreter floor's direct pages (ROM and WRAM read without the bus
// decode) and its beam advanced in batches: what the bus would do still
// happens, and whatever changes the map between two runs is seen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "runtime/core/bus.h"
#include "runtime/core/kit.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"

namespace {

const RecompHost kHost = {nullptr, bridge_init, nullptr, nullptr, "zolt_save", nullptr, nullptr, nullptr, nullptr, nullptr};

int g_observed = 0;
void count_write(CpuState *, uint8_t bank, uint16_t addr, uint16_t, int) {
  if (bank == 0x00 && addr == 0x0030) g_observed++;  // the direct-page store
}

class FloorPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_setenv("ORVIK_LLE_BOUNCE", "0");
    plat_unsetenv("ORVIK_INTERP_STEP_CAP");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    CartBuilder cart(CartBuilder::kLoRom, 0x20000);
    // $80:A000: LDA $B000; STA $20; RTS
    cart.put(0x80A000, {0xAD, 0x00, 0xB0, 0x85, 0x20, 0x60});
    cart.put(0x80B000, {0x11});
    // $80:A100: LDA #$80; STA $3C; STA $7F003C; STA $30; RTS
    cart.put(0x80A100, {0xA9, 0x80, 0x85, 0x3C, 0x8F, 0x3C, 0x00, 0x7F, 0x85, 0x30, 0x60});
    // $80:A200: wait for vertical blank: LDA $4212; BPL wait; RTS
    cart.put(0x80A200, {0xAD, 0x12, 0x42, 0x10, 0xFB, 0x60});
    rom = cart.build();
    runtime_register_host(&kHost);
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    cpu_state_init(&g_cpu, runtime_wram());
    g_cpu.flag_e = 0;
    g_cpu.pb = 0x80;
    g_cpu.db = 0x80;
    watchdog_reset();
    bridges_frame_reset();
  }
  void TearDown() override {
    bus_set_write_observers(nullptr, nullptr);
    if (g_snes) cart_clear_alt_rom(g_snes->cart);
    interp_floor_reset_for_tests();
  }
  // Runs the routine at `start` as if called by JSR from $80:1233.
  int32_t call(uint32_t start) {
    g_cpu.s = 0x01F0;
    bus_write8(&g_cpu, 0, g_cpu.s--, 0x12);
    bus_write8(&g_cpu, 0, g_cpu.s--, 0x33);
    return interp_run_at(&g_cpu, start, g_cpu.s, nullptr, 0);
  }
  std::vector<uint8_t> rom;
};

TEST_F(FloorPagesTest, ASwappedRomViewIsReadByTheNextRun) {
  ASSERT_EQ(call(0x80A000), 1);
  EXPECT_EQ(g_cpu.wram[0x20], 0x11);
  std::vector<uint8_t> view(g_snes->cart->rom, g_snes->cart->rom + g_snes->cart->rom_size);
  view[0x3000] = 0x22;  // LoROM $80:B000
  ASSERT_TRUE(cart_set_alt_rom(g_snes->cart, view.data(), (uint32_t)view.size()));
  ASSERT_EQ(call(0x80A000), 1);
  EXPECT_EQ(g_cpu.wram[0x20], 0x22);
  cart_clear_alt_rom(g_snes->cart);
  ASSERT_EQ(call(0x80A000), 1);
  EXPECT_EQ(g_cpu.wram[0x20], 0x11);
}

TEST_F(FloorPagesTest, DirectWramWritesKeepTheBusyRuleAndReachAnObserver) {
  ASSERT_EQ(call(0x80A100), 1);
  EXPECT_EQ(g_cpu.wram[0x3C], 0x01);     // $80 at $003C is stored as $01
  EXPECT_EQ(g_cpu.wram[0x1003C], 0x80);  // not in bank $7F
  EXPECT_EQ(g_cpu.wram[0x30], 0x80);
  g_observed = 0;
  bus_set_write_observers(count_write, nullptr);
  ASSERT_EQ(call(0x80A100), 1);
  EXPECT_EQ(g_observed, 1);  // with an observer every write goes through the bus
  bus_set_write_observers(nullptr, nullptr);
  ASSERT_EQ(call(0x80A100), 1);
  EXPECT_EQ(g_observed, 1);
}

TEST_F(FloorPagesTest, ARegisterReadSeesTheBeamWhereTheCpuIs) {
  // From the top of a frame the wait loop ends at the first poll that falls
  // in line 225; the beam and the CPU's time agree at the end of the run.
  const uint64_t t0 = g_cpu.master_cycles;
  ASSERT_EQ(g_snes->v_line, 0);
  ASSERT_EQ(call(0x80A200), 1);
  EXPECT_EQ(g_snes->v_line, kSnesVblankLine);
  EXPECT_EQ(g_snes->time, g_cpu.master_cycles);
  const uint64_t beam = (uint64_t)g_snes->v_line * kSnesCyclesPerLine + g_snes->h_pos;
  EXPECT_EQ(beam, (g_cpu.master_cycles - t0) % kSnesCyclesPerFrame);
}

}  // namespace
