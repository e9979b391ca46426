// Stadium count, names and pitch sizes. The cartridge has eight stadiums;
// raising the count moves four small per-stadium tables into free space at
// the end of banks $82 and $87 (the eight entries repeated into the new
// rows) and changes the operands of the code that selects and bounds the
// stadium number.
#include <cstdio>

#include "port/mods/mod_patch_internal.h"
#include "port/mods/mod_registry.h"

namespace {

constexpr uint32_t kBaseStadiums = 8;
constexpr uint32_t kMaxStadiums = 32;
constexpr size_t kTableA = lorom(0x82FADD);  // 2 bytes per stadium
constexpr size_t kTableB = lorom(0x82FAED);  // pitch length, width in yards
constexpr size_t kTableC = lorom(0x82FAFD);  // 1 byte per stadium
constexpr size_t kTableD = lorom(0x87CA9B);  // 7-byte names in the game's font
constexpr size_t kFree82 = lorom(0x82FB5D);
constexpr size_t kFree87 = lorom(0x87FAC8);
constexpr size_t kImageNeeded = 0x122042;      // the last table reference ends here
constexpr size_t kLoadLast = lorom(0xA49F3F);  // LDA #$0007: highest stadium number
constexpr size_t kSelect = lorom(0x85A4FE);    // LDA $1FA2 / AND #7 / STA $0086 / STA $1FA2
constexpr size_t kCompare = lorom(0xA49F6C);   // CMP #$0008
constexpr size_t kNameBase = lorom(0x86C48A);  // ADC #$CA9B
constexpr size_t kRefs[4] = {lorom(0xA49F9F), lorom(0xA4A009), lorom(0xA4A01C), lorom(0xA4A03E)};
constexpr uint8_t kRefLow[4] = {0xDD, 0xED, 0xEE, 0xFD};  // LDA $82:FAxx,X
constexpr size_t kNameBytes = 7;

bool all_ff(const PatchRun *r, size_t offset, size_t length) {
  if (!fits(r, offset, length)) return false;
  for (size_t i = 0; i < length; i++)
    if (r->image[offset + i] != 0xFF) return false;
  return true;
}

bool code_matches(const PatchRun *r) {
  static const uint8_t lda7[] = {0xA9, 0x07, 0x00};
  static const uint8_t select[] = {0xAD, 0xA2, 0x1F, 0x29, 0x07, 0x00, 0x8D, 0x86, 0x00, 0x8D, 0xA2, 0x1F};
  static const uint8_t cmp8[] = {0xC9, 0x08, 0x00};
  static const uint8_t adc[] = {0x69, 0x9B, 0xCA};
  return holds(r, kLoadLast, lda7, 3) && holds(r, kSelect, select, 12) && holds(r, kCompare, cmp8, 3) &&
         holds(r, kNameBase, adc, 3);
}

// Repeats the eight entries of a table cyclically into M rows at `to`.
void repeat_table(PatchRun *r, size_t from, size_t to, size_t entry, uint32_t rows) {
  uint8_t copy[kBaseStadiums * kNameBytes];
  memcpy(copy, r->image + from, kBaseStadiums * entry);
  for (uint32_t i = 0; i < rows; i++) write_bytes(r, to + i * entry, copy + (i % kBaseStadiums) * entry, entry);
}

uint8_t clamp_byte(int v, int lo, int hi) { return (uint8_t)(v < lo ? lo : v > hi ? hi : v); }

}  // namespace

void stadium_raise_count(PatchRun *r) {
  r->stadium_count = kBaseStadiums;
  r->stadiums_moved = false;
  r->pitch_table = kTableB;
  uint32_t n = kBaseStadiums;
  for (int k = 0;; k++) {
    int slot = mod_enabled_nth(k);
    if (slot < 0) break;
    uint32_t want = (uint32_t)mod_pack_at(slot)->stadium_count;  // negative counts as huge
    if (want > n) n = want;
  }
  if (n < 9) return;
  const uint32_t m = n < kMaxStadiums ? n : kMaxStadiums;
  if (r->size < kImageNeeded || !all_ff(r, kFree82, 5 * (size_t)m) || !all_ff(r, kFree87, kNameBytes * m)) {
    note_failure("no free space for extra stadiums");
    fprintf(stderr,
            "[ModLoader] The space these tables move into is not free in this cartridge. Leaving 8 stadiums.\n");
    return;
  }
  if (!code_matches(r)) {
    note_failure("cartridge does not match; stadiums kept");
    fprintf(stderr,
            "[ModLoader] The stadium code is not where it is expected in this cartridge. Leaving 8 stadiums.\n");
    return;
  }
  for (unsigned i = 0; i < 4; i++) {
    const uint8_t ref[4] = {0xBF, kRefLow[i], 0xFA, 0x82};
    if (!holds(r, kRefs[i], ref, 4)) {
      note_failure("cartridge does not match; stadiums kept");
      fprintf(stderr, "[ModLoader] Stadium table reference %u is not where it is expected. Leaving 8 stadiums.\n", i);
      return;
    }
  }
  const size_t a = kFree82, b = kFree82 + 2 * (size_t)m, c = kFree82 + 4 * (size_t)m;
  repeat_table(r, kTableA, a, 2, m);
  repeat_table(r, kTableB, b, 2, m);
  repeat_table(r, kTableC, c, 1, m);
  repeat_table(r, kTableD, kFree87, kNameBytes, m);
  // Operands: the bank bytes ($82) of the long loads stay.
  write16(r, kRefs[0] + 1, (uint16_t)(0xFB5D));
  write16(r, kRefs[1] + 1, (uint16_t)(0xFB5D + 2 * m));
  write16(r, kRefs[2] + 1, (uint16_t)(0xFB5E + 2 * m));
  write16(r, kRefs[3] + 1, (uint16_t)(0xFB5D + 4 * m));
  write16(r, kNameBase + 1, 0xFAC8);
  write8(r, kLoadLast + 1, (uint8_t)(m - 1));
  write8(r, kCompare + 1, (uint8_t)m);
  // $1FA2 keeps numbers of 8 and above; $0086 still gets the layout 0..7.
  static const uint8_t nops[] = {0xEA, 0xEA, 0xEA};
  write_bytes(r, kSelect + 9, nops, 3);
  r->stadium_count = m;
  r->stadiums_moved = true;
  r->pitch_table = b;
  printf("[ModLoader] Stadiums expanded from %d to %u.\n", (int)kBaseStadiums, m);
}

void stadium_write_records(PatchRun *r, const ModPack *pack) {
  for (int i = 0; i < pack->stadium_records; i++) {
    const ModStadium *s = &pack->stadiums[i];
    if (s->stadium_id == 255) {
      char text[96];
      snprintf(text, sizeof text, "%s: a stadium has no stadium_id", pack->name);
      mod_note_warning(text);
      fprintf(stderr, "[ModLoader] %s\n", text);
      continue;
    }
    const uint32_t id = s->stadium_id;
    if (id >= r->stadium_count) {
      note_warning("%s: stadium %d does not exist", pack->name, (int)id);
      fprintf(stderr,
              "[ModLoader] '%s': stadium_id %d is out of range; there are %u stadiums. Raise \"stadium_count\" to "
              "make more.\n",
              pack->name, (int)id, r->stadium_count);
      continue;
    }
    const size_t pitch = r->pitch_table + 2 * (size_t)id;
    const size_t name_entry = (r->stadiums_moved ? kFree87 : kTableD) + kNameBytes * id;
    if (!fits(r, pitch, 2) || !fits(r, name_entry, kNameBytes)) continue;
    bool changed = false;
    if (s->name[0]) {
      size_t len = strlen(s->name);
      if (len > kNameBytes) note_warning("%s: stadium name cut to %d characters", pack->name, (int)kNameBytes);
      size_t used = len > kNameBytes ? kNameBytes : len;
      uint8_t entry[kNameBytes] = {0};
      for (size_t k = 0; k < used; k++) entry[kNameBytes - used + k] = name_char_code(s->name[k]);
      write_bytes(r, name_entry, entry, kNameBytes);
      changed = true;
    }
    if (s->pitch_length) {
      write8(r, pitch, clamp_byte(s->pitch_length, 100, 140));
      changed = true;
    }
    if (s->pitch_width) {
      write8(r, pitch + 1, clamp_byte(s->pitch_width, 64, 96));
      changed = true;
    }
    if (!changed) continue;
    printf("[ModLoader] Stadium %d: '%s' %dx%d yards\n", (int)id, s->name[0] ? s->name : "(name kept)", r->image[pitch],
           r->image[pitch + 1]);
    mod_status_counters()->stadiums++;
  }
}
