// Stand-in for the ICE transport until it is in the program: no transport
// can be created, so an ICE session fails to open and the netplay start
// refuses it (never falling back to the direct link). Delete this file when
// the real transport lands.
#include "net/lockstep/rnet_ice.h"

RnetIce *rnet_ice_create(const RNetIceConfig *, RnetIceSignalFn, void *) { return nullptr; }
int rnet_ice_start(RnetIce *) { return -1; }
void rnet_ice_on_signal(RnetIce *, const IceSignal *) {}
void rnet_ice_drain(RnetIce *) {}
int rnet_ice_send(RnetIce *, const uint8_t *, size_t) { return -1; }
int rnet_ice_recv(RnetIce *, uint8_t *, size_t, size_t *) { return -1; }
uint32_t rnet_ice_state(const RnetIce *) { return 0; }
void rnet_ice_path(RnetIce *, char *kind, size_t kind_cap, char *local, size_t local_cap, char *remote,
                   size_t remote_cap) {
  if (kind && kind_cap) kind[0] = '\0';
  if (local && local_cap) local[0] = '\0';
  if (remote && remote_cap) remote[0] = '\0';
}
void rnet_ice_destroy(RnetIce *) {}
bool rnet_ice_has_turn(const RnetIce *) { return false; }
bool rnet_ice_is_relay_only(const RnetIce *) { return false; }
bool rnet_ice_relay_restarted(const RnetIce *) { return false; }
bool rnet_ice_relay_fallback(RnetIce *, uint64_t, uint64_t, uint64_t, uint64_t) { return false; }
