// The package end to end: a synthetic cartridge whose vertical-blank routine
// creates a screen object, clears both per-side blocks, runs the roster
// panel's counter step and sets up the four-entry name panel (entered with
// 8-bit registers), run for several frames through the frame bridge once
// with the package native and once all interpreted: the same WRAM, VRAM and
// register writes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("PANEL FRAMES");
  frame_compare::put_readings(cart);
  skeleton::put_reset(cart, {}, 0x80);
  skeleton::put_vblank(cart,
                       {
                           0xA9, 0x00, 0x19, 0x5B,        // LDA #$1900; TCD: the creator
                           0xA9, 0x34, 0x12,              // LDA #$1234
                           0xA2, 0x02, 0x00,              // LDX #2
                           0xA0, 0x03, 0x00,              // LDY #3
                           0x22, 0x06, 0x80, 0x86,        // JSL $86:8006
                           0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                           0x22, 0xDB, 0xC0, 0x86,        // JSL $86:C0DB (index 0)
                           0xA9, 0x01, 0x00,              // LDA #1
                           0x22, 0xDB, 0xC0, 0x86,        // JSL $86:C0DB (index 1)
                           0xA9, 0x00, 0x15, 0x5B,        // LDA #$1500; TCD: the roster panel
                           0xA9, 0x01, 0x00, 0x85, 0x1E,  // LDA #1; STA $1E: a pending command
                           0x22, 0x2C, 0xB1, 0x86,        // JSL $86:B12C
                           0xE6, 0x1C,                    // INC $1C: the panel kind
                           0xA5, 0x1C, 0x29, 0x03, 0x00,  // LDA $1C; AND #3
                           0x85, 0x1C,                    // STA $1C
                           0xE2, 0x30,                    // SEP #$30
                           0x22, 0x4C, 0xBA, 0x86,        // JSL $86:BA4C
                       },
                       0x80);
  // The object pool's tables (the pool itself is a neighbour). The script
  // interpreter is a neighbour too (native, its reading on the cartridge):
  // each script the name panel starts ends at its first byte.
  pool_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  for (uint32_t at : {0x87A100u, 0x87A110u, 0x87A120u, 0x87A130u, 0x87B085u, 0x87B08Cu}) cart.put(at, {0xFF});
  cart.put(0x80D901, {0x00, 0x30, 0x20, 0x30});                          // per-side blocks $7E:3000/$3020
  cart.put(0x80DC89, {0x00, 0xA1, 0x10, 0xA1, 0x20, 0xA1, 0x30, 0xA1});  // name panel scripts
  return cart.build();
}

// The creator's record, the roster panel's page and the blocks to clear.
void scene(uint8_t *w) {
  memset(w + 0x1200, 0, 0x0800);
  for (uint32_t a = 0x3000; a < 0x3030; a++) w[a] = 0x77;
  pool_cart::lay(w, {{43, 1}});  // the creator's record, $1900, in use
  put16(w, 0x1500 + 0xEE, 1);
  const uint16_t names[4] = {0x0001, 0x0005, 0x00FF, 0x0104};
  for (int i = 0; i < 4; i++) put16(w, 0x1500 + 0xF2 + 2 * i, names[i]);
  put16(w, 0x1524, 1);
}

frame_compare::Run frames(const std::vector<uint8_t> &rom, bool native, int n) {
  frame_compare::Options opt;
  opt.after_reset = [] { scene(g_cpu.wram); };
  opt.record_sites = true;
  return frame_compare::run(rom, native, n, opt);
}

// Native blocks of the creation, the two clears and the build.
int native_blocks(const frame_compare::Run &r) {
  return frame_compare::count_sites(r.sites, {0x068006, 0x06C0DB, 0x06BBF2});
}

TEST(PanelFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frames(rom, true, 5);
  const frame_compare::Run i = frames(rom, false, 5);
  frame_compare::expect_healthy(n, 5);
  frame_compare::expect_healthy(i, 5);
  EXPECT_EQ(native_blocks(n), 5 * 4);  // the creation, two clears and the build per frame
  EXPECT_EQ(native_blocks(i), 0);
  frame_compare::expect_same(n, i);
  // The routines did their work: the object, the blocks, the panel's next step.
  EXPECT_EQ(get16(n.wram, pool_cart::record(0) + 0x16), 0x1234);  // the first record taken
  EXPECT_EQ(n.wram[0x3000], 0);
  EXPECT_EQ(n.wram[0x3029], 0);
  EXPECT_EQ(n.wram[0x302A], 0x77);
  EXPECT_EQ(get16(n.wram, 0x1538), 0xB74A);
  EXPECT_EQ(get16(n.wram, 0x151E), 0);
}

}  // namespace
