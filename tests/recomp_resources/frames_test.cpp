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
#include "tests/recomp_resources/transfer_fixture.h"
#include "tests/support/compressed_block.h"
#include "tests/support/readings.h"

namespace {

const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr,    nullptr, nullptr};

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The list bytes of a block reference (bank byte as given: bit 6 is a flag).
std::vector<uint8_t> ref(uint32_t at) { return {(uint8_t)at, (uint8_t)(at >> 8), (uint8_t)(at >> 16)}; }
std::vector<uint8_t> word(uint16_t w) { return {(uint8_t)w, (uint8_t)(w >> 8)}; }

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

void put(CartBuilder &cart, uint32_t at, const std::vector<uint8_t> &bytes) { cart.put(at, bytes.data(), bytes.size()); }

void put_data(CartBuilder &cart) {
  put(cart, kPiecesA, block_of(literal_commands({0x01, 0x01, 0x00, 0x01, 0xFE, 0x05, 0x30, 0x52})));
  put(cart, kPiecesB,
      block_of(literal_commands({0x02, 0x03, 0x00, 0x02, 0x01, 0x80, 0x7F, 0x01, 0x10, 0xF0, 0x20, 0x31, 0x32, 0x33,
                                 0x10, 0x21, 0x07})));
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 30; i++) bytes.push_back((uint8_t)(i * 9 + 4));
  put(cart, kVramBytes, block_of(literal_commands(bytes) + zero_commands(20) + std::vector<uint8_t>{0xCA, 0x66, 0x01, 0x20}));
  put(cart, kWramBytes, block_of(literal_commands(bytes) + std::vector<uint8_t>{0xC6, 0x99, 0x00, 0x10}));
  put(cart, kTiles, block_of(literal_commands(bytes) + zero_commands(14) + literal_commands(bytes) + zero_commands(4)
                                 + std::vector<uint8_t>{0x81, 0x5C}, 0x8000));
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
      std::vector<uint8_t>{0xC0} + ref(kPiecesA) + word(0x1300) + ref(kPiecesB) + word(0x9400) + std::vector<uint8_t>{0x80});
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
  uint32_t n = 0;
  const ReadingFile *const *own = readings_table(&n);
  std::vector<const ReadingFile *> all(own, own + n);
  const ReadingFile *const *nb = neighbour_readings_table(&n);
  all.insert(all.end(), nb, nb + n);
  const Readings readings(all.data(), (uint32_t)all.size());
  for (const ReadingChunk *c : readings.main_chunks()) cart.put(c->at, c->bytes, c->size);
  // Reset: native mode, stack, D = 0, DB = $81, both load contexts and the
  // queue cleared as the game's RAM clear leaves them, no interrupt enables
  // in their shadow (the frame bridge enters the vertical-blank routine; a
  // transfer's screen-on call must not let a second one in while the
  // interpreted loads run), the frame number 0, then the idle loop.
  put(cart, 0x80A000, {0x78, 0x18, 0xFB, 0xC2, 0x30, 0xA9, 0xAF, 0x01, 0x1B, 0xA9, 0x00, 0x00, 0x5B,
                       0xF4, 0x81, 0x81, 0xAB, 0xAB,
                       0xA2, 0x36, 0x00, 0x9E, 0x00, 0x01, 0x9E, 0x00, 0x1F, 0xCA, 0xCA, 0x10, 0xF6,  // $0100-$0137, $1F00-$1F37
                       0x9C, 0xA2, 0x1E,                    // STZ $1EA2: interrupts stay off after a transfer
                       0x64, 0x80,                          // STZ $80
                       0x64, 0x3C,                          // STZ $3C (no frame running)
                       0x5C, 0xD4, 0x80, 0x80});            // JML $80:80D4
  put(cart, 0x808000, {0x5C, 0x00, 0xA0, 0x80});
  put(cart, 0x8080D4, {0x80, 0xFE});
  // The vertical-blank routine: the frame's list, the frame's rewrite, the
  // deferred-load step.
  std::vector<uint8_t> nmi = {0xC2, 0x30, 0x48, 0xDA, 0x5A, 0x0B, 0x8B, 0xA9, 0x00, 0x00, 0x5B,
                              0xF4, 0x81, 0x81, 0xAB, 0xAB, 0xE6, 0x80};
  per_frame_call(nmi, 0x9000, 0x80B527);
  per_frame_call(nmi, 0x9040, 0x80B48B);
  nmi.insert(nmi.end(), {0x22, 0xFA, 0xB4, 0x80});  // JSL $80:B4FA
  nmi.insert(nmi.end(), {0xC2, 0x30, 0xAB, 0x2B, 0x7A, 0xFA, 0x68, 0x40});
  put(cart, 0x8080E0, nmi);
  cart.vector(kVecNativeNmi, 0x80E0);
  // The deferred-load step, as far as these frames need it: in frame 7 it
  // has finished context 0's request (LDA $80; CMP #7; BNE; STZ $0100; RTL).
  put(cart, 0x80B4FA, {0xA5, 0x80, 0xC9, 0x07, 0x00, 0xD0, 0x03, 0x9C, 0x00, 0x01, 0x6B});
  put_data(cart);
  return cart.build();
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
std::vector<uint32_t> g_sites;
void note_site(CpuState *, uint32_t site) { g_sites.push_back(site & 0x7FFFFF); }

struct FrameRun {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> vram;
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  std::vector<uint32_t> sites;
  int healthy = 0;
};

FrameRun frames(const std::vector<uint8_t> &rom, bool native) {
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  if (native) recomp_install_dispatch_table();
  else dispatch_set_table(nullptr, 0);
  runtime_register_host(&kHost);
  FrameRun r;
  if (SnesInit(rom.data(), rom.size()) == nullptr) return r;
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  for (uint32_t i = 0; i < kWramSize; i++) g_cpu.wram[i] = (uint8_t)(i * 31 + (i >> 9));
  // No marked block in the rewrite's first area: its words would come
  // from $80:6000 and on, where this cartridge maps nothing.
  for (uint32_t b = 0x18000; b < 0x1A000; b += 0x20)
    if (g_cpu.wram[b + 1] == 0xFF) g_cpu.wram[b + 1] = 0x12;
  g_cpu.s = 0x01FF;
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = rec_write;
  if (g_inner.io_write16) g_wrap.io_write16 = rec_write16;
  g_writes.clear();
  g_sites.clear();
  bus_set_devices(&g_wrap);
  recomp_set_site_hook(note_site);
  EXPECT_EQ(run_reset_vector(), 0);
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int f = 0; f < kFrames; f++) {
    run_frame(pads, 1, 1);
    r.healthy += bridge_frame_healthy() ? 1 : 0;
  }
  recomp_set_site_hook(nullptr);
  bus_set_devices(nullptr);
  r.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  r.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 0x8000);
  r.writes = g_writes;
  r.sites = g_sites;
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return r;
}

TEST(ResourceFrames, NativePackageMatchesTheInterpreterOverFrames) {
  const std::vector<uint8_t> rom = build_cart();
  FrameRun n = frames(rom, true);
  FrameRun i = frames(rom, false);
  EXPECT_EQ(n.healthy, kFrames);
  EXPECT_EQ(i.healthy, kFrames);
  // The native run entered the package's routines natively; the
  // interpreted one ran none.
  for (uint32_t entry : {0x00B527u, 0x00B6EFu, 0x00B76Du, 0x00B969u, 0x00947Eu, 0x00BB86u, 0x00BA76u, 0x00BB9Du,
                         0x00BBA6u, 0x00BE68u, 0x00B48Bu, 0x00B49Cu})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), entry), n.sites.end()) << std::hex << entry;
  EXPECT_TRUE(i.sites.empty());
  int shown = 0;
  for (uint32_t k = 0; k < kWramSize; k++)
    if (n.wram[k] != i.wram[k] && shown++ < 8)
      ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $" << (int)i.wram[k];
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_EQ(n.writes.size(), i.writes.size());
  for (size_t k = 0; k < std::min(n.writes.size(), i.writes.size()); k++) {
    if (n.writes[k] != i.writes[k]) {
      ADD_FAILURE() << "write " << k << ": native $" << std::hex << n.writes[k].first << "=$" << (int)n.writes[k].second
                    << ", interpreted $" << n.writes[k].first << "=$" << (int)i.writes[k].second;
      break;
    }
  }
  // The frames loaded: the work-RAM copies in their three layouts, the
  // converted tables; both contexts took a deferred request, two lists
  // wait in the queue, and the deferred-load step freed context 0.
  EXPECT_EQ(n.wram[0x14000], 0x04);
  EXPECT_EQ(n.wram[0x14001], 0x0D);
  EXPECT_EQ(n.wram[0x15000], 0x04);  // byte spread: every second byte
  EXPECT_EQ(n.wram[0x15002], 0x0D);
  EXPECT_EQ(n.wram[0x16000], 0x04);  // the interleave: plane 0 and plane 1 bytes paired
  EXPECT_EQ(n.wram[0x16001], (uint8_t)(8 * 9 + 4));
  EXPECT_EQ(n.wram[0x1100] | n.wram[0x1101] << 8, 0xFF02);  // a group of two pieces, flag set
  EXPECT_EQ(n.wram[0x1300] | n.wram[0x1301] << 8, 0xFF01);  // one piece, flag set
  EXPECT_EQ(n.wram[0x1F00] | n.wram[0x1F01] << 8, 0x000C);
  EXPECT_EQ(n.wram[0x0100] | n.wram[0x0101] << 8, 0x000C);  // frame 8 took the oldest queued request
  EXPECT_EQ(n.vram[0x1000], 0x0D04);  // frame 8's immediate transfer
  EXPECT_EQ(n.wram[0x0130] | n.wram[0x0131] << 8, 4);
  EXPECT_EQ(n.wram[0x0132] | n.wram[0x0133] << 8, kQueued);
}

}  // namespace
