#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "app/config/config.h"
#include "platform/file_write.h"
#include "test_files.h"
#include "tests/support/settings_text.h"
#include "tests/support/failing_file_ops.h"

namespace {

// Removes this process's temporary folders after the last test.
class TmpCleanup : public testing::Environment {
 public:
  void TearDown() override {
    std::string cmd = "rm -rf '" + tmp_root() + "'";
    if (system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
  }
};
const testing::Environment *const tmp_cleanup = testing::AddGlobalTestEnvironment(new TmpCleanup);

// Loads `text` as a settings file and returns the record.
NativeConfig load_text(const std::string &text, const char *name = "settings.cfg") {
  static std::string dir = fresh_folder("load");
  std::string path = dir + "/" + name;
  write_file(path, text);
  NativeConfig cfg;
  testing::internal::CaptureStdout();
  int r = config_load(&cfg, path.c_str());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(r, 1);
  return cfg;
}

bool same_record(const NativeConfig &a, const NativeConfig &b) { return memcmp(&a, &b, sizeof a) == 0; }

typedef int64_t (*Field)(const NativeConfig &);

struct KeyCase {
  const char *text;  // file content
  Field field;
  int64_t expect;
};

#define F(expr) [](const NativeConfig &c) -> int64_t { return (int64_t)(expr); }

TEST(ConfigReader, EachKeyReadsAndClamps) {
  const KeyCase cases[] = {
      // Plain numbers take anything; a value that is no number reads as 0.
      {"window_width=800", F(c.window_width), 800},
      {"window_width=abc", F(c.window_width), 0},
      {"window_width=-5 ,", F(c.window_width), -5},
      {"window_width=1,2", F(c.window_width), 0},
      {"window_width=99999999999", F(c.window_width), INT32_MAX},
      {"window_height=-99999999999", F(c.window_height), INT32_MIN},
      {"target_fps=0", F(c.target_fps), 0},
      {"audio_freq=4000", F(c.audio_freq), 4000},
      {"engine_mode=3", F(c.engine_mode), 3},
      {"engine_mode=", F(c.engine_mode), 0},
      // Plain flags: any non-zero number is 1, anything else 0.
      {"fullscreen=5", F(c.fullscreen), 1},
      {"fullscreen=-1", F(c.fullscreen), 1},
      {"fullscreen=true", F(c.fullscreen), 0},
      {"vsync=0", F(c.vsync), 0},
      {"vsync=on", F(c.vsync), 0},
      {"skip_intro=2", F(c.skip_intro), 1},
      {"gameplay_bug_fixes=1", F(c.gameplay_bug_fixes), 1},
      // Flags that only a number changes.
      {"ball_shadow=1\nball_shadow=true", F(c.ball_shadow), 1},
      {"player_names=9", F(c.player_names), 1},
      {"color_boost=1", F(c.color_boost), 1},
      {"enhanced_running_animation=0", F(c.enhanced_running_animation), 0},
      {"enhanced_running_animation=7", F(c.enhanced_running_animation), 1},
      {"enhanced_running_animation=-2", F(c.enhanced_running_animation), 0},
      {"enhanced_running_animation=x", F(c.enhanced_running_animation), 1},
      {"ball_outline=1", F(c.ball_outline), 0},
      // Clamped indexes keep their default for a value that is no number.
      {"aspect_ratio=9", F(c.aspect_ratio), 7},
      {"aspect_ratio=-3", F(c.aspect_ratio), 0},
      {"aspect_ratio=2", F(c.aspect_ratio), 2},
      {"aspect_ratio=wide", F(c.aspect_ratio), 7},
      {"internal_res=6", F(c.internal_res), 5},
      {"scaling_filter=4", F(c.scaling_filter), 3},
      {"output_resolution=9", F(c.output_resolution), 4},
      {"overlay_scale=-1", F(c.overlay_scale), 0},
      {"radar_scale=0", F(c.radar_scale), 1},
      {"radar_scale=true", F(c.radar_scale), 1},
      {"hud_scale=9", F(c.hud_scale), 3},
      {"radar_position=5", F(c.radar_position), 4},
      {"radar_opacity=10", F(c.radar_opacity), 25},
      {"radar_opacity=101", F(c.radar_opacity), 100},
      {"radar_opacity=half", F(c.radar_opacity), 75},
      {"match_preset=4", F(c.match_preset), 3},
      {"match_duration=3", F(c.match_duration), 2},
      {"match_difficulty=-1", F(c.match_difficulty), 0},
      {"match_offside=2", F(c.match_offside), 1},
      {"match_extra_time=x", F(c.match_extra_time), 1},
      // Camera: 0..2 kept, anything else 0.
      {"camera_mode=2", F(c.camera_mode), 2},
      {"camera_mode=5", F(c.camera_mode), 0},
      {"camera_mode=-1", F(c.camera_mode), 0},
      {"camera_mode=1\ncamera_mode=far", F(c.camera_mode), 0},
      // Line strength: clamped, then to the nearest multiple of 25.
      {"crt_strength=62", F(c.crt_strength), 50},
      {"crt_strength=63", F(c.crt_strength), 75},
      {"crt_strength=-5", F(c.crt_strength), 0},
      {"crt_strength=12", F(c.crt_strength), 0},
      {"crt_strength=13", F(c.crt_strength), 25},
      {"crt_strength=88", F(c.crt_strength), 100},
      {"crt_strength=400", F(c.crt_strength), 100},
      {"crt_strength=strong", F(c.crt_strength), 100},
      // Volumes are percentages: kept to 0..100.
      {"master_volume=50", F(c.master_volume), 50},
      {"master_volume=150", F(c.master_volume), 100},
      {"master_volume=-10", F(c.master_volume), 0},
      {"music_volume=loud", F(c.music_volume), 0},
      {"sfx_volume=2147483647", F(c.sfx_volume), 100},
      // Keyboard keys: scancodes 0..511, anything else is no key.
      {"key_p1_up=82", F(c.key_p1_up), 82},
      {"key_p1_up=600", F(c.key_p1_up), 0},
      {"key_p1_select=-1", F(c.key_p1_select), 0},
      {"key_p1_a=x", F(c.key_p1_a), 0},
      {"key_p1_r=511", F(c.key_p1_r), 511},
      // Controller records.
      {"player_2_schema=7", F(c.pad[1].schema), 3},
      {"player_4_schema=-1", F(c.pad[3].schema), 0},
      {"player_1_stick_deadzone=40000", F(c.pad[0].stick_deadzone), 30000},
      {"player_1_trigger_deadzone=-5", F(c.pad[0].trigger_deadzone), 0},
      {"player_3_stick_deadzone=x", F(c.pad[2].stick_deadzone), 12000},
      {"player_5_schema=2", F(c.pad[3].schema), 0},
      // Touch controls.
      {"touch_0_x=-5", F(c.touch_x[0]), -1},
      {"touch_10_y=1001", F(c.touch_y[10]), 1000},
      {"touch_4_x=500", F(c.touch_x[4]), 500},
      {"touch_5_x=x", F(c.touch_x[5]), -1},
      {"touch_3_size=10", F(c.touch_size[3]), 50},
      {"touch_3_size=300", F(c.touch_size[3]), 200},
      {"touch_11_size=60", F(c.touch_size[10]), 100},
      // Line forms: blanks, comments, quoted keys, colons, case.
      {"  window_width  =  640  ", F(c.window_width), 640},
      {"#window_width=640", F(c.window_width), 1280},
      {";window_width=640", F(c.window_width), 1280},
      {"\"window_width\": 640,", F(c.window_width), 640},
      {"window_width 640", F(c.window_width), 1280},
      {"Window_Width=640", F(c.window_width), 1280},
      {"=640", F(c.window_width), 1280},
      {"window_width=1\nwindow_width=2", F(c.window_width), 2},
  };
  for (const KeyCase &k : cases) {
    NativeConfig cfg = load_text(std::string(k.text) + "\n");
    EXPECT_EQ(k.field(cfg), k.expect) << k.text;
  }
}

static int save_quiet(const NativeConfig &cfg, const std::string &path, std::string *err = nullptr);

// A value the reader does not take as written is named in one line on
// standard error: the key, the text and what is used, and what follows
// where the program then does otherwise (start-up sets the forced keys; a
// window side of 0 or less opens at 768 x 672 unless output_resolution,
// anywhere in the file, gives the size; the sound device is asked for
// 44,100 Hz outside 8,000..192,000). A negative window side is named too. A
// value taken as it stands, even one with a meaning of its own (a window
// width of 0 opens 768 wide), gets no line; neither does the look a save
// takes at the file it replaces.
TEST(ConfigReader, ValuesNotTakenAsWrittenAreNamed) {
  struct Case {
    const char *text;
    const char *line;  // what standard error gets, "" for nothing
  };
  const Case cases[] = {
      {"{\"ball_shadow\": true}", "[Config] Setting 'ball_shadow': 'true' is not a number; using 0\n"},
      {"{\"radar_scale\": false}", "[Config] Setting 'radar_scale': 'false' is not a number; using 1\n"},
      {"{\"master_volume\": \"40\"}", "[Config] Setting 'master_volume': '\"40\"' is not a number; using 0\n"},
      {"master_volume=abc", "[Config] Setting 'master_volume': 'abc' is not a number; using 0\n"},
      {"master_volume=150", "[Config] Setting 'master_volume': '150' is out of range 0..100; using 100\n"},
      {"match_duration=999", "[Config] Setting 'match_duration': '999' is out of range 0..2; using 2\n"},
      {"radar_opacity=half", "[Config] Setting 'radar_opacity': 'half' is not a number; using 75\n"},
      {"window_width=abc",
       "[Config] Setting 'window_width': 'abc' is not a number; using 0: the window opens 768 wide\n"},
      {"window_height=abc",
       "[Config] Setting 'window_height': 'abc' is not a number; using 0: the window opens 672 high\n"},
      {"window_width=-99999999999",
       "[Config] Setting 'window_width': '-99999999999' is out of range; using -2147483648: the window opens 768 "
       "wide\n"},
      {"window_width=abc\noutput_resolution=2", "[Config] Setting 'window_width': 'abc' is not a number; using 0\n"},
      {"output_resolution=1\nwindow_height=abc\noutput_resolution=0",
       "[Config] Setting 'window_height': 'abc' is not a number; using 0: the window opens 672 high\n"},
      {"window_width=99999999999",
       "[Config] Setting 'window_width': '99999999999' is out of range; using 2147483647\n"},
      {"window_width=-5", "[Config] Setting 'window_width': '-5' is negative; using -5: the window opens 768 wide\n"},
      {"window_height=-1", "[Config] Setting 'window_height': '-1' is negative; using -1: the window opens 672 high\n"},
      {"window_width=-5\noutput_resolution=2", ""},  // the size comes from output_resolution
      {"audio_freq=abc",
       "[Config] Setting 'audio_freq': 'abc' is not a number; using 0: the sound device is asked for 44100 Hz\n"},
      {"audio_freq=99999999999",
       "[Config] Setting 'audio_freq': '99999999999' is out of range; using 2147483647: the sound device is asked "
       "for 44100 Hz\n"},
      // A whole number is kept, but outside the rates the device is asked
      // for it is named too.
      {"audio_freq=1000",
       "[Config] Setting 'audio_freq': '1000' is not a rate of 8000..192000 Hz; using 1000: the sound device is "
       "asked for 44100 Hz\n"},
      {"audio_freq=-5",
       "[Config] Setting 'audio_freq': '-5' is not a rate of 8000..192000 Hz; using -5: the sound device is asked "
       "for 44100 Hz\n"},
      {"audio_freq=99999999",
       "[Config] Setting 'audio_freq': '99999999' is not a rate of 8000..192000 Hz; using 99999999: the sound "
       "device is asked for 44100 Hz\n"},
      {"audio_freq=192001",
       "[Config] Setting 'audio_freq': '192001' is not a rate of 8000..192000 Hz; using 192001: the sound device "
       "is asked for 44100 Hz\n"},
      {"enhanced_running_animation=-3",
       "[Config] Setting 'enhanced_running_animation': '-3' is not 0 or 1; using 0; start-up sets 1\n"},
      {"aspect_ratio=-1", "[Config] Setting 'aspect_ratio': '-1' is out of range 0..7; using 0; start-up sets 7\n"},
      {"aspect_ratio=9", "[Config] Setting 'aspect_ratio': '9' is out of range 0..7; using 7\n"},
      {"scaling_filter=5", "[Config] Setting 'scaling_filter': '5' is out of range 0..3; using 3; start-up sets 0\n"},
      {"true_widescreen=abc", "[Config] Setting 'true_widescreen': 'abc' is not a number; using 0; start-up sets 1\n"},
      {"widescreen_menus=yes",
       "[Config] Setting 'widescreen_menus': 'yes' is not a number; using 0; start-up sets 1\n"},
      {"color_boost=2", "[Config] Setting 'color_boost': '2' is not 0 or 1; using 1; start-up sets 0\n"},
      {"fullscreen=2", "[Config] Setting 'fullscreen': '2' is not 0 or 1; using 1\n"},
      {"crt_strength=63", "[Config] Setting 'crt_strength': '63' is not one of 0, 25, 50, 75 and 100; using 75\n"},
      {"camera_mode=5", "[Config] Setting 'camera_mode': '5' is not 0, 1 or 2; using 0\n"},
      {"ball_outline=1", "[Config] Setting 'ball_outline': '1' is not 0 (it is always off); using 0\n"},
      {"touch_0_x=-5", "[Config] Setting 'touch_0_x': '-5' is out of range -1..1000; using -1\n"},
      {"key_p1_up=600", "[Config] Setting 'key_p1_up': '600' is not a key's scancode (0..511); using 0\n"},
      {"player_1_bind_0=-1",
       "[Config] Setting 'player_1_bind_0': '-1' is not a binding; using the default of the player's schema\n"},
      {"player_1_bind_0=274877906944",
       "[Config] Setting 'player_1_bind_0': '274877906944' holds bits of no input; using 0\n"},
      {"master_volume=abc\nmatch_duration=9",
       "[Config] Setting 'master_volume': 'abc' is not a number; using 0\n"
       "[Config] Setting 'match_duration': '9' is out of range 0..2; using 2\n"},
      // Taken as written.
      {"window_width=0", ""},
      {"audio_freq=8000", ""},
      {"audio_freq=192000", ""},
      {"fullscreen=1", ""},
      {"{\"master_volume\": 40,\n\"match_duration\": 2}", ""},
      {"crt_strength=50,", ""},
      {"camera_mode=2", ""},
      {"touch_0_x=-1", ""},
      {"player_1_bind_0=2048", ""},
      {"rom_path=\"C:\\\\x.sfc\",", ""},
      {"future_key=abc\nvsync=1", ""},
  };
  const std::string dir = fresh_folder("value_lines");
  for (const Case &c : cases) {
    const std::string path = dir + "/s.cfg";
    write_file(path, std::string("# ZOLT Native configuration\n") + c.text + "\n");
    NativeConfig cfg;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = config_load(&cfg, path.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded, 1) << c.text;
    EXPECT_EQ(err, c.line) << c.text;
    std::string save_err;
    EXPECT_EQ(save_quiet(cfg, path, &save_err), 1) << c.text;
    EXPECT_EQ(save_err, "") << c.text;
  }
}

TEST(ConfigReader, BindingsReadMaskedOrKeepSchemaDefault) {
  struct Case {
    const char *text;
    int player, bind;
    uint64_t expect;
  };
  const Case cases[] = {
      {"player_1_bind_0=-1", 0, 0, 0x1},
      {"player_1_bind_0= -1", 0, 0, 0x1},
      {"player_1_bind_0=abc", 0, 0, 0x1},
      {"player_1_bind_0=4294967296", 0, 0, PAD_IN_STICK_UP},
      {"player_1_bind_0=274877906944", 0, 0, 0},  // bit 38: nothing bindable left
      {"player_1_bind_0=18446744073709551616", 0, 0, 0x1},
      {"player_1_bind_3=8 ,", 0, 3, 8},
      {"player_1_bind_3=8,,", 0, 3, 0x40},
      {"player_2_bind_11=32", 1, 11, 0},  // Guide is never bindable
      {"player_4_bind_1=18446744073709551615", 3, 1, 0x3F001FFFDF},
      {"player_1_bind_12=1", 0, 11, 0x1000000400},
  };
  for (const Case &c : cases) {
    NativeConfig cfg = load_text(std::string(c.text) + "\n");
    EXPECT_EQ(cfg.pad[c.player].bind[c.bind], c.expect) << c.text;
  }
}

TEST(ConfigReader, UnreadBindingsComeFromTheFinalSchema) {
  NativeConfig vrx = load_text("player_1_schema=2\n");
  for (int b = 0; b < PAD_BIND_COUNT; b++) EXPECT_EQ(vrx.pad[0].bind[b], config_schema_binding(2, b)) << b;
  EXPECT_EQ(vrx.pad[0].bind[1], PAD_IN_B | PAD_IN_RIGHT_SHOULDER | PAD_IN_RIGHT_TRIGGER);
  EXPECT_EQ(vrx.pad[0].bind[8], PAD_IN_X);

  // The binding line may come before the schema line.
  NativeConfig mixed = load_text("player_1_bind_8=8\nplayer_1_schema=2\n");
  EXPECT_EQ(mixed.pad[0].bind[8], 8u);
  for (int b = 0; b < PAD_BIND_COUNT; b++) {
    if (b == 8) continue;
    EXPECT_EQ(mixed.pad[0].bind[b], config_schema_binding(2, b)) << b;
  }
  EXPECT_EQ(mixed.pad[1].bind[8], PAD_IN_B);  // other players untouched

  // CUSTOM without bindings falls back to CLASSIC.
  NativeConfig custom = load_text("player_3_schema=3\n");
  EXPECT_EQ(custom.pad[2].schema, 3);
  for (int b = 0; b < PAD_BIND_COUNT; b++) EXPECT_EQ(custom.pad[2].bind[b], config_schema_binding(0, b));
}

TEST(ConfigReader, TextValues) {
  struct Case {
    const char *line;
    const char *rom_path;
  };
  const Case cases[] = {
      {"rom_path=\"C:\\\\roms\\\\game.sfc\",", "C:\\roms\\game.sfc"},
      {"rom_path=C:\\\\roms\\\\game.sfc", "C:\\\\roms\\\\game.sfc"},
      {"rom_path=  /games/a b.sfc , , ", "/games/a b.sfc"},
      {"rom_path=\"/games/x.sfc", "\"/games/x.sfc"},
      {"rom_path=\"", "\""},
      {"rom_path=\"a\\nb\\tc\\qd\"", "a\nb\tcqd"},
      {"rom_path=\"\"", ""},
      {"rom_path=", ""},
      {"\"rom_path\": \"/x/y.smc\",", "/x/y.smc"},
  };
  for (const Case &c : cases) {
    NativeConfig cfg = load_text(std::string(c.line) + "\n");
    EXPECT_STREQ(cfg.rom_path, c.rom_path) << c.line;
  }
}

TEST(ConfigReader, PackListsAndTheirOldKeys) {
  NativeConfig cfg = load_text("active_mod_pack=\"alpha|beta\",\nhd_texture_pack=logos\n");
  EXPECT_STREQ(cfg.active_mod_packs, "alpha|beta");
  EXPECT_STREQ(cfg.hd_texture_packs, "logos");

  NativeConfig long_list = load_text("active_mod_packs=" + std::string(700, 'm') + "\n");
  EXPECT_EQ(strlen(long_list.active_mod_packs), 511u);

  NativeConfig defaults = load_text("\n");
  EXPECT_STREQ(defaults.active_mod_packs, "");
  EXPECT_STREQ(defaults.hd_texture_packs, "title_screen_hd");
  EXPECT_STREQ(defaults.mods_dir, "mods");
}

TEST(ConfigReader, OverlongLineIsNotReadAsASecondLine) {
  // The tail of an over-long line must not count as a line of its own: the
  // line buffer holds 4,095 characters and fills up right before
  // "fullscreen=1".
  std::string line = "rom_path=" + std::string(4095 - 9, 'p');
  NativeConfig cfg = load_text(line + "fullscreen=1\nvsync=0\n");
  EXPECT_EQ(cfg.fullscreen, 0);
  EXPECT_EQ(cfg.vsync, 0);
  EXPECT_EQ(strlen(cfg.rom_path), 1023u);
}

TEST(ConfigReader, NulByteAndMissingFinalNewline) {
  NativeConfig cfg = load_text(std::string("rom_path=a\0b\nfullscreen=1\nvsync=0", 33));
  EXPECT_STREQ(cfg.rom_path, "a");
  EXPECT_EQ(cfg.fullscreen, 1);
  EXPECT_EQ(cfg.vsync, 0);
}

TEST(ConfigReader, JsonAndKeyValueFormsGiveTheSameRecord) {
  const char *kv =
      "# written by hand\n"
      "rom_path=C:\\roms\\game.sfc\n"
      "window_width=1600\n"
      "fullscreen=1\n"
      "radar_opacity=40\n"
      "crt_strength=63\n"
      "active_mod_packs=alpha|beta\n"
      "player_2_schema=1\n"
      "player_2_bind_4=2048\n"
      "touch_7_size=150\n";
  const char *json =
      "{\n"
      "  \"rom_path\": \"C:\\\\roms\\\\game.sfc\",\n"
      "  \"window_width\": 1600,\n"
      "  \"fullscreen\": 1,\n"
      "  \"radar_opacity\": 40,\n"
      "  \"crt_strength\": 63,\n"
      "  \"active_mod_packs\": \"alpha|beta\",\n"
      "  \"player_2_schema\": 1,\n"
      "  \"player_2_bind_4\": 2048,\n"
      "  \"touch_7_size\": 150\n"
      "}\n";
  NativeConfig a = load_text(kv, "zolt_native.cfg");
  NativeConfig b = load_text(json, "zolt_config.json");
  EXPECT_TRUE(same_record(a, b));
  EXPECT_STREQ(b.rom_path, "C:\\roms\\game.sfc");
  EXPECT_EQ(b.crt_strength, 75);
  EXPECT_EQ(b.pad[1].bind[4], 2048u);
  EXPECT_EQ(b.pad[1].bind[1], config_schema_binding(1, 1));
  // The same object on one line, and with members sharing lines.
  std::string one_line = "{";
  for (const char *m : {"\"rom_path\": \"C:\\\\roms\\\\game.sfc\"", "\"window_width\": 1600", "\"fullscreen\": 1",
                        "\"radar_opacity\": 40", "\"crt_strength\": 63", "\"active_mod_packs\": \"alpha|beta\"",
                        "\"player_2_schema\": 1", "\"player_2_bind_4\": 2048", "\"touch_7_size\": 150"})
    one_line += std::string(one_line.size() > 1 ? ", " : "") + m;
  one_line += "}";
  EXPECT_TRUE(same_record(a, load_text(one_line, "one_line.json"))) << one_line;
  EXPECT_TRUE(same_record(a, load_text(one_line + "\n", "one_line_nl.json")));
  const char *shared =
      "{\"rom_path\": \"C:\\\\roms\\\\game.sfc\", \"window_width\": 1600,\n"
      "  \"fullscreen\": 1, \"radar_opacity\": 40, \"crt_strength\": 63,\n"
      "  \"active_mod_packs\": \"alpha|beta\", \"player_2_schema\": 1, \"player_2_bind_4\": 2048,\n"
      "  \"touch_7_size\": 150}\n";
  EXPECT_TRUE(same_record(a, load_text(shared, "shared.json")));
}

// A settings file written as a one-line JSON object: its values are in force
// and the settings written back keep them. Commas, braces and quotes inside
// a text value stay in the value.
TEST(ConfigReader, OneLineJsonIsReadAndSurvivesTheRewrite) {
  const std::string dir = fresh_folder("one_line_json");
  const std::string path = dir + "/zolt_native.cfg";
  write_file(path,
             "{\"master_volume\": 40, \"scanlines\": 1, \"mods_dir\": \"my, {odd} \\\"mods\\\"\", \"radar_scale\": 9}");
  NativeConfig cfg;
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_load(&cfg, path.c_str()), 1);
  EXPECT_EQ(config_save(&cfg, path.c_str()), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(cfg.master_volume, 40);
  EXPECT_EQ(cfg.scanlines, 1);
  EXPECT_EQ(cfg.radar_scale, 3);  // the same clamp as the key=value form
  EXPECT_STREQ(cfg.mods_dir, "my, {odd} \"mods\"");
  NativeConfig again;
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_load(&again, path.c_str()), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(same_record(cfg, again));
  const std::string text = read_file(path);
  EXPECT_NE(text.find("\nmaster_volume=40\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nscanlines=1\n"), std::string::npos) << text;
}

TEST(ConfigReader, MissingFileGivesDefaultsAndSaysSo) {
  std::string dir = fresh_folder("missing");
  std::string path = dir + "/none.cfg";
  NativeConfig cfg, defaults;
  memset(&cfg, 0xAB, sizeof cfg);
  config_defaults(&defaults);
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_load(&cfg, path.c_str()), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "[Config] No configuration file found at '" + path + "', using defaults.\n");
  EXPECT_TRUE(same_record(cfg, defaults));
}

TEST(ConfigForced, ForcedValuesWinOverTheFileAndAreSaved) {
  NativeConfig cfg = load_text(
      "aspect_ratio=2\ntrue_widescreen=0\nwidescreen_menus=0\nscaling_filter=2\n"
      "enhanced_running_animation=0\ncamera_mode=1\ncolor_boost=1\nhd_texture_packs=other\n");
  EXPECT_EQ(cfg.aspect_ratio, 2);
  config_force_graphics(&cfg);
  EXPECT_EQ(cfg.aspect_ratio, 7);
  EXPECT_EQ(cfg.true_widescreen, 1);
  EXPECT_EQ(cfg.widescreen_menus, 1);
  EXPECT_EQ(cfg.scaling_filter, 0);
  EXPECT_EQ(cfg.enhanced_running_animation, 1);
  EXPECT_EQ(cfg.camera_mode, 0);
  EXPECT_EQ(cfg.color_boost, 0);
  EXPECT_STREQ(cfg.hd_texture_packs, "title_screen_hd");

  std::string path = fresh_folder("forced") + "/s.cfg";
  testing::internal::CaptureStdout();
  ASSERT_EQ(config_save(&cfg, path.c_str()), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(read_file(path).find("\naspect_ratio=7\n"), std::string::npos);
}

// ---- Writer ---------------------------------------------------------------------

std::string save_text(const NativeConfig &cfg, const char *name = "w") {
  std::string path = fresh_folder(std::string("save_") + name) + "/s.cfg";
  testing::internal::CaptureStdout();
  int r = config_save(&cfg, path.c_str());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(r, 1);
  EXPECT_EQ(out, "[Config] Saved configuration to '" + path + "'.\n");
  return read_file(path);
}

TEST(ConfigWriter, DefaultsInTheFixedOrder) {
  NativeConfig cfg;
  config_defaults(&cfg);
  std::string expect =
      "# ZOLT Native configuration\n"
      "# ROM files are not distributed with this project. Select or provide your own valid cartridge dump.\n"
      "rom_path=\nmods_dir=mods\nwindow_width=1280\nwindow_height=720\nfullscreen=0\nvsync=1\n"
      "target_fps=60\ninteger_scaling=0\nscanlines=0\naspect_ratio=7\ninternal_res=3\nscaling_filter=0\n"
      "true_widescreen=1\nwidescreen_menus=1\ncamera_mode=0\noutput_resolution=0\noverlay_scale=0\n"
      "ball_outline=0\ncolor_boost=0\ncrt_strength=100\nball_shadow=0\nplayer_markers=0\nplayer_names=0\n"
      "enhanced_running_animation=1\nradar_scale=1\nhud_scale=1\nradar_position=0\nradar_opacity=75\n"
      "audio_freq=48000\nmaster_volume=100\nmusic_volume=100\nsfx_volume=100\nengine_mode=1\n"
      "skip_intro=0\nfast_menus=0\ndebug_unhooked_code=0\ngameplay_goalkeeper_ai=0\n"
      "gameplay_player_ai=0\ngameplay_bug_fixes=0\nmatch_preset=0\nmatch_duration=1\n"
      "match_difficulty=2\nmatch_offside=0\nmatch_fouls=0\nmatch_cards=0\nmatch_extra_time=1\n"
      "active_mod_packs=\nhd_texture_packs=title_screen_hd\n"
      "key_p1_up=26\nkey_p1_down=22\nkey_p1_left=4\nkey_p1_right=7\nkey_p1_a=27\nkey_p1_b=29\n"
      "key_p1_x=25\nkey_p1_y=6\nkey_p1_l=20\nkey_p1_r=8\nkey_p1_start=40\nkey_p1_select=44\n";
  const char *binds[12] = {"1",           "137438953476", "16", "64", "4294969344", "8589938688",
                           "17179877376", "34359754752",  "2",  "8",  "512",        "68719477760"};
  for (int p = 1; p <= 4; p++) {
    expect += "player_" + std::to_string(p) + "_schema=0\n";
    expect += "player_" + std::to_string(p) + "_stick_deadzone=12000\n";
    expect += "player_" + std::to_string(p) + "_trigger_deadzone=12000\n";
    for (int b = 0; b < 12; b++)
      expect += "player_" + std::to_string(p) + "_bind_" + std::to_string(b) + "=" + binds[b] + "\n";
  }
  for (int t = 0; t <= 10; t++) {
    std::string d = std::to_string(t);
    expect += "touch_" + d + "_x=-1\ntouch_" + d + "_y=-1\ntouch_" + d + "_size=100\n";
  }
  EXPECT_EQ(save_text(cfg), expect);
}

TEST(ConfigWriter, ClampsOnTheWayOutWithoutChangingTheRecord) {
  NativeConfig cfg;
  config_defaults(&cfg);
  cfg.output_resolution = 9;
  cfg.overlay_scale = -2;
  cfg.radar_position = 7;
  cfg.crt_strength = 63;
  cfg.radar_scale = 0;
  cfg.hud_scale = 5;
  cfg.radar_opacity = 5;
  cfg.pad[2].schema = 9;
  cfg.pad[0].stick_deadzone = 50000;
  cfg.pad[3].trigger_deadzone = -1;
  cfg.pad[1].bind[0] = ~0ull;
  cfg.touch_x[0] = -20;
  cfg.touch_y[1] = 2000;
  cfg.touch_size[2] = 10;
  cfg.ball_outline = 1;
  NativeConfig before = cfg;
  std::string text = save_text(cfg);
  EXPECT_TRUE(same_record(cfg, before));
  const char *lines[] = {
      "\noutput_resolution=4\n",
      "\noverlay_scale=0\n",
      "\nradar_position=4\n",
      "\ncrt_strength=75\n",
      "\nradar_scale=1\n",
      "\nhud_scale=3\n",
      "\nradar_opacity=25\n",
      "\nplayer_3_schema=3\n",
      "\nplayer_1_stick_deadzone=30000\n",
      "\nplayer_4_trigger_deadzone=0\n",
      "\nplayer_2_bind_0=270585036767\n",
      "\ntouch_0_x=-1\n",
      "\ntouch_1_y=1000\n",
      "\ntouch_2_size=50\n",
      "\nball_outline=0\n",
  };
  for (const char *l : lines) EXPECT_NE(text.find(l), std::string::npos) << l;
}

TEST(ConfigWriter, PlainTextIsWrittenAsItIs) {
  NativeConfig cfg;
  config_defaults(&cfg);
  snprintf(cfg.rom_path, sizeof cfg.rom_path, "%s", "C:\\roms\\Strikerion (USA).sfc");
  snprintf(cfg.mods_dir, sizeof cfg.mods_dir, "%s", "\"half/quoted");
  snprintf(cfg.active_mod_packs, sizeof cfg.active_mod_packs, "%s", "a,b|c=d");
  std::string text = save_text(cfg);
  EXPECT_NE(text.find("\nrom_path=C:\\roms\\Strikerion (USA).sfc\n"), std::string::npos);
  EXPECT_NE(text.find("\nmods_dir=\"half/quoted\n"), std::string::npos);
  EXPECT_NE(text.find("\nactive_mod_packs=a,b|c=d\n"), std::string::npos);
}

TEST(ConfigWriter, HostileTextRoundTripsWithoutInjectingSettings) {
  std::string long_backslashes(1023, '\\');
  std::string long_newline = std::string(1000, 'x') + "\nfullscreen=1\n";
  const std::string values[] = {
      "game.sfc\nfullscreen=1",
      "game.sfc\r\nvsync=0",
      "\"quoted\"",
      "\"\"",
      " leading blank",
      "trailing blank ",
      "\ttab first",
      "ends with comma,",
      "ends with commas ,,",
      "back\\slash\"and quote\"",
      "x\\",
      "\"x\\",
      "mid\ttab",
      "\n",
      long_backslashes,
      long_newline,
  };
  for (const std::string &v : values) {
    NativeConfig cfg;
    config_defaults(&cfg);
    snprintf(cfg.rom_path, sizeof cfg.rom_path, "%s", v.c_str());
    snprintf(cfg.mods_dir, sizeof cfg.mods_dir, "%s", v.c_str());
    snprintf(cfg.active_mod_packs, sizeof cfg.active_mod_packs, "%s", v.c_str());
    snprintf(cfg.hd_texture_packs, sizeof cfg.hd_texture_packs, "%s", v.c_str());
    std::string path = fresh_folder("hostile") + "/s.cfg";
    testing::internal::CaptureStdout();
    ASSERT_EQ(config_save(&cfg, path.c_str()), 1);
    NativeConfig back;
    EXPECT_EQ(config_load(&back, path.c_str()), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(same_record(cfg, back)) << "value: [" << v << "]\nfile:\n" << read_file(path);
    EXPECT_EQ(back.fullscreen, 0);
    EXPECT_EQ(back.vsync, 1);
  }
}

// A path with a control character other than a newline or a tab (an
// escape sequence in a cartridge's name, say) is written escaped, so the
// file stays text: it reads back the same and the next save replaces it,
// where a raw control character made it a file of binary data that the
// program never writes over.
TEST(ConfigWriter, ControlCharactersInAPathLeaveTheFileOneItWritesAgain) {
  const std::string values[] = {"t\x1b[31m.sfc", "a\x01b", "del\x7f", "cr\rmid", "f\fv\v", "\x1f"};
  for (const std::string &v : values) {
    NativeConfig cfg;
    config_defaults(&cfg);
    snprintf(cfg.rom_path, sizeof cfg.rom_path, "%s", v.c_str());
    const std::string path = fresh_folder("control_path") + "/s.cfg";
    testing::internal::CaptureStdout();
    ASSERT_EQ(config_save(&cfg, path.c_str()), 1);
    NativeConfig back;
    EXPECT_EQ(config_load(&back, path.c_str()), 1);
    cfg.window_width = 1000;
    const int again = config_save(&cfg, path.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(back.rom_path, v.c_str()) << read_file(path);
    EXPECT_EQ(again, 1) << "value: [" << v << "]\nfile:\n" << read_file(path);
    for (const char c : read_file(path)) EXPECT_FALSE((unsigned char)c < 0x20 && c != '\n') << (int)c;
  }
}

TEST(ConfigWriter, EveryNumberRoundTrips) {
  NativeConfig cfg;
  config_defaults(&cfg);
  cfg.window_width = -7;
  cfg.window_height = INT32_MAX;
  cfg.fullscreen = 1;
  cfg.vsync = 0;
  cfg.target_fps = INT32_MIN;
  cfg.aspect_ratio = 3;
  cfg.internal_res = 5;
  cfg.scaling_filter = 2;
  cfg.camera_mode = 2;
  cfg.output_resolution = 4;
  cfg.overlay_scale = 3;
  cfg.color_boost = 1;
  cfg.crt_strength = 25;
  cfg.player_markers = 1;
  cfg.enhanced_running_animation = 0;
  cfg.radar_scale = 3;
  cfg.radar_position = 3;
  cfg.radar_opacity = 99;
  cfg.audio_freq = 32000;
  cfg.master_volume = 0;
  cfg.sfx_volume = 55;
  cfg.engine_mode = 0;
  cfg.fast_menus = 1;
  cfg.gameplay_player_ai = 1;
  cfg.match_preset = 3;
  cfg.match_difficulty = 4;
  cfg.match_cards = 1;
  cfg.key_p1_start = 88;
  cfg.key_p1_select = 0;
  config_set_player_schema(&cfg, 3, 1);
  cfg.pad[3].stick_deadzone = 0;
  cfg.pad[2].schema = 3;
  cfg.pad[2].bind[5] = PAD_IN_PADDLE4 | PAD_IN_STICK_RIGHT;
  cfg.pad[2].bind[6] = 0;
  cfg.touch_x[10] = 1000;
  cfg.touch_y[0] = 0;
  cfg.touch_size[5] = 200;
  std::string path = fresh_folder("numbers") + "/s.cfg";
  testing::internal::CaptureStdout();
  ASSERT_EQ(config_save(&cfg, path.c_str()), 1);
  NativeConfig back;
  config_load(&back, path.c_str());
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(same_record(cfg, back)) << read_file(path);
}

TEST(ConfigWriter, ReplacesTheOldFileAndLeavesNoTemporary) {
  std::string dir = fresh_folder("replace");
  std::string path = dir + "/s.cfg";
  write_file(path, "# ZOLT Native configuration\nwindow_width=999\n");
  NativeConfig cfg;
  config_defaults(&cfg);
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_save(&cfg, path.c_str()), 1);
  testing::internal::GetCapturedStdout();
  const std::string text = read_file(path);
  EXPECT_EQ(text.substr(0, 28), "# ZOLT Native configuration\n");
  EXPECT_NE(text.find("\nwindow_width=1280\n"), std::string::npos);
  EXPECT_EQ(text.find("window_width=999"), std::string::npos);
  EXPECT_FALSE(plat_file_exists((path + ".tmp").c_str()));
}

TEST(ConfigWriter, FailuresReturnZeroAndKeepTheOldFile) {
  NativeConfig cfg;
  config_defaults(&cfg);
  EXPECT_EQ(config_save(nullptr, "x.cfg"), 0);

  std::string dir = fresh_folder("fail");
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_save(&cfg, (dir + "/no/such/folder/s.cfg").c_str()), 0);
  // The target is a folder: the temporary file is written but cannot replace it.
  EXPECT_TRUE(plat_mkdir((dir + "/isdir").c_str()));
  EXPECT_EQ(config_save(&cfg, (dir + "/isdir").c_str()), 0);
  EXPECT_FALSE(plat_file_exists((dir + "/isdir.tmp").c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // A write that fails half-way (file size limit) must not replace the old file.
  std::string path = dir + "/s.cfg";
  write_file(path, "window_width=999\n");
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStdout();
  int r = config_save(&cfg, path.c_str());
  std::string out = testing::internal::GetCapturedStdout();
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(read_file(path), "window_width=999\n");
  EXPECT_FALSE(plat_file_exists((path + ".tmp").c_str()));
}

// Saves with the output captured; returns config_save's result.
static int save_quiet(const NativeConfig &cfg, const std::string &path, std::string *err) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int r = config_save(&cfg, path.c_str());
  testing::internal::GetCapturedStdout();
  std::string e = testing::internal::GetCapturedStderr();
  if (err) *err = e;
  return r;
}

// A folder whose flush fails after the settings were put in place: they are
// saved (whole at their name), and a line says the folder was not flushed,
// as the coverage manifest's does.
TEST(ConfigWriter, SettingsWhoseFolderIsNotFlushedAreSavedWithALine) {
  const std::string dir = fresh_folder("folder_not_flushed");
  const std::string path = dir + "/zolt_native.cfg";
  NativeConfig cfg;
  config_defaults(&cfg);
  cfg.master_volume = 37;
  PlatFileOps ops = *plat_system_file_ops();
  ops.fsync = folder_flush_fails;
  plat_set_file_ops(&ops);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int r = config_save(&cfg, path.c_str());
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  plat_set_file_ops(nullptr);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(err, "[Config] Failed closing settings file '" + path +
                     "' (the file was written whole; its folder was not flushed: Input/output error)\n");
  EXPECT_EQ(out, "[Config] Saved configuration to '" + path + "'.\n");
  EXPECT_NE(read_file(path).find("master_volume=37\n"), std::string::npos);
}

// The settings are written through a temporary file of their own: a link
// planted at the name an older writer used ("<cfg>.tmp") is not followed; a
// settings path that is a link is written through it; the file keeps its
// mode; a read-only file is left as it is, with a message.
TEST(ConfigWriter, LinksAndModesAreRespected) {
  std::string dir = fresh_folder("links");
  NativeConfig cfg;
  config_defaults(&cfg);
  cfg.window_width = 640;
  std::string path = dir + "/s.cfg", victim = dir + "/victim";
  write_file(victim, "keep me");
  ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
  EXPECT_EQ(save_quiet(cfg, path), 1);
  EXPECT_EQ(read_file(victim), "keep me");
  EXPECT_NE(read_file(path).find("window_width=640\n"), std::string::npos);

  std::string real = dir + "/real.cfg", link = dir + "/link.cfg";
  write_file(real, "window_width=1\n");
  chmod(real.c_str(), 0640);
  ASSERT_EQ(symlink("real.cfg", link.c_str()), 0);
  EXPECT_EQ(save_quiet(cfg, link), 1);
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(read_file(real).find("window_width=640\n"), std::string::npos);
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  std::string ro = dir + "/ro.cfg";
  write_file(ro, "window_width=2\n");
  chmod(ro.c_str(), 0444);
  std::string err;
  EXPECT_EQ(save_quiet(cfg, ro, &err), 0);
  EXPECT_NE(err.find("read-only"), std::string::npos) << err;
  EXPECT_EQ(read_file(ro), "window_width=2\n");
  ASSERT_EQ(stat(ro.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// A file that does not read as settings (a cartridge image given to
// --config by mistake, a document, a file of notes with comments only) is
// never replaced; a settings file, an empty one or one of nothing but blank
// lines and braces is.
TEST(ConfigWriter, AFileThatIsNotSettingsIsKept) {
  std::string dir = fresh_folder("foreign");
  NativeConfig cfg;
  config_defaults(&cfg);
  std::string cart(65536, '\0');
  for (size_t i = 0; i < cart.size(); i++) cart[i] = (char)(i * 7 + 3);
  struct Case {
    const char *name;
    std::string content;
    bool replaced;
  };
  const Case cases[] = {
      {"cartridge", cart, false},
      {"text without a setting", "Dear diary,\ntoday: nothing = much\n", false},
      {"binary with a setting", std::string("vsync=1\n\x01\x02\x00\xff", 12), false},
      {"too large", std::string(2 << 20, '#'), false},
      {"settings", "# mine\nwindow_width=800\n", true},
      {"json settings", "{\n  \"vsync\": 0\n}\n", true},
      {"comments only", "# nothing yet\n\n", false},
      {"semicolon notes", "; shopping\n;  milk = 2\n", false},
      {"settings, no header", "# notes\nvsync=0\n", true},
      {"blank lines and braces", "\n  \n{\n}\n", true},
      {"empty", "", true},
  };
  for (const Case &c : cases) {
    std::string path = dir + "/" + c.name + ".cfg";
    write_file(path, c.content);
    std::string err;
    EXPECT_EQ(save_quiet(cfg, path, &err), c.replaced ? 1 : 0) << c.name;
    if (c.replaced) {
      EXPECT_EQ(read_file(path).substr(0, 28), "# ZOLT Native configuration\n") << c.name;
    } else {
      EXPECT_TRUE(read_file(path) == c.content) << c.name;
      EXPECT_NE(err.find("not a settings file"), std::string::npos) << c.name << ": " << err;
      // Said once, not on every later save.
      EXPECT_EQ(save_quiet(cfg, path, &err), 0) << c.name;
      EXPECT_EQ(err, "") << c.name;
    }
  }
}

// Another program's file given to --config holds one key this program knows
// among lines it does not: it is read, said once to be kept, with the first
// thing that made it so, and survives every save byte for byte. A file this
// program wrote is still updated, even with an unknown line or two (a key of
// a newer version) in it.
TEST(ConfigWriter, AForeignFileWithOneKnownKeyIsReadButNeverWritten) {
  std::string dir = fresh_folder("foreign_key");
  struct Case {
    const char *name;
    std::string content;
    bool ours;
    const char *reason;  // how the line that keeps it ends
  };
  std::string big_without_header;
  while (big_without_header.size() <= (1u << 20)) big_without_header += "vsync=1\n";
  const Case cases[] = {
      {"mpv.conf", "profile=gpu-hq\nfullscreen=yes\nvolume=50\n", false, "line 1, 'profile', is not a setting"},
      {"t1.cfg", "master_volume=50\nmaster_volum=70\n", false, "line 2, 'master_volum', is not a setting"},
      {"notes", "# to do\n#  - buy a pad\n", false, "it holds no setting"},
      {"two of three unknown, a header line", "# ZOLT Native configuration\nvsync=1\nfoo=1\nbar=2\n", false,
       "line 3, 'foo', is not a setting"},
      {"hand-written, one unknown line", "fullscreen=1\nwindow_size=big\n", false,
       "line 2, 'window_size', is not a setting"},
      {"a line without a key", "vsync=1\n\n  hello, world  \n", false, "line 3, 'hello, world', is not a setting"},
      {"a json member", "{\"vsync\": 1,\n \"fullscreen\": 0, \"volume\": 50}\n", false,
       "line 2, 'volume', is not a setting"},
      {"binary after a setting", std::string("vsync=1\nfoo\x01=2\n", 15), false, "it holds binary data"},
      {"binary before an unknown key", std::string("#\x02\nfoo=2\nvsync=1\n", 17), false, "it holds binary data"},
      {"large, no header", big_without_header, false, "it is longer than 1 MiB"},
      {"written here", "", true, ""},
      {"written here, a newer key", "", true, ""},
  };
  for (const Case &c : cases) {
    std::string path = dir + "/" + c.name;
    std::string content = c.content;
    if (c.ours) {
      NativeConfig cfg;
      config_defaults(&cfg);
      ASSERT_EQ(save_quiet(cfg, path), 1) << c.name;
      content = read_file(path);
      if (strstr(c.name, "newer")) content += "future_key=3\n";
    }
    write_file(path, content);
    NativeConfig cfg;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    config_load(&cfg, path.c_str());
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    cfg.window_width = 1111;
    std::string save_err;
    EXPECT_EQ(save_quiet(cfg, path, &save_err), c.ours ? 1 : 0) << c.name;
    EXPECT_EQ(save_quiet(cfg, path, &save_err), c.ours ? 1 : 0) << c.name;
    if (c.ours) {
      EXPECT_NE(read_file(path).find("window_width=1111\n"), std::string::npos) << c.name;
      if (strstr(c.name, "newer")) {
        EXPECT_NE(read_file(path).find("\nfuture_key=3\n"), std::string::npos);
      }
      EXPECT_EQ(err, "") << c.name;
    } else {
      EXPECT_TRUE(read_file(path) == content) << c.name;
      const std::string value_line =
          strcmp(c.name, "mpv.conf") == 0 ? "[Config] Setting 'fullscreen': 'yes' is not a number; using 0\n" : "";
      EXPECT_EQ(err, value_line + "[Config] '" + path +
                         "' was not written by this program: its settings are read, but it is never overwritten (" +
                         c.reason + ").\n")
          << c.name;
      EXPECT_EQ(save_err, "") << c.name;
    }
  }
}

// Rewriting a settings file keeps what it held besides the settings: after
// the header and the settings in their order come its comment lines (not
// the header's) and its lines of keys this build does not know (a newer
// build's), byte for byte, each as often as it stood and in the order of
// the file. A key this build knows, the two old pack keys included, is
// written only as a setting. The file written reads the same and is written
// again unchanged.
TEST(ConfigWriter, CommentsAndUnknownKeysSurviveARewrite) {
  struct Case {
    const char *name;
    const char *content;
    const char *kept;  // what follows the last setting
  };
  const Case cases[] = {
      {"newer build's file",
       "# ZOLT Native configuration\n"
       "# ROM files are not distributed with this project. Select or provide your own valid cartridge dump.\n"
       "# my notes\n"
       "window_width=800\n"
       "vsync=1\n"
       "fullscreen=0\n"
       "scanlines=0\n"
       "future_key=5\n"
       "; the pads\n"
       "active_mod_pack=alpha\n"
       "hd_texture_pack=beta\n"
       "future_key=5\n"
       "# my notes\n"
       "  # indented   \n"
       "future_key=6\n"
       "newer: yes\n"
       "Vsync=1\n",
       "# my notes\nfuture_key=5\n; the pads\nfuture_key=5\n# my notes\n  # indented   \nfuture_key=6\nnewer: yes\n"
       "Vsync=1\n"},
      {"hand-written, no header", "# by hand\nwindow_width=800\n\n# end\n", "# by hand\n# end\n"},
      {"json with a header line",
       "# ZOLT Native configuration\n"
       "{\n"
       "  \"window_width\": 800, \"vsync\": 1, \"fullscreen\": 0,\n"
       "  \"future_text\": \"a, {b}\",\n"
       "  \"future_key\": 5\n"
       "}\n",
       "future_text=\"a, {b}\"\nfuture_key=5\n"},
      {"nothing to keep", "window_width=800\n", ""},
  };
  const std::string dir = fresh_folder("keep_lines");
  for (const Case &c : cases) {
    const std::string path = dir + "/s.cfg";
    write_file(path, c.content);
    NativeConfig cfg;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    config_load(&cfg, path.c_str());
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(cfg.window_width, 800) << c.name;
    ASSERT_EQ(save_quiet(cfg, path), 1) << c.name;
    const std::string text = read_file(path);
    // Everything up to the last setting is what a fresh file holds.
    const std::string fresh_path = dir + "/fresh.cfg";
    unlink(fresh_path.c_str());
    ASSERT_EQ(save_quiet(cfg, fresh_path), 1);
    const std::string fresh = read_file(fresh_path);
    ASSERT_EQ(text.substr(0, fresh.size()), fresh) << c.name;
    EXPECT_EQ(text.substr(fresh.size()), c.kept) << c.name;
    if (strcmp(c.name, "newer build's file") == 0) {
      EXPECT_NE(text.find("\nactive_mod_packs=alpha\n"), std::string::npos);
      EXPECT_EQ(text.find("active_mod_pack="), std::string::npos);
      EXPECT_EQ(text.find("hd_texture_pack="), std::string::npos);
    }
    NativeConfig again;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    config_load(&again, path.c_str());
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(same_record(cfg, again)) << c.name;
    ASSERT_EQ(save_quiet(again, path), 1);
    EXPECT_EQ(read_file(path), text) << c.name;
  }
}

// Loads `path` into `cfg` with the output captured; returns what the load
// put on standard error.
static std::string load_quiet(NativeConfig *cfg, const std::string &path) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  config_load(cfg, path.c_str());
  testing::internal::GetCapturedStdout();
  return testing::internal::GetCapturedStderr();
}

// What a written settings file holds after its last setting.
static std::string after_the_settings(const std::string &text) {
  const size_t last = text.find("\ntouch_10_size=");
  if (last == std::string::npos) return "(no settings)";
  return text.substr(text.find('\n', last + 1) + 1);
}

// What a rewrite keeps it writes back as it stood. After a line that opens a
// JSON object only a line of members is split at its commas: a comment or a
// key=value line there is read whole, commas and all. Each kept line comes
// back byte for byte (blanks at its ends and a CR included), as often as it
// stood, in file order, and a second rewrite changes nothing; a member
// still becomes its key=value line, and neither the header nor the braces
// are kept.
TEST(ConfigWriter, KeptLinesComeBackByteForByte) {
  struct Case {
    const char *name;
    std::string content;
    std::string kept;  // what follows the last setting
  };
  const std::string header = "# ZOLT Native configuration\n";
  const std::string longest = "# " + std::string(4093, 'x');  // 4,095 characters: still read whole
  const std::string repeated = "future_k=5\nfuture_k=6\nfuture_k=5\n# twice\n# twice\n  # indented, blanks \t\n" +
                               std::string("# crlf\r\nfuture_t=a, b  \n") + longest + "\n";
  const Case cases[] = {
      {"after a brace line",
       header + "{\"vsync\": 0, \"fullscreen\": 1, \"future_member\": \"x, y\",\n"
                "# note: a, b, c  \n"
                "future_list=1,2,3\n"
                "  \"future_b\": 2,\n"
                "  \"scanlines\": 1\n"
                "}\n",
       "future_member=\"x, y\"\n# note: a, b, c  \nfuture_list=1,2,3\nfuture_b=2\n"},
      {"repeated lines, blanks at their ends",
       header + "vsync=0\nfullscreen=1\nscanlines=1\ninteger_scaling=0\n" + repeated, repeated},
  };
  const std::string dir = fresh_folder("byte_for_byte");
  for (const Case &c : cases) {
    const std::string path = dir + "/s.cfg";
    write_file(path, c.content);
    std::string first;
    for (int round = 1; round <= 2; round++) {
      NativeConfig cfg;
      EXPECT_EQ(load_quiet(&cfg, path), "") << c.name << ", round " << round;
      EXPECT_EQ(cfg.vsync, 0) << c.name;
      EXPECT_EQ(cfg.fullscreen, 1) << c.name;
      ASSERT_EQ(save_quiet(cfg, path), 1) << c.name;
      const std::string text = read_file(path);
      EXPECT_TRUE(after_the_settings(text) == c.kept) << c.name << ", round " << round << ":\n"
                                                      << after_the_settings(text);
      if (round == 1) first = text;
      else EXPECT_TRUE(text == first) << c.name;
    }
  }
}

// A file that cannot be read whole (a line longer than 4,095 characters, or
// more than 1 MiB) would lose what was not read if it were written back, so
// it is left as it is, even one this program wrote: the load reads its
// settings and says so once, every save keeps it, and a save to a file this
// process wrote and that grew since keeps it too.
TEST(ConfigWriter, AFileThatCannotBeReadWholeIsNeverWritten) {
  const std::string dir = fresh_folder("not_whole");
  NativeConfig defaults;
  config_defaults(&defaults);
  struct Case {
    const char *name;
    bool written_here;    // the content follows a file this program wrote
    std::string content;  // (what is appended to it)
    const char *reason;   // how the load's line ends
  };
  std::string past_limit;
  while (past_limit.size() <= (1u << 20)) past_limit += "# a long list of notes, one a line\n";
  const Case cases[] = {
      {"a comment of 4,096 characters", false,
       "# ZOLT Native configuration\nvsync=0\n# " + std::string(4094, 'x') + "\nfullscreen=1\n",
       "line 3 is longer than 4,095 characters"},
      {"a JSON member of 5,000 characters", false,
       "# ZOLT Native configuration\n{\n  \"vsync\": 0, \"future\": \"" + std::string(5000, 'v') +
           "\",\n  \"fullscreen\": 1\n}\n",
       "line 3 is longer than 4,095 characters"},
      {"written here, then an unknown key's long value", true, "future=" + std::string(5000, 'v') + "\n", ""},
      {"written here, then past 1 MiB", true, past_limit, "it is longer than 1 MiB"},
  };
  int index = 0;
  for (const Case &c : cases) {
    const std::string path = dir + "/" + std::to_string(++index) + ".cfg";
    std::string content = c.content, reason = c.reason;
    if (c.written_here) {
      ASSERT_EQ(save_quiet(defaults, path), 1) << c.name;  // the process now trusts the file
      const std::string ours = read_file(path);
      content = ours + c.content;
      if (reason.empty()) {
        long lines = 0;
        for (char ch : ours) lines += ch == '\n';
        reason = "line " + std::to_string(lines + 1) + " is longer than 4,095 characters";
      }
    }
    write_file(path, content);
    std::string err;
    // Saved before a load sees what it became.
    EXPECT_EQ(save_quiet(defaults, path, &err), 0) << c.name;
    EXPECT_EQ(err, "[Config] Settings not saved to '" + path +
                       "': the file there cannot be read whole and is kept as it is\n")
        << c.name;
    EXPECT_TRUE(read_file(path) == content) << c.name;
    // Loaded, then saved twice: one line, at the load.
    NativeConfig cfg;
    err = load_quiet(&cfg, path);
    EXPECT_EQ(err, "[Config] '" + path +
                       "' cannot be read whole: its settings are read, but it is never overwritten (" + reason + ").\n")
        << c.name;
    if (!c.written_here) {
      EXPECT_EQ(cfg.vsync, 0) << c.name;
      EXPECT_EQ(cfg.fullscreen, 1) << c.name;
    }
    for (int round = 1; round <= 2; round++) {
      EXPECT_EQ(save_quiet(cfg, path, &err), 0) << c.name;
      EXPECT_EQ(err, "") << c.name;
      EXPECT_TRUE(read_file(path) == content) << c.name << ", round " << round;
    }
  }
  // At the limit itself a file is still read whole, and replaced (by a
  // text of the same size, as the program writes every setting).
  const std::string exact_path = dir + "/exact.cfg";
  NativeConfig written = defaults;
  written.vsync = 0;
  ASSERT_EQ(save_quiet(written, exact_path), 1);
  const std::string exact = padded_to_1_mib(read_file(exact_path));
  ASSERT_EQ(exact.size(), 1u << 20);
  write_file(exact_path, exact);
  NativeConfig cfg;
  EXPECT_EQ(load_quiet(&cfg, exact_path), "");
  EXPECT_EQ(cfg.vsync, 0);
  EXPECT_EQ(save_quiet(cfg, exact_path), 1);
  EXPECT_TRUE(read_file(exact_path) == exact);
}

// A save never writes a text the next load could not read whole: one that
// would pass 1 MiB (a file of this program's at the limit, saved with a
// longer value) is not written, the file there stays as it is, and the
// save fails with its line, as any failed save.
TEST(ConfigWriter, ASaveNeverWritesMoreThanTheLoadReadsWhole) {
  const std::string dir = fresh_folder("past_cap");
  const std::string path = dir + "/zolt_native.cfg";
  NativeConfig defaults, cfg;
  config_defaults(&defaults);
  ASSERT_EQ(save_quiet(defaults, path), 1);
  const std::string full = padded_to_1_mib(read_file(path));
  write_file(path, full);
  ASSERT_EQ(load_quiet(&cfg, path), "");
  snprintf(cfg.rom_path, sizeof cfg.rom_path, "%s", "roms/a cartridge with a longer name.sfc");
  for (int round = 1; round <= 2; round++) {
    std::string err;
    EXPECT_EQ(save_quiet(cfg, path, &err), 0) << round;
    EXPECT_EQ(err, round == 1 ? "[Config] Settings not saved to '" + path + "': it would be longer than 1 MiB\n" : "");
    EXPECT_TRUE(read_file(path) == full) << round;
  }
  // The value of before fits again, and is saved.
  snprintf(cfg.rom_path, sizeof cfg.rom_path, "%s", defaults.rom_path);
  EXPECT_EQ(save_quiet(cfg, path), 1);
  EXPECT_TRUE(read_file(path) == full);
}

// A save that fails says so once on standard error; after a success the
// next failure is reported again.
TEST(ConfigWriter, FailedSaveIsReportedOnce) {
  std::string dir = fresh_folder("report");
  NativeConfig cfg;
  config_defaults(&cfg);
  std::string bad = dir + "/missing/s.cfg", good = dir + "/s.cfg";
  std::string err;
  EXPECT_EQ(save_quiet(cfg, bad, &err), 0);
  EXPECT_NE(err.find("[Config] Settings not saved to '" + bad + "'"), std::string::npos) << err;
  EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
  EXPECT_EQ(save_quiet(cfg, bad, &err), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(save_quiet(cfg, good, &err), 1);
  EXPECT_EQ(save_quiet(cfg, bad, &err), 0);
  EXPECT_NE(err.find("Settings not saved"), std::string::npos) << err;
}

// Two instances saving one settings file at the same time each replace it
// whole: the file is always one of the two, never a mix.
TEST(ConfigWriter, TwoWritersNeverMixTheirFiles) {
  std::string dir = fresh_folder("two");
  std::string path = dir + "/s.cfg";
  std::string expect[2];
  for (int i = 0; i < 2; i++) {
    NativeConfig cfg;
    config_defaults(&cfg);
    cfg.window_width = 1000 + i;
    snprintf(cfg.rom_path, sizeof cfg.rom_path, "%s", std::string(600, (char)('a' + i)).c_str());
    std::string one = dir + "/one" + std::to_string(i) + ".cfg";
    ASSERT_EQ(save_quiet(cfg, one), 1);
    expect[i] = read_file(one);
  }
  pid_t kids[2];
  for (int i = 0; i < 2; i++) {
    kids[i] = fork();
    ASSERT_GE(kids[i], 0);
    if (kids[i] == 0) {
      freopen("/dev/null", "w", stdout);
      NativeConfig cfg;
      config_defaults(&cfg);
      cfg.window_width = 1000 + i;
      snprintf(cfg.rom_path, sizeof cfg.rom_path, "%s", std::string(600, (char)('a' + i)).c_str());
      for (int round = 0; round < 60; round++) config_save(&cfg, path.c_str());
      _exit(0);
    }
  }
  int mixed = 0;
  for (int look = 0; look < 200; look++) {
    std::string now = read_file(path);
    if (!now.empty() && now != expect[0] && now != expect[1]) mixed++;
  }
  for (pid_t k : kids) waitpid(k, nullptr, 0);
  EXPECT_EQ(mixed, 0);
  std::string last = read_file(path);
  EXPECT_TRUE(last == expect[0] || last == expect[1]);
}

// The reader takes only a regular file: a pipe or a folder given as the
// settings file means defaults at once, never a wait for data, and the
// message says what the path is; so does a save refused there.
TEST(ConfigReader, OnlyARegularFileIsRead) {
  std::string dir = fresh_folder("special");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    const char *what;
  } cases[] = {{dir + "/fifo", "it is a named pipe (FIFO), not a regular file"}, {dir, "it is a folder"}};
  for (const auto &c : cases) {
    NativeConfig cfg;
    testing::internal::CaptureStderr();
    EXPECT_EQ(config_load(&cfg, c.path.c_str()), 0) << c.path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Config] Cannot read '" + c.path + "': " + c.what + "; using defaults.\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(config_save(&cfg, c.path.c_str()), 0) << c.path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Config] Settings not saved to '" + c.path + "': " + c.what + "\n");
  }
}

// ---- Settings path ------------------------------------------------------------------

class ConfigPath : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
    save_env("HOME", old_home, had_home);
    save_env("XDG_CONFIG_HOME", old_xdg, had_xdg);
    dir = fresh_folder("path");
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd), 0);
    restore_env("HOME", old_home, had_home);
    restore_env("XDG_CONFIG_HOME", old_xdg, had_xdg);
  }
  static void save_env(const char *name, std::string &value, bool &had) {
    const char *v = getenv(name);
    had = v != nullptr;
    value = v ? v : "";
  }
  static void restore_env(const char *name, const std::string &value, bool had) {
    if (had) plat_setenv(name, value.c_str());
    else plat_unsetenv(name);
  }
  std::string resolve(const char *given) {
    char out[CONFIG_PATH_CAP];
    const char *r = config_resolve_path(out, given);
    if (!r) return "(refused)";
    EXPECT_EQ(r, out);
    return out;
  }
  char old_cwd[4096];
  std::string old_home, old_xdg, dir;
  bool had_home = false, had_xdg = false;
};

TEST_F(ConfigPath, GivenPathIsUsedUnchanged) {
  write_file("zolt_native.cfg", "");
  EXPECT_EQ(resolve("elsewhere/my.cfg"), "elsewhere/my.cfg");
  EXPECT_EQ(resolve(""), "zolt_native.cfg");
  // A path too long to keep is refused, never swapped for another file.
  EXPECT_EQ(resolve(std::string(2000, 'a').c_str()), "(refused)");
  EXPECT_EQ(resolve(std::string(CONFIG_PATH_CAP - 1, 'a').c_str()), std::string(CONFIG_PATH_CAP - 1, 'a'));
}

TEST_F(ConfigPath, WorkingFolderFilesComeFirst) {
  plat_setenv("XDG_CONFIG_HOME", (dir + "/xdg").c_str());
  write_file("zolt_config.json", "{}\n");
  EXPECT_EQ(resolve(nullptr), "zolt_config.json");
  write_file("zolt_native.cfg", "");
  EXPECT_EQ(resolve(nullptr), "zolt_native.cfg");
  EXPECT_FALSE(plat_is_dir((dir + "/xdg/ZOLTNative").c_str()));
}

TEST_F(ConfigPath, PerUserFolderFromXdgIsCreated) {
  plat_setenv("XDG_CONFIG_HOME", (dir + "/xdg").c_str());
  plat_setenv("HOME", (dir + "/home").c_str());
  EXPECT_EQ(resolve(nullptr), dir + "/xdg/ZOLTNative/zolt_native.cfg");
  EXPECT_TRUE(plat_is_dir((dir + "/xdg/ZOLTNative").c_str()));
  EXPECT_FALSE(plat_is_dir((dir + "/home/.config").c_str()));
}

TEST_F(ConfigPath, PerUserFolderFromHomeWithoutXdg) {
  plat_unsetenv("XDG_CONFIG_HOME");
  plat_setenv("HOME", (dir + "/home").c_str());
  EXPECT_EQ(resolve(nullptr), dir + "/home/.config/ZOLTNative/zolt_native.cfg");
  EXPECT_TRUE(plat_is_dir((dir + "/home/.config/ZOLTNative").c_str()));
  // An existing folder is fine.
  EXPECT_EQ(resolve(nullptr), dir + "/home/.config/ZOLTNative/zolt_native.cfg");
}

TEST_F(ConfigPath, WorkingFolderWhenNoUserFolderIsKnown) {
  plat_unsetenv("XDG_CONFIG_HOME");
  plat_unsetenv("HOME");
  EXPECT_EQ(resolve(nullptr), "zolt_native.cfg");
}

TEST_F(ConfigPath, SettingsPathIsUsedWithoutAnExplicitPath) {
  std::string path = dir + "/chosen.cfg";
  config_set_path(path.c_str());
  config_set_path("");
  config_set_path(nullptr);
  EXPECT_EQ(std::string(config_get_path()), path);
  NativeConfig cfg;
  config_defaults(&cfg);
  cfg.window_width = 321;
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_save(&cfg, nullptr), 1);
  NativeConfig back;
  EXPECT_EQ(config_load(&back, ""), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(back.window_width, 321);
  config_set_path("zolt_native.cfg");
}

// Temporary files of the settings file that a killed process left are
// removed at start-up; other files' temporaries and live ones stay.
TEST_F(ConfigPath, StaleTemporariesOfTheSettingsFileAreSwept) {
  pid_t kid = fork();
  if (kid == 0) _exit(0);
  waitpid(kid, nullptr, 0);
  std::string d = std::to_string(kid), self = std::to_string(getpid());
  const std::string names[] = {"zolt_native.cfg.settings." + d + ".3.tmp",
                               "zolt_native.cfg.settings." + self + ".3.tmp", "other.cfg.settings." + d + ".3.tmp",
                               "zolt_native.cfg.tmp"};
  ASSERT_TRUE(plat_mkdir((dir + "/sub").c_str()));
  for (const std::string &n : names) write_file(dir + "/sub/" + n, "x");
  config_set_path((dir + "/sub/zolt_native.cfg").c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_sweep_stale_temps(), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(plat_file_exists((dir + "/sub/" + names[0]).c_str()));
  for (int i = 1; i < 4; i++) EXPECT_TRUE(plat_file_exists((dir + "/sub/" + names[i]).c_str())) << names[i];
  config_set_path("zolt_native.cfg");
}

// A settings path that is a link: the writer puts its temporaries beside the
// file the link names, so the sweep looks there as well as beside the link.
TEST_F(ConfigPath, StaleTemporariesBesideALinkedSettingsFileAreSwept) {
  pid_t kid = fork();
  if (kid == 0) _exit(0);
  waitpid(kid, nullptr, 0);
  const std::string d = std::to_string(kid);
  ASSERT_TRUE(plat_mkdir((dir + "/real").c_str()));
  write_file(dir + "/real/target.cfg", "vsync=1\n");
  ASSERT_EQ(symlink("real/target.cfg", (dir + "/link.cfg").c_str()), 0);
  const std::string beside_target = dir + "/real/target.cfg.settings." + d + ".1.tmp";
  const std::string beside_link = dir + "/link.cfg.settings." + d + ".1.tmp";
  const std::string other = dir + "/real/other.cfg.settings." + d + ".1.tmp";
  for (const std::string &p : {beside_target, beside_link, other}) write_file(p, "x");
  config_set_path((dir + "/link.cfg").c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(config_sweep_stale_temps(), 2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[Config] Removed stale temporary file '" + beside_target + "'"), std::string::npos) << out;
  EXPECT_FALSE(plat_file_exists(beside_target.c_str()));
  EXPECT_FALSE(plat_file_exists(beside_link.c_str()));
  EXPECT_TRUE(plat_file_exists(other.c_str()));
  EXPECT_EQ(read_file(dir + "/real/target.cfg"), "vsync=1\n");
  config_set_path("zolt_native.cfg");
}

// ---- Presets --------------------------------------------------------------------------

TEST(ConfigPresets, ApplyThenDetect) {
  for (int p = 0; p <= 2; p++) {
    NativeConfig cfg;
    config_defaults(&cfg);
    cfg.scanlines = 1;
    cfg.radar_opacity = 30;
    config_apply_graphics_preset(&cfg, p);
    EXPECT_EQ(config_detect_graphics_preset(&cfg), p);
    // Fields outside the presets play no part.
    cfg.widescreen_menus = 0;
    cfg.camera_mode = 2;
    cfg.output_resolution = 3;
    cfg.overlay_scale = 4;
    EXPECT_EQ(config_detect_graphics_preset(&cfg), p);
  }
  NativeConfig enhanced;
  config_defaults(&enhanced);
  config_apply_graphics_preset(&enhanced, 2);
  EXPECT_EQ(enhanced.aspect_ratio, 2);
  EXPECT_EQ(enhanced.scaling_filter, 3);
  EXPECT_EQ(enhanced.radar_scale, 2);
  EXPECT_EQ(enhanced.radar_position, 2);
  EXPECT_EQ(enhanced.player_names, 1);
  EXPECT_EQ(enhanced.internal_res, 0);
}

TEST(ConfigPresets, DetectionFallsBackToCustom) {
  struct Case {
    const char *what;
    void (*change)(NativeConfig &);
  };
  const Case cases[] = {
      {"opacity", [](NativeConfig &c) { c.radar_opacity = 80; }},
      {"hud", [](NativeConfig &c) { c.hud_scale = 2; }},
      {"crt", [](NativeConfig &c) { c.crt_strength = 75; }},
      {"scanlines", [](NativeConfig &c) { c.scanlines = 1; }},
      {"boost", [](NativeConfig &c) { c.color_boost = 1; }},
      {"integer", [](NativeConfig &c) { c.integer_scaling = 1; }},
      {"internal", [](NativeConfig &c) { c.internal_res = 1; }},
      {"widescreen", [](NativeConfig &c) { c.true_widescreen = 0; }},
      {"one flag", [](NativeConfig &c) { c.player_markers = 1; }},
      {"aspect", [](NativeConfig &c) { c.aspect_ratio = 1; }},
      {"radar", [](NativeConfig &c) { c.radar_position = 1; }},
  };
  for (const Case &k : cases) {
    NativeConfig cfg;
    config_defaults(&cfg);
    config_apply_graphics_preset(&cfg, 0);
    k.change(cfg);
    EXPECT_EQ(config_detect_graphics_preset(&cfg), 3) << k.what;
  }
  EXPECT_EQ(config_detect_graphics_preset(nullptr), 3);
  NativeConfig cfg;
  config_defaults(&cfg);
  NativeConfig before = cfg;
  config_apply_graphics_preset(&cfg, 3);
  config_apply_graphics_preset(&cfg, -1);
  config_apply_graphics_preset(nullptr, 1);
  EXPECT_TRUE(same_record(cfg, before));
  // The defaults themselves (aspect 7, internal 3) are no preset.
  EXPECT_EQ(config_detect_graphics_preset(&cfg), 3);
}

TEST(ConfigSchemas, ClassicBindingsAsNumbers) {
  const uint64_t classic[12] = {0x1,         0x2000000004, 0x10, 0x40, 0x100000800, 0x200001000,
                                0x400002000, 0x800004000,  0x2,  0x8,  0x200,       0x1000000400};
  for (int b = 0; b < 12; b++) {
    EXPECT_EQ(config_schema_binding(0, b), classic[b]) << b;
    EXPECT_EQ(config_schema_binding(3, b), classic[b]) << b;
    for (int s = 0; s < 3; s++) EXPECT_EQ(config_schema_binding(s, b) & ~PAD_BINDABLE_MASK, 0u);
  }
  EXPECT_EQ(config_schema_binding(1, 1), 0x2000000404u);
  EXPECT_EQ(config_schema_binding(1, 11), 0x1000000000u);
  EXPECT_EQ(config_schema_binding(2, 1), 0x2000000402u);
  EXPECT_EQ(config_schema_binding(2, 8), 0x4u);
  EXPECT_EQ(config_schema_binding(0, 12), 0u);
  EXPECT_EQ(config_schema_binding(0, -1), 0u);
}

TEST(ConfigSchemas, SetPlayerSchemaReplacesBindingsOnly) {
  NativeConfig cfg;
  config_defaults(&cfg);
  cfg.pad[1].stick_deadzone = 5000;
  cfg.pad[1].bind[0] = 0;
  config_set_player_schema(&cfg, 1, 2);
  EXPECT_EQ(cfg.pad[1].schema, 2);
  EXPECT_EQ(cfg.pad[1].stick_deadzone, 5000);
  for (int b = 0; b < 12; b++) EXPECT_EQ(cfg.pad[1].bind[b], config_schema_binding(2, b));

  NativeConfig before = cfg;
  config_set_player_schema(&cfg, 4, 1);
  config_set_player_schema(&cfg, -1, 1);
  config_set_player_schema(&cfg, 0, 3);
  config_set_player_schema(&cfg, 0, -1);
  config_set_player_schema(nullptr, 0, 1);
  EXPECT_TRUE(same_record(cfg, before));
}

TEST(ConfigNames, TablesAndOutOfRange) {
  EXPECT_STREQ(config_aspect_ratio_name(7), "FIT PIXEL PERFECT");
  EXPECT_STREQ(config_aspect_ratio_name(0), "4:3 CRT");
  EXPECT_STREQ(config_aspect_ratio_name(8), "");
  EXPECT_STREQ(config_scaling_filter_name(2), "CRT SCANLINES");
  EXPECT_STREQ(config_scaling_filter_name(-1), "");
  EXPECT_STREQ(config_radar_position_name(4), "TOP RIGHT");
  EXPECT_STREQ(config_schema_name(1), "KORA");
  EXPECT_STREQ(config_schema_name(4), "");
  EXPECT_STREQ(config_graphics_preset_name(3), "CUSTOM");
}

}  // namespace
