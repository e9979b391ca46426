// Strip colours: a pack team's shirt, shorts and socks written into its strip
// block in bank $89, at three shades (two for socks), in the game's 15-bit
// colour format.
#include <cstdio>

#include "port/mods/mod_patch_internal.h"

namespace {

constexpr size_t kStripTable1 = lorom(0x82827A);  // one word per team 0..42: strip header in bank $89
constexpr size_t kStripTable2 = lorom(0x8282D0);
constexpr size_t kStripBank = lorom(0x898000);
constexpr size_t kKitRecords = lorom(0x8983C0);   // 84 strip blocks of 34 bytes
constexpr size_t kStripeTable = lorom(0x81CE8A);  // one word per team 0..41
constexpr int kKitRecordCount = 84;
constexpr int kStripTeams = 43;
constexpr size_t kBlockBytes = 34;
constexpr uint16_t kKitHeader0 = 0x83BE;  // header word of kit record 0
constexpr uint16_t kVerticalStripes = 0xDED4;

// The block a strip-table word addresses (2 bytes after its header).
size_t block_of(uint16_t word) { return kStripBank + (size_t)(word - 0x8000) + 2; }

// A pack colour 0xFFRRGGBB at p % as a 15-bit BGR word.
uint16_t shade(uint32_t colour, int percent) {
  uint32_t c[3] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
  uint16_t word = 0;
  for (int i = 0; i < 3; i++) word |= (uint16_t)((c[i] * (uint32_t)percent / 100) * 31 / 255) << (5 * i);
  return word;
}

void write_shades(PatchRun *r, size_t at, uint32_t colour, const int *percents, int count) {
  if (!colour) return;
  for (int i = 0; i < count; i++) write16(r, at + 2 * (size_t)i, shade(colour, percents[i]));
}

}  // namespace

void strip_write_team(PatchRun *r, const ModPack *pack, const ModTeam *team, int number) {
  const unsigned t = (unsigned)number;
  int k = team->kit_record;
  uint16_t header;
  if (k == -1) {
    header = read16(r, kStripTable1 + 2 * t);
    if (header < 0x8000) {
      note_warning("%s: team %u has no strip to repaint", pack->name, t);
      return;
    }
  } else {
    if (k < 0 || k >= kKitRecordCount) {
      note_warning("%s: team %u's kit record is out of range", pack->name, t);
      return;
    }
    header = (uint16_t)(kKitHeader0 + kBlockBytes * k);
  }
  size_t block = block_of(header);
  if (!fits(r, block, kBlockBytes)) {
    note_warning("%s: team %u has no strip to repaint", pack->name, t);
    return;
  }
  if (read16(r, block + 30) != 0x0120 || read16(r, block + 32) != 0x001F) {
    note_warning("%s: team %u's strip is not where it was measured", pack->name, t);
    return;
  }
  if (k >= 0) {
    write16(r, kStripTable1 + 2 * t, header);
    write16(r, kStripTable2 + 2 * t, header);
  }
  int wearers = 0;
  for (int other = 0; other < kStripTeams; other++) {
    uint16_t w = read16(r, kStripTable1 + 2 * (size_t)other);
    if (w >= 0x8000 && block_of(w) == block) wearers++;
  }
  if (wearers > 1) note_warning("%s: this strip is worn by %d teams", pack->name, wearers);

  static const int kFull[3] = {60, 77, 100};
  static const int kSocks[2] = {62, 95};
  write_shades(r, block + 14, team->shirt, kFull, 3);
  write_shades(r, block + 20, team->shorts, kFull, 3);
  write_shades(r, block + 26, team->socks, kSocks, 2);
  // Both tables name the repainted block.
  write16(r, kStripTable2 + 2 * t, read16(r, kStripTable1 + 2 * t));

  if (team->stripes && number < MOD_MAX_TEAMS) {
    write16(r, kStripeTable + 2 * t, kVerticalStripes);
    printf("[ModLoader] Team %u '%s' wears vertical stripes.\n", t, team->name);
  }
  printf("[ModLoader] Team %u wears a new strip.\n", t);
  r->strips++;
}
