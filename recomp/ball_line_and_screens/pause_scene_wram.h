// The pause menu, the caption rows and the scene screen: their direct-page
// cells, the VRAM cells they queue, the cartridge tables they read and one
// declaration per native variant that another routine of theirs runs on
// into. The work-RAM words they use are named by their owners
// (recomp/modes/modes_wram.h, recomp/kernel/kernel_wram.h,
// recomp/script/script_wram.h, recomp/team_presentation/team_presentation_wram.h).
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "runtime/core/cpu.h"

namespace pause_scene {

// Direct-page cells (D = 0 in the game frame).
enum PauseDp : uint8_t {
  kDpSourceBank = 0x00,  // block append: source bank (low byte), extra VMAIN bits (high byte)
  kDpSceneWork = 0x00,   // dispatcher: the state's address; upload: entry, then source bank
  kDpSceneEntry2 = 0x02, // upload: 2 x entry
  kDpBlankTexts = 0x18,  // non-zero: the option texts and caption words are queued as blanks
  kDpMarkFlag = 0x1A,    // non-zero: a mark position gets the mark tiles
  // Pointers that the 8-bit copy of the marks reads through (LDA [dp]).
  kDpMarksStrayA = 0xE6,
  kDpMarksStrayB = 0x6B,
  kDpLoadStray = 0xB5,   // AND [dp] of the 8-bit scene load
};

// The menu: VRAM word addresses of its rows and mark positions.
constexpr uint16_t kMenuRow1a = 0x592D;
constexpr uint16_t kMenuRow1b = 0x594D;
constexpr uint16_t kMenuRow2a = 0x598D;
constexpr uint16_t kMenuRow2b = 0x59AD;
constexpr uint16_t kMarkFirst = 0x592C;
constexpr uint16_t kMarkSecond = 0x598C;
constexpr uint16_t kCloseColumn = 0x592A;
constexpr uint16_t kCloseColumnWords = 0x0004;
constexpr uint16_t kMarkTileUpper = 0x21B0;
constexpr uint16_t kMarkTileLower = 0x21B1;
constexpr uint16_t kOptionTileBase = 0x2000;  // ORed into every option word; the blank word
constexpr uint16_t kOptionListEnd = 0xFFFF;
// The option-text lists in the data bank ($81 in play).
constexpr uint16_t kOptionList1a = 0xE947;
constexpr uint16_t kOptionList1b = 0xE955;
constexpr uint16_t kOptionList2a = 0xE963;
constexpr uint16_t kOptionList2b = 0xE971;
// The menu's graphics block: 32 bytes from $AA:DDC6 to VRAM $5D80.
constexpr uint16_t kMenuBlockBank = 0x00AA;
constexpr uint16_t kMenuBlockSource = 0xDDC6;
constexpr uint16_t kMenuBlockBytes = 0x0020;
constexpr uint16_t kMenuBlockVram = 0x5D80;
// The arguments of the empty text call $85:98F7.
constexpr uint16_t kMenuEmptyA = 0x0007;
constexpr uint16_t kMenuEmptyX = 0xD8E4;
constexpr uint16_t kMenuEmptyY = 0x5D00;
// WOBJSEL while the menu is open and after it closes.
constexpr uint16_t kWobjselMenu = 0x00A0;
constexpr uint16_t kWobjselPlay = 0x0020;
// HDMA entries (byte offsets into the table $81:8172).
constexpr uint16_t kHdmaMenu = 0x001A;
constexpr uint16_t kHdmaPlayA = 0x000E;
constexpr uint16_t kHdmaPlayB = 0x0010;
// The match option word's value that leaves the play channels alone.
constexpr uint16_t kMenuKeepsChannels = 0x0001;
// The teams' marks: the team word +$D0 (an offset on the team page) and its mark bit.
constexpr uint16_t kTeamPageStatus = 0x00D0;
constexpr uint16_t kTeamMarkBit = 0x4000;
// The absolute operands that the 8-bit copies read misaligned.
constexpr uint16_t kMarksStrayOperand = 0x4120;  // EOR $4120,Y
constexpr uint16_t kTeamsStrayOperand = 0xD0BD;  // ORA $D0BD

// The caption rows read with 8-bit registers: the low bytes of their loads.
constexpr uint8_t kCaptionA = 0x01;
constexpr uint8_t kCaptionB = 0xA6;
constexpr uint8_t kCaptionRowVram = 0x51;   // LDY #$5851
constexpr uint8_t kCaptionRowTile = 0xC0;
constexpr uint8_t kRowsTopVram = 0x2F;      // LDY #$582F
constexpr uint8_t kRowsTopTile = 0xD1;
constexpr uint8_t kRowsMidVram = 0x71;      // LDY #$5871
constexpr uint8_t kRowsMidTile = 0xC7;
constexpr uint8_t kRowsEndVram = 0x53;      // LDY #$5853
constexpr uint8_t kRowsEndTile = 0xCA;

// The scene screen: its state table (bank $A4) and per-entry tables (data bank).
constexpr uint32_t kSceneStates = 0xA4A8C5;
constexpr uint16_t kSceneList1 = 0xE97F;     // 2 x entry: load list of state 1
constexpr uint16_t kSceneList2 = 0xE98F;     // 2 x entry: load list of state 2
constexpr uint16_t kScenePalette = 0xEA05;   // 2 x entry: palette script of state 0
constexpr uint16_t kSceneGfxAddr = 0xEA15;   // 3 x entry: graphics block source address
constexpr uint16_t kSceneGfxBank = 0xEA17;   // 3 x entry: its bank byte
constexpr uint16_t kSceneGfxBytes = 0xEA2D;  // 2 x entry: its byte count
constexpr uint16_t kSceneLoadList = 0xA20F;  // bank $82: the scene's own list (state 1)
constexpr uint16_t kSceneFillList = 0x8B57;  // bank $82: the list after the fill (state 2)
constexpr uint16_t kSceneLayout = 0x000A;    // the scene loader's base layout
constexpr uint16_t kScenePaletteScript = 0x89D8;
constexpr uint16_t kSceneScroll = 0x0200;    // streamer position and scroll, both axes
constexpr uint16_t kSceneGfxVram = 0x3900;

}  // namespace pause_scene

// Native variants that others of these routines run on into.
uint32_t CODE_A4A69F_M0X0(CpuState *cpu);
