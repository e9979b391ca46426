// The ICE transport over libnice: two agents in one process connect over
// their loopback host candidates, or relay-only through a real coturn on
// loopback, and carry datagrams; two lockstep sessions whose signalling path
// loses every candidate fall back to the relay, or end with a clear error
// when there is none. Plus the description and candidate texts that come
// from the peer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/lockstep/rnet_session.h"
#include "tests/support/turn_server.h"

namespace {

// ---- Texts ------------------------------------------------------------------------------

TEST(IceText, RelayOnlyDescriptionKeepsRelayAndNonCandidateLines) {
  const char *sdp =
      "v=0\r\n"
      "m=application 9 ICE/SDP\r\n"
      "a=ice-ufrag:abcd\n"
      "  a=candidate:1 1 UDP 2013266431 192.168.1.5 40000 typ host\r\n"
      "a=candidate:2 1 UDP 1677721855 203.0.113.7 40000 typ srflx raddr 192.168.1.5 rport 40000\r"
      "a=candidate:3 1 UDP 16777215 198.51.100.2 50000 typ relay raddr 203.0.113.7 rport 40000\n"
      "\n"
      "candidate:4 1 UDP 2013266431 10.0.0.1 40001 typ host\n"
      "a=ice-pwd:secretsecret";
  char out[ICE_DESCRIPTION_CAP];
  ASSERT_EQ(rnet_ice_relay_only_sdp(sdp, out, sizeof out), 0);
  EXPECT_STREQ(out,
               "v=0\nm=application 9 ICE/SDP\na=ice-ufrag:abcd\n"
               "a=candidate:3 1 UDP 16777215 198.51.100.2 50000 typ relay raddr 203.0.113.7 rport 40000\n"
               "\na=ice-pwd:secretsecret\n");
  // Every candidate line goes when none is kept.
  ASSERT_EQ(rnet_ice_filter_sdp(sdp, out, sizeof out, false), 0);
  EXPECT_EQ(strstr(out, "candidate"), nullptr) << out;
  // A line, its LF and the terminator must fit: "v=0\n" needs 5 bytes.
  EXPECT_EQ(rnet_ice_relay_only_sdp("v=0", out, 4), -1);
  EXPECT_EQ(rnet_ice_relay_only_sdp("v=0", out, 5), 0);
  EXPECT_STREQ(out, "v=0\n");
}

TEST(IceText, CandidateKindsAndAddressClasses) {
  const struct {
    const char *line;
    const char *kind;
    int cls;
  } cases[] = {
      {"a=candidate:1 1 UDP 1 172.31.0.9 4000 typ host", "host", ICE_ADDR_PRIVATE},
      {"candidate:1 1 UDP 1 172.32.0.9 4000 typ srflx raddr 0.0.0.0 rport 0", "srflx", ICE_ADDR_PUBLIC},
      {"a=candidate:1 1 UDP 1 fe80::1 4000 typ host", "host", ICE_ADDR_OTHER},
      {"a=candidate:1 1 UDP 1 169.254.3.3 4000 typ prflx", "prflx", ICE_ADDR_PRIVATE},
      {"a=candidate:1 1 UDP 1 127.0.0.1 4000 typ relay raddr 127.0.0.1 rport 5", "relay", ICE_ADDR_PRIVATE},
      {"a=candidate:1 1 UDP 1 192.168.300.1 4000 typ host", "host", ICE_ADDR_OTHER},
      {"a=candidate:1 1 UDP 1 8.8.8.8", "unknown", ICE_ADDR_PUBLIC},
      {"a=candidate:1 1 UDP", "unknown", ICE_ADDR_OTHER},
      {"", "unknown", ICE_ADDR_OTHER},
  };
  for (const auto &c : cases) {
    EXPECT_STREQ(rnet_ice_candidate_kind(c.line), c.kind) << c.line;
    EXPECT_EQ(rnet_ice_candidate_address_class(c.line), c.cls) << c.line;
  }
}

TEST(IceText, FallbackSettingsOutsideTheirRangeGiveTheDefault) {
  const struct {
    const char *value;
    uint64_t want;
  } cases[] = {{"1000", 5000}, {"2000", 2000}, {"60000", 60000}, {"60001", 5000}, {"12x", 5000}, {"", 5000}};
  for (const auto &c : cases) {
    setenv("RNET_ICE_RELAY_FALLBACK_MS", c.value, 1);
    EXPECT_EQ(rnet_ice_env_ms("RNET_ICE_RELAY_FALLBACK_MS", 2000, 60000, 5000), c.want) << c.value;
  }
  unsetenv("RNET_ICE_RELAY_FALLBACK_MS");
}

// ---- Two agents ---------------------------------------------------------------------------

// What a side signalled, and how many descriptions it has sent so far.
struct Side {
  RnetIce *ice = nullptr;
  RnetSession *session = nullptr;
  std::deque<IceSignal> out;
  int descriptions = 0;
  bool saw_non_relay = false;
};

void collect(const IceSignal *signal, void *user) {
  Side *side = (Side *)user;
  side->out.push_back(*signal);
  if (signal->type == ICE_SIGNAL_LOCAL_DESCRIPTION) side->descriptions++;
  const bool candidate_line = signal->type == ICE_SIGNAL_LOCAL_CANDIDATE || strstr(signal->text, "a=candidate:");
  if (candidate_line) {
    char relay_only[ICE_DESCRIPTION_CAP];
    if (signal->type == ICE_SIGNAL_LOCAL_CANDIDATE
            ? !strstr(signal->text, " typ relay")
            : rnet_ice_relay_only_sdp(signal->text, relay_only, sizeof relay_only) != 0 ||
                  strcmp(relay_only, signal->text) != 0)
      side->saw_non_relay = true;
  }
}

// May drop a signal (false) or change its text on the way from `from`.
typedef std::function<bool(const Side &from, IceSignal &signal)> SignalFilter;

uint64_t now_ms() { return rnet_clock_ms(); }

void set_text(IceSignal &s, const char *text) {
  const size_t n = strnlen(text, sizeof s.text - 1);
  memcpy(s.text, text, n);
  s.text[n] = '\0';
}

// Moves every queued signal to the other side as the netplay glue does (1
// becomes 2, 3 becomes 4).
void carry(Side *from, Side *to, const SignalFilter &filter) {
  while (!from->out.empty()) {
    IceSignal s = from->out.front();
    from->out.pop_front();
    if (filter && !filter(*from, s)) continue;
    if (s.type == ICE_SIGNAL_LOCAL_DESCRIPTION) s.type = ICE_SIGNAL_REMOTE_DESCRIPTION;
    else if (s.type == ICE_SIGNAL_LOCAL_CANDIDATE) s.type = ICE_SIGNAL_REMOTE_CANDIDATE;
    if (to->session) rnet_apply_ice_signal(to->session, &s);
    else rnet_ice_on_signal(to->ice, &s);
  }
}

RNetIceConfig loopback_config(bool controlling) {
  RNetIceConfig c;
  memset(&c, 0, sizeof c);
  c.bind_address = "127.0.0.1";
  c.controlling = controlling ? 1 : 0;
  return c;
}

void add_turn(RNetIceConfig *c, const TestTurn &turn) {
  c->stun_host = "127.0.0.1";
  c->stun_port = (uint32_t)turn.port;
  c->turn_host = "localhost";  // a name: resolved before it reaches libnice
  c->turn_port = (uint32_t)turn.port;
  c->turn_user = turn.user.c_str();
  c->turn_pass = turn.password.c_str();
}

struct AgentPair {
  Side host, guest;
  ~AgentPair() {
    rnet_ice_destroy(host.ice);
    rnet_ice_destroy(guest.ice);
  }
  bool create(const RNetIceConfig &h, const RNetIceConfig &g) {
    host.ice = rnet_ice_create(&h, collect, &host);
    guest.ice = rnet_ice_create(&g, collect, &guest);
    return host.ice && guest.ice;
  }
  // Signals both ways until both paths complete (bounded).
  bool connect(uint64_t limit_ms = 15000) {
    const uint64_t start = now_ms();
    while (now_ms() - start < limit_ms) {
      rnet_ice_drain(host.ice);
      rnet_ice_drain(guest.ice);
      carry(&host, &guest, nullptr);
      carry(&guest, &host, nullptr);
      if (rnet_ice_state(host.ice) == RNET_ICE_COMPLETED && rnet_ice_state(guest.ice) == RNET_ICE_COMPLETED)
        return true;
      usleep(2000);
    }
    return false;
  }
};

// One datagram from `from` arrives at `to` (sent again every 50 ms, bounded).
std::string exchange(RnetIce *from, RnetIce *to, const std::string &text) {
  uint8_t buffer[ICE_DATAGRAM_MAX];
  size_t length = 0;
  for (int attempt = 0; attempt < 100; attempt++) {
    if (rnet_ice_send(from, (const uint8_t *)text.data(), text.size()) != (int)text.size()) return "send failed";
    for (int i = 0; i < 50; i++) {
      if (rnet_ice_recv(to, buffer, sizeof buffer, &length) == 0) return std::string((char *)buffer, length);
      usleep(1000);
    }
  }
  return "nothing arrived";
}

// Tests with a TURN server of their own; skipped only when coturn is not
// installed.
class IceRelay : public ::testing::Test {
 protected:
  TestTurn turn;
  void SetUp() override {
    if (!test_turn_start(&turn)) {
      if (turn.missing) GTEST_SKIP() << turn.error;
      FAIL() << turn.error;
    }
  }
  void TearDown() override { test_turn_stop(&turn); }
};

TEST(IceAgents, HostCandidatesConnectAndCarryDatagrams) {
  AgentPair p;
  ASSERT_TRUE(p.create(loopback_config(true), loopback_config(false)));
  // The guest says nothing before it holds the host's description.
  EXPECT_EQ(rnet_ice_start(p.guest.ice), 0);
  rnet_ice_drain(p.guest.ice);
  EXPECT_TRUE(p.guest.out.empty());
  EXPECT_EQ(rnet_ice_send(p.host.ice, (const uint8_t *)"x", 1), -1);  // no path yet
  ASSERT_EQ(rnet_ice_start(p.host.ice), 0);
  ASSERT_EQ(p.host.descriptions, 1);
  ASSERT_EQ(p.host.out.front().type, (uint32_t)ICE_SIGNAL_LOCAL_DESCRIPTION);
  carry(&p.host, &p.guest, nullptr);
  // Its first signal is its own description, sent as it applied the host's.
  ASSERT_FALSE(p.guest.out.empty());
  EXPECT_EQ(p.guest.out.front().type, (uint32_t)ICE_SIGNAL_LOCAL_DESCRIPTION);
  EXPECT_EQ(rnet_ice_offer(p.guest.ice), 0);  // once only
  EXPECT_EQ(rnet_ice_start(p.host.ice), 0);
  EXPECT_EQ(p.guest.descriptions, 1);
  EXPECT_EQ(p.host.descriptions, 1);

  ASSERT_TRUE(p.connect()) << rnet_ice_state(p.host.ice) << " " << rnet_ice_state(p.guest.ice);
  char kind[16], local[96], remote[96];
  rnet_ice_path(p.host.ice, kind, sizeof kind, local, sizeof local, remote, sizeof remote);
  EXPECT_STREQ(kind, "host");
  EXPECT_EQ(std::string(local).rfind("127.0.0.1:", 0), 0u) << local;
  EXPECT_EQ(std::string(remote).rfind("127.0.0.1:", 0), 0u) << remote;
  EXPECT_TRUE(rnet_ice_only_private_remotes(p.host.ice));
  EXPECT_FALSE(rnet_ice_has_turn(p.host.ice));
  EXPECT_EQ(rnet_ice_restart_relay(p.host.ice), -1);  // no TURN server

  EXPECT_EQ(exchange(p.host.ice, p.guest.ice, "kick-off"), "kick-off");
  EXPECT_EQ(exchange(p.guest.ice, p.host.ice, std::string(1200, 'g')), std::string(1200, 'g'));
  EXPECT_EQ(rnet_ice_send(p.host.ice, (const uint8_t *)"x", ICE_DATAGRAM_MAX + 1), -1);
}

TEST_F(IceRelay, RelayOnlyAgentsMeetThroughTurn) {
  RNetIceConfig h = loopback_config(true), g = loopback_config(false);
  add_turn(&h, turn);
  add_turn(&g, turn);
  h.force_relay = g.force_relay = 1;
  {
    AgentPair p;
    ASSERT_TRUE(p.create(h, g));
    EXPECT_TRUE(rnet_ice_is_relay_only(p.host.ice));
    ASSERT_EQ(rnet_ice_start(p.host.ice), 0);
    ASSERT_EQ(rnet_ice_start(p.guest.ice), 0);
    ASSERT_TRUE(p.connect()) << rnet_ice_state(p.host.ice) << " " << rnet_ice_state(p.guest.ice);
    // Nothing but relayed candidates ever left either side.
    EXPECT_FALSE(p.host.saw_non_relay);
    EXPECT_FALSE(p.guest.saw_non_relay);
    for (Side *side : {&p.host, &p.guest}) {
      char kind[16], local[96], remote[96];
      rnet_ice_path(side->ice, kind, sizeof kind, local, sizeof local, remote, sizeof remote);
      EXPECT_STREQ(kind, "relay");
      EXPECT_EQ(std::string(remote).rfind("127.0.0.1:", 0), 0u) << remote;
    }
    for (int i = 0; i < 5; i++) {
      const std::string text = "relayed " + std::to_string(i);
      EXPECT_EQ(exchange(p.host.ice, p.guest.ice, text), text);
      EXPECT_EQ(exchange(p.guest.ice, p.host.ice, text), text);
    }
  }
}

// Two agents that met directly; one restarts relay-only, the other sees a
// second description, adopts relay-only too, and they meet again through
// the relay.
TEST_F(IceRelay, APeerRestartIsAdoptedRelayOnly) {
  RNetIceConfig h = loopback_config(true), g = loopback_config(false);
  add_turn(&h, turn);
  add_turn(&g, turn);
  {
    AgentPair p;
    ASSERT_TRUE(p.create(h, g));
    ASSERT_EQ(rnet_ice_start(p.host.ice), 0);
    ASSERT_EQ(rnet_ice_start(p.guest.ice), 0);
    ASSERT_TRUE(p.connect());
    EXPECT_FALSE(rnet_ice_is_relay_only(p.guest.ice));
    ASSERT_EQ(rnet_ice_restart_relay(p.host.ice), 0);
    EXPECT_LT(rnet_ice_state(p.host.ice), (uint32_t)RNET_ICE_CONNECTED);  // a new agent, gathering again
    EXPECT_EQ(rnet_ice_restart_relay(p.host.ice), -1);                    // once only
    ASSERT_TRUE(p.connect()) << rnet_ice_state(p.host.ice) << " " << rnet_ice_state(p.guest.ice);
    EXPECT_TRUE(rnet_ice_is_relay_only(p.guest.ice));
    EXPECT_TRUE(rnet_ice_relay_restarted(p.guest.ice));
    EXPECT_EQ(p.host.descriptions, 2);
    EXPECT_EQ(p.guest.descriptions, 2);
    for (Side *side : {&p.host, &p.guest}) {
      char kind[16];
      rnet_ice_path(side->ice, kind, sizeof kind, nullptr, 0, nullptr, 0);
      EXPECT_STREQ(kind, "relay");
    }
    EXPECT_EQ(exchange(p.host.ice, p.guest.ice, "again"), "again");
    EXPECT_EQ(exchange(p.guest.ice, p.host.ice, "again"), "again");
  }
}

// A two-player session of `slot` whose ICE signals reach `side` (inputs
// and deliveries are of no interest here).
RnetSession *ice_session(int slot, Side *side) {
  RnetConfig rc{};
  rc.players = 2;
  rc.slot = (uint8_t)slot;
  rc.delay = 2;
  rc.redundancy = 3;
  rc.session_id = 4242;
  rc.magic = RNET_MAGIC;
  RnetCallbacks cb{};
  cb.provide_input = [](uint32_t, RnetInput *out, void *) { out->length = 2; };
  cb.deliver = [](uint32_t, const RnetInput *, int, void *) {};
  cb.signal = collect;
  cb.user = side;
  return rnet_create(&rc, &cb);
}

// The rings between the agent's thread and the main thread lose their
// oldest entry when full; an oversized datagram is never queued.
TEST(IceAgents, FullRingsLoseTheirOldestEntry) {
  Side side;
  RNetIceConfig c = loopback_config(false);
  side.ice = rnet_ice_create(&c, collect, &side);
  ASSERT_NE(side.ice, nullptr);
  for (int i = 0; i < 33; i++) {
    const std::string line = "a=candidate:" + std::to_string(i) + " 1 UDP 1 10.0.0.1 4000 typ host";
    rnet_ice_test_gathered(side.ice, line.c_str(), i == 32);
  }
  rnet_ice_drain(side.ice);
  ASSERT_EQ(side.out.size(), 33u);  // 32 candidates, then gathering done
  for (int i = 0; i < 32; i++) {
    EXPECT_EQ(side.out[(size_t)i].type, (uint32_t)ICE_SIGNAL_LOCAL_CANDIDATE);
    EXPECT_EQ(std::string(side.out[(size_t)i].text).rfind("a=candidate:" + std::to_string(i + 1) + " ", 0), 0u);
  }
  EXPECT_EQ(side.out.back().type, (uint32_t)ICE_SIGNAL_GATHERING_DONE);
  EXPECT_STREQ(side.out.back().text, "");
  side.out.clear();
  rnet_ice_drain(side.ice);
  EXPECT_TRUE(side.out.empty());

  uint8_t big[ICE_DATAGRAM_MAX + 1] = {};
  rnet_ice_test_arrived(side.ice, big, sizeof big);
  for (uint8_t i = 0; i < 65; i++) rnet_ice_test_arrived(side.ice, &i, 1);
  uint8_t got[4];
  size_t n = 0;
  for (uint8_t i = 1; i < 65; i++) {
    ASSERT_EQ(rnet_ice_recv(side.ice, got, sizeof got, &n), 0);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(got[0], i);
  }
  EXPECT_EQ(rnet_ice_recv(side.ice, got, sizeof got, &n), -1);
  rnet_ice_destroy(side.ice);
}

// When a session that is not yet running gives up on the direct path: after
// the stall time, sooner when every remote candidate so far is private, never
// when switched off; only with a TURN server, and only once.
TEST(IceAgents, RelayFallbackTimes) {
  const struct {
    const char *name;
    const char *private_ms, *stall_ms, *off;
    std::vector<const char *> remotes;
    uint64_t elapsed;
    bool falls_back;
  } cases[] = {
      {"stalling", nullptr, nullptr, nullptr, {}, 4999, false},
      {"stalled", nullptr, nullptr, nullptr, {}, 5000, true},
      {"private only, early", nullptr, nullptr, nullptr, {"10.0.0.9"}, 2500, true},
      {"private only, not yet", nullptr, nullptr, nullptr, {"192.168.1.9"}, 2499, false},
      {"a public one", nullptr, nullptr, nullptr, {"10.0.0.9", "172.32.0.9"}, 2500, false},
      {"early capped by stall", "9000", nullptr, nullptr, {"10.0.0.9"}, 4999, false},
      {"early capped by stall, reached", "9000", nullptr, nullptr, {"10.0.0.9"}, 5000, true},
      {"stall out of range", nullptr, "1000", nullptr, {}, 4999, false},
      {"switched off", nullptr, nullptr, "1", {}, 60000, false},
      {"switch '0' is no switch", nullptr, nullptr, "0", {}, 5000, true},
  };
  for (const auto &c : cases) {
    const auto set = [](const char *name, const char *value) {
      if (value) setenv(name, value, 1);
      else unsetenv(name);
    };
    set("RNET_ICE_RELAY_PRIVATE_MS", c.private_ms);
    set("RNET_ICE_RELAY_FALLBACK_MS", c.stall_ms);
    set("RNET_ICE_NO_RELAY_FALLBACK", c.off);
    Side side;
    RNetIceConfig config = loopback_config(false);  // waits for a description: nothing gathered
    config.turn_host = "127.0.0.1";
    config.turn_port = 9;
    config.turn_user = "u";
    config.turn_pass = "p";
    side.ice = rnet_ice_create(&config, collect, &side);
    ASSERT_NE(side.ice, nullptr) << c.name;
    for (const char *address : c.remotes) {
      IceSignal s{};
      s.type = ICE_SIGNAL_REMOTE_CANDIDATE;
      snprintf(s.text, sizeof s.text, "a=candidate:1 1 UDP 2013266431 %s 40000 typ host", address);
      rnet_ice_on_signal(side.ice, &s);
    }
    EXPECT_EQ(rnet_ice_relay_fallback(side.ice, 1000, 0, 0, 1000 + c.elapsed), c.falls_back) << c.name;
    EXPECT_EQ(rnet_ice_is_relay_only(side.ice), c.falls_back) << c.name;
    EXPECT_EQ(rnet_ice_relay_restarted(side.ice), c.falls_back) << c.name;
    if (c.falls_back) {  // once only
      EXPECT_FALSE(rnet_ice_relay_fallback(side.ice, 1000, 0, 0, 1000 + c.elapsed + 60000)) << c.name;
    }
    rnet_ice_destroy(side.ice);
  }
  unsetenv("RNET_ICE_RELAY_PRIVATE_MS");
  unsetenv("RNET_ICE_RELAY_FALLBACK_MS");
  unsetenv("RNET_ICE_NO_RELAY_FALLBACK");
}

// A restart that cannot create its agent leaves the transport dead for good,
// and the session says so instead of waiting.
TEST(IceAgents, ARestartWithoutAnAgentIsReportedNotAHang) {
  RNetIceConfig c = loopback_config(true);
  c.turn_host = "127.0.0.1";
  c.turn_port = 9;  // never contacted: the agent is replaced before it gathers
  c.turn_user = "u";
  c.turn_pass = "p";
  Side side;
  RnetSession *s = ice_session(0, &side);
  ASSERT_NE(s, nullptr);
  c.controlling = 0;  // waits for a description: nothing is gathered yet
  ASSERT_EQ(rnet_open_ice(s, &c), 0);
  ASSERT_TRUE(rnet_ice_has_turn(s->ice));
  rnet_ice_test_fail_creations(1);
  EXPECT_EQ(rnet_ice_restart_relay(s->ice), -1);
  EXPECT_TRUE(rnet_ice_broken(s->ice));
  EXPECT_EQ(rnet_ice_state(s->ice), (uint32_t)RNET_ICE_FAILED);
  EXPECT_EQ(rnet_ice_send(s->ice, (const uint8_t *)"x", 1), -1);
  EXPECT_EQ(rnet_ice_restart_relay(s->ice), -1);  // once only, and never after a failure
  // A description from the peer is ignored now (no second attempt to rebuild).
  IceSignal d{};
  d.type = ICE_SIGNAL_REMOTE_DESCRIPTION;
  snprintf(d.text, sizeof d.text, "v=0\nm=application 9 ICE/SDP\na=ice-ufrag:abcd\na=ice-pwd:abcdefghijklmnopqrstuv\n");
  rnet_ice_test_fail_creations(0);
  rnet_apply_ice_signal(s, &d);
  rnet_apply_ice_signal(s, &d);
  EXPECT_TRUE(rnet_ice_broken(s->ice));
  EXPECT_EQ(rnet_ice_state(s->ice), (uint32_t)RNET_ICE_FAILED);
  rnet_update(s);
  EXPECT_EQ(rnet_failure(s), (uint32_t)RNET_FAIL_ICE);
  EXPECT_STRNE(rnet_failure_text(rnet_failure(s)), "");
  rnet_destroy(s);
}

// ---- Two sessions over ICE ------------------------------------------------------------------

struct IceMatch {
  Side host, guest;
  SignalFilter filter;
  ~IceMatch() {
    rnet_destroy(host.session);
    rnet_destroy(guest.session);
  }
  bool open(const RNetIceConfig &h, const RNetIceConfig &g) {
    host.session = ice_session(0, &host);
    guest.session = ice_session(1, &guest);
    if (!host.session || !guest.session) return false;
    return rnet_open_ice(host.session, &h) == 0 && rnet_open_ice(guest.session, &g) == 0;
  }
  // Main-loop turns on both sides until both run frame 30 or one fails.
  bool play(uint64_t limit_ms) {
    const uint64_t start = now_ms();
    while (now_ms() - start < limit_ms) {
      for (Side *side : {&host, &guest}) {
        rnet_update(side->session);
        if (rnet_is_running(side->session) && rnet_try_advance(side->session, rnet_current_frame(side->session)))
          rnet_frame_done(side->session);
      }
      carry(&host, &guest, filter);
      carry(&guest, &host, filter);
      if (rnet_failure(host.session) || rnet_failure(guest.session)) return false;
      if (rnet_current_frame(host.session) >= 30 && rnet_current_frame(guest.session) >= 30) return true;
      usleep(1000);
    }
    return false;
  }
};

// The signalling path loses every candidate until a side has restarted
// (its second description); after that only relayed ones get through.
bool lose_candidates(const Side &from, IceSignal &s) {
  const bool restarted = from.descriptions >= 2;
  if (s.type == ICE_SIGNAL_LOCAL_CANDIDATE) return restarted && strstr(s.text, " typ relay");
  if (s.type == ICE_SIGNAL_LOCAL_DESCRIPTION) {
    char out[ICE_DESCRIPTION_CAP];
    const int rc = restarted ? rnet_ice_relay_only_sdp(s.text, out, sizeof out)
                             : rnet_ice_filter_sdp(s.text, out, sizeof out, false);
    if (rc == 0) set_text(s, out);
  }
  return true;
}

TEST_F(IceRelay, LostCandidatesFallBackToTheRelay) {
  setenv("RNET_ICE_RELAY_FALLBACK_MS", "2000", 1);
  {
    RNetIceConfig h = loopback_config(true), g = loopback_config(false);
    add_turn(&h, turn);
    add_turn(&g, turn);
    IceMatch m;
    m.filter = lose_candidates;
    ASSERT_TRUE(m.open(h, g));
    EXPECT_TRUE(m.play(30000)) << rnet_failure_text(rnet_failure(m.host.session)) << " / "
                               << rnet_failure_text(rnet_failure(m.guest.session));
    for (Side *side : {&m.host, &m.guest}) {
      RnetStats st;
      rnet_get_stats(side->session, &st);
      EXPECT_STREQ(st.ice_path, "relay");
      EXPECT_TRUE(rnet_ice_is_relay_only(side->session->ice));
      EXPECT_TRUE(rnet_ice_relay_restarted(side->session->ice));
      EXPECT_EQ(rnet_ice_restart_relay(side->session->ice), -1);  // a second restart is refused
    }
    EXPECT_EQ(m.host.descriptions, 2);
  }
  unsetenv("RNET_ICE_RELAY_FALLBACK_MS");
}

TEST(IceSessions, LostCandidatesWithoutARelayEndInAClearError) {
  IceMatch m;
  m.filter = [](const Side &, IceSignal &s) {
    if (s.type == ICE_SIGNAL_LOCAL_CANDIDATE) return false;
    char out[ICE_DESCRIPTION_CAP];
    if (rnet_ice_filter_sdp(s.text, out, sizeof out, false) == 0) set_text(s, out);
    return true;
  };
  ASSERT_TRUE(m.open(loopback_config(true), loopback_config(false)));
  rnet_set_timeouts(m.host.session, 2000, 15000, 30000);
  rnet_set_timeouts(m.guest.session, 2000, 15000, 30000);
  EXPECT_FALSE(m.play(10000));
  EXPECT_EQ(rnet_failure(m.host.session), (uint32_t)RNET_FAIL_CONNECT);
  EXPECT_STREQ(rnet_failure_text(rnet_failure(m.host.session)), "Could not reach the other player.");
  EXPECT_FALSE(rnet_is_running(m.guest.session));
}

}  // namespace
