// The coordinate re-basing pass $83:CFBD of a full match frame native
// against the same pass interpreted: the frame's step added to the ball, the
// 22 players, the four secondary objects, the four page-top objects and the
// ten work records, every one of them in use, each judged against its
// window and flagged (the world of tests/recomp_match_passes_a). The
// "x_per_call" counters of the pair give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/call_loops.h"
#include "bench/native_table.h"
#include "recomp/match_passes/match_passes.h"
#include "tests/recomp_match_passes_a/passes_world.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"

namespace {

constexpr uint16_t kStepX = 0x0003, kStepY = 0xFFFE;
constexpr uint32_t kAllPresent = 0x3FFFu;

void machine_up() {
  static bool up = false;
  if (up) return;
  up = true;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  for (const ReadingChunk *k : program_readings().main_chunks()) cart.put(k->at, k->bytes, k->size);
  passes_world::put_tables([&cart](uint32_t at, uint8_t b) {
    if (!program_readings().covered(at)) cart.put(at, &b, 1);
  });
  cart.put(0x809000, {0x22, 0xBD, 0xCF, 0x83, 0xEA});  // JSL $83:CFBD
  bench_machine_boot(cart.build());
  bridges_install();
}

void frame(CpuState *cpu) {
  memset(cpu->wram, 0, 0x2000);
  passes_world::rebase_world(cpu->wram, kStepX, kStepY, kAllPresent);
  bench_call_registers(cpu);
}

// One call each way before the timing: both leave the same low work RAM,
// with the first player moved onto its edge position.
bool calls_agree() {
  bench_natives_installed(false);
  bench_interpret_once(&g_cpu, frame);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  bench_natives_installed(true);
  bench_native_once(&g_cpu, frame, CODE_83CFBD_M0X0);
  const bool same = memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0;
  return same && get16(g_cpu.wram, 0x0508) == passes_world::kEdgeX[0];
}

void BM_RebasePass_Native(benchmark::State &state) {
  machine_up();
  if (!calls_agree()) state.SkipWithError("the native and the interpreted pass differ");
  bench_natives_installed(true);
  bench_native_calls(state, &g_cpu, frame, CODE_83CFBD_M0X0, "the native pass did not return to its caller");
}
BENCHMARK(BM_RebasePass_Native);

void BM_RebasePass_Interpreted(benchmark::State &state) {
  machine_up();
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, frame, "the interpreted pass did not return to its caller");
}
BENCHMARK(BM_RebasePass_Interpreted);

}  // namespace
