// The sprite builder native against the same routine interpreted, on a
// frame of the screen layout with every walked object drawn: the 48
// display-list records (the list set-up $80:9A9E runs first) and the ten
// sprite slots, 58 objects of two pieces each from bank-$88 and bank-$7E
// metasprites, both mirrored and unmirrored (116 entries, the rest parked).
// The reading's bytes sit on a synthetic cartridge; the native run calls
// CODE_80957B_M0X0 as the vertical-blank routine's JSL would, the
// interpreted run starts that JSL in the interpreter floor with an empty
// dispatch table. The "x_per_call" counters of the two give the speed-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "recomp/sprites/sprites.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/kit.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"
#include "bench/call_loops.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/readings.h"

namespace {

void machine_up() {
  static bool up = false;
  if (up) return;
  up = true;
  CartBuilder cart(CartBuilder::kLoRom, 0x480000);
  uint32_t files = 0;
  const ReadingFile *const *table = readings_table(&files);
  for (uint32_t f = 0; f < files; f++)
    for (uint32_t c = 0; c < table[f]->chunk_count; c++) {
      const ReadingChunk &k = table[f]->chunks[c];
      if (k.m == 255) cart.put(k.at, k.bytes, k.size);
    }
  // Two pieces: small at (-4, 0), large mirrored by its own flip at (4, -8).
  cart.put(0x888000, {2, 0x00, 0xFC, 0x10, 0x22, 0xF8, 0x04, 0x11, 0x50});
  cart.put(0x809000, {0x22, 0x7B, 0x95, 0x80, 0xEA});  // JSL $80:957B
  bench_machine_boot(cart.build());
}

void object(uint8_t *w, uint16_t at, int n) {
  put16(w, at, n % 3 ? 0x8000 : 0x3000);
  put16(w, at + 2, (uint16_t)(0x0200 | (n & 7) << 9 | n));
  w[at + 4] = (uint8_t)(n & 1 ? 0x40 : 0x00);
  w[at + 5] = (uint8_t)(n & 2 ? 0xA0 : 0x00);
  put16(w, at + 8, (uint16_t)(16 + n * 4));
  put16(w, at + 0xC, (uint16_t)(20 + n * 3));
  put16(w, at + 0x10, 0);
  put16(w, at + 0x12, (uint16_t)(n * 37 & 0xFF));
}

void preset(CpuState *cpu) {
  uint8_t *w = cpu->wram;
  memset(w + 0x0400, 0, 0x1D40 - 0x0400);
  put16(w, 0x50, 0);  // screen layout
  put16(w, 0x54, 1);  // sorted
  w[0x7C] = 0x20;
  int n = 0;
  for (uint16_t r = 0x0400; r < 0x0C00; r += 0x40) object(w, r, n++);
  for (uint16_t r = 0x0C00; r < 0x1200; r += 0x100) object(w, r, n++);
  for (uint16_t r = 0x1A00; r <= 0x1C40; r += 0x40) object(w, r, n++);
  for (uint16_t r = 0x1200; r < 0x1340; r += 0x20) object(w, r, n++);
  // The bank-$7E metasprite at $3000: the same two pieces.
  w[0x3000] = 2;
  w[0x3001] = 0x00;
  w[0x3003] = 0x80;
  put16(w, 0x5000, 0xFFFC);
  put16(w, 0x5002, 0x0004);
  put16(w, 0x7000, 0x0000);
  put16(w, 0x7002, 0xFFF8);
  w[0x9000] = 0x10;
  w[0x9001] = 0x22;
  w[0x9002] = 0x11;
  w[0x9003] = 0x50;
  cpu->flag_e = 0;
  cpu->flag_m = 0;
  cpu->flag_x = 0;
  cpu->d = 0;
  cpu->db = 0x81;
  cpu->pb = 0x80;
  cpu->s = 0x01AF;
  cpu_pack_flags(cpu);
}

void BM_SpriteBuilder_Native(benchmark::State &state) {
  machine_up();
  bench_native_calls(state, &g_cpu, preset, CODE_80957B_M0X0, "the native builder did not return to its caller");
}
BENCHMARK(BM_SpriteBuilder_Native);

void BM_SpriteBuilder_Interpreted(benchmark::State &state) {
  machine_up();
  bench_interpreted_calls(state, &g_cpu, preset, "the interpreted builder did not return to its caller");
}
BENCHMARK(BM_SpriteBuilder_Interpreted);

}  // namespace
