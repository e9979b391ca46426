// The sprite animation routine on the canary-WRAM fixture: the upload gate
// (hold, stream hold, budget), the queue entries of each kind and extra-tile
// form, the frame lookup's steps and loops, the stop at the end of a time
// list, the timers' wrap, the record set-up by kind, the data bank on every
// exit and the long-call entries' pass-through.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/player_behaviour/keeper_routines.h"
#include "recomp/sprite_animation/sprite_animation.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using anim_cart::kPage;
using anim_cart::kQueue;
using anim_cart::Page;

// Bit 15 marks the sequence word as the address of a time list; with the bit clear the word is
// itself a constant time, as the 6 in the constant-time example. $C200 already has the bit, so the
// OR leaves the value as it is and states the form.
constexpr uint16_t kTimes = 0x8000 | anim_cart::kTimeList;

class AnimationEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const anim_cart::PutFn put = [this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); };
    anim_cart::put(put);
    anim_cart::put_own(put);
  }
  // The page and its words, 16-bit registers, D = the page, DB $81.
  void prepare(const Page &p, int w8 = 0) {
    // Register widths follow w8: 0 gives 16-bit A and index registers, 1 gives 8-bit ones.
    native(w8, w8);
    cpu->pb = 0x84;
    cpu->d = kPage;
    anim_cart::put_page(wram.data(), p);
    // The snapshot is the baseline of expect_changes_within, so it has to come after put_page;
    // taken earlier, the page's own set-up would count as changes. A test that runs several rows
    // calls prepare for each, which rewinds the queue pointer at $0048 but leaves the old entries'
    // bytes in place.
    snapshot();
    bridges.clear();
  }
  // Runs one near entry with the given registers. X and Y are cut to their low bytes when the
  // index registers are 8 bits wide, while A is loaded whole because its high byte exists in
  // either width. Set the widths through prepare first, since the cut goes by flag_x at this
  // moment.
  uint32_t call(RecompFn fn, uint16_t a = 0, uint16_t x = 0, uint16_t y = 0) {
    cpu->a = a;
    cpu->x = cpu->flag_x ? (uint8_t)x : x;
    cpu->y = cpu->flag_x ? (uint8_t)y : y;
    return call_near(fn);
  }
  uint16_t page16(uint8_t off) const { return w16(kPage + off); }
  // Word at byte offset off of the n-th queue entry; entries are 10 bytes long and start at
  // kQueue.
  uint16_t entry16(int n, int off) const { return w16(kQueue + 10 * n + off); }
  // The queue's length comes from its end pointer at $0048, which prepare sets to kQueue: a
  // pointer of kQueue + 30 means three entries.
  int entries() const { return (w16(0x0048) - kQueue) / 10; }
};

// ---- The upload gate ---------------------------------------------------------------------

TEST_F(AnimationEdgesTest, GateHoldsDefersOrQueues) {
  // Three outcomes, tested in this order: a hold leaves the deferred count alone even when the
  // budget is spent; a stream hold or a count not below the limit adds one to it; otherwise the
  // frame is queued and the budget count goes up. With limit 3, count 2 is queued and counts 3 and
  // 9 are deferred.
  const struct {
    const char *name;
    uint16_t hold, stream, count, limit, deferred;
    bool queued;
    uint16_t deferred_after;
  } rows[] = {
      {"held", 1, 0, 0, 3, 5, false, 5},
      {"held and budget spent", 1, 0, 3, 3, 0, false, 0},
      {"stream hold with budget", 0, 4, 0, 3, 0, false, 1},
      {"budget spent", 0, 0, 3, 3, 0, false, 1},
      {"count above the limit", 0, 0, 9, 3, 2, false, 3},
      {"limit 0", 0, 0, 0, 0, 0, false, 1},
      {"the count wraps", 0, 0, 5, 3, 0xFFFF, false, 0},
      {"the budget's last frame", 0, 0, 2, 3, 0, true, 0},
      {"the first frame", 0, 0, 0, 3, 7, true, 7},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Page p;
    p.hold = r.hold;
    p.stream = r.stream;
    p.count = r.count;
    p.limit = r.limit;
    p.deferred = r.deferred;
    prepare(p);
    EXPECT_EQ(call(bank_04_E6C6_M0X0, 0, anim_cart::frame(5)), 0u);
    // The frame word is stored on all three outcomes. This is what lets $84:E6C2 queue the same
    // frame later without being given it again.
    EXPECT_EQ(page16(0x14), anim_cart::frame(5));
    EXPECT_EQ(page16(0x20), r.deferred_after);
    EXPECT_EQ(cpu->db, 0x81);
    if (r.queued) {
      EXPECT_EQ(w16(0x11E0), (uint16_t)(r.count + 1));
      EXPECT_EQ(page16(0x00), 0x5A05);  // the frame's head word
      EXPECT_EQ(entries(), 3);
    } else {
      EXPECT_EQ(w16(0x11E0), r.count);
      EXPECT_EQ(page16(0x00), 0x1111);
      EXPECT_EQ(w16(0x0048), kQueue);
      // Besides the frame word and the deferred count, only the stack page may differ from the
      // snapshot: a frame that is not queued must leave neither a partial entry nor a new head
      // word.
      expect_changes_within({{kPage + 0x14, kPage + 0x15}, {kPage + 0x20, kPage + 0x21}, {0x0100, 0x01FF}});
    }
  }
}

TEST_F(AnimationEdgesTest, TwoDeferredCallsCountTwoAndARetryDoesNotClearTheCount) {
  Page p;
  p.count = 3;
  p.frame = anim_cart::frame(4);
  prepare(p);
  EXPECT_EQ(call(bank_04_E6C2_M0X0), 0u);
  EXPECT_EQ(call(bank_04_E6C2_M0X0), 0u);
  EXPECT_EQ(page16(0x20), 2);
  // Setting the count back to 0 opens the budget again, so the third call gets through with the
  // frame still stored in the page. The deferred count stays at 2, because queueing does not reset
  // it.
  set16(0x11E0, 0);
  EXPECT_EQ(call(bank_04_E6C2_M0X0), 0u);
  EXPECT_EQ(page16(0x20), 2);
  EXPECT_EQ(w16(0x11E0), 1);
  EXPECT_EQ(page16(0x00), 0x5A04);
}

TEST_F(AnimationEdgesTest, RequeueWithoutAFrameChangesNothing) {
  Page p;
  // A frame word of 0 means there is nothing to requeue. The budget is open here (count 0, limit
  // 3), so it is the empty frame word and not the gate that stops the call.
  p.frame = 0;
  prepare(p);
  const uint16_t s = cpu->s;
  EXPECT_EQ(call(bank_04_E6C2_M0X0), 0u);
  EXPECT_EQ(cpu->s, s);
  expect_changes_within({{(uint32_t)(s - 1), s}});  // the return address of the call only
  // The near call's return address takes s and s - 1, so a pushed data bank would land at s - 2.
  // The check needs this to be the test's first call, as an earlier one could have left its own
  // byte there.
  EXPECT_EQ(w8(s - 2), kCanary);                      // no data bank was pushed
}

// ---- The queue entries ---------------------------------------------------------------------

struct Entry {
  // The parts of a queue entry that vary: the source bank at byte 1, then the words at bytes 4, 6
  // and 8. Byte 0 ($80) and the word at byte 2 ($1801) are the same in the three entries checked
  // below.
  uint8_t bank;
  uint16_t vram, source, count;
};

TEST_F(AnimationEdgesTest, RowsGoToTheSlotAndTheSecondRowSixteenTilesFurther) {
  Page p;
  p.tile_base = 0xFE12;  // T = $0012: bits 9-15 do not count
  p.kind = 7;
  prepare(p);
  EXPECT_EQ(call(bank_04_E6C6_M0X0, 0, anim_cart::frame(5)), 0u);
  ASSERT_EQ(entries(), 3);
  // Frame 5's block starts at $9E:8500 with the first row's count, $80, and its data follows at
  // $8502. The second count sits at $8582, so the second row's data starts at $8584 and is $40
  // bytes long.
  const uint16_t block = 0x8000 + 0x100 * 5;
  // Video addresses count words, 16 to a tile: T = $12 gives $6000 + $120, the second row is $100
  // words on, and the extra tile goes $170 words (23 tiles) past the first. Kind 7 sends the fixed
  // tile $98:F014 although the frame's descriptor is $83.
  const Entry want[3] = {{anim_cart::kBlockBank, 0x6120, (uint16_t)(block + 2), anim_cart::row1(5)},
                         {anim_cart::kBlockBank, 0x6220, (uint16_t)(block + 4 + anim_cart::row1(5)), anim_cart::row2(5)},
                         {0x98, 0x6290, 0xF014, 0x0020}};
  for (int n = 0; n < 3; n++) {
    SCOPED_TRACE(n);
    EXPECT_EQ(w8(kQueue + 10 * n), 0x80);
    EXPECT_EQ(w8(kQueue + 10 * n + 1), want[n].bank);
    EXPECT_EQ(entry16(n, 2), 0x1801);
    EXPECT_EQ(entry16(n, 4), want[n].vram);
    EXPECT_EQ(entry16(n, 6), want[n].source);
    EXPECT_EQ(entry16(n, 8), want[n].count);
  }
  // The scratch words as the queueing left them.
  EXPECT_EQ(page16(0x40), 0x0290);
  // The word at $44 is the queue position after the two row entries, where the extra tile's entry
  // starts.
  EXPECT_EQ(page16(0x42), 2);
  EXPECT_EQ(page16(0x44), kQueue + 20);
  EXPECT_EQ(page16(0x48), anim_cart::row1(5));
}

// Two entries are the block's rows, a third is the extra tile and a fourth the block of kind 8.
// Kinds $0100 and $0101 behave as 0 and 1, but $0108 and $0109 do not behave as 8 and 9: the tests
// for 8 and 9 take in the high byte.
TEST_F(AnimationEdgesTest, EntriesByKind) {
  const struct {
    const char *name;
    uint16_t kind;
    int entries;
  } rows[] = {
      {"kind 0", 0, 2},       {"kind 1", 1, 2},       {"kind $0100", 0x0100, 2}, {"kind $0101", 0x0101, 2},
      {"kind 9", 9, 2},       {"kind 7", 7, 3},       {"kind 2", 2, 3},           {"kind $0108", 0x0108, 3},
      {"kind $0109", 0x0109, 3}, {"kind 8", 8, 4},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Page p;
    p.kind = r.kind;
    prepare(p);
    EXPECT_EQ(call(bank_04_E6C6_M0X0, 0, anim_cart::frame(4)), 0u);
    EXPECT_EQ(entries(), r.entries);
    EXPECT_EQ(w16(0x11E0), 1);  // one frame, whatever its entries
  }
}

TEST_F(AnimationEdgesTest, KindEightSendsItsBlockToTheLastTwoTiles) {
  Page p;
  p.kind = 8;
  p.tile_base = 0x0040;
  prepare(p);
  EXPECT_EQ(call(bank_04_E6C6_M0X0, 0, anim_cart::frame(4)), 0u);  // descriptor $0C
  ASSERT_EQ(entries(), 4);
  EXPECT_EQ(page16(0x5E), 0x000C);
  // Kind 8 puts its block ahead of the extra tile, so the block is entry 2 (bank at byte 21) and
  // the extra tile entry 3 (bank at byte 31).
  EXPECT_EQ(w8(kQueue + 21), 0xA4);
  // $40 bytes are $20 words, which fill $7FE0-$7FFF, the end of video memory. The source is the
  // extra block table's word for descriptor $0C: $B000 + $40 x $0C = $B300.
  EXPECT_EQ(entry16(2, 4), 0x7FE0);
  EXPECT_EQ(entry16(2, 6), 0xB000 + 0x40 * 0x0C);
  EXPECT_EQ(entry16(2, 8), 0x0040);
  EXPECT_EQ(w8(kQueue + 31), 0x98);
  EXPECT_EQ(entry16(3, 4), 0x6000 + 0x0400 + 0x0170);
  EXPECT_EQ(entry16(3, 6), 0xF014);
}

TEST_F(AnimationEdgesTest, KindNineQueuesTheRowsOnly) {
  Page p;
  p.kind = 9;
  prepare(p);
  EXPECT_EQ(call(bank_04_E6C6_M0X0, 0, anim_cart::frame(4)), 0u);
  EXPECT_EQ(w16(0x0048), kQueue + 20);  // the queue ends right after the second entry
  EXPECT_EQ(page16(0x44), kQueue + 20);
  // The ten bytes where a third entry would go still hold the canary, so nothing was written there
  // and then taken back by the pointer.
  EXPECT_TRUE(all_bytes(kQueue + 20, kQueue + 29, kCanary));
}

// Bit 7 of the descriptor picks the team tile, $20 bytes per number from $81 up; otherwise the
// descriptor indexes the extra tile table and the variant adds $10 each. Bit 6 of the attributes
// is the mirror, which swaps poses 4 and 6. Example: pose 4 with variant 3 reads $A400 + $30,
// mirrored $A600 + $30.
TEST_F(AnimationEdgesTest, ExtraTileSources) {
  // Frames by descriptor: 1 -> 4, 3 -> 6, 6 -> 2, 4 -> $0C, 0 -> 0, 2 -> $81, 5 -> $83, 7 -> $80.
  const struct {
    const char *name;
    int frame;
    uint16_t attr;
    uint8_t team, variant;
    uint16_t source;
  } rows[] = {
      {"descriptor 0: the fixed tile", 0, 0x3200, 0x04, 1, 0xF014},
      {"team $54: the fixed tile whatever the descriptor", 5, 0x3200, 0x54, 1, 0xF014},
      {"pose 4 with its group", 1, 0x3200, 0x04, 3, 0xA400 + 0x30},
      {"pose 4 mirrored reads 6", 1, 0x3240, 0x04, 3, 0xA600 + 0x30},
      {"pose 6 mirrored reads 4", 3, 0x3240, 0x04, 0, 0xA400},
      {"pose 2 mirrored stays", 6, 0x3240, 0x04, 2, 0xA200 + 0x20},
      {"pose $0C: the table word unchanged", 4, 0x3200, 0x04, 5, 0xAC00},
      {"team tile $81 of $9000 + $40 x 4", 2, 0x3200, 0x04, 1, 0x9100},
      {"team tile $83", 5, 0x3200, 0x04, 1, 0x9100 + 0x40},
      {"team tile $80: 32 bytes below", 7, 0x3200, 0x04, 1, 0x9100 - 0x20},
      {"team set $F014: the fixed tile", 2, 0x3200, 0x10, 1, 0xF014},
      {"team set $F100 above $F014: one more", 2, 0x3200, 0x12, 1, 0xF101},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Page p;
    // Kind 3 sends the tile its descriptor selects; kinds 7 and 8 would give the fixed tile in
    // place of several of these sources.
    p.kind = 3;
    p.attr = r.attr;
    p.team = r.team;
    p.variant = r.variant;
    prepare(p);
    EXPECT_EQ(call(bank_04_E6C6_M0X0, 0, anim_cart::frame(r.frame)), 0u);
    ASSERT_EQ(entries(), 3);
    EXPECT_EQ(w8(kQueue + 21), 0x98);
    EXPECT_EQ(entry16(2, 6), r.source);
    EXPECT_EQ(entry16(2, 8), 0x0020);
  }
}

// ---- The frame lookup and the steps --------------------------------------------------------

TEST_F(AnimationEdgesTest, StartsRecordTheirFieldsWhetherOrNotTheTilesGo) {
  // Either way the start fills in frame, timer, sequence, step and record; the hold shows only in
  // the head word. Facing 1 lists frames 3, 4 and 5, so the first step is frame 3 with the first
  // time, 3. X = $1234 has no effect, as this entry starts at step 0.
  for (uint16_t hold : {0, 1}) {
    SCOPED_TRACE(hold);
    Page p;
    p.hold = hold;
    prepare(p);
    EXPECT_EQ(call(bank_04_E600_M0X0, kTimes, 0x1234, anim_cart::kRecord), 0u);
    EXPECT_EQ(page16(0x14), anim_cart::frame(3));
    EXPECT_EQ(page16(0x16), 3);
    EXPECT_EQ(page16(0x18), kTimes);
    EXPECT_EQ(page16(0x1A), 2);
    EXPECT_EQ(page16(0x1C), anim_cart::kRecord);
    EXPECT_EQ(page16(0x00), hold ? 0x1111 : 0x5A03);
  }
}

TEST_F(AnimationEdgesTest, StartAtAStep) {
  Page p;
  prepare(p);
  // X is a byte offset into the frame list, two per step, and half of it indexes the time bytes: X
  // = 2 gives the second frame and the second time. The stored step, 4, is the one to show next.
  EXPECT_EQ(call(bank_04_E5FC_M0X0, kTimes, 2, anim_cart::kRecord), 0u);
  EXPECT_EQ(page16(0x16), 2);  // the time byte at the list + 1
  EXPECT_EQ(page16(0x14), anim_cart::frame(4));
  EXPECT_EQ(page16(0x1A), 4);
  // $84:E608 with X = 4: the third step, its time from the record's byte $12,
  // and the list's last step: the step offset goes back to 0.
  prepare(p);
  EXPECT_EQ(call(bank_04_E608_M0X0, anim_cart::kRecord, 4, 0x1234), 0u);
  EXPECT_EQ(page16(0x18), anim_cart::kRecord + 0x10);
  EXPECT_EQ(page16(0x16), 0);
  // The list holds this last frame with bit 15 clear ($3028); the lookup sets the bit again before
  // storing it, giving $B028.
  EXPECT_EQ(page16(0x14), anim_cart::frame(5));
  EXPECT_EQ(page16(0x1A), 0);
}

TEST_F(AnimationEdgesTest, OneFrameListAndAZeroLastWord) {
  // A list whose first word has bit 15 clear shows that frame every step.
  Page p;
  p.facing = 2;
  prepare(p);
  EXPECT_EQ(call(bank_04_E65A_M0X0, 1, 0, anim_cart::kOneFrame), 0u);
  // With a constant time of 1 the timer runs out on each call, so $84:E683 does a lookup every
  // time and comes back to the same word at offset 0.
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(page16(0x14), anim_cart::frame(2));
    EXPECT_EQ(page16(0x1A), 0);
    EXPECT_EQ(call(bank_04_E683_M0X0), 0u);
  }
  // A last word of $0000: the frame $8000.
  rom_put(0x82D000, {0x10, 0xD0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Facing 0 reads the first word of the record at $82:D000, which points to $D010, where the
  // list's one word is zero.
  p.facing = 0;
  prepare(p);
  EXPECT_EQ(call(bank_04_E65A_M0X0, 1, 0, 0xD000), 0u);
  EXPECT_EQ(page16(0x14), 0x8000);
  EXPECT_EQ(page16(0x1A), 0);
}

TEST_F(AnimationEdgesTest, ConstantTimeWorkedExample) {
  // A record at $82:D8D4 whose facing-3 word holds $9600, the list there
  // $9100, $9140, $1180 and the record's byte $10 = 6.
  rom_put(0x82D8DA, {0x00, 0x96});
  rom_put(0x82D8E4, {0x06});
  rom_put(0x829600, {0x00, 0x91, 0x40, 0x91, 0x80, 0x11});
  Page p;
  p.facing = 3;
  // The frames named here have no frame records in the cartridge, so the hold keeps them from
  // being queued and the test follows the timing fields alone.
  p.hold = 1;
  prepare(p);
  EXPECT_EQ(call(bank_04_E66C_M0X0, 0xD8D4, 0x7777, 0x1234), 0u);
  EXPECT_EQ(page16(0x1C), 0xD8D4);
  // The byte 6 is stored as the sequence with bit 15 clear, which makes it a constant time:
  // $84:E683 reloads the timer from it at each step.
  EXPECT_EQ(page16(0x18), 6);
  EXPECT_EQ(page16(0x16), 6);
  EXPECT_EQ(page16(0x14), 0x9100);
  EXPECT_EQ(page16(0x1A), 2);
  const struct {
    int call;
    uint16_t frame, step;
  } shown[] = {{6, 0x9140, 4}, {12, 0x9180, 0}, {18, 0x9100, 2}};
  // The count of calls runs on across the rows, so each row adds six more: the loop goes $9100,
  // $9140, $9180 and at call 18 is back at $9100.
  int calls = 0;
  for (const auto &s : shown) {
    while (calls < s.call) {
      EXPECT_EQ(call(bank_04_E683_M0X0), 0u);
      calls++;
    }
    EXPECT_EQ(page16(0x14), s.frame) << s.call;
    EXPECT_EQ(page16(0x1A), s.step) << s.call;
  }
}

TEST_F(AnimationEdgesTest, TimedStepStopsAtTheEndOfTheTimeList) {
  // The record's time list 4, 2, 0: step 0 for four calls, step 1 (the
  // stop bit cleared) for two, then Z set once.
  Page p;
  p.hold = 1;
  prepare(p);
  EXPECT_EQ(call(bank_04_E60C_M0X0, anim_cart::kRecord, 0, 0x1234), 0u);
  EXPECT_EQ(page16(0x18), 0x8000 | (anim_cart::kRecord + 0x10));
  std::vector<int> zero_at;
  // The timer starts at 4 and reaches 0 on call 4, which loads time 2 and, as the time after it is
  // 0, clears bit 15 of the sequence. Call 6 reaches 0 with the bit clear and reports the end
  // through Z and A = 0 without a new step, so frame 5 is not shown.
  for (int k = 1; k <= 8; k++) {
    EXPECT_EQ(call(bank_04_E5D1_M0X0), 0u);
    if (cpu->flag_z) {
      zero_at.push_back(k);
      EXPECT_EQ(cpu->a, 0);
    }
    if (k == 4) {
      EXPECT_EQ(page16(0x14), anim_cart::frame(4));
      EXPECT_EQ(page16(0x18), (anim_cart::kRecord + 0x10) & 0x7FFF);  // stopped after this step
      EXPECT_EQ(page16(0x16), 2);
    }
  }
  EXPECT_EQ(zero_at, std::vector<int>{6});
  EXPECT_EQ(page16(0x14), anim_cart::frame(4));
  EXPECT_EQ(page16(0x16), 0xFFFE);  // the timer goes on down past 0
}

// A step is due when the decrement gives 0, that is from a timer of 1. A timer of 0 goes to $FFFF
// and counts as still running, so A, X and Y come back as they were and nothing but the timer and
// the stack changes.
TEST_F(AnimationEdgesTest, TimersReturnAtOnceOrWrap) {
  const struct {
    const char *name;
    RecompFn fn;
    uint16_t timer, after;
  } rows[] = {
      {"E641 timer 2", bank_04_E641_M0X0, 2, 1},
      {"E641 timer 0 wraps", bank_04_E641_M0X0, 0, 0xFFFF},
      {"E683 timer 2", bank_04_E683_M0X0, 2, 1},
      {"E683 timer 0 wraps", bank_04_E683_M0X0, 0, 0xFFFF},
      {"E5D1 timer 0 wraps", bank_04_E5D1_M0X0, 0, 0xFFFF},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Page p;
    p.timer = r.timer;
    prepare(p);
    EXPECT_EQ(call(r.fn, 0x4321, 0x5678, 0x9ABC), 0u);
    EXPECT_EQ(page16(0x16), r.after);
    EXPECT_EQ(cpu->a, 0x4321);
    EXPECT_EQ(cpu->x, 0x5678);
    EXPECT_EQ(cpu->y, 0x9ABC);
    EXPECT_EQ(cpu->db, 0x81);
    expect_changes_within({{kPage + 0x16, kPage + 0x17}, {0x0100, 0x01FF}});
  }
}

TEST_F(AnimationEdgesTest, PlainStepReadsAConstantTimeAsAList) {
  // $84:E641 on a constant time 5 reads its time byte at $82:0005 + step/2,
  // a byte of low work RAM.
  Page p;
  p.timer = 1;
  p.sequence = 5;
  p.step = 2;
  prepare(p);
  // Step 2 makes the address 5 + 2/2 = 6, and bank $82 shows low work RAM there, so this byte
  // becomes the new timer.
  set8(0x0006, 0x09);
  EXPECT_EQ(call(bank_04_E641_M0X0), 0u);
  EXPECT_EQ(page16(0x16), 9);
}

// ---- The record set-up ---------------------------------------------------------------------

TEST_F(AnimationEdgesTest, RecordByKind) {
  const struct {
    const char *name;
    uint16_t kind, a, y, record, table_offset;
  } rows[] = {
      {"kind 2: A", 2, 0xD000, 0x5000, 0xD000, 0x0033},
      {"kind $0101: A", 0x0101, 0xD000, 0x5000, 0xD000, 0x0033},
      {"kind 1, Y $0123: the second set", 1, 0xD000, 0x0123, 0x8123, 0x0010},
      {"kind 1, Y $5000", 1, 0x1111, 0x5000, 0xD000, 0x0010},
      {"kind 1, Y $D000", 1, 0x1111, 0xD000, 0xD000, 0x0000},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Page p;
    p.kind = r.kind;
    p.facing = 3;
    prepare(p);
    EXPECT_EQ(call(bank_04_E58F_M0X0, r.a, 0, r.y), 0u);
    EXPECT_EQ(page16(0x1C), r.record);
    EXPECT_EQ(cpu->a, r.record);
    EXPECT_EQ(page16(0x5A), r.table_offset);
    EXPECT_EQ(cpu->y, r.y);
    if (r.kind == 1) {  // the sprite word of facing 3 in the chosen set
      // For Y = $0123 the word is number 3 + 8 = 11, $3056, and the attributes become $3256: the
      // old mirror bit is dropped and the sprite word is ORed in. With offset 0 it is word 3,
      // $3046, giving $3246.
      EXPECT_EQ(page16(0x04), (uint16_t)((0x3200 & ~0x0040) | (0x3000 | ((3 + r.table_offset / 2) & 1 ? 0x40 : 0) |
                                                                 (3 + r.table_offset / 2) << 1)));
    }
  }
}

TEST_F(AnimationEdgesTest, PoseLeavesTheTimingAlone) {
  for (uint16_t kind : {2, 1}) {
    SCOPED_TRACE(kind);
    Page p;
    p.kind = kind;
    p.timer = 7;
    p.sequence = 0x8123;
    p.step = 4;
    prepare(p);
    // A serves kind 2 and Y kind 1, whose cleared bit 15 is set again on the way, so both reach
    // $C300. A pose record holds the frames themselves, so facing 1 gives frame 19 with no list or
    // step involved.
    EXPECT_EQ(call(bank_04_E6AC_M0X0, anim_cart::kPoseRecord, 0, anim_cart::kPoseRecord & 0x7FFF), 0u);
    EXPECT_EQ(page16(0x14), anim_cart::frame(20 - 1));
    EXPECT_EQ(page16(0x16), 7);
    EXPECT_EQ(page16(0x18), 0x8123);
    EXPECT_EQ(page16(0x1A), 4);
    EXPECT_EQ(page16(0x1C), anim_cart::kPoseRecord);
  }
}

// ---- The data bank and the long-call entries -----------------------------------------------

TEST_F(AnimationEdgesTest, TheCallersDataBankOnEveryExit) {
  const struct {
    const char *name;
    RecompFn fn;
    uint16_t a, x, y, hold, count, frame;
  } rows[] = {
      {"E600 queued", bank_04_E600_M0X0, kTimes, 0, anim_cart::kRecord, 0, 0, 0},
      {"E600 held", bank_04_E600_M0X0, kTimes, 0, anim_cart::kRecord, 1, 0, 0},
      {"E600 deferred", bank_04_E600_M0X0, kTimes, 0, anim_cart::kRecord, 0, 3, 0},
      {"E5FC", bank_04_E5FC_M0X0, kTimes, 2, anim_cart::kRecord, 0, 0, 0},
      {"E60C", bank_04_E60C_M0X0, anim_cart::kRecord, 0, 0, 0, 0, 0},
      {"E6C2 no frame", bank_04_E6C2_M0X0, 0, 0, 0, 0, 0, 0},
      {"E6C2", bank_04_E6C2_M0X0, 0, 0, 0, 0, 0, anim_cart::frame(1)},
      {"E6C6 deferred", bank_04_E6C6_M0X0, 0, anim_cart::frame(1), 0, 0, 3, 0},
      {"E6AC", bank_04_E6AC_M0X0, anim_cart::kPoseRecord, 0, 0, 0, 0, 0},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    Page p;
    p.hold = r.hold;
    p.count = r.count;
    p.frame = r.frame;
    prepare(p);
    // Set after prepare, which leaves $81, so that a routine that put back a fixed $81 would fail.
    // The stack pointer is compared as well, because a data bank pushed and not pulled on some
    // exit would shift it.
    cpu->db = 0x80;
    const uint16_t s = cpu->s;
    EXPECT_EQ(call(r.fn, r.a, r.x, r.y), 0u);
    EXPECT_EQ(cpu->db, 0x80);
    EXPECT_EQ(cpu->s, s);
  }
}

TEST_F(AnimationEdgesTest, LongCallEntriesPassEverythingThrough) {
  // $84:E921 leaves the registers and the carry as the box test $84:E925
  // leaves them, for an object inside and outside the box.
  Page p;
  // The object at $0700 has its coordinates at +8 and +$0C. $0030 lies between the box words $0010
  // and $0040, and $0100 lies beyond them; the other coordinate, $0010, is within $0008-$0020 both
  // times.
  for (uint16_t x : {0x0030, 0x0100}) {
    SCOPED_TRACE(x);
    prepare(p);
    set16(0x0708, x);
    set16(0x070C, 0x0010);
    cpu->x = 0x0700;
    cpu->y = 0x9800;
    const uint16_t s = cpu->s;
    EXPECT_EQ(call_near(bank_04_E925_M0X0), 0u);
    const CpuState direct = *cpu;
    // The page and the inputs are set up afresh so that the long call starts from the same state
    // as the direct one.
    prepare(p);
    set16(0x0708, x);
    set16(0x070C, 0x0010);
    cpu->x = 0x0700;
    cpu->y = 0x9800;
    EXPECT_EQ(call_long(CODE_84E921_M0X0), 0u);
    EXPECT_EQ(cpu->s, s);
    EXPECT_EQ(cpu->flag_c, direct.flag_c);
    EXPECT_EQ(cpu->flag_z, direct.flag_z);
    EXPECT_EQ(cpu->a, direct.a);
    EXPECT_EQ(cpu->x, direct.x);
    EXPECT_EQ(cpu->y, direct.y);
  }
  // $84:E890 and $84:E89C reach the same start.
  for (RecompFn fn : {CODE_84E890_M0X0, CODE_84E89C_M0X0}) {
    prepare(p);
    cpu->a = kTimes;
    cpu->y = anim_cart::kRecord;
    EXPECT_EQ(call_long(fn), 0u);
    EXPECT_EQ(page16(0x14), anim_cart::frame(3));
    EXPECT_EQ(entries(), 3);
  }
  // An 8-bit caller reaches the 8-bit near entry: the timer runs, the
  // registers stay.
  Page waiting;
  // A timer of 3 leaves the call short of a step, so it returns before the frame lookup. A is
  // checked over all 16 bits, since an 8-bit routine could still disturb the high byte.
  waiting.timer = 3;
  prepare(waiting, 1);
  cpu->a = 0x1234;
  EXPECT_EQ(call_long(CODE_84E8A0_M1X1), 0u);
  EXPECT_EQ(cpu->a, 0x1234);
  EXPECT_EQ(cpu->flag_m, 1);
  EXPECT_EQ(w8(kPage + 0x16), 2);
}

}  // namespace
