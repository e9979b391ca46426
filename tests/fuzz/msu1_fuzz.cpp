// Fuzz target for the MSU-1: the data file and the audio tracks of a pack
// (<base>.msu, <base>-N.pcm) are files the user drops beside the cartridge,
// and the game's writes choose the seek offsets, tracks, loop and volume, so
// no file and no register sequence may make the streaming read outside its
// ring, mix outside the buffer or loop without end.
//
// The pack lives in a folder of the run's own; ORVIK_MSU1 names its base.
// Input: byte 0 the output rate (bits 0-1: 44.1, 48, 32 kHz or below 1),
// byte 1 the length of the data file (times 16), byte 2 that of track 1
// (times 64; track 2 is the rest); then a register script of (a, b) pairs,
// byte 3 giving its length; then the files' bytes.
//   a bits 5-7 = 0..3  write b to register $2000 + (a & 7)
//                4     read register $2000 + (a & 7), b + 1 times
//                5     mix b * 16 + 1 output frames
//                6     prefetch
//                7     the pack again (init and detection)
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"
#include "tests/support/temp_dir.h"

namespace {

std::string g_dir, g_base;
double g_rate = 44100.0;

void setup(void) {
  g_dir = make_temp_dir("brelvar_msu1_fuzz");
  if (g_dir.empty()) abort();
  g_base = g_dir + "/pack";
  setenv("ORVIK_MSU1", g_base.c_str(), 1);
  atexit([] { remove_temp_dir(g_dir); });
}

void write_file(const std::string &path, const uint8_t *bytes, size_t n, bool present) {
  if (!present) {
    unlink(path.c_str());
    return;
  }
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  if (n && fwrite(bytes, 1, n, f) != n) abort();
  if (fclose(f) != 0) abort();
}

}  // namespace

// The output rate the mix resamples to (the audio output's, which this
// target does not link).
double audio_output_rate(void) { return g_rate; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (g_dir.empty()) setup();
  if (size < 4) return 0;
  static const double kRates[4] = {44100.0, 48000.0, 32000.0, 0.5};
  g_rate = kRates[data[0] & 3];
  const uint8_t *p = data + 4;
  size_t left = size - 4;
  size_t pairs = data[3];
  if (pairs * 2 > left) pairs = left / 2;
  const uint8_t *script = p;
  p += pairs * 2;
  left -= pairs * 2;
  size_t n_data = (size_t)data[1] * 16, n_one = (size_t)data[2] * 64;
  if (n_data > left) n_data = left;
  write_file(g_base + ".msu", p, n_data, (data[0] & 4) == 0);
  p += n_data;
  left -= n_data;
  if (n_one > left) n_one = left;
  write_file(g_base + "-1.pcm", p, n_one, (data[0] & 8) == 0);
  p += n_one;
  left -= n_one;
  write_file(g_base + "-2.pcm", p, left, (data[0] & 16) == 0);

  msu1_init();
  static int16_t mix[2 * (255 * 16 + 1) + 4];
  for (size_t i = 0; i < pairs; i++) {
    const uint8_t a = script[2 * i], b = script[2 * i + 1];
    switch (a >> 5) {
      case 4:
        for (int k = 0; k <= b; k++) (void)msu1_read((uint16_t)(0x2000 + (a & 7)));
        break;
      case 5: {
        const int frames = b * 16 + 1;
        // One frame past the mix on each side must stay as it was.
        mix[0] = mix[1] = 0x1234;
        mix[2 + 2 * frames] = mix[3 + 2 * frames] = 0x1234;
        msu1_mix(mix + 2, frames);
        if (mix[0] != 0x1234 || mix[1] != 0x1234 || mix[2 + 2 * frames] != 0x1234 || mix[3 + 2 * frames] != 0x1234)
          abort();
        break;
      }
      case 6: msu1_prefetch(); break;
      case 7:
        msu1_init();
        msu1_pack_detect();
        break;
      default: msu1_write((uint16_t)(0x2000 + (a & 7)), b); break;
    }
  }
  msu1_init();  // closes the pack's files
  return 0;
}
