// Program entry point: the shell owns the whole life of the process.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "app/shell/shell.h"

// Started with standard input, output or error closed (`<&- >&- 2>&-`), the
// program's own files and SDL's sockets would take those numbers: log lines
// would go into a save's temporary or a socket, and an output would be taken
// for standard error's file. Each closed one is opened on /dev/null before
// anything else opens a file. Returns false when /dev/null does not open.
static bool fill_closed_standard_descriptors(void) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are all open by now, so the open takes this number.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return false;
  }
  return true;
}

int main(int argc, char **argv) {
  // Without /dev/null there is nowhere to say anything, so nothing is said
  // and nothing runs, not even what is registered to run at exit.
  if (!fill_closed_standard_descriptors()) _exit(1);
  return shell_main(argc, argv);
}
