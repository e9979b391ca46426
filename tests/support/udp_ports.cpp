/*
 * Binds a datagram socket to a loopback port of the kernel's choosing, then either hands over the
 * open socket or closes it and returns just the number.
 */
#include "tests/support/udp_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int loopback_udp_socket(uint16_t *port) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  // The zeroed address asks for port 0, so only getsockname can tell which port was assigned.
  if (bind(fd, (sockaddr *)&a, sizeof a) != 0 || getsockname(fd, (sockaddr *)&a, &n) != 0) {
    close(fd);
    return -1;
  }
  *port = ntohs(a.sin_port);
  return fd;
}

static uint16_t one_port(void) {
  uint16_t port = 0;
  const int s = loopback_udp_socket(&port);
  if (s < 0) return 0;
  close(s);
  return port;
}

uint16_t loopback_free_udp_port(uint16_t other) {
  uint16_t port = one_port();
  // 0 means the attempt failed, so it is retried like a clash with `other`, at most 16 times.
  for (int i = 0; i < 16 && (port == 0 || port == other); i++) port = one_port();
  return port;
}
