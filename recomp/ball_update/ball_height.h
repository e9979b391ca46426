// The end-line exit step with its companions, and the ball's height step
// with the contact damping of its vertical velocity (bank $83, D = 0; the
// height step runs with X = $0400). One declaration per native variant, and
// the ball-page offsets and the operand words inside the game's code that
// the end-line exit step reads through the bus each time.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"
#include "recomp/match_objects/match_objects_wram.h"  // kBallHeightFrac

namespace ball_height {
// Ball page fields, X-indexed (z:$nn,x; INC a:$0066,x) with X = $0400.
constexpr uint8_t kPageHeightFrac = 0x0E;  // height, fraction word
constexpr uint8_t kPageHeight = 0x10;      // height, integer word: 0 on the ground, negative above
constexpr uint8_t kPageState = 0x30;       // ball state
constexpr uint8_t kPageLiftFrac = 0x34;    // vertical velocity, fraction word
constexpr uint8_t kPageLift = 0x36;        // vertical velocity, integer word (positive moves down)
constexpr uint16_t kPageContacts = 0x0066; // ground contacts since the last launch (abs,X)
constexpr uint8_t kPageFlags = 0x6E;       // bit 0: bounced since the last launch
// The same page's words reached by absolute address: kBallHeightFrac ($040E).
// Per-state word tables of the data bank ($81 in play).
constexpr uint16_t kFirstBounceSprite = 0x9CCF;  // non-zero: the first bounce runs the sprite step
constexpr uint16_t kFirstContactKeep = 0xA873;   // non-zero: a first contact keeps 7/8
// Direct-page scratch of the zone test and the 7/8 damping (D = 0).
constexpr uint8_t kDpHigh = 0x00;
constexpr uint8_t kDpLow = 0x02;
// The zone test's operand words in the game's code (cartridge data).
constexpr uint32_t kZoneFarDepthAt = 0x838EBA;   // W1
constexpr uint32_t kZoneNearDepthAt = 0x838ECD;  // W2
constexpr uint32_t kZoneYLowAt = 0x838ED7;       // W3
constexpr uint32_t kZoneYHighAt = 0x838EDC;      // W4
}  // namespace ball_height

uint32_t bank_03_8DDC_M0X0(CpuState *cpu);  // end-line exit step
uint32_t bank_03_8E67_M0X0(CpuState *cpu);  // sound $41 unless a special match type
uint32_t bank_03_8E81_M0X0(CpuState *cpu);  // the restart call's commentary
uint32_t bank_03_8EA0_M0X0(CpuState *cpu);  // |pitch y - half the width|
uint32_t bank_03_8EB5_M0X0(CpuState *cpu);  // launch point inside an end zone
uint32_t bank_03_8EE4_M0X0(CpuState *cpu);  // the stadium's sound
uint32_t bank_03_882A_M0X0(CpuState *cpu);  // height step and ground contact
uint32_t bank_03_882A_M1X1(CpuState *cpu);
uint32_t bank_03_8941_M0X0(CpuState *cpu);  // contact damping of the vertical velocity
uint32_t bank_03_8941_M1X1(CpuState *cpu);
