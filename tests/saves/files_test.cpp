// File primitives: whole-file reads, temporary names, durable writes,
// publication under injected faults, folder creation and leftover sweeping.
#include <gtest/gtest.h>

#include <errno.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "port/saves/save_files.h"
#include "port/saves/save_internal.h"
#include "port/saves/save_slots.h"
#include "saves_fixture.h"

using Bytes = std::vector<uint8_t>;

// folder() is the save folder chosen in SetUp. It exists when a test begins, so tests can put
// files there directly.
class FilesTest : public SavesTest {
 protected:
  std::string folder() const { return dir + "/saves"; }
};

TEST_F(FilesTest, ReadWholeFileLimits) {
  std::string p = folder() + "/f.bin";
  struct Case {
    size_t file_size;  // 0: no file at all
    bool create;
    size_t limit;
    bool ok;
    const char *message;
  };
  // The limit is inclusive: 100 bytes pass a limit of 100 and 101 do not. A file of no bytes is
  // refused with the oversized ones, so a successful read has at least one byte.
  const Case cases[] = {
      {0, false, 100, false, "Save file unavailable"},
      {0, true, 100, false, "Invalid or oversized save file"},  // empty file
      {100, true, 100, true, ""},
      {101, true, 100, false, "Invalid or oversized save file"},
      {1, true, 1, true, ""},
  };
  for (const Case &c : cases) {
    unlink(p.c_str());
    if (c.create) write_file(p, Bytes(c.file_size, 0xab));
    // Neither value could come from a good call, so the checks below prove that a failed read sets
    // the pointer to null and the size to 0.
    uint8_t *b = (uint8_t *)1;
    size_t n = 99;
    EXPECT_EQ(read_whole_file(p.c_str(), c.limit, &b, &n), c.ok) << c.file_size;
    if (c.ok) {
      EXPECT_EQ(n, c.file_size);
      // Looking at the last byte shows that the buffer was filled to its end, not merely that the
      // size was reported.
      EXPECT_EQ(b[n - 1], 0xab);
      free(b);
    } else {
      EXPECT_STREQ(save_message(), c.message) << c.file_size;
      EXPECT_EQ(b, nullptr);
      EXPECT_EQ(n, 0u);
    }
  }
  // A folder is not a save file.
  uint8_t *b;
  size_t n;
  EXPECT_FALSE(read_whole_file(folder().c_str(), 100, &b, &n));
  EXPECT_STREQ(save_message(), "Invalid or oversized save file");
}

TEST_F(FilesTest, TemporaryNamesCarryPurposeProcessAndCounter) {
  std::string target = folder() + "/slot_1.sav";
  char a[SAVE_PATH_CAP], b[SAVE_PATH_CAP];
  // The names have the form target.purpose.pid.counter.tmp. The sweep test at the end of these
  // tests depends on the same form to find the process that owns a leftover.
  ASSERT_TRUE(reserve_temp_file(target.c_str(), "publish", a)) << save_message();
  ASSERT_TRUE(reserve_temp_file(target.c_str(), "capture", b)) << save_message();
  std::string prefix = target + ".publish." + std::to_string(getpid()) + ".";
  EXPECT_EQ(std::string(a).rfind(prefix, 0), 0u) << a;
  EXPECT_EQ(std::string(a).substr(strlen(a) - 4), ".tmp");
  // strtoul stops at the dot before "tmp", which leaves just the counter.
  unsigned long ca = strtoul(a + prefix.size(), nullptr, 10);
  std::string prefix_b = target + ".capture." + std::to_string(getpid()) + ".";
  ASSERT_EQ(std::string(b).rfind(prefix_b, 0), 0u) << b;
  // One counter serves both purposes: a capture reserved right after a publish gets the next
  // number, not a series of its own.
  EXPECT_EQ(strtoul(b + prefix_b.size(), nullptr, 10), ca + 1);
  struct stat st;
  ASSERT_EQ(stat(a, &st), 0);
  // Reserving creates the file, empty and readable by its owner alone, so the name is taken before
  // a byte is written.
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, TemporaryNameRetriesTakenNames) {
  std::string target = folder() + "/slot_1.sav";
  char out[SAVE_PATH_CAP];
  fs_script_install();
  // A fault matches a single call, so 31 refusals need 31 entries. The 32nd attempt is then the
  // first that can succeed, and the last one allowed.
  for (int i = 1; i <= 31; i++) fs_script_fail({FS_OPEN_EXCL, i, FAULT_ERRNO, EEXIST});
  ASSERT_TRUE(reserve_temp_file(target.c_str(), "publish", out)) << save_message();
  unlink(out);

  // Installing again restarts the count of exclusive opens at 1. Without it the next attempt would
  // be number 33 and would match none of the faults below.
  fs_script_install();
  for (int i = 1; i <= 32; i++) fs_script_fail({FS_OPEN_EXCL, i, FAULT_ERRNO, EEXIST});
  EXPECT_FALSE(reserve_temp_file(target.c_str(), "publish", out));
  EXPECT_STREQ(save_message(), "Cannot reserve temporary save file");
  // A failed reservation leaves an empty string, not the last name it tried.
  EXPECT_STREQ(out, "");
}

// The target has 2,041 characters whatever the scratch folder's length: the folder, a slash, and
// 2,040 minus the folder's length. The suffix adds at least 16 more (".publish." is 9, then pid,
// dot, counter and ".tmp").
TEST_F(FilesTest, TemporaryNameTooLong) {
  // The target fits, the target plus the suffix does not.
  std::string target = folder() + "/" + std::string(2040 - folder().size(), 'n');
  char out[SAVE_PATH_CAP];
  EXPECT_FALSE(reserve_temp_file(target.c_str(), "publish", out));
  EXPECT_STREQ(save_message(), "Save path too long");
  Bytes e = build_envelope(fake_state(1, 100));
  SaveBuffer env = {e.data(), e.size(), 1};
  EXPECT_FALSE(publish_file(target.c_str(), &env));
  EXPECT_STREQ(save_message(), "Save path too long");
  EXPECT_TRUE(temp_files_in(folder()).empty());
}

// Every fault of a publication leaves the target as it was, no temporary
// file behind and its own message.
TEST_F(FilesTest, PublicationFaultsLeaveTheTargetUntouched) {
  struct Case {
    const char *name;
    FsFault fault;
    const char *message;
  };
  // The second member of a fault is the ordinal of the call among calls of its kind. The rows
  // follow the steps of a publication: create, write, flush, close, then read back and rename. So
  // close 1 belongs to the written file and close 2 to the read-back. Rename 1 is the move to the
  // private name, which comes before the target is touched.
  const Case cases[] = {
      {"create refused", {FS_OPEN_EXCL, 1, FAULT_ERRNO, EACCES}, "Cannot create temporary save file"},
      {"write error", {FS_WRITE, 1, FAULT_ERRNO, EIO}, "Save write or flush failed"},
      {"short write", {FS_WRITE, 1, FAULT_SHORT_THEN_0, 0}, "Save write or flush failed"},
      {"disk full", {FS_WRITE, 1, FAULT_SHORT_THEN_ERR, ENOSPC}, "Save write or flush failed"},
      {"quota", {FS_WRITE, 1, FAULT_ERRNO, EDQUOT}, "Save write or flush failed"},
      {"fsync", {FS_FSYNC, 1, FAULT_ERRNO, EIO}, "Save write or flush failed"},
      {"close after write", {FS_CLOSE, 1, FAULT_ERRNO, EIO}, "Save write or flush failed"},
      {"read-back open", {FS_OPEN_READ, 1, FAULT_ERRNO, EIO}, "Save file unavailable"},
      {"read-back error", {FS_READ, 1, FAULT_ERRNO, EIO}, "Invalid or oversized save file"},
      {"read-back corrupt", {FS_READ, 1, FAULT_FLIP_BIT, 0}, "Save integrity check failed"},
      {"read-back close", {FS_CLOSE, 2, FAULT_ERRNO, EIO}, "Invalid or oversized save file"},
      {"rename", {FS_RENAME, 1, FAULT_ERRNO, EIO}, "Atomic save replacement failed"},
      {"rename across devices", {FS_RENAME, 1, FAULT_ERRNO, EXDEV}, "Atomic save replacement failed"},
  };
  std::string target = folder() + "/slot_2.sav";
  Bytes old_file = build_envelope(fake_state(1, 3000), 1, "old");
  Bytes new_file = build_envelope(fake_state(2, 5000), 2, "new");
  // The buffer points into new_file and is used again in each round, so new_file has to outlive
  // the loops and stay unchanged.
  SaveBuffer env = {new_file.data(), new_file.size(), 2};
  // With no target beforehand, a failed publication must not create one either.
  for (bool target_exists : {true, false}) {
    for (const Case &c : cases) {
      unlink(target.c_str());
      if (target_exists) write_file(target, old_file);
      // A fresh script for each case, because the ordinals count from the installation. Faults
      // have to be added after it, since installing clears them.
      fs_script_install();
      fs_script_fail(c.fault);
      EXPECT_FALSE(publish_file(target.c_str(), &env)) << c.name;
      fs_script_remove();
      EXPECT_STREQ(save_message(), c.message) << c.name;
      Bytes now;
      // read_file returns false for a missing file, so this one comparison covers both rounds:
      // still there, or still absent.
      EXPECT_EQ(read_file(target, &now), target_exists) << c.name;
      if (target_exists) {
        EXPECT_TRUE(now == old_file) << c.name;
      }
      EXPECT_TRUE(temp_files_in(folder()).empty()) << c.name;
    }
  }
  // Without a fault the same publication replaces the file.
  write_file(target, old_file);
  // The same buffer that failed above now succeeds, so the failures came from the faults and not
  // from the envelope.
  ASSERT_TRUE(publish_file(target.c_str(), &env)) << save_message();
  Bytes now;
  ASSERT_TRUE(read_file(target, &now));
  EXPECT_TRUE(now == new_file);
  EXPECT_TRUE(temp_files_in(folder()).empty());
}

// The order matters after a crash. Bytes are flushed before the rename, so the target's name
// cannot lead to data that was not yet on disk; the folder is flushed after it, so that the new
// name itself lasts.
TEST_F(FilesTest, PublicationFlushesFileThenFolder) {
  std::string target = folder() + "/slot_2.sav";
  Bytes e = build_envelope(fake_state(2, 500));
  SaveBuffer env = {e.data(), e.size(), 1};
  fs_script_install();
  ASSERT_TRUE(publish_file(target.c_str(), &env)) << save_message();
  std::vector<FsOpKind> kinds;
  for (const FsTraceEntry &t : fs_script_trace()) {
    if (t.kind == FS_FSYNC || t.kind == FS_RENAME || t.kind == FS_OPEN_DIR) kinds.push_back(t.kind);
    // The target itself is only ever the destination of the rename.
    if (t.path == target) {
      // A rename is traced under its destination, so an entry for the target with another kind
      // would mean that it was opened or removed directly.
      EXPECT_EQ(t.kind, FS_RENAME) << fs_op_name(t.kind);
    }
  }
  // The finished file goes to a private name, then to the target.
  std::vector<FsOpKind> expected = {FS_FSYNC, FS_RENAME, FS_RENAME, FS_OPEN_DIR, FS_FSYNC};
  EXPECT_EQ(kinds, expected);
}

// A folder flush that fails after the rename: the save has happened, so it
// is reported as a warning and the new file stays.
TEST_F(FilesTest, FolderFlushFailureIsAWarningAndTheFileStays) {
  std::string target = folder() + "/slot_2.sav";
  Bytes e = build_envelope(fake_state(2, 500));
  SaveBuffer env = {e.data(), e.size(), 1};
  fs_script_install();
  // Flush 1 is the file's and flush 2 the folder's, in the order the test above pins down.
  fs_script_fail({FS_FSYNC, 2, FAULT_ERRNO, EIO});
  testing::internal::CaptureStderr();
  EXPECT_TRUE(publish_file(target.c_str(), &env));
  const std::string err = testing::internal::GetCapturedStderr();
  // A successful call can leave a message, so callers have to judge by the return value and not by
  // an empty text.
  EXPECT_STREQ(save_message(), "Save written; its folder could not be flushed to disk");
  EXPECT_NE(err.find("[Save] Warning: Save written; its folder could not be flushed to disk"), std::string::npos)
      << err;
  // The rename had happened: the file in place is the new, whole one.
  Bytes now;
  ASSERT_TRUE(read_file(target, &now));
  EXPECT_TRUE(now == e);
}

TEST_F(FilesTest, PublicationRefusesAnInvalidEnvelope) {
  std::string target = folder() + "/slot_2.sav";
  Bytes old_file = build_envelope(fake_state(1, 300), 1, "old");
  write_file(target, old_file);
  Bytes e = build_envelope(fake_state(2, 500));
  // Changed after the envelope was built, so its stored check no longer fits its bytes.
  e[300] ^= 1;
  SaveBuffer env = {e.data(), e.size(), 1};
  EXPECT_FALSE(publish_file(target.c_str(), &env));
  EXPECT_STREQ(save_message(), "Save integrity check failed");
  Bytes now;
  ASSERT_TRUE(read_file(target, &now));
  EXPECT_TRUE(now == old_file);
  EXPECT_TRUE(temp_files_in(folder()).empty());
}

TEST_F(FilesTest, RawPublicationReplacesContents) {
  std::string p = folder() + "/d.bin";
  write_file(p, Bytes(1000, 1));
  // Shorter than the 1,000 bytes it replaces: comparing the whole file would show an old tail left
  // behind.
  Bytes data(10, 7);
  ASSERT_TRUE(publish_raw_file(p.c_str(), data.data(), data.size())) << save_message();
  Bytes now;
  ASSERT_TRUE(read_file(p, &now));
  EXPECT_TRUE(now == data);
  // Publishing does not create a missing parent folder; it fails at the temporary file.
  EXPECT_FALSE(publish_raw_file((dir + "/missing/d.bin").c_str(), data.data(), data.size()));
  EXPECT_STREQ(save_message(), "Cannot create temporary save file");
}

// A save never lands on a file of another role of the run (the cartridge
// linked at a slot's name, a script that came there after the save began):
// the file keeps its bytes, and the save says why.
TEST_F(FilesTest, APublicationOverAFileOfAnotherRoleIsNotMade) {
  plat_roles_clear();
  const std::string cart = folder() + "/game.sfc", slot = folder() + "/slot_3.sav", late = folder() + "/slot_4.sav";
  write_file(cart, Bytes(64, 9));
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, cart.c_str(), nullptr, 0), 2);
  ASSERT_GE(plat_role_add(PLAT_ROLE_SLOT, slot.c_str(), nullptr, 0), 2);
  // The link is relative, so it resolves inside folder(). It is made after both names got their
  // roles, so the clash does not exist yet when they are added and has to be found when
  // publishing.
  ASSERT_EQ(symlink("game.sfc", slot.c_str()), 0);
  const Bytes data(10, 7);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(publish_raw_file(slot.c_str(), data.data(), data.size()));
  EXPECT_STREQ(save_message(), "Save file is kept as it is");
  EXPECT_STREQ(save_message_reason(), "it is the cartridge this run reads");
  Bytes now;
  ASSERT_TRUE(read_file(cart, &now));
  EXPECT_TRUE(now == Bytes(64, 9));
  // Between the staging and the commit.
  PlatFileWriter w;
  // Staging succeeds because nothing stands at this name yet. The writer carries the staged file
  // over to the commit, which has to look at the target's role again.
  ASSERT_TRUE(save_stage_file(late.c_str(), data.data(), data.size(), false, &w)) << save_message();
  write_file(late, Bytes(5, 1));
  ASSERT_GE(plat_role_add(PLAT_ROLE_SCRIPT, late.c_str(), nullptr, 0), 2);
  EXPECT_FALSE(save_commit_file(&w));
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(read_file(late, &now));
  EXPECT_TRUE(now == Bytes(5, 1));
  // Covers both refusals: the commit that was turned down also removed the file it had staged.
  EXPECT_TRUE(temp_files_in(folder()).empty());
  EXPECT_NE(err.find("[Save] Cannot keep " + slot + ": it is the cartridge this run reads\n"), std::string::npos)
      << err;
  EXPECT_NE(err.find(": it is the input script this run reads\n"), std::string::npos) << err;
  plat_roles_clear();
}

// The temporary file is written through the descriptor that created it: it
// is never opened a second time for writing, so nothing planted under its
// name in between can receive the bytes.
TEST_F(FilesTest, PublicationWritesThroughTheCreatingDescriptor) {
  std::string target = folder() + "/slot_2.sav";
  Bytes e = build_envelope(fake_state(2, 500));
  SaveBuffer env = {e.data(), e.size(), 1};
  fs_script_install();
  ASSERT_TRUE(publish_file(target.c_str(), &env)) << save_message();
  int creates = 0;
  for (const FsTraceEntry &t : fs_script_trace()) {
    // The script counts an exclusive create as FS_OPEN_EXCL even though it opens for writing, so
    // this kind means a second, ordinary open.
    EXPECT_NE(t.kind, FS_OPEN_WRITE) << t.path;
    if (t.kind == FS_OPEN_EXCL) creates++;
  }
  EXPECT_EQ(creates, 1);
}

TEST_F(FilesTest, MakeDirectories) {
  struct Case {
    std::string path;
    bool ok;
    const char *message;
  };
  write_file(dir + "/plainfile", Bytes(1, 0));
  // Doubled and trailing slashes are accepted, and a folder that exists is a success. The overlong
  // path is 2,048 characters, a slash and 2,047 letters. A plain file fails both as the last name
  // and in the middle of a path.
  const Case cases[] = {
      {dir + "/a/b/c", true, ""},
      {dir + "/a/b/c", true, ""},  // already there
      {dir + "/a//d/", true, ""},
      {"", false, "Invalid save directory"},
      {"/" + std::string(2047, 'x'), false, "Invalid save directory"},
      {dir + "/plainfile", false, "Cannot create save directory"},
      {dir + "/plainfile/sub", false, "Cannot create save directory"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(make_directories(c.path.c_str()), c.ok) << c.path.substr(0, 80);
    if (c.ok) {
      EXPECT_TRUE(plat_is_dir(c.path.c_str())) << c.path;
    } else {
      EXPECT_STREQ(save_message(), c.message) << c.path.substr(0, 80);
    }
  }
  fs_script_install();
  // The second mkdir is the one for "n". That "m" is the first shows that folders already present
  // above it cost no mkdir call. What was created before the failure stays.
  fs_script_fail({FS_MKDIR, 2, FAULT_ERRNO, EACCES});
  EXPECT_FALSE(make_directories((dir + "/m/n/o").c_str()));
  EXPECT_STREQ(save_message(), "Cannot create save directory");
  EXPECT_TRUE(plat_is_dir((dir + "/m").c_str()));
  EXPECT_FALSE(plat_file_exists((dir + "/m/n").c_str()));
}

// A process id that no longer runs: a child that has exited and been reaped.
static int dead_pid(void) {
  // The child leaves through _exit, so it runs no exit handlers and does not flush output buffers
  // copied from the test process.
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status;
  // Reaping matters: until then the child keeps its process id as a zombie.
  waitpid(pid, &status, 0);
  return (int)pid;
}

TEST_F(FilesTest, SweepRemovesOnlyTemporariesOfDeadProcesses) {
  int dead = dead_pid();
  // Guards the rows below, which mean nothing if the id has been given to a new process meanwhile.
  ASSERT_FALSE(plat_process_alive(dead));
  std::string d = std::to_string(dead), self = std::to_string(getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"slot_1.sav.publish." + d + ".7.tmp", true},
      {"quicksave.sav.capture." + d + ".1.tmp", true},
      {"slot_0.sav.load." + d + ".12.tmp", true},
      // The machine's state written into a capture file, and the form older
      // versions left when killed there.
      {"slot_1.sav.capture." + d + ".4.tmp.state." + d + ".5.tmp", true},
      {"slot_1.sav.capture." + d + ".4.tmp.tmp", true},
      {"slot_1.sav.publish." + self + ".3.tmp", false},  // this process
      {"slot_1.sav.publish.1.3.tmp", false},             // init still runs
      {"slot_1.sav.upload." + d + ".3.tmp", false},      // not one of ours
      {".publish." + d + ".3.tmp", false},               // no target name
      {"notes.tmp", false},
      {"slot_1.sav", false},
      {"slot_1.sav.publish." + d + ".x.tmp", false},
  };
  for (const Case &c : cases) write_file(folder() + "/" + c.name, Bytes(3, 1));
  // Five rows are marked as removed. The count catches a sweep that deletes the right files but
  // reports a wrong number.
  EXPECT_EQ(save_sweep_stale_temps(folder().c_str(), save_slot_file_names), 5);
  for (const Case &c : cases) {
    EXPECT_EQ(plat_file_exists((folder() + "/" + c.name).c_str()), !c.removed) << c.name;
  }
}
