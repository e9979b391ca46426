// The palette task runner and the operations that move a script on, run
// pass by pass on the canary-WRAM fixture: slot stepping and the pause
// flag, the three ways an operation moves on, flow control, waits and the
// brightness fades.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kSlots[4] = {kPaletteTaskSlots, kPaletteSlot1, kPaletteSlot2, kPaletteSlot3};

class RunnerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (uint16_t s : kSlots) fill(s, s + 15, 0);
    set16(kPauseWord, 0);
    set16(kPaletteRequest, 0);
    snapshot();
  }
  void put_slot(int n, std::initializer_list<uint16_t> words) {
    uint32_t at = kSlots[n];
    for (uint16_t v : words) {
      set16(at, v);
      at += 2;
    }
  }
  uint16_t word(int n, int off) const { return w16(kSlots[n] + off); }
  // One runner call, as the vertical-blank routine makes it.
  void pass() {
    native(0, 0);
    cpu->db = 0x00;
    ASSERT_EQ(call_long(CODE_80A3B1_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->db, 0x00);
  }
  // A script start in the first free slot from slot 0.
  int start(uint16_t y) {
    native(0, 0);
    cpu->y = y;
    EXPECT_EQ(call_long(CODE_80A31D_M0X0), 0u);
    return cpu->flag_c ? -1 : (cpu->x - kPaletteTaskSlots) / 16;
  }
};

TEST_F(RunnerTest, FreeSlotsChangeOnlyTheRunnerWords) {
  set16(kColourBase, 0x1234);
  set16(kCurrentSlot, 0x5678);
  snapshot();
  pass();
  EXPECT_EQ(w16(kColourBase), kWorkingColours);
  EXPECT_EQ(w16(kCurrentSlot), kPaletteSlot3);
  expect_changes_within({{kColourBase, kColourBase + 1u}, {kCurrentSlot, kCurrentSlot + 1u}});
  EXPECT_TRUE(bridges.empty());
}

// While paused the runner skips pausable slots and steps the others.
TEST_F(RunnerTest, PauseSkipsPausableSlotsOnly) {
  rom_put(0x818400, {0x02, 0x00, 0x21, 0x00});  // (31) n = 2
  struct Case {
    const char *name;
    uint16_t pause;
    bool pausable[4];
    bool stepped[4];
  };
  const Case cases[] = {
      {"running", 0, {true, true, true, true}, {true, true, true, true}},
      {"paused, all pausable", 1, {true, true, true, true}, {false, false, false, false}},
      {"paused, slot 1 pausable", 0x8000, {false, true, false, false}, {true, false, true, true}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (int n = 0; n < 4; n++)
      put_slot(n, {(uint16_t)(0x1F | (c.pausable[n] ? 0x8000 : 0)), 0, 0x8400, 0x8000, 0, 0, 0, 0});
    set16(kPauseWord, c.pause);
    set16(kColourBase, 0x1234);
    set16(kCurrentSlot, 0x5678);
    snapshot();
    pass();
    for (int n = 0; n < 4; n++) {
      // A stepped wait has read its count: +2 = 2, +8 = 3, pointer past n.
      EXPECT_EQ(word(n, kSlotState), c.stepped[n] ? 3 : 0) << n;
      EXPECT_EQ(word(n, kSlotPtr), c.stepped[n] ? 0x8402 : 0x8400) << n;
    }
    bool any = c.stepped[0] || c.stepped[1] || c.stepped[2] || c.stepped[3];
    EXPECT_EQ(w16(kColourBase), any ? kWorkingColours : 0x1234);
    EXPECT_EQ(w16(kCurrentSlot), any ? kPaletteSlot3 : 0x5678);
  }
}

// A script 33, 33, 0: stored at the start, again at the first pass, freed
// at the second; operation 33 drops the pause flag.
TEST_F(RunnerTest, StoreNextRunsAtTheNextPass) {
  rom_put(0x818500, {0x21, 0x21, 0x00});
  ASSERT_EQ(start(0x0500), 0);  // pausable
  EXPECT_EQ(word(0, kSlotOp), 0x8021);
  pass();
  EXPECT_EQ(word(0, kSlotOp), 0x0021);
  EXPECT_EQ(word(0, kSlotPtr), 0x8502);
  pass();
  EXPECT_EQ(word(0, kSlotOp), 0x0000);
  pass();
  EXPECT_EQ(word(0, kSlotOp), 0x0000);
}

// The next-operation step keeps the pause flag and runs the next operation
// in the same pass: 32 (upload), 31 n = 0, 33, then 0 at the next pass.
TEST_F(RunnerTest, NextOperationStepChainsInOnePass) {
  rom_put(0x818600, {0x20, 0x1F, 0x00, 0x00, 0x20, 0x21, 0x00});
  ASSERT_EQ(start(0x0600), 0);
  pass();
  // 32 -> 31 (n = 0, ends at once) -> 32 -> 33 stores 0 for the next pass.
  EXPECT_EQ(word(0, kSlotOp), 0x0000);
  EXPECT_EQ(w16(kPaletteRequest), 0x8000);
}

// Operation 31: n = 0 runs the next operation in the same pass; n = 1
// returns once; the count stands still while the task is frozen.
TEST_F(RunnerTest, WaitCountsPasses) {
  rom_put(0x818700, {0x1F, 0x01, 0x00, 0x26, 0x00});  // 31 n = 1, then 38
  rom_put(0x818710, {0x1F, 0x00, 0x00, 0x26, 0x00});  // 31 n = 0, then 38
  put_slot(0, {0x0026, 0, 0x8401, 0, 0, 0, 0, 0});    // slot 0 busy: 38 waits there for ever
  start(0x0700);
  start(0x8710);
  pass();
  EXPECT_EQ(word(1, kSlotOp), 0x801F);
  EXPECT_EQ(word(1, kSlotCount), 1);
  EXPECT_EQ(word(1, kSlotState), 2);
  EXPECT_EQ(word(2, kSlotOp), 0x0026);  // n = 0: 38 became current in the same pass
  EXPECT_EQ(word(2, kSlotState), 0);
  set16(kPauseWord, 1);
  pass();
  EXPECT_EQ(word(1, kSlotOp), 0x801F);  // frozen
  set16(kPauseWord, 0);
  pass();
  EXPECT_EQ(word(1, kSlotOp), 0x8026);
  // Operation 38 in slot 0 waits for itself and never ends.
  for (int i = 0; i < 5; i++) pass();
  EXPECT_EQ(word(0, kSlotOp), 0x0026);
  EXPECT_EQ(word(1, kSlotOp), 0x8026);
  // Slot 0 free: the waiting operations read on from their slot's +4,
  // which the next-operation step that entered them never wrote: slot 2's
  // pointer is still at its count ($8711, whose byte is 0: freed), slot 1's
  // at the byte after the count ($8703: operation 38 again, stored without
  // the pause flag).
  EXPECT_EQ(word(1, kSlotPtr), 0x8703);
  EXPECT_EQ(word(2, kSlotPtr), 0x8711);
  put_slot(0, {0});
  pass();
  EXPECT_EQ(word(1, kSlotOp), 0x0026);
  EXPECT_EQ(word(2, kSlotOp), 0);
}

// Calls, returns, jumps and restarts.
TEST_F(RunnerTest, SubScriptsJumpsAndRestarts) {
  // Main: 23 -> $8810, then 31 n = 5. Sub: 32 (upload), 17.
  rom_put(0x818800, {0x17, 0x10, 0x88, 0x1F, 0x05, 0x00});
  rom_put(0x818810, {0x20, 0x11});
  ASSERT_EQ(start(0x8800), 0);
  set16(kSlotState + kPaletteTaskSlots, 0x0044);
  pass();
  // The call saved +8, the sub-script ran, 17 returned: 31 waits now.
  EXPECT_EQ(word(0, kSlotOp), 0x001F);
  EXPECT_EQ(word(0, kSlotReturn), 0);
  EXPECT_EQ(word(0, kSlotStart), 0x8800);
  EXPECT_EQ(word(0, kSlotCount), 5);
  EXPECT_EQ(w16(kPaletteRequest), 0x8000);

  // 22 to a script whose first byte is 0 frees the slot in the same pass.
  rom_put(0x818820, {0x16, 0x30, 0x88});
  rom_put(0x818830, {0x00});
  ASSERT_EQ(start(0x8820), 1);
  pass();
  EXPECT_EQ(word(1, kSlotOp), 0);

  // 21 on a pausable script whose first byte is 0: the slot stays busy with $8000.
  put_slot(2, {0x8015, 7, 0x9999, 0x8830, 6, 5, 4, 3});
  pass();
  EXPECT_EQ(word(2, kSlotOp), 0x8000);
  EXPECT_EQ(word(2, kSlotPtr), 0x8831);
  EXPECT_EQ(word(2, kSlotState), 0);
  EXPECT_EQ(word(2, kSlotCount), 7);
  EXPECT_EQ(word(2, kSlotReturn), 4);
}

// An operation number of 44 or more runs the handler the cartridge's table
// names, in the interpreter.
TEST_F(RunnerTest, HighOperationNumbersUseTheCartridgeTable) {
  rom_word(0x80A476 + 2 * 0x50, 0xB000);
  put_slot(3, {0x0050, 0, 0x8400, 0, 0, 0, 0, 0});
  pass();
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'c');
  EXPECT_EQ(bridges[0].target & 0xFFFF, 0xB000u);
  EXPECT_EQ(bridges[0].size, 2);
}

// The direct fades: 15 levels written every other pass, the slot freed on
// the 31st pass; they run on while the game is paused.
TEST_F(RunnerTest, DirectFadesStepEveryOtherPass) {
  struct Case {
    RecompFn start;
    int first, step;
  };
  for (const Case &c : {Case{CODE_80A294_M0X0, 14, -1}, Case{CODE_80A2A3_M0X0, 1, 1}}) {
    SCOPED_TRACE(c.first);
    native(0, 0);
    ASSERT_EQ(call_long(c.start), 0u);
    set16(kPauseWord, 1);
    set16(kShadowRegisters, 0x0080);
    std::vector<int> writes;
    int freed = 0;
    for (int p = 1; p <= 32 && !freed; p++) {
      uint16_t before = w16(kShadowRegisters);
      set16(kShadowRegisters, 0xEEEE);
      pass();
      if (w16(kShadowRegisters) != 0xEEEE) writes.push_back(p * 100 + w16(kShadowRegisters));
      else set16(kShadowRegisters, before);
      if (word(0, kSlotOp) == 0) freed = p;
    }
    ASSERT_EQ(writes.size(), 15u);
    for (int k = 0; k < 15; k++) EXPECT_EQ(writes[k], (1 + 2 * k) * 100 + c.first + c.step * k);
    EXPECT_EQ(freed, 31);
    EXPECT_TRUE(all_bytes(kPaletteTaskSlots, kPaletteTaskSlots + 15, 0));
  }
}

// A fade at its end level frees the slot at once without a write; period 0
// steps every pass.
TEST_F(RunnerTest, FadeEdges) {
  struct Case {
    const char *name;
    uint16_t op, count, level, period;
    int passes;
    std::vector<int> levels;  // written, in order
  };
  const Case cases[] = {
      {"down from 0", 8, 0, 0, 1, 1, {}},
      {"up from 15", 9, 0, 15, 1, 1, {}},
      {"down, period 0", 8, 0, 3, 0, 4, {2, 1, 0}},
      {"up, delayed 2", 9, 2, 13, 0, 5, {14, 15}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    put_slot(0, {c.op, c.count, 0, c.level, c.period, 0, 0, 0});
    std::vector<int> seen;
    for (int p = 0; p < c.passes; p++) {
      set16(kShadowRegisters, 0xEEEE);
      pass();
      if (w16(kShadowRegisters) != 0xEEEE) seen.push_back(w16(kShadowRegisters));
    }
    EXPECT_EQ(seen, c.levels);
    EXPECT_EQ(word(0, kSlotOp), 0);
  }
}

}  // namespace

namespace {

class CopyTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    std::vector<uint8_t> block = {0x1F, 0x00};
    for (int i = 0; i < 32; i++) block.push_back((uint8_t)(0x80 + i));
    rom_put(0x899000, block);
    rom_put(0x899100, {0x00, 0x00, 0x5A});
    fill(kWorkingColours, kSecondColours + 0x1FF, 0);
    snapshot();
  }
  bool block_at(uint32_t at) const {
    for (int i = 0; i < 32; i++)
      if (w8(at + i) != 0x80 + i) return false;
    return true;
  }
};

// The copy routine: destination base + 2 x index, unclipped; one byte for
// a length word 0; Y + 4, X and DB kept, A = $FFFF.
TEST_F(CopyTest, CopyRoutineDestinations) {
  struct Case {
    const char *name;
    uint8_t index;
    uint16_t source;
    uint32_t first, last;
  };
  const Case cases[] = {
      {"index 0", 0, 0x9000, 0x2C00, 0x2C1F},
      {"index 255 runs past the buffer", 255, 0x9000, 0x2DFE, 0x2E1D},
      {"length 0", 7, 0x9100, 0x2C0E, 0x2C0E},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    rom_put(0x818A00, {c.index, (uint8_t)c.source, (uint8_t)(c.source >> 8), 0x89});
    fill(kWorkingColours, kSecondColours + 0x1FF, 0);
    set16(kColourBase, kWorkingColours);
    snapshot();
    native(0, 0);
    cpu->x = 0x1234;
    cpu->y = 0x8A00;
    EXPECT_EQ(call_near(bank_00_A976_M0X0), 0u);
    EXPECT_EQ(cpu->y, 0x8A04);
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->a, 0xFFFF);
    if (c.first == c.last) EXPECT_EQ(w8(c.first), 0x5A);
    else EXPECT_TRUE(block_at(c.first));
    expect_changes_within({{c.first, c.last}, {0x0008, 0x000E}});
    EXPECT_EQ(w8(0x0008), 0xA0);
    EXPECT_EQ(w16(0x0009), c.first);
    EXPECT_EQ(w8(0x000B), 0x54);
    EXPECT_EQ(w8(0x000C), 0x7E);
    EXPECT_EQ(w8(0x000D), 0x89);
    EXPECT_EQ(w8(0x000E), 0x60);
  }
}

// Operation 41's base holds for the copies the slot makes later in the same
// pass only: 41 $2E00, then 40 with period 0 (second buffer), then 40 with
// period 1, whose copy a pass later goes to the working buffer.
TEST_F(CopyTest, BaseHoldsForThePassOnly) {
  rom_put(0x818B00, {0x29, 0x00, 0x2E, 0x28, 0x00, 0x00, 0x02, 0x00, 0x90, 0x89, 0x28, 0x01, 0x00, 0x04, 0x00, 0x90,
                     0x89, 0x21, 0x00});
  ASSERT_EQ(start(0x8B00), 0);
  pass();
  EXPECT_TRUE(block_at(0x2E04));
  EXPECT_FALSE(block_at(0x2C08));
  EXPECT_EQ(word(0, kSlotOp), 0x0028);   // the chained record waits
  EXPECT_EQ(word(0, kSlotPtr), 0x8B0D);  // at its copy record
  EXPECT_EQ(word(0, kSlotState), 2);
  pass();
  EXPECT_TRUE(block_at(0x2C08));
  EXPECT_EQ(word(0, kSlotOp), 0);  // 33 ran in the pass of the last copy and stored 0
}

// Operation 42 copies count records in its pass and leaves +2 at 0;
// operation 43 copies a run of 43 records in one pass.
TEST_F(CopyTest, BatchAndRun) {
  rom_put(0x818C00, {0x2A, 0x03, 0x00, 0x00, 0x90, 0x89, 0x10, 0x00, 0x90, 0x89, 0x20, 0x00, 0x90, 0x89, 0x2B,
                     0x30, 0x00, 0x90, 0x89, 0x2B, 0x40, 0x00, 0x90, 0x89, 0x2B, 0x50, 0x00, 0x90, 0x89, 0x00});
  ASSERT_EQ(start(0x8C00), 0);
  pass();
  for (uint32_t at : {0x2C00u, 0x2C20u, 0x2C40u, 0x2C60u, 0x2C80u, 0x2CA0u}) EXPECT_TRUE(block_at(at)) << at;
  EXPECT_EQ(word(0, kSlotOp), 0);
  EXPECT_EQ(word(0, kSlotCount), 0);
}

}  // namespace

namespace {

// Runs of colours and whole buffers between the two buffers; the colour
// rows of operation 37.
TEST_F(RunnerTest, BufferCopiesAndColourRows) {
  for (int i = 0; i < 512; i++) {
    set8(kWorkingColours + i, (uint8_t)(i + 1));
    set8(kSecondColours + i, (uint8_t)(0xF0 - i));
  }
  std::vector<uint8_t> second(wram.begin() + kSecondColours, wram.begin() + kSecondColours + 512);
  // 25 colours 16-31, 25 colour 255 alone, then end.
  rom_put(0x818D00, {0x19, 16, 15, 0x19, 255, 0, 0x00});
  ASSERT_EQ(start(0x8D00), 0);
  snapshot();
  pass();
  for (int i = 0; i < 512; i++) {
    bool copied = (i >= 32 && i < 64) || i >= 510;
    EXPECT_EQ(w8(kSecondColours + i), copied ? (uint8_t)(i + 1) : second[i]) << i;
  }
  EXPECT_EQ(word(0, kSlotOp), 0);
  expect_changes_within({{kSecondColours + 32u, kSecondColours + 63u},
                         {kSecondColours + 510u, kSecondColours + 511u},
                         {kPaletteTaskSlots, kPaletteTaskSlots + 15u},
                         {0x0080, 0x00FF}});

  // 37 inside a sub-script: rows 0, 52 (wraps to $86:0000 after 30 bytes)
  // and 0 again; colour 0 := c; upload; the whole task ends.
  std::vector<uint8_t> rows;
  for (int i = 0; i < 53 * 32; i++) rows.push_back((uint8_t)(i * 7 + 1));
  rom_put(0x86F962, rows);
  rom_put(0x818E00, {0x17, 0x10, 0x8E, 0x21, 0x00});
  rom_put(0x818E10, {0x25, 0x34, 0x12, 0, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  set16(kPaletteRequest, 0);
  set16(0x0000, 0xBEEF);  // $86:0000 reads low work RAM
  ASSERT_EQ(start(0x8E00), 0);
  pass();
  EXPECT_EQ(w16(kWorkingColours), 0x1234);
  EXPECT_EQ(w8(kWorkingColours + 1 * 32), rows[52 * 32]);
  EXPECT_EQ(w8(kWorkingColours + 1 * 32 + 29), rows[52 * 32 + 29]);
  EXPECT_EQ(w16(kWorkingColours + 1 * 32 + 30), 0xBEEF);
  EXPECT_EQ(w8(kWorkingColours + 2), rows[2]);
  EXPECT_EQ(w8(kWorkingColours + 15 * 32 + 31), rows[31]);
  EXPECT_EQ(w16(kRowTable), 0xF962);
  EXPECT_EQ(w16(kPaletteRequest), 0x8000);
  EXPECT_EQ(word(0, kSlotOp), 0);
  EXPECT_EQ(word(0, kSlotReturn), 0x8E03);  // the calling script never resumes
}

}  // namespace

namespace {

// Operation 2 started directly on its list: one block per period, the list
// run r + 1 times (or without end), an upload request every pass.
TEST_F(CopyTest, BlockSequenceTiming) {
  for (int k = 0; k < 8; k++) rom_word(0x819176 + 2 * k, (uint16_t)(0x2D00 + 0x20 * k));
  rom_put(0x819100, {0x00, 0x90, 0x02, 0x00});  // descriptor: block $89:9000 to selector 2 ($2D20)
  rom_put(0x819110, {0x00, 0x91, 0x04, 0x00});  // descriptor: block $89:9100 (one byte $5A) to $2D40
  struct Case {
    const char *name;
    std::vector<uint8_t> list;
    int passes;
    std::vector<int> copy_passes;  // passes in which a block landed
    int freed;                     // 0: still running
  };
  const Case cases[] = {
      {"p 1, r 0", {0x01, 0x00, 0x00, 0x11, 0x10, 0x11, 0x00, 0x00}, 4, {1, 2}, 3},
      {"p 1, r 1", {0x01, 0x01, 0x00, 0x11, 0x10, 0x11, 0x00, 0x00}, 6, {1, 2, 3, 4}, 5},
      {"endless", {0x01, 0x80, 0x00, 0x11, 0x10, 0x11, 0x00, 0x00}, 6, {1, 2, 3, 4, 5, 6}, 0},
      {"p 3, one entry", {0x03, 0x00, 0x00, 0x11, 0x00, 0x00}, 5, {1}, 4},
      {"p 0, inline and reference", {0x00, 0x00, 0x00, 0x90, 0x02, 0x10, 0x11, 0x00, 0x00}, 1, {1}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (uint16_t s : kSlots) fill(s, s + 15, 0);
    rom_put(0x819200, c.list);
    native(0, 0);
    cpu->y = 0x9200;  // operation 2's range
    ASSERT_EQ(call_long(CODE_80A34A_M0X0), 0u);
    ASSERT_EQ(word(0, kSlotOp), 2);
    std::vector<int> copies;
    int freed = 0;
    for (int p = 1; p <= c.passes; p++) {
      fill(0x2D20, 0x2D5F, 0);
      set16(kPaletteRequest, 0);
      pass();
      if (!freed) {
        EXPECT_EQ(w16(kPaletteRequest), 0x8000) << p;
      }  // the freeing pass included
      if (w8(0x2D20) == 0x80 || w8(0x2D40) == 0x5A) copies.push_back(p);
      if (!freed && word(0, kSlotOp) == 0) freed = p;
    }
    EXPECT_EQ(copies, c.copy_passes);
    EXPECT_EQ(freed, c.freed);
  }
}

// Operations 19 and 20: the batch in pass W + 1, into the buffer $0084
// names; 20 sets colour 0 from $005E; a following 19 waits for the next
// pass without the pause flag.
TEST_F(CopyTest, TimedRangeCopies) {
  // 19 W 0, one range (16-31 from $89:9002), 19 W 0, range (255-256), 20
  // W 1, range (0-0), 0.
  rom_put(0x818F00, {0x13, 0x00, 0x00, 0x01, 0x10, 0x0F, 0x02, 0x90, 0x89, 0x13, 0x00, 0x00, 0x01, 0xFF,
                     0x01, 0x02, 0x90, 0x89, 0x14, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x90, 0x89, 0x00});
  set16(0x005E, 0x7C1F);
  ASSERT_EQ(start(0x0F00), 0);  // pausable
  pass();
  EXPECT_TRUE(block_at(0x2C20));
  EXPECT_EQ(word(0, kSlotOp), 0x0013);  // stored without the pause flag
  pass();
  EXPECT_EQ(w16(0x2DFE), 0x8180);
  EXPECT_EQ(w16(0x2E00), 0x8382);       // past colour 255 into the second buffer
  EXPECT_EQ(word(0, kSlotOp), 0x0014);  // 20 entered at once, waiting
  EXPECT_EQ(word(0, kSlotPtr), 0x8F15);
  fill(0x2C00, 0x2C01, 0);
  pass();
  EXPECT_EQ(w16(0x2C00), 0x7C1F);
  EXPECT_EQ(word(0, kSlotOp), 0);
}

}  // namespace

namespace {

// The per-colour steps of the range fades over the channel edge values
// 0, 1, 30 and 31 of every channel, with and without bit 15.
TEST_F(RunnerTest, RangeFadeStepsOverChannelEdges) {
  const int edges[4] = {0, 1, 30, 31};
  for (int top = 0; top < 2; top++) {
    for (int r : edges) {
      for (int g : edges) {
        for (int b : edges) {
          uint16_t c = (uint16_t)(top << 15 | b << 10 | g << 5 | r);
          SCOPED_TRACE(testing::Message() << "colour $" << std::hex << c);
          native(0, 0);
          cpu->a = c;
          ASSERT_EQ(call_near(bank_00_A5C9_M0X0), 0u);
          uint16_t down =
              (uint16_t)(top << 15 | std::max(b - 1, 0) << 10 | std::max(g - 1, 0) << 5 | std::max(r - 1, 0));
          EXPECT_EQ(cpu->a, down);
          native(0, 0);
          set16(0x08, 0x0001);
          set16(0x0A, 0x0020);
          set16(0x0C, 0x0400);
          cpu->a = c;
          ASSERT_EQ(call_near(bank_00_A71C_M0X0), 0u);
          uint16_t up = (uint16_t)(std::min(b + 1, 31) << 10 | std::min(g + 1, 31) << 5 | std::min(r + 1, 31));
          EXPECT_EQ(cpu->a, up);
          // The level steps of the level fades at the levels 0, 1, 30, 31.
          for (int l : edges) {
            set16(0x08, (uint16_t)l);
            set16(0x0A, (uint16_t)(l << 5));
            set16(0x0C, (uint16_t)(l << 10));
            native(0, 0);
            cpu->a = c;
            ASSERT_EQ(call_near(bank_00_A688_M0X0), 0u);
            EXPECT_EQ(cpu->a, (uint16_t)(std::max(b - l, 0) << 10 | std::max(g - l, 0) << 5 | std::max(r - l, 0))) << l;
            native(0, 0);
            cpu->a = c;
            ASSERT_EQ(call_near(bank_00_A7E9_M0X0), 0u);
            EXPECT_EQ(cpu->a, (uint16_t)(std::max(b, l) << 10 | std::max(g, l) << 5 | std::max(r, l))) << l;
            native(0, 0);
            cpu->a = c;
            ASSERT_EQ(call_near(bank_00_ABBF_M0X0), 0u);  // operation 26's level step
            EXPECT_EQ(cpu->a, (uint16_t)(std::max(b - l, 0) << 10 | std::max(g - l, 0) << 5 | std::max(r - l, 0))) << l;
            // Operations 30 and 28: one unit toward the target l in every channel.
            auto toward = [l](int v) { return v < l ? v + 1 : v > l ? v - 1 : v; };
            for (RecompFn fn : {bank_00_ADBF_M0X0, bank_00_AE8F_M0X0}) {
              set16(0x0A, (uint16_t)l);
              set16(0x0C, (uint16_t)(l << 5));
              set16(0x0E, (uint16_t)(l << 10));
              native(0, 0);
              cpu->a = c;
              ASSERT_EQ(call_near(fn), 0u);
              EXPECT_EQ(cpu->a, (uint16_t)(toward(b) << 10 | toward(g) << 5 | toward(r))) << l;
            }
          }
          native(0, 0);
          cpu->a = c;
          ASSERT_EQ(call_near(bank_00_AD07_M0X0), 0u);  // operation 29's step
          EXPECT_EQ(cpu->a, up);
        }
      }
    }
  }
}

// Range fades pass by pass: delay 0 steps every pass and frees the slot on
// pass 32; a range with S = E changes the one colour at S; the fixed colour
// follows when bit 7 of the parameter byte is set; a start count of 31
// frees at once.
TEST_F(RunnerTest, RangeFadeTiming) {
  rom_put(0x819220, {0x80, 0x00, 0x2C, 0x00, 0x2C});  // delay 0, fixed colour, S = E = $2C00
  set16(kWorkingColours, 0x7FFF);
  set16(kWorkingColours + 2, 0x1234);
  set16(kShadowFixedColour, 0x7FFF);
  native(0, 0);
  cpu->y = 0x9220;  // operation 3's direct range
  ASSERT_EQ(call_long(CODE_80A34A_M0X0), 0u);
  ASSERT_EQ(word(0, kSlotOp), 3);
  int freed = 0;
  for (int p = 1; p <= 33 && !freed; p++) {
    set16(kPaletteRequest, 0);
    pass();
    EXPECT_EQ(w16(kPaletteRequest), 0x8000);
    if (p == 1) {
      EXPECT_EQ(w16(kWorkingColours), 0x7BDE);
    }
    if (word(0, kSlotOp) == 0) freed = p;
  }
  EXPECT_EQ(freed, 32);
  EXPECT_EQ(w16(kWorkingColours), 0x0000);
  EXPECT_EQ(w16(kWorkingColours + 2), 0x1234);
  EXPECT_EQ(w16(kShadowFixedColour), 0x0000);
  EXPECT_EQ(w16(0x1EE2), 0x0020);  // the COLDATA bytes rebuilt with it

  put_slot(1, {5, 0, 0x9220, 31, 0, 0, 0, 0});
  set16(kWorkingColours, 0x0000);
  pass();
  EXPECT_EQ(word(1, kSlotOp), 0);
  EXPECT_EQ(w16(kWorkingColours), 0x0000);
}

}  // namespace
