// The netplay glue: configuration and its environment overrides, the start's
// clamps and refusals, and the diagnostics file.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "net/lobby/netplay.h"
#include "net/lobby/netplay_internal.h"
#include "net/lobby/signalling.h"
#include "net/lockstep/rnet_ice.h"
#include "platform/platform.h"
#include "runtime/machine/battery.h"
#include "tests/support/temp_dir.h"
#include "tests/support/udp_ports.h"

namespace {

// A hosted lobby match, as the lobby hands it over (session 99), and the
// configuration of its ICE start on the loopback address; false when the
// test's signalling could not be attached.
bool attach_lobby_match(NetplayConfig *c) {
  if (!signalling_test_attach("EU-GOAL-123456", true)) return false;
  signalling_accept_match(true, 99);
  netplay_config_init(c);
  c->enabled = 1;
  c->transport = NETPLAY_ICE;
  c->session_id = 99;
  snprintf(c->bind, sizeof c->bind, "127.0.0.1:0");
  return true;
}

// Runs a test in a fresh folder (the glue writes below "saves").
class NetplayGlue : public ::testing::Test {
 protected:
  static constexpr const char *kVariables[] = {
      "SNES_NETPLAY",       "SNES_NET_SLOT",      "SNES_NET_DELAY",      "SNES_NET_TRANSPORT", "SNES_NET_PEER",
      "SNES_NET_DIAG",      "SNES_NET_DIAG_HZ",   "SNES_NET_SESSION_ID", "SNES_NET_STUN_HOST", "SNES_NET_STUN_PORT",
      "SNES_NET_TURN_HOST", "SNES_NET_TURN_PORT", "SNES_NET_TURN_USER",  "SNES_NET_TURN_PASS", "SNES_NET_FORCE_TURN"};
  char old_dir[4096] = {};
  TempDir dir{"brelvar_netplay"};
  // The variables as this test found them (ctest's), put back at its end:
  // a test of another suite that runs later reads them.
  std::vector<std::pair<bool, std::string>> found;
  void SetUp() override {
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_TRUE(dir.ok());
    ASSERT_EQ(chdir(dir.c_str()), 0);
    for (const char *v : kVariables) {
      const char *was = getenv(v);
      found.push_back({was != nullptr, was ? was : ""});
      unsetenv(v);
    }
    // As under ctest: a test that names no server of its own reaches
    // nothing outside this machine.
    setenv("SNES_NET_STUN_HOST", "127.0.0.1", 1);
    setenv("SNES_NET_TURN_HOST", "127.0.0.1", 1);
  }
  void TearDown() override {
    netplay_stop();
    netplay_diag_reset();
    saves_set_dir(nullptr);
    for (size_t i = 0; i < found.size(); i++) {
      if (found[i].first) setenv(kVariables[i], found[i].second.c_str(), 1);
      else unsetenv(kVariables[i]);
    }
    ASSERT_EQ(chdir(old_dir), 0);
  }
  NetplayConfig config(int slot, int delay) {
    NetplayConfig c;
    netplay_config_init(&c);
    c.enabled = 1;
    c.slot = slot;
    c.delay = delay;
    c.transport = NETPLAY_LAN;
    snprintf(c.bind, sizeof c.bind, "127.0.0.1:0");
    snprintf(c.peer, sizeof c.peer, "127.0.0.1:9");
    return c;
  }
};

TEST_F(NetplayGlue, DefaultsAndEnvironmentOverrides) {
  NetplayConfig c;
  netplay_config_init(&c);
  EXPECT_EQ(c.enabled, 0u);
  EXPECT_EQ(c.input_player, -1);
  EXPECT_EQ(c.delay, 2);
  EXPECT_STREQ(c.bind, "0.0.0.0:7777");
  EXPECT_STREQ(c.peer, "127.0.0.1:7778");
  EXPECT_EQ(c.transport, (uint32_t)NETPLAY_AUTO);
  setenv("SNES_NET_TRANSPORT", "Ice", 1);  // only the exact spellings count
  setenv("SNES_NETPLAY", "0", 1);
  setenv("SNES_NET_DELAY", "-3", 1);
  setenv("SNES_NET_PEER", "10.0.0.2:9000", 1);
  netplay_config_from_env(&c);
  EXPECT_EQ(c.transport, (uint32_t)NETPLAY_AUTO);
  EXPECT_EQ(c.enabled, 0u);
  EXPECT_EQ(c.delay, -3);
  EXPECT_STREQ(c.peer, "10.0.0.2:9000");
  setenv("SNES_NET_TRANSPORT", "LAN", 1);
  setenv("SNES_NETPLAY", "yes", 1);
  netplay_config_from_env(&c);
  EXPECT_EQ(c.transport, (uint32_t)NETPLAY_LAN);
  EXPECT_EQ(c.enabled, 1u);
}

TEST_F(NetplayGlue, StartClampsTheDelayAndRefusesWhatItCannotDo) {
  EXPECT_EQ(netplay_tick(), 1);  // no session: frames run
  EXPECT_STREQ(netplay_transport_name(), "none");
  EXPECT_EQ(netplay_start(nullptr), -1);
  NetplayConfig c = config(0, 25);
  c.enabled = 0;
  EXPECT_EQ(netplay_start(&c), -1);
  c = config(0, 25);
  ASSERT_EQ(netplay_start(&c), 0);
  EXPECT_EQ(netplay_session()->delay, 20);
  EXPECT_NE(rnet_session_id(netplay_session()), 0u);  // a fresh random id
  EXPECT_STREQ(netplay_transport_name(), "lan");
  EXPECT_FALSE(netplay_is_running());
  EXPECT_EQ(netplay_tick(), 0);  // not running yet
  c = config(1, -3);
  ASSERT_EQ(netplay_start(&c), 0);  // stops the first
  EXPECT_EQ(netplay_session()->delay, 0);
  EXPECT_STREQ(saves_get_dir(), "saves/netplay");
  netplay_stop();
  EXPECT_STREQ(saves_get_dir(), "saves");
  EXPECT_EQ(netplay_is_active(), 0);

  c = config(0, 2);
  c.transport = NETPLAY_ICE;  // no lobby match
  EXPECT_EQ(netplay_start(&c), -4);
  c.transport = NETPLAY_AUTO;  // without a lobby: the direct link
  EXPECT_EQ(netplay_start(&c), 0);
  netplay_stop();
  c = config(0, 2);
  snprintf(c.bind, sizeof c.bind, "7777");
  EXPECT_EQ(netplay_start(&c), -3);
}

// ctest's environment points every server the program would contact by
// default at loopback, so a test that forgets to start its own server
// reaches no public one: an ICE start that names no server asks a STUN
// server on this machine, and TURN credentials without a host give a relay
// on this machine too.
TEST(NetplayTestEnvironment, ServerDefaultsPointAtLoopback) {
  if (!getenv("SNES_NET_MQTT_BROKERS")) GTEST_SKIP() << "not started by ctest";
  for (const char *name : {"SNES_NET_MQTT_BROKERS", "SNES_NET_STUN_HOST", "SNES_NET_TURN_HOST"}) {
    const char *v = getenv(name);
    ASSERT_NE(v, nullptr) << name;
    EXPECT_EQ(strncmp(v, "127.", 4), 0) << name << "=" << v;
  }
  char old_dir[4096];
  ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
  TempDir dir("brelvar_netplay_env");
  ASSERT_TRUE(dir.ok());
  ASSERT_EQ(chdir(dir.c_str()), 0);
  NetplayConfig c;
  ASSERT_TRUE(attach_lobby_match(&c));
  setenv("SNES_NET_TURN_USER", "player", 1);
  setenv("SNES_NET_TURN_PASS", "relay-pass", 1);
  ASSERT_EQ(netplay_start(&c), 0);
  EXPECT_EQ(strncmp(g_netplay.stun_host, "127.", 4), 0) << g_netplay.stun_host;
  EXPECT_EQ(g_netplay.turn_configured, 1u);
  EXPECT_EQ(strncmp(g_netplay.turn_host, "127.", 4), 0) << g_netplay.turn_host;
  netplay_stop();
  signalling_stop();
  unsetenv("SNES_NET_TURN_USER");
  unsetenv("SNES_NET_TURN_PASS");
  saves_set_dir(nullptr);
  ASSERT_EQ(chdir(old_dir), 0);
}

// A lobby match over ICE: the servers come from the environment, relay-only
// needs a TURN server, and the TURN password stays out of the glue's state.
TEST_F(NetplayGlue, IceStartTakesItsServersFromTheEnvironment) {
  ASSERT_TRUE(signalling_test_attach("EU-GOAL-123456", true));
  signalling_accept_match(true, 99);
  NetplayConfig c = config(0, 3);  // bind 127.0.0.1:0: ICE binds the loopback address
  c.transport = NETPLAY_ICE;
  c.session_id = 99;
  setenv("SNES_NET_FORCE_TURN", "1", 1);
  EXPECT_EQ(netplay_start(&c), -4);  // relay-only without a TURN server
  EXPECT_EQ(netplay_is_active(), 0);

  setenv("SNES_NET_FORCE_TURN", "0", 1);  // ignored
  setenv("SNES_NET_STUN_HOST", "127.0.0.1", 1);
  ASSERT_EQ(netplay_start(&c), 0);
  EXPECT_STREQ(netplay_transport_name(), "ice");
  EXPECT_STREQ(g_netplay.match, "hosted_lobby");
  EXPECT_STREQ(g_netplay.stun_host, "127.0.0.1");
  EXPECT_EQ(g_netplay.stun_port, 19302u);  // no port given: the default one
  EXPECT_STREQ(g_netplay.ice_bind, "127.0.0.1");
  EXPECT_EQ(g_netplay.turn_configured, 0u);
  EXPECT_FALSE(rnet_ice_is_relay_only(netplay_session()->ice));
  netplay_stop();

  const char password[] = "hunter2-relay";
  setenv("SNES_NET_STUN_PORT", "3479", 1);
  setenv("SNES_NET_TURN_HOST", "127.0.0.1", 1);
  setenv("SNES_NET_TURN_USER", "player", 1);
  setenv("SNES_NET_TURN_PASS", password, 1);
  setenv("SNES_NET_FORCE_TURN", "yes", 1);
  ASSERT_EQ(netplay_start(&c), 0);
  EXPECT_EQ(g_netplay.stun_port, 3479u);
  EXPECT_EQ(g_netplay.turn_configured, 1u);
  EXPECT_EQ(g_netplay.turn_port, 3478u);
  EXPECT_STREQ(g_netplay.turn_user, "player");
  EXPECT_TRUE(rnet_ice_is_relay_only(netplay_session()->ice));
  EXPECT_TRUE(rnet_ice_has_turn(netplay_session()->ice));
  EXPECT_EQ(memmem(&g_netplay, sizeof g_netplay, password, strlen(password)), nullptr);
  netplay_stop();
  signalling_stop();
}

std::string read_all(const char *path) {
  std::ifstream f(path);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST_F(NetplayGlue, DiagnosticsWriteTheSummaryThenStatusRecords) {
  setenv("SNES_NET_DIAG", "1", 1);
  setenv("SNES_NET_DIAG_HZ", "100", 1);
  netplay_diag_reset();
  NetplayConfig c = config(0, 3);
  ASSERT_EQ(netplay_start(&c), 0);
  snprintf(g_netplay.bind, sizeof g_netplay.bind, "a\"b\\c\x01");
  EXPECT_EQ(netplay_tick(), 0);
  netplay_stop();
  const std::string text = read_all("saves/netplay/net_diag.jsonl");
  const size_t eol = text.find('\n');
  ASSERT_NE(eol, std::string::npos) << text;
  const std::string summary = text.substr(0, eol);
  EXPECT_EQ(summary.rfind("{\"type\":\"summary\",\"t_ms\":", 0), 0u) << summary;
  const char *keys[] = {"match",       "lobby_server",      "lobby_id",  "is_host",   "slot",      "session_id",
                        "input_delay", "force_input_relay", "transport", "bind",      "peer",      "turn_configured",
                        "stun_host",   "stun_port",         "turn_host", "turn_port", "ice_state", "ice_path",
                        "ice_nat",     "ice_local",         "ice_remote"};
  size_t at = 0;
  for (const char *k : keys) {
    const size_t next = summary.find(std::string("\"") + k + "\":", at);
    ASSERT_NE(next, std::string::npos) << k;
    at = next;
  }
  EXPECT_NE(summary.find("\"match\":\"direct_ip\""), std::string::npos);
  EXPECT_NE(summary.find("\"bind\":\"a\\\"b\\\\c\""), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"ice_path\":\"lan\",\"ice_nat\":\"lan\""), std::string::npos);
  const std::string status = text.substr(eol + 1);
  EXPECT_EQ(status.rfind("{\"t_ms\":", 0), 0u) << status;
  EXPECT_NE(status.find("\"running\":0,\"sim_tick\":0"), std::string::npos) << status;
  EXPECT_NE(status.find("\"pkts_rx\":0,\"input_sends\":0}\n"), std::string::npos) << status;

  unsetenv("SNES_NET_DIAG");
  netplay_diag_reset();
}

}  // namespace

namespace {

uint16_t g_peer_pad;
void peer_provide(uint32_t frame, RnetInput *out, void *) {
  out->length = 4;
  out->data[0] = (uint8_t)g_peer_pad;
  out->data[1] = (uint8_t)(g_peer_pad >> 8);
}
void peer_deliver(uint32_t, const RnetInput *, int, void *) {}

// The glue hosts against a bare session on loopback: frames run with both
// players' words, and only the first pad word handed in for a frame counts.
TEST_F(NetplayGlue, HostGlueRunsFramesWithBothPlayersWords) {
  const uint16_t hp = loopback_free_udp_port(), gp = loopback_free_udp_port(hp);
  NetplayConfig c = config(0, 2);
  snprintf(c.bind, sizeof c.bind, "127.0.0.1:%u", hp);
  snprintf(c.peer, sizeof c.peer, "127.0.0.1:%u", gp);
  ASSERT_EQ(netplay_start(&c), 0);
  RnetConfig rc{};
  rc.players = 2;
  rc.slot = 1;
  rc.delay = 2;
  rc.redundancy = 3;
  rc.magic = RNET_MAGIC;
  RnetCallbacks cb{};
  cb.provide_input = peer_provide;
  cb.deliver = peer_deliver;
  RnetSession *peer = rnet_create(&rc, &cb);
  ASSERT_NE(peer, nullptr);
  char bind[32], to[32];
  snprintf(bind, sizeof bind, "127.0.0.1:%u", gp);
  snprintf(to, sizeof to, "127.0.0.1:%u", hp);
  ASSERT_EQ(rnet_open_udp(peer, bind, to), 0);

  g_peer_pad = 0x0A5;
  std::vector<uint32_t> words;
  for (int i = 0; i < 20000 && words.size() < 12; i++) {
    rnet_update(peer);
    if (rnet_is_running(peer) && rnet_try_advance(peer, rnet_current_frame(peer))) rnet_frame_done(peer);
    netplay_set_local_input(0x123);
    netplay_set_local_input(0x456);  // the same frame: ignored while running
    if (netplay_tick()) {
      words.push_back(netplay_frame_inputs());
      netplay_frame_done();
    }
    usleep(100);
  }
  ASSERT_EQ(words.size(), 12u);
  EXPECT_TRUE(netplay_is_running());
  EXPECT_EQ(words[0], 0u);  // the first delay frames are empty
  EXPECT_EQ(words[1], 0u);
  for (size_t f = 4; f < words.size(); f++) EXPECT_EQ(words[f], (0x0A5u << 12) | 0x123u) << f;
  EXPECT_EQ(netplay_frame(), 12u);
  rnet_destroy(peer);
}

}  // namespace

namespace {

// A direct session towards a silent peer, for one tick (the diagnostics
// writer reads its settings there), then stopped.
void run_one_direct_tick(void) {
  NetplayConfig c;
  netplay_config_init(&c);
  c.enabled = 1;
  c.transport = NETPLAY_LAN;
  snprintf(c.bind, sizeof c.bind, "127.0.0.1:0");
  snprintf(c.peer, sizeof c.peer, "127.0.0.1:9");
  if (netplay_start(&c) == 0) netplay_tick();
  netplay_stop();
}

// Every session's diagnostics make their folders where they are not: a later
// session in the same process whose saves/netplay is not there (another
// working folder here) writes its file as the first did, whether or not the
// diagnostics were reset in between.
TEST_F(NetplayGlue, ALaterSessionsDiagnosticsMakeTheirFolderAgain) {
  for (const bool reset_between : {false, true}) {
    SCOPED_TRACE(reset_between ? "reset between the sessions" : "no reset between the sessions");
    setenv("SNES_NET_DIAG", "1", 1);
    netplay_diag_reset();
    testing::internal::CaptureStdout();
    run_one_direct_tick();
    EXPECT_EQ(access("saves/netplay/net_diag.jsonl", F_OK), 0);
    TempDir second("brelvar_netplay_second");
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(chdir(second.c_str()), 0);
    if (reset_between) netplay_diag_reset();
    testing::internal::CaptureStderr();
    run_one_direct_tick();
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(access("saves/netplay/net_diag.jsonl", F_OK), 0) << err;
    EXPECT_EQ(err.find("cannot open the netplay diagnostics"), std::string::npos) << err;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    unsetenv("SNES_NET_DIAG");
    netplay_diag_reset();
  }
}

// Where a variable is read: the overrides of the configuration, the ICE
// start of a lobby match, the diagnostics writer, the relay fallback's
// millisecond settings.
enum class ReadAt { kConfig, kIceStart, kDiag, kRelay };

// Runs the reading of `at` once and returns what it printed on standard
// error.
std::string read_variables(ReadAt at) {
  testing::internal::CaptureStderr();
  switch (at) {
    case ReadAt::kConfig: {
      NetplayConfig c;
      netplay_config_init(&c);
      c.transport = NETPLAY_LAN;  // as the shell sets it for --netplay
      netplay_config_from_env(&c);
      break;
    }
    case ReadAt::kIceStart: {
      NetplayConfig c;
      if (attach_lobby_match(&c)) {
        netplay_start(&c);
        netplay_stop();
        signalling_stop();
      }
      break;
    }
    case ReadAt::kDiag: {
      setenv("SNES_NET_DIAG", "1", 1);
      netplay_diag_reset();
      run_one_direct_tick();
      unsetenv("SNES_NET_DIAG");
      netplay_diag_reset();
      break;
    }
    case ReadAt::kRelay:
      rnet_ice_env_ms("RNET_ICE_RELAY_FALLBACK_MS", 2000, 60000, 5000);
      rnet_ice_env_ms("RNET_ICE_RELAY_PRIVATE_MS", 1000, 30000, 2500);
      rnet_ice_env_ms("RNET_ICE_RELAY_DEAD_MS", 2000, 30000, 6000);
      break;
  }
  return testing::internal::GetCapturedStderr();
}

size_t count_of(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// Every variable keeps its reading; one whose text was not taken as written
// is named once, with its text and what is used instead. A text taken as it
// stands (or one with a documented meaning, such as session id 0) gets no
// line.
TEST_F(NetplayGlue, VariablesNotTakenAsWrittenAreNamedWithWhatIsUsed) {
  const std::string long_address = "127.0.0.1:" + std::string(60, '7');
  struct Case {
    const char *name;
    std::string value;
    ReadAt at;
    std::string line;  // the whole line after "<tag> Variable '<name>': '<value>' "; "" for none
    const char *tag;
  };
  const Case cases[] = {
      {"SNES_NET_DELAY", "abc", ReadAt::kConfig, "is not a number; using 0", "[Netplay]"},
      {"SNES_NET_DELAY", "99", ReadAt::kConfig, "is above 20; using 20", "[Netplay]"},
      {"SNES_NET_DELAY", "-3", ReadAt::kConfig, "is below 0; using 0", "[Netplay]"},
      {"SNES_NET_DELAY", "7x", ReadAt::kConfig, "is not a number; using 7", "[Netplay]"},
      {"SNES_NET_DELAY", "20", ReadAt::kConfig, "", "[Netplay]"},
      {"SNES_NET_TRANSPORT", "carrier-pigeon", ReadAt::kConfig, "is not lan, LAN, ice or ICE; keeping lan",
       "[Netplay]"},
      {"SNES_NET_TRANSPORT", "Ice", ReadAt::kConfig, "is not lan, LAN, ice or ICE; keeping lan", "[Netplay]"},
      {"SNES_NET_TRANSPORT", "ICE", ReadAt::kConfig, "", "[Netplay]"},
      {"SNES_NET_INPUT_PLAYER", "9", ReadAt::kConfig, "is not 0 or 1; using 0", "[Netplay]"},
      {"SNES_NET_INPUT_PLAYER", "1", ReadAt::kConfig, "", "[Netplay]"},
      {"SNES_NET_SLOT", "7", ReadAt::kConfig, "is not 0 (host) or 1 (guest); using 1 (guest)", "[Netplay]"},
      {"SNES_NET_SLOT", "guest", ReadAt::kConfig, "is not a number; using 0 (host)", "[Netplay]"},
      // The configuration read is the host's (slot 0): slot 1 makes it the guest.
      {"SNES_NET_SLOT", "1", ReadAt::kConfig, "makes this side the guest; it joins a host instead of hosting",
       "[Netplay]"},
      {"SNES_NET_SLOT", "0", ReadAt::kConfig, "", "[Netplay]"},
      {"SNES_NET_SESSION_ID", "abc", ReadAt::kConfig, "is not a number; using 0 (the host draws one)", "[Netplay]"},
      {"SNES_NET_SESSION_ID", "-5", ReadAt::kConfig, "is not a number; using 4294967291", "[Netplay]"},
      {"SNES_NET_SESSION_ID", "0", ReadAt::kConfig, "", "[Netplay]"},
      {"SNES_NET_BIND", long_address, ReadAt::kConfig, "is longer than 63 characters; using the first 63", "[Netplay]"},
      {"SNES_NET_PEER", long_address, ReadAt::kConfig, "is longer than 63 characters; using the first 63", "[Netplay]"},
      // Port 0 stays in the ICE line; the transport asks 3478 for it.
      {"SNES_NET_STUN_PORT", "abc", ReadAt::kIceStart, "is not a number; read as 0, which is asked as 3478",
       "[Netplay]"},
      {"SNES_NET_STUN_PORT", "0", ReadAt::kIceStart, "is not a port from 1 to 65535; read as 0, which is asked as 3478",
       "[Netplay]"},
      {"SNES_NET_STUN_PORT", "65536", ReadAt::kIceStart,
       "is not a port from 1 to 65535; read as 0, which is asked as 3478", "[Netplay]"},
      {"SNES_NET_STUN_PORT", "7x", ReadAt::kIceStart, "is not a number; using 7", "[Netplay]"},
      {"SNES_NET_STUN_PORT", "70000", ReadAt::kIceStart, "is not a port from 1 to 65535; using 4464", "[Netplay]"},
      {"SNES_NET_STUN_PORT", "3479", ReadAt::kIceStart, "", "[Netplay]"},
      {"SNES_NET_DIAG_HZ", "abc", ReadAt::kDiag, "is not a number; using 1 (a status line every 1000 ms)", "[Netplay]"},
      {"SNES_NET_DIAG_HZ", "0", ReadAt::kDiag, "is below 1; using 1 (a status line every 1000 ms)", "[Netplay]"},
      {"SNES_NET_DIAG_HZ", "100", ReadAt::kDiag, "is above 30; using 30 (a status line every 33 ms)", "[Netplay]"},
      {"SNES_NET_DIAG_HZ", "30", ReadAt::kDiag, "", "[Netplay]"},
      {"RNET_ICE_RELAY_FALLBACK_MS", "soon", ReadAt::kRelay,
       "is not a whole number of milliseconds from 2000 to 60000; using 5000", "[Net]"},
      {"RNET_ICE_RELAY_PRIVATE_MS", "100", ReadAt::kRelay,
       "is not a whole number of milliseconds from 1000 to 30000; using 2500", "[Net]"},
      {"RNET_ICE_RELAY_DEAD_MS", "90000", ReadAt::kRelay,
       "is not a whole number of milliseconds from 2000 to 30000; using 6000", "[Net]"},
      {"RNET_ICE_RELAY_DEAD_MS", "3000", ReadAt::kRelay, "", "[Net]"},
  };
  plat_env_reset_cache();  // no text named yet, as in a fresh process
  for (const Case &c : cases) {
    setenv(c.name, c.value.c_str(), 1);
    const std::string err = read_variables(c.at);
    unsetenv(c.name);
    const std::string where = std::string(c.name) + "=" + c.value;
    const std::string head = std::string(c.tag) + " Variable '" + c.name + "': ";
    if (c.line.empty()) {
      EXPECT_EQ(err.find(head), std::string::npos) << where << "\n" << err;
      continue;
    }
    const std::string line = head + "'" + c.value + "' " + c.line + "\n";
    EXPECT_EQ(count_of(err, line), 1u) << where << "\n" << err;
    EXPECT_EQ(count_of(err, " Variable '"), 1u) << where << "\n" << err;
  }
  // The relay settings are read at every check: each text is named once.
  setenv("RNET_ICE_RELAY_FALLBACK_MS", "later", 1);
  const std::string first = read_variables(ReadAt::kRelay), again = read_variables(ReadAt::kRelay);
  unsetenv("RNET_ICE_RELAY_FALLBACK_MS");
  EXPECT_EQ(count_of(first, "'RNET_ICE_RELAY_FALLBACK_MS': 'later'"), 1u) << first;
  EXPECT_EQ(again, "");
}

// The on/off variables keep their reading by the first character ('0' off,
// anything else on, unset or empty off); a text other than 0 and 1 is named
// once, however often it is read, with how it is read.
TEST_F(NetplayGlue, OnOffVariablesSayHowATextOtherThanZeroOrOneIsRead) {
  // Reads the variable twice the way the program does; returns what it
  // printed on standard error and the reading.
  auto read_twice = [](const char *name, bool *on) {
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 2; pass++) {
      if (strcmp(name, "SNES_NETPLAY") == 0) {
        NetplayConfig c;
        netplay_config_init(&c);
        netplay_config_from_env(&c);
        *on = c.enabled != 0;
      } else if (strcmp(name, "SNES_NET_DIAG") == 0) {
        netplay_diag_reset();
        unlink("saves/netplay/net_diag.jsonl");
        run_one_direct_tick();
        *on = access("saves/netplay/net_diag.jsonl", F_OK) == 0;
        netplay_diag_reset();
      } else if (strcmp(name, "SNES_NET_FORCE_TURN") == 0) {
        NetplayConfig c;
        *on = false;
        if (attach_lobby_match(&c)) {
          *on = netplay_start(&c) == -4;  // relay-only asked for without a TURN server
          netplay_stop();
          signalling_stop();
        }
      } else {
        *on = rnet_ice_relay_fallback_off();
      }
    }
    return testing::internal::GetCapturedStderr();
  };
  const char kHow[] = "only the first character counts: 0 is off, anything else on";
  const struct {
    const char *name, *value;
    bool on;
    const char *tag;
    bool named;
  } cases[] = {
      {"SNES_NETPLAY", "false", true, "[Netplay]", true},
      {"SNES_NETPLAY", "0x", false, "[Netplay]", true},
      {"SNES_NETPLAY", "1", true, "[Netplay]", false},
      {"SNES_NETPLAY", "0", false, "[Netplay]", false},
      {"SNES_NETPLAY", "", false, "[Netplay]", false},
      {"SNES_NET_DIAG", "off", true, "[Netplay]", true},
      {"SNES_NET_DIAG", "00", false, "[Netplay]", true},
      {"SNES_NET_DIAG", "1", true, "[Netplay]", false},
      {"SNES_NET_FORCE_TURN", "no", true, "[Netplay]", true},
      {"SNES_NET_FORCE_TURN", "0.5", false, "[Netplay]", true},
      {"SNES_NET_FORCE_TURN", "0", false, "[Netplay]", false},
      {"RNET_ICE_NO_RELAY_FALLBACK", "false", true, "[Net]", true},
      {"RNET_ICE_NO_RELAY_FALLBACK", "0 ", false, "[Net]", true},
      {"RNET_ICE_NO_RELAY_FALLBACK", "1", true, "[Net]", false},
      {"RNET_ICE_NO_RELAY_FALLBACK", "", false, "[Net]", false},
  };
  for (const auto &c : cases) {
    setenv(c.name, c.value, 1);
    bool on = !c.on;
    const std::string err = read_twice(c.name, &on);
    unsetenv(c.name);
    const std::string where = std::string(c.name) + "='" + c.value + "'";
    EXPECT_EQ(on, c.on) << where;
    const std::string line = std::string(c.tag) + " Variable '" + c.name + "': '" + c.value + "' is read as " +
                             (c.on ? "on" : "off") + "; " + kHow + "\n";
    EXPECT_EQ(count_of(err, line), c.named ? 1u : 0u) << where << "\n" << err;
    EXPECT_EQ(count_of(err, std::string("Variable '") + c.name + "'"), c.named ? 1u : 0u) << where << "\n" << err;
  }
}

// TURN needs its host, user and password: with only some of them set the
// ICE start says which are missing (and runs STUN-only, as before).
TEST_F(NetplayGlue, TurnWithoutAllThreeVariablesNamesTheMissingOnes) {
  const std::string head =
      "[Netplay] TURN needs all three of SNES_NET_TURN_HOST, SNES_NET_TURN_USER and SNES_NET_TURN_PASS; ";
  const struct {
    const char *host, *user, *pass;
    std::string missing;  // "" when TURN is configured
  } cases[] = {
      {"127.0.0.1", nullptr, nullptr, "SNES_NET_TURN_USER and SNES_NET_TURN_PASS are not set"},
      {nullptr, "player", "secret", "SNES_NET_TURN_HOST is not set"},
      {"127.0.0.1", "player", nullptr, "SNES_NET_TURN_PASS is not set"},
      {nullptr, nullptr, "secret", "SNES_NET_TURN_HOST and SNES_NET_TURN_USER are not set"},
      {"127.0.0.1", "player", "secret", ""},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const auto &c : cases) {
    const char *names[] = {"SNES_NET_TURN_HOST", "SNES_NET_TURN_USER", "SNES_NET_TURN_PASS"};
    const char *values[] = {c.host, c.user, c.pass};
    for (int i = 0; i < 3; i++) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    NetplayConfig cfg;
    ASSERT_TRUE(attach_lobby_match(&cfg));
    testing::internal::CaptureStderr();
    EXPECT_EQ(netplay_start(&cfg), 0);
    const bool turn = g_netplay.turn_configured != 0;
    netplay_stop();
    signalling_stop();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(turn, c.missing.empty() && c.host) << c.missing;
    if (c.missing.empty()) EXPECT_EQ(err.find("TURN needs"), std::string::npos) << err;
    else EXPECT_EQ(count_of(err, head + c.missing + ", so no TURN server is used\n"), 1u) << err;
    EXPECT_EQ(err.find("STUN-only (no TURN)") != std::string::npos, !turn) << err;
  }
  for (const char *name : {"SNES_NET_TURN_USER", "SNES_NET_TURN_PASS"}) unsetenv(name);
}

// A side that never hears from the other gives up after the connect wait
// and says how long it waited; the other failures keep their text.
TEST_F(NetplayGlue, NoAnswerFailureSaysHowLongItWaited) {
  const uint16_t silent = loopback_free_udp_port();  // nobody answers there
  NetplayConfig c = config(1, 2);
  snprintf(c.peer, sizeof c.peer, "127.0.0.1:%u", silent);
  ASSERT_EQ(netplay_start(&c), 0);
  rnet_set_timeouts(netplay_session(), 1000, RNET_SILENT_TIMEOUT_MS, RNET_XFER_TIMEOUT_MS);
  for (int i = 0; i < 4000 && !netplay_failure_text()[0]; i++) {
    netplay_tick();
    usleep(1000);
  }
  EXPECT_STREQ(netplay_failure_text(), "Could not reach the other player. (waited 1 s)");
  netplay_session()->failure = RNET_FAIL_PEER_LEFT;
  EXPECT_STREQ(netplay_failure_text(), "The other player left the match.");
}

// A direct link that cannot open says why.
TEST_F(NetplayGlue, UdpOpenFailureGivesTheReason) {
  const uint16_t taken = loopback_free_udp_port();
  const int holder = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(taken);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(holder, (const sockaddr *)&a, sizeof a), 0);
  const std::string taken_bind = "127.0.0.1:" + std::to_string(taken);
  const struct {
    std::string bind, peer, reason;
  } cases[] = {
      {taken_bind, "127.0.0.1:9", "binding " + taken_bind + ": Address already in use"},
      // An address of no interface of this machine (TEST-NET-1).
      {"192.0.2.1:7777", "127.0.0.1:9", "binding 192.0.2.1:7777: Cannot assign requested address"},
      {"7777", "127.0.0.1:9", "the local address '7777' is not HOST:PORT"},
      // A port past 16 bits is named as what is wrong.
      {"127.0.0.1:99999", "127.0.0.1:9", "the local address '127.0.0.1:99999' has a port above 65535"},
      {":0000065536", "127.0.0.1:9", "the local address ':0000065536' has a port above 65535"},
      {"127.0.0.1:7x", "127.0.0.1:9", "the local address '127.0.0.1:7x' is not HOST:PORT"},  // guard
      {"127.0.0.1:0", "127.0.0.1:0", "the peer address '127.0.0.1:0' is not HOST:PORT with a port from 1 to 65535"},
  };
  for (const auto &c : cases) {
    NetplayConfig cfg = config(0, 2);
    snprintf(cfg.bind, sizeof cfg.bind, "%s", c.bind.c_str());
    snprintf(cfg.peer, sizeof cfg.peer, "%s", c.peer.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(netplay_start(&cfg), -3) << c.bind;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("snes_netplay: cannot open UDP " + c.bind + " towards " + c.peer + ": " + c.reason + "\n"),
              std::string::npos)
        << err;
  }
  close(holder);
}

}  // namespace
