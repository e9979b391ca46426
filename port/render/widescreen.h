// The widescreen view: per frame, before any line is drawn, decides what the
// extra columns left and right of the 256-pixel picture show (the pitch
// continued from the game's world maps in a match, edge repetition on a few
// menu screens, plain or blank columns elsewhere), configures the PPU for it
// and keeps the one-frame-delayed WRAM image every renderer pass reads.
//
// VRAM and OAM changes of the view live in a swap: the memories are saved
// when the first pass writes and put back by ws_restore_ppu_memories. VRAM
// is saved and put back by blocks of 64 words, each when a pass first writes
// into it (ws_vram_write), so that a frame pays only for what it changes.
#pragma once
#include <cstdint>

struct Ppu;

enum : uint32_t {
  kWsWramSize = 0x20000,
  kWsMaxColumns = 124,      // extra columns per side the view handles
  kWsMaxFrameWidth = 504,   // 256 + 2 x 124
  kWsPieceCapacity = 4096,  // tactical sprite pieces per frame
};

// Tactical view geometry, in game pixels.
struct WsViewGeometry {
  int32_t origin_x, origin_y;
  int32_t view_w, view_h;
};

// One sprite piece of the tactical view.
struct WsPiece {
  int32_t x, y;
  int32_t size;
  uint16_t word;  // attribute << 8 | tile
};

// World box of a layer: the pixels covered by non-empty metatiles.
struct WsWorldBox {
  int32_t left, top, right, bottom;  // right and bottom exclusive
};

// One entry of the object renderer's native script stepping: the game's
// animation words at the last synchronisation and the natively stepped
// frame, hold and script position.
struct WsSlotEntry {
  uint8_t active;
  uint16_t frame, hold, duration, position, table, index, data32, handler, data54, marks, kind;
  uint16_t native_frame;
  int16_t native_hold;
  uint16_t native_position;
};

struct WsRenderState {
  // The swap: the PPU whose VRAM and OAM are replaced, and the saved bytes.
  Ppu *swap_ppu;
  uint16_t saved_vram[32768];
  uint64_t saved_blocks[8];  // VRAM blocks of 64 words saved in this swap
  uint8_t saved_oam[512];
  uint8_t saved_oam_high[32];
  // WRAM image all passes of the frame read (view), and live WRAM at the end
  // of the previous configuration (last): each points at one of the two
  // buffers, which trade places when the frame shows last frame's copy.
  uint8_t image_a[kWsWramSize];
  uint8_t image_b[kWsWramSize];
  uint8_t *view = image_a;
  uint8_t *last = image_b;
  uint8_t view_valid;
  uint8_t have_last;
  Ppu *bound_ppu;
  int32_t objects_active;
  uint16_t key_a, key_b;  // object-cache keys ($FFFF = none)
  uint16_t view_key;      // the key chosen with the image this frame
  uint8_t menus;
  // Tactical view.
  WsViewGeometry geometry;
  int32_t geometry_width;
  uint8_t geometry_set;
  uint8_t view_active;
};

extern WsRenderState g_ws;

// ---- Per frame ----------------------------------------------------------------
// Returns 0 in every path.
uint64_t ws_configure_ppu(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size, int32_t extra_columns);
// Low byte 1 when the tactical view applies this frame.
uint64_t ws_setup_view(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size, int32_t camera_mode,
                       int32_t width, int32_t height);
uint8_t ws_view_active(void);
void ws_set_menus_flag(uint8_t on);
// The WRAM view when valid, else the live WRAM.
uint8_t *ws_render_wram(uint8_t *live_wram);
bool widescreen_objects_active(void);

// ---- Swap and caches ------------------------------------------------------------
// Saves VRAM and OAM of the PPU unless a swap is open; true when a swap is
// open for this PPU afterwards.
bool ws_swap_begin(Ppu *ppu);
// Every VRAM write of the passes: inside a swap of this PPU, the word's block
// is saved the first time it changes.
void ws_vram_write(Ppu *ppu, uint32_t word, uint16_t value);
void ws_restore_ppu_memories(Ppu *ppu);
void ws_reset_caches(void);
void ws_reset_after_load(Ppu *ppu, const uint8_t *wram);

// ---- Scene recognisers (PPU registers as the game left them, WRAM image) ----------
bool ws_scene_is_match(const Ppu *ppu, const uint8_t *wram);
bool ws_scene_uses_bg2(const Ppu *ppu, const uint8_t *wram);
bool ws_scene_is_lineup(const Ppu *ppu, const uint8_t *wram);
bool ws_scene_is_banner(const Ppu *ppu, const uint8_t *wram);
bool ws_scene_is_pitch_board(const Ppu *ppu, const uint8_t *wram);

// ---- World maps -------------------------------------------------------------------
// Layer 0 (BG1) or 1 (BG2). False when the world pitch is not 128..832 and a
// multiple of 64.
bool ws_world_box(const uint8_t *wram, int layer, WsWorldBox *out);
// The tile word at world pixel (x, y), clamped into the box.
uint16_t ws_world_tile(const uint8_t *wram, int layer, const WsWorldBox *box, int32_t x, int32_t y);
// Tile word chosen for the columns beyond a box edge: among the candidates,
// the first that occurs in the edge list more often than every earlier one
// and at least 3 times; else the default.
uint16_t ws_pick_fill(const uint16_t *edge, int edge_count, const uint16_t *candidates, int count, uint16_t fallback);

// ---- Tactical geometry ---------------------------------------------------------------
WsViewGeometry *tactical_view_geometry(WsViewGeometry *out, int32_t width, int32_t height, int32_t camera_mode);
// floor(c x (a - b) / d), 0 when c or d is not positive.
int64_t tactical_scale(int64_t a, int64_t b, int64_t c, int64_t d);
// The frame's tactical sprite pieces.
WsPiece *ws_piece_list(void);
uint32_t ws_piece_count(void);
