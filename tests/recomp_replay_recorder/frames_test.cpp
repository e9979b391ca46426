// The replay recorder over frames: a synthetic cartridge's frame logic
// starts recording in its first frame and records every frame after it
// while the pages move; the second frame puts the write pointer near the
// ring's end and indexes records of an earlier round above the new pointer
// in the slots from 4 on, so the record restarts the ring, drops the two
// records it reaches and stops at them; the third puts the next slot on the index's last one, so the
// index wraps; the fourth blocks the recorder and the fifth unblocks it
// with 8-bit registers. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree. A second cartridge plays a
// recording back: each frame draws and steps the play slot, draws the
// blink and direction lists of the overlay and, in its third frame, hands
// control to the player, who then reaches the end and keeps the last frame.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_replay_recorder/playback_world.h"
#include "tests/recomp_replay_recorder/recorder_world.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kFrameWord = 0x1E80;

// LDA $1E80; CMP #frame; BNE over the `body` bytes.
void on_frame(std::vector<uint8_t> &code, uint16_t frame, const std::vector<uint8_t> &body) {
  code.insert(code.end(), {0xAD, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8), 0xC9, (uint8_t)frame,
                           (uint8_t)(frame >> 8), 0xD0, (uint8_t)body.size()});
  code.insert(code.end(), body.begin(), body.end());
}

// The cartridge every frames case starts from: the readings, the tables the
// replay reads (team records, overlay lists, layouts, the screen table),
// returns for the routines of packages that are not native yet, the reset
// and the vertical-blank routine that calls the frame logic at $80:F100.
void put_frame_cart(CartBuilder &cart, const char *title, uint8_t nmitimen = 0x80) {
  cart.title(title);
  frame_compare::put_readings(cart);
  const recorder_world::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  recorder_world::put_tables(put);
  playback_world::put_tables(put);
  for (uint32_t a : {0x98F24Cu, 0x98F1F8u, 0xA48FD9u, 0x86DB4Fu, 0x80CAF6u})
    if (!frame_compare::covered(a)) cart.put(a, {0x6B});
  const uint16_t screens[9] = {0xAB77, 0xABC6, 0xAC0C, 0xAC27, 0xAC83, 0xAC99, 0xACB3, 0xADD3, 0xADD3};
  for (int k = 0; k < 9; k++) cart.put(0x8BAB65 + 2 * k, {(uint8_t)screens[k], (uint8_t)(screens[k] >> 8)});
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup, nmitimen));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
}

// Both runs of a cartridge over `frames` frames, checked healthy; the
// native run's visits by site.
struct Runs {
  frame_compare::Run n, i;
  std::map<uint32_t, int> visits;
  int at(uint32_t site) const {
    auto it = visits.find(site);
    return it == visits.end() ? 0 : it->second;
  }
};
Runs run_both(const std::vector<uint8_t> &rom, int frames, frame_compare::Options opt) {
  Runs r;
  opt.record_sites = true;
  r.n = frame_compare::run(rom, true, frames, opt);
  opt.record_sites = false;
  r.i = frame_compare::run(rom, false, frames, opt);
  frame_compare::expect_healthy(r.n, frames);
  frame_compare::expect_healthy(r.i, frames);
  r.visits = frame_compare::visits(r.n);
  return r;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  put_frame_cart(cart, "REPLAY RECORDER");
  std::vector<uint8_t> step = {0xEE, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8)};  // INC $1E80
  std::vector<uint8_t> start;
  append_jsl(start, 0x8BA966);
  on_frame(step, 1, start);
  on_frame(step, 2, {0xA9, 0xA0, 0x76,               // LDA #$76A0
                     0x8D, 0xA0, 0x18,               // STA $18A0: near the ring's end
                     0xA2, 0x04, 0x00,               // LDX #$0004
                     0xA9, 0x00, 0x70,               // LDA #$7000
                     0x9F, 0x00, 0x00, 0x7F,         // STA $7F:0000,X: records of an earlier round
                     0xE8, 0xE8,                     // INX; INX
                     0xE0, 0x00, 0x04,               // CPX #$0400
                     0x90, 0xF5});                   // BCC the store
  on_frame(step, 3, {0xA9, 0xFE, 0x03,               // LDA #$03FE
                     0x8D, 0xA4, 0x18});             // STA $18A4: the index's last slot
  std::vector<uint8_t> block;
  append_jsl(block, 0x8BA96F);
  on_frame(step, 4, block);
  std::vector<uint8_t> unblock = {0xE2, 0x30};       // SEP #$30
  append_jsl(unblock, 0x8BA976);
  unblock.insert(unblock.end(), {0xC2, 0x30});       // REP #$30
  on_frame(step, 5, unblock);
  step.insert(step.end(), {0xEE, 0x08, 0x05,         // INC $0508: page $0500 moves
                           0xEE, 0x1E, 0x06});       // INC $061E: page $0600 in and out
  append_jsl(step, 0x8BAA1B);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

void match_in_play() {
  recorder_world::put_pages(g_cpu.wram, 0x2FF0F7);
  put16(g_cpu.wram, 0x061E, 0xFFFF);
}

TEST(ReplayRecorderFrames, NativeAndInterpretedFramesAgree) {
  static const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = match_in_play;
  const Runs r = run_both(rom, kFrames, opt);
  auto at = [&](uint32_t site) { return r.at(site); };
  const frame_compare::Run &n = r.n;
  // Natively: the start once, the recorder every frame, a record in every
  // frame but the blocked one, the restart's drop loop from then on.
  EXPECT_EQ(at(0x0BA966), 1);
  EXPECT_EQ(at(0x0BA997), 1);
  EXPECT_EQ(at(0x0BAA1B), kFrames);
  EXPECT_EQ(at(0x0BAAFD), kFrames - 1);
  EXPECT_EQ(at(0x0BA96F), 1);
  EXPECT_EQ(at(0x0BA976), 1);
  EXPECT_GE(at(0x0BAB18), kFrames - 2);
  const uint8_t *w = n.wram.data();
  EXPECT_EQ(get16(w, 0x18AC), 1);
  EXPECT_EQ(get16(w, 0x18A8), 1);
  EXPECT_EQ(get16(w, 0x18A2), 0);
  frame_compare::expect_same(r.n, r.i);
}

// ---- Playback ---------------------------------------------------------------------------------

constexpr int kPlayFrames = 12;

std::vector<uint8_t> build_playback_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  put_frame_cart(cart, "REPLAY PLAYBACK");
  // Bank $8B helpers: the overlay lists by JSR; the take-over of control.
  cart.put(0x8BFE00, {0xA2, 0x0D, 0xF3,   // LDX #$F30D
                      0x20, 0xF3, 0xAF,   // JSR $AFF3
                      0xA2, 0x2D, 0xF3,   // LDX #$F32D
                      0x20, 0xEE, 0xAF,   // JSR $AFEE
                      0xA9, 0x00, 0x04,   // LDA #$0400
                      0xA2, 0x80, 0xF3,   // LDX #$F380
                      0x20, 0xF6, 0xAF,   // JSR $AFF6
                      0x6B});
  cart.put(0x8BFE20, {0x20, 0x4E, 0xAE, 0x6B});  // JSR $AE4E; RTL
  std::vector<uint8_t> step = {0xEE, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8)};  // INC $1E80
  append_jsl(step, 0x8BAD77);
  append_jsl(step, 0x8BFE00);
  std::vector<uint8_t> control;
  append_jsl(control, 0x8BFE20);
  on_frame(step, 3, control);
  std::vector<uint8_t> still;
  append_jsl(still, 0x8BAE73);
  on_frame(step, 5, still);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

// A recording of eight frames from the oldest slot, the camera on the first.
void recording() {
  uint8_t *w = g_cpu.wram;
  recorder_world::put_pages(w, 0x000F0F);
  playback_world::Play p;
  p.slot = 0;
  playback_world::put_play(w, p);
  put16(w, 0x13C0, 0x0200);
  put16(w, 0x13D0, 0x0100);
  put16(w, 0x7FFF98 - 0x7E0000, 0x0200);
  put16(w, 0x7FFF9A - 0x7E0000, 0x0100);
}

TEST(ReplayRecorderFrames, PlaybackFramesAgree) {
  static const std::vector<uint8_t> rom = build_playback_cart();
  frame_compare::Options opt;
  opt.after_reset = recording;
  const Runs r = run_both(rom, kPlayFrames, opt);
  auto at = [&](uint32_t site) { return r.at(site); };
  const frame_compare::Run &n = r.n;
  EXPECT_EQ(at(0x0BAD77), kPlayFrames);
  EXPECT_EQ(at(0x0BAE73), 1);
  EXPECT_EQ(at(0x0BAE80), kPlayFrames + 1);
  EXPECT_EQ(at(0x0BAFBC), kPlayFrames + 1);
  EXPECT_EQ(at(0x0BAE4E), 1);
  EXPECT_EQ(at(0x0BAFF6), 3 * kPlayFrames + 5);
  const uint8_t *w = n.wram.data();
  EXPECT_EQ(get16(w, 0x18B4), 1);       // the player took control
  EXPECT_EQ(get16(w, 0x18AA), 0x000E);  // and keeps the last frame
  EXPECT_EQ(get16(w, 0x0072), 6);
  frame_compare::expect_same(r.n, r.i);
}

// ---- The replay mode's screens ---------------------------------------------------------------

constexpr int kScreenFrames = 60;

// The dispatcher every frame from the opening screen: the hold, then the
// playback, where B held from frame 52 hands control to the player and
// Start (pressed in frame 58) ends the replay into the closing screen.
std::vector<uint8_t> build_screens_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  put_frame_cart(cart, "REPLAY SCREENS", 0x81);  // NMI and the pads' auto-read
  std::vector<uint8_t> step = {0xEE, (uint8_t)kFrameWord, (uint8_t)(kFrameWord >> 8),  // INC $1E80
                               0xEE, 0x3A, 0x00,                                        // INC $003A
                               0xAD, 0x18, 0x42,                                        // LDA $4218: pad 1
                               0x85, 0x20,                                              // STA $20: held
                               0x85, 0xF8};                                             // STA $F8: new (held here)
  append_jsl(step, 0x8BAB42);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

void recording_at_the_opening() {
  recording();
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0072, 4);
  put16(w, 0x003A, 0);
  put16(w, 0x00C0, 3);
}

TEST(ReplayRecorderFrames, ReplayScreensAgree) {
  static const std::vector<uint8_t> rom = build_screens_cart();
  frame_compare::Options opt;
  opt.after_reset = recording_at_the_opening;
  opt.pads = [](int frame) -> uint16_t { return frame >= 58 ? 0x0008 : frame >= 52 ? 0x0001 : 0; };  // Start, B (serial order)
  const Runs r = run_both(rom, kScreenFrames, opt);
  auto at = [&](uint32_t site) { return r.at(site); };
  EXPECT_EQ(at(0x0BAB42), kScreenFrames);
  EXPECT_EQ(at(0x0BAC83), 1);
  EXPECT_EQ(at(0x0BAC99), 49);
  EXPECT_GE(at(0x0BACB3), 5);
  EXPECT_GE(at(0x0BAE4E), 1);
  EXPECT_GE(at(0x0BADD3), 1);
  frame_compare::expect_same(r.n, r.i);
}

}  // namespace
