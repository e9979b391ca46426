// The team colour set-up over frames: a synthetic cartridge's frame logic
// picks both teams, their colour sets and the option words from the frame
// count, then runs the whole set-up, the option colour block and one team's
// colour word with 16-bit registers. The frames run through the frame
// bridge with the package native and again all interpreted: work RAM (the
// colour destinations in bank $7E among it), VRAM, colour memory and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 8;
constexpr uint32_t kLogic = 0x8BF000;
constexpr uint32_t kPicks = 0x8BF200;  // frame n & 7: team 1, control 1, team 2, control 2, $1E4C, $1E58

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("TEAM COLOURS");
  frame_compare::put_readings(cart);
  colours_cart::put_colours([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  const uint16_t picks[8][6] = {
      {0x04, 0x0000, 0x0A, 0x0008, 0, 1}, {0x06, 0x0000, 0x08, 0x0000, 1, 0}, {0x0C, 0x0008, 0x10, 0x8008, 2, 2},
      {0x02, 0x0000, 0x06, 0x0008, 0, 1}, {0x2E, 0x0008, 0x00, 0x0000, 0, 0}, {0x08, 0x8000, 0x04, 0x0000, 1, 2},
      {0x14, 0x0008, 0x16, 0x0008, 2, 1}, {0x00, 0x0000, 0x2E, 0x0000, 2, 0},
  };
  for (int i = 0; i < 8; i++)
    for (int k = 0; k < 6; k++) cart.put(kPicks + 16 * i + 2 * k, {(uint8_t)picks[i][k], (uint8_t)(picks[i][k] >> 8)});
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF0, 0x8B,  // JSL $8B:F000 frame logic
                                   });
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,                          // REP #$30
      0x8B,                                // PHB
      0xF4, 0x81, 0x81, 0xAB, 0xAB,        // PEA $8181; PLB; PLB: the data bank $81
      0xEE, 0x00, 0x1F,                    // INC $1F00: the frame count
      0xAD, 0x00, 0x1F,                    // LDA $1F00
      0x29, 0x07, 0x00,                    // AND #7
      0x0A, 0x0A, 0x0A, 0x0A, 0xAA,        // ASL x4; TAX
      0xBF, 0x00, 0xF2, 0x8B, 0x8D, 0xA0, 0x0D,  // team 1
      0xBF, 0x02, 0xF2, 0x8B, 0x8D, 0xA4, 0x0D,  // its control word
      0xBF, 0x04, 0xF2, 0x8B, 0x8D, 0xA0, 0x0E,  // team 2
      0xBF, 0x06, 0xF2, 0x8B, 0x8D, 0xA4, 0x0E,  // its control word
      0xBF, 0x08, 0xF2, 0x8B, 0x8D, 0x4C, 0x1E,  // $1E4C
      0xBF, 0x0A, 0xF2, 0x8B, 0x8D, 0x58, 0x1E,  // $1E58
      0xAD, 0x00, 0x1F, 0x29, 0x02, 0x00,  // LDA $1F00; AND #2
      0x8F, 0x55, 0xD8, 0x7E,              // STA $7E:D855: the option block's flag
      0x22, 0xAF, 0xCF, 0x8B,              // JSL $8B:CFAF: both teams' colours
      0x22, 0xFF, 0xD0, 0x8B,              // JSL $8B:D0FF: the option colour block
      0xA9, 0xB8, 0x2D,                    // LDA #$2DB8
      0xA0, 0x00, 0x0E,                    // LDY #$0E00
      0x22, 0x51, 0xD1, 0x8B,              // JSL $8B:D151: team 2's colour word
      0xC2, 0x30,                          // REP #$30
      0xAB,                                // PLB
      0x6B,                                // RTL
  };
  cart.put(kLogic, logic.data(), logic.size());
  return cart.build();
}

TEST(TeamColourFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFrames);
  const frame_compare::Run i = run_frames(rom, false, kFrames);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x0BCFAF), kFrames);
  EXPECT_EQ(at(0x0BCFBB), kFrames);
  EXPECT_GE(at(0x0BD0EF), 10 * kFrames);
  EXPECT_GE(at(0x0BD151), 2 * kFrames);
  for (uint32_t site : {0x0BCFC8, 0x0BD020, 0x0BCFF0, 0x0BD0AE, 0x0BD0EE, 0x0BD16D, 0x0BD16E, 0x0BD0FF})
    EXPECT_GT(at(site), 0) << std::hex << site;
  frame_compare::expect_same(n, i);
}

}  // namespace
