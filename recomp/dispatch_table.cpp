/*
 * Fetches the generated table, filling its count, then hands both to the runtime.
 */
#include "recomp/dispatch_table.h"

void recomp_install_dispatch_table(void) {
  uint32_t count = 0;
  const DispatchEntry *t = recomp_game_table(&count);
  dispatch_set_table(t, count);
}
