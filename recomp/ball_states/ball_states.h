// The ball-state machine of bank $83 (D = 0, DB = $81, the ball page in
// X = $0400): the ball page's offsets its per-frame routines reach as dp,X,
// their direct-page scratch, the addresses of the tables and routines they
// name, and the routines other code and the tests call by name.
#pragma once
#include <cstdint>

#include "port/wram/ball_states.h"  // kBallPage

namespace ball_states {
// Ball page fields, X-indexed (z:$nn,x) with X = $0400.
constexpr uint8_t kPageHeightFrac = 0x0E;  // height, fraction word
constexpr uint8_t kPageHeight = 0x10;      // height, integer word: 0 on the ground, negative above
constexpr uint8_t kPageAnimPeriod = 0x18;  // frame period of the sprite animation
constexpr uint8_t kPageVelXFrac = 0x22;    // x velocity, fraction word
constexpr uint8_t kPageVelX = 0x24;        // x velocity, integer word (signed)
constexpr uint8_t kPageVelYFrac = 0x26;    // y velocity, fraction word
constexpr uint8_t kPageVelY = 0x28;        // y velocity, integer word (signed)
constexpr uint8_t kPageState = 0x30;       // ball state
constexpr uint8_t kPageLiftFrac = 0x34;    // vertical velocity, fraction word
constexpr uint8_t kPageLift = 0x36;        // vertical velocity, integer word (positive moves down)
constexpr uint8_t kPageCountdown = 0x54;   // countdown of the rolling and hang-frame states
constexpr uint8_t kPageGravity = 0x58;     // vertical acceleration (unsigned fraction)
constexpr uint16_t kPageCountdownAbs = 0x0054;  // the same word as abs,X
constexpr uint16_t kPageVelYFracAbs = 0x0026;   // the same word as abs,X
constexpr uint16_t kPageStateAbs = 0x0030;      // the same word as abs,X
constexpr uint16_t kHangState = 0x000E;    // the state the stand-alone height step leaves alone
// Direct-page scratch (D = 0).
constexpr uint8_t kDpHandler = 0x00;   // the dispatched handler's address
constexpr uint8_t kDpHigh = 0x00;      // integer word of the value in work
constexpr uint8_t kDpLow = 0x02;       // fraction word of the value in work
constexpr uint8_t kDpReload = 0x04;    // the countdown reload of the x-speed test
constexpr uint8_t kDpSmall = 0x06;     // count of small components of the decay
constexpr uint8_t kDpHalfHigh = 0x08;  // the decay's half, integer word
constexpr uint8_t kDpHalfLow = 0x0A;   // the decay's half, fraction word
// Tables: the per-frame handlers of the states (bank $83, long) and the
// pace table of the ground-roll state (data bank).
constexpr uint32_t kFrameHandlerTable = 0x8390F9;
constexpr uint16_t kPaceTable = 0xA6D7;
}  // namespace ball_states

#include "runtime/core/cpu.h"

// ---- Per-frame side: dispatcher, handlers and shared steps ($83:90E6-$83:94A3) ----------------
uint32_t CODE_8390E6_M0X0(CpuState *cpu);   // ball-state dispatcher
uint32_t bank_03_9145_M0X0(CpuState *cpu);  // kicked ball with commentary requests
uint32_t CODE_839168_M0X0(CpuState *cpu);   // landing clear of the kick marks
uint32_t CODE_839199_M0X0(CpuState *cpu);   // cross and zone clear
uint32_t CODE_8391EC_M0X0(CpuState *cpu);   // zone clear
uint32_t bank_03_91F6_M0X0(CpuState *cpu);  // bounce, then roll (reload 5)
uint32_t bank_03_928D_M0X0(CpuState *cpu);  // bounce, then roll (reload 10)
uint32_t bank_03_9216_M0X0(CpuState *cpu);  // hang frames, kicked ball
uint32_t bank_03_9224_M0X0(CpuState *cpu);  // hang frames
uint32_t bank_03_922F_M0X0(CpuState *cpu);  // rolling, pace by the x speed
uint32_t bank_03_9240_M0X0(CpuState *cpu);  // rolling, pace by the match option
uint32_t bank_03_92E7_M0X0(CpuState *cpu);  // countdown reload from the x speed
uint32_t bank_03_933B_M0X0(CpuState *cpu);  // ground velocity decay
uint32_t bank_03_935C_M0X0(CpuState *cpu);  // decay of one component
uint32_t bank_03_941F_M0X0(CpuState *cpu);  // vertical acceleration step
uint32_t bank_03_942E_M0X0(CpuState *cpu);  // acceleration add
uint32_t bank_03_943D_M0X0(CpuState *cpu);  // stand-alone height step
uint32_t bank_03_93F2_M0X0(CpuState *cpu);  // y-velocity halving

// ---- Velocity setters ($83:9003-$83:90E0) ---------------------------------------------------
uint32_t bank_03_9003_M0X0(CpuState *cpu);
uint32_t bank_03_9011_M0X0(CpuState *cpu);
uint32_t bank_03_9011_M1X1(CpuState *cpu);
uint32_t bank_03_9019_M0X0(CpuState *cpu);
uint32_t bank_03_9019_M1X1(CpuState *cpu);
uint32_t bank_03_9045_M0X0(CpuState *cpu);
uint32_t bank_03_9045_M1X1(CpuState *cpu);
uint32_t bank_03_9059_M0X0(CpuState *cpu);
uint32_t bank_03_9073_M0X0(CpuState *cpu);
uint32_t bank_03_909E_M0X0(CpuState *cpu);
uint32_t bank_03_90B3_M0X0(CpuState *cpu);
uint32_t bank_03_90CB_M0X0(CpuState *cpu);

// ---- Ball-state update ($83:94A4) and its 8-bit readings -------------------------------------
uint32_t CODE_8394A4_M0X0(CpuState *cpu);
uint32_t CODE_8394A4_M1X1(CpuState *cpu);
uint32_t bank_03_9500_M1X1(CpuState *cpu);
uint32_t bank_03_FF29_M1X1(CpuState *cpu);

// ---- Entry dispatcher ($83:956E) and the plain entry handlers --------------------------------
uint32_t CODE_83956E_M0X0(CpuState *cpu);
uint32_t CODE_83956E_M1X1(CpuState *cpu);
uint32_t CODE_8395BB_M0X0(CpuState *cpu);
uint32_t CODE_8395BB_M1X1(CpuState *cpu);
uint32_t CODE_8395C0_M0X0(CpuState *cpu);
uint32_t CODE_8395C0_M1X1(CpuState *cpu);
uint32_t bank_03_9823_M0X0(CpuState *cpu);
uint32_t bank_03_9823_M1X1(CpuState *cpu);
uint32_t bank_03_9871_M0X0(CpuState *cpu);
uint32_t bank_03_9871_M1X1(CpuState *cpu);
uint32_t bank_03_98B1_M0X0(CpuState *cpu);
uint32_t bank_03_98B1_M1X1(CpuState *cpu);
uint32_t bank_03_98C3_M0X0(CpuState *cpu);
uint32_t bank_03_98C3_M1X1(CpuState *cpu);

// ---- Launch set-up ($83:9604) ----------------------------------------------------------------
uint32_t CODE_839604_M0X0(CpuState *cpu);
uint32_t CODE_839604_M1X1(CpuState *cpu);
uint32_t bank_03_960B_M0X0(CpuState *cpu);
uint32_t bank_03_960B_M1X1(CpuState *cpu);
uint32_t bank_03_961E_M0X0(CpuState *cpu);
uint32_t bank_03_961E_M1X1(CpuState *cpu);

// ---- Vertical and countdown launch entry handlers ($83:95D0-$83:9721) ------------------------
uint32_t bank_03_95D0_M0X0(CpuState *cpu);  // row lift, launch set-up
uint32_t bank_03_95D0_M1X1(CpuState *cpu);
uint32_t bank_03_95E7_M0X0(CpuState *cpu);  // row lift, follow-up, launch set-up, pitch test
uint32_t bank_03_95E7_M1X1(CpuState *cpu);
uint32_t bank_03_964E_M0X0(CpuState *cpu);  // row lift, 16 frames without gravity
uint32_t bank_03_964E_M1X1(CpuState *cpu);
uint32_t bank_03_9666_M0X0(CpuState *cpu);  // a drop at 1.0, gravity $1800
uint32_t bank_03_9666_M1X1(CpuState *cpu);
uint32_t bank_03_9676_M0X0(CpuState *cpu);  // countdown launch, no follow-up
uint32_t bank_03_9676_M1X1(CpuState *cpu);
uint32_t CODE_839686_M0X0(CpuState *cpu);   // gravity and countdown
uint32_t CODE_839686_M1X1(CpuState *cpu);
uint32_t bank_03_9694_M0X0(CpuState *cpu);  // countdown launch by the row alone
uint32_t bank_03_9694_M1X1(CpuState *cpu);
uint32_t bank_03_96AF_M0X0(CpuState *cpu);  // countdown launch, own level addends
uint32_t bank_03_96AF_M1X1(CpuState *cpu);
uint32_t bank_03_96D8_M0X0(CpuState *cpu);  // the launch level
uint32_t bank_03_96D8_M1X1(CpuState *cpu);
uint32_t bank_03_96E7_M0X0(CpuState *cpu);  // countdown launch, shared gravity
uint32_t bank_03_96E7_M1X1(CpuState *cpu);
uint32_t bank_03_9702_M0X0(CpuState *cpu);  // row velocity for $83:96E7
uint32_t bank_03_9702_M1X1(CpuState *cpu);
uint32_t bank_03_9712_M0X0(CpuState *cpu);  // row velocity for $83:9676
uint32_t bank_03_9712_M1X1(CpuState *cpu);

// ---- Ground-roll, fixed-lift and table-driven entry handlers ($83:9640, $83:9722-$83:98ED) ------
uint32_t bank_03_9640_M0X0(CpuState *cpu);  // row index
uint32_t bank_03_9640_M1X1(CpuState *cpu);
uint32_t bank_03_9722_M0X0(CpuState *cpu);  // ground roll
uint32_t bank_03_9722_M1X1(CpuState *cpu);
uint32_t bank_03_9755_M0X0(CpuState *cpu);  // fixed lift
uint32_t bank_03_9755_M1X1(CpuState *cpu);
uint32_t bank_03_977B_M0X0(CpuState *cpu);  // settle or lift
uint32_t bank_03_977B_M1X1(CpuState *cpu);
uint32_t bank_03_9765_M0X0(CpuState *cpu);  // table handlers
uint32_t bank_03_9765_M1X1(CpuState *cpu);
uint32_t bank_03_97C6_M0X0(CpuState *cpu);
uint32_t bank_03_97C6_M1X1(CpuState *cpu);
uint32_t bank_03_97DB_M0X0(CpuState *cpu);
uint32_t bank_03_97DB_M1X1(CpuState *cpu);
uint32_t bank_03_97F0_M0X0(CpuState *cpu);
uint32_t bank_03_97F0_M1X1(CpuState *cpu);
uint32_t bank_03_9808_M0X0(CpuState *cpu);
uint32_t bank_03_9808_M1X1(CpuState *cpu);
uint32_t bank_03_9826_M0X0(CpuState *cpu);
uint32_t bank_03_9826_M1X1(CpuState *cpu);
uint32_t bank_03_983C_M0X0(CpuState *cpu);
uint32_t bank_03_983C_M1X1(CpuState *cpu);
uint32_t bank_03_9858_M0X0(CpuState *cpu);
uint32_t bank_03_9858_M1X1(CpuState *cpu);
uint32_t bank_03_9886_M0X0(CpuState *cpu);
uint32_t bank_03_9886_M1X1(CpuState *cpu);
uint32_t bank_03_989B_M0X0(CpuState *cpu);
uint32_t bank_03_989B_M1X1(CpuState *cpu);
uint32_t bank_03_98D5_M0X0(CpuState *cpu);
uint32_t bank_03_98D5_M1X1(CpuState *cpu);
