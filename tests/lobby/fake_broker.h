// A broker the test drives by hand on a loopback port: it accepts the
// client's connection, reads its packets and sends whatever bytes the test
// wants, malformed ones included. The client runs in the same thread, so
// every wait pumps it (`pump`, usually signalling_poll or lobby_poll) and is
// bounded by a number of turns, not by the program clock (which tests may
// hold still).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/lobby/mqtt_packet.h"

struct FakeBroker {
  int listen_fd = -1;
  int conn = -1;
  int port = 0;
  MqttReader reader;
  std::function<void()> pump;

  // Listens on a fresh loopback port; `receive_buffer` > 0 shrinks the
  // accepted connection's receive buffer.
  bool open(std::function<void()> pump_fn, int receive_buffer = 0);
  ~FakeBroker();
  bool accept_client(int turns = 3000);
  // The next whole packet from the client (first byte and body).
  bool next_packet(uint8_t *first, std::vector<uint8_t> *body, int turns = 3000);
  // True when the client closed the connection, with no packet before it.
  bool sees_close(int turns = 3000);
  // True when nothing arrives within `turns` pumps.
  bool quiet(int turns = 50);
  void send(const std::vector<uint8_t> &bytes);
  // True once everything sent has reached the client's socket (its system
  // has acknowledged every byte), without pumping the client: what the
  // client reads next is there.
  bool delivered(int turns = 3000);
  // Accepts, checks CONNECT, answers CONNACK, takes SUBSCRIBE and answers
  // SUBACK; the subscribed topic in *topic.
  bool handshake(std::string *topic = nullptr);
};
