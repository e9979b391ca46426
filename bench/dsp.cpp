// libs: m_apu rt_core platform
// Cost of one S-DSP output sample, the sound CPU left out: all eight voices
// playing a looping BRR sample with ADSR envelopes, pitch modulation, echo
// writes and the FIR on (Busy); one voice playing beside seven released
// ones with the echo unit idle, as a menu's music often leaves the chip
// (OneVoice); and every voice released (Silent). The InRuns variants make
// the same samples in runs of 32, as the APU does while the sound CPU idles
// (dsp_generate_samples).
// The "samples" counter is samples per wall-clock second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "runtime/apu/dsp.h"
#include "runtime/apu/dsp_runs.h"

namespace {

enum Scene { kBusy, kOneVoice, kSilent };

struct Chip {
  std::vector<uint8_t> ram = std::vector<uint8_t>(0x10000, 0);
  Dsp *dsp = nullptr;
  Chip() {
    dsp = dsp_new(ram.data());
    dsp_reset(dsp);
  }
  ~Chip() { dsp_free(dsp); }
};

void load(Chip &c, Scene scene) {
  uint8_t *ram = c.ram.data();
  Dsp *dsp = c.dsp;
  // Directory entry 0 at $0800: a looping sample of four blocks at $1000.
  ram[0x0800] = 0x00;
  ram[0x0801] = 0x10;
  ram[0x0802] = 0x00;
  ram[0x0803] = 0x10;
  for (int blk = 0; blk < 4; blk++) {
    uint8_t *p = ram + 0x1000 + 9 * blk;
    p[0] = blk == 3 ? 0xB7 : (uint8_t)(0xB0 | (blk & 1) << 2);
    for (int k = 1; k < 9; k++) p[k] = (uint8_t)((blk * 8 + k) * 0x27);
  }
  const bool echo = scene == kBusy;
  dsp_write(dsp, 0x6C, echo ? 0x00 : 0x20);  // out of soft reset; echo writes on or off
  dsp_write(dsp, 0x5D, 0x08);
  for (int v = 0; v < 8; v++) {
    const uint8_t b = (uint8_t)(v << 4);
    dsp_write(dsp, b | 0, 0x30);
    dsp_write(dsp, b | 1, (uint8_t)(0x20 + v));
    dsp_write(dsp, b | 2, (uint8_t)(v * 31));
    dsp_write(dsp, b | 3, (uint8_t)(0x04 + v));
    dsp_write(dsp, b | 4, 0x00);
    dsp_write(dsp, b | 5, 0x8F);
    dsp_write(dsp, b | 6, 0xE0);
  }
  dsp_write(dsp, 0x0C, 0x60);
  dsp_write(dsp, 0x1C, 0x60);
  if (echo) {
    dsp_write(dsp, 0x2C, 0x30);
    dsp_write(dsp, 0x3C, 0x30);
    dsp_write(dsp, 0x0D, 0x40);
    dsp_write(dsp, 0x0F, 0x60);
    dsp_write(dsp, 0x1F, 0x10);
    dsp_write(dsp, 0x2F, 0x08);
    dsp_write(dsp, 0x6D, 0x40);
    dsp_write(dsp, 0x7D, 0x04);
    dsp_write(dsp, 0x4D, 0xFF);
    dsp_write(dsp, 0x2D, 0x02);
  }
  dsp_write(dsp, 0x5C, 0x00);
  const uint8_t keys = scene == kBusy ? 0xFF : scene == kOneVoice ? 0x01 : 0x00;
  dsp_write(dsp, 0x4C, keys);
  // Past the key-on and the attack.
  for (int i = 0; i < 4096; i++) dsp_generate_sample(dsp);
  dsp_consume(dsp, dsp_frames_available(dsp));
}

void run(benchmark::State &state, Scene scene, uint32_t run_length = 1) {
  Chip c;
  load(c, scene);
  Dsp *dsp = c.dsp;
  int64_t samples = 0;
  for (auto _ : state) {
    if (run_length == 1) {
      for (int i = 0; i < 1024; i++) dsp_generate_sample(dsp);
    } else {
      for (uint32_t i = 0; i < 1024; i += run_length) dsp_generate_samples(dsp, run_length);
    }
    dsp_consume(dsp, dsp_frames_available(dsp));
    samples += 1024;
  }
  state.counters["samples"] = benchmark::Counter((double)samples, benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(dsp->ring_write);
}

void BM_DspSampleBusy(benchmark::State &state) { run(state, kBusy); }
void BM_DspSampleOneVoice(benchmark::State &state) { run(state, kOneVoice); }
void BM_DspSampleSilent(benchmark::State &state) { run(state, kSilent); }
void BM_DspSampleOneVoiceInRuns(benchmark::State &state) { run(state, kOneVoice, 32); }
void BM_DspSampleSilentInRuns(benchmark::State &state) { run(state, kSilent, 32); }

BENCHMARK(BM_DspSampleBusy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DspSampleOneVoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DspSampleSilent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DspSampleOneVoiceInRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DspSampleSilentInRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
