// A real MQTT broker (mosquitto) of the test's own, and loopback ports for
// the lobby's broker override (SNES_NET_MQTT_BROKERS). Tests never let the
// lobby near the public brokers: every test that starts a lobby points the
// override at one of these.
//
//   TestBroker broker;
//   ASSERT_TRUE(test_broker_start(&broker)) << broker.error;
//   plat_setenv("SNES_NET_MQTT_BROKERS", loopback_broker(broker.port).c_str());
//   ...
//   test_broker_stop(&broker);  // by its process id
#pragma once
#include <string>

struct TestBroker {
  int pid = -1;
  int port = 0;
  std::string folder;    // config and log
  std::string error;     // why it did not start
  bool missing = false;  // mosquitto is not installed
};

// Writes a config (127.0.0.1 on a free port, anonymous clients, nothing kept
// on disk) and starts mosquitto with it; true once the port takes
// connections (bounded wait). The broker dies with the test process.
bool test_broker_start(TestBroker *b);
// Stops it by its process id (SIGTERM, then SIGKILL) and reaps it.
void test_broker_stop(TestBroker *b);

// A loopback port where connections are refused: bound for the life of the
// process and never listened on, so nothing else can take it.
int loopback_refused_port(void);
// "127.0.0.1:<port>".
std::string loopback_broker(int port);
// A free loopback port at the time of the call.
int loopback_free_port(void);
