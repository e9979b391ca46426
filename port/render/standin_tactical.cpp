// Stand-ins for the tactical view: an empty piece list (the view applies and
// the PPU's own picture stays) and no composition. Removed when the tactical
// renderer joins the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

void ws_tactical_table_clear(void) {}
uint64_t ws_tactical_objects(Ppu *, uint8_t *, const uint8_t *, uint32_t, const WsViewGeometry *, WsPiece *,
                             uint32_t, uint32_t *count) {
  if (count) *count = 0;
  return 1;
}
uint64_t ws_compose_tactical(const Ppu *, const uint8_t *, uint32_t *, const uint32_t *, int32_t, int32_t) {
  return 0;
}
