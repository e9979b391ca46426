// The link records end to end: a synthetic cartridge's vertical-blank
// routine runs, each frame, a step that takes the frame's set index, set-up
// kind, both teams' record counts, restart player, restart set-up page and
// the word $0030 from its tables and calls the links by team count and
// then the links from the sorted player list. A few frames run through the
// frame bridge with the package native and again all interpreted; work
// RAM, VRAM, colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/recomp_setup_links/links_scene.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;
// Per frame (1-6; entry 0 unused).
const uint16_t kSet[kFrames + 1] = {0, 0, 1, 2, 3, 0, 1};
const uint16_t kKind[kFrames + 1] = {0, 0, 3, 2, 5, 3, 14};
const uint16_t kCount1[kFrames + 1] = {0, 3, 1, 2, 1, 4, 2};
const uint16_t kCount2[kFrames + 1] = {0, 2, 1, 0, 1, 3, 11};
const uint16_t kRestart[kFrames + 1] = {0, 0x0600, 0x0800, 0x1300, 0x1200, 0x0000, 0x1A00};
const uint16_t kRestartPage[kFrames + 1] = {0, 0x0700, 0x0000, 0x0700, 0x1100, 0x0000, 0x0500};
const uint16_t kWord30[kFrames + 1] = {0, 0x0000, 0x0000, 0x0001, 0x0000, 0x0000, 0x0002};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("LINK FRAMES");
  frame_compare::put_readings(cart);
  links_scene::put_tables([&cart](uint32_t at, uint8_t b) { cart.put(at, {b}); });
  frame_compare::put_words(cart, 0x81F200, kSet, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kKind, kFrames + 1);
  frame_compare::put_words(cart, 0x81F280, kCount1, kFrames + 1);
  frame_compare::put_words(cart, 0x81F2C0, kCount2, kFrames + 1);
  frame_compare::put_words(cart, 0x81F300, kRestart, kFrames + 1);
  frame_compare::put_words(cart, 0x81F340, kRestartPage, kFrames + 1);
  frame_compare::put_words(cart, 0x81F380, kWord30, kFrames + 1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the set-up step
                                   });
  const std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,                    // INC $1F00: the frame
      0xAD, 0x00, 0x1F,                    // LDA $1F00
      0x0A, 0xAA,                          // ASL A; TAX
      0xBD, 0x00, 0xF2, 0x8D, 0xE6, 0x11,  // the set index
      0xBD, 0x40, 0xF2, 0x85, 0xC0,        // the set-up kind
      0xBD, 0x80, 0xF2, 0x8D, 0xCA, 0x0D,  // team 1's record count
      0xBD, 0xC0, 0xF2, 0x8D, 0xCA, 0x0E,  // team 2's
      0xBD, 0x00, 0xF3, 0x85, 0xA6,        // the restart player
      0xBD, 0x40, 0xF3, 0x8D, 0xE8, 0x11,  // the restart set-up page
      0xBD, 0x80, 0xF3, 0x85, 0x30,        // the word $0030
      0x22, 0x43, 0xCE, 0x83,              // JSL $83:CE43: by team count
      0x22, 0xFF, 0xCE, 0x83,              // JSL $83:CEFF: by the sorted list
      0x6B,                                // RTL
  };
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// A work RAM that is not all zeros: the pages, records and team records of
// the scene, a sorted list with both teams mixed, the frame counter at 0.
void start_wram(uint8_t *w) {
  frame_compare::patterned_wram(w);
  links_scene::scene(w, 1, 1);
  links_scene::inactive(w, {0x0E00, 0x1900});
  links_scene::sorted(w, {0x1300, 0x0700, 0x1A00, 0x0500, 0x0C00, 0x1000, 0x0900, 0x1500});
  put16(w, 0x1F00, 0);
  put16(w, 0x003C, 0);  // the frame bridge's busy word
}

TEST(LinkFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = start_wram;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  // The package ran natively: both walks, the one-record rule, the record
  // step, the filter and both its tests, accepting and refusing.
  for (uint32_t site : {0x03CE43u, 0x03CE5Cu, 0x03CEA1u, 0x03CED8u, 0x03CEE6u, 0x03CEC8u, 0x03CEFFu, 0x03CF20u,
                        0x03CF59u, 0x03CF7Du, 0x03CFA4u, 0x03CFAAu, 0x03CFB1u, 0x03CFB4u})
    EXPECT_GT(std::count(n.sites.begin(), n.sites.end(), site), 0) << std::hex << site;
  frame_compare::Options plain;
  plain.wram = start_wram;
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, plain);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  auto w16 = [&](uint32_t at) { return get16(n.wram, at); };
  EXPECT_EQ(w16(0x1F00), kFrames);
  // The last frame: team 2's count of 11 links its ten active pages from
  // $1A00 down ($1900 holds no player), the last one $1000 with list byte 9.
  EXPECT_EQ(w16(0x1000 + 0x6E) & 0x0080, 0x0080);
  EXPECT_EQ(w16(0x1AA0 + links_scene::kTeam2Bytes[9] + 0x2C), 0x1000);
  EXPECT_EQ(w16(0x1900 + 0x6E) & 0x0080, 0);
  // ... and the sorted list (set 1, every candidate accepted) gives team 1's
  // two records to $0700 and $0500 and team 2's one to $1300.
  EXPECT_EQ(w16(0x1AD0 + 0x2C), 0x0700);
  EXPECT_EQ(w16(0x1B00 + 0x2C), 0x0500);
  EXPECT_EQ(w16(0x1B60 + 0x2C), 0x1300);
  frame_compare::expect_same(n, i);
}

}  // namespace
