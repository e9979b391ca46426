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
// without consuming time.
void toast_draw_output(uint32_t *buf, int32_t width, int32_t height);

// For tests and the menu: the current text and frames.
const char *toast_text(void);
int32_t toast_frames(void);
// The text colour every toast takes from the mod loader's status.
uint32_t toast_colour(void);
