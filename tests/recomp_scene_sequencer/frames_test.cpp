// The cup winners' scene over frames: a synthetic cartridge's frame logic
// stands where the top-level state does (the set-up once, then the
// sequencer every frame), and each frame's vertical blank first sends the
// last frame's VRAM queue. Each scenario starts the scene at a step with
// the work words that step's predecessor leaves and runs it across the
// next steps: the opening with a Start skip, the hold and the object
// step, the strip wait into the pictures, the pictures into the backdrop
// and its pan, the pan's end into the flash and the falling objects, and
// the falling objects' end into picture 6. The frames run through the frame
// bridge with the package native and again all interpreted: work RAM, VRAM,
// colour memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "tests/recomp_scene_sequencer/scene_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr uint32_t kFrameLogic = 0x9F8000;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SCENE FRAMES");
  frame_compare::put_readings(cart);
  scene_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  for (uint32_t a : {0x83E80Eu, 0x83E817u, 0x83E86Cu, 0x83E882u, 0x83E951u, 0x83E96Cu, 0x83E996u, 0x83EA1Au,
                     0x83EA23u, 0x83EAC1u, 0x83EACCu})
    if (!frame_compare::covered(a)) cart.put(a, {0x6B});
  std::vector<uint8_t> setup = {
      0xA9, 0x00, 0x32, 0x85, 0x48,  // LDA #$3200; STA $48: the VRAM queue
      0xA9, 0x00, 0x36, 0x85, 0x4A,  // LDA #$3600; STA $4A: its data area
      0xA9, 0x81, 0x00, 0x8D, 0xA2, 0x1E,  // LDA #$81; STA $1EA2: NMI on in its shadow
  };
  skeleton::put_reset(cart, skeleton::then_interrupts_on(setup));
  skeleton::put_frame_vblank(cart, {
                                       0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: last frame's queue to VRAM
                                       0xE6, 0x3A,              // INC $3A: the frame counter
                                       0x22, (uint8_t)kFrameLogic, (uint8_t)(kFrameLogic >> 8),
                                       (uint8_t)(kFrameLogic >> 16), 0x64, 0x3C,  // STZ $3C: the frame is done
                                   });
  // The top-level state's part: LDA $34; BNE run; JSL $83:E056; INC $34; RTL; run: JSL $83:E0B8; RTL.
  const std::vector<uint8_t> logic = {
      0xA5, 0x34, 0xD0, 0x07, 0x22, 0x56, 0xE0, 0x83, 0xE6, 0x34, 0x6B, 0x22, 0xB8, 0xE0, 0x83, 0x6B,
  };
  cart.put(kFrameLogic, logic.data(), logic.size());
  return cart.build();
}

struct Scenario {
  const char *name;
  int frames;
  std::function<void(uint8_t *w)> start;  // nullptr: from the set-up
  int press_frame = -1;                   // a new Start press on controller 1 in this frame
  uint16_t step_at_end;
  uint32_t native_site;  // a native block the scenario must reach
};

void words(uint8_t *w, uint16_t step, uint16_t arg, uint16_t timer, uint16_t phase) {
  scene_cart::put_work_buffers(w);
  put16(w, 0x0034, 1);
  put16(w, 0x19A0, step);
  put16(w, 0x19A2, arg);
  put16(w, 0x19A4, timer);
  put16(w, 0x19A6, phase);
}

frame_compare::Run run_frames(const std::vector<uint8_t> &rom, bool native, const Scenario &s) {
  frame_compare::Options opt;
  opt.record_sites = native;
  opt.echo_sound = true;
  opt.after_reset = [&s] {
    if (s.start) s.start(g_cpu.wram);
    else scene_cart::put_work_buffers(g_cpu.wram);
  };
  opt.before = [&s](int f) { put16(g_cpu.wram, 0x0028, f == s.press_frame ? 0x1000 : 0); };
  return frame_compare::run(rom, native, s.frames, opt);
}

TEST(SceneFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  const Scenario scenarios[] = {
      {"opening with a skip", 50, nullptr, 45, 24, 0x03E1E2},
      {"hold into step 4", 40, [](uint8_t *w) {
         words(w, 3, 0, 25, 0);
         put16(w, 0x0400, 0x4010);
         put16(w, 0x0408, 0x0070);
         put16(w, 0x040C, 0x0070);
         put16(w, 0x0440, 0x4020);
         put16(w, 0x0458, 0xB0E7);
         w[0x0456] = 1;
         w[0x045A] = 0;
         w[0x045C] = 2;
         put16(w, 0x046E, 0);
         put16(w, 0x0480, 0);
       }, -1, 4, 0x03E2BA},
      {"step 4 shows the object", 30, [](uint8_t *w) {
         words(w, 4, 1, 270, 0);
         put16(w, 0x1EBE, 0x0011);
       }, -1, 4, 0x03E3B2},
      {"step 4 into the wait and the pictures", 70, [](uint8_t *w) {
         words(w, 4, 2, 3, 2);
         put16(w, 0x0400, 0x4074);
       }, -1, 7, 0x03E44A},
      {"pictures into the backdrop", 50, [](uint8_t *w) { words(w, 7, 5, 3, 0); }, -1, 9, 0x03E629},
      {"pan end, flash and falling objects", 130, [](uint8_t *w) {
         words(w, 9, 0, 0, 0);
         put16(w, 0x13E0, 0x03EC);
       }, -1, 12, 0x03E745},
      {"falling objects end into picture 6", 30, [](uint8_t *w) {
         words(w, 12, 0, 0, 1);
         for (int r = 0; r < 10; r++) put16(w, 0x0400 + 0x40 * r, 0);
         put16(w, 0x0440, 0x4211);
         put16(w, 0x044C, 0x0068);
         put16(w, 0x0468, 0x0002);
         put16(w, 0x0470, 1);
         put16(w, 0x19B0, 0x0440);
       }, -1, 14, 0x03E7D5},
  };
  for (const Scenario &s : scenarios) {
    SCOPED_TRACE(s.name);
    const frame_compare::Run n = run_frames(rom, true, s);
    const frame_compare::Run i = run_frames(rom, false, s);
    frame_compare::expect_healthy(n, s.frames);
    frame_compare::expect_healthy(i, s.frames);
    EXPECT_EQ(get16(n.wram, 0x19A0), s.step_at_end);
    EXPECT_GT(frame_compare::visits(n)[s.native_site], 0) << std::hex << s.native_site;
    frame_compare::expect_same(n, i);
  }
}

}  // namespace
