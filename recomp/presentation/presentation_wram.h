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
// The lead figure's page (team 1's second player page): the first of the
// opening's figures, the one that runs in on the line-up, and the one whose
// animation ends the line-up scene.
constexpr uint16_t kLeadFigurePage = 0x0600;
constexpr uint16_t kOpeningFigures = 5;  // figures on pages $0600-$0A00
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
// The two drift records (object pages): kLineupDriftFirst ($1600) and
// kDriftSecond, the page after it (below).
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
constexpr uint16_t kFiguresRunnerX = 0x0080;     // its x before the shift
// Frame records, animation sequences and direction tables in bank $82.
constexpr uint16_t kFiguresFrame0F = 0xC129, kFiguresFrame0D = 0xB6D3;
constexpr uint16_t kFiguresFrame0A = 0xC44A, kFiguresFrame09 = 0xC441, kFiguresFrame08 = 0xC42F;
constexpr uint16_t kFiguresFrameRunner = 0xC438;
constexpr uint16_t kFiguresSeqStand = 0xDD74, kFiguresSeqStand0B = 0xDD7E, kFiguresDirStand = 0xDD8C;
constexpr uint16_t kFiguresSeqKeeper = 0xE68D, kFiguresDirKeeper = 0xE67D;
constexpr uint16_t kFiguresSeqRunner = 0xCFAF, kFiguresDirRunner = 0xCF9F;
// ---- Shots: flash and fade steps, shot steps, page refreshes and placements -------------
// The fade colour is $19BA (kPhaseIndexCopy), the option word $1E54
// (kMatch1E54), the camera path's event indices $19B6/$19B8
// (kStartRequestFlag, kRestartWord19B8) and its position and speed
// $13F2-$13F8 (special_matches_wram::kRoll...).
#include "recomp/kernel/kernel_wram.h"                    // kStartRequestFlag
#include "recomp/match_phase/match_phase_wram.h"          // kPhaseIndexCopy
#include "recomp/script/script_wram.h"                    // kMatch1E54
#include "recomp/special_matches/special_matches_wram.h"  // kRollFraction ... kRollSpeed
constexpr WramField kPanSpeedFraction = 0x13A6;  // word: fraction of the pan speed
constexpr WramField kPanSpeed = 0x13A8;          // word: whole pixels of the pan speed
// Player page words, reached as direct-page words indexed by the page.
constexpr uint8_t kShotPageWord0 = 0x00;   // the placement's first word; 0 once the player has left
constexpr uint8_t kShotPageWord2 = 0x02;   // the placement's second word
constexpr uint8_t kShotPageXFrac = 0x06;   // x, 16.16: fraction
constexpr uint8_t kShotPageX = 0x08;       // x: whole pixels
constexpr uint8_t kShotPageY = 0x0C;       // y: whole pixels
constexpr uint8_t kShotPageCount = 0x00;   // direct page: pages left of a refresh
constexpr uint8_t kShotListAt = 0x10;      // direct page: the placement list's next entry
constexpr uint16_t kShotPageSize = 0x0100;
constexpr uint16_t kShotLeftEdge = 0xFFC0;    // x below -$40: the player has left on the left
constexpr uint16_t kShotListEnd = 0xFFFF;
constexpr uint16_t kShotEntrySize = 0x0004;
constexpr uint16_t kShotStartX = 0x013F;      // x = $013F.8000, beyond the right edge
constexpr uint16_t kShotStartXFrac = 0x8000;
constexpr uint16_t kShotStartY = 0x007F;
constexpr uint16_t kShotFlashCount = 0x0040;  // frames of the fade after the flash
constexpr uint16_t kShotFlashSubmode = 0x002C;
constexpr uint16_t kShotWhite = 0x7FFF;
constexpr uint16_t kShotFadeStage = 0x0421;   // one unit of red, green and blue
constexpr uint16_t kShotLayers = 0x0015;      // TM: BG1, BG3 and sprites
constexpr uint16_t kShotLayersBg2 = 0x0017;   // TM: BG1, BG2, BG3 and sprites
constexpr uint16_t kShotCgwsel = 0x0002;      // colour maths everywhere, the sub screen as operand
constexpr uint16_t kShotCgadsub = 0x00E2;     // subtract and halve, on BG2 and the backdrop
constexpr uint16_t kShotMusic = 0x0003;
constexpr uint16_t kShotSoundBlock = 0x0008;
constexpr uint16_t kShotHomeColours = 0x0000;  // the colour load's second word
constexpr uint16_t kShotHomeCount = 0x000B;    // all eleven home pages
// ---- Closing shots: middle and closing shot steps, fades, camera path steps ----------------
constexpr WramField kPresentPanWhole = 0x13A4;        // word: the pan position in whole pixels
constexpr WramField kPresentPathMisreadTsb = 0x0C30;  // the byte the 8-bit camera path steps' TSB sets
constexpr uint16_t kPresentPathEndSubmode = 0x0027;   // the submode the camera path steps end in

// ---- Line-up scene: set-up steps, run-in step, timer pass, metatile columns ---------------
// Shared words keep their owners' names: the countdown $19B4
// (kRestartWord19B4), the upload count and limit (kSpriteUploadCount,
// kSpriteUploadLimit), the brightness shadow (INIDISP, the first word of
// kShadowRegisters), the second drift record's first word $1700
// (kSideTwoFlag), and the panorama's world-map cursor $19AE
// (kSeriesRowTeam), row source $19B0 (kSeriesRowWord) and column
// destination $19B2 (kRestartWord19B2).
constexpr WramField kLineupDriftFirst = 0x1600;  // word: first word of the first drift record
constexpr uint16_t kDriftSecond = kLineupDriftFirst + 0x100;  // the second drift record
constexpr uint16_t kLineupUploadLimit = 0x0005;  // the six pages' frames of the first sprite group
constexpr uint16_t kLineupFadeFrames = 0x0020;   // $19B4 after the fade-in starts
// The run-in: page $0600 arrives at x $7E and rests at $7F with facing 0.
constexpr uint8_t kLineupPageX = 0x08;       // object page: x, integer word
constexpr uint8_t kLineupPageFacing = 0x2E;  // object page: facing
constexpr uint16_t kLineupArrival = 0x007E;
constexpr uint16_t kLineupRest = 0x007F;
constexpr uint16_t kLineupArrivedSeq = 0xE33B;  // bank $82: the arrived figure's sequence
constexpr uint16_t kLineupArrivedDir = 0xE340;  // bank $82: its direction table
// What the 8-bit readings of the run-in and the timer pass touch: the
// high byte of a page number read as ASL's operand, in the direct page
// and in the register window (no device answers at $225B).
constexpr uint8_t kLineupStrayDp = 0x5B;
constexpr uint16_t kLineupStrayRegister = 0x225B;
constexpr uint8_t kLineupStrayDpStore = 0xA9;
// The metatile columns: direct-page words, the world map and definitions
// in bank $7F, and the BG1 tilemap steps.
constexpr uint8_t kColumnWork = 0x00;      // direct page: map index work word, then the source bank
constexpr uint8_t kColumnWorkB = 0x02;     // direct page: map index work word
constexpr uint8_t kColumnLeft = 0x10;      // direct page: metatiles left in the column
constexpr uint8_t kColumnRowsLeft = 0x12;  // direct page: rows left in the metatile
constexpr uint8_t kColumnCount = 0x16;     // direct page: metatiles per column
constexpr uint16_t kColumnMetatiles = 0x0007;
constexpr uint16_t kColumnMetatileRows = 0x0004;
constexpr uint16_t kColumnPageMask = 0xFFC0;  // the cursor's page
constexpr uint16_t kColumnColMask = 0x0038;   // the cursor's column bits
constexpr uint16_t kColumnRowMask = 0x0007;   // the cursor's row bits
constexpr uint16_t kColumnMapBank = 0x007F;   // the map's and definitions' bank (no extra VMAIN bits)
constexpr uint16_t kColumnDefinitions = 0x8000;
constexpr uint16_t kColumnRowBytes = 0x0008;  // one metatile row: four tilemap words
constexpr uint16_t kColumnTilemapRow = 0x0020;
constexpr uint16_t kColumnPageRows = 0x0008;  // metatile rows per map page
constexpr uint16_t kColumnTopRowMask = 0x001F;
constexpr uint16_t kColumnWidth = 0x0004;     // tilemap words per metatile column
// ---- Panorama: scene change, reveal and wait steps, shot tail ---------------------------
// The pan of BG1 as a 16.16 position (kPanFraction, kPresentPanWhole) and
// speed (kPanSpeedFraction, kPanSpeed); the palette cycling index and
// countdown are $19AA/$19AC (kSeriesPageStart, kSeriesRow), the world-map
// cursor and column destination $19AE/$19B2 (kSeriesRowTeam, kRestartWord19B2).
#include "recomp/team_presentation/team_presentation_wram.h"  // kSeriesPageStart, kSeriesRow, kSeriesRowTeam
constexpr WramField kPanFraction = 0x13A2;       // word: fraction of the pan position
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
