// The ball against the pitch ($83:8A87-$83:8BAA), the play stop word's
// setter and the match-event countdown ($83:8EAE, $83:8F04) and the bounce
// sounds ($83:88BC, $83:88F9): the ball-page fields they reach X-indexed
// (X = $0400, D = 0), their limits, their sound commands and the operand
// words inside the game's code that are read through the bus each time
// (a stadium profile rewrites some of them).
#pragma once
#include <cstdint>

#include "port/wram/ball_states.h"  // kBallPage: X while the ball routines run

namespace ball_pitch {


// Ball-page fields reached as dp,X.
enum BallField : uint8_t {
  kFieldHeight = 0x10,  // height, integer word (0 on the ground, negative above)
  kFieldVelX = 0x24,    // x velocity, integer word
  kFieldPitchX = 0x2A,  // pitch x
  kFieldPitchY = 0x2C,  // pitch y
  kFieldFlags = 0x6E,   // bit 0: bounced since the last launch
};

// ---- Ball update against the pitch ($83:8ABF) --------------------------------------------
constexpr uint16_t kLineMargin = 0x0004;             // touch and goal lines: 4 units of grace
constexpr uint16_t kLineInside = 0x0005;             // pitch x or y below 5 is inside
constexpr uint16_t kLineNear = 0xFFFC;               // pitch x or y -4: the last inside value
constexpr uint16_t kThrowInState = 0x000F;           // the ball state tested on a throw-in
constexpr uint16_t kThrowInStop = 0x0002;            // the stop word of a throw-in
constexpr uint16_t kFrameTop = 0xFFC0;               // height -64: the posts' and the bar's top
constexpr uint16_t kBarBottom = 0xFFC8;              // height -56: the first height under the bar
constexpr uint16_t kNearPostReach = 0xFFF8;          // pitch x -8: the near post's lowest x
constexpr uint16_t kBarNearEnd = 0x0004;             // pitch x 0 ... 3 hits the near bar
constexpr uint16_t kBarFarReach = 0x0005;            // |x - length| below 5 hits the far bar
constexpr uint16_t kReboundSound = 0x002C;           // sound command 44
constexpr uint32_t kFarPostLimitOperand = 0x838B28;  // the far-post comparison's operand word

// ---- Match-event countdown ($83:8EAE) ---------------------------------------------------
constexpr uint16_t kEventCountdownFrames = 0x01E0;   // 480 frames (the 16-bit reading)
constexpr uint8_t kCountdownPointerA = 0x8D;         // ORA ($8D,X) of the 8-bit reading
constexpr uint8_t kCountdownPointerB = 0x85;         // ORA ($85,X) of the 8-bit reading
constexpr uint16_t kCountdownStoreY = 0x6B04;        // STY $6B04 of the 8-bit reading
constexpr uint32_t kFarZoneDepthOperand = 0x838EBA;  // the zone test's SBC operand (W1)

// ---- Bounce sounds ($83:88BC, $83:88F9) -------------------------------------------------
constexpr uint16_t kSlowRebound = 0xFFFF;     // integer word -1: no sound
constexpr uint16_t kViewAreaHigh = 0xFF00;    // any of these bits: outside the 256 x 256 area
constexpr uint16_t kSoundPitchYLow = 0xFFE0;  // pitch y -32: the lowest that sounds
constexpr uint16_t kSoundPitchYEnd = 0x01F0;  // pitch y 496: the first that is silent
constexpr uint16_t kSecondSoundSet = 0x0002;  // the match setting that picks 33/34
constexpr uint16_t kBounceFirst = 0x001F;     // sound 31: first bounce since the launch
constexpr uint16_t kBounceLater = 0x0020;     // sound 32: a later bounce
constexpr uint16_t kBounceFirst2 = 0x0021;    // sound 33
constexpr uint16_t kBounceLater2 = 0x0022;    // sound 34

}  // namespace ball_pitch

