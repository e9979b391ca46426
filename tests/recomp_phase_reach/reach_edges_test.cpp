// The edge cases of the reach tests, the offsets, the table pick and the
// hand-over of a holder record, on the canary-WRAM fixture.
#include <gtest/gtest.h>

#include "recomp/match_phase/match_phase.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;
constexpr uint16_t kBox = 0xCF47;

class ReachEdges : public GameFixture {
 protected:
  void page(int m, int x) {
    native(m, x);
    cpu->d = kPage;
    bridges.clear();
  }
  // ReachBox at $81:CF47: x offset/span, y offset/span, height offset/span.
  void box(uint16_t xo, uint16_t xs, uint16_t yo, uint16_t ys) {
    const uint16_t w[6] = {xo, xs, yo, ys, 0, 0};
    for (int i = 0; i < 6; i++) rom_word(0x810000u | (uint16_t)(kBox + 2 * i), w[i]);
  }
  void player(uint16_t x, uint16_t y, uint16_t ox, uint16_t oy) {
    set16(kPage + 0x08, x);
    set16(kPage + 0x0C, y);
    set16(kPage + 0x38, ox);
    set16(kPage + 0x3A, oy);
    set16(kPage + 0x6E, 0x0000);
  }
  void ball(uint16_t x, uint16_t y, uint16_t owner = 0) {
    set16(0x0408, x);
    set16(0x040C, y);
    set16(0x11FA, owner);
  }
};

// base = record offset + player x + offset: without a carry out of the last
// addition the axis admits base - span .. base - 1; with one (a negative
// offset) it admits base - span + 1 .. base. A span of 0 admits nothing.
TEST_F(ReachEdges, AxisEdges) {
  struct Row {
    const char *name;
    uint16_t span, offset, bx;
    bool in;
  } rows[] = {
      {"base - 1", 0x20, 0x0000, 0x010F, true},
      {"base", 0x20, 0x0000, 0x0110, false},
      {"base - span", 0x20, 0x0000, 0x00F0, true},
      {"below base - span", 0x20, 0x0000, 0x00EF, false},
      {"carry: base", 0x20, 0xFFF0, 0x0100, true},
      {"carry: base - span", 0x20, 0xFFF0, 0x00E0, false},
      {"carry: base - span + 1", 0x20, 0xFFF0, 0x00E1, true},
      {"span 0", 0x00, 0x0000, 0x010F, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(0, 0);
    box(0x0010, r.span, 0x0010, 0x0040);
    player(0x0100, 0x0200, r.offset, 0);
    ball(r.bx, 0x0200);
    cpu->y = kBox;
    snapshot();
    EXPECT_EQ(call_long(CODE_85FADE_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c == 0, r.in);
    EXPECT_EQ(w16(kPage + 0x6E), r.in ? 0x0400 : 0x0000);
    expect_changes_within({stack_zone, {kPage + 0x6E, kPage + 0x6F}});
  }
}

// A held ball ($11FA negative) fails every entry and leaves the flags.
TEST_F(ReachEdges, HeldBallFails) {
  for (RecompFn fn : {CODE_85FADE_M0X0, CODE_85FADE_M1X1, CODE_85FAF1_M1X1}) {
    const bool wide = fn == CODE_85FADE_M0X0;
    page(wide ? 0 : 1, wide ? 0 : 1);
    box(0x0010, 0x0020, 0x0010, 0x0020);
    player(0x0100, 0x0200, 0, 0);
    ball(0x0105, 0x0205, 0x8080);
    set16(0x00C0, 0);
    cpu->y = wide ? kBox : 0x47;
    snapshot();
    EXPECT_EQ(call_long(fn), 0u);
    EXPECT_EQ(cpu->flag_c, 1);
    expect_changes_within({stack_zone});
  }
}

// The offsets: code $C0 negates both, code $3C takes the pair 15 (bytes 15
// and 16), byte 8 is the sign-extended height offset.
TEST_F(ReachEdges, Offsets) {
  const uint8_t rec[17] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xF8,
                           0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x85, 0x7F};
  std::vector<uint8_t> bytes(rec, rec + 17);
  rom_put(0x81CEF6, bytes);
  rom_put(0x819623, {0xC0, 0x3C});
  struct Row {
    uint16_t direction, x, y;
  } rows[] = {{0, 0xFFFF, 0xFFFE}, {1, 0xFF85, 0x007F}};
  for (const Row &r : rows) {
    page(0, 0);
    set16(kPage + 0x2E, r.direction);
    cpu->y = 0xCEF6;
    EXPECT_EQ(call_long(CODE_85FA91_M0X0), 0u);
    EXPECT_EQ(w16(kPage + 0x38), r.x);
    EXPECT_EQ(w16(kPage + 0x3A), r.y);
    EXPECT_EQ(w16(kPage + 0x3C), 0xFFF8);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
  }
}

// The hand-over of a record: the holder flag moves, the previous holder's
// +$80 is cleared, and the marker words are swapped below match type 4,
// set to the fixed values from it.
TEST_F(ReachEdges, HandOverMarkers) {
  struct Row {
    const char *name;
    uint16_t type, keep, prev_pick, own_pick;
    uint16_t own_marker, prev_marker;
  } rows[] = {
      {"swap", 1, 0, 0, 0, 0x2222, 0x1111},
      {"fixed, both picked", 4, 0, 8, 8, 0x843F, 0x863F},
      {"fixed, none picked", 5, 0, 0, 0, 0xA13F, 0xA13F},
      {"record keeps its holder", 1, 0x1000, 0, 0, 0x1111, 0x2222},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(0, 0);
    set16(0x1AD0 + 0x0E, r.keep);
    set16(0x1AD0 + 0x2C, 0x0600);
    set16(kPage + 0x6E, 0x0001);
    set16(kPage + 0x5C, 0x1111);
    set16(kPage + 0x6C, r.own_pick);
    set16(0x0600 + 0x6E, 0x0481);
    set16(0x0600 + 0x5C, 0x2222);
    set16(0x0600 + 0x6C, r.prev_pick);
    set16(0x0600 + 0x80, 0x3333);
    // LDA $E8 at $85:FA55 is direct page: with D the player's page the
    // type is read from the page's +$E8, not from $00E8 (given the other
    // class here).
    set16(kPage + 0xE8, r.type);
    set16(0x00E8, r.type < 4 ? 4 : 0);
    cpu->x = 0x1AD0;
    EXPECT_EQ(call_long(CODE_85FA2E_M0X0), 0u);
    EXPECT_EQ(w16(0x0018), 0x1AD0);
    EXPECT_EQ(w16(kPage + 0x5C), r.own_marker);
    EXPECT_EQ(w16(0x0600 + 0x5C), r.prev_marker);
    const bool moved = r.keep == 0;
    EXPECT_EQ(w16(0x1AD0 + 0x2C), moved ? kPage : 0x0600);
    EXPECT_EQ(w16(kPage + 0x6E), moved ? 0x0081 : 0x0001);
    EXPECT_EQ(w16(0x0600 + 0x6E), moved ? 0x0401 : 0x0481);
    EXPECT_EQ(w16(0x0600 + 0x80), moved ? 0x0000 : 0x3333);
  }
}

// The holder scan: the next record of the team's list (the index wraps; a
// list of one takes record 0 and leaves +$D2 alone) stays with its holder
// while every check passes, else it goes to the player in D; a player who
// already holds a record only gets $0088 in $0018. Nothing runs in the
// interpreter.
TEST_F(ReachEdges, HolderScan) {
  constexpr uint16_t kTeam = 0x0D00, kHolder = 0x0600, kList = 0x1F00;
  struct Row {
    const char *name;
    uint16_t count, next, flags, hold, lineup, check, type;
    bool in_box;
    bool kept;  // the record stays with its holder
  } rows[] = {
      {"second record kept", 3, 0, 0x0001, 0, 0, 1, 0, true, true},
      {"index wraps", 3, 2, 0x0001, 0, 0, 1, 3, true, true},
      {"list of one", 1, 0x0005, 0x0001, 0, 0, 1, 0, true, true},
      {"play held", 3, 1, 0x0001, 0x0001, 0, 1, 0, true, false},
      {"holder in the line-up", 3, 1, 0x0001, 0, 0x0100, 1, 0, true, false},
      {"holder's team fails", 3, 1, 0x0001, 0, 0, 0, 0, true, false},
      {"match type 4", 3, 1, 0x0001, 0, 0, 1, 4, true, false},
      {"out of the end-line box", 3, 1, 0x0001, 0, 0, 1, 0, false, false},
      {"already a holder", 3, 1, 0x0081, 0x0001, 0, 1, 0, true, true},
  };
  const uint8_t list[3] = {0x00, 0x30, 0x60};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(0, 0);
    cpu->db = 0x81;
    set16(kPage + 0x9A, kTeam);
    set16(kPage + 0x6E, r.flags);
    set16(kPage + 0x2A, r.in_box ? 0x1400 : 0x0100);  // bit 0 of flags: the end line at the pitch length
    set16(kPage + 0x2C, r.in_box ? 0x0380 : 0x0100);
    set16(kPage + 0x40, 0x7777);
    set16(kTeam + 0xC8, kList);
    set16(kTeam + 0xCA, r.count);
    set16(kTeam + 0xD2, r.next);
    set16(kTeam + 0xA8, r.check);
    for (int i = 0; i < 3; i++) {
      set8(kList + i, list[i]);
      set16(0x1AA0 + list[i] + 0x0E, 0);
      set16(0x1AA0 + list[i] + 0x2C, kHolder);
    }
    set16(kHolder + 0x68, r.lineup);
    set16(kHolder + 0x9A, kTeam);
    set16(0x00C0, r.hold);
    set16(0x00E8, r.type);
    set16(0x0088, 0x1BCD);
    set16(0x12A2, 0x1400);
    set16(0x12D8, 0x0380);
    EXPECT_EQ(call_long(CODE_85F9CE_M0X0), 0u);
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(w16(kPage + 0x42), 0x0000);
    if (r.flags & 0x0080) {
      EXPECT_EQ(w16(0x0018), 0x1BCD);
      EXPECT_EQ(w16(kPage + 0x40), 0x7777);
      EXPECT_EQ(w16(kTeam + 0xD2), r.next);
      continue;
    }
    const uint16_t index = r.count == 1 || r.next + 1 == r.count ? 0 : (uint16_t)(r.next + 1);
    const uint16_t record = (uint16_t)(0x1AA0 + list[index]);
    // +$40 holds the index until the end-line box test puts its line there.
    const bool box_tested = r.hold == 0 && r.lineup == 0 && r.check != 0 && r.type < 4;
    EXPECT_EQ(w16(kPage + 0x40), box_tested ? 0x1400 : index);
    EXPECT_EQ(w16(kTeam + 0xD2), r.count == 1 ? r.next : index);
    EXPECT_EQ(w16(0x0018), record);
    if (r.kept) {
      EXPECT_EQ(cpu->x, record);
    }
    EXPECT_EQ(w16(record + 0x2C), r.kept ? kHolder : kPage);
  }
}

}  // namespace
