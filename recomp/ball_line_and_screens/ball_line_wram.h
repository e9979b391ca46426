// Work-RAM names of the ball-line check, the player search and the match
// resume in bank $A4: the fields of a team page that they keep, the player
// page fields they read, and the match resume record. Cells other
// subsystems already name are included from their headers, never named
// twice.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "recomp/common/wram.h"
#include "port/wram/ball_states.h"  // kBallPage
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/scene/scene_wram.h"

// ---- Words the check reads through the data bank --------------------------------------------
// (the frame counter $0076 kModeFrames, the idle sum $0078 kIdleSum, the
// match type $00E8 kMatchType, the dispatch word $00C2 kPlayEndWord, the
// ball's player $00A6 kRestartPlayer, the pending phase $00A4
// kPendingPhasePage, the line word $11FE kKickoffHalfLength, the clock
// stop bit under the word $11F9 kAimByte11F9, the copy $19DC kPlayWord19DC,
// the ball's x and y $042A/$042C kBallPitchX/kBallPitchY, the move probe's
// flag and x $1BAC/$1BBA kProbeFlag/kProbePitchX; the pitch words $12A2
// kPitchLength, $12A4 kPitchWidth, $12F2 kPitchHalfLength, $12D8
// kPitchHalfWidth, $12C6-$12CC kYMidM128/kYMidM192/kYMidP128/kYMidP192 and
// the reference y $12D6 kZoneLineY)

// Pages the check works on.
constexpr uint16_t kLineFrameTeamBit = 0x0001;  // of $0076: set on team 1's frames
constexpr uint16_t kLineSearchFrames = 0x0006;  // of $0076: the search runs while one is set
constexpr uint16_t kLineCopyFrames = 0x003E;    // of $0076: +$CE takes $0078 while all are clear
constexpr uint16_t kLineSearchTypes = 0x0004;   // match types below this run the search
constexpr uint16_t kLineTrackSpan = 0x0200;     // how far the line may trail the ball
constexpr uint16_t kLineResetStep = 0x0100;     // the reset line's distance from the halfway line
constexpr uint16_t kLineRefYStep = 0x0040;      // the reference y's outer offsets from the centre
constexpr uint16_t kLineDispatchTable = 0xA36A;  // $A4:A36A, words indexed by 2 x $00C2
constexpr int kSearchPages = 11;                 // pages from the keeper's up

// ---- Fields of a team page (D = $0D00 or $0E00) ---------------------------------------------
enum TeamLineField : uint8_t {
  kSearchRearX = 0x40,       // word: x of the rearmost player found
  kSearchSecondX = 0x42,     // word: x of the second-rearmost
  kSearchLeft = 0x44,        // word: pages left to examine
  kSearchRearPage = 0x46,    // word: page of the rearmost
  kSearchSecondPage = 0x48,  // word: page of the second-rearmost
  kSearchPage = 0x4A,        // word: the page being examined
  kTeamPageWord76 = 0x76,    // word: its low byte tested for zero
  kTeamHoldsBall = 0xA3,     // word: bit 15 set while the ball's player is of this team
  kTeamDirection = 0xA4,     // word: bit 15, the end the team defends (set: x = pitch length)
  kTeamOffsideLine = 0xC4,   // word: the team's offside line
  kTeamSecondPage = 0xC6,    // word: page of the second-rearmost player
  kTeamIdleCopy = 0xCE,      // word: copy of $0078
  kTeamFirstOutfield = 0xD4, // word: page of the first outfield player
  kTeamLineFromGoal = 0xE8,  // word: $11FE measured from the team's goal line
  kTeamLineF4 = 0xF4,        // word: cleared while the team does not track the line
  kTeamCheckCount = 0xF6,    // word: the team's checks while it holds the ball
  kTeamSecondX = 0xF8,       // word: x of the second-rearmost player
  kTeamBallFromGoal = 0xFA,  // word: the ball's x measured from the team's goal line
  kTeamLineFC = 0xFC,        // word: cleared with +$F4
};

// ---- Fields of a player page, read as $00nn,X ------------------------------------------------
constexpr uint16_t kLinePageX = 0x002A;       // word: the object's pitch x
constexpr uint16_t kLinePageActive = 0x0030;  // word: 0 = skipped by the search
constexpr uint16_t kLinePageSide = 0x006E;    // word: bit 0, the side the line trails on
constexpr uint16_t kLinePageTeam = 0x009A;    // word: the player's team page

// ---- The match resume after the replay ------------------------------------------------------
// (the submode $0072 kSubmode, the frame count $19A0 kModeWorkArea, the
// camera $13C0/$13D0 kBg2H/kBg2V, the ball's integer words $0408-$0410
// kBallWholeX/kBallWholeY/kBallWholeHeight; the streamer words of bank $7F
// kWsScrollX/kWsScrollY/kWsVertAcc/kWsHorizAcc)
constexpr WramField kBallFrameWord = 0x041C;      // word: the ball's sprite frame word (`BallObject` +$1C)
// `MatchResumeSave`, written only by the save $A4:A60F.
constexpr WramField kResumeCameraX = 0xD77C;      // word: the camera x
constexpr WramField kResumeCameraY = 0xD77E;      // word: the camera y
constexpr WramField kResumeBallX = 0xD780;        // word: the ball's integer x
constexpr WramField kResumeBallY = 0xD782;        // word: the ball's integer y
constexpr WramField kResumeBallHeight = 0xD784;   // word: the ball's integer height
constexpr WramField kResumeBallFrame = 0xD786;    // word: the ball's sprite frame word
constexpr WramField kResumeStreamVert = 0xD788;   // word: the streamer's $7F:FF9E
constexpr WramField kResumeStreamHoriz = 0xD78A;  // word: the streamer's $7F:FFA0
constexpr uint16_t kResumeSteps = 0xA53B;         // $A4:A53B: six step words, indexed by 2 x $0072
constexpr uint16_t kResumeSettleFrames = 0x0004;  // frames of panel and object updates before the end
constexpr uint16_t kResumeNextMode = 0x001D;      // the game mode the resume requests
