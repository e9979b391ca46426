// A synthetic cartridge booted through the game bridge: its reset routine
// runs in the interpreter and every call it makes into the kernel and the
// services runs natively; then frames run through the vertical-blank bridge
// with an interpreted frame routine that calls the native ones in the
// driver's order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "recomp/dispatch_table.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/services/services_wram.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"

namespace {

const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr,    nullptr, nullptr};

std::map<uint32_t, int> g_sites;
void count_sites(CpuState *, uint32_t site) { g_sites[site]++; }

std::vector<uint8_t> build_cart(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("KERNEL BOOT");
  skeleton::put_reset(cart,
                      {
                          0xE2, 0x20,                          // SEP #$20
                          0x9C, 0x00, 0x42,                    // STZ $4200
                          0xA9, 0x80, 0x8D, 0x00, 0x21,        // LDA #$80; STA $2100
                          0xC2, 0x20,                          // REP #$20
                          0x22, 0x40, 0x86, 0x80,              // JSL $80:8640 register defaults
                          0xA0, 0xFF, 0x7F, 0xA2, 0x00, 0x00,  // LDY #$7FFF; LDX #0
                          0x22, 0xEE, 0x9F, 0x80,              // JSL $80:9FEE VRAM clear (native)
                          0x22, 0x2D, 0xB4, 0x80,              // JSL $80:B42D reset fill
                          0x22, 0x3A, 0xC3, 0x80,              // JSL $80:C33A controller check
                          0xA2, 0x79, 0x9E,                    // LDX #$9E79
                          0x22, 0x27, 0xB5, 0x80,              // JSL $80:B527 (stub)
                          0x22, 0xEC, 0xBE, 0x80,              // JSL $80:BEEC (stub)
                          0x22, 0x68, 0x9D, 0x80,              // JSL $80:9D68 warm-boot check (native): cold
                          0x90, 0x08,                          // BCC +8
                          0x22, 0x77, 0x9D, 0x80,              // JSL $80:9D77 marker write (native)
                          0x22, 0xB1, 0xA3, 0x85,              // JSL $85:A3B1 (stub)
                          0x22, 0xFB, 0xA3, 0x85,              // JSL $85:A3FB (stub)
                          0xAD, 0x82, 0x1F, 0x4A,              // LDA $1F82; LSR A
                          0x8D, 0xF4, 0x1E,                    // STA $1EF4
                          0x22, 0x2C, 0xBF, 0x80,              // JSL $80:BF2C (stub)
                          0x22, 0xE0, 0x82, 0x80,              // JSL $80:82E0 screen off
                          0x22, 0x40, 0x86, 0x80,              // JSL $80:8640 again
                          0x22, 0x8A, 0x87, 0x80,              // JSL $80:878A direct-page clear
                          0xA9, 0x00, 0x32, 0x85, 0x48,        // LDA #$3200; STA $48
                          0xA9, 0x00, 0x36, 0x85, 0x4A,        // LDA #$3600; STA $4A
                          0xA9, 0x00, 0x2C, 0x85, 0x42,        // LDA #$2C00; STA $42
                          0x22, 0x17, 0x82, 0x80,              // JSL $80:8217 NMI on
                          0x58,                                // CLI
                      },
                      0x81, 0x80A000);
  skeleton::put_frame_vblank(cart,
                             {
                                 0xA9, 0x01, 0x00, 0x85, 0x3C,  // LDA #1; STA $3C
                                 0x20, 0x32, 0x82,              // JSR $8232 shadow upload
                                 0x20, 0xB3, 0x81,              // JSR $81B3 colours and sprites
                                 0x22, 0x5E, 0x8D, 0x80,        // JSL $80:8D5E VRAM queue flush
                                 0x22, 0xB3, 0x8E, 0x80,        // JSL $80:8EB3 HDMA load
                                 0x20, 0xAC, 0x82,              // JSR $82AC scroll upload
                                 0x20, 0xC3, 0xC7,              // JSR $C7C3 pads
                                 0x22, 0x04, 0x86, 0x80,        // JSL $80:8604 pad words
                                 0x20, 0x8C, 0xC8,              // JSR $C88C multitap test
                                 0x22, 0x4C, 0x84, 0x80,        // JSL $80:844C state machine
                                 0x22, 0x04, 0x8F, 0x80,        // JSL $80:8F04 HDMA rebuild
                                 0x64, 0x3C,                    // STZ $3C
                             },
                             0x20);
  const uint16_t handlers[10] = {0x8480, 0x84B1, 0x84D8, 0x84D9, 0x8567, 0x856F, 0x857A, 0x8584, 0x858B, 0x858C};
  for (int i = 0; i < 10; i++) cart.put(0x80846C + 2 * i, {(uint8_t)handlers[i], (uint8_t)(handlers[i] >> 8)});
  cart.put(0x81812A, {0x00, 0x00, 0x17, 0x17, 0x09, 0x03, 0x13, 0x50});
  // Neighbours of other subsystems: stubs that return at once (the team and
  // campaign set-ups that the native settings call too), the warm-boot
  // check reporting a cold start.
  for (uint32_t a : {0x809FEEu, 0x80B527u, 0x80BEECu, 0x809D77u, 0x85A3B1u, 0x85A3FBu, 0x80BF2Cu, 0x83E056u, 0x83E0B8u,
                     0x83C3C3u, 0x85B947u})
    cart.put(a, {0x6B});
  cart.put(0x809D68, {0x38, 0x6B});  // SEC; RTL
  // The native attract step jumps through its table: every step is the
  // brightness fade-out $00:A26A, which ends the sequence when it reaches 0.
  for (int i = 0; i < 11; i++) cart.put(0x80A0C9 + 2 * i, {0x6A, 0xA2});
  return cart.build();
}

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_setenv("ORVIK_LLE_BOUNCE", "1");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    recomp_install_dispatch_table();
    rom = build_cart();
    runtime_register_host(&kHost);
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    g_cpu.s = 0x01FF;
    g_sites.clear();
  }
  void TearDown() override {
    recomp_set_site_hook(nullptr);
    dispatch_set_table(nullptr, 0);
    plat_setenv("ORVIK_LLE_BOUNCE", "0");
    plat_env_reset_cache();
  }
  uint16_t word(uint32_t a) { return (uint16_t)(g_cpu.wram[a] | g_cpu.wram[a + 1] << 8); }
  void frames(int n) {
    const uint16_t pads[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; i++) run_frame(pads, 1, 1);
  }
  std::vector<uint8_t> rom;
};

TEST_F(BootTest, InterpretedResetCallsNativeRoutinesThenFramesRun) {
  cpu_state_init(&g_cpu, runtime_wram());
  recomp_set_site_hook(count_sites);
  ASSERT_EQ(run_reset_vector(), 0);
  ASSERT_EQ(bridge_last_boot_result(), 1);
  // The native routines ran: the register defaults twice, the fills, the
  // controller check, the screen switches.
  EXPECT_EQ(g_sites[0x008640], 2);
  EXPECT_EQ(g_sites[0x00B42D], 1);
  EXPECT_EQ(g_sites[0x00C33A], 1);
  EXPECT_EQ(g_sites[0x0082E0], 1);
  EXPECT_EQ(g_sites[0x00878A], 1);
  EXPECT_EQ(g_sites[0x008217], 1);
  EXPECT_EQ(g_cpu.s, 0x01AF);
  EXPECT_EQ(word(kVramQueueWrite), 0x3200);
  EXPECT_EQ(g_cpu.wram[kShadowObsel], 0x03);
  EXPECT_EQ(g_cpu.wram[kShadowRegisters], 0x0F);
  EXPECT_EQ(g_cpu.wram[kShadowNmitimen], 0x81);
  // A cold start: the native marker write leaves $1F82 = 2, halved into $1EF4.
  EXPECT_EQ(word(kWarmBootSound), 1);

  // A colour upload and a VRAM transfer requested before the first frame.
  g_cpu.wram[0x2C02] = 0x34;
  g_cpu.wram[0x2C03] = 0x12;
  g_cpu.wram[kPaletteRequest + 1] = 0x80;
  const uint8_t entry[10] = {0x80, 0x7E, 0x01, 0x18, 0x00, 0x10, 0x00, 0x50, 0x04, 0x00};
  for (int i = 0; i < 10; i++) g_cpu.wram[0x3200 + i] = entry[i];
  g_cpu.wram[0x5000] = 0xCD;
  g_cpu.wram[0x5001] = 0xAB;
  g_cpu.wram[0x5002] = 0x01;
  g_cpu.wram[0x5003] = 0xEF;
  g_cpu.wram[kVramQueueWrite] = 0x0A;

  frames(1);
  EXPECT_TRUE(bridge_frame_healthy());
  EXPECT_EQ(g_snes->ppu->mem.cgram[1], 0x1234);
  EXPECT_EQ(word(kPaletteRequest), 0x0000);
  EXPECT_EQ(g_snes->ppu->mem.vram[0x1000], 0xABCD);
  EXPECT_EQ(g_snes->ppu->mem.vram[0x1001], 0xEF01);
  EXPECT_EQ(word(kVramQueueWrite), 0x3200);
  // State 0's set-up ran natively.
  EXPECT_EQ(word(kTopState), 0);
  EXPECT_EQ(word(kTopStep), 1);
  EXPECT_EQ(word(kLogicFrameCounter), 1);

  g_cpu.wram[kShadowRegisters] = 1;  // one fade-out step left
  g_cpu.wram[kShadowRegisters + 1] = 0;
  frames(3);
  // The boot sequence ran to its end: state 9, its set-up, then its steps.
  EXPECT_EQ(word(kTopState), 9);
  EXPECT_EQ(word(kTopStep), 1);
  EXPECT_EQ(word(kLogicFrameCounter), 4);
  EXPECT_EQ(g_sites[0x00844C], 4);
  EXPECT_EQ(g_sites[0x008232], 4);
  EXPECT_EQ(g_cpu.s, 0x01AF);
  EXPECT_EQ(word(kFrameBusyFlag), 0);
}

}  // namespace
