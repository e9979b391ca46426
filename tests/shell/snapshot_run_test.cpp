// The snapshots a headless run takes every 120 frames (test_step_NNNN.bmp in
// the working folder) are bounded: a run keeps its newest 100, removing its
// own snapshot of 12,000 frames before as it takes the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"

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

}  // namespace
