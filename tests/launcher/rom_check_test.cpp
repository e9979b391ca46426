// The ROM check: sizes, copier header, title bytes and digest; and the file
// dialog started through a stand-in dialog program on PATH.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/launcher/rom_check.h"
#include "platform/file_roles.h"
#include "tests/launcher/test_util.h"
#include "tests/support/fifo_rescue.h"
#include "tests/support/row_names.h"

namespace {

const char kTitle[] = "STRIKERION LEAGUE2";
const char kWrong[] = "That is not the Strikerion (USA) ROM.";
const char kVersion[] = "That is a different version or a modified dump. Only the original USA ROM works.";

struct RomFile {
  const char *name;
  size_t header;      // bytes before the image
  long extra;         // bytes after it (negative: cut from the end)
  const char *title;  // title bytes at 0x7FC0
  bool digest_matches;
  bool accepted;
  const char *message;
};
void PrintTo(const RomFile &c, std::ostream *os) {
  *os << c.name << " (" << c.header << " header bytes, " << c.extra << " extra, title '" << c.title << "', digest "
      << (c.digest_matches ? "matches" : "differs") << ")";
}

class RomCheck : public ::testing::TestWithParam<RomFile> {
 protected:
  void TearDown() override {
    rom_check_set_expected_digest(nullptr);
    plat_roles_clear();  // the cartridges this test read are no files of the next
  }
};

TEST_P(RomCheck, SizeTitleAndDigest) {
  const RomFile &c = GetParam();
  std::vector<uint8_t> image = make_image(c.title, 7);
  if (c.digest_matches) {
    expect_image(image);
  } else {
    // The digest of another image: the file's own digest never matches.
    expect_image(make_image(kTitle, 8));
  }
  std::vector<uint8_t> file(c.header, 0xEE);
  file.insert(file.end(), image.begin(), image.end());
  if (c.extra >= 0) file.insert(file.end(), (size_t)c.extra, 0x11);
  else file.resize(file.size() - (size_t)(-c.extra));
  const std::string path = test_temp_dir() + "/" + c.name;
  ASSERT_TRUE(write_file(path, file.data(), file.size()));

  char msg[ROM_MESSAGE_CAP];
  strcpy(msg, "untouched");
  EXPECT_EQ(rom_check(path.c_str(), msg, sizeof msg), c.accepted);
  EXPECT_STREQ(msg, c.message);
}

INSTANTIATE_TEST_SUITE_P(Files, RomCheck,
                         ::testing::Values(RomFile{"plain", 0, 0, kTitle, true, true, "untouched"},
                                           RomFile{"header512", 512, 0, kTitle, true, true, "untouched"},
                                           // 511 or 513 bytes of header: not a copier header, wrong size.
                                           RomFile{"header511", 511, 0, kTitle, true, false, kWrong},
                                           RomFile{"header513", 513, 0, kTitle, true, false, kWrong},
                                           RomFile{"trailing511", 0, 511, kTitle, true, false, kWrong},
                                           RomFile{"short", 0, -1, kTitle, true, false, kWrong},
                                           RomFile{"other_dump", 0, 0, kTitle, false, false, kVersion},
                                           RomFile{"other_dump_header", 512, 0, kTitle, false, false, kVersion},
                                           RomFile{"other_game", 0, 0, "ANOTHER GAME TITLE", false, false, kWrong},
                                           // Only the digest decides acceptance: the title bytes do not.
                                           RomFile{"retitled", 0, 0, "ANOTHER GAME TITLE", true, true, "untouched"}),
                         RowNameFrom<&RomFile::name>{});

// A build without an expected digest (all zeros) refuses the game's image
// too, but says why instead of calling the dump a different version; a
// build with one keeps the version message.
TEST(RomCheckDigest, BuildWithoutDigestSaysSo) {
  const std::vector<uint8_t> image = make_image(kTitle, 7);
  const std::string path = test_temp_dir() + "/no_digest.sfc";
  ASSERT_TRUE(write_file(path, image.data(), image.size()));
  const uint8_t zeros[32] = {};
  struct Case {
    const uint8_t *digest;
    const char *message;
  } const cases[] = {
      {zeros, "This build has no expected ROM digest: start with --rom FILE, or build with -DBRELVAR_ROM_SHA256=..."},
      {nullptr, kVersion},  // replaced below by another image's digest
  };
  for (const Case &c : cases) {
    if (c.digest) rom_check_set_expected_digest(c.digest);
    else expect_image(make_image(kTitle, 8));
    EXPECT_EQ(rom_check_has_expected_digest(), c.digest == nullptr);
    char msg[ROM_MESSAGE_CAP] = "";
    EXPECT_FALSE(rom_check(path.c_str(), msg, sizeof msg));
    EXPECT_STREQ(msg, c.message);
  }
  rom_check_set_expected_digest(nullptr);
}

TEST(RomCheckPaths, MissingEmptyAndUnreadable) {
  char msg[ROM_MESSAGE_CAP];
  EXPECT_FALSE(rom_check(nullptr, msg, sizeof msg));
  EXPECT_STREQ(msg, "No ROM selected.");
  EXPECT_FALSE(rom_check("", msg, sizeof msg));
  EXPECT_STREQ(msg, "No ROM selected.");
  const std::string missing = test_temp_dir() + "/no_such_file.sfc";
  EXPECT_FALSE(rom_check(missing.c_str(), msg, sizeof msg));
  EXPECT_STREQ(msg, "Could not open that file: No such file or directory.");
  // A folder or a pipe dropped onto the window is refused at once with what
  // it is, as the --rom path refuses it; the check never waits for a writer.
  EXPECT_FALSE(rom_check(test_temp_dir().c_str(), msg, sizeof msg));
  EXPECT_STREQ(msg, "Could not open that file: it is a folder.");
  {
    FifoRescue fifo(test_temp_dir() + "/dropped.sfc");
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(rom_check((test_temp_dir() + "/dropped.sfc").c_str(), msg, sizeof msg));
    EXPECT_STREQ(msg, "Could not open that file: it is a named pipe (FIFO), not a regular file.");
    EXPECT_FALSE(fifo.rescued()) << "the check waited for a writer";
  }
  const std::string empty = test_temp_dir() + "/empty.sfc";
  ASSERT_TRUE(write_file(empty, "", 0));
  EXPECT_FALSE(rom_check(empty.c_str(), msg, sizeof msg));
  EXPECT_STREQ(msg, kWrong);
}

TEST(RomCheckPaths, MessageIsCutToItsBuffer) {
  char small[8];
  memset(small, 'x', sizeof small);
  EXPECT_FALSE(rom_check("", small, sizeof small));
  EXPECT_STREQ(small, "No ROM ");
  EXPECT_FALSE(rom_check("", nullptr, 0));  // no buffer at all
}

TEST(RomCheckDigest, HexParsingAndBuildDefault) {
  uint8_t d[32];
  EXPECT_TRUE(rom_digest_from_hex("00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff", d));
  EXPECT_EQ(d[0], 0x00);
  EXPECT_EQ(d[15], 0xFF);
  EXPECT_EQ(d[31], 0xFF);
  EXPECT_FALSE(rom_digest_from_hex("0011", d));
  EXPECT_FALSE(rom_digest_from_hex("g0112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff", d));
  EXPECT_FALSE(rom_digest_from_hex(nullptr, d));
  // Restoring gives the build's digest back.
  uint8_t mine[32];
  memset(mine, 0x5A, sizeof mine);
  rom_check_set_expected_digest(mine);
  EXPECT_EQ(memcmp(rom_check_expected_digest(), mine, 32), 0);
  rom_check_set_expected_digest(nullptr);
  EXPECT_NE(memcmp(rom_check_expected_digest(), mine, 32), 0);
}

// ---- File dialog through stand-in programs -------------------------------------------

class RomDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *p = getenv("PATH");
    saved_path_ = p ? p : "";
    bin_ = test_temp_dir() + "/bin_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(bin_.c_str(), 0755);
    setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  // A dialog program that records its arguments, prints `answer` and exits
  // with `code`.
  void install(const char *name, const char *answer, int code) {
    std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + bin_ +
                         "/args.txt\"\nprintf '%s' '" + answer + "'\nexit " + std::to_string(code) + "\n";
    const std::string path = bin_ + "/" + name;
    ASSERT_TRUE(write_file(path, script.data(), script.size()));
    chmod(path.c_str(), 0755);
  }
  std::string args() {
    std::ifstream f(bin_ + "/args.txt");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  std::string saved_path_, bin_;
};

TEST_F(RomDialog, ZenityChoiceComesBack) {
  install("zenity", "/games/My Rom.sfc\n", 0);
  char out[256] = "stale";
  ASSERT_TRUE(rom_dialog_available());
  EXPECT_TRUE(rom_choose_file(out, sizeof out));
  EXPECT_STREQ(out, "/games/My Rom.sfc");
  EXPECT_EQ(args(),
            "--file-selection\n--title=Select SNES ROM\n"
            "--file-filter=SNES ROMs (*.sfc;*.smc) | *.sfc *.smc\n"
            "--file-filter=All Files (*.*) | *\n");
}

TEST_F(RomDialog, ArgumentsReachTheProgramUnchangedByAnyShell) {
  // The chosen name holds shell characters; it comes back as it is.
  install("zenity", "/tmp/a;b $(x) `y`.sfc", 0);
  char out[256];
  EXPECT_TRUE(rom_choose_file(out, sizeof out));
  EXPECT_STREQ(out, "/tmp/a;b $(x) `y`.sfc");
}

TEST_F(RomDialog, CancelledTooLongOrNoBuffer) {
  install("zenity", "", 1);
  char out[16] = "stale";
  EXPECT_FALSE(rom_choose_file(out, sizeof out));
  EXPECT_STREQ(out, "");
  install("zenity", "/a/path/longer/than/sixteen.sfc", 0);
  EXPECT_FALSE(rom_choose_file(out, sizeof out));
  EXPECT_FALSE(rom_choose_file(nullptr, 64));
  EXPECT_FALSE(rom_choose_file(out, 0));
}

TEST_F(RomDialog, KdialogWhenNoZenity) {
  install("kdialog", "/roms/game.smc\n", 0);
  char out[256];
  EXPECT_TRUE(rom_choose_file(out, sizeof out));
  EXPECT_STREQ(out, "/roms/game.smc");
  EXPECT_EQ(args(),
            "--title\nSelect SNES ROM\n--getopenfilename\n.\n"
            "*.sfc *.smc|SNES ROMs (*.sfc;*.smc)\n*|All Files (*.*)\n");
}

// While the dialog program is open the caller's tick keeps turning (the
// launcher draws its window there); the choice still comes back.
TEST_F(RomDialog, WaitTurnsTheCallersTick) {
  // A stand-in that takes its time before it answers.
  const std::string script = "#!/bin/sh\nsleep 0.3\nprintf '%s' '/roms/slow.sfc'\n";
  ASSERT_TRUE(write_file(bin_ + "/zenity", script.data(), script.size()));
  chmod((bin_ + "/zenity").c_str(), 0755);
  setenv("PATH", (bin_ + ":/usr/bin:/bin").c_str(), 1);
  int ticks = 0;
  char out[256];
  EXPECT_TRUE(rom_choose_file_tick(
      out, sizeof out, [](void *ctx) { ++*(int *)ctx; }, &ticks));
  EXPECT_STREQ(out, "/roms/slow.sfc");
  EXPECT_GE(ticks, 5);
}

// The dialog program gets the default actions of SIGPIPE and SIGXFSZ back
// although the program ignores them.
TEST_F(RomDialog, TheDialogProgramGetsTheDefaultActionsOfSigpipeAndSigxfszBack) {
  const std::string script = "#!/bin/sh\nsed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status\n";
  ASSERT_TRUE(write_file(bin_ + "/zenity", script.data(), script.size()));
  chmod((bin_ + "/zenity").c_str(), 0755);
  setenv("PATH", (bin_ + ":/usr/bin:/bin").c_str(), 1);
  // As the program's start-up does.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  char out[64];
  const bool chosen = rom_choose_file(out, sizeof out);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);
  ASSERT_TRUE(chosen);
  for (int sig : {SIGPIPE, SIGXFSZ}) EXPECT_EQ(strtoull(out, nullptr, 16) & (1ull << (sig - 1)), 0u) << out;
}

TEST_F(RomDialog, NoDialogProgram) {
  char out[64] = "stale";
  EXPECT_FALSE(rom_dialog_available());
  EXPECT_FALSE(rom_choose_file(out, sizeof out));
  EXPECT_STREQ(out, "");
}

}  // namespace
