// Match overlay: ball shadow, radar, markers under the human players'
// footballers and their labels, drawn straight into the finished frame while
// play runs. Every element has its own setting; labels and markers avoid the
// radar, the game's picture box at the bottom centre and each other.
#pragma once
#include <cstdint>

struct RenderOptions;

enum { kHudOccupiedMax = 10 };

struct HudRect {
  int32_t x, y, w, h;
};

// Draws the overlay (settings: the copy render_frame passes, camera_mode 0
// unless the tactical view is active).
void hud_draw(uint32_t *frame, int32_t width, int32_t height, int32_t extra_columns, const uint8_t *wram,
              const RenderOptions *settings);
// Screen position and height of an object page in frame pixels.
void hud_project(const uint8_t *wram, uint16_t page, int32_t width, int32_t height, int32_t extra_columns,
                 const RenderOptions *settings, int32_t *x, int32_t *y, int32_t *h);
// The footballer's name in ASCII (trailing blanks cut); false without one.
bool hud_player_name(const uint8_t *wram, uint16_t page, char text[9]);
// Text in the 8x8 font at scale s with a shadow block offset by (s, s); rows
// 0..23 and everything outside the frame stay untouched.
void hud_draw_text(uint32_t *frame, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                   uint32_t colour, int32_t scale);
// Radar size and place (W, H, x0, y0); false when there is no radar.
bool hud_radar_geometry(int32_t width, int32_t height, const RenderOptions *settings, HudRect *out);
