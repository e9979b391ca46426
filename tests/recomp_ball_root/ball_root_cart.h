// The cartridge the ball root's tests share: the ball handler table and
// stand-ins for the routines of other packages and of later rounds that the
// ball root, the handlers and the reset call. Each stand-in goes only where
// no reading of the program holds bytes, so a real reading replaces it once
// its package is a neighbour. The stand-ins act as the real routines do in
// the parts these tests rely on: the sprite animation's words, the gravity
// and height step with a halved bounce at the ground, the ground move by
// the velocity with the shadow following, the full move, the shadow copy
// and the velocity clear.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "tests/recomp_ball_sprite/sprite_cart.h"
#include "tests/recomp_ball_states/states_cart.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"

namespace ball_root_cart {

inline void put_if_free(CartBuilder &cart, uint32_t at, std::initializer_list<uint8_t> bytes) {
  if (!program_readings().covered(at)) cart.put(at, bytes);
}

inline void put(CartBuilder &cart) {
  cart.put(0x8387AB, {0xAF, 0x87, 0xD0, 0x87});  // the handlers: start, running
  // With the ball-state package's readings: its handler table, pace table
  // and the stand-ins of its callees.
  if (program_readings().covered(0x8390E6))
    states_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                     [](uint32_t at) { return program_readings().covered(at); });
  // With the sprite package's readings: its frame lists and tables, and the
  // direction vector its push calls.
  if (program_readings().covered(0x839C85)) {
    const auto put_bytes = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
    sprite_cart::put_tables(put_bytes);
    sprite_cart::put_vector_stand_in(put_bytes, [](uint32_t at) { return program_readings().covered(at); });
  }
  // $83:9C85: +$16 := +$18 := A, +$1C := 0, +$1A := Y (sprite word and tiles left out).
  put_if_free(cart, 0x839C85, {0x95, 0x16, 0x95, 0x18, 0x74, 0x1C, 0x94, 0x1A, 0x60});
  // $83:9C8F: the frame timer counts down (the frame step left out).
  put_if_free(cart, 0x839C8F, {0xD6, 0x16, 0x60});
  // $83:943D: the restart hold's drop: gravity, height += vertical velocity,
  // stopped at the ground; nothing in state 14 or at rest.
  put_if_free(cart, 0x83943D,
              {0xA2, 0x00, 0x04, 0xB5, 0x30, 0xC9, 0x0E, 0x00, 0xF0, 0x2F, 0xB5, 0x0E, 0x15, 0x10, 0x15, 0x34,
               0x15, 0x36, 0xF0, 0x25, 0x18, 0xB5, 0x34, 0x75, 0x58, 0x95, 0x34, 0xB5, 0x36, 0x69, 0x00, 0x00,
               0x95, 0x36, 0x18, 0xB5, 0x0E, 0x75, 0x34, 0x95, 0x0E, 0xB5, 0x10, 0x75, 0x36, 0x95, 0x10, 0x30,
               0x08, 0x74, 0x10, 0x74, 0x0E, 0x74, 0x36, 0x74, 0x34, 0x60});
  // $83:90E6: one state handler for every state: gravity and height while
  // the ball is off the ground or moving up or down; at the ground the
  // vertical velocity turns over and halves.
  put_if_free(cart, 0x8390E6,
              {0xA2, 0x00, 0x04, 0xB5, 0x0E, 0x15, 0x10, 0x15, 0x34, 0x15, 0x36, 0xF0, 0x36, 0x18, 0xB5, 0x34,
               0x75, 0x58, 0x95, 0x34, 0xB5, 0x36, 0x69, 0x00, 0x00, 0x95, 0x36, 0x18, 0xB5, 0x0E, 0x75, 0x34,
               0x95, 0x0E, 0xB5, 0x10, 0x75, 0x36, 0x95, 0x10, 0x30, 0x19, 0x74, 0x0E, 0x74, 0x10, 0x38, 0xA9,
               0x00, 0x00, 0xF5, 0x34, 0x95, 0x34, 0xA9, 0x00, 0x00, 0xF5, 0x36, 0xC9, 0x00, 0x80, 0x6A, 0x95,
               0x36, 0x76, 0x34, 0x6B});
  // $83:89E3: position += velocity (16.16, x then y), the shadow and +$12
  // follow (no deceleration).
  put_if_free(cart, 0x8389E3,
              {0xA2, 0x00, 0x04, 0x18, 0xB5, 0x06, 0x75, 0x22, 0x95, 0x06, 0xB5, 0x08, 0x75, 0x24,
               0x95, 0x08, 0x8D, 0xC8, 0x1B, 0x18, 0xB5, 0x0A, 0x75, 0x26, 0x95, 0x0A, 0xB5, 0x0C,
               0x75, 0x28, 0x95, 0x0C, 0x95, 0x12, 0x8D, 0xCC, 0x1B, 0x60});
  // $83:8726: the ground move, then height += vertical velocity.
  put_if_free(cart, 0x838726,
              {0x20, 0xE3, 0x89, 0x18, 0xB5, 0x0E, 0x75, 0x34, 0x95, 0x0E, 0xB5, 0x10, 0x75, 0x36, 0x95, 0x10, 0x6B});
  // $83:9497: the shadow under the ball.
  put_if_free(cart, 0x839497, {0xAD, 0x08, 0x04, 0x8D, 0xC8, 0x1B, 0xAD, 0x0C, 0x04, 0x8D, 0xCC, 0x1B, 0x60});
  // $83:95C0: the velocities and the probe's word cleared.
  put_if_free(cart, 0x8395C0,
              {0x74, 0x24, 0x74, 0x22, 0x74, 0x28, 0x74, 0x26, 0x74, 0x36, 0x74, 0x34, 0x9C, 0x90, 0x1B, 0x6B});
  put_if_free(cart, 0x839D26, {0x6B});  // the height graphic
  put_if_free(cart, 0x839D57, {0x60});  // the held ball's animation step
  put_if_free(cart, 0x838ABF, {0x60});  // the ball against the pitch
  put_if_free(cart, 0x83A91C, {0x60});  // the high ball's sprite bits
  // With the layout collisions' readings: the layout table, every base
  // layout to $83:A09C.
  if (program_readings().covered(0x83A07C))
    for (uint32_t k = 0; k < 8; k++) cart.put(0x83A08C + 2 * k, {0x9C, 0xA0});
}

}  // namespace ball_root_cart
