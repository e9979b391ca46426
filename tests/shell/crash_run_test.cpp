// A fatal signal ends the program by that signal, whatever standard error
// is: the crash line never waits for room.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";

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
  bool started = false;
  for (int i = 0; i < 3000 && !started; i++) {
    started = read_file(folder + "/.stdout").find("[Init] ROM read successfully") != std::string::npos;
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, started ? SIGSEGV : SIGKILL);  // our own child, by its id
  const RunResult r = finish_program(pid, folder, 10000);
  close(p[0]);
  ASSERT_TRUE(started) << "the run never read its ROM\n" << r.out;
  EXPECT_EQ(r.signal, SIGSEGV) << "a crashed run held by its crash line was killed after 10 s\n" << r.out;
}

}  // namespace
