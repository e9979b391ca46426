// The ball's sprite and height graphics and its steering after a launch
// (bank $83, D = 0, DB = $81, the page in X): the page offsets they reach as
// dp,X, their direct-page scratch, the bank-$81 tables they read, the
// work-RAM words no other subsystem names, and the routines.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/ball_states.h"  // kBallPage
#include "port/wram/match_setup.h"  // kLineup, kLineupTeam2: the size look-up's bases
#include "runtime/core/cpu.h"

namespace ball_sprite {
// Page fields, X-indexed (z:$nn,x).
constexpr uint8_t kPageSprite = 0x04;      // sprite word: bit 6 from the octant
constexpr uint8_t kPageAnimCount = 0x16;   // animation countdown
constexpr uint8_t kPageAnimReload = 0x18;  // its reload value
constexpr uint8_t kPageAnimFrames = 0x1A;  // number of animation frames
constexpr uint8_t kPageAnimFrame = 0x1C;   // current animation frame
constexpr uint8_t kPageVelXFrac = 0x22;    // x ground velocity, fraction word
constexpr uint8_t kPageVelX = 0x24;        // x ground velocity, integer word
constexpr uint8_t kPageVelYFrac = 0x26;    // y ground velocity, fraction word
constexpr uint8_t kPageVelY = 0x28;        // y ground velocity, integer word
constexpr uint8_t kPageState = 0x30;       // ball state
constexpr uint8_t kPageLiftFrac = 0x34;    // vertical velocity, fraction word
constexpr uint8_t kPageLift = 0x36;        // vertical velocity, integer word
constexpr uint8_t kPageDirection = 0x52;   // direction, 64 steps per turn
constexpr uint8_t kPageToucher = 0x5C;     // page of the last toucher
constexpr uint8_t kPageSteerCount = 0x60;  // steering countdown (signed)
constexpr uint8_t kPageSteerSense = 0x62;  // recorded turn sense ($FFFF: none yet)
constexpr uint16_t kPageContactAbs = 0x0066;  // ground-contact count, as abs,X
constexpr uint16_t kPageSizeAbs = 0x0068;     // a player page's +$68, as abs,Y

// Direct-page scratch (D = 0).
constexpr uint8_t kDpQueueBank = 0x00;   // source bank of the queued transfer (word $009A)
constexpr uint8_t kDpFrameList = 0x02;   // frame-list pointer
constexpr uint8_t kDpVecX = 0x00;        // the push vector: x integer word
constexpr uint8_t kDpVecXFrac = 0x02;    // x fraction word
constexpr uint8_t kDpVecY = 0x04;        // y integer word
constexpr uint8_t kDpVecYFrac = 0x06;    // y fraction word
constexpr uint8_t kDpSense = 0x10;       // turn sense of the step (over the first pad's word)
constexpr uint8_t kDpTarget = 0x18;      // target direction of the step
constexpr uint8_t kDpToucher = 0x1A;     // page of the last toucher
constexpr uint8_t kDpPushBase = 0x1E;    // push base: the launch speed / 16

// Tables in bank $81 (DB).
constexpr uint16_t kRisingLists = 0x9C5F;    // frame lists of a rising ball, by octant
constexpr uint16_t kRisingStates = 0x9CCF;   // per state: non-zero uses the rising lists
constexpr uint16_t kHeightLists = 0x9D0F;    // frame lists by octant and height class
constexpr uint16_t kFrameOffsets = 0x9E5F;   // per animation frame: offset in a frame list
constexpr uint16_t kOctantBits = 0x9E67;     // sprite-word bits by octant
constexpr uint16_t kHeightGraphics = 0xA7A1; // height graphic by class
constexpr uint16_t kTargetDirs = 0x9C3F;     // target direction by direction buttons
constexpr uint16_t kSteerPeriods = 0xA721;   // steering period by state
constexpr uint16_t kPushTurns = 0xA6DD;      // push direction offset by turn sense
constexpr uint16_t kSteerPad = 0x0012;       // base of the steering pad word (+ $19BA)
constexpr uint16_t kSizeRow = 0x0001;        // the push-size row base (+ 10 x v)
}  // namespace ball_sprite

// ---- Work RAM of the steering ------------------------------------------------------------------
constexpr WramField kSteerDelay = 0x0080;      // word: per-frame entries until the steering runs

// ---- Sprite and height graphics ($83:9C47-$83:9D6B) -------------------------------------------
uint32_t bank_03_9C47_M0X0(CpuState *cpu);  // animation restart for the height step
uint32_t CODE_839C66_M0X0(CpuState *cpu);   // front-end set-up
uint32_t CODE_839C66_M1X1(CpuState *cpu);
uint32_t CODE_839C7D_M1X1(CpuState *cpu);   // animation step, long call
uint32_t bank_03_9C85_M0X0(CpuState *cpu);  // animation restart
uint32_t bank_03_9C8F_M0X0(CpuState *cpu);  // per-frame step while the page moves
uint32_t bank_03_9C8F_M1X1(CpuState *cpu);
uint32_t bank_03_9C9D_M0X0(CpuState *cpu);  // animation step
uint32_t bank_03_9C9D_M1X1(CpuState *cpu);
uint32_t bank_03_9CAF_M0X0(CpuState *cpu);  // graphic update
uint32_t bank_03_9CE7_M0X0(CpuState *cpu);  // frame list with the rising test
uint32_t bank_03_9D05_M0X0(CpuState *cpu);  // frame list by height
uint32_t CODE_839D1F_M0X0(CpuState *cpu);   // graphic update of the ball, long call
uint32_t CODE_839D1F_M1X1(CpuState *cpu);
uint32_t CODE_839D26_M0X0(CpuState *cpu);   // height-graphic update
uint32_t CODE_839D26_M1X1(CpuState *cpu);
uint32_t bank_03_9D57_M0X0(CpuState *cpu);  // animation step while the player in $00A6 moves

// ---- Steering after a launch ($83:9EC4-$83:9FE8) ----------------------------------------------
uint32_t bank_03_9EC4_M0X0(CpuState *cpu);  // launch follow-up
uint32_t bank_03_9EC4_M1X1(CpuState *cpu);
uint32_t bank_03_9ED7_M0X0(CpuState *cpu);  // per-frame entry
uint32_t bank_03_9ED7_M1X1(CpuState *cpu);
uint32_t bank_03_9F53_M0X0(CpuState *cpu);  // steering countdown reload
uint32_t bank_03_9F53_M1X1(CpuState *cpu);
uint32_t bank_03_9F61_M0X0(CpuState *cpu);  // turn sense
uint32_t bank_03_9F84_M0X0(CpuState *cpu);  // sideways push
uint32_t bank_03_9FD9_M0X0(CpuState *cpu);  // push-size look-up
