// The passes' documented edge cases on the canary-WRAM fixture: the windows
// of the re-basing pass and what it leaves alone, the view-anchored object's
// timer, frame changes and boundary point, the ball-in-pitch answers, and
// the card routines' marks, position answers and leniency bits.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_passes/match_passes.h"
#include "tests/recomp_match_passes_a/passes_world.h"
#include "tests/support/game_fixture.h"

namespace {

class PassesEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->a = 0x1234;
    cpu->x = 0x4321;
    cpu->y = 0x5678;
  }
  // Runs `fn` on the world `w` was given (WRAM bytes taken from a copy).
  void load(const std::vector<uint8_t> &w) {
    for (uint32_t k = 0; k < 0x2000; k++) set8(k, w[k]);
    snapshot();
  }
  static std::vector<uint8_t> canary() { return std::vector<uint8_t>(0x20000, kCanary); }
};

// ---- The re-basing pass ----------------------------------------------------------------

// One record placed so that the step lands it on (x, y); the flag the pass
// leaves for each group's window.
TEST_F(PassesEdgesTest, RebaseWindowsByGroup) {
  struct Row {
    uint16_t base, x, y, flag;
  } rows[] = {
      // players: -32 <= x, y <= 287
      {0x0500, 0x011F, 0x0000, 0}, {0x0600, 0x0120, 0x0000, 1}, {0x0700, 0xFFE0, 0xFFE0, 0},
      {0x0800, 0xFFDF, 0x0000, 1}, {0x0900, 0x0000, 0x011F, 0}, {0x0A00, 0x0000, 0x0120, 1},
      {0x0B00, 0x0000, 0xFFDF, 1}, {0x1A00, 0x0120, 0x0120, 1},
      // secondary objects: the players' window
      {0x04A0, 0xFFE0, 0x011F, 0}, {0x05A0, 0x0000, 0xFFDF, 1},
      // page-top objects: -64 <= x <= 319, 0 <= y <= 319
      {0x08A0, 0xFFC0, 0x0000, 0}, {0x08D0, 0x013F, 0x013F, 0}, {0x09A0, 0xFFBF, 0x0000, 1},
      {0x09D0, 0x0140, 0x0000, 1},
      // work records: x as the players, y as the page tops
      {0x1AA0, 0xFFE0, 0x0000, 0}, {0x1AD0, 0x0000, 0xFFFF, 1}, {0x1B00, 0x011F, 0x013F, 0},
      {0x1B30, 0x0120, 0x0000, 1}, {0x1C50, 0x0000, 0x0140, 1},
  };
  std::vector<uint8_t> w = canary();
  const uint16_t dx = 0xFFF3, dy = 0x0009;
  passes_world::rebase_world(w.data(), dx, dy, 0x3FFF);
  for (const Row &r : rows) {
    put16(w.data(), r.base + 0x08, (uint16_t)(r.x - dx));
    put16(w.data(), r.base + 0x0C, (uint16_t)(r.y - dy));
  }
  put16(w.data(), 0x08D0 + 0x0C, (uint16_t)(0x013F - dy));
  load(w);
  ASSERT_EQ(call_long(CODE_83CFBD_M0X0), 0u);
  for (const Row &r : rows) {
    SCOPED_TRACE(r.base);
    EXPECT_EQ(w16(r.base + 0x08), r.x);
    EXPECT_EQ(w16(r.base + 0x0C), r.y);
    EXPECT_EQ(w16(r.base + 0x1E), r.flag);
    if (r.base < 0x1AA0) {
      EXPECT_EQ(w16(r.base + 0x12), r.y);
    }
  }
  EXPECT_EQ(w16(0x1AA0 + 0x12), 0x5A5A) << "work records get no y copy";
  EXPECT_EQ(w16(0x0098), (uint16_t)(0x0123 - dx));
  EXPECT_EQ(w16(0x009A), (uint16_t)(0x0045 - dy));
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->x, 0x4321);
  EXPECT_EQ(cpu->y, 0x5678);
}

// Records not in use keep their position and old flag; only the integer
// words move; the projection of every moved record is unchanged.
TEST_F(PassesEdgesTest, RebaseLeavesUnusedRecordsAndKeepsPitchCoordinates) {
  std::vector<uint8_t> w = canary();
  passes_world::rebase_world(w.data(), 0x0011, 0xFFEE, 0x0005);  // page tops 0 and 2, no work record
  load(w);
  const uint16_t ox = w16(0x0098), oy = w16(0x009A);
  std::vector<uint16_t> moved = {0x0400, 0x0500, 0x0F00, 0x1A00, 0x04A0, 0x07A0, 0x08A0, 0x09A0};
  std::vector<std::pair<uint16_t, uint16_t>> pitch;
  for (uint16_t b : moved) {
    const uint16_t y = (uint16_t)(oy + w16(b + 0x0C));
    pitch.push_back({(uint16_t)(ox + w16(b + 0x08) - y), y});
  }
  ASSERT_EQ(call_long(CODE_83CFBD_M0X0), 0u);
  for (size_t k = 0; k < moved.size(); k++) {
    const uint16_t b = moved[k];
    const uint16_t y = (uint16_t)(w16(0x009A) + w16(b + 0x0C));
    EXPECT_EQ(y, pitch[k].second) << b;
    EXPECT_EQ((uint16_t)(w16(0x0098) + w16(b + 0x08) - y), pitch[k].first) << b;
  }
  for (uint16_t b : {0x08D0, 0x09D0, 0x1AA0, 0x1B90, 0x1C50}) {
    EXPECT_TRUE(unchanged(b, b + 0x2F)) << b;
  }
  // Fractions, velocities and pitch words are not the pass's.
  for (uint16_t b : moved) {
    EXPECT_EQ(w16(b + 0x06), 0x1357);
    EXPECT_EQ(w16(b + 0x0A), 0x2468);
    EXPECT_EQ(w16(b + 0x2A), 0x0111);
  }
}

TEST_F(PassesEdgesTest, RebaseOriginAndPositionsWrap) {
  std::vector<uint8_t> w = canary();
  passes_world::rebase_world(w.data(), 0x0001, 0x0001, 0);
  put16(w.data(), 0x0098, 0x0000);
  put16(w.data(), 0x0508, 0xFFFF);
  load(w);
  ASSERT_EQ(call_long(CODE_83CFBD_M0X0), 0u);
  EXPECT_EQ(w16(0x0098), 0xFFFF);
  EXPECT_EQ(w16(0x0508), 0x0000);
}

// The refresh entry clears the step, moves nothing and recomputes copies and flags.
TEST_F(PassesEdgesTest, RefreshMovesNothing) {
  std::vector<uint8_t> w = canary();
  passes_world::rebase_world(w.data(), 0x0040, 0xFF80, 0x3FFF);
  load(w);
  std::vector<uint8_t> was = wram;
  ASSERT_EQ(call_long(CODE_83CFB7_M0X0), 0u);
  EXPECT_EQ(w16(0x00A0), 0);
  EXPECT_EQ(w16(0x00A2), 0);
  EXPECT_EQ(w16(0x0098), 0x0123);
  EXPECT_EQ(w16(0x009A), 0x0045);
  for (uint16_t b : {0x0400, 0x0500, 0x1A00, 0x04A0, 0x08A0, 0x1AA0}) {
    EXPECT_EQ(w16(b + 0x08), (uint16_t)(was[b + 0x08] | was[b + 0x09] << 8));
    EXPECT_EQ(w16(b + 0x0C), (uint16_t)(was[b + 0x0C] | was[b + 0x0D] << 8));
    if (b != 0x0400) {
      EXPECT_LE(w16(b + 0x1E), 1) << "flag recomputed: " << b;
    }
  }
  EXPECT_EQ(w16(0x041E), 0x0007) << "the ball has no flag";
  EXPECT_EQ(w16(0x0412), w16(0x040C));
}

// The replay entry moves the origin and every object but the ball and players.
TEST_F(PassesEdgesTest, ReplayEntryLeavesBallAndPlayers) {
  std::vector<uint8_t> w = canary();
  passes_world::rebase_world(w.data(), 0x0004, 0x0008, 0x3FFF);
  load(w);
  ASSERT_EQ(call_long(CODE_83D0F2_M0X0), 0u);
  EXPECT_TRUE(unchanged(0x0400, 0x041F));
  EXPECT_TRUE(unchanged(0x0500, 0x051F));
  EXPECT_TRUE(unchanged(0x1A00, 0x1A1F));
  EXPECT_FALSE(unchanged(0x04A8, 0x04A9));
  EXPECT_FALSE(unchanged(0x1AA8, 0x1AA9));
  EXPECT_EQ(w16(0x0098), 0x011F);
  EXPECT_EQ(w16(0x009A), 0x003D);
  EXPECT_EQ(cpu->d, 0);
}

// ---- The view-anchored object ----------------------------------------------------------

class AnchorTest : public PassesEdgesTest {
 protected:
  void SetUp() override {
    PassesEdgesTest::SetUp();
    for (int t = 0; t < 3; t++)
      for (int f = 0; f < 4; f++)
        rom_word(passes_world::kSourcesTop + 8 * t + 2 * f, passes_world::frame_source(t, f));
  }
  void world(const passes_world::Anchor &a) {
    std::vector<uint8_t> w = canary();
    passes_world::anchor_world(w.data(), a);
    load(w);
  }
  // The queue entries written from $0F40 on.
  int queued() const { return (w16(0x0048) - 0x0F40) / 10; }
  void expect_frame(int frame) {
    ASSERT_EQ(queued(), 3);
    const uint16_t vram[3] = {0x7EC0, 0x7FC0, 0x7EF0}, bytes[3] = {0x40, 0x40, 0x20};
    for (int t = 0; t < 3; t++) {
      const uint16_t e = (uint16_t)(0x0F40 + 10 * t);
      EXPECT_EQ(w8(e), 0x80);
      EXPECT_EQ(w8(e + 1), 0xA1);
      EXPECT_EQ(w16(e + 2), 0x1801);
      EXPECT_EQ(w16(e + 4), vram[t]);
      EXPECT_EQ(w16(e + 6), passes_world::frame_source(t, frame));
      EXPECT_EQ(w16(e + 8), bytes[t]);
    }
  }
};

TEST_F(AnchorTest, SetUpUploadsFrameZeroWhateverTheUploadCount) {
  passes_world::Anchor a;
  a.uploads = 5;
  a.counter = 9;
  world(a);
  set16(0x09A0, 0);
  ASSERT_EQ(call_long(CODE_83D4F2_M0X0), 0u);
  expect_frame(0);
  EXPECT_EQ(w16(0x09A0), 0x55D8);
  EXPECT_EQ(w16(0x09A2), 0x0E00);
  EXPECT_EQ(w16(0x09A4), 0xB000);
  EXPECT_EQ(w16(0x09B8), 1);
  EXPECT_EQ(w16(0x09B6), 6);
  EXPECT_EQ(w16(0x11E0), 5) << "the object counts none of its transfers";
  EXPECT_EQ(cpu->x, 0x09A0);
}

TEST_F(AnchorTest, TimerStepsDeferralsAndFrameChanges) {
  struct Row {
    const char *name;
    uint16_t timer, counter, uploads, outside;
    RecompFn fn;
    uint16_t timer_after, counter_after;
    int frame;  // queued frame, -1: none
  } rows[] = {
      {"running", 4, 2, 0, 0, CODE_83D508_M0X0, 3, 2, -1},
      {"change", 1, 2, 0, 0, CODE_83D508_M0X0, 6, 3, 2},
      {"deferred by two uploads", 1, 2, 2, 0, CODE_83D508_M0X0, 1, 2, -1},
      {"one upload does not defer", 1, 2, 1, 0, CODE_83D508_M0X0, 6, 3, 2},
      {"counter 7 shows frame 3", 1, 7, 0, 0, CODE_83D508_M0X0, 6, 8, 3},
      {"counter 8 shows frame 0", 1, 8, 0, 0, CODE_83D508_M0X0, 6, 9, 0},
      {"timer 0 wraps", 0, 2, 0, 0, CODE_83D508_M0X0, 0xFFFF, 2, -1},
      {"outside: held", 1, 2, 0, 1, CODE_83D50D_M0X0, 1, 2, -1},
      {"outside ignored by the every-frame step", 1, 2, 0, 1, CODE_83D508_M0X0, 6, 3, 2},
      {"inside", 1, 5, 0, 0, CODE_83D50D_M0X0, 6, 6, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    passes_world::Anchor a;
    a.timer = r.timer;
    a.counter = r.counter;
    a.uploads = r.uploads;
    a.outside = r.outside;
    world(a);
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x09B6), r.timer_after);
    EXPECT_EQ(w16(0x09B8), r.counter_after);
    if (r.frame < 0) {
      EXPECT_EQ(queued(), 0);
    } else {
      expect_frame(r.frame);
    }
    // The placement ran in every case (origin $0100/$0020: view point $0160/$00A0).
    EXPECT_EQ(w16(0x09CC), 0x00A0);
    EXPECT_EQ(w16(0x09CA), 0x00E0);
  }
}

// The deferred change comes at the next step with the unchanged counter.
TEST_F(AnchorTest, DeferredChangeComesNextStep) {
  passes_world::Anchor a;
  a.timer = 1;
  a.counter = 3;
  a.uploads = 2;
  world(a);
  ASSERT_EQ(call_long(CODE_83D508_M0X0), 0u);
  EXPECT_EQ(queued(), 0);
  set16(0x11E0, 0);
  ASSERT_EQ(call_long(CODE_83D508_M0X0), 0u);
  expect_frame(3);
}

// The boundary point: pitch (b, e) of the placed object by the view point.
TEST_F(AnchorTest, PlacedOnTheBoundaryPointNearestTheView) {
  struct Row {
    const char *name;
    uint16_t origin_x, origin_y, length, width;
    uint16_t b, e;
  } rows[] = {
      // view point pitch y = origin_y + $80; pitch x = origin_x - origin_y
      {"pitch x $17F: near end", 0x01FF, 0x0080, 0x0400, 0x0200, 0x0000, 0x0200},
      {"pitch x $180, long pitch: halfway", 0x0200, 0x0080, 0x0400, 0x0200, 0x0200, 0x0200},
      {"pitch x beyond length - $180: far end", 0x0381, 0x0080, 0x0400, 0x0200, 0x0400, 0x0200},
      {"pitch x at length - $180: halfway", 0x0300, 0x0080, 0x0400, 0x0200, 0x0200, 0x0200},
      {"short pitch: far end", 0x0200, 0x0080, 0x0280, 0x0200, 0x0280, 0x0200},
      {"y half width - 1: near side", 0x0200, 0x007F, 0x0400, 0x0200, 0x0200, 0x0000},
      {"y half width: far side", 0x0200, 0x0080, 0x0400, 0x0200, 0x0200, 0x0200},
      {"negative pitch x", 0x0000, 0x0100, 0x0400, 0x0200, 0x0000, 0x0200},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    passes_world::Anchor a;
    a.origin_x = r.origin_x;
    a.origin_y = r.origin_y;
    a.length = r.length;
    a.width = r.width;
    a.outside = 1;
    world(a);
    ASSERT_EQ(call_long(CODE_83D50D_M0X0), 0u);
    const uint16_t x = w16(0x09A8), y = w16(0x09AC);
    const uint16_t py = (uint16_t)(r.origin_y + y);
    EXPECT_EQ(py, r.e);
    EXPECT_EQ((uint16_t)(r.origin_x + x - py), r.b);
    EXPECT_EQ(w16(0x09CC), (uint16_t)(r.origin_y + 0x80));
    EXPECT_EQ(w16(0x09CA), (uint16_t)(r.origin_x - r.origin_y));
    EXPECT_EQ(cpu->y, r.b);
    EXPECT_EQ(cpu->a, x);
    EXPECT_EQ(cpu->x, 0x09A0);
    EXPECT_EQ(queued(), 0);
  }
}

// ---- The ball-in-pitch test ------------------------------------------------------------

TEST_F(PassesEdgesTest, BallInPitchAnswers) {
  struct Row {
    const char *name;
    uint16_t mode, x, y, c8, a0;
    bool carry;
    uint16_t c8_after;
  } rows[] = {
      {"mode 0, x negative", 0, 0xFFFF, 0x0010, 1, 2, true, 1},
      {"mode 0, far corner inside", 0, 0x02FF, 0x01BF, 1, 1, false, 1},
      {"mode 0, on the width, equal", 0, 0x0000, 0x01C0, 7, 7, true, 7},
      {"mode 0, on the width, differ", 0, 0x0000, 0x01C0, 7, 8, false, 7},
      {"mode 0, y negative, equal", 0, 0x0010, 0xFFFF, 7, 7, true, 7},
      {"mode 1, outside in x", 1, 0x0300, 0x0000, 7, 8, false, 7},
      {"mode 1, y negative", 1, 0x0010, 0xFFFF, 7, 8, false, 7},
      {"mode 1, inside, equal", 1, 0x0010, 0x0010, 7, 7, true, 7},
      {"mode 1, inside, differ: copied", 1, 0x0010, 0x0010, 7, 8, false, 8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    set16(0x046E, (uint16_t)(0xFFFE | r.mode));
    set16(0x042A, r.x);
    set16(0x042C, r.y);
    set16(0x12A2, 0x0300);
    set16(0x12A4, 0x01C0);
    set16(0x00C8, r.c8);
    set16(0x12A0, r.a0);
    snapshot();
    ASSERT_EQ(call_long(CODE_83D4B6_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.carry);
    EXPECT_EQ(w16(0x00C8), r.c8_after);
    expect_changes_within({{0x00C8, 0x00C9}});
  }
  // Mode 1: a second call in the same situation answers carry set.
  ASSERT_EQ(call_long(CODE_83D4B6_M0X0), 0u);
  EXPECT_TRUE(cpu->flag_c);
}

// ---- The card routines -----------------------------------------------------------------

class CardsTest : public PassesEdgesTest {
 protected:
  static constexpr uint16_t kUpdated = 0x0600;
  void SetUp() override {
    PassesEdgesTest::SetUp();
    for (int r = 0; r < 33; r++) rom_put(passes_world::kStatusOffsets + r, {passes_world::status_offset(r)});
  }
  void squads(const passes_world::Squad &one, const passes_world::Squad &two) {
    std::vector<uint8_t> w = canary();
    passes_world::put_squad(w.data(), 1, one);
    passes_world::put_squad(w.data(), 2, two);
    for (uint32_t k = 0; k < 0x20000; k++) set8(k, w[k]);
    snapshot();
  }
  uint16_t status(int team, int roster) const {
    return w16((team == 1 ? passes_world::kSquad1 : passes_world::kSquad2) + passes_world::status_offset(roster));
  }
  // Calls a card routine with D = the updated player's page and X = `page`.
  uint32_t call_on(RecompFn fn, uint16_t page) {
    cpu->d = kUpdated;
    cpu->x = page;
    cpu->db = 0x81;
    return call_long(fn);
  }
};

TEST_F(CardsTest, MarksRecordCautionsAndDismissals) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t status, after;
    bool sent_off;
  } rows[] = {
      {"first caution", CODE_83D153_M0X0, 0x0404, 0x0414, false},
      {"second caution", CODE_83D153_M0X0, 0x0414, 0x0484, true},
      {"caution ignores bit 7", CODE_83D153_M0X0, 0x0485, 0x0495, false},
      {"dismissal with the caution mark", CODE_83D14D_M0X0, 0xFF13, 0xFF83, true},
      {"dismissal, clean", CODE_83D14D_M0X0, 0x0002, 0x0082, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    passes_world::Squad one = passes_world::clean_squad();
    one.status[6] = r.status;
    squads(one, passes_world::clean_squad());
    set16(0x0900 + 0x68, 6);
    snapshot();
    ASSERT_EQ(call_on(r.fn, 0x0900), 0u);
    EXPECT_EQ(status(1, 6), r.after);
    EXPECT_EQ(cpu->flag_c != 0, r.sent_off);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(kUpdated + 0x40), passes_world::kLineup1);
    EXPECT_EQ(w16(kUpdated + 0x42), passes_world::kSquad1);
    EXPECT_EQ(w16(kUpdated + 0x44), 0);
    EXPECT_EQ(cpu->x, 6);
    EXPECT_EQ(cpu->y, passes_world::status_offset(6));
    EXPECT_EQ(cpu->a, r.after);
    const uint16_t at = (uint16_t)(passes_world::kSquad1 + passes_world::status_offset(6));
    expect_changes_within({{at, (uint32_t)at + 1}, {kUpdated + 0x40, kUpdated + 0x45}});
  }
}

// The side by the page (unsigned against $1000); only bits 0-4 of the
// line-up byte, read as a word, name the player.
TEST_F(CardsTest, MarksChooseTheTablesByPage) {
  for (uint16_t page : {0x0FFF, 0x1000}) {
    SCOPED_TRACE(page);
    passes_world::Squad one = passes_world::clean_squad(), two = passes_world::clean_squad();
    (page < 0x1000 ? one : two).lineup[9] = 0xE3;  // roster 3, bit 5 and more set
    (page < 0x1000 ? one : two).lineup[10] = 0xFF;
    squads(one, two);
    set16(page + 0x68, 9);
    snapshot();
    ASSERT_EQ(call_on(CODE_83D153_M0X0, page), 0u);
    EXPECT_EQ(status(page < 0x1000 ? 1 : 2, 3), 0x0414);
    EXPECT_EQ(status(page < 0x1000 ? 2 : 1, 3), 0x0404);
    EXPECT_EQ(w16(kUpdated + 0x40), page < 0x1000 ? passes_world::kLineup1 : passes_world::kLineup2);
  }
}

TEST_F(CardsTest, PositionTestAnswers) {
  struct Row {
    const char *name;
    uint16_t side, x, line, v;
    bool carry;
    uint16_t x_after;  // X: unchanged ($4321), 0 or the pitch length
  } rows[] = {
      {"side 0 on the line, window low end", 0, 0x0200, 0x0200, 0x0018, false, 0x0480},
      {"side 0 window high end", 0, 0x0300, 0x0200, 0x0027, false, 0x0480},
      {"side 0 below the window", 0, 0x0300, 0x0200, 0x0017, true, 0x0480},
      {"side 0 above the window", 0, 0x0300, 0x0200, 0x0028, true, 0x0480},
      {"side 0 unmasked", 0, 0x0300, 0x0200, 0x0058, true, 0x0480},
      {"side 0 short of the line", 0, 0x01FF, 0x0200, 0x0020, true, 0x4321},
      {"side 0 wrapped difference holds", 0, 0x0000, 0x8001, 0x0020, false, 0x0480},
      {"side 1 on the line", 1, 0x0200, 0x0200, 0x0000, true, 0x4321},
      {"side 1 window $38", 1, 0x0100, 0x0200, 0x0038, false, 0x0000},
      {"side 1 window $07", 1, 0x0100, 0x0200, 0x0007, false, 0x0000},
      {"side 1 window $08", 1, 0x0100, 0x0200, 0x0008, true, 0x0000},
      {"side 1 window $37", 1, 0x0100, 0x0200, 0x0037, true, 0x0000},
      {"side 1 window $40: six bits", 1, 0x0100, 0x0200, 0x0040, false, 0x0000},
      {"side 1 window $48", 1, 0x0100, 0x0200, 0x0048, true, 0x0000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    set16(kUpdated + 0x2A, r.x);
    set16(kUpdated + 0x6E, (uint16_t)(0x0040 | r.side));
    set16(kUpdated + 0x88, 0x0D00);
    set16(0x0DF8, r.line);
    set16(0x0DD6, r.v);
    set16(0x12A2, 0x0480);
    snapshot();
    ASSERT_EQ(call_on(CODE_83D1A0_M0X0, 0x4321), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.carry);
    EXPECT_EQ(cpu->x, r.x_after);
    EXPECT_EQ(cpu->y, 0x0D00);
    if (r.x_after == 0x4321) {
      EXPECT_EQ(cpu->a, r.x);
    }
    expect_changes_within({});
  }
}

// The leniency bits by the fit count, the squad count, the offender's kind
// and status and the status of the player in line-up slot 11.
TEST_F(CardsTest, LeniencyBits) {
  struct Row {
    const char *name;
    int unfit;  // rosters 0, 1, ... (line-up slots 0, 1, ...) unfit by bit 3, still available
    int gone;   // rosters 19 down to 12, then 10 down to 6 unavailable by the formula, still fit
    uint16_t kind, offender, eleven;
    uint16_t bits, fit;
  } rows[] = {
      {"seven fit: nothing judged", 4, 0, 1, 0x0013, 0x0003, 0, 7},
      {"eight fit, squad of seven: no verdict, not kind 1", 3, 11, 2, 0x0013, 0x0003, 0, 8},
      {"squad of six, offender count 2", 0, 12, 2, 0x0002, 0, 3, 11},
      {"squad of six, offender count 1", 0, 12, 0, 0x0001, 0, 1, 11},
      {"squad of six, caution mark", 0, 12, 0, 0x0010, 0, 3, 11},
      {"kind 1, slot 11 passes", 0, 0, 1, 0x0003, 0x0002, 1, 11},
      {"kind 1, slot 11 fails, offender count 1", 0, 0, 1, 0x0001, 0x0003, 1, 11},
      {"kind 1, slot 11 fails (2 + mark), offender count 3", 0, 0, 1, 0x0003, 0x0012, 3, 11},
      {"kind 1, caution mark", 0, 0, 1, 0x0010, 0x0000, 3, 11},
      {"both verdicts: their OR", 0, 12, 1, 0x0002, 0x0000, 3, 11},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    passes_world::Squad one = passes_world::clean_squad();
    for (int n = 0; n < r.unfit; n++) one.status[n] = 0x0008;
    for (int n = 0; n < r.gone; n++) one.status[n < 8 ? 19 - n : 18 - n] = 0x0003;
    one.status[5] = r.offender;
    one.status[11] = r.eleven;
    squads(one, passes_world::clean_squad());
    set16(0x0C00 + 0x68, 5);
    set16(0x0C00 + 0x30, r.kind);
    snapshot();
    ASSERT_EQ(call_on(CODE_83D1D6_M0X0, 0x0C00), 0u);
    EXPECT_EQ(w16(kUpdated + 0x4A), r.bits);
    EXPECT_EQ(w16(kUpdated + 0x4C), r.fit);
    EXPECT_EQ(cpu->x, 0x0C00);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(kUpdated + 0x40), 0x0C00);
    EXPECT_EQ(w16(kUpdated + 0x42), passes_world::kLineup1);
    EXPECT_EQ(w16(kUpdated + 0x44), passes_world::kSquad1);
    expect_changes_within({{kUpdated + 0x40, kUpdated + 0x4D}});
  }
}

// Who counts: bit 5 of the line-up byte keeps a slot out unread; bit 3 is
// unfit but available; bit 7 counts in neither; roster 0 and 11 never count
// in the squad; the formula's pass and fail values.
TEST_F(CardsTest, WhoCountsAsFitAndAvailable) {
  passes_world::Squad one = passes_world::clean_squad();
  one.lineup[0] |= 0x20;         // not counted, status clean
  one.status[1] = 0x0008;        // unfit, available
  one.status[2] = 0x0080;        // neither
  one.status[12] = 0x0013;       // 3 + mark: passes
  one.status[13] = 0x0002;       // 2 alone: passes
  one.status[14] = 0x0003;       // fails
  one.status[15] = 0x0012;       // fails
  for (int r = 16; r < 20; r++) one.status[r] = 0x0083;
  one.status[0] = 0x0080;        // roster 0 and 11: never in the squad count
  one.status[11] = 0x0003;
  squads(one, passes_world::clean_squad());
  set16(0x0C00 + 0x68, 5);
  set16(0x0C00 + 0x30, 0x0002);
  snapshot();
  ASSERT_EQ(call_on(CODE_83D1D6_M0X0, 0x0C00), 0u);
  EXPECT_EQ(w16(kUpdated + 0x4C), 8);  // slots 3-10 fit; 0 not counted, 1 and 2 unfit
  // Squad: roster 1-10 but 2 (9), 12 and 13 (2): 11 available, so no verdict.
  EXPECT_EQ(w16(kUpdated + 0x46), 11);
  EXPECT_EQ(w16(kUpdated + 0x4A), 0);
}

}  // namespace
