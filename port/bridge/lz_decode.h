// The cartridge's graphics compression (LZ with a 1,024-byte history ring)
// and the interleave of its 16-byte groups. Pure functions over host
// buffers: the block-list loader and the mods' scenery extraction use them.
//
// A block: a 2-byte little-endian header (bits 0-14 the block length L,
// counted from the first header byte; bit 15 the interleave flag), then
// commands up to byte L - 1:
//   $00-$7F b   history copy of (c >> 2) + 2 bytes from ring position
//               ((((c & 3) << 8) | b) + 33) mod 1,024
//   $80-$9F     literal run of c & $1F bytes
//   $A0-$BF     (c & $1F) + 2 operand bytes v, each giving the pair 0, v
//   $C0-$DF v   (c & $1F) + 2 copies of v
//   $E0-$FE     (c & $1F) + 2 zero bytes
//   $FF n       n + 2 zero bytes
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kLzRingSize = 1024;

// Decodes one block from `src` (`available` readable bytes) into `dst`
// (room for `limit` bytes). False, with nothing written, when a buffer is
// missing, fewer than 2 bytes are available, the limit is 0, or the header's
// length is below 3 or beyond the available bytes; the flag is stored as
// soon as the header has been read. Otherwise true with the count of bytes
// produced: a damaged stream ends early, never reading past byte L - 1 of
// the source nor writing past the limit.
bool lz_decode(const uint8_t *src, size_t available, uint8_t *dst, size_t limit, size_t *out_count, bool *out_flag);

// Interleaves each complete 16-byte group in place: bytes 0-7 of the group
// go to its even positions, bytes 8-15 to its odd ones. A shorter tail stays.
void lz_interleave_groups(uint8_t *bytes, size_t count);
