// The tables that the scene screen's entry graphics upload $A4:A974 reads
// (bank $81) and the graphics blocks they name, for eight entries: entry 3
// has the bank byte 0 and entry 5 the address 0. Programs whose routines
// reach the upload carry them too.
#pragma once
#include <cstdint>
#include <vector>

#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "tests/support/bytes.h"

namespace upload_cart {

constexpr int kEntries = 8;
inline uint16_t gfx_addr(int e) { return e == 5 ? 0 : (uint16_t)(0x9000 + 0x100 * e); }
inline uint8_t gfx_bank(int e) { return e == 3 ? 0 : (uint8_t)(0x9C + e); }
inline uint16_t gfx_bytes(int e) { return (uint16_t)(0x0020 + 0x10 * e); }

// What the entry graphics upload reads: the block tables and the blocks.
inline void put_upload_tables(const Put &put) {
  using namespace pause_scene;
  for (int e = 0; e < kEntries; e++) {
    put(0x810000u | (uint16_t)(kSceneGfxAddr + 3 * e), le16(gfx_addr(e)));
    put(0x810000u | (uint16_t)(kSceneGfxAddr + 3 * e + 2), {gfx_bank(e)});
    put(0x810000u | (uint16_t)(kSceneGfxBytes + 2 * e), le16(gfx_bytes(e)));
    if (gfx_addr(e) && gfx_bank(e)) {
      std::vector<uint8_t> b;
      for (int k = 0; k < gfx_bytes(e); k++) b.push_back((uint8_t)(0x11 * e + 3 * k));
      put((uint32_t)gfx_bank(e) << 16 | gfx_addr(e), b);
    }
  }
}

}  // namespace upload_cart
