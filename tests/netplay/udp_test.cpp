// The direct link over real loopback sockets: two sessions play, a third
// socket that forges valid packets of the match changes nothing, and the
// address texts and the port sharing rules hold.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/netplay/fault_link.h"
#include "tests/support/udp_ports.h"

namespace {

std::string loopback(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

// Turns 1 ms apart (virtual and real) until both ran `frames` frames;
// `each_turn` (may be empty) runs before every turn. The number of turns, or
// -1 when `max_turns` were not enough.
int play_turns(FaultLink *clock, Player *host, Player *guest, uint32_t frames, int max_turns,
               const std::function<void()> &each_turn = {}) {
  for (int i = 1; i <= max_turns; i++) {
    if (each_turn) each_turn();
    clock->now++;
    turn(host);
    turn(guest);
    if (rnet_current_frame(host->s) >= frames && rnet_current_frame(guest->s) >= frames) return i;
    usleep(200);
  }
  return -1;
}

struct UdpMatch {
  FaultLink clock;  // only its clock is used
  Player host, guest;
  uint16_t host_port = 0, guest_port = 0;
  uint8_t delay = 2;
  bool open() {
    host_port = loopback_free_udp_port();
    guest_port = loopback_free_udp_port(host_port);
    if (!make_session(&host, &clock, 0, delay, 0) || !make_session(&guest, &clock, 1, delay, 0)) return false;
    return rnet_open_udp(host.s, loopback(host_port).c_str(), loopback(guest_port).c_str()) == 0 &&
           rnet_open_udp(guest.s, loopback(guest_port).c_str(), loopback(host_port).c_str()) == 0;
  }
  ~UdpMatch() {
    rnet_destroy(host.s);
    rnet_destroy(guest.s);
  }
  bool play(uint32_t frames) { return play_turns(&clock, &host, &guest, frames, 5000) > 0; }
};

TEST(Udp, SpoofedPacketsFromAThirdSocketChangeNothing) {
  UdpMatch m;
  ASSERT_TRUE(m.open());
  ASSERT_TRUE(m.play(20));
  const uint32_t id = rnet_session_id(m.host.s);
  ASSERT_EQ(rnet_session_id(m.guest.s), id);

  // A stranger who knows the session id and both ports forges the match's
  // packets: inputs, a conflicting hash, a goodbye and a transfer.
  const int spoof = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(spoof, 0);
  auto send_to = [&](uint16_t port, const uint8_t *b, int n) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(spoof, b, (size_t)n, 0, (sockaddr *)&to, sizeof to);
  };
  rnet_xfer_allow(m.guest.s, 1, 1u << 20);  // even a guest that expects a blob
  const uint32_t f = rnet_current_frame(m.host.s);
  uint8_t buf[RNET_MAX_PACKET];
  for (uint16_t port : {m.host_port, m.guest_port}) {
    const uint8_t from_slot = port == m.host_port ? 1 : 0;
    RnetInput recs[5] = {};
    for (int i = 0; i < 5; i++) {
      recs[i].frame = f + (uint32_t)i;
      recs[i].length = 4;
      recs[i].data[0] = 0xEE;
    }
    send_to(port, buf, rnet_build_input(buf, sizeof buf, RNET_MAGIC, id, from_slot, 0, f + 100, recs, 5));
    for (uint32_t k = 0; k < 8; k++)
      send_to(port, buf, rnet_build_hash(buf, sizeof buf, RNET_MAGIC, id, from_slot, 0, f + k, 0x12345678));
    send_to(port, buf, rnet_build_bye(buf, sizeof buf, RNET_MAGIC, id, from_slot));
    send_to(port, buf, rnet_build_xfer_begin(buf, sizeof buf, RNET_MAGIC, id, 0, 2, 0, 99, 64, 0));
    const uint8_t junk[64] = {1, 2, 3};
    send_to(port, buf, rnet_build_xfer_chunk(buf, sizeof buf, RNET_MAGIC, id, 0, 99, 0, junk, 64));
  }
  close(spoof);

  ASSERT_TRUE(m.play(f + 60));
  for (Player *p : {&m.host, &m.guest}) {
    EXPECT_EQ(p->s->peer_gone, 0u);
    EXPECT_EQ(p->s->desync, 0u);
    EXPECT_EQ(p->s->xfer.active, 0u);
    EXPECT_EQ(rnet_failure(p->s), 0u);
  }
  for (uint32_t k = 0; k < f + 60; k++) {
    ASSERT_EQ(m.host.delivered[k], m.guest.delivered[k]) << k;
    EXPECT_EQ(m.host.delivered[k][1], k < 2 ? 0 : pattern(1, k - 2)) << k;
  }
}

// ---- A flood from a third socket -----------------------------------------------------

// Each end of the direct link owns a real socket; what its session sends may
// be lost on the way out (the fault-injecting link's loss rate).
struct LossyEnd {
  RnetTransport udp;
  FaultLink *link;
};

int lossy_send(void *ctx, const uint8_t *data, size_t length) {
  LossyEnd *e = (LossyEnd *)ctx;
  if (e->link->chance(e->link->faults.drop_pct)) return (int)length;
  return rnet_udp_send(&e->udp, data, length);
}
int lossy_recv(void *ctx, uint8_t *buffer, size_t capacity) {
  return rnet_udp_recv(&((LossyEnd *)ctx)->udp, buffer, capacity);
}

struct LossyMatch {
  FaultLink link;
  Player host, guest;
  LossyEnd end[2];
  uint16_t port[2] = {0, 0};
  bool open() {
    link.faults.drop_pct = 5;
    port[0] = loopback_free_udp_port();
    port[1] = loopback_free_udp_port(port[0]);
    for (int i = 0; i < 2; i++) {
      rnet_transport_init(&end[i].udp);
      end[i].link = &link;
      if (rnet_udp_open(&end[i].udp, loopback(port[i]).c_str(), loopback(port[1 - i]).c_str()) != 0) return false;
    }
    return make_session(&host, &link, 0, 2, 0) && make_session(&guest, &link, 1, 2, 0) &&
           rnet_open_hooks(host.s, lossy_send, lossy_recv, &end[0]) == 0 &&
           rnet_open_hooks(guest.s, lossy_send, lossy_recv, &end[1]) == 0;
  }
  ~LossyMatch() {
    rnet_destroy(host.s);
    rnet_destroy(guest.s);
    for (LossyEnd &e : end) rnet_transport_close(&e.udp);
  }
  int play(uint32_t frames, int max_turns, const std::function<void()> &each_turn) {
    return play_turns(&link, &host, &guest, frames, max_turns, each_turn);
  }
};

// A third socket floods both players with datagrams longer than any packet,
// up to the largest a datagram can be (and a few short ones): the kernel
// drops them before they take room in the players' queues (each socket is
// tied to its peer), and the match goes on at nearly its undisturbed pace,
// with the same inputs on both sides.
TEST(Udp, FloodFromAThirdSocketDoesNotStallTheMatch) {
  const uint32_t kFrames = 300;
  struct Run {
    int turns;
    double seconds;
    uint32_t frames;  // reached by both
  };
  auto run = [&](bool flood) -> Run {
    LossyMatch m;
    EXPECT_TRUE(m.open());
    const int flooder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(flooder, 0);
    std::vector<uint8_t> big(65000, 0xA5), mid(1201, 0xA6), small(40, 0x5A);
    auto send_to = [&](uint16_t port, const std::vector<uint8_t> &bytes) {
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(port);
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      sendto(flooder, bytes.data(), bytes.size(), 0, (sockaddr *)&to, sizeof to);
    };
    const auto start = std::chrono::steady_clock::now();
    const int turns = m.play(kFrames, 20000, [&] {
      if (!flood) return;
      for (uint16_t port : m.port) {
        for (int k = 0; k < 16; k++) send_to(port, big);
        for (int k = 0; k < 4; k++) send_to(port, mid);
        for (int k = 0; k < 4; k++) send_to(port, small);
      }
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(flooder);
    if (turns > 0) {
      for (uint32_t k = 0; k < kFrames; k++) EXPECT_EQ(m.host.delivered[k], m.guest.delivered[k]) << k;
      EXPECT_EQ(rnet_failure(m.host.s), 0u);
      EXPECT_EQ(rnet_failure(m.guest.s), 0u);
    }
    // Nothing of the flood reached the players' reads.
    EXPECT_EQ(m.end[0].udp.dropped + m.end[1].udp.dropped, 0u);
    return {turns, seconds, std::min(rnet_current_frame(m.host.s), rnet_current_frame(m.guest.s))};
  };
  const Run quiet = run(false), flooded = run(true);
  printf("[flood] %u frames: %d turns (%.2f s) undisturbed; under the flood %d turns (%.2f s), %u frames run\n",
         kFrames, quiet.turns, quiet.seconds, flooded.turns, flooded.seconds, flooded.frames);
  ASSERT_GT(quiet.turns, 0);
  ASSERT_GT(flooded.turns, 0) << "the flood stalled the match";
  EXPECT_LE(flooded.turns, 2 * quiet.turns + 50);
}

// ---- A host that learns its guest ---------------------------------------------------------

// A link opened without a peer hands up datagrams from anyone, sends nothing,
// and learns the sender it is told to learn, once.
TEST(Udp, LinkWithoutAPeerLearnsOneSenderForGood) {
  RnetTransport t;
  rnet_transport_init(&t);
  const uint16_t port = loopback_free_udp_port();
  ASSERT_EQ(rnet_udp_open(&t, loopback(port).c_str(), ""), 0);
  EXPECT_EQ(rnet_udp_learning(&t), 1);
  const uint8_t hello[4] = {1, 2, 3, 4};
  EXPECT_EQ(rnet_udp_send(&t, hello, sizeof hello), -1);
  EXPECT_EQ(rnet_udp_learn_peer(&t), 0);  // nobody sent anything yet

  int a = socket(AF_INET, SOCK_DGRAM, 0), b = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto recv_one = [&](uint8_t *buf) {
    for (int i = 0; i < 200; i++) {
      const int n = rnet_udp_recv(&t, buf, RNET_MAX_PACKET);
      if (n != 0) return n;
      usleep(1000);
    }
    return 0;
  };
  uint8_t buf[RNET_MAX_PACKET];
  ASSERT_EQ(sendto(a, "A", 1, 0, (sockaddr *)&to, sizeof to), 1);
  ASSERT_EQ(recv_one(buf), 1);
  ASSERT_EQ(sendto(b, "BB", 2, 0, (sockaddr *)&to, sizeof to), 2);
  ASSERT_EQ(recv_one(buf), 2);
  EXPECT_EQ(rnet_udp_learn_peer(&t), 1);  // the sender of "BB"
  EXPECT_EQ(rnet_udp_learning(&t), 0);
  EXPECT_EQ(rnet_udp_learn_peer(&t), 0);
  // From now on only b is heard, and b is whom it sends to; what a sends
  // is dropped by the kernel, never read.
  const uint64_t dropped = t.dropped;
  ASSERT_EQ(sendto(a, "AAA", 3, 0, (sockaddr *)&to, sizeof to), 3);
  ASSERT_EQ(sendto(b, "BBBB", 4, 0, (sockaddr *)&to, sizeof to), 4);
  EXPECT_EQ(recv_one(buf), 4);
  EXPECT_EQ(t.dropped, dropped);
  EXPECT_EQ(rnet_udp_learn_peer(&t), 0);
  EXPECT_EQ(rnet_udp_send(&t, hello, sizeof hello), 4);
  usleep(20000);
  EXPECT_EQ(recv(b, buf, sizeof buf, MSG_DONTWAIT), 4);
  EXPECT_EQ(recv(a, buf, sizeof buf, MSG_DONTWAIT), -1);
  close(a);
  close(b);
  rnet_transport_close(&t);
}

// A peer that sent its last datagrams and closed its socket: every datagram
// sent to it after that comes back as a refusal, which the socket reports
// on the next read ahead of what is queued. A side that sends and reads by
// turns still reads what the peer sent before it left, however many
// refusals come first.
TEST(Udp, WhatAPeerSentBeforeItLeftIsReadPastTheRefusals) {
  const struct {
    const char *name;
    int sends_before;  // datagrams sent to the closed port before reading starts
  } cases[] = {{"read at once", 0}, {"one refusal waiting", 1}, {"three refusals waiting", 3}};
  for (const auto &c : cases) {
    RnetTransport a, b;
    rnet_transport_init(&a);
    rnet_transport_init(&b);
    const uint16_t pa = loopback_free_udp_port(), pb = loopback_free_udp_port(pa);
    ASSERT_EQ(rnet_udp_open(&a, loopback(pa).c_str(), loopback(pb).c_str()), 0) << c.name;
    ASSERT_EQ(rnet_udp_open(&b, loopback(pb).c_str(), loopback(pa).c_str()), 0) << c.name;
    const uint8_t bye[3] = {'B', 'Y', 'E'}, ping[4] = {1, 2, 3, 4};
    for (int i = 0; i < 3; i++) ASSERT_EQ(rnet_udp_send(&b, bye, sizeof bye), 3) << c.name;
    rnet_transport_close(&b);
    for (int i = 0; i < c.sends_before; i++) rnet_udp_send(&a, ping, sizeof ping);
    // By turns, as the frame loop does: a send (refused), then a read.
    uint8_t buf[RNET_MAX_PACKET] = {};
    int got = 0, turns = 0;
    for (; turns < 200 && got == 0; turns++) {
      rnet_udp_send(&a, ping, sizeof ping);
      usleep(1000);
      got = rnet_udp_recv(&a, buf, sizeof buf);
    }
    EXPECT_EQ(got, 3) << c.name << " (" << turns << " turns)";
    EXPECT_EQ(memcmp(buf, bye, sizeof bye), 0) << c.name;
    rnet_transport_close(&a);
  }
}

// A side that leaves while its peer is stopped (reads nothing): its wait of
// 2 s for the peer's last frames, turned every millisecond as the program
// turns it, and then its goodbye go into the peer's receive buffer, which
// holds a few hundred datagrams. The goodbye finds room there: the peer,
// going on, hears it. The number of datagrams the peer read is printed as a
// figure.
TEST(Udp, AGoodbyeSentWhileThePeerIsStoppedIsHeardWhenItGoesOn) {
  UdpMatch m;
  ASSERT_TRUE(m.open());
  ASSERT_TRUE(m.play(30));
  const uint32_t before = m.guest.s->pkts_rx;
  for (int t = 0; t < 2000; t++) {
    m.clock.now++;
    if (rnet_finish_step(m.host.s)) break;
  }
  ASSERT_EQ(rnet_send_bye(m.host.s), 0);
  // Loopback: what sendto took is in the guest's buffer (or dropped) already.
  for (int t = 0; t < 1000 && !m.guest.s->peer_gone; t++) {
    m.clock.now++;
    rnet_update(m.guest.s);
  }
  std::printf("[ figure ] the stopped peer's buffer held %u datagrams\n", m.guest.s->pkts_rx - before);
  EXPECT_EQ(m.guest.s->peer_gone, 1u) << "read " << m.guest.s->pkts_rx - before << " datagrams";
}

// A side stopped (it reads and sends nothing) at frame 300 of a match over
// loopback sockets, `lead` ms (10 ms to 10 s) before the other leaves as the
// program does
// (its wait of up to 2 s for the stopped side's last frames, its goodbye,
// its socket closed), and going on `after` ms after that; at delays 2 and
// 20, the guest or the host stopped. Everything the leaving side sent in
// that time waits in the stopped side's receive buffer, which holds a few
// hundred datagrams: the goodbye still finds room there behind it, so the
// stopped side, going on, ends with "The other player left the match."
// within 100 ms (turns 1 ms apart), never 15 s on with "Lost the connection
// to the other player.". The most datagrams a stopped side read, and its
// longest time to the line, are printed as figures.
TEST(Udp, AGoodbyeSentWhileThePeerIsStalledIsHeardAfterAStallOfAnyLength) {
  uint32_t most_read = 0;
  int slowest = 0;
  for (const uint8_t delay : {2, 20}) {
    for (const int stopped : {1, 0}) {
      for (const int lead : {10, 500, 3000, 10000}) {
        for (const int after : {3000, 10000}) {
          const std::string row = std::string(stopped ? "guest" : "host") + " stopped " + std::to_string(lead) +
                                  " ms before the other leaves, going on " + std::to_string(after) +
                                  " ms after, delay " + std::to_string(delay);
          SCOPED_TRACE(row);
          UdpMatch m;
          m.delay = delay;
          ASSERT_TRUE(m.open());
          ASSERT_TRUE(m.play(300));
          Player &still = stopped ? m.guest : m.host;
          Player &leaver = stopped ? m.host : m.guest;
          const uint32_t read_before = still.s->pkts_rx;
          for (int t = 0; t < lead; t++) {
            m.clock.now++;
            turn(&leaver);
          }
          ASSERT_EQ(rnet_failure(leaver.s), 0u);
          for (int t = 0; t < 2000; t++) {
            m.clock.now++;
            if (rnet_finish_step(leaver.s)) break;
          }
          ASSERT_EQ(rnet_send_bye(leaver.s), 0);
          rnet_destroy(leaver.s);
          leaver.s = nullptr;
          m.clock.now += (uint64_t)after;
          int turns = 0;
          for (; turns < 1000 && !rnet_failure(still.s); turns++) {
            m.clock.now++;
            turn(&still);
          }
          EXPECT_STREQ(rnet_failure_text(rnet_failure(still.s)), "The other player left the match.")
              << "after " << turns << " ms, " << still.s->pkts_rx - read_before << " datagrams read";
          EXPECT_LE(turns, 100);
          most_read = std::max(most_read, still.s->pkts_rx - read_before);
          slowest = std::max(slowest, turns);
        }
      }
    }
  }
  std::printf("[ figure ] a stopped side read at most %u datagrams, and ended at most %d ms after going on\n",
              most_read, slowest);
  RecordProperty("stopped_side_most_datagrams", (int)most_read);
  RecordProperty("stopped_side_slowest_ms", slowest);
}

// A host started without the guest's address learns it from the guest's
// first HELLO and plays; packets that are not that handshake teach it
// nothing before, and nothing a third socket sends is heard after.
TEST(Udp, HostWithoutAPeerLearnsItsGuestFromTheHandshakeOnly) {
  FaultLink clock;
  Player host, guest;
  const uint16_t host_port = loopback_free_udp_port(), guest_port = loopback_free_udp_port(host_port);
  ASSERT_TRUE(make_session(&host, &clock, 0, 2, 0));
  ASSERT_TRUE(make_session(&guest, &clock, 1, 2, 0));
  ASSERT_EQ(rnet_open_udp(host.s, loopback(host_port).c_str(), ""), 0);
  const uint32_t id = rnet_session_id(host.s);

  const int stranger = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(stranger, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(host_port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto send_host = [&](const uint8_t *b, int n) { sendto(stranger, b, (size_t)n, 0, (sockaddr *)&to, sizeof to); };
  uint8_t buf[RNET_MAX_PACKET];
  RnetInput rec[1] = {};
  rec[0].length = 4;
  // Before the guest: noise, and packets of the match that are not its
  // handshake, or a handshake of another match, or of the host's own slot.
  const uint8_t noise[3] = {9, 9, 9};
  send_host(noise, 3);
  send_host(buf, rnet_build_input(buf, sizeof buf, RNET_MAGIC, id, 1, 0, 5, rec, 1));
  send_host(buf, rnet_build_ready(buf, sizeof buf, RNET_MAGIC, id, 1));
  send_host(buf, rnet_build_bye(buf, sizeof buf, RNET_MAGIC, id, 1));
  send_host(buf, rnet_build_hello(buf, sizeof buf, RNET_MAGIC, id, 0, 2, 2));
  send_host(buf, rnet_build_hello(buf, sizeof buf, RNET_MAGIC, id, 1, 3, 2));
  send_host(buf, rnet_build_hello(buf, sizeof buf, RNET_MAGIC, id ^ 1, 1, 2, 2));
  for (int i = 0; i < 30; i++) {
    clock.now++;
    turn(&host);
    usleep(500);
  }
  EXPECT_EQ(rnet_udp_learning(&host.s->transport), 1);
  EXPECT_EQ(host.s->peer_gone, 0u);
  EXPECT_EQ(host.s->pkts_rx, 0u);
  EXPECT_EQ(recv(stranger, buf, sizeof buf, MSG_DONTWAIT), -1) << "the host answered a stranger";

  // The guest knows the host's address (not its id) and greets it.
  ASSERT_EQ(rnet_open_udp(guest.s, loopback(guest_port).c_str(), loopback(host_port).c_str()), 0);
  auto play = [&](uint32_t frames) { return play_turns(&clock, &host, &guest, frames, 5000) > 0; };
  ASSERT_TRUE(play(20));
  EXPECT_EQ(rnet_session_id(guest.s), id);
  EXPECT_EQ(ntohs(host.s->transport.peer.sin_port), guest_port);

  // Now the stranger greets too, and sends the match's packets: it is not
  // heard, the guest stays the peer, and the match goes on unchanged.
  const uint32_t f = rnet_current_frame(host.s);
  send_host(buf, rnet_build_hello(buf, sizeof buf, RNET_MAGIC, id, 1, 2, 2));
  send_host(buf, rnet_build_bye(buf, sizeof buf, RNET_MAGIC, id, 1));
  for (uint32_t k = 0; k < 8; k++)
    send_host(buf, rnet_build_hash(buf, sizeof buf, RNET_MAGIC, id, 1, 0, f + k, 0x12345678));
  ASSERT_TRUE(play(f + 60));
  EXPECT_EQ(ntohs(host.s->transport.peer.sin_port), guest_port);
  EXPECT_EQ(host.s->peer_gone, 0u);
  EXPECT_EQ(host.s->desync, 0u);
  for (uint32_t k = 0; k < f + 60; k++) ASSERT_EQ(host.delivered[k], guest.delivered[k]) << k;
  close(stranger);
  rnet_destroy(host.s);
  rnet_destroy(guest.s);
}

TEST(Udp, AddressTextsAndPortSharing) {
  char host[128];
  uint16_t port = 0;
  EXPECT_EQ(rnet_parse_host_port(":7000", host, sizeof host, &port), 0);
  EXPECT_STREQ(host, "0.0.0.0");
  EXPECT_EQ(port, 7000);
  EXPECT_EQ(rnet_parse_host_port("7000", host, sizeof host, &port), -1);
  EXPECT_EQ(rnet_parse_host_port(":70000", host, sizeof host, &port), -1);
  EXPECT_EQ(rnet_parse_host_port(":7a", host, sizeof host, &port), -1);
  EXPECT_EQ(rnet_parse_host_port("host:", host, sizeof host, &port), -1);

  RnetTransport t, u;
  rnet_transport_init(&t);
  rnet_transport_init(&u);
  const std::string bind = loopback(loopback_free_udp_port());
  // A peer's port must not be 0.
  EXPECT_EQ(rnet_udp_open(&t, bind.c_str(), "127.0.0.1:0"), -1);
  EXPECT_EQ(t.mode, (uint32_t)RNET_TRANSPORT_NONE);
  EXPECT_EQ(rnet_udp_open(&t, bind.c_str(), "nowhere"), -1);
  ASSERT_EQ(rnet_udp_open(&t, bind.c_str(), "127.0.0.1:9"), 0);
  // The port is not shared with a second program.
  EXPECT_EQ(rnet_udp_open(&u, bind.c_str(), "127.0.0.1:9"), -1);
  rnet_transport_close(&t);
}

TEST(Udp, InterfacesAreRankedAndDeduplicated) {
  auto ip = [](unsigned a, unsigned b, unsigned c, unsigned d) { return a << 24 | b << 16 | c << 8 | d; };
  const uint32_t addrs[] = {ip(127, 0, 0, 1),  ip(169, 254, 1, 1), ip(203, 0, 113, 7),
                            ip(100, 64, 3, 2), ip(10, 0, 0, 5),    ip(192, 168, 1, 20),
                            ip(0, 1, 2, 3),    ip(239, 1, 1, 1),   ip(10, 0, 0, 5)};
  const char *names[] = {"lo", "ll", "pub", "cg", "b-eth", "wifi", "zero", "mc", "a-eth"};
  RnetInterface out[8];
  ASSERT_EQ(rnet_rank_interfaces(addrs, names, 9, ip(192, 168, 1, 20), out, 8), 6);
  const char *order[] = {"192.168.1.20", "10.0.0.5", "100.64.3.2", "203.0.113.7", "169.254.1.1", "127.0.0.1"};
  for (int i = 0; i < 6; i++) EXPECT_STREQ(out[i].address, order[i]) << i;
  EXPECT_STREQ(out[1].name, "a-eth");
  EXPECT_EQ(rnet_rank_interfaces(addrs, names, 9, 0, out, 2), 6);
  EXPECT_GE(rnet_local_interfaces(out, 8), 0);
}

}  // namespace
