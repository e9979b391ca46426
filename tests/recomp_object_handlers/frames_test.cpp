// The object handlers over frames: a synthetic cartridge's frame logic, in
// bank $8C, steps the ball carrier, copies the object at $04A0 into its
// record, queues the tile upload (sent at the next vertical blank), turns
// an object towards another, runs the restart set-up jump over every
// stoppage kind and the special match types' pair with its ball test, and,
// with 8-bit registers, the side checks, the page test, the byte copy and
// the 8-bit carrier step. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 24;
constexpr uint32_t kFrameLogic = 0x8C8000;

void world(uint8_t *w) {
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  put16(w, 0x0098, 0x0020);
  put16(w, 0x009A, 0x0010);
  put16(w, 0x12A2, 0x0400);
  put16(w, 0x12A4, 0x0180);
  put16(w, 0x12D0, 0x0040);
  put16(w, 0x12D8, 0x00C0);
  put16(w, 0x12F2, 0x0200);
  put16(w, 0x0DC4, 0x0120);
  put16(w, 0x0EC4, 0x0280);
  put16(w, 0x00BA, 0x0005);
  put16(w, 0x042A, 0x0210);
  put16(w, 0x042C, 0x0000);
  // The carrier record at $0900: 12 frames of movement.
  put16(w, 0x0974, 12);
  put16(w, 0x0976, 0x8000);
  put16(w, 0x0978, 0x0001);
  put16(w, 0x097A, 0x4000);
  put16(w, 0x0934, 0xFFFF);
  put16(w, 0x0908, 0x0100);
  put16(w, 0x090C, 0x0080);
  // The object at $04A0 and the turning object at $0A00 (direction +$2E).
  put16(w, 0x04A8, 0x0140);
  put16(w, 0x04AC, 0x0060);
  put16(w, 0x0A2E, 0x0002);
  put16(w, 0x0900 + 0x7E, 0x0031);
  // The 8-bit entries' page at $0700 on the team record $0EA0.
  w[0x079A] = 0xA0;
  w[0x00D8] = 0x01;
  w[0x0077] = 0x80;
  w[0x1E4A] = 0x01;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("OBJECT FRAMES");
  frame_compare::put_readings(cart);
  handlers_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                     [](uint32_t at) { return frame_compare::covered(at); });
  std::vector<uint8_t> tile;
  for (int i = 0; i < 64; i++) tile.push_back((uint8_t)(i * 7 + 1));
  cart.put(0x90FE4C, tile.data(), tile.size());
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0x22, 0x00, 0x80, 0x8C,  // JSL $8C:8000: the frame logic
                                   });
  std::vector<uint8_t> logic = {
      0xF4, 0x00, 0x09, 0x2B,  // PEA $0900; PLD
  };
  append_jsl(logic, 0x83F43E);  // the carrier step
  logic.insert(logic.end(), {0xF4, 0xA0, 0x04, 0x2B});  // PEA $04A0; PLD
  append_jsl(logic, 0x83F3C1);  // the position copy
  logic.insert(logic.end(), {0xEE, 0xA8, 0x04});        // INC $04A8
  logic.insert(logic.end(), {0xA9, 0x40, 0x00});        // LDA #$0040
  append_jsl(logic, 0x83F3D3);  // the tile upload
  logic.insert(logic.end(), {0xF4, 0x00, 0x0A, 0x2B,    // PEA $0A00; PLD
                             0xA2, 0x00, 0x09,          // LDX #$0900
                             0xA4, 0x2E});              // LDY $2E
  append_jsl(logic, 0x83F2AC);  // the turn step
  logic.insert(logic.end(), {0xB0, 0x02, 0x85, 0x2E,    // BCS +2; STA $2E
                             0xF4, 0x00, 0x00, 0x2B,    // PEA $0000; PLD
                             0xEE, 0x78, 0x00,          // INC $0078
                             0xEE, 0x2C, 0x04});        // INC $042C: the ball across
  append_jsl(logic, 0x83F36D);  // the restart set-up jump
  append_jsl(logic, 0x83F323);  // the pair's set-up
  append_jsl(logic, 0x83F2EB);  // the ball test
  logic.insert(logic.end(), {0xF4, 0x00, 0x07, 0x2B,    // PEA $0700; PLD
                             0xE2, 0x30,                // SEP #$30
                             0xA5, 0x3A});              // LDA $3A
  append_jsl(logic, 0x83EC26);  // the side check with the frame's byte
  append_jsl(logic, 0x83EC1B);  // ... and with $0077's (bit 7: returns)
  logic.insert(logic.end(), {0xA2, 0x10});              // LDX #$10
  append_jsl(logic, 0x83EE2E);  // the page test ($1E4A set: returns)
  logic.insert(logic.end(), {0xA2, 0x20, 0xA0, 0x40});  // LDX #$20; LDY #$40
  append_jsl(logic, 0x83F215);  // the byte copy
  logic.insert(logic.end(), {0xF4, 0x00, 0x09, 0x2B});  // PEA $0900; PLD
  append_jsl(logic, 0x83F43E);  // the 8-bit carrier step
  logic.insert(logic.end(), {0xC2, 0x30,                // REP #$30
                             0xF4, 0x00, 0x00, 0x2B,    // PEA $0000; PLD
                             0x6B});                    // RTL
  cart.put(kFrameLogic, logic.data(), logic.size());
  return cart.build();
}

// What the two runs set besides the native block sites.
frame_compare::Options options() {
  frame_compare::Options opt;
  opt.after_reset = [] { world(g_cpu.wram); };
  opt.before = [](int f) {
    put16(g_cpu.wram, 0x00C0, (uint16_t)(f % 15));  // every stoppage kind in turn
  };
  return opt;
}

TEST(ObjectFrames, NativeAndInterpretedFramesAgree) {
  ASSERT_FALSE(frame_compare::covered(kFrameLogic));
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFrames, options());
  const frame_compare::Run i = run_frames(rom, false, kFrames, options());
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x03F43E), 2 * kFrames);
  EXPECT_EQ(at(0x03F3C1), kFrames);
  EXPECT_EQ(at(0x03F3D3), kFrames);
  EXPECT_EQ(at(0x03F2AC), kFrames);
  EXPECT_EQ(at(0x03F36D), kFrames);
  EXPECT_GT(at(0x03F393), 0);
  EXPECT_GT(at(0x03F3B2), 0);
  EXPECT_EQ(at(0x03F323), kFrames);
  EXPECT_EQ(at(0x03F2EB), kFrames);
  EXPECT_EQ(at(0x03EC26), kFrames);
  EXPECT_EQ(at(0x03F215), kFrames);
  // The carrier moved for its 12 frames and then only placed the ball.
  EXPECT_EQ(get16(n.wram, 0x0974) & 0x8000, 0x8000);
  EXPECT_EQ(get16(n.wram, 0x08E0), 1);
  frame_compare::expect_same(n, i);
}

}  // namespace
