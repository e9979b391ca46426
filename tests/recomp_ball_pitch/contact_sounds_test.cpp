// The bounce sounds on the canary-WRAM fixture: when a bounce sounds and
// which command it queues (the sound queue's own routine runs natively).
#include <gtest/gtest.h>

#include "recomp/recomp_callees.h"
#include "tests/support/game_fixture.h"

namespace {

class ContactSoundsTest : public GameFixture {
 protected:
  struct Bounce {
    uint16_t vel = 0xFFFE, frac = 0xC000, x = 0x0080, y = 0x0080, height = 0, py = 0x0100, flags = 0, setting = 0;
  };
  // Calls $83:88BC after a bounce of `b`; returns the queued command, or -1.
  int run(const Bounce &b) {
    GameFixture::SetUp();
    cpu->pb = 0x83;
    cpu->x = 0x0400;
    set16(0x0434, b.frac);
    set16(0x0436, b.vel);
    set16(0x0408, b.x);
    set16(0x040C, b.y);
    set16(0x0410, b.height);
    set16(0x042C, b.py);
    set16(0x046E, b.flags);
    set16(0x1E4C, b.setting);
    set8(0x004E, 0);
    set8(0x004F, 0);
    snapshot();
    EXPECT_EQ(call_near(bank_03_88BC_M0X0), 0u);
    EXPECT_EQ(cpu->x, 0x0400);
    EXPECT_TRUE(bridges.empty());
    if (w8(0x004F) == 0) {
      expect_changes_within({});
      return -1;
    }
    expect_changes_within({{0x004F, 0x004F}, {0xE680, 0xE680}});
    return w8(0xE680);
  }
};

// A rebound no faster than -1.0 is silent, -1.25 sounds; the ball must lie
// in the 256 x 256 area at the view origin (x, and y + height) and at a
// pitch y of -32 ... 495.
TEST_F(ContactSoundsTest, BounceSoundsOnlyWhenFastAndInView) {
  struct Row {
    uint16_t vel, frac, x, y, height, py;
    bool sounds;
  };
  const Row rows[] = {
      {0xFFFE, 0xC000, 0x80, 0x80, 0, 0x0100, true},   {0xFFFF, 0x0000, 0x80, 0x80, 0, 0x0100, false},
      {0xFFFF, 0x4000, 0x80, 0x80, 0, 0x0100, false},  {0x0000, 0xC000, 0x80, 0x80, 0, 0x0100, false},
      {0x0003, 0x0000, 0x80, 0x80, 0, 0x0100, true},   {0x0000, 0x0001, 0x80, 0x80, 0, 0x0100, false},
      {0xFFFF, 0xFFFF, 0x80, 0x80, 0, 0x0100, false},  {0xFFFE, 0, 255, 255, 0, 0x0100, true},
      {0xFFFE, 0, 256, 0x80, 0, 0x0100, false},        {0xFFFE, 0, 0x80, 0xFFFF, 0, 0x0100, false},
      {0xFFFE, 0, 0x80, 0x0105, 0xFFF0, 0x0100, true}, {0xFFFE, 0, 0x80, 0x0100, 0, 0x0100, false},
      {0xFFFE, 0, 0x80, 0x80, 0, 0xFFE0, true},        {0xFFFE, 0, 0x80, 0x80, 0, 0xFFDF, false},
      {0xFFFE, 0, 0x80, 0x80, 0, 495, true},           {0xFFFE, 0, 0x80, 0x80, 0, 496, false},
      {0xFFFE, 0, 0x80, 0x80, 0, 0x8000, false},
  };
  for (const Row &r : rows) {
    Bounce b;
    b.vel = r.vel, b.frac = r.frac, b.x = r.x, b.y = r.y, b.height = r.height, b.py = r.py;
    SCOPED_TRACE(testing::Message() << r.vel << "." << r.frac << " " << r.x << "," << r.y << " " << r.py);
    EXPECT_EQ(run(b) >= 0, r.sounds);
  }
}

// The command: 31 / 32 for the first / a later bounce since the launch, 33
// / 34 under the match setting 2 only; the other bits of the flags do not
// count.
TEST_F(ContactSoundsTest, CommandBySettingAndBounce) {
  struct Row {
    uint16_t setting, flags;
    int command;
  };
  const Row rows[] = {{0, 0, 31},      {0, 1, 32},      {1, 0xFFFE, 31}, {1, 0x8001, 32},     {2, 0, 33},
                      {2, 0x0003, 34}, {3, 0x0001, 32}, {0x0102, 0, 31}, {0xFFFF, 0x0001, 32}};
  for (const Row &r : rows) {
    Bounce b;
    b.setting = r.setting, b.flags = r.flags;
    SCOPED_TRACE(testing::Message() << r.setting << " " << r.flags);
    EXPECT_EQ(run(b), r.command);
    // The choice alone: Y = the command, X kept.
    GameFixture::SetUp();
    cpu->pb = 0x83;
    cpu->x = 0x0400;
    set16(0x046E, r.flags);
    set16(0x1E4C, r.setting);
    snapshot();
    ASSERT_EQ(call_near(bank_03_88F9_M0X0), 0u);
    EXPECT_EQ(cpu->y, r.command);
    EXPECT_EQ(cpu->x, 0x0400);
    expect_changes_within({});
  }
}

}  // namespace
