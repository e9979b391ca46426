// A machine with a PPU for the frame renderer's tests: a tiny cartridge run
// through SnesInit, the PPU and WRAM then written directly, a frame buffer
// bound the way the main loop binds it, and a BMP writer for looking at the
// results.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "tests/support/bytes.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  Ppu *ppu() { return g_snes->ppu; }
  uint8_t *wram() { return g_snes->wram; }
  void put16(uint32_t a, uint16_t v) { ::put16(wram(), a, v); }
  // Frame extra columns for the next render_frame, buffer cleared and bound.
  void begin_frame(int32_t columns, uint32_t fill = 0);
  int32_t width() const { return 256 + 2 * columns_; }
  uint32_t px(int32_t frame_x, int32_t row) const { return frame_[(size_t)row * width() + frame_x]; }
  // Picture column x (0 = first of the 256) on an output row.
  uint32_t pic(int32_t x, int32_t row) const { return px(x + columns_, row); }
  void save_bmp(const std::string &name) const;
  // Sets the options record with widescreen on and the given extras.
  void options(uint8_t menus, int32_t camera_mode, uint8_t boost, uint8_t run_anim = 0);

  std::vector<uint32_t> frame_;
  int32_t columns_ = 0;
};

// 32-bit colour of a BGR555 value at full brightness, as the PPU outputs it.
uint32_t rgb_of(uint16_t c);
