// DSP-1: firmware search and byte order, the catch-up clock, the host
// registers in both modes, the built-in protocol and busy times, and the
// save-state block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runtime/coproc/dsp1.h"
#include "tests/support/state_blob.h"

namespace {

// Writes the bytes into the build directory and returns the full path for the loader to open. The
// file is left in place after the test, and a second call with the same name overwrites it, so
// each image needs its own name.
std::string temp_file(const char *name, const std::vector<uint8_t> &bytes) {
  std::string path = std::string(BRELVAR_BINARY_DIR) + "/" + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (bytes.size()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

// Owns one chip for the length of a scope. The destructor runs even when an ASSERT leaves the test
// early, which a free at the end of the test would miss.
struct Dsp {
  Dsp1 *d = dsp1_new();
  ~Dsp() { free(d); }
};

// Gives a chip in command state with RQM set, without going through the firmware search. The
// caller owns it and releases it with free.
Dsp1 *builtin_chip() {
  Dsp1 *d = dsp1_new();
  d->builtin_mode = 1;
  dsp1_reset(d);
  return d;
}

// Master cycles that owe exactly n DSP cycles from a zero remainder.
uint64_t master_for(uint64_t n) { return (n * kMasterClockHz + kDsp1ClockHz - 1) / kDsp1ClockHz; }

TEST(Dsp1Firmware, SizesAndByteOrders) {
  std::vector<uint8_t> img(8192, 0);
  img[0] = 0x00, img[1] = 0xC0, img[2] = 0x97;  // 0x97C000 little-endian
  // Byte 6144 is where the data ROM begins: 2048 program words of three bytes come first, and the
  // remaining 2048 bytes hold 1024 words of two bytes.
  img[6144] = 0x34, img[6145] = 0x12;
  std::string ares = temp_file("dsp1_ares.rom", img);
  std::vector<uint8_t> rev(8192, 0);
  // The same two values with the high byte first. Both images must therefore decode to the same
  // prog[0] and data_rom[0], and just the reported byte order differs.
  rev[0] = 0x97, rev[1] = 0xC0, rev[2] = 0x00;
  rev[6144] = 0x12, rev[6145] = 0x34;
  std::string reversed = temp_file("dsp1_rev.rom", rev);
  std::string shorter = temp_file("dsp1_short.rom", std::vector<uint8_t>(8191, 0));
  std::string longer = temp_file("dsp1_long.rom", std::vector<uint8_t>(9000, 0));

  Dsp a;
  testing::internal::CaptureStdout();
  EXPECT_EQ(dsp1_load_firmware_file(a.d, ares.c_str()), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("(ares firmware byte order)"), std::string::npos);
  EXPECT_EQ(a.d->prog[0], 0x97C000u);
  EXPECT_EQ(a.d->data_rom[0], 0x1234);

  Dsp r;
  testing::internal::CaptureStdout();
  EXPECT_EQ(dsp1_load_firmware_file(r.d, reversed.c_str()), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("(reversed firmware byte order)"), std::string::npos);
  EXPECT_EQ(r.d->prog[0], 0x97C000u);
  EXPECT_EQ(r.d->data_rom[0], 0x1234);

  for (const std::string &bad : {shorter, longer}) {
    Dsp s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(dsp1_load_firmware_file(s.d, bad.c_str()), 0);
    std::string err = testing::internal::GetCapturedStderr();
    // The 9000-byte file is expected to be reported as 8193 bytes: one byte past the expected size
    // is enough to know that a file is too long.
    EXPECT_NE(err.find(bad == shorter ? "is 8191 bytes, expected 8192 - ignoring" : "is 8193 bytes"), std::string::npos)
        << err;
    EXPECT_EQ(s.d->firmware_loaded, 0u);
  }
}

TEST(Dsp1Firmware, SearchFallsThroughToTheBuiltInMode) {
  std::string bad = temp_file("dsp1_bad.rom", std::vector<uint8_t>(100, 0));
  plat_setenv("ORVIK_DSP1_ROM", bad.c_str());
  // The cached environment has to be dropped after every plat_setenv, or the next load could still
  // see the earlier path.
  plat_env_reset_cache();
  Dsp s;
  testing::internal::CaptureStderr();
  // A result of 0 means that no firmware was loaded, not that the chip is unusable: the checks
  // below find it in built-in mode and ready for a command.
  EXPECT_EQ(dsp1_load_firmware(s.d), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("is 100 bytes"), std::string::npos);
  EXPECT_NE(err.find("[dsp1] no firmware found; using firmware-free HLE."), std::string::npos);
  EXPECT_EQ(s.d->builtin_mode, 1u);
  EXPECT_EQ(dsp1_read(s.d, 1), 0x84);  // RQM and DRC: ready for a command byte
  EXPECT_EQ(dsp1_load_firmware(nullptr), 0);

  std::vector<uint8_t> good(8192, 0);
  plat_setenv("ORVIK_DSP1_ROM", temp_file("dsp1_good.rom", good).c_str());
  plat_env_reset_cache();
  Dsp g;
  testing::internal::CaptureStdout();
  EXPECT_EQ(dsp1_load_firmware(g.d), 1);
  // The text is not needed, but the capture must be ended, because googletest allows one stdout
  // capture at a time.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g.d->firmware_loaded, 1u);
  EXPECT_EQ(g.d->builtin_mode, 0u);
  // The environment belongs to the whole process, so the path set above is replaced before other
  // tests run. The checks before this are all EXPECTs, so a failed one does not skip this step.
  plat_setenv("ORVIK_DSP1_ROM", "");
  plat_env_reset_cache();
}

TEST(Dsp1Clock, ConversionKeepsTheRemainder) {
  Dsp one, halves;
  one.d->firmware_loaded = halves.d->firmware_loaded = 1;  // a program of NOPs (all zero words)
  dsp1_catch_up(one.d, kMasterClockHz);
  EXPECT_EQ(one.d->executed, 7600000u);
  // Targets are absolute master times, not lengths. The second call names the full second and runs
  // just the half still owed, so both chips must end at the same count.
  dsp1_catch_up(halves.d, kMasterClockHz / 2);
  dsp1_catch_up(halves.d, kMasterClockHz);
  EXPECT_EQ(halves.d->executed, 7600000u);
  EXPECT_EQ(halves.d->remainder, 0u);
  // An earlier target only moves the time back.
  dsp1_catch_up(halves.d, 100);
  EXPECT_EQ(halves.d->last_time, 100u);
  EXPECT_EQ(halves.d->executed, 7600000u);
  dsp1_catch_up(nullptr, 5);  // null instance: nothing
}

TEST(Dsp1Host, FirmwareModeSixteenBitTransfers) {
  Dsp s;
  s.d->firmware_loaded = 1;
  // The low byte, 0xEF, comes out first. DRS then marks that the high half is next, and RQM stays
  // set until 0xBE has been read too.
  s.d->dr = 0xBEEF;
  s.d->rqm = 1;
  EXPECT_EQ(dsp1_read(s.d, 0), 0xEF);
  EXPECT_EQ(s.d->rqm, 1);
  EXPECT_EQ(s.d->drs, 1);
  EXPECT_EQ(dsp1_read(s.d, 0), 0xBE);
  EXPECT_EQ(s.d->rqm, 0);
  EXPECT_EQ(s.d->drs, 0);
  dsp1_write(s.d, 0, 0x34);
  dsp1_write(s.d, 0, 0x12);
  EXPECT_EQ(s.d->dr, 0x1234);
  uint8_t status = dsp1_read(s.d, 1);
  dsp1_write(s.d, 1, 0xFF);  // status writes are ignored
  EXPECT_EQ(dsp1_read(s.d, 1), status);
  // With DRC set a transfer is one byte: 0x56 replaces the low half of 0x1234, the high half
  // stays, and RQM clears after this single write.
  s.d->drc = 1;
  s.d->rqm = 1;
  dsp1_write(s.d, 0, 0x56);
  EXPECT_EQ(s.d->dr, 0x1256);
  EXPECT_EQ(s.d->rqm, 0);
}

TEST(Dsp1Host, FirmwareModeStateRoundTrip) {
  Dsp s;
  s.d->firmware_loaded = 1;
  // A little program: count A up forever.
  s.d->prog[0] = 9u << 16 | 1u << 20;  // INC A
  // A jump back to address 0: the instruction type sits at bit 22, the branch code at bit 13 and
  // the target at bit 2. The program counter so moves between 0 and 1.
  s.d->prog[1] = 2u << 22 | 0x100u << 13 | 0u << 2;
  dsp1_catch_up(s.d, 1001);
  StateBlob save;
  dsp1_serialize(s.d, &save);
  // The block is 716 bytes long. A field added to dsp1_serialize changes this sum, and with it the
  // layout that saved states rely on.
  EXPECT_EQ(save.bytes.size(), 512u + 76 + 6 + 6 + 8 + 4 + 104);
  uint16_t pc = s.d->pc, a = s.d->a;
  int64_t budget = s.d->budget;
  uint32_t rem = s.d->remainder;
  // Running on changes the registers noted above, so the checks after the load can pass only if
  // the values came from the block.
  dsp1_catch_up(s.d, 5000);
  StateBlob load = save.replay();
  // The same function saves and loads. The blob decides the direction: a fresh one collects bytes,
  // and one from replay() hands them back.
  dsp1_serialize(s.d, &load);
  EXPECT_EQ(s.d->pc, pc);
  EXPECT_EQ(s.d->a, a);
  EXPECT_EQ(s.d->budget, budget);
  EXPECT_EQ(s.d->remainder, rem);
}

// ---- Built-in protocol -----------------------------------------------------------

void put_word(Dsp1 *d, int16_t w) {
  dsp1_write(d, 0, (uint8_t)w);
  // No wait is needed between the two bytes, since a low byte leaves RQM set. For 0x4000 the chip
  // receives 0x00 and then 0x40.
  dsp1_write(d, 0, (uint8_t)((uint16_t)w >> 8));
}

// Lets time pass: the next catch-up target is far enough for any busy count.
void wait_ready(Dsp1 *d) {
  // The target is counted from the chip's own last time, so the helper can be called at any point.
  // A failed ASSERT below returns from this helper but does not stop the calling test.
  dsp1_catch_up(d, d->last_time + master_for(2000));
  ASSERT_EQ(d->rqm, 1);
}

int16_t get_word(Dsp1 *d) {
  // The two reads are separate statements because C++ does not fix the order in which the operands
  // of | are evaluated, and the low byte has to be read first.
  uint8_t lo = dsp1_read(d, 0);
  uint8_t hi = dsp1_read(d, 0);
  return (int16_t)(lo | hi << 8);
}

TEST(Dsp1Builtin, HandshakeAndBusyTimes) {
  Dsp1 *d = builtin_chip();
  // The command byte for multiply. It clears DRC, which switches the data port to 16-bit words,
  // and keeps RQM clear for two DSP cycles: still clear after one, set after the second.
  dsp1_write(d, 0, 0x00);
  EXPECT_EQ(d->drc, 0);
  EXPECT_EQ(d->rqm, 0);
  dsp1_catch_up(d, master_for(1));
  EXPECT_EQ(d->rqm, 0);
  dsp1_catch_up(d, master_for(2));
  EXPECT_EQ(d->rqm, 1);
  dsp1_write(d, 0, 0x00);
  EXPECT_EQ(d->rqm, 1);  // a low byte leaves RQM set
  // Time moves on by one DSP cycle so that the next write does not count as an access at the same
  // time as this one, which has its own rule.
  dsp1_catch_up(d, d->last_time + master_for(1));
  dsp1_write(d, 0, 0x40);
  EXPECT_EQ(d->rqm, 0);
  EXPECT_EQ(d->hle.busy, 2u);
  dsp1_catch_up(d, d->last_time + master_for(3));
  dsp1_write(d, 0, 0x00);
  dsp1_catch_up(d, d->last_time + master_for(1));
  dsp1_write(d, 0, 0x40);
  EXPECT_EQ(d->rqm, 0);
  EXPECT_EQ(d->hle.busy, 4u);  // after the last input word of a multiply
  wait_ready(d);
  // 0x4000 is 0.5 as a 15-bit fraction, so the product is 0.25: 0x4000 * 0x4000 >> 15 = 0x2000.
  // Reading its high byte ends the command and returns the port to single bytes.
  EXPECT_EQ(get_word(d), 0x2000);
  EXPECT_EQ(d->hle.state, kHleCommand);
  EXPECT_EQ(d->drc, 1);
  EXPECT_EQ(d->hle.busy, 3u);
  free(d);
}

TEST(Dsp1Builtin, BackToBackAccessesCostSixCycles) {
  Dsp1 *d = builtin_chip();
  dsp1_catch_up(d, 1000);
  dsp1_write(d, 0, 0x10);  // reciprocal: busy 2
  // Set by hand to be larger than six, so the cost of an access at an unchanged time can be seen:
  // 11 - 6 = 5.
  d->hle.busy = 11;
  dsp1_write(d, 0, 0x00);  // same time as the previous access
  EXPECT_EQ(d->hle.busy, 5u);
  // The read takes six from the remaining five. The count stops at zero instead of wrapping, and
  // reaching zero sets RQM again.
  d->rqm = 0;
  dsp1_read(d, 0);
  EXPECT_EQ(d->hle.busy, 0u);
  EXPECT_EQ(d->rqm, 1);
  free(d);
}

TEST(Dsp1Builtin, ViewSetupBusyDependsOnItsInputs) {
  Dsp1 *d = builtin_chip();
  wait_ready(d);
  dsp1_write(d, 0, 0x02);
  const int16_t in[7] = {0x0EE0, 0, 0, 0x1000, 0x0800, 0x00C0, 0x1000};
  for (int i = 0; i < 7; i++) {
    wait_ready(d);
    put_word(d, in[i]);
  }
  // Checked straight after the seventh word, before a wait counts it down. The view is already
  // valid here, although none of the outputs has been read.
  EXPECT_EQ(d->hle.busy, 517u);
  EXPECT_EQ(d->hle.view.valid, 1);
  free(d);
}

TEST(Dsp1Builtin, RasterCommandStreamsUntilAWrite) {
  Dsp1 *d = builtin_chip();
  wait_ready(d);
  dsp1_write(d, 0, 0x02);
  const int16_t in[7] = {0, 0, 0x100, 0x2000, 0x1000, 0x1000, 0x2000};
  for (int16_t w : in) {
    wait_ready(d);
    put_word(d, w);
  }
  wait_ready(d);
  // All four result words must be taken before the chip accepts the next command byte.
  for (int i = 0; i < 4; i++) get_word(d), wait_ready(d);
  dsp1_write(d, 0, 0x0A);
  wait_ready(d);
  put_word(d, 0x40);
  EXPECT_EQ(d->hle.busy, 130u);
  // A copy, so that working out the expected words below leaves the chip's own view untouched.
  Dsp1View view = d->hle.view;
  for (int line = 0x40; line < 0x43; line++) {
    int16_t expect[4], in1[1] = {(int16_t)line};
    ASSERT_TRUE(dsp1_compute(&view, 0x0A, in1, expect));
    for (int i = 0; i < 4; i++) {
      wait_ready(d);
      EXPECT_EQ(get_word(d), expect[i]) << "line " << line << " word " << i;
    }
    EXPECT_EQ(d->hle.state, kHleOutput);
    EXPECT_EQ(d->hle.busy, 121u);
  }
  // A write while reading ends the command after this group.
  wait_ready(d);
  get_word(d);
  dsp1_write(d, 0, 0xFF);
  for (int i = 0; i < 3; i++) wait_ready(d), get_word(d);
  EXPECT_EQ(d->hle.state, kHleCommand);
  free(d);
}

TEST(Dsp1Builtin, UnknownCommandStopsForGood) {
  Dsp1 *d = builtin_chip();
  wait_ready(d);
  testing::internal::CaptureStderr();
  dsp1_write(d, 0, 0x01);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[dsp1-host] master="), std::string::npos);
  EXPECT_NE(err.find("HLE stopped on unsupported or invalid command 01; provide DSP-1 firmware"), std::string::npos);
  EXPECT_EQ(d->hle.state, kHleStopped);
  // Passing time does not set RQM again after a stop; the reset further down does.
  dsp1_catch_up(d, d->last_time + master_for(100));
  EXPECT_EQ(d->rqm, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(dsp1_read(d, 0), 0);
  dsp1_write(d, 0, 0x01);  // the stop is reported once, not at every access
  dsp1_write(d, 0, 0x00);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(d->hle.state, kHleStopped);
  dsp1_reset(d);
  EXPECT_EQ(d->hle.state, kHleCommand);
  EXPECT_EQ(d->rqm, 1);
  free(d);
}

TEST(Dsp1Builtin, ReadsOutsideTheOutputChangeNothing) {
  Dsp1 *d = builtin_chip();
  wait_ready(d);
  dsp1_write(d, 0, 0x00);
  wait_ready(d);
  // RQM is set here, but the chip is waiting for input. The read gives 0 and leaves the input
  // index alone, so the next word still counts as the first.
  EXPECT_EQ(dsp1_read(d, 0), 0);  // state input
  EXPECT_EQ(d->hle.in_index, 0);
  put_word(d, 0x4000);
  wait_ready(d);
  put_word(d, 0x4000);
  // Without this step the read would fall at the same time as the last write, take six cycles off
  // the busy count of 4 and set RQM.
  dsp1_catch_up(d, d->last_time + master_for(1));  // busy 4 -> 3: RQM still clear
  EXPECT_EQ(dsp1_read(d, 0), 0);                   // output, but RQM clear
  EXPECT_EQ(d->hle.out_index, 0);
  free(d);
}

// ---- Built-in commands ----------------------------------------------------------

TEST(Dsp1Math, Helpers) {
  // Angles are 16-bit with 65,536 steps to a turn, so 0x4000 is a quarter turn and 0x8000 a half.
  // Cosine reaches -32768, while sine stops at -0x7FFF.
  EXPECT_EQ(dsp1_sin16(0x4000), 0x7FFF);
  EXPECT_EQ(dsp1_sin16(0), 0);
  EXPECT_EQ(dsp1_sin16((int16_t)0x8000), 0);
  EXPECT_EQ(dsp1_sin16((int16_t)0xC000), -0x7FFF);
  EXPECT_EQ(dsp1_cos16(0), 0x7FFF);
  EXPECT_EQ(dsp1_cos16((int16_t)0x8000), -32768);
  // Between table points the slope of the neighbouring point is used.
  EXPECT_NEAR(dsp1_sin16(0x1080), 32768 * 0.3939, 40);  // 23.2 degrees
  EXPECT_NEAR(dsp1_cos16(0x1080), 32768 * 0.9192, 40);

  // A value is the coefficient, as a 15-bit fraction, times two to the exponent. 0x4000 with
  // exponent 0 is 0.5, and its reciprocal 2 comes back as 0x7FFF with exponent 1. Zero gives the
  // largest coefficient with exponent 47, whatever exponent went in.
  struct Rc {
    int16_t c;
    int e;
    int16_t coefficient;
    int exponent;
  } rc[] = {{0, 5, 0x7FFF, 47},
            {0, -3, 0x7FFF, 47},
            {0x4000, 0, 0x7FFF, 1},
            {-0x4000, 0, (int16_t)0xC000, 2},
            {0x2000, 0, 0x7FFF, 2}};
  for (const Rc &t : rc) {
    int16_t c;
    int e;
    dsp1_reciprocal(t.c, t.e, &c, &e);
    EXPECT_EQ(c, t.coefficient) << t.c;
    EXPECT_EQ(e, t.exponent) << t.c;
  }
  int16_t c;
  int e;
  dsp1_reciprocal(0x6000, 0, &c, &e);  // 1 / 0.75 = 0.6667 x 2
  EXPECT_NEAR(c, 21845, 2);
  EXPECT_EQ(e, 1);

  int16_t m;
  int s;
  dsp1_norm16(1, &m, &s);
  EXPECT_EQ(s, 14);
  EXPECT_EQ(m, 0x4000);
  // 0 and -1 have no bit that differs from the sign, so the shift stops at 15.
  dsp1_norm16(0, &m, &s);
  EXPECT_EQ(s, 15);
  dsp1_norm16(-1, &m, &s);
  EXPECT_EQ(s, 15);
  // Shifted left by 4 the value is 1 << 29, and the mantissa is taken from bit 15 upwards, which
  // gives 0x4000.
  dsp1_norm32(1 << 25, &m, &s);
  EXPECT_EQ(s, 4);
  EXPECT_EQ((uint16_t)m, 0x4000);
  dsp1_norm32(0x0200000F << 0 | 0x7FF, &m, &s);  // bit 25 highest: low four mantissa bits cleared
  EXPECT_EQ(s, 4);
  EXPECT_EQ((uint16_t)m & 0xF, 0);

  // A positive exponent saturates instead of shifting: 5 with exponent 1 gives 0x7FFF, not 10.
  // Zero stays zero, and a negative exponent shifts right, as in 0x4000 >> 2 = 0x1000.
  EXPECT_EQ(dsp1_denorm(5, 1), 0x7FFF);
  EXPECT_EQ(dsp1_denorm(-5, 1), -32767);
  EXPECT_EQ(dsp1_denorm(0, 3), 0);
  EXPECT_EQ(dsp1_denorm(0x4000, -2), 0x1000);
  EXPECT_EQ(dsp1_denorm(0x4000, -16), 0);

  // These entries follow 32767 * sqrt(i / 64), rounded down: index 16 is half of full scale.
  EXPECT_EQ(dsp1_sqrt_table(16), 16383u);
  EXPECT_EQ(dsp1_sqrt_table(32), 23169u);
  EXPECT_EQ(dsp1_sqrt_table(64), 32767u);
}

TEST(Dsp1Math, Commands) {
  // Two-word results of the sum of squares have the low word first. Three times 0x7FFF squared,
  // doubled, is 0x17FFA0006; the top bit is lost, which leaves 0x0006 and 0x7FFA.
  struct Case {
    const char *name;
    uint8_t command;
    std::vector<int16_t> in;
    std::vector<int16_t> out;
  } cases[] = {
      {"multiply", 0x00, {0x4000, 0x4000}, {0x2000}},
      {"multiply, low bit set", 0x20, {0x4000, 0x4000}, {0x2001}},
      {"multiply -1 by -1", 0x00, {(int16_t)0x8000, (int16_t)0x8000}, {(int16_t)0x8000}},
      {"doubled sum of squares wraps", 0x08, {0x7FFF, 0x7FFF, 0x7FFF}, {0x0006, 0x7FFA}},
      {"sum of squares minus a fourth", 0x18, {0x100, 0x100, 0, 0x100}, {0x0002}},
      {"length of zero", 0x28, {0, 0, 0}, {0}},
      {"reciprocal", 0x10, {0x4000, 0}, {0x7FFF, 1}},
      {"angle and radius", 0x04, {0x4000, 0x4000}, {0x3FFF, 0}},
      {"rotate a quarter turn", 0x0C, {0x4000, 0x1000, 0}, {0, -0x0FFF}},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.name);
    int inputs, outputs;
    ASSERT_TRUE(dsp1_command_counts(t.command, &inputs, &outputs));
    // dsp1_compute receives bare pointers and no lengths, so a case with too few inputs has to
    // stop here.
    ASSERT_EQ((size_t)inputs, t.in.size());
    ASSERT_EQ((size_t)outputs, t.out.size());
    Dsp1View v{};
    int16_t out[4] = {};
    ASSERT_TRUE(dsp1_compute(&v, t.command, t.in.data(), out));
    for (int i = 0; i < outputs; i++) EXPECT_EQ(out[i], t.out[i]) << "word " << i;
  }
  int in_count, out_count;
  EXPECT_FALSE(dsp1_command_counts(0x01, &in_count, &out_count));
  // 0x80 is a known command that takes and returns nothing, unlike 0x01, which is refused.
  EXPECT_TRUE(dsp1_command_counts(0x80, &in_count, &out_count));
  EXPECT_EQ(in_count + out_count, 0);
}

TEST(Dsp1Math, LengthOfAVector) {
  Dsp1View v{};
  int16_t out[1];
  const int16_t in[3] = {0x0300, 0x0400, 0};  // a 3-4-5 triangle
  ASSERT_TRUE(dsp1_compute(&v, 0x28, in, out));
  // 0x190000 normalises to 0x6400 with shift 9; o = 0x3200, t = 25 (odd, so
  // the step down to the previous table point), sqrt table 20479 and 20884:
  // (20479 - 405) >> 4 = 1254, close to the exact 1280.
  EXPECT_EQ(out[0], 1254);
  // The sum of the squares is 0xBFFD0003, more than a signed 32-bit value can hold, so the command
  // fails.
  const int16_t wraps[3] = {0x7FFF, 0x7FFF, 0x7FFF};
  EXPECT_FALSE(dsp1_compute(&v, 0x28, wraps, out));
}

TEST(Dsp1Math, ViewStateRules) {
  Dsp1View v{};
  int16_t out[4];
  int16_t ok[7] = {0, 0, 0x100, 0x2000, 0x1000, 0x1000, 0x3800};
  EXPECT_TRUE(dsp1_compute(&v, 0x02, ok, out));
  EXPECT_EQ(v.valid, 1);
  EXPECT_EQ(out[0], 0);
  // One more than the last input accepted above. The refusal also clears the valid flag which the
  // earlier success had set.
  int16_t bad[7] = {0, 0, 0x100, 0x2000, 0x1000, 0x1000, 0x3801};
  EXPECT_FALSE(dsp1_compute(&v, 0x02, bad, out));
  EXPECT_EQ(v.valid, 0);
  int16_t point[3] = {0x100, 0x100, 0x100};
  // Commands 0x06 and 0x0A work from the stored view, so both fail while it is invalid.
  EXPECT_FALSE(dsp1_compute(&v, 0x06, point, out));
  int16_t line[1] = {0};
  EXPECT_FALSE(dsp1_compute(&v, 0x0A, line, out));
}

}  // namespace
