// The animation steps of one play frame: the 22 players' pages and four
// pages standing for the secondary objects, each the timed step the object
// code makes (JSR $84:E5D1), from a loop of cartridge code that runs in the
// interpreter as the object driver's callers do. Every page advances a
// frame, so every page asks to stream its tiles; the budget lets three
// through and the rest are deferred, as in a busy frame. Native: the
// interpreter bounces into the native routine; interpreted: it runs its
// bytes. The "x_per_call" counters of the two give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/call_loops.h"
#include "bench/native_table.h"
#include "platform/platform.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"

namespace {

constexpr uint32_t kLoop = 0x84F500;  // the frame's loop over the pages
constexpr uint16_t kQueue = 0x3200;   // the VRAM queue, above the compared work RAM

std::vector<uint16_t> pages() {
  std::vector<uint16_t> v;
  for (uint16_t p = 0x0500; p <= 0x1E00; p += 0x100) v.push_back(p);
  return v;
}

bool machine_up() {
  static int up = -1;
  if (up >= 0) return up == 1;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  for (const ReadingChunk *k : program_readings().main_chunks()) cart.put(k->at, k->bytes, k->size);
  const anim_cart::PutFn put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  anim_cart::put(put);
  anim_cart::put_own(put);
  // REP #$30, then for each page LDA #page; TCD; JSR $E5D1; then D := 0; RTL.
  std::vector<uint8_t> loop = {0xC2, 0x30};
  for (uint16_t p : pages()) loop.insert(loop.end(), {0xA9, (uint8_t)p, (uint8_t)(p >> 8), 0x5B, 0x20, 0xD1, 0xE5});
  loop.insert(loop.end(), {0xA9, 0x00, 0x00, 0x5B, 0x6B});
  put(kLoop, loop);
  std::vector<uint8_t> call;
  append_jsl(call, kLoop);
  call.push_back(0xEA);
  put(0x809000, call);
  bench_machine_boot(cart.build());
  bridges_install();
  up = program_readings().covered(kLoop) || program_readings().covered(kLoop + (uint32_t)loop.size() - 1) ? 0 : 1;
  return up == 1;
}

// Every page a timed animation one tick from its next frame, facings,
// slots and teams spread; the budget of three frames not yet used.
void preset(CpuState *cpu) {
  uint8_t *w = cpu->wram;
  memset(w, 0, 0x2000);
  int k = 0;
  for (uint16_t p : pages()) {
    uint8_t *g = w + p;
    put16(g, 0x00, 0x1111);
    put16(g, 0x02, (uint16_t)(0x0010 + 0x20 * k));
    put16(g, 0x04, 0x3200);
    put16(g, 0x16, 0x0001);
    put16(g, 0x18, 0x8000 | anim_cart::kTimeLoop);
    put16(g, 0x1A, (uint16_t)(k % 2));
    put16(g, 0x1C, anim_cart::kRecord);
    put16(g, 0x2E, (uint16_t)(k % 8));
    put16(g, 0x30, 0x0002);
    g[0x56] = 1;
    g[0x57] = (uint8_t)(2 * (k % 10));
    put16(g, 0x5A, 0x0033);
    k++;
  }
  put16(w, 0x11E0, 0);
  put16(w, 0x11E2, 3);
  put16(w, 0x0048, kQueue);
  bench_call_registers(cpu);
}

// One frame each way before the timing: both must leave the same low work
// RAM, with the budget used up and some frames deferred.
bool frames_agree() {
  static int verdict = -1;
  if (verdict >= 0) return verdict == 1;
  bench_natives_installed(false);
  bench_interpret_once(&g_cpu, preset);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  bench_natives_installed(true);
  bench_interpret_once(&g_cpu, preset);
  int deferred = 0;
  for (uint16_t p : pages()) deferred += get16(g_cpu.wram, p + 0x20) != 0;
  const bool busy = get16(g_cpu.wram, 0x11E0) >= 3 && deferred > 0;
  verdict = busy && memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0 ? 1 : 0;
  return verdict == 1;
}

void BM_AnimationSteps_Native(benchmark::State &state) {
  if (!machine_up()) state.SkipWithError("the frame's loop lies inside a reading");
  if (!frames_agree()) state.SkipWithError("the native and the interpreted frame differ, or the budget was not reached");
  bench_natives_installed(true);
  bench_interpreted_calls(state, &g_cpu, preset, "the frame's loop did not return to its caller");
}
BENCHMARK(BM_AnimationSteps_Native);

void BM_AnimationSteps_Interpreted(benchmark::State &state) {
  if (!machine_up()) state.SkipWithError("the frame's loop lies inside a reading");
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, preset, "the frame's loop did not return to its caller");
}
BENCHMARK(BM_AnimationSteps_Interpreted);

}  // namespace
