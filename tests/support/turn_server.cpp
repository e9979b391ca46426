/*
 * Runs a coturn server on loopback for one test and records its process id and port in the
 * caller's TestTurn, which the stop call then uses.
 */
#include "tests/support/turn_server.h"

#include "tests/support/local_server.h"
#include "tests/support/mqtt_broker.h"

bool test_turn_start(TestTurn *t) {
  const char *program =
      local_server_program({"/usr/bin/turnserver", "/usr/sbin/turnserver", "/usr/local/bin/turnserver"});
  if (!program) {
    // Set only here, so a caller can tell an absent program from one that failed to start.
    t->missing = true;
    t->error = "turnserver (coturn) is not installed (scripts/setup.sh installs it)";
    return false;
  }
  t->folder = local_server_folder("turn_servers");
  const std::string log = t->folder + "/turnserver.log";
  // A port picked free can be taken before turnserver binds it; then it
  // exits and another port is tried.
  for (int attempt = 0; attempt < 5; attempt++) {
    const int port = loopback_free_port();
    // No free port found: this still uses up one of the five attempts.
    if (port == 0) continue;
    const int pid = local_server_start(
        {program, "-n", "--listening-ip=127.0.0.1", "--relay-ip=127.0.0.1", "--listening-port=" + std::to_string(port),
         "--lt-cred-mech", "--user=" + t->user + ":" + t->password, "--realm=brelvar.test", "--allow-loopback-peers",
         "--no-tls", "--no-dtls", "--no-cli", "--pidfile=" + t->folder + "/turnserver.pid",
         "--userdb=" + t->folder + "/turndb", "--log-file=stdout", "--simple-log"},
        log, port, 10000);
    // pid and port are written only on success; after a failed start they keep their earlier
    // values.
    if (pid > 0) {
      t->pid = pid;
      t->port = port;
      return true;
    }
  }
  t->error = "turnserver did not start; see " + log;
  return false;
}

void test_turn_stop(TestTurn *t) { local_server_stop(&t->pid); }
