// S-DSP: key-on/key-off timing, envelopes, BRR, echo, output ring and the
// shadow mixer's arming.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/dsp_runs.h"
#include "tests/support/row_names.h"

namespace {

struct DspFixture : ::testing::Test {
  uint8_t ram[65536] = {};
  Dsp *dsp = nullptr;
  void SetUp() override {
    dsp = dsp_new(ram);
    ASSERT_NE(dsp, nullptr);
    dsp_reset(dsp);
  }
  void TearDown() override { dsp_free(dsp); }
  void run(int samples) {
    for (int i = 0; i < samples; i++) dsp_generate_sample(dsp);
  }
  // Sample directory at $0200 with entry 0 = (start, loop).
  void directory(uint16_t start, uint16_t loop) {
    dsp_write(dsp, 0x5D, 0x02);
    ram[0x200] = (uint8_t)start;
    ram[0x201] = (uint8_t)(start >> 8);
    ram[0x202] = (uint8_t)loop;
    ram[0x203] = (uint8_t)(loop >> 8);
  }
  // Releases soft reset; echo writes off unless asked.
  void start(bool echo_writes = false) { dsp_write(dsp, 0x6C, echo_writes ? 0x00 : 0x20); }
};

TEST_F(DspFixture, KeyOnIsTakenOnlyOnEverySecondSample) {
  start();
  dsp_write(dsp, 0x05, 0x8F);  // ADSR, fastest attack
  dsp_write(dsp, 0x4C, 0x01);
  run(1);  // key-on phase 0: still pending
  EXPECT_EQ(dsp->voice[0].kon_pending, 1);
  EXPECT_EQ(dsp->voice[0].level, 0);
  run(1);  // phase 1: keyed on, first attack step
  EXPECT_EQ(dsp->voice[0].kon_pending, 0);
  EXPECT_EQ(dsp->voice[0].env_state, kEnvAttack);
  EXPECT_EQ(dsp->voice[0].level, 1024);
}

TEST_F(DspFixture, KeyOffHoldsAPendingKeyOnUntilCleared) {
  start();
  dsp_write(dsp, 0x05, 0x8F);
  dsp_write(dsp, 0x5C, 0x01);
  dsp_write(dsp, 0x4C, 0x01);
  run(6);
  EXPECT_EQ(dsp->voice[0].env_state, kEnvRelease);
  EXPECT_EQ(dsp->voice[0].kon_pending, 1);
  dsp_write(dsp, 0x5C, 0x00);
  run(2);
  EXPECT_EQ(dsp->voice[0].kon_pending, 0);
  EXPECT_GT(dsp->voice[0].level, 0);

  // Rewriting KON with the bit clear drops the pending key-on.
  dsp_write(dsp, 0x15, 0x8F);
  dsp_write(dsp, 0x5C, 0x02);
  dsp_write(dsp, 0x4C, 0x02);
  run(2);
  dsp_write(dsp, 0x4C, 0x00);
  dsp_write(dsp, 0x5C, 0x00);
  run(4);
  EXPECT_EQ(dsp->voice[1].env_state, kEnvRelease);
  EXPECT_EQ(dsp->voice[1].level, 0);
}

struct EnvelopeCase {
  const char *name;
  uint8_t adsr1, adsr2, gain;
  int samples;
  uint16_t level;
  uint8_t state;
};
void PrintTo(const EnvelopeCase &c, std::ostream *os) {
  char text[160];
  snprintf(text, sizeof text, "%s (ADSR %02X %02X, GAIN %02X, %d samples: level %u, state %u)", c.name, c.adsr1,
           c.adsr2, c.gain, c.samples, c.level, c.state);
  *os << text;
}

class EnvelopeTable : public DspFixture, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EnvelopeTable, LevelAndStateAfterKeyOn) {
  const EnvelopeCase &c = GetParam();
  start();
  dsp_write(dsp, 0x05, c.adsr1);
  dsp_write(dsp, 0x06, c.adsr2);
  dsp_write(dsp, 0x07, c.gain);
  dsp_write(dsp, 0x4C, 0x01);
  run(2 + c.samples);  // the key-on lands on the second sample
  EXPECT_EQ(dsp->voice[0].level, c.level) << c.name;
  EXPECT_EQ(dsp->voice[0].env_state, c.state) << c.name;
}

// The key-on sample counts as the first envelope sample ("samples" + 1 in all).
INSTANTIATE_TEST_SUITE_P(Envelopes, EnvelopeTable,
                         ::testing::Values(
                             // Attack period 1: +1,024 per step, capped at 2,047 on the second.
                             EnvelopeCase{"attack fast", 0x8F, 0xC0, 0, 1, 2047, kEnvDecay},
                             // Attack period 3 (+32, the rate counter counting from the key-on
                             // sample): the 63rd step reaches 2,016 and turns to decay (SL 6 keeps it there).
                             EnvelopeCase{"attack +32 to decay", 0x8E, 0xC0, 0, 63 * 3 - 1, 2016, kEnvDecay},
                             EnvelopeCase{"attack +32 one short", 0x8E, 0xC0, 0, 63 * 3 - 2, 1984, kEnvAttack},
                             // SL 7: boundary 2,048, so the turn to decay goes straight on to sustain.
                             EnvelopeCase{"attack to sustain", 0x8F, 0xE0, 0, 1, 2047, kEnvSustain},
                             // Direct GAIN sets the level at once.
                             EnvelopeCase{"direct gain", 0x00, 0x00, 0x40, 0, 0x40 * 16, kEnvAttack},
                             // GAIN linear increase (+32 every sample at rate 31).
                             EnvelopeCase{"gain linear up", 0x00, 0x00, 0xDF, 9, 320, kEnvAttack},
                             // GAIN bent line: +32 below 1,536, then +8.
                             EnvelopeCase{"gain bent", 0x00, 0x00, 0xFF, 47 + 2, 1536 + 16, kEnvAttack},
                             // GAIN linear decrease floors at 0.
                             EnvelopeCase{"gain down", 0x00, 0x00, 0x9F, 5, 0, kEnvAttack}),
                         RowNameFrom<&EnvelopeCase::name>{});

TEST_F(DspFixture, DecayFallsToTheSustainBoundary) {
  start();
  dsp_write(dsp, 0x05, 0xFF);  // fastest attack and decay (period 2)
  dsp_write(dsp, 0x06, 0x40);  // SL 2: boundary 768; sustain never steps
  dsp_write(dsp, 0x4C, 0x01);
  run(1000);
  EXPECT_EQ(dsp->voice[0].env_state, kEnvSustain);
  EXPECT_LT(dsp->voice[0].level, 768);
  EXPECT_GE(dsp->voice[0].level, 765);  // the last decay step from >= 768 takes 3
}

TEST_F(DspFixture, ReleaseSubtractsEightPerSample) {
  start();
  dsp_write(dsp, 0x05, 0x8F);
  dsp_write(dsp, 0x06, 0xE0);
  dsp_write(dsp, 0x4C, 0x01);
  run(4);
  ASSERT_EQ(dsp->voice[0].level, 2047);
  dsp_write(dsp, 0x5C, 0x01);
  run(2);  // goes to release on the key-on phase sample, steps at once
  EXPECT_EQ(dsp->voice[0].env_state, kEnvRelease);
  uint16_t at = dsp->voice[0].level;
  run(10);
  EXPECT_EQ(dsp->voice[0].level, at - 80);
}

TEST_F(DspFixture, BrrBlocksDecodeByRangeAndFilter) {
  struct {
    uint8_t header, byte;
    int16_t s0, s1;
  } cases[] = {
      {0xC0, 0x17, (1 << 12) >> 1, (7 << 12) >> 1},  // range 12, filter 0
      {0x00, 0x8F, -4, -1},                          // range 0: (n << 0) >> 1
      {0xD0, 0x80, -2048, 0},                        // range 13: sign only
      {0xF0, 0x7F, 0, -2048},
  };
  start();
  directory(0x0300, 0x0300);
  dsp_write(dsp, 0x02, 0x00);
  dsp_write(dsp, 0x03, 0x10);  // one sample per output sample
  for (auto &c : cases) {
    ram[0x0300] = c.header;
    for (int k = 1; k < 9; k++) ram[0x0300 + k] = c.byte;
    dsp->voice[0].p1 = dsp->voice[0].p2 = 0;
    dsp->voice[0].brr_addr = 0x0300;
    dsp->voice[0].counter = 0xF000;
    run(1);
    EXPECT_EQ(dsp->voice[0].buf[3], c.s0) << std::hex << +c.header;
    EXPECT_EQ(dsp->voice[0].buf[4], c.s1) << std::hex << +c.header;
  }
}

TEST_F(DspFixture, LeavingTheEndBlockSetsEndxAndWritingEndxClearsIt) {
  start();
  directory(0x0300, 0x0400);
  ram[0x0300] = 0x01;  // end, no loop
  dsp_write(dsp, 0x03, 0x10);
  dsp_write(dsp, 0x05, 0x8F);
  dsp_write(dsp, 0x4C, 0x01);
  run(2);
  EXPECT_EQ(dsp_read(dsp, 0x7C) & 1, 0);
  run(40);
  EXPECT_EQ(dsp_read(dsp, 0x7C) & 1, 1);
  EXPECT_EQ(dsp->voice[0].env_state, kEnvRelease);
  EXPECT_EQ(dsp->voice[0].level, 0);
  EXPECT_EQ(dsp->voice[0].brr_addr, 0x0400 + 9);
  dsp_write(dsp, 0x7C, 0xFF);
  EXPECT_EQ(dsp_read(dsp, 0x7C), 0);
}

TEST_F(DspFixture, PitchModulationSaturates) {
  start();
  dsp_write(dsp, 0x12, 0xFF);
  dsp_write(dsp, 0x13, 0x3F);
  dsp_write(dsp, 0x2D, 0x02);
  dsp->voice[0].output = 16383;  // ((16383 >> 4) + 1024) x $3FFF has bit 25 set
  dsp->voice[1].counter = 0;
  // Voice 0 is silent in the sample, so its output becomes 0 first:
  // pitch x 1024 >> 10 = pitch.
  run(1);
  EXPECT_EQ(dsp->voice[1].counter, 0x3FFF);
}

TEST_F(DspFixture, NoiseGeneratorStepsAtItsRate) {
  start();
  dsp_write(dsp, 0x6C, 0x20 | 31);  // noise every sample
  uint16_t v = 0x4000;
  for (int i = 0; i < 20; i++) {
    run(1);
    v = (uint16_t)((v >> 1) | (((v ^ (v >> 1)) & 1) << 14));
    EXPECT_EQ((uint16_t)dsp->noise & 0x7FFF, v);
  }
}

struct EchoCase {
  int16_t stored;
  int8_t feedback;
  int16_t written;
};
void PrintTo(const EchoCase &c, std::ostream *os) {
  *os << "stored " << c.stored << ", feedback " << (int)c.feedback << ": written " << c.written;
}
// "stored_m1001_feedback_127": the inputs, 'm' for a minus.
std::string echo_row_name(const ::testing::TestParamInfo<EchoCase> &i) {
  const EchoCase &c = i.param;
  return row_name_f("stored_%s%d_feedback_%s%d", c.stored < 0 ? "m" : "", std::abs((int)c.stored),
                    c.feedback < 0 ? "m" : "", std::abs((int)c.feedback));
}

class EchoTable : public DspFixture, public ::testing::WithParamInterface<EchoCase> {};

// One sample with FIR tap 7 at 64 (unity) and no voices: the echo buffer
// gets its own halved sample back through the feedback, bit 0 cleared.
TEST_P(EchoTable, FeedbackWrite) {
  const EchoCase &c = GetParam();
  start(true);
  dsp_write(dsp, 0x6D, 0x40);
  dsp_write(dsp, 0x7F, 0x40);
  dsp_write(dsp, 0x0D, (uint8_t)c.feedback);
  ram[0x4000] = ram[0x4002] = (uint8_t)c.stored;
  ram[0x4001] = ram[0x4003] = (uint8_t)((uint16_t)c.stored >> 8);
  run(1);
  EXPECT_EQ((int16_t)(ram[0x4000] | ram[0x4001] << 8), c.written);
  EXPECT_EQ((int16_t)(ram[0x4002] | ram[0x4003] << 8), c.written);
}

INSTANTIATE_TEST_SUITE_P(Echo, EchoTable,
                         ::testing::Values(EchoCase{1000, 64, 250}, EchoCase{-1001, 127, -500},
                                           EchoCase{30000, -128, -15000}, EchoCase{-32768, 127, -16256},
                                           EchoCase{1, 127, 0}),
                         echo_row_name);

TEST_F(DspFixture, EchoLengthChangesAtTheNextWrap) {
  start(true);
  // Reset leaves a one-sample buffer: the index stays at 0.
  run(3);
  EXPECT_EQ(dsp->echo_index, 0);
  dsp_write(dsp, 0x7D, 0x01);  // 512 samples, from the next wrap on
  run(1);
  EXPECT_EQ(dsp->echo_index, 0);
  run(1);
  EXPECT_EQ(dsp->echo_index, 1);
  run(510);
  EXPECT_EQ(dsp->echo_index, 511);
  run(1);
  EXPECT_EQ(dsp->echo_index, 0);
}

TEST_F(DspFixture, EchoWritesStopWithFlagBit5) {
  start(false);
  dsp_write(dsp, 0x6D, 0x40);
  ram[0x4000] = 0x34;
  run(4);
  EXPECT_EQ(ram[0x4000], 0x34);
}

TEST_F(DspFixture, MuteSilencesTheOutputButEchoKeepsRunning) {
  dsp_write(dsp, 0x6C, 0x40);  // mute, echo writes on
  dsp_write(dsp, 0x6D, 0x40);
  dsp_write(dsp, 0x7F, 0x40);
  dsp_write(dsp, 0x0D, 0x40);
  dsp_write(dsp, 0x2C, 0x7F);
  dsp_write(dsp, 0x3C, 0x7F);
  ram[0x4000] = ram[0x4002] = 0xE8;
  ram[0x4001] = ram[0x4003] = 0x03;  // 1000
  run(1);
  int16_t l, r;
  dsp_read_frame(dsp, 0, &l, &r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ((int16_t)(ram[0x4000] | ram[0x4001] << 8), 250);
}

// ---- Output ring ------------------------------------------------------------------

TEST_F(DspFixture, AFullRingDropsAndFadesBackIn) {
  for (uint32_t i = 0; i < kDspRingFrames; i++) {
    dsp->ring[i][0] = 1000;
    dsp->ring[i][1] = -1000;
  }
  dsp->ring_write = kDspRingFrames;
  dsp->ring_read = 0;
  ApuAudioStats before, after;
  apu_stats_get(&before);
  run(1);  // muted DSP: new frames are 0
  apu_stats_get(&after);
  EXPECT_EQ(dsp->ring_write, kDspRingFrames);
  EXPECT_EQ(after.dropped, before.dropped + 1);
  EXPECT_EQ(dsp->fade_in, 64u);

  dsp_consume(dsp, 100);
  run(64);
  struct {
    uint32_t at;
    int16_t l, r;
  } expect[] = {{0, 984, -984}, {1, 968, -968}, {62, 15, -15}, {63, 0, 0}};
  for (auto &e : expect) {
    const int16_t *f = dsp->ring[(kDspRingFrames + e.at) % kDspRingFrames];
    EXPECT_EQ(f[0], e.l) << e.at;
    EXPECT_EQ(f[1], e.r) << e.at;
  }
  EXPECT_EQ(dsp->fade_in, 0u);
}

void copy_out(void *ctx, void *bytes, size_t len) {
  auto *v = (std::vector<uint8_t> *)ctx;
  v->insert(v->end(), (uint8_t *)bytes, (uint8_t *)bytes + len);
}

TEST_F(DspFixture, LoadingOtherRingIndicesCancelsTheFade) {
  std::vector<uint8_t> blob;
  dsp_serialize(dsp, copy_out, &blob);
  ASSERT_EQ(blob.size(), kDspStateSize);

  struct Src {
    std::vector<uint8_t> *b;
    size_t pos;
  };
  auto load = [](void *ctx, void *bytes, size_t len) {
    Src *s = (Src *)ctx;
    memcpy(bytes, s->b->data() + s->pos, len);
    s->pos += len;
  };
  // Same indices: the fade survives.
  dsp->fade_in = 20;
  Src same{&blob, 0};
  dsp_serialize(dsp, load, &same);
  EXPECT_EQ(dsp->fade_in, 20u);
  // Different write index: cancelled.
  blob[33652] = 5;
  Src other{&blob, 0};
  dsp_serialize(dsp, load, &other);
  EXPECT_EQ(dsp->ring_write, 5u);
  EXPECT_EQ(dsp->fade_in, 0u);
}

// A state loaded into a DSP whose voices are all silent (just reset) must
// bring its sounding voice back: the samples that follow are the ones a twin
// that was never saved or loaded makes.
TEST_F(DspFixture, ALoadedSoundingVoicePlaysOnAfterAReset) {
  directory(0x0300, 0x0300);
  ram[0x0300] = 0xB3;  // range 11, end + loop
  for (int k = 1; k < 9; k++) ram[0x0300 + k] = (uint8_t)(0x17 * k);
  Dsp *twin = dsp_new(ram);
  ASSERT_NE(twin, nullptr);
  dsp_reset(twin);
  for (Dsp *d : {dsp, twin}) {
    const uint8_t writes[][2] = {{0x6C, 0x20}, {0x5D, 0x02}, {0x0C, 0x7F}, {0x1C, 0x7F}, {0x00, 0x40},
                                 {0x01, 0x40}, {0x03, 0x08}, {0x05, 0x8F}, {0x4C, 0x01}};
    for (const auto &w : writes) dsp_write(d, w[0], w[1]);
    for (int i = 0; i < 20; i++) dsp_generate_sample(d);
  }
  ASSERT_GT(dsp->voice[0].level, 0);
  std::vector<uint8_t> blob;
  dsp_serialize(dsp, copy_out, &blob);
  auto outputs = [](Dsp *d, int n) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; i++) {
      dsp_generate_sample(d);
      out.push_back(d->voice[0].output);
      out.push_back(d->ring[(d->ring_write - 1) % kDspRingFrames][0]);
    }
    return out;
  };
  dsp_reset(dsp);
  run(4);  // silent samples
  size_t pos = 0;
  auto load = [](void *ctx, void *bytes, size_t len) {
    auto *p = (std::pair<std::vector<uint8_t> *, size_t *> *)ctx;
    memcpy(bytes, p->first->data() + *p->second, len);
    *p->second += len;
  };
  std::pair<std::vector<uint8_t> *, size_t *> src{&blob, &pos};
  dsp_serialize(dsp, load, &src);
  const std::vector<int32_t> expected = outputs(twin, 64);
  EXPECT_NE(expected, std::vector<int32_t>(128, 0));
  EXPECT_EQ(outputs(dsp, 64), expected);
  dsp_free(twin);
}

// ---- Shadow mixer arming ---------------------------------------------------------------

TEST(ShadowMixerArming, EnvironmentValues) {
  struct {
    const char *value;  // null: unset
    bool armed;
  } cases[] = {{nullptr, false}, {"0", false}, {"00", true}, {"", true}, {"1", true}};
  for (auto &c : cases) {
    if (c.value) plat_setenv("ORVIK_AUDIO_SHADOW", c.value);
    else plat_unsetenv("ORVIK_AUDIO_SHADOW");
    plat_env_reset_cache();
    ShadowMixer *m = shadow_mixer_new();
    EXPECT_EQ(m->armed != 0, c.armed) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(m->gain, 1.0f);
    EXPECT_EQ(m->required_passes, 1u);
    free(m);
  }
  plat_unsetenv("ORVIK_AUDIO_SHADOW");
  plat_env_reset_cache();
}

}  // namespace

namespace {

// Eight keyed-on voices with echo, programmed through $F2/$F3 as a sound
// driver would: the output carries sound, every voice reports its envelope
// and the echo buffer fills.
TEST(DspThroughTheApu, EightVoicesWithEchoMakeSound) {
  Apu *apu = apu_new();
  apu_reset(apu);
  apu->spc->halted = 1;
  auto reg = [&](uint8_t r, uint8_t v) {
    spc_bus_write(apu, 0xF2, r);
    spc_bus_write(apu, 0xF3, v);
  };
  // A looping square-ish BRR sample at $1000 (range 11, filter 0).
  apu->ram[0x0800] = 0x00;
  apu->ram[0x0801] = 0x10;
  apu->ram[0x0802] = 0x00;
  apu->ram[0x0803] = 0x10;
  for (int blk = 0; blk < 2; blk++) {
    uint8_t *p = apu->ram + 0x1000 + 9 * blk;
    p[0] = blk == 1 ? 0xB3 : 0xB0;
    for (int k = 1; k < 9; k++) p[k] = k <= 4 ? 0x77 : 0x99;
  }
  reg(0x6C, 0x00);
  reg(0x5D, 0x08);
  for (int v = 0; v < 8; v++) {
    uint8_t b = (uint8_t)(v << 4);
    reg(b | 0, 0x20);
    reg(b | 1, 0x20);
    reg(b | 2, 0x00);
    reg(b | 3, (uint8_t)(0x08 + v));
    reg(b | 4, 0x00);
    reg(b | 5, 0x8F);
    reg(b | 6, 0xE0);
  }
  reg(0x0C, 0x7F);
  reg(0x1C, 0x7F);
  reg(0x2C, 0x40);
  reg(0x3C, 0x40);
  reg(0x0D, 0x30);
  reg(0x0F, 0x7F);
  reg(0x6D, 0x40);
  reg(0x7D, 0x02);
  reg(0x4D, 0xFF);
  reg(0x4C, 0xFF);
  apu_step_many(apu, 32 * 4000);

  for (int v = 0; v < 8; v++) EXPECT_GT(apu->dsp->regs[v << 4 | 8], 0) << "ENVX of voice " << v;
  int32_t peak = 0;
  uint32_t n = dsp_frames_available(apu->dsp);
  ASSERT_EQ(n, 4000u);
  for (uint32_t i = 0; i < n; i++) {
    int16_t l, r;
    dsp_read_frame(apu->dsp, i, &l, &r);
    peak = std::max<int32_t>(peak, std::abs((int32_t)l));
  }
  EXPECT_GT(peak, 4000);
  int nonzero = 0;
  for (int a = 0x4000; a < 0x4000 + 2 * 2048; a++) nonzero += apu->ram[a] != 0;
  EXPECT_GT(nonzero, 1000);
  apu_free(apu);
}

}  // namespace

namespace {

// After a reset the voice registers read 0: ADSR1 bit 7 clear is GAIN mode
// and GAIN = 0 a direct level. A program that sets only GAIN gets sound.
TEST_F(DspFixture, AfterResetTheEnvelopeFollowsTheClearedRegisters) {
  EXPECT_EQ(dsp_read(dsp, 0x05), 0);
  EXPECT_EQ(dsp->voice[0].gain_mode, 1);
  EXPECT_EQ(dsp->voice[0].direct_gain, 1);
  start();
  directory(0x0300, 0x0300);
  ram[0x0300] = 0xC3;  // range 12, end + loop
  memset(ram + 0x0301, 0x77, 8);
  dsp_write(dsp, 0x02, 0x00);
  dsp_write(dsp, 0x03, 0x10);  // pitch $1000
  dsp_write(dsp, 0x07, 0x7F);  // GAIN only: direct level $7F x 16
  dsp_write(dsp, 0x4C, 0x01);
  run(4);
  EXPECT_EQ(dsp->voice[0].level, 0x7F * 16);
  EXPECT_EQ(dsp_read(dsp, 0x08), 0x7F);  // ENVX
}

}  // namespace

#include <fstream>
#include <sstream>

#include "tests/support/testdata.h"

namespace {

// The interpolation table is the chip's: equal to the published table in the
// shared test data, and the four weights of every position add up to
// 2,047-2,049.
TEST(DspGaussTable, IsTheChipsTable) {
  const int16_t *table = dsp_gauss_table();
  for (int i = 0; i < 256; i++) {
    int sum = table[255 - i] + table[511 - i] + table[256 + i] + table[i];
    EXPECT_GE(sum, 2047) << "position " << i;
    EXPECT_LE(sum, 2049) << "position " << i;
  }
  std::ifstream f(testdata_path("sdsp-gauss.txt"));
  if (!f) TESTDATA_MISSING("sdsp-gauss.txt");
  std::vector<int> values;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    int v;
    while (row >> v) values.push_back(v);
  }
  ASSERT_EQ(values.size(), 512u);
  for (int k = 0; k < 512; k++) EXPECT_EQ(table[k], values[k]) << "index " << k;
}

// A run of samples takes released voices through the whole run before the
// others: it must leave everything exactly as single samples do. Two DSPs
// on two copies of sound RAM get the same writes; one makes runs of several
// lengths, the other the same samples one by one; samples, registers (ENDX
// included), sound RAM and the saved state must agree after every run.
struct RunCase {
  const char *what;
  std::vector<std::pair<uint8_t, uint8_t>> writes;
};

TEST(DspRuns, RunsOfSamplesMatchSingleSamples) {
  const RunCase cases[] = {
      {"one voice playing, seven released ones still fetching blocks", {{0x4C, 0x01}}},
      {"modulated by a playing voice (taken per sample) and by a released one", {{0x2D, 0x06}, {0x4C, 0x01}}},
      {"a key-on held by key-off on a released voice", {{0x5C, 0x04}, {0x4C, 0x05}}},
      {"a voice's one-shot sample ends while others are released", {{0x24, 0x01}, {0x4C, 0x05}}},
      {"noise on a released voice, echo read but not written",
       {{0x3D, 0x08}, {0x6D, 0x60}, {0x7D, 0x01}, {0x0F, 0x40}, {0x2C, 0x40}, {0x4C, 0x01}}},
      {"echo writes on: every voice goes sample by sample",
       {{0x6C, 0x00}, {0x6D, 0x60}, {0x7D, 0x01}, {0x0D, 0x50}, {0x4D, 0xFF}, {0x4C, 0x01}}},
      {"everything released", {}},
  };
  const uint32_t lengths[] = {1, 2, 3, 17, 64, 533, 2};
  for (const RunCase &k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<uint8_t> ram_a(65536), ram_b;
    for (uint32_t i = 0; i < 65536; i++) ram_a[i] = (uint8_t)(i * 2654435761u >> 13);
    // Directory at $0200: entry 0 loops ($0400, four blocks), entry 1 is a
    // one-shot ($0500, two blocks).
    const uint16_t dir[2][2] = {{0x0400, 0x0400}, {0x0500, 0x0500}};
    for (int e = 0; e < 2; e++)
      for (int j = 0; j < 2; j++) {
        ram_a[0x200 + 4 * e + 2 * j] = (uint8_t)dir[e][j];
        ram_a[0x201 + 4 * e + 2 * j] = (uint8_t)(dir[e][j] >> 8);
      }
    for (int blk = 0; blk < 4; blk++) ram_a[0x0400 + 9 * blk] = (uint8_t)(0x90 | (blk % 4) << 2 | (blk == 3 ? 3 : 0));
    for (int blk = 0; blk < 2; blk++) ram_a[0x0500 + 9 * blk] = (uint8_t)(0xC4 | (blk == 1 ? 1 : 0));
    ram_b = ram_a;
    Dsp *a = dsp_new(ram_a.data());
    Dsp *b = dsp_new(ram_b.data());
    ASSERT_TRUE(a && b);
    for (Dsp *d : {a, b}) {
      dsp_reset(d);
      dsp_write(d, 0x6C, 0x20);
      dsp_write(d, 0x5D, 0x02);
      dsp_write(d, 0x0C, 0x7F);
      dsp_write(d, 0x1C, 0x70);
      for (int v = 0; v < 8; v++) {
        const uint8_t r = (uint8_t)(v << 4);
        dsp_write(d, r | 0, (uint8_t)(0x30 + 5 * v));
        dsp_write(d, r | 1, (uint8_t)(0x50 - 7 * v));
        dsp_write(d, r | 2, (uint8_t)(0x35 * v + 0x11));
        dsp_write(d, r | 3, (uint8_t)(0x05 + 3 * v));
        dsp_write(d, r | 5, 0x8E);
        dsp_write(d, r | 6, 0xB3);
      }
      for (const auto &w : k.writes) dsp_write(d, w.first, w.second);
    }
    for (int round = 0; round < 3; round++) {
      for (uint32_t n : lengths) {
        dsp_generate_samples(a, n);
        for (uint32_t i = 0; i < n; i++) dsp_generate_sample(b);
        ASSERT_EQ(a->ring_write, b->ring_write);
        for (uint32_t i = 0; i < dsp_frames_available(a); i++) {
          int16_t al, ar, bl, br;
          dsp_read_frame(a, i, &al, &ar);
          dsp_read_frame(b, i, &bl, &br);
          ASSERT_EQ(al, bl) << "run of " << n << ", frame " << i;
          ASSERT_EQ(ar, br) << "run of " << n << ", frame " << i;
        }
        dsp_consume(a, dsp_frames_available(a));
        dsp_consume(b, dsp_frames_available(b));
        ASSERT_EQ(0, std::memcmp(a->regs, b->regs, sizeof a->regs)) << "run of " << n;
        ASSERT_EQ(ram_a, ram_b) << "run of " << n;
        std::vector<uint8_t> sa, sb;
        dsp_serialize(a, copy_out, &sa);
        dsp_serialize(b, copy_out, &sb);
        ASSERT_EQ(sa, sb) << "run of " << n;
      }
      // Key-off of everything, then on again for the next round.
      for (Dsp *d : {a, b}) dsp_write(d, 0x5C, round == 0 ? 0xFF : 0x00);
      for (Dsp *d : {a, b}) dsp_write(d, 0x4C, round == 0 ? 0x00 : 0x03);
    }
    dsp_free(a);
    dsp_free(b);
  }
}

}  // namespace
