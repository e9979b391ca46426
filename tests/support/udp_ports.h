// Free loopback UDP ports for tests that open real sockets.
#pragma once
#include <cstdint>

// A loopback UDP port that was free at the time of the call and differs
// from `other` (0: any).
uint16_t loopback_free_udp_port(uint16_t other = 0);
