// The closing shots on the canary-WRAM fixture: the shot steps' wait on the
// sign of the pan difference, the order of their refreshes and actions, the
// line-up's two frames of sprites, the fade and sound steps on their counts
// and marks, the camera path steps' end, and the step-table entry inside
// the palette cycling step.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation/presentation.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/support/game_fixture.h"

namespace {

// A routine reached during a run: its entry, and the register it takes
// its argument in (A, X or Y as the callee reads it).
struct Reached {
  uint32_t at;  // 24-bit, bit 23 clear
  uint16_t arg;
  bool operator==(const Reached &o) const { return at == o.at && arg == o.arg; }
};
std::ostream &operator<<(std::ostream &os, const Reached &r) {
  char buf[32];
  snprintf(buf, sizeof buf, "$%06X(%04X)", (unsigned)r.at, (unsigned)r.arg);
  return os << buf;
}

// The routines whose entries the trace shows, with the register of their
// argument ('a', 'x', 'y', or 0 for none). The mode's own routines run in
// the interpreter until they are native; either way their entry is seen
// (the shot tail's camera path and palette cycling steps once it is native).
struct Watched {
  uint32_t at;
  char reg;
};
constexpr Watched kWatched[] = {
    {0x0AE168, 0},   {0x0ADCF7, 'a'}, {0x0ADCF0, 'a'}, {0x0ADD28, 'a'}, {0x0ADD21, 'a'}, {0x0AD69C, 0},
    {0x0ADD75, 0},   {0x0ADE13, 0},   {0x0ADEA4, 0},   {0x0ADEB4, 0},   {0x0ADE7F, 0},   {0x0AE009, 0},
    {0x00B527, 'x'}, {0x00A31D, 'y'}, {0x00BF05, 'a'}, {0x00A2EA, 0},   {0x00B3DA, 0},   {0x00A294, 0},
    {0x18FB34, 0},   {0x0CAFE8, 0},
};

class ClosingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put_closing([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); },
                                   [](uint32_t) { return false; });
    world();
    snapshot();
    trace.clear();
    for (const Watched &w : kWatched) callee_effect[0x800000u | w.at] = [this, w](CpuState *c) { note(c, w); };
    on_block = [this](uint32_t site) {
      for (const Watched &w : kWatched)
        if (site == w.at) note(cpu, w);
    };
    stop_at_block(0xFFFFFFFF, 1);
  }

  void note(CpuState *c, const Watched &w) {
    const uint16_t arg = w.reg == 'a' ? c->a : w.reg == 'x' ? c->x : w.reg == 'y' ? c->y : 0;
    trace.push_back({w.at, arg});
    if (w.at == 0x0ADE7F) uploads_at_timer_pass = w16(0x11E0);
  }

  // The quiet world of the closing steps (as the interpreter-match cases
  // set it): pan and camera path standing still, no column, palette script
  // or event row due, palette slots free, both loader contexts busy, the
  // sound queue empty, no extra-object block linked, the pages inside the
  // picture.
  void world() {
    set16(0x13A2, 0x4001);  // a fraction that no step makes 0, also as a byte
    set16(0x13A6, 0x0000);
    set16(0x13A8, 0x0000);
    set16(0x19AA, 0x0002);
    set16(0x19AC, 0x0100);
    set16(0x13F2, 0x0000);
    set16(0x13F4, 0x0201);
    set16(0x13F6, 0x8000);
    set16(0x13F8, 0x0000);
    set16(0x19B6, 0x0005);
    set16(0x19B8, 0x0005);
    fill(0x11A0, 0x11DF, 0x00);
    set16(0x0100, 0x0001);
    set16(0x1F00, 0x0001);
    set16(0x0130, 0x0000);
    set8(0x004E, 0x00);
    set8(0x004F, 0x00);
    set16(0x004C, 0x0000);
    set16(0x0048, 0x3200);  // the VRAM transfer queue's write offset
    set16(0xDE07, 0x0000);
    set16(0x1F90, 0x0000);
    for (uint16_t block : {0x0AA0, 0x0AD0, 0x0BA0, 0x0BD0, 0x0CA0, 0x0CD0}) set16(block + 0x1C, 0);
    for (int k = 0; k < 11; k++) {
      set16(0x0506 + 0x100 * k, 0);
      set16(0x0508 + 0x100 * k, (uint16_t)(0x0080 + 0x10 * k));
      set16(0x1006 + 0x100 * k, 0);
      set16(0x1008 + 0x100 * k, (uint16_t)(0x0090 + 0x10 * k));
    }
    set16(0x0072, 0x0030);
  }

  // One frame of a step as the mode handler runs it: 16-bit registers,
  // program bank $8A.
  uint32_t frame(RecompFn fn, int m = 0) {
    native(m, m);
    cpu->pb = 0x8A;
    return call_long(fn);
  }

  // The line-up placement runs both teams' set-up natively: its world.
  void teams() {
    presentation_cart::figures_teams([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); },
                                     wram.data());
    squad_callees::install(callee_effect);
  }

  std::vector<Reached> trace;
  uint16_t uploads_at_timer_pass = 0xEEEE;
};

struct ShotRow {
  const char *name;
  RecompFn fn;
  uint16_t threshold;          // 0: no wait
  std::vector<Reached> every;  // the calls of every frame
  std::vector<Reached> acts;   // the calls of the acting frame after them
  uint16_t next_count;         // $19B4 after acting; 0: untouched
};

const std::vector<ShotRow> &shot_rows() {
  static const std::vector<ShotRow> rows = {
      {"D9F7", bank_0A_D9F7_M0X0, 0x05C0, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 3}, {0x0ADCF0, 2}}, {{0x0ADD28, 0xE2C8}}, 0},
      {"DA18", bank_0A_DA18_M0X0, 0x0650, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 5}, {0x0ADCF0, 2}}, {{0x00A31D, 0x86EC}}, 0},
      {"DA3A", bank_0A_DA3A_M0X0, 0x06C0, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 5}, {0x0ADCF0, 2}}, {{0x0ADD21, 0xE2DE}}, 0},
      {"DA5B",
       bank_0A_DA5B_M0X0,
       0x0750,
       {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 5}, {0x0ADCF0, 3}},
       {{0x00B527, 0x9A9E}, {0x00A31D, 0x86F7}},
       0},
      {"DA84", bank_0A_DA84_M0X0, 0x07C0, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 5}, {0x0ADCF0, 3}}, {{0x0ADD28, 0xE2EC}}, 0},
      {"DAA5",
       bank_0A_DAA5_M0X0,
       0x0850,
       {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 3}, {0x0ADCF0, 3}},
       {{0x00B527, 0x9AB0}, {0x00A31D, 0x86FE}},
       0},
      {"DACE", bank_0A_DACE_M0X0, 0x08C0, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 3}, {0x0ADCF0, 3}}, {{0x0ADD21, 0xE2FA}}, 0},
      {"DAEF", bank_0A_DAEF_M0X0, 0x0000, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 3}, {0x0ADCF0, 2}}, {}, 0},
      {"DB02", bank_0A_DB02_M0X0, 0x09C0, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 3}, {0x0ADCF0, 2}}, {{0x0ADD28, 0xE304}}, 0},
      {"DB23", bank_0A_DB23_M0X0, 0x0A50, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 2}, {0x0ADCF0, 2}}, {{0x00A31D, 0x8705}}, 0},
      {"DB45", bank_0A_DB45_M0X0, 0x0AC0, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 2}, {0x0ADCF0, 2}}, {{0x0ADD21, 0xE30E}}, 0},
      {"DB66", bank_0A_DB66_M0X0, 0x0B50, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 2}, {0x0ADCF0, 1}}, {}, 0},
      {"DB81", bank_0A_DB81_M0X0, 0x0C40, {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 2}, {0x0ADCF0, 1}}, {{0x0AD69C, 0}}, 0x0002},
      {"DBD3",
       bank_0A_DBD3_M0X0,
       0x0D00,
       {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF7, 11}, {0x0ADCF0, 1}, {0x18FB34, 0}},
       {},
       0x0080},
  };
  return rows;
}

// The wait is the sign of the 16-bit difference: from the threshold up to
// threshold + $7FFF the step acts (after that frame's shot tail and
// refreshes), below it and from threshold + $8000 on it waits. A member
// without a wait acts whatever the pan position.
TEST_F(ClosingTest, ShotStepsActWhenTheSignOfThePanDifferenceIsClear) {
  for (const ShotRow &r : shot_rows()) {
    const uint16_t t = r.threshold;
    struct Pan {
      uint16_t whole;
      bool acts;
    };
    const std::vector<Pan> pans = t ? std::vector<Pan>{{(uint16_t)(t - 1), false},
                                                       {t, true},
                                                       {(uint16_t)(t + 0x7FFF), true},
                                                       {(uint16_t)(t + 0x8000), false},
                                                       {0xFFFF, false},
                                                       {0x0000, false}}
                                    : std::vector<Pan>{{0x0000, true}, {0x8000, true}, {0xFFFF, true}};
    for (const Pan &p : pans) {
      SCOPED_TRACE(::testing::Message() << r.name << " at $" << std::hex << p.whole);
      SetUp();
      if (r.fn == bank_0A_DB81_M0X0) teams();
      set16(0x13A4, p.whole);
      set16(0x19B4, 0x0033);
      EXPECT_EQ(frame(r.fn), 0u);
      std::vector<Reached> want = r.every;
      if (p.acts) want.insert(want.end(), r.acts.begin(), r.acts.end());
      EXPECT_EQ(trace, want);
      EXPECT_EQ(w16(0x0072), p.acts ? 0x0031 : 0x0030);
      EXPECT_EQ(w16(0x19B4), p.acts && r.next_count ? r.next_count : 0x0033);
      EXPECT_EQ(w16(0x13A4), p.whole);
      EXPECT_EQ(cpu->s, kStartS);
      TearDown();
    }
  }
}

// A palette script that finds the four slots busy is not started, and the
// step advances all the same; a free slot 0 takes it.
TEST_F(ClosingTest, ShotStepsAdvanceWhenNoPaletteSlotIsFree) {
  const struct {
    RecompFn fn;
    uint16_t at, script;
  } rows[] = {{bank_0A_DA18_M0X0, 0x0650, 0x86EC},
              {bank_0A_DA5B_M0X0, 0x0750, 0x86F7},
              {bank_0A_DAA5_M0X0, 0x0850, 0x86FE},
              {bank_0A_DB23_M0X0, 0x0A50, 0x8705}};
  for (const auto &r : rows) {
    for (bool busy : {false, true}) {
      SCOPED_TRACE(::testing::Message() << std::hex << r.at << (busy ? " busy" : " free"));
      SetUp();
      set16(0x13A4, r.at);
      if (busy)
        for (uint16_t slot = 0x11A0; slot < 0x11E0; slot += 0x10) set16(slot, 0x0003);
      snapshot();
      EXPECT_EQ(frame(r.fn), 0u);
      EXPECT_EQ(w16(0x0072), 0x0031);
      if (busy) {
        EXPECT_TRUE(unchanged(0x11A0, 0x11DF));
      } else {
        EXPECT_EQ(w16(0x11A6), r.script);  // slot 0 took the script
        EXPECT_TRUE(unchanged(0x11B0, 0x11DF));
      }
      TearDown();
    }
  }
}

// Both loader contexts busy: the resource list joins the deferred queue,
// and the palette script starts on the same frame.
TEST_F(ClosingTest, ABusyLoaderQueuesTheListAndTheScriptStillStarts) {
  const struct {
    RecompFn fn;
    uint16_t list, script;
  } rows[] = {{bank_0A_DA5B_M0X0, 0x9A9E, 0x86F7}, {bank_0A_DAA5_M0X0, 0x9AB0, 0x86FE}};
  for (const auto &r : rows) {
    SetUp();
    set16(0x13A4, 0x0900);
    EXPECT_EQ(frame(r.fn), 0u);
    EXPECT_EQ(w16(0x0130), 2);
    EXPECT_EQ(w16(0x0132), r.list);
    EXPECT_EQ(w16(0x11A6), r.script);
    EXPECT_EQ(w16(0x0072), 0x0031);
    TearDown();
  }
}

// The line-up step's action: after the line-up placement the frames that
// three extra-object blocks queued last are 0 whatever they held (so the
// next refresh queues those tiles again), and the next step's count is 2.
TEST_F(ClosingTest, TheLineUpStepForgetsThreeExtraObjectFrames) {
  teams();
  set16(0x13A4, 0x0C40);
  set16(0x0AB4, 0xC400);
  set16(0x0AE4, 0xFFFF);
  set16(0x0BB4, 0x0001);
  set16(0x0BE4, 0x1234);
  snapshot();
  EXPECT_EQ(frame(bank_0A_DB81_M0X0), 0u);
  EXPECT_EQ(w16(0x0AB4), 0);
  EXPECT_EQ(w16(0x0AE4), 0);
  EXPECT_EQ(w16(0x0BB4), 0);
  EXPECT_EQ(w16(0x0BE4), 0x1234);
  EXPECT_EQ(w16(0x19B4), 2);
}

// The line-up's sprites: entered with a count of n, the six pages of the
// first group are set up and moved on each of the first n - 1 frames, and
// on the n-th frame the other five are, $11E0 is cleared before the timer
// pass, and the submode moves on. A count of 0 wraps to $FFFF. The away
// page follows the pan on every frame; the pan is never read.
TEST_F(ClosingTest, TheLineUpSpritesTakeTheirCountOfFrames) {
  const std::vector<Reached> kEvery = {{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF0, 1}};
  const std::vector<Reached> kSix = {{0x0ADD75, 0}, {0x0ADEA4, 0}};
  const std::vector<Reached> kFive = {{0x0ADE13, 0}, {0x0ADEB4, 0}, {0x0ADE7F, 0}};
  for (uint16_t count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    SetUp();
    set16(0x19B4, count);
    set16(0x13A4, 0x8000);  // not read
    std::vector<Reached> want;
    for (int f = 1; f <= count; f++) {
      set16(0x11E0, 0x0004);
      EXPECT_EQ(frame(bank_0A_DBAE_M0X0), 0u);
      want.insert(want.end(), kEvery.begin(), kEvery.end());
      if (f < count) {
        want.insert(want.end(), kSix.begin(), kSix.end());
        EXPECT_EQ(w16(0x0072), 0x0030);
      } else {
        want.insert(want.end(), kFive.begin(), kFive.end());
        EXPECT_EQ(w16(0x0072), 0x0031);
      }
    }
    EXPECT_EQ(trace, want);
    EXPECT_EQ(w16(0x19B4), 0);
    EXPECT_EQ(uploads_at_timer_pass, 0);
    TearDown();
  }
  SetUp();
  set16(0x19B4, 0);
  EXPECT_EQ(frame(bank_0A_DBAE_M0X0), 0u);
  EXPECT_EQ(w16(0x19B4), 0xFFFF);
  EXPECT_EQ(w16(0x0072), 0x0030);
  EXPECT_EQ(trace, (std::vector<Reached>{{0x0AE168, 0}, {0x0CAFE8, 0}, {0x0AE009, 0}, {0x0ADCF0, 1}, {0x0ADD75, 0},
                                         {0x0ADEA4, 0}}));
}

// The two timed fades act on the frame the decrement gives 0: the palette
// script always, the sounds only while bit 7 of $7E:DE07 is clear; then the
// next count and the advance. A count of 0 wraps and waits.
TEST_F(ClosingTest, TheTimedFadesActOnTheirLastFrame) {
  const struct Row {
    const char *name;
    RecompFn fn;
    uint16_t count, competition;
    std::vector<Reached> calls;
    uint16_t after;
    bool advances;
  } rows[] = {
      {"DBF8 counting", bank_0A_DBF8_M0X0, 5, 0, {}, 4, false},
      {"DBF8 from 0", bank_0A_DBF8_M0X0, 0, 0, {}, 0xFFFF, false},
      {"DBF8", bank_0A_DBF8_M0X0, 1, 0, {{0x00A31D, 0x8754}, {0x00BF05, 0x0013}}, 0x00C0, true},
      {"DBF8 silenced", bank_0A_DBF8_M0X0, 1, 0xFF80, {{0x00A31D, 0x8754}}, 0x00C0, true},
      {"DBF8 bit 6 only", bank_0A_DBF8_M0X0, 1, 0x0040, {{0x00A31D, 0x8754}, {0x00BF05, 0x0013}}, 0x00C0, true},
      {"DC1E counting", bank_0A_DC1E_M0X0, 2, 0, {}, 1, false},
      {"DC1E from 0", bank_0A_DC1E_M0X0, 0, 0, {}, 0xFFFF, false},
      {"DC1E",
       bank_0A_DC1E_M0X0,
       1,
       0,
       {{0x00A2EA, 0}, {0x00A31D, 0x8744}, {0x00B3DA, 0}, {0x00BF05, 0x004D}, {0x00BF05, 0x0005}, {0x00BF05, 0x000B}},
       0x00B4,
       true},
      {"DC1E silenced", bank_0A_DC1E_M0X0, 1, 0x0080, {{0x00A2EA, 0}, {0x00A31D, 0x8744}}, 0x00B4, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x19B4, r.count);
    set16(0xDE07, r.competition);
    EXPECT_EQ(frame(r.fn), 0u);
    // The queue service's and the reset's own calls are not the step's.
    std::vector<Reached> calls;
    for (const Reached &c : trace)
      if (c.at != 0x00BF05 || calls.empty() || calls.back().at != 0x00B3DA || c.arg != 0x00E9) calls.push_back(c);
    EXPECT_EQ(calls, r.calls);
    EXPECT_EQ(w16(0x19B4), r.after);
    EXPECT_EQ(w16(0x0072), r.advances ? 0x0031 : 0x0030);
    TearDown();
  }
}

// The sound reset of the second fade empties the queue, so commands still
// waiting are dropped; afterwards it holds $E8 (bit 0 of $1F90 set) or $E9,
// then $4D, $05 and $0B.
TEST_F(ClosingTest, TheSecondFadeLeavesTheFourCommandsAfterTheReset) {
  for (uint16_t option : {0x0000, 0x0001, 0x0002, 0xFFFF}) {
    SCOPED_TRACE(option);
    SetUp();
    set16(0x19B4, 1);
    set16(0x1F90, option);
    set8(0xE680, 0x22);
    set8(0xE681, 0x33);
    set8(0x004F, 0x02);
    EXPECT_EQ(frame(bank_0A_DC1E_M0X0), 0u);
    EXPECT_EQ(w8(0x004E), 0);
    EXPECT_EQ(w8(0x004F), 4);
    EXPECT_EQ(w8(0xE680), (option & 1) ? 0xE8 : 0xE9);
    EXPECT_EQ(w8(0xE681), 0x4D);
    EXPECT_EQ(w8(0xE682), 0x05);
    EXPECT_EQ(w8(0xE683), 0x0B);
    TearDown();
  }
}

// The fade-out step counted from a given value: the frames (1 = its first)
// on which a sound is queued, with the sound, and the frame of the
// fade-down; the compare values are tested after the decrement. With bit 7
// set both marks queue $13, and the second is dropped while the first still
// waits (nothing sends the queue here).
TEST_F(ClosingTest, TheFadeOutSoundsAtItsMarksAndFadesAtZero) {
  struct Sound {
    int frame;
    uint16_t command;
    bool operator==(const Sound &o) const { return frame == o.frame && command == o.command; }
  };
  const struct Row {
    const char *name;
    uint16_t count, competition;
    int frames;
    std::vector<Sound> sounds;
    int fade;  // 0: none within the frames
    std::vector<uint8_t> queue;
  } rows[] = {
      {"from $B4", 0x00B4, 0x0000, 180, {{4, 0x09}, {84, 0xEC}}, 180, {0x09, 0xEC}},
      {"from $B4, bit 7", 0x00B4, 0x0080, 180, {{4, 0x13}, {84, 0x13}}, 180, {0x13}},
      {"from $B1", 0x00B1, 0x0000, 1, {{1, 0x09}}, 0, {0x09}},
      {"from $B0", 0x00B0, 0x0000, 0x00B0, {{0x50, 0xEC}}, 0x00B0, {0xEC}},
      {"from $61", 0x0061, 0x0000, 0x0061, {{1, 0xEC}}, 0x0061, {0xEC}},
      {"from $60", 0x0060, 0x0000, 0x0060, {}, 0x0060, {}},
      {"from 0", 0x0000, 0x0000, 65536, {{65360, 0x09}, {65440, 0xEC}}, 65536, {0x09, 0xEC}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x19B4, r.count);
    set16(0xDE07, r.competition);
    std::vector<Sound> sounds;
    int fade = 0;
    for (int f = 1; f <= r.frames; f++) {
      trace.clear();
      ASSERT_EQ(frame(bank_0A_DC5B_M0X0), 0u);
      for (const Reached &c : trace) {
        if (c.at == 0x00BF05) sounds.push_back({f, c.arg});
        if (c.at == 0x00A294) fade = f;
      }
    }
    EXPECT_EQ(sounds.size(), r.sounds.size());
    for (size_t i = 0; i < sounds.size() && i < r.sounds.size(); i++) {
      EXPECT_EQ(sounds[i].frame, r.sounds[i].frame);
      EXPECT_EQ(sounds[i].command, r.sounds[i].command);
    }
    EXPECT_EQ(fade, r.fade);
    EXPECT_EQ(w16(0x0072), r.fade ? 0x0031 : 0x0030);
    if (r.fade) {
      EXPECT_EQ(w16(0x19B4), 0x0080);
      EXPECT_EQ(w16(0x11A0), 0x0008);  // slot 0: brightness down
    }
    ASSERT_EQ(w8(0x004F), r.queue.size());
    for (size_t i = 0; i < r.queue.size(); i++) EXPECT_EQ(w8(0xE680 + (uint32_t)i), r.queue[i]);
    TearDown();
  }
}

// The camera path steps test the advanced position: they store the count
// $0080 and submode $27 (whatever the submode was) from $0C00 up to $8BFF
// and wait below and from $8C00 on; only $8A:DCD4 runs the palette cycling,
// also on the frame it ends.
TEST_F(ClosingTest, TheCameraPathStepsEndFromC00ToTheSignChange) {
  struct Pos {
    uint16_t whole, fraction;
    bool ends;
  };
  const Pos kPos[] = {{0x0BFF, 0x0000, false}, {0x0BFF, 0x8000, true}, {0x0C00, 0x0000, true},
                      {0x8BFF, 0x0000, true},  {0x8BFF, 0x8000, false}, {0xFFFF, 0x0000, false}};
  for (const auto &step : {std::pair<RecompFn, bool>{bank_0A_DCBB_M0X0, false}, {bank_0A_DCD4_M0X0, true}}) {
    for (const Pos &p : kPos) {
      SCOPED_TRACE(::testing::Message() << (step.second ? "DCD4" : "DCBB") << " from $" << std::hex << p.whole
                                        << "." << p.fraction);
      SetUp();
      set16(0x13F4, p.whole);
      set16(0x13F2, p.fraction);
      // Event rows whose thresholds the position does not pass: row 5 of
      // both tables ($4000) below it, row 0 ($0000) from $8000 on.
      const uint16_t row = p.whole >= 0x8000 ? 0 : 5;
      set16(0x19B6, row);
      set16(0x19B8, row);
      set16(0x0072, 0x0012);
      set16(0x19B4, 0x0007);
      EXPECT_EQ(frame(step.first), 0u);
      std::vector<Reached> want = {{0x0CAFE8, 0}};
      if (step.second) want.push_back({0x0AE009, 0});
      std::vector<Reached> got;
      for (const Reached &c : trace)
        if (c.at == 0x0CAFE8 || c.at == 0x0AE009) got.push_back(c);
      EXPECT_EQ(got, want);
      EXPECT_EQ(w16(0x0072), p.ends ? 0x0027 : 0x0012);
      EXPECT_EQ(w16(0x19B4), p.ends ? 0x0080 : 0x0007);
      EXPECT_EQ(w16(0x19B6), row);
      TearDown();
    }
  }
}

// From the camera path start (position 0, speed $0000.8000), $13F4 reaches
// $0C00 on the 6,144th call of the path step.
TEST_F(ClosingTest, TheCameraPathReachesC00OnThe6144thStep) {
  set16(0x13F4, 0);
  set16(0x13F2, 0);
  set16(0x0072, 0x0005);
  int ended = 0;
  for (int f = 1; f <= 6200 && !ended; f++) {
    set16(0x0048, 0x3200);  // the vertical blank sends the queue
    ASSERT_EQ(frame(bank_0A_DCBB_M0X0), 0u);
    if (w16(0x0072) == 0x0027) ended = f;
  }
  EXPECT_EQ(ended, 6144);
  EXPECT_EQ(w16(0x13F0), 0x0C00);
}

// The 8-bit variants hand over at the program bank's address of their
// stated PC (the mode enters its steps with PB $8A), within their frame.
TEST_F(ClosingTest, EightBitVariantsHandOverAtTheirStatedPc) {
  const struct Row {
    const char *name;
    RecompFn fn;
    uint16_t count, pan;
    uint32_t pc;
  } rows[] = {
      {"D9F7", bank_0A_D9F7_M1X1, 0, 0x05C0, 0x8AD9FC}, {"DA18", bank_0A_DA18_M1X1, 0, 0, 0x8ADA1D},
      {"DA3A", bank_0A_DA3A_M1X1, 0, 0, 0x8ADA3F},      {"DA5B", bank_0A_DA5B_M1X1, 0, 0, 0x8ADA60},
      {"DA84", bank_0A_DA84_M1X1, 0, 0, 0x8ADA89},      {"DAA5", bank_0A_DAA5_M1X1, 0, 0, 0x8ADAAA},
      {"DACE", bank_0A_DACE_M1X1, 0, 0, 0x8ADAD3},      {"DAEF", bank_0A_DAEF_M1X1, 0, 0, 0x8ADAF4},
      {"DB02", bank_0A_DB02_M1X1, 0, 0, 0x8ADB07},      {"DB23", bank_0A_DB23_M1X1, 0, 0, 0x8ADB28},
      {"DB45", bank_0A_DB45_M1X1, 0, 0, 0x8ADB4A},      {"DB66", bank_0A_DB66_M1X1, 0, 0, 0x8ADB6B},
      {"DB81", bank_0A_DB81_M1X1, 0, 0, 0x8ADB86},      {"DBAE", bank_0A_DBAE_M1X1, 1, 0, 0x8ADBB3},
      {"DBD3", bank_0A_DBD3_M1X1, 0, 0, 0x8ADBD8},      {"DBF8 runs out", bank_0A_DBF8_M1X1, 0x0301, 0, 0x8ADC0A},
      {"DC1E runs out", bank_0A_DC1E_M1X1, 0x0301, 0, 0x8ADC35}, {"DC5B mark", bank_0A_DC5B_M1X1, 0x00B1, 0, 0x8ADC65},
      {"DC5B runs out", bank_0A_DC5B_M1X1, 0x0301, 0, 0x8ADC74}, {"DCBB", bank_0A_DCBB_M1X1, 0, 0, 0x8ADCC9},
      {"DCD4", bank_0A_DCD4_M1X1, 0, 0, 0x8ADCE5},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x19B4, r.count);
    set16(0x13A4, r.pan);
    EXPECT_EQ(frame(r.fn, 1), 0u);
    // (Callees that hand over within their own frames are theirs.)
    int handed = 0;
    for (const BridgeEvent &b : bridges) {
      if (b.kind != 'e' || b.target != r.pc) continue;
      handed++;
      EXPECT_EQ(b.target, r.pc);
      EXPECT_EQ(b.entry_s, kStartS - 3);
      EXPECT_EQ(b.size, 3);
    }
    EXPECT_EQ(handed, 1);
    TearDown();
  }
}

// The 8-bit fades read the script's high byte and the call's bytes as
// STA [$22] and ORA $80A3,X; the 8-bit camera path steps read the compare's
// high byte and the branch as TSB $0C30.
TEST_F(ClosingTest, EightBitReadingsRunTheirMisreadInstructions) {
  set16(0x19B4, 0x0401);
  set16(0x0022, 0x1FC0);
  set8(0x0024, 0x7E);
  native(1, 1);
  cpu->a = 0x3C77;
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(bank_0A_DBF8_M1X1), 0u);
  EXPECT_EQ(w8(0x19B4), 0x00);
  EXPECT_EQ(w8(0x19B5), 0x04);  // a byte decrement
  EXPECT_EQ(w8(0x1FC0), 0x77);  // A's low byte through [$22]
  EXPECT_EQ(cpu->y, 0x54);

  SetUp();
  set16(0x13F4, 0x0C41);
  set8(0x0C30, 0x12);
  native(1, 1);
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(bank_0A_DCBB_M1X1), 0u);
  EXPECT_EQ(w8(0x0C30), 0x12 | w8(0x13F4));  // the path's low byte ORed in
  EXPECT_EQ(w8(0x0C31), kCanary);
  EXPECT_EQ(cpu->a & 0xFF, 0x80);
}

// The entry inside the palette cycling step: SBC ($A8,X) on A, the palette
// script at the caller's Y, the period 16 again, and a near return; entered
// by the long call of a step, that return does not match the call and goes
// through the return checks.
TEST_F(ClosingTest, TheCyclingEntryStartsTheCallersScriptAndReturnsNear) {
  set16(0x00AC, 0x1234);
  set16(0x1234, 0x0111);
  native(0, 0);
  cpu->pb = 0x8A;
  cpu->a = 0x5000;
  cpu->x = 0x0004;
  cpu->y = 0x8754;
  cpu->flag_c = 1;
  EXPECT_EQ(call_near(bank_0A_E022_M0X0), 0u);
  EXPECT_EQ(trace, (std::vector<Reached>{{0x00A31D, 0x8754}}));
  EXPECT_EQ(w16(0x19AC), 0x0010);
  EXPECT_EQ(w16(0x11A6), 0x8754);
  EXPECT_EQ(cpu->s, kStartS);
  for (const BridgeEvent &b : bridges) EXPECT_NE(b.kind, 'x');

  SetUp();
  native(0, 0);
  cpu->pb = 0x8A;
  EXPECT_EQ(call_long(bank_0A_E022_M0X0), 0u);
  // The near return took two of the call's three bytes.
  EXPECT_EQ(cpu->s, kStartS - 1);
}

}  // namespace
