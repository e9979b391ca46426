// The signalling client and the lobby against a broker the test drives by
// hand: the packets on the wire, malformed packets, failover, a broker that
// stops answering and one that stops reading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/lobby/lobby.h"
#include "net/lobby/secure_random.h"
#include "net/lobby/signalling.h"
#include "platform/platform.h"
#include "tests/lobby/fake_broker.h"
#include "tests/lobby/lobby_test_util.h"
#include "tests/support/mqtt_broker.h"

namespace {

const char kCode[] = "NA-HAWK-000777";
const char kVersion[] = "1.0.0-54344cb";

void use_brokers(std::initializer_list<int> ports) {
  std::string list;
  for (int p : ports) list += (list.empty() ? "" : ",") + loopback_broker(p);
  plat_setenv("SNES_NET_MQTT_BROKERS", list.c_str());
}

// The sealed message inside a PUBLISH body sent to `topic`: "kind:data".
std::string opened(const std::vector<uint8_t> &body, const std::string &topic, const char *code = kCode) {
  const uint8_t *t = nullptr, *payload = nullptr;
  size_t tl = 0, pl = 0;
  if (!mqtt_parse_publish(body.data(), body.size(), &t, &tl, &payload, &pl)) return "(not a publish)";
  if (std::string((const char *)t, tl) != topic) return "(topic " + std::string((const char *)t, tl) + ")";
  const SealedKeys k = test_keys(code);
  uint8_t kind = 0, data[SEALED_MAX_DATA];
  const int n = sealed_open(&k, payload, pl, &kind, data);
  if (n < 0) return "(does not open)";
  return std::string(1, (char)kind) + ":" + std::string((const char *)data, (size_t)n);
}

// A few polls with a little time between them: what the broker sent is in.
void settle(void) {
  for (int i = 0; i < 10; i++) {
    signalling_poll();
    usleep(1000);
  }
}

class FakeBrokerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    lobby_reset();
    signalling_stop();
  }
};

TEST_F(FakeBrokerTest, PacketsOnTheWire) {
  FakeBroker b;
  ASSERT_TRUE(b.open(signalling_poll));
  use_brokers({b.port});
  ASSERT_TRUE(signalling_start(kCode, true));
  ASSERT_TRUE(b.accept_client());
  uint8_t first = 0;
  std::vector<uint8_t> body;
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(first, 0x10);
  ASSERT_EQ(body.size(), 29u);  // the whole packet is 31 bytes: 10 1D and this
  const std::vector<uint8_t> head = {0x00, 0x04, 'M', 'Q', 'T', 'T', 0x04, 0x02, 0x00, 0x3C, 0x00, 0x11};
  EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 12), head);
  const std::string id(body.begin() + 12, body.end());
  EXPECT_EQ(id.rfind("zoltx", 0), 0u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 5), std::string::npos) << id;

  b.send({0x20, 0x02, 0x00, 0x00});
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(first, 0x82);
  const std::string inbox = test_topic(kCode, true);
  std::vector<uint8_t> expect = {0x00, 0x01, 0x00, 0x23};
  expect.insert(expect.end(), inbox.begin(), inbox.end());
  expect.push_back(0x00);
  EXPECT_EQ(body, expect);
  EXPECT_FALSE(signalling_connected());
  b.send({0x90, 0x03, 0x00, 0x01, 0x00});
  for (int i = 0; i < 1000 && !signalling_connected(); i++) {
    signalling_poll();
    usleep(1000);
  }
  EXPECT_TRUE(signalling_connected());

  ASSERT_TRUE(signalling_publish('W', (const uint8_t *)"abc", 3));
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(first, 0x30);
  EXPECT_EQ(opened(body, test_topic(kCode, false)), "W:abc");
  EXPECT_EQ(signalling_send_ice(1, 2, "candidate"), 0);
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(opened(body, test_topic(kCode, false)), std::string("S:\x01\x02", 4) + "candidate");

  signalling_stop();  // subscribed: DISCONNECT, then the close
  b.pump = nullptr;
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(first, 0xE0);
  EXPECT_TRUE(body.empty());
  EXPECT_TRUE(b.sees_close());
}

TEST_F(FakeBrokerTest, StopBeforeSubackSendsNoDisconnect) {
  FakeBroker b;
  ASSERT_TRUE(b.open(signalling_poll));
  use_brokers({b.port});
  ASSERT_TRUE(signalling_start(kCode, false));
  uint8_t first = 0;
  std::vector<uint8_t> body;
  ASSERT_TRUE(b.accept_client());
  ASSERT_TRUE(b.next_packet(&first, &body));
  signalling_stop();
  b.pump = nullptr;
  EXPECT_TRUE(b.sees_close());
}

// No client id without the secure random source: the lobby fails rather
// than connect under a guessable one.
TEST_F(FakeBrokerTest, NoSecureRandomNoClientId) {
  FakeBroker b;
  ASSERT_TRUE(b.open([] { lobby_poll(); }));
  use_brokers({b.port});
  ASSERT_EQ(lobby_join_start(kCode), 1);
  secure_random_set_source([](void *, size_t) { return false; });
  const bool accepted = b.accept_client();
  for (int i = 0; i < 20; i++) lobby_poll();
  secure_random_set_source(nullptr);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(), "Could not start online play.");
  b.pump = nullptr;
  EXPECT_TRUE(b.sees_close());  // closed without a CONNECT
}

// Malformed or foreign packets on a live connection: the harmless ones are
// dropped and the connection goes on; a length that runs into a fifth byte
// ends it.
TEST_F(FakeBrokerTest, MalformedPackets) {
  FakeBroker b;
  ASSERT_TRUE(b.open(signalling_poll));
  use_brokers({b.port});
  ASSERT_TRUE(signalling_start(kCode, true));
  ASSERT_TRUE(b.handshake());
  ASSERT_TRUE(signalling_connected());
  const SealedKeys k = test_keys(kCode);
  const std::string inbox = test_topic(kCode, true);
  std::vector<uint8_t> lying = test_publish(inbox, test_seal(k, 'H', test_text("x")));
  lying[2] = 0x40;  // a topic length beyond the packet
  const std::vector<std::vector<uint8_t>> dropped = {
      test_publish(test_topic(kCode, false), test_seal(k, 'H', test_text("x"))),
      test_publish("zoltx/v1/other", test_seal(k, 'H', test_text("x"))),
      lying,
      {0x30, 0x01, 0x00},  // shorter than a topic length
      test_publish(inbox, std::vector<uint8_t>(28, 1)),
      {0xD0, 0x00},  // PINGRESP and other types are skipped
      {0x40, 0x02, 0x00, 0x01},
  };
  uint8_t kind = 0, buf[64];
  size_t len = 0;
  for (const auto &bytes : dropped) {
    b.send(bytes);
    settle();
    EXPECT_FALSE(signalling_take_control(&kind, buf, sizeof buf, &len));
    EXPECT_TRUE(signalling_connected());
  }
  // A PUBLISH split across two reads counts once it is whole.
  const std::vector<uint8_t> whole = test_publish(inbox, test_seal(k, 'H', test_text("split")));
  b.send(std::vector<uint8_t>(whole.begin(), whole.begin() + 20));
  settle();
  EXPECT_FALSE(signalling_take_control(&kind, buf, sizeof buf, &len));
  b.send(std::vector<uint8_t>(whole.begin() + 20, whole.end()));
  bool got = false;
  for (int i = 0; i < 1000 && !got; i++) {
    signalling_poll();
    got = signalling_take_control(&kind, buf, sizeof buf, &len);
    if (!got) usleep(1000);
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(std::string((const char *)buf, len), "split");

  b.send({0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  EXPECT_TRUE(b.sees_close());
  EXPECT_FALSE(signalling_connected());
  EXPECT_STREQ(signalling_error_text(), kSignallingLost);
}

// A refused CONNACK moves on to the next broker in the list.
TEST_F(FakeBrokerTest, RefusedConnackFailsOver) {
  FakeBroker first_broker, second_broker;
  ASSERT_TRUE(first_broker.open(signalling_poll));
  ASSERT_TRUE(second_broker.open(signalling_poll));
  use_brokers({first_broker.port, second_broker.port});
  ASSERT_TRUE(signalling_start(kCode, true));
  uint8_t first = 0;
  std::vector<uint8_t> body;
  ASSERT_TRUE(first_broker.accept_client());
  ASSERT_TRUE(first_broker.next_packet(&first, &body));
  first_broker.send({0x20, 0x02, 0x00, 0x05});  // not authorised
  ASSERT_TRUE(second_broker.handshake());
  EXPECT_TRUE(signalling_connected());
  EXPECT_STREQ(signalling_error_text(), "");
}

// A broker that takes the connection but never answers CONNECT: the next
// broker after 5 s, and with none left, the lobby's message (for brokers the
// user named, without the advice on the internet connection).
TEST_F(FakeBrokerTest, SilentBrokerBeforeConnack) {
  TestClock clock;
  FakeBroker b;
  ASSERT_TRUE(b.open([] { lobby_poll(); }));
  use_brokers({b.port});
  ASSERT_EQ(lobby_host_start(), 1);
  uint8_t first = 0;
  std::vector<uint8_t> body;
  ASSERT_TRUE(b.accept_client());
  ASSERT_TRUE(b.next_packet(&first, &body));
  TestClock::advance(5000);
  EXPECT_EQ(lobby_poll(), LOBBY_CONNECTING);
  TestClock::advance(1);
  EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(), signalling_unreached_text(SIGNALLING_BROKERS_NAMED));
  b.pump = nullptr;
  EXPECT_TRUE(b.sees_close());
}

// A broker given up for a request it left unanswered for 5 s is named with
// that request in the line of the brokers tried: the CONNECT, or the
// SUBSCRIBE after a CONNACK.
TEST_F(FakeBrokerTest, ABrokerGivenUpIsNamedWithTheRequestItLeftUnanswered) {
  const struct {
    const char *name;
    bool connack;     // the broker answers the CONNECT
    const char *why;  // in the line of the brokers tried
  } rows[] = {
      {"no CONNACK", false, "no answer within 5 s"},  // guard
      {"a CONNACK, then no SUBACK", true, "did not answer the subscription within 5 s"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    TestClock clock;
    FakeBroker b;
    ASSERT_TRUE(b.open([] { lobby_poll(); }));
    use_brokers({b.port});
    testing::internal::CaptureStderr();
    ASSERT_EQ(lobby_host_start(), 1);
    uint8_t first = 0;
    std::vector<uint8_t> body;
    bool asked = b.accept_client() && b.next_packet(&first, &body) && first == MQTT_CONNECT;
    if (asked && row.connack) {
      b.send({0x20, 0x02, 0x00, 0x00});
      asked = b.next_packet(&first, &body) && first == MQTT_SUBSCRIBE;
    }
    TestClock::advance(SIGNALLING_SUBACK_MS + 1);
    const int state = lobby_poll();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(asked) << "the broker never got the request it leaves unanswered";
    EXPECT_EQ(state, LOBBY_FAILED);
    EXPECT_NE(err.find("[Online] Could not reach the matchmaking service at " + loopback_broker(b.port) + " (" +
                       row.why + ")\n"),
              std::string::npos)
        << err;
    lobby_reset();
    signalling_stop();
  }
}

// Every wait of the lobby reads what has arrived before it judges its time
// limit: an answer that waits on the socket when the limit has passed (the
// process was stopped, or starved of the processor, while the broker
// answered) counts, and the lobby goes on. The clock stands still while the
// answer is sent and reaches the client's socket, then jumps past the limit
// before the client looks.
TEST_F(FakeBrokerTest, AnAnswerWaitingOnTheSocketCountsWhenItsTimeLimitHasPassed) {
  TestClock clock;
  uint8_t first = 0;
  std::vector<uint8_t> body;
  const std::vector<uint8_t> connack = {0x20, 0x02, 0x00, 0x00}, suback = {0x90, 0x03, 0x00, 0x01, 0x00};
  // The CONNACK waits on the socket while the clock jumps; the SUBSCRIBE
  // goes out in the one poll that reads it, and the SUBACK (when the broker
  // sends one) waits as the clock jumps again. Past the lobby's 15 s the
  // SUBACK may still come, within the client's own 5 s.
  const struct {
    const char *name;
    bool host;
    uint32_t connack_late;   // ms the clock moves before the CONNACK is read
    bool suback;             // the broker answers the SUBSCRIBE
    uint32_t suback_late;    // ms the clock moves before the SUBACK is read
    int end;                 // the lobby's state then
    const char *end_status;  // and its text (null: the client's own)
  } late_connack[] = {
      {"the CONNACK past the CONNECT's 5 s, then the SUBACK past the SUBSCRIBE's", true, 6000, true, 6000,
       LOBBY_HOST_WAITING, "Waiting for your opponent to join..."},
      {"the CONNACK past the lobby's 15 s, then the SUBACK", false, 20000, true, 0, LOBBY_GUEST_LOOKING,
       "Looking for the host..."},
      {"the CONNACK past the lobby's 15 s, then no SUBACK within the client's 5 s", true, 20000, false,
       SIGNALLING_SUBACK_MS, LOBBY_FAILED, nullptr},
  };
  for (const auto &c : late_connack) {
    SCOPED_TRACE(c.name);
    FakeBroker b;
    ASSERT_TRUE(b.open([] { lobby_poll(); }));
    use_brokers({b.port});
    ASSERT_EQ(c.host ? lobby_host_start() : lobby_join_start(kCode), 1);
    ASSERT_TRUE(b.accept_client());
    ASSERT_TRUE(b.next_packet(&first, &body));
    ASSERT_EQ(first, MQTT_CONNECT);
    b.send(connack);
    ASSERT_TRUE(b.delivered());
    TestClock::advance(c.connack_late);
    EXPECT_EQ(lobby_poll(), LOBBY_CONNECTING);
    EXPECT_STREQ(lobby_status_text(), "Connecting...");
    b.pump = nullptr;  // the SUBSCRIBE went out in that one poll
    ASSERT_TRUE(b.next_packet(&first, &body, 50));
    EXPECT_EQ(first, MQTT_SUBSCRIBE);
    if (c.suback) {
      b.send(suback);
      ASSERT_TRUE(b.delivered());
    }
    TestClock::advance(c.suback_late);
    if (!c.suback) {
      EXPECT_EQ(lobby_poll(), LOBBY_CONNECTING);  // 5 s to the millisecond: not past them yet
      TestClock::advance(1);
    }
    EXPECT_EQ(lobby_poll(), c.end);
    EXPECT_STREQ(lobby_status_text(),
                 c.end_status ? c.end_status : signalling_unreached_text(SIGNALLING_BROKERS_NAMED));
    lobby_reset();
  }
  {
    SCOPED_TRACE("the SUBACK past the lobby's 15 s");
    FakeBroker b;
    ASSERT_TRUE(b.open([] { lobby_poll(); }));
    use_brokers({b.port});
    ASSERT_EQ(lobby_join_start(kCode), 1);
    ASSERT_TRUE(b.accept_client());
    ASSERT_TRUE(b.next_packet(&first, &body));
    b.send(connack);
    ASSERT_TRUE(b.next_packet(&first, &body));
    ASSERT_EQ(first, MQTT_SUBSCRIBE);
    b.send(suback);
    ASSERT_TRUE(b.delivered());
    TestClock::advance(LOBBY_CONNECT_MS + 1);
    EXPECT_EQ(lobby_poll(), LOBBY_GUEST_LOOKING);
    EXPECT_STREQ(lobby_status_text(), "Looking for the host...");
    lobby_reset();
  }
  {
    SCOPED_TRACE("the PINGRESP past the ping's 10 s");
    FakeBroker b;
    ASSERT_TRUE(b.open([] { lobby_poll(); }));
    use_brokers({b.port});
    ASSERT_EQ(lobby_host_start(), 1);
    ASSERT_TRUE(b.handshake());
    ASSERT_EQ(lobby_poll(), LOBBY_HOST_WAITING);
    TestClock::advance(SIGNALLING_PING_MS + 1);
    ASSERT_TRUE(b.next_packet(&first, &body));
    ASSERT_EQ(first, MQTT_PINGREQ);
    b.send({0xD0, 0x00});
    ASSERT_TRUE(b.delivered());
    TestClock::advance(SIGNALLING_ANSWER_MS + 1);
    EXPECT_EQ(lobby_poll(), LOBBY_HOST_WAITING);
    EXPECT_STREQ(signalling_error_text(), "");
    lobby_reset();
  }
  {
    SCOPED_TRACE("the welcome past the guest's last hello");
    FakeBroker b;
    ASSERT_TRUE(b.open([] { lobby_poll(); }));
    use_brokers({b.port});
    ASSERT_EQ(lobby_join_start(kCode), 1);
    std::string topic;
    ASSERT_TRUE(b.handshake(&topic));
    for (int hello = 0; hello < LOBBY_HELLOS; hello++) {
      bool sent = false;
      while (!sent && b.next_packet(&first, &body)) {
        sent = first == MQTT_PUBLISH;
        if (first == MQTT_PINGREQ) b.send({0xD0, 0x00});
      }
      ASSERT_TRUE(sent) << hello;
      if (hello + 1 < LOBBY_HELLOS) TestClock::advance(LOBBY_HELLO_MS);
    }
    b.send(test_publish(topic, test_seal(test_keys(kCode), SIGNAL_WELCOME, {0x12, 0x34, 0x56, 0x78})));
    ASSERT_TRUE(b.delivered());
    TestClock::advance(LOBBY_HELLO_MS);
    EXPECT_EQ(lobby_poll(), LOBBY_ARRANGED) << lobby_status_text();
    lobby_reset();
  }
}

// After the SUBACK: a PINGREQ after 20 s of quiet; an answer keeps the
// session, 10 s without one ends it with a clear message.
TEST_F(FakeBrokerTest, BrokerThatStopsAnswering) {
  TestClock clock;
  FakeBroker b;
  ASSERT_TRUE(b.open([] { lobby_poll(); }));
  use_brokers({b.port});
  ASSERT_EQ(lobby_host_start(), 1);
  ASSERT_TRUE(b.handshake());
  ASSERT_EQ(lobby_poll(), LOBBY_HOST_WAITING);
  uint8_t first = 0;
  std::vector<uint8_t> body;
  TestClock::advance(20001);
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(first, 0xC0);
  b.send({0xD0, 0x00});
  for (int i = 0; i < 20; i++) {
    lobby_poll();
    usleep(1000);
  }
  TestClock::advance(10001);
  EXPECT_EQ(lobby_poll(), LOBBY_HOST_WAITING);

  TestClock::advance(10000);  // 20,001 since the last ping: the next one
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(first, 0xC0);
  TestClock::advance(10000);
  EXPECT_EQ(lobby_poll(), LOBBY_HOST_WAITING);
  TestClock::advance(1);
  EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(), "Lost the connection to the matchmaking service.");
  b.pump = nullptr;
  EXPECT_TRUE(b.sees_close());
}

// A broker that stops reading: every send ends within its time limit instead
// of spinning for ever, and a packet cut off part-way ends the connection.
TEST_F(FakeBrokerTest, BrokerThatStopsReading) {
  FakeBroker b;
  ASSERT_TRUE(b.open(signalling_poll, 4096));
  use_brokers({b.port});
  ASSERT_TRUE(signalling_start(kCode, true));
  ASSERT_TRUE(b.handshake());
  ASSERT_TRUE(signalling_connected());
  const std::string text(SIGNALLING_ICE_TEXT_MAX, 'c');
  int sent = 0;
  while (sent < 20000 && signalling_send_ice(1, 1, text.c_str()) == 0) sent++;
  EXPECT_LT(sent, 20000);
  // Either the connection is gone (cut mid-packet) or it is intact and the
  // next send meets the same full pipe.
  if (signalling_connected()) {
    EXPECT_EQ(signalling_send_ice(1, 1, text.c_str()), -1);
  }
}

// The host's side of the lobby: a hello of another version, the welcome with
// its session id, a repeated hello after the match, a replayed one.
TEST_F(FakeBrokerTest, HostWelcomesAndRepeatsTheWelcome) {
  FakeBroker b;
  ASSERT_TRUE(b.open([] { lobby_poll(); }));
  use_brokers({b.port});
  ASSERT_EQ(lobby_host_start(), 1);
  const std::string code = lobby_invite_code();
  ASSERT_TRUE(b.handshake());
  ASSERT_EQ(lobby_poll(), LOBBY_HOST_WAITING);
  const SealedKeys k = test_keys(code.c_str());
  const std::string inbox = test_topic(code.c_str(), true), guest = test_topic(code.c_str(), false);
  uint8_t first = 0;
  std::vector<uint8_t> body;

  b.send(test_publish(inbox, test_seal(k, 'H', test_text(std::string(kVersion) + "\x01"))));
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(opened(body, guest, code.c_str()), std::string("V:") + kVersion);
  EXPECT_EQ(lobby_poll(), LOBBY_HOST_WAITING);
  EXPECT_STREQ(lobby_status_text(), "Someone tried to join with a different version.");

  // The first draw of a session id is 0, which is never used.
  static int draws = 0;
  draws = 0;
  secure_random_set_source([](void *out, size_t len) {
    if (len == 4 && draws++ == 0) {
      memset(out, 0, len);
      return true;
    }
    secure_random_set_source(nullptr);
    return secure_random(out, len);
  });
  const std::vector<uint8_t> hello = test_publish(inbox, test_seal(k, 'H', test_text(kVersion)));
  b.send(hello);
  ASSERT_TRUE(b.next_packet(&first, &body));
  secure_random_set_source(nullptr);
  const std::string welcome = opened(body, guest, code.c_str());
  ASSERT_EQ(welcome.size(), 2u + 17u);
  EXPECT_EQ(welcome.substr(0, 2), "W:");
  EXPECT_EQ(welcome.substr(6), kVersion);
  ASSERT_EQ(lobby_poll(), LOBBY_ARRANGED);
  OnlineMatchRecord m;
  ASSERT_TRUE(lobby_take_match(&m));
  const uint8_t *id = (const uint8_t *)welcome.data() + 2;
  EXPECT_EQ(m.session_id, (uint32_t)id[0] << 24 | id[1] << 16 | id[2] << 8 | id[3]);
  EXPECT_NE(m.session_id, 0u);
  EXPECT_EQ(m.slot, 0u);
  EXPECT_EQ(m.input_delay, 3u);
  EXPECT_STREQ(m.bind, "0.0.0.0:7777");
  EXPECT_STREQ(m.peer, "0.0.0.0:7778");
  EXPECT_STREQ(lobby_status_text(), "Connecting to your opponent...");
  EXPECT_TRUE(signalling_match_accepted());

  // After the match the lobby no longer polls; the netplay glue pumps.
  b.pump = signalling_poll;
  b.send(hello);  // replayed: dropped
  EXPECT_TRUE(b.quiet());
  b.send(test_publish(inbox, test_seal(k, 'H', test_text(kVersion))));  // fresh: the same welcome
  ASSERT_TRUE(b.next_packet(&first, &body));
  EXPECT_EQ(opened(body, guest, code.c_str()), welcome);
  EXPECT_EQ(lobby_poll(), LOBBY_ARRANGED);
  OnlineMatchRecord again;
  ASSERT_TRUE(lobby_take_match(&again));
  EXPECT_EQ(0, memcmp(&m, &again, sizeof m));
}

// The guest's side: a hello at once and every 2 s, fifteen in all, then it
// gives up; a version message ends it at once; a welcome arranges the match.
TEST_F(FakeBrokerTest, GuestHellos) {
  TestClock clock;
  FakeBroker b;
  ASSERT_TRUE(b.open([] { lobby_poll(); }));
  use_brokers({b.port});
  ASSERT_EQ(lobby_join_start("  na-hawk-000777 "), 1);
  EXPECT_STREQ(lobby_invite_code(), kCode);
  std::string topic;
  ASSERT_TRUE(b.handshake(&topic));
  EXPECT_EQ(topic, test_topic(kCode, false));
  EXPECT_EQ(lobby_poll(), LOBBY_GUEST_LOOKING);
  EXPECT_STREQ(lobby_status_text(), "Looking for the host...");
  uint8_t first = 0;
  std::vector<uint8_t> body;
  // The next PUBLISH within `turns` pumps; keep-alive pings are answered.
  auto next_publish = [&](int turns) {
    while (b.next_packet(&first, &body, turns)) {
      if (first == MQTT_PUBLISH) return true;
      if (first == MQTT_PINGREQ) b.send({0xD0, 0x00});
    }
    return false;
  };
  for (int hello = 0; hello < 15; hello++) {
    ASSERT_TRUE(next_publish(3000)) << hello;
    EXPECT_EQ(opened(body, test_topic(kCode, true)), std::string("H:") + kVersion);
    EXPECT_FALSE(next_publish(5)) << hello;
    TestClock::advance(1999);
    EXPECT_FALSE(next_publish(5)) << hello;
    TestClock::advance(1);
  }
  EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
  // The text says how long the guest asked: from the first hello to the end.
  EXPECT_STREQ(lobby_status_text(),
               "No host answered with that invite code. Check the code with the host. (waited 30 s)");

  const SealedKeys k = test_keys(kCode);
  for (char kind : {'V', 'W'}) {
    FakeBroker again;
    ASSERT_TRUE(again.open([] { lobby_poll(); }));
    use_brokers({again.port});
    ASSERT_EQ(lobby_join_start(kCode), 1);
    ASSERT_TRUE(again.handshake());
    ASSERT_TRUE(again.next_packet(&first, &body));  // the first hello
    again.send(test_publish(topic, test_seal(k, (uint8_t)kind, {0x12, 0x34, 0x56, 0x78})));
    for (int i = 0; i < 1000 && lobby_poll() == LOBBY_GUEST_LOOKING; i++) usleep(1000);
    if (kind == 'V') {
      EXPECT_EQ(lobby_poll(), LOBBY_FAILED);
      EXPECT_STREQ(lobby_status_text(), "The host is running a different version of Brelvar.");
    } else {
      ASSERT_EQ(lobby_poll(), LOBBY_ARRANGED);
      OnlineMatchRecord m;
      ASSERT_TRUE(lobby_take_match(&m));
      EXPECT_EQ(m.slot, 1u);
      EXPECT_EQ(m.session_id, 0x12345678u);
      EXPECT_STREQ(m.bind, "0.0.0.0:7778");
      EXPECT_STREQ(m.peer, "0.0.0.0:7777");
    }
    lobby_reset();
  }
}

}  // namespace
