// The transforms and the weighted distance end to end: a synthetic
// cartridge whose vertical blank moves the ball, switches the move probe on
// and off, and for three player pages derives the pitch coordinates
// ($80:DCA9), moves each page along the pitch and sets its position back
// from the pitch coordinates ($80:E1AF), measures the weighted distance to
// the ball or its next position ($80:E1DF), converts its position to pitch
// coordinates and back in the registers ($80:E189, $80:E19B, one page also
// with 8-bit registers) and, for the first page, the weighted distance
// between its pitch point and the ball's ($80:E1FC). Ten frames run through
// the frame bridge with the package native and again all interpreted; work
// RAM, colour memory, VRAM and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_aim_transform/aim_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 10;
constexpr uint32_t kFrameStep = 0x8D8000;  // clear of every reading of bank $80
constexpr uint16_t kBall = 0x0400;
constexpr uint16_t kPlayers[] = {0x0500, 0x0600, 0x1100};
constexpr uint16_t kFrameCount = 0x1F00;

void op(std::vector<uint8_t> &code, std::initializer_list<uint8_t> bytes) { append(code, bytes); }
void abs16(std::vector<uint8_t> &code, uint8_t opcode, uint16_t a) { op(code, {opcode, (uint8_t)a, (uint8_t)(a >> 8)}); }
void page(std::vector<uint8_t> &code, uint16_t p) { abs16(code, 0xF4, p), op(code, {0x2B}); }  // PEA p; PLD

std::vector<uint8_t> frame_step() {
  std::vector<uint8_t> code;
  abs16(code, 0xEE, kFrameCount);  // INC $1F00
  // The ball moves by (+7, -3); the move probe is active in frames 2-3, 6-7
  // and 10, its point (+$30, -$20) from the ball.
  abs16(code, 0xAD, 0x0408), op(code, {0x18}), abs16(code, 0x69, 0x0007), abs16(code, 0x8D, 0x0408);
  abs16(code, 0xAD, 0x040C), op(code, {0x38}), abs16(code, 0xE9, 0x0003), abs16(code, 0x8D, 0x040C);
  abs16(code, 0xAD, kFrameCount), abs16(code, 0x29, 0x0002), abs16(code, 0x8D, 0x1B90);
  abs16(code, 0xAD, 0x0408), op(code, {0x18}), abs16(code, 0x69, 0x0030), abs16(code, 0x8D, 0x1B98);
  abs16(code, 0xAD, 0x040C), op(code, {0x38}), abs16(code, 0xE9, 0x0020), abs16(code, 0x8D, 0x1B9C);
  page(code, kBall);
  append_jsl(code, 0x80DCA9);
  for (int n = 0; n < 3; n++) {
    page(code, kPlayers[n]);
    append_jsl(code, 0x80DCA9);
    // Along the pitch by 5 + n, then the position from the pitch point.
    op(code, {0xA5, 0x2A, 0x18}), abs16(code, 0x69, (uint16_t)(5 + n)), op(code, {0x85, 0x2A});
    append_jsl(code, 0x80E1AF);
    append_jsl(code, 0x80E1DF);
    op(code, {0x85, 0x7C});  // STA $7C
    // LDX $08; LDY $0C; JSL $80:E189; STX $F0; STY $F2; JSL $80:E19B; STX $F4; STY $F6.
    op(code, {0xA6, 0x08, 0xA4, 0x0C});
    append_jsl(code, 0x80E189);
    op(code, {0x86, 0xF0, 0x84, 0xF2});
    append_jsl(code, 0x80E19B);
    op(code, {0x86, 0xF4, 0x84, 0xF6});
    if (n == 0) {
      // +$40/+$42 the ball's pitch point, +$44/+$46 the page's; JSL $80:E1FC; STA $F8.
      abs16(code, 0xAD, 0x042A), op(code, {0x85, 0x40}), abs16(code, 0xAD, 0x042C), op(code, {0x85, 0x42});
      op(code, {0xA5, 0x2A, 0x85, 0x44, 0xA5, 0x2C, 0x85, 0x46});
      append_jsl(code, 0x80E1FC);
      op(code, {0x85, 0xF8});
    }
    if (n == 1) {
      // SEP #$30; LDX $2A; LDY $2C; JSL $80:E19B; JSL $80:E189; STX $FA; STY $FB; REP #$30.
      op(code, {0xE2, 0x30, 0xA6, 0x2A, 0xA4, 0x2C});
      append_jsl(code, 0x80E19B);
      append_jsl(code, 0x80E189);
      op(code, {0x86, 0xFA, 0x84, 0xFB, 0xC2, 0x30});
    }
  }
  page(code, 0x0000);
  op(code, {0x6B});  // RTL
  return code;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("AIMING FRAMES");
  frame_compare::put_readings(cart);
  const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  aim_cart::put_tables(put);
  aim_cart::put_stand_ins(put, [](uint32_t at) { return frame_compare::covered(at); });
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}, 0x81));
  skeleton::put_vblank(cart, {0x22, (uint8_t)kFrameStep, (uint8_t)(kFrameStep >> 8), (uint8_t)(kFrameStep >> 16)});
  const std::vector<uint8_t> step = frame_step();
  cart.put(kFrameStep, step.data(), step.size());
  return cart.build();
}

// The view origin, the ball near the centre and three players around it.
void scene(uint8_t *w) {
  put16(w, 0x0098, 0x0120);
  put16(w, 0x009A, 0xFF80);
  put16(w, kBall + 0x08, 0x02A0);
  put16(w, kBall + 0x0C, 0x0240);
  const uint16_t xs[] = {0x0080, 0x0400, 0x0190}, ys[] = {0x01F0, 0x0300, 0x0100};
  for (int n = 0; n < 3; n++) {
    put16(w, kPlayers[n] + 0x08, xs[n]);
    put16(w, kPlayers[n] + 0x0C, ys[n]);
  }
}

TEST(AimingFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = scene;
  opt.record_sites = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  EXPECT_TRUE(i.sites.empty());
  // Every entry ran natively in every frame.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00E1AFu}), 3 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00E1DFu}), 3 * kFrames);
  // $80:E1DF runs on into $80:E1FC on every page while the probe is active.
  int active = 0;
  for (int f = 1; f <= kFrames; f++) active += (f & 2) != 0;
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00E1FCu}), kFrames + 3 * active);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00E189u}), 4 * kFrames);
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x00E19Bu}), 4 * kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // The positions follow the pitch points, and the register round trip
  // gives them back.
  for (uint16_t p : kPlayers) {
    SCOPED_TRACE(p);
    const uint16_t x = get16(n.wram, p + 0x08), y = get16(n.wram, p + 0x0C);
    EXPECT_EQ(get16(n.wram, p + 0x2C), (uint16_t)(y - 0x0080));
    EXPECT_EQ(get16(n.wram, p + 0xF4), x);
    EXPECT_EQ(get16(n.wram, p + 0xF6), y);
    EXPECT_NE(get16(n.wram, p + 0x7C), 0);
  }
  frame_compare::expect_same(n, i);
}

}  // namespace
