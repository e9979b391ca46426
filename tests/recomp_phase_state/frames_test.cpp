// The phase code end to end: a synthetic cartridge whose vertical blank
// makes the first player the restart player ($85:EECE), runs the phase
// decision for him ($85:F09A, which starts ball state 1 through $85:F8BF),
// starts a pending phase for a second player ($85:F410) and runs the
// decision for that player too; then, with 8-bit registers, the mixing-word
// store $85:F91D and the holder test $85:F92F. Ten frames run through the
// frame bridge with the package native and again all interpreted; work RAM,
// colour memory, VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_ball_entries/entries_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 10;
constexpr uint32_t kFrameStep = 0x80F000;
constexpr uint16_t kFirst = 0x0600;
constexpr uint16_t kSecond = 0x1200;

// PEA page; PLD: the player's page as the direct page.
void page(std::vector<uint8_t> &code, uint16_t p) { append(code, {0xF4, (uint8_t)p, (uint8_t)(p >> 8), 0x2B}); }

std::vector<uint8_t> frame_step() {
  std::vector<uint8_t> code;
  // The first player's facing turns by 2 a frame (INC $062E twice, AND $3E).
  append(code, {0xAD, 0x2E, 0x06, 0x1A, 0x1A, 0x29, 0x3E, 0x00, 0x8D, 0x2E, 0x06});
  // The mixing word moves on by 5 a frame.
  append(code, {0xAD, 0x78, 0x00, 0x18, 0x69, 0x05, 0x00, 0x8D, 0x78, 0x00});
  page(code, kFirst);
  append(code, {0xA9, 0x21, 0x00, 0xA0, 0x03, 0x00});  // LDA #$0021; LDY #$0003
  append_jsl(code, 0x85EECE);
  append_jsl(code, 0x85F09A);
  page(code, kSecond);
  append_jsl(code, 0x85F410);
  append_jsl(code, 0x85F09A);
  // With 8-bit registers on the first page: the mixing store, the holder test.
  page(code, kFirst);
  append(code, {0xE2, 0x30});
  append_jsl(code, 0x85F91D);
  append_jsl(code, 0x85F92F);
  append(code, {0xC2, 0x30});
  page(code, 0x0000);
  append(code, {0x6B});  // RTL
  return code;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MATCH PHASE");
  frame_compare::put_readings(cart);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}, 0x81));
  skeleton::put_vblank(cart, {0x22, (uint8_t)kFrameStep, (uint8_t)(kFrameStep >> 8), (uint8_t)(kFrameStep >> 16)});
  const std::vector<uint8_t> step = frame_step();
  cart.put(kFrameStep, step.data(), step.size());
  // The ball-state update $83:94A4 (another package, its reading here): its
  // tables and the stand-ins of its callees of other packages.
  entries_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                    [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> dirs;
  for (int i = 0; i < 64; i++) {
    dirs.push_back((uint8_t)(i * 5 + 3));
    dirs.push_back((uint8_t)(0x80 | i));
  }
  cart.put(0x819632, dirs.data(), dirs.size());
  return cart.build();
}

// The two players: the first a holder with line-up index 0, the second not;
// the carrier word and the +$88 words the mixing store compares.
void scene(uint8_t *w) {
  put16(w, kFirst + 0x6E, 0x0080);
  put16(w, kFirst + 0x68, 0x0000);
  put16(w, kFirst + 0x88, 0x0002);
  put16(w, kFirst + 0x9A, 0x0D00);
  put16(w, kSecond + 0x2E, 0x0014);
  put16(w, kSecond + 0x68, 0x0004);
  put16(w, kSecond + 0x6E, 0x0400);
  put16(w, 0x0088, 0x0004);
  put16(w, 0x11FA, 0x80C1);
  put16(w, 0x0DCA, 0x0001);
  put16(w, 0x0048, 0x2000);  // the VRAM queue of the sprite updates
}

TEST(MatchPhaseFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = scene;
  opt.record_sites = true;
  opt.echo_sound = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  EXPECT_TRUE(i.sites.empty());
  for (uint32_t entry : {0x05EECEu, 0x05F410u, 0x05F91Du, 0x05F92Fu})
    EXPECT_EQ(frame_compare::count_sites(n.sites, {entry}), kFrames) << std::hex << entry;
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x05F09Au}), 2 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x05F8BFu}), kFrames);  // the restart path's jump
  frame_compare::expect_same(n, i);
}

}  // namespace
