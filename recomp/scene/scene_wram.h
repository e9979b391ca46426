// Work-RAM names of the scene streamer and the cut-scene screens.
//
// The streamer workspace: 48 words at the top of bank $7F ($7F:FF80-$7F:FFDF).
// The routines that run with the data bank at $7F (the streamer, the scroll,
// strip and fill steps, the replay streamer step) reach its words with
// absolute addressing; all others use long addressing. The constants below
// are offsets in bank $7F; `ws_long` makes the long address.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/scene.h"


constexpr uint8_t kStreamerBank = 0x7F;
constexpr uint32_t ws_long(uint16_t offset) { return (uint32_t{kStreamerBank} << 16) | offset; }

// ---- Streamer workspace (bank $7F) --------------------------------------------------------------
constexpr uint16_t kWsStripY = 0xFF80;         // signed distance of the strip from the scroll y
constexpr uint16_t kWsStripX = 0xFF82;         // the same for x
constexpr uint16_t kWsMetatileSet = 0xFF84;    // bank-$7F address of the layer's metatile set
constexpr uint16_t kWsWorldMap = 0xFF86;       // bank-$7F address of the layer's world map
constexpr uint16_t kWsVramAddr = 0xFF88;       // tile map's VRAM word address, then the tile being written
constexpr uint16_t kWsPixelAlong = 0xFF8A;     // scratch: pixel position along the strip
constexpr uint16_t kWsTileInMeta = 0xFF8C;     // scratch: a product, then the tile row/column in the metatile
constexpr uint16_t kWsMapByte = 0xFF8E;        // scratch: bank-$7F address of the current world-map byte
constexpr uint16_t kWsStripYPos = 0xFF90;      // scroll y + strip y offset
constexpr uint16_t kWsStripXPos = 0xFF92;      // scroll x + strip x offset
constexpr uint16_t kWsScratch94 = 0xFF94;      // scratch: page offset, tile-map row offset, tile-map base
constexpr uint16_t kWsFillRows = 0xFF96;       // row counter of the fills
constexpr uint16_t kWsScrollX = 0xFF98;        // the camera's x in background coordinates
constexpr uint16_t kWsScrollY = 0xFF9A;        // the camera's y
constexpr uint16_t kWsMetaLeft = 0xFF9C;       // scratch: metatiles left in the strip
constexpr uint16_t kWsVertAcc = 0xFF9E;        // signed: vertical scroll not yet answered by a row
constexpr uint16_t kWsHorizAcc = 0xFFA0;       // signed: the same for columns
constexpr uint16_t kWsFollowX = 0xFFA6;        // follow target x relative to the view (signed)
constexpr uint16_t kWsFollowY = 0xFFA8;        // follow target y relative to the view (signed)
constexpr uint16_t kWsDeadLeft = 0xFFAA;       // left edge of the horizontal dead zone
constexpr uint16_t kWsDeadRight = 0xFFAC;      // right edge of the horizontal dead zone
constexpr uint16_t kWsRefStepX = 0xFFAE;       // horizontal reference step (signed)
constexpr uint16_t kWsRefStepY = 0xFFB2;       // vertical reference step (signed)
constexpr uint16_t kWsLimitA = 0xFFB6;         // step limiter scratch
constexpr uint16_t kWsLimitB = 0xFFB8;         // step limiter scratch
constexpr uint16_t kWsLowerX = 0xFFBA;         // lower x bound scratch of the horizontal step
constexpr uint16_t kWsUpperX = 0xFFBC;         // upper x bound scratch of the horizontal step
constexpr uint16_t kWsPrevScrollX = 0xFFBE;    // scroll x at the end of the previous match frame
constexpr uint16_t kWsPrevScrollY = 0xFFC0;    // scroll y at the end of the previous match frame
constexpr uint16_t kWsMinY = 0xFFC2;           // lowest scroll y of the layout
constexpr uint16_t kWsMaxY = 0xFFC4;           // highest scroll y
constexpr uint16_t kWsLeftShear = 0xFFC6;      // y from which the lower x bound rises
constexpr uint16_t kWsMaxXCap = 0xFFC8;        // highest scroll x
constexpr uint16_t kWsPageDownStep = 0xFFCA;   // world-map step for a column crossing into the page row below
constexpr uint16_t kWsPageRowStride = 0xFFCC;  // world-map page-row stride in bytes
constexpr uint16_t kWsRightShear = 0xFFCE;     // offset of the upper x bound
constexpr uint16_t kWsDpC0Copy = 0xFFD0;       // copy of the direct-page word $C0 taken each match frame
constexpr uint16_t kWsReplayDX = 0xFFD2;       // replay: scroll x minus the replay camera x
constexpr uint16_t kWsReplayDY = 0xFFD4;       // replay: scroll y minus the replay camera y
constexpr uint16_t kWsLimiterMode = 0xFFDA;    // limiter mode word
constexpr uint16_t kWsStepX = 0xFFDC;          // horizontal step committed this frame (signed)
constexpr uint16_t kWsStepY = 0xFFDE;          // vertical step committed this frame (signed)

// ---- Scene layers (bank $7F) and their tile maps ------------------------------------------------
constexpr uint16_t kLayer1Metatiles = 0x8000;
constexpr uint16_t kLayer2Metatiles = 0xA000;
constexpr uint16_t kLayer1WorldMap = 0xD000;
constexpr uint16_t kLayer2WorldMap = 0xE000;
constexpr uint16_t kLayer1TilemapVram = 0x0000;
constexpr uint16_t kLayer2TilemapVram = 0x1000;

// ---- Layout tables: eleven words each (base layouts 0-10), read through the data bank $81 --------
constexpr uint32_t kLayoutMinY = 0x81EDED;
constexpr uint32_t kLayoutMaxY = 0x81EE03;
constexpr uint32_t kLayoutLeftShear = 0x81EE19;
constexpr uint32_t kLayoutMaxXCap = 0x81EE2F;
constexpr uint32_t kLayoutRightShear = 0x81EE45;
constexpr uint32_t kLayoutPageDownStep = 0x81EE5B;
constexpr uint32_t kLayoutPageRowStride = 0x81EE71;
constexpr uint32_t kLayoutBallWord86 = 0x81EE87;

// ---- Low work RAM (bank $7E); each name belongs to this subsystem -------------------------------
// Add this subsystem's own cells below, grouped by the routines that own them. Cells that another
// subsystem already names (kBaseLayout $0086, kSubmode $0072, ...) are included from its header.


// ---- The cut-scene mode: the submode dispatcher $0B:8DED and its twelve screens -----------------
// The mode's words in the kernel's ModeWorkArea ($19A0, the area's first word, is its countdown);
// other modes give the same words other uses, so they are named as offsets of the area.
#include "recomp/kernel/kernel_wram.h"  // kModeWorkArea

constexpr uint16_t kCutsceneLayoutSave = kModeWorkArea + 0x02;  // $19A2: the stadium layout kept under layout 8
constexpr uint16_t kSceneKind = kModeWorkArea + 0x04;           // $19A4: (1 when $1E5C = 2) OR $14E8
constexpr uint16_t kCutsceneDelay = kModeWorkArea + 0x06;       // $19A6: frames before the hold begins
constexpr uint16_t kGoalSceneArgA = kModeWorkArea + 0x10;       // $19B0: 0 from the opening screen
constexpr uint16_t kGoalSceneArgB = kModeWorkArea + 0x12;       // $19B2: 2 from the opening screen
constexpr WramField kEventSceneKind = 0x14E8;  // word: the goal event's scene kind (0, $80, $82, $84)
constexpr WramField kMatchExitWord = 0xD860;   // bank $7E: the match loop's copy of $12F6 (bits 13, 1)
// ---- The scene loader entry, the per-frame scene step and the positioning ----------------------
// ($0B:8000, $0B:8051-$0B:81BA, $0B:8868-$0B:8909, $0B:8BA0, $0B:8C90)
constexpr WramField kRebaseX = 0x00A0;          // word: the negated horizontal step of the frame
constexpr WramField kRebaseY = 0x00A2;          // word: the negated vertical step of the frame
constexpr WramField kBallPageWord86 = 0x0486;   // word +$86 of the ball's object page, from the layout
constexpr WramField kRebaseSumX = 0x1C96;       // word: running sum of the horizontal offsets
constexpr WramField kRebaseSumY = 0x1C9A;       // word: running sum of the vertical offsets
constexpr uint8_t kDpSceneSwitches = 0xF0;      // direct page: bit 0 switches the running sums on
constexpr uint8_t kDpBound = 0x18;              // direct page: the positioning's x bound scratch
constexpr uint32_t kStartPositions = 0x81EF21;  // {u16 x, u16 y} per base layout, the camera's start point

// The streamer's commit tails ($0B:831D, $0B:8361) and the replay streamer step ($0B:858A) write
// kRebaseX/kRebaseY above: the negated steps they commit.
