// The match object driver and its steps on the canary-WRAM fixture: the
// player orders by the frame counter, the rotating pair's wrap and flags,
// the pads counted over the pad-driven slots, the buttons withheld while
// $00B6 is set, the secondary objects below match type 4, the restart
// countdown's screen test and its ball placement; the command buttons of
// both layouts and the Select toggle; the action setter's records, its next
// action and its byte form. Interpreted routines act through the bridge
// recorders; the native callees of other packages run natively.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_objects/match_objects.h"
#include "tests/recomp_object_driver/driver_cart.h"
#include "tests/recomp_object_driver/driver_world.h"
#include "tests/support/game_fixture.h"

namespace {

using driver_world::World;

class DriverEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->pb = 0x84;
    driver_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // The pages the keeper and player steps ran for, in order.
  std::vector<uint16_t> player_pages() const {
    std::vector<uint16_t> v;
    for (const BridgeEvent &e : bridges)
      if ((e.target & 0xFFFF) == 0xBC6F || (e.target & 0xFFFF) == 0xBC91) v.push_back(e.d);
    return v;
  }
  int runs_of(uint32_t target) const {
    int n = 0;
    for (const BridgeEvent &e : bridges) n += (e.target & 0x7FFFFF) == (target & 0x7FFFFF);
    return n;
  }
  const BridgeEvent *first_of(uint32_t target) const {
    for (const BridgeEvent &e : bridges)
      if ((e.target & 0x7FFFFF) == (target & 0x7FFFFF)) return &e;
    return nullptr;
  }
  void run_driver(const World &w) {
    driver_world::put(wram.data(), w);
    snapshot();
    bridges.clear();
    EXPECT_EQ(call_long(CODE_848000_M0X0), 0u);
  }
};

std::vector<uint16_t> order(uint16_t keeper, uint16_t first, int step) {
  std::vector<uint16_t> v = {keeper};
  for (int i = 0; i < 10; i++) v.push_back((uint16_t)(first + i * step));
  return v;
}
std::vector<uint16_t> cat(std::vector<uint16_t> a, const std::vector<uint16_t> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(DriverEdgesTest, PlayersRunInTheOrderOfTheFrame) {
  const std::vector<uint16_t> t1_up = order(0x0500, 0x0600, 0x100), t2_up = order(0x1000, 0x1100, 0x100);
  const std::vector<uint16_t> t1_down = order(0x0500, 0x0F00, -0x100), t2_down = order(0x1000, 0x1A00, -0x100);
  const struct {
    uint16_t frame;
    std::vector<uint16_t> want;
  } rows[] = {{4, cat(t1_up, t2_up)}, {5, cat(t2_up, t1_up)}, {6, cat(t1_down, t2_down)}, {7, cat(t2_down, t1_down)}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.frame);
    World w;
    w.frame = r.frame;
    run_driver(w);
    EXPECT_EQ(player_pages(), r.want);
  }
}

TEST_F(DriverEdgesTest, RotatingPairWrapsToTheKeepersAndMovesItsFlag) {
  World w;
  w.frame = 1;
  w.pair = 0x0F00;
  run_driver(w);
  EXPECT_EQ(w16(0x12D4), 0x0500);
  EXPECT_EQ(w16(0x0F6E), (uint16_t)((0x1234 + 10) & 0x7FFF));  // old pair cleared
  EXPECT_EQ(w16(0x1A6E), (uint16_t)((0x1234 + 21) & 0x7FFF));
  EXPECT_EQ(w16(0x056E), (uint16_t)(0x1234 | 0x8000));         // new pair set
  EXPECT_EQ(w16(0x106E), (uint16_t)((0x1234 + 11) | 0x8000));
  // On one frame in four nothing moves.
  w.frame = 4;
  run_driver(w);
  EXPECT_EQ(w16(0x12D4), 0x0F00);
  EXPECT_TRUE(unchanged(0x0F6E, 0x0F6F));
}

TEST_F(DriverEdgesTest, PadsAreCountedOverPadDrivenSlotsOnly) {
  World w;
  w.slots = {driver_world::kPad, driver_world::kComputer, driver_world::kPad};
  w.held = {0x0001 << 8, 0x0800, 0x0400, 0x0000};
  w.pressed = {0x0000, 0x0080, 0x0040, 0x0000};
  run_driver(w);
  EXPECT_EQ(w16(0x1AA0 + 0x12), 0x0100);  // pad 0
  EXPECT_EQ(w16(0x1AD0 + 0x12), 0x0000);  // the computer's slot: no buttons
  EXPECT_EQ(w16(0x1AD0 + 0x14), 0x0000);
  EXPECT_EQ(w16(0x1B00 + 0x12), 0x0800);  // the third slot reads pad 1
  EXPECT_EQ(w16(0x1B00 + 0x14), 0x0080);
  EXPECT_EQ(w16(0x008A), 4);
  EXPECT_EQ(runs_of(0x84C197), 1);
  EXPECT_EQ(runs_of(0x848571), 2);
  // The slots copy their objects' positions.
  EXPECT_EQ(w16(0x1AD0 + 0x08), w16(0x1200 + 0x08));
  EXPECT_EQ(w16(0x1B00 + 0x0C), w16(0x0800 + 0x0C));
}

TEST_F(DriverEdgesTest, NoButtonsWhileB6IsSetButThePadStepsRun) {
  World w;
  w.b6 = 1;
  w.held = {0x00A0, 0, 0, 0};
  w.pressed = {0x2000, 0, 0, 0};
  run_driver(w);
  EXPECT_EQ(w16(0x1AA0 + 0x12), 0x0000);
  EXPECT_EQ(w16(0x1AA0 + 0x14), 0x0000);
  EXPECT_EQ(runs_of(0x848571), 1);
  EXPECT_EQ(w16(0x0D00 + 0xD0), 0x0002);  // no Select toggle
}

TEST_F(DriverEdgesTest, ReleaseLatchClearsOnceItsButtonsAreUp) {
  const struct {
    uint16_t latch, held, want;
  } rows[] = {{0x0021, 0x0000, 0x0020}, {0x0021, 0x0020, 0x0021}, {0x0021, 0x0010, 0x0020}, {0x0020, 0x0000, 0x0020}};
  for (const auto &r : rows) {
    World w;
    w.slots = {driver_world::kPad};
    w.release = r.latch;
    w.held = {r.held, 0, 0, 0};
    w.pressed = {0, 0, 0, 0};
    run_driver(w);
    EXPECT_EQ(w16(0x1AA0 + 0x22), r.want) << std::hex << r.latch << " " << r.held;
  }
}

TEST_F(DriverEdgesTest, SecondaryObjectsOnlyBelowMatchType4) {
  // Objects $04A0's and $05A0's steps and the player-change step $83:D980
  // are native: their entry blocks show D and A, and count.
  std::vector<std::pair<uint16_t, uint16_t>> obj04;
  int touch_runs = 0;
  std::vector<BridgeEvent> change_steps;
  stop_at_block(0xFFFFFFFF, 1);
  on_block = [&](uint32_t site) {
    if (site == 0x04F922) obj04.push_back({cpu->d, cpu->a});
    touch_runs += site == 0x04FC6B;
    if (site != 0x03D980) return;
    BridgeEvent e{};
    e.target = 0x83D980;
    e.a = cpu->a;
    e.d = cpu->d;
    change_steps.push_back(e);
  };
  World w;
  w.obj06 = 1;
  w.ball_flags = 0x0005;
  run_driver(w);
  ASSERT_EQ(obj04.size(), 1u);
  EXPECT_EQ(obj04[0].first, 0x04A0);
  EXPECT_EQ(obj04[0].second, 0x04A0);
  EXPECT_EQ(w16(0x04D6), 0x7FFF);  // its long wait stepped once
  EXPECT_EQ(touch_runs, 1);
  EXPECT_EQ(w16(0x05C0), 1);  // out of view: the hold into the deferred count
  // $06A0 ran (out of view in state 2: its sprite written, then switched
  // off); $07A0 is off.
  EXPECT_EQ(w16(0x0370), 0x863F);
  EXPECT_EQ(w16(0x06D0), 0);
  EXPECT_TRUE(unchanged(0x036C, 0x036F));
  ASSERT_EQ(change_steps.size(), 1u);
  EXPECT_EQ(change_steps[0].a, 0x0002);
  EXPECT_EQ(change_steps[0].d, 0x07A0);
  w.match_type = 4;
  obj04.clear();
  touch_runs = 0;
  change_steps.clear();
  run_driver(w);
  EXPECT_TRUE(obj04.empty());
  EXPECT_EQ(touch_runs, 0);
  EXPECT_TRUE(change_steps.empty());
  EXPECT_TRUE(unchanged(0x0370, 0x0373));
}

TEST_F(DriverEdgesTest, PendingStepRunsThroughTheTableWhilePlayRuns) {
  World w;
  w.c2 = 2;
  run_driver(w);
  EXPECT_EQ(runs_of(0x84FF10), 1);
  EXPECT_EQ(runs_of(0x84FF00), 0);
  // A patched table entry is followed.
  rom_word(0x8483C3, 0xFF30);
  run_driver(w);
  EXPECT_EQ(runs_of(0x84FF30), 1);
  EXPECT_EQ(runs_of(0x84FF10), 0);
}

TEST_F(DriverEdgesTest, RestartCountdownAndTheBallOnScreen) {
  World w;
  w.c0 = 1;
  w.countdown = 3;
  run_driver(w);
  EXPECT_EQ(w16(0x19DE), 2);
  w.countdown = 0xFFFF;
  run_driver(w);
  EXPECT_EQ(w16(0x19DE), 0xFFFF);
  EXPECT_TRUE(unchanged(0x0408, 0x040D));
  // Due, but the ball is still on the visible screen.
  w.countdown = 0;
  w.ball_x = 255;
  w.ball_y = 223;
  run_driver(w);
  EXPECT_EQ(w16(0x19DE), 0);
  EXPECT_EQ(w16(0x0408), 255);
  for (uint16_t c0 : {11, 4, 7}) {
    w.c0 = c0;
    w.ball_x = 256;
    run_driver(w);
    EXPECT_EQ(w16(0x19DE), 0) << c0;
  }
  w.c0 = 1;
  w.restart_same = true;
  run_driver(w);
  EXPECT_EQ(w16(0x19DE), 0);
}

TEST_F(DriverEdgesTest, RestartPutsTheBallOnTheSpot) {
  for (uint16_t x : {(uint16_t)0x0100, (uint16_t)0xFFF0}) {
    World w;
    w.c0 = 1;
    w.countdown = 0;
    w.ball_x = x;
    w.ball_y = 0x0010;
    run_driver(w);
    EXPECT_EQ(w16(0x19DE), 0xFFFF);
    // The spot ($0200, $0140) in object coordinates: y - $009A, x + y - $0098.
    EXPECT_EQ(w16(0x040C), (uint16_t)(0x0140 - w16(0x009A)));
    EXPECT_EQ(w16(0x0408), (uint16_t)(0x0200 + 0x0140 - w16(0x0098)));
    EXPECT_EQ(w16(0x0410), 0);
    EXPECT_EQ(w16(0x040E), 0);
    // The restarting player took action 0.
    EXPECT_EQ(w16(0x0632), 0);
    EXPECT_EQ(w16(0x0690), driver_cart::action_word(0, 0));
    EXPECT_EQ(w16(0x0660), driver_cart::action_word(0, 3));
  }
}

// ---- Command buttons and Select ----------------------------------------------------------

class SlotStepsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->pb = 0x84;
    driver_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  void run(RecompFn fn, const driver_world::Buttons &b) {
    driver_world::put_buttons(wram.data(), b);
    snapshot();
    bridges.clear();
    cpu->x = 0x1AA0;
    cpu->y = 0x0002;
    EXPECT_EQ(call_near(fn), 0u);
  }
};

TEST_F(SlotStepsTest, CommandButtons) {
  const struct {
    const char *name;
    uint16_t control, held, pressed, command, want_control, want_command;
  } rows[] = {
      // Layout B: A is tested first; the choice sets bits 7 and 6.
      {"B: L with A and B", 0x4000, 0x80A0, 0, 0x0003, 0x40C0, 0x0080},
      {"B: L with Y", 0x4000, 0x4020, 0, 0x0000, 0x40C0, 0x0083},
      {"B: L alone", 0x4000, 0x0020, 0, 0x0001, 0x4080, 0x0001},
      {"B: released after a choice", 0x40C0, 0, 0, 0x0082, 0x4000, 0x0082},
      {"B: released without a choice", 0x4080, 0, 0, 0x0082, 0x4000, 0x0000},
      {"B: nothing held", 0x4000, 0, 0, 0x0082, 0x4000, 0x0082},
      // Layout A: a tap of L shows command 0 or closes the one shown.
      {"A: L pressed arms", 0x0000, 0x0020, 0x0020, 0x0002, 0x0040, 0x0002},
      {"A: R held cancels", 0x0040, 0x0030, 0x0000, 0x0002, 0x0000, 0x0002},
      {"A: released, shows 0", 0x0040, 0, 0, 0x4003, 0x0000, 0x4080},
      {"A: released, closes", 0x0040, 0, 0, 0x4083, 0x0000, 0x4000},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.name);
    driver_world::Buttons b;
    b.control = r.control;
    b.held = r.held;
    b.pressed = r.pressed;
    b.command = r.command;
    run(bank_04_84A3_M0X0, b);
    EXPECT_EQ(w16(0x1AA0 + 0x2E), r.want_control);
    EXPECT_EQ(w16(0x0DD0), r.want_command);
    EXPECT_EQ(cpu->x, 0x1AA0);
  }
}

TEST_F(SlotStepsTest, ChoosingClearsTheTeamWordsAndTakesTheSideFromTheTeamBit) {
  driver_world::Buttons b;
  b.control = 0x4001;  // team 2, whatever pad
  b.held = 0x0060;     // L with X
  b.command = 0x0000;
  run(bank_04_84A3_M0X0, b);
  EXPECT_EQ(w16(0x0ED0), 0x0082);
  EXPECT_EQ(w16(0x0EF0), 0);
  EXPECT_EQ(w16(0x0EF2), 0);
  EXPECT_TRUE(unchanged(0x0DD0, 0x0DD1));
  // Held on: the choice runs again (the tiles are drawn again) with the same result.
  run(bank_04_84A3_M0X0, b);
  EXPECT_EQ(w16(0x0ED0), 0x0082);
  b.match_type = 4;
  run(bank_04_84A3_M0X0, b);
  EXPECT_TRUE(changes().empty());
}

TEST_F(SlotStepsTest, SelectTwiceRestoresTheToggle) {
  driver_world::Buttons b;
  b.command = 0x0002;
  b.restart_bits = 0;
  run(bank_04_8416_M0X0, b);
  EXPECT_EQ(w16(0x0DD0), 0x4002);
  EXPECT_EQ(w16(0x0000), 0x4002);
  EXPECT_EQ(cpu->x, 0x1AA0);
  EXPECT_EQ(cpu->y, 0x0002);
  b.command = 0x4002;
  run(bank_04_8416_M0X0, b);
  EXPECT_EQ(w16(0x0DD0), 0x0002);
  b.match_type = 3;
  run(bank_04_8416_M0X0, b);
  EXPECT_EQ(w16(0x0DD0), 0x4002);  // as put: no toggle from match type 3
}

TEST_F(SlotStepsTest, SelectRunsTheClosingStepUnlessTheStoppageKeepsItOut) {
  driver_world::Buttons b;
  b.command = 0x0000;
  run(bank_04_8416_M0X0, b);  // stoppage 0: the closing step sets match type 3
  EXPECT_EQ(w16(0x00E8), 3);
  EXPECT_EQ(w16(0x00E6), 0x0080);
  b.stoppage = 2;  // its flag word has bit 14
  run(bank_04_8416_M0X0, b);
  EXPECT_EQ(w16(0x00E8), 0);
}

TEST_F(SlotStepsTest, TeamOfTheSlot) {
  driver_world::Buttons b;
  b.control = 0x0003;
  run(bank_04_8538_M0X0, b);
  EXPECT_EQ(cpu->y, 0x0E00);
  EXPECT_EQ(cpu->a, 0x0001);
  b.control = 0x8002;
  run(bank_04_8538_M0X0, b);
  EXPECT_EQ(cpu->y, 0x0D00);
  EXPECT_EQ(cpu->a, 0x4001);
}

// ---- The action setter ----------------------------------------------------------------------

class ActionSetterTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    native(0, 0);
    cpu->pb = 0x84;
    cpu->d = 0x0700;
    driver_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    snapshot();
  }
};

TEST_F(ActionSetterTest, RecordsByActionNumber) {
  const struct {
    uint16_t action;
    uint32_t record_at;  // byte offset into the table
  } rows[] = {{0x0000, 0}, {0x0300, 0x300}, {0x03F0, 0x3F0}, {0x0005, 5}};
  for (const auto &r : rows) {
    cpu->a = r.action;
    EXPECT_EQ(call_near(bank_04_854E_M0X0), 0u);
    auto word = [&](int k) {
      const uint32_t off = r.record_at + 2 * k;
      const int rec = (int)(off / 8), in = (int)(off % 8);
      const uint16_t lo = (uint16_t)(driver_cart::action_word(rec, in / 2) >> (8 * (in & 1)));
      const uint32_t off1 = off + 1;
      const uint16_t hi = (uint16_t)(driver_cart::action_word((int)(off1 / 8), (int)(off1 % 8) / 2) >> (8 * (off1 & 1)));
      return (uint16_t)((lo & 0xFF) | (hi & 0xFF) << 8);
    };
    EXPECT_EQ(w16(0x0732), r.action);
    EXPECT_EQ(w16(0x0790), word(0));
    EXPECT_EQ(w16(0x0792), word(1));
    EXPECT_EQ(w16(0x0794), word(2));
    EXPECT_EQ(w16(0x0760), word(3));
    EXPECT_EQ(cpu->a, word(3));
    EXPECT_EQ(cpu->y, r.action);
  }
  expect_changes_within({{0x0732, 0x0733}, {0x0760, 0x0761}, {0x0790, 0x0795}});
}

TEST_F(ActionSetterTest, NextActionAndTheLongForm) {
  cpu->a = 0x0300;
  EXPECT_EQ(call_long(CODE_848544_M0X0), 0u);
  EXPECT_EQ(call_near(bank_04_8548_M0X0), 0u);
  EXPECT_EQ(w16(0x0732), 0x0308);
  EXPECT_EQ(w16(0x0790), driver_cart::action_word(0x61, 0));
  EXPECT_EQ(w16(0x0760), driver_cart::action_word(0x61, 3));
}

TEST_F(ActionSetterTest, ByteFormChangesLowBytesOnly) {
  set16(0x0732, 0x1111);
  for (uint16_t f : {0x0790, 0x0792, 0x0794, 0x0760}) set16(f, 0x2222);
  snapshot();
  native(1, 1);
  cpu->d = 0x0700;
  cpu->a = 0x12F8;
  EXPECT_EQ(call_near(bank_04_854E_M1X1), 0u);
  EXPECT_EQ(w16(0x0732), 0x11F8);
  EXPECT_EQ(w16(0x0790), (uint16_t)(0x2200 | (driver_cart::action_word(0x1F, 0) & 0xFF)));
  EXPECT_EQ(w16(0x0760), (uint16_t)(0x2200 | (driver_cart::action_word(0x1F, 3) & 0xFF)));
  expect_changes_within({{0x0732, 0x0732}, {0x0760, 0x0760}, {0x0790, 0x0790}, {0x0792, 0x0792}, {0x0794, 0x0794}});
}

}  // namespace
