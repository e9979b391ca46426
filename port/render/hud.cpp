// The match overlay, painted after the colour boost so it keeps its colours.
// Every pixel goes through one clipped store; game values that size or
// divide anything (pitch length and width, counts, positions) are checked
// first, so a damaged WRAM image draws less, never outside the frame.
#include "port/render/hud.h"

#include <cstring>

#include "port/render/font8x8.h"
#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "port/render/ws_sprites.h"
#include "port/common/le_bytes.h"
#include "port/wram/ball_states.h"
#include "port/wram/kernel.h"
#include "port/wram/kinematics.h"
#include "port/wram/services.h"
#include "port/wram/match_setup.h"
#include "port/wram/team_panels.h"

namespace {

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }
constexpr uint32_t kShadow = rgb(24, 42, 32);
constexpr uint32_t kBorder = rgb(160, 200, 176);
constexpr uint32_t kBall = rgb(255, 255, 255);
constexpr uint32_t kPlayer[4] = {rgb(96, 200, 255), rgb(255, 160, 80), rgb(220, 136, 255), rgb(96, 238, 160)};
constexpr uint32_t kTextShadow = rgb(16, 24, 32);
constexpr int32_t kTint[3] = {22, 62, 48};
constexpr int32_t kTopRows = 24;  // the game's clock and score rows stay clear

// Coordinates outside the frame are dropped, but rows 0..23 are not protected here: code that must
// spare the game's clock and score rows checks kTopRows itself.
struct Frame {
  uint32_t *px;
  int32_t w, h;
  void put(int32_t x, int32_t y, uint32_t c) const {
    if (x >= 0 && x < w && y >= 0 && y < h) px[(size_t)y * w + x] = c;
  }
};

bool play_running(const uint8_t *wram) { return le_get16(wram + kTopState) == 6 && le_get16(wram + kGameMode) == 8; }

// Pitch length and width as the game keeps them; false when either is out of
// range (the radar and the picture box are then left out).
bool pitch_size(const uint8_t *wram, int32_t *length, int32_t *width) {
  *length = le_get16(wram + kPitchLength);
  *width = le_get16(wram + kPitchWidth);
  // The lower bounds also keep the radar from dividing by zero, since draw_radar divides positions
  // by both values.
  return *length >= 1024 && *length <= 4096 && *width >= 256 && *width <= 1024;
}

// The range and alignment test comes first, so a damaged page number is refused before it is used
// as an index into WRAM.
bool player_page(const uint8_t *wram, uint32_t page) {
  return page >= kFirstPlayerPage && page <= kTeam2LastPage && (page & 0xFF) == 0 && le_get16(wram + page) != 0 &&
         wram[page + 0x30] != 0;
}

// Rectangles are half open: two that merely share an edge do not overlap, and an empty one
// overlaps nothing.
bool overlaps(const HudRect &a, const HudRect &b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && a.w > 0 && a.h > 0 && b.w > 0 &&
         b.h > 0;
}

// Places already taken in this frame. The ten slots are just enough for the radar, the picture
// box, four markers and four labels; an eleventh rectangle would be dropped silently and later
// elements could cover it.
struct Occupied {
  HudRect r[kHudOccupiedMax];
  int n = 0;
  void add(const HudRect &x) {
    if (n < kHudOccupiedMax) r[n++] = x;
  }
  bool hits(const HudRect &x) const {
    for (int i = 0; i < n; i++)
      if (overlaps(x, r[i])) return true;
    return false;
  }
};

// n is the player number 0..3, which picks the colour and the P1..P4 tag. x and y are the
// projected position, and box is the arrow's place before any sideways shift.
struct Marker {
  uint16_t page;
  int n;
  int32_t x, y;
  HudRect box;
};

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void draw_radar(const Frame &f, const uint8_t *wram, const HudRect &r, int32_t g, int32_t opacity, int32_t length,
                int32_t pitch_w) {
  // An opacity outside 25..100, zero included, counts as 75.
  const int32_t j = (opacity >= 25 && opacity <= 100) ? opacity : 75;
  // The tint blend of every channel value, per channel.
  uint8_t blend[3][256];
  // Rounded mix of picture and tint. At opacity 75 a red value of 200 becomes (25 * 200 + 22 * 75
  // + 50) / 100 = 67.
  for (int c = 0; c < 3; c++)
    for (int32_t v = 0; v < 256; v++) blend[c][v] = (uint8_t)(((100 - j) * v + kTint[c] * j + 50) / 100);
  for (int32_t y = r.y; y < r.y + r.h; y++) {
    // The blend below writes f.px directly instead of going through put, so this row test and the
    // column test further down are its only clipping.
    if (y < kTopRows || y >= f.h) continue;
    const bool edge_row = y == r.y || y == r.y + r.h - 1;
    for (int32_t x = r.x; x < r.x + r.w; x++) {
      if (x < 0 || x >= f.w) continue;
      if (edge_row || x == r.x || x == r.x + r.w / 2 || x == r.x + r.w - 1) {
        f.put(x, y, kBorder);
        continue;
      }
      uint32_t &p = f.px[(size_t)y * f.w + x];
      p = (p & 0xFF000000u) | (uint32_t)blend[0][p >> 16 & 0xFF] << 16 | (uint32_t)blend[1][p >> 8 & 0xFF] << 8 |
          blend[2][p & 0xFF];
    }
  }
  // Scales a pitch position into the radar, inset by two pixels; an object off the pitch is left
  // out, not moved to the edge. With a radar 160 wide and a length of 2048, px 1024 gives 1024 *
  // 155 / 2048 = 77, so the dot starts at r.x + 79, beside the halfway line.
  auto dot = [&](uint32_t page, uint32_t colour) {
    const int32_t px = ws_wram_s16(wram, page + 0x2A), py = ws_wram_s16(wram, page + 0x2C);
    if (px > length || py > pitch_w || px < 0 || py < 0) return;
    const int32_t dx = r.x + 2 + px * (r.w - 5) / length;
    const int32_t dy = r.y + 2 + py * (r.h - 5) / pitch_w;
    for (int32_t a = 0; a < g; a++)
      for (int32_t b = 0; b < g; b++)
        if (dy + a >= kTopRows) f.put(dx + b, dy + a, colour);
  };
  // Drawn before the footballers, so their dots cover the ball where they meet.
  if (le_get16(wram + kBallPage)) dot(kBallPage, kBall);  // a display pointer: the ball is shown
  for (uint32_t page = kFirstPlayerPage; page <= kTeam2LastPage; page += 0x100) {
    if (!wram[page + 0x30]) continue;
    const uint16_t team = le_get16(wram + (page + 0x9A));
    if ((team != kTeam1Page && team != kTeam2Page) || le_get16(wram + (page + 0x68)) > 10) continue;
    dot(page, team == kTeam1Page ? kPlayer[0] : kPlayer[1]);
  }
}

}  // namespace

// Starts from 80 x 56 times the scale (2 or 3) and shrinks to fit, keeping the proportions
// roughly. A scale of 1 or less means no radar.
bool hud_radar_geometry(int32_t width, int32_t height, const RenderOptions *s, HudRect *out) {
  if (height < 40 || width < 12 || s->radar_scale <= 1) return false;
  const int32_t g = s->radar_scale > 3 ? 3 : s->radar_scale;
  int32_t w = 80 * g, h = 56 * g;
  if (w > width - 16) {
    // The height must be scaled before w is overwritten. At width 200 and scale 3, 240 x 168
    // becomes 184 x 128.
    h = h * (width - 16) / w;
    w = width - 16;
  }
  if (h > height - 40) {
    w = w * (height - 40) / h;
    h = height - 40;
  }
  // draw_radar scales positions by w - 5 and h - 5, so both must stay positive.
  if (w <= 5 || h <= 5) return false;
  const int32_t pos = s->radar_position;
  // Positions 1 and 3 are left, 2 and 4 right, others centred; 3 and 4 sit at row 32, the rest 8
  // rows above the bottom.
  out->x = (pos == 1 || pos == 3) ? 8 : (pos == 2 || pos == 4) ? width - w - 8 : (width - w) / 2;
  out->y = (pos == 3 || pos == 4) ? 32 : height - 8 - h;
  out->w = w;
  out->h = h;
  return true;
}

// In the tactical view the position is scaled about the view's origin and the height about zero.
// Otherwise x only moves right by the extra columns. The height is returned separately and is not
// subtracted from y.
void hud_project(const uint8_t *wram, uint16_t page, int32_t width, int32_t height, int32_t extra_columns,
                 const RenderOptions *s, int32_t *x, int32_t *y, int32_t *h) {
  int32_t px = ws_wram_s16(wram, page + 8u), py = ws_wram_s16(wram, page + 0x0Cu);
  int32_t ph = ws_wram_s16(wram, page + 0x10u);
  if (height == 224 && s && (s->camera_mode == 1 || s->camera_mode == 2)) {
    WsViewGeometry g;
    tactical_view_geometry(&g, width, 224, s->camera_mode);
    px = (int32_t)tactical_scale(px, g.origin_x, width, g.view_w);
    py = (int32_t)tactical_scale(py, g.origin_y, 224, g.view_h);
    ph = (int32_t)tactical_scale(ph, 0, 224, g.view_h);
  } else {
    px += extra_columns;
  }
  *x = px;
  *y = py;
  *h = ph;
}

// The text is emptied first, so a refused page leaves an empty string.
bool hud_player_name(const uint8_t *wram, uint16_t page, char text[9]) {
  text[0] = 0;
  if (!player_page(wram, page)) return false;
  const uint16_t team = le_get16(wram + (page + 0x9Au));
  const uint16_t index = le_get16(wram + (page + 0x68u));
  if ((team != kTeam1Page && team != kTeam2Page) || index > 10) return false;
  // The line-up turns the shirt index 0..10 into a squad byte. Its low five bits are the slot,
  // which must be below 20; slot 3 has its name 24 bytes into the block.
  const uint8_t squad = wram[(team == kTeam1Page ? kLineup : kLineupTeam2) + index];
  if ((squad & 0x1F) >= 20 || (squad & 0x20)) return false;
  const uint32_t names = (team == kTeam1Page ? kSquadBlock1 : kSquadBlock2) + 8u * (squad & 0x1F);
  for (int i = 0; i < 8; i++) {
    const uint8_t c = wram[names + i];
    char a = ' ';
    // Codes outside the letters and the full stop become blanks, so a name made only of such codes
    // ends up empty and returns false.
    if (c >= 0x68 && c <= 0x81) a = (char)('A' + (c - 0x68));
    else if (c >= 0x82 && c <= 0x9B) a = (char)('a' + (c - 0x82));
    else if (c == 0x54) a = '.';
    text[i] = a;
  }
  int n = 8;
  while (n > 0 && text[n - 1] == ' ') n--;
  text[n] = 0;
  return n > 0;
}

void hud_draw_text(uint32_t *frame, int32_t width, int32_t height, int32_t x, int32_t y, const char *text,
                   uint32_t colour, int32_t s) {
  if (!frame || !text || width <= 0 || height <= 0 || s < 1) return;
  auto block = [&](int32_t bx, int32_t by, uint32_t c) {
    for (int32_t a = 0; a < s; a++)
      for (int32_t b = 0; b < s; b++) {
        const int32_t yy = by + a, xx = bx + b;
        if (yy >= kTopRows && yy < height && xx >= 0 && xx < width) frame[(size_t)yy * width + xx] = c;
      }
  };
  for (int32_t i = 0; text[i]; i++) {
    const uint8_t ch = (uint8_t)text[i];
    const int32_t gx = x + 8 * s * i;
    // A character that cannot be drawn still takes up its 8 * s columns.
    if (ch < 32 || ch > 126) continue;
    const uint8_t *glyph = font8x8_glyph(ch);
    for (int32_t row = 0; row < 8; row++)
      for (int32_t col = 0; col < 8; col++) {
        if (!(glyph[row] & (0x80 >> col))) continue;
        const int32_t bx = gx + col * s, by = y + row * s;
        // The shadow lands on the next row and column, which are visited later, so a lit pixel
        // there paints over it and the letters stay whole.
        block(bx + s, by + s, kTextShadow);
        block(bx, by, colour);
      }
  }
}

// Works in layers: ball shadow, radar, markers, labels. Radar and picture box are reserved before
// any marker or label looks for a place, and lower player numbers choose first.
void hud_draw(uint32_t *frame, int32_t width, int32_t height, int32_t extra_columns, const uint8_t *wram,
              const RenderOptions *s) {
  if (!frame || !wram || !s || width <= 0 || height <= 0 || !play_running(wram)) return;
  const Frame f{frame, width, height};
  const int32_t sc = s->hud_scale < 1 ? 1 : s->hud_scale > 3 ? 3 : s->hud_scale;

  // Ball shadow while the ball is in the air.
  if (le_get16(wram + kBallPage) && s->ball_shadow == 1) {  // the ball is shown
    int32_t x, y, h;
    hud_project(wram, kBallPage, width, height, extra_columns, s, &x, &y, &h);
    // The height only decides whether the shadow appears; it is drawn at the projected x and y.
    if ((h < -4 || h > 4) && x >= 0 && x < width && y > 23 && y < height - 8) {
      for (int32_t c = -2; c <= 2 && y - 1 > 23; c++) f.put(x + c, y - 1, kShadow);
      for (int32_t c = -4; c <= 4; c++) f.put(x + c, y, kShadow);
      for (int32_t c = -2; c <= 2; c++) f.put(x + c, y + 1, kShadow);
    }
  }

  int32_t length = 0, pitch_w = 0;
  const bool pitch_ok = pitch_size(wram, &length, &pitch_w);
  HudRect radar{};
  const bool radar_on = hud_radar_geometry(width, height, s, &radar);
  Occupied occupied;
  if (radar_on && pitch_ok) occupied.add(radar);
  if (pitch_ok) occupied.add(HudRect{(width - 80) / 2, height - 64, 80, 56});

  // One marker per controller in use, numbered in controller order.
  Marker markers[4];
  int marker_count = 0, next_player = 0;
  for (int k = 0; k < 4 && next_player < 4; k++) {
    const uint32_t rec = 0x1ACC + 0x30u * k;
    const uint16_t page = le_get16(wram + rec);
    if (!page || (wram[rec + 3] & 0x80)) continue;
    // The number is taken before the footballer is checked, so one who is off screen does not
    // renumber the players after him.
    const int n = next_player++;
    if (!player_page(wram, page)) continue;
    int32_t x, y, h;
    hud_project(wram, page, width, height, extra_columns, s, &x, &y, &h);
    if (x < 0 || x >= width || y <= 23 || y >= height - 8) continue;
    markers[marker_count++] = Marker{page, n, x, y, HudRect{x - 3 * sc, y + 4 * sc, 7 * sc, 4 * sc}};
  }

  if (radar_on && pitch_ok) {
    const int32_t g = s->radar_scale > 3 ? 3 : s->radar_scale;
    draw_radar(f, wram, radar, g, s->radar_opacity, length, pitch_w);
  }

  const bool markers_on = (s->player_markers & 1) != 0;
  if (markers_on) {
    for (int i = 0; i < marker_count; i++) {
      const Marker &m = markers[i];
      // Markers are only ever shifted sideways, so one that does not fit vertically is left out.
      if (m.box.y <= 23 || m.box.y + 4 * sc > height) continue;
      // The place right under the footballer is tried first, then right and left by growing steps.
      // If all five are taken, the marker is dropped but its label may still appear.
      const int32_t shifts[5] = {0, 8 * sc, -8 * sc, 16 * sc, -16 * sc};
      for (int32_t shift : shifts) {
        HudRect c = m.box;
        c.x += shift;
        if (c.x < 0 || c.x + 7 * sc > width || occupied.hits(c)) continue;
        occupied.add(c);
        const int32_t cx = c.x + 3 * sc;
        for (int32_t r = 0; r < 4 * sc && c.y + r < height; r++) {
          // Each step of sc rows widens the arrow by sc on both sides: at scale 1 the rows are 1,
          // 3, 5 and 7 pixels wide.
          const int32_t q = r / sc;
          for (int32_t col = cx - q * sc; col <= cx + q * sc; col++) f.put(col, c.y + r, kPlayer[m.n]);
        }
        break;
      }
    }
  }

  for (int i = 0; i < marker_count; i++) {
    const Marker &m = markers[i];
    char name[9];
    const bool has_name = s->player_names == 1 && hud_player_name(wram, m.page, name);
    if (!has_name && !markers_on) continue;
    const int32_t name_len = has_name ? (int32_t)std::strlen(name) : 0;
    int32_t nc = name_len;
    // Leaves room for the two-character tag above a missing or one-letter name.
    if (markers_on && nc < 2) nc = 2;
    // The additional sc columns and rows hold the text shadow. At scale 1, a six-letter name with
    // its tag needs 49 x 19 pixels.
    const int32_t lw = (8 * nc + 1) * sc;
    const int32_t lines = (markers_on ? 1 : 0) + (has_name ? 1 : 0);
    const int32_t lh = (10 * lines - 1) * sc;
    // Also keeps the upper limit of the clamp below from going negative.
    if (lw > width || lh > height - 24) continue;
    const int32_t lx = clampi(m.x - 4 * nc * sc, 0, width - lw);
    // Above the footballer, below him, then the first free row from the top.
    int32_t row = -1;
    // The arrow normally covers 4 * sc to 8 * sc below the position, so the lower place starts 2 *
    // sc beneath it.
    const int32_t first[2] = {markers_on ? m.y - 28 * sc : m.y - 18 * sc, m.y + 10 * sc};
    for (int32_t cand : first)
      if (row < 0 && cand > 23 && cand + lh <= height && !occupied.hits(HudRect{lx, cand, lw, lh})) row = cand;
    for (int32_t cand = 24; row < 0 && cand + lh <= height; cand++)
      if (!occupied.hits(HudRect{lx, cand, lw, lh})) row = cand;
    if (row < 0) continue;
    occupied.add(HudRect{lx, row, lw, lh});
    int32_t ty = row;
    if (markers_on) {
      const char tag[3] = {'P', (char)('1' + m.n), 0};
      hud_draw_text(frame, width, height, lx + (4 * nc - 8) * sc, ty, tag, kPlayer[m.n], sc);
      ty += 10 * sc;
    }
    // Centres a name shorter than the tag: one letter moves right by 4 * sc.
    if (has_name) hud_draw_text(frame, width, height, lx + (nc - name_len) * 4 * sc, ty, name, kPlayer[m.n], sc);
  }
}
