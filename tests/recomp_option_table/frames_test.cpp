// The competition table and the option panel over frames: a synthetic
// cartridge's frame logic adds a match to the competition table every
// frame (the competition word and the scores following the frame count,
// the knock-out result and RTL row steps on the cartridge), runs the
// running maximum and the scratch clear, and calls the option panel's
// dispatcher for a taking-part side with the frame's key (shared value,
// cursor, the keys that draw nothing, the ready mark with the yield, its
// take-back) and for a side the set leaves out. The frames run through the
// frame bridge with the package native and again all interpreted: work
// RAM, VRAM, colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_option_table/option_table_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 15;
constexpr uint32_t kLogic = 0xA4F000;
constexpr uint32_t kWords = 0xA4F100;  // the competition word of frame n & 7
constexpr uint32_t kPads = 0xA4F120;   // the pad word of frame n & 15
constexpr uint16_t kFrame = 0x1F00;    // the frame count

void store16(std::vector<uint8_t> &code, uint16_t addr, uint16_t v) {
  append(code, {0xA9, (uint8_t)v, (uint8_t)(v >> 8), 0x8D, (uint8_t)addr, (uint8_t)(addr >> 8)});
}
void store16_7e(std::vector<uint8_t> &code, uint16_t addr, uint16_t v) {
  append(code, {0xA9, (uint8_t)v, (uint8_t)(v >> 8), 0x8F, (uint8_t)addr, (uint8_t)(addr >> 8), 0x7E});
}

std::vector<uint8_t> build_cart() {
  using namespace option_table_cart;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("OPTION TABLE FRAMES");
  frame_compare::put_readings(cart);
  put_competition(cart);
  put_panel(cart);
  std::vector<uint8_t> setup;
  store16_7e(setup, 0xDE37, 2);
  store16_7e(setup, 0xDE39, 5);
  store16_7e(setup, 0xDE4B + 2, 0x0003);
  store16_7e(setup, 0xDE4B + 5, 0x0004);
  store16(setup, 0x0DD0, 0x0000);
  store16(setup, 0x0DA6, 0x0102);
  store16(setup, 0x0EA6, 0x0304);
  store16(setup, 0x0DAE, 0x0201);
  store16(setup, 0x0EAE, 0x0403);
  store16(setup, 0x11E6, 0);       // set 0: sides 0 and 1
  store16(setup, 0x1444, kKeyMask);
  store16(setup, 0x146A, 0x0002);  // side 1 is ready
  store16(setup, kPanel + 0x22, 0);
  store16(setup, kPanel + 0x42, 6);
  store16(setup, kPanel + 0x44, 3);
  store16(setup, kPanel + 0x64, 5);
  store16(setup, kPanel + 0x6C, 7);
  store16(setup, 0x0700 + 0x22, 2);  // a side set 0 leaves out
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF0, 0xA4,  // JSL $A4:F000 frame logic
                                   });
  const uint16_t words[8] = {0x0000, 0x0002, 0x0004, 0x0010, 0x0400, 0x0402, 0x0006, 0x0008};
  for (int i = 0; i < 8; i++) cart.put(kWords + 2 * i, {(uint8_t)words[i], (uint8_t)(words[i] >> 8)});
  // The dispatcher's keys: those whose handlers draw nothing on any item
  // (the drawing's text routines run their 16-bit bytes on with an 8-bit
  // index). The key scan after $85:8158 is the interpreter's, so the
  // handlers it reaches run there; the frame logic calls them directly too.
  const int keys[16] = {12, 5, 4, 7, 2, 6, 10, 1, 11, 3, 12, 5, 7, 6, 4, 1};
  for (int i = 0; i < 16; i++) {
    const uint16_t pad = keys[i] == 12 ? 0 : key_bit(keys[i]);
    cart.put(kPads + 2 * i, {(uint8_t)pad, (uint8_t)(pad >> 8)});
  }
  const std::vector<uint8_t> logic = {
      0xC2, 0x30,                    // REP #$30
      0xEE, 0x00, 0x1F,              // INC $1F00
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x07, 0x00, 0x0A, 0xAA,  // AND #7; ASL A; TAX
      0xBF, 0x00, 0xF1, 0xA4,        // LDA $A4:F100,X
      0x8F, 0x07, 0xDE, 0x7E,        // STA $7E:DE07
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x03, 0x00,              // AND #3
      0x8D, 0xA2, 0x0D,              // STA $0DA2: team 1's score
      0xAD, 0x00, 0x1F, 0x4A,        // LDA $1F00; LSR A
      0x29, 0x03, 0x00,              // AND #3
      0x8D, 0xA2, 0x0E,              // STA $0EA2: team 2's score
      0x22, 0x74, 0xAD, 0xA4,        // JSL $A4:AD74: the match added
      0xA9, 0x50, 0x00,              // LDA #$0050
      0xA2, 0x15, 0x00,              // LDX #$0015
      0xAC, 0x00, 0x1F,              // LDY $1F00
      0x22, 0x64, 0xAE, 0xA4,        // JSL $A4:AE64: a running maximum
      0x22, 0x8C, 0xAE, 0xA4,        // JSL $A4:AE8C: the scratch cleared
      0xAD, 0x00, 0x1F,              // LDA $1F00
      0x29, 0x0F, 0x00, 0x0A, 0xAA,  // AND #15; ASL A; TAX
      0xBF, 0x20, 0xF1, 0xA4,        // LDA $A4:F120,X
      0x8D, 0x28, 0x00,              // STA $0028: pad 1
      0x8D, 0x2C, 0x00,              // STA $002C: pad 3
      0x0B,                          // PHD
      0xF4, 0x00, 0x06, 0x2B,        // PEA $0600; PLD: the panel
      0xE2, 0x30,                    // SEP #$30
      0x22, 0xF9, 0xAA, 0xA4,        // JSL $A4:AAF9
      0xC2, 0x30,                    // REP #$30
      0xF4, 0x00, 0x07, 0x2B,        // PEA $0700; PLD: the side left out
      0xE2, 0x30,                    // SEP #$30
      0x22, 0xF9, 0xAA, 0xA4,        // JSL $A4:AAF9
      0xC2, 0x30,                    // REP #$30
      0xF4, 0x00, 0x06, 0x2B,        // PEA $0600; PLD: the handlers called directly
      0xE2, 0x10,                    // SEP #$10
      0x22, 0x31, 0xAB, 0xA4,        // JSL $A4:AB31: shared up
      0x22, 0x31, 0xAB, 0xA4,        // JSL $A4:AB31
      0x22, 0x46, 0xAB, 0xA4,        // JSL $A4:AB46: shared down
      0x22, 0xDF, 0xAB, 0xA4,        // JSL $A4:ABDF: cursor next
      0x22, 0xCA, 0xAB, 0xA4,        // JSL $A4:ABCA: cursor previous
      0xA5, 0x44,                    // LDA $44: side 0's item
      0xC9, 0x03, 0x00, 0xF0, 0x05,  // CMP #3; BEQ +5
      0xC9, 0x05, 0x00, 0xD0, 0x10,  // CMP #5; BNE +16
      0x22, 0x5D, 0xAB, 0xA4,        // JSL $A4:AB5D: activation
      0x22, 0xB3, 0xAB, 0xA4,        // JSL $A4:ABB3: the mark taken back
      0x22, 0xEF, 0xAB, 0xA4,        // JSL $A4:ABEF: value down (nothing)
      0x22, 0x0D, 0xAC, 0xA4,        // JSL $A4:AC0D: value up (nothing)
      0xC2, 0x30,                    // REP #$30
      0x2B,                          // PLD
      0x6B,                          // RTL
  };
  cart.put(kLogic, logic.data(), logic.size());
  return cart.build();
}

TEST(OptionTableFrames, NativeAndInterpretedFramesAgree) {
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
  EXPECT_EQ(at(0x24AD74), kFrames);
  EXPECT_EQ(at(0x24AEA0), kFrames);
  EXPECT_EQ(at(0x24AF46), kFrames);
  // Called by the frame logic and by the update's best-of row steps: the
  // eight match bests and two per index of the player rows (the match
  // lists are empty), the scratch clear by five of the six steps.
  EXPECT_EQ(at(0x24AE64), kFrames * (1 + 8 + 2 * 20));
  EXPECT_EQ(at(0x24AE8C), kFrames * (1 + 5));
  for (uint32_t site : {0x24B049, 0x24B13A, 0x24B1E7, 0x24B257, 0x24B2CA, 0x24B34D})
    EXPECT_EQ(at(site), kFrames) << std::hex << site;
  EXPECT_EQ(at(0x24AAF9), 2 * kFrames);
  EXPECT_EQ(at(0x24AB14), kFrames);  // the side left out
  // The handlers called directly: side 0's cursor moved on and back, then
  // activation and the take-back on items 3 and 5 (the dispatcher's keys
  // keep it on 3 or 4).
  for (uint32_t site : {0x24AB31, 0x24AB46, 0x24ABDF, 0x24ABCA}) EXPECT_GE(at(site), kFrames) << std::hex << site;
  for (uint32_t site : {0x24AB5D, 0x24ABB3, 0x24ABEF, 0x24AC0D, 0x24AC24, 0x24AC47, 0x24AD08})
    EXPECT_GT(at(site), 0) << std::hex << site;
  // Every required side ready on item 3: the yield's resume point (the
  // check runs after the item-3 work, which the interpreter finishes).
  EXPECT_EQ(get16(n.wram, 0x1446), 0xABA8);
  frame_compare::expect_same(n, i);
}

}  // namespace
