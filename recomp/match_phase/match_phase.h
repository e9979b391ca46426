// The match phase code of bank $85: the phase set-up and its entries, the
// phase decision on an action change and the small phase routines.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// ---- Phase state, phase decision and the small phase routines ----
namespace match_phase {
// Scratch words the set-up hands to the ball-state update $83:94A4 (D = 0).
constexpr uint16_t kNewBallState = 0x0000;  // word: the new ball state
constexpr uint16_t kDirectionArg = 0x0002;  // word: the 64-step direction
// Player-page fields (D-relative).
constexpr uint8_t kDirection = 0x2E;     // facing direction: byte offset into the direction table
constexpr uint8_t kWork40 = 0x40;        // work word: the table direction minus 8
constexpr uint8_t kStatus60 = 0x60;      // status word
constexpr uint8_t kFlagsHigh = 0x6D;     // the word at +$6D: bit 15 is the holder flag $0080 of +$6E
constexpr uint8_t kFlags = 0x6E;         // bit $0400: the reach flag
constexpr uint8_t kIndex84 = 0x84;       // index word
constexpr uint8_t kIndex88 = 0x88;       // index word
constexpr uint8_t kTeamRecordPage = 0x9A;      // page base of the player's team record
constexpr uint8_t kClockStopC0 = 0xC0;   // the clock-stop word $00C0, read with D = 0
constexpr uint8_t kScratch04 = 0x04;     // byte the 8-bit readings' TSB $04 rewrites
// Data-bank tables.
constexpr uint16_t kDirectionTable = 0x9632;  // one 64-step direction word per facing
constexpr uint16_t kBallStateFlags = 0xDB1E;  // flag word per ball state
constexpr uint16_t kFacingTableDB0E = 0xDB0E;
constexpr uint16_t kFacingTableDB06 = 0xDB06;
constexpr uint16_t kFacingTableDAFE = 0xDAFE;
constexpr uint16_t kMixTableBE = 0x00BE;      // words indexed by the carrier's +$88 word
constexpr uint16_t kTeamWordCA = 0x00CA;      // +$CA of a team record page
}  // namespace match_phase

// ---- Reach tests, holder choice, ball-control tracker, table steps ----
uint32_t CODE_85FA91_M0X0(CpuState *cpu);
uint32_t CODE_85FA91_M1X1(CpuState *cpu);
uint32_t CODE_85FADE_M0X0(CpuState *cpu);
uint32_t CODE_85FADE_M1X1(CpuState *cpu);
uint32_t CODE_85FAE5_M1X1(CpuState *cpu);
uint32_t CODE_85FAEA_M1X1(CpuState *cpu);
uint32_t CODE_85FAF1_M1X1(CpuState *cpu);
uint32_t CODE_85F9C6_M0X0(CpuState *cpu);
uint32_t CODE_85F9C6_M1X1(CpuState *cpu);
uint32_t CODE_85F9CE_M0X0(CpuState *cpu);
uint32_t CODE_85F9CE_M1X1(CpuState *cpu);
uint32_t CODE_85FA2E_M0X0(CpuState *cpu);
uint32_t CODE_85FA2E_M1X1(CpuState *cpu);
uint32_t CODE_85FA39_M1X1(CpuState *cpu);
uint32_t CODE_85F607_M1X1(CpuState *cpu);
uint32_t CODE_85F617_M1X1(CpuState *cpu);
uint32_t CODE_85F640_M1X1(CpuState *cpu);
uint32_t CODE_85F666_M1X1(CpuState *cpu);
uint32_t CODE_85FB37_M0X0(CpuState *cpu);
uint32_t CODE_85FB37_M1X1(CpuState *cpu);
uint32_t CODE_85FB70_M1X1(CpuState *cpu);
uint32_t CODE_85FB7C_M1X1(CpuState *cpu);
uint32_t CODE_85FB8E_M1X1(CpuState *cpu);
uint32_t bank_05_FBCF_M1X1(CpuState *cpu);
uint32_t CODE_85FC3B_M1X1(CpuState *cpu);
