// The cartridge of the scene screen's tests: the state table $A4:A8C5 as the
// game holds it, the per-entry tables of bank $81 for eight entries (two
// load lists each, ending at once; a palette script; a graphics block with
// its bank and byte count, entry 3 with bank 0 and entry 5 with address 0),
// the graphics blocks' bytes, the scene's own lists $82:A20F and $82:8B57
// and the palette script $81:89D8; then what the states' callees read: the
// flow states' cartridge (the scene loader's and scene loads' tables, the
// entry lists of $81:AC2F and $81:F099) and the flow scripts with their
// effect entries.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "tests/recomp_pause_scene/upload_cart.h"
#include "tests/recomp_flow_states/flow_cart.h"
#include "tests/recomp_flow_step/flow_step_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"

namespace scene_screen_cart {

using upload_cart::gfx_addr;
using upload_cart::gfx_bank;
using upload_cart::gfx_bytes;
using upload_cart::put_upload_tables;

constexpr uint16_t kStates[5] = {0xA8CF, 0xA8FC, 0xA946, 0xA963, 0xA96F};
constexpr int kEntries = upload_cart::kEntries;
inline uint16_t list1(int e) { return (uint16_t)(0xC800 + 0x10 * e); }
inline uint16_t list2(int e) { return (uint16_t)(0xC900 + 0x10 * e); }
inline uint16_t palette_script(int e) { return (uint16_t)(0x8E00 + 0x10 * e); }

// The state table in bank $A4.
inline void put_state_table(const Put &put) {
  for (int k = 0; k < 5; k++) put(pause_scene::kSceneStates + 2 * k, le16(kStates[k]));
}

// Every table of the scene screen.
inline void put_tables(const Put &put) {
  using namespace pause_scene;
  put_state_table(put);
  put_upload_tables(put);
  for (int e = 0; e < kEntries; e++) {
    put(0x810000u | (uint16_t)(kSceneList1 + 2 * e), le16(list1(e)));
    put(0x810000u | (uint16_t)(kSceneList2 + 2 * e), le16(list2(e)));
    put(0x820000u | list1(e), {0x80});
    put(0x820000u | list2(e), {0x80});
    put(0x810000u | (uint16_t)(kScenePalette + 2 * e), le16(palette_script(e)));
    put(0x810000u | palette_script(e), {0x01, 0x00, 0x00, 0x00});
  }
  put(0x820000u | kSceneLoadList, {0x80});
  put(0x820000u | kSceneFillList, {0x80});
  put(0x810000u | kScenePaletteScript, {0x01, 0x00, 0x00, 0x00});
}

// Everything, on a cartridge builder; `covered` tells where a reading holds bytes.
inline void put(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  const Put p = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  flow_cart::put(cart, covered);
  flow_step_cart::put(p, covered);
  put_tables(p);
}

}  // namespace scene_screen_cart
