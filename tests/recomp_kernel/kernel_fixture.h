// The game fixture over the emulated machine: register accesses are recorded
// and then carried out by the machine (multiplier, divider, DMA, PPU, pads),
// with the machine's DMA reading the fixture's WRAM.
#pragma once
#include <vector>

#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/machine/pads.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"
#include "tests/support/game_fixture.h"

class MachineGameTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    static std::vector<uint8_t> image = CartBuilder(CartBuilder::kLoRom, 0x20000).build();
    ASSERT_NE(SnesInit(image.data(), image.size()), nullptr);
    g_snes->wram = wram.data();
    // A registered host's after-load callback may have reset the CPU state.
    cpu_state_init(cpu, wram.data());
    native(0, 0);
    forward_to(bus_devices());
    bus_set_devices(&dev);
    install_recorders();
    snapshot();
  }
  void TearDown() override {
    if (g_snes) g_snes->wram = runtime_wram();
    GameFixture::TearDown();
  }
  Ppu *ppu() { return g_snes->ppu; }
};
