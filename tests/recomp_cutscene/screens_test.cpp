// The cut-scene mode's dispatcher and screens on the canary-WRAM fixture:
// the submode dispatch through the cartridge's table, the scene kind and
// the resources it picks, the opening's result, the wait for the fill, the
// numbers screen, the length of the scene's hold, the end of the fade, the
// 8-bit reading of the teams screen and the choice of the next game mode.
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/recomp_cutscene/cutscene_fixture.h"

namespace {

using cutscene_cart::res_a;
using cutscene_cart::res_b;
using cutscene_cart::res_c;

constexpr uint32_t kFill = 0x0B8BED;
constexpr uint32_t kPositioning = 0x0B8BA0;

// ---- The dispatcher ---------------------------------------------------------------------------

struct DispatchCase {
  const char *name;
  int m;
  uint16_t submode;
  uint8_t high;         // what $0001 holds at the call (the 8-bit jump's high byte)
  uint16_t patch;       // a table word written over entry 9 (0: the game's)
  uint16_t vector;      // the word at $0000 afterwards
  uint32_t handed;      // the interpreter's target, or 0 when the screen ran natively
};

TEST_F(CutsceneFixture, DispatcherJumpsThroughTheTableAndKeepsX) {
  const DispatchCase cases[] = {
      {"submode 9", 0, 9, 0x00, 0, 0x8F99, 0},
      {"patched entry", 0, 9, 0x00, 0xC000, 0xC000, 0x0BC000},
      {"8-bit, high byte $8F", 1, 0x0109, 0x8F, 0, 0x8F99, 0},
      {"8-bit, high byte $C0", 1, 0x0009, 0xC0, 0, 0xC099, 0x0BC099},
  };
  for (const DispatchCase &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.patch) rom_word(0x8B8DFD + 2 * 9, c.patch);
    set16(kSubmode, c.submode);
    set8(0x0001, c.high);
    set16(kModeWorkArea, 5);
    snapshot();
    native(c.m, c.m);
    cpu->x = c.m ? 0x5A : 0x1234;
    cpu->pb = 0x8B;
    EXPECT_EQ(call_long(c.m ? CODE_8B8DED_M1X1 : CODE_8B8DED_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0000), c.vector);
    if (c.handed) {
      EXPECT_EQ(cpu->x, c.m ? 0x5A : 0x1234);
      EXPECT_EQ(targets('e'), std::vector<uint32_t>{c.handed});
      EXPECT_EQ(w16(kModeWorkArea), 5);
    } else {
      // The screen $0B:8F99 ran: one count down, the per-frame tail, whose
      // five-record flow script pass leaves X past record 4 ($FF1E); with
      // 8-bit registers it loads X = 0 and hands over at $83:BE24.
      EXPECT_EQ(cpu->x, c.m ? 0x00 : 0xFF1E);
      EXPECT_EQ(targets('e'), c.m ? std::vector<uint32_t>{0x03BE24} : std::vector<uint32_t>{});
      EXPECT_EQ(w8(kModeWorkArea), 4);
      EXPECT_TRUE(called(0x83BA01));
    }
  }
}

// ---- The opening screens ------------------------------------------------------------------------

struct OpeningCase {
  const char *name;
  uint16_t option, event;  // $1E5C and $14E8
  uint16_t kind;           // $19A4
  int tables;              // the word of tables A and B
  int bit;                 // the word of table C
  bool music;              // music 9 requested
};

// The five opening screens through the dispatcher, one per frame, from
// submode 0 with the stadium layout 5.
TEST_F(CutsceneFixture, OpeningScreensBuildTheSceneKindAndLeaveTheSceneReady) {
  const OpeningCase cases[] = {
      {"option 2", 2, 0x00, 0x01, 1, 1, false},
      {"event $84", 0, 0x84, 0x84, 4, 0, true},
      {"option 2, event $84", 2, 0x84, 0x85, 5, 1, true},
      {"event $80", 0, 0x80, 0x80, 0, 0, false},
      {"option 1, event $82", 1, 0x82, 0x82, 2, 0, true},
  };
  for (const OpeningCase &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(kSubmode, 0);
    set16(kBaseLayout, 5);
    set16(kMatch1E5C, c.option);
    set16(kEventSceneKind, c.event);
    set16(kSoundLoadedMusic, 0);
    snapshot();
    std::vector<std::vector<uint16_t>> loads;
    for (int frame = 0; frame < 5; frame++) {
      clear_loaded();
      EXPECT_EQ(run(CODE_8B8DED_M0X0), 0u) << frame;
      EXPECT_EQ(cpu->s, kStartS);
      EXPECT_EQ(w16(kSubmode), frame + 1);
      loads.push_back(loaded());
    }
    EXPECT_EQ(w16(kSceneKind), c.kind);
    EXPECT_EQ(w16(kSoundLoadedMusic), c.music ? 9 : 0);
    EXPECT_EQ(loads[1], (std::vector<uint16_t>{res_a(c.tables), res_b(c.tables)}));
    EXPECT_EQ(loads[2], (std::vector<uint16_t>{res_c(c.bit), 0x8911}));
    EXPECT_EQ(loads[3], (std::vector<uint16_t>{0xA085, 0xA0E3, 0x8C36}));  // and the resource step's list
    // Goal-scene arguments, dark screen, layout 8 with the stadium's kept.
    EXPECT_EQ(w16(kGoalSceneArgA), 0);
    EXPECT_EQ(w16(kGoalSceneArgB), 2);
    EXPECT_EQ(w16(kShadowRegisters), 0);
    EXPECT_EQ(w16(kBaseLayout), 8);
    EXPECT_EQ(w16(kCutsceneLayoutSave), 5);
    EXPECT_EQ(w16(0x1EEC), 0x813F);  // the video-mode record loaded
    // The camera, and the streamer placed at the same point (the
    // positioning runs interpreted, or natively into the workspace).
    EXPECT_EQ(w16(kBgScrollBlock), 0x0080);
    EXPECT_EQ(w16(kBgScrollBlock + 0x10), 0x0220);
    EXPECT_EQ(w16(kBg2H), 0);
    EXPECT_EQ(w16(kBg2V), 0);
    bool placed = false;
    for (const BridgeEvent &e : bridges)
      if ((e.target & 0x7FFFFF) == kPositioning && e.kind == 'c') {
        EXPECT_EQ(e.xr, 0x0080);
        EXPECT_EQ(e.y, 0x0220);
        placed = true;
      }
    if (!placed) {
      EXPECT_EQ(w16(0x10000 + kWsScrollX), 0x0080);
      EXPECT_EQ(w16(0x10000 + kWsScrollY), 0x0220);
    }
    // The palette script $81:8928 in the first free slot.
    EXPECT_EQ(w16(kPaletteTaskSlots + 6), 0x8928);
  }
}

// ---- The fill and the scene's palette script ------------------------------------------------------

// The fill completes on its third call (the stand-in's count, and the real
// chain's with 18 rows left); until then the screen does nothing else.
TEST_F(CutsceneFixture, FillKeepsTheScreenWaitingThenPicksThePaletteScriptByKindBitZero) {
  const struct {
    uint16_t kind;
    uint16_t script;
  } cases[] = {{0x84, cutscene_cart::kScriptClear}, {0x81, cutscene_cart::kScriptSet}, {0x02, cutscene_cart::kScriptClear}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    set16(kSubmode, 5);
    set16(kSceneKind, c.kind);
    set16(0x10000 + kWsFillRows, 18);
    set16(kPaletteTaskSlots + 6, 0x1111);
    snapshot();
    int calls = 0;
    callee_effect[kFill] = [&calls](CpuState *cpu) { cpu->flag_c = ++calls >= 3; };
    for (int frame = 1; frame <= 3; frame++) {
      bridges.clear();
      EXPECT_EQ(run(bank_0B_8ED6_M0X0), 0u);
      EXPECT_EQ(cpu->s, kStartS);
      if (frame < 3) {
        EXPECT_EQ(w16(kSubmode), 5) << frame;
        EXPECT_EQ(w16(kPaletteTaskSlots + 6), 0x1111) << frame;
        EXPECT_FALSE(called(0x83B9E7));
        EXPECT_FALSE(called(0x83B9C9));
      }
    }
    EXPECT_EQ(w16(kSubmode), 6);
    EXPECT_EQ(w16(kPaletteTaskSlots + 6), c.script);
    EXPECT_TRUE(called(0x83B9E7));
    EXPECT_TRUE(called(0x83B9C9));
  }
}

// ---- The numbers screen ------------------------------------------------------------------------

TEST_F(CutsceneFixture, NumbersScreenOverwritesTheObjectsWordAndQueuesTheSoundForKindsTwoToSeven) {
  const struct {
    uint16_t kind;
    bool sound;
  } cases[] = {{0x00, false}, {0x01, false}, {0x82, true}, {0x87, true}, {0x88, false}, {0x8A, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    set16(kSubmode, 7);
    set16(kSceneKind, c.kind);
    snapshot();
    // The number objects' filler leaves $0247 in word +$0C of each.
    callee_effect[0x83C201] = [this](CpuState *) {
      for (uint16_t o : {0x09A0, 0x09D0, 0x07A0, 0x08A0, 0x05A0}) set16((uint32_t)(o + 0x0C), 0x0247);
    };
    EXPECT_EQ(run(bank_0B_8F22_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    for (uint16_t o : {0x09A0, 0x09D0, 0x07A0, 0x08A0, 0x05A0}) EXPECT_EQ(w16((uint32_t)(o + 0x0C)), 0x0027) << o;
    EXPECT_EQ(w16(kModeWorkArea), 240);
    EXPECT_EQ(w16(kCutsceneDelay), 16);
    EXPECT_EQ(w16(kShadowRegisters), 15);
    EXPECT_EQ(w16(kSubmode), 8);
    EXPECT_EQ(queued(), c.sound ? std::vector<uint8_t>{0x4F} : std::vector<uint8_t>{});
  }
}

// ---- The scene's hold ------------------------------------------------------------------------

// Frames of $0B:8F6C until it advances, with a commentary event queued in
// the frames `busy` names.
TEST_F(CutsceneFixture, HoldLastsTwoHundredFiftySevenFramesPlusTheFramesACommentaryPausesIt) {
  const struct {
    const char *name;
    std::vector<int> busy;
    int frames;
  } cases[] = {
      {"queue empty", {}, 257},
      {"events during the delay", {1, 2, 8, 15, 16}, 257},
      {"event on the hold's first frame", {17}, 258},
      {"three events", {20, 21, 100}, 260},
      {"event on the last frame", {257}, 258},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    set16(kSubmode, 8);
    set16(kModeWorkArea, 240);
    set16(kCutsceneDelay, 16);
    set16(kSceneKind, 1);
    snapshot();
    int frames = 0;
    for (int frame = 1; frame <= 400 && w16(kSubmode) == 8; frame++) {
      bool busy = false;
      for (int b : c.busy) busy = busy || b == frame;
      set16(kCommentaryQueueHead, busy ? 0x0012 : 0);
      EXPECT_EQ(run(bank_0B_8F6C_M0X0), 0u);
      frames = frame;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(w16(kSubmode), 9);
    EXPECT_EQ(w16(kModeWorkArea), 32);
    EXPECT_EQ(w16(kPaletteTaskSlots), 8);  // the brightness fade-out in slot 0
    // The per-frame tail ran on every frame, the start of the fade's too.
    int tails = 0;
    for (char kind : {'c', 'n'})
      for (uint32_t t : targets(kind)) tails += t == 0x06D4B9;
    EXPECT_EQ(tails, frames);
  }
}

// ---- The end of the fade ------------------------------------------------------------------------

TEST_F(CutsceneFixture, FadeEndRunsThirtyThreeFramesAndItsLastRunsNoPerFrameTail) {
  set16(kSubmode, 9);
  set16(kModeWorkArea, 32);
  set16(kCutsceneLayoutSave, 6);
  set16(kBaseLayout, 8);
  set16(kEventSceneKind, 0x84);
  set16(kShadowRegisters, 9);
  snapshot();
  int frames = 0;
  for (int frame = 1; frame <= 50 && w16(kSubmode) == 9; frame++) {
    bridges.clear();
    EXPECT_EQ(run(bank_0B_8F99_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    frames = frame;
    if (w16(kSubmode) == 9) {
      EXPECT_TRUE(called(0x83BA01));
      EXPECT_EQ(w16(kBaseLayout), 8);
    }
  }
  EXPECT_EQ(frames, 33);
  EXPECT_EQ(w16(kSubmode), 10);
  for (uint32_t tail : {0x83BA01u, 0x83BE16u, 0x86D4B9u}) EXPECT_FALSE(called(tail)) << std::hex << tail;
  EXPECT_EQ(w16(kShadowRegisters), 0);
  EXPECT_EQ(w16(kEventSceneKind), 0);
  EXPECT_EQ(w16(kBaseLayout), 6);
}

// ---- The teams screen ------------------------------------------------------------------------

// With 16-bit registers the screen loads resource $82:8C36; with 8-bit ones
// its bytes read LDX #$36, STY $2722 and LDA $80,X, and nothing is loaded.
TEST_F(CutsceneFixture, TeamsScreenLoadsItsResourceOnlyWithSixteenBitIndexRegisters) {
  EXPECT_EQ(run(bank_0B_8FB6_M0X0), 0u);
  EXPECT_EQ(loaded(), std::vector<uint16_t>{0x8C36});
  EXPECT_EQ(w16(kSubmode), 0xA5A6);
  EXPECT_EQ(count_writes(0x2722), 0);

  SetUp();
  set16(kSubmode, 0x000A);
  snapshot();
  native(1, 1);
  cpu->pb = 0x8B;
  cpu->y = 0x3C;
  // The player pages' 8-bit reading hands over with the data bank $7E; the
  // rest of its bytes, interpreted, leaves the caller's data bank again.
  callee_effect[0x83C96E] = [](CpuState *c) { c->db = 0x81; };
  EXPECT_EQ(call_long(bank_0B_8FB6_M1X1), 0u);
  EXPECT_TRUE(loaded().empty());
  // The team colours run first, natively: their first per-team copy's 8-bit
  // look-up leaves in Y the low byte of team 1's record address.
  EXPECT_EQ(last_write(0x2722), (uint8_t)colours_cart::clock_record(0x0004));
  EXPECT_EQ(w16(kSubmode), 0x000B);
  EXPECT_EQ(cpu->x, 0x36);
  // The ball reset runs natively up to its 8-bit position step, which the
  // interpreter runs.
  EXPECT_TRUE(std::any_of(bridges.begin(), bridges.end(),
                          [](const BridgeEvent &b) { return (b.target & 0x7FFFFF) == 0x0386A5; }));
}

// ---- The next game mode ------------------------------------------------------------------------

TEST_F(CutsceneFixture, LastScreenChoosesTheNextModeByBitsThirteenAndOne) {
  const struct {
    uint16_t exit_word;
    uint16_t mode;
  } cases[] = {{0x0000, 0x13}, {0x0002, 0x01}, {0x2000, 0x12}, {0x2002, 0x12}, {0xDFFF, 0x01}, {0xDFFD, 0x13}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.exit_word);
    SetUp();
    set16(kSubmode, 11);
    set16(kModeTimer, 4);
    set16(kModeFrames, 300);
    set16(kSoundLoadedMusic, 6);
    set16(kMatchSetting, 0);
    set16(kMatch1E5C, 0);
    set16(kMatchExitWord, c.exit_word);
    snapshot();
    EXPECT_EQ(run(bank_0B_8FD5_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(kGameMode), c.mode);
    EXPECT_EQ(w16(kAttractCount), 1);  // the change is pending
    EXPECT_EQ(w16(kSubmode), 0);
    EXPECT_EQ(w16(kModeTimer), 0);
    EXPECT_EQ(w16(kModeFrames), 0);
  }
}

}  // namespace
