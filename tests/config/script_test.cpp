#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "app/script/script_input.h"
#include "test_files.h"
#include "tests/support/fifo_rescue.h"

namespace {

struct Loaded {
  int count;
  std::string errors;
  std::string path;
};

Loaded load_script(const std::string &text) {
  static std::string dir = fresh_folder("script");
  Loaded l;
  l.path = dir + "/input.txt";
  write_file(l.path, text);
  testing::internal::CaptureStderr();
  l.count = script_load(l.path.c_str());
  l.errors = testing::internal::GetCapturedStderr();
  return l;
}

TEST(Script, LinesGiveEntries) {
  struct Case {
    const char *line;
    int player;
    uint32_t buttons;
    const char *unknown = nullptr;  // the unknown name reported, if any
  };
  const Case cases[] = {
      {"0 NONE", 0, 0},
      {"120 START", 0, 0x008},
      {"126", 0, 0},
      {"300 P2 A, RIGHT", 1, 0x180},
      {"10 P4\tB,Y,SELECT,START,UP,DOWN,LEFT,RIGHT,A,X,L,R", 3, 0xFFF},
      {"   \t10 P3 L", 2, 0x400},
      {"10 A,B", 0, 0x101},
      {"10 A B", 0, 0, "A B"},        // one name field, no such name
      {"10 a", 0, 0, "a"},            // names are upper case
      {"10 A\t,B", 0, 0x001, "A\t"},  // a trailing tab spoils the name
      {"10 A ,  X  ", 0, 0x300},
      {"10 A\r", 0, 0x100},
      {"10A", 0, 0x100},
      {"+10 A", 0, 0x100},
      {"10 P2 ", 1, 0},
      {"10 START,FOO,,X", 0, 0x208, "FOO"},
  };
  for (const Case &c : cases) {
    Loaded l = load_script(std::string(c.line) + "\n");
    ASSERT_EQ(l.count, 1) << c.line << "\n" << l.errors;
    EXPECT_EQ(script_player_mask(), 1u << c.player) << c.line;
    EXPECT_EQ(script_buttons_at(10000, c.player), c.buttons) << c.line;
    std::string unknown =
        c.unknown ? "[script] " + l.path + ":1: unknown button name '" + c.unknown + "' ignored\n" : "";
    EXPECT_EQ(l.errors, unknown + "[script] loaded 1 entries from " + l.path + "\n") << c.line;
  }
}

TEST(Script, BadLinesAreReportedAndSkipped) {
  struct Case {
    const char *text;
    const char *message;  // "%s:%d: ..." after "[script] "; null: skipped silently
  };
  const Case cases[] = {
      {"abc\n", "1: expected a frame number"},
      {"- 5 A\n", "1: expected a frame number"},
      {"120 P2\n", "1: expected P1 through P4"},
      {"120 P2", "1: expected P1 through P4"},
      {"120 P5 A\n", "1: expected P1 through P4"},
      {"120 PX A\n", "1: expected P1 through P4"},
      {"120 P0 A\n", "1: expected P1 through P4"},
      {"120 p2 A\n", nullptr},  // lower case p is a (bad) button name for P1
      {"# comment\n\n   # indented\n\t\nxyz\n", "5: expected a frame number"},
      {"\r\n", nullptr},
  };
  for (const Case &c : cases) {
    Loaded l = load_script(std::string("1 X\n") + c.text);
    std::string expect;
    if (c.message) {
      std::string m = c.message;
      int line = std::stoi(m.substr(0, m.find(':'))) + 1;  // after the "1 X" line
      expect = "[script] " + l.path + ":" + std::to_string(line) + m.substr(m.find(':')) + "\n";
    }
    bool counts_as_p1 = std::string(c.text).rfind("120 p2", 0) == 0;
    EXPECT_EQ(l.count, counts_as_p1 ? 2 : 1) << c.text;
    if (counts_as_p1) expect = "[script] " + l.path + ":2: unknown button name 'p2 A' ignored\n";
    EXPECT_EQ(l.errors, expect + "[script] loaded " + std::to_string(l.count) + " entries from " + l.path + "\n")
        << c.text;
  }
}

TEST(Script, LookupFollowsFrameOrderPerPlayer) {
  Loaded l = load_script(
      "300 X\n"
      "100 A\n"
      "200 P2 B\n"
      "100 Y\n"  // same frame as "100 A": the later line wins
      "250 P2 \n"
      "-5 L\n");
  ASSERT_EQ(l.count, 6);
  EXPECT_TRUE(script_active());
  EXPECT_EQ(script_player_mask(), 0x3u);
  struct Case {
    int32_t frame;
    int player;
    uint32_t buttons;
  };
  const Case cases[] = {
      {-10, 0, 0},     {-5, 0, 0x400},     {99, 0, 0x400}, {100, 0, 0x002}, {299, 0, 0x002},
      {300, 0, 0x200}, {100000, 0, 0x200}, {199, 1, 0},    {200, 1, 0x001}, {249, 1, 0x001},
      {250, 1, 0},     {500, 2, 0},        {500, 3, 0},    {500, 4, 0},     {500, -1, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(script_buttons_at(c.frame, c.player), c.buttons) << c.frame << " P" << c.player + 1;
}

TEST(Script, AtMost512EntriesAreRead) {
  std::string text;
  for (int i = 0; i < 600; i++) text += std::to_string(i) + " A\n";
  Loaded l = load_script(text);
  EXPECT_EQ(l.count, 512);
  EXPECT_EQ(script_buttons_at(600, 0), 0x100u);
  // The entries that did not fit are reported once.
  EXPECT_NE(l.errors.find("[script] " + l.path + ": 88 entries after the first 512 were dropped\n"), std::string::npos)
      << l.errors;
  // Lines after the 512th entry give no entries: a bad one says nothing.
  std::string with_bad;
  for (int i = 0; i < 512; i++) with_bad += "1 B\n";
  Loaded m = load_script(with_bad + "bad line\n");
  EXPECT_EQ(m.count, 512);
  EXPECT_EQ(m.errors, "[script] loaded 512 entries from " + m.path + "\n");
}

TEST(Script, LongLineIsReadIn255CharacterReads) {
  // 255 characters: "10 A," then padding commas; the rest "20 X" is a line of its own.
  std::string first = "10 A" + std::string(255 - 4, ',');
  Loaded l = load_script(first + "20 X\n");
  ASSERT_EQ(l.count, 2) << l.errors;
  EXPECT_EQ(script_buttons_at(15, 0), 0x100u);
  EXPECT_EQ(script_buttons_at(20, 0), 0x200u);

  // The continuation has its own line number.
  Loaded m = load_script("10 A" + std::string(251, ' ') + "oops\n");
  EXPECT_EQ(m.count, 1);
  EXPECT_EQ(m.errors,
            "[script] " + m.path + ":2: expected a frame number\n[script] loaded 1 entries from " + m.path + "\n");

  // The rest of a long comment is comment too, never input.
  Loaded c = load_script("# " + std::string(253, '-') + "30 START\n40 B\n");
  EXPECT_EQ(c.count, 1) << c.errors;
  EXPECT_EQ(script_buttons_at(35, 0), 0u);
  EXPECT_EQ(script_buttons_at(40, 0), 0x001u);
}

TEST(Script, MissingOrEmptyPathClearsTheTable) {
  load_script("5 START\n");
  ASSERT_TRUE(script_active());
  EXPECT_EQ(script_load(nullptr), 0);
  EXPECT_FALSE(script_active());
  EXPECT_EQ(script_player_mask(), 0u);
  EXPECT_EQ(script_buttons_at(10, 0), 0u);

  load_script("5 START\n");
  EXPECT_EQ(script_load(""), 0);
  EXPECT_FALSE(script_active());

  load_script("5 START\n");
  std::string missing = tmp_root() + "/no-such-script.txt";
  testing::internal::CaptureStderr();
  EXPECT_EQ(script_load(missing.c_str()), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[script] cannot open '" + missing + "': No such file or directory\n");
  EXPECT_FALSE(script_active());
}

// A script that is a pipe or a folder is refused at once with what it is;
// the open never waits for a writer (SIGTERM could not end that wait).
TEST(Script, OnlyARegularFileIsRead) {
  const std::string dir = fresh_folder("script_special");
  FifoRescue fifo(dir + "/pipe.txt");
  ASSERT_TRUE(fifo.made());
  const struct {
    std::string path;
    const char *why;
  } cases[] = {{dir + "/pipe.txt", "it is a named pipe (FIFO), not a regular file"}, {dir, "it is a folder"}};
  for (const auto &c : cases) {
    load_script("5 START\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(script_load(c.path.c_str()), -1) << c.path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[script] cannot open '" + c.path + "': " + c.why + "\n");
    EXPECT_FALSE(script_active());
  }
  EXPECT_FALSE(fifo.rescued()) << "the script's open waited for a writer";
}

// A frame the loop never counts (before frame 0, past the 32-bit range) is
// still taken as the reading says, and named in a line with what it becomes.
TEST(Script, FramesTheLoopNeverCountsAreNamed) {
  const std::string before = "is before the first frame (0); it holds from frame 0";
  const std::string above = "is above 2147483647; using 2147483647";
  struct Case {
    const char *line;
    int32_t frame;     // the entry's frame
    std::string note;  // after "frame 'TEXT' "; "" for none
  };
  const Case cases[] = {
      {"99999999999 A", INT32_MAX, above},
      {"2147483648 A", INT32_MAX, above},
      {"99999999999999999999999 A", INT32_MAX, above},
      {"-5 B", -5, before},
      {"-1 B", -1, before},
      {"-99999999999 B", INT32_MIN, before},
      {"2147483647 A", INT32_MAX, ""},
      {"0 A", 0, ""},
      {"-0 A", 0, ""},
      {"+7 A", 7, ""},
  };
  for (const Case &c : cases) {
    Loaded l = load_script(std::string(c.line) + "\n");
    ASSERT_EQ(l.count, 1) << c.line << "\n" << l.errors;
    const std::string text = std::string(c.line).substr(0, std::string(c.line).find(' '));
    const std::string note = c.note.empty() ? "" : "[script] " + l.path + ":1: frame '" + text + "' " + c.note + "\n";
    EXPECT_EQ(l.errors, note + "[script] loaded 1 entries from " + l.path + "\n") << c.line;
    // The entry holds from its frame on (from the first frame when earlier).
    EXPECT_EQ(script_buttons_at(c.frame, 0), script_buttons_at(INT32_MAX, 0)) << c.line;
    if (c.frame > INT32_MIN) {
      EXPECT_EQ(script_buttons_at(c.frame - 1, 0), 0u) << c.line;
    }
  }
  // A bad line says only what is wrong with it.
  Loaded bad = load_script("-5 P9 A\n");
  EXPECT_EQ(bad.errors,
            "[script] " + bad.path + ":1: expected P1 through P4\n[script] loaded 0 entries from " + bad.path + "\n");
}

// Unknown button names are reported once, with the first one and its line.
TEST(Script, UnknownNamesAreReportedOnce) {
  Loaded l = load_script("10 A, JUMP\n20 start\n30 B\n");
  EXPECT_EQ(l.count, 3);
  EXPECT_NE(l.errors.find("[script] " + l.path + ":1: unknown button name 'JUMP' ignored (2 unknown names in all)\n"),
            std::string::npos)
      << l.errors;
  Loaded m = load_script("10 A,\n20\n");
  EXPECT_EQ(m.errors.find("unknown"), std::string::npos) << m.errors;
}

// A file that never ends (a device of zeros) is read only up to the
// reader's bounds.
TEST(Script, EndlessFileIsBounded) {
  // A file far longer than any script (sparse: zeros, as from /dev/zero).
  const std::string path = fresh_folder("script_endless") + "/zeros.txt";
  write_file(path, "");
  ASSERT_EQ(truncate(path.c_str(), 1L << 30), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(script_load(path.c_str()), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the rest is not read"), std::string::npos) << err;
  EXPECT_FALSE(script_active());
  unlink(path.c_str());
  // A device that never ends is not a script at all.
  testing::internal::CaptureStderr();
  EXPECT_EQ(script_load("/dev/zero"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[script] cannot open '/dev/zero': it is a character device, not a regular file\n");
}

}  // namespace
