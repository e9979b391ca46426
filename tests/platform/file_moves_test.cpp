// Every entry that creates, cuts, writes, removes or renames a file is made
// of one target, one lookup and one pair of moves to and from a private
// name. Through the file-operation table, at each of an entry's steps, the
// cartridge is moved onto the entry's name, or onto the private name the
// step just made before that name's lookup, and the run ends there or goes
// on: the cartridge is never lost, a private name holds the digits the
// table's getrandom gave, and the next start-up names every private name
// left and removes none. The same on a file system without
// RENAME_EXCHANGE, without either rename flag, and without hard links too.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "tests/support/row_names.h"

namespace fs = std::filesystem;

namespace {

const char kCartridge[] = "the cartridge's own bytes";
const char kOld[] = "the old file at the name";
const char kNew[] = "the new file written";

std::string contents(const std::string &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> names_in(const std::string &dir) {
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (const dirent *e = readdir(d))
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

bool is_private(const std::string &name) { return name.find(".aside.") != std::string::npos; }

// What a file system lacks.
enum Lacks { kLacksNothing, kLacksExchange, kLacksFlags, kLacksLinks };
const char *const kLacksNames[] = {"every step", "no RENAME_EXCHANGE", "no rename flags", "no hard links"};

// What the user does at the step.
enum Move {
  kOntoName,     // the cartridge renamed onto the entry's name as the step starts
  kOntoPrivate,  // onto the private name the step has just made, before its lookup
};

// The injected table: counts the steps that act on a name, fails those the
// file system lacks, does the user's move at step `at`, then ends the run
// there (`end`) or lets it go on; getrandom gives 0x5eed000000000001, ...
struct Script {
  std::string dir, name, cart;
  Lacks lacks;
  Move move;
  int at, step;
  bool end, fired;
  uint64_t next_random;
};
Script g;

const PlatFileOps *sys() { return plat_system_file_ops(); }

std::string in_folder(int dir_fd, const char *name) {
  if (name[0] == '/' || dir_fd == AT_FDCWD) return name;
  char folder[PATH_MAX];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(dir_fd)).c_str(), folder, sizeof folder - 1);
  return n > 0 ? std::string(folder, (size_t)n) + "/" + name : name;
}

bool step_starts() {
  if (++g.step != g.at || g.fired) return false;
  if (g.move == kOntoName) {
    g.fired = true;
    if (rename(g.cart.c_str(), (g.dir + "/" + g.name).c_str()) != 0) _exit(90);
    if (g.end) _exit(0);
  }
  return true;
}

// After a step at `at` that made the private name `made`.
void step_made(bool ours, const std::string &made) {
  if (!ours || g.move != kOntoPrivate || g.fired || !is_private(made)) return;
  g.fired = true;
  if (rename(g.cart.c_str(), made.c_str()) != 0) _exit(91);
  if (g.end) _exit(0);
}

int s_openat(int dir_fd, const char *name, int flags, int mode) {
  const bool ours = step_starts();
  const int fd = sys()->openat(dir_fd, name, flags, mode);
  if (fd >= 0 && (flags & O_CREAT)) step_made(ours, in_folder(dir_fd, name));
  return fd;
}
int s_renameat(int from_dir, const char *from, int to_dir, const char *to, unsigned flags) {
  const bool ours = step_starts();
  if ((flags & RENAME_EXCHANGE && g.lacks >= kLacksExchange) || (flags && g.lacks >= kLacksFlags)) {
    errno = EINVAL;
    return -1;
  }
  const int r = sys()->renameat(from_dir, from, to_dir, to, flags);
  if (r == 0) step_made(ours, in_folder(to_dir, to));
  return r;
}
int s_unlinkat(int dir_fd, const char *name) {
  step_starts();
  return sys()->unlinkat(dir_fd, name);
}
int s_linkat(int from_dir, const char *from, int to_dir, const char *to) {
  const bool ours = step_starts();
  if (g.lacks >= kLacksLinks) {
    errno = EPERM;
    return -1;
  }
  const int r = sys()->linkat(from_dir, from, to_dir, to);
  if (r == 0) step_made(ours, in_folder(to_dir, to));
  return r;
}
ssize_t s_getrandom(void *buf, size_t count, unsigned) {
  if (count != sizeof g.next_random) return -1;
  memcpy(buf, &g.next_random, count);
  g.next_random++;
  return (ssize_t)count;
}

PlatFileOps scripted() {
  PlatFileOps ops = *sys();
  ops.openat = s_openat;
  ops.renameat = s_renameat;
  ops.unlinkat = s_unlinkat;
  ops.linkat = s_linkat;
  ops.getrandom = s_getrandom;
  return ops;
}

// The entries, each on `name` in the folder, the file there holding kOld.
enum Entry {
  kInPlace,       // an output written in place, its links followed
  kOwnName,       // an output that replaces its own name (PLAT_NO_FOLLOW)
  kAppending,     // an output opened to append
  kWholeOutput,   // a whole output (a picture)
  kRemoval,       // the removal of a file the run wrote
  kWriterCommit,  // a writer's commit
  kLock,          // the lock file
  kSweep,         // the sweep of a dead process's temporary
  kAbort,         // a writer's abort
};
struct EntryRow {
  Entry entry;
  const char *what;
};
const EntryRow kEntries[] = {
    {kInPlace, "in-place output"}, {kOwnName, "output of its own name"}, {kAppending, "appending open"},
    {kWholeOutput, "whole output"},  {kRemoval, "removal"},               {kWriterCommit, "writer's commit"},
    {kLock, "lock"},                 {kSweep, "sweep"},                   {kAbort, "abort"},
};

const char kSweptTemp[] = "out.bin.sram.999999999.4.tmp";  // of a process that no longer runs

// Sets the folder up for `e` (outside the table).
void prepare(Entry e, const std::string &dir, PlatFileMark *mark) {
  const std::string out = dir + "/out.bin";
  if (e == kRemoval) {
    char written[PLAT_PATH_CAP];
    bool marked = false;
    ASSERT_EQ(plat_write_output_file_marked(out.c_str(), "file", kOld, strlen(kOld), PLAT_MODE_DEFAULT, nullptr,
                                            PlatFileRule::made_up(), written, mark, &marked),
              PLAT_WRITE_OK);
    ASSERT_TRUE(marked);
    return;
  }
  std::ofstream(out, std::ios::binary) << kOld;
  if (e == kSweep) std::ofstream(dir + "/" + kSweptTemp, std::ios::binary) << kNew;
}

// Runs `e` through the installed table; what is left is judged afterwards.
void run_entry(Entry e, const std::string &dir, const PlatFileMark &mark) {
  const std::string out = dir + "/out.bin";
  const PlatFileRule rule = PlatFileRule::output("--out");
  char why[PLAT_REASON_CAP];
  int result = 0;
  switch (e) {
    case kInPlace:
    case kOwnName:
    case kAppending: {
      FILE *f = plat_fopen_output(out.c_str(), e == kAppending ? "a" : "w", {"test", "test output"}, rule, &result,
                                  why, sizeof why, e == kOwnName ? PLAT_NO_FOLLOW : 0);
      if (f) {
        fputs(kNew, f);
        fclose(f);
      }
      break;
    }
    case kWholeOutput: plat_write_whole_output(out.c_str(), kNew, strlen(kNew), why, sizeof why, rule); break;
    case kRemoval: {
      char aside[PLAT_PATH_CAP];
      plat_remove_marked(out.c_str(), &mark, nullptr, aside, rule);
      break;
    }
    case kWriterCommit: plat_write_file(out.c_str(), "sram", kNew, strlen(kNew), PLAT_MODE_DEFAULT, nullptr, rule); break;
    case kLock: {
      const int fd = plat_lock_take(out.c_str(), why, sizeof why);
      if (fd >= 0) plat_fd_close(fd);
      break;
    }
    case kSweep: {
      const char *const targets[] = {"out.bin", nullptr};
      plat_sweep_stale_temps(dir.c_str(), targets, nullptr);
      break;
    }
    case kAbort: {
      PlatFileWriter w;
      if (plat_writer_begin(&w, out.c_str(), "sram", PLAT_MODE_DEFAULT, rule) == PLAT_WRITE_OK) {
        plat_writer_write(&w, kNew, strlen(kNew));
        plat_writer_abort(&w);
      }
      break;
    }
  }
}

class FileMoves : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    base = std::string(BRELVAR_BINARY_DIR) + "/file_moves_test_" + std::to_string(getpid()) + "_" +
           std::to_string(GetParam());
    fs::remove_all(base);
  }
  void TearDown() override {
    plat_set_file_ops(nullptr);
    plat_roles_clear();
    fs::remove_all(base);
  }
  std::string base;
};

// The child's run of one case: its exit status (0 when the run went on to
// its end or ended at the step), and what it said on standard error.
int run_case(Entry e, const std::string &dir, Lacks lacks, Move move, int at, bool end, std::string *said,
             int *steps) {
  PlatFileMark mark = {};
  prepare(e, dir, &mark);
  const std::string err_path = dir + ".err";
  const pid_t pid = fork();
  if (pid == 0) {
    const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err_fd < 0 || dup2(err_fd, STDERR_FILENO) < 0) _exit(92);
    plat_roles_clear();
    if (plat_role_add(PLAT_ROLE_CARTRIDGE, (dir + "/c.sfc").c_str(), nullptr, 0) < 2) _exit(93);
    g = {dir, "out.bin", dir + "/c.sfc", lacks, move, at, 0, end, false, 0x5eed000000000001ull};
    if (e == kSweep && move == kOntoName) g.name = kSweptTemp;
    static PlatFileOps ops = scripted();
    plat_set_file_ops(&ops);
    run_entry(e, dir, mark);
    plat_set_file_ops(nullptr);
    // The number of steps the entry took, for the parent's loop.
    _exit(g.fired ? 0 : 100 + (g.step > 99 ? 99 : g.step));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  *said = contents(err_path);
  fs::remove(err_path);
  *steps = WIFEXITED(status) && WEXITSTATUS(status) >= 100 ? WEXITSTATUS(status) - 100 : -1;
  return WIFEXITED(status) ? (WEXITSTATUS(status) >= 100 ? 0 : WEXITSTATUS(status)) : 128 + WTERMSIG(status);
}

TEST_P(FileMoves, TheCartridgeMovedAtAnyStepOfAnyEntryIsNeverLost) {
  const Lacks lacks = (Lacks)GetParam();
  int cases = 0, fired = 0;
  for (const EntryRow &row : kEntries) {
    for (const Move move : {kOntoName, kOntoPrivate}) {
      for (const bool end : {true, false}) {
        for (int at = 1; at <= 12; at++) {
          const std::string dir = base + "/" + row_name(row.what) + "_" + std::to_string(move) + "_" +
                                  std::to_string(end) + "_" + std::to_string(at);
          fs::create_directories(dir);
          std::ofstream(dir + "/c.sfc", std::ios::binary) << kCartridge;
          SCOPED_TRACE(std::string(kLacksNames[lacks]) + ", " + row.what + (move == kOntoName ? ", onto the name" : ", onto the private name") +
                       (end ? ", ended there" : ", went on") + ", step " + std::to_string(at));
          std::string said;
          int steps = -1;
          ASSERT_EQ(run_case(row.entry, dir, lacks, move, at, end, &said, &steps), 0) << said;
          cases++;
          // The cartridge's bytes stand at some name of the folder.
          std::vector<std::string> holding, privates;
          for (const std::string &n : names_in(dir)) {
            if (contents(dir + "/" + n) == kCartridge) holding.push_back(n);
            if (is_private(n)) privates.push_back(n);
          }
          // Where the file system has no step that refuses to replace, a
          // file put in the placeholder's place, or at the name in the
          // instant before the plain rename, is replaced: the run says so.
          const bool told = said.find("took the last name of a file this run holds (it is the cartridge this run "
                                      "reads, last named 'c.sfc')") != std::string::npos;
          if (lacks >= kLacksFlags && told) {
            EXPECT_TRUE(holding.empty()) << said;
          } else {
            EXPECT_FALSE(holding.empty()) << said;
          }
          // A private name's digits are those the table's getrandom gave.
          for (const std::string &n : privates) {
            const std::string digits = n.substr(n.rfind(".aside.") + 7);
            EXPECT_EQ(digits.compare(0, 13, "5eed000000000"), 0) << n;
            EXPECT_EQ(digits.size(), 16u) << n;
          }
          // The next start-up that uses the folder names each private name
          // and removes none.
          // It is that run's cartridge again, wherever it stands.
          plat_roles_clear();
          if (!holding.empty()) {
            ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, (dir + "/" + holding[0]).c_str(), nullptr, 0), 2);
          }
          const char *const targets[] = {"out.bin", nullptr};
          testing::internal::CaptureStderr();
          testing::internal::CaptureStdout();
          plat_sweep_stale_temps(dir.c_str(), targets, "Test");
          testing::internal::GetCapturedStdout();
          const std::string next = testing::internal::GetCapturedStderr();
          for (const std::string &n : privates) {
            EXPECT_NE(next.find("[Files] '" + dir + "/" + n + "' holds the old or the new file of '" + dir + "/out.bin"),
                      std::string::npos)
                << next;
            EXPECT_TRUE(fs::exists(dir + "/" + n)) << n;
          }
          if (!holding.empty()) {
            EXPECT_EQ(contents(dir + "/" + holding[0]), kCartridge);
          }
          fs::remove_all(dir);
          if (steps >= 0 && steps < at) break;  // the entry took fewer steps than `at`: the next row
          if (steps < 0) fired++;
        }
      }
    }
  }
  EXPECT_GT(fired, (int)(sizeof kEntries / sizeof kEntries[0]));
  EXPECT_GT(cases, fired);
}

INSTANTIATE_TEST_SUITE_P(Lacking, FileMoves, ::testing::Values(kLacksNothing, kLacksExchange, kLacksFlags, kLacksLinks),
                         [](const ::testing::TestParamInfo<int> &info) { return row_name(kLacksNames[info.param]); });

}  // namespace

namespace {

class PrivateNames : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string(BRELVAR_BINARY_DIR) + "/private_names_test_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir + "/saves");
    plat_roles_clear();
  }
  void TearDown() override {
    plat_set_file_ops(nullptr);
    plat_roles_clear();
    fs::remove_all(dir);
  }
  std::string dir;
};

// A file an earlier run left at a private name of a file the start-up
// sweeps is named with its pattern's line and left where it is; a name
// that only looks like one (too few digits, not hexadecimal, another
// file's) is not named.
TEST_F(PrivateNames, OneAnEarlierRunLeftIsNamedAtStartUpAndKept) {
  const std::string save = dir + "/saves/save.srm";
  std::ofstream(save, std::ios::binary) << kOld;
  const std::string left = save + ".aside.0123456789abcdef";
  std::ofstream(left, std::ios::binary) << kCartridge;
  const std::vector<std::string> look_alikes = {save + ".aside.0123456789abcde", save + ".aside.0123456789abcdeg",
                                                dir + "/saves/other.srm.aside.0123456789abcdef"};
  for (const std::string &n : look_alikes) std::ofstream(n, std::ios::binary) << kCartridge;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  plat_sweep_target_temps(save.c_str(), "Save");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "[Files] '" + left + "' holds the old or the new file of '" + save +
                     "', left by an earlier run that ended while it replaced it; it is left there.\n");
  EXPECT_EQ(out, "");
  EXPECT_EQ(contents(left), kCartridge);
  for (const std::string &n : look_alikes) EXPECT_EQ(contents(n), kCartridge) << n;  // guard: never removed
}

// Where both rename flags are refused a writer puts its file in with a hard
// link and the temporary's removal; a run ended between the two leaves the
// temporary as a second link of the file at its target, which the sweep
// removes though that file has a role: the file keeps its name.
TEST_F(PrivateNames, TheSweepRemovesATemporaryThatIsASecondLinkOfItsTarget) {
  const std::string save = dir + "/saves/save.srm", temp = save + ".sram.999999999.3.tmp";
  std::ofstream(save, std::ios::binary) << kNew;
  ASSERT_EQ(link(save.c_str(), temp.c_str()), 0);
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, save.c_str(), nullptr, 0), 2);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat_sweep_target_temps(save.c_str(), "Save"), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Save] Removed stale temporary file '" + temp + "'\n");
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(contents(save), kNew);
  // A temporary that is a file of its own with that role stays (guard).
  std::ofstream(temp, std::ios::binary) << kNew;
  fs::remove(save);
  ASSERT_EQ(link(temp.c_str(), save.c_str()), 0);
  fs::remove(save);
  plat_roles_clear();
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, temp.c_str(), nullptr, 0), 2);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat_sweep_target_temps(save.c_str(), "Save"), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Kept '" + temp + "'"), std::string::npos);
  EXPECT_EQ(contents(temp), kNew);
}

// Linux removes no name on a condition of its file: the cartridge brought to
// a removal's private name after its lookup, by a process that read the
// folder, goes with it. The run says so, naming the file it still holds.
std::string g_cart_to_move;
int moving_unlinkat(int dir_fd, const char *name) {
  if (!g_cart_to_move.empty() && strstr(name, ".aside.")) {
    const std::string at = in_folder(dir_fd, name);
    if (rename(g_cart_to_move.c_str(), at.c_str()) != 0) return -1;
    g_cart_to_move.clear();
  }
  return sys()->unlinkat(dir_fd, name);
}

TEST_F(PrivateNames, AFileOfTheRunARemovalTookIsNamed) {
  const std::string out = dir + "/out.bin", cart = dir + "/c.sfc";
  std::ofstream(cart, std::ios::binary) << kCartridge;
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
  char written[PLAT_PATH_CAP], aside[PLAT_PATH_CAP];
  PlatFileMark mark;
  bool marked = false;
  ASSERT_EQ(plat_write_output_file_marked(out.c_str(), "file", kOld, strlen(kOld), PLAT_MODE_DEFAULT, nullptr,
                                          PlatFileRule::made_up(), written, &mark, &marked),
            PLAT_WRITE_OK);
  PlatFileOps ops = *sys();
  ops.unlinkat = moving_unlinkat;
  plat_set_file_ops(&ops);
  g_cart_to_move = cart;
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat_remove_marked(out.c_str(), &mark, nullptr, aside, PlatFileRule::made_up()), PLAT_MARKED_REMOVED);
  const std::string err = testing::internal::GetCapturedStderr();
  plat_set_file_ops(nullptr);
  EXPECT_TRUE(g_cart_to_move.empty()) << "the removal never removed a private name through the table";
  const std::string head = "[Files] The step at '" + out + ".aside.";
  ASSERT_EQ(err.compare(0, head.size(), head), 0) << err << "\n" << head;
  EXPECT_NE(err.find("' took the last name of a file this run holds (it is the cartridge this run reads, last named "
                     "'c.sfc'): its bytes stay only while the run holds it open.\n"),
            std::string::npos)
      << err;
}

// Without the random digits no private name is made: nothing is taken off
// its name, and the step fails with the reason.
ssize_t failing_getrandom(void *, size_t, unsigned) {
  errno = ENOSYS;
  return -1;
}

TEST_F(PrivateNames, NoPrivateNameWithoutRandomDigits) {
  const std::string out = dir + "/out.bin";
  std::ofstream(out, std::ios::binary) << kOld;
  PlatFileOps ops = *sys();
  ops.getrandom = failing_getrandom;
  plat_set_file_ops(&ops);
  int err = 0;
  EXPECT_EQ(plat_write_file(out.c_str(), "file", kNew, strlen(kNew), PLAT_MODE_DEFAULT, &err, PlatFileRule::made_up()),
            PLAT_WRITE_RENAME);
  EXPECT_EQ(err, ENOSYS);
  plat_set_file_ops(nullptr);
  EXPECT_EQ(contents(out), kOld);
  // The temporary that cannot be taken off its name stays there for the
  // sweep of a later run; no private name is made.
  for (const std::string &n : names_in(dir))
    EXPECT_TRUE(n == "out.bin" || n == "saves" || plat_temp_owner(n.c_str()) == (long)getpid()) << n;
}

}  // namespace

namespace {

// An output written in place (a tile list rewritten at each run) has no
// sweep of its folder: its open names what an earlier run left at its
// private name, and leaves it there.
TEST_F(PrivateNames, AnOutputsOpenNamesWhatAnEarlierRunLeftBesideIt) {
  const std::string out = dir + "/tiles.csv", left = out + ".aside.00000000deadbeef";
  std::ofstream(out, std::ios::binary) << kOld;
  std::ofstream(left, std::ios::binary) << kCartridge;
  testing::internal::CaptureStderr();
  char why[PLAT_REASON_CAP] = "";
  int result = 0;
  FILE *f = plat_fopen_output(out.c_str(), "w", {"HD", "tile list"}, PlatFileRule::made_up(), &result, why,
                              sizeof why, PLAT_NO_FOLLOW);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(f, nullptr) << why;
  fclose(f);
  EXPECT_EQ(err, "[Files] '" + left + "' holds the old or the new file of '" + out +
                     "', left by an earlier run that ended while it replaced it; it is left there.\n");
  EXPECT_EQ(contents(left), kCartridge);
  EXPECT_EQ(contents(out), "");
}

}  // namespace
