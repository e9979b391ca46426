// The cut-scene mode end to end: a synthetic cartridge whose vertical-blank
// routine sends the VRAM transfer queue and runs the cut-scene's mode
// handler $80:B2AF, which calls the submode dispatcher; the mode runs its
// twelve screens over some three hundred frames, from the opening set-up
// through the fill, the goal scene, the hold and the fade to the switch of
// game mode. The bit-0 resource of the scene kind is a real compressed
// block loaded into work RAM. The frames run through the frame bridge with
// the package native and again all interpreted; work RAM, VRAM, colour
// memory and the ordered register writes must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_cutscene/cutscene_cart.h"
#include "tests/recomp_pause_scene/upload_cart.h"
#include "tests/support/compressed_block.h"
#include "tests/recomp_ball_root/ball_root_cart.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 306;
constexpr uint32_t kBlock = 0x8E8000, kPieces = 0x8E8100;

void put(CartBuilder &cart, uint32_t at, const std::vector<uint8_t> &bytes) {
  cart.put(at, bytes.data(), bytes.size());
}

std::vector<uint8_t> block_bytes() {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 40; i++) bytes.push_back((uint8_t)(i * 13 + 5));
  return bytes;
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  ball_root_cart::put(cart);  // the ball reset's table and its callees' stand-ins
  cart.title("CUTSCENE FRAMES");
  frame_compare::put_readings(cart);
  cutscene_cart::put_all([&](uint32_t a, const std::vector<uint8_t> &b) { cart.put(a, b.data(), b.size()); },
                         [](uint32_t a) { return frame_compare::covered(a); });
  upload_cart::put_upload_tables([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  put(cart, kDecompressorStateTable, decompressor_state_table());
  // Table C's second list: a converted sprite-piece table to $7E:9100, then
  // the block to $7F:4000 (work-RAM type), then the end. (A list that
  // starts with a work-RAM or video-memory command goes to the bridge's
  // fast path in the native run, which leaves the load context's words
  // otherwise than the loader's own code.)
  std::vector<uint8_t> list = {0xC0};
  for (uint8_t b : le24(kPieces)) list.push_back(b);
  list.insert(list.end(), {0x00, 0x91, 0x01, 0x00, 0x00, 0x40, 0x7F});
  for (uint8_t b : le24(kBlock)) list.push_back(b);
  list.insert(list.end(), {0xFF, 0xFF});
  put(cart, 0x820000u | cutscene_cart::res_c(1), list);
  put(cart, kBlock, block_of(literal_commands(block_bytes())));
  put(cart, kPieces, block_of(literal_commands({0x01, 0x01, 0x00, 0x01, 0xFE, 0x05, 0x30, 0x52})));
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}), 0x81);
  skeleton::put_frame_vblank(cart,
                             {
                                 0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: send the queue
                                 0x22, 0xAF, 0xB2, 0x80,  // JSL $80:B2AF: the cut-scene mode
                             },
                             0x20);
  return cart.build();
}

// The match the cut scene follows: stadium layout 3, option word 2 (scene
// kind 1: no music, no sound command, the second palette script), music 6
// loaded, mode 1 next (bit 1 of $7E:D860).
void match_state(uint8_t *w) {
  put16(w, 0x0072, 0);
  put16(w, 0x0070, 0x0010);
  put16(w, 0x0086, 3);
  put16(w, 0x1E5C, 2);
  put16(w, 0x14E8, 0);
  put16(w, 0x1D32, 6);
  put16(w, 0x0042, 0x2C00);
  put16(w, 0x0048, 0x3200);
  put16(w, 0x004A, 0x3600);
  put16(w, 0xD860, 0x0002);
  put16(w, 0x10000 + 0xFF96, 42);
  cutscene_cart::goal_state(w);
}

struct Trace {
  std::vector<uint16_t> submode, mode, layout;
};
Trace g_trace;

TEST(CutsceneFrames, NativeAndInterpretedFramesAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.after_reset = [] { match_state(g_cpu.wram); };
  opt.after = [](int) {
    g_trace.submode.push_back(get16(g_cpu.wram, 0x0072));
    g_trace.mode.push_back(get16(g_cpu.wram, 0x0070));
    g_trace.layout.push_back(get16(g_cpu.wram, 0x0086));
  };
  opt.echo_sound = true;
  opt.record_sites = true;
  g_trace = {};
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  const Trace native_trace = g_trace;
  opt.record_sites = false;
  g_trace = {};
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, opt);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  EXPECT_EQ(native_trace.submode, g_trace.submode);
  // The screens ran natively: the dispatcher every frame, each screen.
  EXPECT_EQ(frame_compare::count_sites(n.sites, {0x0B8DED}), kFrames);
  for (uint32_t screen : {0x0B8E15u, 0x0B8E62u, 0x0B8E7Du, 0x0B8E96u, 0x0B8EC2u, 0x0B8ED6u, 0x0B8EF8u, 0x0B8F22u,
                          0x0B8F6Cu, 0x0B8F99u, 0x0B8FB6u, 0x0B8FD5u})
    EXPECT_GT(frame_compare::count_sites(n.sites, {screen}), 0) << std::hex << screen;
  // How long each submode lasted: one frame per opening screen, the fill
  // until it completes, the hold 257 frames, the fade 33.
  std::vector<int> lasted(12, 0);
  uint16_t prev = 0;
  int length = 0;
  for (size_t f = 0; f < native_trace.submode.size(); f++) {
    length++;
    const uint16_t s = native_trace.submode[f];
    if (s != prev) {
      if (prev < 12) lasted[prev] = length;
      length = 0;
      prev = s;
    }
  }
  for (int s : {0, 1, 2, 3, 4, 6, 7}) EXPECT_EQ(lasted[s], 1) << s;
  EXPECT_GE(lasted[5], 1);
  EXPECT_EQ(lasted[8], 257);
  EXPECT_EQ(lasted[9], 33);
  EXPECT_EQ(lasted[10], 1);
  // The mode switched to 1 on the last screen's frame; the stadium layout
  // is back, the scene kind was 1, and table C's second list loaded the
  // block.
  size_t switched = 0;
  while (switched < native_trace.mode.size() && native_trace.mode[switched] != 1) switched++;
  ASSERT_LT(switched, native_trace.mode.size());
  EXPECT_EQ(native_trace.submode[switched], 0);
  EXPECT_EQ(native_trace.layout[switched], 3);
  EXPECT_EQ(native_trace.layout[switched - 40], 8);  // during the hold: the cut scene's layout
  EXPECT_EQ(get16(n.wram, 0x19A2), 3);
  EXPECT_EQ(get16(n.wram, 0x19A4), 1);
  const std::vector<uint8_t> bytes = block_bytes();
  for (size_t k = 0; k < bytes.size(); k++) EXPECT_EQ(n.wram[0x14000 + k], bytes[k]) << k;
  frame_compare::expect_same(n, i);
}

}  // namespace
