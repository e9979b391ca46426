// The match object driver $84:8000 native against the same driver
// interpreted, on a play frame of an ordinary match: two control slots (a
// pad and the computer), the 22 players in the frame's order, the four
// secondary objects (object $04A0 counting down a wait, the touchline
// object walking along its line, both player-change objects walking off
// while a commentary event waits) and the player-change step (its sequence
// idle: both slot words negative). The routines of packages without a
// reading here are the stand-ins of the driver's tests
// (tests/recomp_object_driver/driver_cart.h: the player and keeper steps,
// the computer slot's step) and of the touchline object's
// (tests/recomp_object_05a0/touch_cart.h: the streaming
// entries). The "x_per_call" counters of the two give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/call_loops.h"
#include "bench/native_table.h"
#include "platform/platform.h"
#include "recomp/dispatch_table.h"
#include "recomp/match_objects/match_objects.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/recomp_object_05a0/touch_cart.h"
#include "tests/recomp_object_05a0/touch_world.h"
#include "tests/recomp_object_driver/driver_cart.h"
#include "tests/recomp_object_driver/driver_world.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"

namespace {

void machine_up() {
  static bool up = false;
  if (up) return;
  up = true;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  for (const ReadingChunk *k : program_readings().main_chunks()) cart.put(k->at, k->bytes, k->size);
  const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  const auto covered = [](uint32_t at) { return program_readings().covered(at); };
  // The touchline object's stand-ins and tables first: the driver's tables
  // (its facing bits among them) have the last word where both write.
  touch_cart::put(put, covered);
  driver_cart::put(put, covered);
  cart.put(0x809000, {0x22, 0x00, 0x80, 0x84, 0xEA});  // JSL $84:8000
  bench_machine_boot(cart.build());
  bridges_install();
}

// Frame 4 of play: team 1's order upwards, the slots, the pair refresh of
// inactive pages; the touchline object walking (state 3, in view, an
// ordinary frame: it moves and steps its animation); both change objects
// walking on while the commentary event waits.
void preset(CpuState *cpu) {
  uint8_t *w = cpu->wram;
  memset(w, 0, 0x2000);
  driver_world::World wd;
  wd.obj06 = wd.obj07 = 1;
  wd.commentary = 0x0042;
  driver_world::put(w, wd);
  for (uint16_t o : {0x06A0, 0x07A0}) {
    put16(w, o + 0x1E, 0);
    put16(w, o + 0x30, 1);
  }
  touch_world::Touch t;
  t.state = 3;
  t.frame = wd.frame;
  touch_world::put(w, t);
  put16(w, 0x1F14, 0);  // the player step's list starts empty
  bench_call_registers(cpu);
}

// The native run as the game runs: the interpreted stand-ins bounce into
// the native variants of the routines this program has readings for. The
// interpreted run has none.
// One frame each way before the timing: both must run all 22 players and
// move the touchline object, and leave the same low work RAM.
bool frames_agree() {
  static int verdict = -1;
  if (verdict >= 0) return verdict == 1;
  bench_natives_installed(false);
  bench_interpret_once(&g_cpu, preset);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  bench_natives_installed(true);
  bench_native_once(&g_cpu, preset, CODE_848000_M0X0);
  const int players = get16(g_cpu.wram, driver_cart::kOrderCount) / 2 + get16(g_cpu.wram, driver_cart::kMarkKeeper);
  const bool moved = get16(g_cpu.wram, touch_world::kObj + 0x08) != touch_world::Touch{}.x;
  const bool same = memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0;
  verdict = players == 22 && moved && same ? 1 : 0;
  return verdict == 1;
}

void BM_ObjectDriver_Native(benchmark::State &state) {
  machine_up();
  if (!frames_agree()) state.SkipWithError("the native and the interpreted frame differ, or a player or object did not run");
  bench_natives_installed(true);
  bench_native_calls(state, &g_cpu, preset, CODE_848000_M0X0, "the native driver did not return to its caller");
}
BENCHMARK(BM_ObjectDriver_Native);

void BM_ObjectDriver_Interpreted(benchmark::State &state) {
  machine_up();
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, preset, "the interpreted driver did not return to its caller");
}
BENCHMARK(BM_ObjectDriver_Interpreted);

}  // namespace
