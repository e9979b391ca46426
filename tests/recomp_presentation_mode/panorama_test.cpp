// The panorama on the canary-WRAM fixture: the scene change in the frame
// the run-in figure's animation ends, its loads in order and its state
// afterwards; the counts of the timed steps and the reveal's eight
// columns; the palette cycle's rotation and countdown; the pan's 16.16
// steps and its column requests every 32 pixels; and the shot tail's
// order. The callees run natively where they have a native body; the
// metatile column drawing and the animation timer pass are counted at
// their entry, through the bridge or at their entry block.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation/presentation.h"
#include "tests/recomp_presentation_mode/presentation_cart.h"
#include "tests/support/game_fixture.h"

namespace {

struct Visit {
  uint32_t site;
  uint16_t a, x, y;
};

class PanoramaTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put([this](uint32_t a, const std::vector<uint8_t> &b) { rom_put(a, b); },
                           [](uint32_t) { return false; });
    visits.clear();
    on_block = [this](uint32_t site) {
      visits.push_back({site, cpu->a, cpu->x, cpu->y});
      if (site == 0x0AE081) destination_at_draw = w16(0x19B2);
    };
    stop_at_block(0xFFFFFFFF);
    snapshot();
  }

  // A step as the handler's jump enters it, a near-called routine of the
  // mode as its caller in bank $8A calls it.
  uint32_t step(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8A;
    return call_long(fn);
  }
  uint32_t near(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8A;
    return call_near(fn);
  }
  void clear_record() {
    visits.clear();
    bridges.clear();
  }

  // Entries of a routine (site with bit 23 clear): its entry block once it
  // is native, its calls through the bridge while it is not.
  int entered(uint32_t site) const {
    int n = 0;
    for (const Visit &v : visits) n += v.site == site;
    for (const BridgeEvent &b : bridges) n += b.kind == 'c' && (b.target & 0x7FFFFF) == site;
    return n;
  }
  std::vector<Visit> at(uint32_t site) const {
    std::vector<Visit> out;
    for (const Visit &v : visits)
      if (v.site == site) out.push_back(v);
    return out;
  }

  // The scene change's world: the run-in figure's timer and sequence word,
  // the four running figures' timers, no extra object followed, the first
  // loader context and palette slot free, the submode 8.
  void scene(uint16_t timer, uint16_t sequence) {
    set16(0x0616, timer);
    set16(0x0618, sequence);
    for (uint32_t page : {0x0E00u, 0x0C00u, 0x0B00u, 0x0500u}) set16(page + 0x16, 0x0010);
    for (uint32_t block : {0x0AA0u, 0x0AD0u, 0x0BA0u, 0x0BD0u, 0x0CA0u, 0x0CD0u}) set16(block + 0x1C, 0);
    set16(0x0100, 0);
    set16(0x1F00, 0);
    set16(0x11A0, 0);
    set16(0x0072, 0x0008);
    snapshot();
  }

  // The pan: position and speed as 16.16 pairs (integer, fraction).
  void pan(uint16_t position, uint16_t fraction, uint16_t speed, uint16_t speed_fraction) {
    set16(0x13A4, position);
    set16(0x13A2, fraction);
    set16(0x13A8, speed);
    set16(0x13A6, speed_fraction);
  }

  std::vector<Visit> visits;
  uint16_t destination_at_draw = 0xEEEE;  // $19B2 as the column drawing starts
};

constexpr uint32_t kTimerStep = 0x04E8A0, kExtraObjects = 0x18FB34, kLoader = 0x00B527, kLoadRewrite = 0x00B48B;
constexpr uint32_t kPanReset = 0x0AE02F, kPaletteStart = 0x00A31D, kColourCopy = 0x00A2EA, kSound = 0x00BF05;
constexpr uint32_t kColumn = 0x0AE070, kColumnAt = 0x0AE081, kColumnRequest = 0x0AE051;

// The figure's timer step decides: while it reports the animation running
// the step only refreshes the extra objects and keeps its submode; in the
// call in which the timer runs out on an ended animation the whole change
// runs, without the refresh. A timer of 0 on an ended animation goes to
// $FFFF and reports it running.
TEST_F(PanoramaTest, TheSceneChangesInTheFrameTheFiguresAnimationEnds) {
  struct Row {
    const char *name;
    uint16_t timer, sequence;
    bool changes;
  };
  const Row rows[] = {
      {"running", 5, 0x8000, false},
      {"ended, timer still counting", 2, 0x0000, false},
      {"ended, timer runs out", 1, 0x0000, true},
      {"ended, timer already out", 0, 0x0000, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    scene(r.timer, r.sequence);
    EXPECT_EQ(step(bank_0A_D73F_M0X0), 0u);
    EXPECT_EQ(w16(0x0616), (uint16_t)(r.timer - 1));
    EXPECT_EQ(w16(0x0072), r.changes ? 9 : 8);
    EXPECT_EQ(entered(kExtraObjects), r.changes ? 0 : 1);
    EXPECT_EQ(entered(kLoader) > 0, r.changes);
    // The four running figures are stepped first, whatever follows.
    EXPECT_EQ(entered(0x0ADE7F), 1);
    EXPECT_EQ(w16(0x11E0), 0);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

// The change leaves the panorama's state: pan and vertical work words
// cleared, pan speed half a pixel, cursor $D000, destination 0, a wait of
// 10, the main screen empty and colour maths adding the near-white fixed
// colour on the backdrop, sound $47 queued and the next submode.
TEST_F(PanoramaTest, TheChangeLeavesThePanoramaReset) {
  scene(1, 0x0000);
  EXPECT_EQ(step(bank_0A_D73F_M0X0), 0u);
  const std::pair<uint32_t, uint16_t> words[] = {
      {0x13A2, 0}, {0x13A4, 0}, {0x13A6, 0x8000}, {0x13A8, 0}, {0x13B2, 0}, {0x13B4, 0},
      {0x19AE, 0xD000}, {0x19B2, 0}, {0x19B4, 0x000A}, {0x1EBE, 0}, {0x1EDC, 0x0002}, {0x1EDE, 0x0060},
      {0x1EE0, 0x7FFE}, {0x0072, 9},
  };
  for (const auto &[at, value] : words) EXPECT_EQ(w16(at), value) << std::hex << at;
  ASSERT_EQ(at(kSound).size(), 1u);
  EXPECT_EQ(at(kSound)[0].a, 0x0047);
  // The timer step ran on the four running figures' pages, then on the
  // run-in figure's.
  ASSERT_EQ(at(kTimerStep).size(), 5u);
  EXPECT_EQ(cpu->d, 0);
}

// The three lists run in the order $9A5E, $9ABD (through the load with the
// metatile rewrite), $9A65, all before the pan reset; then the colour
// buffer copy and the palette script $8744.
TEST_F(PanoramaTest, TheListsRunInOrderBeforeThePanReset) {
  scene(1, 0x0000);
  step(bank_0A_D73F_M0X0);
  std::vector<std::pair<uint32_t, uint16_t>> order;
  for (const Visit &v : visits)
    if (v.site == kLoader || v.site == kLoadRewrite || v.site == kPanReset || v.site == kColourCopy ||
        v.site == kPaletteStart)
      order.push_back({v.site, v.site == kPaletteStart ? v.y : v.site == kPanReset || v.site == kColourCopy ? 0 : v.x});
  const std::vector<std::pair<uint32_t, uint16_t>> expected = {
      {kLoader, 0x9A5E}, {kLoadRewrite, 0x9ABD}, {kLoader, 0x9ABD}, {kLoader, 0x9A65},
      {kPanReset, 0},    {kColourCopy, 0},       {kPaletteStart, 0x8744},
  };
  EXPECT_EQ(order, expected);
}

// The palette script's start reports nothing the step looks at: with all
// four slots busy the script is not started, and the step goes on.
TEST_F(PanoramaTest, ABusyPaletteSlotSetDoesNotStopTheChange) {
  for (bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    SetUp();
    scene(1, 0x0000);
    for (uint32_t slot : {0x11A0u, 0x11B0u, 0x11C0u, 0x11D0u}) set16(slot, busy ? 0x0008 : 0);
    snapshot();
    EXPECT_EQ(step(bank_0A_D73F_M0X0), 0u);
    EXPECT_EQ(unchanged(0x11A0, 0x11DF), busy);
    EXPECT_EQ(w16(0x19B4), 0x000A);
    EXPECT_EQ(w16(0x0072), 9);
    TearDown();
  }
}

// The timed steps count $19B4 down and act in the frame the count gives
// 0; a count of 0 goes on to $FFFF. The reveal draws a column while the
// count is 1 to 8 and from $8009 up (the test is signed).
TEST_F(PanoramaTest, TheTimedStepsActWhenTheirCountRunsOut) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t count, after;
    bool advances, column;
  };
  const Row rows[] = {
      {"sound, counting", bank_0A_D7AA_M0X0, 5, 4, false, false},
      {"sound, runs out", bank_0A_D7AA_M0X0, 1, 0x000E, true, false},
      {"sound, from 0", bank_0A_D7AA_M0X0, 0, 0xFFFF, false, false},
      {"reveal, 10", bank_0A_D7C0_M0X0, 0x000A, 9, false, false},
      {"reveal, 9", bank_0A_D7C0_M0X0, 9, 8, false, true},
      {"reveal, 2", bank_0A_D7C0_M0X0, 2, 1, false, true},
      {"reveal, runs out", bank_0A_D7C0_M0X0, 1, 0x0020, true, false},
      {"reveal, $800A", bank_0A_D7C0_M0X0, 0x800A, 0x8009, false, true},
      {"reveal, $8009", bank_0A_D7C0_M0X0, 0x8009, 0x8008, false, false},
      {"reveal, from 0", bank_0A_D7C0_M0X0, 0, 0xFFFF, false, true},
      {"wait, counting", bank_0A_D7EF_M0X0, 2, 1, false, false},
      {"wait, runs out", bank_0A_D7EF_M0X0, 1, 0x0048, true, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x19B4, r.count);
    set16(0x0072, 0x0010);
    set16(0x11A0, 0);
    snapshot();
    EXPECT_EQ(step(r.fn), 0u);
    EXPECT_EQ(w16(0x19B4), r.after);
    EXPECT_EQ(w16(0x0072), r.advances ? 0x11 : 0x10);
    EXPECT_EQ(entered(kColumn), r.column ? 1 : 0);
    if (!r.advances && !r.column) expect_changes_within({{0x19B4, 0x19B5}});
    TearDown();
  }
}

// What each step does as its count runs out: the sound step queues $12;
// the reveal starts the palette script $874C and shows BG1 and the sprites
// with colour maths off; the wait only sets its count.
TEST_F(PanoramaTest, TheRevealShowsThePanoramaAsItsCountRunsOut) {
  set16(0x19B4, 1);
  set16(0x1EBE, 0x0000);
  set16(0x1EDC, 0x0002);
  set16(0x1EDE, 0x0060);
  set16(0x11A0, 0);
  snapshot();
  EXPECT_EQ(step(bank_0A_D7C0_M0X0), 0u);
  EXPECT_EQ(w16(0x1EBE), 0x0011);
  EXPECT_EQ(w16(0x1EDC), 0);
  EXPECT_EQ(w16(0x1EDE), 0);
  ASSERT_EQ(at(kPaletteStart).size(), 1u);
  EXPECT_EQ(at(kPaletteStart)[0].y, 0x874C);

  SetUp();
  set16(0x19B4, 1);
  snapshot();
  EXPECT_EQ(step(bank_0A_D7AA_M0X0), 0u);
  ASSERT_EQ(at(kSound).size(), 1u);
  EXPECT_EQ(at(kSound)[0].a, 0x0012);
  EXPECT_TRUE(at(kPaletteStart).empty());
}

// From the count of 14 that the sound step leaves: five frames only count,
// the next eight draw one column each, and the fourteenth ends the step.
TEST_F(PanoramaTest, TheRevealDrawsEightColumnsInFourteenFrames) {
  set16(0x19B4, 0x000E);
  set16(0x0072, 0x0010);
  set16(0x11A0, 0);
  snapshot();
  std::vector<int> columns;
  for (int frame = 1; frame <= 14; frame++) {
    clear_record();
    EXPECT_EQ(step(bank_0A_D7C0_M0X0), 0u);
    columns.push_back(entered(kColumn));
    EXPECT_EQ(w16(0x0072), frame < 14 ? 0x10 : 0x11) << frame;
  }
  EXPECT_EQ(columns, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(w16(0x19B4), 0x0020);
}

// The palette cycle: a script every 16 calls, the index running 0 to 5
// and back to 0. The index is compared signed after its increment: one
// from $8005 to $FFFE counts on past the table (twice $8006 is $000C in the
// 16-bit Y, the word after the table).
TEST_F(PanoramaTest, ThePaletteCycleRotatesItsSixScripts) {
  struct Row {
    uint16_t index, countdown;
    uint16_t next_index, next_countdown;
    bool starts;
  };
  const Row rows[] = {
      {2, 5, 2, 4, false},        {2, 1, 3, 0x0010, true},      {4, 1, 5, 0x0010, true},
      {5, 1, 0, 0x0010, true},    {0, 0, 0, 0xFFFF, false},     {9, 1, 0, 0x0010, true},
      {0xFFFF, 1, 0, 0x0010, true}, {0x7FFF, 1, 0, 0x0010, true}, {0x8005, 1, 0x8006, 0x0010, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.index << " " << r.countdown);
    SetUp();
    set16(0x19AA, r.index);
    set16(0x19AC, r.countdown);
    set16(0x11A0, 0);
    rom_word(0x81E1F8, 0x8901);  // the word after the table
    snapshot();
    EXPECT_EQ(near(bank_0A_E009_M0X0), 0u);
    EXPECT_EQ(w16(0x19AA), r.next_index);
    EXPECT_EQ(w16(0x19AC), r.next_countdown);
    const std::vector<Visit> starts = at(kPaletteStart);
    ASSERT_EQ(starts.size(), r.starts ? 1u : 0u);
    if (r.starts) {
      const uint16_t script = r.next_index < 6 ? presentation_cart::kPanCycleScripts[r.next_index] : 0x8901;
      EXPECT_EQ(starts[0].y, script);
    }
    if (!r.starts) expect_changes_within({{0x19AC, 0x19AD}});
    TearDown();
  }
}

// The start takes index 0 and counts 16, whatever the cycle held; the
// step then starts the next script on the 16th call after it.
TEST_F(PanoramaTest, TheCycleStartsWithTheFirstScript) {
  set16(0x19AA, 4);
  set16(0x19AC, 3);
  set16(0x11A0, 0);
  set16(0x11B0, 0);
  snapshot();
  EXPECT_EQ(near(bank_0A_E004_M0X0), 0u);
  EXPECT_EQ(w16(0x19AA), 0);
  EXPECT_EQ(w16(0x19AC), 0x0010);
  ASSERT_EQ(at(kPaletteStart).size(), 1u);
  EXPECT_EQ(at(kPaletteStart)[0].y, presentation_cart::kPanCycleScripts[0]);
  int first = 0;
  for (int call = 1; call <= 16 && !first; call++) {
    clear_record();
    near(bank_0A_E009_M0X0);
    if (!at(kPaletteStart).empty()) first = call;
  }
  EXPECT_EQ(first, 16);
  EXPECT_EQ(w16(0x19AA), 1);
}

// The pan at half a pixel per frame from 0: the scroll reads 0, 1, 1, 2, 2
// after the first five steps, and a column is asked for on the 64th and
// the 128th step only, when the position is a whole $0020 and $0040.
TEST_F(PanoramaTest, TheHalfPixelPanAsksForAColumnEvery64Frames) {
  pan(0x0000, 0x0000, 0x0000, 0x8000);
  snapshot();
  std::vector<uint16_t> scroll;
  std::vector<int> requests;
  for (int n = 1; n <= 128; n++) {
    clear_record();
    EXPECT_EQ(near(bank_0A_E100_M0X0), 0u);
    if (n <= 5) scroll.push_back(w16(0x13A0));
    if (entered(kColumnRequest)) requests.push_back(n);
  }
  EXPECT_EQ(scroll, (std::vector<uint16_t>{0, 1, 1, 2, 2}));
  EXPECT_EQ(requests, (std::vector<int>{64, 128}));
  EXPECT_EQ(w16(0x13A4), 0x0040);
}

// A request needs a zero fraction and a whole multiple of 32: $001F.8000
// plus $0000.8000 gives $0020.0000 and a request; at $0000.C000 a step the
// fraction is 0 only at multiples of 3, so the first request comes at
// $0060, on the 128th step.
TEST_F(PanoramaTest, TheColumnWaitsForAWholeMultipleOf32) {
  pan(0x001F, 0x8000, 0x0000, 0x8000);
  snapshot();
  EXPECT_EQ(near(bank_0A_E100_M0X0), 0u);
  EXPECT_EQ(w16(0x13A4), 0x0020);
  EXPECT_EQ(w16(0x13A2), 0);
  EXPECT_EQ(w16(0x13A0), 0x0020);
  EXPECT_EQ(entered(kColumnRequest), 1);

  SetUp();
  pan(0x0000, 0x0000, 0x0000, 0xC000);
  snapshot();
  int first = 0;
  for (int n = 1; n <= 200 && !first; n++) {
    clear_record();
    near(bank_0A_E100_M0X0);
    if (entered(kColumnRequest)) first = n;
  }
  EXPECT_EQ(first, 128);
  EXPECT_EQ(w16(0x13A4), 0x0060);
}

// The column request: the left edge's tile column moved to the map's other
// 32-column half, then the column drawn there.
TEST_F(PanoramaTest, TheRequestedColumnLiesInTheOtherHalfOfTheMap) {
  struct Row {
    uint16_t position, destination;
  };
  const Row rows[] = {{0x0000, 0x0400}, {0x00FF, 0x041F}, {0x0100, 0x0000},
                      {0x01F8, 0x001F}, {0x0200, 0x0400}, {0xFFE0, 0x001C}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.position);
    SetUp();
    set16(0x13A4, r.position);
    snapshot();
    step(CODE_8AE051_M0X0);
    EXPECT_EQ(entered(kColumnAt), 1);
    // (The drawing moves the destination on; it starts from the request's.)
    EXPECT_EQ(destination_at_draw, r.destination);
    TearDown();
  }
}

// The shot tail: the camera path step, the palette cycling step and the
// pan step, in this order, once each.
TEST_F(PanoramaTest, TheShotTailStepsPathCycleAndPanInOrder) {
  set16(0x13F2, 0x0000);
  set16(0x13F4, 0x0181);
  set16(0x13F6, 0x8000);
  set16(0x13F8, 0x0000);
  set16(0x19B6, 5);  // the next rows of both event tables lie ahead
  set16(0x19B8, 5);
  set16(0x19AC, 5);
  pan(0x0010, 0x0000, 0x0000, 0x8000);
  snapshot();
  EXPECT_EQ(near(bank_0A_E168_M0X0), 0u);
  std::vector<uint32_t> order;
  for (const Visit &v : visits)
    if (v.site == 0x0CAFE8 || v.site == 0x0AE009 || v.site == 0x0AE100) order.push_back(v.site);
  EXPECT_EQ(order, (std::vector<uint32_t>{0x0CAFE8, 0x0AE009, 0x0AE100}));
  EXPECT_EQ(w16(0x13F2), 0x8000);
  EXPECT_EQ(w16(0x13F0), 0x0181);
  EXPECT_EQ(w16(0x19AC), 4);
  EXPECT_EQ(w16(0x13A2), 0x8000);
  EXPECT_EQ(w16(0x13A0), 0x0010);
  EXPECT_EQ(cpu->s, kStartS);
}

}  // namespace
