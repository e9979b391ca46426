// The mod team pass. The game draws each team's plate from a planar sprite
// list in WRAM (one list per team id, the pointers in a cartridge table) and
// each flag from one of eight cartridge sprite lists; the pass finds those
// groups, hides exactly their OAM entries and queues the mod's replacement.
#include "port/render/team_pass.h"

#include <cstring>

#include "port/render/mod_lookups.h"
#include "port/render/widescreen.h"
#include "port/render/ws_sprites.h"
#include "runtime/ppu/ppu.h"
#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/prematch_flow.h"
#include "port/wram/script.h"
#include "port/wram/sprites.h"

namespace {

// The arithmetic: bank $82 begins at file offset 0x10000 with 32 KB banks, so $F59A is 0x1759A,
// and 42 words of 2 bytes end at 0x175EE. The other three tables lie below that, so one size check
// covers them all.
constexpr uint32_t kMinRomSize = 0x175EE;  // the team plate table ends here
constexpr uint16_t kPlateTable = 0xF59A;   // bank $82: 42 sprite-list pointers
constexpr uint16_t kFlagTable = 0xF486;    // bank $82: 8 sprite-list pointers
// Parallel to kPairTeams: entry j of one belongs to entry j of the other.
constexpr uint16_t kPairFlags = 0xEBC5;    // bank $81: 6 flag pages
constexpr uint16_t kPairTeams = 0xEBD1;    // bank $81: the team pages they belong to
constexpr int kFlagSlots = 8;
constexpr int kDisplayListMax = 128;

// A non-null ppu means a backup is pending for that PPU. The two arrays hold the whole 544 bytes
// of OAM.
struct OamBackup {
  Ppu *ppu;
  uint8_t low[512];
  uint8_t high[32];
};
OamBackup g_backup;

// Holds copies, so g_groups and g_flag can be reused as scratch. The queue lives until the next
// team_pass_apply, even after OAM is restored.
TeamSpriteGroup g_draw[kTeamDrawListMax];
int g_draw_count;
TeamSpriteGroup g_groups[kTeamMaxGroups];
TeamSpriteGroup g_flag;
TeamPassMods g_mods;

const char *plate_name(int32_t t) { return g_mods.plate_name ? g_mods.plate_name(t) : mod_team_plate_name(t); }
bool flag_ready(int32_t t) { return g_mods.flag_ready ? g_mods.flag_ready(t) : modart_flag_ready(t); }

bool in_page_range(uint16_t p) { return p >= 0x0400 && p <= 0x1D00; }

// The display list: object addresses from $1D40, ended by 0.
int display_list(const uint8_t *wram, uint16_t *out) {
  // The closing 0 is stored but not counted; a list without one stops at 128 entries.
  int n = 0;
  for (; n < kDisplayListMax; n++) {
    out[n] = le_get16(wram + (kDisplayList + 2u * n));
    if (!out[n]) break;
  }
  return n;
}

// The smallest rectangle around the pieces: 16-pixel pieces at x 10 and 26 give box_x 10 and box_w
// 32. An empty group gives a zero box.
void group_box(TeamSpriteGroup *g) {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < g->count; i++) {
    const TeamPiece &p = g->piece[i];
    if (i == 0 || p.x < x0) x0 = p.x;
    if (i == 0 || p.y < y0) y0 = p.y;
    if (i == 0 || p.x + p.size > x1) x1 = p.x + p.size;
    if (i == 0 || p.y + p.size > y1) y1 = p.y + p.size;
  }
  g->box_x = x0;
  g->box_y = y0;
  g->box_w = x1 - x0;
  g->box_h = y1 - y0;
}

}  // namespace

// Null goes back to the built-in mod art lookups; a null member falls back on its own.
void team_pass_set_mods(const TeamPassMods *mods) { g_mods = mods ? *mods : TeamPassMods{}; }

int team_pass_draw_count(void) { return g_draw_count; }
const TeamSpriteGroup *team_pass_draw_entry(int i) { return i >= 0 && i < g_draw_count ? &g_draw[i] : nullptr; }

int team_pass_collect(const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, TeamSpriteGroup *groups,
                      int capacity) {
  if (!wram || !rom || !groups || rom_size < kMinRomSize) return 0;
  uint16_t plates[kTeamIds];
  for (int t = 0; t < kTeamIds; t++) ws_rom_word(rom, rom_size, 0x82, kPlateTable + 2u * t, &plates[t]);
  uint16_t list[kDisplayListMax];
  const int n = display_list(wram, list);
  int count = 0;
  for (int k = 0; k < n && count < capacity; k++) {
    const uint16_t page = list[k];
    if (!in_page_range(page)) continue;
    const uint16_t l = le_get16(wram + page);
    if (!l) continue;
    int team = -1;
    // If two ids share a list pointer, the lower id wins.
    for (int t = 0; t < kTeamIds && team < 0; t++)
      if (plates[t] == l) team = t;
    // The list is read from WRAM, and the limit keeps its furthest plane, at +$6000, inside the
    // first 64 KB.
    if (team < 0 || l > 0x7FFF) continue;
    const uint8_t pieces = wram[l];
    if (pieces < 1 || pieces > kTeamMaxPieces) continue;
    const uint8_t prio_src = wram[page + 5u];
    // Bit 7 of the page's own byte makes it override the shared priority; only bits 4 and 5 are
    // used below.
    const uint8_t prio = (prio_src & 0x80) ? prio_src : wram[kPresentWord7C];
    const uint16_t tile_word = le_get16(wram + (page + 2u));
    const uint32_t f = (prio & 0x30u) | (wram[page + 4u] & 0xF0u) | (tile_word >> 8);
    // Bits 6 and 7 are the OAM flips, so an object flipped as a whole is skipped. Flips of single
    // pieces are still applied below.
    if (f >= 64) continue;
    TeamSpriteGroup &g = groups[count];
    g.team = team;
    g.page = page;
    g.count = pieces;
    g.flag = 0;
    const int32_t px = ws_wram_s16(wram, page + 8u);
    const int32_t py = ws_wram_s16(wram, page + 0x0Cu) + ws_wram_s16(wram, page + 0x10u);
    for (int i = 0; i < pieces; i++) {
      // Entry i takes two bytes in each of four planes $2000 apart: count and size bit, x, y, then
      // tile and flags. The count shares plane 0 with the size bits, which sit in the odd bytes.
      const uint32_t a = l + 2u * (uint32_t)i;
      const int large = wram[a + 1] >> 7;
      const uint8_t flags = wram[a + 0x6001];
      // Exclusive or, so a piece's bits toggle the two flips and the tile page rather than set
      // them.
      uint32_t attr = f ^ (flags & 0xC1u);
      // This flag moves the piece to another palette in the upper half: palettes 4 and 6 become 5
      // and 7, while 0 to 3 become 4 or 5 by their lowest bit.
      if (flags & 0x20) attr = (tile_word & 0x0800) ? (attr | 2) : ((attr & 0xF3) | 8);
      TeamPiece &p = g.piece[i];
      // Offsets name the piece's centre, so 8 pixels take off 4 and 16 pixels take off 8: offset
      // 10 on an object at 100 puts a large piece at 102.
      p.x = ws_wram_s16(wram, a + 0x2000) + px - 4 * large - 4;
      p.y = ws_wram_s16(wram, a + 0x4000) + py - 4 * large - 4;
      p.size = large ? 16 : 8;
      // The tile sum wraps within its byte and must not carry into the attributes.
      p.word = (uint16_t)((attr & 0xFF) << 8 | ((tile_word + wram[a + 0x6000]) & 0xFF));
    }
    group_box(&g);
    count++;
  }
  return count;
}

// All or nothing: every check comes before the first change, so on false both OAM and the queue
// are as they were.
bool team_pass_replace(Ppu *ppu, const TeamSpriteGroup *g) {
  if (!ppu || !g) return false;
  // Two identical pieces must claim two different OAM entries.
  bool taken[128] = {};
  int matched[kTeamMaxPieces];
  int visible = 0;
  for (int i = 0; i < g->count && i < kTeamMaxPieces; i++) {
    const TeamPiece &p = g->piece[i];
    // Pieces wholly off the picture need no OAM entry, but they still count in the group's box.
    if (p.x > 255 || p.x + p.size <= 0 || p.y >= 224 || p.y + p.size <= 0) continue;
    int found = -1;
    for (int e = 0; e < 128 && found < 0; e++) {
      if (taken[e]) continue;
      // Plates and flags are 8 or 16 pixels whatever OBSEL says.
      bool large;
      const WsPiece o = ws_oam_piece(ppu, e, &large);
      // OAM keeps y in 8 bits, so a piece at y -8 is compared as 248.
      if (o.x == p.x && o.y == (p.y & 0xFF) && (large ? 16 : 8) == p.size && o.word == p.word) found = e;
    }
    if (found < 0) return false;  // the group is not wholly the game's: leave it
    taken[found] = true;
    matched[visible++] = found;
  }
  if (visible == 0) return false;
  if (g->box_w < 1 || g->box_w > 256 || g->box_h < 1 || g->box_h > 64) return false;
  if (g_draw_count >= kTeamDrawListMax) return false;
  g_draw[g_draw_count++] = *g;
  for (int k = 0; k < visible; k++) ppu->mem.oam[4 * matched[k] + 1] = 240;
  return true;
}

void team_pass_flag_group(Ppu *ppu, const uint8_t *wram, const uint8_t *rom, uint32_t rom_size, uint16_t page,
                          int32_t team) {
  if (!ppu || !wram || !rom || page > 0xFF00) return;
  const uint16_t l = le_get16(wram + page);
  // Flag lists lie in the cartridge, in the 32 KB bank at file offset 0x40000.
  const int64_t o = 0x40000 + (int64_t)(l & 0x7FFF);
  if (o >= rom_size) return;
  const int n = rom[o];
  // One count byte, then 4 bytes per piece (y, x, tile, flags): 4 pieces need 17 bytes.
  if (n < 1 || n > kTeamMaxPieces || o + 1 + 4 * n > rom_size) return;
  TeamSpriteGroup &g = g_flag;
  g.team = team;
  g.page = page;
  g.count = n;
  g.flag = 1;
  const uint16_t tile_word = le_get16(wram + (page + 2u));
  const uint32_t base = (tile_word >> 8) | (wram[kPresentWord7C] & 0x30u) | (wram[page + 4u] & 0xF0u);
  const int32_t px = ws_wram_s16(wram, page + 8u);
  const int32_t py = ws_wram_s16(wram, page + 0x0Cu) + ws_wram_s16(wram, page + 0x10u);
  for (int i = 0; i < n; i++) {
    const uint8_t *q = rom + o + 1 + 4 * i;
    const int32_t half = (q[3] & 0x10) ? 8 : 4;
    TeamPiece &p = g.piece[i];
    p.x = (int8_t)q[1] + px - half;
    p.y = py + (int8_t)q[0] - half;
    p.size = 2 * half;
    p.word = (uint16_t)(((base ^ (q[3] & 0xC1u)) & 0xFF) << 8 | ((tile_word + q[2]) & 0xFF));
  }
  group_box(&g);
  // If the match fails, the game's own flag simply stays.
  team_pass_replace(ppu, &g);
}

void team_pass_restore(Ppu *ppu) {
  if (!ppu || g_backup.ppu != ppu) return;
  std::memcpy(ppu->mem.oam, g_backup.low, 512);
  std::memcpy(ppu->mem.oam + 512, g_backup.high, 32);
  // Cleared so that a second call cannot put old sprites over newer OAM.
  g_backup.ppu = nullptr;
}

void team_pass_apply(Ppu *ppu, uint8_t *wram, const uint8_t *rom, uint32_t rom_size) {
  // Comes before the early returns, so hidden entries never outlast a change of mode and never get
  // saved as the game's own.
  if (g_backup.ppu) team_pass_restore(g_backup.ppu);
  g_draw_count = 0;
  if (!ppu || !wram || !rom || rom_size < kMinRomSize) return;
  const uint8_t mode = wram[kGameMode];
  if (wram[kTopState] != 6 || (mode != 0x0C && mode != 0x0F && mode != 0x12)) return;
  // Must precede the first replacement, which edits OAM in place.
  std::memcpy(g_backup.low, ppu->mem.oam, 512);
  std::memcpy(g_backup.high, ppu->mem.oam + 512, 32);
  g_backup.ppu = ppu;

  uint16_t flag_lists[kFlagSlots];
  for (int k = 0; k < kFlagSlots; k++) ws_rom_word(rom, rom_size, 0x82, kFlagTable + 2u * k, &flag_lists[k]);
  int32_t flag_team[kFlagSlots];
  for (int32_t &t : flag_team) t = -1;  // -1 unassigned, -2 claimed by two teams
  uint16_t list[kDisplayListMax];
  const int n = display_list(wram, list);
  const bool paired = (wram[kCompKind] & 0x24) == 0x20;

  const int groups = team_pass_collect(wram, rom, rom_size, g_groups, kTeamMaxGroups);
  for (int gi = 0; gi < groups; gi++) {
    const TeamSpriteGroup &g = g_groups[gi];
    const char *name = plate_name(g.team);
    // Plate and flag are independent: a team may have either replaced without the other.
    if (name && *name) team_pass_replace(ppu, &g);
    if (!flag_ready(g.team)) continue;
    if (mode == 0x0F) {
      // The pitch board: each team's flag sits in its page's second sub-object.
      const uint16_t want_page = g.page == 0x0AA0 ? 0x0AD0 : g.page == 0x0BA0 ? 0x0BD0 : 0;
      const uint16_t want_list = g.page == 0x0AA0 ? 0xE886 : 0xE88F;
      for (int k = 0; k < n && want_page; k++)
        if (list[k] == want_page && le_get16(wram + want_page) == want_list) {
          team_pass_flag_group(ppu, wram, rom, rom_size, want_page, g.team);
          break;
        }
      continue;
    }
    uint16_t pair = 0;
    if (paired)
      for (int j = 0; j < 6 && !pair; j++) {
        uint16_t team_page = 0, flag_page = 0;
        if (ws_rom_word(rom, rom_size, 0x81, kPairTeams + 2u * j, &team_page) && team_page == g.page)
          ws_rom_word(rom, rom_size, 0x81, kPairFlags + 2u * j, &flag_page);
        pair = flag_page;
      }
    const int32_t gx = ws_wram_s16(wram, g.page + 8u), gy = ws_wram_s16(wram, g.page + 0x0Cu);
    for (int k = 0; k < n; k++) {
      const uint16_t q = list[k];
      if (!in_page_range(q)) continue;
      // A flag stands exactly 24 pixels left of its plate on the same line: plate x 120, flag x
      // 96.
      const bool beside = ws_wram_s16(wram, q + 8u) == gx - 24 && ws_wram_s16(wram, q + 0x0Cu) == gy;
      if (!beside && !(pair && q == pair)) continue;
      const uint16_t l = le_get16(wram + q);
      for (int s = 0; s < kFlagSlots; s++) {
        if (flag_lists[s] != l) continue;
        // Claims are only gathered here, because a later plate may contest a list. Once at -2 a
        // list stays there and its flags are left to the game.
        if (flag_team[s] == -1) flag_team[s] = g.team;
        else if (flag_team[s] != g.team) flag_team[s] = -2;
      }
    }
  }
  if (mode == 0x0F) return;
  // Replaces every listed object that shows a claimed list, not just the one found beside the
  // plate.
  for (int k = 0; k < n; k++) {
    const uint16_t q = list[k];
    const uint16_t l = le_get16(wram + q);
    for (int s = 0; s < kFlagSlots; s++)
      if (flag_team[s] >= 0 && flag_lists[s] == l) team_pass_flag_group(ppu, wram, rom, rom_size, q, flag_team[s]);
  }
}

// Reads only the queue, never OAM, so it works before or after team_pass_restore.
void team_pass_draw(uint32_t *frame, int32_t width, int32_t height, int32_t extra_columns) {
  if (!frame || width <= 0 || height <= 0) return;
  for (int i = 0; i < g_draw_count; i++) {
    const TeamSpriteGroup &g = g_draw[i];
    if (g_mods.draw_flag)
      g_mods.draw_flag(frame, width, height, extra_columns, g.team, g.box_x, g.box_y, g.box_w, g.box_h, g.flag);
    else modart_draw_flag(frame, width, height, extra_columns, g.team, g.box_x, g.box_y, g.box_w, g.box_h, g.flag);
  }
}
