// The status tilemap cells on the canary-WRAM fixture: the period
// indicator, the team markers drawn and erased at the position the control
// word chooses, the clear of the markers' copy cells and the 8-bit index
// reading of both rows.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_clock/clock_gauge.h"
#include "tests/recomp_clock_gauge/gauge_cart.h"
#include "tests/recomp_team_panels/queue_view.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace clock_gauge;
using queue_view::kData;
using queue_view::kEntries;

constexpr uint32_t kCopy = wram_index(kStatusCopy);  // WRAM offset of the copy

class StatusCellsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gauge_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    native(0, 0);
    queue_view::reset(*this);
  }
};

// Ordinary match types draw the word of an even or odd period counter, in
// the copy and through one queue entry; the special types draw nothing.
TEST_F(StatusCellsTest, PeriodIndicatorByTypeAndPeriod) {
  struct Row {
    uint16_t type, period;
    int tile;  // index into the period tiles; -1 nothing drawn
  };
  const Row rows[] = {{0, 0, 0}, {3, 1, 1}, {3, 2, 0}, {1, 3, 1}, {2, 0xFFFF, 1}, {4, 0, -1}, {5, 1, -1},
                      {0x8000, 0, -1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << " period " << r.period);
    SetUp();
    set16(0x00E8, r.type);
    set16(0x00A8, r.period);
    snapshot();
    ASSERT_EQ(call_long(CODE_A493A3_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    if (r.tile < 0) {
      EXPECT_TRUE(changes().empty());
      continue;
    }
    const uint16_t word = gauge_cart::kPeriodTiles[r.tile];
    EXPECT_EQ(w16(0x10000 + (kPeriodCellCopy & 0xFFFF)), word);
    const auto e = queue_view::entries(*this);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].vram, kPeriodCellVram);
    EXPECT_EQ(e[0].words, (std::vector<uint16_t>{word}));
    expect_changes_within({{0x0048, 0x004B}, {kEntries, kEntries + 9}, {kData, kData + 1},
                           {0x10000 + (kPeriodCellCopy & 0xFFFF), 0x10000 + (kPeriodCellCopy & 0xFFFF) + 1}});
  }
}

// Draw and erase: bit 15 of the team's control word picks the position
// ($5865 with copy offset $CA, or $5868 with $D0); the draw does nothing
// while the panel sequence runs, the erase always runs. X and Y come back
// as they went in.
TEST_F(StatusCellsTest, MarkersAtTheTeamsPosition) {
  struct Row {
    const char *what;
    bool erase;
    uint16_t page, control, hold;
    bool drawn;
    uint16_t vram, copy;
  };
  const Row rows[] = {
      {"team 1 left", false, kTeam1Page, 0x7FFF, 0, true, kMarkerVramLeft, 0x00CA},
      {"team 2 right", false, kTeam2Page, 0x8000, 0, true, kMarkerVramRight, 0x00D0},
      {"held", false, kTeam1Page, 0x0000, 0x0001, false, 0, 0},
      {"held, high byte", false, kTeam2Page, 0x8000, 0x0100, false, 0, 0},
      {"erase left", true, kTeam2Page, 0x0004, 0, true, kMarkerVramLeft, 0x00CA},
      {"erase right, held", true, kTeam1Page, 0xFFFF, 1, true, kMarkerVramRight, 0x00D0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    set16(r.page + 0xA4, r.control);
    set16(0x15B4, r.hold);
    cpu->x = r.page;
    cpu->y = 0x1357;
    snapshot();
    ASSERT_EQ(call_long(r.erase ? CODE_A4954B_M0X0 : CODE_A49519_M0X0), 0u);
    EXPECT_EQ(cpu->x, r.page);
    EXPECT_EQ(cpu->y, 0x1357);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_TRUE(bridges.empty());
    if (!r.drawn) {
      EXPECT_TRUE(changes().empty());
      continue;
    }
    const uint16_t w1 = r.erase ? 0 : kMarkerTile1, w2 = r.erase ? 0 : kMarkerTile2;
    const auto e = queue_view::entries(*this);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].vram, r.vram);
    EXPECT_EQ(e[0].words, (std::vector<uint16_t>{w1, w2}));
    EXPECT_EQ(w16(kCopy + r.copy), w1);
    EXPECT_EQ(w16(kCopy + r.copy + 2), w2);
    expect_changes_within({{0x0048, 0x004B}, {kEntries, kEntries + 9}, {kData, kData + 3},
                           {kCopy + r.copy, kCopy + r.copy + 3}});
  }
}

// The position alone: the entry is opened, A says which position, Y holds
// the VRAM address.
TEST_F(StatusCellsTest, PositionOpensTheEntry) {
  for (uint16_t control : {(uint16_t)0x0000, (uint16_t)0x8000}) {
    SetUp();
    set16(kTeam2Page + 0xA4, control);
    cpu->x = kTeam2Page;
    ASSERT_EQ(call_near(bank_24_9589_M0X0), 0u);
    EXPECT_EQ(cpu->a, control ? 2 : 0);
    EXPECT_EQ(cpu->y, control ? kMarkerVramRight : kMarkerVramLeft);
    EXPECT_EQ(w16(0x0048), kEntries + 10);
    EXPECT_EQ(w16(kEntries + 4), cpu->y);
  }
}

// The clear writes the four copy cells of both positions and leaves the
// cell between them, VRAM and the queue alone.
TEST_F(StatusCellsTest, CopyClearLeavesTheMiddleCell) {
  snapshot();
  ASSERT_EQ(call_long(CODE_A49575_M0X0), 0u);
  for (uint32_t cell : kMarkerCopyCells) EXPECT_EQ(w16(0x10000 + (cell & 0xFFFF)), 0);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_TRUE(writes().empty());
  expect_changes_within({{kCopy + 0xCA, kCopy + 0xCD}, {kCopy + 0xD0, kCopy + 0xD3}});
}

// With an 8-bit index both rows never reach the rows routine: LDY #$00,
// ORA $3C22, STX $A4,Y, LDY #$00, ASL $3C22 (16 bits: the write-back high
// byte first), STX $A4,Y.
TEST_F(StatusCellsTest, NarrowBothRowsTouchTheOperandBytes) {
  native(0, 1);
  reg_value[0x3C22 - 0x2000] = 0x81;
  reg_value[0x3C23 - 0x2000] = 0x40;
  cpu->a = 0x0100;
  cpu->x = 0x5C;
  snapshot();
  ASSERT_EQ(call_long(CODE_A495A9_M0X1), 0u);
  EXPECT_EQ(cpu->a, 0x4181);
  EXPECT_EQ(cpu->y, 0);
  EXPECT_EQ(w8(0x00A4), 0x5C);
  EXPECT_EQ(writes_in(0x3C22, 0x3C23),
            (std::vector<RegAccess>{{'w', 0x3C23, 0x81}, {'w', 0x3C22, 0x02}}));
  EXPECT_TRUE(bridges.empty());
  expect_changes_within({{0x00A4, 0x00A4}});
}

// The 8-bit variants: the period indicator and the clear hand over after
// their first instruction; the marker routines push Y and X and reach the
// position, which hands itself over at its entry.
TEST_F(StatusCellsTest, NarrowVariantsHandOver) {
  struct Row {
    const char *what;
    RecompFn fn;
    bool near;
    uint32_t hand_over;
    uint16_t stacked;  // bytes pushed before the hand-over
  };
  const Row rows[] = {{"period", CODE_A493A3_M1X1, false, 0xA493A8, 0},
                      {"clear", CODE_A49575_M1X1, false, 0xA49577, 0},
                      {"draw", CODE_A49519_M1X1, false, 0xA49589, 4},
                      {"erase", CODE_A4954B_M1X1, false, 0xA49589, 4},
                      {"position", bank_24_9589_M1X1, true, 0xA49589, 0}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    native(1, 1);
    set16(0x15B4, 0x0100);  // the byte test sees 0
    cpu->x = 0x0E;
    cpu->y = 0x0D;
    ASSERT_EQ(r.near ? call_near(r.fn) : call_long(r.fn), 0u);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.front().kind, 'e');
    EXPECT_EQ(bridges.front().target, r.hand_over);
    EXPECT_EQ(bridges.front().s, (uint16_t)(kStartS - (r.near ? 2 : 3) - r.stacked));
    EXPECT_EQ(w16(0x0048), kEntries);
  }
}

}  // namespace
