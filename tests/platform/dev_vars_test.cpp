// The development variables' reader for the variables whose reading a run
// seldom reaches (the interpreter targets, the APU touch scale, the boot
// watchdog): the value each text gives and the one line that names a text
// not taken as written.
#include <gtest/gtest.h>

#include <string>

#include "platform/dev_vars.h"
#include "platform/platform.h"

namespace {

// ORVIK_LLE_INTERP_TARGET and ORVIK_WLOG_INTERP_TARGET: strtoul base 16,
// masked to 24 bits.
const PlatDevNumber kTarget = {.tag = "[interp]",
                               .name = "DEV_VARS_TEST_TARGET",
                               .base = 16,
                               .unsigned_parse = true,
                               .range = PLAT_DEV_LOW_BITS,
                               .bits = 24};

}  // namespace

// Each value is what strtoul reads, cut to its low 24 bits: 0x1808000 & 0xFFFFFF leaves 0x808000,
// and "-1" wraps to all ones, so 0xFFFFFF stays. Reading stops at the first character that is no
// hexadecimal digit, so "80:8000" gives 0x80 and the part after the colon is lost.
TEST(DevVarReader, HexadecimalTargetsKeepTheirLow24Bits) {
  struct Row {
    const char *text;
    long used;
    // Held without its newline, which the comparison adds.
    const char *line;  // null: nothing is said
  };
  const Row rows[] = {
      {"808000", 0x808000, nullptr},
      {"0x80A300", 0x80A300, nullptr},
      {"zz", 0, "[interp] Variable 'DEV_VARS_TEST_TARGET': 'zz' is not a hexadecimal number; using 0"},
      {"1808000", 0x808000,
       "[interp] Variable 'DEV_VARS_TEST_TARGET': '1808000' is above FFFFFF; using its low 24 bits, 808000"},
      {"-1", 0xFFFFFF, "[interp] Variable 'DEV_VARS_TEST_TARGET': '-1' is below 0; using its low 24 bits, FFFFFF"},
      {"8000000000123456", 0x123456,
       "[interp] Variable 'DEV_VARS_TEST_TARGET': '8000000000123456' is above FFFFFF; using its low 24 bits, 123456"},
      {"80:8000", 0x80, "[interp] Variable 'DEV_VARS_TEST_TARGET': '80:8000' has text after its number; using 80"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    // The capture spans both calls below, so a line printed by the second one would make the text
    // differ.
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat_dev_number(&kTarget, row.text), row.used);
    // The rows share one variable name and still expect a line each, so a new text under a name
    // already reported must be reported again.
    EXPECT_EQ(plat_dev_number(&kTarget, row.text), row.used);  // said once
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.line ? std::string(row.line) + "\n" : std::string());
  }
}

// "nan" is read as a number, but NaN compares false with everything, so it fails the bound and is
// reported as not above 0, while "abc" gives no number at all.
TEST(DevVarReader, DecimalsAsAtofReadsThem) {
  // ORVIK_APU_TOUCH_CYCLES: 256 unless above 0; ORVIK_BOOT_WATCHDOG_SECS:
  // 0 and above.
  const PlatDevReal touch = {"[audio]", "DEV_VARS_TEST_TOUCH", 0.0, false, 256.0};
  // The fourth field says whether the bound itself is accepted: "0" stands here, but under the
  // rule above it falls back to 256.
  const PlatDevReal secs = {"[boot-watchdog]", "DEV_VARS_TEST_SECS", 0.0, true, 0.0};
  struct Row {
    const PlatDevReal *rule;
    const char *text;
    // Compared exactly, which holds because 2.5, 12.5 and the whole numbers have exact binary
    // forms.
    double used;
    const char *line;
  };
  const Row rows[] = {
      {&touch, "128", 128, nullptr},
      {&touch, "0", 256, "[audio] Variable 'DEV_VARS_TEST_TOUCH': '0' is not above 0; using 256"},
      {&touch, "abc", 256, "[audio] Variable 'DEV_VARS_TEST_TOUCH': 'abc' is not a number; using 256"},
      {&touch, "nan", 256, "[audio] Variable 'DEV_VARS_TEST_TOUCH': 'nan' is not above 0; using 256"},
      {&touch, "12.5x", 12.5, "[audio] Variable 'DEV_VARS_TEST_TOUCH': '12.5x' has text after its number; using 12.5"},
      {&secs, "0", 0, nullptr},
      {&secs, "2.5", 2.5, nullptr},
      {&secs, "-3", 0, "[boot-watchdog] Variable 'DEV_VARS_TEST_SECS': '-3' is below 0; using 0"},
      {&secs, "soon", 0, "[boot-watchdog] Variable 'DEV_VARS_TEST_SECS': 'soon' is not a number; using 0"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat_dev_real(row.rule, row.text), row.used);
    // A null line becomes an empty string, so a row that should be silent fails on any output.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.line ? std::string(row.line) + "\n" : std::string());
  }
}
