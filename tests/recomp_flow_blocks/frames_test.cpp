// The state blocks over frames: a synthetic cartridge's reset sets up the
// block of its match setting ($83:A97E, the second block through $83:A9F6);
// each frame's vertical blank sends the last frame's VRAM queue, counts the
// frame counter up and runs the frame logic, which takes the frame's sprite
// uploads and panel word from a table (so that some frames refuse a step)
// and calls the per-frame update $83:AA4C, which steps the block through its
// events and slot rules ($83:AA96 or $83:ACCF) and queues the pictures. The
// window routines of the match clock run beside them; a second cartridge
// also runs the kick-off choice states 19 to 26 by the submode. A few frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/recomp_flow_blocks/choice_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 26;
// The frame's sprite uploads ($11E0) and panel word ($15B4), by frame
// (1-26; entry 0 unused): frames 6, 13 and 14 refuse a step.
const uint16_t kUploads[kFrames + 1] = {0, 0, 1, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
const uint16_t kPanel[kFrames + 1] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The kick-off choice states 19 to 26 by the submode, through trampolines
// (JSL state; RTS) at $80:F400 + 8n and their table at $80:F300; other
// submodes run no state. The flow dispatcher $83:AFE0 with its table
// $83:AFF0 takes the place of this dispatch once it is native.
void put_choice_dispatch(CartBuilder &cart, std::vector<uint8_t> &step) {
  const uint32_t states[8] = {0x83B5C4, 0x83B5DC, 0x83B5FF, 0x83B623, 0x83B72B, 0x83B75A, 0x83B7E0, 0x83B7F8};
  for (int n = 0; n < 8; n++) {
    const uint16_t at = (uint16_t)(0xF400 + 8 * n);
    cart.put(0x80F300 + 2 * n, {(uint8_t)at, (uint8_t)(at >> 8)});
    std::vector<uint8_t> t;
    append_jsl(t, states[n]);
    t.push_back(0x60);  // RTS
    cart.put(0x800000u | at, t.data(), t.size());
  }
  const std::vector<uint8_t> dispatch = {
      0xAD, 0x72, 0x00,  // LDA $0072
      0x38, 0xE9, 0x13, 0x00,  // SEC; SBC #$0013
      0xC9, 0x08, 0x00,  // CMP #$0008
      0xB0, 0x05,        // BCS: no choice state
      0x0A, 0xAA,        // ASL A; TAX
      0xFC, 0x00, 0xF3,  // JSR ($F300,X)
  };
  step.insert(step.end(), dispatch.begin(), dispatch.end());
}

std::vector<uint8_t> build_cart(uint16_t setting, bool choice_states = false) {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("BLOCKS FRAMES");
  frame_compare::put_readings(cart);
  const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  blocks_cart::put(put);
  choice_cart::put(put, [](uint32_t at) { return frame_compare::covered(at); });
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
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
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
  if (choice_states) put_choice_dispatch(cart, step);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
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
    const frame_compare::Run n = run_frames(rom, true, kFrames);
    const frame_compare::Run i = run_frames(rom, false, kFrames);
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

// The kick-off choice from state 19 to state 27: the pause (shortened),
// the move, the pause, the choice screen, a first choice of option 0 by the
// away side's computer (it passes option 0 once and confirms on its second
// arrival, a move every five frames: 30 frames), its blink, the second
// choice confirmed at once by the home side's pad (A held), its blink and
// the common end. Each state runs natively once a
// frame until it changes the submode.
TEST(BlocksFrames, ChoiceStatesRunFromTheTossToTheCommentaryWait) {
  const int kChoiceFrames = 3 + 16 + 97 + 33 + 30 + 49 + 1 + 49 + 2;
  const std::vector<uint8_t> rom = build_cart(2, true);
  const auto scene = [] {
    uint8_t *w = g_cpu.wram;
    put16(w, 0x0072, 0x0013);
    put16(w, 0x19A0, 0x0002);
    put16(w, 0x19AC, 0x0001);  // the call missed the outcome: the away side chooses
    put16(w, 0x19B8, 0x0000);
    put16(w, 0x19B4, 0x0003);
    put16(w, 0x0EA4, 0x8003);  // the away side is the computer's
    put16(w, 0x0078, 0x0006);
    put16(w, 0x0608, 0x0040);
    put16(w, 0x060C, 0x0090);
    put16(w, 0x0600, 0x56AE);
    put16(w, 0x051E, 1);
    put16(w, 0x101E, 1);
    put16(w, 0x04BE, 1);
    put16(w, 0x0028, 0x0080);  // pad 1's A, new on every frame
    put16(w, 0x19A6, 0x0008);  // the flow step's sub-steps at rest
    put16(w, 0x19CC, 0x4000);  // its VRAM delay far from running out
  };
  const frame_compare::Run n = run_frames(rom, true, kChoiceFrames, {.after_reset = scene});
  const frame_compare::Run i = run_frames(rom, false, kChoiceFrames, {.after_reset = scene});
  frame_compare::expect_healthy(n, kChoiceFrames);
  frame_compare::expect_healthy(i, kChoiceFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x03B5C4), 3);
  EXPECT_EQ(at(0x03B5DC), 16);
  EXPECT_EQ(at(0x03B5FF), 97);
  EXPECT_EQ(at(0x03B623), 33);
  EXPECT_EQ(at(0x03B6BD), 2);  // the first choice's start and the second's
  EXPECT_EQ(at(0x03B72B), 30);
  EXPECT_EQ(at(0x03B75A), 49);
  EXPECT_EQ(at(0x03B7E0), 1);
  EXPECT_EQ(at(0x03B7F8), 49);
  // The colour cycle and its rotation run natively every frame of states
  // 23 to 26.
  EXPECT_EQ(at(0x03B74D), 30 + 49 + 1 + 49);
  EXPECT_EQ(at(0x03C1DF), 30 + 49 + 1 + 49);
  EXPECT_EQ(at(0x03B7C5), 12 + 1 + 12);  // 12 blinks of state 24, its end, 12 blinks of state 26
  EXPECT_EQ(get16(n.wram, 0x0072), 0x001B);
  EXPECT_EQ(get16(n.wram, 0x19A8), 60);
  EXPECT_EQ(get16(n.wram, 0x19BA), 1);      // set at the end of the first blink
  EXPECT_EQ(get16(n.wram, 0x19B0), 0);      // away chose first, then home
  EXPECT_EQ(get16(n.wram, 0x19C8), 1);      // the second choice confirmed on its start option
  EXPECT_EQ(get16(n.wram, 0x0608), 0x0088);
  EXPECT_EQ(get16(n.wram, 0x0600), 0);
  frame_compare::expect_same(n, i);
}

}  // namespace
