// The audio device's back-pressure on the S-DSP output ring, with SDL's dummy
// audio driver draining the ring as a real device would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/config/config.h"
#include "app/shell/audio.h"
#include "platform/emu_mutex.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/dsp.h"
#include "runtime/host/frame.h"
#include "runtime/machine/machine.h"

namespace {

class AudioDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO | SDL_INIT_TIMER), 0) << SDL_GetError();
    ASSERT_NE(SnesInit(nullptr, 0), nullptr);
    config_defaults(&native_config);
    native_config.audio_freq = 48000;
    ASSERT_EQ(audio_device_open(), 0);
  }
  static void TearDownTestSuite() {
    audio_device_close();
    SDL_Quit();
  }
  Dsp *dsp() { return g_snes->apu->dsp; }
  // Puts `frames` pending frames of one value into the ring.
  void fill_ring(uint32_t frames, int16_t value) {
    EmuLock lock;
    Dsp *d = dsp();
    d->ring_read = d->ring_write;
    for (uint32_t i = 0; i < frames; i++) {
      d->ring[d->ring_write % kDspRingFrames][0] = value;
      d->ring[d->ring_write % kDspRingFrames][1] = value;
      d->ring_write++;
    }
  }
  uint32_t pending() {
    EmuLock lock;
    return dsp_frames_available(dsp());
  }
};

TEST_F(AudioDevice, FullRingOfSilenceIsCutToItsLast2048Frames) {
  audio_device_pause(false);
  fill_ring(8000, 1);  // within -2..2 counts as silence
  audio_backpressure_wait(0, 0);
  // Cut to 2,048 at once; the device may have taken a little since.
  EXPECT_LE(pending(), 2048u);
  EXPECT_GT(pending(), 1000u);
}

TEST_F(AudioDevice, FullRingOfSoundIsWaitedForUntilTheDeviceDrainsIt) {
  audio_device_pause(false);
  fill_ring(5000, 3000);
  audio_backpressure_wait(0, 0);
  EXPECT_LT(pending(), 4096u);
}

TEST_F(AudioDevice, PausedDeviceNeverHoldsTheGame) {
  audio_device_pause(true);
  EXPECT_FALSE(audio_is_running());
  fill_ring(8000, 3000);
  audio_backpressure_wait(0, 0);
  // Returned without waiting or trimming: nothing drained, nothing cut.
  EXPECT_EQ(pending(), 8000u);
  audio_device_pause(false);
  EXPECT_TRUE(audio_is_running());
}

}  // namespace

namespace {

// A return to the main menu (machine reset) clears the back-pressure's
// give-up, so the next full ring is waited for again; the device's rate
// stays what the device granted.
TEST_F(AudioDevice, MachineResetClearsTheGiveUpAndKeepsTheRate) {
  audio_device_pause(false);
  SDL_LockAudioDevice(audio_device_id());  // the device stops draining
  fill_ring(5000, 3000);
  audio_backpressure_wait(0, 0);  // waits 250 ms, then gives up
  EXPECT_TRUE(audio_backpressure_gave_up());
  machine_reset(1);
  EXPECT_FALSE(audio_backpressure_gave_up());
  SDL_UnlockAudioDevice(audio_device_id());
  EXPECT_EQ(audio_output_rate(), 48000.0);
}

}  // namespace
