// The MATCH SHORTCUTS page (menu page 7): the match shortcuts and the rules
// the next exhibition set-up receives, reached from GAMEPLAY TWEAKS.
#pragma once
#include <cstdint>

#include "port/menu/overlay_text.h"

void shortcuts_menu_open(void);
void shortcuts_menu_move(int32_t delta);
void shortcuts_menu_edit(int32_t delta);
void shortcuts_menu_back(void);
void shortcuts_menu_activate(void);
void shortcuts_menu_click(int32_t x, int32_t y, int32_t panel_left, int32_t panel_top);
void shortcuts_menu_draw(uint32_t *buf, int32_t width, int32_t height, int32_t panel_left, int32_t panel_top,
                         OverlayTextFn draw_text);
// Row `row` as shown (29 bytes) and whether it is available.
bool shortcuts_row_text(int32_t row, char out[29]);
