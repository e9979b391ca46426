// Work-RAM and register names of the presentation mode. The words it shares
// with other subsystems keep their owners' names (the mode words, the
// background shadows and scroll words, the team records, the countdown
// $19B4 and the option word passed on to the next mode).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kTeam1Control
#include "recomp/kernel/kernel_wram.h"  // kShadowBg1sc ... kShadowCgadsub, kBgScrollBlock, kBg2H, kBg2V
#include "recomp/kickoff/kickoff_wram.h"  // kRestartWord19B4, kPoolKeptWord, kCloseOptionWord
#include "recomp/modes/modes_wram.h"      // kSubmode, kScratchVector, kBg3H, kBg3V
#include "recomp/scene/scene_wram.h"      // kBg1V
#include "recomp/team_panels/team_panels_wram.h"  // kTeam2Control

// ---- Mode handler -----------------------------------------------------------------------
constexpr uint32_t kPresentStepTable = 0x8AD49A;  // 16-bit step offsets in bank $8A, by 2 x submode
constexpr uint16_t kPresentNextMode = 0x000B;     // the mode the closing step requests

// ---- Set-up step -----------------------------------------------------------------------
constexpr uint16_t kPresentRegBg34Nba = 0x210C;  // BG3/BG4 character base, written directly
constexpr uint8_t kPresentBg34Chars = 0x44;      // BG3 and BG4 characters at VRAM word $4000
constexpr uint16_t kPresentBg1Map = 0x0001;      // BG1SC: $0000, 64 x 32
constexpr uint16_t kPresentBg2Map = 0x0010;      // BG2SC: $1000, 32 x 32
constexpr uint16_t kPresentBg3Map = 0x0052;      // BG3SC: $5000, 32 x 64
constexpr uint16_t kPresentMainLayers = 0x0017;  // TM: BG1, BG2, BG3 and sprites
constexpr uint8_t kPresentDpWord50 = 0x50;       // direct page: set to 1 by the set-up
constexpr uint8_t kPresentDpWord7C = 0x7C;       // direct page: set to $20 by the set-up
constexpr uint16_t kPresentMusic = 0x000C;
constexpr uint16_t kPresentSoundFirst = 0x0005;  // the three sound commands queued after the music
constexpr uint16_t kPresentSoundSecond = 0x0048;
constexpr uint16_t kPresentSoundThird = 0x000B;

// ---- Screen and video-memory clearing ----------------------------------------------------
constexpr uint16_t kPresentBg3MapStart = 0x5000;  // VRAM words $5000-$57FF zeroed
constexpr uint16_t kPresentBg3MapWords = 0x0800;

// ---- Opening scene -------------------------------------------------------------------------
// The load step, the fade-in step, the animated scene step and the two
// drift records with their tile cycling. The mode's work words are fields
// of the mode work area; the drift records are object pages.
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"  // kSpriteUploadCount, kSpriteUploadLimit
#include "recomp/services/services_wram.h"                             // kObjX ... kObjFacing

constexpr uint16_t kOpeningListFirst = 0x9A1A;   // resource lists in bank $82, loaded in this order
constexpr uint16_t kOpeningListSecond = 0x8C36;
constexpr uint16_t kOpeningListThird = 0x8922;
constexpr uint16_t kOpeningFigures = 5;          // figures on pages $0600-$0A00
constexpr uint16_t kOpeningFirstPage = 0x0600;
constexpr uint16_t kOpeningPageStep = 0x0100;
constexpr uint16_t kOpeningSequence = 0xCFAF;    // the figures' animation sequence, bank $82
constexpr uint16_t kOpeningDirections = 0xCF9F;  // its direction table, bank $82
constexpr uint16_t kOpeningPlaces = 0xE262;      // five {x, y} byte pairs in the data bank
constexpr uint16_t kOpeningUploadLimit = 0x0005;
constexpr uint8_t kOpeningDpCount = 0x10;        // direct page: the figures left to do
constexpr uint8_t kOpeningDpPage = 0x12;         // direct page: the figure's page
constexpr uint16_t kOpeningScrollStep = 0xFFFF;  // subtracted from the BG2 scroll each frame: +1
constexpr WramField kOpeningBg2Step = 0x13C8;    // the BG2 scroll step
constexpr uint16_t kOpeningScriptFirst = 0x86AF;  // palette scripts in bank $81, started in this order
constexpr uint16_t kOpeningScriptSecond = 0x86A4;
constexpr uint16_t kOpeningFadeInWait = 0x0003;
constexpr uint16_t kOpeningSound = 0x0009;
constexpr uint16_t kOpeningSceneFrames = 0x0070;  // the animated scene: 113 frames
constexpr uint16_t kOpeningFadeOutWait = 0x0020;

constexpr uint16_t kDriftMark = kModeWorkArea + 0x00;       // $19A0: set to $0600, read by nothing
constexpr uint16_t kDriftMarkValue = 0x0600;
constexpr uint16_t kDriftTileFirst = kModeWorkArea + 0x02;  // $19A2: first tile source 0-5
constexpr uint16_t kDriftTileSecond = kModeWorkArea + 0x04; // $19A4: second tile source 0-3
constexpr uint16_t kDriftTileWait = kModeWorkArea + 0x06;   // $19A6: frames to the next tile run
constexpr uint16_t kDriftFrameIndex = kModeWorkArea + 0x08; // $19A8: frame word index 0-2
constexpr uint16_t kDriftFirst = 0x1600;                     // the two drift records (object pages)
constexpr uint16_t kDriftSecond = 0x1700;
constexpr uint16_t kDriftX = 0x0080;
constexpr uint16_t kDriftAttr = 0x0600;
constexpr uint16_t kDriftYEnd = 0x0180;                      // y from here starts again at $FF80
constexpr uint16_t kDriftYStart = 0xFF80;
constexpr uint16_t kDriftTileRuns = 0x0010;
constexpr uint16_t kDriftFramesFirst = 0xE1F8;   // frame words of the first record, data bank
constexpr uint16_t kDriftFramesSecond = 0xE1FE;  // of the second
constexpr uint32_t kDriftTilesFirst = 0x81E204;  // {address, bank} of the first tile, six entries
constexpr uint32_t kDriftTilesSecond = 0x81E216; // of the second tile, four entries
constexpr uint16_t kDriftTileBytes = 0x0020;
constexpr uint16_t kDriftVramFirst = 0x6D30;
constexpr uint16_t kDriftVramSecond = 0x6D40;
constexpr uint8_t kDriftDpIndex = 0x00;          // direct page: the index, then the source bank

// ---- Closing shots: middle and closing shot steps, fades, camera path steps ----------------
constexpr WramField kPresentPanWhole = 0x13A4;        // word: the pan position in whole pixels
constexpr WramField kPresentPathMisreadTsb = 0x0C30;  // the byte the 8-bit camera path steps' TSB sets
constexpr uint16_t kPresentPathEndSubmode = 0x0027;   // the submode the camera path steps end in
