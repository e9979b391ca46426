// The snapshots a headless run takes every 120 frames (test_step_NNNN.bmp in
// the working folder) are bounded: a run keeps its newest 100, removing its
// own snapshot of 12,000 frames before as it takes the next one.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"

#include <thread>

namespace {

// The smallest cartridge that boots to its idle loop and takes vertical
// blanks (the battery counter's program, without battery RAM).
std::vector<uint8_t> idle_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x8000);
  put_reading(&cart, "battery_cart");
  cart.vector(kVecNativeNmi, 0x80E0);
  return cart.title("SNAPSHOTS").build();
}

std::string snapshot(const std::string &folder, int frame) {
  char name[32];
  snprintf(name, sizeof name, "/test_step_%04d.bmp", frame);
  return folder + name;
}

// 14,520 frames: the first 21 snapshots (frames 120 to 2,520) are gone, the
// newest 100 (2,640 to 14,520) stay. A folder standing at a snapshot's name
// is not this run's file: the snapshot fails there and the folder stays.
TEST(SnapshotRun, ALongRunKeepsItsNewest100) {
  const std::string folder = make_test_folder("snapshots_bounded");
  const std::vector<uint8_t> rom = idle_cart();
  ASSERT_TRUE(write_file(folder + "/idle.sfc", std::string(rom.begin(), rom.end())));
  ASSERT_TRUE(std::filesystem::create_directory(snapshot(folder, 240)));
  const RunResult r = run_brelvar(folder, {"--rom", "idle.sfc", "--config", "zolt_native.cfg", "--headless", "14520"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("[Screenshot] Failed to save screenshot to: test_step_0240.bmp\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Cannot remove"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(snapshot(folder, 240)));
  int kept = 0;
  for (int frame = 120; frame <= 14520; frame += 120) {
    SCOPED_TRACE(frame);
    if (frame == 240) continue;
    const bool exists = std::filesystem::exists(snapshot(folder, frame));
    EXPECT_EQ(exists, frame >= 2640);
    kept += exists;
  }
  EXPECT_EQ(kept, 100);
}

// A file of the user's put at the name of one of the run's snapshots, after
// the run wrote it, is not the run's file: the ring keeps it when its turn
// comes (frame 12,120 for test_step_0120.bmp) and says so, and still removes
// its own snapshots.
TEST(SnapshotRun, TheRingKeepsAFileThatReplacedItsSnapshot) {
  const std::string folder = make_test_folder("snapshots_replaced");
  const std::vector<uint8_t> rom = idle_cart();
  ASSERT_TRUE(write_file(folder + "/idle.sfc", std::string(rom.begin(), rom.end())));
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  const int pid = start_program_in_own_group(
      program, folder, {"--rom", "idle.sfc", "--config", "zolt_native.cfg", "--headless", "12300"});
  ASSERT_GT(pid, 0);
  // Bounded generously: a loaded machine is slow.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  bool seen = false;
  while (!(seen = std::filesystem::exists(snapshot(folder, 240))) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  bool stopped = seen && kill(pid, SIGSTOP) == 0;
  // The user's file: the run's snapshot removed, a new file of the same
  // size made in its place (it may well get the old inode number).
  const std::string user = snapshot(folder, 120);
  const std::string bytes(std::filesystem::exists(user) ? std::filesystem::file_size(user) : 0, 'u');
  const bool reached_in_time = !std::filesystem::exists(snapshot(folder, 12120));
  std::filesystem::remove(user);
  const bool put = write_file(user, bytes);
  if (stopped) kill(pid, SIGCONT);
  const RunResult r = finish_program(pid, folder, 600000);
  ASSERT_TRUE(seen) << r.err;
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(reached_in_time);
  ASSERT_TRUE(put);
  ASSERT_GT(bytes.size(), 0u);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_file(user), bytes);
  EXPECT_NE(r.err.find("[Screenshot] Kept test_step_0120.bmp: the file there is no longer the snapshot this run "
                       "wrote\n"),
            std::string::npos)
      << r.err;
  // The run went past the turn of its own 240 and removed it.
  EXPECT_TRUE(std::filesystem::exists(snapshot(folder, 12240)));
  EXPECT_FALSE(std::filesystem::exists(snapshot(folder, 240)));
  EXPECT_TRUE(std::filesystem::exists(snapshot(folder, 360)));
}

}  // namespace
