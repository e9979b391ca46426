// The wave band over frames: a synthetic cartridge's reset builds both
// wave tables; its frame logic places an object and loads the window
// settings on the first frame, runs the wave step and the position step on
// the following frames and the end jump on the sixth; its vertical-blank routine points
// HDMA channel 7 (WH0/WH1) at the half built last. A few frames run through
// the frame bridge with the package native and again all interpreted: work
// RAM, VRAM, colour memory, the ordered register writes and, line by line,
// the window positions the HDMA unit writes from the tables must agree.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/recomp_presentation_sequence/presentation_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/hdma_lines.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kEndFrame = 6;

// The vertical-blank body after the opening (an 8-bit A): HDMA channel 7
// fed to WH0/WH1 from the wave half built last, then the frame logic at
// $80:F100.
std::vector<uint8_t> wave_vblank() {
  return {
      0xA9, 0x01, 0x8D, 0x70, 0x43,  // LDA #$01; STA $4370: two registers
      0xA9, 0x26, 0x8D, 0x71, 0x43,  // LDA #$26; STA $4371: WH0, WH1
      0xA9, 0x7E, 0x8D, 0x74, 0x43,  // LDA #$7E; STA $4374
      0xA2, 0x10, 0xEF,              // LDX #$EF10
      0xAF, 0x00, 0xEF, 0x7E,        // LDA $7E:EF00
      0xF0, 0x03,                    // BEQ +3: $EF10 was built last
      0xA2, 0x10, 0xF0,              // LDX #$F010
      0x8E, 0x72, 0x43,              // STX $4372
      0xA9, 0x80, 0x8D, 0x0C, 0x42,  // LDA #$80; STA $420C
      0xC2, 0x30,                    // REP #$30
      0x22, 0x00, 0xF1, 0x80,        // JSL $80:F100 frame logic
  };
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("WAVE FRAMES");
  frame_compare::put_readings(cart);
  presentation_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  std::vector<uint8_t> setup;
  append_jsl(setup, 0x8BFE00);  // both tables
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, wave_vblank(), skeleton::kStay8);
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,              // REP #$30
      0xEE, 0x00, 0x1F,        // INC $1F00: the frame
      0xAD, 0x00, 0x1F,        // LDA $1F00
      0xC9, 0x01, 0x00,        // CMP #1
      0xD0, 0x05,              // BNE +5
      0x22, 0x30, 0xFE, 0x8B,  // JSL $8B:FE30 the object and the window settings
      0x6B,                    // RTL
      0xC9, kEndFrame, 0x00,   // CMP #end frame
      0xD0, 0x05,              // BNE +5
      0x22, 0x20, 0xFE, 0x8B,  // JSL $8B:FE20 the end jump
      0x6B,                    // RTL
      0x22, 0x10, 0xFE, 0x8B,  // JSL $8B:FE10 the wave and position steps
      0x6B,                    // RTL
  };
  cart.put(0x80F100, logic.data(), logic.size());
  // Callers in bank $0B for the near calls.
  cart.put(0x8BFE00, {0xC2, 0x30,                    // REP #$30
                      0x20, 0x7D, 0xD6,              // JSR $D67D: both tables
                      0x6B});
  cart.put(0x8BFE30, {0xA2, 0x00, 0x04,              // LDX #$0400
                      0xA0, 0x00, 0x00,              // LDY #$0000
                      0x20, 0xD6, 0xD8,              // JSR $D8D6: placed from entry 0
                      0xA2, 0x34, 0xD9,              // LDX #$D934
                      0x22, 0x77, 0xD7, 0x8B,        // JSL $8B:D777: the window settings
                      0x6B});
  cart.put(0x8BFE10, {0x20, 0x27, 0xD7,              // JSR $D727: one wave step
                      0xA2, 0x00, 0x04,              // LDX #$0400
                      0x22, 0x19, 0xD9, 0x8B,        // JSL $8B:D919: one move
                      0x6B});
  cart.put(0x8BFE20, {0x20, 0x5C, 0xD7, 0x6B});      // JSR $D75C: the end jump
  return cart.build();
}

struct FrameRun {
  frame_compare::Run run;
  std::vector<hdma_lines::LineWrite> lines;
};

FrameRun run_frames(bool native) {
  static const std::vector<uint8_t> rom = build_cart();
  FrameRun out;
  frame_compare::Options opt;
  opt.record_sites = native;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &out.lines); };
  out.run = frame_compare::run(rom, native, kFrames, opt);
  return out;
}

TEST(WaveFrames, NativeAndInterpretedFramesAgree) {
  const FrameRun n = run_frames(true);
  const FrameRun i = run_frames(false);
  frame_compare::expect_healthy(n.run, kFrames);
  frame_compare::expect_healthy(i.run, kFrames);
  ASSERT_EQ(n.run.wram.size(), (size_t)kWramSize);
  for (uint32_t site : {0x0BD67Du, 0x0BD69Au, 0x0BD777u, 0x0BD8D6u, 0x0BD75Cu})
    EXPECT_GT(frame_compare::count_sites(n.run.sites, {site}), 0) << std::hex << site;
  for (uint32_t site : {0x0BD727u, 0x0BD919u})
    EXPECT_EQ(frame_compare::count_sites(n.run.sites, {site}), kFrames - 2) << std::hex << site;
  // The phase: $E8 at the end jump and 3 more on frames 7 and 8; the object
  // moved on frames 2-5, 7 and 8 by entry 0's velocity (+1.5, -0.5).
  EXPECT_EQ(n.run.wram[0x19A2] | n.run.wram[0x19A3] << 8, 0x00E8 + 2 * 3);
  EXPECT_EQ(n.run.wram[0x0408] | n.run.wram[0x0409] << 8, 0x0030 + 9);
  EXPECT_EQ(n.run.wram[0x040C] | n.run.wram[0x040D] << 8, 0x0070 - 3);
  // The band reaches the window registers: some line carries a left edge
  // other than the empty window's 1.
  bool band_seen = false;
  for (const hdma_lines::LineWrite &l : n.lines) band_seen |= l.reg == 0x26 && l.value > 1;
  EXPECT_TRUE(band_seen);
  frame_compare::expect_same(n.run, i.run);
  hdma_lines::expect_same(n.lines, i.lines);
}

// The sequence over frames: a cartridge whose frame logic calls the
// presentation driver while top-level state 1 is current, as the state's
// handler does, with the VRAM queue emptied each frame and the pad word
// $00F8 holding Start on one chosen frame. Two runs of the sequence's later
// steps: from step 8 with a Start press during step 9 (the cut to step 16,
// its blink, the wait for the countdown and the switch to state 5), and
// from step 12 with the entering objects through one pass of steps 13-15
// and the switch to state 3.
constexpr uint16_t kPressFrame = 0x1F02;

std::vector<uint8_t> build_sequence_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SEQUENCE FRAMES");
  frame_compare::put_readings(cart);
  presentation_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  cart.put(0x818172 + 6, {0x40, 0x00});  // the channel bits of entries 6 and 8
  cart.put(0x818172 + 8, {0x80, 0x00});
  std::vector<uint8_t> setup;
  append_jsl(setup, 0x8BFE00);
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, wave_vblank(), skeleton::kStay8);
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,              // REP #$30
      0xA9, 0x00, 0x32,        // LDA #$3200
      0x85, 0x48,              // STA $48: the VRAM queue emptied
      0xA9, 0x00, 0x36,        // LDA #$3600
      0x85, 0x4A,              // STA $4A
      0xEE, 0x00, 0x1F,        // INC $1F00: the frame
      0xAD, 0x00, 0x1F,        // LDA $1F00
      0xCD, 0x02, 0x1F,        // CMP $1F02: the frame of the press
      0xD0, 0x05,              // BNE +5
      0xA9, 0x00, 0x10,        // LDA #$1000: Start
      0x80, 0x03,              // BRA +3
      0xA9, 0x00, 0x00,        // LDA #$0000
      0x85, 0xF8,              // STA $F8
      0xAD, 0x32, 0x00,        // LDA $0032
      0xC9, 0x01, 0x00,        // CMP #1
      0xD0, 0x04,              // BNE +4
      0x22, 0x76, 0xD1, 0x8B,  // JSL $8B:D176: one frame of the sequence
      0x6B,                    // RTL
  };
  cart.put(0x80F100, logic.data(), logic.size());
  cart.put(0x8BFE00, {0xC2, 0x30,          // REP #$30
                      0x20, 0x7D, 0xD6,    // JSR $D67D: both tables
                      0x20, 0xD0, 0xD7,    // JSR $D7D0: the object trio
                      0x6B});
  return cart.build();
}

void put16w(uint8_t *w, uint16_t at, uint16_t v) {
  w[at] = (uint8_t)v;
  w[at + 1] = (uint8_t)(v >> 8);
}
uint16_t get16w(const std::vector<uint8_t> &w, uint16_t at) { return (uint16_t)(w[at] | w[at + 1] << 8); }

struct SequenceRun {
  FrameRun frames;
  std::vector<uint16_t> steps;  // the step number after each frame
};

SequenceRun run_sequence(bool native, int frames, const std::function<void(uint8_t *)> &scene,
                         const std::function<void(uint8_t *)> &before) {
  static const std::vector<uint8_t> rom = build_sequence_cart();
  SequenceRun out;
  frame_compare::Options opt;
  opt.record_sites = native;
  opt.echo_sound = true;
  opt.after_reset = [&] { scene(g_cpu.wram); };
  opt.before = [&](int) {
    if (before) before(g_cpu.wram);
  };
  opt.after = [&](int i) {
    hdma_lines::walk(i + 1, &out.frames.lines);
    out.steps.push_back((uint16_t)(g_cpu.wram[0x0034] | g_cpu.wram[0x0035] << 8));
  };
  out.frames.run = frame_compare::run(rom, native, frames, opt);
  return out;
}

// Top-level state 1 at step 8, the wave at its start phase, the palette
// slots free.
void sequence_scene(uint8_t *w, uint16_t step, uint16_t press_frame) {
  put16w(w, 0x0032, 1);
  put16w(w, 0x0034, step);
  put16w(w, 0x19B6, 0);
  put16w(w, 0x19C0, 0);
  put16w(w, 0x17A6, 0x7FFF);  // the commentary director waits
  put16w(w, 0x17A2, 0);
  put16w(w, kPressFrame, press_frame);
  for (int k = 0x11A0; k < 0x11E0; k++) w[k] = 0;
}

void expect_same_sequence(const SequenceRun &n, const SequenceRun &i, int frames) {
  frame_compare::expect_healthy(n.frames.run, frames);
  frame_compare::expect_healthy(i.frames.run, frames);
  EXPECT_EQ(n.steps, i.steps);
  frame_compare::expect_same(n.frames.run, i.frames.run);
  hdma_lines::expect_same(n.frames.lines, i.frames.lines);
}

// From step 8: the wave runs to its end (frame 76), step 9 waits, the press
// on frame 100 cuts to step 16 with the screen switch, the blink and the
// countdown's wait run out and step 17 switches to state 5.
TEST(SequenceFrames, StartPressCutsToTheClosingStep) {
  constexpr int kRunFrames = 320;
  const auto scene = [](uint8_t *w) { sequence_scene(w, 8, 100); };
  const SequenceRun n = run_sequence(true, kRunFrames, scene, nullptr);
  const SequenceRun i = run_sequence(false, kRunFrames, scene, nullptr);
  expect_same_sequence(n, i, kRunFrames);
  ASSERT_EQ(n.steps.size(), (size_t)kRunFrames);
  EXPECT_EQ(n.steps[74], 8);
  EXPECT_EQ(n.steps[75], 9);   // the 76th frame reveals
  EXPECT_EQ(n.steps[98], 9);
  EXPECT_EQ(n.steps[99], 16);  // the press
  EXPECT_EQ(get16w(n.frames.run.wram, 0x0032), 5);
  EXPECT_EQ(get16w(n.frames.run.wram, 0x19B6), 1);
  for (uint32_t site : {0x0BD31Bu, 0x0BD37Cu, 0x0BD59Cu, 0x0BD63Bu, 0x0BD54Eu, 0x0BD580u})
    EXPECT_GT(frame_compare::count_sites(n.frames.run.sites, {site}), 0) << std::hex << site;
  bool band_seen = false;
  for (const hdma_lines::LineWrite &l : n.frames.lines) band_seen |= l.reg == 0x26 && l.value > 1;
  EXPECT_TRUE(band_seen);
}

// From step 12 with fourteen entering objects (one with a byte-stream
// sequence): the entry loop, the closing objects, one pass of steps 13-15
// (the pass counter set to 0 when step 13 begins) and the switch to state 3.
TEST(SequenceFrames, ClosingStepsRunToTheNextState) {
  constexpr int kRunFrames = 20 + 289 + 33 + 3;
  const auto scene = [](uint8_t *w) {
    sequence_scene(w, 12, 0);
    put16w(w, 0x19B4, 20);
    for (int k = 0; k < 14; k++) {
      const uint16_t base = (uint16_t)(0x0480 + 0x40 * k);
      for (int f = 0; f < 0x40; f++) w[base + f] = 0;
      put16w(w, base + 0x00, 0xEC00);
      put16w(w, base + 0x08, (uint16_t)(0x10 * k));
      put16w(w, base + 0x0C, 0x0060);
      put16w(w, base + 0x24, 0x0002);
      put16w(w, base + 0x26, 0x8000);
      put16w(w, base + 0x3E, (uint16_t)(17 + k));
    }
    put16w(w, 0x0518, 0xE900);
    w[0x0516] = 1;
  };
  const auto one_pass = [](uint8_t *w) {
    if ((w[0x0034] | w[0x0035] << 8) == 13 && (w[0x19B0] | w[0x19B1] << 8) == 5) put16w(w, 0x19B0, 0);
  };
  const SequenceRun n = run_sequence(true, kRunFrames, scene, one_pass);
  const SequenceRun i = run_sequence(false, kRunFrames, scene, one_pass);
  expect_same_sequence(n, i, kRunFrames);
  EXPECT_EQ(n.steps[18], 12);
  EXPECT_EQ(n.steps[19], 13);
  EXPECT_EQ(get16w(n.frames.run.wram, 0x0032), 3);
  for (uint32_t site : {0x0BD43Cu, 0x0BD4B5u, 0x0BD4DEu, 0x0BD50Cu, 0x0BD580u})
    EXPECT_GT(frame_compare::count_sites(n.frames.run.sites, {site}), 0) << std::hex << site;
}

}  // namespace
