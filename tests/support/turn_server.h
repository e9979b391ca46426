// A real STUN/TURN server (coturn's turnserver) of the test's own on
// loopback, with long-term credentials and loopback peers allowed, so two
// ICE agents on this machine can relay through it.
//
//   TestTurn turn;
//   if (!test_turn_start(&turn)) GTEST_SKIP() << turn.error;  // only when not installed
//   ... turn.port, turn.user, turn.password ...
//   test_turn_stop(&turn);  // by its process id
#pragma once
#include <string>

struct TestTurn {
  int pid = -1;
  int port = 0;
  std::string user = "brelvar";
  std::string password = "relay-secret";
  std::string folder;    // pid file, user database and log
  std::string error;     // why it did not start
  bool missing = false;  // the program is not installed
};

bool test_turn_start(TestTurn *t);
void test_turn_stop(TestTurn *t);
