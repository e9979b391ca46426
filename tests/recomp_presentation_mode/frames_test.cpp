// The presentation mode end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') runs the mode's handler from
// its vertical-blank routine with 16-bit registers, as the game-mode
// dispatcher does. Its step table leads from the set-up step (screen off,
// RAM and video memory cleared, the background layout, sound) to the
// closing step, which counts down and requests mode $0B, after which the
// sequence starts again. A few frames run through the frame bridge with the
// native package and again all interpreted; work RAM, colour memory, VRAM
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
  for (uint32_t site : {0x0AD4FEu, 0x0AD51Fu, 0x0AE128u, 0x0AE144u, 0x0AD47Cu, 0x0AD483u, 0x0ADEEAu, 0x0AD48Au, 0x0ADCA6u, 0x0ADCABu, 0x0ADCB9u})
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

std::vector<uint8_t> build_sequence_cart() {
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
  for (uint16_t step : kStepOrder) {
    append16(table, step);
    // A step that has no reading here yet stands idle (RTL).
    if (!frame_compare::covered(0x8A0000u | step)) cart.put(0x8A0000u | step, {0x6B});
  }
  cart.put(presentation_cart::kStepTable, table.data(), table.size());
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}), 0x81, 0x80F000);
  skeleton::put_vblank(cart, {
                                 0xEE, 0xE0, 0x1F,              // INC $1FE0: the frame
                                 0xE2, 0x20, 0xAD, 0x10, 0x42,  // SEP #$20; LDA $4210
                                 0xC2, 0x30,                    // REP #$30
                                 0x22, 0x5E, 0x8D, 0x80,        // JSL $80:8D5E: last frame's queue to VRAM
                                 0x22, 0xB1, 0xA3, 0x80,        // JSL $80:A3B1: the palette tasks
                                 0x22, 0x7C, 0xD4, 0x8A,        // JSL $8A:D47C
                                 0xAD, 0x72, 0x00,              // LDA $0072
                                 0x8D, 0xE2, 0x1F,              // STA $1FE2: the submode after the step
                             });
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
  EXPECT_EQ(get16(w, 0x1FE2), 4);      // the line-up scene's first step waits
  EXPECT_EQ(get16(w, 0x13C0), 113);    // BG2 scrolled once a frame of the animated scene
  EXPECT_EQ(get16(w, 0x13C8), 0xFFFF);
  EXPECT_EQ(get16(w, 0x19A0), 0x0600);
  EXPECT_EQ(get16(w, 0x1608), 0x0080);
  EXPECT_EQ(get16(w, 0x160C), 56);     // half a pixel a frame for 113 frames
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

}  // namespace
