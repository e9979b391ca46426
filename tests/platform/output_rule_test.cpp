// The rule every output open and every platform entry that writes, cuts,
// removes or renames holds: what is judged is the file the open got (or the
// file taken off the name), never what the name led to a moment before,
// and no entry runs without the rule its caller gives.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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

const char kCartridge[] = "the cartridge's bytes";

std::string contents(const std::string &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class OutputRule : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string(BRELVAR_BINARY_DIR) + "/output_rule_test_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir + "/saves");
    cart = dir + "/c.sfc";
    save = dir + "/saves/save.srm";
    std::ofstream(cart, std::ios::binary) << kCartridge;
    plat_roles_clear();
    ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
    ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, save.c_str(), nullptr, 0), 2);
  }
  void TearDown() override {
    plat_set_file_ops(nullptr);
    plat_roles_clear();
    fs::remove_all(dir);
  }
  std::string dir, cart, save;
};

// ---- A name changed between its lookup and its open -----------------------------------

// What the injected open puts at the output's name first.
enum Swap { kSymlinkToCartridge, kHardLinkToCartridge, kLinkToBatteryNotMade };

struct SwapAt {
  std::string name;  // the output's name as given
  std::string cart, save;
  Swap swap;
  bool done;
};
SwapAt g_swap;

void swap_name() {
  if (g_swap.done) return;
  g_swap.done = true;
  unlink(g_swap.name.c_str());
  switch (g_swap.swap) {
    case kSymlinkToCartridge: ASSERT_EQ(symlink(g_swap.cart.c_str(), g_swap.name.c_str()), 0); break;
    case kHardLinkToCartridge: ASSERT_EQ(link(g_swap.cart.c_str(), g_swap.name.c_str()), 0); break;
    case kLinkToBatteryNotMade: ASSERT_EQ(symlink(g_swap.save.c_str(), g_swap.name.c_str()), 0); break;
  }
}

// The first open for writing (of the name or of a last name in a folder)
// first changes what stands at the output's name, as someone could in the
// instant after its lookup.
int swapping_open(const char *path, int flags, int mode) {
  if (flags & (O_WRONLY | O_RDWR)) swap_name();
  return plat_system_file_ops()->open(path, flags, mode);
}
int swapping_openat(int dir_fd, const char *name, int flags, int mode) {
  if (flags & (O_WRONLY | O_RDWR)) swap_name();
  return plat_system_file_ops()->openat(dir_fd, name, flags, mode);
}

enum Output { kHashLog, kTrace, kJournal, kWholeAtDevNull };

// Each output opens as the program opens it; true when it was opened
// (and written).
bool open_output(Output o, const std::string &path, char *why, size_t cap) {
  FILE *f = nullptr;
  switch (o) {
    case kHashLog:
      f = plat_fopen_output(path.c_str(), "w", {"Netplay", "--net-hash-log file"},
                            PlatFileRule::output("--net-hash-log"), nullptr, why, cap, PLAT_ASKED_OUTPUT);
      break;
    case kTrace:
      f = plat_fopen_output(path.c_str(), "wb", {"wlog", "address write log"}, PlatFileRule::output("ORVIK_WLOG_ADDR"),
                            nullptr, why, cap, PLAT_PIPE_READER);
      break;
    case kJournal:
      f = plat_fopen_output(path.c_str(), "a", {"tier2", "dispatch-miss journal"},
                            PlatFileRule::output("ORVIK_TIER2_JOURNAL"), nullptr, why, cap, PLAT_PIPE_READER);
      break;
    case kWholeAtDevNull:
      return plat_write_whole_output(path.c_str(), "BM", 2, why, cap, PlatFileRule::output("--screenshot")) ==
             PLAT_WHOLE_WRITTEN;
  }
  if (!f) return false;
  fputs("a line\n", f);
  fclose(f);
  return true;
}

TEST_F(OutputRule, AnOutputIsJudgedByTheFileItsOpenGot) {
  struct Case {
    const char *name;
    Output output;
    Swap swap;
    bool opened;  // the open went ahead (into what the name led to at the lookup)
  };
  const Case cases[] = {
      {"hash log, symbolic link", kHashLog, kSymlinkToCartridge, false},
      {"hash log, hard link", kHashLog, kHardLinkToCartridge, false},
      {"hash log, battery save not made", kHashLog, kLinkToBatteryNotMade, false},
      {"trace, symbolic link", kTrace, kSymlinkToCartridge, false},
      {"trace, hard link", kTrace, kHardLinkToCartridge, false},
      {"trace, battery save not made", kTrace, kLinkToBatteryNotMade, false},
      {"journal, symbolic link", kJournal, kSymlinkToCartridge, false},
      {"journal, hard link", kJournal, kHardLinkToCartridge, false},
      {"journal, battery save not made", kJournal, kLinkToBatteryNotMade, false},
      // /dev/null at the lookup: the open gets /dev/null, whatever came to
      // the name meanwhile.
      {"whole output, symbolic link", kWholeAtDevNull, kSymlinkToCartridge, true},
      {"whole output, hard link", kWholeAtDevNull, kHardLinkToCartridge, true},
      {"whole output, battery save not made", kWholeAtDevNull, kLinkToBatteryNotMade, true},
  };
  int i = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/out" + std::to_string(i++);
    if (c.output == kWholeAtDevNull) {
      ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
    }
    g_swap = {path, cart, save, c.swap, false};
    PlatFileOps ops = *plat_system_file_ops();
    ops.open = swapping_open;
    ops.openat = swapping_openat;
    plat_set_file_ops(&ops);
    char why[PLAT_REASON_CAP] = "";
    const bool opened = open_output(c.output, path, why, sizeof why);
    plat_set_file_ops(nullptr);
    EXPECT_TRUE(g_swap.done) << "the name was never changed";
    EXPECT_EQ(opened, c.opened) << why;
    if (!c.opened) {
      EXPECT_STREQ(why, c.swap == kLinkToBatteryNotMade ? "it is the battery save this run keeps"
                                                        : "it is the cartridge this run reads");
    }
    EXPECT_EQ(contents(cart), kCartridge);
    EXPECT_FALSE(fs::exists(save)) << "a battery save was made";
    // Nothing is left under a private name.
    for (const auto &e : fs::directory_iterator(dir + "/saves")) ADD_FAILURE() << e.path();
  }
}

// An output that replaces its own name takes the old file off the name
// first and looks it up there: the cartridge renamed onto the name in the
// instant before goes back to it.
bool g_renamed_onto = false;
std::string g_onto_from, g_onto_to;
void rename_cartridge_onto() {
  if (g_renamed_onto) return;
  g_renamed_onto = true;
  ASSERT_EQ(rename(g_onto_from.c_str(), g_onto_to.c_str()), 0);
}
int renaming_renameat(int from_dir, const char *from, int to_dir, const char *to, unsigned flags) {
  rename_cartridge_onto();
  return plat_system_file_ops()->renameat(from_dir, from, to_dir, to, flags);
}
int renaming_rename(const char *from, const char *to) {
  rename_cartridge_onto();
  return plat_system_file_ops()->rename(from, to);
}
int renaming_unlink(const char *path) {
  rename_cartridge_onto();
  return plat_system_file_ops()->unlink(path);
}
// Installs a table whose first rename or removal first renames `from` onto
// `to`.
void rename_onto_at_first_step(const std::string &from, const std::string &to) {
  g_renamed_onto = false;
  g_onto_from = from;
  g_onto_to = to;
  static PlatFileOps ops;
  ops = *plat_system_file_ops();
  ops.renameat = renaming_renameat;
  ops.rename = renaming_rename;
  ops.unlink = renaming_unlink;
  plat_set_file_ops(&ops);
}

TEST_F(OutputRule, AFileRenamedOntoAReplacedNameBeforeItsRemovalStays) {
  fs::create_directories(dir + "/hdp");
  const std::string csv = dir + "/hdp/tiles.csv";
  std::ofstream(csv) << "an earlier dump's list\n";
  rename_onto_at_first_step(cart, csv);
  char why[PLAT_REASON_CAP] = "";
  FILE *f = plat_fopen_output(csv.c_str(), "w", {"HD", "tile list"}, PlatFileRule::output("--dump-tiles"), nullptr, why,
                              sizeof why, PLAT_NO_FOLLOW | PLAT_ASKED_OUTPUT);
  plat_set_file_ops(nullptr);
  EXPECT_TRUE(g_renamed_onto);
  EXPECT_EQ(f, nullptr);
  if (f) fclose(f);
  EXPECT_STREQ(why, "it is the cartridge this run reads");
  EXPECT_EQ(contents(csv), kCartridge) << "the cartridge is kept at the name it was renamed to";
  int names = 0;
  for (const auto &e : fs::directory_iterator(dir + "/hdp")) names += e.path().filename() != "tiles.csv";
  EXPECT_EQ(names, 0) << "a file was left under a private name";
}

// A writer's commit takes the file at its name off under its temporary's
// name (exchanging the two) and looks it up there: the cartridge renamed
// onto the battery save's name just before the rename goes back to it.

TEST_F(OutputRule, AFileRenamedOntoAWritersTargetBeforeItsRenameStays) {
  for (const bool save_there : {true, false}) {
    SCOPED_TRACE(save_there ? "over an earlier save" : "at a name not made yet");
    // The cartridge the run reads: the one of the row before went with it.
    std::ofstream(cart, std::ios::binary) << kCartridge;
    fs::remove(save);
    plat_roles_clear();
    ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
    ASSERT_GE(plat_role_add(PLAT_ROLE_BATTERY, save.c_str(), nullptr, 0), 2);
    if (save_there) std::ofstream(save, std::ios::binary) << "the earlier save";
    rename_onto_at_first_step(cart, save);
    const int r = plat_write_file(save.c_str(), "sram", "new", 3, PLAT_MODE_DEFAULT, nullptr,
                                  PlatFileRule::kept_battery());
    plat_set_file_ops(nullptr);
    EXPECT_TRUE(g_renamed_onto);
    EXPECT_EQ(r, PLAT_WRITE_HAS_ROLE);
    EXPECT_STREQ(plat_write_refused_kind(r, save.c_str()), "it is the cartridge this run reads");
    EXPECT_EQ(contents(save), kCartridge) << "the cartridge is kept at the name it was renamed to";
    for (const auto &e : fs::directory_iterator(dir + "/saves")) {
      EXPECT_EQ(e.path().filename(), "save.srm") << "a file was left beside the save";
    }
  }
}

// The same where the exchange back fails: the cartridge is kept whole under
// a private name, not under the temporary's name, which a later run's sweep
// of stale temporaries removes once this process has ended.
int g_exchanges = 0;
int second_exchange_fails(int from_dir, const char *from, int to_dir, const char *to, unsigned flags) {
  rename_cartridge_onto();
  if ((flags & RENAME_EXCHANGE) && ++g_exchanges == 2) {
    errno = EIO;
    return -1;
  }
  return plat_system_file_ops()->renameat(from_dir, from, to_dir, to, flags);
}

TEST_F(OutputRule, ACartridgeThatCannotGoBackIsKeptUnderAPrivateName) {
  std::ofstream(save, std::ios::binary) << "the earlier save";
  rename_onto_at_first_step(cart, save);
  static PlatFileOps ops;
  ops = *plat_file_ops();
  ops.renameat = second_exchange_fails;
  g_exchanges = 0;
  plat_set_file_ops(&ops);
  const int r = plat_write_file(save.c_str(), "sram", "new", 3, PLAT_MODE_DEFAULT, nullptr,
                                PlatFileRule::kept_battery());
  plat_set_file_ops(nullptr);
  EXPECT_EQ(g_exchanges, 2);
  EXPECT_EQ(r, PLAT_WRITE_HAS_ROLE);
  int kept = 0;
  for (const auto &e : fs::directory_iterator(dir + "/saves")) {
    const std::string name = e.path().filename().string();
    EXPECT_LT(plat_temp_owner(name.c_str()), 0) << "left under a temporary's name: " << name;
    if (contents(e.path().string()) == kCartridge) {
      kept++;
      EXPECT_NE(name.find(".aside."), std::string::npos) << name;
    }
  }
  EXPECT_EQ(kept, 1) << "the cartridge is whole under one name";
}

// A picture that cannot be written whole is removed when its open made it,
// and only that file: the cartridge renamed onto its name meanwhile stays.
ssize_t failing_write(int, const void *, size_t) {
  errno = EIO;
  return -1;
}

TEST_F(OutputRule, AFailedPictureRemovesOnlyTheFileItsOpenMade) {
  const std::string pic = dir + "/pic.bmp";
  PlatFileOps ops = *plat_system_file_ops();
  ops.write = failing_write;
  plat_set_file_ops(&ops);
  char why[PLAT_REASON_CAP] = "";
  PlatOutputFile o;
  ASSERT_EQ(plat_output_open(&o, pic.c_str(), PLAT_PIPE_READER, why, sizeof why, PlatFileRule::made_up()), 0) << why;
  EXPECT_TRUE(o.created);
  EXPECT_FALSE(plat_output_write(&o, "BM", 2));
  ASSERT_EQ(rename(cart.c_str(), pic.c_str()), 0);
  EXPECT_FALSE(plat_output_close(&o, why, sizeof why));
  plat_set_file_ops(nullptr);
  EXPECT_EQ(contents(pic), kCartridge);
  // guard: where the name still holds it, the file made goes.
  const std::string other = dir + "/other.bmp";
  plat_set_file_ops(&ops);
  ASSERT_EQ(plat_output_open(&o, other.c_str(), PLAT_PIPE_READER, why, sizeof why, PlatFileRule::made_up()), 0);
  EXPECT_FALSE(plat_output_write(&o, "BM", 2));
  EXPECT_FALSE(plat_output_close(&o, why, sizeof why));
  plat_set_file_ops(nullptr);
  EXPECT_FALSE(fs::exists(other));
}

// ---- Every entry holds the rule it is given ---------------------------------------------

enum Entry {
  kWriteFile,
  kWriterSteps,
  kWriteOutputFileMarked,
  kStreamEmptied,
  kStreamAppended,
  kStreamOwnName,
  kOutputInPlace,
  kOutputOwnName,
  kWholeOutput,
  kRemoveMarked,
  kRemoveMarkedTarget,
};
// Calls `entry` on `path` (the cartridge, or a link to it) under `rule`;
// true when it went ahead (wrote, or removed).
bool call_entry(Entry entry, const std::string &path, const std::string &cart, const PlatFileRule &rule) {
  char why[PLAT_REASON_CAP];
  const char bytes[] = "new";
  char written[PLAT_PATH_CAP];
  PlatFileMark mark;
  bool marked = false;
  PlatFileWriter w;
  PlatOutputFile o;
  FILE *f = nullptr;
  switch (entry) {
    case kWriteFile: return plat_write_file(path.c_str(), "file", bytes, 3, PLAT_MODE_DEFAULT, nullptr, rule) == 0;
    case kWriterSteps: {
      int r = plat_writer_begin(&w, path.c_str(), "file", PLAT_MODE_DEFAULT, rule);
      if (r == PLAT_WRITE_OK) r = plat_writer_write(&w, bytes, 3);
      if (r == PLAT_WRITE_OK) r = plat_writer_finish(&w);
      if (r == PLAT_WRITE_OK) r = plat_writer_commit(&w);
      plat_writer_abort(&w);
      return r == PLAT_WRITE_OK;
    }
    case kWriteOutputFileMarked:
      return plat_write_output_file_marked(path.c_str(), "file", bytes, 3, PLAT_MODE_DEFAULT, nullptr, rule, written,
                                           &mark, &marked) == 0;
    case kStreamEmptied:
    case kStreamAppended:
    case kStreamOwnName:
      f = plat_fopen_output(path.c_str(), entry == kStreamAppended ? "a" : "w", {"test", "test output"}, rule, nullptr,
                            why, sizeof why, entry == kStreamOwnName ? PLAT_NO_FOLLOW : 0);
      if (!f) return false;
      fputs(bytes, f);
      fclose(f);
      return true;
    case kOutputInPlace:
    case kOutputOwnName:
      if (plat_output_open(&o, path.c_str(), entry == kOutputOwnName ? PLAT_NO_FOLLOW : 0, why, sizeof why, rule) != 0)
        return false;
      plat_output_write(&o, bytes, 3);
      return plat_output_close(&o, why, sizeof why);
    case kWholeOutput: return plat_write_whole_output(path.c_str(), bytes, 3, why, sizeof why, rule) == 0;
    case kRemoveMarked:
      // The cartridge as it stands: its mark says it is the file.
      if (!plat_file_mark(path.c_str(), &mark)) return false;
      return plat_remove_marked(path.c_str(), &mark, nullptr, nullptr, rule) == PLAT_MARKED_REMOVED;
    case kRemoveMarkedTarget:
      if (!plat_file_mark(cart.c_str(), &mark)) return false;
      return plat_remove_marked_target(path.c_str(), cart.c_str(), &mark, nullptr, nullptr, rule) ==
             PLAT_MARKED_REMOVED;
  }
  return false;
}

TEST_F(OutputRule, EveryEntryRefusesTheCartridgeUnderEveryKindOfRule) {
  const std::string link = dir + "/link.bin";
  ASSERT_EQ(symlink("c.sfc", link.c_str()), 0);
  struct RuleCase {
    const char *name;
    PlatFileRule rule;
  };
  enum { kOutputRule = 1, kKeptRule = 2, kTemporaryRule = 4, kMadeUpRule = 8, kEveryRule = 63 };
  const RuleCase rules[] = {
      {"an output", PlatFileRule::output("--screenshot")},
      {"a kept file", PlatFileRule::kept_battery()},
      {"the platform's temporary", PlatFileRule::temporary()},
      {"a name made up", PlatFileRule::made_up()},
      {"an output with no option", PlatFileRule::output(nullptr)},
  };
  struct EntryCase {
    const char *name;
    Entry entry;
    int guards;  // the rules (bits in the order above) under which the entry held already
  };
  const EntryCase entries[] = {
      {"plat_write_file", kWriteFile, kKeptRule},                             // guard: the kept file's rule
      {"plat_writer_begin", kWriterSteps, kKeptRule},                         // guard: the kept file's rule
      {"plat_write_output_file_marked", kWriteOutputFileMarked, kEveryRule},  // guard
      {"plat_fopen_output w", kStreamEmptied, kOutputRule | kMadeUpRule},     // guard: an output's, a made-up name's
      {"plat_fopen_output a", kStreamAppended, kOutputRule | kMadeUpRule},    // guard: an output's, a made-up name's
      {"plat_fopen_output no-follow", kStreamOwnName, kOutputRule | kMadeUpRule},  // guard: the same
      {"plat_output_open", kOutputInPlace, kOutputRule | kMadeUpRule},             // guard: the same
      {"plat_output_open no-follow", kOutputOwnName, kOutputRule | kMadeUpRule},   // guard: the same
      {"plat_write_whole_output", kWholeOutput, kOutputRule},                      // guard: an output's
      {"plat_remove_marked", kRemoveMarked, 0},
      {"plat_remove_marked_target", kRemoveMarkedTarget, 0},
  };
  for (const EntryCase &e : entries) {
    for (size_t r = 0; r < sizeof rules / sizeof rules[0]; r++) {
      SCOPED_TRACE(std::string(e.name) + ", " + rules[r].name + ((e.guards >> r) & 1 ? " (guard)" : ""));
      // The link leads to the cartridge where a name is followed; the
      // entries that never follow one at their name get the cartridge's.
      const bool own_name = e.entry == kStreamOwnName || e.entry == kOutputOwnName || e.entry == kRemoveMarked;
      EXPECT_FALSE(call_entry(e.entry, own_name ? cart : link, cart, rules[r].rule));
      EXPECT_EQ(contents(cart), kCartridge);
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
  for (const auto &e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename();
    EXPECT_TRUE(name == "c.sfc" || name == "link.bin" || name == "saves") << name;
  }
}

// A rule that holds nothing has a result of its own at every entry, before
// anything is looked at or made.
TEST_F(OutputRule, ARuleThatHoldsNothingHasAResultOfItsOwn) {
  const std::string fresh = dir + "/fresh.bin";
  char why[PLAT_REASON_CAP];
  for (const PlatFileRule &rule : {PlatFileRule::output(nullptr), PlatFileRule::output("")}) {
    EXPECT_FALSE(rule.holds());
    EXPECT_EQ(plat_write_file(fresh.c_str(), "file", "x", 1, PLAT_MODE_DEFAULT, nullptr, rule), PLAT_WRITE_NO_RULE);
    PlatFileWriter w;
    EXPECT_EQ(plat_writer_begin(&w, fresh.c_str(), "file", PLAT_MODE_DEFAULT, rule), PLAT_WRITE_NO_RULE);
    int result = 0;
    EXPECT_EQ(plat_fopen_output(fresh.c_str(), "w", {"test", "test output"}, rule, &result, why, sizeof why), nullptr);
    EXPECT_EQ(result, PLAT_OPEN_NO_RULE);
    PlatOutputFile o;
    EXPECT_EQ(plat_output_open(&o, fresh.c_str(), PLAT_NO_FOLLOW, why, sizeof why, rule), PLAT_OPEN_NO_RULE);
    EXPECT_EQ(plat_output_open(&o, fresh.c_str(), PLAT_WHOLE_OUTPUT, why, sizeof why, rule), PLAT_OPEN_NO_RULE);
    PlatFileMark mark = {};
    EXPECT_EQ(plat_remove_marked(cart.c_str(), &mark, nullptr, nullptr, rule), PLAT_MARKED_NO_RULE);
    EXPECT_FALSE(fs::exists(fresh));
  }
  // The platform's temporary is never put at a name.
  EXPECT_EQ(plat_write_file(fresh.c_str(), "file", "x", 1, PLAT_MODE_DEFAULT, nullptr, PlatFileRule::temporary()),
            PLAT_WRITE_NO_RULE);
  PlatFileWriter w;
  ASSERT_EQ(plat_writer_begin(&w, fresh.c_str(), "load", 0600, PlatFileRule::temporary()), PLAT_WRITE_OK);
  ASSERT_EQ(plat_writer_write(&w, "x", 1), PLAT_WRITE_OK);
  ASSERT_EQ(plat_writer_finish(&w), PLAT_WRITE_OK);
  EXPECT_EQ(plat_writer_commit(&w), PLAT_WRITE_NO_RULE);
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_STREQ(plat_write_result_text(PLAT_WRITE_NO_RULE), "no rule allows this write");
}

}  // namespace
