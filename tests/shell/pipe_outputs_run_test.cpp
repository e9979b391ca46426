// The outputs whose whole path the user names (a development log, the
// screenshot, the graphics report) are written into a named pipe that has
// a reader, as into a file; a reader that goes away ends that output with
// one line, and the run goes on to its normal end.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

size_t count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// Reads a named pipe from before the program starts until it is told to
// stop, or until it holds `keep` bytes (0: no limit), then closes it.
class PipeReader {
 public:
  PipeReader(const std::string &path, size_t keep) : keep_(keep) {
    if (mkfifo(path.c_str(), 0600) == 0) fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) thread_ = std::thread([this] { run(); });
  }
  ~PipeReader() { stop(); }
  bool ok() const { return fd_ >= 0; }
  // After the program ended: what was read.
  const std::string &stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  void run() {
    for (;;) {
      pollfd p = {fd_, POLLIN, 0};
      poll(&p, 1, 20);
      char buf[65536];
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n > 0) got_.append(buf, (size_t)n);
      // No writer yet, or the writer closed: only the test's word ends it.
      if (n <= 0 && done_) break;
      if (keep_ && got_.size() >= keep_) break;
    }
    close(fd_);
  }
  size_t keep_;
  int fd_ = -1;
  std::atomic<bool> done_{false};
  std::string got_;
  std::thread thread_;
};

// Runs the program (at most 60 s). It starts with SIGPIPE at its default
// action, as from a shell: a write to a pipe whose reader has gone fails
// with EPIPE only because the program itself ignores the signal.
RunResult run_piped(const std::string &folder, const std::vector<std::string> &args,
                    const std::vector<std::pair<std::string, std::string>> &env) {
  return finish_program(start_program(kProgram, folder, args, env), folder, 60000);
}

struct PipeCase {
  const char *name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  bool same_bytes;     // the pipe gets what a file at the path gets
  const char *starts;  // else: how its text begins
};

std::vector<std::string> with(const std::vector<std::string> &extra, int frames) {
  std::vector<std::string> args = {"--headless", std::to_string(frames), "--rom", kDemoRom,
                                   "--config",   "zolt_native.cfg"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(PipeOutputs, APipeThatIsReadGetsWhatAFileWouldGet) {
  const PipeCase cases[] = {
      {"address_write_log", {}, {{"ORVIK_WLOG_ADDR", "0000:1FFF:out"}}, true, nullptr},
      {"screenshot", {"--screenshot", "out"}, {}, true, nullptr},
      {"graphics_report", {"--graphics-report", "out"}, {}, false, "{\n  \"simulation_frames\": 4,\n"},
  };
  for (const PipeCase &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string to_file = make_test_folder(std::string("pipe_out_file_") + c.name);
    RunResult plain = run_brelvar(to_file, with(c.args, 4), c.env);
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    const std::string expected = read_file(to_file + "/out");
    ASSERT_FALSE(expected.empty());

    const std::string folder = make_test_folder(std::string("pipe_out_") + c.name);
    PipeReader reader(folder + "/out", 0);
    ASSERT_TRUE(reader.ok());
    RunResult r = run_piped(folder, with(c.args, 4), c.env);
    const std::string got = reader.stop();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
    EXPECT_FALSE(has(r.err, "named pipe")) << r.err;
    if (c.same_bytes) {
      EXPECT_EQ(got.size(), expected.size());
      EXPECT_TRUE(got == expected);
    } else {
      EXPECT_EQ(got.substr(0, strlen(c.starts)), c.starts) << got;
    }
  }
}

// The reader takes the first lines of the address write log and closes the
// pipe: the log ends with one line naming the reason, the run goes on to
// its normal end (settings saved, exit 0).
TEST(PipeOutputs, AReaderThatGoesAwayEndsThatOutputWithOneLine) {
  const std::string folder = make_test_folder("pipe_out_gone");
  PipeReader reader(folder + "/log", 200);
  ASSERT_TRUE(reader.ok());
  RunResult r = run_piped(folder, with({}, 60), {{"ORVIK_WLOG_ADDR", "0000:1FFF:log"}});
  const std::string got = reader.stop();
  EXPECT_GE(got.size(), 200u);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(count(r.err, "[wlog] cannot write the address write log log: Broken pipe; it stops here\n"), 1u) << r.err;
  EXPECT_TRUE(has(r.out, "[Config] Saved configuration to 'zolt_native.cfg'.")) << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
}

}  // namespace
