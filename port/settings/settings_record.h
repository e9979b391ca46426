// The settings record: every user setting the program has, with the
// controller inputs and presets it is written in. The shell owns the one
// instance, fills it from the settings file (app/config) and hands it down
// to the parts below it that read or change settings (the in-game menu, the
// match shortcuts); this header is what lets them see the record without
// reaching up into the shell.
//
// No SDL here: keyboard keys are stored as SDL scancode numbers and
// controller inputs as PadInputMask bits; the shell maps them.
#pragma once
#include <cstddef>
#include <cstdint>

// ---- Controller inputs ------------------------------------------------------

// One game controller's inputs as a 64-bit set. Bits 0..20 are SDL's
// game-controller buttons by SDL's own numbering (5, Guide, is never read);
// bits 32..37 are the left stick's four directions and the two triggers past
// their dead zones.
typedef uint64_t PadInputMask;

enum : uint64_t {
  PAD_IN_A = 1ull << 0,
  PAD_IN_B = 1ull << 1,
  PAD_IN_X = 1ull << 2,
  PAD_IN_Y = 1ull << 3,
  PAD_IN_BACK = 1ull << 4,
  PAD_IN_START = 1ull << 6,
  PAD_IN_LEFT_STICK = 1ull << 7,
  PAD_IN_RIGHT_STICK = 1ull << 8,
  PAD_IN_LEFT_SHOULDER = 1ull << 9,
  PAD_IN_RIGHT_SHOULDER = 1ull << 10,
  PAD_IN_DPAD_UP = 1ull << 11,
  PAD_IN_DPAD_DOWN = 1ull << 12,
  PAD_IN_DPAD_LEFT = 1ull << 13,
  PAD_IN_DPAD_RIGHT = 1ull << 14,
  PAD_IN_MISC1 = 1ull << 15,
  PAD_IN_PADDLE1 = 1ull << 16,
  PAD_IN_PADDLE2 = 1ull << 17,
  PAD_IN_PADDLE3 = 1ull << 18,
  PAD_IN_PADDLE4 = 1ull << 19,
  PAD_IN_TOUCHPAD = 1ull << 20,
  PAD_IN_STICK_UP = 1ull << 32,
  PAD_IN_STICK_DOWN = 1ull << 33,
  PAD_IN_STICK_LEFT = 1ull << 34,
  PAD_IN_STICK_RIGHT = 1ull << 35,
  PAD_IN_LEFT_TRIGGER = 1ull << 36,
  PAD_IN_RIGHT_TRIGGER = 1ull << 37,
};

// Every input that can be bound: bits 0..4, 6..20 and 32..37.
constexpr PadInputMask PAD_BINDABLE_MASK = 0x3F001FFFDFull;

// PadWord bits (the 12-bit SNES pad word) in binding order.
enum : uint32_t {
  PADWORD_B = 0x001,
  PADWORD_Y = 0x002,
  PADWORD_SELECT = 0x004,
  PADWORD_START = 0x008,
  PADWORD_UP = 0x010,
  PADWORD_DOWN = 0x020,
  PADWORD_LEFT = 0x040,
  PADWORD_RIGHT = 0x080,
  PADWORD_A = 0x100,
  PADWORD_X = 0x200,
  PADWORD_L = 0x400,
  PADWORD_R = 0x800,
};

enum {
  PAD_BIND_COUNT = 12,          // one binding per PadWord bit, B first
  PAD_PLAYER_COUNT = 4,         // P1..P4
  TOUCH_CONTROL_COUNT = 11,     // touch controls 0..10
  CONFIG_PATH_CAP = 1024,       // paths: 1,023 characters and the terminator
  CONFIG_PACKS_CAP = 512,       // pack lists: 511 characters and the terminator
  CONFIG_SCANCODE_LIMIT = 512,  // keyboard keys are SDL scancodes below this
};

// Controller presets.
enum {
  PAD_SCHEMA_CLASSIC = 0,
  PAD_SCHEMA_KORA = 1,
  PAD_SCHEMA_VRX = 2,
  PAD_SCHEMA_CUSTOM = 3,  // bound by hand; defaults are CLASSIC's
  PAD_SCHEMA_COUNT = 4,
};

// One player's controller settings.
struct PadPlayerSettings {
  int32_t schema;                     // 0..3
  int32_t stick_deadzone;             // 0..30000 axis units
  int32_t trigger_deadzone;           // 0..30000 axis units
  PadInputMask bind[PAD_BIND_COUNT];  // per PadWord bit: B Y Select Start Up Down Left Right A X L R
};

// ---- The settings record ----------------------------------------------------

struct NativeConfig {
  int32_t window_width;
  int32_t window_height;
  uint8_t fullscreen;
  uint8_t vsync;
  int32_t target_fps;
  uint8_t integer_scaling;
  uint8_t scanlines;
  int32_t aspect_ratio;    // 0..7
  int32_t internal_res;    // 0..5: scale steps 1 2 3 4 6 8
  int32_t scaling_filter;  // 0..3
  uint8_t true_widescreen;
  uint8_t widescreen_menus;
  int32_t camera_mode;        // 0..2
  int32_t output_resolution;  // 0 auto, 1 720p, 2 1080p, 3 1440p, 4 2160p
  int32_t overlay_scale;      // 0..4, 0 automatic
  uint8_t ball_outline;       // always 0
  uint8_t color_boost;
  int32_t crt_strength;  // 0, 25, 50, 75, 100
  uint8_t ball_shadow;
  uint8_t player_markers;
  uint8_t player_names;
  uint8_t enhanced_running_animation;
  int32_t radar_scale;     // 1..3
  int32_t hud_scale;       // 1..3
  int32_t radar_position;  // 0..4
  int32_t radar_opacity;   // 25..100 percent
  int32_t audio_freq;
  int32_t master_volume;  // 0..100 percent
  int32_t music_volume;   // 0..100
  int32_t sfx_volume;     // 0..100
  int32_t engine_mode;    // 1 enhanced, anything else classic
  uint8_t skip_intro;
  uint8_t fast_menus;
  uint8_t debug_unhooked_code;
  uint8_t gameplay_goalkeeper_ai;
  uint8_t gameplay_player_ai;
  uint8_t gameplay_bug_fixes;
  int32_t match_preset;                     // 0..3
  int32_t match_duration;                   // 0..2
  int32_t match_difficulty;                 // 0..4
  int32_t match_offside;                    // 0..1
  int32_t match_fouls;                      // 0..1
  int32_t match_cards;                      // 0..1
  int32_t match_extra_time;                 // 0..1
  char active_mod_packs[CONFIG_PACKS_CAP];  // names joined by '|', enable order
  char hd_texture_packs[CONFIG_PACKS_CAP];  // names joined by '|'
  // Player 1's keyboard keys, SDL scancodes (0 = no key).
  int32_t key_p1_up;
  int32_t key_p1_down;
  int32_t key_p1_left;
  int32_t key_p1_right;
  int32_t key_p1_a;
  int32_t key_p1_b;
  int32_t key_p1_x;
  int32_t key_p1_y;
  int32_t key_p1_l;
  int32_t key_p1_r;
  int32_t key_p1_start;
  int32_t key_p1_select;
  PadPlayerSettings pad[PAD_PLAYER_COUNT];
  int32_t touch_x[TOUCH_CONTROL_COUNT];  // thousandths, -1 = default place
  int32_t touch_y[TOUCH_CONTROL_COUNT];
  int32_t touch_size[TOUCH_CONTROL_COUNT];  // 50..200 percent
  char rom_path[CONFIG_PATH_CAP];
  char mods_dir[CONFIG_PATH_CAP];
};
