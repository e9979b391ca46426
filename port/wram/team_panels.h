// Work-RAM cells owned by the team panels (the team numbers) that the port
// reads or writes as well (port/wram/wram.h); the cells only the routines use
// are named in recomp/team_panels/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kTeam1Id = 0x0DA0;  // word: team number x 2; $48 and up: an all-star side
constexpr WramField kTeam2Id = 0x0EA0;
// The squad blocks (bank $7E): twenty 8-character player names per team.
constexpr WramField kSquadBlock1 = 0xD478;  // team 1, 160 bytes
constexpr WramField kSquadBlock2 = 0xD518;  // team 2, 160 bytes
