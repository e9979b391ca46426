// Files only read are held by the folder their reader named them in: a
// large HD pack (of files, or of links into folders of their own) or a
// large folder of MSU-1 tracks takes one descriptor, so under a hard limit
// of 1024 open files every tile and every track is read, and the cartridge
// after them. The run needs no /proc: with /proc hidden the demo runs and an
// output at the cartridge is still refused. A tile renamed during the run
// is no longer a file the run reads at its new name.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"
#include "tests/support/scenery_files.h"
#include "tests/support/text_search.h"

namespace fs = std::filesystem;

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";

// The hard limit of open files the runs below start under.
constexpr long kTightFiles = 1024;

// An 8 x 8 tile picture as a pack holds it.
std::string tile_bytes() {
  const std::vector<uint8_t> bmp = make_bmp(8, -8, 32, 3);
  return std::string(bmp.begin(), bmp.end());
}

// The tile name of number `i`: 16 hexadecimal digits.
std::string tile_name(int i) {
  char name[32];
  snprintf(name, sizeof name, "%016x.bmp", 0x1000000 + i);
  return name;
}

// The cartridge of readings/msu_cart.s with 2 KB of battery RAM: it plays
// MSU-1 track 1999 at its reset and keeps the MSU-1's status and the data
// file's first byte in bytes 4 and 5 of battery RAM.
std::vector<uint8_t> msu_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x8000);
  put_reading(&cart, "msu_cart");
  cart.vector(kVecNativeNmi, 0x80E0);
  cart.chipset(0x02).ram_size_byte(1);
  return cart.title("MSU PLAYER").build();
}

RunResult run_set_up(const ChildSetup &setup, const std::string &folder, const std::vector<std::string> &args,
                     const std::vector<std::pair<std::string, std::string>> &env = {}) {
  return finish_program(start_program_set_up(setup, kProgram, folder, args, env), folder, -1);
}

// 5,000 tiles in one folder, under a hard limit of 1024 open files set in
// the run's own process: every tile is read (the pack before the
// cartridge), then the cartridge, and the run ends well. The same where
// each tile is a symbolic link into a folder of its own: the pack's folder
// holds them all.
TEST(ReadFilesRun, AFiveThousandTilePackAndTheCartridgeAreReadUnderALimitOf1024) {
  const std::string tile = tile_bytes();
  for (const bool links : {false, true}) {
    SCOPED_TRACE(links ? "each tile a link into a folder of its own" : "tiles in one folder");
    const std::string folder = make_test_folder(links ? "read_files_linked_pack" : "read_files_pack");
    fs::create_directories(folder + "/big");
    for (int i = 0; i < 5000; i++) {
      const std::string name = tile_name(i);
      if (links) {
        const std::string own = "far/" + std::to_string(i);
        fs::create_directories(folder + "/" + own);
        ASSERT_TRUE(write_file(folder + "/" + own + "/t.bmp", tile));
        ASSERT_EQ(symlink(("../" + own + "/t.bmp").c_str(), (folder + "/big/" + name).c_str()), 0);
      } else {
        ASSERT_TRUE(write_file(folder + "/big/" + name, tile));
      }
    }
    const RunResult r = run_set_up({.open_files = kTightFiles}, folder,
                                   {"--headless", "5", "--rom", kDemoRom, "--config", "c.cfg", "--hd-pack", "big"});
    EXPECT_TRUE(has(r.out, "[HD] big: 5000 tile(s)")) << r.out << r.err;
    EXPECT_FALSE(has(r.err, "cannot be opened")) << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] Executed 5 frames total.")) << r.out;
  }
}

// 2,000 MSU-1 tracks under the same limit: the cartridge, its battery save
// (read at the second run) and the track it plays are read; the battery
// save holds the MSU-1's status, playing with repeat, and the data file's
// first byte.
TEST(ReadFilesRun, TwoThousandTracksLeaveRoomForTheCartridgeTheSaveAndATrackThatPlays) {
  const std::string folder = make_test_folder("read_files_tracks");
  const std::vector<uint8_t> cart = msu_cart();
  ASSERT_TRUE(write_file(folder + "/msu.sfc", std::string(cart.begin(), cart.end())));
  fs::create_directories(folder + "/msu");
  ASSERT_TRUE(write_file(folder + "/msu/t.msu", "M" + std::string(63, 'm')));
  for (int i = 1; i <= 2000; i++)
    ASSERT_TRUE(write_file(folder + "/msu/t-" + std::to_string(i) + ".pcm",
                           "MSU1" + std::string(4, '\0') + std::string(4096, (char)i)));
  const std::vector<std::string> args = {"--headless", "5", "--rom", "msu.sfc", "--config", "c.cfg"};
  const std::vector<std::pair<std::string, std::string>> env = {{"ORVIK_MSU1", "msu/t"}};
  for (int run = 1; run <= 2; run++) {
    SCOPED_TRACE("run " + std::to_string(run));
    const RunResult r = run_set_up({.open_files = kTightFiles}, folder, args, env);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "[Save] Battery RAM saved to saves/save.srm")) << r.out << r.err;
    const std::string save = read_file(folder + "/saves/save.srm");
    ASSERT_GE(save.size(), 6u) << r.out << r.err;
    EXPECT_EQ((uint8_t)save[0], run) << "the boots counted: the save read back at the second run";
    EXPECT_EQ((uint8_t)save[4], 0x31) << "the MSU-1's status: present, playing, repeating (0x09: the track missing)";
    EXPECT_EQ(save[5], 'M') << "the data file's first byte";
  }
}

// With /proc hidden (a mount namespace of the run's own, else the
// injection that fails every open and readlink under /proc), the demo runs,
// the settings it makes take the mode its umask leaves (027 here: 0640),
// and an output at the cartridge, by its name and through a link, is still
// refused with its line, the cartridge as it was.
TEST(ReadFilesRun, ARunWithoutProcReadsItsFilesAndStillRefusesAnOutputAtTheCartridge) {
  const std::string folder = make_test_folder("read_files_no_proc");
  const std::string demo = read_file(kDemoRom);
  ASSERT_TRUE(write_file(folder + "/demo.sfc", demo));
  ASSERT_EQ(symlink("demo.sfc", (folder + "/s.bmp").c_str()), 0);
  const bool hidden = can_hide_proc();
  const ChildSetup setup = {.hide_proc = hidden, .umask = 027};
  const std::vector<std::pair<std::string, std::string>> env =
      hidden ? std::vector<std::pair<std::string, std::string>>{} : preloaded_env(BRELVAR_PROC_HIDDEN);
  const std::vector<std::string> plain = {"--headless", "5", "--rom", "demo.sfc", "--config", "c.cfg"};
  const RunResult r = run_set_up(setup, folder, plain, env);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "[Shutdown] Executed 5 frames total.")) << r.out << r.err;
  struct stat settings;
  ASSERT_EQ(stat((folder + "/c.cfg").c_str(), &settings), 0) << r.out << r.err;
  EXPECT_EQ(settings.st_mode & 0777, 0640u);
  for (const char *shot : {"demo.sfc", "s.bmp"}) {
    SCOPED_TRACE(shot);
    std::vector<std::string> args = plain;
    args.insert(args.end(), {"--screenshot", shot});
    const RunResult refused = run_set_up(setup, folder, args, env);
    EXPECT_EQ(refused.exit_code, 1) << refused.out << refused.err;
    EXPECT_TRUE(has(refused.err, std::string("[Screenshot] Failed to save screenshot to: ") + shot +
                                     ": it is the cartridge this run reads\n"))
        << refused.err;
    EXPECT_EQ(read_file(folder + "/demo.sfc"), demo);
  }
}

// Waits until the run whose standard output goes to `folder`/.stdout reached
// its main loop.
bool reached_main_loop(const std::string &folder) {
  for (int i = 0; i < 6000; i++) {
    if (has(read_file(folder + "/.stdout"), "[Running] Starting main execution loop")) return true;
    usleep(10000);
  }
  return false;
}

// A tile renamed during the run onto the --screenshot name is a file the run
// read only at its old name: at the new one it is no longer met, and the
// screenshot is written there (the change: the tile was kept before). The
// tile's pack folder keeps the others, and the run ends well.
TEST(ReadFilesRun, ATileRenamedOntoTheScreenshotNameIsWrittenOver) {
  const std::string folder = make_test_folder("read_files_renamed_tile");
  fs::create_directories(folder + "/hdp");
  const std::string tile = tile_bytes();
  ASSERT_TRUE(write_file(folder + "/hdp/" + tile_name(1), tile));
  ASSERT_TRUE(write_file(folder + "/hdp/" + tile_name(2), tile));
  const int pid = start_program(
      kProgram, folder,
      {"--headless", "0", "--rom", kDemoRom, "--config", "c.cfg", "--hd-pack", "hdp", "--screenshot", "s.bmp"});
  ASSERT_GT(pid, 0);
  const bool running = reached_main_loop(folder);
  if (running) {
    EXPECT_EQ(rename((folder + "/hdp/" + tile_name(1)).c_str(), (folder + "/s.bmp").c_str()), 0);
  }
  kill(pid, running ? SIGTERM : SIGKILL);
  const RunResult r = finish_program(pid, folder, 60000);
  ASSERT_TRUE(running) << "the run never reached its main loop\n" << r.out << r.err;
  EXPECT_TRUE(has(r.out, "[HD] hdp: 2 tile(s)")) << r.out;
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;  // the change: refused with exit code 1 before
  EXPECT_FALSE(has(r.err, "it is a file this run reads")) << r.err;
  Bmp shot;
  ASSERT_TRUE(read_bmp(folder + "/s.bmp", &shot)) << r.out << r.err;
  EXPECT_GE(shot.width, 256);
  EXPECT_EQ(read_file(folder + "/hdp/" + tile_name(2)), tile);
}

}  // namespace
