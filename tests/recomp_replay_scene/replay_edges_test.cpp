// The replay scene on the canary-WRAM fixture: the follower put-back and
// copy, the height byte's sign, what a put-back leaves in every object,
// the record writer's count, the toggle list's end and data bank, the
// save's step word and D; the restore's streaming with and without
// widescreen objects, the extra objects' words before their refresh and
// the pending-tile pass; a replay frame without records, with the budget
// spent, with unchanged frames and heights, and the sprite words of the
// frames ahead.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "port/render/widescreen.h"
#include "recomp/replay_scene/replay_scene.h"
#include "tests/recomp_replay_scene/replay_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace replay_cart;
// The records lie $30 bytes apart. The word at +$2C is the page a record follows, and the save
// keeps record k's word at $7F:77F0 + 2k.
constexpr uint16_t kFollowerRecords[5] = {0x1AA0, 0x1AD0, 0x1B00, 0x1B30, 0x1B60};

// Base of the tests here: it loads the cartridge tables and match pages, and offers block watching
// and access to bank $7F. Tests that change memory before using unchanged() or changes() take a
// new snapshot first.
class ReplaySceneTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    replay_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The team colour set-up runs natively: its tables, and the words it reads.
    colours_cart::put_colours([this](uint32_t at, std::initializer_list<uint8_t> b) { rom_put(at, b); });
    colours_cart::put_team_words([this](uint32_t at, uint16_t v) { set16(at, v); });
    put_match_pages(wram.data());
    // Taken last, so that the set-up's own writes don't count as changes made by the routine under
    // test.
    snapshot();
  }
  void TearDown() override {
    // g_ws is global and outlives the fixture. Left at 1, it would send later tests' restores down
    // the widescreen path.
    g_ws.objects_active = 0;
    GameFixture::TearDown();
  }
  // Entry blocks seen (site with bit 23 clear) and D at each.
  std::vector<std::pair<uint32_t, uint16_t>> entries;
  // Appends to entries without clearing it, so a test that runs two watched calls would see the
  // counts of both added together.
  void watch(std::set<uint32_t> sites) {
    // The set is captured by copy because the hook runs after this function has returned.
    on_block = [this, sites](uint32_t site) {
      if (sites.count(site)) entries.push_back({site, cpu->d});
    };
    // Sites are 24-bit addresses, so none equals this value and the watched run is not cut short.
    stop_at_block(0xFFFFFFFF);
  }
  int seen(uint32_t site) const {
    int n = 0;
    for (const auto &e : entries) n += e.first == site;
    return n;
  }
  // Bank $7F is the second 64 KB of work RAM, hence the $10000 added to the offset.
  uint16_t w7f(uint16_t off) const { return w16(0x10000 + off); }
  void set7f(uint16_t off, uint16_t v) { set16(0x10000 + off, v); }
};

// ---- Snapshot ----------------------------------------------------------------------------------

TEST_F(ReplaySceneTest, FollowerPutBackSkipsAZeroPageAndFlipsXOfAPage) {
  for (uint16_t saved : {0x0000, 0x0900}) {
    SCOPED_TRACE(saved);
    // A marker that no case expects as a result, so an untouched record can be told from a written
    // one.
    set16(0x1B00 + 0x2C, 0x7777);
    set16(0x1B00 + 0x08, 0x1111);
    set16(0x1B00 + 0x0C, 0x2222);
    set16(0x0908, 0x0ABC);
    set16(0x090C, 0x0DEF);
    snapshot();
    native(0, 0);
    cpu->a = saved;
    cpu->x = 0x1B00;
    // Z is set by hand to agree with A, as a load of the saved word would leave it on entry.
    cpu->flag_z = saved == 0;
    call_near(bank_18_F4BB_M0X0);
    if (!saved) {
      EXPECT_TRUE(unchanged(0x1B00, 0x1B2F));
    } else {
      EXPECT_EQ(w16(0x1B2C), 0x0900);
      // Bit 14 of x is inverted, $0ABC ^ $4000 = $4ABC, while the word at +$0C is copied as it is.
      EXPECT_EQ(w16(0x1B08), 0x4ABC);
      EXPECT_EQ(w16(0x1B0C), 0x0DEF);
    }
  }
}

TEST_F(ReplaySceneTest, HeightByteComesBackSignExtended) {
  const struct {
    uint8_t b;
    uint16_t h;
  } heights[] = {{0x00, 0x0000}, {0x7F, 0x007F}, {0x80, 0xFF80}, {0xFF, 0xFFFF}, {0x12, 0x0012}};
  for (const auto &t : heights) {
    SCOPED_TRACE(t.b);
    // A record is nine bytes long and the height is its last, at +8. Bit 7 fills the high byte, so
    // $80 comes back as $FF80 but $7F as $007F.
    set8(0x10000 + 0x7700 + 8, t.b);
    set7f(0x7700, 0x8C55);  // sprite byte $55 and the page byte
    native(0, 0);
    cpu->d = 0x0800;
    cpu->x = 0x7700;
    call_near(bank_18_F34B_M0X0);
    EXPECT_EQ(w16(0x0810), t.h);
    // Only the low byte of $8C55 reaches the sprite word; the page byte $8C is dropped.
    EXPECT_EQ(w16(0x0804), 0x0055);
    EXPECT_EQ(w16(0x0812), w16(0x080C));
    EXPECT_EQ(cpu->x, 0x7700);
    EXPECT_EQ(cpu->d, 0x0800);
  }
}

TEST_F(ReplaySceneTest, PutBackLeavesEveryObjectAsItsRecordSays) {
  // In record order: the ball, the 22 player pages $0500 to $1A00, then the two page-top objects.
  // Record n belongs to entry n, so the order matters.
  static const uint16_t kObjects[25] = {0x0400, 0x0500, 0x0600, 0x0700, 0x0800, 0x0900, 0x0A00, 0x0B00, 0x0C00,
                                        0x0D00, 0x0E00, 0x0F00, 0x1000, 0x1100, 0x1200, 0x1300, 0x1400, 0x1500,
                                        0x1600, 0x1700, 0x1800, 0x1900, 0x1A00, 0x04A0, 0x05A0};
  // The frame word sits at +2 of a nine-byte record. A different value for each n shows up a
  // record put back into the wrong object.
  for (int n = 0; n < 25; n++) set16(0x10000 + 0x7700 + 9 * n + 2, (uint16_t)(0x9000 + n));
  const uint16_t saved[5] = {0x0000, 0x0600, 0x0000, 0x1200, 0x0000};
  for (int k = 0; k < 5; k++) set7f((uint16_t)(0x77F0 + 2 * k), saved[k]);
  set7f(0x77FA, 0x0321);
  set7f(0x77FC, 0x0654);
  // Followers whose saved page is 0 must still hold this marker afterwards; the two with a page
  // must not.
  for (int k = 0; k < 5; k++) set16(kFollowerRecords[k] + 0x2C, 0x5A5A);
  native(0, 0);
  cpu->d = 0x0300;
  ASSERT_EQ(call_long(CODE_98F41D_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0x0300);
  for (int n = 0; n < 25; n++) {
    SCOPED_TRACE(kObjects[n]);
    const uint16_t p = kObjects[n];
    EXPECT_EQ(w8(p + 0x05), 0);
    EXPECT_EQ(w16(p + 0x12), w16(p + 0x0C));
    EXPECT_EQ(w16(p + 0x20), 0);
    EXPECT_EQ(w16(p + 0x14), 0x9000 + n);
  }
  for (int k = 0; k < 5; k++) EXPECT_EQ(w16(kFollowerRecords[k] + 0x2C), saved[k] ? saved[k] : 0x5A5A);
  // Follower 1 was saved with page $0600, so its x at $1AD0 + 8 is that page's restored x with bit
  // 14 inverted.
  EXPECT_EQ(w16(0x1AD8), (uint16_t)(w16(0x0608) ^ 0x4000));
  EXPECT_EQ(w16(0x0098), 0x0321);
  EXPECT_EQ(w16(0x009A), 0x0654);
  // The players' +$5C words are not in the nine-byte records; they come back from a separate table
  // of 22 words at $D79C.
  for (int p = 0; p < 22; p++) EXPECT_EQ(w16(0x0500 + 0x100 * p + 0x5C), w16(0xD79C + 2 * p));
}

TEST_F(ReplaySceneTest, RecordWriterWithOneLeftReturnsWithZeroSet) {
  // The writer adds this word to the object address after a record, which is how A goes from $0700
  // to $0800 below.
  set16(0x0000, 0x0100);
  set16(0x0704, 0xAB12);
  set16(0x0710, 0x01F3);
  native(0, 0);
  cpu->a = 0x0700;
  // $7748 is $7700 + 8 * 9, the start of record 8. One record written moves X on by nine, to
  // $7751.
  cpu->x = 0x7748;
  cpu->y = 1;
  call_near(bank_18_F3EA_M0X0);
  // The count in Y falls from 1 to 0 and leaves Z set, the sign that no record is left.
  EXPECT_TRUE(cpu->flag_z);
  EXPECT_EQ(cpu->y, 0);
  EXPECT_EQ(cpu->x, 0x7751);
  EXPECT_EQ(cpu->a, 0x0800);
  EXPECT_EQ(cpu->d, 0x0700);
  // The sprite word $AB12 is stored as its low byte with a zero page byte, and the height $01F3 as
  // its low byte $F3 at +8.
  EXPECT_EQ(w7f(0x7748), 0x0012);
  EXPECT_EQ(w8(0x10000 + 0x7750), 0xF3);
}

// The list holds little-endian page addresses, and bit 14 of the word at +8 in a listed page is
// inverted. The page after the terminating zero must stay untouched.
TEST_F(ReplaySceneTest, ToggleListEndsAtItsFirstZeroAndRestoresTheDataBank) {
  const struct {
    const char *name;
    std::vector<uint8_t> list;
    std::vector<uint16_t> flipped;
  } lists[] = {
      {"empty", {0x00, 0x00, 0x00, 0x06}, {}},
      {"two, then a zero before a third", {0x00, 0x07, 0x00, 0x12, 0x00, 0x00, 0x00, 0x09}, {0x0708, 0x1208}},
  };
  for (const auto &l : lists) {
    SCOPED_TRACE(l.name);
    rom_put(0x8BDC00, l.list);
    snapshot();
    native(0, 0);
    cpu->db = 0x81;
    ASSERT_EQ(call_long(CODE_98F4D1_M0X0), 0u);
    EXPECT_EQ(cpu->db, 0x81);
    // The expected value is built from the snapshot's two bytes, low byte first, since memory
    // already holds the inverted word.
    for (uint16_t at : l.flipped) EXPECT_EQ(w16(at), (uint16_t)(before[at] | before[at + 1] << 8) ^ 0x4000);
    std::vector<WramRange> allowed;
    for (uint16_t at : l.flipped) allowed.push_back({at, (uint32_t)(at + 1)});
    // Any changed byte outside the listed words fails. For the empty list nothing is allowed, so
    // one stray write is enough.
    for (const WramChange &c : changes()) {
      bool ok = false;
      for (const WramRange &r : allowed) ok |= c.offset >= r.first && c.offset <= r.last;
      EXPECT_TRUE(ok) << std::hex << c.offset;
    }
  }
}

TEST_F(ReplaySceneTest, SaveLeavesTheStepWordAndTheCallersD) {
  native(0, 0);
  cpu->d = 0x0200;
  ASSERT_EQ(call_long(CODE_98F385_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0x0200);
  // The save leaves the record writer's object step, $0100, in $0000.
  EXPECT_EQ(w16(0x0000), 0x0100);
  // The ball's record first, $05A0's last; sprite bytes with page byte 0.
  EXPECT_EQ(w7f(0x7700 + 2), w16(0x0414));
  // Record 22 is page $1A00, and its x is at +4 of the record.
  EXPECT_EQ(w7f(0x7700 + 0x16 * 9 + 4), w16(0x1A08));
  // $77CF is $7700 + 23 * 9, the record of $04A0, so nine more gives that of $05A0, with the word
  // from +$0C at +6.
  EXPECT_EQ(w7f(0x77CF + 9 + 6), w16(0x05AC));
  EXPECT_EQ(w7f(0x77CF + 9) & 0xFF00, 0);
  EXPECT_EQ(w7f(0x77F0), w16(0x1ACC));
  EXPECT_EQ(w7f(0x77F8), w16(0x1B8C));
  // The 25 records take 225 bytes and end at $77E0. The gap up to the follower words at $77F0 must
  // not be written.
  EXPECT_TRUE(unchanged(0x10000 + 0x77E1, 0x10000 + 0x77EF));
  EXPECT_EQ(w16(0xD79C + 2 * 21), w16(0x1A5C));
}

// ---- Entering and leaving --------------------------------------------------------------------

// The restore's streaming calls: D at each entry of $84:E888, and the
// pages whose off-screen word was zero when the walk reached them.
class RestoreTest : public ReplaySceneTest {
 protected:
  std::vector<uint16_t> streamed, on_screen;
  bool extras_clear = false;
  // Collects its facts while the restore runs, since later steps may overwrite the words it looks
  // at.
  void watch_restore() {
    on_block = [this](uint32_t site) {
      if (site == 0x04E888) streamed.push_back(cpu->d);
      if (site == 0x18F505 && w16(cpu->d + 0x1E) == 0) on_screen.push_back(cpu->d);
      if (site == 0x18FB34) {
        // Starts from false, so the later check also fails if the refresh is never entered. The
        // words are read at its entry because the refresh itself stores new frames and off-screen
        // words there.
        extras_clear = true;
        for (uint16_t r : kRecords) extras_clear &= w16(r + 0x14) == 0 && w16(r + 0x1E) == 0;
      }
    };
    stop_at_block(0xFFFFFFFF);
  }
};

TEST_F(RestoreTest, WithoutWidescreenObjectsOnlyOnScreenPlayersAreStreamed) {
  watch_restore();
  native(0, 0);
  ASSERT_EQ(call_long(CODE_98F4ED_M0X0), 0u);
  std::vector<uint16_t> players;
  // Keeps the player pages: $04A0 fails the lower bound and $05A0 has a nonzero low byte.
  for (uint16_t d : streamed)
    if (d >= 0x0500 && (d & 0xFF) == 0) players.push_back(d);
  EXPECT_EQ(players, on_screen);
  EXPECT_TRUE(extras_clear);
  EXPECT_EQ(w16(0x09BE), 0);
  EXPECT_EQ(cpu->d, 0);
}

TEST_F(RestoreTest, WithWidescreenObjectsEveryPageAndBothTopObjectsAreStreamed) {
  g_ws.objects_active = 1;
  ASSERT_TRUE(widescreen_objects_active());
  watch_restore();
  native(0, 0);
  ASSERT_EQ(call_long(CODE_98F4ED_M0X0), 0u);
  // The order counts too: the 22 pages upwards, then the two page-top objects, whatever their
  // off-screen words hold.
  std::vector<uint16_t> want;
  for (int p = 0; p < 22; p++) want.push_back((uint16_t)(0x0500 + 0x100 * p));
  want.push_back(0x04A0);
  want.push_back(0x05A0);
  EXPECT_EQ(streamed, want);
}

TEST_F(ReplaySceneTest, PendingPassStreamsOnlyCountedOnScreenPages) {
  // The two patterns overlap so that all four combinations occur. Page $0600 (p = 1) has a count
  // but is off screen and is skipped; $0700 (p = 2) has a count, is on screen and is streamed.
  for (int p = 0; p < 22; p++) {
    const uint16_t page = (uint16_t)(0x0500 + 0x100 * p);
    set16(page + 0x20, (uint16_t)(p % 3 == 0 ? 0 : 7));
    set16(page + 0x1E, (uint16_t)(p % 4 == 1 ? 5 : 0));
  }
  watch({0x04E888});
  native(0, 0);
  cpu->d = 0x0500;
  ASSERT_EQ(call_long(bank_18_F55C_M0X0), 0u);
  EXPECT_EQ(cpu->d, 0x0500);
  std::vector<uint16_t> want;
  for (int p = 0; p < 22; p++)
    if (p % 3 != 0 && p % 4 != 1) want.push_back((uint16_t)(0x0500 + 0x100 * p));
  std::vector<uint16_t> got;
  for (const auto &e : entries) got.push_back(e.second);
  EXPECT_EQ(got, want);
  // A skipped page must keep its count: 0 stays 0, and an off-screen 7 stays pending.
  for (int p = 0; p < 22; p++) {
    const uint16_t page = (uint16_t)(0x0500 + 0x100 * p);
    if (p % 3 == 0 || p % 4 == 1) {
      EXPECT_EQ(w16(page + 0x20), p % 3 == 0 ? 0 : 7) << page;
    }
  }
}

// ---- Replay frames ------------------------------------------------------------------------------

class FrameTest : public ReplaySceneTest {
 protected:
  // Builds one recorded frame with its two followed pages, given as high bytes, and draws it. The
  // limit goes to $11E2, the streaming budget; 0 means that nothing may be streamed.
  uint32_t draw(const std::vector<Recorded> &objects, uint16_t limit, uint8_t follow1 = 0x06, uint8_t follow2 = 0x10) {
    set16(0x11E2, limit);
    const uint16_t e = put_frame(wram.data(), 0x1000, 0x4444, 0x5555, follow1, follow2, objects);
    // Next is $18 bytes past play, just enough for the sprite words to be filled as well.
    put_index(wram.data(), 0x0100, 0x0118, 12);
    watch({0x04E888, 0x00E4CF, 0x18F372, 0x18FB7B, 0x0380E0});
    native(0, 0);
    cpu->a = e;
    cpu->y = 0x1011;
    return call_long(CODE_98F24C_M0X0);
  }
};

TEST_F(FrameTest, FrameWithoutRecordsHidesThePlayersAndReturnsAtOnce) {
  ASSERT_EQ(draw({}, 3), 0u);
  // A player without a record in the frame gets off-screen word 1, so an empty frame marks all 22.
  for (int p = 0; p < 22; p++) EXPECT_EQ(w16(0x0500 + 0x100 * p + 0x1E), 1);
  for (uint16_t at : {0x1BF0, 0x1C20, 0x1C50}) EXPECT_EQ(w16(at), 0);
  EXPECT_EQ(w16(0x055E), 0x1100);  // the sprite words were filled
  EXPECT_EQ(seen(0x18F372) + seen(0x18FB7B) + seen(0x0380E0), 0);
}

TEST_F(FrameTest, SpentBudgetLoadsPositionsButStreamsNothing) {
  // Differs from the recorded frame 5, so the check below can tell a held-back frame from one that
  // was taken.
  set16(0x0614, anim_cart::frame(2));
  ASSERT_EQ(draw({{0x06, anim_cart::frame(5), 0x0111, 0x0222, 0x00}, {0x07, anim_cart::frame(6), 0x0333, 0x0444, 0x00}}, 0),
            0u);
  EXPECT_EQ(seen(0x04E888), 0);
  EXPECT_EQ(w16(0x0614), anim_cart::frame(2));
  EXPECT_EQ(w16(0x0608), 0x0111);
  EXPECT_EQ(w16(0x070C), 0x0444);
  EXPECT_EQ(w16(0x0712), 0x0444);
  EXPECT_EQ(w16(0x061E), 0);
  // Page $0800 has no record in this frame and stays hidden, while $0600 was listed and is shown.
  EXPECT_EQ(w16(0x081E), 1);
  EXPECT_EQ(seen(0x0380E0), 1);
}

TEST_F(FrameTest, UnchangedFrameAndZeroHeightCostNothing) {
  set16(0x0614, anim_cart::frame(4));
  ASSERT_EQ(draw({{0x06, anim_cart::frame(4), 0x0111, 0x0222, 0x00}, {0x07, anim_cart::frame(6), 0x0333, 0x0444, 0x05}}, 3),
            0u);
  // Asserted rather than expected, because entries[0] is read next and needs at least one entry.
  ASSERT_EQ(seen(0x04E888), 1);
  EXPECT_EQ(entries[0].second, 0x0700);
  EXPECT_EQ(seen(0x00E4CF), 1);  // page $0700 only: $0600's height is 0
}

// Here a page of 0 is used as an address, unlike in the put-back, which skips it. The follower
// takes the words at $0008 and $000C, with x not inverted.
TEST_F(FrameTest, HeaderPageZeroPointsTheFollowerAtPageZero) {
  set16(0x0008, 0x1357);
  set16(0x000C, 0x2468);
  ASSERT_EQ(draw({{0x06, anim_cart::frame(4), 0x0111, 0x0222, 0x00}}, 3, 0x00, 0x10), 0u);
  EXPECT_EQ(w16(0x1AA0 + 0x2C), 0);
  EXPECT_EQ(w16(0x1AA8), 0x1357);
  EXPECT_EQ(w16(0x1AAC), 0x2468);
  // The set index 1's follower ($1B00) follows page $1000, x unchanged.
  EXPECT_EQ(w16(0x1B2C), 0x1000);
  EXPECT_EQ(w16(0x1B08), w16(0x1008));
}

// The distance from play to next must reach $18 bytes: $0116 - $0100 = $16 is too short. It is
// measured round a $0400-byte ring, so $03FC to $0014 also counts as $18.
TEST_F(ReplaySceneTest, SpriteWordsNeedElevenFramesAhead) {
  const struct {
    const char *name;
    uint16_t play, next;
    bool fills;
  } t[] = {
      {"20 bytes ahead", 0x0100, 0x0116, false},
      {"22 bytes ahead", 0x0100, 0x0118, true},
      {"wrapping from $03FC", 0x03FC, 0x0014, true},
  };
  for (const auto &c : t) {
    SCOPED_TRACE(c.name);
    put_index(wram.data(), c.play, c.next, 12);
    set16(0x055E, 0x7777);
    set16(0x0F5C, 0x7777);
    native(0, 0);
    call_near(bank_18_F57C_M0X0);
    if (!c.fills) {
      EXPECT_EQ(w16(0x055E), 0x7777);
      continue;
    }
    // Two runs of eleven pages, from $0500 and from $1000, get their own series of sprite words
    // and their own +$5C value.
    for (int i = 0; i < 11; i++) {
      EXPECT_EQ(w16(0x0500 + 0x100 * i + 0x5E), 0x1100 + i);
      EXPECT_EQ(w16(0x0500 + 0x100 * i + 0x5C), 0x863F);
      EXPECT_EQ(w16(0x1000 + 0x100 * i + 0x5E), 0x2200 + i);
      EXPECT_EQ(w16(0x1000 + 0x100 * i + 0x5C), 0x963F);
    }
  }
}

}  // namespace

namespace {

// The rebuild clears the 22 players' frames and the six extra objects'
// frames, and leaves the ball's and the page-top objects' frames alone
// (the set-up steps before it run on the fixture's scene as they are).
TEST_F(ReplaySceneTest, RebuildClearsThePlayersAndExtraObjectsFramesOnly) {
  // Distinct nonzero values, so that a cleared frame would show, unless the set-up steps replace
  // them before the loop.
  set16(0x0414, 0x1234);
  set16(0x04B4, 0x2345);
  set16(0x05B4, 0x3456);
  // The three frames as the set-up steps leave them, at the clearing loop.
  uint16_t kept[3] = {};
  bool reached = false;
  on_block = [&](uint32_t site) {
    // The frames are taken on entry to the clearing loop's block, so changes made by earlier
    // set-up steps are not blamed on the loop.
    if (site != 0x18F229) return;
    kept[0] = w16(0x0414);
    kept[1] = w16(0x04B4);
    kept[2] = w16(0x05B4);
    reached = true;
  };
  stop_at_block(0xFFFFFFFF);
  native(0, 0);
  const uint32_t r = call_long(CODE_98F1F8_M0X0);
  ASSERT_EQ(r, 0u);
  EXPECT_EQ(cpu->d, 0);
  // Without this, kept could still hold its initial zeros and the comparisons below would mean
  // nothing.
  ASSERT_TRUE(reached);
  EXPECT_EQ(w16(0x0414), kept[0]);
  EXPECT_EQ(w16(0x04B4), kept[1]);
  EXPECT_EQ(w16(0x05B4), kept[2]);
  for (int p = 0; p < 22; p++) EXPECT_EQ(w16(0x0514 + 0x100 * p), 0) << p;
  for (uint16_t rec : kRecords) EXPECT_EQ(w16(rec + 0x14), 0) << rec;
  EXPECT_EQ(w16(0x00E4), 1);
}

}  // namespace
