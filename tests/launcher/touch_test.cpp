// Touch overlay: default layout, placement settings and the hit test.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/input/touch_overlay.h"
#include "tests/support/row_names.h"

namespace {

struct Rect {
  int32_t x, y, w, h;
};

Rect rect_of(int k) {
  TouchControl *c = nullptr;
  touch_controls_for_drawing(&c);
  return {c[k].x, c[k].y, c[k].width, c[k].height};
}

bool visible(void) {
  TouchControl *c = nullptr;
  touch_controls_for_drawing(&c);
  return c[0].shown != 0;
}

TouchPoint finger(int64_t id, int32_t x, int32_t y) { return {1, id, x, y}; }

class Touch : public ::testing::Test {
 protected:
  void SetUp() override {
    touch_set_enabled(1);
    touch_apply_settings(nullptr, nullptr, nullptr);
    touch_set_window_size(1280, 720);
    touch_default_layout();
    touch_reset();
    if (!visible()) tap_control(TOUCH_HIDE);  // a test left the pad hidden
    touch_reset();
  }
  void TearDown() override { SetUp(); }

  void update(std::vector<TouchPoint> pts) { touch_update_points(pts.data(), (int)pts.size()); }
  void none(void) { touch_update_points(nullptr, 0); }
  void tap_control(int k) {
    Rect r = rect_of(k);
    update({finger(90, r.x + r.w / 2, r.y + r.h / 2)});
    none();
  }
};

struct Layout {
  int control;
  Rect r;
};

TEST_F(Touch, DefaultLayoutAt1280x720) {
  const Layout expect[] = {
      {0, {45, 459, 216, 216}}, {1, {1145, 477, 90, 90}}, {2, {1037, 585, 90, 90}}, {3, {1037, 369, 90, 90}},
      {4, {929, 477, 90, 90}},  {5, {45, 45, 180, 55}},   {6, {1055, 45, 180, 55}}, {7, {649, 620, 135, 55}},
      {8, {496, 620, 135, 55}}, {9, {512, 45, 110, 55}},  {10, {658, 45, 110, 55}},
  };
  for (const Layout &e : expect) {
    Rect r = rect_of(e.control);
    EXPECT_EQ(r.x, e.r.x) << "control " << e.control;
    EXPECT_EQ(r.y, e.r.y) << "control " << e.control;
    EXPECT_EQ(r.w, e.r.w) << "control " << e.control;
    EXPECT_EQ(r.h, e.r.h) << "control " << e.control;
  }
  TouchControl *c = nullptr;
  EXPECT_EQ(touch_controls_for_drawing(&c), 11);
  EXPECT_EQ(c[1].circular, 1);
  EXPECT_EQ(c[5].circular, 0);
  EXPECT_STREQ(c[9].label, "HIDE");
  EXPECT_EQ(c[0].label, nullptr);
  EXPECT_EQ(c[1].r, 231);
}

struct Placement {
  const char *name;
  int32_t x, y, size;
  Rect a;  // where control 1 (A) lands
};
void PrintTo(const Placement &p, std::ostream *os) {
  *os << p.name << " (" << p.x << ", " << p.y << ", size " << p.size << ": A at " << p.a.x << ", " << p.a.y << ", "
      << p.a.w << " x " << p.a.h << ")";
}

class TouchPlacement : public Touch, public ::testing::WithParamInterface<Placement> {};

TEST_P(TouchPlacement, SettingsMoveAndResizeA) {
  const Placement &p = GetParam();
  int32_t xs[11], ys[11], sizes[11];
  for (int k = 0; k < 11; k++) xs[k] = ys[k] = -1, sizes[k] = 100;
  xs[1] = p.x;
  ys[1] = p.y;
  sizes[1] = p.size;
  touch_apply_settings(xs, ys, sizes);
  Rect r = rect_of(1);
  EXPECT_EQ(r.x, p.a.x);
  EXPECT_EQ(r.y, p.a.y);
  EXPECT_EQ(r.w, p.a.w);
  EXPECT_EQ(r.h, p.a.h);
}

INSTANTIATE_TEST_SUITE_P(Settings, TouchPlacement,
                         ::testing::Values(Placement{"centre_double", 500, 500, 200, {550, 270, 180, 180}},
                                           Placement{"size_300_is_100", 500, 500, 300, {595, 315, 90, 90}},
                                           Placement{"size_20_is_100", 500, 500, 20, {595, 315, 90, 90}},
                                           Placement{"half", 500, 500, 50, {618, 338, 45, 45}},
                                           Placement{"x_1001_default", 1001, -1, 100, {1145, 477, 90, 90}},
                                           Placement{"x_minus5_default", -5, -1, 100, {1145, 477, 90, 90}},
                                           Placement{"right_edge_flush", 1000, -1, 100, {1190, 477, 90, 90}},
                                           Placement{"top_left_clamped", 0, 0, 100, {0, 0, 90, 90}}),
                         RowNameFrom<&Placement::name>{});

TEST_F(Touch, CentreInThousandthsRoundsHalfUp) {
  int32_t x = -7, y = -7;
  ASSERT_TRUE(touch_control_centre(1, &x, &y));
  // A's centre (1190, 522): 929.6875 and 725 thousandths.
  EXPECT_EQ(x, 930);
  EXPECT_EQ(y, 725);
  EXPECT_FALSE(touch_control_centre(11, &x, &y));
  EXPECT_FALSE(touch_control_centre(-1, &x, &y));
  EXPECT_TRUE(touch_control_centre(0, nullptr, nullptr));
}

TEST_F(Touch, SmallWindowKeepsControlsInside) {
  touch_set_window_size(40, 30);
  for (int k = 0; k < 11; k++) {
    Rect r = rect_of(k);
    EXPECT_GE(r.w, 1);
    EXPECT_GE(r.h, 1);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, 40);
    EXPECT_LE(r.y + r.h, 30);
  }
  touch_set_window_size(0, 720);  // ignored
  EXPECT_EQ(rect_of(0).x, 1);
}

TEST_F(Touch, PressReleaseSequenceGivesPadWords) {
  // D-pad centre (153, 567), half size 108.
  struct Step {
    std::vector<TouchPoint> pts;
    uint16_t word;
  } steps[] = {
      {{finger(1, 153, 567)}, 0x000},                                  // dead centre
      {{finger(1, 153 + 19, 567)}, 0x080},                             // 17% right
      {{finger(1, 153 + 60, 567 + 60)}, 0x0A0},                        // 45 degrees: Right+Down
      {{finger(1, 153 + 60, 567 + 60), finger(2, 1190, 522)}, 0x1A0},  // and A
      {{finger(1, 400, 567), finger(2, 1190, 522)}, 0x180},            // dragged out: still steers
      {{finger(2, 1190, 522), finger(3, 1082, 630)}, 0x101},           // D-pad lifted; A and B
      {{finger(3, 1082, 630), finger(4, 153, 460)}, 0x011},            // B, new drag Up
      {{finger(5, 1082 + 45 + 11, 630)}, 0x001},                       // 1 px outside B, within H/60
      {{finger(6, 45 - 1, 567)}, 0x000},                               // 1 px outside the D-pad: nothing
      {{}, 0x000},
  };
  for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
    update(steps[i].pts);
    EXPECT_EQ(touch_buttons(), steps[i].word) << "step " << i;
  }
}

TEST_F(Touch, SecondFingerOnDpadWaitsForTheFirstToLift) {
  update({finger(1, 153 + 80, 567), finger(2, 153 - 80, 567)});
  EXPECT_EQ(touch_buttons(), 0x080);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(touch_drag_point(&x, &y));
  EXPECT_EQ(x, 233);
  // The first lifts: its drag ends and the second finger takes the D-pad
  // over in the same update.
  update({finger(2, 153 - 80, 567)});
  EXPECT_EQ(touch_buttons(), 0x040);
  ASSERT_TRUE(touch_drag_point(&x, &y));
  EXPECT_EQ(x, 73);
}

TEST_F(Touch, MenuActsOnRelease) {
  update({finger(1, 700, 70)});
  EXPECT_EQ(touch_take_menu_press(), 0);
  update({finger(1, 700, 70)});
  EXPECT_EQ(touch_take_menu_press(), 0);
  none();
  EXPECT_EQ(touch_take_menu_press(), 1);
  EXPECT_EQ(touch_take_menu_press(), 0);
}

TEST_F(Touch, HideTurnsThePadIntoTapsAndShowBringsItBack) {
  update({finger(1, 153 + 80, 567)});
  EXPECT_EQ(touch_buttons(), 0x080);
  update({finger(1, 153 + 80, 567), finger(2, 560, 70)});  // HIDE touched
  none();                                                  // ... and lifted
  EXPECT_FALSE(visible());
  EXPECT_FALSE(touch_drag_point(nullptr, nullptr));
  TouchControl *c = nullptr;
  touch_controls_for_drawing(&c);
  EXPECT_STREQ(c[9].label, "SHOW");
  EXPECT_EQ(c[9].shown, 1);
  EXPECT_EQ(c[10].shown, 1);
  EXPECT_EQ(c[1].shown, 0);
  touch_take_tap(nullptr, nullptr);
  update({finger(3, 1190, 522)});  // where A was: a tap now
  EXPECT_EQ(touch_buttons(), 0);
  int32_t x = 0, y = 0;
  EXPECT_TRUE(touch_take_tap(&x, &y));
  EXPECT_EQ(x, 1190);
  none();
  tap_control(TOUCH_HIDE);  // SHOW
  EXPECT_TRUE(visible());
  update({finger(4, 1190, 522)});
  EXPECT_EQ(touch_buttons(), 0x100);
}

TEST_F(Touch, OneTapPerFreeTouch) {
  update({finger(1, 640, 300)});
  update({finger(1, 640, 300), finger(2, 700, 320)});
  int32_t x = 0, y = 0;
  ASSERT_TRUE(touch_take_tap(&x, &y));
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 300);
  EXPECT_FALSE(touch_take_tap(&x, &y));
  update({finger(2, 700, 320)});  // one still down: no new tap
  EXPECT_FALSE(touch_take_tap(&x, &y));
  none();
  update({finger(3, 10, 300)});
  EXPECT_TRUE(touch_take_tap(&x, &y));
  EXPECT_EQ(x, 10);
}

TEST_F(Touch, DisabledOverlayReportsNothing) {
  update({finger(1, 1190, 522)});
  EXPECT_EQ(touch_buttons(), 0x100);
  touch_set_enabled(0);
  EXPECT_EQ(touch_enabled(), 0);
  EXPECT_EQ(touch_buttons(), 0);
  update({finger(1, 1190, 522)});
  EXPECT_EQ(touch_buttons(), 0);
  EXPECT_FALSE(touch_take_tap(nullptr, nullptr));
  TouchControl *c = nullptr;
  touch_controls_for_drawing(&c);
  EXPECT_EQ(c[9].shown, 0);
}

TEST_F(Touch, MoreThanTenPointsAreCut) {
  std::vector<TouchPoint> pts;
  for (int i = 0; i < 10; i++) pts.push_back(finger(i, 640, 300 + i));
  pts.push_back(finger(10, 1190, 522));  // the eleventh: on A, ignored
  update(pts);
  EXPECT_EQ(touch_buttons(), 0);
}

struct Direction {
  int32_t dx, dy;  // from the D-pad centre, pixels
  uint16_t dir;
};

TEST_F(Touch, DpadDirectionsCoverEightSectors) {
  const Direction table[] = {
      {0, 0, 0},        {17, 0, 0},       {19, 0, 0x80},    {-19, 0, 0x40},  {0, -19, 0x10},
      {0, 19, 0x20},    {50, 50, 0xA0},   {-50, -50, 0x50}, {100, 40, 0x80}, {100, 42, 0xA0},
      {-40, 100, 0x20}, {-42, 100, 0x60}, {11, 11, 0},      {13, 13, 0xA0},
  };
  const TouchControl dpad = {45, 459, 216, 216, 0, 0, 0, nullptr, 0, 0, 0};
  for (const Direction &d : table)
    EXPECT_EQ(touch_dpad_direction(&dpad, 153 + d.dx, 567 + d.dy), d.dir) << d.dx << "," << d.dy;
}

}  // namespace
