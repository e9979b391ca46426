// Program entry point: the shell owns the whole life of the process.
#include <unistd.h>

#include "app/shell/shell.h"
#include "platform/platform.h"

int main(int argc, char **argv) {
  // Closed standard descriptors are filled first (plat_fill_closed_std_fds).
  // Without /dev/null there is nowhere to say anything, so nothing is said
  // and nothing runs, not even what is registered to run at exit.
  if (!plat_fill_closed_std_fds()) _exit(1);
  return shell_main(argc, argv);
}
