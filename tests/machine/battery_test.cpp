// Battery RAM file: folder rules, slot names, rotation, fallback to the
// backup, and a failure injected at every file step of a save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "runtime/machine/battery.h"
#include "tests/machine/machine_fixture.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// File layer that fails the n-th call of one operation.
enum FailOp { kFailNone, kFailCreate, kFailWrite, kFailSync, kFailClose, kFailRename };
FailOp g_fail_op = kFailNone;
int g_fail_at = 0;
int g_calls[6];

bool should_fail(FailOp op) {
  if (op != g_fail_op) return false;
  return ++g_calls[op] == g_fail_at;
}

const PlatFileOps *sys() { return plat_system_file_ops(); }

// A file the user may not read (what mode 0200 does to anyone but root),
// or one whose reads fail (a bad disk): every open for reading of it is
// refused, or its reads fail with EIO.
std::string g_unreadable, g_bad_reads;
int g_bad_fd = -1;
// Descriptors opened for reading: an injected close failure is one of the
// written file, so these never count.
std::set<int> g_read_fds;

int inj_open(const char *p, int flags, int mode) {
  if ((flags & O_EXCL) && should_fail(kFailCreate)) {
    errno = EACCES;
    return -1;
  }
  const bool reading = (flags & O_ACCMODE) == O_RDONLY;
  if (reading && g_unreadable == p) {
    errno = EACCES;
    return -1;
  }
  const int fd = sys()->open(p, flags, mode);
  if (reading && fd >= 0) g_read_fds.insert(fd);
  if (reading && g_bad_reads == p) g_bad_fd = fd;
  return fd;
}
// The writer makes its temporary in the target's folder.
int inj_openat(int dir_fd, const char *name, int flags, int mode) {
  if ((flags & O_EXCL) && should_fail(kFailCreate)) {
    errno = EACCES;
    return -1;
  }
  return sys()->openat(dir_fd, name, flags, mode);
}
ssize_t inj_read(int fd, void *b, size_t n) {
  if (fd >= 0 && fd == g_bad_fd) {
    errno = EIO;
    return -1;
  }
  return sys()->read(fd, b, n);
}
ssize_t inj_write(int fd, const void *b, size_t n) {
  if (should_fail(kFailWrite)) {
    errno = ENOSPC;  // disk full
    return -1;
  }
  return sys()->write(fd, b, n);
}
int inj_fsync(int fd) {
  if (should_fail(kFailSync)) {
    errno = EIO;
    return -1;
  }
  return sys()->fsync(fd);
}
int inj_close(int fd) {
  if (fd == g_bad_fd) g_bad_fd = -1;
  if (g_read_fds.erase(fd)) return sys()->close(fd);
  int r = sys()->close(fd);
  if (should_fail(kFailClose)) {
    errno = EIO;
    return -1;
  }
  return r;
}
int inj_rename(const char *a, const char *b) {
  if (should_fail(kFailRename)) {
    errno = EIO;
    return -1;
  }
  return sys()->rename(a, b);
}

// The writer puts a file at its name by renameat (exchanging it with the
// file there): the same step as a rename.
int inj_renameat(int from_dir, const char *a, int to_dir, const char *b, unsigned flags) {
  if (should_fail(kFailRename)) {
    errno = EIO;
    return -1;
  }
  return sys()->renameat(from_dir, a, to_dir, b, flags);
}

const PlatFileOps kInjecting = {
    inj_open,      inj_read,     inj_write,     inj_fsync,       inj_close,       inj_rename,
    sys()->unlink, sys()->mkdir, inj_openat,    inj_renameat,    sys()->unlinkat, sys()->linkat,  sys()->getrandom,
};

// A folder creation that fails with g_mkdir_errno for g_mkdir_refused
// (anything else is made as usual).
std::string g_mkdir_refused;
int g_mkdir_errno = EACCES;
int refusing_mkdir(const char *p, int mode) {
  if (g_mkdir_refused == p) {
    errno = g_mkdir_errno;
    return -1;
  }
  return sys()->mkdir(p, mode);
}
const PlatFileOps kRefusingFolders = {
    sys()->open,   sys()->read,    sys()->write,  sys()->fsync,    sys()->close,    sys()->rename,
    sys()->unlink, refusing_mkdir, sys()->openat, sys()->renameat, sys()->unlinkat, sys()->linkat,  sys()->getrandom,
};

// A file layer that ends the process (as a kill or a power cut would) at
// its g_end_at-th rename or flush, before that step or just after it. Each
// rename done is written to g_steps_fd as "<target>\n", so the parent knows
// which files were replaced before the end.
int g_end_at = 0, g_step = 0, g_steps_fd = -1;
bool g_end_after = false;
bool step_begins() {
  const bool last = ++g_step == g_end_at;
  if (last && !g_end_after) raise(SIGKILL);
  return last;
}
int ending_rename(const char *a, const char *b) {
  const bool last = step_begins();
  const int r = sys()->rename(a, b);
  if (r == 0) {
    const std::string line = std::string(b) + "\n";
    if (write(g_steps_fd, line.data(), line.size()) != (ssize_t)line.size()) _exit(3);
  }
  if (last) raise(SIGKILL);
  return r;
}
int ending_renameat(int from_dir, const char *a, int to_dir, const char *b, unsigned flags) {
  const bool last = step_begins();
  const int r = sys()->renameat(from_dir, a, to_dir, b, flags);
  if (r == 0) {
    char folder[4096];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(to_dir)).c_str(), folder, sizeof folder - 1);
    const std::string line = (n > 0 ? std::string(folder, (size_t)n) + "/" : std::string()) + b + "\n";
    if (write(g_steps_fd, line.data(), line.size()) != (ssize_t)line.size()) _exit(3);
  }
  if (last) raise(SIGKILL);
  return r;
}
int ending_fsync(int fd) {
  const bool last = step_begins();
  const int r = sys()->fsync(fd);
  if (last) raise(SIGKILL);
  return r;
}
const PlatFileOps kEnding = {
    sys()->open,   sys()->read,  sys()->write,  ending_fsync,    sys()->close,    ending_rename,
    sys()->unlink, sys()->mkdir, sys()->openat, ending_renameat, sys()->unlinkat, sys()->linkat,  sys()->getrandom,
};

// Names in the folder that end in ".tmp".
std::vector<std::string> temp_files(const fs::path &dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto &e : fs::directory_iterator(dir, ec)) {
    std::string n = e.path().filename().string();
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0) names.push_back(n);
  }
  return names;
}

std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream bytes;  // "" for a file that is not there
  if (in) bytes << in.rdbuf();
  return bytes.str();
}

// What a battery file holds, short enough for a failure message: "none",
// or its size and, when every byte is the same, that byte ("2048 x $B2").
std::string held(const fs::path &p) {
  std::error_code ec;
  if (!fs::exists(p, ec)) return "none";
  const std::string bytes = slurp(p);
  char text[48];
  if (!bytes.empty() && bytes.find_first_not_of(bytes[0]) == std::string::npos) {
    snprintf(text, sizeof text, "%zu x $%02X", bytes.size(), (unsigned)(uint8_t)bytes[0]);
  } else {
    snprintf(text, sizeof text, "%zu mixed bytes", bytes.size());
  }
  return text;
}

void spit(const fs::path &p, const std::string &bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

}  // namespace

class BatteryTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    root = make_temp_dir("brelvar_battery");
    ASSERT_FALSE(root.empty());
    dir = root / "saves";
    saves_set_dir(dir.c_str());
    saves_set_host_names(nullptr, nullptr);
    plat_set_file_ops(nullptr);
    plat_roles_clear();  // the files an earlier test read are no files of this one
    g_fail_op = kFailNone;
    g_unreadable.clear();
    g_bad_reads.clear();
    g_mkdir_refused.clear();
    std::vector<uint8_t> rom(0x8000, 0);
    ASSERT_TRUE(cart_load(m->cart, kCartLoRom, rom.data(), (uint32_t)rom.size(), kSize));
    machine_bus_refresh(m);
  }
  void TearDown() override {
    plat_set_file_ops(nullptr);
    plat_roles_clear();
    saves_set_dir(nullptr);
    saves_set_host_names(nullptr, nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
    MachineTest::TearDown();
  }
  // Fills the battery RAM with one byte value.
  void fill(uint8_t v) { memset(m->cart->sram, v, kSize); }
  std::string image(uint8_t v) const { return std::string(kSize, (char)v); }
  std::string sram() const { return std::string((const char *)m->cart->sram, kSize); }
  fs::path srm() const { return dir / "save.srm"; }
  fs::path bak() const { return dir / "save.srm.bak"; }

  static constexpr uint32_t kSize = 2048;
  fs::path root, dir;
};

TEST_F(BatteryTest, SavesRotateOneBackupGeneration) {
  fill(0xA1);
  ASSERT_EQ(sram_save(), 0);
  EXPECT_EQ(slurp(srm()), image(0xA1));
  EXPECT_FALSE(fs::exists(bak()));
  fill(0xB2);
  ASSERT_EQ(sram_save(), 0);
  EXPECT_EQ(slurp(srm()), image(0xB2));
  EXPECT_EQ(slurp(bak()), image(0xA1));
  fill(0xC3);
  ASSERT_EQ(sram_save(), 0);
  EXPECT_EQ(slurp(srm()), image(0xC3));
  EXPECT_EQ(slurp(bak()), image(0xB2));
  EXPECT_TRUE(temp_files(dir).empty());

  fill(0);
  EXPECT_EQ(sram_load(), 0);
  EXPECT_EQ(sram(), image(0xC3));
}

TEST_F(BatteryTest, FailedSaveLeavesThePreviousFiles) {
  struct Case {
    const char *what;
    FailOp op;
    int at;
    bool backup_kept;    // the one step after the rotation costs the older backup
    const char *reason;  // in the line's one pair of brackets
  };
  const Case cases[] = {
      {"create", kFailCreate, 1, true, "cannot create a temporary file beside it: Permission denied"},
      {"write", kFailWrite, 1, true, "write or flush failed: No space left on device"},
      {"sync", kFailSync, 1, true, "write or flush failed: Input/output error"},
      {"close", kFailClose, 1, true, "write or flush failed: Input/output error"},
      // Each file goes to a private name, then to its own: the save's
      // second rename is the fourth.
      {"rename into place", kFailRename, 4, false, "Input/output error"},
  };
  for (const Case &c : cases) {
    fs::remove_all(dir);
    plat_set_file_ops(nullptr);
    fill(0xA1);
    ASSERT_EQ(sram_save(), 0);
    fill(0xB2);
    ASSERT_EQ(sram_save(), 0);

    fill(0xC3);
    g_fail_op = c.op;
    g_fail_at = c.at;
    memset(g_calls, 0, sizeof(g_calls));
    plat_set_file_ops(&kInjecting);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_save(), -1) << c.what;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Unable to write " + srm().string() + " (" + c.reason + ")\n") << c.what;
    EXPECT_EQ(slurp(srm()), image(0xB2)) << c.what;
    if (c.backup_kept) {
      EXPECT_EQ(slurp(bak()), image(0xA1)) << c.what;
    }
    EXPECT_TRUE(temp_files(dir).empty()) << c.what;

    // And the next save works again.
    g_fail_op = kFailNone;
    EXPECT_EQ(sram_save(), 0) << c.what;
    EXPECT_EQ(slurp(srm()), image(0xC3)) << c.what;
    EXPECT_EQ(slurp(bak()), image(0xB2)) << c.what;
  }
}

// A backup that cannot be made costs the backup, never the save: the new
// image replaces save.srm (as one rename) and one line says why no backup
// was kept. The backup that stood there stays as it was.
TEST_F(BatteryTest, SaveIsWrittenWhenTheBackupCannotBeMade) {
  enum Block { kFolder, kRenameFails, kReadOnly };
  struct Case {
    const char *what;
    Block block;
    const char *reason;
  };
  const Case cases[] = {
      {"a folder at save.srm.bak", kFolder, "it is a folder"},
      {"the backup's rename fails", kRenameFails, "Input/output error"},
      {"a read-only save.srm.bak", kReadOnly, "the file is read-only"},
  };
  for (const Case &c : cases) {
    fs::remove_all(dir);
    plat_set_file_ops(nullptr);
    fill(0xA1);
    ASSERT_EQ(sram_save(), 0);
    if (c.block == kFolder) {
      fs::create_directories(bak() / "inside");
    } else {
      fill(0xB2);
      ASSERT_EQ(sram_save(), 0);  // save.srm $B2, backup $A1
      if (c.block == kReadOnly) {
        ASSERT_EQ(chmod(bak().c_str(), 0444), 0);
      } else {
        g_fail_op = kFailRename;
        g_fail_at = 1;
        memset(g_calls, 0, sizeof(g_calls));
        plat_set_file_ops(&kInjecting);
      }
    }
    fill(0xC3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_save(), 0) << c.what;
    std::string err = testing::internal::GetCapturedStderr();
    plat_set_file_ops(nullptr);
    g_fail_op = kFailNone;
    EXPECT_EQ(slurp(srm()), image(0xC3)) << c.what;
    EXPECT_EQ(err, "[Save] Warning: " + srm().string() + " is written but no backup was kept (" + bak().string() +
                       ": " + c.reason + ")\n")
        << c.what;
    if (c.block == kFolder) {
      EXPECT_TRUE(fs::is_directory(bak() / "inside")) << c.what;
    } else {
      EXPECT_EQ(slurp(bak()), image(0xA1)) << c.what;
    }
    EXPECT_TRUE(temp_files(dir).empty()) << c.what;
    fill(0);
    EXPECT_EQ(sram_load(), 0) << c.what;
    EXPECT_EQ(sram(), image(0xC3)) << c.what;
  }
}

// Whatever stands at save.srm when it is not a regular file is named in the
// failure line, and left as it is.
TEST_F(BatteryTest, SaveOverAFileThatIsNotRegularNamesIt) {
  struct Case {
    const char *what;
    const char *reason;
  };
  const Case cases[] = {
      {"folder", "it is a folder"},
      {"fifo", "it is a named pipe (FIFO), not a regular file"},
  };
  for (const Case &c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (std::string(c.what) == "folder") fs::create_directories(srm());
    else ASSERT_EQ(mkfifo(srm().c_str(), 0600), 0);
    fill(0x44);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_save(), -1) << c.what;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Unable to write " + srm().string() + " (" + c.reason + ")\n") << c.what;
    EXPECT_FALSE(fs::is_regular_file(srm())) << c.what;
    EXPECT_TRUE(temp_files(dir).empty()) << c.what;
  }
}

// A save.srm that leads to the file standing open as standard error (the
// run's log; here the file the test captures standard error into) is no
// battery RAM: the load refuses it as a file it cannot read, and a save the
// load did not see refuses to replace it. Either says so in its line, which
// goes into that very file, after what stood there.
TEST_F(BatteryTest, TheFileStandingOpenAsStandardErrorIsNeitherReadNorReplaced) {
  fs::create_directories(dir);
  ASSERT_EQ(symlink("/proc/self/fd/2", srm().c_str()), 0);
  fill(0x44);
  testing::internal::CaptureStderr();
  fprintf(stderr, "the log's first line\n");
  const int saved = sram_save();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(saved, -1);
  EXPECT_EQ(err, "the log's first line\nUnable to write " + srm().string() +
                     " (it is the file standing open as standard error)\n");
  fill(0x00);
  testing::internal::CaptureStderr();
  fprintf(stderr, "the log's first line\n");
  const int loaded = sram_load();
  EXPECT_EQ(sram_save(), SRAM_UNREADABLE);  // the load said so
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(loaded, SRAM_UNREADABLE);
  EXPECT_EQ(err, "the log's first line\n[Save] Battery RAM will not be saved: " + srm().string() +
                     " could not be read (it is the file standing open as standard error)\n");
  EXPECT_EQ(sram(), image(0x00));
  EXPECT_TRUE(fs::is_symlink(srm()));
  EXPECT_FALSE(fs::exists(bak()));
  EXPECT_TRUE(temp_files(dir).empty());
}

// A link planted at the name an older writer used for its temporary file
// ("save.srm.tmp") is never followed; a save.srm that is a link is written
// through it, and its backup is the file it names with ".bak".
TEST_F(BatteryTest, SaveFollowsNoPlantedLink) {
  fs::create_directories(dir);
  fs::path victim = root / "victim";
  spit(victim, "keep me");
  fs::create_symlink(victim, dir / "save.srm.tmp");
  fill(0x5A);
  ASSERT_EQ(sram_save(), 0);
  EXPECT_EQ(slurp(victim), "keep me");
  EXPECT_EQ(slurp(srm()), image(0x5A));

  fs::path real = root / "real.srm";
  spit(real, image(0x01));
  fs::remove(srm());
  fs::create_symlink(real, srm());
  fill(0x6B);
  ASSERT_EQ(sram_save(), 0);
  EXPECT_TRUE(fs::is_symlink(srm()));
  EXPECT_EQ(slurp(real), image(0x6B));
  EXPECT_EQ(slurp(root / "real.srm.bak"), image(0x01));
}

// Each file that arrives short gets its "Error reading" line and, after
// it, one that says how many bytes arrived and what the run plays on.
TEST_F(BatteryTest, LoadFallsBackToTheBackup) {
  struct Case {
    const char *what;
    int srm_bytes;  // -1: no file
    int bak_bytes;
    uint8_t expect_first, expect_last;
    int result;
    const char *err;  // {P} stands for save.srm's path, {B} for the backup's
    int short_bytes;  // what sram_load_short_bytes() gives after it
  };
  // save.srm holds $11 bytes, the backup $22 bytes; the battery RAM starts as $EE.
  const Case cases[] = {
      {"whole save.srm", (int)kSize, (int)kSize, 0x11, 0x11, 0, "", -1},
      {"missing save.srm", -1, (int)kSize, 0x22, 0x22, 0, "[Save] battery RAM restored from {B}\n", -1},
      {"short save.srm, whole backup", 100, (int)kSize, 0x22, 0x22, 0,
       "Error reading {P}\n"
       "[Save] Read 100 of 2048 bytes from {P}: the run plays on the backup, which is kept\n"
       "[Save] battery RAM restored from {B}\n",
       -1},
      {"short save.srm, no backup", 100, -1, 0x11, 0xEE, -1,
       "Error reading {P}\n"
       "[Save] Read 100 of 2048 bytes from {P}: the run plays on what arrived\n",
       100},
      {"short save.srm, short backup", 100, 50, 0x11, 0xEE, -1,
       "Error reading {P}\n"
       "[Save] Read 100 of 2048 bytes from {P}: the run plays on what arrived, and the backup is kept\n",
       100},
      {"empty save.srm, short backup", 0, 50, 0x22, 0xEE, -1,
       "Error reading {P}\n"
       "[Save] Read 0 of 2048 bytes from {P}: the run plays on what arrives from the backup\n"
       "Error reading {B}\n"
       "[Save] Read 50 of 2048 bytes from {B}: the run plays on what arrived, and the backup is kept\n",
       50},
      {"missing save.srm, short backup", -1, 50, 0x22, 0xEE, -1,
       "Error reading {B}\n"
       "[Save] Read 50 of 2048 bytes from {B}: the run plays on what arrived, and the backup is kept\n",
       50},
      {"empty save.srm, no backup", 0, -1, 0xEE, 0xEE, -1,
       "Error reading {P}\n"
       "[Save] Read 0 of 2048 bytes from {P}: the battery RAM is left as it was\n",
       0},
      {"nothing at all", -1, -1, 0xEE, 0xEE, 0, "", -1},
  };
  auto expand = [&](std::string text) {
    for (size_t at; (at = text.find("{P}")) != std::string::npos;) text.replace(at, 3, srm().string());
    for (size_t at; (at = text.find("{B}")) != std::string::npos;) text.replace(at, 3, bak().string());
    return text;
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.srm_bytes >= 0) spit(srm(), std::string((size_t)c.srm_bytes, '\x11'));
    if (c.bak_bytes >= 0) spit(bak(), std::string((size_t)c.bak_bytes, '\x22'));
    fill(0xEE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_load(), c.result);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m->cart->sram[0], c.expect_first);
    EXPECT_EQ(m->cart->sram[kSize - 1], c.expect_last);
    EXPECT_EQ(err, expand(c.err));
    EXPECT_EQ(sram_load_short_bytes(), c.short_bytes);
  }
}

TEST_F(BatteryTest, NoBatteryRamTouchesNoFile) {
  std::vector<uint8_t> rom(0x8000, 0);
  ASSERT_TRUE(cart_load(m->cart, kCartLoRom, rom.data(), (uint32_t)rom.size(), 0));
  EXPECT_EQ(sram_save(), 0);
  EXPECT_EQ(sram_load(), 0);
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(BatteryTest, FolderSetting) {
  struct Case {
    const char *in;
    std::string out;
  };
  const Case cases[] = {
      {nullptr, "saves"}, {"", "saves"}, {"mine/", "mine"}, {"mine\\//", "mine"},
      {"/", "/"},         {"//", "/"},   {"a/b", "a/b"},
  };
  for (const Case &c : cases) {
    saves_set_dir(c.in);
    EXPECT_EQ(saves_get_dir(), c.out) << (c.in ? c.in : "(null)");
  }
  std::string longer(200, 'x');
  saves_set_dir(longer.c_str());
  EXPECT_EQ(std::string(saves_get_dir()), std::string(95, 'x'));
}

TEST_F(BatteryTest, SlotNamesAndNestedFolder) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  ASSERT_EQ(chdir(root.c_str()), 0);
  saves_set_dir("saves/online");
  EXPECT_EQ(saves_mkdir(), 0);
  EXPECT_TRUE(fs::is_directory(root / "saves" / "online"));
  EXPECT_NE(saves_mkdir(), 0);  // exists now

  struct Case {
    const char *stem, *title;
    const char *expect;
  };
  const Case cases[] = {
      {"zolt_save", nullptr, "saves/zolt_save3.sav"},
      {nullptr, "GAME", "saves/GAME_save3.sav"},
      {nullptr, nullptr, "saves/save3.sav"},
  };
  saves_set_dir(nullptr);
  for (const Case &c : cases) {
    saves_set_host_names(c.stem, c.title);
    char path[64];
    save_slot_path(3, path, sizeof(path));
    EXPECT_STREQ(path, c.expect);
  }
  char small[8];
  save_slot_path(3, small, sizeof(small));
  EXPECT_STREQ(small, "saves/s");
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(BatteryTest, LegacyFileIsMigratedOnce) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  ASSERT_EQ(chdir(root.c_str()), 0);
  saves_set_dir(nullptr);
  fs::create_directories("saves");
  spit("saves/OLDGAME.srm", std::string(kSize, '\x5E'));
  saves_set_host_names(nullptr, "OLDGAME");
  testing::internal::CaptureStderr();
  EXPECT_EQ(sram_load(), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[saves] migrated legacy saves/OLDGAME.srm -> saves/save.srm"), std::string::npos);
  EXPECT_EQ(sram(), image(0x5E));
  EXPECT_TRUE(fs::exists("saves/OLDGAME.srm"));
  // A present save.srm is never overwritten by the legacy file.
  spit("saves/OLDGAME.srm", std::string(kSize, '\x01'));
  sram_load();
  EXPECT_EQ(sram(), image(0x5E));
  ASSERT_EQ(chdir(cwd), 0);
}

// A save.srm that is there but cannot be read (no read permission, a read
// error) is never replaced: the load says so in one line and plays on a
// whole backup if there is one, and no save of the run writes anything, so
// both files stay as they were for a later run that can read them.
TEST_F(BatteryTest, AnUnreadableSaveIsNeverReplaced) {
  struct Case {
    const char *what;
    bool refused_open;  // else every read fails
    bool backup;        // a whole backup of $22 bytes beside it
    const char *reason;
  };
  const Case cases[] = {
      {"no read permission, whole backup", true, true, "Permission denied"},
      {"no read permission, no backup", true, false, "Permission denied"},
      {"read error, whole backup", false, true, "Input/output error"},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    dir = root / ("saves" + std::to_string(n++));
    saves_set_dir(dir.c_str());
    fs::create_directories(dir);
    spit(srm(), image(0x11));
    if (c.backup) spit(bak(), image(0x22));
    (c.refused_open ? g_unreadable : g_bad_reads) = srm().string();
    plat_set_file_ops(&kInjecting);
    // Two loads and saves, as a netplay guest's run reloads its save: one
    // line, and nothing written by either save.
    for (int round = 0; round < 2; round++) {
      SCOPED_TRACE(round);
      fill(0xEE);
      testing::internal::CaptureStderr();
      EXPECT_EQ(sram_load(), SRAM_UNREADABLE);
      const std::string err = testing::internal::GetCapturedStderr();
      std::string expect = round == 0 ? "[Save] Battery RAM will not be saved: " + srm().string() +
                                            " could not be read (" + c.reason + ")\n"
                                      : "";
      if (c.backup) expect += "[Save] battery RAM restored from " + bak().string() + "\n";
      EXPECT_EQ(err, expect);
      EXPECT_EQ(sram(), image(c.backup ? 0x22 : 0xEE));
      fill(0x33);
      testing::internal::CaptureStderr();
      EXPECT_EQ(sram_save(), SRAM_UNREADABLE);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
      EXPECT_EQ(slurp(srm()), image(0x11));
      EXPECT_EQ(fs::exists(bak()), c.backup);
      if (c.backup) {
        EXPECT_EQ(slurp(bak()), image(0x22));
      }
      EXPECT_TRUE(temp_files(dir).empty());
    }
    // Once the file reads again, it loads and the saves rotate as before.
    g_unreadable.clear();
    g_bad_reads.clear();
    EXPECT_EQ(sram_load(), 0);
    EXPECT_EQ(sram(), image(0x11));
    fill(0x44);
    EXPECT_EQ(sram_save(), 0);
    EXPECT_EQ(slurp(srm()), image(0x44));
    EXPECT_EQ(slurp(bak()), image(0x11));
    plat_set_file_ops(nullptr);
  }
}

// A backup that is a file the run cannot read may be the only whole save:
// when the load needs it (save.srm missing, short or unreadable) one line
// names it and no save of the run writes anything; beside a whole save.srm
// the saves go on, replacing save.srm without rotating it over the backup,
// with one line each. Either way the backup stays as it was.
TEST_F(BatteryTest, AnUnreadableBackupIsNeverReplaced) {
  struct Case {
    const char *what;
    int srm_bytes;        // $11 bytes at save.srm; -1: none
    bool srm_unreadable;  // save.srm refuses its open too (then the backup's reads fail)
    bool refused_open;    // the backup refuses its open, else its reads fail
    bool saves;           // the saves write save.srm
    const char *reason;
  };
  const Case cases[] = {
      {"no save.srm, no read permission", -1, false, true, false, "Permission denied"},
      {"no save.srm, read error", -1, false, false, false, "Input/output error"},
      {"short save.srm", 10, false, true, false, "Permission denied"},
      {"unreadable save.srm", (int)kSize, true, false, false, "Input/output error"},
      {"whole save.srm, no read permission", (int)kSize, false, true, true, "Permission denied"},
      {"whole save.srm, read error", (int)kSize, false, false, true, "Input/output error"},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    dir = root / ("saves" + std::to_string(n++));
    saves_set_dir(dir.c_str());
    fs::create_directories(dir);
    if (c.srm_bytes >= 0) spit(srm(), std::string((size_t)c.srm_bytes, '\x11'));
    spit(bak(), image(0x22));
    g_unreadable = c.srm_unreadable ? srm().string() : "";
    g_bad_reads.clear();
    (c.refused_open ? g_unreadable : g_bad_reads) = bak().string();
    plat_set_file_ops(&kInjecting);
    const std::string refusal =
        "[Save] Battery RAM will not be saved: " + bak().string() + " could not be read (" + c.reason + ")\n";
    // Two loads and saves, as two runs (or a netplay guest's reload).
    for (int round = 0; round < 2; round++) {
      SCOPED_TRACE(round);
      fill(0xEE);
      testing::internal::CaptureStderr();
      EXPECT_EQ(sram_load(), c.saves ? 0 : SRAM_UNREADABLE);
      std::string err = testing::internal::GetCapturedStderr();
      std::string expect;
      if (c.srm_bytes >= 0 && c.srm_bytes < (int)kSize) {
        expect += "Error reading " + srm().string() + "\n[Save] Read " + std::to_string(c.srm_bytes) +
                  " of 2048 bytes from " + srm().string() + ": the run plays on what arrived, and the backup is kept\n";
      }
      if (c.srm_unreadable && round == 0)
        expect +=
            "[Save] Battery RAM will not be saved: " + srm().string() + " could not be read (Permission denied)\n";
      if (!c.saves && round == 0) expect += refusal;
      EXPECT_EQ(err, expect);
      fill(0x33 + round);
      testing::internal::CaptureStderr();
      EXPECT_EQ(sram_save(), c.saves ? 0 : SRAM_UNREADABLE);
      err = testing::internal::GetCapturedStderr();
      if (c.saves) {
        EXPECT_EQ(err, "[Save] Warning: " + srm().string() + " is replaced without a backup: " + bak().string() +
                           " could not be read (" + c.reason + ") and stays as it is\n");
        EXPECT_EQ(slurp(srm()), image(0x33 + round));
      } else {
        EXPECT_EQ(err, "");
        EXPECT_EQ(fs::exists(srm()), c.srm_bytes >= 0);
        if (c.srm_bytes >= 0) {
          EXPECT_EQ(slurp(srm()), std::string((size_t)c.srm_bytes, '\x11'));
        }
      }
      EXPECT_EQ(slurp(bak()), image(0x22));
      EXPECT_TRUE(temp_files(dir).empty());
    }
    // Once the backup reads again, it is restored and rotated as before.
    g_unreadable.clear();
    g_bad_reads.clear();
    plat_set_file_ops(nullptr);
    if (!c.saves) {
      fs::remove(srm());
      testing::internal::CaptureStderr();
      EXPECT_EQ(sram_load(), 0);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Save] battery RAM restored from " + bak().string() + "\n");
      EXPECT_EQ(sram(), image(0x22));
      fill(0x44);
      EXPECT_EQ(sram_save(), 0);
      EXPECT_EQ(slurp(srm()), image(0x44));
      EXPECT_EQ(slurp(bak()), image(0x22));
    }
    fill(0x55);
    EXPECT_EQ(sram_save(), 0);
    EXPECT_EQ(slurp(srm()), image(0x55));
    EXPECT_EQ(slurp(bak()), image(c.saves ? 0x34 : 0x44));
  }
}

// A save into a folder whose save.srm this run never loaded (the netplay
// folder, say) refuses the same way when that file cannot be read.
TEST_F(BatteryTest, ASaveOverAnUnreadableFileWritesNothing) {
  fs::create_directories(dir);
  spit(srm(), image(0x11));
  spit(bak(), image(0x22));
  g_unreadable = srm().string();
  plat_set_file_ops(&kInjecting);
  fill(0x33);
  testing::internal::CaptureStderr();
  EXPECT_EQ(sram_save(), SRAM_UNREADABLE);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Save] Battery RAM will not be saved: " + srm().string() + " could not be read (Permission denied)\n");
  plat_set_file_ops(nullptr);
  EXPECT_EQ(slurp(srm()), image(0x11));
  EXPECT_EQ(slurp(bak()), image(0x22));
  EXPECT_TRUE(temp_files(dir).empty());
}

// A save.srm cut short (a full disk, a bad copy) loads as before (from a
// whole backup when there is one), but the save that follows never rotates
// it over an existing backup: it is just replaced, and the whole backup is
// kept for the next damage. Without a backup it becomes the backup, as a
// whole one does. A save.srm that is a link keeps its backup beside the
// file it names, for the load's restore as for the rotation.
TEST_F(BatteryTest, AShortSaveNeverDisplacesTheBackup) {
  struct Case {
    const char *what;
    bool linked;     // save.srm -> ../store/game.srm
    bool backup;     // a whole backup of $22 bytes
    uint8_t loaded;  // battery RAM after the load (first byte)
  };
  const Case cases[] = {
      {"whole backup", false, true, 0x22},
      {"no backup", false, false, 0x11},
      {"linked save, whole backup beside its target", true, true, 0x22},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    dir = root / ("saves" + std::to_string(n));
    const fs::path store = root / ("store" + std::to_string(n++));
    saves_set_dir(dir.c_str());
    fs::create_directories(dir);
    fs::create_directories(store);
    fs::path file = srm(), backup = bak();
    if (c.linked) {
      fs::create_symlink("../" + store.filename().string() + "/game.srm", srm());
      file = store / "game.srm";
      backup = store / "game.srm.bak";
      spit(bak(), image(0x99));  // beside the link: never read, never written
    }
    spit(file, std::string(10, '\x11'));
    if (c.backup) spit(backup, image(0x22));
    fill(0xEE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_load(), c.backup ? 0 : SRAM_SHORT);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error reading " + srm().string() + "\n"), std::string::npos) << err;
    EXPECT_EQ(m->cart->sram[0], c.loaded);
    fill(0x33);
    ASSERT_EQ(sram_save(), 0);
    EXPECT_EQ(slurp(file), image(0x33));
    EXPECT_EQ(slurp(backup), c.backup ? image(0x22) : std::string(10, '\x11'));
    if (c.linked) {
      EXPECT_TRUE(fs::is_symlink(srm()));
      EXPECT_EQ(slurp(bak()), image(0x99));
    }
    // A whole save.srm rotates into the backup again.
    fill(0x44);
    ASSERT_EQ(sram_save(), 0);
    EXPECT_EQ(slurp(file), image(0x44));
    EXPECT_EQ(slurp(backup), image(0x33));
  }
}

// A save folder that cannot be made is named with the reason; one that is
// already there is no failure, whatever its creation says.
TEST_F(BatteryTest, AFolderThatCannotBeMadeIsNamed) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  ASSERT_EQ(chdir(root.c_str()), 0);
  struct Case {
    const char *what;
    const char *folder;
    const char *refused;  // the creation that fails with EACCES
    bool exists;          // the refused folder is there all the same
    std::string line;     // "" for a save that works
  };
  const Case cases[] = {
      {"the save folder", "mine", "mine", false,
       "Unable to write mine/save.srm (cannot make the folder mine: Permission denied)\n"},
      {"saves, on the way to a folder inside it", "saves/online", "saves", false,
       "Unable to write saves/online/save.srm (cannot make the folder saves: Permission denied)\n"},
      {"a folder that is there", "there", "there", true, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    saves_set_dir(c.folder);
    if (c.exists) fs::create_directories(c.folder);
    g_mkdir_refused = c.refused;
    plat_set_file_ops(&kRefusingFolders);
    fill(0x5C);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_save(), c.line.empty() ? 0 : -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    plat_set_file_ops(nullptr);
    EXPECT_EQ(fs::exists(std::string(c.folder) + "/save.srm"), c.line.empty());
  }
  ASSERT_EQ(chdir(cwd), 0);
}

// A save that ends at any of its renames or flushes (before the step or
// just after it) leaves save.srm whole (the old save until its own rename,
// the new one after it) and the backup whole (the older backup until its
// rename, the previous save after it); the next start sweeps what the ended
// save left and loads save.srm. So for a save.srm that is a link and for a
// backup that is one.
TEST_F(BatteryTest, ASaveEndedAtAnyStepLeavesBothFilesWhole) {
  enum Links { kNone, kLinkedSave, kLinkedBackup };
  struct Case {
    const char *what;
    Links links;
  };
  const Case cases[] = {
      {"plain files", kNone},
      {"save.srm -> ../store/game.srm", kLinkedSave},
      {"save.srm.bak -> ../store/my.bak", kLinkedBackup},
  };
  const fs::path store = root / "store";
  for (const Case &c : cases) {
    fs::path file = srm(), backup = bak();  // the files the links name
    if (c.links == kLinkedSave) {
      file = store / "game.srm";
      backup = store / "game.srm.bak";
    }
    if (c.links == kLinkedBackup) backup = store / "my.bak";
    bool completed = false;
    int steps = 0;
    for (int n = 1; !completed && n <= 40; n++) {
      for (const bool after : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(n) + (after ? ", after it" : ", before it"));
        fs::remove_all(dir);
        fs::remove_all(store);
        fs::create_directories(dir);
        fs::create_directories(store);
        if (c.links == kLinkedSave) fs::create_symlink("../store/game.srm", srm());
        if (c.links == kLinkedBackup) fs::create_symlink("../store/my.bak", bak());
        spit(file, image(0xB2));
        spit(backup, image(0xA1));
        fill(0xC3);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
          close(fds[0]);
          g_steps_fd = fds[1];
          g_end_at = n;
          g_end_after = after;
          g_step = 0;
          plat_set_file_ops(&kEnding);
          _exit(sram_save() == 0 ? 0 : 1);
        }
        close(fds[1]);
        std::string renamed;
        char chunk[512];
        for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) != 0;) {
          if (got < 0 && errno == EINTR) continue;
          ASSERT_GT(got, 0);
          renamed.append(chunk, (size_t)got);
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(ended || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        if (!ended) completed = true;
        else if (!after) steps = n;

        // Which of the two files the ended save had replaced.
        bool save_replaced = false, backup_replaced = false;
        for (size_t at = 0, end; (end = renamed.find('\n', at)) != std::string::npos; at = end + 1) {
          const fs::path to = fs::weakly_canonical(renamed.substr(at, end - at));
          save_replaced |= to == fs::weakly_canonical(file);
          backup_replaced |= to == fs::weakly_canonical(backup);
        }
        EXPECT_TRUE(!ended || !save_replaced || backup_replaced);  // the backup goes first
        EXPECT_EQ(held(file), save_replaced || !ended ? "2048 x $C3" : "2048 x $B2");
        EXPECT_EQ(held(backup), backup_replaced || !ended ? "2048 x $B2" : "2048 x $A1");
        if (c.links == kLinkedSave) {
          EXPECT_TRUE(fs::is_symlink(srm()));
        }
        if (c.links == kLinkedBackup) {
          EXPECT_TRUE(fs::is_symlink(bak()));
        }

        // The next start.
        testing::internal::CaptureStdout();
        saves_sweep_stale_temps();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(temp_files(dir).empty());
        EXPECT_TRUE(temp_files(store).empty());
        fill(0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(sram_load(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(sram() == slurp(file)) << held(file);
        if (completed) break;
      }
    }
    // Four renames (each file to a private name, then exchanged with the
    // file at its name) and four flushes (each file's data and its folder).
    EXPECT_TRUE(completed) << c.what;
    EXPECT_EQ(steps, 8) << c.what;
  }
}

// A link at the backup's name is written through, as one at save.srm is:
// the file it names receives the previous save (made when the link
// dangles) and the link stays.
TEST_F(BatteryTest, ALinkAtTheBackupNameIsWrittenThrough) {
  const fs::path store = root / "store";
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling link" : "link");
    fs::remove_all(dir);
    fs::remove_all(store);
    fs::create_directories(dir);
    fs::create_directories(store);
    fs::create_symlink("../store/my.bak", bak());
    if (!dangling) spit(store / "my.bak", image(0xA1));
    spit(srm(), image(0xB2));
    fill(0xC3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_save(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::is_symlink(bak()));
    EXPECT_EQ(slurp(store / "my.bak"), image(0xB2));
    EXPECT_EQ(slurp(srm()), image(0xC3));
    EXPECT_TRUE(temp_files(dir).empty());
    EXPECT_TRUE(temp_files(store).empty());
    fill(0xD4);
    EXPECT_EQ(sram_save(), 0);
    EXPECT_TRUE(fs::is_symlink(bak()));
    EXPECT_EQ(slurp(store / "my.bak"), image(0xC3));
  }
}

// A battery file longer than the battery RAM gives its first bytes, said in
// one line, and a save rotates it whole into the backup; one longer than
// 16 MiB is no battery image and is treated as a file that cannot be read
// (never replaced). save.srm holds $11 bytes, then $5A (or zeros past
// 3000 bytes); the backup $22, then zeros.
TEST_F(BatteryTest, AFileLongerThanTheBatteryRam) {
  constexpr int64_t kMax = 16 * 1024 * 1024;
  struct Case {
    const char *what;
    int64_t srm_len, bak_len;  // -1: no file
    int load_result;
    const char *load_err;  // {P} save.srm's path, {B} the backup's
    const char *from;      // "P", "B" or "": the file the battery RAM came from
    int save_result;
    const char *save_err;
    bool rotates;  // the backup is save.srm as it stood, else as it was
  };
  const char *const kLong =
      "[Save] {P} is longer than the cartridge's battery RAM: its first 2048 of 3000 bytes were taken\n";
  const Case cases[] = {
      {"a save.srm of 3000 bytes", 3000, -1, 0, kLong, "P", 0, "", true},
      {"a save.srm of 3000 bytes and a backup", 3000, kSize, 0, kLong, "P", 0, "", true},
      {"a save.srm of 16 MiB", kMax, -1, 0,
       "[Save] {P} is longer than the cartridge's battery RAM: its first 2048 of 16777216 bytes were taken\n", "P", 0,
       "", true},
      {"a save.srm of 16 MiB and a byte", kMax + 1, kSize, SRAM_UNREADABLE,
       "[Save] Battery RAM will not be saved: {P} could not be read (it is longer than 16 MiB)\n"
       "[Save] battery RAM restored from {B}\n",
       "B", SRAM_UNREADABLE, "", false},
      {"no save.srm, a backup of 3000 bytes", -1, 3000, 0,
       "[Save] battery RAM restored from {B}\n"
       "[Save] {B} is longer than the cartridge's battery RAM: its first 2048 of 3000 bytes were taken\n",
       "B", 0, "", false},
      {"no save.srm, a backup of 16 MiB and a byte", -1, kMax + 1, SRAM_UNREADABLE,
       "[Save] Battery RAM will not be saved: {B} could not be read (it is longer than 16 MiB)\n", "", SRAM_UNREADABLE,
       "", false},
      {"a whole save.srm, a backup of 16 MiB and a byte", kSize, kMax + 1, 0, "", "P", 0,
       "[Save] Warning: {P} is replaced without a backup: {B} could not be read (it is longer than 16 MiB) and stays "
       "as it is\n",
       false},
  };
  auto expand = [&](std::string text) {
    for (size_t at; (at = text.find("{P}")) != std::string::npos;) text.replace(at, 3, srm().string());
    for (size_t at; (at = text.find("{B}")) != std::string::npos;) text.replace(at, 3, bak().string());
    return text;
  };
  auto make = [](const fs::path &p, int64_t len, char first) {
    std::string bytes((size_t)std::min<int64_t>(len, kSize), first);
    if (len > (int64_t)kSize) bytes += std::string((size_t)std::min<int64_t>(len, 3000) - kSize, '\x5A');
    spit(p, bytes);
    if (len > 3000) fs::resize_file(p, (uintmax_t)len);
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    dir = root / ("saves" + std::to_string(n++));
    saves_set_dir(dir.c_str());
    fs::create_directories(dir);
    if (c.srm_len >= 0) make(srm(), c.srm_len, '\x11');
    if (c.bak_len >= 0) make(bak(), c.bak_len, '\x22');
    const std::string srm_before = c.srm_len >= 0 ? slurp(srm()) : "", bak_before = c.bak_len >= 0 ? slurp(bak()) : "";
    fill(0xEE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_load(), c.load_result);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expand(c.load_err));
    const std::string from = std::string(c.from) == "P"   ? srm().string()
                             : std::string(c.from) == "B" ? bak().string()
                                                          : "";
    EXPECT_EQ(sram_load_source()->file, from);
    EXPECT_EQ(sram_load_source()->bytes, from.empty() ? 0u : kSize);
    EXPECT_EQ(sram(), image(from.empty() ? 0xEE : from == srm().string() ? 0x11 : 0x22));
    fill(0x33);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_save(), c.save_result);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expand(c.save_err));
    if (c.save_result == 0) {
      EXPECT_EQ(slurp(srm()), image(0x33));
    } else if (c.srm_len >= 0) {
      EXPECT_TRUE(slurp(srm()) == srm_before);
    }
    if (c.rotates) {
      EXPECT_TRUE(slurp(bak()) == srm_before) << held(bak());
    } else {
      EXPECT_EQ(fs::exists(bak()), c.bak_len >= 0);
      EXPECT_TRUE(c.bak_len < 0 || slurp(bak()) == bak_before) << held(bak());
    }
    EXPECT_TRUE(temp_files(dir).empty());
    fs::remove_all(dir);
  }
}

// The line the shell prints comes from where the load took the bytes:
// save.srm or its backup, with how many went in; nothing when no file gave
// any.
TEST_F(BatteryTest, TheLoadSaysWhichFileGaveTheBytes) {
  struct Case {
    const char *what;
    int srm_bytes, bak_bytes;  // -1: no file
    bool srm_folder;           // a folder stands at save.srm
    const char *from;          // "P", "B" or ""
    uint32_t bytes;
  };
  const Case cases[] = {
      {"a whole save.srm", (int)kSize, (int)kSize, false, "P", kSize},
      {"a short save.srm, no backup", 1000, -1, false, "P", 1000},
      {"no save.srm, a whole backup", -1, (int)kSize, false, "B", kSize},
      {"no save.srm, a short backup", -1, 500, false, "B", 500},
      {"an empty save.srm, a short backup", 0, 500, false, "B", 500},
      {"an empty save.srm, no backup", 0, -1, false, "", 0},
      {"a folder at save.srm, no backup", -1, -1, true, "", 0},
      {"nothing at all", -1, -1, false, "", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.srm_folder) fs::create_directories(srm());
    if (c.srm_bytes >= 0) spit(srm(), std::string((size_t)c.srm_bytes, '\x11'));
    if (c.bak_bytes >= 0) spit(bak(), std::string((size_t)c.bak_bytes, '\x22'));
    testing::internal::CaptureStderr();
    sram_load();
    testing::internal::GetCapturedStderr();
    const std::string from = std::string(c.from) == "P"   ? srm().string()
                             : std::string(c.from) == "B" ? bak().string()
                                                          : "";
    EXPECT_EQ(sram_load_source()->file, from);
    EXPECT_EQ(sram_load_source()->bytes, c.bytes);
  }
}

// A backup name that leads back to save.srm's own name (a link to it, by
// the same path or another way) is no place for a backup: a copy written
// there would land on the save. The save is written, the links stay, and
// the warning says why. Another name of the save's file is another matter,
// whether it stands at the backup's name (a second hard link) or a link
// there leads to it: the writer replaces that name, so it receives the
// previous save as any backup does, and the load finds it there.
TEST_F(BatteryTest, ABackupNameThatLeadsToTheSaveKeepsNoBackup) {
  enum Layout {
    kBackupToSave,
    kBackupToLinkedSave,
    kBackupBesideLinkedSave,
    kBackupThroughOtherPath,
    kHardLink,
    kLinkToHardLink,
    kLinkToHardLinkElsewhere,
  };
  struct Case {
    const char *what;
    Layout layout;
  };
  const Case cases[] = {
      {"save.srm.bak -> save.srm", kBackupToSave},
      {"save.srm -> ../store/game.srm, game.srm.bak -> ../saves/save.srm", kBackupToLinkedSave},
      {"save.srm -> ../store/game.srm, game.srm.bak -> game.srm", kBackupBesideLinkedSave},
      {"save.srm.bak -> ../saves/save.srm", kBackupThroughOtherPath},
      {"save.srm.bak a second hard link of save.srm", kHardLink},
      {"save.srm.bak -> other.srm, a second hard link of save.srm", kLinkToHardLink},
      {"save.srm.bak -> ../store/save.srm, a hard link of save.srm in another folder", kLinkToHardLinkElsewhere},
  };
  const fs::path store = root / "store";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::remove_all(store);
    fs::create_directories(dir);
    fs::create_directories(store);
    // The save's file, the backup name used, the link there, and the file
    // that receives the backup when it is kept (none when it is not).
    fs::path file = srm(), backup = bak(), link = bak(), kept;
    std::string link_text;
    switch (c.layout) {
      case kBackupToSave: link_text = "save.srm"; break;
      case kBackupThroughOtherPath: link_text = "../saves/save.srm"; break;
      case kBackupToLinkedSave: link_text = "../saves/save.srm"; break;
      case kBackupBesideLinkedSave: link_text = "game.srm"; break;
      case kHardLink: kept = bak(); break;
      case kLinkToHardLink:
        link_text = "other.srm";
        kept = dir / "other.srm";
        break;
      case kLinkToHardLinkElsewhere:
        link_text = "../store/save.srm";
        kept = store / "save.srm";
        break;
    }
    if (c.layout == kBackupToLinkedSave || c.layout == kBackupBesideLinkedSave) {
      fs::create_symlink("../store/game.srm", srm());
      file = store / "game.srm";
      backup = dir / "../store/game.srm.bak";  // as the writer names it
      link = store / "game.srm.bak";
    }
    spit(file, image(0xB2));
    if (!kept.empty()) fs::create_hard_link(srm(), kept);
    if (!link_text.empty()) fs::create_symlink(link_text, link);
    const std::string warning = "[Save] Warning: " + srm().string() + " is written but no backup was kept (" +
                                backup.string() + ": it leads to the save itself)\n";
    for (const uint8_t v : {0xC3, 0xD4}) {
      fill(v);
      testing::internal::CaptureStderr();
      EXPECT_EQ(sram_save(), 0);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), kept.empty() ? warning : "");
      EXPECT_EQ(slurp(file), image(v));
      if (!kept.empty()) {
        EXPECT_EQ(slurp(kept), image(v == 0xC3 ? 0xB2 : 0xC3));
      }
      if (link_text.empty()) {
        EXPECT_FALSE(fs::is_symlink(bak()));
      } else {
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), link_text);
      }
      if (c.layout == kBackupToLinkedSave || c.layout == kBackupBesideLinkedSave) {
        EXPECT_EQ(fs::read_symlink(srm()).string(), "../store/game.srm");
      }
      EXPECT_TRUE(temp_files(dir).empty());
      EXPECT_TRUE(temp_files(store).empty());
    }
    // The load finds the save, and no backup beside it when none is kept,
    // even when the save is cut short; a kept backup is what a save cut
    // short gives way to.
    fill(0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_load(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(sram(), image(0xD4));
    fs::resize_file(file, 100);
    fill(0xEE);
    testing::internal::CaptureStderr();
    const int loaded = sram_load();
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string cut = "Error reading " + srm().string() + "\n[Save] Read 100 of 2048 bytes from " +
                            srm().string() + ": the run plays on ";
    if (kept.empty()) {
      EXPECT_EQ(loaded, SRAM_SHORT);
      EXPECT_EQ(said, cut + "what arrived\n");
    } else {
      EXPECT_EQ(loaded, 0);
      EXPECT_EQ(said, cut + "the backup, which is kept\n[Save] battery RAM restored from " + bak().string() + "\n");
      EXPECT_EQ(sram(), image(0xC3));
    }
  }
}

// The save's name is made a link to a file another step of the run reads
// between the writer's open and the rotation (as the writer reads what
// stands there): neither the save nor a backup is written, with the kept
// file's line, and that file keeps its bytes.
namespace {

std::string g_swap_at, g_swap_to;

int open_swapping(const char *path, int flags, int mode) {
  if (!g_swap_at.empty() && g_swap_at == path && (flags & O_ACCMODE) == O_RDONLY) {
    g_swap_at.clear();
    unlink(path);
    if (symlink(g_swap_to.c_str(), path) != 0) return -1;
  }
  return plat_system_file_ops()->open(path, flags, mode);
}

}  // namespace

// The personal folder's battery save and backup and the netplay folder's
// (a guest's session) are roles kept apart: with a link made during the
// run from one folder's file to the other's, each writer meets the other's
// file and says so, and the other's file keeps its bytes (before, both
// were one writer's roles, and a guest's match wrote into the personal
// save or rotated the personal backup away).
TEST_F(BatteryTest, ThePersonalAndTheNetplayFoldersWritersEachMeetTheOthersFiles) {
  struct Case {
    const char *name;
    bool netplay;        // the writer is the netplay folder's (saves_set_netplay_dir)
    const char *link;    // made in the writer's folder
    const char *target;  // what it names, in the other folder
    const char *other;   // the other folder's file, which keeps its bytes
    const char *line;    // "[Save] Cannot keep <writer's folder>/<link>: ..."
    int result;
  };
  const Case cases[] = {
      {"the netplay save at the personal save", true, "save.srm", "../save.srm", "save.srm",
       "it is the battery save this run keeps", -1},
      {"the netplay backup at the personal save", true, "save.srm.bak", "../save.srm", "save.srm",
       "it is the battery save this run keeps", 0},
      {"the netplay save at the personal backup", true, "save.srm", "../save.srm.bak", "save.srm.bak",
       "it is the backup of the battery save this run keeps", -1},
      {"the personal save at the netplay save", false, "save.srm", "netplay/save.srm", "netplay/save.srm",
       "it is the netplay folder's battery save this run keeps", -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all(dir, ec);
    const fs::path net = dir / "netplay";
    fs::create_directories(net);
    plat_roles_clear();
    for (const auto &[role, path] : {std::pair{PLAT_ROLE_BATTERY, srm()}, std::pair{PLAT_ROLE_BATTERY_BACKUP, bak()},
                                     std::pair{PLAT_ROLE_NET_BATTERY, net / "save.srm"},
                                     std::pair{PLAT_ROLE_NET_BATTERY_BACKUP, net / "save.srm.bak"}}) {
      spit(path, image(0x10 + (uint8_t)role));
      ASSERT_GE(plat_role_add(role, path.c_str(), nullptr, 0), 2);
    }
    const fs::path writer_dir = c.netplay ? net : dir;
    const fs::path other = dir / c.other, link = writer_dir / c.link;
    const std::string other_bytes = slurp(other);
    fs::remove(link);
    ASSERT_EQ(symlink(c.target, link.c_str()), 0);
    if (c.netplay) saves_set_netplay_dir(net.c_str());
    else saves_set_dir(dir.c_str());
    fill(0x77);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_save(), c.result);
    const std::string err = testing::internal::GetCapturedStderr();
    saves_set_dir(dir.c_str());
    EXPECT_NE(err.find("[Save] Cannot keep " + link.string() + ": " + c.line + "\n"), std::string::npos) << err;
    EXPECT_EQ(slurp(other), other_bytes) << "the other folder's file was written";
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// guard: each folder's writer writes its own files, the other folder's
// rows standing beside them.
TEST_F(BatteryTest, EachFoldersWriterWritesItsOwnFiles) {
  const fs::path net = dir / "netplay";
  fs::create_directories(net);
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, srm().c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY_BACKUP, bak().c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_NET_BATTERY, (net / "save.srm").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_NET_BATTERY_BACKUP, (net / "save.srm.bak").c_str(), nullptr, 0), 2);
  for (const bool netplay : {false, true, false}) {
    SCOPED_TRACE(netplay ? "the netplay folder" : "the personal folder");
    if (netplay) saves_set_netplay_dir(net.c_str());
    else saves_set_dir(dir.c_str());
    const fs::path save = (netplay ? net : dir) / "save.srm";
    for (const uint8_t v : {0x31, 0x32}) {
      fill(v);
      EXPECT_EQ(sram_save(), 0);
      EXPECT_EQ(slurp(save), image(v));
    }
    EXPECT_EQ(slurp(fs::path(save.string() + ".bak")), image(0x31));
    fs::remove(save);
  }
  saves_set_dir(dir.c_str());
}

TEST_F(BatteryTest, ASaveWhoseNameComesToAFileReadIsNeitherMadeNorBackedUp) {
  fs::create_directories(dir);
  spit(srm(), image(0x11));
  const fs::path tile = root / "tile.bmp";
  spit(tile, "BM tile");
  const int fd = plat_open_input(tile.c_str(), 0, nullptr, 0);  // another step's read
  ASSERT_GE(fd, 0);
  close(fd);
  static PlatFileOps swapping;
  swapping = *plat_system_file_ops();
  swapping.open = open_swapping;
  g_swap_at = srm().string();
  g_swap_to = tile.string();
  plat_set_file_ops(&swapping);
  fill(0x22);
  testing::internal::CaptureStderr();
  EXPECT_EQ(sram_save(), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  plat_set_file_ops(nullptr);
  EXPECT_TRUE(g_swap_at.empty()) << "the save never read what stood at its name";
  EXPECT_NE(err.find("[Save] Cannot keep " + srm().string() + ": it is a file this run reads\n"), std::string::npos)
      << err;
  EXPECT_EQ(slurp(tile), "BM tile");
  EXPECT_FALSE(fs::exists(bak())) << "a backup was written";
  EXPECT_FALSE(fs::exists(root / "tile.bmp.bak"));
  EXPECT_TRUE(fs::is_symlink(srm()));
}
