// A named pipe for the tests of the file readers and writers, with a guard:
// when a reader blocks in its open (waiting for a writer that never comes),
// the guard opens the pipe for writing after `patience_ms` and closes it
// again, so the blocked reader sees an empty file and the test fails on its
// result instead of hanging until ctest's time-out. For a writer (kWriter)
// the guard opens the pipe for reading after `patience_ms` and keeps it open,
// draining it, so a writer blocked in its open gets through and the test
// fails on what it checks.
#pragma once
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class FifoRescue {
 public:
  enum Side { kReader, kWriter };  // who the code under test is
  FifoRescue(const std::string &path, int patience_ms = 1500, Side side = kReader) : path_(path) {
    ok_ = mkfifo(path.c_str(), 0600) == 0;
    if (ok_ && side == kReader) guard_ = std::thread([this, patience_ms] { watch(patience_ms); });
    if (ok_ && side == kWriter) guard_ = std::thread([this, patience_ms] { drain(patience_ms); });
  }
  ~FifoRescue() {
    done_ = true;
    if (guard_.joinable()) guard_.join();
    unlink(path_.c_str());
  }
  bool made() const { return ok_; }
  // True when a reader had to be freed (it blocked in its open); for a
  // writer, when one had the pipe open once the guard opened it.
  bool rescued() const { return rescued_; }

 private:
  void wait(int patience_ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
    while (!done_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  void drain(int patience_ms) {
    wait(patience_ms);
    if (done_) return;
    // Opening for reading never waits; a writer blocked in its open goes on.
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    while (!done_) {
      char buf[4096];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n > 0 || (n < 0 && errno == EAGAIN)) rescued_ = true;  // a writer has it open
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(fd);
  }
  void watch(int patience_ms) {
    wait(patience_ms);
    // Only a reader that is waiting lets a non-blocking writer open (ENXIO
    // otherwise), so the test's own readers are never disturbed.
    while (!done_) {
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        rescued_ = true;
        close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::string path_;
  bool ok_ = false;
  std::atomic<bool> done_{false}, rescued_{false};
  std::thread guard_;
};
