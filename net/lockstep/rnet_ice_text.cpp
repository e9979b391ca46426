// The ICE transport's text work, apart from the agent: the relay-only form
// of a session description, the kind of a candidate, the address class of a
// remote candidate and the fallback's millisecond settings. Everything here
// reads text that the peer sent through the lobby, so every read is bounded.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/lockstep/rnet_ice.h"
#include "platform/platform.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool starts_with(const char *text, size_t length, const char *prefix) {
  const size_t n = strlen(prefix);
  return length >= n && memcmp(text, prefix, n) == 0;
}

bool contains(const char *text, size_t length, const char *needle) {
  const size_t n = strlen(needle);
  for (size_t i = 0; i + n <= length; i++)
    if (memcmp(text + i, needle, n) == 0) return true;
  return false;
}

// A candidate line, all of them or only the ones that are not relayed.
bool drop_line(const char *line, size_t length, bool keep_relay) {
  size_t skip = 0;
  while (skip < length && is_blank(line[skip])) skip++;
  const char *rest = line + skip;
  const size_t left = length - skip;
  if (!starts_with(rest, left, "a=candidate:") && !starts_with(rest, left, "candidate:")) return false;
  return !keep_relay || !contains(line, length, " typ relay");
}

// Four decimal numbers below 256 separated by dots, nothing else.
bool parse_ipv4(const char *text, uint32_t *out) {
  uint32_t value = 0;
  const char *p = text;
  for (int part = 0; part < 4; part++) {
    if (*p < '0' || *p > '9') return false;
    uint32_t n = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
      n = n * 10 + (uint32_t)(*p++ - '0');
      if (++digits > 3 || n > 255) return false;
    }
    value = value << 8 | n;
    if (part < 3 && *p++ != '.') return false;
  }
  if (*p != '\0') return false;
  *out = value;
  return true;
}

bool private_ipv4(uint32_t a) {
  return (a >> 24) == 10 || (a >> 24) == 127 || (a >> 16) == 0xA9FE || (a >> 20) == 0xAC1 || (a >> 16) == 0xC0A8;
}

}  // namespace

int rnet_ice_filter_sdp(const char *sdp, char *out, size_t cap, bool keep_relay) {
  if (!sdp || !out || cap == 0) return -1;
  size_t used = 0;
  const char *p = sdp;
  while (*p) {
    size_t length = 0;
    while (p[length] && p[length] != '\r' && p[length] != '\n') length++;
    if (length == 0 || !drop_line(p, length, keep_relay)) {
      if (used + length + 2 > cap) return -1;  // the line, its LF and the terminator
      memcpy(out + used, p, length);
      used += length;
      out[used++] = '\n';
    }
    p += length;
    if (*p == '\r') {  // CR, LF or CR LF end a line
      p++;
      if (*p == '\n') p++;
    } else if (*p == '\n') {
      p++;
    }
  }
  out[used] = '\0';
  return 0;
}

int rnet_ice_relay_only_sdp(const char *sdp, char *out, size_t cap) { return rnet_ice_filter_sdp(sdp, out, cap, true); }

const char *rnet_ice_candidate_kind(const char *candidate) {
  if (!candidate || !*candidate) return "unknown";
  if (strstr(candidate, " typ relay")) return "relay";
  if (strstr(candidate, " typ srflx")) return "srflx";
  if (strstr(candidate, " typ prflx")) return "prflx";
  if (strstr(candidate, " typ host")) return "host";
  return "unknown";
}

int rnet_ice_candidate_address_class(const char *candidate) {
  if (!candidate) return ICE_ADDR_OTHER;
  const char *p = candidate;
  if (strncmp(p, "a=", 2) == 0) p += 2;
  if (strncmp(p, "candidate:", 10) == 0) p += 10;
  char field[129];
  for (int index = 0; index < 5; index++) {
    while (is_blank(*p)) p++;
    if (!*p) return ICE_ADDR_OTHER;
    size_t n = 0;
    while (*p && !is_blank(*p)) {
      if (n < sizeof field - 1) field[n++] = *p;
      p++;
    }
    field[n] = '\0';
  }
  uint32_t address;
  if (!parse_ipv4(field, &address)) return ICE_ADDR_OTHER;
  return private_ipv4(address) ? ICE_ADDR_PRIVATE : ICE_ADDR_PUBLIC;
}

// A text that is no whole number from lo to hi is named once, with the
// fallback that is used.
uint64_t rnet_ice_env_ms(const char *name, uint64_t lo, uint64_t hi, uint64_t fallback) {
  const char *v = getenv(name);
  if (!v || !*v) return fallback;
  uint64_t n = 0;
  bool ok = true;
  for (const char *p = v; *p && ok; p++) {
    ok = *p >= '0' && *p <= '9';
    n = n * 10 + (uint64_t)(*p - '0');
    ok = ok && n <= hi;
  }
  if (ok && n >= lo) return n;
  if (!plat_env_first_mention(name, v)) return fallback;
  char what[96], instead[48];
  snprintf(what, sizeof what, "is not a whole number of milliseconds from %llu to %llu", (unsigned long long)lo,
           (unsigned long long)hi);
  snprintf(instead, sizeof instead, "using %llu", (unsigned long long)fallback);
  plat_env_warn("[Net]", name, v, what, instead);
  return fallback;
}

bool rnet_ice_relay_fallback_off(void) {
  return plat_env_switch("[Net]", "RNET_ICE_NO_RELAY_FALLBACK", getenv("RNET_ICE_NO_RELAY_FALLBACK"), false);
}
