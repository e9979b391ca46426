// The outputs whose whole path the user names (a development log, the
// screenshot, the graphics report) are written into a named pipe that has
// a reader, as into a file; a reader that goes away ends that output with
// one line, and the run goes on to its normal end. A reader that stops
// reading holds the run until a stop, and after it only while it takes
// bytes. An output that is the file standing open as standard output is
// written after the log lines there, never over them.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"
#include "tests/support/text_search.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";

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

// The last line of a run whose trace or log lost bytes.
const char kTracesLost[] = "[Shutdown] Exit code 1: a trace or log the environment named lost bytes.";

// The reader takes the first lines of the address write log and closes the
// pipe: the log ends with one line naming the reason, and the run goes on
// to its normal end (settings saved), where it fails for the bytes the log
// lost (exit 1).
TEST(PipeOutputs, AReaderThatGoesAwayEndsThatOutputWithOneLine) {
  const std::string folder = make_test_folder("pipe_out_gone");
  PipeReader reader(folder + "/log", 200);
  ASSERT_TRUE(reader.ok());
  RunResult r = run_piped(folder, with({}, 60), {{"ORVIK_WLOG_ADDR", "0000:1FFF:log"}});
  const std::string got = reader.stop();
  EXPECT_GE(got.size(), 200u);
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(count(r.err, "[wlog] cannot write the address write log log: Broken pipe; it stops here\n"), 1u) << r.err;
  EXPECT_TRUE(has(r.out, "[Config] Saved configuration to 'zolt_native.cfg'.")) << r.out;
  EXPECT_TRUE(has(r.out, kTracesLost)) << r.out;
}

// ---- A reader that stops reading -------------------------------------------------

std::string counter_folder(const std::string &name) {
  const std::string folder = make_test_folder(name);
  const std::vector<uint8_t> rom = battery_counter_cart();
  write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  return folder;
}

std::vector<std::string> counter_args(const std::vector<std::string> &extra, int frames) {
  std::vector<std::string> args = {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless",
                                   std::to_string(frames)};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// A 16-bit word of saves/save.srm; -1 when it is not a whole battery image.
int save_word(const std::string &folder, size_t at) {
  const std::string s = read_file(folder + "/saves/save.srm");
  if (s.size() != 2048) return -1;
  return (uint8_t)s[at] | (uint8_t)s[at + 1] << 8;
}

// The frames the shutdown line says the run executed; -1 without the line.
// The cartridge counts them in a 16-bit word, which a fast machine wraps
// within the seconds a stalled run lasts: compare its low 16 bits.
long executed_frames(const std::string &out) {
  const std::string key = "[Shutdown] Executed ";
  const size_t at = out.find(key);
  return at == std::string::npos ? -1 : strtol(out.c_str() + at + key.size(), nullptr, 10);
}

// True once our child `pid` has ended (it is left to finish_program to reap).
bool child_ended(int pid) {
  siginfo_t info = {};
  return waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// How long a slow reader waits for its pipe to be written to its end: far
// beyond what the slowest picture takes at its pace.
constexpr int kSlowReadMs = 60000;

// Reads the non-blocking reading end `reader` of a pipe as a slow reader
// does, 4 KiB at a time 50 ms apart, until the program `pid` closed its end
// (or ended without opening it). A program that holds the pipe open without
// writing fails the test once `deadline_ms` have passed, and the reading
// stops there.
std::string read_slowly(int reader, int pid, int deadline_ms) {
  std::string got;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      ADD_FAILURE() << "the pipe was neither closed nor written to its end within " << deadline_ms << " ms ("
                    << got.size() << " bytes read)";
      break;
    }
    pollfd p = {reader, POLLIN, 0};
    poll(&p, 1, (int)std::min<long long>(left, 1000));
    char buf[4096];
    const ssize_t n = read(reader, buf, sizeof buf);
    if (n > 0) got.append(buf, (size_t)n);
    // No writer: it closed the pipe, or has not opened it yet.
    if (n == 0 && (!got.empty() || child_ended(pid))) break;
    if (n < 0 && errno != EAGAIN) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(n > 0 ? 50 : 10));
  }
  return got;
}

int queued_bytes(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

bool wait_for(const std::function<bool()> &done, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

struct StalledCase {
  const char *name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  bool written_while_running;  // else only at the shutdown
  std::string line;            // the output's last word on standard error, a whole line
  int exit_code;               // an output that was cut fails the run
  int slow_frames;             // the slow reader's run: its frames (0: until SIGTERM)
};

// The named pipes' size: one page.
constexpr int kPipeBytes = 4096;

const char kTookNothing[] = "its reader took nothing for 2 s after the stop";
// The cut of an output that first came to wait once the stop's 2 s were over.
const char kLookEnded[] = "its reader took nothing in the 0.2 s it was given once the stop's 2 s were over";
const std::string kStopped = std::string(": ") + kTookNothing + "; it stops here\n";

std::vector<StalledCase> stalled_cases() {
  return {
      // An output the command line asked for says so in its own line, the
      // cause folded in.
      {"screenshot",
       {"--screenshot", "out"},
       {},
       false,
       std::string("[Screenshot] Failed to save screenshot to: out: ") + kTookNothing + "\n",
       1,
       0},
      {"sound_dump",
       {},
       {{"ORVIK_DSPOUT", "out"}},
       true,
       "[audio] cannot write the sound dump out" + kStopped,
       1,
       6000},
      {"address_write_log",
       {},
       {{"ORVIK_WLOG_ADDR", "0000:1FFF:out"}},
       true,
       "[wlog] cannot write the address write log out" + kStopped,
       1,
       300},
  };
}

// A named pipe whose reader holds it open, full before the program opens
// it, and never reads; -1 when one cannot be made.
int full_pipe(const std::string &path) {
  if (mkfifo(path.c_str(), 0600) != 0) return -1;
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader < 0) return -1;
  const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (writer < 0 || fcntl(reader, F_SETPIPE_SZ, kPipeBytes) != kPipeBytes) {
    close(reader);
    if (writer >= 0) close(writer);
    return -1;
  }
  const std::string page(512, 'x');
  while (write(writer, page.data(), page.size()) > 0) {
  }
  close(writer);
  return reader;
}

// A named pipe whose reader holds it open, empty, and never reads; -1 when
// one cannot be made.
int empty_pipe(const std::string &path) {
  if (mkfifo(path.c_str(), 0600) != 0) return -1;
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// True when our child `pid` is the program itself (no longer the test
// between its fork and exec, which holds the test's own ends of the pipes)
// and holds the named pipe `path` open for writing.
bool program_writes_to(int pid, const std::string &path) {
  const std::string at = "/proc/" + std::to_string(pid);
  std::error_code ec;
  if (std::filesystem::read_symlink(at + "/exe", ec) != std::filesystem::weakly_canonical(kProgram, ec)) return false;
  for (const auto &e : std::filesystem::directory_iterator(at + "/fd", ec)) {
    std::error_code link_ec;
    if (std::filesystem::read_symlink(e.path(), link_ec).string() != path) continue;
    const std::string info = read_file(at + "/fdinfo/" + e.path().filename().string());
    const size_t flags = info.find("flags:");
    if (flags == std::string::npos) continue;
    const long mode = strtol(info.c_str() + flags + 6, nullptr, 8) & O_ACCMODE;
    if (mode == O_WRONLY || mode == O_RDWR) return true;
  }
  return false;
}

// True when the main thread of `pid` sits in poll(2): in a headless run
// whose standard streams are files, only a write waiting for a pipe's room
// does.
bool waits_in_poll(int pid) {
  const std::string call = read_file("/proc/" + std::to_string(pid) + "/syscall");
  return call.rfind("7 ", 0) == 0;  // poll on x86-64
}

// A named pipe whose reader opens it and never reads: the run goes on while
// the pipe has room and waits for the reader while no stop is asked; after
// SIGTERM it says the stop at once, waits 2 s more, drops the rest with one
// line, and ends as any stop ends, battery RAM (every frame run) and
// settings saved. Standard output and error go to one file, as with
// `> log 2>&1`, so that the order of the stop's line and the cut shows.
TEST(PipeOutputs, AReaderThatNeverReadsHoldsTheRunOnlyUntilTheStop) {
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  const std::string stop_line = "[Shutdown] Stop requested (signal 15)\n";
  for (const StalledCase &c : stalled_cases()) {
    SCOPED_TRACE(c.name);
    const std::string folder = counter_folder(std::string("pipe_stalled_") + c.name);
    ASSERT_EQ(mkfifo((folder + "/out").c_str(), 0600), 0);
    const int reader = open((folder + "/out").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(fcntl(reader, F_SETPIPE_SZ, kPipeBytes), kPipeBytes);  // a few frames fill it
    const std::string out_path = std::filesystem::weakly_canonical(folder + "/out").string();
    const std::string log_path = folder + "/.log";
    const int log_fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(log_fd, 0);
    const int pid = start_program_on(log_fd, program, folder, counter_args(c.args, 0), c.env);
    close(log_fd);
    ASSERT_GT(pid, 0);
    // The run is under way (a frame line, or the pipe filled up and the
    // program waiting for its room, so that bytes are held back), and 3 s
    // have gone: then the stop, to our own child by its id.
    const auto start = std::chrono::steady_clock::now();
    const bool reached = wait_for(
        [&] {
          return c.written_while_running
                     ? queued_bytes(reader) >= kPipeBytes - 512 && program_writes_to(pid, out_path) &&
                           waits_in_poll(pid)
                     : read_file(log_path).find("[Frame 60]") != std::string::npos;
        },
        60);
    std::this_thread::sleep_until(start + std::chrono::seconds(3));
    const int queued = queued_bytes(reader);
    kill(pid, SIGTERM);
    const RunResult r = finish_program(pid, folder, 30000);
    close(reader);
    const std::string log = read_file(log_path);
    ASSERT_TRUE(reached) << "the run never reached the point tested (" << queued << " bytes in the pipe)\n" << log;
    ASSERT_EQ(r.exit_code, c.exit_code) << "ended by signal " << r.signal << "\n" << log;
    EXPECT_EQ(count(log, c.line), 1u) << log;
    // The stop is said once, when it is seen: before the cut that counts
    // its 2 s from it, not after the wait.
    EXPECT_EQ(count(log, stop_line), 1u) << log;
    EXPECT_LT(log.find(stop_line), log.find(c.line)) << log;
    // Its one line: no other line of its tag names it.
    const std::string tag = c.line.substr(0, c.line.find(']') + 1);
    size_t naming = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
      naming += has(line, tag) && (has(line, " out:") || has(line, " out;") || line.ends_with(" out"));
    EXPECT_EQ(naming, 1u) << log;
    EXPECT_EQ(save_word(folder, 0), 1);
    const long frames = executed_frames(log);
    EXPECT_GT(frames, 0) << log;
    EXPECT_EQ(save_word(folder, 2), frames & 0xFFFF) << "the battery RAM lost frames";
    EXPECT_TRUE(has(log, "[Config] Saved configuration to 'zolt_native.cfg'.")) << log;
    EXPECT_TRUE(has(log, c.args.empty() ? kTracesLost
                                        : "[Shutdown] Exit code 1: an output the command line asked for could "
                                          "not be written."))
        << log;
  }
}

struct StuckCase {
  const char *name;
  std::vector<std::string> outputs;  // the named pipes, each full and never read
  std::vector<std::string> empty;    // the named pipes, each empty and never read
  std::string roomy;                 // the one of them that holds 1 MiB (the rest the default)
  std::string waits_on;              // the pipe the run waits on when it is stopped
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  int signals;  // stop signals sent, 300 ms apart
  int exit_code;
  int lines_ms;                    // each line comes within this time of the first stop
  std::vector<std::string> lines;  // each a whole line of standard error, once; no other cut
};

// The run ends within this time of the first stop (its saves' disk flushes
// included, which a busy disk can make last a second or more).
constexpr int kStuckRunEndsMs = 5000;

// Reads standard error of a run from a pipe until the run closes it, each
// line with when it came.
class TimedLines {
 public:
  explicit TimedLines(int fd) : fd_(fd), thread_([this] { run(); }) {}
  ~TimedLines() {
    if (thread_.joinable()) thread_.join();
  }
  // After the run ended: the text, and when the line `line` came (the
  // steady clock's epoch when it never came).
  const std::string &text() {
    if (thread_.joinable()) thread_.join();
    return text_;
  }
  std::chrono::steady_clock::time_point when(const std::string &line) {
    text();
    for (const auto &[at, got] : lines_)
      if (got == line) return at;
    return {};
  }

 private:
  void run() {
    std::string part;
    char buf[4096];
    for (;;) {
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      const auto now = std::chrono::steady_clock::now();
      text_.append(buf, (size_t)n);
      part.append(buf, (size_t)n);
      for (size_t end; (end = part.find('\n')) != std::string::npos; part.erase(0, end + 1))
        lines_.push_back({now, part.substr(0, end)});
    }
    close(fd_);
  }
  int fd_;
  std::string text_;
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> lines_;
  std::thread thread_;
};

// Every development output the user can name, into pipes full before the
// run starts and never read: the run waits in the first write (the address
// write log's, in the cartridge's reset routine) while no stop is asked.
// One SIGTERM, and every output whose reader has taken nothing since before
// it is cut 2 s after the stop, however many there are and whenever each
// comes to wait (the traces and statistics open only once the run goes on;
// the screenshot and the graphics report at the shutdown), each that comes
// later after a short look for its reader, which its line names, instead
// of 2 s after each one's own wait began (seven took 10 s, nine 14 s). Into
// pipes empty at the start the same: the bytes that fill one show nothing of
// its reader (three took 6 s). Each output that lost bytes has its one
// line, what a trace still held for its last write at the end too; a second
// signal ends the wait at once and its line says so. The run ends as any stop ends, battery RAM
// (every frame run) and settings saved, and fails (exit code 1) for the
// bytes its outputs lost.
TEST(PipeOutputs, OutputsStuckBeforeTheStopAreCutTogether) {
  const std::vector<std::pair<std::string, std::string>> seven = {
      {"ORVIK_DSPOUT", "dsp"},
      {"ORVIK_WLOG", "wlog"},
      {"ORVIK_WLOG_ADDR", "0000:1FFF:addr"},
      {"ORVIK_WRAM_TRACE_FILE", "wram"},
      {"ORVIK_APURAM_TRACE_FILE", "apuram"},
      {"ORVIK_DSPREG_TRACE_FILE", "dspreg"},
      {"ORVIK_AUDIO_STATS", "stats"},
  };
  const std::vector<std::string> seven_pipes = {"dsp", "wlog", "addr", "wram", "apuram", "dspreg", "stats"};
  std::vector<std::string> nine_pipes = seven_pipes;
  nine_pipes.insert(nine_pipes.end(), {"shot", "report"});
  const std::vector<std::string> shot_and_report = {"--screenshot", "shot", "--graphics-report", "report"};
  auto trace_cut = [](const std::string &var, const std::string &path, const char *why) {
    return "[trace] cannot write the " + var + " file " + path + ": " + why + "; it stops here";
  };
  // The output the run waits on at the stop is cut 2 s after it; every
  // other comes to wait only then, and is cut after its look.
  const std::string addr_cut =
      std::string("[wlog] cannot write the address write log addr: ") + kTookNothing + "; it stops here";
  const std::string stats_cut =
      std::string("[audio] cannot write the audio statistics file stats: ") + kLookEnded + "; it stops here";
  const std::string wram_cut = trace_cut("ORVIK_WRAM_TRACE_FILE", "wram", kTookNothing);
  const std::string wram_late = trace_cut("ORVIK_WRAM_TRACE_FILE", "wram", kLookEnded);
  const std::string apuram_cut = trace_cut("ORVIK_APURAM_TRACE_FILE", "apuram", kLookEnded);
  const std::string dspreg_cut = trace_cut("ORVIK_DSPREG_TRACE_FILE", "dspreg", kLookEnded);
  const std::string shot_cut = std::string("[Screenshot] Failed to save screenshot to: shot: ") + kLookEnded;
  const std::string report_cut = std::string("[Report] Cannot write graphics report 'report': ") + kLookEnded;
  // (The sound dump and the call write log have nothing to write in the
  // one frame such a run plays.)
  const StuckCase cases[] = {
      {"seven outputs", seven_pipes, {}, "", "addr", {}, seven, 1, 1, 5000,
       {addr_cut, stats_cut, wram_late, apuram_cut, dspreg_cut}},
      // Opened at the shutdown, 2 s after the stop: cut after the short look,
      // each with its one line.
      {"seven outputs, the screenshot and the graphics report",
       nine_pipes,
       {},
       "",
       "addr",
       shot_and_report,
       seven,
       1,
       1,
       5000,
       {addr_cut, stats_cut, wram_late, apuram_cut, dspreg_cut, shot_cut, report_cut}},
      {"a second stop signal",
       {"addr"},
       {},
       "",
       "addr",
       {},
       {{"ORVIK_WLOG_ADDR", "0000:1FFF:addr"}},
       2,
       1,
       5000,
       {"[wlog] cannot write the address write log addr: its pipe was full and a second stop signal ended the wait; "
        "it stops here"}},
      // The WRAM trace fills its pipe in the first frame and waits there.
      {"the WRAM and APU RAM traces and the screenshot, into empty pipes",
       {},
       {"wram", "apuram", "shot"},
       "",
       "wram",
       {"--screenshot", "shot"},
       {{"ORVIK_WRAM_TRACE_FILE", "wram"}, {"ORVIK_APURAM_TRACE_FILE", "apuram"}},
       1,
       1,
       3000,
       {wram_cut, apuram_cut, shot_cut}},
      // The screenshot's pipe takes the whole picture; the DSP register
      // trace's first frame waits in its buffer for the last write at the end.
      {"nine outputs, four of them into empty pipes",
       {"wram", "apuram", "dspreg", "dsp", "wlog"},
       {"addr", "stats", "shot", "report"},
       "shot",
       "wram",
       shot_and_report,
       seven,
       1,
       1,
       3000,
       {wram_cut, apuram_cut, dspreg_cut}},
  };
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  for (const StuckCase &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = counter_folder("pipe_stuck");
    std::vector<int> readers;
    int waited_on = -1;
    for (const std::string &name : c.outputs) {
      readers.push_back(full_pipe(folder + "/" + name));
      ASSERT_GE(readers.back(), 0) << name;
      if (name == c.waits_on) waited_on = readers.back();
    }
    for (const std::string &name : c.empty) {
      readers.push_back(empty_pipe(folder + "/" + name));
      ASSERT_GE(readers.back(), 0) << name;
      if (name == c.roomy) {
        ASSERT_EQ(fcntl(readers.back(), F_SETPIPE_SZ, 1 << 20), 1 << 20) << name;
      }
      if (name == c.waits_on) waited_on = readers.back();
    }
    ASSERT_GE(waited_on, 0);
    int err_pipe[2];
    ASSERT_EQ(pipe2(err_pipe, O_CLOEXEC), 0);
    const int pid = start_program_err_on(err_pipe[1], program, folder, counter_args(c.args, 0), c.env);
    close(err_pipe[1]);
    TimedLines err_lines(err_pipe[0]);
    ASSERT_GT(pid, 0);
    // The run is under way and waits in the first write that finds its
    // pipe full: the program itself has the pipe open for writing, and the
    // pipe is full (one full from the start, or one it has filled).
    const std::string waited_path = std::filesystem::weakly_canonical(folder + "/" + c.waits_on).string();
    const int capacity = fcntl(waited_on, F_GETPIPE_SZ);
    const bool reached = wait_for(
        [&] { return program_writes_to(pid, waited_path) && queued_bytes(waited_on) >= capacity; }, 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto stop = std::chrono::steady_clock::now();
    for (int i = 0; i < c.signals; i++) {
      if (i) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(pid, SIGTERM);  // our own child, by its id
    }
    wait_for([&] { return child_ended(pid); }, 60);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stop);
    RunResult r = finish_program(pid, folder, 1000);
    for (int fd : readers) close(fd);
    r.err = err_lines.text();
    ASSERT_TRUE(reached) << "the run never waited on " << c.waits_on << "\n" << r.out << r.err;
    ASSERT_EQ(r.exit_code, c.exit_code) << "ended by signal " << r.signal << "\n" << r.err;
    EXPECT_LE(took.count(), kStuckRunEndsMs) << r.err;
    const std::string err = "\n" + r.err;
    for (const std::string &line : c.lines) {
      EXPECT_EQ(count(err, "\n" + line + "\n"), 1u) << line << "\n" << r.err;
      const auto came = std::chrono::duration_cast<std::chrono::milliseconds>(err_lines.when(line) - stop);
      EXPECT_LE(came.count(), c.lines_ms) << line << "\n" << r.err;
    }
    EXPECT_EQ(count(err, kTookNothing) + count(err, kLookEnded) + count(err, "a second stop signal ended the wait"),
              c.lines.size())
        << r.err;
    EXPECT_EQ(save_word(folder, 0), 1);
    const long frames = executed_frames(r.out);
    EXPECT_GE(frames, 0) << r.out;
    EXPECT_EQ(save_word(folder, 2), frames & 0xFFFF) << "the battery RAM lost frames";
    EXPECT_TRUE(has(r.out, "[Config] Saved configuration to 'zolt_native.cfg'.")) << r.out;
    EXPECT_TRUE(has(r.out, kTracesLost)) << r.out;
  }
}

// Behind an output cut after the stop, the screenshot written at the
// shutdown into a pipe whose reader takes 4 KiB every 50 ms: its wait
// begins after the 2 s, looks for the reader, and goes on while it takes
// bytes; the reader gets the picture a file gets. A reader that first reads
// only 0.5 s after the program opened the pipe missed that look: it gets
// the start of the picture (what the pipe held), and the line says the
// look ended the wait, not 2 s.
TEST(PipeOutputs, AReaderBehindACutOutputGetsThePictureIfItReadsWithinTheLook) {
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  const std::vector<std::pair<std::string, std::string>> env = {{"ORVIK_WLOG_ADDR", "0000:1FFF:addr"}};
  // One run stopped while it waits on the full address write log; the
  // picture goes to `shot`, a file or a slow reader's pipe, whose first
  // read comes `late_ms` after the program opened it (0: from the stop on;
  // `*opened` then tells whether the program opened the pipe).
  auto run = [&](const std::string &folder, bool to_pipe, int late_ms, RunResult *r, bool *reached, bool *opened) {
    const int addr = full_pipe(folder + "/addr");
    int reader = -1;
    if (to_pipe) {
      reader = empty_pipe(folder + "/shot");
      if (reader < 0 || fcntl(reader, F_SETPIPE_SZ, kPipeBytes) != kPipeBytes) return std::string();
    }
    const int pid = start_program(program, folder, counter_args({"--screenshot", "shot"}, 0), env);
    const std::string addr_path = std::filesystem::weakly_canonical(folder + "/addr").string();
    *reached = addr >= 0 && wait_for([&] { return program_writes_to(pid, addr_path); }, 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);  // our own child, by its id
    std::string got;
    if (to_pipe) {
      if (late_ms) {
        const std::string shot_path = std::filesystem::weakly_canonical(folder + "/shot").string();
        *opened =
            wait_for([&] { return program_writes_to(pid, shot_path) || child_ended(pid); }, 60) && !child_ended(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(late_ms));
      }
      got = read_slowly(reader, pid, kSlowReadMs);
      close(reader);
    }
    *r = finish_program(pid, folder, 60000);
    if (addr >= 0) close(addr);
    return to_pipe ? got : read_file(folder + "/shot");
  };
  RunResult plain = {-1, "", ""};
  bool plain_reached = false, unused = false;
  const std::string expected = run(counter_folder("pipe_behind_file"), false, 0, &plain, &plain_reached, &unused);
  ASSERT_TRUE(plain_reached) << "the run to a file never waited on the address write log\n" << plain.err;
  const std::string addr_cut =
      std::string("[wlog] cannot write the address write log addr: ") + kTookNothing + "; it stops here\n";
  ASSERT_EQ(plain.exit_code, 1) << plain.err;  // the cut address log fails the run
  ASSERT_EQ(count(plain.err, addr_cut), 1u) << plain.err;
  ASSERT_GT(expected.size(), 16u * kPipeBytes) << "less than 16 pipes hold";
  const struct {
    const char *name;
    int late_ms;
    bool whole;  // else cut after the look, with its line
  } cases[] = {
      {"a reader that takes 4 KiB every 50 ms", 0, true},
      {"a reader that first reads 0.5 s after the open", 500, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    RunResult slow = {-1, "", ""};
    bool slow_reached = false, opened = c.whole;  // the whole picture shows the open
    const std::string got = run(counter_folder("pipe_behind"), true, c.late_ms, &slow, &slow_reached, &opened);
    ASSERT_TRUE(slow_reached) << "the run to a pipe never waited on the address write log\n" << slow.err;
    ASSERT_TRUE(opened) << "the run never opened the picture's pipe\n" << slow.err;
    EXPECT_EQ(slow.exit_code, 1) << "ended by signal " << slow.signal << "\n" << slow.err;
    EXPECT_EQ(count(slow.err, addr_cut), 1u) << slow.err;
    if (c.whole) {
      EXPECT_FALSE(has(slow.err, "[Screenshot]")) << slow.err;
      EXPECT_TRUE(has(slow.out, "[Screenshot] Saved frame buffer to: shot")) << slow.out;
      EXPECT_EQ(got.size(), expected.size());
      EXPECT_TRUE(got == expected);
      continue;
    }
    const std::string shot_cut = std::string("[Screenshot] Failed to save screenshot to: shot: ") + kLookEnded + "\n";
    EXPECT_EQ(count(slow.err, shot_cut), 1u) << slow.err;
    EXPECT_FALSE(has(slow.err, std::string("shot: ") + kTookNothing)) << slow.err;
    EXPECT_FALSE(has(slow.out, "[Screenshot] Saved")) << slow.out;
    // What the pipe held when the look ended, and no more.
    EXPECT_GT(got.size(), 0u);
    EXPECT_LT(got.size(), expected.size());
    EXPECT_TRUE(expected.compare(0, got.size(), got) == 0) << "not the start of the picture";
  }
}

// A reader that sleeps, then reads to the end in small steps, gets the
// bytes a file gets: with no stop asked the writes wait as long as it
// takes, and after one (the screenshot written at the shutdown after
// SIGTERM) as long as the reader keeps taking bytes, even for longer than
// 2 s in all.
TEST(PipeOutputs, ASlowReaderGetsWhatAFileGets) {
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  for (const StalledCase &c : stalled_cases()) {
    SCOPED_TRACE(c.name);
    const int frames = c.slow_frames;
    const bool stopped = frames == 0;  // the screenshot: written after SIGTERM
    // One run, to a file or to a slow reader of a pipe; what went to `out`.
    auto run = [&](const std::string &folder, bool to_pipe, RunResult *r, bool *past_toast) {
      int reader = -1;
      if (to_pipe) {
        if (mkfifo((folder + "/out").c_str(), 0600) != 0) return std::string();
        reader = open((folder + "/out").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fcntl(reader, F_SETPIPE_SZ, kPipeBytes) != kPipeBytes) return std::string();
      }
      const int pid = start_program(program, folder, counter_args(c.args, frames), c.env);
      if (stopped) {
        // Past the start-up toast's 300 frames, so that the picture is the
        // same whenever the stop lands; a run that never got there fails.
        *past_toast =
            wait_for([&] { return read_file(folder + "/.stdout").find("[Frame 360]") != std::string::npos; }, 60);
        kill(pid, SIGTERM);  // our own child, by its id
      }
      std::string got;
      if (to_pipe) {
        std::this_thread::sleep_for(std::chrono::milliseconds(stopped ? 500 : 1500));
        // 4 KiB at a time, 50 ms apart: a picture of 224 KiB takes over 2 s.
        got = read_slowly(reader, pid, kSlowReadMs);
        close(reader);
      }
      *r = finish_program(pid, folder, 60000);
      return to_pipe ? got : read_file(folder + "/out");
    };
    RunResult plain = {-1, "", ""}, slow = {-1, "", ""};
    bool plain_past = true, slow_past = true;
    const std::string expected =
        run(counter_folder(std::string("pipe_slow_file_") + c.name), false, &plain, &plain_past);
    ASSERT_TRUE(plain_past) << "the run to a file never reached frame 360\n" << plain.out;
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    ASSERT_GT(expected.size(), 2u * kPipeBytes) << "less than the pipe holds";
    const std::string folder = counter_folder(std::string("pipe_slow_") + c.name);
    const std::string got = run(folder, true, &slow, &slow_past);
    ASSERT_TRUE(slow_past) << "the run to a pipe never reached frame 360\n" << slow.out;
    EXPECT_EQ(slow.exit_code, 0) << "ended by signal " << slow.signal << "\n" << slow.err;
    EXPECT_FALSE(has(slow.err, "cannot write")) << slow.err;
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    if (!stopped) {
      EXPECT_EQ(save_word(folder, 2), frames);
    }
  }
}

// ---- An output that is standard output ---------------------------------------------

std::vector<std::string> split_lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Standard output is a regular file (`> f`) and the address write log is
// named as /dev/stdout or /proc/self/fd/1: the file keeps every log line
// and gets every line of the write log, each in order, nothing written
// over anything (the log's lines and the write log's mixed as they came).
TEST(PipeOutputs, AWriteLogToStandardOutputFollowsTheLogLines) {
  const std::string plain_folder = counter_folder("stdout_log_file");
  const RunResult plain = run_brelvar(plain_folder, counter_args({}, 120), {{"ORVIK_WLOG_ADDR", "0000:1FFF:wl"}});
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  const std::vector<std::string> log = split_lines(plain.out), wlog = split_lines(read_file(plain_folder + "/wl"));
  ASSERT_GT(wlog.size(), 120u);
  ASSERT_TRUE(has(plain.out, "[Frame 120]")) << plain.out;
  for (const char *spelt : {"/dev/stdout", "/proc/self/fd/1"}) {
    SCOPED_TRACE(spelt);
    const std::string folder = counter_folder("stdout_log");
    const RunResult r = run_brelvar(folder, counter_args({}, 120), {{"ORVIK_WLOG_ADDR", std::string("0000:1FFF:") + spelt}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Write-log lines begin with the frame ("f"), log lines with a tag.
    std::vector<std::string> got_log, got_wlog;
    for (const std::string &line : split_lines(r.out)) (line[0] == 'f' ? got_wlog : got_log).push_back(line);
    EXPECT_EQ(got_log, log);
    EXPECT_EQ(got_wlog, wlog);
    EXPECT_EQ(r.out.size(), plain.out.size() + read_file(plain_folder + "/wl").size());
  }
}

}  // namespace
