// What the team-panel line routines read on a synthetic cartridge: the
// update's branch after the match-type test, the picture and label tables
// of bank $81, the tall font of bank $87, and a return standing in for the
// booking-mark words of another package while it has no reading here.
#pragma once
#include <cstdint>

#include "tests/support/cart_builder.h"

namespace line_cart {

// The special-type update's branch to an RTL for type 5 ($80:CA94 BEQ to the
// test cartridge's RTL at $80:CAB8); other types run on into $80:CA96.
inline void put_update_branch(CartBuilder &cart) { cart.put(0x80CA94, {0xF0, 0x22}); }

}  // namespace line_cart

// Everything above on the cartridge of the interpreter-match test.
inline void put_line_cartridge(CartBuilder &cart) { line_cart::put_update_branch(cart); }
