// The lockstep state transfer: the host's blob reaches the guest intact over
// a lossy link; chunks that would mark the wrong bytes held are refused; a
// transfer the guest did not ask for is ignored; and one that can never
// complete ends with an error instead of holding both games for ever.
#include <gtest/gtest.h>

#include <vector>

#include "tests/netplay/fault_link.h"

namespace {

struct XferMatch {
  FaultLink link;
  Player host, guest;
  XferMatch() {
    EXPECT_TRUE(make_player(&host, &link, 0, 2, 0));
    EXPECT_TRUE(make_player(&guest, &link, 1, 2, 0));
    rnet_xfer_allow(guest.s, 1, 1u << 20);
    for (int i = 0; i < 1000 && !(rnet_is_running(host.s) && rnet_is_running(guest.s)); i++) step();
  }
  ~XferMatch() {
    rnet_destroy(host.s);
    rnet_destroy(guest.s);
  }
  void step() {
    link.now++;
    rnet_update(host.s);
    rnet_update(guest.s);
  }
  // Steps until both sides hold a complete result (or the failure shows).
  bool run_until_done(int limit_ms) {
    for (int i = 0; i < limit_ms; i++) {
      step();
      if (rnet_xfer_result(host.s, nullptr, nullptr, nullptr, nullptr) &&
          rnet_xfer_result(guest.s, nullptr, nullptr, nullptr, nullptr))
        return true;
      if (rnet_failure(host.s) || rnet_failure(guest.s)) return false;
    }
    return false;
  }
};

std::vector<uint8_t> blob(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; i++) b[i] = (uint8_t)(i * 131 + 7);
  return b;
}

void expect_received(RnetSession *s, const std::vector<uint8_t> &want) {
  uint8_t op = 0, value = 0;
  const uint8_t *bytes = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(rnet_xfer_result(s, &op, &value, &bytes, &size), 1);
  EXPECT_EQ(op, 2);
  EXPECT_EQ(value, 9);
  ASSERT_EQ(size, want.size());
  EXPECT_EQ(memcmp(bytes, want.data(), size), 0);
}

TEST(Transfer, BlobArrivesWholeOverALossyReorderingLink) {
  XferMatch m;
  ASSERT_TRUE(rnet_is_running(m.guest.s));
  m.link.faults = {20, 10, 5, 3, 20};
  const std::vector<uint8_t> b = blob(100000);
  ASSERT_EQ(rnet_state_begin(m.host.s, 2, 9, b.data(), (uint32_t)b.size()), 0);
  ASSERT_TRUE(m.run_until_done(20000));
  expect_received(m.guest.s, b);
  // While it ran, neither side admitted a frame.
  EXPECT_EQ(rnet_try_advance(m.guest.s, rnet_current_frame(m.guest.s)), 0);
  EXPECT_EQ(m.guest.s->stall, (uint32_t)RNET_STALL_STATE_XFER);
  rnet_xfer_finish(m.host.s, 0);
  rnet_xfer_finish(m.guest.s, 0);
  EXPECT_EQ(rnet_xfer_busy(m.guest.s), 0);
}

TEST(Transfer, ChunksLostBeforeTheFirstAcknowledgementAreSentAgainFromZero) {
  XferMatch m;
  int dropped = 0;
  m.link.filter = [&](int side, std::vector<uint8_t> &b) {
    if (side == 0 && b[4] == RNET_XFER_CHUNK && m.link.now < 1300) {
      dropped++;
      return false;
    }
    return true;
  };
  const std::vector<uint8_t> b = blob(2241);
  ASSERT_EQ(rnet_state_begin(m.host.s, 2, 9, b.data(), (uint32_t)b.size()), 0);
  ASSERT_TRUE(m.run_until_done(5000));
  EXPECT_GT(dropped, 0);
  expect_received(m.guest.s, b);
}

// Hands the guest one chunk as if it came off the wire.
void chunk(RnetSession *s, uint32_t id, uint32_t offset, uint16_t length) {
  RnetMessage m{};
  m.type = RNET_XFER_CHUNK;
  m.slot = 0;
  m.transfer_id = id;
  m.chunk_offset = offset;
  m.chunk_length = length;
  memset(m.chunk, 0xAB, length);
  rnet_xfer_on_chunk(s, &m);
}

TEST(Transfer, ReceiverCountsOnlyWholeAlignedChunksInOrder) {
  XferMatch m;
  m.link.filter = [](int side, std::vector<uint8_t> &b) { return !(side == 0 && b[4] == RNET_XFER_CHUNK); };
  std::vector<uint8_t> b(2241, 0xAB);
  ASSERT_EQ(rnet_state_begin(m.host.s, 2, 9, b.data(), (uint32_t)b.size()), 0);
  for (int i = 0; i < 5; i++) m.step();
  RnetXfer &x = m.guest.s->xfer;
  ASSERT_EQ(x.active, 1u);
  const uint32_t id = x.id;
  chunk(m.guest.s, id, 1120, 1120);  // the second before the first
  EXPECT_EQ(x.received, 0u);
  chunk(m.guest.s, id, 560, 1120);  // unaligned: refused
  chunk(m.guest.s, id, 0, 560);     // too short for its place: refused
  chunk(m.guest.s, id, 2240, 2);    // runs past the end: refused
  EXPECT_EQ(x.received, 0u);
  EXPECT_EQ(x.map[0] & 1, 0);
  chunk(m.guest.s, id, 0, 1120);
  EXPECT_EQ(x.received, 2240u);
  chunk(m.guest.s, id, 2240, 1);
  EXPECT_EQ(x.received, 2241u);
  EXPECT_EQ(x.complete, 1u);
}

TEST(Transfer, OnlyTheHostSendsAndOnlyWhenTheGuestExpectsIt) {
  XferMatch m;
  const std::vector<uint8_t> b = blob(5000);
  EXPECT_EQ(rnet_state_begin(m.guest.s, 2, 0, b.data(), 5000), -1);  // the guest never sends
  EXPECT_EQ(rnet_state_begin(m.host.s, 5, 0, b.data(), 5000), -1);   // op above 4
  EXPECT_EQ(rnet_state_begin(m.host.s, 2, 0, b.data(), RNET_XFER_MAX + 1), -1);

  // A guest that expects nothing ignores an XFER_BEGIN, and so does the host.
  rnet_xfer_allow(m.guest.s, 0, 0);
  ASSERT_EQ(rnet_state_begin(m.host.s, 2, 0, b.data(), 5000), 0);
  EXPECT_EQ(rnet_state_begin(m.host.s, 2, 0, b.data(), 5000), -1);  // one at a time
  for (int i = 0; i < 50; i++) m.step();
  EXPECT_EQ(m.guest.s->xfer.active, 0u);
  RnetMessage begin{};
  begin.type = RNET_XFER_BEGIN;
  begin.slot = 1;
  begin.transfer_id = 77;
  begin.size = 10;
  rnet_xfer_on_begin(m.host.s, &begin);
  EXPECT_EQ(m.host.s->xfer.id, 1u);

  // Allowed, but above the size cap: ignored too.
  rnet_xfer_allow(m.guest.s, 1, 4096);
  for (int i = 0; i < 50; i++) m.step();
  EXPECT_EQ(m.guest.s->xfer.active, 0u);
}

TEST(Transfer, HolesAndABadDigestEndWithAnErrorNotAHang) {
  XferMatch m;
  rnet_set_timeouts(m.host.s, 60000, 15000, 3000);
  rnet_set_timeouts(m.guest.s, 60000, 15000, 3000);
  // The announced digest is wrong, and the third chunk never arrives.
  m.link.filter = [](int side, std::vector<uint8_t> &b) {
    if (side != 0) return true;
    if (b[4] == RNET_XFER_BEGIN) {
      b[22] ^= 0x55;
      const uint32_t sum = fnv1a32(b.data(), b.size() - 4);
      for (int i = 0; i < 4; i++) b[b.size() - 4 + i] = (uint8_t)(sum >> (8 * i));
    }
    if (b[4] == RNET_XFER_CHUNK && b[18] == (uint8_t)2240 && b[19] == (uint8_t)(2240 >> 8)) return false;
    return true;
  };
  const std::vector<uint8_t> b = blob(5000);
  ASSERT_EQ(rnet_state_begin(m.host.s, 2, 9, b.data(), 5000), 0);
  EXPECT_FALSE(m.run_until_done(5000));
  for (int i = 0; i < 50; i++) m.step();  // the guest started its clock a little later
  // Each side names its own part: the sender's data did not reach the
  // other side, the receiver's did not arrive.
  EXPECT_EQ(rnet_failure(m.host.s), (uint32_t)RNET_FAIL_TRANSFER_SENT);
  EXPECT_EQ(rnet_failure(m.guest.s), (uint32_t)RNET_FAIL_TRANSFER);
  EXPECT_STREQ(rnet_failure_text(rnet_failure(m.host.s)), "This side's save data did not reach the guest.");
  EXPECT_STREQ(rnet_failure_text(rnet_failure(m.guest.s)), "The save data of the host did not arrive.");
  EXPECT_EQ(m.guest.s->xfer.complete, 0u);

  // With every chunk but a bad digest the guest starts over (map cleared)
  // and never acknowledges the whole blob.
  m.link.filter = nullptr;
  RnetXfer &x = m.guest.s->xfer;
  x.received = 0;
  memset(x.map, 0, sizeof x.map);
  const uint32_t id = x.id;
  x.digest ^= 1;
  for (uint32_t off = 0; off < 5000; off += 1120)
    chunk(m.guest.s, id, off, (uint16_t)std::min<uint32_t>(1120, 5000 - off));
  EXPECT_EQ(x.complete, 0u);
  EXPECT_EQ(x.received, 0u);
  EXPECT_EQ(x.map[0], 0);
  EXPECT_LT(m.host.s->xfer.acknowledged, 5000u);
}

TEST(Transfer, FinishWithResetStartsBothSidesAtFrameZeroInTheNextEpoch) {
  XferMatch m;
  for (int i = 0; i < 200; i++) {
    m.link.now++;
    turn(&m.host);
    turn(&m.guest);
  }
  ASSERT_GT(rnet_current_frame(m.host.s), 10u);
  const std::vector<uint8_t> b = blob(3000);
  ASSERT_EQ(rnet_state_begin(m.host.s, 2, 9, b.data(), 3000), 0);
  ASSERT_TRUE(m.run_until_done(3000));
  const uint32_t guest_frame = rnet_current_frame(m.guest.s);
  rnet_xfer_finish(m.guest.s, 0);
  EXPECT_EQ(rnet_current_frame(m.guest.s), guest_frame);
  rnet_xfer_finish(m.host.s, 1);
  EXPECT_EQ(rnet_current_frame(m.host.s), 0u);
  EXPECT_EQ(m.host.s->epoch, 1);
  EXPECT_EQ(m.host.s->resync, 1u);
}

}  // namespace
