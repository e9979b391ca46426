// Battery RAM across runs of the whole program: a cartridge that counts its
// boots and frames in battery RAM (readings/battery_cart.s) finds the
// previous counts at every start, because the program reads saves/save.srm
// before the first frame and writes it back once at every end of a run that
// booted (a normal end or a fatal error); a killed run leaves the file of
// the run before it whole.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/lockstep/rnet_packet.h"
#include "net/lockstep/rnet_session.h"
#include "port/mods/json_reader.h"
#include "tests/shell/process.h"
#include "tests/support/cart_builder.h"
#include "tests/support/mqtt_broker.h"
#include "tests/support/settings_text.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"

namespace {

constexpr uint32_t kBatteryBytes = 2048;

struct Counter {
  std::string folder;
  explicit Counter(const std::string &name) : folder(make_test_folder(name)) {
    const std::vector<uint8_t> rom = battery_counter_cart();
    write_file(folder + "/count.sfc", std::string(rom.begin(), rom.end()));
  }
  std::vector<std::string> args(int frames) const {
    return {"--rom", "count.sfc", "--config", "zolt_native.cfg", "--headless", std::to_string(frames)};
  }
  RunResult run(int frames = 30) { return run_brelvar(folder, args(frames)); }
  // The boot count a battery file holds, -1 without the file, -2 when it is
  // not one whole battery image.
  int count(const char *name) const { return word(name, 0); }
  // The frames all runs together have played on it (the same -1 and -2).
  int frames(const char *name) const { return word(name, 2); }
  int word(const char *name, size_t at) const {
    const std::string path = folder + "/saves/" + name;
    if (!std::filesystem::exists(path)) return -1;
    const std::string s = read_file(path);
    if (s.size() != kBatteryBytes) return -2;
    return (uint8_t)s[at] | (uint8_t)s[at + 1] << 8;
  }
};

// Everything `fd` gives until its writers have all closed it, at most
// `timeout_ms`; `*ended` says whether it was closed by then.
std::string read_to_end(int fd, int timeout_ms, bool *ended) {
  std::string got;
  char buf[4096];
  *ended = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!*ended && std::chrono::steady_clock::now() < until) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, (size_t)n);
    else if (n == 0 || errno != EINTR) *ended = true;
  }
  return got;
}

// The files in `folder` whose names end in ".tmp".
std::vector<std::string> temporaries(const std::string &folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto &e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) found.push_back(name);
  }
  return found;
}

// Runs the program bound by file permissions as any user is: under root
// the run drops the two capabilities that let root pass them.
RunResult run_bound_by_permissions(const std::string &folder, const std::vector<std::string> &args) {
  if (geteuid() != 0) return run_brelvar(folder, args);
  std::vector<std::string> a = {"--bounding-set", "-dac_override,-dac_read_search", "--",
                                std::string(BRELVAR_BINARY_DIR) + "/brelvar"};
  a.insert(a.end(), args.begin(), args.end());
  return run_program("/usr/bin/setpriv", folder, a);
}

// Plays one headless netplay match of two counters over loopback, each
// side with its frame limit (the first to reach it leaves), and waits for
// both to end.
void play_match(const Counter &host, int host_frames, const Counter &guest, int guest_frames, RunResult *hr,
                RunResult *gr) {
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  auto args = [](const Counter &c, const char *role, int frames, uint16_t bind, uint16_t peer) {
    std::vector<std::string> a = c.args(frames);
    a.insert(a.end(), {"--netplay", role, "--net-bind", "127.0.0.1:" + std::to_string(bind), "--net-peer",
                       "127.0.0.1:" + std::to_string(peer), "--net-hash-log", "hash.log"});
    return a;
  };
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  const int h = start_program(program, host.folder, args(host, "host", host_frames, hp, gp));
  const int g = start_program(program, guest.folder, args(guest, "guest", guest_frames, gp, hp));
  EXPECT_GT(h, 0);
  EXPECT_GT(g, 0);
  *gr = finish_program(g, guest.folder, 60000);
  *hr = finish_program(h, host.folder, 60000);
}

// The frames a netplay side played: one line of its hash log each.
int hash_lines(const Counter &c) {
  const std::string log = read_file(c.folder + "/hash.log");
  return (int)std::count(log.begin(), log.end(), '\n');
}

}  // namespace

TEST(BatteryRun, EachRunFindsTheCountTheRunBeforeLeft) {
  Counter c("battery_runs");
  for (int run = 1; run <= 3; run++) {
    SCOPED_TRACE(run);
    const RunResult r = c.run();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.count("save.srm"), run);
    // The file the save replaced is the one backup generation.
    EXPECT_EQ(c.count("save.srm.bak"), run == 1 ? -1 : run - 1);
  }
}

TEST(BatteryRun, StopSignalsSaveAndAKilledRunLeavesThePreviousFile) {
  struct Case {
    const char *what;
    int sig;
    int main, backup;  // counts after the signalled run (the first run left 1)
  } cases[] = {
      {"SIGTERM ends normally and saves", SIGTERM, 2, 1},
      {"SIGINT ends normally and saves", SIGINT, 2, 1},
      {"SIGHUP ends normally and saves", SIGHUP, 2, 1},
      {"SIGKILL leaves the first run's file", SIGKILL, 1, -1},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_signal");
    ASSERT_EQ(c.run().exit_code, 0);
    ASSERT_EQ(c.count("save.srm"), 1);
    // A run without a frame limit, stopped once it has run a second of frames.
    const RunResult r = run_brelvar_signalled(c.folder, c.args(0), "[Frame 60]", t.sig);
    EXPECT_NE(r.out.find("[Frame 60]"), std::string::npos) << r.out;
    EXPECT_EQ(r.exit_code, t.sig == SIGKILL ? -1 : 0) << r.err;
    EXPECT_EQ(c.count("save.srm"), t.main);
    EXPECT_EQ(c.count("save.srm.bak"), t.backup);
  }
}

// Standard output and standard error on one pipe (as with `2>&1 |`), read
// three ways. A reader that goes away or stops reading neither ends the run
// (the write fails instead of raising SIGPIPE) nor holds it once a stop
// signal has come, and the battery RAM is saved as at any end; a reader that
// is only slow still gets every line.
TEST(BatteryRun, AClosedFullOrSlowOutputNeitherEndsNorHoldsTheRun) {
  enum Reader { kClosesAfterTwoLines, kNeverReads, kReadsSlowly };
  struct Case {
    const char *what;
    Reader reader;
    int frames;  // the run's frame limit (0: until stopped)
  } cases[] = {
      {"a reader that closes after two lines (| head -2)", kClosesAfterTwoLines, 3000},
      {"a reader that never reads, then SIGTERM", kNeverReads, 0},
      {"a slow reader that reads to the end", kReadsSlowly, 3000},
  };
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_pipe");
    int p[2];
    ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
    // Two pages, so that a few lines fill it.
    ASSERT_EQ(fcntl(p[1], F_SETPIPE_SZ, 8192), 8192);
    const int pid = start_program_on(p[1], program, c.folder, c.args(t.frames));
    close(p[1]);
    ASSERT_GT(pid, 0);
    std::string got;
    char buf[64];
    RunResult r;
    if (t.reader == kClosesAfterTwoLines) {
      while (std::count(got.begin(), got.end(), '\n') < 2) {
        const ssize_t n = read(p[0], buf, 1);
        if (n <= 0) break;
        got.append(buf, (size_t)n);
      }
      close(p[0]);
      r = finish_program(pid, c.folder, 60000);
    } else if (t.reader == kNeverReads) {
      // Until the pipe is full (and at least 3 s), then the stop.
      int queued = 0;
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0;
           i < 3000 && (queued <= 4096 || std::chrono::steady_clock::now() - start < std::chrono::seconds(3)); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ioctl(p[0], FIONREAD, &queued);
      }
      EXPECT_GT(queued, 4096) << "the pipe never filled";
      kill(pid, SIGTERM);  // our own child, by its id
      r = finish_program(pid, c.folder, 2000);
      close(p[0]);
    } else {
      for (;;) {
        const ssize_t n = read(p[0], buf, 16);
        if (n <= 0) break;
        got.append(buf, (size_t)n);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
      close(p[0]);
      r = finish_program(pid, c.folder, 60000);
    }
    EXPECT_EQ(r.exit_code, 0) << "ended by signal " << r.signal;
    EXPECT_EQ(c.count("save.srm"), 1);
    if (t.frames > 0) {
      EXPECT_EQ(c.frames("save.srm"), t.frames);
    } else {
      EXPECT_GT(c.frames("save.srm"), 0);
    }
    if (t.reader == kReadsSlowly) {
      // Every frame line in order, and the last line of the shutdown.
      size_t at = 0;
      for (int frame = 60; frame <= t.frames; frame += 60) {
        at = got.find("[Frame " + std::to_string(frame) + "] ", at);
        ASSERT_NE(at, std::string::npos) << frame;
      }
      EXPECT_GT(got.size(), 4096u);
      EXPECT_TRUE(has(got, "[Save] Battery RAM saved to saves/save.srm\n")) << got;
      EXPECT_EQ(got.substr(got.size() - 32), "[Shutdown] Clean exit complete.\n");
    }
  }
}

namespace {

// The keys of a graphics report and its frame count; false when the text is
// not one JSON object with nothing after it.
bool parse_report(const std::string &text, int *keys, int32_t *frames) {
  struct Seen {
    int keys = 0;
    int32_t frames = -1;
  } seen;
  JsonCursor cur;
  json_cursor_init(&cur, text.c_str());
  const bool read = json_read_object(
      &cur,
      [](JsonCursor *c, const char *key, void *record) {
        Seen *s = static_cast<Seen *>(record);
        s->keys++;
        if (strcmp(key, "simulation_frames") == 0) return json_read_int(c, &s->frames);
        return json_skip_value(c);
      },
      &seen);
  json_skip_blanks(&cur);
  *keys = seen.keys;
  *frames = seen.frames;
  return read && !cur.error && *cur.cursor == '\0';
}

// What /proc says our child `pid` has at descriptor `fd`: the file it names
// and its access mode (O_RDONLY, O_WRONLY or O_RDWR; -1 when it is closed).
struct Descriptor {
  std::string path;
  int mode = -1;
};
Descriptor descriptor_of(int pid, int fd) {
  Descriptor d;
  const std::string at = "/proc/" + std::to_string(pid);
  char link[4096];
  const ssize_t n = readlink((at + "/fd/" + std::to_string(fd)).c_str(), link, sizeof link);
  if (n <= 0) return d;
  d.path.assign(link, (size_t)n);
  const std::string info = read_file(at + "/fdinfo/" + std::to_string(fd));
  const size_t flags = info.find("flags:");
  if (flags != std::string::npos) d.mode = (int)(strtol(info.c_str() + flags + 6, nullptr, 8) & O_ACCMODE);
  return d;
}

}  // namespace

// Started with standard input, output and error closed (`<&- >&- 2>&-`), a
// run writes its files as a run with them open does: the closed ones stand
// on /dev/null from the first, so none of the program's own files and no
// socket takes their numbers (a picture taken for standard error's file, log
// lines in a save's temporary).
TEST(BatteryRun, ClosedStandardStreamsChangeNoFileTheRunWrites) {
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  Counter open_run("battery_streams_open"), closed("battery_streams_closed");
  std::vector<std::string> args = open_run.args(300);
  args.insert(args.end(), {"--screenshot", "shot.bmp", "--graphics-report", "gr.json"});
  const RunResult reference = run_brelvar(open_run.folder, args);
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  const RunResult r = finish_program(start_program_closed(program, closed.folder, args), closed.folder, 60000);
  EXPECT_EQ(r.exit_code, 0) << "ended by signal " << r.signal;
  Bmp shot;
  EXPECT_TRUE(read_bmp(closed.folder + "/shot.bmp", &shot)) << "no whole picture";
  EXPECT_TRUE(read_file(closed.folder + "/shot.bmp") == read_file(open_run.folder + "/shot.bmp"));
  const std::string report = read_file(closed.folder + "/gr.json");
  int keys = 0;
  int32_t frames = 0;
  EXPECT_TRUE(parse_report(report, &keys, &frames)) << report;
  EXPECT_EQ(keys, 12) << report;
  EXPECT_EQ(frames, 300) << report;
  EXPECT_EQ(report, read_file(open_run.folder + "/gr.json"));
  EXPECT_EQ(closed.count("save.srm"), 1);
  EXPECT_EQ(closed.frames("save.srm"), 300);
  EXPECT_EQ(read_file(closed.folder + "/zolt_native.cfg"), read_file(open_run.folder + "/zolt_native.cfg"));
}

// While such a run plays, its descriptors 0, 1 and 2 are /dev/null, open
// for reading, writing and writing.
TEST(BatteryRun, WhileARunStartedWithoutStandardStreamsPlaysTheyAreDevNull) {
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  Counter c("battery_streams_running");
  const int pid = start_program_closed(program, c.folder, c.args(0));
  ASSERT_GT(pid, 0);
  // Standard output goes nowhere: the snapshot a headless run takes at
  // frame 120 says that the game plays (waited for at most 30 s).
  bool playing = false;
  for (int i = 0; i < 3000 && !playing; i++) {
    playing = std::filesystem::exists(c.folder + "/test_step_0120.bmp");
    if (!playing) usleep(10000);
  }
  Descriptor seen[3];
  for (int fd = 0; fd < 3; fd++) seen[fd] = descriptor_of(pid, fd);
  kill(pid, SIGTERM);  // our own child, by its id
  const RunResult r = finish_program(pid, c.folder, 30000);
  ASSERT_TRUE(playing) << "the game never played 120 frames";
  const int modes[3] = {O_RDONLY, O_WRONLY, O_WRONLY};
  for (int fd = 0; fd < 3; fd++) {
    SCOPED_TRACE(fd);
    EXPECT_EQ(seen[fd].path, "/dev/null");
    EXPECT_EQ(seen[fd].mode, modes[fd]);
  }
  EXPECT_EQ(r.exit_code, 0) << "ended by signal " << r.signal;
  EXPECT_GE(c.frames("save.srm"), 120);
}

// A stop signal at any moment of start-up ends the run at once with exit
// code 0: before the game has booted, at the end of the start-up step it
// came in, with nothing saved (nothing was played); after, at the next frame
// with the normal shutdown and its save. Only a signal that comes before the
// program has its handler (before it has printed anything) ends it by the
// signal's default action.
enum StartUpStop { kBeforeTheHandler, kBeforeTheBoot, kAfterTheBoot, kWrongEnd };

StartUpStop stop_start_up_after(std::chrono::microseconds delay) {
  SCOPED_TRACE(std::to_string(delay.count()) + " us after the start");
  Counter c("battery_startup_stop");
  const auto start = std::chrono::steady_clock::now();
  const int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", c.folder, c.args(0));
  if (pid <= 0) {
    ADD_FAILURE() << "the program did not start";
    return kWrongEnd;
  }
  std::this_thread::sleep_until(start + delay);
  kill(pid, SIGTERM);  // our own child, by its id
  const RunResult r = finish_program(pid, c.folder, 2000);
  if (r.signal == SIGTERM) {
    EXPECT_EQ(r.out + r.err, "") << "SIGTERM's default action ended a run that had started";
    return kBeforeTheHandler;
  }
  EXPECT_EQ(r.exit_code, 0) << "ended by signal " << r.signal << "\n" << r.out << r.err;
  if (r.exit_code != 0) return kWrongEnd;
  EXPECT_TRUE(has(r.out, "[Shutdown] Stop requested (signal 15)\n")) << r.out;
  const bool booted = has(r.out, "[Init] SnesInit succeeded!");
  EXPECT_EQ(has(r.out, "[Shutdown] Clean exit complete.\n"), booted) << r.out;
  EXPECT_EQ(c.count("save.srm"), booted ? 1 : -1);
  return booted ? kAfterTheBoot : kBeforeTheBoot;
}

// The signal comes every millisecond of the first 80; the test goes on
// until runs have taken it both before and after the boot, as a slow
// machine (whose start-up can outlast those 80 ms) needs: later and later
// until a run has booted, then between the latest run the signal found
// without its handler and the earliest that had booted. It fails only when
// a run has not booted 20 s after its start, or 100 runs more found no
// moment before the boot.
TEST(BatteryRun, AStopSignalAtAnyMomentOfStartUpEndsTheRun) {
  using std::chrono::microseconds;
  bool seen[kWrongEnd + 1] = {};
  microseconds early{0}, late{0};  // the latest without the handler, the earliest booted
  auto take = [&](microseconds delay) {
    const StartUpStop got = stop_start_up_after(delay);
    seen[got] = true;
    if (got == kBeforeTheHandler && delay > early) early = delay;
    if (got == kAfterTheBoot && (late.count() == 0 || delay < late)) late = delay;
    return got;
  };
  for (int ms = 0; ms <= 80; ms++) take(microseconds(1000 * ms));
  for (microseconds d{160000}; !seen[kAfterTheBoot] && d <= microseconds(20000000); d *= 2) take(d);
  for (int tries = 0; seen[kAfterTheBoot] && !seen[kBeforeTheBoot] && tries < 100; tries++) {
    // Start-up times vary from run to run: bounds that have met move apart.
    if (late - early < microseconds(200)) {
      early = std::max(microseconds(0), early - microseconds(10000));
      late += microseconds(10000);
    }
    take((early + late) / 2);
  }
  EXPECT_TRUE(seen[kBeforeTheBoot]) << "no run took the stop before the game had booted";
  EXPECT_TRUE(seen[kAfterTheBoot]) << "no run took the stop after the game had booted";
}

// A run that ends in a fatal error once the game has booted still saves
// what it played, once: a second save would rotate the run's own file into
// the backup and lose the backup of the run before.
TEST(BatteryRun, AFatalErrorAfterBootSavesTheFramesRunOnce) {
  struct Case {
    const char *what;
    std::vector<std::string> args;
    bool quicksave_folder;  // a folder planted at sd/quicksave.sav
    const char *lines;      // on standard error, in this order
    int limit;              // the failing run's frame limit
    int frames;             // frames it played
  } cases[] = {
      {"a folder at the quicksave's name",
       {"--save-dir", "sd", "--save-state", "200"},
       true,
       "[Save] Save file is not a regular file for 'sd/quicksave.sav'\n"
       "[FATAL ERROR] Save file is not a regular file\n",
       300,
       200},
      {"no quicksave to load",
       {"--save-dir", "sd", "--load-state", "100"},
       false,
       "[FATAL ERROR] Invalid or missing save file\n",
       300,
       100},
      // The shutdown has saved when its own fatal error comes.
      {"the password import frame never came",
       {"--import-password-symbols", "symbols.bin", "--import-password-at", "1000"},
       false,
       "[FATAL ERROR] Password import frame was not reached: frame 1000 was asked for, the run ended after 50 "
       "frames\n",
       50,
       50},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_fatal");
    ASSERT_EQ(c.run(30).exit_code, 0);
    if (t.quicksave_folder) {
      ASSERT_TRUE(std::filesystem::create_directories(c.folder + "/sd/quicksave.sav"));
    }
    std::vector<std::string> a = c.args(t.limit);
    a.insert(a.end(), t.args.begin(), t.args.end());
    const RunResult r = run_brelvar(c.folder, a);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(has(r.err, t.lines)) << r.err;
    EXPECT_TRUE(has(r.out, "[Save] Battery RAM saved to saves/save.srm\n")) << r.out;
    EXPECT_EQ(c.count("save.srm"), 2);
    EXPECT_EQ(c.frames("save.srm"), 30 + t.frames);
    EXPECT_EQ(c.count("save.srm.bak"), 1);
    EXPECT_EQ(c.frames("save.srm.bak"), 30);
  }
}

// A headless netplay host whose guest has left ends with a fatal error and
// keeps the battery RAM of its last frame; the guest's run saves none.
TEST(BatteryRun, ANetplayHostWhoseGuestLeftKeepsItsLastFrame) {
  Counter host("battery_netplay_host"), guest("battery_netplay_guest");
  RunResult hr, gr;
  play_match(host, 100000, guest, 40, &hr, &gr);
  EXPECT_EQ(gr.exit_code, 0) << gr.err;
  EXPECT_EQ(hr.exit_code, 1) << hr.out << hr.err;
  EXPECT_TRUE(has(hr.err, "[FATAL ERROR] The other player left the match.")) << hr.err;
  const int played = hash_lines(host);
  EXPECT_GE(played, 40);
  EXPECT_EQ(host.count("save.srm"), 1);
  EXPECT_EQ(host.frames("save.srm"), played);
  EXPECT_EQ(guest.count("save.srm"), -1);
}

// Both players of a match run frame 0 from the same machine: the guest's
// reset routine (which reads the battery RAM into work RAM, as a game that
// checks its save at power-on does) runs on the host's battery RAM, however
// the two personal saves differ or whichever side has none. The guest's own
// save and its backup are left as they were; what it played is the host's
// battery RAM, frame for frame.
TEST(BatteryRun, PlayersWhoseSavesDifferPlayTheSameFrames) {
  struct Case {
    const char *what;
    int host_fill, guest_fill;  // each save.srm's bytes (-1: no save.srm)
  } cases[] = {
      {"the same saves", 0x11, 0x11},
      {"different saves", 0x11, 0x22},
      {"a host without a save", -1, 0x22},
      {"a guest without a save", 0x11, -1},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter host("battery_match_host"), guest("battery_match_guest");
    for (const auto &[c, fill] : {std::pair{&host, t.host_fill}, std::pair{&guest, t.guest_fill}}) {
      if (fill < 0) continue;
      std::filesystem::create_directories(c->folder + "/saves");
      ASSERT_TRUE(write_file(c->folder + "/saves/save.srm", std::string(kBatteryBytes, (char)fill)));
    }
    const std::string guest_backup(kBatteryBytes, '\x33');
    if (t.guest_fill >= 0) {
      ASSERT_TRUE(write_file(guest.folder + "/saves/save.srm.bak", guest_backup));
    }
    RunResult hr, gr;
    play_match(host, 60, guest, 60, &hr, &gr);
    ASSERT_EQ(hr.exit_code, 0) << hr.out << hr.err;
    ASSERT_EQ(gr.exit_code, 0) << gr.out << gr.err;
    EXPECT_TRUE(has(gr.out, "snes_netplay: applied synced SRAM (2048 bytes)\n")) << gr.out;
    const std::string hl = read_file(host.folder + "/hash.log"), gl = read_file(guest.folder + "/hash.log");
    EXPECT_EQ(hash_lines(host), 60);
    EXPECT_EQ(hl.rfind("0 ", 0), 0u) << hl;
    EXPECT_EQ(hl, gl);
    // The host's battery RAM after one boot and 60 frames, on both sides.
    EXPECT_EQ(host.count("save.srm"), (t.host_fill < 0 ? 0 : (t.host_fill | t.host_fill << 8)) + 1);
    EXPECT_EQ(read_file(guest.folder + "/saves/netplay/save.srm"), read_file(host.folder + "/saves/save.srm"));
    if (t.guest_fill >= 0) {
      EXPECT_TRUE(read_file(guest.folder + "/saves/save.srm") == std::string(kBatteryBytes, (char)t.guest_fill));
      EXPECT_TRUE(read_file(guest.folder + "/saves/save.srm.bak") == guest_backup);
    } else {
      EXPECT_FALSE(std::filesystem::exists(guest.folder + "/saves/save.srm"));
      EXPECT_FALSE(std::filesystem::exists(guest.folder + "/saves/save.srm.bak"));
    }
  }
}

// A folder standing at the backup's name costs the backup, not the saves:
// each run still writes save.srm, so the next run finds its count.
TEST(BatteryRun, AFolderAtTheBackupNameDoesNotStopTheSaves) {
  Counter c("battery_backup_folder");
  ASSERT_EQ(c.run().exit_code, 0);
  ASSERT_EQ(c.count("save.srm"), 1);
  ASSERT_TRUE(std::filesystem::create_directory(c.folder + "/saves/save.srm.bak"));
  for (int run = 2; run <= 3; run++) {
    SCOPED_TRACE(run);
    const RunResult r = c.run();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(c.count("save.srm"), run) << r.err;
    EXPECT_NE(r.err.find("[Save] Warning: saves/save.srm is written but no backup was kept "
                         "(saves/save.srm.bak: it is a folder)"),
              std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_directory(c.folder + "/saves/save.srm.bak"));
}

// A save.srm the user may not read is never replaced: each run says so,
// plays on the whole backup when there is one, ends with exit code 1 and
// leaves both files as they were.
TEST(BatteryRun, AnUnreadableSaveStaysAsItWas) {
  for (const bool backup : {true, false}) {
    SCOPED_TRACE(backup ? "with a whole backup" : "without a backup");
    Counter c("battery_unreadable");
    ASSERT_EQ(c.run().exit_code, 0);
    if (backup) {
      ASSERT_EQ(c.run().exit_code, 0);
    }
    const std::string srm = c.folder + "/saves/save.srm", bak = srm + ".bak";
    ASSERT_EQ(chmod(srm.c_str(), 0200), 0);
    const std::string srm_bytes = read_file(srm), bak_bytes = backup ? read_file(bak) : "";
    for (int run = 1; run <= 2; run++) {
      SCOPED_TRACE(run);
      const RunResult r = run_bound_by_permissions(c.folder, c.args(30));
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      EXPECT_TRUE(has(r.err,
                      "[Save] Battery RAM will not be saved: saves/save.srm could not be read "
                      "(Permission denied)\n"))
          << r.err;
      EXPECT_EQ(has(r.err, "[Save] battery RAM restored from saves/save.srm.bak\n"), backup) << r.err;
      EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: the battery RAM was not saved.\n")) << r.out;
      EXPECT_FALSE(has(r.out, "[Save] Battery RAM saved")) << r.out;
      EXPECT_EQ(read_file(srm), srm_bytes);
      EXPECT_EQ(std::filesystem::exists(bak), backup);
      if (backup) {
        EXPECT_EQ(read_file(bak), bak_bytes);
      }
    }
  }
}

// A backup the user may not read can be the only whole save: a run that
// needs it (save.srm missing or cut short) says so, ends with exit code 1
// and writes nothing; beside a whole save.srm each run saves, replacing
// save.srm without rotating it over the backup. After two runs the backup
// is as it was.
TEST(BatteryRun, AnUnreadableBackupStaysAsItWas) {
  struct Case {
    const char *what;
    int srm_bytes;  // what is left of save.srm: -1 none, else its first bytes
    bool saves;
  };
  const Case cases[] = {
      {"no save.srm", -1, false},
      {"a short save.srm", 10, false},
      {"a whole save.srm", (int)kBatteryBytes, true},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_unreadable_backup");
    ASSERT_EQ(c.run().exit_code, 0);
    ASSERT_EQ(c.run().exit_code, 0);  // save.srm counts 2, its backup 1
    const std::string srm = c.folder + "/saves/save.srm", bak = srm + ".bak";
    ASSERT_EQ(c.count("save.srm.bak"), 1);
    if (t.srm_bytes < 0) ASSERT_TRUE(std::filesystem::remove(srm));
    else std::filesystem::resize_file(srm, (uintmax_t)t.srm_bytes);
    ASSERT_EQ(chmod(bak.c_str(), 0200), 0);
    const std::string bak_bytes = read_file(bak);
    for (int run = 1; run <= 2; run++) {
      SCOPED_TRACE(run);
      const std::string srm_bytes = t.srm_bytes < 0 ? "" : read_file(srm);
      const RunResult r = run_bound_by_permissions(c.folder, c.args(30));
      EXPECT_EQ(r.exit_code, t.saves ? 0 : 1) << r.out << r.err;
      EXPECT_EQ(has(r.err, "Error reading saves/save.srm\n"), t.srm_bytes >= 0 && !t.saves) << r.err;
      EXPECT_EQ(has(r.err,
                    "[Save] Battery RAM will not be saved: saves/save.srm.bak could not be read "
                    "(Permission denied)\n"),
                !t.saves)
          << r.err;
      EXPECT_EQ(has(r.err,
                    "[Save] Warning: saves/save.srm is replaced without a backup: saves/save.srm.bak could not be "
                    "read (Permission denied) and stays as it is\n"),
                t.saves)
          << r.err;
      EXPECT_EQ(has(r.out, "[Shutdown] Exit code 1: the battery RAM was not saved.\n"), !t.saves) << r.out;
      if (t.saves) {
        EXPECT_EQ(c.count("save.srm"), 2 + run);
      } else {
        EXPECT_EQ(std::filesystem::exists(srm), t.srm_bytes >= 0);
        if (t.srm_bytes >= 0) {
          EXPECT_EQ(read_file(srm), srm_bytes);
        }
      }
      EXPECT_TRUE(read_file(bak) == bak_bytes);
    }
  }
}

// A save.srm cut short is restored from its whole backup, and the save
// that follows replaces it without rotating it over that backup. With
// save.srm a link, the backup is the one beside the file it names, for
// the restore as for the rotation.
TEST(BatteryRun, AShortSaveIsRestoredAndKeepsTheBackup) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "save.srm -> ../store/game.srm" : "save.srm");
    Counter c("battery_short");
    std::string file = "save.srm", backup = "save.srm.bak";
    if (linked) {
      std::filesystem::create_directories(c.folder + "/saves");
      std::filesystem::create_directories(c.folder + "/store");
      std::filesystem::create_symlink("../store/game.srm", c.folder + "/saves/save.srm");
      file = "../store/game.srm";
      backup = "../store/game.srm.bak";
    }
    ASSERT_EQ(c.run(30).exit_code, 0);  // run A
    ASSERT_EQ(c.run(20).exit_code, 0);  // run B
    ASSERT_EQ(c.count(file.c_str()), 2);
    ASSERT_EQ(c.count(backup.c_str()), 1);
    ASSERT_EQ(c.frames(backup.c_str()), 30);
    const std::string bak_path = c.folder + "/saves/" + backup;
    const std::string bak_bytes = read_file(bak_path);
    std::filesystem::resize_file(c.folder + "/saves/" + file, 10);
    const RunResult r = c.run(25);  // run C
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r.err,
                    "Error reading saves/save.srm\n[Save] Read 10 of 2048 bytes from saves/save.srm: the run plays "
                    "on the backup, which is kept\n[Save] battery RAM restored from saves/" +
                        backup + "\n"))
        << r.err;
    // The bytes came from the backup, and the line names it.
    EXPECT_TRUE(has(r.out, "[Save] Battery RAM: saves/" + backup + " (2048 bytes)\n")) << r.out;
    EXPECT_EQ(read_file(bak_path), bak_bytes);
    EXPECT_EQ(c.count(file.c_str()), 2);  // run A's count and run C's boot
    EXPECT_EQ(c.frames(file.c_str()), 30 + 25);
    if (linked) {
      EXPECT_TRUE(std::filesystem::is_symlink(c.folder + "/saves/save.srm"));
      EXPECT_FALSE(std::filesystem::exists(c.folder + "/saves/save.srm.bak"));
    }
  }
}

// A save.srm cut short with no backup beside it: the line after "Error
// reading" says how much arrived and that the run plays on it, the size
// line says how much was read, and the save at the end keeps the short
// file as the backup.
TEST(BatteryRun, AShortSaveWithoutABackupSaysHowMuchWasRead) {
  Counter c("battery_short_alone");
  ASSERT_EQ(c.run(30).exit_code, 0);
  const std::string srm = c.folder + "/saves/save.srm";
  ASSERT_FALSE(std::filesystem::exists(srm + ".bak"));
  std::filesystem::resize_file(srm, 1000);
  const std::string cut = read_file(srm);
  const RunResult r = c.run(20);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(has(r.err,
                  "Error reading saves/save.srm\n[Save] Read 1000 of 2048 bytes from saves/save.srm: the run plays "
                  "on what arrived\n"))
      << r.err;
  EXPECT_TRUE(has(r.out, "[Save] Battery RAM: saves/save.srm (1000 of 2048 bytes read)\n")) << r.out;
  EXPECT_EQ(c.count("save.srm"), 2);  // the counts were in the bytes that arrived
  EXPECT_EQ(c.frames("save.srm"), 30 + 20);
  EXPECT_TRUE(read_file(srm + ".bak") == cut);
}

// A netplay guest whose host leaves ends in a fatal error; what it played
// goes into the session's copy in saves/netplay, and its personal save is
// left as it was.
TEST(BatteryRun, ANetplayGuestWhoseHostLeftKeepsTheSessionCopy) {
  Counter host("battery_netplay_host_leaves"), guest("battery_netplay_guest_stays");
  ASSERT_EQ(guest.run(30).exit_code, 0);
  const std::string personal = read_file(guest.folder + "/saves/save.srm");
  RunResult hr, gr;
  play_match(host, 40, guest, 100000, &hr, &gr);
  EXPECT_EQ(hr.exit_code, 0) << hr.err;
  EXPECT_EQ(gr.exit_code, 1) << gr.out << gr.err;
  EXPECT_TRUE(has(gr.err, "[FATAL ERROR] The other player left the match.")) << gr.err;
  EXPECT_TRUE(has(gr.out, "[Save] Battery RAM saved to saves/netplay/save.srm\n")) << gr.out;
  const int played = hash_lines(guest);
  EXPECT_GE(played, 30);
  // The host's battery RAM (one boot, no frames before it was sent) and
  // every frame the guest played on it.
  EXPECT_EQ(guest.count("netplay/save.srm"), 1);
  EXPECT_EQ(guest.frames("netplay/save.srm"), played);
  EXPECT_EQ(read_file(guest.folder + "/saves/save.srm"), personal);
  EXPECT_FALSE(std::filesystem::exists(guest.folder + "/saves/save.srm.bak"));
}

// A guest's match saves the host's battery RAM into saves/netplay as it
// arrives and what it played at its end, over that same file: the backup
// then holds the copy an earlier match left there, not the one this match
// wrote at its start. So at a normal end and at the fatal end of a guest
// whose host left.
TEST(BatteryRun, AGuestsMatchKeepsTheEarlierMatchsCopyAsTheBackup) {
  const struct {
    const char *what;
    int host_frames, guest_frames, guest_exit;
  } cases[] = {
      {"a normal end", 60, 60, 0},
      {"a host that left", 40, 100000, 1},
  };
  for (const auto &t : cases) {
    SCOPED_TRACE(t.what);
    Counter host("battery_netplay_backup_host"), guest("battery_netplay_backup_guest");
    const std::string netplay = guest.folder + "/saves/netplay";
    std::filesystem::create_directories(netplay);
    const std::string earlier(kBatteryBytes, '\x55');
    ASSERT_TRUE(write_file(netplay + "/save.srm", earlier));
    ASSERT_TRUE(write_file(netplay + "/save.srm.bak", std::string(kBatteryBytes, '\x66')));
    RunResult hr, gr;
    play_match(host, t.host_frames, guest, t.guest_frames, &hr, &gr);
    EXPECT_EQ(gr.exit_code, t.guest_exit) << gr.out << gr.err;
    ASSERT_TRUE(has(gr.out, "snes_netplay: applied synced SRAM (2048 bytes)\n")) << gr.out;
    const int played = hash_lines(guest);
    EXPECT_GE(played, 30);
    // The host's battery RAM (one boot) and every frame the guest played.
    EXPECT_EQ(guest.count("netplay/save.srm"), 1);
    EXPECT_EQ(guest.frames("netplay/save.srm"), played);
    EXPECT_TRUE(read_file(netplay + "/save.srm.bak") == earlier) << "the earlier match's copy is not the backup";
  }
}

// A host of a match that only greets: the session runs, but the host's
// battery RAM never comes. Its turns run on a thread of their own until the
// object goes.
namespace {
struct SilentHost {
  RnetSession *session = nullptr;
  std::atomic<bool> stop{false};
  std::atomic<bool> running{false};  // the session runs: the guest was told to start
  std::thread turns;
  bool open(uint16_t bind, uint16_t peer) {
    RnetConfig rc{};
    rc.players = 2;
    rc.delay = 2;
    rc.redundancy = 3;
    rc.magic = RNET_MAGIC;
    RnetCallbacks cb{};
    cb.provide_input = [](uint32_t, RnetInput *out, void *) {
      *out = RnetInput{};
      out->length = 4;
      out->valid = 1;
    };
    cb.deliver = [](uint32_t, const RnetInput *, int, void *) {};
    session = rnet_create(&rc, &cb);
    if (!session || rnet_open_udp(session, ("127.0.0.1:" + std::to_string(bind)).c_str(),
                                  ("127.0.0.1:" + std::to_string(peer)).c_str()) != 0)
      return false;
    turns = std::thread([this] {
      while (!stop) {
        rnet_update(session);
        if (rnet_is_running(session)) running = true;
        usleep(1000);
      }
    });
    return true;
  }
  ~SilentHost() {
    stop = true;
    if (turns.joinable()) turns.join();
    rnet_destroy(session);
  }
};
}  // namespace

// A side whose match never started leaves its personal save and the backup
// of the run before as they were: a save there would have rotated that
// backup away. A guest never saves its own, whichever way it became the
// guest (an --online-join run is one from its start); a host has not booted
// the game before its first match frame, so it has played nothing to save.
// Nor does a guest write into the netplay folder: what an earlier match
// left there (or nothing) stays. The session cannot start (the address it
// binds is taken: the test holds it, so this fails the same way on any
// machine), the lobby reaches no broker (both exit code 1), the side waits
// for a partner that never comes and is stopped (exit code 0), or a guest
// whose host greets but never sends its battery RAM is stopped (exit code 0).
TEST(BatteryRun, ASideWhoseMatchNeverStartedKeepsItsSaveAndBackup) {
  enum End { kBindTaken, kLobbyFails, kStopped, kHostSilent };
  struct Case {
    const char *what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    End end;
    bool earlier_copy = false;  // saves/netplay holds an earlier match's save.srm and backup
  } cases[] = {
      {"--netplay guest", {"--netplay", "guest"}, {}, kBindTaken},
      {"--netplay host, made the guest by SNES_NET_SLOT=1",
       {"--netplay", "host"},
       {{"SNES_NET_SLOT", "1"}},
       kBindTaken},
      {"--netplay host", {"--netplay", "host"}, {}, kBindTaken},
      {"--online-join whose lobby reaches no broker",
       {"--online-join", "EU-GOAL-123456"},
       {{"SNES_NET_MQTT_BROKERS", loopback_broker(loopback_refused_port())}},
       kLobbyFails},
      {"--netplay host waiting for its guest", {"--netplay", "host"}, {}, kStopped},
      {"--netplay guest waiting for its host", {"--netplay", "guest"}, {}, kStopped},
      {"--netplay guest waiting for its host, beside an earlier match's copy",
       {"--netplay", "guest"},
       {},
       kStopped,
       true},
      {"--netplay guest whose host never sends its battery RAM", {"--netplay", "guest"}, {}, kHostSilent},
      {"--netplay guest whose host never sends its battery RAM, beside an earlier match's copy",
       {"--netplay", "guest"},
       {},
       kHostSilent,
       true},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_match_never_started");
    ASSERT_EQ(c.run().exit_code, 0);
    ASSERT_EQ(c.run().exit_code, 0);
    ASSERT_EQ(c.count("save.srm"), 2);
    ASSERT_EQ(c.count("save.srm.bak"), 1);
    const std::string srm = c.folder + "/saves/save.srm", bak = srm + ".bak";
    const std::string srm_bytes = read_file(srm), bak_bytes = read_file(bak);
    const std::string netplay = c.folder + "/saves/netplay";
    if (t.earlier_copy) {
      std::filesystem::create_directories(netplay);
      ASSERT_TRUE(write_file(netplay + "/save.srm", std::string(kBatteryBytes, '\x55')));
      ASSERT_TRUE(write_file(netplay + "/save.srm.bak", std::string(kBatteryBytes, '\x66')));
    }
    const int held = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(held, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    ASSERT_EQ(bind(held, (const sockaddr *)&at, sizeof at), 0);
    ASSERT_EQ(getsockname(held, (sockaddr *)&at, &len), 0);
    const uint16_t held_port = ntohs(at.sin_port);
    if (t.end != kBindTaken) close(held);  // free again, for the run to bind
    const uint16_t peer = loopback_free_udp_port(held_port);
    const std::string port = std::to_string(held_port);
    std::vector<std::string> a = c.args(t.end == kStopped ? 0 : 30);
    a.insert(a.end(), t.args.begin(), t.args.end());
    if (t.end != kLobbyFails)
      a.insert(a.end(), {"--net-bind", "127.0.0.1:" + port, "--net-peer", "127.0.0.1:" + std::to_string(peer)});
    RunResult r;
    if (t.end == kHostSilent) {
      SilentHost host;
      ASSERT_TRUE(host.open(peer, held_port));
      // Stopped once its session runs, as its own diagnostics say, still
      // waiting for the battery RAM: it never says the match runs.
      std::vector<std::pair<std::string, std::string>> env = t.env;
      env.insert(env.end(), {{"SNES_NET_DIAG", "1"}, {"SNES_NET_DIAG_HZ", "10"}});
      const int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", c.folder, a, env);
      ASSERT_GT(pid, 0);
      bool running = false;
      for (int i = 0; i < 6000 && !running; i++) {
        running = has(read_file(netplay + "/net_diag.jsonl"), "\"running\":1");
        if (!running) usleep(10000);
      }
      usleep(300000);
      kill(pid, SIGTERM);
      r = finish_program(pid, c.folder, 60000);
      ASSERT_TRUE(running) << r.out << r.err;
      ASSERT_TRUE(host.running) << r.out << r.err;
      EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
      EXPECT_TRUE(has(r.out, "[Netplay] waiting for the host at")) << r.out;
      EXPECT_FALSE(has(r.out, "[Netplay] Connected to the host")) << r.out;
      EXPECT_FALSE(has(r.out, "applied synced SRAM")) << r.out;
      EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n")) << r.out;
    } else if (t.end == kStopped) {
      r = run_brelvar_signalled(c.folder, a, "[Netplay] waiting for the", SIGTERM, t.env);
      EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
      EXPECT_TRUE(has(r.out, "[Netplay] waiting for the")) << r.out;
      EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n")) << r.out;
    } else {
      r = run_brelvar(c.folder, a, t.env);
      if (t.end == kBindTaken) close(held);
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      const std::string why =
          t.end == kBindTaken
              ? "snes_netplay: cannot open UDP 127.0.0.1:" + port + " towards "
              : "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n";
      EXPECT_TRUE(has(r.err, why)) << r.err;
      if (t.end == kBindTaken) {
        EXPECT_TRUE(has(r.err, "[FATAL ERROR] Netplay failed to start\n")) << r.err;
      }
    }
    EXPECT_FALSE(has(r.out, "[Save] Battery RAM saved")) << r.out;
    EXPECT_TRUE(read_file(srm) == srm_bytes);
    EXPECT_TRUE(read_file(bak) == bak_bytes);
    for (const auto &[name, fill] : {std::pair{"/save.srm", '\x55'}, std::pair{"/save.srm.bak", '\x66'}}) {
      if (t.earlier_copy) {
        EXPECT_TRUE(read_file(netplay + name) == std::string(kBatteryBytes, fill)) << name;
      } else {
        EXPECT_FALSE(std::filesystem::exists(netplay + name)) << name;
      }
    }
  }
}

// A save that fails at shutdown ends the run with exit code 1 after the
// whole shutdown, with a line for what was lost; a settings file kept as it
// is by rule (read-only, or not a settings file) is no failure.
TEST(BatteryRun, ASaveThatFailsAtShutdownGivesExitCode1) {
  struct Case {
    const char *what;
    const char *config;       // --config
    const char *config_text;  // written there first (null: none)
    bool read_only_folder;    // the working folder, before the first run
    int exit_code;
    const char *err_line;  // on standard error ("" none)
    const char *out_line;  // the shutdown's last line
  } cases[] = {
      {"a read-only working folder", "cfg/zolt_native.cfg", nullptr, true, 1,
       "Unable to write saves/save.srm (cannot make the folder saves: Permission denied)\n",
       "[Shutdown] Exit code 1: the battery RAM was not saved.\n"},
      {"settings in a folder that does not exist", "/nonexistent/c.cfg", nullptr, false, 1,
       "[Config] Settings not saved to '/nonexistent/c.cfg'", "[Shutdown] Exit code 1: the settings were not saved.\n"},
      {"a read-only settings file", "ro.cfg", "master_volume=50\n", false, 0,
       "[Config] Settings not saved to 'ro.cfg': the file is read-only and is kept as it is\n",
       "[Shutdown] Clean exit complete.\n"},
      {"a file that is not settings", "notes.txt", "# only a note\n", false, 0, "",
       "[Shutdown] Clean exit complete.\n"},
      {"a settings file that cannot be read whole", "long.cfg", nullptr, false, 0,
       "[Config] 'long.cfg' cannot be read whole", "[Shutdown] Clean exit complete.\n"},
      {"settings that would pass 1 MiB", "full.cfg", nullptr, false, 1,
       "[Config] Settings not saved to 'full.cfg': it would be longer than 1 MiB\n",
       "[Shutdown] Exit code 1: the settings were not saved.\n"},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_lost");
    std::filesystem::create_directories(c.folder + "/cfg");
    if (std::string(t.config) == "long.cfg") {
      ASSERT_TRUE(write_file(c.folder + "/long.cfg", "master_volume=50\n# " + std::string(5000, 'x') + "\n"));
    }
    // A settings file of exactly 1 MiB, read whole; the save adds every
    // setting to it.
    const std::string full = padded_to_1_mib("# ZOLT Native configuration\nmaster_volume=50\n");
    if (std::string(t.config) == "full.cfg") {
      ASSERT_TRUE(write_file(c.folder + "/full.cfg", full));
    }
    if (t.config_text) {
      ASSERT_TRUE(write_file(c.folder + "/" + t.config, t.config_text));
      if (std::string(t.config) == "ro.cfg") {
        ASSERT_EQ(chmod((c.folder + "/ro.cfg").c_str(), 0444), 0);
      }
    }
    // The run's own output files are there before the folder is closed.
    ASSERT_TRUE(write_file(c.folder + "/.stdout", ""));
    ASSERT_TRUE(write_file(c.folder + "/.stderr", ""));
    if (t.read_only_folder) {
      ASSERT_EQ(chmod(c.folder.c_str(), 0555), 0);
    }
    const RunResult r =
        run_bound_by_permissions(c.folder, {"--rom", "count.sfc", "--config", t.config, "--headless", "30"});
    chmod(c.folder.c_str(), 0755);
    EXPECT_EQ(r.exit_code, t.exit_code) << r.out << r.err;
    EXPECT_TRUE(has(r.err, t.err_line)) << r.err;
    const size_t last = r.out.rfind("[Shutdown] ");
    EXPECT_EQ(last == std::string::npos ? "" : r.out.substr(last), t.out_line) << r.out;
    EXPECT_EQ(c.count("save.srm"), t.read_only_folder ? -1 : 1);
    if (std::string(t.config) == "full.cfg") {
      EXPECT_TRUE(read_file(c.folder + "/full.cfg") == full);
    }
  }
}

namespace {

// Runs the program in a mount namespace of its own (as `unshare -rm` makes
// one) where a fresh tmpfs at `mount` (below the folder) holds the files of
// `stage` (their modes kept) and is then mounted again read-only. Exit code
// 125 when the namespace or the mount could not be made.
RunResult run_on_read_only_mount(const std::string &folder, const std::string &mount, const std::string &stage,
                                 const std::vector<std::string> &args) {
  std::vector<std::string> a = {"-rm", "/bin/sh", "-c",
                                "mount -t tmpfs -o mode=0755 none \"$RO_MOUNT\" && cp -p \"$RO_STAGE\"/* "
                                "\"$RO_MOUNT\"/ && mount -o remount,ro \"$RO_MOUNT\" && exec \"$0\" \"$@\"; exit 125",
                                std::string(BRELVAR_BINARY_DIR) + "/brelvar"};
  a.insert(a.end(), args.begin(), args.end());
  return run_program("/usr/bin/unshare", folder, a, {{"RO_MOUNT", mount}, {"RO_STAGE", stage}});
}

}  // namespace

// A file on a file system mounted read-only is not itself read-only: the
// line names the file system. A battery save or settings there are lost
// (exit code 1), and a backup there is not kept; a file that is itself
// read-only keeps its own line, and settings so are kept as they are, which
// is no failure.
TEST(BatteryRun, AFileOnAReadOnlyFileSystemIsNotCalledReadOnly) {
  {
    Counter probe("battery_ro_probe");
    const RunResult r = run_program("/usr/bin/unshare", probe.folder, {"-rm", "/bin/true"});
    if (r.exit_code != 0) GTEST_SKIP() << "no mount namespace can be made here: " << r.err;
  }
  struct Case {
    const char *what;
    const char *mount;   // the folder mounted read-only
    const char *file;    // the file put there first
    unsigned mode;       // its mode
    const char *config;  // --config
    int exit_code;
    const char *err_line;  // on standard error
    const char *out_line;  // the shutdown's last line
  } cases[] = {
      {"save.srm on a read-only file system", "saves", "save.srm", 0644, "zolt_native.cfg", 1,
       "Unable to write saves/save.srm (its file system is mounted read-only: Read-only file system)\n",
       "[Shutdown] Exit code 1: the battery RAM was not saved.\n"},
      {"settings on a read-only file system", "ro", "s.cfg", 0644, "ro/s.cfg", 1,
       "[Config] Settings not saved to 'ro/s.cfg': its file system is mounted read-only: Read-only file system\n",
       "[Shutdown] Exit code 1: the settings were not saved.\n"},
      // guard: a file that is itself read-only there keeps its line.
      {"a read-only save.srm on a read-only file system", "saves", "save.srm", 0444, "zolt_native.cfg", 1,
       "Unable to write saves/save.srm (the file is read-only: Permission denied)\n",
       "[Shutdown] Exit code 1: the battery RAM was not saved.\n"},
      // guard: read-only settings there are kept as they are.
      {"read-only settings on a read-only file system", "ro", "s.cfg", 0444, "ro/s.cfg", 0,
       "[Config] Settings not saved to 'ro/s.cfg': the file is read-only and is kept as it is\n",
       "[Shutdown] Clean exit complete.\n"},
      // The backup a link leads to there: the save goes on without it.
      {"a backup on a read-only file system", "ro", "bak", 0644, "zolt_native.cfg", 0,
       "[Save] Warning: saves/save.srm is written but no backup was kept (saves/save.srm.bak: its file system is "
       "mounted read-only)\n",
       "[Shutdown] Clean exit complete.\n"},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_ro_mount");
    const std::string stage = c.folder + "/stage", mount = c.folder + "/" + t.mount;
    std::filesystem::create_directories(stage);
    std::filesystem::create_directories(mount);
    const bool backup = std::string(t.file) == "bak";
    const bool battery = backup || std::string(t.file) == "save.srm";
    ASSERT_TRUE(write_file(stage + "/" + t.file, battery ? std::string(kBatteryBytes, '\0') : "master_volume=50\n"));
    ASSERT_EQ(chmod((stage + "/" + t.file).c_str(), t.mode), 0);
    if (backup) {
      std::filesystem::create_directories(c.folder + "/saves");
      ASSERT_TRUE(write_file(c.folder + "/saves/save.srm", std::string(kBatteryBytes, '\0')));
      std::filesystem::create_symlink("../ro/bak", c.folder + "/saves/save.srm.bak");
    }
    const RunResult r = run_on_read_only_mount(c.folder, mount, stage,
                                               {"--rom", "count.sfc", "--config", t.config, "--headless", "30"});
    ASSERT_NE(r.exit_code, 125) << "the read-only mount was not made: " << r.err;
    // The run read the file from the mount before it tried to write it.
    EXPECT_TRUE(has(r.out, battery ? "[Save] Battery RAM: saves/save.srm (2048 bytes)\n"
                                   : "[Config] Loaded configuration from 'ro/s.cfg'.\n"))
        << r.out;
    EXPECT_EQ(r.exit_code, t.exit_code) << r.out << r.err;
    EXPECT_TRUE(has(r.err, t.err_line)) << r.err;
    EXPECT_FALSE(has(r.err, battery ? "[Config] Settings not saved" : "Unable to write")) << r.err;
    const size_t last = r.out.rfind("[Shutdown] ");
    EXPECT_EQ(last == std::string::npos ? "" : r.out.substr(last), t.out_line) << r.out;
    if (backup) {
      EXPECT_EQ(c.count("save.srm"), 1);  // the run's RAM, the backup as it was
    }
  }
}

namespace {

// A battery image of `length` bytes whose counter words say `boots` and
// `frames` (the rest zeros, or $A5 past the battery RAM's 2048 bytes).
std::string counter_image(int boots, int frames, size_t length) {
  std::string bytes(length, '\0');
  const uint8_t words[4] = {(uint8_t)boots, (uint8_t)(boots >> 8), (uint8_t)frames, (uint8_t)(frames >> 8)};
  for (size_t i = 0; i < 4 && i < length; i++) bytes[i] = (char)words[i];
  for (size_t i = kBatteryBytes; i < length; i++) bytes[i] = '\xA5';
  return bytes;
}

// The one line a run prints about where its battery RAM came from ("" when
// it printed none, "(more than one)" when it printed several).
std::string battery_line(const std::string &out) {
  const std::string head = "[Save] Battery RAM: ";
  const size_t at = out.find(head);
  if (at == std::string::npos) return "";
  if (out.find(head, at + 1) != std::string::npos) return "(more than one)";
  return out.substr(at, out.find('\n', at) - at);
}

}  // namespace

// The battery line names the file the bytes came from (save.srm or its
// backup) and how many were read when that was short of the battery RAM;
// when no file gave any, it says the battery RAM starts as zeros. The boot
// count the run leaves shows where it started from.
TEST(BatteryRun, TheBatteryLineNamesTheFileThatGaveTheBytes) {
  enum Save { kNone, kFolder, kUnreadable, kEmpty, kWhole, kLong };
  struct Case {
    const char *what;
    Save save;
    int backup_bytes;  // -1: none; the backup counts 5 boots
    const char *line;
    int exit_code;
    int count;  // save.srm's boot count after the run (-2: not one battery image)
  };
  const Case cases[] = {
      {"no save.srm, no backup", kNone, -1,
       "[Save] Battery RAM: nothing was read from saves/save.srm or its backup, so it starts as zeros (2048 bytes)", 0,
       1},
      {"a folder at save.srm", kFolder, -1,
       "[Save] Battery RAM: nothing was read from saves/save.srm or its backup, so it starts as zeros (2048 bytes)", 1,
       -2},
      {"a save.srm nobody may read, no backup", kUnreadable, -1,
       "[Save] Battery RAM: nothing was read from saves/save.srm or its backup, so it starts as zeros (2048 bytes)", 1,
       -2},
      {"no save.srm, a backup of 500 bytes", kNone, 500, "[Save] Battery RAM: saves/save.srm.bak (500 of 2048 bytes read)",
       0, 6},
      {"an empty save.srm, a backup of 500 bytes", kEmpty, 500,
       "[Save] Battery RAM: saves/save.srm.bak (500 of 2048 bytes read)", 0, 6},
      {"no save.srm, a whole backup", kNone, (int)kBatteryBytes, "[Save] Battery RAM: saves/save.srm.bak (2048 bytes)",
       0, 6},
      {"a whole save.srm", kWhole, (int)kBatteryBytes, "[Save] Battery RAM: saves/save.srm (2048 bytes)", 0, 3},
      {"a save.srm of 3000 bytes", kLong, -1, "[Save] Battery RAM: saves/save.srm (2048 bytes)", 0, 3},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_line");
    const std::string srm = c.folder + "/saves/save.srm";
    std::filesystem::create_directories(c.folder + "/saves");
    switch (t.save) {
      case kNone: break;
      case kFolder: ASSERT_TRUE(std::filesystem::create_directory(srm)); break;
      case kUnreadable:
        ASSERT_TRUE(write_file(srm, counter_image(2, 40, kBatteryBytes)));
        ASSERT_EQ(chmod(srm.c_str(), 0), 0);
        break;
      case kEmpty: ASSERT_TRUE(write_file(srm, "")); break;
      case kWhole: ASSERT_TRUE(write_file(srm, counter_image(2, 40, kBatteryBytes))); break;
      case kLong: ASSERT_TRUE(write_file(srm, counter_image(2, 40, 3000))); break;
    }
    if (t.backup_bytes >= 0) {
      ASSERT_TRUE(write_file(srm + ".bak", counter_image(5, 70, (size_t)t.backup_bytes)));
    }
    const RunResult r = run_bound_by_permissions(c.folder, c.args(30));
    chmod(srm.c_str(), 0644);
    EXPECT_EQ(r.exit_code, t.exit_code) << r.out << r.err;
    EXPECT_EQ(battery_line(r.out), t.line) << r.out;
    EXPECT_TRUE(has(r.out, "[Shutdown] ")) << r.out;  // the run reached its end
    EXPECT_EQ(has(r.err, "is longer than the cartridge's battery RAM"), t.save == kLong) << r.err;
    if (t.exit_code == 0) {
      EXPECT_EQ(c.count("save.srm"), t.count);
    } else if (t.save == kFolder) {
      EXPECT_TRUE(std::filesystem::is_directory(srm));
    }
  }
}

// A save.srm longer than the battery RAM gives the run its first bytes
// (said in one line) and goes whole into the backup; one longer than
// 16 MiB is no battery image: it is left as it is, nothing is saved over
// it, and the run ends with exit code 1.
TEST(BatteryRun, ASaveLongerThanTheBatteryRamGoesWholeIntoTheBackup) {
  {
    SCOPED_TRACE("a save.srm of 3000 bytes");
    Counter c("battery_long_save");
    std::filesystem::create_directories(c.folder + "/saves");
    const std::string srm = c.folder + "/saves/save.srm", before = counter_image(2, 40, 3000);
    ASSERT_TRUE(write_file(srm, before));
    const RunResult r = c.run(30);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.err, "[Save] saves/save.srm is longer than the cartridge's battery RAM: its first 2048 of 3000 "
                           "bytes were taken\n"))
        << r.err;
    EXPECT_TRUE(has(r.out, "[Save] Battery RAM saved to saves/save.srm\n")) << r.out;
    EXPECT_TRUE(read_file(srm + ".bak") == before);
    EXPECT_EQ(c.count("save.srm"), 3);  // 2048 bytes, one boot more
    EXPECT_EQ(c.frames("save.srm"), 70);
  }
  {
    SCOPED_TRACE("a save.srm of 16 MiB and a byte");
    Counter c("battery_huge_save");
    std::filesystem::create_directories(c.folder + "/saves");
    const std::string srm = c.folder + "/saves/save.srm";
    ASSERT_TRUE(write_file(srm, counter_image(2, 40, 3000)));
    std::filesystem::resize_file(srm, 16 * 1024 * 1024 + 1);
    const std::string before = read_file(srm);
    const RunResult r = c.run(30);
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_TRUE(has(r.err,
                    "[Save] Battery RAM will not be saved: saves/save.srm could not be read (it is longer than 16 MiB)\n"))
        << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: the battery RAM was not saved.\n")) << r.out;
    EXPECT_TRUE(read_file(srm) == before);
    EXPECT_FALSE(std::filesystem::exists(srm + ".bak"));
  }
}

// A backup name that is a link leading back to the save's own file keeps
// no backup: the run saves, says why no backup was kept, and leaves the
// links as they are.
TEST(BatteryRun, ABackupLinkToTheSaveItselfKeepsNoBackupAndSaysSo) {
  struct Case {
    const char *what;
    bool linked_save;  // saves/save.srm -> ../store/game.srm
    const char *link;  // the backup link, relative to the saves folder
    const char *to;
    const char *named;  // the backup's name in the warning
  };
  const Case cases[] = {
      {"save.srm.bak -> save.srm", false, "save.srm.bak", "save.srm", "saves/save.srm.bak"},
      {"save.srm -> ../store/game.srm, game.srm.bak -> game.srm", true, "../store/game.srm.bak", "game.srm",
       "saves/../store/game.srm.bak"},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_backup_is_save");
    const std::string saves = c.folder + "/saves";
    std::filesystem::create_directories(saves);
    std::filesystem::create_directories(c.folder + "/store");
    if (t.linked_save) std::filesystem::create_symlink("../store/game.srm", saves + "/save.srm");
    ASSERT_EQ(c.run(50).exit_code, 0);
    const char *file = t.linked_save ? "../store/game.srm" : "save.srm";
    ASSERT_EQ(c.frames(file), 50);
    std::filesystem::create_symlink(t.to, saves + "/" + t.link);
    const RunResult r = c.run(30);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.err, std::string("[Save] Warning: saves/save.srm is written but no backup was kept (") + t.named +
                               ": it leads to the save itself)\n"))
        << r.err;
    EXPECT_TRUE(has(r.out, "[Save] Battery RAM saved to saves/save.srm\n")) << r.out;
    EXPECT_EQ(c.count(file), 2);
    EXPECT_EQ(c.frames(file), 80);
    EXPECT_EQ(std::filesystem::read_symlink(saves + "/" + t.link).string(), t.to);
    if (t.linked_save) {
      EXPECT_EQ(std::filesystem::read_symlink(saves + "/save.srm").string(), "../store/game.srm");
    }
  }
}

// A file-size limit (`ulimit -f`) ends no run: a write past it fails with
// "File too large", as on a full disk. Standard output and error are a pipe,
// which the limit does not hold. The battery RAM and the settings, each
// larger than the limit, are not saved, each with its line: the files the
// run before left stay as they were, no temporary is left, and the run ends
// with exit code 1 after the whole shutdown.
TEST(BatteryRun, AFileSizeLimitFailsTheSavesAndEndsNoRun) {
  Counter c("battery_file_limit");
  const std::vector<std::string> args = {"--rom", "count.sfc", "--config", "c.cfg", "--headless", "30"};
  const RunResult before = run_brelvar(c.folder, args);
  ASSERT_EQ(before.exit_code, 0) << before.err;
  const std::string srm = read_file(c.folder + "/saves/save.srm"), cfg = read_file(c.folder + "/c.cfg");
  constexpr long kLimit = 1024;
  ASSERT_GT(srm.size(), (size_t)kLimit);
  ASSERT_GT(cfg.size(), (size_t)kLimit);
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  const int pid = start_program_limited(kLimit, p[1], std::string(BRELVAR_BINARY_DIR) + "/brelvar", c.folder, args);
  close(p[1]);
  ASSERT_GT(pid, 0);
  bool ended = false;
  const std::string got = read_to_end(p[0], 60000, &ended);
  close(p[0]);
  const RunResult r = finish_program(pid, c.folder, 60000);
  EXPECT_TRUE(ended);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exit_code, 1) << got;
  const std::string log = "\n" + got;
  for (const char *line : {"Unable to write saves/save.srm (write or flush failed: File too large)",
                           "[Config] Settings not saved to 'c.cfg': write or flush failed: File too large",
                           "[Shutdown] Exit code 1: the battery RAM was not saved."})
    EXPECT_TRUE(has(log, std::string("\n") + line + "\n")) << line << "\n" << got;
  EXPECT_TRUE(read_file(c.folder + "/saves/save.srm") == srm);
  EXPECT_TRUE(read_file(c.folder + "/c.cfg") == cfg);
  EXPECT_EQ(c.count("save.srm.bak"), -1);
  EXPECT_TRUE(temporaries(c.folder).empty());
  EXPECT_TRUE(temporaries(c.folder + "/saves").empty());
}

// With standard output and error in files, the log lines past a file-size
// limit are dropped and the run goes on to its normal end: the battery RAM
// and the settings, smaller than the limit, are saved.
TEST(BatteryRun, LogLinesPastTheFileSizeLimitAreDroppedAndTheRunGoesOn) {
  Counter c("battery_log_limit");
  constexpr long kLimit = 4096;
  constexpr int kFrames = 600;  // a line every 60 frames takes the log past the limit
  std::vector<std::string> args = c.args(kFrames);
  const RunResult r = finish_program(
      start_program_limited(kLimit, -1, std::string(BRELVAR_BINARY_DIR) + "/brelvar", c.folder, args), c.folder, 60000);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.size(), (size_t)kLimit) << "the log must pass the limit";
  EXPECT_EQ(c.count("save.srm"), 1);
  EXPECT_EQ(c.frames("save.srm"), kFrames);
  const std::string cfg = read_file(c.folder + "/zolt_native.cfg");
  EXPECT_TRUE(has(cfg, "master_volume=")) << cfg;
}

// A save.srm that gives no bytes, whatever refuses it, leaves the run to its
// backup, as a missing one does: a link to the log standing open as standard
// output or error, a link to a device, a named pipe. The game starts on the
// backup's bytes (its boot count, one more, is in the work RAM at the end),
// the lines name the refusal once and the backup as where the bytes came
// from, and the save at the end refuses the save.srm as before: the run ends
// with exit code 1 and the backup stays byte for byte.
TEST(BatteryRun, ASaveThatGivesNoBytesStartsTheGameOnTheBackup) {
  enum Layout { kStdoutLink, kStderrLogLink, kDevZero, kFifo };
  struct Case {
    const char *what;
    Layout layout;
    const char *why;  // the refusal's reason
  };
  const Case cases[] = {
      {"save.srm -> /dev/stdout, standard output on a log", kStdoutLink,
       "it is the file standing open as standard output"},
      {"save.srm -> ../err.log, standard error on that log", kStderrLogLink,
       "it is the file standing open as standard error"},
      {"save.srm -> /dev/zero", kDevZero, "it is a character device, not a regular file"},
      {"a named pipe at save.srm", kFifo, "it is a named pipe (FIFO), not a regular file"},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_no_bytes_backup");
    const std::string saves = c.folder + "/saves", srm = saves + "/save.srm", bak = srm + ".bak";
    std::filesystem::create_directories(saves);
    const std::string backup = counter_image(5, 70, kBatteryBytes);
    ASSERT_TRUE(write_file(bak, backup));
    const std::string log = c.folder + (t.layout == kStderrLogLink ? "/err.log" : "/out.log");
    ASSERT_TRUE(write_file(log, "user line\n"));
    switch (t.layout) {
      case kStdoutLink: ASSERT_EQ(symlink("/dev/stdout", srm.c_str()), 0); break;
      case kStderrLogLink: ASSERT_EQ(symlink("../err.log", srm.c_str()), 0); break;
      case kDevZero: ASSERT_EQ(symlink("/dev/zero", srm.c_str()), 0); break;
      case kFifo: ASSERT_EQ(mkfifo(srm.c_str(), 0644), 0); break;
    }
    std::vector<std::string> args = c.args(30);
    args.insert(args.end(), {"--dump-state", "end"});
    const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
    const int fd = open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const int pid = t.layout == kStderrLogLink ? start_program_err_on(fd, program, c.folder, args)
                                               : start_program_out_on(fd, program, c.folder, args);
    close(fd);
    ASSERT_GT(pid, 0);
    const RunResult r = finish_program(pid, c.folder, 60000);
    const std::string all = read_file(log) + r.out + r.err;
    EXPECT_EQ(r.exit_code, 1) << all;
    ASSERT_TRUE(has(all, "[Shutdown] Executed 30 frames total")) << all;
    const std::string refusal =
        std::string("[Save] Battery RAM will not be saved: saves/save.srm could not be read (") + t.why + ")\n";
    size_t refusals = 0;
    for (size_t at = all.find(refusal); at != std::string::npos; at = all.find(refusal, at + 1)) refusals++;
    EXPECT_EQ(refusals, 1u) << all;
    EXPECT_TRUE(has(all, "[Save] battery RAM restored from saves/save.srm.bak\n")) << all;
    EXPECT_TRUE(has(all, "[Save] Battery RAM: saves/save.srm.bak (2048 bytes)\n")) << all;
    EXPECT_FALSE(has(all, "so it starts as zeros")) << all;
    EXPECT_TRUE(has(all, "[Shutdown] Exit code 1: the battery RAM was not saved.\n")) << all;
    // The game booted on the backup's count of 5.
    const std::string wram = read_file(c.folder + "/end.wram");
    ASSERT_GE(wram.size(), 0x12u);
    EXPECT_EQ((uint8_t)wram[0x10] | (uint8_t)wram[0x11] << 8, 6);
    EXPECT_TRUE(read_file(bak) == backup);
    EXPECT_EQ(read_file(log).rfind("user line\n", 0), 0u);
    if (t.layout == kFifo) {
      struct stat st;
      EXPECT_TRUE(lstat(srm.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    } else {
      EXPECT_TRUE(std::filesystem::is_symlink(srm));
    }
  }
}

// A guest whose save into the netplay folder fails (a read-only save.srm
// there, or one that is the guest's own log) says so as the host's battery
// RAM arrives and again at the stop: what the match played is lost, so the
// guest's run ends with exit code 1 and the battery line, as a personal save
// that fails does; so does the fatal end of a headless guest whose host
// left, with the line once. Its personal save and the file in the netplay
// folder stay as they were.
TEST(BatteryRun, AGuestWhoseNetplayFolderSaveFailsGivesExitCode1) {
  const struct {
    const char *what;
    bool log_link;  // saves/netplay/save.srm -> /dev/stdout (else a read-only file)
    const char *why;
    int host_frames, guest_frames;  // the first side at its limit leaves
  } cases[] = {
      {"a read-only saves/netplay/save.srm", false, "the file is read-only: Permission denied", 60, 60},
      {"saves/netplay/save.srm -> /dev/stdout, the guest's log", true,
       "it is the file standing open as standard output", 60, 60},
      {"a read-only saves/netplay/save.srm, a host that leaves", false, "the file is read-only: Permission denied", 40,
       100000},
  };
  for (const auto &t : cases) {
    SCOPED_TRACE(t.what);
    Counter host("battery_netplay_fails_host"), guest("battery_netplay_fails_guest");
    ASSERT_EQ(guest.run(30).exit_code, 0);
    const std::string personal = read_file(guest.folder + "/saves/save.srm");
    const std::string netplay = guest.folder + "/saves/netplay", srm = netplay + "/save.srm";
    std::filesystem::create_directories(netplay);
    const std::string earlier(kBatteryBytes, '\x55');
    if (t.log_link) {
      ASSERT_EQ(symlink("/dev/stdout", srm.c_str()), 0);
    } else {
      ASSERT_TRUE(write_file(srm, earlier));
      ASSERT_EQ(chmod(srm.c_str(), 0444), 0);
    }
    RunResult hr, gr;
    play_match(host, t.host_frames, guest, t.guest_frames, &hr, &gr);
    EXPECT_EQ(hr.exit_code, 0) << hr.out << hr.err;
    ASSERT_TRUE(has(gr.out, "snes_netplay: applied synced SRAM (2048 bytes)\n")) << gr.out;
    EXPECT_GE(hash_lines(guest), 30);
    EXPECT_EQ(gr.exit_code, 1) << gr.out << gr.err;
    const bool host_left = t.host_frames < t.guest_frames;
    EXPECT_EQ(has(gr.err, "[FATAL ERROR] The other player left the match.\n"), host_left) << gr.err;
    const std::string line = std::string("Unable to write saves/netplay/save.srm (") + t.why + ")\n";
    size_t said = 0;
    for (size_t at = gr.err.find(line); at != std::string::npos; at = gr.err.find(line, at + 1)) said++;
    EXPECT_EQ(said, 2u) << gr.err;  // as the host's battery RAM arrived, and at the end
    const std::string lost = "[Shutdown] Exit code 1: the battery RAM was not saved.\n";
    const size_t last = gr.out.rfind("[Shutdown] ");
    EXPECT_EQ(last == std::string::npos ? "" : gr.out.substr(last), lost) << gr.out;
    EXPECT_EQ(gr.out.find(lost), gr.out.rfind(lost)) << gr.out;
    EXPECT_FALSE(has(gr.out, "[Save] Battery RAM saved")) << gr.out;
    EXPECT_EQ(read_file(guest.folder + "/saves/save.srm"), personal);
    if (t.log_link) {
      EXPECT_EQ(std::filesystem::read_symlink(srm).string(), "/dev/stdout");
    } else {
      EXPECT_TRUE(read_file(srm) == earlier);
    }
    EXPECT_FALSE(std::filesystem::exists(srm + ".bak"));
  }
}

// A save.srm that is a link leading nowhere gives no bytes: the load reads
// the backup beside the file it leads to, and with none there the one
// beside save.srm's own name, where it stood before the link was made. The
// game starts on that backup's count, the restore line names it, and it is
// left byte for byte as it was: a link into a folder that is gone makes
// the save fail (exit code 1), one to a name not made yet is saved there.
TEST(BatteryRun, ADanglingSaveLinkStartsOnTheBackupBesideItsName) {
  struct Case {
    const char *what;
    const char *link;    // saves/save.srm -> this
    const char *target;  // the file it leads to, in the test folder
    int exit_code;
  };
  const Case cases[] = {
      {"a link into a folder that is gone", "../gone/g.srm", "gone/g.srm", 1},
      {"a link to a name not made yet", "../nowhere", "nowhere", 0},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.what);
    Counter c("battery_dangling_link");
    const std::string saves = c.folder + "/saves", backup = counter_image(5, 70, kBatteryBytes);
    std::filesystem::create_directories(saves);
    ASSERT_TRUE(write_file(saves + "/save.srm.bak", backup));
    std::filesystem::create_symlink(t.link, saves + "/save.srm");
    const RunResult r = c.run(30);
    EXPECT_EQ(r.exit_code, t.exit_code) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "[Shutdown] ")) << r.out;  // the run reached its end
    EXPECT_TRUE(has(r.err, "[Save] battery RAM restored from saves/save.srm.bak\n")) << r.err;
    EXPECT_EQ(battery_line(r.out), "[Save] Battery RAM: saves/save.srm.bak (2048 bytes)") << r.out;
    EXPECT_EQ(read_file(saves + "/save.srm.bak"), backup);
    EXPECT_EQ(std::filesystem::read_symlink(saves + "/save.srm").string(), t.link);
    if (t.exit_code == 0) {
      // The game played on from the backup's five boots and 70 frames.
      EXPECT_EQ(c.count((std::string("../") + t.target).c_str()), 6);
      EXPECT_EQ(c.frames((std::string("../") + t.target).c_str()), 100);
    } else {
      EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: the battery RAM was not saved.")) << r.out;
      EXPECT_FALSE(std::filesystem::exists(c.folder + "/gone"));
    }
  }
}

namespace {

// Runs the counter without a frame limit; once it has played a second of
// frames (its battery RAM read long before), `act` changes the files of
// the folder as another program would, and SIGTERM ends the run with its
// save.
RunResult run_while_another_program_writes(const Counter &c, const std::function<void(const std::string &saves)> &act) {
  const int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", c.folder, c.args(0));
  if (pid <= 0) return {-1, "", ""};
  bool playing = false;
  for (int i = 0; i < 3000 && !playing; i++) {
    playing = has(read_file(c.folder + "/.stdout"), "[Frame 60]");
    if (!playing) usleep(10000);
  }
  if (playing) act(c.folder + "/saves");
  kill(pid, playing ? SIGTERM : SIGKILL);  // our own child, by its id
  RunResult r = finish_program(pid, c.folder, 30000);
  EXPECT_TRUE(playing) << "the run never played its first second";
  return r;
}

}  // namespace

// A save.srm that another program wrote while the run played (or made where
// the run found none) is named at the save, with what the rotation did with
// it: kept as the backup, or replaced without being kept and why; one it
// removed is named as removed. One the run's load read, untouched, gets the
// plain line.
TEST(BatteryRun, ASaveAnotherProgramWroteDuringTheRunIsNamedAtTheSave) {
  const std::string said = "[Save] Battery RAM saved to saves/save.srm; the saves/save.srm there had been ";
  const std::string written = said + "written by another program since this run read it, and ";
  enum Put { kNone, kReplaced, kInPlace, kRemoved };
  struct Row {
    const char *what;
    bool first_run;  // a run before leaves save.srm (count 1) and no backup
    Put put;         // how the other program puts its image at save.srm
    char fill;       // every byte of that image
    size_t size;     // its length
    void (*beside)(const std::string &saves);  // what else it changes first (may be null)
    std::string line;                          // the battery line
    int backup;  // the backup's count afterwards (-1 none; 0: the other program's image)
  };
  const Row rows[] = {
      {"save.srm replaced", true, kReplaced, '\x41', kBatteryBytes, nullptr,
       written + "is kept as saves/save.srm.bak\n", 0},
      {"save.srm written over in place", true, kInPlace, '\x42', kBatteryBytes, nullptr,
       written + "is kept as saves/save.srm.bak\n", 0},
      {"save.srm made where the run found none", false, kReplaced, '\x43', kBatteryBytes,
       [](const std::string &s) { std::filesystem::create_directories(s); },
       said + "made by another program where this run found none, and is kept as saves/save.srm.bak\n", 0},
      // The backup there, a whole one, stays as it is.
      {"save.srm replaced by a short one beside a backup", true, kReplaced, '\x45', 100,
       [](const std::string &s) { ASSERT_TRUE(write_file(s + "/save.srm.bak", std::string(kBatteryBytes, '\x45'))); },
       written + "it is replaced without being kept (it held 100 of 2048 bytes, and saves/save.srm.bak stays as it "
                 "is)\n",
       0},
      {"save.srm replaced and the backup a link to it", true, kReplaced, '\x46', kBatteryBytes,
       [](const std::string &s) { std::filesystem::create_symlink("save.srm", s + "/save.srm.bak"); },
       written + "it is replaced without being kept (saves/save.srm.bak: it leads to the save itself)\n", 2},
      {"save.srm replaced and a folder at the backup's name", true, kReplaced, '\x47', kBatteryBytes,
       [](const std::string &s) { std::filesystem::create_directories(s + "/save.srm.bak"); },
       written + "it is replaced without being kept (saves/save.srm.bak: it is a folder)\n", -1},
      {"save.srm replaced and the backup a link to the cartridge", true, kReplaced, '\x48', kBatteryBytes,
       [](const std::string &s) { std::filesystem::create_symlink("../count.sfc", s + "/save.srm.bak"); },
       written + "it is replaced without being kept (saves/save.srm.bak: it is the cartridge this run reads)\n", -1},
      // A save.srm removed is named so; nothing was there to keep, and a
      // backup there stays as it is.
      {"save.srm removed", true, kRemoved, 0, 0, nullptr, said + "removed by another program since this run read it\n",
       -1},
      {"save.srm removed beside a backup", true, kRemoved, 0, 0,
       [](const std::string &s) { ASSERT_TRUE(write_file(s + "/save.srm.bak", std::string(kBatteryBytes, '\0'))); },
       said + "removed by another program since this run read it\n", 0},
      // guard: the file the load read, as it was.
      {"save.srm as the run read it", true, kNone, 0, 0, nullptr, "[Save] Battery RAM saved to saves/save.srm\n", 1},
  };
  for (const Row &t : rows) {
    SCOPED_TRACE(t.what);
    Counter c("battery_written_meanwhile");
    if (t.first_run) {
      ASSERT_EQ(c.run().exit_code, 0);
      ASSERT_EQ(c.count("save.srm"), 1);
    }
    const std::string cartridge = read_file(c.folder + "/count.sfc");
    const RunResult r = run_while_another_program_writes(c, [&t](const std::string &saves) {
      if (t.beside) t.beside(saves);
      const std::string image(t.size, t.fill), srm = saves + "/save.srm";
      if (t.put == kInPlace) {
        ASSERT_TRUE(write_file(srm, image));
      } else if (t.put == kRemoved) {
        ASSERT_TRUE(std::filesystem::remove(srm));
      } else if (t.put == kReplaced) {
        ASSERT_TRUE(write_file(srm + ".other", image));
        std::filesystem::rename(srm + ".other", srm);
      }
    });
    EXPECT_TRUE(has(r.out, t.line)) << r.out << r.err;
    EXPECT_EQ(c.count("save.srm"), t.first_run ? 2 : 1);
    const std::string bak = c.folder + "/saves/save.srm.bak";
    if (std::filesystem::is_symlink(bak)) {
      EXPECT_EQ(std::filesystem::read_symlink(bak).string(), t.backup == 2 ? "save.srm" : "../count.sfc");
    } else if (t.backup == -1) {
      EXPECT_FALSE(std::filesystem::is_regular_file(bak));
    } else if (t.backup == 0) {
      EXPECT_TRUE(read_file(bak) == std::string(kBatteryBytes, t.fill));
    } else {
      EXPECT_EQ(c.count("save.srm.bak"), t.backup);
    }
    EXPECT_EQ(read_file(c.folder + "/count.sfc"), cartridge);
  }
}

// The settings file made a link to the cartridge while the run played is
// not read as settings at the save: the line gives the reason of that role,
// and the cartridge keeps its bytes.
TEST(BatteryRun, SettingsLinkedToTheCartridgeDuringTheRunAreRefusedForItsRole) {
  Counter c("battery_settings_to_cartridge");
  ASSERT_EQ(c.run().exit_code, 0);
  const std::string cartridge = read_file(c.folder + "/count.sfc");
  const RunResult r = run_while_another_program_writes(c, [](const std::string &saves) {
    std::filesystem::remove(saves + "/../zolt_native.cfg");
    std::filesystem::create_symlink("count.sfc", saves + "/../zolt_native.cfg");
  });
  EXPECT_TRUE(has(r.err, "[Config] Settings not saved to 'zolt_native.cfg': it is the cartridge this run reads\n"))
      << r.err;
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "[Shutdown] Exit code 1: the settings were not saved.\n")) << r.out;
  EXPECT_EQ(read_file(c.folder + "/count.sfc"), cartridge);
}
