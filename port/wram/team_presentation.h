// Work-RAM cells owned by the team presentation (the scores and the campaign
// progress) that the port reads or writes as well (port/wram/wram.h); the cells
// only the routines use are named in recomp/team_presentation/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kMatchWordA8 = 0x00A8;       // word: layout 1 counts from 2 up
constexpr WramField kCampaignProgress = 0x1652;  // word: match days played; $0023: none left
constexpr WramField kTeam1Score = 0x0DA2;        // byte: side 1's score (TeamRecord +$A2)
constexpr WramField kTeam2Score = 0x0EA2;        // byte: side 2's score
constexpr WramField kGoalSide = 0x14D2;          // word: $0D00 / $0E00, the side credited with the goal
