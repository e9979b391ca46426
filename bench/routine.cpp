// One mid-size kernel routine native against the same routine interpreted:
// the pad update $80:8604 (the wait on the automatic pad read, then the held
// and newly pressed words of four pads in a loop, and their OR in $00F8),
// about seventy 65816 instructions. Its bytes sit on a synthetic cartridge;
// the native run calls CODE_808604_M0X0 as a JSL would, the interpreted run
// starts a JSL to it in the interpreter floor with an empty dispatch table.
// The "x_per_call" counters of the two give the speed-up (the goal is 10x).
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

namespace {

void machine_up() {
  static bool up = false;
  if (up) return;
  up = true;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  cart.put(0x808604, kPadUpdate, sizeof kPadUpdate);
  cart.put(0x809000, {0x22, 0x04, 0x86, 0x80, 0xEA});  // JSL $80:8604
  bench_machine_boot(cart.build());
}

void preset(CpuState *cpu) { pad_update_preset(cpu, 0x81); }

void BM_PadUpdate_Native(benchmark::State &state) {
  machine_up();
  bench_native_calls(state, &g_cpu, preset, CODE_808604_M0X0, "the native routine did not return to its caller");
}
BENCHMARK(BM_PadUpdate_Native);

void BM_PadUpdate_Interpreted(benchmark::State &state) {
  machine_up();
  bench_interpreted_calls(state, &g_cpu, preset, "the interpreted routine did not return to its caller");
}
BENCHMARK(BM_PadUpdate_Interpreted);

}  // namespace
