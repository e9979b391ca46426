// The cartridge of the transform and distance tests: the weight table
// DB:$9912 (bank $81), the component bytes in column 1 of the 16-byte rows
// from $8C:CD00, the direction tables DB:$9B3B/$9B3F, and stand-ins for the
// routines of the aiming package that are not native here yet (each only
// where no reading of the program holds bytes): the direction entries
// $80:F431, $80:F46D, $80:F477 read as the game's copies, a direction body
// at $80:F47F that leaves |dx| and |dy| in +$48/+$4A and a direction of 0-63
// in A and +$40 with a 16-bit accumulator, and an RTL at the team-mate
// selection $80:E350.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace aim_cart {

using Covered = std::function<bool(uint32_t at)>;

// The weight W of d = direction mod 32: mostly small and positive; d = 6 is
// negative as a signed factor, d = 7 gives W >> 4 = $FF (a negative byte),
// d = 8 a W >> 4 above 255.
inline uint16_t weight(int d) {
  if (d == 6) return 0x8100;
  if (d == 7) return 0x0FF0;
  if (d == 8) return 0x1230;
  return (uint16_t)(0x0100 + 0x23 * d);
}

// Column 1 of row r ($8C:CD01 + 16r, r = 0-47): the y divisor of d = r
// (r < 32) and the byte tested against $B5 for d = r - 16 (r >= 16). Row 5
// is 0 (d = 5 divides by zero: row 21 is below $B5); d = 16 tests exactly
// $B5 (row 32), d = 17 exactly $B4 (row 33).
inline uint8_t component(int r) {
  if (r == 5) return 0x00;
  if (r < 16) return (uint8_t)(0x40 + 0x08 * r);
  if (r < 32) return (uint8_t)(r % 2 ? 0x30 + r : 0xC0 + r);
  return (uint8_t)(r % 2 ? 0xB4 : 0xB5);
}

inline void put_tables(const Put &put) {
  std::vector<uint8_t> w;
  for (int d = 0; d < 32; d++) {
    w.push_back((uint8_t)weight(d));
    w.push_back((uint8_t)(weight(d) >> 8));
  }
  put(0x819912, w);
  // Rows of 16 bytes: column 1 the component, the other columns $FF so that
  // a word read of column 1 would see a high byte.
  std::vector<uint8_t> rows(48 * 16, 0xFF);
  for (int r = 0; r < 48; r++) rows[16 * r + 1] = component(r);
  put(0x8CCD00, rows);
  // The direction tables of the direction body: quadrant bases, angles.
  put(0x819B3B, {0x00, 0x20, 0x10, 0x30});
  std::vector<uint8_t> angles(64);
  for (int m = 0; m < 64; m++) angles[m] = (uint8_t)((m >> 3) * 2 + (m & 7));
  put(0x819B3F, angles);
}

inline void put_stand_ins(const Put &put, const Covered &covered) {
  // $80:F431: LDA $0008,Y; STA $40; LDA $000C,Y; STA $42; BRA $F477.
  if (!covered(0x80F431)) put(0x80F431, {0xB9, 0x08, 0x00, 0x85, 0x40, 0xB9, 0x0C, 0x00, 0x85, 0x42, 0x80, 0x3A});
  // $80:F46D: LDA $0408; STA $40; LDA $040C; STA $42 (runs on into $80:F477).
  if (!covered(0x80F46D)) put(0x80F46D, {0xAD, 0x08, 0x04, 0x85, 0x40, 0xAD, 0x0C, 0x04, 0x85, 0x42});
  // $80:F477: LDA $08; STA $44; LDA $0C; STA $46 (runs on into $80:F47F).
  if (!covered(0x80F477)) put(0x80F477, {0xA5, 0x08, 0x85, 0x44, 0xA5, 0x0C, 0x85, 0x46});
  // $80:F47F: REP #$20; |+$40 - +$44| to +$48 and |+$42 - +$46| to +$4A;
  // A = +$40 = (|dx| EOR |dy|) AND $3F; RTL (with a 16-bit accumulator, as
  // the game's body returns).
  if (!covered(0x80F47F))
    put(0x80F47F, {0xC2, 0x20,                                      // REP #$20
                   0xA5, 0x40, 0x38, 0xE5, 0x44, 0x10, 0x04,        // LDA $40; SEC; SBC $44; BPL +4
                   0x49, 0xFF, 0xFF, 0x1A, 0x85, 0x48,              // EOR #$FFFF; INC A; STA $48
                   0xA5, 0x42, 0x38, 0xE5, 0x46, 0x10, 0x04,        // LDA $42; SEC; SBC $46; BPL +4
                   0x49, 0xFF, 0xFF, 0x1A, 0x85, 0x4A,              // EOR #$FFFF; INC A; STA $4A
                   0xA5, 0x48, 0x45, 0x4A, 0x29, 0x3F, 0x00,        // LDA $48; EOR $4A; AND #$003F
                   0x85, 0x40, 0x6B});                              // STA $40; RTL
  // $80:E350: the team-mate selection's second entry.
  if (!covered(0x80E350)) put(0x80E350, {0x6B});
}

// The direction the stand-in body gives for the deltas (dx, dy).
inline uint16_t stand_in_direction(uint16_t adx, uint16_t ady) { return (uint16_t)((adx ^ ady) & 0x3F); }

}  // namespace aim_cart
