// The favourite match file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "port/saves/save_favorite.h"
#include "port/saves/save_internal.h"
#include "port/saves/save_slots.h"
#include "saves_fixture.h"

using Bytes = std::vector<uint8_t>;

// SetUp gives each test a fresh folder, fake machine and context. The path is spelled out instead
// of asked from favorite_path, so a changed folder or file name makes the tests fail.
class FavoriteTest : public SavesTest {
 protected:
  std::string file() const { return dir + "/saves/matches/favorite.sav"; }
};

TEST_F(FavoriteTest, SavingTwiceKeepsGenerationOneWithTheLatestContent) {
  // The states differ in seed and size, so neither content nor length of the first save can pass
  // for the second.
  Bytes first = fake_state(1, 2000), second = fake_state(2, 2500);
  char p[SAVE_PATH_CAP];
  ASSERT_TRUE(favorite_path(p, false));
  EXPECT_EQ(std::string(p), file());
  ASSERT_TRUE(favorite_save(first.data(), first.size(), "Favorite exhibition setup")) << save_message();
  // A null label after a labelled save: the file must carry the default label, not the earlier
  // one, and its generation stays 1 instead of rising to 2.
  ASSERT_TRUE(favorite_save(second.data(), second.size(), nullptr)) << save_message();
  EXPECT_STREQ(save_message(), "");
  Bytes f;
  ASSERT_TRUE(read_file(file(), &f));
  ASSERT_TRUE(envelope_validate(f.data(), f.size()));
  EXPECT_EQ(envelope_generation(f.data()), 1u);
  EXPECT_STREQ((const char *)&f[SAVE_OFF_LABEL], "Favorite match");
  EXPECT_TRUE(temp_files_in(dir + "/saves/matches").empty());

  uint8_t *payload = nullptr;
  size_t size = 0;
  ASSERT_TRUE(favorite_load(&payload, &size)) << save_message();
  EXPECT_TRUE(Bytes(payload, payload + size) == second);
  free(payload);

  char text[96];
  ASSERT_TRUE(favorite_info_text(text, sizeof text));
  EXPECT_EQ(std::string(text).rfind("Favorite match (", 0), 0u) << text;
}

TEST_F(FavoriteTest, EmptyLabelIsTheDefault) {
  Bytes s = fake_state(1, 100);
  ASSERT_TRUE(favorite_save(s.data(), s.size(), ""));
  Bytes f;
  ASSERT_TRUE(read_file(file(), &f));
  EXPECT_STREQ((const char *)&f[SAVE_OFF_LABEL], "Favorite match");
}

TEST_F(FavoriteTest, DescriptionWithoutAUsableFavourite) {
  struct Case {
    const char *name;
    std::function<void()> prepare;
    const char *text;
  };
  Bytes s = fake_state(1, 100);
  const Case cases[] = {
      {"none yet", [] {}, "Save file unavailable"},
      {"made before a mod pack was enabled",
       [&] {
         ASSERT_TRUE(favorite_save(s.data(), s.size(), nullptr));
         // The live image now comes from seed 7 while the base stays at seed 1, so an intact file
         // no longer matches the context in force.
         apply_context(0, 7);
       },
       "Save is incompatible with applied gameplay data"},
      {"corrupt",
       [&] {
         ASSERT_TRUE(favorite_save(s.data(), s.size(), nullptr));
         Bytes f;
         read_file(file(), &f);
         // One flipped bit, with the file's length unchanged, has to be enough to make the load
         // fail.
         f[250] ^= 1;
         write_file(file(), f);
       },
       "Save integrity check failed"},
      {"no validator", [] { set_snapshot_validator(nullptr); }, "Snapshot validator unavailable"},
      {"no context", [] { save_set_context(nullptr, 0, nullptr, 0, 0); }, "Save context unavailable"},
  };
  for (const Case &c : cases) {
    // The cases change global state, so each round starts from no file, a fresh machine and a
    // valid context before prepare breaks something.
    unlink(file().c_str());
    install_fake_machine();
    apply_context();
    c.prepare();
    char text[96];
    EXPECT_FALSE(favorite_info_text(text, sizeof text)) << c.name;
    EXPECT_STREQ(text, c.text) << c.name;
    // Junk start values show that a failed load really resets both outputs to null and 0.
    uint8_t *payload = (uint8_t *)1;
    size_t size = 5;
    EXPECT_FALSE(favorite_load(&payload, &size)) << c.name;
    EXPECT_STREQ(save_message(), c.text) << c.name;
    EXPECT_EQ(payload, nullptr);
    EXPECT_EQ(size, 0u);
  }
  char text[8];
  EXPECT_FALSE(favorite_info_text(nullptr, 8));
  EXPECT_STREQ(save_message(), "Invalid save information buffer");
  EXPECT_FALSE(favorite_info_text(text, 0));
  EXPECT_STREQ(save_message(), "Invalid save information buffer");
  size_t size = 3;
  EXPECT_FALSE(favorite_load(nullptr, &size));
  EXPECT_STREQ(save_message(), "Invalid favorite payload output");
  EXPECT_EQ(size, 0u);
}

TEST_F(FavoriteTest, SaveFailuresKeepThePreviousFavourite) {
  Bytes old_state = fake_state(1, 100), new_state = fake_state(2, 100);
  struct Case {
    const char *name;
    std::function<void()> prepare;
    const char *message;
  };
  const Case cases[] = {
      {"no validator", [] { set_snapshot_validator(nullptr); }, "Snapshot validator unavailable"},
      {"no context", [] { save_set_context(nullptr, 0, nullptr, 0, 0); }, "Save context unavailable"},
      {"payload refused", [] { g_fake.refuse_payload = true; }, "Invalid snapshot payload"},
      {"rename fails",
       [] {
         fs_script_install();
         // Installing the script cleared its counters, so 1 is the first rename of the save that
         // follows.
         fs_script_fail({FS_RENAME, 1, FAULT_ERRNO, EIO});
       },
       "Atomic save replacement failed"},
  };
  for (const Case &c : cases) {
    // Must come before the "old" save: the previous case may have left the validator or context
    // unset, and the baseline save would then fail.
    install_fake_machine();
    apply_context();
    ASSERT_TRUE(favorite_save(old_state.data(), old_state.size(), "old"));
    Bytes before;
    ASSERT_TRUE(read_file(file(), &before));
    c.prepare();
    EXPECT_FALSE(favorite_save(new_state.data(), new_state.size(), "new")) << c.name;
    fs_script_remove();
    EXPECT_STREQ(save_message(), c.message) << c.name;
    Bytes after;
    ASSERT_TRUE(read_file(file(), &after));
    EXPECT_TRUE(after == before) << c.name;
    EXPECT_TRUE(temp_files_in(dir + "/saves/matches").empty()) << c.name;
  }
}

TEST_F(FavoriteTest, AnotherPublisherHoldsTheLock) {
  Bytes s = fake_state(1, 100);
  ASSERT_TRUE(favorite_save(s.data(), s.size(), "old"));
  Bytes before;
  ASSERT_TRUE(read_file(file(), &before));
  // Opened without O_CREAT, so this also shows that the lock file stays beside the favourite after
  // a finished save.
  int held = open((file() + ".lock").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  // flock locks belong to the open file description, so this one conflicts with the descriptor the
  // save opens for itself, although both are in one process.
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  Bytes other = fake_state(2, 100);
  EXPECT_FALSE(favorite_save(other.data(), other.size(), "new"));
  EXPECT_STREQ(save_message(), "Save publication already in progress or unavailable");
  Bytes after;
  ASSERT_TRUE(read_file(file(), &after));
  EXPECT_TRUE(after == before);
  close(held);
  EXPECT_TRUE(favorite_save(other.data(), other.size(), "new")) << save_message();
}

TEST_F(FavoriteTest, FolderRules) {
  // No chosen folder and no per-user folder: nowhere to keep it.
  save_state_reset();
  install_fake_machine();
  apply_context();
  // Copied into a string because the pointer from getenv need not survive the changes to the
  // environment below.
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  char p[SAVE_PATH_CAP];
  EXPECT_FALSE(favorite_path(p, false));
  EXPECT_STREQ(save_message(), "Save directory unavailable");
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  ASSERT_TRUE(favorite_path(p, true)) << save_message();
  EXPECT_EQ(std::string(p), dir + "/data/ZOLTNative/saves/matches/favorite.sav");

  // A matches folder of 1,984 characters is the longest allowed; only a long
  // per-user folder gets there (the chosen folder stops at 1,856).
  auto deep_folder = [this](size_t total) {
    // Builds a path of exactly total characters from added names of at most 200. With a dir of 30
    // characters and a total of 500, the loop adds 201 twice (231, 432), then a slash and 67
    // letters give 500.
    std::string deep = dir;
    while (deep.size() + 201 < total) deep += "/" + std::string(200, 'd');
    return deep + "/" + std::string(total - deep.size() - 1, 'e');
  };
  // The suffix has 25 characters, so the folders below are 1,959 and 1,960 long, and the matches
  // folder 1,984 and then 1,985.
  const size_t suffix = strlen("/ZOLTNative/saves/matches");
  setenv("XDG_DATA_HOME", deep_folder(1984 - suffix).c_str(), 1);
  EXPECT_TRUE(favorite_path(p, true)) << save_message();
  Bytes s = fake_state(1, 100);
  // A whole save, because the temporary and lock names are longer than the target and must fit at
  // this length too.
  EXPECT_TRUE(favorite_save(s.data(), s.size(), nullptr)) << save_message();
  setenv("XDG_DATA_HOME", deep_folder(1985 - suffix).c_str(), 1);
  EXPECT_FALSE(favorite_path(p, true));
  EXPECT_STREQ(save_message(), "Save path too long");
  EXPECT_FALSE(favorite_save(s.data(), s.size(), nullptr));
  EXPECT_STREQ(save_message(), "Save path too long");
}
