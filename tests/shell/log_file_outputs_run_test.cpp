// The log a run writes, standing open as its standard output or error
// (`>> log`, `2>> log`), is never replaced by a file the program keeps,
// whatever name leads to it: /dev/stdout, /proc/self/fd/2, the log's own
// name or a link to it. The coverage manifest, the settings, the battery
// RAM and the quicksave each refuse it with their own failure line, which
// names the file and why, and end the run as that output's failure does;
// the log keeps its file, its first line and every log line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"

namespace {

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const char kUserLine[] = "user line";

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Which file the program is pointed at: how the name leads to the log.
enum Spelling { kDevStream, kProcFd, kOwnName, kLinkToLog };
// What is pointed at it.
enum Output { kManifest, kSettings, kBattery, kQuicksave, kQuickload };

struct LogCase {
  Output output;
  Spelling spelling;
  bool on_stderr;  // the log is standard error (else standard output)
};

const char *output_name(Output o) {
  switch (o) {
    case kManifest: return "manifest";
    case kSettings: return "settings";
    case kBattery: return "battery";
    case kQuicksave: return "quicksave";
    default: return "quickload";
  }
}

const char *spelling_name(Spelling s) {
  switch (s) {
    case kDevStream: return "dev_stream";
    case kProcFd: return "proc_fd";
    case kOwnName: return "own_name";
    default: return "link_to_log";
  }
}

std::string case_name(const LogCase &c) {
  return std::string(output_name(c.output)) + "_" + spelling_name(c.spelling) + (c.on_stderr ? "_stderr" : "_stdout");
}

void PrintTo(const LogCase &c, std::ostream *os) { *os << case_name(c); }

// Every output by every spelling. The settings are neither read from the
// log nor written to it, whatever it holds.
std::vector<LogCase> log_cases() {
  std::vector<LogCase> cases;
  for (Output o : {kManifest, kSettings, kBattery, kQuicksave, kQuickload}) {
    for (Spelling s : {kDevStream, kProcFd, kOwnName, kLinkToLog}) {
      const bool on_stderr = s == kProcFd || s == kLinkToLog;
      cases.push_back({o, s, on_stderr});
    }
  }
  return cases;
}

class LogFile : public ::testing::TestWithParam<LogCase> {};

// The exit code of a run whose coverage manifest cannot be written (its
// folder is missing): what a manifest refused at the log must end with.
int manifest_failure_exit_code() {
  static int code = -2;
  if (code != -2) return code;
  const std::string folder = make_test_folder("log_file_manifest_fails");
  const std::vector<uint8_t> rom = battery_counter_cart();
  write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  const RunResult r = run_brelvar(folder, {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "30"},
                                  {{"ORVIK_TIER2_MANIFEST", "nodir/m.json"}});
  EXPECT_TRUE(has(r.err, "[tier2] cannot write coverage manifest: nodir/m.json (")) << r.err;
  code = r.exit_code;
  return code;
}

TEST_P(LogFile, IsNeverReplacedByAFileTheProgramKeeps) {
  const LogCase &c = GetParam();
  const std::string folder = make_test_folder("log_file_" + case_name(c));
  const std::vector<uint8_t> rom = battery_counter_cart();
  write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  const std::string log = folder + "/log.txt";
  ASSERT_TRUE(write_file(log, std::string(kUserLine) + "\n"));
  ASSERT_EQ(symlink("log.txt", (folder + "/loglink").c_str()), 0);
  const char *stream = c.on_stderr ? "stderr" : "stdout";
  const std::string target = c.spelling == kDevStream ? std::string("/dev/") + stream
                             : c.spelling == kProcFd  ? std::string("/proc/self/fd/") + (c.on_stderr ? "2" : "1")
                             : c.spelling == kOwnName ? std::string("log.txt")
                                                      : std::string("loglink");
  // The save files are links that lead to the target (from their folders).
  const std::string link_text = target[0] == '/' ? target : "../" + target;
  std::vector<std::string> args = {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "30"};
  std::vector<std::pair<std::string, std::string>> env = {{"ORVIK_TIER2_MANIFEST", "m.json"}};
  std::string named = target;  // the name the failure line gives
  switch (c.output) {
    case kManifest: env = {{"ORVIK_TIER2_MANIFEST", target}}; break;
    case kSettings: args[3] = target; break;
    case kBattery:
      ASSERT_TRUE(std::filesystem::create_directory(folder + "/saves"));
      ASSERT_EQ(symlink(link_text.c_str(), (folder + "/saves/save.srm").c_str()), 0);
      named = "saves/save.srm";
      break;
    case kQuicksave:
    case kQuickload:
      ASSERT_TRUE(std::filesystem::create_directory(folder + "/sd"));
      ASSERT_EQ(symlink(link_text.c_str(), (folder + "/sd/quicksave.sav").c_str()), 0);
      args.insert(args.end(), {"--save-dir", "sd", c.output == kQuicksave ? "--save-state" : "--load-state", "5"});
      named = "sd/quicksave.sav";
      break;
  }
  struct stat before;
  ASSERT_EQ(stat(log.c_str(), &before), 0);
  const int fd = open(log.c_str(), O_WRONLY | O_CLOEXEC | O_APPEND);
  ASSERT_GE(fd, 0);
  const int pid = c.on_stderr ? start_program_err_on(fd, kProgram, folder, args, env)
                              : start_program_out_on(fd, kProgram, folder, args, env);
  close(fd);
  const RunResult r = finish_program(pid, folder, 120000);
  const std::string text = read_file(log);
  // What went to the other stream, and what the log got after its first line.
  const std::string other = c.on_stderr ? r.out : r.err;
  const std::string all = text + other;

  const std::string reason =
      std::string("it is the file standing open as standard ") + (c.on_stderr ? "error" : "output");
  std::string line;
  int exit_code = 1;
  switch (c.output) {
    case kManifest:
      line = "[tier2] cannot write coverage manifest: " + named + " (" + reason + ")\n";
      exit_code = manifest_failure_exit_code();
      break;
    case kSettings:
      line = "[Config] Settings not saved to '" + named + "': " + reason + "\n";
      EXPECT_TRUE(has(all, "[Config] Settings not read from '" + named + "': " + reason + "; using defaults.\n"))
          << all;
      EXPECT_TRUE(has(all, "[Shutdown] Exit code 1: the settings were not saved.\n")) << all;
      break;
    case kBattery:
      line = "[Save] Battery RAM will not be saved: " + named + " could not be read (" + reason + ")\n";
      EXPECT_TRUE(has(all, "[Shutdown] Exit code 1: the battery RAM was not saved.\n")) << all;
      break;
    case kQuicksave:
      line = "[Save] Save file is kept as it is for '" + named + "': " + reason + "\n";
      EXPECT_TRUE(has(all, "[FATAL ERROR] Save file is kept as it is\n")) << all;
      break;
    case kQuickload:
      line = "[Save] Invalid or missing save file for '" + named + "': " + reason + "\n";
      EXPECT_TRUE(has(all, "[FATAL ERROR] Invalid or missing save file\n")) << all;
      break;
  }
  EXPECT_EQ(r.exit_code, exit_code) << all;
  EXPECT_TRUE(has(all, line)) << line << "---\n" << all;

  // The log is the same file and begins with its first line; it holds
  // nothing of what the outputs would have put there (the manifest's JSON,
  // the settings' header, the bytes of a battery image or a state), and
  // the run's lines of that stream in their order, its last line last (a
  // fatal error ends the run without the shutdown's lines).
  struct stat after;
  ASSERT_EQ(stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_dev, before.st_dev);
  const std::vector<std::string> lines = lines_of(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], kUserLine);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\0'), std::string::npos);
  for (const std::string &l : lines) {
    EXPECT_TRUE(l != "{" && l.rfind("# ZOLT Native", 0) != 0 && !has(l, "\"schema\"")) << l;
  }
  const bool fatal = c.output == kQuicksave || c.output == kQuickload;
  std::vector<std::string> in_order = {"[Running] Starting main execution loop..."};
  if (!fatal) in_order.push_back("[Shutdown] Executed");
  if (c.on_stderr) in_order = {line.substr(0, line.size() - 1)};
  size_t at = 0;
  for (const std::string &l : lines) {
    if (at < in_order.size() && l.rfind(in_order[at], 0) == 0) at++;
  }
  EXPECT_EQ(at, in_order.size()) << text;
  if (!c.on_stderr && !fatal) {
    EXPECT_EQ(lines.back().rfind("[Shutdown] ", 0), 0u) << lines.back();
  }
  // Nothing was kept beside the log in its place.
  EXPECT_FALSE(std::filesystem::exists(log + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, LogFile, ::testing::ValuesIn(log_cases()),
                         [](const ::testing::TestParamInfo<LogCase> &info) { return case_name(info.param); });

// Names the run makes up, at the log: the tile dump's tiles.csv, the
// netplay diagnostics and a stale temporary file of the battery RAM that the
// start's sweep finds. None is removed to make room: the name the run would
// make is refused with its line (and a refused output the command line
// asked for fails the run), the sweep leaves the log silently, and the log
// keeps its file, its first line and every line of the run in order.
enum MadeUp { kTileList, kDiagnostics, kStaleTemporary };

struct MadeUpCase {
  MadeUp name;
  bool on_stderr;
};

std::string made_up_case_name(const MadeUpCase &c) {
  const char *name = c.name == kTileList ? "tile_list" : c.name == kDiagnostics ? "diagnostics" : "stale_temporary";
  return std::string(name) + (c.on_stderr ? "_stderr" : "_stdout");
}

void PrintTo(const MadeUpCase &c, std::ostream *os) { *os << made_up_case_name(c); }

class LogAtAMadeUpName : public ::testing::TestWithParam<MadeUpCase> {};

TEST_P(LogAtAMadeUpName, KeepsItsNameAndTheRunSaysWhatItLeftOut) {
  const MadeUpCase &c = GetParam();
  const std::string folder = make_test_folder("log_made_up_" + made_up_case_name(c));
  const std::string demo = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
  const std::vector<uint8_t> rom = battery_counter_cart();
  write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  std::string name;  // the log, from the folder
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env = {{"ORVIK_TIER2_MANIFEST", ""}};
  switch (c.name) {
    case kTileList:
      name = "tdir/tiles.csv";
      args = {"--rom", demo, "--config", "zolt_native.cfg", "--headless", "30", "--dump-tiles", "tdir"};
      break;
    case kDiagnostics:
      name = "saves/netplay/net_diag.jsonl";
      env.push_back({"SNES_NET_DIAG", "1"});
      break;
    case kStaleTemporary:
      name = "saves/save.srm.sram." + std::to_string(ended_pid()) + ".1.tmp";
      args = {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "10"};
      break;
  }
  const std::string log = folder + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(log).parent_path());
  ASSERT_TRUE(write_file(log, std::string(kUserLine) + "\n"));
  struct stat before;
  ASSERT_EQ(stat(log.c_str(), &before), 0);
  const int fd = open(log.c_str(), O_WRONLY | O_CLOEXEC | O_APPEND);
  ASSERT_GE(fd, 0);
  RunResult r;
  std::string guest_err;
  if (c.name == kDiagnostics) {
    // A host of a loopback match, whose session writes the diagnostics.
    const std::string guest_dir = make_test_folder("log_made_up_guest_" + made_up_case_name(c));
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    auto side = [&](const char *role, uint16_t bind, uint16_t peer) {
      return std::vector<std::string>{"--headless", "100",
                                      "--rom",      demo,
                                      "--config",   "zolt_native.cfg",
                                      "--netplay",  role,
                                      "--net-bind", "127.0.0.1:" + std::to_string(bind),
                                      "--net-peer", "127.0.0.1:" + std::to_string(peer)};
    };
    const int guest = start_program(kProgram, guest_dir, side("guest", gp, hp));
    const int host = c.on_stderr ? start_program_err_on(fd, kProgram, folder, side("host", hp, gp), env)
                                 : start_program_out_on(fd, kProgram, folder, side("host", hp, gp), env);
    close(fd);
    r = finish_program(host, folder, 120000);
    const RunResult g = finish_program(guest, guest_dir, 60000);
    EXPECT_EQ(g.exit_code, 0) << g.err;
  } else {
    const int pid = c.on_stderr ? start_program_err_on(fd, kProgram, folder, args, env)
                                : start_program_out_on(fd, kProgram, folder, args, env);
    close(fd);
    r = finish_program(pid, folder, 120000);
  }
  const std::string text = read_file(log);
  const std::string all = text + (c.on_stderr ? r.out : r.err);
  // The run was played to its end.
  ASSERT_TRUE(has(all, c.name == kDiagnostics ? "[Shutdown] Executed 100 frames total."
                       : c.name == kTileList  ? "[Shutdown] Executed 30 frames total."
                                              : "[Shutdown] Executed 10 frames total."))
      << all;
  const std::string reason =
      std::string("it is the file standing open as standard ") + (c.on_stderr ? "error" : "output");
  std::string line;  // its line, "" for none
  int exit_code = 0;
  switch (c.name) {
    case kTileList:
      line = "[HD] Cannot create 'tdir/tiles.csv': " + reason;
      exit_code = 1;
      EXPECT_TRUE(has(all, "\n[Shutdown] Exit code 1: an output the command line asked for could not be written.\n"))
          << all;
      break;
    case kDiagnostics:
      line = "[Netplay] cannot open the netplay diagnostics saves/netplay/net_diag.jsonl: " + reason +
             " (from SNES_NET_DIAG)";
      break;
    case kStaleTemporary: break;
  }
  EXPECT_EQ(r.exit_code, exit_code) << all;
  if (!line.empty()) {
    EXPECT_TRUE(has("\n" + all, "\n" + line + "\n")) << line << "\n---\n" << all;
    EXPECT_EQ(all.find(line), all.rfind(line)) << "said more than once";
  }
  EXPECT_FALSE(has(all, "Removed stale temporary file")) << all;
  // The same file, its first line first, and then only the run's lines of
  // that stream, in order, the last one whole: nothing of the tile list or
  // the diagnostics.
  struct stat after;
  ASSERT_EQ(stat(log.c_str(), &after), 0) << "the log is no longer at its name";
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_dev, before.st_dev);
  const std::vector<std::string> lines = lines_of(text);
  ASSERT_GE(lines.size(), 2u) << text;
  EXPECT_EQ(lines[0], kUserLine);
  EXPECT_EQ(text.back(), '\n');
  for (const std::string &l : lines) {
    EXPECT_TRUE(l.rfind("tile,bpp", 0) != 0 && l.rfind("{", 0) != 0 && !has(l, "\"type\"")) << l;
  }
  std::vector<std::string> in_order;
  if (c.on_stderr) {
    if (!line.empty()) in_order.push_back(line);
  } else {
    in_order = {"[Running] Starting main execution loop...", "[Shutdown] Executed"};
  }
  size_t at = 0;
  for (const std::string &l : lines) {
    if (at < in_order.size() && l.rfind(in_order[at], 0) == 0) at++;
  }
  EXPECT_EQ(at, in_order.size()) << text;
  if (!c.on_stderr) {
    EXPECT_EQ(lines.back().rfind("[Shutdown] ", 0), 0u) << lines.back();
  }
}

std::vector<MadeUpCase> made_up_cases() {
  std::vector<MadeUpCase> cases;
  for (MadeUp m : {kTileList, kDiagnostics, kStaleTemporary})
    for (bool on_stderr : {false, true}) cases.push_back({m, on_stderr});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, LogAtAMadeUpName, ::testing::ValuesIn(made_up_cases()),
                         [](const ::testing::TestParamInfo<MadeUpCase> &info) {
                           return made_up_case_name(info.param);
                         });

// The settings named as the log standing open as standard output or error
// (`--config L > L`, `2> L`, `>> L` beside lines already there) are neither
// read nor written, whatever the log holds: a line at the load, the save's
// failure line and exit code 1, and the log as it was with the run's lines.
TEST(LogFileRule, SettingsNamedAsTheLogAreNeitherReadNorWritten) {
  const struct {
    const char *what;
    bool on_stderr;
    bool fresh;          // the run begins the log (`> L`), else it holds a line (`>> L`)
    const char *config;  // --config
  } rows[] = {
      {"> L", false, true, "log.txt"},
      {"2> L", true, true, "log.txt"},
      {">> L holding a line", false, false, "log.txt"},
      {"2>> L holding a line, named through /proc/self/fd/2", true, false, "/proc/self/fd/2"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("log_file_settings_rule");
    const std::vector<uint8_t> rom = battery_counter_cart();
    write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
    const std::string log = folder + "/log.txt";
    // A line that is a setting: a log that held it is still not read.
    const std::string first = "master_volume=7";
    ASSERT_TRUE(write_file(log, row.fresh ? "" : first + "\n"));
    const int fd = open(log.c_str(), O_WRONLY | O_CLOEXEC | (row.fresh ? O_TRUNC : O_APPEND));
    ASSERT_GE(fd, 0);
    const std::vector<std::string> args = {"--rom", "count.sfc", "--config", row.config, "--headless", "30"};
    const std::vector<std::pair<std::string, std::string>> env = {{"ORVIK_TIER2_MANIFEST", "m.json"}};
    const int pid = row.on_stderr ? start_program_err_on(fd, kProgram, folder, args, env)
                                  : start_program_out_on(fd, kProgram, folder, args, env);
    close(fd);
    const RunResult r = finish_program(pid, folder, 120000);
    const std::string text = read_file(log), all = text + r.out + r.err;
    const std::string reason =
        std::string("it is the file standing open as standard ") + (row.on_stderr ? "error" : "output");
    EXPECT_EQ(r.exit_code, 1) << all;
    // The run reached its end.
    EXPECT_TRUE(has(all, "[Shutdown] Exit code 1: the settings were not saved.\n")) << all;
    EXPECT_TRUE(has(
        all, std::string("[Config] Settings not read from '") + row.config + "': " + reason + "; using defaults.\n"))
        << all;
    EXPECT_TRUE(has(all, std::string("[Config] Settings not saved to '") + row.config + "': " + reason + "\n")) << all;
    EXPECT_FALSE(has(all, "[Config] Loaded configuration")) << all;
    EXPECT_FALSE(has(all, "was not written by this program")) << all;
    if (!row.fresh) {
      EXPECT_EQ(text.rfind(first + "\n", 0), 0u) << text;
    }
    EXPECT_FALSE(has(text, "# ZOLT Native")) << text;
  }
}

// Standard output a pipe: the manifest named /dev/stdout is refused for
// what stands there, not for a temporary file that cannot be made.
TEST(LogFileRule, AManifestAtStandardOutputOnAPipeNamesThePipe) {
  const std::string folder = make_test_folder("log_file_manifest_pipe");
  const std::vector<uint8_t> rom = battery_counter_cart();
  write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  const int pid = start_program_on(p[1], kProgram, folder,
                                   {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "30"},
                                   {{"ORVIK_TIER2_MANIFEST", "/dev/stdout"}});
  close(p[1]);
  bool ended = false;
  const std::string got = read_until_closed(p[0], 120000, &ended);
  close(p[0]);
  const RunResult r = finish_program(pid, folder, 10000);
  ASSERT_TRUE(ended) << "the run never closed its output";
  EXPECT_TRUE(has(got, "[Shutdown]")) << got;
  EXPECT_TRUE(has(got,
                  "[tier2] cannot write coverage manifest: /dev/stdout (it is a named pipe (FIFO), not a "
                  "regular file)\n"))
      << got;
  EXPECT_EQ(r.exit_code, manifest_failure_exit_code());
}

}  // namespace
