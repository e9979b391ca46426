// Work-RAM names of the ball update core in bank $83: the ball's previous
// position and shadow, the ball handler index, the play stop words, the
// controller records and button configuration, and the pitch boundary words.
// Absolute cells that another subsystem already names are included from its
// header, never named twice.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

// Add this subsystem's own cells below, grouped by the routines that own them.

// ---- Colour cycle of the play frame's end ($83:80E0) ----------------------------------------------
constexpr WramField kColourCycleWait = 0x008C;   // word, signed: frames before the next change
constexpr WramField kColourCyclePhase = 0x008E;  // word: 0, 4, ... 20, byte offset of the phase pair

// ---- Per-play-frame ball root, ball handler dispatch and ball reset ($83:8737, $83:881D,
// $83:8A65, $83:8798-$83:881C, $83:86A1-$83:8725) --------------------------------------------
// The ball's position at the start of the play frame (`PrevBallPosition`), integer words first.
constexpr WramField kPrevBallX = 0x19E0;           // word: x integer
constexpr WramField kPrevBallXFrac = 0x19E2;       // word: x fraction
constexpr WramField kPrevBallY = 0x19E4;           // word: y integer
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
