#include "app/shell/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#if BRELVAR_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "app/cmdline/cmdline.h"
#include "app/config/config.h"
#include "app/shell/sdl_files.h"
#include "app/shell/shell.h"
#include "platform/emu_mutex.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/dsp.h"
#include "runtime/machine/machine.h"

uint32_t shell_idle_frames = 0;

namespace {

constexpr uint32_t kRingFullFrames = 4096;
constexpr uint32_t kSilenceKeepFrames = 2048;
constexpr int kBlockCap = 1024;

SDL_AudioDeviceID g_device = 0;
volatile bool g_running = false;
bool g_paused = false;

// Audio thread only (the block length is set before playback starts).
int16_t g_block[kBlockCap * 2];
int32_t g_block_length = 735;
int32_t g_block_left = 0;
int32_t g_block_pos = 0;

// Back-pressure give-up state.
bool g_gave_up = false;
uint32_t g_gave_up_read = 0;

#if BRELVAR_HAVE_ALSA
// ALSA's own messages (a machine without a sound card gives several "ALSA
// lib ..." lines while SDL looks for a device) are not the program's: the
// one line the program gives about the sound is its warning below.
void alsa_message_dropped(const char *, int, const char *, int, const char *, ...) {}
#endif

Dsp *current_dsp(void) {
  if (!g_snes || !g_snes->apu) return nullptr;
  return g_snes->apu->dsp;
}

// True when every pending ring frame is within -2..2 on both channels.
// Caller holds the emulation mutex.
bool pending_is_near_silent(const Dsp *dsp) {
  for (uint32_t i = dsp->ring_read; i != dsp->ring_write; i++) {
    const int16_t *f = dsp->ring[i % kDspRingFrames];
    if (f[0] < -2 || f[0] > 2 || f[1] < -2 || f[1] > 2) return false;
  }
  return true;
}

}  // namespace

void audio_block_reset(int32_t block_length) {
  g_block_length = block_length;
  g_block_left = 0;
  g_block_pos = 0;
}

void audio_fill(int16_t *dst, int32_t frames, AudioPullFn pull) {
  if (g_block_length < 1) g_block_length = 735;
  int32_t written = 0;
  while (written < frames) {
    if (g_block_left <= 0) {
      int32_t n = std::min(g_block_length, kBlockCap);
      pull(g_block, n);
      g_block_pos = 0;
      g_block_left = n;
    }
    int32_t n = std::min(frames - written, g_block_left);
    std::copy_n(g_block + 2 * g_block_pos, 2 * n, dst + 2 * written);
    written += n;
    g_block_pos += n;
    g_block_left -= n;
  }
}

void audio_callback(void *, uint8_t *out, int bytes) {
  if (g_block_length < 1) g_block_length = 735;
  if (bytes < 4) return;
  int16_t *dst = (int16_t *)out;
  const int32_t frames = bytes / 4;
  audio_fill(dst, frames, audio_pull);
  audio_apply_volume(dst, frames * 2, native_config.master_volume);
}

void audio_backpressure_wait(uint8_t, uint8_t) {
  if (!current_dsp() || !g_running) return;
  const uint32_t start = SDL_GetTicks();
  for (;;) {
    uint32_t read_index;
    {
      EmuLock lock;
      Dsp *dsp = current_dsp();
      if (!dsp) return;
      if (dsp_frames_available(dsp) < kRingFullFrames) {
        g_gave_up = false;
        return;
      }
      if (pending_is_near_silent(dsp)) {
        dsp->ring_read = dsp->ring_write - kSilenceKeepFrames;
        g_gave_up = false;
        return;
      }
      read_index = dsp->ring_read;
    }
    if (g_gave_up && read_index == g_gave_up_read) return;
    g_gave_up = false;
    if (SDL_GetTicks() - start >= 250) {
      g_gave_up_read = read_index;
      g_gave_up = true;
      return;
    }
    SDL_Delay(1);
  }
}

// A machine reset (main-menu return) forgets the give-up: the next full ring
// is waited for again. Runs with the emulation mutex held.
void audio_backpressure_reset(void) { g_gave_up = false; }

bool audio_backpressure_gave_up(void) { return g_gave_up; }

void audio_flush_on_command(uint8_t port, uint16_t value, uint8_t) {
  if ((port & 0xFF) != 0 || (value & 0xFF) != 0xEF) return;
  if (!g_running || shell_idle_frames < 120 || cmdline_options.netplay_role != NETPLAY_ROLE_NONE) return;
  {
    EmuLock lock;
    Dsp *dsp = current_dsp();
    if (!dsp || pending_is_near_silent(dsp)) return;
  }
  for (int i = 0; i < 66; i++) {
    {
      EmuLock lock;
      if (!g_snes || !g_snes->apu) return;
      apu_step_many(g_snes->apu, kApuCyclesPerFrame);
    }
    audio_backpressure_wait(0, 0);
  }
}

int audio_device_open(void) {
  SDL_AudioSpec want = {}, have = {};
  want.freq = config_audio_request_rate(native_config.audio_freq);
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 512;
  want.callback = audio_callback;
  want.userdata = nullptr;
  // The sound subsystem starts here, not with the rest of SDL: a driver that
  // cannot start costs the sound, not the run.
#if BRELVAR_HAVE_ALSA
  // SDL loads the same library, so the handler holds for its calls too.
  snd_lib_error_set_handler(alsa_message_dropped);
#endif
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The disk driver writes the sound to a file it opens itself, by the name
  // its variable gives: judged at start-up as an output of the run, and
  // looked up again here, just before SDL opens it. The device is asked for
  // by no name: to this driver a name would be the file's.
  // The ALSA driver opens the device AUDIODEV names, which may be a plugin
  // writing the sound to a file of any name: refused as the disk driver's.
  if (started && ((sdl_disk_audio_started() && !shell_check_disk_audio_file()) || !sdl_check_audio_device())) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return AUDIO_FILE_REFUSED;
  }
  if (started) g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_device == 0) {
    printf("[Audio] Warning: Could not open audio device: %s\n", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return AUDIO_NO_DEVICE;
  }
  audio_set_output_rate((double)have.freq);
  apu_set_port_observer(audio_backpressure_wait);
  apu_set_port_observer_wide(audio_flush_on_command);
  apu_set_port_observer_reset(audio_backpressure_reset);
  g_running = true;
  g_paused = false;
  audio_block_reset(audio_block_length(have.freq));
  SDL_PauseAudioDevice(g_device, 0);
  printf("[Audio] SDL Audio Device opened (%d Hz, %d channels, %d samples, %d per block)\n", have.freq, have.channels,
         have.samples, g_block_length);
  return 0;
}

void audio_device_close(void) {
  if (g_device == 0) return;
  g_running = false;
  apu_set_port_observer(nullptr);
  apu_set_port_observer_wide(nullptr);
  apu_set_port_observer_reset(nullptr);
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool audio_device_present(void) { return g_device != 0; }
uint32_t audio_device_id(void) { return g_device; }

void audio_device_pause(bool paused) {
  g_running = g_device != 0 && !paused;
  if (g_device == 0 || paused == g_paused) return;
  g_paused = paused;
  SDL_PauseAudioDevice(g_device, paused ? 1 : 0);
}

bool audio_is_running(void) { return g_running; }
