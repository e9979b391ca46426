// The player steps over frames: a synthetic cartridge's frame logic clears
// the upload count, steps the secondary object's animated tile ($98:FDC4),
// moves the ball, checks the player against his line ($98:FE5B), steers
// him ($98:FE0F), chooses his action by the ball's height ($98:FC4C) and,
// with 8-bit registers, runs his countdown step ($98:FEF6). The frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_replay_players/players_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 8;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PLAYER STEPS");
  frame_compare::put_readings(cart);
  const players_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) {
    cart.put(at, b.data(), b.size());
  };
  players_cart::put(put, [](uint32_t) { return true; });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = {
      0x9C, 0xE0, 0x11,  // STZ $11E0: the frame's upload count
      0xF4, 0xA0, 0x05,  // PEA $05A0
      0x2B,              // PLD
  };
  append_jsl(step, 0x98FDC4);
  step.insert(step.end(), {0xF4, 0x00, 0x06, 0x2B,   // PEA $0600; PLD
                           0xAD, 0x08, 0x04,         // LDA $0408
                           0x18, 0x69, 0x23, 0x00,   // CLC; ADC #$0023
                           0x8D, 0x08, 0x04,         // STA $0408: the ball moves
                           0x8D, 0x2C, 0x04,         // STA $042C
                           0xA5, 0x2A,               // LDA $2A
                           0x69, 0x31, 0x00,         // ADC #$0031
                           0x85, 0x2A});             // STA $2A: the player moves along
  append_jsl(step, 0x98FE5B);
  append_jsl(step, 0x98FE0F);
  step.insert(step.end(), {0xAD, 0x10, 0x04,          // LDA $0410
                           0x38, 0xE9, 0x03, 0x00,    // SEC; SBC #$0003
                           0x8D, 0x10, 0x04});        // STA $0410: the ball rises
  append_jsl(step, 0x98FC4C);
  step.insert(step.end(), {0xE2, 0x30});  // SEP #$30
  append_jsl(step, 0x98FEF6);
  step.insert(step.end(), {0xC2, 0x30,              // REP #$30
                           0xF4, 0x00, 0x00, 0x2B,  // PEA $0000; PLD
                           0x6B});                  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// What the two runs set besides the native block sites.
frame_compare::Options options() {
  frame_compare::Options opt;
  opt.after_reset = [] {
    players_cart::Player p;
    p.countdown = 5;
    p.timer = 40;  // the animation's frame timer outlasts the frames
    p.ball_height = 0x0002;
    players_cart::put_player(g_cpu.wram, p);
    put16(g_cpu.wram, 0x00F8 + 4, 0x0390);   // the player's line
    put16(g_cpu.wram, 0x05A0 + 0x5C, 0x0005);
    put16(g_cpu.wram, 0x05A0 + 0x5E, 0x0002);
    put16(g_cpu.wram, 0x11E2, 3);
    put16(g_cpu.wram, 0x0048, 0x3200);
  };
  return opt;
}

TEST(PlayerStepFrames, NativeAndInterpretedFramesAgree) {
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
  for (uint32_t entry : {0x18FDC4u, 0x18FE5Bu, 0x18FE0Fu, 0x18FC4Cu, 0x18FEF6u}) EXPECT_EQ(at(entry), kFrames);
  EXPECT_GT(at(0x18FDD5), 0);  // an image queued
  frame_compare::expect_same(n, i);
}

}  // namespace
