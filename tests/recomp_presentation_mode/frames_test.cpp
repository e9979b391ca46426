// The presentation mode end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') runs the mode's handler from
// its vertical-blank routine with 16-bit registers, as the game-mode
// dispatcher does. Its step table leads from the set-up step (screen off,
// RAM and video memory cleared, the background layout, sound) to the
// closing step, which counts down and requests mode $0B, after which the
// sequence starts again. A few frames run through the frame bridge with the
// native package and again all interpreted; work RAM, colour memory, VRAM
// and the ordered register writes must agree. The last cases run the whole
// mode in the order of its steps, from the set-up to the request of mode
// $0B, on each of the flash step's two branches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "tests/recomp_front_end_maps/map_cart.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 6;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PRESENTATION");
  frame_compare::put_readings(cart);
  // Step table: the set-up, the closing step, the idle step.
  const uint8_t table[] = {0xFE, 0xD4, 0xA6, 0xDC, 0xBA, 0xDC};
  cart.put(0x8AD49A, table, sizeof table);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}), 0x81, 0x80F000);
  skeleton::put_vblank(cart, {
                                 0xEE, 0xE0, 0x1F,        // INC $1FE0: the frame
                                 0xC2, 0x30,              // REP #$30
                                 0x22, 0x7C, 0xD4, 0x8A,  // JSL $8A:D47C
                                 0xAD, 0x72, 0x00,        // LDA $0072
                                 0x8D, 0xE2, 0x1F,        // STA $1FE2: the submode after the step
                             });
  return cart.build();
}

// The mode as the dispatcher leaves it: submode 0, the closing count, the
// option word, the director waiting with an empty queue, and music $0C
// loaded already.
void presentation(uint8_t *w) {
  put16(w, 0x1D32, 0x000C);
  put16(w, 0x19B4, 0x0002);
  put16(w, 0xDE13, 0x1357);
  put16(w, 0x17A6, 0x0003);
}

TEST(PresentationFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = presentation;
  opt.record_sites = true;
  opt.echo_sound = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  for (uint32_t site : {0x0AD4FEu, 0x0AD51Fu, 0x0AE128u, 0x0AE144u, 0x0AD47Cu, 0x0AD483u, 0x0ADEEAu, 0x0AD48Au,
                        0x0ADCA6u, 0x0ADCABu, 0x0ADCB9u})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), site), n.sites.end()) << std::hex << site;
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  // Frame 1 sets the screen up and steps on to the closing step, which
  // counts 2, 1, 0 and on the fourth frame goes negative: mode $0B is
  // requested with the option word passed on and the submode cleared;
  // frame 5 sets the screen up again and frame 6 runs the closing step,
  // whose count is negative at once: another request.
  EXPECT_EQ(n.wram[0x1FE0], kFrames);
  EXPECT_EQ(get16(n.wram.data(), 0x1EB0), 0x0052);
  EXPECT_EQ(get16(n.wram.data(), 0x1EA2), 0x0081);
  EXPECT_EQ(get16(n.wram.data(), 0x0070), 0x000B);
  EXPECT_EQ(get16(n.wram.data(), 0x1408), 0x1357);
  EXPECT_EQ(get16(n.wram.data(), 0x19B4), 0xFFFE);
  EXPECT_EQ(get16(n.wram.data(), 0x1FE2), 0);
  frame_compare::expect_same(n, i);
}

// ---- The mode in the order of its steps ------------------------------------------------
// The step table as the steps chain: the 48 steps in the address order of
// their routines (the flash step's jump to submode $2C reaches the first
// camera path step, the second camera path step's submode $27 the first
// fade and sound step). The frame flushes the VRAM transfer queue, runs
// the palette tasks and then the mode's handler. Steps without a native
// body run in the interpreter in both runs; a step with no reading in this
// program yet stands idle (an RTL on the cartridge).

const uint16_t kStepOrder[48] = {
    0xD4FE, 0xD579, 0xD605, 0xD628, 0xD672, 0xD6D6, 0xD6E6, 0xD6F7, 0xD73F, 0xD7AA, 0xD7C0, 0xD7EF,
    0xD7FE, 0xD859, 0xD8AA, 0xD8E2, 0xD8EF, 0xD91B, 0xD92E, 0xD94F, 0xD971, 0xD992, 0xD9B4, 0xD9D5,
    0xD9F7, 0xDA18, 0xDA3A, 0xDA5B, 0xDA84, 0xDAA5, 0xDACE, 0xDAEF, 0xDB02, 0xDB23, 0xDB45, 0xDB66,
    0xDB81, 0xDBAE, 0xDBD3, 0xDBF8, 0xDC1E, 0xDC5B, 0xDCA6, 0xDCBA, 0xDCBB, 0xDCD4, 0xE022, 0x8082,
};
// The set-up (1 frame), the opening load (1), the fade-in (3) and the
// animated scene (113), and two frames of the next step's wait.
constexpr int kSequenceFrames = 1 + 1 + 3 + 113 + 2;

// The palette scripts that the panorama, the shots and the closing steps
// start; each ends at its first step (operation 17).
constexpr uint16_t kModeScripts[] = {0x8744, 0x874C, 0x8754, 0x875C, 0x8764, 0x876C,
                                     0x8774, 0x877C, 0x86EC, 0x86F7, 0x86FE, 0x8705};

std::vector<uint8_t> build_sequence_cart(bool whole_mode = false, const uint16_t *order = kStepOrder) {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("PRESENTATION");
  frame_compare::put_readings(cart);
  presentation_cart::put([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                         frame_compare::covered);
  colours_cart::put_colours([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  // The palette task runner's operation table.
  const uint16_t ops[44] = {0xA417, 0xA4CE, 0xA51F, 0xA572, 0xA5E1, 0xA6B6, 0xA753, 0xA811, 0xA861, 0xA879, 0xA417,
                            0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA900, 0xA8FA, 0xA9B4, 0xA9B4, 0xAA88,
                            0xAAA0, 0xAAAC, 0xAACA, 0xAAD2, 0xAB2B, 0xABEB, 0xADF9, 0xAC8F, 0xAD31, 0xAEC9, 0xAEE2,
                            0xAEF0, 0xAEEA, 0xAAFA, 0xAB02, 0xAA45, 0xAEFB, 0xAA40, 0xA947, 0xA913, 0xA91E, 0xA932};
  for (int k = 0; k < 44; k++) cart.put(0x80A476 + 2 * k, {(uint8_t)ops[k], (uint8_t)(ops[k] >> 8)});
  std::vector<uint8_t> table;  // over the handler cases' table
  for (int k = 0; k < 48; k++) {
    const uint16_t step = order[k];
    append16(table, step);
    // A step that has no reading here yet stands idle (RTL).
    if (!frame_compare::covered(0x8A0000u | step)) cart.put(0x8A0000u | step, {0x6B});
  }
  cart.put(presentation_cart::kStepTable, table.data(), table.size());
  if (whole_mode) {
    for (uint16_t s : kModeScripts) cart.put(0x810000u | s, {0x11, 0x00});
    put_map_blocks(cart);  // the records that the camera path's cues draw
    // The figure of page $0600 (position pair 9) starts at x = $20 and runs
    // in to its mark at 2 pixels a frame.
    cart.put(presentation_cart::kFiguresPositions + 2 * 9, {0x20});
  }
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}), 0x81, 0x80F000);
  // The frame counted before the opening.
  std::vector<uint8_t> vblank = {0xEE, 0xE0, 0x1F};  // INC $1FE0: the frame
  append(vblank, skeleton::vblank_opening());
  append(vblank, {
                     0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                     0x22, 0xB1, 0xA3, 0x80,  // JSL $80:A3B1: the palette tasks
                     0x22, 0x7C, 0xD4, 0x8A,  // JSL $8A:D47C
                     0xAD, 0x72, 0x00,        // LDA $0072
                     0x8D, 0xE2, 0x1F,        // STA $1FE2: the submode after the step
                 });
  skeleton::put_vblank(cart, vblank);
  return cart.build();
}

// The mode as the dispatcher starts it: submode 0, music $0C loaded, the
// director waiting, both load contexts free, the VRAM queue empty, the
// palette slots free, both teams' numbers and squads, the extra objects
// following nothing.
void sequence(uint8_t *w) {
  put16(w, 0x1D32, 0x000C);
  put16(w, 0x17A6, 0x0003);
  put16(w, 0x0048, 0x3200);
  colours_cart::put_team_words([w](uint32_t at, uint16_t v) { put16(w, at, v); });
  for (int k = 0; k < 400; k++) w[0x3E00 + k] = (uint8_t)(k * 7 + 3);
}

TEST(PresentationFrames, TheModeRunsItsStepsInOrderFromTheSetUp) {
  const std::vector<uint8_t> rom = build_sequence_cart();
  frame_compare::Options opt;
  opt.wram = sequence;
  opt.record_sites = true;
  opt.echo_sound = true;
  const frame_compare::Run n = frame_compare::run(rom, true, kSequenceFrames, opt);
  const frame_compare::Run i = frame_compare::run(rom, false, kSequenceFrames, opt);
  frame_compare::expect_healthy(n, kSequenceFrames);
  frame_compare::expect_healthy(i, kSequenceFrames);
  // The opening scene's steps ran natively: the load's loop and palette
  // scripts, the fade-in's action, the animated scene's loop and its end,
  // the drift step and the tile tail.
  for (uint32_t site : {0x0AD579u, 0x0AD5A2u, 0x0AD5F4u, 0x0AD605u, 0x0AD60Au, 0x0ADF37u, 0x0AD628u, 0x0AD635u,
                        0x0AD664u, 0x0ADF5Au, 0x0ADF7Du, 0x0AE000u})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), site), n.sites.end()) << std::hex << site;
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  const uint8_t *w = n.wram.data();
  EXPECT_EQ(w[0x1FE0], kSequenceFrames);
  EXPECT_EQ(get16(w, 0x1FE2), 4);    // the line-up scene's first step waits
  EXPECT_EQ(get16(w, 0x13C0), 113);  // BG2 scrolled once a frame of the animated scene
  EXPECT_EQ(get16(w, 0x13C8), 0xFFFF);
  EXPECT_EQ(get16(w, 0x19A0), 0x0600);
  EXPECT_EQ(get16(w, 0x1608), 0x0080);
  EXPECT_EQ(get16(w, 0x160C), 56);  // half a pixel a frame for 113 frames
  EXPECT_EQ(get16(w, 0x170C), 56);
  EXPECT_EQ(get16(w, 0x11E2), 0x0005);
  EXPECT_EQ(get16(w, 0x0012), 0x0B00);
  // The three lists reached work RAM.
  for (int k = 0; k < 3; k++) {
    const std::vector<uint8_t> bytes = presentation_cart::opening_block_bytes(k);
    const uint32_t at = presentation_cart::opening_list_dest(k) - 0x7E0000;
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), w + at)) << k;
  }
  frame_compare::expect_same(n, i);
}

// ---- The whole mode ------------------------------------------------------------------
// From the set-up to the closing step's request of mode $0B. The figure on
// page $0600 runs in from x = $20 to its mark, and its new animation stops
// after two steps (6 and 3 frames), which ends the scene change's wait.
// The camera path's cues draw the front-end maps' blocks. Each run keeps
// the submode after every frame; both runs must step through the same
// submodes on the same frames and end alike.
struct Trace {
  std::vector<std::pair<int, uint16_t>> submodes;  // (frame, submode) where it changed
  int request = -1;                                // the frame on which $0070 became $000B
};

void trace_frame(Trace *t, int frame) {
  const uint16_t sub = get16(g_cpu.wram, 0x0072);
  if (t->submodes.empty() || t->submodes.back().second != sub) t->submodes.push_back({frame, sub});
  if (t->request < 0 && get16(g_cpu.wram, 0x0070) == 0x000B) t->request = frame;
}

struct WholeMode {
  frame_compare::Run n, i;
  Trace tn, ti;
};

void run_whole_mode(const std::vector<uint8_t> &rom, int frames, uint16_t option, WholeMode *out) {
  frame_compare::Options opt;
  opt.wram = [option](uint8_t *w) {
    sequence(w);
    put16(w, 0x1E54, option);
    put16(w, 0xDE13, 0x1357);
  };
  opt.echo_sound = true;
  opt.record_sites = true;
  // The native run first, then the interpreted one.
  Trace *trace = nullptr;
  opt.after_reset = [&] { trace = trace ? &out->ti : &out->tn; };
  opt.after = [&](int frame) { trace_frame(trace, frame); };
  frame_compare::run_both(rom, frames, opt, &out->n, &out->i);
  EXPECT_EQ(out->tn.submodes, out->ti.submodes);
  EXPECT_EQ(out->tn.request, frames - 1);
  EXPECT_EQ(out->ti.request, frames - 1);
  frame_compare::expect_same(out->n, out->i);
}

// The frame on which each submode's step finishes, 0 to 42 in the order of
// the table, and the request on the last: the set-up and the opening scene
// (1 + 1 + 3 + 113), the dark line-up scene's wait and set-up (32 + 1 + 1),
// the run-in (47) and the scene change (6 + 3), the timed sound, reveal and
// wait (10, 14, 32), the flash (72) and the fade (64), the 25 shot steps
// of the pan from 0 to $0D00 (6,656 pan steps with their one-frame steps
// and the line-up's two frames), the fade and sound steps (128, 192, 180)
// and the closing count (129).
constexpr int kWholeModeEnds[43] = {0,    1,    4,    117,  150,  151,  152,  199,  208,  218,  232,
                                    264,  336,  400,  784,  785,  1296, 1297, 1808, 2096, 2320, 2608,
                                    2832, 3120, 3344, 3632, 3856, 4144, 4368, 4656, 4880, 4881, 5392,
                                    5680, 5904, 6192, 6672, 6674, 7056, 7184, 7376, 7556, 7685};
constexpr int kWholeModeFrames = 7686;

TEST(PresentationFrames, TheWholeModeRunsFromItsSetUpToTheRequestOfModeB) {
  const std::vector<uint8_t> rom = build_sequence_cart(true);
  WholeMode r;
  run_whole_mode(rom, kWholeModeFrames, 0x0004, &r);
  // Every step finished on its frame and handed the next submode on; the
  // closing step's request cleared the submode.
  ASSERT_EQ(r.tn.submodes.size(), 43u);
  for (int k = 0; k < 43; k++) {
    EXPECT_EQ(r.tn.submodes[k].first, kWholeModeEnds[k]) << k;
    EXPECT_EQ(r.tn.submodes[k].second, k == 42 ? 0 : k + 1) << k;
  }
  // Each of the 43 steps, and the routines they call, ran natively.
  const std::map<uint32_t, int> v = frame_compare::visits(r.n);
  for (int k = 0; k < 43; k++) EXPECT_TRUE(v.count(0x0A0000u | kStepOrder[k])) << std::hex << kStepOrder[k];
  for (uint32_t site : {0x0AE168u, 0x0AE009u, 0x0AE004u, 0x0AE100u, 0x0AE051u, 0x0AE081u, 0x0AE070u, 0x0AE02Fu,
                        0x0AE173u, 0x0ADCF7u, 0x0ADCF0u, 0x0ADD0Au, 0x0ADD28u, 0x0ADD21u, 0x0AD69Cu, 0x0ADD75u,
                        0x0ADE13u, 0x0ADEA4u, 0x0ADEB4u, 0x0ADE7Fu, 0x0AE128u, 0x0ADD5Eu, 0x0AD71Au, 0x0AD71Fu})
    EXPECT_TRUE(v.count(site)) << std::hex << site;
  const uint8_t *w = r.n.wram.data();
  EXPECT_EQ(get16(w, 0x0070), 0x000B);
  EXPECT_EQ(get16(w, 0x1408), 0x1357);
  EXPECT_EQ(get16(w, 0x19B4), 0xFFFF);
  EXPECT_EQ(get16(w, 0x13A4), 0x0D00);  // the pan's end
  EXPECT_EQ(get16(w, 0x13A0), 0x0D00);
  EXPECT_EQ(get16(w, 0x1EBE), 0x0017);  // option 4: BG2 on the main screen too
  EXPECT_EQ(get16(w, 0x19BA), 0x0000);  // the fade reached black
  EXPECT_EQ(get16(w, 0x1EA0), 0x0000);  // and so did the brightness
}

// With the option word below 2 the flash step starts the camera path and
// jumps to submode $2C, where the path runs on its own to $0C00 (6,144
// frames), then to submode $27: the fade and sound steps and the closing.
// Entry $2C is the camera path step without the palette cycle, then (the
// table's entries $2C and $2D exchanged) the one with it.
TEST(PresentationFrames, BelowOptionTwoTheCameraPathRunsOnItsOwn) {
  for (bool cycling : {false, true}) {
    SCOPED_TRACE(cycling);
    uint16_t order[48];
    std::copy(kStepOrder, kStepOrder + 48, order);
    if (cycling) std::swap(order[0x2C], order[0x2D]);
    const std::vector<uint8_t> rom = build_sequence_cart(true, order);
    // The flash step acts on frame 336; the path step finishes when $13F4
    // reaches $0C00, then 128 + 192 + 180 + 129 frames to the request.
    constexpr int kFlash = 336;
    constexpr int kFrames = kFlash + 1 + 6144 + 128 + 192 + 180 + 129;
    WholeMode r;
    run_whole_mode(rom, kFrames, cycling ? 0x0001 : 0x0000, &r);
    const std::vector<std::pair<int, uint16_t>> tail = {{kFlash, 0x2C},
                                                        {kFlash + 6144, 0x27},
                                                        {kFlash + 6144 + 128, 0x28},
                                                        {kFlash + 6144 + 320, 0x29},
                                                        {kFlash + 6144 + 500, 0x2A},
                                                        {kFrames - 1, 0}};
    ASSERT_GE(r.tn.submodes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), r.tn.submodes.end() - (long)tail.size()));
    EXPECT_TRUE(frame_compare::visits(r.n).count(0x0A0000u | order[0x2C]));
    const uint8_t *w = r.n.wram.data();
    EXPECT_EQ(get16(w, 0x13F4), 0x0C00);
    EXPECT_EQ(get16(w, 0x1EBE), 0x0015);
    EXPECT_EQ(get16(w, 0x13A4), 0x0000);  // no pan on this path
  }
}

}  // namespace
