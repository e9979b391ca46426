// Audio output: turns the S-DSP's 32,040 Hz ring into the device rate with
// a linear resampler whose speed follows the ring's fill (target four
// emulated frames), fading out on underflow and back in afterwards. Runs on
// the audio thread: no allocation, no file access, the mutex held only for
// the pull itself.
#include <cmath>
#include <cstring>

#include "platform/emu_mutex.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"

namespace {
struct Resampler {
  double rate = 32040.0;
  double smoothed = -1.0;
  double pos = 0.0;
  bool recovering = false;
  int32_t recovery = 0;
  int16_t last_out[2] = {0, 0};
  int16_t last_resampled[2] = {0, 0};
  int32_t fade_index = 0;
};
Resampler g_rs;
}  // namespace

// The resampler belongs to the emulation lock like the ring it drains.
void audio_set_output_rate(double rate) {
  EmuLock lock;
  if (rate >= 8000.0 && rate <= 192000.0) g_rs.rate = rate;
}

double audio_output_rate(void) {
  EmuLock lock;
  return g_rs.rate;
}

void audio_output_reset(void) {
  EmuLock lock;
  g_rs = Resampler();
  apu_stats_reset();
}

void audio_output_recovery_reset(void) {
  g_rs.recovering = false;
  g_rs.recovery = 0;
}

static void pull_locked(Apu *apu, int16_t *buffer, int n) {
  Dsp *dsp = apu ? apu->dsp : nullptr;
  uint32_t fill = dsp ? dsp_frames_available(dsp) : 0;
  if (g_rs.smoothed < 0) g_rs.smoothed = fill;
  else g_rs.smoothed += 0.05 * ((double)fill - g_rs.smoothed);
  double adj = 1.0 + 0.05 * (g_rs.smoothed - 2136.0) / 2136.0;
  if (adj < 0.995) adj = 0.995;
  if (adj > 1.005) adj = 1.005;
  double step = 32040.0 / g_rs.rate * adj;

  int m;
  double needed = std::trunc((n - 1) * step + g_rs.pos) + 2;
  if ((double)fill >= needed) {
    m = n;
  } else if (fill < 2) {
    m = 0;
  } else {
    double room = (double)fill - 2 - g_rs.pos;
    int k = room > 0 ? (int)std::trunc(room / step) + 1 : 0;
    m = k < n ? k : n;
  }

  // x is never negative and stays far below 2^32, and the blends lie within
  // 16 bits: converting to an integer truncates exactly as std::trunc would.
  const uint32_t ring_read = m > 0 ? dsp->ring_read : 0;
  for (int i = 0; i < m; i++) {
    double x = i * step + g_rs.pos;
    uint32_t t = (uint32_t)x;
    double f = x - (double)t;
    const int16_t *f0 = dsp->ring[(ring_read + t) % kDspRingFrames];
    const int16_t *f1 = dsp->ring[(ring_read + t + 1) % kDspRingFrames];
    int32_t l0 = f0[0], r0 = f0[1], l1 = f1[0], r1 = f1[1];
    int32_t out[2] = {(int32_t)(l0 + (l1 - l0) * f), (int32_t)(r0 + (r1 - r0) * f)};
    if (g_rs.recovering) {
      int32_t w = g_rs.recovery < 64 ? g_rs.recovery : 64;
      for (int c = 0; c < 2; c++) out[c] = (out[c] * w + g_rs.last_out[c] * (64 - w)) / 64;
      if (g_rs.recovery >= 63) g_rs.recovering = false;
      g_rs.recovery++;
    }
    buffer[2 * i] = (int16_t)out[0];
    buffer[2 * i + 1] = (int16_t)out[1];
  }
  if (m > 0) {
    g_rs.last_resampled[0] = buffer[2 * (m - 1)];
    g_rs.last_resampled[1] = buffer[2 * (m - 1) + 1];
    g_rs.fade_index = 0;
    double end = m * step + g_rs.pos;
    double used = std::trunc(end);
    dsp_consume(dsp, (uint32_t)used);
    g_rs.pos = end - used;
  }
  if (m < n) {
    g_rs.recovering = true;
    g_rs.recovery = 0;
    apu_stats_underflow(fill);
    int fade = n - m;
    if (fade > 64 - g_rs.fade_index) fade = 64 - g_rs.fade_index;
    for (int j = 0; j < fade; j++) {
      int32_t w = 64 - g_rs.fade_index - j;
      buffer[2 * (m + j)] = (int16_t)(g_rs.last_resampled[0] * w / 64);
      buffer[2 * (m + j) + 1] = (int16_t)(g_rs.last_resampled[1] * w / 64);
    }
    g_rs.fade_index += fade;
    for (int j = m + fade; j < n; j++) buffer[2 * j] = buffer[2 * j + 1] = 0;
    g_rs.last_out[0] = buffer[2 * (n - 1)];
    g_rs.last_out[1] = buffer[2 * (n - 1) + 1];
    if (g_rs.fade_index >= 64) g_rs.last_resampled[0] = g_rs.last_resampled[1] = 0;
  }
}

void audio_pull(int16_t *buffer, int frames) {
  if (!buffer || frames < 0) return;
  EmuLock lock;
  if (frames > 0) pull_locked(apu_current(), buffer, frames);
  msu1_mix(buffer, frames);
}
