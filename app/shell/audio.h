// The SDL audio device: feeds the device from the resampler in blocks of one
// video frame of sound, applies the master volume, and ties the game's speed
// to the device through two APU port observers (back-pressure before each
// port write while the S-DSP ring is full; a play-out before sound command
// $EF once input has been idle a while).
#pragma once
#include <cstdint>

enum { AUDIO_NO_DEVICE = -1, AUDIO_FILE_REFUSED = -2 };
// Opens the default output device (after the window). Returns 0, or
// AUDIO_NO_DEVICE when no device opened (a warning is printed; the game runs
// on without sound), or AUDIO_FILE_REFUSED when the sound started on SDL's
// disk driver and its file has another role in the run (its line is printed;
// the run ends there).
int audio_device_open(void);
void audio_device_close(void);
bool audio_device_present(void);
// SDL's id of the open device (0 when none).
uint32_t audio_device_id(void);
// Pauses (true) or resumes (false) the device; the audio-running flag follows.
void audio_device_pause(bool paused);
bool audio_is_running(void);

// SDL's callback (audio thread).
void audio_callback(void *user, uint8_t *out, int bytes);
// The callback's block logic: `frames` stereo frames from blocks of one video
// frame of sound, each block taken whole from `pull` (the resampler) and
// handed out across as many callbacks as it lasts.
typedef void (*AudioPullFn)(int16_t *buffer, int frames);
void audio_fill(int16_t *dst, int32_t frames, AudioPullFn pull);
// The narrow and wide APU port observers (main thread).
void audio_backpressure_wait(uint8_t port, uint8_t value);
void audio_flush_on_command(uint8_t port, uint16_t value, uint8_t wide);
// The back-pressure's give-up (set after a 250 ms wait on a device that does
// not drain) and its reset, which a machine reset calls through the APU.
bool audio_backpressure_gave_up(void);
void audio_backpressure_reset(void);

// Frames per block: round(rate / 60) in integer arithmetic.
int32_t audio_block_length(int32_t rate);
// Master volume: the setting is clamped to 0..100; 100 leaves the samples
// as they are, below that each s becomes v x s / 100 (toward zero).
void audio_apply_volume(int16_t *samples, int32_t count, int32_t volume);
// Resets the block state and sets the block length (tests and open).
void audio_block_reset(int32_t block_length);

// Frames in a row without input on players 1 and 2 (kept by the main loop).
extern uint32_t shell_idle_frames;
