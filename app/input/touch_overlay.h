// Touch overlay: a virtual SNES pad over the picture (D-pad, A B X Y, L R,
// START, SELECT) and the shell's HIDE/SHOW and MENU buttons. Lays the eleven
// controls out for a window size and the user's placement settings, hit-tests
// up to ten fingers a frame into a pad word, and reports MENU presses (on
// release) and taps on free space. Drawing lives with the overlays.
#pragma once
#include <cstdint>

enum {
  TOUCH_CONTROLS = 11,
  TOUCH_MAX_POINTS = 10,
  TOUCH_DPAD = 0,
  TOUCH_HIDE = 9,
  TOUCH_MENU = 10,
};

struct TouchControl {
  int32_t x, y, width, height;  // window pixels, top-left origin
  uint8_t circular;             // the four face buttons
  uint8_t shown;                // set by touch_controls_for_drawing
  uint8_t pressed;              // this frame
  const char *label;            // null for the D-pad
  uint8_t r, g, b;
};

struct TouchPoint {
  int64_t device_id;
  int64_t finger_id;
  int32_t x, y;  // window pixels
};

void touch_set_enabled(uint8_t on);
uint8_t touch_enabled(void);
void touch_set_window_size(int32_t width, int32_t height);
// Placement settings: centre x and y in thousandths (-1 default place) and
// size in percent (50..200); any pointer may be null.
void touch_apply_settings(const int32_t *x, const int32_t *y, const int32_t *size);
void touch_reset(void);
void touch_update_points(const TouchPoint *points, int count);
uint16_t touch_buttons(void);
bool touch_drag_point(int32_t *x, int32_t *y);
uint8_t touch_take_menu_press(void);
bool touch_take_tap(int32_t *x, int32_t *y);
int touch_controls_for_drawing(TouchControl **out);
bool touch_control_centre(int index, int32_t *x, int32_t *y);
void touch_default_layout(void);
// Direction bits (Up 0x10, Down 0x20, Left 0x40, Right 0x80) of a point
// against the D-pad rectangle.
uint16_t touch_dpad_direction(const TouchControl *dpad, int32_t px, int32_t py);
