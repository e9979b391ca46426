// The files SDL's own drivers write. The disk audio driver's file (the
// SDL_DISKAUDIOFILE value, else sdlaudio.raw) is an output of a window run
// whose SDL_AUDIODRIVER names that driver: one that is a file of another
// role ends the run at start-up with its line, exit code 1, and is looked up
// again just before the device opens; sound on SDL's ALSA driver with
// AUDIODEV set (a device that may be ALSA's file plugin) ends the run before
// the device opens. A window run whose video driver would
// save every frame as a picture (SDL_VIDEO_DUMMY_SAVE_FRAMES with the dummy
// or evdev driver, SDL_VIDEO_OFFSCREEN_SAVE_FRAMES with the offscreen one)
// is refused before the cartridge is read. The runs start the program with
// SDL's dummy drivers, as every run test does, and change them per row.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// A folder with the demo cartridge as c.sfc and settings without vsync.
struct SdlFolder {
  std::string folder, cart;
  explicit SdlFolder(const std::string &name) : folder(make_test_folder(name)), cart(read_file(kDemoRom)) {
    write_file(at("c.sfc"), cart);
    write_file(at("zolt_native.cfg"), "vsync=0\n");
  }
  std::string at(const std::string &name) const { return folder + "/" + name; }
  RunResult window(int frames, const Env &env) const {
    return run_brelvar(folder,
                       {"--no-launcher", "--frames", std::to_string(frames), "--rom", "c.sfc", "--config",
                        "zolt_native.cfg"},
                       env);
  }
  // The pictures SDL saved of the window's frames (links planted excepted).
  int saved_frames() const {
    int n = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("SDL_window", 0) == 0 && !entry.is_symlink()) n++;
    }
    return n;
  }
};

struct RefusedCase {
  const char *name;
  Env env;
  const char *link;  // a symbolic link to c.sfc planted under this name first, or null
  const char *line;  // the refusal on standard error
  bool before_cartridge;  // refused before the cartridge is read
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

const char kDiskLine[] =
    "[Audio] Cannot write the disk audio driver's file 'c.sfc' (SDL_DISKAUDIOFILE): it is the cartridge this run "
    "reads\n";
const char kDummyFramesLine[] =
    "[ERROR] SDL_VIDEO_DUMMY_SAVE_FRAMES is in the environment: with the video driver 'dummy' SDL would write every "
    "frame of the window to a picture file of its own in the working folder, under names the run cannot judge; "
    "unset it, or run with --headless\n";

class SdlFilesRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SdlFilesRefused, EndsTheRunWithItsLineAndTheCartridgeKeepsItsBytes) {
  const RefusedCase &c = GetParam();
  SdlFolder f(std::string("sdl_files_") + c.name);
  if (c.link) {
    ASSERT_EQ(symlink("c.sfc", f.at(c.link).c_str()), 0);
  }
  const RunResult r = f.window(120, c.env);
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.err, c.line)) << r.err;
  EXPECT_EQ(count(r.err, c.line), 1u) << r.err;
  EXPECT_TRUE(read_file(f.at("c.sfc")) == f.cart) << "the cartridge was written into";
  EXPECT_FALSE(has(r.out, "[Shutdown]")) << r.out;
  EXPECT_FALSE(has(r.out, "[Audio] SDL Audio Device opened")) << r.out;
  EXPECT_EQ(has(r.out, "[Init] Loading ROM"), !c.before_cartridge) << r.out;
  EXPECT_EQ(f.saved_frames(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SdlFilesRefused,
    ::testing::Values(
        RefusedCase{"disk_file_at_the_cartridge",
                    {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "c.sfc"}},
                    nullptr,
                    kDiskLine,
                    false},
        // SDL reads its driver list in any case, and tries each name in turn.
        RefusedCase{"disk_in_capitals",
                    {{"SDL_AUDIODRIVER", "DISK"}, {"SDL_DISKAUDIOFILE", "c.sfc"}},
                    nullptr,
                    kDiskLine,
                    false},
        RefusedCase{"disk_after_a_driver_that_is_not_there",
                    {{"SDL_AUDIODRIVER", "nosuch,disk"}, {"SDL_DISKAUDIOFILE", "c.sfc"}},
                    nullptr,
                    kDiskLine,
                    false},
        // No SDL_DISKAUDIOFILE: SDL writes sdlaudio.raw in the working folder.
        RefusedCase{"default_disk_file_a_link_to_the_cartridge",
                    {{"SDL_AUDIODRIVER", "disk"}},
                    "sdlaudio.raw",
                    "[Audio] Cannot write the disk audio driver's file 'sdlaudio.raw' (SDL_DISKAUDIOFILE): it is the "
                    "cartridge this run reads\n",
                    false},
        // SDL empties the file it opens: the log standing open as standard
        // output (the test's .stdout) takes it no more than the cartridge.
        RefusedCase{"disk_file_at_the_log",
                    {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", ".stdout"}},
                    nullptr,
                    "[Audio] Cannot write the disk audio driver's file '.stdout' (SDL_DISKAUDIOFILE): it is the file "
                    "standing open as standard output\n",
                    false},
        // ALSA's file plugin, as the device SDL's ALSA driver opens when it
        // is asked for none, empties and fills the file it names.
        RefusedCase{"alsa_device_a_file_plugin_at_the_cartridge",
                    {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "file:'c.sfc',raw"}},
                    nullptr,
                    "[Audio] Cannot open the sound device AUDIODEV names ('file:'c.sfc',raw') on SDL's ALSA driver: "
                    "ALSA may write the sound to a file of its own there (its file plugin), under a name the run "
                    "cannot judge; unset AUDIODEV, or run with --headless\n",
                    false},
        RefusedCase{"dummy_frames_saved_over_a_link_to_the_cartridge",
                    {{"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}},
                    "SDL_window1-00000002.bmp",
                    kDummyFramesLine,
                    true},
        // SDL asks only whether the variable is there.
        RefusedCase{"dummy_frames_saved_with_0", {{"SDL_VIDEO_DUMMY_SAVE_FRAMES", "0"}}, nullptr, kDummyFramesLine,
                    true},
        RefusedCase{"dummy_frames_saved_with_an_empty_value",
                    {{"SDL_VIDEO_DUMMY_SAVE_FRAMES", ""}},
                    nullptr,
                    kDummyFramesLine,
                    true},
        RefusedCase{"evdev_frames_saved",
                    {{"SDL_VIDEODRIVER", "evdev"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}},
                    "SDL_window1-00000002.bmp",
                    "[ERROR] SDL_VIDEO_DUMMY_SAVE_FRAMES is in the environment: with the video driver 'evdev' SDL "
                    "would write every frame",
                    true},
        RefusedCase{"offscreen_frames_saved",
                    {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1"}},
                    "SDL_window1-00000002.bmp",
                    "[ERROR] SDL_VIDEO_OFFSCREEN_SAVE_FRAMES is in the environment: with the video driver "
                    "'offscreen' SDL would write every frame",
                    true}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

// The disk driver's file is looked up again just before the device opens: a
// link made at its name after start-up (here, as the program asks SDL which
// driver its sound started on) to the cartridge ends the run there.
TEST(SdlFiles, ALinkMadeAtTheDiskFileBeforeTheDeviceOpensIsRefused) {
  SdlFolder f("sdl_files_late_link");
  Env env = preloaded_env(BRELVAR_AUDIO_DRIVER_LINK);
  env.insert(env.end(), {{"SDL_AUDIODRIVER", "disk"},
                         {"SDL_DISKAUDIOFILE", "late.raw"},
                         {"AUDIO_LINK_AT", "late.raw"},
                         {"AUDIO_LINK_TO", "c.sfc"}});
  const RunResult r = f.window(60, env);
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  // Past start-up's checks: the machine runs, the window is open.
  EXPECT_TRUE(has(r.out, "[Init] SnesInit succeeded!")) << r.out;
  EXPECT_TRUE(has(r.err,
                  "[Audio] Cannot write the disk audio driver's file 'late.raw' (SDL_DISKAUDIOFILE): it is the "
                  "cartridge this run reads\n"))
      << r.err;
  EXPECT_FALSE(has(r.out, "[Audio] SDL Audio Device opened")) << r.out;
  EXPECT_FALSE(has(r.out, "[Shutdown]")) << r.out;
  EXPECT_TRUE(read_file(f.at("c.sfc")) == f.cart) << "the cartridge was written into";
}

struct AllowedCase {
  const char *name;
  Env env;
  bool headless;
  const char *sound;  // the file the disk driver writes its sound to, or null
};

void PrintTo(const AllowedCase &c, std::ostream *os) { *os << c.name; }

class SdlFilesAllowed : public ::testing::TestWithParam<AllowedCase> {};

// guard: every row passes on the commit before the disk driver's file and
// the saved frames were judged.
TEST_P(SdlFilesAllowed, RunsWholeAndWritesNoFileOfTheRun) {
  const AllowedCase &c = GetParam();
  SdlFolder f(std::string("sdl_files_allowed_") + c.name);
  const RunResult r =
      c.headless ? run_brelvar(f.folder, {"--headless", "30", "--rom", "c.sfc", "--config", "zolt_native.cfg"}, c.env)
                 : f.window(30, c.env);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n")) << r.out;
  EXPECT_FALSE(has(r.err, "[ERROR]")) << r.err;
  EXPECT_FALSE(has(r.err, "[Audio] Cannot write")) << r.err;
  EXPECT_TRUE(read_file(f.at("c.sfc")) == f.cart) << "the cartridge was written into";
  EXPECT_EQ(f.saved_frames(), 0);
  if (c.sound) {
    EXPECT_TRUE(has(r.out, "[Audio] SDL Audio Device opened")) << r.out;
    struct stat st;
    ASSERT_EQ(stat(f.at(c.sound).c_str(), &st), 0) << c.sound;
    EXPECT_GT(st.st_size, 0) << "no sound in " << c.sound;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SdlFilesAllowed,
    ::testing::Values(
        AllowedCase{"disk_file_at_a_fresh_name",
                    {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "sound.raw"}},
                    false,
                    "sound.raw"},
        AllowedCase{"default_disk_file_fresh", {{"SDL_AUDIODRIVER", "disk"}}, false, "sdlaudio.raw"},
        // The variable alone names no file: another driver writes none.
        AllowedCase{"disk_file_named_with_the_dummy_driver",
                    {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_DISKAUDIOFILE", "c.sfc"}},
                    false,
                    nullptr},
        // A headless run starts no sound and opens no window.
        AllowedCase{"headless_with_the_disk_driver",
                    {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "c.sfc"}},
                    true,
                    nullptr},
        AllowedCase{"headless_with_dummy_frames_saved", {{"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}}, true, nullptr},
        // The dummy driver reads only its own variable.
        AllowedCase{"dummy_driver_with_the_offscreen_variable",
                    {{"SDL_VIDEO_OFFSCREEN_SAVE_FRAMES", "1"}},
                    false,
                    nullptr}),
    [](const ::testing::TestParamInfo<AllowedCase> &info) { return std::string(info.param.name); });

}  // namespace
