// Routines of packages that land alongside this one, for the canary-WRAM
// tests, as the game's bytes behave: the squad-record address $83:CA79
// (X = A = the word $0006 + 10 (X + 1), the product also in $000A; one pass
// for X = $8000 and up), the nibble shift $83:CA74 (A >> 4 at the
// accumulator's width) and the object placement $84:F80F (nothing the
// set-up reads). Once their native bodies are in, these stand idle.
#pragma once
#include <cstdint>
#include <functional>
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

}  // namespace squad_callees
