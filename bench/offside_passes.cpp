// The offside passes of a play frame native against the same passes
// interpreted: the flag pass $83:D664 examining a forward pass (the line of
// the defender, the halfway line and the ball, the eleven pages of the
// passer's team marked or cleared) and the check $83:D5DB judging a marked
// player 63 beyond the line with the ball far across (the whole judgement,
// no call). The cartridge carries the passes' readings, their tables and
// the stand-ins of their tests (tests/recomp_match_passes_b/passes_cart.h).
// The "x_per_call" counters of each pair give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/call_loops.h"
#include "bench/native_table.h"
#include "platform/platform.h"
#include "recomp/dispatch_table.h"
#include "recomp/match_passes/match_passes_b.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/recomp_match_passes_b/passes_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"

namespace {

using namespace passes_cart;

void machine_up() {
  static bool up = false;
  if (up) return;
  up = true;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  for (const ReadingChunk *k : program_readings().main_chunks()) cart.put(k->at, k->bytes, k->size);
  put_all([&cart](uint32_t at, const std::vector<uint8_t> &b) {
    if (!program_readings().covered(at)) cart.put(at, b.data(), b.size());
  });
  cart.put(0x809000, {0x22, 0x64, 0xD6, 0x83, 0xEA});  // JSL $83:D664 (the check's benchmark rewrites it)
  bench_machine_boot(cart.build());
  bridges_install();
}

// The caller's JSL target in the loaded image.
void call_target(uint32_t target) {
  uint8_t *at = const_cast<uint8_t *>(rom_pointer(0x809001));
  at[0] = (uint8_t)target;
  at[1] = (uint8_t)(target >> 8);
  at[2] = (uint8_t)(target >> 16);
}

void flag_frame(CpuState *cpu) {
  memset(cpu->wram, 0, 0x2000);
  put_flags(cpu->wram, Flags{});
  bench_call_registers(cpu);
}

void check_frame(CpuState *cpu) {
  memset(cpu->wram, 0, 0x2000);
  Offside o;
  o.judged_x = 563;
  o.ball_y = 1000;
  put_offside(cpu->wram, o);
  bench_call_registers(cpu);
}

// One call each way before the timing: both leave the same low work RAM,
// the flag pass with the watch armed and marks set.
bool calls_agree(void (*preset)(CpuState *), RecompFn fn, bool flag_pass) {
  bench_natives_installed(false);
  bench_interpret_once(&g_cpu, preset);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  bench_natives_installed(true);
  bench_native_once(&g_cpu, preset, fn);
  const bool same = memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0;
  const bool ran = flag_pass ? get16(g_cpu.wram, 0x00EA) == 0x0020 : get16(g_cpu.wram, 0x00EA) == 0xFFFF;
  return same && ran;
}

void BM_OffsideFlagPass_Native(benchmark::State &state) {
  machine_up();
  call_target(0x83D664);
  if (!calls_agree(flag_frame, CODE_83D664_M0X0, true)) state.SkipWithError("the native and the interpreted pass differ");
  bench_natives_installed(true);
  bench_native_calls(state, &g_cpu, flag_frame, CODE_83D664_M0X0, "the native flag pass did not return to its caller");
}
BENCHMARK(BM_OffsideFlagPass_Native);

void BM_OffsideFlagPass_Interpreted(benchmark::State &state) {
  machine_up();
  call_target(0x83D664);
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, flag_frame, "the interpreted flag pass did not return to its caller");
}
BENCHMARK(BM_OffsideFlagPass_Interpreted);

void BM_OffsideCheck_Native(benchmark::State &state) {
  machine_up();
  call_target(0x83D5DB);
  if (!calls_agree(check_frame, CODE_83D5DB_M0X0, false)) state.SkipWithError("the native and the interpreted check differ");
  bench_natives_installed(true);
  bench_native_calls(state, &g_cpu, check_frame, CODE_83D5DB_M0X0, "the native check did not return to its caller");
}
BENCHMARK(BM_OffsideCheck_Native);

void BM_OffsideCheck_Interpreted(benchmark::State &state) {
  machine_up();
  call_target(0x83D5DB);
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, check_frame, "the interpreted check did not return to its caller");
}
BENCHMARK(BM_OffsideCheck_Interpreted);

}  // namespace
