// Mod art over the finished picture: pictures, flag and photograph caches,
// the select-screen cells, and the drawers of the team-select, stadium,
// line-up and match screens.
#include "port/mods/modart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/menu/overlay_text.h"
#include "port/mods/mod_files.h"
#include "port/mods/mod_patch.h"
#include "port/mods/mod_registry.h"
#include "port/render/font8x8.h"
#include "port/wram/commentary.h"
#include "port/wram/kernel.h"
#include "port/wram/team_panels.h"
#include "runtime/host/frame.h"

namespace {

// Paints pack art into an ARGB frame buffer and stores nothing there but pixels. Each screen
// drawer first tests work RAM bytes and returns at once when another screen is up, so the drawers
// can run on each frame. Team numbers come from work RAM or the cartridge's cell table as team x
// 2, are halved, and then lead to a plate name or to cached flag pixels. Flags and the squad
// photograph are read from disk at first use and kept in g_flags and g_photo until their key
// changes or modart_reset runs. Bands and boxes go down before the text on them.
constexpr uint32_t kCellTable = 0xDA3F;  // $81:DA3F: one byte (team x 2) per select cell
// The team plate's rows, top to bottom.
constexpr uint32_t kPlateGradient[15] = {0xFF9CEFFF, 0xFF31BDFF, 0xFF31BDFF, 0xFF4ACEFF, 0xFF4ACEFF,
                                         0xFF4ACEFF, 0xFF31BDFF, 0xFF31BDFF, 0xFF31A5FF, 0xFF31A5FF,
                                         0xFF31A5FF, 0xFF2184FF, 0xFF2184FF, 0xFF2184FF, 0xFF31A5FF};
constexpr uint8_t kStadiumBandGrey[16] = {255, 231, 231, 214, 214, 214, 231, 231,
                                          198, 198, 198, 173, 173, 173, 198, 99};
constexpr uint32_t kGold = 0xFFFFFF00, kCrimson = 0xFFEF0063, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000,
                   kNavy = 0xFF00108C;

// One team's flag. path is the name the last attempt used and serves as the cache key; pixels may
// be used only while ready is set, since a failed read clears ready but does not clear the pixels.
struct FlagEntry {
  uint8_t tried;
  char path[512];
  uint8_t ready;
  uint32_t pixels[MODART_FLAG_W * MODART_FLAG_H];
};
FlagEntry g_flags[MODART_TEAMS];

// Holds a single photograph, that of the team last under the cursor. The -1 matches no cursor
// value, so the first frame on the screen loads.
struct PhotoCache {
  int32_t team = -1;
  uint8_t ready;
  uint32_t pixels[MODART_PHOTO_W * MODART_PHOTO_H];
} g_photo;

const uint8_t *wram(void) { return runtime_wram(); }

// The two mode bytes alone do not tell the select screens apart, so four further bytes must match
// as well.
bool screen_is(const uint8_t *w, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return w[kTopState] == 6 && w[kGameMode] == 12 && w[0x0018] == a && w[0x001A] == b && w[0x001C] == c &&
         w[0x001E] == d;
}
bool team_select(const uint8_t *w) { return screen_is(w, 0x14, 0x24, 0x10, 0x20); }
bool stadium_select(const uint8_t *w) { return screen_is(w, 0x34, 0x2C, 0x30, 0x28); }

// The clip test for the pixels written here. Coordinates are 64-bit so that x0 plus an offset
// cannot wrap round before it is compared with the frame size.
void put(uint32_t *frame, int32_t width, int32_t height, int64_t x, int64_t y, uint32_t colour) {
  if (x >= 0 && x < width && y >= 0 && y < height) frame[(size_t)y * (size_t)width + (size_t)x] = colour;
}

// Both ends are inclusive: columns 160 to 231 make 72. An end below its start paints nothing.
void fill_rect(uint32_t *frame, int32_t width, int32_t height, int64_t x0, int64_t x1, int64_t y0, int64_t y1,
               uint32_t colour) {
  for (int64_t y = y0; y <= y1; y++)
    for (int64_t x = x0; x <= x1; x++) put(frame, width, height, x, y, colour);
}

void copy_block(uint32_t *frame, int32_t width, int32_t height, int64_t x, int64_t y, const uint32_t *pixels, int32_t w,
                int32_t h) {
  for (int32_t r = 0; r < h; r++)
    for (int32_t c = 0; c < w; c++) put(frame, width, height, x + c, y + r, pixels[r * w + c]);
}

// A glyph straight from the font (the outlines), clipped to the buffer.
void font_glyph(uint32_t *frame, int32_t width, int32_t height, int64_t x, int64_t y, uint8_t ch, uint32_t colour) {
  // One byte per glyph row with bit 7 leftmost, so a row byte of 0x18 sets columns 3 and 4.
  const uint8_t *g = font8x8_glyph(ch);
  for (int r = 0; r < 8; r++)
    for (int k = 0; k < 8; k++)
      if (g[r] & (0x80 >> k)) put(frame, width, height, x + k, y + r, colour);
}

// Team-plate and stadium-name texts: 8 pixels apart below 10 characters,
// else 6; at most 9 or 12 characters.
void centred_label_metrics(size_t len, int32_t *advance, int32_t *drawn) {
  *advance = len < 10 ? 8 : 6;
  // 9 x 8 and 12 x 6 both make 72, the width of the bands, so the callers' (72 - drawn * advance)
  // / 2 cannot go negative. A name of 14 characters is cut to 12.
  const int32_t cap = *advance == 8 ? 9 : 12;
  *drawn = (int32_t)len < cap ? (int32_t)len : cap;
}

// Team number held as team x 2 in a work-RAM byte; -1 above 83.
int32_t team_byte(const uint8_t *w, uint32_t address) { return w[address] > 83 ? -1 : w[address] / 2; }

// Folds a negative team, a missing name and an empty name into null, so callers have one test to
// make.
const char *plate_of(int32_t team) {
  if (team < 0) return nullptr;
  const char *name = mod_team_plate_name(team);
  return name && *name ? name : nullptr;
}

}  // namespace

// ---- Caches and cells ------------------------------------------------------------

int32_t select_cell_team(int32_t cell) {
  if (cell < 0 || cell >= MODART_TEAMS) return -1;
  size_t size = 0;
  // The table is read from the live image on each call and not cached, so a changed table shows on
  // the next frame.
  const uint8_t *rom = mod_live_rom(&size);
  if (!rom || kCellTable + (uint32_t)cell >= size) return -1;
  // A byte of 28 means team 14. Nothing limits the result to 41; modart_flag_ready refuses larger
  // numbers before they index g_flags.
  return rom[kCellTable + (uint32_t)cell] / 2;
}

// Inverse of select_cell_team by linear search. If two cells show the same team the lower one
// wins, and the team >= 0 test keeps -1 from matching a cell that has no team.
int32_t select_team_cell(int32_t team) {
  for (int32_t c = 0; c < MODART_TEAMS; c++)
    if (select_cell_team(c) == team && team >= 0) return c;
  return -1;
}

// Returns true only when this call has just read a flag. An unchanged path gives false even if the
// flag is in the cache, so modart_flag_ready is the one to ask before drawing.
bool modart_load_flag(int32_t team) {
  if (team < 0 || team >= MODART_TEAMS) return false;
  FlagEntry &f = g_flags[team];
  char path[512] = {};
  mod_team_flag_path(team, path, sizeof path);
  // A failed read is remembered too: the file is not tried again until the pack names another path
  // or the caches are reset.
  if (f.tried && strcmp(path, f.path) == 0) return false;
  f.tried = 1;
  memcpy(f.path, path, sizeof f.path);
  // The file itself is opened only inside its pack's folder.
  char file[4096];
  // An empty path stops the chain before any file is looked up, which leaves ready at 0.
  f.ready = path[0] && mod_team_flag_file(team, file, sizeof file, nullptr) &&
            modart_read_picture(file, f.pixels, MODART_FLAG_W, MODART_FLAG_H);
  return f.ready != 0;
}

bool modart_flag_ready(int32_t team) {
  if (team < 0 || team >= MODART_TEAMS) return false;
  // The result is ignored on purpose, as false also means "already tried". The call compares paths
  // each time, so a newly named flag is picked up at the next draw.
  modart_load_flag(team);
  return g_flags[team].ready != 0;
}

void modart_reset(void) {
  memset(g_flags, 0, sizeof g_flags);
  // Assigned and not zeroed with memset: a team of 0 would look like team 0 already tried, and its
  // photograph would not be loaded.
  g_photo = PhotoCache{};
}

// ---- Team-select and stadium screens -------------------------------------------------

void modart_squad_photo(uint32_t *frame, int32_t width, int32_t height, int32_t x0) {
  const uint8_t *w = wram();
  if (!frame || !w || !team_select(w)) return;
  const int32_t team = w[kScreenObjectPage + kScreenTeamCursor] / 2;
  // The file is read only when the cursor reaches another team, so a picture that cannot be read
  // is reported once per move and not on each frame.
  if (team != g_photo.team) {
    g_photo.team = team;
    char path[512] = {};
    const bool named = mod_team_photo_path(team, path, sizeof path);
    char file[4096];
    g_photo.ready = named && mod_team_photo_file(team, file, sizeof file, nullptr) &&
                    modart_read_picture(file, g_photo.pixels, MODART_PHOTO_W, MODART_PHOTO_H);
    if (named && !g_photo.ready) fprintf(stderr, "[Mods] cannot read the squad photograph '%s'.\n", path);
  }
  if (g_photo.ready)
    copy_block(frame, width, height, (int64_t)x0 + 24, 40, g_photo.pixels, MODART_PHOTO_W, MODART_PHOTO_H);
}

void modart_stadium_name(uint32_t *frame, int32_t width, int32_t height, int32_t x0) {
  const uint8_t *w = wram();
  if (!frame || !w || !stadium_select(w)) return;
  const char *name = mod_stadium_display_name(w[kScreenObjectPage + kScreenStadium]);
  if (!name || !*name) return;
  // Multiplying by 0x010101 copies the grey into red, green and blue: 99 is 0x63 and gives
  // 0x636363.
  for (int r = 0; r < 16; r++)
    fill_rect(frame, width, height, (int64_t)x0 + 56, (int64_t)x0 + 127, 48 + r, 48 + r,
              0xFF000000u | kStadiumBandGrey[r] * 0x010101u);
  int32_t advance, drawn;
  centred_label_metrics(strlen(name), &advance, &drawn);
  // Seven characters at 8 pixels take 56 of the 72 columns, so the text starts at 56 + 8 = 64.
  const int32_t x = 56 + (72 - drawn * advance) / 2;
  for (int32_t k = 0; k < drawn; k++)
    overlay_draw_glyph(frame, width, height, x0 + x + k * advance, 52, (uint8_t)name[k], 0xFF1039B5);
}

void modart_team_plate(uint32_t *frame, int32_t width, int32_t height, int32_t x0) {
  const uint8_t *w = wram();
  if (!frame || !w || !team_select(w)) return;
  const char *name = plate_of(w[kScreenObjectPage + kScreenTeamCursor] / 2);
  if (!name) return;
  for (int r = 0; r < 15; r++)
    fill_rect(frame, width, height, (int64_t)x0 + 160, (int64_t)x0 + 231, 32 + r, 32 + r, kPlateGradient[r]);
  int32_t advance, drawn;
  centred_label_metrics(strlen(name), &advance, &drawn);
  const int64_t x = (int64_t)x0 + 160 + (72 - drawn * advance) / 2;
  // The outline is the text drawn at the eight neighbouring offsets. It must be complete before
  // the gold pass, because the outline of one letter reaches into the columns of the letter before
  // it.
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) {
      if (!dx && !dy) continue;
      for (int32_t k = 0; k < drawn; k++)
        font_glyph(frame, width, height, x + k * advance + dx, 36 + dy, (uint8_t)name[k], kCrimson);
    }
  for (int32_t k = 0; k < drawn; k++)
    overlay_draw_glyph(frame, width, height, (int32_t)(x + k * advance), 36, (uint8_t)name[k], kGold);
}

void modart_group_labels(uint32_t *frame, int32_t width, int32_t height, int32_t x0) {
  const uint8_t *w = wram();
  if (!frame || !w || !team_select(w)) return;
  const int32_t cell = select_team_cell(w[kScreenObjectPage + kScreenTeamCursor] / 2);
  if (cell < 0) return;
  // Rounds down to the first cell of the page of six: cell 14 gives 12, so cells 12 to 17 are
  // labelled. As 42 is a multiple of 6, group + 5 stays within the table.
  const int32_t group = 6 * (cell / 6);
  static const int32_t kCentre[3] = {71, 127, 183};
  for (int i = 0; i < 6; i++) {
    const char *name = plate_of(select_cell_team(group + i));
    if (!name) continue;
    const int64_t centre = (int64_t)x0 + kCentre[i % 3];
    const int32_t top = i < 3 ? 168 : 200;
    // 54 columns, exactly nine characters at 6 pixels; ten at 5 take 50. Centres 56 columns apart
    // leave two columns free between boxes.
    fill_rect(frame, width, height, centre - 27, centre + 26, top, top + 7, kNavy);
    const size_t len = strlen(name);
    const int32_t advance = len < 10 ? 6 : 5;
    const int32_t cap = advance == 6 ? 9 : 10;
    const int32_t drawn = (int32_t)len < cap ? (int32_t)len : cap;
    const int64_t x = centre - drawn * advance / 2;
    for (int32_t k = 0; k < drawn; k++)
      overlay_draw_glyph(frame, width, height, (int32_t)(x + k * advance), top, (uint8_t)name[k], 0xFFEFFFFF);
  }
}

// ---- Flags, line-up screens and match labels -------------------------------------------

void modart_draw_flag_at(uint32_t *frame, int32_t width, int32_t height, int32_t column, int32_t row, int32_t team) {
  // The ready test comes first because it also checks the team's range and loads the flag; only
  // then may g_flags be indexed.
  if (!frame || !modart_flag_ready(team)) return;
  copy_block(frame, width, height, column, row, g_flags[team].pixels, MODART_FLAG_W, MODART_FLAG_H);
}

// Draws the whole text with no cap on its length; callers only choose where it starts. The outline
// adds one pixel on each side, so the text covers rows row - 1 to row + 8.
void modart_outlined_text(uint32_t *frame, int32_t width, int32_t height, int32_t column, int32_t row, const char *text,
                          int32_t advance, uint32_t colour, uint32_t outline) {
  if (!frame || !text || !*text) return;
  const size_t len = strlen(text);
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) {
      if (!dx && !dy) continue;
      for (size_t k = 0; k < len; k++)
        font_glyph(frame, width, height, (int64_t)column + (int64_t)k * advance + dx, (int64_t)row + dy,
                   (uint8_t)text[k], outline);
    }
  for (size_t k = 0; k < len; k++)
    overlay_draw_glyph(frame, width, height, (int32_t)(column + (int64_t)k * advance), row, (uint8_t)text[k], colour);
}

void modart_name_banner(uint32_t *frame, int32_t width, int32_t height, int32_t x0, int32_t a, int32_t b,
                        const char *text) {
  if (!frame || !text || !*text) return;
  const int64_t c = (int64_t)b - a + 1;
  const int64_t len = (int64_t)strlen(text);
  // For columns 17 to 86, c is 70: eight letters fit at 8 pixels, while nine need 72 and drop to
  // 6. Twelve letters at 6 pixels still need 72, so n becomes 70 / 6 = 11 and the text starts at
  // 17 + (70 - 66) / 2 = 19.
  const int32_t d = 8 * len <= c ? 8 : 6;
  const int64_t n = d * len <= c ? len : c / d;
  if (b >= a)
    for (int r = 0; r < 15; r++)
      fill_rect(frame, width, height, (int64_t)x0 + a, (int64_t)x0 + b, 56 + r, 56 + r, kPlateGradient[r]);
  // The centring counts n characters while the whole text is drawn.
  modart_outlined_text(frame, width, height, (int32_t)(x0 + a + (c - n * d) / 2), 60, text, d, kGold, kCrimson);
}

namespace {

// Line-up B: a box of 49 columns under each flag with the name centred on it.
void lineup_b_label(uint32_t *frame, int32_t width, int32_t height, int32_t x0, const char *name, int32_t box_left,
                    int32_t centre) {
  fill_rect(frame, width, height, (int64_t)x0 + box_left, (int64_t)x0 + box_left + 48, 47, 55, 0xFF2152BD);
  const int32_t len = (int32_t)strlen(name);
  const int32_t advance = len < 9 ? 6 : 5;
  // k serves the centring only. Ten letters at 5 pixels need 50 columns, so k is 9 and the text
  // starts 45 / 2 = 22 columns left of the centre.
  const int32_t k = len * advance < 49 ? len : (len > 8 ? 9 : 8);
  modart_outlined_text(frame, width, height, x0 + centre - advance * k / 2, 48, name, advance, kWhite, kBlack);
}

// Play: flag and a name box of 36 columns in the top left corner.
void match_label(uint32_t *frame, int32_t width, int32_t height, int32_t x0, int32_t team, int32_t flag_x,
                 int32_t box_left, int32_t centre) {
  // Drawn before the name is looked up, so a team with a flag but no plate name still shows its
  // flag.
  modart_draw_flag_at(frame, width, height, x0 + flag_x, 8, team);
  const char *name = plate_of(team);
  if (!name) return;
  fill_rect(frame, width, height, (int64_t)x0 + box_left, (int64_t)x0 + box_left + 35, 24, 31, kNavy);
  const int32_t len = (int32_t)strlen(name);
  // Seven letters at 5 pixels fill 35 of the 36 columns. Longer names start at the same place, 17
  // columns left of the centre, and run on to the right.
  modart_outlined_text(frame, width, height, x0 + centre - 5 * (len < 7 ? len : 7) / 2, 24, name, 5, kWhite, kBlack);
}

}  // namespace

void modart_lineup(uint32_t *frame, int32_t width, int32_t height, int32_t x0) {
  const uint8_t *w = wram();
  if (!frame || !w) return;
  if (team_select(w)) {
    // team_byte turns values above 83 into -1, so a cursor that is on no valid team draws nothing
    // at all here.
    const int32_t cursor = team_byte(w, kScreenObjectPage + kScreenTeamCursor);
    if (cursor < 0) return;
    modart_draw_flag_at(frame, width, height, x0 + 135, 32, cursor);
    const int32_t cell = select_team_cell(cursor);
    if (cell < 0) return;
    const int32_t group = 6 * (cell / 6);
    static const int32_t kColumn[3] = {60, 116, 172};
    // Same cell order as modart_group_labels: three across, then the second row. Flags are 16 rows
    // high, so 151 and 183 end just above the name boxes at 168 and 200.
    for (int k = 0; k < 6; k++) {
      const int32_t team = select_cell_team(group + k);
      if (team >= 0) modart_draw_flag_at(frame, width, height, x0 + kColumn[k % 3], k < 3 ? 151 : 183, team);
    }
    return;
  }
  const int32_t first = team_byte(w, kTeam1Id), second = team_byte(w, kTeam2Id);
  // Both line-up screens share 0x74 at 0x0018; the byte at 0x001A tells which layout is up.
  const bool lineup = w[kTopState] == 6 && w[kGameMode] == 12 && w[0x0018] == 0x74;
  if (lineup && w[0x001A] == 0x34) {
    // Each side is tested on its own, so one invalid team does not hide the other. The banner ends
    // at column 86, just left of the flag at 88; on the second side it starts at 169, just right
    // of the flag's last column, 167.
    if (first >= 0) {
      modart_draw_flag_at(frame, width, height, x0 + 88, 55, first);
      if (const char *name = plate_of(first)) modart_name_banner(frame, width, height, x0, 17, 86, name);
    }
    if (second >= 0) {
      modart_draw_flag_at(frame, width, height, x0 + 144, 55, second);
      if (const char *name = plate_of(second)) modart_name_banner(frame, width, height, x0, 169, 238, name);
    }
  } else if (lineup && w[0x001A] == 0x1C) {
    if (first >= 0) {
      modart_draw_flag_at(frame, width, height, x0 + 92, 31, first);
      // 104 is the middle of the flag, 92 + 12, and 152 on the other side is 140 + 12.
      if (const char *name = plate_of(first)) lineup_b_label(frame, width, height, x0, name, 76, 104);
    }
    if (second >= 0) {
      modart_draw_flag_at(frame, width, height, x0 + 140, 31, second);
      if (const char *name = plate_of(second)) lineup_b_label(frame, width, height, x0, name, 136, 152);
    }
  } else if (w[kGameMode] == 8) {
    if (first >= 0) match_label(frame, width, height, x0, first, 12, 8, 26);
    if (second >= 0) match_label(frame, width, height, x0, second, 84, 80, 98);
  }
}

void modart_draw_flag(uint32_t *frame, int32_t width, int32_t height, int32_t x0, int32_t team, int32_t x, int32_t y,
                      int32_t w, int32_t h, uint8_t as_flag) {
  // Besides refusing bad input, this keeps w and h above zero, as both are divisors in the flag
  // sampling below.
  if (h > 64 || w > 256 || x0 < 0 || team < 0 || team >= MODART_TEAMS || !frame || width <= 0 || height <= 0 ||
      w <= 0 || h <= 0)
    return;
  // Clips twice: first to the picture's own columns 0 to 255, so a label cannot spill into the
  // extra columns beside it, then to the frame in put.
  auto plot = [&](int32_t j, int32_t i, uint32_t colour) {
    const int64_t pc = (int64_t)x + j;
    if (pc < 0 || pc > 255) return;
    put(frame, width, height, x0 + pc, (int64_t)y + i, colour);
  };
  if (as_flag) {
    if (!modart_flag_ready(team)) return;
    const uint32_t *px = g_flags[team].pixels;
    // Nearest sampling from the 24 x 16 flag: a box 12 wide and 8 high takes source columns 0, 2
    // .. 22 and rows 0, 2 .. 14.
    for (int32_t i = 0; i < h; i++)
      for (int32_t j = 0; j < w; j++) plot(j, i, px[(16 * i / h) * MODART_FLAG_W + 24 * j / w]);
    return;
  }
  const char *name = plate_of(team);
  if (!name) return;
  const int32_t W = 8 * (int32_t)strlen(name);
  // A name wider than the box is squeezed to w columns, not cut; a shorter one keeps its size and
  // starts at column x. plate_of gives no empty names, so m is at least 1 and can be divided by.
  const int32_t m = W < w ? W : w;
  const int32_t hh = h < 8 ? h : 8;
  const int32_t top = (h - hh) / 2;
  for (int32_t i = 0; i < hh; i++)
    for (int32_t j = 0; j < m; j++) {
      // Maps a box column back to the full-size text. Ten letters (W = 80) in 40 columns: j = 5
      // gives s = 10, which is column 2 of the second letter.
      const int32_t s = j * W / m;
      const uint8_t ch = (uint8_t)name[s / 8];
      if (ch < 32 || ch > 126) continue;
      if (font8x8_glyph(ch)[8 * i / hh] & (0x80 >> (s % 8))) plot(j, top + i, kGold);
    }
}
