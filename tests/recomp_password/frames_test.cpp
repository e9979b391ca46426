// The password codec over frames: a synthetic cartridge's frame logic takes
// the next campaign kind from a table, encodes the campaign's password and
// decodes it again with that kind's symbol count (and, every other frame,
// with one count too many). A few frames run through the frame bridge with
// the codec native and again all interpreted: work RAM, VRAM, colour
// memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_password/password_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = password_cart::kKinds;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PASSWORD FRAMES");
  frame_compare::put_readings(cart);
  password_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,              // REP #$30
      0xAD, 0x00, 0x1F,        // LDA $1F00: the frame
      0x0A, 0xAA,              // ASL A; TAX
      0xBF, 0x00, 0xF2, 0x80,  // LDA $80:F200,X: the kind word
      0x8D, 0x48, 0x16,        // STA $1648
      0x22, 0x6D, 0xF4, 0x83,  // JSL $83:F46D: encode
      0xAD, 0x00, 0x1F,        // LDA $1F00
      0x0A, 0xAA,              // ASL A; TAX
      0xBF, 0x20, 0xF2, 0x80,  // LDA $80:F220,X: the count to decode with
      0x22, 0x74, 0xF6, 0x83,  // JSL $83:F674: decode
      0x2E, 0x02, 0x1F,        // ROL $1F02: the carries, frame by frame
      0xEE, 0x00, 0x1F,        // INC $1F00
      0x6B,                    // RTL
  };
  cart.put(0x80F100, logic.data(), logic.size());
  std::vector<uint8_t> words, counts;
  for (int k = 0; k < password_cart::kKinds; k++) {
    const password_cart::KindInfo &i = password_cart::kind(k);
    words.insert(words.end(), {(uint8_t)i.word, (uint8_t)(i.word >> 8)});
    const uint16_t count = (uint16_t)(i.symbols + (k & 1));
    counts.insert(counts.end(), {(uint8_t)count, (uint8_t)(count >> 8)});
  }
  cart.put(0x80F200, words.data(), words.size());
  cart.put(0x80F220, counts.data(), counts.size());
  return cart.build();
}

frame_compare::Run run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.record_sites = native;
  opt.after_reset = [] {
    for (int k = 0; k < password_cart::kKinds; k++) password_cart::campaign_state(g_cpu.wram, k, 31u + (uint32_t)k, 0x6A17);
  };
  return frame_compare::run(rom, native, kFrames, opt);
}

TEST(PasswordFrames, NativeAndInterpretedFramesAgree) {
  const frame_compare::Run n = run_frames(true);
  const frame_compare::Run i = run_frames(false);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  for (uint32_t site : {0x03F46Du, 0x03F674u, 0x03F618u})
    EXPECT_EQ(frame_compare::count_sites(n.sites, {site}), kFrames) << std::hex << site;
  // The check byte is verified only where the count matched: the even frames.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x03F8C7u}), (kFrames + 1) / 2);
  EXPECT_GT(frame_compare::count_sites(n.sites, {0x03F5DFu}), kFrames);
  EXPECT_GT(frame_compare::count_sites(n.sites, {0x03F8F1u}), 0);
  // Refused on the odd frames (one count too many), accepted on the even.
  const uint16_t carries = (uint16_t)(n.wram[0x1F02] | n.wram[0x1F03] << 8);
  uint16_t want = 0;
  for (int k = 0; k < kFrames; k++) want = (uint16_t)(want << 1 | (k & 1));
  EXPECT_EQ(carries & ((1 << kFrames) - 1), want);
  frame_compare::expect_same(n, i);
}

}  // namespace
