// Work-RAM names of the ball update core in bank $83: the ball's previous
// position and shadow, the ball handler index, the play stop words, the
// controller records and button configuration, and the pitch boundary words.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/ball_update.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Colour cycle of the play frame's end ($83:80E0) ----------------------------------------------
constexpr WramField kColourCycleWait = 0x008C;   // word, signed: frames before the next change
constexpr WramField kColourCyclePhase = 0x008E;  // word: 0, 4, ... 20, byte offset of the phase pair

// ---- Pitch boundary words, set at each kick-off ($83:86BF) --------------------------------------
// The goal's y limits $1C80-$1C86 (kGoalFrameYLow ... kGoalFrameYHigh): port/wram/ball_update.h.
constexpr WramField kPitchMidY = 0x1C88;       // word: half the pitch width
constexpr WramField kBackNetOuterX = 0x1C8A;   // word: the far goal's outer back-net line in x
constexpr WramField kBackNetInnerX = 0x1C8C;   // word: the far goal's inner back-net line in x

// ---- Ball update against the pitch, the play stop word's setter, the match-event
// countdown and the bounce sounds ($83:8A87-$83:8BBA, $83:8EAE, $83:8F04, $83:88BC,
// $83:88F9). The pitch size, the ball's pitch coordinates and the pending phase:
// recomp/kinematics/kinematics_wram.h; the ball's position words and the ball-owner
// byte: recomp/object_aiming/object_aiming_wram.h; the stop word and the restart kind:
// recomp/modes/modes_wram.h; the match setting: recomp/script/script_wram.h; the goal
// frame's boundary words: above.
constexpr WramField kBallStateWord = 0x0430;      // word: the ball state (index of the handler tables)
// ---- Per-play-frame ball root, ball handler dispatch and ball reset ($83:8737, $83:881D,
// $83:8A65, $83:8798-$83:881C, $83:86A1-$83:8725) --------------------------------------------
// The ball's position at the start of the play frame (`PrevBallPosition`), integer words first.
constexpr WramField kPrevBallXFrac = 0x19E2;       // word: x fraction
constexpr WramField kPrevBallYFrac = 0x19E6;       // word: y fraction
constexpr WramField kPrevBallHeight = 0x19E8;      // word: height integer
constexpr WramField kPrevBallHeightFrac = 0x19EA;  // word: height fraction
// `BallShadow`, the display-object record that draws the ball's shadow.
constexpr WramField kBallShadowDisplay = 0x1BC0;  // word: display word ($5590)
constexpr WramField kBallShadowWord2 = 0x1BC2;    // word: second display word (0)
constexpr WramField kBallShadowSprite = 0x1BC4;   // word: sprite word, $A000 every play frame
constexpr WramField kBallHeightGraphic = 0x1BDA;  // word: the height graphic last sent ($FFFF: none)
constexpr WramField kNetAnimationCount = 0x16BA;  // word: the net animation's count
constexpr WramField kMoveStepLatch = 0x007E;      // word: 0 lets the movement step record its count
// The pitch-bounds pass and the goal-mouth and back-net steps ($83:8BAB-$83:8DDB) use the
// previous-position and net-animation names above.

// ---- End-line exit step ($83:8DDC-$83:8EE8). The ball's pitch y, the pitch
// length, the match type, the stop word and the restart kind: the headers of
// kinematics, modes; the goal frame and half the width: above.
constexpr WramField kLaunchPointX = 0x19EC;     // word: ball pitch x when it was last given a velocity
constexpr WramField kLaunchPointY = 0x19EE;     // word: ball pitch y at that moment
constexpr WramField kRestartSide = 0x19F0;      // word: 1 when the exit end and the toucher's side differ
constexpr WramField kEventCountdown = 0x048C;   // word: frames left of the match-event countdown

// ---- Controller records and the controlled-player switch ($83:8000-$83:80D8,
// $83:8382-$83:8413, $83:85F0-$83:86A0). The first record: kLinkRecords
// (recomp/match_setup/match_setup_wram.h); the set index and the button sets:
// recomp/script/script_wram.h; the record served, the restart player and the
// hold word: recomp/kinematics/kinematics_wram.h; the match state:
// recomp/modes/modes_wram.h.
constexpr WramField kTeam1SideWord = 0x0DE0;  // word: team 1's record +$E0; bit 15 marks its pads
constexpr WramField kTeam2SideWord = 0x0EE0;  // word: team 2's record +$E0
