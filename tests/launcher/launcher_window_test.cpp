// The launcher in a real window on an X server (Xvfb): pushed SDL events walk
// it through its screens; each screen is saved as a PNG under
// <build>/launcher_shots/ for a person to look at, and a few pixels and the
// status line are checked. The animation runs on a frozen program clock.
//
// Without a display the test starts itself again under xvfb-run; without
// xvfb-run it is skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/launcher/launcher.h"
#include "app/launcher/rom_check.h"
#include "platform/platform.h"
#include "tests/launcher/test_util.h"
#include "tests/support/mqtt_broker.h"
#include "tests/support/xvfb.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

const char kChildFlag[] = "BRELVAR_LAUNCHER_UNDER_XVFB";
// The child touches this file once it has a display, so a server that never
// came up reads as "no display" rather than as a failure.
const char kChildMarker[] = "BRELVAR_LAUNCHER_MARKER";

uint64_t frozen_clock(void) { return 1500; }  // odd half-second: the cursor shows

class LauncherWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *display = getenv("DISPLAY");
    if (!display || !display[0]) {
      if (getenv(kChildFlag)) GTEST_SKIP() << "no X display even under xvfb-run";
      int code = 0;
      const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
      const std::string marker = test_temp_dir() + "/" + info->name() + ".ran";
      if (!rerun_under_xvfb(kChildFlag, kChildMarker, marker, &code))
        GTEST_SKIP() << "no X display could be had (xvfb-run)";
      EXPECT_EQ(code, 0) << "the launcher test failed under xvfb-run (output above)";
      delegated_ = true;  // the child did the work; the body returns at once
      return;
    }
    if (const char *marker = getenv(kChildMarker)) write_file(marker, "", 0);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    plat_set_test_clock(frozen_clock, nullptr);
    // Hosting meets a refused loopback port, never the internet.
    plat_setenv("SNES_NET_MQTT_BROKERS", loopback_broker(loopback_refused_port()).c_str());
    shots_ = std::string(BRELVAR_BINARY_DIR) + "/launcher_shots";
    plat_mkdir_p(shots_.c_str());
    // No file dialog program may pop up during the test.
    const char *p = getenv("PATH");
    saved_path_ = p ? p : "";
    setenv("PATH", "/nonexistent", 1);
    memset(&cfg_, 0, sizeof cfg_);
    cfg_.master_volume = 60;
    path_[0] = '\0';
    image_ = make_image("STRIKERION LEAGUE2", 11);
    expect_image(image_);
    good_ = test_temp_dir() + "/Strikerion (USA).sfc";
    bad_ = test_temp_dir() + "/not_a_rom.sfc";
    ASSERT_TRUE(write_file(good_, image_.data(), image_.size()));
    ASSERT_TRUE(write_file(bad_, "nothing", 7));
    running_ = true;
  }
  void TearDown() override {
    if (!running_) return;
    setenv("PATH", saved_path_.c_str(), 1);
    plat_set_test_clock(nullptr, nullptr);
    rom_check_set_expected_digest(nullptr);
  }

  void push_key(SDL_Scancode k) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = k;
    e.key.windowID = SDL_GetWindowID(w_.window);
    SDL_PushEvent(&e);
  }
  void push_drop(const std::string &path) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());
    e.drop.windowID = SDL_GetWindowID(w_.window);
    SDL_PushEvent(&e);
  }
  void push_text(const char *t) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    snprintf(e.text.text, sizeof e.text.text, "%s", t);
    SDL_PushEvent(&e);
  }
  void push_mouse(uint32_t type, int x, int y) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }

  // One frame: events, drawing, a read-back of the picture, present.
  bool frame(const char *shot = nullptr) {
    if (!launcher_step(&w_)) return false;
    launcher_draw(&w_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w_.renderer, &ow, &oh);
    pixels_.assign((size_t)ow * oh * 4, 0);
    w_px_ = ow;
    h_px_ = oh;
    float sx, sy;
    SDL_RenderGetScale(w_.renderer, &sx, &sy);
    SDL_RenderSetScale(w_.renderer, 1.0f, 1.0f);
    EXPECT_EQ(SDL_RenderReadPixels(w_.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels_.data(), ow * 4), 0)
        << SDL_GetError();
    SDL_RenderSetScale(w_.renderer, sx, sy);
    if (shot) {
      std::string file = shots_ + "/" + shot + ".png";
      EXPECT_NE(stbi_write_png(file.c_str(), ow, oh, 4, pixels_.data(), ow * 4), 0) << file;
    }
    SDL_RenderPresent(w_.renderer);
    return true;
  }
  // Pixels of a colour (within a tolerance) inside a rectangle of the picture.
  int count(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b, int tol = 12) {
    int n = 0;
    for (int y = y0; y < y1 && y < h_px_; y++)
      for (int x = x0; x < x1 && x < w_px_; x++) {
        const uint8_t *p = &pixels_[((size_t)y * w_px_ + x) * 4];
        n += abs(p[0] - r) <= tol && abs(p[1] - g) <= tol && abs(p[2] - b) <= tol;
      }
    return n;
  }
  int gold(int y0, int y1) { return count(360, y0, 920, y1, 255, 214, 64); }
  int status_colour(uint8_t r, uint8_t g, uint8_t b) { return count(0, 655, 1280, 690, r, g, b); }

  bool running_ = false;
  bool delegated_ = false;
  NativeConfig cfg_;
  LauncherWindow w_;
  char path_[1024];
  uint8_t match_[ONLINE_MATCH_RECORD_SIZE];
  std::vector<uint8_t> image_, pixels_;
  std::string good_, bad_, shots_, saved_path_;
  int w_px_ = 0, h_px_ = 0;
};

TEST_F(LauncherWindowTest, WalkThroughTheScreens) {
  if (delegated_) return;
  ASSERT_EQ(launcher_open(&w_, &cfg_, path_, sizeof path_, match_), 0);
  LauncherState &s = w_.state;

  // Welcome: no ROM known yet.
  ASSERT_TRUE(frame("0_welcome"));
  ASSERT_EQ(w_px_, 1280);
  ASSERT_EQ(h_px_, 720);
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_WELCOME);
  EXPECT_STREQ(s.status, "");
  EXPECT_GT(gold(472, 530), 100);                           // "SELECT ROM" selected, at cy + 112
  EXPECT_GT(count(0, 0, 1280, 300, 19, 74, 29, 30), 1000);  // the tinted pitch of the title
  EXPECT_GT(count(400, 360, 880, 600, 2, 3, 6, 2), 1000);   // the dark panel

  // A file that is not the ROM: red status, still on the welcome screen.
  push_drop(bad_);
  ASSERT_TRUE(frame("0_welcome_rejected"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_WELCOME);
  EXPECT_STREQ(s.status, "That is not the Strikerion (USA) ROM.");
  EXPECT_GT(status_colour(255, 120, 110), 50);

  // The ROM: main menu, green status.
  push_drop(good_);
  ASSERT_TRUE(frame("1_main"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_MAIN);
  EXPECT_STREQ(s.status, "ROM: Strikerion (USA).sfc");
  EXPECT_EQ(good_, path_);
  EXPECT_GT(status_colour(150, 230, 150), 50);
  EXPECT_EQ(status_colour(255, 120, 110), 0);
  EXPECT_GT(gold(360, 410), 100);  // "PLAY" selected at cy
  EXPECT_EQ(gold(414, 464), 0);    // "ONLINE" is not

  // The mouse selects what it points at; a click beside the entries does nothing.
  push_mouse(SDL_MOUSEMOTION, 640, 360 + 54 * 4 + 10);
  push_mouse(SDL_MOUSEBUTTONUP, 100, 100);
  ASSERT_TRUE(frame());
  EXPECT_EQ(s.selected, 4u);
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_MAIN);

  // Options: two steps up from QUIT, then Return.
  push_key(SDL_SCANCODE_UP);
  push_key(SDL_SCANCODE_UP);
  push_key(SDL_SCANCODE_RETURN);
  push_key(SDL_SCANCODE_DOWN);
  push_key(SDL_SCANCODE_DOWN);
  push_key(SDL_SCANCODE_RIGHT);
  ASSERT_TRUE(frame("3_options"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_OPTIONS);
  EXPECT_EQ(s.selected, 2u);
  EXPECT_EQ(cfg_.master_volume, 70);
  EXPECT_GT(gold(360 + 92, 360 + 130), 80);  // "VOLUME   70%" selected, third row of 46
  EXPECT_EQ(gold(360, 398), 0);

  // Back to the main menu with OPTIONS selected.
  push_key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(frame("1_main_back"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_MAIN);
  EXPECT_EQ(s.selected, 2u);
  EXPECT_GT(gold(360 + 108, 360 + 150), 100);

  // Controls.
  push_key(SDL_SCANCODE_DOWN);
  push_key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(frame("4_controls"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_CONTROLS);
  EXPECT_GT(gold(354, 384), 100);  // the gold heading
  push_key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(frame());
  EXPECT_EQ(s.selected, 3u);

  // Online, hosting (the lobby fails here: the only broker refuses).
  push_key(SDL_SCANCODE_UP);
  push_key(SDL_SCANCODE_UP);
  push_key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(frame("2_online"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_ONLINE);
  push_key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(frame("5_host"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_HOST);
  EXPECT_GT(count(360, 492, 920, 520, 255, 120, 110), 30);  // the lobby's failure in red
  push_key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(frame());
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_ONLINE);
  EXPECT_EQ(s.selected, 0u);

  // Joining: typed code with the cursor.
  push_key(SDL_SCANCODE_DOWN);
  push_key(SDL_SCANCODE_RETURN);
  push_text("oak-river-12");
  ASSERT_TRUE(frame("6_join"));
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_JOIN);
  EXPECT_STREQ(s.invite, "OAK-RIVER-12");
  EXPECT_GT(gold(396, 446), 200);  // the code in the box
  push_key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(frame());
  EXPECT_EQ(s.screen, (uint32_t)LAUNCHER_ONLINE);
  EXPECT_EQ(s.selected, 1u);

  // Quit from the window's close button.
  SDL_Event quit;
  memset(&quit, 0, sizeof quit);
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(frame());
  EXPECT_EQ(launcher_close(&w_), LAUNCHER_QUIT);
}

TEST_F(LauncherWindowTest, RunPlaysTheStoredRom) {
  if (delegated_) return;
  // launcher_run with a stored path that passes: it opens on the main menu,
  // and Return on PLAY ends it with 1.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  snprintf(path_, sizeof path_, "%s", good_.c_str());
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&e);
  // Should the key go astray, a quit after a while ends the window instead
  // of leaving the test hanging.
  std::atomic<bool> done{false};
  std::thread guard([&] {
    for (int i = 0; i < 200 && !done; i++) SDL_Delay(50);
    if (!done) {
      SDL_Event q;
      memset(&q, 0, sizeof q);
      q.type = SDL_QUIT;
      SDL_PushEvent(&q);
    }
  });
  const int result = launcher_run(&cfg_, path_, sizeof path_, match_);
  done = true;
  guard.join();
  EXPECT_EQ(result, LAUNCHER_PLAY);
  EXPECT_EQ(good_, path_);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(LauncherWindowTest, StoredPathThatFailsOpensTheWelcomeScreen) {
  if (delegated_) return;
  snprintf(path_, sizeof path_, "%s", bad_.c_str());
  ASSERT_EQ(launcher_open(&w_, &cfg_, path_, sizeof path_, match_), 0);
  EXPECT_EQ(w_.state.screen, (uint32_t)LAUNCHER_WELCOME);
  EXPECT_STREQ(w_.state.status, "");
  EXPECT_EQ(w_.state.status_error, 0);
  EXPECT_EQ(w_.state.rom_ready, 0);
  EXPECT_EQ(launcher_close(&w_), LAUNCHER_QUIT);
}

}  // namespace
