// Forced inlining for the hot paths every routine takes: the bus helpers'
// WRAM path, the operand reads and writes, and the routine frame's entry,
// block preamble, leave and return. A game routine is one long function;
// past the compiler's growth limit it would call these as functions, which
// costs more than their common case. Their rare paths stay out of line, and
// the arithmetic helpers stay plain `inline` (forcing those too made game
// files much slower to build and the program much larger for little gain).
#pragma once

#define RK_INLINE __attribute__((always_inline)) inline
