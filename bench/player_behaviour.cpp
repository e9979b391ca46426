// The outfield players' run headings of one play frame: the 20 outfield
// pages in turn, each the call the player update makes (JSR $84:BC2D: the
// target position with its hook sites, the opponent-ahead test, the
// heading and its corrections), from a loop of cartridge code that runs in
// the interpreter as the player updates do. Native: the interpreter
// bounces into the native routines; interpreted: it runs their bytes. The
// routines of packages without a reading here are the stand-ins of the
// behaviour tests (tests/recomp_player_behaviour/behaviour_world.h). The
// "x_per_call" counters of the two give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/call_loops.h"
#include "platform/platform.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "tests/recomp_player_behaviour/behaviour_world.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/program_readings.h"

namespace {

constexpr uint32_t kLoop = 0x84F500;  // the frame's loop over the pages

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
  behaviour_world::put_tables(put);
  behaviour_world::put_stand_ins(put, covered);
  // REP #$30, then for each page LDA #page; TCD; JSR $BC2D; then RTL.
  std::vector<uint8_t> loop = {0xC2, 0x30};
  for (uint16_t p : outfield_pages()) {
    loop.insert(loop.end(), {0xA9, (uint8_t)p, (uint8_t)(p >> 8), 0x5B, 0x20, 0x2D, 0xBC});
  }
  loop.push_back(0x6B);
  put(kLoop, loop);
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
  cpu->flag_e = 0;
  cpu->flag_m = 0;
  cpu->flag_x = 0;
  cpu->flag_d = 0;
  cpu->d = 0;
  cpu->db = 0x81;
  cpu->pb = 0x80;
  cpu->s = 0x01AF;
  cpu_pack_flags(cpu);
}

void natives_installed(bool on) {
  static std::vector<DispatchEntry> own = [] {
    std::vector<DispatchEntry> v;
    uint32_t count = 0;
    const DispatchEntry *table = recomp_game_table(&count);
    for (uint32_t k = 0; k < count; k++)
      if (program_readings().covered(table[k].address)) v.push_back(table[k]);
    return v;
  }();
  plat_setenv("ORVIK_LLE_BOUNCE", on ? "1" : "0");
  plat_env_reset_cache();
  if (on) dispatch_set_table(own.data(), (uint32_t)own.size());
  else dispatch_set_table(nullptr, 0);
}

// One frame each way before the timing: both must leave the same low work
// RAM, with a target point stored on every page.
bool frames_agree() {
  static int verdict = -1;
  if (verdict >= 0) return verdict == 1;
  natives_installed(false);
  bench_interpret_once(&g_cpu, preset);
  const std::vector<uint8_t> interpreted(g_cpu.wram, g_cpu.wram + 0x2000);
  natives_installed(true);
  bench_interpret_once(&g_cpu, preset);
  bool targets = true;
  for (uint16_t p : outfield_pages())
    targets = targets && (get16(g_cpu.wram, p + 0x50) != 0 || get16(g_cpu.wram, p + 0x52) != 0);
  const bool same = memcmp(g_cpu.wram, interpreted.data(), 0x2000) == 0;
  verdict = targets && same ? 1 : 0;
  return verdict == 1;
}

void BM_RunHeadings_Native(benchmark::State &state) {
  machine_up();
  if (!frames_agree()) state.SkipWithError("the native and the interpreted frame differ, or a page has no target");
  natives_installed(true);
  bench_interpreted_calls(state, &g_cpu, preset, "the frame's loop did not return to its caller");
}
BENCHMARK(BM_RunHeadings_Native);

void BM_RunHeadings_Interpreted(benchmark::State &state) {
  machine_up();
  natives_installed(false);
  bench_interpreted_calls(state, &g_cpu, preset, "the frame's loop did not return to its caller");
}
BENCHMARK(BM_RunHeadings_Interpreted);

}  // namespace
