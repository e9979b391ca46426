// Stadium profile slots with their scenery. Built once at start-up after the
// packs were patched into the live image; the generation tells consumers that cache
// anything per stadium (the cartridge view, the HD stadium sets) to rebuild.
#include "port/mods/stadium_registry.h"

#include <cstdio>
#include <cstring>

#include "port/mods/mod_files.h"
#include "port/mods/mod_pack.h"
#include "port/mods/mod_registry.h"
#include "port/mods/scenery.h"
#include "port/mods/stadium_profile.h"
#include "runtime/core/sha256.h"

namespace {

// Stadium ids from 0 to 31 have a slot; records with a higher id are skipped during the rebuild.
constexpr int kStadiumSlots = 32;

// The value 1 in has_profile means the slot's profile is in use; any other value counts as none.
// Both the live registry and the rebuild's candidate have this shape.
struct StadiumRegistry {
  uint8_t has_profile[kStadiumSlots];
  StadiumProfile profiles[kStadiumSlots];
  StadiumScenery *scenery[kStadiumSlots];  // owned; null without a scenery file
  uint32_t generation;
};
StadiumRegistry g_registry;

// Heads the digest input; the last byte is the layout version of the input.
constexpr uint8_t kDigestTag[8] = {'B', 'R', 'S', 'T', 'P', 'R', 'F', 1};

// Writes the low byte first whatever the host's byte order, so digests agree between machines:
// 1792, or 0x0700, becomes 00 07.
void digest_put_u16(uint8_t *p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}

// The folder of a pack file, with its trailing separator; "." without one.
bool profile_pack_folder(const char *pack_path, char *out, size_t capacity) {
  const char *slash = strrchr(pack_path, '/');
  const char *back = strrchr(pack_path, '\\');
  if (back && (!slash || back > slash)) slash = back;
  // Counts the separator too: "mods/a.bin" gives 5 and the folder "mods/".
  size_t len = slash ? (size_t)(slash - pack_path) + 1 : 0;
  if (!slash) return snprintf(out, capacity, ".") < (int)capacity;
  if (len >= 1024 || len >= capacity) return false;
  memcpy(out, pack_path, len);
  out[len] = '\0';
  return true;
}

// Loads the scenery file a profile names (inside its pack's folder) into
// the candidate slot; its stated geometry must be the profile's.
bool load_artwork(const ModPack *pack, int slot, const StadiumProfile *profile, StadiumScenery **scenery) {
  char folder[1024];
  if (!profile_pack_folder(pack->path, folder, sizeof folder)) {
    fprintf(stderr, "[ModLoader] Stadium %d: pack folder path too long\n", slot);
    return false;
  }
  static char resolved[4096];
  const int confined = confine_path(folder, profile->artwork, resolved, sizeof resolved);
  if (confined != kConfinedOk) {
    fprintf(stderr, "[ModLoader] Stadium %d: scenery file '%s' %s\n", slot, profile->artwork,
            confined_result_text(confined));
    return false;
  }
  // Writes straight into the candidate slot. If the geometry check below then fails, the record
  // stays there and the caller's free_candidates releases it.
  if (!scenery_load(resolved, profile->base_layout, scenery)) {
    fprintf(stderr, "[ModLoader] Stadium %d: %s\n", slot, scenery_error());
    return false;
  }
  const SceneryLayers &l = (*scenery)->layers;
  // A length of 0 means the scenery file stated no geometry, so there is nothing to compare.
  if (l.length_units != 0 && (l.length_units != profile->length_units || l.width_units != profile->width_units)) {
    fprintf(stderr, "[ModLoader] Stadium %d: scenery geometry %dx%d differs from the profile's %ux%u\n", slot,
            l.length_units, l.width_units, profile->length_units, profile->width_units);
    return false;
  }
  return true;
}

void free_candidates(StadiumScenery **scenery) {
  for (int slot = 0; slot < kStadiumSlots; slot++) {
    scenery_free(scenery[slot]);
    scenery[slot] = nullptr;
  }
}

}  // namespace

// Builds a complete candidate from the enabled packs, loads its scenery, and only then touches the
// live registry. One bad scenery file therefore returns false and leaves profiles, scenery and
// generation as they were.
bool stadium_rebuild_profiles(void) {
  static StadiumRegistry candidate;
  static const ModPack *owner[kStadiumSlots];
  // Wiping the static candidate loses no scenery, because both ways out of this function leave its
  // pointers null.
  memset(&candidate, 0, sizeof candidate);
  memset(owner, 0, sizeof owner);
  for (int n = 0;; n++) {
    int index = mod_enabled_nth(n);
    if (index < 0) break;
    const ModPack *pack = mod_pack_at(index);
    if (!pack) continue;
    int records = pack->stadium_records < MOD_MAX_STADIUMS ? pack->stadium_records : MOD_MAX_STADIUMS;
    for (int r = 0; r < records; r++) {
      const ModStadium *s = &pack->stadiums[r];
      if (s->stadium_id >= kStadiumSlots) continue;
      // A later pack's record replaces the whole slot, even when it has no profile, so it can also
      // switch off an earlier pack's profile.
      candidate.has_profile[s->stadium_id] = s->has_profile;
      // Remembered because the artwork path is relative to the folder of the pack whose record won
      // the slot.
      owner[s->stadium_id] = pack;
      // A slot without a profile must be all zeros, or leftover bytes would show up as a change in
      // the comparison below.
      memset(&candidate.profiles[s->stadium_id], 0, sizeof(StadiumProfile));
      if (s->has_profile == 1) candidate.profiles[s->stadium_id] = s->profile;
    }
  }
  for (int slot = 0; slot < kStadiumSlots; slot++) {
    if (candidate.has_profile[slot] != 1 || !candidate.profiles[slot].artwork[0]) continue;
    if (!load_artwork(owner[slot], slot, &candidate.profiles[slot], &candidate.scenery[slot])) {
      free_candidates(candidate.scenery);
      return false;
    }
  }
  bool changed = memcmp(candidate.has_profile, g_registry.has_profile, sizeof candidate.has_profile) != 0 ||
                 memcmp(candidate.profiles, g_registry.profiles, sizeof candidate.profiles) != 0;
  // An unchanged scenery keeps its object (and address); consumers compare
  // the generation.
  for (int slot = 0; slot < kStadiumSlots; slot++) {
    // Two nulls are equal too, and freeing a null does nothing. Otherwise the old record is freed
    // and ownership of the new one moves to the registry.
    if (scenery_equal(candidate.scenery[slot], g_registry.scenery[slot])) {
      scenery_free(candidate.scenery[slot]);
    } else {
      scenery_free(g_registry.scenery[slot]);
      g_registry.scenery[slot] = candidate.scenery[slot];
      changed = true;
    }
    // The record is now either freed or owned by the registry, so the candidate must not keep a
    // second pointer to it.
    candidate.scenery[slot] = nullptr;
  }
  if (changed) {
    memcpy(g_registry.has_profile, candidate.has_profile, sizeof candidate.has_profile);
    memcpy(g_registry.profiles, candidate.profiles, sizeof candidate.profiles);
    // Goes up once per rebuild however many slots changed, and not at all when nothing did.
    g_registry.generation++;
  }
  return true;
}

bool stadium_any_profile(void) {
  for (int slot = 0; slot < kStadiumSlots; slot++)
    if (g_registry.has_profile[slot] == 1) return true;
  return false;
}

// The pointer leads into the registry itself, so a later rebuild can change the values behind it.
const StadiumProfile *stadium_profile_for(int32_t stadium_id) {
  if (stadium_id < 0 || stadium_id >= kStadiumSlots || g_registry.has_profile[stadium_id] != 1) return nullptr;
  return &g_registry.profiles[stadium_id];
}

const StadiumScenery *stadium_scenery_for(int32_t stadium_id) {
  if (stadium_id < 0 || stadium_id >= kStadiumSlots) return nullptr;
  // Needs no has_profile test: scenery is loaded just for slots with a profile, and a rebuild puts
  // null in the others.
  return g_registry.scenery[stadium_id];
}

// Fills at most capacity entries and returns how many. The paths are borrowed from the scenery
// record and end with it when a rebuild replaces it.
int stadium_scenery_hd(int32_t stadium_id, uint64_t *keys, const char **paths, int capacity) {
  const StadiumScenery *s = stadium_scenery_for(stadium_id);
  if (!s || !keys || !paths) return 0;
  int n = 0;
  for (; n < capacity && (uint64_t)n < s->hd_entry_count; n++) {
    keys[n] = s->hd_entries[n].key;
    paths[n] = s->hd_entries[n].path;
  }
  return n;
}

uint32_t stadium_generation(void) { return g_registry.generation; }

void stadium_profiles_digest(uint8_t out[32]) {
  // Room for the 8-byte tag and 19 bytes per slot, one for the slot number and 18 for nine words:
  // 616 bytes when all 32 are in use.
  uint8_t buffer[8 + 19 * kStadiumSlots];
  memcpy(buffer, kDigestTag, sizeof kDigestTag);
  size_t len = sizeof kDigestTag;
  for (int slot = 0; slot < kStadiumSlots; slot++) {
    // Unused slots add nothing, so two profiles hash 8 + 38 = 46 bytes and none hashes the tag
    // alone. The slot number in each entry keeps the same profile in another slot distinct.
    if (g_registry.has_profile[slot] != 1) continue;
    const StadiumProfile &p = g_registry.profiles[slot];
    uint8_t *q = buffer + len;
    q[0] = (uint8_t)slot;
    // The order of these words is part of the digest, so rearranging them changes every result
    // that includes a profile. The artwork path is not among them.
    const uint16_t words[9] = {p.version, p.base_layout,       p.length_units, p.width_units,       p.min_y,
                               p.max_y,   p.left_shear_anchor, p.max_x_cap,    p.right_shear_anchor};
    for (int i = 0; i < 9; i++) digest_put_u16(q + 1 + 2 * i, words[i]);
    len += 19;
  }
  sha256(buffer, len, out);
}
