/*
 * Keeps five kinds of machine snapshot in one global record and puts the machine back to one of
 * them when an action asks for it. shortcuts_frame watches work RAM and takes the set-up, kick-off
 * and main-menu snapshots as the game passes those points; the drill snapshot is taken on request.
 * An action checks that its snapshot is held, that the game is in a fitting state and that the
 * last frame was healthy, and then restores. A restore clears the healthy flag, so the next one
 * waits for another healthy shortcuts_frame. shortcuts_init has to run first, because captures,
 * restores and RAM reads go through the pointers it stores.
 */
#include "port/saves/match_shortcuts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/saves/save_envelope.h"
#include "port/saves/save_favorite.h"
#include "port/settings/settings_record.h"
#include "port/wram/commentary.h"
#include "port/wram/kernel.h"
#include "port/wram/modes.h"
#include "port/wram/script.h"
#include "port/wram/team_presentation.h"

namespace {

// Owns a malloc'd buffer; null bytes mean empty. Copying the struct copies only the pointer, so a
// hand-over has to empty the source.
struct Slot {
  uint8_t *bytes;
  size_t size;
};

// The order matters: loops up to SLOT_BOUNDARY free the match snapshots and spare the main-menu
// one, so a new match slot belongs before it.
enum SlotId { SLOT_SETUP, SLOT_KICKOFF, SLOT_DRILL, SLOT_CURRENT_KICKOFF, SLOT_BOUNDARY, SLOT_COUNT };

struct Shortcuts {
  uint8_t *wram;
  NativeConfig *settings;
  SnapshotCaptureFn capture;
  SnapshotRestoreFn restore;
  MainMenuReturnFn main_menu;
  Slot slots[SLOT_COUNT];
  bool healthy;
  // Whether the last healthy frame was already in a set-up, so that the entry work runs once per
  // visit.
  bool in_setup;
  // Set while the current match's kick-off is still awaited.
  bool current_armed;
  // The campaign word read on entering the set-up; a later match must show the same word for its
  // kick-off to count as this one's.
  uint32_t campaign_word;
  bool kickoff_armed;
  bool setup_seen;
  char message[SHORTCUT_MESSAGE_CAP];
};
Shortcuts g_sc;

constexpr uint32_t kMainMenuResume = 0xA49D72;

// Little-endian read. Without work RAM it gives 0, so main_loop and the tests built on it come out
// false.
uint16_t w16(uint32_t a) { return g_sc.wram ? (uint16_t)(g_sc.wram[a] | g_sc.wram[a + 1] << 8) : 0; }
// Stores the low byte and zeroes the high one, so it suits values from 0 to 255. The caller checks
// that work RAM is present.
void put16(uint32_t a, int32_t v) {
  g_sc.wram[a] = (uint8_t)v;
  g_sc.wram[a + 1] = 0;
}

// Returns false so that a caller can set the message and leave in one statement.
bool fail(const char *text) {
  snprintf(g_sc.message, sizeof g_sc.message, "%.*s", (int)sizeof g_sc.message - 1, text);
  return false;
}
void clear_message(void) { g_sc.message[0] = '\0'; }

// ---- Game states ------------------------------------------------------------------

bool main_loop(void) { return w16(kTopState) == 6; }
bool in_match(void) { return main_loop() && w16(kGameMode) == 8; }
uint16_t campaign_word(void) { return w16(kGameMode) == 12 ? w16(kCompKind) : w16(kCompetitionWord); }
bool exhibition(void) { return g_sc.wram && main_loop() && campaign_word() == 0; }
bool at_main_menu(void) {
  if (!g_sc.wram) return false;
  // A 24-bit address with the bank in the third byte: 72 9D A4 in memory reads as 0xA49D72.
  const uint32_t resume =
      (uint32_t)g_sc.wram[kScreenObjectPage + kScreenResume + 2] << 16 | w16(kScreenObjectPage + kScreenResume);
  return main_loop() && w16(kGameMode) == 12 && resume == kMainMenuResume;
}
bool at_exhibition_setup(void) { return exhibition() && w16(kGameMode) == 15 && w16(kCompKind) == 0 && w16(kSubmode) == 0; }

// ---- Snapshots --------------------------------------------------------------------

void free_slot(Slot *s) {
  free(s->bytes);
  s->bytes = nullptr;
  s->size = 0;
}
bool held(SlotId id) { return g_sc.slots[id].bytes != nullptr; }

// A complete runtime save state of the machine as it stands.
bool capture_into(Slot *out) {
  // The size is known only after the capture, so the buffer starts at the cap and is shrunk
  // afterwards.
  uint8_t *buf = (uint8_t *)malloc(MATCH_SNAPSHOT_CAP);
  if (!buf || !g_sc.capture) {
    free(buf);
    return fail("Match snapshot unavailable");
  }
  const size_t size = g_sc.capture(buf, MATCH_SNAPSHOT_CAP);
  if (size == 0 || size > MATCH_SNAPSHOT_CAP) {
    free(buf);
    return fail("Match snapshot capture failed");
  }
  // If shrinking fails, the larger block is still valid and is kept.
  if (uint8_t *small = (uint8_t *)realloc(buf, size)) buf = small;
  // The old snapshot goes only now, so a failed capture leaves the slot as it was.
  free(out->bytes);
  out->bytes = buf;
  out->size = size;
  return true;
}

// Only reads the bytes; the caller still owns them and can restore them again.
bool restore_bytes(const uint8_t *bytes, size_t size) {
  if (!g_sc.restore || !g_sc.restore(bytes, size)) return fail("Match snapshot restore failed");
  // No second restore until a healthy frame has run on the restored state.
  g_sc.healthy = false;
  clear_message();
  return true;
}
bool restore_slot(SlotId id) { return restore_bytes(g_sc.slots[id].bytes, g_sc.slots[id].size); }

// campaign_word may stay: it is consulted only while current_armed is set or the current kick-off
// is held, and the callers free that slot too.
void clear_flags(void) {
  g_sc.in_setup = false;
  g_sc.current_armed = false;
  g_sc.kickoff_armed = false;
  g_sc.setup_seen = false;
}

// ---- Rules ------------------------------------------------------------------------

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The rules of the settings' preset into both copies of the game's
// settings; ORIGINAL leaves the game's own choices.
void write_rules(void) {
  const NativeConfig *s = g_sc.settings;
  if (!s || !g_sc.wram || s->match_preset == 0) return;
  MatchRules r;
  if (s->match_preset == 1) {
    // Time 1 is a match of 5 minutes; offside, fouls and cards are on, extra time is off.
    r = {1, 2, 0, 0, 0, 1};
  } else if (s->match_preset == 2) {
    r = {0, 0, 1, 1, 1, 1};
  } else {
    // Custom values are forced into range: a duration of 7 becomes 2, and a positive switch
    // becomes 1.
    r = {clamp(s->match_duration, 0, 2), clamp(s->match_difficulty, 0, 4), s->match_offside > 0 ? 1 : 0,
         s->match_fouls > 0 ? 1 : 0,     s->match_cards > 0 ? 1 : 0,       s->match_extra_time > 0 ? 1 : 0};
  }
  const struct {
    int32_t value;
    uint32_t a, b;
  } places[6] = {{r.time, 0x1E5A, 0x1F88},  {r.difficulty, 0x1E54, 0x1F9C}, {r.offside, 0x1E4A, 0x1F92},
                 {r.fouls, 0x1E50, 0x1F98}, {r.cards, 0x1E52, 0x1F9A},      {r.extra_time, 0x1E64, 0x1FE0}};
  for (const auto &p : places) {
    put16(p.a, p.value);
    put16(p.b, p.value);
  }
}

// A new exhibition set-up: the old exhibition's snapshots go.
void adopt_setup(Slot *setup) {
  // Takes over the buffer and empties the caller's slot, so that the block has one owner.
  free_slot(&g_sc.slots[SLOT_SETUP]);
  g_sc.slots[SLOT_SETUP] = *setup;
  *setup = {nullptr, 0};
  free_slot(&g_sc.slots[SLOT_KICKOFF]);
  free_slot(&g_sc.slots[SLOT_DRILL]);
  g_sc.kickoff_armed = true;
  // Marks the set-up as already seen. Otherwise the next frame would take it for a new one, drop
  // this snapshot and write the preset over a favourite's own rules.
  g_sc.setup_seen = true;
  clear_message();
}

}  // namespace

// ---- Set-up and bookkeeping --------------------------------------------------------

void shortcuts_clear_all(void) {
  for (Slot &s : g_sc.slots) free_slot(&s);
  clear_flags();
  clear_message();
  g_sc.healthy = false;
}

void shortcuts_clear_checkpoints(void) {
  for (int i = 0; i < SLOT_BOUNDARY; i++) free_slot(&g_sc.slots[i]);
  clear_flags();
  clear_message();
  g_sc.healthy = false;
}

// Leaves the main-menu callback alone; that has its own setter.
void shortcuts_init(uint8_t *wram, NativeConfig *settings, SnapshotCaptureFn capture, SnapshotRestoreFn restore) {
  shortcuts_clear_all();
  g_sc.wram = wram;
  g_sc.settings = settings;
  g_sc.capture = capture;
  g_sc.restore = restore;
}

void shortcuts_set_main_menu_callback(MainMenuReturnFn fn) { g_sc.main_menu = fn; }
bool shortcuts_at_main_menu(void) { return at_main_menu(); }
const char *shortcuts_message(void) { return g_sc.message; }
bool shortcuts_healthy_frame(void) { return g_sc.healthy; }

int shortcuts_frame(bool healthy) {
  g_sc.healthy = healthy;
  // An unhealthy frame changes no slot and no arming flag, so a pending capture waits for the next
  // healthy one.
  if (!g_sc.wram || !healthy) return 0;
  // Taken once and kept until shortcuts_clear_all; a failed capture is tried again on the next
  // healthy main-menu frame.
  if (!held(SLOT_BOUNDARY) && at_main_menu()) capture_into(&g_sc.slots[SLOT_BOUNDARY]);

  // Any match set-up: its kick-off becomes the current match's.
  if (main_loop() && w16(kGameMode) == 15 && w16(kSubmode) == 0) {
    if (!g_sc.in_setup) {
      free_slot(&g_sc.slots[SLOT_CURRENT_KICKOFF]);
      g_sc.campaign_word = w16(kCompKind);
      // Arms for an exhibition (0) or when exactly one of the bits 0x04 and 0x20 is set; a word
      // with both, such as 0x24, does not arm.
      const uint32_t bits = g_sc.campaign_word & 0x24;
      g_sc.current_armed = g_sc.campaign_word == 0 || bits == 0x04 || bits == 0x20;
    }
    g_sc.in_setup = true;
  } else {
    g_sc.in_setup = false;
  }
  // The capture stands last in the condition, so it runs only at the kick-off. If it fails, the
  // flag stays set and the next frame tries again while kMatchWordA8 is still 0.
  if (g_sc.current_armed && in_match() && w16(kMatchWordA8) == 0 && w16(kCompetitionWord) == g_sc.campaign_word &&
      capture_into(&g_sc.slots[SLOT_CURRENT_KICKOFF])) {
    g_sc.current_armed = false;
  }

  if (at_exhibition_setup()) {
    if (!g_sc.setup_seen) {
      g_sc.setup_seen = true;
      free_slot(&g_sc.slots[SLOT_SETUP]);
      free_slot(&g_sc.slots[SLOT_KICKOFF]);
      free_slot(&g_sc.slots[SLOT_DRILL]);
      g_sc.kickoff_armed = false;
      // The rules go in before the capture, so that the snapshot already contains them.
      write_rules();
      if (capture_into(&g_sc.slots[SLOT_SETUP])) {
        g_sc.kickoff_armed = true;
        return 1;
      }
    }
  } else {
    // Leaving the set-up makes the next visit count as a new one.
    g_sc.setup_seen = false;
  }
  // An exhibition kick-off can fill two slots in one frame. This one serves the rematch, which is
  // allowed anywhere in an exhibition; SLOT_CURRENT_KICKOFF serves the restart, which needs a
  // running match.
  if (g_sc.kickoff_armed && in_match() && campaign_word() == 0 && w16(kMatchWordA8) == 0) {
    capture_into(&g_sc.slots[SLOT_KICKOFF]);
    g_sc.kickoff_armed = false;
    return 2;
  }
  return 0;
}

// ---- Actions ----------------------------------------------------------------------

// Rematch and drill: a held exhibition snapshot, in an exhibition, on a
// healthy frame.
static bool restore_exhibition(SlotId id) {
  if (!held(id)) return fail("No exhibition checkpoint captured yet");
  if (!exhibition()) return fail("Match shortcuts require exhibition mode");
  if (!g_sc.healthy) return fail("Wait for a healthy exhibition frame");
  return restore_slot(id);
}

bool shortcut_instant_rematch(void) { return restore_exhibition(SLOT_KICKOFF); }
bool shortcut_restart_drill(void) { return restore_exhibition(SLOT_DRILL); }

// Works in campaign matches too; the availability test compares campaign words, so a kick-off
// taken under another word is refused.
bool shortcut_restart_match(void) {
  if (!shortcut_restart_match_available()) return fail("No kickoff captured for this match");
  if (!g_sc.healthy) return fail("Wait for a healthy match frame");
  return restore_slot(SLOT_CURRENT_KICKOFF);
}

// Goes by the caller's health flag, not the stored one. A new mark replaces the old, which
// survives if the capture fails.
bool shortcut_mark_drill(bool healthy) {
  if (!healthy || !in_match() || campaign_word() != 0) return fail("Mark a drill during a live exhibition");
  if (!capture_into(&g_sc.slots[SLOT_DRILL])) return false;
  clear_message();
  return true;
}

// The boundary snapshot is kept for the next return, while the match snapshots belong to the play
// just left and are freed.
static bool restore_boundary(void) {
  if (!restore_slot(SLOT_BOUNDARY)) return false;
  for (int i = 0; i < SLOT_BOUNDARY; i++) free_slot(&g_sc.slots[i]);
  clear_flags();
  g_sc.healthy = false;
  clear_message();
  return true;
}

// With a callback, the snapshot is preferred when it can be used now, and the callback covers the
// other cases. Without one, a held snapshot and a healthy frame are both required.
bool shortcut_back_to_main_menu(void) {
  if (g_sc.main_menu) {
    if (held(SLOT_BOUNDARY) && g_sc.healthy) return restore_boundary();
    if (!g_sc.main_menu()) return fail("Main menu return could not start");
    clear_message();
    return true;
  }
  if (!held(SLOT_BOUNDARY)) return fail("Visit the game main menu first");
  if (!g_sc.healthy) return fail("Wait for a healthy frame");
  return restore_boundary();
}

bool shortcut_start_with_rules(void) {
  if (!held(SLOT_SETUP)) return fail("No exhibition checkpoint captured yet");
  if (!exhibition()) return fail("Match shortcuts require exhibition mode");
  if (!g_sc.healthy) return fail("Wait for a healthy exhibition frame");
  // Taken before anything changes, so that each later failure can put the player back where they
  // were.
  Slot rollback = {nullptr, 0};
  if (!capture_into(&rollback)) return false;
  if (!restore_slot(SLOT_SETUP)) {
    free_slot(&rollback);
    return fail("Match snapshot restore failed");
  }
  // The restored RAM itself has to show the set-up before rules are written into it.
  if (!at_exhibition_setup()) {
    restore_bytes(rollback.bytes, rollback.size);
    free_slot(&rollback);
    return fail("Exhibition setup boundary unavailable");
  }
  write_rules();
  Slot fresh = {nullptr, 0};
  // Captured again with the new rules, so that this state becomes the set-up snapshot for later
  // restarts.
  if (!capture_into(&fresh)) {
    const bool back = restore_bytes(rollback.bytes, rollback.size);
    free_slot(&rollback);
    // The message is set after the rollback, because restore_bytes clears or replaces it.
    return fail(back ? "Match setup capture failed; previous state restored" : "Match setup rollback failed");
  }
  free_slot(&rollback);
  adopt_setup(&fresh);
  return true;
}

// Saves the set-up snapshot, not the machine as it stands, so it can be used in the middle of a
// match.
bool shortcut_save_favorite(void) {
  if (!exhibition() || !held(SLOT_SETUP)) return fail("Start an exhibition before saving a favorite");
  if (!g_sc.healthy) return fail("Wait for a healthy exhibition frame");
  if (!favorite_save(g_sc.slots[SLOT_SETUP].bytes, g_sc.slots[SLOT_SETUP].size, "Favorite exhibition setup")) {
    return fail(save_message());
  }
  clear_message();
  return true;
}

bool shortcut_play_favorite(void) {
  // The title counts as top state 0 or 1 with no competition word, which exhibition() would refuse
  // since it needs the main loop.
  const bool title = g_sc.wram && (w16(kTopState) == 0 || w16(kTopState) == 1) && w16(kCompetitionWord) == 0;
  if (!exhibition() && !title) return fail("Play favorites from exhibition or title");
  if (!g_sc.healthy) return fail("Wait for a healthy frame before playing favorite");
  // The loaded buffer belongs to this function: each path out frees it or passes it to
  // adopt_setup.
  Slot favorite = {nullptr, 0};
  if (!favorite_load(&favorite.bytes, &favorite.size)) return fail(save_message());
  Slot rollback = {nullptr, 0};
  if (!capture_into(&rollback)) {
    free_slot(&favorite);
    return false;
  }
  if (!restore_bytes(favorite.bytes, favorite.size)) {
    free_slot(&favorite);
    free_slot(&rollback);
    return false;
  }
  if (at_exhibition_setup()) {
    // The favourite keeps the rules it was saved with.
    free_slot(&rollback);
    adopt_setup(&favorite);
    return true;
  }
  const bool back = restore_bytes(rollback.bytes, rollback.size);
  free_slot(&rollback);
  free_slot(&favorite);
  return fail(back ? "Favorite is not an exhibition setup" : "Favorite rollback failed");
}

// ---- Availability -----------------------------------------------------------------

bool shortcut_rematch_available(void) { return held(SLOT_KICKOFF) && exhibition(); }
bool shortcut_mark_drill_available(void) { return g_sc.wram && in_match() && w16(kCompetitionWord) == 0; }
bool shortcut_drill_available(void) { return held(SLOT_DRILL) && exhibition(); }
bool shortcut_setup_available(void) { return held(SLOT_SETUP) && exhibition(); }
bool shortcut_restart_match_available(void) {
  return held(SLOT_CURRENT_KICKOFF) && g_sc.wram && in_match() && w16(kCompetitionWord) == g_sc.campaign_word;
}
bool shortcut_back_to_main_menu_available(void) { return held(SLOT_BOUNDARY) || g_sc.main_menu != nullptr; }

MatchRules shortcut_rules_for_display(const NativeConfig *s) {
  MatchRules r = {0, 0, 0, 0, 0, 0};
  if (!s) return r;
  r = {s->match_duration, s->match_difficulty, s->match_offside, s->match_fouls, s->match_cards, s->match_extra_time};
  // The same rows as in write_rules; change both together, or the page shows rules the game does
  // not get.
  if (s->match_preset == 1) r = {1, 2, 0, 0, 0, 1};
  if (s->match_preset == 2) r = {0, 0, 1, 1, 1, 1};
  return r;
}
