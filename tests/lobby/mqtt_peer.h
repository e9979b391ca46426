// A bare MQTT client for tests: connects to a real broker, subscribes, and
// publishes or reads raw payloads, so a test can play the other player (or a
// stranger who replays and tampers with messages) next to the program's own
// lobby. Every wait pumps the lobby under test and is bounded in turns.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/lobby/mqtt_packet.h"

struct MqttPeer {
  int fd = -1;
  MqttReader reader;
  std::function<void()> pump;

  ~MqttPeer();
  // CONNECT with the client id, wait for CONNACK, SUBSCRIBE the topic (may
  // be empty: no subscription), wait for SUBACK.
  bool connect_to(int port, const std::string &client_id, const std::string &topic, std::function<void()> pump_fn);
  bool publish(const std::string &topic, const std::vector<uint8_t> &payload);
  // The next PUBLISH payload from the broker within `turns` pumps (1 ms each).
  bool receive(std::vector<uint8_t> *payload, int turns = 3000);
};
