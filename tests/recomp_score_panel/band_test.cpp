// The score panel's window band, hold state and colour cycle on the
// canary-WRAM fixture: the band table's bytes for a kind and half-height,
// the buffer the toggle picks, the growth up to the kind's limit, the
// closing countdown the hold leaves, and the colour cycle's period, end
// mark and wrap.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/score_panel/score_panel.h"
#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace panel_cart;

class PanelBandTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    panel_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  uint32_t call(RecompFn fn, bool near) {
    cpu->pb = 0x8B;
    cpu->db = 0x81;
    return near ? call_near(fn) : call_long(fn);
  }
  std::vector<uint8_t> table_at(uint32_t off) const {
    return std::vector<uint8_t>(wram.begin() + off, wram.begin() + off + 10);
  }
};

struct BandCase {
  uint16_t kind, half;
  std::vector<uint8_t> table;
};
const BandCase kBands[] = {
    {0x14, 0x00, {0x60, 0xFF, 0x01, 0x00, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0x00}},
    {0x14, 0x10, {0x50, 0xFF, 0x01, 0x20, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0x00}},
    {0x00, 0x10, {0x58, 0xFF, 0x01, 0x20, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0x00}},  // kind 0: centre 104
    {0x02, 0x60, {0x00, 0xFF, 0x01, 0xC0, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0x00}},  // h = c: the table ends at once
    {0x02, 0x1270, {0xF0, 0xFF, 0x01, 0xE0, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0x00}},  // low byte only, wrapping
};

TEST_F(PanelBandTest, TheTableHoldsTheBandAroundItsCentre) {
  for (const BandCase &c : kBands) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " half " << c.half);
    native(0, 0);
    set16(0x15A4, c.kind);
    set16(0x15BA, c.half);
    set8(0xEFE0, 0);
    snapshot();
    ASSERT_EQ(call(bank_0B_B5A8_M0X0, true), 0u);
    EXPECT_EQ(table_at(0xF010), c.table);
    EXPECT_EQ(w8(0xEFE0), 1);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->a, 0xFF01);
    EXPECT_EQ(cpu->x, 0xF010);
    expect_changes_within({{0xEFE0, 0xEFE0}, {0xF010, 0xF019}, {0x0100, 0x01FF}});
  }
}

// The reset builds into $7E:F010 and leaves the toggle at 1; the builds
// after it alternate, and a toggle of 2 picks $7E:EFF0 and becomes 3.
TEST_F(PanelBandTest, BuildsAlternateBetweenTheTwoBuffers) {
  native(0, 0);
  set16(0x15A4, 0x14);
  set16(0x15BA, 0x22);
  set16(0xEFE0, 0x5A5A);
  ASSERT_EQ(call(bank_0B_B59E_M0X0, true), 0u);
  EXPECT_EQ(w16(0xEFE0), 0x0001);
  EXPECT_EQ(w16(0x15BA), 0);
  EXPECT_EQ(w8(0xF013), 0);  // half-height 0: no band lines
  set16(0x15BA, 0x0C);
  ASSERT_EQ(call(bank_0B_B5A8_M0X0, true), 0u);
  EXPECT_EQ(cpu->x, 0xEFF0);
  ASSERT_EQ(call(bank_0B_B5A8_M0X0, true), 0u);
  EXPECT_EQ(cpu->x, 0xF010);
  EXPECT_EQ(table_at(0xEFF0), table_at(0xF010));
  set8(0xEFE0, 2);
  ASSERT_EQ(call(bank_0B_B5A8_M0X0, true), 0u);
  EXPECT_EQ(cpu->x, 0xEFF0);
  EXPECT_EQ(w8(0xEFE0), 3);
}

// The half-height grows by 2 while that stays below the kind's limit.
TEST_F(PanelBandTest, TheBandGrowsUpToTheKindsLimit) {
  for (uint16_t kind : {0x00, 0x02, 0x14}) {
    SCOPED_TRACE(kind);
    native(0, 0);
    set16(0x15A4, kind);
    set16(0x15BA, 0);
    std::vector<uint16_t> seen;
    for (int i = 0; i < 40; i++) {
      ASSERT_EQ(call(bank_0B_B21B_M0X0, true), 0u);
      seen.push_back(w16(0x15BA));
    }
    const uint16_t limit = band_limit(kind / 2);
    const uint16_t top = limit <= 2 ? 0 : (uint16_t)((limit - 1) & ~1);
    EXPECT_EQ(seen.back(), top);
    for (size_t i = 0; i < seen.size(); i++) EXPECT_EQ(seen[i], std::min<uint16_t>(top, (uint16_t)(2 * (i + 1))));
  }
}

// The hold leaves the closing countdown at 4, or 2 for kind 0, and steps
// the colours in its last frame too.
TEST_F(PanelBandTest, TheHoldEndsWithTheClosingCountdown) {
  for (uint16_t kind : {0x00, 0x14}) {
    SCOPED_TRACE(kind);
    native(0, 0);
    set16(0x15A4, kind);
    set16(0x15A0, 5);
    set16(0x15B6, 0);
    set16(0x15BA, 0);
    set16(0x15AA, 0);
    set16(0x15AC, 3);
    set16(0x15A8, 0);
    set16(0x15B0, 3);
    set16(0x15A6, 8);
    set16(0x15AE, 8);
    ASSERT_EQ(call(bank_0B_B22E_M0X0, false), 0u);
    EXPECT_EQ(w16(0x15A0), 6);
    EXPECT_EQ(w16(0x15B6), kind == 0 ? 2 : 4);
    EXPECT_EQ(w16(0x15B0), 0);
    EXPECT_EQ(w16(0x15A6), 0);
    EXPECT_EQ(w16(0x15AE), 0);
    EXPECT_EQ(w16(0x15A8), 2);  // one colour record copied in this last frame
    EXPECT_EQ(w16(0x15AA), 3);
  }
}

// With period P the steps come every P + 1 frame calls; the end mark stops
// them and nothing more is copied; a wrap entry starts the list over within
// the same step.
TEST_F(PanelBandTest, TheColourCycleStepsEveryPeriodPlusOneFrames) {
  for (uint16_t period : {0, 1, 4}) {
    SCOPED_TRACE(period);
    native(0, 0);
    set16(0x15A4, 0x14);  // three records, then the end mark
    cpu->a = period;
    ASSERT_EQ(call(bank_0B_B80A_M0X0, true), 0u);
    EXPECT_EQ(w16(0x15A8), 2);
    std::vector<int> steps;
    for (int f = 1; f <= 4 * (period + 1) + 2; f++) {
      const uint16_t before = w16(0x15A8);
      ASSERT_EQ(call(bank_0B_B815_M0X0, true), 0u);
      if (w16(0x15A8) != before) steps.push_back(f);
    }
    EXPECT_EQ(steps, (std::vector<int>{(int)period + 1, 2 * ((int)period + 1)}));
    EXPECT_EQ(w16(0x15A8), 6);  // resting on the end mark
    for (int i = 0; i < kRecordBytes; i++) EXPECT_EQ(w8(kColourDest + i), colour_byte(4, i));
  }
}

TEST_F(PanelBandTest, AListThatEndsAtOnceCopiesNothing) {
  native(0, 0);
  set16(0x15A4, 0x02);
  set16(0x0040, 0);
  fill(kColourDest, kColourDest + kRecordBytes, 0xEE);
  cpu->a = 0;
  ASSERT_EQ(call(bank_0B_B80A_M0X0, true), 0u);
  EXPECT_EQ(w16(0x15A8), 0);
  EXPECT_EQ(w16(0x0040), 0);  // no upload requested
  EXPECT_TRUE(all_bytes(kColourDest, kColourDest + kRecordBytes, 0xEE));
}

TEST_F(PanelBandTest, AWrapIsConsumedWithinTheStep) {
  native(0, 0);
  set16(0x15A4, 0x00);  // two records, then the wrap
  set16(0x15A8, 4);
  set16(0x15AA, 0);
  set16(0x15AC, 7);
  ASSERT_EQ(call(bank_0B_B815_M0X0, true), 0u);
  EXPECT_EQ(w16(0x15A8), 2);
  EXPECT_EQ(w16(0x15AA), 7);
  for (int i = 0; i < kRecordBytes; i++) EXPECT_EQ(w8(kColourDest + i), colour_byte(0, i));
}

}  // namespace
