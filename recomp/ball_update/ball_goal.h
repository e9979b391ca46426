// The ball behind and at the goal lines: the pitch-bounds pass and its
// rebound helpers, the back-net step, the goal-line test, the goal-mouth
// step and their position helpers (bank $83, X = $0400, D = 0). One
// declaration per native variant, and the tails that two routines share:
// the end-line exit tail $83:8BB7, the bar bounce $83:8D23 and the
// goal-mouth step's code from $83:8D8C, which the pass's goal-mouth entry
// runs as well.
#pragma once
#include <cstdint>

#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"            // kShadowRegisters (INIDISP)
#include "recomp/modes/modes_wram.h"              // kStoppageWord, kMatchType
#include "recomp/object_aiming/object_aiming_wram.h"  // kMoveProbePage
#include "recomp/team_panels/team_panels_wram.h"  // kMatchCounterA ($00EE)
#include "runtime/core/cpu.h"

namespace ball_goal {
// Ball page fields, read X-indexed with X = $0400 (z:$nn,x or a:$00nn,x).
constexpr uint8_t kX = 0x08;           // x position, integer word
constexpr uint8_t kY = 0x0C;           // y position, integer word
constexpr uint8_t kHeightFrac = 0x0E;  // height, fraction word
constexpr uint8_t kHeight = 0x10;      // height, integer word: 0 on the ground, negative above
constexpr uint8_t kVelXFrac = 0x22;
constexpr uint8_t kVelX = 0x24;
constexpr uint8_t kVelYFrac = 0x26;
constexpr uint8_t kVelY = 0x28;
constexpr uint8_t kPitchX = 0x2A;
constexpr uint8_t kPitchY = 0x2C;
constexpr uint8_t kState = 0x30;      // ball state
constexpr uint8_t kLiftFrac = 0x34;   // vertical velocity, fraction word
constexpr uint8_t kLift = 0x36;       // vertical velocity, integer word (positive moves down)
constexpr uint8_t kDirection = 0x52;  // 64 steps in bits 0-5
// Direct page (D = 0).
constexpr uint8_t kDpScratch = 0x00;       // the new ball state handed to $83:94A4
constexpr uint8_t kDpBackNetLatch = 0x82;  // the net sound: 0 until the first back-net stop
constexpr uint8_t kDpViewOriginX = 0x98;
// The camera scroll x of the scene streamer, and the operand word of the
// pass's comparison with it (cartridge code a stadium profile may rewrite).
constexpr uint32_t kCameraScrollX = 0x7FFF98;
constexpr uint32_t kNetScrollLimitAt = 0x838C12;
constexpr uint16_t kNearBackNetOuter = 0xFFC0;  // pitch x -64
constexpr uint16_t kNearBackNetLine = 0xFFD0;   // pitch x -48
constexpr uint16_t kBarTop = 0xFFC0;            // height -64
constexpr uint16_t kBarBottom = 0xFFC8;         // height -56: under the bar from here
}  // namespace ball_goal

uint32_t bank_03_8BAB_M0X0(CpuState *cpu);
uint32_t bank_03_8C3B_M0X0(CpuState *cpu);
uint32_t bank_03_8C51_M0X0(CpuState *cpu);
uint32_t bank_03_8C7C_M0X0(CpuState *cpu);
uint32_t bank_03_8C7C_M1X1(CpuState *cpu);
uint32_t bank_03_8D08_M0X0(CpuState *cpu);
uint32_t bank_03_8D18_M0X0(CpuState *cpu);
uint32_t bank_03_8D18_M1X1(CpuState *cpu);
uint32_t bank_03_8D61_M0X0(CpuState *cpu);
uint32_t bank_03_8D61_M1X1(CpuState *cpu);
uint32_t bank_03_8D82_M0X0(CpuState *cpu);
uint32_t bank_03_8D82_M1X1(CpuState *cpu);

// $83:8BB7: JSR $8DDC (the end-line exit step); RTS. Reached by branches
// and jumps from the ball update, the pass and the goal-mouth step.
#define BALL_END_LINE_TAIL()                    \
  do {                                          \
    RK_BLOCK(0x038BB7, 6);                      \
    RK_JSR_RET(0x8BB7, kCallee_838DDC, 6);      \
    RK_RTS(0x8BBA);                             \
  } while (0)

// $83:8D23: the bar bounce, jumped to from the pass ($83:8C38) and the
// goal-mouth step ($83:8D9D): a fast fall halved, the height of the frame's
// start (or just below or above the bar when it was already there) and the
// vertical velocity reversed.
#define BALL_BAR_BOUNCE()                                                                      \
  do {                                                                                         \
    RK_BLOCK(0x038D23, 5 + 5 + 2);                                                             \
    rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));                                            \
    rk_lda_at(cpu, rk_ea_dpx(cpu, ball_goal::kLift));                                          \
    if (cpu->flag_n) {                                                                         \
      rk_branch_taken(cpu);                                                                    \
    } else {                                                                                   \
      RK_BLOCK(0x038D2A, 3 + 2);                                                               \
      rk_cmp_m(cpu, cpu->a, 0x0003);                                                           \
      if (!cpu->flag_c) {                                                                      \
        rk_branch_taken(cpu);                                                                  \
      } else {                                                                                 \
        RK_BLOCK(0x038D2F, 8 + 8);                                                             \
        rk_lsr_at(cpu, rk_ea_dpx(cpu, ball_goal::kLift));                                      \
        rk_ror_at(cpu, rk_ea_dpx(cpu, ball_goal::kLiftFrac));                                  \
      }                                                                                        \
    }                                                                                          \
    RK_BLOCK(0x038D33, 5 + 2);                                                                 \
    rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallHeight));                                           \
    if (!cpu->flag_n) {                                                                        \
      rk_branch_taken(cpu);                                                                    \
    } else {                                                                                   \
      RK_BLOCK(0x038D38, 3 + 2);                                                               \
      rk_cmp_m(cpu, cpu->a, ball_goal::kBarTop);                                               \
      if (!cpu->flag_c) {                                                                      \
        rk_branch_taken(cpu);                                                                  \
      } else {                                                                                 \
        RK_BLOCK(0x038D3D, 3 + 2);                                                             \
        rk_cmp_m(cpu, cpu->a, ball_goal::kBarBottom);                                          \
        if (cpu->flag_c) {                                                                     \
          rk_branch_taken(cpu);                                                                \
        } else {                                                                               \
          RK_BLOCK(0x038D42, 5 + 2);                                                           \
          rk_ldy_at(cpu, rk_ea_dpx(cpu, ball_goal::kLift));                                    \
          if (!cpu->flag_n) {                                                                  \
            rk_branch_taken(cpu);                                                              \
            RK_BLOCK(0x038D4B, 3);                                                             \
            rk_lda(cpu, 0xFFBF); /* falling: just above the bar */                             \
          } else {                                                                             \
            RK_BLOCK(0x038D46, 3 + 3);                                                         \
            rk_lda(cpu, 0xFFC9); /* rising: just below it */                                   \
            rk_branch_taken(cpu);                                                              \
          }                                                                                    \
        }                                                                                      \
      }                                                                                        \
    }                                                                                          \
    RK_BLOCK(0x038D4E, 6 + 5 + 6 + 2 + 2 + 7 + 6 + 2 + 7 + 6 + 6);                             \
    rk_sta_at(cpu, rk_ea_dpx(cpu, ball_goal::kHeight));                                        \
    rk_lda_at(cpu, rk_ea_abs(cpu, kPrevBallHeightFrac));                                       \
    rk_sta_at(cpu, rk_ea_dpx(cpu, ball_goal::kHeightFrac));                                    \
    rk_sec(cpu); /* 0 - the 32-bit vertical velocity, through TDC (D = 0) */                   \
    rk_tdc(cpu);                                                                               \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, ball_goal::kLiftFrac)))); \
    rk_sta_at(cpu, rk_ea_dpx(cpu, ball_goal::kLiftFrac));                                      \
    rk_tdc(cpu);                                                                               \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, ball_goal::kLift))));     \
    rk_sta_at(cpu, rk_ea_dpx(cpu, ball_goal::kLift));                                          \
    RK_RTS(0x8D60);                                                                            \
  } while (0)

// $83:8D8C: the goal-mouth step by the ball's height, from the height load
// on: over the bar the end-line exit, at bar height the bar bounce, else the
// back-net step and, while play runs, the goal-line test. The site hook at
// $83:8DAB (the return point of the test) may set the carry: then no goal.
// Else stop word 5, the goal sounds (ordinary matches at full brightness),
// the goal itself and the 64-frame timer.
#define BALL_GOAL_MOUTH_STEP()                                           \
  do {                                                                   \
    RK_BLOCK(0x038D8C, 5 + 2);                                           \
    rk_lda_at(cpu, rk_ea_dpx(cpu, ball_goal::kHeight));                  \
    if (!cpu->flag_n) {                                                  \
      rk_branch_taken(cpu);                                              \
    } else {                                                             \
      RK_BLOCK(0x038D90, 3 + 2);                                         \
      rk_cmp_m(cpu, cpu->a, ball_goal::kBarTop);                         \
      if (!cpu->flag_c) {                                                \
        RK_BLOCK(0x038D95, 3);                                           \
        BALL_END_LINE_TAIL(); /* over the bar */                         \
      }                                                                  \
      rk_branch_taken(cpu);                                              \
      RK_BLOCK(0x038D98, 3 + 2);                                         \
      rk_cmp_m(cpu, cpu->a, ball_goal::kBarBottom);                      \
      if (!cpu->flag_c) {                                                \
        RK_BLOCK(0x038D9D, 3);                                           \
        BALL_BAR_BOUNCE();                                               \
      }                                                                  \
      rk_branch_taken(cpu);                                              \
    }                                                                    \
    RK_BLOCK(0x038DA0, 6);                                               \
    RK_JSR_RET(0x8DA0, kCallee_838C7C, 5 + 2);                           \
    rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));                       \
    if (!cpu->flag_z) {                                                  \
      rk_branch_taken(cpu);                                              \
      RK_BLOCK(0x038DDB, 6);                                             \
      RK_RTS(0x8DDB);                                                    \
    }                                                                    \
    RK_BLOCK(0x038DA8, 6);                                               \
    RK_JSR_RET(0x8DA8, kCallee_838D61, 2); /* block $8DAB: the hook */   \
    if (cpu->flag_c) {                                                   \
      rk_branch_taken(cpu);                                              \
      RK_BLOCK(0x038DDB, 6);                                             \
      RK_RTS(0x8DDB);                                                    \
    }                                                                    \
    RK_BLOCK(0x038DAD, 3 + 6);                                           \
    rk_lda(cpu, 0x0005);                                                 \
    RK_JSR_RET(0x8DB0, kCallee_838F04, 5 + 3 + 2);                       \
    rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));                          \
    rk_cmp_m(cpu, cpu->a, 0x0004);                                       \
    if (cpu->flag_c) {                                                   \
      rk_branch_taken(cpu);                                              \
    } else {                                                             \
      RK_BLOCK(0x038DBB, 5 + 3 + 2);                                     \
      rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters)); /* INIDISP */    \
      rk_cmp_m(cpu, cpu->a, 0x000F);                                     \
      if (!cpu->flag_z) {                                                \
        rk_branch_taken(cpu);                                            \
      } else {                                                           \
        RK_BLOCK(0x038DC3, 3 + 8);                                       \
        rk_lda(cpu, 0x0009);                                             \
        RK_JSL_RET(0x8DC6, kCallee_80BF05, 3 + 8);                       \
        rk_lda(cpu, 0x004C);                                             \
        RK_JSL(0x8DCD, kCallee_80BF05);                                  \
      }                                                                  \
    }                                                                    \
    RK_BLOCK(0x038DD1, 8);                                               \
    RK_JSL_RET(0x8DD1, kCallee_86D98C, 3 + 5 + 6);                       \
    rk_lda(cpu, 0x0040);                                                 \
    rk_sta_at(cpu, rk_ea_abs(cpu, kMatchCounterA));                      \
    RK_BLOCK(0x038DDB, 6); /* the branch target the goal runs on into */ \
    RK_RTS(0x8DDB);                                                      \
  } while (0)
