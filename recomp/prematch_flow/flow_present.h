// The presentation states, the coin toss states and the display-list
// services of the pre-match flow: the cartridge tables they read, their
// operands and the object records they write. Work-RAM cells are named in
// the owners' headers (recomp/prematch_flow/prematch_flow_wram.h for this
// subsystem's own).
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "port/wram/ball_states.h"    // kBallPage
#include "port/wram/match_objects.h"  // kCompanionRecord, the record the presentation slides in
#include "recomp/prematch_flow/prematch_flow_wram.h"
#include "runtime/core/cpu.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"

namespace flow_present {

// ---- Presentation ----------------------------------------------------------------------------
constexpr uint16_t kPresentResource = 0x8B78;   // command list $82:8B78: the presentation's graphics
constexpr uint16_t kSlideTableSprite = 0xAA5D;  // $81: words by row (Y = 0 or 2): record +$00
constexpr uint16_t kSlideTableY = 0xAA61;       // record +$0C
constexpr uint16_t kSlideTableX = 0xAA65;       // record +$08
constexpr uint16_t kLayoutResources = 0xAC1F;   // $81: a layout's command list in bank $82, 0 = none
constexpr uint16_t kLayoutColours = 0xAC3F;     // $81: a layout's colour-block argument
constexpr uint16_t kPanStep = 0x0002;           // lines per frame
constexpr uint16_t kPanBg2From = 0x0120;        // BG2 follows, the palette step runs
constexpr uint16_t kPanStepsFrom = 0x0160;      // the one-shot steps and the script list
constexpr uint16_t kPanLayoutFrom = 0x0180;     // the layout's resource
constexpr uint16_t kPanEnd = 0x0220;            // the end of the pan
constexpr uint16_t kStartButton = 0x1000;
constexpr uint16_t kClosingState = 0x001D;      // state 29
constexpr uint8_t kTeamControl = 0xA4;          // the control word in a team page ($00A4,X)
constexpr uint16_t kEndBit = 0x8000;

// ---- Coin toss --------------------------------------------------------------------------------
constexpr uint16_t kUpperSymbol = 0x5696;       // sprite words of the two symbols
constexpr uint16_t kLowerSymbol = 0x56A2;
constexpr uint16_t kInsetEnd = 0x0012;          // the boxes are closed
constexpr uint16_t kInsetHide = 0x000C;         // symbols and ball vanish
constexpr uint16_t kBandChannel = 0x0012;       // HDMA table entry of the highlight band
constexpr uint16_t kTossResource = 0x8BA1;      // command list loaded when the boxes are closed
constexpr uint16_t kPhaseSprites = 0xABBD;      // $81: top object's sprite word by phase
constexpr uint16_t kPhaseFrames = 0xABC7;       // $81: phase countdown start by phase
constexpr uint16_t kResultColours = 0xABDB;     // $81: colour-block argument by the option $1E58
constexpr uint16_t kResultEffect = 0x9288;      // $81: the HDMA effect descriptor of the result
constexpr uint16_t kResultWindow = 0x2128;      // WH2/WH3
// Fields of an object page (D-relative, reached as dp,X with X = the page).
enum ObjectField : uint8_t {
  kFlowObjSprite = 0x00,
  kFlowObjWord02 = 0x02,
  kFlowObjWord04 = 0x04,
  kFlowObjXFrac = 0x06,
  kFlowObjX = 0x08,
  kFlowObjYFrac = 0x0A,
  kFlowObjY = 0x0C,
  kFlowObjHeightFrac = 0x0E,
  kFlowObjHeight = 0x10,
  kFlowObjSpeedFrac = 0x34,
  kFlowObjSpeed = 0x36,
};
// The outcome symbol and the two objects beside it: player pages.
constexpr uint16_t kResultPage = kFirstPlayerPage + 0x200;
constexpr uint16_t kResultLeft = kFirstPlayerPage + 0x100;
constexpr uint16_t kResultRight = kFirstPlayerPage + 0x300;

// ---- Display list -----------------------------------------------------------------------------
constexpr uint16_t kTilePatternBank = 0x009A;   // source bank byte $9A, VMAIN extra bits 0
constexpr uint16_t kTilePattern = 0xB529;       // $9A:B529, 16 bytes
constexpr uint16_t kTileFillFirst = 0x5F80;     // VRAM word address of the first slot
constexpr uint16_t kTileFillEnd = 0x5FD0;
constexpr uint8_t kFillVram = 0x08;             // the caller's direct-page word $08
constexpr uint8_t kSortEnd = 0x10;              // direct page 0: the list end
constexpr uint8_t kSortPassEnd = 0x12;          // the end of a gap pass's outer loop
constexpr uint8_t kSortOuter = 0x14;            // the current outer index
constexpr uint8_t kBlockDepth = 0x12;           // a sprite block's depth word (D-relative)
constexpr uint8_t kListKey = 0x60;              // the key of the entry at X ($60,X with D = 0)

}  // namespace flow_present
