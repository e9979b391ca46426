// The replay recorder on the canary-WRAM fixture: a blocked call changes
// nothing; a record's length, last-block word and blocks by the pages that
// pass the tests; the ring's restart at $0400 and the drop of the records it
// comes near, the index's wrap at 512 slots, the packed word's plain OR and
// the state the recorded-frame hook at $8B:AAFD finds. The multiplier runs
// natively; its product comes from the register device.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/action_replay/action_replay.h"
#include "tests/recomp_replay_recorder/recorder_world.h"
#include "tests/support/game_fixture.h"

namespace {

using recorder_world::kBank7F;
using recorder_world::Ring;

constexpr uint32_t kAllPages = 0x3FFFFF;

class RecorderEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->pb = 0x8B;
    recorder_world::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The CPU's multiplier: $4216/$4217 from the last writes of $4202/$4203.
    read_hook = [this](uint16_t addr, uint8_t *value) {
      if (addr != 0x4216 && addr != 0x4217) return false;
      const uint16_t product = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
      *value = (uint8_t)(addr == 0x4216 ? product : product >> 8);
      return true;
    };
  }
  // After the start of recording, with the pages given.
  void start(uint32_t recorded) {
    recorder_world::put_pages(wram.data(), recorded);
    native(0, 0);
    cpu->pb = 0x8B;
    ASSERT_EQ(call_long(CODE_8BA966_M0X0), 0u);
  }
  uint32_t record() {
    native(0, 0);
    cpu->pb = 0x8B;
    return call_long(CODE_8BAA1B_M0X0);
  }
  uint16_t slot(uint16_t s) const { return w16(kBank7F + s); }
  uint16_t ring16(uint16_t at) const { return w16(kBank7F + at); }
  void put_slot(uint16_t s, uint16_t start) { set16(kBank7F + s, start); }
  void put_ring(const Ring &r) { recorder_world::put_ring(wram.data(), r); }
  uint16_t newest_start() const { return slot((uint16_t)((w16(0x18A4) - 2) & 0x03FE)); }
};

TEST_F(RecorderEdgesTest, ABlockedCallChangesNothing) {
  recorder_world::put_pages(wram.data(), kAllPages);
  Ring r;
  r.blocked = 1;
  r.write = 0x2000;
  r.next = 0x0040;
  put_ring(r);
  snapshot();
  EXPECT_EQ(record(), 0u);
  EXPECT_TRUE(changes().empty());
}

// The record's length is 23 + 9n; its last-block word is the end with no
// block and the end minus 2 with one; a page is recorded when +$1E is 0 and
// +$30 is not negative ($7FFF is, $8000 is not).
TEST_F(RecorderEdgesTest, RecordLengthAndLastBlockWordFollowThePageTests) {
  struct Row {
    const char *name;
    uint16_t hidden, state;  // of page $0A00; every other page fails
    uint16_t length;
  };
  const Row rows[] = {
      {"no page", 0x0001, 0x0000, 23},
      {"+$30 = $8000", 0x0000, 0x8000, 23},
      {"+$30 = $7FFF", 0x0000, 0x7FFF, 32},
      {"+$1E = $0100", 0x0100, 0x0000, 23},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    start(0);
    set16(0x0A1E, row.hidden);
    set16(0x0A30, row.state);
    ASSERT_EQ(record(), 0u);
    const uint16_t s = newest_start();
    EXPECT_EQ(s, 0x0400);
    EXPECT_EQ(w16(0x18A0), s + row.length);
    EXPECT_EQ(ring16(s + 13), s + 17);
    EXPECT_EQ(ring16(s + 15), row.length == 23 ? s + 23 : s + row.length - 2);
    if (row.length > 23) {
      EXPECT_EQ(w8(kBank7F + s + 24), 0x0A);  // the page number
      EXPECT_EQ(ring16(s + 27), w16(0x0A08));
      EXPECT_EQ(w8(kBank7F + s + 31), w8(0x0A10));
    }
  }
}

// A whole record: head, ball block, link and last-block words, samples,
// packed word, one block per recorded page in page order.
TEST_F(RecorderEdgesTest, RecordFieldsComeFromTheirSources) {
  start(0);
  const uint32_t recorded = (1u << 0) | (1u << 6) | (1u << 21);
  recorder_world::put_pages(wram.data(), recorded);
  put_ring(Ring{0x1000, 0x0010, 0, 0, 0, 0x0700, 0x1300, 0});
  ASSERT_EQ(record(), 0u);
  const uint16_t s = 0x1000;
  EXPECT_EQ(slot(0x0010), s);
  EXPECT_EQ(w16(0x18A4), 0x0012);
  EXPECT_EQ(ring16(s + 0), w16(0x13C0));
  EXPECT_EQ(ring16(s + 2), w16(0x13D0));
  EXPECT_EQ(ring16(s + 4), w16(0x0442));
  EXPECT_EQ(ring16(s + 6), w16(0x0408));
  EXPECT_EQ(ring16(s + 8), w16(0x040C));
  EXPECT_EQ(ring16(s + 10), w16(0x0410));
  EXPECT_EQ(w8(kBank7F + s + 12), w8(0x041C));
  EXPECT_EQ(ring16(s + 13), s + 17);
  EXPECT_EQ(ring16(s + 15), s + 23 + 27 - 2);
  EXPECT_EQ(ring16(s + 17), w16(0x075E));
  EXPECT_EQ(ring16(s + 19), w16(0x135E));
  // $11E6 = 3: record $1B30, whose +$2C names page $1200; team 1's $0700.
  EXPECT_EQ(ring16(s + 21), 0x1207);
  const uint16_t pages[3] = {0x0500, 0x0B00, 0x1A00};
  for (int k = 0; k < 3; k++) {
    const uint16_t b = (uint16_t)(s + 23 + 9 * k);
    EXPECT_EQ(ring16(b), (uint16_t)(pages[k] | (w16(pages[k] + 4) & 0xFF)));
    EXPECT_EQ(ring16(b + 2), w16(pages[k] + 0x14));
    EXPECT_EQ(ring16(b + 4), w16(pages[k] + 0x08));
    EXPECT_EQ(ring16(b + 6), w16(pages[k] + 0x0C));
    EXPECT_EQ(w8(kBank7F + b + 8), w8(pages[k] + 0x10));
  }
  EXPECT_EQ(w16(0x18A0), s + 23 + 27);
  EXPECT_EQ(w16(0x18BC), 0x0800);
  EXPECT_EQ(w16(0x18BE), 0x1400);
}

// The packed word is the plain OR of the exchanged current-player word and
// the named page's +$2C: shared bits merge.
TEST_F(RecorderEdgesTest, PackedWordIsAPlainOr) {
  start(0);
  set16(0x1ACC, 0x0F81);                                  // exchanged: $810F
  set16(recorder_world::pack_record(3) + 0x2C, 0x0107);  // $11E6 = 3
  ASSERT_EQ(record(), 0u);
  EXPECT_EQ(ring16(0x0400 + 21), 0x810F);
}

// The sample pages rotate through 11 pages of each team.
TEST_F(RecorderEdgesTest, SamplePagesRotateThroughElevenPages) {
  start(0);
  for (int k = 0; k < 23; k++) {
    EXPECT_EQ(w16(0x18BC), 0x0500 + 0x100 * (k % 11));
    EXPECT_EQ(w16(0x18BE), 0x1000 + 0x100 * (k % 11));
    ASSERT_EQ(record(), 0u);
  }
}

// A record is written only where it ends below $76FF.
TEST_F(RecorderEdgesTest, ARecordReachingTheLimitRestartsTheRing) {
  struct Row {
    uint16_t write;
    bool restarts;
  };
  for (const Row &row : {Row{0x76E7, false}, Row{0x76E8, true}}) {
    SCOPED_TRACE(row.write);
    start(0);
    put_ring(Ring{row.write, 0x0002, 0, 0, 0, 0x0500, 0x1000, 0});
    put_slot(0x0000, 0x4000);
    ASSERT_EQ(record(), 0u);
    EXPECT_EQ(slot(0x0002), row.restarts ? 0x0400 : row.write);
    EXPECT_EQ(w16(0x18AC), row.restarts ? 1 : 0);
    EXPECT_EQ(w16(0x18A0), (row.restarts ? 0x0400 : row.write) + 23);
  }
}

// From a reset, 133 full records fill $0400-$76D0; the 134th restarts,
// and its drop takes slot 0 ($0400) and slot 2 ($04DD, equal to the new
// pointer) and stops at slot 4 ($05BA).
TEST_F(RecorderEdgesTest, TheFirstRestartDropsTheRecordsItReaches) {
  start(kAllPages);
  for (int k = 0; k < 133; k++) ASSERT_EQ(record(), 0u);
  EXPECT_EQ(w16(0x18A0), 0x76D1);
  EXPECT_EQ(slot(2 * 132), 0x0400 + 221 * 132);
  EXPECT_EQ(w16(0x18AC), 0);
  ASSERT_EQ(record(), 0u);
  EXPECT_EQ(slot(2 * 133), 0x0400);
  EXPECT_EQ(w16(0x18AC), 1);
  EXPECT_EQ(w16(0x18A0), 0x04DD);
  EXPECT_EQ(w16(0x18A6), 0x0004);
  EXPECT_EQ(slot(0x0004), 0x05BA);
}

// The drop loop after a restart, by the records at the oldest slots.
TEST_F(RecorderEdgesTest, DropLoopStopsAtTheFirstRecordItMustKeep) {
  struct Row {
    const char *name;
    uint16_t starts[3];  // slots $0040, $0042, $0044
    uint16_t oldest;     // after the call
  };
  // The new record: 23 bytes at $2000, so the pointer ends at $2017.
  const Row rows[] = {
      {"more than $1000 below, a near one behind", {0x1000, 0x2000, 0x2010}, 0x0040},
      {"exactly $1000 below", {0x1017, 0x2000, 0x2010}, 0x0040},
      {"$0FFF below, then a far one", {0x1018, 0x0800, 0x2000}, 0x0042},
      {"two near, then above the pointer", {0x1800, 0x2017, 0x2100}, 0x0044},
      {"an old record above the pointer first", {0x6000, 0x2000, 0x2010}, 0x0040},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    start(0);
    put_ring(Ring{0x2000, 0x0100, 0x0040, 0, 1, 0x0500, 0x1000, 0});
    for (int k = 0; k < 3; k++) put_slot((uint16_t)(0x0040 + 2 * k), row.starts[k]);
    ASSERT_EQ(record(), 0u);
    EXPECT_EQ(w16(0x18A0), 0x2017);
    EXPECT_EQ(w16(0x18A6), row.oldest);
  }
}

// The 512th append (slot $03FE) leaves $18A4 = 0, sets $18A8 and moves the
// oldest slot on in the same call; after that every append drops one more.
TEST_F(RecorderEdgesTest, TheIndexWrapsAtFiveHundredTwelveSlots) {
  start(0);
  for (int k = 0; k < 511; k++) ASSERT_EQ(record(), 0u);
  EXPECT_EQ(w16(0x18A4), 0x03FE);
  EXPECT_EQ(w16(0x18A8), 0);
  EXPECT_EQ(w16(0x18A6), 0);
  ASSERT_EQ(record(), 0u);
  EXPECT_EQ(w16(0x18A4), 0x0000);
  EXPECT_EQ(w16(0x18A8), 1);
  EXPECT_EQ(w16(0x18A6), 0x0002);
  EXPECT_EQ(slot(0x03FE), 0x0400 + 23 * 511);
  for (int k = 0; k < 600 - 512; k++) ASSERT_EQ(record(), 0u);
  EXPECT_EQ(w16(0x18A4), (600 * 2) & 0x3FE);
  EXPECT_EQ(w16(0x18A6), w16(0x18A4) + 2);
  EXPECT_EQ(slot(0x0000), 0x0400 + 23 * 512);
  EXPECT_EQ(w16(0x18AC), 0);  // 600 short records stay below the limit
}

// The oldest slot wraps from $03FE to $0000, in the append and in the drop.
TEST_F(RecorderEdgesTest, OldestSlotWrapsInTheAppendAndTheDrop) {
  start(0);
  put_ring(Ring{0x3000, 0x0100, 0x03FE, 1, 0, 0x0500, 0x1000, 0});
  ASSERT_EQ(record(), 0u);
  EXPECT_EQ(w16(0x18A6), 0x0000);
  start(0);
  put_ring(Ring{0x0500, 0x0010, 0x03FE, 0, 1, 0x0500, 0x1000, 0});
  put_slot(0x03FE, 0x0500);
  put_slot(0x0000, 0x3000);
  ASSERT_EQ(record(), 0u);
  EXPECT_EQ(w16(0x18A6), 0x0000);
}

// The resets: index and ring zeroed exactly over $7F:0000-$76FF, the state
// words as the start of recording leaves them.
TEST_F(RecorderEdgesTest, StartOfRecordingEmptiesBothRings) {
  put_ring(Ring{0x3000, 0x0100, 0x0040, 1, 1, 0x0900, 0x1500, 1});
  ASSERT_EQ(call_long(CODE_8BA966_M0X0), 0u);
  EXPECT_TRUE(all_bytes(kBank7F, kBank7F + 0x76FF, 0x00));
  EXPECT_TRUE(unchanged(kBank7F + 0x7700, kBank7F + 0x77FF));
  EXPECT_EQ(w16(0x18A0), 0x0400);
  EXPECT_EQ(w16(0x18A2), 0);
  EXPECT_EQ(w16(0x18A4), 0);
  EXPECT_EQ(w16(0x18A6), 0);
  EXPECT_EQ(w16(0x18A8), 0);
  EXPECT_EQ(w16(0x18AC), 0);
  EXPECT_EQ(w16(0x18BC), 0x0500);
  EXPECT_EQ(w16(0x18BE), 0x1000);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->x, 0x7700);
  expect_changes_within({{0x18A0, 0x18AD}, {0x18BC, 0x18BF}, {kBank7F, kBank7F + 0x76FF}});
}

// Block and unblock: a word 1, a byte 0 that leaves the high byte alone.
TEST_F(RecorderEdgesTest, BlockAndUnblock) {
  ASSERT_EQ(call_long(CODE_8BA96F_M0X0), 0u);
  EXPECT_EQ(w16(0x18A2), 1);
  EXPECT_EQ(cpu->a, 1);
  set16(0x18A2, 0x0101);
  native(1, 1);
  cpu->pb = 0x8B;
  ASSERT_EQ(call_long(CODE_8BA976_M1X1), 0u);
  EXPECT_EQ(w16(0x18A2), 0x0100);
}

// The recorded-frame hook ($8B:AAFD) and the index reset's ($8B:A997) see
// the state the game bridge relies on: at $AAFD the new record is indexed
// in the slot before $18A4, lies below the write pointer, and A holds the
// next team-1 sample page.
TEST_F(RecorderEdgesTest, HookSitesSeeTheStateTheBridgeReads) {
  int resets = 0, frames = 0;
  on_block = [&](uint32_t site) {
    if (site == 0x0BA997) {
      resets++;
      EXPECT_EQ(w16(0x18A4), 0x0123);  // before any store
    }
    if (site != 0x0BAAFD) return;
    frames++;
    const uint16_t next = w16(0x18A4);
    EXPECT_EQ(next & 1, 0);
    EXPECT_LT(next, 0x0400);
    const uint16_t s = slot((uint16_t)((next - 2) & 0x03FE));
    EXPECT_GE(s, 0x0400);
    EXPECT_LT(s, w16(0x18A0));
    EXPECT_LE(w16(0x18A0), 0x76FE);
    const uint16_t page = w16(0x18BC);
    EXPECT_EQ(cpu->a, page + 0x100 >= 0x1000 ? 0x0500 : page + 0x100);
  };
  stop_at_block(0xFFFFFFFF, 1);
  set16(0x18A4, 0x0123);
  start(kAllPages);
  for (int k = 0; k < 140; k++) ASSERT_EQ(record(), 0u);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(frames, 140);
}

}  // namespace
