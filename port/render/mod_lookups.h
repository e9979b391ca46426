// What the frame renderer asks of the mods subsystem about mod teams: the
// plate name a pack gives a team (the registry's lookup), whether the
// team's flag picture is loaded (modart_flag_ready), and the drawing of
// either over the finished frame (modart_draw_flag).
#pragma once
#include <cstdint>

#include "port/mods/mod_registry.h"
#include "port/mods/modart.h"
