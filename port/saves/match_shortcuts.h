// Match shortcuts: jumps back to well-defined moments of play without the
// game's menus (instant rematch, restart match, back to the main menu, drill
// checkpoints, a restart with chosen rules, the favourite exhibition). They
// work on in-memory match snapshots (complete runtime save states) that a
// per-frame bookkeeping call takes when the game passes certain points.
#pragma once
#include <cstddef>
#include <cstdint>

struct NativeConfig;

constexpr size_t MATCH_SNAPSHOT_CAP = 4194304;  // 4 MiB per capture
constexpr size_t SHORTCUT_MESSAGE_CAP = 96;

typedef size_t (*SnapshotCaptureFn)(uint8_t *buffer, size_t capacity);
typedef bool (*SnapshotRestoreFn)(const uint8_t *bytes, size_t size);
typedef bool (*MainMenuReturnFn)(void);

// Frees every snapshot, clears every flag and stores the arguments.
void shortcuts_init(uint8_t *wram, NativeConfig *settings, SnapshotCaptureFn capture, SnapshotRestoreFn restore);
void shortcuts_set_main_menu_callback(MainMenuReturnFn fn);
// Per-frame bookkeeping: 1 when the exhibition set-up was captured, 2 when
// the exhibition kick-off was, else 0.
int shortcuts_frame(bool healthy);
// Everything goes (options changed, soft reset).
void shortcuts_clear_all(void);
// The match snapshots go, the main-menu boundary stays (a load, a password).
void shortcuts_clear_checkpoints(void);
bool shortcuts_at_main_menu(void);
const char *shortcuts_message(void);
bool shortcuts_healthy_frame(void);

// Actions: true on success, else the shortcut message says why.
bool shortcut_instant_rematch(void);
bool shortcut_restart_match(void);
bool shortcut_back_to_main_menu(void);
bool shortcut_mark_drill(bool healthy);
bool shortcut_restart_drill(void);
bool shortcut_start_with_rules(void);
bool shortcut_save_favorite(void);
bool shortcut_play_favorite(void);

// Availability for the shortcuts page (no side effects).
bool shortcut_rematch_available(void);
bool shortcut_mark_drill_available(void);
bool shortcut_drill_available(void);
bool shortcut_setup_available(void);
bool shortcut_restart_match_available(void);
bool shortcut_back_to_main_menu_available(void);

// The six exhibition rule values: time (0-2, the match lasts 2 x time + 3
// minutes), difficulty (0-4), and offside, fouls, cards, extra time (0 on,
// 1 off).
struct MatchRules {
  int32_t time, difficulty, offside, fouls, cards, extra_time;
};
// The values the page shows: the custom settings, or the fixed row of the
// CLASSIC and CASUAL presets; unclamped.
MatchRules shortcut_rules_for_display(const NativeConfig *settings);
