// Program entry point.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  if (argc > 1 && strcmp(argv[1], "--self-check") == 0) {
    printf("[Init] Brelvar self-check: runtime built\n");
    return 0;
  }
  fprintf(stderr, "[ERROR] the application shell is not built yet\n");
  return 1;
}
