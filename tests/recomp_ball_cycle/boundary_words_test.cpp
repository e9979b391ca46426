// The pitch boundary words on the canary-WRAM fixture: the four goal limits
// follow the base layout's table entries, the middle and back-net words the
// pitch size, including the wrap of a very long pitch and its carry.
#include <gtest/gtest.h>

#include "recomp/ball_update/ball_cycle.h"
#include "tests/recomp_ball_cycle/cycle_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kLayout = 0x0086, kLength = 0x12A2, kWidth = 0x12A4;
constexpr uint32_t kWords = 0x1C80;  // seven words: four goal limits, middle, outer and inner back net

class BoundaryWordsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    cycle_cart::put_bounds([this](uint32_t at, uint8_t v) { rom_put(at, {v}); });
  }
  void run(uint16_t layout, uint16_t length, uint16_t width) {
    set16(kLayout, layout);
    set16(kLength, length);
    set16(kWidth, width);
    snapshot();
    native(0, 0);
    ASSERT_EQ(call_long(CODE_8386BF_M0X0), 0u);
  }
};

TEST_F(BoundaryWordsTest, WordsFromTheLayoutAndThePitchSize) {
  struct Row {
    uint16_t layout, length, width;
    uint16_t mid, outer, inner;
  };
  const Row rows[] = {
      {0, 1792, 576, 288, 1864, 1848},
      {5, 1792, 577, 288, 1864, 1848},   // an odd width loses its low bit
      {7, 65479, 2, 1, 15, 65535},        // the last length without a carry: +56 is $FFFF
      {2, 65480, 0xFFFF, 0x7FFF, 17, 0},  // the first sum wraps to 0 and its carry goes in
      {3, 65500, 1, 0, 37, 20},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.length);
    run(r.layout, r.length, r.width);
    for (int t = 0; t < 4; t++) EXPECT_EQ(w16(kWords + 2 * t), cycle_cart::boundary(t, r.layout)) << "table " << t;
    EXPECT_EQ(w16(kWords + 8), r.mid);
    EXPECT_EQ(w16(kWords + 10), r.outer);
    EXPECT_EQ(w16(kWords + 12), r.inner);
    EXPECT_EQ(cpu->a, r.outer);
    EXPECT_EQ(cpu->y, r.layout * 2);
    expect_changes_within({{kWords, kWords + 13}});
  }
}

// The words are set only when the routine runs: a later change of the
// layout leaves them as they are until the next kick-off.
TEST_F(BoundaryWordsTest, LayoutChangeWaitsForTheNextRun) {
  run(1, 1792, 576);
  set16(kLayout, 6);
  EXPECT_EQ(w16(kWords), cycle_cart::boundary(0, 1));
  run(6, 1792, 576);
  EXPECT_EQ(w16(kWords), cycle_cart::boundary(0, 6));
}

}  // namespace
