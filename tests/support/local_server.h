// A server program of the test's own (mosquitto, turnserver) on loopback:
// started with its output in a log file, waited for until its TCP port takes
// connections (bounded), stopped by its process id. It dies with the test
// process.
#pragma once
#include <string>
#include <vector>

// The first of `places` that can be run, or null.
const char *local_server_program(const std::vector<const char *> &places);
// Runs argv[0] with argv, output into `log`, and waits up to `wait_ms` for
// 127.0.0.1:`port` to take TCP connections: the process id, or -1 when the
// program exited (a port taken meanwhile) or never answered (it is killed).
int local_server_start(const std::vector<std::string> &argv, const std::string &log, int port, int wait_ms);
// SIGTERM, then SIGKILL after 3 s; reaps it and sets *pid to -1.
void local_server_stop(int *pid);
// A folder for one server's files below the build folder
// (<build>/<kind>/<pid>_<n>); the process's folders go when it ends with
// every test passed.
std::string local_server_folder(const char *kind);
