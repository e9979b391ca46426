// The drawing routines end to end: a synthetic cartridge whose
// vertical-blank routine prints the frame number as cells, expands and
// mirrors a metatile screen, sets a drawing record and its palette bits,
// writes a single tile and sends the tilemap buffers to VRAM by DMA, run
// for several frames through the frame bridge once with the package native
// and once all interpreted: the same WRAM, VRAM and register writes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/frame_compare.h"

namespace {

#include "tests/recomp_text_draw/number_tables.inc"

// This cartridge's own reset and vertical-blank routines stand where the
// game kernel's do: the kernel's bytes there stay off it.
bool own_boot(uint32_t at, uint32_t size) { return (at & 0x7FFFFF) < 0x008100 && (at & 0x7FFFFF) + size > 0x008000; }

std::vector<const ReadingChunk *> chunks() {
  return frame_compare::main_chunks([](const ReadingChunk &k, bool) { return !own_boot(k.at, k.size); });
}

std::vector<uint8_t> build_cart() {
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  cart.title("TEXT FRAMES");
  bool digits_native = false;
  for (const ReadingChunk *k : chunks()) {
    cart.put(k->at, k->bytes, k->size);
    digits_native = digits_native || ((k->at & 0x7FFFFF) <= 0x058885 && (k->at & 0x7FFFFF) + k->size > 0x058885);
  }
  put_number_tables(cart, !digits_native);
  skeleton::put_reset(cart, {});
  std::vector<uint8_t> vblank = {
      0xE6, 0x76,  // INC $76: the frame number
      // One tile with 8-bit index registers (its queue entry in page 0).
      0xA9, 0x80, 0x00, 0x85, 0x48,  // LDA #$0080; STA $48
      0xA9, 0xC0, 0x00, 0x85, 0x4A,  // LDA #$00C0; STA $4A
      0xE2, 0x10,                    // SEP #$10
      0xA5, 0x76, 0xA4, 0x76,        // LDA $76; LDY $76
      0x22, 0xD5, 0x96, 0x85,        // JSL $85:96D5
      0xC2, 0x30,                    // REP #$30
      0xA9, 0x00, 0x05, 0x85, 0x48,  // LDA #$0500; STA $48
      0xA9, 0x00, 0x07, 0x85, 0x4A,  // LDA #$0700; STA $4A
      // The frame number in two and three cell columns.
      0xA9, 0x83, 0xD9, 0xA6, 0x76, 0xA0, 0x13, 0x05,  // LDA #$D983; LDX $76; LDY #$0513
      0x22, 0x95, 0x94, 0x85,                          // JSL $85:9495
      0xA5, 0x76, 0x0A, 0x0A, 0x0A, 0xAA,              // LDA $76; ASL x3; TAX
      0xA9, 0x83, 0xD9, 0xA0, 0x13, 0x08,              // LDA #$D983; LDY #$0813
      0x22, 0xE4, 0x94, 0x85,                          // JSL $85:94E4
      // A screen of metatiles into $7F:4800, queued, and its mirror.
      0xA2, 0x40, 0x00, 0xA0, 0x07, 0x00,  // LDX #64; LDY #7
      0x22, 0xA0, 0x9C, 0x85,              // JSL $85:9CA0
      0x22, 0x82, 0x9D, 0x85,              // JSL $85:9D82
      // A drawing record at D = $1280 and its palette bits.
      0xA9, 0x80, 0x12, 0x5B,              // LDA #$1280; TCD
      0xA5, 0x10, 0x22, 0xC4, 0x9E, 0x85,  // LDA $10 (its height: the y); JSL $85:9EC4
      0xA9, 0x28, 0x45, 0x85, 0x00,        // LDA #$4528; STA $00
      0x22, 0xD9, 0x9E, 0x85,              // JSL $85:9ED9
      0xA9, 0x00, 0x00, 0x5B,              // LDA #0; TCD
      // The empty routine from 8-bit code.
      0xE2, 0x30, 0x22, 0xF7, 0x98, 0x85, 0xC2, 0x30,  // SEP #$30; JSL $85:98F7; REP #$30
  };
  // $7F:E000 ($1000 bytes) to VRAM $5000, $7F:4800 ($2000) to VRAM $0000.
  append(vblank, skeleton::vram_dma(0x5000, 0x7FE000, 0x1000));
  append(vblank, {
                     0xC2, 0x20,                          // REP #$20
                     0x9C, 0x16, 0x21,                    // STZ $2116
                     0xA9, 0x00, 0x48, 0x8D, 0x02, 0x43,  // LDA #$4800; STA $4302
                     0xA9, 0x00, 0x20, 0x8D, 0x05, 0x43,  // LDA #$2000; STA $4305
                     0xE2, 0x20,                          // SEP #$20
                     0xA9, 0x01, 0x8D, 0x0B, 0x42,        // LDA #1; STA $420B
                 });
  skeleton::put_vblank(cart, vblank);
  return cart.build();
}

// The screen: metatile table and map, BG3SC shadow, ScreenFlags, the
// record's height word.
void scene(uint8_t *w) {
  for (int n = 0; n < 256; n++)
    for (int i = 0; i < 16; i++) put16(w, 0x18000 + 32 * n + 2 * i, (uint16_t)(n << 8 | i * 17));
  for (int k = 0; k < 0x41; k++) w[0x1C800 + k] = (uint8_t)(k * 37 + 5);
  put16(w, 0x1EB0, 0x0053);
  put16(w, 0x1406, 0x0000);
  put16(w, 0x0076, 0);
  put16(w, 0x1290, 0x0044);
  put16(w, 0xA528, 0x0A55);
}

// The native variants of the routines whose bytes this cartridge carries
// (this package's and its neighbours'), the kernel's boot routines aside.
void install_native() {
  static std::vector<DispatchEntry> v = [] {
    std::vector<DispatchEntry> out;
    uint32_t count = 0;
    const DispatchEntry *table = recomp_game_table(&count);
    const std::vector<const ReadingChunk *> put = chunks();
    for (uint32_t k = 0; k < count; k++)
      for (const ReadingChunk *c : put)
        if (table[k].address >= (c->at & 0x7FFFFF) && table[k].address < (c->at & 0x7FFFFF) + c->size) {
          out.push_back(table[k]);
          break;
        }
    return out;
  }();
  dispatch_set_table(v.data(), (uint32_t)v.size());
}

frame_compare::Run frames(const std::vector<uint8_t> &rom, bool native, int n) {
  frame_compare::Options opt;
  opt.after_reset = [] { scene(g_cpu.wram); };
  opt.install_native = install_native;
  opt.record_sites = true;
  return frame_compare::run(rom, native, n, opt);
}

int native_entries(const frame_compare::Run &r) {
  return frame_compare::count_sites(
      r.sites, {0x0596D5u, 0x059495u, 0x0594E4u, 0x059CA0u, 0x059D82u, 0x059EC4u, 0x059ED9u, 0x0598F7u});
}

TEST(TextDrawFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  const frame_compare::Run n = frames(rom, true, 5);
  const frame_compare::Run i = frames(rom, false, 5);
  frame_compare::expect_healthy(n, 5);
  frame_compare::expect_healthy(i, 5);
  EXPECT_EQ(native_entries(n), 5 * 8);
  EXPECT_EQ(native_entries(i), 0);
  frame_compare::expect_same(n, i);
  // The routines drew: the cells of frame 5 (blank, 5) at row 5 and the
  // mirrored screen.
  const uint32_t cell = 0x10000 + 0xE000 + 5 * 0x40 + 2 * 0x13 - 2;
  EXPECT_EQ(get16(n.wram, cell), 0x0050);
  EXPECT_EQ(get16(n.wram, cell + 2), 0x0105);
  EXPECT_NE(n.vram[0x0000], 0);
  EXPECT_EQ(get16(n.wram, 0x1282), 0x0A55 & 0x0E00);
}

}  // namespace
