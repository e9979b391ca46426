#include "tests/support/udp_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

static uint16_t one_port(void) {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  uint16_t port = 0;
  if (bind(s, (sockaddr *)&a, sizeof a) == 0 && getsockname(s, (sockaddr *)&a, &n) == 0) port = ntohs(a.sin_port);
  close(s);
  return port;
}

uint16_t loopback_free_udp_port(uint16_t other) {
  uint16_t port = one_port();
  for (int i = 0; i < 16 && (port == 0 || port == other); i++) port = one_port();
  return port;
}
