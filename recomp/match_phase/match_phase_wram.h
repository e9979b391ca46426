// Work-RAM words owned by the match phase code (bank $85): the phase kind,
// the words the phase set-up clears or rewrites, the goalkeepers' flag words
// it trims and the match words the small phase routines read.
#pragma once
#include "recomp/common/wram.h"

// The phase state. The restart player $00A6 and the pending-phase player
// $00A4 are named by the kinematics (kRestartPlayer, kPendingPhasePage).
constexpr WramField kPhaseKind = 0x12F4;         // word: the ball state the last set-up started
constexpr WramField kPhaseWord17CA = 0x17CA;     // word: cleared by every set-up
constexpr WramField kKeeperOneFlags = 0x056C;    // word: +$6C of the first goalkeeper's page
constexpr WramField kKeeperTwoFlags = 0x106C;    // word: +$6C of the second goalkeeper's page
constexpr WramField kPhaseIndexCopy = 0x19BA;    // word: the set-up's copy of the pad offset $0088
constexpr WramField kPhasePlayer = 0x14DC;       // word: the page of the player who started the phase
constexpr WramField kPreviousCarrier = 0x12A0;   // word: the carrier page before the last set-up

namespace match_phase {

// ---- Reach tests, holder choice, tracker, table steps ----
// Fields of the player page in D (direct-page offsets).
constexpr uint8_t kPlayerX = 0x08;            // word: integer x
constexpr uint8_t kPlayerY = 0x0C;            // word: integer y
constexpr uint8_t kPlayerHeight = 0x10;       // word: integer height
constexpr uint8_t kPlayerHolderSlot = 0x2C;   // word: a holder record's holding page
constexpr uint8_t kPlayerDirection = 0x2E;    // word: facing direction (byte offset)
constexpr uint8_t kReachOffX = 0x38;       // word: signed x offset of the box
constexpr uint8_t kReachOffY = 0x3A;       // word: signed y offset of the box
constexpr uint8_t kReachOffHeight = 0x3C;  // word: signed height offset of the box
constexpr uint8_t kControlMark = 0x3E;     // word: $00FF on a take-over
constexpr uint8_t kScratch40 = 0x40;       // word: scratch (record address, list index, row table)
constexpr uint8_t kScratch41 = 0x41;       // word: the code byte's bits shifted out
constexpr uint8_t kScratch42 = 0x42;       // word: scratch (code byte, row offset)
constexpr uint8_t kPlayerMarker = 0x5C;       // word: marker word
constexpr uint8_t kPlayerLineup = 0x68;       // word: line-up index (non-zero blocks a holder)
constexpr uint8_t kPlayerMarkerPick = 0x6C;   // word: bit $0008 picks the marker word
constexpr uint8_t kPlayerFlagsHigh = 0x6D;    // word: `flags` read one byte low (holder flag = bit 15)
constexpr uint8_t kPlayerFlags = 0x6E;        // word: bit $0080 holder, bit $0400 reach
constexpr uint8_t kPlayerHolderClear = 0x80;  // word: cleared on the previous holder
constexpr uint8_t kPlayerIndex88 = 0x88;      // word: index into the words at $00FA
constexpr uint8_t kPlayerTeam = 0x9A;         // word: page of the player's team record

// Fields of a team record page (absolute offsets, indexed by its page).
constexpr uint16_t kTeamHolderCheck = 0x00A8;  // word: zero fails the holder check
constexpr uint16_t kTeamHolderList = 0x00C8;   // word: address of the holder list
constexpr uint16_t kTeamHolderCount = 0x00CA;  // word: holder-list length
constexpr uint16_t kTeamHolderNext = 0x00D2;   // word: rotating holder-list index
constexpr uint16_t kTeamRowPick = 0x00E2;      // word: index into the row-table list

// Fields of a holder record (absolute offsets, indexed by its address).
constexpr uint16_t kHolderKeep = 0x000E;   // word: bit $1000 keeps the holder
constexpr uint16_t kHolderPage = 0x002C;   // word: the holding player's page

// Game-wide words ($0018, $0088 and $1AA0 are named by the script,
// kinematics and match set-up headers).
constexpr WramField kControlWords = 0x00FA;   // words indexed by a player's +$88
constexpr WramField kBaseRow = 0x12DA;        // word: base row of the table pick

}  // namespace match_phase
