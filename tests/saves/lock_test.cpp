// The publication lock beside a save: taken and dropped as before, and never
// made or opened over a file of another role in the run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_roles.h"
#include "platform/platform.h"
#include "port/saves/save_files.h"
#include "port/saves/save_internal.h"
#include "saves_fixture.h"

namespace {

class LockTest : public SavesTest {
 protected:
  void TearDown() override {
    plat_roles_clear();
    SavesTest::TearDown();
  }
  std::string at(const char *name) const { return dir + "/saves/" + name; }
  static std::string text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(LockTest, TheLockIsNeverTakenOverAFileOfAnotherRole) {
  // Guard: a plain lock is made, taken, dropped and taken again.
  const int fd = save_lock_acquire(at("slot1.sav").c_str());
  ASSERT_GE(fd, 0) << save_message();
  bool held = false;
  EXPECT_EQ(save_lock_acquire(at("slot1.sav").c_str(), &held), -1);
  EXPECT_TRUE(held);
  save_lock_release(fd);
  const int again = save_lock_acquire(at("slot1.sav").c_str());
  EXPECT_GE(again, 0) << save_message();
  save_lock_release(again);
  // Guard: a lock that cannot be made fails as before, with no reason.
  EXPECT_EQ(save_lock_acquire((dir + "/missing/slot1.sav").c_str(), &held), -1);
  EXPECT_FALSE(held);
  EXPECT_STREQ(save_message(), "Save publication already in progress or unavailable");
  EXPECT_STREQ(save_message_reason(), "");

  // The cartridge at the lock's name, and an output named there, not made yet.
  std::ofstream(at("slot2.sav.lock")) << "cartridge bytes";
  ASSERT_GE(plat_role_add(PLAT_ROLE_CARTRIDGE, at("slot2.sav.lock").c_str(), nullptr, 0), 0);
  ASSERT_GE(plat_role_add(PLAT_ROLE_OUTPUT, at("slot3.sav.lock").c_str(), "--graphics-report", 0), 0);
  struct Row {
    const char *target;
    const char *why;
  };
  for (const Row &r : {Row{"slot2.sav", "it is the cartridge this run reads"},
                       Row{"slot3.sav", "it is also named by --graphics-report"}}) {
    held = true;
    EXPECT_EQ(save_lock_acquire(at(r.target).c_str(), &held), -1) << r.target;
    EXPECT_FALSE(held) << r.target;
    EXPECT_STREQ(save_message(), "Save publication already in progress or unavailable") << r.target;
    EXPECT_STREQ(save_message_reason(), r.why) << r.target;
  }
  EXPECT_EQ(text(at("slot2.sav.lock")), "cartridge bytes");
  EXPECT_FALSE(plat_file_exists(at("slot3.sav.lock").c_str()));
}

}  // namespace
