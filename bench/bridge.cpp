// libs: port rt_host rt_interp m_machine m_apu m_ppu m_coproc rt_core platform
// The game bridge's hot paths: the per-site hook that every block of every
// recompiled routine calls (almost always at an address nobody acts on), and
// the LZ decoder that unpacks the cartridge's graphics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "port/bridge/game_bridge.h"
#include "port/bridge/lz_decode.h"
#include "runtime/core/cpu.h"

static void settings_all_on(GameplaySettings *out) { *out = GameplaySettings{0, 1, 1, 1}; }

static void BM_RoutineEntryHookMiss(benchmark::State &state) {
  static uint8_t wram[0x20000];
  static const uint8_t rom[64] = {};
  CpuState cpu = {};
  cpu.wram = wram;
  gameplay_set_settings_source(settings_all_on);
  gameplay_set_roms(rom, sizeof rom, const_cast<uint8_t *>(rom), sizeof rom);
  apply_gameplay_options();
  uint32_t site = 0x008000;
  for (auto _ : state) {
    routine_entry_hook(&cpu, site);
    site = (site + 3) & 0x00FFFF;
    benchmark::DoNotOptimize(cpu.a);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoutineEntryHookMiss);

// A 16 KB picture: literal runs, repeats, zero runs and history copies.
static std::vector<uint8_t> mixed_block(void) {
  std::vector<uint8_t> cmds;
  for (int i = 0; cmds.size() < 6000; i++) {
    cmds.push_back(0x9F);
    for (int k = 0; k < 31; k++) cmds.push_back((uint8_t)(i * 7 + k));
    cmds.insert(cmds.end(), {0xDF, (uint8_t)i, 0xFF, 0x40, 0x7F, (uint8_t)i, 0xBF});
    for (int k = 0; k < 33; k++) cmds.push_back((uint8_t)k);
  }
  const size_t length = cmds.size() + 2;
  std::vector<uint8_t> b(length);
  b[0] = (uint8_t)length;
  b[1] = (uint8_t)(length >> 8);
  std::copy(cmds.begin(), cmds.end(), b.begin() + 2);
  return b;
}

static void BM_LzDecode(benchmark::State &state) {
  static const std::vector<uint8_t> block = mixed_block();
  static std::vector<uint8_t> out(65536);
  size_t count = 0;
  for (auto _ : state) {
    lz_decode(block.data(), block.size(), out.data(), out.size(), &count, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed((int64_t)(state.iterations() * count));
}
BENCHMARK(BM_LzDecode);
