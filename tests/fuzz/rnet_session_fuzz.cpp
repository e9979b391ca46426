// Fuzz target for the lockstep session behind the packet reader. What a
// peer (or anyone who learns the session id) sends reaches the session's
// handshake, input, hash and transfer code in any order, so no sequence of
// datagrams may crash a session, make it read or write outside its rings and
// transfer buffer, or move its frame backwards (but for the caller's reset
// after a transfer, which starts a new epoch at frame 0).
//
// Two real sessions, a host (slot 0) and a guest (slot 1), talk over an
// in-memory link (the session's hook transport) on one virtual
// millisecond clock. The input is a script; each step's first byte picks an
// action (bits 0-2) and a side (bit 3) and the bytes after it are its
// arguments:
//   0 turn both sessions after 0-63 ms (bit 4: the guest first)
//   1 a raw datagram of up to 255 bytes to the side
//   2 a packet of this match, built with the side's own id, to the side:
//     a hello, ready, start, inputs, hash, goodbye or transfer begin, chunk
//     or acknowledgement with fields from the input
//   3 the link drops, repeats or delivers out of order the next datagram
//   4 the host starts a transfer of up to 16 KiB (the guest allows one)
//   5 each side takes a finished transfer, reads its statistics and delay
//   6 the side says goodbye
//   7 the clock jumps by up to 65 s (the time-outs)
// The first byte of the whole input sets the delay (bits 4-7), whether the
// guest adopts the host's id (bit 0) and whether it takes a transfer from
// the start (bit 1; bit 2: of any size).
//
// Bit 3 of that byte opens the host instead as a host that waits for a
// guest whose address it does not know: a UDP link without a peer (a
// loopback socket of its own), which learns its peer from the first HELLO
// it may learn from (learnable_hello in the session's receive, then
// rnet_udp_learn_peer). The socket's datagram calls (sendto, recvfrom,
// connect) are wrapped at link time (rnet_session_fuzz.libs) onto the same
// in-memory link, where each datagram towards the host carries its sender:
// the guest, or a third party at another address; nothing reaches the
// network. The next byte then says whether the host draws its own id (bit
// 0), and the steps gain:
//   1, 2 towards the host, bit 4: sent by the third party; 1, bit 5: in
//        place of a datagram, the note of a refused one (ECONNREFUSED)
//   6    bit 4: instead of a goodbye, the side waits for the host's battery
//        RAM (bit 5) or stops waiting (rnet_await_host_state)
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "net/lockstep/rnet_session.h"

namespace {

constexpr uint32_t kHostId = 0x5EED1234u;
constexpr size_t kPipeMax = 256;  // datagrams held towards one side
// The senders a host on a UDP link sees (loopback addresses and ports).
constexpr uint32_t kGuestAddress = 0x7F000002u, kStrangerAddress = 0x7F000003u;
constexpr uint16_t kGuestPort = 40001, kStrangerPort = 40002;

enum Sender : uint8_t { kFromHost, kFromGuest, kFromStranger, kRefusalNote };

struct Datagram {
  std::vector<uint8_t> bytes;
  Sender from;
};

struct Link {
  uint64_t now = 1000;
  std::deque<Datagram> pipe[2];  // towards side i
  int host_socket = -1;          // the host's UDP socket, when it has one
  uint32_t to_stranger = 0;      // datagrams the host sent the third party
};

struct End {
  Link *link;
  int side;
  uint32_t last_frame;
};

Link *g_link;

// A datagram a side sends: the oldest one held is lost when the link is full.
void push(std::deque<Datagram> &q, const uint8_t *data, size_t length, Sender from) {
  if (q.size() >= kPipeMax) q.pop_front();
  q.push_back({std::vector<uint8_t>(data, data + length), from});
}

int link_send(void *ctx, const uint8_t *data, size_t length) {
  End *e = (End *)ctx;
  push(e->link->pipe[1 - e->side], data, length, e->side == 0 ? kFromHost : kFromGuest);
  return (int)length;
}

int link_recv(void *ctx, uint8_t *buffer, size_t capacity) {
  End *e = (End *)ctx;
  auto &q = e->link->pipe[e->side];
  if (q.empty()) return 0;
  const size_t n = q.front().bytes.size() < capacity ? q.front().bytes.size() : capacity;
  if (n) memcpy(buffer, q.front().bytes.data(), n);
  q.pop_front();
  return (int)n;
}

uint64_t link_clock(void *) { return g_link->now; }

bool is_host_socket(int fd) { return g_link && g_link->host_socket >= 0 && fd == g_link->host_socket; }

}  // namespace

// The host's socket calls, wrapped at link time; any other socket's go on
// to the system.
extern "C" {
ssize_t __real_sendto(int, const void *, size_t, int, const struct sockaddr *, socklen_t);
ssize_t __real_recvfrom(int, void *, size_t, int, struct sockaddr *, socklen_t *);
int __real_connect(int, const struct sockaddr *, socklen_t);

ssize_t __wrap_sendto(int fd, const void *data, size_t length, int flags, const struct sockaddr *to, socklen_t tolen) {
  if (!is_host_socket(fd)) return __real_sendto(fd, data, length, flags, to, tolen);
  if (!to || tolen < (socklen_t)sizeof(sockaddr_in)) {
    errno = EDESTADDRREQ;
    return -1;
  }
  const sockaddr_in *a = (const sockaddr_in *)to;
  if (a->sin_family == AF_INET && ntohl(a->sin_addr.s_addr) == kGuestAddress && ntohs(a->sin_port) == kGuestPort)
    push(g_link->pipe[1], (const uint8_t *)data, length, kFromHost);
  else g_link->to_stranger++;
  return (ssize_t)length;
}

ssize_t __wrap_recvfrom(int fd, void *buffer, size_t capacity, int flags, struct sockaddr *from, socklen_t *fromlen) {
  if (!is_host_socket(fd)) return __real_recvfrom(fd, buffer, capacity, flags, from, fromlen);
  auto &q = g_link->pipe[0];
  if (q.empty()) {
    errno = EAGAIN;
    return -1;
  }
  Datagram d = std::move(q.front());
  q.pop_front();
  if (d.from == kRefusalNote) {
    errno = ECONNREFUSED;
    return -1;
  }
  const size_t n = d.bytes.size() < capacity ? d.bytes.size() : capacity;
  if (n) memcpy(buffer, d.bytes.data(), n);
  if (from && fromlen && *fromlen >= (socklen_t)sizeof(sockaddr_in)) {
    sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    const bool stranger = d.from == kFromStranger;
    a.sin_addr.s_addr = htonl(stranger ? kStrangerAddress : kGuestAddress);
    a.sin_port = htons(stranger ? kStrangerPort : kGuestPort);
    memcpy(from, &a, sizeof a);
    *fromlen = sizeof a;
  }
  return (flags & MSG_TRUNC) ? (ssize_t)d.bytes.size() : (ssize_t)n;
}

int __wrap_connect(int fd, const struct sockaddr *to, socklen_t tolen) {
  if (!is_host_socket(fd)) return __real_connect(fd, to, tolen);
  return 0;  // tied to the learnt peer; the session checks each sender itself
}
}

namespace {

void provide(uint32_t frame, RnetInput *out, void *user) {
  End *e = (End *)user;
  out->length = 2;
  out->data[0] = (uint8_t)(frame * 7 + (uint32_t)e->side);
  out->data[1] = (uint8_t)(frame >> 8);
}

void deliver(uint32_t frame, const RnetInput *records, int players, void *) {
  for (int i = 0; i < players; i++)
    if (records[i].length > RNET_MAX_INPUT_BYTES) abort();
  (void)frame;
}

// The input as a stream of argument bytes (zero once used up).
struct Reader {
  const uint8_t *p;
  size_t n;
  uint8_t u8() {
    if (!n) return 0;
    n--;
    return *p++;
  }
  uint16_t u16() { return (uint16_t)(u8() | u8() << 8); }
  uint32_t u32() { return (uint32_t)u16() | (uint32_t)u16() << 16; }
};

void turn(RnetSession *s, End *e) {
  rnet_update(s);
  if (rnet_is_running(s) && rnet_try_advance(s, rnet_current_frame(s))) rnet_frame_done(s);
  const uint32_t f = rnet_current_frame(s);
  if (f < e->last_frame) abort();
  e->last_frame = f;
  // A transfer never counts more bytes held, acknowledged or sent than it has.
  const RnetXfer &x = s->xfer;
  if (x.active && (!x.buffer || x.size < 1 || x.size > RNET_XFER_MAX || x.received > x.size ||
                   x.acknowledged > x.size || x.next > x.size))
    abort();
  if (s->delay != s->asked_delay && s->config.slot == 0) abort();  // only a guest takes another delay
}

// Who sent a datagram injected towards `side`: a host on a UDP link tells
// the guest from a third party by the sender's address.
Sender sender(bool learning, int side, uint8_t op) {
  if (side == 1) return kFromHost;
  return learning && (op & 16) ? kFromStranger : kFromGuest;
}

// A frame near the session's own, or anywhere.
uint32_t near_frame(Reader &r, RnetSession *s) {
  const uint8_t b = r.u8();
  if (b & 0x80) return r.u32();
  return rnet_current_frame(s) + (uint32_t)(b & 0x3F) - 8u;
}

void inject_built(Reader &r, RnetSession *to, int side, Link *link, Sender sent_by) {
  const uint32_t magic = RNET_MAGIC;
  const uint32_t id = r.u8() & 1 ? r.u32() : rnet_session_id(to);
  const uint8_t from = side == 0 ? 1 : 0;
  uint8_t slot = r.u8();
  slot = slot & 0x80 ? (uint8_t)(slot & 7) : from;
  static uint8_t buf[RNET_MAX_PACKET];
  int n = -1;
  switch (r.u8() % 9) {
    case 0: n = rnet_build_hello(buf, sizeof buf, magic, id, slot, (uint8_t)(2 + r.u8() % 7), r.u8()); break;
    case 1: n = rnet_build_ready(buf, sizeof buf, magic, id, slot); break;
    case 2: n = rnet_build_start(buf, sizeof buf, magic, id, near_frame(r, to)); break;
    case 3: {
      RnetInput recs[RNET_MAX_INPUT_ENTRIES];
      memset(recs, 0, sizeof recs);
      const int count = 1 + r.u8() % RNET_MAX_INPUT_ENTRIES;
      uint32_t f = near_frame(r, to);
      for (int i = 0; i < count; i++) {
        recs[i].frame = f;
        f += 1 + (r.u8() & 3) - 1;
        recs[i].length = (uint16_t)(r.u8() % (RNET_MAX_INPUT_BYTES + 1));
        for (int k = 0; k < recs[i].length; k++) recs[i].data[k] = r.u8();
      }
      const uint16_t epoch = r.u8() & 0x80 ? r.u16() : 0;
      n = rnet_build_input(buf, sizeof buf, magic, id, slot, epoch, near_frame(r, to), recs, count);
      break;
    }
    case 4: {
      const uint16_t epoch = r.u8() & 0x80 ? r.u16() : 0;
      const uint32_t f = near_frame(r, to);
      n = rnet_build_hash(buf, sizeof buf, magic, id, slot, epoch, f, r.u32());
      break;
    }
    case 5: n = rnet_build_bye(buf, sizeof buf, magic, id, slot); break;
    case 6: {
      const uint8_t op = r.u8() % 6, value = r.u8();
      const uint32_t tid = r.u8() % 4, size = r.u8() & 0x80 ? r.u32() : 1 + r.u16();
      n = rnet_build_xfer_begin(buf, sizeof buf, magic, id, slot, op, value, tid, size, r.u32());
      break;
    }
    case 7: {
      const uint32_t tid = r.u8() % 4;
      const uint8_t o = r.u8();
      const uint32_t off = o & 0x80 ? r.u32() : (uint32_t)(o & 0x1F) * RNET_CHUNK_BYTES;
      const uint16_t len = (uint16_t)(r.u8() & 0x80 ? r.u16() % (RNET_CHUNK_BYTES + 1) : RNET_CHUNK_BYTES);
      static uint8_t chunk[RNET_CHUNK_BYTES];
      memset(chunk, r.u8(), sizeof chunk);
      n = rnet_build_xfer_chunk(buf, sizeof buf, magic, id, slot, tid, off, chunk, len);
      break;
    }
    default: {
      const uint32_t tid = r.u8() % 4;
      n = rnet_build_xfer_ack(buf, sizeof buf, magic, id, slot, tid, r.u8() & 0x80 ? r.u32() : r.u16());
      break;
    }
  }
  if (n > 0) link->pipe[side].push_back({std::vector<uint8_t>(buf, buf + n), sent_by});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  Link link;
  g_link = &link;
  End end[2] = {{&link, 0, 0}, {&link, 1, 0}};
  const uint8_t setup = data[0];
  Reader r = {data + 1, size - 1};
  const bool learning = setup & 8;
  const uint8_t host_setup = learning ? r.u8() : 0;
  RnetSession *s[2];
  for (int side = 0; side < 2; side++) {
    RnetConfig c{};
    c.players = 2;
    c.slot = (uint8_t)side;
    c.delay = (uint8_t)(setup >> 4);
    c.redundancy = 3;
    c.session_id = (side == 1 && (setup & 1)) || (side == 0 && (host_setup & 1)) ? 0 : kHostId;
    c.magic = RNET_MAGIC;
    RnetCallbacks cb{};
    cb.provide_input = provide;
    cb.deliver = deliver;
    cb.clock = link_clock;
    cb.user = &end[side];
    s[side] = rnet_create(&c, &cb);
    if (!s[side]) abort();
    if (side == 0 && learning) {
      if (rnet_open_udp(s[0], "127.0.0.1:0", nullptr) != 0 || !rnet_udp_learning(&s[0]->transport)) abort();
      link.host_socket = s[0]->transport.socket;
    } else if (rnet_open_hooks(s[side], link_send, link_recv, &end[side]) != 0) {
      abort();
    }
  }
  if (setup & 2) rnet_xfer_allow(s[1], 1, (setup & 4) ? RNET_XFER_MAX : 65536);
  static uint8_t blob[16384];
  int steps = 0;
  uint32_t learnt = 0;  // the peer the host learnt: its address, then for good
  while (r.n && steps++ < 4096) {
    const uint8_t op = r.u8();
    const int side = (op >> 3) & 1;
    switch (op & 7) {
      case 0: {
        link.now += op >> 5 ? (uint64_t)(r.u8() & 63) : 1;
        const int first = (op >> 4) & 1;
        turn(s[first], &end[first]);
        turn(s[1 - first], &end[1 - first]);
        break;
      }
      case 1: {
        if (learning && side == 0 && (op & 32)) {
          link.pipe[0].push_back({{}, kRefusalNote});
          break;
        }
        const size_t n = r.u8();
        std::vector<uint8_t> d;
        for (size_t i = 0; i < n && r.n; i++) d.push_back(r.u8());
        link.pipe[side].push_back({d, sender(learning, side, op)});
        break;
      }
      case 2: inject_built(r, s[side], side, &link, sender(learning, side, op)); break;
      case 3: {
        auto &q = link.pipe[side];
        if (q.empty()) break;
        const uint8_t how = r.u8() % 3;
        if (how == 0) q.pop_front();
        else if (how == 1) q.push_back(q.front());
        else if (q.size() > 1) std::swap(q[0], q[q.size() - 1]);
        break;
      }
      case 4: {
        const uint32_t n = 1 + r.u16() % sizeof blob;
        memset(blob, r.u8(), n);
        rnet_xfer_allow(s[1], 1, RNET_XFER_MAX);
        rnet_state_begin(s[0], (uint8_t)(r.u8() % 5), r.u8(), blob, n);
        break;
      }
      case 5:
        for (int k = 0; k < 2; k++) {
          uint8_t xop = 0, value = 0;
          const uint8_t *bytes = nullptr;
          uint32_t got = 0;
          if (rnet_xfer_result(s[k], &xop, &value, &bytes, &got)) {
            if (!bytes || got < 1 || got > RNET_XFER_MAX) abort();
            volatile uint8_t edge = bytes[0] ^ bytes[got - 1];
            (void)edge;
            const int reset = r.u8() & 1;
            rnet_xfer_finish(s[k], reset);
            if (reset) end[k].last_frame = 0;  // a new epoch starts at frame 0
          }
          RnetStats st;
          rnet_get_stats(s[k], &st);
          RnetHostDelayReport d;
          rnet_host_delay(s[k], &d);
          (void)rnet_failure_text(rnet_failure(s[k]));
          (void)rnet_finish_step(s[k]);
        }
        break;
      case 6:
        if (learning && (op & 16)) rnet_await_host_state(s[side], (op >> 5) & 1);
        else rnet_send_bye(s[side]);
        break;
      default: link.now += (uint64_t)r.u16(); break;
    }
    if (learning && s[0]->transport.peer_known) {
      const uint32_t peer = ntohl(s[0]->transport.peer.sin_addr.s_addr);
      if (peer != kGuestAddress && peer != kStrangerAddress) abort();
      if (learnt && peer != learnt) abort();
      learnt = peer;
    }
  }
  for (int i = 0; i < 8; i++) {
    link.now += 5;
    turn(s[0], &end[0]);
    turn(s[1], &end[1]);
  }
  rnet_destroy(s[0]);
  rnet_destroy(s[1]);
  g_link = nullptr;
  return 0;
}
