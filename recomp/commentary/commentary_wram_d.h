// Names of the one-event commentary requests of bank $86: the data-bank
// tables they read, their direct-page scratch and the event words they
// submit. The work-RAM words they read are named by their owners' headers,
// included here.
#pragma once
#include <cstdint>

#include "recomp/ball_states/ball_states_wram.h"                        // kBallRequestFlags ($0488)
#include "recomp/commentary/commentary_wram.h"                          // the queue and the event words
#include "recomp/common/wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control ($0DA4)
#include "recomp/kernel/kernel_wram.h"                                  // kLogicFrameCounter, kShadowRegisters, kBg2H
#include "recomp/match_clock/match_clock_wram.h"                        // kGameClock, kDisplayClock
#include "recomp/modes/modes_wram.h"                                    // kRestartKind ($00BC), kMatchType
#include "recomp/script/script_wram.h"                                  // kBaseLayout ($0086)
#include "recomp/team_panels/team_panels_wram.h"                        // kTeam1Id, kTeam2Id, kTeam2Control
#include "recomp/team_presentation/team_presentation_wram.h"            // the scores, kSeriesWordDE11

namespace commentary_d {

// Data-bank tables: the event words of the table request (by twice
// $7E:DE11; 0 = no comment) and the camera window of each base layout
// (8 words each, lower bound and the bound it must stay below).
constexpr uint16_t kRequestTable = 0x9411;
constexpr uint16_t kWindowLow = 0x9399;
constexpr uint16_t kWindowHigh = 0x93A9;

// The bits of the competition word that the table request tests.
constexpr uint16_t kTableGateA = 0x0404;
constexpr uint16_t kTableGateB = 0x0418;
constexpr uint16_t kTableOnce = 0x0400;
constexpr uint16_t kTableCountdown = 0x0060;  // returned after a table request

// Direct-page scratch of the computer-controlled count.
constexpr uint8_t kDpCount = 0x00;

// The bit of a team's control word for a computer-controlled team.
constexpr uint16_t kComputerBit = 0x0002;
// The bit of the event bits set once the injury-time line was given.
constexpr uint16_t kInjuryTimeSaid = 0x0100;
// Match types from which the end-of-match cues are left out.
constexpr uint16_t kSpecialMatchType = 0x0004;
// Full brightness of the brightness shadow.
constexpr uint16_t kFullBrightness = 0x000F;

// Sound commands of the end-of-match cues.
constexpr uint16_t kCueBright = 0x0009;
constexpr uint16_t kCueHomeAhead = 0x000B;
constexpr uint16_t kCueHomeBehind = 0x000C;

// Event words.
constexpr uint16_t kWordMatchDraw = 0x003F;
constexpr uint16_t kWordYouWin = 0x003C;
constexpr uint16_t kWordYouLose = 0x0039;
constexpr uint16_t kWordDirtyPlay = 0x0069;
constexpr uint16_t kWordDownTheWing = 0x006C;
constexpr uint16_t kWordGoodBall = 0x0021;
constexpr uint16_t kWordGreatCross = 0x0027;
constexpr uint16_t kWordCupWinners = 0x00D5;
constexpr uint16_t kWordLongBall = 0x0024;
constexpr uint16_t kWordGoodClearance = 0x0045;
constexpr uint16_t kWordThrowIn = 0x0009;
constexpr uint16_t kWordGoldenGoal = 0x009C;
constexpr uint16_t kWordCornerKick = 0x0003;
constexpr uint16_t kWordGoalKick = 0x0006;
constexpr uint16_t kWordInjuryTime = 0x001B;
constexpr uint16_t kWordPlayerChange = 0x0042;
// The low bytes that the 8-bit-only entries load before the interpreter
// takes over.
constexpr uint8_t kByteFoul = 0x78;
constexpr uint8_t kByteOneTwo = 0x66;
constexpr uint8_t kBytePass = 0x20;
constexpr uint8_t kByteOneOnOne = 0x63;
constexpr uint8_t kByteKeeperFumble = 0x48;
constexpr uint8_t kByteBlockedShot = 0x5D;

}  // namespace commentary_d
