// Work-RAM names of the match object driver (bank $84): the driver's change
// counters and slot-pass words, the ball directions it leaves in both team
// records, and the reserved sprite entries and active words of the
// player-change objects $06A0/$07A0. Cells another subsystem already names
// are used from its header: the sprite-upload budget
// (recomp/front_end_mode_screens/front_end_mode_screens_wram.h), the slot
// address $0088, the restart player and the pending phase, the carrier page
// and the ball-owner word (recomp/kinematics/kinematics_wram.h), the
// countdowns $00E2, $00B2, $19CC, the restart countdown, the rotating-pair
// cursor and $19C0/$19C2/$19D8 (recomp/kickoff/kickoff_wram.h), the frame
// counter, the match type and the play words $00C0/$00C2
// (recomp/modes/modes_wram.h), the restart set-up page and spot and the
// ball's position (recomp/object_aiming/object_aiming_wram.h).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/match_objects.h"

// ---- The driver's own words -----------------------------------------------------------------
constexpr WramField kSlotPadOffset = 0x008A;     // word: pad offset of the next pad-driven slot (0, 2, 4 ...)
constexpr WramField kDriverHoldDE = 0x00DE;      // word: non-zero keeps every slot from the per-object step
constexpr WramField kSideChangeFrames = 0x19C4;  // word: frames since $00C8 last held a player of the other side
constexpr WramField kSideChangePage = 0x19C6;    // word: the page taken from $00C8 at that change
constexpr WramField kTeam1BallDirection = 0x0DD6;  // word: 6-bit direction, team 1's pair player to the ball
constexpr WramField kTeam2BallDirection = 0x0ED6;  // word: 6-bit direction, team 2's pair player to the ball
constexpr WramField kBallHeightFrac = 0x040E;      // word: the ball's height, fraction

// ---- The companion sprite record of object $04A0 (kCompanionRecord, port/wram/match_objects.h) --
constexpr WramField kCompanionAttr = 0x08D2;    // word: its attribute word
constexpr WramField kCompanionSprite = 0x08D4;  // word: its sprite word
