// The replay player on the canary-WRAM fixture: the play slot's steps and
// where they stop (both wraps, an empty slot, the oldest slot, the player's
// control), the drawn frame's ball fields, the scenery object's side, y and
// layout pair, and the overlay writer's queue entries. The routines of
// other packages run natively (the fade-out, the queue's entries) or, where
// no native body exists (the object drawer), through stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/action_replay/action_replay.h"
#include "tests/recomp_replay_recorder/playback_world.h"
#include "tests/support/game_fixture.h"

namespace {

using playback_world::kBank7F;
using playback_world::at;
using playback_world::Play;

class PlaybackEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    playback_world::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    start();
  }
  void start() {
    native(0, 0);
    cpu->pb = 0x8B;
  }
  uint32_t step() {
    start();
    return call_near(bank_0B_AED2_M0X0);
  }
};

// Where one step of the play slot goes, and whether it ends the replay.
TEST_F(PlaybackEdgesTest, PlaySlotStepsAndStops) {
  struct Row {
    const char *name;
    Play play;
    uint16_t empty_slot;  // a slot cleared after the set-up (0: none)
    uint16_t slot_after;
    bool ends;
  };
  const Row rows[] = {
      {"forward", at(0x0004, 0, 0), 0, 0x0006, false},
      {"forward past $03FE", at(0x03FE, 0, 0, 0x03F0, 0x0008), 0, 0x0000, false},
      {"forward onto the next slot", at(0x000E, 0, 0), 0, 0x000E, true},
      {"forward onto an empty slot", at(0x0004, 0, 0), 0x0006, 0x0004, true},
      {"forward at the end, the player steers", at(0x000E, 0, 1), 0, 0x000E, false},
      {"forward onto an empty slot, the player steers", at(0x0004, 0, 1), 0x0006, 0x0004, false},
      {"backward", at(0x0008, 1, 0), 0, 0x0006, false},
      {"backward past $0000", at(0x0000, 1, 0, 0x03F0, 0x0008), 0, 0x03FE, false},
      {"backward over an empty slot", at(0x0008, 1, 0), 0x0006, 0x0006, false},
      {"backward onto the oldest", at(0x0002, 1, 0), 0, 0x0002, true},
      {"backward onto the oldest, the player steers", at(0x0002, 1, 1), 0, 0x0002, false},
      {"any direction word but 0 is backward", at(0x0008, 0x8000, 0), 0, 0x0006, false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    playback_world::put_play(wram.data(), row.play);
    if (row.empty_slot) set16(kBank7F + row.empty_slot, 0);
    snapshot();
    ASSERT_EQ(step(), 0u);
    EXPECT_EQ(w16(0x18AA), row.slot_after);
    EXPECT_EQ(w16(0x0072), row.ends ? 7 : 6);
    EXPECT_EQ(w16(0x18B6), row.ends ? 0x0040 : 0x0011);
    EXPECT_EQ(w16(0x11A0), row.ends ? 0x0008 : w16(0x11A0));  // the fade-out in palette slot 0
    if (!row.ends) {
      EXPECT_TRUE(unchanged(0x11A0, 0x11AF));
    }
    TearDown();
  }
}

// Played forward from the oldest slot, the automatic replay shows every
// indexed record once and ends after the one before $18A4; backward it
// never shows the oldest again.
TEST_F(PlaybackEdgesTest, ForwardShowsEveryRecordBackwardStopsBeforeTheOldest) {
  playback_world::put_play(wram.data(), at(0x0000, 0, 0, 0x0000, 0x0010));
  std::vector<uint16_t> shown;
  for (int k = 0; k < 10 && w16(0x0072) == 6; k++) {
    shown.push_back(w16(0x18AA));
    ASSERT_EQ(step(), 0u);
  }
  EXPECT_EQ(shown, (std::vector<uint16_t>{0, 2, 4, 6, 8, 10, 12, 14}));
  playback_world::put_play(wram.data(), at(0x0008, 1, 1, 0x0002, 0x0010));
  for (int k = 0; k < 6; k++) ASSERT_EQ(step(), 0u);
  EXPECT_EQ(w16(0x18AA), 0x0004);
}

// The drawn frame: the record's camera to the streamer, the ball block into
// the ball's page (y twice, the byte +$1C with a zero high byte), the second
// ball object's words, and the link and last-block words for the drawer.
TEST_F(PlaybackEdgesTest, DrawnFrameFillsTheBallAndTheDrawerArguments) {
  playback_world::put_play(wram.data(), at(0x0006, 0, 0));
  const uint16_t p = w16(kBank7F + 0x0006);
  set8(kBank7F + p + 12, 0x9C);  // the byte +12; the link word's low byte after it is not 0
  ASSERT_NE(w8(kBank7F + p + 13), 0);
  // The drawer is native: its entry block shows its arguments and the
  // ball words as the frame left them, before the drawer places the
  // recorded players.
  uint16_t drawer_a = 0, drawer_y = 0;
  std::vector<uint8_t> at_drawer;
  on_block = [&](uint32_t site) {
    if (site != 0x18F24C) return;
    drawer_a = cpu->a;
    drawer_y = cpu->y;
    at_drawer = wram;
  };
  stop_at_block(0xFFFFFFFF);
  start();
  ASSERT_EQ(call_near(bank_0B_AE80_M0X0), 0u);
  ASSERT_FALSE(at_drawer.empty());
  auto d16 = [&](uint32_t off) { return (uint16_t)(at_drawer[off] | at_drawer[off + 1] << 8); };
  EXPECT_EQ(d16(kBank7F + 0xFF98), w16(kBank7F + p));
  EXPECT_EQ(d16(kBank7F + 0xFF9A), w16(kBank7F + p + 2));
  EXPECT_EQ(d16(0x0442), w16(kBank7F + p + 4));
  EXPECT_EQ(d16(0x0408), w16(kBank7F + p + 6));
  EXPECT_EQ(d16(0x040C), w16(kBank7F + p + 8));
  EXPECT_EQ(d16(0x0412), w16(kBank7F + p + 8));
  EXPECT_EQ(d16(0x041C), 0x009C);
  EXPECT_EQ(d16(0x1BC8), d16(0x0408));
  EXPECT_EQ(d16(0x1BCC), d16(0x040C));
  EXPECT_EQ(d16(0x1BC4), 0xA000);
  EXPECT_EQ(drawer_y, p + 17);
  EXPECT_EQ(drawer_a, p + 23);
  EXPECT_EQ(w16(0x18AA), 0x0006);
}

// The scenery object: the layout's first word below camera x $0380, the
// second from it on; y relative to $01D0 without a clamp; layout 7 reads
// the table's last pair.
TEST_F(PlaybackEdgesTest, SceneryObjectFollowsTheCamerasSide) {
  struct Row {
    uint16_t cx, cy, layout;
    int side;
  };
  for (const Row &r : {Row{0x037F, 0x0100, 2, 0}, Row{0x0380, 0x0100, 2, 1}, Row{0x0000, 0x01D0, 0, 0},
                       Row{0xFFFF, 0x0210, 7, 1}, Row{0x0380, 0x0000, 7, 1}}) {
    SCOPED_TRACE(r.cx);
    SetUp();
    set16(0x13C0, r.cx);
    set16(0x13D0, r.cy);
    set16(0x0086, r.layout);
    snapshot();
    start();
    ASSERT_EQ(call_long(CODE_8BAFBC_M0X0), 0u);
    EXPECT_EQ(w16(0x09D8), (uint16_t)(playback_world::layout_x(r.layout, r.side) - r.cx));
    EXPECT_EQ(w16(0x09DC), (uint16_t)(0x01D0 - r.cy));
    EXPECT_EQ(w16(0x09EE), 0);
    EXPECT_EQ(w16(0x0000), r.side ? 2 : 0);
    EXPECT_EQ(cpu->x, 0x09D0);
    EXPECT_EQ(cpu->y, 4 * r.layout + 2 * r.side);
    expect_changes_within({{0x0000, 0x0001}, {0x09D8, 0x09D9}, {0x09DC, 0x09DD}, {0x09EE, 0x09EF}});
    TearDown();
  }
}

// The overlay writer: one queue entry per row (an empty row too), each tile
// word ORed with the attribute and $2000; $00 ends past the final $FFFF and
// $18 holds the attribute.
TEST_F(PlaybackEdgesTest, OverlayRowsBecomeQueueEntries) {
  struct Row {
    uint16_t list, attribute;
  };
  for (const Row &r : {Row{0xF32D, 0x0400}, Row{0xF380, 0x0000}, Row{0xF390, 0x0400}, Row{0xF365, 0x1C00}}) {
    SCOPED_TRACE(r.list);
    SetUp();
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    start();
    cpu->a = r.attribute;
    cpu->x = r.list;
    ASSERT_EQ(call_near(bank_0B_AFF6_M0X0), 0u);
    const playback_world::List *list = nullptr;
    for (const auto &l : playback_world::lists())
      if (l.at == r.list) list = &l;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(w16(0x0048), 0x3200 + 10 * list->rows.size());
    uint16_t data = 0x3600;
    for (size_t k = 0; k < list->rows.size(); k++) {
      const uint32_t e = 0x3200 + 10 * (uint32_t)k;
      const std::vector<uint16_t> &row = list->rows[k];
      EXPECT_EQ(w16(e + 4), row[0]);
      EXPECT_EQ(w16(e + 6), data);
      EXPECT_EQ(w16(e + 8), 2 * (row.size() - 1));
      for (size_t t = 1; t < row.size(); t++, data += 2) EXPECT_EQ(w16(data), row[t] | r.attribute | 0x2000);
    }
    EXPECT_EQ(w16(0x0000), r.list + playback_world::list_bytes(*list).size());
    EXPECT_EQ(w16(0x0018), r.attribute);
    TearDown();
  }
}

// Taking control: the flag, then five lists with their attributes in order.
TEST_F(PlaybackEdgesTest, TakingControlDrawsEveryIndicator) {
  set16(0x0048, 0x3200);
  set16(0x004A, 0x3600);
  set16(0x18B4, 0);
  ASSERT_EQ(call_near(bank_0B_AE4E_M0X0), 0u);
  EXPECT_EQ(w16(0x18B4), 1);
  const uint16_t firsts[] = {0x5841, 0x5B42, 0x5B62, 0x5B46, 0x5B66, 0x5B4A, 0x5B6A, 0x5B81, 0x5BA1};
  for (int k = 0; k < 9; k++) EXPECT_EQ(w16(0x3200 + 10 * k + 4), firsts[k]);
  // The first tile of each list: $0000 for $F30D and $F32D, $0400 for $F33D and $F355, $0000 for $F365.
  const uint16_t attr[] = {0x0000, 0x0000, 0x0000, 0x0400, 0x0400, 0x0400, 0x0400, 0x0000, 0x0000};
  for (int k = 0; k < 9; k++) EXPECT_EQ(w16(w16(0x3200 + 10 * k + 6)) & 0x0400, attr[k]) << k;
}

}  // namespace
