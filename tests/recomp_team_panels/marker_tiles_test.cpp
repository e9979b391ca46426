// The panels' marker pairs and booking marks on the canary-WRAM fixture:
// the words each queues, the unsigned count test, and nothing written
// besides the queue.
#include <gtest/gtest.h>

#include "recomp/team_panels/marks_and_goals.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/recomp_team_panels/queue_view.h"
#include "tests/support/game_fixture.h"

namespace {

using queue_view::kData;
using queue_view::kEntries;

class MarkerTilesTest : public GameFixture {};

// Every count appends exactly three words; 4 and up (unsigned) is the one
// sending-off mark, and $80:CCFC with that mark appends the same row.
TEST_F(MarkerTilesTest, MarksByCountAreThreeWords) {
  struct Row {
    uint16_t count;
    uint16_t w0, w1, w2;
  };
  const Row rows[] = {{0, 0, 0, 0},
                      {1, kTileMark, 0, 0},
                      {2, kTileMark, kTileMark, 0},
                      {3, kTileMark, kTileMark, kTileMark},
                      {4, kTileMarkOff, 0, 0},
                      {15, kTileMarkOff, 0, 0},
                      {0x8000, kTileMarkOff, 0, 0},
                      {0xFFFF, kTileMarkOff, 0, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    SetUp();
    queue_view::reset(*this);
    set16(kPanelBookings, r.count);
    snapshot();
    ASSERT_EQ(call_near(bank_00_CCE2_M0X0), 0u);
    EXPECT_EQ(queue_view::data(*this), (std::vector<uint16_t>{r.w0, r.w1, r.w2}));
    EXPECT_EQ(cpu->y, r.count);
    EXPECT_EQ(cpu->a, r.w2);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({{0x004A, 0x004B}, {kData, kData + 5}});
  }
  SetUp();
  queue_view::reset(*this);
  snapshot();
  cpu->a = kTileMarkOff;
  ASSERT_EQ(call_near(bank_00_CCFC_M0X0), 0u);
  EXPECT_EQ(queue_view::data(*this), (std::vector<uint16_t>{kTileMarkOff, 0, 0}));
  EXPECT_EQ(cpu->a, 0);
  expect_changes_within({{0x004A, 0x004B}, {kData, kData + 5}});
}

// The fixed pairs: two entries of two words at row 26, columns 2-3 and
// 22-23, and no other cell of the row; the close's RTL returns to the caller.
TEST_F(MarkerTilesTest, MarkerPairsQueueTwoFixedEntries) {
  queue_view::reset(*this);
  snapshot();
  ASSERT_EQ(call_long(CODE_80CC59_M0X0), 0u);
  const auto e = queue_view::entries(*this);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].vram, kMarkerRowLeft);
  EXPECT_EQ(e[0].words, (std::vector<uint16_t>{0x20B0, 0x20B1}));
  EXPECT_EQ(e[1].vram, kMarkerRowRight);
  EXPECT_EQ(e[1].words, (std::vector<uint16_t>{0x20B2, 0x20B3}));
  EXPECT_EQ(cpu->y, kMarkerRowRight);
  EXPECT_EQ(cpu->x, kEntries + 20);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_TRUE(bridges.empty());
  expect_changes_within({{0x0048, 0x004B}, {kEntries, kEntries + 19}, {kData, kData + 7}});
}

// With an 8-bit index LDY #$5B42 reads as LDY #$42 and TCD (D := A): the
// first entry goes to VRAM $0042 and D follows the accumulator. With 8-bit A
// as well the high byte of LDA #$20B0 starts JSR $1722 into work RAM, which
// the interpreter makes: the native code hands over there.
TEST_F(MarkerTilesTest, NarrowWidthsReadTheImmediatesAsOtherInstructions) {
  // The queue routines take their pointers with the 8-bit index too: the
  // entry lands at $7E:00B0, its words at $7E:00D0.
  set16(0x0048, 0x00B0);
  set16(0x004A, 0x00D0);
  native(0, 1);
  cpu->a = 0x0000;
  ASSERT_EQ(call_long(CODE_80CC59_M0X1), 0u);
  EXPECT_EQ(w16(0x00B4), 0x0042);  // the first entry's VRAM address
  EXPECT_EQ(w16(0x00B8), 4);       // two words
  EXPECT_EQ(w16(0x00D0), 0x20B0);
  EXPECT_EQ(w16(0x00D2), 0x20B1);
  EXPECT_EQ(cpu->d, 4);  // the second TCD takes the close's byte count
  EXPECT_TRUE(bridges.empty());

  SetUp();
  queue_view::reset(*this);
  native(1, 1);
  cpu->a = 0x1200;
  ASSERT_EQ(call_long(CODE_80CC59_M1X1), 0u);
  ASSERT_FALSE(bridges.empty());  // the queue's 8-bit opening hands over first
  const BridgeEvent &last = bridges.back();
  EXPECT_EQ(last.kind, 'e');
  EXPECT_EQ(last.target, 0x80CC62u);
  EXPECT_EQ(last.d, 0x1200);  // TCD with the 16-bit accumulator
  EXPECT_EQ(last.a & 0xFF, 0xB0);
}

}  // namespace
