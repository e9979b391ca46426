// Tactical view renderer: with the zoomed-out camera the frame is rebuilt
// after the last line. BG1 and BG2 are sampled from the game's world maps,
// every match object is redrawn scaled from the cartridge's sprite lists,
// the game's score and radar sprites keep their native size, windows,
// colour math and brightness come from the PPU as it stood at line 100, and
// the game's BG3 (captured at native size) goes on top.
//
// Coordinates are the game's 256 x 224 picture unless called output
// coordinates. Windows and colour math follow their own rules here, which
// honour the window logic registers (the scanline renderer does not).
#pragma once
#include <cstdint>

#include "port/render/widescreen.h"

struct Ppu;

enum : uint8_t {
  kTagBg1 = 0,
  kTagBg2 = 1,
  kTagObjHigh = 4,  // object with palette 4-7 (takes part in colour math)
  kTagBackdrop = 5,
  kTagObjLow = 6,  // object with palette 0-3 (never in colour math)
};

// One screen's sample of an output pixel.
struct WsSample {
  uint8_t colour;  // palette x 16 + pixel
  uint8_t tag;
  uint8_t priority;
};

// Window results of one game column.
struct WsColumnFlags {
  uint8_t obj_window, colour_window, keep, math;
};

// Pieces of the view; low byte 1 on success.
uint64_t ws_tactical_objects(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size,
                             const WsViewGeometry *geometry, WsPiece *pieces, uint32_t capacity, uint32_t *count);
// Low byte 1 when the frame was composed.
uint64_t ws_compose_tactical(const Ppu *snapshot, const uint8_t *wram, uint32_t *frame, const uint32_t *bg3_layer,
                             int32_t width, int32_t height);
// Tactical object table: the last sprite list seen for each sub-object below
// $0D00.
void ws_tactical_table_clear(void);
uint16_t ws_tactical_table_entry(uint16_t address);

// Window of an area (0 BG1, 1 BG2, 2 objects, 3 colour) at a game column,
// which may lie outside 0..255.
uint8_t ws_window(const Ppu *s, int area, int32_t x);
WsColumnFlags ws_column_flags(const Ppu *s, int32_t x);
uint32_t ws_colour_math(const Ppu *s, uint8_t main_index, uint8_t tag, uint8_t sub_index, int32_t x);

typedef const uint32_t *(*WsTileLookup)(const Ppu *ppu, uint16_t tile_base, uint16_t tile, uint8_t palette_offset,
                                        int32_t *size_out);
void ws_set_tile_lookup(WsTileLookup lookup);
