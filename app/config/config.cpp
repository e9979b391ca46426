// Settings file: defaults, path lookup, reader, forced values and writer.
#include "app/config/config.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_judge.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"

NativeConfig native_config;

static char settings_path[CONFIG_PATH_CAP] = "zolt_native.cfg";
// The settings file this process has read as settings or written: saving
// to it again needs no look at what it holds.
static char trusted_path[CONFIG_PATH_CAP];
// The file this process has read but will not write (not a settings file of
// its own); the load has said so once.
static char kept_path[CONFIG_PATH_CAP];

// ---- Key table ----------------------------------------------------------------
// One entry per key, in the order the writer emits them; the two old pack
// keys are accepted by the reader only.

enum KeyKind : uint8_t {
  KK_INT,         // any number; a value that is not a number reads as 0
  KK_FLAG,        // 0/1; a value that is not a number reads as 0
  KK_FLAG_VALID,  // 0/1; only a number changes it
  KK_CLAMP,       // only a number changes it, clamped to lo..hi
  KK_CRT,         // 0..100 rounded to a multiple of 25, only a number
  KK_CAMERA,      // a number 0..2 is kept, anything else gives 0
  KK_POSITIVE,    // 1 for a number above 0, else 0; only a number
  KK_ZERO,        // always 0 (ball outline)
  KK_TOUCH_POS,   // only a number; below 0 gives -1, above 1000 gives 1000
  KK_VOLUME,      // like KK_INT, then kept to 0..100 percent
  KK_SCANCODE,    // like KK_INT; a number that is no scancode gives 0 (no key)
  KK_BIND,        // unsigned 64-bit PadInputMask, masked
  KK_PATH,        // text of CONFIG_PATH_CAP bytes
  KK_PACKS,       // text of CONFIG_PACKS_CAP bytes
};

struct KeyDef {
  char name[40];
  KeyKind kind;
  bool write_clamp;  // the writer clamps this key too
  bool read_only;    // an alias the writer never emits
  bool forced;       // start-up sets `forced_value`, whatever the file says
  int32_t forced_value;
  int32_t lo, hi;
  size_t offset;
  int player;  // KK_BIND: player 0..3 and binding index 0..11
  int bind;
};

enum { KEY_TABLE_CAP = 192 };
static KeyDef key_table[KEY_TABLE_CAP];
static int key_count = 0;

static void add_key(const char *name, KeyKind kind, size_t offset, int32_t lo = 0, int32_t hi = 0,
                    bool write_clamp = false) {
  KeyDef &k = key_table[key_count++];
  snprintf(k.name, sizeof k.name, "%s", name);
  k.kind = kind;
  k.write_clamp = write_clamp;
  k.read_only = false;
  k.forced = false;
  k.forced_value = 0;
  k.lo = lo;
  k.hi = hi;
  k.offset = offset;
  k.player = -1;
  k.bind = -1;
}

#define OFS(field) offsetof(NativeConfig, field)

// Marks the key added last as one whose value start-up always sets.
static void force_last_key(int32_t value) {
  key_table[key_count - 1].forced = true;
  key_table[key_count - 1].forced_value = value;
}

static void build_key_table(void) {
  if (key_count) return;
  add_key("rom_path", KK_PATH, OFS(rom_path));
  add_key("mods_dir", KK_PATH, OFS(mods_dir));
  add_key("window_width", KK_INT, OFS(window_width));
  add_key("window_height", KK_INT, OFS(window_height));
  add_key("fullscreen", KK_FLAG, OFS(fullscreen));
  add_key("vsync", KK_FLAG, OFS(vsync));
  add_key("target_fps", KK_INT, OFS(target_fps));
  add_key("integer_scaling", KK_FLAG, OFS(integer_scaling));
  add_key("scanlines", KK_FLAG, OFS(scanlines));
  add_key("aspect_ratio", KK_CLAMP, OFS(aspect_ratio), 0, 7);
  force_last_key(7);
  add_key("internal_res", KK_CLAMP, OFS(internal_res), 0, 5);
  add_key("scaling_filter", KK_CLAMP, OFS(scaling_filter), 0, 3);
  force_last_key(0);
  add_key("true_widescreen", KK_FLAG, OFS(true_widescreen));
  force_last_key(1);
  add_key("widescreen_menus", KK_FLAG, OFS(widescreen_menus));
  force_last_key(1);
  add_key("camera_mode", KK_CAMERA, OFS(camera_mode));
  force_last_key(0);
  add_key("output_resolution", KK_CLAMP, OFS(output_resolution), 0, 4, true);
  add_key("overlay_scale", KK_CLAMP, OFS(overlay_scale), 0, 4, true);
  add_key("ball_outline", KK_ZERO, OFS(ball_outline));
  add_key("color_boost", KK_FLAG_VALID, OFS(color_boost));
  force_last_key(0);
  add_key("crt_strength", KK_CRT, OFS(crt_strength));
  add_key("ball_shadow", KK_FLAG_VALID, OFS(ball_shadow));
  add_key("player_markers", KK_FLAG_VALID, OFS(player_markers));
  add_key("player_names", KK_FLAG_VALID, OFS(player_names));
  add_key("enhanced_running_animation", KK_POSITIVE, OFS(enhanced_running_animation));
  force_last_key(1);
  add_key("radar_scale", KK_CLAMP, OFS(radar_scale), 1, 3, true);
  add_key("hud_scale", KK_CLAMP, OFS(hud_scale), 1, 3, true);
  add_key("radar_position", KK_CLAMP, OFS(radar_position), 0, 4, true);
  add_key("radar_opacity", KK_CLAMP, OFS(radar_opacity), 25, 100, true);
  add_key("audio_freq", KK_INT, OFS(audio_freq));
  add_key("master_volume", KK_VOLUME, OFS(master_volume));
  add_key("music_volume", KK_VOLUME, OFS(music_volume));
  add_key("sfx_volume", KK_VOLUME, OFS(sfx_volume));
  add_key("engine_mode", KK_INT, OFS(engine_mode));
  add_key("skip_intro", KK_FLAG, OFS(skip_intro));
  add_key("fast_menus", KK_FLAG, OFS(fast_menus));
  add_key("debug_unhooked_code", KK_FLAG, OFS(debug_unhooked_code));
  add_key("gameplay_goalkeeper_ai", KK_FLAG, OFS(gameplay_goalkeeper_ai));
  add_key("gameplay_player_ai", KK_FLAG, OFS(gameplay_player_ai));
  add_key("gameplay_bug_fixes", KK_FLAG, OFS(gameplay_bug_fixes));
  add_key("match_preset", KK_CLAMP, OFS(match_preset), 0, 3);
  add_key("match_duration", KK_CLAMP, OFS(match_duration), 0, 2);
  add_key("match_difficulty", KK_CLAMP, OFS(match_difficulty), 0, 4);
  add_key("match_offside", KK_CLAMP, OFS(match_offside), 0, 1);
  add_key("match_fouls", KK_CLAMP, OFS(match_fouls), 0, 1);
  add_key("match_cards", KK_CLAMP, OFS(match_cards), 0, 1);
  add_key("match_extra_time", KK_CLAMP, OFS(match_extra_time), 0, 1);
  add_key("active_mod_packs", KK_PACKS, OFS(active_mod_packs));
  add_key("hd_texture_packs", KK_PACKS, OFS(hd_texture_packs));
  add_key("key_p1_up", KK_SCANCODE, OFS(key_p1_up));
  add_key("key_p1_down", KK_SCANCODE, OFS(key_p1_down));
  add_key("key_p1_left", KK_SCANCODE, OFS(key_p1_left));
  add_key("key_p1_right", KK_SCANCODE, OFS(key_p1_right));
  add_key("key_p1_a", KK_SCANCODE, OFS(key_p1_a));
  add_key("key_p1_b", KK_SCANCODE, OFS(key_p1_b));
  add_key("key_p1_x", KK_SCANCODE, OFS(key_p1_x));
  add_key("key_p1_y", KK_SCANCODE, OFS(key_p1_y));
  add_key("key_p1_l", KK_SCANCODE, OFS(key_p1_l));
  add_key("key_p1_r", KK_SCANCODE, OFS(key_p1_r));
  add_key("key_p1_start", KK_SCANCODE, OFS(key_p1_start));
  add_key("key_p1_select", KK_SCANCODE, OFS(key_p1_select));
  char name[40];
  for (int p = 0; p < PAD_PLAYER_COUNT; p++) {
    size_t base = OFS(pad) + (size_t)p * sizeof(PadPlayerSettings);
    snprintf(name, sizeof name, "player_%d_schema", p + 1);
    add_key(name, KK_CLAMP, base + offsetof(PadPlayerSettings, schema), 0, 3, true);
    snprintf(name, sizeof name, "player_%d_stick_deadzone", p + 1);
    add_key(name, KK_CLAMP, base + offsetof(PadPlayerSettings, stick_deadzone), 0, 30000, true);
    snprintf(name, sizeof name, "player_%d_trigger_deadzone", p + 1);
    add_key(name, KK_CLAMP, base + offsetof(PadPlayerSettings, trigger_deadzone), 0, 30000, true);
    for (int b = 0; b < PAD_BIND_COUNT; b++) {
      snprintf(name, sizeof name, "player_%d_bind_%d", p + 1, b);
      add_key(name, KK_BIND, base + offsetof(PadPlayerSettings, bind) + (size_t)b * sizeof(PadInputMask));
      key_table[key_count - 1].player = p;
      key_table[key_count - 1].bind = b;
    }
  }
  for (int t = 0; t < TOUCH_CONTROL_COUNT; t++) {
    snprintf(name, sizeof name, "touch_%d_x", t);
    add_key(name, KK_TOUCH_POS, OFS(touch_x) + (size_t)t * sizeof(int32_t));
    snprintf(name, sizeof name, "touch_%d_y", t);
    add_key(name, KK_TOUCH_POS, OFS(touch_y) + (size_t)t * sizeof(int32_t));
    snprintf(name, sizeof name, "touch_%d_size", t);
    add_key(name, KK_CLAMP, OFS(touch_size) + (size_t)t * sizeof(int32_t), 50, 200, true);
  }
  add_key("active_mod_pack", KK_PACKS, OFS(active_mod_packs));
  key_table[key_count - 1].read_only = true;
  add_key("hd_texture_pack", KK_PACKS, OFS(hd_texture_packs));
  key_table[key_count - 1].read_only = true;
}

static const KeyDef *find_key(const char *name) {
  build_key_table();
  for (int i = 0; i < key_count; i++)
    if (strcmp(key_table[i].name, name) == 0) return &key_table[i];
  return nullptr;
}

// ---- Defaults ---------------------------------------------------------------

void config_defaults(NativeConfig *cfg) {
  if (!cfg) return;
  memset(cfg, 0, sizeof *cfg);
  cfg->window_width = 1280;
  cfg->window_height = 720;
  cfg->vsync = 1;
  cfg->target_fps = 60;
  cfg->aspect_ratio = 7;
  cfg->internal_res = 3;
  cfg->true_widescreen = 1;
  cfg->widescreen_menus = 1;
  cfg->crt_strength = 100;
  cfg->enhanced_running_animation = 1;
  cfg->radar_scale = 1;
  cfg->hud_scale = 1;
  cfg->radar_opacity = 75;
  cfg->audio_freq = 48000;
  cfg->master_volume = 100;
  cfg->music_volume = 100;
  cfg->sfx_volume = 100;
  cfg->engine_mode = 1;
  cfg->match_duration = 1;
  cfg->match_difficulty = 2;
  cfg->match_extra_time = 1;
  snprintf(cfg->hd_texture_packs, sizeof cfg->hd_texture_packs, "%s", "title_screen_hd");
  // W S A D, X Z V C, Q E, Return, Space.
  cfg->key_p1_up = 26;
  cfg->key_p1_down = 22;
  cfg->key_p1_left = 4;
  cfg->key_p1_right = 7;
  cfg->key_p1_a = 27;
  cfg->key_p1_b = 29;
  cfg->key_p1_x = 25;
  cfg->key_p1_y = 6;
  cfg->key_p1_l = 20;
  cfg->key_p1_r = 8;
  cfg->key_p1_start = 40;
  cfg->key_p1_select = 44;
  for (int p = 0; p < PAD_PLAYER_COUNT; p++) {
    PadPlayerSettings &ps = cfg->pad[p];
    ps.schema = PAD_SCHEMA_CLASSIC;
    ps.stick_deadzone = 12000;
    ps.trigger_deadzone = 12000;
    for (int b = 0; b < PAD_BIND_COUNT; b++) ps.bind[b] = config_schema_binding(ps.schema, b);
  }
  for (int t = 0; t < TOUCH_CONTROL_COUNT; t++) {
    cfg->touch_x[t] = -1;
    cfg->touch_y[t] = -1;
    cfg->touch_size[t] = 100;
  }
  snprintf(cfg->mods_dir, sizeof cfg->mods_dir, "%s", "mods");
}

// ---- Settings path ------------------------------------------------------------

static bool file_opens(const char *path) {
  const int fd = plat_open_kept_input(path, PlatFileRule::kept_settings(), 0, nullptr, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}

static char *copy_to_path_buffer(char *out, const char *text) {
  snprintf(out, CONFIG_PATH_CAP, "%s", text);
  return out;
}

char *config_resolve_path(char *out, const char *given) {
  if (!out) return out;
  if (given && given[0]) {
    // Longer paths than the buffer are refused rather than cut, or swapped
    // for another file name.
    if (strlen(given) < CONFIG_PATH_CAP) return copy_to_path_buffer(out, given);
    out[0] = '\0';
    return nullptr;
  }
  if (file_opens("zolt_native.cfg")) return copy_to_path_buffer(out, "zolt_native.cfg");
  if (file_opens("zolt_config.json")) return copy_to_path_buffer(out, "zolt_config.json");
  char base[CONFIG_PATH_CAP];
  if (plat_user_config_dir(base, sizeof base) && base[0]) {
    char folder[CONFIG_PATH_CAP];
    char file[CONFIG_PATH_CAP];
    int n1 = snprintf(folder, sizeof folder, "%s/ZOLTNative", base);
    int n2 = snprintf(file, sizeof file, "%s/ZOLTNative/zolt_native.cfg", base);
    if (n1 > 0 && n1 < (int)sizeof folder && n2 > 0 && n2 < (int)sizeof file) {
      plat_mkdir_p(folder);
      return copy_to_path_buffer(out, file);
    }
  }
  return copy_to_path_buffer(out, "zolt_native.cfg");
}

void config_set_path(const char *path) {
  if (!path || !path[0]) return;
  snprintf(settings_path, sizeof settings_path, "%s", path);
}

const char *config_get_path(void) { return settings_path; }

int config_sweep_stale_temps(void) { return plat_sweep_target_temps(settings_path, "Config"); }

// ---- Reader -------------------------------------------------------------------

static bool is_blank(char c) { return isspace((unsigned char)c) != 0; }

// Trims white space at both ends in place; returns the new start.
static char *trim(char *s) {
  while (*s && is_blank(*s)) s++;
  size_t n = strlen(s);
  while (n > 0 && is_blank(s[n - 1])) s[--n] = 0;
  return s;
}

// Skips optional blanks, at most one comma, optional blanks; true at the end.
static bool only_tail(const char *p) {
  while (*p && is_blank(*p)) p++;
  if (*p == ',') p++;
  while (*p && is_blank(*p)) p++;
  return *p == 0;
}

// A decimal number with an optional sign, saturated to 32 bits; *saturated
// says whether it was.
static bool parse_number(const char *s, int32_t *out, bool *saturated) {
  const char *p = s;
  bool neg = false;
  *saturated = false;
  if (*p == '+' || *p == '-') neg = (*p++ == '-');
  if (!isdigit((unsigned char)*p)) return false;
  int64_t v = 0;
  while (isdigit((unsigned char)*p)) {
    if (v <= (int64_t)INT32_MAX + 1) v = v * 10 + (*p - '0');
    p++;
  }
  if (!only_tail(p)) return false;
  if (neg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) *saturated = true;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  *out = (int32_t)v;
  return true;
}

static bool parse_binding(const char *s, uint64_t *out) {
  while (*s && is_blank(*s)) s++;
  if (*s == '-') return false;
  char *end = nullptr;
  errno = 0;
  unsigned long long v = strtoull(s, &end, 10);
  if (end == s || errno == ERANGE) return false;
  if (!only_tail(end)) return false;
  *out = (uint64_t)v;
  return true;
}

static int32_t clamp_i32(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

static int32_t crt_round(int32_t v) {
  int32_t c = clamp_i32(v, 0, 100);
  return c + 12 - ((c + 12) % 25);
}

static void copy_path_limited(char *out, size_t cap, const char *value) {
  char full[CONFIG_PATH_CAP];
  config_copy_path(full, value);
  size_t n = strnlen(full, cap - 1);
  memcpy(out, full, n);
  out[n] = 0;
}

void config_copy_path(char *out, const char *value) {
  if (!out) return;
  out[0] = 0;
  if (!value) return;
  const char *b = value;
  while (*b && is_blank(*b)) b++;
  const char *e = b + strlen(b);
  while (e > b && (is_blank(e[-1]) || e[-1] == ',')) e--;
  size_t n = (size_t)(e - b);
  size_t o = 0;
  if (n > 1 && b[0] == '"' && e[-1] == '"') {
    for (const char *p = b + 1; p < e - 1 && o < CONFIG_PATH_CAP - 1; p++) {
      char c = *p;
      if (c == '\\' && p + 1 < e - 1) {
        c = *++p;
        if (c == 'n') {
          c = '\n';
        } else if (c == 't') {
          c = '\t';
        } else if (c == 'x' && p + 2 < e - 1 && isxdigit((unsigned char)p[1]) && isxdigit((unsigned char)p[2])) {
          const char hex[3] = {p[1], p[2], 0};
          c = (char)strtol(hex, nullptr, 16);
          p += 2;
        }
      }
      out[o++] = c;
    }
  } else {
    for (const char *p = b; p < e && o < CONFIG_PATH_CAP - 1; p++) out[o++] = *p;
  }
  out[o] = 0;
}

// A value the reader did not take as written: one line naming the key, the
// text and what is used instead, as the command line reports its options.
static void report_value(const char *key, const char *value, const char *what, const char *instead) {
  plat_warn_value("[Config]", "Setting", key, value, what, instead);
}

// A headless run opens no sound device (see config_set_headless_run).
static bool g_headless_run = false;

void config_set_headless_run(bool headless) { g_headless_run = headless; }

int32_t config_audio_request_rate(int32_t audio_freq) {
  return (audio_freq >= CONFIG_AUDIO_RATE_MIN && audio_freq <= CONFIG_AUDIO_RATE_MAX) ? audio_freq
                                                                                      : CONFIG_FALLBACK_AUDIO_RATE;
}

static bool is_window_side(const KeyDef *k) {
  return k->offset == OFS(window_width) || k->offset == OFS(window_height);
}

// The value used, and what follows from it where the program does not take
// it as it is: start-up sets the forced keys, a window side of 0 or less
// opens at the fallback size (unless output_resolution gives the size), and
// the sound device is asked for the fallback rate outside the rates it takes.
static void report_number(const KeyDef *k, const char *value, const char *what, int32_t used,
                          const NativeConfig *outcome) {
  char instead[160];
  int n = snprintf(instead, sizeof instead, "using %d", (int)used);
  const bool window_side = outcome->output_resolution == 0 && used <= 0 && is_window_side(k);
  if (k->forced && used != k->forced_value)
    snprintf(instead + n, sizeof instead - (size_t)n, "; start-up sets %d", (int)k->forced_value);
  else if (window_side && k->offset == OFS(window_width))
    snprintf(instead + n, sizeof instead - (size_t)n, ": the window opens %d wide", CONFIG_FALLBACK_WINDOW_WIDTH);
  else if (window_side)
    snprintf(instead + n, sizeof instead - (size_t)n, ": the window opens %d high", CONFIG_FALLBACK_WINDOW_HEIGHT);
  else if (k->offset == OFS(audio_freq) && config_audio_request_rate(used) != used && g_headless_run)
    snprintf(instead + n, sizeof instead - (size_t)n,
             ": a run with a window asks the sound device for %d Hz (a headless run opens none)",
             (int)config_audio_request_rate(used));
  else if (k->offset == OFS(audio_freq) && config_audio_request_rate(used) != used)
    snprintf(instead + n, sizeof instead - (size_t)n, ": the sound device is asked for %d Hz",
             (int)config_audio_request_rate(used));
  report_value(k->name, value, what, instead);
}

// Applies one value. With `outcome` (the record the whole file gives), a
// value that is not taken as written (not a number, out of range, changed
// by the key's reading) is named; null reads in silence.
static void apply_key(NativeConfig *cfg, const KeyDef *k, const char *value, bool bind_read[][PAD_BIND_COUNT],
                      const NativeConfig *outcome) {
  const bool report = outcome != nullptr;
  uint8_t *base = (uint8_t *)cfg + k->offset;
  int32_t *i32 = (int32_t *)base;
  int32_t v = 0;
  bool saturated = false;
  bool valid = parse_number(value, &v, &saturated);
  if (!valid) v = 0;
  // What was stored, and why it differs from the text (null: as written).
  int32_t used = v;
  const char *what = valid ? (saturated ? "is out of range" : nullptr) : "is not a number";
  char range[48];
  switch (k->kind) {
    case KK_INT:
      *i32 = v;
      // A negative window side is kept as written, and the window opens at
      // the fallback size (0 stands for that size and says nothing).
      if (valid && !saturated && v < 0 && is_window_side(k) && report && outcome->output_resolution == 0)
        what = "is negative";
      // A whole number is kept as written, but the sound device is only
      // asked for a rate it takes.
      if (valid && !saturated && k->offset == OFS(audio_freq) && config_audio_request_rate(v) != v) {
        snprintf(range, sizeof range, "is not a rate of %d..%d Hz", CONFIG_AUDIO_RATE_MIN, CONFIG_AUDIO_RATE_MAX);
        what = range;
      }
      break;
    case KK_FLAG:
      *base = v != 0;
      used = *base;
      if (valid && v != used) what = "is not 0 or 1";
      break;
    case KK_FLAG_VALID:
      if (valid) *base = v != 0;
      used = *base;
      if (valid && v != used) what = "is not 0 or 1";
      break;
    case KK_CLAMP:
      if (valid) *i32 = clamp_i32(v, k->lo, k->hi);
      used = *i32;
      if (valid && v != used) {
        snprintf(range, sizeof range, "is out of range %d..%d", (int)k->lo, (int)k->hi);
        what = range;
      }
      break;
    case KK_CRT:
      if (valid) *i32 = crt_round(v);
      used = *i32;
      if (valid && v != used) what = "is not one of 0, 25, 50, 75 and 100";
      break;
    case KK_CAMERA:
      *i32 = (valid && v >= 0 && v <= 2) ? v : 0;
      used = *i32;
      if (valid && v != used) what = "is not 0, 1 or 2";
      break;
    case KK_POSITIVE:
      if (valid) *base = v > 0;
      used = *base;
      if (valid && v != used) what = "is not 0 or 1";
      break;
    case KK_ZERO:
      *base = 0;
      used = 0;
      if (valid && v != 0) what = "is not 0 (it is always off)";
      break;
    case KK_TOUCH_POS:
      if (valid) *i32 = v < 0 ? -1 : (v > 1000 ? 1000 : v);
      used = *i32;
      if (valid && v != used) what = "is out of range -1..1000";
      break;
    case KK_VOLUME:
      *i32 = clamp_i32(v, 0, 100);
      used = *i32;
      if (valid && v != used) what = "is out of range 0..100";
      break;
    case KK_SCANCODE:
      *i32 = (v >= 0 && v < CONFIG_SCANCODE_LIMIT) ? v : 0;
      used = *i32;
      if (valid && v != used) {
        snprintf(range, sizeof range, "is not a key's scancode (0..%d)", CONFIG_SCANCODE_LIMIT - 1);
        what = range;
      }
      break;
    case KK_BIND: {
      uint64_t m = 0;
      what = nullptr;
      if (parse_binding(value, &m)) {
        *(PadInputMask *)base = m & PAD_BINDABLE_MASK;
        bind_read[k->player][k->bind] = true;
        if (report && (m & PAD_BINDABLE_MASK) != m) {
          char instead[48];
          snprintf(instead, sizeof instead, "using %llu", (unsigned long long)(m & PAD_BINDABLE_MASK));
          report_value(k->name, value, "holds bits of no input", instead);
        }
      } else if (report) {
        report_value(k->name, value, "is not a binding", "using the default of the player's schema");
      }
      break;
    }
    case KK_PATH:
      what = nullptr;
      config_copy_path((char *)base, value);
      break;
    case KK_PACKS:
      what = nullptr;
      copy_path_limited((char *)base, CONFIG_PACKS_CAP, value);
      break;
  }
  if (report && what) report_number(k, value, what, used, outcome);
}

// Kinds of line, for telling a settings file from any other file and for
// the lines a rewrite keeps.
enum LineKind {
  LINE_BLANK,    // empty, or a brace of the JSON form
  LINE_COMMENT,  // begins with '#' or ';'
  LINE_KEY,      // a key this build knows
  LINE_UNKNOWN,  // key and value, with a key this build does not know
  LINE_OTHER,    // anything else
};

// Splits a trimmed line at the first '=' (else the first ':') into the
// trimmed key, without a pair of enclosing quotes, and the trimmed value;
// false when there is no separator.
static bool split_key_value(char *s, char **key, char **value) {
  char *sep = strchr(s, '=');
  if (!sep) sep = strchr(s, ':');
  if (!sep) return false;
  *sep = 0;
  char *k = trim(s);
  *value = trim(sep + 1);
  size_t kn = strlen(k);
  if (kn >= 2 && k[0] == '"' && k[kn - 1] == '"') {
    k[kn - 1] = 0;
    k++;
  }
  *key = k;
  return true;
}

// Longest key the reader looks up; a longer one is cut to it.
enum { CONFIG_KEY_CAP = 64 };

// Reads one line into the record. `name` (CONFIG_KEY_CAP bytes) gets what
// names a line that is no setting: the key of an unknown key, else the
// line's text, both cut to the length of a key.
static LineKind handle_line(NativeConfig *cfg, char *line, bool bind_read[][PAD_BIND_COUNT],
                            const NativeConfig *outcome, char *name) {
  char *s = trim(line);
  if (!*s || *s == '{' || *s == '}') return LINE_BLANK;
  if (*s == '#' || *s == ';') return LINE_COMMENT;
  snprintf(name, CONFIG_KEY_CAP, "%s", s);
  char *key = nullptr, *value = nullptr;
  if (!split_key_value(s, &key, &value)) return LINE_OTHER;
  if (strlen(key) > CONFIG_KEY_CAP - 1) key[CONFIG_KEY_CAP - 1] = 0;
  if (!key[0]) return LINE_OTHER;
  const KeyDef *k = find_key(key);
  if (!k) {
    snprintf(name, CONFIG_KEY_CAP, "%s", key);
    return LINE_UNKNOWN;
  }
  apply_key(cfg, k, value, bind_read, outcome);
  return LINE_KEY;
}

// Longest line handled whole. The writer's longest line (a fully
// escaped path) is well below it; the rest of a longer line is dropped, never
// read as a line of its own, so no value can smuggle in another setting.
enum { CONFIG_LINE_CAP = 4096 };

// A settings file is a few kilobytes; more than this is not one, and is
// never read to its end.
enum { CONFIG_FILE_CAP = 1 << 20 };

// How far the reader is: a settings file is lines of key and value; once a
// line opens with "{" the rest of the file is a flat JSON object, whose
// members may share a line (`{"a": 1, "b": 2}`) or stand one a line. Only a
// line of members (one that opens with a brace or a quoted key) is split
// into them; a comment or a key=value line is read whole there too.
struct LineReader {
  bool json;        // a line has opened with "{"
  bool members;     // the current line is split at ',', '{' and '}' outside strings
  bool line_start;  // the next piece begins a line of the file
  bool cut;         // the last line read was longer than the buffer and lost its end
  bool over;        // the file is longer than CONFIG_FILE_CAP; its end is never read
  long line;        // the number of the file line the last piece is in, from 1
};

// At CONFIG_FILE_CAP bytes read: whether the file goes on (its end is then
// never read).
static bool goes_on(FILE *f) { return getc(f) != EOF; }

// Reads one piece into `line`: a line without its newline, or in a line of
// JSON members one member; false at the end of the file. A piece longer
// than the buffer keeps its start, the rest is dropped (quotes still
// tracked, so a separator inside a dropped string never starts a piece). A
// NUL byte ends the text the piece gives but not the piece itself. Counts
// the bytes read into *bytes (stopping at CONFIG_FILE_CAP) and sets *binary
// on a control character that no text file holds.
static bool read_line(FILE *f, LineReader *r, char *line, size_t cap, long *bytes, bool *binary) {
  if (r->over) return false;
  if (*bytes >= CONFIG_FILE_CAP) {
    r->over = goes_on(f);
    return false;
  }
  size_t n = 0;
  int c = getc(f);
  if (c == EOF) return false;
  bool blank_so_far = r->line_start, in_string = false, escaped = false;
  if (r->line_start) {
    r->line++;
    r->members = false;
  }
  r->line_start = false;
  r->cut = false;
  while (c != EOF && c != '\n') {
    ++*bytes;
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\f' && c != '\v') *binary = true;
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
    if (blank_so_far && !blank) {
      blank_so_far = false;
      if (c == '{') r->json = true;
      r->members = r->json && (c == '{' || c == '}' || c == '"');
    }
    if (r->members) {
      if (in_string) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') in_string = false;
      } else if (c == '"') {
        in_string = true;
      } else if (c == ',' || c == '{' || c == '}') {
        line[n] = 0;
        return true;
      }
    }
    if (n + 1 < cap) line[n++] = (char)c;
    else r->cut = true;
    if (*bytes >= CONFIG_FILE_CAP) {
      r->over = goes_on(f);
      line[n] = 0;
      return true;
    }
    c = getc(f);
  }
  if (c == '\n') {
    ++*bytes;
    r->line_start = true;
  }
  line[n] = 0;
  return true;
}

// The two lines every file this program writes begins with.
static const char SETTINGS_HEADER_1[] = "# ZOLT Native configuration";
static const char SETTINGS_HEADER_2[] =
    "# ROM files are not distributed with this project. Select or provide your own valid cartridge dump.";

// What a file holds: lines read, recognised keys, and whether it has bytes
// no text file has (NUL and other control characters) or a line of the
// header the writer puts first; where the first line that is no setting,
// the first control character and the first over-long line stand; and
// whether it was read to its end.
struct ReadTally {
  long bytes;
  int keys, comments, others;
  bool binary, header;
  long binary_line, other_line, cut_line;  // file line numbers, 0 for none
  char other_name[CONFIG_KEY_CAP];         // what names the line at other_line
  bool over;                               // longer than CONFIG_FILE_CAP
};

// The reason a file too large to be read whole gives.
static const char LONGER_THAN_CAP[] = "it is longer than 1 MiB";

static bool is_header_line(const char *line) {
  size_t n = strlen(line);
  while (n && (line[n - 1] == '\r' || is_blank(line[n - 1]))) n--;
  return (n == sizeof SETTINGS_HEADER_1 - 1 && memcmp(line, SETTINGS_HEADER_1, n) == 0) ||
         (n == sizeof SETTINGS_HEADER_2 - 1 && memcmp(line, SETTINGS_HEADER_2, n) == 0);
}

// Whether the settings may be written back over a file that read as `t`.
// A file this program wrote has a line of its header and no more unknown
// lines than known ones; one without the header is still a settings file
// when every setting line in it is known (written by hand or as a JSON
// object) and it is no larger than a settings file, or when it holds
// nothing at all but blank lines and braces. Anything else (another
// program's file with one key that happens to match, a file of notes that
// holds only comments) is read, never written. When it is not, `why` gets
// what made it so first, as the end of a sentence.
static bool tally_is_ours(const ReadTally *t, char *why, size_t cap) {
  const bool others_decide = t->header ? t->others > t->keys : t->others > 0;
  if (t->binary && (!others_decide || t->binary_line <= t->other_line)) snprintf(why, cap, "it holds binary data");
  else if (others_decide) snprintf(why, cap, "line %ld, '%s', is not a setting", t->other_line, t->other_name);
  else if (!t->header && t->over) snprintf(why, cap, "%s", LONGER_THAN_CAP);
  else if (!t->header && t->keys == 0 && t->comments > 0) snprintf(why, cap, "it holds no setting");
  else return true;
  return false;
}

// Whether the whole of a file that read as `t` was read (no line longer than
// the reader's, no end past the size of a settings file): only such a file
// can be written back without losing any of it. When not, `why` gets the
// first part that was not read, as the end of a sentence.
static bool tally_is_whole(const ReadTally *t, char *why, size_t cap) {
  static_assert(CONFIG_LINE_CAP == 4096 && CONFIG_FILE_CAP == 1 << 20, "the texts below give the limits");
  if (t->cut_line) snprintf(why, cap, "line %ld is longer than 4,095 characters", t->cut_line);
  else if (t->over) snprintf(why, cap, "%s", LONGER_THAN_CAP);
  else return true;
  return false;
}

// ---- Lines a rewrite keeps ------------------------------------------------------

// The comment lines of a settings file and its lines of keys this build does
// not know (a newer build's), collected in file order, each as often as it
// stands, to follow the settings when the file is written again.
struct KeptLines {
  char *text;  // the lines, each ending in a newline
  size_t size, cap;
  bool failed;  // out of memory: the old file's lines cannot be kept
};

static void kept_free(KeptLines *k) {
  free(k->text);
  memset(k, 0, sizeof *k);
}

// Adds `s` (n bytes, no newline).
static void kept_add(KeptLines *k, const char *s, size_t n) {
  if (k->failed || n == 0) return;
  if (k->size + n + 1 > k->cap) {
    size_t cap = k->cap ? k->cap : 256;
    while (cap < k->size + n + 1) cap *= 2;
    char *text = (char *)realloc(k->text, cap);
    if (!text) {
      k->failed = true;
      return;
    }
    k->text = text;
    k->cap = cap;
  }
  memcpy(k->text + k->size, s, n);
  k->text[k->size + n] = '\n';
  k->size += n + 1;
}

// Keeps a line of the old file: `raw` is the piece as read, `member` says it
// is a piece of a line of JSON members. A whole line (a comment, a key=value
// line) stays byte for byte, blanks at its ends included; a member becomes a
// key=value line that reads the same, a comment among members is kept
// without its blanks. The header lines are not kept.
static void keep_line(KeptLines *k, char *raw, LineKind kind, bool member) {
  const char *start = raw;
  while (*start && is_blank(*start)) start++;
  if (is_header_line(start)) return;
  if (!member) {
    kept_add(k, raw, strlen(raw));
    return;
  }
  char *s = trim(raw);
  if (kind == LINE_COMMENT) {
    kept_add(k, s, strlen(s));
    return;
  }
  char *key = nullptr, *value = nullptr;
  if (!split_key_value(s, &key, &value)) return;
  char line[CONFIG_LINE_CAP + 2];
  int m = snprintf(line, sizeof line, "%s=%s", key, value);
  if (m > 0 && (size_t)m < sizeof line) kept_add(k, line, (size_t)m);
}

// Reads the whole file into `cfg`. With `outcome` (the record the same file
// gives) the values not taken as written are named; see apply_key.
static void read_settings(FILE *f, NativeConfig *cfg, ReadTally *t, const NativeConfig *outcome, KeptLines *keep) {
  bool bind_read[PAD_PLAYER_COUNT][PAD_BIND_COUNT] = {};
  char line[CONFIG_LINE_CAP];
  char raw[CONFIG_LINE_CAP];
  char name[CONFIG_KEY_CAP];
  memset(t, 0, sizeof *t);
  LineReader reader = {};
  reader.line_start = true;
  while (read_line(f, &reader, line, sizeof line, &t->bytes, &t->binary)) {
    if (t->binary && !t->binary_line) t->binary_line = reader.line;
    if (reader.cut && !t->cut_line) t->cut_line = reader.line;
    if (!t->header && is_header_line(line)) t->header = true;
    if (keep) memcpy(raw, line, strlen(line) + 1);
    LineKind k = handle_line(cfg, line, bind_read, outcome, name);
    if (k == LINE_KEY) t->keys++;
    else if (k == LINE_COMMENT) t->comments++;
    else if (k == LINE_UNKNOWN || k == LINE_OTHER) {
      if (!t->others) {
        t->other_line = reader.line;
        memcpy(t->other_name, name, sizeof name);
      }
      t->others++;
    }
    if (keep && !reader.cut && (k == LINE_COMMENT || k == LINE_UNKNOWN)) keep_line(keep, raw, k, reader.members);
  }
  t->over = reader.over;
  for (int pl = 0; pl < PAD_PLAYER_COUNT; pl++)
    for (int b = 0; b < PAD_BIND_COUNT; b++)
      if (!bind_read[pl][b]) cfg->pad[pl].bind[b] = config_schema_binding(cfg->pad[pl].schema, b);
}

int config_load(NativeConfig *cfg, const char *path) {
  if (!cfg) return 0;
  config_defaults(cfg);
  const char *p = (path && path[0]) ? path : settings_path;
  // The name as the lines show it: a control character in it escaped, so
  // that each line stays one line.
  const std::string shown = plat_shown_value(p);
  // The log the run is writing holds its lines, not settings: it is
  // neither read nor replaced (the save says so again).
  if (char log[PLAT_ROLE_TEXT_CAP]; plat_read_is_log(-1, p, log, sizeof log)) {
    if (strcmp(trusted_path, p) == 0) trusted_path[0] = '\0';
    if (strcmp(kept_path, p) == 0) kept_path[0] = '\0';
    fprintf(stderr, "[Config] Settings not read from '%s': %s; using defaults.\n", shown.c_str(), log);
    return 0;
  }
  int result = 0;
  char why[PLAT_REASON_CAP];
  FILE *f = plat_fopen_kept_input(p, PlatFileRule::kept_settings(), "r", &result, why, sizeof why);
  if (!f) {
    if (result == PLAT_OPEN_FAILED && errno == ENOENT)
      printf("[Config] No configuration file found at '%s', using defaults.\n", shown.c_str());
    else fprintf(stderr, "[Config] Cannot read '%s': %s; using defaults.\n", shown.c_str(), why);
    return 0;
  }
  // The file is read twice: once in silence for the record it gives, then
  // for the lines that name values, which can say what follows from a value
  // only with the whole file known (a window size given by
  // output_resolution makes the window's width and height settings moot).
  NativeConfig outcome;
  config_defaults(&outcome);
  ReadTally t;
  read_settings(f, &outcome, &t, nullptr, nullptr);
  if (fseek(f, 0, SEEK_SET) == 0) read_settings(f, cfg, &t, &outcome, nullptr);
  else *cfg = outcome;
  fclose(f);
  char reason[CONFIG_KEY_CAP + 64] = "";
  const char *kept_as = nullptr;
  if (!tally_is_ours(&t, reason, sizeof reason)) kept_as = "was not written by this program";
  else if (!tally_is_whole(&t, reason, sizeof reason)) kept_as = "cannot be read whole";
  if (!kept_as) {
    snprintf(trusted_path, sizeof trusted_path, "%s", p);
    if (strcmp(kept_path, p) == 0) kept_path[0] = '\0';
  } else {
    if (strcmp(trusted_path, p) == 0) trusted_path[0] = '\0';
    fprintf(stderr, "[Config] '%s' %s: its settings are read, but it is never overwritten (%s).\n", shown.c_str(),
            kept_as, reason);
    snprintf(kept_path, sizeof kept_path, "%s", p);
  }
  if (t.over && strcmp(reason, LONGER_THAN_CAP) != 0) {  // not said yet
    fprintf(stderr, "[Config] '%s' is longer than a settings file; only its first %d bytes were read.\n",
            shown.c_str(), (int)CONFIG_FILE_CAP);
  }
  printf("[Config] Loaded configuration from '%s'.\n", shown.c_str());
  return 1;
}

// Whether the key's field is one byte (the flags) rather than 32 bits.
static bool byte_field(KeyKind kind) {
  return kind == KK_FLAG || kind == KK_FLAG_VALID || kind == KK_POSITIVE || kind == KK_ZERO;
}

void config_force_graphics(NativeConfig *cfg) {
  if (!cfg) return;
  build_key_table();
  for (int i = 0; i < key_count; i++) {
    const KeyDef &k = key_table[i];
    if (!k.forced) continue;
    uint8_t *base = (uint8_t *)cfg + k.offset;
    if (byte_field(k.kind)) *base = (uint8_t)k.forced_value;
    else memcpy(base, &k.forced_value, sizeof k.forced_value);
  }
  snprintf(cfg->hd_texture_packs, sizeof cfg->hd_texture_packs, "%s", "title_screen_hd");
}

// ---- Writer ---------------------------------------------------------------------

// A text value is written as it is unless the reader would change it (blanks
// or a comma at its ends, a control character such as a newline, or a pair
// of enclosing quotes); such a value is written in double quotes with '\\',
// '"', newline and tab escaped (any other control character as \xHH),
// which the path reading resolves again.
static bool text_needs_quotes(const char *s, size_t n) {
  if (n == 0) return false;
  if (is_blank(s[0]) || is_blank(s[n - 1]) || s[n - 1] == ',') return true;
  if (n > 1 && s[0] == '"' && s[n - 1] == '"') return true;
  for (size_t i = 0; i < n; i++) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

static bool write_text(FILE *f, const char *key, const char *s, size_t cap) {
  size_t n = strnlen(s, cap - 1);
  if (fprintf(f, "%s=", key) < 0) return false;
  if (!text_needs_quotes(s, n)) {
    if (n && fwrite(s, 1, n, f) != n) return false;
    return fputc('\n', f) != EOF;
  }
  if (fputc('"', f) == EOF) return false;
  for (size_t i = 0; i < n; i++) {
    char c = s[i];
    const char *esc = nullptr;
    if (c == '\\') esc = "\\\\";
    else if (c == '"') esc = "\\\"";
    else if (c == '\n') esc = "\\n";
    else if (c == '\t') esc = "\\t";
    // Any other control character as \xHH: written as it is, it would make
    // the file one the reader takes for binary data, never to be replaced.
    char hex[5];
    if (!esc && ((unsigned char)c < 0x20 || c == 0x7F)) {
      snprintf(hex, sizeof hex, "\\x%02X", (unsigned)(unsigned char)c);
      esc = hex;
    }
    if (esc ? fputs(esc, f) == EOF : fputc(c, f) == EOF) return false;
  }
  return fputs("\"\n", f) != EOF;
}

static bool write_key(FILE *f, const NativeConfig *cfg, const KeyDef *k) {
  const uint8_t *base = (const uint8_t *)cfg + k->offset;
  int32_t v = 0;
  switch (k->kind) {
    case KK_PATH: return write_text(f, k->name, (const char *)base, CONFIG_PATH_CAP);
    case KK_PACKS: return write_text(f, k->name, (const char *)base, CONFIG_PACKS_CAP);
    case KK_BIND: {
      PadInputMask m;
      memcpy(&m, base, sizeof m);
      return fprintf(f, "%s=%llu\n", k->name, (unsigned long long)(m & PAD_BINDABLE_MASK)) >= 0;
    }
    case KK_ZERO: v = 0; break;
    default:
      if (byte_field(k->kind)) v = *base;
      else memcpy(&v, base, sizeof v);
      break;
  }
  if (k->kind == KK_CLAMP && k->write_clamp) v = clamp_i32(v, k->lo, k->hi);
  if (k->kind == KK_CRT) v = crt_round(v);
  if (k->kind == KK_TOUCH_POS) v = clamp_i32(v, -1, 1000);
  return fprintf(f, "%s=%d\n", k->name, (int)v) >= 0;
}

// Files a save leaves as they are by rule, not for a failure of the writer.
enum KeptFile {
  KEPT_NONE,
  KEPT_READ_ONLY,     // the user's own choice
  KEPT_NOT_SETTINGS,  // not a settings file (tally_is_ours)
  KEPT_NOT_WHOLE,     // a settings file that cannot be read whole (tally_is_whole)
};

// Reads the file at `path` that the settings are to replace, and says
// whether it is kept instead: it does not read as settings (text whose
// lines are settings, comments or braces, at least one of them a known
// setting or the header; a cartridge image, a document, a file of notes or
// any large file is not), or it cannot be read whole, so a rewrite would
// lose the part not read. A missing or empty file may be replaced. Its
// comment lines and lines of unknown keys go to `keep`.
static KeptFile read_old_file(const char *path, KeptLines *keep) {
  const bool trusted = trusted_path[0] && strcmp(trusted_path, path) == 0;
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return KEPT_NONE;
  // The log is not read as settings: the writer refuses it with its reason.
  if (plat_read_is_log(-1, path, nullptr, 0)) return KEPT_NONE;
  // A file of another role in the run (the cartridge, a save) is not read as
  // settings: the writer refuses it with that role's reason. One the load
  // already named as kept stays so, as it was said.
  if (strcmp(kept_path, path) != 0 && plat_judge_name(path, PlatFileRule::kept_settings(), nullptr) != PLAT_ROLE_NONE)
    return KEPT_NONE;
  FILE *f = plat_fopen_kept_input(path, PlatFileRule::kept_settings(), "r", nullptr, nullptr, 0);
  if (!f) return KEPT_NONE;  // the writer reports why it cannot replace it
  NativeConfig scratch;
  config_defaults(&scratch);
  ReadTally t;
  read_settings(f, &scratch, &t, nullptr, keep);
  fclose(f);
  char why[CONFIG_KEY_CAP + 64];
  if (!trusted && !tally_is_ours(&t, why, sizeof why)) return KEPT_NOT_SETTINGS;
  if (!tally_is_whole(&t, why, sizeof why)) return KEPT_NOT_WHOLE;
  return KEPT_NONE;
}

// A failed save is reported once on standard error; the same failure is not
// repeated on every later save (the menus save after each change) until a
// save succeeds again.
// The name is shown escaped (4 characters a byte at most) beside the reason.
static char last_failure[4 * CONFIG_PATH_CAP + 256];

static void report_failure(const char *path, const char *why) {
  char text[sizeof last_failure];
  snprintf(text, sizeof text, "[Config] Settings not saved to '%s': %s\n", plat_shown_value(path).c_str(), why);
  if (strcmp(text, last_failure) == 0) return;
  snprintf(last_failure, sizeof last_failure, "%s", text);
  fputs(text, stderr);
}

// The one way out of a save that keeps the file as it is by rule: it
// returns 0 as a failed save does, says so once (not at all for the file
// the load has already named as kept) and marks the save as kept, which is
// no failure.
static int keep_as_it_is(const char *path, KeptFile kept, bool *kept_out) {
  if (kept_out) *kept_out = true;
  if (kept == KEPT_READ_ONLY) report_failure(path, "the file is read-only and is kept as it is");
  else if (strcmp(kept_path, path) == 0) return 0;
  else if (kept == KEPT_NOT_SETTINGS)
    report_failure(path, "the file there is not a settings file and is kept as it is");
  else report_failure(path, "the file there cannot be read whole and is kept as it is");
  return 0;
}

int config_save(const NativeConfig *cfg, const char *path, bool *kept_out) {
  if (kept_out) *kept_out = false;
  if (!cfg) return 0;
  build_key_table();
  const char *p = (path && path[0]) ? path : settings_path;
  KeptLines keep = {};
  const KeptFile kept = read_old_file(p, &keep);
  if (kept != KEPT_NONE) {
    kept_free(&keep);
    return keep_as_it_is(p, kept, kept_out);
  }
  if (keep.failed) {
    kept_free(&keep);
    report_failure(p, "out of memory for the lines of the file that are kept");
    return 0;
  }
  char *text = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&text, &size);
  if (!f) {
    kept_free(&keep);
    report_failure(p, strerror(errno));
    return 0;
  }
  // The header and the settings in their fixed order, then what the old
  // file held besides: its comments and the keys of other builds.
  bool ok = fprintf(f, "%s\n%s\n", SETTINGS_HEADER_1, SETTINGS_HEADER_2) >= 0;
  for (int i = 0; ok && i < key_count; i++)
    if (!key_table[i].read_only) ok = write_key(f, cfg, &key_table[i]);
  if (ok && keep.size) ok = fwrite(keep.text, 1, keep.size, f) == keep.size;
  kept_free(&keep);
  if (fclose(f) != 0) ok = false;
  // The next load would refuse a text past the cap as one it cannot read
  // whole, and every save after it would be lost: it is never written, and
  // the file there stays as it is.
  static_assert(CONFIG_FILE_CAP == 1 << 20, "the line below gives the cap");
  if (ok && size > CONFIG_FILE_CAP) {
    free(text);
    report_failure(p, "it would be longer than 1 MiB");
    return 0;
  }
  int err = 0;
  int r =
      ok ? plat_write_file(p, "settings", text, size, PLAT_MODE_DEFAULT, &err, PlatFileRule::kept_settings())
         : PLAT_WRITE_IO;
  free(text);
  // A read-only file is the user's choice; a file system mounted read-only
  // keeps every file on it from a save, which is lost (the line below).
  if (r == PLAT_WRITE_READ_ONLY && err != EROFS) return keep_as_it_is(p, KEPT_READ_ONLY, kept_out);
  if (r != PLAT_WRITE_OK && r != PLAT_WRITE_FOLDER_SYNC) {
    char reason[160];
    report_failure(p, plat_write_failure_text(r, p, err, reason, sizeof reason));
    return 0;
  }
  // Saved whole; only the rename may not last through a power loss, as
  // the manifest's line says of its own.
  if (r == PLAT_WRITE_FOLDER_SYNC)
    plat_warn_folder_unflushed("file", strerror(err ? err : EIO), "[Config] Failed closing settings file '%s'",
                               plat_shown_value(p).c_str());
  last_failure[0] = '\0';
  snprintf(trusted_path, sizeof trusted_path, "%s", p);
  if (strcmp(kept_path, p) == 0) kept_path[0] = '\0';  // a file kept later is named again
  printf("[Config] Saved configuration to '%s'.\n", plat_shown_value(p).c_str());
  return 1;
}
