// The campaign steps over frames: a synthetic cartridge's frame logic runs
// the result check with 16-bit registers, then with 8-bit registers the step
// dispatch (its selector cycling 0, 1, 2), the counter step, the cup pair,
// the record fill loop, the score swap (entered by JSR from bank $85, so
// that its abandon returns past the stand-in caller) and three short
// entries. The interpreted rests are small stand-ins that return. The frames
// run through the frame bridge with the package native and again all
// interpreted: work RAM, VRAM, colour memory and the ordered register
// writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_campaign_steps/steps_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 8;
constexpr uint32_t kLogic = 0x80F100, kSwapCaller = 0x85F000;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("CAMPAIGN STEPS");
  frame_compare::put_readings(cart);
  steps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  const std::vector<uint8_t> logic = {
      0xEE, 0x80, 0x1F,        // INC $1F80: the frame
      0xAD, 0x80, 0x1F,        // LDA $1F80
      0x8D, 0xA2, 0x0E,        // STA $0EA2: the away score grows
      0x22, 0xD6, 0xDA, 0x85,  // JSL $85:DAD6: the result check, 16-bit
      0xA9, 0x00, 0x00,        // LDA #$0000
      0x2A,                    // ROL A: the verdict
      0x8D, 0x90, 0x1F,        // STA $1F90
      0xE2, 0x30,              // SEP #$30
      0xAD, 0x80, 0x1F,        // LDA $1F80
      0x29, 0x03,              // AND #$03
      0xC9, 0x03,              // CMP #$03
      0xD0, 0x02,              // BNE +2
      0xA9, 0x00,              // LDA #$00: the selector 0, 1, 2
      0x8D, 0x62, 0x16,        // STA $1662
      0x22, 0xD8, 0xC8, 0x85,  // JSL $85:C8D8: the step dispatch
      0xE2, 0x30,              // SEP #$30
      0xA2, 0x00,              // LDX #$00
      0x22, 0x23, 0xCA, 0x85,  // JSL $85:CA23: the counter step
      0xE2, 0x30,              // SEP #$30
      0x22, 0x27, 0xD9, 0x85,  // JSL $85:D927: the cup pair (returns 16-bit)
      0xE2, 0x30,              // SEP #$30
      0x22, 0x5B, 0xD9, 0x85,  // JSL $85:D95B: the record fill loop
      0xE2, 0x30,              // SEP #$30
      0xAD, 0x80, 0x1F,        // LDA $1F80
      0xA2, 0x00,              // LDX #$00
      0x22, 0x00, 0xF0, 0x85,  // JSL $85:F000: the score swap by JSR
      0xE2, 0x30,              // SEP #$30
      0x22, 0x29, 0xC9, 0x85,  // JSL $85:C929
      0xE2, 0x30,              // SEP #$30
      0x22, 0xB8, 0xD8, 0x85,  // JSL $85:D8B8
      0xE2, 0x30,              // SEP #$30
      0x22, 0x7C, 0xCE, 0x85,  // JSL $85:CE7C
      0xC2, 0x30,              // REP #$30
      0x6B,                    // RTL
  };
  cart.put(kLogic, logic.data(), logic.size());
  cart.put(kSwapCaller, {0x20, 0x7B, 0xCD, 0x6B});  // JSR $CD7B; RTL
  // The interpreted rests of the prefixes the frames reach.
  cart.put(0x85C913, {0x2B, 0x6B});              // PLD; RTL
  cart.put(0x85CA34, {0x6B});                    // RTL
  cart.put(0x85CDA4, {0x60});                    // RTS to the swap's caller
  // The fill loop's rest: the interpreter runs it with a 16-bit accumulator
  // once the divide behind the conversion has come back, so its LDA #$00
  // takes the NOP as its high byte; read at 8 bits the NOP runs.
  cart.put(0x85D996, {0xEA, 0x2B, 0x6B});        // NOP; PLD; RTL
  cart.put(0x85C92E, {0x6B});                    // RTL
  cart.put(0x85D8C2, {0xAB, 0x7A, 0xFA, 0x6B});  // PLB; PLY; PLX; RTL
  return cart.build();
}

// The campaign's words, once after the reset.
void scene() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0DD0, 0x0000);
  put16(w, 0x0DA2, 0x0003);
  w[0xD442] = 2;
  w[0xD443] = 2;
  w[0x0DA0] = 0x04;
  w[0xDC2A] = 0x33;
  w[0x0010] = 0x03;
  put16(w, 0x1648, 0x0020);
  w[0x1652] = 0x10;
  w[0x1682] = 0x02;
  put16(w, 0x0016, 0x0300);
  w[0x1680] = 0x00;
  w[0x165A] = 0x02;
  for (int k = 0; k < 16; k++) w[0x0D40 + k] = (uint8_t)(5 * k + 2);
  for (int k = 0; k < 256; k++) w[0xDC00 + k] = (uint8_t)k;
  w[0x0026] = 0x03;
  w[0x1D40] = 0x60;
  w[0x1D42] = 0x70;
  w[0x1D44] = 0x30;
  w[0x1662] = 0x00;
}

TEST(CampaignStepsFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Options opt = {.after_reset = scene};
  const frame_compare::Run n = run_frames(rom, true, kFrames, opt);
  const frame_compare::Run i = run_frames(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  const std::map<uint32_t, int> v = frame_compare::visits(n);
  auto at = [&](uint32_t site) {
    auto it = v.find(site);
    return it == v.end() ? 0 : it->second;
  };
  for (uint32_t site : {0x05DAD6, 0x05C8D8, 0x05CA23, 0x05CA63, 0x05D927, 0x05D95B, 0x05CD7B, 0x05C929,
                        0x05D8B8, 0x05CE7C})
    EXPECT_EQ(at(site), kFrames) << std::hex << site;
  // The away score passes the home score's 3 on the fourth frame.
  EXPECT_EQ(n.wram[0x1F90], 1);
  frame_compare::expect_same(n, i);
}

}  // namespace
