// What the frame renderer asks of the mods subsystem about mod teams: the
// plate name a pack gives a team (the registry's lookup), whether the
// team's flag picture is loaded, and the drawing of either over the finished
// frame. Until the mod art joins the port library, standin_mod_lookups.cpp
// answers "no flag" and draws nothing.
#pragma once
#include <cstdint>

#include "port/mods/mod_registry.h"

// Loads the team's 24 x 16 flag picture on first use; false for ids above 41
// or without a picture.
bool modart_flag_ready(int32_t team_id);
// Draws the team's flag (flag 1) or plate name (flag 0) into the box at frame
// column x + extra columns and row y, clipped to the frame and to the
// 256-column picture.
void modart_draw_flag(uint32_t *frame, int32_t frame_width, int32_t frame_height, int32_t extra_columns,
                      int32_t team_id, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t flag);
