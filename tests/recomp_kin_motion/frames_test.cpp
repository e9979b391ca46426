// The object kinematics end to end: a synthetic cartridge whose vertical
// blank runs, for the ball and three player pages, the pitch coordinates
// ($80:DCA9) and the map position with the sprite word's pitch bits
// ($80:DCBD); the players then turn a step towards a wanted facing
// ($80:DD47; the first player's wanted facing comes from pad 1's direction
// buttons through $80:DD31), take a velocity from the facing ($80:DDBE) or
// from a turning 64-step direction ($80:DDC6, with the sprite word of the
// facing, $80:DD80), and move by it. Twelve frames run through the frame
// bridge with the package native and again all interpreted; work RAM,
// colour memory, VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/machine/pads.h"
#include "tests/recomp_kin_motion/kin_motion_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 12;
constexpr uint32_t kFrameStep = 0x80F000;
constexpr uint16_t kBall = 0x0400;
constexpr uint16_t kPlayers[] = {0x0500, 0x0600, 0x1100};

// PEA page; PLD: the object's page as the direct page.
void page(std::vector<uint8_t> &code, uint16_t p) { append(code, {0xF4, (uint8_t)p, (uint8_t)(p >> 8), 0x2B}); }

std::vector<uint8_t> frame_step() {
  std::vector<uint8_t> code;
  append(code, {0xAD, 0x18, 0x42, 0x8D, 0x12, 0x00});  // LDA $4218; STA $0012: pad 1's buttons
  page(code, kBall);
  append_jsl(code, 0x80DCA9);
  append_jsl(code, 0x80DCBD);
  for (int n = 0; n < 3; n++) {
    page(code, kPlayers[n]);
    append_jsl(code, 0x80DCA9);
    append_jsl(code, 0x80DCBD);
    if (n == 0) {
      append_jsl(code, 0x80DD31);      // the pad's facing, C set when a direction is held
      append(code, {0x90, 0x02});      // BCC +2
      append(code, {0x85, 0x84});      // STA $84: the wanted facing
    }
    append(code, {0xA5, 0x84});        // LDA $84
    append_jsl(code, 0x80DD47);        // one step towards it
    if (n == 2) {
      append(code, {0xA5, 0x86, 0x18, 0x69, 0x05, 0x00, 0x29, 0x3F, 0x00, 0x85, 0x86});  // +$86 += 5 (0-63)
      append(code, {0xA0, 0x20, 0x00});  // LDY #$0020
      append_jsl(code, 0x80DDC6);        // velocity in that direction
      append_jsl(code, 0x80DD80);        // the sprite word of the facing
    } else {
      append(code, {0xA0, 0x18, 0x00});  // LDY #$0018
      append_jsl(code, 0x80DDBE);        // velocity in the facing's direction
    }
    // Move by the whole units: LDA $08; CLC; ADC $24; STA $08; the same in y.
    append(code, {0xA5, 0x08, 0x18, 0x65, 0x24, 0x85, 0x08, 0xA5, 0x0C, 0x18, 0x65, 0x28, 0x85, 0x0C});
  }
  page(code, 0x0000);
  append(code, {0x6B});  // RTL
  return code;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("KINEMATIC FRAMES");
  frame_compare::put_readings(cart);
  kin_motion_cart::put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}, 0x81));
  skeleton::put_vblank(cart, {0x22, (uint8_t)kFrameStep, (uint8_t)(kFrameStep >> 8), (uint8_t)(kFrameStep >> 16)});
  const std::vector<uint8_t> step = frame_step();
  cart.put(kFrameStep, step.data(), step.size());
  return cart.build();
}

// The pitch (length $0500, width $0380), the map scales, the view origin and
// the objects: the ball near the centre, the players spread over the pitch
// with facings, sprite rows and wanted facings of their own.
void scene(uint8_t *w) {
  put16(w, 0x0098, 0x0120);
  put16(w, 0x009A, 0xFF80);
  put16(w, 0x0088, 0x0000);
  put16(w, 0x12A2, 0x0500);
  put16(w, 0x12A4, 0x0380);
  put16(w, 0x12D8, 0x01C0);
  w[0x12A6] = 0x40;
  w[0x12A8] = 0x40;
  put16(w, kBall + 0x08, 0x02A0);
  put16(w, kBall + 0x0C, 0x0240);
  put16(w, kBall + 0x04, 0x4001);
  const uint16_t xs[] = {0x0080, 0x0400, 0x0190}, ys[] = {0x01F0, 0x0300, 0x0100};
  for (int n = 0; n < 3; n++) {
    const uint16_t p = kPlayers[n];
    put16(w, p + 0x08, xs[n]);
    put16(w, p + 0x0C, ys[n]);
    put16(w, p + 0x04, (uint16_t)(0x1200 + 0x111 * n));
    put16(w, p + 0x2E, (uint16_t)(2 * n + 1));
    put16(w, p + 0x5A, (uint16_t)(0x10 * n));
    put16(w, p + 0x84, (uint16_t)(6 - 2 * n));
    put16(w, p + 0x86, (uint16_t)(0x0C * n));
  }
}

// Right for four frames, then Up with Left, then nothing.
uint16_t pads(int frame) {
  if (frame < 4) return kPadRight;
  if (frame < 8) return kPadUp | kPadLeft;
  return 0;
}

TEST(KinematicsFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = scene;
  opt.pads = pads;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  EXPECT_TRUE(i.sites.empty());
  // Every entry ran natively in every frame: four pages through the pitch
  // and map routines, three players turning, two by their facing and one by
  // its direction.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DCA9u}), 4 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DCBDu}), 4 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DCF7u}), 4 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DD31u}), kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DD47u}), 3 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DDBEu}), 2 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DDC6u}), 3 * kFrames);  // also reached from $80:DDBE
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00DD80u}), kFrames);
  // The objects moved and their pitch coordinates follow them.
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  for (uint16_t p : kPlayers) {
    const uint16_t y = get16(n.wram, p + 0x0C), x = get16(n.wram, p + 0x08);
    EXPECT_EQ(get16(n.wram, p + 0x2C), (uint16_t)(y - 0x0080 - get16(n.wram, p + 0x28))) << std::hex << p;
    EXPECT_EQ(get16(n.wram, p + 0x2A), (uint16_t)(x - get16(n.wram, p + 0x24) + 0x0120 - get16(n.wram, p + 0x2C)));
  }
  // The first player faces where the pad last pointed (Up with Left).
  EXPECT_EQ(get16(n.wram, 0x0584), kin_motion_cart::pad_directions()[0x0A]);
  frame_compare::expect_same(n, i);
}

}  // namespace
