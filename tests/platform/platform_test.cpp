#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_write.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

static uint64_t fake_ms = 0;
static uint64_t fake_ms_fn(void) { return fake_ms; }

TEST(PlatformClock, TestClockReplacesAndRestores) {
  uint64_t real = plat_ticks_ms();
  fake_ms = 123456;
  plat_set_test_clock(fake_ms_fn, fake_ms_fn);
  EXPECT_EQ(plat_ticks_ms(), 123456u);
  EXPECT_EQ(plat_perf_counter(), 123456u);
  plat_set_test_clock(nullptr, nullptr);
  EXPECT_GE(plat_ticks_ms(), real);
  EXPECT_EQ(plat_perf_frequency(), 1000000000u);
}

TEST(PlatformEnv, ReadOnceAndCached) {
  plat_setenv("BRELVAR_TEST_VAR", "42");
  EXPECT_STREQ(plat_env("BRELVAR_TEST_VAR"), "42");
  // A change behind the cache's back is not seen until the cache is reset.
  setenv("BRELVAR_TEST_VAR", "7", 1);
  EXPECT_STREQ(plat_env("BRELVAR_TEST_VAR"), "42");
  plat_env_reset_cache();
  EXPECT_EQ(plat_env_long("BRELVAR_TEST_VAR", -1), 7);
  plat_unsetenv("BRELVAR_TEST_VAR");
  EXPECT_EQ(plat_env("BRELVAR_TEST_VAR"), nullptr);
  EXPECT_EQ(plat_env_long("BRELVAR_TEST_VAR", -1), -1);
}

TEST(PlatformEnv, Flags) {
  struct Case {
    const char *value;
    bool flag;
  };
  const Case cases[] = {{"1", true}, {"yes", true}, {"0", false}, {"", false}, {"07", false}};
  for (const Case &c : cases) {
    plat_setenv("BRELVAR_TEST_FLAG", c.value);
    EXPECT_EQ(plat_env_flag("BRELVAR_TEST_FLAG"), c.flag) << c.value;
  }
  plat_unsetenv("BRELVAR_TEST_FLAG");
  EXPECT_FALSE(plat_env_flag("BRELVAR_TEST_FLAG"));
}

// A value quoted on a line stays on it and can be told from the text around
// it: a control character, C0 or C1 (in UTF-8 or as a lone byte), and any
// byte that is not part of valid UTF-8 show as \xHH; letters in UTF-8 stay.
TEST(PlatformShownValue, ControlsAndBytesThatAreNoUtf8ShowEscaped) {
  struct Case {
    const char *what, *value, *shown;
  };
  const Case cases[] = {
      {"a line break, a tab and a backslash", "a\nb\tc\\d", "a\\nb\\tc\\\\d"},  // guard
      {"ESC", "a\x1b[2Jb", "a\\x1B[2Jb"},                                       // guard
      {"DEL", "a\x7f", "a\\x7F"},                                               // guard
      {"CSI as a lone byte", "a\x9b[2Jb", "a\\x9B[2Jb"},
      {"a C1 control in UTF-8", "a\xc2\x9b[2J", "a\\xC2\\x9B[2J"},
      {"the first C1 control in UTF-8", "\xc2\x80", "\\xC2\\x80"},
      {"a lone byte 0x80", "\x80", "\\x80"},
      {"a byte that begins no sequence", "a\xff-b", "a\\xFF-b"},
      {"a sequence cut short by the end", "a\xc3", "a\\xC3"},
      {"a sequence cut short by a letter", "\xe2\x82z", "\\xE2\\x82z"},
      {"an overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
      {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      // guard: letters and signs in UTF-8 stay as they are.
      {"letters in UTF-8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae \xc2\xa0",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae \xc2\xa0"},
      {"null", nullptr, ""},  // guard
  };
  for (const Case &c : cases) EXPECT_EQ(plat_shown_value(c.value), c.shown) << c.what;
}

TEST(PlatformPaths, UserFoldersFollowXdgThenHome) {
  std::string old_home = getenv("HOME") ? getenv("HOME") : "";
  char buf[512];
  setenv("HOME", "/home/tester", 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(plat_user_config_dir(buf, sizeof buf));
  EXPECT_STREQ(buf, "/home/tester/.config");
  ASSERT_TRUE(plat_user_data_dir(buf, sizeof buf));
  EXPECT_STREQ(buf, "/home/tester/.local/share");
  setenv("XDG_CONFIG_HOME", "/xdg/cfg", 1);
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  ASSERT_TRUE(plat_user_config_dir(buf, sizeof buf));
  EXPECT_STREQ(buf, "/xdg/cfg");
  ASSERT_TRUE(plat_user_data_dir(buf, sizeof buf));
  EXPECT_STREQ(buf, "/xdg/data");
  // A relative XDG value is ignored, as the convention asks.
  setenv("XDG_DATA_HOME", "relative", 1);
  ASSERT_TRUE(plat_user_data_dir(buf, sizeof buf));
  EXPECT_STREQ(buf, "/home/tester/.local/share");
  // Too small a buffer fails instead of truncating.
  EXPECT_FALSE(plat_user_data_dir(buf, 4));
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", old_home.c_str(), 1);
}

TEST(PlatformPaths, ModulePathAndMkdir) {
  char buf[512];
  ASSERT_TRUE(plat_module_path(buf, sizeof buf));
  EXPECT_NE(std::string(buf).find("test_platform"), std::string::npos);
  ASSERT_TRUE(plat_module_dir(buf, sizeof buf));
  EXPECT_TRUE(plat_is_dir(buf));
  TempDir top("plat_mkdir");
  ASSERT_TRUE(top.ok());
  std::string dir = top.path() + "/a/b/c";
  ASSERT_TRUE(plat_mkdir_p(dir.c_str()));
  EXPECT_TRUE(plat_is_dir(dir.c_str()));
  EXPECT_TRUE(plat_mkdir_p(dir.c_str()));  // existing folder is fine
  EXPECT_TRUE(plat_process_alive(plat_getpid()));
}

namespace {
std::string read_text(const std::string &path) {
  std::string out;
  if (FILE *f = fopen(path.c_str(), "rb")) {
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
  }
  return out;
}
}  // namespace

// A file the run marked right after writing it is removed only while its
// name still holds that file: whatever stands there instead (a new file
// renamed over it, the same file rewritten, a link) stays, and a link or a
// folder is never marked. A second name given to the file (a hard link made
// to keep it) or a change of its mode leaves its contents as written: the
// name is removed, and the other name keeps them.
TEST(PlatformPaths, AMarkedFileIsRemovedOnlyWhileItIsStillThere) {
  enum Change { kNothing, kDeleted, kRenamedOver, kRewritten, kLinked, kHardLinked, kModeChanged };
  const struct {
    Change change;
    int result;
  } cases[] = {{kNothing, PLAT_MARKED_REMOVED},    {kDeleted, PLAT_MARKED_GONE},   {kRenamedOver, PLAT_MARKED_CHANGED},
               {kRewritten, PLAT_MARKED_CHANGED},  {kLinked, PLAT_MARKED_CHANGED}, {kHardLinked, PLAT_MARKED_REMOVED},
               {kModeChanged, PLAT_MARKED_REMOVED}};
  for (const auto &c : cases) {
    TempDir dir("plat_mark");
    ASSERT_TRUE(dir.ok());
    const std::string name = dir.path() + "/code.txt", other = dir.path() + "/other.txt";
    auto put = [](const std::string &path, const char *text, const char *mode) {
      FILE *f = fopen(path.c_str(), mode);
      ASSERT_NE(f, nullptr) << path;
      fputs(text, f);
      fclose(f);
    };
    put(name, "EU-GOAL-123456\n", "w");
    PlatFileMark mark;
    ASSERT_TRUE(plat_file_mark(name.c_str(), &mark));
    usleep(20000);  // a later time stamp even on a coarse clock
    switch (c.change) {
      case kNothing: break;
      case kDeleted: ASSERT_EQ(unlink(name.c_str()), 0); break;
      case kRenamedOver:
        put(other, "mine\n", "w");
        ASSERT_EQ(rename(other.c_str(), name.c_str()), 0);
        break;
      case kRewritten: put(name, "EU-GOAL-654321\n", "w"); break;  // same inode and size
      case kLinked:
        put(other, "mine\n", "w");
        ASSERT_EQ(unlink(name.c_str()), 0);
        ASSERT_EQ(symlink(other.c_str(), name.c_str()), 0);
        break;
      case kHardLinked: ASSERT_EQ(link(name.c_str(), other.c_str()), 0); break;
      case kModeChanged: ASSERT_EQ(chmod(name.c_str(), 0600), 0); break;
    }
    int err = -1;
    EXPECT_EQ(plat_remove_marked(name.c_str(), &mark, &err, nullptr, PlatFileRule::made_up()), c.result) << c.change;
    EXPECT_EQ(err, 0) << c.change;
    struct stat st;
    EXPECT_EQ(lstat(name.c_str(), &st) == 0, c.result == PLAT_MARKED_CHANGED) << c.change;
    if (c.change == kHardLinked) {
      EXPECT_EQ(read_text(other), "EU-GOAL-123456\n");
    }
    if (c.change == kLinked) {
      PlatFileMark link_mark;
      EXPECT_FALSE(plat_file_mark(name.c_str(), &link_mark));  // the link itself is no regular file
      EXPECT_TRUE(plat_file_mark(other.c_str(), &link_mark));
    }
  }
  PlatFileMark folder_mark;
  EXPECT_FALSE(plat_file_mark(BRELVAR_BINARY_DIR, &folder_mark));
  EXPECT_FALSE(plat_file_mark("/nonexistent/code.txt", &folder_mark));
}

// A file written through links at its name (a chain of two, or one whose
// file is not there yet) is marked as the file the links lead to, and
// removed only while the name still leads to it and it is still that file;
// the links always stay.
TEST(PlatformPaths, AFileWrittenThroughLinksIsRemovedOnlyWhileTheLinksLeadToIt) {
  enum Change { kNothing, kRenamedOver, kRelinked, kLinkRemoved, kTargetDeleted };
  const struct {
    Change change;
    bool second_link, dangling;
    int result;
  } cases[] = {{kNothing, false, false, PLAT_MARKED_REMOVED},     {kNothing, true, false, PLAT_MARKED_REMOVED},
               {kNothing, false, true, PLAT_MARKED_REMOVED},      {kRenamedOver, false, false, PLAT_MARKED_CHANGED},
               {kRelinked, false, false, PLAT_MARKED_RELINKED},   {kRelinked, true, false, PLAT_MARKED_RELINKED},
               {kLinkRemoved, false, true, PLAT_MARKED_RELINKED}, {kTargetDeleted, true, false, PLAT_MARKED_GONE}};
  const char code[] = "EU-GOAL-123456\n";
  for (const auto &c : cases) {
    TempDir dir("plat_mark_link");
    ASSERT_TRUE(dir.ok());
    const std::string name = dir.path() + "/code.txt", mid = dir.path() + "/mid.txt", real = dir.path() + "/real.txt",
                      other = dir.path() + "/other.txt";
    auto put = [](const std::string &path, const char *text) {
      FILE *f = fopen(path.c_str(), "w");
      ASSERT_NE(f, nullptr) << path;
      fputs(text, f);
      fclose(f);
    };
    ASSERT_EQ(symlink(c.second_link ? "mid.txt" : "real.txt", name.c_str()), 0);
    if (c.second_link) {
      ASSERT_EQ(symlink("real.txt", mid.c_str()), 0);
    }
    if (!c.dangling) {
      put(real, "an older code\n");
    }
    char written[PLAT_PATH_CAP];
    PlatFileMark mark;
    bool marked = false;
    int err = -1;
    ASSERT_EQ(plat_write_output_file_marked(name.c_str(), "file", code, strlen(code), PLAT_MODE_DEFAULT, &err,
                                            PlatFileRule::made_up(), written, &mark, &marked),
              PLAT_WRITE_OK);
    EXPECT_TRUE(marked);
    EXPECT_EQ(std::string(written), real);
    EXPECT_EQ(read_text(real), code);
    usleep(20000);  // a later time stamp even on a coarse clock
    const std::string &relinked = c.second_link ? mid : name;
    switch (c.change) {
      case kNothing: break;
      case kRenamedOver:
        put(other, "mine\n");
        ASSERT_EQ(rename(other.c_str(), real.c_str()), 0);
        break;
      case kRelinked:
        put(other, "mine\n");
        ASSERT_EQ(unlink(relinked.c_str()), 0);
        ASSERT_EQ(symlink("other.txt", relinked.c_str()), 0);
        break;
      case kLinkRemoved: ASSERT_EQ(unlink(name.c_str()), 0); break;
      case kTargetDeleted: ASSERT_EQ(unlink(real.c_str()), 0); break;
    }
    err = -1;
    EXPECT_EQ(plat_remove_marked_target(name.c_str(), written, &mark, &err, nullptr, PlatFileRule::made_up()), c.result)
        << c.change;
    EXPECT_EQ(err, 0) << c.change;
    struct stat st;
    EXPECT_EQ(lstat(real.c_str(), &st) == 0, c.result == PLAT_MARKED_CHANGED || c.result == PLAT_MARKED_RELINKED)
        << c.change;
    EXPECT_EQ(lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode), c.change != kLinkRemoved) << c.change;
    if (c.second_link) {
      EXPECT_TRUE(lstat(mid.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << c.change;
    }
    if (c.change == kRelinked) {
      EXPECT_EQ(read_text(other), "mine\n");
    }
  }
}

namespace {
// Renames as the system does, then puts another file at the new name at
// once: someone's file put there in the instant after the write.
int put_mine_at(const char *to) {
  const std::string mine = std::string(to) + ".mine";
  FILE *f = fopen(mine.c_str(), "w");
  if (!f) return -1;
  fputs("EU-MINE-000000\n", f);  // the same size as the code
  fclose(f);
  return rename(mine.c_str(), to);
}
int rename_then_replace(const char *from, const char *to) { return rename(from, to) != 0 ? -1 : put_mine_at(to); }
// The same for the writer's step that puts its file at the name (not the
// one that moves it to a private name first): the name in its folder.
int renameat_then_replace(int from_dir, const char *from, int to_dir, const char *to, unsigned flags) {
  if (plat_system_file_ops()->renameat(from_dir, from, to_dir, to, flags) != 0) return -1;
  if (strstr(to, ".aside.")) return 0;
  char folder[PATH_MAX];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(to_dir)).c_str(), folder, sizeof folder - 1);
  if (n <= 0) return -1;
  return put_mine_at((std::string(folder, (size_t)n) + "/" + to).c_str());
}
}  // namespace

// The name written is the name itself when it is no link; a file put at the
// name right after the rename is not marked (so never removed as the
// writer's); a write refused marks nothing.
TEST(PlatformPaths, AWriteMarksOnlyTheFileItWrote) {
  TempDir dir("plat_mark_write");
  ASSERT_TRUE(dir.ok());
  const std::string plain = dir.path() + "/plain.txt";
  const char code[] = "EU-GOAL-123456\n";
  char written[PLAT_PATH_CAP];
  PlatFileMark mark;
  bool marked = false;
  int err = 0;
  ASSERT_EQ(plat_write_output_file_marked(plain.c_str(), "file", code, strlen(code), PLAT_MODE_DEFAULT, &err,
                                          PlatFileRule::made_up(), written, &mark, &marked),
            PLAT_WRITE_OK);
  EXPECT_TRUE(marked);
  EXPECT_EQ(std::string(written), plain);
  PlatFileOps ops = *plat_system_file_ops();
  ops.rename = rename_then_replace;
  ops.renameat = renameat_then_replace;
  plat_set_file_ops(&ops);
  const int r = plat_write_output_file_marked(plain.c_str(), "file", code, strlen(code), PLAT_MODE_DEFAULT, &err,
                                              PlatFileRule::made_up(), written, &mark, &marked);
  plat_set_file_ops(nullptr);
  EXPECT_EQ(r, PLAT_WRITE_OK);
  EXPECT_FALSE(marked);
  EXPECT_EQ(read_text(plain), "EU-MINE-000000\n");
  EXPECT_EQ(plat_write_output_file_marked(BRELVAR_BINARY_DIR, "file", code, strlen(code), PLAT_MODE_DEFAULT, &err,
                                          PlatFileRule::made_up(), written, &mark, &marked),
            PLAT_WRITE_NOT_REGULAR);
  EXPECT_FALSE(marked);
}

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string printf_crash_line(int sig, const void *addr) {
  char want[128];
  snprintf(want, sizeof want, "[CRASH] Exception Code: 0x%08lX at Address: %p\n", (unsigned long)sig, addr);
  return want;
}

TEST(CrashLine, MatchesThePrintfForm) {
  char line[128];
  const void *addrs[] = {nullptr, (const void *)0x10, (const void *)0x7ffde4c0a123ull};
  for (const void *a : addrs) {
    plat_crash_line(line, sizeof line, SIGSEGV, a);
    EXPECT_EQ(std::string(line), printf_crash_line(SIGSEGV, a));
  }
}

// A process that faults prints the crash line with the signal number and the
// faulting address, and still ends by that signal.
TEST(CrashLine, TheHandlerPrintsItOnAFault) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(fds[1], 2);
    close(fds[0]);
    plat_install_crash_handler();
    volatile uintptr_t bad = 0x10;
    *(volatile int *)bad = 1;
    _exit(0);
  }
  close(fds[1]);
  std::string err;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) err.append(buf, (size_t)n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(err, printf_crash_line(SIGSEGV, (const void *)0x10));
}

// The crash line never waits for room: on a full pipe nobody reads it is
// dropped and the process still ends by the signal (within 10 s: a handler
// asleep in its write would hold it for ever); a socket, which cannot be
// opened by name, still gets it.
TEST(CrashLine, TheHandlerNeverWaitsForStandardError) {
  struct Case {
    const char *what;
    bool socket;      // else a pipe filled to the last byte
    bool line_comes;  // what the reader finds after the end
  } cases[] = {
      {"a full pipe nobody reads", false, false},
      {"a socket", true, true},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    int fds[2];
    if (t.socket) {
      ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    } else {
      ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
      ASSERT_GT(fcntl(fds[1], F_SETPIPE_SZ, 4096), 0);
      fcntl(fds[1], F_SETFL, O_NONBLOCK);
      const std::string page(4096, 'x');
      while (write(fds[1], page.data(), page.size()) > 0) {
      }
      fcntl(fds[1], F_SETFL, 0);  // blocking again, as an inherited output is
    }
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(fds[1], 2);
      plat_install_crash_handler();
      volatile uintptr_t bad = 0x10;
      *(volatile int *)bad = 1;
      _exit(0);
    }
    close(fds[1]);
    int status = 0;
    bool ended = false;
    for (int waited = 0; !ended && waited < 10000; waited += 10) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) usleep(10000);
    }
    if (!ended) {
      kill(pid, SIGKILL);  // our own child, by its id
      waitpid(pid, &status, 0);
    }
    std::string got;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) got.append(buf, (size_t)n);
    close(fds[0]);
    EXPECT_TRUE(ended) << "the handler held the process";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);
    const std::string line = printf_crash_line(SIGSEGV, (const void *)0x10);
    if (t.line_comes) {
      EXPECT_EQ(got, line);
    } else {
      EXPECT_EQ(got.find("[CRASH]"), std::string::npos);
    }
  }
}

}  // namespace

#include <fcntl.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// A program the process starts gets the default actions of SIGPIPE and
// SIGXFSZ back although the process ignores them: a child writing into a
// pipe whose reader has gone, or past the file-size limit, ends as it would
// when started from a shell.
TEST(PlatformSpawn, AChildGetsTheDefaultActionsOfSigpipeAndSigxfszBack) {
  TempDir dir("brelvar_spawn");
  ASSERT_TRUE(dir.ok());
  const std::string out = dir.path() + "/spawned_sigign.txt";
  // As the program's start-up does.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  const std::string script = "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > " + out;
  const char *argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  const bool started = plat_spawn(argv);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);
  ASSERT_TRUE(started);
  int status = 0;
  wait(&status);  // the one child this test started
  std::ifstream f(out);
  std::string mask;
  f >> mask;
  ASSERT_FALSE(mask.empty());
  for (int sig : {SIGPIPE, SIGXFSZ}) EXPECT_EQ(std::stoull(mask, nullptr, 16) & (1ull << (sig - 1)), 0u) << sig;
}

// The log writer, in a child of its own (it takes a stop signal): what a
// reader that has gone cannot take is dropped, a full pipe is waited for
// until its reader makes room, and once a stop has been asked a full pipe
// is not waited for at all.
TEST(PlatformLog, AWriteWaitsForTheReaderOnlyUntilAStopIsAsked) {
  enum Reader { kGone, kDrainsLater, kNeverReadsAndAStopCame };
  struct Case {
    const char *what;
    Reader reader;
    int written;  // what plat_log_write answers for 100 bytes
  } cases[] = {
      {"the reader has gone", kGone, 0},
      {"the reader makes room after 200 ms", kDrainsLater, 100},
      {"a full pipe after a stop signal", kNeverReadsAndAStopCame, 0},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    int p[2];
    ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    ASSERT_GT(fcntl(p[1], F_SETPIPE_SZ, 4096), 0);
    // Full: as much as the pipe takes (written non-blocking by the test, then
    // back to blocking, as an inherited output is).
    fcntl(p[1], F_SETFL, O_NONBLOCK);
    const std::string page(4096, 'x');
    while (t.reader != kGone && write(p[1], page.data(), page.size()) > 0) {
    }
    fcntl(p[1], F_SETFL, 0);
    if (t.reader == kGone) close(p[0]);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      plat_ignore_broken_pipe();
      plat_install_stop_handler();
      if (t.reader == kNeverReadsAndAStopCame) raise(SIGTERM);
      const std::string line(100, 'y');
      _exit((int)plat_log_write(p[1], line.data(), line.size()));
    }
    close(p[1]);
    if (t.reader == kDrainsLater) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      char buf[4096];
      while (read(p[0], buf, sizeof buf) > 0) {
      }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (t.reader != kGone) close(p[0]);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), t.written);
    if (t.reader == kDrainsLater) {
      EXPECT_GE(took, std::chrono::milliseconds(190));
    }
    if (t.reader == kNeverReadsAndAStopCame) {
      EXPECT_LT(took, std::chrono::seconds(1));
    }
  }
}

}  // namespace

namespace {

// Runs `send` in a child of its own, with the stop handler installed and
// standard output on a pipe: what it printed goes to *out, its wait status
// to *status. The child exits with the signal the handler took when that is
// the one named and the count of stops is what `send` returns, else 100.
void run_stop_child(const std::function<int()> &send, std::string *out, int *status) {
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(p[1], STDOUT_FILENO);
    plat_install_stop_handler();
    const int sent = send();
    const int seen = plat_stop_seen();
    _exit(seen == plat_stop_signal() && plat_stop_count() == sent ? seen : 100);
  }
  close(p[1]);
  char buf[256];
  for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) out->append(buf, (size_t)n);
  close(p[0]);
  waitpid(pid, status, 0);
}

// Signals in a row, in a child of its own: the stop line and the signal the
// program acts on are the first one's, whichever come after it.
TEST(PlatformStop, TheStopLineNamesTheFirstSignal) {
  struct Case {
    std::vector<int> sent;
  } cases[] = {
      {{SIGTERM, SIGINT}},
      {{SIGINT, SIGTERM}},
      {{SIGHUP, SIGINT, SIGTERM}},
      {{SIGTERM}},
  };
  for (const Case &t : cases) {
    const int first = t.sent.front();
    SCOPED_TRACE("first signal " + std::to_string(first) + " of " + std::to_string(t.sent.size()));
    std::string out;
    int status = 0;
    ASSERT_NO_FATAL_FAILURE(run_stop_child(
        [&] {
          for (int sig : t.sent) raise(sig);
          return (int)t.sent.size();
        },
        &out, &status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), first);
    EXPECT_EQ(out, "[Shutdown] Stop requested (signal " + std::to_string(first) + ")\n");
  }
}

// Two stop signals that come together (both pending when the handler can
// first run): the lower signal number is taken first and is the one named,
// whichever was sent first, since the handler runs with the stop signals
// held back.
TEST(PlatformStop, TwoSignalsThatComeTogetherAreTakenInSignalNumberOrder) {
  struct Case {
    int first_sent, second_sent, named;
  } cases[] = {
      {SIGINT, SIGTERM, SIGINT},
      {SIGTERM, SIGINT, SIGINT},
      {SIGHUP, SIGTERM, SIGHUP},
      {SIGTERM, SIGHUP, SIGHUP},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE("signals " + std::to_string(t.first_sent) + " then " + std::to_string(t.second_sent));
    std::string out;
    int status = 0;
    ASSERT_NO_FATAL_FAILURE(run_stop_child(
        [&] {
          sigset_t both, before;
          sigemptyset(&both);
          sigaddset(&both, t.first_sent);
          sigaddset(&both, t.second_sent);
          sigprocmask(SIG_BLOCK, &both, &before);
          raise(t.first_sent);
          raise(t.second_sent);
          sigprocmask(SIG_SETMASK, &before, nullptr);
          return 2;
        },
        &out, &status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), t.named);
    EXPECT_EQ(out, "[Shutdown] Stop requested (signal " + std::to_string(t.named) + ")\n");
  }
}

}  // namespace
