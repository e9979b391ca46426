// The picture processing unit: video registers $2100-$213F with their write
// and read latches, VRAM, CGRAM and OAM, the scanline renderer that draws one
// line at a time into the frame's 32-bit output buffer, and the widescreen
// configuration through which the frame driver says how far each layer may
// continue into the extra columns left and right of the 256-pixel picture.
//
// Picture coordinates: column 0 is the first of the 256 centre columns; every
// layer is computed over columns -128..383. A frame row is 256 + 2W pixels
// wide and picture column x lands in frame column x + W.
//
// One frame, as the frame driver runs it: widescreen setters, then
// ppu_begin_frame (buffer of 224 rows, pitch, flags), ppu_render_line for
// line 0 (frame start) and lines 1..224 (output rows 0..223) with any raster
// register writes in between, then ppu_reload_oam_address, and
// ppu_clear_extra_layer_rects once the slots have been read.
//
// Where this unit departs from the console, on purpose:
// - windows always combine by OR (WBGLOG / WOBJLOG are stored, not used);
// - direct colour, pseudo-hires, screen interlace, overscan and EXTBG have no
//   effect (a mode-7 BG2 is not drawn); every line is 224 lines tall;
// - sprites are evaluated from the registers' OAMADD for priority rotation,
//   drawn last-evaluated first, and the 34-tile limit drops the sprites
//   evaluated earliest; sprite character rows are not wrapped at 256;
// - all registers take effect at once, in any line and in forced blank.
#pragma once
#include <cstddef>
#include <cstdint>

// Register block as save states carry it: 64 bytes, little-endian. The layout
// is a file format; the static_asserts in ppu_regs.cpp pin every offset.
struct PpuRegs {
  uint8_t inidisp;             // 0   bit 7 forced blank, bits 0-3 brightness
  uint8_t obsel;               // 1
  uint8_t oamaddl;             // 2
  uint8_t oamaddh;             // 3
  uint8_t bgmode;              // 4
  uint8_t mosaic;              // 5
  uint8_t bgsc[4];             // 6-9   BG1SC..BG4SC
  uint8_t bg12nba;             // 10
  uint8_t bg34nba;             // 11
  uint8_t m7sel;               // 12
  uint8_t setini;              // 13
  uint16_t hofs[4];            // 14-21 BG1HOFS..BG4HOFS (10 bits)
  uint16_t vofs[4];            // 22-29 BG1VOFS..BG4VOFS (10 bits)
  int16_t m7a, m7b, m7c, m7d;  // 30-37
  uint16_t m7x, m7y;           // 38-41 (13 bits)
  uint16_t m7hofs, m7vofs;     // 42-45 (13 bits)
  uint16_t fixed_color;        // 46    BGR555: red 0-4, green 5-9, blue 10-14
  uint8_t w12sel;              // 48
  uint8_t w34sel;              // 49
  uint8_t wobjsel;             // 50
  uint8_t spare;               // 51    always 0
  uint8_t wh[4];               // 52-55 WH0..WH3
  uint8_t wbglog;              // 56
  uint8_t wobjlog;             // 57
  uint8_t tm;                  // 58
  uint8_t ts;                  // 59
  uint8_t tmw;                 // 60
  uint8_t tsw;                 // 61
  uint8_t cgadsub;             // 62    stored before CGWSEL (reverse register order)
  uint8_t cgwsel;              // 63
};

// A port-owned 32-bit picture that receives a copy of one BG layer.
struct ExtraLayer {
  uint32_t *buffer;  // not owned
  uint32_t pitch;    // bytes, 1024..2048, multiple of 4
  int16_t x0, x1;    // picture columns, -128..384
  int16_t y0, y1;    // output rows, 0..240
  uint8_t exclusive;
};

// Column edges of one layer on one line: segment i covers columns
// edges[i] .. edges[i + 1] - 1; mask bit i set = inside the layer's window,
// not drawn.
struct LayerSpans {
  int16_t edges[8];
  uint8_t count;  // segments
  uint8_t mask;
};

// The three video memories, contiguous because save states carry them as
// one block (CGRAM 512 bytes, OAM 544 bytes, VRAM 65,536 bytes).
struct PpuMemories {
  uint16_t cgram[256];
  uint8_t oam[544];  // 512-byte low table, then the 32-byte high table
  uint16_t vram[32768];
};

enum : uint32_t {
  kPpuRenderWholeLine = 1u << 0,  // the frame driver always sets it
  kPpuRenderNoSpriteLimits = 1u << 3,
};

enum { kPpuLineWords = 512, kPpuExtraSlots = 5 };

struct Ppu {
  // 1. Registers (saved).
  PpuRegs r;

  // 2. Port latches (not saved).
  uint16_t vram_addr;
  uint8_t vram_inc_high;  // VMAIN bit 7
  uint8_t vram_remap;     // VMAIN bits 2-3
  uint8_t vram_step;      // 1, 32 or 128
  uint16_t vram_latch;
  uint8_t cg_addr, cg_flip, cg_latch;
  uint8_t oam_addr, oam_high, oam_flip, oam_latch;
  uint8_t time_over, range_over;
  uint8_t scroll_latch, hscroll_latch, m7_latch;
  uint8_t frame_parity;
  uint16_t hcount, vcount;
  uint8_t hcount_flip, vcount_flip;
  uint8_t counters_latched;

  // 3. Widescreen configuration (set by the frame driver before each frame).
  uint8_t ws_width;  // W, extra columns per side
  uint8_t ws_left;   // L
  uint8_t ws_right;  // R
  uint8_t ws_spare;
  uint8_t bg_ext_mask;  // 4 bits; 0 = every layer may extend
  uint8_t layer_mask_a;
  uint8_t layer_mask_b;
  uint8_t designated;  // 0 none, 1-4 BG1-BG4
  uint16_t tile_lo, tile_hi;
  uint8_t row_first, row_last;
  uint8_t keep_first[4], keep_end[4];
  uint8_t widen_layers;   // BG1-BG4, OBJ, colour window
  uint8_t widen_windows;  // bit 0 window 1, bit 1 window 2
  uint8_t override1_on;
  uint8_t override1[16];
  uint8_t override2_on;
  uint8_t override2[16];

  // 4. Output binding.
  uint32_t *out;
  uint32_t out_pitch;
  uint32_t render_flags;

  // 5. Extra-layer slots.
  ExtraLayer extra[kPpuExtraSlots];

  // 6. Renderer working state; line buffers hold picture column x at x + 128.
  uint16_t line_main[kPpuLineWords];
  uint16_t line_sub[kPpuLineWords];
  uint16_t line_obj[kPpuLineWords];
  uint16_t line_extra[kPpuExtraSlots][kPpuLineWords];
  uint8_t bright[63];
  uint8_t halve[64];
  uint8_t mosaic_map[256];
  uint8_t last_bright;  // $FF = stale
  uint8_t last_mosaic;  // $FF = stale
  uint8_t obj_on_line;

  // 7. Memories.
  PpuMemories mem;
};

// Process-wide layer mask (default $FF): bit n for BG1-BG4 (n = 0..3) and OBJ
// (4) must be set for the layer to be drawn.
extern uint8_t ppu_layer_mask;

// ---- Life cycle ----------------------------------------------------------
Ppu *ppu_new(void);
void ppu_free(Ppu *ppu);
void ppu_reset(Ppu *ppu);
// Save-state walk. `visitor` points at a record whose first member is
//   void (*visit)(void *visitor, void *bytes, size_t length);
// three blocks are passed: the "PPU0" header with the size 66,656, the
// register block and the memories.
typedef void (*PpuVisitFn)(void *visitor, void *bytes, size_t length);
void ppu_serialize(Ppu *ppu, void *visitor);
enum : uint32_t { kPpuStateSize = 8 + 64 + 66592 };
void ppu_cache_reset(Ppu *ppu);

// ---- Frame binding ---------------------------------------------------------
void ppu_begin_frame(Ppu *ppu, uint32_t *buffer, uint32_t pitch, uint32_t flags);
// Whole rows: after ppu_begin_frame, a frame driver whose buffer holds
// nothing from before names it (null: none; every ppu_begin_frame forgets
// it). Each line then rendered into that buffer fills its whole output row
// (the columns outside the picture span cleared) and is counted; after the
// frame, ppu_clear_rows_not_drawn clears the rows of `buffer` that no line
// filled (all of them when it is not the named buffer), which leaves the
// buffer exactly as clearing all of it before the frame would have.
void ppu_fill_rows(const uint32_t *buffer, uint32_t pitch);
void ppu_clear_rows_not_drawn(uint32_t *buffer, uint32_t pitch, int rows);
void ppu_reload_oam_address(Ppu *ppu);
// Line 0 starts a frame; lines 1..224 draw output row line - 1.
void ppu_render_line(Ppu *ppu, int line);

// ---- Register ports ---------------------------------------------------------
void ppu_write(Ppu *ppu, uint8_t reg, uint8_t value);
uint8_t ppu_read(Ppu *ppu, uint8_t reg);
uint16_t ppu_remap_vram_address(uint16_t addr, uint8_t mode);
// A run of general-DMA bytes into the ports, exactly as `count` ppu_write
// calls: byte i is src[i * step] and goes to $21(b_addr + pattern[(phase +
// i) & 3]). The VRAM, OAM and CGRAM data ports run in tight loops.
void ppu_write_block(Ppu *ppu, uint8_t b_addr, const uint8_t *pattern, uint32_t phase, const uint8_t *src, int32_t step,
                     uint32_t count);
// The bus's 16-bit write of $2118: the whole word straight into VRAM at the
// current word address (15 bits, no remapping), reported to the wide-tilemap
// caches, then the address advances by the increment.
void ppu_vram_write_word(Ppu *ppu, uint16_t value);
// Current VRAM word address (for DMA diagnostics).
uint16_t ppu_vram_address(const Ppu *ppu);

// Beam position for the H/V counter latch: the machine registers a callback
// that returns the H position in master cycles (0..1363) and the line. The
// $2137 read calls it; the machine's $4201 path calls ppu_latch_counters.
typedef void (*PpuBeamFn)(void *ctx, uint16_t *h_master, uint16_t *line);
void ppu_set_beam_source(PpuBeamFn fn, void *ctx);
void ppu_latch_counters(Ppu *ppu, uint16_t h_master, uint16_t line);

// Raster trace of a few registers on visible lines (off unless armed).
struct PpuTraceEntry {
  uint8_t line;
  uint16_t addr;
  uint8_t value;
};
struct PpuTraceLatest {
  uint8_t inidisp;
  uint16_t bg1hofs, bg1vofs;
  uint8_t latch;
  uint8_t tm, tmw, cgadsub;
};
void ppu_trace_write(uint16_t addr, uint16_t line, uint8_t value);
void ppu_trace_set_armed(bool armed);  // also empties the table
int ppu_trace_count(void);
const PpuTraceEntry *ppu_trace_entries(void);
const PpuTraceLatest *ppu_trace_latest(void);

// ---- Widescreen and extra-layer setters ------------------------------------
void ppu_clear_extra_layer_rects(Ppu *ppu);
bool ppu_set_extra_layer(Ppu *ppu, int slot, uint32_t *buffer, uint32_t pitch);
bool ppu_set_extra_layer_rect(Ppu *ppu, int slot, int x, int y, int width, int height, int exclusive);
void ppu_set_widescreen(Ppu *ppu, int width);
void ppu_set_widescreen_width(Ppu *ppu, int width);
void ppu_set_widescreen_margins(Ppu *ppu, int left, int right, int spare);
void ppu_set_override_block1(Ppu *ppu, const uint8_t *bytes16);
void ppu_set_override_block2(Ppu *ppu, const uint8_t *bytes16);
void ppu_set_layer_nibble(Ppu *ppu, uint8_t value);
void ppu_set_layer_mask_a(Ppu *ppu, uint8_t value);
int ppu_set_designated_layer(Ppu *ppu, int layer, uint16_t lo, uint16_t hi);
void ppu_set_row_band(Ppu *ppu, uint8_t first, uint8_t last);
void ppu_set_packed_bits(Ppu *ppu, uint8_t layers, uint8_t windows);
void ppu_set_layer_mask_b(Ppu *ppu, uint8_t value);
void ppu_set_layer_keep_lines(Ppu *ppu, int layer, uint8_t first, uint8_t end);

// ---- Renderer stages (also used by the frame driver's tools) ----------------
// Spans of layer 0..3 (BG1-BG4), 4 (OBJ) or 5 (colour) without windows.
void ppu_layer_spans(const Ppu *ppu, int layer, int line, LayerSpans *out);
// The same cut by the layer's windows (always used for the colour window).
void ppu_window_spans(const Ppu *ppu, int layer, int line, LayerSpans *out);
// Places the line's sprites and draws the BG layers of the current mode into
// the main (screen 0, TM) or sub (screen 1, TS) line buffer.
void ppu_draw_backgrounds(Ppu *ppu, int line, int screen);
// Writes one row of an extra-layer slot from the slot's line buffer.
void ppu_compose_extra_layer(Ppu *ppu, int slot, int line);
