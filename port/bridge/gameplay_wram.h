// The game's records the native gameplay changes read and write (bank $7E
// offsets), with small word accessors. Internal to the bridge; the cells are
// named in the map (port/wram/).
#pragma once
#include <cstdint>

#include "port/common/le_bytes.h"
#include "port/wram/ball_states.h"
#include "port/wram/ball_update.h"
#include "port/wram/campaign.h"
#include "port/wram/commentary.h"
#include "port/wram/kernel.h"
#include "port/wram/kinematics.h"
#include "port/wram/match_setup.h"
#include "port/wram/modes.h"
#include "port/wram/object_aiming.h"
#include "port/wram/scene.h"
#include "port/wram/services.h"
#include "port/wram/team_presentation.h"

namespace gw {

constexpr uint16_t kTeamScore = 0xA2, kTeamFormation = 0xA6;
// The pool records at kLinkRecords.
constexpr int kPoolCount = 5;
constexpr uint16_t kPoolStride = 48;
// Per side (0 team 1, 1 team 2).
constexpr WramField kSideLineup[2] = {kLineup, kLineupTeam2};             // byte per slot
constexpr WramField kSideSquad[2] = {kSquadRecords, kSquadRecordsTeam2};  // 10 bytes per roster index
// Page fields (offsets from D).
constexpr uint16_t kPageActive = 0x30, kPageSpecial = 0x4C, kPageTargetX = 0x50, kPageTargetY = 0x52;
constexpr uint16_t kPageStatus = 0x60, kPageSpeed = 0x62, kPageInverse = 0x66, kPageSkill = 0x67;
constexpr uint16_t kPageSlot = 0x68, kPageFlags = 0x6E, kPageTeam = 0x9A, kPageControl = 0x9E;
// Fields of the panel object at kScreenObjectPage (skills and name fixes).
constexpr uint16_t kPanelWord1C = 0x1C, kPanelWord1E = 0x1E, kPanelSide = 0x22, kPanelWord46 = 0x46;
constexpr uint16_t kPanelNameIndex = 0x6C, kPanelWord9E = 0x9E, kPanelDigits = 0xAA, kPanelStep = 0xEC;

inline int16_t rds16(const uint8_t *w, uint32_t a) { return (int16_t)le_get16(w + a); }
inline void wr16(uint8_t *w, uint32_t a, uint16_t v) {
  w[a] = (uint8_t)v;
  w[a + 1] = (uint8_t)(v >> 8);
}
// A 16.16 value stored fraction word first.
inline int32_t rd_fixed(const uint8_t *w, uint32_t a) {
  return (int32_t)((uint32_t)le_get16(w + (a + 2)) << 16 | le_get16(w + a));
}

// The pitch as the game has it set up: length L along x, width W across.
inline bool pitch_plausible(const uint8_t *w) {
  const uint16_t L = le_get16(w + kPitchLength), W = le_get16(w + kPitchWidth);
  return L >= 0x0400 && L <= 0x1000 && W >= 0x0100 && W <= 0x0400;
}
inline bool in_play(const uint8_t *w) { return le_get16(w + kTopState) == 6 && le_get16(w + kGameMode) == 8; }

}  // namespace gw
