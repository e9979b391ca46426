// The shots of the presentation mode on the canary-WRAM fixture: the page
// refreshes and their left edge, the placements, the flash step's two
// branches, the fade from white to black, and the shot steps' waits on the
// pan position, their calls in order, and where their 8-bit forms leave for
// the interpreter.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation/presentation.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/game_fixture.h"

namespace {

namespace sc = presentation_cart::shots;

// A call the steps make, as the callee's entry sees it.
struct Call {
  uint32_t at;  // 24-bit entry
  uint16_t a, x, y;
};

// Which register an expected call names (0: none).
struct Expect {
  uint32_t at;
  char reg;
  uint16_t value;
};

// The routines whose entries are traced: the panorama's, the shot
// helpers, and the services the steps call.
const uint32_t kTraced[] = {0x8AE168, 0x8AE004, 0x8AE051, 0x8AE173, 0x8ADCF7, 0x8ADCF0, 0x8ADD28,
                            0x8ADD21, 0x98FB34, 0x80B527, 0x80A31D, 0x8B9078, 0x8CAFC9, 0x808A2E,
                            0x80BF76, 0x80C035};

class ShotsTest : public GameFixture {
 protected:
  std::vector<Call> calls;

  void SetUp() override {
    GameFixture::SetUp();
    const Put put = [this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); };
    sc::put(put, [](uint32_t) { return false; });
    presentation_cart::put_panorama(put, [](uint32_t) { return false; });  // the palette cycle's scripts
    colours_cart::put_colours([this](uint32_t at, std::initializer_list<uint8_t> b) { rom_put(at, b); });
    // Where the shot tail runs natively: the camera path's first rows lie
    // far ahead.
    rom_put(0x8CC7A5, {0xFF, 0x7F});
    rom_put(0x8CC810, {0xFF, 0x7F});
    world(0x0100);
    calls.clear();
    // An entry is seen at its first block when the callee runs natively,
    // at the bridge when it runs in the interpreter.
    for (uint32_t t : kTraced)
      callee_effect[t] = [this, t](CpuState *c) { calls.push_back({t, c->a, c->x, c->y}); };
    stop_at_block(0xFFFFFFFF);
    on_block = [this](uint32_t site) {
      for (uint32_t t : kTraced)
        if (site == (t & 0x7FFFFF)) calls.push_back({t, cpu->a, cpu->x, cpu->y});
    };
    native(0, 0);
    cpu->pb = 0x8A;
  }

  // Page k of a side.
  static uint16_t page(bool away, int k) { return (uint16_t)((away ? 0x1000 : 0x0500) + 0x100 * k); }
  uint32_t x_of(uint16_t p) const { return (uint32_t)w16(p + 8) << 16 | w16(p + 6); }
  void set_x(uint16_t p, uint32_t x) {
    set16(p + 6, (uint16_t)x);
    set16(p + 8, (uint16_t)(x >> 16));
  }

  // The pan at `pan` (fraction $4000, so a step of the shot tail carries
  // nothing into it) with the speed $0000.8000; every page of both sides
  // at x = $0080.0000 + page, first word set; the extra objects following
  // nothing; the loader, the palette task slots and the sound channel as
  // the step needs them; the home side's team word.
  void world(uint16_t pan) {
    set16(0x13A2, 0x4001);  // a fraction that no step makes 0, also as a byte
    set16(0x13A4, pan);
    set16(0x13A6, 0x8000);
    set16(0x13A8, 0x0000);
    for (bool away : {false, true})
      for (int k = 0; k < 11; k++) {
        set16(page(away, k), 0x1111);
        set_x(page(away, k), 0x00800000u + ((uint32_t)page(away, k) << 8));
      }
    for (uint16_t b : {0x0AA0, 0x0AD0, 0x0BA0, 0x0BD0, 0x0CA0, 0x0CD0}) set16(b + 0x1C, 0);
    for (uint16_t a : {0x0100, 0x1F00, 0x0130, 0x11A0, 0x11B0, 0x11C0, 0x11D0, 0x1D34, 0x0040}) set16(a, 0);
    set16(0x1D32, 0x0003);  // music 3 is loaded
    set16(0x1D00, 0x1234);  // the sound channel is busy: the data block waits
    set16(0x0DA0, 0x0004);
    set16(0x0072, 0x0021);
    set16(0x19AC, 0x0100);
    set16(0x19AA, 0x0000);
    // The camera path stands at $0281 before the first rows of its tables
    // (also as a byte against their low byte $FF), with no row to prepare.
    set16(0x13F2, 0x0000);
    set16(0x13F4, 0x0281);
    set16(0x13F6, 0x0000);
    set16(0x13F8, 0x0000);
    set16(0x19B6, 0x0000);
    set16(0x19B8, 0x0000);
    snapshot();
  }

  uint32_t step(RecompFn fn) {
    calls.clear();
    bridges.clear();
    cpu->s = kStartS;
    return call_long(fn);
  }
  uint32_t helper(RecompFn fn, uint16_t a, uint16_t x = 0x7777) {
    calls.clear();
    bridges.clear();
    cpu->s = kStartS;
    cpu->a = a;
    cpu->x = x;
    return call_near(fn);
  }

  void expect_calls(const std::vector<Expect> &want) const {
    ASSERT_EQ(calls.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[i].at, want[i].at) << std::hex;
      const uint16_t got = want[i].reg == 'a' ? calls[i].a : want[i].reg == 'x' ? calls[i].x : calls[i].y;
      if (want[i].reg) {
        EXPECT_EQ(got, want[i].value) << std::hex << want[i].at;
      }
    }
  }
  bool handed_over_at(uint32_t pc) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && b.target == pc) return true;
    return false;
  }
};

// A refresh moves the first A pages of its side by the pan speed, in
// order, and stops there; X and A come back at the page after the last.
// Twelve home pages, a count the callers never pass, run on into the
// first away page.
TEST_F(ShotsTest, ARefreshMovesTheFirstPagesOfItsSide) {
  struct Row {
    RecompFn fn;
    bool away;
    uint16_t count;
  };
  const Row rows[] = {{bank_0A_DCF7_M0X0, false, 3},
                      {bank_0A_DCF0_M0X0, true, 4},
                      {bank_0A_DCF7_M0X0, false, 11},
                      {bank_0A_DCF0_M0X0, true, 1},
                      {bank_0A_DCF7_M0X0, false, 12}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.count);
    world(0x0100);
    set16(0x13A8, 0x0002);  // $0002.8000 a frame
    snapshot();
    ASSERT_EQ(helper(r.fn, r.count), 0u);
    const uint16_t after = (uint16_t)(page(r.away, 0) + 0x100 * r.count);
    for (int k = 0; k < r.count; k++) {
      const uint16_t p = (uint16_t)(page(r.away, 0) + 0x100 * k);
      const uint32_t was = (uint32_t)(before[p + 9] << 8 | before[p + 8]) << 16 | (uint32_t)(before[p + 7] << 8 | before[p + 6]);
      EXPECT_EQ(x_of(p), was - 0x00028000u) << std::hex << p;
      EXPECT_EQ(w16(p), 0x1111) << std::hex << p;
    }
    if (after < 0x1B00) {
      EXPECT_TRUE(unchanged(after, (uint32_t)after + 0xFF)) << std::hex << after;
    }
    EXPECT_EQ(cpu->x, after);
    EXPECT_EQ(cpu->a, after);
    EXPECT_EQ(w16(0x0000), 0);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The object scroll subtracts the 16.16 pan speed from the page's x and
// clears its first word while the whole pixels minus $FFC0 are negative:
// -65 and below, and also $7FC0-$7FFF (the sign of the difference).
TEST_F(ShotsTest, TheObjectScrollClearsThePageOncePastTheLeftEdge) {
  struct Row {
    uint32_t x, speed, after;
    bool cleared;
  };
  const Row rows[] = {
      {0x00008000, 0x00008000, 0x00000000, false}, {0x00000000, 0x00008000, 0xFFFF8000, false},
      {0xFFC00000, 0x00008000, 0xFFBF8000, true},  {0xFFC08000, 0x00008000, 0xFFC00000, false},
      {0x00010000, 0x00000001, 0x0000FFFF, false}, {0x00100000, 0x00500000, 0xFFC00000, false},
      {0xFFBF0000, 0x00000000, 0xFFBF0000, true},  {0x80000000, 0x00008000, 0x7FFF8000, true},
      {0x7FC00000, 0x00000000, 0x7FC00000, true},  {0x7FBF0000, 0x00000000, 0x7FBF0000, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.x);
    world(0x0100);
    set16(0x13A6, (uint16_t)r.speed);
    set16(0x13A8, (uint16_t)(r.speed >> 16));
    set_x(0x0800, r.x);
    set16(0x0800, 0x2468);
    snapshot();
    ASSERT_EQ(helper(bank_0A_DD0A_M0X0, 0, 0x0800), 0u);
    EXPECT_EQ(x_of(0x0800), r.after) << std::hex << x_of(0x0800);
    EXPECT_EQ(w16(0x0800), r.cleared ? 0 : 0x2468);
    EXPECT_EQ(cpu->a, (uint16_t)(r.after >> 16));
    expect_changes_within({{0x0800, 0x0801}, {0x0806, 0x0809}});
  }
}

// A placement fills one page of its side per entry from the first page
// on: the entry's two words, x = $013F.8000 and y $007F, the rest of the
// page as it was; the page after the last entry's stays as it was. An
// empty list fills nothing. A home list of twelve entries, longer than the
// callers' lists, runs on into the first away page.
TEST_F(ShotsTest, APlacementFillsOnePagePerEntry) {
  struct Row {
    RecompFn fn;
    bool away;
    int entries;
  };
  const Row rows[] = {{bank_0A_DD28_M0X0, false, 2},
                      {bank_0A_DD21_M0X0, true, 2},
                      {bank_0A_DD21_M0X0, true, 0},
                      {bank_0A_DD28_M0X0, false, 12}};
  const uint16_t list = 0xF800;
  for (const Row &r : rows) {
    SCOPED_TRACE(r.entries);
    std::vector<uint8_t> b;
    for (int k = 0; k < r.entries; k++)
      for (uint16_t v : {(uint16_t)(0xA000 + k), (uint16_t)(0x0B00 + 3 * k)}) b.insert(b.end(), {(uint8_t)v, (uint8_t)(v >> 8)});
    b.insert(b.end(), {0xFF, 0xFF});
    rom_put(0x810000u | list, b);
    world(0x0100);
    ASSERT_EQ(helper(r.fn, list), 0u);
    std::vector<WramRange> filled;
    for (int k = 0; k < r.entries; k++) {
      const uint16_t p = (uint16_t)(page(r.away, 0) + 0x100 * k);
      EXPECT_EQ(w16(p + 0x00), 0xA000 + k) << std::hex << p;
      EXPECT_EQ(w16(p + 0x02), 0x0B00 + 3 * k);
      EXPECT_EQ(x_of(p), 0x013F8000u);
      EXPECT_EQ(w16(p + 0x0C), 0x007F);
      filled.push_back({p, (uint32_t)p + 0x0D});
    }
    EXPECT_EQ(cpu->x, (uint16_t)(page(r.away, 0) + 0x100 * r.entries));
    EXPECT_EQ(w16(0x0010), list + 4 * r.entries);
    for (const WramChange &c : changes()) {
      bool ok = c.offset == 0x0010 || c.offset == 0x0011;
      for (const WramRange &f : filled)
        if (c.offset >= f.first && c.offset <= f.last && c.offset != f.first + 0x0A && c.offset != f.first + 0x0B &&
            !(c.offset >= f.first + 4 && c.offset <= f.first + 5))
          ok = true;
      EXPECT_TRUE(ok) << "stray write at $" << std::hex << c.offset;
    }
  }
}

// The flash step counts $19B4 down and acts on the call on which it
// reaches 0: at once from 1, on the third call from 3.
TEST_F(ShotsTest, TheFlashStepWaitsOutItsCount) {
  for (uint16_t count : {1, 3}) {
    SCOPED_TRACE(count);
    world(0x0100);
    set16(0x19B4, count);
    set16(0x1E54, 0x0004);
    snapshot();
    for (int call = 1; call <= count; call++) {
      ASSERT_EQ(step(bank_0A_D7FE_M0X0), 0u);
      if (call < count) {
        EXPECT_EQ(w16(0x19B4), count - call);
        EXPECT_TRUE(calls.empty());
        expect_changes_within({{0x19B4, 0x19B5}});
      }
    }
    EXPECT_EQ(w16(0x0072), 0x0022);
    EXPECT_EQ(w16(0x19B4), 0x0040);
  }
}

// At 0 the option word decides by the sign of $1E54 - 2: below (0, 1 and
// $8002-$FFFF) the camera path starts and the step goes to submode $2C,
// leaving the count, the fade colour and colour maths alone; otherwise the
// palette cycling starts, TM takes BG2 only with 4, colour maths becomes a
// halved subtraction of the sub screen under a white fixed colour, and the
// next submode gets 64 frames. Both load the music and the sound block.
TEST_F(ShotsTest, TheFlashStepBranchesOnTheOptionWord) {
  struct Row {
    uint16_t option;
    bool first;
    uint16_t tm;
  };
  const Row rows[] = {{0x0000, true, 0x15},  {0x0001, true, 0x15},  {0x0002, false, 0x15},
                      {0x0003, false, 0x15}, {0x0004, false, 0x17}, {0x0005, false, 0x15},
                      {0x8002, true, 0x15},  {0xFFFF, true, 0x15}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.option);
    world(0x0100);
    set16(0x19B4, 1);
    set16(0x1E54, r.option);
    set16(0x19BA, 0x1357);
    set16(0x1EDC, 0x0030);
    set16(0x1EDE, 0x0041);
    set16(0x13C0, 0x0055);
    set16(0x13F0, 0x0066);
    snapshot();
    ASSERT_EQ(step(bank_0A_D7FE_M0X0), 0u);
    EXPECT_EQ(w16(0x1EBE), r.tm);
    const std::vector<Expect> music = {{0x8AE173, 0, 0}, {0x80BF76, 'a', 3}, {0x80C035, 'a', 8}};
    std::vector<Expect> want;
    if (r.first) {
      want = {{0x8CAFC9, 0, 0}};
      EXPECT_EQ(w16(0x0072), 0x002C);
      EXPECT_EQ(w16(0x19B4), 0x0000);
      EXPECT_EQ(w16(0x19BA), 0x1357);
      EXPECT_EQ(w16(0x1EDC), 0x0030);
      EXPECT_EQ(w16(0x1EDE), 0x0041);
      EXPECT_EQ(w16(0x13C0), 0x0055);
      EXPECT_EQ(w16(0x13F0), 0x0000);
      EXPECT_EQ(w16(0x13F6), 0x8000);
    } else {
      want = {{0x8AE004, 0, 0}, {0x80A31D, 'y', presentation_cart::kPanCycleScripts[0]}, {0x808A2E, 'a', 0x7FFF}};
      EXPECT_EQ(w16(0x0072), 0x0022);
      EXPECT_EQ(w16(0x19B4), 0x0040);
      EXPECT_EQ(w16(0x19BA), 0x7FFF);
      EXPECT_EQ(w16(0x1EE0), 0x7FFF);
      EXPECT_EQ(w16(0x1EDC), 0x0002);
      EXPECT_EQ(w16(0x1EDE), 0x00E2);
      EXPECT_EQ(w16(0x13C0), 0x0000);
      EXPECT_EQ(w16(0x13F0), 0x0066);
    }
    want.insert(want.end(), music.begin(), music.end());
    expect_calls(want);
    EXPECT_EQ(w16(0x1D34), 0x0008);  // the sound block waits for the channel
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// One fade stage takes one unit off each component, and a difference that
// is negative gives 0; odd counts make no stage.
TEST_F(ShotsTest, TheFadeStepLowersTheColourOnEvenCounts) {
  struct Row {
    uint16_t colour, count, after;
  };
  const Row rows[] = {{0x0421, 0x0002, 0x0000}, {0x0420, 0x0002, 0x0000}, {0x7FFF, 0x0040, 0x7BDE},
                      {0x7BDE, 0x003F, 0x7BDE}, {0x1234, 0x0011, 0x1234}, {0x8421, 0x0010, 0x0000}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.colour * 0x10000u + r.count);
    world(0x0100);
    set16(0x19BA, r.colour);
    set16(0x19B4, r.count);
    snapshot();
    ASSERT_EQ(step(bank_0A_D859_M0X0), 0u);
    EXPECT_EQ(w16(0x19BA), r.after);
    EXPECT_EQ(w16(0x19B4), r.count - 1);
    if (r.count & 1) {
      EXPECT_TRUE(calls.empty());
      expect_changes_within({{0x19B4, 0x19B5}});
    } else {
      expect_calls({{0x808A2E, 'a', r.after}});
      EXPECT_EQ(w16(0x1EE0), r.after);
    }
    EXPECT_EQ(w16(0x0072), 0x0021);
  }
}

// From the flash's white and 64 frames: 32 stages on the even counts, the
// colour at 0 from the 31st stage on, and on the 64th call colour maths and
// every camera path word cleared, the column ahead of the pan requested and
// the next submode.
TEST_F(ShotsTest, TheFadeRunsWhiteToBlackInSixtyFourFrames) {
  set16(0x19BA, 0x7FFF);
  set16(0x19B4, 0x0040);
  set16(0x1EDC, 0x0002);
  set16(0x1EDE, 0x00E2);
  for (uint16_t a : {0x19B6, 0x19B8, 0x13E0, 0x13F0, 0x13F2, 0x13F4, 0x13F6, 0x13F8}) set16(a, (uint16_t)(a ^ 0x5555));
  int frames = 0, stages = 0;
  while (w16(0x0072) == 0x0021 && frames < 100) {
    ASSERT_EQ(step(bank_0A_D859_M0X0), 0u);
    frames++;
    if (!calls.empty() && calls[0].at == 0x808A2E) stages++;
    const int k = (frames + 1) / 2;
    EXPECT_EQ(w16(0x19BA), k >= 31 ? 0 : 0x7FFF - 0x0421 * k) << frames;
  }
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(stages, 32);
  expect_calls({{0x8AE051, 0, 0}});
  for (uint16_t a : {0x1EDC, 0x1EDE, 0x19B6, 0x19B8, 0x13E0, 0x13F0, 0x13F2, 0x13F4, 0x13F6, 0x13F8})
    EXPECT_EQ(w16(a), 0) << std::hex << a;
  EXPECT_EQ(w16(0x0072), 0x0022);
}

// Each waiting member acts on the first frame on which $13A4 minus its
// threshold has the top bit clear: not one below, at and well above it,
// and not from threshold + $8000 on. The two one-frame members act
// whatever the pan.
TEST_F(ShotsTest, TheShotStepsWaitForTheirPanPosition) {
  struct Row {
    RecompFn fn;
    uint16_t threshold;  // 0: no wait
  };
  const Row rows[] = {{bank_0A_D8AA_M0X0, 0x00C0}, {bank_0A_D8E2_M0X0, 0},      {bank_0A_D8EF_M0X0, 0x01C0},
                      {bank_0A_D91B_M0X0, 0},      {bank_0A_D92E_M0X0, 0x02C0}, {bank_0A_D94F_M0X0, 0x0350},
                      {bank_0A_D971_M0X0, 0x03C0}, {bank_0A_D992_M0X0, 0x0450}, {bank_0A_D9B4_M0X0, 0x04C0},
                      {bank_0A_D9D5_M0X0, 0x0550}};
  for (const Row &r : rows) {
    struct Pan {
      uint16_t pan;
      bool acts;
    };
    const uint16_t t = r.threshold;
    const std::vector<Pan> pans =
        t ? std::vector<Pan>{{(uint16_t)(t - 1), false}, {t, true}, {(uint16_t)(t + 0x7FFF), true},
                             {(uint16_t)(t + 0x8000), false}, {0xFFFF, t > 0x7FFF}}
          : std::vector<Pan>{{0x0000, true}, {0x8000, true}};
    for (const Pan &p : pans) {
      SCOPED_TRACE(t * 0x10000 + p.pan);
      world(p.pan);
      ASSERT_EQ(step(r.fn), 0u);
      EXPECT_EQ(w16(0x0072), p.acts ? 0x0022 : 0x0021);
      EXPECT_EQ(cpu->s, kStartS);
    }
  }
}

// Every frame each member runs the shot tail and its refreshes in order;
// on the frame it acts it makes its calls with their lists, resources and
// scripts. The first member refreshes the home pages and the extra
// objects once more and restarts the camera path.
TEST_F(ShotsTest, TheShotStepsMakeTheirCallsInOrder) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t pan;
    std::vector<Expect> calls;
  };
  const Expect tail = {0x8AE168, 0, 0};
  auto home = [](uint16_t n) { return Expect{0x8ADCF7, 'a', n}; };
  auto away = [](uint16_t n) { return Expect{0x8ADCF0, 'a', n}; };
  const Expect extras = {0x98FB34, 0, 0};
  const std::vector<Row> rows = {
      {"D8AA waiting", bank_0A_D8AA_M0X0, 0x00BF, {tail, home(11), extras}},
      {"D8AA acting",
       bank_0A_D8AA_M0X0,
       0x00C0,
       {tail, home(11), extras, {0x80A31D, 'y', 0x86CA}, {0x8B9078, 'a', 0x0004}, {0x8B9078, 'y', 0x0000}, home(11),
        extras, {0x8CAFC9, 0, 0}}},
      {"D8E2", bank_0A_D8E2_M0X0, 0x0000, {tail, {0x8ADD21, 'a', 0xE282}}},
      {"D8EF waiting", bank_0A_D8EF_M0X0, 0x01BF, {tail, home(11), extras, away(4)}},
      {"D8EF acting",
       bank_0A_D8EF_M0X0,
       0x01C0,
       {tail, home(11), extras, away(4), {0x80B527, 'x', 0x9A7C}, {0x8ADD28, 'a', 0xE294}}},
      {"D91B", bank_0A_D91B_M0X0, 0x0000, {tail, home(3), away(4)}},
      {"D92E acting", bank_0A_D92E_M0X0, 0x02C0, {tail, home(3), away(4), {0x8ADD21, 'a', 0xE2A2}}},
      {"D94F acting", bank_0A_D94F_M0X0, 0x0350, {tail, home(3), away(3), {0x80B527, 'x', 0x9A84}}},
      {"D971 acting", bank_0A_D971_M0X0, 0x03C0, {tail, home(3), away(3), {0x8ADD28, 'a', 0xE2B0}}},
      {"D992 acting", bank_0A_D992_M0X0, 0x0450, {tail, home(3), away(3), {0x80A31D, 'y', 0x86E5}}},
      {"D9B4 waiting", bank_0A_D9B4_M0X0, 0x04BF, {tail, home(3), away(3)}},
      {"D9B4 acting", bank_0A_D9B4_M0X0, 0x04C0, {tail, home(3), away(3), {0x8ADD21, 'a', 0xE2BE}}},
      {"D9D5 acting", bank_0A_D9D5_M0X0, 0x0550, {tail, home(3), away(2), {0x80B527, 'x', 0x9A91}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    world(r.pan);
    ASSERT_EQ(step(r.fn), 0u);
    // The colour load is seen once, with both its words.
    std::vector<Expect> want;
    for (const Expect &e : r.calls)
      if (!(e.at == 0x8B9078 && e.reg == 'y')) want.push_back(e);
    expect_calls(want);
    for (size_t i = 0; i < calls.size(); i++)
      if (calls[i].at == 0x8B9078) {
        EXPECT_EQ(calls[i].y, 0x0000);
      }
  }
}

// On the frame the first member acts the eleven home pages move twice by
// the pan speed; on a waiting frame once; the away pages stay.
TEST_F(ShotsTest, TheFirstShotMovesTheHomePagesTwiceWhenItActs) {
  for (uint16_t pan : {0x00BF, 0x00C0}) {
    SCOPED_TRACE(pan);
    world(pan);
    ASSERT_EQ(step(bank_0A_D8AA_M0X0), 0u);
    const uint32_t moves = pan >= 0x00C0 ? 2 : 1;
    for (int k = 0; k < 11; k++) {
      EXPECT_EQ(x_of(page(false, k)), 0x00800000u + ((uint32_t)page(false, k) << 8) - moves * 0x8000) << k;
      EXPECT_EQ(x_of(page(true, k)), 0x00800000u + ((uint32_t)page(true, k) << 8)) << k;
    }
  }
}

// With 8-bit registers each member runs the shot tail and loads the low
// byte of its first count, then the interpreter goes on at the count's high
// byte; the flash and fade steps go on at their compare's and bit test's.
TEST_F(ShotsTest, TheEightBitFormsHandOverWhereTheirBytesPart) {
  struct Row {
    RecompFn fn;
    uint16_t pc;
    uint8_t a;  // the low byte of A there
  };
  const Row rows[] = {{bank_0A_D8AA_M1X1, 0xD8AF, 0x0B}, {bank_0A_D8EF_M1X1, 0xD8F4, 0x0B},
                      {bank_0A_D91B_M1X1, 0xD920, 0x03}, {bank_0A_D92E_M1X1, 0xD933, 0x03},
                      {bank_0A_D94F_M1X1, 0xD954, 0x03}, {bank_0A_D971_M1X1, 0xD976, 0x03},
                      {bank_0A_D992_M1X1, 0xD997, 0x03}, {bank_0A_D9B4_M1X1, 0xD9B9, 0x03},
                      {bank_0A_D9D5_M1X1, 0xD9DA, 0x03}, {bank_0A_D7FE_M1X1, 0xD808, 0x02},
                      {bank_0A_D859_M1X1, 0xD85E, 0x01}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.pc);
    world(0x7000);
    set16(0x19B4, 0x0201);  // the flash step's low byte reaches 0
    set16(0x1E54, 0x0502);
    snapshot();
    native(1, 1);
    cpu->pb = 0x8A;
    step(r.fn);
    EXPECT_TRUE(handed_over_at(0x8A0000u | r.pc));
    EXPECT_EQ(cpu->a & 0xFF, r.a);
    EXPECT_EQ(w16(0x0072), 0x0021);
  }
}

// The 8-bit flash step counts the low byte of $19B4 and returns while it
// is not 0.
TEST_F(ShotsTest, TheEightBitFlashStepCountsTheLowByte) {
  set16(0x19B4, 0x0105);
  snapshot();
  native(1, 1);
  cpu->pb = 0x8A;
  ASSERT_EQ(step(bank_0A_D7FE_M1X1), 0u);
  EXPECT_EQ(w16(0x19B4), 0x0104);
  EXPECT_TRUE(bridges.empty());
  expect_changes_within({{0x19B4, 0x19B4}});
}

// The second member with 8-bit registers reads its list address and JSR as
// LDA #$82, SEP #$20 and AND ($DD,X), increments the submode's low byte and
// returns: no placement is made. X is what the shot tail leaves: the
// camera path's second table offset, 0 here.
TEST_F(ShotsTest, TheEightBitSecondShotMakesNoPlacement) {
  set16(0x0072, 0x12FF);
  set16(0x00DD, 0x1456);
  set8(0x1456, 0x5A);
  snapshot();
  native(1, 1);
  cpu->pb = 0x8A;
  cpu->x = 0x0004;
  ASSERT_EQ(step(bank_0A_D8E2_M1X1), 0u);
  EXPECT_EQ(cpu->a & 0xFF, 0x82 & 0x5A);
  EXPECT_EQ(w16(0x0072), 0x1200);
  expect_calls({{0x8AE168, 0, 0}});
  // The 8-bit shot tail hands over in the camera path's row preparation
  // and in the pan step; the step itself hands nothing over.
  for (const BridgeEvent &b : bridges)
    if (b.kind == 'e') {
      EXPECT_TRUE(b.target == 0x8CB060 || b.target == 0x8AE120) << std::hex << b.target;
    }
  EXPECT_EQ(cpu->s, kStartS);
  // Besides the submode's low byte only the shot tail's bytes: the path's
  // scratch byte, scroll and position, the cycle's countdown, the pan and
  // its scroll.
  expect_changes_within(
      {{0x0000, 0x0000}, {0x0072, 0x0072}, {0x13A0, 0x13A5}, {0x13F0, 0x13F5}, {0x19AC, 0x19AC}});
}

}  // namespace
