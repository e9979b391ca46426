// The resource package end to end: a synthetic cartridge whose vertical-
// blank routine loads one resource list a frame by a per-frame table
// (converted sprite-piece tables, a work-RAM list in all three layouts,
// deferred requests that fill both load contexts, then requests queued
// while both are busy, and last a chain whose video-memory list goes out
// at once through DMA in forced blank), runs the record rewrite with its load, and calls
// the deferred-load step (which frees context 0 once); run for several
// frames through the frame bridge once with the game code native and once
// all interpreted (ORVIK_LLE_BOUNCE=0): the same WRAM, VRAM and register
// writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/recomp_resources/transfer_fixture.h"
#include "tests/support/compressed_block.h"
#include "tests/support/frame_compare.h"

namespace {

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The list bytes of a block reference (bank byte as given: bit 6 is a flag).
std::vector<uint8_t> ref(uint32_t at) { return le24(at); }
std::vector<uint8_t> word(uint16_t w) { return le16(w); }

// Blocks in bank $8E: two packed sprite-piece tables, 64 bytes for video
// memory, 40 bytes for work RAM and 79 bytes in the interleave layout.
constexpr uint32_t kPiecesA = 0x8E8000, kPiecesB = 0x8E8020, kVramBytes = 0x8E8040, kWramBytes = 0x8E8100,
                   kTiles = 0x8E8200;

// The list loaded in each frame (frame 1 first) and the rewrite's list.
constexpr uint16_t kDeferred1 = 0xE000, kDeferred2 = 0xE010, kQueued = 0xE020, kToWram = 0xE040, kChain = 0xE0C0,
                   kEnd = 0xE0F0, kImm = 0xE0E0;
const uint16_t kFrameLists[] = {kToWram, kChain, kDeferred1, kDeferred2, kQueued, kEnd, 0, kImm};
const uint16_t kFrameRewrites[] = {0, kEnd, 0, 0, 0, 0, 0, 0};
constexpr int kFrames = 8;

void put(CartBuilder &cart, uint32_t at, const std::vector<uint8_t> &bytes) {
  cart.put(at, bytes.data(), bytes.size());
}

void put_data(CartBuilder &cart) {
  put(cart, kPiecesA, block_of(literal_commands({0x01, 0x01, 0x00, 0x01, 0xFE, 0x05, 0x30, 0x52})));
  put(cart, kPiecesB,
      block_of(literal_commands(
          {0x02, 0x03, 0x00, 0x02, 0x01, 0x80, 0x7F, 0x01, 0x10, 0xF0, 0x20, 0x31, 0x32, 0x33, 0x10, 0x21, 0x07})));
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 30; i++) bytes.push_back((uint8_t)(i * 9 + 4));
  put(cart, kVramBytes,
      block_of(literal_commands(bytes) + zero_commands(20) + std::vector<uint8_t>{0xCA, 0x66, 0x01, 0x20}));
  put(cart, kWramBytes, block_of(literal_commands(bytes) + std::vector<uint8_t>{0xC6, 0x99, 0x00, 0x10}));
  put(cart, kTiles,
      block_of(literal_commands(bytes) + zero_commands(14) + literal_commands(bytes) + zero_commands(4) +
                   std::vector<uint8_t>{0x81, 0x5C},
               0x8000));
  // Lists in bank $82.
  put(cart, 0x820000 | kDeferred1, {0x81, 0x00});
  put(cart, 0x820000 | kDeferred2, {0x81, 0x00});
  // A converted table, then video memory at $1000 (queued here, not run).
  put(cart, 0x820000 | kQueued,
      std::vector<uint8_t>{0xC0} + ref(kPiecesA) + word(0x9000) + std::vector<uint8_t>{0x00, 0x00} + word(0x1000) +
          ref(kVramBytes) + std::vector<uint8_t>{0xFF});
  // A converted table, then work RAM: plain at $7F:4000, byte spread at
  // $7F:5000 (bank bit 6), the interleave at $7F:6000 (header bit 15).
  put(cart, 0x820000 | kToWram,
      std::vector<uint8_t>{0xC0} + ref(kPiecesB) + word(0x9100) + std::vector<uint8_t>{0x01, 0x00, 0x00, 0x40, 0x7F} +
          ref(kWramBytes) + std::vector<uint8_t>{0x00, 0x50, 0x7F} + ref(kWramBytes | 0x400000) +
          std::vector<uint8_t>{0x00, 0x60, 0x7F} + ref(kTiles) + word(0xFFFF));
  // Two converted tables, then the end of the chain.
  put(cart, 0x820000 | kChain,
      std::vector<uint8_t>{0xC0} + ref(kPiecesA) + word(0x1300) + ref(kPiecesB) + word(0x9400) +
          std::vector<uint8_t>{0x80});
  put(cart, 0x820000 | kEnd, {0x80});
  // A converted table, then video memory now: plain at $1000, the
  // interleave at $2000.
  put(cart, 0x820000 | kImm,
      std::vector<uint8_t>{0xC0} + ref(kPiecesA) + word(0x9000) + std::vector<uint8_t>{0x00, 0x00} + word(0x1000) +
          ref(kVramBytes) + word(0x2000) + ref(kTiles) + std::vector<uint8_t>{0xFF});
  // The loader's tables: contexts (direct pages $0100 and $1F00, rings
  // $7E:2000 and $7E:2400), the immediate transfer's shapes, the
  // decompressor's states.
  put(cart, 0x80BE77, {0x00, 0x01, 0x00, 0x1F});
  put(cart, 0x80BE7D, {0x00, 0x20, 0x00, 0x24});
  put(cart, kPayloadHandlerTable, kPayloadHandlers);
  put(cart, 0x80B95D, {0x80, 0x80, 0x80, 0x80});
  put(cart, 0x80B961, {0x01, 0x01, 0x01, 0x01});
  put(cart, 0x80B965, {0x18, 0x18, 0x18, 0x18});
  put(cart, kDecompressorStateTable, decompressor_state_table());
  // The per-frame tables (frame 1 first).
  for (int f = 0; f < kFrames; f++) {
    put(cart, 0x819002 + 2 * f, word(kFrameLists[f]));
    put(cart, 0x819042 + 2 * f, word(kFrameRewrites[f]));
  }
}

// LDA $80; ASL A; TAX; LDA $81:table,X; BEQ +7; TAX; JSL target; REP #$30.
void per_frame_call(std::vector<uint8_t> &code, uint16_t table, uint32_t target) {
  code.insert(code.end(), {0xA5, 0x80, 0x0A, 0xAA, 0xBF, (uint8_t)table, (uint8_t)(table >> 8), 0x81, 0xF0, 0x07, 0xAA,
                           0x22, (uint8_t)target, (uint8_t)(target >> 8), (uint8_t)(target >> 16), 0xC2, 0x30});
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("RESOURCE FRAMES");
  frame_compare::put_readings(cart);
  // Reset: native mode, stack, D = 0, DB = $81, both load contexts and the
  // queue cleared as the game's RAM clear leaves them, no interrupt enables
  // in their shadow (the frame bridge enters the vertical-blank routine; a
  // transfer's screen-on call must not let a second one in while the
  // interpreted loads run), the frame number 0, then the idle loop.
  skeleton::put_reset(
      cart,
      {
          0xA2, 0x36, 0x00, 0x9E, 0x00, 0x01, 0x9E, 0x00, 0x1F, 0xCA, 0xCA, 0x10, 0xF6,  // $0100-$0137, $1F00-$1F37
          0x9C, 0xA2, 0x1E,  // STZ $1EA2: interrupts stay off after a transfer
          0x64, 0x80,        // STZ $80
          0x64, 0x3C,        // STZ $3C (no frame running)
      },
      0x81, 0x80A000);
  // The vertical-blank routine: the frame's list, the frame's rewrite, the
  // deferred-load step.
  std::vector<uint8_t> nmi = {0xE6, 0x80};  // INC $80
  per_frame_call(nmi, 0x9000, 0x80B527);
  per_frame_call(nmi, 0x9040, 0x80B48B);
  append_jsl(nmi, 0x80B4FA);
  skeleton::put_vblank(cart, nmi);
  // The deferred-load step, as far as these frames need it: in frame 7 it
  // has finished context 0's request (LDA $80; CMP #7; BNE; STZ $0100; RTL).
  put(cart, 0x80B4FA, {0xA5, 0x80, 0xC9, 0x07, 0x00, 0xD0, 0x03, 0x9C, 0x00, 0x01, 0x6B});
  put_data(cart);
  return cart.build();
}

frame_compare::Run frames(const std::vector<uint8_t> &rom, bool native) {
  frame_compare::Options opt;
  opt.wram = [](uint8_t *w) {
    frame_compare::patterned_wram(w);
    // No marked block in the rewrite's first area: its words would come
    // from $80:6000 and on, where this cartridge maps nothing.
    for (uint32_t b = 0x18000; b < 0x1A000; b += 0x20)
      if (w[b + 1] == 0xFF) w[b + 1] = 0x12;
  };
  opt.record_sites = true;
  return frame_compare::run(rom, native, kFrames, opt);
}

TEST(ResourceFrames, NativePackageMatchesTheInterpreterOverFrames) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frames(rom, true);
  const frame_compare::Run i = frames(rom, false);
  frame_compare::expect_healthy(n, kFrames);
  frame_compare::expect_healthy(i, kFrames);
  // The native run entered the package's routines natively; the
  // interpreted one ran none.
  for (uint32_t entry : {0x00B527u, 0x00B6EFu, 0x00B76Du, 0x00B969u, 0x00947Eu, 0x00BB86u, 0x00BA76u, 0x00BB9Du,
                         0x00BBA6u, 0x00BE68u, 0x00B48Bu, 0x00B49Cu})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), entry), n.sites.end()) << std::hex << entry;
  EXPECT_TRUE(i.sites.empty());
  frame_compare::expect_same(n, i);
  // The frames loaded: the work-RAM copies in their three layouts, the
  // converted tables; both contexts took a deferred request, two lists
  // wait in the queue, and the deferred-load step freed context 0.
  EXPECT_EQ(n.wram[0x14000], 0x04);
  EXPECT_EQ(n.wram[0x14001], 0x0D);
  EXPECT_EQ(n.wram[0x15000], 0x04);  // byte spread: every second byte
  EXPECT_EQ(n.wram[0x15002], 0x0D);
  EXPECT_EQ(n.wram[0x16000], 0x04);  // the interleave: plane 0 and plane 1 bytes paired
  EXPECT_EQ(n.wram[0x16001], (uint8_t)(8 * 9 + 4));
  EXPECT_EQ(get16(n.wram, 0x1100), 0xFF02);  // a group of two pieces, flag set
  EXPECT_EQ(get16(n.wram, 0x1300), 0xFF01);  // one piece, flag set
  EXPECT_EQ(get16(n.wram, 0x1F00), 0x000C);
  EXPECT_EQ(get16(n.wram, 0x0100), 0x000C);  // frame 8 took the oldest queued request
  EXPECT_EQ(n.vram[0x1000], 0x0D04);         // frame 8's immediate transfer
  EXPECT_EQ(get16(n.wram, 0x0130), 4);
  EXPECT_EQ(get16(n.wram, 0x0132), kQueued);
}

}  // namespace
