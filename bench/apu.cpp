// libs: m_apu rt_core platform
// Cost of the APU (SPC700 + S-DSP) per emulated second, on a sound program
// that keeps all eight voices playing with echo and the FIR on while its
// main loop waits on a timer and retunes a voice, as a music driver does;
// and (BusySoundCpu) on a program that never idles, for the SPC700's own
// instruction loop.
// The "x_realtime" counter is emulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "runtime/apu/apu.h"

namespace {

void load_program(Apu *apu) {
  // Register table: (DSP register, value) pairs, $FF ends it.
  uint8_t table[256];
  int n = 0;
  auto reg = [&](uint8_t r, uint8_t v) {
    table[n++] = r;
    table[n++] = v;
  };
  reg(0x6C, 0x00);  // FLG: out of soft reset, unmuted, echo writes on
  reg(0x5D, 0x08);  // DIR $0800
  for (int v = 0; v < 8; v++) {
    uint8_t b = (uint8_t)(v << 4);
    reg(b | 0, 0x30);
    reg(b | 1, (uint8_t)(0x20 + v));
    reg(b | 2, (uint8_t)(v * 31));
    reg(b | 3, (uint8_t)(0x04 + v));
    reg(b | 4, 0x00);
    reg(b | 5, 0x8F);
    reg(b | 6, 0xE0);
  }
  reg(0x0C, 0x60);
  reg(0x1C, 0x60);
  reg(0x2C, 0x30);
  reg(0x3C, 0x30);
  reg(0x0D, 0x40);
  reg(0x0F, 0x60);
  reg(0x1F, 0x10);
  reg(0x2F, 0x08);
  reg(0x6D, 0x40);  // echo at $4000
  reg(0x7D, 0x04);  // 8 KB of echo
  reg(0x4D, 0xFF);  // echo on for every voice
  reg(0x2D, 0x02);  // voice 1 pitch-modulated by voice 0
  reg(0x5C, 0x00);
  reg(0x4C, 0xFF);  // key on all eight
  table[n++] = 0xFF;
  memcpy(apu->ram + 0x0300, table, (size_t)n);

  const uint8_t code[] = {
      0xCD, 0x00,        // 0200 mov x,#0
      0xF5, 0x00, 0x03,  // 0202 mov a,!$0300+x
      0x68, 0xFF,        // 0205 cmp a,#$FF
      0xF0, 0x0C,        // 0207 beq $0215
      0xC4, 0xF2,        // 0209 mov $F2,a
      0x3D,              // 020B inc x
      0xF5, 0x00, 0x03,  // 020C mov a,!$0300+x
      0xC4, 0xF3,        // 020F mov $F3,a
      0x3D,              // 0211 inc x
      0x2F, 0xEE,        // 0212 bra $0202
      0x00,              // 0214
      0x8F, 0x50, 0xFA,  // 0215 mov $FA,#$50
      0x8F, 0x01, 0xF1,  // 0218 mov $F1,#$01
      0xE4, 0xFD,        // 021B mov a,$FD
      0xF0, 0xFC,        // 021D beq $021B
      0xAB, 0x10,        // 021F inc $10
      0xE4, 0x10,        // 0221 mov a,$10
      0x8F, 0x02, 0xF2,  // 0223 mov $F2,#$02
      0xC4, 0xF3,        // 0226 mov $F3,a
      0x2F, 0xF1,        // 0228 bra $021B
  };
  memcpy(apu->ram + 0x0200, code, sizeof(code));

  // One looping BRR sample of four blocks at $1000, directory entry 0.
  apu->ram[0x0800] = 0x00;
  apu->ram[0x0801] = 0x10;
  apu->ram[0x0802] = 0x00;
  apu->ram[0x0803] = 0x10;
  for (int blk = 0; blk < 4; blk++) {
    uint8_t *p = apu->ram + 0x1000 + 9 * blk;
    p[0] = blk == 3 ? 0xB7 : (uint8_t)(0xB0 | (blk & 1) << 2);
    for (int k = 1; k < 9; k++) p[k] = (uint8_t)((blk * 8 + k) * 0x27);
  }
  apu->boot_rom_visible = 0;
  apu->spc->pc = 0x0200;
}

// A sound program that never idles: it keeps summing a table into another
// (indexed loads and stores, ALU, branches), as a driver does while it works
// through its channels, with the S-DSP running silent beside it.
void load_busy_program(Apu *apu) {
  const uint8_t code[] = {
      0x8F, 0x6C, 0xF2,  // 0200 mov $F2,#$6C
      0x8F, 0x20, 0xF3,  // 0203 mov $F3,#$20   ; FLG: out of soft reset, echo writes off
      0xCD, 0x00,        // 0206 mov x,#0
      0xF5, 0x00, 0x04,  // 0208 mov a,!$0400+x
      0x84, 0x10,        // 020B adc a,$10
      0xD5, 0x00, 0x05,  // 020D mov !$0500+x,a
      0x3D,              // 0210 inc x
      0xD0, 0xF5,        // 0211 bne $0208
      0xAB, 0x10,        // 0213 inc $10
      0x2F, 0xEF,        // 0215 bra $0206
  };
  memcpy(apu->ram + 0x0200, code, sizeof(code));
  for (int i = 0; i < 256; i++) apu->ram[0x0400 + i] = (uint8_t)(i * 7);
  apu->boot_rom_visible = 0;
  apu->spc->pc = 0x0200;
}

void run_seconds(benchmark::State &state, bool batched, void (*load)(Apu *) = load_program) {
  Apu *apu = apu_new();
  apu_reset(apu);
  load(apu);
  const uint64_t kFrame = kApuCyclesPerFrame;
  double frames = 0;
  for (auto _ : state) {
    for (int f = 0; f < 60; f++) {
      if (batched) {
        apu_step_many(apu, kFrame);
      } else {
        for (uint64_t i = 0; i < kFrame; i++) apu_step(apu);
      }
      dsp_consume(apu->dsp, dsp_frames_available(apu->dsp));
    }
    frames += 60;
  }
  state.counters["x_realtime"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(apu->dsp->ring_write);
  apu_free(apu);
}

void BM_ApuEmulatedSecond(benchmark::State &state) { run_seconds(state, true); }
void BM_ApuEmulatedSecondSingleSteps(benchmark::State &state) { run_seconds(state, false); }
void BM_ApuEmulatedSecondBusySoundCpu(benchmark::State &state) { run_seconds(state, true, load_busy_program); }

BENCHMARK(BM_ApuEmulatedSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApuEmulatedSecondSingleSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApuEmulatedSecondBusySoundCpu)->Unit(benchmark::kMillisecond);

}  // namespace
