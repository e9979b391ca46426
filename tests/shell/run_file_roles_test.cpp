// No output is written over a file the run reads or keeps, or over another
// output: an output named at start-up over the cartridge, a save, its
// backup or the settings (by any spelling: a symbolic or a hard link) ends
// the run at start-up with the output's failed-write line and the reason,
// exit code 1, and that file keeps its bytes; a name the run makes up later
// is refused at its open. What stays allowed: /dev/null for several outputs,
// the log for the outputs appended to it, and the files whose own step
// reads and writes them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/scenery_files.h"
#include "tests/support/text_search.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// A folder with the battery counter cartridge as count.sfc.
struct RoleFolder {
  std::string folder;
  explicit RoleFolder(const std::string &name, const char *rom = "count.sfc") : folder(make_test_folder(name)) {
    const std::vector<uint8_t> cart = battery_counter_cart();
    write_file(folder + "/" + rom, std::string(cart.begin(), cart.end()));
  }
  RunResult run(const char *rom, const std::vector<std::string> &extra, const Env &env = {}) const {
    std::vector<std::string> args = {"--rom", rom, "--config", "zolt_native.cfg", "--headless", "5"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run_brelvar(folder, args, env);
  }
  std::string at(const char *name) const { return folder + "/" + name; }
};

struct RoleCase {
  const char *name;
  int runs_before;  // plain runs first: 1 leaves saves/save.srm and the settings, 2 the backup too
  std::vector<std::string> args;
  Env env;
  const char *kept;  // the file that keeps its bytes
  const char *line;  // the refusal, on standard error ("" for an allowed row)
  bool at_start;     // refused at start-up: the run ends there, nothing played or saved
  const char *rom = "count.sfc";
  const char *plant = nullptr;  // "link": link.sfc -> count.sfc, "hard": hard.sfc a hard link of it,
                                // or a file of that name with "old\n" in it
  int exit_code = 1;
};

void PrintTo(const RoleCase &c, std::ostream *os) { *os << c.name; }

class RunFileRoles : public ::testing::TestWithParam<RoleCase> {};

TEST_P(RunFileRoles, AnOutputOverAFileWithAnotherRoleIsRefusedAndTheFileKeepsItsBytes) {
  const RoleCase &c = GetParam();
  RoleFolder f(std::string("roles_") + c.name, c.rom);
  for (int i = 0; i < c.runs_before; i++) {
    const RunResult plain = f.run(c.rom, {});
    ASSERT_EQ(plain.exit_code, 0) << plain.out << plain.err;
  }
  if (c.plant) {
    const std::string plant = c.plant;
    if (plant == "link") {
      ASSERT_EQ(symlink(c.rom, f.at("link.sfc").c_str()), 0);
    } else if (plant == "hard") {
      ASSERT_EQ(link(f.at(c.rom).c_str(), f.at("hard.sfc").c_str()), 0);
    } else {
      ASSERT_TRUE(write_file(f.at(c.plant), "old\n"));
    }
  }
  const std::string kept = c.kept ? read_file(f.at(c.kept)) : "";
  if (c.kept) {
    ASSERT_FALSE(kept.empty()) << c.kept;
  }
  const RunResult r = f.run(c.rom, c.args, c.env);
  EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
  if (c.kept) {
    EXPECT_EQ(read_file(f.at(c.kept)), kept) << c.kept << " was written over";
  }
  if (!c.line[0]) {
    // Allowed: nothing is refused for its role, and the run ends normally.
    EXPECT_FALSE(has(r.err, " this run ")) << r.err;
    EXPECT_FALSE(has(r.err, "it is also named by")) << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] Executed 5 frames total.")) << r.out;
    return;
  }
  EXPECT_TRUE(has(r.err, c.line)) << c.line << "---\n" << r.err;
  if (c.at_start) {
    // As a command-line error: no frame run, no shutdown, nothing saved.
    EXPECT_FALSE(has(r.out, "[Shutdown]")) << r.out;
    EXPECT_FALSE(has(r.out, "[Running] Starting main execution loop")) << r.out;
    EXPECT_FALSE(has(r.out, "[Config] Saved configuration")) << r.out;
    EXPECT_FALSE(has(r.out, "[Save] Battery RAM saved")) << r.out;
  } else {
    EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: an output the command line asked for could not be written.\n"))
        << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roles, RunFileRoles,
    ::testing::Values(
        RoleCase{"screenshot_at_cartridge",
                 0,
                 {"--screenshot", "count.sfc"},
                 {},
                 "count.sfc",
                 "[Screenshot] Failed to save screenshot to: count.sfc: it is the cartridge this run reads\n",
                 true},
        RoleCase{"screenshot_at_battery_save",
                 1,
                 {"--screenshot", "saves/save.srm"},
                 {},
                 "saves/save.srm",
                 "[Screenshot] Failed to save screenshot to: saves/save.srm: it is the battery save this run keeps\n",
                 true},
        // Before the first run the save folder is not there yet; the run
        // makes it for the battery save, and "saves/.." is then this folder.
        RoleCase{"screenshot_at_battery_save_through_a_folder_not_made_yet",
                 0,
                 {"--screenshot", "saves/../saves/save.srm"},
                 {},
                 nullptr,
                 "[Screenshot] Failed to save screenshot to: saves/../saves/save.srm: it is the battery save this run "
                 "keeps\n",
                 true},
        RoleCase{"report_at_battery_backup",
                 2,
                 {"--graphics-report", "saves/save.srm.bak"},
                 {},
                 "saves/save.srm.bak",
                 "[Report] Cannot create graphics report 'saves/save.srm.bak': it is the backup of the battery save "
                 "this run keeps\n",
                 true},
        RoleCase{"report_at_settings",
                 1,
                 {"--graphics-report", "zolt_native.cfg"},
                 {},
                 "zolt_native.cfg",
                 "[Report] Cannot create graphics report 'zolt_native.cfg': it is the settings file this run reads "
                 "and keeps\n",
                 true},
        RoleCase{"hash_log_at_cartridge",
                 0,
                 {"--net-hash-log", "count.sfc"},
                 {},
                 "count.sfc",
                 "[Netplay] 'count.sfc': it is the cartridge this run reads\n"
                 "[FATAL ERROR] Cannot open --net-hash-log file\n",
                 true},
        RoleCase{"two_outputs_at_one_file",
                 0,
                 {"--screenshot", "out", "--graphics-report", "out"},
                 {},
                 "out",
                 "[Screenshot] Failed to save screenshot to: out: it is also named by --graphics-report\n"
                 "[Report] Cannot create graphics report 'out': it is also named by --screenshot\n",
                 true,
                 "count.sfc",
                 "out"},
        RoleCase{"state_dump_at_screenshot",
                 0,
                 {"--dump-state", "st", "--screenshot", "st.wram"},
                 {},
                 "st.wram",
                 "[Screenshot] Failed to save screenshot to: st.wram: it is also named by --dump-state\n"
                 "[Dump] Cannot write st.wram: it is also named by --screenshot\n",
                 true,
                 "count.sfc",
                 "st.wram"},
        RoleCase{"symlink_to_cartridge",
                 0,
                 {"--export-password-symbols", "link.sfc"},
                 {},
                 "count.sfc",
                 "[Report] Cannot create password symbols file 'link.sfc': it is the cartridge this run reads\n",
                 true,
                 "count.sfc",
                 "link"},
        RoleCase{"trace_at_hard_link_of_cartridge",
                 0,
                 {},
                 {{"ORVIK_WRAM_TRACE_FILE", "hard.sfc"}},
                 "count.sfc",
                 "[trace] cannot open the ORVIK_WRAM_TRACE_FILE file hard.sfc: it is the cartridge this run reads\n",
                 true,
                 "count.sfc",
                 "hard"},
        RoleCase{"manifest_at_battery_save",
                 1,
                 {},
                 {{"ORVIK_TIER2_MANIFEST", "saves/save.srm"}},
                 "saves/save.srm",
                 "[tier2] cannot write coverage manifest: saves/save.srm (it is the battery save this run keeps)\n",
                 true},
        // Two variables at one file: the stadium trace, which the set-up
        // opens before the machine starts, empties nothing either.
        RoleCase{"two_variables_at_one_file",
                 0,
                 {},
                 {{"ORVIK_TIER2_MANIFEST", "out"}, {"ZOLT_STADIUM_TRACE", "out"}},
                 "out",
                 "[tier2] cannot write coverage manifest: out (it is also named by ZOLT_STADIUM_TRACE)\n"
                 "[stadium] Cannot open trace: out: it is also named by ORVIK_TIER2_MANIFEST (from "
                 "ZOLT_STADIUM_TRACE)\n",
                 true,
                 "count.sfc",
                 "out"},
        // A name made up as the run goes is checked at its open.
        RoleCase{"frame_dump_at_cartridge",
                 0,
                 {"--dump-frames", "0:2"},
                 {},
                 "f_00001.bmp",
                 "[Dump] Cannot create the frame dump 'f_00001.bmp': it is the cartridge this run reads\n",
                 false,
                 "f_00001.bmp"},
        // Allowed: devices, and the files whose own step reads and writes them.
        RoleCase{"two_outputs_at_dev_null",
                 0,
                 {"--screenshot", "/dev/null", "--graphics-report", "/dev/null"},
                 {},
                 nullptr,
                 "",
                 false,
                 "count.sfc",
                 nullptr,
                 0},
        RoleCase{"settings_and_battery_again", 2, {}, {}, nullptr, "", false, "count.sfc", nullptr, 0}),
    [](const ::testing::TestParamInfo<RoleCase> &info) { return std::string(info.param.name); });

// No output is opened before the run's last look at its files: the MSU-1
// data and tracks, and a stadium pack's files (read as the cartridge is
// patched), all have their roles before the hash log or the stadium trace
// empties a file. A run refused so leaves no coverage manifest behind.
struct EarlyOutputCase {
  const char *name;
  bool stadium_pack;     // the stadium pack of packs/ (else the MSU-1 files m.msu and m-1.pcm)
  const char *variable;  // ZOLT_STADIUM_TRACE, or null for --net-hash-log
  const char *file;      // the file the output names
  const char *reason;
};

void PrintTo(const EarlyOutputCase &c, std::ostream *os) { *os << c.name; }

// Whether a line of `text` names `file` and gives `reason`.
bool line_names(const std::string &text, const std::string &file, const std::string &reason) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (has(line, file) && has(line, reason)) return true;
    start = end + 1;
  }
  return false;
}

// The default-named coverage manifests in `folder`.
std::vector<std::string> default_manifests(const std::string &folder) {
  std::vector<std::string> found;
  for (const auto &e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("tier2_unknown_", 0) == 0) found.push_back(name);
  }
  return found;
}

class RunFileRolesFirst : public ::testing::TestWithParam<EarlyOutputCase> {};

TEST_P(RunFileRolesFirst, AnOutputIsOpenedOnlyOnceEveryFileHasItsRole) {
  const EarlyOutputCase &c = GetParam();
  const std::string folder = make_test_folder(std::string("roles_first_") + c.name);
  Env env;
  std::vector<std::string> args = {
      "--headless", "5", "--rom", std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc", "--config", "zolt_native.cfg"};
  if (c.stadium_pack) {
    ASSERT_TRUE(write_stadium_pack(folder, "zolt_native.cfg"));
    args.insert(args.end(), {"--mods-dir", "packs"});
  } else {
    ASSERT_TRUE(write_file(folder + "/m.msu", std::string(64, 'd')));
    ASSERT_TRUE(write_file(folder + "/m-1.pcm", std::string("MSU1") + std::string(60, '\0')));
    env.push_back({"ORVIK_MSU1", "m"});
  }
  const std::string path = folder + "/" + c.file;
  const std::string before = read_file(path);
  ASSERT_FALSE(before.empty()) << c.file;
  if (c.variable) env.push_back({c.variable, c.file});
  else args.insert(args.end(), {"--net-hash-log", c.file});
  const RunResult r = run_brelvar(folder, args, env);
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(line_names(r.err, std::string("'") + c.file + "'", c.reason) ||
              line_names(r.err, std::string(" ") + c.file + ":", c.reason) ||
              line_names(r.err, std::string(" ") + c.file + " ", c.reason))
      << c.reason << "---\n"
      << r.err;
  EXPECT_FALSE(has(r.out, "[Running] Starting main execution loop")) << r.out;
  EXPECT_EQ(read_file(path), before) << c.file << " was written over";
  EXPECT_TRUE(default_manifests(folder).empty()) << default_manifests(folder)[0];
}

constexpr const char *kDevInput = "it is a development input this run reads";
constexpr const char *kFileRead = "it is a file this run reads";

INSTANTIATE_TEST_SUITE_P(
    Roles, RunFileRolesFirst,
    ::testing::Values(
        EarlyOutputCase{"hash_log_at_msu_data", false, nullptr, "m.msu", kDevInput},
        EarlyOutputCase{"hash_log_at_msu_track", false, nullptr, "m-1.pcm", kDevInput},
        EarlyOutputCase{"stadium_trace_at_msu_data", false, "ZOLT_STADIUM_TRACE", "m.msu", kDevInput},
        EarlyOutputCase{"stadium_trace_at_msu_track", false, "ZOLT_STADIUM_TRACE", "m-1.pcm", kDevInput},
        EarlyOutputCase{"hash_log_at_scenery", true, nullptr, "packs/art/scenery.json", kFileRead},
        EarlyOutputCase{"hash_log_at_metatiles", true, nullptr, "packs/art/m0.bin", kFileRead},
        EarlyOutputCase{"hash_log_at_palette", true, nullptr, "packs/art/pal.bin", kFileRead},
        EarlyOutputCase{"hash_log_at_tiles", true, nullptr, "packs/art/t0.bin", kFileRead},
        EarlyOutputCase{"hash_log_at_hd_tile", true, nullptr, "packs/art/hd/a.bmp", kFileRead},
        // Guards: the stadium trace was already opened after
        // the stadium files were read.
        EarlyOutputCase{"stadium_trace_at_scenery", true, "ZOLT_STADIUM_TRACE", "packs/art/scenery.json", kFileRead},
        EarlyOutputCase{"stadium_trace_at_metatiles", true, "ZOLT_STADIUM_TRACE", "packs/art/m0.bin", kFileRead},
        EarlyOutputCase{"stadium_trace_at_hd_tile", true, "ZOLT_STADIUM_TRACE", "packs/art/hd/a.bmp", kFileRead}),
    [](const ::testing::TestParamInfo<EarlyOutputCase> &info) { return std::string(info.param.name); });

// The hash log made with no netplay to fill it: made empty (a file there
// emptied), and said so.
TEST(RunFileRolesFirstLines, AHashLogWithoutNetplayIsMadeEmptyWithALine) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over a 12-byte file" : "a new file");
    RoleFolder f("roles_hash_log_alone");
    if (existing) {
      ASSERT_TRUE(write_file(f.at("h.log"), "twelve bytes"));
    }
    const RunResult r = f.run("count.sfc", {"--net-hash-log", "h.log"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    struct stat st;
    ASSERT_EQ(stat(f.at("h.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_TRUE(has(r.err,
                    "[Netplay] The --net-hash-log file 'h.log' is made empty: its lines are written only during "
                    "netplay (--netplay, --online-host or --online-join)\n"))
        << r.err;
  }
}

// Every variable that names a file gives the name its reader opens, whole:
// a name longer than the table of the run's files holds is never checked or
// opened under a cut form, but refused with the variable's line, and nothing
// is written (here a spelling of the cartridge, which keeps its bytes).
struct LongNameCase {
  const char *variable;
  const char *prefix;   // before the path in the value ("0000:FFFF:")
  const char *tag;      // of the variable's line
  const char *refused;  // what the line says the run does without the file
  int cap;              // the longest path the variable takes
  int exit_code;
};

// "./" repeated, then the last name, `length` characters in all.
std::string spelt_long(const std::string &name, size_t length) {
  std::string path;
  while (path.size() + 2 + 1 + name.size() <= length) path += "./";
  path += std::string(length - path.size() - name.size(), '/');
  return path + name;
}

TEST(RunFileRolesNames, ANameLongerThanTheTableHoldsIsNeitherCheckedNorOpenedCut) {
  static const LongNameCase kCases[] = {
      {"ORVIK_WRAM_TRACE_FILE", "", "[trace]", "no trace is written", 2047, 0},
      {"ORVIK_APURAM_TRACE_FILE", "", "[trace]", "no trace is written", 2047, 0},
      {"ORVIK_DSPREG_TRACE_FILE", "", "[trace]", "no trace is written", 2047, 0},
      {"ORVIK_DSPOUT", "", "[audio]", "no sound dump is written", 2047, 0},
      {"ORVIK_AUDIO_STATS", "", "[audio]", "no audio statistics are written", 2047, 0},
      {"ORVIK_TIER2_JOURNAL", "", "[tier2]", "no dispatch-miss journal is written", 2047, 0},
      {"ZOLT_STADIUM_TRACE", "", "[stadium]", "no stadium trace is written", 2047, 0},
      {"ORVIK_WLOG", "", "[wlog]", "no call write log is written", 2047, 0},
      // Guards: these two took no longer name already.
      {"ORVIK_WLOG_ADDR", "0000:FFFF:", "[wlog]", "no address write log is written", 511, 0},
      {"ORVIK_TIER2_MANIFEST", "", "[tier2]", "the coverage manifest is not written", 511, 1},
  };
  RoleFolder f("roles_long_names");
  const std::string cart = read_file(f.at("count.sfc"));
  // 2,048 characters, one past what the table holds; 4,200, past what the
  // system takes (a guard: such a name was refused before, though with the
  // system's reason).
  for (size_t length : {size_t(2048), size_t(4200)}) {
    for (const LongNameCase &c : kCases) {
      SCOPED_TRACE(std::string(c.variable) + " " + std::to_string(length));
      const std::string path = spelt_long("count.sfc", length);
      ASSERT_EQ(path.size(), length);
      const std::string value = c.prefix + path;
      const RunResult r = f.run("count.sfc", {}, {{c.variable, value}});
      EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
      const std::string line = std::string(c.tag) + " Variable '" + c.variable + "': '" + value +
                               "' names a file whose path is too long (" + std::to_string(length) +
                               " characters, at most " + std::to_string(c.cap) + "); " + c.refused + "\n";
      EXPECT_TRUE(has(r.err, line)) << line << "---\n" << r.err.substr(0, 3000);
      EXPECT_TRUE(has(r.out, "[Shutdown] Executed 5 frames total.")) << r.out;
      EXPECT_EQ(read_file(f.at("count.sfc")), cart) << "the cartridge was written";
    }
  }
}

// The address write log's name is its reader's: a path of 512 characters,
// whose first 511 spell the cartridge, is not the cartridge but a path too
// long, and the run goes on without the log.
TEST(RunFileRolesNames, TheAddressWriteLogNameIsItsReaders) {
  RoleFolder f("roles_wlog_addr_name");
  const std::string cart = read_file(f.at("count.sfc"));
  const std::string path = spelt_long("count.sfc", 511) + "x";
  ASSERT_EQ(path.size(), 512u);
  const RunResult r = f.run("count.sfc", {}, {{"ORVIK_WLOG_ADDR", "0000:1FFF:" + path}});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.err, "[wlog] Variable 'ORVIK_WLOG_ADDR': '0000:1FFF:" + path +
                             "' names a file whose path is too long (512 characters, at most 511); no address write "
                             "log is written\n"))
      << r.err;
  EXPECT_FALSE(has(r.err, "this run reads")) << r.err;
  EXPECT_EQ(read_file(f.at("count.sfc")), cart);
}

// The manifest, the journal and the stadium trace say a refusal in their one
// line, at start-up (a file of another role) as at their open (a folder).
TEST(RunFileRolesNames, AnOutputOfAVariableHasOneFailureLine) {
  struct Row {
    const char *variable, *value, *line;
    int exit_code;
  };
  static const Row kRows[] = {
      {"ORVIK_TIER2_MANIFEST", "count.sfc",
       "[tier2] cannot write coverage manifest: count.sfc (it is the cartridge this run reads)\n", 1},
      {"ORVIK_TIER2_JOURNAL", "count.sfc",
       "[tier2] cannot append dispatch-miss journal: count.sfc (from ORVIK_TIER2_JOURNAL: it is the cartridge this "
       "run reads)\n",
       1},
      {"ZOLT_STADIUM_TRACE", "count.sfc",
       "[stadium] Cannot open trace: count.sfc: it is the cartridge this run reads (from ZOLT_STADIUM_TRACE)\n", 1},
      // Guards: a folder was said so already.
      {"ORVIK_TIER2_MANIFEST", "dd", "[tier2] cannot write coverage manifest: dd (it is a folder)\n", 1},
      {"ORVIK_TIER2_JOURNAL", "dd",
       "[tier2] cannot append dispatch-miss journal: dd (from ORVIK_TIER2_JOURNAL: it is a folder)\n", 0},
      {"ZOLT_STADIUM_TRACE", "dd", "[stadium] Cannot open trace: dd: it is a folder (from ZOLT_STADIUM_TRACE)\n", 0},
  };
  RoleFolder f("roles_variable_lines");
  std::filesystem::create_directories(f.at("dd"));
  const std::string cart = read_file(f.at("count.sfc"));
  for (const Row &row : kRows) {
    SCOPED_TRACE(std::string(row.variable) + "=" + row.value);
    const RunResult r = f.run("count.sfc", {}, {{row.variable, row.value}});
    EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
    EXPECT_TRUE(has(r.err, row.line)) << row.line << "---\n" << r.err;
    EXPECT_EQ(read_file(f.at("count.sfc")), cart);
  }
}

// An output written at the end is looked up again at its open: a link made
// at its name during the run, to the cartridge, is refused there, and the
// cartridge keeps its bytes.
TEST(RunFileRolesNames, AnOutputWrittenAtTheEndIsLookedUpAtItsOpen) {
  for (const bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    RoleFolder f(symbolic ? "roles_end_symlink" : "roles_end_hardlink");
    const std::string cart = read_file(f.at("count.sfc"));
    const int pid = start_program(
        std::string(BRELVAR_BINARY_DIR) + "/brelvar", f.folder,
        {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "0", "--screenshot", "s.bmp"});
    ASSERT_GT(pid, 0);
    bool running = false;
    for (int i = 0; i < 3000 && !running; i++) {
      running = has(read_file(f.at(".stdout")), "[Running] Starting main execution loop");
      if (!running) usleep(10000);
    }
    if (running) {
      if (symbolic) EXPECT_EQ(symlink("count.sfc", f.at("s.bmp").c_str()), 0);
      else EXPECT_EQ(link(f.at("count.sfc").c_str(), f.at("s.bmp").c_str()), 0);
    }
    kill(pid, running ? SIGTERM : SIGKILL);
    const RunResult r = finish_program(pid, f.folder, 30000);
    ASSERT_TRUE(running) << "the run never reached its main loop\n" << r.out << r.err;
    EXPECT_EQ(read_file(f.at("count.sfc")), cart) << "the cartridge was written";
    // A hard link was replaced by its name before (a guard); a symbolic one
    // led the picture into the cartridge.
    if (symbolic) {
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      EXPECT_TRUE(has(r.err, "[Screenshot] Failed to save screenshot to: s.bmp: it is the cartridge this run reads\n"))
          << r.err;
    }
  }
}

// The MSU-1 tracks known at start-up are the names the MSU-1 opens,
// "<base>-N.pcm" with N as it writes a track number: a file that only looks
// like one (a leading zero, a number past the last track, another case of
// ".pcm") is never read, and an output may be written there.
TEST(RunFileRolesNames, TheMsuTracksAreTheNamesTheMsuOpens) {
  struct Row {
    const char *file;
    bool refused;
  };
  static const Row kRows[] = {
      {"m-1.pcm", true},      // a guard: a track, refused before too
      {"m-65535.pcm", true},  // a guard too
      {"m-01.pcm", false},   {"m-65536.pcm", false}, {"m-+1.pcm", false},
  };
  RoleFolder f("roles_msu_names");
  ASSERT_TRUE(write_file(f.at("m.msu"), std::string(64, 'd')));
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.file);
    const std::string before = std::string("MSU1") + std::string(60, '\0');
    ASSERT_TRUE(write_file(f.at(row.file), before));
    const RunResult r = f.run("count.sfc", {"--graphics-report", row.file}, {{"ORVIK_MSU1", "m"}});
    if (row.refused) {
      EXPECT_EQ(r.exit_code, 1) << r.err;
      EXPECT_TRUE(has(r.err, std::string("[Report] Cannot create graphics report '") + row.file +
                                 "': it is a development input this run reads\n"))
          << r.err;
      EXPECT_EQ(read_file(f.at(row.file)), before);
    } else {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_TRUE(has(read_file(f.at(row.file)), "\"simulation_frames\": 5,")) << "the report was not written";
    }
    std::filesystem::remove(f.at(row.file));
  }
}

// The quicksave of --save-state is the file --load-state reads: a run that
// loads it and saves it again is its own step. So is a tile folder dumped
// into again, and a password symbols file named to import and to export.
TEST(RunFileRolesAllowed, FilesReadAndWrittenByTheirOwnStepStayAllowed) {
  RoleFolder f("roles_own_steps");
  RunResult r = f.run("count.sfc", {"--save-state", "2"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  r = f.run("count.sfc", {"--load-state", "1", "--save-state", "3"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_FALSE(has(r.err, " this run ")) << r.err;
  for (int i = 0; i < 2; i++) {
    r = f.run("count.sfc", {"--dump-tiles", "tdir"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  }
  ASSERT_TRUE(write_file(f.at("symbols.bin"), std::string(12, '\x01')));
  r = f.run("count.sfc", {"--import-password-symbols", "symbols.bin", "--export-password-symbols", "symbols.bin",
                          "--import-password-at", "2"});
  // The cartridge is no retail one, so the import itself refuses the
  // password at its frame; the run gets there, the file never refused for
  // its role.
  EXPECT_TRUE(has(r.err, "[FATAL ERROR] Unsupported cartridge for retail passwords (while importing 'symbols.bin')"))
      << r.out << r.err;
  EXPECT_TRUE(has(r.out, "[Running] Starting main execution loop")) << r.out;
  EXPECT_FALSE(has(r.err, "it is the password symbols file this run imports")) << r.err;
}

// Outputs appended to the log standing open as standard output: several of
// them at once, after its lines, the log kept as the file it was.
TEST(RunFileRolesAllowed, SeveralOutputsAreAppendedToTheLog) {
  RoleFolder f("roles_log");
  const std::string log = f.at("log.txt");
  ASSERT_TRUE(write_file(log, "user line\n"));
  struct stat before, after;
  ASSERT_EQ(stat(log.c_str(), &before), 0);
  const int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const int pid = start_program_out_on(fd, std::string(BRELVAR_BINARY_DIR) + "/brelvar", f.folder,
                                       {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "5",
                                        "--graphics-report", "log.txt", "--screenshot", "log.txt"});
  close(fd);
  const RunResult r = finish_program(pid, f.folder, 120000);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  const std::string text = read_file(log);
  EXPECT_EQ(text.rfind("user line\n", 0), 0u);
  EXPECT_TRUE(has(text, "\"simulation_frames\": 5,")) << text;
  EXPECT_TRUE(has(text, "[Shutdown] Clean exit complete.")) << text;
}

// A mod's stadium files are read once the cartridge is patched, after the
// outputs were first looked at: an output named over one (the stadium trace
// among them, which the gameplay options open) is still refused before
// anything is written there, and the file keeps its bytes.
TEST(RunFileRolesLater, AnOutputOverAStadiumFileReadLaterIsRefused) {
  const std::string folder = make_test_folder("roles_scenery");
  ASSERT_TRUE(write_stadium_pack(folder, "zolt_native.cfg"));
  const std::string scenery = scenery_json(0);
  const RunResult r =
      run_brelvar(folder, {"--headless", "5", "--rom", std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc", "--config",
                           "zolt_native.cfg", "--mods-dir", "packs", "--graphics-report", "packs/art/scenery.json"});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(
      has(r.err, "[Report] Cannot create graphics report 'packs/art/scenery.json': it is a file this run reads\n"))
      << r.err;
  EXPECT_FALSE(has(r.out, "[Running] Starting main execution loop")) << r.out;
  EXPECT_EQ(read_file(folder + "/packs/art/scenery.json"), scenery);

  const RunResult t = run_brelvar(folder,
                                  {"--headless", "5", "--rom", std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc",
                                   "--config", "zolt_native.cfg", "--mods-dir", "packs"},
                                  {{"ZOLT_STADIUM_TRACE", "packs/art/scenery.json"}});
  EXPECT_EQ(t.exit_code, 1) << t.out << t.err;
  EXPECT_TRUE(has(t.err,
                  "[stadium] Cannot open trace: packs/art/scenery.json: it is a file this run reads (from "
                  "ZOLT_STADIUM_TRACE)\n"))
      << t.err;
  EXPECT_FALSE(has(t.out, "[Running] Starting main execution loop")) << t.out;
  EXPECT_EQ(read_file(folder + "/packs/art/scenery.json"), scenery);
}

// An HD pack of more tiles than the table of the run's files once had rows
// for, read before the cartridge: an output named over the cartridge is still
// refused, and the cartridge keeps its bytes.
TEST(RunFileRolesLater, AnOutputOverTheCartridgeIsRefusedBesideALargeHdPack) {
  RoleFolder f("roles_big_pack");
  const std::string art = make_temp_folder();
  const SceneryFiles files = write_scenery_files(art, 0, 3);
  remove_temp_folder(art);
  std::filesystem::create_directories(f.at("big"));
  for (int i = 0; i < 1100; i++) {
    char name[32];
    snprintf(name, sizeof name, "big/%016x.bmp", 0x1000000 + i);
    ASSERT_TRUE(write_file(f.at(name), std::string(files.bmp.begin(), files.bmp.end())));
  }
  const std::string cart = read_file(f.at("count.sfc"));
  const RunResult r = f.run("count.sfc", {"--hd-pack", "big", "--screenshot", "count.sfc"});
  EXPECT_TRUE(has(r.out, "[HD] big: 1100 tile(s)")) << r.out;
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.err, "[Screenshot] Failed to save screenshot to: count.sfc: it is the cartridge this run reads\n"))
      << r.err;
  EXPECT_EQ(read_file(f.at("count.sfc")), cart);
}

}  // namespace
