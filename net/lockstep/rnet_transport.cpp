// UDP transport, clock and local interfaces of the lockstep session.
#include "net/lockstep/rnet_transport.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

void rnet_transport_init(RnetTransport *t) {
  if (!t) return;
  memset(t, 0, sizeof *t);
  t->socket = -1;
}

void rnet_transport_close(RnetTransport *t) {
  if (!t) return;
  if (t->mode == RNET_TRANSPORT_UDP && t->socket >= 0) close(t->socket);
  rnet_transport_init(t);
}

int rnet_parse_host_port(const char *text, char *host, size_t host_cap, uint16_t *port) {
  if (!text || !host || host_cap == 0 || !port) return -1;
  const char *colon = strrchr(text, ':');
  if (!colon) return -1;
  const size_t hlen = (size_t)(colon - text);
  if (hlen >= host_cap) return -1;
  if (hlen == 0) {
    snprintf(host, host_cap, "0.0.0.0");
  } else {
    memcpy(host, text, hlen);
    host[hlen] = '\0';
  }
  const char *p = colon + 1;
  if (!*p) return -1;
  unsigned long v = 0;
  for (; *p; p++) {
    if (*p < '0' || *p > '9') return -1;
    v = v * 10 + (unsigned long)(*p - '0');
    if (v > 65535) return -1;
  }
  *port = (uint16_t)v;
  return 0;
}

int rnet_resolve_ipv4(const char *host, uint16_t port, sockaddr_in *out) {
  if (!out) return -1;
  memset(out, 0, sizeof *out);
  out->sin_family = AF_INET;
  out->sin_port = htons(port);
  if (!host || !*host || strcmp(host, "0.0.0.0") == 0) {
    out->sin_addr.s_addr = htonl(INADDR_ANY);
    return 0;
  }
  if (inet_pton(AF_INET, host, &out->sin_addr) == 1) return 0;
  addrinfo hints;
  memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  char service[8];
  snprintf(service, sizeof service, "%u", (unsigned)port);
  addrinfo *res = nullptr;
  if (getaddrinfo(host, service, &hints, &res) != 0 || !res) return -1;
  int rc = -1;
  for (addrinfo *a = res; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
      out->sin_addr = ((const sockaddr_in *)a->ai_addr)->sin_addr;
      rc = 0;
      break;
    }
  }
  freeaddrinfo(res);
  return rc;
}

// Ties the socket to the peer's address: the kernel then drops what other
// senders send before it takes room in the receive queue, so a flood of
// strangers' datagrams cannot crowd out the match's own packets. The address
// check in rnet_udp_recv stays for what was queued before.
static void tie_to_peer(int s, const sockaddr_in *peer) {
  if (connect(s, (const sockaddr *)peer, sizeof *peer) != 0) {
    fprintf(stderr, "[Net] Cannot tie the socket to the peer's address (%s); other senders are dropped on reading\n",
            strerror(errno));
  }
}

// True when `text` ends in ':' and digits that make a port past 65535: the
// reason a HOST:PORT is refused is then the port's.
static bool port_above_limit(const char *text) {
  const char *colon = text ? strrchr(text, ':') : nullptr;
  if (!colon || !colon[1]) return false;
  unsigned long v = 0;
  for (const char *p = colon + 1; *p; p++) {
    if (*p < '0' || *p > '9') return false;
    if (v <= 65535) v = v * 10 + (unsigned long)(*p - '0');
  }
  return v > 65535;
}

// A failed open: the reason into `why` (when given), -1.
__attribute__((format(printf, 3, 4))) static int open_failed(char *why, size_t cap, const char *fmt, ...) {
  if (why && cap) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(why, cap, fmt, ap);
    va_end(ap);
  }
  return -1;
}

int rnet_udp_open(RnetTransport *t, const char *bind_text, const char *peer_text, char *why, size_t why_cap) {
  if (why && why_cap) why[0] = '\0';
  if (!t) return open_failed(why, why_cap, "no transport");
  rnet_transport_close(t);
  char host[128];
  uint16_t port = 0;
  sockaddr_in local, peer;
  if (rnet_parse_host_port(bind_text, host, sizeof host, &port) != 0)
    return open_failed(why, why_cap, "the local address '%s' %s", bind_text ? bind_text : "",
                       port_above_limit(bind_text) ? "has a port above 65535" : "is not HOST:PORT");
  if (rnet_resolve_ipv4(host, port, &local) != 0)
    return open_failed(why, why_cap, "the local host '%s' has no IPv4 address", host);
  // The peer is settled before anything is opened; without one the link
  // learns it from the first guest's handshake.
  const bool learn = !peer_text || !*peer_text;
  memset(&peer, 0, sizeof peer);
  if (!learn) {
    uint16_t peer_port = 0;
    if (rnet_parse_host_port(peer_text, host, sizeof host, &peer_port) != 0 || peer_port == 0)
      return open_failed(why, why_cap, "the peer address '%s' is not HOST:PORT with a port from 1 to 65535", peer_text);
    if (rnet_resolve_ipv4(host, peer_port, &peer) != 0)
      return open_failed(why, why_cap, "the peer host '%s' has no IPv4 address", host);
  }

  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (s < 0) return open_failed(why, why_cap, "no UDP socket: %s", strerror(errno));
  // The kernel doubles what is asked (and caps it at its limit): on
  // loopback a few hundred small datagrams, more than a side sends to a
  // peer that has stopped reading (the session's quiet rounds) before the
  // silent limit ends the match, so a goodbye sent last still finds room.
  int rcvbuf = 262144;
  setsockopt(s, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
  // No SO_REUSEADDR: a second program on the same port must fail to bind
  // rather than share (and steal) the match's datagrams.
  if (bind(s, (const sockaddr *)&local, sizeof local) != 0) {
    const int err = errno;
    close(s);
    return open_failed(why, why_cap, "binding %s: %s", bind_text, strerror(err));
  }
  const int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0 || fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0) {
    const int err = errno;
    close(s);
    return open_failed(why, why_cap, "cannot make the socket non-blocking: %s", strerror(err));
  }
  if (!learn) tie_to_peer(s, &peer);
  t->mode = RNET_TRANSPORT_UDP;
  t->socket = s;
  t->peer = peer;
  t->peer_known = learn ? 0 : 1;
  t->learn = learn ? 1 : 0;
  return 0;
}

int rnet_udp_learn_peer(RnetTransport *t) {
  if (!t || t->mode != RNET_TRANSPORT_UDP || !t->learn || t->peer_known || !t->source_valid) return 0;
  t->peer = t->source;
  t->peer_known = 1;
  t->learn = 0;  // pinned for the rest of the session
  t->source_valid = 0;
  tie_to_peer(t->socket, &t->peer);
  return 1;
}

int rnet_udp_learning(const RnetTransport *t) {
  return t && t->mode == RNET_TRANSPORT_UDP && t->learn && !t->peer_known ? 1 : 0;
}

void rnet_transport_set_hooks(RnetTransport *t, uint32_t mode, RnetSendHook send, RnetRecvHook recv, void *ctx) {
  if (!t) return;
  rnet_transport_close(t);
  t->mode = mode;
  t->send_hook = send;
  t->recv_hook = recv;
  t->hook_ctx = ctx;
}

uint16_t rnet_udp_local_port(const RnetTransport *t) {
  if (!t || t->mode != RNET_TRANSPORT_UDP || t->socket < 0) return 0;
  sockaddr_in a;
  socklen_t n = sizeof a;
  if (getsockname(t->socket, (sockaddr *)&a, &n) != 0) return 0;
  return ntohs(a.sin_port);
}

int rnet_udp_send(RnetTransport *t, const uint8_t *data, size_t length) {
  if (!t || !data) return -1;
  if (t->mode == RNET_TRANSPORT_ICE || t->mode == RNET_TRANSPORT_HOOKS) {
    return t->send_hook ? t->send_hook(t->hook_ctx, data, length) : -1;
  }
  if (t->mode != RNET_TRANSPORT_UDP || t->socket < 0 || !t->peer_known) return -1;
  ssize_t n = sendto(t->socket, data, length, MSG_NOSIGNAL, (const sockaddr *)&t->peer, sizeof t->peer);
  // A tied socket reports an earlier datagram the peer's host refused (its
  // program not started yet) on the next call; that one is sent again.
  if (n < 0 && errno == ECONNREFUSED)
    n = sendto(t->socket, data, length, MSG_NOSIGNAL, (const sockaddr *)&t->peer, sizeof t->peer);
  return n < 0 ? -1 : (int)n;
}

int rnet_udp_recv(RnetTransport *t, uint8_t *buffer, size_t capacity) {
  if (!t || !buffer) return -1;
  if (t->mode == RNET_TRANSPORT_ICE || t->mode == RNET_TRANSPORT_HOOKS) {
    if (!t->recv_hook) return 0;
    const int n = t->recv_hook(t->hook_ctx, buffer, capacity);
    return n < 0 && t->mode == RNET_TRANSPORT_ICE ? 0 : n;
  }
  if (t->mode != RNET_TRANSPORT_UDP) return 0;
  if (t->socket < 0) return -1;
  t->source_valid = 0;
  for (int dropped = 0; dropped < RNET_UDP_DROP_LIMIT; dropped++) {
    sockaddr_in from;
    socklen_t flen = sizeof from;
    const ssize_t n = recvfrom(t->socket, buffer, capacity, MSG_TRUNC, (sockaddr *)&from, &flen);
    // ECONNREFUSED: a tied socket's note that an earlier datagram was
    // refused (the peer not listening yet, or gone). Reading it takes only
    // the note, not a datagram: what the peer sent before it left (its
    // goodbye) may be queued behind it, so the next one is read. A side
    // that keeps sending to a closed port meets a fresh note at every call,
    // and would otherwise never reach that goodbye.
    if (n < 0 && errno == ECONNREFUSED) continue;
    if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    // Longer than any packet of ours, or not from our peer: dropped, and the
    // next datagram is read.
    const bool fits = (size_t)n <= capacity && flen >= (socklen_t)sizeof from && from.sin_family == AF_INET;
    if (fits && !t->peer_known && t->learn) {
      t->source = from;
      t->source_valid = 1;
      return (int)n;
    }
    if (fits && t->peer_known && from.sin_port == t->peer.sin_port && from.sin_addr.s_addr == t->peer.sin_addr.s_addr) {
      return (int)n;
    }
    t->dropped++;
  }
  return 0;  // enough for one call; the rest waits for the next turn
}

uint64_t rnet_clock_ms(void) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

// ---- Local interfaces ----------------------------------------------------------------

namespace {

int address_class(uint32_t a) {
  if ((a >> 24) == 10 || (a & 0xFFF00000u) == 0xAC100000u || (a & 0xFFFF0000u) == 0xC0A80000u) return 0;
  if ((a & 0xFFC00000u) == 0x64400000u) return 1;
  if ((a & 0xFFFF0000u) == 0xA9FE0000u) return 3;
  if ((a >> 24) == 127) return 4;
  return 2;
}

struct Entry {
  uint32_t addr;
  const char *name;
};

// The local address of the default route: a UDP socket connected to a
// public resolver (nothing is sent); 0 when unknown.
uint32_t default_route_address(void) {
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (s < 0) return 0;
  sockaddr_in to;
  memset(&to, 0, sizeof to);
  to.sin_family = AF_INET;
  to.sin_port = htons(53);
  to.sin_addr.s_addr = htonl(0x08080808u);
  uint32_t result = 0;
  sockaddr_in me;
  socklen_t n = sizeof me;
  if (connect(s, (const sockaddr *)&to, sizeof to) == 0 && getsockname(s, (sockaddr *)&me, &n) == 0) {
    result = ntohl(me.sin_addr.s_addr);
  }
  close(s);
  return result;
}

}  // namespace

int rnet_rank_interfaces(const uint32_t *addrs, const char *const *names, int count, uint32_t default_route,
                         RnetInterface *out, int capacity) {
  if (capacity > 0 && !out) return -1;
  std::vector<Entry> list;
  for (int i = 0; i < count; i++) {
    const uint32_t a = addrs[i];
    if ((a >> 24) == 0 || a >= 0xE0000000u) continue;
    list.push_back({a, names && names[i] ? names[i] : ""});
  }
  std::sort(list.begin(), list.end(), [&](const Entry &x, const Entry &y) {
    const bool dx = default_route && x.addr == default_route, dy = default_route && y.addr == default_route;
    if (dx != dy) return dx;
    const int cx = address_class(x.addr), cy = address_class(y.addr);
    if (cx != cy) return cx < cy;
    if (x.addr != y.addr) return x.addr < y.addr;
    return strcmp(x.name, y.name) < 0;
  });
  int written = 0;
  for (size_t i = 0; i < list.size(); i++) {
    if (i > 0 && list[i].addr == list[i - 1].addr) continue;
    if (written < capacity) {
      const uint32_t a = list[i].addr;
      snprintf(out[written].address, sizeof out[written].address, "%u.%u.%u.%u", a >> 24, (a >> 16) & 255,
               (a >> 8) & 255, a & 255);
      snprintf(out[written].name, sizeof out[written].name, "%s", list[i].name);
    }
    written++;
  }
  return written;
}

int rnet_local_interfaces(RnetInterface *out, int capacity) {
  if (capacity > 0 && !out) return -1;
  ifaddrs *all = nullptr;
  if (getifaddrs(&all) != 0) return -1;
  std::vector<uint32_t> addrs;
  std::vector<const char *> names;
  for (ifaddrs *i = all; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
    addrs.push_back(ntohl(((const sockaddr_in *)i->ifa_addr)->sin_addr.s_addr));
    names.push_back(i->ifa_name && *i->ifa_name ? i->ifa_name : "Unnamed interface");
  }
  const int n =
      rnet_rank_interfaces(addrs.data(), names.data(), (int)addrs.size(), default_route_address(), out, capacity);
  freeifaddrs(all);
  return n;
}
