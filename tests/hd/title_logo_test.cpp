// Title logo replacement recognised in synthetic title frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_roles.h"
#include "port/mods/title_logo.h"
#include "tests/hd/hd_fixture.h"

namespace {

constexpr int W = 256, H = 224, LW = 40, LH = 20;
constexpr uint32_t kBack = 0xFF102030;

// Red follows the column and green the row, so a shifted logo does not match. No channel is zero,
// which lets a test divide by them to find a brightness.
uint32_t ref_px(int x, int y) { return 0xFF000000u | (uint32_t)(100 + x) << 16 | (uint32_t)(60 + y) << 8 | 200; }
// Has one area for each case: columns 0..3 equal to the reference, a clear strip at the right of
// row 0, and new colours elsewhere.
uint32_t logo_px(int x, int y) {
  if (x < 4) return ref_px(x, y);           // the same as the game's logo there
  if (y == 0 && x > 30) return 0x00FFFFFF;  // transparent
  return 0xFF000000u | 0xF0u << 16 | (uint32_t)(x * 4) << 8 | (uint32_t)(y * 8);
}

std::vector<uint8_t> picture(int w, int h, uint32_t (*f)(int, int)) {
  std::vector<uint32_t> px((size_t)w * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) px[(size_t)y * w + x] = f(x, y);
  BmpFields s;
  s.width = w;
  s.height = -h;
  return bmp_bytes(s, px);
}

// k = 256 leaves a channel as it is and 128 halves it, so 100 becomes 50. Results above 255 are
// held at 255.
uint32_t scale_channel(uint32_t v, int32_t k) {
  const uint32_t s = v * (uint32_t)k / 256;
  return s > 255 ? 255 : s;
}

class TitleLogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_roles_clear();  // the files an earlier test read are no files of this one
    title_logo_reset();
    dir = make_scratch_dir("title_logo");
    // The loader is given `dir` and looks for its pictures in this folder inside it.
    std::filesystem::create_directories(dir + "/title_logo");
    frame.assign(W * H, kBack);
  }
  void TearDown() override {
    plat_roles_clear();
    title_logo_reset();
    remove_tree(dir);
  }
  void put(const char *name, const std::vector<uint8_t> &b) { write_bytes(dir + "/title_logo/" + name, b); }
  // The reference is what gets recognised in the frame and the logo is what replaces it, so both
  // are written, in the same size.
  void write_logo(int logo_width = LW) {
    put("logo.bmp", picture(logo_width, LH, logo_px));
    put("reference.bmp", picture(logo_width, LH, ref_px));
  }
  // The game's logo at its place, every channel times k / 256.
  void draw_reference(int32_t k) {
    for (int y = 0; y < LH; y++)
      for (int x = 0; x < LW; x++) {
        const uint32_t r = ref_px(x, y);
        // The logo's top-left corner is at column 18, row 26 of the frame.
        frame[(26 + y) * W + 18 + x] = 0xFF000000u | scale_channel((r >> 16) & 255, k) << 16 |
                                       scale_channel((r >> 8) & 255, k) << 8 | scale_channel(r & 255, k);
      }
  }
  bool paint(const uint8_t **mask) {
    int32_t x, y, w, h;
    const bool ok = title_logo_paint(frame.data(), W, H, 0, &x, &y, &w, &h, mask);
    // The rectangle is read only after success, since nothing here gives it a value before the
    // call.
    if (ok) {
      EXPECT_EQ(x, 0);
      EXPECT_EQ(w, W);
      EXPECT_EQ(h, H);
    }
    return ok;
  }
  std::string dir;
  std::vector<uint32_t> frame;
};

TEST_F(TitleLogoTest, FullBrightnessLogoIsReplacedAndMasked) {
  write_logo();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(title_logo_load(dir.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[TitleLogo] Loaded 40x20 replacement logo.\n");
  draw_reference(256);
  const uint8_t *mask = nullptr;
  ASSERT_TRUE(paint(&mask));
  ASSERT_NE(mask, nullptr);
  // Pixel (10, 5) differs between the two pictures, so finding the new colour proves the
  // replacement.
  EXPECT_EQ(frame[(26 + 5) * W + 18 + 10], logo_px(10, 5));
  EXPECT_EQ(mask[(26 + 5) * W + 18 + 10], 1);
  // Column 35 of row 0 is in the clear strip: the game's own pixel stays visible and is not marked
  // in the mask.
  EXPECT_EQ(frame[26 * W + 18 + 35], ref_px(35, 0) | 0xFF000000u) << "transparent logo pixel";
  EXPECT_EQ(mask[26 * W + 18 + 35], 0);
  EXPECT_EQ(mask[0], 0);
}

TEST_F(TitleLogoTest, FadingLogoIsPaintedAtTheFramesBrightness) {
  write_logo();
  ASSERT_TRUE(title_logo_load(dir.c_str()));
  draw_reference(128);
  const uint8_t *mask = nullptr;
  ASSERT_TRUE(paint(&mask));
  // The factors the frame shows at the logo's top-left pixel.
  const uint32_t r0 = ref_px(0, 0);
  // Recovers the factor from the frame as it was drawn: red 100 is shown as 50, and 50 * 256 / 100
  // = 128. The same happens for green and blue.
  const int32_t kr = (int32_t)scale_channel((r0 >> 16) & 255, 128) * 256 / (int32_t)((r0 >> 16) & 255);
  const int32_t kg = (int32_t)scale_channel((r0 >> 8) & 255, 128) * 256 / (int32_t)((r0 >> 8) & 255);
  const int32_t kb = (int32_t)scale_channel(r0 & 255, 128) * 256 / (int32_t)(r0 & 255);
  const uint32_t l = logo_px(10, 5);
  const uint32_t want = 0xFF000000u | scale_channel((l >> 16) & 255, kr) << 16 |
                        scale_channel((l >> 8) & 255, kg) << 8 | scale_channel(l & 255, kb);
  // Logo pixel (10, 5) has the channels 240, 40 and 40, so at factor 128 the frame must show 120,
  // 20 and 20.
  EXPECT_EQ(frame[(26 + 5) * W + 18 + 10], want);
  // Where the new logo equals the old one the pixel is only marked.
  EXPECT_EQ(mask[(26 + 5) * W + 18 + 2], 1);
  // Black: nothing recognised, nothing painted.
  std::fill(frame.begin(), frame.end(), 0xFF000000u);
  std::vector<uint32_t> before = frame;
  EXPECT_FALSE(paint(&mask));
  EXPECT_EQ(frame, before);
}

TEST_F(TitleLogoTest, OnlyTheCreditLine) {
  // The three pictures give every case in row 0. Column 1 is opaque credit. Column 3 is clear,
  // with reference and background different. Column 0 is clear too, but there the two are equal.
  auto credit = [](int x, int y) -> uint32_t { return (x + y) % 3 ? 0xFF00FF00u : 0x00000000u; };
  auto credit_ref = [](int x, int) -> uint32_t { return x % 2 ? 0xFFC0C0C0u : 0xFF404040u; };
  auto behind = [](int, int) -> uint32_t { return 0xFF404040u; };
  put("credit.bmp", picture(100, 8, credit));
  put("credit_reference.bmp", picture(100, 8, credit_ref));
  put("credit_behind.bmp", picture(100, 8, behind));
  testing::internal::CaptureStdout();
  // The result speaks for the logo alone: it is false here, yet the credit pictures are loaded and
  // the paint call below uses them.
  EXPECT_FALSE(title_logo_load(dir.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 100; x++) frame[(213 + y) * W + 8 + x] = credit_ref(x, y);
  const uint8_t *mask = nullptr;
  ASSERT_TRUE(paint(&mask));
  EXPECT_EQ(frame[213 * W + 8 + 1], 0xFF00FF00u);           // an opaque credit pixel
  EXPECT_EQ(frame[213 * W + 8 + 3] & 0xFFFFFF, 0x404040u);  // behind, where reference and behind differ
  EXPECT_EQ(mask[213 * W + 8 + 3], 1);
  EXPECT_EQ(mask[213 * W + 8 + 0], 0) << "reference equals behind and the credit is clear: unchanged";
}

TEST_F(TitleLogoTest, SizeRules) {
  write_logo(239);
  EXPECT_FALSE(title_logo_load(dir.c_str())) << "239 columns";
  write_logo();
  auto plain = [](int, int) -> uint32_t { return 0xFF808080u; };
  put("brush.bmp", picture(LW, LH, plain));
  put("old_text.bmp", picture(LW, LH, plain));
  // One column wider than the logo, so the lettering is left out while the logo still loads. The
  // 10 x 6 text further down fits and is announced.
  put("text.bmp", picture(LW + 1, LH, plain));
  testing::internal::CaptureStdout();
  EXPECT_TRUE(title_logo_load(dir.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[TitleLogo] Loaded 40x20 replacement logo.\n");
  put("text.bmp", picture(10, 6, plain));
  testing::internal::CaptureStdout();
  EXPECT_TRUE(title_logo_load(dir.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[TitleLogo] Loaded 40x20 replacement logo with fly-in lettering.\n");
  // Damaged pictures are refused from their headers.
  std::vector<uint8_t> b = picture(LW, LH, plain);
  // Removes exactly one pixel, so the headers promise more than the file holds.
  b.resize(b.size() - 4);
  int32_t w, h;
  EXPECT_EQ(title_logo_decode_image(b.data(), b.size(), &w, &h), nullptr);
  BmpFields tall;
  tall.width = 8;
  // One row above the limit of 224. The builder fills in zeros for the missing pixels, so the file
  // is complete and only its height is wrong.
  tall.height = -225;
  const std::vector<uint8_t> t = bmp_bytes(tall, {});
  EXPECT_EQ(title_logo_decode_image(t.data(), t.size(), &w, &h), nullptr);
}

// A logo that is there but cannot be used says why it is skipped, on
// standard error; no logo.bmp at all is no message.
TEST_F(TitleLogoTest, ABrokenLogoSaysWhyItIsSkipped) {
  auto plain = [](int, int) -> uint32_t { return 0xFF808080u; };
  std::vector<uint8_t> cut = picture(LW, LH, plain);
  cut.resize(cut.size() / 2);
  struct Case {
    const char *name;
    std::vector<uint8_t> logo, reference;  // empty: no file
    const char *why;
  };
  const Case cases[] = {
      {"cut short", cut, picture(LW, LH, ref_px), "logo.bmp is not a 32-bit BMP of at most 256x224"},
      {"text",
       {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'},
       picture(LW, LH, ref_px),
       "logo.bmp is not a 32-bit BMP of at most 256x224"},
      {"no reference", picture(LW, LH, logo_px), {}, "reference.bmp is missing or not a 32-bit BMP of at most 256x224"},
      {"sizes differ", picture(LW, LH, logo_px), picture(LW, LH + 1, ref_px),
       "logo.bmp and reference.bmp are not the same size"},
      {"too wide", picture(239, LH, logo_px), picture(239, LH, ref_px), "logo.bmp is 239x20, larger than 238x198"},
  };
  for (const Case &c : cases) {
    // Without this the "no reference" case would find the file of the case before it. logo.bmp
    // needs no removal because each case overwrites it.
    std::filesystem::remove(dir + "/title_logo/reference.bmp");
    put("logo.bmp", c.logo);
    if (!c.reference.empty()) put("reference.bmp", c.reference);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(title_logo_load(dir.c_str())) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[TitleLogo] " + dir + "/title_logo: " + c.why + ". Skipped.\n")
        << c.name;
  }
  // The last case's reference.bmp is still there, so the missing logo alone must keep the loader
  // quiet.
  std::filesystem::remove(dir + "/title_logo/logo.bmp");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(title_logo_load(dir.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

constexpr uint32_t kBrush = 0xFFC8C8C8, kLetter = 0xFFE00000, kNewText = 0xFF0000E0;

TEST_F(TitleLogoTest, FlyInLetteringIsReplaced) {
  write_logo();
  put("brush.bmp", picture(LW, LH, [](int, int) { return kBrush; }));
  // The old letters fill columns 5..14 and rows 5..10, a block of 10 x 6 = 60 pixels, the same
  // size as the new text.
  put("old_text.bmp",
      picture(LW, LH, [](int x, int y) { return x >= 5 && x < 15 && y >= 5 && y < 11 ? kLetter : 0x00000000u; }));
  put("text.bmp", picture(10, 6, [](int, int) { return kNewText; }));
  ASSERT_TRUE(title_logo_load(dir.c_str()));
  // The brush with a few lettering pixels only: not yet the lettering.
  for (int y = 0; y < LH; y++)
    for (int x = 0; x < LW; x++) frame[(26 + y) * W + 18 + x] = kBrush;
  // Only the top row of the block, 10 of its 60 pixels. This must neither paint nor change the
  // frame.
  for (int x = 0; x < 10; x++) frame[(26 + 5) * W + 18 + 5 + x] = kLetter;
  std::vector<uint32_t> before = frame;
  const uint8_t *mask = nullptr;
  EXPECT_FALSE(paint(&mask));
  EXPECT_EQ(frame, before);
  // The whole old lettering in place: replaced by the new text, masked.
  for (int y = 5; y < 11; y++)
    for (int x = 5; x < 15; x++) frame[(26 + y) * W + 18 + x] = kLetter;
  ASSERT_TRUE(paint(&mask));
  for (int y = 5; y < 11; y++)
    for (int x = 5; x < 15; x++) {
      ASSERT_EQ(frame[(26 + y) * W + 18 + x], kNewText) << x << "," << y;
      ASSERT_EQ(mask[(26 + y) * W + 18 + x], 1);
    }
  // The row just above the block: the brush around the lettering is neither repainted nor marked.
  EXPECT_EQ(frame[(26 + 4) * W + 18 + 5], kBrush);
  EXPECT_EQ(mask[(26 + 4) * W + 18 + 5], 0);
}

}  // namespace
