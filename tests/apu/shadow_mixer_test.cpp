// Shadow mixer verdicts: engaging on agreement, disengaging with one message
// after three divergent blocks, and calibrating a steady level ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/apu/dsp.h"

namespace {

// One evaluation block (65,536 checks) with a slowly varying hardware level
// and the shadow at ratio times it.
void feed_block(ShadowMixer *m, double ratio, int block) {
  for (int i = 0; i < 65536; i++) {
    double t = (block * 65536.0 + i) / 4000.0;
    float hw = (float)(0.3 + 0.2 * std::sin(t));
    m->armed = 1;
    shadow_mixer_check(m, hw, -hw, (float)(hw * ratio), (float)(-hw * ratio));
  }
}

TEST(ShadowMixer, EngagesDegradesAndCalibrates) {
  ShadowMixer *m = (ShadowMixer *)calloc(1, sizeof(ShadowMixer));
  shadow_mixer_reset(m);
  int block = 0;

  feed_block(m, 1.0, block++);
  EXPECT_EQ(m->engaged, 1);
  EXPECT_NEAR(m->last_ratio, 1.0, 1e-3);
  EXPECT_NEAR(m->last_corr, 1.0, 1e-3);

  // A silent shadow: level ratio 0, three bad blocks in a row.
  for (int k = 0; k < 2; k++) feed_block(m, 0.0, block++);
  EXPECT_EQ(m->engaged, 1);
  EXPECT_EQ(m->message[0], 0);
  feed_block(m, 0.0, block++);
  EXPECT_EQ(m->engaged, 0);
  EXPECT_EQ(m->degradations, 1u);
  EXPECT_EQ(m->required_passes, 2u);
  EXPECT_NE(strstr(m->message, "shadow/canon correlation"), nullptr);

  // A steady ratio of 2 is taken as a calibration, not a verdict.
  for (int k = 0; k < 3; k++) feed_block(m, 2.0, block++);
  EXPECT_EQ(m->calibrated, 1);
  EXPECT_NEAR(m->gain, 0.5, 1e-3);
  EXPECT_EQ(m->engaged, 0);

  // Agreement again needs two passes now.
  feed_block(m, 1.0, block++);
  EXPECT_EQ(m->engaged, 0);
  feed_block(m, 1.0, block++);
  EXPECT_EQ(m->engaged, 1);
  free(m);
}

TEST(ShadowMixer, QuietHardwareIsNotJudged) {
  ShadowMixer *m = (ShadowMixer *)calloc(1, sizeof(ShadowMixer));
  shadow_mixer_reset(m);
  for (int i = 0; i < 65536; i++) shadow_mixer_check(m, 0.001f, 0.001f, 0.5f, 0.5f);
  EXPECT_EQ(m->engaged, 0);
  EXPECT_EQ(m->passes, 0u);
  EXPECT_EQ(m->fails, 0u);
  EXPECT_EQ(m->last_ratio, 0.0f);
  free(m);
}

}  // namespace
