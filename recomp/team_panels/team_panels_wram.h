// Work-RAM addresses owned by the team panels and the squad loader: the two
// squad blocks of player names and the fields of the team records that the
// loader follows.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/modes/modes_wram.h"        // kMatchType
#include "recomp/services/services_wram.h"  // kObjSlot

// ---- Team records ($0D00 team 1, $0E00 team 2) -----------------------------------------------
constexpr WramField kTeam1Id = 0x0DA0;  // word: team number x 2; $48 and up: an all-star side
constexpr WramField kTeam2Id = 0x0EA0;

// ---- Squad blocks (bank $7E): twenty 8-character names per team ------------------------------
constexpr WramField kSquadBlock1 = 0xD478;  // team 1, 160 bytes
constexpr WramField kSquadBlock2 = 0xD518;  // team 2, 160 bytes
constexpr uint16_t kSquadBlockLast = 0x009F;  // block-move count: 160 bytes

// ---- Cartridge tables ------------------------------------------------------------------------
constexpr uint32_t kSquadPointerTable = 0x878138;  // word per team id: bank-$87 address of its block

// ---- Team-panel state (low work RAM) ---------------------------------------------------------
constexpr WramField kPanelShown1 = 0x16DA;     // word: roster index x 2 on team 1's panel; $FFFF none
constexpr WramField kPanelShown2 = 0x16DC;     // word: the same for team 2
constexpr WramField kPanelIndex = 0x16E4;      // word: roster index x 2 of the player looked at
constexpr WramField kPanelPage = 0x16E2;       // word: his player page
constexpr WramField kPanelScratch = 0x16DE;    // word: the team id word, then the picture index x 2
constexpr WramField kPanelHold = 0x15B4;       // word: non-zero while the panel sequence runs
constexpr WramField kMatchCounterA = 0x00EE;   // word: match counter, cleared by the reset
constexpr WramField kMatchCounterB = 0x00F4;   // word: match counter, cleared by the reset
constexpr WramField kTeam1Player = 0x1ACC;     // word: page of team 1's current player
constexpr uint16_t kPanelFillWord = 0xFFFF;    // "none on show"
constexpr uint16_t kSpecialTypeNoPanel = 0x0005;

// ---- Line-up tables (bank $7E): per slot, bits 0-4 the roster index ---------------------------
constexpr uint32_t kLineup1 = 0x7E3F90;
constexpr uint32_t kLineup2 = 0x7E3FA4;
constexpr uint16_t kRosterMask = 0x001F;
