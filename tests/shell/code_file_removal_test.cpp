// The invite code file's removal at a lobby that ends without a match, with
// another file put at the name at the very instant of the removal.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/cmdline/cmdline.h"
#include "app/shell/shell.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "tests/shell/process.h"

namespace {

enum Swap {
  kNoSwap,        // nothing comes to the name
  kSwap,          // the user's file is renamed onto the name as the removal starts
  kSwapTwice,     // and another of the user's files once the removal took the first off the name
  kRelinkedGone,  // before the removal, the link leads elsewhere and the file written is deleted
  kFolder,        // the file is deleted and the user's folder moved to the name as the removal starts
  kFolderBefore   // before the removal, the file is deleted and the user's folder moved to the name
};

// The name the removal works on, and what the user puts there at its first
// rename or unlink of that name.
std::string g_watched, g_mine, g_theirs, g_folder;
Swap g_swap = kNoSwap;
bool g_fired = false;

void swap_in(const char *path) {
  if (g_fired || g_swap == kNoSwap || g_swap == kRelinkedGone || g_swap == kFolderBefore || g_watched != path) return;
  g_fired = true;
  if (g_swap == kFolder) {
    ASSERT_EQ(unlink(g_watched.c_str()), 0);
    ASSERT_EQ(rename(g_folder.c_str(), g_watched.c_str()), 0);
    return;
  }
  ASSERT_EQ(rename(g_mine.c_str(), g_watched.c_str()), 0);
}

void second_swap(const char *path) {
  if (g_swap != kSwapTwice || g_watched != path || g_theirs.empty()) return;
  ASSERT_EQ(rename(g_theirs.c_str(), g_watched.c_str()), 0);
  g_theirs.clear();
}

int swapping_rename(const char *from, const char *to) {
  swap_in(from);
  const int r = plat_system_file_ops()->rename(from, to);
  if (r == 0) second_swap(from);
  return r;
}

int swapping_unlink(const char *path) {
  swap_in(path);
  const int r = plat_system_file_ops()->unlink(path);
  if (r == 0) second_swap(path);
  return r;
}

// The path of `name` in the folder standing open as `dir_fd`.
std::string at_path(int dir_fd, const char *name) {
  if (dir_fd == AT_FDCWD || name[0] == '/') return name;
  char folder[PATH_MAX];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(dir_fd)).c_str(), folder, sizeof folder - 1);
  return n > 0 ? std::string(folder, (size_t)n) + "/" + name : name;
}

// The same two for a last name in a folder standing open.
int swapping_renameat(int from_dir, const char *from, int to_dir, const char *to, unsigned flags) {
  const std::string path = at_path(from_dir, from);
  swap_in(path.c_str());
  const int r = plat_system_file_ops()->renameat(from_dir, from, to_dir, to, flags);
  if (r == 0) second_swap(path.c_str());
  return r;
}

int swapping_unlinkat(int dir_fd, const char *name) {
  const std::string path = at_path(dir_fd, name);
  swap_in(path.c_str());
  const int r = plat_system_file_ops()->unlinkat(dir_fd, name);
  if (r == 0) second_swap(path.c_str());
  return r;
}

struct RemovalCase {
  const char *name;
  bool linked;
  Swap swap;
};

void PrintTo(const RemovalCase &c, std::ostream *os) { *os << c.name; }

class CodeFileRemoval : public testing::TestWithParam<RemovalCase> {};

// The names in `dir` that start with `prefix` and go on after it.
int files_beside(const std::string &dir, const char *prefix) {
  int count = 0;
  if (DIR *d = opendir(dir.c_str())) {
    while (const struct dirent *e = readdir(d)) {
      if (strncmp(e->d_name, prefix, strlen(prefix)) == 0 && strlen(e->d_name) > strlen(prefix)) count++;
    }
    closedir(d);
  }
  return count;
}

// Only the file the run wrote is removed: a file put at the name as the
// removal starts stays there, byte for byte, and the line says it was kept;
// when yet another comes to the name in that instant, the first is kept
// beside it under a name the line gives (and the temporary-file sweep never
// takes). A link that leads elsewhere by then, its file gone, is said so.
TEST_P(CodeFileRemoval, RemovesOnlyTheFileItChecked) {
  const RemovalCase &c = GetParam();
  const std::string dir = make_test_folder(std::string("code_file_removal_") + c.name);
  const std::string code_txt = dir + "/code.txt", real = dir + "/real.txt";
  const std::string file = c.linked ? real : code_txt;
  const std::string user_text = "the user's own notes\n", their_text = "another file of the user's\n";
  if (c.linked) {
    ASSERT_EQ(symlink("real.txt", code_txt.c_str()), 0);
  }
  cmdline_options.online_code_file = code_txt.c_str();
  char why[256] = "";
  ASSERT_TRUE(write_code_file(code_txt.c_str(), "EU-GOAL-123456", why, sizeof why)) << why;
  ASSERT_EQ(read_file(file), "EU-GOAL-123456\n");
  g_watched = file;
  g_mine = dir + "/mine.txt";
  g_theirs = dir + "/theirs.txt";
  ASSERT_TRUE(write_file(g_mine, user_text));
  ASSERT_TRUE(write_file(g_theirs, their_text));
  g_folder = dir + "/my_folder";
  ASSERT_EQ(mkdir(g_folder.c_str(), 0755), 0);
  ASSERT_TRUE(write_file(g_folder + "/inside.txt", user_text));
  g_swap = c.swap;
  g_fired = false;
  if (c.swap == kRelinkedGone) {
    ASSERT_EQ(unlink(real.c_str()), 0);
    ASSERT_EQ(unlink(code_txt.c_str()), 0);
    ASSERT_EQ(symlink("mine.txt", code_txt.c_str()), 0);
  }
  if (c.swap == kFolderBefore) {
    ASSERT_EQ(unlink(file.c_str()), 0);
    ASSERT_EQ(rename(g_folder.c_str(), file.c_str()), 0);
  }
  PlatFileOps ops = *plat_system_file_ops();
  ops.rename = swapping_rename;
  ops.unlink = swapping_unlink;
  ops.renameat = swapping_renameat;
  ops.unlinkat = swapping_unlinkat;
  plat_set_file_ops(&ops);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  remove_code_file();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  plat_set_file_ops(nullptr);
  cmdline_options.online_code_file = nullptr;

  const std::string via = c.linked ? " that '" + code_txt + "' links to" : "";
  const std::string kept =
      "[Online] Kept the invite code file '" + file + "'" + via + ": the file there is not the one this run wrote";
  struct stat st;
  switch (c.swap) {
    case kNoSwap:
      EXPECT_EQ(out, "[Online] Removed the invite code file '" + file + "'" + via +
                         ": no match was arranged with its code\n");
      EXPECT_NE(lstat(file.c_str(), &st), 0);
      break;
    case kSwap:
      EXPECT_TRUE(g_fired) << "the removal never renamed or unlinked the name through the table";
      EXPECT_EQ(out, kept + "\n");
      EXPECT_EQ(read_file(file), user_text);
      break;
    case kSwapTwice: {
      EXPECT_TRUE(g_fired) << "the removal never renamed or unlinked the name through the table";
      const std::string start = kept + ", and another came to the name meanwhile, so it is kept as '";
      ASSERT_EQ(out.compare(0, start.size(), start), 0) << out;
      ASSERT_GT(out.size(), start.size() + 3);
      const std::string aside = out.substr(start.size(), out.size() - start.size() - 2);
      EXPECT_EQ(out.substr(out.size() - 2), "'\n");
      EXPECT_EQ(read_file(file), their_text);
      EXPECT_EQ(read_file(aside), user_text) << aside;
      EXPECT_EQ(aside.compare(0, file.size() + 1, file + "."), 0) << aside;  // beside the name
      EXPECT_LT(plat_temp_owner(aside.substr(dir.size() + 1).c_str()), 0) << aside;
      break;
    }
    case kRelinkedGone:
      EXPECT_EQ(out, "[Online] The invite code file '" + real + "' is no longer there, and '" + code_txt +
                         "' no longer links to it\n");
      EXPECT_EQ(read_file(g_mine), user_text);
      break;
    case kFolder:
      // The folder is taken off the name with the file's removal, judged no
      // file, and put back with what it holds.
      EXPECT_TRUE(g_fired) << "the removal never renamed or unlinked the name through the table";
      EXPECT_EQ(out, "[Online] Kept the invite code file '" + file + "'" + via +
                         ": a folder now stands at the name, not the file this run wrote\n");
      EXPECT_EQ(err, "");
      EXPECT_EQ(read_file(file + "/inside.txt"), user_text);
      break;
    case kFolderBefore:
      // Named as a folder, not as another file; it stays with what it holds.
      EXPECT_EQ(out, "[Online] Kept the invite code file '" + file + "'" + via +
                         ": a folder now stands at the name, not the file this run wrote\n");
      EXPECT_EQ(err, "");
      EXPECT_EQ(read_file(file + "/inside.txt"), user_text);
      break;
  }
  if (c.linked) {
    char target[64] = {};
    EXPECT_GT(readlink(code_txt.c_str(), target, sizeof target - 1), 0) << "the link is gone";
    EXPECT_STREQ(target, c.swap == kRelinkedGone ? "mine.txt" : "real.txt");
  }
  // Nothing else is left beside the name but a file the line names.
  const char *base = c.linked ? "real.txt." : "code.txt.";
  EXPECT_EQ(files_beside(dir, base), c.swap == kSwapTwice ? 1 : 0) << c.name;
}

const RemovalCase kRemovalCases[] = {
    {"plain", false, kNoSwap},
    {"plain_swapped", false, kSwap},
    {"plain_swapped_twice", false, kSwapTwice},
    {"linked", true, kNoSwap},
    {"linked_swapped", true, kSwap},
    {"linked_swapped_twice", true, kSwapTwice},
    {"relinked_file_gone", true, kRelinkedGone},
    {"plain_folder_moved_in", false, kFolder},
    {"linked_folder_moved_in", true, kFolder},
    {"plain_folder_there_before", false, kFolderBefore},
    {"linked_folder_there_before", true, kFolderBefore},
};

INSTANTIATE_TEST_SUITE_P(Cases, CodeFileRemoval, testing::ValuesIn(kRemovalCases),
                         [](const testing::TestParamInfo<RemovalCase> &info) { return std::string(info.param.name); });

}  // namespace
