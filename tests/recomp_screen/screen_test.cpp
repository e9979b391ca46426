// Screen control on the canary-WRAM fixture over the emulated machine: the
// screen-clear sequences, the VRAM fills and presets (VRAM read back from
// the PPU) and the warm-boot marker.
#include <gtest/gtest.h>

#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"
#include "recomp/services/services_wram.h"
#include "tests/recomp_kernel/kernel_fixture.h"
#include "tests/recomp_kernel/native_callees.h"

namespace {

class ScreenTest : public MachineGameTest {
 protected:
  uint16_t *vram() { return ppu()->mem.vram; }
  // Every VRAM word := v.
  void vram_fill(uint16_t v) {
    for (uint32_t i = 0; i < 0x8000; i++) vram()[i] = v;
  }
  // The variant `fn` entered with widths m, x by JSL.
  uint32_t call(RecompFn fn, int m, int x) {
    set_widths(m, x);
    return call_long(fn);
  }
  // The first word of [first, last] that differs from v, or -1.
  int32_t first_not(uint32_t first, uint32_t last, uint16_t v) {
    for (uint32_t i = first; i <= last; i++)
      if (vram()[i] != v) return (int32_t)i;
    return -1;
  }
};

// ---- Screen-clear sequences -------------------------------------------------------------

struct ClearCase {
  const char *name;
  RecompFn routine;
  int m, x;
  uint32_t first, last;  // the tilemap range the third preset fills
  uint16_t value;
};

TEST_F(ScreenTest, ScreenClearsFillTheirRangesAndLeaveTheRestAlone) {
  const ClearCase cases[] = {
      {"9F13", CODE_809F13_M0X0, 0, 0, 0x5000, 0x53FF, 0x2300},
      {"9F13 8-bit", CODE_809F13_M1X1, 1, 1, 0x5000, 0x53FF, 0x2300},
      {"9F13 8-bit index", CODE_809F13_M0X1, 0, 1, 0x5000, 0x53FF, 0x2300},
      {"9F23", CODE_809F23_M0X0, 0, 0, 0x5800, 0x5BFF, 0x0000},
      {"9F23 8-bit", CODE_809F23_M1X1, 1, 1, 0x5800, 0x5BFF, 0x0000},
      {"9F33", CODE_809F33_M0X0, 0, 0, 0x5000, 0x57FF, 0x0000},
      {"9F33 8-bit", CODE_809F33_M1X1, 1, 1, 0x5000, 0x57FF, 0x0000},
  };
  for (const ClearCase &c : cases) {
    SCOPED_TRACE(c.name);
    vram_fill(0xBEEF);
    fill(0x0000, 0x1FFF, kCanary);
    snapshot();
    EXPECT_EQ(call(c.routine, c.m, c.x), 0u);
    EXPECT_EQ(first_not(0x0000, 0x1FFF, 0x0000), -1);
    EXPECT_EQ(first_not(c.first, c.last, c.value), -1);
    EXPECT_EQ(first_not(0x2000, c.first - 1, 0xBEEF), -1);
    EXPECT_EQ(first_not(c.last + 1, 0x7FFF, 0xBEEF), -1);
    EXPECT_TRUE(all_bytes(0x01B0, 0x03FF, 0xF0));  // the OAM buffer
    // NMI back on, full brightness, the four-frame blank delay; 16-bit registers.
    EXPECT_EQ(last_write(0x4200), 0x81);
    EXPECT_EQ(w8(0x1EA0), 0x0F);
    EXPECT_EQ(w8(0x1EA2), 0x81);
    EXPECT_EQ(w8(0x003E), 0x04);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->x, c.first);
    EXPECT_EQ(cpu->y, 0xFFFF);
    EXPECT_EQ(cpu->s, kStartS);
    regs.clear();
  }
}

// ---- VRAM fills ---------------------------------------------------------------------------

struct FillCase {
  const char *name;
  RecompFn routine;
  uint16_t x, y;
  int words;  // stores to VMDATA
  uint16_t value;
  uint16_t y_after;
};

TEST_F(ScreenTest, FillsStoreYPlusOneWordsAndAtLeastOne) {
  const FillCase cases[] = {
      {"Y 0: one word", CODE_809FEE_M0X0, 0x1234, 0x0000, 1, 0x0000, 0xFFFF},
      {"whole VRAM", CODE_809FEE_M0X0, 0x0000, 0x7FFF, 0x8000, 0x0000, 0xFFFF},
      {"Y $8000", CODE_809FEE_M0X0, 0x0000, 0x8000, 0x8001, 0x0000, 0xFFFF},
      {"Y $8001: one word", CODE_809FEE_M0X0, 0x0100, 0x8001, 1, 0x0000, 0x8000},
      {"Y $FFFF: one word", CODE_809FE9_M0X0, 0x0100, 0xFFFF, 1, 0x2300, 0xFFFE},
      {"$2300 run", CODE_809FE9_M0X0, 0x5000, 0x0003, 4, 0x2300, 0xFFFF},
  };
  for (const FillCase &c : cases) {
    SCOPED_TRACE(c.name);
    vram_fill(0xBEEF);
    regs.clear();
    cpu->x = c.x;
    cpu->y = c.y;
    EXPECT_EQ(call(c.routine, 0, 0), 0u);
    EXPECT_EQ(count_writes(0x2118), c.words);
    EXPECT_EQ(count_writes(0x2119), c.words);
    EXPECT_EQ(last_write(0x2115), 0x80);
    EXPECT_EQ(vram()[c.x], c.value);
    if (c.words < 0x8000) {
      EXPECT_EQ(vram()[(uint16_t)(c.x + c.words) & 0x7FFF], 0xBEEF);
    }
    EXPECT_EQ(cpu->y, c.y_after);
    EXPECT_EQ(cpu->x, c.x);
    EXPECT_EQ(cpu->a, c.value);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(changes().empty());
  }
}

struct PresetCase {
  const char *name;
  RecompFn routine;
  uint16_t first;
  uint32_t words;
  uint16_t value;
};

TEST_F(ScreenTest, PresetsFillTheirRangeAndLeaveXYAndAAsStated) {
  const PresetCase cases[] = {
      {"9F6A", CODE_809F6A_M0X0, 0x0000, 4096, 0},      {"9F77", CODE_809F77_M0X0, 0x1000, 4096, 0},
      {"9F84", CODE_809F84_M0X0, 0x5000, 1024, 0x2300}, {"9F91", CODE_809F91_M0X0, 0x5800, 1024, 0},
      {"9F9E", CODE_809F9E_M0X0, 0x5000, 2048, 0},      {"9FAB", CODE_809FAB_M0X0, 0x5800, 128, 0},
      {"9FB8", CODE_809FB8_M0X0, 0x5C00, 96, 0},
  };
  for (const PresetCase &c : cases) {
    SCOPED_TRACE(c.name);
    vram_fill(0xBEEF);
    EXPECT_EQ(call(c.routine, 0, 0), 0u);
    EXPECT_EQ(first_not(c.first, c.first + c.words - 1, c.value), -1);
    if (c.first > 0) {
      EXPECT_EQ(vram()[c.first - 1], 0xBEEF);
    }
    EXPECT_EQ(vram()[c.first + c.words], 0xBEEF);
    EXPECT_EQ(cpu->x, c.first);
    EXPECT_EQ(cpu->y, 0xFFFF);
    EXPECT_EQ(cpu->a, c.value);
    EXPECT_EQ(cpu->flag_x, 0);
  }
}

TEST_F(ScreenTest, PresetWithAn8BitAccumulatorHandsTheFillToTheInterpreter) {
  const struct {
    RecompFn routine;
    uint32_t pc;
    uint16_t x, y;
  } cases[] = {{CODE_809F77_M1X1, 0x809FF0, 0x1000, 0x0FFF},
               {CODE_809F84_M1X1, 0x809FEF, 0x5000, 0x03FF},
               {CODE_809FC5_M1X1, 0x809FF0, 0x5800, 0x07FF}};
  for (const auto &c : cases) {
    bridges.clear();
    call(c.routine, 1, 1);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target, c.pc);
    EXPECT_EQ(bridges.back().m, 1);
    EXPECT_EQ(bridges.back().x, 0);  // REP #$10 ran first
    EXPECT_EQ(bridges.back().xr, c.x);
    EXPECT_EQ(bridges.back().y, c.y);
  }
}

// ---- Two-row tile writers -----------------------------------------------------------------

// The targets of the hand-overs (bridge_enter) in order.
std::vector<uint32_t> hand_overs(const std::vector<BridgeEvent> &b) {
  std::vector<uint32_t> out;
  for (const BridgeEvent &e : b)
    if (e.kind == 'e') out.push_back(e.target);
  return out;
}

TEST_F(ScreenTest, ColumnWriterRunsTheRowEntryTwiceBetweenOpenAndClose) {
  const struct { uint8_t cursor, cursor_after; } cases[] = {{0x40, 0x41}, {0xFF, 0x00}};
  for (const auto &c : cases) {
    bridges.clear();
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    set16(kTwoRowCursor, c.cursor);
    set8(kTwoRowDpCode, 5);
    cpu->db = 0x80;
    call(CODE_809EF3_M1X1, 1, 1);
    EXPECT_EQ(w8(kTwoRowCursor), c.cursor_after);  // an 8-bit increment
    EXPECT_EQ(w8(kTwoRowCursor + 1), 0);
    EXPECT_EQ(cpu->db, 0x80);
    EXPECT_EQ(cpu->s, kStartS);
    // The queue entry is opened ($80:8DE3 goes on at $80:8E07 in the
    // interpreter), then each row's entry reads the table at code + row with
    // the data bank $81: row 0, then row 1.
    const std::vector<uint32_t> want = {0x808E07, 0x809EE8, 0x809EE8};
    ASSERT_EQ(hand_overs(bridges), want);
    EXPECT_EQ(bridges[2].y, bridges[1].y + 1);
    EXPECT_EQ(bridges[1].db, 0x81);
    EXPECT_EQ(w8(kTwoRowDpRow), 1);
  }
}

TEST_F(ScreenTest, RowEntryForCodeZeroEndsInTheFillPresetWithoutTheTable) {
  for (int x : {0, 1}) {
    bridges.clear();
    set8(kTwoRowDpCode, 0);
    set8(kTwoRowDpRow, 1);
    set_widths(1, x);
    call_near(x ? bank_00_9ED0_M1X1 : bank_00_9ED0_M1X0);
    // The preset $80:9F77 ran (16-bit index registers, its range loaded)
    // and its fill handed over with an 8-bit accumulator.
    const std::vector<uint32_t> want = {0x809FF0};
    ASSERT_EQ(hand_overs(bridges), want);
    EXPECT_EQ(bridges[0].xr, 0x1000);
    EXPECT_EQ(bridges[0].y, 0x0FFF);
    EXPECT_EQ(bridges[0].m, 1);
  }
}

// ---- Boot and attract sequence ---------------------------------------------------------

class AttractTest : public ScreenTest {
 protected:
  // Every step of the table is `handler` (bank $80).
  void table(uint16_t handler) {
    for (int i = 0; i < 11; i++) rom_word(0x80A0C9 + 2 * i, handler);
  }
  void words(uint16_t step, uint16_t frame, uint16_t pressed) {
    set16(kBootState, step);
    set16(kBootResult, 0);
    set16(kLogicFrameCounter, frame);
    set16(kPadPressedAny, pressed);
  }
  uint32_t step() { return call(CODE_80A0A8_M0X0, 0, 0); }
  int calls_to(uint32_t target) {
    int n = 0;
    for (const BridgeEvent &b : bridges) n += b.kind == 'c' && b.target == target;
    return n;
  }
};

TEST_F(AttractTest, StartOrSelectAddsTwoAndTheStepStillRuns) {
  const struct { uint16_t pressed, exit; } cases[] = {{0x1000, 2}, {0x2000, 2}, {0x3000, 2}, {0x8000, 0}, {0, 0}};
  table(0xA261);
  for (const auto &c : cases) {
    words(0, 0, c.pressed);
    set16(kHdmaStepTimer, 5);
    step();
    EXPECT_EQ(w16(kBootResult), c.exit);
    EXPECT_EQ(w16(kHdmaStepTimer), 4);  // the wait ran in the same frame
    EXPECT_EQ(cpu->s, kStartS);
  }
  // Start in the frame in which the fade-out ends: 3.
  table(0xA26A);
  words(0, 0, 0x1000);
  set16(kShadowRegisters, 1);
  step();
  EXPECT_EQ(w16(kBootResult), 3);
  EXPECT_EQ(w16(kBootState), 0);  // the fade-out does not advance the step
}

TEST_F(AttractTest, ScrollInPrintsTheLineOnEvenFramesWithTheNextTilePhase) {
  const struct {
    uint16_t frame, phase, phase_after;
    bool prints;
    uint16_t tile;
  } cases[] = {{2, 3, 0, true, 0x2C06}, {4, 0, 1, true, 0x2C08}, {6, 2, 3, true, 0x2C0C}, {5, 2, 2, false, 0xBEEF}};
  rom_put(0x818527, {0x00, 0x58, 0x41, 0x42, 0xFF});  // the line: two tiles
  set16(kTextDpBlank, 0);
  for (const auto &c : cases) {
    words(1, c.frame, 0);
    set16(kTopDelay, c.phase);
    set16(kVramQueueWrite, 0x3200);
    set16(kVramQueueData, 0x3600);
    set16(0x3600, 0xBEEF);
    set16(0x3602, 0xBEEF);
    set16(kBgScrollBlock, 0x0100);
    call(bank_00_A15B_M0X0, 0, 0);
    EXPECT_EQ(w16(kVramQueueData), c.prints ? 0x3604 : 0x3600);
    EXPECT_EQ(w16(0x3600), c.prints ? 0x2341 : 0xBEEF);  // the first tile as printed
    EXPECT_EQ(w16(0x3602), c.tile);                      // the last one animated
    EXPECT_EQ(w16(kTopDelay), c.phase_after);
    EXPECT_EQ(w16(kBgScrollBlock), 0x00F8);
    EXPECT_EQ(w16(kBootState), 1);
  }
}

TEST_F(AttractTest, TimedStepsLastAsLongAsTheirCounters) {
  // The vertical scroll from $0400 stops at $02FE on its 129th frame.
  set16(kBootState, 3);
  set16(kBgScrollBlock + 0x10, 0x0400);
  int frames = 0;
  while (w16(kBootState) == 3 && frames < 1000) {
    call(bank_00_A1A7_M0X0, 0, 0);
    frames++;
  }
  EXPECT_EQ(frames, 129);
  EXPECT_EQ(w16(kBgScrollBlock + 0x10), 0x02FE);
  EXPECT_EQ(w16(kHdmaStepTimer), 1);
  // The backdrop fade from black reaches $7FFF on its 31st frame.
  set16(kBootState, 7);
  set16(0x2C00, 0);
  frames = 0;
  while (w16(kBootState) == 7 && frames < 1000) {
    call(bank_00_A234_M0X0, 0, 0);
    frames++;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(w16(0x2C02), 0x7FFF);
  EXPECT_EQ(w16(kHdmaStepTimer), 0x0100);
  // The colour phases with the counters at 10 last 36 or 37 frames.
  for (uint16_t start : {0, 1}) {
    set16(kBootState, 5);
    set16(kTopDelay, 10);
    set16(0x0066, 10);
    set16(kPauseWord, 10);
    set16(kHdmaStepTimer, 0);
    set16(kLogicFrameCounter, start);
    frames = 0;
    while (w16(kBootState) == 5 && frames < 1000) {
      call(bank_00_A1DE_M0X0, 0, 0);
      set16(kLogicFrameCounter, (uint16_t)(w16(kLogicFrameCounter) + 1));
      frames++;
    }
    EXPECT_TRUE(frames == 36 || frames == 37) << frames;
  }
}

TEST_F(AttractTest, PhaseScriptsStartOnlyInTheirFrames) {
  // The palette script start runs natively: its entries and the script in Y.
  std::vector<uint16_t> scripts;
  NativeCallees starts(this, {0x80A31D}, [&] { scripts.push_back(cpu->y); });
  // $81:88B6 with $0064 = 10 only.
  for (uint16_t c64 : {10, 9}) {
    scripts.clear();
    set16(kTopDelay, c64);
    set16(0x0066, 10);
    call(bank_00_A1DE_M0X0, 0, 0);
    EXPECT_EQ(scripts, c64 == 10 ? std::vector<uint16_t>{0x88B6} : std::vector<uint16_t>{});
  }
  // $81:88A6 by the long jump when the delay reaches 0; its RTL ends the step.
  for (uint16_t delay : {2, 1}) {
    scripts.clear();
    set16(kTopDelay, 0);
    set16(0x0066, 0xFFFF);
    set16(kHdmaStepTimer, delay);
    call(bank_00_A1DE_M0X0, 0, 0);
    EXPECT_EQ(w16(kHdmaStepTimer), delay - 1);
    EXPECT_EQ(scripts, delay == 1 ? std::vector<uint16_t>{0x88A6} : std::vector<uint16_t>{});
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(AttractTest, RotationRunsToTheNextRowBoundary) {
  int uploads = 0;  // the colour upload request runs natively
  NativeCallees request(this, {0x80A310}, [&] { uploads++; });
  for (uint16_t i = 0; i < 64; i++) set16(0x2C00 + 2 * i, i);
  set_widths(0, 0);
  cpu->x = 0x2C20;  // a row boundary: the whole row 1
  call_near(bank_00_A273_M0X0);
  for (uint16_t n = 0; n < 15; n++) EXPECT_EQ(w16(0x2C20 + 2 * n), 17 + n);
  EXPECT_EQ(w16(0x2C3E), 16);
  EXPECT_EQ(cpu->x, 0x2C40);
  EXPECT_EQ(w16(0x2C40), 32);  // row 2 untouched
  cpu->x = 0x2C64;             // colours 2-15 of row 3
  call_near(bank_00_A273_M0X0);
  EXPECT_EQ(w16(0x2C62), 49);
  EXPECT_EQ(w16(0x2C64), 51);
  EXPECT_EQ(w16(0x2C7E), 50);
  EXPECT_EQ(cpu->x, 0x2C80);
  EXPECT_EQ(uploads, 2);
}

// ---- Background text printer -------------------------------------------------------------

class TextTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    set16(kVramQueueWrite, 0x3200);
    set16(kVramQueueData, 0x3600);
    set16(kTextDpBlank, 0);
  }
  // Queue entry n: {VMAIN/bank word, VRAM address, source, byte count}.
  std::vector<uint16_t> entry(int n) {
    uint32_t e = 0x3200 + 10 * n;
    return {w16(e), w16(e + 4), w16(e + 6), w16(e + 8)};
  }
  std::vector<uint16_t> data(uint16_t from, int words) {
    std::vector<uint16_t> out;
    for (int i = 0; i < words; i++) out.push_back(w16(from + 2 * i));
    return out;
  }
  uint32_t print(RecompFn fn, uint16_t a, uint16_t x) {
    set_widths(0, 0);
    cpu->a = a;
    cpu->x = x;
    return call_long(fn);
  }
};

TEST_F(TextTest, ColumnHeaderAttributeChangeAndSecondRow) {
  rom_put(0x819010, {0x00, 0x59, 0xFC, 0x10, 0xFC, 0xFD, 0x24, 0x11, 0xFE, 0x20, 0x59, 0x30, 0xFF});
  print(CODE_80A022_M0X0, 0x1400, 0x9010);
  // A column ($FC after the address), then a row of its own.
  EXPECT_EQ(entry(0), (std::vector<uint16_t>{0x7E81, 0x5900, 0x3600, 6}));
  EXPECT_EQ(entry(1), (std::vector<uint16_t>{0x7E80, 0x5920, 0x3606, 2}));
  EXPECT_EQ(w16(kVramQueueWrite), 0x3214);
  // $FC among the tiles is a tile; $FD changes only the high byte.
  EXPECT_EQ(data(0x3600, 4), (std::vector<uint16_t>{0x1410, 0x14FC, 0x2411, 0x2430}));
}

TEST_F(TextTest, BlankQueuesTheAttributeAloneAndIsClearedAtTheEnd) {
  rom_put(0x819000, {0x40, 0x58, 0x01, 0x02, 0x03, 0xFF});
  set16(kTextDpBlank, 1);
  print(CODE_80A031_M0X0, 0, 0x9000);
  EXPECT_EQ(data(0x3600, 3), (std::vector<uint16_t>{0x2300, 0x2300, 0x2300}));
  EXPECT_EQ(w16(kTextDpBlank), 0);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(TextTest, MoreTilesExtendTheEntryClosedLast) {
  rom_put(0x819000, {0x40, 0x58, 0x01, 0x02, 0x03, 0xFF});
  rom_put(0x819030, {0x05, 0x06, 0xFF});
  print(CODE_80A031_M0X0, 0, 0x9000);
  // The attract sequence's tile sits at the end of the data.
  EXPECT_EQ(w16(w16(kVramQueueData) - 2), 0x2303);
  print(CODE_80A02B_M0X0, 0x2000, 0x9030);
  EXPECT_EQ(entry(0), (std::vector<uint16_t>{0x7E80, 0x5840, 0x3600, 10}));
  EXPECT_EQ(w16(kVramQueueWrite), 0x320A);  // still one entry
  EXPECT_EQ(data(0x3606, 2), (std::vector<uint16_t>{0x2005, 0x2006}));
}

// With 8-bit registers $80:A02B stores one byte of the attribute, clears
// one byte of the new-entry flag (so the body always skips the header),
// reads the first string byte through an 8-bit cursor (X = $30 reaches
// $81:0030, low work RAM) and compares it with $FF before the interpreter
// takes over at $80:A072.
TEST_F(TextTest, ByteWideMoreTilesRunTheFirstByteThenHandOver) {
  struct Row {
    uint8_t first;
    bool end;
  };
  for (const Row &r : {Row{0x05, false}, Row{0xFF, true}}) {
    SCOPED_TRACE(r.first);
    set8(0x0030, r.first);
    bridges.clear();
    set16(kTextDpNewEntry, 0x0101);
    set16(kTextDpAttribute, 0x2222);
    set_widths(1, 1);
    cpu->a = 0x1114;
    cpu->x = 0x30;
    snapshot();
    ASSERT_EQ(call_long(CODE_80A02B_M1X1), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0x80A072u);
    EXPECT_EQ(w16(kTextDpNewEntry), 0x0100);
    EXPECT_EQ(w16(kTextDpAttribute), 0x2214);
    EXPECT_EQ(w8(kTextDpCursor), 0x31);
    EXPECT_EQ(bridges[0].a & 0xFF, r.first);
    EXPECT_EQ((bridges[0].p & 0x02) != 0, r.end);  // Z from CMP #$FF
    expect_changes_within({{0x00, 0x00}, {0x02, 0x02}, {0x04, 0x04}});
  }
}

// ---- Warm-boot marker ---------------------------------------------------------------------

TEST_F(ScreenTest, WarmBootCheckAcceptsTheMarkerWithSecondWordZeroOrOne) {
  const struct {
    uint16_t mark, second;
    bool cold;
  } cases[] = {{0x1234, 0, false},     {0x1234, 1, false}, {0x1234, 2, true},
               {0x1234, 0xFFFF, true}, {0x1233, 0, true},  {0x3412, 1, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mark << "/" << c.second);
    set16(kWarmBootMarker, c.mark);
    set16(kWarmBootLevel, c.second);
    snapshot();
    cpu->flag_c = c.cold ? 0 : 1;
    EXPECT_EQ(call(CODE_809D68_M0X0, 0, 0), 0u);
    EXPECT_EQ(cpu->flag_c, c.cold ? 1 : 0);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(cpu->s, kStartS);
  }
}

TEST_F(ScreenTest, MarkerWriteLeavesAColdMarker) {
  set16(kWarmBootMarker, 0);
  set16(kWarmBootLevel, 0);
  snapshot();
  EXPECT_EQ(call(CODE_809D77_M0X0, 0, 0), 0u);
  EXPECT_EQ(w16(kWarmBootMarker), 0x1234);
  EXPECT_EQ(w16(kWarmBootLevel), 0x0002);
  EXPECT_EQ(w16(kWarmBootSpare), 0x0000);
  EXPECT_EQ(cpu->a, 0x0002);
  expect_changes_within({{0x1F80, 0x1F83}, {0x1FEE, 0x1FEF}});
  // The second word 2 is not accepted: the next check reports a cold start.
  EXPECT_EQ(call(CODE_809D68_M0X0, 0, 0), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
}

}  // namespace
