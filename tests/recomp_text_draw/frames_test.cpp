// The drawing routines end to end: a synthetic cartridge whose
// vertical-blank routine prints the frame number as cells, expands and
// mirrors a metatile screen, sets a drawing record and its palette bits,
// writes a single tile and sends the tilemap buffers to VRAM by DMA, run
// for several frames through the frame bridge once with the package native
// and once all interpreted: the same WRAM, VRAM and register writes.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/bus.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/recomp.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"
#include "tests/support/readings.h"

namespace {

#include "tests/recomp_text_draw/number_tables.inc"

const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr,    nullptr, nullptr};

// This cartridge's own reset and vertical-blank routines stand where the
// game kernel's do: the kernel's bytes there stay off it.
bool own_boot(uint32_t at, uint32_t size) { return (at & 0x7FFFFF) < 0x008100 && (at & 0x7FFFFF) + size > 0x008000; }

std::vector<const ReadingChunk *> chunks() {
  std::vector<const ReadingChunk *> v;
  for (bool own : {true, false}) {
    uint32_t files = 0;
    const ReadingFile *const *table = own ? readings_table(&files) : neighbour_readings_table(&files);
    for (uint32_t f = 0; f < files; f++)
      for (uint32_t c = 0; c < table[f]->chunk_count; c++) {
        const ReadingChunk &k = table[f]->chunks[c];
        if (k.m == 255 && !own_boot(k.at, k.size)) v.push_back(&k);
      }
  }
  return v;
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
  cart.put(0x808000, {
                         0x78, 0x18, 0xFB,              // SEI; CLC; XCE
                         0xC2, 0x30,                    // REP #$30
                         0xA9, 0xAF, 0x01, 0x1B,        // LDA #$01AF; TCS
                         0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
                         0xF4, 0x81, 0x81, 0xAB, 0xAB,  // PEA $8181; PLB; PLB
                         0x5C, 0xD4, 0x80, 0x80,        // JML $80:80D4 (idle loop)
                     });
  cart.put(0x8080D4, {0x80, 0xFE});
  const std::vector<uint8_t> vblank = {
      0xC2, 0x30,                          // REP #$30
      0x48, 0xDA, 0x5A, 0x0B, 0x8B,        // PHA; PHX; PHY; PHD; PHB
      0xA9, 0x00, 0x00, 0x5B,              // LDA #0; TCD
      0xF4, 0x81, 0x81, 0xAB, 0xAB,        // PEA $8181; PLB; PLB
      0xE6, 0x76,                          // INC $76: the frame number
      // One tile with 8-bit index registers (its queue entry in page 0).
      0xA9, 0x80, 0x00, 0x85, 0x48,        // LDA #$0080; STA $48
      0xA9, 0xC0, 0x00, 0x85, 0x4A,        // LDA #$00C0; STA $4A
      0xE2, 0x10,                          // SEP #$10
      0xA5, 0x76, 0xA4, 0x76,              // LDA $76; LDY $76
      0x22, 0xD5, 0x96, 0x85,              // JSL $85:96D5
      0xC2, 0x30,                          // REP #$30
      0xA9, 0x00, 0x05, 0x85, 0x48,        // LDA #$0500; STA $48
      0xA9, 0x00, 0x07, 0x85, 0x4A,        // LDA #$0700; STA $4A
      // The frame number in two and three cell columns.
      0xA9, 0x83, 0xD9, 0xA6, 0x76, 0xA0, 0x13, 0x05,  // LDA #$D983; LDX $76; LDY #$0513
      0x22, 0x95, 0x94, 0x85,              // JSL $85:9495
      0xA5, 0x76, 0x0A, 0x0A, 0x0A, 0xAA,  // LDA $76; ASL x3; TAX
      0xA9, 0x83, 0xD9, 0xA0, 0x13, 0x08,  // LDA #$D983; LDY #$0813
      0x22, 0xE4, 0x94, 0x85,              // JSL $85:94E4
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
      // $7F:E000 ($1000 bytes) to VRAM $5000, $7F:4800 ($2000) to VRAM $0000.
      0xA9, 0x00, 0x50, 0x8D, 0x16, 0x21,  // LDA #$5000; STA $2116
      0xA9, 0x01, 0x18, 0x8D, 0x00, 0x43,  // LDA #$1801; STA $4300
      0xA9, 0x00, 0xE0, 0x8D, 0x02, 0x43,  // LDA #$E000; STA $4302
      0xA9, 0x00, 0x10, 0x8D, 0x05, 0x43,  // LDA #$1000; STA $4305
      0xE2, 0x20,                          // SEP #$20
      0xA9, 0x7F, 0x8D, 0x04, 0x43,        // LDA #$7F; STA $4304
      0xA9, 0x80, 0x8D, 0x15, 0x21,        // LDA #$80; STA $2115
      0xA9, 0x01, 0x8D, 0x0B, 0x42,        // LDA #1; STA $420B
      0xC2, 0x20,                          // REP #$20
      0x9C, 0x16, 0x21,                    // STZ $2116
      0xA9, 0x00, 0x48, 0x8D, 0x02, 0x43,  // LDA #$4800; STA $4302
      0xA9, 0x00, 0x20, 0x8D, 0x05, 0x43,  // LDA #$2000; STA $4305
      0xE2, 0x20,                          // SEP #$20
      0xA9, 0x01, 0x8D, 0x0B, 0x42,        // LDA #1; STA $420B
      0xC2, 0x30,                          // REP #$30
      0xAB, 0x2B, 0x7A, 0xFA, 0x68,        // PLB; PLD; PLY; PLX; PLA
      0x40,                                // RTI
  };
  cart.put(0x8080E0, vblank.data(), (uint32_t)vblank.size());
  cart.vector(kVecNativeNmi, 0x80E0);
  return cart.build();
}

void put16(uint8_t *w, uint32_t at, uint16_t v) {
  w[at] = (uint8_t)v;
  w[at + 1] = (uint8_t)(v >> 8);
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

std::vector<std::pair<uint16_t, uint8_t>> g_writes;
BusDevices g_inner{}, g_wrap{};
void rec_write(uint16_t addr, uint8_t v) {
  g_writes.push_back({addr, v});
  g_inner.io_write(addr, v);
}
void rec_write16(uint16_t addr, uint16_t v) {
  g_writes.push_back({addr, (uint8_t)v});
  g_writes.push_back({(uint16_t)(addr + 1), (uint8_t)(v >> 8)});
  g_inner.io_write16(addr, v);
}

int g_native_entries = 0;
void count_entries(CpuState *, uint32_t site) {
  for (uint32_t e : {0x0596D5u, 0x059495u, 0x0594E4u, 0x059CA0u, 0x059D82u, 0x059EC4u, 0x059ED9u, 0x0598F7u})
    if (site == e) g_native_entries++;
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

struct FrameRun {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> vram;
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  int healthy = 0;
  int native_entries = 0;
};

FrameRun frames(const std::vector<uint8_t> &rom, bool native, int n) {
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  if (native) install_native();
  else dispatch_set_table(nullptr, 0);
  runtime_register_host(&kHost);
  FrameRun r;
  if (SnesInit(rom.data(), rom.size()) == nullptr) return r;
  machine_reset(0);
  g_cpu.s = 0x01FF;
  cpu_state_init(&g_cpu, runtime_wram());
  if (run_reset_vector() != 0) return r;
  scene(g_cpu.wram);
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = rec_write;
  if (g_inner.io_write16) g_wrap.io_write16 = rec_write16;
  g_writes.clear();
  bus_set_devices(&g_wrap);
  g_native_entries = 0;
  recomp_set_site_hook(count_entries);
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; i++) {
    run_frame(pads, 1, 1);
    r.healthy += bridge_frame_healthy() ? 1 : 0;
  }
  bus_set_devices(nullptr);
  recomp_set_site_hook(nullptr);
  r.native_entries = g_native_entries;
  r.wram.assign(g_cpu.wram, g_cpu.wram + 0x20000);
  r.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 0x8000);
  r.writes = g_writes;
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return r;
}

TEST(TextDrawFrames, NativeAndInterpretedFramesLeaveTheSameMachine) {
  const std::vector<uint8_t> rom = build_cart();
  FrameRun n = frames(rom, true, 5);
  FrameRun i = frames(rom, false, 5);
  EXPECT_EQ(n.healthy, 5);
  EXPECT_EQ(i.healthy, 5);
  EXPECT_EQ(n.native_entries, 5 * 8);
  EXPECT_EQ(i.native_entries, 0);
  ASSERT_EQ(n.wram.size(), i.wram.size());
  int shown = 0;
  for (size_t k = 0; k < n.wram.size(); k++)
    if (n.wram[k] != i.wram[k] && shown++ < 4)
      ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $"
                    << (int)i.wram[k];
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_TRUE(n.writes == i.writes) << n.writes.size() << " against " << i.writes.size();
  // The routines drew: the cells of frame 5 (blank, 5) at row 5 and the
  // mirrored screen.
  const uint32_t cell = 0x10000 + 0xE000 + 5 * 0x40 + 2 * 0x13 - 2;
  EXPECT_EQ(n.wram[cell] | n.wram[cell + 1] << 8, 0x0050);
  EXPECT_EQ(n.wram[cell + 2] | n.wram[cell + 3] << 8, 0x0105);
  EXPECT_NE(n.vram[0x0000], 0);
  EXPECT_EQ(n.wram[0x1282] | n.wram[0x1283] << 8, 0x0A55 & 0x0E00);
}

}  // namespace
