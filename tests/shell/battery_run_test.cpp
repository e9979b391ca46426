// Battery RAM across runs of the whole program: a cartridge that counts its
// boots in battery RAM (readings/battery_cart.s) finds the previous count
// at every start, because the program reads saves/save.srm before the first
// frame and writes it back at every normal end; a killed run leaves the file
// of the run before it whole.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"

namespace {

constexpr uint32_t kBatteryBytes = 2048;

std::vector<uint8_t> battery_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x8000);
  put_reading(&cart, "battery_cart");
  cart.vector(kVecNativeNmi, 0x80E0);
  cart.chipset(0x02).ram_size_byte(1);  // ROM, RAM and battery; 2 KB
  return cart.title("BOOT COUNTER").build();
}

struct Counter {
  std::string folder;
  explicit Counter(const std::string &name) : folder(make_test_folder(name)) {
    const std::vector<uint8_t> rom = battery_cart();
    write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  }
  std::vector<std::string> args(int frames) const {
    return {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", std::to_string(frames)};
  }
  RunResult run(int frames = 30) { return run_brelvar(folder, args(frames)); }
  // The boot count a battery file holds, -1 without the file, -2 when it is
  // not one whole battery image.
  int count(const char *name) const {
    const std::string path = folder + "/saves/" + name;
    if (!std::filesystem::exists(path)) return -1;
    const std::string s = read_file(path);
    if (s.size() != kBatteryBytes) return -2;
    return (uint8_t)s[0] | (uint8_t)s[1] << 8;
  }
};

}  // namespace

TEST(BatteryRun, EachRunFindsTheCountTheRunBeforeLeft) {
  Counter c("battery_runs");
  for (int run = 1; run <= 3; run++) {
    SCOPED_TRACE(run);
    const RunResult r = c.run();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.count("save.srm"), run);
    // The file the save replaced is the one backup generation.
    EXPECT_EQ(c.count("save.srm.bak"), run == 1 ? -1 : run - 1);
  }
}

TEST(BatteryRun, StopSignalsSaveAndAKilledRunLeavesThePreviousFile) {
  struct Case {
    const char *what;
    int sig;
    int main, backup;  // counts after the signalled run (the first run left 1)
  } cases[] = {
      {"SIGTERM ends normally and saves", SIGTERM, 2, 1},
      {"SIGINT ends normally and saves", SIGINT, 2, 1},
      {"SIGHUP ends normally and saves", SIGHUP, 2, 1},
      {"SIGKILL leaves the first run's file", SIGKILL, 1, -1},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_signal");
    ASSERT_EQ(c.run().exit_code, 0);
    ASSERT_EQ(c.count("save.srm"), 1);
    // A run without a frame limit, stopped once it has run a second of frames.
    const RunResult r = run_brelvar_signalled(c.folder, c.args(0), "[Frame 60]", t.sig);
    EXPECT_NE(r.out.find("[Frame 60]"), std::string::npos) << r.out;
    EXPECT_EQ(r.exit_code, t.sig == SIGKILL ? -1 : 0) << r.err;
    EXPECT_EQ(c.count("save.srm"), t.main);
    EXPECT_EQ(c.count("save.srm.bak"), t.backup);
  }
}

// A folder standing at the backup's name costs the backup, not the saves:
// each run still writes save.srm, so the next run finds its count.
TEST(BatteryRun, AFolderAtTheBackupNameDoesNotStopTheSaves) {
  Counter c("battery_backup_folder");
  ASSERT_EQ(c.run().exit_code, 0);
  ASSERT_EQ(c.count("save.srm"), 1);
  ASSERT_TRUE(std::filesystem::create_directory(c.folder + "/saves/save.srm.bak"));
  for (int run = 2; run <= 3; run++) {
    SCOPED_TRACE(run);
    const RunResult r = c.run();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.count("save.srm"), run) << r.err;
    EXPECT_NE(r.err.find("[Save] Warning: saves/save.srm is written but no backup was kept "
                         "(saves/save.srm.bak: it is a folder)"),
              std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_directory(c.folder + "/saves/save.srm.bak"));
}
