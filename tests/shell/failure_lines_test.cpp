// Failures that say what they are about: a line that reports a file, a
// folder or a word the user gave names it, and the reason, in the same line
// as the program's short text. One row per case: what the folder holds
// before the run, the command line and environment, and the lines the run
// must print on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

struct Row {
  const char *what;
  std::function<void(const std::string &folder)> setup;  // may be empty
  std::vector<std::string> args;                         // after --rom demo --config zolt_native.cfg
  std::vector<std::pair<std::string, std::string>> env;
  int exit_code;
  std::vector<std::string> lines;   // each stands on exactly one line of standard error, as that whole line
  std::vector<std::string> once;    // each occurs exactly once anywhere on standard error
  std::vector<std::string> absent;  // never on standard error
};

size_t occurrences(const std::string &text, const std::string &part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

void put(const std::string &path, const std::string &bytes) { ASSERT_TRUE(write_file(path, bytes)) << path; }

const std::string kLongName(300, 'n');  // longer than a file name may be

const Row kRows[] = {
    {"--save-dir names a file",
     [](const std::string &f) { put(f + "/afile", "user data"); },
     {"--headless", "5", "--save-dir", "afile"},
     {},
     1,
     {"[FATAL ERROR] Cannot create save directory 'afile': a file that is not a folder stands there"},
     {},
     {}},
    {"--save-dir inside a file",
     [](const std::string &f) { put(f + "/afile", "user data"); },
     {"--headless", "5", "--save-dir", "afile/saves"},
     {},
     1,
     {"[FATAL ERROR] Cannot create save directory 'afile/saves': cannot make 'afile': a file that is not a folder "
      "stands there"},
     {},
     {}},
    {"--save-dir with a name the system refuses",
     nullptr,
     {"--headless", "5", "--save-dir", "saves/" + kLongName},
     {},
     1,
     {"[FATAL ERROR] Cannot create save directory 'saves/" + kLongName + "': File name too long"},
     {},
     {}},
    // An empty variable names no folder, as an unset one.
    {"no HOME and no XDG_DATA_HOME, --save-state 10",
     nullptr,
     {"--headless", "20", "--save-state", "10"},
     {{"HOME", ""}, {"XDG_DATA_HOME", ""}},
     1,
     {"[Save] Invalid save directory: neither XDG_DATA_HOME nor HOME is set (--save-dir names a save folder)",
      "[FATAL ERROR] Invalid save directory"},
     {"neither XDG_DATA_HOME nor HOME is set", "--save-dir"},
     {"for ''"}},
    // The invite code file's rows stand with the lobby's failures
    // (OnlineLobby.FailedLobbyEndsWithItsStatusText): they need a broker.
    {"--match-action with a word that is no action",
     nullptr,
     {"--headless", "5", "--match-action", "5:fly"},
     {},
     1,
     {"[FATAL ERROR] Unknown --match-action action 'fly'; the actions are restart-match, back-main, rematch, "
      "mark-drill, restart-drill, save-favorite, play-favorite, start-rules"},
     {},
     {}},
};

}  // namespace

TEST(FailureLines, NameTheFileTheFolderTheReasonOrTheWord) {
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("failure_lines");
    if (row.setup) row.setup(folder);
    std::vector<std::string> args = {"--rom", kDemoRom, "--config", "zolt_native.cfg"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const RunResult r = run_brelvar(folder, args, row.env);
    EXPECT_EQ(r.exit_code, row.exit_code) << r.err;
    const std::string err = "\n" + r.err;
    for (const std::string &line : row.lines)
      EXPECT_EQ(occurrences(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err;
    for (const std::string &text : row.once) EXPECT_EQ(occurrences(r.err, text), 1u) << text << "\n" << r.err;
    for (const std::string &text : row.absent) EXPECT_EQ(occurrences(r.err, text), 0u) << text << "\n" << r.err;
  }
}
