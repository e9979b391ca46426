// The whole program run headless on the demo cartridge: boot through the
// reset routine, frames through the vertical-blank routine, the picture
// (title text, HDMA gradient, moving sprites), pad input from a script, and
// the sound the uploaded SPC700 program plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/shell/process.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// The frame is 256 + 2 x 71 pixels wide in a headless run (no output size:
// the automatic widescreen column count of a 0 x 0 output is 71).
constexpr int kExtra = 71;
constexpr int kFrameWidth = 256 + 2 * kExtra;

// Colours as the PPU expands 5-bit channels: c << 3 | c >> 2.
uint32_t rgb555(int r, int g, int b) {
  auto e = [](int c) { return (uint32_t)(c << 3 | c >> 2); };
  return e(r) << 16 | e(g) << 8 | e(b);
}
const uint32_t kWhite = rgb555(31, 31, 31);
const uint32_t kGreen = rgb555(0, 31, 0);     // sprite 0 (pad 1)
const uint32_t kRed = rgb555(31, 0, 0);       // sprite 1
const uint32_t kYellow = rgb555(31, 31, 0);   // sprite 2
const uint32_t kMagenta = rgb555(31, 0, 31);  // sprite 3

uint32_t rgb(uint32_t px) { return px & 0xFFFFFF; }

// Bounding box of the pixels of one colour inside the picture (columns
// relative to the picture's left edge).
struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  int count = 0;
};
Box find_colour(const Bmp &bmp, uint32_t colour) {
  Box b;
  for (int y = 0; y < bmp.height; y++) {
    for (int x = 0; x < 256; x++) {
      if (rgb(bmp.at(x + kExtra, y)) != colour) continue;
      b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
      b.count++;
    }
  }
  return b;
}

void expect_sprite_at(const Bmp &bmp, uint32_t colour, int x, int y, const char *what) {
  Box b = find_colour(bmp, colour);
  SCOPED_TRACE(what);
  EXPECT_EQ(b.count, 64);
  EXPECT_EQ(b.x0, x);
  EXPECT_EQ(b.x1, x + 7);
  EXPECT_EQ(b.y0, y);
  EXPECT_EQ(b.y1, y + 7);
}

class DemoRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 150;
  static void SetUpTestSuite() {
    folder = new std::string(make_test_folder("demo_run"));
    result = new RunResult(
        run_brelvar(*folder,
                    {"--headless", std::to_string(kFrames), "--rom", kDemoRom, "--config", *folder + "/zolt_native.cfg",
                     "--screenshot", "shot.bmp", "--graphics-report", "report.json"},
                    {{"ORVIK_DSPOUT", *folder + "/sound.raw"}}));
  }
  static void TearDownTestSuite() {
    delete result;
    delete folder;
  }
  static std::string *folder;
  static RunResult *result;
};
std::string *DemoRun::folder = nullptr;
RunResult *DemoRun::result = nullptr;

TEST_F(DemoRun, EndsNormallyWithTheShutdownLines) {
  EXPECT_EQ(result->exit_code, 0) << result->err;
  EXPECT_NE(result->out.find("[Init] Running in HEADLESS mode for 150 frames."), std::string::npos);
  EXPECT_NE(result->out.find("[Done] Target frame count reached: 150 frames"), std::string::npos);
  EXPECT_NE(result->out.find("[Shutdown] Executed 150 frames total. Shutting down..."), std::string::npos);
  EXPECT_NE(result->out.find("[Shutdown] Clean exit complete."), std::string::npos);
  EXPECT_NE(result->out.find("[Screenshot] Saved frame buffer to: shot.bmp (398x224)"), std::string::npos);
  // The boot reached the idle loop (result 1) with the resting stack.
  EXPECT_NE(result->out.find("Reset sequence completed (result: 1, PB: $80, S: $01AF"), std::string::npos);
  // The banner names the system it runs on, not another one.
  EXPECT_EQ(result->out.find("Windows"), std::string::npos);
}

TEST_F(DemoRun, ScreenshotShowsTheTitleLine) {
  Bmp bmp;
  ASSERT_TRUE(read_bmp(*folder + "/shot.bmp", &bmp));
  ASSERT_EQ(bmp.width, kFrameWidth);
  ASSERT_EQ(bmp.height, 224);
  // "BRELVAR DEMO" sits on BG row 2 from column 10: pixels 80..175 of the
  // lines around 16..23; white appears nowhere else.
  int inside = 0, outside = 0;
  for (int y = 0; y < 224; y++) {
    for (int x = 0; x < 256; x++) {
      if (rgb(bmp.at(x + kExtra, y)) != kWhite) continue;
      bool in = x >= 80 && x < 176 && y >= 15 && y <= 24;
      (in ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
}

TEST_F(DemoRun, ScreenshotAndFrameSnapshotsAreOpaque) {
  // The screenshot and the snapshot a headless run takes at frame 120: every
  // pixel's alpha byte is 255, so viewers show the picture.
  for (const char *name : {"shot.bmp", "test_step_0120.bmp"}) {
    Bmp bmp;
    ASSERT_TRUE(read_bmp(*folder + "/" + name, &bmp)) << name;
    ASSERT_EQ(bmp.pixels.size(), (size_t)kFrameWidth * 224) << name;
    size_t clear = 0;
    for (uint32_t px : bmp.pixels) clear += (px >> 24) != 0xFF;
    EXPECT_EQ(clear, 0u) << name;
  }
}

TEST_F(DemoRun, ScreenshotShowsTheHdmaGradientLineByLine) {
  Bmp bmp;
  ASSERT_TRUE(read_bmp(*folder + "/shot.bmp", &bmp));
  // Column 2 of the picture shows only the backdrop: colour 0, rewritten
  // every eight lines by HDMA to blue level line / 8.
  for (int y = 0; y < 224; y++) {
    const int k = y / 8;
    ASSERT_EQ(rgb(bmp.at(kExtra + 2, y)), rgb555(0, 0, k)) << "line " << y;
  }
}

TEST_F(DemoRun, ScreenshotShowsTheSpritesWhereTheirMotionPutsThem) {
  Bmp bmp;
  ASSERT_TRUE(read_bmp(*folder + "/shot.bmp", &bmp));
  // Each vertical blank shows the positions the one before it computed.
  const int n = kFrames - 1;
  expect_sprite_at(bmp, kGreen, 64, 160, "sprite 0 without input stays at its start");
  expect_sprite_at(bmp, kRed, n % 256, 100, "sprite 1: x = n");
  expect_sprite_at(bmp, kYellow, (2 * n) % 256, 120, "sprite 2: x = 2n");
  expect_sprite_at(bmp, kMagenta, (255 - n) % 256, 140, "sprite 3: x = 255 - n");
}

TEST_F(DemoRun, SoundDumpHoldsTheToneOfTheSample) {
  std::string raw = read_file(*folder + "/sound.raw");
  const size_t frames = raw.size() / 4;
  // One stereo frame per 32 APU cycles: 534 per video frame.
  ASSERT_GE(frames, (size_t)(kFrames - 2) * 534);
  ASSERT_LE(frames, (size_t)kFrames * 534);
  // A 16-sample sine played at pitch $0800 (half a sample per output
  // sample): one period every 32 output frames, 32,040 / 32 Hz.
  const size_t skip = 4 * 534;  // the voice starts during boot; skip its attack
  int crossings = 0, peak = 0;
  auto left = [&](size_t i) { return (int16_t)((uint8_t)raw[4 * i] | (uint8_t)raw[4 * i + 1] << 8); };
  for (size_t i = skip + 1; i < frames; i++) {
    if ((left(i - 1) < 0) != (left(i) < 0)) crossings++;
    peak = std::max(peak, std::abs((int)left(i)));
  }
  const double seconds = (double)(frames - skip - 1) / 32040.0;
  const double hz = crossings / 2.0 / seconds;
  EXPECT_NEAR(hz, 32040.0 / 32.0, 32040.0 / 32.0 * 0.01);
  EXPECT_GT(peak, 4000);
}

TEST_F(DemoRun, GraphicsReportOfAHeadlessRun) {
  const std::string report = read_file(*folder + "/report.json");
  const char *expected =
      "{\n"
      "  \"simulation_frames\": 150,\n"
      "  \"presentations\": 0,\n"
      "  \"output_width\": 0,\n"
      "  \"output_height\": 0,\n"
      "  \"native_width\": 0,\n"
      "  \"intermediate_width\": 0,\n"
      "  \"intermediate_height\": 0,\n"
      "  \"filter\": 0,\n"
      "  \"renderer_resets\": 0,\n"
      "  \"cpu_present_mean_ms\": 0.000000,\n"
      "  \"present_mean_ms\": 0.000000,\n"
      "  \"present_max_ms\": 0.000000\n"
      "}\n";
  EXPECT_EQ(report, expected);
}

// Pad 1 from a script: each frame that holds a direction moves sprite 0 by
// one pixel that way, starting from (64, 160).
struct ScriptCase {
  const char *name;
  const char *script;  // null: no script
  int x, y;
  std::vector<std::string> extra = {};
};
void PrintTo(const ScriptCase &c, std::ostream *os) { *os << c.name; }

class DemoScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DemoScript, MovesSpriteZero) {
  const ScriptCase &c = GetParam();
  std::string folder = make_test_folder(std::string("demo_script_") + c.name);
  std::vector<std::string> args = {"--headless",      "60",           "--rom",   kDemoRom, "--config",
                                   "zolt_native.cfg", "--screenshot", "shot.bmp"};
  if (c.script) {
    ASSERT_TRUE(write_file(folder + "/input.txt", c.script));
    args.insert(args.end(), {"--script", "input.txt"});
  }
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  RunResult r = run_brelvar(folder, args);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  Bmp bmp;
  ASSERT_TRUE(read_bmp(folder + "/shot.bmp", &bmp));
  expect_sprite_at(bmp, kGreen, c.x, c.y, c.name);
}

INSTANTIATE_TEST_SUITE_P(Pad1, DemoScript,
                         ::testing::Values(
                             // Right held for frames 10..39: 30 pixels.
                             ScriptCase{"right", "10 RIGHT\n40 NONE\n", 94, 160},
                             // Left for 5..14 and Down with it for 5..24, named for player 1.
                             ScriptCase{"left_down", "5 P1 LEFT, DOWN\n15 P1 DOWN\n25 P1 NONE\n", 54, 180},
                             // A script for player 2 only leaves pad 1 alone.
                             ScriptCase{"other_player", "0 P2 RIGHT\n", 64, 160},
                             // --auto-start outside play: B with Right for p = n mod 60 in 25..44.
                             ScriptCase{"auto_start", nullptr, 84, 160, {"--auto-start", "5"}},
                             // A script driving player 1 switches --auto-start off.
                             ScriptCase{"script_over_auto_start", "50 P1 UP\n", 64, 151, {"--auto-start", "5"}}),
                         [](const ::testing::TestParamInfo<ScriptCase> &info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --save-state N saves after frame N - 1; --load-state 0 loads before the
// first frame, so the second run goes on from where the first one saved.
TEST(DemoSaveState, QuicksaveThenLoadContinuesTheRun) {
  std::string folder = make_test_folder("demo_save_state");
  RunResult first = run_brelvar(folder, {"--headless", "45", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                         "--save-dir", "saves", "--save-state", "40"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_NE(first.out.find("[Save] quicksave written: saves/quicksave.sav\n"), std::string::npos) << first.out;
  // The program sets the save context at start-up, so its quicksave is an
  // envelope ("ZOLV") in the save folder, not a bare runtime state.
  const std::string quick = read_file(folder + "/saves/quicksave.sav");
  ASSERT_GE(quick.size(), 192u);
  EXPECT_EQ(quick.substr(0, 4), "ZOLV");
  EXPECT_EQ(quick.substr(192, 4), "SLTR");
  RunResult second = run_brelvar(folder, {"--headless", "10", "--rom", kDemoRom, "--config", "zolt_native.cfg",
                                          "--save-dir", "saves", "--load-state", "0", "--screenshot", "shot.bmp"});
  ASSERT_EQ(second.exit_code, 0) << second.err;
  Bmp bmp;
  ASSERT_TRUE(read_bmp(folder + "/shot.bmp", &bmp));
  // 40 vertical blanks before the save, 10 after the load: sprite 1 shows
  // the position of the 49th.
  expect_sprite_at(bmp, kRed, 49, 100, "sprite 1 after the load");
}

// The gameplay settings reach the save identity: the quicksave made by the
// running program carries their option bits.
TEST(DemoSaveState, QuicksaveCarriesTheGameplayOptionBits) {
  std::string folder = make_test_folder("demo_option_bits");
  ASSERT_TRUE(write_file(folder + "/zolt_native.cfg", "gameplay_goalkeeper_ai=1\ngameplay_bug_fixes=1\n"));
  RunResult r = run_brelvar(folder, {"--headless", "6", "--rom", kDemoRom, "--config", "zolt_native.cfg", "--save-dir",
                                     "saves", "--save-state", "5"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string quick = read_file(folder + "/saves/quicksave.sav");
  ASSERT_GE(quick.size(), 192u);
  EXPECT_EQ(quick.substr(0, 4), "ZOLV");
  EXPECT_EQ((uint8_t)quick[76], 0x0A);  // goalkeeper (2) + fixes (8)
  EXPECT_EQ(quick.substr(77, 3), std::string(3, '\0'));
}

}  // namespace

namespace {

// The mod loader's start-up line is a toast of 300 frames; a headless run
// draws toasts into the game frame, so the last frame still carries it on
// its dark box near the bottom (one line: rows 203..217).
TEST_F(DemoRun, ScreenshotCarriesTheStartUpToast) {
  Bmp bmp;
  ASSERT_TRUE(read_bmp(*folder + "/shot.bmp", &bmp));
  int text = 0, elsewhere = 0;
  for (int y = 0; y < 224; y++)
    for (int x = 0; x < bmp.width; x++) {
      if (rgb(bmp.at(x, y)) != 0x88FF88u) continue;
      if (y >= 206 && y <= 214) text++;
      else elsewhere++;
    }
  EXPECT_GT(text, 40);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
