// S-DSP: eight BRR voices with Gaussian interpolation, ADSR/GAIN envelopes,
// pitch modulation, noise and an echo unit with an 8-tap FIR, computed once
// per output sample (every 32 APU cycles, 32,040 Hz) into an 8,192-frame
// stereo ring that the audio output drains.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/apu/spc700.h"

constexpr uint32_t kDspRingFrames = 8192;
constexpr size_t kDspStateSize = 33664;

struct DspVoice {
  uint16_t pitch;    // 14 bits
  uint16_t counter;  // pitch counter
  uint8_t pmon;      // pitch-modulation flag
  int16_t buf[19];   // 3 carried samples + 16 of the current block
  uint8_t srcn;
  uint16_t brr_addr;    // next block
  uint8_t block_flags;  // end (bit 0) and loop (bit 1) of the current block
  int16_t p1, p2;       // BRR filter history: last output, the one before
  uint8_t non;          // noise flag
  uint16_t attack_period, decay_period, sustain_period, gain_period;
  uint16_t rate_counter;
  uint8_t env_state;  // 0 attack, 1 decay, 2 sustain, 4 release
  uint16_t sustain_boundary;
  uint8_t gain_mode;    // ADSR1 bit 7 clear
  uint8_t gain_type;    // GAIN bits 5-6
  uint8_t direct_gain;  // GAIN bit 7 clear
  uint16_t direct_level;
  uint16_t level;  // envelope 0-2047
  uint8_t kon_pending;
  uint8_t koff;
  int16_t output;  // (sample x level) >> 11: the next voice's modulator
  int8_t vol_l, vol_r;
  uint8_t eon;
};

enum : uint8_t { kEnvAttack = 0, kEnvDecay = 1, kEnvSustain = 2, kEnvRelease = 4 };

// Floating-point voice mix that can stand in for the hardware mix once the
// two agree (armed by ORVIK_AUDIO_SHADOW).
struct ShadowMixer {
  uint8_t armed;
  float hw_l, hw_r, sh_l, sh_r;  // smoothed levels
  uint32_t decim;
  float hist_hw[1024][2];
  float hist_sh[1024][2];
  uint32_t hist_count;
  float gain;
  float cal[3];
  uint32_t cal_count;   // ratios stored so far (slots reused in turn)
  uint32_t cal_blocks;  // calibration blocks seen (at most six)
  uint8_t calibrated;
  uint8_t engaged;
  uint32_t passes, fails, required_passes;
  uint32_t degradations;
  float last_corr, last_ratio;
  char message[160];
};

struct Dsp {
  uint8_t *ram;  // sound RAM (not owned)
  ShadowMixer *shadow;
  uint32_t fade_in;
  int16_t held_l, held_r;
  uint8_t regs[128];
  DspVoice voice[8];
  // Global state.
  uint16_t dir_base;
  uint8_t kon_phase;
  uint8_t mute;
  uint8_t soft_reset;
  int8_t main_vol_l, main_vol_r;
  int16_t noise;
  uint16_t noise_period;
  uint16_t noise_counter;
  uint8_t echo_write;
  int8_t echo_vol_l, echo_vol_r;
  int8_t echo_feedback;
  uint16_t echo_base;
  uint16_t echo_length;
  uint16_t echo_countdown;
  uint16_t echo_index;
  uint8_t echo_pos;
  int8_t fir[8];
  // Echo histories, each kept twice (entries k and k + 8 equal) so the FIR
  // reads eight consecutive entries without wrapping.
  int16_t echo_hist_l[16], echo_hist_r[16];
  int16_t ring[kDspRingFrames][2];
  uint32_t ring_write, ring_read;
  // Every voice released at level 0 when the last sample ended (or after a
  // reset or a state load): such voices stay so until a key-on, which lets
  // the sample loop skip their envelope and mixing. Not part of the state.
  uint8_t voices_released;
};

// Envelope / noise rate table: periods in samples (0 = never).
extern const uint16_t kDspRates[32];

// After a save-state load: false, with a message, when a loaded field lies
// outside its range (a flag above 1, a level above 2,047, a ring fill above
// 8,192, ...). The load is then refused.
bool dsp_state_check(const Dsp *dsp, char *msg, size_t cap);
// Gaussian interpolation weights (512 entries).
const int16_t *dsp_gauss_table(void);

Dsp *dsp_new(uint8_t *ram);
void dsp_free(Dsp *dsp);
void dsp_reset(Dsp *dsp);
void dsp_serialize(Dsp *dsp, ApuVisitFn visit, void *ctx);
uint8_t dsp_read(Dsp *dsp, uint8_t reg);
void dsp_write(Dsp *dsp, uint8_t reg, uint8_t value);
void dsp_generate_sample(Dsp *dsp);
// True when the echo writes still to come could touch one of the `len` bytes
// from `addr` on (echo writes on, and the bytes within the buffer as it runs
// now and as it restarts with the current length); only register writes
// change that.
bool dsp_echo_may_write(const Dsp *dsp, uint16_t addr, uint16_t len);
uint32_t dsp_frames_available(const Dsp *dsp);
void dsp_read_frame(const Dsp *dsp, uint32_t offset, int16_t *left, int16_t *right);
void dsp_consume(Dsp *dsp, uint32_t n);

ShadowMixer *shadow_mixer_new(void);
void shadow_mixer_reset(ShadowMixer *m);
// Given the hardware main mix; may replace it when engaged.
void shadow_mixer_mix(Dsp *dsp, int32_t *left, int32_t *right);
void shadow_mixer_check(ShadowMixer *m, float hw_l, float hw_r, float sh_l, float sh_r);
