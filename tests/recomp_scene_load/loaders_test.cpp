// The scene resource loaders on the canary-WRAM fixture: which command
// lists each loads and in which order, where the stadium scene's hook
// points fall among the loads, the empty entry, the unchanged index, and
// the 8-bit decodings up to their hand-overs.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_scene_load/scene_load_fixture.h"

namespace {

using namespace scene_load_cart;

constexpr uint32_t kLoader = 0x00B527;       // the resource loader's entry block
constexpr uint32_t kRewriteArea = 0x00B49C;  // one conversion pass of $80:B48B
constexpr uint32_t kGraphicsReturn = 0x0B8CC4;
constexpr uint32_t kMapsReturn = 0x0B8CEB;

class LoaderTest : public SceneLoadFixture {
 protected:
  void SetUp() override {
    SceneLoadFixture::SetUp();
    watched = {kLoader, kRewriteArea, kGraphicsReturn, kMapsReturn};
  }
  // The lists the loader was entered with, in order.
  std::vector<uint16_t> lists() const {
    std::vector<uint16_t> v;
    for (const Visit &e : at(kLoader)) v.push_back(e.x);
    return v;
  }
};

// The scene graphics load $82:8578, then the layout's words at $EF41 and
// $EF51 (layout 3: $81:EF47 and $81:EF57); the hook point $0B:8CC4 comes
// once, after the third load.
TEST_F(LoaderTest, SceneGraphicsLoadTheCommonListThenTheLayouts) {
  for (int layout : {0, 3, 7}) {
    SCOPED_TRACE(layout);
    visits.clear();
    set16(0x0086, (uint16_t)layout);
    native(0, 0);
    ASSERT_EQ(call_long(CODE_8B8CA4_M0X0), 0u);
    EXPECT_EQ(lists(), (std::vector<uint16_t>{kCommonList, graphics_a(layout), graphics_b(layout)}));
    EXPECT_EQ(order(), (std::vector<uint32_t>{kLoader, kLoader, kLoader, kGraphicsReturn}));
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The option graphics: the option word 0 loads $82:858F, any other value
// $82:859C.
TEST_F(LoaderTest, OptionGraphicsByTheOptionWord) {
  struct Case {
    uint16_t option, list;
  };
  for (const Case &c : {Case{0, kOptionOffList}, Case{1, kOptionOnList}, Case{2, kOptionOnList},
                        Case{0x8000, kOptionOnList}}) {
    visits.clear();
    set16(0x1E4C, c.option);
    native(0, 0);
    ASSERT_EQ(call_long(CODE_8B8CCE_M0X0), 0u);
    EXPECT_EQ(lists(), std::vector<uint16_t>{c.list}) << c.option;
  }
}

// The tile maps: the layout's list loaded and both areas converted
// ($7F:8000, then $7F:A000) before the hook point $0B:8CEB, never between.
TEST_F(LoaderTest, TileMapsReachTheirHookAfterBothConversionPasses) {
  set16(0x0086, 5);
  native(0, 0);
  ASSERT_EQ(call_long(CODE_8B8CDE_M0X0), 0u);
  EXPECT_EQ(order(), (std::vector<uint32_t>{kLoader, kRewriteArea, kRewriteArea, kMapsReturn}));
  EXPECT_EQ(lists(), std::vector<uint16_t>{tile_maps(5)});
  const std::vector<Visit> passes = at(kRewriteArea);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].x, 0x8000);
  EXPECT_EQ(passes[1].x, 0xA000);
}

// The resource by argument: a zero entry at $F099 + 2 x $19A2 loads
// nothing; any other entry is loaded once. The index Y of the graphics by
// index is used as it stands: an odd Y names the word that straddles two
// entries.
TEST_F(LoaderTest, ArgumentAndIndexPickTheirEntries) {
  struct Case {
    RecompFn fn;
    uint16_t arg, y;
    std::vector<uint16_t> want;
  };
  const Case cases[] = {
      {CODE_8B8FFF_M0X0, 4, 0, {by_argument(4)}}, {CODE_8B8FFF_M0X0, 2, 0, {}},
      {CODE_8B8FFF_M0X0, 5, 0, {}},                {CODE_8B8CC5_M0X0, 0, 6, {indexed(3)}},
      {CODE_8B8CC5_M0X0, 0, 5, {straddled(2)}},
  };
  for (const Case &c : cases) {
    visits.clear();
    set16(0x19A2, c.arg);
    native(0, 0);
    cpu->y = c.y;
    ASSERT_EQ(call_long(c.fn), 0u);
    EXPECT_EQ(lists(), c.want) << c.arg << " " << c.y;
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The 8-bit decodings run natively up to their hand-overs: the scene
// graphics through STA $22, AND [$B5] and the branch to $0B:8D2C (Y still
// pushed), the option graphics through STA $AD to the JMP at $0B:8CD2.
TEST_F(LoaderTest, EightBitDecodingsHandOverWhereTheyLeave) {
  set16(0x0086, 0x0103);
  set16(0x00B5, 0x2000);
  set8(0x00B7, 0x7E);
  set8(0x2000, 0x3C);
  native(1, 1);
  snapshot();
  ASSERT_EQ(call_long(CODE_8B8CA4_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].kind, 'e');
  EXPECT_EQ(bridges[0].target, 0x8B8D2Fu);
  EXPECT_EQ(bridges[0].s, kStartS - 3 - 1);  // the 8-bit PHY
  EXPECT_EQ(bridges[0].xr, 0x78);
  EXPECT_EQ(bridges[0].a & 0xFF, 0x0A);
  EXPECT_EQ(bridges[0].y, (0x06 & 0x3C));    // TAY of 2 x $03 AND the byte at [$B5]
  EXPECT_EQ(w8(0x0022), 0x06);
  EXPECT_TRUE(lists().empty());

  bridges.clear();
  set16(0x1E4C, 1);
  native(1, 1);
  cpu->a = 0x1255;
  snapshot();
  ASSERT_EQ(call_long(CODE_8B8CCE_M1X1), 0u);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x8B8CD2u);
  EXPECT_EQ(bridges[0].xr, 0x9C);
  EXPECT_EQ(w8(0x00AD), 0x55);
  EXPECT_TRUE(lists().empty());
}

}  // namespace
