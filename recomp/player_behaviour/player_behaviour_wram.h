// Work-RAM names of player and goalkeeper behaviour (bank $84): the fields of
// a player's page that the behaviour routines read and write (D-relative),
// the TeamRecord words they reach through `team` and `opponents`, and the
// cartridge tables they read through the data bank. Absolute cells that
// another subsystem already names are used from its header: the pages of the
// restart player, the pending phase, the carrier and the candidate, the pitch
// words and the move probe flag (recomp/kinematics/kinematics_wram.h), the
// ball's integer position and direction (recomp/object_aiming/object_aiming_wram.h),
// the ball state (recomp/ball_update/ball_update_wram.h), the ball's frame
// count (recomp/ball_states/ball_states_wram.h), the phase kind
// (recomp/match_phase/match_phase_wram.h), the idle loop's sum
// (recomp/kernel/kernel_wram.h) and the play word $00C0 (recomp/modes/modes_wram.h).
// The behaviour routines' second share keeps its own names in
// player_behaviour_wram_b.h.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// ---- The ball words only behaviour code names ------------------------------------------------
constexpr WramField kBallArrivalCount = 0x047C;  // word: the ball's frame count at its predicted arrival

namespace player_behaviour {

// Fields of a player's page (offsets from D).
enum PlayerField : uint8_t {
  kX = 0x08,                 // word: integer pitch x
  kY = 0x0C,                 // word: integer pitch y
  kHeight = 0x10,            // word: integer height
  kUploadHold = 0x1E,        // word: non-zero holds the sprite frame upload
  kViewX = 0x2A,             // word: view x
  kViewY = 0x2C,             // word: view y
  kDirection = 0x2E,         // word: facing 0-7
  kActive = 0x30,            // word: non-zero for an object in play
  kVerticalVelFrac = 0x34,   // word: vertical velocity, fraction
  kVerticalVelMid = 0x35,    // word at the odd offset: fraction high byte, integer low byte
  kVerticalVel = 0x36,       // word: vertical velocity, integer
  kBoxOffsetX = 0x38,        // word: added to the reference x of the box tests
  kBoxOffsetY = 0x3A,        // word: added to the reference y
  kWork3E = 0x3E,            // word: non-zero keeps the ball out of reach
  kAimX = 0x40,              // word: work point x, direction results
  kAimY = 0x42,              // word: work point y
  kWork44 = 0x44,            // word: work word; mode flag of the distance tests
  kWork46 = 0x46,            // word: work word
  kWork4C = 0x4C,            // word: the keeper routine's phase hold flag
  kOpponentPage = 0x4E,      // word: last opposing page tested; the keeper's predicted frames
  kTargetX = 0x50,           // word: run-to point, view x
  kTargetY = 0x52,           // word: run-to point, view y
  kBoxSelect = 0x54,         // word: low seven bits select a box record; the rest writer flags
  kMoveDirection = 0x58,     // word: 64-step direction of the ground velocity
  kSpriteTableOffset = 0x5A, // word: sprite table offset of the animation
  kWork64 = 0x64,            // word
  kSlot = 0x68,              // word: place in the team (0 = goalkeeper)
  kModeBits = 0x6C,          // word: bit 15 keeps the keeper idle, bits 4 and 6 its state
  kFlags = 0x6E,             // word: bit 0 own goal at the pitch length
  kWork70 = 0x70,            // word: small count set when an action starts
  kWork76 = 0x76,            // word: predicted frames, a page or a count
  kWork78 = 0x78,            // word: predicted crossing, a distance or a direction
  kWork7A = 0x7A,            // word: lateral distance or a page
  kMate = 0x7C,              // word: the chosen mate or a distance measure to the ball
  kAimDirection = 0x7E,      // word: 64-step direction to the ball
  kHeading = 0x84,           // word: the facing the player wants
  kDirectionBitsHigh = 0x85, // word at the odd offset: bit 15 = bit 7 of `direction_bits`
  kDirectionBits = 0x86,     // word: turn bits by direction
  kTeam = 0x9A,              // word: own TeamRecord page
};

// `flags` bits.
constexpr uint16_t kFlagGoalAtLength = 0x0001;
constexpr uint16_t kFlagBallInBox = 0x0400;
constexpr uint16_t kFlagsClearedByKeeperActions = 0x7420;
// `mode_bits` bits.
constexpr uint16_t kModeKeeperIdle = 0x8000;
constexpr uint16_t kModeChaseBall = 0x0040;
constexpr uint16_t kModeCounterGap = 0x0010;

// TeamRecord words, read as $00xx,Y with Y = `team`.
constexpr uint16_t kTeamRefPage = 0x00C6;     // a player page of the team: the restart reference
constexpr uint16_t kTeamBallDir = 0x00D6;     // a 64-step direction
constexpr uint16_t kTeamLevel = 0x00E2;       // index of the level tables
constexpr uint16_t kTeamLineX = 0x00F8;       // an x line in view coordinates
// Fields of another page, read as $00xx,X / $00xx,Y with the page in the index.
constexpr uint16_t kPageX = 0x0008;
constexpr uint16_t kPageY = 0x000C;
constexpr uint16_t kPageViewX = 0x002A;
constexpr uint16_t kPageTeam = 0x009A;

// Cartridge tables in the data bank.
constexpr uint16_t kTargetBoxTable = 0xCABF;     // 8-byte box records by selector
constexpr uint16_t kLeadTable = 0xCB2E;          // words: high byte = the lead entry
constexpr uint16_t kContactBox = 0xCFA7;         // box record of the keeper's ball contact
constexpr uint16_t kContactBoxNear = 0xCFB3;     // box record of the phase-$19 contact
constexpr uint16_t kCounterLimitTable = 0xCD68;  // words by the team level
constexpr uint16_t kStepLimitTableA = 0xCD70;    // 12 bytes by distance band
constexpr uint16_t kStepLimitTableB = 0xCD7C;    // 12 bytes by distance band
constexpr uint16_t kRestartRadius = 0xCD88;      // 16 bytes by distance band
constexpr uint16_t kRestartDirFix = 0xCD98;      // 32 bytes by direction
constexpr uint16_t kSituationFlagTable = 0xDB1E; // words by phase kind or ball state
constexpr uint16_t kRiseSpeeds = 0xC5E1;         // 16 words: 8.8 upward speeds
constexpr uint16_t kLeadPairs = 0xD0D1;          // 16 words: lead and negated offset
constexpr uint16_t kLevelMasks = 0xD067;         // bytes by the team level
constexpr uint16_t kReachCounts = 0xD08F;        // 32 bytes by distance
constexpr uint16_t kFacingDirections = 0x9632;   // bytes: 64-step direction of a facing
constexpr uint16_t kReachRecordLow = 0xCF11;     // reach-box record of the low saves
constexpr uint16_t kReachRecordSide = 0xCF1A;    // reach-box record of the side moves
constexpr uint32_t kHighSaveCount = 0x82EB10;    // byte: `work_70` of the high save

}  // namespace player_behaviour
