// Stand-in for the match overlay: nothing drawn. Removed when the overlay
// joins the port library.
#include "port/render/standins.h"

#include <cstddef>

#include "port/render/widescreen.h"

void hud_draw(uint32_t *, int32_t, int32_t, int32_t, const uint8_t *, const RenderOptions *) {}
