// The lockstep session's datagram transport: a non-blocking IPv4 UDP socket
// of its own (the direct link), the ICE transport reached through two hooks,
// or two hooks of the caller's (in-process tests). Also the millisecond
// clock that times the protocol and the ranked list of local IPv4 addresses
// that the netplay start uses to bind ICE.
//
// The peer of a direct link is the address it was opened with, fixed for the
// session's life: datagrams from any other address or port are dropped
// unread, so a stranger on the network cannot take the peer's place.
//
// A link opened without a peer (a host that waits for a guest whose address
// it does not know) learns it once: until then every datagram is handed up
// with its sender noted, nothing can be sent, and the session pins the
// sender of the first well-formed handshake packet (rnet_udp_learn_peer).
// From then on the link behaves as if opened with that peer; no later
// sender is ever learned.
//
// Datagrams that cannot be ours (from another address, or longer than any
// packet) are dropped and the reading goes on, at most
// RNET_UDP_DROP_LIMIT of them a call: a flood from a third socket neither
// hides the peer's datagrams nor holds the frame loop.
#pragma once
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

enum RnetTransportMode : uint32_t {
  RNET_TRANSPORT_NONE = 0,
  RNET_TRANSPORT_UDP = 1,
  RNET_TRANSPORT_ICE = 2,
  RNET_TRANSPORT_HOOKS = 3,  // caller's hooks standing in for a direct link
};

// send: bytes sent or -1. recv: a datagram's length, 0 when none is waiting,
// -1 on an error.
typedef int (*RnetSendHook)(void *ctx, const uint8_t *data, size_t length);
typedef int (*RnetRecvHook)(void *ctx, uint8_t *buffer, size_t capacity);

enum { RNET_UDP_DROP_LIMIT = 256 };

struct RnetTransport {
  uint32_t mode;
  int socket;  // -1 when none
  sockaddr_in peer;
  uint32_t peer_known;
  uint32_t learn;         // opened without a peer: it is learned once
  sockaddr_in source;     // sender of the last datagram read while learning
  uint32_t source_valid;  // `source` holds that sender
  uint32_t dropped;       // datagrams dropped unread (foreign or oversized)
  RnetSendHook send_hook;
  RnetRecvHook recv_hook;
  void *hook_ctx;
};

struct RnetInterface {
  char address[16];
  char name[128];
};

void rnet_transport_init(RnetTransport *t);
void rnet_transport_close(RnetTransport *t);
// Opens the socket on `bind_text` ("host:port", host may be empty) towards
// `peer_text`; -1 (transport closed) on any failure, a peer port of 0
// included. A null or empty peer opens the link in learning mode. On a
// failure `why` (when given) receives the reason, such as the system's
// "Address already in use"; nothing is printed here.
int rnet_udp_open(RnetTransport *t, const char *bind_text, const char *peer_text, char *why = nullptr,
                  size_t why_cap = 0);
// Learning mode: makes the sender of the datagram just read the peer, for
// good. 1 when the peer was learned now, else 0 (no learning mode, a peer
// already known, or no sender noted).
int rnet_udp_learn_peer(RnetTransport *t);
// A direct link still waiting to learn its peer.
int rnet_udp_learning(const RnetTransport *t);
// Hooks in place of a socket (mode 3); the transport counts as a direct link.
void rnet_transport_set_hooks(RnetTransport *t, uint32_t mode, RnetSendHook send, RnetRecvHook recv, void *ctx);
int rnet_udp_send(RnetTransport *t, const uint8_t *data, size_t length);
int rnet_udp_recv(RnetTransport *t, uint8_t *buffer, size_t capacity);
// The port the socket is bound to (0 without a socket).
uint16_t rnet_udp_local_port(const RnetTransport *t);

int rnet_parse_host_port(const char *text, char *host, size_t host_cap, uint16_t *port);
int rnet_resolve_ipv4(const char *host, uint16_t port, sockaddr_in *out);
uint64_t rnet_clock_ms(void);

// Distinct usable IPv4 addresses, best first (default route, then private,
// carrier-grade, public, link-local, loopback); the count, which may exceed
// `capacity`, or -1.
int rnet_local_interfaces(RnetInterface *out, int capacity);
// The ranking on its own: `addrs` (host order) with their names; writes at
// most `capacity` entries and returns the count of distinct usable ones.
int rnet_rank_interfaces(const uint32_t *addrs, const char *const *names, int count, uint32_t default_route,
                         RnetInterface *out, int capacity);
