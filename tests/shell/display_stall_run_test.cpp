// A display server that takes the run's connection and never answers, or
// that stops answering while the run plays (SIGSTOP to the server): its
// client waits in a read no signal ends. The look for a display gives up
// after 5 s, and a stop (or a shutdown under way) is held by a call into
// the server for at most 2 s: the run then ends as the stop would have,
// battery RAM and settings saved, without closing its window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const std::string kStopLine = "[Shutdown] Stop requested (signal ";
const std::string kTakenOver = "[Video] The display server has not answered for 2 s";
constexpr size_t kBatteryBytes = 2048;

struct StopCase {
  const char *name;
  int signal;
};
const StopCase kStops[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

// A battery image of the counter cartridge that says `boots` boots.
std::string counter_image(int boots) {
  std::string s(kBatteryBytes, '\0');
  s[0] = (char)(boots & 0xFF);
  s[1] = (char)(boots >> 8);
  s[2] = 40;
  return s;
}

// The boot count of the battery file at `path`; -1 without a whole image.
int boots_in(const std::string &path) {
  if (!std::filesystem::exists(path)) return -1;
  const std::string s = read_file(path);
  if (s.size() != kBatteryBytes) return -1;
  return (uint8_t)s[0] | (uint8_t)s[1] << 8;
}

// A folder with the counter cartridge and a battery save that says 2 boots.
std::string counter_folder(const std::string &name) {
  const std::string folder = make_test_folder(name);
  const std::vector<uint8_t> rom = battery_counter_cart();
  write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  std::filesystem::create_directories(folder + "/saves");
  write_file(folder + "/saves/save.srm", counter_image(2));
  return folder;
}

// Whether the process `pid` (a child of ours) has ended; it is not reaped.
bool has_ended(int pid) {
  siginfo_t ended = {};
  return waitid(P_PID, (id_t)pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid;
}

// True once the file `path` holds `part`; false once `pid` has ended
// without it, or 60 s on.
bool wait_for_text(const std::string &path, const std::string &part, int pid) {
  for (int i = 0; i < 6000; i++) {
    if (has(read_file(path), part)) return true;
    if (has_ended(pid)) return has(read_file(path), part);
    usleep(10000);
  }
  return false;
}

// A display of the test's own that takes connections and never answers:
// an X server's TCP port (6000 + the display number) on 127.0.0.1, or its
// abstract socket (what a client of ":N" tries first).
class SilentDisplay {
 public:
  enum Kind { kTcp, kAbstract };
  explicit SilentDisplay(Kind kind) {
    for (int first = 600; first < 1600 && fd_ < 0; first += 100) {
      const int n = free_display_number(first);
      if (!n) continue;
      const int fd = socket(kind == kTcp ? AF_INET : AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return;
      int bound = -1;
      if (kind == kTcp) {
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons((uint16_t)(6000 + n));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound = bind(fd, (const sockaddr *)&a, sizeof a);
      } else {
        sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
        memcpy(a.sun_path + 1, name.data(), name.size());  // a null byte first: the abstract name
        bound = bind(fd, (const sockaddr *)&a, (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + name.size()));
      }
      if (bound != 0 || listen(fd, 8) != 0) {
        close(fd);
        continue;
      }
      fd_ = fd;
      display_ = (kind == kTcp ? "127.0.0.1:" : ":") + std::to_string(n);
    }
  }
  ~SilentDisplay() {
    for (int fd : clients_) close(fd);
    if (fd_ >= 0) close(fd_);
  }
  SilentDisplay(const SilentDisplay &) = delete;
  SilentDisplay &operator=(const SilentDisplay &) = delete;
  bool ready() const { return fd_ >= 0; }
  const std::string &display() const { return display_; }
  // True once a client has connected (it is then held, never answered);
  // false when none has within `timeout_ms`.
  bool wait_for_client(int timeout_ms) {
    pollfd p = {fd_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return false;
    clients_.push_back(c);
    return true;
  }

 private:
  int fd_ = -1;
  std::string display_;
  std::vector<int> clients_;
};

// The process id of the test's X server: never 0 or less, which kill()
// would take for the whole process group (the test and ctest with it).
pid_t server_pid(const OwnXServer &x) {
  const pid_t pid = x.pid();
  EXPECT_GT(pid, 0) << "the X server of " << x.display() << " has no process id";
  return pid > 0 ? pid : 0;
}

// Holds the X server stopped from `stop()` on, and lets it go on when it
// goes (before the server's own end, which waits for it).
class StoppedServer {
 public:
  explicit StoppedServer(pid_t pid) : pid_(pid) {}
  ~StoppedServer() { go_on(); }
  StoppedServer(const StoppedServer &) = delete;
  StoppedServer &operator=(const StoppedServer &) = delete;
  void stop() {
    if (pid_ > 0) stopped_ = kill(pid_, SIGSTOP) == 0;
  }
  void go_on() {
    if (stopped_) kill(pid_, SIGCONT);
    stopped_ = false;
  }
  // Whether the process is stopped now (its state in /proc).
  bool is_stopped() const {
    const std::string stat = read_file("/proc/" + std::to_string(pid_) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
  }

 private:
  pid_t pid_;
  bool stopped_ = false;
};

int ms_since(std::chrono::steady_clock::time_point t) {
  return (int)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

// The test's servers never reset when their last client leaves (the
// window list's look can be that client, before the run has connected).
const std::vector<std::string> kNoReset = {"-noreset"};

const std::vector<std::string> kWindowRun = {"--no-launcher", "--rom", "count.sfc", "--config", "zolt_native.cfg"};

}  // namespace

// The look for a display meets a listener that never answers: without a
// stop the run ends with the no-display line and the time it waited; a stop
// ends it with the stop line, exit code 0 and nothing saved (the game has
// not booted).
TEST(DisplayStall, ADisplayThatNeverAnswersHoldsTheLookForItNoLonger) {
  struct Case {
    const char *name;
    SilentDisplay::Kind kind;
    int signal;  // 0: none
  };
  const Case cases[] = {
      {"TCP, no stop", SilentDisplay::kTcp, 0},
      {"TCP, SIGINT", SilentDisplay::kTcp, SIGINT},
      {"TCP, SIGTERM", SilentDisplay::kTcp, SIGTERM},
      {"TCP, SIGHUP", SilentDisplay::kTcp, SIGHUP},
      {"abstract socket, no stop", SilentDisplay::kAbstract, 0},
      {"abstract socket, SIGINT", SilentDisplay::kAbstract, SIGINT},
      {"abstract socket, SIGTERM", SilentDisplay::kAbstract, SIGTERM},
      {"abstract socket, SIGHUP", SilentDisplay::kAbstract, SIGHUP},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = counter_folder("display_never_answers");
    const std::string before = read_file(folder + "/saves/save.srm");
    SilentDisplay d(c.kind);
    ASSERT_TRUE(d.ready()) << "no display number whose socket this test could listen on";
    const int pid = start_program(kProgram, folder, kWindowRun, {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", d.display()}});
    ASSERT_GT(pid, 0);
    const bool reached = d.wait_for_client(30000);
    if (reached && c.signal) kill(pid, c.signal);
    // Bounds from the connection on: 6 s for the look's 5, 3 s for a stop.
    const RunResult r = finish_program(pid, folder, !reached ? 0 : c.signal ? 3000 : 6000);
    ASSERT_TRUE(reached) << "the run never connected to '" << d.display() << "'\n" << r.out << r.err;
    EXPECT_EQ(r.signal, 0) << "the run did not end within the bound\n" << r.out << r.err;
    if (c.signal) {
      EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
      EXPECT_EQ(count(r.out, kStopLine + std::to_string(c.signal) + ")\n"), 1u) << r.out;
      EXPECT_FALSE(has(r.err, "[ERROR]")) << r.err;
    } else {
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      EXPECT_EQ(count(r.err, "[ERROR] No display answered at DISPLAY '" + d.display() +
                                 "' within 5 s (WAYLAND_DISPLAY is not set): run with --headless to play "
                                 "without a window.\n"),
                1u)
          << r.err;
      EXPECT_FALSE(has(r.out, kStopLine)) << r.out;
    }
    // Nothing booted, nothing saved.
    EXPECT_EQ(read_file(folder + "/saves/save.srm"), before);
    EXPECT_FALSE(std::filesystem::exists(folder + "/zolt_native.cfg"));
  }
}

// The server stopped while a windowed run of a battery cartridge plays,
// then a stop signal: the run ends within 3 s as the stop would have ended
// it, its battery RAM saved as the last frame left it (one boot above the
// save it started from) and its settings written.
TEST(DisplayStall, AStopIsTakenWhileTheDisplayServerIsStopped) {
  std::string xvfb;
  if (!find_on_path("Xvfb", &xvfb)) GTEST_SKIP() << "no Xvfb";
  for (const StopCase &c : kStops) {
    SCOPED_TRACE(c.name);
    const std::string folder = counter_folder("display_server_stopped");
    OwnXServer x(xvfb, folder + "/xvfb.log", kNoReset);
    ASSERT_TRUE(x.ready()) << read_file(folder + "/xvfb.log");
    StoppedServer server(server_pid(x));
    const int pid = start_program(kProgram, folder, kWindowRun, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}});
    ASSERT_GT(pid, 0);
    const bool playing = wait_for_text(folder + "/.stdout", "[Frame 60]", pid);
    if (playing) {
      server.stop();
      usleep(200000);  // the run's next call into the server waits from here
      kill(pid, c.signal);
    }
    const RunResult r = finish_program(pid, folder, playing ? 3000 : 0);
    server.go_on();
    ASSERT_TRUE(playing) << r.out << r.err;
    EXPECT_EQ(r.signal, 0) << "the run did not end within 3 s of the stop\n" << r.out << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(count(r.out, kStopLine + std::to_string(c.signal) + ")\n"), 1u) << r.out;
    // It was held in the server, and taken from there.
    EXPECT_TRUE(has(r.err, kTakenOver)) << r.err;
    EXPECT_EQ(boots_in(folder + "/saves/save.srm"), 3) << r.out << r.err;
    EXPECT_TRUE(std::filesystem::exists(folder + "/zolt_native.cfg"));
    EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
  }
}

// The same for a windowed netplay guest: the headless host hears its
// goodbye within 3 s of the guest's stop.
TEST(DisplayStall, AStoppedServerHoldsANetplayGuestsGoodbyeNoLonger) {
  std::string xvfb;
  if (!find_on_path("Xvfb", &xvfb)) GTEST_SKIP() << "no Xvfb";
  for (const StopCase &c : kStops) {
    SCOPED_TRACE(c.name);
    const std::string host_dir = counter_folder("display_stopped_netplay_host"),
                      guest_dir = counter_folder("display_stopped_netplay_guest");
    OwnXServer x(xvfb, guest_dir + "/xvfb.log", kNoReset);
    ASSERT_TRUE(x.ready()) << read_file(guest_dir + "/xvfb.log");
    StoppedServer server(server_pid(x));
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    auto netplay = [](std::vector<std::string> a, const char *role, uint16_t bind, uint16_t peer) {
      a.insert(a.end(), {"--netplay", role, "--net-bind", "127.0.0.1:" + std::to_string(bind), "--net-peer",
                         "127.0.0.1:" + std::to_string(peer), "--net-hash-log", "hash.log"});
      return a;
    };
    const int host = start_program(
        kProgram, host_dir,
        netplay({"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", "0"}, "host", hp, gp));
    const int guest = start_program(kProgram, guest_dir, netplay(kWindowRun, "guest", gp, hp),
                                    {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}});
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    // Both play: the guest has run a second of frames.
    const bool playing = wait_for_text(guest_dir + "/.stdout", "[Frame 60]", guest);
    auto stopped = std::chrono::steady_clock::now();
    if (playing) {
      server.stop();
      usleep(200000);
      stopped = std::chrono::steady_clock::now();
      kill(guest, c.signal);
    }
    const RunResult g = finish_program(guest, guest_dir, playing ? 3000 : 0);
    const RunResult h = finish_program(host, host_dir, playing ? std::max(100, 3000 - ms_since(stopped)) : 0);
    server.go_on();
    ASSERT_TRUE(playing) << g.out << g.err << h.out << h.err;
    EXPECT_EQ(g.signal, 0) << "the guest did not end within 3 s of its stop\n" << g.out << g.err;
    EXPECT_EQ(g.exit_code, 0) << g.out << g.err;
    EXPECT_EQ(count(g.out, kStopLine + std::to_string(c.signal) + ")\n"), 1u) << g.out;
    EXPECT_TRUE(has(g.err, kTakenOver)) << g.err;
    EXPECT_TRUE(has(g.out, "[Shutdown] Clean exit complete.")) << g.out;
    EXPECT_EQ(h.signal, 0) << "the host did not end within 3 s of the guest's stop\n" << h.out << h.err;
    EXPECT_TRUE(has(h.err, "The other player left the match.")) << h.err;
  }
}

// The server stops once the shutdown has begun (at the window's close): the
// run ends within 3 s with its closing line, its saves made.
TEST(DisplayStall, AServerStoppedDuringTheShutdownHoldsItNoLonger) {
  std::string xvfb;
  if (!find_on_path("Xvfb", &xvfb)) GTEST_SKIP() << "no Xvfb";
  const std::string folder = counter_folder("display_stopped_at_close");
  OwnXServer x(xvfb, folder + "/xvfb.log", kNoReset);
  ASSERT_TRUE(x.ready()) << read_file(folder + "/xvfb.log");
  const pid_t xpid = server_pid(x);
  ASSERT_GT(xpid, 0);
  StoppedServer server(xpid);
  std::vector<std::string> args = kWindowRun;
  args.insert(args.end(), {"--frames", "90"});
  std::vector<std::pair<std::string, std::string>> env = preloaded_env(BRELVAR_DISPLAY_SERVER_STOPPED_AT_CLOSE);
  env.insert(env.end(),
             {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}, {"STOPPED_SERVER_PID", std::to_string(xpid)}});
  const int pid = start_program(kProgram, folder, args, env);
  ASSERT_GT(pid, 0);
  const bool ending = wait_for_text(folder + "/.stdout", "[Shutdown] Executed 90 frames total.", pid);
  const RunResult r = finish_program(pid, folder, ending ? 3000 : 0);
  // The window's close stopped the server (and the shim's stop is this
  // test's to undo).
  const bool was_stopped = server.is_stopped();
  kill(xpid, SIGCONT);
  ASSERT_TRUE(ending) << r.out << r.err;
  ASSERT_TRUE(was_stopped) << "the server was not stopped at the window's close";
  EXPECT_EQ(r.signal, 0) << "the run did not end within 3 s of its shutdown\n" << r.out << r.err;
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.err, kTakenOver)) << r.err;
  EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.")) << r.out;
  EXPECT_EQ(boots_in(folder + "/saves/save.srm"), 3);
  EXPECT_TRUE(std::filesystem::exists(folder + "/zolt_native.cfg"));
}

// The launcher's window open, its server stopped, then a stop: the launcher
// ends as a stop ends it, its settings saved, exit code 0.
TEST(DisplayStall, AStopIsTakenFromALauncherWhoseServerIsStopped) {
  std::string xvfb, xwininfo;
  if (!find_on_path("Xvfb", &xvfb) || !find_on_path("xwininfo", &xwininfo)) GTEST_SKIP() << "no Xvfb or xwininfo";
  const std::string folder = make_test_folder("display_stopped_launcher");
  OwnXServer x(xvfb, folder + "/xvfb.log", kNoReset);
  ASSERT_TRUE(x.ready()) << read_file(folder + "/xvfb.log");
  StoppedServer server(server_pid(x));
  const int pid = start_program(kProgram, folder, {"--config", "zolt_native.cfg"},
                                {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}});
  ASSERT_GT(pid, 0);
  bool shown = false;
  for (int i = 0; i < 3000 && !shown && !has_ended(pid); i++) {
    shown = has(x.window_list(), "\"Brelvar\": (");
    if (!shown) usleep(20000);
  }
  if (shown) {
    server.stop();
    usleep(200000);
    kill(pid, SIGTERM);
  }
  const RunResult r = finish_program(pid, folder, shown ? 3000 : 0);
  server.go_on();
  ASSERT_TRUE(shown) << "the launcher's window never came up\n" << r.out << r.err;
  EXPECT_EQ(r.signal, 0) << "the launcher did not end within 3 s of the stop\n" << r.out << r.err;
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(count(r.out, kStopLine + std::to_string(SIGTERM) + ")\n"), 1u) << r.out;
  // The launcher's end may ask the stopped server for nothing (Xlib writes
  // the window's close without waiting for an answer): the watch's line
  // comes only where one of its calls waited, and the end is the same.
  EXPECT_TRUE(std::filesystem::exists(folder + "/zolt_native.cfg"));
}

// The launcher's server stops as the display probe's hold on it is let go
// (the launcher then opens a video of its own), then a stop: the launcher
// ends as a stop ends it, its settings saved, exit code 0.
TEST(DisplayStall, AStopIsTakenFromALauncherWhoseServerStopsAsTheProbeLetsItGo) {
  std::string xvfb;
  if (!find_on_path("Xvfb", &xvfb)) GTEST_SKIP() << "no Xvfb";
  const std::string folder = make_test_folder("display_stopped_probe_release");
  OwnXServer x(xvfb, folder + "/xvfb.log", kNoReset);
  ASSERT_TRUE(x.ready()) << read_file(folder + "/xvfb.log");
  const pid_t xpid = server_pid(x);
  ASSERT_GT(xpid, 0);
  StoppedServer server(xpid);
  std::vector<std::pair<std::string, std::string>> env = preloaded_env(BRELVAR_DISPLAY_SERVER_STOPPED_AT_CLOSE);
  env.insert(env.end(), {{"SDL_VIDEODRIVER", "x11"},
                         {"DISPLAY", x.display()},
                         {"STOPPED_SERVER_PID", std::to_string(xpid)},
                         {"STOPPED_AT_VIDEO_QUIT", "1"}});
  const int pid = start_program(kProgram, folder, {"--config", "zolt_native.cfg"}, env);
  ASSERT_GT(pid, 0);
  bool stopped = false;
  for (int i = 0; i < 3000 && !stopped && !has_ended(pid); i++) {
    stopped = server.is_stopped();
    if (!stopped) usleep(20000);
  }
  if (stopped) {
    usleep(200000);
    kill(pid, SIGTERM);
  }
  const RunResult r = finish_program(pid, folder, stopped ? 3000 : 0);
  // The shim's stop is this test's to undo.
  kill(xpid, SIGCONT);
  ASSERT_TRUE(stopped) << "the server was not stopped as the probe let it go\n" << r.out << r.err;
  EXPECT_EQ(r.signal, 0) << "the launcher did not end within 3 s of the stop\n" << r.out << r.err;
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(count(r.out, kStopLine + std::to_string(SIGTERM) + ")\n"), 1u) << r.out;
  EXPECT_TRUE(has(r.err, kTakenOver)) << r.err;
  EXPECT_TRUE(std::filesystem::exists(folder + "/zolt_native.cfg"));
}
