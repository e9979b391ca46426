// Stand-ins for the mods subsystem's team lookups: no mod team anywhere.
// Removed when the mods subsystem joins the port library.
#include "port/render/mod_lookups.h"

const char *mod_team_plate_name(int32_t) { return nullptr; }
bool modart_flag_ready(int32_t) { return false; }
void modart_draw_flag(uint32_t *, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t) {}
