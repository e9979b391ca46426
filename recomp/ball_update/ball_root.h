// Shared names of the ball root, the ball handler dispatch and the ball
// reset: the ball-page fields they reach as $nn,X (X = $0400, D = 0) and
// the other cells they read from their owners' headers.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

#include "port/wram/ball_states.h"  // kBallPage, in X
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/ball_motion/ball_motion_wram.h"  // kCrossHoldOff ($0484)
#include "recomp/ball_states/ball_states_wram.h"  // kBallFrameCount ($046C)
#include "recomp/modes/modes_wram.h"            // kStoppageWord ($00BA), kBallToucherWord ($045C)
#include "recomp/team_panels/team_panels_wram.h"  // kMatchCounterA ($00EE), the play-frame countdown

namespace ball_root {

// Ball-page fields, X-relative.
enum : uint8_t {
  kDisplay = 0x00,
  kDisplay2 = 0x02,
  kSprite = 0x04,
  kXFrac = 0x06,
  kX = 0x08,
  kYFrac = 0x0A,
  kY = 0x0C,
  kHeightFrac = 0x0E,
  kHeight = 0x10,
  kState = 0x30,         // `BallState`
  kHandlerIndex = 0x50,  // `BallHandlerIndex`: 0 start handler, 1 running handler
  kDirection = 0x52,
  kGravity = 0x58,
  kRollFlag = 0x5A,      // the restart hold's roll flag
  kBounceFlags = 0x6E,
};
// The same fields read as absolute words ($0400 + field, or $00nn,X).
constexpr uint16_t kBallSpriteWord = 0x0404;
constexpr uint16_t kBallHandlerIndex = 0x0450;
constexpr uint16_t kBallGravity = 0x0458;
constexpr uint16_t kStateAbs = 0x0030;     // $0030,X
constexpr uint16_t kRollFlagAbs = 0x005A;  // $005A,X
constexpr uint16_t kStatusAbs = 0x0060;    // $0060,Y: a player page's status word

constexpr uint32_t kHandlerTable = 0x8387AB;  // the handlers by index, bank $83
constexpr uint8_t kScratch = 0x00;            // direct-page word the dispatch jumps through

}  // namespace ball_root

// The routines of the ball root, the handler dispatch and the ball reset.
uint32_t CODE_838737_M0X0(CpuState *cpu);
uint32_t CODE_838737_M1X1(CpuState *cpu);
uint32_t bank_03_881D_M0X0(CpuState *cpu);
uint32_t bank_03_8A65_M0X0(CpuState *cpu);
uint32_t CODE_838798_M0X0(CpuState *cpu);
uint32_t CODE_838798_M1X1(CpuState *cpu);
uint32_t bank_03_87AF_M0X0(CpuState *cpu);
uint32_t bank_03_87AF_M1X1(CpuState *cpu);
uint32_t CODE_8387C8_M0X0(CpuState *cpu);
uint32_t CODE_8387C8_M1X1(CpuState *cpu);
uint32_t bank_03_87D0_M0X0(CpuState *cpu);
uint32_t bank_03_87D0_M1X1(CpuState *cpu);
uint32_t bank_3D_A804_M1X1(CpuState *cpu);
uint32_t CODE_8386A1_M0X0(CpuState *cpu);
uint32_t CODE_8386A1_M1X1(CpuState *cpu);
uint32_t CODE_8386A5_M0X0(CpuState *cpu);
uint32_t CODE_8386A5_M1X1(CpuState *cpu);
uint32_t CODE_8386F4_M0X0(CpuState *cpu);
uint32_t CODE_8386F4_M1X1(CpuState *cpu);
