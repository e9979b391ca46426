// The screen-script package end to end: a synthetic cartridge carrying the
// package's readings (with its neighbours') writes the default settings,
// puts them into force and sets up both sides' formation lists from its
// reset code; its vertical-blank routine runs a screen script each frame
// that clears and uploads a tilemap buffer, queues and flushes a transfer,
// loads a window set, sets up the side records and the team blocks and
// starts a palette script. A few frames run through the frame bridge with
// the native package and again all interpreted; work RAM, VRAM and the
// ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_script/script_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCRIPT FRAMES");
  frame_compare::put_readings(cart);
  put_script_tables(cart, frame_compare::covered);
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on({
                          0xA9, 0x00, 0x32, 0x85, 0x48,        // LDA #$3200; STA $48: the VRAM queue
                          0xA9, 0x00, 0x36, 0x85, 0x4A,        // LDA #$3600; STA $4A
                          0xA9, 0x14, 0x00, 0x8D, 0xAC, 0x1E,  // LDA #$0014; STA $1EAC
                          0x22, 0xB1, 0xA3, 0x85,              // JSL $85:A3B1 the defaults
                          0x22, 0xFB, 0xA3, 0x85,              // JSL $85:A3FB the settings into force
                          0x22, 0x33, 0xAA, 0x85,              // JSL $85:AA33 both sides' formation lists
                      }),
                      0x81, 0x80F000);
  skeleton::put_frame_vblank(cart,
                             {
                                 0xEE, 0x22, 0x15,  // INC $1522: the other side each frame
                                 0xA9, 0x01, 0x00, 0x2D, 0x22, 0x15, 0x8D, 0x22, 0x15,  // LDA #1; AND $1522; STA $1522
                                 0xA9, 0x00, 0x90,                                      // LDA #$9000
                                 0x22, 0xD6, 0x9F, 0x85,  // JSL $85:9FD6 the screen script
                             },
                             0x20);
  const std::vector<uint8_t> script = {
      0x74, 0x00, 0x01,                                // no row uploads while drawing
      0x1E,                                            // clear $7F:D000
      0x28,                                            // queue the BG1 map
      0x0A, 0x00, 0x20, 0x40, 0x00, 0x7F, 0x00, 0xD0,  // one more transfer
      0x0C,                                            // flush the queue now
      0x76, 0x00, 0x01,                                // row uploads on again
      0x16, 0x01,                                      // window set 1
      0x56, 0x05, 0x07,                                // record $1280
      0x2E, 0x05, 0x07,                                // record C of the side
      0x32, 0x03, 0x07,                                // record A
      0x54, 0x03, 0x07,                                // record B of side 1
      0x5C,                                            // the header records
      0x46,                                            // both team blocks
      0x4E, 0x25, 0x90,                                // jump over a byte
      0x00,
      0x4A,  // the side's palette script
      0x36,  // the BG1 map, 4 KB
      0xFF,
  };
  cart.put(0x879000, script.data(), script.size());
  return cart.build();
}

// Native blocks of the package counted at the per-site hook (the step
// loop's return point, once per opcode); the frame bridge sets its own hook
// at each frame, so this one is set again after each.
int g_step_blocks = 0;
void count_steps(CpuState *, uint32_t site) { g_step_blocks += site == 0x059FF8; }

struct FrameRun {
  frame_compare::Run run;
  int native_steps = 0;
};

FrameRun run_frames(bool native, int frames) {
  static const std::vector<uint8_t> rom = build_cart();
  g_step_blocks = 0;
  recomp_set_site_hook(count_steps);
  FrameRun out;
  out.run = frame_compare::run(rom, native, frames, nullptr, [](int) { recomp_set_site_hook(count_steps); });
  recomp_set_site_hook(nullptr);
  out.native_steps = g_step_blocks;
  return out;
}

TEST(ScriptFrames, NativeAndInterpretedFramesAgree) {
  const int kFrames = 4;
  FrameRun n = run_frames(true, kFrames);
  FrameRun i = run_frames(false, kFrames);
  frame_compare::expect_same(n.run, i.run);
  ASSERT_EQ(n.run.wram.size(), (size_t)kWramSize);
  // The package ran: the defaults and settings, the scripts' records and
  // the flushed queue.
  EXPECT_GE(n.native_steps, kFrames - 1) << "the step loop did not run natively";
  EXPECT_EQ(i.native_steps, 0);
  const std::vector<uint8_t> &w = n.run.wram;
  EXPECT_EQ(w[0x0DA0], 0x3C);
  EXPECT_EQ(w[0x1F9C], 0x02);
  EXPECT_EQ(w[0x1288], 0x05);
  EXPECT_EQ(w[0x1280] | w[0x1281] << 8, 0x4528);
  EXPECT_EQ(w[0x1468] | w[0x1469] << 8, 0x9028);
}

}  // namespace
