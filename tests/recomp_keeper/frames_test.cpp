// The goalkeeper decision routine and the box, ball, reach and intercept
// tests over frames: a synthetic cartridge's frame logic moves the ball a
// step each frame and, from a helper in bank $84 with D = the keeper's page,
// calls the decision routine (through a JSR of its own, which an action exit
// cuts short), the intercept target and every test by JSR, rotating each
// answer's carry into a word. A few
// frames run through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register writes
// must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_aim_transform/aim_cart.h"
#include "tests/recomp_keeper/keeper_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kAnswers = 0x1E90;  // the carries, one bit per test

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("KEEPER TESTS");
  frame_compare::put_readings(cart);
  const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  keeper_cart::put_tables(put);
  aim_cart::put_tables(put);
  aim_cart::put_stand_ins(put, [](uint32_t at) { return frame_compare::covered(at); });
  // The animation entries, the predicted-point aim and the contact's
  // steering count their calls and return (no reading of them here).
  const struct {
    uint32_t at;
    std::vector<uint8_t> bytes;
  } stand_ins[] = {
      {0x84E60C, {0xEE, 0x00, 0x1F, 0x60}},
      {0x84E600, {0xEE, 0x02, 0x1F, 0x60}},
      {0x849C7F, {0xEE, 0x04, 0x1F, 0x60}},
      {0x98FE0F, {0xEE, 0x06, 0x1F, 0xA5, 0x2E, 0xA0, 0x24, 0x69, 0x6B}},
  };
  for (const auto &st : stand_ins)
    if (!frame_compare::covered(st.at)) put(st.at, st.bytes);
  // $84:FF30: JSR $DBF4; RTS: an action exit returns past it to the helper.
  cart.put(0x84FF30, {0x20, 0xF4, 0xDB, 0x60});
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x40, 0xFF, 0x84,  // JSL $84:FF40 frame logic
                                   });
  const uint8_t rol[] = {0x2E, (uint8_t)kAnswers, (uint8_t)(kAnswers >> 8)};  // ROL $1E90
  std::vector<uint8_t> step = {
      0x0B,                          // PHD
      0xA9, 0x00, 0x05, 0x5B,        // LDA #$0500; TCD
      0xAD, 0x08, 0x04, 0x18, 0x69, 0x09, 0x00, 0x8D, 0x08, 0x04,  // ball x += 9
      0xAD, 0x2A, 0x04, 0x18, 0x69, 0x07, 0x00, 0x8D, 0x2A, 0x04,  // view x += 7
      0xAD, 0x0C, 0x04, 0x38, 0xE9, 0x03, 0x00, 0x8D, 0x0C, 0x04,  // ball y -= 3
      0xAD, 0x2C, 0x04, 0x38, 0xE9, 0x03, 0x00, 0x8D, 0x2C, 0x04,  // view y -= 3
      0x20, 0x30, 0xFF,              // JSR $FF30: the decision routine
      0x20, 0xD9, 0xD0,              // JSR $D0D9: the intercept target
  };
  auto test = [&](std::initializer_list<uint8_t> before, uint16_t target) {
    step.insert(step.end(), before);
    step.insert(step.end(), {0x20, (uint8_t)target, (uint8_t)(target >> 8)});
    step.insert(step.end(), rol, rol + 3);
  };
  test({}, 0xE8B0);
  test({}, 0xDF7F);
  test({}, 0xE003);
  test({}, 0xE026);
  test({0xAD, 0x08, 0x04, 0x38, 0xE5, 0x08}, 0xDF93);  // LDA $0408; SEC; SBC $08
  test({0xAD, 0x0C, 0x04, 0x38, 0xE5, 0x0C}, 0xDF97);  // LDA $040C; SEC; SBC $0C
  test({0xAD, 0x2C, 0x04, 0x38, 0xE5, 0x2C}, 0xDFD8);  // LDA $042C; SEC; SBC $2C
  test({0xA2, 0x00, 0x10, 0xA0, (uint8_t)keeper_cart::kObjectBox, (uint8_t)(keeper_cart::kObjectBox >> 8)},
       0xE925);                                          // LDX #$1000; LDY #record
  test({}, 0xDA64);
  test({}, 0xDA43);
  test({0xA2, 0x08, 0x00}, 0xDA49);                      // LDX #$0008
  step.insert(step.end(), {0x2B, 0x6B});                 // PLD; RTL
  cart.put(0x84FF40, step.data(), step.size());
  return cart.build();
}

// After the reset: the player at D = $0500 near a ball in state 2 that
// comes towards it; the other object at $1000; play running.
void keeper_world() {
  uint8_t *w = g_cpu.wram;
  using namespace keeper_cart;
  put16(w, 0x0098, 0x0400);
  put16(w, 0x009A, 0x0100);
  put16(w, kPage + 0x08, 0x0300);
  put16(w, kPage + 0x0C, 0x0200);
  put16(w, kPage + 0x10, 0x0000);
  put16(w, kPage + 0x3E, 0x0000);
  put16(w, kPage + 0x54, 0x0080);
  put16(w, kPage + 0x68, 0x0000);
  put16(w, kPage + 0x6E, 0x0001);
  put16(w, kPage + 0x76, 0x0018);
  put16(w, kPage + 0x9A, kTeam1);
  put16(w, kOther + 0x08, 0x0310);
  put16(w, kOther + 0x0C, 0x0205);
  put16(w, kOther + 0x9A, kTeam2);
  put16(w, kTeam1 + 0xE2, 0x0001);
  put16(w, kTeam1 + 0xF8, 0x0500);
  put16(w, 0x00C8, kOther);
  put16(w, 0x00C0, 0x0000);
  put16(w, 0x11FA, 0x0000);
  put16(w, 0x0408, 0x02E0);
  put16(w, 0x040C, 0x0210);
  put16(w, 0x0410, 0xFFF8);
  put16(w, 0x042A, 0x05D0);
  put16(w, 0x042C, 0x0310);
  put16(w, 0x0423, 0x0120);
  put16(w, 0x0427, 0xFF60);
  put16(w, 0x0430, 0x0002);
  put16(w, 0x0452, 0x0024);
  put16(w, 0x046C, 0x0012);
  put16(w, 0x1B90, 0x0000);
  put16(w, 0x12A2, 0x1000);
  put16(w, 0x12A4, 0x0800);
  put16(w, 0x12D8, 0x0400);
  put16(w, kAnswers, 0x0000);
}

TEST(KeeperFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = keeper_world;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively every frame: the decision routine, the intercept target and
  // each test's entry (the decision routine calls some of them too).
  EXPECT_EQ(at(0x04DBF4), kFrames);
  for (uint32_t entry : {0x04D0D9u, 0x04E8B0u, 0x04DF7Fu, 0x04E003u, 0x04E026u, 0x04DF93u, 0x04DF97u, 0x04DFD8u,
                         0x04E925u, 0x04DA64u}) {
    SCOPED_TRACE(entry);
    EXPECT_GE(at(entry), kFrames);
  }
  EXPECT_GE(at(0x04DA43), kFrames);
  EXPECT_GE(at(0x04DA49), 2 * kFrames);  // its own entry and $84:DA43 running on into it
  frame_compare::expect_same(n, i);
}

}  // namespace
