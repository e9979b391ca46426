// The commentary requests, the end-of-match verdict and cues and the
// injury-time line on the canary-WRAM fixture. The queue services
// ($86:D482 push, $86:D4A9 submission, $86:D46D emptying, the queue checks
// $86:D709/$86:D719/$86:D74D) act here as the game's do: natively where
// they have native code, else through effects on the interpreted calls;
// the words are seen at their entries either way. The sound commands are
// those the native queue $80:BF05 is entered with.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_fixture.h"

uint32_t CODE_86D4F3_M0X0(CpuState *cpu);
uint32_t CODE_86D50D_M0X0(CpuState *cpu);
uint32_t bank_06_D5A8_M0X0(CpuState *cpu);
uint32_t CODE_86D5D4_M0X0(CpuState *cpu);
uint32_t CODE_86D656_M0X0(CpuState *cpu);
uint32_t CODE_86D65B_M0X0(CpuState *cpu);
uint32_t CODE_86D69C_M0X0(CpuState *cpu);
uint32_t CODE_86D6EB_M0X0(CpuState *cpu);
uint32_t CODE_86D742_M0X0(CpuState *cpu);
uint32_t CODE_86D75B_M0X0(CpuState *cpu);
uint32_t CODE_86D762_M0X0(CpuState *cpu);
uint32_t CODE_86D767_M0X0(CpuState *cpu);
uint32_t CODE_86D76E_M0X0(CpuState *cpu);
uint32_t bank_06_D795_M0X0(CpuState *cpu);
uint32_t bank_06_D7AB_M0X0(CpuState *cpu);
uint32_t CODE_86D7FA_M1X1(CpuState *cpu);
uint32_t CODE_86D83D_M0X0(CpuState *cpu);

namespace {

constexpr uint32_t kPush = 0x86D482;
constexpr uint32_t kSubmit = 0x86D4A9;
constexpr uint32_t kEmpty = 0x86D46D;
constexpr uint32_t kCheck2 = 0x86D709;
constexpr uint32_t kCueStep = 0x86DC5B;
constexpr uint32_t kSoundQueue = 0x00BF05;  // the native queue's entry site
constexpr uint16_t kClose = 0x00AB;         // the word after every submitted one

class RequestEdges : public GameFixture {
 protected:
  std::vector<uint16_t> submitted;  // words at the submission's entry
  std::vector<uint16_t> pushed;     // words at the push's entry
  std::vector<uint16_t> sounds;     // commands at the sound queue's entry
  std::vector<uint32_t> visited;    // native block sites

  // The push as the game's: $14EA, then the gates, the slot (the last one
  // when full), the write offset and the idle timer.
  void push_word(uint16_t word, bool record) {
    if (record) set16(0x14EA, word);
    if (w16(0x1E56) || w16(0x17C4)) return;
    uint16_t y = w16(0x17A2);
    if (y >= 0x30) y = 0x2E;
    set16(0x14A0 + y, word);
    set16(0x17A2, (uint16_t)(y + 2));
    set16(0x17A8, 0x0200);
  }

  void start(int m = 0, int x = 0) {
    native(m, x);
    bridges.clear();
    submitted.clear();
    pushed.clear();
    sounds.clear();
    visited.clear();
    set16(0x1E56, 0);
    set16(0x17C4, 0);
    set16(0x17A2, 0);
    fill(0x14A0, 0x14CF, 0x00);
    set16(0x00BC, 0);
    callee_effect[kPush] = [this](CpuState *c) {
      pushed.push_back(c->a);
      push_word(c->a, true);
    };
    callee_effect[kSubmit] = [this](CpuState *c) {
      submitted.push_back(c->a);
      push_word(c->a, true);
      push_word(kClose, false);
    };
    callee_effect[kEmpty] = [this](CpuState *c) {
      set16(0x17A2, 0);
      fill(0x14A0, 0x14CF, 0x00);
      c->x = 0x0030;
    };
    callee_effect[kCheck2] = [this](CpuState *c) {
      c->a = w16(0x17A2) >= 3 ? 1 : w16(0x00BC);
      c->flag_z = c->a == 0;
    };
    on_block = [this](uint32_t site) {
      const uint16_t a = (uint16_t)(cpu->a & (cpu->flag_m ? 0xFF : 0xFFFF));
      visited.push_back(site);
      if (site == kSoundQueue) sounds.push_back(a);
      if (site == (kSubmit & 0x7FFFFF)) submitted.push_back(a);
      if (site == (kPush & 0x7FFFFF)) pushed.push_back(a);
    };
    stop_at_block(0xFFFFFFFF, 1);  // arms the site hook
  }
  uint32_t near86(RecompFn fn) {
    cpu->pb = 0x86;
    return call_near(fn);
  }
  std::vector<uint16_t> queue() const {
    std::vector<uint16_t> q;
    for (uint16_t i = 0; i < w16(0x17A2) && i < 0x30; i += 2) q.push_back(w16(0x14A0 + i));
    return q;
  }
  void teams(uint16_t s1, uint16_t s2, uint16_t c1, uint16_t c2) {
    set16(0x0DA0, 0x0014);
    set16(0x0EA0, 0x0022);
    set16(0x0DA2, s1);
    set16(0x0EA2, s2);
    set16(0x0DA4, c1);
    set16(0x0EA4, c2);
  }
};

using Words = std::vector<uint16_t>;

// ---- The table request -------------------------------------------------------------------

// Both masks of the competition word must hit; bit 10 with a non-zero
// index makes no request, a zero table word neither; A = $0060 whenever
// the look-up ran.
TEST_F(RequestEdges, TableRequestGatesAndWords) {
  struct Row {
    const char *what;
    uint16_t competition, index, want_a;
    Words want;
  };
  const Row rows[] = {
      {"$000C: both masks", 0x000C, 1, 0x0060, {0x0111}},
      {"$0400 alone, index 0", 0x0400, 0, 0x0060, {0x0100}},
      {"$0404, index 1: bit 10 holds it", 0x0404, 1, 0x0060, {}},
      {"$0004: second mask misses", 0x0004, 1, 0x0000, {}},
      {"$0008: first mask misses", 0x0008, 1, 0x0000, {}},
      {"$0014: zero entry", 0x0014, 2, 0x0060, {}},
      {"$FBFF, index $8003: ASL drops bit 15", 0xFBFF, 0x8003, 0x0060, {0x0133}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    start();
    for (int i = 0; i < 4; i++) rom_word(0x819411 + 2 * i, i == 2 ? 0 : (uint16_t)(0x0100 + 0x11 * i));
    set16(0xDE07, r.competition);
    set16(0xDE11, r.index);
    snapshot();
    ASSERT_EQ(call_long(CODE_86D4F3_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.want_a);
    EXPECT_EQ(submitted, r.want);
    Words q;
    for (uint16_t w : r.want) q.insert(q.end(), {w, kClose});
    EXPECT_EQ(queue(), q);
  }
}

// ---- End of the match ------------------------------------------------------------------------

// "Match Draw" on level scores; else "You Win" unless exactly one team is
// computer-controlled and team 1's score is below team 2's (unsigned).
TEST_F(RequestEdges, ResultCommentary) {
  struct Row {
    const char *what;
    uint16_t s1, s2, c1, c2, want;
  };
  const Row rows[] = {
      {"2-2", 2, 2, 0x0002, 0x0000, 0x003F},
      {"3-1, team 1 computer", 3, 1, 0x0002, 0x0000, 0x003C},
      {"1-3, team 1 computer", 1, 3, 0x0002, 0x0000, 0x0039},
      {"1-3, neither", 1, 3, 0x8001, 0x0000, 0x003C},
      {"1-3, both", 1, 3, 0x0002, 0xFFFF, 0x003C},
      {"1-3, team 2 computer", 1, 3, 0x0000, 0x0003, 0x0039},
      {"$7FFF-$8000, one", 0x7FFF, 0x8000, 0x0000, 0x0002, 0x0039},
      {"$8000-$7FFF, one", 0x8000, 0x7FFF, 0x0000, 0x0002, 0x003C},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    start();
    teams(r.s1, r.s2, r.c1, r.c2);
    snapshot();
    ASSERT_EQ(call_long(CODE_86D5D4_M0X0), 0u);
    EXPECT_EQ(submitted, Words{r.want});
    EXPECT_EQ(queue(), (Words{r.want, kClose}));
    // The count's scratch word is direct page $00: 0, 2 or 4 for a result.
    std::vector<WramRange> allowed = {stack_zone, {0x14A0, 0x14A3}, {0x14EA, 0x14EB}, {0x17A2, 0x17A3},
                                      {0x17A8, 0x17A9}};
    if (r.s1 != r.s2) allowed.push_back({0x0000, 0x0001});
    for (const WramChange &c : changes()) {
      bool ok = false;
      for (const WramRange &a : allowed) ok = ok || (c.offset >= a.first && c.offset <= a.last);
      EXPECT_TRUE(ok) << std::hex << c.offset;
    }
  }
}

// The cues: 9 at full brightness ($1EA0 a word equal to $000F), then $0B
// when team 1's score is at least team 2's (unsigned), else $0C; none for
// the special match types.
TEST_F(RequestEdges, EndOfMatchCues) {
  struct Row {
    const char *what;
    uint16_t type, bright, s1, s2;
    Words want;
  };
  const Row rows[] = {
      {"bright, ahead", 0, 0x000F, 2, 1, {0x09, 0x0B}},
      {"blanked, ahead", 3, 0x008F, 2, 1, {0x0B}},
      {"bright, behind", 1, 0x000F, 0, 1, {0x09, 0x0C}},
      {"high byte set, level", 2, 0x010F, 4, 4, {0x0B}},
      {"$8000 against $7FFF", 0, 0x0000, 0x8000, 0x7FFF, {0x0B}},
      {"$7FFF against $8000", 0, 0x0000, 0x7FFF, 0x8000, {0x0C}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    start();
    teams(r.s1, r.s2, 0, 0);
    set16(0x00E8, r.type);
    set16(0x1EA0, r.bright);
    ASSERT_EQ(near86(bank_06_D5A8_M0X0), 0u);
    EXPECT_EQ(sounds, r.want);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// Match types 4 and 5 leave through the RTL at $86:D5A7 with no cue: the
// return pulls one byte more than the JSR pushed.
TEST_F(RequestEdges, EndOfMatchCuesSpecialTypeLeavesByTheLongReturn) {
  for (uint16_t type : {4, 5, 0x8000}) {
    SCOPED_TRACE(type);
    SetUp();
    start();
    teams(2, 1, 0, 0);
    set16(0x00E8, type);
    set16(0x1EA0, 0x000F);
    near86(bank_06_D5A8_M0X0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(cpu->s, kStartS + 1);
  }
}

// ---- Requests --------------------------------------------------------------------------------

// The plain requests submit their one word; with commentary off or held
// the word reaches $14EA only.
TEST_F(RequestEdges, PlainRequestsSubmitTheirWord) {
  struct Row {
    const char *what;
    RecompFn fn;
    uint16_t word;
  };
  const Row rows[] = {
      {"$86:D656", CODE_86D656_M0X0, 0x0069}, {"$86:D65B", CODE_86D65B_M0X0, 0x006C},
      {"$86:D75B", CODE_86D75B_M0X0, 0x0009}, {"$86:D762", CODE_86D762_M0X0, 0x009C},
      {"$86:D767", CODE_86D767_M0X0, 0x0003}, {"$86:D76E", CODE_86D76E_M0X0, 0x0006},
      {"$86:D83D", CODE_86D83D_M0X0, 0x0042},
  };
  for (const Row &r : rows) {
    for (uint16_t gate : {0x0000, 0x1E56, 0x17C4}) {
      SCOPED_TRACE(testing::Message() << r.what << " gate $" << std::hex << gate);
      SetUp();
      start();
      if (gate) set16(gate, 0x0100);
      snapshot();
      ASSERT_EQ(call_long(r.fn), 0u);
      EXPECT_EQ(submitted, Words{r.word});
      EXPECT_EQ(w16(0x14EA), r.word);
      EXPECT_EQ(queue(), gate ? Words{} : (Words{r.word, kClose}));
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

// "Good Ball!" on odd frames, "Great Cross!" on even ones, after bit 0 of
// $0488 is set; a restart under way changes nothing, $0488 included.
TEST_F(RequestEdges, GoodBallByFrameAndRestart) {
  struct Row {
    const char *what;
    uint16_t play, frame, flags_before, flags_after;
    Words want;
  };
  const Row rows[] = {
      {"odd frame", 0, 0x7FFF, 0x8000, 0x8001, {0x0021}},
      {"even frame", 0, 0x8000, 0x0001, 0x0001, {0x0027}},
      {"restart", 0x0100, 1, 0x0000, 0x0000, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    start();
    set16(0x00BC, r.play);
    set16(0x003A, r.frame);
    set16(0x0488, r.flags_before);
    snapshot();
    ASSERT_EQ(call_long(CODE_86D69C_M0X0), 0u);
    EXPECT_EQ(w16(0x0488), r.flags_after);
    EXPECT_EQ(submitted, r.want);
    if (r.want.empty()) expect_changes_within({stack_zone});
  }
}

// The long ball: nothing with two words queued, nothing when the frame
// counter's low bits are 0; "Cup Winners!" for 1, "Long Ball" for 2 and 3.
TEST_F(RequestEdges, LongBallByFrameAndQueue) {
  struct Row {
    const char *what;
    uint16_t frame;
    int queued;
    Words want;
  };
  const Row rows[] = {
      {"frame 0", 0x0004, 0, {}},       {"frame 1", 0x8001, 0, {0x00D5}}, {"frame 2", 0x7FFE, 1, {0x0024}},
      {"frame 3", 0x0003, 0, {0x0024}}, {"two queued", 0x0001, 2, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    start();
    set16(0x003A, r.frame);
    for (int i = 0; i < r.queued; i++) set16(0x14A0 + 2 * i, 0x0030);
    set16(0x17A2, (uint16_t)(2 * r.queued));
    ASSERT_EQ(call_long(CODE_86D6EB_M0X0), 0u);
    EXPECT_EQ(submitted, r.want);
  }
}

// A clearance empties a queue of six words and pushes its word alone.
TEST_F(RequestEdges, ClearanceEmptiesTheQueueAndPushesAlone) {
  start();
  for (int i = 0; i < 6; i++) set16(0x14A0 + 2 * i, (uint16_t)(0x0030 + 3 * i));
  set16(0x17A2, 0x000C);
  ASSERT_EQ(call_long(CODE_86D742_M0X0), 0u);
  EXPECT_EQ(queue(), Words{0x0045});
  EXPECT_EQ(w16(0x17A2), 0x0002);
  EXPECT_TRUE(all_bytes(0x14A2, 0x14CF, 0x00));
  EXPECT_TRUE(submitted.empty());
}

// The save-cue entry empties the queue and runs the match-end cue step
// (its 8-bit copy) and returns.
TEST_F(RequestEdges, SaveCueEmptiesAndRunsTheCueStep) {
  start(1, 1);
  set16(0x17A2, 0x0004);
  set16(0x14A0, 0x0030);
  ASSERT_EQ(call_long(CODE_86D7FA_M1X1), 0u);
  EXPECT_EQ(w16(0x17A2), 0x0000);
  // Interpreted, or natively (its entry block).
  bool cue = false;
  for (const BridgeEvent &b : bridges) cue = cue || (b.target & 0x7FFFFF) == (kCueStep & 0x7FFFFF);
  for (uint32_t site : visited) cue = cue || site == (kCueStep & 0x7FFFFF);
  EXPECT_TRUE(cue);
  EXPECT_EQ(cpu->s, kStartS);
}

// ---- The injury-time line ------------------------------------------------------------------

// The window of a layout takes its lower bound and stops below its upper
// one (unsigned: $8000 lies inside [$7F00, $8100)); A and Y as the test
// leaves them.
TEST_F(RequestEdges, CameraWindowBounds) {
  struct Row {
    const char *what;
    uint16_t layout, camera;
    bool inside;
  };
  const Row rows[] = {
      {"lower bound", 2, 0x0180, true}, {"below", 2, 0x017F, false}, {"upper bound", 2, 0x0380, false},
      {"just below upper", 2, 0x037F, true}, {"$8000 in [$7F00, $8100)", 7, 0x8000, true},
      {"$8100 in layout 7", 7, 0x8100, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    start();
    for (uint16_t l = 0; l < 8; l++) {
      rom_word(0x819399 + 2 * l, l == 7 ? 0x7F00 : (uint16_t)(0x0100 + 0x40 * l));
      rom_word(0x8193A9 + 2 * l, l == 7 ? 0x8100 : (uint16_t)(0x0300 + 0x40 * l));
    }
    set16(0x0086, r.layout);
    set16(0x13C0, r.camera);
    snapshot();
    ASSERT_EQ(near86(bank_06_D795_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.inside);
    EXPECT_EQ(cpu->a, r.camera);
    EXPECT_EQ(cpu->y, 2 * r.layout);
    expect_changes_within({stack_zone});
  }
}

// "Injury Time" once: only with the screen clock at 0, the game clock
// running, the line not yet given, no restart and the camera inside its
// window; then bit 8 of $17C0 is set and the next frame queues nothing.
TEST_F(RequestEdges, InjuryTimeGatesAndOnce) {
  struct Row {
    const char *what;
    uint16_t shown, game, bits, play, camera;
    bool said;
  };
  const Row rows[] = {
      {"all gates open", 0, 0x0100, 0x0400, 0, 0x0200, true},
      {"screen clock runs", 0x0001, 0x0100, 0, 0, 0x0200, false},
      {"game clock out", 0, 0, 0, 0, 0x0200, false},
      {"already said", 0, 0x0100, 0x0100, 0, 0x0200, false},
      {"restart", 0, 0x0100, 0, 0x8000, 0x0200, false},
      {"camera outside", 0, 0x0100, 0, 0, 0x0000, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    start();
    rom_word(0x819399 + 2, 0x0100);
    rom_word(0x8193A9 + 2, 0x0300);
    set16(0x0086, 1);
    set16(0x13C0, r.camera);
    set16(0x16D2, r.shown);
    set16(0x16D0, r.game);
    set16(0x17C0, r.bits);
    set16(0x00BC, r.play);
    ASSERT_EQ(near86(bank_06_D7AB_M0X0), 0u);
    EXPECT_EQ(submitted, r.said ? Words{0x001B} : Words{});
    EXPECT_EQ(w16(0x17C0), r.said ? (uint16_t)(r.bits | 0x0100) : r.bits);
    if (!r.said) continue;
    submitted.clear();
    ASSERT_EQ(near86(bank_06_D7AB_M0X0), 0u);
    EXPECT_TRUE(submitted.empty());
  }
}

}  // namespace
