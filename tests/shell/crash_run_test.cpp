// A fatal signal ends the program by that signal, whatever standard error
// is: the crash line never waits for room.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";

// True once the run in `folder` has read its ROM (its crash handler is
// there by then); false when it has not 30 s on.
bool read_its_rom(const std::string &folder) {
  for (int i = 0; i < 3000; i++) {
    if (read_file(folder + "/.stdout").find("[Init] ROM read successfully") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Standard error is a pipe filled to the last byte that nobody reads: the
// crash line has no room, and the run still ends by SIGSEGV. (The run may
// by then be waiting to write a line of its own there: the signal comes
// all the same.)
TEST(CrashRun, AFullStandardErrorNobodyReadsDoesNotHoldACrashedRun) {
  const std::string folder = make_test_folder("crash_full_stderr");
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  ASSERT_GT(fcntl(p[1], F_SETPIPE_SZ, 4096), 0);
  // Filled non-blocking by the test, then back to blocking, as an inherited
  // output is.
  fcntl(p[1], F_SETFL, O_NONBLOCK);
  const std::string page(4096, 'x');
  while (write(p[1], page.data(), page.size()) > 0) {
  }
  fcntl(p[1], F_SETFL, 0);
  const int pid = start_program_err_on(p[1], kProgram, folder, {"--headless", "0", "--rom", kDemoRom});
  close(p[1]);
  ASSERT_GT(pid, 0);
  // The crash handler is the first thing the run sets up: it is there once
  // the ROM has been read (at most 30 s).
  const bool started = read_its_rom(folder);
  kill(pid, started ? SIGSEGV : SIGKILL);  // our own child, by its id
  const RunResult r = finish_program(pid, folder, 10000);
  close(p[0]);
  ASSERT_TRUE(started) << "the run never read its ROM\n" << r.out;
  EXPECT_EQ(r.signal, SIGSEGV) << "a crashed run held by its crash line was killed after 10 s\n" << r.out;
}

// A crash signal that another process sent (kill, no fault behind it): the
// crash line, then a line that names the sender; the run still ends by the
// signal.
TEST(CrashRun, ACrashSignalSentByAnotherProcessNamesTheSender) {
  for (const int sig : {SIGSEGV, SIGABRT, SIGBUS}) {
    SCOPED_TRACE(sig);
    const std::string folder = make_test_folder("crash_sent");
    const int pid = start_program(kProgram, folder, {"--headless", "0", "--rom", kDemoRom});
    ASSERT_GT(pid, 0);
    const bool started = read_its_rom(folder);
    kill(pid, started ? sig : SIGKILL);  // our own child, by its id
    const RunResult r = finish_program(pid, folder, 10000);
    ASSERT_TRUE(started) << "the run never read its ROM\n" << r.out;
    EXPECT_EQ(r.signal, sig) << r.err;
    char code[64];
    snprintf(code, sizeof code, "[CRASH] Exception Code: 0x%08X at Address: ", (unsigned)sig);
    const std::string sender = "[CRASH] Signal " + std::to_string(sig) + " was sent by process " +
                               std::to_string(getpid()) + ", not raised by a fault\n";
    const size_t at = r.err.find(code);
    ASSERT_NE(at, std::string::npos) << r.err;
    const size_t end = r.err.find('\n', at);
    ASSERT_NE(end, std::string::npos) << r.err;
    EXPECT_EQ(r.err.substr(end + 1), sender) << r.err;
  }
}

// With /proc hidden (a mount namespace of the run's own, else the
// injection that fails every open under /proc), the crash line still goes
// to standard error on a pipe, whole, and a full pipe still does not hold
// the crashed run.
TEST(CrashRun, WithoutProcTheCrashLineReachesAPipeAndAFullOneDoesNotHoldTheRun) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "a full pipe nobody reads" : "a pipe the test reads");
    const std::string folder = make_test_folder(full ? "crash_no_proc_full" : "crash_no_proc");
    int p[2];
    ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    if (full) {
      ASSERT_GT(fcntl(p[1], F_SETPIPE_SZ, 4096), 0);
      fcntl(p[1], F_SETFL, O_NONBLOCK);
      const std::string page(4096, 'x');
      while (write(p[1], page.data(), page.size()) > 0) {
      }
      fcntl(p[1], F_SETFL, 0);
    }
    const bool hidden = can_hide_proc();
    const ChildSetup setup = {.hide_proc = hidden, .err_fd = p[1]};
    const std::vector<std::pair<std::string, std::string>> env =
        hidden ? std::vector<std::pair<std::string, std::string>>{} : preloaded_env(BRELVAR_PROC_HIDDEN);
    const int pid = start_program_set_up(setup, kProgram, folder, {"--headless", "0", "--rom", kDemoRom}, env);
    ASSERT_GT(pid, 0);
    const bool started = read_its_rom(folder);
    close(p[1]);
    kill(pid, started ? SIGSEGV : SIGKILL);  // our own child, by its id
    const RunResult r = finish_program(pid, folder, 10000);
    bool ended = false;
    const std::string err = full ? std::string() : read_until_closed(p[0], 10000, &ended);
    close(p[0]);
    ASSERT_TRUE(started) << "the run never read its ROM\n" << r.out;
    EXPECT_EQ(r.signal, SIGSEGV) << "a crashed run held by its crash line was killed after 10 s\n" << r.out;
    if (!full) {
      char code[64];
      snprintf(code, sizeof code, "[CRASH] Exception Code: 0x%08X at Address: ", (unsigned)SIGSEGV);
      EXPECT_NE(err.find(code), std::string::npos) << err;
    }
  }
}

}  // namespace
