// A toast over the picture in a real window on an X server (Xvfb): the
// shell's own presentation draws the frame, the menu/toast overlay over it
// and shows it; the picture is read back just before it is shown, checked,
// and saved as <build>/shell_shots/toast_window.png for a person to look at.
//
// Without a display the test starts itself again under xvfb-run; without
// xvfb-run it is skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/config/config.h"
#include "app/shell/present.h"
#include "platform/platform.h"
#include "port/menu/menu.h"
#include "port/menu/toast.h"
#include "port/render/render.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

const char kChildFlag[] = "BRELVAR_TOAST_UNDER_XVFB";
const char kChildMarker[] = "BRELVAR_TOAST_MARKER";

std::vector<uint32_t> g_shown;
int g_shown_w = 0, g_shown_h = 0;

void read_back(void *renderer, int w, int h) {
  g_shown.assign((size_t)w * h, 0);
  g_shown_w = w;
  g_shown_h = h;
  SDL_RenderReadPixels((SDL_Renderer *)renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, g_shown.data(), w * 4);
}

TEST(ToastWindow, ToastShowsOverThePicture) {
  const char *display = getenv("DISPLAY");
  if (!display || !display[0]) {
    if (getenv(kChildFlag)) GTEST_SKIP() << "no X display even under xvfb-run";
    int code = 0;
    TempDir dir("toast_window");
    ASSERT_TRUE(dir.ok());
    const std::string marker = dir.path() + "/ran";
    const bool ran = rerun_under_xvfb(kChildFlag, kChildMarker, marker, &code);
    if (!ran) GTEST_SKIP() << "no X display could be had (xvfb-run)";
    EXPECT_EQ(code, 0) << "the toast window test failed under xvfb-run (output above)";
    return;
  }
  if (const char *marker = getenv(kChildMarker)) {
    if (FILE *f = fopen(marker, "w")) fclose(f);
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  config_defaults(&native_config);
  native_config.window_width = 1280;
  native_config.window_height = 720;
  native_config.output_resolution = 0;
  native_config.true_widescreen = 0;
  native_config.aspect_ratio = 0;
  native_config.scaling_filter = 0;
  native_config.overlay_scale = 0;
  native_config.vsync = 0;
  menu_reset();
  ASSERT_EQ(video_open(), 0);
  update_frame_columns(1280, 720);
  ASSERT_EQ(render_frame_width(), 256);
  uint32_t *fb = frame_buffer();
  for (int i = 0; i < 256 * FRAME_HEIGHT; i++) fb[i] = 0xFF3060A0u;
  menu_toast("Controller connected: Player 1", 180);
  video_set_present_probe(read_back);
  ASSERT_TRUE(video_present(false));
  video_set_present_probe(nullptr);
  ASSERT_EQ(g_shown_w, 1280);
  ASSERT_EQ(g_shown_h, 720);
  EXPECT_EQ(toast_frames(), 180);  // presenting takes no toast time

  const std::string shots = std::string(BRELVAR_BINARY_DIR) + "/shell_shots";
  plat_mkdir_p(shots.c_str());
  std::vector<uint8_t> rgba(g_shown.size() * 4);
  for (size_t i = 0; i < g_shown.size(); i++) {
    rgba[i * 4 + 0] = (uint8_t)(g_shown[i] >> 16);
    rgba[i * 4 + 1] = (uint8_t)(g_shown[i] >> 8);
    rgba[i * 4 + 2] = (uint8_t)g_shown[i];
    rgba[i * 4 + 3] = 0xFF;
  }
  EXPECT_NE(stbi_write_png((shots + "/toast_window.png").c_str(), 1280, 720, 4, rgba.data(), 1280 * 4), 0);

  auto rgb = [](int x, int y) { return g_shown[(size_t)y * 1280 + x] & 0xFFFFFFu; };
  // The picture (4:3, 960 x 720 from x 160) shows above the toast.
  EXPECT_EQ(rgb(640, 300), 0x3060A0u);
  EXPECT_EQ(rgb(100, 300), 0x000000u);
  // The toast panel: 400 x 224 at scale 2 from (240, 272); a one-line box
  // covers output rows 678..707, black with green text.
  int green = 0, black = 0;
  for (int y = 678; y <= 707; y++)
    for (int x = 240; x < 1040; x++) {
      green += rgb(x, y) == 0x88FF88u;
      black += rgb(x, y) == 0x000000u;
    }
  EXPECT_GT(green, 400);
  EXPECT_GT(black, 4000);
  EXPECT_EQ(rgb(640, 676), 0x3060A0u);
  EXPECT_EQ(rgb(640, 710), 0x3060A0u);

  // The open menu (the flag set here; nothing in the program sets it)
  // composed over the same picture, dimmed, with the main page at scale 2.
  menu_state()->open = 1;
  video_set_present_probe(read_back);
  ASSERT_TRUE(video_present(false));
  video_set_present_probe(nullptr);
  menu_close();
  for (size_t i = 0; i < g_shown.size(); i++) {
    rgba[i * 4 + 0] = (uint8_t)(g_shown[i] >> 16);
    rgba[i * 4 + 1] = (uint8_t)(g_shown[i] >> 8);
    rgba[i * 4 + 2] = (uint8_t)g_shown[i];
  }
  EXPECT_NE(stbi_write_png((shots + "/menu_window.png").c_str(), 1280, 720, 4, rgba.data(), 1280 * 4), 0);
  // Page 400 x 224 at (240, 136); its panel 384 x 220 at page (8, 2).
  EXPECT_EQ(rgb(256, 140), 0x00E5FFu);
  EXPECT_EQ(rgb(260, 144), 0x002244u);
  const uint32_t dimmed = rgb(640, 50);  // the picture under black at alpha 0xAA
  EXPECT_LT(dimmed & 0xFF, 0xA0u);
  EXPECT_GT(dimmed & 0xFF, 0x10u);
  video_close();
  SDL_Quit();
}

}  // namespace
