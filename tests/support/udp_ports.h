// Free loopback UDP ports for tests that open real sockets.
#pragma once
#include <cstdint>

// A loopback UDP port that was free at the time of the call and differs
// from `other` (0: any).
uint16_t loopback_free_udp_port(uint16_t other = 0);

// A UDP socket (close-on-exec) bound to a loopback port the system picks,
// the port in *port; -1 on failure.
int loopback_udp_socket(uint16_t *port);
