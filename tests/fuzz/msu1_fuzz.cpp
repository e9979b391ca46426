// Fuzz target for the MSU-1: the data file and the audio tracks of a pack
// (<base>.msu, <base>-N.pcm) are files the user drops beside the cartridge,
// and the game's writes choose the seek offsets, tracks, loop and volume, so
// no file and no register sequence may make the streaming read outside its
// ring, mix outside the buffer or loop without end.
//
// The pack lives in a folder of the run's own; ORVIK_MSU1 names its base,
// or (byte 0 bit 5) the folder itself, which the pack detection
// (msu1_pack_detect) scans for track names "<stem>-<number>.pcm" and takes
// the stem with the most tracks (bit 6: the folder named with a slash at
// its end).
// Input: byte 0 the output rate (bits 0-1: 44.1, 48, 32 kHz or below 1),
// byte 1 the length of the data file (times 16), byte 2 that of track 1
// (times 64; track 2 is the rest); then a register script of (a, b) pairs,
// byte 3 giving its length; then, when the folder is named, a count of
// further empty files in the folder (0-23) and for each a length (0-31) and
// the letters of its name after an "x" (each byte picks one of
// "-.0123456789pcmPCMx_a"); then the files' bytes.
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

#include "platform/platform.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"
#include "tests/support/temp_dir.h"

namespace {

std::string g_dir, g_base;
double g_rate = 44100.0;
// The further files of the input before, removed after it.
std::vector<std::string> g_extra;

void setup(void) {
  g_dir = make_temp_dir("brelvar_msu1_fuzz");
  if (g_dir.empty()) abort();
  g_base = g_dir + "/pack";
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
  const bool folder = data[0] & 32;
  const std::string named = folder ? ((data[0] & 64) ? g_dir + "/" : g_dir) : g_base;
  // Through the platform, whose cache of the environment it clears.
  if (!plat_setenv("ORVIK_MSU1", named.c_str())) abort();
  for (const std::string &name : g_extra) unlink((g_dir + "/" + name).c_str());
  g_extra.clear();
  if (folder && left) {
    static const char kLetters[] = "-.0123456789pcmPCMx_a";
    size_t count = (size_t)(*p++ % 24);
    left--;
    for (; count && left; count--) {
      size_t length = (size_t)(*p++ % 32);
      left--;
      if (length > left) length = left;
      std::string name = "x";  // never one of the pack's own names, "." or ".."
      for (size_t i = 0; i < length; i++) name += kLetters[p[i] % (sizeof kLetters - 1)];
      p += length;
      left -= length;
      write_file(g_dir + "/" + name, nullptr, 0, true);
      g_extra.push_back(name);
    }
  }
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
  // The base stays in the pack's folder, whatever names the folder holds.
  if (strncmp(msu1_base(), g_dir.c_str(), g_dir.size()) != 0) abort();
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
