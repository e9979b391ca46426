// Shadow mixer: a floating-point voice mix with cubic interpolation that
// runs beside the hardware mix, keeps measuring how well the two agree and
// plays instead of it only while they do.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/apu/dsp.h"
#include "platform/platform.h"

// Every sample passes through shadow_mixer_mix, which builds a second mix from the voice state and
// hands both mixes to shadow_mixer_check. That smooths their levels and stores every 64th value;
// each full history of 1,024 goes to shadow_evaluate, which corrects the gain or moves the engaged
// flag. The verdict affects later samples, and the output is replaced only when armed is set as
// well.
ShadowMixer *shadow_mixer_new(void) {
  ShadowMixer *m = (ShadowMixer *)calloc(1, sizeof(ShadowMixer));
  if (!m) return nullptr;
  shadow_mixer_reset(m);
  const char *env = plat_env("ORVIK_AUDIO_SHADOW");
  if (env && strcmp(env, "0") != 0) {
    m->armed = 1;
    fprintf(stderr,
            "[audio] SNES S-DSP shadow mixer ARMED (verified-enhancement; reverts to hardware mix "
            "on divergence)\n");
  }
  return m;
}

void shadow_mixer_reset(ShadowMixer *m) {
  uint8_t armed = m->armed;
  memset(m, 0, sizeof(*m));
  // armed comes from the environment, which is read only at creation, so it has to survive the
  // clearing.
  m->armed = armed;
  m->gain = 1.0f;
  m->required_passes = 1;
}

static inline float catmull_rom(float p0, float p1, float p2, float p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void shadow_mixer_mix(Dsp *dsp, int32_t *left, int32_t *right) {
  ShadowMixer *m = dsp->shadow;
  float sum_l = 0.0f, sum_r = 0.0f;
  for (int vi = 0; vi < 8; vi++) {
    const DspVoice *v = &dsp->voice[vi];
    float value;
    if (v->non) {
      value = (float)dsp->noise;
    } else {
      // The top four bits pick the sample and the next eight the fraction: counter 0x5A80 gives b
      // = 5 and t = 168 / 256.
      int b = v->counter >> 12;
      float t = (float)((v->counter >> 4) & 255) / 256.0f;
      // b can reach 15, which makes b + 3 the last index of buf. The fourth point therefore
      // repeats the third.
      value = catmull_rom(v->buf[b + 1], v->buf[b + 2], v->buf[b + 3], v->buf[b + 3], t) * 0.25f;
    }
    value *= (float)v->level / 2048.0f;
    sum_l += value * (float)v->vol_l / 64.0f;
    sum_r += value * (float)v->vol_r / 64.0f;
  }
  float sh_l = (float)dsp->main_vol_l / 128.0f * m->gain * sum_l;
  float sh_r = (float)dsp->main_vol_r / 128.0f * m->gain * sum_r;
  // Runs before the replacement below, so the comparison sees the real hardware mix even while the
  // shadow is playing.
  shadow_mixer_check(m, (float)*left / 32768.0f, (float)*right / 32768.0f, sh_l / 32768.0f, sh_r / 32768.0f);
  if (m->message[0]) {
    fprintf(stderr, "[audio] SNES S-DSP shadow DEGRADED: %s\n", m->message);
    // Emptied once printed, so each degradation is reported a single time.
    m->message[0] = 0;
  }
  if (m->armed && m->engaged) {
    float l = sh_l < -32768.0f ? -32768.0f : (sh_l > 32767.0f ? 32767.0f : sh_l);
    float r = sh_r < -32768.0f ? -32768.0f : (sh_r > 32767.0f ? 32767.0f : sh_r);
    *left = (int32_t)l;
    *right = (int32_t)r;
  }
}

// Pearson correlation of two series, or NAN when either is flat.
static double pearson(const float *a, const float *b, int n, int stride) {
  double ma = 0, mb = 0;
  for (int i = 0; i < n; i++) {
    ma += a[i * stride];
    mb += b[i * stride];
  }
  ma /= n;
  mb /= n;
  double va = 0, vb = 0, cov = 0;
  for (int i = 0; i < n; i++) {
    double da = a[i * stride] - ma, db = b[i * stride] - mb;
    va += da * da;
    vb += db * db;
    cov += da * db;
  }
  va /= n;
  vb /= n;
  cov /= n;
  // Avoids dividing by a variance near zero; the caller leaves NAN results out of its average.
  if (va <= 1e-12 || vb <= 1e-12) return NAN;
  return cov / std::sqrt(va * vb);
}

static void shadow_evaluate(ShadowMixer *m) {
  const int n = 1024;
  double hw_sum = 0, sh_sum = 0;
  for (int i = 0; i < n; i++) {
    hw_sum += m->hist_hw[i][0] + m->hist_hw[i][1];
    sh_sum += m->hist_sh[i][0] + m->hist_sh[i][1];
  }
  double o = hw_sum / (2.0 * n), t = sh_sum / (2.0 * n);
  // A nearly silent block proves nothing, so it changes neither the counters nor the calibration.
  if (o < 0.002) return;
  double u = t / o;
  // Flat hardware levels correlate trivially.
  double dev = 0;
  for (int ch = 0; ch < 2; ch++) {
    double mean = 0;
    for (int i = 0; i < n; i++) mean += m->hist_hw[i][ch];
    mean /= n;
    for (int i = 0; i < n; i++) dev += (m->hist_hw[i][ch] - mean) * (m->hist_hw[i][ch] - mean);
  }
  dev /= 2.0 * n;
  double v;
  if (dev <= 1e-10) {
    v = 1.0;
  } else {
    v = 0.0;
    bool any = false;
    // Tries the shadow up to 56 entries later than the hardware and keeps the best match. The 968
    // compared entries plus 56 end exactly at 1,024.
    for (int off = 0; off <= 56; off += 2) {
      double total = 0;
      int counted = 0;
      for (int ch = 0; ch < 2; ch++) {
        double c = pearson(&m->hist_hw[0][ch], &m->hist_sh[off][ch], 968, 2);
        if (!std::isnan(c)) {
          total += c;
          counted++;
        }
      }
      if (!counted) continue;
      double avg = total / counted;
      if (!any || avg > v) v = avg;
      any = true;
    }
  }
  m->last_corr = (float)v;
  m->last_ratio = (float)u;

  // The shape matches but the level is more than 15% off: such a block feeds the calibration and
  // counts as neither pass nor fail.
  if (!m->calibrated && m->cal_blocks < 6 && v >= 0.7 && u >= 0.2 && u <= 5.0 && (u < 0.85 || u > 1.15)) {
    m->cal[m->cal_count % 3] = (float)u;
    m->cal_count++;
    m->cal_blocks++;
    if (m->cal_count >= 3) {
      double mean = (m->cal[0] + m->cal[1] + m->cal[2]) / 3.0;
      bool close = true;
      for (int k = 0; k < 3; k++)
        if (std::fabs(m->cal[k] - mean) > 0.1 * mean) close = false;
      if (close) {
        // The ratios were measured with the current gain applied, so dividing by their mean brings
        // the level to the hardware's: three ratios of 0.5 turn gain 1 into 2.
        double g = m->gain / mean;
        if (g < 0.25) g = 0.25;
        if (g > 4.0) g = 4.0;
        m->gain = (float)g;
        m->calibrated = 1;
        m->fails = 0;
      }
    }
    return;
  }

  bool good = v >= 0.5 && u >= 0.55 && u <= 1.6;
  if (m->engaged) {
    if (!good) {
      // A good block takes one failure back, so isolated bad blocks do not add up to three.
      if (++m->fails >= 3) {
        m->engaged = 0;
        snprintf(m->message, sizeof(m->message),
                 "shadow/canon correlation %.2f, level ratio %.2f (driver variant or unsupported "
                 "feature)",
                 v, u);
        m->passes = 0;
        m->fails = 0;
        // Each degradation doubles the good blocks needed in a row to engage again: 1, 2, 4, 8,
        // then 16 at most.
        m->required_passes = m->required_passes * 2 > 16 ? 16 : m->required_passes * 2;
        m->degradations++;
      }
    } else if (m->fails) {
      m->fails--;
    }
  } else {
    if (good) {
      if (++m->passes >= m->required_passes) {
        m->engaged = 1;
        m->fails = 0;
      }
    } else {
      m->passes = 0;
    }
  }
}

void shadow_mixer_check(ShadowMixer *m, float hw_l, float hw_r, float sh_l, float sh_r) {
  // Smoothed absolute values follow loudness, not the waveform, so small phase differences between
  // the mixes hardly count.
  m->hw_l += (std::fabs(hw_l) - m->hw_l) * 0.0075f;
  m->hw_r += (std::fabs(hw_r) - m->hw_r) * 0.0075f;
  m->sh_l += (std::fabs(sh_l) - m->sh_l) * 0.0075f;
  m->sh_r += (std::fabs(sh_r) - m->sh_r) * 0.0075f;
  if (++m->decim < 64) return;
  m->decim = 0;
  m->hist_hw[m->hist_count][0] = m->hw_l;
  m->hist_hw[m->hist_count][1] = m->hw_r;
  m->hist_sh[m->hist_count][0] = m->sh_l;
  m->hist_sh[m->hist_count][1] = m->sh_r;
  // 1,024 entries of 64 samples make one evaluation per 65,536 samples, about two seconds.
  if (++m->hist_count == 1024) {
    shadow_evaluate(m);
    m->hist_count = 0;
  }
}
