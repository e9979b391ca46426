// The files the run keeps are never written over a file of another role:
// a battery save, its backup or the quicksave of --save-state that is the
// cartridge, the script or the password symbols the run imports ends the
// run at start-up, exit code 1, that file as it was. The start's sweep of
// stale temporary files leaves a file of the run named like one where it
// is. And a file of a large folder (an MSU-1 track among 1,300) is still
// one no output is written over: the table has a row for every file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/scenery_files.h"
#include "tests/support/text_search.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// What a row puts at its file before the runs.
enum Plant { kDemoCart, kCounterCart, kPassword, kScript };

std::string plant_bytes(Plant p) {
  switch (p) {
    case kDemoCart: return read_file(kDemoRom);
    case kCounterCart: {
      const std::vector<uint8_t> cart = battery_counter_cart();
      return std::string(cart.begin(), cart.end());
    }
    case kPassword: return std::string(60, '\x01');
    case kScript: return "# no button is pressed\n";
  }
  return "";
}

// A pid no process has now: a child that has ended and been waited for.
std::string dead_pid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return std::to_string(pid);
}

// Every "PID" in `text` replaced by `pid`.
std::string with_pid(std::string text, const std::string &pid) {
  for (size_t at = text.find("PID"); at != std::string::npos; at = text.find("PID", at + pid.size()))
    text.replace(at, 3, pid);
  return text;
}

struct KeptCase {
  const char *name;
  const char *file;  // the file planted, which keeps its bytes
  Plant plant;
  std::vector<std::string> args;  // after "--headless 5" (the counter cartridge stands at count.sfc)
  const char *line;               // on standard error ("" for none)
  int exit_code;
  int runs = 1;
};

void PrintTo(const KeptCase &c, std::ostream *os) { *os << c.name; }

// Runs a row in a folder of its own: each run's exit code and line, and the
// planted file byte-identical after each.
void run_row(const KeptCase &c, const std::string &prefix) {
  const std::string folder = make_test_folder(prefix + c.name);
  const std::vector<uint8_t> counter = battery_counter_cart();
  ASSERT_TRUE(write_file(folder + "/count.sfc", std::string(counter.begin(), counter.end())));
  const std::string pid = dead_pid();
  const std::string file = with_pid(c.file, pid);
  std::filesystem::create_directories(std::filesystem::path(folder + "/" + file).parent_path());
  const std::string bytes = plant_bytes(c.plant);
  ASSERT_TRUE(write_file(folder + "/" + file, bytes));
  std::vector<std::string> args = {"--headless", "5"};
  for (const std::string &a : c.args) args.push_back(with_pid(a, pid));
  for (int i = 0; i < c.runs; i++) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    const RunResult r = run_brelvar(folder, args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_EQ(read_file(folder + "/" + file), bytes) << file << " was written over or removed";
    if (c.line[0]) {
      EXPECT_TRUE(has(r.err, with_pid(c.line, pid))) << with_pid(c.line, pid) << "---\n" << r.err;
    }
    if (c.exit_code == 1) {
      // Ended at start-up: nothing played, nothing saved.
      EXPECT_FALSE(has(r.out, "[Running] Starting main execution loop")) << r.out;
      EXPECT_FALSE(has(r.out, "[Save] Battery RAM saved")) << r.out;
    } else {
      EXPECT_TRUE(has(r.out, "[Shutdown] Executed 5 frames total.")) << r.out;
    }
  }
}

class KeptFilesAtStart : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptFilesAtStart, AKeptFileThatIsAFileOfAnotherRoleEndsTheRunAndTheFileKeepsItsBytes) {
  run_row(GetParam(), "kept_");
}

INSTANTIATE_TEST_SUITE_P(
    Kept, KeptFilesAtStart,
    ::testing::Values(
        KeptCase{"quicksave_at_cartridge",
                 "sd/quicksave.sav",
                 kDemoCart,
                 {"--rom", "sd/quicksave.sav", "--config", "c.cfg", "--save-dir", "sd", "--save-state", "3"},
                 "[Save] Cannot keep sd/quicksave.sav: it is the cartridge this run reads\n",
                 1},
        KeptCase{"quicksave_at_script",
                 "sd/quicksave.sav",
                 kScript,
                 {"--rom", "count.sfc", "--config", "c.cfg", "--script", "sd/quicksave.sav", "--save-dir", "sd",
                  "--save-state", "3"},
                 "[Save] Cannot keep sd/quicksave.sav: it is the input script this run reads\n",
                 1},
        KeptCase{"battery_save_at_cartridge",
                 "saves/save.srm",
                 kCounterCart,
                 {"--rom", "saves/save.srm", "--config", "c.cfg"},
                 "[Save] Cannot keep saves/save.srm: it is the cartridge this run reads\n",
                 1},
        KeptCase{"battery_save_at_password_import",
                 "saves/save.srm",
                 kPassword,
                 {"--rom", "count.sfc", "--config", "c.cfg", "--import-password-symbols", "saves/save.srm"},
                 "[Save] Cannot keep saves/save.srm: it is the password symbols file this run imports\n",
                 1},
        // Before, the first run played the cartridge's bytes as the battery
        // RAM and the second's rotation replaced it: each run now ends.
        KeptCase{"backup_at_cartridge",
                 "saves/save.srm.bak",
                 kCounterCart,
                 {"--rom", "saves/save.srm.bak", "--config", "c.cfg"},
                 "[Save] Cannot keep saves/save.srm.bak: it is the cartridge this run reads\n",
                 1,
                 2},
        // Guard (passes on the old code too): a cartridge without battery
        // RAM keeps no battery save, so one at its name runs.
        KeptCase{"cartridge_without_battery_ram_at_save",
                 "saves/save.srm",
                 kDemoCart,
                 {"--rom", "saves/save.srm", "--config", "c.cfg"},
                 "",
                 0},
        // Guard: the cartridge named as the settings file is kept as before.
        KeptCase{"settings_at_cartridge",
                 "count.sfc",
                 kCounterCart,
                 {"--rom", "count.sfc", "--config", "count.sfc"},
                 "",
                 0}),
    [](const ::testing::TestParamInfo<KeptCase> &info) { return std::string(info.param.name); });

class KeptFromTheSweep : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptFromTheSweep, AFileOfTheRunNamedAsAStaleTemporaryStays) { run_row(GetParam(), "swept_"); }

INSTANTIATE_TEST_SUITE_P(
    Sweep, KeptFromTheSweep,
    ::testing::Values(
        KeptCase{"cartridge_as_screenshot_temporary",
                 "s.bmp.file.PID.1.tmp",
                 kDemoCart,
                 {"--rom", "s.bmp.file.PID.1.tmp", "--config", "c.cfg", "--screenshot", "s.bmp"},
                 "[Screenshot] Kept './s.bmp.file.PID.1.tmp', named as a stale temporary file: it is the cartridge "
                 "this run reads\n",
                 0},
        // The script is read at the start of the main loop: it is still
        // there (a script that cannot be read ends the run, exit code 1).
        KeptCase{"script_as_report_temporary",
                 "r.json.file.PID.2.tmp",
                 kScript,
                 {"--rom", "count.sfc", "--config", "c.cfg", "--script", "r.json.file.PID.2.tmp", "--graphics-report",
                  "r.json"},
                 "[Report] Kept './r.json.file.PID.2.tmp', named as a stale temporary file: it is the input script "
                 "this run reads\n",
                 0},
        KeptCase{"battery_cartridge_as_battery_save_temporary",
                 "saves/save.srm.sram.PID.4.tmp",
                 kCounterCart,
                 {"--rom", "saves/save.srm.sram.PID.4.tmp", "--config", "c.cfg"},
                 "[Save] Kept 'saves/save.srm.sram.PID.4.tmp', named as a stale temporary file: it is the cartridge "
                 "this run reads\n",
                 0}),
    [](const ::testing::TestParamInfo<KeptCase> &info) { return std::string(info.param.name); });

// A mod's stadium file named as a stale temporary of the graphics report,
// in the report's folder: read by the run, it stays, with the kept line.
TEST(KeptFromTheSweepOfAPack, AModsFileNamedAsAStaleTemporaryStays) {
  const std::string folder = make_test_folder("swept_pack_file");
  ASSERT_TRUE(write_stadium_pack(folder, "c.cfg"));
  const std::string pid = dead_pid();
  const std::string name = "r.json.file." + pid + ".1.tmp", file = "packs/art/" + name;
  std::filesystem::rename(folder + "/packs/art/pal.bin", folder + "/" + file);
  std::string scenery = scenery_json(0);
  const size_t at = scenery.find("\"pal.bin\"");
  ASSERT_NE(at, std::string::npos) << scenery;
  scenery.replace(at, 9, "\"" + name + "\"");
  ASSERT_TRUE(write_file(folder + "/packs/art/scenery.json", scenery));
  const std::string bytes = read_file(folder + "/" + file);
  const RunResult r = run_brelvar(folder, {"--headless", "5", "--rom", kDemoRom, "--config", "c.cfg", "--mods-dir",
                                           "packs", "--graphics-report", "packs/art/r.json"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "[Shutdown] Executed 5 frames total.")) << r.out;
  EXPECT_TRUE(has(r.err, "[Report] Kept '" + file + "', named as a stale temporary file: it is a file this run reads\n"))
      << r.err;
  EXPECT_EQ(read_file(folder + "/" + file), bytes) << file << " was removed";
}

// A direct netplay guest whose netplay folder's battery save or backup is a
// link to the personal save or backup: each writer meets the other's files,
// so the run ends at start-up, exit code 1, naming the personal file, and
// the personal save and backup keep their bytes (before, a match wrote its
// battery RAM into the personal save and rotated the personal backup away).
struct NetplayLinkCase {
  const char *name;
  const char *link;    // in saves/netplay
  const char *target;  // what the link names
  const char *line;    // on standard error
};

void PrintTo(const NetplayLinkCase &c, std::ostream *os) { *os << c.name; }

class KeptNetplayFolder : public ::testing::TestWithParam<NetplayLinkCase> {};

TEST_P(KeptNetplayFolder, AGuestsNetplaySaveThatIsAPersonalFileEndsTheRunAndThePersonalFilesKeepTheirBytes) {
  const NetplayLinkCase &c = GetParam();
  const std::string folder = make_test_folder(std::string("kept_netplay_") + c.name);
  const std::vector<uint8_t> counter = battery_counter_cart();
  ASSERT_TRUE(write_file(folder + "/count.sfc", std::string(counter.begin(), counter.end())));
  std::filesystem::create_directories(folder + "/saves/netplay");
  const std::string save(8192, '\x5a'), backup(8192, '\xa5');
  ASSERT_TRUE(write_file(folder + "/saves/save.srm", save));
  ASSERT_TRUE(write_file(folder + "/saves/save.srm.bak", backup));
  ASSERT_EQ(symlink(c.target, (folder + "/saves/netplay/" + c.link).c_str()), 0);
  // A peer nobody answers at: a guest that went on would wait there (60 s),
  // and is stopped at the bound.
  const int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder,
                                {"--headless", "5", "--rom", "count.sfc", "--config", "c.cfg", "--netplay", "guest",
                                 "--net-bind", "127.0.0.1:0", "--net-peer", "127.0.0.1:9"},
                                {{"ORVIK_LLE_BOUNCE", "0"}});
  ASSERT_GT(pid, 0);
  const RunResult r = finish_program(pid, folder, 90000);
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.err, c.line)) << c.line << "---\n" << r.err;
  EXPECT_FALSE(has(r.out, "[Running] Starting main execution loop")) << r.out;
  EXPECT_FALSE(has(r.out, "snes_netplay: guest save root")) << r.out;
  EXPECT_EQ(read_file(folder + "/saves/save.srm"), save) << "the personal save was written over";
  EXPECT_EQ(read_file(folder + "/saves/save.srm.bak"), backup) << "the personal backup was written over";
  EXPECT_TRUE(std::filesystem::is_symlink(folder + "/saves/netplay/" + c.link));
}

INSTANTIATE_TEST_SUITE_P(
    Links, KeptNetplayFolder,
    ::testing::Values(
        NetplayLinkCase{"save_at_personal_save", "save.srm", "../save.srm",
                        "[Save] Cannot keep saves/save.srm: it is the netplay folder's battery save this run keeps\n"},
        NetplayLinkCase{"backup_at_personal_save", "save.srm.bak", "../save.srm",
                        "[Save] Cannot keep saves/save.srm: it is the backup of the netplay folder's battery save "
                        "this run keeps\n"},
        NetplayLinkCase{"save_at_personal_backup", "save.srm", "../save.srm.bak",
                        "[Save] Cannot keep saves/save.srm.bak: it is the netplay folder's battery save this run "
                        "keeps\n"}),
    [](const ::testing::TestParamInfo<NetplayLinkCase> &info) { return std::string(info.param.name); });

// More MSU-1 tracks than the table of the run's files once had rows for:
// the track the folder lists last (read in the order the program reads it)
// has its row too, and an output named over it is refused.
TEST(KeptFilesPastTheTable, AnOutputOverTheLastTrackOfALargeFolderIsRefused) {
  const std::string folder = make_test_folder("kept_msu_tracks");
  std::filesystem::create_directories(folder + "/msu");
  ASSERT_TRUE(write_file(folder + "/msu/t.msu", std::string(64, 'M')));
  for (int i = 1; i <= 1300; i++)
    ASSERT_TRUE(write_file(folder + "/msu/t-" + std::to_string(i) + ".pcm", "MSU1" + std::to_string(i)));
  std::string last;
  DIR *d = opendir((folder + "/msu").c_str());
  ASSERT_NE(d, nullptr);
  while (struct dirent *e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.rfind("t-", 0) == 0 && name.size() > 6 && name.compare(name.size() - 4, 4, ".pcm") == 0) last = name;
  }
  closedir(d);
  ASSERT_FALSE(last.empty());
  const std::string track = "msu/" + last, bytes = read_file(folder + "/" + track);
  const RunResult r =
      run_brelvar(folder, {"--headless", "5", "--rom", kDemoRom, "--config", "c.cfg", "--graphics-report", track},
                  {{"ORVIK_MSU1", "msu/t"}});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(
      has(r.err, "[Report] Cannot create graphics report '" + track + "': it is a development input this run reads\n"))
      << r.err;
  EXPECT_FALSE(has(r.out, "[Running] Starting main execution loop")) << r.out;
  EXPECT_EQ(read_file(folder + "/" + track), bytes);
}

// The same for the tiles of an HD pack, read before the cartridge: the one
// read last (the pack reads them in the order of their names) has its row,
// and a screenshot named over it is refused.
TEST(KeptFilesPastTheTable, AnOutputOverTheLastTileOfALargeHdPackIsRefused) {
  const std::string folder = make_test_folder("kept_big_pack");
  const std::string art = make_temp_folder();
  const SceneryFiles files = write_scenery_files(art, 0, 3);
  remove_temp_folder(art);
  std::filesystem::create_directories(folder + "/big");
  char name[32] = "";
  for (int i = 0; i < 1300; i++) {
    snprintf(name, sizeof name, "big/%016x.bmp", 0x1000000 + i);
    ASSERT_TRUE(write_file(folder + "/" + name, std::string(files.bmp.begin(), files.bmp.end())));
  }
  const std::string tile = name, bytes = read_file(folder + "/" + tile);
  const RunResult r = run_brelvar(
      folder, {"--headless", "5", "--rom", kDemoRom, "--config", "c.cfg", "--hd-pack", "big", "--screenshot", tile});
  EXPECT_TRUE(has(r.out, "[HD] big: 1300 tile(s)")) << r.out;
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.err, "[Screenshot] Failed to save screenshot to: " + tile + ": it is a file this run reads\n"))
      << r.err;
  EXPECT_EQ(read_file(folder + "/" + tile), bytes);
}

}  // namespace
