// Stand-ins for the mod art: no flag picture, nothing drawn. Removed when the
// mod art joins the port library.
#include "port/render/mod_lookups.h"

bool modart_flag_ready(int32_t) { return false; }
void modart_draw_flag(uint32_t *, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t) {}
