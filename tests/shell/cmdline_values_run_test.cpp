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

// Each of `lines` stands once in `text`, in this order; returns where the
// last one found begins (0 when none is), for what must follow them.
size_t expect_each_once_in_order(const std::string &text, const std::vector<std::string> &lines) {
  size_t at = 0;
  for (const std::string &line : lines) {
    EXPECT_EQ(count(text, line), 1u) << line << text;
    const size_t found = text.find(line);
    EXPECT_TRUE(found != std::string::npos && found >= at) << "out of order: " << line << text;
    if (found != std::string::npos) at = found;
  }
  return at;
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
    const size_t at = expect_each_once_in_order(r.err, c.lines);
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
    std::string shows;               // a line of standard output that shows what the run did, "" for none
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
      {"a netplay delay with text after its number",
       {"--net-delay", "5junk"},
       0,
       {"[Cmdline] Option '--net-delay': '5junk' has text after its number; using 5\n"},
       ""},
      {"a tile dump's first frame with text after its number",
       {"--dump-tiles", "tdir", "--dump-tiles-from", "2junk"},
       0,
       {"[Cmdline] Option '--dump-tiles-from': '2junk' has text after its number; using 2\n"},
       ""},
      // The one option whose missing value ends the run says so first.
      {"a match action with no value",
       {"--match-action"},
       1,
       {"[Cmdline] Refusing option '--match-action': it needs a value\n",
        "[FATAL ERROR] Missing --match-action value\n"},
       ""},
      // The run's own --headless 3 comes first: each later limit replaces
      // the one before, and the run plays the last.
      {"a later --frames",
       {"--frames", "2"},
       0,
       {"[Cmdline] Ignoring the frame limit '--headless 3': the later '--frames 2' replaces it\n"},
       "[Init] Running in HEADLESS mode for 2 frames.\n"},
      {"a later --headless",
       {"--headless", "5"},
       0,
       {"[Cmdline] Ignoring the frame limit '--headless 3': the later '--headless 5' replaces it\n"},
       "[Init] Running in HEADLESS mode for 5 frames.\n"},
      {"--frames, then --headless",
       {"--frames", "2", "--headless", "4"},
       0,
       {"[Cmdline] Ignoring the frame limit '--headless 3': the later '--frames 2' replaces it\n",
        "[Cmdline] Ignoring the frame limit '--frames 2': the later '--headless 4' replaces it\n"},
       "[Init] Running in HEADLESS mode for 4 frames.\n"},
      // A port past 16 bits is named as the reason the link does not open.
      {"a local port above 65535",
       {"--net-bind", "127.0.0.1:99999", "--netplay", "host"},
       1,
       {"snes_netplay: cannot open UDP 127.0.0.1:99999 towards 127.0.0.1:7778: the local address "
        "'127.0.0.1:99999' has a port above 65535\n",
        "[FATAL ERROR] Netplay failed to start\n"},
       ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = make_test_folder("values_read_otherwise");
    std::vector<std::string> args = {"--headless", "3", "--rom", kDemoRom, "--config", "c.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = run_brelvar(folder, args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    expect_each_once_in_order(r.err, c.lines);
    if (c.exit_code == 0) {
      // The run reached its end, so what it did with the value shows.
      EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
    }
    if (!c.shows.empty()) {
      EXPECT_TRUE(has(r.out, c.shows)) << r.out;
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

// The start-up lines that name the cartridge, the settings file and the
// save folder keep a name with a control character on their line, as the
// value lines do: the character shows escaped.
TEST(CmdlineRun, TheStartUpLinesKeepEachNameOnItsLine) {
  const std::vector<uint8_t> rom = battery_counter_cart();
  const std::string image(rom.begin(), rom.end());
  {
    const std::string folder = make_test_folder("names_escaped");
    ASSERT_TRUE(write_file(folder + "/nl\nname.sfc", image));
    const std::vector<std::string> args = {"--headless", "2", "--rom", "nl\nname.sfc", "--config", "c\tx.cfg",
                                           "--save-dir", "sv\ndir"};
    const RunResult first = run_brelvar(folder, args);
    EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
    expect_each_once_in_order(first.out, {"[Config] No configuration file found at 'c\\tx.cfg', using defaults.\n",
                                          "[Init] Loading ROM: nl\\nname.sfc\n",
                                          "[Config] Saved configuration to 'c\\tx.cfg'.\n"});
    // No line begins with what followed the control character.
    EXPECT_FALSE(has(first.out + first.err, "\nname.sfc")) << first.out << first.err;
    EXPECT_FALSE(has(first.out + first.err, "\ndir")) << first.out << first.err;
    EXPECT_FALSE(has(first.out + first.err, "\t")) << first.out << first.err;
    const RunResult again = run_brelvar(folder, args);
    EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
    expect_each_once_in_order(again.out, {"[Config] Loaded configuration from 'c\\tx.cfg'.\n"});
  }
  // The lines of a start that fails, or that cannot use what it names.
  const std::string folder = make_test_folder("names_escaped_failing");
  ASSERT_TRUE(write_file(folder + "/blk", "a file, not a folder"));
  ASSERT_TRUE(write_file(folder + "/sm\nall.sfc", "abc"));
  ASSERT_TRUE(write_file(folder + "/nl\nname.sfc", image));
  ASSERT_TRUE(std::filesystem::create_directory(folder + "/cf\x01.cfg"));
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::vector<std::string> err;  // on standard error, in this order, each once
  } cases[] = {
      {{"--rom", "no\nne.sfc"}, 1, {"[ERROR] Failed to read ROM file 'no\\nne.sfc': No such file or directory\n"}},
      {{"--rom", "sm\nall.sfc"},
       1,
       {"[ERROR] The ROM file 'sm\\nall.sfc' is smaller than any cartridge (3 bytes, at least 32768)\n"}},
      {{"--rom", "nl\nname.sfc", "--save-dir", "blk/a\nb"},
       1,
       {"[FATAL ERROR] Cannot create save directory 'blk/a\\nb': cannot make 'blk': a file that is not a folder "
        "stands there\n"}},
      {{"--rom", "nl\nname.sfc", "--save-dir", "sv\ndir", "--continue"},
       1,
       {"[Continue] No usable checkpoint in 'sv\\ndir/campaigns/", "[FATAL ERROR] No recoverable campaign save\n"}},
      {{"--rom", "nl\nname.sfc", "--config", "cf\x01.cfg"},
       1,
       {"[Config] Cannot read 'cf\\x01.cfg': it is a folder; using defaults.\n",
        "[Config] Settings not saved to 'cf\\x01.cfg': it is a folder\n"}},
      // A C1 control (a lone byte, or in UTF-8) and a byte that is no UTF-8
      // show escaped; letters in UTF-8 stay as they are.
      {{"--rom", "c1\x9b[2J.sfc"},
       1,
       {"[ERROR] Failed to read ROM file 'c1\\x9B[2J.sfc': No such file or directory\n"}},
      {{"--rom", "c1\xc2\x9b[2J.sfc"},
       1,
       {"[ERROR] Failed to read ROM file 'c1\\xC2\\x9B[2J.sfc': No such file or directory\n"}},
      {{"--rom", "bad\xff.sfc"}, 1, {"[ERROR] Failed to read ROM file 'bad\\xFF.sfc': No such file or directory\n"}},
      {{"--rom", "caf\xc3\xa9.sfc"},
       1,
       {"[ERROR] Failed to read ROM file 'caf\xc3\xa9.sfc': No such file or directory\n"}},  // guard
      {{"a\nb.sfc", "--rom=c\nd", "nl\nname.sfc"},
       0,
       {"[Cmdline] Ignoring the ROM path 'a\\nb.sfc': the later 'nl\\nname.sfc' replaces it\n",
        "[Cmdline] Ignoring option '--rom=c\\nd': unknown option (the path follows --rom as the next argument); the "
        "cartridge is 'nl\\nname.sfc'\n"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = {"--headless", "2", "--config", "c.cfg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = run_brelvar(folder, args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    expect_each_once_in_order(r.err, c.err);
    for (const char *raw : {"\nne.sfc", "\nall.sfc", "\nname.sfc", "\nb", "\nd", "\ndir", "\x01", "\x9b", "\xff"})
      EXPECT_FALSE(has(r.out + r.err, raw)) << r.out << r.err;
  }
}
