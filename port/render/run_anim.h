// Enhanced running animation: in the second half of a running frame's hold,
// the legs of each outfield player (sprite canvas rows 30..79) are redrawn
// halfway towards the next frame of the cycle, in the player's tiles in
// VRAM. VRAM is saved before the first change and put back after the frame.
#pragma once
#include <cstdint>

struct Ppu;

enum {
  kRunCanvas = 80,    // canvas is 80 x 80 colour indices, origin at (40, 40)
  kRunMorphTop = 30,  // rows from here down are morphed
  kRunMaxPieces = 16,
  kRunMaxPlayers = 20,
  kRunTileBytes = 768,  // 24 tiles of 32 bytes
};

struct RunPiece {
  int32_t x, y;   // canvas position 0..79
  int32_t size;   // 8 or 16
  uint8_t tile;   // 0..7 or 16..22 within the player's tile block
  uint8_t flags;  // bit 6 h-flip, bit 7 v-flip
};
struct RunPieceList {
  RunPiece piece[kRunMaxPieces];
  int count;
};
typedef uint8_t RunCanvas[kRunCanvas][kRunCanvas];

// Returns the number of players whose tiles were changed.
uint32_t run_anim_apply(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size);
void run_anim_restore(Ppu *ppu);

bool run_anim_frames(uint16_t slot, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t *current,
                     uint16_t *next);
bool run_anim_pieces(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t frame, RunPieceList *out);
void run_anim_draw_canvas(const RunPieceList *pieces, const uint8_t *tiles, RunCanvas out);
// direction: 1 forward (A to B), 0 backward (B to A).
void run_anim_morph(const RunCanvas from, const RunCanvas to, const RunCanvas mask, RunCanvas out, int direction);
