// The one reader of the development variables' numbers, address fields and
// file names. Each variable keeps the parse its own reader has always used
// and the value that parse gives; what this adds is the line: a text that is
// not taken as written (not a number, text after the number, outside the
// variable's range, a file name too long) is named once on standard error,
// with the text the user wrote and what is used instead, in the form of
// plat_env_warn. An empty variable is left to its caller: most read it as
// unset and never hand it here; one handed here is named as empty.
#pragma once
#include <cstddef>
#include <cstdint>

// What a number outside [low, high] becomes.
enum PlatDevRange : uint8_t {
  PLAT_DEV_CLAMP,     // the nearer end of the range
  PLAT_DEV_LOW_BITS,  // its low `bits` bits (the range is then 0 .. 2^bits - 1)
};

struct PlatDevNumber {
  const char *tag = nullptr;    // "[wlog]"
  const char *name = nullptr;   // "ORVIK_WLOG_ADDR_CAP"
  int base = 10;                // 10 (as atol reads), 16, or 0 (0x hexadecimal, leading 0 octal)
  bool unsigned_parse = false;  // read as strtoul reads (a negative text counts down from the top), else strtol
  long low = 0, high = 0;       // the range taken as written
  PlatDevRange range = PLAT_DEV_CLAMP;
  int bits = 0;  // for PLAT_DEV_LOW_BITS
  // Said after "using N" when the value used is `quiet_value`: what that
  // value does (null for nothing).
  long quiet_value = 0;
  const char *quiet_note = nullptr;
};

// The value `text` (not null) gives under `rule`; a text not taken as
// written is named once. Base 16 shows its numbers in hexadecimal.
long plat_dev_number(const PlatDevNumber *rule, const char *text);

// A decimal number with a fraction, as atof reads it. A value below `low`
// (or equal to it when `low_taken` is false) gives `below`.
struct PlatDevReal {
  const char *tag = nullptr;
  const char *name = nullptr;
  double low = 0;
  bool low_taken = false;
  double below = 0;
};
double plat_dev_real(const PlatDevReal *rule, const char *text);

// One hexadecimal field as the address variables write it: optional blanks,
// an optional sign, an optional 0x, then hexadecimal digits.
struct PlatDevHex {
  bool ok;              // at least one digit
  bool negative;        // a '-' before a non-zero number
  bool above;           // more than `digits` significant digits (leading zeros do not count)
  uint32_t value;       // the number when neither negative nor above
  const char *written;  // where the field's text starts (after the blanks)
  size_t written_len;   // its length (sign, 0x and digits)
};
// Reads one field at `text`; *end is set after the digits.
PlatDevHex plat_dev_hex(const char *text, int digits, const char **end);

// A file name of `path_len` characters that a development variable gives
// (its whole text `text`), of at most `max_len` characters: true when it fits. A longer one is refused with one line
// that names the variable's text, the length and the limit, followed by `refused` (what the run does without the file).
bool plat_dev_path_fits(const char *tag, const char *name, const char *text, size_t path_len, size_t max_len,
                        const char *refused);
