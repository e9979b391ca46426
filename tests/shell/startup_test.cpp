// Start-up and shutdown paths of the program that end early or report a
// problem: the ROM, the settings file, the command line, the reports.
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "app/launcher/rom_check.h"
#include "runtime/ppu/ppu.h"
#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"
#include "tests/support/text_search.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

enum RomSetup { kEmptyFile, kFifo, kHugeSparse, kTiny };

struct RomCase {
  const char *name;
  const char *setup_file;  // file created in the folder (empty content), or null
  RomSetup setup;
  const char *settings;  // settings file content, or null
  std::vector<std::string> args;
  const char *message;
};
void PrintTo(const RomCase &c, std::ostream *os) {
  *os << c.name << " (brelvar";
  for (const std::string &a : c.args) *os << ' ' << a;
  *os << ')';
}

class RomFailure : public ::testing::TestWithParam<RomCase> {};

TEST_P(RomFailure, EndsWithTheRomMessageAndCode1) {
  const RomCase &c = GetParam();
  std::string folder = make_test_folder(std::string("rom_") + c.name);
  if (c.setup_file) {
    std::string p = folder + "/" + c.setup_file;
    if (c.setup == kFifo) {
      ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
    } else {
      ASSERT_TRUE(write_file(p, c.setup == kTiny ? std::string(100, '\x5A') : ""));
      // A sparse file larger than any cartridge: nothing of it is read.
      if (c.setup == kHugeSparse) std::filesystem::resize_file(p, 8ull << 30);
    }
  }
  if (c.settings) {
    ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", c.settings));
  }
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--config", "zolt_native.cfg"});
  RunResult r = run_brelvar(folder, args);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(has(r.err, c.message)) << r.err;
  // No shutdown sequence after a start-up failure.
  EXPECT_FALSE(has(r.out, "[Shutdown]"));
}

INSTANTIATE_TEST_SUITE_P(
    Rom, RomFailure,
    ::testing::Values(
        RomCase{"missing",
                nullptr,
                kEmptyFile,
                nullptr,
                {"--headless", "5", "--rom", "missing.sfc"},
                "[ERROR] Failed to read ROM file 'missing.sfc': No such file or directory\n"},
        RomCase{"empty",
                "empty.sfc",
                kEmptyFile,
                nullptr,
                {"--headless", "5", "--rom", "empty.sfc"},
                "[ERROR] Failed to read ROM file 'empty.sfc': the file is empty\n"},
        // Headless with no ROM anywhere: the default file name is tried.
        RomCase{"nowhere",
                nullptr,
                kEmptyFile,
                nullptr,
                {"--headless", "5"},
                "[ERROR] Failed to read ROM file 'Strikerion (USA).sfc': No such file or directory\n"},
        // Headless with a configured path that does not open: that path is tried.
        RomCase{"configured_gone",
                nullptr,
                kEmptyFile,
                "rom_path=gone.sfc\n",
                {"--headless", "5"},
                "[ERROR] Failed to read ROM file 'gone.sfc': No such file or directory\n"},
        // Read, but smaller than any board: the reason goes where the error line goes.
        RomCase{"tiny",
                "tiny.sfc",
                kTiny,
                nullptr,
                {"--headless", "5", "--rom", "tiny.sfc"},
                "Failed to load rom: rom to small (100 bytes)\n[ERROR] SnesInit failed!\n"},
        // A folder is not a ROM.
        RomCase{"folder",
                nullptr,
                kEmptyFile,
                nullptr,
                {"--headless", "5", "--rom", "."},
                "[ERROR] Failed to read ROM file '.': it is a folder\n"},
        // A pipe would block the start for ever; it is refused at once.
        RomCase{"fifo",
                "pipe.sfc",
                kFifo,
                nullptr,
                {"--headless", "5", "--rom", "pipe.sfc"},
                "[ERROR] Failed to read ROM file 'pipe.sfc': it is a named pipe (FIFO), not a regular file\n"},
        // 8 GB is refused before a byte of it is read.
        RomCase{"huge",
                "huge.sfc",
                kHugeSparse,
                nullptr,
                {"--headless", "5", "--rom", "huge.sfc"},
                "[ERROR] Failed to read ROM file 'huge.sfc': the file is larger than any cartridge (8589934592 "
                "bytes, at most 16777728)\n"}),
    [](const ::testing::TestParamInfo<RomCase> &info) { return std::string(info.param.name); });

// A settings file that cannot be read gives the defaults and the run goes
// on to its end; that the settings could not be saved there either is its
// exit code 1.
TEST(Startup, UnreadableSettingsFileMeansDefaultsAndTheRunGoesOn) {
  std::string folder = make_test_folder("settings_unreadable");
  RunResult r = run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "no/such/folder/zolt.cfg"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(has(r.out, "[Config] No configuration file found at 'no/such/folder/zolt.cfg', using defaults.\n"));
  EXPECT_TRUE(has(r.out, "[Shutdown] Executed 3 frames total. Shutting down...\n")) << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: the settings were not saved.\n")) << r.out;
}

TEST(Startup, ModsFolderFromTheCommandLineIsSavedWithTheSettings) {
  std::string folder = make_test_folder("mods_dir");
  RunResult r = run_brelvar(
      folder, {"--headless", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--mods-dir", "my_mods"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string saved = read_file(folder + "/zolt_native.cfg");
  EXPECT_TRUE(has(saved, "my_mods")) << saved;
  // The ROM path used is kept too.
  EXPECT_TRUE(has(saved, kDemoRom)) << saved;
}

// --help prints the option reference and --version the version line; both
// end at once with code 0, before any settings, ROM or window.
TEST(Startup, HelpAndVersionAnswerAndEnd) {
  std::string folder = make_test_folder("help_version");
  // Bounded: a program that took neither would open its window and run on.
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  RunResult help = finish_program(start_program(program, folder, {"--help"}), folder, 30000);
  EXPECT_EQ(help.exit_code, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Usage: brelvar [options] [ROM]\n", 0), 0u) << help.out;
  EXPECT_TRUE(has(help.out, "\n  --headless [N]\n")) << help.out;
  EXPECT_FALSE(has(help.err, "Ignoring option")) << help.err;
  // -h answers the same.
  RunResult short_help = finish_program(start_program(program, folder, {"-h"}), folder, 30000);
  EXPECT_EQ(short_help.exit_code, 0) << short_help.err;
  EXPECT_EQ(short_help.out, help.out);
  EXPECT_EQ(short_help.err, "");
  RunResult version = finish_program(start_program(program, folder, {"--rom", kDemoRom, "--version"}), folder, 30000);
  EXPECT_EQ(version.exit_code, 0) << version.err;
  EXPECT_EQ(version.out.rfind("Brelvar ", 0), 0u) << version.out;
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1) << version.out;
  for (const RunResult *r : {&help, &version}) {
    EXPECT_FALSE(has(r->out, "[Init]")) << r->out;
    EXPECT_FALSE(has(r->out, "[Boot]")) << r->out;
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/ZOLTNative"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/zolt_native.cfg"));
}

TEST(Startup, CommandLineErrorIsFatal) {
  std::string folder = make_test_folder("cmdline_error");
  RunResult r = run_brelvar(folder, {"--netplay", "sideways"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(has(r.err, "[FATAL ERROR] ")) << r.err;
}

struct TargetListCase {
  const char *name;
  bool file_in_recomp;
  bool env_set;
  bool program_copy;     // a copy of the program in a folder with no list near it
  const char *out_line;  // expected on standard output, or null
  bool warning;          // the missing-list warning on standard error
};
void PrintTo(const TargetListCase &c, std::ostream *os) { *os << c.name; }

class TargetList : public ::testing::TestWithParam<TargetListCase> {};

TEST_P(TargetList, IsPublishedOnlyWhenNotAlreadySet) {
  const TargetListCase &c = GetParam();
  std::string folder = make_test_folder(std::string("targets_") + c.name);
  if (c.file_in_recomp) {
    ASSERT_EQ(system(("mkdir -p '" + folder + "/recomp'").c_str()), 0);
    ASSERT_TRUE(write_file(folder + "/recomp/aot_boot_deny.txt", "\n"));
  }
  std::vector<std::pair<std::string, std::string>> env;
  if (c.env_set) env.push_back({"ORVIK_LLE_INTERP_TARGET_FILE", folder + "/elsewhere.txt"});
  std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  if (c.program_copy) {
    std::filesystem::create_directories(folder + "/bin");
    std::filesystem::copy_file(program, folder + "/bin/brelvar");
    program = folder + "/bin/brelvar";
  }
  RunResult r =
      run_program(program, folder, {"--headless", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, env);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  if (c.out_line) {
    EXPECT_TRUE(has(r.out, c.out_line)) << r.out;
  } else {
    EXPECT_FALSE(has(r.out, "AOT deny set"));
  }
  EXPECT_EQ(has(r.err, "[Boot] WARNING: aot_boot_deny.txt not found"), c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Boot, TargetList,
    ::testing::Values(TargetListCase{"working_folder", true, false, false,
                                     "[Boot] AOT deny set: recomp/aot_boot_deny.txt\n", false},
                      TargetListCase{"already_set", true, true, false, nullptr, false},
                      // The build puts the project's list beside the program.
                      TargetListCase{"build_folder", false, false, false,
                                     "[Boot] AOT deny set: " BRELVAR_BINARY_DIR "/aot_boot_deny.txt\n", false},
                      TargetListCase{"none", false, false, true, nullptr, true}),
    [](const ::testing::TestParamInfo<TargetListCase> &info) { return std::string(info.param.name); });

// An output the command line asked for that cannot be made or written is a
// failure, never "saved": its line, the normal shutdown (the settings are
// saved) and exit code 1. The net hash log is opened with the command line,
// so its failure ends the run before the settings are even read.
struct ReportCase {
  const char *name;
  std::vector<std::string> args;
  const char *plant_folder;  // a folder made at this name first, or null
  const char *err_text;
  const char *out_absent;
  bool settings_saved;
};

TEST(Startup, AnOutputThatCannotBeWrittenEndsTheRunWithExitCode1) {
  const ReportCase cases[] = {
      {"screenshot_no_folder",
       {"--screenshot", "no/such/folder/shot.bmp"},
       nullptr,
       "[Screenshot] Failed to save screenshot to: no/such/folder/shot.bmp: cannot create a temporary file beside it: No "
       "such file or directory\n",
       "[Screenshot] Saved",
       true},
      // The file opens but the writes fail (only seen at the flush or close).
      {"screenshot_disk_full",
       {"--screenshot", "/dev/full"},
       nullptr,
       "[Screenshot] Failed to save screenshot to: /dev/full: No space left on device\n",
       "[Screenshot] Saved",
       true},
      {"graphics_no_folder",
       {"--graphics-report", "no/such/folder/r.json"},
       nullptr,
       "[Report] Cannot create graphics report 'no/such/folder/r.json': cannot create a temporary file beside it: "
       "No such file or directory\n",
       "[Shutdown] Clean exit",
       true},
      {"graphics_disk_full",
       {"--graphics-report", "/dev/full"},
       nullptr,
       "[Report] Cannot write graphics report '/dev/full': No space left on device\n",
       "[Shutdown] Clean exit",
       true},
      {"dump_state_no_folder",
       {"--dump-state", "no/such/folder/state"},
       nullptr,
       "[Dump] Cannot write no/such/folder/state.wram: No such file or directory\n",
       "[Shutdown] Clean exit",
       true},
      {"dump_state_folder_at_name",
       {"--dump-state", "state"},
       "state.ppu",
       "[Dump] Cannot write state.ppu: ",
       "[Shutdown] Clean exit",
       true},
      {"dump_tiles_no_folder",
       {"--dump-tiles", "no/such/folder/tiles"},
       nullptr,
       "[HD] Cannot create the tile dump folder 'no/such/folder/tiles': No such file or directory\n",
       "[Shutdown] Clean exit",
       true},
      {"dump_frames_folder_at_name",
       {"--dump-frames", "0:1"},
       "f_00001.bmp",
       "[Dump] Cannot create the frame dump 'f_00001.bmp': it is a folder\n",
       "[Shutdown] Clean exit",
       true},
      {"net_hash_log_no_folder",
       {"--net-hash-log", "no/such/folder/hash.log"},
       nullptr,
       "[Netplay] 'no/such/folder/hash.log': No such file or directory\n"
       "[FATAL ERROR] Cannot open --net-hash-log file\n",
       "[Shutdown]",
       false},
  };
  for (const ReportCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = make_test_folder(std::string("report_") + c.name);
    if (c.plant_folder) {
      ASSERT_TRUE(std::filesystem::create_directory(folder + "/" + c.plant_folder));
    }
    std::vector<std::string> args = {"--headless", "2", "--rom", kDemoRom, "--config", "zolt_native.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run_brelvar(folder, args);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(has(r.err, c.err_text)) << r.err;
    EXPECT_FALSE(has(r.out, c.out_absent)) << r.out;
    EXPECT_EQ(has(r.out, "[Config] Saved configuration to 'zolt_native.cfg'.\n"), c.settings_saved) << r.out;
    EXPECT_EQ(std::filesystem::exists(folder + "/zolt_native.cfg"), c.settings_saved);
    if (c.settings_saved) {
      EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: an output the command line asked for could not be written.\n"))
          << r.out;
    }
  }
}

// Every file the program writes as a stream, given a named pipe that nobody
// reads: the open is refused at once with what the path is (a path the user
// names whole would be written to if the pipe had a reader), the run ends
// (well within the bound; a blocking open would hold it for ever) and, but
// for the hash log of the command line, the settings are still saved; an
// output the command line asked for that was not written gives exit code 1,
// as does the coverage manifest that ORVIK_TIER2_MANIFEST names.
struct FifoOutputCase {
  const char *name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  int exit_code;
  const char *message;
  const char *at = nullptr;  // where the pipe stands ("pipe" when null)
  bool named_whole = true;   // a path the user names whole: a pipe would be written to if it had a reader
};

TEST(Startup, EveryOutputOnANamedPipeEndsTheRunWithItsMessage) {
  const char *kFifo = "it is a named pipe (FIFO), not a regular file";
  const char *kNobodyReads = "it is a named pipe (FIFO) that nobody reads";
  const FifoOutputCase cases[] = {
      {"screenshot", {"--screenshot", "pipe"}, {}, 1, "[Screenshot] Failed to save screenshot to: pipe: "},
      {"graphics_report", {"--graphics-report", "pipe"}, {}, 1, "[Report] Cannot create graphics report 'pipe': "},
      {"net_hash_log", {"--net-hash-log", "pipe"}, {}, 1, "[Netplay] 'pipe': ", nullptr, false},
      {"dump_state", {"--dump-state", "pipe"}, {}, 1, "[Dump] Cannot write pipe.wram: ", nullptr, false},
      {"sound_dump", {}, {{"ORVIK_DSPOUT", "pipe"}}, 0, "[audio] cannot open the sound dump pipe: "},
      {"audio_stats", {}, {{"ORVIK_AUDIO_STATS", "pipe"}}, 0, "[audio] cannot open the audio statistics file pipe: "},
      {"coverage_manifest",
       {},
       {{"ORVIK_TIER2_MANIFEST", "pipe"}},
       1,
       "[tier2] cannot write coverage manifest: pipe (",
       nullptr,
       false},
      {"tiles_csv",
       {"--dump-tiles", "tiles"},
       {},
       1,
       "[HD] Cannot create 'tiles/tiles.csv': ",
       "tiles/tiles.csv",
       false},
      {"address_write_log",
       {},
       {{"ORVIK_WLOG_ADDR", "0000:1FFF:pipe"}},
       0,
       "[wlog] cannot open the address write log pipe: "},
      {"journal",
       {},
       {{"ORVIK_TIER2_JOURNAL", "pipe"}},
       0,
       "[tier2] cannot append dispatch-miss journal: pipe (from ORVIK_TIER2_JOURNAL: "},
      {"memory_trace",
       {},
       {{"ORVIK_WRAM_TRACE_FILE", "pipe"}},
       0,
       "[trace] cannot open the ORVIK_WRAM_TRACE_FILE file pipe: "},
  };
  for (const FifoOutputCase &c : cases) {
    std::string folder = make_test_folder(std::string("fifo_out_") + c.name);
    const std::string fifo = folder + "/" + (c.at ? c.at : strcmp(c.name, "dump_state") == 0 ? "pipe.wram" : "pipe");
    std::filesystem::create_directories(std::filesystem::path(fifo).parent_path());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> args = {"--headless", "2", "--rom", kDemoRom, "--config", "zolt_native.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r =
        finish_program(start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args, c.env), folder, 5000);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << ": " << r.err;
    EXPECT_TRUE(has(r.err, std::string(c.message) + (c.named_whole ? kNobodyReads : kFifo))) << c.name << ": " << r.err;
    // Only the hash log, opened with the command line, ends the run before
    // the settings are read.
    if (strcmp(c.name, "net_hash_log") != 0) {
      EXPECT_TRUE(has(r.out, "[Config] Saved configuration to 'zolt_native.cfg'.")) << c.name;
    }
  }
}

// What a killed writer leaves beside the files the program keeps (a
// campaign's autosave, the battery RAM, the coverage manifest, the settings,
// a graphics report, a screenshot)
// is removed at the next start; the temporaries of a process that still runs
// (this test) and other people's files stay.
TEST(Startup, TheStartRemovesStaleTemporariesInEveryFolderItWrites) {
  std::string folder = make_test_folder("stale_temps");
  const int child = ended_pid();
  const std::string dead = std::to_string(child), live = std::to_string(getpid());
  const std::string saves = folder + "/ZOLTNative/saves";
  const std::vector<std::string> dirs = {saves + "/campaigns/0123abcd", folder + "/saves", folder};
  for (const std::string &d : dirs) std::filesystem::create_directories(d);
  const std::vector<std::string> stale = {
      dirs[0] + "/campaign.sav.publish." + dead + ".1.tmp",    dirs[0] + "/campaign.sav.load." + dead + ".2.tmp",
      dirs[1] + "/save.srm.sram." + dead + ".3.tmp",           folder + "/manifest.json.file." + dead + ".4.tmp",
      folder + "/zolt_native.cfg.settings." + dead + ".5.tmp", folder + "/report.json.file." + dead + ".6.tmp",
      folder + "/shot.bmp.file." + dead + ".7.tmp",
  };
  const std::vector<std::string> kept = {
      dirs[0] + "/campaign.sav.publish." + live + ".1.tmp",
      dirs[1] + "/save.srm.sram." + live + ".2.tmp",
      folder + "/manifest.json.file." + live + ".3.tmp",
      folder + "/report.json.file." + live + ".4.tmp",
      folder + "/shot.bmp.file." + live + ".5.tmp",
      dirs[1] + "/notes.txt." + dead + ".1.tmp",       // not a name this program makes
      folder + "/other.json.file." + dead + ".1.tmp",  // beside no file of this run
  };
  for (const std::string &p : stale) ASSERT_TRUE(write_file(p, std::string(1000, 'x'))) << p;
  for (const std::string &p : kept) ASSERT_TRUE(write_file(p, "x")) << p;
  RunResult r = run_brelvar(
      folder,
      {"--headless", "2", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--graphics-report", "report.json",
       "--screenshot", "shot.bmp"},
      {{"ORVIK_TIER2_MANIFEST", "manifest.json"}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const std::string &p : stale) EXPECT_FALSE(std::filesystem::exists(p)) << p << "\n" << r.out;
  for (const std::string &p : kept) EXPECT_TRUE(std::filesystem::exists(p)) << p;
  EXPECT_TRUE(has(r.out, "Removed stale temporary file '" + stale[2].substr(folder.size() + 1) + "'") ||
              has(r.out, "Removed stale temporary file '" + stale[2] + "'"))
      << r.out;
  EXPECT_TRUE(has(r.out, "[Screenshot] Removed stale temporary file './shot.bmp.file." + dead + ".7.tmp'\n")) << r.out;
}

TEST(Startup, FrameDumpsCoverTheirRangeAndHeadlessSnapshotsEvery120Frames) {
  std::string folder = make_test_folder("frame_dumps");
  RunResult r = run_brelvar(
      folder, {"--headless", "121", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--dump-frames", "3:5"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char *name : {"f_00003.bmp", "f_00004.bmp", "f_00005.bmp", "test_step_0120.bmp"}) {
    Bmp bmp;
    EXPECT_TRUE(read_bmp(folder + "/" + name, &bmp)) << name;
  }
  for (const char *name : {"f_00002.bmp", "f_00006.bmp", "test_step_0121.bmp"}) {
    EXPECT_TRUE(read_file(folder + "/" + name).empty()) << name;
  }
}

}  // namespace

namespace {

// With a window (SDL's dummy video driver) the frames are paced at 60 Hz and
// presented; the extra columns follow the renderer's output size.
TEST(Startup, WindowedRunPresentsEveryFrameAndOpensTheAudioDevice) {
  std::string folder = make_test_folder("windowed");
  ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", "output_resolution=1\nvsync=0\naudio_freq=48000\n"));
  RunResult r = run_brelvar(folder, {"--no-launcher", "--frames", "12", "--rom", kDemoRom, "--config",
                                     "zolt_native.cfg", "--graphics-report", "report.json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "[Audio] SDL Audio Device opened (48000 Hz, 2 channels, 512 samples, 800 per block)\n"))
      << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n"));
  const std::string report = read_file(folder + "/report.json");
  EXPECT_TRUE(has(report, "\"simulation_frames\": 12,\n")) << report;
  EXPECT_TRUE(has(report, "\"output_width\": 1280,\n")) << report;
  EXPECT_TRUE(has(report, "\"output_height\": 720,\n")) << report;
  // 1280 x 720 keeps a whole scale of 3 up to 426 pixels: 85 extra columns.
  EXPECT_TRUE(has(report, "\"native_width\": 426,\n")) << report;
  EXPECT_FALSE(has(report, "\"presentations\": 0,")) << report;
}

// A window size from the settings that no window may have (SDL refuses
// sides above 16384 with every driver) does not end the run: the window
// opens at the default size, with a line naming the settings, and the
// settings themselves are saved as they were.
TEST(Startup, AWindowSizeTheSystemRefusesFallsBackToTheDefaultSize) {
  std::string folder = make_test_folder("window_too_large");
  ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", "window_height=100000\nvsync=0\n"));
  RunResult r = run_brelvar(folder, {"--no-launcher", "--frames", "2", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                     "--graphics-report", "report.json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.err,
                  "[Video] The window size 1280x100000 of the settings (window_width=1280, window_height=100000) "
                  "was refused (Window is too large.); trying the default size 1280x720\n"))
      << r.err;
  EXPECT_FALSE(has(r.err, "[ERROR]")) << r.err;
  EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n"));
  const std::string report = read_file(folder + "/report.json");
  EXPECT_TRUE(has(report, "\"output_width\": 1280,\n")) << report;
  EXPECT_TRUE(has(report, "\"output_height\": 720,\n")) << report;
  EXPECT_TRUE(has(read_file(folder + "/zolt_native.cfg"), "\nwindow_height=100000\n"));
}

}  // namespace

namespace {

// Without the launcher, a ROM path or a default file, the open-file dialog is
// the last resort; with no dialog program the default file name is tried.
TEST(Startup, NoRomAnywhereWithoutADialogEndsWithTheRomMessage) {
  if (rom_dialog_available()) GTEST_SKIP() << "a file dialog program is installed";
  std::string folder = make_test_folder("no_rom_windowed");
  RunResult r = run_brelvar(folder, {"--no-launcher", "--frames", "1", "--config", "zolt_native.cfg"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(has(r.err, "give the cartridge image with --rom PATH")) << r.err;
  EXPECT_TRUE(has(r.err, "[ERROR] Failed to read ROM file 'Strikerion (USA).sfc': No such file or directory\n"))
      << r.err;
}

}  // namespace

namespace {

TEST(Startup, DumpStateWritesWramAndPpuAndTheCpuLine) {
  std::string folder = make_test_folder("dump_state");
  RunResult r = run_brelvar(
      folder, {"--headless", "4", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--dump-state", "state"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_file(folder + "/state.wram").size(), 128u * 1024u);
  const std::string ppu = read_file(folder + "/state.ppu");
  ASSERT_EQ(ppu.size(), sizeof(Ppu));
  // No host address in the dump: the frame buffer's pointer is zero.
  EXPECT_EQ(ppu.substr(offsetof(Ppu, out), sizeof(uint32_t *)), std::string(sizeof(uint32_t *), '\0'));
  // The demo's vertical blank always ends at rest: S = $01AF, busy word clear.
  EXPECT_TRUE(has(r.out, "[CPU] S=01AF PB=80 NMI-busy=0000\n")) << r.out;
  EXPECT_FALSE(has(r.err, "[FrameCPU")) << r.err;
  EXPECT_TRUE(has(r.out, "[BugFixes] keeper=0 skills=0 goal=0 score=0 restart=0 name=0\n"));
  const size_t cpu = r.out.find("[CPU]"), done = r.out.find("[Shutdown] Executed 4 frames");
  EXPECT_LT(cpu, done);  // the reports come before the frame count
}

}  // namespace

namespace {

// Password symbols: the file, the frame and the cartridge's state are
// checked in this order; the demo cartridge is not the retail one, so the
// password context refuses the import itself.
struct PasswordCase {
  const char *name;
  const char *file_bytes;  // null: no file
  size_t file_size;
  const char *at;
  const char *frames;
  const char *message;
};
constexpr char kLongSymbols[] =
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789";
void PrintTo(const PasswordCase &c, std::ostream *os) {
  *os << c.name << " (";
  if (c.file_bytes) *os << c.file_size << " bytes";
  else *os << "no file";
  *os << " at frame " << c.at << " of " << c.frames << ")";
}

class PasswordImport : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordImport, FailsWithItsMessage) {
  const PasswordCase &c = GetParam();
  std::string folder = make_test_folder(std::string("password_") + c.name);
  if (c.file_bytes) {
    ASSERT_TRUE(write_file(folder + "/symbols.bin", std::string(c.file_bytes, c.file_size)));
  }
  RunResult r = run_brelvar(folder, {"--headless", c.frames, "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                     "--import-password-symbols", "symbols.bin", "--import-password-at", c.at});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(has(r.err, std::string("[FATAL ERROR] ") + c.message + "\n")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, PasswordImport,
    ::testing::Values(
        PasswordCase{"no_file", nullptr, 0, "2", "5",
                     "Cannot open password symbols file 'symbols.bin': No such file or directory"},
        // A refused size is named: the whole file's, not the 61 bytes read.
        PasswordCase{"empty", "", 0, "2", "5",
                     "Password symbols file must contain 1 to 60 raw symbol bytes (in 'symbols.bin', which has 0 "
                     "bytes)"},
        PasswordCase{"too_long", "0123456789012345678901234567890123456789012345678901234567890", 61, "2", "5",
                     "Password symbols file must contain 1 to 60 raw symbol bytes (in 'symbols.bin', which has 61 "
                     "bytes)"},
        PasswordCase{"far_too_long", kLongSymbols, sizeof kLongSymbols - 1, "2", "5",
                     "Password symbols file must contain 1 to 60 raw symbol bytes (in 'symbols.bin', which has 100 "
                     "bytes)"},
        // Before the first frame nothing has run yet: not a healthy frame.
        PasswordCase{"at_boot", "\x01\x02", 2, "0", "5",
                     "Wait for the cartridge Password screen (while importing 'symbols.bin')"},
        PasswordCase{"refused", "\x01\x02", 2, "3", "5",
                     "Unsupported cartridge for retail passwords (while importing 'symbols.bin')"},
        // The frame asked for and the frames the run made follow the text.
        PasswordCase{"never_reached", "\x01\x02", 2, "10", "3",
                     "Password import frame was not reached: frame 10 was asked for, the run ended after 3 frames"},
        PasswordCase{"past_the_end", "\x01\x02", 2, "50", "5",
                     "Password import frame was not reached: frame 50 was asked for, the run ended after 5 frames"},
        PasswordCase{"past_one_frame", "\x01\x02", 2, "5", "1",
                     "Password import frame was not reached: frame 5 was asked for, the run ended after 1 frame"}),
    [](const ::testing::TestParamInfo<PasswordCase> &info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Ctrl-C, SIGTERM and SIGHUP (the terminal closed) stop a headless run at
// the next frame boundary with the normal shutdown (settings saved) and exit
// code 0.
TEST(Startup, HeadlessRunStopsOnSigintAndSigterm) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    std::string folder = make_test_folder("stop_" + std::to_string(sig));
    RunResult r = run_brelvar_signalled(folder, {"--headless", "0", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                                        "[Frame 60]", sig);
    EXPECT_EQ(r.exit_code, 0) << sig << "\n" << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] Stop requested (signal " + std::to_string(sig) + ")\n")) << r.out;
    EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n")) << r.out;
    EXPECT_TRUE(has(read_file(folder + "/zolt_native.cfg"), "# ZOLT Native configuration\n"));
  }
}

// A headless run without a frame limit (a count of 0, or --frames 0 or
// below after it) says that it runs until stopped, not "for 0 frames"; a
// count is named as it is.
TEST(Startup, HeadlessRunSaysHowLongItRuns) {
  struct Case {
    std::vector<std::string> args;
    const char *line;
  };
  const Case cases[] = {
      {{"--headless", "0"}, "[Init] Running in HEADLESS mode until stopped.\n"},
      {{"--headless", "5", "--frames", "0"}, "[Init] Running in HEADLESS mode until stopped.\n"},
      {{"--headless", "--frames", "-1"}, "[Init] Running in HEADLESS mode until stopped.\n"},
      {{"--headless", "7"}, "[Init] Running in HEADLESS mode for 7 frames.\n"},
  };
  for (const Case &c : cases) {
    std::string where;
    for (const std::string &a : c.args) where += a + " ";
    SCOPED_TRACE(where);
    const std::string folder = make_test_folder("headless_line");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--rom", kDemoRom, "--config", "zolt_native.cfg"});
    // The run is stopped once it has said how long it runs (a run with a
    // count may have ended by then); it never reaching the line is a kill.
    const RunResult r = run_brelvar_signalled(folder, args, "[Running] Starting main execution loop", SIGTERM);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r.out, c.line)) << r.out;
    EXPECT_FALSE(has(r.out, "for 0 frames")) << r.out;
    EXPECT_FALSE(has(r.out, "for -1 frames")) << r.out;
  }
}

// Start-up failures of what the command line names: each ends the run with
// its message and code 1, before any shutdown.
TEST(Startup, UnusableNamedFilesEndTheRun) {
  std::string folder = make_test_folder("named_files");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--headless", "3", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--script", "no_such_script.txt"},
       "[ERROR] Cannot read the input script 'no_such_script.txt'\n"},
      {{"--headless", "3", "--rom", kDemoRom, "--config", std::string(1100, 'c')},
       "[ERROR] The --config path is too long (1100 characters, at most 1023)\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_brelvar(folder, c.args);
    EXPECT_EQ(r.exit_code, 1) << c.message;
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
    EXPECT_FALSE(has(r.out, "[Shutdown]")) << c.message;
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/zolt_native.cfg"));
}

// The names of the files and folders in `folder`, sorted, but for the
// files the run's standard output and error go to.
std::vector<std::string> folder_names(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name != ".stdout" && name != ".stderr") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A name of a file or folder that names nothing (empty) where an empty
// value has no meaning of its own, or one longer than the 1,023 characters
// a path may have, is refused at the start in one line, beside the
// option's own failure line where it has one: exit code 1, no shutdown,
// nothing written (the settings file stays as it was, so a long --mods-dir
// is kept nowhere). An empty --script or --mods-dir is none given.
TEST(Startup, EmptyAndOverlongNamesAreRefusedBeforeAnythingIsWritten) {
  const std::string long_name(5024, 'n');
  struct Case {
    std::string option, value;
    int exit_code;
    std::vector<std::string> lines;  // each on standard error
  };
  std::vector<Case> cases;
  const char *const empty_refused[] = {"--screenshot",
                                       "--dump-state",
                                       "--graphics-report",
                                       "--net-hash-log",
                                       "--save-dir",
                                       "--dump-tiles",
                                       "--hd-pack",
                                       "--online-code-file",
                                       "--export-password-symbols",
                                       "--import-password-symbols"};
  const char *const folders[] = {"--save-dir", "--dump-tiles", "--hd-pack", "--mods-dir"};
  auto names_folder = [&](const std::string &o) {
    return std::find(std::begin(folders), std::end(folders), o) != std::end(folders);
  };
  for (const char *o : empty_refused) {
    std::vector<std::string> lines = {std::string("[Cmdline] Refusing option '") + o + "': an empty name names no " +
                                      (names_folder(o) ? "folder" : "file") + "\n"};
    if (std::string(o) == "--net-hash-log") lines.push_back("[FATAL ERROR] Cannot open --net-hash-log file\n");
    if (std::string(o) == "--save-dir") lines.push_back("[FATAL ERROR] Invalid save directory\n");
    cases.push_back({o, "", 1, lines});
  }
  for (const char *o : empty_refused)
    cases.push_back(
        {o, long_name, 1, {std::string("[ERROR] The ") + o + " path is too long (5024 characters, at most 1023)\n"}});
  for (const char *o : {"--script", "--mods-dir"}) {
    cases.push_back(
        {o, long_name, 1, {std::string("[ERROR] The ") + o + " path is too long (5024 characters, at most 1023)\n"}});
    cases.push_back({o, "", 0, {}});
  }
  const std::string settings = "# ZOLT Native configuration\nvsync=0\n";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.option + " of " + std::to_string(c.value.size()) + " characters");
    const std::string folder = make_test_folder("names_refused");
    ASSERT_TRUE(write_file(folder + "/c.cfg", settings));
    const std::vector<std::string> before = folder_names(folder);
    const RunResult r =
        run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "c.cfg", c.option, c.value});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    for (const std::string &line : c.lines) EXPECT_TRUE(has(r.err, line)) << line << r.err;
    if (c.exit_code != 0) {
      EXPECT_FALSE(has(r.out, "[Shutdown]")) << r.out;
      EXPECT_EQ(folder_names(folder), before);
      EXPECT_EQ(read_file(folder + "/c.cfg"), settings);
    } else {
      EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
      EXPECT_FALSE(has(r.err, "an empty name")) << r.err;
    }
  }
}

// An 8 x 8 32-bit BMP, the smallest HD tile a pack holds.
std::string hd_tile_8() {
  Bmp tile;
  tile.width = tile.height = 8;
  tile.pixels.assign(64, 0xFFC08040u);
  return bmp_bytes(tile);
}

// Values the run takes otherwise than given, or refuses: each is named in
// one line (once), and the run goes on with what the line says, or ends.
// A line that states a figure the run prints elsewhere (the rate the sound
// device opened at, the size of a picture written) is checked against it.
TEST(Startup, ValuesTakenOtherwiseAreNamedInOneLine) {
  const std::string folder = make_test_folder("values_named");
  ASSERT_TRUE(std::filesystem::create_directories(folder + "/hd"));
  ASSERT_TRUE(write_file(folder + "/hd/0123456789abcdef.bmp", hd_tile_8()));
  ASSERT_TRUE(write_file(folder + "/script.txt", "99999999999 A\n-5 B\n30 NONE\n"));
  ASSERT_TRUE(write_file(folder + "/afile", "not a folder\n"));
  ASSERT_TRUE(std::filesystem::create_directories(folder + "/packs"));
  ASSERT_TRUE(
      write_file(folder + "/packs/red.json", R"({"name": "Red", "teams": [{"team_id": 0, "shirt": "#C00000"}]})"));
  const std::string long_rom(1100, 'r');
  struct Case {
    std::vector<std::string> args;
    const char *settings;  // the settings file, or null for none
    int exit_code;
    std::vector<std::string> lines;   // each on standard error, once
    std::vector<std::string> out;     // each on standard output
    std::vector<std::string> absent;  // nowhere on standard error
  };
  const Case cases[] = {
      // 121 frames: the snapshot at frame 120 and the screenshot at exit
      // both lower the scale; the line comes once.
      {{"--headless", "121", "--hd-pack", "hd", "--capture-scale", "99999", "--screenshot", "s.bmp"},
       nullptr,
       0,
       {"[Cmdline] Option '--capture-scale': '99999' is above 8 for a picture with HD tiles; using 8\n"},
       {"[Screenshot] Saved frame buffer to: s.bmp (3184x1792)\n"},
       {}},
      {{"--headless", "3", "--hd-pack", "hd", "--capture-scale", "8", "--screenshot", "s8.bmp"},
       nullptr,
       0,
       {},
       {"[Screenshot] Saved frame buffer to: s8.bmp (3184x1792)\n"},
       {}},
      // No mods folder where the default setting points: nothing to say.
      {{"--headless", "3", "--screenshot", "plain.bmp"},
       nullptr,
       0,
       {},
       {"[Screenshot] Saved frame buffer to: plain.bmp (398x224)\n"},
       {"mods_dir"}},
      {{"--headless", "3", "--rom", ""},
       "rom_path=demo_copy.sfc\n",
       0,
       {"[Cmdline] Option '--rom': '' is an empty path; using 'demo_copy.sfc'\n"},
       {},
       {}},
      {{"--headless", "3", "--rom=elsewhere.sfc"},
       "rom_path=demo_copy.sfc\n",
       0,
       {"[Cmdline] Ignoring option '--rom=elsewhere.sfc': unknown option (the path follows --rom as the next "
        "argument); the cartridge is 'demo_copy.sfc' (the rom_path setting)\n"},
       {"[Init] Loading ROM: demo_copy.sfc\n"},
       {"unknown option\n"}},
      {{"--headless", "3", "--rom", long_rom},
       nullptr,
       1,
       {"[ERROR] The --rom path is too long (1100 characters, at most 1023)\n"},
       {},
       {}},
      {{"--headless", "3", "--script", "script.txt"},
       nullptr,
       0,
       {"[script] script.txt:1: frame '99999999999' is above 2147483647; using 2147483647\n",
        "[script] script.txt:2: frame '-5' is before the first frame (0); it holds from frame 0\n"},
       {},
       {}},
      {{"--headless", "3", "--mods-dir", "no_such_mods"},
       nullptr,
       0,
       {"[Cmdline] Option '--mods-dir': 'no_such_mods' cannot be read as a folder (No such file or directory); no "
        "packs are read from it; the settings keep it as mods_dir\n"},
       {},
       {}},
      {{"--headless", "3", "--mods-dir", "afile"},
       nullptr,
       0,
       {"[Cmdline] Option '--mods-dir': 'afile' cannot be read as a folder (a file that is not a folder stands "
        "there); no packs are read from it; the settings keep it as mods_dir\n"},
       {},
       {}},
      {{"--headless", "3", "--mods-dir", "hd"}, nullptr, 0, {}, {}, {}},
      {{"--headless", "3"},
       "mods_dir=/nonexistent\n",
       0,
       {"[Config] Setting 'mods_dir': '/nonexistent' cannot be read as a folder (No such file or directory); no "
        "packs are read from it\n"},
       {},
       {}},
      {{"--headless", "3"},
       "mods_dir=packs\nactive_mod_packs=Red|Blue|Blue|\n",
       0,
       {"[Config] Setting 'active_mod_packs': 'Blue' matches no mod pack in 'packs'; it stays off (the setting keeps "
        "it)\n"},
       {"[ModLoader] Loaded pack 'Red' "},
       {"'Red'"}},
      // A headless run opens no sound device: the line says what a run with
      // a window asks for.
      {{"--headless", "3"},
       "audio_freq=abc\n",
       0,
       {"[Config] Setting 'audio_freq': 'abc' is not a number; using 0: a run with a window asks the sound device "
        "for 44100 Hz (a headless run opens none)\n"},
       {},
       {"the sound device is asked for"}},
      // A windowed run: the sound device opens at the rate the line names.
      {{"--no-launcher", "--frames", "3"},
       "audio_freq=abc\nvsync=0\n",
       0,
       {"[Config] Setting 'audio_freq': 'abc' is not a number; using 0: the sound device is asked for 44100 Hz\n"},
       {"[Audio] SDL Audio Device opened (44100 Hz, "},
       {}},
      {{"--no-launcher", "--frames", "3"},
       "audio_freq=1000\nvsync=0\n",
       0,
       {"[Config] Setting 'audio_freq': '1000' is not a rate of 8000..192000 Hz; using 1000: the sound device is "
        "asked for 44100 Hz\n"},
       {"[Audio] SDL Audio Device opened (44100 Hz, "},
       {}},
  };
  ASSERT_TRUE(write_file(folder + "/demo_copy.sfc", read_file(kDemoRom)));
  for (const Case &c : cases) {
    std::string where;
    for (const std::string &a : c.args) where += (a.size() > 40 ? a.substr(0, 40) + "..." : a) + " ";
    SCOPED_TRACE(where);
    std::filesystem::remove(folder + "/zolt_native.cfg");
    if (c.settings) {
      ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", c.settings));
    }
    std::vector<std::string> args = c.args;
    // The cartridge comes from the case when it names one (or an empty one,
    // or a word that is no option).
    if (std::none_of(args.begin(), args.end(), [](const std::string &a) { return a.rfind("--rom", 0) == 0; }))
      args.insert(args.end(), {"--rom", kDemoRom});
    args.insert(args.end(), {"--config", "zolt_native.cfg"});
    RunResult r = run_brelvar(folder, args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    for (const std::string &line : c.lines) {
      EXPECT_TRUE(has(r.err, line)) << r.err;
      EXPECT_EQ(r.err.find(line), r.err.rfind(line)) << "more than once: " << line;
    }
    for (const std::string &line : c.out) EXPECT_TRUE(has(r.out, line)) << r.out;
    for (const std::string &text : c.absent) EXPECT_FALSE(has(r.err, text)) << r.err;
    if (c.lines.empty()) {
      EXPECT_FALSE(has(r.err, "[Cmdline] Option")) << r.err;
    }
    if (c.exit_code != 0) {
      EXPECT_FALSE(has(r.out, "[Shutdown]")) << r.out;
    }
  }
  // The scale used: the screenshot of the first case is 8 times the frame.
  Bmp shot;
  ASSERT_TRUE(read_bmp(folder + "/s.bmp", &shot));
  EXPECT_EQ(shot.height, 224 * 8);
  EXPECT_EQ(shot.width, 398 * 8);
}

// --config pointed at a cartridge image by mistake: the image is read as
// (no) settings, and at shutdown it is kept, not replaced by a settings file.
TEST(Startup, ConfigPointingAtACartridgeKeepsTheCartridge) {
  std::string folder = make_test_folder("config_cart");
  const std::string cart = read_file(kDemoRom);
  ASSERT_FALSE(cart.empty());
  ASSERT_TRUE(write_file(folder + "/copy.sfc", cart));
  RunResult r = run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "copy.sfc"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(read_file(folder + "/copy.sfc") == cart);
  EXPECT_TRUE(has(r.err,
                  "[Config] 'copy.sfc' was not written by this program: its settings are read, but it is never "
                  "overwritten (it holds binary data).\n"))
      << r.err;
}

// A sound dump that cannot be opened or written is reported (once); the run
// itself goes on to its normal end. One that lost bytes fails the run there
// (exit code 1); one never opened lost none.
TEST(Startup, SoundDumpFailuresAreReported) {
  struct Case {
    const char *dump;
    const char *message;
    int exit_code;
  };
  const Case cases[] = {
      {"no/such/folder/sound.raw",
       "[audio] cannot open the sound dump no/such/folder/sound.raw: No such file or directory (from ORVIK_DSPOUT)\n",
       0},
      {"/dev/full", "[audio] cannot write the sound dump /dev/full: No space left on device; it stops here\n", 1},
  };
  for (const Case &c : cases) {
    std::string folder = make_test_folder("dspout");
    RunResult r = run_brelvar(folder, {"--headless", "30", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                              {{"ORVIK_DSPOUT", c.dump}});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(has(r.out, "[Shutdown] Exit code 1: a trace or log the environment named lost bytes."), c.exit_code == 1)
        << r.out;
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
    EXPECT_EQ(r.err.find(c.message), r.err.rfind(c.message)) << "reported more than once";
  }
}

// A sound driver that cannot start costs no run. A headless run starts no
// sound at all: it says nothing of sound, and its sound dump is the one a
// run with a working driver makes. A window says so once and plays silent.
TEST(Startup, ASoundDriverThatCannotStartCostsOnlyTheSound) {
  std::string dumps[2];
  const char *drivers[2] = {"dummy", "bogus"};
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(drivers[i]);
    std::string folder = make_test_folder(std::string("sound_driver_") + drivers[i]);
    RunResult r = run_brelvar(folder, {"--headless", "60", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                              {{"SDL_AUDIODRIVER", drivers[i]}, {"ORVIK_DSPOUT", "sound.raw"}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(has(r.out + r.err, "[Audio]")) << r.out << r.err;
    EXPECT_FALSE(has(r.err, "[ERROR]")) << r.err;
    dumps[i] = read_file(folder + "/sound.raw");
  }
  EXPECT_GT(dumps[0].size(), 0u);
  EXPECT_TRUE(dumps[0] == dumps[1]) << dumps[0].size() << " against " << dumps[1].size() << " bytes";

  struct Case {
    const char *what;
    std::vector<std::pair<std::string, std::string>> env;
  } cases[] = {
      {"a driver that is not there", {{"SDL_AUDIODRIVER", "bogus"}}},
      {"a sound server that is not running",
       {{"SDL_AUDIODRIVER", "pulseaudio"}, {"PULSE_SERVER", "unix:/nonexistent/pulse/native"}}},
      // ALSA with nothing to open (as on a machine without a sound card; an
      // empty configuration has no default device on any machine), whose
      // library writes its own lines to standard error unless told not to.
      {"ALSA with no device to open", {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", "asound.conf"}}},
  };
  const std::string warning = "[Audio] Warning: Could not open audio device: ";
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    std::string folder = make_test_folder("sound_driver_window");
    ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", "vsync=0\n"));
    ASSERT_TRUE(write_file(folder + "/asound.conf", ""));
    RunResult r = run_brelvar(
        folder, {"--no-launcher", "--frames", "10", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, t.env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r.out, warning)) << r.out;
    EXPECT_EQ(r.out.find(warning), r.out.rfind(warning)) << "said more than once";
    // The warning is the one line about it: none of the sound library's own.
    EXPECT_FALSE(has(r.err, "ALSA lib")) << r.err;
    EXPECT_FALSE(has(r.err, "[ERROR]")) << r.err;
    EXPECT_TRUE(has(r.out, "[Done] Target frame count reached: 10 frames\n")) << r.out;
    EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n")) << r.out;
  }
}

}  // namespace

namespace {

// A program two folders below a project finds the list in the project's
// recomp folder (the program's folder, then ../recomp, then ../../recomp).
TEST(Startup, TargetListIsFoundTwoFoldersAboveTheProgram) {
  namespace fs = std::filesystem;
  std::string folder = make_test_folder("targets_beside_program");
  const fs::path project = fs::path(folder) / "project";
  fs::create_directories(project / "out" / "bin");
  fs::create_directories(project / "recomp");
  const fs::path program = project / "out" / "bin" / "brelvar";
  fs::copy_file(fs::path(BRELVAR_BINARY_DIR) / "brelvar", program);
  ASSERT_TRUE(write_file((project / "recomp" / "aot_boot_deny.txt").string(), "\n"));
  RunResult r =
      run_program(program.string(), folder, {"--headless", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string expected =
      "[Boot] AOT deny set: " + (project / "out" / "bin").string() + "/../../recomp/aot_boot_deny.txt\n";
  EXPECT_TRUE(has(r.out, expected)) << r.out;
}

}  // namespace

namespace {

// A cartridge whose reset routine never reaches the idle loop: the boot ends
// at the interpreter's step cap and the shell says so, then runs on.
TEST(Startup, StepCappedBootIsReported) {
  std::string folder = make_test_folder("step_capped_boot");
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  cart.put(0x808000, {0x78, 0x18, 0xFB, 0x80, 0xFE});  // SEI; CLC; XCE; BRA *
  const std::vector<uint8_t> image = cart.build();
  ASSERT_TRUE(write_file(folder + "/spin.sfc", std::string(image.begin(), image.end())));
  RunResult r = run_brelvar(folder, {"--headless", "1", "--rom", "spin.sfc", "--config", "zolt_native.cfg"},
                            {{"ORVIK_INTERP_STEP_CAP", "2000"}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "Reset sequence completed (result: 0,")) << r.out;
  EXPECT_TRUE(has(r.err, "[Boot] WARNING: the reset routine stopped at the interpreter's step cap")) << r.err;
}

}  // namespace

namespace {

// Where SDL finds no display, asked for no driver, it falls back to an
// invisible window: true when that is what happens on this machine.
bool sdl_falls_back_to_an_invisible_window(void) {
  const char *keep[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; i++) {
    const char *v = getenv(keep[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
    unsetenv(keep[i]);
  }
  bool invisible = false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    const char *d = SDL_GetCurrentVideoDriver();
    invisible = d && (strcmp(d, "offscreen") == 0 || strcmp(d, "dummy") == 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  for (int i = 0; i < 3; i++) {
    if (had[i]) setenv(keep[i], saved[i].c_str(), 1);
  }
  return invisible;
}

// Started with no display (no DISPLAY, no Wayland, no driver asked for), the
// program says so and ends with code 1 instead of waiting in an invisible
// window; a headless run is not affected.
TEST(Startup, NoDisplayEndsWithItsMessage) {
  if (!sdl_falls_back_to_an_invisible_window()) GTEST_SKIP() << "SDL finds a display here";
  std::string folder = make_test_folder("no_display");
  const std::vector<std::pair<std::string, std::string>> env = {{"SDL_VIDEODRIVER", ""}};
  RunResult r = run_brelvar(folder, {"--frames", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, env);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(has(r.err, "[ERROR] No display available")) << r.err;
  RunResult h = run_brelvar(folder, {"--headless", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, env);
  EXPECT_EQ(h.exit_code, 0) << h.err;
}

// A display variable that is set but where no display answers is named with
// its value; an empty one counts as not set, and with neither set the line
// says so as before.
TEST(Startup, ADisplayThatDoesNotAnswerIsNamedWhereItWasLookedFor) {
  if (!sdl_falls_back_to_an_invisible_window()) GTEST_SKIP() << "SDL finds a display here";
  const int number = free_display_number(400);
  ASSERT_NE(number, 0) << "no unused display number";
  const std::string x = ":" + std::to_string(number);
  const std::string advice = ": run with --headless to play without a window.\n";
  struct Case {
    const char *name;
    std::string display, wayland;  // "-": not set
    std::string line;
  };
  const Case cases[] = {
      {"DISPLAY at an unused number", x, "-",
       "[ERROR] No display answered at DISPLAY '" + x + "' (WAYLAND_DISPLAY is not set)" + advice},
      {"DISPLAY that names no display", "garbage:xx", "-",
       "[ERROR] No display answered at DISPLAY 'garbage:xx' (WAYLAND_DISPLAY is not set)" + advice},
      {"WAYLAND_DISPLAY naming a missing socket", "-", "wayland-missing",
       "[ERROR] No display answered at WAYLAND_DISPLAY 'wayland-missing' (DISPLAY is not set)" + advice},
      {"both set", x, "wayland-missing",
       "[ERROR] No display answered at DISPLAY '" + x + "' or at WAYLAND_DISPLAY 'wayland-missing'" + advice},
      {"DISPLAY empty, WAYLAND_DISPLAY set", "", "wayland-missing",
       "[ERROR] No display answered at WAYLAND_DISPLAY 'wayland-missing' (DISPLAY is not set)" + advice},
      {"DISPLAY set, WAYLAND_DISPLAY empty", x, "",
       "[ERROR] No display answered at DISPLAY '" + x + "' (WAYLAND_DISPLAY is not set)" + advice},
      // The values stay on the line: a control character escaped, a
      // backslash doubled.
      {"DISPLAY with a line break", x + "\nx", "-",
       "[ERROR] No display answered at DISPLAY '" + x + "\\nx' (WAYLAND_DISPLAY is not set)" + advice},
      {"WAYLAND_DISPLAY with a tab and a backslash", "-", "wl\t\\9",
       "[ERROR] No display answered at WAYLAND_DISPLAY 'wl\\t\\\\9' (DISPLAY is not set)" + advice},
      // Guards: neither set, or both empty, keep the line of before.
      {"neither set", "-", "-",
       "[ERROR] No display available (neither DISPLAY nor WAYLAND_DISPLAY is set)" + advice},
      {"both empty", "", "",
       "[ERROR] No display available (neither DISPLAY nor WAYLAND_DISPLAY is set)" + advice},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = make_test_folder("display_not_answering");
    // The Wayland socket is looked for in the runtime folder: this one
    // holds none.
    std::vector<std::pair<std::string, std::string>> env = {{"SDL_VIDEODRIVER", ""}, {"XDG_RUNTIME_DIR", folder}};
    if (c.display != "-") env.push_back({"DISPLAY", c.display});
    if (c.wayland != "-") env.push_back({"WAYLAND_DISPLAY", c.wayland});
    const RunResult r = run_brelvar(folder, {"--frames", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, env);
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_EQ(r.err, c.line);
  }
}

}  // namespace

namespace {

// A file dialog that the user cancels: the message says no cartridge was
// chosen, not that there is no dialog. With no dialog program on PATH the
// message says which programs were looked for.
TEST(Startup, CancelledDialogIsNotReportedAsMissing) {
  struct Case {
    const char *what;
    bool dialog;  // a zenity that exits 1 (cancelled) in the PATH's first folder
    const char *line;
  };
  const Case cases[] = {
      {"cancelled", true, "[Launcher] No cartridge chosen: give the cartridge image with --rom PATH"},
      {"no dialog program", false,
       "[Launcher] No cartridge chosen and no file dialog program (zenity or kdialog) found: give the cartridge "
       "image with --rom PATH"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder = make_test_folder("dialog_cancelled");
    const std::string bin = folder + "/bin";
    std::filesystem::create_directories(bin);
    std::string path_value = bin;  // without the dialog: only a folder that holds none
    if (c.dialog) {
      ASSERT_TRUE(write_file(bin + "/zenity", "#!/bin/sh\nexit 1\n"));
      std::filesystem::permissions(bin + "/zenity", std::filesystem::perms::owner_all);
      const char *path = getenv("PATH");
      path_value += std::string(":") + (path ? path : "/usr/bin:/bin");
    }
    RunResult r =
        run_brelvar(folder, {"--no-launcher", "--frames", "1", "--config", "zolt_native.cfg"}, {{"PATH", path_value}});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(has(r.err, c.line)) << r.err;
    if (c.dialog) {
      EXPECT_FALSE(has(r.err, "no file dialog")) << r.err;
    }
  }
}

// Ctrl-C or SIGTERM while the open-file dialog is up ends the dialog program
// and the run (exit code 0), instead of waiting until the dialog is closed.
TEST(Startup, StopSignalDuringTheOpenFileDialogEndsIt) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    std::string folder = make_test_folder("dialog_stopped_" + std::to_string(sig));
    const std::string bin = folder + "/bin";
    std::filesystem::create_directories(bin);
    ASSERT_TRUE(write_file(bin + "/zenity", "#!/bin/sh\necho $$ > \"" + folder + "/dialog.pid\"\nexec sleep 60\n"));
    std::filesystem::permissions(bin + "/zenity", std::filesystem::perms::owner_all);
    const char *path = getenv("PATH");
    const int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder,
                                  {"--no-launcher", "--frames", "1", "--config", "zolt_native.cfg"},
                                  {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}});
    ASSERT_GT(pid, 0);
    int dialog = 0;
    for (int i = 0; i < 3000 && dialog <= 0; i++) {
      dialog = atoi(read_file(folder + "/dialog.pid").c_str());
      if (dialog <= 0) usleep(10000);
    }
    ASSERT_GT(dialog, 0) << "the stand-in dialog never started";
    kill(pid, sig);  // our own child, by its id
    const RunResult r = finish_program(pid, folder, 2000);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] Stop requested (signal " + std::to_string(sig) + ")")) << r.out;
    // The dialog program went with it (it was the program's child, reaped).
    EXPECT_NE(kill(dialog, 0), 0);
    if (kill(dialog, 0) == 0) kill(dialog, SIGKILL);
  }
}

}  // namespace

namespace {

const std::string kStopLine = "[Shutdown] Stop requested (signal ";

// A stop that comes while the program looks for a display (the preloaded
// library raises it inside the connect to the X server and cuts the connect
// short) ends the run with the stop line and exit code 0, as any start-up
// stop does: the display it could not reach then is not judged missing.
TEST(Startup, AStopWhileTheDisplayIsLookedForEndsWithTheStopLine) {
  if (!sdl_falls_back_to_an_invisible_window()) GTEST_SKIP() << "SDL finds a display here";
  const int number = free_display_number(400);
  ASSERT_NE(number, 0) << "no unused display number";
  struct Case {
    const char *name;
    int signal;
    const char *driver;  // SDL_VIDEODRIVER
    bool live;           // DISPLAY names an X server that is there (Xvfb), else an unused number
  };
  const Case cases[] = {
      {"SIGINT, no driver asked for", SIGINT, "", false},
      {"SIGTERM, no driver asked for", SIGTERM, "", false},
      {"SIGINT, no driver asked for, a live X server", SIGINT, "", true},
      // guard: the x11 driver that cannot start was left to the window's
      // set-up, after the step's end, where the stop was seen.
      {"SIGINT, the x11 driver asked for", SIGINT, "x11", false},
  };
  std::string xvfb;
  const bool have_xvfb = find_on_path("Xvfb", &xvfb);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.live && !have_xvfb) continue;
    const std::string folder = make_test_folder("display_probe_stopped");
    std::unique_ptr<OwnXServer> x;
    if (c.live) {
      x = std::make_unique<OwnXServer>(xvfb, folder + "/xvfb.log");
      ASSERT_TRUE(x->ready()) << x->why_not_ready();
    }
    std::vector<std::pair<std::string, std::string>> env = preloaded_env(BRELVAR_DISPLAY_CONNECT_STOPPED);
    env.insert(env.end(), {{"SDL_VIDEODRIVER", c.driver},
                           {"DISPLAY", c.live ? x->display() : ":" + std::to_string(number)},
                           {"XDG_RUNTIME_DIR", folder},
                           {"DISPLAY_STOP_SIGNAL", std::to_string(c.signal)}});
    const RunResult r = run_brelvar(folder, {"--frames", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, env);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(count(r.out, kStopLine + std::to_string(c.signal) + ")\n"), 1u) << r.out;
    EXPECT_FALSE(has(r.err, "[ERROR]")) << r.err;
  }
}

// The x11 or wayland driver asked for through SDL_VIDEODRIVER that finds no
// display: the no-display line names the driver beside where it looked (the
// one variable that driver looks at: DISPLAY for x11, WAYLAND_DISPLAY for
// wayland; both for a list that names both), then SDL's own line follows,
// and the run ends there with exit code 1. A driver that is no display's
// keeps SDL's line alone.
TEST(Startup, AVideoDriverAskedForThatFindsNoDisplayIsNamed) {
  bool built[2] = {false, false};  // x11, wayland
  for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
    built[0] = built[0] || strcmp(SDL_GetVideoDriver(i), "x11") == 0;
    built[1] = built[1] || strcmp(SDL_GetVideoDriver(i), "wayland") == 0;
  }
  const int number = free_display_number(400);
  ASSERT_NE(number, 0) << "no unused display number";
  const std::string x = ":" + std::to_string(number);
  const std::string advice = ": run with --headless to play without a window.\n";
  const std::string failed = "[ERROR] SDL_InitSubSystem(VIDEO) failed: ";
  struct Case {
    const char *name;
    std::string driver, display, wayland;  // "-": not set
    bool needs_wayland;
    std::string line;  // the first line of standard error
  };
  // The line: where it looked, the driver, what is not set ("" nothing).
  auto line = [&](const std::string &where, const std::string &driver, const std::string &unset) {
    return "[ERROR] No display " + where + " for the video driver '" + driver + "' (SDL_VIDEODRIVER)" +
           (unset.empty() ? "" : " (" + unset + ")") + advice;
  };
  const std::string at_x = "answered at DISPLAY '" + x + "'";
  const std::string at_wayland = "answered at WAYLAND_DISPLAY 'wayland-missing'";
  const Case cases[] = {
      {"x11 with DISPLAY at an unused number", "x11", x, "-", false, line(at_x, "x11", "")},
      {"x11 with DISPLAY at an unused number and WAYLAND_DISPLAY set", "x11", x, "wayland-missing", false,
       line(at_x, "x11", "")},
      {"x11 with neither set", "x11", "-", "-", false, line("available", "x11", "DISPLAY is not set")},
      {"x11 with only WAYLAND_DISPLAY set", "x11", "-", "wayland-missing", false,
       line("available", "x11", "DISPLAY is not set")},
      {"x11 as SDL spells it otherwise", "X11", x, "-", false, line(at_x, "X11", "")},
      {"wayland with a missing socket", "wayland", "-", "wayland-missing", true, line(at_wayland, "wayland", "")},
      {"wayland with DISPLAY set and no WAYLAND_DISPLAY", "wayland", x, "-", true,
       line("available", "wayland", "WAYLAND_DISPLAY is not set")},
      {"wayland with both set", "wayland", x, "wayland-missing", true, line(at_wayland, "wayland", "")},
      // guard: a list that names both drivers names both variables.
      {"x11 and wayland", "x11,wayland", x, "-", false, line(at_x, "x11,wayland", "WAYLAND_DISPLAY is not set")},
  };
  ASSERT_TRUE(built[0]) << "SDL has no x11 driver";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_wayland && !built[1]) continue;
    const std::string folder = make_test_folder("video_driver_no_display");
    std::vector<std::pair<std::string, std::string>> env = {{"SDL_VIDEODRIVER", c.driver}, {"XDG_RUNTIME_DIR", folder}};
    if (c.display != "-") env.push_back({"DISPLAY", c.display});
    if (c.wayland != "-") env.push_back({"WAYLAND_DISPLAY", c.wayland});
    const RunResult r = run_brelvar(folder, {"--frames", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"}, env);
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_EQ(r.err.substr(0, c.line.size()), c.line) << r.err;
    EXPECT_EQ(r.err.find(failed), c.line.size()) << r.err;
    EXPECT_EQ(count(r.err, "\n"), 2u) << r.err;
    // It ends before the cartridge is read.
    EXPECT_FALSE(has(r.out, "[Init] Loading ROM")) << r.out;
  }
  // guard: a driver that is none of SDL's gets SDL's line alone.
  const std::string folder = make_test_folder("video_driver_unknown");
  const RunResult r = run_brelvar(folder, {"--frames", "1", "--rom", kDemoRom, "--config", "zolt_native.cfg"},
                                  {{"SDL_VIDEODRIVER", "bogus"}, {"DISPLAY", x}});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_EQ(count(r.err, failed + "bogus not available\n"), 1u) << r.err;
  EXPECT_FALSE(has(r.err, "No display")) << r.err;
}

// A stop signal the parent left blocked and raised waits at the exec: the
// program takes it at its first step (the stop line, exit code 0, nothing
// read). One the parent left ignored (nohup's SIGHUP, a background job's
// SIGINT) is taken as any other.
TEST(Startup, AStopSignalTheParentLeftBlockedOrIgnoredIsTaken) {
  struct Case {
    const char *mode;
    int signal;
  };
  const Case cases[] = {
      {"blocked", SIGINT},
      {"blocked", SIGTERM},
      {"blocked", SIGHUP},
      {"ignored", SIGHUP},  // guard
      {"ignored", SIGINT},  // guard
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.signal));
    const std::string folder = make_test_folder("stop_before_exec");
    const int pid = start_program(BRELVAR_STOP_BEFORE_EXEC, folder,
                                  {c.mode, std::to_string(c.signal), std::string(BRELVAR_BINARY_DIR) + "/brelvar",
                                   "--headless", "0", "--rom", kDemoRom, "--config", "zolt_native.cfg"});
    ASSERT_GT(pid, 0);
    const bool blocked = strcmp(c.mode, "blocked") == 0;
    bool running = blocked;
    for (int i = 0; i < 3000 && !running; i++) {
      running = has(read_file(folder + "/.stdout"), "[Running] Starting main execution loop");
      if (!running) usleep(10000);
    }
    if (!blocked && running) kill(pid, c.signal);  // our own child, by its id
    // A run that never takes the stop plays until it is killed here.
    const RunResult r = finish_program(pid, folder, 30000);
    ASSERT_TRUE(running) << "the run never reached its main loop\n" << r.out << r.err;
    EXPECT_EQ(r.signal, 0) << "the run did not take the stop\n" << r.out << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(count(r.out, kStopLine + std::to_string(c.signal) + ")\n"), 1u) << r.out;
    if (blocked) {
      EXPECT_FALSE(has(r.out, "[Init] Loading ROM")) << r.out;
    } else {
      EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
    }
  }
}

}  // namespace
