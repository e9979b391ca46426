// MSU-1: register window, data file, track formats, looping, volume and
// pack detection, on fixture files written into the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"

namespace {

// Drives the MSU-1 code through its registers at $2000-$2007 and through msu1_mix, and compares
// status bits, data bytes and mixed samples with known values. The helpers write fixture files,
// set ORVIK_MSU1 to a base path, run msu1_init, then select a track and pull frames from it. The
// base is a prefix, not a file: with "/game" at its end, the data file is game.msu and track 1 is
// game-1.pcm. The variable, its cache, the MSU-1 state and the output rate outlive a test, so
// Msu1Fixture sets them back.
std::string fixture_dir(const char *name) {
  std::string dir = std::string(BRELVAR_BINARY_DIR) + "/apu_msu1_fixtures/" + name;
  plat_mkdir_p(dir.c_str());
  return dir;
}

// A failed ASSERT returns from this helper only, so the calling test carries on without the file.
// Fatal assertions also need the void return type.
void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// A track whose frame i is (100 + i, -(100 + i)); headed with the loop point
// when loop >= 0.
std::vector<uint8_t> track(int frames, long loop) {
  std::vector<uint8_t> b;
  if (loop >= 0) {
    b = {'M', 'S', 'U', '1'};
    // Least significant byte first, counted in frames: loop 4 is stored as 04 00 00 00.
    for (int k = 0; k < 4; k++) b.push_back((uint8_t)(loop >> (8 * k)));
  }
  for (int i = 0; i < frames; i++) {
    // Opposite signs expose swapped channels, and the offset of 100 tells frame 0 from silence.
    int16_t l = (int16_t)(100 + i), r = (int16_t) - (100 + i);
    b.push_back((uint8_t)l);
    b.push_back((uint8_t)((uint16_t)l >> 8));
    b.push_back((uint8_t)r);
    b.push_back((uint8_t)((uint16_t)r >> 8));
  }
  return b;
}

// The cache is dropped between setting the variable and msu1_init, so that init sees the new
// value. What init prints is discarded here; tests that check the text capture it themselves.
void start_msu(const std::string &value) {
  plat_setenv("ORVIK_MSU1", value.c_str());
  plat_env_reset_cache();
  testing::internal::CaptureStdout();
  msu1_init();
  testing::internal::GetCapturedStdout();
}

// Control goes last because it acts on the track just selected. Bit 0 plays, bit 1 repeats.
void play(uint16_t track_no, uint8_t control) {
  msu1_write(0x2004, (uint8_t)track_no);
  msu1_write(0x2005, (uint8_t)(track_no >> 8));
  msu1_write(0x2007, control);
}

// msu1_mix adds to what the buffer holds, so starting from zeros yields the track alone. Frame i
// is at 2 * i (left) and 2 * i + 1 (right).
std::vector<int16_t> mix(int frames) {
  std::vector<int16_t> buf((size_t)frames * 2, 0);
  msu1_mix(buf.data(), frames);
  return buf;
}

struct Msu1Fixture : ::testing::Test {
  // At 44,100 Hz one output frame takes exactly one source frame, so expected samples can be read
  // straight off track().
  void SetUp() override { audio_set_output_rate(44100); }
  void TearDown() override {
    plat_unsetenv("ORVIK_MSU1");
    plat_env_reset_cache();
    msu1_init();
    audio_set_output_rate(32040);
  }
};

TEST_F(Msu1Fixture, IdentificationAndStatus) {
  std::string dir = fixture_dir("ident");
  start_msu(dir + "/game");
  ASSERT_TRUE(msu1_enabled());
  std::string id;
  for (uint16_t a = 0x2002; a <= 0x2007; a++) id += (char)msu1_read(a);
  EXPECT_EQ(id, "S-MSU1");
  EXPECT_EQ(msu1_read(0x2000), 0x01);
  play(7, 0x03);  // no such track
  // $29 is revision 1, track missing ($08) and repeat ($20). The playing bit $10 stays clear
  // although play was requested.
  EXPECT_EQ(msu1_read(0x2000), 0x01 | 0x08 | 0x20);
}

// The words match in any letter case but name no path, so the registers read 0 instead of the
// identification until a base is known.
TEST_F(Msu1Fixture, AutomaticWordsWaitForABase) {
  for (const char *word : {"TRUE", "on", "Auto", "1"}) {
    plat_setenv("ORVIK_MSU1", word);
    plat_env_reset_cache();
    testing::internal::CaptureStdout();
    msu1_init();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[MSU-1] enabled: base='(awaiting ROM path)'"), std::string::npos) << word;
    EXPECT_FALSE(msu1_enabled()) << word;
    EXPECT_EQ(msu1_read(0x2002), 0) << word;
  }
}

TEST_F(Msu1Fixture, DataFileReadsFromTheSeekOffset) {
  std::string dir = fixture_dir("data");
  std::vector<uint8_t> data(300);
  for (size_t i = 0; i < data.size(); i++) data[i] = (uint8_t)(i * 7);
  write_file(dir + "/game.msu", data);
  start_msu(dir + "/game");
  EXPECT_EQ(msu1_read(0x2001), data[0]);
  // The offset is written low byte first: $0000012A is 298, which leaves just two of the 300 bytes
  // to read.
  msu1_write(0x2000, 0x2A);
  msu1_write(0x2001, 0x01);
  msu1_write(0x2002, 0x00);
  msu1_write(0x2003, 0x00);
  EXPECT_EQ(msu1_read(0x2001), data[0x12A]);
  EXPECT_EQ(msu1_read(0x2001), data[0x12B]);
  EXPECT_EQ(msu1_read(0x2001), 0);  // past the end
}

TEST_F(Msu1Fixture, AMissingDataFileReadsZero) {
  start_msu(fixture_dir("nodata") + "/game");
  EXPECT_EQ(msu1_read(0x2001), 0);
  EXPECT_EQ(msu1_read(0x2001), 0);
}

TEST_F(Msu1Fixture, TrackFormatsAndLooping) {
  std::string dir = fixture_dir("tracks");
  write_file(dir + "/game-1.pcm", track(10, -1));  // no header: from byte 0, loop 0
  write_file(dir + "/game-2.pcm", track(10, 4));   // header, loop at frame 4
  start_msu(dir + "/game");
  struct {
    uint16_t track;
    uint8_t control;
    int expect[16];  // left channel minus 100, -1 for silence
    bool playing_after;
  } cases[] = {
      {1, 0x01, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, -1, -1, -1, -1}, false},
      {1, 0x03, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5}, true},
      {2, 0x03, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5, 6, 7, 8, 9}, true},
  };
  // Row two selects the track that row one ran to its end, so it must restart at frame 0. The
  // unscaled samples also rely on full volume after msu1_init, as $2006 is not written.
  for (auto &c : cases) {
    play(c.track, c.control);
    std::vector<int16_t> out = mix(16);
    for (int i = 0; i < 16; i++) {
      int16_t want = c.expect[i] < 0 ? 0 : (int16_t)(100 + c.expect[i]);
      EXPECT_EQ(out[2 * i], want) << "track " << c.track << " frame " << i;
      EXPECT_EQ(out[2 * i + 1], -want) << "track " << c.track << " frame " << i;
    }
    EXPECT_EQ((msu1_read(0x2000) & 0x10) != 0, c.playing_after) << c.track;
  }
}

TEST_F(Msu1Fixture, VolumeScalesAndZeroStillAdvances) {
  std::string dir = fixture_dir("volume");
  write_file(dir + "/game-3.pcm", track(40, 0));
  start_msu(dir + "/game");
  play(3, 0x01);
  msu1_write(0x2006, 0);
  // The non-zero fill shows that volume 0 leaves the buffer as it was instead of clearing it.
  std::vector<int16_t> buf(20, 5);
  msu1_mix(buf.data(), 10);
  for (int16_t v : buf) EXPECT_EQ(v, 5);
  msu1_write(0x2006, 128);
  std::vector<int16_t> out = mix(2);
  // Frame 10 holds 110, and 128 * 110 / 255 truncates to 55. The right channel gives -55, so
  // rounding is toward zero.
  EXPECT_EQ(out[0], 128 * 110 / 255);  // frame 10: the zero-volume pull advanced
  EXPECT_EQ(out[1], -(128 * 110 / 255));
}

TEST_F(Msu1Fixture, MixAddsWithSaturation) {
  std::string dir = fixture_dir("clamp");
  write_file(dir + "/game-4.pcm", track(8, 0));
  start_msu(dir + "/game");
  play(4, 0x01);
  // Frame 0 would reach 32,800 and -32,800, past both ends of the 16-bit range.
  std::vector<int16_t> buf = {32700, -32700, 0, 0};
  msu1_mix(buf.data(), 2);
  EXPECT_EQ(buf[0], 32767);
  EXPECT_EQ(buf[1], -32768);
  EXPECT_EQ(buf[2], 101);
}

TEST_F(Msu1Fixture, HalfRateReadsTwoSourceFramesPerOutputFrame) {
  std::string dir = fixture_dir("rate");
  write_file(dir + "/game-5.pcm", track(64, 0));
  start_msu(dir + "/game");
  audio_set_output_rate(22050);
  play(5, 0x01);
  std::vector<int16_t> out = mix(4);
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(out[2], 102);
  EXPECT_EQ(out[6], 106);
  // The source position carries over between calls: four output frames used source frames 0, 2, 4
  // and 6, so the next is 8.
  out = mix(1);
  EXPECT_EQ(out[0], 108);
}

struct PackCase {
  const char *name;
  std::vector<const char *> files;
  const char *stem;  // null: the folder stays the base
  int tracks;
};

TEST_F(Msu1Fixture, PackDetectionPicksTheLargestTrackSet) {
  // The stem ends at the last hyphen, the number may have several digits and the extension matches
  // in any case. An empty stem, a missing number or another extension rules a file out.
  std::vector<PackCase> cases = {
      {"two_stems", {"alpha-1.pcm", "alpha-2.pcm", "beta-1.pcm"}, "alpha", 2},
      {"case_and_digits", {"x-10.PCM", "song-1.pcm", "song-22.Pcm"}, "song", 2},
      {"tie_first_listed", {"aa-1.pcm", "bb-1.pcm"}, "aa", 1},
      {"not_tracks", {"game.msu", "nodash1.pcm", "-1.pcm", "name-.pcm", "abc-1.wav"}, nullptr, 0},
      {"with_hyphens", {"my-game-3.pcm", "my-game-4.pcm", "other-1.pcm"}, "my-game", 2},
  };
  for (auto &c : cases) {
    std::string dir = fixture_dir((std::string("pack_") + c.name).c_str());
    for (const char *f : c.files) write_file(dir + "/" + f, {0, 0, 0, 0});
    // The closing slash makes the value a folder, which starts the detection. The files must exist
    // by then, because msu1_init does the scan.
    plat_setenv("ORVIK_MSU1", (dir + "/").c_str());
    plat_env_reset_cache();
    testing::internal::CaptureStdout();
    msu1_init();
    std::string out = testing::internal::GetCapturedStdout();
    if (c.stem) {
      EXPECT_EQ(std::string(msu1_base()), dir + "/" + c.stem) << c.name;
      char line[2048];
      snprintf(line, sizeof(line), "[MSU-1] pack base auto-detected: %s/%s (%d tracks)", dir.c_str(), c.stem, c.tracks);
      EXPECT_NE(out.find(line), std::string::npos) << c.name << ": " << out;
    } else {
      EXPECT_EQ(std::string(msu1_base()), dir + "/") << c.name;
    }
  }
}

}  // namespace
