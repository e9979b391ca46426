// The launcher's screens, entries and inputs without a window.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "app/launcher/launcher.h"
#include "net/lobby/lobby.h"
#include "app/launcher/rom_check.h"
#include "platform/platform.h"
#include "tests/launcher/test_util.h"
#include "tests/support/mqtt_broker.h"

namespace {

// Fixture that drives the launcher without a window. It fills a zeroed LauncherWindow by hand,
// sends made-up SDL events through launcher_handle_event or calls the state functions directly,
// then reads the result from the state, cfg_ and path_. The state holds pointers to cfg_ and
// path_, so whatever the launcher writes there is visible to the test at once.
class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(&cfg_, 0, sizeof cfg_);
    cfg_.master_volume = 50;
    memset(&w_, 0, sizeof w_);
    path_[0] = '\0';
    s().rom_path = path_;
    s().rom_path_cap = sizeof path_;
    s().settings = &cfg_;
    s().running = 1;
    s().screen = LAUNCHER_MAIN;
    // Event positions are scaled by this factor; left at the zero from memset, each pointer event
    // would land on (0, 0).
    w_.pointer_factor = 1.0f;
    // A lobby started here meets a refused loopback port, never the internet.
    plat_setenv("SNES_NET_MQTT_BROKERS", loopback_broker(loopback_refused_port()).c_str());
    // No file dialog program: the launcher says how else to give the ROM.
    const char *p = getenv("PATH");
    // A copy is kept because the pointer from getenv may not survive the setenv below.
    saved_path_ = p ? p : "";
    const std::string empty = test_temp_dir() + "/empty_bin";
    // The directory may remain from an earlier test; mkdir then fails, which does no harm, so its
    // result is ignored.
    mkdir(empty.c_str(), 0755);
    setenv("PATH", empty.c_str(), 1);
  }
  // PATH, the expected digest and the lobby are process-wide and outlive the fixture, so each is
  // put back for the next test.
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    rom_check_set_expected_digest(nullptr);
    lobby_reset();
  }
  LauncherState &s() { return w_.state; }
  // Only the scancode is filled in; the key symbol stays 0, so these tests cover handling by
  // physical key.
  void key(SDL_Scancode k) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = k;
    launcher_handle_event(&w_, &e);
  }
  void text(const char *t) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    snprintf(e.text.text, sizeof e.text.text, "%s", t);
    launcher_handle_event(&w_, &e);
  }
  void mouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the event type is filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
    }
    launcher_handle_event(&w_, &e);
  }
  // Feeds the left stick's vertical axis, where positive values point down.
  void stick(int16_t v) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = v;
    launcher_handle_event(&w_, &e);
  }
  // Writes a synthetic image and makes it the expected one. expect_image has to run before the
  // launcher checks the file, as the real ROM is not used. The file name matters because the
  // status line shows it.
  std::string good_rom(const char *name) {
    std::vector<uint8_t> img = make_image("STRIKERION LEAGUE2", 3);
    expect_image(img);
    std::string p = test_temp_dir() + "/" + name;
    EXPECT_TRUE(write_file(p, img.data(), img.size()));
    return p;
  }
  // Leaves the expected digest alone, so a good ROM written earlier in the same test still passes.
  std::string bad_rom(const char *name) {
    std::string p = test_temp_dir() + "/" + name;
    EXPECT_TRUE(write_file(p, "tiny", 4));
    return p;
  }

  NativeConfig cfg_;
  LauncherWindow w_;
  char path_[1024];
  std::string saved_path_;
};

// One table row: the starting screen and entry, whether a ROM is ready, then the screen, entry,
// running flag and result expected afterwards.
struct Activation {
  uint32_t screen, entry;
  uint8_t rom_ready;
  uint32_t to_screen, to_entry;
  uint8_t running;
  int32_t result;
};

TEST_F(Launcher, ActivateEveryEntry) {
  // Screens are written as numbers: 0 welcome, 1 main, 2 online, 3 options, 4 controls, 5 host, 6
  // join. So {1, 1, 1, 2, 0, 1, 0} reads: ONLINE on the main menu, with a ROM, leads to entry 0 of
  // the online menu and keeps running. Welcome entry 0 has its own test below, because it needs
  // the file dialog.
  const Activation table[] = {
      {0, 1, 0, 0, 1, 0, LAUNCHER_QUIT},
      {1, 0, 1, 1, 0, 0, LAUNCHER_PLAY},
      {1, 1, 1, 2, 0, 1, 0},
      {1, 1, 0, 1, 1, 1, 0},  // no ROM: the dialog instead of the online menu
      {1, 2, 0, 3, 0, 1, 0},
      {1, 3, 0, 4, 0, 1, 0},
      {1, 4, 1, 1, 4, 0, LAUNCHER_QUIT},
      {2, 1, 1, 6, 0, 1, 0},
      {2, 2, 1, 1, 1, 1, 0},
      {3, 5, 1, 1, 2, 1, 0},
      {4, 0, 1, 1, 3, 1, 0},
      {5, 0, 1, 2, 0, 1, 0},  // cancels the lobby
  };
  for (const Activation &a : table) {
    s().screen = a.screen;
    s().selected = a.entry;
    s().rom_ready = a.rom_ready;
    // Rows that end the launcher leave running at 0 and a result behind; without this reset they
    // would spoil the next row.
    s().running = 1;
    s().result = 0;
    launcher_activate(&s());
    EXPECT_EQ(s().screen, a.to_screen) << a.screen << "/" << a.entry;
    EXPECT_EQ(s().selected, a.to_entry) << a.screen << "/" << a.entry;
    EXPECT_EQ(s().running, a.running) << a.screen << "/" << a.entry;
    EXPECT_EQ(s().result, a.result) << a.screen << "/" << a.entry;
  }
}

TEST_F(Launcher, BackFromEveryScreen) {
  // Going back selects the entry that leads to the screen being left, whichever row was selected
  // there: options entry 4 returns to main entry 2. The rom_ready column is not applied in this
  // test.
  const Activation table[] = {
      {0, 1, 0, 0, 1, 0, LAUNCHER_QUIT},
      {1, 3, 1, 1, 3, 0, LAUNCHER_QUIT},
      {2, 2, 1, 1, 1, 1, 0},
      {3, 4, 1, 1, 2, 1, 0},
      {4, 0, 1, 1, 3, 1, 0},
      {5, 0, 1, 2, 0, 1, 0},
      {6, 0, 1, 2, 1, 1, 0},
  };
  for (const Activation &a : table) {
    s().screen = a.screen;
    s().selected = a.entry;
    s().running = 1;
    // A marker value, so that LAUNCHER_QUIT must have been written by launcher_back and is not a
    // leftover.
    s().result = 7;
    launcher_back(&s());
    EXPECT_EQ(s().screen, a.to_screen) << a.screen;
    EXPECT_EQ(s().selected, a.to_entry) << a.screen;
    EXPECT_EQ(s().running, a.running) << a.screen;
    if (!a.running) {
      EXPECT_EQ(s().result, LAUNCHER_QUIT);
    }
  }
}

TEST_F(Launcher, EscapeLeavesHostAndJoinForTheirOnlineEntry) {
  s().screen = LAUNCHER_ONLINE;
  s().selected = 0;
  key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_HOST);
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_ONLINE);
  EXPECT_EQ(s().selected, 0u);
  key(SDL_SCANCODE_DOWN);
  key(SDL_SCANCODE_SPACE);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_JOIN);
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_ONLINE);
  EXPECT_EQ(s().selected, 1u);
}

// Entries are 0 fullscreen, 1 resolution, 2 volume and 3 ball shadow. Volume moves by 10 and stops
// at its ends (5 to 0, 95 to 100), resolution wraps over five values (4 to 0, 0 to 4), and the two
// switches flip in either direction. Return and Space act like Right.
TEST_F(Launcher, OptionsChangeAndWrap) {
  s().screen = LAUNCHER_OPTIONS;
  struct {
    uint32_t entry;
    SDL_Scancode k;
    int32_t before, after;
  } table[] = {
      {2, SDL_SCANCODE_LEFT, 5, 0},  {2, SDL_SCANCODE_A, 0, 0},        {2, SDL_SCANCODE_RIGHT, 95, 100},
      {2, SDL_SCANCODE_D, 100, 100}, {2, SDL_SCANCODE_RETURN, 40, 50}, {1, SDL_SCANCODE_RIGHT, 4, 0},
      {1, SDL_SCANCODE_LEFT, 0, 4},  {1, SDL_SCANCODE_RETURN, 1, 2},   {0, SDL_SCANCODE_LEFT, 0, 1},
      {0, SDL_SCANCODE_RIGHT, 1, 0}, {3, SDL_SCANCODE_LEFT, 1, 0},     {3, SDL_SCANCODE_SPACE, 0, 1},
  };
  for (const auto &t : table) {
    s().selected = t.entry;
    // Used for entries 1 and 2 only; the switches are bytes and are set and read separately.
    int32_t *field = t.entry == 1 ? &cfg_.output_resolution : &cfg_.master_volume;
    if (t.entry == 0) cfg_.fullscreen = (uint8_t)t.before;
    else if (t.entry == 3) cfg_.ball_shadow = (uint8_t)t.before;
    else *field = t.before;
    key(t.k);
    int32_t now = t.entry == 0 ? cfg_.fullscreen : t.entry == 3 ? cfg_.ball_shadow : *field;
    EXPECT_EQ(now, t.after) << "entry " << t.entry << " key " << t.k;
  }
  EXPECT_STREQ(launcher_resolution_name(4), "3840 x 2160");
  EXPECT_STREQ(launcher_resolution_name(0), "AUTO");
  // Left and Right change nothing outside the options screen.
  s().screen = LAUNCHER_MAIN;
  // Entry 2 is OPTIONS here but VOLUME on the options screen, so a handler that ignored the screen
  // would move the volume to 60.
  s().selected = 2;
  cfg_.master_volume = 50;
  key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(cfg_.master_volume, 50);
  // Fullscreen starts at 0 here because the last fullscreen row of the table left it so;
  // reordering the table can change the expected value.
  key(SDL_SCANCODE_F11);
  EXPECT_EQ(cfg_.fullscreen, 1);
}

TEST_F(Launcher, SelectionWrapsWithKeysAndStick) {
  s().screen = LAUNCHER_MAIN;
  s().selected = 0;
  key(SDL_SCANCODE_UP);
  EXPECT_EQ(s().selected, 4u);
  key(SDL_SCANCODE_TAB);
  key(SDL_SCANCODE_S);
  EXPECT_EQ(s().selected, 1u);
  key(SDL_SCANCODE_W);
  EXPECT_EQ(s().selected, 0u);
  stick(20000);
  stick(30000);  // still down: no second step
  EXPECT_EQ(s().selected, 1u);
  stick(0);
  stick(20000);
  EXPECT_EQ(s().selected, 2u);
  // Crossing straight from down to up counts as a new step, with no stop at the centre.
  stick(-20000);
  EXPECT_EQ(s().selected, 1u);
  stick(16000);  // not past the threshold
  EXPECT_EQ(s().selected, 1u);
}

TEST_F(Launcher, ControllerButtons) {
  auto press = [&](SDL_GameControllerButton b) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = (uint8_t)b;
    launcher_handle_event(&w_, &e);
  };
  s().screen = LAUNCHER_MAIN;
  s().selected = 0;
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(s().selected, 4u);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(s().selected, 2u);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_OPTIONS);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // VOLUME
  // Volume goes from 50 to 40, then Right gives 50 and START, acting as activate, gives 60.
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(cfg_.master_volume, 40);
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(cfg_.master_volume, 60);
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_MAIN);
  press(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(s().running, 0);
  EXPECT_EQ(s().result, LAUNCHER_QUIT);
}

TEST_F(Launcher, InviteCodeTyping) {
  s().screen = LAUNCHER_JOIN;
  // Letters become capitals and the hyphen stays, while the space and the exclamation mark are
  // dropped.
  text("ab-c d!");
  EXPECT_STREQ(s().invite, "AB-CD");
  key(SDL_SCANCODE_BACKSPACE);
  EXPECT_STREQ(s().invite, "AB-C");
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_JOIN);  // Backspace types here
  key(SDL_SCANCODE_A);                             // keys only type through text input
  EXPECT_STREQ(s().invite, "AB-C");
  text("0123456789ABCDEFGHI");  // 4 + 19 = 23
  EXPECT_EQ(strlen(s().invite), 23u);
  text("Z");  // a 24th character is refused
  EXPECT_EQ(strlen(s().invite), 23u);
  // Cutting the code by hand sets up the limit: the length is taken from the terminator, so 20
  // characters remain.
  s().invite[20] = '\0';
  text("wxyz");  // 20 + 4 is not below 24: refused whole
  EXPECT_EQ(strlen(s().invite), 20u);
  text("w x");  // the space counts towards the limit but is dropped
  EXPECT_STREQ(s().invite + 20, "WX");
}

TEST_F(Launcher, JoinWithAShortCodeFailsInTheLobby) {
  s().screen = LAUNCHER_JOIN;
  text("abc");
  key(SDL_SCANCODE_RETURN);
  // The failure is there on the first poll, so no waiting loop is needed.
  EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(), "Type the invite code from the host.");
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_JOIN);  // failed: JOIN can be tried again
}

TEST_F(Launcher, AcceptedRomThenRejectedOne) {
  const std::string good = good_rom("Good Dump.sfc");
  const std::string bad = bad_rom("bad.sfc");
  s().screen = LAUNCHER_WELCOME;
  launcher_accept_rom(&s(), good.c_str());
  EXPECT_EQ(s().rom_ready, 1);
  EXPECT_STREQ(s().status, "ROM: Good Dump.sfc");
  EXPECT_EQ(s().status_error, 0);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_MAIN);
  EXPECT_EQ(s().selected, 0u);
  EXPECT_EQ(good, path_);
  // A rejected file changes the status line only; the path and the ready flag of the accepted ROM
  // stay.
  launcher_accept_rom(&s(), bad.c_str());
  EXPECT_STREQ(s().status, "That is not the Strikerion (USA) ROM.");
  EXPECT_EQ(s().status_error, 1);
  EXPECT_EQ(s().rom_ready, 1);
  EXPECT_EQ(good, path_);
  launcher_activate(&s());  // PLAY still starts the good one
  EXPECT_EQ(s().result, LAUNCHER_PLAY);
}

TEST_F(Launcher, StatusNamesTheFileAfterTheLastSeparator) {
  std::string dir = test_temp_dir() + "/back\\slash";
  mkdir(dir.c_str(), 0755);
  std::vector<uint8_t> img = make_image("STRIKERION LEAGUE2", 3);
  expect_image(img);
  // On this file system a backslash is an ordinary character, so the file itself is named
  // "x\rom.smc". The launcher counts both slashes as separators and shows what follows the last
  // one.
  std::string p = dir + "/x\\rom.smc";
  ASSERT_TRUE(write_file(p, img.data(), img.size()));
  launcher_accept_rom(&s(), p.c_str());
  EXPECT_STREQ(s().status, "ROM: rom.smc");
  // A path that does not fit the caller's buffer is cut, never overrun.
  char small[8];
  // The state now points at a local array, so nothing may use rom_path after this test body ends.
  s().rom_path = small;
  s().rom_path_cap = sizeof small;
  launcher_accept_rom(&s(), p.c_str());
  EXPECT_EQ(strlen(small), 7u);
}

TEST_F(Launcher, NoDialogProgramExplainsTheOtherWays) {
  s().screen = LAUNCHER_WELCOME;
  s().selected = 0;
  launcher_activate(&s());
  EXPECT_NE(strstr(s().status, "drop the ROM file onto this window"), nullptr);
  EXPECT_NE(strstr(s().status, "--rom"), nullptr);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_WELCOME);
}

TEST_F(Launcher, MouseFollowsEntriesAndClicksOutsideDoNothing) {
  s().screen = LAUNCHER_MAIN;
  s().rom_ready = 1;
  w_.hit_count = 5;
  // Nothing is drawn here, so the rectangles are laid out by hand: entry i covers x 360 to 920 and
  // y from 354 + 54 * i, 54 high.
  for (int i = 0; i < 5; i++) w_.hits[i] = {360.0f, 354.0f + 54.0f * i, 560.0f, 54.0f};
  mouse(SDL_MOUSEMOTION, 640, 354 + 54 * 3 + 10);
  EXPECT_EQ(s().selected, 3u);
  mouse(SDL_MOUSEMOTION, 10, 10);
  EXPECT_EQ(s().selected, 3u);
  // CONTROLS is still selected, so a click that fell back on the selection would open it.
  mouse(SDL_MOUSEBUTTONUP, 10, 10);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_MAIN);
  // y is 463, inside entry 2 (462 to 516): the click acts on what lies under it, not on the
  // selected entry 3.
  mouse(SDL_MOUSEBUTTONUP, 640, 354 + 54 * 2 + 1);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_OPTIONS);
  // The right button goes back wherever the pointer is.
  mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT);
  EXPECT_EQ(s().screen, (uint32_t)LAUNCHER_MAIN);
  EXPECT_EQ(s().selected, 2u);
  // Pointer positions scale into canvas units.
  w_.pointer_factor = 2.0f;
  // 575 / 2 is 287, which scales to 574 and falls in entry 4 (570 to 624); x scales from 320 to
  // 640.
  mouse(SDL_MOUSEMOTION, 320, (354 + 54 * 4 + 5) / 2);
  EXPECT_EQ(s().selected, 4u);
}

TEST_F(Launcher, WithoutAWindowOnlyTheRomCheckRemains) {
  const char *old = getenv("SDL_VIDEODRIVER");
  const std::string saved = old ? old : "";
  // SDL cannot start video with an unknown driver, so launcher_run gets no window and its result
  // rests on the stored path alone.
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  uint8_t match[ONLINE_MATCH_RECORD_SIZE];
  const std::string good = good_rom("stored.sfc");
  snprintf(path_, sizeof path_, "%s", good.c_str());
  EXPECT_EQ(launcher_run(&cfg_, path_, sizeof path_, match), LAUNCHER_PLAY);
  // Nothing to play is not a launcher the user closed: the caller is told
  // that no window could be had.
  snprintf(path_, sizeof path_, "%s", bad_rom("stored_bad.sfc").c_str());
  EXPECT_EQ(launcher_run(&cfg_, path_, sizeof path_, match), LAUNCHER_NO_WINDOW);
  path_[0] = '\0';
  EXPECT_EQ(launcher_run(&cfg_, path_, sizeof path_, match), LAUNCHER_NO_WINDOW);
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

TEST_F(Launcher, EntryCounts) {
  // Indexed by screen number; a number past the last screen has no entries.
  const uint32_t expect[] = {2, 5, 3, 6, 1, 1, 1};
  for (uint32_t k = 0; k < 7; k++) EXPECT_EQ(launcher_entry_count(k), expect[k]);
  EXPECT_EQ(launcher_entry_count(7), 0u);
}

}  // namespace
