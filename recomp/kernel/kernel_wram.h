// Work-RAM addresses owned by the game kernel: the frame driver's flags, the
// PPU shadow registers and scroll block, the top-level state record, the
// controller words, the mode work area and the button-sequence cursors. Low
// WRAM addresses are reached through the low mirror (D = 0 or DB = $81).
#pragma once
#include <cstdint>

// ---- Frame driver ---------------------------------------------------------------------
constexpr uint16_t kFrameBusyFlag = 0x003C;       // word
constexpr uint16_t kBlankDelayCounter = 0x003E;   // byte, read as a word
constexpr uint16_t kSoundStepGuard = 0x1D36;      // word
constexpr uint16_t kPaletteRequest = 0x0040;      // word: bit 15 colours, bit 14 no sprites
constexpr uint16_t kPaletteSource = 0x0042;       // word: colour bytes in bank $7E
constexpr uint16_t kMvnStub = 0x1E40;             // two words saved around the nested sound step
constexpr uint16_t kCommentaryWait = 0x17A6;      // word counted down by the short path in mode 8
constexpr uint16_t kIdleSum = 0x0078;             // word: the idle loop's running sum

// ---- PPU shadow registers and scroll block ------------------------------------------------
constexpr uint16_t kShadowInidisp = 0x1EA0;
constexpr uint16_t kShadowNmitimen = 0x1EA2;
constexpr uint16_t kShadowBgmode = 0x1EA4;
constexpr uint16_t kShadowObsel = 0x1EA6;
constexpr uint16_t kShadowMosaic = 0x1EAA;
constexpr uint16_t kShadowBg1sc = 0x1EAC;
constexpr uint16_t kShadowBg2sc = 0x1EAE;
constexpr uint16_t kShadowBg3sc = 0x1EB0;
constexpr uint16_t kShadowBg4sc = 0x1EB2;
constexpr uint16_t kShadowW12sel = 0x1EB4;
constexpr uint16_t kShadowW34sel = 0x1EB6;
constexpr uint16_t kShadowWobjsel = 0x1EB8;
constexpr uint16_t kShadowWbglog = 0x1EBA;
constexpr uint16_t kShadowWobjlog = 0x1EBC;
constexpr uint16_t kShadowTm = 0x1EBE;
constexpr uint16_t kShadowTs = 0x1EC0;
constexpr uint16_t kShadowTmw = 0x1EC2;
constexpr uint16_t kShadowTsw = 0x1EC4;
constexpr uint16_t kShadowCgwsel = 0x1EDC;
constexpr uint16_t kShadowCgadsub = 0x1EDE;
constexpr uint16_t kShadowColdataR = 0x1EE2;
constexpr uint16_t kShadowColdataG = 0x1EE4;
constexpr uint16_t kShadowColdataB = 0x1EE6;
constexpr uint16_t kBgScrollBlock = 0x13A0;       // three 32-byte groups: BG1, BG2, BG3
constexpr uint16_t kBg2DriftSwitch = 0x1E66;      // word
constexpr uint16_t kBg2HFrac = 0x13BE;
constexpr uint16_t kBg2H = 0x13C0;
constexpr uint16_t kBg2VFrac = 0x13CE;
constexpr uint16_t kBg2V = 0x13D0;

// ---- Top-level state machine ---------------------------------------------------------------
constexpr uint16_t kTopState = 0x0032;
constexpr uint16_t kTopStep = 0x0034;
constexpr uint16_t kTopPhase = 0x0036;
constexpr uint16_t kTopDelay = 0x0064;
constexpr uint16_t kLogicFrameCounter = 0x003A;
constexpr uint16_t kStartRequestFlag = 0x19B6;
constexpr uint16_t kTopHandlerTable = 0x846C;     // bank $80: ten handler addresses
constexpr uint16_t kSoundTestWord = 0x0030;
constexpr uint16_t kMatchCueWord = 0x0044;
constexpr uint16_t kModeSelector = 0x0052;
constexpr uint16_t kCupWord = 0x0050;
constexpr uint16_t kBootState = 0x0060;
constexpr uint16_t kBootResult = 0x0062;
constexpr uint16_t kPauseWord = 0x0068;
constexpr uint16_t kGameMode = 0x0070;

// ---- Controllers --------------------------------------------------------------------------------
constexpr uint16_t kPadMultitapFlags = 0x0000;    // byte: bit 7 port 1, bit 6 port 2
constexpr uint16_t kPad5Status = 0x0001;
constexpr uint16_t kPad5Raw = 0x0008;
constexpr uint16_t kPadRaw = 0x0010;              // 4 words: pads 1-4
constexpr uint16_t kPadHeld = 0x0020;             // 4 words
constexpr uint16_t kPadPressed = 0x0028;          // 4 words
constexpr uint16_t kPadStatus = 0x0090;           // 4 bytes at $90, $92, $94, $96
constexpr uint16_t kPadPressedAny = 0x00F8;       // word

// ---- Button-sequence codes ------------------------------------------------------------------------
constexpr uint16_t kCodeCursors = 0xD85A;         // bank $7E: three words
constexpr uint16_t kCodeStarts = 0x8000;          // bank $82
constexpr uint16_t kCodeFlags = 0x8006;           // bank $82
constexpr uint16_t kCodeCalls = 0x800C;           // bank $82

// ---- Mode work area and other records ------------------------------------------------------------
constexpr uint16_t kModeWorkArea = 0x19A0;        // 32 words
constexpr uint16_t kPaletteTaskSlots = 0x11A0;    // four 16-byte slots
constexpr uint16_t kVramQueueWritePtr = 0x0048;
constexpr uint16_t kVramQueueDataPtr = 0x004A;
constexpr uint16_t kWarmBootSound = 0x1EF4;
constexpr uint16_t kWarmBootLevel = 0x1F82;
constexpr uint16_t kHaltFormByte = 0xFFAE;        // bank $80
constexpr uint16_t kGameRestingStack = 0x01AF;    // S at the idle loop
constexpr uint16_t kColdStartWords = 0xD854;      // bank $7E: three words cleared on a cold start
