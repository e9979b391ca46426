// The option menu over frames: a synthetic cartridge's frame logic runs the
// input dispatch with the frame's key index (every input but the yield; the
// key scan's rest is the interpreter's, so the handler it reaches runs
// there), then the set-up, the cursor moves both ways, the display value,
// the stored value and the other handlers directly, on the screen task's
// direct page with 8-bit registers. The frames run through the frame bridge with the package
// native and again all interpreted: work RAM, VRAM, colour memory and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_competition_menu/menu_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 16;
constexpr uint32_t kLogic = 0x8BF000;
constexpr uint32_t kKeys = 0x8BF100;  // the key scan's X of frame n & 15
constexpr uint16_t kFrame = 0x1F00;   // the frame count

void store16(std::vector<uint8_t> &code, uint16_t addr, uint16_t v) {
  append(code, {0xA9, (uint8_t)v, (uint8_t)(v >> 8), 0x8D, (uint8_t)addr, (uint8_t)(addr >> 8)});
}

std::vector<uint8_t> build_cart() {
  using namespace menu_cart;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("OPTION MENU FRAMES");
  frame_compare::put_readings(cart);
  put_menu([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  std::vector<uint8_t> setup;
  store16(setup, kTask + 0x40, kPadWord);
  store16(setup, kTask + 0x42, 0x0400);  // selector 0, cursor 4
  store16(setup, kTask + 0x48, 8);
  store16(setup, kTask + 0x4A, 10);
  store16(setup, kTask + 0x00, 0x1230);
  store16(setup, 0x1230, 0x0001);
  store16(setup, 0x1648, 0x0400);
  store16(setup, 0x167C, 2);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF0, 0x8B,  // JSL $8B:F000 frame logic
                                   });
  const uint8_t keys[16] = {12, 14, 2, 16, 4, 18, 6, 20, 8, 22, 10, 24, 14, 14, 12, 18};
  for (int i = 0; i < 16; i++) cart.put(kKeys + 2 * i, {keys[i], 0});
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,                    // REP #$30
      0xEE, 0x00, 0x1F,              // INC $1F00
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x0F, 0x00, 0x0A, 0xAA,  // AND #15; ASL A; TAX
      0xBF, 0x00, 0xF1, 0x8B,        // LDA $8B:F100,X
      0x8D, 0x80, 0x0A,              // STA $0A80: the pad word
      0x0B,                          // PHD
      0xF4, 0x00, 0x0A, 0x2B,        // PEA $0A00; PLD: the task page
      0xE2, 0x30,                    // SEP #$30
      0xA9, 0x5D,                    // LDA #$5D: the input code
      0x22, 0x9C, 0xC2, 0x8B,        // JSL $8B:C29C: the input's handler
      0xA2, 0x00,                    // LDX #0
      0x22, 0x1C, 0xC3, 0x8B,        // JSL $8B:C31C: the set-up
      0x22, 0xD8, 0xC2, 0x8B,        // JSL $8B:C2D8: back
      0x22, 0xD8, 0xC2, 0x8B,        // JSL $8B:C2D8: back
      0x22, 0xEC, 0xC2, 0x8B,        // JSL $8B:C2EC: forward
      0x22, 0xC5, 0xC3, 0x8B,        // JSL $8B:C3C5: the display value
      0x8D, 0x02, 0x1F,              // STA $1F02
      0x22, 0xAD, 0xC3, 0x8B,        // JSL $8B:C3AD: the value stored
      0x22, 0x02, 0xC3, 0x8B,        // JSL $8B:C302: change
      0x22, 0x0F, 0xC3, 0x8B,        // JSL $8B:C30F: change
      0x22, 0xBF, 0xC2, 0x8B,        // JSL $8B:C2BF: nothing
      0x22, 0xD7, 0xC2, 0x8B,        // JSL $8B:C2D7: nothing
      0x22, 0xD0, 0xC2, 0x8B,        // JSL $8B:C2D0: confirm
      0xC2, 0x30,                    // REP #$30
      0x2B,                          // PLD
      0x6B,                          // RTL
  };
  cart.put(kLogic, logic.data(), logic.size());
  return cart.build();
}

TEST(OptionMenuFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x0BC29C), kFrames);
  EXPECT_EQ(at(0x0BC31C), kFrames);
  EXPECT_GE(at(0x0BC2D8), 2 * kFrames);
  EXPECT_GE(at(0x0BC2EC), kFrames);
  EXPECT_EQ(at(0x0BC3C5), kFrames);
  for (uint32_t site : {0x0BC2D0, 0x0BC2D7, 0x0BC2BF, 0x0BC302, 0x0BC30F, 0x0BC351, 0x0BC35F, 0x0BC3AD})
    EXPECT_GT(at(site), 0) << std::hex << site;
  frame_compare::expect_same(n, i);
}

}  // namespace
