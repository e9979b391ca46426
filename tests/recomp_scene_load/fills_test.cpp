// The fill chains and steps on the canary-WRAM fixture: the rows a fill
// streams and in which order, the counter and the carry over the seven
// calls of a complete fill, the repeat after completion, the layer words
// left behind and the caller's data bank.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/scene/scene_wram.h"
#include "tests/recomp_scene_load/scene_load_fixture.h"

namespace {

// One streamer pass as the streamer finds it: the row offsets, the layer
// words and the data bank.
struct Row {
  uint16_t y, x, set, map, vram;
  uint8_t db;
  bool operator==(const Row &o) const {
    return y == o.y && x == o.x && set == o.set && map == o.map && vram == o.vram && db == o.db;
  }
};
std::ostream &operator<<(std::ostream &os, const Row &r) {
  return os << std::hex << "{y $" << r.y << ", x $" << r.x << ", set $" << r.set << ", map $" << r.map << ", vram $"
            << r.vram << ", DB $" << (int)r.db << "}";
}

constexpr Row kLayer1 = {0, 0xFFD8, kLayer1Metatiles, kLayer1WorldMap, kLayer1TilemapVram, 0x7F};
constexpr Row kLayer2 = {0, 0xFFD8, kLayer2Metatiles, kLayer2WorldMap, kLayer2TilemapVram, 0x7F};

enum Layers { kBoth, kFirst, kSecond };

struct Chain {
  const char *name;
  RecompFn fn;
  Layers layers;
};
const Chain kChains[] = {{"both layers", CODE_8B8BCD_M0X0, kBoth},
                         {"layer 1", CODE_8B8BED_M0X0, kFirst},
                         {"layer 2", CODE_8B8C0D_M0X0, kSecond}};

class FillTest : public SceneLoadFixture {
 protected:
  void SetUp() override {
    SceneLoadFixture::SetUp();
    // The row streamer: in the interpreter (a bridged call) until it is
    // native, then at its own entry block.
    auto record = [this](CpuState *c) {
      rows.push_back({w16(0x10000 + kWsStripY), w16(0x10000 + kWsStripX), w16(0x10000 + kWsMetatileSet),
                      w16(0x10000 + kWsWorldMap), w16(0x10000 + kWsVramAddr), c->db});
    };
    callee_effect[0x8B85E3] = record;
    on_block = [this, record](uint32_t site) {
      if ((site & 0x7FFFFF) == 0x0B85E3) record(cpu);
    };
    set16(0x10000 + kWsScrollX, 0x0140);
    set16(0x10000 + kWsScrollY, 0x0090);
    set16(0x10000 + kWsPageRowStride, 0x0080);
    set16(0x10000 + kWsPageDownStep, 0x0040);
  }
  uint16_t counter() const { return w16(0x10000 + kWsFillRows); }
  void set_counter(uint16_t v) { set16(0x10000 + kWsFillRows, v); }

  // The rows a chain of `layers` streams for the counter values `from`
  // down, six steps, the counter staying at 1 once there.
  static std::vector<Row> expected(Layers layers, int from) {
    std::vector<Row> v;
    int c = from;
    for (int step = 0; step < 6; step++) {
      const uint16_t y = (uint16_t)((c - 6) * 8);
      Row r1 = kLayer1, r2 = kLayer2;
      r1.y = r2.y = y;
      if (layers != kSecond) v.push_back(r1);
      if (layers != kFirst) v.push_back(r2);
      if (c > 1) c--;
    }
    return v;
  }

  std::vector<Row> rows;
};

// From the counter 42 every chain completes on its seventh call: the rows
// from +288 up to -40, six per call, the counter 36, 30, ... 6 after the
// first six calls with the carry clear, then 1 with the carry set.
TEST_F(FillTest, AFillIsSevenCallsFromTheBottomRowUp) {
  for (const Chain &ch : kChains) {
    SCOPED_TRACE(ch.name);
    set_counter(42);
    for (int call = 1; call <= 7; call++) {
      SCOPED_TRACE(call);
      rows.clear();
      native(0, 0);
      cpu->flag_c = call & 1;
      ASSERT_EQ(call_long(ch.fn), 0u);
      EXPECT_EQ(rows, expected(ch.layers, 42 - 6 * (call - 1)));
      EXPECT_EQ(cpu->flag_c, call == 7 ? 1 : 0);
      EXPECT_EQ(counter(), call == 7 ? 1 : 42 - 6 * call);
      EXPECT_EQ(cpu->s, kStartS);
    }
    // The first call's rows lay at +288 .. +248, the last call's at 0 .. -40.
    EXPECT_EQ(rows.front().y, 0x0000);
    EXPECT_EQ(rows.back().y, 0xFFD8);
  }
}

// A chain called once the fill is complete streams the row at -40 six
// times (per layer) and reports completion again; the row offsets and the
// layer words are those of that row and of the chain's last layer.
TEST_F(FillTest, AfterCompletionTheLastRowRepeats) {
  struct Case {
    const Chain &chain;
    uint16_t set, map;
  };
  for (const Case &c : {Case{kChains[0], kLayer2Metatiles, kLayer2WorldMap},
                        Case{kChains[1], kLayer1Metatiles, kLayer1WorldMap},
                        Case{kChains[2], kLayer2Metatiles, kLayer2WorldMap}}) {
    SCOPED_TRACE(c.chain.name);
    rows.clear();
    set_counter(1);
    native(0, 0);
    ASSERT_EQ(call_long(c.chain.fn), 0u);
    ASSERT_EQ(rows.size(), c.chain.layers == kBoth ? 12u : 6u);
    for (const Row &r : rows) EXPECT_EQ(r.y, 0xFFD8);
    EXPECT_EQ(cpu->flag_c, 1);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(w16(0x10000 + kWsStripY), 0xFFD8);
    EXPECT_EQ(w16(0x10000 + kWsStripX), 0xFFD8);
    EXPECT_EQ(w16(0x10000 + kWsMetatileSet), c.set);
    EXPECT_EQ(w16(0x10000 + kWsWorldMap), c.map);
  }
}

// The chains run their steps with the data bank $7F and give the caller's
// bank back, whatever it was; the stack is as the caller left it.
TEST_F(FillTest, TheCallersDataBankComesBack) {
  for (uint8_t db : {0x00, 0x7E, 0x7F, 0x81, 0xA4}) {
    for (const Chain &ch : kChains) {
      SCOPED_TRACE(ch.name);
      rows.clear();
      set_counter(20);
      native(0, 0);
      cpu->db = db;
      ASSERT_EQ(call_long(ch.fn), 0u);
      EXPECT_EQ(cpu->db, db);
      EXPECT_EQ(cpu->s, kStartS);
      for (const Row &r : rows) EXPECT_EQ(r.db, 0x7F);
    }
  }
}

// One step streams one row at (counter - 6) x 8; a counter that was never
// armed (0) is counted down to $FFFF from the row at -48, with the carry
// clear; the steps' carry is the count tail's.
TEST_F(FillTest, OneStepStreamsOneRowAndCounts) {
  struct Case {
    RecompFn fn;
    Layers layers;
    uint16_t before, y, after;
    uint8_t carry;
  };
  for (const Case &c : {Case{CODE_8B8C2D_M0X0, kBoth, 9, 0x0018, 8, 0}, Case{CODE_8B8C2D_M0X0, kBoth, 2, 0xFFE0, 1, 0},
                        Case{CODE_8B8C2D_M0X0, kBoth, 0, 0xFFD0, 0xFFFF, 0},
                        Case{CODE_8B8C81_M0X0, kFirst, 1, 0xFFD8, 1, 1},
                        Case{CODE_8B8C81_M0X0, kFirst, 0x0100, 0x07D0, 0x00FF, 0},
                        Case{CODE_8B8C8A_M0X0, kSecond, 42, 0x0120, 41, 0},
                        Case{CODE_8B8C8A_M0X0, kSecond, 1, 0xFFD8, 1, 1}}) {
    SCOPED_TRACE(c.before);
    rows.clear();
    set_counter(c.before);
    native(0, 0);
    cpu->db = 0x7F;
    cpu->flag_c = !c.carry;
    ASSERT_EQ(call_long(c.fn), 0u);
    ASSERT_EQ(rows.size(), c.layers == kBoth ? 2u : 1u);
    EXPECT_EQ(rows[0].y, c.y);
    EXPECT_EQ(rows[0].x, 0xFFD8);
    EXPECT_EQ(rows[0].set, c.layers == kSecond ? kLayer2Metatiles : kLayer1Metatiles);
    if (c.layers == kBoth) EXPECT_EQ(rows[1], (Row{c.y, 0xFFD8, kLayer2Metatiles, kLayer2WorldMap, kLayer2TilemapVram, 0x7F}));
    EXPECT_EQ(counter(), c.after);
    EXPECT_EQ(cpu->flag_c, c.carry);
  }
}

// The 8-bit steps and helpers run in the interpreter from their entries.
TEST_F(FillTest, EightBitStepsRunInTheInterpreter) {
  struct Case {
    RecompFn fn;
    uint32_t entry;
  };
  for (const Case &c : {Case{CODE_8B8C2D_M1X1, 0x8B8C2D}, Case{CODE_8B8C81_M1X1, 0x8B8C81},
                        Case{CODE_8B8C8A_M1X1, 0x8B8C8A}, Case{bank_0B_8C56_M1X1, 0x8B8C56},
                        Case{bank_0B_8C6A_M1X1, 0x8B8C6A}}) {
    bridges.clear();
    native(1, 1);
    cpu->db = 0x7F;
    snapshot();
    ASSERT_EQ(call_long(c.fn), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, c.entry);
    EXPECT_TRUE(unchanged(0x10000, 0x1FFFF));
  }
}

}  // namespace
