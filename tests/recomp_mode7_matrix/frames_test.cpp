// The Mode 7 shadow over frames: a synthetic cartridge's vertical blank
// uploads the shadow ($A4:B741) and then runs the frame logic, which on
// its first frame initialises the shadow ($A4:B4B8) and clears M7SEL as
// the front-end set-up does, and on later frames moves the matrix and
// centre words and turns the enable word off and on again. The frames run
// through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes (the Mode 7 registers among them) must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_mode7_matrix/mode7_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"
#include "tests/support/hdma_lines.h"

namespace {

constexpr int kFrames = 8;
// The enable word by frame (frame 0 runs the initialisation instead).
const uint16_t kEnable[kFrames + 1] = {1, 1, 1, 0, 0, 0x0100, 1, 1, 1};

// The frame logic's start: on the first frame the shadow's initialisation
// and the front-end set-up's clear of M7SEL; then the frame count, and X =
// twice it for the per-frame tables.
std::vector<uint8_t> frame_start() {
  std::vector<uint8_t> step = {
      0xAD, 0xE0, 0x1F,  // LDA $1FE0
      0xD0, 0x07,        // BNE +7: past the set-up
  };
  append_jsl(step, 0xA4B4B8);
  append(step, {
                   0x9C, 0xC6, 0x1E,  // STZ $1EC6: the set-up clears M7SEL
                   0xEE, 0xE0, 0x1F,  // INC $1FE0: the frame
                   0xAD, 0xE0, 0x1F,  // LDA $1FE0
                   0x0A, 0xAA,        // ASL A; TAX
               });
  return step;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE7 SHADOW");
  frame_compare::put_readings(cart);
  mode7_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  frame_compare::put_words(cart, 0x81F200, kEnable, kFrames + 1);
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x41, 0xB7, 0xA4,  // JSL $A4:B741: the Mode 7 upload
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = frame_start();
  step.insert(step.end(), {
                              0xBD, 0x00, 0xF2,  // LDA $F200,X
                              0x8D, 0x60, 0x1C,  // STA $1C60: the enable word
                              0x8A, 0x0A, 0x0A, 0x0A,  // TXA; ASL A x3: 16 x the frame
                              0x8D, 0xC8, 0x1E,  // STA $1EC8: M7A
                              0x49, 0xFF, 0xFF,  // EOR #$FFFF
                              0x8D, 0xCA, 0x1E,  // STA $1ECA: M7B
                              0x8D, 0xCC, 0x1E,  // STA $1ECC: M7C
                              0xEB,              // XBA
                              0x8D, 0xCE, 0x1E,  // STA $1ECE: M7D
                              0x8D, 0xD0, 0x1E,  // STA $1ED0: M7X
                              0x1A,              // INC A
                              0x8D, 0xD2, 0x1E,  // STA $1ED2: M7Y
                              0x6B,              // RTL
                          });
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

int mode7_writes(const frame_compare::Run &r) {
  int n = 0;
  for (const frame_compare::RegWrite &w : r.writes) n += w.addr >= 0x211A && w.addr <= 0x2120;
  return n;
}

TEST(Mode7ShadowFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = run_frames(rom, true, kFrames);
  const frame_compare::Run i = run_frames(rom, false, kFrames);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24B741), kFrames);
  EXPECT_EQ(at(0x24B4B8), 1);
  EXPECT_EQ(at(0x24B746), 5);  // frames 0, 3 and 4 find the enable word 0
  EXPECT_EQ(mode7_writes(n), 13 * 5);
  frame_compare::expect_same(n, i);
}

}  // namespace

namespace {

// The matrix over frames. The vertical blank uploads the shadow, points
// HDMA channels 1 and 2 (indirect, two words to M7A/M7B and to M7C/M7D)
// at the line-table half that was completed last, and runs the frame
// logic; the logic initialises the shadow on its first frame and then,
// by frame, sets the enable word, the angle, both scales, the tilt and the
// centre's line from tables and runs the per-frame step $A4:B4E1 (the
// whole-screen matrix on some frames, a complete table pair on others; one
// frame restarts the continue state with 177 lines to go, which takes two
// frames of 96 and 81 lines). The HDMA-driven registers are compared line
// by line as well.
constexpr int kMatrixFrames = 12;
const uint16_t kMatrixEnable[kMatrixFrames + 1] = {1, 1, 1, 2, 2, 2, 1, 2, 2, 2, 2, 1, 2};
const uint16_t kAngle[kMatrixFrames + 1] = {0, 0, 40, 0x0100, 64, 0x01F0, 300, 90, 0x0180, 5, 0x0120, 77, 0};
const uint16_t kScaleH[kMatrixFrames + 1] = {0, 0, 0x0040, 0xFF00, 0x7F00, 0xFF80, 0x7F80, 0x0010, 0, 0, 0xFE00, 0, 0x0020};
const uint16_t kScaleV[kMatrixFrames + 1] = {0, 0x0020, 0xFFC0, 0, 0, 0, 0xFF00, 0, 0, 0, 0, 0x7F80, 0};
const uint16_t kTilt[kMatrixFrames + 1] = {0, 0, 0, 64, 120, 128, 0, 0, 32, 32, 100, 0, 64};
const uint16_t kCentre[kMatrixFrames + 1] = {0x80, 0x80, 0x80, 0x80, 0x88, 0x80, 0x80, 0x90, 0x70, 0x70, 0xA0, 0x80, 0x80};
// Frame 8 restarts the continue state: lines $C0 down to $10.
const uint16_t kRestart[kMatrixFrames + 1] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};

// Indirect HDMA tables of one half: 94 lines from the entry of line $5E
// (written once), then the 83 lines $5E-$B0 one entry each.
std::vector<uint8_t> indirect_table(uint16_t base) {
  const uint16_t first = (uint16_t)(base + 4 * 0x5E);
  return {0x5E, (uint8_t)first, (uint8_t)(first >> 8), 0x80 | 0x53, (uint8_t)first, (uint8_t)(first >> 8), 0x00};
}

std::vector<uint8_t> build_matrix_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE7 MATRIX");
  frame_compare::put_readings(cart);
  mode7_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  const uint16_t *tables[] = {kMatrixEnable, kAngle, kScaleH, kScaleV, kTilt, kCentre, kRestart};
  for (int t = 0; t < 7; t++) frame_compare::put_words(cart, 0x81F200 + 0x20 * t, tables[t], kMatrixFrames + 1);
  // $81:F300-$81:F31B: the odd half's two tables, then the even half's.
  const uint16_t bases[4] = {0xEF40, 0xF740, 0xF340, 0xFB40};
  for (int k = 0; k < 4; k++) {
    const std::vector<uint8_t> t = indirect_table(bases[k]);
    cart.put(0x81F300 + 8 * k, t.data(), t.size());
  }
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x41, 0xB7, 0xA4,  // JSL $A4:B741: the Mode 7 upload
                                       0xAF, 0x00, 0xEF, 0x7E,  // LDA $7E:EF00
                                       0x4A,                    // LSR A: bit 0 = the half the next build writes
                                       0xA9, 0x00, 0xF3,        // LDA #$F300: the odd half's tables
                                       0xA2, 0x08, 0xF3,        // LDX #$F308
                                       0x90, 0x06,              // BCC +6: bit 0 clear, the odd half is complete
                                       0xA9, 0x10, 0xF3,        // LDA #$F310: the even half's
                                       0xA2, 0x18, 0xF3,        // LDX #$F318
                                       0x8D, 0x12, 0x43,        // STA $4312
                                       0x8E, 0x22, 0x43,        // STX $4322
                                       0xE2, 0x20,              // SEP #$20
                                       0xA9, 0x43,              // LDA #$43: indirect, two words
                                       0x8D, 0x10, 0x43, 0x8D, 0x20, 0x43,              // STA $4310; STA $4320
                                       0xA9, 0x1B, 0x8D, 0x11, 0x43,                    // LDA #$1B; STA $4311: M7A
                                       0xA9, 0x1D, 0x8D, 0x21, 0x43,                    // LDA #$1D; STA $4321: M7C
                                       0xA9, 0x81, 0x8D, 0x14, 0x43, 0x8D, 0x24, 0x43,  // the tables' bank
                                       0xA9, 0x7E, 0x8D, 0x17, 0x43, 0x8D, 0x27, 0x43,  // the entries' bank
                                       0xA9, 0x06, 0x8D, 0x0C, 0x42,                    // LDA #$06; STA $420C
                                       0xC2, 0x30,                                      // REP #$30
                                       0x22, 0x00, 0xF1, 0x80,                          // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> step = frame_start();
  step.insert(step.end(), {
                              0xBD, 0x00, 0xF2, 0x8D, 0x60, 0x1C,  // the enable word
                              0xBD, 0x20, 0xF2, 0x8D, 0xD4, 0x1E,  // the angle
                              0xBD, 0x40, 0xF2, 0x8D, 0x6E, 0x1C,  // the horizontal scale
                              0xBD, 0x60, 0xF2, 0x8D, 0x70, 0x1C,  // the vertical scale
                              0xBD, 0x80, 0xF2, 0x8D, 0xDA, 0x1E,  // the tilt
                              0xBD, 0xA0, 0xF2, 0x8D, 0xD2, 0x1E,  // the centre's line
                              0xBD, 0xC0, 0xF2,  // LDA $F2C0,X: restart the continue state?
                              0xF0, 0x12,        // BEQ +18
                              0xA9, 0x01, 0x00, 0x8D, 0x62, 0x1C,  // $1C62 := 1
                              0xA9, 0xC0, 0x00, 0x8D, 0x74, 0x1C,  // $1C74 := $C0
                              0xA9, 0x10, 0x00, 0x8D, 0x72, 0x1C,  // $1C72 := $10
                          });
  append_jsl(step, 0xA4B4E1);
  step.push_back(0x6B);  // RTL
  cart.put(0x80F100, step.data(), step.size());
  return cart.build();
}

struct MatrixRun {
  frame_compare::Run run;
  std::vector<hdma_lines::LineWrite> lines;
};

MatrixRun run_matrix_frames(const std::vector<uint8_t> &rom, bool native) {
  MatrixRun out;
  frame_compare::Options opt;
  opt.record_sites = native;
  opt.after = [&](int i) { hdma_lines::walk(i + 1, &out.lines); };
  out.run = frame_compare::run(rom, native, kMatrixFrames, opt);
  return out;
}

TEST(Mode7MatrixFrames, NativeAndInterpretedFramesAgreeLineByLine) {
  const std::vector<uint8_t> rom = build_matrix_cart();
  const MatrixRun n = run_matrix_frames(rom, true);
  const MatrixRun i = run_matrix_frames(rom, false);
  frame_compare::expect_healthy(n.run, kMatrixFrames);
  frame_compare::expect_healthy(i.run, kMatrixFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n.run);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  EXPECT_EQ(at(0x24B4E1), kMatrixFrames);
  EXPECT_EQ(at(0x24B542), 4);  // frames 0, 1, 5 and 10 (enable 1)
  EXPECT_EQ(at(0x24B502), 6);  // the other frames but 8, whose restart continues
  EXPECT_EQ(at(0x24B52A), 8);  // each start runs on into it; the restart's budget stop and its rest
  EXPECT_GT(at(0x24B6D8), 0);  // saturated lines
  EXPECT_GT(at(0x24B737), 0);  // the budget stop
  // Every frame after the first shows the Mode 7 registers on every line.
  int m7_lines = 0;
  for (const hdma_lines::LineWrite &w : n.lines) m7_lines += w.reg == 0x1B;
  EXPECT_GT(m7_lines, 0);
  frame_compare::expect_same(n.run, i.run);
  hdma_lines::expect_same(n.lines, i.lines);
}

}  // namespace
