// A group child and what it starts end together, however it ends: its
// parent killed, the child itself killed, or the child ending on its own
// with a process of its group left behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace {

// True while the process runs (a zombie has ended).
bool running(int pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

enum class End { kParentKilled, kChildKilled, kChildEnds };

TEST(PlatformGroupChild, NothingOfTheGroupOutlivesTheChildOrItsParent) {
  struct Case {
    const char *name;
    End end;
  };
  const Case cases[] = {{"the parent killed", End::kParentKilled},
                        {"the child killed", End::kChildKilled},
                        {"the child ends, a process of its group left", End::kChildEnds}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    int ids[2];
    ASSERT_EQ(pipe(ids), 0);
    fflush(stdout);
    fflush(stderr);
    // The parent of the group child: a process of the test's own, so that
    // it can be killed.
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
      close(ids[0]);
      const int child = plat_fork_group_child();
      if (child < 0) _exit(2);
      if (child == 0) {
        // The child starts a process of its group (as SDL's box does) and
        // says both ids.
        const pid_t below = fork();
        if (below == 0) {
          for (;;) pause();
        }
        const int pair[2] = {(int)getpid(), (int)below};
        if (write(ids[1], pair, sizeof pair) != (ssize_t)sizeof pair) _exit(3);
        if (c.end == End::kChildEnds) _exit(0);
        for (;;) pause();
      }
      if (c.end == End::kParentKilled) {
        for (;;) pause();
      }
      // Waits for the child's end, as the message box does.
      while (!plat_group_child_ended(child)) usleep(1000);
      _exit(0);
    }
    close(ids[1]);
    int pair[2] = {0, 0};
    const bool told = read(ids[0], pair, sizeof pair) == (ssize_t)sizeof pair;
    close(ids[0]);
    if (told && c.end == End::kParentKilled) kill(parent, SIGKILL);
    if (told && c.end == End::kChildKilled) kill(pair[0], SIGKILL);
    int status = 0;
    if (!told) kill(parent, SIGKILL);
    waitpid(parent, &status, 0);
    ASSERT_TRUE(told) << "the group child never started";
    if (c.end != End::kParentKilled) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    bool left = true;
    for (int i = 0; i < 200 && left; i++) {
      left = running(pair[0]) || running(pair[1]);
      if (left) usleep(10000);
    }
    EXPECT_FALSE(running(pair[0])) << "the child " << pair[0] << " is still there";
    EXPECT_FALSE(running(pair[1])) << "the process it started, " << pair[1] << ", is still there";
    // What a fault leaves is ended here, by the ids of the test's own
    // descendants.
    for (int p : pair) {
      if (running(p)) kill(p, SIGKILL);
    }
  }
}

}  // namespace
