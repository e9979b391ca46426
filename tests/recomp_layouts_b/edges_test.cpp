// The layout routines $83:A3BE, $83:A4C9, $83:A567, $83:A661 and $83:A7EE on
// the canary-WRAM fixture: swept across every band edge of each layout (the
// ball one unit either side of each limit, at heights -33, -32 and 0 and with
// each sign of both velocities), every result held to the layout's rules:
// the carry, which rebound ran, and nothing written but what that rebound
// writes. Then what the rebounds themselves leave: the position put back,
// the velocity reversed and damped, the direction mirrored, the sound and
// the latch.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "recomp/recomp_callees.h"
#include "tests/recomp_layouts_b/layouts_b_ball.h"
#include "tests/recomp_layouts_b/layouts_b_rules.h"
#include "tests/support/game_fixture.h"

namespace {

using layouts_b::at;
using layouts_b::Ball;
using layouts_b::Hit;

using Rule = Hit (*)(int h, int x, int y, int vx, int vy);
struct Layout {
  const char *name;
  RecompFn fn;
  Rule rule;
  const layouts_b::Limits &(*limits)();
};
const Layout kLayouts[] = {
    {"A3BE", bank_03_A3BE_M0X0, layouts_b::a3be, layouts_b::a3be_limits},
    {"A4C9", bank_03_A4C9_M0X0, layouts_b::a4c9, layouts_b::a4c9_limits},
    {"A567", bank_03_A567_M0X0, layouts_b::a567, layouts_b::a567_limits},
    {"A661", bank_03_A661_M0X0, layouts_b::a661, layouts_b::a661_limits},
    {"A7EE", bank_03_A7EE_M0X0, layouts_b::a7ee, layouts_b::a7ee_limits},
};

const char *hit_name(Hit h) {
  switch (h) {
    case Hit::kClear: return "carry clear";
    case Hit::kSkip: return "carry set, no rebound";
    case Hit::kX: return "x rebound";
    case Hit::kY: return "y rebound";
    case Hit::kSilent: return "silent y rebound";
  }
  return "?";
}

constexpr uint32_t kSoundRing = 0xE680;

class LayoutsTest : public GameFixture {
 protected:
  // One call from the ball update's place: JSR from bank $83, X = the ball page.
  uint32_t run(RecompFn fn, const Ball &b) {
    native(0, 0);
    cpu->pb = 0x83;
    cpu->x = 0x0400;
    cpu->y = 0x5678;
    cpu->s = kStartS;
    layouts_b::put_ball(wram.data(), b);
    snapshot();
    return call_near(fn);
  }
  // What the call did, read back from work RAM and the carry.
  Hit seen() const {
    const uint16_t dir = w16(0x0452);
    if (dir == 8) return cpu->flag_c ? Hit::kSkip : Hit::kClear;
    if (dir == 24) return Hit::kX;
    if (dir == 56) return w16(0x17C8) == 1 ? Hit::kY : Hit::kSilent;
    return (Hit)-1;
  }
  // The bytes the result may change: none without a rebound; the position,
  // the one velocity and the direction for a rebound; the latch and the
  // sound queue for a sounded y rebound; S's zone is the stack's.
  void expect_only_its_writes(Hit h, const std::string &where) {
    std::vector<WramRange> ok;
    if (h == Hit::kX || h == Hit::kY || h == Hit::kSilent) {
      ok.push_back({0x0406, 0x0411});  // x, y and height put back
      ok.push_back({0x0452, 0x0453});
    }
    if (h == Hit::kX) ok.push_back({0x0422, 0x0425});
    if (h == Hit::kY || h == Hit::kSilent) ok.push_back({0x0426, 0x0429});
    if (h == Hit::kX || h == Hit::kY) {
      ok.push_back({0x17C8, 0x17C9});
      ok.push_back({0x004F, 0x004F});
      ok.push_back({kSoundRing, kSoundRing + 0xFF});
    }
    for (const WramChange &c : changes()) {
      bool allowed = false;
      for (const WramRange &r : ok) allowed |= c.offset >= r.first && c.offset <= r.last;
      if (!allowed) {
        ADD_FAILURE() << where << ": WRAM $" << std::hex << c.offset << " changed";
        return;
      }
    }
  }
};

// Every limit, one below and one above, across heights and velocity signs
// (the writes checked in full at height -32).
TEST_F(LayoutsTest, EveryBandEdgeGivesTheLayoutsResult) {
  for (const Layout &l : kLayouts) {
    std::vector<int> xs = {-1, 0}, ys = {-1, 0};
    for (int v : l.limits().x) xs.insert(xs.end(), {v - 1, v, v + 1});
    for (int v : l.limits().y) ys.insert(ys.end(), {v - 1, v, v + 1});
    int failures = 0;
    for (int h : {-33, -32, 0})
      for (int vx : {-1, 0})
        for (int vy : {-1, 0})
          for (int x : xs)
            for (int y : ys) {
              const Hit want = l.rule(h, x, y, vx, vy);
              ASSERT_EQ(run(l.fn, at((int16_t)h, (int16_t)x, (int16_t)y, (int16_t)vx, (int16_t)vy)), 0u);
              const Hit got = seen();
              char where[96];
              std::snprintf(where, sizeof where, "%s h %d x %d y %d vx %d vy %d", l.name, h, x, y, vx, vy);
              if (got != want && failures++ < 20)
                ADD_FAILURE() << where << ": " << hit_name(got) << ", the rules say " << hit_name(want);
              if (got == want && h == -32) expect_only_its_writes(want, where);
              EXPECT_EQ(cpu->x, 0x0400) << where;
              EXPECT_EQ(cpu->s, kStartS) << where;
            }
    EXPECT_EQ(failures, 0) << l.name;
  }
}

// The x rebound: the previous position back, the x velocity reversed and
// halved (a 16.16 value), the direction k made 32 - k, the carry set when
// k was at most 32; a sound (35, or 36 from |vx| 3) while the ball's x and
// x + y lie in 0-255, whatever the latch says, which it leaves alone.
TEST_F(LayoutsTest, XReboundRestoresReversesAndMirrors) {
  struct Row {
    const char *name;
    RecompFn fn;
    Ball b;
    uint16_t direction;
    uint32_t before;  // integer:fraction (the fraction $8000)
    uint32_t after;
    bool carry;
    int sound;  // 0: none
  };
  auto with = [](Ball b, uint16_t dir, uint16_t latch, uint16_t wx) {
    b.direction = dir;
    b.latch = latch;
    b.whole_x = wx;
    return b;
  };
  const Row rows[] = {
      {"A3BE vx -1.5, direction 10", bank_03_A3BE_M0X0, with(at(0, -90, 50, -2, 0), 10, 0, 0x40), 22, 0xFFFE8000,
       0x0000C000, true, 35},
      {"A4C9 vx -3.5, direction 40", bank_03_A4C9_M0X0, with(at(0, -150, 0, -4, 0), 40, 1, 0x40), 56, 0xFFFC8000,
       0x0001C000, false, 36},
      {"A567 vx 0.5, direction 32, latched", bank_03_A567_M0X0, with(at(0, 1990, 300, 0, 0), 32, 1, 0x40), 0,
       0x00008000, 0xFFFFC000, true, 35},
      {"A661 vx 3.5 far away", bank_03_A661_M0X0, with(at(0, 2200, 100, 3, 0), 0, 0, 0x100), 32, 0x00038000, 0xFFFE4000,
       true, 0},
      {"A7EE vx -$8000", bank_03_A7EE_M0X0, with(at(0, -160, 0, -0x8000, 0), 48, 0, 0x40), 48, 0x80008000, 0x3FFFC000,
       false, 36},
  };
  for (const Row &r : rows) {
    ASSERT_EQ(run(r.fn, r.b), 0u) << r.name;
    ASSERT_EQ((uint32_t)get16(before.data(), 0x0424) << 16 | get16(before.data(), 0x0422), r.before) << r.name;
    EXPECT_EQ(w16(0x0408), layouts_b::kPrevWholeX) << r.name;
    EXPECT_EQ(w16(0x040C), layouts_b::kPrevWholeY) << r.name;
    EXPECT_EQ(w16(0x0410), layouts_b::kPrevHeight) << r.name;
    EXPECT_EQ(w16(0x0406), 0x0101) << r.name;
    EXPECT_EQ((uint32_t)w16(0x0424) << 16 | w16(0x0422), r.after) << r.name;
    EXPECT_EQ(w16(0x0452), r.direction) << r.name;
    EXPECT_EQ(cpu->flag_c, r.carry) << r.name;
    EXPECT_EQ(w16(0x17C8), r.b.latch) << r.name;
    EXPECT_EQ(w16(0x0426), 0x4000) << r.name;  // the y velocity untouched
    if (r.sound) {
      EXPECT_EQ(w8(0x004F), 1) << r.name;
      EXPECT_EQ(w8(kSoundRing), r.sound) << r.name;
    } else {
      EXPECT_EQ(w8(0x004F), 0) << r.name;
    }
  }
}

// The y rebound: the previous position back, the direction k made 64 - k,
// the carry set; the y velocity negated and quartered when its sign agrees
// with bit 5 of the old direction, else left as it is; the sound only while
// the latch is 0, which it then sets; the silent rebound of $83:A7EE never
// sounds and leaves the latch alone.
TEST_F(LayoutsTest, YReboundRestoresQuartersMirrorsAndLatchesItsSound) {
  struct Row {
    const char *name;
    RecompFn fn;
    Ball b;
    uint16_t direction;
    uint32_t after;  // the y velocity, integer:fraction ($4000 before)
    uint16_t latch;
    int sound;
  };
  auto with = [](Ball b, uint16_t dir, uint16_t latch) {
    b.direction = dir;
    b.latch = latch;
    return b;
  };
  const Row rows[] = {
      {"A4C9 high band, vy 4.25, direction 0", bank_03_A4C9_M0X0, with(at(0, 900, 770, 1, 4), 0, 0), 0, 0xFFFEF000, 1,
       36},
      {"A567 low band, vy -4.75, direction 40", bank_03_A567_M0X0, with(at(0, 500, -45, 1, -5), 40, 0), 24, 0x00013000,
       1, 36},
      {"A661 beyond -88, vy -1.75 against direction 8", bank_03_A661_M0X0, with(at(0, 1000, -100, 1, -2), 8, 0), 56,
       0xFFFE4000, 1, 35},
      {"A3BE low band, latched", bank_03_A3BE_M0X0, with(at(0, 700, -90, 1, -1), 48, 1), 16, 0x00003000, 1, 0},
      {"A7EE silent, latch 0", bank_03_A7EE_M0X0, with(at(0, 1000, -100, 1, 2), 16, 0), 48, 0xFFFF7000, 0, 0},
      {"A7EE silent, latch 5", bank_03_A7EE_M0X0, with(at(0, 1000, -97, 1, -1), 33, 5), 31, 0x00003000, 5, 0},
  };
  for (const Row &r : rows) {
    ASSERT_EQ(run(r.fn, r.b), 0u) << r.name;
    EXPECT_EQ(w16(0x0408), layouts_b::kPrevWholeX) << r.name;
    EXPECT_EQ(w16(0x040C), layouts_b::kPrevWholeY) << r.name;
    EXPECT_EQ(w16(0x0410), layouts_b::kPrevHeight) << r.name;
    EXPECT_EQ((uint32_t)w16(0x0428) << 16 | w16(0x0426), r.after) << r.name;
    EXPECT_EQ(w16(0x0452), r.direction) << r.name;
    EXPECT_TRUE(cpu->flag_c) << r.name;
    EXPECT_EQ(w16(0x17C8), r.latch) << r.name;
    EXPECT_EQ(w16(0x0422), 0x8000) << r.name;  // the x velocity untouched
    if (r.sound) {
      EXPECT_EQ(w8(0x004F), 1) << r.name;
      EXPECT_EQ(w8(kSoundRing), r.sound) << r.name;
    } else {
      EXPECT_EQ(w8(0x004F), 0) << r.name;
    }
  }
}

// Two y rebounds in a row: only the first sounds; the latch holds 1.
TEST_F(LayoutsTest, SecondYReboundIsSilentUntilTheLatchIsCleared) {
  ASSERT_EQ(run(bank_03_A7EE_M0X0, at(0, 100, 630, 1, 1)), 0u);
  EXPECT_EQ(w16(0x17C8), 1);
  EXPECT_EQ(w8(0x004F), 1);
  Ball again = at(0, 100, 630, 1, 1);
  again.latch = 1;
  ASSERT_EQ(run(bank_03_A7EE_M0X0, again), 0u);
  EXPECT_TRUE(cpu->flag_c);
  EXPECT_EQ(w16(0x0452), 56);
  EXPECT_EQ(w16(0x17C8), 1);
  EXPECT_EQ(w8(0x004F), 0);
}

}  // namespace
