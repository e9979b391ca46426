// Work-RAM words of the goal path of the match events: the goal fields of
// the match event state, the period-end words, the scorer list and the
// second per-match player list. Words that other subsystems already name
// come from their headers.
#pragma once
#include <cstdint>

#include "recomp/ball_update/ball_update_wram.h"                        // kBallStateWord ($0430)
#include "recomp/common/wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control ($0DA4)
#include "recomp/kinematics/kinematics_wram.h"                          // kBallPitchX, kRestartPlayer
#include "recomp/match_clock/match_clock_wram.h"                        // kGameClock, kDisplayClock
#include "recomp/modes/modes_wram.h"                                    // kModeFrames, kStoppageWord, kRestartKind
#include "recomp/team_panels/team_panels_wram.h"                        // kTeam2Control, kLastToucher
#include "recomp/team_presentation/team_presentation_wram.h"            // kOwnGoal, kGoalSide, the scores

// The event pass's state and timer, and the word the period end raises.
constexpr WramField kEventPassState = 0x17AA;  // word: index into the state table $86:D260
constexpr WramField kEventPassTimer = 0x17AC;  // word: frames the current state waits
constexpr WramField kPeriodEnded = 0x14E6;     // word: 1 once the period-end trigger has run

namespace commentary_b {

// Team pages and the fields of a team's record at page + $A0.
constexpr uint16_t kTeam1Page = 0x0D00;
constexpr uint16_t kTeam2Page = 0x0E00;
constexpr uint16_t kRecordScore = 0x00A2;    // word: the team's score (page + $A2)
constexpr uint16_t kRecordControl = 0x00A4;  // word: bit 15 the defended goal, bit 1 computer-controlled
constexpr uint16_t kComputerBit = 0x0002;
constexpr uint16_t kSideBit = 0x8000;

// Player page fields.
constexpr uint16_t kPlayerTeamPage = 0x009A;  // word: the player's team page

// The ball's pitch x from which (or below 0) the side word is $8000.
constexpr uint16_t kFarSideX = 0x0280;
// The ball state in which a touch by the conceding team is no own goal.
constexpr uint16_t kNoOwnGoalState = 0x0019;

// Direct-page scratch of the goal routine: the side word.
constexpr uint8_t kDpSide = 0x00;

// Goal commentary event words.
constexpr uint16_t kWordHeadingForGoal = 0x00A5;
constexpr uint16_t kWordGoal = 0x008D;
constexpr uint16_t kWordGoGoGo = 0x0090;
constexpr uint16_t kWordGoalLast = 0x00A8;

}  // namespace commentary_b
