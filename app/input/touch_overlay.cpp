// Touch overlay: layout, placement settings and hit testing.
#include "app/input/touch_overlay.h"

#include <cstdlib>
#include <cstring>

namespace {

// Pad word bit of each control, by control index. The D-pad has 0 because its bits come from
// touch_dpad_direction; HIDE and MENU have 0 because they act on the shell and never enter the pad
// word.
const uint16_t kBits[TOUCH_CONTROLS] = {0, 0x100, 0x001, 0x200, 0x002, 0x400, 0x800, 0x008, 0x004, 0, 0};
const char *const kLabels[TOUCH_CONTROLS] = {nullptr, "A", "B", "X", "Y", "L", "R", "START", "SELECT", "HIDE", "MENU"};

struct TouchState {
  int32_t w = 0, h = 0;
  TouchControl controls[TOUCH_CONTROLS];
  // The user's placement after checking: centre in thousandths of the window, -1 for the default
  // place, and size in percent.
  int32_t set_x[TOUCH_CONTROLS], set_y[TOUCH_CONTROLS], set_size[TOUCH_CONTROLS];
  // per-frame state
  int32_t px[TOUCH_MAX_POINTS], py[TOUCH_MAX_POINTS];
  int point_count = 0;
  uint16_t word = 0;
  uint8_t drag_active = 0;
  // The finger that owns the D-pad, known by device and finger id together, since finger ids of
  // two devices may coincide.
  int64_t drag_device = 0, drag_finger = 0;
  int32_t drag_x = 0, drag_y = 0;
  // The prev fields hold last frame's state for spotting a release. The pending ones stay set
  // until the matching take function collects them.
  uint8_t prev_menu = 0, menu_pending = 0, prev_hide = 0;
  // free_touch is set while a touch on free space goes on, so that one contact makes one tap.
  uint8_t free_touch = 0, tap_pending = 0;
  int32_t tap_x = 0, tap_y = 0;
  uint8_t enabled = 1, visible = 1;
};

TouchState make_initial(void) {
  TouchState t;
  memset(t.controls, 0, sizeof t.controls);
  for (int k = 0; k < TOUCH_CONTROLS; k++) {
    t.set_x[k] = t.set_y[k] = -1;
    t.set_size[k] = 100;
    t.controls[k].label = kLabels[k];
    t.controls[k].circular = (k >= 1 && k <= 4) ? 1 : 0;
  }
  return t;
}

TouchState T = make_initial();

// Leaves enabled, visible, the layout and the placement alone, so an overlay the user has hidden
// stays hidden across a resize.
void clear_frame_state(void) {
  for (TouchControl &c : T.controls) c.pressed = 0;
  T.point_count = 0;
  T.drag_active = 0;
  T.word = 0;
  T.prev_menu = T.menu_pending = T.prev_hide = 0;
  T.free_touch = T.tap_pending = 0;
}

void set_control(int k, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  TouchControl &c = T.controls[k];
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  c.r = r;
  c.g = g;
  c.b = b;
}

// Area test with the finger margin S on every side.
bool in_area(const TouchControl &c, int32_t px, int32_t py, int32_t s) {
  // Left and top edges count as inside, right and bottom do not, so touching areas share no pixel
  // when the margin is 0.
  return px >= c.x - s && px < c.x + c.width + s && py >= c.y - s && py < c.y + c.height + s;
}

void press_dpad(int32_t px, int32_t py) {
  uint16_t dir = touch_dpad_direction(&T.controls[TOUCH_DPAD], px, py);
  T.word |= dir;
  if (dir) T.controls[TOUCH_DPAD].pressed = 1;
}

}  // namespace

void touch_set_enabled(uint8_t on) {
  // Acts on a change alone; repeating the current value does not interrupt a touch in progress.
  if (on != T.enabled) clear_frame_state();
  T.enabled = on;
}

uint8_t touch_enabled(void) { return T.enabled; }

void touch_reset(void) { clear_frame_state(); }

void touch_set_window_size(int32_t width, int32_t height) {
  // An unchanged size returns early, so calling this every frame does not drop a running drag.
  // Until the first valid size, T.w is 0 and touch_update_points yields no input.
  if (width < 1 || height < 1 || (width == T.w && height == T.h)) return;
  T.w = width;
  T.h = height;
  clear_frame_state();
  touch_default_layout();
}

void touch_apply_settings(const int32_t *x, const int32_t *y, const int32_t *size) {
  bool changed = false;
  for (int k = 0; k < TOUCH_CONTROLS; k++) {
    int32_t nx = x ? x[k] : -1, ny = y ? y[k] : -1, ns = size ? size[k] : 100;
    // The unsigned cast sends negative numbers above 1000 too, so one test turns both kinds into
    // -1. Values are normalised before the comparison below, so a bad setting sent twice does not
    // count as a change.
    if ((uint32_t)nx > 1000u) nx = -1;
    if ((uint32_t)ny > 1000u) ny = -1;
    if (ns < 50 || ns > 200) ns = 100;
    if (nx == T.set_x[k] && ny == T.set_y[k] && ns == T.set_size[k]) continue;
    T.set_x[k] = nx;
    T.set_y[k] = ny;
    T.set_size[k] = ns;
    changed = true;
  }
  if (!changed) return;
  clear_frame_state();
  // Without a window size the values are just stored; touch_set_window_size lays them out later.
  if (T.w >= 1 && T.h >= 1) touch_default_layout();
}

// Builds the default rectangles first and then applies the placement, so repeated calls do not
// scale an already scaled control. All lengths derive from the shorter window side: at 1280 x 720,
// m is 720, the margin c is 45, a face button d is 90 and the D-pad e is 216.
void touch_default_layout(void) {
  const int32_t W = T.w, H = T.h;
  const int32_t m = W < H ? W : H;
  const int32_t c = m / 16, d = m / 8, f = m / 40, g = m / 80;
  const int32_t e = (int32_t)(2.4f * (float)d);
  const int32_t o = (int32_t)(0.62f * (float)d);
  const int32_t r = (int32_t)(1.5f * (float)d);
  // Top-left corner of the 3 by 3 grid holding the face buttons in a diamond, with s as its step.
  // At 1280 x 720, x0 is 929 and s is 108, so A spans 1145 to 1235 and ends exactly one margin
  // from the right edge.
  const int32_t x0 = W - c - 3 * d - 2 * f, y0 = H - c - 3 * d - 2 * f, s = d + f;
  const int32_t mid = W / 2;

  set_control(0, c, H - c - e, e, e, 50, 55, 65);
  set_control(1, x0 + 2 * s, y0 + s, d, d, 231, 76, 60);
  set_control(2, x0 + s, y0 + 2 * s, d, d, 241, 196, 15);
  set_control(3, x0 + s, y0, d, d, 52, 152, 219);
  set_control(4, x0, y0 + s, d, d, 46, 204, 113);
  set_control(5, c, c, 2 * d, o, 150, 155, 165);
  set_control(6, W - c - 2 * d, c, 2 * d, o, 150, 155, 165);
  set_control(7, mid + g, H - c - o, r, o, 120, 125, 135);
  set_control(8, mid - r - g, H - c - o, r, o, 120, 125, 135);
  set_control(9, mid - f - 2 * o, c, 2 * o, o, 70, 130, 180);
  set_control(10, mid + f, c, 2 * o, o, 230, 126, 34);
  for (TouchControl &tc : T.controls) tc.pressed = 0;

  // The user's placement over the defaults.
  for (int k = 0; k < TOUCH_CONTROLS; k++) {
    TouchControl &tc = T.controls[k];
    int32_t cx = T.set_x[k] >= 0 ? W * T.set_x[k] / 1000 : tc.x + tc.width / 2;
    int32_t cy = T.set_y[k] >= 0 ? H * T.set_y[k] / 1000 : tc.y + tc.height / 2;
    int32_t w = tc.width * T.set_size[k] / 100, h = tc.height * T.set_size[k] / 100;
    if (w < 1) w = 1;
    // Size is limited before position, which keeps W - w and H - h from going negative in the
    // clamps below.
    if (w > W) w = W;
    if (h < 1) h = 1;
    if (h > H) h = H;
    // The setting places the centre, so resizing grows a control evenly. A 216 wide D-pad centred
    // at 1000 in a 1280 window would start at 1172 and is pulled back to 1064.
    int32_t x = cx - w / 2, y = cy - h / 2;
    if (x < 0) x = 0;
    if (x > W - w) x = W - w;
    if (y < 0) y = 0;
    if (y > H - h) y = H - h;
    tc.x = x;
    tc.y = y;
    tc.width = w;
    tc.height = h;
  }
}

// Has no test against the rectangle's edges: a dragging finger that slides off the D-pad keeps
// steering by its angle from the centre.
uint16_t touch_dpad_direction(const TouchControl *dpad, int32_t px, int32_t py) {
  if (dpad->width < 1 || dpad->height < 1) return 0;
  // Offset from the centre, scaled so that an edge is at 1000. Doubling before subtracting the
  // width avoids losing half a pixel on odd sizes.
  int64_t dx = ((int64_t)(px - dpad->x) * 2 - dpad->width) * 1000 / dpad->width;
  int64_t dy = ((int64_t)(py - dpad->y) * 2 - dpad->height) * 1000 / dpad->height;
  int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  // Round dead zone with a radius of 160, about 17 pixels on a 216 wide pad. The two plain limits
  // come first so that far away points are never squared.
  if (ax <= 160 && ay <= 160 && dx * dx + dy * dy <= 25600) return 0;
  uint16_t dir = 0;
  // 0.414 is the tangent of 22.5 degrees, which gives eight equal sectors. With dx 500 and dy 100,
  // 100000 is less than 207000 and the result is Right; with dy 300 both tests pass and it is
  // Right and Down.
  if (ax * 1000 >= ay * 414) dir |= dx >= 0 ? 0x80 : 0x40;
  if (ay * 1000 >= ax * 414) dir |= dy >= 0 ? 0x20 : 0x10;
  return dir;
}

void touch_update_points(const TouchPoint *points, int count) {
  int n = count;
  if (!points || n < 0) n = 0;
  if (n > TOUCH_MAX_POINTS) n = TOUCH_MAX_POINTS;
  for (int i = 0; i < n; i++) {
    T.px[i] = points[i].x;
    T.py[i] = points[i].y;
  }
  T.point_count = n;

  if (T.drag_active) {
    bool present = false;
    for (int i = 0; i < n; i++)
      if (points[i].device_id == T.drag_device && points[i].finger_id == T.drag_finger) present = true;
    // The drag ends when its finger lifts or the overlay is hidden or disabled. Only after that
    // may another finger take the D-pad.
    if (!present || !T.visible || !T.enabled) T.drag_active = 0;
  }
  for (TouchControl &c : T.controls) c.pressed = 0;
  T.word = 0;
  if (!T.enabled || T.w == 0) {
    // Forgetting the press keeps a MENU touch from being reported as released once the overlay
    // works again.
    T.prev_menu = 0;
    return;
  }

  bool menu_now = false, hide_now = false, candidate = false;
  int32_t cand_x = 0, cand_y = 0;
  if (n == 0) T.free_touch = 0;
  // Finger margin, 12 pixels at a height of 720. The D-pad goes without it.
  const int32_t S = T.h / 60;
  for (int i = 0; i < n; i++) {
    const TouchPoint &p = points[i];
    // The order of the branches is the priority. The dragging finger comes first, so sliding over
    // MENU or a button does not press it. MENU and HIDE are tested before visibility, so they work
    // while the pad is hidden.
    if (T.drag_active && p.device_id == T.drag_device && p.finger_id == T.drag_finger) {
      T.drag_x = p.x;
      T.drag_y = p.y;
      press_dpad(p.x, p.y);
    } else if (in_area(T.controls[TOUCH_MENU], p.x, p.y, S)) {
      T.controls[TOUCH_MENU].pressed = 1;
      menu_now = true;
    } else if (in_area(T.controls[TOUCH_HIDE], p.x, p.y, S)) {
      T.controls[TOUCH_HIDE].pressed = 1;
      hide_now = true;
    } else if (T.visible && in_area(T.controls[TOUCH_DPAD], p.x, p.y, 0)) {
      // A second finger on the D-pad does nothing, and is not taken for a tap either.
      if (T.drag_active) continue;
      T.drag_active = 1;
      T.drag_device = p.device_id;
      T.drag_finger = p.finger_id;
      T.drag_x = p.x;
      T.drag_y = p.y;
      press_dpad(p.x, p.y);
    } else if (T.visible) {
      bool hit = false;
      for (int k = 1; k <= 8; k++) {
        if (in_area(T.controls[k], p.x, p.y, S)) {
          T.word |= kBits[k];
          T.controls[k].pressed = 1;
          hit = true;
          // One finger presses at most one button; where margins overlap the lower index wins.
          break;
        }
      }
      if (!hit && !candidate) {
        candidate = true;
        cand_x = p.x;
        cand_y = p.y;
      }
    } else if (!candidate) {
      candidate = true;
      cand_x = p.x;
      cand_y = p.y;
    }
  }

  if (candidate) {
    // The tap is recorded when the contact begins. It cannot repeat until a frame passes with no
    // finger on free space.
    if (!T.free_touch) {
      T.tap_pending = 1;
      T.tap_x = cand_x;
      T.tap_y = cand_y;
      T.free_touch = 1;
    }
  } else {
    T.free_touch = 0;
  }
  // Fires on the first frame without a finger on MENU, whether it was lifted or slid away.
  if (!menu_now && T.prev_menu) T.menu_pending = 1;
  if (!hide_now && T.prev_hide) {
    bool was_visible = T.visible;
    T.visible = !T.visible;
    if (was_visible) {
      // Hiding also cancels what this frame already gathered, so no button stays pressed under a
      // pad that is gone.
      T.drag_active = 0;
      T.word = 0;
      for (TouchControl &c : T.controls) c.pressed = 0;
    }
  }
  T.prev_menu = menu_now;
  T.prev_hide = hide_now;
}

uint16_t touch_buttons(void) { return T.enabled ? T.word : 0; }

bool touch_drag_point(int32_t *x, int32_t *y) {
  if (!T.enabled || !T.visible || !T.drag_active) return false;
  if (x) *x = T.drag_x;
  if (y) *y = T.drag_y;
  return true;
}

uint8_t touch_take_menu_press(void) {
  uint8_t v = T.menu_pending;
  T.menu_pending = 0;
  return v;
}

bool touch_take_tap(int32_t *x, int32_t *y) {
  if (!T.tap_pending) return false;
  T.tap_pending = 0;
  if (x) *x = T.tap_x;
  if (y) *y = T.tap_y;
  return true;
}

// Hands out the live array, not a copy. HIDE's label and colours are set on each call because
// touch_default_layout writes its visible colours again. The two shell buttons stay shown while
// the pad is hidden, so the user can bring it back.
int touch_controls_for_drawing(TouchControl **out) {
  TouchControl &hide = T.controls[TOUCH_HIDE];
  if (T.visible) {
    hide.label = "HIDE";
    hide.r = 70, hide.g = 130, hide.b = 180;
  } else {
    hide.label = "SHOW";
    hide.r = 46, hide.g = 160, hide.b = 100;
  }
  for (int k = 0; k < TOUCH_CONTROLS; k++) T.controls[k].shown = k <= 8 ? (T.enabled && T.visible) : T.enabled;
  if (out) *out = T.controls;
  return TOUCH_CONTROLS;
}

bool touch_control_centre(int index, int32_t *x, int32_t *y) {
  if ((unsigned)index >= TOUCH_CONTROLS || T.w < 1 || T.h < 1) return false;
  const TouchControl &c = T.controls[index];
  // Inverse of the placement, rounded to the nearest thousandth. A D-pad at 45 with width 216 in a
  // 1280 window gives 120, and laying out 120 gives the centre 153 again.
  if (x) *x = ((2 * c.x + c.width) * 1000 + T.w) / (2 * T.w);
  if (y) *y = ((2 * c.y + c.height) * 1000 + T.h) / (2 * T.h);
  return true;
}
