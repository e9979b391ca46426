// Stand-ins for the mods' stadium scenery services the snapshot section
// calls, until stadium scenery is in the program: no scenery is ever
// installed, so its fingerprint is zero and nothing needs re-installing.
// Delete this file when the real ones land.
#include <cstring>

#include "port/saves/snapshot_section.h"

void scenery_fingerprint(const uint8_t *, uint8_t out[16]) {
  if (out) std::memset(out, 0, 16);
}

void stadium_expect_fingerprint(const uint8_t *, bool) {}
