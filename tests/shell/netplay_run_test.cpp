// Two headless copies of the program play the same match over loopback, one
// with every native game routine off: their frame hash logs agree line for
// line. A player who leaves is reported to the other, which ends instead of
// freezing.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/text_search.h"
#include "tests/support/udp_ports.h"

namespace {

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";

std::vector<std::string> args(const char *role, int frames, uint16_t bind, uint16_t peer,
                              const std::string &rom = kDemoRom) {
  return {"--headless",     std::to_string(frames),
          "--rom",          rom,
          "--netplay",      role,
          "--net-bind",     "127.0.0.1:" + std::to_string(bind),
          "--net-peer",     "127.0.0.1:" + std::to_string(peer),
          "--net-delay",    "3",
          "--net-hash-log", "hash.log",
          "--script",       "pads.txt"};
}

// True when `out` holds the line `want`, where a '*' in `want` stands for
// a port from 1 to 65535 (one the system picked).
bool has_line(const std::string &out, const std::string &want) {
  const size_t star = want.find('*');
  if (star == std::string::npos) return has(out, want);
  const std::string head = want.substr(0, star), tail = want.substr(star + 1);
  for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
    size_t end = at + head.size();
    unsigned long port = 0;
    while (end < out.size() && isdigit((unsigned char)out[end]) && port <= 65535) port = port * 10 + (out[end++] - '0');
    if (end > at + head.size() && port >= 1 && port <= 65535 && out.compare(end, tail.size(), tail) == 0) return true;
  }
  return false;
}

// A side without its partner says where it waits: a host the address its
// socket holds (the port the system picked for port 0), a guest its peer;
// SNES_NET_SLOT that turns the side round says so, and the banner and the
// waiting line follow the session's side; the banner names the delay the
// session uses (a delay past 20 runs at 20). Nothing says the match runs. A
// stop signal still ends the wait with the normal shutdown.
TEST(NetplayRun, ASideWithoutItsPartnerSaysWhereItWaits) {
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  const std::string H = "127.0.0.1:" + std::to_string(hp), G = "127.0.0.1:" + std::to_string(gp);
  const struct {
    const char *role;
    std::string bind, peer;
    const char *delay;                                     // --net-delay
    std::vector<std::pair<std::string, std::string>> env;  // SNES_NET_* variables
    std::string banner, waiting, err;
  } cases[] = {
      {"host",
       H,
       G,
       "3",
       {},
       "[Netplay] Hosting (player 1) bound " + H + ", peer " + G + ", delay 3\n",
       "[Netplay] waiting for the guest at " + H + " (Ctrl-C cancels)\n",
       ""},
      {"host",
       "127.0.0.1:0",
       G,
       "3",
       {},
       "[Netplay] Hosting (player 1) bound 127.0.0.1:0, peer " + G + ", delay 3\n",
       "[Netplay] waiting for the guest at 127.0.0.1:* (Ctrl-C cancels)\n",
       ""},
      {"guest",
       G,
       H,
       "3",
       {},
       "[Netplay] Joined (player 2) bound " + G + ", peer " + H + ", delay 3\n",
       "[Netplay] waiting for the host at " + H + " (Ctrl-C cancels)\n",
       ""},
      {"host",
       H,
       G,
       "3",
       {{"SNES_NET_SLOT", "1"}},
       "[Netplay] Joined (player 2) bound " + H + ", peer " + G + ", delay 3\n",
       "[Netplay] waiting for the host at " + G + " (Ctrl-C cancels)\n",
       "[Netplay] Variable 'SNES_NET_SLOT': '1' makes this side the guest; it joins a host instead of hosting\n"},
      {"guest",
       G,
       H,
       "3",
       {{"SNES_NET_SLOT", "0"}},
       "[Netplay] Hosting (player 1) bound " + G + ", peer " + H + ", delay 3\n",
       "[Netplay] waiting for the guest at " + G + " (Ctrl-C cancels)\n",
       "[Netplay] Variable 'SNES_NET_SLOT': '0' makes this side the host; it waits for a guest instead of joining\n"},
      // The delay the session runs with, not the one asked for.
      {"host",
       H,
       G,
       "50",
       {},
       "[Netplay] Hosting (player 1) bound " + H + ", peer " + G + ", delay 20\n",
       "[Netplay] waiting for the guest at " + H + " (Ctrl-C cancels)\n",
       ""},
      {"guest",
       G,
       H,
       "3",
       {{"SNES_NET_DELAY", "99"}},
       "[Netplay] Joined (player 2) bound " + G + ", peer " + H + ", delay 20\n",
       "[Netplay] waiting for the host at " + H + " (Ctrl-C cancels)\n",
       "[Netplay] Variable 'SNES_NET_DELAY': '99' is above 20; this side asks for 20\n"},
  };
  for (const auto &c : cases) {
    const std::string dir = make_test_folder("netplay_waiting");
    ASSERT_TRUE(write_file(dir + "/pads.txt", "10 A\n"));
    const std::vector<std::string> a = {"--headless",  "0",          "--rom",    kDemoRom,         "--netplay",
                                        c.role,        "--net-bind", c.bind,     "--net-peer",     c.peer,
                                        "--net-delay", c.delay,      "--config", "zolt_native.cfg"};
    const RunResult r = run_brelvar_signalled(dir, a, "[Netplay] waiting for the", SIGTERM, c.env);
    std::string where = std::string(c.role) + " " + c.bind + " delay " + c.delay;
    for (const auto &[name, value] : c.env) where += " " + name + "=" + value;
    EXPECT_EQ(r.exit_code, 0) << where << "\n" << r.out << r.err;
    EXPECT_TRUE(has(r.out, c.banner)) << where << "\n" << r.out;
    EXPECT_TRUE(has_line(r.out, c.waiting)) << where << "\n" << r.out;
    EXPECT_EQ(r.out.find("[Netplay] waiting for the"), r.out.rfind("[Netplay] waiting for the")) << r.out;  // once
    EXPECT_LT(r.out.find(c.banner), r.out.find("[Netplay] waiting for the")) << r.out;
    EXPECT_FALSE(has(r.out, "[Netplay] Connected")) << where << "\n" << r.out;
    if (!c.err.empty()) {
      EXPECT_TRUE(has(r.err, c.err)) << where << "\n" << r.err;
    }
    EXPECT_EQ(r.err.find("'SNES_NET_SLOT'"), r.err.rfind("'SNES_NET_SLOT'")) << r.err;  // at most one line
    // The session's side decides where the battery RAM goes.
    const bool guest_side = has(c.banner, "Joined");
    EXPECT_EQ(has(r.out, "snes_netplay: guest save root -> saves/netplay\n"), guest_side) << where << "\n" << r.out;
  }
}

TEST(NetplayRun, NativeAndInterpretedInstancesLogTheSameFrames) {
  const std::string host_dir = make_test_folder("netplay_host"), guest_dir = make_test_folder("netplay_guest");
  ASSERT_TRUE(write_file(host_dir + "/pads.txt", "10 A\n30 B, RIGHT\n50 START\n70 NONE\n"));
  ASSERT_TRUE(write_file(guest_dir + "/pads.txt", "15 X, LEFT\n40 Y\n65 NONE\n"));
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  const int host = start_program(kProgram, host_dir, args("host", 150, hp, gp), {{"ORVIK_LLE_BOUNCE", "1"}});
  const int guest = start_program(kProgram, guest_dir, args("guest", 150, gp, hp), {{"ORVIK_LLE_BOUNCE", "0"}});
  ASSERT_GT(host, 0);
  ASSERT_GT(guest, 0);
  RunResult g = finish_program(guest, guest_dir, 60000);
  RunResult h = finish_program(host, host_dir, 60000);
  ASSERT_EQ(h.exit_code, 0) << h.out << h.err;
  ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  EXPECT_TRUE(has(h.out, "[Netplay] Hosting (player 1) bound 127.0.0.1:" + std::to_string(hp) +
                             ", peer 127.0.0.1:" + std::to_string(gp) + ", delay 3\n"))
      << h.out;
  EXPECT_TRUE(has(g.out, "[Netplay] Joined (player 2) bound 127.0.0.1:" + std::to_string(gp)));
  // Each side says once when the other has arrived and the match runs,
  // after its banner and before its frames end.
  for (const auto &[out, line] :
       {std::pair{&h.out, "[Netplay] Connected to the guest over lan; the match runs with delay 3.\n"},
        std::pair{&g.out, "[Netplay] Connected to the host over lan; the match runs with delay 3.\n"}}) {
    const size_t at = out->find(line);
    ASSERT_NE(at, std::string::npos) << *out;
    EXPECT_EQ(at, out->rfind("[Netplay] Connected")) << *out;
    EXPECT_LT(out->find(" bound 127.0.0.1:"), at) << *out;  // the banner
    EXPECT_LT(at, out->find("[Shutdown]")) << *out;
  }

  const std::string hl = read_file(host_dir + "/hash.log"), gl = read_file(guest_dir + "/hash.log");
  EXPECT_EQ(hl, gl);
  std::istringstream lines(hl);
  std::string line;
  unsigned count = 0, frame = 0, hash = 0, p1 = 0, p2 = 0;
  bool p1_seen = false, p2_seen = false;
  while (std::getline(lines, line)) {
    ASSERT_EQ(sscanf(line.c_str(), "%u %08x %03x %03x", &frame, &hash, &p1, &p2), 4) << line;
    EXPECT_EQ(frame, count);
    // Both players' inputs arrive `delay` frames after they were sampled.
    if (frame == 10 + 3) {
      EXPECT_EQ(p1, 0x100u);
    }
    if (frame == 15 + 3) {
      EXPECT_EQ(p2, 0x240u);
    }
    p1_seen |= p1 != 0;
    p2_seen |= p2 != 0;
    count++;
  }
  EXPECT_EQ(count, 150u);
  EXPECT_TRUE(p1_seen && p2_seen);
}

// A guest plays with the host's delay when it is 2 to 20: asked for
// another, it says so when the host's replaces it. A host's delay of 0 or 1
// it does not take: the host says at its start that the guest keeps its
// own, the guest says it keeps its own, and each side's presses land at its
// own delay, in the same frames on both machines. Each side names the delay
// it plays with once the match runs.
TEST(NetplayRun, TheGuestTakesTheHostsDelayOrKeepsItsOwnAndSaysWhich) {
  const struct {
    const char *host_delay, *guest_delay;
    int host_used, guest_used;
  } cases[] = {{"2", "6", 2, 2}, {"6", "2", 6, 6}, {"3", "3", 3, 3}, {"0", "4", 0, 4},
               {"0", "6", 0, 6}, {"1", "4", 1, 4}, {"1", "6", 1, 6}, {"1", "1", 1, 1}};
  const std::string replaced = "[Netplay] The host plays with delay ";
  const std::string host_low = "[Netplay] This side hosts with delay ";
  for (const auto &c : cases) {
    const std::string where = std::string("host ") + c.host_delay + ", guest " + c.guest_delay;
    const std::string host_dir = make_test_folder("netplay_delay_host"),
                      guest_dir = make_test_folder("netplay_delay_guest");
    ASSERT_TRUE(write_file(host_dir + "/pads.txt", "10 A\n"));
    ASSERT_TRUE(write_file(guest_dir + "/pads.txt", "15 X, LEFT\n"));
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    std::vector<std::string> ha = args("host", 60, hp, gp), ga = args("guest", 60, gp, hp);
    *(std::find(ha.begin(), ha.end(), "--net-delay") + 1) = c.host_delay;
    *(std::find(ga.begin(), ga.end(), "--net-delay") + 1) = c.guest_delay;
    const int host = start_program(kProgram, host_dir, ha);
    const int guest = start_program(kProgram, guest_dir, ga);
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    const RunResult g = finish_program(guest, guest_dir, 60000);
    const RunResult h = finish_program(host, host_dir, 60000);
    ASSERT_EQ(h.exit_code, 0) << where << "\n" << h.out << h.err;
    ASSERT_EQ(g.exit_code, 0) << where << "\n" << g.out << g.err;
    const std::string hu = std::to_string(c.host_used), gu = std::to_string(c.guest_used);
    EXPECT_TRUE(has(g.out, std::string(", delay ") + c.guest_delay + "\n")) << where << "\n" << g.out;  // asked
    const std::string g_runs = "[Netplay] Connected to the host over lan; the match runs with delay " + gu + ".\n";
    const std::string h_runs = "[Netplay] Connected to the guest over lan; the match runs with delay " + hu + ".\n";
    ASSERT_TRUE(has(g.out, g_runs)) << where << "\n" << g.out;
    ASSERT_TRUE(has(h.out, h_runs)) << where << "\n" << h.out;
    // The guest's line: the host's delay taken, its own kept, or none when
    // the two are the same.
    const bool differ = strcmp(c.host_delay, c.guest_delay) != 0;
    std::string line;
    if (differ && c.host_used >= 2)
      line = replaced + hu + "; this side uses it instead of the delay " + c.guest_delay + " asked for with --net-delay\n";
    else if (differ)
      line = replaced + hu + ", which a guest does not take (it takes 2 to 20); this side keeps delay " + gu + "\n";
    if (!line.empty()) {
      EXPECT_TRUE(has(g.out, line)) << where << "\n" << g.out;
      EXPECT_EQ(g.out.find(replaced), g.out.rfind(replaced)) << g.out;  // once
      EXPECT_LT(g.out.find(line), g.out.find(g_runs)) << where << "\n" << g.out;
    } else {
      EXPECT_FALSE(has(g.out, replaced)) << where << "\n" << g.out;
    }
    EXPECT_FALSE(has(h.out, replaced)) << h.out;
    EXPECT_FALSE(has(g.out, host_low)) << g.out;
    // A host below 2 says at its start, after its banner, that a guest then
    // keeps its own delay.
    const std::string low =
        host_low + c.host_delay + ", which a guest does not take (it takes 2 to 20); the guest keeps its own delay\n";
    if (c.host_used < 2) {
      EXPECT_TRUE(has(h.out, low)) << where << "\n" << h.out;
      EXPECT_LT(h.out.find(" bound 127.0.0.1:"), h.out.find(low)) << h.out;
      EXPECT_LT(h.out.find(low), h.out.find(h_runs)) << h.out;
      EXPECT_EQ(h.out.find(host_low), h.out.rfind(host_low)) << h.out;  // once
    } else {
      EXPECT_FALSE(has(h.out, host_low)) << where << "\n" << h.out;
    }
    const std::string hl = read_file(host_dir + "/hash.log");
    ASSERT_EQ(hl, read_file(guest_dir + "/hash.log")) << where;
    EXPECT_EQ(std::count(hl.begin(), hl.end(), '\n'), 60) << where;
    // The frame each side's press arrives at: sampled at 10 and 15, each
    // at the delay of the side that pressed.
    unsigned frame = 0, hash = 0, p1 = 0, p2 = 0, p1_first = 0, p2_first = 0;
    std::istringstream lines(hl);
    std::string l;
    while (std::getline(lines, l)) {
      ASSERT_EQ(sscanf(l.c_str(), "%u %08x %03x %03x", &frame, &hash, &p1, &p2), 4) << l;
      if (p1 && !p1_first) p1_first = frame;
      if (p2 && !p2_first) p2_first = frame;
    }
    EXPECT_EQ(p1_first, 10u + c.host_used) << where;
    EXPECT_EQ(p2_first, 15u + c.guest_used) << where;
  }
}

// The guest's line names what the host's delay replaced: what was asked,
// with the option or the variable that asked it (as given), or, when
// nothing was, the default it started with.
TEST(NetplayRun, TheGuestSaysWhatTheHostsDelayReplaced) {
  using Env = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char *name;
    const char *guest_delay;  // --net-delay of the guest, null for none
    Env env;                  // the guest's variables
    std::string instead;
  } cases[] = {
      {"no --net-delay", nullptr, {}, "the default delay 2"},
      {"--net-delay 4", "4", {}, "the delay 4 asked for with --net-delay"},
      {"--net-delay 25", "25", {}, "the delay 25 asked for with --net-delay"},
      {"--net-delay 30x", "30x", {}, "the delay 30 read from --net-delay '30x'"},
      {"SNES_NET_DELAY=5 over --net-delay 4",
       "4",
       {{"SNES_NET_DELAY", "5"}},
       "the delay 5 asked for with SNES_NET_DELAY, which replaced the delay 4 asked for with --net-delay"},
      {"SNES_NET_DELAY=abc", nullptr, {{"SNES_NET_DELAY", "abc"}}, "the delay 0 read from SNES_NET_DELAY 'abc'"},
  };
  const std::string replaced = "[Netplay] The host plays with delay 6; this side uses it instead of ";
  for (const auto &c : cases) {
    const std::string host_dir = make_test_folder("netplay_replaced_host"),
                      guest_dir = make_test_folder("netplay_replaced_guest");
    for (const std::string &dir : {host_dir, guest_dir}) ASSERT_TRUE(write_file(dir + "/pads.txt", "10 A\n"));
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    std::vector<std::string> ha = args("host", 30, hp, gp), ga = args("guest", 30, gp, hp);
    *(std::find(ha.begin(), ha.end(), "--net-delay") + 1) = "6";
    const auto delay = std::find(ga.begin(), ga.end(), "--net-delay");
    if (c.guest_delay) *(delay + 1) = c.guest_delay;
    else ga.erase(delay, delay + 2);
    const int host = start_program(kProgram, host_dir, ha);
    const int guest = start_program(kProgram, guest_dir, ga, c.env);
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    const RunResult g = finish_program(guest, guest_dir, 60000);
    const RunResult h = finish_program(host, host_dir, 60000);
    ASSERT_EQ(h.exit_code, 0) << c.name << "\n" << h.out << h.err;
    ASSERT_EQ(g.exit_code, 0) << c.name << "\n" << g.out << g.err;
    ASSERT_TRUE(has(g.out, "[Netplay] Connected to the host over lan; the match runs with delay 6.\n"))
        << c.name << "\n" << g.out;
    EXPECT_TRUE(has(g.out, replaced + c.instead + "\n")) << c.name << "\n" << g.out;
    EXPECT_EQ(g.out.find(replaced), g.out.rfind(replaced)) << c.name << "\n" << g.out;  // once
  }
}

// A third socket floods both players with the largest datagrams there are
// for the whole match: neither's own packets are crowded out, both end with
// exit code 0 (the first to finish waits for the other's last frames) and
// their hash logs agree.
TEST(NetplayRun, AFloodOfLargeDatagramsChangesNothing) {
  const int kFrames = 300;
  const std::string host_dir = make_test_folder("netplay_flood_host"),
                    guest_dir = make_test_folder("netplay_flood_guest");
  ASSERT_TRUE(write_file(host_dir + "/pads.txt", "10 A\n30 B\n"));
  ASSERT_TRUE(write_file(guest_dir + "/pads.txt", "15 X\n"));
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  const int flooder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(flooder, 0);
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    const std::vector<uint8_t> big(65000, 0xA5);
    while (!stop) {
      for (uint16_t port : {hp, gp}) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int k = 0; k < 8; k++) sendto(flooder, big.data(), big.size(), MSG_DONTWAIT, (sockaddr *)&to, sizeof to);
      }
      usleep(100);
    }
  });
  const int host = start_program(kProgram, host_dir, args("host", kFrames, hp, gp));
  const int guest = start_program(kProgram, guest_dir, args("guest", kFrames, gp, hp));
  RunResult g = finish_program(guest, guest_dir, 60000);
  RunResult h = finish_program(host, host_dir, 60000);
  stop = true;
  flood.join();
  close(flooder);
  EXPECT_EQ(h.exit_code, 0) << h.err;
  EXPECT_EQ(g.exit_code, 0) << g.err;
  const std::string hl = read_file(host_dir + "/hash.log"), gl = read_file(guest_dir + "/hash.log");
  EXPECT_EQ(std::count(hl.begin(), hl.end(), '\n'), kFrames);
  EXPECT_EQ(hl, gl);
}

TEST(NetplayRun, APlayerWhoLeavesEndsTheOtherWithAMessage) {
  const std::string host_dir = make_test_folder("netplay_left_host"),
                    guest_dir = make_test_folder("netplay_left_guest");
  ASSERT_TRUE(write_file(host_dir + "/pads.txt", "10 A\n"));
  ASSERT_TRUE(write_file(guest_dir + "/pads.txt", "10 B\n"));
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  const int host = start_program(kProgram, host_dir, args("host", 100000, hp, gp));
  const int guest = start_program(kProgram, guest_dir, args("guest", 40, gp, hp));
  RunResult g = finish_program(guest, guest_dir, 60000);
  RunResult h = finish_program(host, host_dir, 60000);
  EXPECT_EQ(g.exit_code, 0) << g.err;
  EXPECT_EQ(h.exit_code, 1) << h.out << h.err;
  EXPECT_TRUE(has(h.err, "[FATAL ERROR] The other player left the match.")) << h.err;
}

// True once the file `path` holds `part`; false when it has not 60 s on.
bool wait_for_text(const std::string &path, const std::string &part) {
  for (int i = 0; i < 6000; i++) {
    if (has(read_file(path), part)) return true;
    usleep(10000);
  }
  return false;
}

// True once the file `path` holds `part`; false once it holds one of
// `ends` instead, or when it has held neither 60 s on.
bool wait_for_text_or_end(const std::string &path, const std::string &part, const std::vector<std::string> &ends) {
  for (int i = 0; i < 6000; i++) {
    const std::string text = read_file(path);
    if (has(text, part)) return true;
    for (const std::string &end : ends)
      if (has(text, end)) return false;
    usleep(10000);
  }
  return false;
}

// A host stopped in the middle of a match says goodbye; the headless guest
// ends at once on that, and its output names the reason once: on the fatal
// line alone.
TEST(NetplayRun, AHeadlessSideTheOtherLeftSaysWhyOnce) {
  const std::string host_dir = make_test_folder("netplay_bye_host"), guest_dir = make_test_folder("netplay_bye_guest");
  for (const std::string &dir : {host_dir, guest_dir}) ASSERT_TRUE(write_file(dir + "/pads.txt", "10 A\n"));
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  const int host = start_program(kProgram, host_dir, args("host", 0, hp, gp));
  const int guest = start_program(kProgram, guest_dir, args("guest", 0, gp, hp));
  ASSERT_GT(host, 0);
  ASSERT_GT(guest, 0);
  // Both play: the guest has run frames on the host's battery RAM.
  const bool playing = wait_for_text(host_dir + "/.stdout", "[Netplay] Connected to the guest") &&
                       wait_for_text(guest_dir + "/hash.log", "\n");
  kill(host, SIGTERM);
  const RunResult h = finish_program(host, host_dir, 60000);
  const RunResult g = finish_program(guest, guest_dir, 60000);
  ASSERT_TRUE(playing) << h.out << h.err << g.out << g.err;
  EXPECT_EQ(h.exit_code, 0) << h.out << h.err;
  EXPECT_TRUE(has(h.out, "[Shutdown] Stop requested (signal 15)")) << h.out;
  EXPECT_EQ(g.exit_code, 1) << g.out << g.err;
  EXPECT_TRUE(has(g.err, "[FATAL ERROR] The other player left the match.\n")) << g.err;
  EXPECT_EQ(count(g.out + g.err, "The other player left the match."), 1u) << g.out << g.err;
}

// How a host leaves a running match in the table below.
enum class HostEnd { kSigterm, kSigint, kFrameLimit, kFatalError };

// A host that leaves a running match, by a stop, by its frame limit or by a
// fatal error, says goodbye: its guest, with a window (the dummy video
// driver) or headless, ends at once on that goodbye with "The other player
// left the match." rather than waiting out its silence ("Lost the
// connection ..." 15 s on). A windowed guest keeps sending to the closed
// port, so every read it makes meets the refusal of its last send first;
// what the host sent is still read. The time from the host's end to the
// guest's line is printed as a figure.
TEST(NetplayRun, AGuestEndsAtOnceOnTheGoodbyeOfAHostThatLeft) {
  const struct {
    const char *name;
    HostEnd end;
    bool windowed;  // the guest runs the windowed loop
  } cases[] = {
      {"SIGTERM, windowed guest", HostEnd::kSigterm, true},
      {"SIGINT, windowed guest", HostEnd::kSigint, true},
      {"frame limit, windowed guest", HostEnd::kFrameLimit, true},
      {"fatal error, windowed guest", HostEnd::kFatalError, true},
      {"fatal error, headless guest", HostEnd::kFatalError, false},
  };
  const std::string left = "The other player left the match.";
  for (const auto &c : cases) {
    const std::string host_dir = make_test_folder("netplay_goodbye_host"),
                      guest_dir = make_test_folder("netplay_goodbye_guest");
    ASSERT_TRUE(write_file(host_dir + "/pads.txt", "10 A\n"));
    ASSERT_TRUE(write_file(guest_dir + "/pads.txt", "10 B\n"));
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    std::vector<std::string> ha = args("host", c.end == HostEnd::kFrameLimit ? 120 : 0, hp, gp);
    if (c.end == HostEnd::kFatalError) {
      // The import at frame 60 finds an empty symbols file: a fatal error.
      ASSERT_TRUE(write_file(host_dir + "/empty.bin", ""));
      ha.insert(ha.end(), {"--import-password-symbols", "empty.bin", "--import-password-at", "60"});
    }
    std::vector<std::string> ga = args("guest", 0, gp, hp);
    if (c.windowed) {
      ga.erase(ga.begin(), ga.begin() + 2);  // no --headless
      ga.insert(ga.begin(), "--no-launcher");
    }
    const int host = start_program(kProgram, host_dir, ha);
    const int guest = start_program(kProgram, guest_dir, ga);
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    // Both play: the guest has run frames on the host's battery RAM.
    const bool playing = wait_for_text(host_dir + "/.stdout", "[Netplay] Connected to the guest") &&
                         wait_for_text(guest_dir + "/hash.log", "\n");
    if (c.end == HostEnd::kSigterm) kill(host, SIGTERM);
    if (c.end == HostEnd::kSigint) kill(host, SIGINT);
    const RunResult h = finish_program(host, host_dir, 60000);
    const auto host_ended = std::chrono::steady_clock::now();
    // The guest's line, or the end of the guest (its deadline is generous:
    // a slow machine must not make the line late, only the figure).
    const bool told = wait_for_text_or_end(guest_dir + "/.stderr", left, {"Lost the connection"});
    const long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              host_ended)
                        .count();
    const RunResult g = finish_program(guest, guest_dir, 60000);
    ASSERT_TRUE(playing) << c.name << "\n" << h.out << h.err << g.out << g.err;
    std::printf("[ figure ] %s: the guest's line %ld ms after the host's end\n", c.name, ms);
    RecordProperty(std::string("goodbye_ms ") + c.name, (int)ms);
    EXPECT_EQ(h.exit_code, c.end == HostEnd::kFatalError ? 1 : 0) << c.name << "\n" << h.out << h.err;
    if (c.end == HostEnd::kFatalError) {
      EXPECT_TRUE(has(h.err, "[FATAL ERROR] ")) << c.name << "\n" << h.err;
    }
    EXPECT_TRUE(told) << c.name << "\n" << g.out << g.err;
    EXPECT_FALSE(has(g.err, "Lost the connection")) << c.name << "\n" << g.err;
    // Windowed, the line ends the run the normal way; headless, it is the
    // fatal line.
    if (c.windowed) {
      EXPECT_TRUE(has(g.err, "[Netplay] " + left + "\n")) << c.name << "\n" << g.err;
      EXPECT_EQ(g.exit_code, 0) << c.name << "\n" << g.out << g.err;
      EXPECT_TRUE(has(g.out, "[Shutdown] Clean exit complete.")) << c.name << "\n" << g.out;
    } else {
      EXPECT_TRUE(has(g.err, "[FATAL ERROR] " + left + "\n")) << c.name << "\n" << g.err;
      EXPECT_EQ(g.exit_code, 1) << c.name << "\n" << g.out << g.err;
    }
  }
}

// The guest's own battery save and its backup, put in its saves folder
// before a match on the battery cartridge.
const std::string kPersonalSave(8192, '\x33'), kPersonalBackup(8192, '\x44');

enum GuestSaves { kNoGuestSave, kGuestSave, kGuestSaveAndBackup };

// The folders `name`_host and `name`_guest of a match on the demo cartridge
// with 8 KB of battery RAM: each holds that cartridge as battery.sfc and
// the pad script pads.txt ("5 A"). With `saves`, the guest's saves folder
// holds kPersonalSave as save.srm, and kPersonalBackup as save.srm.bak.
void battery_match_folders(const std::string &name, GuestSaves saves, std::string *host_dir, std::string *guest_dir) {
  std::string rom = read_file(kDemoRom);
  ASSERT_GE(rom.size(), 0x8000u);
  rom[0x7FD6] = 0x02;  // ROM + RAM + battery, 8 KB
  rom[0x7FD8] = 0x03;
  *host_dir = make_test_folder(name + "_host");
  *guest_dir = make_test_folder(name + "_guest");
  for (const std::string *dir : {host_dir, guest_dir}) {
    ASSERT_TRUE(write_file(*dir + "/battery.sfc", rom));
    ASSERT_TRUE(write_file(*dir + "/pads.txt", "5 A\n"));
  }
  if (saves == kNoGuestSave) return;
  ASSERT_EQ(mkdir((*guest_dir + "/saves").c_str(), 0777), 0);
  ASSERT_TRUE(write_file(*guest_dir + "/saves/save.srm", kPersonalSave));
  if (saves == kGuestSaveAndBackup) {
    ASSERT_TRUE(write_file(*guest_dir + "/saves/save.srm.bak", kPersonalBackup));
  }
}

TEST(NetplayRun, GuestPlaysOnTheHostsBatteryRamAndKeepsItsOwnSave) {
  std::string host_dir, guest_dir;
  ASSERT_NO_FATAL_FAILURE(battery_match_folders("netplay_sram", kGuestSave, &host_dir, &guest_dir));
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  const int host = start_program(kProgram, host_dir, args("host", 60, hp, gp, "battery.sfc"));
  const int guest = start_program(kProgram, guest_dir, args("guest", 60, gp, hp, "battery.sfc"));
  RunResult g = finish_program(guest, guest_dir, 60000);
  RunResult h = finish_program(host, host_dir, 60000);
  ASSERT_EQ(h.exit_code, 0) << h.out << h.err;
  ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  EXPECT_TRUE(has(h.out, "snes_netplay: syncing host SRAM (8192 bytes)\n")) << h.out;
  EXPECT_TRUE(has(g.out, "snes_netplay: applied synced SRAM (8192 bytes)\n")) << g.out;
  EXPECT_TRUE(has(g.out, "snes_netplay: guest restored personal save root -> saves\n")) << g.out;
  // The stop's save into the netplay folder is said as the fatal end says
  // it, once, before the personal save comes back.
  const std::string saved = "[Save] Battery RAM saved to saves/netplay/save.srm\n";
  EXPECT_TRUE(has(g.out, saved)) << g.out;
  EXPECT_EQ(g.out.find(saved), g.out.rfind(saved)) << g.out;
  EXPECT_LT(g.out.find(saved), g.out.find("snes_netplay: guest restored personal save root")) << g.out;
  EXPECT_FALSE(has(h.out, "[Save] Battery RAM saved to saves/netplay")) << h.out;
  EXPECT_EQ(read_file(host_dir + "/hash.log"), read_file(guest_dir + "/hash.log"));
  // The session's battery RAM (the host's, all zero here) went to the
  // netplay folder; the guest's own save is untouched.
  EXPECT_EQ(read_file(guest_dir + "/saves/netplay/save.srm"), std::string(8192, '\0'));
  EXPECT_EQ(read_file(guest_dir + "/saves/save.srm"), kPersonalSave);
}

// Forwards datagrams between a host and a guest on loopback, dropping
// every battery-RAM chunk the host sends (and, with `drop_hashes`, its HASH
// packets): the session runs, its transfer never ends. The host's peer is
// `to_host`'s port, the guest's `to_guest`'s.
struct ChunkDropper {
  int to_host = -1, to_guest = -1;  // the sockets the host and the guest talk to
  uint16_t host_port = 0, guest_port = 0, host_side = 0, guest_side = 0;
  bool drop_hashes = false;
  std::atomic<bool> stop{false};
  std::atomic<int> dropped{0};
  std::atomic<int> byes_to_guest{0};  // the host's goodbyes passed on
  std::thread thread;
  static void send_to(int fd, uint16_t port, const uint8_t *data, size_t n) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, data, n, MSG_DONTWAIT, (sockaddr *)&a, sizeof a);
  }
  // The arguments of the host (`host`) or the guest for a match with no
  // end on battery.sfc, its peer this relay.
  std::vector<std::string> side_args(bool host) const {
    std::vector<std::string> a = args(host ? "host" : "guest", 0, host ? host_port : guest_port, 0, "battery.sfc");
    *(std::find(a.begin(), a.end(), "--net-peer") + 1) = "127.0.0.1:" + std::to_string(host ? host_side : guest_side);
    return a;
  }
  bool start() {
    host_port = loopback_free_udp_port();
    guest_port = loopback_free_udp_port(host_port);
    to_host = loopback_udp_socket(&host_side);
    to_guest = loopback_udp_socket(&guest_side);
    if (to_host < 0 || to_guest < 0) return false;
    thread = std::thread([this] {
      uint8_t buf[2048];
      while (!stop) {
        bool idle = true;
        ssize_t n = recv(to_host, buf, sizeof buf, MSG_DONTWAIT);  // from the host
        if (n > 0) {
          idle = false;
          if (n > 4 && buf[4] == 9) dropped++;  // a transfer chunk
          else if (!(drop_hashes && n > 4 && buf[4] == 6)) send_to(to_guest, guest_port, buf, (size_t)n);
          if (n > 4 && buf[4] == 7) byes_to_guest++;
        }
        n = recv(to_guest, buf, sizeof buf, MSG_DONTWAIT);  // from the guest
        if (n > 0) {
          idle = false;
          send_to(to_host, host_port, buf, (size_t)n);
        }
        if (idle) usleep(200);
      }
    });
    return true;
  }
  ~ChunkDropper() {
    stop = true;
    if (thread.joinable()) thread.join();
    if (to_host >= 0) close(to_host);
    if (to_guest >= 0) close(to_guest);
  }
};

// While the host's battery RAM never reaches the guest, neither side runs a
// frame, and neither says that the match runs: that line waits for the
// transfer's end.
TEST(NetplayRun, NeitherSideSaysTheMatchRunsBeforeTheBatteryRamArrived) {
  std::string host_dir, guest_dir;
  ASSERT_NO_FATAL_FAILURE(battery_match_folders("netplay_nochunk", kNoGuestSave, &host_dir, &guest_dir));
  ChunkDropper proxy;
  ASSERT_TRUE(proxy.start());
  const std::vector<std::string> ha = proxy.side_args(true), ga = proxy.side_args(false);
  // Each side's diagnostics say when its own session runs.
  const std::vector<std::pair<std::string, std::string>> diag = {{"SNES_NET_DIAG", "1"}, {"SNES_NET_DIAG_HZ", "10"}};
  const int host = start_program(kProgram, host_dir, ha, diag);
  const int guest = start_program(kProgram, guest_dir, ga, diag);
  ASSERT_GT(host, 0);
  ASSERT_GT(guest, 0);
  // Both sessions run and the transfer has begun (and lost chunks) for a
  // while: the line the old order printed at once has had its time.
  const bool syncing = wait_for_text(host_dir + "/.stdout", "snes_netplay: syncing host SRAM (8192 bytes)");
  const bool running = wait_for_text(host_dir + "/saves/netplay/net_diag.jsonl", "\"running\":1") &&
                       wait_for_text(guest_dir + "/saves/netplay/net_diag.jsonl", "\"running\":1");
  for (int i = 0; i < 200 && proxy.dropped < 20; i++) usleep(10000);
  usleep(500000);
  kill(guest, SIGTERM);
  kill(host, SIGTERM);
  const RunResult g = finish_program(guest, guest_dir, 60000);
  const RunResult h = finish_program(host, host_dir, 60000);
  ASSERT_TRUE(syncing) << h.out << h.err;
  ASSERT_TRUE(running) << h.out << g.out;
  ASSERT_GE(proxy.dropped, 20) << h.out << g.out;
  for (const RunResult *r : {&h, &g}) {
    EXPECT_EQ(r->exit_code, 0) << r->out << r->err;
    EXPECT_FALSE(has(r->out, "[Netplay] Connected to the")) << r->out;
    EXPECT_FALSE(has(r->out, "snes_netplay: applied synced SRAM")) << r->out;
  }
  EXPECT_EQ(read_file(host_dir + "/hash.log"), "");
  EXPECT_EQ(read_file(guest_dir + "/hash.log"), "");
}

// A host stopped while its battery RAM is on its way (the proxy keeps every
// chunk from the guest) says goodbye, and the guest's wait for that battery
// RAM reads it as a running match does: "The other player left the match."
// at once, headless as the fatal line, in a window as a line and exit code
// 0, not the end of the transfer's own time limit 30 s after the wait began
// ("The save data of the host did not arrive."). Nothing was played: the
// personal save and its backup stay as they were and nothing goes into the
// netplay folder. The time from the host's end to the guest's line is
// printed as a figure.
TEST(NetplayRun, AGuestWaitingForTheBatteryRamHearsItsHostLeave) {
  const struct {
    const char *name;
    int signal;     // how the host is stopped
    bool windowed;  // the guest runs the windowed loop
  } cases[] = {
      {"SIGTERM, headless guest", SIGTERM, false},
      {"SIGTERM, windowed guest", SIGTERM, true},
  };
  const std::string left = "The other player left the match.";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string host_dir, guest_dir;
    ASSERT_NO_FATAL_FAILURE(battery_match_folders("netplay_xferleft", kGuestSaveAndBackup, &host_dir, &guest_dir));
    ChunkDropper proxy;
    ASSERT_TRUE(proxy.start());
    const std::vector<std::string> ha = proxy.side_args(true);
    std::vector<std::string> ga = proxy.side_args(false);
    if (c.windowed) {
      ga.erase(ga.begin(), ga.begin() + 2);  // no --headless
      ga.insert(ga.begin(), "--no-launcher");
    }
    // Each side's diagnostics say when its own session runs.
    const std::vector<std::pair<std::string, std::string>> diag = {{"SNES_NET_DIAG", "1"}, {"SNES_NET_DIAG_HZ", "10"}};
    const int host = start_program(kProgram, host_dir, ha, diag);
    const int guest = start_program(kProgram, guest_dir, ga, diag);
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    // Both sessions run, the transfer has begun and lost chunks: the guest
    // waits for the battery RAM.
    const bool syncing = wait_for_text(host_dir + "/.stdout", "snes_netplay: syncing host SRAM (8192 bytes)") &&
                         wait_for_text(host_dir + "/saves/netplay/net_diag.jsonl", "\"running\":1") &&
                         wait_for_text(guest_dir + "/saves/netplay/net_diag.jsonl", "\"running\":1");
    for (int i = 0; i < 2000 && proxy.dropped < 20; i++) usleep(10000);
    const bool lost = proxy.dropped >= 20;
    kill(host, c.signal);
    const RunResult h = finish_program(host, host_dir, 60000);
    const auto host_ended = std::chrono::steady_clock::now();
    // The guest's line, or the end of the guest (its deadline is generous:
    // the transfer's own limit ends the guest's wait well within it).
    const bool told = wait_for_text_or_end(guest_dir + "/.stderr", left,
                                           {"The save data of the host did not arrive.", "Lost the connection"});
    const auto waited = std::chrono::steady_clock::now() - host_ended;
    const long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    const RunResult g = finish_program(guest, guest_dir, 60000);
    ASSERT_TRUE(syncing) << h.out << h.err << g.out << g.err;
    ASSERT_TRUE(lost) << "the proxy dropped " << proxy.dropped << " chunks\n" << h.out << g.out;
    std::printf("[ figure ] %s: the guest's line %ld ms after the host's end\n", c.name, ms);
    RecordProperty(std::string("transfer_goodbye_ms ") + c.name, (int)ms);
    EXPECT_EQ(h.exit_code, 0) << h.out << h.err;
    EXPECT_TRUE(has(h.out, "[Shutdown] Stop requested (signal " + std::to_string(c.signal) + ")")) << h.out;
    EXPECT_TRUE(told) << g.out << g.err;
    EXPECT_FALSE(has(g.err, "did not arrive")) << g.err;
    // At once, not at the transfer's 30 s limit: the goodbye is read within
    // a loop turn of its arrival, bounded here with room for a loaded machine.
    EXPECT_LT(ms, 3000) << g.err;
    if (c.windowed) {
      EXPECT_TRUE(has(g.err, "[Netplay] " + left + "\n")) << g.err;
      EXPECT_EQ(g.exit_code, 0) << g.out << g.err;
      EXPECT_TRUE(has(g.out, "[Shutdown] Clean exit complete.")) << g.out;
    } else {
      EXPECT_TRUE(has(g.err, "[FATAL ERROR] " + left + "\n")) << g.err;
      EXPECT_EQ(g.exit_code, 1) << g.out << g.err;
    }
    EXPECT_EQ(count(g.out + g.err, left), 1u) << g.out << g.err;
    EXPECT_FALSE(has(g.out, "[Netplay] Connected to the host")) << g.out;
    EXPECT_FALSE(has(g.out, "snes_netplay: applied synced SRAM")) << g.out;
    EXPECT_FALSE(has(g.out, "[Save] Battery RAM saved")) << g.out;
    EXPECT_EQ(read_file(guest_dir + "/hash.log"), "");
    EXPECT_TRUE(read_file(guest_dir + "/saves/save.srm") == kPersonalSave);
    EXPECT_TRUE(read_file(guest_dir + "/saves/save.srm.bak") == kPersonalBackup);
    EXPECT_FALSE(std::filesystem::exists(guest_dir + "/saves/netplay/save.srm"));
  }
}

// A guest stopped (SIGSTOP) while it waits for the battery RAM, whose host
// says goodbye meanwhile, and which goes on (SIGCONT) only once the
// transfer's 30 s limit has passed: its first turn reads the goodbye waiting
// on its socket with the limit, and the match ends as the other player
// leaving ("[FATAL ERROR] The other player left the match."), not as the
// transfer's failure ("The save data of the host did not arrive."). The
// proxy keeps the host's chunks and HASH packets from the guest. The row
// runs the limit out in real time (the program has no shorter limit): about
// 33 s.
TEST(NetplayRun, AGuestGoingOnPastTheTransferLimitHearsTheGoodbyeWaitingForIt) {
  std::string host_dir, guest_dir;
  ASSERT_NO_FATAL_FAILURE(battery_match_folders("netplay_xferstop", kNoGuestSave, &host_dir, &guest_dir));
  ChunkDropper proxy;
  proxy.drop_hashes = true;
  ASSERT_TRUE(proxy.start());
  // Each side's diagnostics say when its own session runs; the guest's, when
  // its transfer (and with it the transfer's limit) has begun.
  const std::vector<std::pair<std::string, std::string>> diag = {{"SNES_NET_DIAG", "1"}, {"SNES_NET_DIAG_HZ", "10"}};
  const int host = start_program(kProgram, host_dir, proxy.side_args(true), diag);
  const int guest = start_program_in_own_group(kProgram, guest_dir, proxy.side_args(false), diag);
  ASSERT_GT(host, 0);
  ASSERT_GT(guest, 0);
  const bool syncing = wait_for_text(host_dir + "/.stdout", "snes_netplay: syncing host SRAM (8192 bytes)") &&
                       wait_for_text(guest_dir + "/saves/netplay/net_diag.jsonl", "\"state_busy\":1");
  usleep(500000);
  kill(guest, SIGSTOP);
  const auto stopped = std::chrono::steady_clock::now();
  usleep(500000);
  kill(host, SIGTERM);
  const RunResult h = finish_program(host, host_dir, 60000);
  for (int i = 0; i < 500 && proxy.byes_to_guest < 3; i++) usleep(10000);
  const int byes = proxy.byes_to_guest;
  // Past the limit counted from before the stop (the guest's transfer had
  // begun by then), with a second to spare.
  std::this_thread::sleep_until(stopped + std::chrono::seconds(31));
  kill(guest, SIGCONT);
  const RunResult g = finish_program(guest, guest_dir, 60000);
  ASSERT_TRUE(syncing) << h.out << h.err << g.out << g.err;
  ASSERT_GE(proxy.dropped, 1) << h.out << g.out;
  EXPECT_GE(byes, 1) << "no goodbye of the host was passed on before the guest went on";
  EXPECT_EQ(h.exit_code, 0) << h.out << h.err;
  EXPECT_TRUE(has(h.out, "[Shutdown] Stop requested (signal 15)")) << h.out;
  EXPECT_EQ(g.exit_code, 1) << g.out << g.err;
  EXPECT_TRUE(has(g.err, "[FATAL ERROR] The other player left the match.\n")) << g.err;
  EXPECT_FALSE(has(g.err, "did not arrive")) << g.err;
  EXPECT_FALSE(has(g.out, "snes_netplay: applied synced SRAM")) << g.out;
  EXPECT_EQ(read_file(guest_dir + "/hash.log"), "");
}

// A guest stopped (SIGSTOP) for 5 s while its host leaves, in a running
// match and while the host's battery RAM is on its way (the proxy keeps the
// chunks from the guest): the host's wait for the guest's last frames sends
// again only at the lockstep's pace, and a host that has run no frame says
// goodbye at once, so the stopped guest's receive buffer still holds the
// goodbye when it goes on (SIGCONT). The guest's first turns read it: "The
// other player left the match." is its last line, never the silence's end
// 15 s on ("Lost the connection ...") nor the transfer's ("The save data of
// the host did not arrive."). The time from SIGCONT to the guest's line is
// printed as a figure.
TEST(NetplayRun, AGuestStoppedWhileItsHostLeavesHearsTheGoodbyeOnGoingOn) {
  const struct {
    const char *name;
    bool transfer;  // the host leaves while its battery RAM is on its way
  } cases[] = {{"running match", false}, {"battery RAM on its way", true}};
  const std::string left = "The other player left the match.";
  const std::vector<std::string> other_ends = {"Lost the connection", "did not arrive"};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string host_dir, guest_dir;
    std::vector<std::string> ha, ga;
    std::unique_ptr<ChunkDropper> proxy;
    if (c.transfer) {
      ASSERT_NO_FATAL_FAILURE(battery_match_folders("netplay_stopleft", kNoGuestSave, &host_dir, &guest_dir));
      proxy = std::make_unique<ChunkDropper>();
      ASSERT_TRUE(proxy->start());
      ha = proxy->side_args(true);
      ga = proxy->side_args(false);
    } else {
      host_dir = make_test_folder("netplay_stopleft_host");
      guest_dir = make_test_folder("netplay_stopleft_guest");
      for (const std::string &dir : {host_dir, guest_dir}) ASSERT_TRUE(write_file(dir + "/pads.txt", "10 A\n"));
      const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
      ha = args("host", 0, hp, gp);
      ga = args("guest", 0, gp, hp);
    }
    // Each side's diagnostics say when its own session runs, the guest's
    // when its transfer has begun.
    const std::vector<std::pair<std::string, std::string>> diag = {{"SNES_NET_DIAG", "1"}, {"SNES_NET_DIAG_HZ", "10"}};
    const int host = start_program(kProgram, host_dir, ha, diag);
    const int guest = start_program_in_own_group(kProgram, guest_dir, ga, diag);
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    // Both play (the guest has run frames), or the guest waits for the
    // battery RAM that never comes whole.
    const bool ready = c.transfer
                           ? wait_for_text(host_dir + "/.stdout", "snes_netplay: syncing host SRAM (8192 bytes)") &&
                                 wait_for_text(guest_dir + "/saves/netplay/net_diag.jsonl", "\"state_busy\":1")
                           : wait_for_text(host_dir + "/.stdout", "[Netplay] Connected to the guest") &&
                                 wait_for_text(guest_dir + "/hash.log", "\n");
    kill(guest, SIGSTOP);
    const auto stopped = std::chrono::steady_clock::now();
    kill(host, SIGTERM);
    const RunResult h = finish_program(host, host_dir, 60000);
    std::this_thread::sleep_until(stopped + std::chrono::seconds(5));
    kill(guest, SIGCONT);
    const auto went_on = std::chrono::steady_clock::now();
    // The guest's line, or its end (a slow machine must not make the line
    // late, only the figure).
    const bool told = wait_for_text_or_end(guest_dir + "/.stderr", left, other_ends);
    const long ms =
        (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - went_on).count();
    const RunResult g = finish_program(guest, guest_dir, 60000);
    ASSERT_TRUE(ready) << h.out << h.err << g.out << g.err;
    std::printf("[ figure ] %s: the guest's line %ld ms after it went on\n", c.name, ms);
    RecordProperty(std::string("stopped_goodbye_ms ") + c.name, (int)ms);
    EXPECT_EQ(h.exit_code, 0) << h.out << h.err;
    EXPECT_TRUE(has(h.out, "[Shutdown] Stop requested (signal 15)")) << h.out;
    EXPECT_TRUE(told) << g.out << g.err;
    for (const std::string &end : other_ends) EXPECT_FALSE(has(g.err, end)) << g.err;
    EXPECT_EQ(g.exit_code, 1) << g.out << g.err;
    EXPECT_TRUE(has(g.err, "[FATAL ERROR] " + left + "\n")) << g.err;
    EXPECT_EQ(count(g.out + g.err, left), 1u) << g.out << g.err;
    if (c.transfer) {
      EXPECT_FALSE(has(g.out, "snes_netplay: applied synced SRAM")) << g.out;
      EXPECT_EQ(read_file(guest_dir + "/hash.log"), "");
    }
  }
}

// True once the file `path` holds `lines` lines; false when it has not 60 s on.
bool wait_for_lines(const std::string &path, size_t lines) {
  for (int i = 0; i < 6000; i++) {
    const std::string text = read_file(path);
    if ((size_t)std::count(text.begin(), text.end(), '\n') >= lines) return true;
    usleep(10000);
  }
  return false;
}

// A side stopped (SIGSTOP) at frame 300 of a running match some time before
// the other leaves (SIGTERM), and going on (SIGCONT) a while after its
// stop: the guest stopped 3 s before its host leaves and going on 10 s after
// its stop at delay 20, the host stopped 0.5 s before its guest leaves and
// going on 3 s after its stop at delay 2. While it was stopped the other
// side heard nothing from it and sent it little, its wait for the stopped
// side's last frames included, so its goodbye waits in the stopped side's
// receive buffer: the stopped side's line is "The other player left the
// match.", soon after it goes on (the time is printed as a figure; the
// bound only tells a hang, the silence's "Lost the connection ..." coming
// 15 s on), never the silence's.
TEST(NetplayRun, ASideStoppedBeforeTheOtherLeavesHearsTheGoodbyeOnGoingOn) {
  const struct {
    const char *name;
    bool guest_stopped;
    int delay;
    int lead_ms;  // from the stop to the other's leaving
    int stop_ms;  // from the stop to going on
  } cases[] = {
      {"guest stopped 3 s before the host leaves, 10 s in all, delay 20", true, 20, 3000, 10000},
      {"host stopped 0.5 s before the guest leaves, 3 s in all, delay 2", false, 2, 500, 3000},
  };
  const std::string left = "The other player left the match.";
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string host_dir = make_test_folder("netplay_stall_host"),
                      guest_dir = make_test_folder("netplay_stall_guest");
    for (const std::string &dir : {host_dir, guest_dir}) ASSERT_TRUE(write_file(dir + "/pads.txt", "10 A\n"));
    const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
    std::vector<std::string> ha = args("host", 0, hp, gp), ga = args("guest", 0, gp, hp);
    for (std::vector<std::string> *a : {&ha, &ga}) {
      auto at = std::find(a->begin(), a->end(), "--net-delay");
      ASSERT_TRUE(at != a->end());
      *(at + 1) = std::to_string(c.delay);
    }
    const int host =
        c.guest_stopped ? start_program(kProgram, host_dir, ha) : start_program_in_own_group(kProgram, host_dir, ha);
    const int guest =
        c.guest_stopped ? start_program_in_own_group(kProgram, guest_dir, ga) : start_program(kProgram, guest_dir, ga);
    ASSERT_GT(host, 0);
    ASSERT_GT(guest, 0);
    const int still = c.guest_stopped ? guest : host, leaver = c.guest_stopped ? host : guest;
    const std::string &still_dir = c.guest_stopped ? guest_dir : host_dir;
    const std::string &leaver_dir = c.guest_stopped ? host_dir : guest_dir;
    // Both play: the stopped side has run 300 frames.
    const bool playing = wait_for_text(host_dir + "/.stdout", "[Netplay] Connected to the guest") &&
                         wait_for_lines(still_dir + "/hash.log", 300);
    kill(still, SIGSTOP);
    const auto stopped = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(stopped + std::chrono::milliseconds(c.lead_ms));
    kill(leaver, SIGTERM);
    const RunResult l = finish_program(leaver, leaver_dir, 60000);
    std::this_thread::sleep_until(stopped + std::chrono::milliseconds(c.stop_ms));
    kill(still, SIGCONT);
    const auto went_on = std::chrono::steady_clock::now();
    const bool told = wait_for_text_or_end(still_dir + "/.stderr", left, {"Lost the connection"});
    const long ms =
        (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - went_on).count();
    const RunResult r = finish_program(still, still_dir, 60000);
    ASSERT_TRUE(playing) << l.out << l.err << r.out << r.err;
    std::printf("[ figure ] %s: the stopped side's line %ld ms after it went on\n", c.name, ms);
    RecordProperty(std::string("stalled_goodbye_ms ") + c.name, (int)ms);
    EXPECT_EQ(l.exit_code, 0) << l.out << l.err;
    EXPECT_TRUE(has(l.out, "[Shutdown] Stop requested (signal 15)")) << l.out;
    EXPECT_TRUE(told) << r.out << r.err;
    EXPECT_LT(ms, 5000);
    EXPECT_FALSE(has(r.err, "Lost the connection")) << r.err;
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_TRUE(has(r.err, "[FATAL ERROR] " + left + "\n")) << r.err;
  }
}

// A side asked to host that SNES_NET_SLOT makes the guest is the guest for
// its battery RAM too: the session's copy goes to the netplay folder, and
// the shutdown leaves the personal save and its backup as they were (a save
// there would rotate the backup of the run before away).
TEST(NetplayRun, ASideTheSlotMakesTheGuestKeepsItsSaveAndItsBackup) {
  std::string host_dir, guest_dir;
  ASSERT_NO_FATAL_FAILURE(battery_match_folders("netplay_slot", kGuestSaveAndBackup, &host_dir, &guest_dir));
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  const int host = start_program(kProgram, host_dir, args("host", 60, hp, gp, "battery.sfc"));
  const int guest =
      start_program(kProgram, guest_dir, args("host", 60, gp, hp, "battery.sfc"), {{"SNES_NET_SLOT", "1"}});
  ASSERT_GT(host, 0);
  ASSERT_GT(guest, 0);
  RunResult g = finish_program(guest, guest_dir, 60000);
  RunResult h = finish_program(host, host_dir, 60000);
  ASSERT_EQ(h.exit_code, 0) << h.out << h.err;
  ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  // The match ran, with this side as the session's guest.
  EXPECT_TRUE(has(g.out, "[Netplay] Joined (player 2) bound 127.0.0.1:" + std::to_string(gp))) << g.out;
  EXPECT_TRUE(has(g.out, "[Netplay] Connected to the host over lan; the match runs with delay 3.\n")) << g.out;
  EXPECT_TRUE(has(g.out, "snes_netplay: applied synced SRAM (8192 bytes)\n")) << g.out;
  EXPECT_TRUE(has(g.out, "snes_netplay: guest restored personal save root -> saves\n")) << g.out;
  const std::string hl = read_file(host_dir + "/hash.log");
  EXPECT_EQ(std::count(hl.begin(), hl.end(), '\n'), 60);
  EXPECT_EQ(hl, read_file(guest_dir + "/hash.log"));
  EXPECT_EQ(read_file(guest_dir + "/saves/netplay/save.srm"), std::string(8192, '\0'));
  EXPECT_EQ(read_file(guest_dir + "/saves/save.srm"), kPersonalSave);
  EXPECT_EQ(read_file(guest_dir + "/saves/save.srm.bak"), kPersonalBackup);
  EXPECT_FALSE(has(g.out, "[Save] Battery RAM saved to saves/save.srm")) << g.out;
}

}  // namespace
