// Mod art: the packs' own team names, flags, squad photographs and stadium
// names painted over the finished 256 x 224 game picture on the screens that
// show them (team select, stadium select, the two line-up screens, play).
// Each drawer recognises its screen from a few bytes of work RAM and paints
// at fixed places; picture column 0 is frame column x0 (the extra columns
// on the left). Pictures are 32-bit BMP files named by the packs, read
// through the confined-path rule.
#pragma once
#include <cstddef>
#include <cstdint>

enum { MODART_TEAMS = 42, MODART_FLAG_W = 24, MODART_FLAG_H = 16, MODART_PHOTO_W = 96, MODART_PHOTO_H = 72 };

// A pack picture, scaled by nearest sampling into w x h (forced opaque).
// False for anything but a 32-bit BMP of compression 0..3 and at most
// 4,194,304 pixels.
bool modart_read_picture(const char *path, uint32_t *out, int32_t w, int32_t h);
bool modart_decode_picture(const uint8_t *bytes, size_t length, uint32_t *out, int32_t w, int32_t h);

// Select-screen cells 0..41 and the teams they show (-1: none).
int32_t select_cell_team(int32_t cell);
int32_t select_team_cell(int32_t team);

bool modart_load_flag(int32_t team);
bool modart_flag_ready(int32_t team);

// The drawers, called after every rendered frame in this order.
void modart_stadium_name(uint32_t *frame, int32_t width, int32_t height, int32_t x0);
void modart_squad_photo(uint32_t *frame, int32_t width, int32_t height, int32_t x0);
void modart_group_labels(uint32_t *frame, int32_t width, int32_t height, int32_t x0);
void modart_team_plate(uint32_t *frame, int32_t width, int32_t height, int32_t x0);
void modart_lineup(uint32_t *frame, int32_t width, int32_t height, int32_t x0);

void modart_draw_flag_at(uint32_t *frame, int32_t width, int32_t height, int32_t column, int32_t row, int32_t team);
void modart_outlined_text(uint32_t *frame, int32_t width, int32_t height, int32_t column, int32_t row, const char *text,
                          int32_t advance, uint32_t colour, uint32_t outline);
void modart_name_banner(uint32_t *frame, int32_t width, int32_t height, int32_t x0, int32_t a, int32_t b,
                        const char *text);
// A team's flag (as_flag) or plate name drawn into the w x h box at picture
// column x, row y; the frame renderer's in-match labels use it.
void modart_draw_flag(uint32_t *frame, int32_t width, int32_t height, int32_t x0, int32_t team, int32_t x, int32_t y,
                      int32_t w, int32_t h, uint8_t as_flag);

// Empties the flag and photograph caches (tests).
void modart_reset(void);
