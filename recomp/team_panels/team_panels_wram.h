// Work-RAM addresses owned by the team panels and the squad loader: the two
// squad blocks of player names and the fields of the team records that the
// loader follows.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- Team records ($0D00 team 1, $0E00 team 2) -----------------------------------------------
constexpr WramField kTeam1Id = 0x0DA0;  // word: team number x 2; $48 and up: an all-star side
constexpr WramField kTeam2Id = 0x0EA0;

// ---- Squad blocks (bank $7E): twenty 8-character names per team ------------------------------
constexpr WramField kSquadBlock1 = 0xD478;  // team 1, 160 bytes
constexpr WramField kSquadBlock2 = 0xD518;  // team 2, 160 bytes
constexpr uint16_t kSquadBlockLast = 0x009F;  // block-move count: 160 bytes

// ---- Cartridge tables ------------------------------------------------------------------------
constexpr uint32_t kSquadPointerTable = 0x878138;  // word per team id: bank-$87 address of its block
