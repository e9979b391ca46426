// The audio device's arithmetic: block length, master volume (the requested
// rate is the settings' rule, config_audio_request_rate).
#include <algorithm>

#include "app/shell/audio.h"

int32_t audio_block_length(int32_t rate) { return (int32_t)(((int64_t)rate * 534 + 16020) / 32040); }

void audio_apply_volume(int16_t *samples, int32_t count, int32_t volume) {
  const int32_t v = std::clamp(volume, 0, 100);
  if (v == 100) return;
  for (int32_t i = 0; i < count; i++) samples[i] = (int16_t)(v * samples[i] / 100);
}
