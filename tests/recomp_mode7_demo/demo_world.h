// The whole cartridge of the cue and demonstration programs: their own
// tables (demo_cart.h) and what the set-up services that the
// demonstration's set-up calls read (the side lists and formations, the
// squad records and conditions, the per-player body, the squads), with
// returns standing in for the home-ground flags and the team colour copies
// while no reading of them is in the program.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_mode7_demo/demo_cart.h"
#include "tests/recomp_script/script_cart.h"
#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/recomp_setup_squads/squads_cart.h"
#include "tests/recomp_team_panels/squad_cart.h"
#include "tests/support/cart_builder.h"

namespace demo_world {

inline void put(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  demo_cart::put(put);
  put_script_tables(cart, covered);
  put(squads_cart::kSquadTable, squads_cart::squad_table());
  put(squads_cart::kPatternTable, squads_cart::pattern_table());
  put(squads_cart::kLimitTable, squads_cart::limit_table());
  iterate_cart::put_bodies(put, covered);
  squad_cart::put_squads(cart, !covered(0xA49C89));
  demo_cart::put_setup_tables(put);
  for (uint32_t a : {0x98FA2Du, 0xA4BC1Bu})
    if (!covered(a)) cart.put(a, {0x6B});
}

}  // namespace demo_world
