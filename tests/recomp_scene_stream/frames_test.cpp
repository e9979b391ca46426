// The replay streamer step end to end: a synthetic cartridge whose
// vertical-blank routine sends the VRAM transfer queue ($80:8D5E) and then
// plays back a recorded camera path as the replay screens do: the recorded
// position into the scroll words, the replay streamer step $0B:858A, then
// background 2's scroll words from the new position. A dozen frames run
// through the frame bridge with the package native and again all
// interpreted; work RAM, VRAM and the ordered register writes must agree,
// and the streamed rows and columns must be in video memory.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/recomp_scene_stream/stream_cart.h"
#include "tests/recomp_scene_stream/stream_model.h"
#include "tests/support/frame_compare.h"

namespace {

constexpr int kFrames = 12;
// The recorded moves per frame (1-12; entry 0 unused): x, y. Diagonal moves
// both ways, a frame without a move, single pixels and a full tile.
const int16_t kMoves[kFrames + 1][2] = {{0, 0},  {3, 2},  {5, -1}, {-2, -4}, {0, 7},  {-6, 0}, {0, 0},
                                        {1, 1},  {8, -8}, {-3, 5}, {4, 4},   {-8, 8}, {2, -3}};
constexpr uint16_t kStartX = 0x0150, kStartY = 0x0108;

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("STREAM FRAMES");
  frame_compare::put_readings(cart);
  stream_cart::put_tables([&](uint32_t a, uint16_t v) { cart.put(a, {(uint8_t)v, (uint8_t)(v >> 8)}); });
  for (int f = 0; f <= kFrames; f++)
    for (int k = 0; k < 2; k++) {
      const uint16_t v = (uint16_t)kMoves[f][k];
      cart.put(0x81F200 + 4 * f + 2 * k, {(uint8_t)v, (uint8_t)(v >> 8)});
    }
  skeleton::put_reset(cart, skeleton::then_interrupts_on({}));
  skeleton::put_frame_vblank(cart,
                             {
                                 0x22, 0x5E, 0x8D, 0x80,  // JSL $80:8D5E: send the queue
                                 0x22, 0x00, 0xF1, 0x80,  // JSL $80:F100: the playback step
                             },
                             0x20);
  cart.put(0x80F100, {
                         0xEE, 0x00, 0x1F,              // INC $1F00: the frame
                         0xAD, 0x00, 0x1F,              // LDA $1F00
                         0x0A, 0x0A, 0xAA,              // ASL A; ASL A; TAX
                         0xAF, 0x98, 0xFF, 0x7F,        // LDA $7F:FF98
                         0x18, 0x7D, 0x00, 0xF2,        // CLC; ADC $F200,X: the recorded x
                         0x8F, 0x98, 0xFF, 0x7F,        // STA $7F:FF98
                         0xAF, 0x9A, 0xFF, 0x7F,        // LDA $7F:FF9A
                         0x18, 0x7D, 0x02, 0xF2,        // CLC; ADC $F202,X: the recorded y
                         0x8F, 0x9A, 0xFF, 0x7F,        // STA $7F:FF9A
                         0x22, 0x8A, 0x85, 0x8B,        // JSL $8B:858A: the replay streamer step
                         0xAF, 0x98, 0xFF, 0x7F,        // LDA $7F:FF98
                         0x8D, 0xC0, 0x13,              // STA $13C0
                         0xAF, 0x9A, 0xFF, 0x7F,        // LDA $7F:FF9A
                         0x8D, 0xD0, 0x13,              // STA $13D0
                         0x6B,                          // RTL
                     });
  return cart.build();
}

// The scene the playback starts from: the layers, the layout, the scroll
// position with background 2's scroll words on it, the follow switch on.
void scene(uint8_t *w) {
  stream_cart::layout(w);
  stream_cart::layers(w);
  stream_cart::empty_queue(w);
  stream_cart::ws(w, 0xFF98, kStartX);
  stream_cart::ws(w, 0xFF9A, kStartY);
  stream_cart::ws(w, 0xFFB2, 2);
  stream_cart::ws(w, 0x00F0, 1);
  put16(w, 0x13C0, kStartX);
  put16(w, 0x13D0, kStartY);
}

std::map<uint32_t, int> g_visits;
void count_visit(CpuState *, uint32_t site) { g_visits[site & 0x7FFFFF]++; }

TEST(StreamFrames, NativeAndInterpretedPlaybackAgree) {
  const std::vector<uint8_t> rom = build_cart();
  frame_compare::Options opt;
  opt.wram = scene;
  opt.after = [](int) { recomp_set_site_hook(count_visit); };
  g_visits.clear();
  const frame_compare::Run n = frame_compare::run(rom, true, kFrames, opt);
  recomp_set_site_hook(nullptr);
  frame_compare::expect_healthy(n, kFrames);
  // The package ran natively: the step, both streamers, the commits and strips.
  for (uint32_t entry : {0x0B858Au, 0x0B85E3u, 0x0B86E9u, 0x0B87E7u, 0x0B8838u, 0x0B831Du, 0x0B8361u, 0x0B8460u,
                         0x0B84AEu, 0x0B84FCu, 0x0B8547u})
    EXPECT_GT(g_visits[entry], 0) << std::hex << entry;

  frame_compare::Options iopt;
  iopt.wram = scene;
  const frame_compare::Run i = frame_compare::run(rom, false, kFrames, iopt);
  frame_compare::expect_healthy(i, kFrames);
  ASSERT_EQ(n.wram.size(), (size_t)kWramSize);
  int x = kStartX, y = kStartY;
  for (int f = 1; f <= kFrames; f++) x += kMoves[f][0], y += kMoves[f][1];
  EXPECT_EQ(stream_cart::ws_get(n.wram.data(), 0xFF98), (uint16_t)x);
  EXPECT_EQ(stream_cart::ws_get(n.wram.data(), 0xFF9A), (uint16_t)y);
  // The row below streamed in the 11th frame (y moved by +8 to y - 8 + 8)
  // is in both layers' tile maps, sent by the 12th frame's vertical blank.
  const uint16_t ry = (uint16_t)(y - kMoves[12][1] + 0x0120), rx = (uint16_t)(x - kMoves[12][0] - 40);
  for (int layer = 1; layer <= 2; layer++) {
    const auto want = stream_model::expected_strip(n.wram.data(), stream_model::layer(layer), 192, rx, ry, true);
    for (const auto &[addr, word] : want) EXPECT_EQ(n.vram[addr], word) << "layer " << layer << " $" << std::hex << addr;
  }
  frame_compare::expect_same(n, i);
}

}  // namespace
