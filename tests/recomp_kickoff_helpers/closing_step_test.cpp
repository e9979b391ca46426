// The closing step and the match-ending setter on the canary-WRAM fixture:
// the tidying before the decision, the order of the decision's rules (the
// next game mode and the word passed in $1408), the special types'
// line-up fill and next situation, the setter's conditions, and where the
// 8-bit entries hand over.
#include <gtest/gtest.h>

#include "recomp/kickoff/kickoff_helpers.h"
#include "tests/support/game_fixture.h"

namespace {

class ClosingStepTest : public GameFixture {
 protected:
  // The state the decision reads; by default no rule before the match type
  // applies (the flags word as the restart placement leaves it).
  struct State {
    uint16_t queued = 0, period = 1, event = 0, flags = 0x0040, team1 = 0, team2 = 0, type = 0, comp = 0,
             lineup = 0;
  };
  void put(const State &s) {
    set16(0x00C2, s.queued);
    set16(0x00A8, s.period);
    set16(0x14E8, s.event);
    set16(0x12F6, s.flags);
    set16(0x0DD0, s.team1);
    set16(0x0ED0, s.team2);
    set16(0x00E8, s.type);
    set16(0xDE07, s.comp);
    set16(0xDE13, 0x0123);
    set16(0xD44E, 0x4567);
    set16(0x06BA, s.lineup);
    set16(0x1408, 0xCCCC);
  }
  int calls_to(uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &b : bridges) n += b.kind == 'c' && b.target == target;
    return n;
  }
  // The team record set-up $83:DCB0 runs natively: its entry block counted
  // by the site hook (a stop at `stop` ends the run there; 0xFFFFFFFF none).
  int team_setups = 0;
  void count_team_setups(uint32_t stop = 0xFFFFFFFF) {
    team_setups = 0;
    stop_at_block(stop, 1);
    on_block = [this](uint32_t site) { team_setups += site == 0x03DCB0; };
  }
  uint32_t close(const State &s) {
    native(0, 0);
    bridges.clear();
    put(s);
    snapshot();
    return call_long(bank_24_DAC0_M0X0);
  }
};

// Before the decision: the player-change slots $FFFF, $006C 0, $7E:D860 the
// flags word, the team step pass and the per-player pass in the
// interpreter (22 bodies), the HDMA masks off, the line-ups saved and the
// bank-$7F work words cleared; the mode setter's request at the end.
TEST_F(ClosingStepTest, TidiesTheMatchStateBeforeTheRequest) {
  native(0, 0);
  for (int k = 0; k < 40; k++) set8(0x3F90 + k, (uint8_t)(k + 1));
  set16(0x0056, 0x1234);
  set16(0x0058, 0x5678);
  count_team_setups();
  ASSERT_EQ(close(State{}), 0u);
  EXPECT_EQ(w16(0x1E6C), 0xFFFF);
  EXPECT_EQ(w16(0x1E6E), 0xFFFF);
  EXPECT_EQ(w16(0x006C), 0);
  EXPECT_EQ(w16(0xD860), 0x0040);
  EXPECT_EQ(w16(0x0056), 0);
  EXPECT_EQ(w16(0x0058), 0);
  for (int k = 0; k < 40; k++) EXPECT_EQ(w8(0xD864 + k), k + 1) << k;
  for (uint32_t a : {0x1F34Au, 0x1F34Cu, 0x1F350u, 0x1F352u}) EXPECT_EQ(w16(a), 0) << std::hex << a;
  EXPECT_EQ(team_setups, 1);
  EXPECT_EQ(w16(0x0DBC), 0x3F90);  // the set-up's line-up table words
  EXPECT_EQ(w16(0x0EBC), 0x3FA4);
  EXPECT_EQ(calls_to(0x83CC1E), 22);
  EXPECT_EQ(w16(0x0066), 1);
  EXPECT_EQ(cpu->s, kStartS);
}

// The rules in their order: the first that applies decides the mode and
// whether $1408 is written.
TEST_F(ClosingStepTest, DecisionRulesInTheirOrder) {
  constexpr int kUntouched = -1;
  struct Row {
    const char *what;
    State s;
    uint16_t mode;
    int word;
  };
  auto with = [](std::initializer_list<std::pair<uint16_t State::*, uint16_t>> f) {
    State s;
    for (const auto &p : f) s.*(p.first) = p.second;
    return s;
  };
  const Row rows[] = {
      {"kind 6 wins over an event", with({{&State::queued, 6}, {&State::event, 1}, {&State::flags, 0x2003}}), 11, 9},
      {"kind 9 in period 3", with({{&State::queued, 9}, {&State::period, 3}, {&State::event, 1}}), 18, kUntouched},
      {"kind 9 in period 2: the later rules", with({{&State::queued, 9}, {&State::period, 2}, {&State::event, 1}}),
       16, kUntouched},
      {"event word", with({{&State::event, 0x8000}, {&State::flags, 0x2000}}), 16, kUntouched},
      {"flags $2001", with({{&State::flags, 0x2001}}), 16, kUntouched},
      {"flags $2000", with({{&State::flags, 0x2000}, {&State::type, 1}}), 18, kUntouched},
      {"flags bit 1, team 2 ending", with({{&State::flags, 0x0002}, {&State::team2, 0x4000}}), 11, 1},
      {"flags bit 1, team 1 ending", with({{&State::flags, 0x0003}, {&State::team1, 0xC000}}), 11, 1},
      {"flags bit 1, no team ending", with({{&State::flags, 0x0002}, {&State::team1, 0xBFFF}, {&State::type, 1}}),
       1, kUntouched},
      {"flags $0040, type 0", with({}), 11, 1},
      {"type 1", with({{&State::type, 1}}), 19, kUntouched},
      {"type 2 with the resume bit", with({{&State::type, 2}, {&State::comp, 0x1000}}), 11, 0x0123},
      {"type 2 without it", with({{&State::type, 2}, {&State::comp, 0xEFFF}}), 18, kUntouched},
      {"type 3", with({{&State::type, 3}}), 11, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(close(r.s), 0u);
    EXPECT_EQ(w16(0x0070), r.mode);
    EXPECT_EQ(w16(0x0066), 1);
    if (r.word == kUntouched) {
      EXPECT_EQ(w16(0x1408), 0xCCCC);
    } else {
      EXPECT_EQ(w16(0x1408), r.word);
    }
    EXPECT_EQ(w16(0x0DA8), GameFixture::kCanary * 0x0101);  // only the special types write it
    EXPECT_EQ(calls_to(0x8CABBE), 0);
  }
}

// The special types (type 4 and more, compared unsigned): team 1's +$A8
// from $7E:D44E, then the line-up reset $83:C6E6 with A = 5 for type 5 or
// with A = $06BA for another type when it is not 0 (mode 11 with $7E:DE13
// after either); with $06BA = 0 the next situation is set up and mode 27
// requested. The reset as its package builds it writes the roster order
// 0-19 into the four tables, whatever A holds.
TEST_F(ClosingStepTest, SpecialTypesFillTheLineupsOrSetUpTheNextSituation) {
  struct Row {
    uint16_t type, lineup;
    int fill;  // -1: no fill
    uint16_t mode;
  };
  const Row rows[] = {{5, 0, 5, 11}, {5, 7, 5, 11}, {4, 2, 2, 11}, {6, 2, 2, 11}, {4, 0, -1, 27}, {6, 0, -1, 27},
                      {0xFFFF, 0, -1, 27}};
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.type << " " << r.lineup);
    State s;
    s.type = r.type;
    s.lineup = r.lineup;
    int reset_a = -1;
    int situations = 0;  // entries of the next situation's native set-up
    on_block = [&](uint32_t site) {
      if (site == 0x03C6E6) reset_a = cpu->a;
      if (site == 0x0CABBE) situations++;
    };
    stop_at_block(0xFFFFFF);
    ASSERT_EQ(close(s), 0u);
    EXPECT_EQ(w16(0x0DA8), 0x4567);
    EXPECT_EQ(w16(0x0070), r.mode);
    if (r.fill >= 0) {
      EXPECT_EQ(reset_a, r.fill);
      for (uint32_t base : {0x3F90u, 0x3FA4u, 0xD864u, 0xD878u})
        for (int k = 0; k < 20; k++) EXPECT_EQ(w8(base + k), k) << std::hex << base << " " << k;
      EXPECT_EQ(w16(0x1408), 0x0123);
      EXPECT_EQ(situations, 0);
    } else {
      EXPECT_EQ(w16(0x1408), 0xCCCC);
      EXPECT_EQ(situations, 1);
    }
  }
}

// The setter: a running countdown or no team with bit 14 of +$D0 leaves
// everything as it is (A = the countdown, or 0); otherwise match type 3
// and the countdown 128, A = 3.
TEST_F(ClosingStepTest, EndingSetterConditions) {
  struct Row {
    uint16_t countdown, team1, team2;
    bool sets;
    uint16_t a;
  };
  const Row rows[] = {
      {5, 0x4000, 0x4000, false, 5},  {0x8000, 0x4000, 0, false, 0x8000}, {0, 0xBFFF, 0x0001, false, 0},
      {0, 0x4000, 0, true, 3},        {0, 0, 0xFFFF, true, 3},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.countdown << " " << r.team1 << " " << r.team2);
    native(0, 0);
    set16(0x00E6, r.countdown);
    set16(0x0DD0, r.team1);
    set16(0x0ED0, r.team2);
    set16(0x00E8, 1);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4E02D_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.a);
    EXPECT_EQ(cpu->y, 0x0080);
    if (r.sets) {
      EXPECT_EQ(w16(0x00E8), 3);
      EXPECT_EQ(w16(0x00E6), 0x0080);
      expect_changes_within({{0x00E6, 0x00E9}});
    } else {
      EXPECT_TRUE(changes().empty());
    }
  }
}

// The 8-bit entries run their prefixes and hand over; $A4:E022 and $A4:F680
// hand over at their own entry. None of them writes work RAM.
// The 8-bit closing step's decision hand-over at $A4:DAE9 lies past its
// call of the team record set-up, whose native 8-bit reading does not come
// back to it (it pulls a byte into the status or calls $83:8500): that run
// is stopped at the set-up's entry below.
TEST_F(ClosingStepTest, EightBitEntriesHandOver) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint32_t pc;
  };
  const Row rows[] = {
      {"setter first entry", CODE_A4E026_M1X1, 0xA4E02A},
      {"setter", CODE_A4E02D_M1X1, 0xA4E02F},        {"setter second entry", CODE_A4E032_M1X1, 0xA4E034},
      {"submode entry", bank_24_E022_M1X1, 0xA4E022}, {"$A4:F680", bank_24_F680_M1X1, 0xA4F680},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(1, 1);
    bridges.clear();
    set16(0x00E6, 0);
    set16(0x0DD0, 0x4000);
    snapshot();
    call_long(r.fn);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target, r.pc);
    EXPECT_TRUE(changes().empty());
  }
  // The 8-bit closing step writes no player-change slot (its loads of $FF
  // run into SBC long,X over the stores) and reaches the team record
  // set-up after its stores.
  native(1, 1);
  bridges.clear();
  set16(0x1E6C, 0x0102);
  set16(0x12F6, 0x0040);
  snapshot();
  count_team_setups(0x03DCB0);
  call_long(bank_24_DAC0_M1X1);
  EXPECT_EQ(w16(0x1E6C), 0x0102);
  EXPECT_EQ(w8(0xD860), 0x40);
  EXPECT_EQ(w8(0xD861), GameFixture::kCanary);
  EXPECT_EQ(team_setups, 1);
}

}  // namespace
