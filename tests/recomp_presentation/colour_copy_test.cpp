// The team colour copy on the canary-WRAM fixture: the eight copies of the
// presentation entry to destination set B, the short sequence, the fixed
// seventh block, the copy step's destination entry and what it keeps, and
// where the 8-bit entries leave for the interpreter.
#include <gtest/gtest.h>

#include "tests/recomp_presentation/presentation_fixture.h"

namespace {

using namespace presentation_test;

class ColourCopyTest : public PresentationFixture {
 protected:
  uint32_t present(uint16_t team, uint16_t variant) {
    enter(0, 0);
    teams();
    cpu->a = team;
    cpu->y = variant;
    cpu->x = 0x5555;
    snapshot();
    return call_long(CODE_8B9078_M0X0);
  }
};

// A = the home team word, Y = 0 or 2: copies 1-2 at twice the team word,
// copies 3-8 at that plus Y, all to set B; the upload is requested, the
// direct-page words stay as set, the caller's data bank and stack are back.
TEST_F(ColourCopyTest, PresentationEntryMakesTheEightSetBCopies) {
  struct Row {
    uint16_t team, variant;
  };
  for (const Row &r : {Row{0x0010, 0}, Row{0x0010, 2}, Row{0x0046, 0}, Row{0x0000, 2}}) {
    SCOPED_TRACE(r.team * 16 + r.variant);
    ASSERT_EQ(present(r.team, r.variant), 0u);
    const uint16_t x1 = (uint16_t)(2 * r.team);
    expect_copies(kSetB, x1, (uint16_t)(x1 + r.variant));
    EXPECT_EQ(w16(0x0040) & 0x8000, 0x8000);
    EXPECT_EQ(w16(0x0016), 0);
    EXPECT_EQ(w16(0x0018), r.team);
    EXPECT_EQ(w16(0x001A), r.variant);
    EXPECT_EQ(w16(0x001E), 1);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    std::vector<WramRange> allowed = copy_ranges(kSetB);
    allowed.push_back({0x0016, 0x001F});
    allowed.push_back({0x0040, 0x0041});
    expect_only(allowed);
    EXPECT_TRUE(bridges.empty());
  }
}

// Copy 7 takes the block at $89:B516 whatever the team and destination set.
TEST_F(ColourCopyTest, SeventhCopyIsTheFixedBlock) {
  for (uint16_t team : {0x0002, 0x0024, 0x0046}) {
    ASSERT_EQ(present(team, 2), 0u);
    EXPECT_TRUE(holds(0x66, -1)) << team;
  }
}

// With $16 set when the sequence tests it (after the fourth copy) only the
// first four copies are made; X2 and the data bank still come off the stack.
TEST_F(ColourCopyTest, ShortSequenceStopsAfterTheFourthCopy) {
  stop_at_block(0x7FFFFF);  // never reached: only to see the blocks
  on_block = [this](uint32_t site) {
    if (site == 0x0B9142) set16(0x0016, 0x0100);
  };
  ASSERT_EQ(present(0x0024, 2), 0u);
  expect_copies(kSetB, 0x0048, 0x004A, 4);
  EXPECT_EQ(cpu->db, 0x81);
  EXPECT_EQ(cpu->s, kStartS);
}

// The copy step: destination entry A AND $FE, L + 1 bytes, and X, Y and the
// caller's data bank back with A = $FFFF and 16-bit registers.
TEST_F(ColourCopyTest, CopyStepTakesTheEvenEntryAndKeepsTheCallersRegisters) {
  rom_put(0x89C000, {0x00, 0x00, 0x77, 0x66});  // L = 0: one byte
  rom_put(0x89C010, pc::colour_block(500, 0x001F));
  struct Row {
    uint16_t a, y;
    uint16_t dest;  // destination entry
    int bytes;
    uint8_t db;
  };
  for (const Row &r : {Row{0x0103, 0xC000, 0x02, 1, 0x88}, Row{0x00FF, 0xC010, 0xFE, 32, 0x81},
                       Row{0x0010, pc::block_of_word(7), 0x10, 8, 0x7E}}) {
    SCOPED_TRACE(r.a);
    enter(0, 0, r.db);
    fill(0x2000, 0x23FF, kCanary);
    cpu->a = r.a;
    cpu->x = 0x1234;
    cpu->y = r.y;
    cpu->flag_c = 1;
    snapshot();
    ASSERT_EQ(call_long(CODE_8B918C_M0X0), 0u);
    const uint16_t at = pc::destination(r.dest);
    for (int j = 0; j < r.bytes; j++) EXPECT_EQ(w8(at + j), rom[(0x09u << 15) + (r.y - 0x8000) + 2 + j]) << j;
    expect_only({{at, (uint32_t)at + r.bytes - 1}});
    EXPECT_EQ(cpu->a, 0xFFFF);
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->y, r.y);
    EXPECT_EQ(cpu->db, r.db);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->flag_c, 0);
  }
}

// The 8-bit entries: each runs its opening and leaves for the interpreter
// at its stated PC with the registers and stack that opening left.
TEST_F(ColourCopyTest, EightBitEntriesHandOverWhereTheirOpeningsEnd) {
  // $0B:9052: through the upload request (which itself goes on in the
  // interpreter), PHB and $0B:9066, PHA, then LDA #$10 at $0B:90FD.
  enter(1, 1);
  set16(0x0018, 0xAA00);
  set16(0x001C, 0x0006);
  cpu->a = 0x3308;
  cpu->y = 0x02;
  ASSERT_EQ(call_long(CODE_8B9052_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 2u);
  EXPECT_EQ(bridges[0].target, 0x80A328u);
  const BridgeEvent &h = bridges[1];
  EXPECT_EQ(h.kind, 'e');
  EXPECT_EQ(h.target, 0x8B90FFu);
  EXPECT_EQ(h.a, 0x3310);         // LDA #$10 keeps B
  EXPECT_EQ(h.xr, 0x08 * 2 + 6);  // X1
  EXPECT_EQ(h.db, 0x88);
  EXPECT_EQ(w8(h.s + 1), (uint8_t)(0x08 * 2 + 2));  // X2, one byte
  EXPECT_EQ(w8(h.s + 2), 0x81);                     // the caller's data bank
  EXPECT_EQ(h.s, kStartS - 3 - 2);
  EXPECT_EQ(w16(0x0018), 0xAA08);
  EXPECT_EQ(w8(0x001A), 0x02);
  EXPECT_EQ(w8(0x001E), 0x00);
  EXPECT_EQ(w8(0x0016), 0x00);

  struct Row {
    RecompFn fn;
    uint32_t pc;
    int pushed;
  };
  for (const Row &r :
       {Row{CODE_8B900E_M1X1, 0x8B9016, 2}, Row{CODE_8B9078_M1X1, 0x8B907E, 0}, Row{CODE_8B9098_M1X1, 0x8B90A0, 1},
        Row{bank_0B_91E0_M1X1, 0x8B91E5, 0}, Row{CODE_8B92EE_M1X1, 0x8B92F3, 0}, Row{CODE_8B9325_M1X1, 0x8B932A, 0}}) {
    SCOPED_TRACE(r.pc);
    bridges.clear();
    enter(1, 1);
    goal(0x0E00, 0, 3, 0x0085);
    cpu->a = 0x4407;
    cpu->x = 0x99;
    cpu->y = 0x02;
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, r.pc);
    EXPECT_EQ(bridges[0].s, kStartS - 3 - r.pushed);
    EXPECT_EQ(bridges[0].m, 1);
  }
}

// The 8-bit openings' effects: $0B:900E and $0B:9078 store the low bytes
// of A and Y and load 1 into A's low byte; $0B:9098 sets DB $88 and X 0;
// $0B:91E0 masks the scene kind's low byte.
TEST_F(ColourCopyTest, EightBitOpeningsStoreLowBytes) {
  for (RecompFn fn : {CODE_8B900E_M1X1, CODE_8B9078_M1X1}) {
    bridges.clear();
    enter(1, 1);
    set16(0x0018, 0xBB00);
    set16(0x001A, 0xCC00);
    cpu->a = 0x4407;
    cpu->y = 0x02;
    ASSERT_EQ(call_long(fn), 0u);
    EXPECT_EQ(w16(0x0018), 0xBB07);
    EXPECT_EQ(w16(0x001A), 0xCC02);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].a, 0x4401);
  }
  bridges.clear();
  enter(1, 1);
  cpu->x = 0x55;
  ASSERT_EQ(call_long(CODE_8B9098_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].db, 0x88);
  EXPECT_EQ(bridges[0].xr, 0);
  bridges.clear();
  enter(1, 1);
  set16(kGoalSceneKind, 0x008D);
  cpu->a = 0x1200;
  ASSERT_EQ(call_long(bank_0B_91E0_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].a, 0x1205);
}

}  // namespace
