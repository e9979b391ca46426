// Formation shapes and tactics: a pack team's "formation" and "tactics" are
// written over that team's formation record in bank $8B.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "port/mods/mod_patch_internal.h"
#include "port/mods/mod_registry.h"

namespace {

// Matches a pack's formation text against a table of named shapes, shifts the chosen shape by the
// team's tactics and writes it as one 31-byte record into the cartridge image. Names are compared
// in a normalised form, so spelling variants meet. formation_write_team drives the whole path:
// find, adjust, locate the record through the team's table word, check bounds, write, then warn
// when the squad list disagrees. Nothing is written for an unknown formation or a record outside
// the image, while unknown tactics only fall back to the plain shape. The shape table is constant,
// and adjustments are made on a copy.
constexpr size_t kFormationTable = lorom(0x8BEF48);  // one word per team, record address in bank $8B
// Image offset of the bank's address $8000, so a record's address minus 0x8000 is its distance
// from here.
constexpr size_t kFormationBank = lorom(0x8B8000);
// 1 + 10 x 2 + 10 = 31.
constexpr size_t kRecordBytes = 31;  // base, ten {along, across}, ten roles

// Each entry holds a name, the base number and ten {along, across, role} positions. The base
// indexes kGameFormations, so a shape without a name there borrows another: "4-2-3-1" has base 0
// and is shown as "4-5-1". A lower along is further forward, as the attacking tactics subtract
// from it. Every shape needs all ten positions, since a record is written whole.
const FormationShape kShapes[] = {
    {"4-4-2",
     1,
     {{8, -32, 1},
      {0, -11, 1},
      {0, 11, 1},
      {8, 32, 1},
      {0, -32, 2},
      {-12, -11, 2},
      {-12, 11, 2},
      {0, 32, 2},
      {0, -16, 3},
      {0, 16, 3}}},
    {"4-4-2 diamond",
     1,
     {{8, -32, 1},
      {0, -11, 1},
      {0, 11, 1},
      {8, 32, 1},
      {12, 0, 2},
      {-4, -28, 6},
      {-4, 28, 6},
      {-16, 0, 6},
      {0, -14, 3},
      {0, 14, 3}}},
    {"4-3-3",
     2,
     {{8, -32, 1},
      {0, -11, 1},
      {0, 11, 1},
      {8, 32, 1},
      {6, 0, 2},
      {-8, -16, 2},
      {-8, 16, 2},
      {-4, -34, 3},
      {-10, 0, 3},
      {-4, 34, 3}}},
    {"4-2-3-1",
     0,
     {{8, -32, 1},
      {0, -11, 1},
      {0, 11, 1},
      {8, 32, 1},
      {10, -10, 2},
      {10, 10, 2},
      {-8, -30, 6},
      {-8, 0, 6},
      {-8, 30, 6},
      {-20, 0, 3}}},
    {"4-1-4-1",
     0,
     {{8, -32, 1},
      {0, -11, 1},
      {0, 11, 1},
      {8, 32, 1},
      {12, 0, 2},
      {-6, -32, 6},
      {-6, -10, 2},
      {-6, 10, 2},
      {-6, 32, 6},
      {-18, 0, 3}}},
    {"4-5-1",
     0,
     {{8, -32, 1},
      {0, -11, 1},
      {0, 11, 1},
      {8, 32, 1},
      {-4, -34, 6},
      {0, -14, 2},
      {2, 0, 2},
      {0, 14, 2},
      {-4, 34, 6},
      {-14, 0, 3}}},
    {"3-5-2",
     4,
     {{2, -20, 1},
      {-8, 0, 1},
      {2, 20, 1},
      {-4, -40, 6},
      {4, -12, 2},
      {8, 0, 2},
      {4, 12, 2},
      {-4, 40, 6},
      {0, -16, 3},
      {0, 16, 3}}},
    {"3-4-3",
     5,
     {{0, -20, 1},
      {-4, 0, 1},
      {0, 20, 1},
      {-8, -32, 6},
      {0, -11, 2},
      {0, 11, 2},
      {-8, 32, 6},
      {-10, -26, 3},
      {-14, 0, 3},
      {-10, 26, 3}}},
    {"3-4-2-1",
     5,
     {{0, -20, 1},
      {-4, 0, 1},
      {0, 20, 1},
      {-6, -34, 6},
      {2, -11, 2},
      {2, 11, 2},
      {-6, 34, 6},
      {-10, -18, 3},
      {-10, 18, 3},
      {-22, 0, 3}}},
    {"5-3-2",
     12,
     {{0, -32, 5},
      {0, -11, 1},
      {-6, 0, 1},
      {0, 11, 1},
      {0, 32, 5},
      {2, -24, 2},
      {-2, 0, 2},
      {2, 24, 2},
      {-8, -16, 3},
      {-8, 16, 3}}},
    {"5-4-1",
     11,
     {{2, -34, 5},
      {0, -11, 1},
      {-4, 0, 1},
      {0, 11, 1},
      {2, 34, 5},
      {-6, -30, 6},
      {0, -10, 2},
      {0, 10, 2},
      {-6, 30, 6},
      {-18, 0, 3}}},
    {"4-2-4",
     3,
     {{8, -32, 1},
      {0, -11, 1},
      {0, 11, 1},
      {8, 32, 1},
      {0, -12, 2},
      {0, 12, 2},
      {-8, -34, 3},
      {-12, -12, 3},
      {-12, 12, 3},
      {-8, 34, 3}}},
    {"3-3-4",
     6,
     {{0, -20, 1},
      {-4, 0, 1},
      {0, 20, 1},
      {0, -24, 2},
      {4, 0, 2},
      {0, 24, 2},
      {-8, -34, 3},
      {-12, -12, 3},
      {-12, 12, 3},
      {-8, 34, 3}}},
    {"2-3-5",
     10,
     {{0, -16, 1},
      {0, 16, 1},
      {2, -26, 2},
      {4, 0, 2},
      {2, 26, 2},
      {-10, -40, 3},
      {-12, -18, 3},
      {-16, 0, 3},
      {-12, 18, 3},
      {-10, 40, 3}}},
};
constexpr int kShapeCount = (int)(sizeof kShapes / sizeof kShapes[0]);

// Indexed by a record's base byte, so the order must not change. Some names, such as "3-2-5", have
// no entry in kShapes and cannot be asked for by a pack.
const char *const kGameFormations[16] = {"4-5-1", "4-4-2", "4-3-3", "4-2-4", "3-5-2", "3-4-3", "3-3-4", "3-2-5",
                                         "2-5-3", "2-4-4", "2-3-5", "5-4-1", "5-3-2", "5-2-3", "1-5-4", "1-4-5"};

// Blanks, '-' and '_' dropped, lower case, at most 31 characters.
void normalise(const char *text, char out[32]) {
  int n = 0;
  // "4-4-2 Diamond" and "4_4_2diamond" both become "442diamond". The limit of 31 leaves room for
  // the NUL in the 32-byte buffer; characters beyond it are ignored.
  for (; *text && n < 31; text++) {
    if (*text == ' ' || *text == '-' || *text == '_') continue;
    // The cast matters because tolower is undefined for a negative char, which bytes above 127 can
    // be.
    out[n++] = (char)tolower((unsigned char)*text);
  }
  out[n] = '\0';
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

struct LineCount {
  int defenders, midfielders, forwards;
};

LineCount shape_lines(const FormationShape *shape) {
  LineCount c = {0, 0, 0};
  for (const FormationPosition &p : shape->positions) {
    // Roles 1 and 5 count as defenders, 3 as a forward and the rest as midfielders. "4-2-3-1" has
    // roles 2, 2, 6, 6, 6 between its lines and so counts as 4-5-1.
    if (p.role == 1 || p.role == 5) c.defenders++;
    else if (p.role == 3) c.forwards++;
    else c.midfielders++;
  }
  return c;
}

void report_unknown_formation(const ModPack *pack, const ModTeam *team) {
  note_warning("%s: unknown formation %s", pack->name, team->formation);
  fprintf(stderr, "[ModLoader] '%s': unknown formation \"%s\". Known: ", pack->name, team->formation);
  // The list comes from the table itself, so a shape added there appears in the message too.
  for (int i = 0; i < kShapeCount; i++) fprintf(stderr, "%s\"%s\"", i ? ", " : "", kShapes[i].name);
  fprintf(stderr, ".\n");
}

// Players 1..10 as listed against the shape's lines (player 0 is the keeper).
void check_lines(const ModTeam *team, int number, const FormationShape *shape) {
  // The loop below reads players 1 to 10, so a shorter squad is not compared at all.
  if (team->player_count < 11) return;
  LineCount listed = {0, 0, 0};
  for (int i = 1; i <= 10; i++) {
    // Only the first letter is looked at; whatever is not 'D' or 'F', an empty position included,
    // counts as a midfielder.
    char first = team->players[i].position[0];
    if (first == 'D') listed.defenders++;
    else if (first == 'F') listed.forwards++;
    else listed.midfielders++;
  }
  LineCount lines = shape_lines(shape);
  if (lines.defenders == listed.defenders && lines.midfielders == listed.midfielders &&
      lines.forwards == listed.forwards)
    return;
  fprintf(stderr,
          "[ModLoader] team %u '%s': formation \"%s\" lines up %d-%d-%d but the first eleven are listed %d-%d-%d. "
          "The pitch follows the formation; the squad list follows the positions.\n",
          (unsigned)number, team->name, shape->name, lines.defenders, lines.midfielders, lines.forwards,
          listed.defenders, listed.midfielders, listed.forwards);
}

}  // namespace

// The result points into the constant table: it stays valid for the whole run and must not be
// freed. Null means no text or no match.
const FormationShape *formation_find(const char *text) {
  if (!text || !*text) return nullptr;
  char want[32], have[32];
  normalise(text, want);
  for (const FormationShape &s : kShapes) {
    normalise(s.name, have);
    if (!strcmp(want, have)) return &s;
  }
  return nullptr;
}

int formation_shape_count(void) { return kShapeCount; }

const FormationShape *formation_shape_at(int index) {
  return index >= 0 && index < kShapeCount ? &kShapes[index] : nullptr;
}

const char *formation_name_of(int number) { return number >= 0 && number < 16 ? kGameFormations[number] : "?-?-?"; }

// Copies the shape before reading the tactics, so out holds the authored shape even when the
// result is false. formation_write_team depends on this for unknown tactics.
bool formation_apply_tactics(FormationShape *out, const FormationShape *shape, const char *tactics) {
  *out = *shape;
  char t[32];
  normalise(tactics ? tactics : "", t);
  // Null, empty or blank-only tactics all normalise to an empty text and mean no change.
  if (!t[0] || !strcmp(t, "balanced") || !strcmp(t, "normal")) return true;
  if (!strcmp(t, "attacking") || !strcmp(t, "attack")) {
    for (FormationPosition &p : out->positions) {
      // Clamping before the shift keeps the result within -100 to 100, which fits int8_t: 8
      // becomes 2, and -98 is first raised to -94 and ends at -100.
      p.along = (int8_t)(clamp(p.along, -94, 106) - 6);
      // Only wide defenders change role: in "4-4-2" those at -32 and 32 go from 1 to 5, while
      // those at -11 and 11 stay 1.
      if (p.role == 1 && (p.across >= 24 || p.across <= -24)) p.role = 5;
      else if (p.role == 2) p.role = 6;
    }
    return true;
  }
  if (!strcmp(t, "defensive") || !strcmp(t, "defence") || !strcmp(t, "defense")) {
    for (FormationPosition &p : out->positions) {
      // The mirror of the attacking shift, with the same -100 to 100 result: 8 becomes 14.
      p.along = (int8_t)(clamp(p.along, -106, 94) + 6);
      // Applies at any width, so the outer backs of "5-3-2" turn from role 5 to role 1. Neither
      // tactic moves a player between the lines that shape_lines counts.
      if (p.role == 5) p.role = 1;
      else if (p.role == 6) p.role = 2;
    }
    return true;
  }
  return false;
}

void formation_write_team(PatchRun *r, const ModPack *pack, const ModTeam *team, int number) {
  const FormationShape *shape = formation_find(team->formation);
  if (!shape) {
    report_unknown_formation(pack, team);
    return;
  }
  FormationShape shifted;
  if (!formation_apply_tactics(&shifted, shape, team->tactics))
    fprintf(stderr,
            "[ModLoader] '%s': unknown tactics \"%s\" (attacking, balanced or defensive). Using the formation as "
            "authored.\n",
            pack->name, team->tactics);
  // The table word itself must lie in the image too: an image that ends
  // before bank $8B's table has no formation records to change.
  size_t entry = kFormationTable + 2 * (size_t)number;
  uint16_t word = read16(r, entry);
  // A word of 0x9000 gives a record 0x1000 bytes after the bank's start. A word below 0x8000 would
  // wrap to a huge offset, so the result is used only after the test below.
  size_t record = kFormationBank + (size_t)(word - 0x8000);
  if (!fits(r, entry, 2) || word < 0x8000 || !fits(r, record, kRecordBytes)) {
    fprintf(stderr,
            "[ModLoader] '%s': team %u's formation record is outside the cartridge image. Leaving its shape "
            "alone.\n",
            pack->name, (unsigned)number);
    return;
  }
  uint8_t bytes[kRecordBytes];
  bytes[0] = shifted.base;
  // Position 0 fills bytes 1, 2 and 21, position 9 bytes 19, 20 and 30. Negative offsets are
  // stored as two's complement, so -32 becomes 0xE0.
  for (int i = 0; i < 10; i++) {
    bytes[1 + 2 * i] = (uint8_t)shifted.positions[i].along;
    bytes[2 + 2 * i] = (uint8_t)shifted.positions[i].across;
    bytes[21 + i] = shifted.positions[i].role;
  }
  write_bytes(r, record, bytes, kRecordBytes);
  // Comes after the write because a mismatch is only reported; the formation stands either way.
  check_lines(team, number, &shifted);
  printf("[ModLoader]   shape \"%s\"%s%s, shown as %s\n", shifted.name, team->tactics[0] ? " / " : "", team->tactics,
         formation_name_of(shifted.base));
  // Reached only when a record was written, so refused teams are not counted.
  mod_status_counters()->shapes++;
}
