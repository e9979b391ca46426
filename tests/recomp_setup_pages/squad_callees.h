// Routines of packages that land alongside this one, for the canary-WRAM
// tests, as the game's bytes behave: the squad-record address $83:CA79
// (X = A = the word $0006 + 10 (X + 1), the product also in $000A; one pass
// for X = $8000 and up), the nibble shift $83:CA74 (A >> 4 at the
// accumulator's width) and the object placement $84:F80F (nothing the
// set-up reads). Once their native bodies are in, these stand idle.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>

#include "runtime/core/cpu.h"

namespace squad_callees {

inline void install(std::map<uint32_t, std::function<void(CpuState *)>> &effect) {
  effect[0x83CA79] = [](CpuState *c) {
    const uint16_t product = (uint16_t)(10 * ((c->x & 0x8000) ? 1 : c->x + 1));
    c->wram[0x0A] = (uint8_t)product;
    c->wram[0x0B] = (uint8_t)(product >> 8);
    c->a = c->x = (uint16_t)(product + (c->wram[0x06] | c->wram[0x07] << 8));
  };
  effect[0x83CA74] = [](CpuState *c) {
    c->a = c->flag_m ? (uint16_t)((c->a & 0xFF00) | (uint8_t)c->a >> 4) : (uint16_t)(c->a >> 4);
  };
  effect[0x84F80F] = [](CpuState *) {};
}

// The same two routines as bytes on a test cartridge, where no reading of
// the program holds them: LSR A four times and RTS; STZ $000A, then $000A
// up by 10 per pass while DEX leaves X non-negative, A = X = $000A + the
// word $0006, RTS.
using PutBytes = std::function<void(uint32_t at, std::initializer_list<uint8_t> bytes)>;
inline void put_stand_ins(const PutBytes &put, const std::function<bool(uint32_t)> &covered) {
  if (!covered(0x83CA74)) put(0x83CA74, {0x4A, 0x4A, 0x4A, 0x4A, 0x60});
  if (!covered(0x83CA79))
    put(0x83CA79, {0x9C, 0x0A, 0x00, 0xAD, 0x0A, 0x00, 0x18, 0x69, 0x0A, 0x00, 0x8D, 0x0A,
                   0x00, 0xCA, 0x10, 0xF3, 0x18, 0x6D, 0x06, 0x00, 0xAA, 0x60});
}

// The attached-record tables of bank $81 from $AF01 on, `count` words of
// free work-RAM addresses from `first` ($40 apart): a pass gives every
// styled player a record, so its pointers run on past the six entries of
// each table and take the words after them as well.
inline void put_record_tables(const PutBytes &put, int count, uint16_t first) {
  for (int k = 0; k < count; k++) {
    const uint16_t w = (uint16_t)(first + 0x40 * k);
    put(0x81AF01 + 2u * (uint32_t)k, {(uint8_t)w, (uint8_t)(w >> 8)});
  }
}

}  // namespace squad_callees
