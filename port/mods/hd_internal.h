// State shared by the HD tile store and the compositor.
#pragma once
#include <cstdint>

struct HdLogoMask {
  int32_t x0, y0, x1, y1;  // empty when x1 == x0
  const uint8_t *mask;     // one byte per pixel of the rectangle, or null
};
struct HdDumpSettings {
  char *folder;  // owned, null = no dump
  int32_t start_frame;
};

extern HdLogoMask g_hd_logo;
extern HdDumpSettings g_hd_dump;

// Pack tiles or stadium-local tiles exist.
bool hd_any_tiles(void);
// Forgets the dump's key set, closes "tiles.csv" and clears its counters.
void hd_dump_reset(void);
