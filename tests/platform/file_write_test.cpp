// The durable writer: what it refuses, what it never follows, the mode the
// finished file gets, and the sweep of temporary files left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

class FileWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string(BRELVAR_BINARY_DIR) + "/file_write_test_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static void put(const std::string &p, const std::string &text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string get(const std::string &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  int write(const std::string &target, const std::string &text, unsigned mode = PLAT_MODE_DEFAULT) {
    return plat_write_file(target.c_str(), "file", text.data(), text.size(), mode, nullptr, PlatFileRule::made_up());
  }
  std::string dir;
};

int dead_pid(void) {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status;
  waitpid(pid, &status, 0);
  return (int)pid;
}

}  // namespace

TEST_F(FileWrite, RefusalsLeaveTheTargetAlone) {
  std::string ro = dir + "/ro", sub = dir + "/sub";
  put(ro, "old");
  chmod(ro.c_str(), 0444);
  fs::create_directories(sub);
  struct Case {
    std::string target;
    int result;
  };
  const Case cases[] = {
      {"", PLAT_WRITE_BAD_PATH},
      {std::string(PLAT_PATH_CAP, 'x'), PLAT_WRITE_BAD_PATH},
      {ro, PLAT_WRITE_READ_ONLY},
      {sub, PLAT_WRITE_NOT_REGULAR},
      {"/dev/null", PLAT_WRITE_NOT_REGULAR},
      {dir + "/no/such/folder/f", PLAT_WRITE_CREATE},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(write(c.target, "new"), c.result) << c.target.substr(0, 60);
    EXPECT_STRNE(plat_write_result_text(c.result), "");
  }
  EXPECT_EQ(get(ro), "old");
  EXPECT_TRUE(fs::is_directory(sub));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The reason every writer's failure line gives: what stands at the path
// when the write refused it as no regular file, else the result and the
// system's reason, an I/O error when the failed step left none.
TEST_F(FileWrite, TheFailureTextSaysWhatStandsThereElseTheReason) {
  const std::string sub = dir + "/sub", file = dir + "/file";
  fs::create_directories(sub);
  put(file, "x");
  struct Case {
    int result;
    std::string path;
    int sys_errno;
    const char *text;
  };
  const Case cases[] = {
      {PLAT_WRITE_NOT_REGULAR, sub, EISDIR, "it is a folder"},
      {PLAT_WRITE_NOT_REGULAR, "/dev/null", 0, "it is a character device, not a regular file"},
      {PLAT_WRITE_IO, file, ENOSPC, "write or flush failed: No space left on device"},
      {PLAT_WRITE_IO, file, 0, "write or flush failed: Input/output error"},
      {PLAT_WRITE_CREATE, dir + "/no/f", ENOENT, "cannot create a temporary file beside it: No such file or directory"},
      {PLAT_WRITE_RENAME, sub, EXDEV, "cannot replace the file: Invalid cross-device link"},
      // A file refused as read-only is named so, or its file system where
      // that is what is mounted read-only.
      {PLAT_WRITE_READ_ONLY, file, EACCES, "the file is read-only: Permission denied"},  // guard
      {PLAT_WRITE_READ_ONLY, file, EROFS, "its file system is mounted read-only: Read-only file system"},
  };
  for (const Case &c : cases) {
    char out[160];
    EXPECT_STREQ(plat_write_failure_text(c.result, c.path.c_str(), c.sys_errno, out, sizeof out), c.text) << c.text;
    EXPECT_STREQ(out, c.text);
  }
  char small[8];
  EXPECT_STREQ(plat_write_failure_text(PLAT_WRITE_IO, file.c_str(), EIO, small, sizeof small), "write o");
}

// Links planted at the temporary names the writer will try next are never
// followed: each is skipped for the next free name.
TEST_F(FileWrite, PlantedLinksAtTemporaryNamesAreSkipped) {
  std::string target = dir + "/t", victim = dir + "/victim";
  put(victim, "keep me");
  // Learn the counter, then plant links at the next few names.
  char probe[PLAT_PATH_CAP];
  int fd = plat_temp_create(target.c_str(), "file", probe, nullptr, PlatFileRule::made_up());
  ASSERT_GE(fd, 0);
  close(fd);
  unlink(probe);
  std::string name(probe);
  size_t dot = name.rfind('.', name.size() - 5);
  unsigned long next = strtoul(name.c_str() + dot + 1, nullptr, 10) + 1;
  std::string stem = name.substr(0, dot + 1);
  for (unsigned long n = next; n < next + 5; n++) {
    ASSERT_EQ(symlink(victim.c_str(), (stem + std::to_string(n) + ".tmp").c_str()), 0);
  }
  EXPECT_EQ(write(target, "new"), PLAT_WRITE_OK);
  EXPECT_EQ(get(victim), "keep me");
  EXPECT_EQ(get(target), "new");
}

TEST_F(FileWrite, ModeOfNewAndExistingTargets) {
  std::string fresh = dir + "/fresh", kept = dir + "/kept", priv = dir + "/private";
  mode_t mask = umask(022);
  ASSERT_EQ(write(fresh, "a"), PLAT_WRITE_OK);
  put(kept, "b");
  chmod(kept.c_str(), 0604);
  ASSERT_EQ(write(kept, "c"), PLAT_WRITE_OK);
  ASSERT_EQ(write(priv, "d", 0600), PLAT_WRITE_OK);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(get(kept), "c");
  ASSERT_EQ(stat(priv.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileWrite, ChainOfLinksIsFollowedAndALoopRefused) {
  std::string real = dir + "/real", a = dir + "/a", b = dir + "/b";
  put(real, "old");
  ASSERT_EQ(symlink("real", b.c_str()), 0);
  ASSERT_EQ(symlink(b.c_str(), a.c_str()), 0);
  ASSERT_EQ(write(a, "new"), PLAT_WRITE_OK);
  EXPECT_EQ(get(real), "new");
  EXPECT_TRUE(fs::is_symlink(a));
  EXPECT_TRUE(fs::is_symlink(b));
  std::string l1 = dir + "/l1", l2 = dir + "/l2";
  ASSERT_EQ(symlink("l2", l1.c_str()), 0);
  ASSERT_EQ(symlink("l1", l2.c_str()), 0);
  EXPECT_EQ(write(l1, "x"), PLAT_WRITE_BAD_PATH);
}

// Standard output or error `stream` stands open on `fd` while `body` runs
// (and nothing of the test is printed), then on what it stood on before.
template <class Body>
void with_stream_on(int stream, int fd, Body body) {
  fflush(stdout);
  fflush(stderr);
  const int saved = dup(stream);
  ASSERT_GE(saved, 0);
  ASSERT_EQ(dup2(fd, stream), stream);
  body();
  fflush(stdout);
  fflush(stderr);
  dup2(saved, stream);
  close(saved);
}

// The file standing open as standard output or error (the run's log) is
// never replaced, by whatever name or link it is reached: the writer
// refuses it with a result that names the stream, and the log keeps its
// file and its bytes. A name that leads to a pipe there is no regular file.
TEST_F(FileWrite, TheFileStandingOpenAsAStandardStreamIsNeverReplaced) {
  const std::string log = dir + "/log", soft = dir + "/soft", hard = dir + "/hard";
  put(log, "the log's lines\n");
  ASSERT_EQ(symlink("log", soft.c_str()), 0);
  ASSERT_EQ(link(log.c_str(), hard.c_str()), 0);
  struct stat before;
  ASSERT_EQ(stat(log.c_str(), &before), 0);
  for (int stream : {1, 2}) {
    const std::string n = std::to_string(stream);
    const std::string names[] = {"/proc/self/fd/" + n, stream == 1 ? "/dev/stdout" : "/dev/stderr", log, soft, hard};
    const int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int results[5], marked_results[5];
    with_stream_on(stream, fd, [&] {
      for (int i = 0; i < 5; i++) {
        results[i] = write(names[i], "replaced");
        char written[PLAT_PATH_CAP];
        PlatFileMark mark;
        bool marked = true;
        int err = 0;
        marked_results[i] = plat_write_output_file_marked(names[i].c_str(), "file", "x", 1, PLAT_MODE_DEFAULT, &err,
                                                          PlatFileRule::made_up(), written, &mark, &marked);
      }
    });
    close(fd);
    const int expected = stream == 1 ? PLAT_WRITE_ON_STDOUT : PLAT_WRITE_ON_STDERR;
    const char *text = stream == 1 ? "it is the file standing open as standard output"
                                   : "it is the file standing open as standard error";
    for (int i = 0; i < 5; i++) {
      EXPECT_EQ(results[i], expected) << names[i];
      EXPECT_EQ(marked_results[i], expected) << names[i];
    }
    char out[160];
    EXPECT_STREQ(plat_write_failure_text(expected, log.c_str(), 0, out, sizeof out), text);
    EXPECT_STREQ(plat_write_refused_kind(expected, log.c_str()), text);
    EXPECT_STREQ(plat_role_text(stream), text);
  }
  struct stat after;
  ASSERT_EQ(stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(get(log), "the log's lines\n");
  EXPECT_TRUE(fs::is_symlink(soft));
  size_t files = 0;
  for (const auto &e : fs::directory_iterator(dir)) files += fs::is_regular_file(e.symlink_status()) ? 1 : 0;
  EXPECT_EQ(files, 2u) << "a temporary file was left";  // the log and its hard link

  // Standard error a pipe: its /proc/self/fd name leads to no file at all.
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  int result = 0;
  with_stream_on(2, p[1], [&] { result = write("/proc/self/fd/2", "x"); });
  char out[160];
  std::string why;
  with_stream_on(2, p[1], [&] { why = plat_write_failure_text(result, "/proc/self/fd/2", 0, out, sizeof out); });
  close(p[0]);
  close(p[1]);
  EXPECT_EQ(result, PLAT_WRITE_NOT_REGULAR);
  EXPECT_EQ(why, "it is a named pipe (FIFO), not a regular file");
  // A regular file that is no standard stream's is written as ever.
  EXPECT_EQ(plat_file_role({.fd = -1, .look = PLAT_LOOK_STD_ONLY}, nullptr), PLAT_ROLE_NONE);
  const int other = open(log.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(plat_file_role({.fd = other, .look = PLAT_LOOK_STD_ONLY}, nullptr), PLAT_ROLE_NONE);
  close(other);
  EXPECT_EQ(write(log, "new"), PLAT_WRITE_OK);
}

// The table's own unlink and rename never take the log off its name, by
// either of its names: the name removed, the name a rename would replace
// and the name a rename would move it off are refused with the log's
// reason. A symbolic link to it, and every other file, are removed and
// replaced as ever; so is the log once no stream stands open on it.
TEST_F(FileWrite, TheTableNeverRemovesOrReplacesTheFileStandingOpenAsAStandardStream) {
  const std::string log = dir + "/log", hard = dir + "/hard", soft = dir + "/soft", other = dir + "/other",
                    moved = dir + "/moved";
  const PlatFileOps *ops = plat_system_file_ops();
  for (int stream : {1, 2}) {
    SCOPED_TRACE(stream);
    fs::remove_all(dir);
    fs::create_directories(dir);
    put(log, "the log's lines\n");
    ASSERT_EQ(link(log.c_str(), hard.c_str()), 0);
    ASSERT_EQ(symlink("log", soft.c_str()), 0);
    struct stat before;
    ASSERT_EQ(stat(log.c_str(), &before), 0);
    const int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct Step {
      const char *what;
      std::function<int()> call;
      bool refused;
    };
    const Step steps[] = {
        {"unlink of the log", [&] { return ops->unlink(log.c_str()); }, true},
        {"unlink of its hard link", [&] { return ops->unlink(hard.c_str()); }, true},
        {"rename over the log", [&] { return ops->rename(other.c_str(), log.c_str()); }, true},
        {"rename over its hard link", [&] { return ops->rename(other.c_str(), hard.c_str()); }, true},
        {"rename of the log", [&] { return ops->rename(log.c_str(), moved.c_str()); }, true},
        {"rename of its hard link", [&] { return ops->rename(hard.c_str(), moved.c_str()); }, true},
        {"rename over a link to it", [&] { return ops->rename(other.c_str(), soft.c_str()); }, false},
        {"unlink of another file", [&] { return ops->unlink(soft.c_str()); }, false},
    };
    std::vector<int> results, errors;
    std::string reason;
    with_stream_on(stream, fd, [&] {
      for (const Step &step : steps) {
        put(other, "another file\n");
        errno = 0;
        results.push_back(step.call());
        errors.push_back(errno);
      }
      reason = plat_file_op_error_text(EBUSY, hard.c_str());
    });
    for (size_t i = 0; i < std::size(steps); i++) {
      EXPECT_EQ(results[i], steps[i].refused ? -1 : 0) << steps[i].what;
      if (steps[i].refused) {
        EXPECT_EQ(errors[i], EBUSY) << steps[i].what;
      }
    }
    EXPECT_EQ(reason, plat_role_text(stream));
    EXPECT_EQ(reason, stream == 1 ? "it is the file standing open as standard output"
                                  : "it is the file standing open as standard error");
    // The log is where it was, whole, under both names; the link's name
    // now holds the other file, which a later step removed.
    struct stat after;
    ASSERT_EQ(stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(get(log), "the log's lines\n");
    EXPECT_FALSE(fs::exists(moved));
    EXPECT_FALSE(fs::exists(fs::symlink_status(soft)));
    // Once no stream stands open on it, it is a file like any other.
    EXPECT_EQ(ops->unlink(hard.c_str()), 0);
    EXPECT_EQ(ops->rename(other.c_str(), log.c_str()), 0);
    EXPECT_EQ(get(log), "another file\n");
    close(fd);
  }
  EXPECT_EQ(plat_file_op_error_text(EBUSY, log.c_str()), std::string(strerror(EBUSY)));
  EXPECT_EQ(plat_file_op_error_text(ENOENT, log.c_str()), std::string(strerror(ENOENT)));
}

// Both standard streams on the one file (`> log 2>&1`): a refusal names the
// stream whose descriptor the path goes through, and both for the file's
// own name or a link to it.
TEST_F(FileWrite, WhereBothStreamsStandOnTheLogTheReasonNamesTheStreamThePathNames) {
  const std::string log = dir + "/log", soft = dir + "/soft", fd_link = dir + "/err_link";
  put(log, "the log's lines\n");
  ASSERT_EQ(symlink("log", soft.c_str()), 0);
  ASSERT_EQ(symlink("/dev/stderr", fd_link.c_str()), 0);
  const std::string both = "it is the file standing open as standard output and standard error";
  const struct {
    std::string path;
    std::string reason;
  } rows[] = {
      {"/dev/stderr", "it is the file standing open as standard error"},
      {"/dev/stdout", "it is the file standing open as standard output"},
      {"/proc/self/fd/2", "it is the file standing open as standard error"},
      {"/dev/fd/1", "it is the file standing open as standard output"},
      {"/proc/" + std::to_string(getpid()) + "/fd/2", "it is the file standing open as standard error"},
      {fd_link, "it is the file standing open as standard error"},
      {log, both},
      {soft, both},
  };
  const int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::vector<std::string> reasons;
  std::vector<int> results;
  with_stream_on(1, fd, [&] {
    with_stream_on(2, fd, [&] {
      for (const auto &row : rows) {
        const int r = write(row.path, "replaced");
        char out[160];
        results.push_back(r);
        reasons.push_back(plat_write_failure_text(r, row.path.c_str(), 0, out, sizeof out));
      }
    });
  });
  close(fd);
  for (size_t i = 0; i < std::size(rows); i++) {
    EXPECT_TRUE(results[i] == PLAT_WRITE_ON_STDOUT || results[i] == PLAT_WRITE_ON_STDERR) << rows[i].path;
    EXPECT_EQ(reasons[i], rows[i].reason) << rows[i].path;
  }
  EXPECT_EQ(results[0], PLAT_WRITE_ON_STDERR);
  EXPECT_EQ(get(log), "the log's lines\n");
}

TEST_F(FileWrite, SweepKnowsEveryTemporaryNameOfTheProgram) {
  std::string d = std::to_string(dead_pid()), self = std::to_string(getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"zolt_native.cfg.settings." + d + ".4.tmp", true},
      {"state.sltr.state." + d + ".2.tmp", true},
      {"save.srm.sram." + d + ".1.tmp", true},
      {"report.json.file." + d + ".9.tmp", true},
      // A state written into a save's capture file, and the older form of
      // that (the capture file with ".tmp" added).
      {"slot_1.sav.capture." + d + ".3.tmp.state." + d + ".5.tmp", true},
      {"slot_1.sav.capture." + d + ".3.tmp.tmp", true},
      {"zolt_native.cfg.settings." + self + ".4.tmp", false},
      {"slot_1.sav.capture." + d + ".3.tmp.tmp.tmp", false},
      {"notes.tmp.tmp", false},
      {"zolt_native.cfg.tmp", false},
      // A user's own files that happen to end in ".<word>.<number>.<number>.tmp":
      // what they were made for is no file the program writes there.
      {"thesis.file.31337.2.tmp", false},
      {"budget.2024.file.123456.7.tmp", false},
      {"notes.state.4242.1.tmp", false},
      {"photo.load.9999.3.tmp", false},
      {"report.publish.77777.1.tmp", false},
      {"draft.settings.55555.2.tmp", false},
      {"mix.capture.88888.4.tmp", false},
      {"thesis.file.31337.2.tmp.tmp", false},
      // A target's name followed by more is another file's name.
      {"save.srm.notes.state." + d + ".1.tmp", false},
      {"slot_1.sav.bak.publish." + d + ".1.tmp", false},
      {"old_save.srm.sram." + d + ".1.tmp", false},
      {"slot_1.sav.capture." + d + ".3.tmp.thesis.file." + d + ".4.tmp", false},
  };
  const char *const targets[] = {"zolt_native.cfg", "state.sltr", "save.srm", "report.json", "slot_1.sav", nullptr};
  for (const Case &c : cases) put(dir + "/" + c.name, "x");
  EXPECT_EQ(plat_sweep_stale_temps(dir.c_str(), targets, nullptr), 6);
  for (const Case &c : cases) EXPECT_EQ(fs::exists(dir + "/" + c.name), !c.removed) << c.name;

  // Only the files of the targets named go.
  put(dir + "/a.cfg.settings." + d + ".1.tmp", "x");
  put(dir + "/b.cfg.settings." + d + ".1.tmp", "x");
  const char *const a_only[] = {"a.cfg", nullptr};
  EXPECT_EQ(plat_sweep_stale_temps(dir.c_str(), a_only, nullptr), 1);
  EXPECT_TRUE(fs::exists(dir + "/b.cfg.settings." + d + ".1.tmp"));
  // No list, nothing swept.
  EXPECT_EQ(plat_sweep_stale_temps(dir.c_str(), nullptr, nullptr), 0);

  // The sweep of one target's temporaries (the settings file, say) takes
  // only those of that file.
  const std::string cfg = dir + "/zolt_native.cfg";
  put(dir + "/zolt_native.cfg.settings." + d + ".1.tmp", "x");
  put(dir + "/zolt_native.cfg.notes.state." + d + ".1.tmp", "x");
  EXPECT_EQ(plat_sweep_target_temps(cfg.c_str(), nullptr), 1);
  EXPECT_FALSE(fs::exists(dir + "/zolt_native.cfg.settings." + d + ".1.tmp"));
  EXPECT_TRUE(fs::exists(dir + "/zolt_native.cfg.notes.state." + d + ".1.tmp"));
}

// A writer of a kept file never writes over a file of another role: it is
// refused at begin, and at the commit's rename when the file came to the
// name after begin; the file keeps its bytes and no temporary is left. A
// writer of a name the run makes up leaves it alone too; the kept file's own
// role writes.
TEST_F(FileWrite, AKeptFilesWriterLeavesAFileOfAnotherRoleAlone) {
  plat_roles_clear();
  const std::string cart = dir + "/game.sfc", save = dir + "/save.srm", late = dir + "/late.sav";
  put(cart, "rom");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, save.c_str(), nullptr, 0), 2);
  EXPECT_EQ(plat_write_file(cart.c_str(), "sram", "new", 3, PLAT_MODE_DEFAULT, nullptr,
                            PlatFileRule::kept_battery()),
            PLAT_WRITE_HAS_ROLE);
  EXPECT_STREQ(plat_write_refused_kind(PLAT_WRITE_HAS_ROLE, cart.c_str()), "it is the cartridge this run reads");
  char why[160];
  EXPECT_STREQ(plat_write_failure_text(PLAT_WRITE_HAS_ROLE, cart.c_str(), 0, why, sizeof why),
               "it is the cartridge this run reads");
  EXPECT_EQ(get(cart), "rom");
  // Through a link at the save's name, too.
  ASSERT_EQ(symlink("game.sfc", (dir + "/link.srm").c_str()), 0);
  EXPECT_EQ(plat_write_file((dir + "/link.srm").c_str(), "sram", "new", 3, PLAT_MODE_DEFAULT, nullptr,
                            PlatFileRule::kept_battery()),
            PLAT_WRITE_HAS_ROLE);
  EXPECT_EQ(get(cart), "rom");
  // Its own file is written.
  EXPECT_EQ(plat_write_file(save.c_str(), "sram", "new", 3, PLAT_MODE_DEFAULT, nullptr,
                            PlatFileRule::kept_battery()),
            PLAT_WRITE_OK);
  EXPECT_EQ(get(save), "new");

  // A role that comes to the name between begin and the commit.
  PlatFileWriter w;
  ASSERT_EQ(plat_writer_begin(&w, late.c_str(), "publish", 0600, PlatFileRule::kept_saves()), PLAT_WRITE_OK);
  ASSERT_EQ(plat_writer_write(&w, "new", 3), PLAT_WRITE_OK);
  ASSERT_EQ(plat_writer_finish(&w), PLAT_WRITE_OK);
  put(late, "script");
  ASSERT_GE(plat_role_add(PLAT_ROLE_SCRIPT, late.c_str(), nullptr, 0), 2);
  EXPECT_EQ(plat_writer_commit(&w), PLAT_WRITE_HAS_ROLE);
  EXPECT_STREQ(plat_write_refused_kind(PLAT_WRITE_HAS_ROLE, late.c_str()), "it is the input script this run reads");
  EXPECT_EQ(get(late), "script");
  int files = 0;
  for (const auto &e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) files++;
  EXPECT_EQ(files, 0) << "a temporary was left";
  // A writer of a name the run makes up leaves it alone too.
  EXPECT_EQ(write(late, "out"), PLAT_WRITE_HAS_ROLE);
  EXPECT_EQ(get(late), "script");
  plat_roles_clear();
}

// An output written whole asks the outputs' lookup itself: a file of another
// role at its name (by a link too) stays, its own row is passed over, and a
// role that comes to the name before the rename still keeps the file.
TEST_F(FileWrite, AnOutputsWriterLeavesAFileOfAnotherRoleAlone) {
  plat_roles_clear();
  const std::string cart = dir + "/game.sfc", out = dir + "/m.json", late = dir + "/late.json";
  put(cart, "rom");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, out.c_str(), "ORVIK_TIER2_MANIFEST", 0), 2);
  char why[160];
  for (const PlatFileRule rule : {PlatFileRule::output("ORVIK_TIER2_MANIFEST"), PlatFileRule::made_up()}) {
    EXPECT_EQ(plat_write_file(cart.c_str(), "file", "new", 3, PLAT_MODE_DEFAULT, nullptr, rule),
              PLAT_WRITE_HAS_ROLE);
    EXPECT_STREQ(plat_write_failure_text(PLAT_WRITE_HAS_ROLE, cart.c_str(), 0, why, sizeof why),
                 "it is the cartridge this run reads");
  }
  ASSERT_EQ(symlink("game.sfc", (dir + "/link.json").c_str()), 0);
  EXPECT_EQ(plat_write_file((dir + "/link.json").c_str(), "file", "new", 3, PLAT_MODE_DEFAULT, nullptr,
                                   PlatFileRule::made_up()),
            PLAT_WRITE_HAS_ROLE);
  char written[PLAT_PATH_CAP];
  PlatFileMark mark;
  bool marked = true;
  EXPECT_EQ(plat_write_output_file_marked(cart.c_str(), "file", "new", 3, PLAT_MODE_DEFAULT, nullptr,
                                          PlatFileRule::output("--online-code-file"), written, &mark, &marked),
            PLAT_WRITE_HAS_ROLE);
  EXPECT_FALSE(marked);
  EXPECT_EQ(get(cart), "rom");
  // Its own name is written; another output's name is not.
  EXPECT_EQ(plat_write_file(out.c_str(), "file", "{}", 2, PLAT_MODE_DEFAULT, nullptr,
                                   PlatFileRule::output("ORVIK_TIER2_MANIFEST")),
            PLAT_WRITE_OK);
  EXPECT_EQ(get(out), "{}");
  EXPECT_EQ(plat_write_file(out.c_str(), "file", "x", 1, PLAT_MODE_DEFAULT, nullptr,
                                   PlatFileRule::output("--online-code-file")),
            PLAT_WRITE_HAS_ROLE);
  EXPECT_EQ(get(out), "{}");
  // Guard: the writer with no rule asks only about the log.
  EXPECT_EQ(write(late, "out"), PLAT_WRITE_OK);
  EXPECT_EQ(get(late), "out");
  int files = 0;
  for (const auto &e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) files++;
  EXPECT_EQ(files, 0) << "a temporary was left";
  plat_roles_clear();
}

// The sweep leaves a file with a role in this run where it is, however much
// its name looks like a dead process's temporary, and says so.
TEST_F(FileWrite, TheSweepKeepsAFileOfTheRunNamedAsAStaleTemporary) {
  plat_roles_clear();
  const std::string d = std::to_string(dead_pid());
  const std::string cart = dir + "/s.bmp.file." + d + ".1.tmp", stale = dir + "/s.bmp.file." + d + ".2.tmp";
  put(cart, "rom");
  put(stale, "x");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(plat_sweep_target_temps((dir + "/s.bmp").c_str(), "Screenshot"), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(get(cart), "rom");
  EXPECT_FALSE(fs::exists(stale));
  const std::string kept =
      "[Screenshot] Kept '" + cart + "', named as a stale temporary file: it is the cartridge this run reads\n";
  EXPECT_NE(err.find(kept), std::string::npos) << err;
  EXPECT_NE(out.find("[Screenshot] Removed stale temporary file '" + stale + "'\n"), std::string::npos) << out;
  plat_roles_clear();
}

// A file merely read (a mod's file) that is named as a stale temporary stays
// where it was read; another name of its file, and a new file that took its
// name, are not the file read and go.
TEST_F(FileWrite, TheSweepKeepsAFileReadWhereItWasRead) {
  plat_roles_clear();
  const std::string d = std::to_string(dead_pid());
  const auto temp = [&](int n) { return dir + "/s.bmp.file." + d + "." + std::to_string(n) + ".tmp"; };
  const std::string read = temp(1), other_name = temp(2), replaced = temp(3);
  put(read, "art");
  put(replaced, "old");
  ASSERT_GE(plat_role_add(PLAT_ROLE_READ, read.c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_READ, replaced.c_str(), nullptr, 0), 2);
  ASSERT_EQ(link(read.c_str(), other_name.c_str()), 0);
  // A new file put at the name of a file read (made while the old one still
  // stood, so it is another file).
  put(dir + "/new", "new");
  ASSERT_EQ(rename((dir + "/new").c_str(), replaced.c_str()), 0);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(plat_sweep_target_temps((dir + "/s.bmp").c_str(), "Screenshot"), 2);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(get(read), "art");
  EXPECT_FALSE(fs::exists(other_name));
  EXPECT_FALSE(fs::exists(replaced));
  EXPECT_NE(
      err.find("[Screenshot] Kept '" + read + "', named as a stale temporary file: it is a file this run reads\n"),
      std::string::npos)
      << err;
  plat_roles_clear();
}

// A file merely read by a symbolic link in another folder (an HD pack's tile
// linked to its picture) whose picture is named as a stale temporary stays:
// the sweep takes it off the name the link leads to, and the file read is
// still the one the link gave until then.
TEST_F(FileWrite, TheSweepKeepsAFileReadThroughALinkWhereItWasRead) {  // guard
  plat_roles_clear();
  const std::string d = std::to_string(dead_pid());
  const std::string picture = dir + "/s.bmp.file." + d + ".1.tmp", pack = dir + "/pack";
  put(picture, "art");
  fs::create_directories(pack);
  ASSERT_EQ(symlink(("../s.bmp.file." + d + ".1.tmp").c_str(), (pack + "/t.bmp").c_str()), 0);
  ASSERT_GE(plat_role_add(PLAT_ROLE_READ, (pack + "/t.bmp").c_str(), nullptr, 0), 2);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(plat_sweep_target_temps((dir + "/s.bmp").c_str(), "Screenshot"), 0);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(get(picture), "art");
  EXPECT_NE(
      err.find("[Screenshot] Kept '" + picture + "', named as a stale temporary file: it is a file this run reads\n"),
      std::string::npos)
      << err;
  plat_roles_clear();
}
