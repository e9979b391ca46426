// Output geometry, widescreen column counts, the BMP layout and the audio
// device's arithmetic.
#include <gtest/gtest.h>

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/config.h"
#include "app/shell/audio.h"
#include "app/shell/present.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "port/render/render.h"
#include "tests/shell/process.h"

namespace {

struct RectCase {
  int32_t ow, oh, sw, sh, aspect;
  bool widescreen, integer;
  OutputRect want;
};

TEST(Geometry, OutputRect) {
  const RectCase cases[] = {
      // 16:9 with widescreen on a 1080p output: the aspect is the frame's own.
      {1920, 1080, 398, 224, 2, true, false, {1, 0, 1918, 1080}},
      // 4:3 on 1080p: pillarboxed.
      {1920, 1080, 256, 224, 0, false, false, {240, 0, 1440, 1080}},
      // 8:7 with whole-factor scaling on 720p: 3 x 224 lines.
      {1280, 720, 256, 224, 1, false, true, {256, 24, 768, 672}},
      // LEGACY INTEGER and FIT PIXEL PERFECT scale by whole factors anyway.
      {1280, 720, 256, 224, 5, false, false, {256, 24, 768, 672}},
      {1280, 720, 398, 224, 7, true, false, {43, 24, 1194, 672}},
      // A taller output letterboxes: width fills, height follows.
      {800, 1200, 256, 224, 0, false, false, {0, 300, 800, 600}},
      // Widescreen flag with a 256-wide frame keeps the chosen aspect.
      {1920, 1080, 256, 224, 2, true, false, {0, 0, 1920, 1080}},
      // An unknown aspect setting is 4:3.
      {1920, 1080, 256, 224, 42, false, false, {240, 0, 1440, 1080}},
      // Integer scaling that would drop below one whole factor keeps the fit.
      {200, 150, 256, 224, 0, false, true, {0, 0, 200, 150}},
      // Any size of 0 or less: all zero.
      {0, 1080, 256, 224, 0, false, false, {0, 0, 0, 0}},
      {1920, -1, 256, 224, 0, false, false, {0, 0, 0, 0}},
      {1920, 1080, 0, 224, 0, false, false, {0, 0, 0, 0}},
  };
  for (const RectCase &c : cases) {
    OutputRect r = output_rect(c.ow, c.oh, c.sw, c.sh, c.aspect, c.widescreen, c.integer);
    SCOPED_TRACE(testing::Message() << c.ow << "x" << c.oh << " src " << c.sw << "x" << c.sh << " aspect " << c.aspect);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
}

TEST(Geometry, AutoWidescreenColumns) {
  const struct {
    int32_t w, h, want;
  } cases[] = {
      {1920, 1080, 112}, {1280, 720, 85}, {2560, 1440, 85}, {1279, 720, 85}, {3840, 2160, 85}, {0, 0, 71},
      {-5, 720, 71},     {1280, 0, 71},   {400, 224, 71},   {479, 224, 85},  {480, 224, 112},  {300, 100, 71},
  };
  for (const auto &c : cases) EXPECT_EQ(auto_widescreen_columns(c.w, c.h), c.want) << c.w << "x" << c.h;
}

// The shell's extra columns come from the frame renderer's widescreen rule,
// with the shell's own rule for "FIT PIXEL PERFECT".
TEST(Geometry, WidescreenColumnsFromTheSettings) {
  const NativeConfig kept = native_config;
  const struct {
    uint8_t on;
    int32_t aspect, want;
  } cases[] = {
      {1, 2, 71}, {1, 3, 51}, {1, 4, 124}, {1, 6, 32}, {1, 7, 112},
      {1, 0, 0},  {1, 1, 0},  {1, 5, 0},   {0, 4, 0},  {2, 4, 0},  // only 1 means on
  };
  for (const auto &c : cases) {
    native_config.true_widescreen = c.on;
    native_config.aspect_ratio = c.aspect;
    update_frame_columns(1920, 1080);
    EXPECT_EQ(render_frame_extra(), c.want) << (int)c.on << " aspect " << c.aspect;
    EXPECT_EQ(render_frame_width(), 256 + 2 * c.want);
  }
  native_config = kept;
  update_frame_columns(1920, 1080);
}

TEST(Geometry, OutputResolutionSizeAndScaleSteps) {
  const struct {
    int32_t setting, w, h;
  } sizes[] = {{1, 1280, 720}, {2, 1920, 1080}, {3, 2560, 1440}, {4, 3840, 2160},
               {0, 800, 600},  {5, 800, 600},   {-1, 800, 600}};
  for (const auto &c : sizes) {
    int32_t w = 800, h = 600;
    output_resolution_size(c.setting, &w, &h);
    EXPECT_EQ(w, c.w) << c.setting;
    EXPECT_EQ(h, c.h) << c.setting;
  }
  const int32_t steps[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 8}, {6, 1}, {-1, 1}};
  for (const auto &s : steps) EXPECT_EQ(scale_step(s[0]), s[1]) << s[0];
}

TEST(Geometry, IntegerScaleNeeded) {
  const struct {
    int32_t sw, sh, tw, th, want;
  } cases[] = {
      {256, 224, 1280, 720, 5},                                            // ceil(1280 / 256) = 5, ceil(720 / 224) = 4
      {256, 224, 256, 224, 1},   {398, 224, 3840, 2160, 10 > 8 ? 8 : 10},  // capped at 8
      {504, 224, 3840, 2160, 8},                                           // 4096 / 504 = 8
      {1000, 224, 4000, 224, 4},                                           // 4096 / 1000 = 4 limits it
      {5000, 224, 9000, 224, 1},                                           // a limit of 0 counts as 1
      {0, 224, 100, 100, 1},     {256, 224, -1, 100, 1},
  };
  for (const auto &c : cases) EXPECT_EQ(integer_scale_needed(c.sw, c.sh, c.tw, c.th), c.want) << c.sw << " " << c.tw;
}

TEST(Geometry, DarkenPixelKeepsAlphaAndClampsStrength) {
  EXPECT_EQ(darken_pixel(0xFF808080u, 100), 0xFF606060u);  // 128 x 300 / 400 = 96
  EXPECT_EQ(darken_pixel(0xFF808080u, 250), 0xFF606060u);  // above 100 counts as 100
  EXPECT_EQ(darken_pixel(0x00FFFFFFu, 0), 0x00FFFFFFu);
  EXPECT_EQ(darken_pixel(0x00FFFFFFu, -5), 0x00FFFFFFu);
}

TEST(Bmp, LayoutOfA32BitTopDownFile) {
  std::string folder = make_test_folder("bmp_layout");
  const uint32_t px[6] = {0x00112233u, 0xFF445566u, 0x00778899u, 0x00AABBCCu, 0x00DDEEFFu, 0x80010203u};
  const std::string path = folder + "/t.bmp";
  ASSERT_EQ(write_bmp32(path.c_str(), px, 3, 2, PlatFileRule::made_up()), 1);
  const std::string s = read_file(path);
  ASSERT_EQ(s.size(), 54u + 24u);
  auto u32 = [&](size_t at) {
    return (uint32_t)(uint8_t)s[at] | (uint32_t)(uint8_t)s[at + 1] << 8 | (uint32_t)(uint8_t)s[at + 2] << 16 |
           (uint32_t)(uint8_t)s[at + 3] << 24;
  };
  auto u16 = [&](size_t at) { return (uint32_t)(uint8_t)s[at] | (uint32_t)(uint8_t)s[at + 1] << 8; };
  EXPECT_EQ(s.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), 78u);
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 3u);
  EXPECT_EQ((int32_t)u32(22), -2);
  EXPECT_EQ(u16(26), 1u);
  EXPECT_EQ(u16(28), 32u);
  EXPECT_EQ(u32(30), 0u);
  EXPECT_EQ(u32(34), 24u);
  EXPECT_EQ(u32(38), 2835u);
  EXPECT_EQ(u32(42), 2835u);
  EXPECT_EQ(u32(46), 0u);
  EXPECT_EQ(u32(50), 0u);
  // Pixels as stored: blue, green, red, then an opaque alpha whatever the
  // buffer's alpha byte; first row first.
  EXPECT_EQ(u32(54), 0xFF112233u);
  EXPECT_EQ((uint8_t)s[54], 0x33);
  EXPECT_EQ(u32(54 + 4), 0xFF445566u);
  EXPECT_EQ(u32(54 + 20), 0xFF010203u);
}

TEST(Bmp, FailedWritesAreReportedAsFailures) {
  const uint32_t px[4] = {};
  EXPECT_EQ(write_bmp32("/dev/full", px, 2, 2, PlatFileRule::made_up()), 0);
  EXPECT_EQ(write_bmp32("/no/such/folder/x.bmp", px, 2, 2, PlatFileRule::made_up()), 0);
  EXPECT_EQ(write_bmp32(nullptr, px, 2, 2, PlatFileRule::made_up()), 0);
  EXPECT_EQ(write_bmp32("", px, 2, 2, PlatFileRule::made_up()), 0);
}

// The file-operation table with writes that stop after a number of bytes,
// as a full disk does ("No space left on device").
size_t g_write_room = 0;
ssize_t write_until_full(int fd, const void *bytes, size_t n) {
  if (g_write_room == 0) {
    errno = ENOSPC;
    return -1;
  }
  const size_t take = n < g_write_room ? n : g_write_room;
  g_write_room -= take;
  return plat_system_file_ops()->write(fd, bytes, take);
}

// A picture that cannot be written whole names the system's reason in its
// line and leaves no cut file: a path the user names (--screenshot) that
// this write created is removed; at a name the run makes up (the headless
// snapshots, --dump-frames) the new picture never replaces the file there,
// so an older picture stays whole and no temporary is left; a device (here
// /dev/full, whose writes fail by themselves) is never removed.
TEST(Bmp, AWriteThatFailsMidwayNamesTheReasonAndLeavesNoCutFile) {
  const std::string folder = make_test_folder("bmp_cut");
  struct Case {
    const char *name;
    int flags;
    const char *before;  // what stands at the name before, null for nothing
    size_t room;         // bytes the disk takes
  };
  const Case cases[] = {
      {"screenshot.bmp", PLAT_PIPE_READER, nullptr, 1000},
      {"screenshot_headers.bmp", PLAT_PIPE_READER, nullptr, 20},
      {"test_step_0120.bmp", PLAT_NO_FOLLOW, nullptr, 1000},
      {"f_00001.bmp", PLAT_NO_FOLLOW, "an older picture", 1000},
  };
  std::vector<uint32_t> px(256 * 224, 0x00123456u);
  PlatFileOps full = *plat_system_file_ops();
  full.write = write_until_full;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    if (c.before) {
      ASSERT_TRUE(write_file(path, c.before));
    }
    g_write_room = c.room;
    plat_set_file_ops(&full);
    testing::internal::CaptureStderr();
    const int r = write_bmp32(path.c_str(), px.data(), 256, 224, PlatFileRule::made_up(), c.flags);
    const std::string err = testing::internal::GetCapturedStderr();
    plat_set_file_ops(nullptr);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(err, "[Screenshot] Cannot write '" + path + "': No space left on device\n");
    if (c.before) EXPECT_EQ(read_file(path), c.before);
    else EXPECT_FALSE(std::filesystem::exists(path));
  }
  int files = 0;
  for (const auto &e : std::filesystem::directory_iterator(folder)) files += e.path().filename().string()[0] != '.';
  EXPECT_EQ(files, 1) << "only the older picture, no temporary";

  testing::internal::CaptureStderr();
  EXPECT_EQ(write_bmp32("/dev/full", px.data(), 256, 224, PlatFileRule::made_up(), PLAT_PIPE_READER), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Screenshot] Cannot write '/dev/full': No space left on device\n");
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST(Audio, RequestedRateAndBlockLength) {
  const int32_t rates[][2] = {{48000, 48000}, {44100, 44100},  {8000, 8000},  {192000, 192000},
                              {4000, 44100},  {200000, 44100}, {7999, 44100}, {0, 44100}};
  for (const auto &r : rates) EXPECT_EQ(config_audio_request_rate(r[0]), r[1]) << r[0];
  const int32_t blocks[][2] = {{48000, 800}, {44100, 735}, {32040, 534}, {22050, 368}, {96000, 1600}};
  for (const auto &b : blocks) EXPECT_EQ(audio_block_length(b[0]), b[1]) << b[0];
}

TEST(Audio, MasterVolumeIsClampedTo0Through100) {
  const struct {
    int32_t volume;
    int16_t in[4], out[4];
  } cases[] = {
      {50, {-3, 3, 1000, -32768}, {-1, 1, 500, -16384}},
      {100, {-3, 3, 1000, -32768}, {-3, 3, 1000, -32768}},
      {150, {-3, 3, 1000, -32768}, {-3, 3, 1000, -32768}},  // above 100: full volume
      {0, {-3, 3, 1000, -32768}, {0, 0, 0, 0}},
      {-10, {-3, 3, 1000, -32768}, {0, 0, 0, 0}},  // below 0: silence, never louder
      {99, {100, -100, 32767, -32768}, {99, -99, 32439, -32440}},
  };
  for (const auto &c : cases) {
    int16_t s[4];
    std::copy(c.in, c.in + 4, s);
    audio_apply_volume(s, 4, c.volume);
    for (int i = 0; i < 4; i++) EXPECT_EQ(s[i], c.out[i]) << "volume " << c.volume << " sample " << i;
  }
}

}  // namespace

namespace {

// A resampler stand-in that numbers its frames: frame k of the pulls so far
// holds k on both channels, and each pull's size is kept.
int32_t g_pulled = 0;
std::vector<int> g_pull_sizes;
void counting_pull(int16_t *buffer, int frames) {
  g_pull_sizes.push_back(frames);
  for (int i = 0; i < frames; i++) buffer[2 * i] = buffer[2 * i + 1] = (int16_t)(g_pulled++);
}

TEST(Audio, BlocksOfOneVideoFrameLastAcrossCallbacks) {
  g_pulled = 0;
  g_pull_sizes.clear();
  audio_block_reset(audio_block_length(48000));  // 800 frames
  std::vector<int16_t> out(2 * 512);
  // 2,048 bytes: 512 frames taken from a block of 800.
  audio_fill(out.data(), 512, counting_pull);
  EXPECT_EQ(g_pull_sizes, std::vector<int>{800});
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2 * 511 + 1], 511);
  // The next callback goes on at frame 512 of the same block, then starts
  // the next block for the remaining 224 frames.
  audio_fill(out.data(), 512, counting_pull);
  EXPECT_EQ(g_pull_sizes, (std::vector<int>{800, 800}));
  EXPECT_EQ(out[0], 512);
  EXPECT_EQ(out[2 * 287], 799);
  EXPECT_EQ(out[2 * 288], 800);
  EXPECT_EQ(out[2 * 511], 1023);
}

TEST(Audio, BlockLengthBelowOneBecomes735AndAtMost1024IsPulled) {
  g_pulled = 0;
  g_pull_sizes.clear();
  audio_block_reset(0);
  std::vector<int16_t> out(2 * 10);
  audio_fill(out.data(), 10, counting_pull);
  EXPECT_EQ(g_pull_sizes, std::vector<int>{735});
  g_pull_sizes.clear();
  audio_block_reset(audio_block_length(96000));  // 1,600 asked, 1,024 held
  audio_fill(out.data(), 10, counting_pull);
  EXPECT_EQ(g_pull_sizes, std::vector<int>{1024});
}

}  // namespace
