// What the lockstep session needs of the ICE transport: one RnetIce per
// session carrying its datagrams over a path negotiated with STUN and TURN,
// with session descriptions and candidates travelling between the players as
// IceSignal records through the lobby's signalling client. The transport
// itself comes with the ICE work; until then standin_ice.cpp answers as a
// build without ICE does (no transport can be created).
#pragma once
#include <cstddef>
#include <cstdint>

enum { ICE_SIGNAL_TEXT_CAP = 2048 };

// Sent: 1 local description, 3 local candidate, 5 gathering done. Applied:
// 2 remote description, 4 remote candidate, 5 remote gathering done.
struct IceSignal {
  uint32_t type;
  uint8_t value;
  char text[ICE_SIGNAL_TEXT_CAP];
};

struct RNetIceConfig {
  const char *stun_host;
  uint32_t stun_port;  // 0: 3478
  const char *turn_host;
  uint32_t turn_port;  // 0: 3478
  const char *turn_user;
  const char *turn_pass;
  const char *bind_address;
  uint16_t local_port;
  uint8_t controlling;
  uint8_t force_relay;
};

struct RnetIce;
typedef void (*RnetIceSignalFn)(const IceSignal *signal, void *user);

RnetIce *rnet_ice_create(const RNetIceConfig *config, RnetIceSignalFn on_signal, void *user);
int rnet_ice_start(RnetIce *ice);
void rnet_ice_on_signal(RnetIce *ice, const IceSignal *signal);
void rnet_ice_drain(RnetIce *ice);
int rnet_ice_send(RnetIce *ice, const uint8_t *data, size_t length);
// 0 and one datagram (cut to capacity), or -1 when none is waiting.
int rnet_ice_recv(RnetIce *ice, uint8_t *buffer, size_t capacity, size_t *out_length);
uint32_t rnet_ice_state(const RnetIce *ice);
void rnet_ice_path(RnetIce *ice, char *kind, size_t kind_cap, char *local, size_t local_cap, char *remote,
                   size_t remote_cap);
void rnet_ice_destroy(RnetIce *ice);
bool rnet_ice_has_turn(const RnetIce *ice);
bool rnet_ice_is_relay_only(const RnetIce *ice);
bool rnet_ice_relay_restarted(const RnetIce *ice);
// The relay fallback check of a session that is not yet running: true when
// it restarted the transport in relay-only mode.
bool rnet_ice_relay_fallback(RnetIce *ice, uint64_t ice_started, uint64_t ice_completed, uint64_t last_receive,
                             uint64_t now);
