// The cartridge's object formats as the renderer passes read them: frame
// descriptors and animation scripts (bank $82), sprite lists (bank $88 in
// ROM, or four planes in WRAM bank $7E), frame graphics and the extra-tile
// tables. Every read is bounds-tested; a failed test makes the caller skip
// the object or piece.
#pragma once
#include <array>
#include <cstdint>

#include "port/common/le_bytes.h"

struct Ppu;
struct WsPiece;

// ---- Cartridge and WRAM reads ------------------------------------------------
// File offset of LoROM $bank:addr (addr >= $8000) when `length` bytes from it
// lie in the image and in the bank; -1 otherwise.
int64_t ws_rom_offset(uint32_t rom_size, uint8_t bank, uint32_t addr, uint32_t length);
bool ws_rom_word(const uint8_t *rom, uint32_t rom_size, uint8_t bank, uint32_t addr, uint16_t *out);
bool ws_rom_byte(const uint8_t *rom, uint32_t rom_size, uint8_t bank, uint32_t addr, uint8_t *out);
inline int16_t ws_wram_s16(const uint8_t *wram, uint32_t a) { return (int16_t)le_get16(wram + a); }

// ---- Animation -------------------------------------------------------------------
// The animation words of an object page the script decoder needs.
struct WsAnimState {
  uint16_t frame;     // +$14
  uint16_t duration;  // +$18
  uint16_t position;  // +$1A
  uint16_t table;     // +$1C
  uint16_t index;     // +$2E
  uint16_t kind;      // +$30 (byte)
};
enum { kWsScriptMax = 64 };
WsAnimState ws_anim_state(const uint8_t *wram, uint16_t page);
// Reads the object's animation script into frames (at most 64); true when
// the state's frame is the script's frame at the current position and the
// duration is usable.
bool ws_decode_anim_script(const uint8_t *rom, uint32_t rom_size, const WsAnimState *state, uint16_t *frames,
                           int *count);

// ---- Tiles ---------------------------------------------------------------------------
// A bitplane byte spread over eight byte lanes: lane k holds bit 7 - k.
extern const std::array<uint64_t, 256> ws_plane_lanes;
// The eight pixels of one 4bpp tile row from its four plane bytes: byte lane
// k is pixel k from the left.
inline uint64_t ws_row_lanes(uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
  return ws_plane_lanes[p0] | ws_plane_lanes[p1] << 1 | ws_plane_lanes[p2] << 2 | ws_plane_lanes[p3] << 3;
}

// ---- Sprite lists ------------------------------------------------------------------
// One piece of a sprite list as stored: offsets, tile, flags and size bit.
struct WsListPiece {
  int32_t x_offset, y_offset;
  uint8_t tile, flags;
  uint8_t large;
};
// Number of pieces (1..64) of list L: a ROM list in bank $88 when L >= $8000,
// else a planar list in WRAM bank $7E. 0 when the list is invalid.
int ws_sprite_list_count(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t list);
// Piece i (below the count) of list L; false when out of bounds.
bool ws_sprite_list_piece(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t list, int i,
                          WsListPiece *out);
// Sprite width in pixels by OBSEL bits 5-7.
int32_t ws_obsel_width(uint8_t obsel, bool large);
// OAM entry e (0..127) as a piece: x sign-extended from 9 bits, the y byte,
// the attribute/tile word; *large receives the high-table size bit.
WsPiece ws_oam_piece(const Ppu *ppu, int e, bool *large);

// Piece i of list L placed for object page A: screen position, size and
// attribute/tile word as the game's sprite builder would write them.
bool ws_object_sprite(const Ppu *ppu, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t object,
                      uint16_t list, int piece, WsPiece *out);
// Uploads frame F's tiles (and the kind's extra tile) of slot A into VRAM;
// the frame's sprite-list pointer, or 0 when anything fails (nothing written).
uint16_t ws_object_frame_upload(Ppu *ppu, const uint8_t *wram, uint16_t slot, uint16_t frame, const uint8_t *rom,
                                uint32_t rom_size);
