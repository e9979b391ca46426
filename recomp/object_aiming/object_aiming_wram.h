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
#include "recomp/kinematics/kinematics_wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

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
