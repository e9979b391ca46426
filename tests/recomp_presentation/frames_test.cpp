// The cut-scene's team presentation end to end: a synthetic cartridge whose
// vertical-blank routine sends the colour buffer when asked ($80:81B3) and
// the VRAM transfer queue ($80:8D5E), then runs a scene step in bank $0B
// as the cut-scene screens do: in the first frame the goal scene's colours
// ($0B:9098), its layout ($0B:91E0) and the sprite objects' set-up
// ($0B:92EE); in the second the presentation colours of the home team
// ($0B:9078); and every frame from the second on the sprite-object step
// ($0B:9325). Forty frames run through the frame bridge with the package
// native and again all interpreted; work RAM, colour memory, VRAM and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_presentation/presentation_cart.h"
#include "tests/support/frame_compare.h"

namespace {

namespace pc = presentation_cart;

constexpr int kFrames = 40;
constexpr uint32_t kSceneStep = 0x8BFF00;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PRESENT FRAMES");
  frame_compare::put_readings(cart);
  pc::put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart,
                             {
                                 0x20, 0xB3, 0x81,        // JSR $81B3: colours when requested
                                 0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: send the queue
                                 0x22, 0x00, 0xFF, 0x8B,  // JSL $8B:FF00: the scene step
                             },
                             0x20);
  cart.put(kSceneStep, {
                           0xEE, 0x00, 0x1F,        // INC $1F00: the frame
                           0xAD, 0x00, 0x1F,        // LDA $1F00
                           0xC9, 0x01, 0x00,        // CMP #1
                           0xD0, 0x0C,              // BNE +12
                           0x22, 0x98, 0x90, 0x8B,  // JSL $8B:9098: the goal scene's colours
                           0x20, 0xE0, 0x91,        // JSR $91E0: its layout
                           0x22, 0xEE, 0x92, 0x8B,  // JSL $8B:92EE: the sprite objects
                           0x6B,                    // RTL
                           0xC9, 0x02, 0x00,        // CMP #2
                           0xD0, 0x0A,              // BNE +10
                           0xAD, 0xA0, 0x0D,        // LDA $0DA0: the home team
                           0xA0, 0x00, 0x00,        // LDY #0
                           0x22, 0x78, 0x90, 0x8B,  // JSL $8B:9078: its presentation colours
                           0x22, 0x25, 0x93, 0x8B,  // JSL $8B:9325: the sprite objects' step
                           0x6B,                    // RTL
                       });
  return cart.build();
}

// The scene as the cut-scene's first screen leaves it: side 2 credited (no
// own goal), scene kind $84 (layout 3, the sprite objects, the appearance
// shift), the colour buffer at $7E:2000 and the queue at its start.
void scene(uint8_t *w) {
  const struct {
    uint32_t at;
    uint16_t value;
  } words[] = {
      {0x0042, pc::kColourBuffer},
      {0x0048, 0x3200},
      {0x004A, 0x3600},
      {0x0DA0, 0x0010},
      {0x0EA0, 0x0024},
      {0x0DA4, 0x8018},
      {0x0EA4, 0x0008},
      {0xD450, 0x0002},
      {0xD452, 0x0000},
      {0x14D2, 0x0E00},
      {0x17C6, 0x0000},
      {0x14FC, 0x0003},
      {0x19A4, 0x0084},
      {0x19B0, 0x0000},
      {0x19B2, 0x0002},
      {0x3EEC, 0x005A},
      {0x1E64, 0x0000},
      {0x00A8, 0x0002},
  };
  for (const auto &v : words) put16(w, v.at, v.value);
}

TEST(PresentationFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = scene;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  EXPECT_TRUE(i.sites.empty());
  // The package ran natively: every entry and the shared step of the
  // sprite objects (set-up and three more).
  for (uint32_t entry : {0x0B9098u, 0x0B9198u, 0x0B91C2u, 0x0B91E0u, 0x0B92AEu, 0x0B922Eu, 0x0B92EEu, 0x0B9078u})
    EXPECT_EQ(frame_compare::count_sites(n.sites, {entry}), 1) << std::hex << entry;
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B918Cu}), 16);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B9325u}), kFrames - 1);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B9353u}), 3);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // Layout 3 and side 2's colours with the appearance shift of $5A
  // (high nibble 5): copy 1 from its table at twice team 2's word + $0A.
  EXPECT_EQ(get16(n.wram, 0x0800), 0x4126);
  EXPECT_EQ(get16(n.wram, 0x0900), pc::layout3_definition(0x14 / 2));
  const int copy1 = pc::table_word(0, 2 * 0x0024 + 0x0A);
  EXPECT_EQ(n.wram[pc::destination(0x10)], pc::block_byte(copy1, 0));
  // In colour memory: the goal scene's first copy (set A) and the home
  // team's fixed seventh block (set B).
  auto colour = [](int n_block) {
    return (uint16_t)((pc::block_byte(n_block, 0) | pc::block_byte(n_block, 1) << 8) & 0x7FFF);
  };
  EXPECT_EQ(n.cgram[2 * 0x10] & 0x7FFF, colour(copy1));
  EXPECT_EQ(n.cgram[2 * 0x66] & 0x7FFF, colour(-1));
  // The third shared step's tiles (lists at index 2) in video memory.
  EXPECT_EQ(n.vram[0x6D30], pc::tile_byte(pc::tile_source_a(2), 0) | pc::tile_byte(pc::tile_source_a(2), 1) << 8);
  const uint16_t last_b = pc::tile_source_b(2);
  EXPECT_EQ(n.vram[0x6D40 + 15], pc::tile_byte(last_b, 30) | pc::tile_byte(last_b, 31) << 8);
  frame_compare::expect_same(n, i);
}

}  // namespace
