/*
 * Looks up the local zone name and turns such a name into a region word. time_zone_name asks its
 * sources in turn and stops at the first that answers; they write the caller's buffer through
 * copy_cut, and a source that fails leaves it untouched, so the empty string set at the start
 * survives when none answers. time_zone_region scans a fixed table instead and returns string
 * literals, which the caller must not free.
 */
#include "net/lobby/time_zone.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

#if defined(BRELVAR_HAVE_ICU)
#include <unicode/ucal.h>
#endif

namespace {

struct RegionRow {
  const char *prefix;
  const char *region;
};

// Searched in this order: the South American cities come before "America/".
const RegionRow kRegions[] = {
    {"Europe/", "EU"},           {"Africa/", "AF"},
    {"Asia/", "ASIA"},           {"Australia/", "OCE"},
    {"Pacific/", "OCE"},         {"America/Sao_Paulo", "SA"},
    {"America/Argentina", "SA"}, {"America/Santiago", "SA"},
    {"America/Bogota", "SA"},    {"America/Lima", "SA"},
    {"America/Caracas", "SA"},   {"America/Montevideo", "SA"},
    {"America/", "NA"},          {"US/", "NA"},
    {"Canada/", "NA"},
};

// Cuts to cap - 1 bytes and terminates. cap must be at least 1: 0 - 1 would wrap to the largest
// size_t.
void copy_cut(char *out, size_t cap, const char *text) {
  size_t n = strlen(text);
  if (n > cap - 1) n = cap - 1;
  memcpy(out, text, n);
  out[n] = '\0';
}

// "/usr/share/zoneinfo/Europe/Berlin" names Europe/Berlin.
const char *after_zoneinfo(const char *path) {
  const char *at = strstr(path, "zoneinfo/");
  return at ? at + strlen("zoneinfo/") : nullptr;
}

bool from_icu(char *out, size_t cap) {
#if defined(BRELVAR_HAVE_ICU)
  UChar zone[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t len = ucal_getDefaultTimeZone(zone, 127, &status);
  if (U_FAILURE(status) || len < 1 || len > 127) return false;
  char name[128];
  for (int32_t i = 0; i < len; i++) name[i] = zone[i] < 128 ? (char)zone[i] : '?';
  name[len] = '\0';
  // ICU's answer when it found nothing either.
  if (strcmp(name, "Etc/Unknown") == 0) return false;
  copy_cut(out, cap, name);
  return true;
#else
  (void)out;
  (void)cap;
  return false;
#endif
}

}  // namespace

bool time_zone_from_link(const char *path, char *out, size_t cap) {
  char target[512];
  // readlink writes no terminator, so one byte stays free for it.
  const ssize_t n = readlink(path, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  const char *zone = after_zoneinfo(target);
  if (!zone || !*zone) return false;
  copy_cut(out, cap, zone);
  return true;
}

void time_zone_name(char *out, size_t cap) {
  if (!out || cap == 0) return;
  out[0] = '\0';
  const char *tz = getenv("TZ");
  if (tz && *tz == ':') tz++;
  if (tz && *tz) {
    // A file path names its zone below the zoneinfo folder.
    const char *zone = tz[0] == '/' ? after_zoneinfo(tz) : tz;
    // A path without zoneinfo/ is kept whole: /opt/tz/Berlin matches no prefix, so its region is
    // WORLD.
    copy_cut(out, cap, zone ? zone : tz);
    return;
  }
  if (from_icu(out, cap)) return;
  time_zone_from_link("/etc/localtime", out, cap);
}

const char *time_zone_region(const char *zone) {
  if (zone) {
    for (const RegionRow &row : kRegions)
      if (strncmp(zone, row.prefix, strlen(row.prefix)) == 0) return row.region;
  }
  return "WORLD";
}
