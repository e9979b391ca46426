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

// ---- Figures: sprite set-up, line-up placement and shift helpers ----------------------
// The eleven pages of team 1 from kFirstPlayerPage (services_wram.h), the
// upload count and limit kSpriteUploadCount / kSpriteUploadLimit.
constexpr uint8_t kFiguresCount = 0x10;      // direct page: pages still to place or shift
constexpr uint8_t kFiguresPage = 0x12;       // direct page: the page being placed
constexpr uint16_t kFiguresPositions = 0xE26C;  // data bank: 11 {x, y} byte pairs, page $0F00 first
constexpr uint16_t kFiguresPageCount = 11;
constexpr uint16_t kFiguresShiftPages = 5;   // pages per run of the shift loop
constexpr uint16_t kFiguresShift = 0x00C0;   // added to a page's x word
constexpr uint16_t kFiguresCharMask = 0x01FF;  // +$02 bits: the first sprite character
constexpr uint16_t kFiguresMirrorWord = 0x0040;  // +$04 of the two still figures of the six
constexpr uint16_t kFiguresKeeperTile = 0x0800;  // +$02 of page $0500 in the six
constexpr uint16_t kFiguresRunnerPage = 0x0600;  // the page that runs in
constexpr uint16_t kFiguresRunnerX = 0x0080;     // its x before the shift
// Frame records, animation sequences and direction tables in bank $82.
constexpr uint16_t kFiguresFrame0F = 0xC129, kFiguresFrame0D = 0xB6D3;
constexpr uint16_t kFiguresFrame0A = 0xC44A, kFiguresFrame09 = 0xC441, kFiguresFrame08 = 0xC42F;
constexpr uint16_t kFiguresFrameRunner = 0xC438;
constexpr uint16_t kFiguresSeqStand = 0xDD74, kFiguresSeqStand0B = 0xDD7E, kFiguresDirStand = 0xDD8C;
constexpr uint16_t kFiguresSeqKeeper = 0xE68D, kFiguresDirKeeper = 0xE67D;
constexpr uint16_t kFiguresSeqRunner = 0xCFAF, kFiguresDirRunner = 0xCF9F;
