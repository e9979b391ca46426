// The per-frame scene step $0B:8051 native against the same step
// interpreted, on a frame of a diagonal camera move: the follow target
// lies down and to the right of both dead zones and both accumulators are
// one pixel short of a tile, so the frame commits a vertical and a
// horizontal scroll step and streams a row and a column on both layers.
// The follow-target step is cartridge code and runs in the interpreter in
// both figures (its stand-in: tests/recomp_scene_step/scene_cart.h).
//
// The scroll and strip steps and the streamer are another package's: where
// no reading of this program holds their bytes the cartridge has the
// stand-ins of scene_cart.h (a step committed as requested, a strip that
// only moves its accumulator), and the figure is the step and dispatcher
// alone. With that package's readings listed in bench/scene_step.readings
// (and its native bodies in the build) the same frame streams for real.
// The "x_per_call" counters of the two give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/call_loops.h"
#include "platform/platform.h"
#include "recomp/scene/scene_step.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/recomp_scene_step/scene_cart.h"
#include "tests/recomp_scene_step/scene_state.h"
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
  scene_cart::put(cart, [](uint32_t a) { return program_readings().covered(a); });
  cart.put(0x809000, {0x22, 0x51, 0x80, 0x8B, 0xEA});  // JSL $8B:8051
  bench_machine_boot(cart.build());
  bridges_install();
  // The scene's metatile sets and world maps in bank $7F.
  for (uint32_t at = 0x18000; at < 0x1F000; at++) g_cpu.wram[at] = (uint8_t)(at * 7 + (at >> 8));
}

void preset(CpuState *cpu) {
  scene_state::Scene s;
  s.target_x = (uint16_t)(s.x + 0xA8);  // 8 right of the dead zone
  s.target_y = (uint16_t)(s.y + 0x90);  // 8 below the dead band
  s.vacc = 7;
  s.hacc = 7;
  s.switches = 1;
  s.moved_since_last_frame = true;
  scene_state::put(cpu->wram, s);
  put16(cpu->wram, 0x1C96, 0);  // the running sums
  put16(cpu->wram, 0x1C9A, 0);
  cpu->flag_e = 0;
  cpu->flag_m = 0;
  cpu->flag_x = 0;
  cpu->d = 0;
  cpu->db = 0x81;
  cpu->pb = 0x8B;  // as the JSL $8B:8051 leaves it
  cpu->s = 0x01AF;
  cpu_pack_flags(cpu);
}

void preset_interpreted(CpuState *cpu) {
  preset(cpu);
  cpu->pb = 0x80;  // the JSL at $80:9000 is interpreted too
}

// One frame each way before the timing: both must move the camera on both
// axes and leave the same workspace and low work RAM.
bool frames_agree() {
  static int verdict = -1;
  if (verdict >= 0) return verdict == 1;
  const uint32_t stops[1] = {0x809004};
  preset_interpreted(&g_cpu);
  interp_run_at(&g_cpu, 0x809000, g_cpu.s, stops, 1);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + kWramSize);
  preset(&g_cpu);
  rk_push8(&g_cpu, 0x80);
  rk_push16(&g_cpu, 0x9003);
  g_cpu.entry_kind = 3;
  recomp_depth = 0;
  CODE_8B8051_M0X0(&g_cpu);
  const uint8_t *w = g_cpu.wram;
  const scene_state::Scene s;
  const bool moved = get16(w, 0x1FF98) != s.x && get16(w, 0x1FF9A) != s.y;
  const bool same =
      memcmp(w, interpreted.data(), 0x2000) == 0 && memcmp(w + 0x1FF80, interpreted.data() + 0x1FF80, 0x60) == 0;
  verdict = moved && same ? 1 : 0;
  return verdict == 1;
}

void BM_SceneStep_Native(benchmark::State &state) {
  machine_up();
  if (!frames_agree()) state.SkipWithError("the native and the interpreted frame differ, or the camera stood still");
  bench_native_calls(state, &g_cpu, preset, CODE_8B8051_M0X0, "the native step did not return to its caller");
}
BENCHMARK(BM_SceneStep_Native);

void BM_SceneStep_Interpreted(benchmark::State &state) {
  machine_up();
  bench_interpreted_calls(state, &g_cpu, preset_interpreted, "the interpreted step did not return to its caller");
}
BENCHMARK(BM_SceneStep_Interpreted);

}  // namespace
