// The game's WRAM variables the native gameplay changes read and write
// (bank $7E offsets), with small word accessors. Internal to the bridge.
#pragma once
#include <cstdint>

#include "port/common/le_bytes.h"

namespace gw {

constexpr uint16_t kMode1 = 0x0032;        // 6 = in a match
constexpr uint16_t kMode2 = 0x0070;        // 8 = play running
constexpr uint16_t kPoolPointer = 0x0088;  // compared with the pool record addresses
constexpr uint16_t kViewX = 0x0098, kViewY = 0x009A;
constexpr uint16_t kPlayWord = 0x00BA;
constexpr uint16_t kBallState = 0x00BC;        // BC: 0 open play, 3 the restart the restart fix handles
constexpr uint16_t kRestartQuadrant = 0x00BE;  // bytes $BE, $BF
constexpr uint16_t kRestartX = 0x00CA, kRestartY = 0x00CE;
constexpr uint16_t kExemptPage = 0x00D8;
// The ball's page.
constexpr uint16_t kBallVelX = 0x0422;  // 16.16, fraction word first
constexpr uint16_t kBallVelY = 0x0426;
constexpr uint16_t kBallPitchX = 0x042A, kBallPitchY = 0x042C;
// Team records (base $0D00 / $0E00, the value a player's team word holds).
constexpr uint16_t kTeam1 = 0x0D00, kTeam2 = 0x0E00;
constexpr uint16_t kTeamScore = 0xA2, kTeamFormation = 0xA6;
constexpr uint16_t kRestartWordX = 0x11F0, kRestartWordY = 0x11F2;
constexpr uint16_t kBallFlags = 0x11FA;
constexpr uint16_t kPitchLength = 0x12A2, kPitchWidth = 0x12A4, kHalfLength = 0x12F2;
constexpr uint16_t kScoringTeam = 0x14D2;
constexpr uint16_t kFrameBallX = 0x19E0, kFrameBallY = 0x19E4;
constexpr uint16_t kPoolRecords = 0x1AA0;  // five records, 48 bytes apart
constexpr int kPoolCount = 5;
constexpr uint16_t kPoolStride = 48;
// Per side (0 team 1, 1 team 2).
constexpr uint16_t kLineup[2] = {0x3F90, 0x3FA4};     // byte per slot
constexpr uint16_t kSquad[2] = {0x3E00, 0x3EC8};      // 10 bytes per roster index
constexpr uint16_t kPositions[2] = {0xD000, 0xD140};  // 20 bytes per formation
constexpr uint16_t kRoles[2] = {0xD280, 0xD320};      // 10 bytes per formation
// Page fields (offsets from D).
constexpr uint16_t kPageActive = 0x30, kPageSpecial = 0x4C, kPageTargetX = 0x50, kPageTargetY = 0x52;
constexpr uint16_t kPageStatus = 0x60, kPageSpeed = 0x62, kPageInverse = 0x66, kPageSkill = 0x67;
constexpr uint16_t kPageSlot = 0x68, kPageFlags = 0x6E, kPageTeam = 0x9A, kPageControl = 0x9E;
// The panel object at $1500 (skills and name fixes).
constexpr uint16_t kPanel = 0x1500;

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
inline bool in_play(const uint8_t *w) { return le_get16(w + kMode1) == 6 && le_get16(w + kMode2) == 8; }

}  // namespace gw
