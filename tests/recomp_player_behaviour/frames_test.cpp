// The outfield behaviour over frames: a synthetic cartridge's frame logic
// makes the player update's call for the page $0700 as the update orders
// do (JSR $BC91); the update at $84:BC91 is cartridge code (it runs in the
// interpreter inside the native entry) that advances $0078 and calls the
// run heading, the ball aim, the run start, the one-step turn and the 8-bit
// team bits, then stores a continuation and
// calls the one-shot continuation, whose RTS goes on in the stored code in
// place of the update's own last step. Six frames with the package native
// and all interpreted must leave the same work RAM, VRAM and colour memory
// and write the same registers in the same order. (The reference-point
// facing stays out: its side test $80:E770 comes back by RTS from the JSL,
// into bank $80.)
#include <gtest/gtest.h>

#include <vector>

#include "runtime/host/floor.h"
#include "tests/recomp_player_behaviour/behaviour_world.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;
constexpr uint16_t kMarkSkipped = 0x1F58;  // the update's step after the continuation call
constexpr uint16_t kMarkResumed = 0x1F5A;  // runs of the continuation

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PLAYER BEHAVIOUR");
  frame_compare::put_readings(cart);
  auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  auto covered = [](uint32_t at) { return frame_compare::covered(at); };
  behaviour_world::put_tables(put);
  behaviour_world::put_stand_ins(put, covered);
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF4, 0x84,  // JSL $84:F400 frame logic
                                   });
  // $84:F400: D := $0700; JSR $BC91; RTL.
  put(0x84F400, {0xC2, 0x30, 0xA9, 0x00, 0x07, 0x5B, 0x20, 0x91, 0xBC, 0x6B});
  put(0x84BC91, {
                    0x18, 0xAD, 0x78, 0x00, 0x69, 0x05, 0x00, 0x8D, 0x78, 0x00,  // $0078 += 5
                    0x20, 0x2D, 0xBC,                                            // JSR $BC2D run heading
                    0x85, 0x7A,                                                  // STA $7A
                    0x20, 0x7F, 0x9C,                                            // JSR $9C7F ball aim
                    0x20, 0xC3, 0xA7,                                            // JSR $A7C3 run start
                    0x20, 0xEB, 0xA3,                                            // JSR $A3EB one-step turn
                    0xE2, 0x30, 0x22, 0x60, 0xCB, 0x84, 0xC2, 0x30,              // SEP; JSL $84:CB60; REP
                    0xA9, 0x00, 0xF1, 0x85, 0x6A,                                // LDA #$F100; STA $6A
                    0x20, 0xD7, 0xB9,                                            // JSR $B9D7 continuation
                    0xEE, 0x58, 0x1F,                                            // INC $1F58 (skipped)
                    0x60,                                                        // RTS
                });
  put(0x84F100, {0xEE, 0x5A, 0x1F, 0x60});  // the continuation: INC $1F5A; RTS
  return cart.build();
}

void match_in_play() {
  bounce_deny_set(nullptr, 0);
  behaviour_world::World w;
  w.play_hold = 1;
  w.ahead_on = 1;
  w.side_byte = 0x00;
  w.side_bits = 0x81;
  behaviour_world::put(g_cpu.wram, w);
  put16(g_cpu.wram, kMarkSkipped, 0);
  put16(g_cpu.wram, kMarkResumed, 0);
}

TEST(PlayerBehaviourFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = match_in_play;
  opt.record_sites = true;
  frame_compare::Run n, i;
  frame_compare::run_both(rom, kFrames, opt, &n, &i);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  // Natively: every routine the update calls, once a frame.
  for (uint32_t site :
       {0x04BC2D, 0x04C5CE, 0x04C67D, 0x049C7F, 0x04A7C3, 0x04A3EB, 0x04CB60, 0x04CBE9, 0x04E043, 0x04B9D7})
    EXPECT_EQ(at(site), kFrames) << std::hex << site;
  // The continuation ran in place of the update's last step.
  EXPECT_EQ(get16(n.wram.data(), kMarkResumed), kFrames);
  EXPECT_EQ(get16(n.wram.data(), kMarkSkipped), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
