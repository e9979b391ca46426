// Battery RAM file: folder rules, slot names, rotation, fallback to the
// backup, and a failure injected at every file step of a save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_write.h"
#include "runtime/machine/battery.h"
#include "tests/machine/machine_fixture.h"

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

int inj_open(const char *p, int flags, int mode) {
  if ((flags & O_EXCL) && should_fail(kFailCreate)) {
    errno = EACCES;
    return -1;
  }
  return sys()->open(p, flags, mode);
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

const PlatFileOps kInjecting = {
    inj_open, sys()->read, inj_write, inj_fsync, inj_close, inj_rename, sys()->unlink, sys()->mkdir,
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
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
    char tmpl[] = "/tmp/brelvar_battery_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    dir = root / "saves";
    saves_set_dir(dir.c_str());
    saves_set_host_names(nullptr, nullptr);
    plat_set_file_ops(nullptr);
    g_fail_op = kFailNone;
    std::vector<uint8_t> rom(0x8000, 0);
    ASSERT_TRUE(cart_load(m->cart, kCartLoRom, rom.data(), (uint32_t)rom.size(), kSize));
    machine_bus_refresh(m);
  }
  void TearDown() override {
    plat_set_file_ops(nullptr);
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
    bool backup_kept;  // the one step after the rotation costs the older backup
  };
  const Case cases[] = {
      {"create", kFailCreate, 1, true},
      {"write", kFailWrite, 1, true},
      {"sync", kFailSync, 1, true},
      {"close", kFailClose, 1, true},
      {"rename into place", kFailRename, 2, false},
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
    EXPECT_NE(err.find("Unable to write"), std::string::npos) << c.what;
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
  struct Case {
    const char *what;
    bool folder_at_backup;  // else the rotation's rename fails with EIO
    const char *reason;
  };
  const Case cases[] = {
      {"a folder at save.srm.bak", true, "it is a folder"},
      {"the rotation's rename fails", false, "Input/output error"},
  };
  for (const Case &c : cases) {
    fs::remove_all(dir);
    plat_set_file_ops(nullptr);
    fill(0xA1);
    ASSERT_EQ(sram_save(), 0);
    if (c.folder_at_backup) {
      fs::create_directories(bak() / "inside");
    } else {
      fill(0xB2);
      ASSERT_EQ(sram_save(), 0);  // save.srm $B2, backup $A1
      g_fail_op = kFailRename;
      g_fail_at = 1;
      memset(g_calls, 0, sizeof(g_calls));
      plat_set_file_ops(&kInjecting);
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
    if (c.folder_at_backup) {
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

TEST_F(BatteryTest, LoadFallsBackToTheBackup) {
  struct Case {
    const char *what;
    int srm_bytes;  // -1: no file
    int bak_bytes;
    uint8_t expect_first, expect_last;
    int result;
    bool error_line;
  };
  // save.srm holds $11 bytes, the backup $22 bytes; the battery RAM starts as $EE.
  const Case cases[] = {
      {"whole save.srm", (int)kSize, (int)kSize, 0x11, 0x11, 0, false},
      {"missing save.srm", -1, (int)kSize, 0x22, 0x22, 0, false},
      {"short save.srm, whole backup", 100, (int)kSize, 0x22, 0x22, 0, true},
      {"short save.srm, no backup", 100, -1, 0x11, 0xEE, -1, true},
      {"short save.srm, short backup", 100, 50, 0x11, 0xEE, -1, true},
      {"nothing at all", -1, -1, 0xEE, 0xEE, 0, false},
  };
  for (const Case &c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.srm_bytes >= 0) spit(srm(), std::string((size_t)c.srm_bytes, '\x11'));
    if (c.bak_bytes >= 0) spit(bak(), std::string((size_t)c.bak_bytes, '\x22'));
    fill(0xEE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sram_load(), c.result) << c.what;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m->cart->sram[0], c.expect_first) << c.what;
    EXPECT_EQ(m->cart->sram[kSize - 1], c.expect_last) << c.what;
    EXPECT_EQ(err.find("Error reading " + srm().string()) != std::string::npos, c.error_line) << c.what;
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
