// The competition task routines over frames: a synthetic cartridge's frame
// logic sets the task's words from the frame count, then runs the count of
// leading non-zero words, the five-way dispatch on it, the flag-driven
// steps, the sound check and every other task routine on the screen task's
// direct page with 8-bit registers. The frames run through the frame bridge
// with the package native and again all interpreted: work RAM, VRAM,
// colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_competition_tasks/tasks_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 12;
constexpr uint32_t kLogic = 0x8BF000;
constexpr uint32_t kWords = 0x8BF200;  // the four counted words of frame n & 7

std::vector<uint8_t> build_cart() {
  using namespace tasks_cart;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("COMPETITION TASKS");
  frame_compare::put_readings(cart);
  put_tasks([&](uint32_t a, std::initializer_list<uint8_t> b) { cart.put(a, b); });
  std::vector<uint8_t> setup;
  append(setup, {0xA9, 0x60, 0x12, 0x8D, 0xD4, 0x0A});  // LDA #$1260; STA $0AD4: ORA ($D0,X) with X = 4
  append(setup, {0xA9, 0x70, 0x12, 0x8D, 0x89, 0x0A});  // LDA #$1270; STA $0A89: ORA ($89)
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF0, 0x8B,  // JSL $8B:F000 frame logic
                                   });
  // Frame n's counted words: every count from 0 to 4 comes round.
  const uint16_t words[8][4] = {{1, 2, 3, 4}, {0, 1, 1, 1}, {5, 0, 1, 1}, {5, 6, 0, 1},
                                {5, 6, 7, 0}, {0x0100, 1, 1, 1}, {9, 9, 9, 9}, {2, 2, 0, 0}};
  for (int i = 0; i < 8; i++)
    for (int k = 0; k < 4; k++) cart.put(kWords + 8 * i + 2 * k, {(uint8_t)words[i][k], (uint8_t)(words[i][k] >> 8)});
  std::vector<uint8_t> logic = {
      0xC2, 0x30,                    // REP #$30
      0xEE, 0x00, 0x1F,              // INC $1F00: the frame count
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x07, 0x00, 0x0A, 0x0A,  // AND #7; ASL; ASL
      0x0A, 0xAA,                    // ASL; TAX
      0xBF, 0x00, 0xF2, 0x8B,        // LDA $8B:F200,X
      0x85, 0x90,                    // STA $90
      0xBF, 0x02, 0xF2, 0x8B, 0x85, 0x92,  // the second word
      0xBF, 0x04, 0xF2, 0x8B, 0x85, 0x94,  // the third
      0xBF, 0x06, 0xF2, 0x8B, 0x85, 0x96,  // the fourth
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x05, 0x00,              // AND #5
      0x85, 0xC0,                    // STA $C0: the last step's flag
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x26, 0x00,              // AND #$26
      0x8D, 0x48, 0x16,              // STA $1648: the competition word
      0x8B,                          // PHB
      0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB: the data bank $81
      0x0B,                          // PHD
      0xF4, 0x00, 0x0A, 0x2B,        // PEA $0A00; PLD: the task page
      0xE2, 0x30,                    // SEP #$30
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x01, 0x85, 0x42,        // AND #1; STA $42: the selector
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x0F, 0x85, 0x44,        // AND #15; STA $44: the selection
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x02, 0x85, 0x64,        // AND #2; STA $64: the first flag
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x04, 0x85, 0x68,        // AND #4; STA $68: the second flag
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x0A, 0x0A, 0x85, 0x1C,        // ASL; ASL; STA $1C: the tested value
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x03, 0x85, 0x62,        // AND #3; STA $62: the record number
  };
  for (uint32_t r : {0x8BCB84u, 0x8BCC97u, 0x8BCBCBu, 0x8BCCECu, 0x8BCCFEu, 0x8BC9C0u, 0x8BC943u, 0x8BC962u,
                     0x8BCB53u, 0x8BCB6Eu, 0x8BCBA7u, 0x8BCBE9u, 0x8BCC03u, 0x8BCC1Du, 0x8BCC3Bu, 0x8BCC56u,
                     0x8BCCA8u, 0x8BCCB5u, 0x8BCCC4u, 0x8BCCD8u, 0x8BCD17u, 0x8BCD27u, 0x8BCD3Du, 0x8BCD4Du,
                     0x8BCD6Bu, 0x8BCD89u, 0x8BCEAEu, 0x8BCEE5u, 0x8BCEF1u, 0x8BCFA0u}) {
    append(logic, {0xA2, 0x04});  // LDX #4
    append_jsl(logic, r);
  }
  append(logic, {0xA2, 0x04});  // LDX #4: ORA ($D0,X) reads the pointer at $0AD4
  append_jsl(logic, 0x8BCF39);
  append(logic, {0x8D, 0x02, 0x1F,  // STA $1F02
                 0xC2, 0x30,        // REP #$30
                 0x2B,              // PLD
                 0xAB,              // PLB
                 0x6B});            // RTL
  cart.put(kLogic, logic.data(), logic.size());
  return cart.build();
}

TEST(CompetitionTaskFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x0BCB84), kFrames);
  EXPECT_GE(at(0x0BCC97), kFrames);
  for (uint32_t site : {0x0BCCA8, 0x0BCCB5, 0x0BCCC4, 0x0BCCD8, 0x0BCCEC, 0x0BCD17, 0x0BCD27, 0x0BCD3D, 0x0BCC1D,
                        0x0BCC3B, 0x0BCC56, 0x0BC9C0, 0x0BCF39, 0x0BCF4C, 0x0BCF75})
    EXPECT_GT(at(site), 0) << std::hex << site;
  frame_compare::expect_same(n, i);
}

}  // namespace
