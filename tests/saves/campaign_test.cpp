// Campaign autosaves: generations and backups, continuing past a damaged
// file, the lock, and crash consistency of a whole autosave.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "port/saves/save_campaign.h"
#include "port/saves/save_internal.h"
#include "port/saves/save_slots.h"
#include "saves_fixture.h"

using Bytes = std::vector<uint8_t>;

namespace {

class CampaignTest : public SavesTest {
 protected:
  std::string folder() {
    char hex[65];
    EXPECT_TRUE(save_identity_hex(hex));
    return dir + "/saves/campaigns/" + hex;
  }
  std::string file(int n) {
    static const char *const names[3] = {"campaign.sav", "campaign.1.sav", "campaign.2.sav"};
    return folder() + "/" + names[n];
  }
  // Generation of a file, 0 when missing or invalid.
  uint64_t generation_of(int n) {
    Bytes f;
    if (!read_file(file(n), &f) || !envelope_validate(f.data(), f.size())) return 0;
    return envelope_generation(f.data());
  }
  bool publish(uint8_t seed, const char *label) {
    g_fake.state = fake_state(seed, 3000);
    return campaign_autosave_publish(label);
  }
};

TEST_F(CampaignTest, GenerationsRotateIntoTwoBackups) {
  ASSERT_TRUE(publish(1, "Cup setup")) << save_message();
  EXPECT_EQ(generation_of(0), 1u);
  Bytes none;
  EXPECT_FALSE(read_file(file(1), &none));
  ASSERT_TRUE(publish(2, "Cup result"));
  ASSERT_TRUE(publish(3, "Cup result 2"));
  EXPECT_EQ(generation_of(0), 3u);
  EXPECT_EQ(generation_of(1), 2u);
  EXPECT_EQ(generation_of(2), 1u);
  Bytes f;
  ASSERT_TRUE(read_file(file(0), &f));
  EXPECT_EQ(save_get_u32(&f[SAVE_OFF_KIND]), SAVE_KIND_CAMPAIGN);
  EXPECT_STREQ((const char *)&f[SAVE_OFF_LABEL], "Cup result 2");
  EXPECT_TRUE(temp_files_in(folder()).empty());

  char text[128];
  ASSERT_TRUE(campaign_save_info(text, sizeof text)) << save_message();
  EXPECT_EQ(std::string(text).rfind("Cup result 2 (", 0), 0u) << text;
  ASSERT_TRUE(campaign_continue()) << save_message();
  EXPECT_STREQ(save_message(), "");
  EXPECT_TRUE(g_fake.loaded == fake_state(3, 3000));
  EXPECT_EQ(g_fake.after_loads, 1);
}

TEST_F(CampaignTest, DamagedNewestFallsBackToABackup) {
  ASSERT_TRUE(publish(1, "first"));
  ASSERT_TRUE(publish(2, "second"));
  Bytes f;
  ASSERT_TRUE(read_file(file(0), &f));
  f[300] ^= 0x40;
  write_file(file(0), f);
  char text[128];
  ASSERT_TRUE(campaign_save_info(text, sizeof text));
  EXPECT_EQ(std::string(text).rfind("first (", 0), 0u) << text;
  ASSERT_TRUE(campaign_continue());
  EXPECT_STREQ(save_message(), "Recovered previous autosave");
  EXPECT_TRUE(g_fake.loaded == fake_state(1, 3000));

  // A payload the machine refuses: the next file is tried.
  ASSERT_TRUE(publish(3, "third"));
  g_fake.fail_load = true;
  EXPECT_FALSE(campaign_continue());
  EXPECT_STREQ(save_message(), "No recoverable campaign save");
}

TEST_F(CampaignTest, NothingUsable) {
  char text[128];
  EXPECT_FALSE(campaign_continue());
  EXPECT_STREQ(save_message(), "No recoverable campaign save");
  EXPECT_FALSE(campaign_save_info(text, sizeof text));
  EXPECT_STREQ(text, "No recoverable campaign save");
  // Files of another data set live in another folder and are never seen.
  ASSERT_TRUE(publish(1, "other mods"));
  const std::string old_folder = folder();
  apply_context(0, 9);
  EXPECT_NE(folder(), old_folder);
  EXPECT_FALSE(campaign_continue());
  EXPECT_STREQ(save_message(), "No recoverable campaign save");
  EXPECT_FALSE(campaign_save_info(text, sizeof text));
  EXPECT_STREQ(text, "No recoverable campaign save");
  // Copied into this data set's folder they still fail validation.
  ASSERT_TRUE(publish(2, "this set"));
  Bytes other;
  ASSERT_TRUE(read_file(old_folder + "/campaign.sav", &other));
  for (int i = 0; i < 3; i++) write_file(file(i), other);
  EXPECT_FALSE(campaign_continue());
  EXPECT_STREQ(save_message(), "No recoverable campaign save");
  EXPECT_FALSE(campaign_save_info(nullptr, 4));
  EXPECT_STREQ(save_message(), "Invalid save information buffer");
  save_set_context(nullptr, 0, nullptr, 0, 0);
  EXPECT_FALSE(campaign_save_info(text, sizeof text));
  EXPECT_STREQ(text, "Save context unavailable");
}

TEST_F(CampaignTest, EqualGenerationsAreNotBothBackups) {
  ASSERT_TRUE(publish(1, "g1"));
  ASSERT_TRUE(publish(2, "g2"));
  ASSERT_TRUE(publish(3, "g3"));
  // An interrupted rotation: campaign.1.sav already holds the newest file.
  Bytes newest;
  ASSERT_TRUE(read_file(file(0), &newest));
  write_file(file(1), newest);
  ASSERT_TRUE(publish(4, "g4"));
  EXPECT_EQ(generation_of(0), 4u);
  EXPECT_EQ(generation_of(1), 3u);
  EXPECT_EQ(generation_of(2), 1u);  // the newest earlier file of another generation
}

TEST_F(CampaignTest, WrappedGenerationIsRefused) {
  ASSERT_TRUE(publish(1, "g1"));
  Bytes top = build_envelope(fake_state(5, 3000), UINT64_MAX, "last", SAVE_KIND_CAMPAIGN);
  write_file(file(0), top);
  EXPECT_FALSE(publish(2, "wrapped"));
  EXPECT_STREQ(save_message(), "Save generation exhausted");
  Bytes now;
  ASSERT_TRUE(read_file(file(0), &now));
  EXPECT_TRUE(now == top);
  EXPECT_TRUE(temp_files_in(folder()).empty());
}

// A failed autosave says why in one line naming its file (the game shows
// only a toast): a file where the campaign's folder belongs, a failed step.
TEST_F(CampaignTest, AFailedAutosaveLeavesOneLineNamingItsFile) {
  ASSERT_TRUE(std::filesystem::create_directories(dir + "/saves/campaigns"));
  write_file(folder(), Bytes(3, 'x'));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(publish(1, "blocked"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Save] Cannot create save directory for '" + folder() + "/campaign.sav'\n");
  unlink(folder().c_str());

  // Before the file has a name the line names the folder the campaigns
  // live in, or none at all when there is no save folder to name.
  save_state_reset();
  install_fake_machine();
  apply_context();
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  std::string deep = dir;
  while (deep.size() + 201 < 1900) deep += "/" + std::string(200, 'd');
  deep += "/" + std::string(1900 - deep.size() - 1, 'e');  // 1,900 characters
  setenv("XDG_DATA_HOME", deep.c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(publish(1, "deep"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Save] Save path too long for '" + deep + "/ZOLTNative/saves/campaigns'\n");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(publish(1, "nowhere"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Save] Save directory unavailable\n");
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  ASSERT_TRUE(save_set_folder((dir + "/saves").c_str())) << save_message();

  ASSERT_TRUE(publish(1, "g1"));
  fs_script_install();
  fs_script_fail({FS_FSYNC, 1, FAULT_ERRNO, EIO});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(publish(2, "g2"));
  const std::string err = testing::internal::GetCapturedStderr();
  fs_script_remove();
  EXPECT_EQ(err, "[Save] Save write or flush failed for '" + file(0) + "'\n");
}

TEST_F(CampaignTest, FailedStepsKeepThePreviousGeneration) {
  struct Case {
    const char *name;
    FsFault fault;
    const char *message;
  };
  const Case cases[] = {
      {"temporary file", {FS_OPEN_EXCL, 2, FAULT_ERRNO, EACCES}, "Cannot create temporary save file"},
      {"write", {FS_WRITE, 2, FAULT_SHORT_THEN_ERR, ENOSPC}, "Save write or flush failed"},
      {"flush", {FS_FSYNC, 1, FAULT_ERRNO, EIO}, "Save write or flush failed"},
      // The first rename takes the capture's temporary off its name for its
      // removal; each writer then moves its file to a private name and puts
      // it in (a new name) or exchanges it with the file there.
      {"final rename", {FS_RENAME, 7, FAULT_ERRNO, EIO}, "Atomic save replacement failed"},
      {"backup rename", {FS_RENAME, 2, FAULT_ERRNO, EIO}, "Atomic save replacement failed"},
  };
  for (const Case &c : cases) {
    install_fake_machine();
    apply_context();
    for (int i = 0; i < 3; i++) unlink(file(i).c_str());
    ASSERT_TRUE(publish(1, "g1"));
    ASSERT_TRUE(publish(2, "g2"));
    Bytes before;
    ASSERT_TRUE(read_file(file(0), &before));
    fs_script_install();
    fs_script_fail(c.fault);
    EXPECT_FALSE(publish(3, "g3")) << c.name;
    fs_script_remove();
    EXPECT_STREQ(save_message(), c.message) << c.name;
    Bytes after;
    ASSERT_TRUE(read_file(file(0), &after));
    EXPECT_TRUE(after == before) << c.name;
    EXPECT_TRUE(temp_files_in(folder()).empty()) << c.name;
    ASSERT_TRUE(campaign_continue()) << c.name;
    EXPECT_TRUE(g_fake.loaded == fake_state(2, 3000)) << c.name;
  }
}

// A generation file that stands there but cannot be read (a permission, an
// I/O error) may still be whole: the autosave publishes nothing over it or
// onto it, names it and the reason, and the next autosave once it can be
// read goes on from it. The faults come through the file operations, since
// a permission alone does not stop every user (root reads a 0200 file).
TEST_F(CampaignTest, AGenerationThatCannotBeReadIsNeverReplaced) {
  struct Case {
    const char *name;
    FsFault fault;
    int file;     // the generation the fault hits
    bool linked;  // campaign.sav is a link to the file
    const char *message, *reason;
  };
  const Case cases[] = {
      {"campaign.sav refused",
       {FS_OPEN_READ, 1, FAULT_ERRNO, EACCES},
       0,
       false,
       "Save file unavailable",
       "Permission denied"},
      {"campaign.sav read error",
       {FS_READ, 1, FAULT_ERRNO, EIO},
       0,
       false,
       "Invalid or oversized save file",
       "Input/output error"},
      {"a link at campaign.sav",
       {FS_OPEN_READ, 1, FAULT_ERRNO, EACCES},
       0,
       true,
       "Save file unavailable",
       "Permission denied"},
      {"backup refused",
       {FS_OPEN_READ, 2, FAULT_ERRNO, EACCES},
       1,
       false,
       "Save file unavailable",
       "Permission denied"},
  };
  const std::string elsewhere = dir + "/kept_campaign.sav";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; i++) unlink(file(i).c_str());
    ASSERT_TRUE(publish(1, "g1"));
    ASSERT_TRUE(publish(2, "g2"));  // campaign.sav 2 beside its whole backup 1
    if (c.linked) {
      ASSERT_EQ(rename(file(0).c_str(), elsewhere.c_str()), 0);
      ASSERT_EQ(symlink(elsewhere.c_str(), file(0).c_str()), 0);
    }
    Bytes before[2];
    for (int i = 0; i < 2; i++) ASSERT_TRUE(read_file(file(i), &before[i]));
    fs_script_install();
    fs_script_fail(c.fault);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(publish(3, "g3"));
    const std::string err = testing::internal::GetCapturedStderr();
    fs_script_remove();
    EXPECT_EQ(err, "[Save] " + std::string(c.message) + " for '" + file(c.file) + "': " + c.reason +
                       "; autosaves stay off until the file can be read\n");
    EXPECT_STREQ(save_message(), c.message);
    for (int i = 0; i < 2; i++) {
      Bytes after;
      ASSERT_TRUE(read_file(file(i), &after));
      EXPECT_TRUE(after == before[i]) << file(i);
    }
    if (c.linked) {
      EXPECT_TRUE(std::filesystem::is_symlink(file(0)));
    }
    Bytes none;
    EXPECT_FALSE(read_file(file(2), &none));
    EXPECT_TRUE(temp_files_in(folder()).empty());
    // Readable again: the autosave goes on from the newest generation.
    ASSERT_TRUE(publish(3, "g3")) << save_message();
    EXPECT_EQ(generation_of(0), 3u);
    EXPECT_EQ(generation_of(1), 2u);
    EXPECT_EQ(generation_of(2), 1u);
  }
  // A missing file is no such failure, and neither is a damaged one: it
  // holds no campaign, so the rotation goes on past it.
  for (int i = 0; i < 3; i++) unlink(file(i).c_str());
  ASSERT_TRUE(publish(1, "g1"));
  ASSERT_TRUE(publish(2, "g2"));
  write_file(file(0), Bytes(10, 'x'));
  unlink(file(2).c_str());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(publish(3, "g3")) << save_message();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(generation_of(0), 2u);
  EXPECT_EQ(generation_of(1), 1u);
}

// Every autosave stops on a generation that cannot be read, so its line is
// said once, and again only when another file or another reason stops it.
TEST_F(CampaignTest, AnUnreadableGenerationIsNamedOnceUntilItChanges) {
  ASSERT_TRUE(publish(1, "g1"));
  ASSERT_TRUE(publish(2, "g2"));
  const std::string tail = "; autosaves stay off until the file can be read\n";
  const std::string refused = "[Save] Save file unavailable for '" + file(0) + "': Permission denied" + tail;
  const std::string broken = "[Save] Invalid or oversized save file for '" + file(0) + "': Input/output error" + tail;
  const std::string backup = "[Save] Save file unavailable for '" + file(1) + "': Permission denied" + tail;
  struct Step {
    FsFault fault;
    std::string line;  // what the autosave prints, "" for nothing
  };
  const Step steps[] = {
      {{FS_OPEN_READ, 1, FAULT_ERRNO, EACCES}, refused},
      {{FS_OPEN_READ, 1, FAULT_ERRNO, EACCES}, ""},
      {{FS_OPEN_READ, 1, FAULT_ERRNO, EACCES}, ""},
      {{FS_READ, 1, FAULT_ERRNO, EIO}, broken},  // another reason
      {{FS_READ, 1, FAULT_ERRNO, EIO}, ""},
      {{FS_OPEN_READ, 2, FAULT_ERRNO, EACCES}, backup},  // another file
      {{FS_OPEN_READ, 1, FAULT_ERRNO, EACCES}, refused},
  };
  int n = 0;
  for (const Step &step : steps) {
    SCOPED_TRACE(n++);
    fs_script_install();
    fs_script_fail(step.fault);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(publish(3, "g3"));
    const std::string err = testing::internal::GetCapturedStderr();
    fs_script_remove();
    EXPECT_EQ(err, step.line);
    // The save message stays for the toast each time.
    EXPECT_STRNE(save_message(), "");
  }
  EXPECT_EQ(generation_of(0), 2u);
  // Once the file reads again the autosaves go on; when they stop again,
  // even for the same file and reason, that is said anew.
  ASSERT_TRUE(publish(3, "g3"));
  fs_script_install();
  fs_script_fail({FS_OPEN_READ, 1, FAULT_ERRNO, EACCES});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(publish(4, "g4"));
  const std::string again = testing::internal::GetCapturedStderr();
  fs_script_remove();
  EXPECT_EQ(again, refused);
  EXPECT_EQ(generation_of(0), 3u);
}

TEST_F(CampaignTest, UnflushedFolderIsReportedButKeepsTheNewFile) {
  ASSERT_TRUE(publish(1, "g1"));
  ASSERT_TRUE(publish(2, "g2"));
  fs_script_install();
  // The third folder flush is the one after campaign.sav was replaced.
  fs_script_fail({FS_OPEN_DIR, 3, FAULT_ERRNO, EIO});
  EXPECT_TRUE(publish(3, "g3"));
  fs_script_remove();
  EXPECT_STREQ(save_message(), "Save written; its folder could not be flushed to disk");
  EXPECT_EQ(generation_of(0), 3u);
  EXPECT_EQ(generation_of(1), 2u);
  EXPECT_EQ(generation_of(2), 1u);
}

TEST_F(CampaignTest, AnotherProcessHoldsTheLock) {
  ASSERT_TRUE(publish(1, "g1"));
  Bytes before;
  ASSERT_TRUE(read_file(file(0), &before));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int fd = open((file(0) + ".lock").c_str(), O_RDWR);
    char ok = (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(publish(2, "g2"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(save_message(), "Save publication already in progress or unavailable");
  // The skip leaves one line in the log, naming the folder the other holds.
  const std::string folder = file(0).substr(0, file(0).rfind('/'));
  EXPECT_EQ(err, "[Save] Save skipped: the save folder '" + folder + "' is held by another instance of the program\n");
  Bytes after;
  ASSERT_TRUE(read_file(file(0), &after));
  EXPECT_TRUE(after == before);
  EXPECT_FALSE(read_file(file(1), &after));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(publish(2, "g2")) << save_message();
}

// SIGKILL at every file operation of an autosave (before it, after it and
// half-way through each write): every file is old or new and complete, and
// continuing always finds the old newest generation or the new one.
TEST_F(CampaignTest, KilledAutosaveLosesNoCampaign) {
  ASSERT_TRUE(publish(1, "g1"));
  ASSERT_TRUE(publish(2, "g2"));
  ASSERT_TRUE(publish(3, "g3"));
  Bytes old_files[3];
  for (int i = 0; i < 3; i++) ASSERT_TRUE(read_file(file(i), &old_files[i]));
  // A clean run counts the operations.
  fs_script_install();
  ASSERT_TRUE(publish(4, "g4"));
  const std::vector<FsTraceEntry> trace = fs_script_trace();
  fs_script_remove();
  Bytes new_files[3];
  for (int i = 0; i < 3; i++) ASSERT_TRUE(read_file(file(i), &new_files[i]));
  int runs = 0, bad = 0, old_newest = 0, new_newest = 0;
  for (int step = 1; step <= (int)trace.size(); step++) {
    const FsKillMode modes[3] = {KILL_BEFORE, KILL_AFTER, KILL_MID_WRITE};
    for (FsKillMode mode : modes) {
      if (mode == KILL_MID_WRITE && trace[step - 1].kind != FS_WRITE) continue;
      for (int i = 0; i < 3; i++) write_file(file(i), old_files[i]);
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        fs_script_install();
        fs_script_kill_at(step, mode);
        publish(4, "g4");
        _exit(0);
      }
      waitpid(pid, nullptr, 0);
      runs++;
      for (int i = 0; i < 3; i++) {
        Bytes now;
        const bool present = read_file(file(i), &now);
        // The new newest file carries its own time; the backups are copies.
        const bool is_new =
            i == 0 ? present && envelope_validate(now.data(), now.size()) && envelope_generation(now.data()) == 4
                   : now == new_files[i];
        if (!present || (now != old_files[i] && !is_new)) {
          bad++;
          ADD_FAILURE() << "file " << i << " torn or lost after a kill at step " << step << " mode " << mode;
        }
      }
      ASSERT_TRUE(campaign_continue()) << "step " << step;
      if (g_fake.loaded == fake_state(3, 3000)) old_newest++;
      else if (g_fake.loaded == fake_state(4, 3000)) new_newest++;
      else ADD_FAILURE() << "an older generation came back after a kill at step " << step;
      save_sweep_stale_temps(folder().c_str(), campaign_file_names);
      EXPECT_TRUE(temp_files_in(folder()).empty());
    }
  }
  printf("[crash] %d autosave kills over %zu operations: %d bad, newest kept %d, new newest %d\n", runs, trace.size(),
         bad, old_newest, new_newest);
  EXPECT_EQ(bad, 0);
  EXPECT_GT(old_newest, 0);
  EXPECT_GT(new_newest, 0);
}

}  // namespace
