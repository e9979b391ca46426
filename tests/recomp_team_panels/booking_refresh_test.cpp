// The booking-mark refresh of one player on the canary-WRAM fixture: the
// tables each team word selects, the side from the control word, the marks
// by flags byte, and one three-word entry per refresh. The booking count
// $80:CB6B belongs to another package and runs in the interpreter: here its
// effect is applied as the game's routine would leave it.
#include <gtest/gtest.h>

#include "recomp/team_panels/marks_and_goals.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/recomp_team_panels/queue_view.h"
#include "tests/support/game_fixture.h"

namespace {

using queue_view::kData;
using queue_view::kEntries;

constexpr uint16_t kPage = 0x0700;
constexpr uint16_t kSlot = 5;

class BookingRefreshTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // $80:CB6B: $16C2 := low half + high half of the flags byte; D+$18 the low half.
    callee_effect[0x80CB6B] = [](CpuState *c) {
      const uint16_t flags = c->a & 0xFF;
      const uint16_t count = (uint16_t)((flags & 0x0F) + (flags >> 4));
      c->wram[0x16C2] = (uint8_t)count;
      c->wram[0x16C3] = (uint8_t)(count >> 8);
      c->wram[0x0018] = (uint8_t)(flags & 0x0F);
      c->wram[0x0019] = 0;
      c->a = count;
    };
    queue_view::reset(*this);
    queue_view::multiplier(*this);
  }
  // The booked player: page, team word, line-up word of his slot, the
  // flags word (bytes 7 and 8) of the squad record the line-up selects.
  void booked(uint16_t team, uint16_t lineup, uint16_t flags, uint16_t control1, uint16_t control2) {
    set16(kBookedPlayer, kPage);
    set16(kPage + 0x68, kSlot);
    set16(kPage + 0x9A, team);
    const bool two = team == 0x0E00;
    set16((two ? 0x3FA4 : 0x3F90) + kSlot, lineup);
    set16((two ? 0x3EC8 : 0x3E00) + 10 * (lineup & 0x1F) + 7, flags);
    set16(kTeam1Control, control1);
    set16(kTeam2Control, control2);
  }
};

// The flags byte: bit 7 wins over the counts; else the sum of its halves,
// 4 and more being the one sending-off mark. The condition byte above it
// changes nothing.
TEST_F(BookingRefreshTest, FlagsByteChoosesTheMarks) {
  struct Row {
    uint16_t flags;
    uint16_t w0, w1, w2;
    bool counted;
  };
  const Row rows[] = {{0x5500, 0, 0, 0, true},
                      {0xFF11, kTileMark, kTileMark, 0, true},
                      {0x0021, kTileMark, kTileMark, kTileMark, true},
                      {0x0022, kTileMarkOff, 0, 0, true},
                      {0x000F, kTileMarkOff, 0, 0, true},
                      {0x0081, kTileMarkOff, 0, 0, false},
                      {0x0080, kTileMarkOff, 0, 0, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.flags);
    SetUp();
    booked(0x0D00, 0x0003, r.flags, 0, 0);
    snapshot();
    ASSERT_EQ(call_long(CODE_80CD38_M0X0), 0u);
    const auto e = queue_view::entries(*this);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].vram, kMarksLeft);
    EXPECT_EQ(e[0].words, (std::vector<uint16_t>{r.w0, r.w1, r.w2}));
    // The count of $80:CB6B (native): the two halves of the flags byte.
    if (r.counted) {
      EXPECT_EQ(w16(kPanelBookings), (r.flags & 0x0F) + (r.flags >> 4 & 0x0F));
    }
    EXPECT_EQ(cpu->s, kStartS);
    if (r.counted) {
      expect_changes_within({{0x0018, 0x0019},
                             {0x0048, 0x004B},
                             {kEntries, kEntries + 9},
                             {kData, kData + 5},
                             {kPanelBookings, kPanelBookings + 1}});
    } else {
      expect_changes_within({{0x0048, 0x004B}, {kEntries, kEntries + 9}, {kData, kData + 5}});
    }
  }
}

// Team 2's tables only for the team word $0E00 (any other takes team 1's);
// the side follows bit 15 of that TeamRecord's control word, not the team
// number; only bits 0-4 of the line-up byte count.
TEST_F(BookingRefreshTest, TeamWordAndControlWordChooseTablesAndSide) {
  struct Row {
    uint16_t team, lineup, control1, control2;
    uint16_t page_x, vram;
  };
  const Row rows[] = {
      {0x0D00, 0x0003, 0x0000, 0x8000, 0x0D00, kMarksLeft}, {0x0D00, 0xFF23, 0x8000, 0x0000, 0x0D00, kMarksRight},
      {0x0E00, 0x0011, 0x8000, 0x7FFF, 0x0E00, kMarksLeft}, {0x0E00, 0x0011, 0x0000, 0x8001, 0x0E00, kMarksRight},
      {0x0000, 0x0013, 0x0000, 0x8000, 0x0D00, kMarksLeft}, {0x0D01, 0x0013, 0x8000, 0x0000, 0x0D00, kMarksRight}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.team);
    SetUp();
    booked(r.team, r.lineup, 0x0012, r.control1, r.control2);
    ASSERT_EQ(call_near(bank_00_CD61_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0x0012);
    EXPECT_EQ(cpu->x, r.page_x);
    EXPECT_EQ(cpu->y, r.vram);
    SetUp();
    booked(r.team, r.lineup, 0x0012, r.control1, r.control2);
    ASSERT_EQ(call_long(CODE_80CD38_M0X0), 0u);
    const auto e = queue_view::entries(*this);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].vram, r.vram);
    EXPECT_EQ(e[0].words, (std::vector<uint16_t>{kTileMark, kTileMark, kTileMark}));
  }
}

// With 8-bit registers $80:CD61 reads CMP #$00 and ASL $27F0 (a register
// window write) and hands over after AND #$1F; $80:CD38 goes on with
// AND #$FF and hands over at the high byte of AND #$00FF.
TEST_F(BookingRefreshTest, ByteWidthsHandOverAtTheImmediatesHighBytes) {
  booked(0x0D00, 0x00F3, 0x0021, 0, 0);
  set8(0x0068, kSlot);  // the slot as the 8-bit page index $00 reaches it
  native(1, 1);
  ASSERT_EQ(call_near(bank_00_CD61_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x80CD75u);
  EXPECT_EQ(bridges[0].a & 0xFF, 0x13);
  EXPECT_EQ(count_writes(0x27F0), 1);

  SetUp();
  booked(0x0D00, 0x00F3, 0x0021, 0, 0);
  set8(0x0068, kSlot);  // the slot as the 8-bit page index $00 reaches it
  native(1, 1);
  ASSERT_EQ(call_long(CODE_80CD38_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 2u);
  EXPECT_EQ(bridges[0].target, 0x80CD75u);
  EXPECT_EQ(bridges[1].target, 0x80CD3Du);
}

}  // namespace
