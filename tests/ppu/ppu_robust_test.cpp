// Random register states, memories and widescreen settings: the renderer
// stays inside the frame rows and the extra-layer rectangles it was given.
#include <random>

#include "tests/ppu/ppu_fixture.h"

// Eighty rounds each fill the PPU's memories and registers from one seeded generator, render a
// frame into buffers ringed with a known value, then look for changes in that ring. No pixel
// colour is checked, only where writes land. The fixed seed repeats the same rounds on every run,
// so adding or moving a draw changes every state after it.
TEST(PpuRobustness, RandomStatesWriteOnlyInsideTheirBuffers) {
  std::mt19937 rng(20261216);
  auto rnd = [&](uint32_t n) { return (uint32_t)(rng() % n); };
  const uint32_t kGuard = 0xA5A5A5A5;
  for (int round = 0; round < 80; round++) {
    PpuRig rig;
    for (auto &v : rig.ppu->mem.vram) v = (uint16_t)rng();
    for (auto &c : rig.ppu->mem.cgram) c = (uint16_t)rng();
    for (auto &o : rig.ppu->mem.oam) o = (uint8_t)rng();
    // Two writes per register, so those that take a low and a high byte, such as the scroll
    // offsets, get both.
    for (int reg = 0; reg <= 0x33; reg++) {
      if (reg == 0x04 || reg == 0x18 || reg == 0x19 || reg == 0x22) continue;  // memories stay random
      rig.w((uint8_t)reg, (uint8_t)rng());
      rig.w((uint8_t)reg, (uint8_t)rng());
    }
    // Bit 7 blanks the screen; a plain random byte would set it in about half the rounds, this in
    // one of four.
    rig.w(0x00, (uint8_t)(rnd(4) ? rnd(16) : 0x80 | rnd(16)));
    const int W = (int)rnd(129);
    if (rnd(2)) ppu_set_widescreen(rig.ppu, W);
    else ppu_set_widescreen_width(rig.ppu, W);
    ppu_set_widescreen_margins(rig.ppu, (int)rnd(200), (int)rnd(200), (int)rnd(20));
    ppu_set_layer_nibble(rig.ppu, (uint8_t)rng());
    ppu_set_layer_mask_a(rig.ppu, (uint8_t)rnd(2) ? (uint8_t)rng() : 0);
    ppu_set_layer_mask_b(rig.ppu, (uint8_t)rnd(2) ? (uint8_t)rng() : 0);
    ppu_set_designated_layer(rig.ppu, (int)rnd(6) - 1, (uint16_t)rnd(1024), (uint16_t)rnd(1024));
    ppu_set_row_band(rig.ppu, (uint8_t)rnd(32), (uint8_t)rnd(32));
    ppu_set_packed_bits(rig.ppu, (uint8_t)rng(), (uint8_t)rng());
    for (int l = 0; l < 4; l++) ppu_set_layer_keep_lines(rig.ppu, l, (uint8_t)rnd(230), (uint8_t)rnd(230));
    uint8_t map[16];
    for (auto &m : map) m = (uint8_t)rng();
    ppu_set_override_block2(rig.ppu, rnd(2) ? map : nullptr);
    // The setters above bypassed the rig, so its width is copied back before the buffers are sized
    // from it.
    rig.W = rig.ppu->ws_width;

    // Frame rows with 8 spare pixels after each row, and a guard row each side.
    const int width = rig.width(), pitch_px = width + 8;
    std::vector<uint32_t> frame((size_t)pitch_px * 226, kGuard);
    // Output row r is frame row r + 1, which leaves frame rows 0 and 225 as guards.
    uint32_t *rows = frame.data() + pitch_px;
    // Two extra-layer slots with guards around their rows.
    const uint32_t slot_px[2] = {256 + 2 * rnd(129), 256 + 2 * rnd(129)};
    std::vector<uint32_t> slots[2];
    for (int s = 0; s < 2; s++) {
      slots[s].assign((size_t)slot_px[s] * 242, kGuard);
      // The second slot is fixed at 4, outside the first one's 0..3, so the two never collide.
      int slot = s == 0 ? (int)rnd(4) : 4;
      ASSERT_TRUE(ppu_set_extra_layer(rig.ppu, slot, slots[s].data() + slot_px[s], slot_px[s] * 4));
      ppu_set_extra_layer_rect(rig.ppu, slot, (int)rnd(700) - 300, (int)rnd(300) - 30, (int)rnd(700), (int)rnd(300),
                               (int)rnd(2));
    }
    uint32_t flags = kPpuRenderWholeLine | (rnd(2) ? (uint32_t)kPpuRenderNoSpriteLimits : 0u);
    ppu_begin_frame(rig.ppu, rows, (uint32_t)pitch_px * 4, flags);
    for (int line = 0; line <= 224; line++) ppu_render_line(rig.ppu, line);

    for (int x = 0; x < pitch_px; x++) {
      ASSERT_EQ(frame[x], kGuard) << "round " << round;
      ASSERT_EQ(frame[(size_t)225 * pitch_px + x], kGuard) << "round " << round;
    }
    // A write just left of a row lands in the previous row's spare pixels, so this catches
    // overruns on both sides.
    for (int row = 0; row < 224; row++)
      for (int x = width; x < pitch_px; x++)
        ASSERT_EQ(rows[(size_t)row * pitch_px + x], kGuard) << "round " << round << " row " << row;
    for (int s = 0; s < 2; s++) {
      for (uint32_t x = 0; x < slot_px[s]; x++) {
        ASSERT_EQ(slots[s][x], kGuard) << "round " << round;
        // Rows 224..239 are never reached by a 224-line frame.
        ASSERT_EQ(slots[s][(size_t)225 * slot_px[s] + x], kGuard) << "round " << round;
      }
    }
  }
}
