// What the menu pages and the shell call in the saves component's campaign
// autosaves, match shortcuts and password export/import, with the names
// that component gives them. Until it is in the program, the stand-ins in
// this folder (standin_campaign.cpp, standin_shortcuts.cpp,
// standin_passwords.cpp) answer as it does with nothing to work on; whoever
// brings the real component deletes them.
#pragma once
#include <cstddef>
#include <cstdint>

struct NativeConfig;

// ---- Campaign autosave and continue -------------------------------------------------
bool campaign_continue(void);
// Whether a valid autosave exists, with its listing text.
bool campaign_save_info(char *text, size_t capacity);

// ---- Match shortcuts and match snapshots ---------------------------------------------
typedef size_t (*SnapshotCaptureFn)(uint8_t *buffer, size_t capacity);
typedef bool (*SnapshotRestoreFn)(const uint8_t *bytes, size_t size);
typedef bool (*MainMenuReturnFn)(void);

void shortcuts_init(uint8_t *wram, NativeConfig *settings, SnapshotCaptureFn capture, SnapshotRestoreFn restore);
void shortcuts_set_main_menu_callback(MainMenuReturnFn fn);
bool shortcuts_at_main_menu(void);
const char *shortcuts_message(void);
bool shortcuts_healthy_frame(void);

bool shortcut_instant_rematch(void);
bool shortcut_restart_match(void);
bool shortcut_back_to_main_menu(void);
bool shortcut_mark_drill(bool healthy);
bool shortcut_restart_drill(void);
bool shortcut_start_with_rules(void);
bool shortcut_save_favorite(void);
bool shortcut_play_favorite(void);

bool shortcut_rematch_available(void);
bool shortcut_mark_drill_available(void);
bool shortcut_drill_available(void);
bool shortcut_setup_available(void);
bool shortcut_restart_match_available(void);
bool shortcut_back_to_main_menu_available(void);

// The six exhibition rule values: time, difficulty, offside, fouls, cards,
// extra time.
struct MatchRules {
  int32_t time, difficulty, offside, fouls, cards, extra_time;
};
MatchRules shortcut_rules_for_display(const NativeConfig *settings);

// ---- Campaign passwords ------------------------------------------------------------------
bool password_cb_import(const uint8_t *symbols, size_t length);
bool password_cb_export(uint8_t *out, size_t *length);
const char *password_cb_message(void);
char password_cb_symbol_char(int32_t value);
const char *password_cb_symbol_name(int32_t value);

// The table through which the password overlay reaches them (the glyph
// entry stays empty).
struct PasswordCallbacks {
  bool (*import_symbols)(const uint8_t *symbols, size_t length);
  bool (*export_symbols)(uint8_t *out, size_t *length);
  const char *(*message)(void);
  char (*symbol_char)(int32_t value);
  const uint8_t *(*symbol_glyph)(int32_t value);
  const char *(*symbol_name)(int32_t value);
};
