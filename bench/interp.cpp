// libs: rt_interp platform
// Instructions per second of interp_step on a mixed 65816 loop (loads,
// stores, ALU, read-modify-write, branches, JSR/RTS) over a flat bus.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/interp/interp.h"

namespace {

std::vector<uint8_t> g_mem(1u << 24);

uint8_t bench_read8(void *ud, uint32_t addr) { return static_cast<uint8_t *>(ud)[addr & 0xFFFFFF]; }
void bench_write8(void *ud, uint32_t addr, uint8_t v) { static_cast<uint8_t *>(ud)[addr & 0xFFFFFF] = v; }
bool bench_read16(void *ud, uint32_t lo, uint32_t hi, uint16_t *out) {
  const uint8_t *m = static_cast<uint8_t *>(ud);
  *out = (uint16_t)(m[lo & 0xFFFFFF] | (m[hi & 0xFFFFFF] << 8));
  return true;
}
bool bench_write16(void *ud, uint32_t lo, uint32_t hi, uint16_t v, uint8_t) {
  uint8_t *m = static_cast<uint8_t *>(ud);
  m[lo & 0xFFFFFF] = (uint8_t)v;
  m[hi & 0xFFFFFF] = (uint8_t)(v >> 8);
  return true;
}

// The loop, at $00:8000. `wide` selects 16-bit (REP #$30) or 8-bit
// (SEP #$30) registers; the immediates are sized to match.
void load_program(bool wide) {
  std::memset(g_mem.data(), 0, g_mem.size());
  std::vector<uint8_t> p;
  auto imm = [&](uint8_t op, uint16_t v) {
    p.push_back(op);
    p.push_back((uint8_t)v);
    if (wide) p.push_back((uint8_t)(v >> 8));
  };
  p.insert(p.end(), {0x18, 0xFB});                           // CLC; XCE: native mode
  p.insert(p.end(), {(uint8_t)(wide ? 0xC2 : 0xE2), 0x30});  // REP/SEP #$30
  imm(0xA2, 0x0000);                                         // LDX #0
  imm(0xA0, 0x0002);                                         // LDY #2
  const uint16_t loop = (uint16_t)(0x8000 + p.size());
  p.insert(p.end(), {0xBD, 0x00, 0x10});  // LDA $1000,X
  p.push_back(0x18);                      // CLC
  imm(0x69, 0x0003);                      // ADC #3
  p.insert(p.end(), {0x9D, 0x00, 0x20});  // STA $2000,X
  imm(0x29, 0x00FF);                      // AND #$FF
  p.insert(p.end(), {0x45, 0x10});        // EOR $10
  p.insert(p.end(), {0x85, 0x12});        // STA $12
  const size_t jsr_at = p.size();
  p.insert(p.end(), {0x20, 0x00, 0x00});  // JSR sub (patched below)
  p.push_back(0xE8);                      // INX
  p.push_back(0xE8);                      // INX
  imm(0xE0, 0x0040);                      // CPX #$40
  {
    size_t after = p.size() + 2;
    p.insert(p.end(), {0xD0, (uint8_t)(int8_t)(loop - (0x8000 + after))});  // BNE loop
  }
  imm(0xA2, 0x0000);  // LDX #0
  {
    size_t after = p.size() + 2;
    p.insert(p.end(), {0x80, (uint8_t)(int8_t)(loop - (0x8000 + after))});  // BRA loop
  }
  const uint16_t sub = (uint16_t)(0x8000 + p.size());
  p.insert(p.end(), {0xA5, 0x12});  // LDA $12
  p.push_back(0x0A);                // ASL A
  p.insert(p.end(), {0x11, 0x14});  // ORA ($14),Y
  p.insert(p.end(), {0xE6, 0x16});  // INC $16
  p.push_back(0x60);                // RTS
  p[jsr_at + 1] = (uint8_t)sub;
  p[jsr_at + 2] = (uint8_t)(sub >> 8);
  std::memcpy(&g_mem[0x8000], p.data(), p.size());
  g_mem[0xFFFC] = 0x00;
  g_mem[0xFFFD] = 0x80;
  g_mem[0x14] = 0x00;  // ($14) -> $3000
  g_mem[0x15] = 0x30;
}

void run(benchmark::State &state, bool wide, bool words) {
  load_program(wide);
  InterpCpu *cpu = interp_cpu_new(g_mem.data(), bench_read8, bench_write8);
  if (words) {
    cpu->read16 = bench_read16;
    cpu->write16 = bench_write16;
  }
  interp_cpu_reset(cpu);
  const int kBatch = 1000;
  int64_t steps = 0;
  uint64_t cycles = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; i++) cycles += (uint64_t)interp_step(cpu);
    steps += kBatch;
  }
  benchmark::DoNotOptimize(cycles);
  state.SetItemsProcessed(steps);
  state.counters["cycles_per_insn"] = steps ? (double)cycles / (double)steps : 0.0;
  interp_cpu_free(cpu);
}

void BM_InterpMixed16(benchmark::State &state) { run(state, true, false); }
void BM_InterpMixed8(benchmark::State &state) { run(state, false, false); }
void BM_InterpMixed16WordBus(benchmark::State &state) { run(state, true, true); }

}  // namespace

BENCHMARK(BM_InterpMixed16);
BENCHMARK(BM_InterpMixed8);
BENCHMARK(BM_InterpMixed16WordBus);
