// User settings: the program's NativeConfig record (its layout is in
// port/settings/settings_record.h, where the parts below the shell can see
// it), the settings file that holds it ("zolt_native.cfg", key=value lines,
// also read as a flat JSON object), the per-user settings folder, the forced
// values, the graphics presets and the controller presets (schemas) with
// their default bindings.
#pragma once
#include <cstddef>
#include <cstdint>

#include "port/settings/settings_record.h"

// The program's one settings record.
extern NativeConfig native_config;

// ---- Settings file ------------------------------------------------------------

// Fills the whole record with the defaults (everything else zero).
void config_defaults(NativeConfig *cfg);

// Chooses the settings file: a non-empty `given` path unchanged; else
// "zolt_native.cfg" or "zolt_config.json" when one opens in the working
// folder; else "zolt_native.cfg" in the per-user folder "ZOLTNative" (under
// $XDG_CONFIG_HOME or ~/.config, created when missing); else
// "zolt_native.cfg". Writes into `out` (CONFIG_PATH_CAP bytes) and returns
// it; null (out empty) for a given path too long to hold.
char *config_resolve_path(char *out, const char *given);

// Makes a non-empty path the settings path; null or empty changes nothing.
void config_set_path(const char *path);
// The settings path ("zolt_native.cfg" until set).
const char *config_get_path(void);
// Removes the temporary files of the settings path that processes which no
// longer run left beside it (and beside the file it names when it is a
// link); returns how many.
int config_sweep_stale_temps(void);

// Defaults, then the file (`path` when non-empty, else the settings path).
// Only a regular file is read, at most its first MiB. A value that is not
// taken as written (not a number, out of range, changed by its key's
// reading), and a negative window side, is named in one line on standard
// error, with what follows from it (start-up sets the forced keys; a window
// side of 0 or less opens at the fallback size; the rate the sound device is
// asked for). A file that is not a settings file, or that cannot
// be read whole (a line longer than 4,095 characters, more than 1 MiB), is
// named in one line with the first reason, and no save replaces it.
// Returns 1 when a file was read, 0 when none was found.
int config_load(NativeConfig *cfg, const char *path);

// The window size when the settings give a side of 0 or less (and
// output_resolution leaves the size to them).
enum { CONFIG_FALLBACK_WINDOW_WIDTH = 768, CONFIG_FALLBACK_WINDOW_HEIGHT = 672 };

// The rate the sound device is asked for with an audio_freq setting:
// the setting when 8,000..192,000, else 44,100.
enum { CONFIG_AUDIO_RATE_MIN = 8000, CONFIG_AUDIO_RATE_MAX = 192000, CONFIG_FALLBACK_AUDIO_RATE = 44100 };
int32_t config_audio_request_rate(int32_t audio_freq);
// Whether the run opens no sound device (a headless run): the line for an
// audio_freq setting outside those rates then says what a run with a window
// asks for. Set before config_load; off by default.
void config_set_headless_run(bool headless);

// The values every start forces, whatever the file says.
void config_force_graphics(NativeConfig *cfg);

// Writes the file in the fixed key order through the platform's durable
// writer (a link is written through, the file keeps its mode), followed by
// the comment lines and the lines of unknown keys of the file it replaces,
// byte for byte, each as often as it stood, in that file's order. A
// read-only file, a file that does not read as settings (binary bytes, text
// without any known setting, or comments only) and one that cannot be read
// whole are kept as they are. Returns 1 on success, 0 on any failure or
// such a kept file, which is reported once on standard error. `kept` (may
// be null) is set when nothing was written because the file there is kept
// as it is by rule (the three cases above), which is no failure.
int config_save(const NativeConfig *cfg, const char *path, bool *kept = nullptr);

// Reads a path value: trims blanks and trailing commas; a value in double
// quotes loses them and has its backslash escapes resolved. `out` holds
// CONFIG_PATH_CAP bytes.
void config_copy_path(char *out, const char *value);

// ---- Graphics presets -----------------------------------------------------------

enum {
  GFX_PRESET_ORIGINAL = 0,
  GFX_PRESET_SHARP = 1,
  GFX_PRESET_ENHANCED = 2,
  GFX_PRESET_CUSTOM = 3,  // detected only
};

void config_apply_graphics_preset(NativeConfig *cfg, int preset);
int config_detect_graphics_preset(const NativeConfig *cfg);

// ---- Controller presets -------------------------------------------------------------

// Sets the player's (0..3) schema (0..2) and replaces its 12 bindings with the
// schema's defaults; dead zones stay. Out-of-range arguments change nothing.
void config_set_player_schema(NativeConfig *cfg, int player, int schema);
// Default binding of PadWord bit `bind_index` (0..11) under a schema (CUSTOM
// and anything out of range answer as CLASSIC); 0 for a bad index.
PadInputMask config_schema_binding(int schema, int bind_index);

// ---- Names the menus show -------------------------------------------------------------
// Each answers "" for a value outside its table.
const char *config_aspect_ratio_name(int value);
const char *config_scaling_filter_name(int value);
const char *config_radar_position_name(int value);
const char *config_schema_name(int schema);
const char *config_graphics_preset_name(int preset);
