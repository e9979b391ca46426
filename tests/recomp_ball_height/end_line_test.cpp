// The end-line exit step on the canary-WRAM fixture: which of its outcomes
// each exit takes (restart call, wide call, over-the-bar call), the sounds
// it queues, the stop word, the restart side and the countdown word $00F4,
// and the zone test at its edges on the reading's operand words and on
// rewritten ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recomp/ball_update/ball_height.h"
#include "tests/recomp_ball_height/height_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using height_cart::Exit;
using height_cart::kFrameHigh;
using height_cart::kFrameLow;
using height_cart::kMid;

constexpr uint32_t kPanel = 0x8BB0C4;  // the panel start, native like the end-line flag $83:A056
constexpr uint32_t kWide = 0x86D8D6, kOverBar = 0x86D8C3, kGoalKick = 0x86D76E, kCorner = 0x86D767,
                   kGolden = 0x86D762;

class EndLineTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    height_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                     [](uint32_t) { return true; });
    // The zone operand words of the reading.
    rom_word(0x838EBA, height_cart::kW1);
    rom_word(0x838ECD, height_cart::kW2);
    rom_word(0x838ED7, height_cart::kW3);
    rom_word(0x838EDC, height_cart::kW4);
    // The commentary wrappers, interpreted (their effect) or native (their
    // entry block, which the site hook sees once a never-coming stop arms it).
    for (uint32_t w : height_cart::kWrappers) callee_effect[w] = [this, w](CpuState *) { order.push_back(w); };
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [this](uint32_t site) {
      // The panel start is native too: its entry block takes the effect's place.
      if (site == (kPanel & 0x7FFFFF)) {
        set16(height_cart::kMarkPanel, cpu->a);
        order.push_back(kPanel);
      }
      for (uint32_t w : height_cart::kWrappers)
        if (site == (w & 0x7FFFFF)) order.push_back(w);
    };
  }
  std::vector<uint32_t> order;  // the panel sequence and the wrappers, in call order
  void run(const Exit &e) {
    native(0, 0);
    cpu->pb = 0x83;
    height_cart::put_exit(wram.data(), e);
    bridges.clear();
    order.clear();
    snapshot();
    ASSERT_EQ(call_near(bank_03_8DDC_M0X0), 0u);
  }
  // The panel sequence and the commentary wrappers in call order.
  std::vector<uint32_t> calls() const { return order; }
  std::vector<uint8_t> sounds() const {
    std::vector<uint8_t> v;
    for (uint8_t i = 0; i < w8(0x004F); i++) v.push_back(w8(0xE680 + i));
    return v;
  }
};

// The outcomes: after the stop, the restart side and the panel sequence,
// the commentary wrapper and the sounds by the exit's y, state and launch.
TEST_F(EndLineTest, Outcomes) {
  struct Row {
    const char *name;
    Exit e;
    std::vector<uint32_t> commentary;
    std::vector<uint8_t> sounds;
    uint16_t f4;  // $00F4 after
  };
  auto exit = [](auto tweak) {
    Exit e;
    tweak(e);
    return e;
  };
  const uint8_t stadium = 0x30 + 7;  // base layout 1
  const Row rows[] = {
      {"d 112: restart, other side", exit([](Exit &e) { e.py = kMid - 112, e.side = 1; }), {kGoalKick}, {}, 0x0123},
      {"d 112: restart, corner", exit([](Exit &e) { e.py = kMid + 112; }), {kCorner}, {}, 0x7000},
      {"d 112: restart, countdown", exit([](Exit &e) { e.py = kMid + 112, e.countdown = 1; }), {kGolden}, {}, 0x7000},
      {"d 111 beside the frame: wide", exit([](Exit &e) { e.py = kMid - 111; }), {kWide}, {0x41}, 0x0123},
      {"state 3: restart only", exit([](Exit &e) { e.state = 3; }), {kCorner}, {}, 0x7000},
      {"state 6: restart only", exit([](Exit &e) { e.state = 6, e.side = 1; }), {kGoalKick}, {}, 0x0123},
      {"y frame low: over-the-bar branch, zone", exit([](Exit &) {}), {kCorner}, {stadium, 0x41}, 0x7000},
      {"y frame low, outside the zones", exit([](Exit &e) { e.launch_x = 0x0300; }), {kOverBar}, {stadium, 0x41},
       0x0123},
      {"y frame high: wide", exit([](Exit &e) { e.py = kFrameHigh, e.state = 5; }), {kWide}, {0x41}, 0x0123},
      {"y frame high - 1: over the bar", exit([](Exit &e) { e.py = kFrameHigh - 1, e.state = 5, e.launch_y = 0; }),
       {kOverBar}, {stadium, 0x41}, 0x0123},
      {"special match: wide without sound", exit([](Exit &e) { e.py = kMid - 111, e.match_type = 4; }), {kWide}, {},
       0x0123},
      {"special match: stadium sound only", exit([](Exit &e) { e.launch_x = 0x0300, e.match_type = 4, e.layout = 2; }),
       {kOverBar}, {0x30 + 14}, 0x0123},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    run(r.e);
    std::vector<uint32_t> want = {kPanel};
    want.insert(want.end(), r.commentary.begin(), r.commentary.end());
    EXPECT_EQ(calls(), want);
    EXPECT_EQ(w16(height_cart::kMarkPanel), 20);
    EXPECT_EQ(w16(0x00BA), 1);
    EXPECT_EQ(w16(0x19F0), r.e.side);
    EXPECT_EQ(sounds(), r.sounds);
    EXPECT_EQ(w16(0x00F4), r.f4);
  }
}

// A pending stoppage: nothing at all.
TEST_F(EndLineTest, PendingStoppageChangesNothing) {
  for (const auto &[stop, restart] : {std::pair<uint16_t, uint16_t>{1, 0}, {0, 3}, {0x8000, 0x8000}}) {
    Exit e;
    e.stop = stop, e.restart = restart;
    run(e);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({});
  }
}

// The distance to the middle in y, and its carry.
TEST_F(EndLineTest, Distance) {
  struct Row {
    uint16_t py, d;
    bool carry;
  };
  for (const Row &r : {Row{kMid, 0, true}, Row{kMid + 1, 1, true}, Row{kMid - 1, 1, false}, Row{0, kMid, false},
                       Row{0xFFFF, (uint16_t)(0xFFFF - kMid), true}}) {
    native(0, 0);
    Exit e;
    e.py = r.py;
    height_cart::put_exit(wram.data(), e);
    ASSERT_EQ(call_near(bank_03_8EA0_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.d) << std::hex << r.py;
    EXPECT_EQ(cpu->flag_c, r.carry) << std::hex << r.py;
  }
}

// The zone test at its edges, on the reading's operand words and on a
// profile's: x in [$0600 - W1, $0600) or [0, W2), y in [W3, W4), any word
// with bit 15 set outside.
TEST_F(EndLineTest, ZoneEdges) {
  struct Words {
    uint16_t w1, w2, w3, w4;
  };
  for (const Words &w : {Words{height_cart::kW1, height_cart::kW2, height_cart::kW3, height_cart::kW4},
                         Words{0x0100, 0x0020, 0x00F0, 0x0110}}) {
    rom_word(0x838EBA, w.w1);
    rom_word(0x838ECD, w.w2);
    rom_word(0x838ED7, w.w3);
    rom_word(0x838EDC, w.w4);
    const uint16_t far = (uint16_t)(height_cart::kLength - w.w1);
    struct Point {
      uint16_t x, y;
      bool inside;
    };
    const Point points[] = {
        {far, w.w3, true},
        {(uint16_t)(far - 1), w.w3, false},
        {(uint16_t)(height_cart::kLength - 1), (uint16_t)(w.w4 - 1), true},
        {height_cart::kLength, w.w3, false},
        {0, w.w3, true},
        {(uint16_t)(w.w2 - 1), w.w3, true},
        {w.w2, w.w3, false},
        {0, w.w4, false},
        {0, (uint16_t)(w.w3 - 1), false},
        {0x8000, w.w3, false},
        {0, 0x8000, false},
    };
    for (const Point &p : points) {
      native(0, 0);
      Exit e;
      e.launch_x = p.x, e.launch_y = p.y;
      height_cart::put_exit(wram.data(), e);
      snapshot();
      ASSERT_EQ(call_near(bank_03_8EB5_M0X0), 0u);
      EXPECT_EQ(cpu->flag_c, p.inside) << std::hex << "W1 " << w.w1 << " x " << p.x << " y " << p.y;
      EXPECT_EQ(w16(0x0000), far);
      expect_changes_within({{0x0000, 0x0001}});
    }
  }
}

}  // namespace
