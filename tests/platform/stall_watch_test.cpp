// The watch over calls that may never return, and the call with a bound.
// Each watch case runs in a child of its own (the watch ends its process);
// its exit code says who ended it.
#include "platform/stall_watch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"

namespace {

constexpr int kTakenOver = 41;   // the watch's handler ended the child
constexpr int kMainWentOn = 42;  // the main thread came back from its call and ended it
constexpr int kMainParked = 43;  // never: the main thread went on after the watch took the run
constexpr uint32_t kLimitMs = 200;

void take_over(void) {
  // The main thread's call may return meanwhile: it must do nothing more.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  plat_end_process_now(kTakenOver);
}

struct WatchCase {
  const char *what;
  bool stop;          // a stop signal comes before the call
  bool shutdown;      // the shutdown has begun before the call
  int call_ms;        // how long the marked call takes
  int expected_exit;  // the child's exit code
};

// Runs one case in a child and returns its exit code (-1 when a signal or
// the bound ended it).
int run_watch_case(const WatchCase &c) {
  const pid_t pid = fork();
  if (pid < 0) return -2;
  if (pid == 0) {
    plat_install_stop_handler();
    if (!plat_stall_watch_start(take_over, kLimitMs)) _exit(3);
    if (c.stop) raise(SIGTERM);
    if (c.shutdown) plat_stall_shutdown_begun();
    {
      PlatStallMark in_the_call;
      std::this_thread::sleep_for(std::chrono::milliseconds(c.call_ms));
    }
    // A call taken over never gets here: the watch ends the process first.
    if (c.expected_exit == kTakenOver) _exit(kMainParked);
    _exit(kMainWentOn);
  }
  // Bounded: a child that nothing ends is killed.
  for (int waited = 0; waited < 10000; waited += 10) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

int return_seven(void *) { return 7; }

int sleep_long(void *) {
  std::this_thread::sleep_for(std::chrono::seconds(3));
  return 1;
}

}  // namespace

TEST(StallWatch, OnlyACallThatHoldsAnEndingRunIsTakenOver) {
  const WatchCase cases[] = {
      {"a stop, the call held past the limit: taken over, the call's return does nothing", true, false, 400,
       kTakenOver},
      {"the shutdown begun, the call held past the limit: taken over", false, true, 400, kTakenOver},
      {"a stop, the call back within the limit: the main thread goes on", true, false, 50, kMainWentOn},
      {"no stop and no shutdown: a long call is left alone", false, false, 700, kMainWentOn},
  };
  for (const WatchCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_watch_case(c), c.expected_exit);
  }
}

TEST(StallWatch, ABoundedCallGivesItsResultOrIsLeftBehindAtItsBound) {
  int result = 0;
  EXPECT_EQ(plat_run_bounded(return_seven, nullptr, 1000, &result), PLAT_BOUNDED_DONE);
  EXPECT_EQ(result, 7);
  result = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat_run_bounded(sleep_long, nullptr, 100, &result), PLAT_BOUNDED_TIMED_OUT);
  // Left behind at its bound, well before the call itself returns.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(result, 0);
}

TEST(StallWatch, AStopEndsTheWaitForABoundedCall) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    plat_install_stop_handler();
    std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      kill(getpid(), SIGINT);
    }).detach();
    int result = 0;
    _exit(plat_run_bounded(sleep_long, nullptr, 60000, &result) == PLAT_BOUNDED_STOPPED ? 0 : 1);
  }
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < 5000 && !ended; waited += 10) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended && WIFEXITED(status)) << "the wait did not end on the stop";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
