// The team steps on the canary-WRAM fixture: the record counters, the
// marking scan, the offside flag step, the sound command event and the
// player check with its record refresh.
#include <gtest/gtest.h>

#include "recomp/kinematics/kin_team.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kCaller = 0x0600;  // a team-1 player
constexpr uint16_t kFirst = 0x1100;   // team 2's first outfield page

class TeamStepsTest : public GameFixture {
 protected:
  // The caller: kind 3, slot 4, pitch y $0140; the zone reference 0.
  void caller() {
    set16(kCaller + 0x30, 0x0301);
    set16(kCaller + 0x9E, 0x0020);
    set16(kCaller + 0x2C, 0x0140);
    set16(kCaller + 0x68, 0x0004);
    set16(kCaller + 0x88, 0x0E00);
    set16(0x0ED4, kFirst);
    set16(0x12D6, 0x0000);
    set16(0x00A4, 0);
    set16(0x00A6, 0);
  }
  // Opponent page i: active or not, kind bits, zone offset, bias, control.
  void opponent(int i, bool active, uint8_t kind, uint16_t zone, uint16_t bias = 0, uint16_t control = 0x7730) {
    const uint16_t p = (uint16_t)(kFirst + i * 0x100);
    set16(p + 0x30, active ? (uint16_t)(kind << 8 | 1) : 0);
    set16(p + 0x6E, 0);
    set16(p + 0x8E, zone);
    set16(p + 0x8C, bias);
    set16(p + 0x9E, control);
  }
  // Every opponent kind 1 at distance $0100 + 16 i from the caller.
  void opponents() {
    for (int i = 0; i < 10; ++i) opponent(i, true, 1, (uint16_t)(0x0240 + 16 * i));
  }
  uint16_t control(int i) const { return w16(kFirst + i * 0x100 + 0x9E); }
  uint32_t scan() {
    native(0, 0);
    cpu->d = kCaller;
    snapshot();
    return call_long(CODE_80D4C5_M0X0);
  }
};

// The counter byte goes up by one and stops at $FF; both entries return with
// a 16-bit accumulator whatever they were entered with.
TEST_F(TeamStepsTest, CounterSaturatesAtFF) {
  struct Row {
    uint8_t before, after;
    bool c, z, n;
  };
  const Row rows[] = {{0xFE, 0xFF, false, false, true},
                      {0xFF, 0xFF, true, true, false},
                      {0x7F, 0x80, false, false, true},
                      {0x00, 0x01, false, false, false}};
  for (const Row &r : rows) {
    for (int m = 0; m < 2; ++m) {
      SCOPED_TRACE(testing::Message() << "counter " << int(r.before) << " m " << m);
      SetUp();
      native(m, m);
      cpu->d = kFirst;
      cpu->a = 0x5500;
      cpu->y = 0xAE;
      set16(kFirst + 0x9A, 0x0E00);
      set8(0x0EAE, r.before);
      snapshot();
      ASSERT_EQ(call_long(m ? CODE_80D4A7_M1X1 : CODE_80D4A7_M0X0), 0u);
      EXPECT_EQ(w8(0x0EAE), r.after);
      EXPECT_EQ(cpu->a, 0x5500 | r.after);
      EXPECT_EQ(cpu->flag_c, r.c);
      EXPECT_EQ(cpu->flag_z, r.z);
      EXPECT_EQ(cpu->flag_n, r.n);
      EXPECT_EQ(cpu->flag_m, 0);
      EXPECT_EQ(cpu->flag_x, m);
      expect_changes_within({{0x0EAE, 0x0EAE}});
    }
  }
}

// Through the page in A: the count goes to that page's side, D comes back
// and N and Z describe it.
TEST_F(TeamStepsTest, CounterForThePageInA) {
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    SetUp();
    native(m, m);
    cpu->d = kCaller;
    cpu->a = kFirst;
    cpu->y = 0xAF;
    set16(kCaller + 0x9A, 0x0D00);
    set16(kFirst + 0x9A, 0x0E00);
    set8(0x0EAF, 0x7F);
    snapshot();
    ASSERT_EQ(call_long(m ? CODE_80D496_M1X1 : CODE_80D496_M0X0), 0u);
    EXPECT_EQ(w8(0x0EAF), 0x80);
    EXPECT_EQ(cpu->a, 0x1180);
    EXPECT_EQ(cpu->d, kCaller);
    EXPECT_EQ(cpu->flag_n, 0);
    EXPECT_EQ(cpu->flag_z, 0);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->s, kStartS);
    expect_changes_within({{0x0EAF, 0x0EAF}});
  }
}

// The nearest of the first run of kind-1 pages takes the caller's slot; the
// page after a kind-2 page is never looked at, however near.
TEST_F(TeamStepsTest, MarkingScanEndsAtTheFirstOtherKind) {
  caller();
  opponents();
  opponent(4, true, 2, 0x0140);
  opponent(5, true, 1, 0x0140);  // distance 0, but past the end of the run
  ASSERT_EQ(scan(), 0u);
  EXPECT_EQ(control(0), 0x7734);  // distance $0100, the nearest of pages 0-3
  for (int i = 1; i < 10; ++i) EXPECT_EQ(control(i), 0x7730) << i;
  EXPECT_EQ(w16(0x0000), kFirst);
  EXPECT_EQ(w16(0x0002), 0x0100);
  EXPECT_EQ(w16(0x0004), 6);
  EXPECT_EQ(cpu->d, kCaller);
  EXPECT_EQ(cpu->x, kCaller);
  EXPECT_EQ(cpu->a, kCaller);
}

// Distances: |zone - pitch y|, plus the magnitude of a negative bias; ties
// keep the lower page; inactive pages are skipped and keep their bits.
TEST_F(TeamStepsTest, MarkingDistances) {
  struct Row {
    const char *name;
    uint16_t zone0, bias0, zone1, bias1;
    bool active0;
    uint16_t best, distance;
  };
  const Row rows[] = {
      {"zone below", 0x0100, 0, 0x0400, 0, true, kFirst, 0x0040},
      {"negative bias", 0x0100, 0xFFF0, 0x0400, 0, true, kFirst, 0x0050},
      {"positive bias ignored", 0x0100, 0x0020, 0x0400, 0, true, kFirst, 0x0040},
      {"tie keeps the first", 0x0180, 0, 0x0100, 0, true, kFirst, 0x0040},
      {"second nearer", 0x0100, 0, 0x0150, 0, true, 0x1200, 0x0010},
      {"first inactive", 0x0140, 0, 0x0100, 0, false, 0x1200, 0x0040},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    caller();
    opponent(0, r.active0, 1, r.zone0, r.bias0, 0x0004);
    opponent(1, true, 1, r.zone1, r.bias1);
    opponent(2, true, 2, 0x0140);
    ASSERT_EQ(scan(), 0u);
    EXPECT_EQ(w16(0x0000), r.best);
    EXPECT_EQ(w16(0x0002), r.distance);
    // An active page carrying the caller's slot loses it before it is measured.
    EXPECT_EQ(control(0), r.active0 ? (r.best == kFirst ? 0x0004 : 0x0000) : 0x0004);
    EXPECT_EQ(control(1), r.best == 0x1200 ? 0x7734 : 0x7730);
  }
}

// No marker: a first page of kind 0 ends the scan at once; the restart
// player still clears its slot from the scanned pages; a caller with
// control bit 12 or without kind 3 changes nothing.
TEST_F(TeamStepsTest, MarkingWithoutAMarker) {
  SetUp();
  caller();
  opponents();
  opponent(0, true, 0, 0x0140);
  opponent(1, true, 1, 0x0140, 0, 0x0004);
  ASSERT_EQ(scan(), 0u);
  EXPECT_EQ(control(1), 0x0004);
  EXPECT_EQ(w16(0x0000), 0);
  expect_changes_within({{0x0000, 0x0005}});

  SetUp();
  caller();
  opponents();
  opponent(3, true, 1, 0x0140, 0, 0x7734);
  set16(0x00A6, kCaller);
  ASSERT_EQ(scan(), 0u);
  EXPECT_EQ(control(3), 0x7730);
  for (int i = 0; i < 10; ++i)
    if (i != 3) {
      EXPECT_EQ(control(i), 0x7730) << i;
    }
  expect_changes_within({{0x0000, 0x0005}, {0x149E, 0x149E}});

  for (uint16_t kind_control : {(uint16_t)0x1005, (uint16_t)0x0000}) {
    SetUp();
    caller();
    opponents();
    if (kind_control) set16(kCaller + 0x9E, kind_control);
    else set8(kCaller + 0x31, 2);
    cpu->x = 0x1234;
    cpu->y = 0x5678;
    ASSERT_EQ(scan(), 0u);
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->y, 0x5678);
    EXPECT_EQ(cpu->d, kCaller);
    expect_changes_within({});
  }
}

// The offside flag step sets bit 10 of $19D2 only for a table byte of 8 at
// the entry of the other side's record that +$D0 names.
TEST_F(TeamStepsTest, OffsideFlagFromTheOtherSidesTable) {
  struct Row {
    uint16_t cf;
    uint8_t entry;
    uint16_t after;
  };
  const Row rows[] = {{0x8200, 8, 0x1634}, {0x8300, 3, 0x1234}, {0x8100, 0, 0x1234},
                      {0x7F00, 8, 0x1234}, {0x8000, 8, 0x1634}, {0xFF00, 0x88, 0x1234}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.cf << " " << int(r.entry));
    SetUp();
    native(0, 0);
    set16(kCaller + 0x88, 0x0E00);
    set16(0x0ECF, r.cf);
    for (int n = 0; n < 4; ++n) set8(0x0EDC + n, n == ((r.cf >> 8) & 3) ? r.entry : 0);
    for (int n = 0; n < 4; ++n) set8(0x0DDC + n, 8);  // the player's own record: not read
    set16(0x0DCF, 0x8000);
    set16(0x19D2, 0x1234);
    cpu->y = kCaller;
    snapshot();
    ASSERT_EQ(call_long(CODE_80D680_M0X0), 0u);
    EXPECT_EQ(w16(0x19D2), r.after);
    EXPECT_EQ(cpu->x, kCaller);
    expect_changes_within({{0x19D2, 0x19D3}});
  }
}

// A command already waiting is not queued twice; the caller's D comes back
// and A holds all of Y.
TEST_F(TeamStepsTest, SoundEventQueuesOnce) {
  native(0, 0);
  cpu->d = 0x0900;
  set8(0x004E, 0x10);
  set8(0x004F, 0x10);
  snapshot();
  for (int k = 0; k < 2; ++k) {
    cpu->y = 0x0517;
    cpu->a = 0x1111;
    ASSERT_EQ(call_long(CODE_80D5D3_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0x0517);
    EXPECT_EQ(cpu->d, 0x0900);
    EXPECT_EQ(cpu->s, kStartS);
  }
  EXPECT_EQ(w8(0x004F), 0x11);
  EXPECT_EQ(w8(0x004E), 0x10);
  EXPECT_EQ(w8(0xE690), 0x17);
  expect_changes_within({{0x004F, 0x004F}, {0xE690, 0xE690}});
}


// The player check $80:D5DF with 8-bit registers on the canary fixture: the
// player test $80:D627 runs natively up to its hand-over, whose rest (a
// stand-in here) answers in the carry; the pitch coordinates $80:DCA9 and
// the offside flag step $80:D680 run natively; the player search $A4:A424
// runs natively up to the 8-bit search's hand-over at $A4:A44B (a
// recorder). The examined page is B : Y = $0740.
class PlayerCheckTest : public GameFixture {
 protected:
  static constexpr uint16_t kChecker = 0x0500;  // the caller's object in D
  static constexpr uint16_t kExamined = 0x0740;
  void scene(bool first, bool second, uint16_t hold, uint16_t stop) {
    native(1, 1);
    cpu->d = kChecker;
    cpu->a = kExamined & 0xFF00;  // B: the examined page's high byte
    cpu->y = kExamined & 0xFF;
    set8(kChecker + 0x88, 0x0E);  // the player test's X: $00C6 + $0E
    set8(kChecker + 0x6E, 0x00);  // bit 0 clear: the test hands over at $80:D634
    set8(0x1E4A, (uint8_t)hold);
    set8(0x1E4B, (uint8_t)(hold >> 8));
    set8(0x00BA, (uint8_t)stop);
    set8(0x0098, 0x23);  // the view origin's low bytes
    set8(0x009A, 0x50);
    set8(kExamined + 0x08, 0x30);
    set8(kExamined + 0x0C, 0x10);
    set8(kExamined + 0x9A, 0x00);  // `team`'s low byte
    set8(0x00C8, 0x00);  // the offside step: +$88 of page X = $40, then $00CF
    set8(0x00CF, 0x00);  // bit 7 clear: the table is not in use, RTL
    answers[0] = first;
    answers[1] = second;
    tests = 0;
    for (uint32_t pc : {0x80D634u, 0x80D65Bu})
      callee_effect[pc] = [this](CpuState *c) { c->flag_c = answers[tests++ & 1]; };
    bridges.clear();
    snapshot();
  }
  // The searches' hand-overs at $A4:A44B; `search_d` the D of the last.
  int searches() {
    int n = 0;
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && (b.target & 0x7FFFFF) == 0x24A44B) {
        n++;
        search_d = b.d;
      }
    return n;
  }
  bool answers[2] = {false, false};
  int tests = 0;
  uint16_t search_d = 0;
};

// Z set or the byte $1E4A non-zero: back at once; a first test that fails leaves
// $00C4 and the pitch coordinates; a second that fails clears the byte
// $00C4; a pending play stop returns with Y = $00C4 after the refresh and
// without the offside step; otherwise the offside step runs and the
// interpreter goes on at $80:D615 with A = 4.
TEST_F(PlayerCheckTest, PageKeptOnlyAfterTwoTests) {
  struct Row {
    const char *what;
    bool z;
    uint16_t hold;
    bool first, second;
    uint16_t stop;
    int tests;
    bool refreshed;
    int c4;       // -1: $00C4 untouched
    uint32_t pc;  // the last hand-over, 0: the routine's RTL
  };
  const Row rows[] = {
      {"no page", true, 0, true, true, 0, 0, false, -1, 0},
      {"check held off", false, 0x0001, true, true, 0, 0, false, -1, 0},
      {"$1E4A's high byte only: the byte load sees 0", false, 0x0100, true, true, 0, 2, true, 0x40, 0x80D615},
      {"first test fails", false, 0, false, true, 0, 1, false, -1, 0},
      {"second test fails", false, 0, true, false, 0, 2, true, 0x00, 0},
      {"play stopped", false, 0, true, true, 4, 2, true, 0x40, 0},
      {"offside step", false, 0, true, true, 0, 2, true, 0x40, 0x80D615},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    scene(r.first, r.second, r.hold, r.stop);
    cpu->flag_z = r.z;
    ASSERT_EQ(call_long(CODE_80D5DF_M1X1), 0u);
    EXPECT_EQ(tests, r.tests);
    EXPECT_EQ(cpu->d, kChecker);
    if (r.c4 < 0) {
      EXPECT_TRUE(changes().empty());
    } else {
      EXPECT_EQ(w8(0x00C4), r.c4);
      EXPECT_EQ(w8(0x00C5), kCanary);  // byte stores only
    }
    EXPECT_EQ(searches(), r.refreshed ? 1 : 0);
    if (r.refreshed) {
      // Pitch y = $50 + $10, pitch x = $23 + $30 - $60 (bytes); the search
      // ran with D = B : the low byte of `team`.
      EXPECT_EQ(w8(kExamined + 0x2C), 0x60);
      EXPECT_EQ(w8(kExamined + 0x2A), 0xF3);
      EXPECT_EQ(search_d, 0x0700);
      expect_changes_within({{0x00C4, 0x00C4}, {kExamined + 0x2Au, kExamined + 0x2Au},
                             {kExamined + 0x2Cu, kExamined + 0x2Cu}});
    }
    if (r.stop) {
      EXPECT_EQ(cpu->y, 0x40);
    }
    if (r.pc) {
      ASSERT_FALSE(bridges.empty());
      EXPECT_EQ(bridges.back().kind, 'e');
      EXPECT_EQ(bridges.back().target & 0x7FFFFF, r.pc & 0x7FFFFF);
      EXPECT_EQ(bridges.back().a & 0xFF, 0x04);
    } else {
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

}  // namespace
