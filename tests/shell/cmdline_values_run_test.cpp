// Option values the run refuses or reads otherwise than given, in the
// program: each is named in a line of its own before the run goes on with
// what the line says, or ends with exit code 1 and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// Every file and folder below `folder` (its path from there), sorted, but
// for the files the run's standard output and error go to.
std::vector<std::string> tree(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(e.path(), folder).string();
    if (name != ".stdout" && name != ".stderr") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A --dump-state base that names a folder is refused at the start, as an
// empty one is: exit code 1, the line, no shutdown and no file written
// (before, "." wrote "..wram" and "..ppu", "sub/" wrote "sub/.wram").
TEST(CmdlineRun, ADumpStateBaseNamingAFolderIsRefusedWithNothingWritten) {
  for (const char *base : {".", "..", "sub/", "./", "sub/.", "sub/.."}) {
    SCOPED_TRACE(base);
    const std::string folder = make_test_folder("dump_state_folder");
    ASSERT_TRUE(std::filesystem::create_directories(folder + "/sub/deeper"));
    ASSERT_TRUE(write_file(folder + "/c.cfg", "vsync=0\n"));
    const std::vector<std::string> before = tree(folder);
    const RunResult r =
        run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "c.cfg", "--dump-state", base});
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_EQ(count(r.err, std::string("[Cmdline] Refusing option '--dump-state': '") + base +
                               "' names a folder, not a file\n"),
              1u)
        << r.err;
    EXPECT_FALSE(has(r.out, "[Shutdown]")) << r.out;
    EXPECT_FALSE(has(r.out + r.err, "[Dump] Wrote")) << r.out << r.err;
    EXPECT_EQ(tree(folder), before);
    EXPECT_EQ(read_file(folder + "/c.cfg"), "vsync=0\n");
  }
  // Guard: a base in a folder writes its two files there.
  const std::string folder = make_test_folder("dump_state_in_folder");
  ASSERT_TRUE(std::filesystem::create_directories(folder + "/sub"));
  const RunResult r =
      run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "c.cfg", "--dump-state", "sub/.st"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(std::filesystem::exists(folder + "/sub/.st.wram"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/sub/.st.ppu"));
}

// The command line's join names how it read the code before the lobby's
// own line: a code too short, with the characters left out of it, ends the
// run as before with "Type the invite code from the host."; one of 8 or more
// that lost characters goes on to the lobby (whose broker here refuses it).
TEST(CmdlineRun, AJoinCodeIsNamedAsReadBeforeTheLobbysLine) {
  const std::string option = "[Online] Option '--online-join': ";
  const std::string cut(50, 'A');
  const struct {
    std::string typed;
    std::vector<std::string> lines;  // in this order on standard error, each once
    std::string fatal;
  } cases[] = {
      {"BAD CODE!",
       {option + "'BAD CODE!' has characters other than letters, digits and '-'; they are left out: the code is "
                 "'BADCODE'\n",
        "[Online] The code 'BADCODE' has 7 characters; an invite code has at least 8, as EU-GOAL-123456\n"},
       "[FATAL ERROR] Type the invite code from the host.\n"},
      {"eu goal 123456",
       {option + "'eu goal 123456' has characters other than letters, digits and '-'; they are left out: the code "
                 "is 'EUGOAL123456'\n"},
       "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n"},
      {cut,
       {option + "'" + cut + "' has more than 39 letters, digits and '-'; the code is the first 39: '" +
        std::string(39, 'A') + "'\n"},
       "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n"},
      // Guard: a code taken as typed has no line of its own.
      {"EU-GOAL-123456",
       {},
       "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string folder = make_test_folder("join_code_named");
    // A broker port nothing listens on: the lobby ends at once.
    const RunResult r =
        run_brelvar(folder, {"--headless", "3", "--rom", kDemoRom, "--config", "c.cfg", "--online-join", c.typed},
                    {{"SNES_NET_MQTT_BROKERS", "127.0.0.1:9"}});
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    size_t at = 0;
    for (const std::string &line : c.lines) {
      EXPECT_EQ(count(r.err, line), 1u) << line << r.err;
      const size_t found = r.err.find(line);
      EXPECT_TRUE(found != std::string::npos && found >= at) << "out of order: " << line << r.err;
      if (found != std::string::npos) at = found;
    }
    EXPECT_TRUE(has(r.err.substr(at), c.fatal)) << r.err;
    if (c.lines.empty()) {
      EXPECT_FALSE(has(r.err, "[Online] Option")) << r.err;
      EXPECT_FALSE(has(r.err, "[Online] The code")) << r.err;
    }
  }
}

// Values read otherwise than given are named at the start, and the run does
// what the line says: the output size read from a --fit-output with text
// after the height gives the frames their width, a number past 32 bits
// none; a match action refused says which rule it breaks before the fatal
// line; a tile dump's first frame before the first, or with no dump, and a
// netplay delay with no netplay.
TEST(CmdlineRun, ValuesReadOtherwiseAreNamedAndTheRunDoesWhatTheLineSays) {
  std::vector<std::string> seventeen;
  for (int i = 0; i < 16; i++) seventeen.insert(seventeen.end(), {"--match-action", "900:mark-drill"});
  seventeen.insert(seventeen.end(), {"--match-action", "17:rematch"});
  const std::string invalid = "[FATAL ERROR] Invalid --match-action; expected FRAME:ACTION (maximum 16)\n";
  const struct {
    std::string what;
    std::vector<std::string> args;
    int exit_code;
    std::vector<std::string> lines;  // in this order on standard error, each once
    std::string screenshot;          // the size line of s.bmp, when one is taken
  } cases[] = {
      {"text after the height",
       {"--fit-output", "1920x1080junk", "--screenshot", "s.bmp"},
       0,
       {"[Cmdline] Option '--fit-output': '1920x1080junk' has text after the height; using 1920x1080\n"},
       "[Screenshot] Saved frame buffer to: s.bmp (480x224)\n"},
      {"a width past 32 bits",
       {"--fit-output", "99999999999x1080", "--screenshot", "s.bmp"},
       0,
       {"[Cmdline] Option '--fit-output': '99999999999x1080' has a number past 32 bits; using 0x0 (no output "
        "size)\n"},
       "[Screenshot] Saved frame buffer to: s.bmp (398x224)\n"},
      {"a match action with no frame",
       {"--match-action", "rematch"},
       1,
       {"[Cmdline] Refusing option '--match-action': 'rematch' has no frame: FRAME:ACTION begins with the frame's "
        "digits\n",
        invalid},
       ""},
      {"a seventeenth match action",
       seventeen,
       1,
       {"[Cmdline] Refusing option '--match-action': the 17th --match-action '17:rematch' is past the 16 allowed\n",
        invalid},
       ""},
      {"a tile dump from before the first frame",
       {"--dump-tiles", "tdir", "--dump-tiles-from", "-1"},
       0,
       {"[Cmdline] Option '--dump-tiles-from': '-1' is before the first frame; tiles are dumped from the first\n"},
       ""},
      {"a tile dump's first frame with no dump",
       {"--dump-tiles-from", "3"},
       0,
       {"[Cmdline] Ignoring option '--dump-tiles-from': there is no --dump-tiles folder to dump tiles into\n"},
       ""},
      {"a netplay delay with no netplay",
       {"--net-delay", "25"},
       0,
       {"[Cmdline] Option '--net-delay': '25' is above 20; no netplay session is asked for (--netplay would ask for "
        "20)\n"},
       ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = make_test_folder("values_read_otherwise");
    std::vector<std::string> args = {"--headless", "3", "--rom", kDemoRom, "--config", "c.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = run_brelvar(folder, args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    size_t at = 0;
    for (const std::string &line : c.lines) {
      EXPECT_EQ(count(r.err, line), 1u) << line << r.err;
      const size_t found = r.err.find(line);
      EXPECT_TRUE(found != std::string::npos && found >= at) << "out of order: " << line << r.err;
      if (found != std::string::npos) at = found;
    }
    if (c.exit_code == 0) {
      // The run reached its end, so what it did with the value shows.
      EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
    }
    if (!c.screenshot.empty()) {
      EXPECT_TRUE(has(r.out, c.screenshot)) << r.out;
    }
  }
  // The tile dump from before the first frame dumps the first frame's tiles,
  // as one from 0 does.
  const std::string a = make_test_folder("tiles_from_first"), b = make_test_folder("tiles_from_zero");
  ASSERT_EQ(run_brelvar(a, {"--headless", "1", "--rom", kDemoRom, "--config", "c.cfg", "--dump-tiles", "t",
                            "--dump-tiles-from", "-1"})
                .exit_code,
            0);
  ASSERT_EQ(run_brelvar(b, {"--headless", "1", "--rom", kDemoRom, "--config", "c.cfg", "--dump-tiles", "t"}).exit_code,
            0);
  EXPECT_FALSE(read_file(a + "/t/tiles.csv").empty());
  EXPECT_EQ(read_file(a + "/t/tiles.csv"), read_file(b + "/t/tiles.csv"));
}
