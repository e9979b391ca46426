// The table of the run's files: one file met by every spelling (its name,
// a symbolic link, a hard link, a path through "."), a name not made yet by
// its folder and last name (also in a folder not made yet), nothing for a
// device; an output's own row and one step's group passed over; a file read
// before its role was known taking that role.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_read.h"
#include "platform/file_roles.h"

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

// A table filled to its cap by files only read (tiles) or development
// inputs (MSU-1 tracks): a file past it still meets the outputs' and the
// kept files' rows, and the rows held for those stay theirs.
TEST_F(FileRoles, AFilePastTheTablesRowsIsStillMetByTheOutputsAndTheKeptFiles) {
  for (const int filler : {PLAT_ROLE_READ, PLAT_ROLE_DEV_INPUT}) {
    SCOPED_TRACE(filler);
    plat_roles_clear();
    put("late.pcm", "pcm");
    put("save.srm", "sram");
    const int out = plat_role_add(PLAT_ROLE_OUTPUT, at("late.pcm").c_str(), "--graphics-report", 0);
    ASSERT_GE(out, 2);
    ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, at("save.srm").c_str(), nullptr, 0), 2);
    int last = 0;
    for (int i = 0; i < 1300; i++) {
      const std::string name = "t-" + std::to_string(i) + ".pcm";
      put(name, "pcm");
      if (plat_role_add(filler, at(name.c_str()).c_str(), nullptr, 0) < 0) break;
      last = i;
    }
    ASSERT_LT(last, 1299) << "the table never filled";
    // Past the cap: no row of its own, and the output over it is refused
    // all the same.
    EXPECT_EQ(plat_role_add(filler, at("late.pcm").c_str(), nullptr, 0), -1);
    PlatRoleHit hit;
    EXPECT_EQ(role(at("late.pcm"), &hit, out), filler);
    EXPECT_STREQ(hit.reason, plat_role_text(filler));
    // A development input past the cap at the battery save: the battery's
    // writer meets it. A file merely read there is the save's own read.
    EXPECT_EQ(plat_role_add(filler, at("save.srm").c_str(), nullptr, 0), filler == PLAT_ROLE_READ ? 3 : -1);
    EXPECT_EQ(plat_kept_role(at("save.srm").c_str(), PLAT_KEEPS_BATTERY, &hit),
              filler == PLAT_ROLE_READ ? PLAT_ROLE_NONE : PLAT_ROLE_DEV_INPUT);
    // The rows held for the kept files and the outputs are still free.
    put("game.sfc", "rom");
    EXPECT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
    EXPECT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("shot.bmp").c_str(), "--screenshot", 0), 2);
  }
}

// The lookup of a writer of a kept file: its own roles' rows and the files
// merely read are passed over; any other role, and an output, is not.
TEST_F(FileRoles, AKeptFilesWriterMeetsEveryOtherRoleButFilesOnlyRead) {
  put("game.sfc", "rom");
  put("script.txt", "s");
  put("tile.bmp", "BM");
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("game.sfc").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_SCRIPT, at("script.txt").c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_READ, at("tile.bmp").c_str(), nullptr, 0), 2);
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
      {"tile.bmp", PLAT_KEEPS_SAVES, PLAT_ROLE_NONE},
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

}  // namespace
