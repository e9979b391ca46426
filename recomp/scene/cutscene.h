// The cut-scene mode's screens: names they share and the advance tail that
// every opening screen and two later screens end in.
#pragma once
#include <cstdint>

#include "recomp/modes/modes_wram.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

// The dispatcher and the twelve screens (the mode handler reaches them by
// address; these declarations serve the tests).
uint32_t CODE_8B8DED_M0X0(CpuState *cpu);
uint32_t CODE_8B8DED_M1X1(CpuState *cpu);
uint32_t bank_0B_8E15_M0X0(CpuState *cpu);
uint32_t bank_0B_8E15_M1X1(CpuState *cpu);
uint32_t bank_0B_8E62_M0X0(CpuState *cpu);
uint32_t bank_0B_8E62_M1X1(CpuState *cpu);
uint32_t bank_0B_8E7D_M0X0(CpuState *cpu);
uint32_t bank_0B_8E7D_M1X1(CpuState *cpu);
uint32_t bank_0B_8E96_M0X0(CpuState *cpu);
uint32_t bank_0B_8E96_M1X1(CpuState *cpu);
uint32_t bank_0B_8EC2_M0X0(CpuState *cpu);
uint32_t bank_0B_8EC2_M1X1(CpuState *cpu);
uint32_t bank_0B_8ED6_M0X0(CpuState *cpu);
uint32_t bank_0B_8ED6_M1X1(CpuState *cpu);
uint32_t bank_0B_8EF8_M0X0(CpuState *cpu);
uint32_t bank_0B_8EF8_M1X1(CpuState *cpu);
uint32_t bank_0B_8F22_M0X0(CpuState *cpu);
uint32_t bank_0B_8F22_M1X1(CpuState *cpu);
uint32_t bank_0B_8F6C_M0X0(CpuState *cpu);
uint32_t bank_0B_8F6C_M1X1(CpuState *cpu);
uint32_t bank_0B_8F99_M0X0(CpuState *cpu);
uint32_t bank_0B_8F99_M1X1(CpuState *cpu);
uint32_t bank_0B_8FB6_M0X0(CpuState *cpu);
uint32_t bank_0B_8FB6_M1X1(CpuState *cpu);
uint32_t bank_0B_8FD5_M0X0(CpuState *cpu);
uint32_t bank_0B_8FD5_M1X1(CpuState *cpu);

// kModeWorkArea ($19A0) holds the cutscene's count-down: the hold, then the
// fade's 32 frames.
constexpr uint32_t kCutsceneScreenTable = 0x8B8DFD;          // twelve screen addresses in bank $0B
constexpr uint16_t kSceneResourcesA = 0xF03B;                // bank $81: eight words by kind AND 7
constexpr uint16_t kSceneResourcesB = 0xF04B;                // bank $81: eight words by kind AND 7
constexpr uint16_t kSceneResourcesC = 0xF037;                // bank $81: two words by kind bit 0
constexpr uint16_t kScenePaletteScripts = 0xF047;            // bank $81: two palette scripts by kind bit 0
constexpr uint16_t kCutsceneLayout = 0x0008;                 // the cut scene's own base layout
constexpr uint16_t kCameraX = 0x0080;                        // camera and streamer start of the scene
constexpr uint16_t kCameraY = 0x0220;

// The advance tail $0B:8F68, entered by a jump or branch: the next submode,
// RTL to the mode handler.
#define CUTSCENE_ADVANCE_RTL()                      \
  RK_BLOCK(0x0B8F68, 8 + 6);                        \
  rk_inc_at(cpu, rk_ea_abs(cpu, kSubmode));         \
  RK_RTL(0x8F6B)
