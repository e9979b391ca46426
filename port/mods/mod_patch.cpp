// The patch run: bonus teams, added team slots, squad names and ratings.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "port/mods/mod_patch_internal.h"
#include "port/mods/mod_registry.h"

namespace {

// The untouched image every run starts from.
uint8_t *g_live;
// Size of both the live image and the untouched copy.
size_t g_live_size;
// Owned here and released in mod_keep_rom, whereas g_live is borrowed from the caller. NULL means
// no copy exists, and mod_reapply_to_rom then does nothing.
uint8_t *g_untouched;

// The ratings start at 0x50000 in the file and take 42 teams x 140 bytes = 5880 = 0x16F8, which
// gives this end.
constexpr size_t kRatingTableEnd = 0x516F8;           // end of the rating records: the smallest image patched
constexpr size_t kTeamGroups = lorom(0x85A566);       // LDX #$06: six-team groups on the select screen
constexpr size_t kSquadLoaderCpx1 = lorom(0x80CF2D);  // CPX #$0048 (36 teams x 2)
constexpr size_t kSquadLoaderCpx2 = lorom(0x80CF4F);
// The table has room to grow: 42 words from $8138 end at $818C, just short of the first squad
// record at $818E.
constexpr size_t kSquadTable1 = lorom(0x878138);  // squad-record words, one per team
constexpr size_t kSquadTable2 = lorom(0x8798AE);
constexpr size_t kSquadRecords = lorom(0x87818E);  // 20 names of 8 bytes per team 0..35
// Six records of 160 bytes are 0x3C0, so they run from $FC40 exactly to the end of the bank. A
// seventh would not fit.
constexpr size_t kAddedSquads = lorom(0x87FC40);   // free space for six more records
constexpr size_t kRatings = lorom(0x8A8000);       // 7 bytes per player, 140 per team
constexpr int kSquadBytes = 160;
constexpr int kBaseTeams = 36;
constexpr int kMaxAddedSlots = 6;

// Indexed by team slot, so the order matters. The last six are the cells that added teams take
// over.
const char *const kSelectNames[MOD_MAX_TEAMS] = {
    "Italy",     "Holland",    "England",    "Norway",     "Spain",      "Ireland",      "Portugal",
    "Denmark",   "Germany",    "France",     "Belgium",    "Sweden",     "Romania",      "Bulgaria",
    "Russia",    "Swiss",      "Greece",     "Croatia",    "Austria",    "Wales",        "Scotland",
    "N.Ireland", "Czech Rep.", "Poland",     "Japan",      "S.Korea",    "Turkey",       "Nigeria",
    "Cameroon",  "Morocco",    "Brazil",     "Argentina",  "Columbia",   "Mexico",       "U.S.A",
    "Uruguay",   "All Star",   "Eurostar A", "Eurostar B", "Asian Star", "African Star", "All American Star",
};

void vnote(void (*note)(const char *), const char *fmt, va_list ap) {
  char text[96];
  vsnprintf(text, sizeof text, fmt, ap);
  note(text);
}

// A rating 0..255 as the 2..9 nibble the game stores.
uint8_t rating_nibble(uint8_t v) {
  int capped = v > 99 ? 99 : v;
  // Maps 0..99 onto 2..9 with rounding: 0 gives 2, 50 gives 399 / 99 = 4 and so 6, 99 gives 742 /
  // 99 = 7 and so 9. Anything above 99 was capped first, so the result fits a nibble.
  return (uint8_t)((7 * capped + 49) / 99 + 2);
}

// The numeric value of a position text ("12"), -1 when it does not start
// with a digit.
int position_number(const char *position) {
  if (position[0] < '0' || position[0] > '9') return -1;
  int v = position[0] - '0';
  // At most two digits are read, and whatever follows them is ignored.
  if (position[1] >= '0' && position[1] <= '9') v = v * 10 + (position[1] - '0');
  return v;
}

// The result has to fit the high nibble that encode_rating gives it. "11" gives 11, while "16" and
// above, an empty text and unlisted letters fall back to 4, the midfield code.
uint8_t position_code(const char *position) {
  int v = position_number(position);
  if (v >= 0) return v >= 16 ? 4 : (uint8_t)v;
  switch (position[0]) {
    case 'G': return 1;
    case 'D': return 2;
    case 'F': return 6;
    default: return 4;
  }
}

// "G" and the number 1 must agree here, since position_code turns both into 1.
bool is_goalkeeper(const char *position) { return position[0] == 'G' || position_number(position) == 1; }

void encode_name(const char *name, uint8_t out[8]) {
  memset(out, 0, 8);
  // Names longer than 8 characters are cut and shorter ones padded with 0: "Ab." becomes 68 83 54
  // followed by five zeros.
  for (int i = 0; i < 8 && name[i]; i++) out[i] = name_char_code(name[i]);
}

void encode_rating(const ModPlayer *p, uint8_t out[7], const uint8_t *current) {
  memcpy(out, current, 7);  // byte 5 stays the cartridge's
  // Two ratings share a byte, the first in the high nibble: acceleration 99 with speed 0 gives
  // 0x92.
  out[0] = (uint8_t)(rating_nibble(p->acceleration) << 4 | rating_nibble(p->speed));
  out[1] = (uint8_t)(rating_nibble(p->shooting) << 4 | rating_nibble(p->technique));
  out[2] = (uint8_t)(rating_nibble(p->balance) << 4 | rating_nibble(p->intelligence));
  out[3] = (uint8_t)(rating_nibble(p->dribbling) << 4 | rating_nibble(p->jumping));
  out[4] = (uint8_t)(position_code(p->position) << 4 | rating_nibble(p->stamina));
  uint8_t hair = is_goalkeeper(p->position) ? 0 : (uint8_t)(p->hair_style & 0x0F);
  out[6] = (uint8_t)((p->skin_tone & 0x0F) << 4 | hair);
}

void unlock_bonus_teams(PatchRun *r) {
  static const uint8_t ldx6[] = {0xA2, 0x06};
  // The instruction is checked before its operand is touched, so an image with other code at this
  // place is left alone.
  if (!holds(r, kTeamGroups, ldx6, 2)) {
    note_warning("cannot unlock the bonus teams here");
    return;
  }
  // The byte after the LDX opcode is its operand; 7 groups of six make the 42 teams.
  write8(r, kTeamGroups + 1, 0x07);
  printf("[ModLoader] Bonus teams unlocked: %d teams in 7 groups.\n", MOD_MAX_TEAMS);
}

// Gives the new teams of this run their squad records: the loader's bounds
// grow and slots 36.. point at copies of team 0's record in free space.
void add_team_slots(PatchRun *r) {
  int n = mod_new_team_count();
  if (n > kMaxAddedSlots) {
    note_warning("%d teams added; only %d slots exist", n, kMaxAddedSlots);
    n = kMaxAddedSlots;
  }
  // Set before any return below. If no slots are added, the limit equals the first new slot
  // number, and patch_team then refuses every new team instead of writing to a squad that does not
  // exist.
  r->roster_limit = kBaseTeams;
  if (n < 1) return;
  static const uint8_t cpx72[] = {0xE0, 0x48, 0x00};
  // Both compares and the pointer table are verified before the first write, so the change is made
  // completely or not at all.
  if (!holds(r, kSquadLoaderCpx1, cpx72, 3) || !holds(r, kSquadLoaderCpx2, cpx72, 3)) {
    note_failure("cannot add teams: the squad loader is not where it was measured");
    fprintf(stderr,
            "[ModLoader] The squad loader at $80:CF2A is not the one these offsets were measured on. "
            "No teams added.\n");
    return;
  }
  // The first table word should be the address of team 0's record. Space is tested for all six
  // records, whatever n is.
  if (read16(r, kSquadTable1) != 0x818E || !fits(r, kAddedSquads, (size_t)kSquadBytes * kMaxAddedSlots)) {
    note_failure("cannot add teams: no roster pointer table");
    return;
  }
  // The bound counts bytes of two-byte table entries: two added teams give 72 + 4 = 76. With six
  // it is 84, so the low byte is enough and the high byte stays 0.
  write8(r, kSquadLoaderCpx1 + 1, (uint8_t)(72 + 2 * n));
  write8(r, kSquadLoaderCpx1 + 2, 0);
  write8(r, kSquadLoaderCpx2 + 1, (uint8_t)(72 + 2 * n));
  write8(r, kSquadLoaderCpx2 + 2, 0);
  for (int k = 0; k < n; k++) {
    size_t record = kAddedSquads + (size_t)kSquadBytes * k;
    // Starting from a full copy of team 0 means a pack that lists fewer than twenty players leaves
    // valid names in the remaining places.
    write_bytes(r, record, r->image + kSquadRecords, kSquadBytes);
    // The 16-bit address within the bank, matching the file offset in record: k = 1 gives $FCE0.
    // Both tables must receive the same word.
    uint16_t word = (uint16_t)(0xFC40 + kSquadBytes * k);
    write16(r, kSquadTable1 + (size_t)(kBaseTeams + k) * 2, word);
    write16(r, kSquadTable2 + (size_t)(kBaseTeams + k) * 2, word);
  }
  printf("[ModLoader] %d team(s) added: slots %d-%d now have rosters.\n", n, kBaseTeams, kBaseTeams - 1 + n);
  r->roster_limit = kBaseTeams + n;
}

// Expects number to be below 42, and 36 or more for a new team; patch_team ensures both. Players
// not listed keep the names and ratings already in the image.
void write_squad(PatchRun *r, const ModPack *pack, ModTeam *team, int number) {
  ModStatus *status = mod_status_counters();
  int p = team->player_count;
  if (p > MOD_MAX_PLAYERS) {
    fprintf(stderr, "[ModLoader] '%s': team %u lists %d players; only the first %d fit the cartridge's squad slots.\n",
            pack->name, (unsigned)number, p, MOD_MAX_PLAYERS);
    note_warning("squad longer than 20");
    p = MOD_MAX_PLAYERS;
  }
  bool is_new = team->new_team == 1;
  // A slot from 36 up has a squad record of its own only when a new team took it. Team 38 chosen
  // by team_id therefore gets ratings but no names.
  bool names = number < kBaseTeams || is_new;
  if (!names && p > 0) {
    note_warning("%s: team %u picks its players, so names are ignored", pack->name, (unsigned)number);
    fprintf(stderr,
            "[ModLoader] '%s': team %u is an all-star side - the game takes its twenty players from its own group at "
            "kick-off, so the names in this pack cannot reach it. Ratings, shape and strip still apply.\n",
            pack->name, (unsigned)number);
  }
  // No players is a valid pack entry that changes only shape or strip, so the team is still
  // counted.
  if (p == 0) {
    printf("[ModLoader] Team %u '%s': squad left as it is\n", (unsigned)number, team->name);
    status->teams++;
    return;
  }
  // For an all-star side this offset points past the 36 records, but it goes unused because names
  // is false there.
  size_t squad = is_new ? kAddedSquads + (size_t)kSquadBytes * (number - kBaseTeams)
                        : kSquadRecords + (size_t)kSquadBytes * number;
  for (int i = 0; i < p; i++) {
    const ModPlayer *pl = &team->players[i];
    if (names) {
      uint8_t encoded[8];
      encode_name(pl->name, encoded);
      write_bytes(r, squad + 8 * (size_t)i, encoded, 8);
    }
    // Player 3 of team 2, both counted from 0, lies at 280 + 21 = 301 bytes into the ratings.
    size_t rating = kRatings + 140 * (size_t)number + 7 * (size_t)i;
    uint8_t record[7];
    // The current record is read from the image so that bytes the pack does not set carry over.
    encode_rating(pl, record, r->image + rating);
    write_bytes(r, rating, record, 7);
  }
  printf("[ModLoader] Patched team %u '%s' (%d players)\n", (unsigned)number, team->name, p);
  status->players += (uint32_t)p;
  status->teams++;
}

void patch_team(PatchRun *r, const ModPack *pack, ModTeam *team) {
  // Packs stay loaded between patch runs, so the slot from the previous run must be forgotten
  // first.
  team->assigned_slot = -1;
  if (team->new_team == 1) {
    // With two slots added the limit is 38, so teams receive 36 and 37 in the order they are
    // applied and a third is turned away.
    if (r->next_new_slot >= r->roster_limit) {
      note_warning("%s: no slot left to add '%s'", pack->name, team->name);
      return;
    }
    int s = r->next_new_slot++;
    team->assigned_slot = s;
    // Gives the new team an ordinary number, so the range check, override note and writers below
    // treat it like any other.
    team->team_id = (uint8_t)s;
    const char *cell = select_team_name(s);
    printf("[ModLoader] Added team '%s' as slot %d%s%s%s.\n", team->name, s, cell ? ", in place of " : "",
           cell ? cell : "", cell ? " on the select screen" : "");
    note_warning("%s: '%s' takes %s's cell", pack->name, team->name, cell ? cell : "?");
  }
  unsigned number = team->team_id;
  if (number >= MOD_MAX_TEAMS) {
    note_warning("%s: team %u does not exist", pack->name, number);
    fprintf(stderr,
            "[ModLoader] '%s': team_id %u is out of range. The select screen holds %d teams. To add one rather than "
            "replace it, say \"new_team\": true and leave team_id out.\n",
            pack->name, number, MOD_MAX_TEAMS);
    return;
  }
  // Only a note: the later team is still written over the earlier one. The entry also catches two
  // teams of the same pack that share a number.
  if (const ModPack *earlier = r->override_by[number]) {
    char text[160];
    snprintf(text, sizeof text, "%s overrides %s on team %u", pack->name, earlier->name, number);
    mod_note_warning(text);
    fprintf(stderr, "[ModLoader] %s.\n", text);
  }
  r->override_by[number] = pack;
  write_squad(r, pack, team, (int)number);
  if (team->formation[0]) formation_write_team(r, pack, team, (int)number);
  // Given colours always have the top byte set, so black passes this test and only missing ones
  // fail it.
  if (team->shirt || team->shorts || team->socks) strip_write_team(r, pack, team, (int)number);
}

}  // namespace

void note_warning(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vnote(mod_note_warning, fmt, ap);
  va_end(ap);
}

void note_failure(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vnote(mod_note_failure, fmt, ap);
  va_end(ap);
}

// NULL outside 0..41, so callers must test the result before printing it.
const char *select_team_name(int team) { return team >= 0 && team < MOD_MAX_TEAMS ? kSelectNames[team] : nullptr; }

// Capitals take 0x68..0x81 and small letters follow directly from 0x82. Spaces, digits and the
// bytes of accented letters all become 0, the same value used for padding.
uint8_t name_char_code(char ch) {
  if (ch == '.') return 0x54;
  if (ch >= 'A' && ch <= 'Z') return (uint8_t)(0x68 + (ch - 'A'));
  if (ch >= 'a' && ch <= 'z') return (uint8_t)(0x82 + (ch - 'a'));
  return 0;
}

// Must be called before any patching, since the copy records whatever the image holds at that
// moment. The image itself stays the caller's and has to remain valid as long as runs are
// repeated.
void mod_keep_rom(uint8_t *image, size_t size) {
  g_live = image;
  g_live_size = size;
  // A second call replaces the earlier copy; free accepts the NULL of the first call.
  free(g_untouched);
  g_untouched = nullptr;
  if (image && size) {
    g_untouched = (uint8_t *)malloc(size);
    if (g_untouched) memcpy(g_untouched, image, size);
  }
}

const uint8_t *mod_live_rom(size_t *size) {
  if (size) *size = g_live_size;
  return g_live;
}

int mod_reapply_to_rom(void) {
  if (!g_live || !g_untouched) return 0;
  mod_reset_counters();
  // Restoring first removes the edits of packs that have since been disabled. It also puts back
  // the bytes that the holds checks expect, which a patched image no longer has.
  memcpy(g_live, g_untouched, g_live_size);
  return mod_patch_rom(g_live, g_live_size);
}

int mod_patch_rom(uint8_t *image, size_t size) {
  if (!image) return 0;
  if (size < kRatingTableEnd) {
    fprintf(stderr, "[ModLoader] ROM is %zu bytes, too small to hold the roster tables (need %zu). Not patching.\n",
            size, kRatingTableEnd);
    return 0;
  }
  PatchRun run;
  // Clears override_by too, so overrides are judged within one run.
  memset(&run, 0, sizeof run);
  run.image = image;
  run.size = size;
  stadium_raise_count(&run);
  if (mod_bonus_teams_wanted()) unlock_bonus_teams(&run);
  // Has to precede the pack loop, because patch_team depends on the roster_limit it sets and
  // write_squad on the records it creates.
  add_team_slots(&run);
  run.next_new_slot = kBaseTeams;

  ModStatus *status = mod_status_counters();
  // The counters may already hold earlier totals, so the return value is the difference and covers
  // this run alone.
  const uint32_t players_before = status->players;
  // Packs are applied one after another onto the same image, so where two touch the same bytes the
  // later one in this order stays.
  for (int n = 0;; n++) {
    int slot = mod_enabled_nth(n);
    if (slot < 0) break;
    ModPack *pack = mod_pack_at(slot);
    status->packs++;
    for (int i = 0; i < pack->team_count; i++) patch_team(&run, pack, &pack->teams[i]);
    stadium_write_records(&run, pack);
  }

  if (status->players)
    printf("[ModLoader] Applied %d player(s) across %d team(s) to the cartridge image.\n", (int)status->players,
           (int)status->teams);
  if (status->shapes) printf("[ModLoader] Reshaped %d team(s).\n", (int)status->shapes);
  if (run.strips) printf("[ModLoader] Repainted %d strip(s).\n", run.strips);
  if (status->stadiums) printf("[ModLoader] Rebuilt %d stadium(s).\n", (int)status->stadiums);
  return (int)(status->players - players_before);
}
