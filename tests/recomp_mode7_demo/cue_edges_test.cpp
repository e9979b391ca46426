// The ball-position sound cues on the canary-WRAM fixture: the zone found
// at either end with the hysteresis of every previous zone, the end-cue
// start and its marks, the halfway release, the per-frame step's gates and
// its switch-off band, the pages measured when nobody holds the ball, and
// the stored situations that get a zone step. The sound queue ($7E:E680)
// shows the commands in the order queued.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/mode7/mode7.h"
#include "tests/recomp_mode7_demo/demo_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace demo_cart;

constexpr uint16_t kHolder = 0x0700, kCarrier = 0x1200;
constexpr uint16_t kLowEnd = 0x8003, kHighEnd = 0x0002;
constexpr uint16_t kZone = 0x17BE, kEndCue = 0x17CC, kEndSide = 0x14D0;
constexpr uint8_t kOff = 0x10;
constexpr uint16_t kNone = 0xFFFF;

class CueTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    demo_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // The ball at x; the holder's team ($0D00) plays towards the end of
  // `control`, the carrier's ($0E00) towards the other.
  void world(uint16_t x, uint16_t control, uint16_t layout, uint16_t zone, uint16_t end_cue = 0,
             uint16_t end_side = 0, uint16_t holder = kHolder, uint16_t length = kPitchLength) {
    fill(0, 0x1FFFF, kCanary);
    set8(0x004E, 0);
    set8(0x004F, 0);
    set16(0x12A2, length);
    set16(0x042A, x);
    set16(0x0086, layout);
    set16(0x00A6, holder);
    set16(0x00C8, kCarrier);
    set16(0x009A, 0x0E00);
    set16(kHolder + 0x9A, 0x0D00);
    set16(kCarrier + 0x9A, 0x0E00);
    set16(0x0DA4, control);
    set16(0x0EA4, (uint16_t)(control ^ 0x8000));
    set16(kZone, zone);
    set16(kEndCue, end_cue);
    set16(kEndSide, end_side);
    set16(0xDE07, 0);
    set16(0x00C0, 0);
    set16(0x00E8, 0);
    set16(0x14DE, 0);
    snapshot();
  }
  uint32_t run(RecompFn fn) {
    native(0, 0);
    return call_long(fn);
  }
  // The commands queued since the world was set up.
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> v;
    for (int i = 0; i < w8(0x004F); i++) v.push_back(w8(0xE680 + i));
    return v;
  }
};

// The zone step (after its end-cue start, which these positions leave
// alone): the zone found, the cue queued, and the switch-off of a move from
// zone 2 to zone 1. Layout 1: low near $0188, low far $0308, high far
// $04F8, high near $0678.
TEST_F(CueTest, ZoneStepAtBothEndsWithItsHysteresis) {
  struct Row {
    const char *name;
    uint16_t control, s, x, end_cue;
    uint16_t zone;                // the zone word after
    std::vector<uint8_t> queued;  // in order
    uint16_t end_cue_after;
  };
  const uint8_t z0 = kZoneSound[0], z1 = kZoneSound[1], z2 = kZoneSound[2];
  const Row rows[] = {
      {"low after the reset: far mark moved out", kLowEnd, kNone, 0x0388, 0, 0, {z0}, 0},
      {"low after the reset: inside the moved mark", kLowEnd, kNone, 0x0387, 0, 1, {z1}, 0},
      {"low from zone 0: plain far mark", kLowEnd, 0, 0x0308, 0, 0, {}, 0},
      {"low from zone 0: past it", kLowEnd, 0, 0x0307, 0, 1, {z1}, 0},
      {"low from zone 1: far mark moved out", kLowEnd, 1, 0x0387, 0, 1, {}, 0},
      {"low from zone 1: near mark plain", kLowEnd, 1, 0x0187, 0, 2, {z2}, 0},
      {"low from zone 2 to 1: off first", kLowEnd, 2, 0x0208, 2, 1, {kOff, z1}, 0},
      {"low from zone 2: near mark moved out", kLowEnd, 2, 0x0207, 2, 2, {}, 2},
      {"low from zone 2 straight to 0", kLowEnd, 2, 0x0400, 2, 0, {z0}, 2},
      {"low beyond the end", kLowEnd, 1, 0x8000, 0, 1, {}, 0},
      {"high after the reset: plain marks", kHighEnd, kNone, 0x04F8, 0, 1, {z1}, 0},
      {"high after the reset: below the far mark", kHighEnd, kNone, 0x04F7, 0, 0, {z0}, 0},
      {"high from zone 1: far mark moved in", kHighEnd, 1, 0x0478, 0, 1, {}, 0},
      {"high from zone 1: below it", kHighEnd, 1, 0x0477, 0, 0, {z0}, 0},
      {"high from zone 2 to 1: off first", kHighEnd, 2, 0x05F7, 1, 1, {kOff, z1}, 0},
      {"high from zone 2: near mark moved in", kHighEnd, 2, 0x05F8, 1, 2, {}, 1},
      // (an end cue on: past the high-end mark no new one starts)
      {"high from zone 0 to 2", kHighEnd, 0, 0x07FF, 1, 2, {z2}, 1},
      {"high at the pitch length", kHighEnd, 0, 0x0800, 1, 0, {}, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    world(r.x, r.control, 1, r.s, r.end_cue, 0);
    ASSERT_EQ(run(CODE_A4B9A3_M0X0), 0u);
    EXPECT_EQ(w16(kZone), r.zone);
    EXPECT_EQ(sounds(), r.queued);
    EXPECT_EQ(w16(kEndCue), r.end_cue_after);
    EXPECT_EQ(w16(kEndSide), 0);
    // Direct page $00 keeps the zone found (0 where the ball was beyond the end).
    EXPECT_EQ(w16(0x0000), r.x == 0x8000 || r.x == 0x0800 ? 0 : r.zone);
  }
}

// Base layouts above 7 have no record: layout 8 takes the four words after
// the mark table (the zone sounds and the first end sound, high bytes $88)
// as its marks, so every ball below $87C3 lies in zone 0 at the high end.
// (An end cue is on, so the end-cue start, whose marks for layout 8 are
// the zone table's first record, does not start one.)
TEST_F(CueTest, LayoutEightReadsTheWordsAfterTheMarkTable) {
  world(0x07FF, kHighEnd, 8, 1, 1);
  ASSERT_EQ(run(CODE_A4B9A3_M0X0), 0u);
  EXPECT_EQ(w16(kZone), 0);
  EXPECT_EQ(sounds(), std::vector<uint8_t>{kZoneSound[0]});
}

// The end-cue start (after the halfway check): layout 2, high-end mark
// $06E0, low-end mark $0120. x - the word, H the halfway line.
TEST_F(CueTest, EndCueStartAtTheMarks) {
  struct Row {
    const char *name;
    uint16_t control, x, end_cue, end_side, holder, length;
    uint16_t end_cue_after, end_side_after;
    std::vector<uint8_t> queued;
  };
  const uint8_t high = kEndSound[0], low = kEndSound[1], st = stadium_sound(2);
  const Row rows[] = {
      {"high exactly at the mark", kHighEnd, 0x06E0, 0, 0, kHolder, kPitchLength, 1, 1, {high, st}},
      {"high just below the mark", kHighEnd, 0x06DF, 0, 0, kHolder, kPitchLength, 0, 0, {}},
      // A longer pitch keeps the low sides from release: a high start sets 1.
      {"high after a low cue's side", kHighEnd, 0x0700, 0, 2, kHolder, 0x0E00, 1, 1, {high, st}},
      {"high after a side of 3", kHighEnd, 0x06E0, 0, 3, kHolder, 0x0E00, 1, 1, {high, st}},
      {"low exactly at the mark", kLowEnd, 0x0120, 0, 0, kHolder, kPitchLength, 0, 0, {}},
      {"low just below the mark", kLowEnd, 0x011F, 0, 0, kHolder, kPitchLength, 2, 2, {low, st}},
      {"low with a negative x", kLowEnd, 0xFFF0, 0, 0, kHolder, kPitchLength, 0, 0, {}},
      // With a short pitch the high cue's side is not released first.
      {"low while a high side is pending", kLowEnd, 0x0100, 0, 1, kHolder, 0x0240, 2, 3, {low, st}},
      // With the usual pitch it is: the release and a new start in one call.
      {"release, then a low start", kLowEnd, 0x0050, 0, 1, kHolder, kPitchLength, 2, 2, {layout_sound(2), low, st}},
      {"a high cue on blocks", kHighEnd, 0x0700, 1, 1, kHolder, kPitchLength, 1, 1, {}},
      {"a low cue on blocks", kLowEnd, 0x0050, 2, 2, kHolder, kPitchLength, 2, 2, {}},
      {"nobody holds the ball", kHighEnd, 0x0700, 0, 0, 0, kPitchLength, 0, 0, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    world(r.x, r.control, 2, 1, r.end_cue, r.end_side, r.holder, r.length);
    ASSERT_EQ(run(CODE_A4BA81_M0X0), 0u);
    EXPECT_EQ(w16(kEndCue), r.end_cue_after);
    EXPECT_EQ(w16(kEndSide), r.end_side_after);
    EXPECT_EQ(sounds(), r.queued);
    EXPECT_EQ(w16(kZone), 1);
  }
}

// The halfway check (H = $0400): a high-end side is released at x <= H -
// $80, a low-end side (2 and up) at a non-negative x > H + $80; a release
// clears both words and queues the layout's base sound.
TEST_F(CueTest, HalfwayCheckReleasesAcrossTheBand) {
  struct Row {
    uint16_t end_side, x;
    bool released;
  };
  const Row rows[] = {
      {1, 0x0380, true},  {1, 0x0381, false}, {1, 0x0000, true},  {2, 0x0480, false}, {2, 0x0481, true},
      {3, 0x0481, true},  {2, 0x7FFF, true},  {2, 0x8100, false}, {0, 0x0000, false}, {0, 0x0700, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "side " << r.end_side << " x $" << std::hex << r.x);
    world(r.x, kHighEnd, 5, 1, 1, r.end_side);
    ASSERT_EQ(run(CODE_A4BADC_M0X0), 0u);
    if (r.released) {
      EXPECT_EQ(w16(kEndCue), 0);
      EXPECT_EQ(w16(kEndSide), 0);
      EXPECT_EQ(sounds(), std::vector<uint8_t>{layout_sound(5)});
    } else {
      EXPECT_EQ(w16(kEndCue), 1);
      EXPECT_EQ(w16(kEndSide), r.end_side);
      EXPECT_TRUE(sounds().empty());
    }
  }
}

// The per-frame step does nothing at all in the frames it is gated off:
// neither the zone step (which would cue the zone) nor the halfway check
// (which would release the side) runs.
TEST_F(CueTest, FrameStepGates) {
  struct Row {
    const char *name;
    uint16_t comp, play, type, event;
    bool runs;
  };
  const Row rows[] = {
      {"open", 0x0000, 0, 0, 0, true},
      {"competition bit with play held", 0x1000, 3, 0, 0, false},
      {"competition bit in play", 0x1000, 0, 0, 0, true},
      {"other competition bits with play held", 0xEFFF, 3, 0, 0, true},
      {"special type 4", 0, 0, 4, 0, false},
      {"special type 5", 0, 0, 5, 0, false},
      {"type $FFFF", 0, 0, 0xFFFF, 0, false},
      {"type 3", 0, 0, 3, 0, true},
      {"match event", 0, 0, 0, 1, false},
      {"play state 7", 0, 7, 0, 0, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    world(0x0100, kHighEnd, 0, kNone, 0, 1);
    set16(0xDE07, r.comp);
    set16(0x00C0, r.play);
    set16(0x00E8, r.type);
    set16(0x14DE, r.event);
    snapshot();
    ASSERT_EQ(run(CODE_A4B92E_M0X0), 0u);
    if (r.runs) {
      EXPECT_EQ(sounds(), (std::vector<uint8_t>{layout_sound(0), kZoneSound[0]}));
      EXPECT_EQ(w16(kEndSide), 0);
      EXPECT_EQ(w16(kZone), 0);
    } else {
      expect_changes_within({});
    }
  }
}

// An end cue that is on is switched off (command $10, end_side kept) while
// the ball lies in record 0's band $0380 < x <= $0600, whatever the layout
// (layout 6's own marks would give $03B0 and $05D0).
TEST_F(CueTest, FrameSwitchOffUsesRecordZero) {
  struct Row {
    uint16_t x;
    bool off;
  };
  const Row rows[] = {{0x0380, false}, {0x0381, true}, {0x03B0, true}, {0x0400, true},
                      {0x05D1, true},  {0x0600, true}, {0x0601, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "x $" << std::hex << r.x);
    // Zone 1 (or the zone the step finds) is not 2: the zone step itself
    // switches nothing off; no halfway check is pending.
    world(r.x, kHighEnd, 6, 1, 1, 0);
    ASSERT_EQ(run(CODE_A4B92E_M0X0), 0u);
    EXPECT_EQ(w16(kEndCue), r.off ? 0 : 1);
    const std::vector<uint8_t> s = sounds();
    EXPECT_EQ(!s.empty() && s.back() == kOff, r.off);
    EXPECT_EQ(w16(kEndSide), 0);
  }
}

// Without a holder the zone step measures from the carrier's team, and the
// end-cue start does nothing; without either, from the team page in the
// word $009A. The holder's team plays to the low end, the carrier's to the
// high end; x = $0080 is low zone 2 and below the low-end mark.
TEST_F(CueTest, PagesMeasuredWithoutAHolder) {
  struct Row {
    const char *name;
    uint16_t holder, carrier, page9a;
    uint16_t zone, end_cue;
    std::vector<uint8_t> queued;
  };
  const Row rows[] = {
      {"holder", kHolder, kCarrier, 0x0E00, 2, 2, {kEndSound[1], stadium_sound(0), kZoneSound[2]}},
      {"carrier", 0, kCarrier, 0x0E00, 0, 0, {kZoneSound[0]}},
      {"the word at $009A", 0, 0, 0x0D00, 2, 0, {kZoneSound[2]}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    world(0x0080, kLowEnd, 0, kNone, 0, 0, r.holder);
    set16(0x00C8, r.carrier);
    set16(0x009A, r.page9a);
    ASSERT_EQ(run(CODE_A4B9A3_M0X0), 0u);
    EXPECT_EQ(w16(kZone), r.zone);
    EXPECT_EQ(w16(kEndCue), r.end_cue);
    EXPECT_EQ(sounds(), r.queued);
  }
}

// The set-up of a match from a stored situation runs the zone step for the
// situations 0, 2, 3, 8, 9 and $0B only.
TEST_F(CueTest, SituationsThatGetAZoneStep) {
  for (uint16_t s = 0; s <= 0x0D; s++) {
    SCOPED_TRACE(s);
    world(0x0300, kHighEnd, 3, kNone);
    set16(0xE52A, s);
    snapshot();
    ASSERT_EQ(run(CODE_A4B97F_M0X0), 0u);
    const bool runs = s == 0 || s == 2 || s == 3 || s == 8 || s == 9 || s == 0x0B;
    if (runs) {
      EXPECT_EQ(w16(kZone), 0);
      EXPECT_EQ(sounds(), std::vector<uint8_t>{kZoneSound[0]});
    } else {
      expect_changes_within({});
    }
  }
}

// The reset, and the first zone step after it, which cues whatever zone
// the ball is in.
TEST_F(CueTest, ResetMakesTheNextZoneStepCue) {
  world(0x0300, kLowEnd, 0, 0, 2, 3);
  ASSERT_EQ(run(CODE_A4B921_M0X0), 0u);
  EXPECT_EQ(w16(kZone), kNone);
  EXPECT_EQ(w16(kEndCue), 0);
  EXPECT_EQ(w16(kEndSide), 0);
  expect_changes_within({{kEndSide, kEndSide + 1}, {kEndCue, kEndCue + 1}, {kZone, kZone + 1}});
  ASSERT_EQ(run(CODE_A4B9A3_M0X0), 0u);
  EXPECT_EQ(w16(kZone), 1);
  EXPECT_EQ(sounds(), std::vector<uint8_t>{kZoneSound[1]});
}

}  // namespace
