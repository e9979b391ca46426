// The game bridge: the port's side of the host descriptor. Boots the game
// (its reset routine run to the idle loop), runs its vertical-blank routine
// once per frame and summarises the game state.
#pragma once
#include <cstdint>

struct Snes;

// Game addresses the bridge relies on.
constexpr uint32_t kGameResetAddr = 0x808000;
constexpr uint32_t kGameIdleLoop = 0x8080D4;
constexpr uint32_t kGameVblankAddr = 0x8080E0;
constexpr uint16_t kGameRestingS = 0x01AF;

struct GameSummary {
  uint8_t mode1;
  uint8_t mode2;
  uint8_t score1;
  uint8_t score2;
  uint8_t team1;
  uint8_t team2;
  uint8_t clock_minutes;
  uint8_t clock_seconds;
  uint8_t options[6];
  uint16_t camera_x;
  uint16_t camera_y;
  uint8_t flag1;
  uint8_t flag2;
};
static_assert(sizeof(GameSummary) == 20, "the summary is part of a file format");

void bridge_init(Snes *machine);
void memory_bridge_init(void);
// Boots the game; returns the flush result of the boot report (0 on success).
int run_reset_vector(void);
// The floor's result of the last boot: 1 when the idle loop was reached, 0
// when the step cap ended the run.
int32_t bridge_last_boot_result(void);
void nmi_bridge(void);
// Healthy-frame flag of the last vertical blank.
bool bridge_frame_healthy(void);
void read_game_summary(GameSummary *out);
void print_game_summary(const GameSummary *s);

// Routine hooks, the gameplay identity and the native gameplay changes
// (`debug_unhooked_code` comes with the gameplay settings).
#include "port/bridge/game_hooks.h"
#include "port/bridge/gameplay.h"
