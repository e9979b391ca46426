// The results screen's figure on the canary-WRAM fixture: what each pair of
// grades places, in which order, and what stays untouched.
#include <vector>

#include "recomp/front_end_mode_screens/front_end_mode_screens.h"
#include "tests/recomp_front_end/results_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class ResultsFigureTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    put_results_cart([&](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); },
                     [](uint32_t) { return false; });
    set16(0x0DA0, 0x0021);
    // The ball's set-up for the screen, $83:9C66, and the animation starts
    // $84:E8A4 and $84:E8AC are native: noted at their entries among the calls.
    on_block = [this](uint32_t site) {
      site &= 0x7FFFFF;
      if (site != 0x039C66 && site != 0x04E8A4 && site != 0x04E8AC) return;
      BridgeEvent e{};
      e.kind = 'n';
      e.target = site;
      bridges.push_back(e);
    };
    stop_at_block(0xFFFFFFFF);
    snapshot();
  }
  // The callees in order: those the interpreter ran, and the native ones.
  std::vector<uint32_t> calls() const {
    std::vector<uint32_t> out;
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'c' || e.kind == 'n') out.push_back(e.target | 0x800000);
    return out;
  }
};

TEST_F(ResultsFigureTest, PlacementByTheGrades) {
  struct Row {
    uint16_t difficulty, points;
    std::vector<uint32_t> calls;  // callees in order (interpreted, and the native ones)
    uint16_t kind, height;
    bool decorations, companion;
    uint16_t x_speed;  // camera x speed, whole pixels: once or three times the table
  };
  const Row rows[] = {
      {2, 3, {0x839C66, 0x84E8A4}, 0x0001, 0xA5A5, false, false, 0x0001},
      {1, 1, {0x839C66, 0x84E8A4}, 0x0001, 0xA5A5, false, false, 0x0001},
      {3, 1, {0x839C66, 0x84E8A4}, 0x0001, 0xA5A5, true, false, 0x0001},
      {3, 3, {0x84E8AC}, 0x000C, 0xFFF4, true, true, 0x0004},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(::testing::Message() << r.difficulty << "/" << r.points);
    fill(0x0500, 0x19FF, kCanary);
    fill(0x19B8, 0x19BF, kCanary);
    set16(0x0DA0, 0x0021);
    set16(0x19C0, r.difficulty);
    set16(0x19C2, r.points);
    bridges.clear();
    snapshot();
    native(0, 0);
    ASSERT_EQ(call_near(bank_0A_BC9C_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(calls(), r.calls);
    EXPECT_EQ(w16(0x055E), r.kind);
    EXPECT_EQ(w16(0x0510), r.height);
    EXPECT_EQ(w16(0x0556), 0x0021) << "team 1's id";
    EXPECT_EQ(w16(0x0508), 0x0040);
    EXPECT_EQ(w16(0x050C), 0x0068);
    EXPECT_EQ(w16(0x0512), 0x0068);
    EXPECT_EQ(w16(0x052E), 0);
    EXPECT_EQ(w16(0x0504), 0xA5A5) << "+$04 keeps its old value";
    for (uint32_t p = 0x0600; p <= 0x1100; p += 0x100) {
      ASSERT_EQ(w16(p + 0x00), 0) << std::hex << p;
      ASSERT_EQ(w16(p + 0x32), 0) << std::hex << p;
      ASSERT_EQ(w16(p + 0x5E), 0) << std::hex << p;
      ASSERT_EQ(w16(p + 0x02), 0xA5A5) << std::hex << p;
    }
    EXPECT_EQ(w16(0x1200), r.decorations ? 0xE865 : 0xA5A5);
    EXPECT_EQ(w16(0x1300), r.decorations ? 0xE7E5 : 0xA5A5);
    EXPECT_EQ(w16(0x1329), r.decorations ? 0xA5A5 : 0xA5A5);
    EXPECT_EQ(w16(0x135E), 0xA5A5) << "the decorations' kind words are not written";
    EXPECT_EQ(w16(0x140C), r.companion ? 0x0068 : 0xA5A5);
    EXPECT_EQ(w16(0x1408), r.companion ? 0x0040 : 0xA5A5);
    EXPECT_EQ(w16(0x1400), r.companion ? 0x2211 : 0xA5A5);
    EXPECT_EQ(w16(0x1404), r.companion ? 0xA5A5 : 0xA5A5) << "the figure's +$04";
    EXPECT_EQ(w16(0x19BA), r.x_speed);
    // Pages from $1500 on stay, but for the net-animation count $16BA that
    // the ball reset of the ball's set-up clears.
    EXPECT_TRUE(unchanged(0x1500, 0x16B9)) << "pages from $1500 on stay";
    EXPECT_TRUE(unchanged(0x16BC, 0x19AF)) << "pages from $1500 on stay";
    EXPECT_EQ(w16(0x16BA), r.calls.front() == 0x839C66 ? 0 : 0xA5A5);
  }
}

}  // namespace
