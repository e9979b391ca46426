// The cartridge that the marker tiles, the booking refresh, the goal-scorer
// line and the goal list need beyond their readings: the routines they call
// whose packages are not native yet, as 65816 bytes of the steps those
// routines are described by (each block put only where no reading of the
// program covers it, so that the routines' own readings win once they
// land), the goal list's tables for the score and time drawers, and
// the tables read through the bus: the panel font ($87:8000), the tall
// digits ($81:E5A0/$81:E5B4) and the goal list's line tables
// ($81:9471/$81:9481).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_special_panels/panels_cart.h"
#include "tests/support/cart_builder.h"

namespace marks_goals_cart {

struct Block {
  uint32_t at;
  std::vector<uint8_t> bytes;
};

// Assembled from (16-bit registers throughout):
//   $80:CB6B: AND #$00FF; PHA; AND #$000F; STA $18; PLA; LSR x4; CLC; ADC $18; STA $16C2; RTS
//   $80:CB8E: PHY; JSL $80:CBDA; CLC; LDA $1A; ADC #$10; STA $1A; PLA; CLC; ADC #$20; TAY;
//             JSL $80:CBDA; SEC; RTL
//   $80:CBA7: PEA $8700; PLB; PLB; LDA $16E4; ASL; ASL; CLC; ADC $16; TAX; RTS
//   $80:CBB6: PHB; JSR $CBA7; LDA #$90; LDY $16E0; BEQ +; LDA #$98; +STA $10; LDY #$1CC0;
//             STY $1A; LDA #8; STA $08; STZ $16; STZ $0A; JSR $CC38; PLB; RTS
//   $80:CBDA: JSL $80:8DE8; LDY $1A; 8 x (LDA k,Y; JSL $80:8E17); JML $80:8E22
//   $80:CC1C: PHX; AND #$FF; ASL; TAX; LDA $8000,X; AND #$FF; ORA #$2000; STA $18;
//             LDA $8001,X; AND #$FF; ORA #$2000; PLX; RTS
//   $80:CC38: loop: LDA $7E:0000,X; STA $1E; AND #$FF; JSR $CC1C; STA $10,Y; LDA $18;
//             STA $00,Y; INY; INY; INX; DEC $08; BNE loop; LDA $15B4; RTS
//   $A4:8FB4: CMP #0; BEQ done; $A4:8FB9: PHB; PEA $8100; PLB; PLB; ASL; TAY;
//             LDA $E5A0,Y; ORA #$2000; STA $7F:F000,X; LDA $E5B4,Y; ORA #$2000;
//             STA $7F:F040,X; PLB; done: RTL
inline const std::vector<Block> &callee_blocks() {
  static const std::vector<Block> blocks = {
      // $80:CB6B booking count
      {0x80CB6Bu,
       {
           0x29, 0xFF, 0x00, 0x48, 0x29, 0x0F, 0x00, 0x85, 0x18, 0x68, 0x4A,
           0x4A, 0x4A, 0x4A, 0x18, 0x65, 0x18, 0x8D, 0xC2, 0x16, 0x60,
       }},
      // $80:CB8E both name rows, $80:CBA7 name offset, $80:CBB6 build the name rows
      {0x80CB8Eu,
       {
           0x5A, 0x22, 0xDA, 0xCB, 0x80, 0x18, 0xA5, 0x1A, 0x69, 0x10, 0x00, 0x85, 0x1A, 0x68, 0x18, 0x69,
           0x20, 0x00, 0xA8, 0x22, 0xDA, 0xCB, 0x80, 0x38, 0x6B, 0xF4, 0x00, 0x87, 0xAB, 0xAB, 0xAD, 0xE4,
           0x16, 0x0A, 0x0A, 0x18, 0x65, 0x16, 0xAA, 0x60, 0x8B, 0x20, 0xA7, 0xCB, 0xA9, 0x90, 0x00, 0xAC,
           0xE0, 0x16, 0xF0, 0x03, 0xA9, 0x98, 0x00, 0x85, 0x10, 0xA0, 0xC0, 0x1C, 0x84, 0x1A, 0xA9, 0x08,
           0x00, 0x85, 0x08, 0x64, 0x16, 0x64, 0x0A, 0x20, 0x38, 0xCC, 0xAB, 0x60,
       }},
      // $80:CBDA one row to the VRAM queue
      {0x80CBDAu,
       {
           0x22, 0xE8, 0x8D, 0x80, 0xA4, 0x1A, 0xB9, 0x00, 0x00, 0x22, 0x17, 0x8E, 0x80, 0xB9, 0x02, 0x00, 0x22,
           0x17, 0x8E, 0x80, 0xB9, 0x04, 0x00, 0x22, 0x17, 0x8E, 0x80, 0xB9, 0x06, 0x00, 0x22, 0x17, 0x8E, 0x80,
           0xB9, 0x08, 0x00, 0x22, 0x17, 0x8E, 0x80, 0xB9, 0x0A, 0x00, 0x22, 0x17, 0x8E, 0x80, 0xB9, 0x0C, 0x00,
           0x22, 0x17, 0x8E, 0x80, 0xB9, 0x0E, 0x00, 0x22, 0x17, 0x8E, 0x80, 0x5C, 0x22, 0x8E, 0x80,
       }},
      // $80:CC1C one character, $80:CC38 characters to tile words
      {0x80CC1Cu,
       {
           0xDA, 0x29, 0xFF, 0x00, 0x0A, 0xAA, 0xBD, 0x00, 0x80, 0x29, 0xFF, 0x00, 0x09, 0x00, 0x20,
           0x85, 0x18, 0xBD, 0x01, 0x80, 0x29, 0xFF, 0x00, 0x09, 0x00, 0x20, 0xFA, 0x60, 0xBF, 0x00,
           0x00, 0x7E, 0x85, 0x1E, 0x29, 0xFF, 0x00, 0x20, 0x1C, 0xCC, 0x99, 0x10, 0x00, 0xA5, 0x18,
           0x99, 0x00, 0x00, 0xC8, 0xC8, 0xE8, 0xC6, 0x08, 0xD0, 0xE5, 0xAD, 0xB4, 0x15, 0x60,
       }},
      // $A4:8FB4 / $A4:8FB9 one tall digit into the panel tile map
      {0xA48FB4u,
       {
           0xC9, 0x00, 0x00, 0xF0, 0x1D, 0x8B, 0xF4, 0x00, 0x81, 0xAB, 0xAB, 0x0A, 0xA8, 0xB9, 0xA0, 0xE5, 0x09, 0x00,
           0x20, 0x9F, 0x00, 0xF0, 0x7F, 0xB9, 0xB4, 0xE5, 0x09, 0x00, 0x20, 0x9F, 0x40, 0xF0, 0x7F, 0xAB, 0x6B,
       }},
  };
  return blocks;
}

// Panel font: character code c has the tiles c + 1 (upper) and 3c (lower).
// The table ends where the squad pointer table begins ($87:8138): codes
// from $9C on read that table's bytes, as in the game.
constexpr int kFontCodes = 0x9C;
inline uint8_t font_upper(int c) { return (uint8_t)(c + 1); }
inline uint8_t font_lower(int c) { return (uint8_t)(3 * c); }
// Tall digits: d has the words $0140 + 2d (upper) and $0141 + 2d (lower).
inline uint16_t digit_upper(int d) { return (uint16_t)(0x0140 + 2 * d); }
inline uint16_t digit_lower(int d) { return (uint16_t)(0x0141 + 2 * d); }
// Goal list: line n's two name fields and its word for D+$10.
inline uint16_t line_field(int line, int field) { return (uint16_t)(0x5C42 + 0x60 * line + 0x10 * field); }
inline uint16_t line_word(int line) { return (uint16_t)(0x1111 * (line + 1)); }

inline void put_word(CartBuilder &cart, uint32_t at, uint16_t v) { cart.put(at, {(uint8_t)v, (uint8_t)(v >> 8)}); }

// `covered`: true for an address that a reading of the program holds.
inline void put(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  for (const Block &b : callee_blocks())
    if (!covered(b.at)) cart.put(b.at, b.bytes.data(), b.bytes.size());
  std::vector<uint8_t> font(2 * kFontCodes);
  for (int c = 0; c < kFontCodes; c++) {
    font[2 * c] = font_upper(c);
    font[2 * c + 1] = font_lower(c);
  }
  cart.put(0x878000, font.data(), font.size());
  for (int d = 0; d < 10; d++) {
    put_word(cart, 0x81E5A0 + 2 * d, digit_upper(d));
    put_word(cart, 0x81E5B4 + 2 * d, digit_lower(d));
  }
  // The goal list's places, labels and small digits for the score and time
  // drawers of the goal list.
  panels_cart::put_goal_list([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  for (int line = 0; line < 3; line++) {
    put_word(cart, 0x819471 + 4 * line, line_field(line, 0));
    put_word(cart, 0x819473 + 4 * line, line_field(line, 1));
    put_word(cart, 0x819481 + 2 * line, line_word(line));
  }
}

}  // namespace marks_goals_cart
