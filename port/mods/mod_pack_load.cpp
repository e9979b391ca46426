// Loading one mod pack file into the next slot of the pack table.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/mods/json_reader.h"
#include "port/mods/mod_pack.h"

#include "platform/file_read.h"

// Records are filled in place here, and count tells which slots are valid. A slot becomes part of
// the table only when mod_load_pack_text raises count at its very end, so a slot at or past count
// may hold the remains of a file that failed halfway.
ModPackTable g_mod_table;
ModStatus g_mod_status;

namespace {

// The first text recorded stays, cut to 95 characters.
void note_first(const char *text) {
  // An empty first_error doubles as the "nothing recorded yet" mark. A NULL text is ignored, and
  // an empty text leaves the place open for the next one.
  char *out = g_mod_status.first_error;
  if (!text || out[0]) return;
  size_t n = 0;
  // The n + 1 bound keeps the last byte free for the terminator.
  for (; text[n] && n + 1 < sizeof g_mod_status.first_error; n++) out[n] = text[n];
  out[n] = '\0';
}

// ---- Value readers ---------------------------------------------------------------

// A number clamped to 0..255.
bool read_byte(JsonCursor *c, uint8_t *out) {
  int32_t v = 0;
  // Out-of-range numbers are pulled to the nearest end rather than refused: 300 becomes 255 and -5
  // becomes 0. For a team_id, 255 is the absent mark, so 300 reads as no id at all.
  if (!json_read_int(c, &v)) return false;
  *out = v < 0 ? 0 : v >= 255 ? 255 : (uint8_t)v;
  return true;
}

// true, false or a number (non-zero is true). The first letter of a literal
// decides; the literal is then consumed, so "tru" fails the file as malformed.
bool read_flag(JsonCursor *c, uint8_t *out) {
  // The choice below looks at the raw character under the cursor, so blanks have to be passed
  // first.
  json_skip_blanks(c);
  char ch = *c->cursor;
  if (ch == 't' || ch == 'f') {
    *out = ch == 't';
    return json_skip_value(c);
  }
  int32_t v = 0;
  if (!json_read_int(c, &v)) return false;
  *out = v != 0;
  return true;
}

// The digit's value 0..15 in either letter case, or -1 for any other character, including the
// terminator.
int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "RRGGBB"; anything else (a non-string too) leaves the colour.
bool read_colour(JsonCursor *c, uint32_t *out) {
  json_skip_blanks(c);
  // Returning the skip's result keeps the cursor moving past the odd value, so a wrong type costs
  // the colour and not the file.
  if (*c->cursor != '"') return json_skip_value(c);
  char text[16];
  if (!json_read_string(c, text, sizeof text)) return false;
  const char *s = text[0] == '#' ? text + 1 : text;
  // The string is already consumed here, so true means "carry on reading"; false is kept for
  // malformed JSON.
  if (strlen(s) != 6) return true;
  uint32_t rgb = 0;
  for (int i = 0; i < 6; i++) {
    int d = hex_digit(s[i]);
    if (d < 0) return true;
    // Digits gather in a local, so a bad one halfway leaves *out as it was. The top byte set
    // afterwards separates black from "not given": "#1E90FF" gives 0xFF1E90FF and "#000000" gives
    // 0xFF000000, which is still non-zero when patch_team tests it.
    rgb = rgb << 4 | (uint32_t)d;
  }
  *out = 0xFF000000u | rgb;
  return true;
}

// ---- Players -----------------------------------------------------------------------

bool player_key(JsonCursor *c, const char *key, void *record) {
  ModPlayer *p = (ModPlayer *)record;
  if (!strcmp(key, "name")) return json_read_string(c, p->name, sizeof p->name);
  if (!strcmp(key, "position")) return json_read_string(c, p->position, sizeof p->position);
  struct ByteKey {
    const char *key;
    uint8_t *field;
  };
  // Built on each call because the entries point into this particular player. A new byte attribute
  // needs its field in ModPlayer and one entry here.
  const ByteKey bytes[] = {
      {"shirt_number", &p->shirt_number}, {"skin_tone", &p->skin_tone}, {"hair_style", &p->hair_style},
      {"acceleration", &p->acceleration}, {"speed", &p->speed},         {"shooting", &p->shooting},
      {"technique", &p->technique},       {"balance", &p->balance},     {"intelligence", &p->intelligence},
      {"dribbling", &p->dribbling},       {"jumping", &p->jumping},     {"stamina", &p->stamina},
      {"goalkeeping", &p->goalkeeping},
  };
  for (const ByteKey &b : bytes)
    if (!strcmp(key, b.key)) return read_byte(c, b.field);
  // An unknown key must still have its value consumed, or the reader would meet that value where
  // it expects the next key.
  return json_skip_value(c);
}

// The elements each array of the file being read lists, kept or not: a
// limit that skips some says so once the file is read.
struct Listed {
  // Counted before the limit is tested, so these can exceed team_count and stadium_records.
  int teams, stadiums;
  // Indexed like ModPack::teams while the file is being read; the match ends once
  // drop_unplaced_teams moves teams down.
  int players[MOD_MAX_TEAMS];  // per team slot
  int team;                    // the slot of the team being read
};
// Shared by the element callbacks, which receive only their own record. It is cleared at the start
// of each load, so two loads must not run at the same time.
Listed g_listed;

bool player_element(JsonCursor *c, void *record) {
  ModTeam *t = (ModTeam *)record;
  // Counting comes before the limit test: with 23 players listed this reaches 23 while
  // player_count stops at 20, and say_skipped reports the 3.
  g_listed.players[g_listed.team]++;
  if (t->player_count >= MOD_MAX_PLAYERS) return json_skip_value(c);
  ModPlayer *p = &t->players[t->player_count];
  memset(p, 0, sizeof *p);
  if (!json_read_object(c, player_key, p)) return false;
  // Raised only after the whole object was read, so player_count covers complete players.
  t->player_count++;
  return true;
}

// ---- Teams -------------------------------------------------------------------------

bool team_key(JsonCursor *c, const char *key, void *record) {
  ModTeam *t = (ModTeam *)record;
  struct TextKey {
    const char *key;
    char *field;
    size_t size;
  };
  // "tactics" and "strategy" are two spellings for the same field. Each entry carries its own
  // buffer size because the fields differ in length.
  const TextKey texts[] = {
      {"name", t->name, sizeof t->name},
      {"short_name", t->short_name, sizeof t->short_name},
      {"country_code", t->country_code, sizeof t->country_code},
      {"formation", t->formation, sizeof t->formation},
      {"tactics", t->tactics, sizeof t->tactics},
      {"strategy", t->tactics, sizeof t->tactics},
      {"plate_name", t->plate_name, sizeof t->plate_name},
      {"photo", t->photo, sizeof t->photo},
      {"flag", t->flag, sizeof t->flag},
  };
  for (const TextKey &k : texts)
    if (!strcmp(key, k.key)) return json_read_string(c, k.field, k.size);
  if (!strcmp(key, "team_id")) return read_byte(c, &t->team_id);
  if (!strcmp(key, "new_team")) return read_flag(c, &t->new_team);
  if (!strcmp(key, "stripes")) return read_flag(c, &t->stripes);
  if (!strcmp(key, "shirt")) return read_colour(c, &t->shirt);
  if (!strcmp(key, "shorts")) return read_colour(c, &t->shorts);
  if (!strcmp(key, "socks")) return read_colour(c, &t->socks);
  if (!strcmp(key, "kit_record")) return json_read_int(c, &t->kit_record);
  if (!strcmp(key, "players")) return json_read_array(c, player_element, t);
  return json_skip_value(c);
}

bool team_element(JsonCursor *c, void *record) {
  ModPack *p = (ModPack *)record;
  g_listed.teams++;
  if (p->team_count >= MOD_MAX_TEAMS) return json_skip_value(c);
  // Set before the object is read, because player_element runs inside that read and counts against
  // this slot.
  g_listed.team = p->team_count;
  g_listed.players[g_listed.team] = 0;
  ModTeam *t = &p->teams[p->team_count];
  memset(t, 0, sizeof *t);
  // Zero is a real team number and a valid kit record, so the cleared record needs these explicit
  // "absent" values.
  t->team_id = 255;
  t->assigned_slot = -1;
  t->kit_record = -1;
  if (!json_read_object(c, team_key, t)) return false;
  p->team_count++;
  return true;
}

// ---- Stadiums ----------------------------------------------------------------------

bool stadium_key(JsonCursor *c, const char *key, void *record) {
  ModStadium *s = (ModStadium *)record;
  if (!strcmp(key, "stadium_id")) {
    int32_t v = 0;
    if (!json_read_int(c, &v)) return false;
    // Outside 0..127 the id becomes absent instead of being clamped as read_byte would do: 200
    // turns into 255, not into some other stadium's number.
    s->stadium_id = v >= 0 && v <= 127 ? (uint8_t)v : 255;
    return true;
  }
  if (!strcmp(key, "name")) return json_read_string(c, s->name, sizeof s->name);
  if (!strcmp(key, "display_name")) return json_read_string(c, s->display_name, sizeof s->display_name);
  if (!strcmp(key, "pitch_length")) return read_byte(c, &s->pitch_length);
  if (!strcmp(key, "pitch_width")) return read_byte(c, &s->pitch_width);
  if (!strcmp(key, "stadium_profile")) {
    s->has_profile = 1;
    // A false from the profile reader travels up through stadium_element and pack_key and fails
    // the whole pack.
    return stadium_profile_read(c, &s->profile);
  }
  return json_skip_value(c);
}

bool stadium_element(JsonCursor *c, void *record) {
  ModPack *p = (ModPack *)record;
  g_listed.stadiums++;
  // Same scheme as teams: past the limit the element is consumed but not stored, so the rest of
  // the file still parses.
  if (p->stadium_records >= MOD_MAX_STADIUMS) return json_skip_value(c);
  ModStadium *s = &p->stadiums[p->stadium_records];
  memset(s, 0, sizeof *s);
  s->stadium_id = 255;
  if (!json_read_object(c, stadium_key, s)) return false;
  p->stadium_records++;
  return true;
}

// ---- The pack ----------------------------------------------------------------------

bool pack_key(JsonCursor *c, const char *key, void *record) {
  ModPack *p = (ModPack *)record;
  if (!strcmp(key, "name")) return json_read_string(c, p->name, sizeof p->name);
  if (!strcmp(key, "author")) return json_read_string(c, p->author, sizeof p->author);
  if (!strcmp(key, "version")) return json_read_string(c, p->version, sizeof p->version);
  if (!strcmp(key, "description")) return json_read_string(c, p->description, sizeof p->description);
  if (!strcmp(key, "teams")) return json_read_array(c, team_element, p);
  if (!strcmp(key, "stadiums")) return json_read_array(c, stadium_element, p);
  if (!strcmp(key, "unlock_bonus_teams")) return read_flag(c, &p->unlock_bonus_teams);
  if (!strcmp(key, "stadium_count")) return json_read_int(c, &p->stadium_count);
  return json_skip_value(c);
}

// Counts the message and prints it. Callers that print a different, longer line call
// mod_note_failure directly.
void fail_with(const char *message) {
  mod_note_failure(message);
  fprintf(stderr, "[ModLoader] %s\n", message);
}

// One line for each array of the pack that listed more than its limit
// keeps; the entries kept are the first ones listed.
void say_skipped(const ModPack *p, const char *label) {
  // Compares what was listed with what was kept: 50 teams listed leaves 42 kept and 8 reported as
  // skipped. This has to run before drop_unplaced_teams, which lowers team_count and would make
  // dropped teams look like skipped ones.
  if (g_listed.teams > p->team_count)
    fprintf(stderr, "[ModLoader] '%s' lists %d teams; the first %d are kept, %d skipped (at most %d per pack).\n",
            label, g_listed.teams, p->team_count, g_listed.teams - p->team_count, MOD_MAX_TEAMS);
  for (int i = 0; i < p->team_count; i++) {
    const ModTeam *t = &p->teams[i];
    if (g_listed.players[i] <= t->player_count) continue;
    char team[48];
    // A team without a name is identified by its place in the pack, counted from 1.
    if (t->name[0]) snprintf(team, sizeof team, "'%s'", t->name);
    else snprintf(team, sizeof team, "number %d of the pack", i + 1);
    fprintf(stderr,
            "[ModLoader] '%s': team %s lists %d players; the first %d are kept, %d skipped (at most %d per team).\n",
            label, team, g_listed.players[i], t->player_count, g_listed.players[i] - t->player_count, MOD_MAX_PLAYERS);
  }
  if (g_listed.stadiums > p->stadium_records)
    fprintf(stderr, "[ModLoader] '%s' lists %d stadiums; the first %d are kept, %d skipped (at most %d per pack).\n",
            label, g_listed.stadiums, p->stadium_records, g_listed.stadiums - p->stadium_records, MOD_MAX_STADIUMS);
}

// Teams with neither a team_id nor "new_team" cannot be placed: dropped.
void drop_unplaced_teams(ModPack *p, const char *label) {
  int kept = 0;
  for (int i = 0; i < p->team_count; i++) {
    ModTeam *t = &p->teams[i];
    // 255 alone is not enough to drop a team: an added one normally has no id and gets its slot
    // during patching.
    if (t->team_id == 255 && t->new_team == 0) {
      char msg[96];
      snprintf(msg, sizeof msg, "%s: a team has no team_id", label);
      fail_with(msg);
      continue;
    }
    // Closes the gaps while keeping the order. If the second of three teams is dropped, kept is 1
    // when i is 2, so the third is copied into slot 1. The kept index never passes i, so no unread
    // team is overwritten.
    if (kept != i) memcpy(&p->teams[kept], t, sizeof *t);
    kept++;
  }
  // Entries past the new count still hold old bytes; readers must stop at team_count.
  p->team_count = kept;
}

}  // namespace

void mod_note_failure(const char *text) {
  g_mod_status.failures++;
  // Failures and warnings share the one text, so an early warning keeps a later failure out of it,
  // though both are counted.
  note_first(text);
}

void mod_note_warning(const char *text) {
  g_mod_status.warnings++;
  note_first(text);
}

// Both separators count, so "mods\a/b.json" gives "b.json". The result points into the argument
// and lives only as long as it does; a path ending in a separator gives an empty string.
const char *mod_base_name(const char *path) {
  const char *base = path;
  for (const char *s = path; *s; s++)
    if (*s == '/' || *s == '\\') base = s + 1;
  return base;
}

int mod_load_pack_text(const char *path, const char *file_name, const char *text) {
  // Returns without a message; mod_load_pack_file reports a full table itself before it opens the
  // file.
  if (g_mod_table.count >= MOD_MAX_PACKS || !text) return -1;
  int index = g_mod_table.count;
  ModPack *p = &g_mod_table.packs[index];
  // The slot may hold a half-read pack from an earlier failure. Clearing also leaves the new pack
  // disabled, with enable order 0.
  memset(p, 0, sizeof *p);
  snprintf(p->path, sizeof p->path, "%s", path ? path : "");

  memset(&g_listed, 0, sizeof g_listed);
  JsonCursor c;
  json_cursor_init(&c, text);
  bool ok = json_read_object(&c, pack_key, p);
  char msg[96];
  // Either sign of trouble rejects the pack. count has not moved yet, so the next load reuses this
  // slot.
  if (!ok || c.error) {
    snprintf(msg, sizeof msg, "%s line %d: %s", file_name, c.error ? c.error_line : 0, c.error ? c.error : "malformed");
    fail_with(msg);
    return -1;
  }
  const char *label = p->name[0] ? p->name : file_name;
  say_skipped(p, label);
  drop_unplaced_teams(p, label);
  // An empty pack is counted as a failure but still loaded: it takes its slot and its index is
  // returned.
  if (p->team_count == 0 && p->stadium_records == 0) {
    snprintf(msg, sizeof msg, "%s changes nothing", label);
    mod_note_failure(msg);
    fprintf(stderr, "[ModLoader] %s - is the \"teams\" or \"stadiums\" array there?\n", msg);
  }
  printf("[ModLoader] Loaded pack '%s' (%d teams, %d stadiums) from '%s'\n", p->name[0] ? p->name : "Unnamed Mod",
         p->team_count, p->stadium_records, p->path);
  // Last on purpose: from here on the pack is part of the table.
  g_mod_table.count++;
  return index;
}

int mod_load_pack_file(const char *path) {
  if (!path) return -1;
  // Tested before opening, so a surplus file is named in the log without being read.
  if (g_mod_table.count >= MOD_MAX_PACKS) {
    mod_note_failure("too many packs in mods/");
    fprintf(stderr, "[ModLoader] More than %d packs in mods/; '%s' ignored.\n", MOD_MAX_PACKS, path);
    return -1;
  }
  const char *base = mod_base_name(path);
  char msg[96];
  char why[PLAT_REASON_CAP];
  FILE *f = plat_fopen_input(path, "rb", nullptr, why, sizeof why);
  if (!f) {
    // The status line keeps the short form; the log says why.
    fprintf(stderr, "[ModLoader] %s: %s\n", path, why);
    snprintf(msg, sizeof msg, "cannot open %s", base);
    fail_with(msg);
    return -1;
  }
  long size = 0;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  // ftell gives -1 on failure. Treating that as size 0 leads to an empty text, which the parser
  // then judges.
  if (size < 0) size = 0;
  // Exactly 4194304 bytes is still accepted; one more is refused before any memory is taken for
  // it.
  if (size > MOD_PACK_FILE_CAP) {
    fclose(f);
    snprintf(msg, sizeof msg, "%s is larger than %ld bytes", base, MOD_PACK_FILE_CAP);
    fail_with(msg);
    return -1;
  }
  fseek(f, 0, SEEK_SET);
  // One extra byte for the terminator the parser relies on.
  char *text = (char *)malloc((size_t)size + 1);
  if (!text) {
    fclose(f);
    return -1;
  }
  size_t got = size ? fread(text, 1, (size_t)size, f) : 0;
  fclose(f);
  // Placed after the bytes actually read, so a short read does not expose uninitialised memory.
  text[got] = '\0';
  int index = mod_load_pack_text(path, base, text);
  // The text goes away here, so nothing kept in the pack may point into it.
  free(text);
  return index;
}
