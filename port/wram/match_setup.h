// Work-RAM cells owned by the match set-up (the link records, squad records and
// line-ups) that the port or other subsystems name as well (port/wram/wram.h);
// the cells only the routines use are named in recomp/match_setup/.
#pragma once
#include "port/wram/wram.h"

// The team records: each team's object page, its team record from +$A0 (id,
// score, control word, formation, ...), reached with the page as D or as X;
// a player's team word holds his team's page.
constexpr WramField kTeam1Page = 0x0D00;          // team 1's page
constexpr WramField kTeam2Page = 0x0E00;          // team 2's page

constexpr WramField kLinkRecords = 0x1AA0;        // $30-byte records; a list byte is an offset from here
constexpr WramField kSquadRecords = 0x3E00;       // team 1's twenty 10-byte records
constexpr WramField kSquadRecordsTeam2 = 0x3EC8;  // team 2's
constexpr WramField kLineup = 0x3F90;             // team 1's 20 line-up bytes
constexpr WramField kLineupTeam2 = 0x3FA4;        // team 2's
// The formations of team 1 and team 2 (bank $7E): position rows, 20 bytes a
// formation (signed x, y per slot 1-10), and role rows, 10 bytes a formation.
constexpr WramField kFormationPositions[2] = {0xD000, 0xD140};
constexpr WramField kFormationRoles[2] = {0xD280, 0xD320};
