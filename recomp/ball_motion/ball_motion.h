// The ball movement and sprite helpers of bank $83 (D = 0, DB = $81, the
// ball page in X = $0400): the ball page's offsets they reach as dp,X, their
// direct-page scratch and the tables they read.
#pragma once
#include <cstdint>

#include "port/wram/ball_states.h"  // kBallPage

namespace ball_motion {

// ---- Landing prediction, probe pitch test, direction vectors, zone trigger ---------------------
// Ball page fields, X-indexed (z:$nn,x).
constexpr uint8_t kPageXFrac = 0x06;       // x position, fraction word
constexpr uint8_t kPageX = 0x08;           // x position, integer word
constexpr uint8_t kPageYFrac = 0x0A;       // y position, fraction word
constexpr uint8_t kPageY = 0x0C;           // y position, integer word
constexpr uint8_t kPageHeightFrac = 0x0E;  // height, fraction word
constexpr uint8_t kPageHeight = 0x10;      // height, integer word (0 on the ground, negative above)
constexpr uint8_t kPageVelXFrac = 0x22;    // x ground velocity, fraction word
constexpr uint8_t kPageVelX = 0x24;        // x ground velocity, integer word
constexpr uint8_t kPageVelYFrac = 0x26;    // y ground velocity, fraction word
constexpr uint8_t kPageVelY = 0x28;        // y ground velocity, integer word
constexpr uint8_t kPageLiftFrac = 0x34;    // vertical velocity, fraction word
constexpr uint8_t kPageLift = 0x36;        // vertical velocity, integer word (positive moves down)
constexpr uint8_t kPageGravity = 0x58;     // vertical acceleration, added to the lift fraction
constexpr uint8_t kPageSlowX = 0x78;       // x slow-down amount per frame (1/65536 units)
constexpr uint8_t kPageSlowY = 0x7A;       // y slow-down amount per frame
constexpr uint8_t kPageLandFrames = 0x7C;  // frames until landing, as the search counted them

// ---- Ball sprite and height graphics, steering (motion-b) ---------------------------------------

}  // namespace ball_motion
