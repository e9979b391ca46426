// The ball root, the handler dispatch and the ball reset on the canary-WRAM
// fixture: the frame countdowns and the state-frame counter at their
// limits, the start-of-frame position and its restore, the shadow's sprite
// word, the handler choice over frames and the running handler's decision
// table, and what the reset writes and leaves alone. Routines of other
// packages run as recorded bridges with the effects these tests give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/ball_update/ball_root.h"
#include "tests/support/game_fixture.h"

namespace {

class BallEdgesTest : public GameFixture {
 protected:
  // The handler table, and a frame's ball at rest in the running handler.
  void frame_setup() {
    rom_put(0x8387AB, {0xAF, 0x87, 0xD0, 0x87});
    // The ball-state handlers: the idle handler for every state.
    for (uint32_t s = 0; s < 31; s++) rom_word(0x8390F9 + 2 * s, 0x92CE);
    bridges.clear();
    callee_effect.clear();
    note_native_moves();
    native(0, 0);
    set16(0x00A6, 0);
    set16(0x00BA, 0);
    set16(0x0450, 1);
    set16(0x0430, 3);
    set16(0x0098, 0x0020);
    set16(0x009A, 0x0010);
  }
  uint32_t frame() {
    native(0, 0);
    return call_long(CODE_838737_M0X0);
  }
  // The move steps, the ball-state dispatcher, the stand-alone height step,
  // the position copy, the velocity clear and the sprite steps run natively:
  // their entries are
  // noted with the callees reached through the bridges (kind 'n', S as the
  // call left it).
  void note_native_moves() {
    stop_at_block(0xFFFFFFFF);
    on_block = [this](uint32_t site) {
      if (site != 0x038726 && site != 0x0389E3 && site != 0x0390E6 && site != 0x03943D && site != 0x039497 &&
          site != 0x0395C0 && site != 0x039C85 && site != 0x039C8F && site != 0x039D26 && site != 0x039D57)
        return;
      BridgeEvent e{};
      e.kind = 'n';
      e.target = 0x800000u | site;
      e.entry_s = cpu->s;
      bridges.push_back(e);
    };
  }
  // The callees the last run reached, in order.
  std::vector<uint32_t> called() const {
    std::vector<uint32_t> v;
    for (const BridgeEvent &b : bridges) v.push_back(b.target & 0x7FFFFF);
    return v;
  }

  bool reached(uint32_t target) const {
    const std::vector<uint32_t> v = called();
    return std::find(v.begin(), v.end(), target & 0x7FFFFF) != v.end();
  }
  // The ball's six position words, page order.
  void position(uint16_t xf, uint16_t x, uint16_t yf, uint16_t y, uint16_t hf, uint16_t h) {
    set16(0x0406, xf);
    set16(0x0408, x);
    set16(0x040A, yf);
    set16(0x040C, y);
    set16(0x040E, hf);
    set16(0x0410, h);
  }
};

// Both countdowns stop at 0; any other value, bit 15 set or not, counts
// down by one per frame. The state-frame counter wraps.
TEST_F(BallEdgesTest, CountdownsStopAtZeroAndTheStateFramesWrap) {
  struct Row {
    uint16_t ee, b84, frames;
    uint16_t want_ee1, want_84_1, want_ee2, want_84_2, want_frames2;
  };
  const Row rows[] = {
      {1, 1, 0xFFFF, 0, 0, 0, 0, 0x0001},
      {0, 0, 0x0000, 0, 0, 0, 0, 0x0002},
      {0x8000, 0xFFFF, 0x7FFF, 0x7FFF, 0xFFFE, 0x7FFE, 0xFFFD, 0x8001},
      {2, 300, 0xFFFE, 1, 299, 0, 298, 0x0000},
  };
  for (const Row &r : rows) {
    frame_setup();
    set16(0x00EE, r.ee);
    set16(0x0484, r.b84);
    set16(0x046C, r.frames);
    ASSERT_EQ(frame(), 0u);
    EXPECT_EQ(w16(0x00EE), r.want_ee1) << r.ee;
    EXPECT_EQ(w16(0x0484), r.want_84_1) << r.b84;
    EXPECT_EQ(w16(0x046C), (uint16_t)(r.frames + 1)) << r.frames;
    ASSERT_EQ(frame(), 0u);
    EXPECT_EQ(w16(0x00EE), r.want_ee2) << r.ee;
    EXPECT_EQ(w16(0x0484), r.want_84_2) << r.b84;
    EXPECT_EQ(w16(0x046C), r.want_frames2) << r.frames;
  }
}

// The record keeps the position of the start of the frame (integer words
// first) while the ground move shifts the ball; the restore puts back all
// six words, fractions included, and leaves the velocity alone.
TEST_F(BallEdgesTest, TheStartOfFramePositionSurvivesTheMoveAndComesBack) {
  frame_setup();
  position(0x4000, 0x0123, 0xC000, 0x0087, 0x8000, 0xFFF0);
  set16(0x0422, 0x8000);
  set16(0x0424, 0x0001);
  set16(0x0426, 0x0001);
  set16(0x0428, 0xFFFF);
  // The ground move (native) shifts the ball by its velocity: x by about
  // +1.5, y by about -1.
  ASSERT_EQ(frame(), 0u);
  const uint16_t moved_x = w16(0x0408), moved_y = w16(0x040C);
  EXPECT_NE(moved_x, 0x0123);
  EXPECT_NE(moved_y, 0x0087);
  const uint16_t want_prev[6] = {0x0123, 0x4000, 0x0087, 0xC000, 0xFFF0, 0x8000};
  for (int k = 0; k < 6; k++) EXPECT_EQ(w16(0x19E0 + 2 * k), want_prev[k]) << k;
  // The pitch coordinates follow the moved ball: y + $0010, x + $0020 - that.
  EXPECT_EQ(w16(0x042C), (uint16_t)(moved_y + 0x0010));
  EXPECT_EQ(w16(0x042A), (uint16_t)(moved_x + 0x0020 - (uint16_t)(moved_y + 0x0010)));
  snapshot();
  native(0, 0);
  ASSERT_EQ(call_near(bank_03_8A65_M0X0), 0u);
  EXPECT_EQ(w16(0x0406), 0x4000);
  EXPECT_EQ(w16(0x0408), 0x0123);
  EXPECT_EQ(w16(0x040A), 0xC000);
  EXPECT_EQ(w16(0x040C), 0x0087);
  EXPECT_EQ(w16(0x040E), 0x8000);
  EXPECT_EQ(w16(0x0410), 0xFFF0);
  EXPECT_EQ(cpu->x, 0x0400);
  EXPECT_EQ(cpu->a, 0x8000);  // the height fraction, copied last
  expect_changes_within({{0x0406, 0x040D}, {0x0100, 0x01FF}});
}

// The shadow's sprite word is $A000 after every frame, whatever the ball
// update or anything before it stored there.
TEST_F(BallEdgesTest, TheShadowSpriteWordIsSetEveryFrame) {
  for (uint16_t before : {0x0000, 0xA000, 0xFFFF, 0x3001}) {
    frame_setup();
    set16(0x1BC4, before);
    callee_effect[0x838ABF] = [](CpuState *c) { c->wram[0x1BC5] = 0x12; };
    ASSERT_EQ(frame(), 0u);
    EXPECT_EQ(w16(0x1BC4), 0xA000) << before;
    EXPECT_EQ(cpu->d, 0);
  }
}

// The page step gives the same pitch coordinates as the root's own step and
// returns with D = 0 and A = 0; it works on any page laid out alike.
TEST_F(BallEdgesTest, ThePageStepDerivesPitchCoordinates) {
  struct Row {
    uint16_t page, x, y, ox, oy;
  };
  const Row rows[] = {{0x0400, 0x0123, 0x0087, 0x0020, 0x0010},
                      {0x1B90, 0xFFF8, 0x0140, 0x0100, 0x0000},
                      {0x0400, 0x0000, 0x0000, 0x0000, 0xFFFF}};
  for (const Row &r : rows) {
    frame_setup();
    set16(0x0098, r.ox);
    set16(0x009A, r.oy);
    set16(r.page + 0x08, r.x);
    set16(r.page + 0x0C, r.y);
    snapshot();
    native(0, 0);
    cpu->a = r.page;
    ASSERT_EQ(call_near(bank_03_881D_M0X0), 0u);
    const uint16_t py = (uint16_t)(r.oy + r.y);
    EXPECT_EQ(w16(r.page + 0x2C), py) << r.page;
    EXPECT_EQ(w16(r.page + 0x2A), (uint16_t)(r.ox + r.x - py)) << r.page;
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->a, 0);
    expect_changes_within({{(uint32_t)r.page + 0x2A, (uint32_t)r.page + 0x2D}, {0x0100, 0x01FF}});
  }
}

// After a reset the first frame runs the start handler (state 14, index 1,
// no state handler); the next frame the running handler. The ground entry
// gives state 0 and keeps the index, so an index of 0 still starts.
TEST_F(BallEdgesTest, TheStartHandlerRunsOnceAfterAReset) {
  frame_setup();
  set16(0x0450, 0);
  ASSERT_EQ(frame(), 0u);
  EXPECT_EQ(w16(0x0430), 14);
  EXPECT_EQ(w16(0x0450), 1);
  EXPECT_EQ(w16(0x0452), 0);
  EXPECT_EQ(w16(0x0458), 0x2000);
  EXPECT_FALSE(reached(0x8390E6));
  EXPECT_TRUE(reached(0x839C85));
  bridges.clear();
  ASSERT_EQ(frame(), 0u);
  EXPECT_TRUE(reached(0x8390E6));
  EXPECT_EQ(w16(0x0430), 14);
  EXPECT_EQ(w16(0x0450), 1);

  for (uint16_t index : {0, 1}) {
    frame_setup();
    set16(0x0450, index);
    set16(0x0430, 9);
    set16(0x0452, 0x0021);
    set16(0x0048, 0x1E00);
    snapshot();
    native(0, 0);
    ASSERT_EQ(call_long(CODE_8387C8_M0X0), 0u);
    EXPECT_EQ(w16(0x0430), 0);
    EXPECT_EQ(w16(0x0452), 0);
    EXPECT_EQ(w16(0x0450), index);
    // Besides the start words: the sprite restart $83:9C85 (the animation
    // words, the sprite word, its scratch and one VRAM queue entry).
    expect_changes_within({{0x0430, 0x0431},
                           {0x0452, 0x0453},
                           {0x0458, 0x0459},
                           {0x0100, 0x01FF},
                           {0x0000, 0x0003},
                           {0x0048, 0x0049},
                           {0x0404, 0x0405},
                           {0x0416, 0x041D},
                           {0x1E00, 0x1E09}});
    ASSERT_EQ(frame(), 0u);
    EXPECT_EQ(w16(0x0430), index ? 0 : 14) << index;
  }
}

// The running handler's choice: P = $00A6, S = the ball state, B = bit 15
// of P's status; the toucher store happens before the choice.
TEST_F(BallEdgesTest, TheRunningHandlerChoosesByHolderStateAndStatus) {
  enum Path { kNormal, kHold, kShadow };
  struct Row {
    uint16_t p, s, status, stop, roll;
    Path path;
    uint16_t want_toucher;  // $045C afterwards ($5C5C: untouched)
  };
  const Row rows[] = {
      {0x0000, 7, 0x8000, 0, 1, kNormal, 0x5C5C},  {0x0600, 7, 0x0000, 0, 1, kHold, 0x0600},
      {0x0600, 7, 0x0000, 2, 0, kHold, 0x5C5C},    {0x0400, 0, 0x0000, 0, 1, kShadow, 0x5C5C},
      {0x0400, 7, 0x0000, 0, 0, kHold, 0x5C5C},    {0x0600, 0, 0x8000, 0, 0, kHold, 0x0600},
      {0x0600, 0, 0x7FFF, 0, 1, kNormal, 0x0600},  {0x0600, 3, 0x8000, 0, 1, kNormal, 0x0600},
      {0x0600, 14, 0x8000, 1, 1, kNormal, 0x5C5C},
  };
  for (const Row &r : rows) {
    frame_setup();
    set16(0x00A6, r.p);
    set16(0x00BA, r.stop);
    set16(0x0430, r.s);
    set16(0x0660, r.status);
    set16(0x045A, r.roll);
    set16(0x045C, 0x5C5C);
    note_native_moves();
    snapshot();
    native(0, 0);
    cpu->x = 0x0400;
    ASSERT_EQ(call_long(bank_03_87D0_M0X0), 0u);
    const bool hold = r.path == kHold, normal = r.path == kNormal;
    EXPECT_EQ(reached(0x83943D), hold) << r.p << " " << r.s;
    EXPECT_EQ(reached(0x839D57), hold && r.roll != 0) << r.p << " " << r.s;
    EXPECT_EQ(reached(0x839497), !normal) << r.p << " " << r.s;
    EXPECT_EQ(reached(0x8390E6), normal) << r.p << " " << r.s;
    EXPECT_EQ(reached(0x8389E3), normal) << r.p << " " << r.s;
    EXPECT_EQ(w16(0x045A), normal ? 0 : r.roll) << r.p << " " << r.s;
    EXPECT_EQ(w16(0x045C), r.want_toucher) << r.p << " " << r.s;
  }
}

// The reset: state 0, index 0, on the ground at (128, 128) with no velocity,
// the display and shadow words, the selector $FFFF; the fractions, the
// direction, the toucher and the frame counters stay; the full move step
// follows. $83:86A1 changes nothing but $16BA.
TEST_F(BallEdgesTest, TheResetWritesItsWordsAndLeavesTheRest) {
  frame_setup();
  position(0x1234, 0x0300, 0x5678, 0x0200, 0x9ABC, 0xFFC0);
  set16(0x0452, 0x0017);
  set16(0x045C, 0x0700);
  set16(0x046C, 0x0042);
  set16(0x0484, 0x012C);
  set16(0x1BDA, 0x1111);
  // The velocity clear (native, or interpreted where its package is not
  // built) clears what the full move step (native) then adds.
  callee_effect[0x8395C0] = [](CpuState *c) {
    for (uint16_t at : {0x0422, 0x0424, 0x0426, 0x0428, 0x0434, 0x0436, 0x1B90}) c->wram[at] = c->wram[at + 1] = 0;
  };
  note_native_moves();
  snapshot();
  native(0, 0);
  ASSERT_EQ(call_long(CODE_8386F4_M0X0), 0u);
  const struct {
    uint16_t at, want;
  } words[] = {{0x0408, 0x0080}, {0x040C, 0x0080}, {0x0410, 0}, {0x0450, 0}, {0x046E, 0}, {0x0430, 0},
               {0x0404, 0xA000}, {0x0458, 0x2000}, {0x0400, 0x558A}, {0x0402, 0x0E00}, {0x007E, 0},
               {0x0082, 0},      {0x16BA, 0},      {0x1BDA, 0xFFFF}, {0x1BC0, 0x5590}, {0x1BC2, 0}};
  for (const auto &w : words) EXPECT_EQ(w16(w.at), w.want) << std::hex << w.at;
  for (uint32_t kept : {0x0406u, 0x040Au, 0x040Eu, 0x0452u, 0x045Cu, 0x046Cu, 0x0484u})
    EXPECT_TRUE(unchanged(kept, kept + 1)) << std::hex << kept;
  // The velocity clear (velocities and the probe's word) and the full move
  // step ran, in that order (the move's own steps after them).
  const std::vector<uint32_t> want = {0x0395C0, 0x038726};
  std::vector<uint32_t> first = called();
  first.resize(std::min(first.size(), want.size()));
  EXPECT_EQ(first, want);
  EXPECT_EQ(cpu->x, 0x0400);

  frame_setup();
  set16(0x16BA, 0x0303);
  snapshot();
  native(0, 0);
  ASSERT_EQ(call_long(CODE_8386A1_M0X0), 0u);
  EXPECT_EQ(w16(0x16BA), 0);
  expect_changes_within({{0x16BA, 0x16BB}, {0x0100, 0x01FF}});
  native(1, 1);
  set16(0x16BA, 0x0303);
  ASSERT_EQ(call_long(CODE_8386A1_M1X1), 0u);
  EXPECT_EQ(w16(0x16BA), 0x0300);  // the byte only
}

// After a reset the next frame's first handler is the start handler.
TEST_F(BallEdgesTest, AResetLeadsToTheStartHandler) {
  frame_setup();
  set16(0x0430, 5);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_8386F4_M0X0), 0u);
  bridges.clear();
  ASSERT_EQ(frame(), 0u);
  EXPECT_EQ(w16(0x0430), 14);
  EXPECT_EQ(w16(0x0450), 1);
  EXPECT_FALSE(reached(0x8390E6));
}

// The dispatch reads its table through the bus every frame: a patched entry
// that names the other handler runs that handler natively; one that names
// any other address continues in the interpreter there, with X = $0400 and
// the table word left in $0000.
TEST_F(BallEdgesTest, TheDispatchFollowsThePatchedTable) {
  frame_setup();
  rom_put(0x8387AB, {0xD0, 0x87, 0x34, 0x92});
  set16(0x0450, 0);
  set16(0x0430, 3);
  native(0, 0);
  cpu->pb = 0x83;  // as the root's JSL leaves it
  ASSERT_EQ(call_long(CODE_838798_M0X0), 0u);
  EXPECT_EQ(w16(0x0430), 3);  // the running handler, not the start handler
  EXPECT_EQ(w16(0x0450), 0);
  EXPECT_TRUE(reached(0x8390E6));
  EXPECT_EQ(w16(0x0000), 0x92CE);  // the running handler's ball-state dispatch stored its handler there

  frame_setup();
  rom_put(0x8387AB, {0xD0, 0x87, 0x34, 0x92});
  set16(0x0450, 1);
  native(0, 0);
  cpu->pb = 0x83;  // as the root's JSL leaves it
  ASSERT_EQ(call_long(CODE_838798_M0X0), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x839234u);
  EXPECT_EQ(bridges[0].xr, 0x0400);
  EXPECT_EQ(w16(0x0000), 0x9234);
}

}  // namespace
