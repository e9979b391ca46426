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

// ---- Panorama: scene change, reveal and wait steps, shot tail ---------------------------
// The pan of BG1 as a 16.16 position and speed; the palette cycling index and
// countdown are $19AA/$19AC (kSeriesPageStart, kSeriesRow), the world-map
// cursor and column destination $19AE/$19B2 (kSeriesRowTeam, kRestartWord19B2).
#include "recomp/team_presentation/team_presentation_wram.h"  // kSeriesPageStart, kSeriesRow, kSeriesRowTeam
constexpr WramField kPanFraction = 0x13A2;       // word: fraction of the pan position
constexpr WramField kPanPosition = 0x13A4;       // word: pan position in pixels (BG1's horizontal scroll)
constexpr WramField kPanSpeedFraction = 0x13A6;  // word: fraction of the pan speed
constexpr WramField kPanSpeed = 0x13A8;          // word: whole pixels of the pan speed
constexpr WramField kBg1VWord2 = 0x13B2;         // word of BG1's vertical block, cleared with the pan
constexpr WramField kBg1VWord4 = 0x13B4;         // word of BG1's vertical block, cleared with the pan
constexpr uint16_t kPanPaletteCycle = 0xE1EC;    // six palette script addresses (data bank $81)
constexpr uint16_t kPanPaletteCycleLength = 0x0006;
constexpr uint16_t kPanPaletteCyclePeriod = 0x0010;  // frames between two scripts of the cycle
constexpr uint16_t kPanStartSpeedFraction = 0x8000;  // half a pixel per frame
constexpr uint16_t kPanStartCursor = 0xD000;         // the world map's first column, $7F:D000
constexpr uint16_t kPanColumnMask = 0x001F;          // a column every 32 pixels of pan
constexpr uint16_t kPanTilemapColumns = 0x003F;      // 64 tile columns of BG1's map
constexpr uint16_t kPanHalfColumns = 0x0020;         // 32 columns in each half of the map
constexpr uint16_t kPanSecondHalf = 0x0400;          // VRAM word address of the map's second half
constexpr uint16_t kPanChangeColour = 0x7FFE;        // the near-white fixed colour of the scene change
constexpr uint16_t kPanChangeCgwsel = 0x0002;        // sub screen as addend, colour maths always on
constexpr uint16_t kPanChangeCgadsub = 0x0060;       // add and halve, on the backdrop only
constexpr uint16_t kPanChangeSound = 0x0047;
constexpr uint16_t kPanListFirst = 0x9A5E;           // resource lists of bank $82
constexpr uint16_t kPanListMetatiles = 0x9ABD;
constexpr uint16_t kPanListThird = 0x9A65;
constexpr uint16_t kPanChangeScript = 0x8744;        // palette scripts of bank $81
constexpr uint16_t kPanRevealScript = 0x874C;
constexpr uint16_t kPanChangeWait = 0x000A;
constexpr uint16_t kPanSoundStep = 0x0012;
constexpr uint16_t kPanRevealWait = 0x000E;
constexpr uint16_t kPanRevealColumns = 0x0009;       // columns are drawn while the count is below this
constexpr uint16_t kPanRevealLayers = 0x0011;        // TM: BG1 and sprites
constexpr uint16_t kPanAfterReveal = 0x0020;
constexpr uint16_t kPanAfterWait = 0x0048;
constexpr uint16_t kPanFigurePage = 0x0600;          // the figure whose animation ends the line-up scene
