// The score panel's row uploads and reveal state on the canary-WRAM
// fixture: what a list step leaves at the end mark and after two rows, the
// map each row queue reads, and the reveal's pace (a step every fourth
// frame, the finish only when both lists have ended, the window shape's
// growth only for kinds whose status list is not number 40).
#include <gtest/gtest.h>

#include <vector>

#include "recomp/score_panel/score_panel.h"
#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace panel_cart;

class PanelRowsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    panel_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void start(uint16_t kind) {
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->db = 0x81;
    set16(0x0040, 0);
    set16(0x0042, 0x2C00);
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    set16(0x15A4, kind);
    for (uint32_t a : {0x15A6u, 0x15AEu, 0x15B0u, 0x15B2u, 0x15B8u, 0x15BAu}) set16(a, 0);
    set16(0x15A0, 4);
    set16(0x15B6, 3);  // as the opening state leaves it
    set16(0x00F2, 0);
  }
  uint16_t queued() const { return (uint16_t)(w16(0x004A) - 0x3600); }  // bytes of row data queued
};

TEST_F(PanelRowsTest, AStatusStepQueuesTwoRowsOrReportsTheEnd) {
  start(0x14);
  cpu->a = 0x0000;  // list 0: two entries
  cpu->y = 0x0008;
  ASSERT_EQ(call_near(bank_0B_B5FE_M0X0), 0u);
  EXPECT_EQ(cpu->a, 1);
  EXPECT_FALSE(cpu->flag_z);
  EXPECT_EQ(w16(0x0018), 0x0010);
  EXPECT_EQ(queued(), 2 * 64);
  EXPECT_EQ(w16(0xFA80 + 0x10000), 1);  // the status map was read
  cpu->a = 0x0000;
  cpu->y = 0x0010;
  ASSERT_EQ(call_near(bank_0B_B5FE_M0X0), 0u);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_TRUE(cpu->flag_z);
  EXPECT_EQ(w16(0x0018), 0x0010);
  EXPECT_EQ(queued(), 2 * 64);
}

TEST_F(PanelRowsTest, APanelStepAdvancesItsOffsetOrSetsBitZero) {
  start(0x14);
  set16(0x15A6, 0x0010);
  ASSERT_EQ(call_near(bank_0B_B662_M0X0), 0u);
  EXPECT_EQ(w16(0x15A6), 0x0018);
  EXPECT_EQ(w16(0x15BC), 0x0018);
  EXPECT_EQ(w16(0x15DE), 0x0018);
  EXPECT_EQ(w16(0xFA80 + 0x10000), 0);  // the panel map was read
  EXPECT_EQ(queued(), 2 * 64);
  ASSERT_EQ(call_near(bank_0B_B662_M0X0), 0u);
  EXPECT_EQ(w16(0x15B0), 1);
  EXPECT_EQ(w16(0x15A6), 0x0018);
  EXPECT_EQ(queued(), 2 * 64);
}

// A row is 32 words of the chosen map from row A on.
TEST_F(PanelRowsTest, ARowCopiesThirtyTwoWordsOfItsMap) {
  for (bool status : {false, true}) {
    SCOPED_TRACE(status);
    start(0x14);
    const uint32_t map = status ? 0x1F280 : 0x1F000;
    for (int i = 0; i < 64; i++) set8(map + 3 * 64 + i, (uint8_t)(i * 7 + status));
    cpu->a = 3;
    cpu->y = 0x6400;
    ASSERT_EQ(call_near(status ? bank_0B_B6AF_M0X0 : bank_0B_B6B5_M0X0), 0u);
    for (int i = 0; i < 64; i++) EXPECT_EQ(w8(0x3600 + i), (uint8_t)(i * 7 + status));
    EXPECT_EQ(w16(0xFA80 + 0x10000), status ? 1 : 0);
    EXPECT_EQ(w16(0x004A), 0x3640);
  }
}

struct RevealCase {
  uint16_t kind;
  int frames;     // calls until the next state
  uint16_t growth;  // $15B2 at the end
};
// Kind 20: three panel entries, two status entries (steps at frames 4, 8,
// 12 and 16, growth at each). Kind 0: one panel entry, its status list is
// number 40 (no growth). Kind 2: no panel rows, its status list ends at
// once: the first step finishes.
const RevealCase kReveals[] = {{0x14, 16, 32}, {0x00, 8, 0}, {0x02, 4, 8}};

TEST_F(PanelRowsTest, TheRevealFinishesOnARowStepWhenBothListsHaveEnded) {
  for (const RevealCase &c : kReveals) {
    SCOPED_TRACE(c.kind);
    start(c.kind);
    int calls = 0;
    while (w16(0x15A0) == 4 && calls < 100) {
      ASSERT_EQ(call_long(bank_0B_B1AF_M0X0), 0u);
      calls++;
    }
    EXPECT_EQ(calls, c.frames);
    EXPECT_EQ(calls % 4, 0);
    EXPECT_EQ(w16(0x15B0), 3);
    EXPECT_EQ(w16(0x15B2), c.growth);
    EXPECT_EQ(w16(0x15B6), display_time(c.kind / 2));
    EXPECT_EQ(w16(0x00F2), 1);
    EXPECT_EQ(w16(0x15BA), std::min<int>(2 * calls, (band_limit(c.kind / 2) - 1) & ~1));
  }
}

// On the second pass the panel rows alone end the reveal.
TEST_F(PanelRowsTest, TheSecondPassSkipsTheStatusRows) {
  start(0x14);
  set16(0x15B8, 1);
  int calls = 0;
  while (w16(0x15A0) == 4 && calls < 100) {
    ASSERT_EQ(call_long(bank_0B_B1AF_M0X0), 0u);
    calls++;
  }
  EXPECT_EQ(calls, 16);
  EXPECT_EQ(w16(0x15B0), 1);
  EXPECT_EQ(w16(0x15AE), 0);
  EXPECT_EQ(w16(0x15B2), 0);
}

}  // namespace
