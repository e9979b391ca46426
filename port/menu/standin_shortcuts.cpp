// Stand-in for the match shortcuts of the saves component until it is in
// the program: no match snapshot is ever held, so every shortcut is
// unavailable and each action fails with the text the real one gives
// without a checkpoint. Delete this file when the real one lands.
#include "app/config/config.h"
#include "port/menu/menu_saves.h"

namespace {
MainMenuReturnFn g_main_menu_return = nullptr;
const char *g_message = "";
bool fail(const char *text) {
  g_message = text;
  return false;
}
}  // namespace

void shortcuts_init(uint8_t *, NativeConfig *, SnapshotCaptureFn, SnapshotRestoreFn) { g_message = ""; }
void shortcuts_set_main_menu_callback(MainMenuReturnFn fn) { g_main_menu_return = fn; }
bool shortcuts_at_main_menu(void) { return false; }
const char *shortcuts_message(void) { return g_message; }
bool shortcuts_healthy_frame(void) { return false; }

bool shortcut_instant_rematch(void) { return fail("No exhibition checkpoint captured yet"); }
bool shortcut_restart_match(void) { return fail("No kickoff captured for this match"); }
bool shortcut_back_to_main_menu(void) {
  if (!g_main_menu_return) return fail("Visit the game main menu first");
  if (!g_main_menu_return()) return fail("Main menu return could not start");
  g_message = "";
  return true;
}
bool shortcut_mark_drill(bool) { return fail("Mark a drill during a live exhibition"); }
bool shortcut_restart_drill(void) { return fail("No exhibition checkpoint captured yet"); }
bool shortcut_start_with_rules(void) { return fail("No exhibition checkpoint captured yet"); }
bool shortcut_save_favorite(void) { return fail("Start an exhibition before saving a favorite"); }
bool shortcut_play_favorite(void) { return fail("Play favorites from exhibition or title"); }

bool shortcut_rematch_available(void) { return false; }
bool shortcut_mark_drill_available(void) { return false; }
bool shortcut_drill_available(void) { return false; }
bool shortcut_setup_available(void) { return false; }
bool shortcut_restart_match_available(void) { return false; }
bool shortcut_back_to_main_menu_available(void) { return g_main_menu_return != nullptr; }

MatchRules shortcut_rules_for_display(const NativeConfig *s) {
  MatchRules r = {0, 0, 0, 0, 0, 0};
  if (!s) return r;
  r = {s->match_duration, s->match_difficulty, s->match_offside, s->match_fouls, s->match_cards,
       s->match_extra_time};
  if (s->match_preset == 1) r = {1, 2, 0, 0, 0, 1};
  if (s->match_preset == 2) r = {0, 0, 1, 1, 1, 1};
  return r;
}
