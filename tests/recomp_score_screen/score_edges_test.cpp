// The score screen on the canary-WRAM fixture: the machine keeps X and
// enters the handler with its own address in A; the set-up's empty text
// list, its dark screen and its goal rows, channels and scroll limit by the
// log's size; the object x by bit 15 only; the wait's buttons and the
// sounds and words the last submodes leave; the competition step's test.
// The multiplier and divider answer from the register device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/action_replay/action_replay.h"
#include "tests/recomp_score_screen/score_world.h"
#include "tests/support/game_fixture.h"

namespace {

using score_world::Match;
using score_world::Scroll;

class ScoreFixture : public GameFixture {
 protected:
  std::vector<uint32_t> reached;
  CpuState at_reach{};
  uint32_t watch = 0xFFFFFFFF;
  void SetUp() override {
    GameFixture::SetUp();
    score_world::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // The HDMA channel words the set-up enables (Y = $0C, $10, $14).
    rom_word(0x81817E, 0x0004);
    rom_word(0x818182, 0x0008);
    rom_word(0x818186, 0x0010);
    rom_put(0xA48E58, {0x6B});
    read_hook = [this](uint16_t addr, uint8_t *value) {
      if (addr == 0x4216 || addr == 0x4217 || addr == 0x4214 || addr == 0x4215) {
        const uint16_t dividend = (uint16_t)(last_write(0x4204, 0) | last_write(0x4205, 0) << 8);
        const uint8_t divisor = last_write(0x4206, 0);
        bool divided = false;  // the later of a multiply ($4203) and a divide ($4206)
        const std::vector<RegAccess> all = writes();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
          if (it->addr == 0x4203 || it->addr == 0x4206) {
            divided = it->addr == 0x4206;
            break;
          }
        uint16_t v;
        if (addr >= 0x4216 && !divided) v = (uint16_t)(last_write(0x4202, 0) * last_write(0x4203, 0));
        else if (addr >= 0x4216) v = (uint16_t)(dividend % divisor);
        else v = divisor ? (uint16_t)(dividend / divisor) : 0xFFFF;
        *value = (uint8_t)((addr & 1) ? v >> 8 : v);
        return true;
      }
      return false;
    };
    reached.clear();
    on_block = [this](uint32_t site) {
      reached.push_back(site);
      if (site == watch) {
        cpu_pack_flags(cpu);
        at_reach = *cpu;
      }
    };
  }
  void match(const Match &m, const Scroll &s = Scroll{}) {
    score_world::put_match(wram.data(), m);
    score_world::put_scroll(wram.data(), s);
  }
  uint32_t run_long(RecompFn fn, uint32_t stop = 0xFFFFFFFF) {
    native(0, 0);
    cpu->pb = 0x8B;
    stop_at_block(stop, 1);
    return call_long(fn);
  }
  uint32_t run_near(RecompFn fn, uint32_t stop = 0xFFFFFFFF) {
    native(0, 0);
    cpu->pb = 0x8B;
    stop_at_block(stop, 1);
    return call_near(fn);
  }
  bool visited(uint32_t site) const { return std::find(reached.begin(), reached.end(), site) != reached.end(); }
  // The VRAM queue's data words from $7E:3600 up to its data pointer.
  std::vector<uint16_t> queued() const {
    std::vector<uint16_t> v;
    for (uint32_t at = 0x3600; at < w16(0x004A); at += 2) v.push_back(w16(at));
    return v;
  }
  int queue_entries() const { return (w16(0x0048) - 0x3200) / 10; }
};

// ---- The machine and the set-up -------------------------------------------------------------

TEST_F(ScoreFixture, MachineKeepsXAndEntersWithTheHandlerAddress) {
  struct Row {
    uint16_t submode;
    uint32_t handler;
  };
  for (const Row &r : {Row{0, 0x0BA314}, Row{5, 0x0BA3D5}, Row{8, 0x0BA51C}}) {
    SCOPED_TRACE(r.submode);
    SetUp();
    match(Match{});
    set16(0x0072, r.submode);
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->x = 0x5678;
    watch = r.handler;
    stop_at_block(r.handler, 1);
    call_long(CODE_8BA2F2_M0X0);
    EXPECT_TRUE(visited(r.handler));
    EXPECT_EQ(at_reach.x, 0x5678);
    EXPECT_EQ(at_reach.a, (uint16_t)r.handler);
    EXPECT_EQ(w16(0x0000), (uint16_t)r.handler);
    TearDown();
  }
}

TEST_F(ScoreFixture, ScreenClearLeavesTheScreenDark) {
  match(Match{});
  set16(0x0072, 1);
  set16(0x17C4, 1);
  set16(0x13C0, 0x1234);
  EXPECT_EQ(run_long(bank_0B_A32A_M0X0), 0u);
  EXPECT_EQ(w16(0x1EA0), 0);  // the screen clear set it to 15
  EXPECT_EQ(w16(0x17C4), 0);
  EXPECT_EQ(w16(0x13C0), 0);
  EXPECT_EQ(w16(0x1EB0), 0x005A);
  EXPECT_EQ(w16(0x0072), 2);
}

TEST_F(ScoreFixture, AnEmptyTextListAdvancesAtOnce) {
  match(Match{});
  rom_word(0x81F1DB, 0xFFFF);
  set16(0x0072, 4);
  set16(0x19A2, 0);
  set16(0x19A4, 0x7777);
  EXPECT_EQ(run_long(bank_0B_A3B3_M0X0), 0u);
  EXPECT_EQ(w16(0x19A4), 0);
  EXPECT_EQ(w16(0x19A2), 0);
  EXPECT_EQ(w16(0x0072), 5);
}

// Submode 5 by the log's size: the frames it takes, the channels, the
// scroll marks and the scroll limit.
TEST_F(ScoreFixture, GoalRowsAndSetUpByTheLogSize) {
  struct Row {
    uint16_t goals;
    int frames;
    uint16_t mask;  // HDMA channels enabled
    bool marks;
    uint16_t limit;
  };
  for (const Row &r : {Row{0, 1, 0x000C, false, 0}, Row{1, 2, 0x001C, false, 0}, Row{2, 3, 0x001C, false, 0},
                       Row{3, 3, 0x001C, true, 24}, Row{6, 3, 0x001C, true, 96}}) {
    SCOPED_TRACE(r.goals);
    SetUp();
    Match m;
    m.goals = r.goals;
    match(m);
    set16(0x0072, 5);
    set16(0x19A4, 0);
    set16(0x0056, 0);
    int frames = 0;
    while (w16(0x0072) == 5 && frames < 10) {
      reached.clear();
      ASSERT_EQ(run_long(bank_0B_A3D5_M0X0), 0u);
      frames++;
    }
    EXPECT_EQ(frames, r.frames);
    EXPECT_EQ(w16(0x19A4), std::min<uint16_t>(r.goals, 3));
    EXPECT_EQ(w16(0x0056), r.mask);
    EXPECT_EQ(visited(0x0BA933), r.marks);
    EXPECT_EQ(w16(0x19AA), r.limit);
    EXPECT_EQ(w16(0x19A0), 0x0010);
    EXPECT_EQ(w16(0x11A0), 0x0009);  // the fade-in
    EXPECT_EQ(w16(0xEFE0), r.goals ? 0 : 0xA5A5);
    EXPECT_EQ(w8(0xEFF0), r.goals ? 0x4E : GameFixture::kCanary);
    TearDown();
  }
}

TEST_F(ScoreFixture, ObjectXLooksOnlyAtBit15) {
  for (uint16_t a : {0x8000, 0xFFFF, 0x7FFF, 0x0000}) {
    SCOPED_TRACE(a);
    SetUp();
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->a = a;
    call_near(bank_0B_A4A0_M0X0);
    EXPECT_EQ(cpu->a, (a & 0x8000) ? 0x00C0 : 0x0040);
    EXPECT_EQ(cpu->y, (a & 0x8000) ? 2 : 0);
    TearDown();
  }
}

// ---- The closing submodes ------------------------------------------------------------------

// Submode 7 with the countdown run out: which buttons end the wait.
TEST_F(ScoreFixture, OnlyNewPressesOfTheFiveButtonsEndTheWait) {
  struct Row {
    const char *name;
    uint16_t timer, press;
    uint16_t pressed_after, timer_after;
  };
  const Row rows[] = {
      {"B during the countdown is not remembered", 5, 0x8000, 0, 4},
      {"Select, L, R and the directions do nothing", 0, 0x2F30, 0, 0},
      {"Y", 0, 0x4000, 1, 0},
      {"Start", 0, 0x1000, 1, 0},
      {"A", 0, 0x0080, 1, 0},
      {"X with Select", 0, 0x2040, 1, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    match(Match{});
    set16(0x0072, 7);
    set16(0x19A0, r.timer);
    set16(0x19B6, 0);
    set16(0x0028, r.press);
    set16(0x17A2, 3);
    ASSERT_EQ(run_long(bank_0B_A4C6_M0X0), 0u);
    EXPECT_EQ(w16(0x19B6), r.pressed_after);
    EXPECT_EQ(w16(0x19A0), r.timer_after);
    EXPECT_EQ(w16(0x17A2), r.pressed_after ? 0 : 3);  // the press empties the commentary queue
    EXPECT_EQ(w16(0x0072), 7);
    TearDown();
  }
}

// After the press and the silence: the sound queued and the fade-out; then
// submode 8's words for the next mode.
TEST_F(ScoreFixture, SoundAndTheWordsForTheNextMode) {
  struct Row {
    const char *name;
    uint16_t a8, home, away, event;
    int sound;  // -1: none
    uint16_t kept;
    bool toggled;
  };
  const Row rows[] = {
      {"draw at 3: no sound, $000A, sides kept", 3, 1, 1, 0, -1, 0x000A, false},
      {"3 with a winner", 3, 2, 1, 0, 0xEC, 0x0001, true},
      {"2 without an event", 2, 1, 1, 0, 0x0E, 0x0001, true},
      {"2 with an event", 2, 1, 1, 1, 0xEC, 0x0207, true},
      {"$0103 is 3 or more but not 3", 0x0103, 1, 1, 0, -1, 0x0001, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    Match m;
    m.a8 = r.a8;
    m.home = r.home;
    m.away = r.away;
    m.event = r.event;
    m.home_control = 0x0001;
    m.away_control = 0x8002;
    match(m);
    set16(0x0072, 7);
    set16(0x19A0, 0);
    set16(0x19B6, 1);
    set16(0x17A6, 0);
    set8(0x004E, 0x10);
    set8(0x004F, 0x10);
    ASSERT_EQ(run_long(bank_0B_A4C6_M0X0), 0u);
    EXPECT_EQ(w8(0x004F), r.sound < 0 ? 0x10 : 0x11);
    if (r.sound >= 0) {
      EXPECT_EQ(w8(0xE690), r.sound);
    }
    EXPECT_EQ(w16(0x11A0), 0x0008);  // the fade-out
    EXPECT_EQ(w16(0x19A0), 0x0028);
    EXPECT_EQ(w16(0x0072), 8);
    set16(0x1408, 0x5555);
    set16(0xDE13, 0x0207);
    int frames = 0;
    while (w16(0x0070) != 0x000B && frames < 50) {
      ASSERT_EQ(run_long(bank_0B_A51C_M0X0), 0u);
      frames++;
    }
    EXPECT_EQ(frames, 41);
    EXPECT_EQ(w16(0x0066), 1);
    EXPECT_EQ(w16(0x1408), r.kept);
    EXPECT_EQ(w16(0x0DA4), r.toggled ? 0x8001 : 0x0001);
    EXPECT_EQ(w16(0x0EA4), r.toggled ? 0x0002 : 0x8002);
    TearDown();
  }
}

TEST_F(ScoreFixture, CompetitionStepWithoutAnEventLeavesTheTableAlone) {
  match(Match{});
  snapshot();
  EXPECT_EQ(run_near(bank_0B_A56C_M0X0), 0u);
  EXPECT_FALSE(visited(0x24AD74));
  expect_changes_within({{0x0100, 0x01FF}});
}

}  // namespace
