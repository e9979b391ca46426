// What the platform's file entries take from the layers above: a reader
// opens nothing for writing whatever flags it is given; a temporary's
// removal takes only a temporary of this process; the lock file is neither
// made nor opened over a file of another role.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

class FileEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string(BRELVAR_BINARY_DIR) + "/file_entries_test_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    plat_roles_clear();
  }
  void TearDown() override {
    plat_set_file_ops(nullptr);
    plat_roles_clear();
    fs::remove_all(dir);
  }
  std::string at(const char *name) const { return dir + "/" + name; }
  static std::string text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string dir;
};

int g_opens = 0;
int counting_open(const char *path, int flags, int mode) {
  g_opens++;
  return plat_system_file_ops()->open(path, flags, mode);
}

// Every flag that writes, makes, cuts or appends (and the others the reader
// has no use for) is refused before the system is asked: the file keeps its
// bytes and its mode, a missing name is not made. The flags that write
// nothing open as before (guards: they pass on the old code too).
TEST_F(FileEntries, AReaderTakesNoFlagThatWrites) {
  const std::string file = at("game.sfc"), missing = at("new.sfc");
  std::ofstream(file) << "cartridge bytes";
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  PlatFileOps ops = *plat_system_file_ops();
  ops.open = counting_open;
  plat_set_file_ops(&ops);
  struct Row {
    const char *name;
    int flags;
  };
  const Row refused[] = {
      {"O_WRONLY", O_WRONLY},
      {"O_RDWR", O_RDWR},
      {"O_TRUNC", O_TRUNC},
      {"O_WRONLY | O_TRUNC", O_WRONLY | O_TRUNC},
      {"O_CREAT", O_CREAT},
      {"O_WRONLY | O_TRUNC | O_CREAT", O_WRONLY | O_TRUNC | O_CREAT},
      {"O_CREAT | O_EXCL", O_CREAT | O_EXCL},
      {"O_EXCL", O_EXCL},
      {"O_APPEND", O_APPEND},
      {"O_RDWR | O_APPEND", O_RDWR | O_APPEND},
      {"O_TMPFILE", O_TMPFILE},
      {"O_SYNC", O_SYNC},
      {"O_DSYNC", O_DSYNC},
      {"O_DIRECT", O_DIRECT},
      {"O_PATH", O_PATH},
      {"O_ASYNC", O_ASYNC},
      {"O_NOFOLLOW | O_TRUNC", O_NOFOLLOW | O_TRUNC},
  };
  for (const Row &r : refused) {
    for (const std::string &path : {file, missing}) {
      g_opens = 0;
      errno = 0;
      char why[PLAT_REASON_CAP] = "";
      const int fd = plat_open_input(path.c_str(), r.flags, why, sizeof why);
      EXPECT_EQ(fd, PLAT_OPEN_FAILED) << r.name << " " << path;
      if (fd >= 0) close(fd);
      EXPECT_EQ(errno, EINVAL) << r.name << " " << path;
      EXPECT_STREQ(why, "Invalid argument") << r.name << " " << path;
      EXPECT_EQ(g_opens, 0) << r.name << ": the system was asked";
    }
    EXPECT_EQ(text(file), "cartridge bytes") << r.name;
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << r.name;
    EXPECT_FALSE(fs::exists(missing)) << r.name << " made a file";
    fs::remove(missing);
  }
  // Guards.
  for (const Row &r : {Row{"0", 0}, Row{"O_NOFOLLOW", O_NOFOLLOW}, Row{"O_NOCTTY", O_NOCTTY},
                       Row{"O_NOATIME", O_NOATIME}, Row{"O_NOFOLLOW | O_NOCTTY", O_NOFOLLOW | O_NOCTTY}}) {
    g_opens = 0;
    const int fd = plat_open_input(file.c_str(), r.flags, nullptr, 0);
    EXPECT_GE(fd, 0) << r.name;
    if (fd >= 0) close(fd);
    EXPECT_EQ(g_opens, 1) << r.name;
  }
  // O_DIRECTORY is passed on: a regular file is no folder (guard).
  EXPECT_EQ(plat_open_input(file.c_str(), O_DIRECTORY, nullptr, 0), PLAT_OPEN_FAILED);
  EXPECT_EQ(errno, ENOTDIR);
  // A stream opens for reading only (guard).
  for (const char *mode : {"w", "wb", "a", "r+", "w+"}) {
    int result = 0;
    EXPECT_EQ(plat_fopen_input(file.c_str(), mode, &result, nullptr, 0), nullptr) << mode;
    EXPECT_EQ(result, PLAT_OPEN_FAILED) << mode;
  }
  EXPECT_EQ(text(file), "cartridge bytes");
}

// Only a temporary this process made is removed: the target it was made
// for, another process's temporary and a name that merely ends like one
// stay.
TEST_F(FileEntries, ATemporarysRemovalTakesOnlyATemporaryOfThisProcess) {
  const std::string target = at("slot1.sav");
  std::ofstream(target) << "slot";
  char temp[PLAT_PATH_CAP];
  int err = 0;
  const int fd = plat_temp_create(target.c_str(), "capture", temp, &err, PlatFileRule::kept_saves());
  ASSERT_GE(fd, 0) << strerror(err);
  plat_fd_close(fd);
  const std::string other = target + ".capture.1.7.tmp";  // pid 1: never this test
  std::ofstream(other) << "other";
  const std::string look_alike = at("slot1.sav.capture.tmp");
  std::ofstream(look_alike) << "look-alike";
  for (const std::string &kept : {target, other, look_alike, at("missing.sav")}) {
    errno = 0;
    EXPECT_EQ(plat_temp_remove(kept.c_str()), -1) << kept;
    EXPECT_EQ(errno, EINVAL) << kept;
  }
  EXPECT_EQ(plat_temp_remove(nullptr), -1);
  EXPECT_EQ(text(target), "slot");
  EXPECT_EQ(text(other), "other");
  EXPECT_EQ(text(look_alike), "look-alike");
  EXPECT_EQ(plat_temp_remove(temp), 0);
  EXPECT_FALSE(fs::exists(temp));
}

// A temporary is made for its target under that target's rule: none for a
// target that is a file of another role (through a link too), none under a
// rule with nothing in it or the temporary's own; the save folder's own
// file gets one.
TEST_F(FileEntries, ATemporaryIsMadeOnlyUnderItsTargetsRule) {
  const std::string cart = at("c.sfc"), link = at("slot1.sav"), own = at("slot2.sav");
  std::ofstream(cart) << "cartridge bytes";
  ASSERT_EQ(symlink("c.sfc", link.c_str()), 0);
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_SLOT, own.c_str(), nullptr, 0), 2);
  struct Case {
    const char *name;
    const std::string &target;
    PlatFileRule rule;
    int result;
    const char *reason;  // of PLAT_WRITE_HAS_ROLE
  };
  const Case cases[] = {
      {"the cartridge", cart, PlatFileRule::kept_saves(), PLAT_WRITE_HAS_ROLE, "it is the cartridge this run reads"},
      {"a link to the cartridge", link, PlatFileRule::kept_saves(), PLAT_WRITE_HAS_ROLE,
       "it is the cartridge this run reads"},
      {"a slot under the battery save's rule", own, PlatFileRule::kept_battery(), PLAT_WRITE_HAS_ROLE,
       "it is a save slot this run keeps"},
      {"an output with no option", own, PlatFileRule::output(nullptr), PLAT_WRITE_NO_RULE, ""},
      {"the temporary's own rule", own, PlatFileRule::temporary(), PLAT_WRITE_NO_RULE, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    char temp[PLAT_PATH_CAP] = "x";
    int err = 0;
    EXPECT_EQ(plat_temp_create(c.target.c_str(), "capture", temp, &err, c.rule), c.result);
    EXPECT_STREQ(temp, "");
    if (c.result == PLAT_WRITE_HAS_ROLE) {
      EXPECT_STREQ(plat_write_refused_kind(PLAT_WRITE_HAS_ROLE, c.target.c_str()), c.reason);
    }
  }
  char temp[PLAT_PATH_CAP];
  int err = 0;
  const int fd = plat_temp_create(own.c_str(), "capture", temp, &err, PlatFileRule::kept_saves());
  ASSERT_GE(fd, 0) << strerror(err);
  plat_fd_close(fd);
  EXPECT_EQ(plat_temp_remove(temp), 0);
  EXPECT_EQ(text(cart), "cartridge bytes");
  size_t names = 0;
  for (const auto &e : fs::directory_iterator(dir)) names += e.path() != cart && e.path() != link;
  EXPECT_EQ(names, 0u) << "a temporary was left";
}

// The lock file is made when missing and kept; a second taker finds it
// held. A name that is a file of another role in the run, or an output
// named and not made yet, is neither opened nor made, with the role's
// reason.
TEST_F(FileEntries, TheLockFileIsNeverMadeOrOpenedOverAFileOfAnotherRole) {
  char why[PLAT_REASON_CAP] = "";
  const std::string lock = at("save.srm.lock");
  const int fd = plat_lock_take(lock.c_str(), why, sizeof why);
  ASSERT_GE(fd, 0) << why;
  EXPECT_EQ(plat_lock_take(lock.c_str(), why, sizeof why), PLAT_LOCK_HELD);
  EXPECT_EQ(plat_fd_close(fd), 0);
  const int again = plat_lock_take(lock.c_str(), why, sizeof why);
  EXPECT_GE(again, 0) << why;
  if (again >= 0) plat_fd_close(again);
  EXPECT_TRUE(fs::exists(lock));
  EXPECT_EQ(plat_lock_take(at("no/such/save.srm.lock").c_str(), why, sizeof why), PLAT_LOCK_FAILED);
  EXPECT_STREQ(why, "No such file or directory");

  const std::string cart = at("slot.sav.lock");
  std::ofstream(cart) << "cartridge bytes";
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 0);
  const std::string shot = at("shot.bmp.lock");
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, shot.c_str(), "--screenshot", 0), 0);
  const std::string linked = at("other.sav.lock");
  ASSERT_EQ(symlink("shot.bmp.lock", linked.c_str()), 0);
  struct Row {
    std::string path;
    const char *why;
  };
  for (const Row &r : {Row{cart, "it is the cartridge this run reads"}, Row{shot, "it is also named by --screenshot"},
                       Row{linked, "it is also named by --screenshot"}}) {
    why[0] = '\0';
    EXPECT_EQ(plat_lock_take(r.path.c_str(), why, sizeof why), PLAT_LOCK_REFUSED) << r.path;
    EXPECT_STREQ(why, r.why) << r.path;
  }
  EXPECT_EQ(text(cart), "cartridge bytes");
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
