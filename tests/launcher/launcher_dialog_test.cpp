// The launcher while its file dialog is open: a stand-in dialog program on
// PATH (a script) stays open until the test lets it go; the launcher window
// uses SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/launcher/launcher.h"
#include "platform/platform.h"
#include "tests/launcher/test_util.h"

namespace {

std::string read_text(const std::string &path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class LauncherDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *p = getenv("PATH");
    saved_path_ = p ? p : "";
    bin_ = test_temp_dir() + "/dialog_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(bin_.c_str(), 0755);
    // The stand-in first, then the system's programs that the script uses.
    setenv("PATH", (bin_ + ":/usr/bin:/bin").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    memset(&cfg_, 0, sizeof cfg_);
    cfg_.master_volume = 50;
    path_[0] = '\0';
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  // A zenity that notes its process id in runs.txt (one line per start),
  // then runs `rest`.
  void install(const std::string &rest) {
    const std::string script = "#!/bin/sh\necho $$ >> \"" + bin_ + "/runs.txt\"\n" + rest + "\n";
    const std::string path = bin_ + "/zenity";
    ASSERT_TRUE(write_file(path, script.data(), script.size()));
    chmod(path.c_str(), 0755);
  }
  std::vector<int> runs() {
    std::vector<int> pids;
    std::istringstream in(read_text(bin_ + "/runs.txt"));
    for (int pid; in >> pid;) pids.push_back(pid);
    return pids;
  }
  // Waits (at most 10 s) until the dialog program has started n times.
  bool started(size_t n) {
    for (int i = 0; i < 1000; i++) {
      if (runs().size() >= n) return true;
      usleep(10000);
    }
    return false;
  }

  NativeConfig cfg_;
  LauncherWindow w_;
  char path_[1024];
  uint8_t match_[ONLINE_MATCH_RECORD_SIZE];
  std::string saved_path_, bin_;
};

SDL_Event key_event(SDL_Scancode k) {
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = k;
  return e;
}

// What the user gave the launcher window while the dialog was open is
// dropped once it closes: none of it opens the dialog a second time.
TEST_F(LauncherDialog, InputQueuedDuringTheDialogIsDropped) {
  // Open until the test writes the file "go"; then cancelled.
  install("while [ ! -e \"" + bin_ + "/go\" ]; do sleep 0.02; done\nexit 1");
  ASSERT_EQ(launcher_open(&w_, &cfg_, path_, sizeof path_, match_), 0);
  ASSERT_EQ(w_.state.screen, (uint32_t)LAUNCHER_WELCOME);
  ASSERT_TRUE(launcher_step(&w_));
  launcher_draw(&w_);  // the entries' hit rectangles

  SDL_Event click;
  memset(&click, 0, sizeof click);
  click.type = SDL_MOUSEBUTTONUP;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 640;
  click.button.y = 360 + 112 + 20;  // on "SELECT ROM"
  SDL_Event pad;
  memset(&pad, 0, sizeof pad);
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  const struct {
    const char *name;
    SDL_Event event;
  } cases[] = {{"Return", key_event(SDL_SCANCODE_RETURN)}, {"a click", click}, {"controller A", pad}};

  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    unlink((bin_ + "/runs.txt").c_str());
    unlink((bin_ + "/go").c_str());
    std::thread user([&] {
      if (started(1)) {
        SDL_Event e = c.event;
        SDL_PushEvent(&e);
        usleep(50000);  // a few turns of the dialog's wait
      }
      write_file(bin_ + "/go", "", 0);
    });
    SDL_Event open = key_event(SDL_SCANCODE_RETURN);
    SDL_PushEvent(&open);
    EXPECT_TRUE(launcher_step(&w_));  // the dialog runs inside this step
    user.join();
    for (int i = 0; i < 5; i++) {
      EXPECT_TRUE(launcher_step(&w_));
      launcher_draw(&w_);
    }
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_EQ(w_.state.screen, (uint32_t)LAUNCHER_WELCOME);
    EXPECT_EQ(w_.state.selected, 0u);
  }
  EXPECT_EQ(launcher_close(&w_), LAUNCHER_QUIT);
}

// SIGTERM or SIGINT while the dialog is open ends the dialog program and
// the launcher at once, with result 0 (the program then exits with 0). Each
// case runs the launcher in a process of its own, which the signal reaches.
TEST_F(LauncherDialog, StopSignalEndsTheDialogAndTheLauncher) {
  install("exec sleep 20");
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    unlink((bin_ + "/runs.txt").c_str());
    const std::string out = bin_ + "/launcher_" + std::to_string(sig) + ".out";
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (!freopen(out.c_str(), "w", stdout)) _exit(126);
      if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) _exit(125);
      SDL_Event open = key_event(SDL_SCANCODE_RETURN);  // SELECT ROM
      SDL_PushEvent(&open);
      const int result = launcher_run(&cfg_, path_, sizeof path_, match_);
      fflush(stdout);
      _exit(result);
    }
    const bool dialog_open = started(1);
    const std::vector<int> dialog = runs();
    // The launcher, our own child, by its id.
    kill(pid, dialog_open ? sig : SIGKILL);
    ASSERT_TRUE(dialog_open) << "the dialog program did not start";
    // A generous guard against a launcher that waits for the dialog.
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited <= 2000 && !ended; waited += 10) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) usleep(10000);
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      kill(dialog[0], SIGKILL);  // the stand-in the test installed, by its id
    }
    ASSERT_TRUE(ended) << "the launcher went on waiting for the dialog";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_FALSE(plat_process_alive(dialog[0])) << "the dialog program was left running";
    EXPECT_NE(read_text(out).find("[Shutdown] Stop requested (signal " + std::to_string(sig) + ")"), std::string::npos)
        << read_text(out);
    EXPECT_EQ(runs().size(), 1u);
  }
}

}  // namespace
