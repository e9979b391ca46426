// Toast messages: one short message at a time at the bottom of the picture,
// on a dark box, for a number of 60 Hz frames. A new toast replaces the old
// one at once. Drawn either into the game frame (headless runs, so that
// screenshots carry it) or at output size over the window picture.
#pragma once
#include <cstdint>

// Posts a toast (null does nothing); the text is cut to 95 characters and,
// while the menu is open, also becomes the menu's message line.
void menu_toast(const char *text, int32_t frames);
bool toast_active(void);
// One frame step: counts the toast and the menu message down; returns the
// message frames left.
int32_t toast_tick(void);
// Draws the toast into a width x height picture and consumes one frame.
void toast_draw_game(uint32_t *buf, int32_t width, int32_t height);
// Draws the toast over an output-size overlay, placed like the menu panel,
// without consuming time. Only pixels inside toast_output_rect change.
void toast_draw_output(uint32_t *buf, int32_t width, int32_t height);

// A rectangle of pixels: left, top, width, height.
struct ToastRect {
  int32_t x, y, w, h;
};
// The pixels of a width x height output that toast_draw_output can change;
// false (and an empty rectangle) when it draws nothing.
bool toast_output_rect(int32_t width, int32_t height, ToastRect *out);
// The overlay of a frame with a toast and no menu: that rectangle of `buf`
// (width x height) cleared to transparent and the toast drawn into it; the
// rest of `buf` is left as it is. False (nothing done) without a toast.
bool toast_compose_output(uint32_t *buf, int32_t width, int32_t height, ToastRect *r);

// For tests and the menu: the current text and frames.
const char *toast_text(void);
int32_t toast_frames(void);
// The text colour every toast takes from the mod loader's status.
uint32_t toast_colour(void);
