// The restart point at the quadrant's corner, the ball interception test and
// the descriptor-page entries: object-page offsets, cartridge tables and the
// routines (called by address elsewhere; declared for the tests).
#pragma once
#include <cstdint>

#include "port/wram/services.h"  // kFirstPlayerPage
#include "port/wram/object_aiming.h"                        // kBallWholeHeight ($0410)
#include "recomp/ball_states/ball_states_wram.h"            // kBallFrameCount ($046C)
#include "recomp/ball_update/ball_update_wram.h"            // kBallStateWord ($0430)
#include "recomp/player_behaviour/player_behaviour_wram.h"  // kBallArrivalCount ($047C)
#include "runtime/core/cpu.h"

namespace aim_contact {
// Fields of the page at D.
constexpr uint8_t kCornerX = 0x40;        // the quadrant's corner x; the required speed of the test
constexpr uint8_t kCornerY = 0x42;        // the corner y; the random bit of the test (0 or 2)
constexpr uint8_t kWork44 = 0x44;         // byte written by $80:EDCA
constexpr uint8_t kWork46 = 0x46;         // byte written by $80:EDCA
constexpr uint8_t kPageByte5B = 0x5B;     // byte ORed in by the 8-bit entries $80:ECA3 and $80:ED12
constexpr uint8_t kStatusByte60 = 0x60;   // byte read by the 8-bit entry $80:EED3
constexpr uint8_t kReachFlags = 0x6C;     // bit 7: limit computed, bit 4: can intercept
constexpr uint8_t kBallDistance = 0x7C;   // distance to the ball's next position
constexpr uint8_t kBallDirection = 0x7E;  // direction 0..63 to the ball
constexpr uint8_t kTeamPage = 0x9A;       // `team`
constexpr uint8_t kDescriptorByteF = 0x0F;  // byte of the descriptor page read by $80:F5F2
constexpr uint16_t kWindowCell18 = 0x0018;  // byte cleared by $80:F5F2 (a word of the window effects)
constexpr uint16_t kLimitComputed = 0x0080;
constexpr uint16_t kCanIntercept = 0x0010;
// Ball-page words are named by their owners (included above).
constexpr uint16_t kTeamSpeedLevel = 0x00E2;  // word at the team page + $E2
// Cartridge tables in the data bank.
constexpr uint16_t kQuadrantOffsets = 0x9A62;  // word pairs by 4 x quadrant
constexpr uint16_t kOffsetBytesX = 0x9A71;     // bytes read by the 8-bit entry $80:ECCC
constexpr uint16_t kOffsetBytesY = 0x9A72;
constexpr uint16_t kBallStateFlags = 0xDB1E;   // words: bit 7 interception, bit 6 only high
constexpr uint16_t kAngleClasses = 0x9702;     // words by relative direction, bits 1-4 used
constexpr uint16_t kReachLimits = 0x94CB;      // words by angle class
constexpr uint16_t kSpeedLimits = 0x94EB;      // word pairs by speed level
}  // namespace aim_contact

uint32_t CODE_80ECA3_M0X0(CpuState *cpu);
uint32_t CODE_80ECA3_M1X1(CpuState *cpu);
uint32_t CODE_80ECB4_M0X0(CpuState *cpu);
uint32_t CODE_80ECB4_M1X1(CpuState *cpu);
uint32_t CODE_80ECCC_M1X1(CpuState *cpu);
uint32_t CODE_80ECF6_M0X0(CpuState *cpu);
uint32_t CODE_80ECF6_M1X1(CpuState *cpu);
uint32_t CODE_80ED12_M1X1(CpuState *cpu);
uint32_t CODE_80ED25_M1X1(CpuState *cpu);
uint32_t CODE_80ED4B_M1X1(CpuState *cpu);
uint32_t CODE_80ED62_M1X1(CpuState *cpu);
uint32_t CODE_80ED88_M1X1(CpuState *cpu);
uint32_t CODE_80EDC4_M1X1(CpuState *cpu);
uint32_t CODE_80EDCA_M1X1(CpuState *cpu);
uint32_t CODE_80EDF8_M0X0(CpuState *cpu);
uint32_t CODE_80EDF8_M1X1(CpuState *cpu);
uint32_t CODE_80EE80_M1X1(CpuState *cpu);
uint32_t CODE_80EE97_M1X1(CpuState *cpu);
uint32_t CODE_80EED3_M1X1(CpuState *cpu);
uint32_t CODE_80EF83_M1X1(CpuState *cpu);
uint32_t CODE_80F584_M1X1(CpuState *cpu);
uint32_t CODE_80F5F2_M1X1(CpuState *cpu);
