// The game's dispatch table, generated at build time from every
// RECOMP_ROUTINE under recomp/.
#pragma once
#include <cstdint>

#include "runtime/core/dispatch.h"

// The generated table (sorted, checked) and its entry count; null when empty.
const DispatchEntry *recomp_game_table(uint32_t *count);
// Makes the game's table the one the runtime searches.
void recomp_install_dispatch_table(void);
