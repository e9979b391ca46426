// The behaviour of one play frame. The outfield players' run headings: the
// 20 outfield pages in turn, each the call the player update makes (JSR $84:BC2D: the
// target position with its hook sites, the opponent-ahead test, the
// heading and its corrections), from a loop of cartridge code that runs in
// the interpreter as the player updates do. Native: the interpreter
// bounces into the native routines; interpreted: it runs their bytes. The
// routines of packages without a reading here are the stand-ins of the
// behaviour tests (tests/recomp_player_behaviour/behaviour_world.h). The
// "x_per_call" counters of the two give the speed-up. The goalkeepers'
// decisions: both keepers' pages in turn, each the call the keeper update
// makes (JSR $84:DBF4, through a JSR of its own that an action exit cuts
// short), on the keeper tests' world (tests/recomp_keeper/keeper_cart.h).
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
#include "tests/recomp_keeper/keeper_cart.h"
#include "tests/recomp_player_behaviour/behaviour_world.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"

namespace {

constexpr uint32_t kLoop = 0x84F500;        // the frame's loop over the pages
constexpr uint32_t kKeeperLoop = 0x84F5A0;  // the keepers' loop, when kKeeperRun is set
constexpr uint16_t kKeeperCall = 0xF5C0;    // JSR $DBF4; RTS
constexpr uint16_t kKeeperRun = 0x1F60;
constexpr uint16_t kKeepers[2] = {0x0500, 0x1000};

std::vector<uint16_t> outfield_pages() {
  std::vector<uint16_t> v;
  for (uint16_t p = 0x0600; p <= 0x1A00; p += 0x100)
    if (p != 0x1000) v.push_back(p);
  return v;
}

void machine_up() {
  static bool up = false;
  if (up) return;
  up = true;
  CartBuilder cart(CartBuilder::kLoRom, 0x200000);
  for (const ReadingChunk *k : program_readings().main_chunks()) cart.put(k->at, k->bytes, k->size);
  const auto put = [&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); };
  const auto covered = [](uint32_t at) { return program_readings().covered(at); };
  // The keepers' tables first: where both worlds use a table the outfield
  // world's values stand.
  keeper_cart::put_tables(put);
  behaviour_world::put_tables(put);
  behaviour_world::put_stand_ins(put, covered);
  if (!covered(0x98FE0F)) put(0x98FE0F, {0xEE, 0x06, 0x1F, 0xA5, 0x2E, 0xA0, 0x24, 0x69, 0x6B});
  // REP #$30; with kKeeperRun set the keepers' loop; else for each page
  // LDA #page; TCD; JSR $BC2D; then RTL.
  std::vector<uint8_t> loop = {0xC2, 0x30, 0xAD, (uint8_t)kKeeperRun, (uint8_t)(kKeeperRun >> 8), 0xF0, 0x03,
                               0x4C, (uint8_t)kKeeperLoop, (uint8_t)(kKeeperLoop >> 8)};
  for (uint16_t p : outfield_pages()) {
    loop.insert(loop.end(), {0xA9, (uint8_t)p, (uint8_t)(p >> 8), 0x5B, 0x20, 0x2D, 0xBC});
  }
  loop.push_back(0x6B);
  put(kLoop, loop);
  // Appended byte by byte (bytes.h): GCC 12 at -O3 takes the RTL pushed
  // after lists inserted whole for a write past the vector's end
  // (-Wstringop-overflow), which would fail a Release build that treats
  // warnings as errors.
  std::vector<uint8_t> keepers;
  for (uint16_t p : kKeepers)
    append(keepers, {0xA9, (uint8_t)p, (uint8_t)(p >> 8), 0x5B, 0x20, (uint8_t)kKeeperCall,
                     (uint8_t)(kKeeperCall >> 8)});
  keepers.push_back(0x6B);
  put(kKeeperLoop, keepers);
  put(0x840000u | kKeeperCall, {0x20, 0xF4, 0xDB, 0x60});
  std::vector<uint8_t> call;
  append_jsl(call, kLoop);
  call.push_back(0xEA);
  put(0x809000, call);
  bench_machine_boot(cart.build());
  bridges_install();
}

// A play frame: the world's player (the page's fields below +$A0; above
// them lie the team records and the pitch words) copied to every outfield
// page, team 2's
// pages on the other side playing towards x = 0, spread along the pitch
// and across it.
void preset(CpuState *cpu) {
  uint8_t *w = cpu->wram;
  memset(w, 0, 0x2000);
  behaviour_world::World world;
  world.ahead_on = 1;
  behaviour_world::put(w, world);
  int k = 0;
  for (uint16_t p : outfield_pages()) {
    if (p != behaviour_world::kPage) memcpy(w + p, w + behaviour_world::kPage, 0xA0);
    const bool team2 = p > 0x1000;
    put16(w, p + 0x9A, team2 ? behaviour_world::kTeam2 : behaviour_world::kTeam1);
    put16(w, p + 0x88, team2 ? behaviour_world::kTeam1 : behaviour_world::kTeam2);
    put16(w, p + 0x6E, team2 ? 1 : 0);
    put16(w, p + 0x2A, (uint16_t)(0x0100 + 0x00C0 * k));
    put16(w, p + 0x2C, (uint16_t)(0x0080 + 0x0070 * (k % 10)));
    put16(w, p + 0x68, (uint16_t)(1 + k % 10));
    k++;
  }
  bench_call_registers(cpu);
}

// One frame each way before the timing: both must leave the same low work
// RAM, with a target point stored on every page.
bool frames_agree() {
  static int verdict = -1;
  if (verdict >= 0) return verdict == 1;
  bench_natives_installed(false);
  bench_interpret_once(&g_cpu, preset);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  bench_natives_installed(true);
  bench_interpret_once(&g_cpu, preset);
  bool targets = true;
  for (uint16_t p : outfield_pages())
    targets = targets && (get16(g_cpu.wram, p + 0x50) != 0 || get16(g_cpu.wram, p + 0x52) != 0);
  const bool same = memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0;
  verdict = targets && same ? 1 : 0;
  return verdict == 1;
}

// The keepers' play frame: team 1's keeper on its line near x = 0, the
// ball coming at it; team 2's keeper (the tests' other object) its mirror
// at the far goal, playing towards x = 0; the carrier a team-1 player.
void keeper_preset(CpuState *cpu) {
  uint8_t *w = cpu->wram;
  memset(w, 0, 0x2000);
  keeper_cart::Keeper k;
  k.carrier = 0x0600;
  keeper_cart::keeper_world(w, k);
  const uint16_t one = kKeepers[0], two = kKeepers[1];
  memcpy(w + two, w + one, 0xA0);
  put16(w, two + 0x2A, (uint16_t)(0x0800 - k.view_x));
  put16(w, two + 0x6E, (uint16_t)(k.flags | 1));
  put16(w, two + 0x88, keeper_cart::kTeam1);
  put16(w, two + 0x9A, keeper_cart::kTeam2);
  for (uint16_t f : {0xC6, 0xD6, 0xE2, 0xF8}) put16(w, keeper_cart::kTeam2 + f, get16(w, keeper_cart::kTeam1 + f));
  put16(w, kKeeperRun, 1);
  bench_call_registers(cpu);
}

// Both ways must leave the same low work RAM.
bool keepers_agree() {
  static int verdict = -1;
  if (verdict >= 0) return verdict == 1;
  bench_natives_installed(false);
  bench_interpret_once(&g_cpu, keeper_preset);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  bench_natives_installed(true);
  bench_interpret_once(&g_cpu, keeper_preset);
  verdict = memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0 ? 1 : 0;
  return verdict == 1;
}

void BM_KeeperDecisions_Native(benchmark::State &state) {
  machine_up();
  if (!keepers_agree()) state.SkipWithError("the native and the interpreted keepers' frame differ");
  bench_natives_installed(true);
  bench_interpreted_calls(state, &g_cpu, keeper_preset, "the keepers' loop did not return to its caller");
}
BENCHMARK(BM_KeeperDecisions_Native);

void BM_KeeperDecisions_Interpreted(benchmark::State &state) {
  machine_up();
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, keeper_preset, "the keepers' loop did not return to its caller");
}
BENCHMARK(BM_KeeperDecisions_Interpreted);

void BM_RunHeadings_Native(benchmark::State &state) {
  machine_up();
  if (!frames_agree()) state.SkipWithError("the native and the interpreted frame differ, or a page has no target");
  bench_natives_installed(true);
  bench_interpreted_calls(state, &g_cpu, preset, "the frame's loop did not return to its caller");
}
BENCHMARK(BM_RunHeadings_Native);

void BM_RunHeadings_Interpreted(benchmark::State &state) {
  machine_up();
  bench_natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, preset, "the frame's loop did not return to its caller");
}
BENCHMARK(BM_RunHeadings_Interpreted);

}  // namespace
