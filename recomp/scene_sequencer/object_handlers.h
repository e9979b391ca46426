// The small object handlers of bank $83: the handler entries $83:EB59 to
// $83:EFE9 and the object handlers $83:F021 to $83:F46C (placement of the
// player-change object, the restart set-up jump, the special match types'
// object pair, the turn step, position copy, tile upload and the ball
// carrier step). Object fields are offsets from D, the object's page.
#pragma once
#include <cstdint>

#include "port/wram/services.h"  // kFirstPlayerPage, kTeam2FirstPage
#include "runtime/core/cpu.h"

namespace object_handlers {

// ---- Object page fields (D-relative) ----
constexpr uint8_t kSecSprite = 0x02;      // word: sprite word
constexpr uint8_t kSecX = 0x08;           // word: x
constexpr uint8_t kSecY = 0x0C;           // word: y
constexpr uint8_t kSecHeight = 0x10;      // word: height
constexpr uint8_t kSecPitchX = 0x2A;      // word: pitch x
constexpr uint8_t kSecPitchY = 0x2C;      // word: pitch y
constexpr uint8_t kSecDirection = 0x2E;   // word: direction code
constexpr uint8_t kSecCounter = 0x32;     // word: the player-change counter
constexpr uint8_t kSecSlotWord = 0x3B;    // word whose high byte is the slot byte +$3C
constexpr uint8_t kSecPlayerPage = 0x3E;  // word: the page of the outgoing player
constexpr uint8_t kSecTeamBase = 0x40;    // word: team base, later the team-mate page
constexpr uint8_t kSecTargetX = 0x50;     // word: target pitch x
constexpr uint8_t kSecTargetY = 0x52;     // word: target pitch y
constexpr uint8_t kSecChangeWait = 0x54;  // word: set to 8 when the change starts
constexpr uint8_t kPageTeam = 0x9A;       // byte: the page's team record page
constexpr uint8_t kPageFlags = 0x6E;      // byte: the page's flags
constexpr uint8_t kPageCount72 = 0x72;    // byte: counter of $83:EF16
constexpr uint8_t kPage7A = 0x7A;         // byte: bit 2 flipped by $83:F04B
constexpr uint8_t kPage82 = 0x82;         // byte: cleared by $83:F12B
constexpr uint8_t kPage84 = 0x84;         // byte: the relative direction of $83:F1C0
constexpr uint8_t kPage86 = 0x86;         // byte: cleared by $83:F1C0
constexpr uint8_t kPage68 = 0x68;         // byte: tested by $83:F1C0
constexpr uint8_t kPage4C = 0x4C;         // byte: tested by $83:EC1B
constexpr uint8_t kScratch04 = 0x04;      // byte: $83:ECBA's store
constexpr uint8_t kScratch14 = 0x14;      // byte: TSB $14 of $83:EBC2's 8-bit reading

// Fields of a team record, indexed by the page's team byte +$9A (absolute
// offsets read through the data bank).
constexpr uint16_t kTeamRec9A = 0x009A;
constexpr uint16_t kTeamRecA4 = 0x00A4;
constexpr uint16_t kTeamRecC0 = 0x00C0;
constexpr uint16_t kTeamRecC8 = 0x00C8;
constexpr uint16_t kTeamRecD4 = 0x00D4;
constexpr uint16_t kTeamRecF4 = 0x00F4;
// Fields of a player page indexed by X (absolute offsets).
constexpr uint16_t kPageAt7C = 0x007C;
constexpr uint16_t kPageAt7E = 0x007E;

// Work words of the turn step (D-relative).
constexpr uint8_t kTurnTableWord = 0x40;  // word: the difference table's word
constexpr uint8_t kTurnThreshold = 0x42;  // word: the magnitude that stops the turn
constexpr uint8_t kTurnDirection = 0x44;  // word: the direction 0-7 at entry
constexpr uint16_t kTurnMateAngle = 0x007E;  // word at X + $7E: the other object's angle

// The ball carrier step's fields (D-relative).
constexpr uint8_t kCarryFrames = 0x74;  // word: frame counter
constexpr uint8_t kCarryXLow = 0x36;    // x offset, low word
constexpr uint8_t kCarryXHigh = 0x38;   // x offset, high word
constexpr uint8_t kCarryVxLow = 0x76;   // x velocity, low word
constexpr uint8_t kCarryVxHigh = 0x78;  // x velocity, high word
constexpr uint8_t kCarryYLow = 0x3A;    // y offset, low word
constexpr uint8_t kCarryYHigh = 0x3C;   // y offset, high word
constexpr uint8_t kCarryVyLow = 0x7A;   // y velocity, low word
constexpr uint8_t kCarryVyHigh = 0x34;  // y velocity, high word

// The restart quadrant (D = 0): bit 0 lower half across, bit 1 far half.
constexpr uint8_t kRestartQuadrant = 0xBE;

// ---- Objects ----
constexpr uint16_t kChangeObject1 = 0x06A0;  // team 1's player-change object, the pair's first
constexpr uint16_t kPlaceObjectA = 0x04A0;   // the object the restart set-up places

// ---- Tables of the data bank ($81 in the match frames) ----
constexpr uint16_t kDirectionAngles = 0x9632;  // words: a direction's angle in the low byte
constexpr uint16_t kAngleTurns = 0x9701;       // words: magnitude in bits 8-13, turn sense in bit 15
constexpr uint16_t kPairAcross = 0xF8FB;       // 8 words: across offsets of the object pair

// ---- Tables of bank $83 ----
constexpr uint32_t kRestartJumpTable = 0x83F375;  // 15 words: the placement per stoppage kind

}  // namespace object_handlers

// ---- The routines ----
uint32_t CODE_83EB59_M1X1(CpuState *cpu);
uint32_t CODE_83EB85_M1X1(CpuState *cpu);
uint32_t CODE_83EBC2_M1X1(CpuState *cpu);
uint32_t CODE_83EBE0_M1X1(CpuState *cpu);
uint32_t CODE_83EC1B_M1X1(CpuState *cpu);
uint32_t CODE_83EC26_M1X1(CpuState *cpu);
uint32_t CODE_83ECA0_M1X1(CpuState *cpu);
uint32_t bank_03_ECBA_M1X1(CpuState *cpu);
uint32_t CODE_83ED72_M1X1(CpuState *cpu);
uint32_t CODE_83EDEF_M1X1(CpuState *cpu);
uint32_t CODE_83EE1F_M1X1(CpuState *cpu);
uint32_t CODE_83EE2E_M1X1(CpuState *cpu);
uint32_t CODE_83EE55_M1X1(CpuState *cpu);
uint32_t CODE_83EEC6_M1X1(CpuState *cpu);
uint32_t CODE_83EF16_M1X1(CpuState *cpu);
uint32_t CODE_83EF42_M1X1(CpuState *cpu);
uint32_t CODE_83EF69_M1X1(CpuState *cpu);
uint32_t CODE_83EF87_M1X1(CpuState *cpu);
uint32_t CODE_83EFE9_M1X1(CpuState *cpu);
uint32_t CODE_83F021_M1X1(CpuState *cpu);
uint32_t CODE_83F04B_M1X1(CpuState *cpu);
uint32_t CODE_83F074_M1X1(CpuState *cpu);
uint32_t CODE_83F0DB_M1X1(CpuState *cpu);
uint32_t CODE_83F12B_M1X1(CpuState *cpu);
uint32_t CODE_83F1C0_M1X1(CpuState *cpu);
uint32_t CODE_83F215_M1X1(CpuState *cpu);
uint32_t CODE_83F222_M0X0(CpuState *cpu);
uint32_t CODE_83F222_M1X1(CpuState *cpu);
uint32_t CODE_83F2AC_M0X0(CpuState *cpu);
uint32_t CODE_83F2AC_M1X1(CpuState *cpu);
uint32_t CODE_83F2B1_M1X1(CpuState *cpu);
uint32_t CODE_83F2B6_M1X1(CpuState *cpu);
uint32_t CODE_83F2EB_M0X0(CpuState *cpu);
uint32_t CODE_83F2EB_M1X1(CpuState *cpu);
uint32_t CODE_83F323_M0X0(CpuState *cpu);
uint32_t CODE_83F323_M1X1(CpuState *cpu);
uint32_t CODE_83F36D_M0X0(CpuState *cpu);
uint32_t CODE_83F36D_M1X1(CpuState *cpu);
uint32_t bank_03_F393_M0X0(CpuState *cpu);
uint32_t bank_03_F393_M1X1(CpuState *cpu);
uint32_t bank_03_F3B2_M0X0(CpuState *cpu);
uint32_t bank_03_F3B2_M1X1(CpuState *cpu);
uint32_t CODE_83F3C1_M0X0(CpuState *cpu);
uint32_t CODE_83F3C1_M1X1(CpuState *cpu);
uint32_t CODE_83F3D3_M0X0(CpuState *cpu);
uint32_t CODE_83F3D3_M1X1(CpuState *cpu);
uint32_t CODE_83F3F5_M1X1(CpuState *cpu);
uint32_t CODE_83F43E_M0X0(CpuState *cpu);
uint32_t CODE_83F43E_M1X1(CpuState *cpu);
