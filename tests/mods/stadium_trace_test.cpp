// Stadium trace: the lines read back as JSON with their counters, nothing
// without the setting, and a failing file reported once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "port/mods/stadium_trace.h"
#include "tests/support/fifo_rescue.h"

namespace {

class StadiumTraceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    stadium_trace_reset();
    unsetenv("ZOLT_STADIUM_TRACE");
    if (!path.empty()) remove(path.c_str());
  }
  void use_file(void) {
    path = testing::TempDir() + "stadium_trace_" + std::to_string(getpid()) + ".jsonl";
    setenv("ZOLT_STADIUM_TRACE", path.c_str(), 1);
    stadium_trace_reset();
  }
  std::vector<nlohmann::json> lines(void) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::string path;
};

void put_word(std::vector<uint8_t> &wram, uint32_t address, uint16_t v) {
  wram[address] = (uint8_t)v;
  wram[address + 1] = (uint8_t)(v >> 8);
}

TEST_F(StadiumTraceTest, LinesParseBackWithTicksGenerationAndOnePpuLine) {
  use_file();
  std::vector<uint8_t> wram(0x20000, 0);
  put_word(wram, 0x0070, 6);
  put_word(wram, 0x1FA2, 3);
  put_word(wram, 0x0086, 2);
  put_word(wram, 0x12A2, 1984);
  put_word(wram, 0x12A4, 704);
  put_word(wram, 0x1F00, 0xBEEF);
  ASSERT_TRUE(stadium_trace_open());
  stadium_trace_frame(41);
  stadium_trace_event(wram.data(), 0x808000);  // no line, but a tick
  stadium_trace_event(wram.data(), 0x85A50A);
  stadium_trace_ppu(wram.data());  // nothing armed yet
  stadium_trace_event(wram.data(), 0x8B85E3);
  stadium_trace_event(wram.data(), 0x0B86E9);  // a recompiled entry: FastROM bit clear
  stadium_trace_frame(42);
  stadium_trace_ppu(wram.data());
  stadium_trace_ppu(wram.data());
  stadium_trace_event(wram.data(), 0xA4D7CE);

  std::vector<nlohmann::json> got = lines();
  ASSERT_EQ(got.size(), 5u);
  const char *keys[] = {"kind",       "pc",         "tick",        "frame",         "generation",
                        "mode",       "logical_id", "base_layout", "length_units",  "width_units",
                        "score_home", "score_away", "submode",     "dma_queue_end", "deferred_descriptors",
                        "defer_mode", "defer_scene"};
  for (const char *k : keys) EXPECT_TRUE(got[0].contains(k)) << k;
  EXPECT_EQ(got[0].size(), 17u);
  // The keys stand in their fixed order on every line.
  std::ifstream raw(path);
  std::string first;
  std::getline(raw, first);
  size_t at = 0;
  for (const char *k : keys) {
    size_t found = first.find(std::string("\"") + k + "\":");
    ASSERT_NE(found, std::string::npos) << k;
    EXPECT_GE(found, at) << k;
    at = found;
  }
  EXPECT_EQ(got[0]["kind"], "scene_selection");
  EXPECT_EQ(got[0]["pc"], 0x85A50A);
  EXPECT_EQ(got[0]["tick"], 2);
  EXPECT_EQ(got[0]["frame"], 41);
  EXPECT_EQ(got[0]["generation"], 1);
  EXPECT_EQ(got[0]["mode"], 6);
  EXPECT_EQ(got[0]["logical_id"], 3);
  EXPECT_EQ(got[0]["base_layout"], 2);
  EXPECT_EQ(got[0]["length_units"], 1984);
  EXPECT_EQ(got[0]["width_units"], 704);
  EXPECT_EQ(got[0]["defer_scene"], 0xBEEF);
  EXPECT_EQ(got[1]["kind"], "streamer_entry");
  EXPECT_EQ(got[1]["tick"], 3);
  EXPECT_EQ(got[2]["kind"], "streamer_entry");
  EXPECT_EQ(got[2]["pc"], 0x0B86E9);
  EXPECT_EQ(got[2]["tick"], 4);
  EXPECT_EQ(got[3]["kind"], "ppu");
  EXPECT_EQ(got[3]["pc"], 0);
  EXPECT_EQ(got[3]["tick"], 5);
  EXPECT_EQ(got[3]["frame"], 42);
  EXPECT_EQ(got[4]["kind"], "constructor_return");
  EXPECT_EQ(got[4]["tick"], 6);
}

TEST_F(StadiumTraceTest, OffWithoutTheSettingOrWhenEmpty) {
  for (const char *value : {(const char *)nullptr, ""}) {
    if (value) setenv("ZOLT_STADIUM_TRACE", value, 1);
    else unsetenv("ZOLT_STADIUM_TRACE");
    stadium_trace_reset();
    EXPECT_FALSE(stadium_trace_open());
    stadium_trace_event(nullptr, 0x85A50A);
  }
}

TEST_F(StadiumTraceTest, UnopenableAndFailingFilesAreReportedOnce) {
  setenv("ZOLT_STADIUM_TRACE", "/nonexistent-folder/trace.jsonl", 1);
  stadium_trace_reset();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(stadium_trace_open());
  EXPECT_FALSE(stadium_trace_open());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[stadium] Cannot open trace: /nonexistent-folder/trace.jsonl: No such file or directory (from "
            "ZOLT_STADIUM_TRACE)\n");

  // A named pipe nobody reads is refused at once, not waited on (the guard
  // lets a blocked open through, so the old wait fails here instead of
  // hanging).
  {
    const std::string fifo = ::testing::TempDir() + "stadium_trace_pipe";
    unlink(fifo.c_str());
    FifoRescue pipe(fifo, 2000, FifoRescue::kWriter);
    ASSERT_TRUE(pipe.made());
    setenv("ZOLT_STADIUM_TRACE", fifo.c_str(), 1);
    stadium_trace_reset();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(stadium_trace_open());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[stadium] Cannot open trace: " + fifo +
                                                          ": it is a named pipe (FIFO) that nobody reads (from "
                                                          "ZOLT_STADIUM_TRACE)\n");
    EXPECT_FALSE(pipe.rescued());
  }
}

// A trace that loses bytes (a full disk, a file-size limit below what it
// writes) ends at the failed write with its one line, and counts among the
// streams that lost bytes, so the run fails. Each case runs in a child of
// its own, which ignores SIGXFSZ as the program does and reports the count
// in its exit code.
TEST_F(StadiumTraceTest, ATraceThatLosesBytesIsCutWithItsLineAndCounted) {
  struct Case {
    const char *name;
    std::string file;
    long limit;  // RLIMIT_FSIZE in bytes, 0 for none
    const char *reason;
  };
  const std::string file = ::testing::TempDir() + "stadium_trace_limited_" + std::to_string(getpid()) + ".jsonl";
  const Case cases[] = {
      {"/dev/full", "/dev/full", 0, "No space left on device"},
      {"a file-size limit", file, 600, "File too large"},  // each line is about 330 bytes
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.limit == 0 && access(c.file.c_str(), W_OK) != 0) continue;  // no /dev/full here
    unlink(file.c_str());
    const std::string err_path = ::testing::TempDir() + "stadium_trace_err_" + std::to_string(getpid());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err < 0 || dup2(err, STDERR_FILENO) < 0) _exit(100);
      if (c.limit) {
        const struct rlimit lim = {(rlim_t)c.limit, (rlim_t)c.limit};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(101);
      }
      setenv("ZOLT_STADIUM_TRACE", c.file.c_str(), 1);
      stadium_trace_reset();
      std::vector<uint8_t> wram(0x20000, 0);
      if (!stadium_trace_open()) _exit(102);
      for (int n = 0; n < 5; n++) stadium_trace_event(wram.data(), 0x8B8CEB);
      if (stadium_trace_open()) _exit(103);  // still open after the loss
      _exit(plat_streams_lost());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err_path);
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(err, "[stadium] cannot write the stadium trace " + c.file + ": " + c.reason + "; it stops here\n");
    unlink(err_path.c_str());
  }
  unlink(file.c_str());
}

}  // namespace
