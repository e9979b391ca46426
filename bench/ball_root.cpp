// The per-play-frame ball root $83:8737 native against the same root
// interpreted, on a frame of a bouncing ball at the near goal: the ball
// falls onto the ground in the goal mouth a few units into the pitch and
// bounces (the height step, the contact damping, the bounce damping of its
// ground velocity and the bounce sound), moves, and is tested against the
// goal frame. The cartridge carries the readings of the ball root's test
// program and of its neighbours (bench/ball_root.readings: native callees
// are linked directly, so every one the frame reaches needs its bytes), and
// the tables and stand-ins of the ball root's tests
// (tests/recomp_ball_root/ball_root_cart.h, tests/recomp_ball_height/
// height_cart.h, tests/recomp_ball_cycle/damping_cart.h,
// tests/recomp_ball_control/control_cart.h). The "x_per_call" counters of
// the two give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/call_loops.h"
#include "bench/native_table.h"
#include "platform/platform.h"
#include "recomp/ball_update/ball_root.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/recomp_ball_control/control_cart.h"
#include "tests/recomp_ball_cycle/damping_cart.h"
#include "tests/recomp_ball_height/height_cart.h"
#include "tests/recomp_ball_root/ball_root_cart.h"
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
  ball_root_cart::put(cart);
  height_cart::put(put, covered);
  damping_cart::put_velocity_routines(put, covered);
  control_cart::put(put, covered);
  // The ball-state dispatcher: X := $0400, gravity, the height step, RTL.
  if (!covered(0x8390E6))
    put(0x8390E6, {0xA2, 0x00, 0x04, 0x18, 0xB5, 0x34, 0x75, 0x58, 0x95, 0x34, 0xB5, 0x36, 0x69, 0x00, 0x00, 0x95,
                   0x36, 0x20, 0x2A, 0x88, 0x6B});
  cart.put(0x809000, {0x22, 0x37, 0x87, 0x83, 0xEA});  // JSL $83:8737
  bench_machine_boot(cart.build());
  bridges_install();
}

// The ball one unit above the ground, falling at 2.5 a frame, in the near
// goal's mouth three units into the pitch, rolling towards the line; the
// pitch, its goal frame and scales; play running, no restart player.
void preset(CpuState *cpu) {
  uint8_t *w = cpu->wram;
  memset(w, 0, 0x2000);
  put16(w, 0x0450, 1);       // the running handler
  put16(w, 0x0430, 0);       // ball state 0
  put16(w, 0x0408, 0x0060);  // x, y: pitch x = x + $98 - (y + $9A) = 3
  put16(w, 0x040C, 0x00A0);
  put16(w, 0x0410, 0xFFFF);  // height -1
  put16(w, 0x0434, 0x8000);  // falling at 2.5
  put16(w, 0x0436, 0x0002);
  put16(w, 0x0458, 0x2000);  // gravity
  put16(w, 0x0422, 0x8000);  // ground velocity (-0.5, 0.25)
  put16(w, 0x0424, 0xFFFF);
  put16(w, 0x0426, 0x4000);
  put16(w, 0x0098, 0x013D);
  put16(w, 0x009A, 0x00FA);
  put16(w, 0x12A2, 0x0600);
  put16(w, 0x12A4, 0x0300);
  put16(w, 0x12A6, 0x0010);
  put16(w, 0x12A8, 0x0020);
  put16(w, 0x12D8, 0x0180);
  put16(w, 0x1C80, 0x0120);  // the goal frame across the pitch
  put16(w, 0x1C82, 0x0140);
  put16(w, 0x1C84, 0x01C0);
  put16(w, 0x1C86, 0x01E0);
  put16(w, 0x1C88, 0x0180);
  put16(w, 0x1C8A, 0x0640);
  put16(w, 0x1C8C, 0x0620);
  put16(w, 0x1BDA, 0xFFFF);
  bench_call_registers(cpu);
}

// The native run as the game runs: the interpreted stand-ins bounce into
// the native variants of the routines this program has readings for (the
// dispatcher's stand-in into the height step). The interpreted run has
// none.
// One frame each way before the timing: both must bounce the ball (its
// vertical velocity turned upward) and leave the same low work RAM.
bool frames_agree() {
  static int verdict = -1;
  if (verdict >= 0) return verdict == 1;
  bench_natives_installed(false);
  bench_interpret_once(&g_cpu, preset);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  bench_natives_installed(true);
  bench_native_once(&g_cpu, preset, CODE_838737_M0X0);
  const bool bounced = (int16_t)get16(g_cpu.wram, 0x0436) < 0 && get16(g_cpu.wram, 0x0466) == 1;
  const bool same = memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0;
  verdict = bounced && same ? 1 : 0;
  return verdict == 1;
}

void BM_BallRoot_Native(benchmark::State &state) {
  machine_up();
  if (!frames_agree()) state.SkipWithError("the native and the interpreted frame differ, or the ball did not bounce");
  bench_natives_installed(true);
  bench_native_calls(state, &g_cpu, preset, CODE_838737_M0X0, "the native root did not return to its caller");
}
BENCHMARK(BM_BallRoot_Native);

void BM_BallRoot_Interpreted(benchmark::State &state) {
  machine_up();
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, preset, "the interpreted root did not return to its caller");
}
BENCHMARK(BM_BallRoot_Interpreted);

}  // namespace
