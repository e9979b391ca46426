// MSU-1 registers, pack detection and track streaming.
#include "runtime/apu/msu1.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dev_vars.h"
#include "platform/emu_mutex.h"
#include "platform/platform.h"
#include "runtime/apu/apu.h"
#include "platform/file_read.h"

namespace {
// One static block of state serves the register window, the file readers and the audio mix.
// msu1_init turns the environment setting into a base path, which open_data and load_track extend
// to the file names they open. Register writes choose a track and start it, then msu1_prefetch
// copies frames from its file into the ring, and msu1_mix resamples them into the output and
// advances ring_read. Both sides meet only in the ring counters and flags, so they rely on the
// emulation mutex being held.
struct Msu1 {
  uint8_t enabled;
  uint8_t awaiting_base;
  uint8_t base_set;
  char base[1024];
  FILE *data;
  uint8_t data_tried;
  uint8_t seek[4];
  uint16_t track;
  FILE *track_file;
  uint32_t loop_point;   // frames
  uint32_t data_offset;  // 8 with the "MSU1" header, else 0
  uint8_t playing, repeat, missing;
  uint8_t volume;
  // Prefetched source frames (main thread writes, audio thread reads).
  int16_t ring[kMsu1RingFrames][2];
  // Running frame counts, not indices: the fill is ring_write - ring_read, from 0 to
  // kMsu1RingFrames. The ring size divides 2^32, so the unsigned difference and the modulo index
  // both stay right when the counters wrap.
  uint32_t ring_write, ring_read;
  uint8_t stream_end;  // the track file has nothing more to give
  // How far, in source frames, the next output sample lies past ring_read. Carried from one mix
  // call to the next so that blocks join without a jump.
  double pos;
};
Msu1 g_msu;
}  // namespace

static void close_files(void) {
  if (g_msu.data) fclose(g_msu.data);
  if (g_msu.track_file) fclose(g_msu.track_file);
  g_msu.data = nullptr;
  g_msu.track_file = nullptr;
}

static bool is_auto_word(const char *v) {
  static const char *kWords[] = {"1", "on", "auto", "true"};
  for (const char *w : kWords) {
    if (strlen(v) != strlen(w)) continue;
    bool same = true;
    for (size_t i = 0; w[i]; i++)
      if (tolower((unsigned char)v[i]) != w[i]) same = false;
    if (same) return true;
  }
  return false;
}

void msu1_init(void) {
  // Must come before the memset, which would otherwise wipe the handles of files still open.
  close_files();
  memset(&g_msu, 0, sizeof(g_msu));
  g_msu.volume = 255;
  const char *v = plat_env("ORVIK_MSU1");
  if (!v || !*v) return;
  // A base too long is refused whole: no track is looked for at a cut name.
  if (!plat_dev_path_fits("[MSU-1]", "ORVIK_MSU1", v, strlen(v), sizeof g_msu.base - 1, "MSU-1 stays off")) return;
  g_msu.enabled = 1;
  if (is_auto_word(v)) {
    // base_set stays 0 here, so msu1_enabled is false and the registers and the mix do nothing in
    // this state.
    g_msu.awaiting_base = 1;
    printf("[MSU-1] enabled: base='%s'\n", "(awaiting ROM path)");
    return;
  }
  snprintf(g_msu.base, sizeof(g_msu.base), "%s", v);
  g_msu.base_set = 1;
  msu1_pack_detect();
  printf("[MSU-1] enabled: base='%s'\n", g_msu.base);
}

const char *msu1_base(void) { return g_msu.base; }

// The track number of `name` when it is "<stem>-N.pcm" as load_track names
// track N (decimal, no leading zero, at most 65535), else -1.
static long track_of_name(const char *name, const char *stem, size_t stem_len) {
  // A match over stem_len characters proves the name is at least that long, so reading
  // name[stem_len] stays within it.
  if (strncmp(name, stem, stem_len) != 0 || name[stem_len] != '-') return -1;
  const char *digits = name + stem_len + 1;
  long n = 0;
  size_t count = 0;
  // Six digits are enough to exceed 65535 and cannot overflow n; a seventh digit fails the ".pcm"
  // comparison below.
  for (; isdigit((unsigned char)digits[count]) && count < 6; count++) n = n * 10 + (digits[count] - '0');
  if (count == 0 || (count > 1 && digits[0] == '0') || n > 65535 || strcmp(digits + count, ".pcm") != 0) return -1;
  return n;
}

void msu1_each_file(void (*each)(const char *path)) {
  if (!msu1_enabled() || !each) return;
  char path[1100];
  snprintf(path, sizeof path, "%s.msu", g_msu.base);
  each(path);
  const char *slash = strrchr(g_msu.base, '/');
  char folder[sizeof g_msu.base];
  // The folder is what precedes the last slash: "." without a slash, and "/" itself when that
  // slash is the first character.
  if (!slash) snprintf(folder, sizeof folder, ".");
  else snprintf(folder, sizeof folder, "%.*s", slash == g_msu.base ? 1 : (int)(slash - g_msu.base), g_msu.base);
  const char *stem = slash ? slash + 1 : g_msu.base;
  DIR *d = opendir(folder);
  while (struct dirent *e = d ? readdir(d) : nullptr) {
    const long track = track_of_name(e->d_name, stem, strlen(stem));
    if (track < 0) continue;
    // Rebuilt from the base and the number, so the callback gets the very string load_track would
    // open.
    snprintf(path, sizeof path, "%s-%u.pcm", g_msu.base, (unsigned)track);
    each(path);
  }
  if (d) closedir(d);
}

bool msu1_enabled(void) { return g_msu.enabled && g_msu.base_set; }

// A track file name "<stem>-<digits>.pcm"; returns the stem length or -1.
static int track_stem_length(const char *name) {
  size_t len = strlen(name);
  // The shortest accepted name has seven characters, as in "a-1.pcm".
  if (len <= 6) return -1;
  const char *ext = name + len - 4;
  if (ext[0] != '.' || tolower((unsigned char)ext[1]) != 'p' || tolower((unsigned char)ext[2]) != 'c' ||
      tolower((unsigned char)ext[3]) != 'm')
    return -1;
  size_t end = len - 4;  // the stem with its number
  if (!isdigit((unsigned char)name[end - 1])) return -1;
  size_t d = end;
  while (d > 0 && isdigit((unsigned char)name[d - 1])) d--;
  // For "game-12.pcm" the digits start at d = 5 with the dash at 4, which gives a stem length of
  // 4. A d below 2 leaves no room for a stem before the dash.
  if (d < 2 || name[d - 1] != '-') return -1;
  size_t stem = d - 1;
  if (stem == 0 || stem >= 1024) return -1;
  return (int)stem;
}

void msu1_pack_detect(void) {
  if (!plat_is_dir(g_msu.base)) return;
  // A base of "/" becomes empty here; opendir then gets "/" and the final path still starts with a
  // single slash.
  std::string folder = g_msu.base;
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  DIR *dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (struct dirent *e = readdir(dir)) names.emplace_back(e->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());  // a stable listing order

  std::string stems[16];
  int counts[16] = {};
  int nstems = 0;
  for (const std::string &name : names) {
    int sl = track_stem_length(name.c_str());
    if (sl < 0) continue;
    std::string stem = name.substr(0, (size_t)sl);
    int k = 0;
    while (k < nstems && stems[k] != stem) k++;
    if (k == nstems) {
      // With 16 stems known, a new one is ignored, while tracks of the known stems still count.
      if (nstems == 16) continue;
      stems[nstems++] = stem;
    }
    counts[k]++;
  }
  if (nstems == 0) return;
  int best = 0;
  // The strict comparison gives a tie to the stem met first in the sorted listing.
  for (int k = 1; k < nstems; k++)
    if (counts[k] > counts[best]) best = k;
  snprintf(g_msu.base, sizeof(g_msu.base), "%s/%s", folder.c_str(), stems[best].c_str());
  printf("[MSU-1] pack base auto-detected: %s (%d tracks)\n", g_msu.base, counts[best]);
}

static void open_data(void) {
  // One attempt per msu1_init: data_tried keeps a missing data file from being looked for again at
  // each port read.
  if (g_msu.data || g_msu.data_tried) return;
  g_msu.data_tried = 1;
  char path[1100];
  snprintf(path, sizeof(path), "%s.msu", g_msu.base);
  g_msu.data = plat_fopen_input(path, "rb", nullptr, nullptr, 0);
}

static void ring_clear(void) {
  g_msu.ring_write = g_msu.ring_read = 0;
  g_msu.stream_end = 0;
  g_msu.pos = 0.0;
}

static void load_track(void) {
  if (g_msu.track_file) fclose(g_msu.track_file);
  g_msu.track_file = nullptr;
  // Loading always stops playback, so a new track stays silent until a control write sets bit 0
  // again.
  g_msu.playing = 0;
  g_msu.missing = 0;
  ring_clear();
  char path[1100];
  snprintf(path, sizeof(path), "%s-%u.pcm", g_msu.base, (unsigned)g_msu.track);
  FILE *f = plat_fopen_input(path, "rb", nullptr, nullptr, 0);
  if (!f) {
    g_msu.missing = 1;
    return;
  }
  uint8_t head[8];
  size_t got = fread(head, 1, 8, f);
  if (got == 8 && memcmp(head, "MSU1", 4) == 0) {
    g_msu.loop_point = (uint32_t)head[4] | (uint32_t)head[5] << 8 | (uint32_t)head[6] << 16 | (uint32_t)head[7] << 24;
    g_msu.data_offset = 8;
  } else {
    g_msu.loop_point = 0;
    g_msu.data_offset = 0;
    // Without the header the bytes just read are audio, so the stream goes back to the start.
    fseek(f, 0, SEEK_SET);
  }
  g_msu.track_file = f;
}

uint8_t msu1_read(uint16_t address) {
  EmuLock lock;
  if (!msu1_enabled()) return 0;
  switch (address & 7) {
    case 0:  // $2000 status
      // Playing with repeat on reads as 1 + 16 + 32 = 0x31; a track that could not be opened sets
      // bit 3.
      return (uint8_t)(1 | g_msu.missing << 3 | g_msu.playing << 4 | g_msu.repeat << 5);
    case 1: {  // $2001 data port
      open_data();
      if (!g_msu.data) return 0;
      // Each read moves the file on by one byte; past the end, the port keeps returning 0.
      int c = fgetc(g_msu.data);
      return c == EOF ? 0 : (uint8_t)c;
    }
    case 2: return 'S';  // $2002-$2007 identification "S-MSU1"
    case 3: return '-';
    case 4: return 'M';
    case 5: return 'S';
    case 6: return 'U';
    default: return '1';
  }
}

void msu1_write(uint16_t address, uint8_t value) {
  EmuLock lock;
  if (!msu1_enabled()) return;
  switch (address & 7) {
    case 0:
    case 1:
    case 2: g_msu.seek[address & 7] = value; break;  // $2000-$2002 seek bytes
    case 3:                                          // $2003 seek byte 3, seek
      // Only this byte moves the file; the other three are merely stored, so they have to be
      // written first. Bytes 00 00 01 00 seek to 65,536.
      g_msu.seek[3] = value;
      open_data();
      if (g_msu.data) {
        uint32_t off = (uint32_t)g_msu.seek[3] << 24 | (uint32_t)g_msu.seek[2] << 16 | (uint32_t)g_msu.seek[1] << 8 |
                       g_msu.seek[0];
        fseeko(g_msu.data, (off_t)off, SEEK_SET);
      }
      break;
    // Changes the number without loading anything. The load happens on the high byte, so the low
    // byte must already be in place by then.
    case 4: g_msu.track = (uint16_t)((g_msu.track & 0xFF00) | value); break;  // $2004 track low
    case 5:                                                                   // $2005 track high, load
      g_msu.track = (uint16_t)(value << 8 | (g_msu.track & 0xFF));
      load_track();
      break;
    case 6: g_msu.volume = value; break;  // $2006 volume
    default:                              // $2007 control
      g_msu.repeat = (value >> 1) & 1;
      // Clearing bit 0 leaves the ring, pos and the file position alone, so setting it again
      // resumes where the track stopped.
      g_msu.playing = (value & 1) && g_msu.track_file && !g_msu.missing;
      break;
  }
  msu1_prefetch();
}

// Reads up to max frames into the ring at the write index (no wrap).
static uint32_t read_frames(uint32_t max) {
  uint32_t at = g_msu.ring_write % kMsu1RingFrames;
  uint32_t room = kMsu1RingFrames - at;
  // A read stops at the physical end of the ring and the caller loops for the rest: at index
  // 32,000 at most 768 frames are read.
  if (max > room) max = room;
  uint8_t *dst = (uint8_t *)g_msu.ring[at];
  size_t got = fread(dst, 4, max, g_msu.track_file);
  for (size_t i = 0; i < got; i++) {  // little-endian to host order
    // The file bytes lie in the very slot being converted, so both samples are decoded before
    // either is stored.
    const uint8_t *p = dst + 4 * i;
    int16_t l = (int16_t)(p[0] | p[1] << 8), r = (int16_t)(p[2] | p[3] << 8);
    g_msu.ring[at + i][0] = l;
    g_msu.ring[at + i][1] = r;
  }
  g_msu.ring_write += (uint32_t)got;
  return (uint32_t)got;
}

void msu1_prefetch(void) {
  // msu1_write already holds this lock when it calls here, so the mutex has to allow nesting
  // within a thread.
  EmuLock lock;
  if (!g_msu.enabled || !g_msu.playing || !g_msu.track_file || g_msu.stream_end) return;
  bool just_looped = false;
  while (g_msu.ring_write - g_msu.ring_read < kMsu1RingFrames) {
    uint32_t want = kMsu1RingFrames - (g_msu.ring_write - g_msu.ring_read);
    uint32_t got = read_frames(want);
    if (got > 0) {
      just_looped = false;
      continue;
    }
    // The file ran short.
    if (!g_msu.repeat || just_looped) {
      g_msu.stream_end = 1;
      return;
    }
    // Computed in 64 bits because loop_point * 4 can exceed 32. Loop point 1,000 in a file with a
    // header gives byte 4,008.
    uint64_t at = (uint64_t)g_msu.data_offset + (uint64_t)g_msu.loop_point * 4;
    if (fseeko(g_msu.track_file, (off_t)at, SEEK_SET) != 0) {
      g_msu.stream_end = 1;
      return;
    }
    just_looped = true;
  }
}

void msu1_mix(int16_t *buffer, int n) {
  if (!msu1_enabled() || n <= 0 || !g_msu.playing || !g_msu.track_file) return;
  double rate = audio_output_rate();
  double step = rate < 1.0 ? 1.0 : 44100.0 / rate;
  double first = std::trunc((n - 1) * step + g_msu.pos);
  // Interpolation reads one frame beyond the last whole position. At 48,000 Hz the step is
  // 0.91875, so 512 samples from pos 0 reach frame 469 and need 471 frames.
  uint32_t needed = (uint32_t)(first > 0 ? first : 0) + 2;
  uint32_t avail = g_msu.ring_write - g_msu.ring_read;
  uint32_t last = needed - 1;
  auto frame = [&](uint32_t o, int c) -> int32_t {
    if (o >= avail) return 0;  // not delivered (end of track or prefetch behind)
    return g_msu.ring[(g_msu.ring_read + o) % kMsu1RingFrames][c];
  };
  // Volume 0 skips only the mixing; the position below still advances, so a muted track keeps its
  // time.
  if (g_msu.volume != 0) {
    for (int i = 0; i < n; i++) {
      double x = i * step + g_msu.pos;
      uint32_t o = (uint32_t)std::trunc(x);
      double f = x - o;
      uint32_t a = o < last ? o : last;
      uint32_t b = o + 1 < last ? o + 1 : last;
      for (int c = 0; c < 2; c++) {
        int32_t s0 = frame(a, c), s1 = frame(b, c);
        int32_t sample = (int32_t)std::trunc(s0 + (s1 - s0) * f);
        int32_t out = buffer[2 * i + c] + g_msu.volume * sample / 255;
        if (out > 32767) out = 32767;
        if (out < -32768) out = -32768;
        buffer[2 * i + c] = (int16_t)out;
      }
    }
  }
  double end = n * step + g_msu.pos;
  uint32_t used = (uint32_t)std::trunc(end);
  if (used > needed) used = needed;
  // In the example above end is 470.4, so 470 frames are used and pos becomes 0.4. When the ring
  // runs short, ring_read stops at ring_write, so frames that arrive late are still played.
  g_msu.ring_read += used < avail ? used : avail;
  g_msu.pos = end - used;
  // An empty ring alone does not stop the track, since the prefetch may just be behind; the file
  // must also have ended.
  if (avail < needed && g_msu.stream_end && g_msu.ring_read == g_msu.ring_write) g_msu.playing = 0;
}
