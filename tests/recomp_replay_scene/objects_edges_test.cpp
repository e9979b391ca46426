// The extra objects, the pre-match scene and the team flags on the
// canary-WRAM fixture: what a refresh copies, queues and keeps for each
// state of a record and its followed object, the tile entry's source and
// VRAM address; the animation step's countdown and the order of its
// figures; the set-up's words; the away and second-colour bits for home
// teams of either side or neither and the bits they leave alone.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/replay_scene/replay_scene.h"
#include "tests/recomp_replay_scene/replay_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace replay_cart;

class SceneObjectsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    replay_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The team colour set-up runs natively: its tables, and the words it reads.
    colours_cart::put_colours([this](uint32_t at, std::initializer_list<uint8_t> b) { rom_put(at, b); });
    colours_cart::put_team_words([this](uint32_t at, uint16_t v) { set16(at, v); });
    snapshot();
  }
  // Record 3 ($0BD0) as the only linked one.
  void one_record(const Extra &e) {
    Extra all[6] = {};
    all[3] = e;
    put_extras(wram.data(), all);
    snapshot();
  }
};

constexpr uint16_t kRec = 0x0BD0;
constexpr uint16_t kPage = 0x0700;

// ---- Extra objects ---------------------------------------------------------------------------

struct RefreshCase {
  const char *name;
  Extra e;
  bool copies;     // position, height, sprite and off-screen words taken
  bool takes;      // frame (and metasprite) taken
  bool queues;     // one tile entry appended
};
const RefreshCase kRefresh[] = {
    {"unlinked", {0, companion_frame(0), 3, 1, companion_frame(1), 0}, false, false, false},
    {"followed off screen", {kPage, companion_frame(0), 3, 1, companion_frame(1), 0x0002}, true, false, false},
    {"same frame", {kPage, companion_frame(1), 3, 1, companion_frame(1), 0}, true, false, false},
    {"frame without companion", {kPage, companion_frame(0), 3, 1, companion_frame(3), 0}, true, true, false},
    {"new frame", {kPage, companion_frame(0), 3, 1, companion_frame(6), 0}, true, true, true},
    {"frame cleared to force it", {kPage, 0, 3, 1, companion_frame(6), 0}, true, true, true},
};

TEST_F(SceneObjectsTest, RefreshCopiesTakesAndQueuesByTheRecordsState) {
  for (const RefreshCase &t : kRefresh) {
    SCOPED_TRACE(t.name);
    one_record(t.e);
    native(0, 0);
    cpu->d = 0x1234;
    ASSERT_EQ(call_long(CODE_98FB34_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->a, 0);
    const uint16_t link = t.e.link ? t.e.link : kPage;
    if (t.copies) {
      EXPECT_EQ(w16(kRec + 0x08), w16(link + 0x08));
      EXPECT_EQ(w16(kRec + 0x0C), (uint16_t)(w16(link + 0x0C) + 1));
      EXPECT_EQ(w16(kRec + 0x12), (uint16_t)(w16(link + 0x0C) + 1));
      EXPECT_EQ(w16(kRec + 0x10), (uint16_t)(w16(link + 0x10) - 1));
      EXPECT_EQ(w16(kRec + 0x04), w16(link + 0x04));
      EXPECT_EQ(w16(kRec + 0x1E), t.e.followed_off);
    } else {
      EXPECT_TRUE(unchanged(kRec, kRec + 0x2F));
    }
    EXPECT_EQ(w16(kRec + 0x14), t.takes ? t.e.followed_frame : t.e.frame);
    if (t.takes) {
      const int i = (t.e.followed_frame - 0xE000) / 0x10;
      EXPECT_EQ(w16(kRec + 0x00), companion_metasprite(i));
    } else {
      EXPECT_TRUE(unchanged(kRec, kRec + 1));
    }
    EXPECT_EQ(w16(0x0048), t.queues ? kQueue + 10 : kQueue);
    if (!t.queues) {
      EXPECT_TRUE(unchanged(0x3200, 0x3209));
    }
    for (uint16_t r : kRecords)
      if (r != kRec) {
        EXPECT_TRUE(unchanged(r, r + 0x2F));
      }
  }
}

struct TileCase {
  const char *name;
  int frame;        // companion frame: tile number frame + 1, or 0 for frame 5
  uint16_t set, slot;
};
const TileCase kTiles[] = {
    {"tile 7 of set 1 in slot 1", 6, 3, 1},
    {"tile 1 of set 0 in slot 2", 0, 0, 2},
    {"tile 0 of set 2 in slot 2", 5, 6, 2},
    {"tile 3 of set 3 in slot 15", 2, 9, 15},
};

TEST_F(SceneObjectsTest, TileEntryTakesItsSourceFromTheSetAndItsPlaceFromTheSlot) {
  for (const TileCase &t : kTiles) {
    SCOPED_TRACE(t.name);
    one_record({kPage, 0, t.set, t.slot, companion_frame(t.frame), 0});
    native(0, 0);
    ASSERT_EQ(call_long(CODE_98FB34_M0X0), 0u);
    const uint32_t start = graphics_start(t.set / 3);
    const uint8_t n = companion_tile(t.frame);
    // (n - 1) * 32 with the carry of the fifth shift: tile 0 gives $FFE0 + 1.
    const uint16_t source = n ? (uint16_t)(start + (n - 1) * 32) : (uint16_t)(start + 0xFFE0 + 1);
    EXPECT_EQ(w8(kQueue + 0), 0x80);
    EXPECT_EQ(w8(kQueue + 1), (uint8_t)(start >> 16));
    EXPECT_EQ(w16(kQueue + 2), 0x1801);
    EXPECT_EQ(w16(kQueue + 4), (uint16_t)(0x6000 + 16 * t.slot));
    EXPECT_EQ(w16(kQueue + 6), source);
    EXPECT_EQ(w16(kQueue + 8), 0x0020);
    EXPECT_EQ(w16(0x0048), kQueue + 10);
    EXPECT_EQ(w16(0x000C), 16 * t.slot);
  }
}

TEST_F(SceneObjectsTest, RefreshOfOneTestsTheOffScreenWordBeforeTheBody) {
  for (uint16_t off : {0x0000, 0x0003}) {
    SCOPED_TRACE(off);
    one_record({kPage, companion_frame(0), 3, 1, companion_frame(6), off});
    set16(kRec + 0x08, 0x7777);
    native(0, 0);
    cpu->d = kRec;
    cpu->y = kPage;
    ASSERT_EQ(call_long(CODE_98FB7B_M0X0), 0u);
    EXPECT_EQ(cpu->d, kRec);
    EXPECT_EQ(w16(kRec + 0x1E), off);
    // Off screen: the one-record entry stores the word and stops; the
    // position words stay as they were.
    EXPECT_EQ(w16(kRec + 0x08) == w16(kPage + 0x08), off == 0);
    EXPECT_EQ(w16(0x0048), off ? kQueue : kQueue + 10);
  }
}

// ---- Pre-match scene -----------------------------------------------------------------------------

class PrematchSceneTest : public SceneObjectsTest {
 protected:
  std::vector<uint16_t> advanced;  // D at each entry of the animation advance
  void watch_advances() {
    on_block = [this](uint32_t site) {
      if (site == 0x04E894) advanced.push_back(cpu->d);
    };
    stop_at_block(0xFFFFFFFF);
  }
  void figures() {
    put_animated(wram.data(), 0x0500, 2, 0x04);
    put_animated(wram.data(), 0x1000, 5, 0x06);
    for (uint16_t page : {0x0500, 0x1000}) {
      set16(page + 0x16, 1);
      set16(page + 0x18, 0x8000 | anim_cart::kTimeList);
      set16(page + 0x1A, 0);
      set16(page + 0x1C, anim_cart::kRecord);
    }
    set16(0x11E2, 3);
    set16(0x0048, kQueue);
    set16(0x14E4, 0);
  }
};

struct CountdownCase {
  uint16_t before, after;
  bool advances;
};
const CountdownCase kCountdowns[] = {
    {42, 41, true}, {1, 0, true}, {0, 0xFFFF, false}, {0xFFFF, 0xFFFE, false}, {0x8000, 0x7FFF, true},
};

TEST_F(PrematchSceneTest, StepAdvancesFigureOneThenTwoWhileTheCountdownIsNotNegative) {
  for (const CountdownCase &t : kCountdowns) {
    SCOPED_TRACE(t.before);
    figures();
    set16(0x053E, t.before);
    set16(0x11E0, 2);
    advanced.clear();
    watch_advances();
    native(0, 0);
    cpu->d = 0x0300;
    ASSERT_EQ(call_long(CODE_98FB18_M0X0), 0u);
    EXPECT_EQ(w16(0x053E), t.after);
    EXPECT_EQ(advanced, t.advances ? (std::vector<uint16_t>{0x0500, 0x1000}) : std::vector<uint16_t>{});
    EXPECT_EQ(cpu->d, 0);
    EXPECT_LE(w16(0x11E0), 3);  // counted from 0 this frame, within the limit of 3
    if (!t.advances) {
      EXPECT_EQ(w16(0x11E0), 0);
    }
  }
}

TEST_F(PrematchSceneTest, SetUpWritesTheSceneAndEndsWithDZero) {
  figures();
  set16(0x0100, 0);
  set16(0x1F00, 0);
  set16(0x04D0, 0x7777);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_98FA90_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0);
  const struct {
    uint16_t at, value;
  } words[] = {
      {0x00C0, 0},      {0x00C2, 0},      {0x11E2, 3},      {0x14E4, 0},      {0x04A2, 0x0C00}, {0x04D0, 0},
      {0x04A8, 0x0088}, {0x04AC, 0x0058}, {0x04BE, 0},      {0x04A0, 0xE11B}, {0x053E, 0x002A}, {0x0502, 0x0100},
      {0x0508, 0x0068}, {0x1002, 0x0308}, {0x1008, 0x00A8}, {0x102E, 0x0004}, {0x051E, 0},      {0x101E, 0},
      {0x050C, 0x0066}, {0x0512, 0x0066}, {0x100C, 0x0066}, {0x1012, 0x0066},
  };
  for (const auto &wd : words) EXPECT_EQ(w16(wd.at), wd.value) << std::hex << wd.at;
  // Both figures started on the sequence and record of the scene.
  for (uint16_t page : {0x0500, 0x1000}) {
    EXPECT_EQ(w16(page + 0x18), kFigureTimes);
    EXPECT_EQ(w16(page + 0x1C), kFigureRecord);
  }
  // The two colour routines of bank $8B run natively; of them only the
  // line-up colour steps and the option colour block call the interpreter.
  std::vector<uint32_t> calls;
  for (const BridgeEvent &b : bridges)
    if (b.kind == 'c') calls.push_back(b.target);
  EXPECT_EQ(calls, (std::vector<uint32_t>{0x8BD110, 0x8BD110, 0x8BD0F6}));
  // The option record by $1E58 reached its selector.
  EXPECT_EQ(w16(colours_cart::dest(0x1C)), colours_cart::scene_record(0));
}

TEST_F(PrematchSceneTest, PlacementReturnsWithDZeroWhateverItsPage) {
  figures();
  put_animated(wram.data(), 0x0700, 3, 0x08);
  native(0, 0);
  cpu->d = 0x0700;
  ASSERT_EQ(call_long(CODE_98FB00_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(w16(0x070C), 0x0066);
  EXPECT_EQ(w16(0x0712), 0x0066);
  EXPECT_EQ(w16(0x0718), kFigureTimes);
}

// With 8-bit registers the advancing step runs on into the extra objects'
// body with the caller's D and Y: the body's copies land in the caller's
// page from the object Y.
TEST_F(PrematchSceneTest, EightBitStepRunsOnIntoTheExtraObjectBody) {
  figures();
  set16(0x0A3E, 0x0005);
  set16(0x0060 + 0x08, 0x1357);
  set16(0x0060 + 0x1E, 0x0001);  // off screen: the body stops after its copies
  native(1, 1);
  cpu->d = 0x0A00;
  cpu->y = 0x60;
  call_near(CODE_98FB18_M1X1);
  EXPECT_EQ(w8(0x0A3E), 0x04);
  EXPECT_EQ(w8(0x0A08), 0x57);
  EXPECT_EQ(w8(0x0A1E), 0x01);
}

// ---- Home-ground and clash flags --------------------------------------------------------------------

struct FlagCase {
  const char *name;
  uint16_t t1, t2, c1, c2, layout;
  uint16_t want1, want2;
};
// Layout 2's home team is 10; team words 4n and 4n + 2 (numbers 2n and
// 2n + 1) clash.
const FlagCase kFlags[] = {
    {"neither at home, demonstration's words, clash", 20, 21, 0x8002, 0x0002, 2, 0x8002, 0x001A},
    {"neither at home keeps both away bits", 20, 24, 0x8003, 0x0003, 2, 0x8003, 0x0003},
    {"both the home team", 10, 10, 0x8002, 0x0002, 2, 0x8002, 0x001B},
    {"different clash bytes clear bits 3-4", 10, 14, 0x801A, 0x001A, 2, 0x8002, 0x0003},
    {"team 2 at home, team 1 away changes", 11, 10, 0x8002, 0x0002, 2, 0x801B, 0x0002},
    {"other bits kept", 20, 24, 0xFFFF, 0xFFFF, 2, 0xFFE7, 0xFFE7},
};

TEST_F(SceneObjectsTest, HomeAndClashFlagsByTheLayoutsHomeTeam) {
  for (const FlagCase &t : kFlags) {
    SCOPED_TRACE(t.name);
    set16(0x0DA0, t.t1);
    set16(0x0EA0, t.t2);
    set16(0x0DA4, t.c1);
    set16(0x0EA4, t.c2);
    set16(0x0086, t.layout);
    snapshot();
    native(0, 0);
    ASSERT_EQ(call_long(CODE_98FA2D_M0X0), 0u);
    EXPECT_EQ(w16(0x0DA4), t.want1);
    EXPECT_EQ(w16(0x0EA4), t.want2);
    EXPECT_EQ(w16(0x0000), clash_byte(t.t1 / 2));
    expect_changes_within({{0x0000, 0x0001}, {0x0DA4, 0x0DA5}, {0x0EA4, 0x0EA5}});
  }
}

TEST_F(SceneObjectsTest, ClashFlagsAloneKeepTheCallersAwayBits) {
  // The match-situation set-up's words: team 2 changes on a clash.
  set16(0x0DA0, 30);
  set16(0x0EA0, 31);
  set16(0x0DA4, 0x0000);
  set16(0x0EA4, 0x8003);
  set16(0x0086, 4);  // home team 14: not consulted here
  native(0, 0);
  ASSERT_EQ(call_long(CODE_98FA53_M0X0), 0u);
  EXPECT_EQ(w16(0x0DA4), 0x0000);
  EXPECT_EQ(w16(0x0EA4), 0x801B);
}

}  // namespace
