// Optional native gameplay changes that act at fixed addresses of the
// game's code: the goalkeepers follow the ball's predicted crossing point,
// outfield players are pulled toward their formation positions, and six
// faults of the game's own logic are corrected. Everything works on the
// game's WRAM variables and the CPU state at the moment the game reaches a
// hooked address (the hooks themselves: game_hooks.h).
#pragma once
#include <cstdint>

struct CpuState;

// The four settings the bridge acts on (copied from the settings file; see
// gameplay_set_settings_source in game_hooks.h).
struct GameplaySettings {
  uint8_t debug_unhooked_code;
  uint8_t gameplay_goalkeeper_ai;
  uint8_t gameplay_player_ai;
  uint8_t gameplay_bug_fixes;
};
// The settings in force (read at every hooked address and every frame).
const GameplaySettings *gameplay_settings(void);
// Replaces the settings in force (the hooks' apply step does this).
void gameplay_settings_store(const GameplaySettings *settings);

// Process-lifetime counters, printed at shutdown.
struct GameplayCounters {
  uint64_t goalkeeper_changes, goalkeeper_calls;
  uint64_t player_changes, player_calls;
  uint64_t native_hits, interpreted_hits;
  uint64_t fix_keeper, fix_skills, fix_goal, fix_score, fix_restart, fix_name;
};
const GameplayCounters *gameplay_counters(void);
// The "[BugFixes]" and "[Gameplay]" lines on standard output.
void gameplay_print_counters(void);
// Counters, latch and trace counts back to zero (tests only).
void gameplay_reset_for_tests(void);

// Dispatcher of every hooked gameplay address: native = 1 from a recompiled
// routine's block hook, 0 from the interpreter's pre-opcode hook. True when
// it changed something.
bool GameplayKeeper(CpuState *cpu, uint32_t pc, int native);
// The outfield behaviour for the page D.
void GameplayPlayer(CpuState *cpu);

bool keeper_track_ball(uint8_t *wram, uint16_t d, bool enabled);
bool player_formation_target(uint8_t *wram, uint16_t d, bool enabled);
bool object_in_pool_record(const uint8_t *wram, uint16_t d);

bool fix_goal(const uint8_t *wram, bool enabled);
bool fix_keeper(const uint8_t *wram, uint16_t d, bool enabled);
bool fix_skills(uint8_t *wram, uint16_t d, bool enabled);
bool fix_score(uint8_t *wram, uint16_t page, bool enabled);
bool fix_restart(uint8_t *wram, bool enabled);
bool fix_name(const uint8_t *wram, uint16_t d, bool enabled);

// The keeper-event latch: bit 0 team 1's keeper, bit 1 team 2's.
void keeper_event_latch_reset(void);
uint8_t keeper_event_latch(void);
