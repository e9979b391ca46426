// The whole files the command line asks for (the graphics report, the
// screenshot): a regular file (or a new name) is replaced whole, so a write
// that fails (a full disk, a file-size limit) leaves the previous file as it
// was, or none, and its other hard links as they were, a read-only file is
// refused and kept, and the one line names the file and why; a pipe, a
// device or the log standing open as standard output is written in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const char kOldReport[] = "old\n";

// Runs the demo cartridge for 3 frames with `extra`, standard output and
// error both into a pipe read here (a file-size limit of `limit` bytes, when
// above 0, holds every file the program writes, but not the pipe). At most
// 120 s.
RunResult run_demo(const std::string &folder, const std::vector<std::string> &extra, long limit) {
  std::vector<std::string> args = {"--headless", "3", "--rom", kDemoRom, "--config", "zolt_native.cfg"};
  args.insert(args.end(), extra.begin(), extra.end());
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return {-1, "", ""};
  const int pid = start_program_limited(limit, p[1], kProgram, folder, args, {{"ORVIK_TIER2_MANIFEST", "m.json"}});
  close(p[1]);
  bool ended = false;
  const std::string got = read_until_closed(p[0], 120000, &ended);
  close(p[0]);
  RunResult r = finish_program(pid, folder, 10000);
  r.out = got;
  return r;
}

// The temporary files left in `folder`.
int temporaries(const std::string &folder) {
  int n = 0;
  for (const auto &e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".tmp" ? 1 : 0;
  return n;
}

struct ReportCase {
  const char *name;
  const char *path;  // --graphics-report
  bool old_report;   // a previous report stands at the path
  long limit;          // file-size limit in bytes (0: none)
  const char *line;  // the failure line
};

void PrintTo(const ReportCase &c, std::ostream *os) { *os << c.name; }

class ReportFailure : public ::testing::TestWithParam<ReportCase> {};

// The report of a 3-frame run is about 300 bytes: a limit of 100 cuts it.
TEST_P(ReportFailure, NamesTheFileAndWhyAndLeavesThePreviousReport) {
  const ReportCase &c = GetParam();
  const std::string folder = make_test_folder(std::string("report_failure_") + c.name);
  const std::string at = folder + "/" + c.path;
  if (c.old_report) {
    ASSERT_TRUE(write_file(at, kOldReport));
  }
  const RunResult r = run_demo(folder, {"--graphics-report", c.path}, c.limit);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Executed 3 frames total.")) << r.out;
  EXPECT_TRUE(has(r.out, c.line)) << c.line << "---\n" << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: an output the command line asked for could not be written.\n"))
      << r.out;
  if (c.path[0] == '/') return;
  // What stood there stands there whole, and nothing was made beside it.
  if (c.old_report) {
    EXPECT_EQ(read_file(at), kOldReport);
  } else {
    EXPECT_FALSE(std::filesystem::exists(at));
  }
  EXPECT_EQ(temporaries(folder), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReportFailure,
    ::testing::Values(
        ReportCase{"disk_full", "/dev/full", false, 0,
                   "[Report] Cannot write graphics report '/dev/full': No space left on device\n"},
        ReportCase{"missing_folder", "nodir/g.json", false, 0,
                   "[Report] Cannot create graphics report 'nodir/g.json': cannot create a temporary file beside "
                   "it: No such file or directory\n"},
        ReportCase{"file_size_limit_over_a_report", "g.json", true, 100,
                   "[Report] Cannot write graphics report 'g.json': write or flush failed: File too large\n"},
        ReportCase{"file_size_limit_new_name", "g.json", false, 100,
                   "[Report] Cannot write graphics report 'g.json': write or flush failed: File too large\n"}),
    [](const ::testing::TestParamInfo<ReportCase> &info) { return std::string(info.param.name); });

// A report at a name is replaced, not written into: another hard link of
// the file there keeps the old contents.
TEST(ReportFile, AReportReplacesTheNameAndItsOtherHardLinksKeepTheOldContents) {
  const std::string folder = make_test_folder("report_hard_link");
  ASSERT_TRUE(write_file(folder + "/g.json", kOldReport));
  ASSERT_EQ(link((folder + "/g.json").c_str(), (folder + "/kept.json").c_str()), 0);
  const RunResult r = run_demo(folder, {"--graphics-report", "g.json"}, 0);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(read_file(folder + "/g.json").rfind("{\n  \"simulation_frames\": 3,\n", 0), 0u);
  EXPECT_EQ(read_file(folder + "/kept.json"), kOldReport);
  EXPECT_EQ(temporaries(folder), 0);
}

// What a run with standard output a log (`>> log`) left: the run, the log's
// text after it, and whether the log is still the file it was.
struct LogRun {
  RunResult run;
  std::string text;
  bool same_file = false;
};

// Runs the demo cartridge for 3 frames with `extra`, standard output
// appended to log.txt in `folder`, which holds "user line\n" before the run.
// At most 120 s.
void run_demo_on_log(const std::string &folder, const std::vector<std::string> &extra, LogRun *out) {
  const std::string log = folder + "/log.txt";
  ASSERT_TRUE(write_file(log, "user line\n"));
  struct stat before, after;
  ASSERT_EQ(stat(log.c_str(), &before), 0);
  const int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::vector<std::string> args = {"--headless", "3", "--rom", kDemoRom, "--config", "zolt_native.cfg"};
  args.insert(args.end(), extra.begin(), extra.end());
  const int pid = start_program_out_on(fd, kProgram, folder, args, {{"ORVIK_TIER2_MANIFEST", "m.json"}});
  close(fd);
  out->run = finish_program(pid, folder, 120000);
  out->text = read_file(log);
  ASSERT_EQ(stat(log.c_str(), &after), 0);
  out->same_file = after.st_ino == before.st_ino;
}

// The report at /dev/stdout with standard output a log (`>> log`): it goes
// after the log lines already there, the log's file kept.
TEST(ReportFile, AReportAtTheLogFollowsItsLines) {
  LogRun l;
  ASSERT_NO_FATAL_FAILURE(run_demo_on_log(make_test_folder("report_to_log"), {"--graphics-report", "/dev/stdout"}, &l));
  const std::string &text = l.text;
  EXPECT_EQ(l.run.exit_code, 0) << l.run.err;
  EXPECT_TRUE(l.same_file) << "log.txt is another file after the run";
  EXPECT_EQ(text.rfind("user line\n[", 0), 0u) << text;
  const size_t report = text.find("\n{\n  \"simulation_frames\": 3,\n");
  ASSERT_NE(report, std::string::npos) << text;
  EXPECT_LT(text.find("[Running] Starting main execution loop..."), report);
  const size_t executed = text.find("[Shutdown] Executed 3 frames total.");
  EXPECT_NE(executed, std::string::npos);
  EXPECT_GT(executed, report);
}

// The bytes of a screenshot that stood at the name before the run: no
// picture (the run's would begin with "BM" and its size).
std::string earlier_screenshot() {
  std::string bytes(1000, '\0');
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (char)((i * 2654435761u) >> 13);
  return bytes;
}

enum ShotLayout {
  kHardLinked,  // s.bmp with a second hard link, other.bmp
  kReadOnly,    // s.bmp read-only (0444)
};

struct ShotCase {
  const char *name;
  ShotLayout layout;
  long limit;          // file-size limit in bytes (0: none)
  const char *reason;  // the reason in the one failure line
};

void PrintTo(const ShotCase &c, std::ostream *os) { *os << c.name; }

class ScreenshotFailure : public ::testing::TestWithParam<ShotCase> {};

// The demo's screenshot is 398 x 224 pixels, 356,662 bytes: a limit of
// 100,000 cuts it. Whatever stood at the name stays byte for byte, with
// every other name of its file, and no temporary is left beside it.
TEST_P(ScreenshotFailure, KeepsTheEarlierScreenshotByteForByte) {
  const ShotCase &c = GetParam();
  const std::string folder = make_test_folder(std::string("screenshot_failure_") + c.name);
  const std::string shot = folder + "/s.bmp", other = folder + "/other.bmp";
  const std::string earlier = earlier_screenshot();
  ASSERT_TRUE(write_file(shot, earlier));
  if (c.layout == kHardLinked) {
    ASSERT_EQ(link(shot.c_str(), other.c_str()), 0);
  } else {
    ASSERT_EQ(chmod(shot.c_str(), 0444), 0);
  }
  const RunResult r = run_demo(folder, {"--screenshot", "s.bmp"}, c.limit);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Executed 3 frames total.")) << r.out;
  EXPECT_TRUE(has(r.out, std::string("[Screenshot] Failed to save screenshot to: s.bmp: ") + c.reason + "\n"))
      << c.reason << "---\n"
      << r.out;
  // The failure is said once.
  EXPECT_FALSE(has(r.out, "[Screenshot] Cannot")) << r.out;
  EXPECT_FALSE(has(r.out, "[Screenshot] Saved frame buffer")) << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: an output the command line asked for could not be written.\n"))
      << r.out;
  EXPECT_TRUE(read_file(shot) == earlier) << "s.bmp holds " << read_file(shot).size() << " bytes";
  struct stat st;
  ASSERT_EQ(stat(shot.c_str(), &st), 0);
  if (c.layout == kHardLinked) {
    EXPECT_TRUE(read_file(other) == earlier) << "other.bmp holds " << read_file(other).size() << " bytes";
    EXPECT_EQ(st.st_nlink, 2u);
  } else {
    EXPECT_EQ(st.st_mode & 0777, 0444u);
  }
  EXPECT_EQ(temporaries(folder), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screenshot, ScreenshotFailure,
    ::testing::Values(ShotCase{"file_size_limit_over_a_hard_linked_screenshot", kHardLinked, 100000,
                               "write or flush failed: File too large"},
                      ShotCase{"read_only_screenshot", kReadOnly, 0,
                               "the file is read-only: Permission denied"}),
    [](const ::testing::TestParamInfo<ShotCase> &info) { return std::string(info.param.name); });

// A screenshot at a name is replaced, not written into: another hard link
// of the file there keeps the earlier bytes, and the name gets the picture.
TEST(ScreenshotFile, AScreenshotReplacesTheNameAndItsOtherHardLinksKeepTheirBytes) {
  const std::string folder = make_test_folder("screenshot_hard_link");
  const std::string earlier = earlier_screenshot();
  ASSERT_TRUE(write_file(folder + "/s.bmp", earlier));
  ASSERT_EQ(link((folder + "/s.bmp").c_str(), (folder + "/other.bmp").c_str()), 0);
  const RunResult r = run_demo(folder, {"--screenshot", "s.bmp"}, 0);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "[Screenshot] Saved frame buffer to: s.bmp (398x224)\n")) << r.out;
  Bmp shot;
  EXPECT_TRUE(read_bmp(folder + "/s.bmp", &shot));
  EXPECT_EQ(shot.width, 398);
  EXPECT_TRUE(read_file(folder + "/other.bmp") == earlier);
  EXPECT_EQ(temporaries(folder), 0);
}

// The screenshot at /dev/stdout with standard output a log (`>> log`): the
// picture goes after the log lines already there, whole, the log's file kept.
TEST(ScreenshotFile, AScreenshotAtTheLogIsAppendedAfterItsLines) {
  LogRun l;
  ASSERT_NO_FATAL_FAILURE(run_demo_on_log(make_test_folder("screenshot_to_log"), {"--screenshot", "/dev/stdout"}, &l));
  const std::string &text = l.text;
  EXPECT_EQ(l.run.exit_code, 0) << l.run.err;
  EXPECT_TRUE(l.same_file) << "log.txt is another file after the run";
  EXPECT_EQ(text.rfind("user line\n[", 0), 0u) << text.substr(0, 200);
  const size_t running = text.find("[Running] Starting main execution loop...");
  ASSERT_NE(running, std::string::npos);
  // The picture: "BM", its size, and the line that says it was saved right
  // after its last byte.
  const size_t picture = text.find("BM", running);
  ASSERT_NE(picture, std::string::npos);
  const size_t size = 398 * 224 * 4 + 54;
  ASSERT_GE(text.size(), picture + size);
  const uint8_t *head = (const uint8_t *)text.data() + picture;
  EXPECT_EQ((size_t)head[2] | (size_t)head[3] << 8 | (size_t)head[4] << 16 | (size_t)head[5] << 24, size);
  const std::string saved = "[Screenshot] Saved frame buffer to: /dev/stdout (398x224)\n";
  EXPECT_EQ(text.compare(picture + size, saved.size(), saved), 0) << text.substr(picture + size, 80);
  EXPECT_NE(text.find("[Shutdown] Executed 3 frames total.", picture + size), std::string::npos);
}

}  // namespace
