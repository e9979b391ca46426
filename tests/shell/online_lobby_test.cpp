// The command-line lobby (--online-host, --online-join, --online-code-file):
// two program instances arrange a match through a broker of the test's own,
// and a lobby that cannot go on ends the process with its reason.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/mqtt_broker.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_search.h"
#include "tests/support/turn_server.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const char kBrokers[] = "SNES_NET_MQTT_BROKERS";

// `text` without the lines `lines` (each ending in a newline): a guest says
// how its delay stands against the host's once it knows, which may be only
// with its first frame, after the line that says the lobby closed.
std::string without(std::string text, std::initializer_list<std::string> lines) {
  for (const std::string &line : lines)
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line)) text.erase(at, line.size());
  return text;
}
const char kHostDelayNotHeard[] = "[Netplay] The host's delay was not heard; this side plays with delay 3\n";

std::vector<std::string> lobby_args(std::initializer_list<std::string> extra) {
  std::vector<std::string> args = {"--headless", "3", "--rom", kDemoRom, "--config", "zolt_native.cfg"};
  args.insert(args.end(), extra);
  return args;
}

// The session number of "[Online] Match arranged: slot S, session N".
bool arranged_line(const std::string &out, int slot, unsigned *session) {
  const std::string head = "[Online] Match arranged: slot " + std::to_string(slot) + ", session ";
  const size_t at = out.find(head);
  return at != std::string::npos && sscanf(out.c_str() + at + head.size(), "%u", session) == 1;
}

using Env = std::vector<std::pair<std::string, std::string>>;

struct LobbyRun {
  std::string code;
  RunResult host, guest;
  std::string host_dir, guest_dir;
};

// The host starts with --online-host and publishes its code in a file; the
// guest joins with it. Both run `extra` and `env` besides, each its own of
// `host_extra` and `guest_extra` too (and the host `host_env`); every wait
// bounded.
bool arrange(const TestBroker &broker, const std::string &name, std::initializer_list<std::string> extra,
             const Env &more_env, LobbyRun *run, const std::vector<std::string> &host_extra = {},
             const std::vector<std::string> &guest_extra = {}, const Env &host_env = {}) {
  Env env = {{kBrokers, loopback_broker(broker.port)}, {"TZ", "Europe/Berlin"}};
  env.insert(env.end(), more_env.begin(), more_env.end());
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  run->host_dir = make_test_folder(name + "_host");
  run->guest_dir = make_test_folder(name + "_guest");
  for (const std::string &dir : {run->host_dir, run->guest_dir})
    if (!write_file(dir + "/pads.txt", dir == run->host_dir ? "10 A\n30 B, RIGHT\n" : "15 X, LEFT\n40 Y\n"))
      return false;
  std::vector<std::string> host_args = lobby_args(extra), guest_args = lobby_args(extra);
  host_args.insert(host_args.end(), host_extra.begin(), host_extra.end());
  guest_args.insert(guest_args.end(), guest_extra.begin(), guest_extra.end());
  host_args.insert(host_args.end(), {"--online-host", "--online-code-file", "code.txt"});
  Env host_all = env;
  host_all.insert(host_all.end(), host_env.begin(), host_env.end());
  const int host = start_program(program, run->host_dir, host_args, host_all);
  if (host <= 0) return false;
  // The host publishes its code in the file once it has one.
  for (int waited = 0; waited < 20000 && run->code.empty(); waited += 20) {
    const std::string text = read_file(run->host_dir + "/code.txt");
    if (!text.empty() && text.back() == '\n') run->code = text.substr(0, text.size() - 1);
    else usleep(20000);
  }
  if (run->code.empty()) {
    run->host = finish_program(host, run->host_dir, 0);
    return false;
  }
  guest_args.insert(guest_args.end(), {"--online-join", run->code});
  const int guest = start_program(program, run->guest_dir, guest_args, env);
  run->guest = finish_program(guest, run->guest_dir, 60000);
  run->host = finish_program(host, run->host_dir, 60000);
  return true;
}

// ICE on this machine: the agents bind the loopback address (libnice leaves
// it out otherwise) and ask nothing of the public STUN server.
Env loopback_ice(int stun_port) {
  return {{"SNES_NET_BIND", "127.0.0.1:0"},
          {"SNES_NET_STUN_HOST", "127.0.0.1"},
          {"SNES_NET_STUN_PORT", std::to_string(stun_port)}};
}

// A host's wait for its opponent stops like every other wait, with or
// without a window: SIGTERM ends it at once with the normal shutdown, which
// keeps the settings whole.
class LobbyStop : public ::testing::TestWithParam<bool> {};

TEST_P(LobbyStop, HostWaitEndsOnSigterm) {
  const bool windowed = GetParam();
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    if (broker.missing) GTEST_SKIP() << broker.error;
    FAIL() << broker.error;
  }
  const std::string dir = make_test_folder(windowed ? "lobby_sigterm_window" : "lobby_sigterm");
  ASSERT_TRUE(write_file(dir + "/zolt_native.cfg", "master_volume=40\nscanlines=1\n"));
  const Env env = {{kBrokers, loopback_broker(broker.port)}};
  std::vector<std::string> a = {windowed ? "--no-launcher" : "--headless",
                                "--frames",
                                "3",
                                "--rom",
                                kDemoRom,
                                "--config",
                                "zolt_native.cfg",
                                "--online-host",
                                "--online-code-file",
                                "code.txt"};
  const int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", dir, a, env);
  ASSERT_GT(pid, 0);
  bool waiting = false;
  for (int waited = 0; waited < 20000 && !waiting; waited += 20) {
    waiting = has(read_file(dir + "/.stdout"), "[Online] Waiting for the opponent");
    if (!waiting) usleep(20000);
  }
  kill(pid, waiting ? SIGTERM : SIGKILL);  // our own child, by its id
  const RunResult r = finish_program(pid, dir, 2000);
  test_broker_stop(&broker);
  ASSERT_TRUE(waiting) << r.out << r.err;
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // The waiting line follows the invite code.
  const size_t code_at = r.out.find("[Online] Invite code: ");
  EXPECT_NE(code_at, std::string::npos) << r.out;
  EXPECT_GT(r.out.find("[Online] Waiting for the opponent"), code_at) << r.out;
  EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n")) << r.out;
  const std::string cfg = read_file(dir + "/zolt_native.cfg");
  EXPECT_EQ(cfg.rfind("# ZOLT Native configuration\n", 0), 0u) << cfg;
  EXPECT_TRUE(has(cfg, "\nmaster_volume=40\n")) << cfg;
  EXPECT_TRUE(has(cfg, "\nscanlines=1\n")) << cfg;
  EXPECT_TRUE(has(cfg, "\ntouch_10_size=")) << cfg;  // the last line: nothing cut off
}

INSTANTIATE_TEST_SUITE_P(Host, LobbyStop, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "window" : "headless"; });

TEST(OnlineLobby, TwoInstancesArrangeAMatchThroughTheBrokerAndPlayOverIce) {
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    if (broker.missing) GTEST_SKIP() << broker.error;
    FAIL() << broker.error;
  }
  LobbyRun run;
  const bool arranged = arrange(broker, "lobby", {}, loopback_ice(loopback_refused_port()), &run);
  test_broker_stop(&broker);
  ASSERT_TRUE(arranged) << "no invite code file\n" << run.host.out << run.host.err;
  const RunResult &h = run.host, &g = run.guest;
  EXPECT_EQ(run.code.rfind("EU-", 0), 0u) << run.code;
  EXPECT_TRUE(has(h.out, "[Online] Invite code: " + run.code + "\n")) << h.out;
  unsigned host_session = 0, guest_session = 0;
  EXPECT_TRUE(arranged_line(h.out, 0, &host_session)) << h.out << h.err;
  EXPECT_TRUE(arranged_line(g.out, 1, &guest_session)) << g.out << g.err;
  EXPECT_EQ(host_session, guest_session);
  EXPECT_NE(host_session, 0u);
  // The match then runs over ICE, directly between the two host candidates.
  EXPECT_EQ(h.exit_code, 0) << h.out << h.err;
  EXPECT_EQ(g.exit_code, 0) << g.out << g.err;
  // Once connected each side names the delay the lobby's match runs with;
  // without --net-delay nothing says it replaced one.
  for (const RunResult *r : {&h, &g}) {
    EXPECT_TRUE(has(without(r->out, {kHostDelayNotHeard}),
                    "[Netplay] Connected over ice; left the lobby.\n[Netplay] The match runs with delay 3.\n"))
        << r->out;
    EXPECT_FALSE(has(r->out, "[Netplay] The lobby's match plays")) << r->out;
  }
  EXPECT_TRUE(has(h.err, "typ host")) << h.err;
  // The code was used: its file stays as the host wrote it.
  EXPECT_EQ(read_file(run.host_dir + "/code.txt"), run.code + "\n");
  EXPECT_FALSE(has(h.out, "invite code file")) << h.out;
}

TEST(OnlineLobby, TwoInstancesPlayThroughTheRelayWithTheSameFrames) {
  TestTurn turn;
  if (!test_turn_start(&turn)) {
    if (turn.missing) GTEST_SKIP() << turn.error;
    FAIL() << turn.error;
  }
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    test_turn_stop(&turn);
    if (broker.missing) GTEST_SKIP() << broker.error;
    FAIL() << broker.error;
  }
  Env env = loopback_ice(turn.port);
  env.insert(env.end(), {{"SNES_NET_TURN_HOST", "127.0.0.1"},
                         {"SNES_NET_TURN_PORT", std::to_string(turn.port)},
                         {"SNES_NET_TURN_USER", turn.user},
                         {"SNES_NET_TURN_PASS", turn.password},
                         {"SNES_NET_FORCE_TURN", "1"}});
  LobbyRun run;
  const bool arranged = arrange(broker, "lobby_relay",
                                {"--headless", "120", "--net-hash-log", "hash.log", "--script", "pads.txt"}, env, &run);
  test_broker_stop(&broker);
  test_turn_stop(&turn);
  ASSERT_TRUE(arranged) << "no invite code file\n" << run.host.out << run.host.err;
  for (const RunResult *r : {&run.host, &run.guest}) {
    EXPECT_EQ(r->exit_code, 0) << r->out << r->err;
    EXPECT_TRUE(has(r->out, "[Netplay] Connected over ice; left the lobby.\n")) << r->out;
    EXPECT_TRUE(has(r->err, "snes_netplay: FORCE_TURN")) << r->err;
    EXPECT_TRUE(has(r->err, "typ relay")) << r->err;
    EXPECT_FALSE(has(r->err, "typ host")) << r->err;
    // The TURN password is never shown.
    EXPECT_FALSE(has(r->out + r->err, turn.password));
  }
  const std::string hl = read_file(run.host_dir + "/hash.log"), gl = read_file(run.guest_dir + "/hash.log");
  EXPECT_EQ(hl, gl);
  EXPECT_EQ(std::count(hl.begin(), hl.end(), '\n'), 120);
  // Both players' pads arrive `delay` (3) frames after they were sampled.
  unsigned frame = 0, hash = 0, p1 = 0, p2 = 0, p1_at_13 = 0, p2_at_18 = 0;
  std::istringstream lines(hl);
  std::string line;
  while (std::getline(lines, line)) {
    ASSERT_EQ(sscanf(line.c_str(), "%u %08x %03x %03x", &frame, &hash, &p1, &p2), 4) << line;
    if (frame == 13) p1_at_13 = p1;
    if (frame == 18) p2_at_18 = p2;
  }
  EXPECT_EQ(p1_at_13, 0x100u);
  EXPECT_EQ(p2_at_18, 0x240u);
}

// The lobby's match plays with the delay of its record (3), whatever
// --net-delay asked: each side given another says so, the host at its
// start, before the banner that names 3, the guest (whose delay is the
// host's to decide) once it knows the host's, and once connected each says
// the match runs with it; both sides' presses land 3 frames after they were
// sampled.
TEST(OnlineLobby, ALobbyMatchSaysItPlaysWithTheLobbysDelay) {
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    if (broker.missing) GTEST_SKIP() << broker.error;
    FAIL() << broker.error;
  }
  LobbyRun run;
  const bool arranged =
      arrange(broker, "lobby_delay", {"--headless", "120", "--net-hash-log", "hash.log", "--script", "pads.txt"},
              loopback_ice(loopback_refused_port()), &run, {"--net-delay", "2"}, {"--net-delay", "6"});
  test_broker_stop(&broker);
  ASSERT_TRUE(arranged) << "no invite code file\n" << run.host.out << run.host.err;
  const struct {
    const RunResult *r;
    const char *asked, *banner;
  } sides[] = {{&run.host, "2", "[Netplay] Hosting (player 1) bound 127.0.0.1:0, peer 0.0.0.0:7778, delay 3\n"},
               {&run.guest, "6", "[Netplay] Joined (player 2) bound 127.0.0.1:0, peer 0.0.0.0:7777, delay 3\n"}};
  for (const auto &side : sides) {
    const std::string &out = side.r->out;
    ASSERT_EQ(side.r->exit_code, 0) << out << side.r->err;
    const std::string instead = std::string("[Netplay] The lobby's match plays with delay 3 instead of the delay ") +
                                side.asked + " asked for with --net-delay\n";
    const std::string runs = "[Netplay] Connected over ice; left the lobby.\n[Netplay] The match runs with delay 3.\n";
    ASSERT_TRUE(has(out, instead)) << out;
    ASSERT_TRUE(has(out, side.banner)) << out;
    ASSERT_TRUE(has(side.r == &run.host ? out : without(out, {instead, kHostDelayNotHeard}), runs)) << out;
    EXPECT_EQ(out.find("[Netplay] The lobby's match"), out.rfind("[Netplay] The lobby's match")) << out;  // once
    if (side.r == &run.host) {
      EXPECT_LT(out.find(instead), out.find(side.banner)) << out;
    } else {
      EXPECT_LT(out.find(side.banner), out.find(instead)) << out;
    }
    EXPECT_LT(out.find(side.banner), out.find("[Netplay] Connected over ice")) << out;
    EXPECT_LT(out.find(instead), out.find("[Netplay] The match runs with delay 3.\n")) << out;
    EXPECT_FALSE(has(out, "[Netplay] The host plays with delay")) << out;  // both sides had 3
  }
  const std::string hl = read_file(run.host_dir + "/hash.log");
  EXPECT_EQ(hl, read_file(run.guest_dir + "/hash.log"));
  EXPECT_EQ(std::count(hl.begin(), hl.end(), '\n'), 120);
  // The host presses A at 10, the guest X and LEFT at 15: each arrives 3
  // frames later.
  unsigned frame = 0, hash = 0, p1 = 0, p2 = 0, p1_first = 0, p2_first = 0;
  std::istringstream lines(hl);
  std::string line;
  while (std::getline(lines, line)) {
    ASSERT_EQ(sscanf(line.c_str(), "%u %08x %03x %03x", &frame, &hash, &p1, &p2), 4) << line;
    if (p1 && !p1_first) p1_first = frame;
    if (p2 && !p2_first) p2_first = frame;
  }
  EXPECT_EQ(p1_first, 13u);
  EXPECT_EQ(p2_first, 18u);
}

// What the lobby's delay replaced, or what replaced it, is named as it came:
// a host given --net-delay 25 says that the lobby's match plays with its
// own delay (not that the session uses 20) and names the 25 it was asked
// for; a guest whose host plays with SNES_NET_DELAY's 6 says that it
// replaced the lobby's delay 3, which nobody asked for. Both sides play a
// cartridge with battery RAM: the host greets again while it sends it, so
// the guest hears the host's delay before its first frame.
TEST(OnlineLobby, ALobbySideSaysWhereTheDelayItGaveUpCameFrom) {
  std::string rom = read_file(kDemoRom);
  ASSERT_GE(rom.size(), 0x8000u);
  rom[0x7FD6] = 0x02;  // ROM + RAM + battery, 8 KB
  rom[0x7FD8] = 0x03;
  const std::string battery = make_test_folder("lobby_delay_from_rom") + "/battery.sfc";
  ASSERT_TRUE(write_file(battery, rom));
  const struct {
    const char *name;
    std::vector<std::string> host_extra;
    Env host_env;
    std::vector<std::string> host_lines, guest_lines;  // on standard output or error
  } cases[] = {
      {"host --net-delay 25",
       {"--net-delay", "25"},
       {},
       {"[Cmdline] Option '--net-delay': '25' is above 20; the lobby's match plays with its own delay\n",
        "[Netplay] The lobby's match plays with delay 3 instead of the delay 25 asked for with --net-delay\n",
        "[Netplay] The match runs with delay 3.\n"},
       {"[Netplay] The match runs with delay 3.\n"}},
      {"host SNES_NET_DELAY=6",
       {},
       {{"SNES_NET_DELAY", "6"}},
       {"[Netplay] The match runs with delay 6.\n"},
       {"[Netplay] The host plays with delay 6; this side uses it instead of the lobby's delay 3\n",
        "[Netplay] The match runs with delay 6.\n"}},
  };
  for (const auto &c : cases) {
    TestBroker broker;
    if (!test_broker_start(&broker)) {
      if (broker.missing) GTEST_SKIP() << broker.error;
      FAIL() << broker.error;
    }
    LobbyRun run;
    std::vector<std::string> host_extra = {"--rom", battery};
    host_extra.insert(host_extra.end(), c.host_extra.begin(), c.host_extra.end());
    const bool arranged = arrange(broker, "lobby_delay_from", {"--headless", "60"},
                                  loopback_ice(loopback_refused_port()), &run, host_extra, {"--rom", battery},
                                  c.host_env);
    test_broker_stop(&broker);
    ASSERT_TRUE(arranged) << c.name << ": no invite code file\n" << run.host.out << run.host.err;
    const std::string both = "host:\n" + run.host.out + run.host.err + "guest:\n" + run.guest.out + run.guest.err;
    ASSERT_EQ(run.host.exit_code, 0) << c.name << "\n" << both;
    ASSERT_EQ(run.guest.exit_code, 0) << c.name << "\n" << both;
    for (const auto &[r, lines] : {std::pair{&run.host, &c.host_lines}, std::pair{&run.guest, &c.guest_lines}}) {
      const std::string all = r->out + r->err;
      for (const std::string &line : *lines) EXPECT_TRUE(has(all, line)) << c.name << "\n" << both;
      EXPECT_FALSE(has(all, "the session uses")) << c.name << "\n" << all;
      EXPECT_FALSE(has(all, " asked for\n")) << c.name << "\n" << all;  // asked, with nothing named
    }
  }
}

// Waits at most 20 s for `part` on the standard output of the program
// running in `dir`.
bool wait_for_output(const std::string &dir, const std::string &part) {
  for (int waited = 0; waited < 20000; waited += 20) {
    if (has(read_file(dir + "/.stdout"), part)) return true;
    usleep(20000);
  }
  return false;
}

// An arranged match in which one side cannot start ICE (relay-only asked
// for, no TURN server): both sides say how they read the servers (a STUN
// port that reads as 0, a TURN host without user and password), the guest
// says it looks for the host, the failing side ends at once and the other
// says it waits for its partner over ICE, with no direct address, until a
// stop signal ends the wait.
TEST(OnlineLobby, ArrangedMatchLinesSayHowTheServersAreReadAndWhoWaits) {
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    if (broker.missing) GTEST_SKIP() << broker.error;
    FAIL() << broker.error;
  }
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  const Env common = {
      {kBrokers, loopback_broker(broker.port)}, {"TZ", "Europe/Berlin"},       {"SNES_NET_BIND", "127.0.0.1:0"},
      {"SNES_NET_STUN_HOST", "127.0.0.1"},      {"SNES_NET_STUN_PORT", "abc"}, {"SNES_NET_TURN_HOST", "127.0.0.1"}};
  const std::string read_lines[] = {
      "[Netplay] Variable 'SNES_NET_STUN_PORT': 'abc' is not a number; read as 0, which is asked as 3478\n",
      "[Netplay] TURN needs all three of SNES_NET_TURN_HOST, SNES_NET_TURN_USER and SNES_NET_TURN_PASS; "
      "SNES_NET_TURN_USER and SNES_NET_TURN_PASS are not set, so no TURN server is used\n",
      "snes_netplay: ICE STUN-only (no TURN) stun=127.0.0.1:0 bind=127.0.0.1 ",
  };
  for (const bool guest_fails : {true, false}) {
    const std::string name = guest_fails ? "lobby_guest_fails" : "lobby_host_fails";
    const std::string host_dir = make_test_folder(name + "_host"), guest_dir = make_test_folder(name + "_guest");
    Env host_env = common, guest_env = common;
    (guest_fails ? guest_env : host_env).push_back({"SNES_NET_FORCE_TURN", "1"});
    const int host =
        start_program(program, host_dir, lobby_args({"--online-host", "--online-code-file", "code.txt"}), host_env);
    ASSERT_GT(host, 0);
    std::string code;
    for (int waited = 0; waited < 20000 && code.empty(); waited += 20) {
      const std::string text = read_file(host_dir + "/code.txt");
      if (!text.empty() && text.back() == '\n') code = text.substr(0, text.size() - 1);
      else usleep(20000);
    }
    const int guest =
        code.empty() ? -1 : start_program(program, guest_dir, lobby_args({"--online-join", code}), guest_env);
    const int failing = guest_fails ? guest : host, waiting = guest_fails ? host : guest;
    const std::string failing_dir = guest_fails ? guest_dir : host_dir,
                      waiting_dir = guest_fails ? host_dir : guest_dir;
    const bool waited = guest > 0 && wait_for_output(waiting_dir, "[Netplay] waiting for the");
    const RunResult f = guest > 0 ? finish_program(failing, failing_dir, 30000) : RunResult{-1, "", ""};
    if (guest > 0) kill(waiting, waited ? SIGTERM : SIGKILL);  // our own child, by its id
    const RunResult w = finish_program(guest > 0 ? waiting : host, waiting_dir, 30000);
    ASSERT_FALSE(code.empty()) << "no invite code file";
    ASSERT_TRUE(waited) << name << "\n" << w.out << w.err << f.out << f.err;
    const RunResult &g = guest_fails ? f : w;
    EXPECT_TRUE(has(g.out, "[Online] Looking for the host with this code (Ctrl-C cancels)\n")) << g.out;
    EXPECT_LT(g.out.find("[Online] Looking for the host"), g.out.find("[Online] Match arranged: slot 1")) << g.out;
    for (const RunResult *r : {&f, &w})
      for (const std::string &line : read_lines) EXPECT_TRUE(has(r->err, line)) << name << "\n" << r->err;
    EXPECT_EQ(f.exit_code, 1) << f.out << f.err;
    EXPECT_TRUE(has(f.err, "snes_netplay: FORCE_TURN requires Coturn credentials")) << f.err;
    EXPECT_TRUE(has(f.err, "[FATAL ERROR] Netplay failed to start\n")) << f.err;
    EXPECT_EQ(w.exit_code, 0) << w.out << w.err;
    const std::string banner = guest_fails
                                   ? "[Netplay] Hosting (player 1) bound 127.0.0.1:0, peer 0.0.0.0:7778, delay 3\n"
                                   : "[Netplay] Joined (player 2) bound 127.0.0.1:0, peer 0.0.0.0:7777, delay 3\n";
    const std::string line = guest_fails ? "[Netplay] waiting for the guest over ICE (Ctrl-C cancels)\n"
                                         : "[Netplay] waiting for the host over ICE (Ctrl-C cancels)\n";
    EXPECT_TRUE(has(w.out, banner)) << w.out;
    EXPECT_TRUE(has(w.out, line)) << w.out;
    EXPECT_LT(w.out.find(banner), w.out.find(line)) << w.out;
    EXPECT_FALSE(has(w.out, "waiting for the guest at") || has(w.out, "waiting for the host at")) << w.out;
  }
  test_broker_stop(&broker);
}

// A loopback TCP relay between one client and the broker that passes the
// client's bytes at once and holds the broker's until it is told to let
// them through: the test knows that the client's CONNECT went out and that
// the broker's answer has reached the client's socket.
struct AnswerHolder {
  int listen_fd = -1, client_fd = -1, broker_fd = -1;
  int port = 0, broker_port = 0;
  std::atomic<bool> stop{false}, release{false};
  std::atomic<long> from_client{0}, to_client{0};
  std::thread thread;

  bool start(int broker) {
    broker_port = broker;
    listen_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listen_fd < 0 || bind(listen_fd, (sockaddr *)&a, sizeof a) != 0 || listen(listen_fd, 1) != 0 ||
        getsockname(listen_fd, (sockaddr *)&a, &len) != 0)
      return false;
    port = ntohs(a.sin_port);
    thread = std::thread([this] { run(); });
    return true;
  }
  void run() {
    std::string held;
    while (!stop && client_fd < 0) {
      pollfd p = {listen_fd, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) client_fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (client_fd < 0) return;
    broker_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in b{};
    b.sin_family = AF_INET;
    b.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    b.sin_port = htons((uint16_t)broker_port);
    if (connect(broker_fd, (sockaddr *)&b, sizeof b) != 0) return;
    char buf[4096];
    while (!stop) {
      pollfd p[2] = {{client_fd, POLLIN, 0}, {broker_fd, POLLIN, 0}};
      if (poll(p, 2, 10) < 0) return;
      if (p[0].revents) {
        const ssize_t n = recv(client_fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        if (send(broker_fd, buf, (size_t)n, MSG_NOSIGNAL) != n) return;
        from_client += n;
      }
      if (p[1].revents) {
        const ssize_t n = recv(broker_fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        held.append(buf, (size_t)n);
      }
      if (release && !held.empty()) {
        if (send(client_fd, held.data(), held.size(), MSG_NOSIGNAL) != (ssize_t)held.size()) return;
        to_client += (long)held.size();
        held.clear();
      }
    }
  }
  // True once `bytes` of the broker's have gone to the client and its
  // system has acknowledged all of them: they wait on the client's socket.
  bool delivered(long bytes) {
    for (int waited = 0; waited < 10000; waited++) {
      int unacknowledged = -1;
      if (to_client >= bytes && ioctl(client_fd, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0) return true;
      usleep(1000);
    }
    return false;
  }
  ~AnswerHolder() {
    stop = true;
    if (thread.joinable()) thread.join();
    for (int fd : {listen_fd, client_fd, broker_fd})
      if (fd >= 0) close(fd);
  }
};

// A host stopped (SIGSTOP) for 6 s after it wrote its invite code and sent
// its CONNECT, while the broker's CONNACK reaches its socket, goes on after
// SIGCONT: it reads the answer that came in time before it judges the 5 s
// the broker has to answer, subscribes, and arranges the match with a guest
// that joins then.
TEST(OnlineLobby, AHostStoppedWhileTheBrokerAnswersGoesOnToArrangeTheMatch) {
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    if (broker.missing) GTEST_SKIP() << broker.error;
    FAIL() << broker.error;
  }
  AnswerHolder relay;
  ASSERT_TRUE(relay.start(broker.port));
  const std::string program = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
  const std::string host_dir = make_test_folder("lobby_stopped_host"), guest_dir = make_test_folder("lobby_stopped_guest");
  Env env = loopback_ice(loopback_refused_port());
  env.push_back({"TZ", "Europe/Berlin"});
  Env host_env = env, guest_env = env;
  host_env.push_back({kBrokers, loopback_broker(relay.port)});
  guest_env.push_back({kBrokers, loopback_broker(broker.port)});
  const int host = start_program_in_own_group(
      program, host_dir, lobby_args({"--online-host", "--online-code-file", "code.txt"}), host_env);
  ASSERT_GT(host, 0);
  // The code is in its file and the CONNECT has gone out: the host is
  // waiting for the broker's answer, which the relay holds.
  std::string code;
  for (int waited = 0; waited < 20000 && (code.empty() || relay.from_client < 2); waited += 20) {
    const std::string text = read_file(host_dir + "/code.txt");
    if (code.empty() && !text.empty() && text.back() == '\n') code = text.substr(0, text.size() - 1);
    usleep(20000);
  }
  const bool asked = !code.empty() && relay.from_client >= 2;
  bool answered = false;
  if (asked) {
    kill(host, SIGSTOP);  // our own child, by its id
    relay.release = true;
    answered = relay.delivered(4);  // the CONNACK waits on the host's socket
    sleep(6);                       // longer than the 5 s the broker has to answer
    kill(host, SIGCONT);
  }
  RunResult g{};
  if (answered) {
    const int guest = start_program(program, guest_dir, lobby_args({"--online-join", code}), guest_env);
    g = finish_program(guest, guest_dir, 60000);
  }
  const RunResult h = finish_program(host, host_dir, answered ? 60000 : 0);
  test_broker_stop(&broker);
  ASSERT_TRUE(asked) << "no code file, or no CONNECT through the relay\n" << h.out << h.err;
  ASSERT_TRUE(answered) << "the broker's answer did not reach the host\n" << h.out << h.err;
  EXPECT_FALSE(has(h.err, "Could not reach the matchmaking service")) << h.err;
  unsigned host_session = 0, guest_session = 0;
  EXPECT_TRUE(arranged_line(h.out, 0, &host_session)) << h.out << h.err;
  EXPECT_TRUE(arranged_line(g.out, 1, &guest_session)) << g.out << g.err;
  EXPECT_EQ(host_session, guest_session);
  EXPECT_EQ(h.exit_code, 0) << h.out << h.err;
  EXPECT_EQ(g.exit_code, 0) << g.out << g.err;
}

// A loopback TCP socket that takes connections and never answers: a broker
// that is reached and stays silent.
struct SilentBroker {
  int fd = -1;
  int port = 0;
  SilentBroker() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd >= 0 && bind(fd, (sockaddr *)&a, sizeof a) == 0 && listen(fd, 8) == 0 &&
        getsockname(fd, (sockaddr *)&a, &len) == 0)
      port = ntohs(a.sin_port);
  }
  ~SilentBroker() {
    if (fd >= 0) close(fd);
  }
};

// A lobby that cannot go on ends the process with its own text (exit code 1).
TEST(OnlineLobby, FailedLobbyEndsWithItsStatusText) {
  const std::string refused = loopback_broker(loopback_refused_port());
  // The code file is written once the code is shown, while the broker is
  // being reached.
  SilentBroker silent;
  ASSERT_GT(silent.port, 0);
  const std::string reached = loopback_broker(silent.port);
  const struct {
    std::vector<std::string> args;
    const char *message;
    const std::string &brokers;
  } cases[] = {
      {{"--online-host"},
       "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n",
       refused},
      {{"--online-join", "AB"}, "[FATAL ERROR] Type the invite code from the host.\n", refused},
      {{"--online-join", "EU-GOAL-123456"},
       "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n",
       refused},
      // The code file cannot be written: the host says so, with the file and
      // the reason, instead of leaving whoever waits on the file waiting.
      {{"--online-host", "--online-code-file", "no/such/folder/code.txt"},
       "[FATAL ERROR] Cannot write the invite code file 'no/such/folder/code.txt': cannot create a temporary file "
       "beside it: No such file or directory\n",
       reached},
      {{"--online-host", "--online-code-file", "/nonexistent/c.txt"},
       "[FATAL ERROR] Cannot write the invite code file '/nonexistent/c.txt': cannot create a temporary file "
       "beside it: No such file or directory\n",
       reached},
      {{"--online-host", "--online-code-file", "code.fifo"},
       "[FATAL ERROR] Cannot write the invite code file 'code.fifo': it is a named pipe (FIFO), not a regular file\n",
       reached},
      {{"--online-host", "--online-code-file", "."},
       "[FATAL ERROR] Cannot write the invite code file '.': it is a folder\n",
       reached},
      // A read-only file (even for root) keeps its bytes, as every output's.
      {{"--online-host", "--online-code-file", "code.ro"},
       "[FATAL ERROR] Cannot write the invite code file 'code.ro': the file is read-only: Permission denied\n",
       reached},
  };
  for (const auto &c : cases) {
    std::string folder = make_test_folder("lobby_fails");
    ASSERT_EQ(mkfifo((folder + "/code.fifo").c_str(), 0600), 0);  // a named pipe no one reads
    ASSERT_TRUE(write_file(folder + "/code.ro", "kept\n"));
    ASSERT_EQ(chmod((folder + "/code.ro").c_str(), 0444), 0);
    std::vector<std::string> args = lobby_args({});
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = finish_program(
        start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args, {{kBrokers, c.brokers}}), folder,
        20000);
    EXPECT_EQ(r.exit_code, 1) << c.args[0];
    EXPECT_TRUE(has(r.err, c.message)) << r.err;
    EXPECT_EQ(read_file(folder + "/code.ro"), "kept\n");
  }
}

// A lobby that reaches no broker names, just before the failure text, the
// brokers it tried and why (or the list that did not parse); the host never
// says it waits for an opponent, as no broker has taken its code. Brokers
// the user named get no advice on the internet connection; a list that does
// not read leaves no broker to try, and the host ends at its start with one
// fatal line saying so, before any invite code (no match could be arranged
// with it). The advice itself, after the public brokers, is never tried
// here: no test reaches a public broker.
TEST(OnlineLobby, UnreachableBrokersAreNamedBeforeTheFailure) {
  const std::string refused = loopback_broker(loopback_refused_port());
  const std::string named = "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n";
  const std::string none =
      "[FATAL ERROR] No matchmaking service can be tried: SNES_NET_MQTT_BROKERS is not a list of up to three "
      "HOST:PORT entries.\n";
  const std::string tried = "[Online] Could not reach the matchmaking service at ";
  const struct {
    std::vector<std::string> args;
    std::string brokers, line, failure;
    bool code_shown;  // an invite code may be printed (the start took it)
  } cases[] = {
      {{"--online-host"},
       refused + "," + refused,
       tried + refused + " (Connection refused), " + refused + " (Connection refused)\n",
       named,
       true},
      {{"--online-host"}, "127.0.0.1:1", tried + "127.0.0.1:1 (Connection refused)\n", named, true},
      {{"--online-join", "EU-GOAL-123456"}, refused, tried + refused + " (Connection refused)\n", named, false},
      {{"--online-host"},
       "broker.invalid",
       "[Online] Variable 'SNES_NET_MQTT_BROKERS': 'broker.invalid' is not a list of up to three HOST:PORT "
       "entries; no matchmaking service is tried\n",
       none,
       false},
      {{"--online-host"},
       "garbage",
       "[Online] Variable 'SNES_NET_MQTT_BROKERS': 'garbage' is not a list of up to three HOST:PORT "
       "entries; no matchmaking service is tried\n",
       none,
       false},
  };
  for (const auto &c : cases) {
    const std::string folder = make_test_folder("lobby_no_broker");
    std::vector<std::string> args = lobby_args({});
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = finish_program(
        start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, args, {{kBrokers, c.brokers}}), folder,
        20000);
    EXPECT_EQ(r.exit_code, 1) << c.brokers;
    EXPECT_TRUE(has(r.err, c.line + c.failure)) << c.brokers << "\n" << r.err;
    EXPECT_EQ(r.err.find("[FATAL ERROR]"), r.err.rfind("[FATAL ERROR]")) << r.err;  // one fatal line
    EXPECT_FALSE(has(r.out + r.err, "internet")) << c.brokers << "\n" << r.out << r.err;
    if (c.args[0] == "--online-host") {
      if (!c.code_shown) {
        EXPECT_FALSE(has(r.out, "[Online] Invite code: ")) << c.brokers << "\n" << r.out;
      }
      EXPECT_FALSE(has(r.out, "[Online] Waiting for the opponent")) << r.out;
    }
  }
}

// A lobby that ends without a match takes its code file with it, so that a
// script waiting on the file never passes on a code no host waits on: when
// no broker is reached, when the broker that took the code goes away, and at
// a stop. Only the file the run wrote goes: one the user put at the name
// after the write (a new file, or the same one rewritten) stays as it is.
// Each end says once what became of the file.
TEST(OnlineLobby, ALobbyEndingWithoutAMatchRemovesTheCodeFileItWrote) {
  enum Change { kNone, kReplaced, kRewritten };
  enum End { kUnreached, kBrokerGone, kStopped };
  const struct {
    const char *name;
    End end;
    Change change;
  } cases[] = {
      {"unreached", kUnreached, kNone},     {"broker_gone", kBrokerGone, kNone},
      {"replaced", kBrokerGone, kReplaced}, {"rewritten", kBrokerGone, kRewritten},
      {"stopped", kStopped, kNone},         {"stopped_replaced", kStopped, kReplaced},
  };
  const std::string removed = "[Online] Removed the invite code file 'code.txt': no match was arranged with its code\n";
  const std::string kept =
      "[Online] Kept the invite code file 'code.txt': the file there is not the one this run wrote\n";
  const std::string user_text = "the user's own notes\n";
  for (const auto &c : cases) {
    TestBroker broker;
    if (c.end != kUnreached && !test_broker_start(&broker)) {
      if (broker.missing) GTEST_SKIP() << broker.error;
      FAIL() << broker.error;
    }
    const std::string refused = loopback_broker(loopback_refused_port());
    const std::string brokers = c.end == kUnreached ? refused + "," + refused : loopback_broker(broker.port);
    const std::string dir = make_test_folder(std::string("lobby_code_file_") + c.name);
    const int pid =
        start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", dir,
                      lobby_args({"--online-host", "--online-code-file", "code.txt"}), {{kBrokers, brokers}});
    ASSERT_GT(pid, 0);
    bool waiting = c.end == kUnreached;
    if (!waiting) waiting = wait_for_output(dir, "[Online] Waiting for the opponent");
    const std::string written = read_file(dir + "/code.txt");
    if (waiting && c.change == kReplaced) {
      // A new file renamed over the name.
      EXPECT_TRUE(write_file(dir + "/mine.txt", user_text));
      EXPECT_EQ(rename((dir + "/mine.txt").c_str(), (dir + "/code.txt").c_str()), 0);
    } else if (waiting && c.change == kRewritten) {
      usleep(20000);                                      // a time stamp of its own even on a coarse clock
      FILE *f = fopen((dir + "/code.txt").c_str(), "w");  // the same file (inode), rewritten
      EXPECT_NE(f, nullptr);
      if (f) {
        fputs(user_text.c_str(), f);
        fclose(f);
      }
    }
    if (c.end == kBrokerGone) test_broker_stop(&broker);
    if (c.end == kStopped) kill(pid, waiting ? SIGTERM : SIGKILL);  // our own child, by its id
    const RunResult r = finish_program(pid, dir, 20000);
    if (c.end == kStopped) test_broker_stop(&broker);
    ASSERT_TRUE(waiting) << c.name << "\n" << r.out << r.err;
    // The code was shown and written before the lobby ended.
    const size_t code_at = r.out.find("[Online] Invite code: ");
    ASSERT_NE(code_at, std::string::npos) << c.name << "\n" << r.out << r.err;
    if (c.end != kUnreached) {
      EXPECT_EQ(written, r.out.substr(code_at + 22, r.out.find('\n', code_at) - code_at - 22) + "\n") << c.name;
    }
    EXPECT_EQ(r.exit_code, c.end == kStopped ? 0 : 1) << c.name << "\n" << r.out << r.err;
    if (c.end == kUnreached) {
      EXPECT_TRUE(
          has(r.err, "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n"))
          << r.err;
    }
    if (c.end == kBrokerGone) {
      EXPECT_TRUE(has(r.err, "[FATAL ERROR] Lost the connection to the matchmaking service.\n")) << c.name << "\n"
                                                                                                 << r.err;
    }
    const std::string &line = c.change == kNone ? removed : kept;
    const std::string other = c.change == kNone ? kept : removed;
    EXPECT_TRUE(has(r.out, line)) << c.name << "\n" << r.out;
    EXPECT_EQ(r.out.find("invite code file"), r.out.rfind("invite code file")) << c.name << "\n" << r.out;  // one line
    EXPECT_LT(code_at, r.out.find(line)) << c.name << "\n" << r.out;
    EXPECT_FALSE(has(r.out + r.err, other)) << c.name;
    struct stat st;
    if (c.change == kNone) {
      EXPECT_NE(lstat((dir + "/code.txt").c_str(), &st), 0) << c.name << ": the dead code is still in the file";
    } else {
      EXPECT_EQ(read_file(dir + "/code.txt"), user_text) << c.name;
    }
  }
}

// The code file given as a symbolic link (or a chain of two, or one whose
// file does not exist yet): the code goes into the file the links lead to,
// and a lobby that ends without a match, by failing or at a stop, removes
// that file while the link still leads to it and it is still the file the
// run wrote. The links stay; the one line names both names.
TEST(OnlineLobby, ACodeFileWrittenThroughALinkGoesWhileTheLinkLeadsToIt) {
  enum Links { kLink, kSecondLink, kDangling };
  enum Change { kNone, kReplaced, kRelinked };
  const struct {
    const char *name;
    Links links;
    bool stopped;
    Change change;
  } cases[] = {
      {"link", kLink, false, kNone},
      {"link_stopped", kLink, true, kNone},
      {"second_link", kSecondLink, false, kNone},
      {"second_link_stopped", kSecondLink, true, kNone},
      {"dangling", kDangling, false, kNone},
      {"dangling_stopped", kDangling, true, kNone},
      {"replaced", kLink, true, kReplaced},
      {"relinked", kLink, true, kRelinked},
  };
  const std::string removed =
      "[Online] Removed the invite code file 'real.txt' that 'code.txt' links to: no match was arranged with its "
      "code\n";
  const std::string kept =
      "[Online] Kept the invite code file 'real.txt' that 'code.txt' links to: the file there is not the one this "
      "run wrote\n";
  const std::string relinked = "[Online] Kept the invite code file 'real.txt': 'code.txt' no longer links to it\n";
  const std::string user_text = "the user's own notes\n";
  const std::string refused = loopback_broker(loopback_refused_port());
  // A broker that is reached and never answers keeps the host waiting (until
  // the stop) with its code written.
  SilentBroker silent;
  ASSERT_GT(silent.port, 0);
  for (const auto &c : cases) {
    const std::string dir = make_test_folder(std::string("lobby_code_link_") + c.name);
    const std::string code_txt = dir + "/code.txt", real = dir + "/real.txt";
    if (c.links != kDangling) {
      ASSERT_TRUE(write_file(real, "an older code\n"));
    }
    if (c.links == kSecondLink) {
      ASSERT_EQ(symlink("real.txt", (dir + "/mid.txt").c_str()), 0);
      ASSERT_EQ(symlink("mid.txt", code_txt.c_str()), 0);
    } else {
      ASSERT_EQ(symlink("real.txt", code_txt.c_str()), 0);
    }
    const std::string brokers = c.stopped ? loopback_broker(silent.port) : refused + "," + refused;
    const int pid =
        start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", dir,
                      lobby_args({"--online-host", "--online-code-file", "code.txt"}), {{kBrokers, brokers}});
    ASSERT_GT(pid, 0);
    std::string written;
    bool shown = !c.stopped;
    if (c.stopped) {
      shown = wait_for_output(dir, "[Online] Invite code: ");
      for (int waited = 0; shown && waited < 20000; waited += 20) {
        written = read_file(real);
        if (!written.empty() && written != "an older code\n" && written.back() == '\n') break;
        usleep(20000);
      }
      if (c.change == kReplaced) {
        EXPECT_TRUE(write_file(dir + "/mine.txt", user_text));
        EXPECT_EQ(rename((dir + "/mine.txt").c_str(), real.c_str()), 0);
      } else if (c.change == kRelinked) {
        EXPECT_TRUE(write_file(dir + "/other.txt", user_text));
        EXPECT_EQ(unlink(code_txt.c_str()), 0);
        EXPECT_EQ(symlink("other.txt", code_txt.c_str()), 0);
      }
      kill(pid, shown ? SIGTERM : SIGKILL);  // our own child, by its id
    }
    const RunResult r = finish_program(pid, dir, 20000);
    const size_t code_at = r.out.find("[Online] Invite code: ");
    if (!shown || code_at == std::string::npos) {
      ADD_FAILURE() << c.name << ": no invite code\n" << r.out << r.err;
      continue;
    }
    const std::string code = r.out.substr(code_at + 22, r.out.find('\n', code_at) - code_at - 22);
    if (c.stopped) {
      EXPECT_EQ(written, code + "\n") << c.name;  // the code went into the file the link names
    }
    EXPECT_EQ(r.exit_code, c.stopped ? 0 : 1) << c.name << "\n" << r.out << r.err;
    const std::string &line = c.change == kNone ? removed : c.change == kReplaced ? kept : relinked;
    EXPECT_TRUE(has(r.out, line)) << c.name << "\n" << r.out << r.err;
    EXPECT_LT(code_at, r.out.find(line)) << c.name << "\n" << r.out;
    const std::string both = r.out + r.err;
    EXPECT_EQ(both.find("invite code file"), both.rfind("invite code file")) << c.name << "\n" << both;  // one line
    // The links stay as they were (the relinked one as the user left it).
    char target[64] = {};
    EXPECT_GT(readlink(code_txt.c_str(), target, sizeof target - 1), 0) << c.name << ": the link is gone";
    EXPECT_STREQ(target, c.change == kRelinked    ? "other.txt"
                         : c.links == kSecondLink ? "mid.txt"
                                                  : "real.txt")
        << c.name;
    if (c.links == kSecondLink) {
      char mid[64] = {};
      EXPECT_GT(readlink((dir + "/mid.txt").c_str(), mid, sizeof mid - 1), 0) << c.name;
      EXPECT_STREQ(mid, "real.txt") << c.name;
    }
    struct stat st;
    if (c.change == kNone) {
      EXPECT_NE(lstat(real.c_str(), &st), 0) << c.name << ": the dead code is still in the file";
    } else if (c.change == kReplaced) {
      EXPECT_EQ(read_file(real), user_text) << c.name;
    } else {
      EXPECT_EQ(read_file(real), code + "\n") << c.name;  // no longer the link's: left alone
      EXPECT_EQ(read_file(dir + "/other.txt"), user_text) << c.name;
    }
  }
}

// Reads what is there at `fd` (a pipe's or a terminal's reading end, not
// blocking) into `*out`, for at most `deadline_ms`: until every writer has
// gone, or with `until_gone` false, until nothing more is there.
void drain(int fd, bool until_gone, int deadline_ms, std::string *out) {
  for (int waited = 0; waited < deadline_ms; waited += 10) {
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      for (ssize_t i = 0; i < n; i++)
        if (buf[i] != '\r') out->push_back(buf[i]);  // a terminal ends its lines with "\r\n"
      continue;
    }
    if (n == 0 || errno != EAGAIN || !until_gone) return;  // EIO: a terminal whose last writer has gone
    usleep(10000);
  }
}

// A code file named for what standard output and error stand open on
// (`>> keep.log` with /dev/stdout, /proc/self/fd/2 or the log's own name,
// `> log`, a pipe, a terminal) gets the code as a line among the log lines,
// right after the invite line: the user's earlier line and every line of
// the run stay, in order, in the one log, whether the lobby then fails or is
// stopped, and nothing is removed.
TEST(OnlineLobby, ACodeFileNamingTheLogGetsTheCodeAmongItsLines) {
  enum Sink { kAppended, kTruncated, kPipe, kTerminal };
  const struct {
    const char *name;
    Sink sink;
    const char *path;
    bool stopped;
  } cases[] = {
      {"dev_stdout", kAppended, "/dev/stdout", false},    {"dev_stdout_stopped", kAppended, "/dev/stdout", true},
      {"proc_fd_2", kAppended, "/proc/self/fd/2", false}, {"own_name", kAppended, "keep.log", false},
      {"truncated", kTruncated, "/dev/stdout", false},    {"pipe", kPipe, "/dev/stdout", false},
      {"pipe_stopped", kPipe, "/dev/stdout", true},       {"terminal", kTerminal, "/dev/stderr", false},
  };
  const std::string user_line = "a line of the user's\n";
  const std::string refused = loopback_broker(loopback_refused_port());
  const std::string failure =
      "[FATAL ERROR] Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.\n";
  SilentBroker silent;
  ASSERT_GT(silent.port, 0);
  for (const auto &c : cases) {
    const std::string dir = make_test_folder(std::string("lobby_code_log_") + c.name);
    const std::string log = dir + "/keep.log";
    const bool file = c.sink == kAppended || c.sink == kTruncated;
    int out_fd = -1, read_fd = -1;
    if (c.sink == kPipe) {
      int fds[2];
      ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
      read_fd = fds[0];
      out_fd = fds[1];
    } else if (c.sink == kTerminal) {
      read_fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(read_fd, 0);
      ASSERT_EQ(grantpt(read_fd), 0);
      ASSERT_EQ(unlockpt(read_fd), 0);
      out_fd = open(ptsname(read_fd), O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(out_fd, 0);
    } else {
      if (c.sink == kAppended) {
        ASSERT_TRUE(write_file(log, user_line));
      }
      out_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (c.sink == kAppended ? O_APPEND : O_TRUNC), 0644);
      ASSERT_GE(out_fd, 0);
    }
    if (read_fd >= 0) {
      ASSERT_EQ(fcntl(read_fd, F_SETFL, O_NONBLOCK), 0);
    }
    struct stat before;
    ASSERT_EQ(fstat(out_fd, &before), 0);
    const std::string brokers = c.stopped ? loopback_broker(silent.port) : refused + "," + refused;
    const int pid =
        start_program_on(out_fd, std::string(BRELVAR_BINARY_DIR) + "/brelvar", dir,
                         lobby_args({"--online-host", "--online-code-file", c.path}), {{kBrokers, brokers}});
    close(out_fd);  // the child holds its own
    ASSERT_GT(pid, 0);
    std::string text;
    bool shown = !c.stopped;
    if (c.stopped) {
      // Stopped once the code line (after the invite line) has arrived.
      const std::string marker = "[Online] Invite code: ";
      for (int waited = 0; waited < 20000 && !shown; waited += 20) {
        if (file) text = read_file(log);
        else drain(read_fd, false, 20, &text);
        const size_t at = text.find(marker);
        shown = at != std::string::npos && text.find('\n', text.find('\n', at) + 1) != std::string::npos;
        if (!shown) usleep(20000);
      }
      kill(pid, shown ? SIGTERM : SIGKILL);  // our own child, by its id
    }
    if (!file) {
      drain(read_fd, true, 30000, &text);
      close(read_fd);
    }
    const RunResult r = finish_program(pid, dir, 30000);
    if (file) text = read_file(log);
    if (!shown) {
      ADD_FAILURE() << c.name << ": no code line in the log\n" << text;
      continue;
    }
    EXPECT_EQ(r.exit_code, c.stopped ? 0 : 1) << c.name << "\n" << text;
    if (c.sink == kAppended) {
      EXPECT_EQ(text.rfind(user_line, 0), 0u) << c.name << "\n" << text;
    }
    // The log is the same file, never replaced, with no hole in it.
    struct stat after;
    if (file) {
      EXPECT_TRUE(stat(log.c_str(), &after) == 0 && after.st_ino == before.st_ino)
          << c.name << ": the log was replaced";
      EXPECT_EQ(text.find('\0'), std::string::npos) << c.name;
    }
    const size_t code_at = text.find("[Online] Invite code: ");
    if (code_at == std::string::npos) {
      ADD_FAILURE() << c.name << ": no invite line in the log\n" << text;
      continue;
    }
    const size_t code_end = text.find('\n', code_at);
    const std::string code = text.substr(code_at + 22, code_end - code_at - 22);
    EXPECT_EQ(text.compare(code_end + 1, code.size() + 1, code + "\n"), 0) << c.name << "\n" << text;
    // The lines before it stay, and those after it follow.
    EXPECT_LT(text.find("[Init] Running in HEADLESS mode for 3 frames.\n"), code_at) << c.name << "\n" << text;
    const std::string last = c.stopped ? "[Shutdown] Clean exit complete.\n" : failure;
    const size_t last_at = text.find(last);
    EXPECT_TRUE(last_at != std::string::npos && last_at > code_end) << c.name << "\n" << text;
    EXPECT_FALSE(has(text, "invite code file")) << c.name << "\n" << text;  // nothing removed
  }
}

// ---- The lobby's wait in a real window (Xvfb) --------------------------------------
// The window is found by its title and sent what a window manager and a
// keyboard send: the close request and an Escape key. Xlib is loaded at run
// time; without it, or without xvfb-run, the test is skipped.

namespace x11 {

// The few Xlib types and calls the test needs.
typedef unsigned long XID;
typedef XID Window;
typedef unsigned long Atom;
struct Display;
union Event {
  int type;
  struct {
    int type;
    unsigned long serial;
    int send_event;
    Display *display;
    Window window;
    Atom message_type;
    int format;
    long l[5];
  } client;
  struct {
    int type;
    unsigned long serial;
    int send_event;
    Display *display;
    Window window, root, subwindow;
    unsigned long time;
    int x, y, x_root, y_root;
    unsigned int state, keycode;
    int same_screen;
  } key;
  long pad[24];
};
enum { KeyPress = 2, KeyRelease = 3, ClientMessage = 33, KeyPressMask = 1, KeyReleaseMask = 2 };
const unsigned long kEscapeSym = 0xff1b;

struct Lib {
  void *handle = nullptr;
  Display *(*open)(const char *) = nullptr;
  int (*close)(Display *) = nullptr;
  Window (*root)(Display *) = nullptr;
  int (*fetch_name)(Display *, Window, char **) = nullptr;
  int (*query_tree)(Display *, Window, Window *, Window *, Window **, unsigned *) = nullptr;
  int (*free)(void *) = nullptr;
  Atom (*atom)(Display *, const char *, int) = nullptr;
  int (*send)(Display *, Window, int, long, Event *) = nullptr;
  int (*sync)(Display *, int) = nullptr;
  unsigned char (*keycode)(Display *, unsigned long) = nullptr;
  bool load() {
    handle = dlopen("libX11.so.6", RTLD_NOW);
    if (!handle) return false;
    open = (Display * (*)(const char *)) dlsym(handle, "XOpenDisplay");
    close = (int (*)(Display *))dlsym(handle, "XCloseDisplay");
    root = (Window(*)(Display *))dlsym(handle, "XDefaultRootWindow");
    fetch_name = (int (*)(Display *, Window, char **))dlsym(handle, "XFetchName");
    query_tree = (int (*)(Display *, Window, Window *, Window *, Window **, unsigned *))dlsym(handle, "XQueryTree");
    free = (int (*)(void *))dlsym(handle, "XFree");
    atom = (Atom(*)(Display *, const char *, int))dlsym(handle, "XInternAtom");
    send = (int (*)(Display *, Window, int, long, Event *))dlsym(handle, "XSendEvent");
    sync = (int (*)(Display *, int))dlsym(handle, "XSync");
    keycode = (unsigned char (*)(Display *, unsigned long))dlsym(handle, "XKeysymToKeycode");
    return open && close && root && fetch_name && query_tree && free && atom && send && sync && keycode;
  }
  // The first window below `w` whose title holds "Brelvar".
  Window find(Display *d, Window w) {
    char *name = nullptr;
    if (fetch_name(d, w, &name) && name) {
      const bool match = strstr(name, "Brelvar") != nullptr;
      free(name);
      if (match) return w;
    }
    Window r = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!query_tree(d, w, &r, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; i++) found = find(d, kids[i]);
    if (kids) free(kids);
    return found;
  }
  // Sends the close request or an Escape press and release to the window.
  bool poke(bool escape) {
    Display *d = open(nullptr);
    if (!d) return false;
    const Window w = find(d, root(d));
    if (w) {
      Event e;
      memset(&e, 0, sizeof e);
      if (escape) {
        e.key.type = KeyPress;
        e.key.display = d;
        e.key.window = w;
        e.key.root = root(d);
        e.key.keycode = keycode(d, kEscapeSym);
        e.key.same_screen = 1;
        send(d, w, 1, KeyPressMask, &e);
        e.key.type = KeyRelease;
        send(d, w, 1, KeyReleaseMask, &e);
      } else {
        e.client.type = ClientMessage;
        e.client.window = w;
        e.client.message_type = atom(d, "WM_PROTOCOLS", 0);
        e.client.format = 32;
        e.client.l[0] = (long)atom(d, "WM_DELETE_WINDOW", 0);
        send(d, w, 0, 0, &e);
      }
      sync(d, 0);
    }
    close(d);
    return w != 0;
  }
};

}  // namespace x11

const char kWindowChild[] = "BRELVAR_LOBBY_WINDOW_UNDER_XVFB";
const char kWindowMarker[] = "BRELVAR_LOBBY_WINDOW_MARKER";

TEST(OnlineLobbyWindow, ClosingTheWindowOrEscapeCancelsTheWait) {
  const char *display = getenv("DISPLAY");
  if (!display || !display[0]) {
    if (getenv(kWindowChild)) GTEST_SKIP() << "no X display even under xvfb-run";
    TempDir dir("lobby_window");
    ASSERT_TRUE(dir.ok());
    const std::string marker = dir.path() + "/ran";
    int code = 0;
    const bool ran = rerun_under_xvfb(kWindowChild, kWindowMarker, marker, &code);
    if (!ran) GTEST_SKIP() << "no X display could be had (xvfb-run)";
    EXPECT_EQ(code, 0) << "the lobby window test failed under xvfb-run (output above)";
    return;
  }
  x11::Lib x;
  if (!x.load()) GTEST_SKIP() << "no libX11";
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    if (broker.missing) GTEST_SKIP() << broker.error;
    FAIL() << broker.error;
  }
  if (const char *marker = getenv(kWindowMarker)) {
    if (FILE *f = fopen(marker, "w")) fclose(f);
  }
  const Env env = {{kBrokers, loopback_broker(broker.port)}, {"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display}};
  for (const bool escape : {false, true}) {
    const std::string dir = make_test_folder(escape ? "lobby_window_escape" : "lobby_window_close");
    const std::vector<std::string> a = {"--no-launcher",   "--frames",     "3", "--rom", kDemoRom, "--config",
                                        "zolt_native.cfg", "--online-host"};
    const int pid = start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", dir, a, env);
    ASSERT_GT(pid, 0);
    bool waiting = false;
    for (int waited = 0; waited < 20000 && !waiting; waited += 20) {
      waiting = has(read_file(dir + "/.stdout"), "[Online] Waiting for the opponent");
      if (!waiting) usleep(20000);
    }
    // The window may take a moment to be mapped with its title.
    bool poked = false;
    for (int tries = 0; waiting && tries < 100 && !poked; tries++) {
      poked = x.poke(escape);
      if (!poked) usleep(50000);
    }
    const RunResult r = finish_program(pid, dir, 5000);
    EXPECT_TRUE(waiting && poked) << escape << "\n" << r.out << r.err;
    EXPECT_EQ(r.exit_code, 0) << escape << "\n" << r.out << r.err;
    EXPECT_TRUE(has(r.out, "[Online] Lobby cancelled\n")) << r.out;
    EXPECT_TRUE(has(r.out, "[Shutdown] Clean exit complete.\n")) << r.out;
    EXPECT_FALSE(has(r.out, "[Online] Match arranged")) << r.out;
  }
  test_broker_stop(&broker);
}

}  // namespace
