// Outputs asked for at frames the run never reaches: the end says so in one
// line with what was asked and the frames run (--dump-frames counts from 0,
// --dump-tiles-from and --save-state from 1). A run that ends at its frame
// limit then fails with the line of an output the command line asked for;
// a run ended otherwise (a stop here) keeps its own exit code.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kOutputLost = "[Shutdown] Exit code 1: an output the command line asked for could not be written.\n";

bool exists(const std::string &path) { return std::filesystem::exists(path); }

// What follows the last "[Shutdown] " of the run's output: its last line.
std::string last_shutdown_line(const std::string &out) {
  const size_t at = out.rfind("[Shutdown] ");
  return at == std::string::npos ? "" : out.substr(at);
}

// The count of `[Shutdown] Executed N frames total`, -1 without the line.
long frames_run(const std::string &out) {
  const std::string head = "[Shutdown] Executed ";
  const size_t at = out.find(head);
  if (at == std::string::npos) return -1;
  return strtol(out.c_str() + at + head.size(), nullptr, 10);
}

}  // namespace

// A frame-limit end: each output whose frames the run did not reach is
// named in one line on standard error, and the run ends with exit code 1
// and the line of an output not written, once whatever the number of them.
// What the run reached is written as before, and a run that reached every
// frame asked for ends as before with exit code 0.
TEST(FramesNotReachedRun, AFrameLimitEndNamesWhatWasAskedAndFails) {
  struct Row {
    const char *what;
    std::vector<std::string> args;  // after --rom demo --config zolt_native.cfg
    int exit_code;
    std::vector<std::string> lines;   // each once on standard error, as that whole line
    std::vector<std::string> absent;  // never on standard error
    std::vector<std::string> files;   // left in the folder
    std::vector<std::string> never;   // not left in the folder
  };
  const Row rows[] = {
      {"--dump-frames wholly beyond the run",
       {"--headless", "5", "--dump-frames", "50:60"},
       1,
       {"[Dump] Frames 50 to 60 were asked for; the run ended after 5 frames, so none was written"},
       {},
       {},
       {"f_00004.bmp", "f_00050.bmp"}},
      {"--dump-frames partly beyond the run",
       {"--headless", "5", "--dump-frames", "0:100"},
       1,
       {"[Dump] Frames 0 to 100 were asked for; the run ended after 5 frames, so frames 5 to 100 were not written"},
       {},
       {"f_00000.bmp", "f_00004.bmp"},
       {"f_00005.bmp"}},
      {"--dump-frames one frame past the run's last",
       {"--headless", "5", "--dump-frames", "3:5"},
       1,
       {"[Dump] Frames 3 to 5 were asked for; the run ended after 5 frames, so frame 5 was not written"},
       {},
       {"f_00003.bmp", "f_00004.bmp"},
       {"f_00005.bmp"}},
      {"--dump-frames past a limit that --frames sets",
       {"--headless", "--frames", "1", "--dump-frames", "0:2"},
       1,
       {"[Dump] Frames 0 to 2 were asked for; the run ended after 1 frame, so frames 1 to 2 were not written"},
       {},
       {"f_00000.bmp"},
       {"f_00001.bmp"}},
      {"--dump-frames wholly beyond a run of one frame",
       {"--headless", "1", "--dump-frames", "4:4"},
       1,
       {"[Dump] Frame 4 was asked for; the run ended after 1 frame, so it was not written"},
       {"1 frames"},
       {},
       {"f_00004.bmp"}},
      {"--dump-tiles-from beyond a run of one frame",
       {"--headless", "1", "--dump-tiles", "tdir", "--dump-tiles-from", "3"},
       1,
       {"[HD] Tiles from frame 3 on were asked for; the run ended after 1 frame, so none was dumped"},
       {"1 frames"},
       {},
       {}},
      {"--dump-tiles-from beyond the run",
       {"--headless", "5", "--dump-tiles", "tdir", "--dump-tiles-from", "100"},
       1,
       {"[HD] Tiles from frame 100 on were asked for; the run ended after 5 frames, so none was dumped"},
       {},
       {},
       {}},
      // The start named it; the end adds no line of its own.
      {"--save-state beyond the run",
       {"--headless", "5", "--save-dir", "sd", "--save-state", "99"},
       1,
       {"[Cmdline] Option '--save-state': '99' is after the run's last frame (5; the run ends after 5 frames); no "
        "quicksave is made"},
       {"[Save] A quicksave", "were asked for"},
       {},
       {"sd/quicksave.sav"}},
      {"every output reached at the last frame",
       {"--headless", "5", "--dump-frames", "2:4", "--dump-tiles", "tdir", "--dump-tiles-from", "5", "--save-dir", "sd",
        "--save-state", "5"},
       0,
       {},
       {"asked for", "[Shutdown]"},
       {"f_00002.bmp", "f_00004.bmp", "tdir/tiles.csv", "sd/quicksave.sav"},
       {"f_00001.bmp", "f_00005.bmp"}},
      // A range with only a first frame dumps nothing, as its start-up line
      // says; it names no frames, so the end says nothing of it.
      {"--dump-frames with a first frame alone",
       {"--headless", "5", "--dump-frames", "50"},
       0,
       {"[Cmdline] Option '--dump-frames': '50' is not FIRST:LAST; no frames are dumped"},
       {"asked for"},
       {},
       {"f_00050.bmp"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("frames_not_reached");
    std::vector<std::string> args = {"--rom", kDemoRom, "--config", "zolt_native.cfg"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const RunResult r = run_brelvar(folder, args);
    EXPECT_EQ(r.exit_code, row.exit_code) << r.out << r.err;
    ASSERT_TRUE(count(r.out, "[Shutdown] Executed ") == 1) << r.out;
    const std::string err = "\n" + r.err;
    for (const std::string &line : row.lines) EXPECT_EQ(count(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err;
    for (const std::string &text : row.absent) EXPECT_EQ(count(r.err, text), 0u) << text << "\n" << r.err;
    EXPECT_EQ(last_shutdown_line(r.out), row.exit_code ? kOutputLost : "[Shutdown] Clean exit complete.\n") << r.out;
    for (const std::string &name : row.files) EXPECT_TRUE(exists(folder + "/" + name)) << name;
    for (const std::string &name : row.never) EXPECT_FALSE(exists(folder + "/" + name)) << name;
    if (row.exit_code == 0 && exists(folder + "/tdir/tiles.csv")) {
      // The tiles dumped are those of the last frame, the fifth.
      const std::string csv = read_file(folder + "/tdir/tiles.csv");
      EXPECT_NE(csv.find(",5\n"), std::string::npos) << csv;
    }
  }
}

// A run a stop ends before the frames asked for says what it did not write
// in the same lines and keeps the stop's exit code 0: without a frame
// limit every output is named at the end (the quicksave's frame too, which
// no start-up line named); with a limit the run did not reach, the
// quicksave past it was named at the start and is not named again.
TEST(FramesNotReachedRun, AStopBeforeTheFramesNamesThemAndKeepsExitCode0) {
  struct Row {
    const char *what;
    const char *limit;      // --headless's frame count
    const char *save_at;    // --save-state's frame
    bool quicksave_at_end;  // the end names the quicksave's frame
  };
  const Row rows[] = {
      {"no frame limit", "0", "100000", true},
      {"a frame limit the stop came before", "1000000", "2000000", false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = make_test_folder("frames_not_reached_stop");
    const RunResult r = run_brelvar_signalled(
        folder,
        {"--rom", kDemoRom, "--config", "zolt_native.cfg", "--headless", row.limit, "--dump-frames", "50:100000",
         "--dump-tiles", "tdir", "--dump-tiles-from", "100000", "--save-dir", "sd", "--save-state", row.save_at},
        "[Frame 60] ", SIGTERM);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    ASSERT_EQ(count(r.out, "[Shutdown] Stop requested (signal 15)"), 1u) << r.out;
    const long n = frames_run(r.out);
    ASSERT_GE(n, 60) << r.out;
    const std::string frames = std::to_string(n);
    const std::string err = "\n" + r.err;
    for (const std::string &line : {"[Dump] Frames 50 to 100000 were asked for; the run ended after " + frames +
                                        " frames, so frames " + frames + " to 100000 were not written",
                                    "[HD] Tiles from frame 100000 on were asked for; the run ended after " + frames +
                                        " frames, so none was dumped"})
      EXPECT_EQ(count(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err;
    const std::string quicksave = std::string("[Save] A quicksave after frame ") + row.save_at +
                                  " was asked for; the run ended after " + frames + " frames, so none was made";
    EXPECT_EQ(count(err, "\n" + quicksave + "\n"), row.quicksave_at_end ? 1u : 0u) << r.err;
    EXPECT_EQ(count(r.err, "[Cmdline] Option '--save-state'"), row.quicksave_at_end ? 0u : 1u) << r.err;
    EXPECT_EQ(last_shutdown_line(r.out), "[Shutdown] Clean exit complete.\n") << r.out;
    EXPECT_TRUE(exists(folder + "/f_00059.bmp"));
    EXPECT_FALSE(exists(folder + "/sd/quicksave.sav"));
  }
}
