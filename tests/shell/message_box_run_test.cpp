// A stop while a message box is up: a windowed run on an X server of the
// test's own (Xvfb) shows its box (a ROM that cannot be read, a netplay
// guest whose host left), the test sees the box's window on the server and
// sends SIGTERM or SIGINT. The run closes the box and ends with the stop
// line, with the exit code of the end the box was shown for, and leaves no
// box and no process of its own behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

// The window of a box titled `title` as xwininfo names it.
std::string box_window(const std::string &title) { return "\"" + title + "\": ("; }

// True once the server shows a window titled `title`; false once `pid` has
// ended without one, or 60 s on.
bool wait_for_box(const OwnXServer &x, const std::string &title, int pid) {
  for (int i = 0; i < 3000; i++) {
    if (has(x.window_list(), box_window(title))) return true;
    siginfo_t ended = {};
    if (waitid(P_PID, (id_t)pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid) return false;
    usleep(20000);
  }
  return false;
}

// True once the file `path` holds `part`; false when it has not 60 s on.
bool wait_for_text(const std::string &path, const std::string &part) {
  for (int i = 0; i < 6000; i++) {
    if (has(read_file(path), part)) return true;
    usleep(10000);
  }
  return false;
}

// The children of `pid` (while its box is up: the box's own process), as
// "pid pid ...".
std::string children_of(int pid) {
  std::string text = read_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool find_tools(std::string *xvfb) {
  std::string xwininfo;
  return find_on_path("Xvfb", xvfb) && find_on_path("xwininfo", &xwininfo);
}

// A windowed run in a fresh folder `name` on an X server of its own, with a
// ROM that cannot be read (an empty file): it shows that failure's box.
struct RomBoxRun {
  std::string folder;
  std::unique_ptr<OwnXServer> x;
  int pid = -1;
};
void start_rom_box_run(const std::string &xvfb, const char *name, RomBoxRun *run) {
  run->folder = make_test_folder(name);
  ASSERT_TRUE(write_file(run->folder + "/empty.sfc", ""));
  run->x = std::make_unique<OwnXServer>(xvfb, run->folder + "/xvfb.log");
  ASSERT_TRUE(run->x->ready()) << run->x->why_not_ready();
  run->pid = start_program(kProgram, run->folder, {"--rom", "empty.sfc", "--config", "zolt_native.cfg"},
                           {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", run->x->display()}});
  ASSERT_GT(run->pid, 0);
}

struct StopCase {
  const char *name;
  int signal;
};
const StopCase kStops[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};

// A ROM that cannot be read (an empty file): its error line, then the box;
// a stop closes the box and the run ends with that end's exit code 1.
TEST(MessageBoxStop, AStopClosesTheBoxOfARomThatCannotBeRead) {
  std::string xvfb;
  if (!find_tools(&xvfb)) GTEST_SKIP() << "no Xvfb or xwininfo";
  for (const StopCase &c : kStops) {
    SCOPED_TRACE(c.name);
    RomBoxRun run;
    ASSERT_NO_FATAL_FAILURE(start_rom_box_run(xvfb, "message_box_rom", &run));
    const std::string &folder = run.folder;
    const OwnXServer &x = *run.x;
    const int pid = run.pid;
    const bool shown = wait_for_box(x, "Brelvar", pid);
    const std::string box_processes = children_of(pid);
    if (shown) kill(pid, c.signal);
    const auto signalled = std::chrono::steady_clock::now();
    // At most 2 s from the stop to the end (the run is killed after that).
    const RunResult r = finish_program(pid, folder, 2000);
    const long ms =
        (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled)
            .count();
    const std::string after = x.window_list();
    ASSERT_TRUE(shown) << "the box never came up (X core fonts missing?)\n" << r.out << r.err;
    std::printf("[ figure ] %s: the run ended %ld ms after the stop\n", c.name, ms);
    EXPECT_NE(box_processes, "") << "the box was not shown by a process of its own";
    EXPECT_EQ(r.signal, 0) << "the run did not end within 2 s of the stop";
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_EQ(count(r.out, "[Shutdown] Stop requested (signal " + std::to_string(c.signal) + ")\n"), 1u) << r.out;
    EXPECT_EQ(count(r.err, "[ERROR] Failed to read ROM file 'empty.sfc': the file is empty\n"), 1u) << r.err;
    EXPECT_FALSE(has(after, box_window("Brelvar"))) << "the box is still up\n" << after;
    // No process of the box is left.
    for (size_t at = 0; at < box_processes.size();) {
      size_t end = box_processes.find(' ', at);
      if (end == std::string::npos) end = box_processes.size();
      const int child = std::stoi(box_processes.substr(at, end - at));
      for (int i = 0; i < 100 && kill(child, 0) == 0; i++) usleep(10000);
      EXPECT_NE(kill(child, 0), 0) << "the box's process " << child << " is still there";
      at = end + 1;
    }
  }
}

// The processes still running (zombies are not) that are in the process
// group `group` or whose parent is one of `parents`, from /proc.
std::vector<int> live_processes_of(int group, const std::vector<int> &parents) {
  std::vector<int> found;
  DIR *proc = opendir("/proc");
  if (!proc) return found;
  while (const dirent *e = readdir(proc)) {
    char *end = nullptr;
    const long pid = std::strtol(e->d_name, &end, 10);
    if (pid <= 0 || *end) continue;
    const std::string stat = read_file(std::string("/proc/") + e->d_name + "/stat");
    // "pid (name) state ppid pgrp ...": the name may hold blanks and brackets.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0, pgrp = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &ppid, &pgrp) != 3 || state == 'Z') continue;
    bool parent = false;
    for (int p : parents) parent = parent || p == ppid;
    if (pgrp == group || parent) found.push_back((int)pid);
  }
  closedir(proc);
  return found;
}

std::vector<int> pids_of(const std::string &list) {
  std::vector<int> pids;
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find(' ', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) pids.push_back(std::stoi(list.substr(at, end - at)));
    at = end + 1;
  }
  return pids;
}

std::string joined(const std::vector<int> &pids) {
  std::string text;
  for (int p : pids) text += (text.empty() ? "" : " ") + std::to_string(p);
  return text;
}

// However the run or its box child ends, no process of the box outlives
// it: killed with SIGKILL (no handler runs), the run leaves neither the box
// child nor SDL's own box process below it; the box child killed, the run
// ends the rest of its group before it goes on to its end.
TEST(MessageBoxEnd, NoProcessOfTheBoxOutlivesTheRunOrItsChild) {
  std::string xvfb;
  if (!find_tools(&xvfb)) GTEST_SKIP() << "no Xvfb or xwininfo";
  struct Case {
    const char *name;
    bool kill_run;  // else the box child
  };
  const Case cases[] = {{"the run killed", true}, {"the box child killed", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RomBoxRun run;
    ASSERT_NO_FATAL_FAILURE(start_rom_box_run(xvfb, "message_box_killed", &run));
    const std::string &folder = run.folder;
    const OwnXServer &x = *run.x;
    const int pid = run.pid;
    const bool shown = wait_for_box(x, "Brelvar", pid);
    // The box child, and what it started (SDL's box process).
    const std::vector<int> child = pids_of(children_of(pid));
    const std::vector<int> below = child.size() == 1 ? pids_of(children_of(child[0])) : std::vector<int>{};
    if (shown && child.size() == 1) kill(c.kill_run ? pid : child[0], SIGKILL);
    const RunResult r = finish_program(pid, folder, 2000);
    std::vector<int> left;
    std::string windows;
    if (child.size() == 1) {
      for (int i = 0; i < 50; i++) {
        left = live_processes_of(child[0], child);
        windows = x.window_list();
        if (left.empty() && !has(windows, box_window("Brelvar"))) break;
        usleep(20000);
      }
      // What an old build leaves is ended here, by the ids of the test's own
      // descendants.
      for (int p : left) kill(p, SIGKILL);
    }
    ASSERT_TRUE(shown) << "the box never came up (X core fonts missing?)\n" << r.out << r.err;
    ASSERT_EQ(child.size(), 1u) << "the box was not shown by one child of the run: " << joined(child);
    std::printf("[ figure ] %s: box child %d, below it '%s'\n", c.name, child[0], joined(below).c_str());
    EXPECT_EQ(left, std::vector<int>{}) << "processes of the box 1 s on: " << joined(left);
    EXPECT_FALSE(has(windows, box_window("Brelvar"))) << "the box is still up\n" << windows;
    if (c.kill_run) {
      EXPECT_EQ(r.signal, SIGKILL);
    } else {
      // The run goes on to the end the box was shown for. (Guard: so it did
      // before.)
      EXPECT_EQ(r.signal, 0) << "the run did not end within 2 s of its box child";
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      EXPECT_EQ(count(r.err, "[ERROR] Failed to read ROM file 'empty.sfc': the file is empty\n"), 1u) << r.err;
    }
  }
}

std::vector<std::string> netplay_args(const char *role, uint16_t bind, uint16_t peer) {
  return {"--rom",          kDemoRom,
          "--netplay",      role,
          "--net-bind",     "127.0.0.1:" + std::to_string(bind),
          "--net-peer",     "127.0.0.1:" + std::to_string(peer),
          "--net-delay",    "3",
          "--net-hash-log", "hash.log",
          "--script",       "pads.txt",
          "--config",       "zolt_native.cfg"};
}

// A windowed guest whose host left says so and shows "Online match ended";
// a stop closes the box and the guest ends the normal way (exit code 0).
TEST(MessageBoxStop, AStopClosesTheBoxOfANetplayEnd) {
  std::string xvfb;
  if (!find_tools(&xvfb)) GTEST_SKIP() << "no Xvfb or xwininfo";
  const std::string left = "[Netplay] The other player left the match.\n";
  for (const StopCase &c : kStops) {
    SCOPED_TRACE(c.name);
    const std::string host_dir = make_test_folder("message_box_netplay_host"),
                      guest_dir = make_test_folder("message_box_netplay_guest");
    ASSERT_TRUE(write_file(host_dir + "/pads.txt", "10 A\n"));
    ASSERT_TRUE(write_file(guest_dir + "/pads.txt", "10 B\n"));
    OwnXServer x(xvfb, guest_dir + "/xvfb.log");
    ASSERT_TRUE(x.ready()) << x.why_not_ready();
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    std::vector<std::string> ha = netplay_args("host", hp, gp);
    ha.insert(ha.begin(), {"--headless", "0"});
    std::vector<std::string> ga = netplay_args("guest", gp, hp);
    ga.insert(ga.begin(), "--no-launcher");
    const int host = start_program(kProgram, host_dir, ha);
    const int guest = start_program(kProgram, guest_dir, ga, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", x.display()}});
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    // Both play: the guest has run frames on the host's battery RAM; then
    // the host leaves, and the guest's box comes up.
    const bool playing = wait_for_text(host_dir + "/.stdout", "[Netplay] Connected to the guest") &&
                         wait_for_text(guest_dir + "/hash.log", "\n");
    kill(host, SIGTERM);
    const RunResult h = finish_program(host, host_dir, 60000);
    const bool told = playing && wait_for_text(guest_dir + "/.stderr", left);
    const bool shown = told && wait_for_box(x, "Online match ended", guest);
    if (shown) kill(guest, c.signal);
    const RunResult g = finish_program(guest, guest_dir, shown ? 2000 : 0);
    const std::string after = x.window_list();
    ASSERT_TRUE(playing) << h.out << h.err << g.out << g.err;
    ASSERT_TRUE(told) << g.out << g.err;
    ASSERT_TRUE(shown) << "the box never came up (X core fonts missing?)\n" << g.out << g.err;
    EXPECT_EQ(g.signal, 0) << "the guest did not end within 2 s of the stop";
    EXPECT_EQ(g.exit_code, 0) << g.out << g.err;
    EXPECT_EQ(count(g.out, "[Shutdown] Stop requested (signal " + std::to_string(c.signal) + ")\n"), 1u) << g.out;
    EXPECT_EQ(count(g.err, left), 1u) << g.err;
    EXPECT_TRUE(has(g.out, "[Shutdown] Clean exit complete.")) << g.out;
    EXPECT_FALSE(has(after, box_window("Online match ended"))) << "the box is still up\n" << after;
  }
}

// A box child that a signal ends while its box is up (sent to it by its
// id): the run says how its box ended, with the signal the child got, and
// goes on to the end the box was shown for.
static void end_the_box_child_by(const std::string &xvfb, int sig) {
  SCOPED_TRACE(sig);
  const std::string folder = make_test_folder("message_box_crashed");
  ASSERT_TRUE(write_file(folder + "/empty.sfc", ""));
  OwnXServer x(xvfb, folder + "/xvfb.log");
  ASSERT_TRUE(x.ready()) << x.why_not_ready();
  const std::vector<std::pair<std::string, std::string>> on_x = {{"SDL_VIDEODRIVER", "x11"},
                                                                 {"DISPLAY", x.display()}};
  const int pid = start_program(kProgram, folder, {"--rom", "empty.sfc", "--config", "zolt_native.cfg"}, on_x);
  ASSERT_GT(pid, 0);
  const bool up = wait_for_box(x, "Brelvar", pid);
  const std::vector<int> child = pids_of(children_of(pid));
  if (up && child.size() == 1) kill(child[0], sig);  // our own descendant, by its id
  const RunResult r = finish_program(pid, folder, 60000);
  ASSERT_TRUE(up) << "the box never came up (X core fonts missing?)\n" << r.out << r.err;
  ASSERT_EQ(child.size(), 1u) << "the box was not shown by one child of the run: " << joined(child);
  EXPECT_EQ(r.signal, 0) << "the run did not end after its box child";
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_EQ(
      count(r.out, "[Shutdown] The message box ended by signal " + std::to_string(sig) + " before it was closed\n"),
      1u)
      << r.out;
  EXPECT_FALSE(has(r.err, "[CRASH]")) << r.err;
  EXPECT_FALSE(has(r.out, "Stop requested")) << "a signal to the box child is no stop of the run\n" << r.out;
  EXPECT_EQ(count(r.err, "[ERROR] Failed to read ROM file 'empty.sfc': the file is empty\n"), 1u) << r.err;
}

// A crash signal: the child ends by it with no crash line of its own, the
// run's.
TEST(MessageBoxEnd, ABoxChildThatCrashesIsNamedByItsSignal) {
  std::string xvfb;
  if (!find_tools(&xvfb)) GTEST_SKIP() << "no Xvfb or xwininfo";
  for (const int sig : {SIGSEGV, SIGABRT}) end_the_box_child_by(xvfb, sig);
}

// A stop signal sent to the box child alone: the child takes its group
// with it and ends by that signal, not by the kill that ended the rest.
TEST(MessageBoxEnd, ABoxChildStoppedFromOutsideIsNamedByItsSignal) {
  std::string xvfb;
  if (!find_tools(&xvfb)) GTEST_SKIP() << "no Xvfb or xwininfo";
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) end_the_box_child_by(xvfb, sig);
}

}  // namespace
