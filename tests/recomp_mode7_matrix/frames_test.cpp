// The Mode 7 shadow over frames: a synthetic cartridge's vertical blank
// uploads the shadow ($A4:B741) and then runs the frame logic, which on
// its first frame initialises the shadow ($A4:B4B8) and clears M7SEL as
// the front-end set-up does, and on later frames moves the matrix and
// centre words and turns the enable word off and on again. The frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes (the Mode 7 registers among them) must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_mode7_matrix/mode7_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kFrameWord = 0x1FE0;
// The enable word by frame (frame 0 runs the initialisation instead).
const uint16_t kEnable[kFrames + 1] = {1, 1, 1, 0, 0, 0x0100, 1, 1, 1};

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE7 SHADOW");
  frame_compare::put_readings(cart);
  mode7_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kEnable, kFrames + 1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_vblank(cart, {
                                 0xE2, 0x20, 0xAD, 0x10, 0x42,  // SEP #$20; LDA $4210
                                 0xC2, 0x30,                    // REP #$30
                                 0x22, 0x41, 0xB7, 0xA4,        // JSL $A4:B741: the Mode 7 upload
                                 0x22, 0x00, 0xF1, 0x80,        // JSL $80:F100 frame logic
                             });
  std::vector<uint8_t> step = {
      0xAD, 0xE0, 0x1F,  // LDA $1FE0
      0xD0, 0x07,        // BNE +7: past the set-up
  };
  append_jsl(step, 0xA4B4B8);
  step.insert(step.end(), {
                              0x9C, 0xC6, 0x1E,  // STZ $1EC6: the set-up clears M7SEL
                              0xEE, 0xE0, 0x1F,  // INC $1FE0: the frame
                              0xAD, 0xE0, 0x1F,  // LDA $1FE0
                              0x0A, 0xAA,        // ASL A; TAX
                              0xBD, 0x00, 0xF2,  // LDA $F200,X
                              0x8D, 0x60, 0x1C,  // STA $1C60: the enable word
                              0x8A, 0x0A, 0x0A, 0x0A,  // TXA; ASL A x3: 16 x the frame
                              0x8D, 0xC8, 0x1E,  // STA $1EC8: M7A
                              0x49, 0xFF, 0xFF,  // EOR #$FFFF
                              0x8D, 0xCA, 0x1E,  // STA $1ECA: M7B
                              0x8D, 0xCC, 0x1E,  // STA $1ECC: M7C
                              0xEB,              // XBA
                              0x8D, 0xCE, 0x1E,  // STA $1ECE: M7D
                              0x8D, 0xD0, 0x1E,  // STA $1ED0: M7X
                              0x1A,              // INC A
                              0x8D, 0xD2, 0x1E,  // STA $1ED2: M7Y
                              0x6B,              // RTL
                          });
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

frame_compare::Run run_frames(const std::vector<uint8_t> &rom, bool native) {
  frame_compare::Options opt;
  opt.record_sites = native;
  return frame_compare::run(rom, native, kFrames, opt);
}

int mode7_writes(const frame_compare::Run &r) {
  int n = 0;
  for (const frame_compare::RegWrite &w : r.writes) n += w.addr >= 0x211A && w.addr <= 0x2120;
  return n;
}

TEST(Mode7ShadowFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true);
  const frame_compare::Run i = run_frames(rom, false);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24B741), kFrames);
  EXPECT_EQ(at(0x24B4B8), 1);
  EXPECT_EQ(at(0x24B746), 5);  // frames 0, 3 and 4 find the enable word 0
  EXPECT_EQ(mode7_writes(n), 13 * 5);
  frame_compare::expect_same(n, i);
}

}  // namespace
