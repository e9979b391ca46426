// Registry of loaded packs: scan, enabling, lookups and status texts.
#include "port/mods/mod_registry.h"

#include "platform/file_read.h"
#include "port/mods/mod_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

// Backs mod_status_record: the live counters can go on changing without altering a record already
// handed out, until the next call overwrites it.
ModStatus g_status_snapshot;

// Case is ignored, so "PACK.JSON" counts. The length test keeps the pointer to the last five
// characters inside the string and also turns away a file called just ".json".
bool has_json_suffix(const char *name) {
  size_t n = strlen(name);
  return n > 5 && strcasecmp(name + n - 5, ".json") == 0;
}

// The "*.json" names of a folder, sorted byte-wise so that every machine (and
// both players of an online match) loads the packs into the same slots.
char **list_pack_names(const char *folder, int *count) { return list_folder_sorted(folder, has_json_suffix, count); }

// The bounds are tested before the table is read. Null means either an index outside the table or
// a pack that is off, so callers need one check for both.
const ModPack *enabled_pack(int index) {
  return index >= 0 && index < g_mod_table.count && g_mod_table.packs[index].enabled ? &g_mod_table.packs[index]
                                                                                     : nullptr;
}

// Finds the lowest enabled slot, not the pack enabled first. With slot 2 enabled before slot 0,
// first_enabled is 0 while mod_enabled_nth(0) gives 2. It has to run again after each change of
// the enabled flags.
void refresh_first_enabled(void) {
  g_mod_table.first_enabled = -1;
  for (int i = 0; i < g_mod_table.count; i++)
    if (g_mod_table.packs[i].enabled) {
      g_mod_table.first_enabled = i;
      return;
    }
}

// Order numbers only grow, so a pack switched off and on again moves to the end of the order and
// wins over the others. Numbering starts at 1, because mod_enabled_nth searches above 0 and 0
// marks a pack that is off.
void enable(ModPack *p) {
  p->enabled = 1;
  p->enable_order = g_mod_table.next_order++;
}

// Whether a team of an enabled pack stands for team number t: a new team for
// the slot the last patch run gave it, any other team for its team_id.
bool team_answers(const ModTeam *t, int team) {
  if (t->new_team == 1) return t->assigned_slot == team;
  return t->team_id == team;
}

// Visits, in enable order, every team of an enabled pack that answers for
// `team` and has a non-empty text at `field_offset` (a char array inside
// ModTeam); a later visit stands over an earlier one.
template <typename Visit>
void for_each_answering_team(int team, size_t field_offset, Visit visit) {
  // The n-th lookup returns -1 once the enabled packs run out, which is the loop's only exit. The
  // visitor must not change the enable order, since each round searches the table again.
  for (int n = 0;; n++) {
    int slot = mod_enabled_nth(n);
    if (slot < 0) return;
    const ModPack *p = &g_mod_table.packs[slot];
    for (int i = 0; i < p->team_count; i++) {
      const ModTeam *t = &p->teams[i];
      // The offset must come from offsetof on a char array of ModTeam. The text handed to the
      // visitor points into the pack table and is not a copy.
      const char *text = (const char *)t + field_offset;
      if (team_answers(t, team) && text[0]) visit(p, text);
    }
  }
}

// The folder part of a pack's path (up to its last '/' or '\\'); false when
// the path has none or it is empty.
bool pack_folder(const ModPack *p, char *folder, size_t capacity) {
  snprintf(folder, capacity, "%s", p->path);
  char *cut = nullptr;
  for (char *s = folder; *s; s++)
    if (*s == '/' || *s == '\\') cut = s;
  if (cut) *cut = '\0';
  // On false the buffer may still hold text: "pack.json" stays whole, and "/pack.json" leaves it
  // empty. Callers must therefore replace or ignore the folder in that case.
  return cut && folder[0];
}

// "<pack folder>/<relative>" for a photo or flag. A path that would leave the
// pack's folder is not offered at all.
bool team_file_path(int team, size_t field_offset, char *buf, size_t capacity) {
  if (!buf || !capacity) return false;
  bool found = false;
  // Each accepted path overwrites the buffer, so the last one stays. A refused path only ends its
  // own visit, and an earlier pack's path remains as the answer. Whether the file exists is not
  // looked at here.
  for_each_answering_team(team, field_offset, [&](const ModPack *p, const char *rel) {
    if (!mod_relative_path_ok(rel)) {
      fprintf(stderr, "[ModLoader] '%s': the path \"%s\" leaves the pack's folder; ignored.\n", p->name, rel);
      return;
    }
    char folder[256];
    if (pack_folder(p, folder, sizeof folder)) snprintf(buf, capacity, "%s/%s", folder, rel);
    else snprintf(buf, capacity, "%s", rel);
    found = true;
  });
  return found;
}

// The file of the last answering team, resolved inside its pack's folder.
// *named tells whether any answering team names a file at all.
bool team_file_resolved(int team, size_t field_offset, char *buf, size_t capacity, bool *named) {
  const ModPack *pack = nullptr;
  const char *rel = nullptr;
  for_each_answering_team(team, field_offset, [&](const ModPack *p, const char *text) {
    pack = p;
    rel = text;
  });
  // Set before the buffer is checked, so a caller learns that a file is named even when the path
  // cannot be resolved. Only the last named file is tried; there is no fallback to an earlier
  // pack.
  if (named) *named = rel != nullptr;
  if (!rel || !buf || !capacity) return false;
  char folder[256];
  if (!pack_folder(pack, folder, sizeof folder)) snprintf(folder, sizeof folder, ".");
  return resolve_confined_path(folder, rel, buf, capacity);
}

const char *plural(uint32_t n) { return n == 1 ? "" : "s"; }

// Appends to a fixed buffer; the text is cut at its capacity.
void append(char *buf, size_t capacity, const char *fmt, uint32_t n, const char *suffix = "") {
  size_t len = strlen(buf);
  // A format without a %s simply ignores the suffix argument. A full buffer is left as it is, and
  // the subtraction cannot wrap because the length is below the capacity.
  if (len + 1 < capacity) snprintf(buf + len, capacity - len, fmt, (int)n, suffix);
}

}  // namespace

bool mod_loader_reset(void) {
  memset(&g_mod_table, 0, sizeof g_mod_table);
  memset(&g_mod_status, 0, sizeof g_mod_status);
  // These two must follow the memset: a first_enabled of 0 would name slot 0, and an order number
  // of 0 would make an enabled pack invisible to mod_enabled_nth.
  g_mod_table.next_order = 1;
  g_mod_table.first_enabled = -1;
  return true;
}

int mod_scan_folder(const char *folder) {
  if (!folder || !*folder) folder = "mods";
  printf("[ModLoader] Scanning for mod packages in '%s'...\n", folder);
  int count = 0;
  char **names = list_pack_names(folder, &count);
  int tried = 0, ignored = 0;  // pack files, and those the full table turned away
  for (int i = 0; i < count; i++) {
    char path[350];
    // snprintf returns the length the whole path needs, even when it was cut. With 350 bytes, 349
    // characters still fit; a larger result marks a cut path, which must not be opened because it
    // could name another file.
    int n = snprintf(path, sizeof path, "%s/%s", folder, names[i]);
    struct stat st;
    // Folders are not entered; pipes and devices are never opened, and
    // the log says what each one is.
    const bool fits = n > 0 && (size_t)n < sizeof path;
    const bool looked = fits && stat(path, &st) == 0;
    // A path that stat cannot examine still goes to the loader and counts as tried. Folders are
    // the only entries passed over without a message.
    if (fits && (!looked || S_ISREG(st.st_mode))) {
      tried++;
      // Tested before the load, because the load itself may fill the last slot; testing afterwards
      // would count that pack as ignored.
      if (g_mod_table.count >= MOD_MAX_PACKS) ignored++;
      mod_load_pack_file(path);
    } else if (looked && !S_ISDIR(st.st_mode)) {
      fprintf(stderr, "[ModLoader] '%s' is skipped: %s.\n", path, plat_file_kind_text(st.st_mode));
    } else if (n > 0 && (size_t)n >= sizeof path) {
      fprintf(stderr, "[ModLoader] '%s/%s' is skipped: its path is too long (%d characters, at most %zu).\n", folder,
              names[i], n, sizeof path - 1);
    }
    // The list and its strings belong to this function. Each name is freed whichever branch was
    // taken, then the array itself after the loop.
    free(names[i]);
  }
  free(names);
  // The table's line above says mods/ whatever folder was read: this one
  // names it.
  if (ignored)
    fprintf(
        stderr,
        "[ModLoader] The folder read is '%s': it lists %d pack files; %d packs are loaded, %d ignored (at most %d).\n",
        folder, tried, g_mod_table.count, ignored, MOD_MAX_PACKS);
  printf("[ModLoader] %d pack(s) available.\n", g_mod_table.count);
  return g_mod_table.count;
}

int mod_pack_count(void) { return g_mod_table.count; }

ModPack *mod_pack_at(int index) {
  return index >= 0 && index < g_mod_table.count ? &g_mod_table.packs[index] : nullptr;
}

int mod_set_pack_enabled(int index, int flag) {
  ModPack *p = mod_pack_at(index);
  uint8_t want = flag ? 1 : 0;
  // Enabling a pack that is already on returns here, so it keeps its place in the order instead of
  // moving to the end.
  if (!p || p->enabled == want) return g_mod_table.count;
  if (want) {
    enable(p);
  } else {
    p->enabled = 0;
    p->enable_order = 0;
  }
  refresh_first_enabled();
  return g_mod_table.count;
}

uint8_t mod_pack_enabled(int index) {
  const ModPack *p = mod_pack_at(index);
  return p ? p->enabled : 0;
}

int mod_enabled_count(void) {
  int n = 0;
  for (int i = 0; i < g_mod_table.count; i++) n += g_mod_table.packs[i].enabled;
  return n;
}

int mod_enabled_nth(int n) {
  if (n < 0) return -1;
  int32_t previous = 0;
  int slot = -1;
  // Each pass picks the smallest order number above the previous pick, so no sorted list has to be
  // kept. With orders 3, 0 (off) and 1 in slots 0 to 2, n = 0 gives slot 2, n = 1 gives slot 0 and
  // n = 2 gives -1.
  for (int k = 0; k <= n; k++) {
    slot = -1;
    for (int i = 0; i < g_mod_table.count; i++) {
      const ModPack *p = &g_mod_table.packs[i];
      if (p->enabled && p->enable_order > previous &&
          (slot < 0 || p->enable_order < g_mod_table.packs[slot].enable_order))
        slot = i;
    }
    if (slot < 0) return -1;
    previous = g_mod_table.packs[slot].enable_order;
  }
  return slot;
}

void mod_enabled_list(char *buf, size_t capacity) {
  if (!buf || !capacity) return;
  buf[0] = '\0';
  size_t len = 0;
  for (int n = 0;; n++) {
    int slot = mod_enabled_nth(n);
    if (slot < 0) break;
    const char *name = g_mod_table.packs[slot].name;
    if (!name[0]) continue;
    size_t need = len + (len ? 1 : 0) + strlen(name);
    // The needed length leaves out the terminator, so equality is already too long. With capacity
    // 8, "abc" fits, but adding "defg" needs 3 + 1 + 4 = 8 and stops the list. Stopping, rather
    // than trying shorter names, keeps the text an unbroken start of the order.
    if (need >= capacity) break;
    if (len) buf[len++] = '|';
    memcpy(buf + len, name, strlen(name) + 1);
    len = need;
  }
}

int mod_pack_named(const char *name, size_t len) {
  if (!name) return -1;
  for (int i = 0; i < g_mod_table.count; i++) {
    const ModPack *p = &g_mod_table.packs[i];
    // The name need not end at len, as it may be a segment of a longer list. Comparing lengths
    // first stops "Cup" from matching "Cup 2". Among packs with equal names the lowest slot
    // answers.
    if (strlen(p->name) == len && strncmp(p->name, name, len) == 0) return i;
  }
  return -1;
}

void mod_set_enabled_list(const char *text) {
  for (int i = 0; i < g_mod_table.count; i++) {
    g_mod_table.packs[i].enabled = 0;
    g_mod_table.packs[i].enable_order = 0;
  }
  g_mod_table.next_order = 1;
  // Needed here because an empty text returns before refresh_first_enabled runs.
  g_mod_table.first_enabled = -1;
  if (!text || !*text) return;
  const char *segment = text;
  while (*segment) {
    const char *bar = strchr(segment, '|');
    const int slot = mod_pack_named(segment, bar ? (size_t)(bar - segment) : strlen(segment));
    // Unknown names are skipped and a repeated name keeps its first place. If only A and B are
    // loaded, "B|X|A|B" gives B order 1 and A order 2.
    if (slot >= 0 && !g_mod_table.packs[slot].enabled) enable(&g_mod_table.packs[slot]);
    if (!bar) break;
    segment = bar + 1;
  }
  refresh_first_enabled();
}

int mod_new_team_count(void) {
  int n = 0;
  for (int i = 0; i < g_mod_table.count; i++) {
    const ModPack *p = enabled_pack(i);
    if (!p) continue;
    for (int t = 0; t < p->team_count; t++) n += p->teams[t].new_team ? 1 : 0;
  }
  return n;
}

// One enabled pack is enough, through its own flag, a new team, or a team number of 36 or higher.
bool mod_bonus_teams_wanted(void) {
  for (int i = 0; i < g_mod_table.count; i++) {
    const ModPack *p = enabled_pack(i);
    if (!p) continue;
    if (p->unlock_bonus_teams) return true;
    for (int t = 0; t < p->team_count; t++)
      if (p->teams[t].new_team || p->teams[t].team_id > 35) return true;
  }
  return false;
}

// The result points into the pack table, so it must not be kept across a reset or a new scan.
const char *mod_team_plate_name(int team) {
  const char *found = nullptr;
  for_each_answering_team(team, offsetof(ModTeam, plate_name),
                          [&](const ModPack *, const char *text) { found = text; });
  return found;
}

bool mod_team_photo_path(int team, char *buf, size_t capacity) {
  return team_file_path(team, offsetof(ModTeam, photo), buf, capacity);
}

bool mod_team_flag_path(int team, char *buf, size_t capacity) {
  return team_file_path(team, offsetof(ModTeam, flag), buf, capacity);
}

bool mod_team_photo_file(int team, char *buf, size_t capacity, bool *named) {
  return team_file_resolved(team, offsetof(ModTeam, photo), buf, capacity, named);
}

bool mod_team_flag_file(int team, char *buf, size_t capacity, bool *named) {
  return team_file_resolved(team, offsetof(ModTeam, flag), buf, capacity, named);
}

const char *mod_stadium_display_name(int stadium) {
  const char *found = nullptr;
  for (int n = 0;; n++) {
    int slot = mod_enabled_nth(n);
    if (slot < 0) break;
    const ModPack *p = &g_mod_table.packs[slot];
    for (int i = 0; i < p->stadium_records; i++) {
      const ModStadium *s = &p->stadiums[i];
      if (s->stadium_id != stadium) continue;
      // The display name is preferred only within one record. A later record with just a plain
      // name still replaces an earlier display name, and a record with neither changes nothing.
      if (s->display_name[0]) found = s->display_name;
      else if (s->name[0]) found = s->name;
    }
  }
  return found;
}

bool mod_relative_path_ok(const char *path) {
  // Refusing backslashes and colons leaves '/' as the only separator and rules out drive letters,
  // so the loop below can split on '/' alone.
  if (!path || !*path || path[0] == '/' || strchr(path, '\\') || strchr(path, ':')) return false;
  const char *component = path;
  for (;;) {
    const char *slash = strchr(component, '/');
    size_t len = slash ? (size_t)(slash - component) : strlen(component);
    if (len == 0) return false;  // "//" or a trailing '/'
    // Only a component that is exactly ".." is refused: "art/../x.png" fails at its second
    // component, while "art/..x.png" passes.
    if (len == 2 && component[0] == '.' && component[1] == '.') return false;
    if (!slash) return true;
    component = slash + 1;
  }
}

const ModStatus *mod_status_record(void) {
  g_status_snapshot = g_mod_status;
  return &g_status_snapshot;
}

ModStatus *mod_status_counters(void) { return &g_mod_status; }

void mod_reset_counters(void) {
  ModStatus &s = g_mod_status;
  // The tile count is cleared as well, so mod_set_tile_count has to be called after this for its
  // number to show.
  s.packs = s.teams = s.players = s.shapes = s.stadiums = s.tiles = s.warnings = 0;
}

void mod_set_tile_count(uint32_t count) { g_mod_status.tiles = count; }

// Either output may be null. Failures hide everything else, and the nothing-enabled text needs
// both packs and tiles at zero, so tiles alone still count as applied.
void mod_status_short(char *first, size_t first_capacity, char *second, size_t second_capacity) {
  if (first && first_capacity) first[0] = '\0';
  if (second && second_capacity) second[0] = '\0';
  const ModStatus &s = g_mod_status;
  char a[64] = "", b[64] = "";
  if (s.failures) {
    snprintf(a, sizeof a, "%d PACK FAILED", (int)s.failures);
    snprintf(b, sizeof b, "%.27s", s.first_error);
  } else if (!s.packs && !s.tiles) {
    snprintf(a, sizeof a, "Vanilla - nothing enabled");
  } else {
    if (s.warnings) snprintf(a, sizeof a, "Applied, %d warning%s", (int)s.warnings, plural(s.warnings));
    else snprintf(a, sizeof a, "Applied cleanly");
    char summary[64];
    // Zero counts are left out: 2 packs, 30 players and 5 tiles read "2p 30plr 5tile". The second
    // text is then cut to 27 characters.
    snprintf(summary, sizeof summary, "%dp", (int)s.packs);
    if (s.players) append(summary, sizeof summary, " %dplr", s.players);
    if (s.shapes) append(summary, sizeof summary, " %dfrm", s.shapes);
    if (s.stadiums) append(summary, sizeof summary, " %dstad", s.stadiums);
    if (s.tiles) append(summary, sizeof summary, " %dtile", s.tiles);
    snprintf(b, sizeof b, "%.27s", summary);
  }
  if (first && first_capacity) snprintf(first, first_capacity, "%s", a);
  if (second && second_capacity) snprintf(second, second_capacity, "%s", b);
}

void mod_status_line(char *buf, size_t capacity) {
  if (!buf || !capacity) return;
  const ModStatus &s = g_mod_status;
  if (s.failures) {
    snprintf(buf, capacity, "Mods: %d FAILED - %s", (int)s.failures,
             s.first_error[0] ? s.first_error : "see the console");
    return;
  }
  if (!s.packs && !s.tiles) {
    snprintf(buf, capacity, "Mods: none enabled (vanilla)");
    return;
  }
  char summary[80];
  snprintf(summary, sizeof summary, "%d pack%s", (int)s.packs, plural(s.packs));
  if (s.players) append(summary, sizeof summary, ", %d players", s.players);
  if (s.shapes) append(summary, sizeof summary, ", %d shape%s", s.shapes, plural(s.shapes));
  if (s.stadiums) append(summary, sizeof summary, ", %d stadium%s", s.stadiums, plural(s.stadiums));
  if (s.tiles) append(summary, sizeof summary, ", %d tiles", s.tiles);
  // One pack, 23 players and 2 warnings give "Mods: 1 pack, 23 players (2 warnings)".
  if (s.warnings) snprintf(buf, capacity, "Mods: %s (%d warning%s)", summary, (int)s.warnings, plural(s.warnings));
  else snprintf(buf, capacity, "Mods applied: %s", summary);
}

void mod_log_injected_rosters(int team_a, int team_b) {
  // With nothing enabled first_enabled is -1, which mod_pack_at turns into null. Only the pack in
  // the lowest enabled slot is consulted, and for each side only its first team with that team_id
  // is logged.
  const ModPack *p = mod_pack_at(g_mod_table.first_enabled);
  if (!p) return;
  const int teams[2] = {team_a, team_b};
  for (int side = 0; side < 2; side++) {
    for (int i = 0; i < p->team_count; i++) {
      const ModTeam *t = &p->teams[i];
      if (t->team_id != teams[side]) continue;
      printf("[ModLoader] Injecting P%d Roster: %s (%s)\n", side + 1, t->name, t->country_code);
      break;
    }
  }
}
