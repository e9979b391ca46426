// The development variables' reader: numbers, address fields, file names.
#include "platform/dev_vars.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

// A number as the variable's line shows it: hexadecimal for a variable read
// in base 16, decimal otherwise.
void show(char *out, size_t cap, const PlatDevNumber *rule, long v) {
  // A negative value stays decimal even in base 16, as %lX would print its bit pattern.
  if (rule->base == 16 && v >= 0) snprintf(out, cap, "%lX", v);
  else snprintf(out, cap, "%ld", v);
}

}  // namespace

// Parses, works out the value used, then picks one reason for a line. The line never alters the
// result, which is the same on later calls that stay silent. A null rule or text gives 0.
long plat_dev_number(const PlatDevNumber *rule, const char *text) {
  if (!rule || !text) return 0;
  long low = rule->low, high = rule->high;
  if (rule->range == PLAT_DEV_LOW_BITS) {
    low = 0;
    // 8 bits give 255; from 63 bits on the shift would overflow a 64-bit long, hence LONG_MAX.
    high = rule->bits >= 63 ? LONG_MAX : (1L << rule->bits) - 1;
  }
  char *end = nullptr;
  errno = 0;
  bool over = false, under = false;
  long used = 0;
  if (rule->unsigned_parse) {
    // strtoul's reading: a negative text counts down from the top.
    const unsigned long u = strtoul(text, &end, rule->base);
    const char *minus = strchr(text, '-');
    // The minus counts only inside the parsed number: in "12-3" the parse ends at the '-', so it
    // is mere trailing text. "-0" is not below the range.
    under = minus && minus < end && u != 0;
    over = !under && (errno == ERANGE || u > (unsigned long)high);
    // With 8 bits, 511 becomes 255 and is named as above 255; -1 becomes 255 too, but is named as
    // below 0.
    if (rule->range == PLAT_DEV_LOW_BITS) used = (long)(u & (unsigned long)high);
    else used = under ? low : over ? high : (long)u < low ? low : (long)u;
    if (!under && !over && (long)u < low) under = true;
  } else {
    const long v = strtol(text, &end, rule->base);
    // On ERANGE strtol returns LONG_MAX or LONG_MIN, so the sign tells the direction even where
    // the range ends at that very limit.
    over = errno == ERANGE ? v > 0 : v > high;
    under = errno == ERANGE ? v < 0 : v < low;
    if (rule->range == PLAT_DEV_LOW_BITS) used = (long)((unsigned long)v & (unsigned long)high);
    else used = under ? low : over ? high : v;
  }
  char what[96] = {0}, shown[32];
  // The first reason that fits wins. A text with no number parses as 0, which may also lie outside
  // the range, yet it is named as no number.
  if (end == text) {
    snprintf(what, sizeof what, "%s",
             !*text             ? "is empty"
             : rule->base == 16 ? "is not a hexadecimal number"
                                : "is not a number");
  } else if (*end) {
    snprintf(what, sizeof what, "has text after its number");
  } else if (over) {
    show(shown, sizeof shown, rule, high);
    snprintf(what, sizeof what, "is above %s", shown);
  } else if (under) {
    show(shown, sizeof shown, rule, low);
    snprintf(what, sizeof what, "is below %s", shown);
  }
  if (what[0] && plat_env_first_mention(rule->name, text)) {
    char instead[160];
    show(shown, sizeof shown, rule, used);
    int n = rule->range == PLAT_DEV_LOW_BITS && (over || under)
                ? snprintf(instead, sizeof instead, "using its low %d bits, %s", rule->bits, shown)
                : snprintf(instead, sizeof instead, "using %s", shown);
    // The note is added only if the first part was not cut short, which also keeps the remaining
    // size from wrapping.
    if (rule->quiet_note && used == rule->quiet_value && n > 0 && (size_t)n < sizeof instead)
      snprintf(instead + n, sizeof instead - (size_t)n, " (%s)", rule->quiet_note);
    plat_env_warn(rule->tag, rule->name, text, what, instead);
  }
  return used;
}

double plat_dev_real(const PlatDevReal *rule, const char *text) {
  if (!rule || !text) return 0;
  char *end = nullptr;
  double v = strtod(text, &end);
  if (end == text) v = 0;  // atof's reading of a text with no number
  // Written as a negation so that NaN, which fails both comparisons, also gives `below`. With
  // `low` 0 and not taken, "0" gives `below` as well.
  const bool under = !(v > rule->low || (rule->low_taken && v == rule->low));
  const double used = under ? rule->below : v;
  char what[96] = {0};
  if (end == text) snprintf(what, sizeof what, "%s", *text ? "is not a number" : "is empty");
  else if (*end) snprintf(what, sizeof what, "has text after its number");
  else if (under) snprintf(what, sizeof what, rule->low_taken ? "is below %g" : "is not above %g", rule->low);
  if (what[0] && plat_env_first_mention(rule->name, text)) {
    char instead[64];
    snprintf(instead, sizeof instead, "using %g", used);
    plat_env_warn(rule->tag, rule->name, text, what, instead);
  }
  return used;
}

PlatDevHex plat_dev_hex(const char *text, int digits, const char **end) {
  PlatDevHex h = {false, false, false, 0, text, 0};
  const char *s = text;
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v') s++;
  h.written = s;
  bool minus = false;
  if (*s == '+' || *s == '-') minus = *s++ == '-';
  // The prefix is skipped only when a digit follows; a bare "0x" reads as 0 and ends at the 'x'.
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && isxdigit((unsigned char)s[2])) s += 2;
  int significant = 0;
  uint32_t value = 0;
  for (; isxdigit((unsigned char)*s); s++) {
    h.ok = true;
    const unsigned d = (unsigned)(isdigit((unsigned char)*s) ? *s - '0' : (tolower((unsigned char)*s) - 'a' + 10));
    if (significant == 0 && d == 0) continue;
    // Digits past the eighth are counted but not shifted in, so the count can still show the field
    // as too long.
    if (++significant <= 8) value = value << 4 | d;
  }
  if (end) *end = s;
  h.written_len = (size_t)(s - h.written);
  if (!h.ok) return h;
  // With `digits` 4, "00001234" is taken as 1234 hexadecimal, while "12345" is above and gives 0.
  // "-0" is not negative.
  h.above = significant > digits;
  h.negative = minus && significant > 0;
  h.value = h.above || h.negative ? 0 : value;
  return h;
}

// A length equal to the limit fits. Each refusal calls plat_env_warn, without the first-mention
// check the number readers make.
bool plat_dev_path_fits(const char *tag, const char *name, const char *text, size_t len, size_t max_len,
                        const char *refused) {
  if (len <= max_len) return true;
  char what[128];
  snprintf(what, sizeof what, "names a file whose path is too long (%zu characters, at most %zu)", len, max_len);
  plat_env_warn(tag, name, text ? text : "", what, refused);
  return false;
}
