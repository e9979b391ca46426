// The competition rows, the colour blocks and row moves, and the indexed
// screen task over frames: a synthetic cartridge's frame logic takes each
// frame's team words, control words and switch words from its tables,
// copies both teams' colour blocks ($A4:BC1B) and moves their rows
// ($A4:BD28); puts the frame's scores, count bytes and a list entry in and
// runs the six row writers of the competition table; then, with 8-bit
// registers and the task record in D, runs the indexed handler ($A4:BE53)
// on the frame's index and step, the 32-byte colour copy ($A4:BCD2) and a
// row move ($A4:BCFA), and the steps of the handler directly. The frames run through the frame bridge with the
// package native and again all interpreted: work RAM, VRAM, colour memory
// and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_mode7_rows/rows_cart.h"
#include "tests/support/frame_compare.h"
#include "tests/support/frame_runs.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kTask = 0x1300;
constexpr uint32_t kLogic = 0x80F100;
// Per frame (index frame AND 7, the frame counted from 1).
const uint16_t kTeam1[8] = {0x0000, 0x0010, 0x0022, 0x0054, 0x0008, 0x0030, 0x0002, 0x0040};
const uint16_t kControl1[8] = {0x0000, 0x0008, 0x8001, 0x0018, 0xFFF7, 0x0000, 0x0008, 0x8002};
const uint16_t kTeam2[8] = {0x0012, 0x0014, 0x0000, 0x0054, 0x0026, 0x0004, 0x0044, 0x0006};
const uint16_t kControl2[8] = {0x8003, 0x0018, 0x0000, 0x0010, 0x0008, 0x8003, 0x0000, 0x0019};
const uint16_t kSwitch1[8] = {0x0002, 0x0000, 0x0102, 0x0002, 0x0001, 0x0002, 0x0000, 0x0003};
const uint16_t kSwitch2[8] = {0x0000, 0x0002, 0x0002, 0x0202, 0x0002, 0x0000, 0x0000, 0x0002};
// The task's index and the step X the key sound leaves: a mark, step 1 on
// an unmarked index, both counters, the mark that completes set 1 (the
// yield), the mark taken back, a step that returns, a marked index again.
const uint16_t kIndex[8] = {0x0007, 0x0000, 0x0001, 0x0006, 0x0007, 0x0001, 0x0001, 0x0002};
const uint16_t kStepX[8] = {0x000E, 0x0000, 0x0002, 0x000C, 0x000E, 0x0000, 0x0002, 0x0004};

void put_table(CartBuilder &cart, uint32_t at, const uint16_t *words) { frame_compare::put_words(cart, at, words, 8); }

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("MODE7 ROWS");
  frame_compare::put_readings(cart);
  rows_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  put_table(cart, 0x81F200, kTeam1);
  put_table(cart, 0x81F210, kControl1);
  put_table(cart, 0x81F220, kTeam2);
  put_table(cart, 0x81F230, kControl2);
  put_table(cart, 0x81F240, kSwitch1);
  put_table(cart, 0x81F250, kSwitch2);
  put_table(cart, 0x81F260, kIndex);
  put_table(cart, 0x81F270, kStepX);
  std::vector<uint8_t> setup;
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100 frame logic
                                   });
  std::vector<uint8_t> logic = {
      0xEE, 0x80, 0x1F,        // INC $1F80: the frame
      0xAD, 0x80, 0x1F,        // LDA $1F80
      0x29, 0x07, 0x00,        // AND #$0007
      0x0A, 0xAA,              // ASL A; TAX
      0xBD, 0x00, 0xF2, 0x8D, 0xA0, 0x0D,  // LDA $F200,X; STA $0DA0
      0xBD, 0x10, 0xF2, 0x8D, 0xA4, 0x0D,  // LDA $F210,X; STA $0DA4
      0xBD, 0x20, 0xF2, 0x8D, 0xA0, 0x0E,  // LDA $F220,X; STA $0EA0
      0xBD, 0x30, 0xF2, 0x8D, 0xA4, 0x0E,  // LDA $F230,X; STA $0EA4
      0xBD, 0x40, 0xF2, 0x8F, 0x50, 0xD4, 0x7E,  // LDA $F240,X; STA $7E:D450
      0xBD, 0x50, 0xF2, 0x8F, 0x52, 0xD4, 0x7E,  // LDA $F250,X; STA $7E:D452
      0xBD, 0x60, 0xF2, 0x8D, 0x84, 0x1F,  // LDA $F260,X; STA $1F84: the task's index
      0xBD, 0x70, 0xF2, 0x8D, 0xF0, 0x1F,  // LDA $F270,X; STA $1FF0: its step
  };
  append_jsl(logic, 0xA4BC1B);
  append_jsl(logic, 0xA4BD28);
  logic.insert(logic.end(), {
                                0xAD, 0x80, 0x1F, 0x8D, 0xA2, 0x0D,  // LDA $1F80; STA $0DA2: team 1's score
                                0x49, 0x05, 0x00, 0x8D, 0xA2, 0x0E,  // EOR #5; STA $0EA2
                                0x8D, 0xAE, 0x0D, 0x8D, 0xAF, 0x0E,  // STA $0DAE; STA $0EAF
                                0x29, 0x0F, 0x00, 0xAA,              // AND #$000F; TAX
                                0xAD, 0x80, 0x1F,                    // LDA $1F80
                                0xE2, 0x20,                          // SEP #$20
                                0x9F, 0xBA, 0x3F, 0x7E,              // STA $7E:3FBA,X: an entry of each list
                                0x49, 0x80, 0x9F, 0xF6, 0xD7, 0x7E,  // EOR #$80; STA $7E:D7F6,X
                                0xC2, 0x20,                          // REP #$20
                            });
  for (uint32_t writer : {0xA4B049, 0xA4B13A, 0xA4B1E7, 0xA4B257, 0xA4B2CA, 0xA4B34D}) append_jsl(logic, writer);
  logic.insert(logic.end(), {
                                0x0B,                    // PHD
                                0xF4, 0x00, 0x13, 0x2B,  // PEA $1300; PLD: the task
                                0xA9, 0x00, 0x00,        // LDA #$0000
                                0xE2, 0x30,              // SEP #$30
                                0xAD, 0x84, 0x1F,        // LDA $1F84
                                0x85, 0x22,              // STA $22
                                0xA9, 0x00,              // LDA #$00
                            });
  append_jsl(logic, 0xA4BE53);
  // The steps called directly as well: inside the frame bridge the
  // handler's opening hands the rest of it, and so its jump, to the
  // interpreter.
  for (const uint32_t step : {0xA4BF41, 0xA4BF57, 0xA4BF08, 0xA4BE82}) {
    logic.insert(logic.end(), {0xE2, 0x30});  // SEP #$30
    if (step == 0xA4BF41) logic.insert(logic.end(), {0xA9, 0x06, 0x85, 0x22});              // LDA #6; STA $22
    else if (step == 0xA4BF57) logic.insert(logic.end(), {0xA9, 0x07, 0x85, 0x22});         // LDA #7; STA $22
    else logic.insert(logic.end(), {0xAD, 0x84, 0x1F, 0x85, 0x22});                         // LDA $1F84; STA $22
    append_jsl(logic, step);
  }
  logic.insert(logic.end(), {
                                0xC2, 0x30,              // REP #$30
                                0xF4, 0x00, 0x0D, 0x2B,  // PEA $0D00; PLD: team 1's page
                                0xA9, 0x00, 0x00,        // LDA #$0000
                                0xE2, 0x30,              // SEP #$30
                                0xA0, 0x03,              // LDY #3: to $7E:00C0
                            });
  append_jsl(logic, 0xA4BCD2);
  logic.insert(logic.end(), {
                                0xC2, 0x30,        // REP #$30
                                0xA9, 0x00, 0x00,  // LDA #$0000
                                0xE2, 0x30,        // SEP #$30
                                0xA0, 0x02,        // LDY #2: $7E:0000 on to $7E:0010
                            });
  append_jsl(logic, 0xA4BCFA);
  logic.insert(logic.end(), {0xC2, 0x30, 0x2B, 0x6B});  // REP #$30; PLD; RTL
  cart.put(kLogic, logic.data(), logic.size());
  return cart.build();
}

// The match lists, the players' rows, the competition rows and the task
// record, once after the reset.
void scene() {
  uint8_t *w = g_cpu.wram;
  put16(w, 0x0004, 0);
  put16(w, 0x0006, 40);
  for (int i = 0; i < 80; i++) w[0xE3E8 + i] = (uint8_t)(i & 7);
  const std::vector<uint8_t> first = {0x03, 0x83, 0x03, 0x05, 0x85, 0x85, 0x85, 0x15, 0x16, 0x93, 0x00, 0x80, 0x03, 0x01, 0x81, 0x02};
  w[0x3FB8] = (uint8_t)first.size();
  w[0xD7F4] = (uint8_t)first.size();
  for (size_t j = 0; j < first.size(); j++) {
    w[0x3FBA + j] = first[j];
    w[0xD7F6 + j] = (uint8_t)(first[j] ^ 0x80);
  }
  put16(w, 0xDE07, 0x0004);  // the list numbers remapped
  put16(w, 0xDE37, 2);
  put16(w, 0xDE39, 5);
  for (int i = 0; i < 0x100; i++) w[0xE000 + i] = (uint8_t)((i * 29 + 3) & 0x7F);
  for (int i = 0; i < 0x140; i++) w[0xC000 + i] = (uint8_t)(i ^ 0x3C);
  w[kTask + 0x28] = 2;
  w[kTask + 0x2A] = 3;
  w[kTask + 0x42] = 5;
  w[kTask + 0x44] = 1;
  put16(w, kTask + 0x30, 0x00FF);
  w[kTask + 0x40] = 0x00;
  w[kTask + 0x41] = 0x1E;  // key-sound bytes at $1E2x
  for (int i = 0; i < 16; i++) w[0x1E20 + i] = (uint8_t)i;
  put16(w, 0x1444, 0x0004);
  w[0x146A] = 0x00;
  w[0x149C] = 0xFF;
  put16(w, 0x11E6, 1);  // indices 0 and 1 required
}

TEST(Mode7RowsFrames, NativeAndInterpretedFramesAgree) {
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
  for (uint32_t site : {0x24BC1B, 0x24BC28, 0x24BC30, 0x24BD28, 0x24B049, 0x24B13A, 0x24B1E7, 0x24B257, 0x24B2CA,
                        0x24B34D, 0x24BE53, 0x24BCD2, 0x24BCFA, 0x24BE82, 0x24BF08, 0x24BF41, 0x24BF57})
    EXPECT_EQ(at(site), kFrames) << std::hex << site;
  EXPECT_EQ(at(0x24BC4D), 3 * kFrames);  // both teams' blocks and the 32-byte copy
  EXPECT_GT(at(0x24BCFE), kFrames);      // the switch words' moves too
  // Set 1 was completed once: the yield's resume point.
  EXPECT_EQ(get16(n.wram, 0x1446), 0xBEB6);
  EXPECT_EQ(n.wram[0x1448], 0xA4);
  frame_compare::expect_same(n, i);
}

}  // namespace
