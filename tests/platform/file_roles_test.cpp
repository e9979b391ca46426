// The table of the run's files: one file met by every spelling (its name,
// a symbolic link, a hard link, a path through "."), a name not made yet by
// its folder and last name (also in a folder not made yet), nothing for a
// device; an output's own row and one step's group passed over; a file read
// before its role was known named by that role; every file a row of its
// own, however many, held open so that no file made later takes its
// number; a kept file's writer meeting the files other steps read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"

namespace fs = std::filesystem;

namespace {

class FileRoles : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    dir = (fs::temp_directory_path() / ("brelvar_roles_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    plat_roles_clear();
  }
  void TearDown() override {
    plat_roles_clear();
    fs::remove_all(dir);
  }
  void put(const std::string &name, const char *text) { std::ofstream(dir + "/" + name) << text; }
  std::string at(const char *name) const { return dir + "/" + name; }
  int role(const std::string &path, PlatRoleHit *hit = nullptr, int except_row = -1, int except_group = 0) {
    PlatRoleHit ignored;
    return plat_file_role({.path = path.c_str(), .except_row = except_row, .except_group = except_group},
                          hit ? hit : &ignored);
  }
};

TEST_F(FileRoles, OneFileIsMetByEverySpellingAndANewNameByItsFolder) {
  put("game.sfc", "rom");
  ASSERT_EQ(symlink("game.sfc", at("soft").c_str()), 0);
  ASSERT_EQ(link(at("game.sfc").c_str(), at("hard").c_str()), 0);
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
  // A battery save not made yet, in a folder not made yet either.
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, at("saves/save.srm").c_str(), nullptr, 0), 2);
  PlatRoleHit hit;
  for (const std::string &name : {at("game.sfc"), at("soft"), at("hard"), dir + "/./game.sfc"}) {
    EXPECT_EQ(role(name, &hit), PLAT_ROLE_CARTRIDGE) << name;
    EXPECT_STREQ(hit.reason, "it is the cartridge this run reads") << name;
  }
  EXPECT_EQ(role(at("saves/save.srm"), &hit), PLAT_ROLE_BATTERY);
  EXPECT_STREQ(hit.reason, "it is the battery save this run keeps");
  // Through the folder not made yet and back: the same name once it is made.
  EXPECT_EQ(role(at("saves/../saves/save.srm")), PLAT_ROLE_BATTERY);
  EXPECT_EQ(role(at("saves/x/../save.srm")), PLAT_ROLE_BATTERY);
  EXPECT_EQ(role(at("saves/../save.srm")), PLAT_ROLE_NONE);
  // Once the folder is made the name is still the save, and a link to it too.
  fs::create_directories(at("saves"));
  ASSERT_EQ(symlink("saves/save.srm", at("to_save").c_str()), 0);
  EXPECT_EQ(role(at("saves/save.srm")), PLAT_ROLE_BATTERY);
  EXPECT_EQ(role(at("to_save")), PLAT_ROLE_BATTERY);
  EXPECT_EQ(role(at("saves/other.srm")), PLAT_ROLE_NONE);
  EXPECT_EQ(role(at("other")), PLAT_ROLE_NONE);
  // Guards: two folders not made yet, then the first of them made, spelt
  // through a link to the test's folder, with no path worked out.
  ASSERT_GE(plat_role_add(PLAT_ROLE_SLOT, at("a/b/slot_1.sav").c_str(), nullptr, 0), 2);
  ASSERT_EQ(symlink(dir.c_str(), at("alias").c_str()), 0);
  EXPECT_EQ(role(at("alias/a/b/slot_1.sav")), PLAT_ROLE_SLOT);
  fs::create_directories(at("a"));
  EXPECT_EQ(role(at("alias/a/b/slot_1.sav")), PLAT_ROLE_SLOT);
  EXPECT_EQ(role(at("a/b/../b/slot_1.sav")), PLAT_ROLE_SLOT);
  EXPECT_EQ(role(at("a/slot_1.sav")), PLAT_ROLE_NONE);
  fs::create_directories(at("a/b"));
  EXPECT_EQ(role(at("alias/a/b/slot_1.sav")), PLAT_ROLE_SLOT);
  EXPECT_EQ(role(at("a/b/slot_2.sav")), PLAT_ROLE_NONE);
  // A device shares its name with nothing.
  EXPECT_EQ(plat_role_add(PLAT_ROLE_OUTPUT, "/dev/null", "--screenshot", 0), -1);
  EXPECT_EQ(role("/dev/null"), PLAT_ROLE_NONE);
}

TEST_F(FileRoles, AnOutputPassesOverItsOwnRowAndItsStepsGroup) {
  put("p.bin", "symbols");
  const int import = plat_role_add(PLAT_ROLE_PASSWORD_IMPORT, at("p.bin").c_str(), nullptr, 7);
  const int out = plat_role_add(PLAT_ROLE_OUTPUT, at("p.bin").c_str(), "--export-password-symbols", 7);
  ASSERT_GE(import, 2);
  ASSERT_GT(out, import);
  EXPECT_EQ(role(at("p.bin"), nullptr, out, 7), PLAT_ROLE_NONE);
  PlatRoleHit hit;
  EXPECT_EQ(role(at("p.bin"), &hit, out, 0), PLAT_ROLE_PASSWORD_IMPORT);
  // Two outputs at one new name: each meets the other, named by its option.
  const int a = plat_role_add(PLAT_ROLE_OUTPUT, at("out").c_str(), "--screenshot", 0);
  const int b = plat_role_add(PLAT_ROLE_OUTPUT, at("out").c_str(), "--graphics-report", 0);
  ASSERT_GE(a, 2);
  ASSERT_GT(b, a);
  EXPECT_EQ(role(at("out"), &hit, a), PLAT_ROLE_OUTPUT);
  EXPECT_STREQ(hit.reason, "it is also named by --graphics-report");
  EXPECT_EQ(role(at("out"), &hit, b), PLAT_ROLE_OUTPUT);
  EXPECT_STREQ(hit.reason, "it is also named by --screenshot");
}

// An output named at start-up gives its option at its open: its own rows
// (and its step's group) are passed over there, every other role refuses
// the open before anything is made or emptied, whichever way it opens.
TEST_F(FileRoles, AnOutputsOwnOpenPassesOverItsOwnRowsOnly) {
  put("game.sfc", "rom");
  put("p.bin", "symbols");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_PASSWORD_IMPORT, at("p.bin").c_str(), nullptr, 7), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("p.bin").c_str(), "--export-password-symbols", 7), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("shot.bmp").c_str(), "--screenshot", 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("r.json").c_str(), "--graphics-report", 0), 2);
  PlatRoleHit hit;
  EXPECT_EQ(plat_output_role(at("shot.bmp").c_str(), "--screenshot", &hit), PLAT_ROLE_NONE);
  EXPECT_EQ(plat_output_role(at("p.bin").c_str(), "--export-password-symbols", &hit), PLAT_ROLE_NONE);
  EXPECT_EQ(plat_output_role(at("shot.bmp").c_str(), "--graphics-report", &hit), PLAT_ROLE_OUTPUT);
  EXPECT_STREQ(hit.reason, "it is also named by --screenshot");
  EXPECT_EQ(plat_output_role(at("shot.bmp").c_str(), nullptr, &hit), PLAT_ROLE_OUTPUT);
  // A link made later at an output's own name leads to the cartridge.
  ASSERT_EQ(symlink("game.sfc", at("shot.bmp").c_str()), 0);
  char why[PLAT_REASON_CAP];
  PlatOutputFile o;
  for (int flags : {PLAT_WHOLE_OUTPUT, PLAT_PIPE_READER}) {
    EXPECT_EQ(
        plat_output_open(&o, at("shot.bmp").c_str(), flags, why, sizeof why, PlatFileRule::output("--screenshot")),
        PLAT_OPEN_FAILED)
        << flags;
    EXPECT_STREQ(why, "it is the cartridge this run reads");
  }
  FILE *f = plat_fopen_output(at("shot.bmp").c_str(), "w", {"t", "test list"}, PlatFileRule::output("--screenshot"),
                              nullptr, why, sizeof why);
  EXPECT_EQ(f, nullptr);
  EXPECT_STREQ(why, "it is the cartridge this run reads");
  EXPECT_EQ(
      plat_write_whole_output(at("shot.bmp").c_str(), "BM", 2, why, sizeof why, PlatFileRule::output("--screenshot")),
      PLAT_WHOLE_NOT_MADE);
  std::ifstream in(at("game.sfc"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "rom");
  // The report's own name is written as ever.
  EXPECT_EQ(plat_write_whole_output(at("r.json").c_str(), "{}\n", 3, why, sizeof why,
                                    PlatFileRule::output("--graphics-report")),
            PLAT_WHOLE_WRITTEN)
      << why;
}

TEST_F(FileRoles, AFileReadTakesTheRoleItIsGivenLaterAndNamesMadeLaterAreRefused) {
  put("settings.cfg", "a=1\n");
  char why[PLAT_REASON_CAP];
  const int fd = plat_open_input(at("settings.cfg").c_str(), 0, why, sizeof why);
  ASSERT_GE(fd, 0);
  close(fd);
  PlatRoleHit hit;
  EXPECT_EQ(role(at("settings.cfg"), &hit), PLAT_ROLE_READ);
  EXPECT_STREQ(hit.reason, "it is a file this run reads");
  plat_role_add(PLAT_ROLE_SETTINGS, at("settings.cfg").c_str(), nullptr, 0);
  EXPECT_EQ(role(at("settings.cfg"), &hit), PLAT_ROLE_SETTINGS);
  // A picture the run makes up at that name is refused at its open, and
  // the file keeps its bytes.
  PlatOutputFile o;
  EXPECT_EQ(plat_output_open(&o, at("settings.cfg").c_str(), PLAT_NO_FOLLOW, why, sizeof why, PlatFileRule::made_up()),
            PLAT_OPEN_FAILED);
  EXPECT_STREQ(why, "it is the settings file this run reads and keeps");
  FILE *f = plat_fopen_output(at("settings.cfg").c_str(), "w", {"t", "test list"}, PlatFileRule::made_up(), nullptr,
                              why, sizeof why, PLAT_NO_FOLLOW);
  EXPECT_EQ(f, nullptr);
  std::ifstream in(at("settings.cfg"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "a=1\n");
  // A name with no role is made as ever.
  ASSERT_EQ(plat_output_open(&o, at("pic.bmp").c_str(), PLAT_NO_FOLLOW, why, sizeof why, PlatFileRule::made_up()), 0);
  EXPECT_TRUE(plat_output_write(&o, "BM", 2));
  EXPECT_TRUE(plat_output_close(&o, why, sizeof why));
}

// A file the run reads only after an output was named over it (a mod's
// stadium files, read once the cartridge is patched) is still a file the
// run reads: the output's own row does not take the read in its place.
TEST_F(FileRoles, AFileReadAfterAnOutputNamesItIsStillAFileTheRunReads) {
  put("scenery.json", "{}");
  const int out = plat_role_add(PLAT_ROLE_OUTPUT, at("scenery.json").c_str(), "--graphics-report", 0);
  ASSERT_GE(out, 2);
  EXPECT_EQ(role(at("scenery.json"), nullptr, out), PLAT_ROLE_NONE);
  char why[PLAT_REASON_CAP];
  const int fd = plat_open_input(at("scenery.json").c_str(), 0, why, sizeof why);
  ASSERT_GE(fd, 0);
  close(fd);
  PlatRoleHit hit;
  EXPECT_EQ(role(at("scenery.json"), &hit, out), PLAT_ROLE_READ);
  EXPECT_STREQ(hit.reason, "it is a file this run reads");
  // Read again, it keeps the one row it has.
  const int rows = plat_role_add(PLAT_ROLE_READ, at("scenery.json").c_str(), nullptr, 0);
  EXPECT_EQ(plat_role_add(PLAT_ROLE_READ, at("scenery.json").c_str(), nullptr, 0), rows);
  EXPECT_NE(rows, out);
}

// Files merely read (a large HD pack's tiles, read first) leave room in
// the table for the files the run keeps and the outputs: the cartridge and
// an output named over it still meet.
TEST_F(FileRoles, FilesReadNeverCrowdOutTheKeptFilesAndTheOutputs) {
  for (int i = 0; i < 1100; i++) {
    const std::string name = "t" + std::to_string(i) + ".bmp";
    put(name, "BM");
    plat_role_add(PLAT_ROLE_READ, at(name.c_str()).c_str(), nullptr, 0);
  }
  put("game.sfc", "rom");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
  const int out = plat_role_add(PLAT_ROLE_OUTPUT, at("game.sfc").c_str(), "--screenshot", 0);
  ASSERT_GE(out, 2);
  PlatRoleHit hit;
  EXPECT_EQ(role(at("game.sfc"), &hit, out), PLAT_ROLE_CARTRIDGE);
  EXPECT_STREQ(hit.reason, "it is the cartridge this run reads");
  // The first tiles read are still known.
  EXPECT_EQ(role(at("t0.bmp")), PLAT_ROLE_READ);
}

// A table given more files only read (tiles) or development inputs (MSU-1
// tracks) than it once had rows for: every file keeps a row of its own, so
// an output over the last one is refused, and the battery's writer meets
// the one at its name (a file read by another step too).
TEST_F(FileRoles, AFilePastTheTablesRowsIsStillMetByTheOutputsAndTheKeptFiles) {
  for (const int filler : {PLAT_ROLE_READ, PLAT_ROLE_DEV_INPUT}) {
    SCOPED_TRACE(filler);
    plat_roles_clear();
    put("late.pcm", "pcm");
    put("save.srm", "sram");
    const int out = plat_role_add(PLAT_ROLE_OUTPUT, at("late.pcm").c_str(), "--graphics-report", 0);
    ASSERT_GE(out, 2);
    ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, at("save.srm").c_str(), nullptr, 0), 2);
    for (int i = 0; i < 1300; i++) {
      const std::string name = "t-" + std::to_string(i) + ".pcm";
      put(name, "pcm");
      ASSERT_GE(plat_role_add(filler, at(name.c_str()).c_str(), nullptr, 0), 2) << name;
    }
    EXPECT_GE(plat_role_add(filler, at("late.pcm").c_str(), nullptr, 0), 2);
    PlatRoleHit hit;
    EXPECT_EQ(role(at("late.pcm"), &hit, out), filler);
    EXPECT_STREQ(hit.reason, plat_role_text(filler));
    EXPECT_GE(plat_role_add(filler, at("save.srm").c_str(), nullptr, 0), 2);
    EXPECT_EQ(plat_kept_role(at("save.srm").c_str(), PLAT_KEEPS_BATTERY, &hit), filler);
    put("game.sfc", "rom");
    EXPECT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
    EXPECT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("shot.bmp").c_str(), "--screenshot", 0), 2);
  }
}

// The lookup of a writer of a kept file: its own roles' rows and the files
// its own step only read are passed over; any other role, and an output,
// is not.
TEST_F(FileRoles, AKeptFilesWriterMeetsEveryOtherRoleButFilesOnlyRead) {
  put("game.sfc", "rom");
  put("script.txt", "s");
  put("tile.bmp", "BM");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_SCRIPT, at("script.txt").c_str(), nullptr, 0), 2);
  const int tile = plat_open_kept_input(at("tile.bmp").c_str(), PlatFileRule::kept_saves(), 0, nullptr, 0);
  ASSERT_GE(tile, 0);
  close(tile);
  ASSERT_GE(plat_role_add(PLAT_ROLE_QUICKSAVE, at("quicksave.sav").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, at("save.srm").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("out.bmp").c_str(), "--screenshot", 0), 2);
  // The cartridge at the battery save's name too: both rows, one file.
  ASSERT_EQ(symlink("game.sfc", at("save.srm").c_str()), 0);
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, at("save.srm").c_str(), nullptr, 0), 2);
  const struct {
    const char *name;
    unsigned keeps;
    int role;
  } cases[] = {
      {"game.sfc", PLAT_KEEPS_SAVES, PLAT_ROLE_CARTRIDGE},
      {"save.srm", PLAT_KEEPS_BATTERY, PLAT_ROLE_CARTRIDGE},
      {"script.txt", PLAT_KEEPS_SAVES, PLAT_ROLE_SCRIPT},
      {"quicksave.sav", PLAT_KEEPS_SAVES, PLAT_ROLE_NONE},
      {"quicksave.sav", PLAT_KEEPS_BATTERY, PLAT_ROLE_QUICKSAVE},
      {"out.bmp", PLAT_KEEPS_SETTINGS, PLAT_ROLE_OUTPUT},
      {"tile.bmp", PLAT_KEEPS_SAVES, PLAT_ROLE_NONE},  // its own step's read: a guard
      {"other.sav", PLAT_KEEPS_SAVES, PLAT_ROLE_NONE},
  };
  for (const auto &c : cases) {
    PlatRoleHit hit;
    EXPECT_EQ(plat_kept_role(at(c.name).c_str(), c.keeps, &hit), c.role) << c.name;
    if (c.role != PLAT_ROLE_NONE && c.role != PLAT_ROLE_OUTPUT) {
      EXPECT_STREQ(hit.reason, plat_role_text(c.role));
    }
  }
}

// Files read past any number the table once had rows for (a large HD
// pack, a folder of tracks): an output at the last one, and at a link to
// it made afterwards, is refused. The program raises its soft limit of open
// files at start-up; so does this test.
TEST_F(FileRoles, EveryFileReadKeepsARowHoweverManyAreRead) {
  plat_raise_open_file_limit();
  const int count = 5000;
  for (int i = 0; i < count; i++) {
    const std::string name = "r" + std::to_string(i) + ".bmp";
    put(name, "BM");
    char why[PLAT_REASON_CAP] = "";
    const int fd = plat_open_input(at(name.c_str()).c_str(), 0, why, sizeof why);
    ASSERT_GE(fd, 0) << name << ": " << why;
    close(fd);
  }
  const std::string last = at(("r" + std::to_string(count - 1) + ".bmp").c_str());
  ASSERT_EQ(symlink(last.c_str(), at("s.bmp").c_str()), 0);
  // The first file read (r0.bmp) is a guard: it had its row before too.
  for (const std::string &name : {last, at("s.bmp"), at("r0.bmp")}) {
    PlatRoleHit hit;
    EXPECT_EQ(plat_output_role(name.c_str(), "--screenshot", &hit), PLAT_ROLE_READ) << name;
    EXPECT_STREQ(hit.reason, "it is a file this run reads") << name;
  }
}

// The descriptors the table of the run's files holds.
std::vector<int> held_descriptors() {
  std::vector<int> fds;
  for (const auto &e : fs::directory_iterator("/proc/self/fd")) {
    const int fd = atoi(e.path().filename().c_str());
    if (fd >= 1024) fds.push_back(fd);
  }
  return fds;
}

// A row holds its file and its folder open at 1024 and above, close-on-exec,
// one descriptor for the rows of one folder and for the rows of one file;
// a file only read holds none of its own: its folder's is all it takes,
// for one tile or for thousands, and for tiles that are links into folders
// of their own. Emptying the table closes them.
TEST_F(FileRoles, TheTableHoldsItsFilesOpenHighAndClosesThemWhenEmptied) {
  plat_raise_open_file_limit();
  const size_t before = held_descriptors().size();
  put("game.sfc", "rom");
  put("tile.bmp", "BM");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("game.sfc").c_str(), "--screenshot", 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_READ, at("tile.bmp").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, at("save.srm").c_str(), nullptr, 0), 2);
  // The folder and the cartridge; the tile is held by the folder (the
  // change: it held one of its own).
  EXPECT_EQ(held_descriptors().size(), before + 2);
  fs::create_directories(at("pack"));
  fs::create_directories(at("far"));
  for (int i = 0; i < 300; i++) {
    const std::string name = std::to_string(i) + ".bmp";
    put("pack/" + name, "BM");
    fs::create_directories(at(("far/" + std::to_string(i)).c_str()));
    put("far/" + std::to_string(i) + "/" + name, "BM");
    ASSERT_EQ(symlink(("../far/" + std::to_string(i) + "/" + name).c_str(), at(("pack/l" + name).c_str()).c_str()), 0);
    for (const std::string &read : {"pack/" + name, "pack/l" + name}) {
      const int fd = plat_open_input(at(read.c_str()).c_str(), 0, nullptr, 0);
      ASSERT_GE(fd, 0) << read;
      close(fd);
    }
  }
  // The pack's folder only.
  const std::vector<int> held = held_descriptors();
  EXPECT_EQ(held.size(), before + 3);
  for (int fd : held) EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << fd;
  // The tiles read through their links are met at the files they lead to.
  EXPECT_EQ(role(at("far/7/7.bmp")), PLAT_ROLE_READ);
  plat_roles_clear();
  EXPECT_EQ(held_descriptors().size(), before);
}

// The soft limit of open files is raised to the hard one; where the table
// cannot hold a file open (a hard limit of 1024 leaves it no room above the
// libraries' descriptors), the file is not read, with the reason.
TEST_F(FileRoles, AFileTheTableCannotHoldOpenIsNotRead) {
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
  if (was.rlim_max <= 1100) GTEST_SKIP() << "the hard limit of open files leaves the table no room above 1024";
  struct rlimit low = was;
  low.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  plat_raise_open_file_limit();
  struct rlimit now;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
  EXPECT_EQ(now.rlim_cur, was.rlim_max);
  put("tile.bmp", "BM");
  // Where the hard limit is 1024 too (in a child, whose limits go with it),
  // the table holds its files below it: read. With every descriptor but one
  // taken, the file opens and the table cannot hold it: refused, with the
  // reason. The child's exit status says which step went wrong.
  static const char kReason[] = "the run cannot hold it open among its files (Too many open files)";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const struct rlimit tight = {1024, 1024};
    char why[PLAT_REASON_CAP] = "";
    if (setrlimit(RLIMIT_NOFILE, &tight) != 0) _exit(3);
    const int fd = plat_open_input(at("tile.bmp").c_str(), 0, why, sizeof why);
    if (fd < 0) _exit(4);
    close(fd);
    plat_roles_clear();
    int last = -1;
    for (int next; (next = dup(0)) >= 0;) last = next;
    if (last < 0) _exit(3);
    close(last);
    const int full = plat_open_input(at("tile.bmp").c_str(), 0, why, sizeof why);
    _exit(full >= 0 ? 1 : full == PLAT_OPEN_FAILED && strcmp(why, kReason) == 0 ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was read with no room to hold it; 2: another reason than \""
                                    << kReason << "\"; 4: not read under a hard limit of 1024";
  // With room it is read, and known.
  char why[PLAT_REASON_CAP] = "";
  const int again = plat_open_input(at("tile.bmp").c_str(), 0, why, sizeof why);
  ASSERT_GE(again, 0) << why;
  close(again);
  EXPECT_EQ(role(at("tile.bmp")), PLAT_ROLE_READ);
}

// A file the table cannot hold open where no descriptor is left at all (a
// hard limit of 1024 open files, every one taken): a kept file whose
// folder the table holds keeps a row by its folder and last name, and a
// development input (an MSU-1 track) in a held folder takes no descriptor
// at all, so links to both made afterwards are met. A track in a folder the
// table holds nothing of cannot be held: it has no row, and its read is
// refused, with the reason. In a child, whose limits go with it; its exit
// status says which step went wrong. The first two rows are guards.
TEST_F(FileRoles, AKeptFileTheTableCannotHoldOpenIsStillMetByItsName) {
  fs::create_directories(at("msu"));
  fs::create_directories(at("far"));
  put("msu/t-1.pcm", "MSU1");
  put("msu/t-2.pcm", "MSU1");
  put("msu/slot_1.sav", "slot");
  put("far/t-3.pcm", "MSU1");
  ASSERT_EQ(symlink("msu/t-2.pcm", at("s.bmp").c_str()), 0);
  ASSERT_EQ(symlink("msu/slot_1.sav", at("k.bmp").c_str()), 0);
  static const char kReason[] = "the run cannot hold it open among its files (Too many open files)";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const struct rlimit tight = {1024, 1024};
    if (setrlimit(RLIMIT_NOFILE, &tight) != 0) _exit(5);
    if (plat_role_add(PLAT_ROLE_DEV_INPUT, at("msu/t-1.pcm").c_str(), nullptr, 0) < 0) _exit(5);
    int last = -1;
    for (int next; (next = dup(0)) >= 0;) last = next;
    if (last < 0) _exit(5);
    close(last);
    plat_role_add(PLAT_ROLE_DEV_INPUT, at("msu/t-2.pcm").c_str(), nullptr, 0);
    plat_role_add(PLAT_ROLE_SLOT, at("msu/slot_1.sav").c_str(), nullptr, 0);
    PlatRoleHit hit;
    if (plat_output_role(at("s.bmp").c_str(), "--screenshot", &hit) != PLAT_ROLE_DEV_INPUT) _exit(1);
    if (plat_output_role(at("k.bmp").c_str(), "--screenshot", &hit) != PLAT_ROLE_SLOT) _exit(2);
    if (plat_role_add(PLAT_ROLE_DEV_INPUT, at("far/t-3.pcm").c_str(), nullptr, 0) >= 0) _exit(3);
    char why[PLAT_REASON_CAP] = "";
    const int fd = plat_open_input(at("far/t-3.pcm").c_str(), 0, why, sizeof why);
    _exit(fd >= 0 ? 3 : strcmp(why, kReason) != 0 ? 4 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the link to the track in the held folder was not met; 2: the link to the "
                                       "slot was not met; 3: the track in the other folder was held or read; 4: its "
                                       "read gave another reason than \""
                                    << kReason << "\"; 5: the child could not set up";
}

// A save written again and again, each time read back by its own step
// (a campaign autosave every few minutes of a long run) and renamed over
// the one before: the table holds the file at the save's name, not every
// file that stood there once, so the run's open files and the disk space
// of replaced saves do not grow with the number of saves. The save now at
// the name is still met by an output. A guard: the table held nothing open
// before.
TEST_F(FileRoles, ASaveReplacedAgainAndAgainHoldsOneFileOpen) {  // guard
  plat_raise_open_file_limit();
  const size_t before = held_descriptors().size();
  for (int i = 0; i < 400; i++) {
    const std::string temp = at("auto1.sav.publish.1.1.tmp");
    put("auto1.sav.publish.1.1.tmp", std::to_string(i).c_str());
    for (const std::string &name : {temp, at("auto1.sav")}) {
      const int fd = plat_open_kept_input(name.c_str(), PlatFileRule::kept_saves(), 0, nullptr, 0);
      if (name == temp || i > 0) {
        ASSERT_GE(fd, 0) << name << " at save " << i;
        close(fd);
      }
      if (name == temp) {
        ASSERT_EQ(rename(temp.c_str(), at("auto1.sav").c_str()), 0);
      }
    }
  }
  // The folder and the save at the name, with at most the one replaced last.
  EXPECT_LE(held_descriptors().size(), before + 3);
  PlatRoleHit hit;
  EXPECT_EQ(plat_output_role(at("auto1.sav").c_str(), "--screenshot", &hit), PLAT_ROLE_READ);
  plat_roles_clear();
  EXPECT_EQ(held_descriptors().size(), before);
}

// Whether a file (or a folder) made in `dir` takes the number of one just
// removed there, within `tries` tries: the file system's own habit.
bool numbers_repeat(const std::string &dir, bool folders, int tries) {
  const auto make = [folders](const std::string &p) {
    if (folders) return mkdir(p.c_str(), 0777) == 0;
    std::ofstream(p) << "x";
    return fs::exists(p);
  };
  const std::string first = dir + "/control";
  if (!make(first)) return false;
  struct stat st;
  if (stat(first.c_str(), &st) != 0) return false;
  fs::remove(first);
  bool repeated = false;
  for (int i = 0; i < tries && !repeated; i++) {
    const std::string p = dir + "/control" + std::to_string(i);
    struct stat now;
    if (!make(p) || stat(p.c_str(), &now) != 0) return false;
    repeated = now.st_ino == st.st_ino;
    fs::remove(p);
  }
  return repeated;
}

// A file registered and removed, then files made in its folder, each with
// no role: none is taken for the one removed, though the file system hands
// a removed file's number to the next file it makes (the control, in the
// same folder). The same for a folder: a name registered in folder P, P
// removed, folders made where one would take P's number, a file of the
// same last name in each.
TEST_F(FileRoles, ANumberAFileOrFolderRemovedHadIsNotTakenForIt) {
  for (const bool folders : {false, true}) {
    SCOPED_TRACE(folders ? "a folder" : "a file");
    const std::string control = at(folders ? "control_folders" : "control_files");
    fs::create_directories(control);
    if (!numbers_repeat(control, folders, 1000)) {
      GTEST_SKIP() << "this file system never gives a removed " << (folders ? "folder's" : "file's")
                   << " number again (tmpfs, btrfs): nothing to show here";
    }
    plat_roles_clear();
    const std::string here = at(folders ? "folders" : "files");
    fs::create_directories(here);
    if (folders) {
      fs::create_directories(here + "/P");
      ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, (here + "/P/save.srm").c_str(), nullptr, 0), 2);
      fs::remove(here + "/P");
    } else {
      std::ofstream(here + "/game.sfc") << "rom";
      ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, (here + "/game.sfc").c_str(), nullptr, 0), 2);
      fs::remove(here + "/game.sfc");
    }
    for (int i = 0; i < 1000; i++) {
      const std::string p = here + "/n" + std::to_string(i);
      std::string file = p;
      if (folders) {
        ASSERT_EQ(mkdir(p.c_str(), 0777), 0);
        file = p + "/save.srm";
        std::ofstream(file) << "x";
      } else {
        std::ofstream(file) << "x";
      }
      PlatRoleHit hit;
      ASSERT_EQ(plat_file_role({.path = file.c_str()}, &hit), PLAT_ROLE_NONE) << file << ": " << hit.reason;
      fs::remove_all(p);
    }
  }
}

// A file only read is met, by any name of it, while it stands at the name
// it was read by: a hard link and a symbolic link to it meet it (guards).
// Renamed, it is met neither at its new name nor at its other names (the
// change: the table held it open and met it wherever it went); back at its
// name, it is met again. A name read in a folder is met by its folder and
// last name however the folder was spelt.
TEST_F(FileRoles, AFileReadIsMetOnlyWhileItStandsAtTheNameItWasReadBy) {
  put("t.bmp", "BM");
  ASSERT_EQ(link(at("t.bmp").c_str(), at("h.bmp").c_str()), 0);
  ASSERT_EQ(symlink("t.bmp", at("l.bmp").c_str()), 0);
  char why[PLAT_REASON_CAP] = "";
  const int fd = plat_open_input((dir + "/./t.bmp").c_str(), 0, why, sizeof why);
  ASSERT_GE(fd, 0) << why;
  close(fd);
  const auto read_role = [this](const char *name) {
    return plat_output_role(at(name).c_str(), "--screenshot", nullptr);
  };
  for (const char *name : {"t.bmp", "h.bmp", "l.bmp"}) EXPECT_EQ(read_role(name), PLAT_ROLE_READ) << name;  // guard
  ASSERT_EQ(rename(at("t.bmp").c_str(), at("s.bmp").c_str()), 0);
  for (const char *name : {"s.bmp", "h.bmp"}) EXPECT_EQ(read_role(name), PLAT_ROLE_NONE) << name;  // the change
  ASSERT_EQ(rename(at("s.bmp").c_str(), at("t.bmp").c_str()), 0);
  for (const char *name : {"t.bmp", "h.bmp"}) EXPECT_EQ(read_role(name), PLAT_ROLE_READ) << name;
}

// Whether a descriptor of this process stands open on the file `id` was.
bool holds_file(const struct stat &id) {
  for (const auto &e : fs::directory_iterator("/proc/self/fd")) {
    struct stat st;
    if (fstat(atoi(e.path().filename().c_str()), &st) == 0 && st.st_dev == id.st_dev && st.st_ino == id.st_ino)
      return true;
  }
  return false;
}

// A file only read and removed during the run frees its number (and its
// space) at once: the run holds no descriptor of it (the change: the table
// held it open until the run ended). No file made later in its folder has a
// role, one that takes its number (where the file system hands removed
// numbers on, the control as above) among them.
TEST_F(FileRoles, AFileReadAndRemovedFreesItsNumberAndNoNewFileIsTakenForIt) {
  const std::string here = at("tiles");
  fs::create_directories(here);
  const bool repeats = numbers_repeat(here, false, 1000);
  std::ofstream(here + "/t.bmp") << "BM";
  struct stat read_as;
  ASSERT_EQ(stat((here + "/t.bmp").c_str(), &read_as), 0);
  const int fd = plat_open_input((here + "/t.bmp").c_str(), 0, nullptr, 0);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(plat_output_role((here + "/t.bmp").c_str(), "--screenshot", nullptr), PLAT_ROLE_READ);  // guard
  fs::remove(here + "/t.bmp");
  EXPECT_FALSE(holds_file(read_as)) << "the removed file is still held open";
  bool taken = false;
  for (int i = 0; i < 1000 && !taken; i++) {
    const std::string file = here + "/n" + std::to_string(i);
    std::ofstream(file) << "x";
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    taken = st.st_ino == read_as.st_ino && st.st_dev == read_as.st_dev;
    PlatRoleHit hit;
    ASSERT_EQ(plat_file_role({.path = file.c_str()}, &hit), PLAT_ROLE_NONE) << file << ": " << hit.reason;
    fs::remove(file);
  }
  if (repeats && !taken) {
    // The file system hands numbers on in its own time: the files above
    // were each looked at all the same.
    GTEST_LOG_(INFO) << "no file made here took the removed file's number";
  }
}

// The descriptors free in this process (each taken once, then let go).
int free_descriptors() {
  std::vector<int> taken;
  for (int fd; (fd = dup(0)) >= 0;) taken.push_back(fd);
  for (int fd : taken) close(fd);
  return (int)taken.size();
}

// Files only read in folders of their own, one after another, under a hard
// limit of open files of 1024 (every descriptor below the floor) and of
// 1300 (some room above it): the reads stop with their reason while the
// table's reserve of descriptors is left, so the cartridge, the settings,
// a kept file and an output named then are all held, each with its folder,
// and the cartridge's own read may still take from the reserve. In a
// child, whose limits go with it; its exit status says which step went wrong.
TEST_F(FileRoles, FilesOnlyReadLeaveTheReserveToTheKeptFilesAndTheOutputs) {
  static const char kReason[] = "the run cannot hold it open among its files (Too many open files)";
  constexpr int kFolders = 1400;
  for (int i = 0; i < kFolders; i++) {
    const std::string own = "f" + std::to_string(i);
    fs::create_directories(at(own.c_str()));
    put(own + "/t.bmp", "BM");
  }
  for (const char *kept : {"rom", "cfg", "sav", "out", "cart"}) {
    fs::create_directories(at(kept));
    put(std::string(kept) + "/" + kept + ".bin", "k");
  }
  for (const long hard : {1024L, 1300L}) {
    SCOPED_TRACE("a hard limit of " + std::to_string(hard));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      plat_roles_clear();
      const struct rlimit tight = {(rlim_t)hard, (rlim_t)hard};
      if (setrlimit(RLIMIT_NOFILE, &tight) != 0) _exit(9);
      char why[PLAT_REASON_CAP] = "";
      int read = 0;
      for (; read < kFolders; read++) {
        const int fd = plat_open_input(at(("f" + std::to_string(read) + "/t.bmp").c_str()).c_str(), 0, why, sizeof why);
        if (fd < 0) break;
        close(fd);
      }
      if (read == kFolders) _exit(1);
      if (strcmp(why, kReason) != 0) _exit(2);
      if (free_descriptors() < 96) _exit(3);
      // The first tile read is still known.
      if (plat_output_role(at("f0/t.bmp").c_str(), "--screenshot", nullptr) != PLAT_ROLE_READ) _exit(4);
      const int fd = plat_open_reserved_input(at("cart/cart.bin").c_str(), 0, why, sizeof why);
      if (fd < 0) _exit(5);
      close(fd);
      if (plat_role_add(PLAT_ROLE_CARTRIDGE, at("rom/rom.bin").c_str(), nullptr, 0) < 0 ||
          plat_role_add(PLAT_ROLE_SETTINGS, at("cfg/cfg.bin").c_str(), nullptr, 0) < 0 ||
          plat_role_add(PLAT_ROLE_BATTERY, at("sav/sav.bin").c_str(), nullptr, 0) < 0 ||
          plat_role_add(PLAT_ROLE_OUTPUT, at("out/out.bin").c_str(), "--screenshot", 0) < 0)
        _exit(6);
      if (plat_output_role(at("rom/rom.bin").c_str(), "--graphics-report", nullptr) != PLAT_ROLE_CARTRIDGE) _exit(7);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: every read was held; 2: the refused read gave another reason than \"" << kReason
        << "\"; 3: fewer than 96 descriptors left; 4: the first read no longer met; 5: the cartridge's read refused; "
           "6: a kept file or an output not held; 7: the cartridge not met; 9: the child could not set up";
  }
}

// A kept file's writer meets a file another step reads, wherever a name
// leads to it, and passes over the reads its own step made of its file: a
// file read by both keeps both rows.
TEST_F(FileRoles, AKeptFilesWriterMeetsAFileAnotherStepReads) {
  put("tile.bmp", "BM");
  put("save.srm", "sram");
  put("both.bin", "b");
  ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, at("save.srm").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_QUICKSAVE, at("q.sav").c_str(), nullptr, 0), 2);
  const auto read = [this](const char *name, const PlatFileRule *rule) {
    const int fd = rule ? plat_open_kept_input(at(name).c_str(), *rule, 0, nullptr, 0)
                        : plat_open_input(at(name).c_str(), 0, nullptr, 0);
    ASSERT_GE(fd, 0) << name;
    close(fd);
  };
  const PlatFileRule battery = PlatFileRule::kept_battery();
  read("tile.bmp", nullptr);
  read("save.srm", &battery);
  read("both.bin", &battery);
  read("both.bin", nullptr);
  ASSERT_EQ(symlink("tile.bmp", at("q.sav").c_str()), 0);
  const struct {
    const char *name;
    unsigned keeps;
    int role;
  } cases[] = {
      {"q.sav", PLAT_KEEPS_SAVES, PLAT_ROLE_READ},        // a link at the quicksave to a tile
      {"tile.bmp", PLAT_KEEPS_BATTERY, PLAT_ROLE_READ},   // the tile itself
      {"save.srm", PLAT_KEEPS_BATTERY, PLAT_ROLE_NONE},   // its own step's read, a guard
      {"save.srm", PLAT_KEEPS_SAVES, PLAT_ROLE_BATTERY},  // another writer's, a guard
      {"both.bin", PLAT_KEEPS_BATTERY, PLAT_ROLE_READ},   // read by its own step and another
  };
  for (const auto &c : cases) {
    PlatRoleHit hit;
    EXPECT_EQ(plat_kept_role(at(c.name).c_str(), c.keeps, &hit), c.role) << c.name;
    if (c.role != PLAT_ROLE_NONE) {
      EXPECT_STREQ(hit.reason, plat_role_text(c.role)) << c.name;
    }
  }
  // The writer's own open refuses the link, and the tile keeps its bytes.
  PlatFileWriter w;
  EXPECT_EQ(
      plat_writer_begin(&w, at("q.sav").c_str(), "quicksave", PLAT_MODE_DEFAULT, PlatFileRule::kept_saves()),
      PLAT_WRITE_HAS_ROLE);
  EXPECT_STREQ(plat_write_refused_kind(PLAT_WRITE_HAS_ROLE, at("q.sav").c_str()), "it is a file this run reads");
  EXPECT_EQ(plat_write_file(at("q.sav").c_str(), "quicksave", "QS", 2, PLAT_MODE_DEFAULT, nullptr,
                            PlatFileRule::kept_saves()),
            PLAT_WRITE_HAS_ROLE);
  std::ifstream in(at("tile.bmp"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "BM");
}

}  // namespace

// A file only read through a symbolic link (a tile linked to its picture in
// another folder) is still the file read while a step holds it taken off
// the name the link leads to: with nothing at that name (a removal's), and
// with the step's new file there (a writer's exchange). Another file taken
// off that name, and the file at a name no link of a row leads through, are
// not.
TEST_F(FileRoles, AFileReadThroughALinkIsMetWhereAStepTookItOffTheNameTheLinkLeadsTo) {
  fs::create_directories(at("pack"));
  fs::create_directories(at("far"));
  put("far/r.bmp", "BM");
  ASSERT_EQ(symlink("../far/r.bmp", at("pack/t.bmp").c_str()), 0);
  const int fd = plat_open_input(at("pack/t.bmp").c_str(), 0, nullptr, 0);
  ASSERT_GE(fd, 0);
  close(fd);
  const int far = open(at("far").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(far, 0);
  const int taken = open(at("far/r.bmp").c_str(), O_PATH | O_CLOEXEC);
  ASSERT_GE(taken, 0);
  const auto role_at = [&](int file, const char *last) {
    return plat_output_role_at(file, far, last, "--screenshot", nullptr);
  };
  EXPECT_EQ(role_at(taken, "r.bmp"), PLAT_ROLE_READ);  // guard
  ASSERT_EQ(rename(at("far/r.bmp").c_str(), at("far/r.bmp.aside.0123456789abcdef").c_str()), 0);
  EXPECT_EQ(role_at(taken, "r.bmp"), PLAT_ROLE_READ);  // guard
  put("far/r.bmp", "new");
  EXPECT_EQ(role_at(taken, "r.bmp"), PLAT_ROLE_READ);  // guard
  const int other = open(at("far/r.bmp").c_str(), O_PATH | O_CLOEXEC);
  ASSERT_GE(other, 0);
  EXPECT_EQ(role_at(other, "r.bmp"), PLAT_ROLE_NONE);  // the change
  EXPECT_EQ(role_at(taken, "q.bmp"), PLAT_ROLE_NONE);  // the change
  close(other);
  close(taken);
  close(far);
}
