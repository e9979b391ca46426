// Shared by the patcher's parts (run, formations, strips, stadiums): the
// state of one run and the bounded image accessors every write goes through.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "port/mods/mod_pack.h"
#include "port/mods/mod_patch.h"

struct PatchRun {
  uint8_t *image;
  size_t size;
  int roster_limit;   // 36 + team slots added in this run
  int next_new_slot;  // slot the next new team receives
  const ModPack *override_by[MOD_MAX_TEAMS];
  // Stadium state of the run.
  uint32_t stadium_count;
  bool stadiums_moved;
  size_t pitch_table;  // image offset of the pitch-size table
  int strips;          // strips repainted
};

// Image offset of a LoROM address $BB:AAAA.
constexpr size_t lorom(uint32_t address) {
  return (size_t)((address >> 16) & 0x7F) * 0x8000 + (address & 0xFFFF) - 0x8000;
}

inline bool fits(const PatchRun *r, size_t offset, size_t length) {
  return offset <= r->size && length <= r->size - offset;
}
// Whether the image holds exactly these bytes at the offset.
inline bool holds(const PatchRun *r, size_t offset, const uint8_t *bytes, size_t length) {
  return fits(r, offset, length) && memcmp(r->image + offset, bytes, length) == 0;
}
// Reads a little-endian word; 0 outside the image.
inline uint16_t read16(const PatchRun *r, size_t offset) {
  return fits(r, offset, 2) ? (uint16_t)(r->image[offset] | r->image[offset + 1] << 8) : 0;
}
// Writes refuse (and write nothing) outside the image; callers check the
// whole group first, so a refusal here means a fault in the caller.
inline bool write8(PatchRun *r, size_t offset, uint8_t value) {
  if (!fits(r, offset, 1)) return false;
  r->image[offset] = value;
  return true;
}
inline bool write16(PatchRun *r, size_t offset, uint16_t value) {
  if (!fits(r, offset, 2)) return false;
  r->image[offset] = (uint8_t)value;
  r->image[offset + 1] = (uint8_t)(value >> 8);
  return true;
}
inline bool write_bytes(PatchRun *r, size_t offset, const void *bytes, size_t length) {
  if (!fits(r, offset, length)) return false;
  memmove(r->image + offset, bytes, length);
  return true;
}

// Notes a warning or failure with a formatted text (cut to 95 characters).
void note_warning(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void note_failure(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The parts of a run (each in its own file).
void formation_write_team(PatchRun *r, const ModPack *pack, const ModTeam *team, int number);
void strip_write_team(PatchRun *r, const ModPack *pack, const ModTeam *team, int number);
void stadium_raise_count(PatchRun *r);
void stadium_write_records(PatchRun *r, const ModPack *pack);
