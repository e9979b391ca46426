// The cartridge of the flow states' tests: the flow state table of the game
// ($83:AFF0), the word tables of bank $81 that the start and scene states
// index by layout and by setting index, the resource lists they name (each
// ends at once), the video-mode record, the palette script and the colour
// blocks of bank $89; the tables of the scene loader, the scene palettes and
// the team loads that their callees read (those packages' own carts); and,
// where no reading of this program holds their bytes, stand-ins for the
// routines of packages that are not native yet: the flow helpers' flow step
// (a return: the real one only walks the empty record list and idle
// scripts here), the closing cue and the layout resource $83:C298 (their
// bytes as the game has them), and returns for the rest.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_clock_loads/loads_cart.h"
#include "tests/recomp_commentary_b/commentary_b_cart.h"
#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/recomp_replay_scene/replay_cart.h"
#include "tests/recomp_scene_load/scene_load_cart.h"
#include "tests/recomp_scene_step/scene_cart.h"
#include "tests/recomp_setup_teams/setup_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"

namespace flow_cart {

// The game's order of the 30 flow states (bank $83).
constexpr uint16_t kStates[30] = {0xB02C, 0xB082, 0xB09E, 0xB0E4, 0xB11A, 0xB15E, 0xB17F, 0xB1B8, 0xB231, 0xB294,
                                  0xB2A5, 0xB2C3, 0xB3CF, 0xB3E4, 0xB421, 0xB45E, 0xB497, 0xB505, 0xB511, 0xB5C4,
                                  0xB5DC, 0xB5FF, 0xB623, 0xB72B, 0xB75A, 0xB7E0, 0xB7F8, 0xB834, 0xB859, 0xB85C};
constexpr uint32_t kStateTable = 0x83AFF0;

// Resource lists (bank $82), all of a type the loader ends at once.
inline uint16_t layout_list(int layout) { return (uint16_t)(0xD000 + 0x10 * layout); }   // $81:AC2F
inline uint16_t scene_list(int index) { return (uint16_t)(0xD100 + 0x10 * index); }      // $81:A9ED
inline uint16_t stadium_list(int index) { return (uint16_t)(0xD200 + 0x10 * index); }    // $81:A9D7
inline uint16_t extra_list(int setting) { return setting == 1 ? 0 : (uint16_t)(0xD300 + 0x10 * setting); }  // $81:AC7D
inline uint16_t scene_res_list(int layout) { return (uint16_t)(0xD400 + 0x10 * layout); }  // $81:A985
constexpr uint16_t kFixedLists[4] = {0x8A9A, 0x8A92, 0x8A53, 0xA085};

// Colour blocks (bank $89) by setting index: tables $81:A9AB, $81:A9C1 and
// $81:A995 (0 for the odd indexes: no copy $14).
inline uint16_t block08(int index) { return (uint16_t)(0xD000 + 0x20 * index); }
inline uint16_t block0a(int index) { return (uint16_t)(0xD400 + 0x20 * index); }
inline uint16_t block14(int index) { return (index & 1) ? 0 : (uint16_t)(0xD800 + 0x20 * index); }
constexpr uint16_t kFixedBlocks[3] = {0xA414, 0xA27E, 0xBE82};

inline void put(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  const Put put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  blocks_cart::put_tables(put);  // the state blocks' tables (the flow step's update reads them)
  auto list = [&](uint16_t at) {
    if (at) put(0x820000u | at, {0x80});
  };
  auto block = [&](uint16_t at, uint16_t length, uint8_t seed) {
    std::vector<uint8_t> b = le16((uint16_t)(length - 1));
    for (uint16_t k = 0; k < length; k++) b.push_back((uint8_t)(seed + 5 * k));
    put(0x890000u | at, b);
  };
  // The callees' own data first: the scene step's layout tables (eleven
  // layouts), then the scene loads' and palettes' tables, which follow the
  // start positions of the eight stadiums; the team loads' tables.
  scene_cart::put(cart, covered);
  scene_load_cart::put(put);
  loads_cart::put_team_graphics(put, 0x80);
  loads_cart::put_team_colours(put);
  setup_scene::put_set_tables([&cart](uint32_t at, uint8_t b) { cart.put(at, {b}); });
  if (!covered(0x83CA74)) put(0x83CA74, {0x4A, 0x4A, 0x4A, 0x4A, 0x60});  // the nibble shift: four LSR A, RTS
  if (!covered(0x848544)) put(0x848544, {0x85, 0x32, 0x6B});              // the action setter: STA $32, RTL

  for (int k = 0; k < 30; k++) word(put, kStateTable + 2 * k, kStates[k]);
  for (int l = 0; l < 8; l++) {
    word(put, 0x81AC2F + 2 * l, layout_list(l));
    list(layout_list(l));
    word(put, 0x81A985 + 2 * l, scene_res_list(l));
    list(scene_res_list(l));
  }
  for (int i = 0; i < 11; i++) {
    word(put, 0x81A9ED + 2 * i, scene_list(i));
    list(scene_list(i));
    word(put, 0x81A9D7 + 2 * i, stadium_list(i));
    list(stadium_list(i));
    word(put, 0x81A9AB + 2 * i, block08(i));
    block(block08(i), 4, (uint8_t)(0x10 + i));
    word(put, 0x81A9C1 + 2 * i, block0a(i));
    block(block0a(i), 6, (uint8_t)(0x30 + i));
    word(put, 0x81A995 + 2 * i, block14(i));
    if (block14(i)) block(block14(i), 2, (uint8_t)(0x50 + i));
  }
  for (int s = 0; s < 3; s++) {
    word(put, 0x81AC7D + 2 * s, extra_list(s));
    list(extra_list(s));
  }
  for (uint16_t l : kFixedLists) list(l);
  for (int k = 0; k < 3; k++) block(kFixedBlocks[k], 8, (uint8_t)(0x70 + 0x10 * k));
  put(0x81813F, {0x01, 0x02, 0x13, 0x04, 0x09, 0x51, 0x59, 0x5C});  // the scene's video-mode record
  put(0x818928, {0x01, 0x00, 0x00, 0x00});                          // the palette script (first byte read)

  // What the flow step walks once it is native: the sub-step table $83:BA46
  // (the cases rest in the last sub-step $83:BBA5, an RTS) and the empty
  // record list $81:AA85.
  const uint16_t sub_steps[9] = {0xBA58, 0xBADC, 0xBB19, 0xBB44, 0xBB71, 0xBB81, 0xBB92, 0xBB9C, 0xBBA5};
  for (int k = 0; k < 9; k++) word(put, 0x83BA46 + 2 * k, sub_steps[k]);
  if (!covered(0x83BBA5)) put(0x83BBA5, {0x60});
  word(put, 0x81AA85, 0x0000);

  // Routines of packages that are not native yet.
  if (!covered(0x83B87A)) put(0x83B87A, {0x60});  // the flow step: RTS
  // The closing cue $83:B84D: LDA #$0010; JSL $80:BF05; JSL $80:A294 (its
  // RTL at $83:B858 is in this program's reading).
  if (!covered(0x83B84D)) put(0x83B84D, {0xA9, 0x10, 0x00, 0x22, 0x05, 0xBF, 0x80, 0x22, 0x94, 0xA2, 0x80});
  // $83:C298: LDA $19A2; ASL A; TAY; LDX $A985,Y; JSL $80:B527; RTL.
  if (!covered(0x83C298)) put(0x83C298, {0xAD, 0xA2, 0x19, 0x0A, 0xA8, 0xBE, 0x85, 0xA9, 0x22, 0x27, 0xB5, 0x80, 0x6B});
  for (uint32_t a : {0x83B8E1u, 0x86D407u, 0x86DD25u, 0x86DCF1u, 0x8BA966u, 0x98FA90u, 0x83C223u, 0x86D222u, 0x8B85E3u,
                     0x8BCFAFu, 0x8BD0FFu})
    if (!covered(a)) put(a, {0x6B});
  // The pre-match scene's set-up (native, a neighbour): its resource list,
  // the figures' animation and the tables of the replay scene's routines.
  replay_cart::put(put);
  // What the list clears (native, a neighbour) call further.
  commentary_b_cart::put(put, covered);
}

// What the states find in work RAM: the stadium layout (also prepared in
// $19A2), the two setting words, team words the team loads' tables hold,
// idle flow scripts and sub-steps for the flow step.
inline void flow_state(uint8_t *w, uint16_t layout, uint16_t setting4c, uint16_t setting5c) {
  put16(w, 0x0086, layout);
  put16(w, 0x19A2, layout);
  put16(w, 0x1E4C, setting4c);
  put16(w, 0x1E5C, setting5c);
  put16(w, 0x0DA0, 0x0006);
  put16(w, 0x0EA0, 0x0010);
  put16(w, 0x11E6, 0x0001);  // the team set-up's set index
  put16(w, 0x0100, 0);       // no deferred loads
  put16(w, 0x1F00, 0);
  // The transfer queue empty, the streamer's camera inside its map and
  // the scene's tile-map records (as the scene loads' own cases have them).
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  put16(w, 0x0130, 0);
  put16(w, 0x1FF98, 0x0120);
  put16(w, 0x1FF9A, 0x00C8);
  put16(w, 0x1FFCC, 0x0080);
  put16(w, 0x1FFCA, 0x0040);
  for (uint32_t at = 0x18000; at < 0x1C000; at += 0x20) put16(w, at, (uint16_t)(at >> 5));
  put16(w, 0x19A6, 0x0008);  // the last sub-step, which does nothing
  put16(w, 0x19CC, 0x4000);  // the VRAM step's delay far from running out
  for (uint32_t k = 0x1FF00; k < 0x1FF36; k++) w[k] = 0;  // no flow script
}

}  // namespace flow_cart
