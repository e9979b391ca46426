// Work-RAM words of the goal path of the match events: the goal fields of
// the match event state, the period-end words, the scorer list and the
// second per-match player list. Words that other subsystems already name
// come from their headers.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "recomp/ball_update/ball_update_wram.h"                        // kBallStateWord ($0430)
#include "recomp/commentary/commentary_wram.h"                          // the match event words
#include "recomp/common/wram.h"
#include "port/wram/services.h"  // kTeam2FirstPage
#include "port/wram/commentary.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control ($0DA4)
#include "recomp/kinematics/kinematics_wram.h"                          // kBallPitchX, kRestartPlayer
#include "recomp/match_phase/match_phase_wram.h"                        // kPhasePlayer ($14DC)
#include "recomp/match_setup/match_setup_wram.h"                        // kLineup, kLineupTeam2
#include "recomp/match_clock/match_clock_wram.h"                        // kGameClock, kDisplayClock
#include "recomp/modes/modes_wram.h"                                    // kModeFrames, kStoppageWord, kRestartKind
#include "recomp/scene/scene_wram.h"                                     // kEventSceneKind ($14E8)
#include "recomp/script/script_wram.h"                                  // kMatchGoal ($1E64)
#include "recomp/team_panels/team_panels_wram.h"                        // kTeam2Control, kLastToucher
#include "recomp/team_presentation/team_presentation_wram.h"            // kOwnGoal, kGoalSide, the scores

// The event pass's timer. (Its state $17AA, the period-end word $14E6, the
// goal countdown $14D6, $14DA, the event bits $17C0 and the special-goal
// count $1C8E are named with the event-state reset.)
constexpr WramField kEventPassTimer = 0x17AC;  // word: frames the current state waits

// The goal fields of the match event state and the per-match lists.
constexpr WramField kGoalWithheld = 0x17BC;     // word: 1 when the goal commentary was withheld
constexpr WramField kLastScoringSide = 0x17CE;  // word: team page of the last goal that was no own goal
constexpr WramField kScorerCount = 0x17BA;      // word: entries in the scorer list (0-46)
constexpr WramField kSecondList = 0xD7F4;       // bank $7E: the second per-match player list (96 bytes)

namespace commentary_b {

// Team pages and the fields of a team's record at page + $A0.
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

// Own-goal commentary words, the caption codes and their time.
constexpr uint16_t kWordOhNo = 0x0093;
constexpr uint16_t kWordWhatAGoal = 0x0096;
constexpr uint16_t kCaptionOwnGoal = 0x0080;
constexpr uint16_t kCaptionLead = 0x0082;
constexpr uint16_t kCaptionHatTrick = 0x0084;
constexpr uint16_t kCaptionTime = 0x0258;

// What a goal sets, and the match type from which $006C is left alone.
constexpr uint16_t kGoalCountdownStart = 0x001C;
constexpr uint16_t kGoalHold = 0x0708;
constexpr uint16_t kGoalEventBit = 0x0400;
constexpr uint16_t kSpecialMatchType = 0x0004;
// The period from which, with the option word 0, a goal ends the match.
constexpr uint16_t kDecidingPeriod = 0x0002;

// Player pages: the line-up index field; team 2's pages from kTeam2FirstPage.
constexpr uint16_t kPlayerLineupIndex = 0x0068;
// Scorer bytes: roster index bits, team 2's bit; the list's capacity; the
// roster index 11 that gets no hat-trick caption (nor does 0).
constexpr uint16_t kRosterBits = 0x001F;
constexpr uint16_t kTeam2Scorer = 0x0080;
constexpr uint16_t kScorerCapacity = 0x002E;
constexpr uint16_t kHatTrick = 0x0003;
constexpr uint16_t kRosterNoCaption = 0x000B;
// The bit the goal log's code carries for an own goal.
constexpr uint16_t kOwnGoalCode = 0x0040;

// Direct-page scratch: the append's byte and count words, the log code's
// own-goal bit.
constexpr uint8_t kDpAppendByte = 0x00;
constexpr uint8_t kDpAppendCount = 0x02;
constexpr uint8_t kDpLogOwnGoal = 0x18;

}  // namespace commentary_b
