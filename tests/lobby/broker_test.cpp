// The lobby against a real MQTT broker (mosquitto, started by the test on a
// loopback port and stopped by its process id): two lobbies arrange a match;
// a wrong code, a replayed message and a tampered one never get anywhere.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/lobby/lobby.h"
#include "net/lobby/signalling.h"
#include "platform/platform.h"
#include "tests/lobby/lobby_test_util.h"
#include "tests/lobby/mqtt_peer.h"
#include "tests/support/mqtt_broker.h"

namespace {

const char kVersion[] = "1.0.0-54344cb";

class RealBroker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    broker_ = new TestBroker;
    started_ = test_broker_start(broker_);
  }
  static void TearDownTestSuite() {
    test_broker_stop(broker_);
    delete broker_;
  }
  void SetUp() override {
    ASSERT_TRUE(started_) << broker_->error;
    plat_setenv("SNES_NET_MQTT_BROKERS", loopback_broker(broker_->port).c_str());
  }
  void TearDown() override { lobby_reset(); }

  // Hosts and waits until the host is subscribed; the code in *code.
  static bool host_waiting(std::string *code) {
    if (!lobby_host_start()) return false;
    for (int i = 0; i < 3000; i++) {
      const int state = lobby_poll();
      if (state == LOBBY_HOST_WAITING) {
        *code = lobby_invite_code();
        return true;
      }
      if (state == LOBBY_FAILED) return false;
      usleep(1000);
    }
    return false;
  }
  // The kind of a sealed payload under the code ('?' when it does not open).
  static char kind_of(const std::vector<uint8_t> &payload, const std::string &code) {
    const SealedKeys k = test_keys(code.c_str());
    uint8_t kind = 0, data[SEALED_MAX_DATA];
    return sealed_open(&k, payload.data(), payload.size(), &kind, data) >= 0 ? (char)kind : '?';
  }

  static TestBroker *broker_;
  static bool started_;
};
TestBroker *RealBroker::broker_ = nullptr;
bool RealBroker::started_ = false;

// Reads a line from a pipe within `ms`.
bool read_line(int fd, std::string *line, int ms) {
  line->clear();
  for (int waited = 0; waited < ms;) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) {
      waited += 10;
      continue;
    }
    char c;
    if (read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
    *line += c;
  }
  return false;
}

// Host here, guest in a child process: the same session, then an ICE signal
// each way through the signalling session that stays open.
TEST_F(RealBroker, HostAndGuestArrangeAMatch) {
  int to_guest[2], from_guest[2];
  ASSERT_EQ(pipe(to_guest), 0);
  ASSERT_EQ(pipe(from_guest), 0);
  fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string code;
    if (!read_line(to_guest[0], &code, 20000)) _exit(2);
    lobby_join_start(code.c_str());
    int state = LOBBY_CONNECTING;
    for (int i = 0; i < 20000 && state != LOBBY_ARRANGED && state != LOBBY_FAILED; i++) {
      state = lobby_poll();
      usleep(1000);
    }
    OnlineMatchRecord m = {};
    lobby_take_match(&m);
    signalling_send_ice(7, 1, "guest-offer");
    char text[64] = "";
    uint8_t type = 0, value = 0;
    for (int i = 0; i < 5000 && !signalling_take_ice(&type, &value, text, sizeof text); i++) usleep(1000);
    char line[256];
    snprintf(line, sizeof line, "%d %u %u %s %s %s %u\n", state, m.slot, m.session_id, m.bind, m.peer, text, type);
    if (write(from_guest[1], line, strlen(line)) < 0) _exit(3);
    lobby_stop();
    _exit(0);
  }
  std::string code;
  const bool hosting = host_waiting(&code);
  const std::string line = code + "\n";
  if (hosting) {
    EXPECT_EQ(write(to_guest[1], line.data(), line.size()), (ssize_t)line.size());
  }
  int state = lobby_poll();
  for (int i = 0; hosting && i < 20000 && state != LOBBY_ARRANGED && state != LOBBY_FAILED; i++) {
    state = lobby_poll();
    usleep(1000);
  }
  char text[64] = "";
  uint8_t type = 0, value = 0;
  bool got_ice = false;
  for (int i = 0; state == LOBBY_ARRANGED && i < 5000 && !got_ice; i++) {
    got_ice = signalling_take_ice(&type, &value, text, sizeof text);
    if (!got_ice) usleep(1000);
  }
  if (got_ice) signalling_send_ice(9, 0, "host-answer");
  std::string guest;
  const bool answered = read_line(from_guest[0], &guest, 25000);
  if (!answered) kill(child, SIGKILL);  // our own child, by its id
  int status = 0;
  waitpid(child, &status, 0);
  close(to_guest[0]);
  close(to_guest[1]);
  close(from_guest[0]);
  close(from_guest[1]);

  ASSERT_TRUE(hosting) << lobby_status_text();
  ASSERT_EQ(state, LOBBY_ARRANGED) << lobby_status_text();
  OnlineMatchRecord m;
  ASSERT_TRUE(lobby_take_match(&m));
  EXPECT_TRUE(got_ice);
  EXPECT_STREQ(text, "guest-offer");
  EXPECT_EQ(type, 7);
  ASSERT_TRUE(answered);
  const std::string expect = std::to_string(LOBBY_ARRANGED) + " 1 " + std::to_string(m.session_id) +
                             " 0.0.0.0:7778 0.0.0.0:7777 host-answer 9";
  EXPECT_EQ(guest, expect);
  EXPECT_EQ(m.slot, 0u);
  EXPECT_NE(m.session_id, 0u);
}

// Hellos under another code's keys, on our topic or on theirs, never reach
// the host; a guest with a wrong code gives up after its fifteen hellos.
TEST_F(RealBroker, WrongCodeNeverMatches) {
  std::string code;
  ASSERT_TRUE(host_waiting(&code)) << lobby_status_text();
  MqttPeer watcher;  // reads the guest inbox of the real code: any answer lands here
  ASSERT_TRUE(watcher.connect_to(broker_->port, "watcher1", test_topic(code.c_str(), false), [] { lobby_poll(); }));
  std::string wrong = code;
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  const std::vector<uint8_t> hello = test_seal(test_keys(wrong.c_str()), 'H', test_text(kVersion));
  ASSERT_TRUE(watcher.publish(test_topic(code.c_str(), true), hello));
  ASSERT_TRUE(watcher.publish(test_topic(wrong.c_str(), true), hello));
  std::vector<uint8_t> payload;
  EXPECT_FALSE(watcher.receive(&payload, 100));
  EXPECT_EQ(lobby_poll(), LOBBY_HOST_WAITING);
  lobby_reset();

  // The guest typed the wrong code; the host's inbox hears nothing.
  MqttPeer host_inbox;
  ASSERT_TRUE(host_inbox.connect_to(broker_->port, "watcher2", test_topic(code.c_str(), true), nullptr));
  TestClock clock;
  ASSERT_EQ(lobby_join_start(wrong.c_str()), 1);
  int state = LOBBY_CONNECTING;
  for (int i = 0; i < 20000 && state != LOBBY_FAILED && state != LOBBY_ARRANGED; i++) {
    state = lobby_poll();
    if (state == LOBBY_GUEST_LOOKING) TestClock::advance(500);
    usleep(100);
  }
  EXPECT_EQ(state, LOBBY_FAILED);
  EXPECT_STREQ(lobby_status_text(),
               "No host answered with that invite code. Check the code with the host. (waited 30 s)");
  EXPECT_FALSE(host_inbox.receive(&payload, 100));
}

// A message captured from the broker and sent again is dropped, before the
// match and after it.
TEST_F(RealBroker, ReplayedMessagesAreDropped) {
  std::string code;
  ASSERT_TRUE(host_waiting(&code)) << lobby_status_text();
  const SealedKeys k = test_keys(code.c_str());
  const std::string inbox = test_topic(code.c_str(), true);
  MqttPeer guest;
  ASSERT_TRUE(guest.connect_to(broker_->port, "guest1", test_topic(code.c_str(), false), [] { lobby_poll(); }));
  const std::vector<uint8_t> other_version = test_seal(k, 'H', test_text("0.9.0-aaaaaaa"));
  ASSERT_TRUE(guest.publish(inbox, other_version));
  std::vector<uint8_t> payload;
  ASSERT_TRUE(guest.receive(&payload));
  EXPECT_EQ(kind_of(payload, code), 'V');
  // The same bytes again, then a good hello: a host that answered the replay
  // would send a second 'V' before its welcome.
  ASSERT_TRUE(guest.publish(inbox, other_version));
  const std::vector<uint8_t> hello = test_seal(k, 'H', test_text(kVersion));
  ASSERT_TRUE(guest.publish(inbox, hello));
  ASSERT_TRUE(guest.receive(&payload));
  EXPECT_EQ(kind_of(payload, code), 'W');
  EXPECT_EQ(lobby_poll(), LOBBY_ARRANGED);

  // Arranged: a replayed hello gets nothing, a fresh one the welcome again.
  guest.pump = signalling_poll;
  ASSERT_TRUE(guest.publish(inbox, hello));
  ASSERT_TRUE(guest.publish(inbox, test_seal(k, 'H', test_text(kVersion))));
  ASSERT_TRUE(guest.receive(&payload));
  EXPECT_EQ(kind_of(payload, code), 'W');
  EXPECT_FALSE(guest.receive(&payload, 100));
}

// Every single flipped bit of a good hello, then the hello itself: only the
// hello is answered.
TEST_F(RealBroker, FlippedBitsAreDropped) {
  std::string code;
  ASSERT_TRUE(host_waiting(&code)) << lobby_status_text();
  const std::string inbox = test_topic(code.c_str(), true);
  MqttPeer guest;
  ASSERT_TRUE(guest.connect_to(broker_->port, "guest2", test_topic(code.c_str(), false), [] { lobby_poll(); }));
  const std::vector<uint8_t> hello = test_seal(test_keys(code.c_str()), 'H', test_text(kVersion));
  for (size_t bit = 0; bit < hello.size() * 8; bit++) {
    std::vector<uint8_t> flipped = hello;
    flipped[bit / 8] ^= (uint8_t)(1u << (bit % 8));
    ASSERT_TRUE(guest.publish(inbox, flipped));
  }
  ASSERT_TRUE(guest.publish(inbox, hello));
  std::vector<uint8_t> payload;
  ASSERT_TRUE(guest.receive(&payload));
  EXPECT_EQ(kind_of(payload, code), 'W');
  EXPECT_EQ(lobby_poll(), LOBBY_ARRANGED);
  EXPECT_STREQ(lobby_status_text(), "Connecting to your opponent...");
}

}  // namespace
