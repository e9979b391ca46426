// The one open for files the program reads: only a regular file opens, the
// open never waits on a pipe, and a refusal says what the path is.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_read.h"
#include "tests/support/fifo_rescue.h"

namespace fs = std::filesystem;

namespace {

class FileRead : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string(BRELVAR_BINARY_DIR) + "/file_read_test_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(FileRead, OnlyARegularFileOpensAndEveryRefusalSaysWhy) {
  const std::string file = dir + "/settings.cfg";
  std::ofstream(file) << "a=1\n";
  FifoRescue fifo(dir + "/pipe");
  ASSERT_TRUE(fifo.made());
  // A listening socket's path (nothing else makes one here).
  const std::string sock_path = dir + "/sock";
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un sa{};
  sa.sun_family = AF_UNIX;
  snprintf(sa.sun_path, sizeof sa.sun_path, "%s", sock_path.c_str());
  const bool have_socket = sock >= 0 && bind(sock, (sockaddr *)&sa, sizeof sa) == 0;

  struct Case {
    std::string path;
    int result;
    const char *why;
  };
  std::vector<Case> cases = {
      {dir + "/missing.cfg", PLAT_OPEN_FAILED, "No such file or directory"},
      {"", PLAT_OPEN_FAILED, "No such file or directory"},
      {dir, PLAT_OPEN_NOT_REGULAR, "it is a folder"},
      {dir + "/pipe", PLAT_OPEN_NOT_REGULAR, "it is a named pipe (FIFO), not a regular file"},
      {"/dev/null", PLAT_OPEN_NOT_REGULAR, "it is a character device, not a regular file"},
  };
  if (have_socket) cases.push_back({sock_path, PLAT_OPEN_NOT_REGULAR, "it is a socket, not a regular file"});
  for (const Case &c : cases) {
    char why[PLAT_REASON_CAP] = "untouched";
    EXPECT_EQ(plat_open_input(c.path.c_str(), 0, why, sizeof why), c.result) << c.path;
    EXPECT_STREQ(why, c.why) << c.path;
    int result = 0;
    EXPECT_EQ(plat_fopen_input(c.path.c_str(), "r", &result, nullptr, 0), nullptr) << c.path;
    EXPECT_EQ(result, c.result) << c.path;
  }
  EXPECT_FALSE(fifo.rescued()) << "an open waited for a writer";
  if (sock >= 0) close(sock);

  // What a path is, for the writers' messages.
  EXPECT_STREQ(plat_path_kind_text((dir + "/pipe").c_str()), "it is a named pipe (FIFO), not a regular file");
  EXPECT_STREQ(plat_path_kind_text(file.c_str()), "");
  EXPECT_STREQ(plat_path_kind_text((dir + "/missing.cfg").c_str()), "");

  // A regular file opens and reads; the descriptor does not leak into
  // programs the process starts.
  char why[PLAT_REASON_CAP] = "";
  int result = -9;
  FILE *f = plat_fopen_input(file.c_str(), "r", &result, why, sizeof why);
  ASSERT_NE(f, nullptr) << why;
  EXPECT_EQ(result, 0);
  EXPECT_NE(fcntl(fileno(f), F_GETFD) & FD_CLOEXEC, 0);
  char line[16] = "";
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "a=1\n");
  fclose(f);
}

// A link to a regular file is followed unless the caller asks otherwise.
TEST_F(FileRead, LinksAreFollowedUnlessRefused) {
  const std::string file = dir + "/real.bin", link = dir + "/link.bin";
  std::ofstream(file) << "x";
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  const int fd = plat_open_input(link.c_str(), 0, nullptr, 0);
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);
  char why[PLAT_REASON_CAP];
  EXPECT_EQ(plat_open_input(link.c_str(), O_NOFOLLOW, why, sizeof why), PLAT_OPEN_FAILED);
  EXPECT_EQ(errno, ELOOP);
}

}  // namespace
