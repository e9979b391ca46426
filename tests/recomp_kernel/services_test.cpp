// System services: RAM fills, video-mode/window/fixed-colour records,
// hardware multiply and divide, the VRAM transfer queue and the HDMA set-up.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/common/kit_extra.h"
#include "recomp/services/services.h"
#include "recomp/services/services_wram.h"
#include "tests/recomp_kernel/kernel_fixture.h"

namespace {

// ---- RAM fills ---------------------------------------------------------------------------

struct FillCase {
  const char *name;
  RecompFn fn;
  // Widths of A and of X/Y as native() sets them before the call, 1 for 8-bit and 0 for 16-bit.
  int m, x;                       // entry widths
  // Offsets into work RAM with both ends inclusive, so bank $7F starts at 0x10000 and $7F:D000 is
  // 0x1D000.
  std::vector<WramRange> ranges;  // every byte := value
  uint8_t value;
  // X ends on the last byte filled and Y one past it, because the source of the move trails its
  // destination by one. With several ranges they belong to the range filled last.
  uint16_t exit_x, exit_y;
};

class FillTest : public GameFixture {};

// Each case checks both directions: the ranges hold the value throughout, and no byte outside them
// changed.
TEST_F(FillTest, FillsExactlyTheirRanges) {
  const FillCase cases[] = {
      {"8805", CODE_808805_M0X0, 0, 0, {{0x01B0, 0x03FF}}, 0xF0, 0x03FF, 0x0400},
      {"8805 8-bit", CODE_808805_M1X1, 1, 1, {{0x01B0, 0x03FF}}, 0xF0, 0x03FF, 0x0400},
      {"8853", CODE_808853_M0X0, 0, 0, {{0x0060, 0x00FF}}, 0x00, 0x00FF, 0x0100},
      {"8853 8-bit", CODE_808853_M1X1, 1, 1, {{0x0060, 0x00FF}}, 0x00, 0x00FF, 0x0100},
      {"88C7", CODE_8088C7_M0X0, 0, 0, {{0x1D000, 0x1DFFF}}, 0x00, 0xDFFF, 0xE000},
      {"88DC", CODE_8088DC_M0X0, 0, 0, {{0x1E000, 0x1EFFF}}, 0x00, 0xEFFF, 0xF000},
      {"88F1",
       CODE_8088F1_M0X0,
       0,
       0,
       {{0x0400, 0x0C9F},
        {0x0D00, 0x0D9F},
        {0x0E00, 0x0E9F},
        {0x0F00, 0x0F9F},
        {0x1000, 0x109F},
        {0x1100, 0x119F},
        {0x1200, 0x139F},
        {0x1400, 0x15FF},
        {0x1A00, 0x1C7F}},
       0x00,
       0x1C7F,
       0x1C80},
      {"89B8", CODE_8089B8_M1X1, 1, 1, {{0x1D40, 0x1DFF}}, 0x00, 0x1DFF, 0x1E00},
      {"89CF", CODE_8089CF_M1X1, 1, 1, {{0xE000, 0xE2CF}}, 0x00, 0xE2CF, 0xE2D0},
      {"89E6", CODE_8089E6_M1X1, 1, 1, {{0xDC26, 0xDCFD}}, 0x00, 0xDCFD, 0xDCFE},
      {"89FD", CODE_8089FD_M0X0, 0, 0, {{0x1700, 0x173B}}, 0x00, 0x173B, 0x173C},
      {"8A14", CODE_808A14_M1X1, 1, 1, {{0xD88C, 0xD8BD}}, 0x00, 0xD8BD, 0xD8BE},
      {"B42D",
       CODE_80B42D_M1X1,
       1,
       1,
       {{0x2000, 0x2BFF}, {0x1D00, 0x1D37}, {0x0100, 0x0137}, {0x1F00, 0x1F2F}},
       0x00,
       0x1F2F,
       0x1F30},
      {"B459", CODE_80B459_M0X0, 0, 0, {{0x0100, 0x0137}, {0x1F00, 0x1F2F}}, 0x00, 0x1F2F, 0x1F30},
  };
  for (const FillCase &c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once for the whole test. Running it again per case gives each
    // routine fresh canary memory, so a stray write by one case cannot hide in the next.
    SetUp();
    native(c.m, c.x);
    // MVN loads DB with its destination bank, so a value that is neither $00 nor $7F shows that
    // the routine puts the caller's bank back.
    cpu->db = 0x9C;
    EXPECT_EQ(call_long(c.fn), 0u);
    for (const WramRange &r : c.ranges) EXPECT_TRUE(all_bytes(r.first, r.last, c.value)) << std::hex << r.first;
    if (c.ranges.size() == 1) {
      expect_changes_within({c.ranges[0]});
    } else {
      std::vector<WramChange> ch = changes();
      for (const WramChange &w : ch) {
        // With several ranges a changed byte is fine if it lies in any one of them; a change in a
        // gap between two ranges fails.
        bool ok = false;
        for (const WramRange &r : c.ranges) ok = ok || (w.offset >= r.first && w.offset <= r.last);
        EXPECT_TRUE(ok) << "stray write at $" << std::hex << w.offset;
      }
    }
    // MVN counts A down past zero, so a finished move leaves $FFFF whatever the length was.
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->x, c.exit_x);
    EXPECT_EQ(cpu->y, c.exit_y);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->db, 0x9C);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    TearDown();
  }
}

TEST_F(FillTest, YieldInsideTheBlockMoveBailsAtTheMove) {
  // A yield that falls due between two moved bytes stops the move with A,
  // X and Y pointing at the rest, and bails at the MVN instruction.
  cpu->master_cycles = 1000;
  // The bounce level, the budget and the deadline are set together to arm the yield.
  g_bridge.bounce_level = 1;
  g_bridge.yield_budget = 1;
  // MVN takes 7 CPU cycles a byte at 8 master cycles each, 56 in all. The deadline therefore falls
  // ten bytes into the move, after the kRkFillCycles spent on the code ahead of it.
  g_bridge.yield_deadline = 1000 + 8 * kRkFillCycles + 8 * 7 * 10;
  EXPECT_EQ(call_long(CODE_808805_M0X0), kBailCode);
  EXPECT_EQ(g_bridge.bail_resume, 0x008805u + 18);
  // The first two of the 592 bytes are stored as a word, which leaves 590 to move, and MVN wants
  // the count less one: A starts at 589 and has dropped by ten.
  EXPECT_EQ(cpu->a, 592 - 3 - 10);
  EXPECT_EQ(cpu->x, 0x01B1 + 10);
  EXPECT_EQ(cpu->y, 0x01B2 + 10);
  EXPECT_EQ(cpu->db, 0x00);  // the move's bank until the interpreter finishes it
  // The word at $01B0 and the ten moved bytes are filled, up to $01BB. The canary at $01BC shows
  // that the move did not run past the point reported in Y.
  EXPECT_TRUE(all_bytes(0x01B0, 0x01B2 + 9, 0xF0));
  EXPECT_EQ(w8(0x01B2 + 10), kCanary);
  // The bail has to unwind the native call depth as a normal return would.
  EXPECT_EQ(recomp_depth, 0);
}

// Block moves in plain WRAM go in runs; with a write observer installed
// every byte takes the bus. Both must end alike, whatever the overlap, the
// store rule at $003C, the end of the low mirror, an index wrapping or a
// yield falling due on the way.
struct MoveRun {
  const char *name;
  uint8_t flag_x;
  uint8_t dst_bank, src_bank;
  // Registers as MVN takes them: A is the byte count less one, X the source and Y the destination.
  // $001F moves 32 bytes and $0000 moves one.
  uint16_t a, x, y;
  uint64_t deadline;  // master cycles after the start; 0: no yield
};

void no_observer(CpuState *, uint8_t, uint16_t, uint16_t, int) {}

TEST_F(FillTest, BlockMoveRunsEndAsTheirBytesThroughTheBus) {
  const MoveRun runs[] = {
      {"spread across the busy word", 0, 0x00, 0x00, 0x001F, 0x0030, 0x0031, 0},
      {"every third byte repeats", 0, 0x7E, 0x7E, 0x00FF, 0x4000, 0x4003, 0},
      {"down onto its own source", 0, 0x7F, 0x7F, 0x01FF, 0x2005, 0x2000, 0},
      {"bank $7F to bank $7E", 0, 0x7E, 0x7F, 0x0FFF, 0x8000, 0x9000, 0},
      {"into the register window", 0, 0x00, 0x7E, 0x001F, 0x1000, 0x1FF0, 0},
      {"8-bit index wraps", 1, 0x7E, 0x7E, 0x002F, 0x00F0, 0x00F8, 0},
      {"16-bit index wraps", 0, 0x7F, 0x7E, 0x001F, 0xFFF0, 0x0100, 0},
      {"one byte", 0, 0x7E, 0x7E, 0x0000, 0x5000, 0x6000, 0},
      {"a yield on the way", 0, 0x7E, 0x7E, 0x07FF, 0x5000, 0x6000, 56 * 100 + 13},
      {"a yield already due", 0, 0x7E, 0x7E, 0x07FF, 0x5000, 0x6000, 1},
  };
  // All that the two ways of moving must agree on. It is copied out of the fixture because
  // TearDown follows before the runs are compared.
  struct End {
    bool yielded;
    std::vector<uint8_t> wram;
    CpuState cpu;
    size_t regs;
  };
  // Does one move from a fixed starting state. Both calls for a row differ in nothing but the
  // observer, so any difference in the results comes from the path taken.
  auto run = [&](const MoveRun &r, bool observed) {
    SetUp();
    // The factor 7 makes neighbouring bytes differ and the shift changes the pattern every 512
    // bytes: $4000 holds $20 and $4200 holds $21. A byte taken from the wrong address thus tends
    // to show up.
    for (uint32_t i = 0; i < kWramSize; i++) wram[i] = (uint8_t)(i * 7 + (i >> 9));
    // The first row copies $0030 to $0031 with an overlap of one, so this byte spreads through
    // $0050 and passes over $003C on the way.
    wram[0x30] = 0x80;
    native(0, r.flag_x);
    cpu->a = r.a;
    cpu->x = r.x;
    cpu->y = r.y;
    cpu->master_cycles = 5000;
    // A deadline of 0 leaves the yield unarmed. The row with 56 * 100 + 13 falls due 13 master
    // cycles into the 101st byte, not on a byte boundary, so the rounding to whole bytes is
    // compared too.
    if (r.deadline) {
      g_bridge.bounce_level = 1;
      g_bridge.yield_budget = 1;
      g_bridge.yield_deadline = 5000 + r.deadline;
    }
    bus_set_write_observers(observed ? no_observer : nullptr, nullptr);
    End e;
    e.yielded = rk_mvn(cpu, r.dst_bank, r.src_bank);
    // Taken out before TearDown so that the observer does not reach into the next run, which may
    // be one without.
    bus_set_write_observers(nullptr, nullptr);
    e.wram = wram;
    e.cpu = *cpu;
    // The number of logged register accesses shows whether both paths treat addresses past the low
    // mirror alike, as in the row that runs from $1FF0 to $200F.
    e.regs = regs.size();
    TearDown();
    return e;
  };
  for (const MoveRun &r : runs) {
    SCOPED_TRACE(r.name);
    const End fast = run(r, false), bus = run(r, true);
    EXPECT_EQ(fast.yielded, bus.yielded);
    // Agreement alone would also hold if neither run yielded, so the expected outcome is checked
    // against the row as well.
    EXPECT_EQ(fast.yielded, r.deadline != 0);
    EXPECT_TRUE(fast.wram == bus.wram);
    EXPECT_EQ(fast.cpu.a, bus.cpu.a);
    EXPECT_EQ(fast.cpu.x, bus.cpu.x);
    EXPECT_EQ(fast.cpu.y, bus.cpu.y);
    EXPECT_EQ(fast.cpu.db, bus.cpu.db);
    EXPECT_EQ(fast.cpu.open_bus, bus.cpu.open_bus);
    EXPECT_EQ(fast.cpu.cpu_cycles, bus.cpu.cpu_cycles);
    EXPECT_EQ(fast.cpu.master_cycles, bus.cpu.master_cycles);
    EXPECT_EQ(fast.regs, bus.regs);
  }
  // run() ended with TearDown, and gtest calls TearDown once more after the body, so the fixture
  // is set up again first.
  SetUp();
}

TEST_F(FillTest, SpritesOffScreenWritesFiftyBytes) {
  call_long(CODE_80881C_M0X0);
  std::vector<WramChange> ch = changes();
  // One word at $00E4 and 24 words four bytes apart from $0382 make 2 + 48 = 50 bytes.
  EXPECT_EQ(ch.size(), 50u);
  EXPECT_EQ(w16(0x00E4), 0x0000);
  for (int k = 0; k < 24; k++) EXPECT_EQ(w16(0x0382 + 4 * k), 0xF0F0) << k;
  // The words in between must keep their canary, which shows that the loop steps by four and
  // writes just the second word of each group.
  EXPECT_EQ(w16(0x0380), 0xA5A5);
  EXPECT_EQ(w16(0x0384), 0xA5A5);
  EXPECT_EQ(cpu->a, 0xF0F0);
  // The loop index starts at $0380 and has gone 24 steps of four. Carry and zero set with negative
  // clear are what an equal compare against the end leaves.
  EXPECT_EQ(cpu->x, 0x03E0);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->flag_z, 1);
  EXPECT_EQ(cpu->flag_n, 0);
}

TEST_F(FillTest, PlayerPageClearKeepsThePageTops) {
  call_long(CODE_808830_M0X0);
  // The 22 pages run from $0500 to $1A00. In each the first $A0 bytes are cleared and the upper
  // $60 stay.
  for (int n = 0; n < 22; n++) {
    uint16_t page = player_page(n);
    EXPECT_TRUE(all_bytes(page, page + 0x9F, 0)) << std::hex << page;
    EXPECT_TRUE(unchanged(page + 0xA0, page + 0xFF)) << std::hex << page;
  }
  // The scratch word holds the running page address and ends one page past the last, $1A00 +
  // $0100.
  EXPECT_EQ(w16(0x0000), 0x1B00);
  EXPECT_EQ(w16(0x0002), 0x0000);
  EXPECT_EQ(cpu->a, 0xFFFF);
  EXPECT_EQ(cpu->x, 0x1A9F);
  EXPECT_EQ(cpu->y, 0x1AA0);
  // Beyond the pages the routine may touch just its four scratch bytes. The kept page tops lie
  // inside this wide range, which is why the loop above checks them one by one.
  expect_changes_within({{0x0000, 0x0003}, {0x0500, 0x1A9F}});
}

TEST_F(FillTest, ObjectPoolKeepsTeamRecordsAndUpperPages) {
  call_long(CODE_8088F1_M1X1);
  // These are the gaps between the ranges listed for 88F1 in the fill table, checked here through
  // the other entry of the routine.
  for (WramRange r :
       {WramRange{0x0CA0, 0x0CFF}, WramRange{0x0DA0, 0x0DFF}, WramRange{0x0EA0, 0x0EFF}, WramRange{0x0FA0, 0x0FFF},
        WramRange{0x10A0, 0x10FF}, WramRange{0x11A0, 0x11FF}, WramRange{0x13A0, 0x13FF}, WramRange{0x1600, 0x19FF}})
    EXPECT_TRUE(unchanged(r.first, r.last)) << std::hex << r.first;
}

TEST_F(FillTest, ConsecutiveBank7FClearsLeaveNoGap) {
  call_long(CODE_8088C7_M0X0);
  native(0, 0);
  call_long(CODE_8088DC_M0X0);
  EXPECT_TRUE(all_bytes(0x1D000, 0x1EFFF, 0));
  // The canaries on both sides show that the two adjoining 4 KB clears neither start early nor run
  // over.
  EXPECT_EQ(w8(0x1CFFF), kCanary);
  EXPECT_EQ(w8(0x1F000), kCanary);
}

// ---- Video-mode, window and fixed-colour records ---------------------------------------------

class RecordTest : public GameFixture {};

TEST_F(RecordTest, FixedColour) {
  // The colour holds five bits each of red, green and blue from bit 0 up. Each component is stored
  // with its COLDATA select bit, $20, $40 or $80: $0200 has green $10 and so gives $0050. Carry
  // matches bit 9 of the stored colour, the last bit shifted out on the way to blue.
  struct Case {
    RecompFn fn;
    uint16_t colour;
    uint16_t r, g, b;
    uint8_t carry;
  };
  const Case cases[] = {
      {CODE_808A2B_M0X0, 0x1234, 0x0020, 0x0040, 0x0080, 0},  // black, whatever A held
      {CODE_808A2E_M0X0, 0x7FFF, 0x003F, 0x005F, 0x009F, 1}, {CODE_808A2E_M0X0, 0x8000, 0x0020, 0x0040, 0x0080, 0},
      {CODE_808A2E_M0X0, 0x001F, 0x003F, 0x0040, 0x0080, 0}, {CODE_808A2E_M0X0, 0x0200, 0x0020, 0x0050, 0x0080, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.colour);
    SetUp();
    cpu->a = c.colour;
    call_long(c.fn);
    // The 8A2B entry replaces A with zero before the shared code, so the colour put in A must not
    // reach the record.
    uint16_t stored = c.fn == CODE_808A2B_M0X0 ? 0 : c.colour;
    EXPECT_EQ(w16(kShadowFixedColour), stored);
    EXPECT_EQ(w16(kShadowColdataR), c.r);
    EXPECT_EQ(w16(kShadowColdataG), c.g);
    EXPECT_EQ(w16(kShadowColdataB), c.b);
    EXPECT_EQ(cpu->a, c.b);
    EXPECT_EQ(cpu->flag_c, c.carry);
    EXPECT_EQ(cpu->flag_n, 0);
    EXPECT_EQ(cpu->flag_z, 0);
    expect_changes_within({{0x1EE0, 0x1EE7}});
    TearDown();
  }
}

TEST_F(RecordTest, VideoModeRecord) {
  // byte4 decides how much of the record is taken. $FF ends it after four bytes and `all` is
  // false; any other value, $00 included, is itself stored along with the three bytes after it.
  struct Case {
    uint8_t byte4;
    bool all;
    int m;
  };
  const Case cases[] = {{0xFF, false, 0}, {0x00, true, 0}, {0x09, true, 1}};  // m: 8-bit A on entry
  for (const Case &c : cases) {
    SCOPED_TRACE(c.byte4);
    SetUp();
    native(c.m, 0);
    rom_put(0x81A000, {0x11, 0x22, 0x33, 0x44, c.byte4, 0x66, 0x77, 0x88});
    cpu->y = 0xA000;
    // The high byte $BE must come through, since the record is read with 8-bit loads that replace
    // the low byte of A alone.
    cpu->a = 0xBE00;
    // The record is in bank $81 while DB points elsewhere, so the routine has to switch banks
    // itself and restore DB at the end.
    cpu->db = 0x7E;
    call_long(CODE_808A5E_M0X0);
    EXPECT_EQ(w8(0x1EDC), 0x11);
    EXPECT_EQ(w8(0x1EDE), 0x22);
    EXPECT_EQ(w8(0x1EBE), 0x33);
    EXPECT_EQ(w8(0x1EC0), 0x44);
    EXPECT_EQ(w16(kVideoModeLast), 0xA000);
    if (c.all) {
      EXPECT_EQ(w8(0x1EA4), c.byte4);
      EXPECT_EQ(w8(0x1EAC), 0x66);
      EXPECT_EQ(w8(0x1EAE), 0x77);
      EXPECT_EQ(w8(0x1EB0), 0x88);
      EXPECT_EQ(cpu->a, 0xBE88);
      EXPECT_EQ(cpu->flag_c, 0);
    } else {
      EXPECT_TRUE(unchanged(0x1EA4, 0x1EA4));
      EXPECT_TRUE(unchanged(0x1EAC, 0x1EB0));
      // A still holds the $FF that ended the record, and carry is set by the compare that found
      // it.
      EXPECT_EQ(cpu->a, 0xBEFF);
      EXPECT_EQ(cpu->flag_c, 1);
    }
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->db, 0x7E);
    EXPECT_EQ(cpu->y, 0xA000);
    // Single bytes only: the high bytes of the slots keep their values.
    EXPECT_EQ(w8(0x1EDD), kCanary);
    TearDown();
  }
}

// These two entries load Y with the address of a fixed record and go on as the general ones do.
// The values count up through both records, so a byte stored in the wrong slot stands out, and
// byte 4 is not $FF, so the first record is taken whole.
TEST_F(RecordTest, DefaultEntriesLoadTheirRecords) {
  rom_put(0x81812A, {1, 2, 3, 4, 5, 6, 7, 8});
  rom_put(0x818155, {9, 10, 11, 12, 13, 14, 15});
  call_long(CODE_808A5B_M0X0);
  EXPECT_EQ(cpu->y, 0x812A);
  EXPECT_EQ(w8(0x1EB0), 8);
  native(0, 0);
  call_long(CODE_808AA0_M0X0);
  EXPECT_EQ(cpu->y, 0x8155);
  const uint16_t shadows[7] = {0x1EB4, 0x1EB6, 0x1EB8, 0x1EBA, 0x1EBC, 0x1EC2, 0x1EC4};
  for (int i = 0; i < 7; i++) EXPECT_EQ(w8(shadows[i]), 9 + i);
  EXPECT_EQ(cpu->a & 0xFF, 15);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_TRUE(bridges.empty());
}

TEST_F(RecordTest, EightBitIndexReadsRecordsFromTheLowPage) {
  // $81:00YY is the low mirror of work RAM.
  native(1, 1);
  for (int i = 0; i < 8; i++) set8(0x0040 + i, (uint8_t)(0x31 + i));
  cpu->y = 0x40;
  call_long(CODE_808A5E_M1X1);
  EXPECT_EQ(w8(kVideoModeLast), 0x40);
  // With 8-bit index registers the address is stored as one byte, and the high byte of the slot
  // keeps its canary.
  EXPECT_EQ(w8(kVideoModeLast + 1), kCanary);
  EXPECT_EQ(w8(0x1EB0), 0x38);
  EXPECT_EQ(cpu->flag_m, 0);
}

TEST_F(RecordTest, WindowRecordWithEightBitRegistersKeepsB) {
  native(1, 1);
  for (int i = 0; i < 7; i++) set8(0x0040 + i, (uint8_t)(1 + i));
  cpu->y = 0x40;
  cpu->a = 0x12FF;
  call_long(CODE_808AA3_M1X1);
  EXPECT_EQ(w8(0x1EC4), 7);
  // $12 is B as passed in and $07 the last byte of the record.
  EXPECT_EQ(cpu->a, 0x1207);
  EXPECT_EQ(cpu->flag_m, 0);
}

// ---- Multiply and divide ---------------------------------------------------------------------------

class ArithmeticTest : public MachineGameTest {};

TEST_F(ArithmeticTest, Products) {
  // For the products longer than 16 bits A returns the low word and Y the rest: $FF * $1234 =
  // $1221CC gives A = $21CC and Y = $0012. For the division A is the quotient and Y the remainder.
  // A divisor of zero gives $FFFF and the dividend, as the hardware does.
  struct Case {
    const char *name;
    RecompFn fn;
    uint16_t a, y;
    uint16_t ra, ry;
    int32_t scratch;  // D+0..D+3 as a number, or -1 when not written
  };
  const Case cases[] = {
      {"8x8", CODE_808AD8_M0X0, 0x00FF, 0x00FF, 0xFE01, 0x00FF, -1},
      {"8x16", CODE_808AFF_M0X0, 0x00FF, 0x1234, 0x21CC, 0x0012, 0x1221CC},
      {"8x16 max", CODE_808AFF_M0X0, 0x00FF, 0xFFFF, 0xFF01, 0x00FE, 0xFEFF01},
      {"$FF is 256", CODE_808AE9_M0X0, 0x00FF, 0x1234, 0x3400, 0x0012, 0x123400},
      {"8x16 other", CODE_808AE9_M0X0, 0x0002, 0x1234, 0x2468, 0x0000, 0x002468},
      {"16x8", CODE_808AFC_M0X0, 0x1234, 0x00FF, 0x21CC, 0x0012, 0x1221CC},
      {"signed max", CODE_808B2B_M0X0, 0x8000, 0x0080, 0x0000, 0x0040, -1},
      {"signed -1", CODE_808B2B_M0X0, 0xFFFF, 0x0001, 0xFFFF, 0xFFFF, -1},
      {"signed -1b", CODE_808B2B_M0X0, 0x0001, 0x00FF, 0xFFFF, 0xFFFF, -1},
      {"16/8", CODE_808B4C_M0X0, 0x1234, 0x0010, 0x0123, 0x0004, -1},
      {"16/0", CODE_808B4C_M0X0, 0x1234, 0x0000, 0xFFFF, 0x1234, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    native(0, 0);
    // A direct page away from zero shows that the scratch bytes are addressed through D. They are
    // filled first and the snapshot is taken after that, so the filling does not count as a
    // change.
    cpu->d = 0x0200;
    set16(0x0200, 0xAAAA);
    set16(0x0202, 0xAAAA);
    snapshot();
    cpu->a = c.a;
    cpu->y = c.y;
    EXPECT_EQ(call_long(c.fn), 0u);
    EXPECT_EQ(cpu->a, c.ra);
    EXPECT_EQ(cpu->y, c.ry);
    EXPECT_EQ(cpu->flag_m, 0);
    // A scratch of -1 skips the comparison of the value, but the range check at the end still
    // applies to those rows.
    if (c.scratch >= 0) {
      EXPECT_EQ(w16(0x0200) | (uint32_t)w16(0x0202) << 16, (uint32_t)c.scratch);
      if (c.fn != CODE_808AD8_M0X0) {
        // Carry comes back set just when the multiplier was $FF and was taken as 256; the other
        // products checked here leave it clear.
        EXPECT_EQ(cpu->flag_c, c.fn == CODE_808AE9_M0X0 && c.a == 0xFF ? 1 : 0);
      }
    }
    expect_changes_within({{0x0200, 0x0203}});
  }
}

TEST_F(ArithmeticTest, SignedProductLeavesCarryAndReturnsWithSixteenBitA) {
  native(1, 1);
  // The product is 3 * -2 = -6, or $FFFA, as $FE is read as a signed byte.
  cpu->a = 0x0003;  // B = 0 is the multiplicand's high byte
  cpu->y = 0xFE;
  // Set beforehand so that the check below can tell an untouched carry from a cleared one.
  cpu->flag_c = 1;
  call_long(CODE_808B2B_M1X1);
  EXPECT_EQ(cpu->a, 0xFFFA);
  EXPECT_EQ(cpu->y, 0xFF);  // 8-bit index: no sign extension into a high byte
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->flag_m, 0);
}

TEST_F(ArithmeticTest, EightBitEntries) {
  // Entered with 8-bit registers: every routine returns with M = 0; Y moves
  // one byte, and the division's dividend keeps the high byte $4205 held.
  struct Case {
    const char *name;
    RecompFn fn;
    uint16_t a, y;
    uint16_t ra, ry;
  };
  const Case cases[] = {
      {"8x8", CODE_808AD8_M1X1, 0x00FF, 0x00FF, 0xFE01, 0x00FF},
      {"8x8 X8", CODE_808AD8_M0X1, 0x0010, 0x0010, 0x0100, 0x0010},
      {"8x16 one byte", CODE_808AFF_M1X1, 0x00FF, 0x0034, 0x33CC, 0x0000},
      {"16x8 swapped bytes", CODE_808AFC_M1X1, 0x0034, 0x00FF, 0x33CC, 0x0000},
      {"$FF: D+2 as it was", CODE_808AE9_M1X1, 0x00FF, 0x0034, 0x3400, 0x00AA},
      {"16/8 high byte kept", CODE_808B4C_M1X1, 0x0034, 0x0010, 0x0123, 0x0004},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    native(0, 0);
    cpu->a = 0x1200;
    // $4205 is write-only and keeps its value between calls. The 8-bit division then writes just
    // $34 to $4204, so the hardware divides $1234 by $10 and gives $0123 remainder 4.
    call_long(CODE_808B4C_M0X0);  // leaves $4205 = $12
    // The width of A must match the chosen entry; 8AD8_M0X1 is the one row with 16-bit A and 8-bit
    // index registers.
    native(c.fn == CODE_808AD8_M0X1 ? 0 : 1, 1);
    cpu->d = 0x0200;
    // The $FF row reads its high part from D+2 without having stored it in 8-bit mode, so this $AA
    // is what comes back in Y.
    set16(0x0200, 0xAAAA);
    set16(0x0202, 0xAAAA);
    cpu->a = c.a;
    cpu->y = c.y;
    call_long(c.fn);
    EXPECT_EQ(cpu->a, c.ra);
    EXPECT_EQ(cpu->y, c.ry);
    EXPECT_EQ(cpu->flag_m, 0);
  }
}

TEST_F(ArithmeticTest, TwentyFourBitDivision) {
  // The dividend is Y with the byte at $0000 below it, here $123456. Divided by $10 it gives
  // $012345, returned as A = $2345 and Y = $0001; the remainder is not returned in either.
  // Division by zero fills all 24 bits with ones.
  struct Case {
    uint8_t divisor;
    uint16_t ra, ry;
  };
  const Case cases[] = {{0x10, 0x2345, 0x0001}, {0x00, 0xFFFF, 0x00FF}, {0x01, 0x3456, 0x0012}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.divisor);
    native(0, 0);
    set8(0x0000, 0x56);
    cpu->y = 0x1234;
    cpu->a = c.divisor;
    call_long(CODE_808B7E_M0X0);
    EXPECT_EQ(cpu->a, c.ra);
    EXPECT_EQ(cpu->y, c.ry);
    EXPECT_EQ(w8(0x0003), 0);
  }
}

TEST_F(ArithmeticTest, TableProductsAndTheirSigns) {
  rom_put(0x8CCD01 + 5, {0x10});  // T1[5]
  rom_put(0x8CCE01 + 5, {0x20});  // T2[5]
  // V1 is Y * T1[X] and V2 is Y * T2[X], both times 256. A nonzero byte at D+6 negates both, and
  // bit 7 of A negates V2 once more, so V2 is positive again when both are set.
  struct Case {
    uint8_t a, d6;
    bool neg_v1, neg_v2;
  };
  const Case cases[] = {{0x10, 0, false, false}, {0x90, 0, false, true}, {0x10, 1, true, true}, {0x90, 1, true, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE((int)c.a * 2 + c.d6);
    native(1, 1);
    set8(0x0006, c.d6);
    cpu->a = c.a;
    cpu->x = 5;
    cpu->y = 3;
    call_long(CODE_808C2A_M1X1);
    // The two results are stored high word first, the reverse of the usual order, so each word is
    // read on its own and put together here.
    uint32_t v2 = (uint32_t)w16(0x0000) << 16 | w16(0x0002);
    uint32_t v1 = (uint32_t)w16(0x0004) << 16 | w16(0x0006);
    uint32_t p1 = 3 * 0x10 * 256, p2 = 3 * 0x20 * 256;
    EXPECT_EQ(v1, c.neg_v1 ? (uint32_t) - (int32_t)p1 : p1);
    EXPECT_EQ(v2, c.neg_v2 ? (uint32_t) - (int32_t)p2 : p2);
    // D+5 is cleared with D+6; a negated V1 then rewrites both words.
    if (!c.neg_v1) {
      EXPECT_EQ(w16(0x0005), 0);
    }
    // X and Y must survive, as the second call below relies on them and does not load them again.
    EXPECT_EQ(cpu->x, 5);
    EXPECT_EQ(cpu->y, 3);
    EXPECT_EQ(cpu->flag_m, 0);
    // Halved: the same through $80:8C0C with A / 8 as entry (A x 8 reaches bit 7).
    native(1, 1);
    set8(0x0006, c.d6);
    // The second entry multiplies A by eight first, so $90 goes in as $12 and $10 as $02, and the
    // signs come out as before.
    cpu->a = (uint8_t)(c.a >> 3);
    call_long(CODE_808C0C_M1X1);
    v2 = (uint32_t)w16(0x0000) << 16 | w16(0x0002);
    v1 = (uint32_t)w16(0x0004) << 16 | w16(0x0006);
    // The halving is an arithmetic shift that keeps the sign: -$3000 becomes -$1800. A logical
    // shift would turn the negated results into large positive ones.
    EXPECT_EQ(v1, (uint32_t)((int32_t)(c.neg_v1 ? (uint32_t) - (int32_t)p1 : p1) >> 1));
    EXPECT_EQ(v2, (uint32_t)((int32_t)(c.neg_v2 ? (uint32_t) - (int32_t)p2 : p2) >> 1));
    EXPECT_EQ(w8(0x0008), (uint8_t)(c.a >> 3));
  }
}

// ---- VRAM transfer queue ----------------------------------------------------------------------

class VramQueueTest : public MachineGameTest {
 protected:
  // The queue is empty when the write pointer stands at the first entry, $3200. The data pointer
  // goes back to $3600 with it, the state a flush also leaves behind.
  void empty_queue() {
    set16(kVramQueueWrite, kVramQueueFirst);
    set16(kVramQueueData, kVramQueueDataFirst);
  }
};

TEST_F(VramQueueTest, EmptyFlushWritesNoRegister) {
  empty_queue();
  // A nonzero D shows that the flush sets the direct page to zero and returns with it so, even
  // with nothing to send.
  cpu->d = 0x1234;
  call_long(CODE_808D5E_M0X0);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(w16(kVramQueueWrite), 0x3200);
  EXPECT_EQ(w16(kVramQueueData), 0x3600);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->a, 0x3600);
  EXPECT_EQ(cpu->y, 1);
}

TEST_F(VramQueueTest, AppendedEntryFlushesInRegisterOrder) {
  empty_queue();
  // The append takes the source bank from $0000 and a column flag from $0001, the source address
  // in A, the byte count in X and the VRAM word address in Y. It returns the new write pointer in
  // A and the address of the entry in X.
  set8(0x0000, 0x7F);
  set8(0x0001, 0x00);
  cpu->a = 0xC000;
  cpu->x = 0x0800;
  cpu->y = 0x6000;
  call_long(CODE_808E37_M0X0);
  EXPECT_EQ(cpu->a, 0x320A);
  EXPECT_EQ(cpu->x, 0x3200);
  EXPECT_EQ(cpu->y, 0x6000);
  // An entry is ten bytes: VMAIN, source bank, DMAP, BBAD, then the VRAM address, source address
  // and byte count as words, low byte first.
  const uint8_t entry[10] = {0x80, 0x7F, 0x01, 0x18, 0x00, 0x60, 0x00, 0xC0, 0x00, 0x08};
  for (int i = 0; i < 10; i++) EXPECT_EQ(w8(0x3200 + i), entry[i]) << i;
  // Drops what the append may have logged so that the comparison covers the flush alone.
  regs.clear();
  native(0, 0);
  call_long(CODE_808D5E_M0X0);
  // The order is part of the check. The write to $420B starts the transfer, so the address, count,
  // mode and bank have to be in place before it.
  const std::vector<RegAccess> want = {
      {'w', 0x2116, 0x00}, {'w', 0x2117, 0x60}, {'w', 0x4302, 0x00}, {'w', 0x4303, 0xC0},
      {'w', 0x4305, 0x00}, {'w', 0x4306, 0x08}, {'w', 0x4300, 0x01}, {'w', 0x4301, 0x18},
      {'w', 0x2115, 0x80}, {'w', 0x4304, 0x7F}, {'w', 0x420B, 0x01}, {'w', 0x420C, 0x00},
  };
  EXPECT_EQ(writes(), want);
  EXPECT_EQ(cpu->x, 0x320A);
}

// Bit 0 of VMAIN makes the VRAM address step by 32 words, a column of the tile map. 8E46 sets it
// even with $0001 clear, while 8E37 takes it from $0001.
TEST_F(VramQueueTest, ColumnBitFromEitherSide) {
  struct Case {
    RecompFn fn;
    uint8_t bits;
  };
  for (Case c : {Case{CODE_808E46_M0X0, 0x00}, Case{CODE_808E37_M0X0, 0x01}}) {
    empty_queue();
    native(0, 0);
    set8(0x0001, c.bits);
    call_long(c.fn);
    EXPECT_EQ(w8(0x3200), 0x81);
  }
}

TEST_F(VramQueueTest, OpenAppendCloseRoundTripReachesVram) {
  empty_queue();
  // Starting away from $3600 shows that the entry takes its source from the data pointer and not
  // from the fixed start of the buffer.
  set16(kVramQueueData, 0x3610);
  cpu->y = 0x5800;
  call_long(CODE_808DE8_M0X0);
  for (uint16_t w : {0x1111, 0x2222, 0x3333}) {
    native(0, 0);
    cpu->a = w;
    call_long(CODE_808E17_M0X0);
  }
  EXPECT_EQ(w16(kVramQueueData), 0x3616);
  native(0, 0);
  call_long(CODE_808E22_M0X0);
  // Closing works out the byte count as the data pointer less the source noted at opening: $3616 -
  // $3610 = 6.
  EXPECT_EQ(cpu->a, 6);
  EXPECT_EQ(w16(0x3206), 0x3610);
  EXPECT_EQ(w16(0x3208), 6);
  EXPECT_EQ(w8(0x3201), 0x7E);
  // A second, fill entry behind it.
  native(0, 0);
  // 8DB9 opens an entry whose source stays fixed, so one byte is repeated. It is closed with an
  // explicit count in A, since the data written says nothing about the length.
  cpu->y = 0x1000;
  call_long(CODE_808DB9_M0X0);
  native(0, 0);
  cpu->a = 0x1234;
  call_long(CODE_808E17_M0X0);
  native(0, 0);
  cpu->a = 0x0800;
  call_long(CODE_808E30_M0X0);
  native(0, 0);
  call_long(CODE_808D5E_M0X0);
  EXPECT_EQ(ppu()->mem.vram[0x5800], 0x1111);
  EXPECT_EQ(ppu()->mem.vram[0x5801], 0x2222);
  EXPECT_EQ(ppu()->mem.vram[0x5802], 0x3333);
  // $0800 bytes make $0400 words, each with $34, the low byte of the appended word, in both
  // halves. The word at $1400 shows that the fill stops there.
  for (int i = 0; i < 0x400; i++) ASSERT_EQ(ppu()->mem.vram[0x1000 + i], 0x3434) << i;
  EXPECT_EQ(ppu()->mem.vram[0x1400], 0x0000);
  EXPECT_EQ(w16(kVramQueueWrite), 0x3200);
  EXPECT_EQ(w16(kVramQueueData), 0x3600);
  // A second flush finds the queue empty.
  regs.clear();
  native(0, 0);
  call_long(CODE_808D5E_M0X0);
  EXPECT_TRUE(writes().empty());
}

TEST_F(VramQueueTest, ReadEntryTouchesTheReadPortBeforeTheBank) {
  empty_queue();
  // DMAP $81 has the direction bit set, so this entry copies from the VRAM read port at $2139 to
  // $7E:4000.
  const uint8_t entry[10] = {0x80, 0x7E, 0x81, 0x39, 0x00, 0x10, 0x00, 0x40, 0x02, 0x00};
  for (int i = 0; i < 10; i++) set8(0x3200 + i, entry[i]);
  set16(kVramQueueWrite, 0x320A);
  call_long(CODE_808D5E_M0X0);
  // Positions in the access log, where -1 stands for an access that did not happen. The VRAM read
  // port is buffered and needs a dummy read after the address is set, or the transfer would begin
  // with stale data.
  int vmain = -1, read = -1, bank = -1;
  for (int i = 0; i < (int)regs.size(); i++) {
    if (regs[i].kind == 'w' && regs[i].addr == 0x2115) vmain = i;
    if (regs[i].kind == 'r' && regs[i].addr == 0x213A) read = i;
    if (regs[i].kind == 'w' && regs[i].addr == 0x4304) bank = i;
  }
  EXPECT_LT(vmain, read);
  EXPECT_LT(read, bank);
  EXPECT_GE(read, 0);
}

// The flush walks the entries from the first up to the write pointer, so one placed by hand with
// the pointer moved on counts like an appended one.
TEST_F(VramQueueTest, EntriesWrittenDirectlyFlushInOrder) {
  empty_queue();
  // One entry written by other code at the write pointer, one appended after it.
  const uint8_t direct[10] = {0x80, 0x7E, 0x01, 0x18, 0x00, 0x02, 0x00, 0x50, 0x02, 0x00};
  for (int i = 0; i < 10; i++) set8(0x3200 + i, direct[i]);
  set16(0x5000, 0xAAAA);
  set16(0x5100, 0xBBBB);
  set16(kVramQueueWrite, 0x320A);
  set8(0x0000, 0x7E);
  set8(0x0001, 0x00);
  cpu->a = 0x5100;
  cpu->x = 2;
  cpu->y = 0x0200;  // the same word: the later entry wins
  call_long(CODE_808E37_M0X0);
  native(0, 0);
  call_long(CODE_808D5E_M0X0);
  EXPECT_EQ(ppu()->mem.vram[0x0200], 0xBBBB);
  // One DMA start per entry: the two are sent separately, the later one overwriting the word of
  // the first.
  EXPECT_EQ(count_writes(0x420B), 2);
}

TEST_F(VramQueueTest, NarrowVariants) {
  // Append word with 8-bit registers: the pointer is read as one byte ($00),
  // so one byte lands at $7E:0000, and the pointer's low byte steps by two.
  empty_queue();
  native(1, 1);
  cpu->a = 0x12AB;
  call_long(CODE_808E17_M1X1);
  EXPECT_EQ(w8(0x0000), 0xAB);
  EXPECT_EQ(w8(0x0001), kCanary);
  EXPECT_EQ(w8(0x3600), kCanary);
  EXPECT_EQ(w8(kVramQueueData), 0x02);
  EXPECT_EQ(w8(kVramQueueData + 1), 0x36);
  // Close with 8-bit index: X from the low byte of the write pointer.
  empty_queue();
  set16(kVramQueueWrite, 0x320A);
  set16(0x3206, 0x3600);
  set16(kVramQueueData, 0x3608);
  native(0, 1);
  call_long(CODE_808E22_M0X1);
  // X is $0A instead of $320A. With the full pointer the same base address reaches the source
  // field of the entry, $7D:FFFC + $320A = $7E:3206.
  EXPECT_EQ(cpu->x, 0x0A);
  // $7D:FFFC + $0A = $7E:0006, $7E:0008: the low-page slots, not the entry.
  EXPECT_EQ(w16(0x0008), (uint16_t)(0x3608 - w16(0x0006)));
}

// ---- HDMA ---------------------------------------------------------------------------------------------

class HdmaTest : public GameFixture {
 protected:
  // Slot `slot` gets the entry list at `list` (bank $81).
  void slot_list(int slot, uint16_t list) { rom_word(0x818192 + 2 * slot, list); }
  // Rebuilding turns the slots that are on into channel descriptors at $1E00 and the enable mask
  // for later. It writes work RAM, and load() then carries the result to the registers.
  void rebuild() {
    native(0, 0);
    call_long(CODE_808F04_M0X0);
  }
  void load() {
    native(0, 0);
    call_long(CODE_808EB3_M0X0);
  }
  void SetUp() override {
    GameFixture::SetUp();
    set16(kHdmaMask1, 0);
    set16(kHdmaMask2, 0);
    set16(kHdmaStepTimer, 0);
    set8(kHdmaLowestLoaded, 0);
    // Entry c of this table is the enable mask for channels c to 7. Channels are handed out from 7
    // down, so the lowest one used picks the mask: channel 6 gives $C0.
    for (int c = 0; c < 8; c++) rom_put(0x81816A + c, {(uint8_t)(0xFF << c)});
    snapshot();
  }
};

TEST_F(HdmaTest, SlotSwitches) {
  // The mask for Y = 6 has a bit in each byte, so the rows with 8-bit registers show that they
  // change just the low byte: $0001 becomes $0009 and not $0109.
  rom_word(0x818172 + 6, 0x0108);
  struct Case {
    RecompFn fn;
    uint16_t mask_addr, before, after;
    int m;
  };
  const Case cases[] = {
      {CODE_808E70_M0X0, kHdmaMask1, 0x0001, 0x0109, 0}, {CODE_808E70_M0X0, kHdmaMask1, 0x0108, 0x0108, 0},
      {CODE_808E7D_M0X0, kHdmaMask2, 0x8000, 0x8108, 0}, {CODE_808E8A_M0X0, kHdmaMask1, 0xFFFF, 0xFEF7, 0},
      {CODE_808E8A_M0X0, kHdmaMask1, 0x0001, 0x0001, 0}, {CODE_808E9C_M0X0, kHdmaMask2, 0x0108, 0x0000, 0},
      {CODE_808E70_M1X1, kHdmaMask1, 0x0001, 0x0009, 1}, {CODE_808E7D_M1X1, kHdmaMask2, 0x0000, 0x0008, 1},
  };
  for (const Case &c : cases) {
    set16(c.mask_addr, c.before);
    snapshot();
    native(c.m, c.m);
    cpu->db = 0x7E;
    cpu->y = 6;
    call_long(c.fn);
    EXPECT_EQ(w16(c.mask_addr), c.after);
    EXPECT_EQ(cpu->db, 0x7E);
    EXPECT_EQ(cpu->y, 6);
    expect_changes_within({{c.mask_addr, (uint32_t)c.mask_addr + 1}});
  }
}

TEST_F(HdmaTest, AllOffByWidth) {
  set16(kHdmaMask1, 0xFFFF);
  set16(kHdmaMask2, 0xFFFF);
  native(1, 1);
  call_long(CODE_808EAE_M1X1);
  // An 8-bit entry clears the low byte of each mask, which leaves the upper eight slots of each
  // on.
  EXPECT_EQ(w16(kHdmaMask1), 0xFF00);
  EXPECT_EQ(w16(kHdmaMask2), 0xFF00);
  native(0, 0);
  call_long(CODE_808EAE_M0X0);
  EXPECT_EQ(w16(kHdmaMask1), 0);
  EXPECT_EQ(w16(kHdmaMask2), 0);
}

TEST_F(HdmaTest, NothingOnLoadsNothing) {
  rebuild();
  EXPECT_EQ(w16(kHdmaEnableNext), 0);
  regs.clear();
  load();
  // With no channel enabled the loader skips the channel registers altogether and just switches
  // HDMA off.
  const std::vector<RegAccess> want = {{'w', 0x420C, 0x00}};
  EXPECT_EQ(writes(), want);
}

TEST_F(HdmaTest, OneSlotOnePlainEntry) {
  set16(kHdmaMask1, 1 << 3);
  slot_list(3, 0xA000);
  // A list entry is the DMAP and BBAD bytes and the address of a table record in bank $81, and $FF
  // in place of a DMAP ends the list. The record starts with the long address of the HDMA table;
  // $FFFF after it means that there is no source to copy.
  rom_put(0x81A000, {0x42, 0x0D, 0x00, 0xA1, 0xFF});
  rom_put(0x81A100, {0x00, 0x40, 0x7E, 0xFF, 0xFF});  // table $7E:4000, nothing copied
  snapshot();
  rebuild();
  // The first entry goes to channel 7, whose descriptor is at $1E00 + 8 * 7. Bytes 5 and 6 are not
  // written, and byte 7 repeats the table's bank for DASB.
  const uint8_t desc[8] = {0x42, 0x0D, 0x00, 0x40, 0x7E, kCanary, kCanary, 0x7E};
  for (int i = 0; i < 8; i++) EXPECT_EQ(w8(0x1E38 + i), desc[i]) << i;
  EXPECT_EQ(w16(kHdmaEnableNext), 0x0080);  // the word at $81:8171 (its high byte from $81:8172)
  EXPECT_TRUE(unchanged(0x4000, 0x40FF));
  regs.clear();
  load();
  // Channels 7 down to 0, each DMAP, BBAD, A1TL, A1TH, A1B, DASB; then HDMAEN.
  std::vector<RegAccess> w = writes();
  // All eight channels are loaded, six registers each, although one is in use: the lowest channel
  // to load was set to 0 in SetUp.
  ASSERT_EQ(w.size(), 8u * 6 + 1);
  EXPECT_EQ(w[0], (RegAccess{'w', 0x4370, 0x42}));
  EXPECT_EQ(w[5], (RegAccess{'w', 0x4377, 0x7E}));
  EXPECT_EQ(w[6].addr, 0x4360);
  EXPECT_EQ(w[42].addr, 0x4300);
  EXPECT_EQ(w[48], (RegAccess{'w', 0x420C, 0x80}));
}

TEST_F(HdmaTest, TwoSlotsTakeChannelsInSlotOrder) {
  set16(kHdmaMask1, 1 << 3);
  // The second mask holds slots 16 to 31, so its bit 1 is slot 17, which comes after slot 3 and
  // gets the next lower channel.
  set16(kHdmaMask2, 1 << 1);  // slot 17
  slot_list(3, 0xA000);
  slot_list(17, 0xA010);
  rom_put(0x81A000, {0x00, 0x11, 0x00, 0xA1, 0xFF});
  rom_put(0x81A010, {0x00, 0x22, 0x00, 0xA1, 0xFF});
  rom_put(0x81A100, {0x00, 0x40, 0x7E, 0xFF, 0xFF});
  rebuild();
  EXPECT_EQ(w8(0x1E39), 0x11);  // channel 7
  EXPECT_EQ(w8(0x1E31), 0x22);  // channel 6
  EXPECT_EQ(cpu->y, 6);
  EXPECT_EQ(w8(kHdmaEnableNext), 0xC0);
}

TEST_F(HdmaTest, EmptyListAndTimedSlots) {
  set16(kHdmaMask1, 1 << 2 | 1 << 4);
  slot_list(2, 0xA000);
  slot_list(4, 0xA010);
  rom_put(0x81A000, {0xFF});  // no channel
  rom_put(0x81A010, {0x00, 0x33, 0x00, 0xA1, 0xFF});
  rom_put(0x81A100, {0x00, 0x40, 0x7E, 0xFF, 0xFF});
  // The timing table has a word per slot, so slot 4 is at offset 8. A nonzero word keeps the slot
  // out for as long as the step timer runs.
  rom_word(0x8181C8 + 8, 1);  // slot 4 waits for the step timer
  set16(kHdmaStepTimer, 5);
  rebuild();
  EXPECT_EQ(w16(kHdmaEnableNext), 0);
  // $0008 holds the next channel to hand out. It is still 7, so neither the empty list nor the
  // waiting slot used one up.
  EXPECT_EQ(w16(0x0008), 7);
  set16(kHdmaStepTimer, 0);
  rebuild();
  // Once the timer is at 0, slot 4 gets channel 7, as the empty list of slot 2 before it takes
  // none.
  EXPECT_EQ(w8(0x1E39), 0x33);
}

TEST_F(HdmaTest, SourceListsAndTheAlternateTable) {
  set16(kHdmaMask1, 1);
  slot_list(0, 0xA000);
  rom_put(0x81A000, {0x41, 0x26, 0x00, 0xA1, 0xFF});
  rom_put(0x81A100, {0x00, 0x50, 0x7E, 0x00, 0xA2, 0x10, 0xA2});  // copy $81:A200, alternate $81:A210
  rom_put(0x81A200, {0x10, 0x11, 0x12, 0x20, 0x21, 0x22, 0x00});
  rom_put(0x81A210, {0x05, 0xAB, 0xCD, 0x00});
  set8(0x4FF0, 0x00);  // flag byte 16 below the table: first list
  rebuild();
  // The copy runs in groups of a line count and two data bytes and includes the zero count that
  // ends the table.
  const uint8_t first[7] = {0x10, 0x11, 0x12, 0x20, 0x21, 0x22, 0x00};
  for (int i = 0; i < 7; i++) EXPECT_EQ(w8(0x5000 + i), first[i]);
  EXPECT_EQ(w16(0x1E3A), 0x5000);
  set8(0x4FF0, 0x01);  // alternate list, 8 bytes further on
  rebuild();
  const uint8_t alt[4] = {0x05, 0xAB, 0xCD, 0x00};
  for (int i = 0; i < 4; i++) EXPECT_EQ(w8(0x5008 + i), alt[i]);
  // The descriptor must follow the alternate copy to $5008. The first list takes seven bytes, so
  // the two copies do not overlap.
  EXPECT_EQ(w16(0x1E3A), 0x5008);
  EXPECT_EQ(w8(0x1E3C), 0x7E);
}

TEST_F(HdmaTest, ConditionalEntryFollowsItsWordEveryRebuild) {
  set16(kHdmaMask1, 1);
  slot_list(0, 0xA000);
  // $FFFF in place of the record address marks a conditional entry. A long address follows, here
  // $7E:6000, then two record addresses: the first is used while the word there is zero, the
  // second when it is not.
  rom_put(0x81A000, {0x00, 0x0F, 0xFF, 0xFF, 0x00, 0x60, 0x7E, 0x00, 0xA1, 0x10, 0xA1, 0xFF});
  rom_put(0x81A100, {0x00, 0x40, 0x7E, 0xFF, 0xFF});
  rom_put(0x81A110, {0x00, 0x48, 0x7E, 0xFF, 0xFF});
  set16(0x6000, 0);
  rebuild();
  EXPECT_EQ(w16(0x1E3A), 0x4000);
  set16(0x6000, 1);
  rebuild();
  EXPECT_EQ(w16(0x1E3A), 0x4800);
  EXPECT_EQ(w16(0x0006), 1);
  EXPECT_EQ(w16(0x0008), 6);  // the entry took 11 bytes: the $FF after it ended the list
}

TEST_F(HdmaTest, HandingOutStopsAfterChannelOne) {
  set16(kHdmaMask1, 1);
  slot_list(0, 0xA000);
  std::vector<uint8_t> list;
  // Nine entries are two more than can be placed, since channel 0 is not handed out. Their BBAD
  // bytes $10 to $18 tell which entry went to which channel.
  for (int i = 0; i < 9; i++) list.insert(list.end(), {0x00, (uint8_t)(0x10 + i), 0x00, 0xA1});
  list.push_back(0xFF);
  rom_put(0x81A000, list);
  rom_put(0x81A100, {0x00, 0x40, 0x7E, 0xFF, 0xFF});
  rebuild();
  for (int c = 7; c >= 1; c--) EXPECT_EQ(w8(0x1E00 + 8 * c + 1), 0x10 + (7 - c)) << c;
  EXPECT_TRUE(unchanged(0x1E00, 0x1E07));
  // The lowest channel used is 1, so the mask is the word at table entry 1. Its low byte $FE
  // enables channels 1 to 7.
  EXPECT_EQ(w16(kHdmaEnableNext), (uint16_t)(rom[0x816B] | rom[0x816C] << 8));
}

TEST_F(HdmaTest, LoaderStopsAtTheLowestChannel) {
  set8(kHdmaEnableNext, 0x80);
  set8(kHdmaLowestLoaded, 9);
  load();
  // The limit is tested after a channel has been loaded, so even 9, above the highest channel,
  // lets channel 7 through with its six writes. A limit of 5 loads channels 7, 6 and 5, making 18.
  EXPECT_EQ(writes_in(0x4300, 0x437F).size(), 6u);
  regs.clear();
  set8(kHdmaLowestLoaded, 5);
  load();
  EXPECT_EQ(writes_in(0x4300, 0x437F).size(), 18u);
  EXPECT_EQ(last_write(0x420C), 0x80);
}

}  // namespace
