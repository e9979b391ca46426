// The one open for files the program reads: only a regular file opens, the
// open never waits on a pipe, and a refusal says what the path is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/pipe_room.h"
#include "platform/platform.h"
#include "tests/support/failing_file_ops.h"
#include "tests/support/fifo_rescue.h"
#include "tests/support/row_names.h"

namespace fs = std::filesystem;

namespace {

// The name a stream of these tests is opened with.
const PlatStreamName kTestStream = {"test", "test output"};

class FileRead : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::string(BRELVAR_BINARY_DIR) + "/file_read_test_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    plat_roles_clear();  // the files an earlier test read are no files of this one
  }
  void TearDown() override {
    plat_roles_clear();
    fs::remove_all(dir);
  }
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

// The open for files written as streams: a new or regular file (or a
// character device such as /dev/null); "w" empties a file, "a" appends; a
// pipe (with or without a reader) or a folder is refused at once with what
// it is, and nothing is written into the pipe.
TEST_F(FileRead, OutputsOpenOnlyRegularFilesAndNeverWait) {
  const std::string file = dir + "/report.txt", pipe = dir + "/pipe", read_pipe = dir + "/read_pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(read_pipe.c_str(), 0600), 0);
  const int reader = open(read_pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct Case {
    std::string path;
    int result;
    const char *why;
  };
  const Case refused[] = {
      {pipe, PLAT_OPEN_NOT_REGULAR, "it is a named pipe (FIFO), not a regular file"},
      {read_pipe, PLAT_OPEN_NOT_REGULAR, "it is a named pipe (FIFO), not a regular file"},
      {dir, PLAT_OPEN_NOT_REGULAR, "it is a folder"},
      {dir + "/no/such/file", PLAT_OPEN_FAILED, "No such file or directory"},
      {"", PLAT_OPEN_FAILED, "No such file or directory"},
  };
  for (const Case &c : refused) {
    for (const char *mode : {"w", "ab"}) {
      char why[PLAT_REASON_CAP] = "untouched";
      int result = 0;
      EXPECT_EQ(plat_fopen_output(c.path.c_str(), mode, kTestStream, PlatFileRule::made_up(), &result, why, sizeof why),
                nullptr)
          << c.path;
      EXPECT_EQ(result, c.result) << c.path << " " << mode;
      EXPECT_STREQ(why, c.why) << c.path << " " << mode;
    }
  }
  char byte;
  EXPECT_EQ(read(reader, &byte, 1), 0) << "nothing was written into the pipe";
  close(reader);

  // The stream hides its descriptor: the one an open takes is the lowest free.
  auto next_fd = [] {
    const int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return fd;
  };
  auto put = [](FILE *f, int fd, const char *text) {
    ASSERT_NE(f, nullptr);
    const int fd_flags = fcntl(fd, F_GETFD);
    EXPECT_GE(fd_flags, 0);
    EXPECT_NE(fd_flags & FD_CLOEXEC, 0);
    fputs(text, f);
    EXPECT_EQ(fclose(f), 0);
  };
  int result = -9;
  int fd = next_fd();
  put(plat_fopen_output("/dev/null", "w", kTestStream, PlatFileRule::made_up(), &result, nullptr, 0), fd, "nothing\n");
  EXPECT_EQ(result, 0);
  result = -9;
  fd = next_fd();
  put(plat_fopen_output(file.c_str(), "w", kTestStream, PlatFileRule::made_up(), &result, nullptr, 0), fd,
      "first line\n");  // a new file
  EXPECT_EQ(result, 0);
  fd = next_fd();
  put(plat_fopen_output(file.c_str(), "a", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0), fd, "more\n");
  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "first line\nmore\n");
  fd = next_fd();
  put(plat_fopen_output(file.c_str(), "wb", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0), fd,
      "new");  // emptied first
  std::ifstream again(file);
  std::string now((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, "new");

  // The streams are the program's own 32: the open after them names that
  // limit (the system's "Too many open files" would send the user to raise
  // the wrong one), and a stream closed makes room again.
  std::vector<FILE *> streams;
  for (int i = 0; i < 32; i++) {
    FILE *s = plat_fopen_output("/dev/null", "w", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0);
    ASSERT_NE(s, nullptr) << "stream " << i;
    streams.push_back(s);
  }
  char why[PLAT_REASON_CAP] = "untouched";
  result = 0;
  EXPECT_EQ(plat_fopen_output(file.c_str(), "w", kTestStream, PlatFileRule::made_up(), &result, why, sizeof why),
            nullptr);
  EXPECT_EQ(result, PLAT_OPEN_FAILED);
  EXPECT_STREQ(why, "the program's 32 output streams are all in use");
  EXPECT_EQ(fclose(streams.back()), 0);
  streams.back() = plat_fopen_output("/dev/null", "w", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0);
  EXPECT_NE(streams.back(), nullptr);
  for (FILE *s : streams)
    if (s) fclose(s);
}

// Every open of an output refuses a read-only regular file at its name,
// whatever the mode or flags, with the reason the whole files give, before
// anything is emptied, removed or written: the file keeps its bytes and its
// mode (the tests run as root, whom the mode bits alone do not stop).
TEST_F(FileRead, EveryOutputOpenRefusesAReadOnlyFile) {
  const std::string file = dir + "/kept.txt", link = dir + "/link.txt";
  std::ofstream(file) << "kept\n";
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  const char *const kWhy = "the file is read-only: Permission denied";
  struct Stream {
    const char *mode;
    int flags;
    const std::string &path;
  };
  const Stream streams[] = {{"w", 0, file},
                            {"a", 0, file},
                            {"wb", PLAT_PIPE_READER | PLAT_ASKED_OUTPUT, file},
                            {"w", PLAT_NO_FOLLOW, file},
                            {"a", PLAT_NO_FOLLOW, file},
                            {"w", 0, link}};
  for (const Stream &c : streams) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.flags) + " " + c.path);
    char why[PLAT_REASON_CAP] = "untouched";
    int result = 0;
    EXPECT_EQ(plat_fopen_output(c.path.c_str(), c.mode, kTestStream, PlatFileRule::made_up(), &result, why, sizeof why,
                                c.flags),
              nullptr);
    EXPECT_EQ(result, PLAT_OPEN_FAILED);
    EXPECT_STREQ(why, kWhy);
  }
  for (int flags : {0, (int)PLAT_NO_FOLLOW, (int)PLAT_WHOLE_OUTPUT}) {
    SCOPED_TRACE(flags);
    PlatOutputFile out;
    char why[PLAT_REASON_CAP] = "untouched";
    EXPECT_NE(plat_output_open(&out, file.c_str(), flags, why, sizeof why, PlatFileRule::made_up()), 0);
    EXPECT_STREQ(why, kWhy);
  }
  std::ifstream in(file);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "kept\n");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir), fs::directory_iterator()).size(), 2u);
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

// With PLAT_NO_FOLLOW an output refuses a link at its name, whether it
// names a file, a device or nothing, and leaves what it names alone; a real
// file at the name is written as usual. Without the flag the link is followed.
TEST_F(FileRead, OutputsRefuseALinkAtTheirNameWhenAsked) {
  const std::string file = dir + "/notes.txt", own = dir + "/own.bmp";
  std::ofstream(file) << "keep me";
  struct Case {
    const char *name;
    std::string target;
  };
  const Case cases[] = {{"to_file", file}, {"to_device", "/dev/null"}, {"dangling", dir + "/absent"}};
  for (const Case &c : cases) {
    const std::string link = dir + "/" + c.name + ".bmp";
    ASSERT_EQ(symlink(c.target.c_str(), link.c_str()), 0);
    for (const char *mode : {"wb", "a"}) {
      char why[PLAT_REASON_CAP] = "";
      int result = 0;
      EXPECT_EQ(plat_fopen_output(link.c_str(), mode, kTestStream, PlatFileRule::made_up(), &result, why, sizeof why,
                                  PLAT_NO_FOLLOW),
                nullptr)
          << c.name;
      EXPECT_EQ(result, PLAT_OPEN_NOT_REGULAR) << c.name;
      EXPECT_STREQ(why, "it is a symbolic link") << c.name;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/absent"));
  std::ifstream kept(file);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "keep me");

  FILE *f =
      plat_fopen_output(own.c_str(), "wb", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0, PLAT_NO_FOLLOW);
  ASSERT_NE(f, nullptr);
  fputs("picture", f);
  EXPECT_EQ(fclose(f), 0);
  f = plat_fopen_output((dir + "/to_file.bmp").c_str(), "a", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0);
  ASSERT_NE(f, nullptr);
  fputs(" and more", f);
  EXPECT_EQ(fclose(f), 0);
  std::ifstream grown(file);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(grown)), std::istreambuf_iterator<char>()), "keep me and more");
}

std::string contents(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A path the user names whole (PLAT_PIPE_READER) is written into a named
// pipe that has a reader; one nobody reads is refused at once, saying so. A
// reader that goes away fails the write (EPIPE), and the stream's check
// says so in one line and closes it; the process goes on.
TEST_F(FileRead, APathTheUserNamesWritesIntoAPipeThatHasAReader) {
  const std::string read_pipe = dir + "/read_pipe", lone_pipe = dir + "/lone_pipe";
  ASSERT_EQ(mkfifo(read_pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(lone_pipe.c_str(), 0600), 0);
  const int reader = open(read_pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const char *mode : {"w", "a"}) {
    int result = -9;
    FILE *f = plat_fopen_output(read_pipe.c_str(), mode, kTestStream, PlatFileRule::made_up(), &result, nullptr, 0,
                                PLAT_PIPE_READER);
    ASSERT_NE(f, nullptr) << mode;
    EXPECT_EQ(result, 0);
    fputs("line\n", f);
    EXPECT_EQ(fclose(f), 0);
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 5) << mode;
    EXPECT_STREQ(got, "line\n");
  }
  PlatOutputFile out;
  ASSERT_EQ(plat_output_open(&out, read_pipe.c_str(), PLAT_PIPE_READER, nullptr, 0, PlatFileRule::made_up()), 0);
  EXPECT_TRUE(plat_output_write(&out, "whole", 5));
  EXPECT_TRUE(plat_output_close(&out, nullptr, 0));
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 5);
  EXPECT_TRUE(fs::exists(read_pipe));

  const auto start = std::chrono::steady_clock::now();
  char why[PLAT_REASON_CAP] = "";
  int result = 0;
  EXPECT_EQ(plat_fopen_output(lone_pipe.c_str(), "w", kTestStream, PlatFileRule::made_up(), &result, why, sizeof why,
                              PLAT_PIPE_READER),
            nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(result, PLAT_OPEN_NOT_REGULAR);
  EXPECT_STREQ(why, "it is a named pipe (FIFO) that nobody reads");
  EXPECT_EQ(plat_output_open(&out, lone_pipe.c_str(), PLAT_PIPE_READER, why, sizeof why, PlatFileRule::made_up()),
            PLAT_OPEN_NOT_REGULAR);
  EXPECT_STREQ(why, "it is a named pipe (FIFO) that nobody reads");

  // The reader goes away while the stream is open.
  FILE *f = plat_fopen_output(read_pipe.c_str(), "w", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0,
                              PLAT_PIPE_READER);
  ASSERT_NE(f, nullptr);
  setvbuf(f, nullptr, _IONBF, 0);
  close(reader);
  void (*was)(int) = signal(SIGPIPE, SIG_IGN);
  fputs("nobody hears this\n", f);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(plat_stream_check(&f, "wlog", "address write log", "read_pipe"));
  const std::string err = testing::internal::GetCapturedStderr();
  signal(SIGPIPE, was);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(err, "[wlog] cannot write the address write log read_pipe: Broken pipe; it stops here\n");
  EXPECT_TRUE(plat_stream_check(&f, "wlog", "address write log", "read_pipe"));  // closed: nothing more
}

// At a name the program makes up (PLAT_NO_FOLLOW) a regular file standing
// there is replaced, never written into: a hard link's other name keeps its
// bytes, both for a stream ("w") and for a whole file; the new file has the
// usual mode and no temporary is left.
TEST_F(FileRead, AHardLinkAtAMadeUpNameKeepsItsOtherName) {
  const std::string user = dir + "/thesis.txt";
  for (bool stream : {true, false}) {
    SCOPED_TRACE(stream ? "stream" : "whole file");
    const std::string own = dir + (stream ? "/tiles.csv" : "/f_00001.bmp");
    std::ofstream(user) << "a user's text";
    ASSERT_EQ(link(user.c_str(), own.c_str()), 0);
    if (stream) {
      FILE *f = plat_fopen_output(own.c_str(), "w", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0,
                                  PLAT_NO_FOLLOW);
      ASSERT_NE(f, nullptr);
      fputs("made by the run", f);
      EXPECT_EQ(fclose(f), 0);
    } else {
      PlatOutputFile out;
      ASSERT_EQ(plat_output_open(&out, own.c_str(), PLAT_NO_FOLLOW, nullptr, 0, PlatFileRule::made_up()), 0);
      EXPECT_TRUE(plat_output_write(&out, "made by the run", 15));
      EXPECT_TRUE(plat_output_close(&out, nullptr, 0));
    }
    EXPECT_EQ(contents(user), "a user's text");
    EXPECT_EQ(contents(own), "made by the run");
    struct stat st;
    ASSERT_EQ(stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    fs::remove(user);
    fs::remove(own);
  }
  EXPECT_TRUE(fs::is_empty(dir)) << "no temporary left";
}

// The writer of the outputs, in a child of its own (it takes stop
// signals), into a pipe of four pages, full unless the case says: with no
// stop it waits for a reader that makes room late; after a stop it waits
// while the reader keeps taking bytes (longer than 2 s in all), and cuts the
// rest when the reader has taken nothing for 2 s, counted from the stop or
// from the last byte it was seen to take, whichever came later (not from
// when this write began to wait, nor from bytes that only filled an empty
// pipe), or at once at a second stop signal. A write that first waits once
// those 2 s are over still looks about 200 ms for its reader, and a cut then
// is that look's, not the 2 s's.
TEST(OutputWrite, AFullPipeIsWaitedForUntilItsReaderStopsTakingBytesAfterAStop) {
  enum Reader { kDrainsLater, kNeverReads, kTakesALittleNowAndThen, kTakesAPageOften };
  struct Case {
    const char *what;
    Reader reader;
    int stops;     // stop signals the child has taken before it writes
    int after_ms;  // how long after them the write begins
    bool taken;    // the reader took a byte of this output just before the write
    int result;    // what plat_output_fd_write answers
    int min_ms, max_ms;
    bool empty = false;  // the pipe is empty when the write begins
    int reads_from = 0;  // the reader begins to read this long after the start
  } cases[] = {
      {"no stop: a reader that drains after 300 ms", kDrainsLater, 0, 0, false, PLAT_OUTPUT_WRITTEN, 290, 60000},
      {"a stop: a reader that never reads", kNeverReads, 1, 0, false, PLAT_OUTPUT_STOPPED, 1990, 15000},
      {"a stop: a reader that takes a page every 400 ms", kTakesALittleNowAndThen, 1, 0, false, PLAT_OUTPUT_WRITTEN,
       2500, 60000},
      {"two stops: a reader that never reads", kNeverReads, 2, 0, false, PLAT_OUTPUT_SECOND_STOP, 0, 1000},
      // 2 s from the stop have gone by when the write comes to wait: a short
      // look, then the cut, which is the look's.
      {"a write 2.5 s after the stop: a reader that took nothing", kNeverReads, 1, 2500, false, PLAT_OUTPUT_LOOK_ENDED,
       2650, 4000},
      {"a write 1 s after the stop: a reader that took a byte just before", kNeverReads, 1, 1000, true,
       PLAT_OUTPUT_STOPPED, 2990, 15000},
      // The bytes that fill an empty pipe show nothing of its reader.
      {"a write 1 s after the stop into an empty pipe: a reader that never reads", kNeverReads, 1, 1000, false,
       PLAT_OUTPUT_STOPPED, 1990, 2700, true},
      {"a write 2.5 s after the stop into an empty pipe: a reader that never reads", kNeverReads, 1, 2500, false,
       PLAT_OUTPUT_LOOK_ENDED, 2650, 3400, true},
      // Its reader wakes within the look and then takes a page every 100 ms.
      {"a write 2.5 s after the stop: a reader that begins to take pages then", kTakesAPageOften, 1, 2500, false,
       PLAT_OUTPUT_WRITTEN, 2500, 60000, false, 2550},
  };
  const std::string bytes = [] {
    std::string b(32768, '\0');
    for (size_t i = 0; i < b.size(); i++) b[i] = (char)(i * 7 + i / 251);
    return b;
  }();
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    int p[2];
    ASSERT_EQ(pipe2(p, O_CLOEXEC | O_NONBLOCK), 0);
    ASSERT_EQ(fcntl(p[1], F_SETPIPE_SZ, 16384), 16384);
    const std::string page(4096, 'x');
    std::string full;
    while (!t.empty && write(p[1], page.data(), page.size()) > 0) full += page;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      plat_ignore_broken_pipe();
      plat_install_stop_handler();
      for (int i = 0; i < t.stops; i++) raise(SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(t.after_ms));
      uint64_t taken = t.taken ? plat_real_ticks_ms() : 0;
      int err = 0;
      const int r = plat_output_fd_write(p[1], bytes.data(), bytes.size(), &taken, &err);
      _exit(r != PLAT_OUTPUT_WRITTEN && err != ECANCELED ? 99 : -r);
    }
    close(p[1]);
    std::string got;
    char buf[16384];
    auto take = [&](size_t most) {
      const ssize_t n = read(p[0], buf, most);
      if (n > 0) got.append(buf, (size_t)n);
      return n;
    };
    int status = 0;
    if (t.reader == kDrainsLater) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::this_thread::sleep_until(start + std::chrono::milliseconds(t.reads_from));
    // Reads until the child has ended and the pipe is empty.
    for (bool ended = false; !ended;) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (t.reader == kNeverReads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      if (t.reader == kTakesALittleNowAndThen || t.reader == kTakesAPageOften) {
        take(4096);
        std::this_thread::sleep_for(std::chrono::milliseconds(t.reader == kTakesAPageOften ? 100 : 400));
        continue;
      }
      while (take(sizeof buf) > 0) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    while (take(sizeof buf) > 0) {
    }
    close(p[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), -t.result) << "the child's exit code is minus its result, 99 for a wrong errno";
    EXPECT_GE(took, t.min_ms);
    EXPECT_LE(took, t.max_ms);
    if (t.result == PLAT_OUTPUT_WRITTEN) {
      // The pages the test put first, then every byte in order.
      EXPECT_EQ(got.size(), full.size() + bytes.size());
      EXPECT_TRUE(got == full + bytes);
    }
  }
}

// The same writer into a terminal whose other end does not read (a
// pseudo-terminal, raw, filled until it takes no more): after a stop it
// waits while the reader takes bytes and cuts the rest 2 s after the stop
// when it takes none.
TEST(OutputWrite, AFullTerminalIsWaitedForAsAPipeIs) {
  struct Case {
    const char *what;
    bool reads;  // the other end takes 4 KiB every 100 ms
    int result;
    int min_ms, max_ms;
  } cases[] = {
      {"a reader that takes 4 KiB every 100 ms", true, PLAT_OUTPUT_WRITTEN, 0, 60000},
      {"a reader that never reads", false, PLAT_OUTPUT_STOPPED, 1990, 2700},
  };
  const std::string bytes = [] {
    std::string b(32768, '\0');
    for (size_t i = 0; i < b.size(); i++) b[i] = (char)(i * 7 + i / 251);
    return b;
  }();
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int term = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    ASSERT_GE(term, 0);
    struct termios raw;
    ASSERT_EQ(tcgetattr(term, &raw), 0);
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(term, TCSANOW, &raw), 0);
    const std::string page(1024, 'x');
    std::string full;
    for (ssize_t n; (n = write(term, page.data(), page.size())) > 0;) full.append(page, 0, (size_t)n);
    ASSERT_FALSE(full.empty());
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      plat_ignore_broken_pipe();
      plat_install_stop_handler();
      raise(SIGTERM);
      uint64_t taken = 0;
      int err = 0;
      const int r = plat_output_fd_write(term, bytes.data(), bytes.size(), &taken, &err);
      _exit(r == PLAT_OUTPUT_WRITTEN ? 0 : r == PLAT_OUTPUT_STOPPED && err == ECANCELED ? 1 : 9);
    }
    close(term);
    std::string got;
    char buf[4096];
    int status = 0;
    for (bool ended = false; !ended;) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (t.reads) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) got.append(buf, (size_t)n);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(t.reads ? 100 : 5));
    }
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // What is left, until the terminal holds no more.
    for (;;) {
      pollfd p = {master, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0 || !(p.revents & POLLIN)) break;
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, (size_t)n);
    }
    close(master);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), t.result == PLAT_OUTPUT_WRITTEN ? 0 : 1);
    EXPECT_GE(took, t.min_ms);
    EXPECT_LE(took, t.max_ms);
    if (t.result == PLAT_OUTPUT_WRITTEN) {
      EXPECT_EQ(got.size(), full.size() + bytes.size());
      EXPECT_TRUE(got == full + bytes);
    }
  }
}

// Injected steps of the writer for the whole files below: every write
// fails as on a full disk, or only the flush of a folder fails
// (folder_flush_fails).
ssize_t full_disk_write(int, const void *, size_t) {
  errno = ENOSPC;
  return -1;
}

// A whole file the user names (PLAT_WHOLE_OUTPUT): a regular file or a new
// name is replaced through the durable writer, so a failed write leaves the
// file there as it was with every other name it has and no temporary, a
// read-only file is refused and kept, and one whose folder alone was not
// flushed stands whole; a pipe that has a reader, a device or a folder is
// opened in place, as every path the user names is.
TEST_F(FileRead, AWholeFileTheUserNamesIsReplacedAtAFileAndWrittenInPlaceElsewhere) {
  enum Before { kNothing, kFile, kHardLinked, kReadOnly, kLinkToFile, kReadPipe, kLonePipe, kFolder };
  struct Case {
    const char *name;
    Before before;
    ssize_t (*write)(int, const void *, size_t);  // null: the system's
    int (*fsync)(int);                            // null: the system's
    int result;
    const char *why;  // "" when written
  };
  const Case cases[] = {
      {"new name", kNothing, nullptr, nullptr, PLAT_WHOLE_WRITTEN, ""},
      {"regular file", kFile, nullptr, nullptr, PLAT_WHOLE_WRITTEN, ""},
      {"hard linked file", kHardLinked, nullptr, nullptr, PLAT_WHOLE_WRITTEN, ""},
      {"link to a file", kLinkToFile, nullptr, nullptr, PLAT_WHOLE_WRITTEN, ""},
      {"folder not flushed", kHardLinked, nullptr, folder_flush_fails, PLAT_WHOLE_FOLDER_UNFLUSHED,
       "Input/output error"},
      {"full disk over a hard linked file", kHardLinked, full_disk_write, nullptr, PLAT_WHOLE_NOT_WRITTEN,
       "write or flush failed: No space left on device"},
      {"full disk at a new name", kNothing, full_disk_write, nullptr, PLAT_WHOLE_NOT_WRITTEN,
       "write or flush failed: No space left on device"},
      {"read-only file", kReadOnly, nullptr, nullptr, PLAT_WHOLE_NOT_MADE, "the file is read-only: Permission denied"},
      {"pipe with a reader", kReadPipe, nullptr, nullptr, PLAT_WHOLE_WRITTEN, ""},
      {"pipe nobody reads", kLonePipe, nullptr, nullptr, PLAT_WHOLE_NOT_MADE,
       "it is a named pipe (FIFO) that nobody reads"},
      {"folder", kFolder, nullptr, nullptr, PLAT_WHOLE_NOT_MADE, "it is a folder"},
  };
  const std::string earlier = "the earlier file", made = "the new whole file";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sub = dir + "/" + row_name(c.name);
    fs::create_directories(sub);
    const std::string path = sub + "/out", other = sub + "/other", target = sub + "/target";
    int reader = -1;
    switch (c.before) {
      case kNothing: break;
      case kFile: std::ofstream(path) << earlier; break;
      case kHardLinked:
        std::ofstream(path) << earlier;
        ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
        break;
      case kReadOnly:
        std::ofstream(path) << earlier;
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        break;
      case kLinkToFile:
        std::ofstream(target) << earlier;
        ASSERT_EQ(symlink("target", path.c_str()), 0);
        break;
      case kReadPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        break;
      case kLonePipe: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
      case kFolder: fs::create_directories(path); break;
    }
    PlatFileOps ops = *plat_system_file_ops();
    if (c.write) ops.write = c.write;
    if (c.fsync) ops.fsync = c.fsync;
    plat_set_file_ops(&ops);
    char why[PLAT_REASON_CAP] = "untouched";
    const int r =
        plat_write_whole_output(path.c_str(), made.data(), made.size(), why, sizeof why, PlatFileRule::made_up());
    plat_set_file_ops(nullptr);
    EXPECT_EQ(r, c.result);
    if (c.result != PLAT_WHOLE_WRITTEN) {
      EXPECT_STREQ(why, c.why);
    }
    const bool written = c.result == PLAT_WHOLE_WRITTEN || c.result == PLAT_WHOLE_FOLDER_UNFLUSHED;
    switch (c.before) {
      case kNothing: EXPECT_EQ(fs::exists(path), written); break;
      case kFile:
      case kReadOnly: EXPECT_EQ(contents(path), written ? made : earlier); break;
      case kHardLinked:
        EXPECT_EQ(contents(path), written ? made : earlier);
        EXPECT_EQ(contents(other), earlier);
        break;
      case kLinkToFile:
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(contents(target), made);
        break;
      case kReadPipe: {
        char got[64] = {};
        EXPECT_EQ(read(reader, got, sizeof got - 1), (ssize_t)made.size());
        EXPECT_EQ(std::string(got), made);
        close(reader);
        EXPECT_TRUE(fs::exists(path));
        break;
      }
      case kLonePipe:
      case kFolder: EXPECT_TRUE(fs::exists(path)); break;
    }
    if (written && c.before == kNothing) {
      struct stat st;
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      const mode_t mask = umask(0);
      umask(mask);
      EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    }
    if (c.before == kReadOnly) {
      struct stat st;
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0444u);
    }
    int temporaries = 0;
    for (const auto &e : fs::directory_iterator(sub)) temporaries += e.path().extension() == ".tmp";
    EXPECT_EQ(temporaries, 0);
  }
}

// An output path that is the regular file standing open as standard output
// (however it is spelt) is not emptied: its lines follow the log lines
// written before them and come before those written after, on the log's
// own descriptor, a stream's lines each as it ends; the same for a whole
// file (a picture).
TEST_F(FileRead, AnOutputThatIsStandardOutputFollowsTheLogLines) {
  const std::string log = dir + "/log.txt";
  for (const std::string &spelt : {std::string("/dev/stdout"), std::string("/proc/self/fd/1"), log}) {
    for (int kind : {0, 1, 2}) {
      const bool stream = kind == 0, whole = kind == 2;
      SCOPED_TRACE(spelt + (stream ? " (stream)" : whole ? " (whole file the user names)" : " (whole file)"));
      fflush(stdout);
      const int saved = dup(STDOUT_FILENO);
      const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(file, 0);
      dup2(file, STDOUT_FILENO);
      close(file);
      const std::string before = "[Boot] a log line\n", middle = "[Frame 60] one more\n",
                        after = "[Shutdown] the last one\n";
      const std::string one = "f1 7E:0010=0001 w2\n", two = "f2 7E:0010=0002 w2\n";
      auto log_line = [](const std::string &line) {
        return write(STDOUT_FILENO, line.data(), line.size()) == (ssize_t)line.size();
      };
      EXPECT_TRUE(log_line(before));
      bool wrote = false;
      if (stream) {
        FILE *f = plat_fopen_output(spelt.c_str(), "w", kTestStream, PlatFileRule::made_up(), nullptr, nullptr, 0,
                                    PLAT_PIPE_READER);
        wrote = f && fputs(one.c_str(), f) >= 0 && log_line(middle) && fputs(two.c_str(), f) >= 0;
        if (f && fclose(f) != 0) wrote = false;
      } else {
        // A whole file the user names is written in place at the log too.
        PlatOutputFile out;
        wrote = plat_output_open(&out, spelt.c_str(), whole ? PLAT_WHOLE_OUTPUT : PLAT_PIPE_READER, nullptr, 0,
                                 PlatFileRule::made_up()) == 0 &&
                plat_output_write(&out, one.data(), one.size()) && log_line(middle) &&
                plat_output_write(&out, two.data(), two.size()) && plat_output_close(&out, nullptr, 0);
      }
      EXPECT_TRUE(log_line(after));
      dup2(saved, STDOUT_FILENO);
      close(saved);
      EXPECT_TRUE(wrote);
      EXPECT_EQ(contents(log), before + one + middle + two + after);
    }
  }
}

}  // namespace

// Every stream is opened with its name: one that loses bytes says so in a
// line of its own words and is counted with the traces and logs the
// environment names, or with PLAT_ASKED_OUTPUT with the outputs the command
// line asked for; both at a check and at the last write of what it holds.
// A stream without a name is not opened.
TEST(OutputStreams, EveryStreamIsNamedAndCountedWhenItLosesBytes) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char *name;
    int flags;
    bool finish;  // lost in what it still held at the end, not at a check
    int env_lost, asked_lost;
  };
  const Case cases[] = {
      {"trace at a check", 0, false, 1, 0},
      {"trace at the end", 0, true, 1, 0},
      {"asked output at a check", PLAT_ASKED_OUTPUT, false, 0, 1},
      {"asked output at the end", PLAT_ASKED_OUTPUT, true, 0, 1},
  };
  const std::string line = "[trace] cannot write the memory trace /dev/full: No space left on device; it stops here\n";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const int env_before = plat_streams_lost(), asked_before = plat_asked_streams_lost();
    FILE *f = plat_fopen_output("/dev/full", "w", {"trace", "memory trace"}, PlatFileRule::made_up(), nullptr, nullptr,
                                0, c.flags);
    ASSERT_NE(f, nullptr);
    fputs("a line\n", f);  // held in the buffer
    testing::internal::CaptureStderr();
    if (c.finish) {
      plat_streams_finish();
      plat_streams_finish();  // said once
      EXPECT_FALSE(plat_stream_check(&f, "trace", "memory trace", "/dev/full"));
    } else {
      fflush(f);
      EXPECT_FALSE(plat_stream_check(&f, "trace", "memory trace", "/dev/full"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(plat_streams_lost() - env_before, c.env_lost);
    EXPECT_EQ(plat_asked_streams_lost() - asked_before, c.asked_lost);
  }

  // An owner that says the loss in its own line counts it once.
  const int before = plat_streams_lost();
  FILE *f = plat_fopen_output("/dev/full", "a", {"tier2", "dispatch-miss journal"}, PlatFileRule::made_up(), nullptr,
                              nullptr, 0);
  ASSERT_NE(f, nullptr);
  fputs("a line\n", f);
  EXPECT_NE(fflush(f), 0);
  plat_stream_count_lost(f);
  plat_stream_count_lost(f);
  testing::internal::CaptureStderr();
  plat_streams_finish();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  fclose(f);
  EXPECT_EQ(plat_streams_lost() - before, 1);

  for (const PlatStreamName name : {PlatStreamName{nullptr, "log"}, PlatStreamName{"log", ""}}) {
    char why[PLAT_REASON_CAP] = "untouched";
    EXPECT_EQ(plat_fopen_output("/dev/null", "w", name, PlatFileRule::made_up(), nullptr, why, sizeof why), nullptr);
    EXPECT_STREQ(why, strerror(EINVAL));
  }
}
