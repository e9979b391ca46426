// MSU-1: the cartridge extension with a large data file and 44.1 kHz PCM
// tracks, switched on by ORVIK_MSU1 (a pack base path or folder). Its eight
// registers live at $2000-$2007 while a base is set.
//
// Track audio reaches the audio thread through a fixed in-memory ring that
// the main thread fills (msu1_prefetch, under the emulation mutex); the
// audio thread's msu1_mix never touches files or allocates.
#pragma once
#include <cstdint>

// Size of the prefetched track ring in source frames (about 0.74 s).
constexpr uint32_t kMsu1RingFrames = 32768;

// Clears the state, sets the volume to 255 and reads ORVIK_MSU1.
void msu1_init(void);
// When the base names a folder, picks the folder's most complete track set.
void msu1_pack_detect(void);
// Enabled and a base set: the register window is live.
bool msu1_enabled(void);
// Register window (address & 7); take the emulation mutex themselves.
uint8_t msu1_read(uint16_t address);
void msu1_write(uint16_t address, uint8_t value);
// Main thread: tops up the track ring from the open track file. Called after
// register writes and by the APU's frame-boundary run; cheap when idle.
void msu1_prefetch(void);
// Audio thread (inside audio_pull, mutex held): adds the playing track.
void msu1_mix(int16_t *buffer, int frames);
// Current base path ("" when none).
const char *msu1_base(void);
// While enabled: `each` is called with the data file's name and with the
// name of every track file present, as the registers open them.
void msu1_each_file(void (*each)(const char *path));
