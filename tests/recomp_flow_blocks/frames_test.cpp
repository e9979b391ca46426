// The state blocks over frames: a synthetic cartridge's reset sets up the
// block of its match setting ($83:A97E, the second block through $83:A9F6);
// each frame's vertical blank sends the last frame's VRAM queue, counts the
// frame counter up and runs the frame logic, which takes the frame's sprite
// uploads and panel word from a table (so that some frames refuse a step)
// and calls the per-frame update $83:AA4C, which steps the block through its
// events and slot rules ($83:AA96 or $83:ACCF) and queues the pictures. The
// window routines of the match clock run beside them. A few frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 26;
// The frame's sprite uploads ($11E0) and panel word ($15B4), by frame
// (1-26; entry 0 unused): frames 6, 13 and 14 refuse a step.
const uint16_t kUploads[kFrames + 1] = {0, 0, 1, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
const uint16_t kPanel[kFrames + 1] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

std::vector<uint8_t> build_cart(uint16_t setting) {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BLOCKS FRAMES");
  frame_compare::put_readings(cart);
  blocks_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kUploads, kFrames + 1);
  frame_compare::put_words(cart, 0x81F240, kPanel, kFrames + 1);
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,                            // LDA #$3200; STA $48: the VRAM queue
      0xA9, 0x00, 0x36, 0x85, 0x4A,                            // LDA #$3600; STA $4A: its data area
      0xA9, 0x04, 0x00, 0x85, 0x70,                            // LDA #4; STA $70: the game mode
      0xA9, (uint8_t)setting, (uint8_t)(setting >> 8), 0x8D, 0x4C, 0x1E,  // LDA #setting; STA $1E4C
  };
  append_jsl(setup, 0x83A97E);  // the set-up of the setting's block
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_vblank(cart, {
                                 0xE2, 0x20, 0xAD, 0x10, 0x42,  // SEP #$20; LDA $4210
                                 0xC2, 0x30,                    // REP #$30
                                 0x22, 0x5E, 0x8D, 0x80,        // JSL $80:8D5E: last frame's queue to VRAM
                                 0xE6, 0x3A,                    // INC $3A: the frame counter
                                 0x22, 0x00, 0xF1, 0x80,        // JSL $80:F100 frame logic
                             });
  std::vector<uint8_t> step = {
      0xEE, 0x00, 0x1F,  // INC $1F00: the frame
      0xAD, 0x00, 0x1F,  // LDA $1F00
      0x0A, 0xAA,        // ASL A; TAX
      0xBD, 0x00, 0xF2,  // LDA $F200,X
      0x8D, 0xE0, 0x11,  // STA $11E0: the frame's sprite uploads
      0xBD, 0x40, 0xF2,  // LDA $F240,X
      0x8D, 0xB4, 0x15,  // STA $15B4: the panel sequence
  };
  // The package's per-frame entries. The flow dispatcher $83:AFE0 with its
  // states (whose flow step runs the update too) joins here.
  append_jsl(step, 0x83AA4C);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

frame_compare::Run run_frames(const std::vector<uint8_t> &rom, bool native) {
  frame_compare::Options opt;
  opt.record_sites = native;
  return frame_compare::run(rom, native, kFrames, opt);
}

TEST(BlocksFrames, NativeAndInterpretedFramesAgree) {
  struct Row {
    uint16_t setting;
    uint32_t step;  // the block's step
    int steps;      // its native visits
  };
  // The first block steps every second frame from the second on; a refused
  // step comes on the next allowed frame and the count starts again from
  // there (frames 2, 4, 7, 9, 11, 15, ... 25). The second block steps on
  // frames 2, 15 (13 and 14 refused) and 26.
  for (const Row r : {Row{2, 0x03AA96, 11}, Row{0, 0x03ACCF, 3}, Row{1, 0, 0}}) {
    SCOPED_TRACE(r.setting);
    const std::vector<uint8_t> rom = build_cart(r.setting);
    const frame_compare::Run n = run_frames(rom, true);
    const frame_compare::Run i = run_frames(rom, false);
    frame_compare::expect_healthy(n, kFrames);
    frame_compare::expect_healthy(i, kFrames);
    const std::map<uint32_t, int> v = frame_compare::visits(n);
    auto at = [&](uint32_t site) {
      auto it = v.find(site);
      return it == v.end() ? 0 : it->second;
    };
    EXPECT_EQ(at(0x03A97E), 1);
    EXPECT_EQ(at(0x03AA4C), kFrames);
    EXPECT_EQ(at(0x03A9F6), r.setting == 0 ? 1 : 0);
    if (r.step) {
      EXPECT_EQ(at(r.step), r.steps);
    }
    EXPECT_EQ(at(0x03AA96) + at(0x03ACCF), r.steps);
    frame_compare::expect_same(n, i);
  }
}

}  // namespace
