// Every line a side prints about its input delay, over a direct link and
// through the lobby, as host and as guest: each names the delay the side
// then plays with (the frame its presses land at in the hash log, and the
// line that says the match runs), or only the delay it asks for. The
// banner and the session's start line name the configured delay and are
// left out.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/process.h"
#include "tests/support/mqtt_broker.h"
#include "tests/support/row_names.h"
#include "tests/support/text_search.h"
#include "tests/support/turn_server.h"
#include "tests/support/udp_ports.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

const std::string kProgram = std::string(BRELVAR_BINARY_DIR) + "/brelvar";
const std::string kDemoRom = std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc";
const int kFrames = 60;
// The frames the two sides press at: the host A at 10, the guest X and
// LEFT at 15.
const unsigned kHostPress = 10, kGuestPress = 15;

// A UDP relay on loopback between one client and one server port that
// drops every HELLO the client sends as the host (slot 0), wherever it
// stands in the datagram (alone, or inside a TURN message): the other side
// never hears the host's greeting. The client talks to `listen_port`, the
// server hears it from `upstream_port`.
struct GreetingDropper {
  int listen_fd = -1, upstream_fd = -1;
  uint16_t listen_port = 0, upstream_port = 0, server_port = 0;
  sockaddr_in client{};
  bool client_known = false;
  std::atomic<bool> stop{false};
  std::atomic<int> dropped{0}, forwarded{0};  // the host's datagrams
  std::thread thread;

  // A lockstep HELLO of slot 0: the magic, type 1, then the slot 10 bytes on.
  static bool host_hello(const uint8_t *p, size_t n) {
    for (size_t i = 0; i + 18 <= n; i++)
      if (memcmp(p + i, "TENR\x01\x00", 6) == 0 && p[i + 10] == 0) return true;
    return false;
  }
  bool start(uint16_t server) {
    server_port = server;
    listen_fd = loopback_udp_socket(&listen_port);
    upstream_fd = loopback_udp_socket(&upstream_port);
    if (listen_fd < 0 || upstream_fd < 0) return false;
    thread = std::thread([this] {
      uint8_t buf[4096];
      while (!stop) {
        bool idle = true;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = recvfrom(listen_fd, buf, sizeof buf, MSG_DONTWAIT, (sockaddr *)&from, &len);
        if (n > 0) {
          idle = false;
          client = from;
          client_known = true;
          if (host_hello(buf, (size_t)n)) {
            dropped++;
          } else {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(server_port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            sendto(upstream_fd, buf, (size_t)n, MSG_DONTWAIT, (sockaddr *)&to, sizeof to);
            forwarded++;
          }
        }
        n = recv(upstream_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
          idle = false;
          if (client_known) sendto(listen_fd, buf, (size_t)n, MSG_DONTWAIT, (sockaddr *)&client, sizeof client);
        }
        if (idle) usleep(200);
      }
    });
    return true;
  }
  ~GreetingDropper() {
    stop = true;
    if (thread.joinable()) thread.join();
    if (listen_fd >= 0) close(listen_fd);
    if (upstream_fd >= 0) close(upstream_fd);
  }
};

enum class Link { kDirect, kLobby };

struct DelayRow {
  const char *name;
  Link link;
  // The cartridge has battery RAM: the host greets again while it sends
  // it, so a lobby's guest hears the host's delay before its first frame.
  bool battery;
  // The host's greetings never reach the guest (a direct link through a
  // relay of the test's; a lobby match relay-only through coturn, the
  // host's TURN traffic through that relay).
  bool drop_greetings;
  std::vector<std::string> host_args, guest_args;
  Env host_env, guest_env;
  int host_plays, guest_plays;
  Lines host_lines, guest_lines;  // every delay line of that side, on either stream
};

void PrintTo(const DelayRow &r, std::ostream *os) { *os << r.name; }

const std::string kHostLow =
    "[Netplay] This side hosts with delay %, which a guest does not take (it takes 2 to 20); the guest keeps its own "
    "delay";

std::string with(std::string text, int n) {
  const size_t at = text.find('%');
  if (at != std::string::npos) text.replace(at, 1, std::to_string(n));
  return text;
}

std::string direct_runs(bool guest, int n) {
  return "[Netplay] Connected to the " + std::string(guest ? "host" : "guest") +
         " over lan; the match runs with delay " + std::to_string(n) + ".";
}
std::string lobby_runs(int n) { return "[Netplay] The match runs with delay " + std::to_string(n) + "."; }

const DelayRow kRows[] = {
    {"direct guest --net-delay 25",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "2"},
     {"--net-delay", "25"},
     {},
     {},
     2,
     2,
     {direct_runs(false, 2)},
     {"[Cmdline] Option '--net-delay': '25' is above 20; this side asks for 20",
      "[Netplay] The host plays with delay 2; this side uses it instead of the delay 25 asked for with --net-delay",
      direct_runs(true, 2)}},
    {"direct guest --net-delay minus 1",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "4"},
     {"--net-delay", "-1"},
     {},
     {},
     4,
     4,
     {direct_runs(false, 4)},
     {"[Cmdline] Option '--net-delay': '-1' is below 0; this side asks for 0",
      "[Netplay] The host plays with delay 4; this side uses it instead of the delay -1 asked for with --net-delay",
      direct_runs(true, 4)}},
    {"direct host --net-delay 25",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "25"},
     {},
     {},
     {},
     20,
     20,
     {"[Cmdline] Option '--net-delay': '25' is above 20; this side asks for 20", direct_runs(false, 20)},
     {"[Netplay] The host plays with delay 20; this side uses it instead of the default delay 2",
      direct_runs(true, 20)}},
    {"direct guest SNES_NET_DELAY 7 over --net-delay 4, host 7",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "7"},
     {"--net-delay", "4"},
     {},
     {{"SNES_NET_DELAY", "7"}},
     7,
     7,
     {direct_runs(false, 7)},
     {"[Netplay] This side plays with delay 7 from SNES_NET_DELAY instead of the delay 4 asked for with --net-delay",
      direct_runs(true, 7)}},
    {"direct guest SNES_NET_DELAY 2 over --net-delay 4, host 6",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "6"},
     {"--net-delay", "4"},
     {},
     {{"SNES_NET_DELAY", "2"}},
     6,
     6,
     {direct_runs(false, 6)},
     {"[Netplay] The host plays with delay 6; this side uses it instead of the delay 2 asked for with SNES_NET_DELAY, "
      "which replaced the delay 4 asked for with --net-delay",
      direct_runs(true, 6)}},
    {"direct host SNES_NET_DELAY 7 over --net-delay 4",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "4"},
     {},
     {{"SNES_NET_DELAY", "7"}},
     {},
     7,
     7,
     {"[Netplay] This side plays with delay 7 from SNES_NET_DELAY instead of the delay 4 asked for with --net-delay",
      direct_runs(false, 7)},
     {"[Netplay] The host plays with delay 7; this side uses it instead of the default delay 2", direct_runs(true, 7)}},
    {"direct guest SNES_NET_DELAY 99 over --net-delay 5, host 1",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "1"},
     {"--net-delay", "5"},
     {},
     {{"SNES_NET_DELAY", "99"}},
     1,
     20,
     {with(kHostLow, 1), direct_runs(false, 1)},
     {"[Netplay] Variable 'SNES_NET_DELAY': '99' is above 20; this side asks for 20",
      "[Netplay] This side plays with delay 20 from SNES_NET_DELAY instead of the delay 5 asked for with --net-delay",
      "[Netplay] The host plays with delay 1, which a guest does not take (it takes 2 to 20); this side keeps delay 20",
      direct_runs(true, 20)}},
    {"direct guest --net-delay 30x under SNES_NET_DELAY 3",
     Link::kDirect,
     false,
     false,
     {"--net-delay", "3"},
     {"--net-delay", "30x"},
     {},
     {{"SNES_NET_DELAY", "3"}},
     3,
     3,
     {direct_runs(false, 3)},
     {"[Cmdline] Option '--net-delay': '30x' has text after its number; SNES_NET_DELAY replaces it",
      "[Netplay] This side plays with delay 3 from SNES_NET_DELAY instead of the delay 30 read from --net-delay '30x'",
      direct_runs(true, 3)}},
    {"direct, the host's greetings dropped",
     Link::kDirect,
     false,
     true,
     {"--net-delay", "6"},
     {"--net-delay", "4"},
     {{"SNES_NET_SESSION_ID", "4242"}},
     {{"SNES_NET_SESSION_ID", "4242"}},
     6,
     4,
     {direct_runs(false, 6)},
     {"[Netplay] The host's delay was not heard; this side plays with delay 4", direct_runs(true, 4)}},
    {"lobby guest --net-delay 6, host SNES_NET_DELAY 6",
     Link::kLobby,
     true,
     false,
     {},
     {"--net-delay", "6"},
     {{"SNES_NET_DELAY", "6"}},
     {},
     6,
     6,
     {"[Netplay] This side plays with delay 6 from SNES_NET_DELAY instead of the lobby's delay 3", lobby_runs(6)},
     {"[Netplay] The host plays with delay 6; this side uses it instead of the lobby's delay 3, which replaced the "
      "delay 6 asked for with --net-delay",
      lobby_runs(6)}},
    {"lobby host SNES_NET_DELAY 0 over --net-delay 5",
     Link::kLobby,
     true,
     false,
     {"--net-delay", "5"},
     {},
     {{"SNES_NET_DELAY", "0"}},
     {},
     0,
     3,
     {"[Netplay] This side plays with delay 0 from SNES_NET_DELAY instead of the lobby's delay 3 and the delay 5 "
      "asked for with --net-delay",
      with(kHostLow, 0), lobby_runs(0)},
     {"[Netplay] The host plays with delay 0, which a guest does not take (it takes 2 to 20); this side keeps delay 3",
      lobby_runs(3)}},
    {"lobby guest --net-delay 5",
     Link::kLobby,
     true,
     false,
     {},
     {"--net-delay", "5"},
     {},
     {},
     3,
     3,
     {lobby_runs(3)},
     {"[Netplay] The lobby's match plays with delay 3 instead of the delay 5 asked for with --net-delay",
      lobby_runs(3)}},
    {"lobby guest SNES_NET_DELAY 0 over --net-delay 5",
     Link::kLobby,
     true,
     false,
     {},
     {"--net-delay", "5"},
     {},
     {{"SNES_NET_DELAY", "0"}},
     3,
     3,
     {lobby_runs(3)},
     {"[Netplay] The host plays with delay 3; this side uses it instead of the delay 0 asked for with SNES_NET_DELAY, "
      "which replaced the lobby's delay 3 and the delay 5 asked for with --net-delay",
      lobby_runs(3)}},
    {"lobby guest --net-delay 25",
     Link::kLobby,
     true,
     false,
     {},
     {"--net-delay", "25"},
     {},
     {},
     3,
     3,
     {lobby_runs(3)},
     {"[Cmdline] Option '--net-delay': '25' is above 20; the lobby's match plays with its own delay",
      "[Netplay] The lobby's match plays with delay 3 instead of the delay 25 asked for with --net-delay",
      lobby_runs(3)}},
    {"lobby relay, the host's greetings dropped",
     Link::kLobby,
     false,
     true,
     {},
     {},
     {{"SNES_NET_DELAY", "6"}},
     {{"SNES_NET_DELAY", "4"}},
     6,
     4,
     {"[Netplay] This side plays with delay 6 from SNES_NET_DELAY instead of the lobby's delay 3", lobby_runs(6)},
     {"[Netplay] This side plays with delay 4 from SNES_NET_DELAY instead of the lobby's delay 3",
      "[Netplay] The host's delay was not heard; this side plays with delay 4", lobby_runs(4)}},
    {"lobby relay, the greetings of a host with delay 1 dropped",
     Link::kLobby,
     false,
     true,
     {},
     {},
     {{"SNES_NET_DELAY", "1"}},
     {},
     1,
     3,
     {"[Netplay] This side plays with delay 1 from SNES_NET_DELAY instead of the lobby's delay 3", with(kHostLow, 1),
      lobby_runs(1)},
     {"[Netplay] The host's delay was not heard; this side plays with delay 3", lobby_runs(3)}},
};

// The lines of `text` that speak of a delay, but the banner and the
// session's start line.
Lines delay_lines(const std::string &text) {
  Lines out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::string lower = line;
    for (char &ch : lower) ch = (char)tolower((unsigned char)ch);
    // The word, the option or the variable (not a folder of that name).
    if (!has(lower, " delay") && !has(lower, "-delay") && !has(lower, "_delay")) continue;
    if (line.rfind("[Netplay] Hosting (player 1) bound ", 0) == 0 ||
        line.rfind("[Netplay] Joined (player 2) bound ", 0) == 0 || line.rfind("snes_netplay: started ", 0) == 0)
      continue;
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The delays `line` says this side plays with (not one it only asks for).
std::vector<int> played_claims(const std::string &line) {
  static const char *const heads[] = {"runs with delay ",
                                      "The host plays with delay ",
                                      "this side keeps delay ",
                                      "This side plays with delay ",
                                      "this side plays with delay ",
                                      "The lobby's match plays with delay ",
                                      "This side hosts with delay ",
                                      "the session uses ",
                                      "; using "};
  std::vector<int> out;
  for (const char *head : heads) {
    for (size_t at = line.find(head); at != std::string::npos; at = line.find(head, at + 1)) {
      // The host's delay is this side's only where this side takes it.
      if (strcmp(head, "The host plays with delay ") == 0 && !has(line, "; this side uses it")) continue;
      int n = 0;
      if (sscanf(line.c_str() + at + strlen(head), "%d", &n) == 1) out.push_back(n);
    }
  }
  return out;
}

// The first frames at which the host's and the guest's presses show in the
// hash log; false when the log is not whole.
bool press_frames(const std::string &log, unsigned *p1_first, unsigned *p2_first) {
  std::istringstream in(log);
  std::string line;
  unsigned count = 0, frame = 0, hash = 0, p1 = 0, p2 = 0;
  *p1_first = *p2_first = 0;
  while (std::getline(in, line)) {
    if (sscanf(line.c_str(), "%u %08x %03x %03x", &frame, &hash, &p1, &p2) != 4 || frame != count) return false;
    if (p1 && !*p1_first) *p1_first = frame;
    if (p2 && !*p2_first) *p2_first = frame;
    count++;
  }
  return count == (unsigned)kFrames && *p1_first && *p2_first;
}

struct Pair {
  RunResult host, guest;
  std::string host_dir, guest_dir;
  std::string failure;  // why the runs did not happen
};

std::vector<std::string> common_args(const std::string &rom) {
  return {"--headless",      std::to_string(kFrames), "--rom",    rom,        "--config",
          "zolt_native.cfg", "--net-hash-log",        "hash.log", "--script", "pads.txt"};
}

bool prepare(const DelayRow &row, Pair *p, std::string *rom) {
  p->host_dir = make_test_folder("delay_lines_host");
  p->guest_dir = make_test_folder("delay_lines_guest");
  if (!write_file(p->host_dir + "/pads.txt", "10 A\n") || !write_file(p->guest_dir + "/pads.txt", "15 X, LEFT\n"))
    return false;
  *rom = kDemoRom;
  if (row.battery) {
    std::string bytes = read_file(kDemoRom);
    if (bytes.size() < 0x8000u) return false;
    bytes[0x7FD6] = 0x02;  // ROM + RAM + battery, 8 KB
    bytes[0x7FD8] = 0x03;
    *rom = p->host_dir + "/battery.sfc";
    if (!write_file(*rom, bytes)) return false;
  }
  return true;
}

void run_direct(const DelayRow &row, Pair *p) {
  std::string rom;
  if (!prepare(row, p, &rom)) {
    p->failure = "no test folders";
    return;
  }
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  GreetingDropper relay;
  uint16_t host_peer = gp, guest_peer = hp;
  if (row.drop_greetings) {
    if (!relay.start(gp)) {
      p->failure = "no relay";
      return;
    }
    host_peer = relay.listen_port;
    guest_peer = relay.upstream_port;
  }
  std::vector<std::string> ha = common_args(rom), ga = common_args(rom);
  ha.insert(ha.end(), {"--netplay", "host", "--net-bind", "127.0.0.1:" + std::to_string(hp), "--net-peer",
                       "127.0.0.1:" + std::to_string(host_peer)});
  ga.insert(ga.end(), {"--netplay", "guest", "--net-bind", "127.0.0.1:" + std::to_string(gp), "--net-peer",
                       "127.0.0.1:" + std::to_string(guest_peer)});
  ha.insert(ha.end(), row.host_args.begin(), row.host_args.end());
  ga.insert(ga.end(), row.guest_args.begin(), row.guest_args.end());
  const int host = start_program(kProgram, p->host_dir, ha, row.host_env);
  const int guest = start_program(kProgram, p->guest_dir, ga, row.guest_env);
  p->guest = finish_program(guest, p->guest_dir, 90000);
  p->host = finish_program(host, p->host_dir, 90000);
  // A direct host greets from the moment its socket opens.
  if (row.drop_greetings && (relay.forwarded == 0 || relay.dropped == 0))
    p->failure = "the relay dropped no greeting of the host, or passed nothing of it";
}

void run_lobby(const DelayRow &row, Pair *p) {
  std::string rom;
  if (!prepare(row, p, &rom)) {
    p->failure = "no test folders";
    return;
  }
  TestBroker broker;
  if (!test_broker_start(&broker)) {
    p->failure = broker.error;
    return;
  }
  TestTurn turn;
  GreetingDropper relay;
  Env env = {{"SNES_NET_MQTT_BROKERS", loopback_broker(broker.port)},
             {"SNES_NET_BIND", "127.0.0.1:0"},
             {"SNES_NET_STUN_HOST", "127.0.0.1"}};
  Env host_env = row.host_env, guest_env = row.guest_env;
  if (row.drop_greetings) {
    // Relay-only on both sides; the host reaches coturn through the relay
    // that drops its greetings.
    if (!test_turn_start(&turn) || !relay.start((uint16_t)turn.port)) {
      test_broker_stop(&broker);
      p->failure = turn.error.empty() ? "no relay" : turn.error;
      return;
    }
    env.insert(env.end(), {{"SNES_NET_TURN_HOST", "127.0.0.1"},
                           {"SNES_NET_TURN_USER", turn.user},
                           {"SNES_NET_TURN_PASS", turn.password},
                           {"SNES_NET_FORCE_TURN", "1"}});
    host_env.insert(host_env.end(), {{"SNES_NET_STUN_PORT", std::to_string(relay.listen_port)},
                                     {"SNES_NET_TURN_PORT", std::to_string(relay.listen_port)}});
    guest_env.insert(guest_env.end(), {{"SNES_NET_STUN_PORT", std::to_string(turn.port)},
                                       {"SNES_NET_TURN_PORT", std::to_string(turn.port)}});
  } else {
    env.push_back({"SNES_NET_STUN_PORT", std::to_string(loopback_refused_port())});
  }
  host_env.insert(host_env.begin(), env.begin(), env.end());
  guest_env.insert(guest_env.begin(), env.begin(), env.end());
  std::vector<std::string> ha = common_args(rom), ga = common_args(rom);
  ha.insert(ha.end(), row.host_args.begin(), row.host_args.end());
  ga.insert(ga.end(), row.guest_args.begin(), row.guest_args.end());
  ha.insert(ha.end(), {"--online-host", "--online-code-file", "code.txt"});
  const int host = start_program(kProgram, p->host_dir, ha, host_env);
  std::string code;
  for (int waited = 0; host > 0 && waited < 20000 && code.empty(); waited += 20) {
    const std::string text = read_file(p->host_dir + "/code.txt");
    if (!text.empty() && text.back() == '\n') code = text.substr(0, text.size() - 1);
    else usleep(20000);
  }
  if (!code.empty()) {
    ga.insert(ga.end(), {"--online-join", code});
    const int guest = start_program(kProgram, p->guest_dir, ga, guest_env);
    p->guest = finish_program(guest, p->guest_dir, 90000);
  } else {
    p->failure = "no invite code file";
  }
  p->host = finish_program(host, p->host_dir, code.empty() ? 0 : 90000);
  test_broker_stop(&broker);
  if (row.drop_greetings) test_turn_stop(&turn);
  // The host may never greet at all: when the guest's greetings reach it
  // in the turn its path opens, it is ready at once and starts the match.
  if (row.drop_greetings && p->failure.empty() && relay.forwarded == 0)
    p->failure = "nothing of the host passed the relay";
}

class NetplayDelayLines : public ::testing::TestWithParam<DelayRow> {};

TEST_P(NetplayDelayLines, EachLineNamesTheDelayTheSidePlaysWith) {
  const DelayRow &row = GetParam();
  Pair p;
  if (row.link == Link::kDirect) run_direct(row, &p);
  else run_lobby(row, &p);
  const std::string both = "host:\n" + p.host.out + p.host.err + "\nguest:\n" + p.guest.out + p.guest.err;
  ASSERT_TRUE(p.failure.empty()) << p.failure << "\n" << both;
  ASSERT_EQ(p.host.exit_code, 0) << both;
  ASSERT_EQ(p.guest.exit_code, 0) << both;
  // The delay each side played with: its presses land that many frames
  // after they were sampled, in the same frames on both machines.
  const std::string log = read_file(p.host_dir + "/hash.log");
  ASSERT_EQ(log, read_file(p.guest_dir + "/hash.log")) << both;
  unsigned p1_first = 0, p2_first = 0;
  ASSERT_TRUE(press_frames(log, &p1_first, &p2_first)) << log << both;
  const int host_played = (int)(p1_first - kHostPress), guest_played = (int)(p2_first - kGuestPress);
  EXPECT_EQ(host_played, row.host_plays) << both;
  EXPECT_EQ(guest_played, row.guest_plays) << both;
  const struct {
    const char *side;
    const RunResult *r;
    int played;
    const Lines *want;
  } sides[] = {{"host", &p.host, host_played, &row.host_lines}, {"guest", &p.guest, guest_played, &row.guest_lines}};
  for (const auto &s : sides) {
    const Lines got = delay_lines(s.r->out + s.r->err);
    Lines want = *s.want;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << s.side << "\n" << both;
    // Whatever the lines are, none says this side plays with another delay.
    for (const std::string &line : got)
      for (int n : played_claims(line)) EXPECT_EQ(n, s.played) << s.side << ": " << line << "\n" << both;
    // The line that says the match runs comes last, with the first frame.
    const std::string runs = row.link == Link::kLobby ? lobby_runs(s.played) : direct_runs(s.r == &p.guest, s.played);
    for (const std::string &line : *s.want) {
      if (line.rfind("[Cmdline]", 0) == 0 || line.rfind("[Netplay] Variable", 0) == 0) continue;  // standard error
      EXPECT_LE(s.r->out.find(line), s.r->out.find(runs)) << s.side << ": " << line << "\n" << both;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, NetplayDelayLines, ::testing::ValuesIn(kRows), RowNameFrom<&DelayRow::name>{});

}  // namespace
