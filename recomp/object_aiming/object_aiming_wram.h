// Work-RAM names of the object aiming and ball-contact library in bank $80:
// pitch-coordinate transforms, weighted distances to the ball, team-mate
// selection, relative-angle lookups, follower slots, ball path prediction,
// the interception test, the foul decision and the direction finding.
// Object-page fields are D-relative offsets (named per record, not here);
// absolute cells that another subsystem already names are included from its
// header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/object_aiming.h"
#include "recomp/kinematics/kinematics_wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Pitch-coordinate transforms, aim-word presets, ball distance with team-mate selection and
// the weighted distance ($80:DFFB-$80:E2DA). The view origin: recomp/scene/scene_wram.h; the
// restart player: recomp/kinematics/kinematics_wram.h.
constexpr uint16_t kTransformScratch = 0x0000;   // low-WRAM scratch word: the pitch y that $80:E19B keeps
constexpr WramField kRestartSetupPage = 0x11E8;  // word: a player page of the restart set-up
constexpr WramField kMoveProbeX = 0x1B98;        // word: x of the ball's next position
constexpr WramField kMoveProbeY = 0x1B9C;        // word: y of the ball's next position

// ---- The end reference point, the half-of-pitch test, the angle windows, the aim point copy and
// the short heads ($80:E42B-$80:E86A) ------------------------------------------------------------
// The running sum $0078: recomp/kernel/kernel_wram.h (kIdleSum); the pad offset $0088 and the
// pitch size: kinematics_wram.h.
constexpr WramField kEndPointColumn = 0x19DA;  // word: column added to the TeamRecord row
constexpr WramField kEndPointX = 0x00AE;       // word: the end reference point, pitch x
constexpr WramField kEndPointY = 0x00B0;       // word: the end reference point, pitch y
constexpr WramField kPhaseSideHold = 0x00B4;   // byte: cleared by the phase set-ups
constexpr WramField kPhaseSideTeam = 0x19D6;   // byte: compared with the low byte of `team`
constexpr WramField kAimCopyX = 0x00D4;        // byte: the aim point x as the copy found it
constexpr WramField kAimCopyY = 0x00D6;        // byte: the aim point y
constexpr WramField kAimPitchX = 0x00DA;       // byte: the aim point's pitch x
constexpr WramField kAimPitchY = 0x00DC;       // byte: the aim point's pitch y

// ---- Follower slots ($80:E4CF, $80:E520, $80:E548) -------------------------------------------
constexpr WramField kFollowerSlot1 = 0x1BF0;  // word: slot 1's look word (0 = free)
constexpr WramField kFollowerSlot2 = 0x1C20;  // word: slot 2's
constexpr WramField kFollowerSlot3 = 0x1C50;  // word: slot 3's

// ---- The squad-record word, the ball's ground travel, the ball at its carrier, the ball path
// prediction, the ball heading and the small entries after it ($80:E8AD-$80:EBC8) -------------
// The restart player $00A6, the pending-phase word $00A4 and the ball velocities $0423/$0427:
// recomp/kinematics/kinematics_wram.h;
// $0010 (borrowed as a scratch word): recomp/kernel/kernel_wram.h; $19DA (kEndPointColumn): above.
constexpr WramField kBallLiftMid = 0x0435;      // word: 8.8 vertical velocity
constexpr WramField kBallHeadingWord = 0x0452;  // word: the direction of the ball's motion
constexpr WramField kBallLiftAccel = 0x0459;    // byte: acceleration term of the height prediction
constexpr WramField kBallDecelX = 0x0479;       // byte: deceleration of the x ground prediction
constexpr WramField kBallDecelY = 0x047B;       // byte: deceleration of the y ground prediction
constexpr WramField kSideNumber = 0x00D2;       // word: 0 for a team-1 page, 1 for team 2

// ---- The restart point at the quadrant's corner, the interception test and the
// descriptor-page entries ($80:ECA3-$80:EF88, $80:F584, $80:F5F2) ------------------------------
// The restart quadrant $00BE is kPhaseBits, the pitch size kPitchLength/kPitchWidth and the
// page in $00C8 kCarrierPage (kinematics_wram.h); the random word $0078 is kIdleSum
// (recomp/kernel/kernel_wram.h).
constexpr WramField kReachLimit = 0x12D2;        // word: the reach limit of the last first evaluation
constexpr WramField kDescriptorRecord = 0x1458;  // byte: the record address the 8-bit entries share
constexpr WramField kAimByte11F9 = 0x11F9;       // byte: bit 7 tested by the 8-bit entry $80:EED3
// ---- Foul and card decision, direction finding ($80:F005-$80:F4F9) ----------------------
constexpr WramField kFoulCard = 0x12DE;          // word: card of the current foul: 0 none, 1 booking, 2 sending-off
constexpr WramField kFoulKeepFlag = 0x0077;      // word: bit 15 keeps bit 8 of $12F6 clear after no foul
constexpr WramField kBallAreaFlags = 0x04DE;     // word: +$3E of the object at $04A0: card and panel bits
constexpr WramField kTeam1Status = 0x0DD0;       // word: team 1's TeamRecord +$D0; bits 11-12 make a foul's restart kind 6
constexpr WramField kFouledPlayer = 0x00C6;      // word: page of the player fouled last
