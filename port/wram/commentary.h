// Work-RAM cells owned by the commentary that the port reads or writes as
// well (port/wram/wram.h); the cells only the routines use are named in
// recomp/commentary/.
#pragma once
#include "port/wram/wram.h"

// The page at $1500: in a match the commentary's base-point words (and its
// records after them); on the front-end screens the page of the screen's
// object, whose fields are offsets from here.
constexpr WramField kScreenObjectPage = 0x1500;
// Fields of the front-end screen's object, offsets from kScreenObjectPage.
constexpr uint16_t kScreenResume = 0x38;      // word and bank byte: where the screen's task goes on
constexpr uint16_t kScreenTeamCursor = 0x26;  // byte, team-select screen: the cursor's team x 2
constexpr uint16_t kScreenStadium = 0x4C;     // byte, stadium screen: the stadium number
constexpr WramField kScorerList = 0x3FB8;   // bank $7E: the scorer list's count word
constexpr WramField kScorerBytes = 0x3FBA;  // bank $7E: one byte per goal
