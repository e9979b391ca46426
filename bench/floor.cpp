// The interpreter floor on game-like code, and the bounce into native code.
//
// BM_FloorLoop: instructions per second of interp_floor on a synthetic
// cartridge running a loop of loads from a ROM table, stores to WRAM (low
// mirror and bank $7E), direct-page arithmetic, branches and a JSR/RTS pair,
// all interpreted (bouncing off), through the machine's real bus.
//
// BM_FloorBlockMove: bytes per second of an interpreted MVN moving 4 KB
// from ROM to WRAM (each byte is one step of the instruction).
//
// BM_Bounce_*: an interpreted JSL into a routine that only returns, once with
// a native body (the bounce: dispatch lookup, context save, native prologue
// and RTL, the floor's continuation) and once interpreted; the difference of
// the two per call, or the native one less BM_FloorOneStep (a run of one
// NOP), bounds the bounce's own cost. BM_PadUpdate_*: the kernel's pad
// update $80:8604 entered from interpreted code, native (bounced) against
// interpreted bytes; "calls_per_s" of the two gives the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "recomp/kernel/kernel.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "bench/call_loops.h"
#include "bench/pad_update.h"
#include "tests/support/cart_builder.h"

RECOMP_ROUTINE(CODE_80A000_M0X0) {
  RK_ENTER(0x00A000, 6);
  RK_RTL(0xA000);
}

namespace {

// 1,024 passes of 15 instructions, plus REP, LDX and SEP.
constexpr double kLoopInstructions = 1024.0 * 15 + 3;

// $80:9000: REP #$30; LDX #0
// loop: LDA $B000,X (ROM); STA $0400,X (low WRAM); LDA $10; CLC; ADC #1;
//       STA $10; JSR sub; INX; INX; CPX #$0800; BNE loop
//       SEP #$30 (then the stop)
// sub at $80:9100: LDA $0400,X; EOR $B001,X; STA $7E2000,X; RTS
const uint8_t kLoop[] = {0xC2, 0x30, 0xA2, 0x00, 0x00, 0xBD, 0x00, 0xB0, 0x9D, 0x00, 0x04, 0xA5, 0x10, 0x18, 0x69, 0x01,
                         0x00, 0x85, 0x10, 0x20, 0x00, 0x91, 0xE8, 0xE8, 0xE0, 0x00, 0x08, 0xD0, 0xE8, 0xE2, 0x30};
const uint8_t kSub[] = {0xBD, 0x00, 0x04, 0x5D, 0x01, 0xB0, 0x9F, 0x00, 0x20, 0x7E, 0x60};

std::vector<uint8_t> g_rom;

const DispatchEntry kTable[] = {
    {0x008604, {CODE_808604_M0X0, nullptr, nullptr, nullptr}, 0, {"CODE_808604_M0X0", nullptr, nullptr, nullptr}},
    {0x00A000, {CODE_80A000_M0X0, nullptr, nullptr, nullptr}, 0, {"CODE_80A000_M0X0", nullptr, nullptr, nullptr}},
};

void machine_up(bool bounce) {
  static int state = -1;
  if (state == (int)bounce) return;
  state = bounce;
  plat_setenv("ORVIK_LLE_BOUNCE", bounce ? "1" : "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  if (g_rom.empty()) {
    CartBuilder cart(CartBuilder::kLoRom, 0x200000);
    cart.put(0x809000, kLoop, sizeof kLoop);
    cart.put(0x809100, kSub, sizeof kSub);
    std::vector<uint8_t> table(0x1000);
    for (size_t i = 0; i < table.size(); i++) table[i] = (uint8_t)(i * 37 + 11);
    cart.put(0x80B000, table.data(), table.size());
    cart.put(0x808604, kPadUpdate, sizeof kPadUpdate);
    cart.put(0x80A000, {0x6B});                          // RTL
    cart.put(0x809800, {0x22, 0x04, 0x86, 0x80, 0xEA});  // JSL $80:8604
    cart.put(0x809900, {0x22, 0x00, 0xA0, 0x80, 0xEA});  // JSL $80:A000
    cart.put(0x809A00, {0xEA, 0xEA, 0xEA, 0xEA, 0xEA});  // NOP ...
    // REP #$30; LDA #$0FFF; LDX #$B000; LDY #$3000; MVN $7E,$80; SEP #$30
    cart.put(0x809B00,
             {0xC2, 0x30, 0xA9, 0xFF, 0x0F, 0xA2, 0x00, 0xB0, 0xA0, 0x00, 0x30, 0x54, 0x7E, 0x80, 0xE2, 0x30});
    g_rom = cart.build();
    SnesInit(g_rom.data(), g_rom.size());
    cpu_state_init(&g_cpu, runtime_wram());
    g_snes->wram = g_cpu.wram;
  }
  dispatch_set_table(bounce ? kTable : nullptr, bounce ? 2 : 0);
}

void preset(CpuState *cpu) { pad_update_preset(cpu, 0x80); }

void BM_FloorLoop(benchmark::State &state) {
  machine_up(false);
  CpuState *cpu = &g_cpu;
  const uint32_t stops[1] = {0x80901F};
  uint64_t n = 0;
  for (auto _ : state) {
    call_state_reset(n++);
    preset(cpu);
    int32_t r = interp_run_at(cpu, 0x809000, cpu->s, stops, 1);
    if (r != 1 || cpu->s != 0x01AF) state.SkipWithError("the loop did not reach its stop");
  }
  state.counters["instructions_per_s"] =
      benchmark::Counter((double)state.iterations() * kLoopInstructions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorLoop);

void BM_FloorBlockMove(benchmark::State &state) {
  machine_up(false);
  CpuState *cpu = &g_cpu;
  const uint32_t stops[1] = {0x809B10};
  uint64_t n = 0;
  for (auto _ : state) {
    call_state_reset(n++);
    preset(cpu);
    int32_t r = interp_run_at(cpu, 0x809B00, cpu->s, stops, 1);
    if (r != 1 || cpu->wram[0x3FFF] != g_rom[0x3FFF]) state.SkipWithError("the move did not complete");
  }
  state.counters["bytes_per_s"] = benchmark::Counter((double)state.iterations() * 4096.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorBlockMove);

// One interpreted JSL at `site` to a routine, run to the instruction after it.
void call_from_floor(benchmark::State &state, bool bounce, uint32_t site) {
  machine_up(bounce);
  CpuState *cpu = &g_cpu;
  const uint32_t stops[1] = {site + 4};
  uint64_t n = 0;
  for (auto _ : state) {
    call_state_reset(n++);
    preset(cpu);
    cpu->db = 0x81;
    int32_t r = interp_run_at(cpu, site, cpu->s, stops, 1);
    if (r != 1 || cpu->s != 0x01AF) state.SkipWithError("the call did not return to its caller");
  }
  state.counters["calls_per_s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

// A run of one NOP: what every call above pays besides its call.
void BM_FloorOneStep(benchmark::State &state) {
  machine_up(true);
  CpuState *cpu = &g_cpu;
  const uint32_t stops[1] = {0x809A01};
  uint64_t n = 0;
  for (auto _ : state) {
    call_state_reset(n++);
    preset(cpu);
    int32_t r = interp_run_at(cpu, 0x809A00, cpu->s, stops, 1);
    if (r != 1) state.SkipWithError("the run did not reach its stop");
  }
}
BENCHMARK(BM_FloorOneStep);

void BM_Bounce_Native(benchmark::State &state) { call_from_floor(state, true, 0x809900); }
void BM_Bounce_Interpreted(benchmark::State &state) { call_from_floor(state, false, 0x809900); }
void BM_PadUpdate_FromFloor_Native(benchmark::State &state) { call_from_floor(state, true, 0x809800); }
void BM_PadUpdate_FromFloor_Interpreted(benchmark::State &state) { call_from_floor(state, false, 0x809800); }
BENCHMARK(BM_Bounce_Native);
BENCHMARK(BM_Bounce_Interpreted);
BENCHMARK(BM_PadUpdate_FromFloor_Native);
BENCHMARK(BM_PadUpdate_FromFloor_Interpreted);

}  // namespace
