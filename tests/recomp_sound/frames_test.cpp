// The sound package end to end: a synthetic cartridge whose reset routine
// resets the sound side and whose vertical-blank routine calls the
// package's entry routines in the frame's order (command sender, per-frame
// APU step, game logic that queues commands, loads music, starts data
// blocks and requests voice lines by a per-frame table, end-of-frame step)
// runs a few frames through the game bridge, once with the package native
// and once all interpreted (ORVIK_LLE_BOUNCE=0). Both leave the same work
// RAM, video memory and ordered register and APU port writes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "recomp/dispatch_table.h"
#include "runtime/apu/apu.h"
#include "runtime/core/kit.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"
#include "tests/support/compressed_block.h"
#include "tests/support/readings.h"

namespace {

const RecompHost kFrameHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                               nullptr, nullptr,     nullptr,    nullptr, nullptr};

struct Write {
  uint16_t addr;
  uint8_t value;
  bool operator==(const Write &o) const { return addr == o.addr && value == o.value; }
};
std::vector<Write> g_log;
BusDevices g_inner{}, g_wrap{};

bool apu_port(uint16_t a) { return a >= 0x2140 && a < 0x2180; }
void log_write(uint16_t addr, uint8_t v) {
  if (!apu_port(addr)) g_log.push_back({addr, v});
  g_inner.io_write(addr, v);
}
void log_write16(uint16_t addr, uint16_t v) {
  if (!apu_port(addr)) {
    g_log.push_back({addr, (uint8_t)v});
    g_log.push_back({(uint16_t)(addr + 1), (uint8_t)(v >> 8)});
  }
  g_inner.io_write16(addr, v);
}
// The sound CPU stands parked and answers every write of ports 0 and 1 at
// once, so every handshake ends at its first compare in both runs.
// While `g_boot_rom` is set the sound CPU stands in its boot ROM instead:
// it shows $AA/$BB on ports 0 and 1 and answers nothing until $CC arrives
// on port 0.
bool g_skip_narrow = false;
bool g_boot_rom = false;
void echo(uint8_t port, uint8_t v) {
  g_log.push_back({(uint16_t)(0x2140 + (port & 3)), v});
  if ((port & 3) == 0 && v == 0xCC) g_boot_rom = false;
  // Ports 2 and 3 carry data only: the sound program's status byte on
  // port 3 stays 0 (ready for a voice line).
  if (g_boot_rom || (port & 3) >= 2) return;
  if (Apu *apu = apu_current()) apu->out_ports[port & 3] = v;
}
void port_narrow(uint8_t port, uint8_t v) {
  if (g_skip_narrow) {
    g_skip_narrow = false;
    return;
  }
  echo(port, v);
}
void port_wide(uint8_t port, uint16_t v, uint8_t wide) {
  if (wide) echo((uint8_t)(port + 1), (uint8_t)(v >> 8));
  echo(port, (uint8_t)v);
  g_skip_narrow = true;
}

// A = the word at $81:table + 2 x frame; when not 0, JSL target.
void per_frame_call(std::vector<uint8_t> &code, uint16_t table, uint32_t target) {
  const uint8_t bytes[] = {0xA5, 0x80,                                            // LDA $80
                           0x0A, 0xAA,                                            // ASL A; TAX
                           0xBF, (uint8_t)table, (uint8_t)(table >> 8), 0x81,     // LDA $81:table,X
                           0xF0, 0x04,                                            // BEQ +4
                           0x22, (uint8_t)target, (uint8_t)(target >> 8), (uint8_t)(target >> 16)};
  code.insert(code.end(), bytes, bytes + sizeof bytes);
}
void jsl(std::vector<uint8_t> &code, uint32_t target) {
  code.insert(code.end(), {0x22, (uint8_t)target, (uint8_t)(target >> 8), (uint8_t)(target >> 16)});
}

std::vector<uint8_t> build_cart(bool boot_upload = false) {
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.title("SOUND FRAMES");
  uint32_t n = 0;
  const ReadingFile *const *files = readings_table(&n);
  std::vector<const ReadingFile *> all(files, files + n);
  // The resource package's routines that the sound routines call (the
  // block-move set-up, the loader's exit, the decompressor): their bytes
  // for the interpreted run, their native variants for the native one.
  const ReadingFile *const *nb = neighbour_readings_table(&n);
  all.insert(all.end(), nb, nb + n);
  const Readings readings(all.data(), (uint32_t)all.size());
  for (const ReadingChunk *c : readings.main_chunks()) cart.put(c->at, c->bytes, c->size);
  // Reset: native mode, stack, D = 0, DB = $81, the sound cells and the
  // first load context cleared as the game's reset clears them, the
  // MvnStub set up as the loader does, the sound reset, the interrupt
  // enables the game keeps, then the idle loop.
  std::vector<uint8_t> reset = {0x78, 0x18, 0xFB, 0xC2, 0x30, 0xA9, 0xAF, 0x01, 0x1B, 0xA9, 0x00, 0x00, 0x5B,
                                0xF4, 0x81, 0x81, 0xAB, 0xAB};
  reset.insert(reset.end(), {0xA2, 0x36, 0x00, 0x9E, 0x00, 0x1D, 0x9E, 0x00, 0x01,  // $1D00-$1D37, $0100-$0137 := 0
                             0xCA, 0xCA, 0x10, 0xF6});
  reset.insert(reset.end(), {0x20, 0x68, 0xBE});  // JSR $BE68
  jsl(reset, 0x80BEEC);
  reset.insert(reset.end(), {0xA9, 0x81, 0x00, 0x8D, 0xA2, 0x1E,   // LDA #$81; STA $1EA2
                             0x64, 0x80,                           // STZ $80 (frame number)
                             0x64, 0x3C,                           // STZ $3C (no frame running)
                             0x5C, 0xD4, 0x80, 0x80});             // JML $80:80D4
  cart.put(0x80A000, reset.data(), reset.size());
  cart.put(0x808000, {0x5C, 0x00, 0xA0, 0x80});
  cart.put(0x8080D4, {0x80, 0xFE});
  // The vertical-blank routine.
  std::vector<uint8_t> nmi = {0xC2, 0x30, 0x48, 0xDA, 0x5A, 0x0B, 0x8B, 0xA9, 0x00, 0x00, 0x5B,
                              0xF4, 0x81, 0x81, 0xAB, 0xAB};
  jsl(nmi, 0x80BE95);
  jsl(nmi, 0x80C14F);
  nmi.insert(nmi.end(), {0xE6, 0x80});  // INC $80
  if (boot_upload) per_frame_call(nmi, 0x9180, 0x80F010);  // load the sound program
  per_frame_call(nmi, 0x9000, 0x80BF05);  // queue a command
  per_frame_call(nmi, 0x9040, 0x80BF76);  // load music
  per_frame_call(nmi, 0x9080, 0x80C048);  // start a data block in the background
  per_frame_call(nmi, 0x90C0, 0x80BFAE);  // request a voice line
  per_frame_call(nmi, 0x9100, 0x80BF3A);  // upload a data block now
  per_frame_call(nmi, 0x9140, 0x80C035);  // a data block with its music
  jsl(nmi, 0x80BEBA);
  nmi.insert(nmi.end(), {0xC2, 0x30, 0xAB, 0x2B, 0x7A, 0xFA, 0x68, 0x40});
  cart.put(0x8080E0, nmi.data(), nmi.size());
  cart.vector(kVecNativeNmi, 0x80E0);
  // The per-frame tables (frame 1 first).
  auto table = [&](uint16_t at, std::vector<uint16_t> words) {
    for (size_t f = 0; f < words.size(); f++)
      cart.put(0x810000 | (uint16_t)(at + 2 * (f + 1)), {(uint8_t)words[f], (uint8_t)(words[f] >> 8)});
  };
  table(0x9000, {0x21, 0x22, 0x21, 0, 0x30, 0x31, 0, 0x32});
  table(0x9040, {3, 0, 0, 0, 0, 0, 0, 3});
  table(0x9080, {0, 4, 8, 0, 0, 0, 0, 0});
  table(0x90C0, {0, 0, 10, 0, 0, 0, 11, 0});
  table(0x9100, {0, 0, 0, 0, 0, 12, 0, 0});
  table(0x9140, {0, 0, 0, 0, 0, 0, 0, 16});
  // The sound tables: music 3 (a block of 10 bytes), data blocks 4, 8, 12
  // and 16 (compressed, by reference; 16 comes with music 6), voice lines
  // 10 and 11 (50 and 3 groups).
  cart.put(0x829D17, {0x00, 0x90, 0x05});
  cart.put(0x859000, {0x0A, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
  cart.put(0x829D1A, {0x10, 0x90, 0x05});
  cart.put(0x859010, {0x04, 0x00, 9, 10});
  cart.put(0x829D27, {0x41, 0x00, 0xA0, 0x82, 0x42, 0x00, 0xA0, 0x82, 0x43, 0x00, 0xA0, 0x82, 0x44, 0x00, 0xA0, 0x82});
  // The data blocks' compressed bytes: 300, sent over two frames in the
  // background; the decompressor's state table.
  std::vector<uint8_t> data;
  for (int i = 0; i < 60; i++) data.push_back((uint8_t)(i * 5 + 1));
  std::vector<uint8_t> commands = literal_commands(data), zeros = zero_commands(200);
  commands.insert(commands.end(), zeros.begin(), zeros.end());
  commands.insert(commands.end(), {0xC9, 0x77, 0x1F, 0x40, 0x7F, 0x10, 0x81, 0x42});  // a fill, two history copies, a literal
  const std::vector<uint8_t> packed = block_of(commands), states = decompressor_state_table();
  cart.put(0x82A000, packed.data(), packed.size());
  cart.put(kDecompressorStateTable, states.data(), states.size());
  cart.put(0x829D7B, {0x06, 0x00});
  cart.put(0x829D98 + 30, {0x00, 0xA0, 0x83, 0x00, 0xB0, 0x83});
  std::vector<uint8_t> line = {50, 0};
  for (int i = 0; i < 150; i++) line.push_back((uint8_t)(i * 7));
  cart.put(0x83A000, line.data(), line.size());
  cart.put(0x83B000, {3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // A sound-data load in frame 2 (boot_upload): the loader's frame around
  // the upload ($80:F010: DB, D pushed, context $0100, the list at
  // $82:8000); it leaves through the loader's exit $00:BB9D.
  if (boot_upload) {
    table(0x9180, {0, 1, 0, 0});
    cart.put(0x80F010, {0x8B, 0x0B, 0xF4, 0x00, 0x01, 0x2B,   // PHB; PHD; PEA $0100; PLD
                        0xE2, 0x20, 0xA9, 0x82, 0x48, 0xAB,   // SEP #$20; LDA #$82; PHA; PLB
                        0xC2, 0x30, 0xA9, 0x00, 0x80, 0x85, 0x06, 0x64, 0x02,  // REP #$30; dp $06 := $8000; STZ $02
                        0x5C, 0x4D, 0xC2, 0x80});             // JML $80:C24D
    // A plain block for $0400, then the data block's compressed bytes for $0200.
    cart.put(0x828000, {0x00, 0x04, 0x00, 0x90, 0x85, 0x00, 0x02, 0x00, 0xA0, 0x82, 0xFF, 0xFF});
  }
  return cart.build();
}

struct RunResult {
  std::vector<uint8_t> wram;
  std::vector<uint16_t> vram;
  std::vector<Write> writes;
  std::vector<uint32_t> sites;
  std::vector<bool> healthy;
};

std::vector<uint32_t> g_sites;
void note_site(CpuState *, uint32_t site) { g_sites.push_back(site & 0x7FFFFF); }

// `boot_rom_frame`: the frame (from 0) at whose start the sound CPU is back
// in its boot ROM; -1: never.
RunResult run_frames(const std::vector<uint8_t> &rom, bool native, int frames, int boot_rom_frame = -1) {
  plat_setenv("ORVIK_LLE_BOUNCE", native ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  if (native) recomp_install_dispatch_table();
  else dispatch_set_table(nullptr, 0);
  runtime_register_host(&kFrameHost);
  RunResult r;
  if (SnesInit(rom.data(), rom.size()) == nullptr) {
    ADD_FAILURE() << "machine";
    return r;
  }
  machine_reset(0);
  cpu_state_init(&g_cpu, runtime_wram());
  for (uint32_t i = 0; i < kWramSize; i++) g_cpu.wram[i] = (uint8_t)(i * 31 + (i >> 9));
  // The sound CPU parked in a loop of its own; the ports echo.
  Apu *apu = apu_current();
  if (apu) {
    apu->ram[0x0300] = 0x2F;
    apu->ram[0x0301] = 0xFE;
    apu->spc->pc = 0x0300;
    for (int p = 0; p < 4; p++) apu->out_ports[p] = 0;
  }
  g_boot_rom = false;
  g_inner = *bus_devices();
  g_wrap = g_inner;
  g_wrap.io_write = log_write;
  if (g_inner.io_write16) g_wrap.io_write16 = log_write16;
  bus_set_devices(&g_wrap);
  apu_set_port_observer(port_narrow);
  apu_set_port_observer_wide(port_wide);
  g_log.clear();
  g_sites.clear();
  recomp_set_site_hook(note_site);
  g_cpu.s = 0x01FF;
  EXPECT_EQ(run_reset_vector(), 0);
  const uint16_t pads[4] = {0, 0, 0, 0};
  for (int f = 0; f < frames; f++) {
    if (f == boot_rom_frame && apu) {
      apu->out_ports[0] = 0xAA;  // the boot ROM's signature
      apu->out_ports[1] = 0xBB;
      g_boot_rom = true;
    }
    run_frame(pads, 1, 1);
    r.healthy.push_back(bridge_frame_healthy());
  }
  recomp_set_site_hook(nullptr);
  apu_set_port_observer(nullptr);
  apu_set_port_observer_wide(nullptr);
  bus_set_devices(nullptr);
  r.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  r.vram.assign(g_snes->ppu->mem.vram, g_snes->ppu->mem.vram + 0x8000);
  r.writes = g_log;
  r.sites = g_sites;
  dispatch_set_table(nullptr, 0);
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  return r;
}

TEST(SoundFrames, NativePackageMatchesTheInterpreterOverFrames) {
  const std::vector<uint8_t> rom = build_cart();
  RunResult n = run_frames(rom, true, 8);
  RunResult i = run_frames(rom, false, 8);
  EXPECT_EQ(n.healthy, std::vector<bool>(8, true));
  EXPECT_EQ(i.healthy, std::vector<bool>(8, true));
  // The native run ran the package's routines natively, the resource
  // package's chunk entry and decompressor among them; the interpreted
  // one ran none.
  for (uint32_t entry : {0x00BE95u, 0x00C14Fu, 0x00C1F2u, 0x00C19Cu, 0x00BF05u, 0x00BF76u, 0x00C048u, 0x00BFAEu,
                         0x00BF3Au, 0x00C035u, 0x00BEBAu, 0x00C08Fu, 0x00C0DBu, 0x00BEECu, 0x00B72Cu, 0x00B756u,
                         0x00BBA6u, 0x00BE68u})
    EXPECT_NE(std::find(n.sites.begin(), n.sites.end(), entry), n.sites.end()) << std::hex << entry;
  EXPECT_TRUE(i.sites.empty());
  int shown = 0;
  for (uint32_t k = 0; k < kWramSize; k++)
    if (n.wram[k] != i.wram[k] && shown++ < 8)
      ADD_FAILURE() << "WRAM $" << std::hex << k << ": native $" << (int)n.wram[k] << ", interpreted $" << (int)i.wram[k];
  EXPECT_TRUE(n.vram == i.vram);
  EXPECT_EQ(n.writes.size(), i.writes.size());
  for (size_t k = 0; k < std::min(n.writes.size(), i.writes.size()); k++) {
    if (!(n.writes[k] == i.writes[k])) {
      ADD_FAILURE() << "write " << k << ": native $" << std::hex << n.writes[k].addr << "=$" << (int)n.writes[k].value
                    << ", interpreted $" << i.writes[k].addr << "=$" << (int)i.writes[k].value;
      break;
    }
  }
  // The frames did the package's work: the last frame's block brought its
  // music 6 and is being sent; a voice-line command went out on port 1.
  EXPECT_EQ(n.wram[0x1D32], 6);
  EXPECT_EQ(n.wram[0x1D00] | n.wram[0x1D01] << 8, 0x9D33);
  bool line = false;
  for (const Write &w : n.writes) line = line || (w.addr == 0x2141 && (w.value & 0xF8) == 0xF0);
  EXPECT_TRUE(line);
  EXPECT_GT(n.writes.size(), 300u);
}

// The boot ROM's ready wait has no limit of its own, and it lies in the
// bytes before $80:C260 that no native variant covers, so it always runs in
// the interpreter. A sound CPU that never shows $AA/$BB keeps it spinning
// until the frame's run of the interpreter ends at its step cap: that frame
// is abandoned (reported unhealthy, its stack level repaired), nothing of
// the upload is sent, and the next frames run normally. The frame watchdog
// only sees native blocks and does not fire.
TEST(SoundFrames, AStuckBootRomReadyWaitEndsWithItsFrame) {
  const std::vector<uint8_t> rom = build_cart(true);
  testing::internal::CaptureStderr();
  RunResult stuck = run_frames(rom, true, 4);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(stuck.healthy, (std::vector<bool>{true, false, true, true}));
  EXPECT_NE(err.find("[interp_cap]"), std::string::npos);
  EXPECT_NE(err.find("last=$80C25"), std::string::npos);  // the wait at $80:C251-$80:C258
  EXPECT_EQ(g_watchdog.fired, 0);
  EXPECT_EQ(recomp_depth, 0);
  EXPECT_EQ(g_bridge.floor_depth, 0);
  EXPECT_EQ(interp_active, 0);
  for (const Write &w : stuck.writes) EXPECT_FALSE(w.addr == 0x2140 && w.value == 0xCC) << "the upload opened";
  // The commands of frames 3 and 5 were still sent by the later frames.
  bool sent = false;
  for (const Write &w : stuck.writes) sent = sent || (w.addr == 0x2140 && w.value == 0x21);
  EXPECT_TRUE(sent);

  // With the boot ROM ready the same frame sends the upload and leaves
  // through the loader's exit.
  RunResult ready = run_frames(rom, true, 4, 1);
  EXPECT_EQ(ready.healthy, std::vector<bool>(4, true));
  bool opened = false;
  for (const Write &w : ready.writes) opened = opened || (w.addr == 0x2140 && w.value == 0xCC);
  EXPECT_TRUE(opened);
  EXPECT_NE(std::find(ready.sites.begin(), ready.sites.end(), 0x00C325u), ready.sites.end());
  EXPECT_NE(std::find(ready.sites.begin(), ready.sites.end(), 0x00C2F4u), ready.sites.end());  // the compressed entry
}

}  // namespace
