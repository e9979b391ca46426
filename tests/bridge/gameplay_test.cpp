// The native goalkeeper and outfield behaviour and the six game fixes, each
// on a small match scene in WRAM, called directly and through the dispatcher.
#include "tests/bridge/bridge_fixture.h"

namespace {

constexpr uint16_t L = 0x0800, W = 0x0200;

class Gameplay : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    set_word(0x0032, 6);
    set_word(0x0070, 8);
    set_word(0x00D8, 0xFFFF);
    set_word(0x12A2, L);
    set_word(0x12A4, W);
    set_word(0x12F2, L / 2);
    for (int k = 0; k < 5; k++) w[0x1AA0 + 48 * k + 0x2F] = 0x80;  // pool records idle
    // Team 1's keeper on its goal line, the ball 40 units out coming at it
    // at 2.0 units per frame, crossing 30 units off the centre line.
    set_word(0x0530, 1);
    set_word(0x0560, 0x2000);
    set_word(0x0550, 16);
    set_word(0x0552, W / 2);
    set_word(0x0424, 0xFFFE);  // velocity x -2.0
    set_word(0x042A, 56);
    set_word(0x042C, W / 2 + 30);
    // Team 1's slot 1 at $0600: roster 2, formation 0, role 1, condition 0,
    // speed nibble 3; formation position (100, 10).
    set_word(0x0630, 1);
    set_word(0x069A, 0x0D00);
    set_word(0x0668, 1);
    set_word(0x0650, 400);
    set_word(0x0652, W / 2);
    w[0x3F91] = 2;
    w[0x3E00 + 20] = 0x03;
    w[0x3E00 + 22] = 0x70;
    w[0xD280] = 1;
    w[0xD000] = 100;
    w[0xD001] = 10;
  }
  void settings(uint8_t keeper, uint8_t player, uint8_t fixes) {
    GameplaySettings s = {0, keeper, player, fixes};
    gameplay_settings_store(&s);
  }
};

TEST_F(Gameplay, KeeperStepsTowardTheCrossingPoint) {
  EXPECT_TRUE(keeper_track_ball(w, 0x0500, true));
  EXPECT_EQ(word(0x0552), W / 2 + 12);
  EXPECT_TRUE(keeper_track_ball(w, 0x0500, true));
  EXPECT_EQ(word(0x0552), W / 2 + 24);
  EXPECT_FALSE(keeper_track_ball(w, 0x0500, false));
}

TEST_F(Gameplay, KeeperIgnoresFarOrWideBalls) {
  set_word(0x042A, 16 + 82);  // 41 frames away
  EXPECT_FALSE(keeper_track_ball(w, 0x0500, true));
  set_word(0x042A, 56);
  set_word(0x042C, W / 2 + 81);  // 81 units from the centre line
  EXPECT_FALSE(keeper_track_ball(w, 0x0500, true));
  set_word(0x042C, W / 2 + 30);
  set_word(0x0424, 0x0002);  // moving away
  EXPECT_FALSE(keeper_track_ball(w, 0x0500, true));
  EXPECT_EQ(word(0x0552), W / 2);
}

// A fast ball far out: distance x 65,536 and velocity x distance both pass
// 32 bits; the prediction still lands where it should.
TEST_F(Gameplay, KeeperPredictionDoesNotOverflow) {
  set_word(0x0424, (uint16_t)-25);  // velocity x -25.0
  set_word(0x0428, 25);             // velocity y +25.0: pitch-x speed -50.0
  set_word(0x042A, 2016);           // 2,000 units out: 40 frames
  set_word(0x042C, (uint16_t)(W / 2 + 30 - 1000));
  EXPECT_TRUE(keeper_track_ball(w, 0x0500, true));
  EXPECT_EQ(word(0x0552), W / 2 + 12);
}

TEST_F(Gameplay, PlayerPulledTowardItsFormationPosition) {
  EXPECT_TRUE(player_formation_target(w, 0x0600, true));
  // Condition 0 and speed 3: speed 0, step limit 8.
  EXPECT_EQ(word(0x0650), 408);
  EXPECT_EQ(word(0x0652), W / 2 + 8);
  EXPECT_EQ(w[0x0662], 0);
  EXPECT_EQ(w[0x0666], 9);
  EXPECT_EQ(w[0x0667], 7);
}

TEST_F(Gameplay, PlayersLeftAlone) {
  struct Case {
    const char *what;
    uint32_t address;
    uint8_t value;
  };
  for (const Case &c : {Case{"role 4", 0xD280, 4}, Case{"condition 5", 0x3E00 + 28, 5},
                        Case{"no player in the line-up", 0x3F91, 0x22}, Case{"unavailable", 0x3E00 + 27, 0x08}}) {
    const uint8_t kept = w[c.address];
    w[c.address] = c.value;
    EXPECT_FALSE(player_formation_target(w, 0x0600, true)) << c.what;
    EXPECT_EQ(word(0x0650), 400) << c.what;
    w[c.address] = kept;
  }
  EXPECT_FALSE(player_formation_target(w, 0x1000, true));  // team 2's keeper
}

// $04:C63D: the game's target in X and Y is mirrored; the behaviour works on
// it in the page's target words, which are put back afterwards.
TEST_F(Gameplay, MirroredTargetThroughTheDispatcher) {
  settings(0, 1, 0);
  g_cpu.d = 0x0600;
  g_cpu.x = 0x0100;
  g_cpu.y = W - W / 2;
  set_word(g_cpu.s + 1, 0xC497);  // the caller's return address at S+1
  EXPECT_TRUE(GameplayKeeper(&g_cpu, 0x84C63D, 1));
  EXPECT_EQ(g_cpu.x, L - (0x0700 + 8));
  EXPECT_EQ(g_cpu.y, W - (W / 2 + 8));
  EXPECT_EQ(word(0x0650), 400);  // kept target back
  EXPECT_EQ(word(0x0652), W / 2);
  EXPECT_EQ(gameplay_counters()->native_hits, 1u);
  EXPECT_EQ(gameplay_counters()->player_changes, 1u);
  set_word(g_cpu.s + 1, 0x1234);  // another caller: left alone
  const uint16_t x = g_cpu.x;
  EXPECT_FALSE(GameplayKeeper(&g_cpu, 0x04C63D, 0));
  EXPECT_EQ(g_cpu.x, x);
}

TEST_F(Gameplay, NothingMovesWithEverySettingOff) {
  settings(0, 0, 0);
  g_cpu.d = 0x0500;
  set_word(0x14D2, 0x0D00);
  set_word(0x0DA2, 123);
  g_cpu.flag_n = 1;
  g_cpu.p = 0x80;
  const std::vector<uint8_t> before(w, w + 0x20000);
  for (uint32_t a :
       {0x838DAB, 0x848048, 0x8485D1, 0x84C638, 0x84C63D, 0x84DEDE, 0x86B12C, 0x86DBBE, 0x8AB3FE, 0xA4DBF6}) {
    EXPECT_FALSE(GameplayKeeper(&g_cpu, a, 1));
    EXPECT_FALSE(GameplayKeeper(&g_cpu, a, 0));
  }
  EXPECT_TRUE(std::vector<uint8_t>(w, w + 0x20000) == before);
  const GameplayCounters zero = {};
  EXPECT_EQ(0, memcmp(gameplay_counters(), &zero, sizeof zero));
  EXPECT_EQ(g_cpu.p, 0x80);
}

TEST_F(Gameplay, KeeperThroughTheDispatcherCounts) {
  settings(1, 0, 0);
  g_cpu.d = 0x0500;
  EXPECT_TRUE(GameplayKeeper(&g_cpu, 0x84DEDE, 0));
  EXPECT_EQ(word(0x0552), W / 2 + 12);
  const GameplayCounters &c = *gameplay_counters();
  EXPECT_EQ(c.interpreted_hits, 1u);
  EXPECT_EQ(c.goalkeeper_calls, 1u);
  EXPECT_EQ(c.goalkeeper_changes, 1u);
}

TEST_F(Gameplay, ScoreAndRestartFixes) {
  settings(0, 0, 1);
  set_word(0x14D2, 0x0D00);
  set_word(0x0DA2, 123);
  EXPECT_TRUE(GameplayKeeper(&g_cpu, 0x86DBBE, 1));
  EXPECT_EQ(word(0x0DA2), 99);
  EXPECT_FALSE(GameplayKeeper(&g_cpu, 0x06DBBE, 1));
  EXPECT_EQ(word(0x0DA2), 99);

  set_word(0x00BC, 3);
  set_word(0x00CA, (uint16_t)-10);
  set_word(0x00CE, W + 5);
  w[0x00BE] = w[0x00BF] = 9;
  EXPECT_TRUE(GameplayKeeper(&g_cpu, 0xA4DBF6, 0));
  EXPECT_EQ(word(0x00CA), 4);
  EXPECT_EQ(word(0x11F0), 4);
  EXPECT_EQ(word(0x00CE), W - 4);
  EXPECT_EQ(word(0x11F2), W - 4);
  EXPECT_EQ(w[0x00BE], 0);
  EXPECT_EQ(w[0x00BF], 0);
  EXPECT_EQ(gameplay_counters()->fix_score, 1u);
  EXPECT_EQ(gameplay_counters()->fix_restart, 1u);
}

// The keeper event: the first of a latch period passes, later ones lose the
// negative flag, and the flag byte and the packed status change together.
TEST_F(Gameplay, KeeperEventFixWithinOneLatchPeriod) {
  settings(0, 0, 1);
  g_cpu.d = 0x0500;
  set_word(0x0088, 0x1AA0 + 48);
  set_word(0x1AA0 + 48 + 0x2C, 0x0500);
  w[0x1AA0 + 48 + 0x2F] = 0;
  g_cpu.flag_n = 1;
  g_cpu.p = 0x81;
  EXPECT_FALSE(GameplayKeeper(&g_cpu, 0x8485D1, 1));
  EXPECT_EQ(g_cpu.flag_n, 1);
  EXPECT_TRUE(GameplayKeeper(&g_cpu, 0x8485D1, 1));
  EXPECT_EQ(g_cpu.flag_n, 0);
  EXPECT_EQ(g_cpu.p, 0x01);
  g_cpu.flag_n = 1;
  g_cpu.p = 0x81;
  GameplayKeeper(&g_cpu, 0x848048, 0);  // a new latch period
  EXPECT_EQ(keeper_event_latch(), 0);
  EXPECT_FALSE(GameplayKeeper(&g_cpu, 0x8485D1, 0));
  EXPECT_EQ(g_cpu.p, 0x81);
  EXPECT_EQ(gameplay_counters()->fix_keeper, 1u);
}

TEST_F(Gameplay, GoalFixSetsCarryAndStatusTogether) {
  settings(0, 0, 1);
  set_word(0x042A, L + 10);
  set_word(0x19E0, L + 10);
  g_cpu.flag_c = 0;
  g_cpu.p = 0x00;
  EXPECT_TRUE(GameplayKeeper(&g_cpu, 0x838DAB, 1));
  EXPECT_EQ(g_cpu.flag_c, 1);
  EXPECT_EQ(g_cpu.p, 0x01);
  set_word(0x19E0, L / 2);  // inside at the start of the frame: no goal
  g_cpu.flag_c = 0;
  g_cpu.p = 0x00;
  EXPECT_FALSE(GameplayKeeper(&g_cpu, 0x838DAB, 1));
  EXPECT_EQ(g_cpu.p, 0x00);
}

TEST_F(Gameplay, SkillsFixFillsThePanelDigits) {
  settings(0, 0, 1);
  g_cpu.d = 0x1500;
  set_word(0x15EC, 1);
  set_word(0x151E, 1);
  set_word(0x159E, 0x55);
  w[0x3F90] = 2;
  const uint8_t record[5] = {0x21, 0x43, 0x65, 0x87, 0x09};
  memcpy(w + 0x3E00 + 20, record, 5);
  for (int i = 0; i < 9; i++) w[0xC100 + i] = (uint8_t)(0xC0 + i);
  EXPECT_TRUE(GameplayKeeper(&g_cpu, 0x86B12C, 1));
  for (int i = 0; i < 9; i++) {
    EXPECT_EQ(w[0x15AA + i], i + 1);
    EXPECT_EQ(w[0xCD00 + i], 0xC0 + i);
  }
  EXPECT_EQ(word(0x159E), 0);
}

// Only the interpreter can be sent past the faulty print: native code is
// left alone, the interpreter continues at $8A:B3FD.
TEST_F(Gameplay, NameFixRedirectsTheInterpreter) {
  apply({0, 0, 0, 1});
  g_cpu.d = 0x1500;
  set_word(0x156C, 3);
  EXPECT_FALSE(GameplayKeeper(&g_cpu, 0x0AB3FE, 1));
  g_cpu.pb = 0x8A;
  const uint32_t stops[1] = {0x8AB401};
  EXPECT_EQ(interp_run_at(&g_cpu, 0x8AB3FE, g_cpu.s, stops, 1), 1);
  EXPECT_EQ(w[0x1510], 0x42);  // STA $10 through the direct page $1500
  EXPECT_EQ(gameplay_counters()->fix_name, 1u);
}

TEST_F(Gameplay, TraceLines) {
  settings(1, 1, 0);
  plat_setenv("ZOLT_GAMEPLAY_TRACE", "1");
  plat_env_reset_cache();
  g_cpu.d = 0x0500;
  testing::internal::CaptureStderr();
  GameplayKeeper(&g_cpu, 0x04DEDE, 0);
  g_cpu.d = 0x0600;
  GameplayPlayer(&g_cpu);
  std::string err = testing::internal::GetCapturedStderr();
  plat_unsetenv("ZOLT_GAMEPLAY_TRACE");
  plat_env_reset_cache();
  EXPECT_NE(err.find("[GameplayKeeper] D=0500 modes=6/8 BC=0000 special=0000 flags=0000 control=0000 ball=0000 "
                     "target=16/256 pos=56/286 vel=-2/0\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("[GameplayPlayer] D=0600 modes=6/8 BC=0000 status=0000 flags=0000 team=0D00 slot=1 "
                     "target=400/256 updated=408/264 applied=1 roster=2 formation=0 condition=0 role=1 speed=0 "
                     "inverse=9 skill=7\n"),
            std::string::npos)
      << err;
}

}  // namespace
