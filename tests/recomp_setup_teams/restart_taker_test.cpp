// The restart taker on the canary-WRAM fixture: the kick-off taker by the
// formation table, the restart taker from the taker bytes, the search for
// an active page (and where it does not stop) and the two starting
// actions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "recomp/match_setup/setup_teams.h"
#include "tests/recomp_setup_teams/setup_cart.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kActionSetterSite = 0x048544;  // the action setter's entry block (native)

class RestartTakerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    setup_scene::put_set_tables([this](uint32_t at, uint8_t b) { rom_put(at, {b}); });
    // The action setter (another package, native) is seen at its entry
    // block with the page and the action.
    stop_at_block(0x7FFFFF);  // a block never reached
    on_block = [this](uint32_t site) {
      if (site == kActionSetterSite) actions.push_back({cpu->d, cpu->a});
    };
  }
  // Both sides of eleven, team 1 in formation 3 (outfield index 7) and
  // team 2 in formation 14 (index 5), the taker bytes, the restart kind and
  // the page passed in $11E8; `inactive` pages get a zero +$30 word.
  void scene(uint16_t control1, uint16_t control2, uint16_t kind, uint16_t passed,
             std::initializer_list<uint16_t> inactive = {}) {
    native(0, 0);
    setup_scene::team_record(wram.data(), 0x0D00, 3, control1, 3, 0, 0);
    setup_scene::team_record(wram.data(), 0x0E00, 7, control2, 14, 0, 0);
    setup_scene::eleven(wram.data(), 0x0500);
    setup_scene::eleven(wram.data(), 0x1000);
    for (uint16_t p = 0x0500; p <= 0x1A00; p += 0x100) set16(p + 0x9A, p < 0x1000 ? 0x0D00 : 0x0E00);
    wram[0x0DFE] = 3;
    wram[0x0DFF] = 9;
    wram[0x0EFE] = 10;
    wram[0x0EFF] = 1;
    set16(0x00C2, kind);
    set16(0x11E8, passed);
    set16(0x00A6, 0x0123);
    for (uint16_t p : inactive) set16(p + 0x30, 0x0000);
    actions.clear();
    snapshot();
  }
  struct Action {
    uint16_t d, a;
  };
  std::vector<Action> actions;
};

// The kick-off taker: the side whose control word has bit 2, the outfield
// index from the table by its formation, then the nearest active page at
// or below it (the goalkeeper's at the latest).
TEST_F(RestartTakerTest, KickoffTakerByFormation) {
  struct Row {
    const char *what;
    uint16_t control1, control2;
    std::vector<uint16_t> inactive;
    uint16_t taker;
  };
  const Row rows[] = {
      {"team 1, formation 3: index 7", 0x0004, 0x0000, {}, 0x0D00},
      {"team 2, formation 14: index 5", 0x0000, 0x0004, {}, 0x1600},
      {"team 2 with both bits: team 1 first", 0x0004, 0x0004, {}, 0x0D00},
      {"taker page inactive: the page below", 0x0000, 0x0004, {0x1600}, 0x1500},
      {"all outfield pages below inactive: the keeper", 0x0004, 0x0000,
       {0x0D00, 0x0C00, 0x0B00, 0x0A00, 0x0900, 0x0800, 0x0700, 0x0600}, 0x0500},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(r.control1, r.control2, 0, 0);
    for (uint16_t p : r.inactive) set16(p + 0x30, 0x0000);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C504_M0X0), 0u);
    EXPECT_EQ(w16(0x00A6), r.taker);
    EXPECT_EQ(cpu->y, r.taker);
    expect_changes_within({{0x00A6, 0x00A7}});
  }
}

// The restart taker: for kind 5 and 2 the side's 1-based taker byte picks
// the page; then an inactive page gives way to the side's highest active
// page. $11E8 = 0 writes nothing.
TEST_F(RestartTakerTest, RestartTakerFromTheTakerBytes) {
  struct Row {
    const char *what;
    uint16_t kind, passed;
    std::vector<uint16_t> inactive;
    uint16_t taker;  // 0: nothing written
  };
  const Row rows[] = {
      {"kind 5, team 1 byte 3", 5, 0x0A00, {}, 0x0800},
      {"kind 2, team 1 byte 9", 2, 0x0500, {}, 0x0E00},
      {"kind 5, team 2 byte 10", 5, 0x1000, {}, 0x1A00},
      {"kind 2, team 2 byte 1: the first outfield page", 2, 0x1300, {}, 0x1100},
      {"kind 2, the taker inactive: team 1's highest", 2, 0x0700, {0x0E00}, 0x0F00},
      {"kind 5, the taker and the top inactive", 5, 0x1200, {0x1A00, 0x1900}, 0x1800},
      {"kind 4, the page active: kept", 4, 0x0800, {}, 0x0800},
      {"kind 4, the page inactive: the side's highest", 4, 0x1400, {0x1400, 0x1A00}, 0x1900},
      {"kind 4, team 1's top page inactive", 4, 0x0F00, {0x0F00}, 0x0E00},
      {"no page", 5, 0x0000, {}, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0, 0, r.kind, r.passed, {});
    for (uint16_t p : r.inactive) set16(p + 0x30, 0x0000);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C532_M0X0), 0u);
    if (r.taker == 0) {
      EXPECT_TRUE(changes().empty());
      continue;
    }
    EXPECT_EQ(w16(0x11E8), r.taker);
    EXPECT_EQ(w16(0x00A6), r.taker);
    expect_changes_within({{0x00A6, 0x00A7}, {0x11E8, 0x11E9}});
  }
}

// The starting actions: the taker gets $03D8 and the nearest active page
// below him $03F0, each with D on that page; D = 0 after. A taker on the
// first outfield page has the goalkeeper as his team-mate.
TEST_F(RestartTakerTest, TakerAndMateGetTheirActions) {
  struct Row {
    const char *what;
    uint16_t taker;
    std::vector<uint16_t> inactive;
    uint16_t mate;
  };
  const Row rows[] = {
      {"the page below", 0x0900, {}, 0x0800},
      {"the page below inactive", 0x0900, {0x0800, 0x0700}, 0x0600},
      {"the first outfield page: the goalkeeper", 0x0600, {}, 0x0500},
      {"team 2's first outfield page", 0x1100, {}, 0x1000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(0, 0, 0, 0, {});
    for (uint16_t p : r.inactive) set16(p + 0x30, 0x0000);
    set16(0x00A6, r.taker);
    ASSERT_EQ(call_long(CODE_83C63A_M0X0), 0u);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].d, r.taker);
    EXPECT_EQ(actions[0].a, 0x03D8);
    EXPECT_EQ(actions[1].d, r.mate);
    EXPECT_EQ(actions[1].a, 0x03F0);
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->a, 0x0000);
  }
}

// Left open by the game: with no active page at or below the start the
// 16-bit search keeps stepping down by $100 past the goalkeeper's page (no
// bound is added; the watchdog bounds the frame). Stopped after a few
// passes.
TEST_F(RestartTakerTest, SearchWithoutAnActivePageStepsPastTheKeeper) {
  scene(0, 0, 0, 0, {0x0700, 0x0600, 0x0500});
  fill(0x0000, 0x04FF, 0x00);
  cpu->y = 0x0700;
  stop_at_block(0x03C529, 5);
  EXPECT_EQ(call_long(CODE_83C524_M0X0), kBailCode);
  EXPECT_EQ(cpu->y, 0x0300) << "four steps down from $0700";
}

// The 8-bit search meets a zero +$30 byte and never changes Y: it loops
// (stopped here on its fourth pass through the entry).
TEST_F(RestartTakerTest, EightBitSearchOnAZeroByteNeverMoves) {
  scene(0, 0, 0, 0);
  native(1, 1);
  set8(0x0070, 0x00);
  set16(0x00A8 + 0x04, 0x1C00);
  cpu->x = 0x04;
  cpu->y = 0x40;
  cpu->a = 0x5A00;
  stop_at_block(0x03C524, 4);
  EXPECT_EQ(call_long(CODE_83C524_M1X1), kBailCode);
  EXPECT_EQ(cpu->y, 0x40);
}

}  // namespace
