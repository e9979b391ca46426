// Program entry point: the shell owns the whole life of the process.
#include "app/shell/shell.h"

int main(int argc, char **argv) { return shell_main(argc, argv); }
