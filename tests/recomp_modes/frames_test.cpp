// The game modes end to end: a synthetic cartridge carrying the package's
// readings (with its neighbours') boots into the play mode with a period
// about to end, and its vertical-blank routine copies the pad into the new
// buttons word, runs the mode dispatcher ($80:AF06) and the palette task
// runner. Start pauses and resumes the play frame; the period then ends
// (fade-out, mode 9, its sound) and the closing frames play on until the
// fade is over. The frames run through the frame bridge with the native
// package and again all interpreted; work RAM, VRAM and the ordered
// register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/machine/pads.h"
#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/recomp_commentary_c/commentary_c_cart.h"
#include "tests/recomp_flow_blocks/blocks_cart.h"
#include "tests/recomp_kickoff_stadium/stadium_cart.h"
#include "tests/recomp_object_driver/driver_quiet.h"
#include "tests/recomp_pause_scene/pause_cart.h"
#include "tests/recomp_replay_recorder/recorder_world.h"
#include "tests/recomp_score_panel/panel_cart.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  ball_root_cart::put(cart);  // the ball root's table and its callees' stand-ins
  // The stadium records and the restart kinds' handlers the restart placement reads.
  stadium_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  blocks_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  // The team records the replay recorder's packed word reads.
  recorder_world::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  cart.title("MODES FRAMES");
  frame_compare::put_readings(cart);
  // The game's mode table.
  const uint16_t handlers[30] = {0xAF60, 0xAFA1, 0xAFDF, 0xAFF2, 0xB01B, 0xB065, 0xB06C, 0xB0A4, 0xB165, 0xB28F,
                                 0xB3C7, 0xB3EF, 0xB3FA, 0xB3F6, 0xB2D4, 0xB2A2, 0xB2AF, 0xB2BD, 0xB2B4, 0xB2C2,
                                 0xB2CB, 0xB2D5, 0xB2DE, 0xB249, 0xB2D0, 0xAF97, 0xB2DA, 0xAFA5, 0xB105, 0xB146};
  for (int i = 0; i < 30; i++) cart.put(0x80AF24 + 2 * i, {(uint8_t)handlers[i], (uint8_t)(handlers[i] >> 8)});
  // The palette operations' table (the runner steps the fade of slot 0).
  const uint16_t ops[44] = {0xA417, 0xA4CE, 0xA51F, 0xA572, 0xA5E1, 0xA6B6, 0xA753, 0xA811, 0xA861, 0xA879, 0xA417,
                            0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA900, 0xA8FA, 0xA9B4, 0xA9B4, 0xAA88,
                            0xAAA0, 0xAAAC, 0xAACA, 0xAAD2, 0xAB2B, 0xABEB, 0xADF9, 0xAC8F, 0xAD31, 0xAEC9, 0xAEE2,
                            0xAEF0, 0xAEEA, 0xAAFA, 0xAB02, 0xAA45, 0xAEFB, 0xAA40, 0xA947, 0xA913, 0xA91E, 0xA932};
  for (int k = 0; k < 44; k++) cart.put(0x80A476 + 2 * k, {(uint8_t)ops[k], (uint8_t)(ops[k] >> 8)});
  // The score panel's state and submode tables, start delays and resource list.
  panel_cart::put_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  // The pause menu's lists and blocks.
  pause_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  // The commentary records, the event pass's step table and the stand-ins
  // of what the pass calls.
  commentary_c_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                         [](uint32_t at) { return frame_compare::covered(at); });
  // Routines of packages that are not native yet: the play engine's chain
  // returns at once.
  // The match object driver's interpreted callees.
  driver_quiet::put_stand_ins([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); },
                              [](uint32_t at) { return frame_compare::covered(at); });
  for (uint32_t a :
       {0xA4BFC6u, 0xA4A696u, 0xA4A70Au, 0xA4A64Au, 0xA4A60Fu, 0x8BA96Fu, 0x8BA966u, 0xA4DB90u, 0xA4A2C0u, 0x848000u,
        0x838737u, 0x86D250u, 0x86D4B9u, 0xA49AC6u, 0xA49A7Au, 0xA49B1Fu, 0xA49456u, 0xA49281u, 0x83AA4Cu, 0x8BB0FBu,
        0x80CAF6u, 0xA4B92Eu, 0x83D50Du, 0xA490C0u, 0x83CFBDu, 0x98FB34u, 0x83D664u, 0x83D5DBu, 0x8BAA1Bu, 0x83D4B6u})
    if (!frame_compare::covered(a)) cart.put(a, {0x6B});
  // The scene step, where no reading holds it; the follow-target step
  // (cartridge code), the scroll and strip steps and the view-side update
  // it calls return at once.
  if (!frame_compare::covered(0x8B8051)) cart.put(0x8B8051, {0x6B});
  for (uint32_t a :
       {0x8B81BAu, 0x8B82E3u, 0x8B82E9u, 0x8B82FDu, 0x8B8333u, 0x8B8339u, 0x8B8458u, 0x8B84A6u, 0x8B84F4u, 0x8B853Fu})
    if (!frame_compare::covered(a)) cart.put(a, {0x60});
  if (!frame_compare::covered(0xA499F5)) cart.put(0xA499F5, {0x6B});
  // The clock step, where no reading holds it.
  if (!frame_compare::covered(0xA49281)) cart.put(0xA49281, {0x6B});
  skeleton::put_reset(cart,
                      skeleton::then_interrupts_on(
                          {
                              0xA9, 0x00, 0x2C, 0x85, 0x42,  // LDA #$2C00; STA $42
                              0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: the VRAM queue
                              0xA9, 0x00, 0x36, 0x85, 0x4A,  // LDA #$3600; STA $4A: its data area
                              0x64, 0x40,                    // STZ $40
                              0xA9, 0x08, 0x00, 0x85, 0x70,  // LDA #8; STA $70: the play mode
                              0x64, 0x66, 0x64, 0x68,        // STZ $66; STZ $68: running
                              0x64, 0x44, 0x64, 0x3E,        // STZ $44; STZ $3E
                              0x64, 0x6C, 0x64, 0x74,        // STZ $6C; STZ $74
                              0x64, 0xBA, 0x64, 0xBC,        // STZ $BA; STZ $BC
                              0x64, 0xC0, 0x64, 0xC2,        // STZ $C0; STZ $C2
                              0xA9, 0x03, 0x00, 0x85, 0xE6,  // LDA #3; STA $E6: the period ends soon
                              // LDA #1; STA $1E56: commentary off, so no word waits in the
                              // queue (the director does not run here)
                              0xA9, 0x01, 0x00, 0x8D, 0x56, 0x1E,
                              0xA9, 0x0F, 0x00,              // LDA #$0F
                              0x8D, 0xA0, 0x1E,              // STA $1EA0: full brightness
                              0x22, 0xBA, 0xA2, 0x80,        // JSL $80:A2BA: no palette task
                          },
                          0x81),
                      0x81, 0x80F000);  // with the pad reading
  skeleton::put_vblank(cart, {
                                 0xAD, 0x18, 0x42,        // LDA $4218: pad 1
                                 0x85, 0xF8,              // STA $F8 (pressed once per frame here)
                                 0x22, 0x06, 0xAF, 0x80,  // JSL $80:AF06 the game modes
                                 0x22, 0xB1, 0xA3, 0x80,  // JSL $80:A3B1 palette task runner
                             });
  for (int i = 0; i < 8; i++) cart.put(0x819244 + 2 * i, {(uint8_t)(0x30 + i), 0});
  return cart.build();
}

TEST(ModesFrames, NativeAndInterpretedFramesAgree) {
  // The fade runs out on the last frame; the closing step that the next
  // frame would start (the kick-off package's) has frames of its own.
  const int kFrames = 33;
  const std::vector<uint8_t> rom = build_cart();
  // Start on the first frame (pause) and the third (resume).
  auto pads = [](int frame) { return (uint16_t)(frame == 0 || frame == 2 ? kPadStart : 0); };
  std::vector<uint16_t> modes[2];
  frame_compare::Run runs[2];
  for (int native = 1; native >= 0; native--) {
    frame_compare::Options opt;
    opt.pads = pads;
    opt.after = [&](int) { modes[native].push_back((uint16_t)(g_cpu.wram[0x70] | g_cpu.wram[0x71] << 8)); };
    // The match object driver's pass kept short (no slot, an inactive pair).
    // The event pass in the step that only advances.
    opt.after_reset = [] {
      driver_quiet::quiet(g_cpu.wram);
      g_cpu.wram[0x17AA] = 9;
      g_cpu.wram[0x17AB] = 0;
    };
    runs[native] = frame_compare::run(rom, native, kFrames, opt);
  }
  const frame_compare::Run &n = runs[1];
  frame_compare::expect_same(n, runs[0]);
  // The story: paused on frame 1, resumed on frame 3, the period ended on
  // a later frame (mode 9 with its fade), and the fade has run out.
  EXPECT_EQ(modes[1], modes[0]);
  ASSERT_EQ(modes[1].size(), (size_t)kFrames);
  EXPECT_EQ(modes[1][0], 8);
  EXPECT_EQ(modes[1].back(), 9);
  EXPECT_EQ(n.wram[0x68], 0);                     // not paused
  EXPECT_EQ(n.wram[0x11A6] | n.wram[0x11A7], 0);  // the fade is over
  EXPECT_EQ(n.wram[0xE6] | n.wram[0xE7], 0);
  // Pause, resume and the end-of-period sound wait in the sound ring.
  std::vector<uint8_t> sounds;
  for (uint8_t k = n.wram[0x4E]; k != n.wram[0x4F]; k++) sounds.push_back(n.wram[0xE680 + k]);
  EXPECT_EQ(sounds, (std::vector<uint8_t>{0xE6, 0xE7, 0x0E}));
}

}  // namespace
