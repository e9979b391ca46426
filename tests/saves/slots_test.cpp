// Slots, quicksave, the save folder and the two older slot-file forms.
#include <gtest/gtest.h>

#include <errno.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "port/saves/save_favorite.h"
#include "port/saves/save_internal.h"
#include "port/saves/save_slots.h"
#include "saves_fixture.h"

using Bytes = std::vector<uint8_t>;

namespace {

// A stand-in machine for the legacy slot file.
struct LegacyMachine {
  // Each memory has the exact size the slot file stores. The members are plain values, so copying
  // the struct gives an independent picture to compare with after a load.
  Bytes wram = Bytes(SAVE_WRAM_SIZE), cgram = Bytes(SAVE_CGRAM_SIZE), oam = Bytes(SAVE_OAM_SIZE),
        oam_high = Bytes(SAVE_OAM_HIGH_SIZE), vram = Bytes(SAVE_VRAM_SIZE);
  uint32_t frame = 0;
  int cache_resets = 0;
};
// The callbacks below take no context argument, so they reach the machine through this pointer.
// SetUp points it at the current fixture's member; the callbacks may run only while that fixture
// lives.
LegacyMachine *g_legacy;

// The values differ from one another, so two swapped fields show up in the written header. Bytes 8
// to 19 stay zero.
void legacy_summary(uint8_t out[20]) {
  memset(out, 0, 20);
  out[0] = 3;   // top state
  out[1] = 4;   // game mode
  out[2] = 2;   // score 1
  out[3] = 1;   // score 2
  out[4] = 17;  // team 1
  out[5] = 23;  // team 2
  out[6] = 41;  // minutes
  out[7] = 5;   // seconds
}
// Resetting the widescreen caches puts an open VRAM/OAM swap back: the
// loaded memories must come after it, not be overwritten by it.
void legacy_reset_caches(void) {
  // The count lets a test demand exactly one reset per load. The 0xEE fill covers VRAM and both
  // OAM parts only; work RAM and CGRAM are left alone.
  g_legacy->cache_resets++;
  std::fill(g_legacy->vram.begin(), g_legacy->vram.end(), 0xEE);
  std::fill(g_legacy->oam.begin(), g_legacy->oam.end(), 0xEE);
  std::fill(g_legacy->oam_high.begin(), g_legacy->oam_high.end(), 0xEE);
}

void fill(Bytes &b, uint8_t seed) {
  // i * 13 repeats every 256 bytes, so i >> 9 shifts the pattern every 512 bytes to expose a
  // displaced block. With seed 1, index 0 gives 1 and index 512 gives 2, as 512 * 13 is a multiple
  // of 256.
  for (size_t i = 0; i < b.size(); i++) b[i] = (uint8_t)(seed + i * 13 + (i >> 9));
}

}  // namespace

class SlotsTest : public SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    g_legacy = &machine;
    // The view holds raw pointers into the vectors, so tests may overwrite their bytes but must
    // not resize them.
    SaveMachineView v = {machine.wram.data(), machine.cgram.data(), machine.oam.data(), machine.oam_high.data(),
                         machine.vram.data(), &machine.frame,       legacy_summary,     legacy_reset_caches};
    save_set_machine_view(&v);
  }
  void TearDown() override {
    // The working folder belongs to the whole process, so a test that moved must go back or later
    // tests would start in its folder. An empty cwd means that enter_scratch_dir was not used.
    if (!cwd.empty()) {
      EXPECT_EQ(chdir(cwd.c_str()), 0);
    }
    SavesTest::TearDown();
  }
  std::string path_of(int slot) {
    char p[SAVE_PATH_CAP];
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // returns a string. Slot -1 gives the quicksave file.
    EXPECT_TRUE(slot_path(slot, p));
    return p;
  }
  // Starts over without the `--save-dir` folder.
  void forget_folder() {
    save_state_reset();
    // The reset comes first; the callbacks and the context are then registered again, while the
    // save folder is deliberately left unset.
    install_fake_machine();
    apply_context();
  }
  void enter_scratch_dir() {
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    // Remembered before the move, so that TearDown can find the way back even if the chdir fails.
    cwd = buf;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  // Builds the smallest older slot file the loader accepts: mark, version 2, frame 777, one score,
  // a label and patterned memories. The label needs no terminator of its own because the file
  // starts out zeroed.
  Bytes legacy_file(uint8_t seed) {
    Bytes f(LEGACY_SLOT_SIZE, 0);
    memcpy(f.data(), "ZOLT", 4);
    save_put_u32(&f[4], 2);
    save_put_u32(&f[LEGACY_OFF_FRAME], 777);
    f[LEGACY_OFF_SCORE1] = 3;
    memcpy(&f[LEGACY_OFF_LABEL], "Old one", 7);
    // The pattern runs from the work RAM through the remaining body and stops two bytes before the
    // end; those two stay zero.
    for (size_t i = LEGACY_OFF_WRAM; i < LEGACY_SLOT_SIZE - 2; i++) f[i] = (uint8_t)(seed + i);
    return f;
  }
  LegacyMachine machine;
  std::string cwd;
};

TEST_F(SlotsTest, SavingASlotTwiceCountsGenerations) {
  ASSERT_TRUE(save_slot(3, "First")) << save_message();
  // The second state has 3000 bytes instead of the default 4096, so leftovers of the first, longer
  // file would show in the payload comparison.
  g_fake.state = fake_state(9, 3000);
  ASSERT_TRUE(save_slot(3, "Second")) << save_message();
  EXPECT_STREQ(save_message(), "");
  Bytes f;
  ASSERT_TRUE(read_file(dir + "/saves/slot_3.sav", &f));
  ASSERT_TRUE(envelope_validate(f.data(), f.size())) << save_message();
  EXPECT_EQ(envelope_generation(f.data()), 2u);
  EXPECT_EQ(save_get_u32(&f[SAVE_OFF_KIND]), 0u);
  EXPECT_STREQ((const char *)&f[SAVE_OFF_LABEL], "Second");
  // The payload follows a 192-byte header and must reach exactly to the end: 192 + 3000 = 3192
  // bytes here.
  EXPECT_TRUE(Bytes(f.begin() + 192, f.end()) == g_fake.state);
  EXPECT_TRUE(temp_files_in(dir + "/saves").empty());
}

TEST_F(SlotsTest, GenerationRestartsOrStops) {
  // What stands in the slot decides the next generation: a usable envelope gives its number plus
  // one, an unusable one starts again at 1. For a row with ok false the file must stay byte for
  // byte the same.
  struct Case {
    const char *name;
    std::function<Bytes()> existing;
    bool ok;
    uint64_t generation;
    const char *message;
  };
  const Case cases[] = {
      {"corrupt file", [] { return Bytes(500, 0x55); }, true, 1, ""},
      {"other gameplay data",
       [this] {
         // The envelope is built under option bits 8 and the context is then put back to 0. Its
         // generation 40 therefore does not count, and the new save gets 1 and not 41.
         apply_context(8);
         Bytes e = build_envelope(fake_state(1), 40);
         apply_context(0);
         return e;
       },
       true, 1, ""},
      {"generation 41", [this] { return build_envelope(fake_state(1), 41); }, true, 42, ""},
      {"largest generation", [this] { return build_envelope(fake_state(1), UINT64_MAX); }, false, UINT64_MAX,
       "Save generation exhausted"},
  };
  std::string p = path_of(5);
  for (const Case &c : cases) {
    // Building the old file comes before saving because a row may switch the context while it
    // builds. Each row overwrites slot 5, so no generation carries over from the row before.
    Bytes before = c.existing();
    write_file(p, before);
    EXPECT_EQ(save_slot(5, "x"), c.ok) << c.name;
    EXPECT_STREQ(save_message(), c.message) << c.name;
    Bytes f;
    ASSERT_TRUE(read_file(p, &f));
    if (c.ok) {
      ASSERT_TRUE(envelope_validate(f.data(), f.size())) << c.name;
      EXPECT_EQ(envelope_generation(f.data()), c.generation) << c.name;
    } else {
      // A counter at UINT64_MAX cannot be raised without wrapping to 0, so the save is refused and
      // the old file has to survive untouched.
      EXPECT_TRUE(f == before) << c.name;
    }
  }
}

TEST_F(SlotsTest, QuicksaveUsesItsOwnFileAndLabel) {
  ASSERT_TRUE(quicksave()) << save_message();
  // -1 stands for the quicksave next to the numbered slots 0 to 7, and all of them lie in the same
  // folder.
  EXPECT_EQ(path_of(-1), dir + "/saves/quicksave.sav");
  EXPECT_EQ(path_of(0), dir + "/saves/slot_0.sav");
  EXPECT_EQ(path_of(7), dir + "/saves/slot_7.sav");
  Bytes f;
  ASSERT_TRUE(read_file(dir + "/saves/quicksave.sav", &f));
  EXPECT_STREQ((const char *)&f[SAVE_OFF_LABEL], "QuickSave");
}

// A failed quicksave or slot save says why in one line naming its file.
TEST_F(SlotsTest, AFailedSaveLeavesOneLineNamingItsFile) {
  // A folder in place of the quicksave file makes the save fail without any scripted fault.
  ASSERT_EQ(mkdir(path_of(-1).c_str(), 0755), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(quicksave());
  // Comparing the whole captured text, newline included, also proves that no second line was
  // printed.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Save] Save file is not a regular file for '" + path_of(-1) + "'\n");
  EXPECT_STREQ(save_message(), "Save file is not a regular file");

  g_fake.fail_capture = true;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(save_slot(2, "x"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, std::string("[Save] ") + save_message() + " for '" + path_of(2) + "'\n");

  // A temporary file the system will not make: its reason follows the
  // file, the message stays as it is.
  g_fake.fail_capture = false;
  for (int nth : {1, 2}) {  // the capture's temporary, the publication's
    // Installing clears the counters, so nth counts from this save alone and does not depend on
    // the round before.
    fs_script_install();
    fs_script_fail({FS_OPEN_EXCL, nth, FAULT_ERRNO, EROFS});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_slot(3, "x")) << nth;
    const std::string line = testing::internal::GetCapturedStderr();
    fs_script_remove();
    EXPECT_STREQ(save_message(), "Cannot create temporary save file") << nth;
    EXPECT_EQ(line, "[Save] Cannot create temporary save file for '" + path_of(3) + "': Read-only file system\n");
  }
}

TEST_F(SlotsTest, BadSlotNumbersAreRefusedEverywhere) {
  // -2 and 8 lie just outside the valid range of -1 to 7. The two integer limits catch arithmetic
  // done on the number before it is checked.
  for (int slot : {-2, 8, 100, INT_MIN, INT_MAX}) {
    // The marker text shows that slot_info fills the caller's buffer on refusal too, where the
    // other calls report through save_message.
    char text[64] = "unchanged";
    char p[SAVE_PATH_CAP];
    EXPECT_FALSE(save_slot(slot, "x"));
    EXPECT_STREQ(save_message(), "Invalid save slot") << slot;
    EXPECT_FALSE(load_slot(slot, true));
    EXPECT_STREQ(save_message(), "Invalid save slot") << slot;
    EXPECT_FALSE(slot_is_legacy(slot));
    EXPECT_STREQ(save_message(), "Invalid save slot") << slot;
    EXPECT_FALSE(slot_info(slot, text, sizeof text));
    EXPECT_STREQ(text, "Invalid save slot") << slot;
    EXPECT_FALSE(slot_path(slot, p));
  }
}

TEST_F(SlotsTest, LoadingAnEnvelopeHandsThePayloadToTheMachine) {
  Bytes saved = g_fake.state;
  ASSERT_TRUE(save_slot(2, "x"));
  // The machine moves on after the save, so a match with `saved` can only come from the file and
  // not from the current state.
  g_fake.state = fake_state(7);
  ASSERT_TRUE(load_slot(2, false)) << save_message();
  EXPECT_STREQ(save_message(), "");
  EXPECT_TRUE(g_fake.loaded == saved);
  // An envelope is handed over from memory. The file loader stays unused; it serves raw runtime
  // states.
  EXPECT_EQ(g_fake.loads_from_memory, 1);
  EXPECT_EQ(g_fake.loads_from_file, 0);
  EXPECT_EQ(g_fake.after_loads, 1);
}

// Loading reads only: no file is created, written, renamed or removed, so a
// read-only disk is no obstacle.
TEST_F(SlotsTest, LoadingNeedsNoWritableDisk) {
  ASSERT_TRUE(save_slot(2, "x"));
  // Installed after the save, so that the save itself is not hit by the faults and the trace holds
  // the load alone.
  fs_script_install();
  // Arms the first eight occurrences of six kinds of changing operation, 48 faults in all, so a
  // single attempt to change the disk would fail. The trace check below also rejects kinds that
  // have no fault, such as a flush.
  for (int i = 1; i <= 8; i++) {
    for (FsOpKind k : {FS_OPEN_EXCL, FS_OPEN_WRITE, FS_WRITE, FS_RENAME, FS_UNLINK, FS_MKDIR}) {
      fs_script_fail({k, i, FAULT_ERRNO, EROFS});
    }
  }
  ASSERT_TRUE(load_slot(2, false)) << save_message();
  for (const FsTraceEntry &t : fs_script_trace()) {
    EXPECT_TRUE(t.kind == FS_OPEN_READ || t.kind == FS_READ || t.kind == FS_CLOSE)
        << fs_op_name(t.kind) << " " << t.path;
  }
}

// Each failed load says why in one line naming the file: what the system
// said or what stands there when the file could not be read, the message
// (a validation text) once it was.
TEST_F(SlotsTest, LoadFailures) {
  // Each row prepares slot 4 and names the expected message. `reason` is the part the log line
  // adds after the file name; save_message does not carry it.
  struct Case {
    const char *name;
    std::function<void(const std::string &)> prepare;
    const char *message;
    const char *reason;  // after the file on the line, null for none
  };
  const Case cases[] = {
      // The older name in the working folder was looked for too.
      {"no file", [](const std::string &p) { unlink(p.c_str()); }, "Invalid or missing save file",
       "No such file or directory; nor is there the legacy 'saves/slot_4.sav' in the working folder"},
      {"a folder", [](const std::string &p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }, "Invalid or missing save file",
       "it is a folder"},
      {"empty", [](const std::string &p) { write_file(p, Bytes{}); }, "Invalid or missing save file", "it is empty"},
      {"three bytes",
       [](const std::string &p) {
         write_file(p, Bytes{'Z', 'O', 'L'});
       },
       "Invalid or missing save file", "it is shorter than 4 bytes"},
      {"unknown magic", [](const std::string &p) { write_file(p, Bytes(300, 'Q')); }, "Invalid or missing save file",
       "it does not begin with ZOLV, ZOLT or SLTR"},
      {"read error",
       [this](const std::string &p) {
         write_file(p, build_envelope(fake_state(1)));
         // The script goes in before the fault is armed, because installing clears the faults
         // already set.
         fs_script_install();
         fs_script_fail({FS_READ, 1, FAULT_ERRNO, EIO});
       },
       "Invalid or missing save file", "Input/output error"},
      {"read error past the mark",
       [this](const std::string &p) {
         write_file(p, build_envelope(fake_state(1)));
         fs_script_install();
         // The first read succeeds and only the second fails. The file's mark is known by then,
         // which is why the message differs from the row above though the system error is the
         // same.
         fs_script_fail({FS_READ, 2, FAULT_ERRNO, EIO});
       },
       "Invalid or oversized save file", "Input/output error"},
      {"corrupt envelope",
       [this](const std::string &p) {
         Bytes e = build_envelope(fake_state(1));
         // Byte 400 lies behind the 192-byte header, at payload byte 208. The header stays intact
         // and one flipped bit is left for the integrity check to find.
         e[400] ^= 1;
         write_file(p, e);
       },
       "Save integrity check failed", nullptr},
      {"other gameplay options",
       [this](const std::string &p) {
         // The file is sealed under option bits 4 and loaded under 0, so it is intact and still
         // does not fit.
         apply_context(4);
         write_file(p, build_envelope(fake_state(1)));
         apply_context(0);
       },
       "Save is incompatible with applied gameplay data", nullptr},
      {"machine refuses the state",
       [this](const std::string &p) {
         write_file(p, build_envelope(fake_state(1)));
         g_fake.fail_load = true;
       },
       "Snapshot restore failed", nullptr},
      {"no memory loader",
       [this](const std::string &p) {
         write_file(p, build_envelope(fake_state(1)));
         set_snapshot_memory_loader(nullptr);
       },
       "Full snapshot backend unavailable", nullptr},
  };
  std::string p = path_of(4);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Registers the callbacks afresh, so that a row which breaks the machine or removes a loader
    // does not affect the next one.
    install_fake_machine();
    // Clears away the folder that the second row creates. On a plain file or a missing path rmdir
    // fails without effect, and the rows that follow overwrite the file themselves.
    rmdir(p.c_str());
    c.prepare(p);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load_slot(4, true));
    const std::string err = testing::internal::GetCapturedStderr();
    fs_script_remove();
    EXPECT_STREQ(save_message(), c.message);
    // The after-load callback belongs to a completed load, so it must stay silent in every row.
    EXPECT_EQ(g_fake.after_loads, 0);
    // The empty-file row, for example, expects "[Save] Invalid or missing save file for '<path>':
    // it is empty" and a newline. Rows without a reason end after the quoted path.
    EXPECT_EQ(err, "[Save] " + std::string(c.message) + " for '" + p + "'" + (c.reason ? ": " : "") +
                       (c.reason ? c.reason : "") + "\n");
  }
}

TEST_F(SlotsTest, LegacyFilesNeedConfirmation) {
  std::string p = path_of(1);
  write_file(p, legacy_file(5));
  EXPECT_TRUE(slot_is_legacy(1));
  EXPECT_FALSE(load_slot(1, false));
  EXPECT_STREQ(save_message(), "Compatibility unknown: confirm legacy load");
  // Frame 0 shows that the refused call stopped before it touched the machine. The file would have
  // set 777.
  EXPECT_EQ(machine.frame, 0u);

  ASSERT_TRUE(load_slot(1, true)) << save_message();
  Bytes f = legacy_file(5);
  EXPECT_EQ(machine.frame, 777u);
  EXPECT_TRUE(std::equal(machine.wram.begin(), machine.wram.end(), f.begin() + LEGACY_OFF_WRAM));
  // This and the two OAM comparisons depend on order: a cache reset after the copy would leave
  // 0xEE in these memories.
  EXPECT_TRUE(std::equal(machine.vram.begin(), machine.vram.end(), f.begin() + LEGACY_OFF_VRAM));
  EXPECT_TRUE(std::equal(machine.oam.begin(), machine.oam.end(), f.begin() + LEGACY_OFF_OAM));
  EXPECT_TRUE(std::equal(machine.oam_high.begin(), machine.oam_high.end(), f.begin() + LEGACY_OFF_OAM_HIGH));
  EXPECT_EQ(machine.cache_resets, 1);
  EXPECT_EQ(g_fake.after_loads, 1);

  // A raw runtime save state goes to the machine's file loader.
  write_file(p, fake_state(3));
  EXPECT_TRUE(slot_is_legacy(1));
  EXPECT_FALSE(load_slot(1, false));
  ASSERT_TRUE(load_slot(1, true)) << save_message();
  // Exactly one use, although two files have been loaded: the older slot file is unpacked into the
  // machine view and does not pass through the runtime's file loader.
  EXPECT_EQ(g_fake.loads_from_file, 1);
  EXPECT_TRUE(g_fake.loaded == fake_state(3));

  // Without a context nothing can be checked anyway: no confirmation needed.
  save_set_context(nullptr, 0, nullptr, 0, 0);
  save_set_folder((dir + "/saves").c_str());
  // Slot 1 still holds the raw state that was refused without confirmation a moment ago. Only the
  // absent context makes the difference.
  EXPECT_TRUE(load_slot(1, false)) << save_message();
}

TEST_F(SlotsTest, BrokenLegacyFilesAreRefused) {
  struct Case {
    const char *name;
    std::function<Bytes()> file;
    std::function<void()> setup;
    const char *message;  // after "Legacy snapshot restore failed"
  };
  const Case cases[] = {
      {"wrong version",
       [this] {
         Bytes f = legacy_file(1);
         save_put_u32(&f[4], 3);
         return f;
       },
       [] {}, ": invalid save file header"},
      {"truncated",
       [this] {
         Bytes f = legacy_file(1);
         // One byte short is reported as a bad header, while one byte too many in the next row is
         // reported as an oversized file. The size has to match exactly in both directions.
         f.pop_back();
         return f;
       },
       [] {}, ": invalid save file header"},
      {"too long",
       [this] {
         Bytes f = legacy_file(1);
         f.push_back(0);
         return f;
       },
       [] {}, ": Invalid or oversized save file"},
      {"raw state without a file loader", [] { return fake_state(2); }, [] { set_snapshot_backend(nullptr, nullptr); },
       ": invalid save file header"},
      {"raw state the machine refuses", [] { return fake_state(2); }, [] { g_fake.fail_load = true; }, ""},
      {"no machine", [this] { return legacy_file(1); }, [] { save_set_machine_view(nullptr); }, ": no running machine"},
  };
  // The loop registers the fake callbacks again for each row but not the machine view. A row that
  // needs the view must therefore stay above the one that removes it.
  for (const Case &c : cases) {
    install_fake_machine();
    // Runs after the callbacks are registered, because several rows take one of them away again.
    c.setup();
    fill(machine.wram, 9);
    // A known pattern goes into work RAM before each load, so even a partial copy from a refused
    // file would show.
    Bytes before = machine.wram;
    write_file(path_of(6), c.file());
    EXPECT_FALSE(load_slot(6, true)) << c.name;
    EXPECT_EQ(std::string(save_message()), std::string("Legacy snapshot restore failed") + c.message) << c.name;
    EXPECT_TRUE(machine.wram == before) << c.name;
    EXPECT_EQ(g_fake.after_loads, 0) << c.name;
  }
}

// With the machine's reason registered, a refused snapshot says why.
static const char *machine_reason(void) { return "beam position out of range (h=9999, line=0)"; }

// Takes the reason through three paths: an envelope load, a raw state load and a capture. Each
// keeps its own text in front and appends the reason after a colon.
TEST_F(SlotsTest, RefusedSnapshotsCarryTheMachinesReason) {
  set_snapshot_error_source(machine_reason);
  write_file(path_of(4), build_envelope(fake_state(1)));
  g_fake.fail_load = true;
  EXPECT_FALSE(load_slot(4, false));
  EXPECT_STREQ(save_message(), "Snapshot restore failed: beam position out of range (h=9999, line=0)");

  write_file(path_of(6), fake_state(2));
  EXPECT_FALSE(load_slot(6, true));
  EXPECT_STREQ(save_message(), "Legacy snapshot restore failed: beam position out of range (h=9999, line=0)");

  g_fake.fail_load = false;
  g_fake.fail_capture = true;
  // Without a context save_slot publishes the raw state, and its failure text is "Snapshot save
  // failed".
  save_set_context(nullptr, 0, nullptr, 0, 0);
  EXPECT_FALSE(save_slot(4, "x"));
  EXPECT_STREQ(save_message(), "Snapshot save failed: beam position out of range (h=9999, line=0)");
  // The reason source is registered outside the fixture. Left in place it would append its text to
  // messages that later tests compare exactly.
  set_snapshot_error_source(nullptr);
}

TEST_F(SlotsTest, Listing) {
  Bytes dated = build_envelope(fake_state(1), 1, "Derby");
  Bytes undated = dated;
  // Stores -5 in the unsigned field, a time before 1970, which the listing must show as "Saved"
  // and not as a date.
  save_put_u64(&undated[SAVE_OFF_SAVED_AT], (uint64_t)-5);
  uint8_t d[32];
  // The digest is made again after the edit, so that the listing gets as far as the date and does
  // not stop at the integrity check.
  ASSERT_TRUE(envelope_digest(undated.data(), undated.size(), d));
  memcpy(&undated[SAVE_OFF_DIGEST], d, 32);
  char when[32];
  time_t t = (time_t)envelope_saved_at(dated.data());
  struct tm tmv;
  // The expected text uses local time down to the minute, taken from the time stored in the
  // envelope and not from the clock, so a minute passing during the test does no harm.
  localtime_r(&t, &tmv);
  strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tmv);

  struct Case {
    int slot;
    std::function<Bytes()> file;  // empty vector: no file
    bool ok;
    std::string text;
  };
  const Case cases[] = {
      {0, [] { return Bytes(); }, false, "Empty Slot"},
      {0, [] { return Bytes(8, 0); }, false, "Empty Slot"},
      {0,
       [] {
         return Bytes{'Z', 'O'};
       },
       false, "Empty Slot"},
      {0, [this] { return legacy_file(1); }, true, "Compatibility unknown (legacy slot)"},
      {-1, [] { return fake_state(1); }, true, "Compatibility unknown (legacy quicksave)"},
      {2, [&] { return dated; }, true, std::string("Derby (") + when + ")"},
      {2, [&] { return undated; }, true, "Derby (Saved)"},
      {2,
       [&] {
         Bytes e = dated;
         e[300] ^= 1;
         return e;
       },
       false, "Save integrity check failed"},
      {3, [] { return Bytes(100, 'x'); }, false, "Corrupted Slot"},
  };
  for (const Case &c : cases) {
    std::string p = path_of(c.slot);
    unlink(p.c_str());
    Bytes f = c.file();
    // An empty vector means that no file is written; the unlink above has removed the one left by
    // the row before.
    if (!f.empty()) write_file(p, f);
    char text[128];
    EXPECT_EQ(slot_info(c.slot, text, sizeof text), c.ok) << c.text;
    EXPECT_EQ(std::string(text), c.text);
  }
  // An envelope of other gameplay options lists as incompatible.
  write_file(path_of(2), dated);
  // The file was built under option bits 0. Changing the context alone turns a slot that listed
  // well into an incompatible one.
  apply_context(2);
  char text[128];
  EXPECT_FALSE(slot_info(2, text, sizeof text));
  EXPECT_STREQ(text, "Save is incompatible with applied gameplay data");
  // With no usable buffer there is nowhere to put the text, so the reason goes to save_message. A
  // capacity of 0 is treated like a null pointer.
  EXPECT_FALSE(slot_info(2, nullptr, 10));
  EXPECT_STREQ(save_message(), "Invalid save information buffer");
  EXPECT_FALSE(slot_info(2, text, 0));
  EXPECT_STREQ(save_message(), "Invalid save information buffer");
  // A narrow buffer gets a cut, terminated line.
  write_file(path_of(3), legacy_file(1));
  char small[8];
  EXPECT_TRUE(slot_info(3, small, sizeof small));
  // Eight bytes hold seven characters and the terminator. The call still succeeds, since cutting
  // the line is not an error.
  EXPECT_STREQ(small, "Compati");
}

TEST_F(SlotsTest, OlderFilesUnderSavesInTheWorkingFolderAreFound) {
  enter_scratch_dir();
  ASSERT_TRUE(save_set_folder((dir + "/chosen").c_str()));
  // After the move this folder is "saves" relative to the working folder, while the chosen folder
  // has no slot 5. The slot is found through the fallback.
  write_file(dir + "/saves/slot_5.sav", legacy_file(2));
  EXPECT_TRUE(slot_is_legacy(5));
  char text[80];
  EXPECT_TRUE(slot_info(5, text, sizeof text));
  EXPECT_STREQ(text, "Compatibility unknown (legacy slot)");
  ASSERT_TRUE(load_slot(5, true)) << save_message();
  EXPECT_EQ(machine.frame, 777u);
  // A save goes to the chosen folder, and from then on that file is read.
  ASSERT_TRUE(save_slot(5, "New")) << save_message();
  EXPECT_TRUE(plat_file_exists((dir + "/chosen/slot_5.sav").c_str()));
  // The older file is neither moved nor deleted. The new file in the chosen folder simply takes
  // precedence over it.
  EXPECT_TRUE(plat_file_exists((dir + "/saves/slot_5.sav").c_str()));
  EXPECT_FALSE(slot_is_legacy(5));
  ASSERT_TRUE(slot_info(5, text, sizeof text));
  // rfind with position 0 tests for a prefix. The rest of the line is the time of saving, which
  // the test cannot know in advance.
  EXPECT_EQ(std::string(text).rfind("New (", 0), 0u) << text;
}

TEST_F(SlotsTest, FolderResolution) {
  // A chosen folder would win over the rules tested here, so it has to be dropped first.
  forget_folder();
  char folder[SAVE_PATH_CAP];
  // With a context: the per-user data folder.
  ASSERT_TRUE(save_resolve_folder(folder, sizeof folder));
  EXPECT_EQ(std::string(folder), dir + "/data/ZOLTNative/saves");
  ASSERT_TRUE(save_folder_init()) << save_message();
  EXPECT_TRUE(plat_is_dir(folder));
  // Without a context: "saves" in the working folder.
  save_set_context(nullptr, 0, nullptr, 0, 0);
  ASSERT_TRUE(save_resolve_folder(folder, sizeof folder));
  EXPECT_STREQ(folder, "saves");
  // A context but no per-user folder at all.
  apply_context();
  // The environment belongs to the whole process, so HOME is kept and put back at the end. An
  // empty string stands for a HOME that was not set.
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  // The resolver fails instead of falling back to "saves" in the working folder; that fallback is
  // reserved for running without a context.
  EXPECT_FALSE(save_resolve_folder(folder, sizeof folder));
  EXPECT_FALSE(save_folder_prepare());
  EXPECT_STREQ(save_message(), "Invalid save directory");
  EXPECT_FALSE(save_slot(1, "x"));
  EXPECT_STREQ(save_message(), "Invalid save directory");
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

TEST_F(SlotsTest, ChosenFolderLength) {
  // Nested names of 200 characters bring the path to the exact length.
  auto long_path = [this](size_t total) {
    std::string p = dir;
    while (p.size() + 201 < total) p += "/" + std::string(200, 'd');
    // The last name fills the gap, less one character for the slash. With a dir of 20 characters
    // and a total of 1856, nine pieces of 201 reach 1829, and 26 letters follow: 1829 + 1 + 26 =
    // 1856. No name exceeds 200 characters, so the path limit is tested and not the limit for a
    // single name.
    p += "/" + std::string(total - p.size() - 1, 'e');
    return p;
  };
  std::string ok = long_path(SAVE_FOLDER_OVERRIDE_MAX), too_long = long_path(1857);
  ASSERT_EQ(ok.size(), 1856u);
  ASSERT_EQ(too_long.size(), 1857u);
  // One character over the limit is refused, while exactly 1856 is accepted further down and can
  // hold a real save.
  EXPECT_FALSE(save_set_folder(too_long.c_str()));
  EXPECT_STREQ(save_message(), "Invalid save directory");
  EXPECT_EQ(path_of(1), dir + "/saves/slot_1.sav");  // the previous folder stays
  EXPECT_FALSE(save_set_folder(""));
  EXPECT_STREQ(save_message(), "Invalid save directory");
  EXPECT_FALSE(save_set_folder(nullptr));
  ASSERT_TRUE(save_set_folder(ok.c_str())) << save_message();
  EXPECT_EQ(path_of(1), ok + "/slot_1.sav");
  ASSERT_TRUE(save_slot(1, "deep")) << save_message();
  write_file(dir + "/file", Bytes(1, 0));
  // A plain file stands where the parent folder should be, so the folder cannot be created. As
  // with the other refusals, the folder chosen before stays in force.
  EXPECT_FALSE(save_set_folder((dir + "/file/x").c_str()));
  EXPECT_STREQ(save_message(), "Cannot create save directory");
  EXPECT_EQ(path_of(1), ok + "/slot_1.sav");
}

TEST_F(SlotsTest, WithoutAContextTheRawStateIsPublished) {
  save_set_context(nullptr, 0, nullptr, 0, 0);
  ASSERT_TRUE(save_slot(4, "x")) << save_message();
  Bytes f;
  ASSERT_TRUE(read_file(dir + "/saves/slot_4.sav", &f));
  // The whole file equals the state: without a context no envelope header is put in front.
  EXPECT_TRUE(f == g_fake.state);
  EXPECT_TRUE(temp_files_in(dir + "/saves").empty());

  g_fake.fail_capture = true;
  EXPECT_FALSE(save_slot(4, "x"));
  EXPECT_STREQ(save_message(), "Snapshot save failed");
  Bytes after;
  ASSERT_TRUE(read_file(dir + "/saves/slot_4.sav", &after));
  // The failed capture must not cost the player the earlier save; the old file stays identical and
  // no temporary is left beside it.
  EXPECT_TRUE(after == f);
  EXPECT_TRUE(temp_files_in(dir + "/saves").empty());
}

TEST_F(SlotsTest, WithoutBackendTheLegacyFileIsWrittenAndReadBack) {
  save_set_context(nullptr, 0, nullptr, 0, 0);
  // With neither context nor backend, save_slot falls back to the older slot file, written from
  // the machine view.
  set_snapshot_backend(nullptr, nullptr);
  fill(machine.wram, 1);
  fill(machine.cgram, 2);
  fill(machine.oam, 3);
  fill(machine.oam_high, 4);
  fill(machine.vram, 5);
  machine.frame = 4242;
  ASSERT_TRUE(save_slot(6, nullptr)) << save_message();
  Bytes f;
  ASSERT_TRUE(read_file(dir + "/saves/slot_6.sav", &f));
  ASSERT_EQ(f.size(), LEGACY_SLOT_SIZE);
  EXPECT_EQ(0, memcmp(f.data(), "ZOLT", 4));
  EXPECT_EQ(save_get_u32(&f[4]), 2u);
  EXPECT_EQ(save_get_u32(&f[LEGACY_OFF_FRAME]), 4242u);
  // The file orders these bytes differently from legacy_summary: both states, both teams, then
  // both scores. The distinct summary values make a mix-up visible.
  const uint8_t header[] = {3, 4, 17, 23, 2, 1};  // states, teams, scores
  EXPECT_EQ(0, memcmp(&f[LEGACY_OFF_TOP_STATE], header, sizeof header));
  // The clock is one 16-bit count of seconds, low byte first: 41 * 60 + 5 = 2465, stored as 0xA1
  // and 0x09.
  EXPECT_EQ(f[LEGACY_OFF_CLOCK] | f[LEGACY_OFF_CLOCK + 1] << 8, 41 * 60 + 5);
  // The slot was saved with a null label, so the name is made from the slot number.
  EXPECT_STREQ((const char *)&f[LEGACY_OFF_LABEL], "Save 6");

  LegacyMachine saved = machine;
  fill(machine.wram, 0);
  fill(machine.vram, 0);
  machine.frame = 0;
  // No confirmation is given and none is needed, because there is no context to check against.
  ASSERT_TRUE(load_slot(6, false)) << save_message();
  EXPECT_TRUE(machine.wram == saved.wram);
  EXPECT_TRUE(machine.cgram == saved.cgram);
  EXPECT_TRUE(machine.oam == saved.oam);
  EXPECT_TRUE(machine.oam_high == saved.oam_high);
  EXPECT_TRUE(machine.vram == saved.vram);
  EXPECT_EQ(machine.frame, 4242u);

  // The label is cut to 31 characters.
  ASSERT_TRUE(save_slot(6, std::string(40, 'L').c_str()));
  ASSERT_TRUE(read_file(dir + "/saves/slot_6.sav", &f));
  // Building the string from the raw bytes stops at the first zero, so this also shows that a
  // terminator follows the 31 characters.
  EXPECT_EQ(std::string((const char *)&f[LEGACY_OFF_LABEL]), std::string(31, 'L'));
}

// Every writer publishes through a temporary file: the target is only ever
// the destination of a rename, so a crash cannot leave it half-written.
TEST_F(SlotsTest, NoWriterOpensItsTargetForWriting) {
  // `setup` brings the component into the mode whose writer is tested, `write` performs one save,
  // and `target` is the final path that must not be opened for writing.
  struct Case {
    const char *name;
    std::function<void()> setup;
    std::function<bool()> write;
    std::string target;
  };
  Bytes payload = fake_state(4);
  const Case cases[] = {
      {"slot", [] {}, [] { return save_slot(0, "s"); }, dir + "/saves/slot_0.sav"},
      {"quicksave", [] {}, [] { return quicksave(); }, dir + "/saves/quicksave.sav"},
      {"raw state", [] { save_set_context(nullptr, 0, nullptr, 0, 0); }, [] { return save_slot(1, "s"); },
       dir + "/saves/slot_1.sav"},
      {"legacy file",
       [] {
         save_set_context(nullptr, 0, nullptr, 0, 0);
         set_snapshot_backend(nullptr, nullptr);
       },
       [] { return save_slot(2, "s"); }, dir + "/saves/slot_2.sav"},
      {"favourite", [] {}, [&] { return favorite_save(payload.data(), payload.size(), "f"); },
       dir + "/saves/matches/favorite.sav"},
  };
  for (const Case &c : cases) {
    install_fake_machine();
    // Two rows drop the context and one of them the backend too, so both are put back before each
    // row's own setup.
    apply_context();
    c.setup();
    // Installed after the setup, so the trace contains this one write and nothing of the
    // preparation.
    fs_script_install();
    ASSERT_TRUE(c.write()) << c.name << ": " << save_message();
    int renames_onto = 0;
    for (const FsTraceEntry &t : fs_script_trace()) {
      // Operations on temporary files carry other paths and are skipped; writing there is allowed.
      if (t.path != c.target) continue;
      // Reading the target is accepted, since a save looks at the existing file to find its
      // generation.
      bool harmless = t.kind == FS_RENAME || t.kind == FS_OPEN_READ || t.kind == FS_READ || t.kind == FS_CLOSE;
      EXPECT_TRUE(harmless) << c.name << " " << fs_op_name(t.kind);
      if (t.kind == FS_RENAME) renames_onto++;
    }
    fs_script_remove();
    // Exactly one rename: none would mean that the file was not published this way, more than one
    // that it was replaced twice.
    EXPECT_EQ(renames_onto, 1) << c.name;
  }
}

TEST_F(SlotsTest, StartUpRemovesTemporariesOfDeadProcesses) {
  pid_t pid = fork();
  // The child leaves with _exit so that it neither runs the test program's exit handlers nor
  // flushes its copied output buffers.
  if (pid == 0) _exit(0);
  int status;
  // Waiting is required: until it is reaped, an ended child still occupies its process number and
  // could pass for alive.
  waitpid(pid, &status, 0);
  std::string stale = ".publish." + std::to_string(pid) + ".1.tmp";
  // Carries this process's own number, so its owner is alive and the sweep must leave the file in
  // place.
  std::string live = ".publish." + std::to_string(getpid()) + ".1.tmp";
  ASSERT_TRUE(make_directories((dir + "/saves/matches").c_str()));
  write_file(dir + "/saves/slot_1.sav" + stale, Bytes(10, 1));
  write_file(dir + "/saves/matches/favorite.sav" + stale, Bytes(10, 1));
  write_file(dir + "/saves/slot_2.sav" + live, Bytes(10, 1));
  ASSERT_TRUE(save_folder_init()) << save_message();
  EXPECT_FALSE(plat_file_exists((dir + "/saves/slot_1.sav" + stale).c_str()));
  EXPECT_FALSE(plat_file_exists((dir + "/saves/matches/favorite.sav" + stale).c_str()));
  EXPECT_TRUE(plat_file_exists((dir + "/saves/slot_2.sav" + live).c_str()));
}

// Each folder of the save component is swept for the temporaries of the
// files written there and no others: a user's file that looks like one of
// the writer's temporary names stays, and so does a temporary of a file
// that belongs to another folder.
TEST_F(SlotsTest, StartUpSweepsEachFolderForItsOwnFilesOnly) {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status;
  waitpid(pid, &status, 0);
  const std::string dead = std::to_string(pid);
  char hex[65];
  // The campaign folder is named after the identity, 64 hex digits and a terminator. It has to be
  // asked for while the context is applied.
  ASSERT_TRUE(save_identity_hex(hex));
  const std::string saves = dir + "/saves", matches = saves + "/matches", campaign = saves + "/campaigns/" + hex;
  ASSERT_TRUE(make_directories(matches.c_str()));
  ASSERT_TRUE(make_directories(campaign.c_str()));
  struct Case {
    std::string path;
    bool removed;
  };
  // A name counts only if the part before the suffix is a file written in that very folder.
  // Suffixes may be nested: a capture temporary can have a temporary of its own, and both forms
  // are expected to go.
  const Case cases[] = {
      {saves + "/slot_0.sav.publish." + dead + ".1.tmp", true},
      {saves + "/slot_7.sav.load." + dead + ".2.tmp", true},
      {saves + "/quicksave.sav.capture." + dead + ".3.tmp.state." + dead + ".4.tmp", true},
      {saves + "/quicksave.sav.capture." + dead + ".5.tmp.tmp", true},
      {matches + "/favorite.sav.publish." + dead + ".6.tmp", true},
      {campaign + "/campaign.sav.publish." + dead + ".7.tmp", true},
      {campaign + "/campaign.2.sav.load." + dead + ".8.tmp", true},
      {saves + "/slot_8.sav.publish." + dead + ".1.tmp", false},  // no slot of the program
      {saves + "/favorite.sav.publish." + dead + ".1.tmp", false},
      {matches + "/slot_1.sav.publish." + dead + ".1.tmp", false},
      {campaign + "/favorite.sav.publish." + dead + ".1.tmp", false},
      {saves + "/thesis.file.31337.2.tmp", false},
      {matches + "/report.publish.77777.1.tmp", false},
      {campaign + "/mix.capture.88888.4.tmp", false},
      {saves + "/thesis.file.31337.2.tmp.tmp", false},
  };
  // All files are written before the single sweep, so one run has to tell them apart across the
  // three folders.
  for (const Case &c : cases) write_file(c.path, Bytes(10, 1));
  ASSERT_TRUE(save_folder_init()) << save_message();
  for (const Case &c : cases) EXPECT_EQ(plat_file_exists(c.path.c_str()), !c.removed) << c.path;
}

// The line of a folder that cannot be made names it and the reason; the
// save message keeps its short text.
TEST_F(SlotsTest, AFolderThatCannotBeMadeIsNamedWithItsReason) {
  write_file(dir + "/afile", Bytes(3, 'x'));
  struct Case {
    std::string path;
    const char *message;
    std::string line;
  };
  // The rows cover the folder itself blocked by a file, a parent blocked by a file, a name of 300
  // characters, above the usual limit of 255, and an empty path. When a parent is to blame, the
  // line names both paths.
  const Case cases[] = {
      {dir + "/afile", "Cannot create save directory",
       "Cannot create save directory '" + dir + "/afile': a file that is not a folder stands there"},
      {dir + "/afile/saves/x", "Cannot create save directory",
       "Cannot create save directory '" + dir + "/afile/saves/x': cannot make '" + dir +
           "/afile': a file that is not a folder stands there"},
      {dir + "/" + std::string(300, 'n'), "Cannot create save directory",
       "Cannot create save directory '" + dir + "/" + std::string(300, 'n') + "': File name too long"},
      {"", "Invalid save directory", "Invalid save directory"},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(save_set_folder(c.path.c_str())) << c.path;
    EXPECT_STREQ(save_message(), c.message) << c.path;
    // save_set_folder_failure gives the long text with path and reason, without a newline, whereas
    // save_message stays short enough to show to the player.
    EXPECT_EQ(save_set_folder_failure(), c.line);
  }
  // A folder made on the way stays a folder; the next success says nothing.
  ASSERT_TRUE(save_set_folder((dir + "/chosen").c_str())) << save_message();
  // The earlier failures must not linger: a success empties the text.
  EXPECT_STREQ(save_set_folder_failure(), "");
}

// Without XDG_DATA_HOME and HOME there is no per-user folder: the start-up
// line says why and what to do, once; a later failed save names no folder.
TEST_F(SlotsTest, NoPerUserFolderIsExplainedOnceAndNamesNoFolder) {
  // With the folder from the fixture still chosen, the environment would not be consulted at all.
  forget_folder();
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_FALSE(save_folder_init());
  EXPECT_STREQ(save_message(),
               "Invalid save directory: neither XDG_DATA_HOME nor HOME is set (--save-dir names a save folder)");
  // The save message says it again where the failure shows (the toast, a
  // fatal line); no bare line repeats it in the log.
  testing::internal::CaptureStderr();
  // The save fails, but there is no file to name, so nothing is printed and only the short message
  // is set.
  EXPECT_FALSE(quicksave());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_STREQ(save_message(), "Invalid save directory");
  // A relative XDG_DATA_HOME names no folder either.
  setenv("XDG_DATA_HOME", "data", 1);
  EXPECT_FALSE(save_folder_init());
  EXPECT_STREQ(save_message(),
               "Invalid save directory: XDG_DATA_HOME is not an absolute path and HOME is not set "
               "(--save-dir names a save folder)");
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
  // Both variables are put back, because the environment outlives this test.
  setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
}
