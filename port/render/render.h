// The frame renderer: turns the state one emulated frame left in the PPU into
// the finished 32-bit picture, with the game's HDMA effects replayed line by
// line, the widescreen continuation of the picture, the colour boost and the
// overlays; every change it makes to VRAM, OAM or CGRAM is undone before it
// returns.
//
// The shell owns the settings file and the frame buffer; it hands the
// renderer what it needs through render_set_options (whenever a setting
// changes) and render_set_frame_columns (every turn, before render_frame).
// The frame buffer is the one bound to the PPU with ppu_begin_frame.
#pragma once
#include <cstdint>

// The settings the renderer reads, filled by the shell from its settings
// record.
struct RenderOptions {
  uint8_t true_widescreen;   // 1 = extra columns beside the picture
  int32_t aspect_ratio;      // 0..7 (2 16:9, 3 16:10, 4 21:9, 6 320 wide, 7 fit)
  uint8_t widescreen_menus;  // continue menu backgrounds too
  int32_t camera_mode;       // 0 normal, 1 / 2 tactical (zoomed out)
  uint8_t color_boost;       // 1 = saturate the finished picture
  uint8_t enhanced_running_animation;
  // Match overlay switches, handed to the overlay unchanged.
  uint8_t ball_shadow;
  uint8_t player_markers;
  uint8_t player_names;
  int32_t radar_scale;
  int32_t hud_scale;
  int32_t radar_position;
  int32_t radar_opacity;
  // aspect_ratio 7: the renderer's output size when a renderer exists, else
  // the --fit-output size, and the shell's rule that turns it into columns.
  int32_t output_width;
  int32_t output_height;
  int32_t (*auto_columns)(int32_t width, int32_t height);
  // The live cartridge image the passes read (mods applied); null = the
  // cartridge's own copy.
  const uint8_t *rom;
  uint32_t rom_size;
};

// Copies the settings (null restores the defaults: everything off).
void render_set_options(const RenderOptions *options);
const RenderOptions *render_options(void);

// The frame's extra columns for this turn, the one record of them: the on/off
// byte and the count per side (at most kWsMaxColumns). Frame width = 256 + 2
// x count when on, else 256.
void render_set_frame_columns(uint8_t on, int32_t count);
int32_t render_frame_width(void);
int32_t render_frame_extra(void);  // count when on, else 0

// Extra columns per side the settings ask for (0 unless true_widescreen is 1).
int32_t widescreen_extra_columns(void);

// Renders the current frame into the PPU's bound frame buffer. Does nothing
// without a machine or PPU. Also fits the host descriptor's render_frame slot.
void render_frame(void);

// Colour boost: pushes every channel away from the pixel's luma by 1/8 of
// the distance (alpha byte kept).
uint32_t colour_boost_pixel(uint32_t pixel);
void colour_boost_frame(uint32_t *pixels, int32_t width, int32_t height, uint32_t pitch_bytes);

// Start-up (after mods and stadium profiles reached the ROM): forget the
// last frame's stadium and reset the widescreen caches.
void render_reset_stadium_key(void);
// After a snapshot load or password import: the stadium the restored scene
// shows becomes the last frame's (id -1 = none), so the next frame does not
// take it for a stadium change.
void render_set_stadium_key(int32_t stadium_id, uint32_t generation);

// "[CameraRaster]" lines printed so far (process-wide).
int32_t render_camera_trace_count(void);
