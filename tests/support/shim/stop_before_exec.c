// Starts a program with a stop signal as a parent may leave it:
//   stop_before_exec blocked SIG PROGRAM ARGS...  SIG blocked and raised,
//                                                 so it waits at the exec
//   stop_before_exec ignored SIG PROGRAM ARGS...  SIG ignored (as nohup
//                                                 leaves SIGHUP)
// The program then runs in this process (same id). Exit code 126 when the
// arguments are wrong, 127 when the program cannot be started.
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 4) return 126;
  const int sig = atoi(argv[2]);
  if (sig <= 0) return 126;
  if (strcmp(argv[1], "blocked") == 0) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    if (sigprocmask(SIG_BLOCK, &set, 0) != 0 || raise(sig) != 0) return 126;
  } else if (strcmp(argv[1], "ignored") == 0) {
    if (signal(sig, SIG_IGN) == SIG_ERR) return 126;
  } else {
    return 126;
  }
  execv(argv[3], argv + 3);
  return 127;
}
