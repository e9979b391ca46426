// A small reproducible random source for the kit-against-interpreter tests.
#pragma once
#include <cstdint>

struct XorShift32 {
  uint32_t state;
  uint32_t operator()() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};
