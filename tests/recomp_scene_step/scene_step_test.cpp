// The per-frame scene step's edges: the dispatcher's dead zones, strip
// thresholds and order; the step words the follow-target step finds; the
// running sums; the camera words.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/scene/scene_step.h"
#include "tests/recomp_scene_step/step_fixture.h"

namespace {

using step_test::Call;
using step_test::SceneFixture;
using step_test::ws;

// One frame's follow target (relative to the view), the horizontal dead
// zone, the accumulators, and the scroll and strip steps the dispatcher
// calls with the A they get.
struct DispatchCase {
  const char *name;
  uint16_t follow_x, follow_y, dead_left, dead_right, vacc, hacc;
  std::vector<Call> calls;
};

constexpr uint32_t kUp = 0x0B82E3, kUp8 = 0x0B82E9, kDown = 0x0B82FD, kSide = 0x0B8333, kLeft8 = 0x0B8339,
                   kRowUp = 0x0B8458, kRowDown = 0x0B84A6, kColLeft = 0x0B84F4, kColRight = 0x0B853F;

const std::vector<Call> kUpAndLeft = {{kUp8, 0xFFF8}, {kRowUp, 0xFFF0}, {kLeft8, 0xFFF8}, {kColLeft, 0xFFF0}};

const DispatchCase kDispatchCases[] = {
    {"y 120: no vertical move", 0x80, 120, 0x60, 0xA0, 0, 0, {}},
    {"y 135: no vertical move", 0x80, 135, 0x60, 0xA0, 0, 0, {}},
    {"y 136: down by 0", 0x80, 136, 0x60, 0xA0, 0, 0, {{kDown, 0}}},
    {"y 119: up by 1", 0x80, 119, 0x60, 0xA0, 0, 0, {{kUp, 0xFFFF}}},
    {"y 0: up by 120", 0x80, 0, 0x60, 0xA0, 0, 0, {{kUp, 0xFF88}}},
    {"y -1: up by exactly 8", 0x80, 0xFFFF, 0x60, 0xA0, 0, 0, {{kUp8, 0xFFF8}}},
    {"y -$4000: up by exactly 8", 0x80, 0xC000, 0x60, 0xA0, 0, 0, {{kUp8, 0xFFF8}}},
    {"accumulator -8 after an upward move: no row", 0x80, 0xFFFF, 0x60, 0xA0, 0xFFF8, 0, {{kUp8, 0xFFF8}}},
    {"accumulator -9: row above", 0x80, 0xFFFF, 0x60, 0xA0, 0xFFF7, 0, {{kUp8, 0xFFF8}, {kRowUp, 0xFFF7}}},
    {"acc -9 after a limited upward move", 0x80, 119, 0x60, 0xA0, 0xFFF7, 0, {{kUp, 0xFFFF}, {kRowUp, 0xFFF7}}},
    {"accumulator 8 after a downward move: row below", 0x80, 140, 0x60, 0xA0, 8, 0, {{kDown, 4}, {kRowDown, 8}}},
    {"accumulator 7: no row", 0x80, 140, 0x60, 0xA0, 7, 0, {{kDown, 4}}},
    {"accumulator 8 without a downward request", 0x80, 130, 0x60, 0xA0, 8, 0, {}},
    {"accumulator -9 without an upward request", 0x80, 130, 0x60, 0xA0, 0xFFF7, 0, {}},
    {"accumulator -9 in a downward frame", 0x80, 140, 0x60, 0xA0, 0xFFF7, 0, {{kDown, 4}}},
    {"x inside the dead zone", 0x9F, 128, 0x60, 0xA0, 0, 0, {}},
    {"x at the right edge: right by 0", 0xA0, 128, 0x60, 0xA0, 0, 0, {{kSide, 0}}},
    {"x left of the dead zone", 0x50, 128, 0x60, 0xA0, 0, 0, {{kSide, 0xFFF0}}},
    {"empty dead zone, x at it", 0x80, 128, 0x80, 0x80, 0, 0, {{kSide, 0}}},
    {"empty dead zone, x below it", 0x7F, 128, 0x80, 0x80, 0, 0, {{kSide, 0xFFFF}}},
    {"empty dead zone, x above it", 0x81, 128, 0x80, 0x80, 0, 0, {{kSide, 1}}},
    {"x negative: left by exactly 8", 0xFFF0, 128, 0x60, 0xA0, 0, 0, {{kLeft8, 0xFFF8}}},
    {"acc -9 after a leftward move", 0xFFF0, 128, 0x60, 0xA0, 0, 0xFFF7, {{kLeft8, 0xFFF8}, {kColLeft, 0xFFF7}}},
    {"accumulator -8: no column", 0xFFF0, 128, 0x60, 0xA0, 0, 0xFFF8, {{kLeft8, 0xFFF8}}},
    {"acc 8 after a rightward move", 0xA4, 128, 0x60, 0xA0, 0, 8, {{kSide, 4}, {kColRight, 8}}},
    {"accumulator 7: no column", 0xA4, 128, 0x60, 0xA0, 0, 7, {{kSide, 4}}},
    {"accumulator 8 in a leftward frame", 0x50, 128, 0x60, 0xA0, 0, 8, {{kSide, 0xFFF0}}},
    // The vertical axis first, each move before its strip.
    {"diagonal", 0xA4, 140, 0x60, 0xA0, 8, 8, {{kDown, 4}, {kRowDown, 8}, {kSide, 4}, {kColRight, 8}}},
    {"up and left", 0xFFF0, 0xFFF0, 0x60, 0xA0, 0xFFF0, 0xFFF0, kUpAndLeft},
};

TEST_F(SceneFixture, DispatcherRequestsStepsAndStripsByDeadZoneAndAccumulator) {
  for (const DispatchCase &c : kDispatchCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    refusing_scene(c.vacc, c.hacc);
    set16(ws(0xFFA6), c.follow_x);
    set16(ws(0xFFA8), c.follow_y);
    set16(ws(0xFFAA), c.dead_left);
    set16(ws(0xFFAC), c.dead_right);
    log_calls();
    cpu->pb = 0x8B;
    EXPECT_EQ(call_near(bank_0B_80CF_M0X0), 0u);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(cpu->db, 0x81);  // restored
    EXPECT_EQ(cpu->s, kStartS);
    // The refused steps left the accumulators alone.
    EXPECT_EQ(w16(ws(0xFF9E)), c.vacc);
    EXPECT_EQ(w16(ws(0xFFA0)), c.hacc);
    TearDown();
  }
}

// The follow-target step (interpreted) finds the frame's step words cleared
// and the hold word copied; what it leaves in the re-basing offsets goes
// into the running sums only with bit 0 of direct-page $F0 set.
TEST_F(SceneFixture, StepWordsClearedAndRunningSumsFollowTheSwitch) {
  const struct {
    uint16_t switches;
    bool summed;
  } rows[] = {{0x0000, false}, {0x0001, true}, {0x0002, false}, {0xFFFF, true}, {0x8000, false}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.switches);
    SetUp();
    scene_state::Scene s;
    s.hold = 0x4321;
    s.switches = r.switches;
    scene(s);
    set16(ws(0xFFA6), 0x7777);
    set16(ws(0xFFA8), 0x7777);
    set16(ws(0xFFDC), 0x7777);
    set16(ws(0xFFDE), 0x7777);
    set16(0x00A0, 0x7777);
    set16(0x00A2, 0x7777);
    set16(0x1C96, 0x0100);
    set16(0x1C9A, 0x0200);
    snapshot();
    std::vector<uint16_t> seen;
    callee_effect[0x8B81BA] = [this, &seen](CpuState *) {
      for (uint32_t at : {0x00A0u, 0x00A2u, ws(0xFFA6), ws(0xFFA8), ws(0xFFDC), ws(0xFFDE), ws(0xFFD0)})
        seen.push_back(w16(at));
      set16(ws(0xFFA6), 0x0080);  // inside both dead zones
      set16(ws(0xFFA8), 0x0080);
      set16(ws(0xFFAA), 0x0060);
      set16(ws(0xFFAC), 0x00A0);
      set16(0x00A0, 0x0005);
      set16(0x00A2, 0xFFFD);
    };
    cpu->pb = 0x8B;  // as the JSL $8B:8051 of the match loops leaves it
    EXPECT_EQ(call_long(CODE_8B8051_M0X0), 0u);
    EXPECT_EQ(seen, (std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 0x4321}));
    EXPECT_EQ(w16(0x1C96), r.summed ? 0x0105 : 0x0100);
    EXPECT_EQ(w16(0x1C9A), r.summed ? 0x01FD : 0x0200);
    // The position kept for the next frame and the camera words.
    EXPECT_EQ(w16(ws(0xFFBE)), s.x);
    EXPECT_EQ(w16(ws(0xFFC0)), s.y);
    EXPECT_EQ(w16(0x13C0), s.x);
    EXPECT_EQ(w16(0x13D0), s.y);
    // The dead zone, the reference steps and the limiter mode are the
    // cartridge code's words: nothing native writes them.
    EXPECT_EQ(w16(ws(0xFFAA)), 0x0060);
    EXPECT_EQ(w16(ws(0xFFAC)), 0x00A0);
    EXPECT_EQ(w16(ws(0xFFAE)), s.ref_x);
    EXPECT_EQ(w16(ws(0xFFB2)), s.ref_y);
    EXPECT_EQ(w16(ws(0xFFDA)), s.limiter);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges[0].kind, 's');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, 0x0B81BAu);
    expect_changes_within({{0x00A0, 0x00A3},
                           {0x13A0, 0x13A1},
                           {0x13B0, 0x13B1},
                           {0x13C0, 0x13C1},
                           {0x13D0, 0x13D1},
                           {0x1C96, 0x1C9B},
                           {ws(0xFF80), ws(0xFFDF)},
                           // the native camera-side switch: its object and queue words
                           {0x09D0, 0x09FD},
                           {0x16A0, 0x16AF}});
    TearDown();
  }
}

// Background 2 scrolls with the position, background 1 sixteen pixels
// further on both axes (modulo 65,536); nothing else is written.
TEST_F(SceneFixture, CameraWordsKeepBackgroundOneSixteenPixelsOn) {
  const uint16_t points[][2] = {{0x0000, 0x0000}, {0x0123, 0x0456}, {0xFFF8, 0xFFF0}, {0x7FF5, 0x8000}};
  for (const auto &p : points) {
    SetUp();
    set16(ws(0xFF98), p[0]);
    set16(ws(0xFF9A), p[1]);
    snapshot();
    EXPECT_EQ(call_long(CODE_8B80AA_M0X0), 0u);
    EXPECT_EQ(w16(0x13C0), p[0]);
    EXPECT_EQ(w16(0x13D0), p[1]);
    EXPECT_EQ((uint16_t)(w16(0x13A0) - w16(0x13C0)), 16);
    EXPECT_EQ((uint16_t)(w16(0x13B0) - w16(0x13D0)), 16);
    expect_changes_within({{0x13A0, 0x13A1}, {0x13B0, 0x13B1}, {0x13C0, 0x13C1}, {0x13D0, 0x13D1}});
    TearDown();
  }
}

}  // namespace
