// What the signalling client does with what the broker sends, without any
// connection: topics, sizes, tags, replays, the queues and the order of a
// match (a session attached for tests never touches the network).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/lobby/signalling.h"
#include "tests/lobby/lobby_test_util.h"

namespace {

const char kCode[] = "EU-TIGER-424242";

class Signalling : public ::testing::Test {
 protected:
  void SetUp() override {
    keys_ = test_keys(kCode);
    host_inbox_ = test_topic(kCode, true);
  }
  void TearDown() override { signalling_stop(); }
  void attach(bool host) {
    ASSERT_TRUE(signalling_test_attach(kCode, host));
    inbox_ = host ? host_inbox_ : test_topic(kCode, false);
  }
  void receive(const std::vector<uint8_t> &bytes) { signalling_test_receive(bytes.data(), bytes.size()); }
  void send(uint8_t kind, const std::vector<uint8_t> &data) {
    receive(test_publish(inbox_, test_seal(keys_, kind, data)));
  }
  // Every queued control message as "kind:data".
  std::vector<std::string> controls() {
    std::vector<std::string> all;
    uint8_t kind = 0, buf[SIGNALLING_MAX_DATA];
    size_t len = 0;
    while (signalling_take_control(&kind, buf, sizeof buf, &len))
      all.push_back(std::string(1, (char)kind) + ":" + std::string((const char *)buf, len));
    return all;
  }
  SealedKeys keys_;
  std::string host_inbox_, inbox_;
};

TEST_F(Signalling, TopicsComeFromTheCode) {
  attach(true);
  EXPECT_EQ(std::string(signalling_inbox_topic()), host_inbox_);
  EXPECT_EQ(std::string(signalling_peer_topic()), test_topic(kCode, false));
  EXPECT_EQ(host_inbox_.size(), 35u);
  EXPECT_EQ(host_inbox_.rfind("zoltx/v1/", 0), 0u);
  attach(false);
  EXPECT_EQ(std::string(signalling_inbox_topic()), test_topic(kCode, false));
}

// Only whole, sealed messages of this code in our own inbox count, and each
// only once.
TEST_F(Signalling, WhatIsDropped) {
  attach(true);
  const std::vector<uint8_t> hello = test_seal(keys_, 'H', test_text("1.0.0-54344cb"));
  std::vector<uint8_t> short_payload(28, 0), long_payload(2334, 0);
  std::vector<uint8_t> flipped = hello;
  flipped[20] ^= 0x04;
  std::vector<uint8_t> lying_topic = test_publish(inbox_, hello);
  lying_topic[2] = 0x7F;  // topic length past the end of the packet
  const struct {
    const char *what;
    std::vector<uint8_t> bytes;
  } dropped[] = {
      {"another topic", test_publish(test_topic(kCode, false), hello)},
      {"another code's topic", test_publish(test_topic("EU-TIGER-424243", true), hello)},
      {"a topic that only starts like ours", test_publish(inbox_ + "x", hello)},
      {"a topic longer than its packet", lying_topic},
      {"payload of 28 bytes", test_publish(inbox_, short_payload)},
      {"payload of 2,334 bytes", test_publish(inbox_, long_payload)},
      {"a flipped bit", test_publish(inbox_, flipped)},
      {"another code's keys", test_publish(inbox_, test_seal(test_keys("EU-TIGER-424243"), 'H', {}))},
      {"an ICE signal before the match", test_publish(inbox_, test_seal(keys_, 'S', {1, 2, 'x'}))},
  };
  for (const auto &d : dropped) {
    receive(d.bytes);
    EXPECT_TRUE(controls().empty()) << d.what;
    uint8_t t, v;
    char text[16];
    EXPECT_FALSE(signalling_take_ice(&t, &v, text, sizeof text)) << d.what;
    EXPECT_STREQ(signalling_error_text(), "") << d.what;
  }
  receive(test_publish(inbox_, hello));
  EXPECT_EQ(controls(), std::vector<std::string>{"H:1.0.0-54344cb"});
  receive(test_publish(inbox_, hello));  // the same bytes again: a replay
  EXPECT_TRUE(controls().empty());
}

TEST_F(Signalling, ControlQueueHolds64InOrder) {
  attach(true);
  for (int i = 0; i < 65; i++) send('H', test_text(std::to_string(i)));
  const std::vector<std::string> got = controls();
  ASSERT_EQ(got.size(), 64u);
  for (int i = 0; i < 64; i++) EXPECT_EQ(got[i], "H:" + std::to_string(i));
}

TEST_F(Signalling, TakingWithTooSmallARoomLosesTheMessage) {
  attach(true);
  send('H', test_text("1.0.0-54344cb"));
  send('H', test_text("ok"));
  uint8_t kind = 0, buf[16];
  size_t len = 0;
  EXPECT_FALSE(signalling_take_control(&kind, buf, 12, &len));
  EXPECT_TRUE(signalling_take_control(&kind, buf, 12, &len));
  EXPECT_EQ(std::string((const char *)buf, len), "ok");
}

// ICE signals count once the match is on: for the host when it accepted,
// for the guest once a welcome arrived.
TEST_F(Signalling, IceSignalsAfterTheMatch) {
  attach(true);
  send('S', {1, 2, 'a'});
  signalling_accept_match(true, 77);
  send('S', {3, 4, 'o', 'f', 'f', 'e', 'r'});
  send('S', {5});  // shorter than type and value: lost when taken
  send('S', {6, 7, 'c', 'a', 'n', 'd'});
  uint8_t type = 0, value = 0;
  char text[4];
  ASSERT_TRUE(signalling_take_ice(&type, &value, text, sizeof text));
  EXPECT_EQ(type, 3);
  EXPECT_EQ(value, 4);
  EXPECT_STREQ(text, "off");  // cut to capacity - 1
  EXPECT_FALSE(signalling_take_ice(&type, &value, text, sizeof text));
  EXPECT_FALSE(signalling_take_ice(&type, &value, text, 0));  // lost: zero capacity
  EXPECT_FALSE(signalling_take_ice(&type, &value, text, sizeof text));

  attach(false);
  send('S', {1, 1, 'x'});
  send('W', {0, 0, 0, 9});
  send('S', {2, 2, 'y'});
  EXPECT_EQ(controls(), std::vector<std::string>{std::string("W:\0\0\0\x09", 6)});
  ASSERT_TRUE(signalling_take_ice(&type, &value, text, sizeof text));
  EXPECT_EQ(type, 2);
  EXPECT_STREQ(text, "y");
}

// A fifth remaining-length byte is no MQTT: the connection is given up.
TEST_F(Signalling, MalformedLengthEndsTheSession) {
  attach(true);
  receive({0x30, 0x80, 0x80, 0x80, 0x80, 0x01});
  EXPECT_STREQ(signalling_error_text(), kSignallingLost);
  EXPECT_FALSE(signalling_connected());
}

TEST_F(Signalling, OversizedPacketIsSkippedAndTheNextOneRead) {
  attach(true);
  std::vector<uint8_t> junk(9000, 0x30);
  std::vector<uint8_t> bytes = test_publish(inbox_, junk);
  const std::vector<uint8_t> after = test_publish(inbox_, test_seal(keys_, 'H', test_text("after")));
  bytes.insert(bytes.end(), after.begin(), after.end());
  receive(bytes);
  EXPECT_EQ(controls(), std::vector<std::string>{"H:after"});
  EXPECT_STREQ(signalling_error_text(), "");
}

TEST_F(Signalling, EmptyOrOverlongCodeDoesNotStart) {
  EXPECT_FALSE(signalling_start("", true));
  EXPECT_FALSE(signalling_start(nullptr, false));
  EXPECT_FALSE(signalling_start(std::string(200, 'A').c_str(), true));
  EXPECT_FALSE(signalling_connected());
}

}  // namespace
