// Work-RAM names of the object kinematics library in bank $80: the pitch
// coordinates and map position, facings and velocities, the ball's arrival
// divides and predictions, the box tests and the flag words of the match.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/kinematics.h"
#include "recomp/scene/scene_wram.h"  // the view origin $0098/$009A

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Pitch coordinates, map position, facings, velocities, height step --------------------
// ($80:DBCE-$80:DE30)
constexpr WramField kPadHighBytes = 0x0013;    // pad bytes at +X: bits 3-0 Up, Down, Left, Right
constexpr WramField kMapScaleX = 0x12A6;       // byte, a signed multiplier
constexpr WramField kMapScaleY = 0x12A8;       // byte, a signed multiplier
constexpr WramField kPitchHalfWidth = 0x12D8;  // word: the pitch y of the centre line

// ---- The team and page steps: sound event, team counters, marking scan,
// aim from the goal line, direction components, player check, page tests
// and the 8-bit entry stubs ($80:D48D-$80:D777).
// Low-WRAM scratch of the marking scan (reached through the data bank).
enum : uint16_t {
  kMarkBestPage = 0x0000,      // word: the best page so far (0 = none)
  kMarkBestDistance = 0x0002,  // word: its distance ($FFFF at the start)
  kMarkPagesLeft = 0x0004,     // word: pages still to scan
};
constexpr WramField kPendingPhasePage = 0x00A4;  // word: the page of the pending phase
constexpr WramField kRestartPlayer = 0x00A6;     // word: the restart player's page
constexpr WramField kCarrierPage = 0x00C8;       // word: an object page compared with D; also the
                                                 // base of a byte table the height step reads at +Y
constexpr WramField kEndLineX = 0x12B4;          // word: an x line near the pitch-length end
constexpr WramField kZoneLineY = 0x12D6;         // word: the pitch y reference of the zone lines
constexpr WramField kOffsideFlags = 0x19D2;      // word: bit 10 set by the offside flag step
constexpr WramField kProbePitchX = 0x1BBA;       // word: the move probe's pitch x
constexpr WramField kProbePitchY = 0x1BBC;       // word: the move probe's pitch y

// ---- The ball's arrival divides and predicted coordinates ($80:D80F-$80:D952) -----------------
constexpr WramField kBallVelXMid = 0x0423;  // word: the ball's x velocity read as signed 8.8
constexpr WramField kBallVelYMid = 0x0427;  // word: the ball's y velocity read as signed 8.8

// ---- Ball flag words, box tests and the restart-player reset ($80:D782-$80:DA86) --------------

// ---- Position update, target point, edge turns, side-line placement, page flag clears and the
// 8-bit entries of $80:CFA7-$80:D43F ($80:CF70-$80:D43F) ----------------------------------------
// Object-page fields: recomp/services/services_wram.h (ObjectField); the view origin:
// recomp/scene/scene_wram.h; the pitch size and the restart player: above.
#include "recomp/scene/scene_wram.h"  // kViewOriginX, kViewOriginY

constexpr WramField kPositionRefreshHold = 0x00D0;  // word: non-zero, the position update returns early
constexpr WramField kRestartPlacement = 0x12F6;     // byte: set to $40 by the restart ball placement
constexpr WramField kStartViewY = 0x12D0;           // word: the stadium's starting view y
constexpr WramField kTeam1SearchX = 0x0DC4;         // word: team 1's record +$C4, a pitch x
constexpr WramField kTeam2SearchX = 0x0EC4;         // word: team 2's record +$C4
constexpr WramField kProbeFlag = 0x1BAC;            // word: the move probe's +$1C (8-bit code reads its low byte)
constexpr WramField kBallAim = 0x0436;              // word: the ball page's +$36
constexpr WramField kLineCount1 = 0x12AC;           // byte: cleared by $80:D42F / $80:D435
constexpr WramField kLineCount2 = 0x12AE;           // byte: the same
// The secondary object placed beside a side line, and the scratch words $0000 and $0002 of
// $80:D38E (the mask) and $80:D220 (the page's low byte).
constexpr uint16_t kSideObjectPage = 0x05A0;
constexpr uint16_t kSideLineMargin = 0x000A;
constexpr uint16_t kSideLineNear = 0xFFF6;  // pitch y -10
constexpr uint16_t kClearMaskCell = 0x0000;
constexpr uint16_t kPageLowCell = 0x0002;
constexpr uint16_t kClearMask = 0x3800;      // bits 11-13 of +$6C
constexpr uint16_t kClearPagesEnd = 0x1B00;  // the page after the last player page
// Work words and fields of the object page that these routines use beyond ObjectField.
enum PitchEntryField : uint8_t {
  kObjWork40 = 0x40,   // target point x of the direction steps; the inner line x of $80:D8BF
  kObjWork42 = 0x42,   // target point y
  kObjWork44 = 0x44,   // start point x; a flag byte of $80:D42F / $80:D435
  kObjBallDir = 0x7E,  // the 64-step direction to the ball
  kObjAngleWord = 0x86,
  kObjPointer87 = 0x87,  // (dp,X) pointer of $80:CF60
  kObjTopE4 = 0xE4,
};
// Bases of byte tables read as base,Y with 8-bit Y (the low byte of `team`, or the caller's Y).
constexpr uint16_t kTeamBytesBE = 0x00BE;
constexpr uint16_t kTeamBytesD4 = 0x00D4;
constexpr uint16_t kTeamBytesA6 = 0x00A6;
constexpr uint16_t kPickBytesC0 = 0x00C0;
constexpr uint16_t kPickBytesD8 = 0x00D8;
// Object-page offsets read as base,X with X = a page's low byte (8-bit index registers); the
// active word and `team` are in kin_team.h, the facing in kin_motion.h.
constexpr uint16_t kPageFlagsHigh = 0x006D;
constexpr uint16_t kPageStatus = 0x0060;
// Cartridge tables (data bank $81 in a match).
constexpr uint16_t kEndTurnTable0 = 0x9B22;   // words: bit 15 set = reversed near the line at 0
constexpr uint16_t kEndTurnTable1 = 0x9B2A;   // words: the same near the line at the length
constexpr uint16_t kSideClassTable = 0x9B33;  // bytes: 1 or 2, the side-line class of a direction
constexpr uint16_t kRowTable = 0x9AEB;        // bytes read by $80:D1C3
constexpr uint16_t kPointTableY = 0xCCE0;     // $80:CFA7: rows of 4 bytes
constexpr uint16_t kPointTableX = 0xCCDE;
// Nearness and immediates of the edge turns.
constexpr uint16_t kEndNear = 0x0080;
constexpr uint16_t kSideNear = 0x0038;
