// The direct link over real loopback sockets: two sessions play, a third
// socket that forges valid packets of the match changes nothing, and the
// address texts and the port sharing rules hold.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "tests/netplay/fault_link.h"
#include "tests/support/udp_ports.h"

namespace {

std::string loopback(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

struct UdpMatch {
  FaultLink clock;  // only its clock is used
  Player host, guest;
  uint16_t host_port = 0, guest_port = 0;
  bool open() {
    host_port = loopback_free_udp_port();
    guest_port = loopback_free_udp_port(host_port);
    if (!make_session(&host, &clock, 0, 2, 0) || !make_session(&guest, &clock, 1, 2, 0)) return false;
    return rnet_open_udp(host.s, loopback(host_port).c_str(), loopback(guest_port).c_str()) == 0 &&
           rnet_open_udp(guest.s, loopback(guest_port).c_str(), loopback(host_port).c_str()) == 0;
  }
  ~UdpMatch() {
    rnet_destroy(host.s);
    rnet_destroy(guest.s);
  }
  // Turns 1 ms apart (virtual and real) until both ran `frames` frames.
  bool play(uint32_t frames) {
    for (int i = 0; i < 5000; i++) {
      clock.now++;
      turn(&host);
      turn(&guest);
      if (rnet_current_frame(host.s) >= frames && rnet_current_frame(guest.s) >= frames) return true;
      usleep(200);
    }
    return false;
  }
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
  // A peer is required and its port must not be 0.
  EXPECT_EQ(rnet_udp_open(&t, bind.c_str(), "127.0.0.1:0"), -1);
  EXPECT_EQ(t.mode, (uint32_t)RNET_TRANSPORT_NONE);
  EXPECT_EQ(rnet_udp_open(&t, bind.c_str(), ""), -1);
  ASSERT_EQ(rnet_udp_open(&t, bind.c_str(), "127.0.0.1:9"), 0);
  // The port is not shared with a second program.
  EXPECT_EQ(rnet_udp_open(&u, bind.c_str(), "127.0.0.1:9"), -1);
  rnet_transport_close(&t);
}

TEST(Udp, InterfacesAreRankedAndDeduplicated) {
  auto ip = [](unsigned a, unsigned b, unsigned c, unsigned d) { return a << 24 | b << 16 | c << 8 | d; };
  const uint32_t addrs[] = {ip(127, 0, 0, 1),  ip(169, 254, 1, 1), ip(203, 0, 113, 7), ip(100, 64, 3, 2),
                            ip(10, 0, 0, 5),   ip(192, 168, 1, 20), ip(0, 1, 2, 3),    ip(239, 1, 1, 1),
                            ip(10, 0, 0, 5)};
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
