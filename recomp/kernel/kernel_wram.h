// Work-RAM addresses owned by the game kernel: the frame driver's flags, the
// PPU shadow registers and scroll block, the top-level state record, the
// controller words, the mode work area and the button-sequence cursors. Low
// WRAM addresses are reached through the low mirror (D = 0 or DB = $81).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/kernel.h"

// ---- Frame driver ---------------------------------------------------------------------
constexpr WramField kBlankDelayCounter = 0x003E;  // byte, read as a word
constexpr WramField kSoundStepGuard = 0x1D36;     // word
constexpr WramField kPaletteSource = 0x0042;      // word: colour bytes in bank $7E
constexpr WramField kMvnStub = 0x1E40;            // two words saved around the nested sound step
constexpr WramField kCommentaryWait = 0x17A6;     // word counted down by the short path in mode 8
constexpr WramField kIdleSum = 0x0078;            // word: the idle loop's running sum

// ---- PPU shadow registers and scroll block ------------------------------------------------
// The record starts at kShadowRegisters (port/wram/kernel.h), its first word the INIDISP shadow.
constexpr WramField kShadowNmitimen = 0x1EA2;
constexpr WramField kShadowBgmode = 0x1EA4;
constexpr WramField kShadowObsel = 0x1EA6;
constexpr WramField kShadowMosaic = 0x1EAA;
constexpr WramField kShadowBg1sc = 0x1EAC;
constexpr WramField kShadowBg2sc = 0x1EAE;
constexpr WramField kShadowBg3sc = 0x1EB0;
constexpr WramField kShadowBg4sc = 0x1EB2;
constexpr WramField kShadowW12sel = 0x1EB4;
constexpr WramField kShadowW34sel = 0x1EB6;
constexpr WramField kShadowWobjsel = 0x1EB8;
constexpr WramField kShadowWbglog = 0x1EBA;
constexpr WramField kShadowWobjlog = 0x1EBC;
constexpr WramField kShadowTm = 0x1EBE;
constexpr WramField kShadowTs = 0x1EC0;
constexpr WramField kShadowTmw = 0x1EC2;
constexpr WramField kShadowTsw = 0x1EC4;
constexpr WramField kShadowCgwsel = 0x1EDC;
constexpr WramField kShadowCgadsub = 0x1EDE;
constexpr WramField kShadowFixedColour = 0x1EE0;  // word: BGR555 (not uploaded)
constexpr WramField kShadowColdataR = 0x1EE2;     // word: $20 | red
constexpr WramField kShadowColdataG = 0x1EE4;     // word: $40 | green
constexpr WramField kShadowColdataB = 0x1EE6;     // word: $80 | blue
constexpr WramField kBg2DriftSwitch = 0x1E66;     // word
constexpr WramField kBg2HFrac = 0x13BE;
constexpr WramField kBg2VFrac = 0x13CE;

// ---- Top-level state machine ---------------------------------------------------------------
constexpr WramField kTopPhase = 0x0036;
constexpr WramField kTopDelay = 0x0064;
constexpr WramField kLogicFrameCounter = 0x003A;
constexpr WramField kStartRequestFlag = 0x19B6;
constexpr uint16_t kTopHandlerTable = 0x846C;  // bank $80: ten handler addresses
constexpr WramField kSoundTestWord = 0x0030;
constexpr WramField kMatchCueWord = 0x0044;
constexpr WramField kModeSelector = 0x0052;
constexpr WramField kBootState = 0x0060;
constexpr WramField kBootResult = 0x0062;
constexpr WramField kPauseWord = 0x0068;

// ---- Controllers --------------------------------------------------------------------------------
constexpr WramField kPadMultitapFlags = 0x0000;  // byte: bit 7 port 1, bit 6 port 2
constexpr WramField kPad5Status = 0x0001;
constexpr WramField kPad5Raw = 0x0008;
constexpr WramField kPadRaw = 0x0010;         // 4 words: pads 1-4
constexpr WramField kPadHeld = 0x0020;        // 4 words
constexpr WramField kPadPressed = 0x0028;     // 4 words
constexpr WramField kPadStatus = 0x0090;      // 4 bytes at $90, $92, $94, $96
constexpr WramField kPadPressedAny = 0x00F8;  // word

// ---- Button-sequence codes ------------------------------------------------------------------------
constexpr WramField kCodeCursors = 0xD85A;  // bank $7E: three words
constexpr uint16_t kCodeStarts = 0x8000;    // bank $82
constexpr uint16_t kCodeFlags = 0x8006;     // bank $82
constexpr uint16_t kCodeCalls = 0x800C;     // bank $82

// ---- Mode work area and other records ------------------------------------------------------------
constexpr WramField kModeWorkArea = 0x19A0;      // 32 words
constexpr WramField kPaletteTaskSlots = 0x11A0;  // four 16-byte slots
constexpr WramField kWarmBootSound = 0x1EF4;
constexpr WramField kWarmBootLevel = 0x1F82;
constexpr uint16_t kHaltFormByte = 0xFFAE;      // bank $80
constexpr uint16_t kGameRestingStack = 0x01AF;  // S at the idle loop
