// Graphics presets, controller presets (schemas) and the names the menus show.
#include <cstring>

#include "app/config/config.h"

// ---- Controller presets -------------------------------------------------------

// Default bindings per PadWord bit (B Y Select Start Up Down Left Right A X L R).
static const PadInputMask schema_bindings[3][PAD_BIND_COUNT] = {
    // CLASSIC: Y also on the right trigger, R on the right shoulder and left trigger.
    {PAD_IN_A, PAD_IN_X | PAD_IN_RIGHT_TRIGGER, PAD_IN_BACK, PAD_IN_START, PAD_IN_DPAD_UP | PAD_IN_STICK_UP,
     PAD_IN_DPAD_DOWN | PAD_IN_STICK_DOWN, PAD_IN_DPAD_LEFT | PAD_IN_STICK_LEFT, PAD_IN_DPAD_RIGHT | PAD_IN_STICK_RIGHT,
     PAD_IN_B, PAD_IN_Y, PAD_IN_LEFT_SHOULDER, PAD_IN_RIGHT_SHOULDER | PAD_IN_LEFT_TRIGGER},
    // KORA: the right shoulder moves from R to Y.
    {PAD_IN_A, PAD_IN_X | PAD_IN_RIGHT_SHOULDER | PAD_IN_RIGHT_TRIGGER, PAD_IN_BACK, PAD_IN_START,
     PAD_IN_DPAD_UP | PAD_IN_STICK_UP, PAD_IN_DPAD_DOWN | PAD_IN_STICK_DOWN, PAD_IN_DPAD_LEFT | PAD_IN_STICK_LEFT,
     PAD_IN_DPAD_RIGHT | PAD_IN_STICK_RIGHT, PAD_IN_B, PAD_IN_Y, PAD_IN_LEFT_SHOULDER, PAD_IN_LEFT_TRIGGER},
    // VRX: as KORA with the controller's B and X swapped between Y and A.
    {PAD_IN_A, PAD_IN_B | PAD_IN_RIGHT_SHOULDER | PAD_IN_RIGHT_TRIGGER, PAD_IN_BACK, PAD_IN_START,
     PAD_IN_DPAD_UP | PAD_IN_STICK_UP, PAD_IN_DPAD_DOWN | PAD_IN_STICK_DOWN, PAD_IN_DPAD_LEFT | PAD_IN_STICK_LEFT,
     PAD_IN_DPAD_RIGHT | PAD_IN_STICK_RIGHT, PAD_IN_X, PAD_IN_Y, PAD_IN_LEFT_SHOULDER, PAD_IN_LEFT_TRIGGER},
};

// Looks up one cell of schema_bindings. A bad bind index gives 0, a mask with no input in it. A
// schema outside the table reads the CLASSIC row instead, so a menu value such as CUSTOM still
// yields usable bindings.
PadInputMask config_schema_binding(int schema, int bind_index) {
  if (bind_index < 0 || bind_index >= PAD_BIND_COUNT) return 0;
  if (schema < 0 || schema > PAD_SCHEMA_VRX) schema = PAD_SCHEMA_CLASSIC;
  return schema_bindings[schema][bind_index];
}

// Unlike config_schema_binding, an unknown schema is refused here and the player's settings stay
// as they were. The row is copied into the player's own bind array, so later edits to one binding
// leave the shared table and the other players alone. Dead zones are not touched.
void config_set_player_schema(NativeConfig *cfg, int player, int schema) {
  if (!cfg || player < 0 || player >= PAD_PLAYER_COUNT || schema < 0 || schema > PAD_SCHEMA_VRX) return;
  PadPlayerSettings &ps = cfg->pad[player];
  ps.schema = schema;
  for (int b = 0; b < PAD_BIND_COUNT; b++) ps.bind[b] = schema_bindings[schema][b];
}

// ---- Graphics presets ---------------------------------------------------------

struct GraphicsPreset {
  // The aspect, filter and radar position values are indices into the name tables at the end of
  // the file: 2, 3 and 2 in the last row show as 16:9 WIDE, SHARP and BOTTOM RIGHT.
  int32_t aspect_ratio;
  int32_t scaling_filter;
  uint8_t overlay;  // ball shadow, player markers, player names, running animation
  int32_t radar_scale;
  int32_t radar_position;
};

// Row order is the preset number, and config_graphics_preset_name lists its names in the same
// order. A new row must move the loop bound in config_detect_graphics_preset and the range check
// in config_apply_graphics_preset with it.
static const GraphicsPreset graphics_presets[3] = {
    {0, 0, 0, 1, 0},  // ORIGINAL
    {0, 3, 0, 1, 0},  // SHARP
    {2, 3, 1, 2, 2},  // ENHANCED
};

void config_apply_graphics_preset(NativeConfig *cfg, int preset) {
  if (!cfg || preset < 0 || preset > GFX_PRESET_ENHANCED) return;
  const GraphicsPreset &g = graphics_presets[preset];
  cfg->aspect_ratio = g.aspect_ratio;
  // Fields given plain constants are common to all presets. config_detect_graphics_preset repeats
  // the values it tests, such as 100 for crt_strength and 75 for radar_opacity; changing one in a
  // single place would make a freshly applied preset read as CUSTOM.
  cfg->true_widescreen = 1;
  cfg->scaling_filter = g.scaling_filter;
  cfg->internal_res = 0;
  cfg->integer_scaling = 0;
  cfg->scanlines = 0;
  cfg->ball_outline = 0;
  cfg->color_boost = 0;
  cfg->crt_strength = 100;
  cfg->ball_shadow = g.overlay;
  cfg->player_markers = g.overlay;
  cfg->player_names = g.overlay;
  cfg->enhanced_running_animation = g.overlay;
  cfg->radar_scale = g.radar_scale;
  cfg->hud_scale = 1;
  cfg->radar_position = g.radar_position;
  cfg->radar_opacity = 75;
}

// No preset number is stored with the settings; it is worked out from their values. After ENHANCED
// is applied, setting radar_scale from 2 to 1 matches no row, so the result turns to CUSTOM, and
// setting it back brings ENHANCED up again.
int config_detect_graphics_preset(const NativeConfig *cfg) {
  if (!cfg) return GFX_PRESET_CUSTOM;
  // The shared constants are tested first, since a mismatch here rules out all rows at once.
  if (cfg->radar_opacity != 75 || cfg->hud_scale != 1 || cfg->crt_strength != 100 || cfg->scanlines ||
      cfg->color_boost || cfg->integer_scaling || cfg->internal_res != 0 || cfg->true_widescreen != 1)
    return GFX_PRESET_CUSTOM;
  for (int p = 0; p <= GFX_PRESET_ENHANCED; p++) {
    const GraphicsPreset &g = graphics_presets[p];
    if (cfg->aspect_ratio == g.aspect_ratio && cfg->scaling_filter == g.scaling_filter &&
        cfg->ball_shadow == g.overlay && cfg->player_markers == g.overlay && cfg->player_names == g.overlay &&
        cfg->enhanced_running_animation == g.overlay && cfg->radar_scale == g.radar_scale &&
        cfg->radar_position == g.radar_position)
      return p;
  }
  return GFX_PRESET_CUSTOM;
}

// ---- Names ------------------------------------------------------------------------

static const char *name_at(const char *const *table, int count, int value) {
  // Out-of-range values give an empty string instead of null, so callers can print the result
  // unchecked. The count has to equal the table's length, because it is the sole bound on the
  // read. The strings are literals and must not be freed.
  return (value >= 0 && value < count) ? table[value] : "";
}

const char *config_aspect_ratio_name(int value) {
  static const char *const names[] = {"4:3 CRT",    "8:7 PIXEL",      "16:9 WIDE",     "16:10 PC",
                                      "21:9 ULTRA", "LEGACY INTEGER", "AUTHENTIC 320", "FIT PIXEL PERFECT"};
  return name_at(names, 8, value);
}

const char *config_scaling_filter_name(int value) {
  static const char *const names[] = {"NEAREST", "LINEAR", "CRT SCANLINES", "SHARP"};
  return name_at(names, 4, value);
}

const char *config_radar_position_name(int value) {
  static const char *const names[] = {"BOTTOM CENTER", "BOTTOM LEFT", "BOTTOM RIGHT", "TOP LEFT", "TOP RIGHT"};
  return name_at(names, 5, value);
}

const char *config_schema_name(int schema) {
  static const char *const names[] = {"CLASSIC", "KORA", "VRX", "CUSTOM"};
  return name_at(names, 4, schema);
}

const char *config_graphics_preset_name(int preset) {
  static const char *const names[] = {"ORIGINAL", "SHARP", "ENHANCED", "CUSTOM"};
  return name_at(names, 4, preset);
}
