// A file the run reads stays one no kept file is written over, however it
// comes to a kept file's name: a battery save or the quicksave linked to an
// HD pack's tile or a mod's stadium file, or named as one, ends the run at
// start-up with exit code 1, the file as it was and no backup beside it.
// And the table of the run's files knows every file by what it holds open:
// a link made during the run to the last of 1,300 MSU-1 tracks is refused
// at the screenshot's and the battery save's open, and a second run's new
// files never take the numbers of the first run's.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/scenery_files.h"
#include "tests/support/text_search.h"

namespace fs = std::filesystem;

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const char kTile[] = "hdp/0000000001000000.bmp";

// A folder with the battery counter cartridge as count.sfc.
std::string counter_folder(const std::string &name) {
  const std::string folder = make_test_folder(name);
  const std::vector<uint8_t> cart = battery_counter_cart();
  write_file(folder + "/count.sfc", std::string(cart.begin(), cart.end()));
  return folder;
}

// An HD pack of one tile at `folder`/kTile.
void plant_hd_pack(const std::string &folder) {
  const std::string art = make_temp_folder();
  const SceneryFiles files = write_scenery_files(art, 0, 3);
  remove_temp_folder(art);
  fs::create_directories(folder + "/hdp");
  write_file(folder + "/" + kTile, std::string(files.bmp.begin(), files.bmp.end()));
}

// A stadium pack "S" in the mods folder `mods`, its artwork at `art`
// (relative to `mods`), the scenery's tile file named `tile_name`.
void plant_stadium(const std::string &folder, const std::string &mods, const std::string &art,
                   const std::string &tile_name) {
  fs::create_directories(folder + "/" + mods + "/" + art);
  write_scenery_files(folder + "/" + mods + "/" + art, 0, 3);
  std::string scenery = scenery_json(0);
  if (tile_name != "t0.bin") {
    fs::rename(folder + "/" + mods + "/" + art + "/t0.bin", folder + "/" + mods + "/" + art + "/" + tile_name);
    const size_t at = scenery.find("\"t0.bin\"");
    if (at != std::string::npos) scenery.replace(at, 8, "\"" + tile_name + "\"");
  }
  write_file(folder + "/" + mods + "/" + art + "/scenery.json", scenery);
  write_file(folder + "/" + mods + "/s.json", R"({"name": "S", "stadiums": [{"stadium_id": 2,
    "stadium_profile": {"version": 1, "base_layout": 0, "artwork": ")" +
                                                  art + R"(/scenery.json",
    "geometry": {"length_units": 1600, "width_units": 576}}}]})");
  write_file(folder + "/c.cfg", "active_mod_packs=S\n");
}

struct ReadKeptCase {
  const char *name;
  std::function<void(const std::string &folder)> plant;
  const char *file;  // the file read, which keeps its bytes and gets no backup
  std::vector<std::string> args;
  const char *line;
};

void PrintTo(const ReadKeptCase &c, std::ostream *os) { *os << c.name; }

class KeptOverAFileRead : public ::testing::TestWithParam<ReadKeptCase> {};

TEST_P(KeptOverAFileRead, AKeptFileThatLeadsToAFileAnotherStepReadsEndsTheRun) {
  const ReadKeptCase &c = GetParam();
  const std::string folder = counter_folder(std::string("kept_read_") + c.name);
  c.plant(folder);
  const std::string bytes = read_file(folder + "/" + c.file);
  ASSERT_FALSE(bytes.empty()) << c.file;
  std::vector<std::string> args = {"--headless", "5", "--config", "c.cfg"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const RunResult r = run_brelvar(folder, args);
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.err, c.line)) << c.line << "---\n" << r.err;
  EXPECT_FALSE(has(r.out, "[Running] Starting main execution loop")) << r.out;
  EXPECT_EQ(read_file(folder + "/" + c.file), bytes) << c.file << " was written over";
  EXPECT_FALSE(fs::exists(folder + "/" + c.file + ".bak")) << "a backup was written beside " << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeptOverAFileRead,
    ::testing::Values(ReadKeptCase{"quicksave_linked_to_an_hd_tile",
                                   [](const std::string &folder) {
                                     plant_hd_pack(folder);
                                     fs::create_directories(folder + "/sd");
                                     fs::create_symlink(std::string("../") + kTile, folder + "/sd/quicksave.sav");
                                   },
                                   kTile,
                                   {"--rom", "count.sfc", "--hd-pack", "hdp", "--save-dir", "sd", "--save-state", "3"},
                                   "[Save] Cannot keep sd/quicksave.sav: it is a file this run reads\n"},
                      ReadKeptCase{"battery_save_linked_to_an_hd_tile",
                                   [](const std::string &folder) {
                                     plant_hd_pack(folder);
                                     fs::create_directories(folder + "/saves");
                                     fs::create_symlink(std::string("../") + kTile, folder + "/saves/save.srm");
                                   },
                                   kTile,
                                   {"--rom", "count.sfc", "--hd-pack", "hdp"},
                                   "[Save] Cannot keep saves/save.srm: it is a file this run reads\n"},
                      ReadKeptCase{"battery_save_linked_to_a_stadium_file",
                                   [](const std::string &folder) {
                                     plant_stadium(folder, "packs", "art", "t0.bin");
                                     fs::create_directories(folder + "/saves");
                                     fs::create_symlink("../packs/art/m0.bin", folder + "/saves/save.srm");
                                   },
                                   "packs/art/m0.bin",
                                   {"--mods-dir", "packs", "--rom", "count.sfc"},
                                   "[Save] Cannot keep saves/save.srm: it is a file this run reads\n"},
                      ReadKeptCase{
                          "quicksave_named_as_a_stadium_file",
                          [](const std::string &folder) { plant_stadium(folder, "packs", "art", "quicksave.sav"); },
                          "packs/art/quicksave.sav",
                          {"--rom", kDemoRom, "--mods-dir", "packs", "--save-dir", "packs/art", "--save-state", "3"},
                          "[Save] Cannot keep packs/art/quicksave.sav: it is a file this run reads\n"},
                      ReadKeptCase{"battery_save_named_as_a_stadium_file",
                                   [](const std::string &folder) { plant_stadium(folder, ".", "saves", "save.srm"); },
                                   "saves/save.srm",
                                   {"--rom", "count.sfc", "--mods-dir", "."},
                                   "[Save] Cannot keep saves/save.srm: it is a file this run reads\n"}),
    [](const ::testing::TestParamInfo<ReadKeptCase> &info) { return std::string(info.param.name); });

// Waits until the run started as `pid` in `folder` reached its main loop.
bool reached_main_loop(const std::string &folder) {
  for (int i = 0; i < 6000; i++) {
    if (has(read_file(folder + "/.stdout"), "[Running] Starting main execution loop")) return true;
    usleep(10000);
  }
  return false;
}

// A folder of `count` MSU-1 tracks, msu/t-1.pcm ... msu/t-<count>.pcm.
void plant_tracks(const std::string &folder, int count) {
  fs::create_directories(folder + "/msu");
  write_file(folder + "/msu/t.msu", std::string(64, 'M'));
  for (int i = 1; i <= count; i++)
    write_file(folder + "/msu/t-" + std::to_string(i) + ".pcm", "MSU1" + std::to_string(i));
}

// A link made during the run at the screenshot's name, or at the battery
// save's, to an MSU-1 track of a folder of 1,300 (and of 3): refused at
// that open, the track as it was.
TEST(KeptReadsDuringTheRun, ALinkToAnyTrackOfALargeFolderIsRefusedAtTheOpen) {
  struct Row {
    int tracks;
    const char *track;
    bool battery;  // the link at saves/save.srm, else at s.bmp (--screenshot)
  };
  static const Row kRows[] = {
      {1300, "t-1163.pcm", false}, {1300, "t-1.pcm", false},
      {1300, "t-1163.pcm", true},  {3, "t-2.pcm", false},  // a guard: refused before too
      {3, "t-2.pcm", true},                                // a guard too
  };
  for (const Row &row : kRows) {
    SCOPED_TRACE(std::to_string(row.tracks) + " tracks, " + row.track + (row.battery ? " at the battery save" : ""));
    const std::string folder = counter_folder("kept_reads_msu_" + std::to_string(row.tracks) + "_" + row.track +
                                              (row.battery ? "_battery" : "_shot"));
    plant_tracks(folder, row.tracks);
    const std::string track = std::string("msu/") + row.track, bytes = read_file(folder + "/" + track);
    std::vector<std::string> args = {"--rom", "count.sfc", "--config", "c.cfg", "--headless", "0"};
    if (!row.battery) args.insert(args.end(), {"--screenshot", "s.bmp"});
    const int pid =
        start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args, {{"ORVIK_MSU1", "msu/t"}});
    ASSERT_GT(pid, 0);
    const bool running = reached_main_loop(folder);
    if (running) {
      if (row.battery) {
        fs::create_directories(folder + "/saves");
        fs::remove(folder + "/saves/save.srm");
        EXPECT_EQ(symlink((std::string("../") + track).c_str(), (folder + "/saves/save.srm").c_str()), 0);
      } else {
        EXPECT_EQ(symlink(track.c_str(), (folder + "/s.bmp").c_str()), 0);
      }
    }
    kill(pid, running ? SIGTERM : SIGKILL);
    const RunResult r = finish_program(pid, folder, 60000);
    ASSERT_TRUE(running) << "the run never reached its main loop\n" << r.out << r.err;
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    const std::string line = row.battery
                                 ? "[Save] Cannot keep saves/save.srm: it is a development input this run reads\n"
                                 : "[Screenshot] Failed to save screenshot to: s.bmp: it is a development "
                                   "input this run reads\n";
    EXPECT_TRUE(has(r.err, line)) << line << "---\n" << r.out << r.err;
    EXPECT_EQ(read_file(folder + "/" + track), bytes) << track << " was written over";
    EXPECT_FALSE(fs::exists(folder + "/" + track + ".bak"));
  }
}

// What a program started on a pipe prints, gathered as it comes.
struct PipeText {
  std::mutex lock;
  std::string text;
  std::thread reader;
  void start(int fd) {
    reader = std::thread([this, fd] {
      char buf[4096];
      for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
        std::lock_guard<std::mutex> hold(lock);
        text.append(buf, (size_t)n);
      }
      close(fd);
    });
  }
  bool holds(const char *marker) {
    std::lock_guard<std::mutex> hold(lock);
    return has(text, marker);
  }
};

// Run A holds its files while run B, in the same folder with the same
// settings, rotates the battery save and writes the settings anew: B's new
// files never take a number of a file A knows (A holds them), so A saves
// its settings at its end. Both print on pipes: a run started in the folder takes its
// output files' names.
TEST(KeptReadsDuringTheRun, ASecondRunsNewFilesAreNotTakenForTheFirstRunsFiles) {
  const std::string folder = counter_folder("kept_reads_two_runs");
  // The settings beside the battery save: a file made in one folder takes
  // a number freed there.
  fs::create_directories(folder + "/saves");
  const std::vector<std::string> args = {"--rom", "count.sfc", "--config", "saves/c.cfg"};
  std::vector<std::string> first = args;
  first.insert(first.end(), {"--headless", "5"});
  const RunResult before = run_brelvar(folder, first);
  ASSERT_EQ(before.exit_code, 0) << before.out << before.err;
  ASSERT_TRUE(fs::exists(folder + "/saves/save.srm"));
  struct stat held;
  ASSERT_EQ(stat((folder + "/saves/save.srm").c_str(), &held), 0);
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  int a_pipe[2];
  ASSERT_EQ(pipe(a_pipe), 0);
  std::vector<std::string> a_args = args;
  a_args.insert(a_args.end(), {"--headless", "0"});
  const int a = start_program_on_in_own_group(a_pipe[1], program, folder, a_args);
  close(a_pipe[1]);
  ASSERT_GT(a, 0);
  PipeText a_text;
  a_text.start(a_pipe[0]);
  bool running = false;
  for (int i = 0; i < 6000 && !running; i++) {
    running = a_text.holds("[Running] Starting main execution loop");
    if (!running) usleep(10000);
  }
  // B runs again until its new settings file stands on the number A's
  // battery save had (the file system hands a removed file's number to the
  // next file it makes), a few times at most.
  // A is held stopped meanwhile: its own frame pictures take no number.
  std::string b_out;
  int b_exit = -1;
  if (running) kill(a, SIGSTOP);
  for (int i = 0; running && i < 8; i++) {
    int fds[2];
    if (pipe(fds) != 0) break;
    std::vector<std::string> b_args = args;
    b_args.insert(b_args.end(), {"--headless", "60"});
    const int b = start_program_on(fds[1], program, folder, b_args);
    close(fds[1]);
    bool ended = false;
    b_out = read_until_closed(fds[0], 60000, &ended);
    close(fds[0]);
    b_exit = finish_program(b, folder, 30000).exit_code;
    if (b_exit != 0) break;
    // Another of B's files (a frame picture, a manifest) on that number
    // gives it up again; the battery save's own stay.
    std::string on_number;
    for (const auto &e : fs::recursive_directory_iterator(folder)) {
      struct stat st;
      if (lstat(e.path().c_str(), &st) == 0 && st.st_ino == held.st_ino) on_number = e.path().string();
    }
    if (on_number == folder + "/saves/c.cfg") break;
    if (!on_number.empty() && on_number.find("/saves/") == std::string::npos) fs::remove(on_number);
  }
  if (running) kill(a, SIGCONT);
  kill(a, running ? SIGTERM : SIGKILL);
  const RunResult r = finish_program(a, folder, 60000);
  a_text.reader.join();
  const std::string a_out = a_text.text;
  ASSERT_TRUE(running) << "run A never reached its main loop\n" << a_out;
  ASSERT_EQ(b_exit, 0) << b_out;
  ASSERT_TRUE(has(b_out, "[Shutdown] Executed 60 frames total.")) << b_out;
  ASSERT_TRUE(has(b_out, "[Save] Battery RAM saved to saves/save.srm")) << b_out;
  EXPECT_EQ(r.exit_code, 0) << a_out;
  EXPECT_FALSE(has(a_out, "Settings not saved")) << a_out;
  EXPECT_TRUE(has(a_out, "[Config] Saved configuration to 'saves/c.cfg'.")) << a_out;
}

}  // namespace
