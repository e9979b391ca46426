// Work-RAM cells owned by the game kernel (the frame driver, the scroll block,
// the top-level state record) that the port reads or writes as well
// (port/wram/wram.h); the cells only the routines use are named in
// recomp/kernel/.
#pragma once
#include "port/wram/wram.h"

constexpr WramField kFrameBusyFlag = 0x003C;   // word
constexpr WramField kFrameStack = 0x01A0;      // $01A0-$01BF: the stack, S = $01AF between frames
constexpr WramField kPaletteRequest = 0x0040;  // word: bit 15 colours, bit 14 no sprites
constexpr WramField kBgScrollBlock = 0x13A0;   // three 32-byte groups: BG1, BG2, BG3
constexpr WramField kBg2H = 0x13C0;
constexpr WramField kBg2V = 0x13D0;
// The PPU shadow registers, a word each from $1EA0 on (the others are named
// in recomp/kernel/kernel_wram.h). The word at offset 0 is the INIDISP
// shadow: bit 7 forced blank, bits 0-3 the brightness.
constexpr WramField kShadowRegisters = 0x1EA0;
constexpr WramField kTopState = 0x0032;
constexpr WramField kTopStep = 0x0034;
constexpr WramField kCupWord = 0x0050;
constexpr WramField kGameMode = 0x0070;
constexpr WramField kColdStartWords = 0xD854;  // bank $7E: three words cleared on a cold start
