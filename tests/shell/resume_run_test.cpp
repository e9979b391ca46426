// The program's quicksave resumes exactly in another run: run A plays 45
// frames and quicksaves after the 40th; run B loads that quicksave before
// its first frame and plays 5. Both end on the same WRAM, VRAM, OAM, CPU
// line and picture.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "runtime/ppu/ppu.h"
#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// The "[CPU] ..." line of a --dump-state run.
std::string cpu_line(const std::string &out) {
  const size_t at = out.find("[CPU] ");
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

std::string memories(const std::string &ppu_dump) {
  if (ppu_dump.size() != sizeof(Ppu)) return "";
  return ppu_dump.substr(offsetof(Ppu, mem), sizeof(PpuMemories));
}

TEST(ResumeRun, QuickloadInAnotherRunReplaysTheSameFrames) {
  const std::string folder = make_test_folder("resume_run");
  const std::vector<std::string> common = {"--rom", kDemoRom, "--config", "zolt_native.cfg", "--save-dir", "saves"};
  std::vector<std::string> a = {"--headless", "45", "--save-state", "40", "--dump-state", "a", "--screenshot", "a.bmp"};
  a.insert(a.end(), common.begin(), common.end());
  const RunResult first = run_brelvar(folder, a);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  // The quicksave carries the native section after the machine.
  const std::string quick = read_file(folder + "/saves/quicksave.sav");
  ASSERT_NE(quick.find("ZOLN"), std::string::npos);

  std::vector<std::string> b = {"--headless", "5", "--load-state", "0", "--dump-state", "b", "--screenshot", "b.bmp"};
  b.insert(b.end(), common.begin(), common.end());
  const RunResult second = run_brelvar(folder, b);
  ASSERT_EQ(second.exit_code, 0) << second.err;

  const std::string wram_a = read_file(folder + "/a.wram"), wram_b = read_file(folder + "/b.wram");
  ASSERT_EQ(wram_a.size(), 0x20000u);
  EXPECT_TRUE(wram_a == wram_b);
  const std::string mem_a = memories(read_file(folder + "/a.ppu")), mem_b = memories(read_file(folder + "/b.ppu"));
  ASSERT_FALSE(mem_a.empty());
  EXPECT_TRUE(mem_a == mem_b) << "VRAM, CGRAM or OAM differ";
  EXPECT_NE(cpu_line(first.out), "");
  EXPECT_EQ(cpu_line(first.out), cpu_line(second.out));
  Bmp shot_a, shot_b;
  ASSERT_TRUE(read_bmp(folder + "/a.bmp", &shot_a));
  ASSERT_TRUE(read_bmp(folder + "/b.bmp", &shot_b));
  EXPECT_EQ(shot_a.width, shot_b.width);
  EXPECT_TRUE(shot_a.pixels == shot_b.pixels);
}

}  // namespace
