// The scene loader entry and the positioning: the layout's words copied
// (and the layout the entry's hook leaves), the accumulators cleared
// whatever A held, and the clamp to the camera region with the view origin
// shifted by the same amount.
#include <gtest/gtest.h>

#include "recomp/scene/scene_step.h"
#include "tests/recomp_scene_step/step_fixture.h"

namespace {

using scene_cart::layout_word;
using step_test::SceneFixture;
using step_test::ws;

// Workspace word of each layout table, in the tables' order.
const uint16_t kDestination[7] = {0xFFC2, 0xFFC4, 0xFFC6, 0xFFC8, 0xFFCE, 0xFFCA, 0xFFCC};

void expect_layout_copied(SceneFixture &f, int layout) {
  for (int t = 0; t < 7; t++) EXPECT_EQ(f.w16(ws(kDestination[t])), layout_word(t, layout)) << t;
  EXPECT_EQ(f.w16(0x0486), layout_word(scene_cart::kBallWord, layout));
}

TEST_F(SceneFixture, LoaderEntryCopiesTheLayoutAndClearsTheAccumulators) {
  const struct {
    int layout;
    uint16_t a;
  } rows[] = {{0, 0x0000}, {0, 0xFFFF}, {7, 0x1234}, {8, 0x8000}, {10, 0x5555}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.layout);
    SetUp();
    set16(0x0086, (uint16_t)r.layout);
    snapshot();
    cpu->a = r.a;
    EXPECT_EQ(call_long(CODE_8B8000_M0X0), 0u);
    expect_layout_copied(*this, r.layout);
    for (uint32_t at : {ws(0xFF9E), ws(0xFFA0), 0x00EEu, 0x00F4u, 0x13F0u}) EXPECT_EQ(w16(at), 0) << std::hex << at;
    EXPECT_EQ(cpu->y, 2 * r.layout);
    EXPECT_EQ(cpu->a, layout_word(scene_cart::kBallWord, r.layout));
    expect_changes_within({{0x00EE, 0x00EF},
                           {0x00F4, 0x00F5},
                           {0x0486, 0x0487},
                           {0x13F0, 0x13F1},
                           {ws(0xFF9E), ws(0xFFA1)},
                           {ws(0xFFC2), ws(0xFFCF)}});
    TearDown();
  }
}

// A stadium profile's hook at the entry rewrites the base layout before the
// entry reads it.
TEST_F(SceneFixture, LoaderEntryUsesTheLayoutTheEntryHookLeaves) {
  set16(0x0086, 2);
  recomp_set_site_hook([](CpuState *c, uint32_t site) {
    if ((site & 0x7FFFFF) == 0x0B8000) bus_write16(c, 0, 0x0086, 0x0006);
  });
  EXPECT_EQ(call_long(CODE_8B8000_M0X0), 0u);
  recomp_set_site_hook(nullptr);
  expect_layout_copied(*this, 6);
}

// One positioning: the layout, the requested point, the camera where it
// must end; `max_y` and `max_x_cap` replace the layout's words when set.
struct PlaceCase {
  const char *name;
  int layout;
  uint16_t x, y;
  uint16_t end_x, end_y;
  uint16_t max_y = 0, max_x_cap = 0;
};

// Layout 3: min_y $4C, max_y $198, anchor $106, cap $254, right anchor $212.
const PlaceCase kPlaceCases[] = {
    {"layout 8: no clamp", 8, 0x0010, 0xFFF0, 0x0010, 0xFFF0},
    {"layout 10: no clamp", 10, 0x9000, 0x0001, 0x9000, 0x0001},
    {"inside the region", 3, 0x0140, 0x0110, 0x0140, 0x0110},
    {"y equal to max_y", 3, 0x0150, 0x0198, 0x0150, 0x0198},
    {"y one below min_y", 3, 0x0100, 0x004B, 0x0100, 0x004C},
    {"y one above max_y", 3, 0x0150, 0x0199, 0x0150, 0x0198},
    {"a negative y counts as above the region", 3, 0x01E0, 0xFFF0, 0x01E0, 0x02A0, 0x02A0},
    {"one below the anchor: lower bound $80", 3, 0x0070, 0x0105, 0x0080, 0x0105},
    {"at the anchor: lower bound $40", 3, 0x0030, 0x0106, 0x0040, 0x0106},
    {"x below the lower bound, the cap not consulted", 3, 0x0050, 0x0150, 0x008A, 0x0150, 0, 0x0020},
    {"x equal to the capped upper bound", 3, 0x0254, 0x0150, 0x0254, 0x0150},
    {"x past the cap", 3, 0x0300, 0x0150, 0x0254, 0x0150},
    {"x equal to an uncapped upper bound", 3, 0x01F2, 0x0060, 0x01F2, 0x0060},
    {"x one past an uncapped upper bound", 3, 0x01F3, 0x0060, 0x01F2, 0x0060},
    {"both bounds use the clamped y", 3, 0x0040, 0x0300, 0x00D2, 0x0198},
};

TEST_F(SceneFixture, PositioningClampsToTheRegionAndShiftsTheViewOrigin) {
  for (const PlaceCase &c : kPlaceCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    scene_state::Scene s;
    s.layout = c.layout;
    s.vacc = 0x1234;
    s.hacc = 0x4321;
    scene(s);
    if (c.max_y) rom_word(scene_cart::kLayoutTables + 22 * scene_cart::kMaxY + 2 * c.layout, c.max_y);
    if (c.max_x_cap) rom_word(scene_cart::kLayoutTables + 22 * scene_cart::kMaxXCap + 2 * c.layout, c.max_x_cap);
    set16(0x0098, 0x1000);
    set16(0x009A, 0x2000);
    set16(ws(0xFF96), 0);
    cpu->x = c.x;
    cpu->y = c.y;
    EXPECT_EQ(call_long(CODE_8B8BA0_M0X0), 0u);
    EXPECT_EQ(w16(ws(0xFF98)), c.end_x);
    EXPECT_EQ(w16(ws(0xFF9A)), c.end_y);
    // The requested point keeps its place relative to the view origin.
    EXPECT_EQ((uint16_t)(w16(ws(0xFF98)) - w16(0x0098)), (uint16_t)(c.x - 0x1000));
    EXPECT_EQ((uint16_t)(w16(ws(0xFF9A)) - w16(0x009A)), (uint16_t)(c.y - 0x2000));
    EXPECT_EQ(w16(ws(0xFF9E)), 0);
    EXPECT_EQ(w16(ws(0xFFA0)), 0);
    EXPECT_EQ(w16(ws(0xFF96)), 42);
    EXPECT_EQ(cpu->a, 0x002A);
    EXPECT_EQ(cpu->x, c.x);
    EXPECT_EQ(cpu->y, c.layout < 8 ? 2 * c.layout : c.y);
    TearDown();
  }
}

// The start point comes from the start-position table through the bus, so
// the x word a stadium profile writes there is the one used.
TEST_F(SceneFixture, StartPointReadsTheTableAsTheCartridgeHoldsIt) {
  for (uint16_t x : {scene_cart::start_x(2), (uint16_t)0x0200}) {
    SetUp();
    scene_state::Scene s;
    s.layout = 2;
    scene(s);
    rom_word(scene_cart::kStartTable + 4 * 2, x);
    EXPECT_EQ(call_long(CODE_8B8C90_M0X0), 0u);
    EXPECT_EQ(w16(ws(0xFF98)), x);
    EXPECT_EQ(w16(ws(0xFF9A)), scene_cart::start_y(2));
    EXPECT_EQ(w16(ws(0xFF96)), 42);
    TearDown();
  }
}

}  // namespace
